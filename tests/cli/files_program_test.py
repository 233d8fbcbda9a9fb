#!/usr/bin/env python3
"""tarvolen-cli's files as processes: outputs that would lose an input, a check that leaves the
file system as it was, whole-or-nothing writes, FIFOs and devices, the inputs' total budget,
and each command's exit codes (a closed pipe included).

Usage: files_program_test.py --exe PATH [--emulator CMD] [--time-scale N] [unittest args]
"""
import functools
import json
import os
import resource
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import unittest

sys.dont_write_bytecode = True  # no __pycache__ left in the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from cli_process import command, main, run, scaled, windows_program  # noqa: E402



def posix_only(test):
    """FIFOs, links, permission bits and resource limits: the native program only."""
    @functools.wraps(test)
    def checked(self):
        if windows_program():
            self.skipTest("POSIX files: the native program only")
        return test(self)
    return checked


ROOT = hasattr(os, "geteuid") and os.geteuid() == 0


def cache_report(rate=5.0):
    m = {"median": rate, "rates": [rate], "precise_median": rate, "precise_rates": [rate]}
    return {"test": "cache", "parameters": {"l1_kb": 16, "l2_kb": 128}, "runs": 1,
            "measurements": [m] * 3, "warnings": []}


class Folder:
    """A temporary folder with two good reports, a.json and b.json, and a broken one."""

    def __enter__(self):
        self.temp = tempfile.TemporaryDirectory()
        self.path = self.temp.name
        self.write("a.json", json.dumps(cache_report(5.0)))
        self.write("b.json", json.dumps(cache_report(6.0)))
        self.write("broken.json", "{")
        return self

    def __exit__(self, *exc):
        for name in os.listdir(self.path):  # a write-only file would stop the clean-up
            full = os.path.join(self.path, name)
            if not os.path.islink(full):
                os.chmod(full, 0o700 if os.path.isdir(full) else 0o600)
        self.temp.cleanup()

    def at(self, name):
        return os.path.join(self.path, name)

    def write(self, name, text, mode=None):
        with open(self.at(name), "wb") as f:
            f.write(text.encode("utf-8") if isinstance(text, str) else text)
        if mode is not None:
            os.chmod(self.at(name), mode)
        return name

    def read(self, name):
        with open(self.at(name), "rb") as f:
            return f.read()

    def state(self):
        """Every entry with what it is, its mode and content: what a check must not change."""
        seen = {}
        for name in sorted(os.listdir(self.path)):
            full = self.at(name)
            info = os.lstat(full)
            if stat.S_ISLNK(info.st_mode):
                seen[name] = ("link", os.readlink(full))
            elif stat.S_ISREG(info.st_mode):
                os.chmod(full, info.st_mode | stat.S_IRUSR)
                seen[name] = (oct(info.st_mode), self.read(name))
                os.chmod(full, info.st_mode)
            else:
                seen[name] = (oct(info.st_mode),)
        return seen

    def run(self, *args, **kwargs):
        return run(*args, cwd=self.path, **kwargs)


def assert_one_line_refusal(test, result, *words):
    code, out, err = result
    test.assertEqual((code, out), (2, ""), err)
    lines = err.splitlines()
    test.assertEqual(len(lines), 1, err)
    test.assertTrue(lines[0].startswith("tarvolen-cli: "), err)
    for word in words:
        test.assertIn(word, err)


def temporary_files(folder):
    return [name for name in os.listdir(folder.path) if ".tmp-" in name]


