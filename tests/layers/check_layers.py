#!/usr/bin/env python3
"""Checks that each layer includes only what lies below it.

Usage: check_layers.py ROOT        checks the source tree at ROOT
       check_layers.py --self-test plants one violation per rule in a scratch tree and
                                   fails unless each is found (and a clean tree passes)

The layers, from the bottom:
  compat/    stand-ins for functions older Windows lacks: nothing of the other layers
  engine/    the measurements: nothing of chart/, report/, platform/, ui/, cli/; no
             <windows.h> except in the files that ask the system for its clocks, fresh
             memory, processor affinity, caches, what it tells of the machine, large pages
             and pinning
  chart/     every chart's layout and drawing, window-free (the bar chart's painter over a
             target, the others over a canvas): the engine at most, nothing of report/,
             platform/, ui/, cli/; no <windows.h>
  report/    the report model, its JSON, CSV and text writers and its JSON reader: the engine
             at most, nothing of chart/, platform/, ui/, cli/; no <windows.h>
  platform/  the class layer over Win32: nothing of engine/, chart/, report/, ui/, cli/
  cli/       the console runner over engine/, chart/ and report/: nothing of ui/ or platform/;
             and it measures nothing itself: no inline assembly, no CPUID, no clock header or
             clock call (what it times, it times through the engine's services)
  ui/        the program over engine/, chart/ and platform/: nothing of report/ or cli/
  res/       the window program's resource scripts and ids: nothing of the other layers but
             the class library's standard ids (platform/StandardIds.h), which the scripts use
             and the platform layer owns; of res/ the others take in only res/resource.h, and
             only ui/ among the shipped layers (compat/, engine/, platform/, cli/ none of it)
None of them includes tests/, bench/ or fuzz/, which lie above them all. Every #include line
counts, also one inside #ifdef. Besides:
  - no include climbs out of its folder ("../x.h"): each names its file from the root;
  - no Windows header at all (windows.h, winbase.h, processthreadsapi.h, psapi.h, intrin.h, ...)
    in engine/, chart/, report/ outside the engine's files that ask Windows;
  - the time stamp counter and CPUID (__rdtsc, __cpuid, their instructions) only in the
    engine's CPUID reader and clock files;
  - the engine's folders (engine/ itself and each engine/<sub>/) include and link one another
    without a cycle, and each engine library holds the sources of one folder;
  - a library (add_library in the CMake files) links only libraries its layer may include.
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCES = (".c", ".cpp", ".h", ".rc")

# layer: the top folders it must not include
ABOVE_ALL = ("tests", "bench", "fuzz")
FORBIDDEN = {
    "compat": ("engine", "chart", "report", "platform", "ui", "cli", "res") + ABOVE_ALL,
    "engine": ("chart", "report", "platform", "ui", "cli", "res") + ABOVE_ALL,
    "chart": ("report", "platform", "ui", "cli", "res") + ABOVE_ALL,
    "report": ("chart", "platform", "ui", "cli", "res") + ABOVE_ALL,
    "platform": ("engine", "chart", "report", "ui", "cli", "res") + ABOVE_ALL,
    "cli": ("ui", "platform", "res") + ABOVE_ALL,
    "ui": ("report", "cli") + ABOVE_ALL,
    "res": ("compat", "engine", "chart", "report", "platform", "ui", "cli") + ABOVE_ALL,
}

# The files of a forbidden folder that a layer may include all the same.
ALLOWED = {
    "res": {"platform/StandardIds.h"},
}

# Of res/, the layers above it take in the ids and nothing else (no resource script).
RES_PUBLIC = {"res/resource.h"}

# The engine asks Windows in these files and nowhere else: the clocks, fresh memory, the
# processors' affinity and their caches, what Windows tells of the machine, large pages and
# pinning; the window-free rooms over it include <windows.h> nowhere.
WINDOWS_HEADER = "windows.h"
ENGINE_WINDOWS_FILES = {"engine/ClockWindows.cpp", "engine/memory/FreshMemory.cpp",
                        "engine/machine/ThisMachineTopologyWindows.cpp",
                        "engine/machine/PinningWindows.cpp",
                        "engine/machine/OperatingSystemFactsWindows.cpp",
                        "engine/machine/MemoryModulesWindows.cpp", "engine/pages/HugePagesWindows.cpp",
                        "engine/numa/NodeMemoryWindows.cpp"}
WINDOW_FREE = ("engine", "chart", "report")
# Every header of the Windows API, not only the umbrella: the named ones, the win*.h family,
# the *api.h sets, and intrin.h, which declares Win32's interlocked and processor functions.
WINDOWS_HEADERS = {"windows.h", "intrin.h", "psapi.h", "tlhelp32.h", "powrprof.h", "commctrl.h",
                   "commdlg.h", "shellapi.h", "shlobj.h", "shlwapi.h", "objbase.h", "ole2.h",
                   "setupapi.h", "wbemidl.h", "versionhelpers.h", "mmsystem.h", "ntstatus.h",
                   "lmcons.h", "dbghelp.h", "iphlpapi.h", "ntsecapi.h", "securitybaseapi.h"}
WINDOWS_HEADER_NAME = re.compile(r"^(win[a-z0-9_]*|[a-z0-9]+api(set)?|ws2[a-z0-9_]*)\.h$")


def is_windows_header(target):
    name = target.lower()
    return name in WINDOWS_HEADERS or bool(WINDOWS_HEADER_NAME.match(name))


# The processor's time stamp counter and CPUID: read in the engine's CPUID reader and clocks
# only, so that every figure's clock and every processor question has one source.
PROCESSOR_QUERY_FILES = {"engine/machine/Cpuid.cpp", "engine/ClockWindows.cpp",
                         "engine/ClockPosix.cpp"}
PROCESSOR_QUERY = re.compile(r"\b__(rdtscp?|cpuidex|cpuid(_count)?|get_cpuid(_count|_max)?)\b|"
                             r"\b__builtin_ia32_rdtscp?\b|\b_xgetbv\b|[\"\s;](rdtscp?|cpuid)\b")

# What measures, which cli/ must leave to the engine: headers by name, and code by pattern
# (outside // comments).
CLI_FORBIDDEN_HEADERS = {"engine/Clock.h", "cpuid.h", "chrono", "ctime", "time.h", "sys/time.h",
                         "intrin.h", "x86intrin.h", "immintrin.h"}
CLI_FORBIDDEN_CODE = [
    (re.compile(r"\b(asm|__asm__|__asm)\b"), "inline assembly"),
    (re.compile(r"\b__(get_)?cpuid(_count)?\b|__builtin_ia32_rdtscp?\b"), "a processor query"),
    (re.compile(r"\b(clock_gettime|gettimeofday|QueryPerformanceCounter|GetTickCount(64)?|"
                r"timeGetTime|ReadClockMs|clock)\s*\("), "a clock reading"),
]


def code_lines(path):
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            yield number, line.split("//", 1)[0]


def includes(path):
    # Resource scripts may hold text in a code page of their own: only the #include lines
    # matter, and they are ASCII.
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def sources(root, top):
    """(path, path from the root) of each source file under root/top."""
    for folder, _, files in os.walk(os.path.join(root, top)):
        for name in sorted(files):
            if name.endswith(SOURCES):
                path = os.path.join(folder, name)
                yield path, os.path.relpath(path, root).replace(os.sep, "/")


def violations(root):
    found = []
    for layer, forbidden in FORBIDDEN.items():
        for path, relative in sources(root, layer):
            for number, target in includes(path):
                where = f"{relative}:{number}: #include {target}"
                first = target.split("/")[0]
                allowed = target in ALLOWED.get(layer, ())
                if ".." in target.replace("\\", "/").split("/"):
                    reached = os.path.normpath(os.path.join(os.path.dirname(relative), target))
                    found.append(f"{where}: climbs out of its folder (to {reached}); name "
                                 f"the file from the root")
                elif "/" in target and first in forbidden and not allowed:
                    found.append(f"{where}: {layer}/ must not include {first}/")
                elif first == "res" and layer != "res" and target not in RES_PUBLIC:
                    found.append(f"{where}: of res/ only {', '.join(sorted(RES_PUBLIC))} "
                                 f"may be included")
                elif (layer in WINDOW_FREE and is_windows_header(target)
                      and relative not in ENGINE_WINDOWS_FILES):
                    found.append(f"{where}: only {', '.join(sorted(ENGINE_WINDOWS_FILES))} "
                                 f"may include a Windows header in {'/, '.join(WINDOW_FREE)}/")
                elif layer == "cli" and target in CLI_FORBIDDEN_HEADERS:
                    found.append(f"{where}: cli/ measures nothing itself; the engine does")
            if layer not in ("cli", "res") and relative not in PROCESSOR_QUERY_FILES:
                for number, code in code_lines(path):
                    if PROCESSOR_QUERY.search(code):
                        found.append(f"{relative}:{number}: the time stamp counter and CPUID "
                                     f"are read in {', '.join(sorted(PROCESSOR_QUERY_FILES))} "
                                     f"only")
            if layer == "cli":
                for number, code in code_lines(path):
                    for pattern, what in CLI_FORBIDDEN_CODE:
                        if pattern.search(code):
                            found.append(f"{relative}:{number}: {what}: cli/ measures "
                                         f"nothing itself; the engine does")
    return found


CMAKE_COMMAND = re.compile(r"\b(add_library|target_sources|target_link_libraries)\s*\(([^()]*)\)",
                           re.IGNORECASE)
CMAKE_KEYWORDS = {"STATIC", "SHARED", "OBJECT", "INTERFACE", "MODULE", "PUBLIC", "PRIVATE",
                  "EXCLUDE_FROM_ALL"}
SKIPPED_FOLDERS = {"build", ".git", "tests", "bench", "fuzz"}


def room(relative):
    """engine/ and each of its subfolders are rooms of their own; elsewhere the top folder."""
    parts = relative.split("/")
    if parts[0] == "engine":
        return "engine" if len(parts) == 2 else "engine/" + parts[1]
    return parts[0]


def cmake_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS
                               and not d.startswith("build"))
        for name in sorted(files):
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                yield os.path.join(folder, name)


def libraries(root):
    """Each library's rooms (of its sources) and its links, as the CMake files declare them."""
    rooms, links, declared = {}, {}, {}
    for path in cmake_files(root):
        relative = os.path.relpath(path, root).replace(os.sep, "/")
        here = os.path.dirname(relative)
        with open(path, encoding="utf-8") as source:
            text = "\n".join(line.split("#", 1)[0] for line in source)
        for command, arguments in CMAKE_COMMAND.findall(text):
            words = arguments.split()
            if not words:
                continue
            name, rest = words[0], [w for w in words[1:] if w not in CMAKE_KEYWORDS]
            command = command.lower()
            if command == "target_link_libraries":
                for other in rest:
                    links.setdefault(name, {}).setdefault(other, relative)
                continue
            if command == "add_library":
                rooms.setdefault(name, {})
                declared.setdefault(name, room(relative).split("/")[0])
            if name not in rooms:
                continue
            for word in rest:
                if not word.endswith(SOURCES):
                    continue
                for prefix in ("${PROJECT_SOURCE_DIR}/", "${CMAKE_SOURCE_DIR}/"):
                    if word.startswith(prefix):
                        file = word[len(prefix):]
                        break
                else:
                    file = os.path.normpath(os.path.join(
                        here, word.replace("${CMAKE_CURRENT_SOURCE_DIR}/", ""))).replace(os.sep, "/")
                rooms[name].setdefault(room(file), relative)
    return rooms, links, declared


