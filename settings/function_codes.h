#pragma once
// The button functions: the value of items 0..9, and the row of each function's name in the button
// function text table. Each function is one row of kFunctionTable, which says where the menu shows
// it and what the button report carries for it; the records, the menus, the step texts and the
// command line are all built from that table.

#include <array>
#include <cstdint>

namespace voltrane {

enum ButtonFunction : int32_t {
    // Mouse functions, shown at the head of the button-function menu.
    kFunctionLeft = 1,
    kFunctionRight = 2,
    kFunctionMiddle = 3,
    kFunctionBackward = 4,
    kFunctionForward = 5,
    kFunctionDoubleClick = 6,
    kFunctionKeyboard = 7,
    kFunctionMacro = 8,
    // Titles of the three submenus; never a button's function.
    kFunctionBasicHeading = 9,
    kFunctionAdvancedHeading = 10,
    kFunctionMediaHeading = 11,
    kFunctionDisable = 12,
    // Basic commands: keyboard shortcuts.
    kFunctionCopy = 13,
    kFunctionPaste = 14,
    kFunctionCut = 15,
    kFunctionSelectAll = 16,
    kFunctionSearch = 17,
    kFunctionNew = 18,
    kFunctionPrint = 19,
    kFunctionSave = 20,
    kFunctionUndo = 21,
    kFunctionIeKey = 22,
    kFunctionStart = 23,
    // Advanced commands: the DPI actions, then desktop shortcuts.
    kFunctionDpiUp = 24,
    kFunctionDpiDown = 25,
    kFunctionSwitchDpi = 26,
    kFunctionAltTab = 27,
    kFunctionClose = 28,
    kFunctionControlPanel = 29,
    kFunctionCommandPrompt = 30,
    kFunctionDesktop = 31,
    kFunctionLockComputer = 32,
    // Media commands.
    kFunctionPlayPause = 33,
    kFunctionStop = 34,
    kFunctionNextTrack = 35,
    kFunctionPreviousTrack = 36,
    kFunctionVolUp = 37,
    kFunctionVolDown = 38,
    kFunctionMute = 39,
    kFunctionLast = kFunctionMute,
};

// Where the button-function menu shows a function: in the menu itself above or below the three
// submenus, or in one of them.
enum class FunctionMenu : uint8_t { Head, Basic, Advanced, Media, Tail };

// What a button given the function sends, in the button report.
enum class FunctionRecord : uint8_t {
    None,         // no records: Disable, and the submenu titles
    MouseButton,  // a press of the payload's button bits (byte 0)
    DoubleClick,  // two clicks of the left button, 15 ms apart
    KeyChord,     // the key combination the button's key data holds
    Macro,        // the records of the button's macro
    Dpi,          // a DPI step, payload byte 0: 0 switch level, 1 level up, 2 level down
    Keyboard,     // a keyboard report of the payload (modifier byte first)
    Consumer,     // a consumer report of the payload (media bits first)
};

inline constexpr int kFunctionPayloadBytes = 3;
using FunctionPayload = std::array<uint8_t, kFunctionPayloadBytes>;

// One button function. Its name is row `code` of the button function text table. A record that
// holds carries the delay 0xFFFF, so the mouse keeps the keys or the button down for as long as the
// mouse button is held. A keyboard record read back from the mouse is the last row of the basic and
// advanced submenus whose leading payload bytes it carries, whatever that row's own record.
struct FunctionRow {
    int32_t code = 0;
    FunctionMenu menu = FunctionMenu::Head;
    bool title = false;  // the title of its submenu, never a button's function
    FunctionRecord record = FunctionRecord::None;
    FunctionPayload payload{};
    bool hold = false;
};

inline constexpr int kFunctionCount = kFunctionLast + 1;  // codes 0..kFunctionLast; 0 is no function

namespace function_rows {
using enum FunctionMenu;
using enum FunctionRecord;
// clang-format off
inline constexpr std::array<FunctionRow, kFunctionCount> kTable = {{
    {0,                        Head,     false, None},
    {kFunctionLeft,            Head,     false, MouseButton, {0x01}, true},
    {kFunctionRight,           Head,     false, MouseButton, {0x02}, true},
    {kFunctionMiddle,          Head,     false, MouseButton, {0x04}, true},
    {kFunctionBackward,        Head,     false, MouseButton, {0x08}, true},
    {kFunctionForward,         Head,     false, MouseButton, {0x10}, true},
    {kFunctionDoubleClick,     Head,     false, DoubleClick},
    {kFunctionKeyboard,        Head,     false, KeyChord,    {},     true},
    {kFunctionMacro,           Head,     false, Macro},
    {kFunctionBasicHeading,    Basic,    true,  None},
    {kFunctionAdvancedHeading, Advanced, true,  None},
    {kFunctionMediaHeading,    Media,    true,  None},
    {kFunctionDisable,         Tail,     false, None},
    {kFunctionCopy,            Basic,    false, Keyboard,    {0x01, 0x06}},
    {kFunctionPaste,           Basic,    false, Keyboard,    {0x01, 0x19}},
    {kFunctionCut,             Basic,    false, Keyboard,    {0x01, 0x1B}},
    {kFunctionSelectAll,       Basic,    false, Keyboard,    {0x01, 0x04}},
    {kFunctionSearch,          Basic,    false, Keyboard,    {0x01, 0x09}},
    {kFunctionNew,             Basic,    false, Keyboard,    {0x01, 0x11}},
    {kFunctionPrint,           Basic,    false, Keyboard,    {0x01, 0x13}},
    {kFunctionSave,            Basic,    false, Keyboard,    {0x01, 0x16}},
    {kFunctionUndo,            Basic,    false, Keyboard,    {0x01, 0x1D}},
    {kFunctionIeKey,           Basic,    false, Consumer,    {0x00, 0x00, 0x02}},
    {kFunctionStart,           Basic,    false, Keyboard,    {0x08}},
    {kFunctionDpiUp,           Advanced, false, Dpi,         {0x01, 0x01}},
    {kFunctionDpiDown,         Advanced, false, Dpi,         {0x02, 0x01}},
    {kFunctionSwitchDpi,       Advanced, false, Dpi,         {0x00, 0x01}},
    {kFunctionAltTab,          Advanced, false, Keyboard,    {0x04, 0x2B}},
    {kFunctionClose,           Advanced, false, Keyboard,    {0x04, 0x3D}},
    {kFunctionControlPanel,    Advanced, false, Keyboard,    {0x08, 0x08}},
    {kFunctionCommandPrompt,   Advanced, false, Keyboard,    {0x08, 0x15}},
    {kFunctionDesktop,         Advanced, false, Keyboard,    {0x08, 0x07}},
    {kFunctionLockComputer,    Advanced, false, Keyboard,    {0x08, 0x0F}},
    {kFunctionPlayPause,       Media,    false, Consumer,    {0x08}},
    {kFunctionStop,            Media,    false, Consumer,    {0x04}},
    {kFunctionNextTrack,       Media,    false, Consumer,    {0x01}},
    {kFunctionPreviousTrack,   Media,    false, Consumer,    {0x02}},
    {kFunctionVolUp,           Media,    false, Consumer,    {0x40},  true},
    {kFunctionVolDown,         Media,    false, Consumer,    {0x80},  true},
    {kFunctionMute,            Media,    false, Consumer,    {0x10}},
}};
// clang-format on
}  // namespace function_rows

// Row n is function code n; a missing or misplaced row stops the build.
inline constexpr const std::array<FunctionRow, kFunctionCount>& kFunctionTable = function_rows::kTable;

constexpr bool FunctionRowsInOrder() {
    for (int code = 0; code < kFunctionCount; ++code) {
        if (kFunctionTable[code].code != code) return false;
    }
    return true;
}
static_assert(FunctionRowsInOrder(), "kFunctionTable needs one row per function code, in code order");

// The row of `code`; null for a code outside 1..kFunctionLast.
constexpr const FunctionRow* FunctionRowOf(int32_t code) {
    return code >= 1 && code <= kFunctionLast ? &kFunctionTable[code] : nullptr;
}

// Whether `code` is a function a button can be given: in the table and not a submenu title.
constexpr bool IsButtonFunction(int32_t code) {
    const FunctionRow* row = FunctionRowOf(code);
    return row != nullptr && !row->title;
}

// The first function sending a `record` whose payload byte 0 is `byte` (a press of those button
// bits, or that DPI step); 0 when there is none.
constexpr int32_t FunctionOfFirstByte(FunctionRecord record, uint8_t byte) {
    for (const FunctionRow& function : kFunctionTable) {
        if (function.record == record && function.payload[0] == byte) return function.code;
    }
    return 0;
}

}  // namespace voltrane
