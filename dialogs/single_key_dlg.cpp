/*
 * Runs the dialog that captures one key combination for a mouse button. Key actions from the
 * capture base arrive in onCapture, which feeds m_capture and switches between armed (keyboard
 * grabbed, focus on the key field) and disarmed (keyboard released, focus on OK). paintSkin draws
 * the combination, the OK and Cancel buttons with their hover state, the note, the hint and the
 * focus ring, and Controls describes the same pieces for accessibility. RunSingleKeyDialog runs it
 * modally and turns the outcome into an optional key string.
 */
#include "dialogs/single_key_dlg.h"

#include <QPainter>

#include "capture/dialog_texts.h"
#include "dialogs/keyboard_cues.h"
#include "skin/dialog_regions.h"
#include "skin/fitted_text.h"
#include "skin/focus_ring.h"
#include "skin/item_qrect.h"
#include "skin/qt_text.h"
#include "skin/skin_colours.h"
#include "skin/skin_fonts.h"
#include "skin/skin_images.h"

namespace voltrane {

namespace {

// The region number indexes kSingleKeyRegions directly, so callers must pass one of the dialog's
// own region constants.
QRect regionRect(int region) { return SkinQRect(kSingleKeyRegions[static_cast<std::size_t>(region)]); }

QString buttonText(DialogButton button, int language) {
    // Surrounding whitespace is trimmed for accessible names only; paintSkin draws the untrimmed
    // button texts.
    return ToQString(SingleKeyButtonText(button, language)).trimmed();
}

}  // namespace

CSingleKey::CSingleKey(const SkinImages& images, int language, QWidget* parent, KeyboardGrab grab,
                       const KeyNames& keyNames)
    : CaptureDialog(images[kSingleKeyMask], parent, {kKeyField, kOk, kCancel}, {kKeyField, kOk, kCancel},
                    CaptureEnd::AfterCombination, grab),
      m_images(images),
      m_nLanguage(language),
      m_keyNames(keyNames) {
    setWindowTitle(ToQString(DialogPartName(DialogPart::SingleKey, language)));
}

// The loss goes first to the combination being built, then to the key state that Armed reads.
void CSingleKey::OnKeysLost() {
    m_capture.OnKeysLost();
    m_keys.KeysLost();
}

void CSingleKey::onCapture(const KeyAction& action) {
    switch (action.command) {
        case KeyCommand::Capture:
            m_capture.OnHookKeyDown(action.keyIndex);
            // Only the combination region is repainted, since a key down changes nothing else on
            // screen; a key up changes no shown text and repaints nothing.
            return update(regionRect(kKeyComboRegion));
        case KeyCommand::CaptureUp:
            return m_capture.OnHookKeyUp(action.keyIndex);
        case KeyCommand::Arm:
            return arm();
        case KeyCommand::Stop:
            // Stop drops the unfinished chord and then falls through, so Stop and Done both end
            // disarmed with the focus on OK.
            m_capture.OnChordDropped();
            [[fallthrough]];
        case KeyCommand::Done:
            return disarm();
        default:  // the arrows: the dialog has nothing they move
            return;
    }
}

// Enter or Space on the key field captures anew; on OK or Cancel they end the dialog.
void CSingleKey::activate(int control) {
    if (control == kOk) return accept();
    if (control == kCancel) return reject();
    // Any control other than OK and Cancel is the key field: the key state is re-armed before the
    // keyboard is grabbed again.
    m_keys.Arm();
    arm();
}

// Capturing: the focus on the key field, the keyboard grabbed.
void CSingleKey::arm() {
    m_keyboard.SetArmed(true);
    // The ring stays as visible as it already was, so a mouse user does not suddenly see it.
    static_cast<void>(moveFocusTo(kKeyField, Focus().RingShown()));
}

// A combination is in: the keyboard goes back to the desktop and the focus to OK, so that Enter
// confirms it.
void CSingleKey::disarm() {
    m_keyboard.SetArmed(false);
    // The ring is always shown on OK here, so the user sees that Enter will confirm.
    static_cast<void>(moveFocusTo(kOk, true));
}

void CSingleKey::paintSkin(QPainter& painter, const QRect& dirty) {
    painter.setFont(LargeFont(m_nLanguage));
    // The skin background goes down first; the text, buttons, note, hint and ring are painted over
    // it in that order, with the ring last so nothing covers it.
    CopySkinRect(painter, m_images[kSingleKeyNormal], dirty);
    painter.setPen(kWhiteText);
    DrawFittedText(painter, regionRect(kKeyComboRegion), ToQString(ShownText()), Qt::AlignCenter);
    const QImage& down = m_images[kSingleKeyDown];
    PaintDialogButton(painter, down, regionRect(kOk),
                      ToQString(SingleKeyButtonText(DialogButton::Ok, m_nLanguage)), m_nHotRegion == kOk);
    PaintDialogButton(painter, down, regionRect(kCancel),
                      ToQString(SingleKeyButtonText(DialogButton::Cancel, m_nLanguage)),
                      m_nHotRegion == kCancel);
    if (m_keyboard.ShowsNote()) PaintCaptureNote(painter, SkinQRect(kSingleKeyNoteRect), m_nLanguage);
    // The hint is picked by Armed, the same choice Controls makes, so the painted and spoken hints
    // agree.
    PaintKeyboardHint(painter, SkinQRect(kSingleKeyHintRect),
                      Armed() ? KeyboardHint::SingleKeyCapturing : KeyboardHint::SingleKeyDone,
                      m_nLanguage);
    if (Focus().RingShown()) DrawFocusRing(painter, regionRect(Focus().Focused()));
}

bool CSingleKey::pressRegion(QPoint point) {
    // Any press hides the focus ring; only a press on OK or Cancel returns true.
    hideFocusRing();
    return regionRect(kOk).contains(point) || regionRect(kCancel).contains(point);
}

void CSingleKey::hover(QPoint point) {
    int hot = kNone;
    if (regionRect(kOk).contains(point)) hot = kOk;
    // Cancel is tested after OK, so where the two rectangles overlap Cancel wins.
    if (regionRect(kCancel).contains(point)) hot = kCancel;
    // Nothing repaints unless the hot region changes; moving from OK to Cancel repaints both
    // buttons once.
    if (hot == m_nHotRegion) return;
    if (m_nHotRegion != kNone) update(regionRect(m_nHotRegion));
    if (hot != kNone) update(regionRect(hot));
    m_nHotRegion = hot;
}

void CSingleKey::releaseRegion(QPoint point) {
    // The release point decides, so pressing on OK and releasing off it ends nothing.
    if (regionRect(kOk).contains(point)) accept();
    if (regionRect(kCancel).contains(point)) reject();
}

// The key field, OK, Cancel, and the line that says how the keys work.
std::vector<PaintedControl> CSingleKey::Controls() const {
    PaintedControl field = MakePaintedControl(QAccessible::EditableText,
                                              ToQString(DialogPartName(DialogPart::KeyField, m_nLanguage)),
                                              regionRect(kKeyComboRegion), true);
    field.shownText = ToQString(ShownText());
    // OK, which takes the focus once a combination is in, says which one it confirms.
    PaintedControl ok =
        MakePaintedControl(QAccessible::PushButton, buttonText(DialogButton::Ok, m_nLanguage), regionRect(kOk), true);
    // OK gets a description only once capture has stopped and a combination is shown: the field's
    // name, a colon and the shown text.
    if (!Armed() && !field.shownText.isEmpty()) ok.description = field.name + QLatin1String(": ") + field.shownText;
    const KeyboardHint hint = Armed() ? KeyboardHint::SingleKeyCapturing : KeyboardHint::SingleKeyDone;
    return {field,
            ok,
            MakePaintedControl(QAccessible::PushButton, buttonText(DialogButton::Cancel, m_nLanguage),
                               regionRect(kCancel), true),
            MakePaintedControl(QAccessible::StaticText, ToQString(KeyboardHintText(hint, m_nLanguage)),
                               SkinQRect(kSingleKeyHintRect), false)};
}

std::optional<KeyString> RunSingleKeyDialog(QWidget* parent, const SkinImages& images, int language,
                                            const KeyNames& keyNames) {
    CSingleKey dialog(images, language, parent, PlatformKeyboardGrab, keyNames);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // A cancelled dialog gives nullopt; OK with nothing captured gives an all-zero KeyString
    // rather than nullopt.
    return dialog.Capture().OkResult().value_or(KeyString{});
}

}  // namespace voltrane
