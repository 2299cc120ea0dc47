#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's own source packages with Debian's emscripten,
# once per machine: each lands in the cache under its name and Debian version (and the emscripten
# version), so a rerun finds it and builds nothing. Sourced by scripts/web; sets WEB_PREFIX (the
# merged install folder), WEB_SOURCES (unpacked sources the web CMake compiles directly: Dear ImGui,
# pugixml) and exports the emscripten environment.
#
# The sources come through a private source list and lists folder, which leave the system's apt
# alone.

web_cache=${TENFOLD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tenfold-web}
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
web_root="$web_cache/emscripten-$emscripten_version"
mkdir -p "$web_root"

# em++ runs its JavaScript parts on Debian's node with Debian's node modules (acorn among them).
export NODE_PATH=/usr/share/nodejs
# A private configuration: Debian's, with nothing changed yet but a place of its own for settings.
export EM_CONFIG="$web_root/emscripten.config"
if [[ ! -f "$EM_CONFIG" ]]; then
  cp /usr/share/emscripten/.emscripten "$EM_CONFIG"
fi

web_apt_dir="$web_cache/apt"
web_apt_opts=(-o "Dir::Etc::SourceList=$web_apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$web_apt_dir/lists" -o "Dir::Cache=$web_apt_dir/cache" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
web_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
web_lists_fresh=0

web_lists() {
  ((web_lists_fresh)) && return 0
  mkdir -p "$web_apt_dir/lists/partial" "$web_apt_dir/cache/archives/partial"
  {
    echo "deb-src http://deb.debian.org/debian $web_suite main"
    echo "deb-src http://deb.debian.org/debian $web_suite-updates main"
    echo "deb-src http://deb.debian.org/debian-security $web_suite-security main"
  } >"$web_apt_dir/sources.list"
  apt-get "${web_apt_opts[@]}" -qq update
  web_lists_fresh=1
}

# The Debian version of a source package: the one last fetched, else the suite's newest.
web_version() {
  local pkg=$1 known="$web_cache/versions/$1"
  if [[ -f "$known" ]]; then
    cat "$known"
    return
  fi
  web_lists
  mkdir -p "$web_cache/versions"
  apt-cache "${web_apt_opts[@]}" showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -V | tail -1 >"$known"
  cat "$known"
}

# Unpacks a source package into $web_root/src/<pkg>-<version> and prints that folder.
web_source() {
  local pkg=$1 version
  version=$(web_version "$pkg")
  local dir="$web_root/src/$pkg-${version//[:~]/_}"
  if [[ ! -f "$dir/.unpacked" ]]; then
    web_lists
    rm -rf "$dir" "$dir.tmp"
    mkdir -p "$dir.tmp"
    # A source whose Debian diff cannot be had still builds from its upstream tarball, which is
    # what the web build needs of it.
    if ! (cd "$dir.tmp" && apt-get "${web_apt_opts[@]}" -qq source "$pkg=$version" >/dev/null 2>&1); then
      local orig
      orig=$(find "$dir.tmp" -maxdepth 1 -name '*.orig.tar.*' | head -1)
      [[ -n "$orig" ]] || { echo "web: cannot fetch the source of $pkg $version" >&2; return 1; }
      tar -xf "$orig" -C "$dir.tmp"
    fi
    local top
    top=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$top" "$dir"
    rm -rf "$dir.tmp"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

web_jobs=${WEB_JOBS:-$(nproc)}
WEB_PREFIX="$web_root/prefix"
mkdir -p "$WEB_PREFIX/include" "$WEB_PREFIX/lib"

# Runs build_<name> once for the library's version; its stamp records what was built.
web_library() {
  local name=$1 pkg=$2 version stamp
  [[ -f "$web_cache/versions/$pkg" ]] || web_lists
  version=$(web_version "$pkg")
  stamp="$web_root/built/$name-${version//[:~]/_}"
  [[ -f "$stamp" ]] && return 0
  web_lists
  local src
  src=$(web_source "$pkg")
  echo "web: building $name $version for the web"
  local started=$SECONDS
  local rc=0
  (set -euo pipefail; "build_$name" "$src") >"$web_root/build-$name.log" 2>&1 || rc=$?
  if ((rc != 0)); then
    echo "web: building $name failed, see $web_root/build-$name.log" >&2
    tail -20 "$web_root/build-$name.log" >&2
    return 1
  fi
  mkdir -p "$web_root/built"
  echo "$version built in $((SECONDS - started)) s" >"$stamp"
}

build_sdl2() {
  local src=$1 b="$1/build-web"
  rm -rf "$b"
  emcmake cmake -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  cmake --build "$b" -j "$web_jobs"
  cmake --install "$b"
}

build_gmp() {
  local src=$1
  # The Debian source leaves out the manual: the build must not ask for it.
  sed -i 's/ doc\/Makefile//; s/doc\/Makefile //' "$src/configure"
  sed -i 's/^SUBDIRS = tests mpn mpz mpq mpf printf scanf rand cxx demos tune doc/SUBDIRS = mpn mpz mpq mpf printf scanf rand cxx/' \
    "$src/Makefile.in"
  (cd "$src" && make distclean >/dev/null 2>&1 || true)
  (cd "$src" && emconfigure ./configure --host=none --disable-assembly --enable-cxx --disable-shared \
    --enable-static --prefix="$WEB_PREFIX" CFLAGS=-O2 CXXFLAGS=-O2 &&
    emmake make -j "$web_jobs" && emmake make install)
}

build_sqlite() {
  local src=$1
  # The amalgamation is generated on this machine first (it needs tclsh), then compiled for the web.
  mkdir -p "$src/native"
  (cd "$src/native" && ../configure --disable-tcl >/dev/null && make sqlite3.c sqlite3.h)
  emcc -O2 -c "$src/native/sqlite3.c" -o "$src/native/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
  emar rcs "$WEB_PREFIX/lib/libsqlite3.a" "$src/native/sqlite3.o"
  cp "$src/native/sqlite3.h" "$WEB_PREFIX/include/"
}

build_nettle() {
  local src=$1
  (cd "$src" && make distclean >/dev/null 2>&1 || true)
  (cd "$src" && emconfigure ./configure --host=none --disable-assembly --disable-shared --disable-public-key \
    --disable-documentation --disable-openssl --disable-fat --prefix="$WEB_PREFIX" CFLAGS=-O2 &&
    emmake make -j "$web_jobs" libnettle.a && emmake make install-headers &&
    cp libnettle.a "$WEB_PREFIX/lib/")
}

build_pixman() {
  local src=$1 b="$1/build-web"
  rm -rf "$b"
  (cd "$src" && emconfigure ./configure --host=none --disable-shared --enable-static --disable-gtk --disable-libpng \
    --disable-openmp --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd \
    --disable-arm-neon --disable-mips-dspr2 --disable-loongson-mmi --prefix="$WEB_PREFIX" CFLAGS=-O2 &&
    emmake make -j "$web_jobs" -C pixman && emmake make -C pixman install)
  mkdir -p "$WEB_PREFIX/lib/pkgconfig"
  cp "$src/pixman-1.pc" "$WEB_PREFIX/lib/pkgconfig/"
}

build_cairo() {
  local src=$1
  # Debian's patches leave configure.ac newer than what was generated from it: keep the generated
  # files (this build has no automake of that version to make them again).
  touch "$src/aclocal.m4"
  sleep 1
  touch "$src/configure" "$src/config.h.in"
  find "$src" -name Makefile.in -exec touch {} +
  (cd "$src" && emconfigure ./configure --host=none \
    pixman_CFLAGS="-I$WEB_PREFIX/include/pixman-1" pixman_LIBS="-L$WEB_PREFIX/lib -lpixman-1" \
    --disable-shared --enable-static --disable-xlib --disable-xcb --disable-xlib-xrender --disable-ft \
    --disable-fc --disable-png --disable-ps --disable-pdf --disable-svg --disable-script \
    --disable-interpreter --disable-trace --disable-gobject --disable-valgrind --disable-full-testing \
    --enable-pthread=no --disable-egl --disable-glx --disable-wgl --disable-quartz --prefix="$WEB_PREFIX" \
    CFLAGS="-O2 -DCAIRO_NO_MUTEX=1" ax_cv_c_float_words_bigendian=no &&
    emmake make -j "$web_jobs" -C src libcairo.la && emmake make -C src install-libLTLIBRARIES \
    install-cairoincludeHEADERS install-nodist_cairoincludeHEADERS)
  test -f "$WEB_PREFIX/lib/libcairo.a"
}

web_libraries() {
  web_library sdl2 libsdl2
  web_library gmp gmp
  web_library sqlite sqlite3
  web_library nettle nettle
  web_library pixman pixman
  web_library cairo cairo
  # Compiled by the web CMake from their sources.
  WEB_IMGUI=$(web_source imgui)
  WEB_PUGIXML=$(web_source pugixml)
  export WEB_PREFIX WEB_IMGUI WEB_PUGIXML
}
