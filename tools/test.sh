#!/usr/bin/env bash
# Builds every tree and runs every test: the native tests directly, the Windows tests under
# Wine with their windows on a private X server, the native suite once more under the
# sanitizers, and the fuzz targets for a bounded time. Installs what is missing first.
#
#   tools/test.sh            everything
#   TARVOLEN_WINE_ARCH=win32|win64 tools/test.sh
#                            which Windows build runs the Windows tests (default: win32 where
#                            the machine can run 32-bit code, else win64)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/wine-env.sh

bash tools/setup.sh

jobs=$(nproc)
configure() {  # tree, extra cmake arguments...
    local tree="$1"; shift
    cmake -S . -B "build/$tree" -G Ninja "$@" >/dev/null
}

echo "== native build"
configure native
cmake --build build/native -j "$jobs"

arch="${TARVOLEN_WINE_ARCH:-}"
if [ -z "$arch" ]; then
    if can_run_32bit; then arch=win32; else arch=win64; fi
fi
run_win32=ON
[ "$arch" = win32 ] || run_win32=OFF

echo "== Windows build (i686, the product)"
configure win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
    -DTARVOLEN_RUN_WINDOWS_TESTS=$run_win32
cmake --build build/win32 -j "$jobs"

if [ "$arch" = win64 ]; then
    echo "== This machine cannot execute 32-bit x86 code (its kernel has 32-bit emulation off)."
    echo "   The Windows tests run from a 64-bit Windows build of the same sources under 64-bit Wine;"
    echo "   the i686 build is checked without running it."
    echo "== Windows build (x86-64, for the tests)"
    configure win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake"
    cmake --build build/win64 -j "$jobs"
fi

status=0
ctest_run() {  # tree, extra ctest arguments...
    local tree="$1"; shift
    echo "== tests: $tree $*"
    ctest --test-dir "build/$tree" --output-on-failure --timeout 300 -j "$jobs" "$@" || status=1
}

ctest_run native

# The same native suite under AddressSanitizer and UndefinedBehaviorSanitizer, then each
# fuzz target for a bounded time.
bash tools/sanitize.sh || status=1

trap wine_env_stop EXIT
wine_env_start "$arch" "$root/build/wine-$arch"
wine_env_keepalive "$root/build/$arch/tests/support/wine_keepalive.exe"

if [ "$arch" = win32 ]; then
    ctest_run win32
else
    ctest_run win32
    ctest_run win64
fi

wine_env_stop
trap - EXIT

if [ "$status" -ne 0 ]; then
    echo "== FAILED"
    exit 1
fi
echo "== all tests passed"
