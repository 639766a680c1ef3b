#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the benchmarks need, if any is
# missing. Needs root (or sudo) only when something has to be installed.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libpng-dev libgif-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-gfx-dev liballegro4-dev
    xvfb xdotool xauth
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
