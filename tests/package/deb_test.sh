#!/usr/bin/env bash
# The Debian packages on a real system: builds them (lintian must find no errors), installs
# all three with apt-get, runs the installed programs by their full paths against the ones built
# alongside, builds both examples against the installed kit (CMake and pkg-config), checks
# where the manual pages and the menu entry lie, has Debian's RetroArch find the installed core
# by its name where its configuration says cores and their descriptions lie, then removes all
# three and checks that nothing of them is left. Needs root; the packages are on the system
# only while it runs.
# Usage: tests/package/deb_test.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/support/xserver.bash
build=$(realpath -m "${1:-build-package}")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

packages=(zfdk libzfdk-dev libretro-zfdk)
for p in "${packages[@]}"; do
    if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        fail "$p is installed already; this test installs and removes it itself"
    fi
done

tools/make-package.sh "$build"

work=$(mktemp -d)
installed=0
cleanup() {
    if [ "$installed" = 1 ]; then
        apt-get purge -y -qq "${packages[@]}" >/dev/null || true
    fi
    rm -rf "$work"
}
on_exit cleanup

export DEBIAN_FRONTEND=noninteractive
installed=1
apt-get install -y -qq --no-install-recommends "$build"/zfdk_*.deb "$build"/libzfdk-dev_*.deb \
    "$build"/libretro-zfdk_*.deb \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "the packages do not install"; }
for path in $(dpkg-query -L "${packages[@]}" | sort -u); do
    if [ -d "$path" ]; then echo "$path" >>"$work/dirs"; else echo "$path" >>"$work/files"; fi
done

# The installed programs, stripped, draw exactly what the programs built with them draw.
/usr/games/zfdk --headless --input demo/demo.input --gif "$work/installed.gif" >"$work/installed.txt"
"$build/game/zfdk" --headless --input demo/demo.input --gif "$work/built.gif" >"$work/built.txt"
cmp -s "$work/installed.gif" "$work/built.gif" || fail "the installed game replays the demo differently"
cmp -s "$work/installed.txt" "$work/built.txt" || fail "the installed game's credits differ"
grep -q "Programmiert von" "$work/installed.txt" || fail "no credits from the installed game"

printf '0 key 13\n100 key 27\n' >"$work/showcase.input"
/usr/games/zfdk-showcase --headless --input "$work/showcase.input" --gif "$work/installed.gif"
"$build/tools/zfdk-showcase" --headless --input "$work/showcase.input" --gif "$work/built.gif"
cmp -s "$work/installed.gif" "$work/built.gif" || fail "the installed showcase draws differently"

script='button_zep 10 10 120 60 15 8 7
printu 20 20 214 7 "Hallo"
kreis 160 100 30 40'
echo "$script" | /usr/bin/zfdk-draw - -o "$work/installed.png"
echo "$script" | "$build/tools/zfdk-draw" - -o "$work/built.png"
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed zfdk-draw draws differently"

# Programs of one's own, against the installed kit only, on the input files they come with.
examples=/usr/share/doc/zfdk/examples
cmake -S "$examples/paint" -B "$work/paint" -G Ninja >/dev/null
cmake --build "$work/paint" >/dev/null
"$work/paint/paint" --headless --input "$examples/paint/paint.input" --frames "$work/paint-frames"
[ -s "$work/paint-frames/000001.png" ] || fail "paint showed no picture"
# shellcheck disable=SC2046  # the flags are meant to split into words
g++ -std=c++20 "$examples/ask/ask.cpp" $(pkg-config --cflags --libs zfdk) -o "$work/ask"
[ "$("$work/ask" --headless --input "$examples/ask/ask.input")" = "Goodbye, Anna." ] ||
    fail "ask built with pkg-config read the wrong line"

# Where Debian looks for them.
for page in man6/zfdk.6 man6/zfdk-showcase.6 man1/zfdk-draw.1; do
    gzip -t "/usr/share/man/$page.gz" || fail "no manual page $page.gz"
