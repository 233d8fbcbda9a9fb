#!/usr/bin/env python3
"""tarvolen-cli as a process: exit codes, standard error, and every format parsed back with
real parsers (json, csv). Runs the native program directly and the Windows one under Wine.

    cli_program_test.py --exe PATH [--emulator PATH] [--time-scale N]
                        [unittest arguments, e.g. -k Formats]

--time-scale N: the program runs N times slower than natively (emulation); its timeouts grow.
"""
import csv
import io
import json
import os
import re
import shutil
import subprocess
import sys
from statistics import median
import tempfile
import unittest
from xml.etree import ElementTree

sys.dont_write_bytecode = True  # no __pycache__ left in the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from cli_process import command, main, run, scaled  # noqa: E402
from png_pixels import near, read_png  # noqa: E402


# Small runs, so that the tests stay fast: each test is run for real.
SMALL_RUNS = {
    "sweep": ["sweep", "--start", "1", "--end", "2", "--step", "1"],
    "cache": ["cache"],
    "width": ["width", "--mmx"],
}
EXPECTED_CAPTIONS = {
    "sweep": [r"^1 MB, \d+ ms$", r"^2 MB, \d+ ms$"],
    "cache": [r"^Idő: \d+ms, 10000 teszt$", r"^Idő: \d+ms, 1000 teszt$", r"^Idő: \d+ms, 50 teszt$"],
    "width": ["^8 bites átvitel$", "^16 bites átvitel$", "^32 bites átvitel$", r"^64 bites\(MMX\) átvitel$"],
}
RATE_TEXT_NUMBER = re.compile(r"(\d+\.\d{6}) ?MB/s$")


def without_machine_head(out):
    """A text report from its "test: " line on: the machine's lines above it left out."""
    start = out.find("test: ")
    return out if start < 0 else out[start:]


class ArgumentsTest(unittest.TestCase):
    BAD = [
        [],
        ["bogus"],
        ["sweep", "--start", "16MB"],
        ["sweep", "--step", "20"],
        ["sweep", "--start", "0", "--end", "100", "--step", "1"],
        ["cache", "--l1", "64", "--l2", "64"],
        ["cache", "--l2", "1024"],
        ["width", "--repeat", "0"],
        ["width", "--format", "xml"],
        ["width", "--unknown"],
        ["info", "--mmx"],
        ["scan", "--from", "0"],
        ["scan", "--to", "2097153"],
        ["scan", "--from", "64", "--to", "32"],
        ["scan", "--steps-per-doubling", "17"],
        ["scan", "--chart-size", "100x100"],
        # Refused before anything is measured: the folder does not exist.
        ["scan", "--from", "4", "--to", "8", "--chart", "no-such-folder/chart.svg"],
        ["compare", "a.json"],
        ["compare", "no-such-a.json", "no-such-b.json"],
        ["cache", "--threads", "0"],
        ["width", "--threads", "-1"],
        ["scan", "--from", "4", "--to", "8", "--threads", "100000"],  # beyond 4 x any machine
        ["info", "--threads", "2"],
        ["cache", "--chart", "no-such-folder/chart.svg"],
        ["sweep", "--chart-size", "640x100"],
        ["cache", "extra"],
        ["sweep", "--end", "2147483648"],
        ["cache", "--threads", "1000000000000"],
    ]

    # Each refusal names its cause, not another one that happens to be near.
    CAUSES = [
        (["sweep", "--end", "2147483648"], "--end: 2147483648 is out of range"),
        (["--threads", "1000000000000", "cache"], "--threads: 1000000000000 is out of range"),
        (["cache", "extra"], 'unexpected argument "extra" after cache'),
        (["extra"], 'unknown command "extra"'),
        (["sweep", "--start", "16MB"], '"16MB" is not a whole number'),
    ]

    def test_bad_input_gets_one_line_and_exit_code_2_and_runs_nothing(self):
        for args in self.BAD:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual(code, 2)
                self.assertEqual(out, "")
                lines = err.splitlines()
                self.assertEqual(len(lines), 1, err)
                self.assertTrue(lines[0].startswith("tarvolen-cli: "), err)

    def test_refusals_name_the_cause(self):
        for args, cause in self.CAUSES:
            with self.subTest(args=args):
                code, _, err = run(*args)
                self.assertEqual(code, 2)
                self.assertIn(cause, err)

    def test_threads_whose_blocks_the_machine_cannot_hold_are_refused_before_measuring(self):
        if not hasattr(os, "sched_getaffinity"):
            self.skipTest("the allowed processors are not known here")
        threads = 4 * len(os.sched_getaffinity(0))
        with open("/proc/meminfo") as meminfo:
            available = next(int(line.split()[1]) * 1024 for line in meminfo
                             if line.startswith("MemAvailable:"))
        if threads * 2047 * 2**20 <= available // 2:
            self.skipTest("this machine holds a 2047 MB block in every thread")
        code, out, err = run("sweep", "--start", "1023", "--end", "2047", "--step", "1024",
                             "--threads", str(threads))
        self.assertEqual(code, 2)
        self.assertEqual(out, "")
        self.assertEqual(len(err.splitlines()), 1, err)
        self.assertIn("sweep: %d threads hold" % threads, err)
        self.assertIn("(2047 MB each), more than half of", err)

    def test_help_and_version(self):
        code, out, err = run("--help")
        self.assertEqual((code, err), (0, ""))
        self.assertIn("Usage: tarvolen-cli COMMAND", out)
        for word in ("sweep", "cache", "width", "info", "--repeat", "--format"):
            self.assertIn(word, out)
        self.assertEqual(run("-h"), (0, out, ""))
        code, out, err = run("--version")
        self.assertEqual((code, err), (0, ""))
        self.assertRegex(out, r"^tarvolen-cli \d+\.\d+\.\d+\.\d+\n$")


