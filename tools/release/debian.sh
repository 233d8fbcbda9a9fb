#!/usr/bin/env bash
# Packs a native tarvolen-cli as OUT/tarvolen-cli_VERSION_amd64.deb: the program (stripped) in
# /usr/bin, its man page (docs/tarvolen-cli.1), the README, copyright and changelog in
# /usr/share/doc/tarvolen-cli, and the dependencies that dpkg-shlibdeps finds for it (the C and
# C++ libraries, and hwloc's, through which it reads the machine's model).
#
#   tools/release/debian.sh PROGRAM VERSION EPOCH OUT
#   TARVOLEN_MAINTAINER="Name <address>"   the package's maintainer (default below)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
templates="$root/tools/release/debian"

program="$1" version="$2" epoch="$3" out="$4"
maintainer="${TARVOLEN_MAINTAINER:-Tarvolen csapat <tarvolen@example.org>}"
package=tarvolen-cli
deb="$out/${package}_${version}_amd64.deb"

if [ "$(dpkg --print-architecture)" != amd64 ]; then
    echo "release: the package is for amd64; this machine is $(dpkg --print-architecture)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
doc="$stage/usr/share/doc/$package"
mkdir -p "$stage/DEBIAN" "$stage/usr/bin" "$stage/usr/share/man/man1" "$doc" "$out"

# As dh_strip does: no symbols, no compiler notes.
install -m 0755 "$program" "$stage/usr/bin/$package"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage/usr/bin/$package"

# The man page of the tree, its title line stamped with the epoch's date and the version.
page_date=$(date -u -d "@$epoch" +%Y-%m-%d)
sed -e "s|^\(\.TH [^ ]* 1\) \"\" \"$package\"|\1 \"$page_date\" \"$package $version\"|" \
    "$root/docs/$package.1" >"$work/$package.1"
if ! grep -q "^\.TH .* \"$page_date\" \"$package $version\"" "$work/$package.1"; then
    echo "release: docs/$package.1 has no title line to stamp" >&2
    exit 1
fi
gzip -9n <"$work/$package.1" >"$stage/usr/share/man/man1/$package.1.gz"

fill() {  # template: its placeholders replaced
    sed -e "s|@VERSION@|$version|g" -e "s|@MAINTAINER@|$maintainer|g" \
        -e "s|@DATE@|$(date -u -R -d "@$epoch")|g" \
        -e "s|@DEPENDS@|${depends:-}|g" -e "s|@INSTALLED_SIZE@|${installed_size:-}|g" "$1"
}
gzip -9n <"$root/README.md" >"$doc/README.md.gz"
install -m 0644 "$templates/copyright" "$doc/copyright"
fill "$templates/changelog.in" | gzip -9n >"$doc/changelog.gz"

# dpkg-shlibdeps reads the package list of a source tree: give it a one-package one.
mkdir -p "$work/debian"
printf 'Source: tarvolen\n\nPackage: %s\nArchitecture: amd64\n' "$package" >"$work/debian/control"
depends=$(cd "$work" && dpkg-shlibdeps -O "stage/usr/bin/$package" | sed -n 's/^shlibs:Depends=//p')
if [ -z "$depends" ]; then
    echo "release: dpkg-shlibdeps found no dependencies for $program" >&2
    exit 1
fi
installed_size=$(du -k -s --apparent-size "$stage/usr" | cut -f1)
fill "$templates/control.in" >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs md5sum >DEBIAN/md5sums)

find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f ! -path "$stage/usr/bin/*" -exec chmod 0644 {} +
find "$stage" -exec touch -h -d "@$epoch" {} +
SOURCE_DATE_EPOCH="$epoch" dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "release: $deb"
