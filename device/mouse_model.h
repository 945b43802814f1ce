#pragma once
// The mice this program configures, each one value: how it identifies itself on USB, its two vendor
// collections, the feature report each carries and where the reports keep their values. The
// transport, the hot-plug filter, the report codecs, the firmware model, the stand-in mice and the
// udev rule and AppStream metainfo (generated from this file by CMake) all take them from here.

#include <cstdint>

#include "settings/mouse_setting.h"

namespace voltrane {

// A feature report: its ID and its length, the ID byte included.
struct FeatureReport {
    uint8_t id = 0;
    int length = 0;
};

// Where the settings report keeps each value, as offsets into the report (byte 0 is the report ID).
struct SettingsReportLayout {
    int dpi = 0;           // the DPI level
    int rate = 0;          // the report rate, 0..3
    int lightingMode = 0;  // bit 0 breathing, bit 1 colour shift
    int shine = 0;         // the shine code
    int firstLamp = 0;     // one level byte per LED from here: red, yellow, green
    int lamps = 0;
};

// Where the button report keeps its records, as offsets into its data (the report without its ID).
struct ButtonReportLayout {
    int addressTable = 0;  // one 16-bit entry per button, low byte first
    int firstRecord = 0;   // the step records of buttons 2 onwards
};

struct MouseModel {
    uint16_t busType = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t usagePage = 0;  // both vendor collections
    // The settings collection carries the settings report, the button collection the button report;
    // the lengths also tell the two collections apart.
    FeatureReport settings;
    FeatureReport buttons;
    int buttonCount = 0;
    SettingsReportLayout settingsLayout;
    ButtonReportLayout buttonLayout;

    constexpr bool Identifies(uint16_t vendor, uint16_t product) const {
        return vendor == vendorId && product == productId;
    }
    // The length, report ID included, of the feature report with this ID; 0 for an ID it lacks.
    constexpr int FeatureReportLength(uint8_t reportId) const {
        if (reportId == settings.id) return settings.length;
        if (reportId == buttons.id) return buttons.length;
        return 0;
    }
};

// Every model, one row each. CMake reads the ids of each row (written as four upper-case hex digits)
// for the udev rule and the metainfo.
inline constexpr MouseModel kMouseModels[] = {
    {
        .busType = 0x0003,  // USB
        .vendorId = 0x1B80,
        .productId = 0xB412,
        .usagePage = 0xFF00,
        .settings = {.id = 3, .length = 8},
        .buttons = {.id = 4, .length = 2049},
        .buttonCount = 10,
        .settingsLayout = {.dpi = 1, .rate = 2, .lightingMode = 3, .shine = 4, .firstLamp = 5, .lamps = 3},
        .buttonLayout = {.addressTable = 0, .firstRecord = 48},
    },
};

// The model whose reports the codecs build and read; the virtual mouse and the test mice are this one.
inline constexpr const MouseModel& kMouseModel = kMouseModels[0];

// The model a HID node of `vendor` and `product` belongs to; null when it is none of ours. The one
// place where ids are compared.
constexpr const MouseModel* FindMouseModel(uint16_t vendor, uint16_t product) {
    for (const MouseModel& model : kMouseModels) {
        if (model.Identifies(vendor, product)) return &model;
    }
    return nullptr;
}

// The report sizes and layouts the codecs are built for, and the settings record they fill.
inline constexpr uint8_t kSettingsReportId = kMouseModel.settings.id;
inline constexpr int kSettingsReportLength = kMouseModel.settings.length;
inline constexpr uint8_t kButtonReportId = kMouseModel.buttons.id;
inline constexpr int kButtonReportLength = kMouseModel.buttons.length;
inline constexpr SettingsReportLayout kSettingsLayout = kMouseModel.settingsLayout;
inline constexpr ButtonReportLayout kButtonLayout = kMouseModel.buttonLayout;

constexpr bool SameReports(const MouseModel& a, const MouseModel& b) {
    const SettingsReportLayout& s = a.settingsLayout;
    const SettingsReportLayout& t = b.settingsLayout;
    return a.settings.id == b.settings.id && a.settings.length == b.settings.length &&
           a.buttons.id == b.buttons.id && a.buttons.length == b.buttons.length &&
           a.buttonCount == b.buttonCount && s.dpi == t.dpi && s.rate == t.rate &&
           s.lightingMode == t.lightingMode && s.shine == t.shine && s.firstLamp == t.firstLamp &&
           s.lamps == t.lamps && a.buttonLayout.addressTable == b.buttonLayout.addressTable &&
           a.buttonLayout.firstRecord == b.buttonLayout.firstRecord;
}

constexpr bool ModelsShareReports() {
    for (const MouseModel& model : kMouseModels) {
        if (!SameReports(model, kMouseModel)) return false;
    }
    return true;
}
static_assert(ModelsShareReports(),
              "the codecs read and write one report format: a model with other reports "
              "needs codecs that take its layout");

constexpr bool SettingsLayoutFits(const MouseModel& model) {
    const SettingsReportLayout& s = model.settingsLayout;
    const int offsets[] = {s.dpi, s.rate, s.lightingMode, s.shine};
    for (int offset : offsets) {
        if (offset < 1 || offset >= model.settings.length || offset == s.firstLamp) return false;
    }
    return s.firstLamp >= 1 && s.firstLamp + s.lamps <= model.settings.length;
}
static_assert(SettingsLayoutFits(kMouseModel),
              "every settings report value lies after the ID, inside the report");
static_assert(kMouseModel.buttonCount == kButtonCount, "the settings record keeps one row per button");
static_assert(kButtonLayout.addressTable + 2 * kButtonCount <= kButtonLayout.firstRecord,
              "the address table ends before the first record");

}  // namespace voltrane
