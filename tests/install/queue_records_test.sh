#!/usr/bin/env bash
# The queues k7duo-queue installs, as the package's maintainer scripts treat them, against a
# private scheduler: listed by "k7duo-queue list"; on removal (not on upgrade) stopped and
# refusing new jobs at once with a reason that says what to do; printing again after the
# package is installed again; deleted, with the printers' data, on purge.
# Usage: queue_records_test.sh K7DRIVER RASTERTOK7
set -uo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: a private cupsd needs root"
  exit 77
fi
command -v cupsd >/dev/null || { echo "SKIP: cupsd is not installed"; exit 77; }

k7driver=$1 rastertok7=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
debian=$root/cmake/debian
source "$here/../cups/private_cupsd.sh"

work=$(mktemp -d /tmp/k7records.XXXXXX)
chmod 755 "$work"
trap 'cupsd_stop; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
has() { grep -qF -- "$2" "$1" || fail "'$2' not in: $(cat "$1")"; }

export K7_PRINTER_DATA=$work/lib/printers K7_QUEUE_RECORDS=$work/lib/queues
# The scripts also refresh the desktop's caches; this shared machine's are left alone.
mkdir -p "$work/bin"
for tool in update-mime-database update-desktop-database gtk-update-icon-cache; do
  printf '#!/bin/sh
exit 0
' > "$work/bin/$tool"
  chmod 755 "$work/bin/$tool"
done
export PATH=$work/bin:$PATH
cupsd_start || exit 1
cupsd_filter_folder
queue() { CUPS_SERVERBIN=$CUPSD_DIR/bin K7DRIVER=$k7driver K7_RASTERTOK7=$rastertok7 bash "$root/driver/cups/k7duo-queue" "$@"; }

queue list > "$work/none.txt"
has "$work/none.txt" "no queues installed"
queue install "k7capture:$CAPTURE_DIR" >/dev/null
queue install "k7capture:$CAPTURE_DIR" Second >/dev/null
[ "$(cat "$K7_QUEUE_RECORDS")" = "$(printf 'K-7Duo\nSecond')" ] || fail "records: $(cat "$K7_QUEUE_RECORDS")"
queue list > "$work/list.txt"
has "$work/list.txt" "K-7Duo: is idle"
has "$work/list.txt" "Second: is idle"

# An upgrade leaves the queues alone.
sh "$debian/prerm" upgrade 1.0 > "$work/upgrade.txt"
lpstat -a K-7Duo | grep -q 'accepting requests' || fail "an upgrade stopped the queue: $(lpstat -a K-7Duo)"

# Removal: each queue stops and refuses new jobs with the reason.
sh "$debian/prerm" remove > "$work/remove.txt"
has "$work/remove.txt" 'queue "K-7Duo" stopped and refuses jobs'
has "$work/remove.txt" 'queue "Second" stopped and refuses jobs'
printf 'x' > "$work/doc.txt"
lp -d K-7Duo "$work/doc.txt" > "$work/lp.txt" 2>&1 && fail "a job was taken after removal: $(cat "$work/lp.txt")"
has "$work/lp.txt" "not accepting jobs"
lpstat -a K-7Duo > "$work/reason.txt"
has "$work/reason.txt" "The K-7Duo driver package was removed: reinstall it"
queue list > "$work/stopped.txt"
has "$work/stopped.txt" "not accepting"

# Installing again: the queues print again.
sh "$debian/postinst" configure > "$work/configure.txt"
has "$work/configure.txt" 'queue "K-7Duo" accepts and prints jobs again'
lp -d K-7Duo -o raw "$work/doc.txt" >/dev/null || fail "the queue takes no job after reinstallation"
cupsd_wait_jobs 1 || fail "the job after reinstallation did not print"

# Uninstalling one queue forgets it; purge deletes the rest and the data.
queue uninstall Second >/dev/null
[ "$(cat "$K7_QUEUE_RECORDS")" = K-7Duo ] || fail "records after uninstall: $(cat "$K7_QUEUE_RECORDS")"
sh "$debian/postrm" purge > "$work/purge.txt" 2>&1
has "$work/purge.txt" 'queue "K-7Duo" deleted'
lpstat -p K-7Duo >/dev/null 2>&1 && fail "the queue is still there after purge"
[ -e "$work/lib" ] && fail "the printers' data is still there after purge: $(ls -R "$work/lib")"

if [ "$failures" -ne 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "queue records: all checks passed"
