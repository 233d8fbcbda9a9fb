#!/usr/bin/env bash
# Runs one Windows tree's tests under Wine: a prefix of its own, a private X server, one Wine
# process kept alive for the whole run, then CTest; stops the Wine server and the X server
# before it ends. tools/test.sh calls it, inside the emulator's namespace where needed.
#
#   tools/windows-tests.sh ARCH TREE [ctest arguments...]     ARCH is win32 or win64
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/wine-env.sh
source tools/wine-rerun.sh

arch="$1"
tree="$2"
shift 2

trap wine_env_stop EXIT
SECONDS=0
wine_env_start "$arch" "$root/build/wine-$arch"
wine_env_keepalive "$root/$tree/tests/support/wine_keepalive.exe"
echo "   Wine up in $SECONDS s"
# A test program under Wine now and then crashes while the process exits, after GoogleTest
# has printed that all its tests passed (tools/wine-rerun.sh). Such a test alone runs once
# more, named here; every other failure fails the run as it stands.
console="$tree/Testing/Temporary/WineConsole.log"
mkdir -p "$(dirname "$console")"
if ctest --test-dir "$tree" --output-on-failure "$@" 2>&1 | tee "$console"; then
    exit 0
fi
crashed_names=$(wine_tests_to_rerun "$console" "$tree/Testing/Temporary") || exit 1
mapfile -t crashed <<<"$crashed_names"
echo "   crashed at exit under Wine after all its tests passed, running again: ${crashed[*]}"
if ctest --test-dir "$tree" --output-on-failure "$@" -R "$(wine_names_regex "${crashed[@]}")"; then
    echo "   passed when run again (crashed at exit the first time): ${crashed[*]}"
    exit 0
fi
exit 1
