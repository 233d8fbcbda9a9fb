#!/usr/bin/env python3
"""The browser checker against small pages whose outcome is known: a clean page passes and its
screenshot shows its colours where they were drawn; errors, requests and a hung page fail.

    browser_check_test.py [unittest arguments, e.g. PassingPageTest]

TARVOLEN_TIME_SCALE (from the environment) scales the checker's timeout and the waits here.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SUPPORT = os.path.join(HERE, "..", "support")
sys.path.insert(0, SUPPORT)

from browser_check import processes_naming  # noqa: E402
from png_pixels import near, read_png  # noqa: E402

CHECKER = os.path.join(SUPPORT, "browser_check.py")
PAGES = os.path.join(HERE, "pages")
TIME_SCALE = int(os.environ.get("TARVOLEN_TIME_SCALE", "1") or "1")
SCRATCH = tempfile.mkdtemp(prefix="browser-check-test-")


def tearDownModule():
    shutil.rmtree(SCRATCH, ignore_errors=True)


class Run:
    def __init__(self, code, out, err, screenshot):
        self.code, self.out, self.screenshot = code, out, screenshot
        self.lines = err.splitlines()


def check(page, *args, timeout=60):
    """Runs the checker on one of the pages here (or any path) in a scratch folder of its own,
    and makes sure that no process it started outlives it."""
    scratch = tempfile.mkdtemp(dir=SCRATCH)
    screenshot = os.path.join(scratch, "page.png")
    path = page if os.sep in page else os.path.join(PAGES, page)
    # The checker keeps its browser's profile (and so every browser process's command line)
    # under TMPDIR: what still names the scratch folder afterwards was left running.
    env = dict(os.environ, TMPDIR=scratch)
    # Files the arguments name without a folder ("layout.json") are written next to it.
    args = [os.path.join(scratch, a) if a.endswith(".json") else a for a in args]
    done = subprocess.run([sys.executable, CHECKER, path, "--screenshot", screenshot,
                           "--timeout", str(timeout)] + list(args),
                          capture_output=True, text=True, env=env,
                          timeout=(timeout + 30) * TIME_SCALE)
    left = processes_naming(scratch)
    assert not left, f"processes left running by the check of {page}: {left}"
    return Run(done.returncode, done.stdout, done.stderr, screenshot)


class PassingPageTest(unittest.TestCase):
    """A self-contained page with an inline SVG and a data: image."""

    @classmethod
    def setUpClass(cls):
        cls.run_ = check("chart.html", "--size", "400x300")

    def test_passes_without_a_word_on_standard_error(self):
        self.assertEqual(self.run_.code, 0, self.run_.lines)
        self.assertEqual(self.run_.lines, [])
        self.assertIn("no errors", self.run_.out)

    def test_screenshot_shows_each_colour_where_it_was_drawn(self):
        picture = read_png(self.run_.screenshot)
        self.assertEqual((picture.width, picture.height), (400, 300))
        # (colour, left, top, width, height): the two SVG rectangles, the data: image, and
        # white around them. Points 3 pixels inside each edge, and the centre.
        areas = [("#1f77b4", 40, 30, 120, 60), ("#d62728", 60, 150, 200, 100),
                 ("#2ca02c", 300, 40, 60, 60)]
        for colour, left, top, width, height in areas:
            for x, y in [(left + 3, top + 3), (left + width - 4, top + 3),
                         (left + width // 2, top + height // 2),
                         (left + 3, top + height - 4), (left + width - 4, top + height - 4)]:
                with self.subTest(colour=colour, x=x, y=y):
                    self.assertTrue(near(picture.pixel(x, y), colour), picture.pixel(x, y))
        for x, y in [(10, 10), (40 + 123, 30 + 30), (100, 120), (290, 200), (399, 299)]:
            with self.subTest(colour="white", x=x, y=y):
                self.assertTrue(near(picture.pixel(x, y), "#ffffff"), picture.pixel(x, y))

    def test_size_is_the_one_asked_for(self):
        run = check("chart.html", "--size", "200x120")
        self.assertEqual(run.code, 0, run.lines)
        picture = read_png(run.screenshot)
        self.assertEqual((picture.width, picture.height), (200, 120))
        self.assertTrue(near(picture.pixel(100, 60), "#1f77b4"))


class LayoutTest(unittest.TestCase):
    """--layout and --screenshot-of on a page wider than its window with a box far below."""

    def test_layout_says_the_widths_and_where_each_named_element_lies(self):
        run = check("wide_and_long.html", "--size", "400x300", "--layout", "layout.json")
        self.assertEqual(run.code, 0, run.lines)
        with open(os.path.join(os.path.dirname(run.screenshot), "layout.json")) as f:
            layout = json.load(f)
        self.assertEqual((layout["viewport_width"], layout["scroll_width"]), (400, 900))
        self.assertEqual(layout["boxes"]["far"], [50, 1500, 120, 80])
        self.assertNotIn("inside", layout["boxes"])  # a chart's own parts are left out

    def test_screenshot_of_an_element_is_its_box_wherever_it_lies(self):
        run = check("wide_and_long.html", "--size", "400x300", "--screenshot-of", "far")
        self.assertEqual(run.code, 0, run.lines)
        picture = read_png(run.screenshot)
        self.assertEqual((picture.width, picture.height), (120, 80))
        for x, y in [(30, 5), (119, 79), (60, 40)]:
            self.assertTrue(near(picture.pixel(x, y), "#2ca02c"), (x, y, picture.pixel(x, y)))

    def test_an_element_not_there_fails_with_one_line(self):
        run = check("wide_and_long.html", "--screenshot-of", "nowhere")
        self.assertEqual(run.code, 1, run.lines)
        self.assertEqual(len(run.lines), 1, run.lines)
        self.assertIn("no element with the id 'nowhere'", run.lines[0])


class ScriptErrorsTest(unittest.TestCase):
    def test_each_error_fails_with_one_line_saying_what_and_where(self):
        cases = [("throws.html", "uncaught exception: ReferenceError: undefinedChart"),
                 ("console_error.html", "console.error: chart missing: 3")]
        for page, wanted in cases:
            with self.subTest(page=page):
                run = check(page)
                self.assertEqual(run.code, 1, run.lines)
                self.assertEqual(len(run.lines), 1, run.lines)
                self.assertIn(wanted, run.lines[0])
                self.assertIn(page, run.lines[0])


class NetworkTest(unittest.TestCase):
    def test_every_request_beyond_the_page_fails_once_by_its_address(self):
        cases = [("external_image.html", ["http://example.invalid/bar.png"]),
                 ("external_script.html", ["https://example.invalid/chart.js"]),
                 ("external_style.html", ["https://example.invalid/report.css",
                                          "https://example.invalid/font.woff2"]),
                 ("sibling_file.html", [os.path.join(PAGES, "chart.html")])]
        for page, addresses in cases:
            with self.subTest(page=page):
                run = check(page)
                self.assertEqual(run.code, 1, run.lines)
                refused = [line for line in run.lines if "refused a request" in line]
                for address in addresses:
                    self.assertEqual(sum(line.endswith(address) for line in refused), 1,
                                     (address, run.lines))


class TimeoutTest(unittest.TestCase):
    def test_a_page_that_never_loads_fails_when_the_time_is_up(self):
        run = check("never_loads.html", timeout=3)
        self.assertEqual(run.code, 1, run.lines)
        self.assertEqual(len(run.lines), 1, run.lines)
        self.assertIn(f"timed out after {3 * TIME_SCALE} s", run.lines[0])
        self.assertIn("never finished loading", run.lines[0])


    def test_a_check_stopped_from_outside_takes_its_browser_with_it(self):
        # As CTest stops a test that ran out of time: SIGTERM once the browser runs.
        scratch = tempfile.mkdtemp(dir=SCRATCH)
        checker = subprocess.Popen(
            [sys.executable, CHECKER, os.path.join(PAGES, "never_loads.html"), "--screenshot",
             os.path.join(scratch, "page.png"), "--timeout", "120"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=dict(os.environ, TMPDIR=scratch))
        deadline = time.monotonic() + 60 * TIME_SCALE
        # The checker itself names the scratch folder too: two or more means the browser runs.
        while len(processes_naming(scratch)) < 2 and time.monotonic() < deadline:
            time.sleep(0.05)  # polls for the browser's processes, bounded
        self.assertGreaterEqual(len(processes_naming(scratch)), 2, "the browser never started")
        checker.terminate()
        self.assertEqual(checker.wait(timeout=30 * TIME_SCALE), 128 + signal.SIGTERM)
        self.assertEqual(processes_naming(scratch), [])


class BrokenBrowserTest(unittest.TestCase):
    def test_a_browser_that_will_not_start_fails_with_its_last_words(self):
        with tempfile.TemporaryDirectory() as folder:
            browser = os.path.join(folder, "chromium")
            with open(browser, "w") as script:
                script.write("#!/bin/sh\necho 'chromium: libnss3.so: cannot open' >&2\nexit 127\n")
            os.chmod(browser, 0o755)
            run = check("chart.html", "--browser", browser)
        self.assertEqual(run.code, 1, run.lines)
        self.assertEqual(len(run.lines), 1, run.lines)
        self.assertIn("the browser ended (exit code 127)", run.lines[0])
        self.assertIn("libnss3.so: cannot open", run.lines[0])


class ArgumentsTest(unittest.TestCase):
    def test_bad_arguments_exit_2_with_one_line(self):
        cases = [(["no_such_page.html"], "no such page"),
                 (["chart.html", "--size", "400"], "--size must be WxH"),
                 (["chart.html", "--size", "0x300"], "--size must be WxH"),
                 (["chart.html", "--timeout", "0"], "--timeout must be"),
                 (["chart.html", "--browser", "no-such-browser"], "no browser")]
        for args, wanted in cases:
            with self.subTest(args=args):
                run = check(*args)
                self.assertEqual(run.code, 2, run.lines)
                self.assertEqual(len(run.lines), 1, run.lines)
                self.assertIn(wanted, run.lines[0])


if __name__ == "__main__":
    unittest.main()
