#!/usr/bin/env bash
# contrib/slurm/tarvolen-nodes.sbatch under a real Slurm: munge, slurmctld and five slurmd on
# this machine (private folders under WORK, daemons on localhost), the script submitted both
# ways (one job over all nodes, a job array and its compare), with node n2 made slower on
# purpose: the group must name it, and the gate against a baseline must fail it.
#
# Five nodes, not two: two have no outlier (each is as far from their median as the other),
# and with three, one normal node that the machine's other work slowed down would move the
# median. Other work may still make a normal node an outlier, so only n2 is checked.
#
#   slurm_test.sh TARVOLEN_CLI SOURCE_DIR WORK
#
# Exit 77 (skipped) where Slurm or munge is not installed or the test does not run as root.
set -u

cli=$1
source_dir=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
script=$source_dir/contrib/slurm/tarvolen-nodes.sbatch
slow=n2
nodes=(n1 n2 n3 n4 n5)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in munged slurmctld slurmd sbatch sinfo scontrol; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (Debian: slurm-wlm, munge)"
        exit 77
    fi
done
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: slurmd launches tasks only as root"
    exit 77
fi

# Sockets, pid files and the slurmd spools (slurmstepd's sockets): munged wants a folder all
# may enter, and a socket's path must fit in 108 bytes, which a deep build tree may not leave.
run=$work/run
if [ "${#run}" -gt 64 ]; then
    run=/tmp/tarvolen-fleet-$(printf '%s' "$work" | md5sum | cut -c1-12)
