#!/usr/bin/env bash
# Each make_NAME_EXT.sh beside the golden files writes NAME.EXT again, byte for byte.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
failures=0
for script in "$here"/make_*.sh; do
  name=$(basename "$script" .sh)
  name=${name#make_}
  file=${name%_*}.${name##*_}
  if ! bash "$script" | cmp -s - "$here/$file"; then
    echo "FAIL: $(basename "$script") does not write $file as it is" >&2
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
