#!/usr/bin/env bash
# Builds the programs and saves pictures of the editor's main window and the printer settings
# pages to docs/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${K7_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
QT_QPA_PLATFORM=offscreen "$build/editor/app/k7propc_screenshot" "$root/docs/k7propc-main-window.png"
echo "saved $root/docs/k7propc-main-window.png"
QT_QPA_PLATFORM=offscreen "$build/driver/prefs/k7prefs_screenshot" \
  "$root/docs/k7-printer-settings-page-setting.png" "$root/docs/k7-printer-settings-graphics.png"
echo "saved $root/docs/k7-printer-settings-page-setting.png and $root/docs/k7-printer-settings-graphics.png"
