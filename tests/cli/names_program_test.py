#!/usr/bin/env python3
"""tarvolen-cli with names beyond ASCII and any one code page: Greek, CJK and Hungarian letters
in a folder, in file names and in arguments, which the Windows build must take and give back
unchanged, just as the native one does.

Usage: names_program_test.py --exe PATH [--emulator CMD] [--time-scale N] [unittest args]
"""
import fcntl
import json
import os
import pty
import re
import select
import struct
import sys
import tempfile
import termios
import unittest

sys.dont_write_bytecode = True  # no __pycache__ left in the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from cli_process import command, main, run, scaled  # noqa: E402

# Wine turns the command line and the file names from the locale's character set into
# UTF-16: a UTF-8 locale carries every letter below.
os.environ["LC_ALL"] = "C.UTF-8"

# No ANSI code page holds all three: Greek, CJK, and Hungarian's ő and ű.
FOLDER = "μνήμη 内存 őrült ű"
SHORT_CACHE = ["cache", "--l1", "16", "--l2", "128"]


class NamesTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.addCleanup(self.temp.cleanup)
        os.mkdir(os.path.join(self.temp.name, FOLDER))

    def run_here(self, *args):
        return run(*args, cwd=self.temp.name)

    def inside(self, name):
        return os.path.join(FOLDER, name)

    def measure(self, report, chart):
        """One short cache run into the folder: its report (standard output, kept by us) and
        its chart (written by the program). The report's machine section is returned."""
        code, out, err = self.run_here(*SHORT_CACHE, "--format", "json",
                                       "--chart", self.inside(chart))
        self.assertEqual(code, 0, err)
        with open(os.path.join(self.temp.name, self.inside(report)), "w", encoding="utf-8") as f:
            f.write(out)
        return json.loads(out)["machine"]

    def test_reports_charts_and_pages_in_a_folder_of_such_letters(self):
        machine = self.measure("első ő.json", "görbe 图.svg")
        self.measure("második δύο.json", "görbe 二.svg")
        # The argument reaches the report as it was typed.
        self.assertIn(self.inside("görbe 图.svg"), machine["command_line"])

        first, second = self.inside("első ő.json"), self.inside("második δύο.json")
        code, out, err = self.run_here("compare", first, second, "--format", "json",
                                       "--chart", self.inside("összevetés 比较.svg"))
        self.assertEqual(code, 0, err)
        compared = json.loads(out)
        self.assertEqual((compared["a"]["file"], compared["b"]["file"]), (first, second))
        code, _, err = self.run_here("report", first, second,
                                     "--html", self.inside("oldal σελίδα 页.html"))
        self.assertEqual(code, 0, err)

        written = sorted(os.listdir(os.path.join(self.temp.name, FOLDER)))
        self.assertEqual(written, sorted(["első ő.json", "második δύο.json", "görbe 图.svg",
                                          "görbe 二.svg", "összevetés 比较.svg",
                                          "oldal σελίδα 页.html"]))
        for chart in ("görbe 图.svg", "görbe 二.svg", "összevetés 比较.svg"):
            with open(os.path.join(self.temp.name, self.inside(chart)), encoding="utf-8") as f:
                self.assertIn("<svg", f.read())
        with open(os.path.join(self.temp.name, self.inside("oldal σελίδα 页.html")),
                  encoding="utf-8") as f:
            page = f.read()
        self.assertIn("<html", page)
        self.assertIn("első ő.json", page)  # the page names its reports

    def test_a_name_in_a_message_comes_out_as_given(self):
        missing = self.inside("hiányzó 缺 λείπει.json")
        code, out, err = self.run_here("compare", missing, self.inside("nincs.json"))
        self.assertEqual((code, out), (2, ""), err)
        self.assertIn(missing, err)

    def test_a_name_in_a_message_reaches_a_console(self):
        # On a terminal the Windows build writes to a console (Wine's, over this terminal)
        # in UTF-16; the name must come back whole, not through a code page.
        missing = self.inside("ő 内 λ.json")
        pid, terminal = pty.fork()
        if pid == 0:
            try:
                os.chdir(self.temp.name)
                # Wide enough that no line is wrapped.
                fcntl.ioctl(1, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 250, 0, 0))
                argv = command("compare", missing, self.inside("b.json"))
                os.execvp(argv[0], argv)
            finally:
                os._exit(127)
        shown = b""
        while True:
            ready, _, _ = select.select([terminal], [], [], scaled(240))
            if not ready:
                os.kill(pid, 9)
                break
            try:
                chunk = os.read(terminal, 4096)
            except OSError:  # the program has ended: the terminal is gone
                break
            if not chunk:
                break
            shown += chunk
        os.close(terminal)
        _, status = os.waitpid(pid, 0)
        self.assertEqual(os.waitstatus_to_exitcode(status), 2, shown)
        # Wine's console draws with escape sequences and may move over a space instead of
        # writing it: the letters are compared without either.
        letters = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]| ", b"", shown)
        self.assertIn(missing.replace(" ", "").encode("utf-8"), letters, shown)


if __name__ == "__main__":
    main()
