#!/usr/bin/env python3
"""tarvolen-cli bandwidth and scan --kernel as a process: every kernel this machine runs over a
short size list in every format, the peak, the chart, and the refusals (one line, exit 2).
Runs the native program directly and the Windows one under Wine.

    bandwidth_program_test.py --exe PATH [--emulator PATH] [--time-scale N] [unittest args]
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


# Bytes on the bus per byte the kernel moves, by kind: an ordinary store first reads its line.
BUS_PER_KERNEL_BYTE = {
    "read": 1, "write": 2, "copy": 1.5, "write-nt": 1, "copy-nt": 1, "triad": 4 / 3,
    "mix-3:1": 5 / 4, "mix-2:1": 4 / 3, "mix-1:1": 3 / 2,
}


def kind_of(name):
    return name.rsplit("-", 1)[0]


class BandwidthTest(unittest.TestCase):
    def test_every_available_kernel_over_a_short_size_list(self):
        code, out, err = run("bandwidth", "--sizes", "16,256", "--format", "json")
        self.assertEqual(code, 0, err)
        doc = json.loads(out)
        self.assertEqual(doc["test"], "bandwidth")
        self.assertEqual(len(doc["kernels"]), 45)
        available = [k["name"] for k in doc["kernels"] if k["available"]]
        self.assertIn("read-32", available)
        for k in doc["kernels"]:
            self.assertEqual(k["missing"] is None, k["available"], k)
            self.assertEqual(int(k["name"].rsplit("-", 1)[1]), k["width_bits"])
        results = doc["results"]
        self.assertEqual([(r["kernel"], r["size_kb"]) for r in results],
                         [(name, kb) for name in available for kb in (16, 256)])
        for r in results:
            self.assertEqual(r["threads"], 1)
            self.assertGreater(r["mb_s"], 0, r)
            self.assertAlmostEqual(r["bus_mb_s"] / r["mb_s"], BUS_PER_KERNEL_BYTE[kind_of(r["kernel"])],
                                   places=3, msg=r)  # both rounded to 3 decimals

    def test_text_and_csv_say_which_bytes_and_threads_have_private_blocks(self):
        code, out, err = run("bandwidth", "--sizes", "64", "--kernels", "read-32,copy-128",
                             "--threads", "2")
        self.assertEqual(code, 0, err)
        self.assertIn("MiB/s = 2^20 bytes", out)
        self.assertIn("kernel MiB/s", out)
        self.assertIn("bus MiB/s", out)
        self.assertIn("ordinary store allocates", out)
        code, out, err = run("bandwidth", "--sizes", "64", "--kernels", "copy-128,read-32",
                             "--threads", "2", "--format", "csv")
        self.assertEqual(code, 0, err)
        rows = list(csv.DictReader(io.StringIO(out)))
        self.assertEqual([r["kernel"] for r in rows], ["copy-128", "read-32"])
        self.assertEqual(rows[0]["threads"], "2")
        # 64 KB for two threads' two blocks each: 16 KB a block.
        self.assertEqual(rows[0]["block_bytes"], str(16 * 1024))
        self.assertEqual(rows[1]["block_bytes"], str(32 * 1024))

    def test_peak_names_the_best_of_each_access_beside_the_theoretical_figure(self):
        code, out, err = run("bandwidth", "--peak", "--sizes", "1024", "--kernels",
                             "read-32,write-32,copy-32,triad-32", "--threads", "1",
                             "--format", "json")
        self.assertEqual(code, 0, err)
        peak = json.loads(out)["peak"]
        self.assertEqual([p["access"] for p in peak["best"]], ["read", "write", "copy"])
        self.assertEqual([p["kernel"] for p in peak["best"]], ["read-32", "write-32", "copy-32"])
        self.assertTrue(peak["theoretical"].startswith(("SMBIOS", "unknown")))
        self.assertEqual(peak["theoretical_mb_s"] is None, peak["theoretical"].startswith("unknown"))
        code, out, err = run("bandwidth", "--peak", "--sizes", "1024", "--kernels", "read-32")
        self.assertEqual(code, 0, err)
        self.assertIn("theoretical (SMBIOS): ", out)

    def test_chart_has_a_bar_for_each_kernel_and_size(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "bw.svg")
            code, _, err = run("bandwidth", "--sizes", "16,64", "--kernels", "read-32,write-32",
                               "--chart", path)
            self.assertEqual(code, 0, err)
            root = ElementTree.parse(path).getroot()
            ids = [e.get("id") for e in root.iter() if (e.get("id") or "").startswith("bar-")]
            self.assertEqual(sorted(ids), ["bar-0-0", "bar-0-1", "bar-1-0", "bar-1-1"])

    def test_scan_with_a_table_kernel(self):
        code, out, err = run("scan", "--from", "16", "--to", "32", "--kernel", "read-32",
                             "--format", "json")
        self.assertEqual(code, 0, err)
        doc = json.loads(out)
        self.assertEqual(doc["parameters"]["kernel"], "read-32")
        self.assertTrue(all(p["copy_mb_s"] > 0 for p in doc["points"]))

    def test_bad_input_is_one_line_and_exit_code_2_before_measuring(self):
        cases = [
            (["bandwidth", "--kernels", "read-48"], '"read-48" is not a kernel'),
            (["bandwidth", "--sizes", "0"], "--sizes"),
            (["bandwidth", "--sizes", "1", "--kernels", "triad-128", "--threads", "8"],
             "below the 2 KB"),
            (["bandwidth", "--threads", "100000"], "--threads"),
            (["scan", "--kernel", "copy"], '"copy" is not a kernel'),
        ]
        _, out, _ = run("bandwidth", "--sizes", "16", "--kernels", "read-32", "--format", "json")
        missing = [k for k in json.loads(out)["kernels"] if not k["available"]]
        if missing:
            cases.append((["bandwidth", "--kernels", missing[0]["name"]], missing[0]["missing"]))
            cases.append((["scan", "--kernel", missing[0]["name"]], missing[0]["missing"]))
        for args, says in cases:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual(code, 2)
                self.assertEqual(out, "")
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(says, err)


if __name__ == "__main__":
    main()
