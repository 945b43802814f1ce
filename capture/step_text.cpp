/*
 * Builds the text rows of a macro's step list. StepRowText looks at a step's kind and hands the
 * step to one helper, which picks a label from the step-label table and a detail; row() then joins
 * the two as "n:\t<label>\t<detail>". Words are looked up by row number in the caller's language,
 * and key names come from the KeyNames passed in. A step whose kind or data the code does not
 * recognize falls back to unknownStep, which shows the unknown key's name, the kind number and the
 * data bytes in hex.
 */
#include "capture/step_text.h"

#include <bit>
#include <span>

#include "capture/macro_edit.h"
#include "settings/function_codes.h"
#include "settings/key_table.h"
#include "settings/text_tables.h"
#include "settings/utf.h"

namespace voltrane {

namespace {

// Rows of the step-label table.
enum StepLabel : int {
    kLabelPress = 0,
    kLabelRelease = 1,
    kLabelDelay = 2,
    kLabelMouse = 3,
    kLabelHeld = 4
};

// Rows of the macro editor's label table that name the mouse buttons and the wheel.
constexpr int kFirstButtonLabel = 7;  // Left, Right, Middle, 5th, 4th: one per bit of the mask
// Only the low five bits of the first data byte name buttons. Starting at row 7, they cover label
// rows 7..11, which is why the wheel labels follow at 12 and 13.
constexpr int kButtonBits = 5;
constexpr int kScrollUpLabel = 12;
constexpr int kScrollDownLabel = 13;

std::u16string_view stepLabel(int label, int language) {
    return GetText(TextTable::MacroEvent, label, language);
}

std::u16string row(int index, std::u16string_view label, std::u16string_view detail) {
    // The index is 0-based, so step 0 shows "1:".
    return DecimalUtf16(index + 1) + u":\t<" + std::u16string(label) + u">\t<" + std::u16string(detail) +
           u">";
}

// The data bytes in hex up to the last one that is not zero, at least one: "00 03".
std::u16string hexBytes(std::span<const uint8_t> bytes) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    size_t used = bytes.size();
    while (used > 1 && bytes[used - 1] == 0) --used;
    std::u16string text;
    for (size_t i = 0; i < used; ++i) {
        if (i > 0) text += u' ';
        // The high nibble comes first, then the low one, so 0x3A becomes "3A".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::u16string unknownStep(const MacroEvent& step, int index) {
    const std::u16string kind =
        std::u16string(KeyRow(kUnknownKeyIndex).name) + u' ' + DecimalUtf16(step.kind);
    return row(index, kind, hexBytes(step.data));
}

std::u16string mouseStep(const MacroEvent& step, int index, int language) {
    // Keeps only the five button bits. For data[0] = 0x06 the mask is 0b00110; its lowest set bit
    // is bit 1, so label row 8 is shown.
    const uint8_t buttons = step.data[0] & ((1 << kButtonBits) - 1);
    const int label = step.kind == kMouseDown ? kLabelPress : kLabelRelease;
    if (buttons != 0) {
        // countr_zero picks the lowest set bit, so when several buttons are in the mask only one
        // of them is named.
        const int button = kFirstButtonLabel + std::countr_zero(buttons);
        return row(index, stepLabel(label, language), GetText(TextTable::MacroEditor, button, language));
    }
    // With no button bit, the first two data bytes are shown raw after the Mouse word, e.g. "Mouse
    // 00 03". Because hexBytes drops trailing zeros, {00, 00} shows as "Mouse 00".
    const std::u16string raw =
        std::u16string(stepLabel(kLabelMouse, language)) + u' ' + hexBytes(std::span(step.data, 2));
    return row(index, stepLabel(label, language), raw);
}

std::u16string wheelStep(const MacroEvent& step, int index, int language) {
    // Any second byte other than kWheelUp reads as scroll down. StepRowText only calls this helper
    // when the byte is kWheelUp or kWheelDown.
    const int name = step.data[1] == kWheelUp ? kScrollUpLabel : kScrollDownLabel;
    return row(index, stepLabel(kLabelMouse, language), GetText(TextTable::MacroEditor, name, language));
}

std::u16string chordStep(const MacroEvent& step, int index, int language, const KeyNames& keys) {
    const int label = step.kind == kKeyDown ? kLabelPress : kLabelRelease;
    // The first kKeyStringLength data bytes are handed to ComboText as a fixed-size span.
    return row(index, stepLabel(label, language),
               keys.ComboText(std::span<const uint8_t, kKeyStringLength>(step.data, kKeyStringLength)));
}

// The key-table row with this modifier bit and HID usage; row 105 ("Unknown") when none has them.
int keyOf(int32_t modifier, int32_t usage) {
    // Row 0 is skipped, and the search stops before the unknown row. The first row that matches
    // wins.
    for (int key = 1; key < kUnknownKeyIndex; ++key) {
        if (KeyTable[key].modifier == modifier && KeyTable[key].usage == usage) return key;
    }
    return kUnknownKeyIndex;
}

// The names of a key stroke's modifier keys, in the order of their bits, then its key, joined with "+".
std::u16string strokeText(uint8_t modifiers, uint8_t usage, const KeyNames& keys) {
    std::u16string text;
    const auto add = [&](int key) {
        if (!text.empty()) text += u'+';
        text += keys.Name(key);
    };
    for (int bit = 0; bit < 8; ++bit) {
        // Each set modifier bit is looked up as the key with that bit and usage 0. For 0x05, bits
        // 0 and 2 give two names joined with "+".
        if (modifiers & (1 << bit)) add(keyOf(1 << bit, 0));
    }
    // The key itself is added when its usage is non-zero. With no modifiers and usage 0, the key
    // with modifier 0 and usage 0 is still looked up, so the text is never empty.
    if (usage != 0 || text.empty()) add(keyOf(0, usage));
    return text;
}

std::u16string rawKeyStep(const MacroEvent& step, int index, int language, const KeyNames& keys) {
    return row(index, GetText(TextTable::ButtonFunction, kFunctionKeyboard, language),
               strokeText(step.data[0], step.data[1], keys));
}

std::u16string dpiStep(const MacroEvent& step, int index, int language) {
    // The first data byte is mapped to a DPI function code. A result of 0 means no code matched,
    // and the step falls back to the unknown row.
    const int32_t function = FunctionOfFirstByte(FunctionRecord::Dpi, step.data[0]);
    if (function == 0) return unknownStep(step, index);
    return row(index, stepLabel(kLabelMouse, language),
               GetText(TextTable::ButtonFunction, function, language));
}

}  // namespace

std::u16string StepRowText(const MacroEvent& step, int index, int language, const KeyNames& keys) {
    switch (step.kind) {
        case kMouseDown:
            // A mouse-down whose second byte is a wheel value is shown as a wheel step. A mouse-up
            // is never treated as one.
            if (step.data[1] == kWheelUp || step.data[1] == kWheelDown)
                return wheelStep(step, index, language);
            return mouseStep(step, index, language);
        case kMouseUp:
            return mouseStep(step, index, language);
        case kDelay:
            return row(index, stepLabel(kLabelDelay, language), DelayText(StepDelay(step)));
        case kKeyDown:
        case kKeyUp:
            return chordStep(step, index, language, keys);
        case kRawKey:
            return rawKeyStep(step, index, language, keys);
        case kDpiStep:
            return dpiStep(step, index, language);
        default:
            return unknownStep(step, index);
    }
}

std::u16string HeldChordText(const KeyChord& chord, int language, const KeyNames& keys) {
    // Unlike a step row, the held row has no step number, and only its label is in brackets.
    return u"<" + std::u16string(stepLabel(kLabelHeld, language)) + u">\t" + chord.Text(keys);
}

std::u16string BudgetText(const MacroRecord& record) {
    // Shows record.length against the fixed kMacroBudget, not against what is left of it.
    return DecimalUtf16(record.length) + u"/" + DecimalUtf16(kMacroBudget);
}

std::u16string DelayText(uint16_t milliseconds) { return DecimalUtf16(milliseconds) + u" ms"; }

}  // namespace voltrane
