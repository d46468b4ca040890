#!/usr/bin/env bash
# k7duo send against a private CUPS scheduler: exact bytes and title through the queue
# "K-7Duo", the message for a missing queue, and a clear error when no scheduler runs.
# Usage: send_test.sh PATH_TO_K7DUO
set -u
k7duo=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/private_cupsd.sh"
cupsd_require

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d /tmp/k7send.XXXXXX)
trap 'cupsd_stop; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data K7_CODEPAGE=1252
printf 'ABC\r\n' > "$work/abc.csv"
# ESC D, then the page records, "ABC" and ESC E: the bytes of one default page.
printf '\033D\033F0\033K0\033G1\033S3\033G1\033P0\033Y\033R001ABC\033E' > "$work/expected.bin"

cupsd_start || exit 1
cupsd_add_capture_queue K-7Duo

# 1. The chosen path is CUPS when the scheduler has the queue, and the job arrives byte for byte.
unset K7_SPOOLER
if ! "$k7duo" send "$work/abc.csv" 2>"$work/err1" >"$work/out1"; then
  fail "send through CUPS failed: $(cat "$work/err1")"
fi
grep -q "CUPS" "$work/err1" || fail "send did not say it uses CUPS: $(cat "$work/err1")"
# As lp does, it says which queue on which server took the job, and the job's id.
grep -qF "k7duo: queue \"K-7Duo\" on socket $CUPS_SERVER took the job: request id is K-7Duo-1" "$work/out1" ||
  fail "send did not name the queue, server and job: $(cat "$work/out1")"
if cupsd_wait_jobs 1; then
  cmp -s "$work/expected.bin" "$CAPTURE_DIR/job-1.prn" || fail "captured bytes differ: $(xxd "$CAPTURE_DIR/job-1.prn")"
  [ "$(cat "$CAPTURE_DIR/job-1.title")" = "K-7DuoPC Document" ] || fail "title was '$(cat "$CAPTURE_DIR/job-1.title")'"
else
  fail "no job arrived"
fi

# 2. A larger document arrives whole (the writer buffers; nothing is lost at chunk edges).
for i in $(seq 1 4000); do printf 'LINE%05d,,3\r\n' "$i"; done > "$work/big.csv"
"$k7duo" send "$work/big.csv" --output "$work/big.bin" 2>/dev/null || fail "composing the big job failed"
K7_SPOOLER=cups "$k7duo" send "$work/big.csv" 2>"$work/err2" || fail "big send failed: $(cat "$work/err2")"
if cupsd_wait_jobs 2; then
  cmp -s "$work/big.bin" "$CAPTURE_DIR/job-2.prn" || fail "big job bytes differ"
fi

# 3. No queue "K-7Duo": the design's message and a failing exit, nothing captured.
lpadmin -x K-7Duo
if K7_SPOOLER=cups "$k7duo" send "$work/abc.csv" 2>"$work/err3"; then fail "send without the queue succeeded"; fi
grep -q "Unable to open printer." "$work/err3" || fail "missing queue message: $(cat "$work/err3")"
grep -q "no queue" "$work/err3" || fail "missing queue detail: $(cat "$work/err3")"

# 4. No scheduler at all: a clear error, not a hang.
cupsd_stop_daemon_only() { kill "$CUPSD_PID"; wait "$CUPSD_PID" 2>/dev/null; CUPSD_PID=; }
cupsd_stop_daemon_only
if K7_SPOOLER=cups timeout 60 "$k7duo" send "$work/abc.csv" 2>"$work/err4"; then fail "send without a scheduler succeeded"; fi
grep -q "Unable to open printer." "$work/err4" || fail "no-scheduler message: $(cat "$work/err4")"
grep -qi "scheduler" "$work/err4" || fail "no-scheduler detail: $(cat "$work/err4")"

[ "$(find "$CAPTURE_DIR" -name 'job-*.prn' | wc -l)" -eq 2 ] || fail "unexpected jobs were captured"
if [ "$failures" -eq 0 ]; then echo "cups send: all checks passed"; exit 0; fi
exit 1
