#!/usr/bin/env bash
# k7duo end to end: exact job bytes, the order of checks and their messages, conversion,
# listing, decoding and the spool folder path.
# Usage: cli_test.sh PATH_TO_K7DUO
set -u
k7duo=$1
work=$(mktemp -d /tmp/k7cli.XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data K7_CODEPAGE=1252 K7_SPOOLER=dir:$work/spool

passed=0 failed=0
check() {  # check NAME COMMAND...: the command must succeed
  if "${@:2}"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $1"; fi
}
same_bytes() { cmp -s "$1" "$2" || { echo "expected: $(xxd -p "$1" | tr -d '\n')"; echo "actual:   $(xxd -p "$2" 2>/dev/null | tr -d '\n')"; return 1; }; }
has() { grep -qF -- "$2" "$1" || { echo "'$2' not in: $(cat "$1")"; return 1; }; }
fails_with() {  # fails_with CODE ERRFILE TEXT COMMAND...
  local code=$1 err=$2 text=$3; shift 3
  "$@" 2>"$err" >/dev/null
  local rc=$?
  [ $rc -eq "$code" ] || { echo "exit $rc, expected $code: $(cat "$err")"; return 1; }
  has "$err" "$text"
}

page='\033F0\033K0\033G1\033S3\033G1\033P0\033Y\033R001'
printf 'ABC\r\n' > "$work/abc.csv"
printf "\033D${page}ABC\033E" > "$work/abc.expected"

# The worked example, composed and spooled to the folder.
check "send --output" "$k7duo" send "$work/abc.csv" --output "$work/abc.out"
check "send bytes" same_bytes "$work/abc.expected" "$work/abc.out"
check "send to folder" "$k7duo" send "$work/abc.csv" 2>"$work/spool.err"
check "spooled bytes" same_bytes "$work/abc.expected" "$work/spool/000001.prn"
check "says where jobs go" has "$work/spool.err" "spool folder $work/spool"

# Add mode, store and print records after the last page, in that order.
printf "${page}ABC\033E\033M1AB              \033I5003" > "$work/options.expected"
check "send options" "$k7duo" send "$work/abc.csv" --mode add --store 2 AB --print 5 0 3 --output "$work/options.out"
check "options bytes" same_bytes "$work/options.expected" "$work/options.out"

# --format: two lines; the CSV's third field sets the repeat count; blank lines are skipped.
printf 'A,B,7\r\n\r\n' > "$work/two.csv"
printf '\033D\033F0\033K0\033G1\033S3\033G2\033P0\033Y\033R007A\033CB\033E' > "$work/two.expected"
check "send --format" "$k7duo" send "$work/two.csv" --format LineCount=1 --output "$work/two.out"
check "two-line bytes" same_bytes "$work/two.expected" "$work/two.out"
check "Continuous is fixed" fails_with 2 "$work/e" "RepeatPrint" "$k7duo" send "$work/two.csv" --format RepeatPrint=5 --output "$work/x"
check "length while automatic" fails_with 2 "$work/e" "--format: CutLengthVal cannot be set while CutLength is 0 (Automatic)" "$k7duo" send "$work/two.csv" --format CutLength=0,CutLengthVal=50 --output "$work/x"
check "value out of range" fails_with 2 "$work/e" "--format: PrintFrame=9 is not one of its values" "$k7duo" send "$work/two.csv" --format PrintFrame=9 --output "$work/x"
check "dialog check" fails_with 1 "$work/e" "Invalid value!(min:8-max:150)" "$k7duo" send "$work/two.csv" --format CutLength=1,CutLengthVal=200 --output "$work/x"

# Checks in order, nothing written on failure.
printf ',\r\n\r\n' > "$work/blank.csv"
check "no lettering" fails_with 1 "$work/e" "No character data." "$k7duo" send "$work/blank.csv" --output "$work/none"
check "store name" fails_with 1 "$work/e" "Enter a file name of 1 to 8 characters." "$k7duo" send "$work/abc.csv" --store 1 NINECHARS --output "$work/none"
check "print sets" fails_with 2 "$work/e" "SETS" "$k7duo" send "$work/abc.csv" --print 0 0 11 --output "$work/none"
check "print size" fails_with 1 "$work/e" "Select the Media Size." "$k7duo" print 2 3 1 --output "$work/none"
check "nothing written" test ! -e "$work/none"
check "bad extension" fails_with 1 "$work/e" "The file format is incorrect." "$k7duo" send "$work/abc.txt"
check "unknown command" fails_with 2 "$work/e" "unknown command" "$k7duo" frobnicate

# A KTD page whose lettering holds a control byte is refused whole.
{ printf '\001\000\000\000'; printf '\000\000\000\000\000\000\000\000\003\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\010\000\000\000\000\000\000\000\001\000\000\000'
  printf '\003A\033D\000\000\000\000\000'; } > "$work/inject.ktd"
check "injection refused" fails_with 1 "$work/e" "Page 1 holds a value that cannot be sent." "$k7duo" send "$work/inject.ktd" --output "$work/none"

# Print and store jobs; a double-byte name in code page 932.
check "print" "$k7duo" print 5 0 3 --output "$work/print.out"
printf '\033I5003' > "$work/print.expected"
check "print bytes" same_bytes "$work/print.expected" "$work/print.out"
check "store 932" env K7_CODEPAGE=932 "$k7duo" store 3 "テストで" --output "$work/store.out"
printf '\033M2\203e\203X\203g\202\305        ' > "$work/store.expected"
check "store bytes" same_bytes "$work/store.expected" "$work/store.out"
check "store refuses unmappable" fails_with 1 "$work/e" "code page 1252" "$k7duo" store 1 "テ" --output "$work/none"

# convert round trip and list.
printf 'He "x",,12\r\nA;B,second,3\r\n' > "$work/in.csv"
check "csv to ktd" "$k7duo" convert "$work/in.csv" "$work/mid.ktd" --format LineCount=1
check "ktd to csv" "$k7duo" convert "$work/mid.ktd" "$work/out.csv"
printf '"He ""x""",,12\r\nA;B,second,3\r\n' > "$work/out.expected"
check "round trip" same_bytes "$work/out.expected" "$work/out.csv"
"$k7duo" list "$work/mid.ktd" > "$work/list.txt"
check "list" has "$work/list.txt" '2 0 0 3 1 0 0 8 0 3 "A;B" "second" yes'

# UTF-8 files are read and converted; a character the code page cannot hold is refused by line.
printf '\xef\xbb\xbfCaf\xc3\xa9,\xe2\x82\xac\r\n' > "$work/bom.csv"
check "utf-8 read" "$k7duo" convert "$work/bom.csv" "$work/bom_out.csv" --format LineCount=1
printf 'Caf\xe9,\x80,1\r\n' > "$work/bom_out.expected"
check "utf-8 to code page" same_bytes "$work/bom_out.expected" "$work/bom_out.csv"
check "utf-8 written" "$k7duo" convert "$work/bom.csv" "$work/bom_utf8.csv" --format LineCount=1 --csv-encoding utf-8
printf '\xef\xbb\xbfCaf\xc3\xa9,\xe2\x82\xac,1\r\n' > "$work/bom_utf8.expected"
check "utf-8 bytes" same_bytes "$work/bom_utf8.expected" "$work/bom_utf8.csv"
printf 'A\r\n\xe3\x81\x82\r\n' > "$work/kana.csv"
check "unmappable refused" fails_with 1 "$work/e" "Line 2 of the CSV file holds the character" "$k7duo" convert "$work/kana.csv" "$work/none.ktd"
check "bad --csv-encoding" fails_with 2 "$work/e" "--csv-encoding must be codepage or utf-8" "$k7duo" send "$work/abc.csv" --csv-encoding latin1 --output "$work/none"

# Lettering an import leaves out or shortens is reported; the read format starts on two lines.
printf 'CONTROL-CABINET-7-TERMINAL-42,x\r\n' > "$work/long.csv"
check "losses warned" fails_with 0 "$work/e" "1 pages had a second line that the 1-line read format left out (pages 1)" "$k7duo" convert "$work/long.csv" "$work/long.ktd" --format LineCount=0,CutLength=1,CutLengthVal=20
check "shortened warned" has "$work/e" "1 lines were shortened to fit the set length (pages 1)."
"$k7duo" list "$work/two.csv" > "$work/list2.txt"
check "two lines by default" has "$work/list2.txt" '"A" "B" yes'

# number refuses a START or END longer than the dialog takes.
check "number too long" fails_with 2 "$work/e" 'END "4000" is longer than the 2 characters' "$k7duo" number "$work/abc.csv" --page 1 --line 1 --at 3 --mode decimal --from 1 --to 4000 --output "$work/none.ktd"
check "number wrote nothing" test ! -e "$work/none.ktd"

# decode names every record and shows where records stop.
"$k7duo" decode "$work/options.out" > "$work/decode.txt"
check "decode length" has "$work/decode.txt" "Automatic length"
check "decode store" has "$work/decode.txt" 'folder 2 name "AB"'
check "decode print" has "$work/decode.txt" 'media 5 "Wrap Around" sets 3'
printf '\033F0\033Z' > "$work/bad.bin"
# --pbm makes its folder when it is missing.
check "decode --pbm" "$k7duo" decode "$(dirname "$0")/../../fuzz/corpus/page_stream/one_page.prn" --pbm "$work/pictures/new" >/dev/null
check "decode --pbm folder" test -s "$work/pictures/new/page-0001.pbm"
"$k7duo" decode "$work/bad.bin" > "$work/decode2.txt"
check "decode stop" has "$work/decode2.txt" "records stop here: unknown record letter"

# stats: two alike 13 mm pages of 2 pieces, a blank page, a full 148 mm page.
printf 'ABC,,2\r\nABC,,2\r\n,,1\r\n%s,,1\r\n' "$(printf 'A%.0s' $(seq 48))" > "$work/stats.csv"
"$k7duo" stats "$work/stats.csv" > "$work/stats.txt"
check "stats text" same_bytes <(printf 'pages 4\nsent pages 3\npieces 5\ntube 0.200 m\nblank pages 1: 3\nfull pages 1: 4\nruns of identical pages 1: 1-2\n') "$work/stats.txt"
"$k7duo" stats "$work/stats.csv" --json > "$work/stats.json"
check "stats json" has "$work/stats.json" '{"pages": 4, "sent_pages": 3, "pieces": 5, "tube_m": 0.200, "blank_pages": [3], "full_pages": [4], "runs": [{"first": 1, "count": 2}]}'

# preview: one PNG per page as long as the piece (13 mm at 10 pixels per mm), or one strip.
check "preview" "$k7duo" preview "$work/stats.csv" --pages 1-2 --png "$work/png"
check "preview size" has <(file "$work/png/page-0002.png") "130 x"
check "preview range" test ! -e "$work/png/page-0003.png"
check "preview strip" "$k7duo" preview "$work/stats.csv" --strip --scale 2 --png "$work/png"
check "strip size" has <(file "$work/png/strip.png") "$((26 + 26 + 296)) x"
check "preview pages" fails_with 2 "$work/e" "--pages" "$k7duo" preview "$work/stats.csv" --pages 3-9 --png "$work/png"

echo "cli: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
