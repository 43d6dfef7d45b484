#!/usr/bin/env bash
# Builds the game for a phone's browser (WebAssembly and WebGL 2) into
# build/web/: index.html and the files it loads. Installs what it needs:
# Debian's emscripten, and the sources of Bullet, SQLite, SDL2, Dear ImGui and
# zlib from Debian's source packages, built once with emscripten into
# build/web-deps/prefix and kept there for the next build. Each stage says what
# it does on stderr. `./scripts/serve-web.sh` serves the page.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web-deps
prefix=$deps/prefix
jobs=${ZANDORI_JOBS:-$(nproc)}
stage() { echo "==> $*" >&2; }
sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"

# emcc runs node tools of Debian's own (acorn) and wasm-opt, which otherwise
# takes every core of the machine.
export NODE_PATH=/usr/share/nodejs
export BINARYEN_CORES=$jobs

packages=(emscripten cmake make dpkg-dev tcl libglm-dev nlohmann-json3-dev libcli11-dev libstb-dev
          libfast-float-dev libfmt-dev fonts-dejavu-core gzip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  stage "installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# --- the dependencies' sources ---------------------------------------------

# apt-get source needs deb-src entries. When the machine has none, they are
# made from its own deb entries (same archives, suites and keys), in a file of
# their own, so nothing of the machine's sources is changed.
ensure_deb_src() {
  if apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx Sources; then return; fi
  stage "adding deb-src entries beside the machine's deb entries"
  local dir=/etc/apt/sources.list.d
  local stanzas lines
  stanzas=$(for f in "$dir"/*.sources; do
              [ -f "$f" ] || continue
              # Every enabled deb stanza again, as deb-src.
              awk 'BEGIN { RS = ""; ORS = "\n\n" }
                   /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && !/(^|\n)Enabled:[ \t]*no/ {
                     sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
            done)
  lines=$( { cat /etc/apt/sources.list "$dir"/*.list 2>/dev/null || true; } |
          sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p')
  if [ -n "$stanzas" ]; then printf '%s\n' "$stanzas" | $sudo tee "$dir/zandori-deb-src.sources" >/dev/null; fi
  if [ -n "$lines" ]; then printf '%s\n' "$lines" | $sudo tee "$dir/zandori-deb-src.list" >/dev/null; fi
  if [ -z "$stanzas" ] && [ -z "$lines" ]; then
    echo "web.sh: no deb entry in the machine's apt sources to make a deb-src entry from" >&2
    exit 1
  fi
  $sudo apt-get update -qq
}

# Unpacks Debian's source package NAME into build/web-deps/src once; prints its folder.
source_of() {
  local name=$1 found
  mkdir -p "$deps/src"
  found=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)
  if [ -z "$found" ]; then
    ensure_deb_src
    stage "fetching the source of $name" 
    (cd "$deps/src" && apt-get source -qq "$name" >/dev/null 2>"$deps/src/$name.log") || {
      cat "$deps/src/$name.log" >&2; exit 1; }
    found=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)
  fi
  echo "$found"
}

# --- the dependencies, built with emscripten ---------------------------------

# A build step's own chatter goes to a log, shown when the step fails.
quietly() {
  local log=$deps/logs/$1.log
  shift
  mkdir -p "$deps/logs"
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web.sh: a step failed (the whole log: $log)" >&2
    exit 1
  fi
}

# Each library is built once per source version; its stamp in the prefix says so.
built() { [ -f "$prefix/stamps/$1" ]; }
stamp() { mkdir -p "$prefix/stamps" && touch "$prefix/stamps/$1"; }
cflags="-O2 -DNDEBUG"

build_bullet() {
  local src name; src=$(source_of bullet bullet); name=$(basename "$src")
  built "$name" && return
  stage "building $name (LinearMath, BulletCollision, BulletDynamics)"
  local b=$deps/build/bullet
  quietly bullet emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$cflags" \
    -DCMAKE_C_FLAGS_RELEASE="$cflags" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  quietly bullet cmake --build "$b" -j "$jobs" --target LinearMath BulletCollision BulletDynamics
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find "$b" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  stamp "$name"
}

build_sqlite() {
  local src name; src=$(source_of sqlite3 sqlite3); name=$(basename "$src")
  built "$name" && return
  stage "building $name"
  local b=$deps/build/sqlite
  mkdir -p "$b" "$prefix/lib" "$prefix/include"
  # The amalgamation is generated by the source tree's own tools (tclsh), for
  # this machine; only the one C file is then compiled for the browser.
  (cd "$b" && quietly sqlite "$src/configure" --disable-tcl && quietly sqlite make -j "$jobs" sqlite3.c)
  # One thread, no extensions to load: the page has neither.
  quietly sqlite emcc $cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$prefix/include/"
  stamp "$name"
}

build_zlib() {
  local src name; src=$(source_of zlib zlib); name=$(basename "$src")
  built "$name" && return
  stage "building $name"
  local b=$deps/build/zlib
  mkdir -p "$b" "$prefix/lib" "$prefix/include"
  # Its configure script does not know emcc; the library is its C files.
  printf '%s\n' "$src"/*.c | xargs -P "$jobs" -I{} sh -c \
    'emcc '"$cflags"' -DHAVE_UNISTD_H -c "$1" -o "'"$b"'/$(basename "$1" .c).o"' _ {}
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "$b"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  stamp "$name"
}

build_sdl() {
  local src name; src=$(source_of libsdl2 libsdl2); name=$(basename "$src")
  built "$name" && return
  stage "building $name (video, events, audio)"
  local b=$deps/build/sdl
  quietly sdl emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$cflags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_FILE=OFF -DSDL_MISC=OFF -DSDL_RENDER=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=ON -DSDL_DISKAUDIO=OFF \
    -DSDL_CCACHE=OFF
  quietly sdl cmake --build "$b" -j "$jobs"
  quietly sdl cmake --install "$b"
  stamp "$name"
}

build_imgui() {
  local src name; src=$(source_of imgui imgui); name=$(basename "$src")
  built "$name" && return
  stage "building $name (with its SDL2 and OpenGL ES 3 back ends)"
  local b=$deps/build/imgui
  mkdir -p "$b" "$prefix/lib" "$prefix/include/imgui/backends"
  printf '%s\n' "$src"/imgui.cpp "$src"/imgui_draw.cpp "$src"/imgui_tables.cpp "$src"/imgui_widgets.cpp \
    "$src"/backends/imgui_impl_sdl.cpp "$src"/backends/imgui_impl_opengl3.cpp |
    xargs -P "$jobs" -I{} sh -c 'em++ '"$cflags"' -DIMGUI_IMPL_OPENGL_ES3 -I"'"$src"'" -I"'"$prefix"'/include/SDL2" \
      -c "$1" -o "'"$b"'/$(basename "$1" .cpp).o"' _ {}
  rm -f "$prefix/lib/libimgui.a"
  emar rcs "$prefix/lib/libimgui.a" "$b"/*.o
  cp "$src"/imgui.h "$src"/imconfig.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/backends/"
  stamp "$name"
}

# --- the page ----------------------------------------------------------------

build_bullet
build_sqlite
build_zlib
build_sdl
build_imgui
if [ ! -f build/web-cmake/CMakeCache.txt ]; then
  stage "configuring build/web-cmake (the web preset)"
  quietly page emcmake cmake --preset web
fi
stage "building the page (web)"
cmake --build --preset web -j "$jobs"
size() { gzip -9 -c "$1" | wc -c; }
total=0
for f in build/web/zandori.wasm build/web/zandori.js build/web/zandori.data build/web/index.html; do
  total=$((total + $(size "$f")))
done
stage "the page is in build/web/ (index.html; $((total / 1024)) KiB to download, gzipped); ./scripts/serve-web.sh serves it"
