#!/usr/bin/env python3
"""Writes a Windows-1250 copy of a UTF-8 source file: to_cp1250.py SOURCE COPY

For compilers without a Windows-1250 execution character set (clang): compiled from the
copy, the narrow string literals hold the same bytes as in the program. The program's
literals hold only letters of Windows-1250; a comment's other characters become '?'. The
copy names its source in a #line directive, so diagnostics point at the real file.
"""
import os
import sys


def main():
    source, copy = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as original:
        text = original.read()
    os.makedirs(os.path.dirname(copy), exist_ok=True)
    with open(copy, "w", encoding="cp1250", errors="replace", newline="") as out:
        out.write('#line 1 "%s"\n' % source.replace("\\", "/"))
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
