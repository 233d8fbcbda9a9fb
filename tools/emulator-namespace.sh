#!/usr/bin/env bash
# Runs inside the private namespace that emulator_run (tools/emulator.sh) makes: routes every
# i386 ELF program to user-mode qemu, then runs the command.
#
#   emulator-namespace.sh QEMU COMMAND...
#
# The flags: F opens the emulator now, so it is found whatever the namespace's mounts; P
# passes the program's own name as argv[0], which Wine's loader relies on.
set -euo pipefail
qemu="$1"; shift

binfmt=/proc/sys/fs/binfmt_misc
if ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
    echo "emulator: binfmt_misc cannot be mounted in a user namespace here (it needs Linux 6.7 or later; this is $(uname -r))" >&2
    exit 1
fi
# The i386 ELF header: class 32-bit, little-endian, version 1, type executable or shared
# object (the mask lets ET_DYN through), machine 3 (Intel 80386).
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
echo ":qemu-i386:M::$magic:$mask:$qemu:FP" >"$binfmt/register" || {
    echo "emulator: could not register $qemu for i386 programs" >&2; exit 1; }

exec "$@"
