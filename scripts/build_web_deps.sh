#!/usr/bin/env bash
# Builds the libraries the browser version links against (SDL2, SDL2_image,
# SDL2_ttf with FreeType, SDL2_mixer) from Debian's own source packages with
# emscripten, into build/web-deps/prefix. Emscripten's ports would download
# their sources from elsewhere, which this machine cannot do.
#
# The finished prefix is kept: a rerun with the same script and the same
# source versions only checks the stamp and exits. Delete build/web-deps to
# start over.
#   scripts/build_web_deps.sh           build (or reuse) the prefix
#   scripts/build_web_deps.sh --print   print the prefix path and exit
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEPS="$ROOT/build/web-deps"
PREFIX="$DEPS/prefix"
SRC="$DEPS/src"
WORK="$DEPS/work"
STAMP="$PREFIX/.built"

if [[ "${1:-}" == "--print" ]]; then
  echo "$PREFIX"
  exit 0
fi

# emscripten's JavaScript tools find Debian's node modules (acorn) only here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

bash "$ROOT/scripts/setup_web.sh"

# Debian's source packages, in build order.
packages=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer)

versions=""
for p in "${packages[@]}"; do
  v="$(apt-cache showsrc "$p" | awk '/^Version:/ {print $2; exit}')"
  versions+="$p=$v "
done
# Only a change in how the libraries are built (below the recipe line)
# makes them stale, not a change in how this script checks its tools.
recipe="$(sed -n '/^# The recipe/,$p' "${BASH_SOURCE[0]}" | sha256sum | cut -c1-16)"
want="$recipe $(emcc --version | sed -n 1p) $versions"

# The JSON reader is header-only: Debian's copy and its CMake package serve
# the browser build too (the package finds the headers two folders above it).
copy_json_reader() {
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  rm -rf "$PREFIX/include/nlohmann" "$PREFIX/share/cmake/nlohmann_json"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
}

if [[ -f "$STAMP" && "$(cat "$STAMP")" == "$want" ]]; then
  copy_json_reader
  echo "Web libraries are up to date in $PREFIX"
  exit 0
fi

# The recipe: everything from here on decides what the prefix holds.
rm -rf "$PREFIX" "$WORK"
mkdir -p "$SRC" "$WORK" "$PREFIX"

# source_dir PACKAGE : the unpacked source tree of PACKAGE, fetched once.
source_dir() {
  local p="$1" dir
  dir="$(find "$SRC" -maxdepth 1 -type d -name "$p-[0-9]*" | sort | tail -1)"
  if [[ -z "$dir" ]]; then
    (cd "$SRC" && apt-get source -qq "$p" >/dev/null 2>&1) || {
      echo "apt-get source $p failed" >&2
      exit 1
    }
    dir="$(find "$SRC" -maxdepth 1 -type d -name "$p-[0-9]*" | sort | tail -1)"
  fi
  echo "$dir"
}

jobs="$(nproc 2>/dev/null || echo 2)"

# build PACKAGE CMAKE-OPTIONS... : configure, build and install one library.
build() {
  local p="$1" dir started="$SECONDS"
  shift
  dir="$(source_dir "$p")"
  echo "Building $p for the web ($(basename "$dir"))"
  emcmake cmake -S "$dir" -B "$WORK/$p" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$WORK/$p.configure.log" 2>&1 || {
    tail -30 "$WORK/$p.configure.log" >&2
    exit 1
  }
  cmake --build "$WORK/$p" -j "$jobs" >"$WORK/$p.build.log" 2>&1 || {
    tail -30 "$WORK/$p.build.log" >&2
    exit 1
  }
  cmake --install "$WORK/$p" >"$WORK/$p.install.log" 2>&1 || {
    tail -30 "$WORK/$p.install.log" >&2
    exit 1
  }
  echo "  done in $((SECONDS - started)) s"
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF

build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# PNG through the bundled stb_image, SVG through the bundled
# nanosvg; nothing else is needed.
build libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SVG=ON

build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"

# WAV and Ogg Vorbis (the bundled stb_vorbis) only.
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

copy_json_reader
rm -rf "$WORK"
echo "$want" >"$STAMP"
echo "Web libraries built in $PREFIX"
