/*
 * Exposes controls that a window paints itself, which are not widgets, to Qt's accessibility
 * layer. A QWidget that is also a PaintedControls gets a PaintedWindowAccessible from the factory.
 * That object lists the window's real child widgets first, then the painted controls whose parent
 * index is negative. It makes one PaintedControlAccessible per control index on first use,
 * registers it with QAccessible and keeps its id until the window's object is destroyed or the
 * control vanishes. A control object holds only the window and an index, and rereads the control
 * through PaintedControls on every call. AnnounceChanges compares a fresh snapshot with the
 * previous one; the other Announce functions send single events only while an assistive client is
 * active.
 */
#include "skin/painted_controls.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>
#include <vector>

#include "skin/read_only_text.h"

namespace voltrane {

namespace {

// Null for any object that is not also a PaintedControls.
PaintedControls* controlsOf(QObject* object) { return dynamic_cast<PaintedControls*>(object); }

// One painted control: it reads the control afresh on every question, so it never goes stale. A control
// that went away answers as it last stood until its object is removed, so that the event saying it
// went can still name it and its parent.
class PaintedControlAccessible final : public QAccessibleInterface,
                                       public QAccessibleActionInterface,
                                       public QAccessibleValueInterface,
                                       public ReadOnlyText {
public:
    PaintedControlAccessible(QWidget* window, int index) : m_window(window), m_index(index) {}

    // Valid while the window lives and the index is below the current count. A vanished control
    // stays valid as long as its window lives.
    bool isValid() const override {
        const PaintedControls* controls = source();
        return controls && (m_gone || m_index < controls->ControlCount());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override {
        if (!isValid()) return nullptr;
        // A negative parent index means the control sits directly on the window; otherwise its
        // parent is another painted control.
        const int parentIndex = control().parent;
        return parentIndex < 0 ? QAccessible::queryAccessibleInterface(m_window.data())
                               : PaintedControlInterface(m_window, parentIndex);
    }
    // Children are found by scanning every control for a matching parent index, on each call.
    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<int> rows = children();
        if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
        return PaintedControlInterface(m_window, rows[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* painted = dynamic_cast<const PaintedControlAccessible*>(child);
        if (!painted) return -1;
        const std::vector<int> rows = children();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == painted->m_index) return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int row : children()) {
            QAccessibleInterface* child = PaintedControlInterface(m_window, row);
            // Invisible children are skipped; the first match in child order wins when rectangles
            // overlap.
            if (child && !child->state().invisible && child->rect().contains(x, y)) return child;
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const PaintedControl c = control();
        switch (t) {
            case QAccessible::Name:
                return c.name;
            case QAccessible::Description:
                return c.description;
            case QAccessible::Value:
                // A slider or stepper reports its value's text; any other control reports
                // shownText.
                return c.value ? c.value->text : c.shownText;
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = control().rect;
        // A control's rect is in the window widget's coordinates; only its corner is mapped to the
        // screen.
        return {m_window->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return isValid() ? control().role : QAccessible::NoRole; }
    QAccessible::State state() const override {
        if (!isValid()) {
            QAccessible::State gone;
            gone.invalid = true;
            return gone;
        }
        QAccessible::State s = control().state;
        // A hidden window marks all its controls invisible whatever their own state says.
        if (m_window->isHidden()) s.invisible = true;
        // Focused only when three things hold: the control can take focus, it is the window's
        // focused control, and the window widget has keyboard focus.
        s.focused = s.focusable && source()->FocusedControl() == m_index && m_window->hasFocus();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        // The value interface is offered only to controls with a value; the text interface goes to
        // those and to editable text.
        if (type == QAccessible::ValueInterface && isValid() && control().value)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface && isValid() && showsText(control()))
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // Actions: sliders and steppers step; everything else presses; button rows also open their menu.
    QStringList actionNames() const override {
        if (!isValid()) return {};
        const PaintedControl c = control();
        QStringList names;
        // Controls with a value step instead of pressing; static text gets no press action.
        if (c.value) {
            names << increaseAction() << decreaseAction();
        } else if (c.role != QAccessible::StaticText) {
            names << pressAction();
        }
        if (c.hasMenu) names << showMenuAction();
        if (c.state.focusable) names << setFocusAction();
        return names;
    }
    void doAction(const QString& name) override {
        PaintedControls* controls = source();
        // A vanished control still answers questions but takes no actions.
        if (!controls || !isValid() || m_gone) return;
        if (name == pressAction()) {
            controls->PressControl(m_index);
        } else if (name == showMenuAction()) {
            controls->ShowControlMenu(m_index);
        } else if (name == increaseAction()) {
            controls->StepControl(m_index, 1);
        } else if (name == decreaseAction()) {
            controls->StepControl(m_index, -1);
        } else if (name == setFocusAction()) {
            controls->FocusControl(m_index);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override { return valueOf(&PaintedValue::current); }
    void setCurrentValue(const QVariant& value) override {
        // A QVariant that is not a number converts to 0 here.
        if (PaintedControls* controls = source(); controls && isValid() && !m_gone)
            controls->SetControlValue(m_index, value.toInt());
    }
    QVariant maximumValue() const override { return valueOf(&PaintedValue::maximum); }
    QVariant minimumValue() const override { return valueOf(&PaintedValue::minimum); }
    QVariant minimumStepSize() const override { return 1; }

    // The text a stepper or a text field shows.
    using ReadOnlyText::text;
    // The text interface reads the same string as the Value text.
    QString ShownText() const override { return isValid() ? text(QAccessible::Value) : QString(); }

    int Index() const { return m_index; }
    // The control went away; `last` is how it stood.
    void Vanish(PaintedControl last) { m_gone = std::move(last); }

private:
    static bool showsText(const PaintedControl& c) {
        return c.value.has_value() || c.role == QAccessible::EditableText;
    }

    PaintedControls* source() const { return m_window ? controlsOf(m_window.data()) : nullptr; }
    // When m_gone is empty, the window's PaintedControls must still exist; every caller checks
    // isValid first.
    PaintedControl control() const { return m_gone ? *m_gone : source()->Control(m_index); }
    // The member pointer selects current, maximum or minimum; a control without a value gives an
    // empty QVariant.
    QVariant valueOf(int PaintedValue::*field) const {
        if (!isValid()) return {};
        const std::optional<PaintedValue> value = control().value;
        return value ? QVariant((*value).*field) : QVariant();
    }
    // The controls this one holds, in their order.
    std::vector<int> children() const {
        std::vector<int> rows;
        const PaintedControls* controls = source();
        if (!controls) return rows;
        for (int i = 0; i < controls->ControlCount(); ++i) {
            if (controls->Control(i).parent == m_index) rows.push_back(i);
        }
        return rows;
    }

    QPointer<QWidget> m_window;
    int m_index;
    std::optional<PaintedControl> m_gone;
};

// A painted window: its child widgets first, then the painted controls that lie on it.
class PaintedWindowAccessible final : public QAccessibleWidget {
public:
    PaintedWindowAccessible(QWidget* window, PaintedControls& controls)
        : QAccessibleWidget(window,
                            qobject_cast<QDialog*>(window) ? QAccessible::Dialog : QAccessible::Window),
          m_controls(controls), m_known(snapshot()) {}
    ~PaintedWindowAccessible() override {
        // Deletes every control object this window registered; the ids of vanished controls were
        // already removed.
        for (QAccessible::Id id : std::as_const(m_ids)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(topControls().size());
    }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        // Indexes below the widget count are real child widgets; the rest are offsets into the
        // top-level painted controls.
        if (index < widgets) return QAccessibleWidget::child(index);
        const std::vector<int> top = topControls();
        const auto at = static_cast<std::size_t>(index - widgets);
        return at < top.size() ? Control(top[at]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* painted = dynamic_cast<const PaintedControlAccessible*>(child);
        if (!painted) return QAccessibleWidget::indexOfChild(child);
        const std::vector<int> top = topControls();
        for (std::size_t i = 0; i < top.size(); ++i) {
            // A painted control's index is shifted past the widget children, matching child().
            if (top[i] == painted->Index()) return QAccessibleWidget::childCount() + static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Real widgets win the hit test over painted controls beneath them.
        if (QAccessibleInterface* real = QAccessibleWidget::childAt(x, y)) return real;
        for (int index : topControls()) {
            QAccessibleInterface* painted = Control(index);
            if (!painted->state().invisible && painted->rect().contains(x, y)) return painted;
        }
        return nullptr;
    }
    // A window keeps its name while minimised (Qt would name it by its empty icon text then).
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->isWindow() && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* focusChild() const override {
        const int focused = m_controls.FocusedControl();
        // A painted control holds focus only while the window widget itself has focus; otherwise
        // Qt's widget focus is reported.
        if (focused >= 0 && widget()->hasFocus()) return Control(focused);
        return QAccessibleWidget::focusChild();
    }

    // The object of control `index`, made on first use and kept while the window lives.
    QAccessibleInterface* Control(int index) const {
        // Out-of-range indexes give null. m_ids is mutable because objects are made lazily from
        // const callers.
        if (index < 0 || index >= m_controls.ControlCount()) return nullptr;
        auto found = m_ids.constFind(index);
        if (found == m_ids.constEnd())
            found = m_ids.insert(index, QAccessible::registerAccessibleInterface(
                                            new PaintedControlAccessible(widget(), index)));
        return QAccessible::accessibleInterface(*found);
    }

    // Tells of the controls that went, came, were renamed or changed their selection since the last
    // call; the objects of those that went are removed.
    void AnnounceChanges() {
        const std::vector<PaintedControl> now = snapshot();
        const auto count = static_cast<int>(now.size());
        // Controls are matched by index. If the count drops from 5 to 3, indexes 3 and 4 are
        // removed. A control that moves to another index shows up as a name change there, not as a
        // move.
        for (int index = count; index < static_cast<int>(m_known.size()); ++index)
            removeControl(index, m_known[static_cast<std::size_t>(index)]);
        for (int index = 0; index < count; ++index) {
            const auto at = static_cast<std::size_t>(index);
            if (at >= m_known.size()) {
                send(index, QAccessible::ObjectCreated);
            } else if (now[at].name != m_known[at].name) {
                send(index, QAccessible::NameChanged);
            }
            // A selection change in either direction sends a state change flagging only the
            // selected bit.
            if (at < m_known.size() && now[at].state.selected != m_known[at].state.selected) {
                QAccessible::State selected;
                selected.selected = true;
                QAccessibleStateChangeEvent event(Control(index), selected);
                QAccessible::updateAccessibility(&event);
            }
        }
        // The new snapshot becomes the base for the next call.
        m_known = now;
    }

private:
    std::vector<PaintedControl> snapshot() const {
        std::vector<PaintedControl> controls;
        for (int i = 0; i < m_controls.ControlCount(); ++i) controls.push_back(m_controls.Control(i));
        return controls;
    }
    void send(int index, QAccessible::Event type) const {
        QAccessibleEvent event(Control(index), type);
        QAccessible::updateAccessibility(&event);
    }
    // A control that went away: assistive technology that holds its object hears so, then the object
    // is gone, so that nothing can ask the control that is no more.
    void removeControl(int index, const PaintedControl& last) {
        const auto found = m_ids.constFind(index);
        if (found == m_ids.constEnd()) return;
        const QAccessible::Id id = *found;
        m_ids.erase(found);
        // Vanish comes before the event, so listeners that query the object while it is destroyed
        // still get its last name and parent.
        if (auto* gone = dynamic_cast<PaintedControlAccessible*>(QAccessible::accessibleInterface(id))) {
            gone->Vanish(last);
            QAccessibleEvent event(gone, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&event);
        }
        // Deleting the id also deletes the object, so no later query can reach the control.
        QAccessible::deleteAccessibleInterface(id);
    }

    std::vector<int> topControls() const {
        std::vector<int> top;
        for (int i = 0; i < m_controls.ControlCount(); ++i) {
            if (m_controls.Control(i).parent < 0) top.push_back(i);
        }
        return top;
    }

    PaintedControls& m_controls;
    mutable QHash<int, QAccessible::Id> m_ids;
    std::vector<PaintedControl> m_known;  // the controls as they stood at the last announcement
};

// The factory answers only for an object that is both a QWidget and a PaintedControls.
QAccessibleInterface* paintedFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    PaintedControls* controls = controlsOf(object);
    return widget && controls ? new PaintedWindowAccessible(widget, *controls) : nullptr;
}

void announce(QWidget* window, int index, QAccessible::Event type) {
    if (QAccessibleInterface* control = PaintedControlInterface(window, index)) {
        QAccessibleEvent event(control, type);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

PaintedControls::PaintedControls() {
    QAccessible::installFactory(paintedFactory);  // a factory installed already is not added again
}

PaintedControl MakePaintedControl(QAccessible::Role role, QString name, QRect rect, bool focusable) {
    PaintedControl control;
    control.role = role;
    control.name = std::move(name);
    control.rect = rect;
    control.state.focusable = focusable;
    // Only list items are selectable; editable text and static text are read-only. The value and
    // parent keep their defaults.
    control.state.selectable = role == QAccessible::ListItem;
    control.state.readOnly = role == QAccessible::EditableText || role == QAccessible::StaticText;
    return control;
}

QAccessibleInterface* PaintedControlInterface(QWidget* window, int index) {
    // Querying the window's interface makes it through the factory if it does not exist yet; a
    // window that is not painted gives null.
    auto* painted = dynamic_cast<PaintedWindowAccessible*>(QAccessible::queryAccessibleInterface(window));
    return painted ? painted->Control(index) : nullptr;
}

void AnnounceFocus(QWidget* window, int index) {
    if (QAccessible::isActive()) announce(window, index, QAccessible::Focus);
}

void AnnounceState(QWidget* window, int index, QAccessible::State changed) {
    if (!QAccessible::isActive()) return;
    if (QAccessibleInterface* control = PaintedControlInterface(window, index)) {
        QAccessibleStateChangeEvent event(control, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void AnnounceValue(QWidget* window, int index) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* control = PaintedControlInterface(window, index);
    // Only controls with a value send a value change.
    if (QAccessibleValueInterface* value = control ? control->valueInterface() : nullptr) {
        QAccessibleValueChangeEvent event(control, value->currentValue());
        QAccessible::updateAccessibility(&event);
    }
}

void AnnounceFocusAfterWindow(QWidget* window) {
    if (!QAccessible::isActive()) return;
    // Runs once the event loop resumes, after the window's own activation events. Nothing is sent
    // if the window has lost focus by then, or if no control is focused (index -1 gives a null
    // object).
    QTimer::singleShot(0, window, [window] {
        PaintedControls* controls = controlsOf(window);
        if (controls && window->hasFocus()) AnnounceFocus(window, controls->FocusedControl());
    });
}

void AnnounceNameChange(QWidget* window, int index) {
    if (QAccessible::isActive()) announce(window, index, QAccessible::NameChanged);
}

void AnnounceControlChanges(QWidget* window) {
    // This runs even with no assistive client, so the snapshot keeps up with the controls;
    // updateAccessibility is still called for each change.
    if (auto* painted = dynamic_cast<PaintedWindowAccessible*>(QAccessible::queryAccessibleInterface(window)))
        painted->AnnounceChanges();
}

}  // namespace voltrane
