#!/usr/bin/env bash
# Load: 50 Send jobs started at once from separate k7duo processes to one private CUPS queue.
# Every job arrives byte for byte, and the queue delivers them in the order it accepted them
# (ascending job ids).
# Usage: cups_load.sh PATH_TO_K7DUO
set -u
k7duo=$1
here=$(cd "$(dirname "$0")" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "needs root to start a private cupsd"; exit 77; }
command -v cupsd >/dev/null || { echo "cupsd is not installed"; exit 77; }
source "$here/../cups/private_cupsd.sh"
jobs=50

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d /tmp/k7load.XXXXXX)
trap 'cupsd_stop; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data K7_CODEPAGE=1252 K7_SPOOLER=cups
# Each job is its own document of 200 pages (about 13 KB), so no two jobs have the same bytes.
for n in $(seq 1 $jobs); do
  for p in $(seq 1 200); do printf 'J%02dP%03d,,1\r\n' "$n" "$p"; done > "$work/doc$n.csv"
  "$k7duo" send "$work/doc$n.csv" --output "$work/expected$n.bin" 2>/dev/null || fail "composing job $n"
done

cupsd_start || exit 1
install -m 0755 "$here/k7sequence" "$CUPSD_DIR/bin/backend/k7sequence"
lpadmin -p K-7Duo -E -v "k7sequence:$CAPTURE_DIR" -m raw 2>/dev/null || lpadmin -p K-7Duo -E -v "k7sequence:$CAPTURE_DIR"

pids=()
for n in $(seq 1 $jobs); do
  "$k7duo" send "$work/doc$n.csv" 2>"$work/err$n" &
  pids+=($!)
done
for n in $(seq 1 $jobs); do
  wait "${pids[$((n - 1))]}" || fail "sender $n: $(cat "$work/err$n")"
done

cupsd_wait_jobs $jobs || fail "not every job arrived"
# Delivered in ascending job ids, each once.
sort -n "$CAPTURE_DIR/order" | uniq > "$work/ids"
[ "$(wc -l < "$work/ids")" -eq $jobs ] || fail "expected $jobs distinct jobs, the backend saw: $(tr '\n' ' ' < "$CAPTURE_DIR/order")"
cmp -s "$CAPTURE_DIR/order" "$work/ids" || fail "delivery order differs from acceptance order: $(tr '\n' ' ' < "$CAPTURE_DIR/order")"
# Each sent document arrived whole exactly once.
(cd "$work" && sha256sum expected*.bin | cut -d' ' -f1 | sort) > "$work/sent"
(cd "$CAPTURE_DIR" && sha256sum job-*.prn | cut -d' ' -f1 | sort) > "$work/arrived"
cmp -s "$work/sent" "$work/arrived" || fail "the captured jobs are not the $jobs documents sent"

if [ "$failures" -eq 0 ]; then echo "cups load: $jobs jobs arrived whole and in order"; exit 0; fi
exit 1
