#!/usr/bin/env bash
# The Windows installer next to the zip: the programs (stripped, as in the zip), the README and
# the licence staged from the build, packed by makensis with dist/windows/installer.nsi.
# Usage: tools/windows/make-installer.sh WINDOWS_BUILD   (writes WINDOWS_BUILD/zfdk-VERSION-setup.exe)
set -euo pipefail
root=$(realpath "$(dirname "$0")/../..")
build=$(realpath "${1:?usage: make-installer.sh WINDOWS_BUILD}")
# Stripping a Windows program stamps a time into it: the last commit's, as everywhere.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$build/installer-stage
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" --component game --strip >/dev/null
out=$build/zfdk-$version-setup.exe
makensis -V2 -NOCD -DVERSION="$version" -DSTAGE="$stage" -DICON="$build/icon/zfdk.ico" \
    -DOUT="$out" "$root/dist/windows/installer.nsi"
rm -rf "$stage"
echo "$out"