def link_edges(rooms, links):
    """(library, its room, linked library, that one's room, where): a library without sources
    (a bundle) passes its links on to those that link it."""
    def reached(name, seen):
        for other in links.get(name, {}):
            if other not in rooms or other in seen:
                continue
            seen.add(other)
            if rooms[other]:
                yield other
            else:
                yield from reached(other, seen)
    for name in sorted(rooms):
        for other in reached(name, {name}):
            where = links[name].get(other) or next(iter(links[name].values()))
            for mine in rooms[name]:
                for theirs in rooms[other]:
                    yield name, mine, other, theirs, where


def library_violations(root):
    found = []
    rooms, links, declared = libraries(root)
    for name in sorted(rooms):
        engine_rooms = sorted(r for r in rooms[name] if r.split("/")[0] == "engine")
        if len(engine_rooms) > 1:
            found.append(f"{rooms[name][engine_rooms[0]]}: {name} holds sources of "
                         f"{', '.join(r + '/' for r in engine_rooms)}: one library per engine folder")
    for name, mine, other, theirs, where in link_edges(rooms, links):
        layer, target = mine.split("/")[0], theirs.split("/")[0]
        if layer in FORBIDDEN and target in FORBIDDEN[layer]:
            found.append(f"{where}: {name} ({mine}/) must not link {other} ({theirs}/)")
    # A bundle has no sources of its own: what it links counts for its CMake file's layer.
    for name in sorted(n for n in rooms if not rooms[n]):
        layer = declared[name]
        for other, where in links.get(name, {}).items():
            for theirs in rooms.get(other, {}):
                if layer in FORBIDDEN and theirs.split("/")[0] in FORBIDDEN[layer]:
                    found.append(f"{where}: {name} ({layer}/) must not link {other} ({theirs}/)")
    return found


