#!/usr/bin/env bash
# Builds Veltrano and its fuzz targets with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang) into ./build-sanitize and runs the whole
# test suite there, the fuzz targets over their seeds and past findings
# included. Any finding fails the run. Arguments go to ctest.
#   scripts/sanitize.sh --build [TARGET...]   only configure and build (what
#                                             scripts/fuzz.sh uses)
# BUILD_DIR chooses another build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build-sanitize}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 with line tables only: symbolised stacks at a fraction of the build time
# of -O2 -g.
cmake -S . -B "$BUILD_DIR" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DVELTRANO_FUZZ=ON -DVELTRANO_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
if [ "${1:-}" = "--build" ]; then
  shift
  targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  exec cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
# The preview's browser engine cannot use its sandbox when run as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
# Stacks with function names and lines.
ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer || true)}"
export ASAN_SYMBOLIZER_PATH
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" "$@"
