#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest (CMAKE_CROSSCOMPILING_EMULATOR).
# The test script sets WINEPREFIX, DISPLAY and TARVOLEN_WINE_LOADER; the defaults below let a
# developer run one test by hand as well.
: "${TARVOLEN_WINE_LOADER:=wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec "$TARVOLEN_WINE_LOADER" "$@"
