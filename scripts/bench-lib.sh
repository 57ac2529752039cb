# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# What the idle benchmarks share, to be sourced: looks at a process through
# /proc (CPU, memory, wake-ups of each of its threads) and the summary of
# figures gathered over several runs. Not a program of its own.
#
# A wake-up is a context switch: every time a thread goes to sleep or is
# put off the processor (voluntary plus involuntary switches in
# /proc/PID/task/TID/status), so a thread that sleeps and wakes once counts
# about one; on a loaded machine the involuntary ones (the thread was put
# off the processor) grow, so the voluntary ones are also given alone. A
# figures file holds one line per figure and run:
# "CONFIGURATION FIGURE VALUE"; a figure "thread:NAME" is the wake-ups per
# second of the thread named NAME (/proc/PID/task/TID/comm, spaces as "_").

hz=$(getconf CLK_TCK)  # used by the scripts that source this
export hz

bench_cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # utime + stime of all threads
bench_status_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
# USS counts the pages of libraries as private while no other process maps
# them, so it drops when another program using the same libraries (Qt)
# runs beside; the private dirty pages (heap, stacks, written data) do not
# depend on that.
bench_uss_kb() { awk '/^Private_(Clean|Dirty):/ { n += $2 } END { print n }' "/proc/$1/smaps_rollup"; }
bench_private_dirty_kb() { awk '/^Private_Dirty:/ { n += $2 } END { print n }' "/proc/$1/smaps_rollup"; }
# The pages the process made itself (heap, stacks, copies of library pages
# it wrote to): unlike private dirty, which also counts the page cache's
# dirty pages of a file just written (a program just built, until the
# kernel writes it back), and unlike USS, this depends on nothing else.
bench_anonymous_kb() { awk '/^Anonymous:/ { n += $2 } END { print n }' "/proc/$1/smaps_rollup"; }

