#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# A virtual desktop with three 1920x1080 monitors side by side, for the GUI
# and end-to-end tests and for trying the program without a real screen.
#
#   virtual-desktop.sh start N [--wm] [--tray]   Xorg on :N, optionally openbox and a tray
#   virtual-desktop.sh start auto [...]          the same on a display number no one uses
#   virtual-desktop.sh stop N                    stop everything started for :N
#   virtual-desktop.sh monitor N off|on K        unplug or plug monitor K (1 or 2)
#
# start prints DISPLAY=:N on its last line. With auto the X server itself
# takes the first free number, so two runs side by side (another checkout,
# another user) never pick the same one.
#
# Xvfb would give Qt a single screen, so this uses Xorg with the dummy video
# driver, whose outputs RandR can switch on and off like real monitors.
# Every process started here is recorded by PID in
# ${TMPDIR:-/tmp}/tarnwick-desktop-N and stopped by that PID; nothing is
# killed by name.

set -euo pipefail
# shellcheck source=scripts/lib/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/harness.sh"

readonly WIDTH=1920
readonly HEIGHT=1080
readonly MODE="${WIDTH}x${HEIGHT}"
readonly PACKAGES=(xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils openbox trayer
    xdotool imagemagick x11-utils)

die() {
    echo "virtual-desktop: $*" >&2
    exit 1
}

usage() {
    cat >&2 <<EOF
usage: $0 start N [--wm] [--tray]   Xorg on :N, optionally openbox and a tray
       $0 start auto [...]          the same on a free display number
       $0 stop N                    stop everything started for :N
       $0 monitor N off|on K        unplug or plug monitor K (1 or 2)
EOF
    exit 2
}

state_dir() { echo "${TMPDIR:-/tmp}/tarnwick-desktop-$1"; }
socket_of() { echo "/tmp/.X11-unix/X$1"; }

check_display_number() {
    [[ "${1:-}" =~ ^[0-9]+$ ]] || die "display number expected, got '${1:-}'"
}

# Xorg and apt need root; as another user they go through sudo. An array,
# not a function, so that "$!" of a background start is the server itself.
ROOT_PREFIX=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null 2>&1 || die "must run as root (or with sudo available)"
    ROOT_PREFIX=(sudo -n)
fi

# Installs the packages only when something is missing, so a prepared
# machine (and CI on a second run) starts without touching apt at all.
ensure_packages() {
    local missing=0 cmd
    for cmd in Xorg xrandr xdotool import xwininfo xprop openbox trayer; do
        command -v "$cmd" >/dev/null 2>&1 || missing=1
    done
    [[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]] || missing=1
    [[ $missing -eq 0 ]] && return 0
    echo "virtual-desktop: installing ${PACKAGES[*]}" >&2
    # Another apt run on the machine holds the lock for a while; wait for it.
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -q)
    "${ROOT_PREFIX[@]}" "${apt[@]}" update >&2 || die "apt-get update failed"
    "${ROOT_PREFIX[@]}" "${apt[@]}" install -y --no-install-recommends "${PACKAGES[@]}" >&2 \
        || die "apt-get install failed"
}

write_xorg_conf() {
    # 1920x1080 at 60 Hz with CVT timings (the dummy monitor rejects reduced
    # blanking). VideoRam in KiB leaves room for a framebuffer far larger
    # than three monitors.
    cat >"$1" <<EOF
Section "Device"
    Identifier "dummy-card"
    Driver "dummy"
    VideoRam 512000
EndSection

Section "Monitor"
    Identifier "dummy-monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Modeline "$MODE" 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync
EndSection

Section "Screen"
    Identifier "dummy-screen"
    Device "dummy-card"
    Monitor "dummy-monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "$MODE"
    EndSubSection
EndSection

Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
EOF
}

alive() { [[ -n "${1:-}" ]] && kill -0 "$1" 2>/dev/null; }

