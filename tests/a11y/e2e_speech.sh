#!/usr/bin/env bash
# What a blind person hears: the built program on the virtual mouse under its own X server, with the
# screen reader Orca running, driven by key presses only. At each step the test checks what Orca says:
# the control's name and kind, its value as the window shows it, its state, what opened, and where the
# focus went back to. In English: the focus at start, the language box, a button row and its menu
# (checked item, submenu, back from it, closed), the single-key dialog recording LCtrl+B, the DPI
# slider and stepper, the lighting step, Apply and its message box, the advanced page's sliders and
# "Name" button, and a macro recorded in the macro editor; then, in German with Orca speaking German,
# the window's title, the language box, the DPI stepper and a button row's menu.
# usage: e2e_speech.sh VOLTRANE SKIN_DIR
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
voltrane=$1 skins=$2

# shellcheck source=tests/a11y/a11y_common.sh
source "$here/a11y_common.sh"
# shellcheck source=tests/a11y/orca_speech.sh
source "$here/orca_speech.sh"

# start_program LANGUAGE NUMBER: the program installed afresh, its LANGUAGE.ini naming language
# NUMBER, started on a factory-new virtual mouse and activated; the mark is set before it starts.
start_program() {
    local app=$scratch/app-$1
    install_program "$app"
    printf '\xff\xfe' >"$app/LANGUAGE.ini"
    printf '[Setting]\r\nLanguage=%s\r\n' "$2" | iconv -f UTF-8 -t UTF-16LE >>"$app/LANGUAGE.ini"
    mark
    launch_program "$app" "$app/mouse.bin" "$scratch/voltrane-$1.log" ||
        { echo "FAIL: the window did not appear"; exit 1; }
    timeout 10 xdotool windowactivate --sync "$window"
}

# The names of roles as Orca 43 and later say them.
BUTTON="button" SPIN="spin ?button" SLIDER="slider" COMBO="combo ?box" TAB="tab"

english() {
    start_orca en_US.UTF-8
    start_program english 2
    # At start: the window, then the control that holds the focus.
    expect "start-up" "Tarnhollow GamingMouse Driver Setting" "Basic config.*$TAB"
    # The language box says the language it holds.
    press_until_heard "Language" Tab 2
    expect "language box" "Language" "$COMBO" "English"
    # A button row says what it does and that it opens a menu.
    press_until_heard "Button 1" Tab 3
    press Down Down Down
    expect "button row" "Button 4" "$BUTTON" "FORWARD" "opens a menu"
    # Its menu from the keyboard starts on the checked function.
    press shift+F10
    expect "menu opened" "FORWARD"
    press_until_heard "Basic command" Down 12
    expect "submenu item" "Basic command" "submenu"
    press Right
    expect "submenu opened" "Copy"
    press Down
    expect "submenu item" "Paste"
    press Left
    expect "submenu closed" "Basic command"
    press Escape
    expect "menu closed" "Button 4" "$BUTTON"
    # The single-key dialog: the combination recorded is heard, and read back in the key field.
    press Menu
    expect "menu opened by the menu key" "FORWARD"
    press_until_heard "Keyboard" Down 12
    press Return
    expect "single-key dialog" "Keys pressed"
    press ctrl+b
    expect "combination recorded" "OK" "Ctrl ?\+ ?B"
    press shift+Tab
    expect "key field" "Keys pressed" "Ctrl ?\+ ?B"
    press Tab Return
    expect "dialog closed" "Button 4" "$BUTTON" "Ctrl ?\+ ?B"
    # The lighting step: one spin button, stepped by the arrows.
    press_until_heard "Lighting step" Tab 4
    expect "lighting step" "Lighting step" "$SPIN" "1"
    press Up
    expect "lighting step up" "2"
    # The DPI slider and stepper say DPI as the window shows them.
    press_until_heard "DPI level" Tab 12
    expect "DPI slider" "DPI level" "$SLIDER" "1000"
    press Right
    expect "DPI slider moved" "2000"
    press Tab
    expect "DPI stepper" "DPI" "$SPIN" "2000 DPI"
    press Down
    expect "DPI stepped down" "1000 DPI"
    # Apply, its message box, and back on Apply.
    press_until_heard "OK" Tab 8
    press Right
    expect "Apply" "Apply" "$BUTTON"
    press Return
    expect "message box" "Message" "dialog"
    press Return
    expect "message box closed" "Apply" "$BUTTON"
    # The advanced page: each slider's value as shown, down to its lowest, which is 1.
    press ctrl+Tab
    expect "advanced page" "Advanced config"
    press_until_heard "Cursor Speed" Tab 6
    expect "pointer speed" "Cursor Speed" "$SLIDER"
    to_lowest "pointer speed"
    press_until_heard "Vertical Scrolling" Tab 4
    to_lowest "wheel lines"
    # The "Name" button says what it names.
    press_until_heard "Name" Tab 6
    expect "name button" "Name the selected macro" "$BUTTON"
    # A macro recorded in the macro editor: each step is heard as it comes.
    press_until_heard "Import" Tab 4
    press_until_heard "Edit" Right 6
    press Return
    expect "macro editor" "Macro editor" "Steps"
    press a
    expect "step recorded" "<A>"
    mark
    xdotool keydown Escape && sleep 1.2 && xdotool keyup Escape
    press shift+Tab shift+Tab
    expect "macro editor's OK" "OK" "$BUTTON"
    press Return
    expect "macro editor closed" "Edit" "$BUTTON"
    stop_program
    stop_orca
}

german() {
    start_orca de_DE.UTF-8
    start_program german 3
    expect "Start" "Tarnhollow GamingMouse Einstellungen" "Grundeinstellungen"
    press_until_heard "Sprache" Tab 2
    expect "Sprachauswahl" "Sprache" "Deutsch"
    press_until_heard "Taste 1" Tab 3
    press Down Down Down
    expect "Tastenzeile" "Taste 4" "öffnet ein Menü"
    press shift+F10
    expect "Menü geöffnet" "Vorwärts"
    press Escape
    expect "Menü geschlossen" "Taste 4"
    press_until_heard "DPI-Stufe" Tab 12
    expect "DPI-Schieberegler" "DPI-Stufe" "1000"
    press Tab
    expect "DPI-Drehfeld" "DPI" "1000 DPI"
    press Up
    expect "DPI höher" "2000 DPI"
    stop_program
    stop_orca
}

# to_lowest NAME: Left pressed on a slider until it is at its lowest, which the window shows as 1.
to_lowest() {
    mark
    for _ in $(seq 10); do xdotool key Left && sleep 0.1; done
    expect "$1 at its lowest" "(^| )1\.?( |$)"
    ! hears "(^| )0\.?( |$)" || fail "$1 at its lowest: Orca said '$(heard)'"
}

stop_program() {
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
}

english
german
if [ "$failures" -ne 0 ]; then
    for log in "$scratch"/speech-*.txt; do echo "--- all Orca said, $log:" && cat "$log"; done
    echo "$failures checks failed"
    exit 1
fi
echo "PASS"
