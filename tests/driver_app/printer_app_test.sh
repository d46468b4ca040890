#!/usr/bin/env bash
# The printer application end to end: a server on a free localhost port with a temporary
# state folder and one printer on a file:// folder. PWG raster (1-bit and 8-bit) prints the
# same page data as rastertok7 on the same pages; a 45 mm length through media-col and both
# vendor options; PNG; a raw command job byte for byte; bad jobs refused with a reason while
# the next job prints; the settings kept across a restart; a private cupsd's driverless
# queue printing a PDF through the application.
# Usage: printer_app_test.sh APP MAKE_RASTER RASTERTOK7 K7_DRIVER_LIBRARY K7DUO K7DRIVER K7_UI_LIBRARY
set -euo pipefail

for tool in ipptool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
app=$1 make_raster=$2 rastertok7=$3 library=$4 k7duo=$5 k7driver=$6 ui_library=$7
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d /tmp/k7app.XXXXXX)
chmod 755 "$work"
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  declare -F cupsd_stop >/dev/null && cupsd_stop
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# In the sanitizer build: PAPPL 1.3.1 keeps the server's parsed options and footer to the end
# of the program, so leak checking is off for the application (every other check stays on).
app_asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The driver as the printer's driver file; the printer's store under the state folder.
mkdir -p "$work/driver/3" "$work/out"
chmod 777 "$work/out"
ln -s "$library" "$work/driver/3/K-7.so"
ln -s "$ui_library" "$work/driver/3/K-7UI.so"
export K7_DRIVER_DIR=$work/driver
unset K7_PRINTER_DATA

# Starts the server on a free port (tries a few random ones); sets port and uri.
start_server() {
  local try i
  for try in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 20000))
    ASAN_OPTIONS=$app_asan "$app" server -o state-folder="$work/state" -o server-port=$port -o log-level=info \
      -o log-file="$work/server.log" >"$work/server.out" 2>&1 &
    server_pid=$!
    for i in $(seq 1 50); do
      kill -0 "$server_pid" 2>/dev/null || break
      if ipptool -q "ipp://localhost:$port/ipp/system" get-system-attributes.test 2>/dev/null ||
        ASAN_OPTIONS=$app_asan "$app" status -u "ipp://localhost:$port/ipp/system" >/dev/null 2>&1; then
        uri=ipp://localhost:$port/ipp/print/label
        return 0
      fi
      sleep 0.1
    done
    kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
    server_pid=
  done
  echo "the server did not start:" >&2
  cat "$work/server.out" "$work/server.log" >&2 2>/dev/null
  return 1
}

stop_server() {
  kill "$server_pid" && wait "$server_pid" 2>/dev/null || true
  server_pid=
}

# Submits with ipptool; prints the job id, or nothing when the job was refused (the status
# in $work/NAME.submit).
submit() {
  local name=$1 test=$2
  shift 2
  ipptool -tv -d job="$name" "$@" "$uri" "$here/$test" >"$work/$name.submit" 2>&1 || true
  sed -n 's/^ *job-id (integer) = \([0-9]*\)$/\1/p' "$work/$name.submit" | head -1
}

# The final state of a job: "state reasons message" in $work/NAME.state.
wait_job() {
  local name=$1 id=$2
  ipptool -t -d jobid="$id" "$uri" "$here/job-state.test" >"$work/$name.state" 2>&1 || true
}
state_is() {
  grep -q "job-state (enum) = $2" "$work/$1.state" || fail "$1: not $2: $(cat "$work/$1.state")"
}

# Prints a file; the page data lands in out/NAME.prn.
print() {
  local name=$1 file=$2 format=$3 id
  id=$(submit "$name" print-job.test -d format="$format" -f "$file")
  [ -n "$id" ] || { fail "$name: not accepted: $(cat "$work/$name.submit")"; return; }
  wait_job "$name" "$id"
  state_is "$name" completed
}

# rastertok7 on the CUPS raster a queue would give it for the same pages.
reference() {
  local name=$1 raster=$2
  PRINTER=label K7_PRINTER_DATA=$work/state/printers "$rastertok7" 1 k7test "$name" 1 "" "$raster" \
    >"$work/$name.ref" 2>"$work/$name.ref.log" || fail "$name: rastertok7: $(cat "$work/$name.ref.log")"
}

same_as_reference() {
  local name=$1
  if ! cmp "$work/out/$name.prn" "$work/$name.ref" >"$work/$name.cmp" 2>&1; then
    fail "$name: the page data differs from rastertok7's: $(cat "$work/$name.cmp")"
  fi
}

ASAN_OPTIONS=$app_asan "$app" --help | grep -q '^  state-folder=DIR' || fail "--help does not show the server options"
start_server
ASAN_OPTIONS=$app_asan "$app" add -u "ipp://localhost:$port/ipp/system" -d label -m k7duo -v "file://$work/out" ||
  { fail "cannot add the printer"; exit 1; }

