# Wine for the Windows build and its tests: quiet, and in a prefix of its own (a fresh one under
# /tmp unless WINEPREFIX names one), created once before the first program runs.
export WINEDEBUG=-all
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX=/tmp/zfdk-wine-$(id -u)
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
    wineserver -w
fi
