#!/usr/bin/env python3
"""The README shows every command that --help names: each has a section whose heading names
it before the colon ("### sweep, cache, width: ..."), and no heading names a command that
--help does not know."""
import re
import subprocess
import sys


def help_commands(program):
    usage = subprocess.run([program, "--help"], capture_output=True, text=True,
                           timeout=60, check=True).stdout
    block = re.search(r"^Commands:\n(.*?)\n\n", usage, re.S | re.M)
    if not block:
        sys.exit("--help has no Commands: block")
    return set(re.findall(r"^  ([a-z][a-z0-9]*)\b", block.group(1), re.M))


def readme_commands(path):
    """The words before the colon of the level-3 headings under "The commands"."""
    with open(path, encoding="utf-8") as readme:
        text = readme.read()
    part = re.search(r"^## The commands.*?\n(.*?)(?=^## )", text, re.S | re.M)
    if not part:
        sys.exit(f"{path} has no section on the commands")
    named = set()
    for heading in re.findall(r"^### ([^:\n]+):", part.group(1), re.M):
        named.update(re.split(r",\s*|\s+and\s+", heading.strip()))
    return named


def main(program, readme):
    known, shown = help_commands(program), readme_commands(readme)
    faults = [f"{readme}: {name}: named by --help, shown by no section"
              for name in sorted(known - shown)]
    faults += [f"{readme}: {name}: a section's command that --help does not name"
               for name in sorted(shown - known)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: check_readme_commands.py TARVOLEN-CLI README.md")
    sys.exit(main(*sys.argv[1:]))
