#include "device/reports.h"

#include <algorithm>
#include <string>

#include "device/step_records.h"
#include "settings/function_codes.h"
#include "settings/step_record_layout.h"

namespace voltrane {

namespace {

constexpr int kRateCount = kItemRate1000 - kItemRate125 + 1;

// The lighting mode's bits.
constexpr uint8_t kBreathingBit = 0x01;
constexpr uint8_t kColorShiftBit = 0x02;
static_assert(std::size(kLampItems) == kSettingsLayout.lamps, "one level byte per LED");

// The level an LED byte reads back as, indexed by its low 4 bits.
constexpr uint8_t kLevelMap[16] = {0, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3};

// DoubleClick: four records of these kinds, each with bytes 1-9 of the template (left button, 15 ms).
constexpr uint8_t kDoubleClickKinds[] = {kRecordMousePress, kRecordMouseRelease, kRecordMousePress,
                                         kRecordMouseRelease};
constexpr uint8_t kDoubleClickTemplate[kStepRecordBytes - kRecordPayloadOffset] = {0x01, 0, 0,    0,   0,
                                                                                   0,    0, 0x0F, 0x00};

// The delay of a record that holds its keys or button for as long as the mouse button is held.
constexpr uint16_t kHoldDelay = 0xFFFF;

uint8_t lowByte(int32_t value) { return static_cast<uint8_t>(static_cast<uint32_t>(value)); }

// An LED level travels as level x 3; a level outside 0..3 (from a damaged file) takes the nearest.
constexpr int32_t kMaxLevel = 3;
uint8_t levelByte(int32_t level) { return static_cast<uint8_t>(std::clamp(level, 0, kMaxLevel) * 3); }

// Record bytes 1..3 equal the leading bytes of the function's payload.
bool carriesPayload(std::span<const uint8_t> record, const FunctionRow& function) {
    return std::equal(function.payload.begin(), function.payload.end(),
                      record.begin() + kRecordPayloadOffset);
}

// ---- settings report ----

uint8_t rateCode(const int32_t* items) {
    for (int rate = 0; rate < kRateCount; ++rate) {
        if (items[kItemRate125 + rate] != 0) return static_cast<uint8_t>(rate);
    }
    return 0;
}

uint8_t shineStep(uint8_t code) {
    if (code > 11) return 3;
    if (code > 8) return 2;
    if (code > 4) return 1;
    return 0;
}

// ---- button report: writing ----

// One button's records, built before they are placed, so that a group that does not fit is never
// written in part.
struct Group {
    uint8_t bytes[kMacroRowBytes] = {};
    int length = 0;

