/*
 * Builds the accessible object of each action that belongs to a CMyMenu, so a screen reader sees
 * the item's name, its "what's this" text as description, its check and focus state and, for an
 * item with a submenu, that submenu as its one child. Qt asks the installed factory about objects,
 * and it answers only for a QAction associated with a CMyMenu, returning null for every other
 * object. Each object holds the menu and the action through QPointer, so once either is deleted it
 * reports itself invalid and its methods return empty values.
 */
#include "skin/menu_item_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QPointer>

#include "skin/my_menu.h"

namespace voltrane {

namespace {

class MenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu* menu, QAction* action) : m_menu(menu), m_action(action) {}

    // Both pointers are QPointers, so this turns false as soon as the menu or the action is
    // deleted.
    bool isValid() const override { return m_menu && m_action; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_menu); }
    int childCount() const override { return submenu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && submenu() ? QAccessible::queryAccessibleInterface(submenu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && submenu() && child->object() == submenu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return m_action->text();
        if (t == QAccessible::Description) return m_action->whatsThis();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // actionGeometry is in the menu's own coordinates; only the top-left corner is mapped to
        // the screen, and the size is kept.
        const QRect local = m_menu->actionGeometry(m_action);
        return {m_menu->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override {
        return isValid() && m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Hidden either way: the menu is closed, or the action itself is not visible.
        s.invisible = !m_menu->isVisible() || !m_action->isVisible();
        s.focusable = !m_action->isSeparator();
        s.focused = m_menu->activeAction() == m_action;
        // A separator is reported disabled and unfocusable, so a screen reader never offers it as
        // a choice.
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        s.hasPopup = submenu() != nullptr;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // An item that opens a submenu opens it; any other is chosen.
    QStringList actionNames() const override {
        if (!isValid() || m_action->isSeparator()) return {};
        return {submenu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        // A disabled item ignores every action, including show-menu.
        if (!isValid() || !m_action->isEnabled()) return;
        if (name == pressAction()) m_action->trigger();
        // Show-menu only makes this item the menu's active action, and only when it has a submenu.
        if (name == showMenuAction() && submenu()) m_menu->setActiveAction(m_action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Null for an action without a submenu, and also once the action has been deleted.
    QMenu* submenu() const { return m_action ? m_action->menu() : nullptr; }

    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};

QAccessibleInterface* menuItemFactory(const QString&, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    if (!action) return nullptr;
    // The first CMyMenu among the action's associated objects becomes the item's menu; an action
    // that sits only in other menus gets null.
    for (QObject* owner : action->associatedObjects()) {
        if (auto* menu = dynamic_cast<CMyMenu*>(owner)) return new MenuItemAccessible(menu, action);
    }
    return nullptr;
}

}  // namespace

void InstallMenuItemAccessibility() {
    QAccessible::installFactory(menuItemFactory);  // a factory installed already is not added again
}

}  // namespace voltrane
