#!/usr/bin/env bash
# Gathers the artefacts of a release into one folder with SHA256SUMS over them: the three
# Debian packages (the game, the libretro core, the kit), the Windows zip and installer, the
# browser site as a zip, and the source tarball of the last commit. Every file time in the
# archives made here is SOURCE_DATE_EPOCH (the last commit's time unless set), in one sorted
# order, so the same commit gives the same bytes.
# Usage: tools/make-release.sh RELEASE_DIR PACKAGE_BUILD WINDOWS_BUILD WEB_BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 4 ] || { echo "usage: make-release.sh RELEASE_DIR PACKAGE_BUILD WINDOWS_BUILD WEB_BUILD" >&2; exit 2; }
out=$(realpath -m "$1")
package=$2 windows=$3 web=$4
version=$(sed -n 's/^project(zfdk VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export TZ=UTC

rm -rf "$out"
mkdir -p "$out"
cp "$package/zfdk_${version}_amd64.deb" "$package/libzfdk-dev_${version}_amd64.deb" \
    "$package/libretro-zfdk_${version}_amd64.deb" \
    "$windows/zfdk-$version-win64.zip" "$windows/zfdk-$version-setup.exe" "$out/"

# The site in a folder named after the version: files sorted, times the commit's, no owners.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -r "$web/site" "$stage/zfdk-$version-web"
chmod -R u=rwX,go=rX "$stage"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$stage" && find "zfdk-$version-web" -print | LC_ALL=C sort |
    zip -q -X -9 -@ "$out/zfdk-$version-web.zip")

# The sources as committed (uncommitted changes are not part of a release).
git archive --format=tar.gz --prefix="zfdk-$version/" -o "$out/zfdk-$version.tar.gz" HEAD

(cd "$out" && LC_ALL=C ls | grep -v '^SHA256SUMS$' | xargs sha256sum >SHA256SUMS)
cat "$out/SHA256SUMS"
echo "check with: (cd $1 && sha256sum -c SHA256SUMS)"