    // Appends a zeroed record of `kind` for `button` and returns it.
    uint8_t* Append(uint8_t kind, int button) {
        uint8_t* record = bytes + length;
        length += kStepRecordBytes;
        record[0] = static_cast<uint8_t>(kind | button);
        return record;
    }
};

// The whole records of the button's macro row inside m_nMacroDataLen, with the button number in place
// of whatever button bits the stored bytes carry.
void appendMacro(Group& group, const MouseSetting& setting, int button) {
    const int length = std::clamp(setting.m_nMacroDataLen[button - 1], 0, kMacroRowBytes);
    const uint8_t* row = setting.m_MacroData[button - 1];
    for (int at = 0; at + kStepRecordBytes <= length; at += kStepRecordBytes) {
        uint8_t* record = group.Append(row[at] & kRecordKindMask, button);
        std::copy(row + at + kRecordPayloadOffset, row + at + kStepRecordBytes,
                  record + kRecordPayloadOffset);
    }
}

// The record kind of a function that sends one record of its payload.
uint8_t payloadRecordKind(FunctionRecord record) {
    switch (record) {
        case FunctionRecord::MouseButton:
            return kRecordMousePress;
        case FunctionRecord::Dpi:
            return kRecordDpi;
        case FunctionRecord::Consumer:
            return kRecordConsumer;
        default:
            return kRecordKeyboard;
    }
}

// The records of button `button` (2..10), or nothing for a button that sends none.
std::optional<Group> groupOf(const MouseSetting& setting, int button) {
    const FunctionRow* function = FunctionRowOf(setting.m_nItem[button - 1]);
    if (function == nullptr || function->record == FunctionRecord::None) return std::nullopt;
    Group group;
    if (function->record == FunctionRecord::DoubleClick) {
        for (uint8_t kind : kDoubleClickKinds) {
            uint8_t* record = group.Append(kind, button);
            std::copy(std::begin(kDoubleClickTemplate), std::end(kDoubleClickTemplate),
                      record + kRecordPayloadOffset);
        }
    } else if (function->record == FunctionRecord::Macro) {
        appendMacro(group, setting, button);
    } else {
        uint8_t* record = group.Append(payloadRecordKind(function->record), button);
        if (function->record == FunctionRecord::KeyChord) {
            KeyComboToHid(setting.m_KeyData[button - 1], RecordPayload(record));
        } else if (function->record == FunctionRecord::Dpi) {
            record[kRecordPayloadOffset] = function->payload[0];
        } else {
            std::copy(function->payload.begin(), function->payload.end(), RecordPayload(record).begin());
        }
        if (function->hold) SetRecordDelay(record, kHoldDelay);
    }
    return group;
}

// ---- button report: reading ----

bool isDoubleClick(std::span<const uint8_t> group) {
    if (group.size() != std::size(kDoubleClickKinds) * kStepRecordBytes) return false;
    for (size_t i = 0; i < std::size(kDoubleClickKinds); ++i) {
        const uint8_t* record = group.data() + i * kStepRecordBytes;
        if ((record[0] & kRecordKindMask) != kDoubleClickKinds[i]) return false;
        if (!std::equal(std::begin(kDoubleClickTemplate), std::end(kDoubleClickTemplate),
                        record + kRecordPayloadOffset)) {
            return false;
        }
    }
    return true;
}

// The function a keyboard or consumer record reads back as: the last row `readsBack` accepts whose
// payload the record carries; `current` when none does.
int32_t functionOfRecord(std::span<const uint8_t> record, bool (*readsBack)(const FunctionRow&),
                         int32_t current) {
    for (const FunctionRow& function : kFunctionTable) {
        if (readsBack(function) && carriesPayload(record, function)) current = function.code;
    }
    return current;
}

// A press of the button bits, or a DPI step: the first function whose payload byte 0 it carries.
int32_t functionOfByte(FunctionRecord kind, uint8_t byte, int32_t current) {
    const int32_t function = FunctionOfFirstByte(kind, byte);
    return function != 0 ? function : current;
}

bool inBasicOrAdvancedMenu(const FunctionRow& function) {
    return !function.title &&
           (function.menu == FunctionMenu::Basic || function.menu == FunctionMenu::Advanced);
}

bool isConsumer(const FunctionRow& function) { return function.record == FunctionRecord::Consumer; }

class ButtonReportDecoder {
public:
    ButtonReportDecoder(std::span<const uint8_t, kButtonDataLength> data, MouseSetting& setting,
                        MacroStore& store)
        : m_data(data), m_setting(setting), m_store(store) {
        m_macroSlots.fill(-1);
    }

    const std::array<int, kButtonCount>& MacroSlots() const { return m_macroSlots; }

    std::optional<std::u16string> Decode() {
        m_store.m_nMacroHoverRow = m_store.m_nMacroSel = m_store.m_nMacroTop = 0;
        m_store.m_nMacroCount = 0;
        // Button 1's entry is never written: it is the primary button whatever the entry holds.
        m_setting.m_nItem[0] = kFunctionLeft;
        for (int k = 1; k < kButtonCount; ++k) decodeButton(k);
        return m_editText;
    }

private:
    // Entry k of the address table; the entry after the last reads as 0.
    uint16_t address(int k) const {
        if (k >= kAddressEntries) return 0;
        const int at = kButtonLayout.addressTable + 2 * k;
        return static_cast<uint16_t>(m_data[at] | m_data[at + 1] << 8);
    }

