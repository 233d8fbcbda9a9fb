#!/usr/bin/env python3
"""compare and report --html of a fleet's node reports as processes: the outliers first, the
gate over a group, the table of every node's ratios, the page's sortable table and spread
charts, and the shape of the results for hundreds of nodes.

Usage: fleet_program_test.py --exe PATH [--emulator CMD] [--time-scale N] [unittest args]

Every node's report is this machine's short scan, as the program wrote it, with its copy rates
and latencies scaled by the node's factors: the ratios to the group are those factors over
their median, whatever the machine measured.
"""
import csv
import io
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from xml.etree import ElementTree

sys.dont_write_bytecode = True  # no __pycache__ left in the sources
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import cli_process  # noqa: E402
from cli_process import main, run  # noqa: E402

_template = []


def real_scan():
    """One short scan as the program writes it (run once, then reused)."""
    if not _template:
        code, out, err = run("scan", "--from", "16", "--to", "64", "--steps-per-doubling", "1",
                             "--repeat", "5", "--format", "json")
        if code != 0:
            raise AssertionError("the scan failed: " + err)
        _template.append(out)
    return json.loads(_template[0])


def node_report(copy=1.0, latency=1.0):
    """The real scan with its copy rates times 'copy' and its latencies times 'latency'."""
    report = real_scan()
    for point in report["points"]:
        point["copy_mb_s"] *= copy
        point["copy_mb_s_runs"] = [r * copy for r in point["copy_mb_s_runs"]]
        point["copy_us"] = [t / copy for t in point["copy_us"]]
        point["latency_ns"] *= latency
        point["latency_ns_runs"] = [r * latency for r in point["latency_ns_runs"]]
        point["latency_us"] = [t * latency for t in point["latency_us"]]
    for figure in report["figures"]:
        factor = copy if figure["name"] == "copy_rate" else latency
        figure["runs"] = [r * factor for r in figure["runs"]]
        for key in ("median", "p10", "p90", "min", "max"):
            figure[key] *= factor
    return report


class Fleet:
    """A folder of node reports, written as the batch script names them."""

    def __init__(self, nodes):
        self.temp = tempfile.TemporaryDirectory()
        self.path = self.temp.name
        self.names = []
        for name, (copy, latency) in nodes:
            with open(os.path.join(self.path, name), "w", encoding="utf-8") as f:
                json.dump(node_report(copy, latency), f)
            self.names.append(name)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.temp.cleanup()

    def run(self, *args):
        return run(*args, cwd=self.path)

    def read(self, name):
        with open(os.path.join(self.path, name), encoding="utf-8") as f:
            return f.read()


HEALTHY = [("node%d.json" % i, (factor, 1.0)) for i, factor in enumerate([1.0, 1.01, 0.99, 1.005, 0.995])]
PLANTED = [("slow-copy.json", (0.7, 1.0)), ("slow-latency.json", (1.0, 1.5)), ("fast-latency.json", (1.0, 0.6))]
FEW = HEALTHY[:2] + PLANTED[:1] + HEALTHY[2:] + PLANTED[1:]


def outlier_files(doc):
    return {o["file"].split(" (")[0] for o in doc["outliers"]}