# --- What the printer says it takes.
ipptool -tv "$uri" "$here/printer-attributes.test" >"$work/attributes.txt" 2>&1 || true
for want in 'pwg-raster-document-type-supported (1setOf keyword) = black_1,sgray_8' \
  'application/vnd.k7duo-commands' 'custom_min_4x8mm,custom_max_12x150mm' \
  'media-type=label-9mm' 'printer-resolution-supported (resolution) = 300dpi' \
  'k7-dithering-supported (1setOf keyword) = none,coarse,fine,line-art' 'k7-mirror-print-supported' \
  'printer-kind (keyword) = label'; do
  grep -qF -- "$want" "$work/attributes.txt" || fail "the printer attributes lack \"$want\""
done

# --- PWG raster, 8-bit and 1-bit, two pages each: the same bytes as rastertok7.
for depth in 8 1; do
  "$make_raster" "$work/p$depth.pwg" pwg $depth 9 30 2
  "$make_raster" "$work/p$depth.ras" cups $depth 9 30 2 269 0 0
  print "raster$depth" "$work/p$depth.pwg" image/pwg-raster
  reference "raster$depth" "$work/p$depth.ras"
  same_as_reference "raster$depth"
done

# --- 45 mm on "Terminal I.D. 9.0mm" through media-col, coarse dithering, mirror printing.
"$make_raster" "$work/p45.pwg" pwg 8 9 45 1
"$make_raster" "$work/p45.ras" cups 8 9 45 1 281 2 2
id=$(submit custom45 print-job-media.test -f "$work/p45.pwg" -d width=900 -d length=4500 \
  -d type=terminal-i-d-9-0mm -d dither=coarse -d mirror=true -d fidelity=true)
[ -n "$id" ] && wait_job custom45 "$id" && state_is custom45 completed
grep -q "Terminal I.D. 9.0mm, pieces of 45 mm" "$work/custom45.state" || fail "custom45: $(cat "$work/custom45.state")"
reference custom45 "$work/p45.ras"
same_as_reference custom45
# Each choice changes the page data.
"$make_raster" "$work/p45plain.ras" cups 8 9 45 1 281 3 1
reference custom45plain "$work/p45plain.ras"
cmp -s "$work/custom45.ref" "$work/custom45plain.ref" && fail "dithering and mirror change nothing"

# --- A PNG picture: one page on the default medium.
"$make_raster" "$work/png.pwg" pwg 8 9 30 1
if command -v gs >/dev/null; then
  gs -q -sDEVICE=pnggray -r300 -g100x354 -o "$work/label.png" -c "72 300 div dup scale 0 setgray 20 100 40 90 rectfill showpage"
  print png "$work/label.png" image/png
  "$k7duo" decode "$work/out/png.prn" >"$work/png.txt" 2>&1 || fail "png: the page data does not decode"
  grep -q 'page 1: .* dots in lines' "$work/png.txt" && grep -q 'end of data, 1 pages' "$work/png.txt" ||
    fail "png: $(cat "$work/png.txt")"
fi

# --- The printer's own commands pass through untouched.
head -c 5000 /dev/urandom >"$work/commands.bin"
print raw "$work/commands.bin" application/vnd.k7duo-commands
cmp -s "$work/commands.bin" "$work/out/raw.prn" || fail "raw: the commands were changed"

# --- k7duo send prints to the application's printer, says so, and the bytes arrive as sent.
printf 'ABC\r\n' >"$work/abc.csv"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data K7_CODEPAGE=1252
"$k7duo" send "$work/abc.csv" --output "$work/abc.expected"
K7_SPOOLER=$uri "$k7duo" send "$work/abc.csv" 2>"$work/send.err" || fail "send: $(cat "$work/send.err")"
grep -qF "printing through the printer application's printer $uri" "$work/send.err" || fail "send: $(cat "$work/send.err")"
for i in $(seq 1 100); do
  sent=$(find "$work/out" -newer "$work/abc.expected" -name '*.prn' | head -1)
  [ -n "$sent" ] && cmp -s "$sent" "$work/abc.expected" && break
  sleep 0.1
done
[ -n "$sent" ] && cmp -s "$sent" "$work/abc.expected" || fail "send: the job's bytes did not arrive unchanged"
K7_SPOOLER=ipp://localhost:1/ipp/print/label "$k7duo" send "$work/abc.csv" 2>"$work/send1.err" &&
  fail "send to a port where nothing listens succeeded"
grep -q "no printer application answers at localhost:1" "$work/send1.err" || fail "send1: $(cat "$work/send1.err")"

