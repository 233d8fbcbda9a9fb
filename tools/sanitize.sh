#!/usr/bin/env bash
# Sanitizers and fuzzing. Builds the native tree (engine, window-free presentation logic,
# command line) with AddressSanitizer and UndefinedBehaviorSanitizer in build/sanitize and
# runs its test suite; then builds each libFuzzer target with clang in build/fuzz and
# runs it for a bounded time over its corpus. Fails on any finding.
#
#   tools/sanitize.sh                          everything
#   TARVOLEN_FUZZ_SECONDS=N tools/sanitize.sh  seconds of fuzzing per target (default 30)
#
# A fuzzer's crash is saved under build/fuzz/artifacts/TARGET/; once fixed, copy it into
# fuzz/regressions/TARGET/, where every tree's fuzz_replay_TARGET test replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash tools/setup.sh
for tool in clang-14 clang++-14; do
    if ! command -v "$tool" >/dev/null; then
        echo "sanitize: $tool is missing (Debian packages clang-14 and libclang-rt-14-dev)" >&2
        exit 1
    fi
done

jobs=$(nproc)
fuzz_seconds="${TARVOLEN_FUZZ_SECONDS:-30}"
# The sanitizer and fuzzer flags are the presets' (CMakePresets.json: sanitize, fuzz).

# Every finding ends the program with an error; leaks count as findings.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer): build/sanitize"
cmake --preset sanitize >/dev/null
cmake --build build/sanitize -j "$jobs"

status=0
echo "== tests: sanitize"
# Left out here, as they run in the native tree: the browser checks (Python only, nothing of
# ours is compiled in them) and the program tests of the measuring commands (label
# measuring: their time goes into the kernels, which the unit tests here run too). A
# sanitized tree registers no disassembly checks of the kernels (TARVOLEN_CHECK_KERNELS):
# they run in the native and i686 trees.
ctest --test-dir build/sanitize --output-on-failure --timeout 300 -j "$jobs" \
    -LE 'browser|measuring' || status=1

echo "== fuzzers (clang, libFuzzer): build/fuzz, ${fuzz_seconds} s each"
cmake --preset fuzz >/dev/null
mapfile -t fuzzers < build/fuzz/fuzz-targets.txt
cmake --build build/fuzz -j "$jobs" --target $(for f in "${fuzzers[@]}"; do echo "fuzz_${f%% *}"; done)

# Leaks are the sanitizer tree's business; a fuzzer reports them at exit only.
export ASAN_OPTIONS="detect_leaks=1"
for line in "${fuzzers[@]}"; do
    name="${line%% *}"
    program="${line#* }"
    work="build/fuzz/work/$name"          # what this run finds; the repo's corpus stays as it is
    artifacts="build/fuzz/artifacts/$name"
    mkdir -p "$work" "$artifacts"
    dict=()
    [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
    inputs=("$work" "fuzz/corpus/$name")
    [ -d "fuzz/regressions/$name" ] && inputs+=("fuzz/regressions/$name")

    echo "== fuzz: $name"
    if timeout $((fuzz_seconds + 120)) "$program" -max_total_time="$fuzz_seconds" -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
            "${dict[@]}" "${inputs[@]}" >"build/fuzz/$name.log" 2>&1; then
        grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done)' \
            "build/fuzz/$name.log" || true
    else
        status=1
        tail -n 60 "build/fuzz/$name.log"
        echo "== fuzz: $name FAILED; the input is in $artifacts/"
    fi
done

if [ "$status" -ne 0 ]; then
    echo "== sanitize: FAILED"
    exit 1
fi
echo "== sanitize: all clean"
