#!/usr/bin/env bash
# Set-up, build, run and test VTLSoft on Debian 12.
#   bash scripts/vtl.sh run    install what the program needs, build only the program, start it
#   bash scripts/vtl.sh test   install what is missing, build, run every test (also under ASan/UBSan)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
# ccache (wired in CMakeLists.txt): paths relative to the checkout, so clones and work trees
# share the cache in ~/.cache/ccache.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
# Room for both builds (plain and sanitizer) of a few clones; ccache's 5 GB default evicts the
# first build's objects while the second one is written.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

# What building and running the program needs; the tests need the rest as well.
PROGRAM_PACKAGES=(build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev
  libcurl4-openssl-dev libjpeg-dev ccache qt6-translations-l10n
  fonts-dejavu-core)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-dbfread python3-dbf python3-aiosmtpd openssl socat
  clang-14 libclang-rt-14-dev xvfb openbox x11-utils libxcb1-dev)

install_missing() { # packages...
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
  fi
}

asan_ctest() { # ctest arguments...
  (cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions="$ROOT/scripts/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure "$@")
}

build() { # dir, target (all: everything), extra cmake args...
  local dir=$1 target=$2; shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTL_WERROR="$werror" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)" --target "$target"
}

# CI builds (CI set, as .ci/run does) carry less debug information: compiling and above all
# linking the test programs costs much less. The developer's own builds keep full -g.
# CI builds also compile the program's and the tests' files in batches of six (unity build): a
# cold build takes well under half the time. The developer's own builds compile them one by
# one, so that a change to one file recompiles only that file.
# CI builds treat every compiler warning as an error, so that a new one fails the run the day it
# comes; the developer's own builds show them as warnings.
case "${CI:-}" in
  ""|false|0) plain_debug=full; asan_debug=full; unity=0; werror=OFF ;;
  *) plain_debug=none; asan_debug=lines; unity=6; werror=ON ;;   # line tables keep the sanitizers' reports readable
esac

jobs=$(nproc)
case "${1:-}" in
  run)
    # Only the program and its reference tables: the tests are built by `test`.
    install_missing "${PROGRAM_PACKAGES[@]}"
    build build vtlsoft -DVTL_TESTS=OFF -DVTL_DEBUG_INFO=full -DVTL_UNITY_BATCH=0
    exec ./build/vtlsoft
    ;;
  test)
    install_missing "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build all -DVTL_TESTS=ON -DVTL_DEBUG_INFO="$plain_debug" -DVTL_UNITY_BATCH="$unity"
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    # The layout check once more on a real X server with a window manager (frames, maximised
    # windows, a task bar), as an installer's desktop shows the windows.
    bash scripts/xcheck.sh build
    # Close requests as a window manager sends them (WM_DELETE_WINDOW), under CPU load, on a
    # bare X server and with openbox: one request closes the window every time.
    bash scripts/xclose.sh build
    # The journal parser under libFuzzer (clang, ASan, UBSan): the seed corpus and a short run
    # with a fixed seed; what it finds goes to a temporary folder, never into the checkout.
    build build-fuzz all -DCMAKE_CXX_COMPILER=clang++-14 -DVTL_FUZZ=ON
    fuzz_new=$(mktemp -d)
    build-fuzz/fuzz/journal_fuzz -runs=200000 -seed=1 -max_len=4096 "$fuzz_new" fuzz/corpus/journal
    rm -rf "$fuzz_new"
    build build-asan all -DVTL_TESTS=ON -DVTL_SANITIZE=ON -DVTL_DEBUG_INFO="$asan_debug" -DVTL_UNITY_BATCH="$unity"
    asan_log=$(mktemp)
    if ! asan_ctest -j "$jobs" 2>&1 | tee "$asan_log"; then
      # LeakSanitizer's own stop-the-world tracer now and then crashes as a loaded machine's test
      # program exits ("Tracer caught signal 11"): a fault of the tool, not a leak or a failed
      # test. Only when that is all that went wrong are the failed shards run once more.
      if grep -q 'Tracer caught signal' "$asan_log" &&
         ! grep -q -E '\[  FAILED  \]|ERROR: AddressSanitizer|detected memory leaks|runtime error:|\*\*\*Timeout' "$asan_log"; then
        echo "LeakSanitizer's tracer crashed at a program's exit; its shards run once more."
        asan_ctest --rerun-failed
      else
        rm -f "$asan_log"; exit 1
      fi
    fi
    rm -f "$asan_log"
    ;;
  bench)
    install_missing "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build-bench all -DVTL_BENCH=ON -DVTL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
    for b in build-bench/bench/*_bench; do "$b"; done
    ;;
  *)
    echo "usage: $0 run|test|bench" >&2; exit 2 ;;
esac
