#!/usr/bin/env bash
# Writes shapes.pbm: the dots of shapes.k7d, 170 x 12, worked out shape by shape from the
# script's numbers, the glyph rows of its font and the dots of its images, as the drawing
# script page (docs/draw_script.md) describes each command. Only what shapes.k7d uses is
# known here: black, axis-parallel lines, even-odd polygons, plain PBM images.
# Usage: make_shapes_pbm.sh > shapes.pbm
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
printf 'P1\n# the dots of shapes.k7d\n170 12\n'
awk -v width=170 -v height=12 -v folder="$here" '
  function fail(why) { print "shapes.k7d line " NR ": " why > "/dev/stderr"; failed = 1; exit 1 }
  function black(colour) {
    if (colour != "black" && colour != "0" && colour != "#000000") fail("not black: " colour)
  }
  function inside_clip(x, y,   i) {
    if (clips == 0) return 1
    for (i = 0; i < clips; i++)
      if (x >= clip[i, 0] && x < clip[i, 0] + clip[i, 2] && y >= clip[i, 1] && y < clip[i, 1] + clip[i, 3]) return 1
    return 0
  }
  function set(x, y) { if (inside_clip(x, y)) dot[x, y] = 1 }
  function fill(x0, y0, w, h,   x, y) { for (y = y0; y < y0 + h; y++) for (x = x0; x < x0 + w; x++) set(x, y) }
  # A plain PBM into img: its width, height and dots.
  function read_pbm(file,   path, words, n, word, i, line) {
    path = folder "/" file
    n = 0
    while ((getline line < path) > 0) {
      sub(/#.*/, "", line)
      for (i = 1; i <= split(line, word, " "); i++) words[n++] = word[i]
    }
    close(path)
    if (words[0] != "P1") fail(file " is not a plain PBM")
    img_w = words[1]; img_h = words[2]
    for (i = 0; i < img_w * img_h; i++) img[i % img_w, int(i / img_w)] = words[3 + i]
  }
  # The glyphs of a BDF font: advance, box and bitmap rows by character code.
  function read_font(file,   path, line, f, code, row) {
    path = folder "/" file
    while ((getline line < path) > 0) {
      split(line, f, " ")
      if (f[1] == "FONT_ASCENT") ascent = f[2]
      else if (f[1] == "ENCODING") code = f[2]
      else if (f[1] == "DWIDTH") advance[code] = f[2]
      else if (f[1] == "BBX") { box_w[code] = f[2]; box_h[code] = f[3]; box_x[code] = f[4]; box_y[code] = f[5] }
      else if (f[1] == "BITMAP") row = 0
      else if (f[1] == "ENDCHAR") row = -1
      else if (row >= 0 && code != "") glyph[code, row++] = f[1]
    }
    close(path)
  }
  function hex(s,   v, i) {
    v = 0
    for (i = 1; i <= length(s); i++) v = 16 * v + index("0123456789ABCDEF", toupper(substr(s, i, 1))) - 1
    return v
  }
  function text(x, y, s,   i, code, r, c, bits, top) {
    for (i = 1; i <= length(s); i++) {
      code = index(ascii, substr(s, i, 1)) + 31
      if (!(code in advance)) fail("no glyph for " substr(s, i, 1))
      top = y + ascent - box_y[code] - box_h[code]
      for (r = 0; r < box_h[code]; r++) {
        bits = hex(glyph[code, r])
        for (c = 0; c < box_w[code]; c++)
          if (int(bits / 2 ^ (4 * length(glyph[code, r]) - 1 - c)) % 2) set(x + box_x[code] + c, top + r)
      }
      x += advance[code]
    }
  }
  # Even-odd: a dot whose centre lies inside an odd number of the outline edges to its right.
  function polygon(n, px, py,   x, y, i, j, cx, cy, crossings) {
    for (y = 0; y < height; y++) for (x = 0; x < width; x++) {
      cx = x + 0.5; cy = y + 0.5; crossings = 0
      for (i = 0; i < n; i++) {
        j = (i + 1) % n
        if ((py[i] > cy) != (py[j] > cy) && cx < px[i] + (cy - py[i]) * (px[j] - px[i]) / (py[j] - py[i])) crossings++
      }
      if (crossings % 2) set(x, y)
    }
  }
  BEGIN { for (i = 32; i < 127; i++) ascii = ascii sprintf("%c", i) }
  /^#/ || NF == 0 { next }
  $1 == "rect" { black($6); fill($2, $3, $4, $5); next }
  $1 == "region" { black($2); for (i = 3; i + 3 <= NF; i += 4) fill($i, $(i + 1), $(i + 2), $(i + 3)); next }
  $1 == "line" {
    black($6)
    if ($2 == $4) for (y = $3; y != $5; y += ($5 > $3 ? 1 : -1)) set($2, y)
    else if ($3 == $5) for (x = $2; x != $4; x += ($4 > $2 ? 1 : -1)) set(x, $3)
    else fail("a slanted line")
    next
  }
  $1 == "polygon" {
    if ($2 != "alternate") fail("not an even-odd polygon")
    black($3)
    n = 0
    for (i = 4; i + 1 <= NF; i += 2) { px[n] = $i; py[n++] = $(i + 1) }
    polygon(n, px, py)
    next
  }
  $1 == "font" { read_font($2); next }
  $1 == "text" {
    black($4)
    if (!match($0, /"[^"]*"/)) fail("no text")
    text($2, $3, substr($0, RSTART + 1, RLENGTH - 2))
    next
  }
  $1 == "image" || $1 == "stretch" {
    read_pbm($2)
    w = $1 == "image" ? img_w : $5; h = $1 == "image" ? img_h : $6
    for (y = 0; y < h; y++) for (x = 0; x < w; x++)
      if (img[int(x * img_w / w), int(y * img_h / h)] == 1) set($3 + x, $4 + y)
    next
  }
  $1 == "clip" { clips = 0; for (i = 2; i + 3 <= NF; i += 4) { for (k = 0; k < 4; k++) clip[clips, k] = $(i + k); clips++ }; next }
  { fail("not known here: " $1) }
  END {
    if (failed) exit 1
    for (y = 0; y < height; y++) {
      line = ""
      for (x = 0; x < width; x++) line = line ((x, y) in dot ? 1 : 0)
      print line
    }
  }' "$here/shapes.k7d"
