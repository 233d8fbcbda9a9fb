#!/usr/bin/env bash
# Test-only stand-in for tarvolen-cli on the fleet test's nodes, which all share this one
# machine. Measurements take turns (a lock), so that each node measures alone as it would on
# a node of its own; on the node named by FLEET_SLOW_NODE the real program shares one
# processor with two busy loops, and its report's figures are then made ten times slower: a
# time-shared processor slows what runs longer than a time slice, but the medians of short
# timed intervals mostly escape it, and on a small machine that other work keeps busy the
# healthy nodes spread by 2x and more (a quarter as fast was named in only half the figures
# once, beside another CI run): a node a tenth as fast stands clear of that.
#
#   FLEET_CLI        the real tarvolen-cli
#   FLEET_LOCK       the lock file that serialises the nodes
#   FLEET_SLOW_NODE  the node to slow down
set -u

if [ "${1:-}" = compare ]; then
    exec "$FLEET_CLI" "$@"
fi

exec 9>"$FLEET_LOCK"
flock 9

if [ "${SLURMD_NODENAME:-}" != "${FLEET_SLOW_NODE:-}" ]; then
    exec "$FLEET_CLI" "$@" 9>&-
fi

# The first processor this process may use.
allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
cpu=${allowed%%[,-]*}
spinners=()
trap 'kill "${spinners[@]}" 2>/dev/null' EXIT
for _ in 1 2; do
    # Each dies with this script, however that ends.
    setpriv --pdeathsig KILL taskset -c "$cpu" sh -c 'while :; do :; done' 9>&- &
    spinners+=("$!")
done
set -o pipefail
taskset -c "$cpu" "$FLEET_CLI" "$@" 9>&- | python3 -c '
import json, sys
report = json.load(sys.stdin)
for figure in report.get("figures", []):
    factor = 0.1 if figure["better"] == "higher" else 10.0
    figure["runs"] = [None if r is None else r * factor for r in figure["runs"]]
    for key in ("median", "p10", "p90", "min", "max"):
        if figure.get(key) is not None:
            figure[key] *= factor
json.dump(report, sys.stdout)
'
