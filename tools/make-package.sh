#!/usr/bin/env bash
# Builds the three Debian packages in BUILD_DIR (default build-package) with Debian's compiler
# and linker flags (hardening) under the optimisation every release has (Release, link-time
# optimisation) and checks them with lintian, which must report no errors.
# Usage: tools/make-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
# Files and folders in the packages get the usual modes whatever the caller's umask.
umask 022
build=${1:-build-package}

# CMake reads CFLAGS, CXXFLAGS and LDFLAGS from the environment; the preprocessor's flags
# (the fortified C library calls) go with the compiler's.
eval "$(dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
cmake --preset package -B "$build" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
lintian --fail-on error "$build"/*.deb
