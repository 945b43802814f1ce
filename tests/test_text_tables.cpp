// Checks the shipped texts (the catalogues in po/, as the build lays them out) and the profile keys
// (settings/profile_keys/) for the rules they must keep: the tables' shapes, every fixed text of the
// program, the rows that must agree or stay empty across languages, the shared profile keys and the
// fallbacks of GetText.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "settings/languages.h"
#include "settings/profile_keys.h"
#include "settings/text_tables.h"

namespace voltrane {
namespace {

// Language indices as GetText, ProfileKey and kLanguageNeeds take them; kEnglish comes from the
// headers. translatedIn counts every index below kThreeLanguages as translating all tables, so
// these two Chinese indices and English have to be exactly the indices 0..2.
constexpr int kSimplifiedChinese = 0;
constexpr int kTraditionalChinese = 1;
constexpr int kGerman = 3;
constexpr int kJapanese = 4;
constexpr int kKorean = 5;

// A language as failure messages and test names show it: its catalogue's name.
std::string nameOf(int language) { return std::string(kLanguageNeeds[language].code); }

// Expected shape of one table: the row count and row width that GetTableShape has to report. The
// width counts the terminating zero, so ShapesAndTerminatingZeros accepts at most width - 1 code
// units per text; a table of width 60 holds texts of up to 59 units.
struct TableInfo {
    TextTable table;
    // Label for SCOPED_TRACE and failure messages; tableName looks it up again by table.
    const char* name;
    // Every loop over a table visits rows 0 .. rows-1, and GetTextFallbacks expects the row at
    // index rows to read empty.
    int rows;
    int width;  // 0: any length
};

// The shape of every table.
constexpr TableInfo kTables[] = {
    {TextTable::Main, "Main", 131, 60},
    {TextTable::ButtonFunction, "ButtonFunction", 46, 40},
    {TextTable::Message, "Message", 17, 40},
    {TextTable::MacroLimit, "MacroLimit", 2, 80},
    {TextTable::MacroEditor, "MacroEditor", 18, 40},
    {TextTable::MacroEvent, "MacroEvent", 5, 40},
    {TextTable::ChoiceTitles, "ChoiceTitles", 6, 100},
    {TextTable::ChoiceMouseKeys, "ChoiceMouseKeys", 7, 30},
    {TextTable::ChoiceEvents, "ChoiceEvents", 5, 40},
    {TextTable::SingleKeyButtons, "SingleKeyButtons", 3, 20},
    {TextTable::Notice, "Notice", 7, 120},
    {TextTable::Question, "Question", 6, 60},
    {TextTable::ControlName, "ControlName", 34, 40},
    {TextTable::KeyboardHint, "KeyboardHint", 5, 0},
    {TextTable::DialogPart, "DialogPart", 7, 0},
    {TextTable::Language, "Language", 3, 0},
};

// The tables of the capture dialogs that only the two Chinese languages and English translate.
constexpr TextTable kThreeLanguageTables[] = {TextTable::ChoiceTitles, TextTable::ChoiceMouseKeys,
                                              TextTable::ChoiceEvents, TextTable::SingleKeyButtons};
// Languages with an index below this translate every table, including the capture-dialog tables;
// for the others those tables fall back to English.
constexpr int kThreeLanguages = 3;

// True for indices 0..2 whatever the table, and otherwise only for tables outside
// kThreeLanguageTables: ChoiceTitles in German (3) gives false, Main in German gives true.
bool translatedIn(TextTable table, int language) {
    return language < kThreeLanguages ||
           std::find(std::begin(kThreeLanguageTables), std::end(kThreeLanguageTables), table) ==
               std::end(kThreeLanguageTables);
}

// Linear search over kTables; a table missing from it, such as the static_cast<TextTable>(99) of
// GetTextFallbacks, is named "?".
const char* tableName(TextTable table) {
    for (const TableInfo& info : kTables) {
        if (info.table == table) {
            return info.name;
        }
    }
    return "?";
}

// Converts UTF-16 to UTF-8 so gtest prints texts readably, and so EXPECT_EQ on the results shows
// both sides in failure messages. Each code point becomes one to four bytes depending on its size;
// U+00F6 gives 0xC3 0xB6 (0xC0 | 3, then 0x80 | 0x36).
std::string toUtf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by another unit is merged with that unit: 0xD83D then 0xDE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate that is the last unit
        // stays alone and is written as three bytes.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Code points from 0x10000 take four bytes: 0x1F600 gives 0xF0 0x9F 0x98 0x80.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// "Main row 10, German: " Beleuchtung"" for failure messages.
std::string where(TextTable table, int row, int language) {
    // The range check covers only the language's name, because nameOf indexes kLanguageNeeds
    // directly. GetText still receives the raw index, and for a number that no language has,
    // GetTextFallbacks expects the English text.
    return std::string(tableName(table)) + " row " + std::to_string(row) + ", " +
           (language >= 0 && language < kLanguageCount ? nameOf(language) : "?") + ": \"" +
           toUtf8(GetText(table, row, language)) + "\"";
}

// A profile key as the INI functions compare it: without surrounding blanks and without case.
std::u16string keyOf(std::u16string_view text) {
    // Only space and tab count as blanks. A caption made only of blanks trims to the empty key,
    // which is how German's single-blank rows 123 and 124 come to share a key in SharedKeyGroups.
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    std::u16string key(text);
    for (char16_t& c : key) {
        // Folds ASCII A-Z and Latin-1 0xC0..0xDE, except 0xD7 (the multiplication sign), by adding
        // 0x20: 'Ä' 0xC4 becomes 'ä' 0xE4. Every other unit, including all CJK and Hangul, stays
        // unchanged, so " Lighting " and "lighting" give the same key.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            c = static_cast<char16_t>(c + 0x20);
        }
    }
    return key;
}

// The CJK Unified Ideographs block (U+4E00..U+9FFF) and its Extension A (U+3400..U+4DBF). Kana,
// Hangul, full-width punctuation, digits and blanks lie outside both.
bool isCjkIdeograph(char16_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }

// True only for a non-empty text made entirely of ideographs. A single blank, digit or punctuation
// mark makes it false, so the colour-page rows it checks may carry nothing else.
bool isChineseText(std::u16string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char16_t c : text) {
        if (!isCjkIdeograph(c)) {
            return false;
        }
    }
    return true;
}

// Appends the decimal digits of n directly, with no separator, widening each ASCII digit to one
// UTF-16 unit: stem "Macros Names" with 10 gives "Macros Names10".
std::u16string numbered(std::u16string_view stem, int n) {
    std::u16string text(stem);
    for (char c : std::to_string(n)) {
        text += static_cast<char16_t>(c);
    }
    return text;
}

// Every fixed text of the program, by table, row and language. The English rows listed here are all
// the non-empty English rows.
struct Quoted {
    // Table, row and language to pass to GetText, together with the exact text expected,
    // surrounding blanks included.
    TextTable table;
    int row;
    int language;
    // A view of a string literal, so every entry points into static storage that lasts for all
    // tests.
    std::u16string_view text;
};

