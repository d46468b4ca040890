#!/usr/bin/env bash
# Send jobs against a private CUPS scheduler that fails: the scheduler stopped in the middle
# of a job or before it confirms one, the queue deleted between two jobs of one process, the
# backend failing. Each shows its message; no job is lost, delivered in part or reported as
# sent when it was not.
# Usage: cups_faults.sh PATH_TO_K7DUO PATH_TO_K7_SEND_STEPS
set -u
k7duo=$1
steps=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../cups/private_cupsd.sh"
cupsd_require

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
has() { grep -qF -- "$2" "$1" || fail "'$2' not in: $(cat "$1")"; }
captured() { find "$CAPTURE_DIR" -name 'job-*.prn' | wc -l; }
backend_failures() { grep -c "Backend returned status 1" "$CUPSD_DIR/log/error_log"; }
# A shell command that waits until n jobs are captured, for k7_send_steps to run.
wait_for_jobs() { echo "for i in \$(seq 300); do [ \$(find $CAPTURE_DIR -name 'job-*.prn' | wc -l) -ge $1 ] && exit 0; sleep 0.1; done; exit 1"; }
scheduler_runs() { lpstat -r 2>/dev/null | grep -q "is running"; }
# Starts the scheduler again on the same configuration, jobs and queues.
restart_cupsd() {
  cupsd -f -c "$CUPSD_DIR/cupsd.conf" -s "$CUPSD_DIR/cups-files.conf" >>"$CUPSD_DIR/log/stdout" 2>&1 &
  CUPSD_PID=$!
  disown "$CUPSD_PID"  # killed on purpose later: no job notice from the shell
  local i
  for i in $(seq 1 100); do
    scheduler_runs && return 0
    sleep 0.1
  done
  fail "cupsd did not start again"
}

work=$(mktemp -d /tmp/k7faults.XXXXXX)
# A restarted scheduler is not the shell's job any more: stop it and wait for it here.
stop_scheduler() {
  [ -n "${CUPSD_PID:-}" ] && kill "$CUPSD_PID" 2>/dev/null
  while [ -n "${CUPSD_PID:-}" ] && kill -0 "$CUPSD_PID" 2>/dev/null; do sleep 0.05; done
  cupsd_stop
}
trap 'stop_scheduler; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data K7_CODEPAGE=1252 K7_SPOOLER=cups
# 4000 pages make a job of about 270 KB, several times the spooler's 64 KiB write chunk.
for i in $(seq 1 4000); do printf 'PAGE%05d,,1\r\n' "$i"; done > "$work/big.csv"
printf 'ABC\r\n' > "$work/abc.csv"
"$k7duo" send "$work/big.csv" --output "$work/big.bin" 2>/dev/null || fail "composing the big job"
"$k7duo" send "$work/abc.csv" --output "$work/abc.bin" 2>/dev/null || fail "composing the small job"
cp "$work/big.csv" "$work/big.csv.before"

cupsd_start || exit 1
cupsd_add_capture_queue K-7Duo

# 1. The scheduler stops while the job is written (after its first 64 KiB went out): the write
#    fails with "Unable to print.", the program lives on, and no job is left of the part sent.
"$steps" interrupt 100000 "kill $CUPSD_PID; while lpstat -r 2>/dev/null | grep -q 'is running'; do sleep 0.05; done" \
  send "$work/big.csv" > "$work/out1" 2>&1
rc=$?
{ wait "$CUPSD_PID"; } 2>/dev/null
[ $rc -eq 0 ] || fail "the sender ended with status $rc: $(cat "$work/out1")"
has "$work/out1" "send 1: failed"
has "$work/out1" "message: Unable to print."
has "$work/out1" "detail: the CUPS scheduler stopped taking data"
[ "$(grep -c '^message:' "$work/out1")" -eq 1 ] || fail "more than one message: $(cat "$work/out1")"
cmp -s "$work/big.csv" "$work/big.csv.before" || fail "the document file changed"
restart_cupsd
"$k7duo" send "$work/big.csv" 2>"$work/err1" || fail "sending again after the restart: $(cat "$work/err1")"
if cupsd_wait_jobs 1; then
  [ "$(captured)" -eq 1 ] || fail "the interrupted job was delivered as well"
  [ -z "$(lpstat -o K-7Duo)" ] || fail "the interrupted job is left in the queue: $(lpstat -l -o K-7Duo)"
  cmp -s "$work/big.bin" "$(find "$CAPTURE_DIR" -name 'job-*.prn')" || fail "the job sent again differs"
