// The main window's painted controls as assistive technology sees them: role, name in the window's
// language, states, rectangle and value of each, and the actions it may take on them.

#include <QLineEdit>
#include <algorithm>

#include "app/voltrane_dlg.h"
#include "settings/button_records.h"
#include "skin/hit_test.h"
#include "skin/item_qrect.h"
#include "skin/qt_text.h"

namespace voltrane {

namespace {

// Maps a control kind to the role reported for it; Button breaks out of the switch so that it
// shares the PushButton fallback with any kind the switch does not list.
QAccessible::Role roleOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::ButtonWithMenu:
            return QAccessible::ButtonMenu;
        case ControlKind::RadioButton:
            return QAccessible::RadioButton;
        case ControlKind::CheckBox:
            return QAccessible::CheckBox;
        case ControlKind::PageTab:
            return QAccessible::PageTab;
        case ControlKind::Slider:
            return QAccessible::Slider;
        case ControlKind::Stepper:
            return QAccessible::SpinBox;
        case ControlKind::List:
            return QAccessible::List;
        case ControlKind::ComboBox:
            return QAccessible::ComboBox;
        case ControlKind::TextBox:
            return QAccessible::EditableText;
        case ControlKind::Button:
            break;
    }
    return QAccessible::PushButton;
}

// These kinds report a checked state: Control() reads it as a nonzero setting value, and
// announceItems() announces a change of it only for these kinds.
bool hasCheckedState(ControlKind kind) {
    return kind == ControlKind::RadioButton || kind == ControlKind::CheckBox ||
           kind == ControlKind::PageTab;
}

// The headings that name the sliders under them.
int headingOfSlider(int item) {
    // Any slider item other than the first three falls to the default heading. tableText() trims
    // the text, so the leading space of a heading never reaches the name.
    switch (item) {
        case kItemDpiSlider:
            return 12;  // " DPI level"
        case kItemSpeedSlider:
            return 57;  // " Cursor Speed"
        case kItemSpeedSlider + 1:
            return 58;  // "Vertical Scrolling"
        default:
            return 59;  // "Double-click speed"
    }
}

// The LED an item of the lamp rows belongs to (0 red, 1 yellow, 2 green); -1 for other items.
int lampOf(int item) {
    // Scans the LED table in order and returns the position of the first entry with a matching
    // member; that position is also the offset added to kControlRedLed.
    for (std::size_t lamp = 0; lamp < std::size(kLampItems); ++lamp) {
        const LampItems& l = kLampItems[lamp];
        if (item == l.off || item == l.on || item == l.up || item == l.down || item == l.level)
            return static_cast<int>(lamp);
    }
    return -1;
}

// The row of the control-name table that names a stepper arrow: shine, each LED's level, DPI; up first.
int stepperRow(int item) {
    // Rows run shine up and down, then two rows per LED, then DPI. For example, the yellow LED's
    // down arrow (lamp 1) gets kControlShineUp + 2 + 2 + 1. Any stepped item that is neither an
    // LED arrow nor a DPI arrow is counted from kItemShineUp.
    const int lamp = lampOf(item);
    if (lamp >= 0) return kControlShineUp + 2 + 2 * lamp + (item == kLampItems[lamp].down ? 1 : 0);
    if (item == kItemDpiUp || item == kItemDpiDown) return kControlShineUp + 8 + (item - kItemDpiUp);
    return kControlShineUp + (item - kItemShineUp);
}

// The arrow that steps a stepper pair's number up, and the highest number.
int upArrowOf(int item) {
    // A down arrow is taken to sit directly after its up arrow. StepControl() relies on the same
    // layout when it uses up + 1 as the down arrow.
    const bool down = item == kItemShineDown || item == kItemDpiDown ||
                      std::any_of(std::begin(kLampItems), std::end(kLampItems),
                                  [item](const LampItems& l) { return item == l.down; });
    return down ? item - 1 : item;
}

// Used only when the item has no slider geometry; any value item that is neither shine nor DPI is
// treated as an LED level.
int maximumOf(int valueItem) {
    if (valueItem == kItemShine) return kMaxShine;
    if (valueItem == kItemDpi) return kMaxDpiLevel;
    return kMaxLampLevel;
}

// Every table lookup of this file except the numbered button name goes through here, so each of
// those names and descriptions is trimmed.
QString tableText(TextTable table, int row, int language) {
    return ToQString(GetText(table, row, language)).trimmed();
}

}  // namespace