// Serves two tests. QuotedTextsAreExact compares every entry with GetText.
// EnglishRowsAreExactlyTheQuotedOnes requires the English entries of each table, except
// KeyboardHint, DialogPart and Language, to cover exactly the non-empty English rows. Filling or
// emptying an English text therefore needs a matching change here. Non-English entries are only
// spot checks. Main rows 97..100 hold Chinese text even for English, as ColourPageRows requires.
const Quoted kQuoted[] = {
    {TextTable::Main, 0, kEnglish, u"Button1"},
    {TextTable::Main, 1, kEnglish, u"Button2"},
    {TextTable::Main, 2, kEnglish, u"Button3"},
    {TextTable::Main, 3, kEnglish, u"Button4"},
    {TextTable::Main, 4, kEnglish, u"Button5"},
    {TextTable::Main, 5, kEnglish, u"Button6"},
    {TextTable::Main, 6, kEnglish, u"Button7"},
    {TextTable::Main, 10, kEnglish, u" Lighting"},
    {TextTable::Main, 11, kEnglish, u" Report Rate"},
    {TextTable::Main, 12, kEnglish, u" DPI level"},
    {TextTable::Main, 13, kEnglish, u"500     1000      2000      3000     4000"},
    {TextTable::Main, 14, kEnglish, u" Single"},
    {TextTable::Main, 15, kEnglish, u" Colorshift"},
    {TextTable::Main, 16, kEnglish, u" Breathing"},
    {TextTable::Main, 20, kEnglish, u"125Hz"},
    {TextTable::Main, 21, kEnglish, u"250Hz"},
    {TextTable::Main, 22, kEnglish, u"500Hz"},
    {TextTable::Main, 23, kEnglish, u"1000Hz"},
    {TextTable::Main, 24, kEnglish, u"Off"},
    {TextTable::Main, 25, kEnglish, u"On"},
    {TextTable::Main, 28, kEnglish, u"Off"},
    {TextTable::Main, 29, kEnglish, u"On"},
    {TextTable::Main, 32, kEnglish, u"Off"},
    {TextTable::Main, 33, kEnglish, u"On"},
    {TextTable::Main, 36, kEnglish, u"HShine"},
    {TextTable::Main, 37, kEnglish, u"RLED"},
    {TextTable::Main, 38, kEnglish, u"YLED"},
    {TextTable::Main, 39, kEnglish, u"GLED"},
    {TextTable::Main, 51, kEnglish, u"S"},
    {TextTable::Main, 55, kEnglish, u"XDpi"},
    {TextTable::Main, 57, kEnglish, u" Cursor Speed"},
    {TextTable::Main, 58, kEnglish, u"Vertical Scrolling"},
    {TextTable::Main, 59, kEnglish, u"Double-click speed"},
    {TextTable::Main, 60, kEnglish, u"Macro Setting"},
    {TextTable::Main, 61, kEnglish, u"Name"},
    {TextTable::Main, 62, kEnglish, u"Marco message"},
    {TextTable::Main, 63, kEnglish, u"Macro list"},
    {TextTable::Main, 64, kEnglish, u"Import"},
    {TextTable::Main, 65, kEnglish, u" Save"},
    {TextTable::Main, 66, kEnglish, u" Export"},
    {TextTable::Main, 67, kEnglish, u"Delete"},
    {TextTable::Main, 68, kEnglish, u"Edit"},
    {TextTable::Main, 69, kEnglish, u"Enhance pointer precision"},
    {TextTable::Main, 71, kEnglish, u"One screen at a time"},
    {TextTable::Main, 78, kEnglish, u"S"},
    {TextTable::Main, 79, kEnglish, u"S"},
    {TextTable::Main, 80, kEnglish, u"S"},
    {TextTable::Main, 82, kEnglish, u"XSpeed"},
    {TextTable::Main, 83, kEnglish, u"XScroll"},
    {TextTable::Main, 84, kEnglish, u"XDblClk"},
    {TextTable::Main, 88, kEnglish, u"High"},
    {TextTable::Main, 89, kEnglish, u"Middle"},
    {TextTable::Main, 90, kEnglish, u"Low"},
    {TextTable::Main, 91, kEnglish, u"Off"},
    {TextTable::Main, 92, kEnglish, u"Quick"},
    {TextTable::Main, 93, kEnglish, u"Middle"},
    {TextTable::Main, 94, kEnglish, u"Slow"},
    {TextTable::Main, 95, kEnglish, u"Off"},
    {TextTable::Main, 97, kEnglish, u"燈光亮度設置"},
    {TextTable::Main, 98, kEnglish, u"呼吸頻率設置"},
    {TextTable::Main, 99, kEnglish, u"自定義顏色"},
    {TextTable::Main, 100, kEnglish, u"持續顏色"},
    {TextTable::Main, 104, kEnglish, u"C0"},
    {TextTable::Main, 105, kEnglish, u"C1"},
    {TextTable::Main, 106, kEnglish, u"C2"},
    {TextTable::Main, 107, kEnglish, u"C3"},
    {TextTable::Main, 108, kEnglish, u"C4"},
    {TextTable::Main, 109, kEnglish, u"C5"},
    {TextTable::Main, 110, kEnglish, u"C6"},
    {TextTable::Main, 111, kEnglish, u"C7"},
    {TextTable::Main, 112, kEnglish, u"C8"},
    {TextTable::Main, 114, kEnglish, u" Setting"},
    {TextTable::Main, 115, kEnglish, u" Setting1"},
    {TextTable::Main, 116, kEnglish, u" Setting2"},
    {TextTable::Main, 117, kEnglish, u" Setting3"},
    {TextTable::Main, 118, kEnglish, u" Setting4"},
    {TextTable::Main, 119, kEnglish, u" Setting5"},
    {TextTable::Main, 120, kEnglish, u"Load setting"},
    {TextTable::Main, 121, kEnglish, u" Save setting"},
    {TextTable::Main, 122, kEnglish, u"Default"},
    {TextTable::Main, 125, kEnglish, u" Basic config"},
    {TextTable::Main, 126, kEnglish, u"Advanced config"},
    {TextTable::Main, 128, kEnglish, u"OK"},
    {TextTable::Main, 129, kEnglish, u"Apply"},
    {TextTable::Main, 130, kEnglish, u" Cancel"},
    {TextTable::Main, 10, kSimplifiedChinese, u"背光设定"},
    {TextTable::Main, 10, kTraditionalChinese, u"背光設定"},
    {TextTable::Main, 10, kGerman, u" Beleuchtung"},
    {TextTable::Main, 10, kJapanese, u"照明"},
    {TextTable::Main, 10, kKorean, u" 조명"},
    {TextTable::ButtonFunction, 1, kEnglish, u"LEFT"},
    {TextTable::ButtonFunction, 2, kEnglish, u"RIGHT"},
    {TextTable::ButtonFunction, 3, kEnglish, u"MID"},
    {TextTable::ButtonFunction, 4, kEnglish, u"Backward"},
    {TextTable::ButtonFunction, 5, kEnglish, u"FORWARD"},
    {TextTable::ButtonFunction, 6, kEnglish, u"DoubleClick"},
    {TextTable::ButtonFunction, 7, kEnglish, u"Keyboard"},
    {TextTable::ButtonFunction, 8, kEnglish, u"Macro"},
    {TextTable::ButtonFunction, 9, kEnglish, u"Basic command"},
    {TextTable::ButtonFunction, 10, kEnglish, u"AdvancedCommand"},
    {TextTable::ButtonFunction, 11, kEnglish, u"MediaCommand"},
    {TextTable::ButtonFunction, 12, kEnglish, u"Disable"},
    {TextTable::ButtonFunction, 13, kEnglish, u"Copy"},
    {TextTable::ButtonFunction, 14, kEnglish, u"Paste"},
    {TextTable::ButtonFunction, 15, kEnglish, u"Cut"},
    {TextTable::ButtonFunction, 16, kEnglish, u"SelectAll"},
    {TextTable::ButtonFunction, 17, kEnglish, u"Search"},
    {TextTable::ButtonFunction, 18, kEnglish, u"New"},
    {TextTable::ButtonFunction, 19, kEnglish, u"Print"},
    {TextTable::ButtonFunction, 20, kEnglish, u"Save"},
    {TextTable::ButtonFunction, 21, kEnglish, u"Undo"},
    {TextTable::ButtonFunction, 22, kEnglish, u"IE Key"},
    {TextTable::ButtonFunction, 23, kEnglish, u"Start"},
    {TextTable::ButtonFunction, 24, kEnglish, u"DPI+"},
    {TextTable::ButtonFunction, 25, kEnglish, u"DPI-"},
    {TextTable::ButtonFunction, 26, kEnglish, u"Switch DPI"},
    {TextTable::ButtonFunction, 27, kEnglish, u"Alt+Tab"},
    {TextTable::ButtonFunction, 28, kEnglish, u"Close"},
    {TextTable::ButtonFunction, 29, kEnglish, u"Control Panel"},
    {TextTable::ButtonFunction, 30, kEnglish, u"CMD"},
    {TextTable::ButtonFunction, 31, kEnglish, u"Desktop"},
    {TextTable::ButtonFunction, 32, kEnglish, u"LockComputer"},
    {TextTable::ButtonFunction, 33, kEnglish, u"Play/Pause"},
    {TextTable::ButtonFunction, 34, kEnglish, u"Stop"},
    {TextTable::ButtonFunction, 35, kEnglish, u"Next Track"},
    {TextTable::ButtonFunction, 36, kEnglish, u"Last Track"},
    {TextTable::ButtonFunction, 37, kEnglish, u"Vol+"},
    {TextTable::ButtonFunction, 38, kEnglish, u"Vol-"},
    {TextTable::ButtonFunction, 39, kEnglish, u"Mute"},
    {TextTable::ButtonFunction, 40, kEnglish, u"Setting Save As"},
    {TextTable::ButtonFunction, 41, kEnglish, u"Save Setting1"},
    {TextTable::ButtonFunction, 42, kEnglish, u"Save Setting2"},
    {TextTable::ButtonFunction, 43, kEnglish, u"Save Setting3"},
    {TextTable::ButtonFunction, 44, kEnglish, u"Save Setting4"},
    {TextTable::ButtonFunction, 45, kEnglish, u"Save Setting5"},
    {TextTable::ButtonFunction, 40, kGerman, u"Speichern unter"},
    {TextTable::ButtonFunction, 41, kGerman, u"Sparen-1"},
    {TextTable::ButtonFunction, 42, kGerman, u"Sparen-2"},
    {TextTable::ButtonFunction, 43, kGerman, u"Sparen-3"},
    {TextTable::ButtonFunction, 44, kGerman, u"Sparen-4"},
    {TextTable::ButtonFunction, 45, kGerman, u"Sparen-5"},
    {TextTable::Message, 0, kEnglish, u"Language"},
    {TextTable::Message, 1, kEnglish, u"Finish"},
    {TextTable::Message, 2, kEnglish, u"Error"},
    {TextTable::Message, 3, kEnglish, u"Fail"},
    {TextTable::Message, 4, kEnglish, u"Succeed"},
    {TextTable::Message, 5, kEnglish, u"Download failed"},
    {TextTable::Message, 6, kEnglish, u"The file has been saved"},
    {TextTable::Message, 7, kEnglish, u"The file save failed"},
    {TextTable::Message, 8, kEnglish, u"Failed to set datafor!"},
    {TextTable::Message, 9, kEnglish, u"Failed to get the data!"},
    {TextTable::Message, 10, kEnglish, u"Download the program failure!"},
    {TextTable::Message, 11, kEnglish, u"Unable to open the equipment!"},
    {TextTable::Message, 12, kEnglish, u"The files have been saved"},
    {TextTable::Message, 13, kEnglish, u"The file save failed"},
    {TextTable::Message, 14, kEnglish, u"Download the program to complete"},
    {TextTable::Message, 15, kEnglish, u"Download the program failure!"},
    {TextTable::Message, 16, kEnglish, u"file is missing"},
    {TextTable::Message, 3, kSimplifiedChinese, u"失败"},
    {TextTable::Message, 3, kTraditionalChinese, u"失敗"},
    {TextTable::Message, 3, kGerman, u"Scheitern"},
    {TextTable::Message, 3, kJapanese, u"失败"},
    {TextTable::Message, 3, kKorean, u"실패"},
    {TextTable::Message, 5, kSimplifiedChinese, u"下载失败"},
    {TextTable::Message, 5, kTraditionalChinese, u"下載失敗"},
    {TextTable::Message, 5, kGerman, u"Der download IST gescheitert"},
    {TextTable::Message, 5, kJapanese, u"ダウンロードに失败し"},
    {TextTable::Message, 5, kKorean, u"다운 로 드 실패"},
    {TextTable::Message, 8, kSimplifiedChinese, u"设置数据失败！"},
    {TextTable::Message, 8, kTraditionalChinese, u"设置数据失敗！"},
    {TextTable::Message, 8, kGerman, u"Werden die Daten!"},
    {TextTable::Message, 8, kJapanese, u"データの失敗に設置され！"},
    {TextTable::Message, 8, kKorean, u"설치 데이터 실패"},
    {TextTable::Message, 9, kSimplifiedChinese, u"获取数据失败！"},
    {TextTable::Message, 9, kTraditionalChinese, u"獲取信息失敗！"},
    {TextTable::Message, 9, kGerman, u"Die Daten nicht!"},
    {TextTable::Message, 9, kJapanese, u"入手したデータが失敗！"},
    {TextTable::Message, 9, kKorean, u"입수 데이터 실패"},
    {TextTable::Message, 11, kSimplifiedChinese, u"无法打开设备！"},
    {TextTable::Message, 11, kTraditionalChinese, u"無法打開設備！"},
    {TextTable::Message, 11, kGerman, u"Nicht öffnen können, Gerät!"},
    {TextTable::Message, 11, kJapanese, u"設備を打開できない！"},
    {TextTable::Message, 11, kKorean, u"열 설비 실패"},
    {TextTable::Message, 14, kSimplifiedChinese, u"下载程序完成！"},
    {TextTable::Message, 14, kTraditionalChinese, u"下載程序完成！"},
    {TextTable::Message, 14, kGerman, u"Download abgeschlossen"},
    {TextTable::Message, 14, kJapanese, u"下载完成！"},
    {TextTable::Message, 14, kKorean, u"다운 로 드 완성"},
    {TextTable::Message, 15, kSimplifiedChinese, u"下载程序失败！"},
    {TextTable::Message, 15, kTraditionalChinese, u"下載程序失敗！"},
    {TextTable::Message, 15, kGerman, u"Der download IST gescheitert!"},
    {TextTable::Message, 15, kJapanese, u"ダウンロードに失败し！"},
    {TextTable::Message, 15, kKorean, u"다운 로 드 실패"},
    {TextTable::Message, 16, kSimplifiedChinese, u"丢失文件"},
    {TextTable::Message, 16, kTraditionalChinese, u"丟失文件"},
    {TextTable::Message, 16, kGerman, u"Die fehlenden dateien"},
    {TextTable::Message, 16, kJapanese, u"書類が不足している"},
    {TextTable::Message, 16, kKorean, u"문서 부재"},
    {TextTable::MacroLimit, 0, kSimplifiedChinese, u"提示"},
    {TextTable::MacroLimit, 0, kTraditionalChinese, u"提示"},
    {TextTable::MacroLimit, 0, kEnglish, u"Message"},
    {TextTable::MacroLimit, 0, kGerman, u"Prompt"},
    {TextTable::MacroLimit, 0, kJapanese, u"プロンプト"},
    {TextTable::MacroLimit, 0, kKorean, u"신속한"},
    {TextTable::MacroLimit, 1, kSimplifiedChinese, u"长度已达上限!"},
    {TextTable::MacroLimit, 1, kTraditionalChinese, u"長度已達上限!"},
    {TextTable::MacroLimit, 1, kEnglish, u"You have reached the maximum!"},
    {TextTable::MacroLimit, 1, kGerman, u"Sie haben die Höchstgrenze erreicht!"},
    {TextTable::MacroLimit, 1, kJapanese, u"上限に到達しました！"},
    {TextTable::MacroLimit, 1, kKorean, u"최대치에도달하셨습니다!"},
    {TextTable::MacroEditor, 2, kSimplifiedChinese, u"按下后插入延时"},
    {TextTable::MacroEditor, 2, kTraditionalChinese, u"按下后插入延時"},
    {TextTable::MacroEditor, 2, kEnglish, u"Insert delay after button down"},
    {TextTable::MacroEditor, 2, kGerman, u"Legen Verzögerung nach Taste gedrückt"},
    {TextTable::MacroEditor, 2, kJapanese, u"下ボタンの後に遅延を挿入し"},
    {TextTable::MacroEditor, 2, kKorean, u"아래 버튼 후 지연을 삽입"},
    {TextTable::MacroEditor, 3, kSimplifiedChinese, u"弹起后插入延时"},
    {TextTable::MacroEditor, 3, kTraditionalChinese, u"彈起后插入延時"},
    {TextTable::MacroEditor, 3, kEnglish, u"Insert delay after button up"},
    {TextTable::MacroEditor, 3, kGerman, u"Legen Verzögerung nach Taste nach oben"},
    {TextTable::MacroEditor, 3, kJapanese, u"ボタンアップ後の遅延を挿入し"},
    {TextTable::MacroEditor, 3, kKorean, u"버튼을 위로 한 후 지연을 삽입"},
    {TextTable::MacroEditor, 4, kSimplifiedChinese, u"插入延时"},
    {TextTable::MacroEditor, 4, kTraditionalChinese, u"插入延時"},
    {TextTable::MacroEditor, 4, kEnglish, u"Inster delay"},
    {TextTable::MacroEditor, 4, kGerman, u"Verzögerung einfügen"},
    {TextTable::MacroEditor, 4, kJapanese, u"挿入遅延"},
    {TextTable::MacroEditor, 4, kKorean, u"삽입 지연"},
    {TextTable::MacroEditor, 5, kSimplifiedChinese, u"删除"},
    {TextTable::MacroEditor, 5, kTraditionalChinese, u"刪除"},
    {TextTable::MacroEditor, 5, kEnglish, u"Delete"},
    {TextTable::MacroEditor, 5, kGerman, u"löschen"},
    {TextTable::MacroEditor, 5, kJapanese, u"削除"},
    {TextTable::MacroEditor, 5, kKorean, u"삭제"},
    {TextTable::MacroEditor, 6, kSimplifiedChinese, u"清除"},
    {TextTable::MacroEditor, 6, kTraditionalChinese, u"清除"},
    {TextTable::MacroEditor, 6, kEnglish, u"Clean"},
    {TextTable::MacroEditor, 6, kGerman, u"Sauber"},
    {TextTable::MacroEditor, 6, kJapanese, u"クリーン"},
    {TextTable::MacroEditor, 6, kKorean, u"깨끗한"},
    {TextTable::MacroEditor, 7, kSimplifiedChinese, u"滑鼠左键"},
    {TextTable::MacroEditor, 7, kTraditionalChinese, u"滑鼠左鍵"},
    {TextTable::MacroEditor, 7, kEnglish, u"Left"},
    {TextTable::MacroEditor, 7, kGerman, u"links"},
    {TextTable::MacroEditor, 7, kJapanese, u"左ボタン"},
    {TextTable::MacroEditor, 7, kKorean, u"왼쪽 버튼"},
    {TextTable::MacroEditor, 8, kSimplifiedChinese, u"滑鼠右键"},
    {TextTable::MacroEditor, 8, kTraditionalChinese, u"滑鼠右鍵"},
    {TextTable::MacroEditor, 8, kEnglish, u"Right"},
    {TextTable::MacroEditor, 8, kGerman, u"Recht"},
    {TextTable::MacroEditor, 8, kJapanese, u"右ボタン"},
    {TextTable::MacroEditor, 8, kKorean, u"마우스 세계 에는"},
    {TextTable::MacroEditor, 9, kSimplifiedChinese, u"滑鼠中键"},
    {TextTable::MacroEditor, 9, kTraditionalChinese, u"滑鼠中鍵"},
    {TextTable::MacroEditor, 9, kEnglish, u"Middle"},
    {TextTable::MacroEditor, 9, kGerman, u"Mittel-"},
    {TextTable::MacroEditor, 9, kJapanese, u"真ん中のボタン"},
    {TextTable::MacroEditor, 9, kKorean, u"가운데 버튼"},
    {TextTable::MacroEditor, 10, kSimplifiedChinese, u"滑鼠键五"},
    {TextTable::MacroEditor, 10, kTraditionalChinese, u"滑鼠鍵五"},
    {TextTable::MacroEditor, 10, kEnglish, u"5th"},
    {TextTable::MacroEditor, 10, kGerman, u"5.Taste"},
    {TextTable::MacroEditor, 10, kJapanese, u"5ボタン"},
    {TextTable::MacroEditor, 10, kKorean, u"5 버튼"},
    {TextTable::MacroEditor, 11, kSimplifiedChinese, u"滑鼠键四"},
    {TextTable::MacroEditor, 11, kTraditionalChinese, u"滑鼠鍵四"},
    {TextTable::MacroEditor, 11, kEnglish, u"4th"},
    {TextTable::MacroEditor, 11, kGerman, u"4.Taste"},
    {TextTable::MacroEditor, 11, kJapanese, u"4ボタン"},
    {TextTable::MacroEditor, 11, kKorean, u"4 버튼"},
    {TextTable::MacroEditor, 12, kSimplifiedChinese, u"滚轮上滚"},
    {TextTable::MacroEditor, 12, kTraditionalChinese, u"滾輪上滾"},
    {TextTable::MacroEditor, 12, kEnglish, u"Scroll up"},
    {TextTable::MacroEditor, 12, kGerman, u"Hochscrollen"},
    {TextTable::MacroEditor, 12, kJapanese, u"スクロールアップ"},
    {TextTable::MacroEditor, 12, kKorean, u"위로 스크롤"},
    {TextTable::MacroEditor, 13, kSimplifiedChinese, u"滚轮下滚"},
    {TextTable::MacroEditor, 13, kTraditionalChinese, u"滾輪下滾"},
    {TextTable::MacroEditor, 13, kEnglish, u"Scroll down"},
    {TextTable::MacroEditor, 13, kGerman, u"Runterscrollen"},
    {TextTable::MacroEditor, 13, kJapanese, u"スクロールダウン"},
    {TextTable::MacroEditor, 13, kKorean, u"아래로 스크롤"},
    {TextTable::MacroEditor, 16, kSimplifiedChinese, u"确定"},
    {TextTable::MacroEditor, 16, kTraditionalChinese, u"確定"},
    {TextTable::MacroEditor, 16, kEnglish, u"OK"},
    {TextTable::MacroEditor, 16, kGerman, u"OK"},
    {TextTable::MacroEditor, 16, kJapanese, u"OK"},
    {TextTable::MacroEditor, 16, kKorean, u"확인"},
    {TextTable::MacroEditor, 17, kSimplifiedChinese, u"取消"},
    {TextTable::MacroEditor, 17, kTraditionalChinese, u"取消"},
    {TextTable::MacroEditor, 17, kEnglish, u"Cancel"},
    {TextTable::MacroEditor, 17, kGerman, u"Stornieren"},
    {TextTable::MacroEditor, 17, kJapanese, u"キャンセル"},
    {TextTable::MacroEditor, 17, kKorean, u"취소"},
    {TextTable::MacroEvent, 0, kSimplifiedChinese, u"按下"},
    {TextTable::MacroEvent, 0, kTraditionalChinese, u"按下"},
    {TextTable::MacroEvent, 0, kEnglish, u"Key Down"},
    {TextTable::MacroEvent, 0, kGerman, u"Drücken sie die"},
    {TextTable::MacroEvent, 0, kJapanese, u"おうか"},
    {TextTable::MacroEvent, 0, kKorean, u"버튼"},
    {TextTable::MacroEvent, 1, kSimplifiedChinese, u"彈起"},
    {TextTable::MacroEvent, 1, kTraditionalChinese, u"彈起"},
    {TextTable::MacroEvent, 1, kEnglish, u"Key Up"},
    {TextTable::MacroEvent, 1, kGerman, u"-Taste."},
    {TextTable::MacroEvent, 1, kJapanese, u"ワンバウンドし"},
    {TextTable::MacroEvent, 1, kKorean, u"노면"},
    {TextTable::MacroEvent, 2, kSimplifiedChinese, u"延時"},
    {TextTable::MacroEvent, 2, kTraditionalChinese, u"延時"},
    {TextTable::MacroEvent, 2, kEnglish, u"Delay"},
    {TextTable::MacroEvent, 2, kGerman, u"Verzögerung"},
    {TextTable::MacroEvent, 2, kJapanese, u"遅れ"},
    {TextTable::MacroEvent, 2, kKorean, u"지연"},
    {TextTable::MacroEvent, 3, kSimplifiedChinese, u"滑鼠"},
    {TextTable::MacroEvent, 3, kTraditionalChinese, u"滑鼠"},
    {TextTable::MacroEvent, 3, kEnglish, u"Mouse"},
    {TextTable::MacroEvent, 3, kGerman, u"Die Maus"},
    {TextTable::MacroEvent, 3, kJapanese, u"マウス"},
    {TextTable::MacroEvent, 3, kKorean, u"마우스"},
    {TextTable::MacroEvent, 4, kSimplifiedChinese, u"按鍵按下"},
    {TextTable::MacroEvent, 4, kTraditionalChinese, u"按鍵按下"},
    {TextTable::MacroEvent, 4, kEnglish, u"Hold down the button"},
    {TextTable::MacroEvent, 4, kGerman, u"Drücken der Taste"},
    {TextTable::MacroEvent, 4, kJapanese, u"ボタンを押し"},
    {TextTable::MacroEvent, 4, kKorean, u"배열 을 눌러"},
    {TextTable::ChoiceTitles, 0, kSimplifiedChinese, u"宏列表"},
    {TextTable::ChoiceTitles, 0, kTraditionalChinese, u"巨集列表"},
    {TextTable::ChoiceTitles, 0, kEnglish, u"Macros List"},
    {TextTable::ChoiceTitles, 1, kSimplifiedChinese, u"宏设置"},
    {TextTable::ChoiceTitles, 1, kTraditionalChinese, u"巨集設置"},
    {TextTable::ChoiceTitles, 1, kEnglish, u"Macros Settings"},
    {TextTable::ChoiceTitles, 4, kSimplifiedChinese, u"确定"},
    {TextTable::ChoiceTitles, 4, kTraditionalChinese, u"確定"},
    {TextTable::ChoiceTitles, 4, kEnglish, u"OK"},
    {TextTable::ChoiceTitles, 5, kSimplifiedChinese, u"取消"},
    {TextTable::ChoiceTitles, 5, kTraditionalChinese, u"取消"},
    {TextTable::ChoiceTitles, 5, kEnglish, u"Cancel"},
    {TextTable::ChoiceMouseKeys, 0, kEnglish, u"Left"},
    {TextTable::ChoiceMouseKeys, 1, kEnglish, u"Right"},
    {TextTable::ChoiceMouseKeys, 2, kEnglish, u"Middle"},
    {TextTable::ChoiceMouseKeys, 3, kEnglish, u"5th"},
    {TextTable::ChoiceMouseKeys, 4, kEnglish, u"4th"},
    {TextTable::ChoiceMouseKeys, 5, kEnglish, u"Scroll up"},
    {TextTable::ChoiceMouseKeys, 6, kEnglish, u"Scroll down"},
    {TextTable::ChoiceEvents, 0, kEnglish, u"Key Down"},
    {TextTable::ChoiceEvents, 1, kEnglish, u"Key Up"},
    {TextTable::ChoiceEvents, 2, kEnglish, u"Delay"},
    {TextTable::ChoiceEvents, 3, kEnglish, u"Mouse"},
    {TextTable::ChoiceEvents, 4, kEnglish, u"Hold down the button"},
    {TextTable::SingleKeyButtons, 0, kSimplifiedChinese, u"确定"},
    {TextTable::SingleKeyButtons, 0, kTraditionalChinese, u"確定"},
    {TextTable::SingleKeyButtons, 0, kEnglish, u"OK"},
    {TextTable::SingleKeyButtons, 1, kSimplifiedChinese, u"取消"},
    {TextTable::SingleKeyButtons, 1, kTraditionalChinese, u"取消"},
    {TextTable::SingleKeyButtons, 1, kEnglish, u" Cancel"},
    {TextTable::Notice, kNoticeMacroTooLong, kEnglish,
     u"The macro is too long for a mouse button: at most 25 key or mouse actions fit (pauses are free)."},
    {TextTable::Notice, kNoticeButtonDoesNotFit, kEnglish,
     u"Button %d no longer fits into the mouse. Shorten the macros and apply again."},
    {TextTable::Notice, kNoticeRecordCount, kEnglish, u"Records: %d (a button holds 25)"},
    {TextTable::Notice, kNoticeTooManyRecords, kEnglish,
     u"Records: %d, too many for a button (25 at most)"},
    {TextTable::Notice, kNoticeFolderNotWritable, kEnglish,
     u"Nothing can be saved in this folder, so profiles, macros and settings will not be kept:"},
    {TextTable::Notice, kNoticeInstanceNoAnswer, kEnglish,
     u"The program is already running on this folder but does not answer. Close it first:"},
    {TextTable::Notice, kNoticeAccessDenied, kEnglish,
     u"The mouse was found, but you may not open it: install the udev rule 70-voltrane.rules and replug "
     u"the mouse."},
    {TextTable::Question, kQuestionSaveCaption, kSimplifiedChinese, u"保存"},
    {TextTable::Question, kQuestionSaveText, kTraditionalChinese, u"保存變更設定嗎?"},
    {TextTable::Question, kQuestionSaveCaption, kEnglish, u"Save"},
    {TextTable::Question, kQuestionSaveText, kEnglish, u"Do you want to save the changes?"},
    {TextTable::Question, kQuestionRestoreCaption, kEnglish, u"Restore"},
    {TextTable::Question, kQuestionRestoreText, kEnglish, u"Restore to default?"},
    {TextTable::Question, kQuestionSaveText, kGerman, u"Möchten Sie die Änderungen speichern?"},
    {TextTable::Question, kQuestionRestoreText, kJapanese, u"工場出荷時の設定を復元するかどうか？"},
    {TextTable::Question, kQuestionSaveText, kKorean, u"변경 사항을 저장하시겠습니까?"},
    {TextTable::Question, kQuestionYes, kSimplifiedChinese, u"是"},
    {TextTable::Question, kQuestionNo, kTraditionalChinese, u"否"},
    {TextTable::Question, kQuestionYes, kEnglish, u"Yes"},
    {TextTable::Question, kQuestionNo, kEnglish, u"No"},
    {TextTable::Question, kQuestionNo, kGerman, u"Nein"},
    {TextTable::Question, kQuestionYes, kJapanese, u"はい"},
    {TextTable::Question, kQuestionNo, kKorean, u"아니요"},
    {TextTable::ControlName, 0, kEnglish, u"Red LED"},
    {TextTable::ControlName, 1, kEnglish, u"Yellow LED"},
    {TextTable::ControlName, 2, kEnglish, u"Green LED"},
    {TextTable::ControlName, 3, kEnglish, u"Language"},
    {TextTable::ControlName, 4, kEnglish, u"Several lines at a time"},
    {TextTable::ControlName, 5, kEnglish, u"Minimise"},
    {TextTable::ControlName, 6, kEnglish, u"Close"},
    {TextTable::ControlName, 7, kEnglish, u"Lighting step up"},
    {TextTable::ControlName, 8, kEnglish, u"Lighting step down"},
    {TextTable::ControlName, 9, kEnglish, u"Red LED level up"},
    {TextTable::ControlName, 10, kEnglish, u"Red LED level down"},
    {TextTable::ControlName, 11, kEnglish, u"Yellow LED level up"},
    {TextTable::ControlName, 12, kEnglish, u"Yellow LED level down"},
    {TextTable::ControlName, 13, kEnglish, u"Green LED level up"},
    {TextTable::ControlName, 14, kEnglish, u"Green LED level down"},
    {TextTable::ControlName, 15, kEnglish, u"DPI up"},
    {TextTable::ControlName, 16, kEnglish, u"DPI down"},
    {TextTable::ControlName, 17, kEnglish, u"Macro name"},
    {TextTable::ControlName, 18, kEnglish, u"Button %d"},
    {TextTable::ControlName, 19, kEnglish, u"Message"},
    {TextTable::ControlName, 20, kEnglish, u"Question"},
    {TextTable::ControlName, kControlQuestionBox, kGerman, u"Frage"},
    {TextTable::ControlName, kControlLanguage, kGerman, u"Sprache"},
    {TextTable::ControlName, kControlRedLed, kJapanese, u"赤色LED"},
    {TextTable::ControlName, kControlButton, kKorean, u"버튼 %d"},
    {TextTable::ControlName, kControlScrollLines, kSimplifiedChinese, u"一次滚动多行"},
    {TextTable::ControlName, kControlShineStepper, kEnglish, u"Lighting step"},
    {TextTable::ControlName, kControlShineStepper + 1, kEnglish, u"Red LED level"},
    {TextTable::ControlName, kControlShineStepper + 2, kEnglish, u"Yellow LED level"},
    {TextTable::ControlName, kControlShineStepper + 3, kEnglish, u"Green LED level"},
    {TextTable::ControlName, kControlShineStepper + 4, kEnglish, u"DPI"},
    {TextTable::ControlName, kControlLevelValue, kEnglish, u"Level %d of %d"},
    {TextTable::ControlName, kControlLinesValue, kEnglish, u"%d lines"},
    {TextTable::ControlName, kControlOneLineValue, kEnglish, u"1 line"},
    {TextTable::ControlName, kControlMacroRename, kEnglish, u"Name the selected macro"},
    {TextTable::ControlName, kControlOpensMenu, kEnglish, u"opens a menu"},
    {TextTable::ControlName, kControlSubmenu, kEnglish, u"submenu"},
    {TextTable::ControlName, kControlShineStepper + 1, kGerman, u"Helligkeit rote LED"},
    {TextTable::ControlName, kControlShineStepper + 4, kKorean, u"DPI"},
    {TextTable::ControlName, kControlDpiValue, kEnglish, u"%d DPI"},
    {TextTable::ControlName, kControlLevelValue, kGerman, u"Stufe %d von %d"},
    {TextTable::ControlName, kControlLinesValue, kJapanese, u"%d行"},
    {TextTable::ControlName, kControlOneLineValue, kGerman, u"1 Zeile"},
    {TextTable::ControlName, kControlMacroRename, kTraditionalChinese, u"為所選巨集命名"},
    {TextTable::ControlName, kControlWindowTitle, kEnglish, u"Tarnhollow GamingMouse Driver Setting"},
    {TextTable::ControlName, kControlWindowTitle, kGerman, u"Tarnhollow GamingMouse Einstellungen"},
    {TextTable::ControlName, kControlOpensMenu, kKorean, u"메뉴 열기"},
    {TextTable::ControlName, kControlSubmenu, kSimplifiedChinese, u"子菜单"},
};

