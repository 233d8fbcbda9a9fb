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


def without_status(err):
    """Standard error less the status lines ("progress: step ...") that a run longer than 2 s
    writes to a redirected stream: whether one comes depends on the machine's speed (under
    emulation nearly always), so a test that counts or parses lines must not see them."""
    return "".join(line for line in err.splitlines(keepends=True)
                   if not line.startswith("progress: step "))


def run(*args, timeout=240, cwd=None, status=False):
    """Exit code, standard output and standard error (UTF-8) of one run; standard error
    without the status lines unless 'status' asks for them."""
    result = subprocess.run(command(*args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=scaled(timeout), cwd=cwd)
    err = result.stderr.decode("utf-8")
    return result.returncode, result.stdout.decode("utf-8"), err if status else without_status(err)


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
