#!/bin/sh
# Battle coins through a whole headless battle past the guided play: every kill drops its 4 coins, each of
# them reaches the HUD's shown gold counter, the counter rises with every arrival and ends at no less than
# the kills' gold.
# Usage: battle_coins_road.sh <bulwark> <work dir>
set -u
exe="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/data"
fail() { echo "FAIL: $*"; exit 1; }
printf '{"format": "bulwark-prefs", "version": 1, "values": {"YouXi_Pass_ID": {"int": 2}, "noobGui": {"int": 20}, "IsDoneNoobGui": {"int": 1}}}\n' >"$work/data/prefs.json"
log="$work/level-2.log"
"$exe" --headless --frames 0 --level 2 --autoplay --seed 3 --data-dir "$work/data" --log-level debug >"$log" 2>&1
code=$?
[ "$code" -eq 0 ] || { grep -v debug "$log"; fail "exit code $code"; }
kills=$(sed -n 's/.*battle: level 2 win in [0-9.]* s, \([0-9]*\) kills.*/\1/p' "$log")
[ -n "$kills" ] && [ "$kills" -gt 0 ] || fail "no win line with kills"
arrivals=$(grep -c 'hud: a battle coin reached the gold counter' "$log")
[ "$arrivals" -eq $((kills * 4)) ] || fail "$arrivals coins reached the counter for $kills kills, expected $((kills * 4))"
[ "$(grep -c 'hud: a battle coin reached the gold counter (hidden)' "$log")" -eq 0 ] ||
  fail "coins reached a hidden counter"
reward=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))[1]['First_cs_WinGold'])" \
  "$(dirname "$0")/../../../../content/GameJson/LvReward_cs_Config.json")
planned=$(sed -n 's/.*enemies: level 2 plans \([0-9]*\) enemies.*/\1/p' "$log")
sed -n 's/.*hud: a battle coin reached the gold counter (shown), which reads \([0-9]*\).*/\1/p' "$log" >"$work/readings"
python3 - "$work/readings" "$reward" "$planned" "$kills" <<'PY' || fail "the counter's readings do not rise to the kills' gold"
import sys
readings = [int(line) for line in open(sys.argv[1])]
reward, planned, kills = float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
rising = all(b > a for a, b in zip(readings, readings[1:]))
sys.exit(0 if rising and readings[0] > 0 and readings[-1] >= int(reward / planned * kills) else 1)
PY
echo "battle coins ok: $arrivals coins for $kills kills, the counter ends at $(tail -n 1 "$work/readings")"
