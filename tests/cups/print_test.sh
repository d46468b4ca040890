#!/usr/bin/env bash
# Printing from applications through the queue "K-7Duo" of a private scheduler, set up by
# k7duo-queue: PDF, PNG and text jobs with media, lengths, orientations, copies, mirror and
# each dithering reach the capture backend as the graphics driver's page data, with the dots
# where the page's content is; a raw job passes untouched; the PPD passes cupstestppd; an
# ordinary user cannot change the printer's stored settings; a socket:// queue prints without
# waiting for the printer.
# Usage: print_test.sh K7DUO K7DRIVER RASTERTOK7 K7_DRIVER_LIBRARY K7_TCP_PRINTER
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: a private cupsd and the queue's store permissions need root"
  exit 77
fi
for tool in cupsd lp lpadmin lpstat gs cupstestppd setpriv; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

k7duo=$1 k7driver=$2 rastertok7=$3 library=$4 tcp_printer=$5
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/private_cupsd.sh"

work=$(mktemp -d /tmp/k7print.XXXXXX)
chmod 755 "$work"
trap 'cupsd_stop; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The filter finds the driver as the printer's driver file and the printer's data in the
# store the queue installation protects.
mkdir -p "$work/driver/3"
ln -s "$library" "$work/driver/3/K-7.so"
export K7_PRINTER_DATA=$work/printers
export CUPSD_ENV="K7_PRINTER_DATA=$K7_PRINTER_DATA K7_DRIVER_DIR=$work/driver"
cupsd_start
cupsd_filter_folder
CUPS_SERVERBIN=$CUPSD_DIR/bin K7DRIVER=$k7driver K7_RASTERTOK7=$rastertok7 \
  bash "$root/driver/cups/k7duo-queue" install "k7capture:$CAPTURE_DIR"

# --- The printer's data: the driver's extended settings, and what CUPS's page-layout filter
# does (pages per sheet 1, 2, 4, 6, 9, 16; reverse order and booklet; 9999 copies).
[ "$("$k7driver" data get "PrintProcCaps_NT EMF 1.006" --printer K-7Duo)" = "01 00 00 00 2B 81 00 00 03 00 00 00 0F 27 00 00" ] ||
  fail "the print processor capabilities are not stored"
[ "$("$k7driver" data get "Private DevMode" --printer K-7Duo | wc -w)" = 156 ] || fail "the extended settings are not stored"
[ "$(wc -c < "$K7_PRINTER_DATA/K-7Duo/devmode")" = 344 ] || fail "the printer's default device mode is not stored"

# --- The PPD passes cupstestppd, its filter where the scheduler would look for it.
mkdir -p "$work/root/usr/lib/cups/filter"
ln -s "$rastertok7" "$work/root/usr/lib/cups/filter/rastertok7"
"$k7driver" ppd --printer K-7Duo --output "$work/K-7Duo.ppd"
cupstestppd -R "$work/root" "$work/K-7Duo.ppd" >"$work/cupstestppd.txt" 2>&1 ||
  fail "cupstestppd: $(grep -v WARN "$work/cupstestppd.txt")"

# --- Documents. Points are 1/72 inch; at 300 dpi a point is 300/72 dots.
# "Label 9mm" 30 mm (25.51 x 85.04 points) with a black 10 x 20 point rectangle 5 points
# from the left and 25.04 points from the top: page dots 21-62 across, 104-187 along.
gs -q -sDEVICE=pdfwrite -dDEVICEWIDTHPOINTS=25.51 -dDEVICEHEIGHTPOINTS=85.04 -dFIXEDMEDIA \
  -o "$work/rect.pdf" -c "5 40 10 20 rectfill showpage"
# The same at 45 mm (127.56 points): 27.56 points from the top, page dots 115-198 along.
gs -q -sDEVICE=pdfwrite -dDEVICEWIDTHPOINTS=25.51 -dDEVICEHEIGHTPOINTS=127.56 -dFIXEDMEDIA \
  -o "$work/rect45.pdf" -c "5 80 10 20 rectfill showpage"
