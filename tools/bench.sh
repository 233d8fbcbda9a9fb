#!/usr/bin/env bash
# Builds and runs the benchmarks and prints their tables: the machine, then tarvolen-bench
# natively (fidelity, overhead of the timed interval) and the Windows build under Wine (the
# same two, plus drawing and start-up). They report; they assert nothing, and CI does not
# run them. Installs what is missing first.
#
#   tools/bench.sh [--runs N]     N runs per measurement for the medians (5 or more, default 5)
#
# TARVOLEN_BENCH_TREES=PREFIX builds into build/PREFIXnative and build/PREFIXwin32|win64
# instead of build/native and build/win32|win64; TARVOLEN_BENCH_WINEPREFIX names the Wine
# prefix (default build/wine-bench-ARCH). Run it on a quiet machine: anything else running
# shows in the figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/wine-env.sh

bash tools/setup.sh

prefix="${TARVOLEN_BENCH_TREES:-}"
if can_run_32bit; then
    arch=win32
    toolchain=cmake/toolchain-mingw-i686.cmake
else
    arch=win64   # this kernel cannot execute 32-bit code: the x86-64 build of the same sources
    toolchain=cmake/toolchain-mingw-x86_64.cmake
fi
native_tree="build/${prefix}native"
windows_tree="build/${prefix}${arch}"

echo "== building"
cmake -S . -B "$native_tree" -G Ninja >/dev/null
cmake --build "$native_tree" --target tarvolen-bench >/dev/null
cmake -S . -B "$windows_tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/$toolchain" >/dev/null
cmake --build "$windows_tree" --target tarvolen-bench wine_keepalive >/dev/null

echo "== machine"
lscpu | head -n 14
echo "kernel: $(uname -srm)"
echo "wine:   $("$(wine_loader_for "$arch")" --version 2>/dev/null || echo none)"
echo

echo "== native ($native_tree)"
"$native_tree/tarvolen-bench" "$@"

echo "== Windows build under Wine ($windows_tree)"
trap wine_env_stop EXIT
wine_env_start "$arch" "${TARVOLEN_BENCH_WINEPREFIX:-$root/build/wine-bench-$arch}"
# Wine's cold start, for comparison: server, services and a program that does nothing.
timeout 120 wineserver -w || true
started=$(date +%s%N)
timeout 120 "$TARVOLEN_WINE_LOADER" "$windows_tree/bench_do_nothing.exe" >/dev/null 2>&1 </dev/null || true
echo "Wine's cold start (no server running) of a program that does nothing: $(( ($(date +%s%N) - started) / 1000000 )) ms"
echo
wine_env_keepalive "$root/$windows_tree/tests/support/wine_keepalive.exe"
timeout 1800 "$TARVOLEN_WINE_LOADER" "$windows_tree/tarvolen-bench.exe" "$@"
