#!/usr/bin/env bash
# Builds the released Windows programs twice from the same sources, copied into two folders
# and built one after the other, and checks that the programs and the release archives come
# out bit-identical: no time stamp and no folder may reach them.
#
#   tests/release/reproducible.sh SOURCE WORK
# Leaves WORK in place when the builds differ, for a look with cmp -l or objdump -p.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work="$2"
jobs=$(nproc)

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
# The sources as they are, without build trees: in a git checkout the files git knows or
# would add (not the ignored ones), else all but build/ and dist/.
sources() {
    if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
        git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
            tar -C "$source_dir" --null --ignore-failed-read -T - -c 2>/dev/null
    else
        tar -C "$source_dir" --exclude=./build --exclude=./dist -c .
    fi
}
for copy in a b; do
    mkdir -p "$work/$copy/src"
    sources | tar -C "$work/$copy/src" -x
done

for copy in a b; do
    echo "== i686 build $copy: $work/$copy"
    # The release's own build, as each copy's scripts give it.
    (source "$work/$copy/src/tools/release/lib.sh" &&
        build_windows_programs "$work/$copy/src" "$work/$copy/build" >/dev/null)
    # Same version and time for both: what differs may only come from the builds.
    bash "$work/$copy/src/tools/release/windows.sh" "$work/$copy/build" 0 946684800 "$work/$copy/dist" >/dev/null
done

differ=0
compare() {  # file relative to each copy
    if cmp -s "$work/a/$1" "$work/b/$1"; then
        echo "same     $1 ($(stat -c %s "$work/a/$1") bytes)"
    else
        # cmp -l: one line per differing byte, its 1-based offset first.
        local offsets
        offsets=$(cmp -l "$work/a/$1" "$work/b/$1" | awk '{ print $1 - 1 }' || true)
        echo "DIFFERS  $1: $(wc -l <<<"$offsets") bytes, the first at offsets" $(head -n 5 <<<"$offsets")
        differ=1
    fi
}
compare build/Tarvolen.exe
compare build/tarvolen-cli.exe
compare dist/Tarvolen-0-win32.zip
compare dist/Tarvolen-0-win32-debug.zip

if [ "$differ" -ne 0 ]; then
    echo "== not reproducible; both trees are in $work"
    exit 1
fi
rm -rf "$work"
echo "== reproducible"
