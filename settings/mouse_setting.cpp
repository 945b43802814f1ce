/*
 * Applies the edit rules of the mouse settings items and holds their defaults. ApplyEditRule
 * snapshots the items, lets applyRule keep radio groups, toggles and bounded level steps, then
 * returns the indices that differ so the caller knows what to redraw. Lamp rules are tried before
 * the other items. ResetToDefaults copies the once-built kDefaultItems and clears key data, macro
 * data and macro names. Sliders, key combinations and functions are written straight into the
 * items.
 */
#include "settings/mouse_setting.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace voltrane {

namespace {

// Clears the inclusive range first..last, then sets `chosen`, which must lie inside it; choosing
// 500 in the rate group leaves only that item at 1.
void selectInGroup(int32_t* items, int first, int last, int chosen) {
    std::fill(items + first, items + last + 1, 0);
    items[chosen] = 1;
}

void stepUp(int32_t& value, int32_t max) {
    // Steps are clamped: at `max` or at 0 the value stays, so ApplyEditRule reports no change.
    if (value < max) ++value;
}

void stepDown(int32_t& value) {
    if (value > 0) --value;
}

// An LED's level steps only while the LED is on.
bool lampLevelSteps(const int32_t* items, const LampItems& lamp) { return items[lamp.on] == 1; }

// Lamp rules: Off zeroes the level, the pair is a radio pair, the level steps only while on.
bool applyLampRule(int32_t* items, int item) {
    for (const LampItems& lamp : kLampItems) {
        if (item == lamp.off || item == lamp.on) {
            // Off zeroes the level before the pair is switched, so a lamp turned back on starts
            // from level 0.
            if (item == lamp.off) items[lamp.level] = 0;
            selectInGroup(items, lamp.off, lamp.on, item);
            return true;
        }
        if (item == lamp.up || item == lamp.down) {
            if (lampLevelSteps(items, lamp)) {
                if (item == lamp.up) {
                    stepUp(items[lamp.level], kMaxLampLevel);
                } else {
                    stepDown(items[lamp.level]);
                }
            }
            // True is returned even when the lamp is off and the level does not move, so no later
            // rule sees the item.
            return true;
        }
    }
    return false;
}

void applyRule(int32_t* items, int item) {
    if (applyLampRule(items, item)) return;
    if (item >= kItemRate125 && item <= kItemRate1000)
        return selectInGroup(items, kItemRate125, kItemRate1000, item);
    if (item >= kItemProfile1 && item <= kItemProfile5)
        return selectInGroup(items, kItemProfile1, kItemProfile5, item);
    switch (item) {
        case kItemSingle:
            return selectInGroup(items, kItemSingle, kItemColorShift, kItemSingle);
        case kItemColorShift:
            selectInGroup(items, kItemSingle, kItemColorShift, kItemColorShift);
            // Colour shift always turns breathing on.
            items[kItemBreathing] = 1;
            return;
        case kItemBreathing:
            // Breathing toggles only in single-colour mode; otherwise the press changes nothing.
            if (items[kItemSingle] == 1) items[kItemBreathing] = items[kItemBreathing] == 0 ? 1 : 0;
            return;
        case kItemShineUp:
            return stepUp(items[kItemShine], kMaxShine);
        case kItemShineDown:
            return stepDown(items[kItemShine]);
        case kItemPrecision:
            items[kItemPrecision] = items[kItemPrecision] == 0 ? 1 : 0;
            return;
        case kItemDpiUp:
            return stepUp(items[kItemDpi], kMaxDpiLevel);
        case kItemDpiDown:
            return stepDown(items[kItemDpi]);
        case kItemScrollLines:
        case kItemScrollScreen:
            return selectInGroup(items, kItemScrollLines, kItemScrollScreen, item);
        case kItemBasicTab:
        case kItemAdvancedTab:
            // The group runs through kItemColorTab, so choosing either tab also clears the colour
            // tab.
            return selectInGroup(items, kItemBasicTab, kItemColorTab, item);
        default:
            return;
    }
}

bool isValidButton(int button) { return button >= 0 && button < kButtonCount; }

}  // namespace

