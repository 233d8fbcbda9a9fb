# Sourced by the test, run and bench scripts: 32-bit x86 programs on a machine whose kernel
# does not execute them, through user-mode qemu.
#
#   emulator_fetch                 puts qemu-i386 (10 or later) into build/tools/ unless it is
#                                  there; prints its path
#   emulator_run QEMU COMMAND...   runs COMMAND in a private namespace where every i386
#                                  program (32-bit Wine among them) starts under QEMU
#
# Nothing changes system-wide: the emulator comes from Debian's backports as a package file
# unpacked into the build tree, and the binfmt_misc entry that routes i386 programs to it
# lives in a namespace that ends, with every process in it, when COMMAND ends. That entry
# needs Linux 6.7 or later (binfmt_misc in user namespaces).
#
# Debian 12's own qemu-user (7.2) cannot run 32-bit Wine: it ignores MAP_FIXED_NOREPLACE and
# Wine's address-space reservation then retries for minutes. 10.0 from bookworm-backports can.

_emulator_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
_emulator_dir="$_emulator_root/build/tools/qemu-user"

# The Debian mirror this machine's own apt sources name (deb822 or one-line form).
_emulator_debian_uri() {
    local file uri
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        uri=$(awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }' "$file")
        [ -n "$uri" ] && { echo "$uri"; return 0; }
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        uri=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { if ($i !~ /security/) { print $i; exit } break } }' "$file")
        [ -n "$uri" ] && { echo "$uri"; return 0; }
    done
    return 1
}

_emulator_version_ok() {  # qemu-i386 path
    local major
    major=$("$1" --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\)\..*/\1/p')
    [ -n "$major" ] && [ "$major" -ge 10 ]
}

emulator_fetch() {
    local qemu="$_emulator_dir/qemu-i386"
    if [ -x "$qemu" ] && _emulator_version_ok "$qemu"; then
        echo "$qemu"; return 0
    fi
    local uri codename keyring work
    uri=$(_emulator_debian_uri) || {
        echo "emulator: no Debian mirror found in /etc/apt/sources.list*" >&2; return 1; }
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    work="$_emulator_dir/apt"
    rm -rf "$work"
    mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/download"
    echo "deb [signed-by=$keyring] $uri $codename-backports main" >"$work/sources.list"
    local apt_private=(
        -o Dir::Etc::sourcelist="$work/sources.list" -o Dir::Etc::sourceparts=/nonexistent
        -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache"
        -o APT::Architectures::=amd64 -o Debug::NoLocking=1 -q)
    echo "emulator: fetching qemu-user from $codename-backports" >&2
    apt-get "${apt_private[@]}" update >/dev/null &&
        (cd "$work/download" &&
            apt-get "${apt_private[@]}" -o APT::Sandbox::User=root download \
                -t "$codename-backports" qemu-user >/dev/null) || {
        echo "emulator: could not fetch qemu-user from $codename-backports" >&2; return 1; }
    dpkg-deb -x "$work"/download/qemu-user_*.deb "$work/unpacked"
    cp "$work/unpacked/usr/bin/qemu-i386" "$qemu"
    rm -rf "$work"
    _emulator_version_ok "$qemu" || {
        echo "emulator: $qemu is older than 10, which 32-bit Wine needs" >&2; return 1; }
    echo "$qemu"
}

emulator_run() {  # qemu-i386 path, command...
    local qemu="$1"; shift
    unshare --user --map-root-user --mount --pid --mount-proc --fork --kill-child \
        bash "$_emulator_root/tools/emulator-namespace.sh" "$qemu" "$@"
}
