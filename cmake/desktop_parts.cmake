# The parts of a desktop build that are found rather than required, said once for the folders that
# use them, and listed with the other packages at the end of the configuration.
#
# The Wayland extras (Qt's Wayland client library, Qt's private GUI headers and the protocol
# descriptions of wayland-protocols): capture dialogs hold the compositor's shortcuts back, key names
# come from the compositor's keymap, a second start brings the first window forward, and GNOME places
# dialogs as modal. Without them the program still runs on Wayland, without those four. A build that
# lacks them stops, unless VOLTRANE_ALLOW_MISSING_DESKTOP_PARTS says that it may.
include(FeatureSummary)
option(VOLTRANE_ALLOW_MISSING_DESKTOP_PARTS
       "Build without the parts a desktop user needs (the Wayland extras) when they are not found" OFF)

find_package(Qt6 QUIET COMPONENTS WaylandClient)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
    pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
endif()
set(XDG_ACTIVATION_XML ${WAYLAND_PROTOCOLS_DIR}/staging/xdg-activation/xdg-activation-v1.xml)
set(SHORTCUTS_INHIBIT_XML
    ${WAYLAND_PROTOCOLS_DIR}/unstable/keyboard-shortcuts-inhibit/keyboard-shortcuts-inhibit-unstable-v1.xml)

set(VOLTRANE_WAYLAND_EXTRAS OFF)
if(Qt6WaylandClient_FOUND AND TARGET Qt6::GuiPrivate AND EXISTS "${XDG_ACTIVATION_XML}"
   AND EXISTS "${SHORTCUTS_INHIBIT_XML}")
    set(VOLTRANE_WAYLAND_EXTRAS ON)
endif()
add_feature_info("Wayland extras" VOLTRANE_WAYLAND_EXTRAS
    "shortcut inhibitor of the capture dialogs, compositor keymap, activation tokens, GNOME's modal \
dialogs (needs Qt's Wayland client library and private GUI headers, and wayland-protocols)")

if(NOT VOLTRANE_WAYLAND_EXTRAS)
    set(missing "")
    if(NOT Qt6WaylandClient_FOUND)
        string(APPEND missing " Qt6WaylandClient;")
    endif()
    if(NOT TARGET Qt6::GuiPrivate)
        string(APPEND missing " Qt's private GUI headers;")
    endif()
    if(NOT EXISTS "${XDG_ACTIVATION_XML}" OR NOT EXISTS "${SHORTCUTS_INHIBIT_XML}")
        string(APPEND missing " wayland-protocols;")
    endif()
    if(VOLTRANE_ALLOW_MISSING_DESKTOP_PARTS)
        message(WARNING "Building without the Wayland extras; missing:${missing}")
    else()
        message(FATAL_ERROR "The Wayland extras a desktop user needs are missing:${missing} "
                "install them (docs/HACKING.md lists the packages), or configure with "
                "-DVOLTRANE_ALLOW_MISSING_DESKTOP_PARTS=ON to build without them.")
    endif()
endif()
