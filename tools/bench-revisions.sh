#!/usr/bin/env bash
# Builds tarvolen-cli at two revisions and runs them side by side, natively and (the i686
# build) under Wine, printing each figure's medians and their ratio (tools/bench_revisions.py):
# what a change does to the figures. It reports; it asserts nothing, and CI does not run it.
#
#   tools/bench-revisions.sh REV_A REV_B [ROUNDS]   a revision, or . for the working tree;
#                                                   ROUNDS default 5
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/wine-env.sh

[ $# -ge 2 ] || { sed -n 5,6p "$0" >&2; exit 2; }
rounds="${3:-5}"
bash tools/setup.sh

# Configures and builds tarvolen-cli of one revision; prints the folder of its two trees.
build_revision() {
    local rev="$1" name source
    if [ "$rev" = . ]; then
        name=worktree
        source="$root"
    else
        name=$(git rev-parse --short "$rev^{commit}")
        source="$root/build/revisions/$name/source"
        if [ ! -d "$source" ]; then
            mkdir -p "$source"
            git archive "$rev" | tar -x -C "$source"
        fi
    fi
    local trees="$root/build/revisions/$name"
    cmake -S "$source" -B "$trees/native" -G Ninja >/dev/null
    cmake --build "$trees/native" --target tarvolen-cli >/dev/null
    if can_run_32bit; then
        cmake -S "$source" -B "$trees/win32" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$source/cmake/toolchain-mingw-i686.cmake" >/dev/null
        cmake --build "$trees/win32" --target tarvolen-cli wine_keepalive >/dev/null
    fi
    echo "$trees"
}

echo "== building $1 and $2"
a=$(build_revision "$1")
b=$(build_revision "$2")

echo "== native: A = $1, B = $2"
python3 tools/bench_revisions.py "$rounds" "$a/native/tarvolen-cli" "$b/native/tarvolen-cli"

if can_run_32bit; then
    echo
    echo "== i686 build under 32-bit Wine: A = $1, B = $2"
    trap wine_env_stop EXIT
    wine_env_start win32 "$root/build/wine-bench-win32"
    wine_env_keepalive "$a/win32/tests/support/wine_keepalive.exe"
    python3 tools/bench_revisions.py "$rounds" "$TARVOLEN_WINE_LOADER $a/win32/tarvolen-cli.exe" \
        "$TARVOLEN_WINE_LOADER $b/win32/tarvolen-cli.exe"
else
    echo "(this kernel runs no 32-bit code: the i686 build is not compared; under the emulator its figures would be the emulator's)"
fi
