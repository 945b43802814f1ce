#!/usr/bin/env python3
"""Orca started the way its own launcher starts it, with the settings folder given, but without the
launcher's look for other Orca instances of the user: that launcher refuses to start beside one and,
told to replace it, kills every process of the user named "orca", a person's own screen reader or
a test running beside this one included.

usage: orca_run.py SETTINGS_FOLDER
"""
import sys

from orca import orca


def settings_manager():
    """Orca's settings manager: a function of its main module up to Orca 4x, a module of its own with
    snake_case methods later."""
    if hasattr(orca, "getSettingsManager"):
        return orca.getSettingsManager(), "getPrefsDir"
    from orca import settings_manager as module

    return module.get_manager(), "get_prefs_dir"


def main():
    manager, prefs_dir = settings_manager()
    manager.activate(sys.argv[1], {})
    sys.path.insert(0, getattr(manager, prefs_dir)())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
