#!/bin/sh
# The bot's road through the main menu, in its own processes: from a fresh data folder, --autoplay --battles 2
# goes menu -> level map -> battle -> result -> menu twice (two result lines, three menu lines, stamina 40 ->
# 36, the reached level one up after each win, exit 0), and a second fresh run with the same seed gives the
# same log lines. Then --battles 3 prints three result lines and four menu lines.
# With "start": only the first arrival and the start tap (3000 frames): one menu line of a fresh save, and the
# level map's start has opened level 1.
# With "rewards": --autoplay --battles 6 --seed 1 --frames 0 plays the six battles through the tutorial's
# lessons and the pop-ups after them and quits (exit 0 or 3 as the battles went): exactly one "rewards: pool
# G, piggy D, box held B" line, after the run stopped; G and D are the saved pool and piggy bank; D is 5..8
# per won battle (at most 50); B is 0 or 1; the same seed gives the same line.
# With "second": a fresh save's --battles 2 follows the lessons after the practice battle (talent tab,
# upgrade, battle tab, level start) and starts its second battle from them; the second battle may be won or
# lost: two result lines, three menu lines, exit 0 when both were won and 3 otherwise.
# With "idle": --autoplay=idle on a save past the tutorial starts one battle from the menu, gives it up and is
# back on the menu: one fail line, two menu lines, exit 3.
# Usage: menu_loop.sh <bulwark> <work dir> [start|rewards|second|idle]
set -u
exe="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/a" "$work/b" "$work/c"
fail() { echo "FAIL: $*"; exit 1; }
# outcome <log> <exit code> <battles>: the battles' result lines, one more menu line, and the exit code that
# matches them (0 when every battle was won, 3 otherwise).
outcome() {
  wins=$(grep -c 'battle: level [0-9]* win' "$1")
  fails=$(grep -c 'battle: level [0-9]* fail' "$1")
  [ $((wins + fails)) -eq "$3" ] || { tail -n 30 "$1"; fail "$wins win(s) and $fails fail(s) in $1, expected $3 results"; }
  [ "$(grep -c 'menu: level' "$1")" -eq $(($3 + 1)) ] || fail "not $(($3 + 1)) menu lines in $1"
  want=0
  [ "$fails" -gt 0 ] && want=3
  [ "$2" -eq "$want" ] || fail "exit code $2 after $wins win(s) and $fails fail(s) in $1, expected $want"
}
if [ "${3:-}" = "second" ]; then
  "$exe" --headless --frames 0 --autoplay --battles 2 --seed 1 --log-level debug --data-dir "$work/a" \
    >"$work/second.log" 2>&1
  outcome "$work/second.log" $? 2
  for lesson in "lesson 3: tap the talent tab" "lesson 4: tap the talent upgrade" "lesson 5: tap the battle tab" \
    "lesson 6: tap the level start"; do
    [ "$(grep -c "menu bot: $lesson" "$work/second.log")" -eq 1 ] || fail "not one '$lesson' step"
  done
  grep -q 'enemies: level 2 plans' "$work/second.log" || fail "the level-start lesson opened no second battle"
  echo "menu second ok"
  exit 0
fi
if [ "${3:-}" = "idle" ]; then
  # A save past the tutorial: the practice battle's enemies never shoot, so an idle player could not lose it.
  printf '{"format":"bulwark-prefs","values":{"noobGui":{"int":20},"IsDoneNoobGui":{"int":1}}}' >"$work/a/prefs.json"
  "$exe" --headless --frames 0 --autoplay=idle --seed 1 --data-dir "$work/a" >"$work/idle.log" 2>&1
  code=$?
  [ "$code" -eq 3 ] || { tail -n 30 "$work/idle.log"; fail "idle: exit code $code, expected 3"; }
  [ "$(grep -c 'battle: level 1 fail' "$work/idle.log")" -eq 1 ] || fail "idle: not one fail line"
  [ "$(grep -c 'battle: level [0-9]* win' "$work/idle.log")" -eq 0 ] || fail "idle: a win line"
  [ "$(grep -c 'menu: level 1,' "$work/idle.log")" -eq 2 ] || fail "idle: not two menu lines at level 1"
  echo "menu idle ok"
  exit 0
fi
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
    "$exe" --headless --frames 0 --autoplay --battles 6 --seed 1 --data-dir "$work/$d" >"$work/$d.log" 2>&1
    outcome "$work/$d.log" $? 6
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