class OutputsTest(unittest.TestCase):
    def test_an_output_naming_an_input_is_refused_before_anything_is_read(self):
        # broken.json would be refused when read: the output's refusal comes first.
        cases = [
            ("the page over a report", ["report", "a.json", "broken.json", "--html", "a.json"], None),
            ("the chart over a report", ["compare", "broken.json", "b.json", "--chart", "b.json"], None),
            ("spelt another way", ["compare", "a.json", "broken.json", "--chart", "./a.json"], None),
            ("through a symbolic link", ["report", "broken.json", "b.json", "--html", "link.html"],
             lambda f: os.symlink("b.json", f.at("link.html"))),
            ("through a hard link", ["compare", "a.json", "broken.json", "--chart", "hard.svg"],
             lambda f: os.link(f.at("a.json"), f.at("hard.svg"))),
        ]
        for name, args, prepare in cases:
            with self.subTest(name), Folder() as folder:
                if prepare:
                    if windows_program():
                        continue
                    prepare(folder)
                before = folder.state()
                assert_one_line_refusal(self, folder.run(*args), "is one of the files read")
                self.assertEqual(folder.state(), before)

    @posix_only
    def test_the_check_creates_and_deletes_nothing(self):
        # Each target passes or fails the check; the run then stops at broken.json, exit 2.
        cases = [
            ("a missing file", "new.svg", lambda f: None, None),
            ("a write-only file", "wo.svg", lambda f: f.write("wo.svg", "old", 0o200), None),
            ("a dangling link", "dangling.svg",
             lambda f: os.symlink("missing.svg", f.at("dangling.svg")), None),
            ("a read-only file", "ro.svg", lambda f: f.write("ro.svg", "old", 0o444),
             "is read-only"),
            ("a folder", "sub", lambda f: os.mkdir(f.at("sub")), "is a directory"),
            ("a missing folder", "none/x.svg", lambda f: None, "is in a folder that does not exist"),
            ("a file as folder", "a.json/x.svg", lambda f: None, "is below a file, not a folder"),
        ]
        for name, target, prepare, refusal in cases:
            if refusal == "is read-only" and ROOT:
                continue  # root may write anything
            with self.subTest(name), Folder() as folder:
                prepare(folder)
                before = folder.state()
                result = folder.run("compare", "a.json", "broken.json", "--chart", target)
                assert_one_line_refusal(self, result, refusal or "broken.json")
                self.assertEqual(folder.state(), before)

    def test_a_page_replaces_the_old_one_whole_keeping_its_permissions(self):
        with Folder() as folder:
            folder.write("page.html", "old page", 0o640)
            code, out, err = folder.run("report", "a.json", "b.json", "--html", "page.html")
            self.assertEqual((code, out, err), (0, "", ""))
            self.assertTrue(folder.read("page.html").startswith(b"<!DOCTYPE html>"))
            if not windows_program():
                self.assertEqual(stat.S_IMODE(os.stat(folder.at("page.html")).st_mode), 0o640)
            self.assertEqual(temporary_files(folder), [])

    @posix_only
    def test_a_new_file_gets_the_umask_and_a_link_keeps_pointing_at_it(self):
        with Folder() as folder:
            os.symlink("target.svg", folder.at("link.svg"))
            mask = os.umask(0o027)
            try:
                code, _, err = folder.run("compare", "a.json", "b.json", "--chart", "link.svg")
            finally:
                os.umask(mask)
            self.assertEqual(code, 0, err)
            self.assertEqual(os.readlink(folder.at("link.svg")), "target.svg")
            self.assertTrue(folder.read("target.svg").startswith(b"<?xml"))
            self.assertEqual(stat.S_IMODE(os.stat(folder.at("target.svg")).st_mode), 0o640)
            self.assertEqual(temporary_files(folder), [])

    @posix_only
    def test_a_write_that_fails_midway_leaves_the_old_file(self):
        def small_file_limit():  # the file size limit stands in for a full disk
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))

        for option, args in (("--html", ["report", "a.json", "b.json"]),
                             ("--chart", ["compare", "a.json", "b.json"])):
            with self.subTest(option), Folder() as folder:
                folder.write("out", "old content")
                result = subprocess.run(command(*args, option, "out"), cwd=folder.path,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        preexec_fn=small_file_limit, timeout=scaled(60))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(option if option == "--html" else "the chart", result.stderr.decode())
                self.assertEqual(folder.read("out"), b"old content")
                self.assertEqual(temporary_files(folder), [])

    @posix_only
    def test_fifos_and_devices_are_streams(self):
        with Folder() as folder:
            os.mkfifo(folder.at("fifo"))
            # No reader: refused at once rather than waiting for one.
            assert_one_line_refusal(self, folder.run("compare", "a.json", "b.json", "--chart", "fifo",
                                                     timeout=60), "is a FIFO with no reader")
            got = {}

            def read_fifo():
                with open(folder.at("fifo"), "rb") as f:
                    got["page"] = f.read()

            reader = threading.Thread(target=read_fifo)
            reader.start()
            code, out, err = folder.run("report", "a.json", "--html", "fifo")
            reader.join(scaled(60))
            self.assertEqual((code, err), (0, ""))
            self.assertTrue(got["page"].startswith(b"<!DOCTYPE html>"))

            code, _, err = folder.run("compare", "a.json", "b.json", "--chart", "/dev/null")
            self.assertEqual((code, err), (0, ""))
            self.assertTrue(stat.S_ISCHR(os.stat("/dev/null").st_mode))

            # /dev/stdout: links to the pipe the test reads, the chart after the comparison.
            code, out, err = folder.run("compare", "a.json", "b.json", "--chart", "/dev/stdout")
            self.assertEqual((code, err), (0, ""))
            self.assertIn("compare: cache", out.split("<?xml")[0])
            self.assertTrue(out.rstrip().endswith("</svg>"))