# --- Bad jobs: each refused with a reason; the next job prints.
id=$(submit gif print-job.test -d format=image/gif -f "$work/commands.bin")
if [ -n "$id" ]; then
  wait_job gif "$id"
  state_is gif aborted
fi
# An empty document is refused at once; a cut PNG picture ends its job with the reason.
: >"$work/empty.png"
id=$(submit empty print-job.test -d format=image/png -f "$work/empty.png")
[ -z "$id" ] && grep -q "No file in request" "$work/empty.submit" || fail "empty: $(cat "$work/empty.submit")"
if [ -f "$work/label.png" ]; then
  head -c 200 "$work/label.png" >"$work/cut.png"
  id=$(submit cut print-job.test -d format=image/png -f "$work/cut.png")
  wait_job cut "$id"
  state_is cut aborted
  grep -q "the PNG picture cannot be read" "$work/cut.state" || fail "cut: $(cat "$work/cut.state")"
fi
"$make_raster" "$work/huge.pwg" pwg 8 9 1500 1
id=$(submit huge print-job.test -d format=image/pwg-raster -f "$work/huge.pwg")
wait_job huge "$id"
state_is huge aborted
grep -q "document-format-error" "$work/huge.state" || fail "huge: $(cat "$work/huge.state")"
grep -q "pages of more than 16384 dots" "$work/huge.state" || fail "huge: $(cat "$work/huge.state")"
# 151 mm lies outside the lengths the printer names: a client that validates first is told
# so; a job asking for it gets PAPPL's answer that it ignored the media-col, and prints on
# the default medium instead.
ipptool -q -d width=900 -d length=15000 "$uri" "$here/validate-job-media.test" || fail "150 mm does not validate"
ipptool -q -d width=900 -d length=15100 "$uri" "$here/validate-job-media.test" && fail "151 mm validates"
id=$(submit long151 print-job-media.test -f "$work/p45.pwg" -d width=900 -d length=15100 \
  -d type=label-9mm -d dither=fine -d mirror=false -d fidelity=true)
grep -q "Ignoring unsupported media-col" "$work/long151.submit" || fail "long151: $(cat "$work/long151.submit")"
[ -n "$id" ] && wait_job long151 "$id" && ! grep -q "151 mm" "$work/long151.state" || fail "long151: printed 151 mm long"
print after "$work/p8.pwg" image/pwg-raster
cmp -s "$work/out/after.prn" "$work/raster8.ref" || fail "after: the job after the bad ones did not print as before"

# --- Two printers printing at once, each through its own job runner, give the same bytes
# as rastertok7; deleting a printer deletes its settings folder.
mkdir -p "$work/out2"
chmod 777 "$work/out2"
ASAN_OPTIONS=$app_asan "$app" add -u "ipp://localhost:$port/ipp/system" -d second -m k7duo -v "file://$work/out2" ||
  fail "cannot add a second printer"
"$make_raster" "$work/p20.pwg" pwg 8 9 30 20
"$make_raster" "$work/p20.ras" cups 8 9 30 20 269 0 0
reference both "$work/p20.ras"
ipptool -d job=both -d format=image/pwg-raster -f "$work/p20.pwg" "ipp://localhost:$port/ipp/print/second" \
  "$here/print-job.test" >/dev/null 2>&1 &
second_pid=$!
print both "$work/p20.pwg" image/pwg-raster
wait "$second_pid" || fail "both: the second printer's job failed"
same_as_reference both
cmp -s "$work/out2/both.prn" "$work/both.ref" || fail "both: the second printer's page data differs from rastertok7's"
mkdir -p "$work/state/printers/second/values"
# Printers are numbered as they are added: "second" is printer 2.
ipptool -q -d printerid=2 "ipp://localhost:$port/ipp/system" "$here/delete-printer.test" ||
  fail "cannot delete the second printer"
[ -e "$work/state/printers/second" ] && fail "the deleted printer's settings folder is still there"

# --- A printer's stored settings give its ready medium: "Tube 4.0mm" (paper code 259, 5 mm
# wide) in pieces of 45 mm, written into the stored device mode (paper size at offset 220,
# length in 0.1 mm at 268) as the printing preferences would store it.
export K7_PRINTER_DATA=$work/state/printers
"$k7driver" convert 4 --store --printer tubes >/dev/null && "$k7driver" event 3 --printer tubes >/dev/null ||
  fail "k7driver could not store the settings of \"tubes\""
