#!/usr/bin/env bash
# The Windows programs as a user meets them. Each program carries the icon at 16, 32, 48 and 256
# pixels, its version, and a manifest that Windows reads as per-monitor (v2) DPI awareness. The
# installer, run silently in a fresh wine prefix, puts the programs and the Start-menu entries in
# place and registers itself in "Apps & features" with version and size; the installed game and
# libretro core replay every input file to the native build's pictures; the silent uninstaller
# removes every file, folder, shortcut and registry key the installer made.
#   tests/windows/installer.sh NATIVE_BUILD WINDOWS_BUILD
set -euo pipefail
here=$(dirname "$(realpath "$0")")
native=$(realpath "$1")
windows=$(realpath "$2")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
setup=$windows/zfdk-$version-setup.exe
[ -f "$setup" ] || { echo "FAIL: no installer $setup" >&2; exit 1; }
work=$(mktemp -d /tmp/zfdk-installer.XXXXXX)
export WINEPREFIX=$work/prefix
# Wine would copy Start-menu entries into this machine's own menu; the test looks at the prefix.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$here/../../tools/windows/wine.bash"

failed=0
pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    failed=1
}

# --- The programs' resources, read back from the files -----------------------------------
x86_64-w64-mingw32-gcc -municode -O2 -Wall -Wextra "$here/dpi_probe.c" -o "$work/dpi_probe.exe"
for exe in zfdk zfdk-showcase zfdk-draw; do
    file=$windows/$exe.exe
    wrestool -x --type=14 "$file" >"$work/$exe.ico" 2>/dev/null || true
    sizes=$(icotool -l "$work/$exe.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | xargs)
    [ "$sizes" = "16 32 48 256" ] && pass "$exe.exe: icon at $sizes pixels" ||
        fail "$exe.exe: icon sizes '$sizes', wanted 16 32 48 256"
    strings -el "$file" >"$work/$exe.strings"
    if grep -qx "ProductName" "$work/$exe.strings" && grep -qx "$version" "$work/$exe.strings" &&
        grep -qx "$exe.exe" "$work/$exe.strings"; then
        pass "$exe.exe: version resource names zfdk $version and $exe.exe"
    else
        fail "$exe.exe: no version resource with product, version and file name"
    fi
    dpi=$(wine "$work/dpi_probe.exe" "Z:$file" | tr -d '\r')
    if grep -qx "dpiAwareness=PerMonitorV2, PerMonitor" <<<"$dpi" && grep -qx "dpiAware=true/pm" <<<"$dpi"; then
        pass "$exe.exe: Windows reads per-monitor v2 DPI awareness from its manifest"
    else
        fail "$exe.exe: DPI awareness read from the manifest: $(tr '\n' ' ' <<<"$dpi")"
    fi
done

# --- Install, play, uninstall ----------------------------------------------------------------
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
# Every file and folder of the prefix, and every registry key of the user (wine writes them to
# user.reg when its server ends).
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$1"
    sed -n 's/^\(\[[^]]*\]\).*/\1/p' "$WINEPREFIX/user.reg" | LC_ALL=C sort >"$1.keys"
}
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\zfdk'
wineserver -w
snapshot "$work/before"

start=$(date +%s%N)
wine "$setup" /S
wineserver -w
echo "installed in $(( ($(date +%s%N) - start) / 1000000 )) ms"
dir=$user_dir/AppData/Local/Programs/zfdk
menu=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
for f in zfdk.exe zfdk-showcase.exe zfdk-draw.exe README.txt LICENSE.txt uninstall.exe \
    RetroArch/cores/zfdk_libretro.dll RetroArch/info/zfdk_libretro.info; do
    [ -f "$dir/$f" ] || fail "not installed: $f"
done
for lnk in "zfdk.lnk" "zfdk showcase.lnk"; do
    [ -f "$menu/$lnk" ] && pass "Start-menu entry $lnk" || fail "no Start-menu entry $lnk"
done
grep -aq 'zfdk-showcase.exe' "$menu/zfdk showcase.lnk" 2>/dev/null ||
    fail "the showcase's entry does not start zfdk-showcase.exe"
wine reg query "$key" | tr -d '\r' >"$work/reg.txt" 2>/dev/null || true
if grep -Eq 'DisplayVersion\s+REG_SZ\s+'"$version"'$' "$work/reg.txt" &&
    grep -Eq 'EstimatedSize\s+REG_DWORD\s+0x[0-9a-f]+' "$work/reg.txt" &&
    grep -Eq 'QuietUninstallString\s+REG_SZ\s+.*uninstall\.exe" /S$' "$work/reg.txt"; then
    size=$(sed -n 's/.*EstimatedSize\s*REG_DWORD\s*\(0x[0-9a-f]*\).*/\1/p' "$work/reg.txt")
    pass "Apps & features: zfdk $version, $((size)) KB, silent uninstall"
    [ $((size)) -ge $(( $(du -sk "$dir" | cut -f1) / 2 )) ] || fail "EstimatedSize $((size)) KB is too small"
else
    cat "$work/reg.txt"
    fail "no entry in Apps & features with version, size and silent uninstall"
fi

# The installed programs draw what the native build draws, picture for picture.
bash "$here/hashes.sh" "$native" "$dir" || failed=1
bash "$here/libretro.sh" "$native" "$windows" "$dir/RetroArch/cores/zfdk_libretro.dll" || failed=1

start=$(date +%s%N)
wine "$dir/uninstall.exe" /S
wineserver -w
echo "uninstalled in $(( ($(date +%s%N) - start) / 1000000 )) ms"
snapshot "$work/after"
if diff "$work/before" "$work/after" >"$work/left"; then
    pass "the uninstaller left no file or folder behind"
else
    cat "$work/left"
    fail "the prefix differs from before the installation"
fi
if diff "$work/before.keys" "$work/after.keys"; then
    pass "the uninstaller left no registry key behind"
else
    fail "the user's registry keys differ from before the installation"
fi
exit $failed
