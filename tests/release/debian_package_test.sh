#!/usr/bin/env bash
# Packs a native tarvolen-cli as the release does, checks the package with lintian (no
# errors), unpacks it into a scratch root and runs the installed program there.
#
#   tests/release/debian_package_test.sh PROGRAM WORK
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/release/lib.sh"
program="$1" work="$2"

rm -rf "$work"
mkdir -p "$work"
version=$(program_version "$program")
bash "$root/tools/release/debian.sh" "$program" "$version" 946684800 "$work/out"
deb="$work/out/tarvolen-cli_${version}_amd64.deb"

failed=0
check() {  # description, command...
    local what="$1"; shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failed=1; fi
}

echo "== lintian"
check "lintian finds no errors" lintian --fail-on error --display-info "$deb"

echo "== fields"
field() { dpkg-deb --field "$deb" "$1"; }
check "Package is tarvolen-cli" test "$(field Package)" = tarvolen-cli
check "Version is the program's ($version)" test "$(field Version)" = "$version"
check "Architecture is amd64" test "$(field Architecture)" = amd64
depends=$(field Depends)
check "Depends names the C and C++ libraries ($depends)" \
    bash -c '[[ "$1" == *"libc6 (>= "* && "$1" == *"libstdc++6 (>= "* ]]' - "$depends"
check "Depends names hwloc's library, which reads the machine's model ($depends)" \
    bash -c '[[ "$1" == *"libhwloc15 (>= "* ]]' - "$depends"

echo "== unpacked into $work/root"
dpkg -x "$deb" "$work/root"
installed="$work/root/usr/bin/tarvolen-cli"
doc="$work/root/usr/share/doc/tarvolen-cli"
for file in "$doc/README.md.gz" "$doc/copyright" "$doc/changelog.gz" \
            "$work/root/usr/share/man/man1/tarvolen-cli.1.gz"; do
    check "${file#"$work/root"} is there" test -s "$file"
done
page="$work/root/usr/share/man/man1/tarvolen-cli.1.gz"
check "the man page has every command and option of --help" \
    python3 "$root/tests/release/check_man_page.py" --exe "$installed" "$page"
check "the man page states version $version" \
    bash -c 'zcat "$1" | grep -q "^\.TH .* \"tarvolen-cli $2\""' - "$page" "$version"
check "man formats the page without a warning" \
    bash -c '! LC_ALL=C.UTF-8 MANROFFSEQ="" man --warnings -l "$1" 2>&1 >/dev/null | grep .' - "$page"
check "the program is stripped" bash -c '! file "$1" | grep -q "not stripped"' - "$installed"

echo "== the installed program"
check "--version states $version" test "$("$installed" --version)" = "tarvolen-cli $version"
# The smallest cache run: 1 and 2 KB blocks, so it takes milliseconds.
check "a cache run reports its three stages in JSON" bash -c '
    "$1" cache --l1 1 --l2 2 --format json 2>/dev/null | python3 -c "
import json, sys
report = json.load(sys.stdin)
assert report[\"test\"] == \"cache\", report
assert len(report[\"measurements\"]) == 3, report
"' - "$installed"

if [ "$failed" -ne 0 ]; then
    echo "== package test FAILED; the package and its scratch root are in $work"
    exit 1
fi
rm -rf "$work"
echo "== package test passed"
