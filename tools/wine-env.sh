# Sourced by the test and run scripts: a Wine prefix, an X server and their clean-up.
#
#   wine_env_start ARCH PREFIX    ARCH is win32 or win64; sets WINEPREFIX, DISPLAY, ...
#   wine_env_stop                 stops the Wine server and the X server started here
#
# Wine's crash dialog is switched off (a crash under a display would otherwise hang forever)
# and every program runs in a 1024x768 virtual desktop, so no window manager is needed.

# Whether this machine's kernel executes 32-bit x86 code itself. Some kernels boot with
# their 32-bit support switched off; 32-bit Wine (and WoW64) then runs only through a
# user-mode emulator, which tools/emulator.sh provides. A loader that starts only because
# binfmt_misc hands it to qemu is that emulation, not native execution, and does not count.
can_run_32bit() {
    [ -x /lib/ld-linux.so.2 ] || return 1
    if grep -qs '^enabled' /proc/sys/fs/binfmt_misc/qemu-i386; then return 1; fi
    timeout 10 /lib/ld-linux.so.2 --version >/dev/null 2>&1
}

# Whether 32-bit programs go through the emulator: where the kernel cannot run them, or when
# TARVOLEN_EMULATE_I386=1 asks for the emulated path to try it.
i386_emulated() {
    [ "${TARVOLEN_EMULATE_I386:-0}" = 1 ] || ! can_run_32bit
}

wine_loader_for() {
    case "$1" in
        win32) echo /usr/lib/wine/wine ;;
        win64) echo /usr/lib/wine/wine64 ;;
    esac
}

_wine_env_xvfb_pid=""
_wine_env_started_server=""

_wine_env_free_display() {
    local n
    for n in $(seq 91 140); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            echo "$n"; return 0
        fi
    done
    return 1
}

# Starts a private X server unless USE_DISPLAY=1 asks for the caller's own.
wine_env_start_display() {
    if [ "${USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then return 0; fi
    local n
    n=$(_wine_env_free_display) || { echo "wine-env: no free X display number" >&2; return 1; }
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    _wine_env_xvfb_pid=$!
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "wine-env: the X server on $DISPLAY did not start" >&2
    return 1
}

wine_env_start() {
    local arch="$1" prefix="$2"
    export WINEARCH="$arch"
    export WINEPREFIX="$prefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    TARVOLEN_WINE_LOADER=$(wine_loader_for "$arch")
    export TARVOLEN_WINE_LOADER
    wine_env_start_display

    _wine_env_started_server=1
    if [ ! -f "$WINEPREFIX/.tarvolen-ready" ]; then
        mkdir -p "$WINEPREFIX"
        timeout 180 "$TARVOLEN_WINE_LOADER" wineboot -i >/dev/null 2>&1 </dev/null
        local reg
        reg=$(mktemp --suffix=.reg)
        cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"
REG
        timeout 60 "$TARVOLEN_WINE_LOADER" regedit /S "$(winepath_of "$reg")" >/dev/null 2>&1 </dev/null
        rm -f "$reg"
        timeout 60 wineserver -w
        touch "$WINEPREFIX/.tarvolen-ready"
    fi
    # Debian's Wine looks for its own fonts (MS Sans Serif, Marlett, ...) in the wrong place;
    # in the prefix's Fonts folder it finds them.
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if [ -d /usr/share/wine/fonts ] && [ -d "$fonts" ] && [ ! -f "$fonts/.tarvolen-fonts" ]; then
        cp -n /usr/share/wine/fonts/* "$fonts/" 2>/dev/null || true
        # Wine takes new fonts into its list during the first session that sees them, and
        # only the sessions after that one offer them.
        timeout 60 "$TARVOLEN_WINE_LOADER" cmd.exe /c exit 0 >/dev/null 2>&1 </dev/null || true
        timeout 60 wineserver -w
        touch "$fonts/.tarvolen-fonts"
    fi
}

# Windows path of a Unix file (Wine maps the root as drive Z:).
winepath_of() {
    echo "Z:${1//\//\\}"
}

# Keeps one Wine process alive until wine_env_stop; see tests/support/wine_keepalive.c.
# Returns once Wine is up: a short program run after it then finds the server, the services
# and the desktop running, all started with their output on /dev/null.
wine_env_keepalive() {
    "$TARVOLEN_WINE_LOADER" "$1" >/dev/null 2>&1 </dev/null &
    local i
    for i in $(seq 1 100); do
        pgrep -f 'explorer.exe /desktop' >/dev/null 2>&1 && break
        sleep 0.1
    done
    timeout 60 "$TARVOLEN_WINE_LOADER" cmd.exe /c exit 0 >/dev/null 2>&1 </dev/null || true
}

wine_env_stop() {
    if [ -n "$_wine_env_started_server" ] && [ -n "${WINEPREFIX:-}" ]; then
        timeout 30 wineserver -k >/dev/null 2>&1 || true
        _wine_env_started_server=""
    fi
    if [ -n "$_wine_env_xvfb_pid" ]; then
        kill "$_wine_env_xvfb_pid" 2>/dev/null || true
        wait "$_wine_env_xvfb_pid" 2>/dev/null || true
        _wine_env_xvfb_pid=""
    fi
}
