#!/usr/bin/env bash
# The include-layer check on a copy of the tree: it passes as the tree is, and fails, naming the
# file and the rule, once one upward include is added to each kind of rule.
#   upward_include_fails.sh SOURCE_DIR
set -euo pipefail
src="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
check() { cmake -DSOURCE_DIR="$tmp/tree" -P "$src/cmake/check_layers.cmake" >"$tmp/out" 2>&1; }
fresh() { rm -rf "$tmp/tree" && mkdir -p "$tmp/tree" && cp -r "$src/src" "$tmp/tree/"; }

fresh
check || { cat "$tmp/out"; echo "FAIL: the tree as it is does not pass"; exit 1; }

failures=0
# file to change | include to add | words the error must contain
while IFS='|' read -r file include expect; do
  fresh
  printf '#include "%s"\n' "$include" >>"$tmp/tree/src/$file"
  if check; then
    echo "FAIL: $file including $include passed the check"
    failures=$((failures + 1))
  elif ! grep -qF "$expect" "$tmp/out" || ! grep -qF "src/$file" "$tmp/out"; then
    cat "$tmp/out"
    echo "FAIL: $file including $include: the error does not say \"$expect\""
    failures=$((failures + 1))
  else
    echo "ok: src/$file including $include is refused ($expect)"
  fi
done <<'CASES'
combat/man.cpp|battle/level/one_level_scene.h|combat/ may not include battle/
core/data.cpp|combat/man.h|core/ may not include combat/
kit/ui_kit.cpp|services/ads_tovak.h|kit/ may not include services/
services/ads_tovak.cpp|battle/arena.h|services/ may not include battle/
battle/arena.cpp|menus/menu_links.h|battle/ may not include menus/
menus/menu_links.cpp|sandbox/duel_scene.h|menus/ may not include sandbox/
sandbox/duel_scene.cpp|program/cli.h|sandbox/ may not include program/
battle/level/one_level_scene.cpp|battle/endless/one_endless_scene.h|never include each other
battle/endless/one_endless_scene.cpp|battle/level/one_level_mode.h|never include each other
battle/arena.cpp|battle/level/one_level_mode.h|shared battle code may not include a mode's folder
engine/scene/engine.cpp|core/data.h|the engine may not include game headers
CASES
[ "$failures" -eq 0 ] || exit 1
echo "layer check: every upward include refused"
