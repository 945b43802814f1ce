/*
 * Tests the MouseSetting record: ResetToDefaults against a table of every non-zero default,
 * ApplyEditRule's per-item click rules, the lamp stepper enabling, sliders, key combos and
 * function assignment. Most tests start from the fixture's defaults() and compare the whole item
 * array before and after a call, so a side effect on any item fails. The rule table also checks
 * the list of changed items that ApplyEditRule returns.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "setting_fixture.h"
#include "settings/mouse_setting.h"

namespace voltrane {
namespace {

// Every item whose default is not 0.
const std::map<int, int32_t> kNonZeroDefaults = {
    {0, 1},          {1, 2},          {2, 3},          {3, 5},          {4, 4},          {5, 24},
    {6, 25},         {7, 22},         {8, 23},         {9, 28},         {14, 1},         {22, 1},
    {24, 1},         {28, 1},         {32, 1},         {36, 1},         {39, 1},         {52, 9},
    {53, 9},         {54, 9},         {55, 1},         {70, 1},         {82, 4},         {83, 2},
    {84, 4},         {88, 1},         {92, 1},         {104, 0xFF0000}, {105, 0x0000FF}, {106, 0x00FF00},
    {107, 0xFF0000}, {108, 0xFF00FF}, {109, 0x00FFFF}, {110, 0xFFFF00}, {111, 0xFFFFFF}, {125, 1},
};

TEST(MouseSetting, ResetToDefaults) {
    MouseSetting s;
    // Every field is first filled with non-default values, so the reset must really overwrite them
    // rather than leave values that happened to match.
    for (auto& v : s.m_nItem) v = -3;
    s.m_KeyData[4][9] = 7;
    s.m_MacroData[9][254] = 7;
    s.m_nMacroDataLen[2] = 30;
    s.m_strButtonMacro[3] = u"macro";
    s.ResetToDefaults();
    for (int i = 0; i < kItemCount; ++i) {
        SCOPED_TRACE(i);
        auto it = kNonZeroDefaults.find(i);
        // Items missing from kNonZeroDefaults must come back as 0.
        EXPECT_EQ(s.m_nItem[i], it == kNonZeroDefaults.end() ? 0 : it->second);
    }
    EXPECT_EQ(s.m_KeyData[4][9], 0);
    EXPECT_EQ(s.m_MacroData[9][254], 0);
    EXPECT_TRUE(s.m_strButtonMacro[3].empty());
    EXPECT_EQ(s.m_nMacroDataLen[2], 30);  // the length is not part of a reset
}

struct RuleCase {
    const char* name;
    std::map<int, int32_t> before;  // set on top of the defaults
    int item;
    std::map<int, int32_t> after;  // expected changes; every other item keeps its value
};

// Lets gtest name a failing case instead of printing the struct's bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class EditRule : public testing::TestWithParam<RuleCase> {};

TEST_P(EditRule, ChangesExactlyTheExpectedItems) {
    const RuleCase& c = GetParam();
    // The `before` entries are layered onto defaults. The copy taken after them is the baseline
    // that `after` entries override.
    MouseSetting s = defaults();
    for (auto [item, value] : c.before) s.m_nItem[item] = value;
    const MouseSetting before = s;

    // The returned list must hold exactly the items whose value differs, in ascending order. An
    // `after` entry equal to the old value counts as no change and so is not expected in the list.
    const std::vector<int> changed = s.ApplyEditRule(c.item);

    std::vector<int> expectedChanged;
    for (int i = 0; i < kItemCount; ++i) {
        SCOPED_TRACE(i);
        auto it = c.after.find(i);
        const int32_t expected = it == c.after.end() ? before.m_nItem[i] : it->second;
        EXPECT_EQ(s.m_nItem[i], expected);
        if (expected != before.m_nItem[i]) expectedChanged.push_back(i);
    }
    EXPECT_EQ(changed, expectedChanged);
}

// The lambda turns each case name into the test name. Pairs of items act as radio buttons; for
// example 20 sets 20 to 1 and 22 to 0. Up and down items step a level held in another item and
// stop at its bounds: 36 stays at 3 going up and at 0 going down. Lamp steppers act only while
// that lamp's on item is 1, and switching a lamp off zeroes its level. Items with no rule, kNoItem
// and -1 change nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, EditRule,
    testing::Values(
        RuleCase{"SingleFromColorShift", {{14, 0}, {15, 1}}, 14, {{14, 1}, {15, 0}}},
        RuleCase{"ColorShiftTurnsBreathingOn", {}, 15, {{14, 0}, {15, 1}, {16, 1}}},
        RuleCase{"BreathingTogglesInSingle", {}, 16, {{16, 1}}},
        RuleCase{"BreathingTogglesOff", {{16, 1}}, 16, {{16, 0}}},
        RuleCase{"BreathingIgnoredInColorShift", {{14, 0}, {15, 1}, {16, 1}}, 16, {}},
        RuleCase{"ShineUp", {}, 17, {{36, 2}}}, RuleCase{"ShineUpSaturates", {{36, 3}}, 17, {}},
        RuleCase{"ShineDown", {}, 18, {{36, 0}}}, RuleCase{"ShineDownSaturates", {{36, 0}}, 18, {}},
        RuleCase{"ReportRate", {}, 20, {{20, 1}, {22, 0}}},
        RuleCase{"ReportRate1000", {}, 23, {{22, 0}, {23, 1}}},
        RuleCase{"Lamp1On", {}, 25, {{24, 0}, {25, 1}}},
        RuleCase{"Lamp1OffZeroesLevel", {{24, 0}, {25, 1}, {37, 2}}, 24, {{24, 1}, {25, 0}, {37, 0}}},
        RuleCase{"Lamp1UpWhileOn", {{24, 0}, {25, 1}}, 26, {{37, 1}}},
        RuleCase{"Lamp1UpWhileOff", {}, 26, {}},
        RuleCase{"Lamp1UpSaturates", {{24, 0}, {25, 1}, {37, 3}}, 26, {}},
        RuleCase{"Lamp1Down", {{24, 0}, {25, 1}, {37, 2}}, 27, {{37, 1}}},
        RuleCase{"Lamp1DownSaturates", {{24, 0}, {25, 1}}, 27, {}},
        RuleCase{"Lamp2On", {}, 29, {{28, 0}, {29, 1}}},
        RuleCase{"Lamp2OffZeroesLevel", {{28, 0}, {29, 1}, {38, 3}}, 28, {{28, 1}, {29, 0}, {38, 0}}},
        RuleCase{"Lamp2Up", {{28, 0}, {29, 1}}, 30, {{38, 1}}},
        RuleCase{"Lamp2DownWhileOff", {{38, 2}}, 31, {}},
        RuleCase{"Lamp3Off", {{32, 0}, {33, 1}}, 32, {{32, 1}, {33, 0}, {39, 0}}},
        RuleCase{"Lamp3Up", {{32, 0}, {33, 1}}, 34, {{39, 2}}},
        RuleCase{"Lamp3Down", {{32, 0}, {33, 1}}, 35, {{39, 0}}}, RuleCase{"Lamp3UpWhileOff", {}, 34, {}},
        RuleCase{"DpiUp", {}, 46, {{55, 2}}}, RuleCase{"DpiUpSaturates", {{55, 4}}, 46, {}},
        RuleCase{"DpiDown", {}, 47, {{55, 0}}}, RuleCase{"DpiDownSaturates", {{55, 0}}, 47, {}},
        RuleCase{"Precision", {}, 69, {{69, 1}}}, RuleCase{"PrecisionOff", {{69, 1}}, 69, {{69, 0}}},
        RuleCase{"ScreenAtATime", {}, 71, {{70, 0}, {71, 1}}},
        RuleCase{"Lines", {{70, 0}, {71, 1}}, 70, {{70, 1}, {71, 0}}},
        RuleCase{"Profile3", {{115, 1}}, 117, {{115, 0}, {117, 1}}},
        RuleCase{"AdvancedTab", {}, 126, {{125, 0}, {126, 1}}},
        RuleCase{"BasicTabFromColour", {{125, 0}, {127, 1}}, 125, {{125, 1}, {127, 0}}},
        RuleCase{"NoRuleForCaption", {}, 10, {}}, RuleCase{"NoRuleForApply", {}, 129, {}},
        RuleCase{"NoItem", {}, kNoItem, {}}, RuleCase{"NegativeItem", {}, -1, {}},
        RuleCase{"SliderTrackHasNoClickRule", {}, 51, {}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// Two ups take level 37 from 0 to 2. Off then zeroes it, and switching on again does not bring it
// back.
TEST(MouseSetting, LampOffThenOnKeepsLevelZero) {
    MouseSetting s = defaults();
    s.ApplyEditRule(25);
    s.ApplyEditRule(26);
    s.ApplyEditRule(26);
    ASSERT_EQ(s.m_nItem[37], 2);
    s.ApplyEditRule(24);
    s.ApplyEditRule(25);
    EXPECT_EQ(s.m_nItem[37], 0);
    EXPECT_EQ(s.m_nItem[25], 1);
}

// An LED's level steppers are enabled exactly while they can step, that is while the LED is on; its
// switch and every other item always.
TEST(MouseSetting, LampLevelEnabledOnlyWhileOn) {
    // Level 1 is used because a step could move either way from it, so a disabled stepper reflects
    // the lamp being off, not a bound.
    for (const LampItems& lamp : kLampItems) {
        for (int on : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "lamp " << lamp.on << (on ? " on" : " off"));
            MouseSetting s = defaults();
            // Off and on are set as a pair, the way the on/off rules leave them.
            s.m_nItem[lamp.off] = 1 - on;
            s.m_nItem[lamp.on] = on;
            s.m_nItem[lamp.level] = 1;
            EXPECT_EQ(s.ItemEnabled(lamp.up), on == 1);
            EXPECT_EQ(s.ItemEnabled(lamp.down), on == 1);
            // ApplyEditRule agrees with ItemEnabled: the up step changes something exactly when
            // the lamp is on.
            EXPECT_EQ(s.ApplyEditRule(lamp.up).empty(), on == 0);
            EXPECT_TRUE(s.ItemEnabled(lamp.off));
            EXPECT_TRUE(s.ItemEnabled(lamp.on));
        }
    }
    // A sample of other items, stepper and slider items included, stays enabled in the default
    // record.
    const MouseSetting s = defaults();
    for (int item : {0, int(kItemShineUp), int(kItemDpiUp), int(kItemDpiSlider), int(kItemApply)})
        EXPECT_TRUE(s.ItemEnabled(item)) << item;
}

TEST(MouseSetting, SliderValues) {
    MouseSetting s = defaults();
    // Each pair is a slider track and the item it stores into. SetSliderValue writes the raw value
    // and returns both, track first.
    const std::pair<int, int> sliders[] = {{51, 55}, {78, 82}, {79, 83}, {80, 84}};
    for (auto [track, item] : sliders) {
        EXPECT_EQ(s.SetSliderValue(track, 7), (std::vector<int>{track, item}));
        EXPECT_EQ(s.m_nItem[item], 7) << track;
    }
    MouseSetting untouched = defaults();
    s = defaults();
    EXPECT_TRUE(s.SetSliderValue(77, 3).empty());   // not a slider track
    EXPECT_TRUE(s.SetSliderValue(127, 3).empty());  // would reach past the items
    // Neither rejected call may touch any item.
    EXPECT_TRUE(std::equal(std::begin(s.m_nItem), std::end(s.m_nItem), untouched.m_nItem));
}

TEST(MouseSetting, AssignKeyCombo) {
    MouseSetting s = defaults();
    s.m_strButtonMacro[2] = u"old";
    const uint8_t keys[kKeyStringLength] = {70, 46};
    // A non-empty capture sets the function to kFunctionKeyboard, copies the key bytes and clears
    // the macro name.
    s.AssignKeyCombo(2, keys);
    EXPECT_EQ(s.m_nItem[2], kFunctionKeyboard);
    EXPECT_EQ(s.m_KeyData[2][0], 70);
    EXPECT_EQ(s.m_KeyData[2][1], 46);
    EXPECT_TRUE(s.m_strButtonMacro[2].empty());

    // An empty capture keeps the function and the old keys but still drops the macro name.
    s.m_nItem[3] = kFunctionMacro;
    s.m_KeyData[3][0] = 9;
    s.m_strButtonMacro[3] = u"old";
    const uint8_t none[kKeyStringLength] = {};
    s.AssignKeyCombo(3, none);
    EXPECT_EQ(s.m_nItem[3], kFunctionMacro);
    EXPECT_EQ(s.m_KeyData[3][0], 9);
    EXPECT_TRUE(s.m_strButtonMacro[3].empty());

    MouseSetting before = s;
    // Neither out-of-range index may change any item. Only m_nItem is compared here.
    s.AssignKeyCombo(10, keys);
    s.AssignKeyCombo(-1, keys);
    EXPECT_TRUE(std::equal(std::begin(s.m_nItem), std::end(s.m_nItem), before.m_nItem));
}

TEST(MouseSetting, AssignFunctionKeepsButtonData) {
    MouseSetting s = defaults();
    s.m_KeyData[4][0] = 46;
    s.m_strButtonMacro[4] = u"name";
    // AssignFunction writes only the function item. Unlike AssignKeyCombo, it leaves the key bytes
    // and the macro name alone.
    s.AssignFunction(4, 13);
    EXPECT_EQ(s.m_nItem[4], 13);
    EXPECT_EQ(s.m_KeyData[4][0], 46);
    EXPECT_EQ(s.m_strButtonMacro[4], u"name");
    s.AssignFunction(kButtonCount, 13);  // out of range: ignored
    // Item kButtonCount keeps its default of 0, so the ignored call wrote nothing through the
    // index.
    EXPECT_EQ(s.m_nItem[kButtonCount], 0);
}

}  // namespace
}  // namespace voltrane
