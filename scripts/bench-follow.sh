#!/usr/bin/env bash
# Measures `vorlen-logs follow` and `organise --follow` under a writer that appends
# lines the way the game does (open, append one line, close), at 50 and at 1,000 lines
# a second for SECONDS each:
#   - follow: the delay from a line's write to its appearance in follow's output
#     (goal: p99 at most 100 ms), and follow's processor time while the log is quiet
#     (goal: at most 1 % of one core);
#   - organise --follow: the delay from a line's write to its being seen in its day file
#     (goal: every line within 1 s), and the archive at the end against one run;
#   - the cost of one update run over a tree of many unchanged logs, which organise
#     --follow does on each change.
#   scripts/bench-follow.sh [SECONDS]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${BUILD_DIR:-build}
program="$PWD/$build/cli/vorlen-logs"
tools="python3 $PWD/scripts/follow_bench_tools.py"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Processor time of a process so far, in clock ticks (user and system).
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

follow_delays() {
  local rate=$1 log="$work/log_Anna.txt"
  : > "$log"
  rm -f "$work/pipe" && mkfifo "$work/pipe"
  $tools reader < "$work/pipe" > "$work/delays-$rate" &
  local reader=$!
  "$program" follow "$log" "$work/pipe" --channels all &
  local follower=$!
  pids+=("$reader" "$follower")
  sleep 1
  $tools writer "$log" "$rate" "$seconds"
  sleep 1
  kill "$follower"
  wait "$follower" || true
  wait "$reader"
  $tools report "follow at $rate lines/s" < "$work/delays-$rate"
}

quiet_processor_time() {
  local log="$work/log_Quiet.txt"
  echo "2024/02/01 10:00:00 (SAY) * Anna: a quiet evening" > "$log"
  "$program" follow "$log" "$work/quiet.txt" &
  local follower=$!
  pids+=("$follower")
  sleep 1
  local before after
  before=$(ticks "$follower")
  sleep "$seconds"
  after=$(ticks "$follower")
  kill "$follower"
  wait "$follower" || true
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN { printf "follow on a quiet log: %.3f %% of one core (%d ticks in %d s)\n", 100 * t / hz / s, t, s }'
}

organise_follow() {
  local rate=$1
  local in="$work/tree-in" out="$work/tree-out-$1"
  mkdir -p "$out"
  "$program" organise -q --follow "$in" "$out" &
  local follower=$!
  pids+=("$follower")
  sleep 2
  $tools archive "$out/anna" $((seconds + 3)) > "$work/filed-$rate" &
  local watcher=$!
  pids+=("$watcher")
  $tools writer "$in/game/log_Anna.txt" "$rate" "$seconds"
  wait "$watcher"
  kill "$follower"
  wait "$follower" || true
  $tools report "organise --follow at $rate lines/s" < "$work/filed-$rate"
  local written filed
  written=$(grep -c 'line ' "$in/game/log_Anna.txt")
  filed=$(wc -l < "$work/filed-$rate")
  echo "  lines written since the start: $((written)), seen filed while following: $filed"
  rm -rf "$work/one-run" && mkdir -p "$work/one-run"
  "$program" organise -q "$in" "$work/one-run"
  if diff -r -x '.vorlen-organised*' "$work/one-run" "$out" > /dev/null; then
    echo "  archive equal to one run: yes"
  else
    echo "  archive equal to one run: NO"
  fi
}

# A tree of many logs, as a player's years of characters leave it.
make_tree() {
  local in="$work/tree-in"
  mkdir -p "$in/game"
  for character in $(seq 1 500); do
    local folder="$in/old/$((character % 20))"
    mkdir -p "$folder"
    for day in 01 02 03 04 05; do
      echo "2023/05/$day 20:00:00 (SAY) * Pat$character: hello from day $day"
    done > "$folder/log_Pat${character}_1.txt"
  done
}

update_cost() {
  local in="$work/tree-in" out="$work/tree-cost"
  mkdir -p "$out"
  "$program" organise -q "$in" "$out"
  local start end
  start=$(date +%s%N)
  for _ in 1 2 3 4 5; do "$program" organise -q --update "$in" "$out"; done
  end=$(date +%s%N)
  echo "one update run over $(find "$in" -type f | wc -l) unchanged logs: $(((end - start) / 5000000)) ms"
}

echo "== follow"
follow_delays 50
follow_delays 1000
quiet_processor_time
echo "== organise --follow"
make_tree
update_cost
organise_follow 50
: > "$work/tree-in/game/log_Anna.txt"
rm -rf "$work/tree-out-50"
organise_follow 1000