class FleetCompareTest(unittest.TestCase):
    def test_the_planted_nodes_are_named_first_furthest_first(self):
        with Fleet(FEW) as f:
            code, out, err = f.run("compare", *f.names, "--format", "json")
            self.assertEqual((code, err), (0, ""))
            doc = json.loads(out)
            self.assertEqual(outlier_files(doc), {name for name, _ in PLANTED})
            # Report by report, each report's figures furthest first, and the reports by their
            # furthest figure.
            blocks = []
            for o in doc["outliers"]:
                if not blocks or blocks[-1][0] != o["report"]:
                    blocks.append((o["report"], []))
                blocks[-1][1].append(o["deviations"])
            self.assertEqual(len(blocks), len(PLANTED))
            for _, deviations in blocks:
                self.assertEqual(deviations, sorted(deviations, reverse=True))
            firsts = [deviations[0] for _, deviations in blocks]
            self.assertEqual(firsts, sorted(firsts, reverse=True))
            slow = next(o for o in doc["outliers"] if o["file"].startswith("slow-copy.json"))
            self.assertAlmostEqual(slow["ratio"], 0.7, places=3)
            self.assertEqual(slow["figure"], "copy_rate")

            code, out, err = f.run("compare", *f.names)
            self.assertEqual(code, 0, err)
            outliers, table = out.index("\noutliers"), out.index("\neach report's ratio")
            self.assertLess(outliers, table)
            first = out[outliers:table].splitlines()[3]
            furthest = doc["outliers"][0]
            self.assertIn("%s %s: %d %s" % (furthest["measurement"], furthest["figure"], furthest["report"],
                                            furthest["file"]), first)

    # Which nodes each gate fails: speed is the ratio for rates and its inverse for latencies,
    # so the node of faster loads passes --fail-below and fails --fail-above.
    GATES = [
        (["--fail-below", "0.9"], {"slow-copy.json", "slow-latency.json"}),
        (["--fail-above", "1.2"], {"fast-latency.json"}),
        (["--fail-below", "0.9", "--fail-above", "1.2"], {"slow-copy.json", "slow-latency.json", "fast-latency.json"}),
        (["--fail-below", "0.5", "--fail-above", "2"], set()),
    ]

    def test_the_gate_fails_the_nodes_beyond_it(self):
        with Fleet(FEW) as f:
            for gate, failed in self.GATES:
                with self.subTest(gate=gate):
                    code, out, err = f.run("compare", *f.names, *gate)
                    self.assertEqual(code, 1 if failed else 0, err)
                    lines = err.splitlines()
                    self.assertEqual(len(lines), len(failed), err)
                    self.assertEqual({line.split(": ")[2] for line in lines}, failed)
                    for line in lines:
                        self.assertTrue(line.startswith("tarvolen-cli: gate: "), line)
                    self.assertIn("gate: failed" if failed else "gate: passed", out)
                    code, out, _ = f.run("compare", *f.names, *gate, "--format", "json")
                    self.assertEqual({line.split(": ")[0] for line in json.loads(out)["gate"]}, failed)

    def test_a_few_reports_are_columns_with_every_figure_a_row(self):
        with Fleet(HEALTHY) as f:
            code, out, err = f.run("compare", *f.names)
            self.assertEqual((code, err), (0, ""))
            table = out[out.index("\neach report's ratio"):].splitlines()[2:]
            self.assertEqual(table[0].split()[4:], f.names)
            sizes = ["%d" % p["size_kb"] for p in real_scan()["points"]]
            figures = [line.split()[:3] for line in table[1:-3]]
            self.assertEqual(figures, [[s, "KB", k] for s in sizes for k in ("copy_rate", "latency")])
            self.assertEqual([line.split()[0] for line in table[-3:]], ["lowest", "highest", "outliers"])
            for line in table:
                self.assertLessEqual(len(line), 120, line)

    def test_junit_holds_a_case_per_node_and_figure(self):
        sizes = ["%d KB" % p["size_kb"] for p in real_scan()["points"]]
        failing = {"slow-copy.json/%s/copy_rate" % s for s in sizes} | \
                  {"slow-latency.json/%s/latency" % s for s in sizes}
        with Fleet(FEW) as f:
            code, _, err = f.run("compare", *f.names, "--fail-below", "0.9", "--junit", "gate.xml")
            self.assertEqual(code, 1, err)
            root = ElementTree.fromstring(f.read("gate.xml").encode("utf-8"))
            suite = root.find("testsuite")
            cases = suite.findall("testcase")
            self.assertEqual(sorted(c.get("name") for c in cases),
                             sorted("%s/%s/%s" % (n, s, k) for n in f.names for s in sizes
                                    for k in ("copy_rate", "latency")))
            self.assertEqual({c.get("name") for c in cases if c.find("failure") is not None}, failing)
            for element in (root, suite):
                self.assertEqual((element.get("tests"), element.get("failures"), element.get("skipped")),
                                 (str(len(cases)), str(len(failing)), "0"))
            for case in cases:
                failure = case.find("failure")
                if failure is not None:
                    self.assertEqual(failure.get("type"), "fail-below")
                    self.assertIn("lies below 0.9000", failure.get("message"))

    def test_a_size_some_nodes_lack_is_noted_and_left_out(self):
        with Fleet(HEALTHY) as f:
            short = node_report()
            lost = short["points"].pop()
            short["figures"] = [g for g in short["figures"]
                                if g["labels"].get("size_kb") != lost["size_kb"]]
            with open(os.path.join(f.path, f.names[1]), "w", encoding="utf-8") as out:
                json.dump(short, out)
            code, out, err = f.run("compare", *f.names, "--format", "json")
            self.assertEqual((code, err), (0, ""))
            doc = json.loads(out)
            self.assertEqual(doc["notes"], ["%d KB: only in 4 of the 5 reports" % lost["size_kb"]])
            self.assertNotIn("%d KB" % lost["size_kb"], [m["name"] for m in doc["measurements"]])
            self.assertEqual(len(doc["measurements"]), len(short["points"]))

    def test_a_gate_with_nothing_to_judge_is_refused(self):
        report = node_report()
        for point in report["points"]:
            point["copy_mb_s"] = point["latency_ns"] = None
        for figure in report["figures"]:
            figure["runs"] = [None] * len(figure["runs"])
            for key in ("median", "p10", "p90", "min", "max"):
                figure[key] = None
        with Fleet(HEALTHY[:2]) as f:
            with open(os.path.join(f.path, "empty.json"), "w", encoding="utf-8") as out:
                json.dump(report, out)
            names = f.names + ["empty.json"]
            for name in names[:2]:
                with open(os.path.join(f.path, name), "w", encoding="utf-8") as out:
                    json.dump(report, out)
            code, out, err = f.run("compare", *names, "--fail-below", "0.9")
            self.assertEqual((code, out), (2, ""))
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertIn("nothing to judge", err)


