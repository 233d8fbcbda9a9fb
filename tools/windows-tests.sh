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
ctest --test-dir "$tree" --output-on-failure "$@"