done
# The kit's reference: man 3 finds a routine's page and the overview, and man zfdk still
# finds the game's page (section 3 is searched before 6).
[ "$(man -w 3 dreieck)" = /usr/share/man/man3/dreieck.3zfdk.gz ] || fail "man 3 dreieck finds no page"
MANWIDTH=80 man 3 dreieck 2>&1 | grep -q "dreieck - fill a triangle" || fail "man 3 dreieck shows no page"
[ "$(man -w libzfdk)" = /usr/share/man/man3/libzfdk.3.gz ] || fail "man libzfdk finds no overview"
[ "$(man -w zfdk)" = /usr/share/man/man6/zfdk.6.gz ] || fail "man zfdk does not find the game's page"
for entry in docs/reference/*.md; do
    name=$(basename "$entry" .md)
    [ "$name" = libzfdk ] || [ -f "/usr/share/man/man3/$name.3zfdk.gz" ] || fail "no manual page for $name"
done
desktop=/usr/share/applications/zfdk.desktop
[ -f "$desktop" ] || fail "no menu entry"
exec_name=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "/usr/games/$exec_name" ] || fail "the menu entry starts '$exec_name', which is not in /usr/games"
icon=$(sed -n 's/^Icon=//p' "$desktop")
ls /usr/share/icons/hicolor/*/apps/"$icon.png" >/dev/null || fail "the menu entry's icon $icon is missing"
desktop-file-validate "$desktop" || fail "the menu entry is not valid"
# Software centres find the game by its AppStream file, which leads to the menu entry.
metainfo=/usr/share/metainfo/org.zfdk.zfdk.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "the AppStream metainfo is not valid"; }
grep -q '<launchable type="desktop-id">zfdk.desktop</launchable>' "$metainfo" ||
    fail "the AppStream metainfo does not lead to the menu entry"

# The core where Debian's RetroArch looks for cores and their descriptions.
setting() {
    sed -n "s/^$1 = \"\(.*\)\"\$/\1/p" /etc/retroarch.cfg
}
cores=$(setting libretro_directory)
infos=$(setting libretro_info_path)
[ -n "$cores" ] && [ -n "$infos" ] || fail "/etc/retroarch.cfg names no folder of cores or descriptions"
[ -f "${cores%/}/zfdk_libretro.so" ] || fail "no zfdk_libretro.so in RetroArch's cores, $cores"
grep -qx 'display_name = "ZFDK"' "${infos%/}/zfdk_libretro.info" ||
    fail "no description of the core in RetroArch's $infos"
# RetroArch, on those two settings alone, finds the core by its name (as its Load Core list
# does, from the folders' listing) and plays the title with no content: its screenshot after
# 120 frames is the installed game's first picture.
start_xserver 1024x768
mkdir -p "$work/retroarch/home" "$work/retroarch/shots"
cat >"$work/retroarch/retroarch.cfg" <<CFG
config_save_on_exit = "false"
audio_driver = "null"
audio_enable = "false"
video_vsync = "false"
video_gpu_screenshot = "false"
menu_driver = "rgui"
screenshot_directory = "$work/retroarch/shots"
libretro_directory = "$cores"
libretro_info_path = "$infos"
CFG
HOME=$work/retroarch/home timeout 120 retroarch --verbose --config "$work/retroarch/retroarch.cfg" \
    -L zfdk --max-frames 120 --max-frames-ss --max-frames-ss-path "$work/retroarch/title.png" \
    >"$work/retroarch.log" 2>&1 || { tail -5 "$work/retroarch.log"; fail "RetroArch did not run the core"; }
grep -q "${cores%/}/zfdk_libretro.so" "$work/retroarch.log" ||
    { tail -5 "$work/retroarch.log"; fail "RetroArch did not load the installed core by its name"; }
/usr/games/zfdk --headless --input tests/e2e/inputs/title_play_result.input \
    --frames "$work/title-frames" >/dev/null || true
differ=$(compare -metric AE "$work/retroarch/title.png" "$work/title-frames/000001.png" null: 2>&1) || true
[ "$differ" = 0 ] || fail "RetroArch's picture of the installed core differs in $differ pixels from the title"

# The installed README's links lead to installed files (a link within a page names no file).
doc=/usr/share/doc/zfdk
for link in $(grep -o '](\([^):]*\))' "$doc/README.md" | sed 's/^](//; s/)$//' | sort -u); do
    file=${link%%#*}
    [ -z "$file" ] || [ -e "$doc/$file" ] ||
        fail "the installed README links to $link, which is not installed"
done

apt-get purge -y -qq "${packages[@]}" >/dev/null
installed=0
while read -r path; do
    [ ! -e "$path" ] || fail "$path is left behind"
done <"$work/files"
while read -r dir; do
    if [ -e "$dir" ] && ! dpkg-query -S "$dir" >/dev/null 2>&1; then
        fail "the folder $dir is left behind"
    fi
done <"$work/dirs"
echo "deb_test: packages built, installed, tried and removed"
