#!/usr/bin/env bash
# The window tests as a new machine first runs them: each with a home, configuration and caches
# of its own that start empty, so fontconfig builds its cache and the window manager makes its
# first start, as they do once on a new machine (and never again on a developer's).
#   tests/cold/window_tests.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
root=$(mktemp -d)
chmod 755 "$root"  # a test that plays as another user reads the fonts' settings too
trap 'rm -rf "$root"' EXIT

mapfile -t tests < <(ctest --test-dir "$build" -N -R '^Window\.' | sed -n 's/^ *Test *#[0-9]*: //p')
[ ${#tests[@]} -gt 0 ] || { echo "FAIL: no window tests in $build"; exit 1; }
failed=()
for test in "${tests[@]}"; do
    fresh=$root/$test
    mkdir -p "$fresh/home" "$fresh/config" "$fresh/cache/fontconfig"
    # The system's fonts and rules, with no cache but the empty one.
    cat >"$fresh/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>$fresh/cache/fontconfig</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
    HOME=$fresh/home XDG_CONFIG_HOME=$fresh/config XDG_CACHE_HOME=$fresh/cache \
        FONTCONFIG_FILE=$fresh/fonts.conf \
        ctest --test-dir "$build" -R "^${test//./\\.}\$" --output-on-failure || failed+=("$test")
done
[ ${#failed[@]} -eq 0 ] || { echo "FAIL from cold caches: ${failed[*]}"; exit 1; }
echo "PASS: ${#tests[@]} window tests from cold caches"
