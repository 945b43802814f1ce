/*
 * Runs the devices command. After attaching a device through the session, it prints every HID node
 * the transport enumerates: its path, its vendor and product ids, its serial number, and one line
 * per top-level collection. RoleMarker remembers, per serial number, whether a settings collection
 * and a button collection have already been marked, so the marks depend on visiting the nodes in
 * enumeration order.
 */
#include <cstdio>
#include <set>
#include <string>

#include "cli/command_support.h"
#include "cli/commands.h"

namespace voltrane {

namespace {

std::string hex4(unsigned value) {
    char text[8];
    // The value is masked to 16 bits, so it always fits in four digits plus the terminator: 0x1A2B
    // prints "1A2B".
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

// Marks the collections the program would open: for each mouse (serial number) and each of the two
// lengths, the first match in enumeration order.
class RoleMarker {
public:
    const char* RoleOf(const HidNode& node, const HidCollectionInfo& collection) {
        // The settings length is tried first; a collection marked for settings is not checked for
        // buttons.
        if (mark(node, collection, kSettingsReportLength, m_settingsFound))
            return "  <- settings collection";
        if (mark(node, collection, kButtonReportLength, m_buttonsFound)) return "  <- button collection";
        return "";
    }

private:
    static bool mark(const HidNode& node, const HidCollectionInfo& collection, int length,
                     std::set<std::string>& found) {
        // A collection is marked only when it is the one FindMouseCollection returns for this
        // length and no node with the same serial has been marked before. A mouse with several
        // nodes therefore gets at most one mark per role.
        if (found.contains(node.serial) || &collection != FindMouseCollection(node, length)) return false;
        found.insert(node.serial);
        return true;
    }

    std::set<std::string> m_settingsFound;  // serial numbers of the mice marked
    std::set<std::string> m_buttonsFound;
};

}  // namespace

int CommandDevices(const CliOptions& options, CliEnvironment& env) {
    CliSession session(options, env);
    Controller& controller = session.controller();
    // Any exit code other than kExitDone from attaching is returned unchanged, before anything is
    // enumerated.
    if (const int code = AttachDevice(options, env, controller); code != kExitDone) return code;
    const std::vector<HidNode> nodes = controller.Device()->Transport().Enumerate();
    RoleMarker roles;
    for (const HidNode& node : nodes) {
        env.out << node.path << " " << hex4(node.vendorId) << ":" << hex4(node.productId);
        if (!node.serial.empty()) env.out << " serial=" << node.serial;
        env.out << "\n";
        if (node.collections.empty()) env.out << "  (no top-level collection found)\n";
        for (const HidCollectionInfo& collection : node.collections) {
            env.out << "  " << CollectionLine(collection) << roles.RoleOf(node, collection) << "\n";
        }
    }
    if (nodes.empty()) env.out << "no HID devices found\n";
    return kExitDone;
}

}  // namespace voltrane
