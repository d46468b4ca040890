#!/usr/bin/env bash
# Starts a private cupsd with two socket:// queues printing to one loopback listener: "K-7Duo"
# (k7duo-queue) and "Label" (CUPS's label driver, model drv:///sample.drv/dymo.ppd); makes a
# one-page 9 x 30 mm PDF and runs cups_print_bench on it.
# Usage: run_print_bench.sh BUILD_DIR [BENCHMARK OPTIONS]
# (default options: --benchmark_repetitions=5; any given replace them)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: a private cupsd needs root"
  exit 77
fi
source "$root/tests/cups/private_cupsd.sh"
work=$(mktemp -d /tmp/k7printbench.XXXXXX)
chmod 755 "$work"
listener=
trap '[ -n "$listener" ] && kill "$listener" 2>/dev/null; cupsd_stop; rm -rf "$work"' EXIT

program() { find "$build" -name "$1" -type f -perm -u+x -print -quit; }
mkdir -p "$work/driver/3" "$work/printed"
ln -s "$(find "$build" -name K-7.so -print -quit)" "$work/driver/3/K-7.so"
export K7_PRINTER_DATA=$work/printers
export CUPSD_ENV="K7_PRINTER_DATA=$K7_PRINTER_DATA K7_DRIVER_DIR=$work/driver"
cupsd_start
cupsd_filter_folder
"$(program k7_tcp_printer)" "$work/printed" > "$work/port" &
listener=$!
for _ in $(seq 1 50); do [ -s "$work/port" ] && break; sleep 0.1; done
uri=socket://127.0.0.1:$(head -1 "$work/port")
CUPS_SERVERBIN=$CUPSD_DIR/bin K7DRIVER=$(program k7driver) K7_RASTERTOK7=$(program rastertok7) \
  bash "$root/driver/cups/k7duo-queue" install "$uri" >/dev/null
lpadmin -p Label -E -v "$uri" -m drv:///sample.drv/dymo.ppd 2>&1 | grep -v 'deprecated' >&2 || true
lpoptions -p Label -o PageSize=w81h252 >/dev/null

# The same page for both: 9 x 30 mm with a rectangle and a line of lettering.
gs -q -sDEVICE=pdfwrite -dDEVICEWIDTHPOINTS=25.51 -dDEVICEHEIGHTPOINTS=85.04 -dFIXEDMEDIA -o "$work/doc.pdf" \
  -c "5 40 10 20 rectfill /Helvetica findfont 6 scalefont setfont 8 10 moveto 90 rotate (CABLE 1-A) show showpage"

[ $# -ge 2 ] || set -- "$1" --benchmark_repetitions=5
K7_BENCH_DOC=$work/doc.pdf K7_BENCH_PRINTED=$work/printed "$(program cups_print_bench)" "${@:2}"
