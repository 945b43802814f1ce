#pragma once
// The button-function menu and the save-as menu: which functions and texts they show, in which
// order, and the command each item sends back. A function's command id is 5000 + its code; the
// save-as commands follow the last function's.

#include <vector>

#include "control/menu_kind.h"
#include "settings/function_codes.h"

namespace voltrane {

// One submenu of the button-function menu: its kind and the functions it holds (kFunctionTable's
// `menu`), the first of them its title.
struct FunctionSubmenu {
    MenuKind kind;
    FunctionMenu menu;
};
inline constexpr FunctionSubmenu kFunctionSubmenus[] = {
    {kMenuBasicCommands, FunctionMenu::Basic},
    {kMenuAdvancedCommands, FunctionMenu::Advanced},
    {kMenuMediaCommands, FunctionMenu::Media},
};

// The codes of the functions `menu` shows as items, in code order (submenu titles apart).
inline std::vector<int> FunctionMenuCodes(FunctionMenu menu) {
    std::vector<int> codes;
    for (const FunctionRow& function : kFunctionTable) {
        if (function.code != 0 && function.menu == menu && !function.title) codes.push_back(function.code);
    }
    return codes;
}

// The code whose name is the title of submenu `menu`; 0 when it has none.
constexpr int FunctionSubmenuTitle(FunctionMenu menu) {
    for (const FunctionRow& function : kFunctionTable) {
        if (function.menu == menu && function.title) return function.code;
    }
    return 0;
}
static_assert(FunctionSubmenuTitle(FunctionMenu::Basic) != 0 &&
                  FunctionSubmenuTitle(FunctionMenu::Advanced) != 0 &&
                  FunctionSubmenuTitle(FunctionMenu::Media) != 0,
              "every submenu needs its title row in kFunctionTable");

inline constexpr int kFunctionCommandBase = 5000;
constexpr int CommandOfFunction(int code) { return kFunctionCommandBase + code; }

// The save-as menu: "Setting Save As", then "Save Setting1" .. "Save Setting5". Their texts follow
// the function names in the button function text table; item i sends kSaveAsCommandBase + i.
inline constexpr int kSaveAsItems = 6;
constexpr int SaveAsTextRow(int item) { return kFunctionLast + 1 + item; }
inline constexpr int kSaveAsCommandBase = CommandOfFunction(kFunctionLast) + 1;

// The handler takes every id from kFunctionCommandBase up to kLastCommand.
inline constexpr int kLastCommand = kSaveAsCommandBase + kSaveAsItems;

}  // namespace voltrane
