#!/usr/bin/env python3
"""tarvolen-cli numa as a process, at small sizes: every format parsed back (json, csv, the
SVG as XML), the machine's own nodes in the report, and the refusals (one line, exit 2,
nothing on standard output). Runs the native program directly and the Windows one under Wine.
The emulated two-node machine is tests/guest/numa_guest_test.py's.

    numa_program_test.py --exe PATH [--emulator PATH] [--time-scale N] [unittest arguments]
"""
import csv
import io
import json
import os
import sys
import tempfile
import unittest
from xml.etree import ElementTree

sys.dont_write_bytecode = True  # no __pycache__ left in the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from cli_process import main, run  # noqa: E402

SMALL = ("--sizes", "1024,2048", "--threads", "1")


class NumaTest(unittest.TestCase):
    def test_json_and_chart_over_every_node(self):
        with tempfile.TemporaryDirectory() as folder:
            chart = os.path.join(folder, "numa.svg")
            code, out, err = run("numa", *SMALL, "--format", "json", "--chart", chart)
            self.assertEqual(code, 0, err)
            report = json.loads(out)
            self.assertEqual(report["test"], "numa")
            nodes = report["parameters"]["nodes"]
            self.assertEqual([n["node"] for n in report["nodes"]], nodes)
            for node in report["nodes"]:
                self.assertEqual(len(node["bandwidth_processors"]), 1)
                self.assertEqual(node["latency_processor"], node["bandwidth_processors"][0])
                self.assertIn(node["latency_processor"], node["processors"])
            for key in ("latency_ns", "bandwidth_mib_s", "latency_ratio", "bandwidth_ratio"):
                self.assertEqual([len(row) for row in report[key]], [len(nodes)] * len(nodes), key)
            for i in range(len(nodes)):
                self.assertEqual(report["latency_ratio"][i][i], 1.0)
            self.assertIn("MiB = 2^20 bytes", report["counts"]["bandwidth"])
            # The sizes asked for lie below the last-level cache's floors: said, never hidden.
            self.assertTrue(any("below" in w for w in report["warnings"]), report["warnings"])
            if len(nodes) == 1:
                self.assertIn("nothing remote to compare", report["warnings"][-1])
            svg = ElementTree.parse(chart).getroot()
            ids = {e.get("id") for e in svg.iter() if e.get("id")}
            self.assertTrue({"latency-scale", "bandwidth-scale", "latency-0-0", "bandwidth-0-0"} <= ids, ids)

    def test_csv_and_text(self):
        code, out, err = run("numa", *SMALL, "--nodes", "0", "--format", "csv")
        self.assertEqual(code, 0, err)
        rows = list(csv.DictReader(io.StringIO(out)))
        self.assertEqual([r["figure"] for r in rows], ["latency_ns", "bandwidth_mib_s"])
        for row in rows:
            self.assertEqual((row["from_node"], row["to_node"], row["ratio_to_local"]), ("0", "0", "1.000"))
            self.assertGreater(float(row["value"]), 0)
        code, out, err = run("numa", *SMALL, "--nodes", "0")
        self.assertEqual(code, 0, err)
        self.assertIn("idle latency: ns per load", out)
        # The command's own lines, below the machine's, fit 120 columns.
        own = out[out.index("numa: from each node"):]
        for line in own.splitlines():
            self.assertLessEqual(len(line), 120, line)

    def test_refusals_are_one_line_and_measure_nothing(self):
        for arguments, says in [
            (("--nodes", "999"), "the machine has no node 999"),
            (("--nodes", "0,0"), "node 0 is named twice"),
            (("--threads", "100000"), "--threads"),
            (("--sizes", "1,2,3"), "two sizes at most"),
            (("--repeat", "2"), "does not apply to numa"),
        ]:
            code, out, err = run("numa", *arguments)
            self.assertEqual(code, 2, (arguments, err))
            self.assertEqual(out, "")
            self.assertEqual(len(err.strip().splitlines()), 1, err)
            self.assertIn(says, err)


if __name__ == "__main__":
    main()
