#!/usr/bin/env python3
"""The man page against the program's own --help: the same commands and the same options,
both ways, and the sections a reader looks for. Takes the page as troff, gzipped or not."""
import argparse
import gzip
import re
import subprocess
import sys

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "OUTPUT FORMATS", "EXIT STATUS",
            "EXAMPLES", "SEE ALSO"]
OPTION = re.compile(r"(?<![\w-])(--?[a-z][a-z0-9]*(?:-[a-z0-9]+)*)")


def help_text(program):
    done = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        sys.exit(f"{program} --help exited with {done.returncode}")
    return done.stdout


def help_commands(text):
    """The words that open the lines of the Commands: block."""
    block = re.search(r"^Commands:\n(.*?)\n\n", text, re.S | re.M)
    if not block:
        sys.exit("--help has no Commands: block")
    return set(re.findall(r"^  ([a-z][a-z0-9]*)\b", block.group(1), re.M))


def read_page(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as page:
        return page.read()


def page_sections(troff):
    return [name.strip('"') for name in re.findall(r"^\.SH (.+)$", troff, re.M)]


def page_commands(troff):
    """The commands the page describes: the .TP items of its Commands subsection."""
    block = re.search(r"^\.SS Commands\n(.*?)^\.S[HS] ", troff, re.S | re.M)
    if not block:
        sys.exit("the man page has no Commands subsection")
    return set(re.findall(r"^\.TP\n\.BI? ([a-z][a-z0-9]*)\b", block.group(1), re.M))


def as_text(troff):
    """The page's words without troff's escapes for hyphens and font changes."""
    lines = [line for line in troff.splitlines() if not line.startswith('.\\"')]
    text = "\n".join(lines).replace("\\-", "-")
    return re.sub(r"\\f[BIRP]", "", text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True, help="tarvolen-cli")
    parser.add_argument("page", help="tarvolen-cli.1 or tarvolen-cli.1.gz")
    args = parser.parse_args()

    usage = help_text(args.exe)
    troff = read_page(args.page)
    text = as_text(troff)
    faults = []

    missing = [s for s in SECTIONS if s not in page_sections(troff)]
    if missing:
        faults.append("sections missing: " + ", ".join(missing))

    helps, pages = help_commands(usage), page_commands(troff)
    if helps != pages:
        faults.append(f"commands: --help has {sorted(helps)}, the page {sorted(pages)}")

    usage_options = set(OPTION.findall(usage))
    page_options = set(OPTION.findall(text))
    for option in sorted(usage_options - page_options):
        faults.append(f"{option}: in --help, not in the man page")
    for option in sorted(page_options - usage_options):
        faults.append(f"{option}: in the man page, not in --help")

    for fault in faults:
        print(f"{args.page}: {fault}")
    if faults:
        return 1
    print(f"{args.page}: {len(SECTIONS)} sections, {len(pages)} commands and "
          f"{len(usage_options)} options, as in --help")
    return 0


if __name__ == "__main__":
    sys.exit(main())
