#!/usr/bin/env bash
# Reproducer: reading a CSV file indexes every line of it before the 4000-page limit applies,
# 16 bytes per line on top of the file's own bytes. A 64 MiB file of line feeds makes a
# 1 GiB index (k7duo convert peaks at about 1.2 GB); a few hundred MiB exhaust memory.
# Usage: csv_line_index.sh PATH_TO_K7DUO [MiB]
set -eu
k7duo=$1
mib=${2:-64}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -c $((mib * 1024 * 1024)) /dev/zero | tr '\0' '\n' > "$work/lines.csv"
XDG_CONFIG_HOME=$work K7_CODEPAGE=1252 /usr/bin/time -f "peak RSS %M KiB" "$k7duo" convert "$work/lines.csv" "$work/out.ktd"
