#!/usr/bin/env bash
# Starts and stops a private CUPS scheduler for tests: its own ServerRoot and ServerBin in a
# temporary folder, a socket there, and the capture backend k7capture.
#   source private_cupsd.sh; cupsd_require; cupsd_start; ...; cupsd_stop
# After cupsd_start: CUPS_SERVER points at the socket, CUPSD_DIR is the folder and
# CAPTURE_DIR the folder where k7capture stores jobs.

# Skips the test (exit 77) where no private scheduler can run: not root, or no cupsd.
cupsd_require() {
  [ "$(id -u)" -eq 0 ] || { echo "needs root to start a private cupsd"; exit 77; }
  command -v cupsd >/dev/null || { echo "cupsd is not installed"; exit 77; }
}

cupsd_start() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  CUPSD_DIR=$(mktemp -d /tmp/k7cupsd.XXXXXX)
  chmod 755 "$CUPSD_DIR"
  CAPTURE_DIR=$CUPSD_DIR/capture
  local d=$CUPSD_DIR
  mkdir -p "$d/bin/backend" "$d/spool/tmp" "$d/cache" "$d/state" "$d/log" "$d/ppd" "$CAPTURE_DIR"
  # ServerBin: the system's programs, plus our backend beside the system's backends.
  local entry
  for entry in /usr/lib/cups/*; do
    [ "$(basename "$entry")" = backend ] || ln -s "$entry" "$d/bin/"
  done
  for entry in /usr/lib/cups/backend/*; do ln -s "$entry" "$d/bin/backend/"; done
  install -m 0755 "$here/k7capture" "$d/bin/backend/k7capture"
  chown -R lp:lp "$d/spool" "$d/cache" "$d/state" "$d/log" "$CAPTURE_DIR" 2>/dev/null || true
  chmod 0777 "$CAPTURE_DIR"
  cat > "$d/cups-files.conf" <<CONF
User lp
Group lp
SystemGroup root
ServerRoot $d
ServerBin $d/bin
RequestRoot $d/spool
TempDir $d/spool/tmp
CacheDir $d/cache
StateDir $d/state
AccessLog $d/log/access_log
ErrorLog $d/log/error_log
PageLog $d/log/page_log
FileDevice Yes
Sandboxing Relaxed
CONF
  # Variables the scheduler hands its filters: CUPSD_ENV="NAME=VALUE ...".
  local kv
  for kv in ${CUPSD_ENV:-}; do echo "SetEnv ${kv%%=*} ${kv#*=}" >> "$d/cups-files.conf"; done
  cat > "$d/cupsd.conf" <<CONF
LogLevel warn
Listen $d/cups.sock
Browsing Off
WebInterface No
DefaultAuthType None
MaxJobs 0
PreserveJobFiles No
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
  cupsd -f -c "$d/cupsd.conf" -s "$d/cups-files.conf" >"$d/log/stdout" 2>&1 &
  CUPSD_PID=$!
  export CUPS_SERVER=$d/cups.sock
  local i
  for i in $(seq 1 100); do
    if [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1; then return 0; fi
    kill -0 "$CUPSD_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "private cupsd did not start:" >&2
  cat "$d/log/stdout" "$d/log/error_log" >&2 2>/dev/null
  return 1
}

# Creates a raw queue whose jobs k7capture stores in CAPTURE_DIR.
cupsd_add_capture_queue() {
  lpadmin -p "$1" -E -v "k7capture:$CAPTURE_DIR" -m raw 2>/dev/null || lpadmin -p "$1" -E -v "k7capture:$CAPTURE_DIR"
}

# Gives the private ServerBin a filter folder of its own (links to the system's filters), so
# that a test can install a filter there; its path is in CUPSD_FILTER_DIR.
cupsd_filter_folder() {
  CUPSD_FILTER_DIR=$CUPSD_DIR/bin/filter
  rm -f "$CUPSD_FILTER_DIR"
  mkdir -p "$CUPSD_FILTER_DIR"
  local f
  for f in /usr/lib/cups/filter/*; do ln -s "$f" "$CUPSD_FILTER_DIR/"; done
}

# Waits until CAPTURE_DIR holds n finished jobs (at most SECONDS, default 30).
cupsd_wait_jobs() {
  local n=$1 i
  for i in $(seq 1 $((${2:-30} * 10))); do
    [ "$(find "$CAPTURE_DIR" -name 'job-*.prn' | wc -l)" -ge "$n" ] && return 0
    sleep 0.1
  done
  echo "only $(find "$CAPTURE_DIR" -name 'job-*.prn' | wc -l) of $n jobs arrived" >&2
  lpstat -W all -o >&2 || true
  tail -20 "$CUPSD_DIR/log/error_log" >&2 2>/dev/null
  return 1
}

cupsd_stop() {
  [ -n "${CUPSD_PID:-}" ] && kill "$CUPSD_PID" 2>/dev/null && wait "$CUPSD_PID" 2>/dev/null
  CUPSD_PID=
  [ -n "${CUPSD_DIR:-}" ] && rm -rf "$CUPSD_DIR"
  return 0
}
