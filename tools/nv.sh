#!/usr/bin/env bash
# Builds Norvanta and starts it (run) or runs every test (test), installing
# what a fresh Debian 12 machine lacks. Safe to run again and again.
#   tools/nv.sh run [model]   build, then start nv100 (needs a display)
#   tools/nv.sh test          build, then run every test with ctest
#   tools/nv.sh sanitize      the same tests, fuzz replays among them, in a
#                             clang build with the address, undefined-behaviour,
#                             float-cast and function-type sanitizers
#   tools/nv.sh fuzz [seconds] [target]
#                             fuzz every target (or those whose name matches
#                             the pattern) for the given time each (60 s) with
#                             clang's libFuzzer; crashing inputs are kept in
#                             the target's corpus folder
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(python3 g++ cmake ninja-build ccache mold pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev libgl-dev libsuitesparse-dev libopenblas-dev libpoppler-qt6-dev libzip-dev
          fonts-liberation2 fonts-dejavu-core libsqlite3-dev libfreexl-dev libtiff-dev
          mdbtools-dev libglib2.0-dev libpcre2-dev libproj-dev)
# The outside tools the tests check our files with, and the X server and
# window manager a test frames real windows under (and presses their pointer
# through, by the X test input library).
CHECK_PACKAGES=(gdal-bin proj-bin mdbtools poppler-utils python3-xlrd python3-xlwt xvfb openbox libxtst6)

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

# build DIR [cmake options...] [--target T...]
build() {
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = --target ]; then
      targets+=("$2")
      shift 2
    else
      options+=("$1")
      shift
    fi
  done
  cmake -S . -B "$dir" -G Ninja -DNV_BUILD_BENCH=OFF "${options[@]}" >/dev/null
  cmake --build "$dir" -j "$(nproc)" ${targets[@]:+--target "${targets[@]}"}
}

# run_tests_in_own_temp DIR: ctest in DIR with the temporary folder and the
# runtime folder each a fresh empty one of this run's, so no test meets
# another run's files. Each test program runs in folders of its own inside
# that temporary folder (cmake/test_in_own_folders.sh: <test>/t, its home,
# settings and data folders), removed when it left its temporary folder
# empty: anything left in either folder at the end, in a test's own
# temporary folder among them, fails the run, named. The
# temporary folder is open to all as the system's is (a test run as root
# starts the program as another user from a folder in it); the runtime
# folder is this user's alone, as the system makes it.
run_tests_in_own_temp() {
  local dir=$1 run status=0 left
  run=$(mktemp -d "${TMPDIR:-/tmp}/nvt-XXXXXX")
  chmod 711 "$run"
  mkdir -m 1777 "$run/tmp"
  mkdir -m 700 "$run/runtime"
  (cd "$dir" && TMPDIR="$run/tmp" XDG_RUNTIME_DIR="$run/runtime" ctest --output-on-failure -j "$(nproc)") ||
    status=$?
  # A test's own folder left behind (its t, the temporary folder, not
  # empty) is named by what it holds; anything else is named itself.
  left=$(cd "$run" && {
    find runtime -mindepth 1 -maxdepth 1
    for d in tmp/* tmp/.[!.]*; do
      [ -e "$d" ] || continue
      if [ -d "$d/t" ]; then find "$d/t" -mindepth 1 -maxdepth 1; else echo "$d"; fi
    done
  } | sort)
  if [ -n "$left" ]; then
    echo "The tests left these in the temporary folders:" >&2
    echo "$left" | sed 's/^/  /' >&2
    [ "$status" -ne 0 ] || status=1
  fi
  rm -rf "$run"
  return "$status"
}

# Builds the fuzz targets into build-fuzz and runs each in turn (a small
# quarantine keeps the many short runs from touching fresh pages). New
# coverage goes to build-fuzz/fuzz-work/<target>; crashes, leaks, time-outs
# and out-of-memory inputs land in the committed corpus folder, to be mended
# and kept as replay cases.
fuzz() {
  local seconds=${1:-60} pattern=${2:-.}
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DNV_FUZZ=ON -DNV_BUILD_BENCH=OFF >/dev/null
  local names=() corpora=() name corpus
  while read -r name corpus; do
    [[ "$name" =~ $pattern ]] || continue
    names+=("$name")
    corpora+=("$corpus")
  done <build-fuzz/fuzz_targets.txt
  if [ ${#names[@]} -eq 0 ]; then
    echo "no fuzz target matches '$pattern'" >&2
    return 2
  fi
  cmake --build build-fuzz -j "$(nproc)" --target "${names[@]/#/fuzz_}"
  local failed=() i
  for i in "${!names[@]}"; do
    name=${names[$i]}
    corpus=${corpora[$i]}
    mkdir -p "build-fuzz/fuzz-work/$name"
    echo "== fuzz_$name for ${seconds}s"
    ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=16 \
      "build-fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$corpus/" "build-fuzz/fuzz-work/$name" "$corpus" ||
      failed+=("$name")
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz targets that failed: ${failed[*]}" >&2
    return 1
  fi
}

mode=${1:-test}
[ $# -gt 0 ] && shift
case "$mode" in
  test) PACKAGES+=("${CHECK_PACKAGES[@]}") ;;
  sanitize) PACKAGES+=(clang libclang-rt-14-dev "${CHECK_PACKAGES[@]}") ;;
  fuzz) PACKAGES+=(clang libclang-rt-14-dev) ;;
esac
install_missing
case "$mode" in
  run)
    # Only the program and what it runs on: no tests, fuzz replays or benchmarks.
    build build --target nv_program
    exec build/bin/nv100 "$@"
    ;;
  test)
    python3 tools/check_layers.py
    python3 tools/check_homes.py
    build build
    run_tests_in_own_temp build
    ;;
  sanitize)
    CC=clang CXX=clang++ build build-asan -DNV_SANITIZE=ON
    cd build-asan && ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$(nproc)"
    ;;
  fuzz)
    fuzz "$@"
    ;;
  *)
    echo "usage: tools/nv.sh run|test|sanitize|fuzz [seconds] [target]" >&2
    exit 2
    ;;
esac
