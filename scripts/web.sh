#!/usr/bin/env bash
# The browser build. Steps (default: setup deps app):
#   setup  installs emscripten, chromium (for the browser test) and Debian's source
#          packages of the C libraries (a deb-src entry for the running suite is added)
#   deps   builds those libraries with emcc into build-web/deps/ (static, no threads)
#   app    builds the browser back ends and the page into build-web/
#   serve  serves build-web/ on loopback with the emulators (see scripts/web-serve.py)
#   check  runs the browser tests in headless Chromium (the back ends, the app, touch)
# Source downloads (Debian's orig tarballs): SDL2 5.5 MB, SDL2_ttf 68 kB, FreeType 2.2 MB
# (plus 2.3 MB of docs and demos apt fetches with it), HarfBuzz 19 MB, zlib 1.2 MB,
# libspng 158 kB, libpng 1.5 MB, libjpeg-turbo 2.3 MB, libzip 747 kB, simdjson 1.6 MB,
# ICU 26 MB, libmd 264 kB (SHA-256 in place of OpenSSL). emscripten with binaryen is about 30 MB, chromium about 80 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
WEB=${WEB_DIR:-$ROOT/build-web}
SRC=$WEB/src
DEPS=$WEB/deps
JOBS=${WEB_JOBS:-4}
# Debian's emscripten runs its JS optimiser with node, which finds acorn only here.
export NODE_PATH=/usr/share/nodejs
# emcc uses Debian's packaged (frozen) cache of system libraries as it stands.

SOURCE_PACKAGES=(libsdl2 libsdl2-ttf freetype harfbuzz zlib libspng libpng1.6 libjpeg-turbo libzip simdjson icu libmd)

