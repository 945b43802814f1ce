/*
 * Reads the mouse's two feature reports in a fixed order, settings first and buttons second, and
 * decodes them into a MouseSetting and a MacroStore. FetchReports stops at the first step that
 * fails and keeps the HID refusal only when the settings stage failed. RunRead resets the items to
 * their defaults, decodes the settings whenever they were fetched, and decodes the buttons only
 * when both reads succeeded.
 */
#include "device/read_sequence.h"

#include <algorithm>
#include <utility>

namespace voltrane {

namespace {

ReadOutcome fetchSettings(SettingsReport& report, CHidDevice& hid) {
    if (!hid.Open(kSettingsReportLength)) {
        return hid.AccessWasDenied() ? ReadOutcome::MouseAccessDenied : ReadOutcome::MouseNotFound;
    }
    const bool fetched = hid.GetFeature(report.data(), kSettingsReportLength);
    hid.Close();
    return fetched ? ReadOutcome::Done : ReadOutcome::SettingsReadFailed;
}

ReadOutcome fetchButtons(ButtonReport& report, DeviceContext& context) {
    if (!context.hid.Open(kButtonReportLength)) return ReadOutcome::ButtonCollectionMissing;
    // Waits kDeviceWait between opening the button collection and requesting its report.
    context.sleeper.Sleep(kDeviceWait);
    if (!context.hid.GetFeature(report.data(), kButtonReportLength)) {
        context.hid.Close();
        return ReadOutcome::ButtonsReadFailed;
    }
    return ReadOutcome::Done;
}

// Whether the outcome comes after the settings report was fetched.
bool settingsFetched(ReadOutcome outcome) {
    return outcome != ReadOutcome::MouseNotFound && outcome != ReadOutcome::MouseAccessDenied &&
           outcome != ReadOutcome::SettingsReadFailed;
}

}  // namespace

FetchedReports FetchReports(DeviceContext& context) {
    FetchedReports fetched;
    fetched.outcome = fetchSettings(fetched.settings, context.hid);
    if (fetched.outcome != ReadOutcome::Done) {
        // Only a settings-stage failure copies LastRefusal; a button-stage failure leaves refusal
        // at its default value.
        fetched.refusal = context.hid.LastRefusal();
        return fetched;
    }
    fetched.outcome = fetchButtons(fetched.buttons, context);
    return fetched;
}

ReadResult RunRead(MouseSetting& setting, MacroStore& store, DeviceContext& context) {
    // The defaults go in first, so items that a failed or partial read does not decode keep their
    // default values.
    std::copy(kDefaultItems.begin(), kDefaultItems.end(), setting.m_nItem);
    const FetchedReports fetched = FetchReports(context);
    ReadResult result{fetched.outcome};
    // A ButtonCollectionMissing or ButtonsReadFailed outcome still decodes the settings, because
    // the settings report was already fetched by then.
    if (settingsFetched(fetched.outcome)) DecodeSettingsReport(fetched.settings, setting);
    if (fetched.outcome == ReadOutcome::Done) {
        result.macroNameText = DecodeButtonReport(fetched.buttons, setting, store, &result.macroSlots);
    } else {
        result.refusal = fetched.refusal;
    }
    return result;
}

}  // namespace voltrane
