#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# What the program costs while it sits idle on a desktop: CPU, memory,
# threads, wake-ups, output lines, and the X server's CPU on its behalf.
# Not a test (no pass or fail); read the figures.
#
#   bench-idle.sh [options]
#     --monitors N      monitors switched on, 1..3 (default 3: two clocks)
#     --windows N       ordinary other windows open on the desktop (default 0)
#     --runs N          fresh starts of the program measured (default 5)
#     --settle S        seconds after the start before measuring (default 15)
#     --measure S       seconds measured per run (default 30)
#     --display N       virtual desktop display number (default 86)
#     --build DIR       Release build directory of its own (default build-bench)
#     --reg FILE        run with TARNWICK_REGISTRY_FILE=FILE (default: none)
#     --env NAME=VALUE  extra environment for the program (repeatable)
#     --no-build        use the program already built in DIR
#
# Every figure is printed as one line: its median over the runs, then the
# lowest and highest run. CPU is in seconds per minute of wall time; RSS is
# the resident size, USS the memory no other process shares (private pages);
# wake-ups are context switches per second summed over all threads.

set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
monitors=3 windows=0 runs=5 settle=15 measure=30 display=86 build=build-bench reg="" do_build=1
extra_env=()
while [[ $# -gt 0 ]]; do
    case "$1" in
    --monitors) monitors=$2; shift 2 ;;
    --windows) windows=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --measure) measure=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --reg) reg=$(realpath "$2"); shift 2 ;;
    --env) extra_env+=("$2"); shift 2 ;;
    --no-build) do_build=0; shift ;;
    -h | --help) sed -n '3,24p' "$0"; exit 0 ;;
    *) echo "bench-idle: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ "$monitors" =~ ^[123]$ ]] || { echo "bench-idle: --monitors takes 1, 2 or 3" >&2; exit 2; }
[[ "$build" = /* ]] || build="$root/$build"

cd "$root"
if ((do_build)); then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$build" --target tarnwick >/dev/null
fi
program="$build/tarnwick"
[[ -x "$program" ]] || { echo "bench-idle: no program at $program" >&2; exit 1; }
clutter="$build/bench-clutter"
if ((windows > 0)) && [[ ! -x "$clutter" || "$clutter" -ot scripts/bench-clutter.cpp ]]; then
    g++ -O2 -o "$clutter" scripts/bench-clutter.cpp -lxcb
fi

work=$(mktemp -d)
clutter_pid="" program_pid=""
cleanup() {
    set +e
    [[ -n "$program_pid" ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [[ -n "$clutter_pid" ]] && kill "$clutter_pid" 2>/dev/null && wait "$clutter_pid" 2>/dev/null
    bash scripts/virtual-desktop.sh stop "$display" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

bash scripts/virtual-desktop.sh start "$display" --wm --tray >/dev/null
export DISPLAY=":$display"
for k in 2 1; do
    if ((monitors <= k)); then bash scripts/virtual-desktop.sh monitor "$display" off "$k" >/dev/null; fi
done
xorg_pid=$(<"/tmp/tarnwick-desktop-$display/xorg.pid")

if ((windows > 0)); then
    "$clutter" "$windows" >"$work/clutter.out" &
    clutter_pid=$!
    for _ in $(seq 100); do grep -q ready "$work/clutter.out" && break; sleep 0.1; done
    grep -q ready "$work/clutter.out" || { echo "bench-idle: the clutter windows did not open" >&2; exit 1; }
fi

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime of all threads
# "tid switches" per live thread, voluntary plus involuntary.
switches() {
    local t
    for t in /proc/"$1"/task/*; do
        awk -v tid="${t##*/}" '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print tid, n }' "$t/status" \
            2>/dev/null || true
    done
}
status_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
uss_kb() { awk '/^Private_(Clean|Dirty):/ { n += $2 } END { print n }' "/proc/$1/smaps_rollup"; }

