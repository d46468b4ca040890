#!/usr/bin/env bash
# The launcher starts the installer that suits the version, relative to the current folder,
# with no arguments, the launcher's environment and folder; silent, exit code 0 always.
# Usage: launcher_test.sh PATH_TO_LAUNCHER
set -u
launcher=$1
work=$(mktemp -d /tmp/k7launch.XXXXXX)
trap 'rm -rf "$work"' EXIT
medium=$work/medium
mkdir -p "$medium/AppVer2" "$medium/AppVer3" "$work/elsewhere"
for installer in AppVer2/Install.exe AppVer3/setup.exe; do
  cat > "$medium/$installer" <<SCRIPT
#!/bin/sh
printf '%s|%s|%s|%s\n' "$installer" "\$#" "\$PWD" "\$K7_MARK" > "$work/ran"
SCRIPT
  chmod +x "$medium/$installer"
done

passed=0 failed=0
# run FOLDER VERSION EXPECTED: EXPECTED is the installer that must run, or "none".
run() {
  local folder=$1 version=$2 expected=$3
  rm -f "$work/ran"
  (cd "$folder" && K7_OS_VERSION=$version K7_MARK=inherited "$launcher" >"$work/out" 2>&1)
  local rc=$? i
  for i in $(seq 1 50); do [ -e "$work/ran" ] && break; [ "$expected" = none ] && [ "$i" -gt 5 ] && break; sleep 0.1; done
  local got=none
  [ -e "$work/ran" ] && got=$(cat "$work/ran")
  local want=none
  [ "$expected" != none ] && want="$expected|0|$folder|inherited"
  if [ $rc -eq 0 ] && [ ! -s "$work/out" ] && [ "$got" = "$want" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: version '$version' in $folder: exit $rc, output '$(cat "$work/out")', ran '$got', wanted '$want'"
  fi
}

run "$medium" "5.1.2600 nt" AppVer2/Install.exe
run "$medium" "5.2 nt server" AppVer2/Install.exe
run "$medium" "6.0.6000 nt" AppVer3/setup.exe
run "$medium" "10.0 nt" AppVer3/setup.exe
run "$medium" "4.10.2222 other" AppVer2/Install.exe
run "$medium" "6.1 other" AppVer2/Install.exe
run "$medium" "not a version" none
run "$work/elsewhere" "6.0 nt" none
rm "$medium/AppVer3/setup.exe"
run "$medium" "6.1 nt" none

echo "launcher: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
