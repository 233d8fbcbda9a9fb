#!/usr/bin/env python3
"""The metric views of tarvolen-cli as a process: one latency run's JSON Lines and its
textfile agree (the textfile's medians, in seconds, are the lines' runs in ns); the textfile
replaces an old one whole and leaves nothing else in its folder; and the refusals of the
formats and folders that cannot be given, one line each before anything is measured.

    metrics_program_test.py --exe PATH [--emulator CMD] [--time-scale N] [unittest arguments]
"""
import json
import os
import re
import statistics
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from cli_process import main, run  # noqa: E402

SAMPLE = re.compile(r'^(tarvolen_latency_\w+)\{([^}]*)\} (\S+)$', re.M)
ISO_UTC = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")
TO_BASE = {"ns": 1e-9, "count": 1.0}
SUFFIX = {"ns": "_seconds", "count": ""}


def textfile_samples(text):
    """{(metric, chains): value} of the textfile's latency samples."""
    found = {}
    for metric, labels, value in SAMPLE.findall(text):
        chains = dict(re.findall(r'(\w+)="([^"]*)"', labels))["chains"]
        found[(metric, chains)] = float(value)
    return found


class MetricsTest(unittest.TestCase):
    def test_json_lines_and_textfile_of_one_run_agree(self):
        with tempfile.TemporaryDirectory() as folder:
            code, out, err = run("latency", "--sizes", "16", "--chains", "1,2", "--repeat", "3",
                                 "--format", "jsonl", "--textfile", folder)
            self.assertEqual(code, 0, err)
            self.assertEqual(os.listdir(folder), ["tarvolen_latency.prom"])
            with open(os.path.join(folder, "tarvolen_latency.prom"), encoding="utf-8") as prom:
                exposition = prom.read()

        self.assertTrue(exposition.endswith("# EOF\n"), exposition)
        # node_exporter refuses samples with timestamps: a sample line is a name and a value.
        for line in exposition.splitlines():
            if not line.startswith("#"):
                after_labels = line.rsplit("} ", 1)[-1] if "{" in line else line.split(" ", 1)[1]
                self.assertEqual(len(after_labels.split()), 1, line)

        runs = {}
        for line in out.splitlines():
            sample = json.loads(line)
            self.assertEqual(set(sample), {"metric", "value", "unit", "labels", "timestamp"})
            self.assertRegex(sample["timestamp"], ISO_UTC)
            labels = sample["labels"]
            self.assertTrue(all(isinstance(v, str) for v in labels.values()), labels)
            self.assertEqual((labels["test"], labels["size_kb"]), ("latency", "16"))
            key = (sample["metric"] + SUFFIX[sample["unit"]], labels["chains"])
            runs.setdefault(key, {})[labels["run"]] = sample["value"] * TO_BASE[sample["unit"]]
        self.assertEqual(set(runs), {(m, c) for m in ("tarvolen_latency_latency_seconds",
                                                     "tarvolen_latency_misses_in_flight")
                                     for c in ("1", "2")})
        medians = textfile_samples(exposition)
        self.assertEqual(set(medians), set(runs))
        for key, by_run in runs.items():
            self.assertEqual(sorted(by_run), ["1", "2", "3"], key)
            self.assertAlmostEqual(medians[key], statistics.median(by_run.values()),
                                   delta=abs(medians[key]) * 1e-9, msg=key)

    def test_textfile_replaces_the_old_one_whole(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "tarvolen_latency.prom")
            with open(path, "w", encoding="utf-8") as old:
                old.write("old_metric 1\n")
            code, out, err = run("latency", "--sizes", "16", "--chains", "1",
                                 "--format", "openmetrics", "--textfile", folder + os.sep)
            self.assertEqual(code, 0, err)
            self.assertEqual(os.listdir(folder), ["tarvolen_latency.prom"])
            with open(path, encoding="utf-8") as new:
                written = new.read()
        self.assertNotIn("old_metric", written)
        # Standard output gives the same exposition, apart from the figures of another run.
        self.assertEqual([l for l in out.splitlines() if l.startswith("# ")],
                         [l for l in written.splitlines() if l.startswith("# ")])

    def test_refusals_say_one_line_and_measure_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            a_file = os.path.join(folder, "plain")
            with open(a_file, "w", encoding="utf-8") as plain:
                plain.write("x")
            missing = os.path.join(folder, "missing")
            taken = os.path.join(folder, "taken")
            os.makedirs(os.path.join(taken, "tarvolen_latency.prom"))
            cases = [
                (["latency", "--textfile", taken], "tarvolen_latency.prom\" is a directory"),
                (["latency", "--textfile", folder, "--chart",
                  os.path.join(folder, "tarvolen_latency.prom")], "--chart and --textfile name one file"),
                (["latency", "--textfile", missing], "is not an existing folder"),
                (["latency", "--textfile", a_file], "is not an existing folder"),
                (["info", "--textfile", folder], "--textfile does not apply to info"),
                (["info", "--format", "openmetrics"], "--format openmetrics does not apply to info"),
                (["compare", "a.json", "b.json", "--format", "jsonl"],
                 "--format jsonl does not apply to compare"),
                (["--format", "jsonl", "--help"], "--format jsonl does not apply to --help"),
                (["latency", "--format", "prometheus"], "is not one of text, csv, json, openmetrics"),
            ]
            for args, message in cases:
                with self.subTest(args=args):
                    code, out, err = run(*args)
                    self.assertEqual(code, 2, err)
                    self.assertEqual(out, "")
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertIn(message, err)
            self.assertEqual(sorted(os.listdir(folder)), ["plain", "taken"])
            self.assertEqual(os.listdir(taken), ["tarvolen_latency.prom"])


if __name__ == "__main__":
    main()
