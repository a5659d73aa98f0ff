#!/usr/bin/env bash
# Builds Norvanta and starts it (run) or runs every test (test), installing
# what a fresh Debian 12 machine lacks. Safe to run again and again.
#   tools/nv.sh run [model]   build, then start nv100 (needs a display)
#   tools/nv.sh test          build, then run every test with ctest
#   tools/nv.sh sanitize      the same tests in an address/UB sanitizer build
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(g++ cmake ninja-build ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev libgl-dev libsuitesparse-dev libopenblas-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

mode=${1:-test}
[ $# -gt 0 ] && shift
install_missing
case "$mode" in
  run)
    build build
    exec build/bin/nv100 "$@"
    ;;
  test)
    build build
    cd build && ctest --output-on-failure -j "$(nproc)"
    ;;
  sanitize)
    build build-asan -DNV_SANITIZE=ON -DNV_BUILD_BENCH=OFF
    cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: tools/nv.sh run|test|sanitize" >&2
    exit 2
    ;;
esac
