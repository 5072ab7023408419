#!/usr/bin/env bash
# Runs one fuzz target over its seeds and fresh inputs:
#   runfuzz.sh <target> <seeds folder> <work folder> [libFuzzer options...]
# New interesting inputs go to <work>/corpus, never into the checked-in seeds. A
# crash, leak, undefined behaviour or an input slower than the time-out fails the
# run; the input is then saved in <work>/ (crash-*, leak-*, timeout-*) and can be
# replayed with: <target> <that file>
set -euo pipefail
target=$1
seeds=$2
work=$3
shift 3
mkdir -p "$work/corpus"
exec "$target" -artifact_prefix="$work/" -timeout=25 -rss_limit_mb=3072 -print_final_stats=1 "$@" \
  "$work/corpus" "$seeds"
