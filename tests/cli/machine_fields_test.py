#!/usr/bin/env python3
"""The "machine" object of tarvolen-cli's reports against what the machine itself shows:
nproc, /proc/cpuinfo's model name, uname, the page mode; and present in every report.

    machine_fields_test.py --exe PATH [unittest arguments]
"""
import argparse
import json
import os
import platform
import subprocess
import sys
import unittest

EXE = None
REQUIRED = ["cpu_model", "logical_processors", "hypervisor", "os", "kernel", "memory_mb", "thp",
            "governor", "program_version", "build", "command_line", "started_utc"]
RUNS = {
    "info": ["info"],
    "cache": ["cache"],
    "width": ["width"],
    "sweep": ["sweep", "--start", "1", "--end", "2", "--step", "1"],
    "scan": ["scan", "--from", "4", "--to", "16"],
}


def machine_of(*args):
    result = subprocess.run([EXE] + list(args) + ["--format", "json"], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=120, check=True)
    return json.loads(result.stdout.decode("utf-8"))["machine"]


def cpuinfo_model():
    with open("/proc/cpuinfo", encoding="utf-8", errors="replace") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return None


class MachineFieldsTest(unittest.TestCase):
    def test_every_report_has_the_machine(self):
        for name, args in RUNS.items():
            with self.subTest(command=name):
                machine = machine_of(*args)
                for key in REQUIRED:
                    self.assertIn(key, machine)
                self.assertEqual(machine["command_line"].split()[1], args[0])
                self.assertRegex(machine["started_utc"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")

    def test_fields_match_what_the_machine_shows(self):
        machine = machine_of("info")
        nproc = int(subprocess.run(["nproc", "--all"], stdout=subprocess.PIPE,
                                   check=True).stdout)
        online = os.sysconf("SC_NPROCESSORS_ONLN")
        self.assertIn(machine["logical_processors"], (nproc, online))
        self.assertEqual(machine["cpu_model"], cpuinfo_model())
        self.assertEqual(machine["kernel"], "Linux " + platform.release())
        self.assertEqual(machine["build"], "native")
        thp_file = "/sys/kernel/mm/transparent_hugepage/enabled"
        if os.path.exists(thp_file):
            with open(thp_file, encoding="ascii") as thp:
                self.assertIn("[" + machine["thp"] + "]", thp.read())
        else:
            self.assertIsNone(machine["thp"])
        with open("/proc/meminfo", encoding="ascii") as meminfo:
            total_kb = int(meminfo.readline().split()[1])
        self.assertEqual(machine["memory_mb"], total_kb // 1024)
        with open("/proc/cpuinfo", encoding="utf-8", errors="replace") as cpuinfo:
            flagged = " hypervisor" in cpuinfo.read()
        self.assertEqual(machine["hypervisor_present"], flagged)


def main():
    global EXE
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    known, rest = parser.parse_known_args()
    EXE = known.exe
    unittest.main(argv=[sys.argv[0]] + rest)


if __name__ == "__main__":
    main()
