#!/usr/bin/env python3
"""Checks that Windows programs import only functions that a given Windows version has.

Usage: check_imports.py --objdump OBJDUMP --exports LIST PROGRAM...

LIST names, per DLL, the functions that the oldest Windows we support exports ("[kernel32.dll]"
opens a DLL's section; one function per line; "#" starts a comment). A program that imports a
function or a DLL the list lacks would not load there: Windows refuses to start it. Prints one
line per finding and exits with 1 if there is any.
"""
import argparse
import re
import subprocess
import sys

DLL_LINE = re.compile(r"^\s*DLL Name: (\S+)\s*$")
# "\t58678\t   96  InitCommonControlsEx": address, hint, name (an ordinal import has no name).
ENTRY_LINE = re.compile(r"^\t[0-9a-fA-F]+\t\s*\d+\s+(\S+)\s*$")


def read_exports(path):
    exports = {}
    dll = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            section = re.fullmatch(r"\[(\S+)\]", line)
            if section:
                dll = exports.setdefault(section.group(1).lower(), set())
            elif dll is None:
                sys.exit(f"{path}:{number}: a function before the first [dll] line")
            else:
                dll.add(line)
    return exports


def read_imports(objdump, program):
    """{dll: [function, ...]} from the import table that objdump prints."""
    text = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                          text=True).stdout
    imports = {}
    dll = None
    for line in text.split("The Import Tables", 1)[-1].splitlines():
        found = DLL_LINE.match(line)
        if found:
            dll = imports.setdefault(found.group(1).lower(), [])
            continue
        if dll is None:
            continue
        if not line.strip():        # a blank line ends the DLL's list
            dll = None
            continue
        entry = ENTRY_LINE.match(line)
        if entry:
            dll.append(entry.group(1))
        elif "Member-Name" not in line:
            dll.append(line.strip())   # unreadable: reported as a finding below
    return imports


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--exports", required=True)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()

    exports = read_exports(args.exports)
    findings = 0
    for program in args.programs:
        imports = read_imports(args.objdump, program)
        if not imports:
            print(f"FAIL {program}: no import table found")
            findings += 1
        for dll, functions in sorted(imports.items()):
            known = exports.get(dll)
            for function in functions:
                if known is None or function not in known:
                    print(f"FAIL {program}: {dll} {function}: not in the list of {args.exports}")
                    findings += 1
        total = sum(len(f) for f in imports.values())
        print(f"{program}: {total} functions from {len(imports)} DLLs")
    print(f"{findings} findings")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
