#!/usr/bin/env bash
# Packs the Windows programs of an i686 build tree for release:
#   OUT/Tarvolen-VERSION-win32.zip        Tarvolen.exe and tarvolen-cli.exe stripped, README.txt,
#                                         SHA256SUMS of the three
#   OUT/Tarvolen-VERSION-win32-debug.zip  their debug information (*.exe.debug), which the
#                                         programs name in a debug link
# Reproducible: the same build tree, version and epoch give the same bytes.
#
#   tools/release/windows.sh BUILD_TREE VERSION EPOCH OUT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/release/lib.sh"

tree="$1" version="$2" epoch="$3" out="$4"
programs=(Tarvolen.exe tarvolen-cli.exe)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/programs" "$work/debug" "$out"

# objcopy writes the PE header's time stamp anew (from SOURCE_DATE_EPOCH, else the clock):
# 0, as the linker leaves it.
pe_objcopy() { SOURCE_DATE_EPOCH=0 i686-w64-mingw32-objcopy "$@"; }
for program in "${programs[@]}"; do
    pe_objcopy --only-keep-debug "$tree/$program" "$work/debug/$program.debug"
    # The link holds the debug file's name and CRC, so a debugger finds it beside the program.
    pe_objcopy --strip-all --add-gnu-debuglink="$work/debug/$program.debug" \
        "$tree/$program" "$work/programs/$program"
done

# The README for Notepad: CRLF line ends and a byte-order mark, so that Windows reads UTF-8.
printf '\xef\xbb\xbf' >"$work/programs/README.txt"
sed 's/$/\r/' "$root/README.md" >>"$work/programs/README.txt"

(cd "$work/programs" && sha256sum "${programs[@]}" README.txt >SHA256SUMS)
chmod 0755 "$work"/programs/*.exe
chmod 0644 "$work"/programs/README.txt "$work"/programs/SHA256SUMS "$work"/debug/*

files=("${programs[@]}" README.txt SHA256SUMS)
deterministic_zip "$out/Tarvolen-$version-win32.zip" "$epoch" "${files[@]/#/$work/programs/}"
debug_files=("${programs[@]/%/.debug}")
deterministic_zip "$out/Tarvolen-$version-win32-debug.zip" "$epoch" "${debug_files[@]/#/$work/debug/}"
echo "release: $out/Tarvolen-$version-win32.zip, $out/Tarvolen-$version-win32-debug.zip"
