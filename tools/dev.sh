#!/usr/bin/env bash
# Voltrane's set-up and build entry point.
#   tools/dev.sh run    install what the build needs, build, run the program
#   tools/dev.sh test   install what the build needs, build, run every test (plus the sanitizer build)
# Options:
#   --release NAME  run the tests in a Debian NAME root (e.g. trixie) made and kept in build-NAME/root:
#                   debootstrap, then the packages below installed in it, then the whole suite there
#                   (the sanitizer build runs only on the machine itself)
#   --no-install    install nothing (also VOLTRANE_NO_INSTALL=1): where apt-get is missing, or the
#                   packages come from elsewhere; docs/HACKING.md lists them for Fedora and Arch
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
# The build folders (build, build-fuzz, build-asan) go under `out`; a release root's runs use their own.
out=${VOLTRANE_OUT:-$root}

packages=(
    build-essential cmake pkg-config
    # the build writes the interface texts from the translation catalogues (tools/generate_texts.py)
    python3
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev
    libhidapi-dev libudev-dev libglib2.0-dev gsettings-desktop-schemas
    qt6-base-dev qt6-svg-dev fonts-crosextra-carlito fonts-unfonts-core fonts-noto-cjk
    # key names from the desktop's keyboard layout: xkbcommon (with its X11 part), the layouts, and
    # setxkbmap to give the test's X server other layouts
    libxkbcommon-dev libxkbcommon-x11-dev xkb-data x11-xkb-utils
    # the Debian package's test: dpkg-deb and dpkg-shlibdeps, the desktop file and metainfo validators,
    # lintian, and debootstrap for the fresh Debian root the package is installed into
    dpkg-dev desktop-file-utils appstream lintian debootstrap
    # the desktops' pointer settings stores the tests write through: dconf on a private session bus,
    # Cinnamon's schema, and KDE's own configuration tools
    dbus-daemon dconf-service dconf-gsettings-backend dconf-cli cinnamon-desktop-data libkf5config-bin
    # the window driven end to end: its own X server and window manager, real input, screenshots
    xvfb xauth xdotool openbox x11-utils imagemagick
    # what a screen reader sees of the window: the accessibility bus and registry, read through pyatspi
    at-spi2-core python3-pyatspi
    # what a screen reader says of the window (e2e_speech): Orca, and the locales it is run in
    orca locales
    # the start-up benchmark watches the X server for the first mapped window
    libxcb1-dev
    # the window on Wayland: Qt's Wayland platform and its client extensions (the capture dialogs ask
    # the compositor to inhibit its shortcuts), a headless compositor with a desktop background, the
    # test's virtual pointer and keyboard clients (the keyboard's keymap built by xkbcommon), and
    # screenshots
    qt6-wayland qt6-wayland-dev qt6-wayland-dev-tools qt6-base-private-dev wayland-protocols
    libwayland-dev libwayland-bin sway swaybg grim libxkbcommon-dev
    # the window under GNOME: its shell (headless, on the test's own buses), gdbus and gsettings for
    # the session, and GIO for the test's client of the shell's remote-desktop and screenshot interfaces
    gnome-shell libglib2.0-bin libglib2.0-dev
    # the window under KWin: the compositor (run headless on the test's own bus) and the description
    # of its fake-input protocol, which the test's client of KWin's input and screenshots speaks
    kwin-wayland plasma-wayland-protocols
    # the mouse through a real kernel: a virtual machine (its kernel is fetched by the test itself), a
    # static shell, udev for the guest, the initramfs archiver, and xz for the kernel's compressed modules
    qemu-system-x86 busybox-static udev cpio xz-utils
    # the shell scripts of the tests and tools checked by the lint test
    shellcheck
    # rebuilds (and those in another release's root) reuse what was compiled before
    ccache
)

