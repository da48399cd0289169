#!/bin/sh
# The battle interstitial through whole headless battles, each in its own process. With the interstitials
# open (reached level 2 or more) an interstitial follows the result of a win and of a loss: shown once after
# the result line and closed before the run ends, and the exit code is the battle's (0 won, 3 lost). A fresh
# player (reached level 1) sees none.
# Usage: interstitial_road.sh <bulwark> <work dir>
set -u
exe="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
seed_saves() {  # seed_saves <dir> <reached level>: the guided play done, so no lesson covers the battle
  mkdir -p "$1"
  printf '{"format": "bulwark-prefs", "version": 1, "values": {"YouXi_Pass_ID": {"int": %s}, "noobGui": {"int": 20}, "IsDoneNoobGui": {"int": 1}}}\n' "$2" >"$1/prefs.json"
}
line_of() { grep -n "$2" "$1" | head -n 1 | cut -d: -f1; }
# road <name> <reached> <level> <seed> <autoplay mode>
road() {
  dir="$work/$1"
  log="$work/$1.log"
  seed_saves "$dir" "$2"
  "$exe" --headless --frames 0 --level "$3" --autoplay="$5" --seed "$4" --data-dir "$dir" >"$log" 2>&1
  code=$?
  if grep -q "battle: level $3 win" "$log"; then want=0; elif grep -q "battle: level $3 fail" "$log"; then want=3; else
    cat "$log"; fail "$1: no result line"; fi
  [ "$code" -eq "$want" ] || { cat "$log"; fail "$1: exit code $code after the result line wants $want"; }
  shown=$(grep -c 'ads: interstitial 3 shown' "$log")
  closed=$(grep -c 'ads: interstitial 3 closed' "$log")
  if [ "$2" -lt 2 ]; then
    [ "$shown" -eq 0 ] || fail "$1: an interstitial before its open level"
    echo "$1: exit $code, no interstitial"
    return
  fi
  [ "$shown" -eq 1 ] && [ "$closed" -eq 1 ] || { cat "$log"; fail "$1: shown $shown, closed $closed times"; }
  result=$(line_of "$log" "battle: level $3")
  at_show=$(line_of "$log" 'ads: interstitial 3 shown')
  at_close=$(line_of "$log" 'ads: interstitial 3 closed')
  at_trace=$(line_of "$log" 'trace: ')
  [ "$result" -lt "$at_show" ] && [ "$at_show" -lt "$at_close" ] && [ "$at_close" -lt "$at_trace" ] ||
    { cat "$log"; fail "$1: not result, shown, closed, trace in that order"; }
  echo "$1: exit $code, interstitial shown and closed after the result"
}

road win-level-2 2 2 3 play
road loss-level-2 2 2 3 idle
road fresh-level-2 1 2 3 play
echo "interstitial road ok"
