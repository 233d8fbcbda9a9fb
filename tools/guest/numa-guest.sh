#!/usr/bin/env bash
# Boots a many-processor NUMA Linux under software emulation and runs tarvolen-cli in it: the
# console runner's view of a machine this one is not (8 processors in 2 packages, 2 NUMA nodes
# of 1 GB each), from Debian's own kernel and busybox, in a few seconds of boot.
#
#   tools/guest/numa-guest.sh PROGRAM COMMANDS RESULTS
#
# COMMANDS is a file of lines "NAME ARGUMENT...": each runs as `tarvolen-cli ARGUMENT...` in
# the guest, and RESULTS holds, for each, "@@begin NAME rc=N", its standard output,
# "@@stderr", its standard error and "@@end NAME". The guest powers off after the last one.
# The results come through a serial port of their own, so that nothing the kernel says on
# its console (a soft lockup under a loaded host, say) can land inside them; the console goes
# to RESULTS.console.
# The kernel package is downloaded once into build/tools/guest/ (Debian's registry only).
# Everything runs as the calling user except the first apt-get download, which needs none.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 PROGRAM COMMANDS RESULTS" >&2; exit 2; }
program=$(readlink -f "$1")
commands=$(readlink -f "$2")
results=$(readlink -f "$3")
console="$results.console"
root=$(cd "$(dirname "$0")/../.." && pwd)
cache="$root/build/tools/guest"
mkdir -p "$cache"

for tool in qemu-system-x86_64 busybox cpio gzip; do
    command -v "$tool" >/dev/null || { echo "numa-guest: $tool is missing" >&2; exit 77; }
done
busybox=$(command -v busybox)
file -L "$busybox" | grep -q 'statically linked' || {
    echo "numa-guest: $busybox is not static (Debian's busybox-static is)" >&2; exit 77; }

# The kernel: the image that Debian's linux-image-amd64 points at, unpacked once.
kernel="$cache/vmlinuz"
if [ ! -s "$kernel" ]; then
    package=$(apt-cache depends linux-image-amd64 2>/dev/null | awk '/Depends: linux-image-[0-9]/ { print $2; exit }')
    [ -n "$package" ] || { echo "numa-guest: no linux-image package known to apt" >&2; exit 77; }
    work=$(mktemp -d "$cache/download.XXXXXX")
    (cd "$work" && apt-get download -q "$package" >/dev/null 2>&1) || {
        rm -rf "$work"; echo "numa-guest: could not download $package" >&2; exit 77; }
    dpkg-deb --fsys-tarfile "$work"/*.deb | tar -x -C "$work" --wildcards './boot/vmlinuz-*'
    mv "$work"/boot/vmlinuz-* "$kernel.part" && mv "$kernel.part" "$kernel"
    rm -rf "$work"
fi

# The initramfs: busybox, the program with the shared libraries it loads, the commands and an
# init that runs them.
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{bin,proc,sys,dev,tmp,out}
cp "$busybox" "$tree/bin/busybox"
cp "$program" "$tree/bin/tarvolen-cli"
ldd "$program" | awk '/=> \// { print $3 } /^\t\// { print $1 }' | while read -r library; do
    mkdir -p "$tree$(dirname "$library")"
    cp -L "$library" "$tree$library"
done
cp "$commands" "$tree/commands"
cat >"$tree/init" <<'INIT'
#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs dev /dev
mount -t tmpfs tmpfs /tmp
cd /out
exec >/dev/ttyS1 2>&1
echo "@@guest nproc=$(nproc)"
while read -r name arguments; do
    [ -n "$name" ] || continue
    # The arguments are the test's own, split on blanks as a shell would.
    eval "set -- $arguments"
    /bin/tarvolen-cli "$@" >"/out/$name.out" 2>"/out/$name.err"
    rc=$?
    echo "@@begin $name rc=$rc"
    cat "/out/$name.out"
    echo "@@stderr"
    cat "/out/$name.err"
    echo "@@end $name"
done </commands
echo "@@guest done"
poweroff -f
INIT
chmod +x "$tree/init"
initrd="$tree.cpio.gz"
(cd "$tree" && find . | cpio -o -H newc --quiet | gzip -1 >"$initrd")
trap 'rm -rf "$tree" "$initrd"' EXIT

# Two packages of four processors, each package its own NUMA node with 1 GB.
boot() {
    : >"$results"
    timeout "${TARVOLEN_GUEST_TIMEOUT:-600}" qemu-system-x86_64 \
        -machine q35 -accel tcg,thread=multi -cpu max -m 2048 \
        -smp 8,sockets=2,cores=4,threads=1 \
        -object memory-backend-ram,id=m0,size=1024M -object memory-backend-ram,id=m1,size=1024M \
        -numa node,nodeid=0,cpus=0-3,memdev=m0 -numa node,nodeid=1,cpus=4-7,memdev=m1 \
        -kernel "$kernel" -initrd "$initrd" \
        -append "console=ttyS0 quiet loglevel=1 panic=-1 rdinit=/init" \
        -nographic -no-reboot -monitor none -serial stdio -serial "file:$results" \
        </dev/null >"$console" 2>&1 &
    local qemu=$! waited=0
    # Now and then the emulated kernel locks up before its init runs (a processor's kworker
    # stuck, with 8 emulated processors on 2 real ones): a guest that has not started its
    # init within the boot limit is given up, and booted once more.
    until grep -q '^@@guest nproc=' "$results" 2>/dev/null || ! kill -0 "$qemu" 2>/dev/null; do
        if [ "$waited" -ge "$boot_limit" ]; then
            kill "$qemu" 2>/dev/null
            wait "$qemu" || true
            return 124
        fi
        sleep 1
        waited=$((waited + 1))
    done
    wait "$qemu"
}
boot_limit=${TARVOLEN_GUEST_BOOT_SECONDS:-120}
rc=0
boot || rc=$?
if [ "$rc" -eq 124 ] && ! grep -q '^@@guest nproc=' "$results"; then
    echo "numa-guest: the guest did not start its init within $boot_limit s (its console: $console.first); booting it once more" >&2
    mv "$console" "$console.first"
    rc=0
    boot || rc=$?
fi
exit "$rc"
