/*
 * Plays a USB HID mouse behind endpoint 0. Control sorts setup packets into standard and class
 * requests. Standard requests are answered from descriptors built on demand. Class report requests
 * pass through the shared FaultyFirmware, whose Arrive can make the device ignore the transfer or
 * vanish. m_oneInterface chooses between two layouts: one interface with the combined report
 * descriptor and one endpoint, or a boot-mouse interface plus a vendor interface, each with its
 * own interrupt endpoint.
 */
#include "tools/usb_mouse/usb_mouse_device.h"

#include <algorithm>
#include <utility>

#include "device/hid_device.h"
#include "device/mouse_descriptors.h"
#include "device/mouse_model.h"

namespace voltrane {

namespace {

// Standard requests, descriptor types and HID class requests.
constexpr uint8_t kGetStatus = 0x00, kClearFeature = 0x01, kSetFeature = 0x03, kGetDescriptor = 0x06,
                  kGetConfiguration = 0x08, kSetConfiguration = 0x09, kGetInterface = 0x0A,
                  kSetInterface = 0x0B;
// Descriptor types, as found in the high byte of wValue of GET_DESCRIPTOR.
constexpr uint8_t kDeviceType = 0x01, kConfigurationType = 0x02, kStringType = 0x03, kInterfaceType = 0x04,
                  kEndpointType = 0x05, kHidType = 0x21, kReportType = 0x22;
constexpr uint8_t kGetReport = 0x01, kGetIdle = 0x02, kGetProtocol = 0x03, kSetReport = 0x09,
                  kSetIdle = 0x0A, kSetProtocol = 0x0B;
// Report type "feature", as found in the high byte of wValue of GET_REPORT and SET_REPORT.
constexpr uint8_t kFeatureReport = 3;
constexpr uint8_t kHidClass = 0x03, kBootSubclass = 0x01, kMouseProtocol = 0x02;
constexpr uint8_t kMaxPacket0 = 64;
constexpr uint8_t kInterruptPacket = 16;
// 0x81 is endpoint 1 with the IN direction bit set; a second interface gets 0x82.
constexpr uint8_t kFirstInEndpoint = 0x81;
// String descriptor indexes.
constexpr uint8_t kManufacturerString = 1, kProductString = 2, kSerialString = 3;

// Split a 16-bit descriptor field into its little-endian bytes.
uint8_t low(std::size_t value) { return static_cast<uint8_t>(value & 0xFF); }
uint8_t high(std::size_t value) { return static_cast<uint8_t>((value >> 8) & 0xFF); }

// Trims a reply to the wLength the host asked for. For example, the 18-byte device descriptor
// requested with length 8 sends its first 8 bytes.
UsbReply data(std::vector<uint8_t> bytes, uint16_t length) {
    if (bytes.size() > length) bytes.resize(length);
    return {UsbReply::Kind::Data, std::move(bytes)};
}

UsbReply stall() { return {UsbReply::Kind::Stall, {}}; }
// An empty data stage: the request is acknowledged with no data.
UsbReply done() { return {UsbReply::Kind::Data, {}}; }

}  // namespace

// Setup packet fields are little-endian. For example, bytes 80 06 00 01 00 00 12 00 give request
// type 0x80, request 6, value 0x0100, index 0 and length 18.
UsbSetup UsbSetup::FromBytes(std::span<const uint8_t, 8> b) {
    return {b[0], b[1], static_cast<uint16_t>(b[2] | b[3] << 8), static_cast<uint16_t>(b[4] | b[5] << 8),
            static_cast<uint16_t>(b[6] | b[7] << 8)};
}

UsbMouseDevice::UsbMouseDevice(std::string serial, bool oneInterface, FaultyFirmware& firmware)
    : m_serial(std::move(serial)), m_oneInterface(oneInterface), m_firmware(firmware) {}

// One interrupt IN endpoint per interface, so this list's size is also the interface count.
std::vector<uint8_t> UsbMouseDevice::InterruptEndpoints() const {
    if (m_oneInterface) return {kFirstInEndpoint};
    return {kFirstInEndpoint, kFirstInEndpoint + 1};
}

UsbReply UsbMouseDevice::Control(const UsbSetup& setup, std::span<const uint8_t> out) {
    // Bits 5 and 6 of bmRequestType: 0x00 is standard and 0x20 is class. Vendor and reserved
    // requests stall.
    const uint8_t kind = setup.requestType & 0x60;
    if (kind == 0x00) return StandardRequest(setup);
    if (kind == 0x20) return ClassRequest(setup, out);
    return stall();
}

UsbReply UsbMouseDevice::StandardRequest(const UsbSetup& setup) const {
    switch (setup.request) {
        case kGetDescriptor: {
            const std::optional<std::vector<uint8_t>> descriptor =
                Descriptor(high(setup.value), low(setup.value), setup.index);
            return descriptor ? data(*descriptor, setup.length) : stall();
        }
        case kGetStatus:
            // A zero status word: self-powered and remote wake-up both off.
            return data({0, 0}, setup.length);
        case kGetConfiguration:
            return data({1}, setup.length);
        case kGetInterface:
            return data({0}, setup.length);
        case kSetConfiguration:
        case kSetInterface:
        case kClearFeature:
        case kSetFeature:
            return done();
        default:
            return stall();
    }
}

// Idle and protocol requests hold no state, and GET_PROTOCOL always reports 1. Only GET_REPORT and
// SET_REPORT reach the firmware.
UsbReply UsbMouseDevice::ClassRequest(const UsbSetup& setup, std::span<const uint8_t> out) {
    switch (setup.request) {
        case kSetIdle:
        case kSetProtocol:
            return done();
        case kGetIdle:
            return data({0}, setup.length);
        case kGetProtocol:
            return data({1}, setup.length);
        case kGetReport:
        case kSetReport:
            break;
        default:
            return stall();
    }
    // Arrive runs before the report is checked, so even a request that then stalls counts toward
    // --vanish-after.
    const FaultyFirmware::Arrival arrival = m_firmware.Arrive();
    if (arrival == FaultyFirmware::Arrival::Vanish) return {UsbReply::Kind::Vanish, {}};
    if (arrival == FaultyFirmware::Arrival::Ignore) return {UsbReply::Kind::None, {}};
    // Only feature reports on the vendor interface are served; input and output reports stall.
    if (high(setup.value) != kFeatureReport || setup.index != VendorInterface()) return stall();
    if (setup.request == kSetReport) {
        // The report ID leads the data; a set for another ID than the data's is refused.
        const bool sameId = !out.empty() && out[0] == low(setup.value);
        return sameId && m_firmware.SetFeature(out) ? done() : stall();
    }
    std::vector<uint8_t> report(
        std::max<std::size_t>(kMouseModel.FeatureReportLength(low(setup.value)), 1));
    report[0] = low(setup.value);
    const std::size_t sent = m_firmware.GetFeature(report);
    if (sent == 0) return stall();
    // sent can be one short of the report's length under --short-replies; the resize sends exactly
    // that.
    report.resize(sent);
    return data(std::move(report), setup.length);
}

std::optional<std::vector<uint8_t>> UsbMouseDevice::Descriptor(uint8_t type, uint8_t index,
                                                               uint16_t interface) const {
    // bcdUSB 1.10 and class 0, so each interface names its own class. Then max packet 64, the IDs,
    // bcdDevice 1.00, the three string indexes, and one configuration.
    if (type == kDeviceType) {
        return std::vector<uint8_t>{18,
                                    kDeviceType,
                                    0x10,
                                    0x01,
                                    0,
                                    0,
                                    0,
                                    kMaxPacket0,
                                    low(kMouseModel.vendorId),
                                    high(kMouseModel.vendorId),
                                    low(kMouseModel.productId),
                                    high(kMouseModel.productId),
                                    0x00,
                                    0x01,
                                    kManufacturerString,
                                    kProductString,
                                    kSerialString,
                                    1};
    }
    // Only configuration index 0 exists.
    if (type == kConfigurationType && index == 0) return ConfigurationDescriptor();
    // Index 0 is the language list; indexes 1 to 3 are the strings.
    if (type == kStringType && index <= kSerialString) return StringDescriptor(index);
    if (type == kReportType) {
        std::vector<uint8_t> report = ReportDescriptor(interface);
        // An interface with no report descriptor makes the request stall.
        if (!report.empty()) return report;
    }
    return std::nullopt;
}

std::vector<uint8_t> UsbMouseDevice::ReportDescriptor(uint16_t interface) const {
    // In single-interface mode, only interface 0 has a report descriptor.
    if (m_oneInterface) return interface == 0 ? SingleInterfaceDescriptor() : std::vector<uint8_t>();
    if (interface == 0) return {kPointerDescriptor.begin(), kPointerDescriptor.end()};
    if (interface == 1) return {kVendorDescriptor.begin(), kVendorDescriptor.end()};
    return {};
}

std::vector<uint8_t> UsbMouseDevice::ConfigurationDescriptor() const {
    const std::vector<uint8_t> endpoints = InterruptEndpoints();
    // Configuration 1: bus powered, no remote wake-up, 100 mA; its total length is filled in below.
    std::vector<uint8_t> bytes = {9, kConfigurationType, 0, 0, low(endpoints.size()), 1, 0, 0x80, 50};
    for (uint8_t number = 0; number < endpoints.size(); ++number) {
        // Only interface 0 of the two-interface layout claims the boot mouse subclass and
        // protocol.
        const bool bootMouse = !m_oneInterface && number == 0;
        const std::size_t reportBytes = ReportDescriptor(number).size();
        const std::vector<uint8_t> interface = {
            9, kInterfaceType, number, 0, 1, kHidClass, bootMouse ? kBootSubclass : uint8_t{0},
            bootMouse ? kMouseProtocol : uint8_t{0}, 0,
            // The HID descriptor: HID 1.11, one report descriptor of `reportBytes`.
            9, kHidType, 0x11, 0x01, 0, 1, kReportType, low(reportBytes), high(reportBytes),
            // The interrupt IN endpoint, polled every millisecond.
            7, kEndpointType, endpoints[number], 0x03, kInterruptPacket, 0, 1};
        bytes.insert(bytes.end(), interface.begin(), interface.end());
    }
    // The total is 9 bytes plus 27 per interface. For example, two interfaces give 63, so the
    // bytes are 63 and 0.
    bytes[2] = low(bytes.size());
    bytes[3] = high(bytes.size());
    return bytes;
}

std::vector<uint8_t> UsbMouseDevice::StringDescriptor(uint8_t index) const {
    // The language list holds the single ID 0x0409.
    if (index == 0) return {4, kStringType, 0x09, 0x04};  // US English only
    const std::string text = index == kManufacturerString ? "Voltrane test rig"
                             : index == kProductString    ? "USB test mouse"
                                                          : m_serial;
    // Each char becomes a UTF-16LE unit with a zero high byte. The length byte is 2 + 2n, so "USB
    // test mouse" (14 chars) gives 30.
    std::vector<uint8_t> bytes = {low(2 + 2 * text.size()), kStringType};
    for (const char c : text) bytes.insert(bytes.end(), {static_cast<uint8_t>(c), 0});
    return bytes;
}

}  // namespace voltrane
