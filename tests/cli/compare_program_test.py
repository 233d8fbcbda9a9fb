#!/usr/bin/env python3
"""tarvolen-cli compare and report as processes: intervals, the gate, groups, charts, the page.

Usage: compare_program_test.py --exe PATH [--emulator CMD] [--time-scale N] [unittest args]

Reports are written by the test from fixed samples, so every expected figure is known; the
intervals are checked against the independent reference (bootstrap_reference.py).
"""
import csv
import io
import json
import os
import re
import sys
import tempfile
import unittest
from xml.etree import ElementTree

sys.dont_write_bytecode = True  # no __pycache__ left in the sources
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "engine", "statistics"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import bootstrap_reference  # noqa: E402
import cli_process  # noqa: E402
from cli_process import main, run  # noqa: E402

try:
    import junitparser  # Debian's python3-junitparser: a consumer as CI systems read the file
except ImportError:  # a python3 ahead of Debian's on PATH: the package is where apt put it
    sys.path.append("/usr/lib/python3/dist-packages")
    import junitparser

SEED = 0x5461727665


def median(values):
    ordered = sorted(values)
    n = len(ordered)
    return ordered[n // 2] if n % 2 else (ordered[n // 2 - 1] + ordered[n // 2]) / 2


def cache_report(precise_runs, machine=None, l1_kb=16, version=None):
    """A cache report whose three stages all have the same precise runs."""
    measurement = {"median": median(precise_runs), "rates": precise_runs,
                   "precise_median": median(precise_runs), "precise_rates": precise_runs}
    doc = {"test": "cache", "parameters": {"l1_kb": l1_kb, "l2_kb": 128},
           "runs": len(precise_runs), "measurements": [measurement] * 3, "warnings": []}
    if machine is not None:
        doc["machine"] = machine
    if version is not None:
        doc["format_version"] = version
    return doc


def scan_report(copy_runs, latency_runs, sizes=(4, 8, 16), machine=None):
    points = [{"size_kb": s, "copy_mb_s": median(copy_runs), "latency_ns": median(latency_runs),
               "copy_mb_s_runs": copy_runs, "latency_ns_runs": latency_runs} for s in sizes]
    doc = {"test": "scan", "parameters": {"from_kb": sizes[0], "to_kb": sizes[-1]},
           "runs": len(copy_runs), "points": points, "levels": [], "warnings": []}
    if machine is not None:
        doc["machine"] = machine
    return doc


def scaled(runs, factor):
    return [r * factor for r in runs]


class Folder:
    def __enter__(self):
        self.temp = tempfile.TemporaryDirectory()
        self.path = self.temp.name
        return self

    def __exit__(self, *exc):
        self.temp.cleanup()

    def write(self, name, document):
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(document if isinstance(document, bytes) else json.dumps(document).encode("utf-8"))
        return name

    def read_bytes(self, name):
        with open(os.path.join(self.path, name), "rb") as f:
            return f.read()

    def run(self, *args):
        return run(*args, cwd=self.path)

    def read(self, name):
        with open(os.path.join(self.path, name), encoding="utf-8") as f:
            return f.read()


SLOW = bootstrap_reference.SAMPLES["slow"]
FAST = bootstrap_reference.SAMPLES["fast"]


class IntervalTest(unittest.TestCase):
    def test_interval_matches_the_independent_reference(self):
        ratio, low, high = bootstrap_reference.bootstrap(SLOW, FAST, 2000, SEED)
        with Folder() as f:
            a, b = f.write("a.json", cache_report(SLOW)), f.write("b.json", cache_report(FAST))
            code, out, err = f.run("compare", a, b, "--format", "json")
            self.assertEqual((code, err), (0, ""))
            figure = json.loads(out)["measurements"][0]["precise_median"]
            self.assertEqual((figure["ratio"], figure["ci_low"], figure["ci_high"]),
                             (round(ratio, 4), round(low, 4), round(high, 4)))
            self.assertEqual(figure["verdict"], "faster")

            code, out, _ = f.run("compare", b, a, "--format", "csv")
            row = next(csv.DictReader(io.StringIO(out)))
            self.assertEqual(row["precise_median_verdict"], "slower")

    def test_verdicts_follow_which_way_a_figure_is_better(self):
        # B copies faster and waits longer per load: faster copy, slower latency.
        with Folder() as f:
            a = f.write("a.json", scan_report(SLOW, SLOW))
            b = f.write("b.json", scan_report(FAST, FAST))
            code, out, err = f.run("compare", a, b, "--format", "json")
            self.assertEqual(code, 0, err)
            point = json.loads(out)["measurements"][0]
            self.assertEqual((point["copy_mb_s"]["verdict"], point["latency_ns"]["verdict"]),
                             ("faster", "slower"))

    def test_too_few_runs_give_the_ratio_and_say_why(self):
        with Folder() as f:
            a, b = f.write("a.json", cache_report(SLOW[:4])), f.write("b.json", cache_report(FAST))
            code, out, err = f.run("compare", a, b, "--format", "json")
            self.assertEqual((code, err), (0, ""))
            doc = json.loads(out)
            figure = doc["measurements"][0]["precise_median"]
            self.assertNotIn("ci_low", figure)
            self.assertIsNotNone(figure["ratio"])
            self.assertEqual(len(doc["no_interval"]), 1)
            self.assertIn("4 runs", doc["no_interval"][0])
            code, out, _ = f.run("compare", a, b)
            self.assertIn("an interval needs 5 on both sides", out)


class GateTest(unittest.TestCase):
    # slow -> fast is about 1.10 (interval about 1.09 to 1.12); the reverse about 0.91.
    CASES = [
        ("a.json", "b.json", [], 0),
        ("b.json", "a.json", ["--fail-below", "0.95"], 1),
        ("b.json", "a.json", ["--fail-below", "0.90"], 0),
        ("a.json", "b.json", ["--fail-above", "1.05"], 1),
        ("a.json", "b.json", ["--fail-above", "1.2"], 0),
        ("a.json", "b.json", ["--fail-below", "0.95", "--fail-above", "1.2"], 0),
        ("a.json", "few.json", ["--fail-below", "0.95"], 2),
        ("a.json", "b.json", ["--fail-below"], 2),
        ("a.json", "b.json", ["--fail-below", "0"], 2),
        ("a.json", "b.json", ["--fail-below", "10.5"], 2),
    ]

    def test_exit_codes(self):
        with Folder() as f:
            f.write("a.json", cache_report(SLOW))
            f.write("b.json", cache_report(FAST))
            f.write("few.json", cache_report(FAST[:3]))
            for first, second, options, expected in self.CASES:
                with self.subTest(files=(first, second), options=options):
                    code, out, err = f.run("compare", first, second, *options)
                    self.assertEqual(code, expected, err)
                    if expected == 2:
                        self.assertEqual((out, len(err.splitlines())), ("", 1))
                    if expected == 1:
                        self.assertIn("gate: failed", out)
                        self.assertEqual(len(err.splitlines()), 3, err)  # the three stages

    def test_latency_is_judged_as_speed(self):
        # Latency up by about 10 %: slower, so a gate on slowdowns fails it.
        with Folder() as f:
            a = f.write("a.json", scan_report(SLOW, SLOW))
            b = f.write("b.json", scan_report(SLOW, FAST))
            code, _, err = f.run("compare", a, b, "--fail-below", "0.95")
            self.assertEqual(code, 1)
            self.assertIn("latency_ns", err)
            self.assertNotIn("copy_mb_s", err)


class MachineAndRefusalTest(unittest.TestCase):
    def test_differing_machines_are_said_first(self):
        one = {"cpu_model": "Alpha 1", "kernel": "6.1", "hypervisor": None, "thp": "always"}
        other = dict(one, cpu_model="Beta <2>", hypervisor="KVMKVMKVM")
        with Folder() as f:
            a = f.write("a.json", cache_report(SLOW, one))
            b = f.write("b.json", cache_report(FAST, other))
            code, out, err = f.run("compare", a, b)
            self.assertEqual(code, 0, err)
            self.assertTrue(out.startswith("the machines differ:\n  processor: \"Alpha 1\" in a.json, "
                                           "\"Beta <2>\" in b.json\n  hypervisor: none in a.json"), out)
            code, out, _ = f.run("compare", a, b, "--format", "json")
            self.assertEqual(len(json.loads(out)["machine_differences"]), 2)
            c = f.write("c.json", cache_report(FAST, one))
            code, out, _ = f.run("compare", a, c)
            self.assertTrue(out.startswith("compare: cache"))

    def test_refusals(self):
        cases = {
            "newer.json": (cache_report(FAST, version=99), "needs a tarvolen-cli that reads version 99"),
            "other.json": (cache_report(FAST, l1_kb=32), "first difference: l1_kb"),
            "scan.json": (scan_report(FAST, FAST), "different tests"),
        }
        with Folder() as f:
            a = f.write("a.json", cache_report(SLOW))
            for name, (document, words) in cases.items():
                with self.subTest(report=name):
                    f.write(name, document)
                    code, out, err = f.run("compare", a, name)
                    self.assertEqual((code, out), (2, ""))
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn(words, err)


class GroupTest(unittest.TestCase):
    def test_the_planted_report_is_the_outlier(self):
        machines = [1.0, 1.01, 0.99, 1.005, 0.7, 0.995]  # the fifth has the bad memory
        with Folder() as f:
            names = [f.write("node%d.json" % i, cache_report(scaled(SLOW, factor),
                                                             {"cpu_model": "Node CPU"}))
                     for i, factor in enumerate(machines)]
            code, out, err = f.run("compare", *names, "--format", "json")
            self.assertEqual((code, err), (0, ""))
            doc = json.loads(out)
            self.assertEqual(len(doc["reports"]), 6)
            for measurement in doc["measurements"]:
                figure = measurement["precise_median"]
                self.assertEqual(figure["outliers"], ["node4.json (Node CPU)"])
                self.assertAlmostEqual(figure["ratios"][4], 0.7 / 0.9975, places=4)
            code, out, err = f.run("compare", *names)
            self.assertEqual(code, 0, err)
            self.assertIn("precise_median: 5 node4.json (Node CPU), 0.7018", out)
            code, out, err = f.run("compare", *names, "--format", "csv")
            rows = [r for r in csv.DictReader(io.StringIO(out)) if r["outlier"] == "yes"]
            self.assertEqual({r["report"] for r in rows}, {"node4.json (Node CPU)"})

    def test_the_gate_judges_the_precise_rates_and_counts_only_those_it_judged(self):
        def without_precise(doc, stages):
            doc["measurements"] = [dict(m) for m in doc["measurements"]]
            for stage in stages:
                doc["measurements"][stage].update(precise_median=None, precise_rates=[None] * doc["runs"])
            return doc

        gate = ["--fail-below", "0.9"]
        with Folder() as f:
            # The stored rates are shown, never judged: without precise ones the gate has nothing.
            stored = [f.write("s%d.json" % i, without_precise(cache_report(scaled(SLOW, factor)), range(3)))
                      for i, factor in enumerate([1.0, 1.01, 0.5])]
            code, out, err = f.run("compare", *stored, *gate)
            self.assertEqual((code, out), (2, ""), err)
            self.assertIn("nothing to judge", err)
            # A stage the slow report did not measure precisely is not one the gate judged.
            names = [f.write("n%d.json" % i, cache_report(scaled(SLOW, factor))) for i, factor in
                     enumerate([1.0, 1.01, 0.99])]
            names.append(f.write("slow.json", without_precise(cache_report(scaled(SLOW, 0.5)), [0])))
            code, _, err = f.run("compare", *names, *gate, "--junit", "gate.xml")
            self.assertEqual(code, 1, err)
            self.assertIn("slow.json: speed below 0.9000 of the group's median in 2 of 2 figures", err)
            cases = ElementTree.fromstring(f.read("gate.xml").encode("utf-8")).iter("testcase")
            verdicts = {c.get("name"): [e.tag for e in c] for c in cases if c.get("name").startswith("slow.json/")}
            self.assertEqual(sorted(verdicts.values()), [["failure"], ["failure"], ["skipped"]], verdicts)

    def test_a_report_of_other_parameters_is_refused(self):
        with Folder() as f:
            names = [f.write("n%d.json" % i, cache_report(SLOW)) for i in range(3)]
            names.append(f.write("odd.json", cache_report(SLOW, l1_kb=32)))
            code, out, err = f.run("compare", *names)
            self.assertEqual((code, out), (2, ""))
            self.assertIn("odd.json", err)


class ChartTest(unittest.TestCase):
    def test_one_series_and_legend_entry_per_report(self):
        for kind, make in (("scan", lambda k: scan_report(scaled(SLOW, k), scaled(SLOW, 1 / k))),
                           ("cache", lambda k: cache_report(scaled(SLOW, k)))):
            with self.subTest(test=kind), Folder() as f:
                names = [f.write("r%d.json" % i, make(1 + i / 10)) for i in range(3)]
                code, _, err = f.run("compare", *names, "--chart", "o.svg")
                self.assertEqual(code, 0, err)
                root = ElementTree.parse(os.path.join(f.path, "o.svg")).getroot()
                ids = {e.get("id") for e in root.iter() if e.get("id")}
                for i in range(1, 4):
                    self.assertIn("series-%d" % i, ids)
                    self.assertIn("legend-%d" % i, ids)
                texts = "".join(e.text or "" for e in root.iter())
                for name in names:
                    self.assertIn(name, texts)


class HtmlTest(unittest.TestCase):
    def test_the_page_escapes_what_reports_hold(self):
        hostile = cache_report(SLOW, {"cpu_model": "<script>alert(1)</script>"})
        hostile["warnings"] = ["a & b <img src=x>"]
        with Folder() as f:
            a = f.write("a.json", hostile)
            b = f.write("b.json", cache_report(FAST))
            code, out, err = f.run("report", a, b, "--html", "page.html")
            self.assertEqual((code, out, err), (0, "", ""))
            html = f.read("page.html")
            self.assertNotIn("<script", html)
            self.assertNotIn("<img", html)
            self.assertIn("&lt;script&gt;", html)
            self.assertIn("a &amp; b", html)
            for part in ('id="report-1"', 'id="report-2"', 'id="comparison"', 'id="chart-1"',
                         'id="comparison-chart"', "<svg", "faster"):
                self.assertIn(part, html)
            self.assertNotIn("http://", html.replace("http://www.w3.org/2000/svg", ""))

    def test_bad_output_and_input(self):
        with Folder() as f:
            a = f.write("a.json", cache_report(SLOW))
            f.write("info.json", {"cpu": 1})
            for args in (["report", a, "--html", os.path.join("missing", "page.html")],
                         ["report", a, "--html", "."],
                         ["report", a],
                         ["report", "info.json", "--html", "p.html"],
                         ["report", a, f.write("odd.json", cache_report(FAST, version=1.5)), "--html", "p.html"],
                         ["report", "nothing.json", "--html", "p.html"]):
                with self.subTest(args=args):
                    code, out, err = f.run(*args)
                    self.assertEqual((code, out), (2, ""))
                    self.assertEqual(len(err.splitlines()), 1, err)

    def test_a_newer_format_is_refused_as_compare_refuses_it(self):
        with Folder() as f:
            a = f.write("a.json", cache_report(SLOW))
            newer = f.write("newer.json", cache_report(FAST, version=3))
            _, _, by_compare = f.run("compare", a, newer)
            code, out, err = f.run("report", a, newer, "--html", "page.html")
            self.assertEqual((code, out, err), (2, "", by_compare))
            self.assertIn("newer.json: report format version 3; reading it needs a tarvolen-cli that "
                          "reads version 3", err)
            self.assertFalse(os.path.exists(os.path.join(f.path, "page.html")))

    def test_figures_that_do_not_read_are_refused_as_compare_refuses_them(self):
        figure = {"name": "latency", "labels": {"size_kb": 64}, "unit": "ns", "better": "lower", "runs": [4.0]}
        cases = [  # the figure at fault, the words of the refusal
            (dict(figure, unit="furlong"), 'figures[1] has no known "unit"'),
            (dict(figure, labels={"size_kb": 0.5}), 'label "size_kb" is neither a text nor a whole number'),
            (dict(figure, runs=["4"]), '"runs" holds something other than numbers and null'),
        ]
        with Folder() as f:
            for number, (bad, words) in enumerate(cases):
                name = f.write("bad%d.json" % number, {"test": "latency", "format_version": 2, "runs": 1,
                                                       "figures": [figure, bad]})
                other = f.write("other%d.json" % number, {"test": "latency", "format_version": 2, "runs": 1,
                                                          "figures": [figure]})
                with self.subTest(words=words):
                    _, _, by_compare = f.run("compare", other, name)
                    code, out, err = f.run("report", name, "--html", "page.html")
                    self.assertEqual((code, out, err), (2, "", by_compare))
                    self.assertIn(name + ": ", err)
                    self.assertIn(words, err)
            self.assertFalse(os.path.exists(os.path.join(f.path, "page.html")))

class HostileNumbersTest(unittest.TestCase):
    """Numbers that once made the axis ticks loop until memory ran out, or that compared as if
    they had been measured: each refused in one line that names the file and the field."""

    def test_out_of_range_numbers_are_refused_by_every_reader(self):
        def scan_with(field, value, at=0):
            doc = scan_report(FAST, SLOW)
            doc["points"][at][field] = value
            return doc

        def cache_with(field, value):
            doc = cache_report(FAST)
            doc["measurements"] = [dict(m) for m in doc["measurements"]]
            doc["measurements"][1][field] = value
            return doc

        def latency_with_runs(runs):
            figure = {"name": "latency", "labels": {"size_kb": 64}, "unit": "ns", "better": "lower",
                      "runs": [4.0, 4.0, 4.0]}
            return {"test": "latency", "format_version": 2, "parameters": {}, "runs": 3,
                    "figures": [figure, dict(figure, labels={"size_kb": 128}, runs=runs)]}

        levels = scan_report(FAST, SLOW)
        levels["levels"] = [{"level": 1e300, "measured_kb": 8, "reported_kb": 8}]
        cases = [  # report, the words of the refusal
            (scan_with("latency_ns", 5e-324), '"latency_ns": the number 5e-324 is out of range'),
            (scan_with("copy_mb_s", 1.7e308), '"copy_mb_s": the number 1.7e+308 is out of range'),
            (cache_with("median", 1.797e308), '"median": the number 1.797e+308 is out of range'),
            (levels, '"level": the number 1e+300 is out of range'),
            (scan_with("copy_mb_s", -5.0, 2), "points[2].copy_mb_s is -5, not a rate or latency"),
            (scan_with("latency_ns", 0), "points[0].latency_ns is 0, not a rate or latency"),
            (cache_with("precise_median", -1), "measurements[1].precise_median is -1, not a rate"),
            (scan_with("copy_mb_s_runs", [1.0, 0.0, 2.0], 1),
             "points[1].copy_mb_s_runs[1] is 0, not a rate or latency"),
            (scan_with("copy_mb_s", 1.5e12), "points[0].copy_mb_s is 1500000000000, not a rate"),
            (scan_with("latency_ns", 9e-7), "points[0].latency_ns is 9e-07, not a rate or latency"),
            (latency_with_runs([4.0, -1.0, 4.0]), "figures[1].runs[1] is -1, not a rate or latency"),
        ]
        with Folder() as f:
            for number, (document, words) in enumerate(cases):
                name = f.write("hostile%d.json" % number, document)
                other = f.write("other%d.json" % number, scan_report(FAST, SLOW)
                                if document["test"] == "scan" else cache_report(SLOW))
                for args in (["compare", other, name], ["compare", name, other, "--chart", "c.svg"],
                             ["report", name, "--html", "page.html"]):
                    with self.subTest(words=words, args=args):
                        code, out, err = f.run(*args)
                        self.assertEqual((code, out), (2, ""), err)
                        self.assertEqual(len(err.splitlines()), 1, err)
                        self.assertIn(name + ": ", err)
                        self.assertIn(words, err)
            self.assertFalse(os.path.exists(os.path.join(f.path, "page.html")))
            self.assertFalse(os.path.exists(os.path.join(f.path, "c.svg")))

    def test_figures_at_the_ends_of_the_range_are_compared(self):
        doc = scan_report(FAST, SLOW)
        doc["points"][0].update(copy_mb_s=1e12, latency_ns=1e-6)
        with Folder() as f:
            a = f.write("a.json", doc)
            b = f.write("b.json", scan_report(FAST, SLOW))
            code, out, err = f.run("compare", a, b, "--format", "json", "--chart", "c.svg")
            self.assertEqual((code, err), (0, ""))
            figures = json.loads(out)["measurements"][0]
            self.assertEqual(figures["copy_mb_s"]["a"], 1e12)
            self.assertEqual(figures["latency_ns"]["a"], 1e-6)

    def test_a_level_beyond_a_cache_level_is_not_drawn(self):
        doc = scan_report(FAST, SLOW)
        doc["levels"] = [{"level": 3e9, "measured_kb": 8, "reported_kb": 8},
                         {"level": 2, "measured_kb": 8, "reported_kb": 0}]
        with Folder() as f:
            a = f.write("a.json", doc)
            code, out, err = f.run("report", a, "--html", "page.html")
            self.assertEqual((code, out, err), (0, "", ""))
            html = f.read("page.html")
            self.assertIn(">L2 8K<", html)
            self.assertNotIn("L-", html)
            self.assertNotIn("L3000000000", html)


class JunitTest(unittest.TestCase):
    """compare --junit read back by junitparser and checked against the gate's own verdicts."""

    def read_junit(self, folder, name):
        path = os.path.join(folder.path, name)
        ElementTree.parse(path)  # well-formed before anything else is read from it
        return junitparser.JUnitXml.fromfile(path)

    def cases_of(self, xml):
        suites = list(xml)
        self.assertEqual(len(suites), 1)
        return suites[0], list(suites[0])

    def assertCountsMatch(self, xml, suite, cases):
        """The counts written in both elements equal what the cases hold."""
        failed = sum(any(isinstance(r, junitparser.Failure) for r in c.result) for c in cases)
        skipped = sum(c.is_skipped for c in cases)
        for element in (xml, suite):
            self.assertEqual((int(element._elem.get("tests")), int(element._elem.get("failures")),
                              int(element._elem.get("skipped")), int(element._elem.get("errors"))),
                             (len(cases), failed, skipped, 0))

    def expected_states(self, folder, first, second, threshold):
        """Per judged figure what the gate should say, from the intervals compare's JSON gives:
        "skipped" without an interval, "failed" when the whole speed interval lies below."""
        code, out, err = folder.run("compare", first, second, "--format", "json")
        self.assertEqual(code, 0, err)
        doc = json.loads(out)
        states = {}
        for measurement in doc["measurements"]:
            for key, figure in measurement.items():
                if key in ("name", "median") or not isinstance(figure, dict):
                    continue
                name = "%s/%s" % (measurement["name"], key)
                if "ci_low" not in figure:
                    states[name] = "skipped"
                    continue
                high = 1 / figure["ci_low"] if key == "latency_ns" else figure["ci_high"]
                states[name] = "failed" if high < threshold else "passed"
        return doc["test"], states

    def state_of(self, case):
        if case.is_skipped:
            return "skipped"
        return "passed" if case.is_passed else "failed"

    def test_the_cases_are_the_gates_verdicts(self):
        base = cache_report(FAST, {"cpu_model": "Node CPU"})
        cut = scan_report(SLOW, FAST)
        cut["points"][2]["latency_ns_runs"] = FAST[:3]  # too few runs: nothing to judge
        reports = {
            "slower": ("base.json", "slower.json", 1, {"failed": 3}),
            "copy": ("base.json", "copy.json", 0, {"passed": 3}),
            "scan": ("scan_a.json", "scan_b.json", 1, {"passed": 3, "failed": 2, "skipped": 1}),
        }
        with Folder() as f:
            f.write("base.json", base)
            f.write("copy.json", base)
            f.write("slower.json", cache_report(scaled(FAST, 0.9), {"cpu_model": "Bad <Node>"}))
            f.write("scan_a.json", scan_report(SLOW, SLOW))
            f.write("scan_b.json", cut)
            for label, (first, second, exit_code, tally) in reports.items():
                with self.subTest(comparison=label):
                    code, _, err = f.run("compare", first, second, "--fail-below", "0.95",
                                         "--junit", "gate.xml")
                    self.assertEqual(code, exit_code, err)
                    xml = self.read_junit(f, "gate.xml")
                    suite, cases = self.cases_of(xml)
                    test, expected = self.expected_states(f, first, second, 0.95)
                    self.assertEqual(suite.name, "tarvolen." + test)
                    self.assertEqual({c.classname for c in cases}, {"tarvolen." + test})
                    self.assertEqual({c.name: self.state_of(c) for c in cases}, expected)
                    states = [self.state_of(c) for c in cases]
                    self.assertEqual({k: states.count(k) for k in set(states)}, tally)
                    self.assertCountsMatch(xml, suite, cases)
                    # Each failure says what the gate's line on standard error says.
                    gate_lines = [line.split("gate: ", 1)[1] for line in err.splitlines()]
                    failures = [r for c in cases for r in c.result if isinstance(r, junitparser.Failure)]
                    self.assertEqual([r.text for r in failures], gate_lines)
                    for failure in failures:
                        self.assertEqual(failure.type, "fail-below")
                        self.assertTrue(failure.message.endswith("lies below 0.9500"), failure.message)
                        self.assertIn(failure.message, failure.text)
                    for case in cases:
                        self.assertIn(case.time, (None, 0))
                        if case.is_skipped:
                            self.assertIn("3 runs", case.result[0].message)

    def test_properties_name_both_reports_and_the_gate(self):
        with Folder() as f:
            a = f.write("r&d's.json", cache_report(SLOW, {"cpu_model": "Alpha <1> \"x\" \x01\ufffe"}))
            b = f.write("b.json", cache_report(FAST))
            code, _, err = f.run("compare", a, b, "--fail-below", "0.5", "--fail-above", "1.05",
                                 "--junit", "gate.xml")
            self.assertEqual(code, 1, err)
            suite, cases = self.cases_of(self.read_junit(f, "gate.xml"))
            self.assertEqual({p.name: p.value for p in suite.properties()},
                             {"report_a": "r&d's.json", "processor_a": "Alpha <1> \"x\" \ufffd\ufffd",
                              "report_b": "b.json", "processor_b": "not recorded",
                              "fail_below": "0.5000", "fail_above": "1.0500"})
            self.assertEqual({r.type for c in cases for r in c.result}, {"fail-above"})
            with open(os.path.join(f.path, "gate.xml"), encoding="utf-8") as xml:
                self.assertIsNone(NOT_XML.search(xml.read()))

    def test_names_are_stable_across_runs_and_files(self):
        names = []
        with Folder() as f:
            for first, second, runs in (("mon.json", "tue.json", SLOW), ("w1.json", "w2.json", FAST)):
                f.write(first, scan_report(runs, runs))
                f.write(second, scan_report(scaled(runs, 0.8), runs))
                code, _, err = f.run("compare", first, second, "--fail-below", "0.95",
                                     "--junit", "gate.xml")
                self.assertEqual(code, 1, err)
                _, cases = self.cases_of(self.read_junit(f, "gate.xml"))
                names.append([(c.classname, c.name) for c in cases])
        self.assertEqual(names[0], names[1])
        self.assertEqual(names[0][:2], [("tarvolen.scan", "4 KB/copy_mb_s"),
                                        ("tarvolen.scan", "4 KB/latency_ns")])

    def test_a_file_that_cannot_be_written_gives_1_after_the_comparison(self):
        if not os.path.exists("/dev/full") or _program_is_emulated():
            self.skipTest("needs a device that is always full, seen by the program itself")
        with Folder() as f:
            a, b = f.write("a.json", cache_report(SLOW)), f.write("b.json", cache_report(FAST))
            code, out, err = f.run("compare", a, b, "--fail-below", "0.5", "--junit", "/dev/full")
            self.assertEqual(code, 1, err)
            self.assertIn("gate: passed", out)
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertTrue(err.startswith("tarvolen-cli: the JUnit file could not be written to "
                                           "\"/dev/full\": "), err)

    def test_refusals_read_nothing_and_write_nothing(self):
        gate = ["--fail-below", "0.95"]
        cases = [
            (["compare", "a.json", "b.json", "--junit", "g.xml"], "--fail-below R or --fail-above R"),
            (["compare", "none.json", "gone.json", "--junit", "g.xml"], "--fail-below R or --fail-above R"),
            (["compare", "a.json", "b.json", "c.json", "--junit", "g.xml"], "--fail-below R or --fail-above R"),
            (["cache", "--junit", "g.xml"], "does not apply to cache"),
            (["compare", "a.json", "b.json", "--junit", "b.json"] + gate, "one of the files read"),
            (["compare", "a.json", "b.json", "--junit", "o.svg", "--chart", "o.svg"] + gate, "o.svg"),
            (["compare", "a.json", "b.json", "--junit", os.path.join("missing", "g.xml")] + gate,
             "does not exist"),
            (["compare", "a.json", "b.json", "--junit", "."] + gate, "directory"),
            (["compare", "a.json", "few.json", "--junit", "g.xml"] + gate, "nothing to judge"),
        ]
        with Folder() as f:
            for name, runs in (("a.json", SLOW), ("b.json", FAST), ("c.json", FAST), ("few.json", FAST[:3])):
                f.write(name, cache_report(runs))
            before = {n: f.read_bytes(n) for n in os.listdir(f.path)}
            for args, words in cases:
                with self.subTest(args=args):
                    code, out, err = f.run(*args)
                    self.assertEqual((code, out), (2, ""))
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn(words, err)
                    self.assertEqual(sorted(os.listdir(f.path)), sorted(before))
                    for n, data in before.items():
                        self.assertEqual(f.read_bytes(n), data, n)


class RealRunsTest(unittest.TestCase):
    """Two real latency runs at small sizes compared and gated as CI would: every figure pairs,
    a copy passes the gate, and a copy with its latencies planted twice as long fails it."""
    RUN = ("latency", "--sizes", "64,128", "--chains", "1,2", "--repeat", "5", "--format", "json")

    def measure(self, folder, name):
        code, out, err = folder.run(*self.RUN)
        self.assertEqual(code, 0, err)
        return folder.write(name, out.encode("utf-8"))

    def test_runs_compare_and_gate(self):
        with Folder() as f:
            first, second = self.measure(f, "mon.json"), self.measure(f, "tue.json")
            code, out, err = f.run("compare", first, second, "--format", "json")
            self.assertEqual((code, err), (0, ""))
            doc = json.loads(out)
            self.assertEqual((doc["test"], doc["notes"]), ("latency", []))
            self.assertEqual([m["name"] for m in doc["measurements"]],
                             ["%d KB, pages small, chains %d" % (size, chains)
                              for size in (64, 128) for chains in (1, 2)])
            for measurement in doc["measurements"]:
                self.assertEqual(measurement["latency"]["unit"], "ns")
                self.assertIn(measurement["latency"]["verdict"], ("faster", "slower", "same"))

            copy = f.write("copy.json", f.read_bytes(first))
            code, out, err = f.run("compare", first, copy, "--fail-below", "0.95", "--junit", "copy.xml")
            self.assertEqual((code, err), (0, ""))
            self.assertIn("gate: passed", out)
            self.assertIn("ns", out.splitlines()[5])  # the units under the figures' names

            planted = json.loads(f.read(first))
            for figure in planted["figures"]:
                if figure["name"] == "latency":
                    figure["runs"] = [run * 2 for run in figure["runs"]]
            slow = f.write("slow.json", planted)
            code, out, err = f.run("compare", first, slow, "--fail-below", "0.95", "--junit", "slow.xml")
            self.assertEqual(code, 1, err)
            lines = err.splitlines()
            self.assertEqual(len(lines), 4, err)
            for line in lines:
                self.assertRegex(line, r"^tarvolen-cli: gate: \d+ KB, pages small, chains \d latency: "
                                       r"speed 0\.5000 \(0\.\d{4} to 0\.\d{4}\) lies below 0\.9500$")
            cases = list(list(junitparser.JUnitXml.fromfile(os.path.join(f.path, "slow.xml")))[0])
            failed = sorted(c.name.split("/")[1] for c in cases if not c.is_passed and not c.is_skipped)
            self.assertEqual(failed, ["latency"] * 4)
            # misses_in_flight comes from the same timings as the latency: compared, not judged.
            self.assertEqual(len(cases), 4, "the latency at each place")


# What a terminal acts on instead of showing: C0 but the line break, DEL, C1, the line and
# paragraph separators and the bidirectional overrides.
RAW = re.compile("[\x00-\x09\x0b-\x1f\x7f-\x9f\u2028\u2029\u202a-\u202e\u2066-\u2069]")
# What XML 1.0 does not allow.
NOT_XML = re.compile("[^\t\n\r\u0020-\ud7ff\ue000-\ufffd\U00010000-\U0010ffff]")
HOSTILE = "evil\x1b[2J\x07\x00\u009b31m\u202eexe.txt\u2028\ufffe\uffff\ntarvolen-cli: forged"
SHOWN = "evil\\x1b[2J\\x07\\x00\\u009b31m\\u202eexe.txt\\u2028\ufffe\uffff\\ntarvolen-cli: forged"


def _program_is_emulated():
    return bool(cli_process._program["emulator"])


class HostileTextTest(unittest.TestCase):
    def assertVisible(self, text):
        self.assertIsNone(RAW.search(text), repr(text))

    def test_every_refusal_is_one_visible_line(self):
        params = {"l1_kb": 16, "l2_kb": 128, "k\u009b2J\u2028": 1}
        other = dict(params, l2_kb=256)
        cases = [
            (["compare", "gone\x1b[2J\n.json", "b.json"], "gone\\x1b[2J\\n.json"),
            (["--\x1b]0;owned\x07"], "\\x1b]0;owned\\x07"),
            (["sweep\ntarvolen-cli: forged"], "sweep\\ntarvolen-cli: forged"),
            (["report", "gone\r.json", "--html", "p.html"], "gone\\r.json"),
            (["report", "info.json", "--html", "p.html"], "info.json"),
            (["compare", "a.json", "other.json"], "k\\u009b2J\\u2028"),
        ]
        if not _program_is_emulated():
            # Bytes that are not UTF-8 in a file name, shown as themselves.
            cases.append(([b"compare", b"\xff\xfe.json", b"b.json"], "\\xff\\xfe.json"))
        with Folder() as f:
            f.write("a.json", dict(cache_report(SLOW), parameters=params))
            f.write("other.json", dict(cache_report(SLOW), parameters=other))
            f.write("b.json", cache_report(FAST))
            f.write("info.json", {"cpu": 1})
            for args, shown in cases:
                with self.subTest(args=args):
                    code, out, err = f.run(*args)
                    self.assertEqual((code, out), (2, ""))
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertTrue(err.startswith("tarvolen-cli: ") and err.endswith("\n"), err)
                    self.assertVisible(err)
                    self.assertIn(shown, err)

    def test_text_tables_show_what_reports_hold_visibly(self):
        params = {"l1_kb": 16, "l2_kb": 128, HOSTILE: 1}
        with Folder() as f:
            for name, model in (("a.json", HOSTILE), ("b.json", "plain"), ("c.json", HOSTILE + "2")):
                f.write(name, dict(cache_report(SLOW, {"cpu_model": model}), parameters=params))
            for files in (["a.json", "b.json"], ["a.json", "b.json", "c.json"]):
                with self.subTest(files=files):
                    code, out, err = f.run("compare", *files)
                    self.assertEqual((code, err), (0, ""))
                    self.assertVisible(out)
                    self.assertIn("\\x1b[2J", out)
                    self.assertNotIn("\ntarvolen-cli: forged", out)

    def test_an_argument_in_a_run_report_is_shown_visibly(self):
        if _program_is_emulated():
            self.skipTest("Windows takes no control character in a file name")
        with Folder() as f:
            chart = "c\u202egvs\x1b[2J.svg"
            code, out, err = f.run("sweep", "--start", "0", "--end", "1", "--step", "1",
                                   "--chart", chart)
            self.assertEqual(code, 0, err)
            self.assertVisible(out)
            self.assertVisible(err)
            self.assertIn("--chart c\\u202egvs\\x1b[2J.svg\n", out)
            self.assertTrue(os.path.exists(os.path.join(f.path, chart)))

    def test_svg_and_html_are_well_formed_and_csv_starts_no_formula(self):
        with Folder() as f:
            a = f.write("=HYPERLINK(1).json", cache_report(SLOW, {"cpu_model": HOSTILE}))
            b = f.write("b.json", cache_report(FAST, {"cpu_model": HOSTILE}))
            c = f.write("c.json", cache_report(FAST))
            code, out, err = f.run("compare", a, b, c, "--format", "csv", "--chart", "c.svg")
            self.assertEqual((code, err), (0, ""))
            reports = {row["report"] for row in csv.DictReader(io.StringIO(out))}
            self.assertIn("'=HYPERLINK(1).json (" + SHOWN + ")", reports)
            with open(os.path.join(f.path, "c.svg"), encoding="utf-8") as svg:
                texts = "".join(ElementTree.fromstring(svg.read().encode("utf-8")).itertext())
            self.assertIn("evil\ufffd[2J\ufffd\ufffd", texts)

            code, out, err = f.run("report", a, b, "--html", "page.html")
            self.assertEqual((code, out, err), (0, "", ""))
            with open(os.path.join(f.path, "page.html"), encoding="utf-8") as page:
                html = page.read()
            self.assertIsNone(NOT_XML.search(html))
            svgs = re.findall(r"<svg.*?</svg>", html, re.S)
            self.assertEqual(len(svgs), 3)  # each report's chart and the comparison's
            for svg in svgs:
                ElementTree.fromstring(svg.encode("utf-8"))

    def test_reports_of_many_keys_are_paged_and_compared(self):
        keys = {"k%06d" % i: i for i in range(20000)}
        report = cache_report(SLOW)
        report["parameters"].update(keys)
        report["measurements"] = [dict(m, **keys) for m in report["measurements"]]
        with Folder() as f:
            a, b = f.write("a.json", report), f.write("b.json", report)
            code, out, err = f.run("report", a, b, "--html", "page.html")
            self.assertEqual((code, out, err), (0, "", ""))
            with open(os.path.join(f.path, "page.html"), encoding="utf-8") as page:
                html = page.read()
            # The last key as a parameter's row and as a column of the measurements' table.
            self.assertEqual(html.count('<th class="t">k019999</th>'), 4)
            code, out, err = f.run("compare", a, b, "--format", "json")
            self.assertEqual((code, err), (0, ""))
            self.assertEqual(json.loads(out)["parameters"]["k019999"], 19999)

    def test_a_list_of_objects_of_different_keys_makes_a_page_of_its_size(self):
        # One column per key would make 5000 rows of 5000 cells; a member a row instead.
        report = cache_report(SLOW)
        report["extra"] = [{"k%04d" % i: i} for i in range(5000)]
        with Folder() as f:
            size = len(json.dumps(report))
            a = f.write("a.json", report)
            code, out, err = f.run("report", a, "--html", "page.html")
            self.assertEqual((code, out, err), (0, "", ""))
            with open(os.path.join(f.path, "page.html"), encoding="utf-8") as page:
                html = page.read()
            self.assertLess(len(html), 100 * size)
            self.assertIn('<td class="t">k4999</td>', html)


if __name__ == "__main__":
    main()