def page_parts(html):
    """The page's group table (its body rows) and its spread charts (parsed), by id."""
    table = re.search(r'<table id="group-table" class="sortable">.*?</table>', html, re.S)
    rows = re.findall(r"<tr>", table.group(0).split("<tbody>")[1]) if table else []
    charts = [ElementTree.fromstring(svg.encode("utf-8"))
              for svg in re.findall(r'<div class="chart" id="spread-\d+">\n(<svg.*?</svg>)', html, re.S)]
    return rows, charts


def red_dots(chart):
    return [e for e in chart.iter() if e.tag.endswith("circle") and e.get("fill") == "#c0392b"]


class FleetPageTest(unittest.TestCase):
    def test_the_page_opens_with_the_outliers_then_the_spread_and_the_sortable_table(self):
        with Fleet(FEW) as f:
            code, out, err = f.run("report", *f.names, "--html", "page.html")
            self.assertEqual((code, out, err), (0, "", ""))
            html = f.read("page.html")
            comparison = html.index('id="comparison"')
            outliers = html.index('id="outliers"', comparison)
            self.assertLess(outliers, html.index('id="spread-1"'))
            self.assertLess(html.index('id="spread-1"'), html.index('id="group-table"'))
            # The outliers' table: the planted nodes only.
            listed = re.findall(r'<td class="t"[^>]*>([^<(]+?)(?: \(|</td>)',
                                html[outliers:html.index("</table>", outliers)])
            self.assertEqual({name for name in listed if name.endswith(".json")}, {n for n, _ in PLANTED})

            rows, charts = page_parts(html)
            self.assertEqual(len(rows), len(FEW))
            self.assertIn("<script>", html)
            self.assertIn("addEventListener('click'", html)
            doc = json.loads(f.run("compare", *f.names, "--format", "json")[1])
            figures = [(m["name"], k) for m in doc["measurements"] for k in m if k != "name"]
            self.assertEqual(len(charts), len(figures))
            # Each chart marks as many red dots as its figure has outliers.
            for chart, (measurement, figure) in zip(charts, figures):
                with self.subTest(figure=(measurement, figure)):
                    wanted = next(m for m in doc["measurements"] if m["name"] == measurement)[figure]
                    self.assertEqual(len(red_dots(chart)), len(wanted["outliers"]))
            # A few reports keep their own sections.
            self.assertIn('id="report-%d"' % len(FEW), html)
            self.assertIn('id="comparison-chart"', html)

            if browser():
                check = os.path.join(HERE, "..", "support", "browser_check.py")
                result = subprocess.run([sys.executable, check, os.path.join(f.path, "page.html"),
                                         "--screenshot", os.path.join(f.path, "page.png")],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
                self.assertEqual(result.returncode, 0, result.stderr.decode("utf-8", "replace"))


def browser():
    """Chromium, where the page's script can be run (natively; not when the program is emulated)."""
    found = shutil.which(os.environ.get("CHROMIUM", "chromium"))
    return found if found and not cli_process._program["emulator"] else None


# Clicks the group table's headers (by column) in turn and writes the files in row order after
# each click into the page, one line each, where --dump-dom shows them.
CLICKS = """<script>
var table = document.getElementById('group-table'), out = [];
%s.forEach(function (column) {
  table.tHead.rows[0].cells[column].click();
  out.push(Array.prototype.map.call(table.tBodies[0].rows, function (row) { return row.cells[1].textContent; }).join(' '));
});
var pre = document.createElement('pre'); pre.id = 'clicked'; pre.textContent = out.join('\\n');
document.body.appendChild(pre);
</script>"""


def rows_after_clicks(folder, page, columns):
    """The page's group table in file order after each click on a header, run in Chromium."""
    html = open(os.path.join(folder, page), encoding="utf-8").read()
    clicked = os.path.join(folder, "clicked.html")
    with open(clicked, "w", encoding="utf-8") as f:
        f.write(html.replace("</body>", CLICKS % json.dumps(columns) + "</body>"))
    with tempfile.TemporaryDirectory() as profile:
        result = subprocess.run([browser(), "--headless=new", "--no-sandbox", "--disable-gpu",
                                 "--host-resolver-rules=MAP * ~NOTFOUND", "--user-data-dir=" + profile,
                                 "--dump-dom", "file://" + clicked],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=120)
    shown = re.search(r'<pre id="clicked">(.*?)</pre>', result.stdout.decode("utf-8"), re.S)
    if not shown:
        raise AssertionError("the clicks left no order: " + result.stdout.decode("utf-8")[-300:])
    return [line.split(" ") for line in shown.group(1).split("\n")]


# A fleet: healthy nodes within about 1 % of each other, and two planted slow ones.
FLEET = [("n%03d.json" % i, (1 + 0.01 * math.sin(i * 1.7), 1 + 0.01 * math.cos(i * 2.3))) for i in range(240)]
FLEET[57] = ("n057.json", (0.6, 1.0))
FLEET[181] = ("n181.json", (1.0, 1.6))
FLEET_SLOW = {"n057.json", "n181.json"}


class FleetScaleTest(unittest.TestCase):
    """The shape of every output for 240 nodes; what the figures say is the tests' above."""

    @classmethod
    def setUpClass(cls):
        cls.fleet = Fleet(FLEET)

    @classmethod
    def tearDownClass(cls):
        cls.fleet.__exit__()

    def test_json_and_csv_hold_every_node_in_every_figure(self):
        f = self.fleet
        code, out, err = f.run("compare", *f.names, "--format", "json")
        self.assertEqual((code, err), (0, ""))
        doc = json.loads(out)
        self.assertEqual([r["file"].split(" (")[0] for r in doc["reports"]], f.names)
        figures = [m[k] for m in doc["measurements"] for k in m if k != "name"]
        self.assertEqual(len(figures), 6)  # three sizes, copy and latency
        for figure in figures:
            self.assertEqual(len(figure["ratios"]), len(FLEET))
        self.assertEqual(outlier_files(doc), FLEET_SLOW)
        self.assertTrue(all(1 <= o["report"] <= len(FLEET) for o in doc["outliers"]))

        code, out, err = f.run("compare", *f.names, "--format", "csv")
        rows = list(csv.DictReader(io.StringIO(out)))
        self.assertEqual(len(rows), 6 * len(FLEET))
        self.assertEqual({r["report"].split(" (")[0] for r in rows if r["outlier"] == "yes"}, FLEET_SLOW)

    def test_the_text_fits_120_columns_with_a_row_per_node(self):
        f = self.fleet
        code, out, err = f.run("compare", *f.names, "--fail-below", "0.9")
        self.assertEqual(code, 1, err)
        self.assertEqual({line.split(": ")[2] for line in err.splitlines()}, FLEET_SLOW)
        for line in out.splitlines():
            self.assertLessEqual(len(line), 120, line)
        table = out[out.index("\neach report's ratio"):]
        rows = [line for line in table.splitlines() if re.match(r"\s*\d+  n\d{3}\.json ", line)]
        self.assertEqual([row.split()[1] for row in rows], f.names)

    def test_the_page_summarises_the_nodes_instead_of_a_section_each(self):
        f = self.fleet
        code, out, err = f.run("report", *f.names, "--html", "page.html")
        self.assertEqual((code, out, err), (0, "", ""))
        html = f.read("page.html")
        self.assertNotIn('id="report-1"', html)
        self.assertNotIn('id="comparison-chart"', html)
        self.assertLess(html.index('id="comparison"'), html.index('id="reports"'))
        summary = html[html.index('id="reports"'):]
        self.assertEqual(summary.count("<tr><td>"), len(FLEET))
        rows, charts = page_parts(html)
        self.assertEqual((len(rows), len(charts)), (len(FLEET), 6))
        for chart in charts:
            self.assertEqual(sum(1 for e in chart.iter() if e.tag.endswith("circle")), len(FLEET))

    def test_a_click_on_a_header_sorts_the_nodes_by_that_column(self):
        if not browser():
            self.skipTest("needs Chromium and the native program")
        f = self.fleet
        code, _, err = f.run("report", *f.names, "--html", "sorted.html")
        self.assertEqual(code, 0, err)
        # "#" twice (up, then down: as numbers, 240 before 99), then the first copy column, the
        # first latency column, and the names.
        by_number_up, by_number_down, by_copy, by_latency, by_name = rows_after_clicks(
            f.path, "sorted.html", [0, 0, 2, 3, 1])
        self.assertEqual(by_number_up, f.names)
        self.assertEqual(by_number_down, f.names[::-1])
        copy = {name: factor for name, (factor, _) in FLEET}
        latency = {name: factor for name, (_, factor) in FLEET}
        self.assertEqual(by_copy[0], "n057.json")
        self.assertEqual([copy[n] for n in by_copy], sorted(copy[n] for n in by_copy))
        self.assertEqual(by_latency[-1], "n181.json")
        self.assertEqual(by_name, sorted(f.names))


if __name__ == "__main__":
    main()