    // The distance to the next group's address; for the last group (and button 10) the run of
    // records that carry the button's number.
    int groupLength(int k) {
        int length = 0;
        if (address(k) != 0) {
            for (int next = k + 1; next <= kAddressEntries; ++next) {
                const uint16_t entry = address(next);
                if (entry == kNoRecords) continue;
                if (entry == 0) {
                    m_lastGroup = true;
                } else {
                    length = entry - address(k);
                }
                break;
            }
        }
        if (k == kButtonCount - 1 || m_lastGroup) length = scanLength(k);
        return std::max(length, 0);
    }

    int scanLength(int k) const {
        int at = address(k);
        while (at + kStepRecordBytes <= kButtonDataLength && (m_data[at] & kRecordButtonMask) == k + 1) {
            at += kStepRecordBytes;
        }
        return at - address(k);
    }

    void decodeButton(int k) {
        int32_t& item = m_setting.m_nItem[k];
        if (address(k) == kNoRecords) {
            item = kFunctionDisable;
            return;
        }
        // The group as it lies at the read position, cut at the end of the report.
        const size_t available = kButtonDataLength - m_position;
        const auto group = m_data.subspan(m_position, std::min<size_t>(groupLength(k), available));
        if (group.size() < kStepRecordBytes) {
            item = kFunctionMacro;  // an empty macro: no records of its own to read
            return;
        }
        if (const size_t used = decodeFunction(group, k)) {
            m_position += used;
        } else {
            decodeMacro(group, k);
        }
    }

    // Decodes a group that holds one of the fixed functions. Returns the bytes it used; 0 when the
    // group is a macro.
    size_t decodeFunction(std::span<const uint8_t> group, int k) {
        int32_t& item = m_setting.m_nItem[k];
        const uint8_t kind = group[0] & kRecordKindMask;
        const bool single = group.size() == kStepRecordBytes;
        if (kind == kRecordMousePress && isDoubleClick(group)) {
            item = kFunctionDoubleClick;
            return group.size();
        }
        if (!single) return 0;
        if (kind == kRecordMousePress) {
            item = functionOfByte(FunctionRecord::MouseButton, group[kRecordPayloadOffset], item);
        } else if (kind == kRecordDpi) {
            item = functionOfByte(FunctionRecord::Dpi, group[kRecordPayloadOffset], item);
        } else if (kind == kRecordKeyboard) {
            DecodeChord(group.first<kStepRecordBytes>(), m_setting.m_KeyData[k]);
            item = functionOfRecord(group, inBasicOrAdvancedMenu, kFunctionKeyboard);
        } else if (kind == kRecordConsumer) {
            item = functionOfRecord(group, isConsumer, item);
        } else {
            return 0;
        }
        return kStepRecordBytes;
    }

    void decodeMacro(std::span<const uint8_t> group, int k) {
        m_setting.m_nItem[k] = kFunctionMacro;
        // At most nine macros per report, so the slot stays far below the store's 301.
        const int slot = m_store.m_nMacroSel;
        MacroRecord& macro = m_store.m_Macro[slot];
        DecodeMacroGroup(group, static_cast<int>(group.size()), macro);
        m_position += group.size();
        m_editText = u"<New Macro>";
        m_store.m_strMacroNames[slot] = MacroName(slot + 1);
        if (macro.length != 0) {
            m_macroSlots[k] = slot;
            ++m_store.m_nMacroSel;
            ++m_store.m_nMacroCount;
        }
    }

