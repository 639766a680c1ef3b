#!/usr/bin/env bash
# Cross-builds zlib, libpng and giflib for x86_64-w64-mingw32 from Debian's own source packages
# (the versions of the machine's installed libraries), as static libraries under PREFIX.
# Debian ships none of them for mingw. With `web`, zlib and libpng for emscripten instead: the
# playground page writes its PNG with the same libraries as zfdk-draw, so the files are the
# same bytes. apt runs with a private list folder inside the build folder, made from the
# machine's own deb lines, so the system's apt state is left alone.
# Usage: build-deps.sh BUILD_DIR [web]   (the prefix is BUILD_DIR/deps; a finished one is kept)
set -euo pipefail

build=$(realpath -m "${1:?usage: build-deps.sh BUILD_DIR [web]}")
target=${2:-windows}
prefix=$build/deps
stamp=$prefix/.complete
[ -f "$stamp" ] && exit 0

if [ "$target" = web ]; then
    cc=emcc
    ar=emar
    ranlib=emranlib
else
    host=x86_64-w64-mingw32
    cc=$host-gcc-posix
    ar=$host-ar
    ranlib=$host-ranlib
fi
work=$build/deps-src
rm -rf "$prefix" "$work"
mkdir -p "$prefix/include" "$prefix/lib" "$work"

# deb-src entries from every deb entry the machine has, one-line and deb822 forms alike.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$apt_dir/sources.list"
done
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=root" -qq)
# Other apt users on the machine wait for one another on this lock, where it exists.
lock=/work/wt/apt.lock
[ -w "$(dirname "$lock")" ] || lock=$apt_dir/lock
flock "$lock" apt-get "${apt_opts[@]}" update

# Each library's source at the installed binary's version; when the archive has moved past it
# (a newer stable or security update), the newest version the mirror actually serves.
fetch_source() {
    local binary=$1 name=$2
    local installed candidates v
    installed=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true)
    candidates=$(apt-cache "${apt_opts[@]}" showsrc "$name" | sed -n 's/^Version: //p' | sort -rV)
    for v in $installed $candidates; do
        if (cd "$work" && flock "$lock" apt-get "${apt_opts[@]}" source "$name=$v" \
            >/dev/null 2>&1); then
            [ "$v" = "$installed" ] || echo "build-deps: $name $installed left the archive; using $v" >&2
            return
        fi
    done
    echo "build-deps: no source of $name could be fetched" >&2
    return 1
}
fetch_source zlib1g zlib
fetch_source libpng16-16 libpng1.6
[ "$target" = web ] || fetch_source libgif7 giflib

flags="-O2"
# zlib's own configure finds unistd.h on a Unix-like target; emscripten is one.
[ "$target" = web ] && flags="$flags -DHAVE_UNISTD_H"

# Each library is its plain C sources in one archive: their own build systems would mostly
# probe the host, build programs and documents, and take far longer.
archive() {
    local lib=$1
    shift
    local objs=() c
    for c in "$@"; do
        $cc $flags -I"$prefix/include" -c "$c.c" -o "$c.o"
        objs+=("$c.o")
    done
    $ar rc "$prefix/lib/$lib" "${objs[@]}"
    $ranlib "$prefix/lib/$lib"
}

cd "$work"/zlib-*/
archive libz.a adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
    inflate inftrees trees uncompr zutil
cp zlib.h zconf.h "$prefix/include/"

# libpng with its default feature set, as its own configure would choose.
cd "$work"/libpng1.6-*/
cp scripts/pnglibconf.h.prebuilt pnglibconf.h
archive libpng.a png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset \
    pngtrans pngwio pngwrite pngwtran pngwutil
cp png.h pngconf.h pnglibconf.h "$prefix/include/"

if [ "$target" != web ]; then
    cd "$work"/giflib-*/
    archive libgif.a dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray \
        quantize
    cp gif_lib.h "$prefix/include/"
fi

cd "$build"
rm -rf "$work"
touch "$stamp"
