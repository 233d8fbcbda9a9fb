"""tarvolen-cli on a machine this one is not: an emulated Linux with 8 processors in two
packages, each package its own NUMA node (tools/guest/numa-guest.sh). Figures under software
emulation measure the emulator and are not judged; what is judged is what the program sees of
the machine, where it runs its threads, its exit codes and its reports."""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

SKIP = 77
GUEST = {"processors": 8, "nodes": 2}

# What runs in the guest, one boot for all: a name, then the arguments.
COMMANDS = """
info info
info_json info --format json
c2c c2c --processors 0,1,4 --format json
bandwidth bandwidth --kernels read-128 --sizes 64,4096 --threads all --format json
spread bandwidth --kernels read-128 --sizes 64 --threads 4 --placement spread --format json
threads_refused bandwidth --kernels read-128 --sizes 64 --threads 33
numa numa --sizes 1024,2048 --format json
numa_unknown_node numa --nodes 0,2
"""

_runs = {}


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read().replace("\r\n", "\n")
    except FileNotFoundError:
        return ""


def boot(program):
    """Runs COMMANDS in one boot of the guest; each name's exit code, output and errors."""
    with tempfile.TemporaryDirectory() as work:
        commands = os.path.join(work, "commands")
        results = os.path.join(work, "results.log")
        with open(commands, "w") as f:
            f.write(COMMANDS.strip() + "\n")
        script = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "guest", "numa-guest.sh")
        status = subprocess.run(["bash", script, program, commands, results]).returncode
        if status == SKIP:
            sys.exit(SKIP)
        log = read_text(results)
        console = read_text(results + ".console")
    if status != 0 or "@@guest done" not in log:
        raise AssertionError(f"the guest ended with {status}:\n{log[-3000:]}\n"
                             f"its console:\n{console[-3000:]}")
    header = re.search(r"@@guest nproc=(\d+)", log)
    runs = {"nproc": int(header.group(1)) if header else None}
    for m in re.finditer(r"@@begin (\S+) rc=(\d+)\n(.*?)@@stderr\n(.*?)@@end \1\n", log, re.S):
        runs[m.group(1)] = (int(m.group(2)), m.group(3), m.group(4))
    return runs


class GuestMachine(unittest.TestCase):
    def run_of(self, name):
        self.assertIn(name, _runs, f"{name} did not run in the guest")
        return _runs[name]

    def assert_done(self, name):
        """The run's output and errors when it did not end with 0."""
        rc, out, err = self.run_of(name)
        self.assertEqual(rc, 0, f"{name}: exit {rc}\n{err}\n{out[-2000:]}")
        return out

    def test_the_guest_has_the_processors_asked_for(self):
        self.assertEqual(_runs["nproc"], GUEST["processors"])

    def test_info_sees_every_processor_and_node(self):
        out = self.assert_done("info")
        self.assertIn(f"threads:    {GUEST['processors']} logical", out)
        self.assertIn(f"NUMA nodes {GUEST['nodes']}", out)
        out = self.assert_done("info_json")
        machine = json.loads(out)["machine"]
        self.assertEqual(machine["logical_processors"], GUEST["processors"])
        self.assertEqual(machine["numa_nodes"], GUEST["nodes"])
        topology = machine["topology"]
        self.assertEqual(topology["allowed_processors"], list(range(GUEST["processors"])))
        self.assertEqual(topology["packages"], 2)
        self.assertEqual([(n["node"], n["processors"]) for n in topology["nodes"]],
                         [(0, [0, 1, 2, 3]), (1, [4, 5, 6, 7])])
        self.assertTrue(all(n["memory_bytes"] > 0 for n in topology["nodes"]), topology)

    def test_c2c_measures_the_pairs_it_was_given(self):
        out = self.assert_done("c2c")
        report = json.loads(out)
        self.assertEqual(report["test"], "c2c")
        self.assertEqual(report["processors"], [0, 1, 4])
        matrix = report["matrix_ns"]
        self.assertEqual(len(matrix), 3)
        for i, row in enumerate(matrix):
            for j, value in enumerate(row):
                if i == j:
                    self.assertIsNone(value)
                else:
                    self.assertGreater(value, 0)

    def test_bandwidth_runs_a_thread_on_every_processor(self):
        out = self.assert_done("bandwidth")
        report = json.loads(out)
        self.assertEqual(report["test"], "bandwidth")
        self.assertEqual(report["parameters"]["threads"], GUEST["processors"])

    def test_spread_deals_the_threads_over_both_nodes(self):
        report = json.loads(self.assert_done("spread"))
        processors = report["placement"]["processors"]
        self.assertEqual(report["placement"]["policy"], "spread")
        self.assertEqual(len(processors), 4)
        self.assertEqual(sorted(p // 4 for p in processors), [0, 0, 1, 1], processors)

    def test_too_many_threads_is_refused_in_one_line(self):
        rc, out, err = self.run_of("threads_refused")
        self.assertEqual(rc, 2)
        self.assertEqual(out, "")
        self.assertEqual(len(err.strip().splitlines()), 1, err)

    def test_numa_measures_every_node_pair_in_memory_bound_to_its_node(self):
        report = json.loads(self.assert_done("numa"))
        self.assertEqual(report["test"], "numa")
        self.assertEqual(report["machine"]["numa_nodes"], GUEST["nodes"])
        nodes = report["nodes"]
        self.assertEqual([n["node"] for n in nodes], [0, 1])
        self.assertEqual([n["processors"] for n in nodes], [[0, 1, 2, 3], [4, 5, 6, 7]])
        self.assertEqual([n["bandwidth_processors"] for n in nodes], [[0, 1, 2, 3], [4, 5, 6, 7]])
        self.assertEqual([n["latency_processor"] for n in nodes], [0, 4])
        for key in ("latency_ns", "bandwidth_mib_s", "latency_ratio", "bandwidth_ratio"):
            matrix = report[key]
            self.assertEqual([len(row) for row in matrix], [2, 2], key)
            for value in sum(matrix, []):
                self.assertGreater(value, 0, key)
        for i in range(2):
            self.assertEqual(report["latency_ratio"][i][i], 1.0)
        self.assertEqual(report["memory_bound"], {"latency": [[True, True], [True, True]],
                                                  "bandwidth": [[True, True], [True, True]]})
        self.assertFalse([w for w in report["warnings"] if "could not be bound" in w], report["warnings"])

    def test_numa_refuses_a_node_the_machine_lacks_in_one_line(self):
        rc, out, err = self.run_of("numa_unknown_node")
        self.assertEqual(rc, 2)
        self.assertEqual(out, "")
        self.assertEqual(err.strip().splitlines(), ["tarvolen-cli: --nodes: the machine has no node 2"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    args, rest = parser.parse_known_args()
    _runs.update(boot(os.path.abspath(args.exe)))
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
