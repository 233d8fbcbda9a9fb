#!/usr/bin/env bash
# Test-only stand-in for tarvolen-cli on the fleet test's nodes, which all share this one
# machine. Measurements take turns (a lock), so that each node measures alone as it would on
# a node of its own; on the node named by FLEET_SLOW_NODE the real program shares its one
# processor with a busy loop, so that its figures really are about half.
#
#   FLEET_CLI        the real tarvolen-cli
#   FLEET_LOCK       the lock file that serialises the nodes
#   FLEET_SLOW_NODE  the node to slow down
set -u

if [ "${1:-}" = compare ]; then
    exec "$FLEET_CLI" "$@"
fi

# The first processor this process may use; everything below runs on it.
allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
cpu=${allowed%%[,-]*}

exec 9>"$FLEET_LOCK"
flock 9

spinner=
if [ "${SLURMD_NODENAME:-}" = "${FLEET_SLOW_NODE:-}" ]; then
    # It dies with this script, however that ends.
    setpriv --pdeathsig KILL taskset -c "$cpu" sh -c 'while :; do :; done' 9>&- &
    spinner=$!
    trap 'kill "$spinner" 2>/dev/null' EXIT
fi
taskset -c "$cpu" "$FLEET_CLI" "$@" 9>&-
