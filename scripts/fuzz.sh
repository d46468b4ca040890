#!/usr/bin/env bash
# Builds one libFuzzer harness with clang and runs it for a number of seconds.
#   scripts/fuzz.sh HARNESS [SECONDS] [libFuzzer options...]
# HARNESS is a name under fuzz/: ktd, csv, page_list, command_stream (editor), selfdmode,
# devmode, raster, page_stream (drivers). The build goes to build-fuzz (or $K7_BUILD_DIR);
# new inputs go to <build>/corpus/HARNESS, the seeds in fuzz/corpus/HARNESS are only read,
# and crashes are saved in <build>/findings/HARNESS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { sed -n 2,7p "$0" >&2; exit 2; }
name=$1
seconds=${2:-60}
shift $(($# >= 2 ? 2 : 1))
[ -d "$root/fuzz/corpus/$name" ] || { echo "no harness \"$name\" (fuzz/corpus/$name is missing)" >&2; exit 2; }
build=${K7_BUILD_DIR:-$root/build-fuzz}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DK7_FUZZ=ON -DK7_BUILD_TESTS=OFF \
  -DK7_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${K7_JOBS:-2}" --target "k7_fuzz_$name"

corpus=$build/corpus/$name
findings=$build/findings/$name
mkdir -p "$corpus" "$findings"
dict=()
[ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
# One process; an allocation far beyond an input of a few kilobytes counts as a finding.
exec "$build/fuzz/k7_fuzz_$name" -max_total_time="$seconds" -malloc_limit_mb=512 -use_value_profile=1 \
  -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" "$@" "$corpus" "$root/fuzz/corpus/$name"
