#!/bin/sh
# Starts a headless run, waits until its frame loop is running, sends SIGTERM and expects a clean exit.
# Usage: sigterm_quit.sh <bulwark> <data dir>
log="$2/run.log"
mkdir -p "$2"
"$1" --headless --frames 0 --data-dir "$2" >"$log" 2>&1 &
pid=$!
i=0
until grep -q "headless run" "$log" 2>/dev/null; do
  i=$((i + 1))
  if [ "$i" -gt 300 ]; then echo "the run never started"; kill -KILL "$pid"; exit 1; fi
  sleep 0.1
done
sleep 0.5
kill -TERM "$pid"
wait "$pid"
code=$?
cat "$log"
[ "$code" -eq 0 ] && echo exit-ok
