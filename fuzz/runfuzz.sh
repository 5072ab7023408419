#!/usr/bin/env bash
# Runs one fuzz target over its seeds and fresh inputs:
#   runfuzz.sh [--fresh] <target> <seeds folder> <work folder> [libFuzzer options...]
# New interesting inputs go to <work>/corpus, never into the checked-in seeds;
# --fresh empties the work folder first. A crash, leak, undefined behaviour or an
# input slower than the time-out fails the run; the input is then saved in <work>/
# (crash-*, leak-*, timeout-*) and can be replayed with: <target> <that file>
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
if [ $fresh -eq 1 ]; then rm -rf "$work"; fi
mkdir -p "$work/corpus"
exec "$target" -artifact_prefix="$work/" -timeout=25 -rss_limit_mb=3072 -print_final_stats=1 "$@" \
  "$work/corpus" "$seeds"
