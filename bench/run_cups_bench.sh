#!/usr/bin/env bash
# Starts a private cupsd with the queue "K-7Duo", makes a 4000-page document and its job
# bytes, and runs cups_send_bench. Usage: run_cups_bench.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/cups/private_cupsd.sh"
cupsd_start
trap cupsd_stop EXIT
cupsd_add_capture_queue K-7Duo
work=$CUPSD_DIR/bench
mkdir -p "$work"
export XDG_CONFIG_HOME=$work/config K7_CODEPAGE=1252 K7_SPOOLER=cups
for i in $(seq 1 4000); do printf 'CABLE-%05d,,1\r\n' "$i"; done > "$work/doc.csv"
"$build/editor/cli/k7duo" convert "$work/doc.csv" "$work/doc.ktd"
"$build/editor/cli/k7duo" send "$work/doc.ktd" --output "$work/doc.job"
K7DUO=$build/editor/cli/k7duo K7_BENCH_KTD=$work/doc.ktd K7_BENCH_JOB=$work/doc.job \
  "$build/bench/cups_send_bench" "${@:2}"
