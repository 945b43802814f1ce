/*
 * Models the mouse's feature reports as one byte state: the settings report at offset 0 and the
 * button report at kButtonOffset. Set and get can be made to fail a counted number of times before
 * working again.
 */
#include "device/mouse_firmware.h"

#include <algorithm>

namespace voltrane {

MouseFirmware::MouseFirmware(std::span<const uint8_t, kStateBytes> state) {
    std::copy(state.begin(), state.end(), m_reports.begin());
}

std::optional<MouseFirmware::State> MouseFirmware::SetFeature(std::span<const uint8_t> report) {
    if (m_refuseSets > 0) {
        --m_refuseSets;
        return std::nullopt;
    }
    const std::optional<std::size_t> slot = SlotOf(report);
    if (!slot) return std::nullopt;
    // The write is built on a copy and returned, and m_reports is left unchanged.
    State next = m_reports;
    std::copy(report.begin(), report.end(), next.begin() + static_cast<std::ptrdiff_t>(*slot));
    return next;
}

bool MouseFirmware::GetFeature(std::span<uint8_t> report) {
    if (m_failGets > 0) {
        --m_failGets;
        return false;
    }
    const std::optional<std::size_t> slot = SlotOf(report);
    if (!slot) return false;
    const auto first = m_reports.begin() + static_cast<std::ptrdiff_t>(*slot);
    std::copy(first, first + static_cast<std::ptrdiff_t>(report.size()), report.begin());
    return true;
}

void MouseFirmware::RefuseNextSets(int count) { m_refuseSets = std::max(count, 0); }

void MouseFirmware::FailNextGets(int count) { m_failGets = std::max(count, 0); }

std::optional<std::size_t> MouseFirmware::SlotOf(std::span<const uint8_t> report) const {
    // The length must equal the model's length for the report's ID byte. An unknown ID gives
    // length 0, which no non-empty report matches. The button report has a slot only while
    // m_buttonCollection is set.
    if (report.empty() ||
        report.size() != static_cast<std::size_t>(kMouseModel.FeatureReportLength(report[0]))) {
        return std::nullopt;
    }
    if (report[0] == kSettingsReportId) return 0;
    if (m_buttonCollection) return kButtonOffset;
    return std::nullopt;
}

}  // namespace voltrane