// The LED names and the controls without a caption come from the control-name table; every other
// control is named by its caption, the button rows by their button's number.
QString CVoltraneDlg::controlName(int item) const {
    // The order of tests matters. Sliders also have a stepped value item (Control() reads their
    // maximum from SliderOf), so testing SteppedItem first would name a slider as a stepper arrow.
    // The button rows add 1 to the item, so item 0 reads as button 1.
    const int language = m_controller.Language();
    if (item <= kItemButton7)
        return ToQString(GetTextWithNumber(TextTable::ControlName, kControlButton, language, item + 1));
    if (SliderOf(item)) return tableText(TextTable::Main, headingOfSlider(item), language);
    if (SteppedItem(item) != kNoItem) return tableText(TextTable::ControlName, stepperRow(item), language);
    // The LED's own name and the item's caption are joined by one space.
    if (const int lamp = lampOf(item); lamp >= 0) {
        return tableText(TextTable::ControlName, kControlRedLed + lamp, language) + u' ' +
               tableText(TextTable::Main, item, language);
    }
    switch (item) {
        case kItemScrollLines:
            return tableText(TextTable::ControlName, kControlScrollLines, language);
        case kItemHide:
            return tableText(TextTable::ControlName, kControlMinimise, language);
        case kItemClose:
            return tableText(TextTable::ControlName, kControlClose, language);
        case kItemMacroList:
            return tableText(TextTable::Main, kItemMacroCount, language);
        default:
            return tableText(TextTable::Main, item, language);
    }
}

// The combo box and the text box are real child widgets, so they are left out. Each entry points
// into MainControls(), and its position here is its accessible index; a second call would append
// every control again.
void CVoltraneDlg::createControlList() {
    for (const MainControl& control : MainControls()) {
        if (control.kind != ControlKind::ComboBox && control.kind != ControlKind::TextBox)
            m_painted.push_back(&control);
    }
}

// Painted controls come first, then one entry for each macro row shown, so macro row indices start
// at m_painted.size().
int CVoltraneDlg::ControlCount() const {
    return static_cast<int>(m_painted.size()) + ShownMacroRows(m_controller.Store());
}

PaintedControl CVoltraneDlg::Control(int index) const {
    const auto count = static_cast<int>(m_painted.size());
    const MouseSetting& setting = m_controller.Setting();
    const MacroStore& store = m_controller.Store();
    PaintedControl c;
    // Index count + 2 is the third visible row, slot m_nMacroTop + 2. A slot past the store, or
    // one with a zero count, reads as "<New Macro>". Each row's rectangle is the first row's
    // rectangle moved down by row heights, and rows count as invisible off the advanced page.
    if (index >= count) {
        const int row = index - count;
        const int slot = store.m_nMacroTop + row;
        const bool stored = slot < kMacroStoreSlots && store.m_Macro[slot].count != 0;
        c.role = QAccessible::ListItem;
        c.name = stored ? ToQString(MacroListName(store.m_strMacroNames[slot], store.m_Macro[slot]))
                        : QStringLiteral("<New Macro>");
        c.rect =
            FirstListRow(ItemQRect(kItemMacroList), kMacroRowHeight).translated(0, row * kMacroRowHeight);
        c.state.selectable = true;
        c.state.selected = slot == store.m_nMacroSel;
        c.state.invisible = m_main.m_nPage != kAdvancedPage;
        c.parent = controlOfItem(kItemMacroList);
        return c;
    }
    // The index must lie in [0, count) here; nothing below checks it.
    const MainControl& control = *m_painted[static_cast<std::size_t>(index)];
    const int item = control.item;
    c.role = roleOf(control.kind);
    c.name = controlName(item);
    c.rect = ItemQRect(item);
    c.state.focusable = true;
    c.state.invisible = !ControlOnPage(control, m_main.m_nPage);
    c.state.disabled = !setting.ItemEnabled(item);
    c.state.checkable = hasCheckedState(control.kind);
    // Only a checkable kind can be checked, and only a checked page tab is also selected.
    c.state.checked = c.state.checkable && setting.m_nItem[item] != 0;
    c.state.selected = control.kind == ControlKind::PageTab && c.state.checked;
    c.state.hasPopup = control.kind == ControlKind::ButtonWithMenu;
    c.hasMenu = c.state.hasPopup;
    // A button row's description is its current value text; an LED item's description is its LED's
    // name.
    if (item <= kItemButton7) c.description = ItemValueText(item, paintState());
    if (const int lamp = lampOf(item); lamp >= 0)
        c.description = tableText(TextTable::ControlName, kControlRedLed + lamp, m_controller.Language());
    // Sliders and stepper arrows report the value of the item they change, with a minimum of 0 and
    // a maximum from the slider geometry or else from maximumOf().
    if (const int valueItem = SteppedItem(item); valueItem != kNoItem) {
        const std::optional<SliderGeometry> slider = SliderOf(item);
        const QString text = ItemValueText(valueItem, paintState());
        c.value = PaintedValue{setting.m_nItem[valueItem], 0,
                               slider ? slider->maxValue : maximumOf(valueItem), text};
    }
    return c;
}

// The result is -1 for items with no painted control, such as the combo box and text box, or for
// any focus item outside the list.
int CVoltraneDlg::controlOfItem(int item) const {
    for (std::size_t i = 0; i < m_painted.size(); ++i) {
        if (m_painted[i]->item == item) return static_cast<int>(i);
    }
    return -1;
}

