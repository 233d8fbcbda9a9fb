#!/usr/bin/env bash
# Builds every tree and runs every test: the native tests directly, the native unit tests and
# the reading commands' program tests once more under the sanitizers, the fuzz targets for a
# bounded time, and the Windows tests of the i686 tree (the product) under 32-bit Wine with
# their windows on a private X server. Installs what is missing first. Each phase says how
# many seconds it took. The presets it builds make a compiler warning in our code an error.
#
# Where the kernel does not execute 32-bit x86 code itself, 32-bit Wine and everything it
# starts run through user-mode qemu (tools/emulator.sh): the same PE32 programs, the same
# tests, several times slower; timeouts are scaled to match.
#
#   tools/test.sh                          everything
#   TARVOLEN_WINE_ARCH=win64 tools/test.sh the Windows tests from an x86-64 build of the same
#                                          sources under 64-bit Wine instead (a fast local
#                                          loop; the i686 tree is then only built and checked
#                                          without running it)
#   TARVOLEN_EMULATE_I386=1 tools/test.sh  the i686 tests through the emulator even where the
#                                          kernel runs 32-bit code (to try that path)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/wine-env.sh
source tools/emulator.sh
SECONDS=0
source tools/phase.sh

phase "install"
bash tools/setup.sh

arch="${TARVOLEN_WINE_ARCH:-win32}"
case "$arch" in win32|win64) ;; *) echo "TARVOLEN_WINE_ARCH must be win32 or win64" >&2; exit 2 ;; esac
emulated=0
time_scale=1
if [ "$arch" = win32 ] && i386_emulated; then
    emulated=1
    time_scale=10   # user-mode emulation runs the programs 3 to 10 times slower
    qemu=$(emulator_fetch)
fi

jobs=$(nproc)
configure() {  # preset (CMakePresets.json; its tree is build/PRESET), cache variables on top...
    local preset="$1"; shift
    cmake --preset "$preset" "$@" >/dev/null
}

phase "native build"
configure native
cmake --build build/native -j "$jobs"

phase "Windows build (i686, the product)"
run_win32=ON
[ "$arch" = win32 ] || run_win32=OFF
configure win32 -DTARVOLEN_RUN_WINDOWS_TESTS=$run_win32 -DTARVOLEN_TIME_SCALE=$time_scale
cmake --build build/win32 -j "$jobs"

if [ "$arch" = win64 ]; then
    phase "Windows build (x86-64, for the tests)"
    configure win64
    cmake --build build/win64 -j "$jobs"
fi

status=0
phase "tests: native"
ctest --test-dir build/native --output-on-failure --timeout 300 -j "$jobs" || status=1

# The native tree under AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz
# target for a bounded time.
phase "sanitizers and fuzzing"
bash tools/sanitize.sh || status=1

if [ "$arch" = win64 ]; then
    phase "tests: win32 (static checks only)"
    ctest --test-dir build/win32 --output-on-failure --timeout 300 -j "$jobs" || status=1
    phase "tests: win64, under 64-bit Wine"
    bash tools/windows-tests.sh win64 build/win64 --timeout $((300 * time_scale)) -j "$jobs" || status=1
elif [ "$emulated" = 1 ]; then
    phase "tests: win32, under 32-bit Wine through $("$qemu" --version | head -n 1)"
    echo "   (this kernel does not execute 32-bit code; timings under emulation are the emulator's)"
    emulator_run "$qemu" bash tools/windows-tests.sh win32 build/win32 --timeout $((300 * time_scale)) -j "$jobs" || status=1
else
    phase "tests: win32, under 32-bit Wine"
    bash tools/windows-tests.sh win32 build/win32 --timeout $((300 * time_scale)) -j "$jobs" || status=1
fi

phase "done"
if [ "$status" -ne 0 ]; then
    echo "== FAILED after $SECONDS s"
    exit 1
fi
echo "== all tests passed in $SECONDS s"