// Profile keys that other texts quote, by row and language; the sample profiles in tests/data pin
// every key.
struct QuotedKey {
    // Row and language as ProfileKey takes them. Rows 132..135 lie past the Main caption rows,
    // which end at 130.
    int row;
    int language;
    std::u16string_view key;
};

// The row 10 entries show a caption key equal to its Main text. Row 133 has the same literal key
// in German and in Simplified Chinese.
const QuotedKey kQuotedKeys[] = {
    {10, kEnglish, u" Lighting"},
    {10, kGerman, u" Beleuchtung"},
    {132, kEnglish, u"Macros Files"},
    {133, kEnglish, u"Keyboard Settings"},
    {134, kEnglish, u"Macros Settings"},
    {135, kEnglish, u"Macros Names"},
    {133, kSimplifiedChinese, u"按键设置"},
    {133, kTraditionalChinese, u"按鍵設置"},
    {133, kGerman, u"按键设置"},
    {133, kJapanese, u"ボタンセット"},
    {133, kKorean, u"버튼 을 설치"},
};

// "key row 10, German: " Beleuchtung"" for failure messages.
std::string whereKey(int row, int language) {
    // Unlike where, there is no bounds check on language; it is only called with indices from the
    // parameter range or from kQuotedKeys.
    return "key row " + std::to_string(row) + ", " + nameOf(language) + ": \"" +
           toUtf8(ProfileKey(row, language)) + "\"";
}