log() { echo "web: $*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

step_setup() {
  local missing=()
  for p in emscripten binaryen node-acorn chromium dpkg-dev fontconfig; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local list=/etc/apt/sources.list.d/blockshelf-web-src.sources
  local need_update=0
  if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    log "adding a deb-src entry for $suite"
    as_root tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    need_update=1
  fi
  if [ ${#missing[@]} -gt 0 ] || [ $need_update = 1 ]; then
    as_root apt-get update -qq
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  fi
  mkdir -p "$SRC"
  for p in "${SOURCE_PACKAGES[@]}"; do
    if ! ls "$SRC"/"${p}"_*.dsc >/dev/null 2>&1; then
      log "fetching the source of $p"
      (cd "$SRC" && apt-get source -qq --download-only "$p" 2>&1 | grep -v unsandboxed >&2 || true)
      ls "$SRC"/"${p}"_*.dsc >/dev/null 2>&1 || { log "could not fetch the source of $p"; exit 1; }
    fi
  done
}

# Unpacks a source package once (Debian's patches applied) and prints its folder.
unpack() {
  local pkg=$1 dsc dir
  dsc=$(ls "$SRC"/"${pkg}"_*.dsc 2>/dev/null | head -n 1)
  [ -n "$dsc" ] || { log "no source of $pkg in $SRC: run scripts/web.sh setup"; exit 1; }
  dir=$SRC/$pkg
  if [ ! -d "$dir" ]; then
    dpkg-source -x --no-check "$dsc" "$dir" >/dev/null
  fi
  echo "$dir"
}

# emcmake configure, build and install into deps/ of one CMake project; skipped once done.
cmake_dep() {
  local name=$1 dir=$2
  shift 2
  [ -f "$DEPS/.done-$name" ] && return 0
  log "building $name"
  emcmake cmake -S "$dir" -B "$WEB/deps-build/$name" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$DEPS" -DCMAKE_PREFIX_PATH="$DEPS" \
    -DCMAKE_FIND_ROOT_PATH="$DEPS" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" >"$WEB/deps-build/$name.log" 2>&1 || { tail -30 "$WEB/deps-build/$name.log" >&2; return 1; }
  ninja -C "$WEB/deps-build/$name" -j "$JOBS" install >>"$WEB/deps-build/$name.log" 2>&1 ||
    { tail -30 "$WEB/deps-build/$name.log" >&2; return 1; }
  touch "$DEPS/.done-$name"
}

# Debian's zlib source lacks the files its CMake wants on Windows; its own configure serves.
zlib_dep() {
  [ -f "$DEPS/.done-zlib" ] && return 0
  log "building zlib"
  local b=$WEB/deps-build/zlib
  rm -rf "$b" && cp -r "$(unpack zlib)" "$b"
  (cd "$b" && emconfigure ./configure --static --prefix="$DEPS" >"$b.log" 2>&1 &&
    emmake make -j "$JOBS" install >>"$b.log" 2>&1) || { tail -30 "$b.log" >&2; return 1; }
  touch "$DEPS/.done-zlib"
}

# libspng is one C file; its CMake insists on a shared library.
spng_dep() {
  [ -f "$DEPS/.done-spng" ] && return 0
  log "building spng"
  local dir b=$WEB/deps-build/spng
  dir=$(unpack libspng)
  mkdir -p "$b" "$DEPS/include" "$DEPS/lib"
  emcc -O2 -DSPNG_STATIC -I"$DEPS/include" -c "$dir/spng/spng.c" -o "$b/spng.o"
  rm -f "$DEPS/lib/libspng.a" && emar rcs "$DEPS/lib/libspng.a" "$b/spng.o"
  cp "$dir/spng/spng.h" "$DEPS/include/"
  touch "$DEPS/.done-spng"
}

# Header-only libraries from the desktop's packages, seen through their own folder so the
# wasm build never reads the host's C library headers.
header_libraries() {
  mkdir -p "$DEPS/include-headers"
  for h in spdlog fmt nlohmann CLI; do
    ln -sfn "/usr/include/$h" "$DEPS/include-headers/$h"
  done
}

# libmd's SHA-256 stands in for OpenSSL's digest, the one thing the app takes from it.
libmd_dep() {
  [ -f "$DEPS/.done-libmd" ] && return 0
  log "building libmd"
  local b=$WEB/deps-build/libmd
  rm -rf "$b" && cp -a "$(unpack libmd)" "$b"
  (cd "$b" && emconfigure ./configure --host=wasm32-unknown-linux --prefix="$DEPS" --disable-shared \
      --enable-static >"$b.log" 2>&1 && emmake make -j "$JOBS" install >>"$b.log" 2>&1) ||
    { tail -30 "$b.log" >&2; return 1; }
  touch "$DEPS/.done-libmd"
}

step_deps() {
  command -v emcc >/dev/null || { log "emcc is missing: run scripts/web.sh setup"; exit 1; }
  mkdir -p "$DEPS" "$WEB/deps-build"
  zlib_dep
  spng_dep
  cmake_dep png "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
  cmake_dep jpeg "$(unpack libjpeg-turbo)" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4
  cmake_dep zip "$(unpack libzip)" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOC=OFF -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4
  cmake_dep freetype "$(unpack freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
  cmake_dep harfbuzz "$(unpack harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
  cmake_dep sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cmake_dep sdl2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_SAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
  cmake_dep simdjson "$(unpack simdjson)" -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF
  step_icu
  libmd_dep
  header_libraries
  log "libraries in $DEPS/lib: $(cd "$DEPS/lib" && ls ./*.a | tr '\n' ' ')"
}

# ICU cross-builds in two passes: its tools for this machine, then the library with emcc.
# Its data comes apart from the library, trimmed with icupkg to what the app uses (line
# breaks with the dictionaries of the scripts that need them, the root locale): about
# 1 MB in place of 30 MB. The page loads it before the app starts.
ICU_ITEMS=(
  root.res res_index.res pool.res uemoji.icu ulayout.icu
  brkitr/root.res brkitr/res_index.res brkitr/en.res brkitr/en_US.res brkitr/en_US_POSIX.res
  brkitr/line.brk brkitr/line_normal.brk
  brkitr/thaidict.dict brkitr/laodict.dict brkitr/khmerdict.dict brkitr/burmesedict.dict
)

step_icu() {
  [ -f "$DEPS/.done-icu" ] && return 0
  local dir host cross
  dir=$(unpack icu)/source
  host=$WEB/deps-build/icu-host
  cross=$WEB/deps-build/icu-web
  log "building ICU (tools for this machine, then the library for the browser)"
  mkdir -p "$host" "$cross"
  if [ ! -f "$host/.done" ]; then
    (cd "$host" && "$dir/configure" --disable-tests --disable-samples --disable-extras >"$host.log" 2>&1 &&
      make -j "$JOBS" >>"$host.log" 2>&1) || { tail -30 "$host.log" >&2; return 1; }
    touch "$host/.done"
  fi
  # ICU's config.sub predates emscripten's triple; the generic wasm32 Linux one builds alike.
  (cd "$cross" && emconfigure "$dir/configure" --host=wasm32-unknown-linux --with-cross-build="$host" \
      --prefix="$DEPS" --enable-static --disable-shared --disable-tests --disable-samples \
      --disable-extras --disable-tools --disable-icuio --disable-layoutex --with-data-packaging=archive \
      >"$cross.log" 2>&1 && emmake make -j "$JOBS" >>"$cross.log" 2>&1 && emmake make install >>"$cross.log" 2>&1) ||
    { tail -30 "$cross.log" >&2; return 1; }
  local items=$WEB/deps-build/icu-items
  rm -rf "$items" && mkdir -p "$items"
  printf '%s\n' "${ICU_ITEMS[@]}" >"$items.txt"
  LD_LIBRARY_PATH=$host/lib "$host/bin/icupkg" -x "$items.txt" -d "$items" "$dir/data/in/icudt72l.dat"
  mkdir -p "$DEPS/share"
  rm -f "$DEPS/share/icudt72l.dat"
  # The other break rules (words, sentences) and the Chinese and Japanese dictionary are
  # left out on purpose: lines are all the app breaks.
  LD_LIBRARY_PATH=$host/lib "$host/bin/icupkg" --ignore-deps -s "$items" -a "$items.txt" new "$DEPS/share/icudt72l.dat"
  touch "$DEPS/.done-icu"
}

step_app() {
  command -v emcc >/dev/null || { log "emcc is missing: run scripts/web.sh setup"; exit 1; }
  emcmake cmake -S "$ROOT/web" -B "$WEB/app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBLOCKSHELF_WEB_DEPS="$DEPS" -DBLOCKSHELF_WEB_OUT="$WEB" >/dev/null
  ninja -C "$WEB/app" -j "$JOBS"
}

# The floating-point conversions emcc's library lacks (web/compat/charconv) must write and
# read exactly as the desktop's library does.
charconv_check() {
  local dir=$WEB/check
  mkdir -p "$dir"
  c++ -std=c++20 -O1 "$ROOT/tests/web/CharconvCheck.cpp" -o "$dir/charconv-desktop"
  em++ -std=c++20 -O1 -isystem "$ROOT/web/compat" "$ROOT/tests/web/CharconvCheck.cpp" -o "$dir/charconv-web.js" 2>/dev/null
  "$dir/charconv-desktop" >"$dir/charconv-desktop.txt"
  # Debian's emcc output reads its .wasm with fetch when node has it; the file read serves.
  node --no-experimental-fetch "$dir/charconv-web.js" >"$dir/charconv-web.txt"
  if diff -u "$dir/charconv-desktop.txt" "$dir/charconv-web.txt" >&2; then
    echo "ok   floating-point to_chars and from_chars read and write as on the desktop"
  else
    echo "FAIL floating-point to_chars and from_chars differ from the desktop's"
    return 1
  fi
}

# Serves build-web/ with the emulators, then runs the two checks in headless Chromium: the
# back ends' page, and the app driven through window.blockshelfAutomation.
step_check() {
  command -v chromium >/dev/null || { log "chromium is missing: run scripts/web.sh setup"; exit 1; }
  charconv_check
  demo_catalog
  local out=$WEB/check/serve.out downloads=$WEB/check/downloads
  mkdir -p "$WEB/check"
  python3 "$ROOT/scripts/web-serve.py" --root "$WEB" --build "$ROOT/build" --catalog "$ROOT/build/sample-catalog" \
    --credentials "$ROOT/build/demo/credentials.json" >"$out" 2>"$out.err" &
  local serve_pid=$!
  trap 'kill $serve_pid 2>/dev/null || true' RETURN
  local url=""
  for _ in $(seq 600); do
    url=$(head -n 1 "$out" 2>/dev/null || true)
    [ -n "$url" ] && break
    kill -0 $serve_pid 2>/dev/null || break
    sleep 0.05
  done
  case "$url" in http://127.0.0.1:*) ;; *) log "the page server did not start: $(cat "$out.err")"; return 1 ;; esac
  local base=${url%/*}
  rm -rf "$downloads" && mkdir -p "$downloads"
  node --experimental-websocket --no-warnings "$ROOT/tests/web/run-backends-check.mjs" "$base/check/backends-check.html" "$downloads"
  rm -rf "$downloads" && mkdir -p "$downloads"
  node --experimental-websocket --no-warnings "$ROOT/tests/web/run-app-check.mjs" "$base/blockshelf.html" "$downloads" \
    "$ROOT/build/sample-catalog"
  rm -rf "$downloads" && mkdir -p "$downloads"
  node --experimental-websocket --no-warnings "$ROOT/tests/web/run-touch-check.mjs" "$base/blockshelf.html" "$downloads"
}

# The desktop build's emulators and the sample catalog, as scripts/run.sh makes them.
demo_catalog() {
  scripts/setup.sh
  scripts/build.sh >&2
  local source=build/sample-source
  if [ ! -f "$source/.complete" ]; then
    rm -rf "$source"
    build/bin/catalog-gen --source "$source" >&2
    touch "$source/.complete"
  fi
  build/bin/blockshelf-catalog build "$source" -o build/sample-catalog >/dev/null
  mkdir -p build/demo
  if [ ! -f build/demo/credentials.json ]; then
    (umask 077
     rand() { head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n'; }
     printf '{"app_key":"%s","app_secret":"%s","refresh_token":"%s"}\n' "$(rand)" "$(rand)" "$(rand)" \
       >build/demo/credentials.json)
  fi
}

step_serve() {
  demo_catalog
  exec python3 "$ROOT/scripts/web-serve.py" --root "$WEB" --build "$ROOT/build" \
    --catalog "$ROOT/build/sample-catalog" --credentials "$ROOT/build/demo/credentials.json" "$@"
}

if [ $# -eq 0 ]; then
  set -- setup deps app
fi
case "$1" in
  serve) shift; step_serve "$@" ;;
  *)
    for s in "$@"; do
      case "$s" in
        setup | deps | app | check) "step_$s" ;;
        *) log "unknown step $s (setup, deps, app, check, serve)"; exit 2 ;;
      esac
    done
    ;;
esac