# A landscape page (85.04 x 25.51) with the rectangle 20-30 points from its left edge and
# 8-18 points from its bottom edge. Printed landscape (turned a quarter counterclockwise),
# its top edge lies on the first head dots and its left edge at the piece's end: page dots
# 31-73 across, 229-271 along.
gs -q -sDEVICE=pdfwrite -dDEVICEWIDTHPOINTS=85.04 -dDEVICEHEIGHTPOINTS=25.51 -dFIXEDMEDIA \
  -o "$work/land.pdf" -c "20 8 10 10 rectfill showpage"
# A gray picture (level 102 of 255) and a text file.
gs -q -sDEVICE=pnggray -r300 -g100x330 -o "$work/gray.png" -c "0.4 setgray 0 0 1000 1000 rectfill showpage"
printf 'CABLE 1-A\n' > "$work/label.txt"

# Prints a file with lp options and decodes what the printer receives into $work/NAME.txt,
# its pages as PBM pictures into $work/NAME/.
print() {
  local name=$1 file=$2
  shift 2
  local id
  id=$(lp -d K-7Duo -t "$name" "$@" "$file" | sed -n 's/^request id is K-7Duo-\([0-9]*\).*/\1/p')
  local i
  for i in $(seq 1 300); do
    [ -f "$CAPTURE_DIR/job-$id.prn" ] && break
    sleep 0.1
  done
  if ! [ -f "$CAPTURE_DIR/job-$id.prn" ]; then
    fail "$name: no job arrived"
    lpstat -W all -o >&2 || true
    tail -20 "$CUPSD_DIR/log/error_log" >&2
    : > "$work/$name.txt"
    return
  fi
  mkdir -p "$work/$name"
  "$k7duo" decode "$CAPTURE_DIR/job-$id.prn" --pbm "$work/$name" > "$work/$name.txt" ||
    fail "$name: the page data does not decode"
}

# Checks page NUMBER of a decoded job: kind and size digits, copies, count and, unless "-",
# the lines and head dots of its printed dots, each within TOLERANCE dots (default 1) of
# the expected value.
expect_page() {
  local name=$1 number=$2 digits=$3 copies=$4 count=$5 lines=${6:--} dots=${7:--}
  tolerance=${8:-1}
  local line
  line=$(grep "page $number:" "$work/$name.txt" || true)
  local re='kind (.) size (.) copies ([0-9]+) count ([0-9]+) .*'
  if ! [[ $line =~ $re ]]; then
    fail "$name: no page $number in $(cat "$work/$name.txt")"
    return
  fi
  [ "${BASH_REMATCH[1]}${BASH_REMATCH[2]}" = "$digits" ] || fail "$name page $number: media digits ${BASH_REMATCH[1]}${BASH_REMATCH[2]}, not $digits"
  [ "${BASH_REMATCH[3]}" = "$copies" ] || fail "$name page $number: copies ${BASH_REMATCH[3]}, not $copies"
  [ "${BASH_REMATCH[4]}" = "$count" ] || fail "$name page $number: count ${BASH_REMATCH[4]}, not $count"
  [ "$lines" = - ] && return
  re='dots in lines ([0-9]+)-([0-9]+) at head dots ([0-9]+)-([0-9]+)'
  if ! [[ $line =~ $re ]]; then
    fail "$name page $number: no dots"
    return
  fi
  near "$name page $number: lines" "${BASH_REMATCH[1]}-${BASH_REMATCH[2]}" "$lines"
  near "$name page $number: head dots" "${BASH_REMATCH[3]}-${BASH_REMATCH[4]}" "$dots"
}

