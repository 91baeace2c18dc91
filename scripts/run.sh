#!/usr/bin/env bash
# Installs what is missing, builds Veltrano and starts it. Arguments go to the
# editor (for example a file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting Veltrano on a virtual X server (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/veltrano "$@"
fi
exec ./build/veltrano "$@"
