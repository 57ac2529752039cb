#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# What the program costs while it sits idle on a desktop: CPU, memory,
# threads, wake-ups (all threads and each thread), output lines, and the X
# server's CPU and wake-ups while it serves the program. Not a test (no pass
# or fail); read the figures.
#
#   bench-idle.sh [options]
#     --monitors N      monitors switched on, 1..3 (default 3: two clocks)
#     --windows N       ordinary other windows open on the desktop (default 0)
#     --move-window K   while measuring, one more window moves back and forth
#                       across monitor K (1..3; 1, the primary one, has no clock)
#     --seconds WHICH   on (seconds shown), off (minutes only) or both (default)
#     --rounds N        rounds (default 4); a round starts the program afresh
#                       once per configuration, in alternating order
#     --runs N          the same as --rounds
#     --settle S        seconds after the start before measuring (default 8)
#     --measure S       seconds measured per run (default 20)
#     --display N       virtual desktop display number (default: a free one)
#     --build DIR       Release build directory of its own (default build-bench)
#     --reg FILE        run with TARNWICK_REGISTRY_FILE=FILE (default: none; a
#                       file with ShowSecondsInSystemClock 1 shows seconds in
#                       both configurations)
#     --env NAME=VALUE  extra environment for the program (repeatable)
#     --no-build        use the program already built in DIR
#     --minimal on|off  run the minimal program beside (default on; see below)
#
# Seconds are switched on the way a user does it: the flag EnableSeconds in
# the settings folder (~/.tarnwick under a HOME of its own for every run).
# Every figure is printed as one line: its median over the runs, then the
# lowest and highest run. CPU is in seconds per minute of wall time; RSS is
# the resident size, USS the memory no other process shares (private pages,
# which include those of libraries that no other running program maps, so
# it varies with what else runs), private_dirty the private pages written
# (heap, stacks, and the page cache's dirty pages of files just written),
# anonymous the pages the process made itself (heap, stacks), which depends
# on nothing else; then USS and RSS by kind of mapping (mem_uss_mb:KIND,
# mem_rss_mb:KIND; see bench_memory_figures in scripts/bench-lib.sh);
# wake-ups are context switches per second (see scripts/bench-lib.sh), for
# all threads (also the voluntary ones alone) and then for each thread by
# name, numbered from the busiest where several share one ("tarnwick#1").
# The X server's figures include what it does for every other client, which
# on the otherwise quiet virtual desktop is little (but not with
# --move-window).
#
# The yardstick: every run also starts scripts/bench-minimal-clocks.cpp (the
# least Qt program showing the same two clocks, with one timer for the next
# change, built here with g++) at the same moment, with the same seconds
# setting, and measures it the same way over the same window; its figures
# follow the program's under "the minimal program beside it". As both map
# Qt's libraries, neither's USS counts those, whatever else runs; a library
# only the program loads still counts in its USS unless some other process
# maps it too. Its two windows sit at the top left of monitors 2 and 3,
# away from the clocks; the X server's figures include what it does for it.
#
# The Windows program under Wine: scripts/bench-idle-windows.sh.

set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
monitors=3 windows=0 move=0 seconds=both runs=4 settle=8 measure=20 display=auto build=build-bench reg="" do_build=1
minimal=on
extra_env=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --monitors) monitors=$2; shift 2 ;;
    --windows) windows=$2; shift 2 ;;
    --move-window) move=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds | --runs) runs=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --measure) measure=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --reg) reg=$(realpath "$2"); shift 2 ;;
    --env) extra_env+=("$2"); shift 2 ;;
    --no-build) do_build=0; shift ;;
    --minimal) minimal=$2; shift 2 ;;
    -h | --help) sed -n '3,53p' "$0"; exit 0 ;;
    *) echo "bench-idle: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ "$monitors" =~ ^[123]$ ]] || { echo "bench-idle: --monitors takes 1, 2 or 3" >&2; exit 2; }
