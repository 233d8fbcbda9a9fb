#!/usr/bin/env bash
# Builds Tarvolen and starts it on your display, under Wine with the program's own code page
# (Windows-1250, from LC_ALL=hu_HU.UTF-8). Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/wine-env.sh

if [ -z "${DISPLAY:-}" ]; then
    echo "tools/run.sh: no display (DISPLAY is not set); start one, e.g. 'Xvfb :1 -screen 0 1024x768x24 & export DISPLAY=:1', then run this again." >&2
    exit 1
fi

bash tools/setup.sh

if can_run_32bit; then
    arch=win32
    toolchain=cmake/toolchain-mingw-i686.cmake
else
    echo "tools/run.sh: this machine cannot execute 32-bit x86 code (its kernel has 32-bit emulation off);"
    echo "              starting the 64-bit Windows build of the same sources instead."
    arch=win64
    toolchain=cmake/toolchain-mingw-x86_64.cmake
fi

cmake -S . -B "build/$arch" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/$toolchain" >/dev/null
cmake --build "build/$arch" --target Tarvolen

trap wine_env_stop EXIT
USE_DISPLAY=1 wine_env_start "$arch" "$root/build/wine-run-$arch"
status=0
LC_ALL=hu_HU.UTF-8 "$TARVOLEN_WINE_LOADER" "build/$arch/Tarvolen.exe" || status=$?
exit "$status"
