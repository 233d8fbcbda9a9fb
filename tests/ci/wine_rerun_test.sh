#!/usr/bin/env bash
# The Wine stage's rule for a second run (tools/wine-rerun.sh), on canned CTest logs: only a
# test that printed GoogleTest's all-passed summary and then failed at exit runs again.
#
#   tests/ci/wine_rerun_test.sh ROOT      ROOT is the top of the sources
set -uo pipefail
source "$1/tools/wine-rerun.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

passed_summary='[==========] 1 test from 1 test suite ran. (12 ms total)
[  PASSED  ] 1 test.'
failed_summary='[ RUN      ] KernelEffect.Copy
KernelsTest.cpp:60: Failure
Expected equality of these values:
[  FAILED  ] KernelEffect.Copy (3 ms)
[==========] 1 test from 1 test suite ran. (3 ms total)
[  PASSED  ] 0 tests.
[  FAILED  ] 1 test, listed below:
[  FAILED  ] KernelEffect.Copy'
died_inside='[ RUN      ] KernelEffect.Copy'

# One failed test of a canned run: its CTest verdict and its output.
declare -A verdict output
add_failed() {  # name verdict output
    verdict[$1]="$2"
    output[$1]="$3"
}

# Writes the canned run's console log and Testing/Temporary, as CTest would, with one test
# that passed among the failed ones.
write_run() {
    local dir="$1" name i=1
    rm -rf "$dir"; mkdir -p "$dir"
    {
        echo "Test project $dir"
        printf '%d/9 Test #%d: %s .......   Passed    0.01 sec\n' 9 9 Passing.Case
        for name in "${!verdict[@]}"; do
            printf '%d/9 Test #%d: %s ...........***%s    0.02 sec\n' "$i" "$i" "$name" "${verdict[$name]}"
            i=$((i + 1))
        done
    } >"$dir/console.log"
    : >"$dir/LastTestsFailed.log"
    i=1
    {
        echo "Start testing: Jan 04 10:13 UTC"
        for name in Passing.Case "${!verdict[@]}"; do
            printf -- '----------------------------------------------------------\n'
            printf '%d/9 Testing: %s\n%d/9 Test: %s\n' "$i" "$name" "$i" "$name"
            echo "Output:"
            echo "----------------------------------------------------------"
            if [ "$name" = Passing.Case ]; then echo "$passed_summary"; else echo "${output[$name]}"; fi
            echo "<end of output>"
            echo "Test time =   0.02 sec"
            echo "----------------------------------------------------------"
            if [ "$name" = Passing.Case ]; then echo "Test Passed."; else
                echo "Test Failed."; echo "$i:$name" >>"$dir/LastTestsFailed.log"; fi
            i=$((i + 1))
        done
    } >"$dir/LastTest.log"
}

# case title | the failed tests, as name=verdict=output-variable;... | expected: the names
# run again (sorted, space-separated), or "fail"
cases=(
    "a crash at exit after all passed runs again|Table/KernelEffect.Copy/read_128  # GetParam() = 18=Failed=passed_summary|Table/KernelEffect.Copy/read_128  # GetParam() = 18"
    "an exit crash reported as a signal runs again|Bandwidth.Copy=Exception: SegFault=passed_summary|Bandwidth.Copy"
    "every test crashed at exit: all run again|A.One=Failed=passed_summary;B.Two=Failed=passed_summary|A.One B.Two"
    "a failed assertion fails at once|KernelEffect.Copy=Failed=failed_summary|fail"
    "a crash inside the test fails at once|KernelEffect.Copy=Exception: SegFault=died_inside|fail"
    "a hang after all passed is a timeout, not an exit crash|Slow.Exit=Timeout=passed_summary|fail"
    "one real failure among exit crashes fails at once|A.One=Failed=passed_summary;B.Two=Failed=failed_summary|fail"
)

for entry in "${cases[@]}"; do
    IFS='|' read -r title tests expected <<<"$entry"
    verdict=(); output=()
    IFS=';' read -r -a specs <<<"$tests"
    for spec in "${specs[@]}"; do
        # The name may hold "=" ("# GetParam() = 18"): verdict and output are the last two fields.
    text=${spec##*=}; spec=${spec%=*}; what=${spec##*=}; name=${spec%=*}
        add_failed "$name" "$what" "${!text}"
    done
    write_run "$work/run"
    if got=$(wine_tests_to_rerun "$work/run/console.log" "$work/run" 2>"$work/stderr"); then
        got=$(sort <<<"$got" | tr '\n' ' ' | sed 's/ $//')
    else
        got=fail
    fi
    if [ "$got" = "$expected" ]; then
        echo "ok: $title"
    else
        echo "FAILED: $title: expected '$expected', got '$got'"; cat "$work/stderr"
        failures=$((failures + 1))
    fi
done

# The second run's -R expression names exactly the tests that crashed, taken literally.
# A parameterised case's CTest name carries its parameter: "... # GetParam() = 18".
regex=$(wine_names_regex 'Table/Kernel.Copy/read_128  # GetParam() = 18' 'Other.Case')
for probe in 'Table/Kernel.Copy/read_128  # GetParam() = 18|yes' 'Other.Case|yes' \
        'Table/KernelXCopy/read_128  # GetParam() = 18|no' 'Table/Kernel.Copy/read_128  # GetParam() = 180|no' \
        'Other.CaseB|no'; do
    name=${probe%|*} want=${probe##*|}
    if grep -qE "$regex" <<<"$name"; then got=yes; else got=no; fi
    if [ "$got" != "$want" ]; then
        echo "FAILED: the rerun expression $regex on $name: expected $want"
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ]
