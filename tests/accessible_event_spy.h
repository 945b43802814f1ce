#pragma once
// What the program tells assistive technology, caught before any bridge: each event's type, the
// unique id of the object it is about, and a changed state's flags. The platform's accessibility is
// switched on while a spy lives, as it is when a screen reader runs (Qt sends no event otherwise).

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <vector>

namespace voltrane {

struct CaughtEvent {
    QAccessible::Event type;
    QAccessible::Id id;
    QAccessible::State changed;  // for StateChanged
};

class AccessibleEventSpy {
public:
    AccessibleEventSpy() {
        caught().clear();
        QAccessible::installUpdateHandler(&AccessibleEventSpy::handle);
        setPlatformActive(true);
    }
    ~AccessibleEventSpy() {
        setPlatformActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    AccessibleEventSpy(const AccessibleEventSpy&) = delete;
    AccessibleEventSpy& operator=(const AccessibleEventSpy&) = delete;

    const std::vector<CaughtEvent>& Events() const { return caught(); }
    void Clear() { caught().clear(); }
    // Whether an event of `type` about the object `id` was caught.
    bool Saw(QAccessible::Event type, QAccessible::Id id) const {
        for (const CaughtEvent& event : caught()) {
            if (event.type == type && event.id == id) return true;
        }
        return false;
    }

    // Whether the platform's accessibility could be switched on.
    static bool Available() { return platform() != nullptr; }

private:
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static void setPlatformActive(bool active) {
        if (QPlatformAccessibility* accessibility = platform()) accessibility->setActive(active);
    }
    static std::vector<CaughtEvent>& caught() {
        static std::vector<CaughtEvent> events;
        return events;
    }
    static void handle(QAccessibleEvent* event) {
        QAccessibleInterface* object = event->accessibleInterface();
        CaughtEvent caughtEvent{event->type(), object ? QAccessible::uniqueId(object) : 0, {}};
        if (event->type() == QAccessible::StateChanged)
            caughtEvent.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        caught().push_back(caughtEvent);
    }
};

}  // namespace voltrane