printf '\003\001\000\000' | dd of="$work/state/printers/tubes/devmode" bs=1 seek=220 conv=notrunc 2>/dev/null
printf '\302\001\000\000' | dd of="$work/state/printers/tubes/devmode" bs=1 seek=268 conv=notrunc 2>/dev/null
unset K7_PRINTER_DATA
ASAN_OPTIONS=$app_asan "$app" add -u "ipp://localhost:$port/ipp/system" -d tubes -m k7duo -v "file://$work/out2" || fail "cannot add \"tubes\""
ipptool -tv "ipp://localhost:$port/ipp/print/tubes" "$here/printer-attributes.test" >"$work/tubes.txt" 2>&1 || true
grep -q 'media-col-ready.*media-size={x-dimension=500 y-dimension=4500}.*media-type=tube-4-0mm' "$work/tubes.txt" ||
  fail "tubes: the ready medium is not the stored one: $(grep media-col-ready "$work/tubes.txt")"
grep -q 'media-col-ready.*media-type=label-9mm' "$work/attributes.txt" || fail "label: the ready medium changed"

# --- Saved state: the printer is there after a restart.
stop_server
start_server
print restarted "$work/p1.pwg" image/pwg-raster
cmp -s "$work/out/restarted.prn" "$work/raster1.ref" || fail "restarted: the printer did not print after a restart"
[ -f "$work/state/printers/tubes/devmode" ] || fail "tubes: the stored settings did not outlive the server"
ipptool -tv "ipp://localhost:$port/ipp/print/tubes" "$here/printer-attributes.test" >"$work/tubes2.txt" 2>&1 || true
grep -q 'media-col-ready.*media-type=tube-4-0mm' "$work/tubes2.txt" || fail "tubes: the ready medium changed across a restart"

# --- A private cupsd adds the application's printer as a driverless queue and prints a PDF.
if [ "$(id -u)" -eq 0 ] && command -v cupsd >/dev/null && command -v gs >/dev/null; then
  source "$here/../cups/private_cupsd.sh"
  cupsd_start
  # "Label 9mm" 30 mm (25.51 x 85.04 points) with a black 10 x 20 point rectangle 5 points
  # from the left and 25.04 points from the top: page dots 21-62 across, 104-187 along,
  # printed on lines 105-188 at head dots 33-74.
  gs -q -sDEVICE=pdfwrite -dDEVICEWIDTHPOINTS=25.51 -dDEVICEHEIGHTPOINTS=85.04 -dFIXEDMEDIA \
    -o "$work/rect.pdf" -c "5 40 10 20 rectfill showpage"
  if lpadmin -p viaapp -E -v "$uri" -m everywhere 2>"$work/lpadmin.txt"; then
    lp -d viaapp -t pdfjob "$work/rect.pdf" >/dev/null
    mkdir -p "$work/pdf"
    # The page data is complete once it decodes to its end (the filter chain may take a while
    # on a loaded machine).
    for i in $(seq 1 900); do
      "$k7duo" decode "$work/out/pdfjob.prn" --pbm "$work/pdf" >"$work/pdf.txt" 2>&1 && break
      sleep 0.1
    done
    if grep -q 'end of data' "$work/pdf.txt"; then
      line=$(grep 'page 1:' "$work/pdf.txt" || true)
      re='dots in lines ([0-9]+)-([0-9]+) at head dots ([0-9]+)-([0-9]+)'
      if [[ $line =~ $re ]]; then
        for pair in "${BASH_REMATCH[1]}:105" "${BASH_REMATCH[2]}:188" "${BASH_REMATCH[3]}:33" "${BASH_REMATCH[4]}:74"; do
          got=${pair%:*} want=${pair#*:}
          [ $((got - want)) -le 2 ] && [ $((want - got)) -le 2 ] || fail "pdf: $line (want lines 105-188, head dots 33-74)"
        done
      else
        fail "pdf: no rectangle: $(cat "$work/pdf.txt")"
      fi
      ls "$work/pdf"/*.pbm >/dev/null 2>&1 || fail "pdf: no decoded page picture"
    else
      fail "pdf: the page data does not decode: $(cat "$work/pdf.txt"); $(lpstat -p viaapp -W all -o viaapp 2>&1);" \
        "$(tail -5 "$CUPSD_DIR/log/error_log" 2>/dev/null); $(tail -15 "$work/server.log")"
    fi
    # A raw job of the queue reaches the printer untouched.
    lp -d viaapp -o raw -t rawqueue "$work/abc.expected" >/dev/null
    for i in $(seq 1 300); do
      cmp -s "$work/out/rawqueue.prn" "$work/abc.expected" && break
      sleep 0.1
    done
    cmp -s "$work/out/rawqueue.prn" "$work/abc.expected" || fail "rawqueue: the raw job did not arrive unchanged"
  else
    fail "lpadmin -m everywhere: $(cat "$work/lpadmin.txt")"
  fi
else
  echo "note: the driverless queue part needs root, cupsd and gs"
fi

if [ "$failures" -gt 0 ]; then
  echo "--- server log" >&2
  grep -v '^[ID] ' "$work/server.log" | tail -40 >&2
  exit 1
fi
echo "printer application: all checks passed"
