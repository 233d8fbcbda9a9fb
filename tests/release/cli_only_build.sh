#!/usr/bin/env bash
# Builds tarvolen-cli alone with -DTARVOLEN_CLI_ONLY=ON, as the README tells a Linux user to,
# in a fresh tree that may not find GoogleTest, then runs the program once.
#
#   tests/release/cli_only_build.sh SOURCES WORK
set -euo pipefail
sources="$1" work="$2"

rm -rf "$work"
# As on a machine with only g++, CMake and Ninja: no GoogleTest to find.
cmake -S "$sources" -B "$work" -G Ninja -DTARVOLEN_CLI_ONLY=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work.configure.log" 2>&1 || {
    cat "$work.configure.log"; echo "FAIL the CLI-only tree does not configure"; exit 1; }
rm -f "$work.configure.log"
nice -n 10 cmake --build "$work" -j 2 >/dev/null

# The tree holds the one program and nothing that needs a test or a window.
programs=$(find "$work" -maxdepth 1 -type f -perm -u+x -printf '%f\n')
if [ "$programs" != tarvolen-cli ]; then
    echo "FAIL the CLI-only tree built: $programs"
    exit 1
fi
"$work/tarvolen-cli" --version
"$work/tarvolen-cli" cache --l1 1 --l2 2 --format csv 2>/dev/null | head -n 1
rm -rf "$work"
echo "ok   tarvolen-cli alone: configured without GoogleTest, built, ran"