class FormatsTest(unittest.TestCase):
    def check_common(self, test, captions, rate_texts):
        self.assertEqual(len(captions), len(EXPECTED_CAPTIONS[test]))
        for caption, pattern in zip(captions, EXPECTED_CAPTIONS[test]):
            self.assertRegex(caption, pattern)
        for text in rate_texts:
            self.assertRegex(text, RATE_TEXT_NUMBER)

    def check_progress(self, err, runs):
        # The engine's progress lines, as UTF-8 on standard error, besides any warnings.
        lines = [line for line in err.splitlines() if not line.startswith("tarvolen-cli: warning: ")]
        self.assertTrue(lines)
        self.assertTrue(any("tesztelés" in line.lower() for line in lines), err)
        if runs > 1:
            self.assertTrue(all(line.startswith("[run ") for line in lines), err)

    def test_json(self):
        for test, args in SMALL_RUNS.items():
            with self.subTest(test=test):
                code, out, err = run(*args, "--repeat", "2", "--format", "json")
                self.assertEqual(code, 0, err)
                self.check_progress(err, 2)
                doc = json.loads(out)
                self.assertEqual(doc["test"], test)
                self.assertEqual(doc["runs"], 2)
                self.assertIsInstance(doc["parameters"], dict)
                self.assertIsInstance(doc["warnings"], list)
                for warning in doc["warnings"]:
                    self.assertIn("tarvolen-cli: warning: " + warning, err)
                measurements = doc["measurements"]
                self.check_common(test, [m["caption"] for m in measurements],
                                  [m["rate_text"] for m in measurements])
                for m in measurements:
                    for key in ("rates", "elapsed_ms", "elapsed_us", "precise_rates"):
                        self.assertEqual(len(m[key]), 2, key)
                    self.assertLessEqual(m["min"], m["median"])
                    self.assertLessEqual(m["median"], m["max"])
                    self.assertEqual(m["min"], min(m["rates"]))
                    self.assertEqual(m["max"], max(m["rates"]))
                    self.assertTrue(all(us > 0 for us in m["elapsed_us"]))
                    # A sanity bound only: the two clocks time the same kernel call, so they
                    # agree to well within a tenth of a second (RunnerTest checks the pairing
                    # itself exactly, with scripted clocks). A loaded machine may pause the
                    # program between two adjacent clock readings for a while.
                    for ms, us in zip(m["elapsed_ms"], m["elapsed_us"]):
                        self.assertLess(abs(us / 1000.0 - ms), 100.0 + 0.5 * ms, (ms, us))
                    for us, rate in zip(m["elapsed_us"], m["precise_rates"]):
                        self.assertAlmostEqual(rate, m["megabytes"] * 1e6 / us,
                                               delta=rate * 1e-4 + 1e-3)
                    self.assertAlmostEqual(m["precise_median"],
                                           sorted(m["precise_rates"])[0] / 2 + sorted(m["precise_rates"])[1] / 2,
                                           delta=1e-2)
                    if test != "sweep":
                        # These texts show the stored single-precision rate: the last run's.
                        number = RATE_TEXT_NUMBER.search(m["rate_text"]).group(1)
                        self.assertEqual("%.6f" % m["rates"][-1], number)

    def test_csv(self):
        for test, args in SMALL_RUNS.items():
            with self.subTest(test=test):
                code, out, err = run(*args, "--format", "csv")
                self.assertEqual(code, 0, err)
                self.check_progress(err, 1)
                rows = list(csv.DictReader(io.StringIO(out)))
                header = out.splitlines()[0].split(",")
                self.assertEqual(header[:5], ["test", "index", "caption", "rate_text", "megabytes"])
                for column in ("rate_1", "min", "median", "max", "elapsed_ms_1", "elapsed_us_1",
                               "precise_rate_1", "precise_median"):
                    self.assertIn(column, header)
                self.check_common(test, [r["caption"] for r in rows], [r["rate_text"] for r in rows])
                for index, row in enumerate(rows, start=1):
                    self.assertEqual(row["test"], test)
                    self.assertEqual(int(row["index"]), index)
                    rate = float(row["rate_1"])
                    self.assertEqual(float(row["min"]), rate)
                    self.assertEqual(float(row["median"]), rate)
                    self.assertGreater(float(row["elapsed_us_1"]), 0)
                    self.assertGreater(float(row["precise_median"]), 0)

    def test_text(self):
        for test, args in SMALL_RUNS.items():
            with self.subTest(test=test):
                code, out, err = run(*args, "--repeat", "2")
                self.assertEqual(code, 0, err)
                self.assertTrue(out.startswith("processor: "), out)
                out = without_machine_head(out)
                self.assertTrue(out.startswith("test: %s " % test), out)
                self.assertIn(", 2 runs\n", out.splitlines(True)[0])
                blocks = out.split("\n\n")[1:]
                captions = [re.match(r'^\d+\. [^"]+: "(.*)"$', b.splitlines()[0]).group(1)
                            for b in blocks]
                rate_texts = [b.splitlines()[1].strip()[1:-1] for b in blocks]
                self.check_common(test, captions, rate_texts)
                for block in blocks:
                    figures = dict(line.strip().split(":", 1) for line in block.splitlines()[2:])
                    self.assertEqual(len(figures["stored runs (MB/s)"].split()), 2)
                    self.assertEqual(len(figures["elapsed (us)"].split()), 2)
                    self.assertIn(" median (min ", figures["precise rate (MB/s)"])


