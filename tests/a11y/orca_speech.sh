# The screen reader Orca in the test's private session (sourced, not run, after a11y_common.sh), with
# no sound card and no synthesiser: what it would say is written to a file, one utterance a line, as
# soon as it is said. Braille, sounds and key echo are off, so the file holds only what the program
# makes it say.

need_tools orca

# start_orca LOCALE: Orca started in LOCALE (made with localedef in the scratch folder when the system
# lacks it, so that Orca speaks its role names in that language), its speech in `speech`; waits until
# it has greeted. Exits with a failure when it does not start.
start_orca() {
    local locale=$1 prefs=$scratch/orca-$1
    speech=$scratch/speech-$1.txt
    mkdir -p "$prefs"
    : >"$speech"
    # Orca loads this file from its settings folder at start: its settings, and a log handler on its
    # speech log that writes each utterance at once (its debug file is block-buffered).
    cat >"$prefs/orca-customizations.py" <<EOF
import logging
import orca.settings as settings
settings.enableBraille = False
settings.enableBrailleMonitor = False
settings.enableSound = False
settings.enableKeyEcho = False
settings.enableEchoByCharacter = False
settings.enableEchoByWord = False
settings.enableEchoBySentence = False
settings.enableSpeech = True
settings.speechServerFactory = "no synthesiser"
settings.speechFactoryModules = []
handler = logging.FileHandler("$speech", encoding="utf-8")
handler.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(handler)
EOF
    local env=(LANG="$locale" LC_ALL="$locale" LANGUAGE="${locale%%.*}")
    if ! locale -a | grep -qix "$(echo "$locale" | sed 's/UTF-8/utf8/')"; then
        mkdir -p "$scratch/locale"
        localedef -i "${locale%%.*}" -f UTF-8 "$scratch/locale/$locale" 2>/dev/null ||
            { echo "SKIP: the locale $locale cannot be made"; exit 77; }
        env+=(LOCPATH="$scratch/locale")
    fi
    env "${env[@]}" "$python" "$here/orca_run.py" "$prefs" >"$scratch/orca-$1.log" 2>&1 &
    orca_pid=$!
    pids+=("$orca_pid")
    wait_for 30 test -s "$speech" || { cat "$scratch/orca-$1.log"; echo "FAIL: Orca did not start"; exit 1; }
}

# stop_orca: Orca ends; killed when it has not within 5 s (it can hang on its way out).
stop_orca() {
    kill "$orca_pid" 2>/dev/null || true
    (sleep 5 && kill -9 "$orca_pid" 2>/dev/null) &
    local killer=$!
    wait "$orca_pid" 2>/dev/null || true
    kill "$killer" 2>/dev/null || true
}

# What Orca said since the last `mark`, its utterances on one line.
heard_from=0
mark() { heard_from=$(wc -l <"$speech"); }
heard() { tail -n +"$((heard_from + 1))" "$speech" | sed -E "s/^SPEECH OUTPUT: '(.*)'.*$/\1/" | paste -sd ' '; }

# hears PATTERN...: whether what Orca said since the mark matches every PATTERN (extended regular
# expressions, any case).
hears() {
    local said pattern
    said=$(heard)
    for pattern in "$@"; do grep -qiE -- "$pattern" <<<"$said" || return 1; done
}

# expect STEP PATTERN...: waits up to 8 s until Orca has said what matches every PATTERN since the
# mark; otherwise a failure of STEP that shows what it did say.
expect() {
    local step=$1
    shift
    echo "$(date +%T) $step"
    wait_for 8 hears "$@" && return 0
    fail "$step: expected /$*/, Orca said: '$(heard)'"
}

# press KEY...: the mark, then the keys, as a person types them.
press() {
    mark
    xdotool key --delay 120 "$@"
}

# press_until PATTERN KEY TIMES: KEY pressed until Orca says what matches PATTERN, at most TIMES.
press_until_heard() {
    local pattern=$1 key=$2 times=$3
    for _ in $(seq "$times"); do
        press "$key"
        wait_for 2 hears "$pattern" && return 0
    done
    fail "$key never reached /$pattern/, Orca said last: '$(heard)'"
}
