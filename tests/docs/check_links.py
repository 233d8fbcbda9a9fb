#!/usr/bin/env python3
"""Every relative link in the given Markdown files leads somewhere: the file exists and, for
a Markdown target, the #anchor names one of its headings (as GitHub makes anchors of them).
Links inside fenced code are text, not links. Exit 1 with one line per broken link."""
import os
import re
import sys

LINK = re.compile(r"\]\(([^()\s]+)\)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")


def prose_lines(path):
    """The lines outside fenced code blocks, with their numbers."""
    fenced = False
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            if line.lstrip().startswith("```"):
                fenced = not fenced
            elif not fenced:
                yield number, line.rstrip("\n")


def slug(heading):
    """GitHub's anchor: lower case, punctuation dropped, spaces to hyphens."""
    text = re.sub(r"[`*_]|\[([^\]]*)\]\([^)]*\)", lambda m: m.group(1) or "", heading)
    text = "".join(c for c in text.lower() if c.isalnum() or c in " -")
    return text.replace(" ", "-")


def anchors(path):
    seen = {}
    for _, line in prose_lines(path):
        match = HEADING.match(line)
        if match:
            base = slug(match.group(1))
            count = seen.get(base, 0)
            seen[base] = count + 1
            yield base if count == 0 else f"{base}-{count}"


def broken_links(path):
    folder = os.path.dirname(path)
    for number, line in prose_lines(path):
        for target in LINK.findall(line):
            if re.match(r"[a-z]+:", target):
                continue  # a web address: not ours to check offline
            name, _, anchor = target.partition("#")
            goal = os.path.normpath(os.path.join(folder, name)) if name else path
            if not os.path.exists(goal):
                yield f"{path}:{number}: {target}: no such file"
            elif anchor and goal.endswith(".md") and anchor not in set(anchors(goal)):
                yield f"{path}:{number}: {target}: no heading makes #{anchor}"


def main(paths):
    problems = [problem for path in paths for problem in broken_links(path)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: check_links.py FILE.md...")
    sys.exit(main(sys.argv[1:]))
