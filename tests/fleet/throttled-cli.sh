#!/usr/bin/env bash
# Test-only stand-in for tarvolen-cli on the fleet test's nodes, which all share this one
# machine. Measurements take turns (a lock), so that each node measures alone as it would on
# a node of its own; on the node named by FLEET_SLOW_NODE the real program shares one
# processor with two busy loops, so that its figures really are about a third.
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
taskset -c "$cpu" "$FLEET_CLI" "$@" 9>&-
