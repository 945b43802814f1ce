#include "capture/dialog_texts.h"

#include "settings/text_tables.h"

namespace voltrane {

namespace {

// The macro editor's rows with the same two words.
constexpr int kEditorOkRow = 16;
constexpr int kEditorCancelRow = 17;

// The button's text from a dialog's own table, or from the macro editor's table where the language
// translates that and not the dialog's own.
std::u16string_view buttonText(TextTable table, int okRow, DialogButton button, int language) {
    const int row = button == DialogButton::Ok ? okRow : okRow + 1;
    const int editorRow = button == DialogButton::Ok ? kEditorOkRow : kEditorCancelRow;
    if (!HasTranslation(table, row, language) && HasTranslation(TextTable::MacroEditor, editorRow, language))
        return GetText(TextTable::MacroEditor, editorRow, language);
    return GetText(table, row, language);
}

}  // namespace

std::u16string_view KeyboardHintText(KeyboardHint hint, int language) {
    return GetText(TextTable::KeyboardHint, static_cast<int>(hint), language);
}

std::u16string_view DialogPartName(DialogPart part, int language) {
    return GetText(TextTable::DialogPart, static_cast<int>(part), language);
}

std::u16string_view CaptureNoteText(int language) {
    return GetText(TextTable::Language, kLanguageCaptureNote, language);
}

std::u16string_view SingleKeyButtonText(DialogButton button, int language) {
    return buttonText(TextTable::SingleKeyButtons, 0, button, language);
}

std::u16string_view ChoiceButtonText(DialogButton button, int language) {
    return buttonText(TextTable::ChoiceTitles, 4, button, language);
}

std::u16string_view ChoiceHeadingText(ChoiceHeading heading, int language) {
    return GetText(TextTable::ChoiceTitles, static_cast<int>(heading), language);
}

}  // namespace voltrane
