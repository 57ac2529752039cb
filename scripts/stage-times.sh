# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the test scripts that run stages: `stage NAME` starts a stage
# (and ends the one before), `print_stage_times` lists how long each took,
# so a slow stage is seen without timing the run by hand.

stage_names=()
stage_seconds=()
stage_started=

stage() {  # name
    [ -z "$stage_started" ] || stage_seconds+=($((SECONDS - stage_started)))
    stage_names+=("$1")
    stage_started=$SECONDS
    echo "== $1"
}

print_stage_times() {  # heading
    local i
    [ -z "$stage_started" ] || stage_seconds+=($((SECONDS - stage_started)))
    stage_started=
    echo "${1:-Stage times}:"
    for i in "${!stage_names[@]}"; do
        printf '%6d s  %s\n' "${stage_seconds[$i]}" "${stage_names[$i]}"
    done
}

# The stage that was running, for a failure message.
current_stage() {
    [ ${#stage_names[@]} -eq 0 ] && echo "set-up" || echo "${stage_names[-1]}"
}
