# Shared by the release scripts (sourced): the release's time stamp, its version, and
# archives that come out the same byte for byte from the same input.

# The time every file of a release carries: SOURCE_DATE_EPOCH when set, else the time of the
# commit it is built from.
release_epoch() {  # source folder
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        echo "$SOURCE_DATE_EPOCH"
    elif git -C "$1" rev-parse --git-dir >/dev/null 2>&1; then
        git -C "$1" log -1 --format=%ct
    else
        echo "release: $1 is not a git checkout; set SOURCE_DATE_EPOCH to the release's time" >&2
        return 1
    fi
}

# The released Windows programs, Tarvolen.exe and tarvolen-cli.exe, built for i686 into a
# tree of their own: the one build that the release ships and the reproducibility test checks.
build_windows_programs() {  # source folder, build folder
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$1/cmake/toolchain-mingw-i686.cmake" \
        -DTARVOLEN_RUN_WINDOWS_TESTS=OFF >/dev/null
    cmake --build "$2" -j "$(nproc)" --target Tarvolen tarvolen-cli
}

# The version a built tarvolen-cli states ("tarvolen-cli 1.0.0.1"): project(VERSION), the
# one place the version block of the Windows programs takes it from too.
program_version() {  # native tarvolen-cli
    local line
    line=$("$1" --version)
    case "$line" in
        "tarvolen-cli "[0-9]*) echo "${line#tarvolen-cli }" ;;
        *) echo "release: unexpected version line from $1: '$line'" >&2; return 1 ;;
    esac
}

# The FILEVERSION of a Windows program's version block, as "1.0.0.1".
pe_file_version() {  # program
    python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(struct.pack("<I", 0xFEEF04BD))    # VS_FIXEDFILEINFO's signature
if at < 0:
    sys.exit(f"release: {sys.argv[1]} has no version block")
ms, ls = struct.unpack_from("<II", data, at + 8)
print(f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
PY
}

# A zip archive of the given files in the given order (no folders), reproducible: every entry
# carries the epoch as its time (in UTC), with no owner or extended time fields. The files'
# modes are stored as they are: the caller sets them.
deterministic_zip() {  # archive epoch file...
    local archive="$1" epoch="$2"; shift 2
    local f
    for f in "$@"; do
        touch -h -d "@$epoch" "$f"
    done
    rm -f "$archive"
    TZ=UTC zip -q -X -D -9 -j "$archive" "$@"
}
