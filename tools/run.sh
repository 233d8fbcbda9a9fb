#!/usr/bin/env bash
# Builds Tarvolen and starts it on your display, under Wine with the program's own code page
# (Windows-1250, from LC_ALL=hu_HU.UTF-8). Installs what is missing first.
#
# It starts the product, the PE32 build/win32/Tarvolen.exe, under 32-bit Wine. Where the
# kernel does not execute 32-bit code itself, 32-bit Wine runs through user-mode qemu: the
# real program, but its figures then measure the emulator, not the machine.
#
#   TARVOLEN_WINE_ARCH=win64 tools/run.sh    the x86-64 build of the same sources under
#                                            64-bit Wine instead: real-speed figures
#   TARVOLEN_EMULATE_I386=1 tools/run.sh     the PE32 through the emulator even where the
#                                            kernel runs 32-bit code
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/wine-env.sh
source tools/emulator.sh

if [ -z "${DISPLAY:-}" ]; then
    echo "tools/run.sh: no display (DISPLAY is not set); start one, e.g. 'Xvfb :1 -screen 0 1024x768x24 & export DISPLAY=:1', then run this again." >&2
    exit 1
fi

bash tools/setup.sh

arch="${TARVOLEN_WINE_ARCH:-win32}"
case "$arch" in
    win32|win64) ;;
    *) echo "tools/run.sh: TARVOLEN_WINE_ARCH must be win32 or win64" >&2; exit 2 ;;
esac
cmake --preset "$arch" >/dev/null   # CMakePresets.json: the toolchain, the tree build/$arch
cmake --build "build/$arch" --target Tarvolen

# Wine's prefix and server for this run, the program, and their clean-up.
start="source tools/wine-env.sh
trap wine_env_stop EXIT
USE_DISPLAY=1 wine_env_start $arch '$root/build/wine-run-$arch'
LC_ALL=hu_HU.UTF-8 \"\$TARVOLEN_WINE_LOADER\" 'build/$arch/Tarvolen.exe'"

if [ "$arch" = win32 ] && i386_emulated; then
    echo "tools/run.sh: the PE32 runs through user-mode qemu (this kernel does not execute 32-bit code, or TARVOLEN_EMULATE_I386=1): its figures measure the emulator; TARVOLEN_WINE_ARCH=win64 starts the x86-64 build at real speed."
    qemu=$(emulator_fetch)
    emulator_run "$qemu" bash -c "$start"
else
    bash -c "$start"
fi
