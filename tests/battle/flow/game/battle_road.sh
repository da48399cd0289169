#!/bin/sh
# Whole headless battles in their own processes: level 2 twice over one data folder, then once more from a
# fresh folder with the same seed. Each run must end with exit 0, one win line, one payment line and a trace
# line; the gold saved grows by exactly what was paid; one seed gives one trace. Then the idle bot loses
# level 2 over the shared folder: exit 3, one fail line, the loss gold of its kills paid once and saved, and
# the reached level unchanged.
# Usage: battle_road.sh <bulwark> <work dir>
set -u
exe="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/shared" "$work/fresh"
fail() { echo "FAIL: $*"; exit 1; }
gold() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['values']['UserWealth_Gold']['string'])" "$1/prefs.json"; }
reached() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['values']['YouXi_Pass_ID']['int'])" "$1/prefs.json"; }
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
# The loss: kill gold ceil(reward / planned x kills) and headshot gold ceil(reward / planned / 2 x heads) in
# single precision, with heads among the kills (the result line does not count them).
reached_before=$(reached "$work/shared")
"$exe" --headless --frames 0 --level 2 --autoplay=idle --seed 3 --data-dir "$work/shared" >"$work/idle.log" 2>&1
code=$?
[ "$code" -eq 3 ] || { cat "$work/idle.log"; fail "idle run: exit code $code, expected 3"; }
[ "$(grep -c 'battle: level 2 fail' "$work/idle.log")" -eq 1 ] || fail "idle run: not one fail line"
[ "$(grep -c 'battle: level 2 win' "$work/idle.log")" -eq 0 ] || fail "idle run: a win line"
[ "$(grep -c 'result: paid' "$work/idle.log")" -eq 1 ] || fail "idle run: not one payment line"
kills=$(sed -n 's/.*battle: level 2 fail in [0-9.]* s, \([0-9]*\) kills.*/\1/p' "$work/idle.log")
reward=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))[1]['First_cs_WinGold'])" \
  "$(dirname "$0")/../../../../content/GameJson/LvReward_cs_Config.json")
planned=$(sed -n 's/.*enemies: level 2 plans \([0-9]*\) enemies.*/\1/p' "$work/idle.log")
python3 - "$reward" "$planned" "$kills" "$(paid "$work/idle.log")" <<'PY' || fail "idle run: the loss gold is not the kills' gold"
import math, struct, sys
f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
reward, planned, kills, paid = float(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
wave = reward / planned
allowed = {math.ceil(f32(f32(wave) * kills)) + math.ceil(f32(f32(wave / 2) * h)) for h in range(kills + 1)}
sys.exit(0 if paid in allowed else 1)
PY
[ "$(python3 -c "print(int(float('$(gold "$work/shared")')))")" = \
  "$(python3 -c "print(int(float('$after_second') + float('$(paid "$work/idle.log")')))")" ] ||
  fail "idle run: gold $(gold "$work/shared") saved after paying $(paid "$work/idle.log") over $after_second"
[ "$(reached "$work/shared")" = "$reached_before" ] || fail "idle run: the reached level moved on a loss"
echo "battle road ok: paid $(paid "$work/first.log") and $(paid "$work/second.log"), lost for $(paid "$work/idle.log"), trace $(trace "$work/fresh.log")"
