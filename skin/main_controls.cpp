/*
 * Tables of the main window's controls, giving each item its kind and keyboard group, and of the
 * steppers' up and down arrows, with lookups that walk them in order. Only the up arrow of each
 * stepper is listed as a control, so StopItem and StepperArrow translate between a down arrow and
 * the up arrow that stands for the pair. SteppedItem maps stepper arrows and slider tracks to the
 * item that holds their number, and IsSteppedNumber checks an item against that mapping for every
 * stepper and slider in the table.
 */
#include "skin/main_controls.h"

#include <algorithm>
#include <array>

#include "skin/item_rects.h"

namespace voltrane {

namespace {

using K = ControlKind;

// clang-format off
constexpr MainControl kControls[] = {
    // the header: page tabs, language, minimise and close
    {kItemBasicTab, K::PageTab, 0}, {kItemAdvancedTab, K::PageTab, 0},
    {kLanguageBoxStop, K::ComboBox, 1},
    {kItemHide, K::Button, 2}, {kItemClose, K::Button, 2},
    // the basic page: the button rows
    {0, K::Button, 3}, {1, K::ButtonWithMenu, 3}, {2, K::ButtonWithMenu, 3}, {3, K::ButtonWithMenu, 3},
    {4, K::ButtonWithMenu, 3}, {5, K::ButtonWithMenu, 3}, {6, K::ButtonWithMenu, 3},
    // lighting mode and its step
    {kItemSingle, K::RadioButton, 4}, {kItemColorShift, K::RadioButton, 4}, {kItemBreathing, K::CheckBox, 4},
    {kItemShineUp, K::Stepper, 5},
    // the three LEDs: off or on, and their level
    {kLampItems[0].off, K::RadioButton, 6}, {kLampItems[0].on, K::RadioButton, 6},
    {kLampItems[0].up, K::Stepper, 7},
    {kLampItems[1].off, K::RadioButton, 8}, {kLampItems[1].on, K::RadioButton, 8},
    {kLampItems[1].up, K::Stepper, 9},
    {kLampItems[2].off, K::RadioButton, 10}, {kLampItems[2].on, K::RadioButton, 10},
    {kLampItems[2].up, K::Stepper, 11},
    // report rate and DPI
    {kItemRate125, K::RadioButton, 12}, {kItemRate125 + 1, K::RadioButton, 12},
    {kItemRate500, K::RadioButton, 12}, {kItemRate1000, K::RadioButton, 12},
    {kItemDpiSlider, K::Slider, 13},
    {kItemDpiUp, K::Stepper, 14},
    // the advanced page: pointer speed and precision, the wheel, double-click speed
    {kItemSpeedSlider, K::Slider, 20}, {kItemPrecision, K::CheckBox, 21},
    {kItemScrollLines, K::RadioButton, 22}, {kItemScrollScreen, K::RadioButton, 22},
    {kItemSpeedSlider + 1, K::Slider, 23}, {kItemDoubleClickSlider, K::Slider, 24},
    // the macro panel
    {kItemMacroNameBox, K::TextBox, 25}, {kItemMacroName, K::Button, 26}, {kItemMacroList, K::List, 27},
    {kItemImport, K::Button, 28}, {kItemSaveMacros, K::Button, 28}, {kItemExport, K::Button, 28},
    {kItemMacroDelete, K::Button, 28}, {kItemMacroEdit, K::Button, 28},
    // the bottom of both pages: profiles, their buttons, OK, Apply and Cancel
    {kItemProfile1, K::PageTab, 30}, {kItemProfile1 + 1, K::PageTab, 30}, {kItemProfile1 + 2, K::PageTab, 30},
    {kItemProfile1 + 3, K::PageTab, 30}, {kItemProfile5, K::PageTab, 30},
    {kItemLoadSetting, K::Button, 31}, {kItemSaveSetting, K::ButtonWithMenu, 31}, {kItemDefault, K::Button, 31},
    {kItemOk, K::Button, 32}, {kItemApply, K::Button, 32}, {kItemCancel, K::Button, 32},
};
// clang-format on

// The arrow pairs of the steppers: up, then down.
struct ArrowPair {
    int up;
    int down;
};
// The five steppers of kControls, in the same order: the lighting step, each LED's level and the
// DPI level.
constexpr ArrowPair kArrowPairs[] = {
    {kItemShineUp, kItemShineDown},
    {kLampItems[0].up, kLampItems[0].down},
    {kLampItems[1].up, kLampItems[1].down},
    {kLampItems[2].up, kLampItems[2].down},
    {kItemDpiUp, kItemDpiDown},
};

}  // namespace

// The span views a static array, so it stays valid for the life of the program.
std::span<const MainControl> MainControls() { return kControls; }

bool ControlOnPage(const MainControl& control, int page) {
    // The language box has no item number for ItemOnPage to place, so it is shown on every page.
    return control.item == kLanguageBoxStop || ItemOnPage(control.item, page);
}

std::optional<ControlKind> KindOf(int item) {
    // Only each stepper's up arrow is listed, so a down arrow gets no kind until StopItem maps it
    // to its up arrow.
    for (const MainControl& control : kControls) {
        if (control.item == item) return control.kind;
    }
    return std::nullopt;
}

bool IsSteppedNumber(int item) {
    // kNoItem is ruled out first because SteppedItem answers kNoItem for every other control,
    // which would otherwise count as a match.
    return item != kNoItem && std::any_of(std::begin(kControls), std::end(kControls), [item](const MainControl& c) {
               return (c.kind == ControlKind::Stepper || c.kind == ControlKind::Slider) && SteppedItem(c.item) == item;
           });
}

int StopItem(int item) {
    for (const ArrowPair& pair : kArrowPairs) {
        // Only a down arrow changes; an up arrow and any other item stand for themselves.
        if (item == pair.down) return pair.up;
    }
    return item;
}

int StepperArrow(int stop, int delta) {
    for (const ArrowPair& pair : kArrowPairs) {
        // Either arrow of a pair finds the pair; a delta of 0 picks the down arrow.
        if (stop == pair.up || stop == pair.down) return delta > 0 ? pair.up : pair.down;
    }
    // An item that is no stepper is returned unchanged.
    return stop;
}

int SteppedItem(int item) {
    if (item == kItemShineUp || item == kItemShineDown) return kItemShine;
    if (item == kItemDpiUp || item == kItemDpiDown) return kItemDpi;
    for (const LampItems& lamp : kLampItems) {
        if (item == lamp.up || item == lamp.down) return lamp.level;
    }
    // Slider tracks come after the arrows; an item that is none of them has no stepped number.
    for (const SliderGeometry& slider : kSliders) {
        if (slider.item == item) return slider.valueItem;
    }
    return kNoItem;
}

}  // namespace voltrane