// Main text table rows with the same text in every language.
std::vector<int> sameTextRows() {
    // Twenty-three listed rows plus 104..112 give 32 rows in ascending order. The vector is
    // rebuilt on every call, and isLanguageNeutral calls it once for each Main row it checks.
    std::vector<int> rows = {0,  1,  2,  3,  4,  5,  6,  20, 21, 22, 23, 36,
                             37, 38, 39, 51, 55, 78, 79, 80, 82, 83, 84};
    for (int row = 104; row <= 112; ++row) {
        rows.push_back(row);
    }
    return rows;
}

// Rows whose text carries nothing to translate: besides the rows above, the DPI scale (row 13, digits
// only, not a fixed equal row but nothing in it is language-bound) and the colour
// page headings, which are Chinese in every table; in the function table the key names DPI+, DPI-, Alt+Tab.
bool isLanguageNeutral(TextTable table, int row) {
    // Main rows are neutral when sameTextRows lists them, and also row 13 and the colour headings
    // 97..100. Rows 88..95 are not neutral, so DifferFromEnglish holds every language that
    // translates them to differ from English there.
    if (table == TextTable::Main) {
        for (int same : sameTextRows()) {
            if (row == same) {
                return true;
            }
        }
        return row == 13 || (row >= 97 && row <= 100);
    }
    if (table == TextTable::ButtonFunction) {
        // In the function table only rows 24, 25 and 27 are neutral; every other filled row has to
        // change in a translation.
        return row == 24 || row == 25 || row == 27;
    }
    // the DPI stepper's name and the DPI value: the unit is the same word in every language
    return table == TextTable::ControlName && (row == kControlShineStepper + 4 || row == kControlDpiValue);
}