[[ "$move" =~ ^[0123]$ ]] || { echo "bench-idle: --move-window takes 1, 2 or 3" >&2; exit 2; }
[[ "$minimal" =~ ^(on|off)$ ]] || { echo "bench-idle: --minimal takes on or off" >&2; exit 2; }
# shellcheck source=bench-lib.sh
source "$root/scripts/bench-lib.sh"
configs=()
bench_configs bench-idle "$seconds"
[[ "$build" = /* ]] || build="$root/$build"

cd "$root"
bench_release_program bench-idle "$build" "$do_build"
program="$build/tarnwick"
clutter="$build/bench-clutter"
if ((windows > 0 || move > 0)) && [[ ! -x "$clutter" || "$clutter" -ot scripts/bench-clutter.cpp ]]; then
    g++ -O2 -o "$clutter" scripts/bench-clutter.cpp -lxcb
fi
yardstick="$build/bench-minimal-clocks"
if [[ "$minimal" == on && ( ! -x "$yardstick" || "$yardstick" -ot scripts/bench-minimal-clocks.cpp ) ]]; then
    # shellcheck disable=SC2046  # pkg-config's words are meant to split
    g++ -O2 -fPIC -o "$yardstick" scripts/bench-minimal-clocks.cpp $(pkg-config --cflags --libs Qt5Widgets)
fi

work=$(mktemp -d)
clutter_pid="" program_pid="" mover_pid="" yardstick_pid=""
cleanup() {
    set +e
    [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [[ -n "$yardstick_pid" ]] && kill "$yardstick_pid" 2>/dev/null && wait "$yardstick_pid" 2>/dev/null
    [[ -n "$mover_pid" ]] && kill "$mover_pid" 2>/dev/null && wait "$mover_pid" 2>/dev/null
    [[ -n "$clutter_pid" ]] && kill "$clutter_pid" 2>/dev/null && wait "$clutter_pid" 2>/dev/null
    bash scripts/virtual-desktop.sh stop "$display" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

said=$(bash scripts/virtual-desktop.sh start "$display" --wm --tray)
display=${said##*DISPLAY=:}
export DISPLAY=":$display"
for k in 2 1; do
    if ((monitors <= k)); then bash scripts/virtual-desktop.sh monitor "$display" off "$k" >/dev/null; fi
done
xorg_pid=$(<"${TMPDIR:-/tmp}/tarnwick-desktop-$display/xorg.pid")

if ((windows > 0)); then
    "$clutter" "$windows" >"$work/clutter.out" &
    clutter_pid=$!
    for _ in $(seq 100); do grep -q ready "$work/clutter.out" && break; sleep 0.1; done
    grep -q ready "$work/clutter.out" || { echo "bench-idle: the clutter windows did not open" >&2; exit 1; }
fi


echo "bench-idle: $monitors monitor(s), $windows other window(s)$( ((move)) && echo ", one moving across monitor $move"), $runs round(s) of: ${configs[*]}; settle ${settle}s, measure ${measure}s"
echo "bench-idle: load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

# Starts the program for one run in a fresh HOME; sets program_pid.
start_program() {  # config run
    local home="$work/home-$1-$2"
    mkdir -p "$home/.tarnwick"
    touch "$home/.tarnwick/Updated2.4Already" "$home/.tarnwick/DisableAutoCheckForUpdates"
    [[ "$1" == seconds ]] && touch "$home/.tarnwick/EnableSeconds"
    local env_args=(HOME="$home")
    [[ -n "$reg" ]] && env_args+=(TARNWICK_REGISTRY_FILE="$reg")
    env_args+=("${extra_env[@]}")
    if [[ -z "$reg" ]]; then
        env -u TARNWICK_REGISTRY_FILE "${env_args[@]}" "$program" >"$work/out-$1-$2" 2>&1 &
    else
        env "${env_args[@]}" "$program" >"$work/out-$1-$2" 2>&1 &
    fi
    program_pid=$!
    [[ "$minimal" == on ]] || return 0
    local seconds_arg=()
    [[ "$1" == seconds ]] && seconds_arg=(--seconds)
    env -u QT_XCB_GL_INTEGRATION HOME="$home-minimal" "$yardstick" "${seconds_arg[@]}" >"$work/minimal-$1-$2" 2>&1 &
    yardstick_pid=$!
}
stop_yardstick() {
    [[ -n "$yardstick_pid" ]] || return 0
    kill "$yardstick_pid"; wait "$yardstick_pid" 2>/dev/null || true; yardstick_pid=""
}

# One process's figures over the window, as lines "CONFIG FIGURE VALUE":
# measure_start before it, measure_end after.
measure_start() {  # pid tag
    bench_cpu_ticks "$1" >"$work/cpu0-$2"
    bench_threads "$1" >"$work/sw0-$2"
}
measure_end() {  # pid tag config seconds-measured
    local c0 c1 rss uss dirty anonymous threads
    c0=$(<"$work/cpu0-$2"); c1=$(bench_cpu_ticks "$1")
    bench_threads "$1" >"$work/sw1-$2"
    rss=$(bench_status_kb "$1" VmRSS); uss=$(bench_uss_kb "$1")
    dirty=$(bench_private_dirty_kb "$1"); anonymous=$(bench_anonymous_kb "$1")
    threads=$(bench_status_kb "$1" Threads)
    awk -v cf="$3" -v c=$((c1 - c0)) -v hz="$hz" -v rss="$rss" -v uss="$uss" -v dirty="$dirty" \
        -v anonymous="$anonymous" -v th="$threads" -v s="$4" 'BEGIN {
        printf "%s cpu_s_per_min %.3f\n", cf, c / hz * 60 / s
        printf "%s rss_mb %.1f\n", cf, rss / 1024
        printf "%s uss_mb %.1f\n", cf, uss / 1024
        printf "%s private_dirty_mb %.1f\n", cf, dirty / 1024
        printf "%s anonymous_mb %.1f\n", cf, anonymous / 1024
        printf "%s threads %d\n", cf, th
    }'
    bench_memory_figures "$1" "$3"
    bench_thread_figures "$3" "$work/sw0-$2" "$work/sw1-$2" "$4"
}

# The window that moves across a monitor while measuring: started a second
# before, so that its opening is not measured.
start_mover() {
    ((move)) || return 0
    "$clutter" --move $(((move - 1) * 1920 + 40)) $((move * 1920 - 40)) >"$work/mover.out" &
    mover_pid=$!
    sleep 1
}
stop_mover() {
    [[ -n "$mover_pid" ]] || return 0
    kill "$mover_pid"; wait "$mover_pid" 2>/dev/null || true; mover_pid=""
}

: >"$work/figures"
for run in $(seq "$runs"); do
    order=("${configs[@]}")
    if ((run % 2 == 0 && ${#configs[@]} == 2)); then order=("${configs[1]}" "${configs[0]}"); fi
    for config in "${order[@]}"; do
        out="$work/out-$config-$run"
        start_program "$config" "$run"
        sleep "$settle"
        kill -0 "$program_pid" 2>/dev/null || { echo "bench-idle: the program ended early:" >&2; tail "$out" >&2; exit 1; }
        if [[ -n "$yardstick_pid" ]] && ! kill -0 "$yardstick_pid" 2>/dev/null; then
            echo "bench-idle: the minimal program ended early:" >&2; tail "$work/minimal-$config-$run" >&2; exit 1
        fi
        start_mover

        t0=$(date +%s.%N)
        x0=$(bench_cpu_ticks "$xorg_pid"); xs0=$(bench_switches "$xorg_pid")
        measure_start "$program_pid" program
        [[ -n "$yardstick_pid" ]] && measure_start "$yardstick_pid" minimal
        l0=$(wc -l <"$out")
        sleep "$measure"
        if ! kill -0 "$program_pid" 2>/dev/null; then
            # A program that ended (or restarted itself, which gives it a new
            # process) during the window has no figures for this run.
            stop_mover
            stop_yardstick
            wait "$program_pid" 2>/dev/null && code=0 || code=$?
            echo "bench-idle: run $run ($config): the program ended during the measurement (exit code $code); its last lines:" >&2
            tail -n 5 "$out" >&2
            program_pid=""
            continue
        fi
        t1=$(date +%s.%N)
        x1=$(bench_cpu_ticks "$xorg_pid"); xs1=$(bench_switches "$xorg_pid")
        l1=$(wc -l <"$out")
        seconds_measured=$(awk -v t0="$t0" -v t1="$t1" 'BEGIN { print t1 - t0 }')
        measure_end "$program_pid" program "$config" "$seconds_measured" >>"$work/figures"
        if [[ -n "$yardstick_pid" ]] && kill -0 "$yardstick_pid" 2>/dev/null; then
            measure_end "$yardstick_pid" minimal "minimal-$config" "$seconds_measured" >>"$work/figures"
        fi
        stop_mover
        stop_yardstick

        kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
        awk -v cf="$config" -v x=$((x1 - x0)) -v xs=$((xs1 - xs0)) -v hz="$hz" -v l=$((l1 - l0)) \
            -v s="$seconds_measured" 'BEGIN {
            printf "%s output_lines_per_min %.1f\n", cf, l * 60 / s
            printf "%s xorg_cpu_s_per_min %.3f\n", cf, x / hz * 60 / s
            printf "%s xorg_wakeups_per_s %.1f\n", cf, xs / s
        }' >>"$work/figures"
        echo "bench-idle: round $run, $config done (load $(cut -d' ' -f1 /proc/loadavg))" >&2
    done
done

echo "bench-idle: load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
[[ -s "$work/figures" ]] || { echo "bench-idle: no run gave figures" >&2; exit 1; }
for config in "${configs[@]}"; do
    case "$config" in
    seconds) echo "seconds shown:" ;;
    minutes) echo "minutes only:" ;;
    esac
    bench_summary "$work/figures" "$config"
    if grep -q "^minimal-$config " "$work/figures"; then
        echo "  the minimal program beside it:"
        bench_summary "$work/figures" "minimal-$config" | sed 's/^/  /'
    fi
done
