/*
 * Links a DialogFocus over regions to what a screen reader sees: controlOf maps a region to its
 * child number by its place in the controls list, and every focus change, whether by Tab, by
 * control index or by region, goes through focusMoved, which announces the focused control and
 * repaints.
 */
#include "dialogs/focus_dialog.h"

#include <algorithm>

namespace voltrane {

FocusDialog::FocusDialog(const QImage& mask, QWidget* parent, std::vector<int> controls,
                         std::vector<int> tabOrder)
    : SkinnedDialog(mask, parent), m_controls(std::move(controls)), m_focus(std::move(tabOrder)) {}

int FocusDialog::controlOf(int region) const {
    const auto found = std::find(m_controls.begin(), m_controls.end(), region);
    // Takes the region's position in the list; for region 5 in controls {2, 3, 4, 5} that gives 3.
    return found == m_controls.end() ? -1 : static_cast<int>(found - m_controls.begin());
}

void FocusDialog::FocusControl(int index) {
    // Out-of-range indexes are ignored; if the control's region takes no focus, the false result
    // is dropped.
    if (index >= 0 && index < static_cast<int>(m_controls.size()))
        static_cast<void>(moveFocusTo(m_controls[static_cast<std::size_t>(index)], true));
}

void FocusDialog::moveFocus(bool forward) {
    forward ? m_focus.Next() : m_focus.Previous();
    focusMoved();
}

bool FocusDialog::moveFocusTo(int region, bool ring) {
    // When focus is refused, nothing is announced or repainted.
    if (!m_focus.Set(region, ring)) return false;
    focusMoved();
    return true;
}

void FocusDialog::hideFocusRing() {
    // Repaints only when a shown ring actually disappears.
    if (!m_focus.RingShown()) return;
    m_focus.HideRing();
    update();
}

void FocusDialog::focusInEvent(QFocusEvent* event) {
    SkinnedDialog::focusInEvent(event);
    AnnounceFocusAfterWindow(this);
}

// A screen reader hears where the focus is; the ring is repainted.
void FocusDialog::focusMoved() {
    AnnounceFocus(this, controlOf(m_focus.Focused()));
    update();
}

}  // namespace voltrane
