#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
#
# What the Windows program costs while it sits idle under Wine on the
# virtual three-monitor desktop (two clocks): the figures of
# scripts/bench-idle.sh for the program's own process, the one Wine process
# that runs tarnwick.exe. The Wine server, explorer.exe and Wine's services
# are other processes and are not counted in them; the Wine server's CPU and
# wake-ups over the same window are printed after them, as every Win32 call
# that needs the server costs it a wake-up too. Not a test; read the figures.
#
#   bench-idle-windows.sh [options]
#     --seconds WHICH   on (seconds shown), off (minutes only) or both (default)
#     --rounds N        rounds (default 1); a round starts the program afresh
#                       once per configuration, in alternating order
#     --settle S        seconds after its clocks appear before measuring
#                       (default 20)
#     --measure S       seconds measured per run (default 20)
#     --display N       virtual desktop display number (default
#                       $TARNWICK_WINDOWS_DISPLAY, else a free one)
#     --build DIR       Windows build directory (default build-windows); it is
#                       built first with scripts/build-windows.sh
#
# The Wine prefix, its registry (a Windows 10 desktop in the dark theme, no
# ShowSecondsInSystemClock) and the desktop are those of the Windows
# end-to-end tests (scripts/wine-program-harness.sh). Seconds are switched on
# with the flag EnableSeconds in the program's settings folder.

set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
seconds=both runs=1 settle=20 measure=20 build_dir=build-windows
display=${TARNWICK_WINDOWS_DISPLAY:-auto}
while [[ $# -gt 0 ]]; do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --rounds) runs=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --measure) measure=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --build) build_dir=$2; shift 2 ;;
    -h | --help) sed -n '3,27p' "$0"; exit 0 ;;
    *) echo "bench-idle-windows: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ "$build_dir" = /* ]] || build_dir="$here/../$build_dir"

tag=bench-idle-windows
export TARNWICK_WINDOWS_DISPLAY=$display
set -- "$build_dir"
# shellcheck source=wine-program-harness.sh
source "$here/wine-program-harness.sh"
# shellcheck source=bench-lib.sh
source "$here/bench-lib.sh"
configs=()
bench_configs bench-idle-windows "$seconds"

# The processes of this prefix whose command line matches a pattern (the
# Wine loader started for the program becomes the program's process).
prefix_process() {  # regular expression for the command line
    local p line
    for p in /proc/[0-9]*; do
        line=$({ tr '\0' ' ' <"$p/cmdline"; } 2>/dev/null) || continue
        [[ "$line" =~ $1 ]] || continue
        { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" || continue
        echo "${p#/proc/}"
    done
}

figures=$shots/figures
: >"$figures"
echo "$tag: $runs round(s) of: ${configs[*]}; settle ${settle}s after the clocks appear, measure ${measure}s"
echo "$tag: load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for run in $(seq "$runs"); do
    order=("${configs[@]}")
    if ((run % 2 == 0 && ${#configs[@]} == 2)); then order=("${configs[1]}" "${configs[0]}"); fi
    for config in "${order[@]}"; do
        if [[ "$config" == seconds ]]; then reset_settings EnableSeconds; else reset_settings; fi
        start_program
        wait_for 600 clocks_are 150x48+3682+1032 150x48+5602+1032 ||
            fail "no clocks on monitors 2 and 3: $(clocks | tr '\n' ' ')"
        sleep "$settle"
        mapfile -t found < <(prefix_process 'tarnwick\.exe')
        [[ ${#found[@]} -eq 1 ]] || fail "not one process of tarnwick.exe in the prefix: ${found[*]}"
        own=${found[0]}
        server=$(prefix_process '(^|/)wineserver[0-9]* ' | head -n 1)
        [[ -n "$server" ]] || fail "no Wine server of the prefix"

        t0=$(date +%s.%N)
        c0=$(bench_cpu_ticks "$own"); s0=$(bench_cpu_ticks "$server"); ss0=$(bench_switches "$server")
        bench_threads "$own" >"$shots/sw0"
        sleep "$measure"
        t1=$(date +%s.%N)
        kill -0 "$own" 2>/dev/null || fail "the program ended during the measurement"
        c1=$(bench_cpu_ticks "$own"); s1=$(bench_cpu_ticks "$server"); ss1=$(bench_switches "$server")
        bench_threads "$own" >"$shots/sw1"
        rss=$(bench_status_kb "$own" VmRSS); uss=$(bench_uss_kb "$own"); dirty=$(bench_private_dirty_kb "$own")
        threads=$(bench_status_kb "$own" Threads)
        stop_program "$pid"

        seconds_measured=$(awk -v t0="$t0" -v t1="$t1" 'BEGIN { print t1 - t0 }')
        awk -v cf="$config" -v c=$((c1 - c0)) -v x=$((s1 - s0)) -v xs=$((ss1 - ss0)) -v hz="$hz" -v rss="$rss" \
            -v uss="$uss" -v dirty="$dirty" -v th="$threads" -v s="$seconds_measured" 'BEGIN {
            printf "%s cpu_s_per_min %.3f\n", cf, c / hz * 60 / s
            printf "%s rss_mb %.1f\n", cf, rss / 1024
            printf "%s uss_mb %.1f\n", cf, uss / 1024
            printf "%s private_dirty_mb %.1f\n", cf, dirty / 1024
            printf "%s threads %d\n", cf, th
            printf "%s wineserver_cpu_s_per_min %.3f\n", cf, x / hz * 60 / s
            printf "%s wineserver_wakeups_per_s %.1f\n", cf, xs / s
        }' >>"$figures"
        bench_thread_figures "$config" "$shots/sw0" "$shots/sw1" "$seconds_measured" >>"$figures"
        echo "$tag: round $run, $config done (load $(cut -d' ' -f1 /proc/loadavg))" >&2
    done
done

echo "$tag: load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
for config in "${configs[@]}"; do
    case "$config" in
    seconds) echo "seconds shown:" ;;
    minutes) echo "minutes only:" ;;
    esac
    bench_summary "$figures" "$config"
done
