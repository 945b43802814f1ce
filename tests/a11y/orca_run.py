#!/usr/bin/env python3
"""Orca started the way its own launcher starts it, with the settings folder given, but without the
launcher's look for other Orca instances of the user: that launcher refuses to start beside one and,
told to replace it, kills every process of the user named "orca", a person's own screen reader or
a test running beside this one included.

usage: orca_run.py SETTINGS_FOLDER
"""
import sys

from orca import orca


def main():
    manager = orca.getSettingsManager()
    manager.activate(sys.argv[1], {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