def engine_edges(root):
    """Between the engine's rooms: each edge with the first include or link that makes it."""
    edges = {}
    for path, relative in sources(root, "engine"):
        for number, target in includes(path):
            if target.startswith("engine/") and room(target) != room(relative):
                edges.setdefault(room(relative), {}).setdefault(
                    room(target), f"{relative}:{number}: #include {target}")
    rooms, links, _ = libraries(root)
    for name, mine, other, theirs, where in link_edges(rooms, links):
        if mine.startswith("engine") and theirs.startswith("engine") and mine != theirs:
            edges.setdefault(mine, {}).setdefault(theirs, f"{where}: {name} links {other}")
    return edges


def engine_cycles(root):
    """One line per cycle between the engine's rooms, each edge with what makes it."""
    edges = engine_edges(root)
    found, seen_cycles = [], set()
    state = {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for successor in sorted(edges.get(node, {})):
            if state.get(successor) == "open":
                cycle = path[path.index(successor):] + [successor]
                key = frozenset(cycle)
                if key not in seen_cycles:
                    seen_cycles.add(key)
                    steps = "; ".join(f"{a}/ -> {b}/ ({edges[a][b]})" for a, b in zip(cycle, cycle[1:]))
                    found.append(f"cycle {' -> '.join(n + '/' for n in cycle)}: {steps}")
            elif successor not in state:
                visit(successor, path)
        path.pop()
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node, [])
    return found


