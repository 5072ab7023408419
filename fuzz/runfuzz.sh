#!/usr/bin/env bash
# Runs one fuzz target over its seeds and fresh inputs:
#   runfuzz.sh [--fresh] <target> <seeds folder> <work folder> [libFuzzer options...]
# New interesting inputs go to <work>/corpus, never into the checked-in seeds;
# --fresh empties the work folder first. A crash, leak, undefined behaviour or an
# input slower than the time-out fails the run; the input is then saved in <work>/
# (crash-*, leak-*, timeout-*, oom-*) and can be replayed with: <target> <that file>
#
# Memory: a run fails on one allocation of more than 512 MB or when the process
# holds more than 512 MB, so that a size or count taken from the input without a
# check shows as a failure, not as a slow run. The targets need 30 to 180 MB at
# rest (ASan's shadow included) and stay under 250 MB while fuzzing. ASan's
# quarantine of freed blocks counts as resident too, and its default of 256 MB
# would take half of that room: 64 MB still holds many inputs' worth of freed blocks.
set -euo pipefail
fresh=0
if [ "${1:-}" = "--fresh" ]; then
  fresh=1
  shift
fi
target=$1
seeds=$2
work=$3
shift 3
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=64"
if [ $fresh -eq 1 ]; then rm -rf "$work"; fi
# The temporary folder of the run is its own: a target that dies (crash, time-out,
# out-of-memory end the process at once) leaves its scratch folder there, beside
# the input that killed it, never in the system's; the next run empties it.
rm -rf "$work/tmp"
mkdir -p "$work/corpus" "$work/tmp"
TMPDIR="$(cd "$work/tmp" && pwd)"
export TMPDIR
exec "$target" -artifact_prefix="$work/" -timeout=25 -rss_limit_mb=512 -malloc_limit_mb=512 -print_final_stats=1 "$@" \
  "$work/corpus" "$seeds"
