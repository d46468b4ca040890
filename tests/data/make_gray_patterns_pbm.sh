#!/usr/bin/env bash
# Writes gray_patterns.pbm from the dither table's numbers in docs/gray_pattern.md, by the
# rules written there: a band of 16 rows for each of the threshold 0x80, coarse A, fine A,
# line art and the built-in gray matrix, holding the 16 x 16 tiles of the grays below side by
# side, a printed dot 1. Usage: make_gray_patterns_pbm.sh > gray_patterns.pbm
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
grays="0 8 31 64 79 100 127 128 143 180 200 230 254 255"
count=$(wc -w <<<"$grays")
printf 'P1\n# gray patterns: threshold 0x80, coarse A, fine A, line art, built-in gray matrix;\n'
printf '# grays %s\n%d %d\n' "$grays" $((16 * count)) 80
awk -v grays="$grays" '
  function hex(s,   v, i) {
    v = 0
    for (i = 1; i <= length(s); i++) v = 16 * v + index("0123456789ABCDEF", substr(s, i, 1)) - 1
    return v
  }
  # Dot of the tile of gray g at row r, column c: 1 prints.
  function dot(band, g, r, c,   byte) {
    if (band == "threshold") return g < threshold
    if (band == "Line art (type 2, patterns A and B)") {
      if (g == 255) return 0
      byte = hex(data[band, g - g % 8 + r % 8])
      return int(byte / 2 ^ (7 - c % 8)) % 2 == 0
    }
    return g < data[band, 8 * (r % 8) + c % 8]
  }
  /^\| 0 none \|/ { split($0, cell, "|"); t = cell[4]; gsub(/ /, "", t); threshold = hex(substr(t, 3)) }
  /^### / { name = substr($0, 5); next }
  /^```/ { inside = !inside; next }
  inside { for (i = 1; i <= NF; i++) data[name, size[name]++] = $i }
  END {
    n = split("threshold|Coarse, pattern A|Fine, pattern A|Line art (type 2, patterns A and B)|Built-in gray matrix (type 3)", bands, "|")
    split(grays, gray, " ")
    for (b = 1; b <= n; b++) {
      if (b > 1 && size[bands[b]] != (b == 4 ? 256 : 64)) { print "missing numbers: " bands[b] > "/dev/stderr"; exit 1 }
      for (r = 0; r < 16; r++) {
        line = ""
        for (i = 1; i in gray; i++) for (c = 0; c < 16; c++) line = line dot(bands[b], gray[i] + 0, r, c)
        print line
      }
    }
  }' "$here/../../docs/gray_pattern.md"