# Where a process's memory is, from /proc/PID/smaps: one figure line per
# kind of mapping, "PREFIX mem_uss_mb:KIND" (private pages, as USS) and
# "PREFIX mem_rss_mb:KIND" (resident). Kinds: the program's own file, Qt's
# libraries, Qt's plugins, other libraries, other files (fonts, caches),
# heap (the brk heap and anonymous mappings: malloc's arenas and large
# blocks) and stacks (the main one and every anonymous mapping of exactly
# the default thread stack size, which glibc gives each thread).
bench_memory_figures() {  # pid prefix
    local stack_kb
    stack_kb=$(ulimit -s)
    [[ "$stack_kb" =~ ^[0-9]+$ ]] || stack_kb=8192
    awk -v exe="$(readlink "/proc/$1/exe")" -v prefix="$2" -v stack_kb="$stack_kb" '
        function add() { if (kind != "") { rss[kind] += r; uss[kind] += p } }
        /^[0-9a-f]+-[0-9a-f]+ / {
            add(); r = p = 0; path = $6
            if (path == exe) kind = "program"
            else if (path ~ /\/libQt5[^\/]*\.so/) kind = "qt_libraries"
            else if (path ~ /\/qt5\/plugins\//) kind = "qt_plugins"
            else if (path ~ /\.so(\.[0-9]+)*$/) kind = "other_libraries"
            else if (path == "[stack]") kind = "stacks"
            else if (path == "" || path == "[heap]") kind = "heap"
            else if (path ~ /^\[/) kind = ""  # vdso, vvar: the kernel pages
            else kind = "other_files"
            next
        }
        /^Size:/ { if (kind == "heap" && path == "" && $2 == stack_kb) kind = "stacks" }
        /^Rss:/ { r = $2 }
        /^Private_(Clean|Dirty):/ { p += $2 }
        END {
            add()
            split("program qt_libraries qt_plugins other_libraries other_files heap stacks", kinds, " ")
            for (i = 1; i in kinds; i++) {
                printf "%s mem_uss_mb:%s %.2f\n", prefix, kinds[i], uss[kinds[i]] / 1024
                printf "%s mem_rss_mb:%s %.2f\n", prefix, kinds[i], rss[kinds[i]] / 1024
            }
        }' "/proc/$1/smaps"
}

# "TID NAME SWITCHES VOLUNTARY" for every live thread of the process; the
# main thread's name gets "(main)".
bench_threads() {
    local t name
    for t in /proc/"$1"/task/*; do
        name=$({ tr ' ' '_' <"$t/comm"; } 2>/dev/null) || continue
        [[ "${t##*/}" == "$1" ]] && name+="(main)"
        awk -v tid="${t##*/}" -v name="$name" '/^(non)?voluntary_ctxt_switches/ { n += $2 }
            /^voluntary_ctxt_switches/ { v = $2 }
            END { if (n != "") print tid, name, n, v }' "$t/status" 2>/dev/null || true
    done | sort -n
}

# Switches of all threads of a process summed, for processes whose threads
# need no names (the X server, the Wine server).
bench_switches() {
    bench_threads "$1" | awk '{ n += $3 } END { print n + 0 }'
}

# Appends the wake-up figures of one run: all threads, and each thread by
# name; threads that share a name are numbered from the one that woke most
# ("tarnwick#1"), as the order they are made in varies from run to run. Threads alive at both looks count their difference, new
# ones all of theirs; threads that ended in between are not counted.
bench_thread_figures() {  # config before-file after-file seconds >>figures
    awk -v config="$1" -v s="$4" 'NR == FNR { before[$1] = $3; voluntary[$1] = $4; next }
        {
            d = $3 - ($1 in before ? before[$1] : 0)
            total += d; n++; name[n] = $2; wakes[n] = d; count[$2]++
            slept += $4 - ($1 in voluntary ? voluntary[$1] : 0)
        }
        END {
            printf "%s wakeups_per_s %.1f\n", config, total / s
            printf "%s voluntary_wakeups_per_s %.1f\n", config, slept / s
            for (i = 1; i <= n; i++) {
                label = name[i]
                if (count[label] > 1) {
                    rank = 1
                    for (k = 1; k <= n; k++)
                        if (name[k] == name[i] && (wakes[k] > wakes[i] || (wakes[k] == wakes[i] && k < i))) rank++
                    label = label "#" rank
                }
                printf "%s thread:%s %.1f\n", config, label, wakes[i] / s
            }
        }' "$2" "$3"
}

# Median, lowest and highest of every figure of one configuration, one line
# each; thread names missing from a run count 0 there.
bench_summary() {  # figures-file config
    local file=$1 config=$2 runs figure label values
    runs=$(awk -v c="$config" '$1 == c && $2 == "cpu_s_per_min"' "$file" | wc -l)
    for figure in $(awk -v c="$config" '$1 == c && !seen[$2]++ { print $2 }' "$file"); do
        values=$(awk -v c="$config" -v f="$figure" '$1 == c && $2 == f { print $3 }' "$file")
        label=$figure
        [[ "$figure" == thread:* ]] && label="  wakeups/s ${figure#thread:}"
        printf '%s\n' "$values" | awk -v runs="$runs" '{ print } END { for (i = NR; i < runs; i++) print 0 }' |
            sort -g | awk -v f="$label" '
            { v[NR] = $1 }
            END {
                m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                printf "  %-34s median %9.3f   low %9.3f   high %9.3f   (%d runs)\n", f, m, v[1], v[NR], NR
            }'
    done | awk '/wakeups\/s / { threads[++n] = $0; next } { print } END {
        # the threads last, the busiest first
        for (i = 1; i <= n; i++) for (k = i + 1; k <= n; k++) {
            split(threads[i], a, "median"); split(threads[k], b, "median")
            if (b[2] + 0 > a[2] + 0) { t = threads[i]; threads[i] = threads[k]; threads[k] = t }
        }
        for (i = 1; i <= n; i++) print threads[i]
    }'
}

# The configurations for --seconds: on, off or both (into the caller's
# `configs`).
# shellcheck disable=SC2034
bench_configs() {  # tag on|off|both
    case "$2" in
    on) configs=(seconds) ;;
    off) configs=(minutes) ;;
    both) configs=(seconds minutes) ;;
    *) echo "$1: --seconds takes on, off or both" >&2; exit 2 ;;
    esac
}

# The Linux program in a Release build folder of its own, built first unless
# told not to; run from the repository's root.
bench_release_program() {  # tag build-dir build(0/1)
    if (($3)); then
        cmake -S . -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
        cmake --build "$2" --target tarnwick >/dev/null
    fi
    [[ -x "$2/tarnwick" ]] || { echo "$1: no program at $2/tarnwick" >&2; exit 1; }
}
