#!/usr/bin/env bash
# Builds the released Windows programs once more, from a copy of the sources in another
# folder, and checks that the programs and the release archives come out bit-identical to
# those of an i686 tree already built from the sources themselves: no time stamp and no
# folder may reach them.
#
#   tests/release/reproducible.sh SOURCE TREE WORK
# Leaves WORK in place when the builds differ, for a look with cmp -l or objdump -p.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
tree=$(cd "$2" && pwd)
work="$3"

rm -rf "$work"
mkdir -p "$work/copy/src"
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
sources | tar -C "$work/copy/src" -x

echo "== i686 build of the copy: $work/copy"
# The release's own build, as the copy's scripts give it.
(source "$work/copy/src/tools/release/lib.sh" &&
    build_windows_programs "$work/copy/src" "$work/copy/build" >/dev/null)

# Same version and time for both: what differs may only come from the builds.
pack() { bash "$source_dir/tools/release/windows.sh" "$1" 0 946684800 "$2" >/dev/null; }
pack "$tree" "$work/tree/dist"
pack "$work/copy/build" "$work/copy/dist"

differ=0
compare() {  # what the tree built, what the copy built
    if cmp -s "$1" "$2"; then
        echo "same     ${2#"$work/copy/"} ($(stat -c %s "$1") bytes)"
    else
        # cmp -l: one line per differing byte, its 1-based offset first.
        local offsets
        offsets=$(cmp -l "$1" "$2" | awk '{ print $1 - 1 }' || true)
        echo "DIFFERS  ${2#"$work/copy/"}: $(wc -l <<<"$offsets") bytes, the first at offsets" $(head -n 5 <<<"$offsets")
        differ=1
    fi
}
compare "$tree/Tarvolen.exe" "$work/copy/build/Tarvolen.exe"
compare "$tree/tarvolen-cli.exe" "$work/copy/build/tarvolen-cli.exe"
compare "$work/tree/dist/Tarvolen-0-win32.zip" "$work/copy/dist/Tarvolen-0-win32.zip"
compare "$work/tree/dist/Tarvolen-0-win32-debug.zip" "$work/copy/dist/Tarvolen-0-win32-debug.zip"

if [ "$differ" -ne 0 ]; then
    echo "== not reproducible; the copy's build is in $work (the tree's: $tree)"
    exit 1
fi
rm -rf "$work"
echo "== reproducible"