# A scan over a short range, so that the tests stay fast.
SMALL_SCAN = ["scan", "--from", "4", "--to", "64", "--steps-per-doubling", "2"]
SMALL_SCAN_SIZES = [4, 6, 8, 11, 16, 23, 32, 45, 64]


class ScanTest(unittest.TestCase):
    def test_json(self):
        code, out, err = run(*SMALL_SCAN, "--repeat", "2", "--format", "json")
        self.assertEqual(code, 0, err)
        doc = json.loads(out)
        self.assertEqual(doc["test"], "scan")
        self.assertEqual(doc["parameters"],
                         {"from_kb": 4, "to_kb": 64, "steps_per_doubling": 2, "threads": 1})
        self.assertEqual(doc["runs"], 2)
        self.assertEqual([p["size_kb"] for p in doc["points"]], SMALL_SCAN_SIZES)
        for p in doc["points"]:
            for key in ("copy_mb_s_runs", "latency_ns_runs", "copy_repeats", "copy_us", "loads",
                        "latency_us"):
                self.assertEqual(len(p[key]), 2, key)
            # Every timed call lasted at least 20 ms, and the figures follow from the counts.
            self.assertTrue(all(us >= 20000 for us in p["copy_us"] + p["latency_us"]), p)
            for repeats, us, rate in zip(p["copy_repeats"], p["copy_us"], p["copy_mb_s_runs"]):
                self.assertAlmostEqual(rate, repeats * 4 * p["size_kb"] / 1024 / (us / 1e6),
                                       delta=rate * 1e-3)
            for loads, us, ns in zip(p["loads"], p["latency_us"], p["latency_ns_runs"]):
                self.assertEqual(loads % 16, 0)
                self.assertAlmostEqual(ns, us * 1000 / loads, delta=ns * 1e-3 + 1e-3)
            self.assertAlmostEqual(p["copy_mb_s"], median(p["copy_mb_s_runs"]), delta=1e-2)
            self.assertAlmostEqual(p["latency_ns"], median(p["latency_ns_runs"]), delta=1e-2)
            self.assertGreater(p["latency_ns"], 0)
        for level in doc["levels"]:
            self.assertGreaterEqual(level["level"], 1)
            self.assertIn(level["measured_kb"], SMALL_SCAN_SIZES)
        self.assertIsInstance(doc["warnings"], list)
        for warning in doc["warnings"]:
            self.assertIn("tarvolen-cli: warning: " + warning, err)
        progress = [line for line in err.splitlines() if not line.startswith("tarvolen-cli: ")]
        self.assertEqual([int(line.split()[0]) for line in progress], SMALL_SCAN_SIZES)

    def test_csv_and_text(self):
        code, out, err = run(*SMALL_SCAN, "--format", "csv")
        self.assertEqual(code, 0, err)
        rows = list(csv.DictReader(io.StringIO(out)))
        self.assertEqual(out.splitlines()[0],
                         "size_kb,copy_mb_s,latency_ns,copy_mb_s_1,latency_ns_1")
        self.assertEqual([int(r["size_kb"]) for r in rows], SMALL_SCAN_SIZES)
        self.assertTrue(all(float(r["copy_mb_s"]) > 0 for r in rows))

        code, out, err = run(*SMALL_SCAN)
        self.assertEqual(code, 0, err)
        lines = without_machine_head(out).splitlines()
        self.assertEqual(lines[0], "test: scan (from_kb 4, to_kb 64, steps_per_doubling 2, "
                                   "threads 1), 1 run")
        sizes = [int(line.split()[0]) for line in lines[3:3 + len(SMALL_SCAN_SIZES)]]
        self.assertEqual(sizes, SMALL_SCAN_SIZES)
        self.assertTrue(any(line.startswith("levels (from the latency curve") for line in lines))

    def test_chart_is_well_formed_and_renders(self):
        renderer = shutil.which("rsvg-convert")
        self.assertIsNotNone(renderer, "rsvg-convert is missing: Debian's librsvg2-bin "
                                       "(tools/setup.sh installs it)")
        with tempfile.TemporaryDirectory() as folder:
            code, out, err = run(*SMALL_SCAN, "--chart", "chart.svg", "--chart-size", "800x500",
                                 cwd=folder)
            self.assertEqual(code, 0, err)
            svg_path = os.path.join(folder, "chart.svg")
            root = ElementTree.parse(svg_path).getroot()  # raises unless well-formed
            self.assertEqual((root.get("width"), root.get("height")), ("800", "500"))
            shapes = {element.get("id"): element for element in root.iter() if element.get("id")}
            for name in ("plot", "copy-line", "latency-line", "legend-copy", "legend-latency"):
                self.assertIn(name, shapes)
            self.assertEqual(len(shapes["copy-line"].get("points").split()), len(SMALL_SCAN_SIZES))

            png_path = os.path.join(folder, "chart.png")
            subprocess.run([renderer, svg_path, "-o", png_path], check=True, timeout=60)
            picture = read_png(png_path)
            width, height, pixel = picture.width, picture.height, picture.pixel
            self.assertEqual((width, height), (800, 500))
            self.assert_colour(pixel(2, 2), "#ffffff")
            for legend, colour in (("legend-copy", "#1f5fbf"), ("legend-latency", "#c0392b")):
                rect = shapes[legend]
                x = float(rect.get("x")) + float(rect.get("width")) / 2
                y = float(rect.get("y")) + float(rect.get("height")) / 2
                self.assert_colour(pixel(int(x), int(y)), colour)
            plot = shapes["plot"]
            left, top = float(plot.get("x")), float(plot.get("y"))
            right = left + float(plot.get("width"))
            bottom = top + float(plot.get("height"))
            # The frame's left edge is dark; the copy curve left its colour inside the plot.
            edge = min(sum(pixel(int(left) + dx, int((top + bottom) / 2))[:3]) for dx in (-1, 0))
            self.assertLess(edge, 3 * 160)
            blue = sum(1 for x in range(int(left) + 2, int(right) - 1)
                       for y in range(int(top) + 2, int(bottom) - 1)
                       if near(pixel(x, y), "#1f5fbf"))
            self.assertGreater(blue, 100)

    def assert_colour(self, rgba, colour):
        self.assertTrue(near(rgba, colour), "%s is not %s" % (rgba, colour))


