#!/usr/bin/env bash
# Builds the release into dist/, from scratch in build/release/:
#   Tarvolen-VERSION-win32.zip        Tarvolen.exe and tarvolen-cli.exe (PE32, static,
#                                     stripped), README.txt, SHA256SUMS
#   Tarvolen-VERSION-win32-debug.zip  the two programs' debug information
#   tarvolen-cli_VERSION_amd64.deb    the console runner for Debian (checked with lintian)
#   SHA256SUMS                        of the three
# VERSION is project(VERSION) in CMakeLists.txt, which the programs state; the archives carry
# the time of the commit (or SOURCE_DATE_EPOCH). TARVOLEN_MAINTAINER="Name <address>" names
# the package's maintainer. Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source tools/release/lib.sh

bash tools/setup.sh

epoch=$(release_epoch "$root")
if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
    echo "release: warning: uncommitted changes; the release is not that of commit $(git rev-parse --short HEAD)" >&2
fi

jobs=$(nproc)
rm -rf build/release dist
echo "== Windows programs (i686): build/release/win32"
build_windows_programs "$root" build/release/win32

echo "== console runner (Linux x86-64, Debian's hardening flags): build/release/native"
(
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    eval "$(dpkg-buildflags --export=sh)"
    export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS"
    cmake -S . -B build/release/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
)
cmake --build build/release/native -j "$jobs" --target tarvolen-cli

version=$(program_version build/release/native/tarvolen-cli)
stated=$(pe_file_version build/release/win32/Tarvolen.exe)
if [ "$stated" != "$version" ]; then
    echo "release: Tarvolen.exe's version block states $stated, tarvolen-cli $version" >&2
    exit 1
fi
python3 tests/release/check_imports.py --objdump i686-w64-mingw32-objdump \
    --exports tests/release/windows-xp-exports.txt \
    build/release/win32/Tarvolen.exe build/release/win32/tarvolen-cli.exe >/dev/null || {
    echo "release: the programs import functions that Windows XP lacks (tests/release/check_imports.py)" >&2
    exit 1
}

echo "== dist/ (version $version)"
bash tools/release/windows.sh build/release/win32 "$version" "$epoch" dist
bash tools/release/debian.sh build/release/native/tarvolen-cli "$version" "$epoch" dist
lintian --fail-on error "dist/tarvolen-cli_${version}_amd64.deb"
(cd dist && sha256sum "Tarvolen-$version-win32.zip" "Tarvolen-$version-win32-debug.zip" \
    "tarvolen-cli_${version}_amd64.deb" >SHA256SUMS)
ls -l dist
