/*
 * Gives each CMyComboBox an accessible object of its own and keeps the mouse wheel from changing
 * its choice. ComboBoxAccessibility's constructor installs the factory, and it runs before the
 * QComboBox base is built. From then on the factory answers for any object that is a CMyComboBox.
 * Wheel events are swallowed twice: by the box's own handler, and by an event filter on the open
 * list's viewport.
 */
#include "skin/my_combo_box.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include "skin/read_only_text.h"

namespace voltrane {

namespace {

// The box with its name, its choice as value and as its text (which a screen reader speaks as the
// box's value), its list as its one child, and "show menu" to open it.
class ComboBoxAccessible final : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit ComboBoxAccessible(CMyComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        // The Value text and the text interface both report the current choice, so a screen reader
        // speaks the same words either way.
        if (t == QAccessible::Value) return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    using ReadOnlyText::text;
    QString ShownText() const override { return box()->currentText(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    // Both press and show-menu open the list; set-focus falls through to QAccessibleWidget.
    QStringList actionNames() const override { return {showMenuAction(), pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction()) return box()->showPopup();
        QAccessibleWidget::doAction(name);
    }

private:
    CMyComboBox* box() const { return static_cast<CMyComboBox*>(widget()); }
};

QAccessibleInterface* comboBoxFactory(const QString&, QObject* object) {
    auto* box = dynamic_cast<CMyComboBox*>(object);
    return box ? new ComboBoxAccessible(box) : nullptr;
}

}  // namespace

ComboBoxAccessibility::ComboBoxAccessibility() {
    QAccessible::installFactory(comboBoxFactory);  // a factory installed already is not added again
}

CMyComboBox::CMyComboBox(QWidget* parent) : QComboBox(parent) {
    // The list's viewport receives wheel events before the view does, so the filter has to sit on
    // the viewport for the open list to ignore the wheel.
    view()->viewport()->installEventFilter(this);
}

QSize CMyComboBox::ShownSizeHint() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    // Only the current text is measured: one line of the box's font, as wide as that choice.
    const QSize text(metrics.horizontalAdvance(currentText()), metrics.height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
}

// Accepting the event stops it from reaching the parent widget, so the window does not scroll
// either.
void CMyComboBox::wheelEvent(QWheelEvent* event) { event->accept(); }

bool CMyComboBox::eventFilter(QObject* watched, QEvent* event) {
    // Returning true drops every wheel event on the watched viewport; all other events keep
    // QComboBox's own filtering.
    if (event->type() == QEvent::Wheel) return true;
    return QComboBox::eventFilter(watched, event);
}

}  // namespace voltrane
