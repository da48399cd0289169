#!/bin/sh
# The bot's road through the main menu, in its own processes: from a fresh data folder, --autoplay --battles 2
# goes menu -> level map -> battle -> result -> menu twice (two result lines, three menu lines, stamina 40 ->
# 36, the reached level one up after each win, exit 0), and a second fresh run with the same seed gives the
# same log lines. Then --battles 3 prints three result lines and four menu lines.
# With "start": only the first arrival and the start tap (3000 frames): one menu line of a fresh save, and the
# level map's start has opened level 1.
# With "rewards": --autoplay --battles 6 --seed 1 for a bounded 7200 frames (won or lost, the battles need not
# end): exactly one "rewards: pool G, piggy D, box held B" line, after the run stopped; G and D are the saved
# pool and piggy bank; D is 5..8 per won battle (at most 50); B is 0 or 1; the same seed gives the same line.
# Usage: menu_loop.sh <bulwark> <work dir> [start|rewards]
set -u
exe="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/a" "$work/b" "$work/c"
fail() { echo "FAIL: $*"; exit 1; }
if [ "${3:-}" = "start" ]; then
  "$exe" --headless --frames 3000 --autoplay --seed 5 --data-dir "$work/a" >"$work/start.log" 2>&1 ||
    fail "exit code $?"
  [ "$(grep -c 'menu: level' "$work/start.log")" -ge 1 ] || fail "no menu line"
  grep -m1 "menu: level" "$work/start.log" | grep -q "menu: level 1, stamina 40/40, gold 300, diamonds 0, missions done 0$" ||
    fail "the fresh save's menu line is not there"
  grep -q 'enemies: level 1 plans' "$work/start.log" || fail "the start tap opened no battle"
  echo "menu start ok"
  exit 0
fi
if [ "${3:-}" = "rewards" ]; then
  for d in a b; do
    "$exe" --headless --frames 7200 --autoplay --battles 6 --seed 1 --data-dir "$work/$d" >"$work/$d.log" 2>&1 ||
      fail "exit code $? ($d)"
  done
  [ "$(grep -c 'rewards:' "$work/a.log")" -eq 1 ] || fail "not one rewards line"
  line=$(grep -o 'rewards: .*' "$work/a.log")
  echo "$line" | grep -Eq '^rewards: pool [0-9]+, piggy [0-9]+, box held [0-9]+$' || fail "bad rewards line '$line'"
  stopped=$(grep -n 'app: stopped after' "$work/a.log" | cut -d: -f1)
  at=$(grep -n 'rewards:' "$work/a.log" | cut -d: -f1)
  [ -n "$stopped" ] && [ "$at" -gt "$stopped" ] || fail "the rewards line is not logged at quit"
  pool=$(echo "$line" | sed 's/.*pool \([0-9]*\),.*/\1/')
  piggy=$(echo "$line" | sed 's/.*piggy \([0-9]*\),.*/\1/')
  held=$(echo "$line" | sed 's/.*box held \([0-9]*\)$/\1/')
  saved() { grep -A1 "\"$1\"" "$work/a/prefs.json" | tail -n 1 | sed 's/[^0-9]*\([0-9]*\).*/\1/'; }
  [ "$pool" = "$(saved GameGoldNowPool)" ] || fail "pool $pool is not the saved pool $(saved GameGoldNowPool)"
  [ "$piggy" = "$(saved GameActiveStorageDiamond)" ] || fail "piggy $piggy is not the saved $(saved GameActiveStorageDiamond)"
  wins=$(grep -c 'battle: level [0-9]* win' "$work/a.log")
  low=$((wins * 5)); high=$((wins * 8))
  [ "$low" -gt 50 ] && low=50
  [ "$high" -gt 50 ] && high=50
  [ "$piggy" -ge "$low" ] && [ "$piggy" -le "$high" ] || fail "piggy $piggy after $wins win(s), expected $low..$high"
  [ "$held" -le 1 ] || fail "$held boxes held"
  [ "$line" = "$(grep -o 'rewards: .*' "$work/b.log")" ] || fail "one seed gave two rewards lines"
  echo "menu rewards ok: $line after $wins win(s)"
  exit 0
fi
run() {  # run <data dir> <battles> <log>
  "$exe" --headless --frames 0 --autoplay --battles "$2" --seed 5 --data-dir "$1" >"$3" 2>&1
  code=$?
  [ "$code" -eq 0 ] || { tail -n 30 "$3"; fail "exit code $code after $2 battle(s)"; }
  [ "$(grep -c 'battle: level [0-9]* win' "$3")" -eq "$2" ] || fail "not $2 win lines in $3"
  [ "$(grep -c 'menu: level' "$3")" -eq $(($2 + 1)) ] || fail "not $(($2 + 1)) menu lines in $3"
}
menu() { grep -o 'menu: .*' "$1"; }

run "$work/a" 2 "$work/a.log"
menu "$work/a.log" >"$work/a.menu"
levels=$(sed -n 's/menu: level \([0-9]*\),.*/\1/p' "$work/a.menu" | tr '\n' ' ')
stamina=$(sed -n 's/.*stamina \([0-9]*\)\/40.*/\1/p' "$work/a.menu" | tr '\n' ' ')
[ "$levels" = "1 2 3 " ] || fail "reached levels '$levels', expected '1 2 3 '"
[ "$stamina" = "40 38 36 " ] || fail "stamina '$stamina', expected '40 38 36 '"

run "$work/b" 2 "$work/b.log"
menu "$work/b.log" >"$work/b.menu"
cmp -s "$work/a.menu" "$work/b.menu" || fail "one seed gave two menu logs"
[ "$(grep -o 'trace: [0-9a-f]*' "$work/a.log")" = "$(grep -o 'trace: [0-9a-f]*' "$work/b.log")" ] ||
  fail "one seed gave two battle traces"

run "$work/c" 3 "$work/c.log"
echo "menu loop ok: $(tr '\n' ';' <"$work/a.menu")"
