#!/usr/bin/env bash
#SBATCH --job-name=tarvolen-nodes
#SBATCH --ntasks-per-node=1
#SBATCH --exclusive
#SBATCH --time=00:15:00
#
# Measures every node of the allocation with tarvolen-cli, one exclusive task a node, writes
# one JSON report per node (named by host) into a shared folder and ends with a compare of
# the group that names the outliers. See README.md beside this file.
#
#   sbatch -N 16 tarvolen-nodes.sbatch DIR            all nodes in one job, then compare
#   sbatch --array=1-16 -N 1 tarvolen-nodes.sbatch DIR    one array task a node
#   sbatch --dependency=afterany:JOB tarvolen-nodes.sbatch --compare DIR    the array's compare
#
# Settings (environment; sbatch passes it on):
#   TARVOLEN_REPORTS     the shared folder, when no DIR is given
#   TARVOLEN_CLI         the program (default: tarvolen-cli on PATH)
#   TARVOLEN_COMMAND     the measurement and its options, split at blanks
#                        (default: scan --from 16 --to 65536 --steps-per-doubling 1 --repeat 5)
#   TARVOLEN_BASELINE    a reference report of the same command; with
#   TARVOLEN_FAIL_BELOW  R, each node's report is gated against it (compare --fail-below R)
#
# Exit codes: 0 done; 1 a node failed to measure or the gate failed a node; 2 bad settings,
# nothing measured.
set -u

prog=tarvolen-nodes

# Folder and program names come from the user: no control character reaches the terminal.
say() { printf '%s: %s\n' "$prog" "$(printf '%s' "$*" | tr '\001-\037\177' '?')" >&2; }

# A node name becomes a file name only when it is plainly one: letters, digits, '.', '-', '_',
# starting with a letter or digit (no '..', no hidden file, no path).
plain_name() {
    case $1 in
        '' | [!A-Za-z0-9]* | *[!A-Za-z0-9._-]*) return 1 ;;
    esac
    return 0
}

# mktemp's file is private; a report is as readable as a redirection would have made it.
publish() {
    chmod "$(printf '%o' $((0666 & ~$(umask))))" -- "$1" && mv -f -- "$1" "$2"
}

# Runs on one node: the report goes to a temporary file in the shared folder and is renamed
# into place only when the program succeeded, so a reader never sees half a report.
measure_node() {
    local dir=$1 cli=$2 node tmp rc
    shift 2
    node=${SLURMD_NODENAME:-}
    if ! plain_name "$node"; then
        printf 'tarvolen-nodes: the node name "%s" is not a plain file name: no report\n' \
            "$(printf '%s' "$node" | tr -c 'A-Za-z0-9._-' '?')" >&2
        return 1
    fi
    tmp=$(mktemp "$dir/.$node.json.XXXXXX") || return 1
    "$cli" "$@" --format json >"$tmp"
    rc=$?
    if [ "$rc" -ne 0 ]; then
        rm -f -- "$tmp"
        printf 'tarvolen-nodes: %s: %s exited with %s: no report\n' "$node" "$cli" "$rc" >&2
        return 1
    fi
    publish "$tmp" "$dir/$node.json"
}

# The group's compare, kept beside the reports as compare.txt (also atomically), and the gate
# of each report against the baseline. Arguments: the report files, relative to the folder.
compare_group() {
    local rc=0 tmp report
    if [ "$#" -lt 2 ]; then
        say "$# report(s) in $dir: nothing to compare"
        return 1
    fi
    tmp=$(mktemp "$dir/.compare.txt.XXXXXX") || return 1
    if (cd -- "$dir" && "$cli" compare "$@") >"$tmp"; then
        publish "$tmp" "$dir/compare.txt"
        cat -- "$dir/compare.txt"
    else
        rc=$?
        rm -f -- "$tmp"
        say "compare of the group exited with $rc"
        return 1
    fi
    if [ -n "${TARVOLEN_FAIL_BELOW:-}" ]; then
        for report in "$@"; do
            if ! "$cli" compare "$baseline" "$dir/$report" --fail-below "$TARVOLEN_FAIL_BELOW" >/dev/null; then
                say "gate: ${report%.json} fails against $(basename -- "$baseline")"
                rc=1
            fi
        done
        [ "$rc" -eq 0 ] && say "gate: every node passed (--fail-below $TARVOLEN_FAIL_BELOW)"
    fi
    return "$rc"
}

compare_only=false
if [ "${1:-}" = --compare ]; then
    compare_only=true
    shift
fi
if [ "$#" -gt 1 ]; then
    say "usage: tarvolen-nodes.sbatch [--compare] [DIR]"
    exit 2
fi
dir=${1:-${TARVOLEN_REPORTS:-}}
cli=${TARVOLEN_CLI:-tarvolen-cli}
baseline=${TARVOLEN_BASELINE:-}
read -r -a command <<<"${TARVOLEN_COMMAND:-scan --from 16 --to 65536 --steps-per-doubling 1 --repeat 5}"

if [ -z "$dir" ]; then
    say "no reports folder: give DIR or set TARVOLEN_REPORTS"
    exit 2
fi
if [ "${#command[@]}" -eq 0 ]; then
    say "TARVOLEN_COMMAND is empty"
    exit 2
fi
if [ -n "${TARVOLEN_FAIL_BELOW:-}" ] && [ ! -r "$baseline" ]; then
    say "TARVOLEN_FAIL_BELOW needs TARVOLEN_BASELINE, a readable report to gate against"
    exit 2
fi
if ! command -v -- "$cli" >/dev/null; then
    say "the program $cli is not found (set TARVOLEN_CLI)"
    exit 2
fi
mkdir -p -- "$dir" || exit 2
if [ ! -w "$dir" ]; then
    say "$dir: the reports folder is not writable"
    exit 2
fi

if $compare_only; then
    # An array's compare: every report in the folder.
    reports=()
    for file in "$dir"/*.json; do
        [ -f "$file" ] && reports+=("$(basename -- "$file")")
    done
    compare_group "${reports[@]}"
    exit
fi

if [ -n "${SLURM_ARRAY_TASK_ID:-}" ]; then
    # One array task: this node only; the dependent --compare job judges the group.
    measure_node "$dir" "$cli" "${command[@]}"
    exit
fi

if [ -z "${SLURM_JOB_NODELIST:-}" ]; then
    say "not inside a Slurm job: submit with sbatch"
    exit 2
fi

# One exclusive task a node; each writes its own report. A report older than the mark is an
# earlier run's: a node that failed this time must not pass on its old figures.
status=0
mark=$(mktemp "$dir/.started.XXXXXX") || exit 1
trap 'rm -f -- "$mark"' EXIT
srun --ntasks-per-node=1 --exclusive --kill-on-bad-exit=0 \
    bash -c "$(declare -f plain_name publish measure_node); measure_node \"\$@\"" measure-node \
    "$dir" "$cli" "${command[@]}" || status=1

# The reports of this job's nodes only: an older report in the folder is not this run's.
reports=()
while IFS= read -r node; do
    if ! plain_name "$node"; then
        continue
    elif [ -f "$dir/$node.json" ] && [ "$dir/$node.json" -nt "$mark" ]; then
        reports+=("$node.json")
    else
        say "$node: no report"
        status=1
    fi
done < <(scontrol show hostnames "$SLURM_JOB_NODELIST")

compare_group "${reports[@]}" || status=1
exit "$status"
