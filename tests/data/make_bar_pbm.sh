#!/usr/bin/env bash
# Writes bar.pbm: a binary PBM of 130 x 2 dots, row 0 black (16 bytes of set bits, then 0xC0
# for dots 128 and 129), row 1 white. Usage: make_bar_pbm.sh > bar.pbm
set -euo pipefail
printf 'P4\n130 2\n'
head -c 16 /dev/zero | tr '\0' '\377'
printf '\300'
head -c 17 /dev/zero