// Translations that are rightly the English word: "OK" in German and Japanese (the macro editor's fixed
// texts have it so; the main window's OK button follows it).
bool mayEqualEnglish(TextTable table, int row, int language) {
    // Three rows hold the OK word: Main 128, MacroEditor 16 and the Language table's OK label.
    // Only German and Japanese may leave them as the English word; Korean and both Chinese
    // languages are still held to differ.
    const bool okWord = (table == TextTable::Main && row == 128) ||
                        (table == TextTable::MacroEditor && row == 16) ||
                        (table == TextTable::Language && row == kLanguageOkLabel);
    return okWord && (language == kGerman || language == kJapanese);
}

// Shared-key groups: captions equal without case and surrounding blanks share one profile line.
std::set<std::vector<int>> expectedGroups(int language) {
    // In English, rows 24, 28, 32, 91 and 95 are expected to fold to one key, so they form a
    // single group of five. In the other languages, 91 and 95 lie on the Chinese colour page and
    // share a key with each other but not with 24, 28 and 32. Each group lists its rows in
    // ascending order, matching how SharedKeyGroups collects them.
    if (language == kEnglish) {
        return {{24, 28, 32, 91, 95}, {25, 29, 33}, {51, 78, 79, 80}, {89, 93}};
    }
    std::set<std::vector<int>> groups = {{24, 28, 32}, {25, 29, 33}, {51, 78, 79, 80}, {89, 93}, {91, 95}};
    // German adds rows 123 and 124, whose single-blank keys both trim to the empty key in keyOf.
    if (language == kGerman) {
        groups.insert({123, 124});
    }
    return groups;
}