class InputsTest(unittest.TestCase):
    @posix_only
    def test_the_files_together_are_bounded_before_they_are_read(self):
        with Folder() as folder:
            names = []
            for i in range(17):  # 16 MiB each, the most one file may hold: 272 MiB together
                names.append(f"big{i}.json")
                with open(folder.at(names[-1]), "wb") as f:
                    f.truncate(16 * 1024 * 1024)  # sparse: nothing is written
            assert_one_line_refusal(self, folder.run("compare", *names),
                                    "together are larger than 268435456 bytes")

    @posix_only
    def test_the_values_together_are_bounded(self):
        rates = "[" + ",".join(["1"] * 3000000) + "]"
        many = ('{"test":"cache","parameters":{"l1_kb":16,"l2_kb":128},"runs":1,'
                '"measurements":[{"median":1,"rates":' + rates + '}],"warnings":[]}')
        with Folder() as folder:
            for name in ("m1.json", "m2.json", "m3.json"):
                folder.write(name, many)
            assert_one_line_refusal(self, folder.run("compare", "m1.json", "m2.json", "m3.json"),
                                    "m3.json", "together may hold 8000000 values")

    @posix_only
    def test_a_pipe_is_read_and_a_fifo_without_a_writer_is_given_up(self):
        with Folder() as folder:
            # "<(cat b.json)": a pipe the shell names /dev/fd/N.
            reading, writing = os.pipe()

            def feed():
                with os.fdopen(writing, "wb") as f:
                    f.write(folder.read("b.json"))

            feeder = threading.Thread(target=feed)
            feeder.start()
            result = subprocess.run(command("compare", "a.json", f"/dev/fd/{reading}"),
                                    cwd=folder.path, pass_fds=(reading,), capture_output=True,
                                    timeout=scaled(60))
            os.close(reading)
            feeder.join()
            self.assertEqual(result.returncode, 0, result.stderr)

            os.mkfifo(folder.at("fifo.json"))
            assert_one_line_refusal(self, folder.run("compare", "a.json", "fifo.json", timeout=120),
                                    "fifo.json: gave nothing for 20 s")

    @posix_only
    @unittest.skipIf("ASAN_OPTIONS" in os.environ, "the sanitizers need the address space")
    def test_memory_that_runs_out_is_one_line_and_exit_code_1(self):
        rates = "[" + ",".join(["1"] * 2000000) + "]"
        many = ('{"test":"cache","parameters":{"l1_kb":16,"l2_kb":128},"runs":1,'
                '"measurements":[{"median":1,"rates":' + rates + '}],"warnings":[]}')

        def little_memory():
            resource.setrlimit(resource.RLIMIT_AS, (128 << 20, 128 << 20))

        with Folder() as folder:
            folder.write("m.json", many)
            result = subprocess.run(command("compare", "m.json", "a.json"), cwd=folder.path,
                                    capture_output=True, preexec_fn=little_memory,
                                    timeout=scaled(60))
            self.assertEqual((result.returncode, result.stdout), (1, b""))
            self.assertEqual(result.stderr, b"tarvolen-cli: out of memory\n")


def run_into_closed_pipe(args, cwd):
    """Exit code and standard error of a run whose standard output nobody reads: the pipe's
    reader is gone before the program writes (what "| head -1" leaves once it has its line)."""
    reading, writing = os.pipe()
    os.close(reading)
    try:
        result = subprocess.run(command(*args), cwd=cwd, stdout=writing, stderr=subprocess.PIPE,
                                timeout=scaled(240))
    finally:
        os.close(writing)
    return result.returncode, result.stderr.decode("utf-8")


class ExitCodesTest(unittest.TestCase):
    def test_each_commands_main_failures(self):
        refused, failed, done = 2, 1, 0
        cases = [
            (["frobnicate"], refused),
            (["sweep", "--start", "64", "--end", "16"], refused),
            (["scan", "--from", "4", "--to", "8", "--chart", "none/x.svg"], refused),
            (["compare", "a.json"], refused),
            (["compare", "a.json", "missing.json"], refused),
            (["compare", "a.json", "broken.json"], refused),
            (["report", "a.json"], refused),
            (["report", "a.json", "--html", "none/page.html"], refused),
            (["report", "a.json", "--html", "."], refused),
            (["report", "a.json", "--html", "page.html"], done),
            (["compare", "a.json", "b.json"], done),
            (["info"], done),
        ]
        # Every measuring command checks its chart before it measures.
        for measuring in ("sweep", "cache", "width", "scan", "latency", "loaded", "c2c", "bandwidth"):
            cases.append(([measuring, "--chart", "."], refused))
        if not windows_program():
            cases += [(["report", "a.json", "--html", "/dev/full"], failed),
                      (["scan", "--from", "4", "--to", "8", "--chart", "/dev/full"], failed),
                      (["compare", "a.json", "b.json", "--chart", "/dev/full"], failed)]
        for args, code in cases:
            with self.subTest(args=args), Folder() as folder:
                got, _, err = folder.run(*args)
                self.assertEqual(got, code, err)
                if code == refused:
                    self.assertEqual(len(err.splitlines()), 1, err)
                if code == failed:  # after the progress lines of a measurement
                    self.assertIn("could not be written", err.splitlines()[-1])

    def test_a_closed_pipe_ends_the_run_quietly_with_its_own_code(self):
        cases = [
            (["info"], 0),
            (["--help"], 0),
            (["--version"], 0),
            (["compare", "a.json", "b.json"], 0),
            (["scan", "--from", "4", "--to", "8"], 0),
            (["compare", "a.json", "b.json", "--chart", "c.svg"], 0),
        ]
        for args, code in cases:
            with self.subTest(args=args), Folder() as folder:
                got, err = run_into_closed_pipe(args, folder.path)
                self.assertEqual(got, code, err)
                self.assertNotIn("could not be written", err)
                if "--chart" in args:
                    self.assertTrue(folder.read("c.svg").startswith(b"<?xml"))


if __name__ == "__main__":
    main()
