#!/usr/bin/env bash
# The printing-preferences tests that need CUPS, against a private scheduler with the queue
# "K-7Duo" and a home folder of their own for the user's lpoptions.
# Usage: printer_settings_cups.sh PATH_TO_K7_DRIVER_PREFS_TESTS
set -u
tests=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../cups/private_cupsd.sh"
cupsd_require

work=$(mktemp -d /tmp/k7prefs.XXXXXX)
trap 'cupsd_stop; rm -rf "$work"' EXIT
mkdir -p "$work/home"
cupsd_start || exit 1
cupsd_add_capture_queue K-7Duo

HOME=$work/home K7_TEST_CUPS=1 QT_QPA_PLATFORM=offscreen \
  "$tests" --gtest_filter='CupsDefaultsTest.*' --gtest_brief=1 || exit 1
[ -s "$work/home/.cups/lpoptions" ] || { echo "FAIL: no lpoptions in the home folder"; exit 1; }
grep -q '^Dest K-7Duo .*MediaType=Label12mm' "$work/home/.cups/lpoptions" \
  || { echo "FAIL: lpoptions: $(cat "$work/home/.cups/lpoptions")"; exit 1; }
echo "printer settings with CUPS: all checks passed"