# The PID recorded for NAME, if that process still runs.
recorded_pid() {
    local file
    file="$(state_dir "$1")/$2.pid"
    [[ -f "$file" ]] || return 1
    local pid
    pid=$(<"$file")
    alive "$pid" || return 1
    echo "$pid"
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# trayer maps its panel once the tray selection is taken.
tray_ready() {
    local id
    for id in $(xdotool search --class trayer 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
    done
    return 1
}
socket_gone() { [[ ! -e "$(socket_of "$1")" ]]; }

stop_pid() {
    local name=$1 pid=$2
    alive "$pid" || return 0
    kill -TERM "$pid" 2>/dev/null || true
    if ! wait_for 5 ended "$pid"; then
        echo "virtual-desktop: $name ($pid) ignored TERM, killing it" >&2
        kill -KILL "$pid" 2>/dev/null || true
        wait_for 5 ended "$pid" || true
    fi
}

# Monitor K sits K monitors to the right of the primary one: adds its
# xrandr arguments to the caller's array on_args.
add_monitor_on_args() {  # K
    on_args+=(--output "DUMMY$1" --mode "$MODE" --pos "$(($1 * WIDTH))x0")
}

arrange_monitors() {
    xrandr --addmode DUMMY1 "$MODE" 2>/dev/null || true
    xrandr --addmode DUMMY2 "$MODE" 2>/dev/null || true
    local on_args=()
    add_monitor_on_args 1
    add_monitor_on_args 2
    xrandr --output DUMMY0 --mode "$MODE" --pos 0x0 --primary "${on_args[@]}"
    # The dummy outputs only count as connected after a fresh probe; without
    # it Qt would see a single screen.
    xrandr --query >/dev/null
    # Exactly 96 logical DPI in both directions, so that a clock's scale
    # factor is 1 and its geometry can be checked to the pixel. Sizes in mm
    # cannot give 96 vertically (1080 px would need 285.75 mm); Qt takes
    # Xft.dpi over them.
    echo "Xft.dpi: 96" | xrdb -merge
}

# A server that died without cleaning up (killed with SIGKILL, say) leaves
# its socket and perhaps its lock behind; they would make the next Xorg on
# the same number refuse to start. A socket that no process listens on any
# more is gone from /proc/net/unix.
clear_stale_display() {
    local lock="/tmp/.X$1-lock" sock owner
    sock=$(socket_of "$1")
    if [[ -f "$lock" ]]; then
        owner=$(tr -dc '0-9' <"$lock")
        [[ -n "$owner" ]] && alive "$owner" && return 0
        echo "virtual-desktop: removing the stale lock of :$1" >&2
        rm -f "$lock"
    fi
    if [[ -S "$sock" && -r /proc/net/unix ]] && ! grep -q " $sock\$" /proc/net/unix; then
        echo "virtual-desktop: removing the stale socket of :$1" >&2
        rm -f "$sock"
    fi
}

cmd_start() {
    local n=$1 wm=0 tray=0
    shift
    [[ "$n" == auto ]] || check_display_number "$n"
    for arg in "$@"; do
        case "$arg" in
        --wm) wm=1 ;;
        --tray) tray=1 ;;
        *) usage ;;
        esac
    done
    local dir display_arg=()
    if [[ "$n" == auto ]]; then
        # The number is known only once the server runs; until then its
        # files live in a folder of their own, renamed below.
        dir=$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-desktop-new.XXXXXX")
        mkdir -p "$dir/home"
    else
        dir=$(state_dir "$n")
        if recorded_pid "$n" xorg >/dev/null; then
            die "display :$n already runs (stop it with: $0 stop $n)"
        fi
        clear_stale_display "$n"
        [[ -e "$(socket_of "$n")" || -e "/tmp/.X$n-lock" ]] \
            && die "display :$n is taken by another X server; pick another number"
        rm -rf "$dir"
        mkdir -p "$dir/home"
        display_arg=(":$n")
    fi
    ensure_packages

    write_xorg_conf "$dir/xorg.conf"
    : >"$dir/ready"
    # -displayfd reports the number on fd 3 once the server accepts
    # connections; without a number the server takes the first free one.
    "${ROOT_PREFIX[@]}" Xorg "${display_arg[@]}" -config "$dir/xorg.conf" -noreset -nolisten tcp \
        -logfile "$dir/Xorg.log" -displayfd 3 3>"$dir/ready" </dev/null >"$dir/xorg.out" 2>&1 &
    local xpid=$!
    echo "$xpid" >"$dir/xorg.pid"
    if ! wait_for 15 grep -q "^${n/auto/[0-9][0-9]*}\$" "$dir/ready" || ! alive "$xpid"; then
        echo "virtual-desktop: Xorg :$n did not come up; the end of its log:" >&2
        tail -n 30 "$dir/Xorg.log" "$dir/xorg.out" >&2 2>/dev/null || true
        stop_pid xorg "$xpid"
        rm -rf "$dir"
        exit 1
    fi
    if [[ "$n" == auto ]]; then
        n=$(head -n1 "$dir/ready")
        check_display_number "$n"
        # A folder left by a run that was killed on this number is stale:
        # the server now holding the number is ours.
        rm -rf "$(state_dir "$n")"
        mv "$dir" "$(state_dir "$n")"
        dir=$(state_dir "$n")
    fi

    export DISPLAY=":$n"
    if ! arrange_monitors >"$dir/xrandr.out" 2>&1; then
        cat "$dir/xrandr.out" >&2
        cmd_stop "$n" >/dev/null
        die "could not arrange the three monitors"
    fi

    if ((wm)); then
        HOME="$dir/home" openbox --sm-disable </dev/null >"$dir/openbox.log" 2>&1 &
        echo "$!" >"$dir/openbox.pid"
        wait_for 10 wm_ready || { cmd_stop "$n" >/dev/null; die "openbox did not start"; }
    fi
    if ((tray)); then
        HOME="$dir/home" trayer --edge bottom --align right --widthtype request --height 24 \
            </dev/null >"$dir/trayer.log" 2>&1 &
        echo "$!" >"$dir/trayer.pid"
        wait_for 10 tray_ready || { cmd_stop "$n" >/dev/null; die "trayer did not start"; }
    fi
    echo "DISPLAY=:$n"
}