def check(root):
    found = violations(root) + library_violations(root) + engine_cycles(root)
    for line in found:
        print(line)
    print(f"layers: {len(found)} violation(s)" if found else "layers: clean")
    return 1 if found else 0


PLANTED = [
    ("engine/Planted.cpp", "#include <windows.h>"),
    ("engine/pages/Planted.cpp", "#include <windows.h>"),
    ("engine/Planted.h", '#include "platform/Gdi.h"'),
    ("engine/Planted.cpp", '#include "ui/GdiChartTarget.h"'),
    ("engine/Planted.cpp", '#include "cli/runs/Report.h"'),
    ("engine/Planted.cpp", '#include "chart/ChartLayout.h"'),
    ("engine/Planted.h", '#include "report/ReportValue.h"'),
    ("chart/Planted.cpp", '#include "ui/BenchView.h"'),
    ("chart/Planted.cpp", "#include <windows.h>"),
    ("chart/Planted.h", '#include "cli/chart/SvgDocument.h"'),
    ("chart/Planted.h", '#include "report/ReportValue.h"'),
    ("chart/Planted.cpp", '#include "platform/Gdi.h"'),
    ("report/Planted.cpp", '#include "cli/runs/Report.h"'),
    ("report/Planted.h", '#include "chart/ChartPoint.h"'),
    ("report/Planted.cpp", "#include <windows.h>"),
    ("report/Planted.cpp", '#include "ui/BenchView.h"'),
    ("platform/Planted.cpp", '#include "chart/ChartTarget.h"'),
    ("ui/Planted.cpp", '#include "report/JsonWriter.h"'),
    ("platform/Planted.cpp", '#include "ui/BenchView.h"'),
    ("platform/Planted.cpp", '#include "engine/Clock.h"'),
    ("cli/Planted.cpp", '#include "ui/DialogNumber.h"'),
    ("cli/Planted.cpp", "#ifdef _WIN32\n#  include \"platform/Gdi.h\"\n#endif"),
    ("ui/Planted.cpp", '#include "cli/runs/Report.h"'),
    ("ui/Planted.cpp", '#include "tests/support/FakeServices.h"'),
    ("cli/Planted.cpp", '#include "bench/Sections.h"'),
    ("res/Planted.rc", '#include "ui/BenchView.h"'),
    ("res/resource.h", '#include "platform/Wnd.h"'),
    ("res/Planted.rc", '#include "engine/program/ResultTable.h"'),
    ("ui/Planted.cpp", '#include "res/Dialogs.rc"'),
    ("platform/Planted.cpp", '#include "res/resource.h"'),
    ("cli/Planted.cpp", '#include "res/resource.h"'),
    ("engine/hierarchy/Planted.h", '#include "cli/scan/ScanReport.h"'),
    ("engine/Planted.cpp", '#include "report/ReportModel.h"'),
    ("platform/Planted.cpp", '#include "chart/BarChart.h"'),
    ("cli/Planted.cpp", '#include "engine/Clock.h"'),
    ("cli/Planted.cpp", "#include <cpuid.h>"),
    ("cli/runs/Planted.cpp", "#include <chrono>"),
    ("cli/Planted.cpp", 'void Spin() { asm volatile("pause"); }'),
    ("cli/scan/Planted.cpp", 'void Spin() { __asm__ __volatile__("rep movsb" ::: "memory"); }'),
    ("cli/Planted.cpp", "unsigned Eax() { unsigned a, b, c, d; __get_cpuid(0, &a, &b, &c, &d); return a; }"),
    ("cli/Planted.cpp", "long Now() { timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t.tv_nsec; }"),
    ("cli/Planted.cpp", "unsigned Now() { return ReadClockMs(); }"),
    # relative includes, wherever they lead
    ("engine/hierarchy/Planted.cpp", '#include "../Clock.h"'),
    ("cli/Planted.cpp", '#include "../ui/BenchView.h"'),
    ("chart/Planted.cpp", '#include "sub/../../report/ReportValue.h"'),
    # Windows headers besides windows.h
    ("engine/Planted.cpp", "#include <winbase.h>"),
    ("engine/latency/Planted.cpp", "#include <processthreadsapi.h>"),
    ("engine/machine/Planted.cpp", "#include <psapi.h>"),
    ("report/Planted.cpp", "#include <intrin.h>"),
    ("chart/Planted.h", "#include <WinUser.h>"),
    # the counter and CPUID outside the engine's reader and clocks
    ("engine/hierarchy/Planted.cpp", "unsigned long long Now() { return __rdtsc(); }"),
    ("engine/Planted.cpp", "void Ask(int* r) { __cpuid(r, 0); }"),
    ("ui/Planted.cpp", "void Ask(int* r) { __cpuidex(r, 7, 0); }"),
    ("engine/bandwidth/Planted.cpp", 'void Stamp() { asm volatile("rdtsc" ::: "eax", "edx"); }'),
    ("platform/Planted.cpp", "unsigned long long Now() { return __builtin_ia32_rdtsc(); }"),
]


