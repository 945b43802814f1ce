#include "app/qt_menus.h"

#include "control/menu_commands.h"
#include "settings/text_tables.h"
#include "skin/qt_text.h"
#include "skin/skin_fonts.h"

namespace voltrane {

namespace {

QString rowText(int row, int language) {
    return ToQString(GetText(TextTable::ButtonFunction, row, language));
}

void addItem(CMyMenu& menu, int row, int language, int command, bool checked) {
    QAction* action = menu.addAction(rowText(row, language));
    action->setData(command);
    action->setCheckable(checked);
    action->setChecked(checked);
}

// The function `current` is checked.
void addFunctions(CMyMenu& menu, FunctionMenu part, int language, int current) {
    for (int code : FunctionMenuCodes(part))
        addItem(menu, code, language, CommandOfFunction(code), code == current);
}

}  // namespace

std::unique_ptr<CMyMenu> BuildFunctionMenu(int language, int current, QWidget* parent) {
    auto menu = std::make_unique<CMyMenu>(kMenuFunction, SmallFont(language), parent);
    addFunctions(*menu, FunctionMenu::Head, language, current);
    for (const FunctionSubmenu& submenu : kFunctionSubmenus) {
        auto* sub = new CMyMenu(submenu.kind, SmallFont(language), menu.get());
        sub->setTitle(rowText(FunctionSubmenuTitle(submenu.menu), language));
        sub->menuAction()->setWhatsThis(ToQString(GetText(TextTable::ControlName, kControlSubmenu, language)));
        addFunctions(*sub, submenu.menu, language, current);
        menu->addMenu(sub);
    }
    addFunctions(*menu, FunctionMenu::Tail, language, current);
    return menu;
}

std::unique_ptr<CMyMenu> BuildSaveAsMenu(int language, QWidget* parent) {
    auto menu = std::make_unique<CMyMenu>(kMenuSaveAs, SmallFont(language), parent);
    for (int item = 0; item < kSaveAsItems; ++item) {
        addItem(*menu, SaveAsTextRow(item), language, kSaveAsCommandBase + item, false);
    }
    return menu;
}

std::optional<int> TrackMenu(CMyMenu& menu, QPoint globalPoint, bool fromKeyboard) {
    if (fromKeyboard) menu.SelectForKeyboard();
    const QAction* chosen = menu.exec(globalPoint);
    if (!chosen || !chosen->data().isValid()) return std::nullopt;
    return chosen->data().toInt();
}

}  // namespace voltrane