def write_report(folder, name, document):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(document if isinstance(document, bytes) else json.dumps(document).encode("utf-8"))
    return name


def cache_report(l1_kb, medians):
    return {"test": "cache", "parameters": {"l1_kb": l1_kb, "l2_kb": 128}, "runs": 3,
            "measurements": [{"median": m, "precise_median": p} for m, p in medians],
            "warnings": []}


class ThreadsTest(unittest.TestCase):
    def test_cache_in_two_threads_gives_the_sum_and_each_threads_rates(self):
        code, out, err = run("cache", "--threads", "2", "--repeat", "2", "--format", "json")
        self.assertEqual(code, 0, err)
        doc = json.loads(out)
        self.assertEqual(doc["parameters"], {"l1_kb": 16, "l2_kb": 128, "threads": 2})
        self.check_common_captions(doc)
        # Both threads' megabytes: twice what one thread's stage counts.
        self.assertEqual([m["megabytes"] for m in doc["measurements"]], [625.0, 500.0, 800.0])
        for m in doc["measurements"]:
            self.assertEqual(len(m["thread_rates"]), 2)
            self.assertEqual(len(m["thread_precise_rates"]), 2)
            self.assertEqual(len(m["span_us"]), 2)
            self.assertEqual(len(m["start_skew_us"]), 2)
            for run_index, elapsed_us in enumerate(m["elapsed_us"]):
                own_us = [m["megabytes"] / 2 * 1e6 / own[run_index]
                          for own in m["thread_precise_rates"]]
                # The total's interval is the slowest thread's own; the span, from the first
                # start to the last end, holds it, and the skew is what lies between.
                self.assertAlmostEqual(elapsed_us, max(own_us), delta=max(own_us) * 1e-4 + 1e-3)
                span_us = m["span_us"][run_index]
                self.assertGreaterEqual(span_us * (1 + 1e-4) + 1e-3, elapsed_us, m)
                self.assertGreaterEqual(m["start_skew_us"][run_index], 0)
                self.assertLessEqual(m["start_skew_us"][run_index], span_us * (1 + 1e-4) + 1e-3)
                self.assertAlmostEqual(m["precise_rates"][run_index],
                                       m["megabytes"] * 1e6 / elapsed_us, delta=1e-2)

    def check_common_captions(self, doc):
        for caption, pattern in zip([m["caption"] for m in doc["measurements"]],
                                    EXPECTED_CAPTIONS["cache"]):
            self.assertRegex(caption, pattern)

    def test_scan_copies_in_two_threads(self):
        code, out, err = run("scan", "--from", "16", "--to", "32", "--steps-per-doubling", "1",
                             "--threads", "2", "--format", "json")
        self.assertEqual(code, 0, err)
        doc = json.loads(out)
        self.assertEqual(doc["parameters"]["threads"], 2)
        self.assertEqual([p["size_kb"] for p in doc["points"]], [16, 32])
        for p in doc["points"]:
            self.assertEqual(len(p["thread_copy_mb_s"]), 2)
            # Each thread copied as often as the sum counts, within the slowest one's time.
            for rate in p["thread_copy_mb_s"]:
                self.assertLessEqual(p["copy_mb_s"] / 2, rate * (1 + 1e-3))
            for run_index, us in enumerate(p["copy_us"]):
                self.assertGreaterEqual(p["copy_span_us"][run_index] * (1 + 1e-4) + 1e-3, us)
                self.assertGreaterEqual(p["copy_start_skew_us"][run_index], 0)
            self.assertGreater(p["latency_ns"], 0)


