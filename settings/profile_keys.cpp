// The profile keys of each language, laid out at compile time from the key files the build took. A
// row given twice, a row outside the keys or a language without a key file stops the build.

#include "settings/profile_keys.h"

#include <array>

#include "generated_texts.h"
#include "settings/text_sources.h"

namespace voltrane {

namespace {

constexpr int kKeyRows = kRowMacroNameStem + 1;
constexpr std::size_t kKeyWidth = 60;  // code units of a key with its terminating zero

using LanguageKeys = std::array<std::u16string_view, kKeyRows>;

constexpr LanguageKeys layOut(std::string_view code) {
    for (const LanguageSources& sources : generated::kLanguageSources) {
        if (sources.code != code) continue;
        LanguageKeys keys{};
        for (const KeyEntry& entry : sources.keys) {
            if (entry.row < 0 || entry.row >= kKeyRows) throw "a key's row is outside the keys";
            if (entry.key.size() >= kKeyWidth) throw "a key is too long";
            if (!keys[entry.row].empty()) throw "a key's row appears twice";
            keys[entry.row] = entry.key;
        }
        return keys;
    }
    throw "a language of kLanguageNeeds has no key file in settings/profile_keys/";
}

constexpr std::array<LanguageKeys, kLanguageCount> kKeys = [] {
    std::array<LanguageKeys, kLanguageCount> keys{};
    for (int language = 0; language < kLanguageCount; ++language)
        keys[language] = layOut(kLanguageNeeds[language].code);
    return keys;
}();

}  // namespace

std::u16string_view ProfileKey(int row, int language) {
    if (row < 0 || row >= kKeyRows) return {};
    return kKeys[KnownLanguage(language)][row];
}

}  // namespace voltrane
