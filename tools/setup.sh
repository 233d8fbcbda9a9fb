#!/usr/bin/env bash
# Installs what building and testing Tarvolen needs on Debian 12, and nothing that is
# already there. Runs as root (or through sudo when it is available).
set -euo pipefail

packages=(
    cmake ninja-build g++ binutils pkg-config
    hwloc libhwloc-dev
    clang-14 libclang-rt-14-dev
    g++-mingw-w64-i686 g++-mingw-w64-x86-64
    googletest libgtest-dev
    wine wine32:i386 wine64 fonts-wine
    xvfb xauth x11-utils xdotool imagemagick librsvg2-bin
    locales python3 python3-junitparser python3-jsonschema procps
    zip dpkg-dev lintian file man-db
    chromium
    qemu-system-x86 busybox-static cpio
    slurm-wlm munge
    prometheus prometheus-node-exporter
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The program's own code page: Wine takes its ANSI code page (1250) from this locale.
if ! locale -a 2>/dev/null | grep -qi '^hu_HU\.utf-\?8$'; then
    echo "setup: generating the hu_HU.UTF-8 locale"
    as_root sed -i 's/^# *\(hu_HU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^hu_HU.UTF-8 UTF-8' /etc/locale.gen || echo 'hu_HU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
fi
