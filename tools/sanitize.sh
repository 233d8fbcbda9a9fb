#!/usr/bin/env bash
# Sanitizers and fuzzing. Builds the native tree (engine, window-free presentation logic,
# command line) with AddressSanitizer and UndefinedBehaviorSanitizer in build/sanitize, and
# each libFuzzer target with clang in build/fuzz; runs the sanitizer tree's tests, then every
# fuzz target for a bounded time over its corpus. Fails on any finding.
#
#   tools/sanitize.sh [STEP...]                the steps in the order given, by default all:
#                                              build (both trees), test (the sanitizer tree's
#                                              tests), fuzz (every target)
#   TARVOLEN_FUZZ_SECONDS=N tools/sanitize.sh  seconds of fuzzing per target (default 30); the
#                                              targets run at the same time
#
# A fuzzer's crash is saved under build/fuzz/artifacts/TARGET/; once fixed, copy it into
# fuzz/regressions/TARGET/, where every tree's fuzz_replay_TARGET test replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/phase.sh

bash tools/setup.sh
for tool in clang-14 clang++-14; do
    if ! command -v "$tool" >/dev/null; then
        echo "sanitize: $tool is missing (Debian packages clang-14 and libclang-rt-14-dev)" >&2
        exit 1
    fi
done

steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(build test fuzz)
for step in "${steps[@]}"; do
    case "$step" in build|test|fuzz) ;; *) echo "sanitize: no step '$step' (build, test, fuzz)" >&2; exit 2 ;; esac
done
jobs=$(nproc)
fuzz_seconds="${TARVOLEN_FUZZ_SECONDS:-30}"
# The sanitizer and fuzzer flags are the presets' (CMakePresets.json: sanitize, fuzz).

# Every finding ends the program with an error; leaks count as findings.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

builds() {
    phase "sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer): build/sanitize"
    cmake --preset sanitize >/dev/null
    cmake --build build/sanitize -j "$jobs"

    phase "fuzzer build (clang, libFuzzer): build/fuzz"
    cmake --preset fuzz >/dev/null
    cmake --build build/fuzz -j "$jobs" --target $(awk '{ print "fuzz_" $1 }' build/fuzz/fuzz-targets.txt)
}

tests() {
    phase "tests: sanitize"
    # Left out here, as they run in the native tree: the browser checks (Python only, nothing
    # of ours is compiled in them) and the program tests of the measuring commands (label
    # measuring: their time goes into the kernels, which the unit tests here run too). A
    # sanitized tree registers no disassembly checks of the kernels (TARVOLEN_CHECK_KERNELS):
    # they run in the native and i686 trees.
    ctest --test-dir build/sanitize --output-on-failure --timeout 300 -j "$jobs" \
        -LE 'browser|measuring' || status=1
}

# One fuzzer: its bounded run over its corpus; the log in build/fuzz/NAME.log.
fuzz_one() {  # name program
    local name="$1" program="$2"
    local work="build/fuzz/work/$name"          # what this run finds; the repo's corpus stays as it is
    local artifacts="build/fuzz/artifacts/$name"
    mkdir -p "$work" "$artifacts"
    local dict=()
    [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
    local inputs=("$work" "fuzz/corpus/$name")
    [ -d "fuzz/regressions/$name" ] && inputs+=("fuzz/regressions/$name")
    timeout $((fuzz_seconds + 120)) "$program" -max_total_time="$fuzz_seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "${dict[@]}" "${inputs[@]}" >"build/fuzz/$name.log" 2>&1
}

fuzzing() {
    local targets names=() pids=() i name line
    mapfile -t targets < build/fuzz/fuzz-targets.txt   # "name program" a line
    phase "fuzzing: ${#targets[@]} targets at once, ${fuzz_seconds} s each"
    # Leaks are the sanitizer tree's business; a fuzzer reports them at exit only.
    local -x ASAN_OPTIONS="detect_leaks=1"
    # All at once: each run is bounded by the clock, so together they take one run's time.
    trap 'kill "${pids[@]}" 2>/dev/null; exit 130' INT TERM   # no fuzzer outlives an interrupted run
    for line in "${targets[@]}"; do
        names+=("${line%% *}")
        fuzz_one "${line%% *}" "${line#* }" &
        pids+=($!)
    done
    for i in "${!names[@]}"; do
        name="${names[$i]}"
        echo "== fuzz: $name"
        if wait "${pids[$i]}"; then
            grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done)' \
                "build/fuzz/$name.log" || true
        else
            status=1
            tail -n 60 "build/fuzz/$name.log"
            echo "== fuzz: $name FAILED; the input is in build/fuzz/artifacts/$name/"
        fi
    done
    trap - INT TERM
}

status=0
for step in "${steps[@]}"; do
    case "$step" in
        build) builds ;;
        test) tests ;;
        fuzz) fuzzing ;;
    esac
done
phase "sanitize: done"

if [ "$status" -ne 0 ]; then
    echo "== sanitize: FAILED"
    exit 1
fi
echo "== sanitize: all clean"
