#!/usr/bin/env python3
"""tarvolen-cli loaded and c2c as processes: each over its short default run, every format
parsed back (json, csv, the SVG as XML), and the refusals (one line, exit 2). Runs the native
program directly and the Windows one under Wine.

    cli_loaded_c2c_test.py --exe PATH [--emulator PATH] [--time-scale N] [unittest arguments]

On a machine (or under an emulator) that lets the program run on one processor only, both
commands must refuse with one line and exit 2; the tests then check exactly that.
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


def one_line_refusal(test, code, out, err):
    test.assertEqual(code, 2, err)
    test.assertEqual(out, "")
    test.assertEqual(len(err.strip().splitlines()), 1, err)


def single_processor(err):
    return "one processor only" in err


class LoadedTest(unittest.TestCase):
    def test_json_csv_text_and_chart(self):
        with tempfile.TemporaryDirectory() as folder:
            chart = os.path.join(folder, "loaded.svg")
            code, out, err = run("loaded", "--format", "json", "--chart", chart)
            if single_processor(err):
                one_line_refusal(self, code, out, err)
                return
            self.assertEqual(code, 0, err)
            report = json.loads(out)
            self.assertEqual(report["test"], "loaded")
            delays = [row["delay_ns"] for row in report["rows"]]
            self.assertEqual(delays[0], 0)
            self.assertEqual(delays[-1], 20000)
            self.assertEqual(delays, sorted(delays))
            for row in report["rows"]:
                self.assertGreaterEqual(row["bandwidth_mb_s"], 0)
                self.assertGreater(row["latency_ns"], 0)
                self.assertIsNone(row["latency_huge_ns"])  # small pages only were asked for
            self.assertGreater(report["idle_latency_ns"], 0)
            self.assertNotIn(report["chase_processor"], report["load_processors"])
            svg = ElementTree.parse(chart).getroot()
            ids = {element.get("id") for element in svg.iter()}
            self.assertIn("curve-small", ids)
            self.assertNotIn("curve-huge", ids)

        code, out, err = run("loaded", "--format", "csv", "--kernel", "read-32")
        self.assertEqual(code, 0, err)
        rows = list(csv.DictReader(io.StringIO(out)))
        self.assertEqual(rows[0]["delay_ns"], "")  # the no-load row first
        self.assertEqual([row["delay_ns"] for row in rows[1:]][0], "0")

    def test_refusals(self):
        for args in (["loaded", "--kernel", "no-such-kernel"],
                     ["loaded", "--threads", "400"],
                     ["loaded", "--chains", "2"],
                     ["loaded", "--threads", "0"]):
            with self.subTest(args=args):
                one_line_refusal(self, *run(*args))


class C2cTest(unittest.TestCase):
    def test_json_csv_text_and_chart(self):
        with tempfile.TemporaryDirectory() as folder:
            chart = os.path.join(folder, "c2c.svg")
            code, out, err = run("c2c", "--format", "json", "--chart", chart)
            if single_processor(err):
                one_line_refusal(self, code, out, err)
                return
            self.assertEqual(code, 0, err)
            report = json.loads(out)
            self.assertEqual(report["test"], "c2c")
            n = len(report["processors"])
            self.assertGreaterEqual(n, 2)
            self.assertGreaterEqual(report["samples"], 300)
            for key in ("matrix_ns", "matrix_p10_ns", "matrix_p90_ns", "handover_ns"):
                matrix = report[key]
                self.assertEqual(len(matrix), n)
                for i, row in enumerate(matrix):
                    self.assertEqual(len(row), n)
                    for j, value in enumerate(row):
                        if i == j:
                            self.assertIsNone(value)
                        else:
                            self.assertGreater(value, 0)
            # The groups hold every processor once, each group's pairs within it.
            grouped = [p for group in report["groups"] for p in group["processors"]]
            self.assertEqual(sorted(grouped), sorted(report["processors"]))
            for group in report["groups"]:
                size = len(group["processors"])
                if size == 1:
                    self.assertIsNone(group["within_ns"])
                else:
                    self.assertEqual(group["within_ns"]["pairs"], size * (size - 1))
            self.assertIn("says", report["topology"])
            svg = ElementTree.parse(chart).getroot()
            ids = {element.get("id") for element in svg.iter()}
            self.assertIn("cas-0-1", ids)
            self.assertIn("store-1-0", ids)
            self.assertIn("cas-scale", ids)
            first, second = report["processors"][:2]

        code, out, err = run("c2c", "--format", "csv", "--processors", "%d,%d" % (second, first))
        self.assertEqual(code, 0, err)
        rows = list(csv.DictReader(io.StringIO(out)))
        self.assertEqual([(r["from"], r["to"]) for r in rows], [(str(second), str(first)), (str(first), str(second))])
        code, out, err = run("c2c", "--processors", "%d,%d" % (first, second))
        self.assertEqual(code, 0, err)
        self.assertIn("lock cmpxchg", out)
        self.assertIn("groups by measured latency", out)
        report = out[out.index("test: c2c"):]
        self.assertLessEqual(max(len(line) for line in report.splitlines()), 120, report)

    def test_refusals(self):
        for args in (["c2c", "--processors", "0"],
                     ["c2c", "--processors", "0,0"],
                     ["c2c", "--processors", "0,4096"],
                     ["c2c", "--processors", "0,-1"],
                     ["c2c", "--kernel", "read-32"]):
            with self.subTest(args=args):
                one_line_refusal(self, *run(*args))


if __name__ == "__main__":
    main()
