#pragma once
// The popup menu of the main window: every item drawn in the skin's look (blue border, black fill,
// white text; the highlighted item blue with orange text) at a fixed size per menu kind.

#include <QFont>
#include <QMenu>

#include "control/menu_kind.h"

namespace voltrane {

class CMyMenu : public QMenu {
public:
    // A menu of `kind` (a MenuKind) whose items are written in `font`.
    CMyMenu(int kind, const QFont& font, QWidget* parent = nullptr);

    // The size of every item: 112 x 24 for the button-function menu and its submenus, 73 x 24 for
    // the save-as menu.
    static QSize ItemSize(int kind);

    // For a menu opened from the keyboard: once it shows, its checked item (or the item of the
    // submenu that holds it, or else the first) is highlighted and a screen reader hears it.
    void SelectForKeyboard();

    int m_nKind;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A submenu that closes (Left, Esc) gives the focus back to its item in the menu that opened it.
    void hideEvent(QHideEvent* event) override;

private:
    void drawItem(QPainter& painter, QAction* action) const;
    void drawCheckMark(QPainter& painter, const QRect& inner) const;
    QAction* keyboardStart() const;
    void announceActiveLater();
};

}  // namespace voltrane
