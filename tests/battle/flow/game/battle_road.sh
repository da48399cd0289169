#!/bin/sh
# Whole headless battles in their own processes: level 2 twice over one data folder, then once more from a
# fresh folder with the same seed. Each run must end with exit 0, one win line, one payment line and a trace
# line; the gold saved grows by exactly what was paid; one seed gives one trace.
# Usage: battle_road.sh <bulwark> <work dir>
set -u
exe="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/shared" "$work/fresh"
fail() { echo "FAIL: $*"; exit 1; }
gold() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['values']['UserWealth_Gold']['string'])" "$1/prefs.json"; }
run() {  # run <data dir> <log>
  "$exe" --headless --frames 0 --level 2 --autoplay --seed 3 --data-dir "$1" >"$2" 2>&1
  code=$?
  [ "$code" -eq 0 ] || { cat "$2"; fail "exit code $code"; }
  [ "$(grep -c 'battle: level 2 win' "$2")" -eq 1 ] || fail "not one win line in $2"
  [ "$(grep -c 'result: paid' "$2")" -eq 1 ] || fail "not one payment line in $2"
  grep -q 'trace: [0-9a-f]' "$2" || fail "no trace line in $2"
}
paid() { sed -n 's/.*result: paid \([0-9.]*\) gold.*/\1/p' "$1"; }
trace() { sed -n 's/.*trace: \([0-9a-f]*\).*/\1/p' "$1"; }

run "$work/shared" "$work/first.log"
after_first=$(gold "$work/shared")
run "$work/shared" "$work/second.log"
after_second=$(gold "$work/shared")
expected=$(python3 -c "print(int(float('$after_first') + float('$(paid "$work/second.log")')))")
[ "$(python3 -c "print(int(float('$after_second')))")" = "$expected" ] ||
  fail "gold $after_second after the second run, expected $expected"
run "$work/fresh" "$work/fresh.log"
[ "$(trace "$work/first.log")" = "$(trace "$work/fresh.log")" ] || fail "one seed gave two traces"
echo "battle road ok: paid $(paid "$work/first.log") and $(paid "$work/second.log"), trace $(trace "$work/fresh.log")"
