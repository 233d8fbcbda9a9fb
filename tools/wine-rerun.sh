# Sourced by tools/windows-tests.sh: which failed tests of a CTest run under Wine get a
# second run. Only one failure earns it, the crash at exit: under Wine a test program now
# and then dies while the process ends, after GoogleTest has printed that all its tests
# passed: Wine's own code (its Unix-side ntdll) takes SIGSEGV in a second thread that is
# inside a server call as the main thread exits, also after a test that only computes.
# Any other failure (a failed assertion, a crash inside a test, a timeout) is real
# and fails the run the first time.
#
#   wine_tests_to_rerun CONSOLE TEMP  the failed tests of the run whose console log is
#                                      CONSOLE (CTest's Testing/Temporary is TEMP), one a
#                                      line, if all crashed at exit; false, naming the others
#                                      on standard error, if any did not (or none failed)
#   wine_exit_crash VERDICT OUTPUT     true if a test that CTest judged VERDICT (the word
#                                      after "***" in its console line: Failed, Timeout,
#                                      Exception: ...) and printed OUTPUT crashed at exit
#   wine_test_verdict CONSOLE NAME     that word for test NAME from CTest's console log
#   wine_test_output LASTTEST NAME     test NAME's output from Testing/Temporary/LastTest.log
#   wine_names_regex NAME...           a CTest -R expression for exactly these tests

wine_tests_to_rerun() {  # console-log testing-temporary-dir
    local console="$1" temp="$2" name crashed=() real=0
    local -a failed=()
    [ -f "$temp/LastTestsFailed.log" ] && mapfile -t failed < <(sed 's/^[0-9]*://' "$temp/LastTestsFailed.log")
    for name in "${failed[@]}"; do
        if wine_exit_crash "$(wine_test_verdict "$console" "$name")" \
                "$(wine_test_output "$temp/LastTest.log" "$name")"; then
            crashed+=("$name")
        else
            echo "   failed under Wine: $name" >&2
            real=1
        fi
    done
    [ ${#failed[@]} -gt 0 ] || { echo "   CTest failed, and named no failed test" >&2; return 1; }
    if [ "$real" = 1 ]; then
        [ ${#crashed[@]} -eq 0 ] || echo "   not run again, as the run fails anyway; crashed at exit: ${crashed[*]}" >&2
        return 1
    fi
    printf '%s\n' "${crashed[@]}"
}

wine_exit_crash() {  # verdict output
    local verdict="$1" output="$2"
    # A non-zero exit (or a signal) after the program ran to its end; a test that timed out
    # never ended, whatever it printed before.
    case "$verdict" in Failed|Exception*) ;; *) return 1 ;; esac
    # GoogleTest's closing summary, and no failed test: "[  PASSED  ] 0 tests." also comes
    # before the list of failures.
    grep -q '^\[  PASSED  \] [0-9]* tests\?\.' <<<"$output" || return 1
    ! grep -q '^\[  FAILED  \]' <<<"$output"
}

wine_test_verdict() {  # console-log name
    # " 3/40 Test  #3: Suite.Case ........***Failed    0.02 sec"
    awk -v name="$2" '
        $0 ~ /Test +#[0-9]+: / {
            line = $0
            sub(/^.*Test +#[0-9]+: /, "", line)
            if (substr(line, 1, length(name) + 1) == name " " && match(line, /\*\*\*[^ ]+( [^ ]+)?/)) {
                verdict = substr(line, RSTART + 3, RLENGTH - 3)
                sub(/ +[0-9.]+$/, "", verdict)
                print verdict
                exit
            }
        }' "$1"
}

wine_test_output() {  # LastTest.log name
    awk -v name="$2" '
        $0 ~ /^[0-9]+\/[0-9]+ Test: / {
            line = $0
            sub(/^[0-9]+\/[0-9]+ Test: /, "", line)
            mine = (line == name)
            inside = 0
            next
        }
        mine && $0 == "Output:" { inside = 1; getline; next }
        mine && $0 == "<end of output>" { exit }
        mine && inside { print }' "$1"
}

wine_names_regex() {  # name...
    local name regex=""
    for name in "$@"; do
        regex+="${regex:+|}$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$name")"
    done
    echo "^($regex)\$"
}