# What reaches standard error through a pipe: whole lines, never a carriage return (those
# are the terminal's), and any status line in its one form. How often one comes is a matter
# of time, which no test asserts.
class ProgressTest(unittest.TestCase):
    STATUS = re.compile(r"progress: step \d+( of \d+)?, \d+\.\d s elapsed(, about \d+\.\d s left)?")

    def test_every_command_writes_whole_lines_to_a_pipe(self):
        # The first two processors this run may use, as the program sees them: a batch
        # allocation or taskset need not hold processor 1.
        code, out, err = run("info", "--format", "json")
        self.assertEqual(code, 0, err)
        allowed = json.loads(out)["machine"]["topology"]["allowed_processors"]
        pair = ",".join(map(str, allowed[:2]))
        for args in (["cache", "--repeat", "2"],
                     ["scan", "--from", "16", "--to", "64", "--steps-per-doubling", "1"],
                     ["bandwidth", "--kernels", "read-32", "--sizes", "16,64", "--threads", "2"],
                     ["c2c", "--processors", pair],
                     ["latency", "--sizes", "16,64", "--repeat", "2"],
                     ["numa", "--sizes", "1024,2048", "--threads", "1"]):
            if args[0] == "c2c" and len(allowed) < 2:
                continue
            code, out, err = run(*args, status=True)
            self.assertEqual(code, 0, err)
            self.assertNotIn("\r", err, args)
            self.assertTrue(err.endswith("\n"), args)
            for line in err.splitlines():
                if line.startswith("progress:"):
                    self.assertRegex(line, self.STATUS)