// For each table the reported shape must match kTables, and in every language each row must leave
// room for its terminating zero and contain no zero code unit of its own.
TEST(TextTables, ShapesAndTerminatingZeros) {
    for (const TableInfo& info : kTables) {
        SCOPED_TRACE(info.name);
        const TextTableShape shape = GetTableShape(info.table);
        EXPECT_EQ(shape.rows, info.rows);
        EXPECT_EQ(shape.width, info.width);
        for (int language = 0; language < kLanguageCount; ++language) {
            for (int row = 0; row < info.rows; ++row) {
                const std::u16string_view text = GetText(info.table, row, language);
                if (info.width != 0) {
                    // The check is strict because a text of exactly width units would leave no
                    // room for the terminating zero; for Main (width 60) the longest allowed text
                    // has 59 units.
                    EXPECT_LT(text.size(), static_cast<std::size_t>(info.width))
                        << where(info.table, row, language);
                }
                EXPECT_EQ(text.find(u'\0'), std::u16string_view::npos) << where(info.table, row, language);
            }
        }
    }
}

// Keys exist for rows 0..135 only, so -1 and 136 give empty keys. A language number that no
// language has gives the English key, the same fallback GetText shows.
TEST(ProfileKeys, QuotedKeysAreExact) {
    for (const QuotedKey& quoted : kQuotedKeys) {
        EXPECT_EQ(toUtf8(ProfileKey(quoted.row, quoted.language)), toUtf8(quoted.key))
            << whereKey(quoted.row, quoted.language);
    }
    EXPECT_TRUE(ProfileKey(-1, kEnglish).empty());
    EXPECT_TRUE(ProfileKey(136, kEnglish).empty());
    EXPECT_EQ(ProfileKey(10, 99), u" Lighting");
}

// Comparing the UTF-8 forms lets gtest print both sides readably, and the trace shows table, row,
// language and the actual text through where.
TEST(TextTables, QuotedTextsAreExact) {
    for (const Quoted& quoted : kQuoted) {
        SCOPED_TRACE(where(quoted.table, quoted.row, quoted.language));
        EXPECT_EQ(toUtf8(GetText(quoted.table, quoted.row, quoted.language)), toUtf8(quoted.text));
    }
}

// Builds two row sets per table: the English rows quoted in kQuoted and the rows whose English
// text is non-empty. Requiring them equal makes a filled row without a quote fail, and so does a
// quoted row that is empty.
TEST(TextTables, EnglishRowsAreExactlyTheQuotedOnes) {
    for (const TableInfo& info : kTables) {
        if (info.table == TextTable::KeyboardHint || info.table == TextTable::DialogPart ||
            info.table == TextTable::Language) {
            continue;  // quoted by their own tests
        }
        SCOPED_TRACE(info.name);
        std::set<int> quotedRows;
        for (const Quoted& quoted : kQuoted) {
            if (quoted.table == info.table && quoted.language == kEnglish) {
                quotedRows.insert(quoted.row);
            }
        }
        std::set<int> filledRows;
        for (int row = 0; row < info.rows; ++row) {
            if (!GetText(info.table, row, kEnglish).empty()) {
                filledRows.insert(row);
            }
        }
        EXPECT_EQ(filledRows, quotedRows);
    }
}

// The notices formatted with a number (a button, a record count): exactly one "%d" and no other
// directive.
TEST(TextTables, NumberedNoticesHaveOneNumberField) {
    // Every language is checked, English included, for the three notices that are formatted with a
    // number.
    for (int language = 0; language < kLanguageCount; ++language) {
        for (int row : {kNoticeButtonDoesNotFit, kNoticeRecordCount, kNoticeTooManyRecords}) {
            SCOPED_TRACE(testing::Message() << nameOf(language) << ", row " << row);
            const std::u16string_view text = GetText(TextTable::Notice, row, language);
            // The field is the first "%d". No '%' may follow it, searching from its 'd' onward,
            // and none may come before it. "Records: %d (a button holds 25)" passes with its field
            // at index 9; a second "%d" or a "%%" anywhere fails.
            const std::size_t field = text.find(u"%d");
            // ASSERT returns from the whole test, so a text without a field skips the remaining
            // rows and languages.
            ASSERT_NE(field, std::u16string_view::npos);
            EXPECT_EQ(text.find(u'%', field + 1), std::u16string_view::npos);
            EXPECT_EQ(text.find(u'%'), field);
        }
    }
}

// The access notice tells every language which file to install.
TEST(TextTables, AccessNoticeNamesTheUdevRule) {
    // A plain substring search, so the file name may sit anywhere in the translated sentence.
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(nameOf(language));
        EXPECT_NE(GetText(TextTable::Notice, kNoticeAccessDenied, language).find(u"70-voltrane.rules"),
                  std::u16string_view::npos);
    }
}

// The questions read as sentences in every language: no code-page casualties ("?" standing in for a
// letter), and each text ends in its question mark or full stop.
TEST(TextTables, QuestionsHaveNoLostLetters) {
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(nameOf(language));
        for (int row = 0; row < 4; ++row) {
            const std::u16string_view text = GetText(TextTable::Question, row, language);
            // ASSERT ends the test at the first empty question, skipping the remaining rows and
            // languages.
            ASSERT_FALSE(text.empty()) << where(TextTable::Question, row, language);
            // Finds the first ASCII '?' or full-width '？'.
            const std::size_t mark = text.find_first_of(u"?？");
            const bool isText = row == kQuestionSaveText || row == kQuestionRestoreText;
            // For a question text that does not end in '。', its only mark must be the last unit:
            // "Do you want to save the changes?" has 32 units and its mark at 31. Captions, answer
            // rows and texts ending in '。' must have no mark at all, so a '?' standing in for a
            // lost letter shows up either before the end or in a row that may have none.
            EXPECT_EQ(mark, isText && text.back() != u'。' ? text.size() - 1 : std::u16string_view::npos)
                << where(TextTable::Question, row, language);
        }
    }
}