# A clean engine: the top over machine/, the scan over the kernels, the runner over the scan,
# and a bundle (no sources) the layers above link.
CLEAN_CMAKE = """\
add_library(tarvolen_engine STATIC Rate.cpp)  # the top
target_link_libraries(tarvolen_engine PUBLIC tarvolen_cpuid tarvolen_options Threads::Threads)
add_library(tarvolen_cpuid STATIC machine/Cpuid.cpp)
add_library(tarvolen_bandwidth STATIC bandwidth/KernelTable.cpp)
target_link_libraries(tarvolen_bandwidth PUBLIC tarvolen_engine)
add_library(tarvolen_hierarchy STATIC
    hierarchy/Scan.cpp
)
if(WIN32)
    target_sources(tarvolen_hierarchy PRIVATE hierarchy/ScanWindows.cpp)
endif()
target_link_libraries(tarvolen_hierarchy PUBLIC tarvolen_engine tarvolen_bandwidth)
add_library(tarvolen_measure INTERFACE)
target_link_libraries(tarvolen_measure INTERFACE tarvolen_hierarchy)
add_subdirectory(bandwidth_run)
"""

# Each: a tree's files over the clean one's CMake file, and what the check must say of it.
PLANTED_GRAPHS = [
    # an include cycle between two engine folders, printed whole
    ({"engine/CMakeLists.txt": CLEAN_CMAKE,
      "engine/hierarchy/Scan.h": '#include "engine/bandwidth/KernelTable.h"',
      "engine/bandwidth/Places.h": '#include "engine/hierarchy/ScanLevels.h"'},
     "cycle engine/bandwidth/ -> engine/hierarchy/ -> engine/bandwidth/"),
    # a cycle through the engine's top, over three rooms
    ({"engine/CMakeLists.txt": CLEAN_CMAKE,
      "engine/Clock.h": '#include "engine/machine/ClockInfo.h"',
      "engine/machine/ClockInfo.cpp": '#include "engine/threads/Team.h"',
      "engine/threads/Team.cpp": '#include "engine/Clock.h"'},
     "cycle engine/ -> engine/machine/ -> engine/threads/ -> engine/"),
    # a cycle made by a link against the includes
    ({"engine/CMakeLists.txt": CLEAN_CMAKE,
      "engine/bandwidth/CMakeLists.txt": "target_link_libraries(tarvolen_bandwidth PUBLIC tarvolen_measure)",
      "engine/hierarchy/Scan.cpp": '#include "engine/bandwidth/KernelTable.h"'},
     "tarvolen_bandwidth links tarvolen_hierarchy"),
    # one library over two engine folders
    ({"engine/CMakeLists.txt": CLEAN_CMAKE.replace("hierarchy/Scan.cpp", "hierarchy/Scan.cpp\n"
                                                   "    threads/Team.cpp")},
     "tarvolen_hierarchy holds sources of engine/hierarchy/, engine/threads/"),
    # links against the layers, through a bundle and by a path from the root
    ({"engine/CMakeLists.txt": CLEAN_CMAKE,
      "cli/CMakeLists.txt": "add_library(tarvolen_cli_core STATIC Runner.cpp)\n"
                            "target_link_libraries(tarvolen_cli_core PRIVATE tarvolen_measure tarvolen_platform)",
      "platform/CMakeLists.txt": "add_library(tarvolen_platform STATIC Wnd.cpp)"},
     "tarvolen_cli_core (cli/) must not link tarvolen_platform (platform/)"),
    ({"engine/CMakeLists.txt": CLEAN_CMAKE + "target_link_libraries(tarvolen_measure INTERFACE tarvolen_view)\n",
      "ui/program.cmake": "add_library(tarvolen_view STATIC ${PROJECT_SOURCE_DIR}/ui/View.cpp)"},
     "tarvolen_measure (engine/) must not link tarvolen_view (ui/)"),
    ({"engine/CMakeLists.txt": CLEAN_CMAKE,
      "report/CMakeLists.txt": "add_library(tarvolen_report STATIC Json.cpp)\n"
                               "target_link_libraries(tarvolen_report PUBLIC tarvolen_engine tarvolen_chart)",
      "chart/CMakeLists.txt": "add_library(tarvolen_chart STATIC\n    ${CMAKE_CURRENT_SOURCE_DIR}/Bars.cpp)"},
     "tarvolen_report (report/) must not link tarvolen_chart (chart/)"),
]


