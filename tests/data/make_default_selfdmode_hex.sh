#!/usr/bin/env bash
# Writes default_selfdmode.hex: the default 500-byte settings record of printer "K-7Duo",
# from the field tables of docs/selfdmode.md, in hexadecimal, 16 bytes a line.
# Usage: make_default_selfdmode_hex.sh > default_selfdmode.hex
set -euo pipefail
declare -a bytes
for ((i = 0; i < 500; i++)); do bytes[i]=0; done
# put OFFSET SIZE VALUE...: little-endian numbers of SIZE bytes one after another.
put() {
  local at=$1 size=$2 value i
  shift 2
  for value in "$@"; do
    for ((i = 0; i < size; i++)); do bytes[at + i]=$(((value >> (8 * i)) & 0xFF)); done
    at=$((at + size))
  done
}
# text OFFSET TEXT: UTF-16LE of plain ASCII text.
text() {
  local i
  for ((i = 0; i < ${#2}; i++)); do bytes[$1 + 2 * i]=$(printf '%d' "'${2:i:1}"); done
}

# Private part, defaults in offset order from PaperSize (220) to RasterOption (336), with the
# colour adjustment's twelve 16-bit values at 292; then the signature.
paper_size=269 orientation=2 copies=1 default_source=14 paper_length=300 collate=0
put 220 4 "$paper_size" 1 "$default_source" "$orientation" "$copies" 0 0 0 0 "$collate" 0 0 "$paper_length" 0 0 0 0 0
put 292 2 24 0 0 10000 10000 10000 0 10000 0 0 0 0
put 316 4 1 1 0 1 0 0 0x28116119
# Extended part: the halftone info, then the selectors and the ready papers.
put 344 4 2 7 0 \
  6810 3050 0 2260 6550 0 1810 500 0 2000 2450 65534 5210 2100 0 4750 5100 0 3324 3474 10000 \
  10000 10000 10000 1422 952 787 495 324 248
nup_select=1 collate_select=1
put 476 4 "$nup_select" 0 "$collate_select" 1 0 0

# Public part, rebuilt from the private one. The N-up and collate lists hold the option
# codes 1, 2; code 2 leaves the work to the print processor.
codes=(1 2)
fields=0x0200270F nup=2 public_collate=0
if ((codes[nup_select] == 2)); then nup=1 fields=$((fields | 0x40)); fi
if ((codes[collate_select] == 2)); then public_collate=$collate fields=$((fields | 0x8000)); fi
text 0 "K-7Duo"
put 64 2 0x0401 0x0301 220 124
put 72 4 "$fields"
# "Label 9mm" is the medium of paper code 269, 9 mm wide.
put 76 2 "$orientation" "$paper_size" "$paper_length" 90 100 "$copies" "$default_source" 300 1 1 300 1 "$public_collate"
text 102 "Label 9mm"
put 180 4 "$nup"
put 196 4 1

for ((i = 0; i < 500; i += 16)); do
  line=()
  for ((j = i; j < i + 16 && j < 500; j++)); do line+=("$(printf '%02X' "${bytes[j]}")"); done
  echo "${line[*]}"
done
