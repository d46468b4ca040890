#!/usr/bin/env bash
# The Debian package made from a build folder: its files, control fields and maintainer
# scripts; unpacked into a temporary root, its programs, filter and queue script run from
# there with no library path, finding their libraries and drivers by themselves.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail

build=$1
here=$(cd "$(dirname "$0")" && pwd)
data=$(cd "$here/../data" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps file readelf ldd; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps.sh)"; exit 77; }
done

work=$(mktemp -d /tmp/k7pkg.XXXXXX)
editor_pid=""
app_pid=""
cleanup() {
  if [ -n "$editor_pid" ]; then kill "$editor_pid" 2>/dev/null || true; fi
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Every file and link the package holds, and nothing else (no test, benchmark, screenshot
# or setup programs).
expected_files() {
  cat <<'LIST'
./usr/bin/K-7ProPC -> ../lib/k7duo/K-7ProPC
./usr/bin/k7-printer-settings -> ../lib/k7duo/k7-printer-settings
./usr/bin/k7duo -> ../lib/k7duo/k7duo
./usr/bin/k7driver -> ../lib/k7duo/k7driver
./usr/bin/k7duo-printer-app -> ../lib/k7duo/k7duo-printer-app
./usr/bin/k7duo-queue -> ../lib/k7duo/k7duo-queue
./usr/lib/cups/filter/rastertok7 -> ../../k7duo/rastertok7
./usr/lib/k7duo/K-7ProPC
./usr/lib/k7duo/K-7ProPC.html
./usr/lib/k7duo/driver/3/K-7.so
./usr/lib/k7duo/driver/3/K-7UI.so
./usr/lib/k7duo/k7-printer-settings
./usr/lib/k7duo/k7driver
./usr/lib/k7duo/k7duo
./usr/lib/k7duo/k7duo-printer-app
./usr/lib/k7duo/k7duo-queue
./usr/lib/k7duo/libk7_engine.so
./usr/lib/k7duo/libk7_host_services.so
./usr/lib/k7duo/rastertok7
./usr/lib/systemd/system/k7duo-printer-app.service
./usr/share/applications/k7-printer-settings.desktop
./usr/share/applications/k7propc.desktop
./usr/share/doc/k7duo/README.Debian
./usr/share/doc/k7duo/changelog.Debian.gz
./usr/share/doc/k7duo/copyright
./usr/share/icons/hicolor/scalable/apps/k7propc.svg
./usr/share/man/man1/K-7ProPC.1.gz
./usr/share/man/man1/k7-printer-settings.1.gz
./usr/share/man/man1/k7driver.1.gz
./usr/share/man/man1/k7duo-queue.1.gz
./usr/share/man/man1/k7duo-printer-app.1.gz
./usr/share/man/man1/k7duo.1.gz
./usr/share/metainfo/org.example.k7duo.k7propc.metainfo.xml
./usr/share/mime/packages/k7propc-ktd.xml
./usr/share/ppd/k7duo/K-7Duo.ppd
LIST
}

# --- The package, made apart from the build folder so that other tests are not disturbed.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack did not make the package" >&2
  exit 1
fi
debs=("$work"/out/k7duo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single k7duo_*.deb in ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}

# --- Its files: name, or name -> link target, for everything but folders.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | sort >"$work/files"
expected_files | sort >"$work/expected"
if ! diff -u "$work/expected" "$work/files" >"$work/files.diff"; then
  fail "the package's files differ from the expected list (- missing, + unexpected):"
  grep '^[-+]\./' "$work/files.diff" >&2
fi
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x" { print $1, $6 }' >"$work/modes"
[ ! -s "$work/modes" ] || fail "files with unusual modes: $(cat "$work/modes")"

# --- Control fields and maintainer scripts.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = k7duo ] || fail "Package is \"$(field Package)\""
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is \"$(field Architecture)\""
[[ "$(field Version)" =~ ^[0-9]+\.[0-9]+-[0-9]+$ ]] || fail "Version is \"$(field Version)\""
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
# dpkg-shlibdeps found the system libraries the programs link; the queue script needs lpadmin;
# the piece preview loads its font from fonts-dejavu-core.
for package in libc6 libstdc++6 libcups2 libqt6widgets6 cups-client fonts-dejavu-core; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] || fail "Depends lacks $package: $depends"
done
dpkg-deb -e "$deb" "$work/control"
for script in postinst prerm postrm; do
  if [ -x "$work/control/$script" ]; then
    sh -n "$work/control/$script" || fail "$script is not a valid shell script"
  else
    fail "no executable $script"
  fi
done
grep -q 'k7duo-queue install <device URI>' "$work/control/postinst" || fail "postinst does not tell how to create the queue"
grep -q 'update-mime-database' "$work/control/postinst" || fail "postinst does not register the document type"

# --- Debian's checks: lintian finds no error (its warnings are printed), and the editor's
# AppStream metadata is valid.
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
  grep '^W:' "$work/lintian.txt" >&2 || true
  ! grep -q '^E:' "$work/lintian.txt" || fail "lintian: $(grep '^E:' "$work/lintian.txt")"
fi
if command -v appstreamcli >/dev/null; then
  mkdir -p "$work/meta"
  dpkg-deb -x "$deb" "$work/meta"
  appstreamcli validate --no-net "$work/meta/usr/share/metainfo/"*.metainfo.xml >"$work/appstream.txt" 2>&1 ||
    fail "AppStream metadata: $(cat "$work/appstream.txt")"
fi

# --- Unpacked into a temporary root: every program and library finds its libraries through
# its own run path, and no run path leads into the build folder.
root=$work/root
dpkg-deb -x "$deb" "$root"
unset LD_LIBRARY_PATH K7_DRIVER_DIR K7DRIVER K7_RASTERTOK7
while read -r elf; do
  runpath=$(readelf -d "$elf" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p; s/.*(RPATH).*\[\(.*\)\]/\1/p')
  IFS=: read -ra entries <<<"$runpath"
  for entry in "${entries[@]}"; do
    [[ "$entry" == '$ORIGIN'* ]] || fail "${elf#"$root"} has the run path $entry"
  done
  libraries=$(ldd "$elf" 2>&1 || true)
  [[ "$libraries" != *"not found"* ]] || fail "${elf#"$root"} misses libraries: $(grep 'not found' <<<"$libraries")"
done < <(find "$root" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF" && echo "$1"' _ {} \;)

# --- The programs start from their installed commands.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_RUNTIME_DIR=$work/run K7_SPOOLER=dir:$work/spool K7_PRINTER_DATA=$work/printers QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$work/spool" && mkdir -m 700 "$XDG_RUNTIME_DIR"
usage=$("$root/usr/bin/k7duo" --help) || fail "k7duo --help failed"
grep -q '^  send FILE' <<<"$usage" || fail "k7duo --help does not show the usage"
if "$root/usr/bin/k7duo" send "$data/two_pages.ktd" --output "$work/job.bin" >/dev/null; then
  [ "$(head -c 2 "$work/job.bin" | od -An -tx1 | tr -d ' ')" = 1b44 ] || fail "k7duo send wrote no Send job"
else
  fail "k7duo send failed"
fi
usage=$("$root/usr/bin/k7-printer-settings" --help) || fail "k7-printer-settings --help failed"
grep -q -- '--device' <<<"$usage" || fail "k7-printer-settings --help does not show the usage"
usage=$("$root/usr/bin/k7driver" --help) || fail "k7driver --help failed"
grep -q '^usage: k7driver render' <<<"$usage" || fail "k7driver --help does not show the usage"

# The editor opens a document and runs until it is closed.
"$root/usr/bin/K-7ProPC" "$data/two_pages.ktd" >"$work/editor.log" 2>&1 &
editor_pid=$!
for _ in $(seq 1 100); do
  [ -e "$XDG_RUNTIME_DIR/KestrelDuoPCApp.lock" ] && break
  sleep 0.1
done
sleep 1
if kill -0 "$editor_pid" 2>/dev/null; then
  [ -e "$XDG_RUNTIME_DIR/KestrelDuoPCApp.lock" ] || fail "K-7ProPC runs without its instance lock"
  kill "$editor_pid"
  wait "$editor_pid" 2>/dev/null || true
else
  wait "$editor_pid" && status=0 || status=$?
  fail "K-7ProPC ended at start with status $status: $(cat "$work/editor.log")"
fi
editor_pid=""

# --- The filter, run as the scheduler runs it (through its link in CUPS's filter folder),
# loads the graphics driver from the installed driver folder without being told where.
if ! PRINTER=K-7Duo "$root/usr/lib/cups/filter/rastertok7" 1 user title 1 "" </dev/null >"$work/filter.out" 2>"$work/filter.log"; then
  fail "rastertok7 failed: $(cat "$work/filter.log")"
fi

# --- The printer application from its command link prints a raster page through the
# installed driver, found beside it; its service unit is there, not enabled.
if command -v ipptool >/dev/null && [ -x "$build/tests/k7_make_raster" ]; then
  mkdir -p "$work/app-out"
  port=$((20000 + RANDOM % 20000))
  # PAPPL 1.3.1 keeps the server's parsed options to the end of the program (sanitizer build).
  app_asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  ASAN_OPTIONS=$app_asan "$root/usr/bin/k7duo-printer-app" server -o state-folder="$work/app" -o server-port=$port \
    -o log-file="$work/app.log" >/dev/null 2>&1 &
  app_pid=$!
  for _ in $(seq 1 50); do
    ASAN_OPTIONS=$app_asan "$root/usr/bin/k7duo-printer-app" add -u "ipp://localhost:$port/ipp/system" -d label -m k7duo \
      -v "file://$work/app-out" >/dev/null 2>&1 && break
    sleep 0.1
  done
  "$build/tests/k7_make_raster" "$work/page.pwg" pwg 1 9 30 1
  ipptool -d job=page -d format=image/pwg-raster -f "$work/page.pwg" "ipp://localhost:$port/ipp/print/label" \
    "$here/../driver_app/print-job.test" >/dev/null 2>&1 || fail "the printer application did not take a job"
  for _ in $(seq 1 50); do
    [ -s "$work/app-out/page.prn" ] && break
    sleep 0.1
  done
  [ "$(head -c 2 "$work/app-out/page.prn" 2>/dev/null | od -An -tx1 | tr -d ' ')" = 1b42 ] ||
    fail "the printer application printed no page: $(tail -5 "$work/app.log")"
  kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
  app_pid=""
fi
grep -q '^ExecStart=k7duo-printer-app server' "$root/usr/lib/systemd/system/k7duo-printer-app.service" ||
  fail "the service unit does not start the printer application"

# --- The queue script through its command link finds k7driver beside it, writes the PPD and
# gets as far as the scheduler (none answers here).
if CUPS_SERVER=$work/no-scheduler.sock CUPS_SERVERBIN=$root/usr/lib/cups \
  "$root/usr/bin/k7duo-queue" install socket://192.0.2.1:9100 >"$work/queue.log" 2>&1; then
  fail "k7duo-queue created a queue without a scheduler"
fi
grep -q 'lpadmin did not create the queue "K-7Duo"' "$work/queue.log" ||
  fail "k7duo-queue stopped before the scheduler: $(cat "$work/queue.log")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "package $(basename "$deb"): files, fields, scripts and installed programs as expected"
