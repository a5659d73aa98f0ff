#!/usr/bin/env bash
# Runs a test program as shards at once, each a process of its own (so each
# starts its own X server and window manager) with a settings folder of its
# own, and fails when any shard fails. The shards are at most the number
# given, one for every four cores: on a small machine the program runs whole,
# as real windows need cores of their own to answer in time.
#   tools/run_shards.sh MOST PROGRAM [ARGS...]
set -u
most=$1
shift
shards=$(($(nproc) / 4))
[ "$shards" -gt "$most" ] && shards=$most
[ "$shards" -lt 1 ] && shards=1
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
config=${XDG_CONFIG_HOME:-$logs}
pids=()
for ((i = 0; i < shards; ++i)); do
  mkdir -p "$config/shard-$i"
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i XDG_CONFIG_HOME="$config/shard-$i" \
    "$@" >"$logs/$i.log" 2>&1 &
  pids+=($!)
done
status=0
for ((i = 0; i < shards; ++i)); do
  wait "${pids[$i]}" || status=1
  echo "== shard $((i + 1)) of $shards"
  cat "$logs/$i.log"
done
exit $status