fi
stop_daemons() {
    local pidfile pid name
    for pidfile in "$run"/slurmd-*.pid "$run"/slurmctld.pid "$run"/munged.pid; do
        [ -f "$pidfile" ] || continue
        pid=$(cat "$pidfile")
        name=$(basename "$pidfile" .pid)
        # A pid file of an earlier run may name a process that is no daemon of ours by now.
        if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "${name%%-*}" ] && kill "$pid" 2>/dev/null; then
            # Wait for it to go, so that the next run finds its ports and socket free.
            for _ in $(seq 50); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
        fi
        rm -f "$pidfile"
    done
}
show_logs() {
    local log
    for log in "$work"/log/*.log "$work"/jobs/*.out; do
        [ -f "$log" ] || continue
        echo "--- $log"
        tail -n 30 "$log"
    done
}
# A run the timeout killed leaves its daemons; stop them before anything else.
stop_daemons
on_exit() {
    local status=$?
    [ "$status" -eq 0 ] || show_logs
    stop_daemons
    case $run in "$work"/*) ;; *) rm -rf "$run" ;; esac
    exit "$status"
}
trap on_exit EXIT
trap 'exit 1' INT TERM HUP

rm -rf "$work" "$run"
mkdir -p "$work"/{munge,state,log,jobs} "$run/spool" || fail "cannot make $work"
chmod 700 "$work/munge"
chmod 755 "$run"

# munge with a key, socket and seed of its own.
head -c 1024 /dev/urandom >"$work/munge/munge.key"
chmod 400 "$work/munge/munge.key"

# The daemons stay in the foreground as children of this script and get SIGTERM when it
# ends, even by a SIGKILL that no trap sees (CTest's timeout); so do the waiting clients.
# A waiting client runs in the background and the script waits for it: bash runs a trap only
# between commands, and a wait can be interrupted where a command in the foreground cannot.
# A job Slurm cannot launch is held, not failed: the wait has a limit of its own.
waiting() {
    setpriv --pdeathsig TERM timeout 150 "$@" &
    wait "$!"
}
daemon() {
    setpriv --pdeathsig TERM "$@" </dev/null >>"$work/log/console.log" 2>&1 &
}
wait_for() {
    local what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what"
}

daemon munged --foreground --key-file="$work/munge/munge.key" --socket="$run/munge.sock" \
    --pid-file="$run/munged.pid" --log-file="$work/log/munged.log" \
    --seed-file="$work/munge/munged.seed"
wait_for "munged did not start" test -S "$run/munge.sock"

# Free loopback ports, chosen now, so that two build trees can run this test at once.
read -r ctld_port port1 port2 port3 port4 port5 < <(python3 -c '
import socket
held = [socket.socket() for _ in range(6)]
for s in held:
    s.bind(("127.0.0.1", 0))
print(*(s.getsockname()[1] for s in held))
')
ports=("$port1" "$port2" "$port3" "$port4" "$port5")

conf=$work/slurm.conf
{
    cat <<EOF
ClusterName=tarvolen
SlurmctldHost=localhost
SlurmctldPort=$ctld_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$run/munge.sock
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
StateSaveLocation=$work/state
SlurmdSpoolDir=$run/spool/%n
SlurmctldPidFile=$run/slurmctld.pid
SlurmdPidFile=$run/slurmd-%n.pid
SlurmctldLogFile=$work/log/slurmctld.log
SlurmdLogFile=$work/log/slurmd-%n.log
PlugStackConfig=$work/plugstack.conf
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/linear
ReturnToService=2
SlurmdParameters=config_overrides
EOF
    for i in "${!nodes[@]}"; do
        echo "NodeName=${nodes[i]} NodeHostname=localhost Port=${ports[i]} CPUs=2"
    done
    echo "PartitionName=fleet Nodes=n[1-5] Default=YES MaxTime=INFINITE State=UP"
} >"$conf"
: >"$work/plugstack.conf"
export SLURM_CONF=$conf

daemon slurmctld -D -f "$conf"
for node in "${nodes[@]}"; do
    mkdir -p "$run/spool/$node"
    daemon slurmd -D -f "$conf" -N "$node"
done

# The nodes register within seconds.
all_idle() { [ "$(sinfo -h -t idle -o '%D' 2>/dev/null)" = "${#nodes[@]}" ]; }
wait_for "the nodes did not come up" all_idle

# What each node runs: the wrapper takes turns and slows n2 down.
export TARVOLEN_CLI=$here/throttled-cli.sh
export FLEET_CLI=$cli FLEET_LOCK=$work/measure.lock FLEET_SLOW_NODE=$slow
export TARVOLEN_COMMAND="scan --from 16 --to 1024 --steps-per-doubling 1 --repeat 5"
unset TARVOLEN_BASELINE TARVOLEN_FAIL_BELOW TARVOLEN_REPORTS

# Checks a folder of reports: one valid scan report per node, and the group naming n2 in
# most of its figures.
check_reports() {
    local dir=$1
    python3 - "$cli" "$dir" "$slow" "${nodes[@]}" <<'EOF' || fail "the reports in $dir"
import json, os, subprocess, sys
cli, folder, slow, nodes = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
names = sorted(n for n in os.listdir(folder) if n.endswith(".json"))
assert names == [n + ".json" for n in nodes], names
leftovers = [n for n in os.listdir(folder) if n.startswith(".")]
assert not leftovers, ("temporary files left", leftovers)
for name in names:
    with open(os.path.join(folder, name)) as f:
        report = json.load(f)
    assert report["test"] == "scan", (name, report["test"])
    assert report["runs"] == 5 and report["points"], name
group = json.loads(subprocess.run([cli, "compare", "--format", "json", *names], cwd=folder,
                                  check=True, capture_output=True, text=True).stdout)
named = {}
for measurement in group["measurements"]:
    for figure in measurement.values():
        for label in figure["outliers"] if isinstance(figure, dict) else []:
            node = label.split(".json")[0]
            named[node] = named.get(node, 0) + 1
figures = sum(isinstance(f, dict) for m in group["measurements"] for f in m.values())
assert named.get(slow, 0) * 2 > figures, ("the slow node is no outlier in most figures", figures, named)
with open(os.path.join(folder, "compare.txt")) as f:
    verdict = f.read()
assert "outliers" in verdict and slow + ".json" in verdict.split("outliers", 1)[1], verdict
EOF
}

# One job over all nodes: srun, one exclusive task a node, then the group's compare.
waiting sbatch --wait -N "${#nodes[@]}" -o "$work/jobs/all-%j.out" "$script" "$work/all" >/dev/null ||
    fail "the job over all nodes exited with $?: $(cat "$work"/jobs/all-*.out)"
check_reports "$work/all"
grep -q "^  .*: 2 $slow.json" "$work"/jobs/all-*.out || fail "the job's output names no outlier $slow"

# A job array, one task a node, and its compare as a dependent job with the gate against a
# normal node's report of the first run: n2 fails it, and the compare exits with 1.
# The nodes take a moment to go from completing to idle; an array task that found only one
# node free would run on a node that already had one, and leave another without a report.
cp "$work/all/n1.json" "$work/baseline.json"
wait_for "the nodes did not come back idle" all_idle
array=$(sbatch --parsable --array=1-${#nodes[@]} -N 1 -o "$work/jobs/array-%A_%a.out" "$script" "$work/array") ||
    fail "the array was not submitted"
TARVOLEN_BASELINE=$work/baseline.json TARVOLEN_FAIL_BELOW=0.75 \
    waiting sbatch --wait --dependency="afterany:$array" -o "$work/jobs/compare-%j.out" \
    "$script" --compare "$work/array" >/dev/null
gate=$?
[ "$gate" -eq 1 ] || fail "the gated compare exited with $gate, not 1"
check_reports "$work/array"
grep -q "^tarvolen-nodes: gate: $slow fails against baseline.json" "$work"/jobs/compare-*.out ||
    fail "the gate did not name $slow: $(cat "$work"/jobs/compare-*.out)"

echo "ok: $slow named as the outlier by both runs and failed by the gate"