class ChartsTest(unittest.TestCase):
    """The window's bar chart as SVG: the same bars and texts, rendered by a real renderer."""

    def test_readable_bar_chart_keeps_its_texts_inside_with_few_ticks(self):
        with tempfile.TemporaryDirectory() as folder:
            code, out, err = run("cache", "--format", "json", "--chart", "bars.svg",
                                 "--chart-size", "320x240", cwd=folder)
            self.assertEqual(code, 0, err)
            doc = json.loads(out)
            root = ElementTree.parse(os.path.join(folder, "bars.svg")).getroot()
            ns = "{http://www.w3.org/2000/svg}"
            ticks = [line for line in root.findall(ns + "line")
                     if (line.get("id") or "").startswith("tick-")]
            self.assertLessEqual(len(ticks), 11)  # 0 and at most ten steps
            texts = root.findall(ns + "text")
            self.assertIn("MB/s", [t.text for t in texts])
            for text in texts:
                x = float(text.get("x"))
                self.assertTrue(0 <= x <= 320 and 0 <= float(text.get("y")) <= 240, text.text)
                if text.get("text-anchor") in (None, "start"):
                    self.assertLessEqual(x + 7.2 * len(text.text), 320, text.text)
            bars = [r for r in root.findall(ns + "rect") if (r.get("id") or "").startswith("bar-")]
            self.assertLessEqual(len(bars), len(doc["measurements"]))
            self.assertGreaterEqual(len(bars), 1)

    def test_bar_chart_holds_the_reports_bars_and_texts_and_renders(self):
        renderer = shutil.which("rsvg-convert")
        self.assertIsNotNone(renderer, "rsvg-convert is missing: Debian's librsvg2-bin")
        with tempfile.TemporaryDirectory() as folder:
            code, out, err = run("cache", "--format", "json", "--chart", "bars.svg",
                                 "--chart-size", "500x300", "--chart-style", "window", cwd=folder)
            self.assertEqual(code, 0, err)
            doc = json.loads(out)
            svg_path = os.path.join(folder, "bars.svg")
            root = ElementTree.parse(svg_path).getroot()
            self.assertEqual((root.get("width"), root.get("height")), ("500", "300"))
            ns = "{http://www.w3.org/2000/svg}"
            # The painter's rectangles have the pen's outline; the texts' backgrounds do not.
            rects = [r for r in root.findall(ns + "rect") if r.get("stroke") != "none"]
            texts = [t.text for t in root.findall(ns + "text")]
            # The clearing rectangle, then the bars in the window's colours: one per measurement,
            # less those too low to show (a stage of 0 whole ms gets the rule's huge rate, and
            # the others then lie below a pixel); the tallest is always there.
            self.assertGreaterEqual(len(rects), 2)
            self.assertLessEqual(len(rects), 1 + len(doc["measurements"]))
            self.assertEqual(rects[0].get("fill"), "#ffffff")
            self.assertTrue(all(r.get("fill") == "#00ff00" for r in rects[1:]))
            # Under each bar its caption and rate text, as the report has them; then the
            # axis labels.
            for i, m in enumerate(doc["measurements"]):
                self.assertEqual(texts[2 * i:2 * i + 2], [m["caption"], m["rate_text"]])
            labels = texts[2 * len(doc["measurements"]):]
            self.assertEqual(labels[0], "0-")
            self.assertTrue(all(re.fullmatch(r"\d+-", label) for label in labels), labels)

            png_path = os.path.join(folder, "bars.png")
            subprocess.run([renderer, svg_path, "-o", png_path], check=True, timeout=60)
            picture = read_png(png_path)
            width, height, pixel = picture.width, picture.height, picture.pixel
            self.assertEqual((width, height), (500, 300))
            # The clearing rectangle's outline and inside.
            self.assertTrue(near(pixel(0, 150), "#000000"), pixel(0, 150))
            self.assertTrue(near(pixel(495, 5), "#ffffff"), pixel(495, 5))
            for rect in rects[1:]:
                left = float(rect.get("x")) - 0.5
                top = float(rect.get("y")) - 0.5
                right = left + float(rect.get("width")) + 1
                bottom = top + float(rect.get("height")) + 1
                middle = int((top + bottom) / 2)
                # The right half: on the left the axis labels' boxes may cover the first bar,
                # as on the window.
                if bottom - top >= 3 and right - left >= 8:
                    self.assertTrue(near(pixel(int(right) - 4, middle), "#00ff00"))
                    self.assertTrue(near(pixel(int(right) - 1, middle), "#000000"))
                    self.assertTrue(near(pixel(int(right), middle), "#ffffff"))
                    self.assertTrue(near(pixel(int(right) - 4, int(top)), "#000000"))


