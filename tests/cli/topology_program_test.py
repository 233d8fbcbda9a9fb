#!/usr/bin/env python3
"""The machine's model as tarvolen-cli reports it, against what Linux shows (nproc, sysfs,
the process's affinity), and the allowed processors under taskset: info's topology, and
bandwidth's --threads all and sharing warning, and --placement. Native program only.

    topology_program_test.py --exe PATH [InfoTest|AllowedTest|PlacementTest]
"""
import glob
import json
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from cli_process import command, main, scaled  # noqa: E402


def run_on(cpus, *args):
    """Exit code, output and errors of one run restricted to 'cpus' ("0,1"), or unrestricted."""
    prefix = ["taskset", "-c", cpus] if cpus else []
    result = subprocess.run(prefix + command(*args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=scaled(240))
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def topology_of(cpus=None):
    code, out, err = run_on(cpus, "info", "--format", "json")
    if code != 0:
        raise AssertionError(err)
    return json.loads(out)["machine"]["topology"]


def read(path):
    with open(path, encoding="ascii") as f:
        return f.read().strip()


def online():
    return int(subprocess.run(["nproc", "--all"], stdout=subprocess.PIPE, check=True).stdout)


def sysfs_caches():
    """{(level, type): (size in bytes of one instance, set of distinct sharing lists)}."""
    caches = {}
    for index in glob.glob("/sys/devices/system/cpu/cpu[0-9]*/cache/index[0-9]*"):
        level, kind = int(read(index + "/level")), read(index + "/type").lower()
        size = read(index + "/size")
        bytes_ = int(size[:-1]) * {"K": 1 << 10, "M": 1 << 20}[size[-1]]
        entry = caches.setdefault((level, kind), (bytes_, set()))
        entry[1].add(read(index + "/shared_cpu_list"))
    return caches


def two_allowed():
    return shutil.which("taskset") and {0, 1} <= os.sched_getaffinity(0)


class InfoTest(unittest.TestCase):
    def test_model_agrees_with_nproc_sysfs_and_the_affinity(self):
        topology = topology_of()
        self.assertEqual(len(topology["processors"]), online())
        self.assertEqual(topology["allowed_processors"], sorted(os.sched_getaffinity(0)))
        cores = {read(path) for path in
                 glob.glob("/sys/devices/system/cpu/cpu[0-9]*/topology/core_cpus_list")}
        if cores:
            self.assertEqual(topology["cores"], len(cores))
        reported = {(c["level"], c["type"]): c for c in topology["caches"]}
        for (level, kind), (size, sharing) in sysfs_caches().items():
            with self.subTest(level=level, type=kind):
                cache = reported[(level, kind)]
                self.assertEqual(cache["size_bytes"], size)
                self.assertEqual(len(cache["instances"]), len(sharing))

    @unittest.skipUnless(two_allowed(), "needs taskset and processors 0 and 1")
    def test_taskset_narrows_the_allowed_processors_only(self):
        topology = topology_of("0,1")
        self.assertEqual(topology["allowed_processors"], [0, 1])
        self.assertEqual(len(topology["processors"]), online())
        code, out, _ = run_on("0,1", "info")
        self.assertEqual(code, 0)
        self.assertIn("2 of %d processor" % online(), out)
        self.assertIn("allowed (0-1)", out)


@unittest.skipUnless(two_allowed(), "needs taskset and processors 0 and 1")
class AllowedTest(unittest.TestCase):
    ARGS = ["bandwidth", "--sizes", "64", "--kernels", "read-32", "--format", "json"]

    def test_threads_all_is_the_allowed_set(self):
        code, out, err = run_on("0,1", *self.ARGS, "--threads", "all")
        self.assertEqual(code, 0, err)
        report = json.loads(out)
        self.assertEqual(report["parameters"]["threads"], 2)
        self.assertEqual(report["machine"]["topology"]["allowed_processors"], [0, 1])
        self.assertNotIn("share processors", err)

    def test_more_threads_than_allowed_warn_of_sharing(self):
        code, out, err = run_on("0,1", *self.ARGS, "--threads", "3")
        self.assertEqual(code, 0, err)
        self.assertIn("3 threads on 2 allowed processors: threads share processors", err)
        self.assertTrue(any("share processors" in w for w in json.loads(out)["warnings"]))

    def test_more_than_four_a_processor_is_refused_before_measuring(self):
        code, out, err = run_on("0,1", *self.ARGS, "--threads", "9")
        self.assertEqual(code, 2)
        self.assertEqual(out, "")
        self.assertEqual(err.strip().count("\n"), 0)
        self.assertIn("4 x 2 allowed processors", err)



@unittest.skipUnless(two_allowed(), "needs taskset and processors 0 and 1")
class PlacementTest(unittest.TestCase):
    BANDWIDTH = ["bandwidth", "--sizes", "64", "--kernels", "read-32", "--format", "json"]

    def test_each_threads_processor_is_in_the_report(self):
        code, out, err = run_on("0,1", *self.BANDWIDTH, "--threads", "2", "--placement", "1,0")
        self.assertEqual(code, 0, err)
        self.assertEqual(json.loads(out)["placement"], {"policy": "list", "processors": [1, 0]})
        for policy in ("compact", "spread"):
            with self.subTest(policy=policy):
                code, out, err = run_on("0,1", "cache", "--threads", "2", "--placement", policy,
                                        "--format", "json")
                self.assertEqual(code, 0, err)
                self.assertEqual(json.loads(out)["placement"],
                                 {"policy": policy, "processors": [0, 1]})

    def test_bad_placements_are_one_line_and_exit_2_before_measuring(self):
        cases = [
            (["--threads", "2", "--placement", "scatter"], "is not compact, spread or a list"),
            (["--threads", "2", "--placement", "0-2"], "processor 2 is not one this process may use (0-1)"),
            (["--threads", "2", "--placement", "1,1"], "processor 1 is named twice"),
            (["--threads", "3", "--placement", "0,1"], "3 threads, but the list names 2 processors"),
            (["--threads", "all", "--placement", "1"], "2 threads, but the list names 1 processor"),
        ]
        for extra, message in cases:
            for command in (self.BANDWIDTH, ["scan", "--from", "4", "--to", "8"]):
                if command[0] == "scan" and "all" in extra:
                    continue
                with self.subTest(command=command[0], args=extra):
                    code, out, err = run_on("0,1", *command, *extra)
                    self.assertEqual(code, 2)
                    self.assertEqual(out, "")
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertIn(message, err)

    def test_latency_loaded_and_c2c_run_where_the_placement_says(self):
        code, out, err = run_on("0,1", "c2c", "--placement", "1,0", "--format", "json")
        self.assertEqual(code, 0, err)
        self.assertEqual(json.loads(out)["processors"], [1, 0])
        code, out, err = run_on("0,1", "loaded", "--threads", "1", "--placement", "1,0",
                                "--pages", "small", "--format", "json")
        self.assertEqual(code, 0, err)
        report = json.loads(out)
        self.assertEqual((report["chase_processor"], report["load_processors"]), (1, [0]))
        code, out, err = run_on("0,1", "latency", "--placement", "1", "--sizes", "64", "--chains", "1")
        self.assertEqual(code, 0, err)
        self.assertIn("latency: on processor 1\n", err)

    def test_latency_loaded_and_c2c_refuse_placements_that_do_not_fit(self):
        cases = [
            (["c2c", "--processors", "0,1", "--placement", "1,0"], "--processors and --placement both"),
            (["c2c", "--placement", "1,1"], "processor 1 is named twice"),
            (["loaded", "--threads", "1", "--placement", "1"], "2 threads, but the list names 1 processor"),
            (["latency", "--placement", "2"], "processor 2 is not one this process may use (0-1)"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                code, out, err = run_on("0,1", *args)
                self.assertEqual(code, 2)
                self.assertEqual(out, "")
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(message, err)


if __name__ == "__main__":
    main()
