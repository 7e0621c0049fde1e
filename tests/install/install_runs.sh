#!/usr/bin/env bash
# The installed program runs from anywhere: install the build into a temporary prefix, then play
# a demo duel from / (no source or build folder in reach) and check it found its assets there.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/flail"
test -d "$prefix/share/flail"
log="$prefix/run.log"
(cd / && env -u FLAIL_ASSETS "$prefix/bin/flail" --headless --scene Duel --demo --seconds 20 \
    --data-dir "$prefix/data") >"$log" 2>&1 || { cat "$log"; echo "install test: the installed flail failed"; exit 1; }
grep -q "assets $prefix/share/flail (installed)" "$log" || {
    cat "$log"; echo "install test: the installed flail did not use $prefix/share/flail"; exit 1; }
echo "install test: ok ($prefix)"