class CompareTest(unittest.TestCase):
    def test_ratios_in_every_format(self):
        with tempfile.TemporaryDirectory() as folder:
            a = write_report(folder, "a.json", cache_report(16, [(100, 110), (50, 40), (10, None)]))
            b = write_report(folder, "b.json", cache_report(16, [(150, 99), (25, 40), (10, 5)]))
            code, out, err = run("compare", a, b, "--format", "json", cwd=folder)
            self.assertEqual((code, err), (0, ""))
            doc = json.loads(out)
            self.assertEqual(doc["test"], "cache")
            self.assertEqual(doc["a"], {"file": "a.json", "runs": 3})
            names = [m["name"] for m in doc["measurements"]]
            self.assertEqual(names, ["L1 stage", "L2 stage", "main memory"])
            self.assertEqual([m["median"]["ratio"] for m in doc["measurements"]], [1.5, 0.5, 1.0])
            self.assertEqual([m["precise_median"]["ratio"] for m in doc["measurements"]],
                             [0.9, 1.0, None])

            code, out, err = run("compare", a, b, "--format", "csv", cwd=folder)
            self.assertEqual((code, err), (0, ""))
            rows = list(csv.DictReader(io.StringIO(out)))
            self.assertEqual([r["median_ratio"] for r in rows], ["1.5000", "0.5000", "1.0000"])
            self.assertEqual(rows[2]["precise_median_ratio"], "")

            code, out, err = run("compare", a, b, cwd=folder)
            self.assertEqual((code, err), (0, ""))
            self.assertTrue(out.startswith("compare: cache (l1_kb 16, l2_kb 128)\nA: a.json (3 runs)\n"))

    def test_a_real_scan_against_itself(self):
        with tempfile.TemporaryDirectory() as folder:
            code, out, err = run("scan", "--from", "4", "--to", "8", "--format", "json")
            self.assertEqual(code, 0, err)
            report = write_report(folder, "scan.json", out.encode("utf-8"))
            copy = write_report(folder, "copy.json", out.encode("utf-8"))
            code, out, err = run("compare", report, copy, "--format", "json", cwd=folder)
            self.assertEqual((code, err), (0, ""))
            doc = json.loads(out)
            self.assertEqual([m["name"] for m in doc["measurements"]],
                             ["4 KB", "5 KB", "6 KB", "7 KB", "8 KB"])
            for m in doc["measurements"]:
                self.assertEqual((m["copy_rate"]["ratio"], m["latency"]["ratio"]), (1.0, 1.0))

    def test_refusals_are_one_line_and_exit_code_2(self):
        good = cache_report(16, [(100, 110), (50, 40), (10, 8)])
        cases = {
            "other_test.json": dict(good, test="width", parameters={"mmx": True}),
            "other_parameters.json": cache_report(32, [(1, 1), (1, 1), (1, 1)]),
            "truncated.json": json.dumps(good)[:40].encode("utf-8"),
            "nested.json": b"[" * 10000 + b"]" * 10000,
            "invalid_utf8.json": b'{"test": "cache\xff"}',
            "huge_number.json": b'{"test": "cache", "runs": 1e999}',
            "wrong_type.json": dict(good, runs="3"),
            "folder": None,
            "missing.json": None,
            "good.json": None,  # the same file twice
        }
        with tempfile.TemporaryDirectory() as folder:
            a = write_report(folder, "good.json", good)
            os.mkdir(os.path.join(folder, "folder"))
            for name, document in cases.items():
                with self.subTest(report=name):
                    if document is not None:
                        write_report(folder, name, document)
                    code, out, err = run("compare", a, name, cwd=folder)
                    self.assertEqual(code, 2)
                    self.assertEqual(out, "")
                    lines = err.splitlines()
                    self.assertEqual(len(lines), 1, err)
                    self.assertTrue(lines[0].startswith("tarvolen-cli: "), err)
                    if name == "folder":
                        self.assertIn("folder: is a directory", err)
                    if name == "good.json":
                        self.assertIn("are the same file", err)

    def test_one_file_spelt_two_ways_is_the_same_file(self):
        with tempfile.TemporaryDirectory() as folder:
            write_report(folder, "a.json", cache_report(16, [(1, 1), (1, 1), (1, 1)]))
            code, out, err = run("compare", "a.json", os.path.join(".", "a.json"), cwd=folder)
            self.assertEqual((code, out), (2, ""))
            self.assertIn("are the same file", err)


class InfoTest(unittest.TestCase):
    def test_info_in_every_format(self):
        code, out, err = run("info", "--format", "json")
        self.assertEqual((code, err), (0, ""))
        doc = json.loads(out)
        self.assertIsInstance(doc["mmx"], bool)
        for cache in doc["caches"]:
            self.assertIn(cache["type"], ("data", "instruction", "unified"))
            self.assertGreater(cache["size_kb"], 0)
            self.assertGreaterEqual(cache["level"], 1)
        self.assertGreater(doc["clocks"]["precise"]["resolution_ns"], 0)
        self.assertEqual(doc["clocks"]["measurement"]["resolution_ns"], 1000000)

        code, out, err = run("info", "--format", "csv")
        self.assertEqual((code, err), (0, ""))
        rows = {row["key"]: row["value"] for row in csv.DictReader(io.StringIO(out))}
        self.assertEqual(rows["mmx"], "true" if doc["mmx"] else "false")

        code, out, err = run("info")
        self.assertEqual((code, err), (0, ""))
        self.assertIn("MMX:", out)
        self.assertIn("precise clock:", out)

    @unittest.skipUnless(os.path.exists("/dev/full"), "no /dev/full here")
    def test_a_full_standard_output_is_said_and_exits_with_1(self):
        for args in (["info"], ["--help"], ["--version"]):
            with self.subTest(args=args), open("/dev/full", "wb") as full:
                result = subprocess.run(command(*args), stdout=full,
                                        stderr=subprocess.PIPE, timeout=scaled(60))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.decode("utf-8"),
                                 "tarvolen-cli: standard output could not be written\n")


