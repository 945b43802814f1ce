/*
 * Draws every item of a CMyMenu itself, at one fixed size per menu kind set through a proxy style
 * with no frame or margins. A menu opened from the keyboard highlights a start item once the event
 * loop has shown it. A submenu that hides makes its parent CMyMenu announce its active item again
 * to assistive technology. Both steps use zero-delay timers, so they run after Qt has finished its
 * own handling.
 */
#include "skin/my_menu.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QTimer>
#include <algorithm>

#include "skin/skin_colours.h"
#include "skin/fitted_text.h"
#include "skin/menu_item_accessible.h"

namespace voltrane {

namespace {

// Sizes every item of a CMyMenu at its fixed size, without frame or margins.
class MenuStyle final : public QProxyStyle {
public:
    explicit MenuStyle(QSize itemSize) : m_itemSize(itemSize) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        // Each item gets the same size whatever its text; DrawFittedText later makes the text fit
        // that rectangle.
        if (type == CT_MenuItem) return m_itemSize;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
            // No panel frame and no margins, so the items fill the menu with no gap around them.
            case PM_MenuPanelWidth:
            case PM_MenuHMargin:
            case PM_MenuVMargin:
            case PM_MenuDesktopFrameWidth:
                return 0;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

private:
    QSize m_itemSize;
};

// Every item of the button-function menu and its submenus, and of the narrower save-as menu.
constexpr QSize kFunctionItemSize(112, 24);
constexpr QSize kSaveAsItemSize(73, 24);

// An item's border: one pixel on its left and top, two on its right and bottom.
QRect insideBorder(const QRect& item) { return item.adjusted(1, 1, -2, -2); }

}  // namespace

CMyMenu::CMyMenu(int kind, const QFont& font, QWidget* parent) : QMenu(parent), m_nKind(kind) {
    auto* style = new MenuStyle(ItemSize(kind));
    // QWidget::setStyle does not take ownership, so the menu is made the style's parent; the style
    // is then deleted with the menu.
    style->setParent(this);
    setStyle(style);
    setFont(font);
    InstallMenuItemAccessibility();
}

QSize CMyMenu::ItemSize(int kind) { return kind == kMenuSaveAs ? kSaveAsItemSize : kFunctionItemSize; }

void CMyMenu::SelectForKeyboard() {
    // Runs once control is back in the event loop, after the menu has been shown; if the menu
    // closed before then, nothing is highlighted.
    QTimer::singleShot(0, this, [this] {
        if (QAction* start = keyboardStart(); start && isVisible()) setActiveAction(start);
    });
}

QAction* CMyMenu::keyboardStart() const {
    const QList<QAction*> items = actions();
    // Takes the first action, in order, that is checked itself or holds a checked action in its
    // submenu. For example, with [A, B (submenu with X checked), C checked] the result is B. With
    // no check anywhere the result is the first action, and with no actions it is null.
    for (QAction* action : items) {
        if (action->isChecked()) return action;
        if (const QMenu* submenu = action->menu()) {
            const QList<QAction*> inner = submenu->actions();
            if (std::any_of(inner.begin(), inner.end(), [](const QAction* a) { return a->isChecked(); }))
                return action;
        }
    }
    return items.isEmpty() ? nullptr : items.front();
}

void CMyMenu::hideEvent(QHideEvent* event) {
    QMenu::hideEvent(event);
    // Only a submenu whose parent widget is a CMyMenu announces; the parent re-sends focus for its
    // still-active item.
    if (auto* owner = dynamic_cast<CMyMenu*>(parentWidget())) owner->announceActiveLater();
}

// Once the event loop runs, after what the closing submenu told assistive technology.
void CMyMenu::announceActiveLater() {
    QTimer::singleShot(0, this, [this] {
        const qsizetype index = actions().indexOf(activeAction());
        // Nothing is sent if the menu has closed, if no item is active, or if no assistive client
        // is listening.
        if (!isVisible() || index < 0 || !QAccessible::isActive()) return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        // The child index is the action's position among the menu's actions.
        focus.setChild(static_cast<int>(index));
        QAccessible::updateAccessibility(&focus);
    });
}

void CMyMenu::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Clipping to the damaged region limits drawing to the items that need it.
    painter.setClipRegion(event->region());
    for (QAction* action : actions()) drawItem(painter, action);
}

void CMyMenu::drawItem(QPainter& painter, QAction* action) const {
    const QRect item = actionGeometry(action);
    if (item.isEmpty()) return;
    // The border colour fills the whole item, and the inner fill then covers all but the border.
    // For example, a 112 x 24 item at (0,0) gets an inner rectangle of 109 x 21 at (1,1).
    painter.fillRect(item, kMenuBorder);
    const QRect inner = insideBorder(item);
    const bool selected = action == activeAction();
    painter.fillRect(inner, selected ? kMenuSelectedFill : kMenuFill);
    painter.setPen(selected ? kMenuSelectedText : kMenuText);
    painter.setFont(font());
    DrawFittedText(painter, inner, action->text(), Qt::AlignCenter);
    if (action->isChecked()) drawCheckMark(painter, inner);
}

// A tick at the item's left end: the current choice, shown by its shape as well.
void CMyMenu::drawCheckMark(QPainter& painter, const QRect& inner) const {
    // The tick's corner is 7 px from the inner left edge and 3 px below its centre. A short leg
    // rises 4 left and 3 up from it, and a long leg rises 5 right and 8 up.
    const QPoint middle(inner.left() + 7, inner.center().y() + 3);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The tick takes the colour of the text pen set just before, so it follows the highlight.
    painter.setPen(QPen(painter.pen().color(), 2));
    painter.drawPolyline(QPolygon{middle + QPoint(-4, -3), middle, middle + QPoint(5, -8)});
    painter.restore();
}

}  // namespace voltrane