// A focus item left on the other page counts as no focus.
int CVoltraneDlg::FocusedControl() const {
    const int index = controlOfItem(m_main.m_nFocusItem);
    if (index < 0 || !ControlOnPage(*m_painted[static_cast<std::size_t>(index)], m_main.m_nPage)) return -1;
    return index;
}

// Only a control shown on the page and enabled takes an action: a hidden one must not act unseen.
bool CVoltraneDlg::controlActs(int index) const {
    // Also false while the window is hidden. The whole control is built only to read its state.
    if (index < 0 || index >= ControlCount() || isHidden()) return false;
    const QAccessible::State state = Control(index).state;
    return !state.invisible && !state.disabled;
}

// A macro row index maps to store slot m_nMacroTop + (index - count); selectMacroRow() clamps that
// slot.
void CVoltraneDlg::PressControl(int index) {
    const auto count = static_cast<int>(m_painted.size());
    if (!controlActs(index)) return;
    if (index >= count) return selectMacroRow(m_controller.Store().m_nMacroTop + index - count);
    activateFromKeyboard(m_painted[static_cast<std::size_t>(index)]->item);
}

// Opens the menu the way the menu keys do, by activating the item; macro rows and other kinds do
// nothing.
void CVoltraneDlg::ShowControlMenu(int index) {
    if (controlActs(index) && index < static_cast<int>(m_painted.size()) &&
        m_painted[static_cast<std::size_t>(index)]->kind == ControlKind::ButtonWithMenu) {
        PressControl(index);
    }
}

// A slider moves by `delta`; a stepper pair steps once up or down, whichever arrow is asked.
void CVoltraneDlg::StepControl(int index, int delta) {
    // Macro rows and a zero delta do nothing. For a slider, a value of 3 with a delta of -5 clamps
    // to 0. For a stepper only the sign counts: one activation of the up arrow, or of the arrow
    // after it.
    if (!controlActs(index) || index >= static_cast<int>(m_painted.size()) || delta == 0) return;
    const int item = m_painted[static_cast<std::size_t>(index)]->item;
    if (const std::optional<SliderGeometry> slider = SliderOf(item)) {
        const int value = m_controller.Setting().m_nItem[slider->valueItem] + delta;
        return m_main.ClickSlider(item, std::clamp(value, 0, slider->maxValue));
    }
    if (SteppedItem(item) == kNoItem) return;
    const int up = upArrowOf(item);
    activateFromKeyboard(delta > 0 ? up : up + 1);
}

// Macro rows carry no value, so the return below ends before m_painted is indexed out of range.
void CVoltraneDlg::SetControlValue(int index, int value) {
    if (!controlActs(index)) return;
    const PaintedControl c = Control(index);
    if (!c.value) return;
    const int target = std::clamp(value, c.value->minimum, c.value->maximum);
    const int item = m_painted[static_cast<std::size_t>(index)]->item;
    // A stepper moves one step at a time. From 2 to a target of 5 takes three steps up, and each
    // step re-checks controlActs().
    if (SliderOf(item)) return m_main.ClickSlider(item, target);
    for (int steps = target - c.value->current; steps != 0; steps += steps > 0 ? -1 : 1)
        StepControl(index, steps > 0 ? 1 : -1);
}

// Only painted controls can be focused this way; focusStop() moves the focus ring and announces
// the new focus.
void CVoltraneDlg::FocusControl(int index) {
    if (!controlActs(index) || index >= static_cast<int>(m_painted.size())) return;
    focusStop(*m_painted[static_cast<std::size_t>(index)]);
}

// Checked states follow the items that changed, values the numbers that changed, an LED's steppers
// its switch; the macro list's rows follow the list.
void CVoltraneDlg::announceItems(std::span<const int> items) {
    // Each state object sets a single flag, which names the state that changed.
    QAccessible::State checked;
    checked.checked = true;
    QAccessible::State disabled;
    disabled.disabled = true;
    // Every changed item is checked against every painted control, so the cost is items ×
    // controls.
    for (int item : items) {
        const int lamp = lampOf(item);
        for (std::size_t i = 0; i < m_painted.size(); ++i) {
            const int control = m_painted[i]->item;
            if (control == item && hasCheckedState(m_painted[i]->kind))
                AnnounceState(this, static_cast<int>(i), checked);
            if (SteppedItem(control) == item) AnnounceValue(this, static_cast<int>(i));
            // Switching an LED on or off changes whether its two arrows are enabled.
            if (lamp >= 0 && item == kLampItems[lamp].on &&
                (control == kLampItems[lamp].up || control == kLampItems[lamp].down))
                AnnounceState(this, static_cast<int>(i), disabled);
        }
    }
    // A change to the macro list may change its row count and names, so the whole set of controls
    // is announced as changed.
    if (std::find(items.begin(), items.end(), int(kItemMacroList)) != items.end())
        AnnounceControlChanges(this);
}

}  // namespace voltrane
