#!/usr/bin/env bash
# Builds the editor and saves a picture of its main window to docs/k7propc-main-window.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${K7_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
QT_QPA_PLATFORM=offscreen "$build/editor/app/k7propc_screenshot" "$root/docs/k7propc-main-window.png"
echo "saved $root/docs/k7propc-main-window.png"
