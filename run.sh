#!/usr/bin/env bash
# One entry point for a fresh machine:
#   ./run.sh [game options]   build, then play (in a window; without a display, headless: the menu, the
#                             shop and an AREA2 flight, played by content/input/first_run.txt)
#   ./run.sh test             install what is missing, build, run every test
#   ./run.sh bench            build, then run every benchmark
set -euo pipefail

# Debian packages the build and the tests need. Add new ones here.
PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libbullet-dev libglm-dev nlohmann-json3-dev
  libsdl2-dev libimgui-dev libepoxy-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  python3
)

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
JOBS="$(nproc 2>/dev/null || echo 4)"

say() { printf '[run.sh] %s\n' "$*"; }
die() { printf '[run.sh] error: %s\n' "$*" >&2; exit 1; }

install_missing_packages() {
  local missing=() pkg status
  for pkg in "${PACKAGES[@]}"; do
    status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
    if [[ "$status" != "install ok installed" ]]; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  say "installing missing packages: ${missing[*]}"
  local sudo=()
  if [[ "$(id -u)" != 0 ]]; then
    command -v sudo >/dev/null 2>&1 || die "not root and no sudo: install ${missing[*]} by hand"
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

configure() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

build() {
  cmake --build "$BUILD_DIR" -j"$JOBS"
}

cmd_test() {
  install_missing_packages
  configure
  build
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$JOBS"
}

cmd_bench() {
  install_missing_packages
  configure -DPAYLOAD_BENCH=ON
  build
  local found=0 exe
  for exe in "$BUILD_DIR"/bench_*; do
    [[ -f "$exe" && -x "$exe" ]] || continue
    found=1
    say "running $(basename "$exe")"
    "$exe"
  done
  ((found)) || die "no benchmarks were built (bench/<folder>/*.cpp)"
}

cmd_play() {
  if [[ ! -f "$ROOT/app/CMakeLists.txt" ]]; then
    die "the game executable is not part of this checkout yet (app/ has no CMakeLists.txt); './run.sh test' runs the tests"
  fi
  install_missing_packages
  configure
  build
  local exe="$BUILD_DIR/app/payload"
  [[ -x "$exe" ]] || die "the build did not produce $exe"
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    # No display: the window cannot open, so the game runs headless.
    if (($# == 0)); then
      say "no display: playing the menu, the shop and AREA2 headless with content/input/first_run.txt (./run.sh --help lists the options)"
      exec "$exe" --headless --scene Opening --input "$ROOT/content/input/first_run.txt"
    fi
    local arg headless=0
    for arg in "$@"; do
      [[ "$arg" == --headless || "$arg" == --help || "$arg" == -h ]] && headless=1
    done
    if ((headless == 0)); then
      say "no display: adding --headless"
      exec "$exe" --headless "$@"
    fi
  fi
  exec "$exe" "$@"
}

case "${1:-}" in
  test) shift; cmd_test "$@" ;;
  bench) shift; cmd_bench "$@" ;;
  *) cmd_play "$@" ;;
esac