echo "bench-idle: $monitors monitor(s), $windows other window(s), $runs run(s), settle ${settle}s, measure ${measure}s"
echo "bench-idle: load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

: >"$work/figures"
for run in $(seq "$runs"); do
    home="$work/home$run"
    mkdir -p "$home/.tarnwick"
    touch "$home/.tarnwick/Updated2.4Already" "$home/.tarnwick/DisableAutoCheckForUpdates"
    env_args=(HOME="$home")
    [[ -n "$reg" ]] && env_args+=(TARNWICK_REGISTRY_FILE="$reg")
    env_args+=("${extra_env[@]}")
    if [[ -z "$reg" ]]; then
        env -u TARNWICK_REGISTRY_FILE "${env_args[@]}" "$program" >"$work/out$run" 2>&1 &
    else
        env "${env_args[@]}" "$program" >"$work/out$run" 2>&1 &
    fi
    program_pid=$!
    sleep "$settle"
    kill -0 "$program_pid" 2>/dev/null || { echo "bench-idle: the program ended early:" >&2; tail "$work/out$run" >&2; exit 1; }

    t0=$(date +%s.%N)
    c0=$(cpu_ticks "$program_pid"); x0=$(cpu_ticks "$xorg_pid")
    switches "$program_pid" >"$work/sw0"
    l0=$(wc -l <"$work/out$run")
    sleep "$measure"
    if ! kill -0 "$program_pid" 2>/dev/null; then
        # A program that ended (or restarted itself, which gives it a new
        # process) during the window has no figures for this run.
        wait "$program_pid" 2>/dev/null && code=0 || code=$?
        echo "bench-idle: run $run: the program ended during the measurement (exit code $code); its last lines:" >&2
        tail -n 5 "$work/out$run" >&2
        program_pid=""
        continue
    fi
    t1=$(date +%s.%N)
    c1=$(cpu_ticks "$program_pid"); x1=$(cpu_ticks "$xorg_pid")
    switches "$program_pid" >"$work/sw1"
    l1=$(wc -l <"$work/out$run")
    rss=$(status_kb "$program_pid" VmRSS); uss=$(uss_kb "$program_pid"); threads=$(status_kb "$program_pid" Threads)
    # Threads alive at both looks count their difference, new ones all of theirs.
    sw=$(awk 'NR == FNR { before[$1] = $2; next } { n += $2 - ($1 in before ? before[$1] : 0) } END { print n }' \
        "$work/sw0" "$work/sw1")

    kill "$program_pid"; wait "$program_pid" 2>/dev/null || true; program_pid=""
    awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v hz="$hz" -v rss="$rss" -v uss="$uss" \
        -v th="$threads" -v sw="$sw" -v l=$((l1 - l0)) -v t0="$t0" -v t1="$t1" 'BEGIN {
        s = t1 - t0
        printf "cpu_s_per_min %.3f\n", c / hz * 60 / s
        printf "xorg_cpu_s_per_min %.3f\n", x / hz * 60 / s
        printf "rss_mb %.1f\n", rss / 1024
        printf "uss_mb %.1f\n", uss / 1024
        printf "threads %d\n", th
        printf "wakeups_per_s %.1f\n", sw / s
        printf "output_lines_per_min %.1f\n", l * 60 / s
    }' >>"$work/figures"
    echo "bench-idle: run $run done" >&2
done

echo "bench-idle: load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
[[ -s "$work/figures" ]] || { echo "bench-idle: no run gave figures" >&2; exit 1; }
for figure in cpu_s_per_min xorg_cpu_s_per_min rss_mb uss_mb threads wakeups_per_s output_lines_per_min; do
    awk -v f="$figure" '$1 == f { print $2 }' "$work/figures" | sort -g | awk -v f="$figure" '
        { v[NR] = $1 }
        END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%-22s median %9.3f   min %9.3f   max %9.3f   (%d runs)\n", f, m, v[1], v[NR], NR
        }'
done