TEST(TextTables, ChoiceTablesRepeatTheMacroEditorWords) {
    // Only languages 0..2, the ones that translate the capture tables; for the others those tables
    // fall back to English and cannot match the translated macro editor.
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(nameOf(language));
        // ChoiceMouseKeys row n must equal MacroEditor row 7 + n, so row 0 pairs with MacroEditor
        // 7 and row 6 with 13.
        for (int row = 0; row < 7; ++row) {
            EXPECT_EQ(GetText(TextTable::ChoiceMouseKeys, row, language),
                      GetText(TextTable::MacroEditor, 7 + row, language))
                << where(TextTable::ChoiceMouseKeys, row, language);
        }
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(GetText(TextTable::ChoiceEvents, row, language),
                      GetText(TextTable::MacroEvent, row, language))
                << where(TextTable::ChoiceEvents, row, language);
        }
        // The capture dialog's title rows 4 and 5 repeat the macro editor's OK and Cancel, rows 16
        // and 17.
        EXPECT_EQ(GetText(TextTable::ChoiceTitles, 4, language),
                  GetText(TextTable::MacroEditor, 16, language));
        EXPECT_EQ(GetText(TextTable::ChoiceTitles, 5, language),
                  GetText(TextTable::MacroEditor, 17, language));
    }
}

TEST(TextTables, GetTextFallbacks) {
    // Rows outside a table are empty.
    EXPECT_TRUE(GetText(TextTable::Main, -1, kEnglish).empty());
    // 131 is one past Main's last row, 17 past Message's and 3 past SingleKeyButtons'. A huge row
    // with a huge language still reads empty, so the row check wins over the language fallback.
    EXPECT_TRUE(GetText(TextTable::Main, 131, kEnglish).empty());
    EXPECT_TRUE(GetText(TextTable::Message, 17, kSimplifiedChinese).empty());
    EXPECT_TRUE(GetText(TextTable::SingleKeyButtons, 3, kEnglish).empty());
    EXPECT_TRUE(GetText(TextTable::SingleKeyButtons, 1000000, 1000000).empty());
    // Numbers no language has read as English.
    for (int language : {-1, kLanguageCount, 99}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(GetText(TextTable::Main, 10, language), u" Lighting");
        EXPECT_EQ(GetText(TextTable::Message, 3, language), u"Fail");
        EXPECT_EQ(GetText(TextTable::ChoiceTitles, 0, language), u"Macros List");
    }
    // The three-language tables answer German, Japanese and Korean in English.
    for (int language : {kGerman, kJapanese, kKorean}) {
        SCOPED_TRACE(nameOf(language));
        // HasTranslation tells whether a language has its own text, not whether GetText returns
        // one. SingleKeyButtons row 1 has none in German yet reads " Cancel", while MacroEditor 17
        // counts as translated.
        EXPECT_FALSE(HasTranslation(TextTable::SingleKeyButtons, 1, language));
        EXPECT_TRUE(HasTranslation(TextTable::MacroEditor, 17, language));
        EXPECT_EQ(GetText(TextTable::ChoiceTitles, 1, language), u"Macros Settings");
        EXPECT_EQ(GetText(TextTable::ChoiceMouseKeys, 6, language), u"Scroll down");
        EXPECT_EQ(GetText(TextTable::ChoiceEvents, 4, language), u"Hold down the button");
        EXPECT_EQ(GetText(TextTable::SingleKeyButtons, 1, language), u" Cancel");
    }
    // The view ends at the terminating zero, not at the row width.
    const std::u16string_view lighting = GetText(TextTable::Main, 10, kEnglish);
    // " Lighting" is one blank plus eight letters, so 9 units. The unit just past the view must be
    // the zero, so the row's data() also works as a zero-terminated string.
    EXPECT_EQ(lighting.size(), 9u);
    EXPECT_EQ(lighting.data()[lighting.size()], u'\0');
    // Row 7 lies inside Main but is unfilled in English, so its view is empty.
    EXPECT_TRUE(GetText(TextTable::Main, 7, kEnglish).empty());
    // An unknown table has no rows.
    const TextTableShape none = GetTableShape(static_cast<TextTable>(99));
    EXPECT_EQ(none.rows, 0);
    EXPECT_TRUE(GetText(static_cast<TextTable>(99), 0, kEnglish).empty());
}

// The parameter is a language index. AllLanguages runs every TEST_P of this fixture once for each
// language, English included, so any check against English is met trivially for English itself.
class TextTablesPerLanguage : public ::testing::TestWithParam<int> {};

TEST_P(TextTablesPerLanguage, SameTextRowsEqualEnglish) {
    const int language = GetParam();
    for (int row : sameTextRows()) {
        EXPECT_EQ(GetText(TextTable::Main, row, language), GetText(TextTable::Main, row, kEnglish))
            << where(TextTable::Main, row, language);
    }
}

// A translation is never empty: a language either translates a text of the source or shows it in
// English.
TEST_P(TextTablesPerLanguage, EmptyRowsFollowEnglish) {
    // Two rules per row. First, a row is empty in a language exactly when it is empty in English.
    // Second, HasTranslation is true only for a row that is filled in English, lies in a table the
    // language translates, and is not Main row 100 outside Traditional Chinese and English. For
    // example, ChoiceTitles row 0 in German reads the non-empty English fallback, yet
    // HasTranslation must be false.
    const int language = GetParam();
    for (const TableInfo& info : kTables) {
        for (int row = 0; row < info.rows; ++row) {
            EXPECT_EQ(GetText(info.table, row, language).empty(), GetText(info.table, row, kEnglish).empty())
                << where(info.table, row, language);
            // The colour page's row 100 is a caption of Traditional Chinese and English only.
            const bool onlyChineseCaption = info.table == TextTable::Main && row == 100 &&
                                            language != kTraditionalChinese && language != kEnglish;
            EXPECT_EQ(HasTranslation(info.table, row, language),
                      !GetText(info.table, row, kEnglish).empty() && translatedIn(info.table, language) &&
                          !onlyChineseCaption)
                << where(info.table, row, language);
        }
    }
}

// A language's keys are the rows its English keys are, except for row 100 (Traditional Chinese and
// English only) and rows 123, 124 (a blank in German).
TEST_P(TextTablesPerLanguage, KeyRowsFollowEnglish) {
    const int language = GetParam();
    // Covers rows 0..kRowMacroNameStem, captions and macro keys together. Rows 100, 123 and 124
    // are exempt here; ColourPageRows and HideAndCloseRows pin them.
    for (int row = 0; row <= kRowMacroNameStem; ++row) {
        if (row == 100 || row == 123 || row == 124) continue;
        EXPECT_EQ(ProfileKey(row, language).empty(), ProfileKey(row, kEnglish).empty()) << whereKey(row, language);
    }
}

TEST_P(TextTablesPerLanguage, ColourPageRows) {
    const int language = GetParam();
    // 88..95: translated only in Traditional Chinese and English; the others repeat Simplified Chinese.
    for (int row = 88; row <= 95; ++row) {
        const std::u16string_view text = GetText(TextTable::Main, row, language);
        if (language == kEnglish) {
            continue;
        }
        EXPECT_TRUE(isChineseText(text)) << where(TextTable::Main, row, language);
        if (language != kTraditionalChinese) {
            EXPECT_EQ(text, GetText(TextTable::Main, row, kSimplifiedChinese))
                << where(TextTable::Main, row, language);
        }
    }
    // 97..99: Chinese in every language.
    for (int row = 97; row <= 99; ++row) {
        EXPECT_TRUE(isChineseText(GetText(TextTable::Main, row, language)))
            << where(TextTable::Main, row, language);
    }
    // 100: a key only in Traditional Chinese and English.
    if (language == kTraditionalChinese || language == kEnglish) {
        EXPECT_TRUE(isChineseText(ProfileKey(100, language))) << whereKey(100, language);
    } else {
        EXPECT_TRUE(ProfileKey(100, language).empty()) << whereKey(100, language);
    }
}

TEST_P(TextTablesPerLanguage, HideAndCloseRows) {
    const int language = GetParam();
    // German keys rows 123 and 124 with a single blank, and every other language leaves them
    // empty. The blank is non-empty for ProfileKey but trims to the empty key in keyOf.
    const std::u16string_view expected = language == kGerman ? u" " : u"";
    EXPECT_EQ(ProfileKey(123, language), expected) << whereKey(123, language);
    EXPECT_EQ(ProfileKey(124, language), expected) << whereKey(124, language);
}

