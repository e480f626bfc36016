#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, from Debian's own source packages:
# SDL2, SDL2_image, SDL2_mixer, FreeType, SDL2_ttf and the SQLite amalgamation, installed into
# build/web-libs/prefix. Runs once: a second run with the same sources, flags and toolchain does nothing.
#
# The sources come through a private apt configuration under build/web-libs/apt (its own deb-src
# list, made from the machine's own package sources, its own lists and cache), so the machine's apt
# state is never touched; apt checks every file against the archive's signed index.
#
#   web/build-libraries.sh [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/web-libs
prefix=$out/prefix
jobs=${1:-$(nproc)}
# What goes into every object: the same optimisation as the game, and no threads (the page sends no
# cross-origin isolation headers, so there is no SharedArrayBuffer to share).
lib_cflags="-O2"
# SQLite runs a few statements as the game starts and one now and then after: its speed never shows,
# but in a browser each of its functions is compiled on its first call, on the way to the first frame.
# Built for size, its code is a third smaller and the first frame about 20 ms sooner.
sqlite_cflags="-Oz"
packages=(libsdl2 libsdl2-image libsdl2-mixer freetype libsdl2-ttf sqlite3)

# --- the sources: a private apt configuration with deb-src lines for the machine's own archives
apt_dir=$out/apt
mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,sources.list.d}
: >"$apt_dir/sources.list"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  sed -n 's/^deb \(.*\)/deb-src \1/p' "$list" >>"$apt_dir/sources.list"
done
for sources in /etc/apt/sources.list.d/*.sources; do
  [ -f "$sources" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
done
cat >"$apt_dir/apt.conf" <<EOF
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
EOF
# As root, apt hands downloads to its own user, who cannot write into a build folder.
if [ "$(id -u)" -eq 0 ]; then echo 'APT::Sandbox::User "root";' >>"$apt_dir/apt.conf"; fi
apt_private() { APT_CONFIG=$apt_dir/apt.conf "$@"; }

# The versions the archive offered when the cache was first made; remove build/web-libs to take newer.
versions=$out/versions
if [ ! -s "$versions" ]; then
  apt_private apt-get update -qq >/dev/null
  for p in "${packages[@]}"; do
    v=$(apt_private apt-cache showsrc "$p" | sed -n 's/^Version: //p' | sort -V | tail -1)
    [ -n "$v" ] || { echo "web: no source package $p in the archive" >&2; exit 1; }
    echo "$p $v"
  done >"$versions.new"
  mv "$versions.new" "$versions"
fi
key=$( (cat "$versions" "$0"; emcc --version | head -1; echo "$lib_cflags $sqlite_cflags") | sha256sum | cut -c1-16)
if [ -f "$prefix/.built-$key" ]; then exit 0; fi

echo "web: building the libraries for WebAssembly from Debian's sources (once)"
rm -rf "$out/src" "$out/build" "$prefix"
mkdir -p "$out/src" "$out/build" "$prefix"
(
  cd "$out/src"
  while read -r p v; do apt_private apt-get source -qq --download-only "$p=$v" >/dev/null; done <"$versions"
  # apt has checked each file against the signed index; dpkg-source applies Debian's patches.
  for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done
)
src_of() { find "$out/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_lib() {  # name source-dir cmake-options...
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$out/build/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$lib_cflags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$out/build/$name.log" 2>&1 ||
    { tail -30 "$out/build/$name.log"; exit 1; }
  cmake --build "$out/build/$name" -j "$jobs" >>"$out/build/$name.log" 2>&1 || { tail -30 "$out/build/$name.log"; exit 1; }
  cmake --install "$out/build/$name" >>"$out/build/$name.log" 2>&1
}

# SQLite's source tree makes its amalgamation with host tools (tclsh and a C compiler); the one file
# is then compiled for WebAssembly. No threads, no extensions loaded at run time.
build_sqlite() {
  local sqlite_src
  sqlite_src=$(src_of sqlite3)
  mkdir -p "$out/build/sqlite" "$prefix/lib" "$prefix/include"
  cd "$out/build/sqlite"
  "$sqlite_src/configure" --disable-tcl >configure.log 2>&1 || { tail -20 configure.log; exit 1; }
  make -j "$jobs" sqlite3.c >make.log 2>&1 || { tail -20 make.log; exit 1; }
  emcc $sqlite_cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
    -c sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
}

# SDL2's configuration runs hundreds of compiler checks one after another: FreeType and SQLite build
# beside it meanwhile; the SDL libraries follow it.
(build_sqlite) &
sqlite_job=$!
(cmake_lib freetype "$(src_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON) &
freetype_job=$!
# The game reads touches, keys and the mouse; it has no use for SDL's joysticks, haptics, sensors,
# power or locale queries, which would only add code to build and to download.
cmake_lib sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOCALE=OFF
cmake_lib sdl2_image "$(src_of libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cmake_lib sdl2_mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
wait "$freetype_job"
cmake_lib sdl2_ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
wait "$sqlite_job"

# nlohmann/json is header-only: the machine's own copy, the one the desktop build uses.
json_dir=/usr/include/nlohmann
[ -d "$json_dir" ] || { echo "web: $json_dir is missing (nlohmann-json3-dev)" >&2; exit 1; }
cp -r "$json_dir" "$prefix/include/"
mkdir -p "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

touch "$prefix/.built-$key"
echo "web: libraries ready in ${prefix#"$root"/}"
