#!/usr/bin/env bash
# contrib/slurm/tarvolen-nodes.sbatch without Slurm: its refusals, the node-name check and the
# report that only a successful run replaces. An array task needs nothing of Slurm but its
# variables, so the script runs here as one.
#
#   script_test.sh SOURCE_DIR WORK
set -u

script=$1/contrib/slurm/tarvolen-nodes.sbatch
work=$2
failures=0

rm -rf "$work"
mkdir -p "$work/bin"
# Stand-ins for tarvolen-cli: one that writes a report, one that writes half of one and fails.
printf '#!/bin/sh\necho "{\\"test\\": \\"scan\\"}"\n' >"$work/bin/good-cli"
printf '#!/bin/sh\necho "{\\"test\\": "\nexit 1\n' >"$work/bin/failing-cli"
chmod +x "$work/bin/good-cli" "$work/bin/failing-cli"

# run NAME WANT_STATUS WANT_TEXT [VAR=VALUE ...] -- ARGS...: the script in a clean environment.
run() {
    local name=$1 want=$2 text=$3 vars=() status
    shift 3
    while [ "$1" != -- ]; do
        vars+=("$1")
        shift
    done
    shift
    env -i PATH="$PATH" TARVOLEN_CLI="$work/bin/good-cli" "${vars[@]}" \
        bash "$script" "$@" >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -ne "$want" ] || { [ -n "$text" ] && ! grep -qF -- "$text" "$work/err"; }; then
        echo "FAIL $name: exit $status (want $want), stderr:" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
    fi
    if grep -q $'\e' "$work/err"; then
        echo "FAIL $name: an escape character reached standard error raw" >&2
        failures=$((failures + 1))
    fi
}

# The refusals: exit 2 and nothing measured.
run "no folder" 2 "no reports folder" --
run "two folders" 2 "usage" -- "$work/a" "$work/b"
run "gate without baseline" 2 "needs TARVOLEN_BASELINE" TARVOLEN_FAIL_BELOW=0.9 -- "$work/r"
run "missing program" 2 "is not found" TARVOLEN_CLI="$work/bin/no"$'\e[31m'"ne" -- "$work/r"
run "empty command" 2 "TARVOLEN_COMMAND is empty" TARVOLEN_COMMAND=" " -- "$work/r"
run "outside a job" 2 "not inside a Slurm job" -- "$work/r"
[ ! -e "$work/r" ] || [ -z "$(ls -A "$work/r")" ] || {
    echo "FAIL: a refusal wrote into the folder" >&2
    failures=$((failures + 1))
}

# Node names that are not plain file names get no report, and nothing lands outside the folder.
mkdir -p "$work/names"
for node in '' '../escape' '.hidden' 'a/b' '-rf' 'a b' $'n1\e[31m' 'n1;touch x'; do
    run "node name '$node'" 1 "is not a plain file name" \
        SLURM_ARRAY_TASK_ID=1 SLURMD_NODENAME="$node" -- "$work/names"
done
if [ -n "$(ls -A "$work/names")" ] || [ -e "$work/escape.json" ]; then
    echo "FAIL: a bad node name wrote a file: $(ls -A "$work/names" "$work")" >&2
    failures=$((failures + 1))
fi

# A plain name gets its report; a failing run later leaves that report whole and no temporary.
mkdir -p "$work/one"
run "plain node name" 0 "" SLURM_ARRAY_TASK_ID=1 SLURMD_NODENAME=node-7.rack_2 -- "$work/one"
run "failing program" 1 "no report" SLURM_ARRAY_TASK_ID=1 SLURMD_NODENAME=node-7.rack_2 \
    TARVOLEN_CLI="$work/bin/failing-cli" -- "$work/one"
if [ "$(ls -A "$work/one")" != node-7.rack_2.json ] ||
    [ "$(cat "$work/one/node-7.rack_2.json")" != '{"test": "scan"}' ]; then
    echo "FAIL: the folder holds $(ls -A "$work/one")" >&2
    failures=$((failures + 1))
fi

# A group of one is no group; a group that compare refuses leaves no compare.txt.
run "compare one report" 1 "1 report(s)" -- --compare "$work/one"
mkdir -p "$work/two"
cp "$work/one/node-7.rack_2.json" "$work/two/a.json"
cp "$work/one/node-7.rack_2.json" "$work/two/b.json"
run "compare refused" 1 "compare of the group exited with 1" \
    TARVOLEN_CLI="$work/bin/failing-cli" -- --compare "$work/two"
if [ "$(ls -A "$work/two")" != "$(printf 'a.json\nb.json')" ]; then
    echo "FAIL: a refused compare left $(ls -A "$work/two")" >&2
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "ok"
exit "$((failures > 0))"