def everything(root):
    return violations(root) + library_violations(root) + engine_cycles(root)


def write(root, relative, text):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text + "\n")


def self_test():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        # What is allowed: the clock file's windows.h, chart and report over the engine, ui
        # over engine, chart and platform, cli over engine, chart and report, platform over
        # Windows.
        write(root, "engine/ClockWindows.cpp", "#include <windows.h>\n#include \"engine/Clock.h\"")
        write(root, "chart/ChartPainter.cpp", '#include "engine/program/ResultTable.h"')
        write(root, "report/ReportValue.cpp", '#include "engine/program/Rate.h"')
        write(root, "engine/pages/HugePagesWindows.cpp", "#include <windows.h>")
        write(root, "engine/machine/PinningWindows.cpp", "#include <windows.h>")
        write(root, "ui/View.cpp", '#include "engine/program/Rate.h"\n#include "platform/Gdi.h"\n'
                                   '#include "chart/ChartPainter.h"')
        write(root, "cli/Runner.cpp", '#include "engine/program/Rate.h"\n#include <windows.h>\n'
                                      '#include "chart/ChartTarget.h"\n'
                                      '#include "report/JsonWriter.h"\n'
                                      '// clock() and asm are named in comments only\n'
                                      'long Start(MeasurementServices& s) { return s.ReadPreciseNs(); }')
        write(root, "platform/Gdi.cpp", "#include <windows.h>")
        write(root, "res/resource.h", '#include "platform/StandardIds.h"')
        write(root, "res/Program.rc", '#include <windows.h>\n#include "resource.h"\n'
                                      '#include "Dialogs.rc"')
        write(root, "ui/Dialog.cpp", '#include "res/resource.h"')
        write(root, "engine/machine/Cpuid.cpp", "#include <cpuid.h>\n"
                                                "void Ask(unsigned* r) { __cpuid(0, r[0], r[1], r[2], r[3]); }")
        write(root, "engine/ClockWindows.cpp", "#include <windows.h>\n#include <intrin.h>\n"
                                               "unsigned long long Now() { return __rdtsc(); }")
        write(root, "engine/bandwidth/Kernels.cpp", "// counted, not timed: rdtsc is named here only\n"
                                                    '#include "engine/bandwidth/KernelTable.h"')
        write(root, "engine/CMakeLists.txt", CLEAN_CMAKE)
        write(root, "engine/machine/Cpuid.h", "#pragma once")
        write(root, "engine/hierarchy/Scan.cpp", '#include "engine/bandwidth/KernelTable.h"\n'
                                                 '#include "engine/program/Rate.h"')
        write(root, "engine/bandwidth_run/Runner.cpp", '#include "engine/hierarchy/Scan.h"\n'
                                                       '#include "engine/bandwidth/KernelTable.h"')
        write(root, "cli/CMakeLists.txt", "add_library(tarvolen_cli_core STATIC Runner.cpp)\n"
                                          "target_link_libraries(tarvolen_cli_core PUBLIC tarvolen_measure)")
        clean = everything(root)
        if clean:
            failures.append(f"a clean tree was refused: {clean}")
        for relative, text in PLANTED:
            with tempfile.TemporaryDirectory() as planted:
                write(planted, relative, "// planted\n" + text)
                if len(violations(planted)) != 1:
                    failures.append(f"not found: {text!r} in {relative}")
        # The build graph: each case a small tree with one fault, and the words it must print.
        for files, expected in PLANTED_GRAPHS:
            with tempfile.TemporaryDirectory() as planted:
                for relative, text in files.items():
                    write(planted, relative, text)
                found = everything(planted)
                if len(found) != 1 or expected not in found[0]:
                    failures.append(f"not found: {expected!r} in {sorted(files)}: {found}")
    for failure in failures:
        print("FAIL " + failure)
    cases = len(PLANTED) + len(PLANTED_GRAPHS) + 1
    print(f"self-test: {cases - len(failures)} of {cases} cases right")
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    return check(sys.argv[1])


if __name__ == "__main__":
    sys.exit(main())
