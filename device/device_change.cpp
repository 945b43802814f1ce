#include "device/device_change.h"

#include <cstdio>

namespace voltrane {

namespace {

// "/BBBB:VVVV:PPPP.": the start of the name the kernel gives a HID device of `model`.
std::string hidNamePrefix(const MouseModel& model) {
    char name[32];
    std::snprintf(name, sizeof name, "/%04X:%04X:%04X.", model.busType, model.vendorId, model.productId);
    return name;
}

// Whether `devpath` lies under a HID device named `prefix` + "NNNN" (hex digits).
bool underHidDevice(std::string_view devpath, const std::string& prefix) {
    for (size_t at = devpath.find(prefix); at != std::string_view::npos;
         at = devpath.find(prefix, at + 1)) {
        const std::string_view rest = devpath.substr(at + prefix.size());
        const size_t digits = rest.find_first_not_of("0123456789ABCDEF");
        if (digits != 0 && (digits == std::string_view::npos || rest[digits] == '/')) return true;
    }
    return false;
}

}  // namespace

bool IsMouseDevpath(std::string_view devpath) {
    for (const MouseModel& model : kMouseModels) {
        if (underHidDevice(devpath, hidNamePrefix(model))) return true;
    }
    return false;
}

bool MouseWasRemoved(CHidDevice& hid, const DeviceEvent& event) {
    if (event.kind != DeviceEvent::Kind::Removal) return false;
    const bool present = hid.Open(kSettingsReportLength) != 0;
    hid.Close();
    return !present;
}

}  // namespace voltrane
