/*
 * Carries out a choice from the button-function menu. AssignButtonFunction sends Keyboard to the
 * single-key dialog, sends Macro to the choice dialog, and sets every other valid code on the
 * setting directly. The dialog helpers change the setting only when their dialog returns a value,
 * so Cancel leaves the button as it was.
 */
#include "control/button_function.h"

#include "device/step_records.h"
#include "settings/text_tables.h"

namespace voltrane {

namespace {

void assignKeys(Controller& controller, CaptureDialogs& dialogs, int button) {
    if (const std::optional<KeyString> keys = dialogs.RunSingleKey(controller.Language())) {
        controller.Setting().AssignKeyCombo(button, *keys);
    }
}

void assignChosenMacro(Controller& controller, CaptureDialogs& dialogs, int button) {
    const MacroStore& store = controller.Store();
    const int language = controller.Language();
    const std::optional<int> slot = dialogs.RunChoice(store, language);
    if (!slot) return;
    // A returned slot outside the stored macros, as when the store is empty, makes AssignMacro
    // assign no macro: it gets a null macro and an empty name.
    const bool stored = *slot >= 0 && *slot < static_cast<int>(store.m_nMacroCount);
    const bool assigned = stored ? AssignMacro(controller.Setting(), button, &store.m_Macro[*slot],
                                               store.m_strMacroNames[*slot])
                                 : AssignMacro(controller.Setting(), button, nullptr, u"");
    // When AssignMacro returns false, the too-long notice is shown under the error caption in the
    // same language, and nothing else changes.
    if (!assigned) {
        controller.Ui().ShowMessage(GetText(TextTable::Notice, kNoticeMacroTooLong, language),
                                    GetText(TextTable::Message, kMessageError, language), language);
    }
}

}  // namespace

void AssignButtonFunction(Controller& controller, CaptureDialogs& dialogs, int button, int code) {
    if (code == kFunctionKeyboard) {
        assignKeys(controller, dialogs, button);
    } else if (code == kFunctionMacro) {
        assignChosenMacro(controller, dialogs, button);
    } else if (IsButtonFunction(code)) {
        controller.Setting().AssignFunction(button, code);
    }
}

}  // namespace voltrane
