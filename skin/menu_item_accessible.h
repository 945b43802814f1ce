#pragma once
// The items of a CMyMenu as assistive technology sees them: name, check state, the keyboard's focus,
// and for an item that opens a submenu the submenu as its child, marked as a popup and described by
// the action's "what's this" text.

namespace voltrane {

// Lets Qt's accessibility layer build the accessible object of every action of a CMyMenu this way.
// Safe to call more than once.
void InstallMenuItemAccessibility();

}  // namespace voltrane
