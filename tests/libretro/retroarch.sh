#!/usr/bin/env bash
# Debian's RetroArch plays the core under Xvfb: with no content it shows the title, and with a
# recording as content the picture it shows after N frames (its own screenshot of the core's
# picture, taken at the end of --max-frames) is the tests' own frontend's picture at frame N and
# the native build's picture of that number. RetroArch runs on a configuration of its own, in a
# home of its own, with no sound.
#   tests/libretro/retroarch.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
source "$(dirname "$(realpath "$0")")/../support/xserver.bash"
source_dir=$(realpath "$(dirname "$(realpath "$0")")/../..")
core=$build/libretro/zfdk_libretro.so
work=$(mktemp -d)
on_exit 'rm -rf "$work"'
cd "$work"
mkdir -p home shots saves states system
start_xserver 1024x768

fail() {
    echo "FAIL: $*"
    exit 1
}

cat >retroarch.cfg <<CFG
config_save_on_exit = "false"
audio_driver = "null"
audio_enable = "false"
video_vsync = "false"
video_gpu_screenshot = "false"
video_fullscreen = "false"
pause_nonactive = "false"
menu_driver = "rgui"
savefile_directory = "$work/saves"
savestate_directory = "$work/states"
screenshot_directory = "$work/shots"
system_directory = "$work/system"
libretro_info_path = "$build/libretro"
CFG

# Runs RetroArch FRAMES frames with the core and CONTENT (none when empty), its screenshot of
# the last frame in SHOT.
#   retroarch_frames FRAMES SHOT [CONTENT]
retroarch_frames() {
    local frames=$1 shot=$2
    shift 2
    HOME=$work/home timeout 120 retroarch --config "$work/retroarch.cfg" -L "$core" "$@" \
        --max-frames "$frames" --max-frames-ss --max-frames-ss-path "$shot" \
        >retroarch.log 2>&1 || fail "RetroArch ended with $?: $(tail -3 retroarch.log)"
    [ -f "$shot" ] || fail "RetroArch took no screenshot: $(tail -3 retroarch.log)"
}

# Fails unless pictures A and B have the same pixels.
same_pixels() {
    local differ
    differ=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [ "$differ" = 0 ] || fail "$1 and $2 differ in $differ pixels"
}

# Compares RetroArch's picture after FRAMES frames with CONTENT ("-" for none) with the tests'
# own frontend's and with the native build's picture of the same number, replaying NATIVE.
#   check FRAMES CONTENT NATIVE
check() {
    local frames=$1 content=$2 native=$3 name picture
    name=$(basename "${content/#-/none}" .input)-$frames
    if [ "$content" = - ]; then
        retroarch_frames "$frames" "shots/$name.png"
    else
        retroarch_frames "$frames" "shots/$name.png" "$content"
    fi
    picture=$("$build/tests/zfdk-retro-run" "$core" "$content" "$frames" "ours-$name.ppm")
    [ "$picture" -gt 0 ] || fail "no picture after $frames frames"
    "$build/game/zfdk" --headless --input "$native" --frames "native-$name" >/dev/null || true
    same_pixels "shots/$name.png" "ours-$name.ppm"
    same_pixels "shots/$name.png" "native-$name/$(printf %06d "$picture").png"
    echo "$name: RetroArch's picture is the native picture $picture"
}

inputs=$source_dir/tests/e2e/inputs
# No content: the title, waiting for its key (the first picture of any session).
check 120 - "$inputs/title_play_result.input"
# A recording: in the title's wait, and twice in play, at a frame of its own and in a delay.
check 30 "$source_dir/demo/demo.input" "$source_dir/demo/demo.input"
check 600 "$source_dir/demo/demo.input" "$source_dir/demo/demo.input"
check 1001 "$source_dir/demo/demo.input" "$source_dir/demo/demo.input"
echo "PASS"
