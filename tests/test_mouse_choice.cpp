/*
 * Checks the mouse-picking helpers against hand-built HID node lists. ListMice groups nodes with
 * the mouse's product ID by serial, in order of first appearance. ChosenNodes narrows the list to
 * one mouse given a serial or a path, SteadyChoice turns a choice into the value to keep, and
 * MiceText formats the groups. Each table runs the function once per row, and SCOPED_TRACE names
 * the failing row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/hid_device.h"
#include "device/mouse_choice.h"

namespace voltrane {
namespace {

// Every node gets the mouse's vendor ID. Passing another product gives a device that shares the
// vendor but is not the mouse. The fourth field stays value-initialised.
HidNode Node(const std::string& path, const std::string& serial, uint16_t product = kMouseModel.productId) {
    return {path, kMouseModel.vendorId, product, {}, serial};
}

// Reduces nodes to their paths, in returned order, so a whole filtered list compares in one
// EXPECT_EQ.
std::vector<std::string> PathsOf(const std::vector<HidNode>& nodes) {
    std::vector<std::string> paths;
    for (const HidNode& node : nodes) paths.push_back(node.path);
    return paths;
}

// Two identical mice on two interfaces each, an unrelated device between them with a serial of its own
// and one with the first mouse's serial.
const std::vector<HidNode> kTwoMice = {
    Node("/dev/hidraw0", "A1"), Node("/dev/hidraw1", "A1"), Node("/dev/hidraw2", "K9", 0x1234),
    Node("/dev/hidraw3", "B2"), Node("/dev/hidraw4", "B2"), Node("/dev/hidraw5", "A1", 0x1234),
};

TEST(ListMice, Table) {
    struct Row {
        const char* name;
        std::vector<HidNode> nodes;
        std::vector<MouseUnit> expected;
    };
    // OnlyOtherDevices shows that a serial alone does not make a mouse, because the product must
    // match. WithoutSerialsOneMouse shows that all serial-less nodes fall into one group.
    const Row rows[] = {
        {"None", {}, {}},
        {"OnlyOtherDevices", {Node("/dev/hidraw0", "A1", 0x1234)}, {}},
        {"TwoMiceTwoInterfacesEach",
         kTwoMice,
         {{"A1", {"/dev/hidraw0", "/dev/hidraw1"}}, {"B2", {"/dev/hidraw3", "/dev/hidraw4"}}}},
        {"InterleavedNodesGrouped",
         {Node("/dev/hidraw3", "B2"), Node("/dev/hidraw0", "A1"), Node("/dev/hidraw4", "B2")},
         {{"B2", {"/dev/hidraw3", "/dev/hidraw4"}}, {"A1", {"/dev/hidraw0"}}}},
        {"WithoutSerialsOneMouse",
         {Node("/dev/hidraw0", ""), Node("/dev/hidraw1", "")},
         {{"", {"/dev/hidraw0", "/dev/hidraw1"}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<MouseUnit> mice = ListMice(row.nodes);
        // ASSERT rather than EXPECT, so the index loop below never reads past the shorter vector.
        ASSERT_EQ(mice.size(), row.expected.size());
        for (std::size_t i = 0; i < mice.size(); ++i) {
            EXPECT_EQ(mice[i].serial, row.expected[i].serial);
            EXPECT_EQ(mice[i].paths, row.expected[i].paths);
        }
    }
}

TEST(ChosenNodes, Table) {
    struct Row {
        const char* name;
        std::vector<HidNode> nodes;
        std::string choice;
        std::vector<std::string> expected;
    };
    // An empty choice keeps every node, other devices included. A serial must match exactly, case
    // and length included, and also picks other devices with that serial (hidraw5). A path picks
    // its mouse's nodes, but when the serial is empty it picks only itself.
    const Row rows[] = {
        {"NoChoiceKeepsAll",
         kTwoMice,
         "",
         {"/dev/hidraw0", "/dev/hidraw1", "/dev/hidraw2", "/dev/hidraw3", "/dev/hidraw4", "/dev/hidraw5"}},
        // Another device's serial number may equal the mouse's; the mouse is told apart by its IDs later.
        {"SerialPicksItsNodes", kTwoMice, "B2", {"/dev/hidraw3", "/dev/hidraw4"}},
        {"SerialOfFirst", kTwoMice, "A1", {"/dev/hidraw0", "/dev/hidraw1", "/dev/hidraw5"}},
        {"SerialCaseMatters", kTwoMice, "b2", {}},
        {"SerialPrefixIsNotTheSerial", kTwoMice, "B", {}},
        {"UnknownSerial", kTwoMice, "C3", {}},
        {"PathPicksTheWholeMouse", kTwoMice, "/dev/hidraw4", {"/dev/hidraw3", "/dev/hidraw4"}},
        {"PathOfPointerInterface", kTwoMice, "/dev/hidraw3", {"/dev/hidraw3", "/dev/hidraw4"}},
        {"UnknownPath", kTwoMice, "/dev/hidraw9", {}},
        {"PathWithoutSerialOnlyItself",
         {Node("/dev/hidraw0", ""), Node("/dev/hidraw1", "")},
         "/dev/hidraw1",
         {"/dev/hidraw1"}},
        {"SerialNeverPicksNodesWithout", {Node("/dev/hidraw0", "")}, "A1", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PathsOf(ChosenNodes(row.nodes, row.choice)), row.expected);
    }
}

TEST(SteadyChoice, Table) {
    struct Row {
        const char* name;
        std::vector<HidNode> nodes;
        std::string choice;
        std::string expected;
    };
    // An empty choice becomes the first mouse's serial, skipping non-mice before it. A path
    // becomes its mouse's serial. The choice comes back unchanged when there is no mouse, the path
    // is unknown or the node has no serial.
    const Row rows[] = {
        {"FirstMouseFound", kTwoMice, "", "A1"},
        {"FirstMouseAfterOtherDevice",
         {Node("/dev/hidraw2", "K9", 0x1234), Node("/dev/hidraw3", "B2")},
         "",
         "B2"},
        {"PathBecomesSerial", kTwoMice, "/dev/hidraw4", "B2"},
        {"SerialStays", kTwoMice, "B2", "B2"},
        {"NoMouseKeepsChoice", {}, "", ""},
        {"UnknownPathKept", kTwoMice, "/dev/hidraw9", "/dev/hidraw9"},
        {"PathWithoutSerialKept", {Node("/dev/hidraw0", "")}, "/dev/hidraw0", "/dev/hidraw0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SteadyChoice(row.nodes, row.choice), row.expected);
    }
}

TEST(MiceText, OneLinePerMouse) {
    // An empty serial prints as "(none)".
    const std::vector<MouseUnit> mice = {{"A1", {"/dev/hidraw0", "/dev/hidraw1"}}, {"", {"/dev/hidraw7"}}};
    EXPECT_EQ(MiceText(mice), "  serial A1: /dev/hidraw0 /dev/hidraw1\n  serial (none): /dev/hidraw7\n");
}

}  // namespace
}  // namespace voltrane