class PagesTest(unittest.TestCase):
    """scan --pages: the huge-page curve where huge pages are granted, never claimed where not."""

    def test_scan_in_both_page_sizes(self):
        code, out, err = run("scan", "--from", "16", "--to", "32", "--steps-per-doubling", "1",
                             "--pages", "both", "--format", "json")
        self.assertEqual(code, 0, err)
        doc = json.loads(out)
        self.assertEqual(doc["pages"]["requested"], "both")
        granted = doc["pages"]["huge_obtained"]
        for p in doc["points"]:
            self.assertGreater(p["latency_ns"], 0)
            if p["latency_huge_ns"] is None:
                self.assertIsNone(p["tlb_ns"])
            else:
                self.assertTrue(granted)
                self.assertAlmostEqual(p["tlb_ns"], p["latency_ns"] - p["latency_huge_ns"], delta=2e-3)
                self.assertGreaterEqual(p["huge_kb"] * 1024, p["size_kb"] * 1024)
        if not granted:
            # Refused (Wine, THP off): said once, in one line, and in the report.
            self.assertIn("no huge pages to be had", err)
            self.assertTrue(any("no huge pages to be had" in w for w in doc["warnings"]))

    def test_huge_only_is_measured_or_refused_with_the_reason(self):
        code, out, err = run("scan", "--from", "16", "--to", "16", "--pages", "huge", "--format", "csv")
        if code == 2:
            self.assertEqual(out, "")
            self.assertIn("--pages huge: no huge pages to be had: ", err)
            self.assertEqual(len(err.splitlines()), 1, err)
            return
        self.assertEqual(code, 0, err)
        row = next(csv.DictReader(io.StringIO(out)))
        self.assertEqual(row["latency_ns"], "")
        self.assertGreater(float(row["latency_huge_ns"]), 0)


class LatencyTest(unittest.TestCase):
    """latency: independent chains interleaved in one thread, per size."""

    def test_json_csv_text_and_chart(self):
        code, out, err = run("latency", "--chains", "1,2,4", "--sizes", "16,64", "--format", "json")
        self.assertEqual(code, 0, err)
        doc = json.loads(out)
        self.assertEqual(doc["test"], "latency")
        self.assertEqual([(r["size_kb"], r["chains"]) for r in doc["rows"]],
                         [(16, 1), (16, 2), (16, 4), (64, 1), (64, 2), (64, 4)])
        for r in doc["rows"]:
            self.assertGreater(r["ns_per_load"], 0)
            self.assertEqual(r["pages"], "small")
            if r["chains"] == 1:
                self.assertEqual(r["misses_in_flight"], 1)
            else:
                self.assertGreater(r["misses_in_flight"], 0)
        code, out, err = run("latency", "--chains", "1,8", "--sizes", "16", "--format", "csv")
        self.assertEqual(code, 0, err)
        rows = list(csv.DictReader(io.StringIO(out)))
        self.assertEqual([r["chains"] for r in rows], ["1", "8"])
        with tempfile.TemporaryDirectory() as folder:
            chart = os.path.join(folder, "latency.svg")
            code, out, err = run("latency", "--chains", "1,2", "--sizes", "16,32", "--chart", chart)
            self.assertEqual(code, 0, err)
            self.assertIn("misses in flight", out)
            svg = ElementTree.parse(chart).getroot()
            ids = {e.get("id") for e in svg.iter() if e.get("id")}
            self.assertTrue({"plot", "latency-line-0", "latency-line-1"} <= ids, ids)

    def test_repeat_reports_every_run_and_their_median(self):
        code, out, err = run("latency", "--repeat", "3", "--chains", "1,2", "--sizes", "16",
                             "--format", "json")
        self.assertEqual(code, 0, err)
        doc = json.loads(out)
        self.assertEqual(doc["runs"], 3)
        self.assertEqual([r["chains"] for r in doc["rows"]], [1, 2])
        for r in doc["rows"]:
            runs = r["ns_per_load_runs"]
            self.assertEqual(len(runs), 3)
            self.assertEqual(r["ns_per_load"], sorted(runs)[1])
            self.assertLessEqual(r["ns_per_load_runs_p10"], r["ns_per_load"])
            self.assertGreaterEqual(r["ns_per_load_runs_p90"], r["ns_per_load"])
        self.assertEqual([line.split("]")[0] for line in err.splitlines() if line.startswith("[run")],
                         ["[run 1/3", "[run 2/3", "[run 3/3"])
        code, out, err = run("latency", "--repeat", "2", "--chains", "1", "--sizes", "16",
                             "--format", "csv")
        self.assertEqual(code, 0, err)
        header = out.splitlines()[0].split(",")
        self.assertEqual(header[-2:], ["ns_per_load_1", "ns_per_load_2"])

    BAD = [
        ["latency", "--repeat", "0"],
        ["latency", "--repeat", "1001", "--sizes", "16"],
        ["info", "--repeat", "2"],
        ["latency", "--chains", "0"],
        ["latency", "--chains", "65"],
        ["latency", "--chains", "x"],
        ["latency", "--pages", "bogus"],
        ["scan", "--pages", "bogus"],
        ["latency", "--chains", "64", "--sizes", "4"],
    ]

    def test_bad_input_gets_one_line_and_exit_code_2(self):
        for args in self.BAD:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual(code, 2)
                self.assertEqual(out, "")
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertTrue(err.startswith("tarvolen-cli: "), err)


if __name__ == "__main__":
    main()
