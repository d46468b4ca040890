#!/usr/bin/env bash
# Times `k7driver render` of 1000 pages end to end: reading the images, the device's life
# cycle through the driver's entry points, and writing the page data stream to a file.
# Usage: k7driver_render_bench.sh PATH_TO_K7DRIVER [PAGES]
set -euo pipefail
k7driver=$1
pages=${2:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A landscape "Label 9mm" page of length 300 (307 x 82 dots) with a quarter of its dots black.
python3 - "$work/page.pbm" <<'PY'
import random, sys
random.seed(7)
w, h = 307, 82
row = (w + 7) // 8
data = bytes(random.getrandbits(8) & random.getrandbits(8) for _ in range(row * h))
open(sys.argv[1], "wb").write(b"P4\n%d %d\n" % (w, h) + data)
PY

args=()
for ((i = 0; i < pages; i++)); do args+=("$work/page.pbm"); done
export K7_PRINTER_DATA="$work/printers"
start=$(date +%s.%N)
"$k7driver" render "${args[@]}" --output "$work/job.prn"
end=$(date +%s.%N)
python3 -c 'import sys; p, b, s = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[4]) - float(sys.argv[3])
print("k7driver render: %d pages, %d bytes in %.3f s, %.0f pages/s" % (p, b, s, p / s))' \
  "$pages" "$(stat -c %s "$work/job.prn")" "$start" "$end"