fi
rm -f "$CAPTURE_DIR"/job-*

# 1b. The scheduler hangs once the last byte went out and dies before it confirms the job:
#     without its answer the job is not sent ("An error occurred while the print job was
#     closing."), even though every earlier request succeeded.
last=$(($(stat -c %s "$work/abc.bin") - 1))
"$steps" interrupt $last "kill -STOP $CUPSD_PID; (sleep 1; kill -KILL $CUPSD_PID) &" send "$work/abc.csv" \
  > "$work/out1b" 2>&1 || fail "the sender failed: $(cat "$work/out1b")"
while kill -0 "$CUPSD_PID" 2>/dev/null; do sleep 0.05; done
has "$work/out1b" "send 1: failed"
has "$work/out1b" "message: An error occurred while the print job was closing."
has "$work/out1b" "detail: the CUPS scheduler did not confirm the job"
restart_cupsd
[ "$(captured)" -eq 0 ] || fail "a job arrived although the send failed"
[ -z "$(lpstat -o K-7Duo)" ] || fail "the unconfirmed job is left in the queue: $(lpstat -l -o K-7Duo)"

# 2. The queue is deleted between two jobs of one process and added again: the second send
#    says "Unable to open printer." and why, the first job is delivered whole and the third
#    send works with the same spooler.
"$steps" send "$work/abc.csv" run "$(wait_for_jobs 1)" run "lpadmin -x K-7Duo" send "$work/abc.csv" \
  run "lpadmin -p K-7Duo -E -v k7capture:$CAPTURE_DIR" send "$work/abc.csv" run "$(wait_for_jobs 2)" \
  > "$work/out2" 2>&1 || fail "the sender failed: $(cat "$work/out2")"
has "$work/out2" "send 1: ok"
has "$work/out2" "send 2: failed"
has "$work/out2" "message: Unable to open printer."
has "$work/out2" "has no queue \"K-7Duo\""
has "$work/out2" "send 3: ok"
[ "$(captured)" -eq 2 ] || fail "expected 2 captured jobs, found $(captured)"
for f in "$CAPTURE_DIR"/job-*.prn; do cmp -s "$work/abc.bin" "$f" || fail "$(basename "$f") differs"; done
rm -f "$CAPTURE_DIR"/job-*

# 3. The backend fails: the scheduler has taken the job, so send succeeds; under either error
#    policy the queue keeps the job, which is delivered whole once the device works again
#    (a retried job is released at once instead of after the retry interval).
for policy in retry-job stop-printer; do
  lpadmin -p K-7Duo -o printer-error-policy=$policy -v k7capture:/proc/k7-no-such-folder
  failed_before=$(backend_failures)
  "$k7duo" send "$work/abc.csv" 2>"$work/err3" || fail "$policy: send to a failing backend: $(cat "$work/err3")"
  for i in $(seq 1 100); do
    [ "$(backend_failures)" -gt "$failed_before" ] && break
    sleep 0.1
  done
  lpstat -W not-completed -l -o K-7Duo > "$work/jobs3" 2>&1
  [ "$(grep -c '^K-7Duo-' "$work/jobs3")" -eq 1 ] || fail "$policy: the queue did not keep the job: $(cat "$work/jobs3")"
  [ "$(captured)" -eq 0 ] || fail "$policy: a job was captured through the failing device"
  lpadmin -p K-7Duo -v "k7capture:$CAPTURE_DIR"
  if [ $policy = retry-job ]; then
    has "$work/jobs3" "resources-are-not-ready"
    lp -i "$(grep -o '^K-7Duo-[0-9]*' "$work/jobs3")" -H immediate
  else
    lpstat -p K-7Duo > "$work/state3"
    has "$work/state3" "disabled"
    cupsenable K-7Duo
  fi
  if cupsd_wait_jobs 1; then
    cmp -s "$work/abc.bin" "$(find "$CAPTURE_DIR" -name 'job-*.prn')" || fail "$policy: the kept job differs"
  fi
  rm -f "$CAPTURE_DIR"/job-*
done

if [ "$failures" -eq 0 ]; then echo "cups faults: all checks passed"; exit 0; fi
exit 1
