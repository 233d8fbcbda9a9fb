#!/usr/bin/env python3
"""The page of `tarvolen-cli report --html` in headless Chromium: two scan reports of fixed
figures load without a console error or a request, and the screenshot shows both reports'
charts and the overlay chart in their colours. Then one page per command, of a report that a
short real run of the command wrote: it loads clean, is no wider than a 1280-pixel window, and
its chart's box holds the chart's coloured pixels.

    report_page_test.py --exe PATH [unittest arguments]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SUPPORT = os.path.join(HERE, "..", "support")
sys.path.insert(0, SUPPORT)

from png_pixels import near, read_png  # noqa: E402

CHECKER = os.path.join(SUPPORT, "browser_check.py")
TIME_SCALE = int(os.environ.get("TARVOLEN_TIME_SCALE", "1") or "1")
EXE = None
SCAN_COPY = "#1f5fbf"       # the scan chart's copy curve
SCAN_LATENCY = "#c0392b"    # and its latency curve
OVERLAY = ["#1f77b4", "#d62728"]  # the overlay chart's first two reports
SIZE = (1000, 3600)  # the whole page: both reports, then the comparison


def scan(factor):
    sizes = [4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048]
    copy = [40000 * factor, 41000 * factor, 39000 * factor, 40500 * factor, 39500 * factor]
    points = []
    for i, size in enumerate(sizes):
        scale = 1 if size < 256 else 0.5
        lat = [4 * (1 + i) / factor] * 5
        points.append({"size_kb": size, "copy_mb_s": 40000 * factor * scale,
                       "latency_ns": lat[0], "copy_mb_s_runs": [c * scale for c in copy],
                       "latency_ns_runs": lat})
    return {"test": "scan", "parameters": {"from_kb": 4, "to_kb": 2048, "steps_per_doubling": 1},
            "runs": 5, "points": points,
            "levels": [{"level": 1, "measured_kb": 16, "reported_kb": 32}],
            "machine": {"cpu_model": "Test CPU %g" % factor}, "warnings": ["a warning"]}


def counts(picture, colours):
    """Pixels of each colour, in one pass; a small tolerance keeps the blues and reds apart."""
    found = dict.fromkeys(colours, 0)
    for y in range(picture.height):
        for x in range(picture.width):
            rgba = picture.pixel(x, y)
            if rgba[0] == rgba[1] == rgba[2]:
                continue  # white, black and greys: the page, texts and grid
            for colour in colours:
                if near(rgba, colour, 6):
                    found[colour] += 1
    return found


class ReportPageTest(unittest.TestCase):
    def test_page_loads_clean_and_shows_the_charts(self):
        folder = tempfile.mkdtemp(prefix="report-page-test-")
        try:
            for name, factor in (("a.json", 1.0), ("b.json", 1.25)):
                with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                    json.dump(scan(factor), f)
            page = os.path.join(folder, "page.html")
            result = subprocess.run([EXE, "report", "a.json", "b.json", "--html", page], cwd=folder,
                                    capture_output=True, text=True, timeout=60 * TIME_SCALE)
            self.assertEqual((result.returncode, result.stderr), (0, ""))
            shot = os.path.join(folder, "page.png")
            check = subprocess.run([sys.executable, CHECKER, page, "--screenshot", shot, "--size",
                                    "%dx%d" % SIZE], capture_output=True, text=True,
                                   timeout=300 * TIME_SCALE)
            self.assertEqual(check.returncode, 0, check.stderr)
            picture = read_png(shot)
            self.assertEqual((picture.width, picture.height), SIZE)
            found = counts(picture, [SCAN_COPY, SCAN_LATENCY] + OVERLAY)
            for colour, pixels in found.items():
                self.assertGreater(pixels, 500, found)
        finally:
            shutil.rmtree(folder, ignore_errors=True)


# A short run of each command at small sizes; "{pair}" is two processors this process may use.
COMMANDS = [
    ("sweep", ["--start", "2", "--end", "4", "--step", "2"]),
    ("cache", ["--l1", "4", "--l2", "16"]),
    ("width", []),
    ("scan", ["--from", "4", "--to", "256", "--steps-per-doubling", "1"]),
    ("bandwidth", ["--kernels", "read-32,copy-32", "--sizes", "64,1024"]),
    ("latency", ["--chains", "1,2", "--sizes", "64,1024"]),
    ("loaded", ["--threads", "1"]),
    ("c2c", ["--processors", "{pair}"]),
    ("numa", ["--sizes", "4096,4096"]),
]
WINDOW = 1280
# Pixels of a colour (not white, black or a grey) in the chart's box: the bars, curves and
# squares, beyond what the texts' anti-aliasing could make.
COLOURED_PIXELS = 400


def coloured(picture):
    count = 0
    for y in range(picture.height):
        for x in range(picture.width):
            r, g, b, _ = picture.pixel(x, y)
            count += max(r, g, b) - min(r, g, b) > 24
    return count


class CommandPagesTest(unittest.TestCase):
    def test_each_commands_page_fits_the_window_and_shows_its_chart(self):
        allowed = sorted(os.sched_getaffinity(0))
        folder = tempfile.mkdtemp(prefix="report-commands-test-")
        try:
            for command, options in COMMANDS:
                with self.subTest(command=command):
                    if "{pair}" in options and len(allowed) < 2:
                        self.skipTest(f"{command} needs two processors")
                    self.check_page(folder, command, [o.replace("{pair}", "%d,%d" % tuple(allowed[:2]))
                                                      for o in options])
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_a_matrix_wider_than_the_window_scrolls_in_its_own_box(self):
        # 64 processors: matrices of 65 columns and heat maps of 1942 pixels, far beyond 1280.
        n = 64
        matrix = [[None if i == j else 100.5 + (i + j) % 9 for j in range(n)] for i in range(n)]
        report = {"test": "c2c", "processors": list(range(n)), "samples": 300, "runs": 1,
                  "matrix_ns": matrix, "handover_ns": matrix, "warnings": []}
        folder = tempfile.mkdtemp(prefix="report-wide-test-")
        try:
            path = os.path.join(folder, "wide.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump(report, f)
            facts = self.load(path)
            self.assertLessEqual(facts["scroll_width"], WINDOW, "the page scrolls sideways")
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def load(self, report):
        """The report's page loaded clean at the window's width: its layout, and the screenshot
        of its chart (in PAGE.png)."""
        page = report[:-len(".json")] + ".html"
        result = subprocess.run([EXE, "report", report, "--html", page], capture_output=True,
                                text=True, timeout=60 * TIME_SCALE)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        shot, layout = page + ".png", page + ".layout.json"
        check = subprocess.run([sys.executable, CHECKER, page, "--screenshot", shot, "--size",
                                "%dx900" % WINDOW, "--layout", layout, "--screenshot-of", "chart-1"],
                               capture_output=True, text=True, timeout=300 * TIME_SCALE)
        self.assertEqual(check.returncode, 0, check.stderr)
        with open(layout, encoding="utf-8") as f:
            facts = json.load(f)
        self.assertEqual(facts["viewport_width"], WINDOW)
        return facts

    def check_page(self, folder, command, options):
        report = os.path.join(folder, command + ".json")
        with open(report, "w", encoding="utf-8") as out:
            run = subprocess.run([EXE, command] + options + ["--format", "json"], stdout=out,
                                 stderr=subprocess.PIPE, text=True, timeout=120 * TIME_SCALE)
        self.assertEqual(run.returncode, 0, run.stderr)
        facts = self.load(report)
        self.assertLessEqual(facts["scroll_width"], WINDOW, "the page scrolls sideways")
        left, _, width, _ = facts["boxes"]["chart-1"]
        self.assertLessEqual(left + width, WINDOW)
        picture = read_png(report[:-len(".json")] + ".html.png")
        self.assertGreater(coloured(picture), COLOURED_PIXELS, "the chart's box shows no chart")


def main():
    global EXE
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    args, rest = parser.parse_known_args()
    EXE = os.path.abspath(args.exe)
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
