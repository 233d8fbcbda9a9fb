"""tarvolen-cli as a process, for the program tests: the program (and the emulator that runs a
Windows build on this machine) come from the test's command line; run() gives a run's exit code
and texts; main() reads the command line and runs the test cases it names."""
import argparse
import os
import subprocess
import sys
import unittest

_program = {"exe": None, "emulator": [], "time_scale": 1}


def command(*args):
    """The argv that starts the program with these arguments."""
    return _program["emulator"] + [_program["exe"]] + list(args)


def windows_program():
    """True when the program under test is the Windows build (run under Wine here): the
    POSIX-only cases (FIFOs, links, permission bits, resource limits) are left out then."""
    return _program["exe"].lower().endswith(".exe")


def scaled(seconds):
    """A wait, stretched as far as the tree's time scale asks (emulated runs are slower)."""
    return seconds * _program["time_scale"]


def run(*args, timeout=240, cwd=None):
    """Exit code, standard output and standard error (UTF-8) of one run."""
    result = subprocess.run(command(*args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=scaled(timeout), cwd=cwd)
    return result.returncode, result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--time-scale", type=int, default=1)
    args, rest = parser.parse_known_args()
    _program["exe"] = os.path.abspath(args.exe)
    _program["time_scale"] = max(1, args.time_scale)
    _program["emulator"] = [part for part in args.emulator.split(";") if part]
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