install_packages() {
    [ "${VOLTRANE_NO_INSTALL:-0}" = 1 ] && return 0
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        echo "This system has no apt-get. Install the packages docs/HACKING.md lists for it" >&2
        echo "(\"Other distributions\"), then run again with --no-install." >&2
        exit 2
    fi
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET DIR [cmake options...] [--target NAME]: a preset of CMakePresets.json, built in DIR (the
# preset's own folder, or the same folder under another release's output)
build() {
    local preset=$1 dir=$2 target=()
    shift 2
    if [ "${1:-}" = --target ]; then
        target=(--target "$2")
        shift 2
    fi
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    (cd "$root" && cmake --preset "$preset" -B "$dir" "${launcher[@]}" "$@" >/dev/null)
    cmake --build "$dir" -j "$jobs" "${target[@]}"
}

run_tests() {
    echo "== build and every test on $(release_name)"
    build release "$out/build"
    # A test that fails is run once more before the suite fails: the desktop, screen-reader and virtual
    # machine tests drive real compositors, Orca and an emulated kernel on a loaded machine, where a
    # timing can miss once. The first failure stays in the log (--output-on-failure).
    ctest --test-dir "$out/build" --output-on-failure -j "$jobs" --repeat until-pass:2
    run_fuzzers
    [ "${VOLTRANE_SANITIZER_PHASE:-1}" = 1 ] || return 0
    echo "== core tests under AddressSanitizer + UndefinedBehaviorSanitizer"
    build sanitizers "$out/build-asan"
    ctest --test-dir "$out/build-asan" --output-on-failure -j "$jobs" -L core
}

release_name() {
    (. /etc/os-release && echo "${PRETTY_NAME:-$ID}")
}

# Every libFuzzer target runs for a short, fixed time under the sanitizers, starting from its seeds.
# A crash fails the run; its input is left in build-fuzz/crashes/ to become a regression file.
run_fuzzers() {
    echo "== fuzzers, ${VOLTRANE_FUZZ_SECONDS:-20} s each"
    build fuzz "$out/build-fuzz"
    mkdir -p "$out/build-fuzz/crashes"
    local fuzzer name corpus
    for fuzzer in "$out"/build-fuzz/fuzz/fuzz_*; do
        [ -x "$fuzzer" ] || continue
        name=$(basename "$fuzzer")
        corpus="$out/build-fuzz/corpus/$name"
        mkdir -p "$corpus"
        cp -r "$root/fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
        echo "-- $name"
        local log="$out/build-fuzz/$name.log"
        if ! "$fuzzer" -max_total_time="${VOLTRANE_FUZZ_SECONDS:-20}" -rss_limit_mb=2048 \
            -artifact_prefix="$out/build-fuzz/crashes/$name-" "$corpus" >"$log" 2>&1; then
            tail -n 40 "$log"
            echo "$name found a crash" >&2
            return 1
        fi
        grep -E '^(#[0-9]+ *DONE|Done)' "$log" | tail -n 1 || true
    done
}

# The program on the virtual mouse (state file build/virtual-mouse.bin). Without a display, the
# command-line tool shows the same work instead: read the mouse into a profile, apply it, verify it,
# read back.
run_program() {
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): running the command-line demonstration."
        run_demo
        return
    fi
    build release "$root/build" --target voltrane
    VOLTRANE_DEVICE="virtual:$root/build/virtual-mouse.bin" "$root/build/app/voltrane"
}

run_demo() {
    build release "$root/build" --target voltranectl
    local ctl="$root/build/app/voltranectl" demo="$root/build/demo"
    local device=(--device "virtual:$root/build/virtual-mouse.bin")
    mkdir -p "$demo"
    echo "== voltranectl read --profile Setting1.ini --macros mouse.mac"
    "$ctl" "${device[@]}" read --profile "$demo/Setting1.ini" --macros "$demo/mouse.mac" >/dev/null
    echo "== voltranectl apply Setting1.ini"
    "$ctl" "${device[@]}" --dir "$demo" apply "$demo/Setting1.ini"
    echo "== voltranectl verify Setting1.ini"
    "$ctl" "${device[@]}" verify "$demo/Setting1.ini"
    echo "== voltranectl read"
    "$ctl" "${device[@]}" read
    echo "== voltranectl decode --buttons download.bin --json"
    "$ctl" decode --buttons "$demo/download.bin" --json
}

# The packages, and with `test` the whole suite, in a Debian root of another release (build-NAME/root,
# kept between runs), with the machine's /proc, /sys, /dev and /run and this tree (at the same path)
# mounted into it for the run; whatever ends the run, they are unmounted.
in_release() {  # in_release RELEASE install|test
    local release=$1 what=$2
    chroot_dir=$root/build-$release/root
    [ "$(id -u)" -eq 0 ] || { echo "--release needs root (debootstrap, mounts, chroot)" >&2; exit 2; }
    unmount_under "$chroot_dir"
    trap 'unmount_under "$chroot_dir"' EXIT
    trap 'exit 130' INT TERM
    make_release_root "$release" "$chroot_dir"
    mount_into_root "$chroot_dir"
    local inside=(chroot "$chroot_dir" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" VOLTRANE_OUT="$root/build-$release"
        VOLTRANE_SANITIZER_PHASE=0 VOLTRANE_FUZZ_SECONDS="${VOLTRANE_FUZZ_SECONDS:-20}"
        DEBIAN_FRONTEND=noninteractive)
    [ "${VOLTRANE_NO_INSTALL:-0}" = 1 ] || "${inside[@]}" bash "$root/tools/dev.sh" install
    [ "$what" = install ] || "${inside[@]}" VOLTRANE_NO_INSTALL=1 bash "$root/tools/dev.sh" "$what"
}

# make_release_root RELEASE DIR: debootstraps RELEASE into DIR unless a finished root is there.
make_release_root() {
    local release=$1 dir=$2
    [ -f "$dir/.voltrane-root" ] && return 0
    command -v debootstrap >/dev/null || { apt-get update && install_named debootstrap; }
    rm -rf --one-file-system "$dir"
    mkdir -p "$(dirname "$dir")"
    echo "== debootstrap $release from $(debian_mirror) into $dir"
    debootstrap "$release" "$dir" "$(debian_mirror)" >"$dir.debootstrap.log" 2>&1 ||
        { tail -n 30 "$dir.debootstrap.log"; echo "debootstrap $release failed" >&2; exit 1; }
    # Services the packages bring are not started inside the root.
    printf '#!/bin/sh\nexit 101\n' >"$dir/usr/sbin/policy-rc.d"
    chmod +x "$dir/usr/sbin/policy-rc.d"
    touch "$dir/.voltrane-root"
}

install_named() {
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}

# shellcheck source=tools/debian_mirror.sh
source "$root/tools/debian_mirror.sh"

mount_into_root() {
    local dir=$1
    cp /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
    mount -t proc proc "$dir/proc"
    local from
    for from in /sys /dev /run; do
        mount --rbind "$from" "$dir$from"
        mount --make-rslave "$dir$from"
    done
    mkdir -p "$dir$root"
    mount --bind "$root" "$dir$root"
}

# unmount_under DIR: unmounts everything mounted under DIR, the deepest first.
unmount_under() {
    local dir=$1 target
    [ -d "$dir" ] || return 0
    dir=$(realpath "$dir")
    awk -v d="$dir/" 'index($5, d) == 1 {print $5}' /proc/self/mountinfo | sort -r | while read -r target; do
        umount "$target" 2>/dev/null || umount -l "$target" 2>/dev/null || true
    done
}

main() {
    local command=${1:-} release=
    shift || true
    while [ $# -gt 0 ]; do
        case $1 in
            --release) release=${2:?--release needs a Debian release name}; shift 2 ;;
            --no-install) export VOLTRANE_NO_INSTALL=1; shift ;;
            *) echo "unknown option $1" >&2; exit 2 ;;
        esac
    done
    case $command in
        test | install) if [ -n "$release" ]; then in_release "$release" "$command"; else install_packages; fi ;;&
        test) [ -n "$release" ] || run_tests ;;
        run) install_packages; run_program ;;
        install) ;;
        *) echo "usage: tools/dev.sh run|test|install [--release NAME] [--no-install]" >&2; exit 2 ;;
    esac
}

# Read whole before it runs, so that a change to this file during a run cannot change the run.
{ main "$@"; exit; }
