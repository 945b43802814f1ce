#pragma once
// The languages of the interface, in the order of their numbers in the language file, and what each
// needs besides its texts: the name of its translation catalogue and profile key file, its interface
// fonts, the joints of its long compound words and the code page of its files made on Windows. A new
// language is one row here, its catalogue po/<code>.po and its profile keys
// settings/profile_keys/<code>.keys.

#include <iterator>
#include <span>
#include <string_view>

namespace voltrane {

// The pair of interface fonts a language is drawn with.
enum class InterfaceFontPair {
    Calibri,  // g_fontLarge, g_fontSmall
    Batang,   // g_fontLargeKorean, g_fontSmallKorean
};

struct LanguageNeeds {
    std::string_view code;  // po/<code>.po holds its texts, settings/profile_keys/<code>.keys its keys
    InterfaceFontPair fonts;
    const char* cjkFace;  // the face for the characters the interface font lacks; null: none needed
    // Compound words of the captions and menus with their joints marked "|": a long word is cut only
    // where its parts meet, so that both halves read as words.
    std::span<const std::u16string_view> wordJoints;
    int codePage;  // the Windows ANSI code page of name files made on Windows in this language
};

inline constexpr std::u16string_view kGermanWordJoints[] = {
    u"Ab|brechen",
    u"Abfrage|rate",
    u"Be|arbeiten",
    u"Bild|schirm|seite",
    u"Doppel|klick|geschwindigkeit",
    u"Ein|farbig",
    u"Eingabe|aufforderung",
    u"Ex|portieren",
    u"Farb|wechsel",
    u"Grund|befehle",
    u"Grund|einstellungen",
    u"Im|portieren",
    u"Makro|einstellungen",
    u"Makro|liste",
    u"Medien|befehle",
    u"System|steuerung",
    u"Über|nehmen",
    u"Um|benennen",
    u"Zeiger|beschleunigung",
    u"Zeiger|geschwindigkeit",
};

// Indexed by language number.
inline constexpr LanguageNeeds kLanguageNeeds[] = {
    {"zh_CN", InterfaceFontPair::Calibri, "Noto Sans CJK SC", {}, 936},
    {"zh_TW", InterfaceFontPair::Calibri, "Noto Sans CJK TC", {}, 950},
    {"en", InterfaceFontPair::Calibri, nullptr, {}, 1252},
    {"de", InterfaceFontPair::Calibri, nullptr, kGermanWordJoints, 1252},
    {"ja", InterfaceFontPair::Calibri, "Noto Sans CJK JP", {}, 932},
    {"ko", InterfaceFontPair::Batang, nullptr, {}, 949},
};

inline constexpr int kLanguageCount = static_cast<int>(std::size(kLanguageNeeds));

// The number of the language the source texts are written in, and the one unknown numbers read as.
inline constexpr int kEnglish = [] {
    for (int language = 0; language < kLanguageCount; ++language) {
        if (kLanguageNeeds[language].code == "en") return language;
    }
    throw "no English row";
}();

// `language` when a language has that number, else English.
constexpr int KnownLanguage(int language) {
    return language >= 0 && language < kLanguageCount ? language : kEnglish;
}

// The needs of `language`; a number no language has reads as English.
constexpr const LanguageNeeds& NeedsOf(int language) { return kLanguageNeeds[KnownLanguage(language)]; }

// The Windows ANSI code page of `language`: 936 Simplified Chinese, 950 Traditional Chinese, 1252
// English and German, 932 Japanese, 949 Korean. A number no language has reads as English.
constexpr int AnsiCodePageOf(int language) { return NeedsOf(language).codePage; }

}  // namespace voltrane
