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

arch="$1"
tree="$2"
shift 2

trap wine_env_stop EXIT
SECONDS=0
wine_env_start "$arch" "$root/build/wine-$arch"
wine_env_keepalive "$root/$tree/tests/support/wine_keepalive.exe"
echo "   Wine up in $SECONDS s"
# A test program under Wine now and then crashes while the process exits, after its test has
# passed (seen in about one run in three of the whole i686 suite, always in a different
# test, never on its own). What failed is run once more: a test that fails again fails the
# run; one that passes is named here, so that the crash stays in sight.
if ctest --test-dir "$tree" --output-on-failure "$@"; then
    exit 0
fi
failed=$(sed 's/^[0-9]*://' "$tree/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true)
echo "   running again what failed under Wine: $(echo "$failed" | tr '\n' ' ')"
if ctest --test-dir "$tree" --output-on-failure --rerun-failed "$@"; then
    echo "   flaky under Wine (failed once, passed when run again): $(echo "$failed" | tr '\n' ' ')"
    exit 0
fi
exit 1
