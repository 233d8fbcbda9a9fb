#!/usr/bin/env python3
"""tarvolen-cli as a process: exit codes, standard error, and every format parsed back with
real parsers (json, csv). Runs the native program directly and the Windows one under Wine.

    cli_program_test.py --exe PATH [--emulator PATH] [--time-scale N]
                        [unittest arguments, e.g. -k Formats]

--time-scale N: the program runs N times slower than natively (emulation); its timeouts grow.
"""
import argparse
import csv
import io
import json
import re
import subprocess
import sys
import unittest

EXE = None
EMULATOR = []
TIME_SCALE = 1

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


def run(*args, timeout=240):
    result = subprocess.run(EMULATOR + [EXE] + list(args), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=timeout * TIME_SCALE)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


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

    def test_help_and_version(self):
        code, out, err = run("--help")
        self.assertEqual((code, err), (0, ""))
        self.assertIn("Usage: tarvolen-cli COMMAND", out)
        for word in ("sweep", "cache", "width", "info", "--repeat", "--format"):
            self.assertIn(word, out)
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
                self.assertTrue(out.startswith("test: %s " % test), out)
                self.assertIn(", 2 runs\n", out.splitlines(True)[0])
                blocks = out.split("\n\n")[1:]
                captions = [re.match(r"^\d+\. (.*)$", b.splitlines()[0]).group(1) for b in blocks]
                rate_texts = [b.splitlines()[1].strip() for b in blocks]
                self.check_common(test, captions, rate_texts)
                for block in blocks:
                    figures = dict(line.strip().split(":", 1) for line in block.splitlines()[2:])
                    self.assertEqual(len(figures["rates (MB/s)"].split()), 2)
                    self.assertEqual(len(figures["elapsed (us)"].split()), 2)
                    self.assertEqual(len(figures["precise min / median / max"].split(" / ")), 3)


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


def main():
    global EXE, EMULATOR, TIME_SCALE
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--time-scale", type=int, default=1)
    args, rest = parser.parse_known_args()
    EXE = args.exe
    TIME_SCALE = max(1, args.time_scale)
    EMULATOR = [part for part in args.emulator.split(";") if part]
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