TEST_P(TextTablesPerLanguage, SharedKeyGroups) {
    const int language = GetParam();
    // Scans rows 0..130 only, the caption rows. Rows are visited in ascending order, so each
    // vector comes out sorted like the literals in expectedGroups. For example, the English keys
    // of rows 25, 29 and 33 are expected to fold to one key and collect into one vector.
    std::map<std::u16string, std::vector<int>> rowsByKey;
    for (int row = 0; row <= 130; ++row) {
        const std::u16string_view caption = ProfileKey(row, language);
        if (!caption.empty()) {
            rowsByKey[keyOf(caption)].push_back(row);
        }
    }
    std::set<std::vector<int>> groups;
    for (const auto& [key, rows] : rowsByKey) {
        // A key used by only one row forms no group; only keys shared by two or more rows are
        // compared.
        if (rows.size() > 1) {
            groups.insert(rows);
        }
    }
    // Each unexpected group is reported with all of its keys, so the message shows which captions
    // collide. The final equality also catches expected groups that are missing.
    for (const auto& group : groups) {
        if (expectedGroups(language).count(group) == 0) {
            std::string rows;
            for (int row : group) {
                rows += " " + whereKey(row, language);
            }
            ADD_FAILURE() << "unexpected shared key:" << rows;
        }
    }
    EXPECT_EQ(groups, expectedGroups(language));
}

// The keys of row 132 and of the stems 133..135 with 1..10 appended are written into the same section as
// the captions: none may meet a caption or another of them.
TEST_P(TextTablesPerLanguage, ProfileKeysDoNotCollide) {
    // Row 131 must have no key, and every row from kRowMacroFilesKey to kRowMacroNameStem must
    // have one. An empty stem would turn all of its numbered keys into bare digits.
    const int language = GetParam();
    EXPECT_TRUE(ProfileKey(131, language).empty());
    for (int row = kRowMacroFilesKey; row <= kRowMacroNameStem; ++row) {
        EXPECT_FALSE(ProfileKey(row, language).empty())
            << whereKey(row, language);
    }
    // Caption keys after keyOf folding, each mapped to its first row; emplace keeps that first
    // row. Duplicates among the captions themselves are checked by SharedKeyGroups.
    std::map<std::u16string, int> captionKeys;
    for (int row = 0; row <= 130; ++row) {
        const std::u16string_view caption = ProfileKey(row, language);
        if (!caption.empty()) {
            captionKeys.emplace(keyOf(caption), row);
        }
    }
    // One macro-files key plus ten numbered keys for each of the three stems, 31 keys in all. For
    // English, stem "Macros Names" with 3 folds to "macros names3".
    std::vector<std::pair<std::u16string, std::string>> extraKeys;
    extraKeys.emplace_back(keyOf(ProfileKey(kRowMacroFilesKey, language)),
                           whereKey(kRowMacroFilesKey, language));
    for (int stem : {kRowKeyDataStem, kRowMacroDataStem, kRowMacroNameStem}) {
        for (int n = 1; n <= 10; ++n) {
            extraKeys.emplace_back(keyOf(numbered(ProfileKey(stem, language), n)),
                                   whereKey(stem, language) + " + " + std::to_string(n));
        }
    }
    std::set<std::u16string> seen;
    for (const auto& [key, name] : extraKeys) {
        SCOPED_TRACE(name);
        const auto caption = captionKeys.find(key);
        if (caption != captionKeys.end()) {
            ADD_FAILURE() << "meets the caption " << whereKey(caption->second, language);
        }
        // The check runs after folding, so two stems that differ only in case or leading blanks
        // collide at every number, and each second use fails.
        EXPECT_TRUE(seen.insert(key).second) << "key used twice";
    }
}

// Same language parameter, but OtherLanguages instantiates it for every index except English,
// since English compared with itself would always fail here.
class TextTablesTranslated : public ::testing::TestWithParam<int> {};

// A translatable text left in English is a forgotten translation.
TEST_P(TextTablesTranslated, DifferFromEnglish) {
    const int language = GetParam();
    for (const TableInfo& info : kTables) {
        for (int row = 0; row < info.rows; ++row) {
            const std::u16string_view english = GetText(info.table, row, kEnglish);
            // A row is skipped when the language has no text of its own, when nothing in the row
            // is language-bound, or when the OK word may stay English; rows empty in English never
            // have a translation.
            if (!HasTranslation(info.table, row, language) || isLanguageNeutral(info.table, row) ||
                mayEqualEnglish(info.table, row, language)) {
                continue;
            }
            // Texts are compared after keyOf, so a translation that differs from English only in
            // case or surrounding blanks still counts as untranslated: " Beleuchtung" against "
            // Lighting" passes, while "ok" against "OK" would not.
            EXPECT_NE(keyOf(GetText(info.table, row, language)), keyOf(english))
                << where(info.table, row, language);
        }
    }
}

// Every word whose joints the caption fitter knows still occurs, as a word between blanks, in some text
// of its language, and is marked into real parts: a joint for a word the tables no longer hold is dead.
TEST_P(TextTablesPerLanguage, WordJointsOccurInATextOfTheLanguage) {
    // Collects every space-separated word of every row in this language, including empty words.
    const int language = GetParam();
    std::set<std::u16string> words;
    for (const TableInfo& info : kTables) {
        for (int row = 0; row < info.rows; ++row) {
            const std::u16string_view text = GetText(info.table, row, language);
            // The bound start <= size keeps the last piece, even after a trailing blank. "
            // Lighting" splits at index 0 into "" and "Lighting". "a b" gives "a" (end 1, next
            // start 2) and then "b" (end clamped from npos to 3, next start 4, which ends the
            // loop).
            for (size_t start = 0; start <= text.size();) {
                const size_t end = std::min(text.find(u' ', start), text.size());
                words.emplace(text.substr(start, end - start));
                start = end + 1;
            }
        }
    }
    // Each wordJoints entry of the language marks a word's parts with '|'. The parts joined
    // without the bars must be one of the words collected above.
    for (const std::u16string_view marked : NeedsOf(language).wordJoints) {
        SCOPED_TRACE(toUtf8(marked));
        std::u16string word;
        size_t partStart = 0;
        // Reaching at == size closes the last part. A hypothetical "Be|leuch|tung" yields the
        // parts "Be", "leuch" and "tung" and the word "Beleuchtung". A leading, trailing or
        // doubled '|' gives an empty part.
        for (size_t at = 0; at <= marked.size(); ++at) {
            if (at < marked.size() && marked[at] != u'|') continue;
            EXPECT_GT(at, partStart) << "an empty part";
            word += marked.substr(partStart, at - partStart);
            partStart = at + 1;
        }
        // An entry with no bar at all would mark a word without any joint.
        EXPECT_NE(marked.find(u'|'), std::u16string_view::npos) << "no joint";
        EXPECT_TRUE(words.contains(word)) << "no text of " << nameOf(language) << " holds the word";
    }
}

// Each language names itself, labels its OK button and has its capture note in its own words, and has
// a code page.
TEST_P(TextTablesPerLanguage, LanguageNeedsAreFilledIn) {
    // The Language table's name, OK label and capture note must count as translated in every
    // language, English included.
    const int language = GetParam();
    for (int row : {kLanguageName, kLanguageOkLabel, kLanguageCaptureNote})
        EXPECT_TRUE(HasTranslation(TextTable::Language, row, language)) << where(TextTable::Language, row, language);
    // The code page comes from the language's needs record; zero or a negative value fails.
    EXPECT_GT(NeedsOf(language).codePage, 0);
    // Each language's name is compared with the names of all lower indices, so every pair is
    // checked once and no two languages may show the same name.
    for (int other = 0; other < language; ++other) {
        EXPECT_NE(GetText(TextTable::Language, kLanguageName, other),
                  GetText(TextTable::Language, kLanguageName, language));
    }
}

// Test names take the catalogue code as their suffix, so gtest needs the codes to be distinct and
// made only of letters, digits and underscores.
std::string languageName(const ::testing::TestParamInfo<int>& param) { return nameOf(param.param); }

// Range is half-open, covering indices 0..kLanguageCount-1.
INSTANTIATE_TEST_SUITE_P(AllLanguages, TextTablesPerLanguage, ::testing::Range(0, kLanguageCount),
                         languageName);
// Every valid index except kEnglish, in ascending order.
std::vector<int> translations() {
    std::vector<int> languages;
    for (int language = 0; language < kLanguageCount; ++language) {
        if (language != kEnglish) languages.push_back(language);
    }
    return languages;
}

INSTANTIATE_TEST_SUITE_P(OtherLanguages, TextTablesTranslated, ::testing::ValuesIn(translations()),
                         languageName);

}  // namespace
}  // namespace voltrane
