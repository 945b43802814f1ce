# shellcheck shell=bash
# The program's Wayland protocol log (WAYLAND_DEBUG=client, in $scratch/voltrane.log), read by the
# Wayland tests (sourced, not run).

# An object in the log: its interface and number, "interface@3" up to libwayland 1.22 and
# "interface#3" from 1.23 on; `wl_object INTERFACE` is the pattern (basic grep) of any one of them.
wl_object() { echo "$1[@#][0-9]*"; }

# shellcheck disable=SC2154  # scratch is the sourcing script's
# logged PATTERN: how many lines of the log match PATTERN; logged_more PATTERN N: more than N do.
logged() { grep -c -e "$1" "$scratch/voltrane.log" || true; }
logged_more() { [ "$(logged "$1")" -gt "$2" ]; }

# The compositor's grants of the program's shortcut inhibitors, and the program's releases of them.
# shellcheck disable=SC2034  # read by the sourcing scripts
granted="$(wl_object shortcuts_inhibitor_v1)\\.active()"
# shellcheck disable=SC2034  # read by the sourcing scripts
released="-> $(wl_object zwp_keyboard_shortcuts_inhibitor_v1)\\.destroy()"
