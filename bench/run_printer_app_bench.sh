#!/usr/bin/env bash
# Starts a private cupsd with the queue "K-7Duo" (rastertok7, capture backend) and
# k7duo-printer-app on a localhost port with a file device, writes the same 200 pages as PWG
# raster and as the CUPS raster the queue's filter takes, and runs printer_app_bench.
# Usage (as root): run_printer_app_bench.sh BUILD_DIR [benchmark options]
set -eu
build=$(cd "${1:-build}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/cups/private_cupsd.sh"
work=$(mktemp -d /tmp/k7appbench.XXXXXX)
chmod 755 "$work"
app_pid=
trap '[ -n "$app_pid" ] && kill "$app_pid"; cupsd_stop; rm -rf "$work"' EXIT

mkdir -p "$work/driver/3" "$work/out"
ln -s "$build/driver/render/K-7.so" "$work/driver/3/K-7.so"
export K7_PRINTER_DATA=$work/printers K7_DRIVER_DIR=$work/driver
export CUPSD_ENV="K7_PRINTER_DATA=$K7_PRINTER_DATA K7_DRIVER_DIR=$K7_DRIVER_DIR"
cupsd_start
cupsd_filter_folder
CUPS_SERVERBIN=$CUPSD_DIR/bin K7DRIVER=$build/tools/k7driver/k7driver K7_RASTERTOK7=$build/driver/cups/rastertok7 \
  bash "$root/driver/cups/k7duo-queue" install "k7capture:$CAPTURE_DIR" >/dev/null

port=$((20000 + RANDOM % 20000))
"$build/driver/app/k7duo-printer-app" server -o state-folder="$work/state" -o server-port=$port \
  -o log-file="$work/app.log" &
app_pid=$!
for _ in $(seq 1 50); do
  "$build/driver/app/k7duo-printer-app" add -u "ipp://localhost:$port/ipp/system" -d K-7Duo -m k7duo \
    -v "file://$work/out" >/dev/null 2>&1 && break
  sleep 0.1
done

"$build/tests/k7_make_raster" "$work/pages.pwg" pwg 8 9 30 200
"$build/tests/k7_make_raster" "$work/pages.ras" cups 8 9 30 200 269 0 0
K7_BENCH_APP_URI=ipp://localhost:$port/ipp/print/K-7Duo K7_BENCH_PWG=$work/pages.pwg K7_BENCH_RAS=$work/pages.ras \
  "$build/bench/printer_app_bench" "${@:2}"