    std::span<const uint8_t, kButtonDataLength> m_data;
    MouseSetting& m_setting;
    MacroStore& m_store;
    size_t m_position = kFirstRecordOffset;
    bool m_lastGroup = false;
    std::optional<std::u16string> m_editText;
    std::array<int, kButtonCount> m_macroSlots;
};

static_assert(kButtonCount - 1 < kMacroStoreSlots, "one report never holds more macros than slots");

}  // namespace

SettingsReport BuildSettingsReport(const MouseSetting& setting) {
    const int32_t* items = setting.m_nItem;
    SettingsReport report{};
    report[0] = kSettingsReportId;
    report[kSettingsLayout.dpi] = lowByte(items[kItemDpi]);
    report[kSettingsLayout.rate] = rateCode(items);
    const bool colorShift = items[kItemColorShift] == 1;
    bool lit = false;
    for (size_t i = 0; i < std::size(kLampItems); ++i) {
        const LampItems& lamp = kLampItems[i];
        if (colorShift || items[lamp.on] == 1)
            report[kSettingsLayout.firstLamp + i] = levelByte(items[lamp.level]);
        lit = lit || report[kSettingsLayout.firstLamp + i] != 0;
    }
    if (lit) {
        report[kSettingsLayout.lightingMode] = static_cast<uint8_t>(
            (items[kItemBreathing] == 1 ? kBreathingBit : 0) | (colorShift ? kColorShiftBit : 0));
    }
    const int32_t lastStep = static_cast<int32_t>(g_HShineCodes.size()) - 1;
    report[kSettingsLayout.shine] = lowByte(g_HShineCodes[std::clamp(items[kItemShine], 0, lastStep)]);
    return report;
}

ButtonReportBuild BuildButtonReport(const MouseSetting& setting) {
    ButtonReportBuild build;
    build.report[0] = kButtonReportId;
    uint8_t* data = build.report.data() + 1;
    int offset = kFirstRecordOffset;
    for (int button = 2; button <= kButtonCount; ++button) {
        const std::optional<Group> group = groupOf(setting, button);
        uint16_t entry = kNoRecords;
        if (group) {
            if (offset + group->length > kButtonDataLength) {
                build.overflowButton = button;
                return build;
            }
            entry = static_cast<uint16_t>(offset);
            std::copy(group->bytes, group->bytes + group->length, data + offset);
            offset += group->length;
        }
        uint8_t* address = data + kButtonLayout.addressTable + 2 * (button - 1);
        address[0] = static_cast<uint8_t>(entry & 0xFF);
        address[1] = static_cast<uint8_t>(entry >> 8);
    }
    return build;
}

void DecodeSettingsReport(std::span<const uint8_t, kSettingsReportLength> report, MouseSetting& setting) {
    int32_t* items = setting.m_nItem;
    items[kItemDpi] = report[kSettingsLayout.dpi];
    const uint8_t rate = report[kSettingsLayout.rate];
    if (rate < kRateCount) {
        std::fill(items + kItemRate125, items + kItemRate125 + kRateCount, 0);
        items[kItemRate125 + rate] = 1;
    }
    const uint8_t mode = report[kSettingsLayout.lightingMode];
    items[kItemBreathing] = (mode & kBreathingBit) ? 1 : 0;
    const bool colorShift = (mode & kColorShiftBit) != 0;
    items[kItemColorShift] = colorShift ? 1 : 0;
    items[kItemSingle] = colorShift ? 0 : 1;
    items[kItemShine] = shineStep(report[kSettingsLayout.shine]);
    for (size_t i = 0; i < std::size(kLampItems); ++i) {
        const LampItems& lamp = kLampItems[i];
        const uint8_t value = report[kSettingsLayout.firstLamp + i];
        if (value != 0) items[lamp.level] = kLevelMap[value & 0x0F];
        items[lamp.off] = value != 0 ? 0 : 1;
        items[lamp.on] = value != 0 ? 1 : 0;
    }
}

std::optional<std::u16string> DecodeButtonReport(std::span<const uint8_t, kButtonReportLength> report,
                                                 MouseSetting& setting, MacroStore& store,
                                                 std::array<int, kButtonCount>* macroSlots) {
    ButtonReportDecoder decoder(report.subspan<1>(), setting, store);
    std::optional<std::u16string> editText = decoder.Decode();
    if (macroSlots) *macroSlots = decoder.MacroSlots();
    return editText;
}

}  // namespace voltrane
