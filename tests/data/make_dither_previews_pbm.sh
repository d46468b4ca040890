#!/usr/bin/env bash
# Writes dither_previews.pbm: the Graphics page's four dithering bitmaps (None, Line Art,
# Coarse, Fine: 125 to 128) side by side, 96 x 64 each, a black pixel 1, worked out from the
# sample picture, the screens and their ranks in docs/page_resources.md.
# Usage: make_dither_previews_pbm.sh > dither_previews.pbm
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
printf 'P1\n# dithering previews 125 to 128: None, Line Art, Coarse, Fine\n384 64\n'
awk '
  /^Clustered-dot ranks:/ { table = "clustered"; row = 0 }
  /^Dispersed-dot ranks:/ { table = "dispersed"; row = 0 }
  /^```/ { if (table != "") inside = !inside; if (!inside) table = ""; next }
  inside { for (c = 1; c <= NF; c++) rank[table, row, c - 1] = $c; row++ }
  function gray(x, y,   dx, dy, lx, ly, lit, v) {
    dx = x + 0.5 - 48; dy = y + 0.5 - 32
    if (dx * dx + dy * dy <= 26 * 26) {
      lx = x + 0.5 - 39; ly = y + 0.5 - 23
      lit = sqrt(lx * lx + ly * ly) / (26 * 1.4)
      v = 255 * (1 - lit)
      return int(v < 0 ? 0 : v > 255 ? 255 : v)
    }
    return 255 - int(x * 255 / 95)
  }
  function black(bitmap, g, x, y) {
    if (bitmap == 0) return g < 128
    if (bitmap == 1) return g < 64 * ((y % 4) == 0 ? 0 : (y % 4) == 1 ? 2 : (y % 4) == 2 ? 3 : 1) + 32
    if (bitmap == 2) return 255 - g > 4 * rank["clustered", y % 8, x % 8] + 2
    return g < 16 * rank["dispersed", y % 4, x % 4] + 8
  }
  END {
    for (y = 0; y < 64; y++) {
      line = ""
      for (b = 0; b < 4; b++) for (x = 0; x < 96; x++) line = line black(b, gray(x, y), x, y)
      print line
    }
  }' "$here/../../docs/page_resources.md"
