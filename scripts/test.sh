#!/usr/bin/env bash
# Installs what is missing, builds Veltrano and runs the whole test suite, then
# the same suite and the fuzz targets' replays in the sanitizer build
# (scripts/sanitize.sh). Arguments go to both ctest runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
# The preview's browser engine cannot use its sandbox when run as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
(cd build && ctest --output-on-failure -j "$(nproc)" "$@")
bash scripts/sanitize.sh "$@"
