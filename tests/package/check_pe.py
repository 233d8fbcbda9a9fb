#!/usr/bin/env python3
"""Checks that Tarvolen.exe is what we ship: one self-contained GUI program.

Usage: check_pe.py --objdump OBJDUMP [--pe32] PROGRAM

With --pe32 the program must be a 32-bit PE (PE32) and large-address-aware. Always: the GUI
subsystem, a resource section, and imports from Windows' own DLLs only (the static link must
leave no libstdc++, libgcc or winpthread DLL behind).
"""
import argparse
import re
import subprocess
import sys

WINDOWS_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll",
                "advapi32.dll", "version.dll", "shell32.dll"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--pe32", action="store_true")
    parser.add_argument("program")
    args = parser.parse_args()

    headers = subprocess.run([args.objdump, "-p", "-h", args.program],
                             check=True, capture_output=True, text=True).stdout
    checks = [("GUI subsystem", re.search(r"Subsystem\s+00000002", headers) is not None),
              ("resource section", re.search(r"\s\.rsrc\s", headers) is not None)]
    if args.pe32:
        checks.append(("PE32", re.search(r"Magic\s+010b", headers) is not None))
        checks.append(("large address aware", "large address aware" in headers))
    dlls = {d.lower() for d in re.findall(r"DLL Name: (\S+)", headers)}
    foreign = sorted(dlls - WINDOWS_DLLS)
    checks.append(("imports only Windows' own DLLs" + (f" (not {', '.join(foreign)})" if foreign else ""),
                   not foreign))

    failed = 0
    for name, ok in checks:
        print(("ok   " if ok else "FAIL ") + name)
        failed += not ok
    print(f"{len(checks) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