const std::array<int32_t, kItemCount> kDefaultItems = [] {
    std::array<int32_t, kItemCount> d{};
    // Button functions 0..9 by code: Left, Right, Middle, Forward, Backward, DPI up, DPI down, IE
    // key, Start, Close.
    const int32_t buttons[kButtonCount] = {1, 2, 3, 5, 4, 24, 25, 22, 23, 28};
    std::copy(std::begin(buttons), std::end(buttons), d.begin());
    d[kItemSingle] = 1;
    d[kItemRate500] = 1;
    for (const LampItems& lamp : kLampItems) d[lamp.off] = 1;
    d[kItemShine] = 1;
    // Only the third lamp starts with level 1; every lamp starts off.
    d[kLampItems[2].level] = 1;
    std::fill(d.begin() + kItemReservedFirst, d.begin() + kItemReservedLast + 1, 9);
    d[kItemDpi] = 1;
    d[kItemScrollLines] = 1;
    d[kItemPointerSpeed] = 4;
    d[kItemWheelLines] = 2;
    d[kItemDoubleClick] = 4;
    d[kItemBrightnessHigh] = 1;
    d[kItemBreathingQuick] = 1;
    // The current colour, then the eight custom colours.
    const int32_t colours[] = {0xFF0000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF,
                               0x00FFFF, 0xFFFF00, 0xFFFFFF, 0x000000};
    // Ties the colour list to the item range, so adding a colour item without a default stops the
    // build.
    static_assert(std::size(colours) == kItemLastCustomColor - kItemCurrentColor + 1);
    std::copy(std::begin(colours), std::end(colours), d.begin() + kItemCurrentColor);
    d[kItemBasicTab] = 1;
    return d;
}();

void MouseSetting::ResetToDefaults() {
    std::copy(kDefaultItems.begin(), kDefaultItems.end(), m_nItem);
    std::memset(m_KeyData, 0, sizeof m_KeyData);
    std::memset(m_MacroData, 0, sizeof m_MacroData);
    for (auto& name : m_strButtonMacro) name.clear();
}

bool MouseSetting::ItemEnabled(int item) const {
    for (const LampItems& lamp : kLampItems) {
        // A lamp's up and down items are enabled only while that lamp is on; every other item is
        // always enabled.
        if (item == lamp.up || item == lamp.down) return lampLevelSteps(m_nItem, lamp);
    }
    return true;
}

std::vector<int> MouseSetting::ApplyEditRule(int item) {
    std::vector<int> changed;
    if (item < 0 || item >= kItemCount) return changed;
    // The snapshot taken before the rule runs is what the changed list is computed against.
    int32_t before[kItemCount];
    std::copy(std::begin(m_nItem), std::end(m_nItem), before);
    applyRule(m_nItem, item);
    for (int i = 0; i < kItemCount; ++i) {
        if (m_nItem[i] != before[i]) changed.push_back(i);
    }
    return changed;
}

std::vector<int> MouseSetting::SetSliderValue(int sliderItem, int32_t value) {
    // Only the DPI slider and the sliders from speed to double-click are accepted; the value is
    // stored as given at its paired item, and both indices are returned.
    if (sliderItem != kItemDpiSlider &&
        (sliderItem < kItemSpeedSlider || sliderItem > kItemDoubleClickSlider)) {
        return {};
    }
    m_nItem[sliderItem + kSliderValueOffset] = value;
    return {sliderItem, sliderItem + kSliderValueOffset};
}

void MouseSetting::AssignKeyCombo(int button, std::span<const uint8_t, kKeyStringLength> keys) {
    if (!isValidButton(button)) return;
    // A combination with no first key leaves the key data and function as they were, but the macro
    // name is still cleared.
    if (keys[0] != 0) {
        std::copy(keys.begin(), keys.end(), m_KeyData[button]);
        m_nItem[button] = kFunctionKeyboard;
    }
    m_strButtonMacro[button].clear();
}

void MouseSetting::AssignFunction(int button, int32_t code) {
    if (isValidButton(button)) m_nItem[button] = code;
}

}  // namespace voltrane