near() {
  local what=$1 got=$2 want=$3 t=$tolerance
  local g1=${got%-*} g2=${got#*-} w1=${want%-*} w2=${want#*-}
  if [ $((g1 - w1)) -gt "$t" ] || [ $((w1 - g1)) -gt "$t" ] || [ $((g2 - w2)) -gt "$t" ] || [ $((w2 - g2)) -gt "$t" ]; then
    fail "$what $got, not $want"
  fi
}

pages() {
  local name=$1 want=$2 got
  got=$(grep -c 'ESC B  page' "$work/$name.txt" || true)
  [ "$got" = "$want" ] || fail "$name: $got pages, not $want"
  grep -q 'end of data' "$work/$name.txt" || fail "$name: $(tail -1 "$work/$name.txt")"
}

# Where page dots go: a portrait piece prints page row y on line 24 + y - 23 (24 blank
# lines lead in, the printable area starts 2 mm down) and page column x on head dot
# 23 + x - 11 (82 printable dots centred from dot 23, the printable area 1 mm in). A
# landscape piece turns back the same lines; its head dots start 6 later (the rotated
# lines begin with the rows below the printable width) and its printable width lies 13
# dots from the page's right edge: x prints on 16 + x. Mirror printing puts dot d on 127 - d.

# Portrait, 3 copies: "Label 9mm" is kind 2 size 1; 307 printable lines and 48 blank ones.
print portrait "$work/rect.pdf" -o orientation-requested=3 -n 3
pages portrait 1
expect_page portrait 1 21 03 05680 105-188 33-74

# Mirror image printing.
print mirror "$work/rect.pdf" -o orientation-requested=3 -o K7MirrorPrint=True
pages mirror 1
expect_page mirror 1 21 01 05680 105-188 53-94

# Landscape: 39 columns of 8 lines and 48 blank lines.
print landscape "$work/land.pdf" -o landscape
pages landscape 1
expect_page landscape 1 21 01 05760 230-272 47-89

print landscape-mirror "$work/land.pdf" -o landscape -o K7MirrorPrint=True
pages landscape-mirror 1
expect_page landscape-mirror 1 21 01 05760 230-272 38-80

# Orientation as CUPS defines it: "landscape" is orientation-requested=4 on a portrait and
# on a landscape document alike (the same bytes); 6 is 3 turned half round, 5 is 4 turned
# half round. The rasterizer turns the document onto the portrait piece; 4 and 5 print on
# the landscape surface (count 05760, x on head dot 16 + x), 3 and 6 on the portrait one.
# The portrait document's rectangle turned half round lies at page dots 43-84 across,
# 166-249 along; the landscape document's, turned a quarter counterclockwise, at 31-73
# across (its top edge first) and 229-271 along (its left edge at the piece's end).
while read -r doc o count lines dots; do
  option=orientation-requested=$o
  print "turn-$doc-$o" "$work/$doc.pdf" -o "$option"
  pages "turn-$doc-$o" 1
  expect_page "turn-$doc-$o" 1 21 01 "$count" "$lines" "$dots"
done <<'TABLE'
rect 3 05680 105-188 33-74
rect 4 05760 167-251 60-101
rect 5 05760 105-188 37-78
rect 6 05680 167-250 55-96
land 3 05680 230-272 43-85
land 4 05760 230-272 47-89
land 5 05760 84-126 49-91
land 6 05680 84-126 45-87
TABLE
for doc in rect land; do
  print "turn-$doc-landscape" "$work/$doc.pdf" -o landscape
  cmp -s "$work/turn-$doc-landscape.txt" "$work/turn-$doc-4.txt" &&
    cmp -s "$work/turn-$doc-landscape/page-0001.pbm" "$work/turn-$doc-4/page-0001.pbm" ||
    fail "$doc: landscape prints $(cat "$work/turn-$doc-landscape.txt"), orientation 4 $(cat "$work/turn-$doc-4.txt")"
done

# Another medium and length: a 9 x 45 mm custom size on "Terminal I.D. 9.0mm" (kind 6,
# size 2, the margins of "Label 9mm"): 484 printable lines. The rasterizer lays a custom
# size on whole points (128 for 127.56), which moves the content down by up to 2 dots.
print custom "$work/rect45.pdf" -o PageSize=Custom.9x45mm -o MediaType=TerminalI.D.9.0mm -o orientation-requested=3
pages custom 1
expect_page custom 1 62 01 08512 116-199 33-74 2

# A picture on "Tube 4.0mm" (kind 0 size 2) with each dithering: the gray is below the
# middle, so None prints all of it (every dot of its bounds); each pattern prints part of
# it, each differently.
declare -A gray_dots
for dithering in None Coarse Fine LineArt; do
  print "gray-$dithering" "$work/gray.png" -o media=Tube4.0mm -o K7Dithering=$dithering -o orientation-requested=3
  pages "gray-$dithering" 1
  expect_page "gray-$dithering" 1 02 01 05680
done
count_dots() {
  # Set bits of a binary PBM's raster, after its two header lines.
  tail -c +$(($(head -2 "$1" | wc -c) + 1)) "$1" | od -An -v -tu1 | tr -s ' ' '\n' | grep -v '^$' |
    awk '{ for (b = 0; b < 8; b++) if (int($1 / 2^b) % 2) n++ } END { print n + 0 }'
}
for dithering in None Coarse Fine LineArt; do
  gray_dots[$dithering]=$(count_dots "$work/gray-$dithering/page-0001.pbm" 2>/dev/null || echo 0)
done
re='dots in lines ([0-9]+)-([0-9]+) at head dots ([0-9]+)-([0-9]+)'
if [[ $(cat "$work/gray-None.txt") =~ $re ]]; then
  area=$(((BASH_REMATCH[2] - BASH_REMATCH[1] + 1) * (BASH_REMATCH[4] - BASH_REMATCH[3] + 1)))
else
  area=0
fi
[ "$area" -gt 1000 ] && [ "${gray_dots[None]}" -eq "$area" ] || fail "dithering None printed ${gray_dots[None]} dots of $area"
for dithering in Coarse Fine LineArt; do
  n=${gray_dots[$dithering]}
  { [ "$n" -gt 0 ] && [ "$n" -lt "$area" ]; } || fail "dithering $dithering printed $n dots of $area"
done
[ "${gray_dots[Coarse]}" != "${gray_dots[Fine]}" ] || [ "${gray_dots[Fine]}" != "${gray_dots[LineArt]}" ] ||
  fail "the ditherings print alike: ${gray_dots[*]}"

# A text file on "Label 12mm" (kind 2 size 2).
print text "$work/label.txt" -o media=Label12mm
pages text 1
expect_page text 1 22 01 05680
grep -q 'dots in lines' "$work/text.txt" || fail "the text printed no dots"

# --- Raw jobs share the queue and pass the filter untouched: the editor's Send job (k7duo
# finds the queue without any setting) and a raw lp job arrive byte for byte.
export XDG_CONFIG_HOME=$work/config K7_CODEPAGE=1252
unset K7_SPOOLER
printf 'CABLE-1,,1\r\nCABLE-2,,1\r\n' > "$work/doc.csv"
"$k7duo" send "$work/doc.csv" --output "$work/send.job" >/dev/null
before_jobs=$(find "$CAPTURE_DIR" -name 'job-*.prn' | wc -l)
"$k7duo" send "$work/doc.csv" >/dev/null 2>&1 || fail "k7duo send did not reach the queue"
cupsd_wait_jobs $((before_jobs + 1)) || true
sent=$(grep -l '^K-7DuoPC Document$' "$CAPTURE_DIR"/*.title 2>/dev/null | head -1)
if [ -z "$sent" ]; then
  fail "the editor's job did not arrive"
else
  cmp -s "$work/send.job" "${sent%.title}.prn" || fail "the editor's job changed on its way"
fi
printf '\033D\033F0\033K0\033R001ABC\033E' > "$work/raw.job"
id=$(lp -d K-7Duo -o raw -t raw "$work/raw.job" | sed -n 's/^request id is K-7Duo-\([0-9]*\).*/\1/p')
for _ in $(seq 1 300); do [ -f "$CAPTURE_DIR/job-$id.prn" ] && break; sleep 0.1; done
cmp -s "$work/raw.job" "$CAPTURE_DIR/job-$id.prn" || fail "the raw job changed on its way"

# --- Only root and the lpadmin group change the printer's stored settings; everyone reads them.
value="$K7_PRINTER_DATA/K-7Duo/values/Private%20DevMode.3"
before=$(od -An -tx1 "$value")
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups env K7_PRINTER_DATA="$K7_PRINTER_DATA" "$@"; }
as_nobody "$k7driver" data get "Private DevMode" --printer K-7Duo >/dev/null || fail "an ordinary user cannot read the settings"
if as_nobody "$k7driver" data set "Private DevMode" "00 11 22" --printer K-7Duo 2>/dev/null; then
  fail "an ordinary user changed the stored settings"
fi
if as_nobody "$k7driver" event 3 --printer K-7Duo >"$work/event.txt" 2>&1; then
  fail "setting the printer up as an ordinary user reported success: $(cat "$work/event.txt")"
fi
grep -q 'error 5' "$work/event.txt" || fail "setting the printer up as an ordinary user gave no access error: $(cat "$work/event.txt")"
[ "$(od -An -tx1 "$value")" = "$before" ] || fail "the stored settings changed under an ordinary user"
setpriv --reuid=nobody --regid=nogroup --groups=lpadmin env K7_PRINTER_DATA="$K7_PRINTER_DATA" \
  "$k7driver" data set "Permission" "01000000" --printer K-7Duo || fail "the lpadmin group cannot change the settings"

# --- A network printer: a socket:// queue to a listener on the loopback interface. The PPD
# tells the socket backend not to ask the printer for supply levels by SNMP, which it cannot
# answer: the backend would wait about 4 s for it on every job (the time is printed).
grep -q '^\*cupsSNMPSupplies: False$' "$work/K-7Duo.ppd" || fail "the PPD lets the backend ask for supplies by SNMP"
mkdir -p "$work/net"
"$tcp_printer" "$work/net" > "$work/net.port" &
listener=$!
for _ in $(seq 1 50); do [ -s "$work/net.port" ] && break; sleep 0.1; done
port=$(head -1 "$work/net.port")
CUPS_SERVERBIN=$CUPSD_DIR/bin K7DRIVER=$k7driver bash "$root/driver/cups/k7duo-queue" install \
  "socket://127.0.0.1:$port" K-7Duo-net >/dev/null
start=$(date +%s%N)
lp -d K-7Duo-net -t net -o orientation-requested=3 "$work/rect.pdf" >/dev/null
for _ in $(seq 1 300); do
  [ -f "$work/net/conn-1.prn" ] && [ -z "$(lpstat -o K-7Duo-net 2>/dev/null)" ] && break
  sleep 0.02
done
elapsed=$((($(date +%s%N) - start) / 1000000))
if [ -f "$work/net/conn-1.prn" ]; then
  echo "socket:// job: ${elapsed} ms from lp until the queue is idle"
  "$k7duo" decode "$work/net/conn-1.prn" > "$work/net.txt" || fail "net: the page data does not decode"
  pages net 1
  expect_page net 1 21 01 05680 105-188 33-74
else
  fail "net: no job reached the printer"
  tail -20 "$CUPSD_DIR/log/error_log" >&2
fi
kill "$listener" 2>/dev/null
wait "$listener" 2>/dev/null || true
CUPS_SERVERBIN=$CUPSD_DIR/bin K7DRIVER=$k7driver bash "$root/driver/cups/k7duo-queue" uninstall K-7Duo-net >/dev/null

# --- Uninstalling removes the queue, the printer's data and the filter.
CUPS_SERVERBIN=$CUPSD_DIR/bin K7DRIVER=$k7driver bash "$root/driver/cups/k7duo-queue" uninstall >/dev/null
lpstat -p K-7Duo >/dev/null 2>&1 && fail "the queue is still there"
[ -e "$K7_PRINTER_DATA/K-7Duo" ] && fail "the printer's data is still there"
[ -e "$CUPSD_FILTER_DIR/rastertok7" ] && fail "the filter is still installed"

if [ "$failures" -ne 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "all print checks passed"
