// The interface's texts, laid out at compile time from what the build took from the translation
// catalogues: one row per (table, row) of each language, an empty view where the catalogue has no
// translation. A text too long for its row, a row outside its table, a message given twice or a
// language without a catalogue stops the build.

#include "settings/text_tables.h"

#include <array>
#include <cstddef>

#include "generated_texts.h"
#include "settings/text_sources.h"
#include "settings/utf.h"

namespace voltrane {

namespace {

// Indexed by TextTable.
constexpr TextTableShape kShapes[] = {
    {131, 60},  // Main: the items' captions
    {46, 40},   // ButtonFunction
    {17, 40},   // Message
    {2, 80},    // MacroLimit
    {18, 40},   // MacroEditor
    {5, 40},    // MacroEvent
    {6, 100},   // ChoiceTitles
    {7, 30},    // ChoiceMouseKeys
    {5, 40},    // ChoiceEvents
    {3, 20},    // SingleKeyButtons
    {7, 120},   // Notice
    {6, 60},    // Question
    {34, 40},   // ControlName
    {5, 0},     // KeyboardHint
    {7, 0},     // DialogPart
    {3, 0},     // Language
};
constexpr int kTableCount = static_cast<int>(std::size(kShapes));
static_assert(static_cast<int>(TextTable::Language) == kTableCount - 1, "one shape per table");

// Where each table's rows begin in a language's rows.
constexpr std::array<int, kTableCount + 1> kFirstRow = [] {
    std::array<int, kTableCount + 1> first{};
    for (int t = 0; t < kTableCount; ++t) first[t + 1] = first[t] + kShapes[t].rows;
    return first;
}();
constexpr int kRowsPerLanguage = kFirstRow[kTableCount];

using LanguageRows = std::array<std::u16string_view, kRowsPerLanguage>;

constexpr const LanguageSources& sourcesOf(std::string_view code) {
    for (const LanguageSources& sources : generated::kLanguageSources) {
        if (sources.code == code) return sources;
    }
    throw "a language of kLanguageNeeds has no catalogue in po/";
}

constexpr LanguageRows layOut(std::span<const TextEntry> texts) {
    LanguageRows rows{};
    for (const TextEntry& entry : texts) {
        const TextTableShape shape = kShapes[static_cast<int>(entry.table)];
        if (entry.row < 0 || entry.row >= shape.rows) throw "a message's row is outside its table";
        if (shape.width != 0 && entry.text.size() >= static_cast<std::size_t>(shape.width))
            throw "a text is too long for its table";
        std::u16string_view& row = rows[kFirstRow[static_cast<int>(entry.table)] + entry.row];
        if (row.data() != nullptr) throw "a message appears twice";
        row = entry.text;
    }
    return rows;
}

// Every row of kLanguageNeeds has its catalogue (sourcesOf), so equal counts leave no catalogue unused.
static_assert(std::size(generated::kLanguageSources) == kLanguageCount,
              "a catalogue in po/ belongs to no row of kLanguageNeeds");

constexpr std::array<LanguageRows, kLanguageCount> kTexts = [] {
    std::array<LanguageRows, kLanguageCount> texts{};
    for (int language = 0; language < kLanguageCount; ++language)
        texts[language] = layOut(sourcesOf(kLanguageNeeds[language].code).texts);
    return texts;
}();

// The row's view in `language`; null data where the catalogue has no translation or the row is
// outside its table.
std::u16string_view rowOf(TextTable table, int row, int language) {
    const int t = static_cast<int>(table);
    if (t < 0 || t >= kTableCount || row < 0 || row >= kShapes[t].rows) return {};
    return kTexts[KnownLanguage(language)][kFirstRow[t] + row];
}

}  // namespace

TextTableShape GetTableShape(TextTable table) {
    const int t = static_cast<int>(table);
    return t >= 0 && t < kTableCount ? kShapes[t] : TextTableShape{0, 0};
}

std::u16string_view GetText(TextTable table, int row, int language) {
    const std::u16string_view text = rowOf(table, row, language);
    return text.data() != nullptr ? text : rowOf(table, row, kEnglish);
}

bool HasTranslation(TextTable table, int row, int language) {
    return rowOf(table, row, language).data() != nullptr;
}

std::u16string GetTextWithNumber(TextTable table, int row, int language, long long number) {
    std::u16string text(GetText(table, row, language));
    if (const size_t field = text.find(u"%d"); field != std::u16string::npos)
        text.replace(field, 2, DecimalUtf16(number));
    return text;
}

}  // namespace voltrane
