#!/usr/bin/env bash
# Load: 50 jobs started at once from separate processes to the queue "K-7Duo" of a private
# scheduler, set up by k7duo-queue: editor Send jobs (raw, from k7duo) mixed with application
# jobs (PDF documents through the queue's filters and the graphics driver). Every job arrives
# complete and once. The editor's jobs, each one request that the scheduler takes whole, are
# delivered in the order it accepted them (ascending job ids); an application's job gets its
# id before its document arrives, so the scheduler may rightly print a later job first.
# Usage: cups_load.sh K7DUO K7DRIVER RASTERTOK7 K7_DRIVER_LIBRARY
set -u
k7duo=$1 k7driver=$2 rastertok7=$3 library=$4
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "needs root to start a private cupsd"; exit 77; }
for tool in cupsd lp lpadmin gs; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
source "$here/../cups/private_cupsd.sh"
jobs=50

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d /tmp/k7load.XXXXXX)
chmod 755 "$work"
trap 'cupsd_stop; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data K7_CODEPAGE=1252 K7_SPOOLER=cups
# Odd jobs come from the editor: each its own document of 200 pages (about 13 KB), so no two
# have the same bytes. Even jobs come from applications: a PDF of 1 to 3 label pages.
for n in $(seq 1 2 $jobs); do
  for p in $(seq 1 200); do printf 'J%02dP%03d,,1\r\n' "$n" "$p"; done > "$work/doc$n.csv"
  "$k7duo" send "$work/doc$n.csv" --output "$work/expected$n.bin" 2>/dev/null || fail "composing job $n"
done
for pages in 1 2 3; do
  gs -q -sDEVICE=pdfwrite -dDEVICEWIDTHPOINTS=25.51 -dDEVICEHEIGHTPOINTS=85.04 -dFIXEDMEDIA \
    -o "$work/labels$pages.pdf" -c "$(for p in $(seq 1 $pages); do printf '5 40 10 20 rectfill showpage '; done)"
done

mkdir -p "$work/driver/3"
ln -s "$library" "$work/driver/3/K-7.so"
export K7_PRINTER_DATA=$work/printers
export CUPSD_ENV="K7_PRINTER_DATA=$K7_PRINTER_DATA K7_DRIVER_DIR=$work/driver"
cupsd_start || exit 1
cupsd_filter_folder
install -m 0755 "$here/k7sequence" "$CUPSD_DIR/bin/backend/k7sequence"
CUPS_SERVERBIN=$CUPSD_DIR/bin K7DRIVER=$k7driver K7_RASTERTOK7=$rastertok7 \
  bash "$root/driver/cups/k7duo-queue" install "k7sequence:$CAPTURE_DIR" >/dev/null || exit 1

pids=()
for n in $(seq 1 $jobs); do
  if [ $((n % 2)) -eq 1 ]; then
    "$k7duo" send "$work/doc$n.csv" 2>"$work/err$n" &
  else
    lp -d K-7Duo -t "application $n" "$work/labels$((n / 2 % 3 + 1)).pdf" >"$work/lp$n" 2>"$work/err$n" &
  fi
  pids+=($!)
done
for n in $(seq 1 $jobs); do
  wait "${pids[$((n - 1))]}" || fail "sender $n: $(cat "$work/err$n")"
done

cupsd_wait_jobs $jobs 120 || fail "not every job arrived"
# Each job delivered once.
sort -n "$CAPTURE_DIR/order" | uniq > "$work/ids"
[ "$(wc -l < "$work/ids")" -eq $jobs ] || fail "expected $jobs distinct jobs, the backend saw: $(tr '\n' ' ' < "$CAPTURE_DIR/order")"
# Each application job arrived as the driver's page data with all its pages.
app_ids=()
for n in $(seq 2 2 $jobs); do
  id=$(sed -n 's/^request id is K-7Duo-\([0-9]*\).*/\1/p' "$work/lp$n")
  [ -n "$id" ] || { fail "application job $n got no id: $(cat "$work/lp$n")"; continue; }
  app_ids+=("$id")
  pages=$((n / 2 % 3 + 1))
  summary=$("$k7duo" decode "$CAPTURE_DIR/job-$id.prn" 2>&1 | tail -1)
  [[ $summary == *"end of data, $pages pages" ]] || fail "application job $n (id $id): $summary, expected $pages pages"
done
# Each sent document arrived whole exactly once: the captured jobs other than the
# application ones are exactly the editor's documents.
(cd "$work" && sha256sum expected*.bin | cut -d' ' -f1 | sort) > "$work/sent"
(cd "$CAPTURE_DIR" && for f in job-*.prn; do
   id=${f#job-}; id=${id%.prn}
   [[ " ${app_ids[*]} " == *" $id "* ]] || sha256sum "$f"
 done | cut -d' ' -f1 | sort) > "$work/arrived"
cmp -s "$work/sent" "$work/arrived" || fail "the captured editor jobs are not the $((jobs / 2)) documents sent"
# The editor's jobs in the order of acceptance.
grep -vxF -f <(printf '%s\n' "${app_ids[@]}") "$CAPTURE_DIR/order" > "$work/editor_order"
[ "$(wc -l < "$work/editor_order")" -eq $((jobs / 2)) ] || fail "expected $((jobs / 2)) editor jobs, the backend saw: $(tr '\n' ' ' < "$work/editor_order")"
sort -n "$work/editor_order" | cmp -s - "$work/editor_order" ||
  fail "editor jobs delivered out of acceptance order: $(tr '\n' ' ' < "$CAPTURE_DIR/order")"

if [ "$failures" -eq 0 ]; then echo "cups load: $jobs editor and application jobs arrived whole, the editor's in order"; exit 0; fi
exit 1