cmd_stop() {
    local n=$1
    check_display_number "$n"
    local dir
    dir=$(state_dir "$n")
    if [[ ! -d "$dir" ]]; then
        echo "virtual-desktop: nothing was started for :$n"
        return 0
    fi
    local name pid
    # Clients first, so they do not complain about a vanished server.
    for name in trayer openbox xorg; do
        if pid=$(recorded_pid "$n" "$name"); then
            stop_pid "$name" "$pid"
        fi
    done
    # A server that was killed outright cannot remove its socket itself.
    clear_stale_display "$n"
    if ! wait_for 10 socket_gone "$n"; then
        die "/tmp/.X11-unix/X$n is still there; :$n is not free yet"
    fi
    rm -rf "$dir"
    echo "virtual-desktop: stopped :$n"
}

cmd_monitor() {
    local n=$1 state=$2 k=$3
    check_display_number "$n"
    [[ "$k" =~ ^[12]$ ]] || die "monitor 1 or 2 expected, got '$k'"
    recorded_pid "$n" xorg >/dev/null || die "display :$n is not running"
    export DISPLAY=":$n"
    case "$state" in
    off) xrandr --output "DUMMY$k" --off ;;
    on)
        local on_args=()
        add_monitor_on_args "$k"
        xrandr "${on_args[@]}"
        ;;
    *) usage ;;
    esac
    xrandr --query >/dev/null
    echo "DISPLAY=:$n"
}

main() {
    [[ $# -ge 2 ]] || usage
    local cmd=$1
    shift
    case "$cmd" in
    start) cmd_start "$@" ;;
    stop) [[ $# -eq 1 ]] || usage; cmd_stop "$1" ;;
    monitor) [[ $# -eq 3 ]] || usage; cmd_monitor "$1" "$2" "$3" ;;
    *) usage ;;
    esac
}

main "$@"
