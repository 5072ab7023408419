#!/usr/bin/env bash
# Builds one kind of tree from scratch twice side by side, from this checkout and from
# an earlier commit, with the compiler cache off, and prints for each the summed time of
# its compile jobs and of all its jobs (from .ninja_log) and the build's wall time:
#   scripts/buildcompare.sh --base <commit> [--kind asan|release|fuzz] [--jobs N]
#                           [--cpus <taskset list>] [--keep]
# Both builds run at once on the same CPUs, so that a busy machine slows both alike.
# The trees (and the earlier commit's worktree) land in build/compare/ and are removed
# at the end unless --keep is given.
set -euo pipefail
cd "$(dirname "$0")/.."
base= kind=asan jobs=$(nproc) cpus= keep=0
while [ $# -gt 0 ]; do
  case $1 in
    --base) base=$2; shift 2 ;;
    --kind) kind=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
[ -n "$base" ] || { echo "usage: $0 --base <commit> [--kind asan|release|fuzz] [--jobs N] [--cpus LIST] [--keep]" >&2; exit 2; }

# The same configurations as test.sh, run.sh and scripts/fuzz.sh.
env_cc=()
fuzz=0
case $kind in
  asan) config=(-DCMAKE_BUILD_TYPE=Debug -DPROJ_SANITIZE=ON) ;;
  release) config=(-DCMAKE_BUILD_TYPE=Release -DPROJ_TESTS=OFF) ;;
  fuzz) config=(-DCMAKE_BUILD_TYPE=Debug -DPROJ_FUZZ=ON -DPROJ_TESTS=OFF); env_cc=(CC=clang CXX=clang++)
        fuzz=1 ;;
  *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac
pin=()
[ -n "$cpus" ] && pin=(taskset -c "$cpus")

work=$PWD/build/compare
base_src=$work/src-base
mkdir -p "$work"
rm -rf "$work/$kind-base" "$work/$kind-this"
git worktree remove --force "$base_src" 2>/dev/null || rm -rf "$base_src"
git worktree prune
git worktree add --detach "$base_src" "$base" > /dev/null
cleanup() {
  if [ "$keep" -eq 0 ]; then
    rm -rf "$work/$kind-base" "$work/$kind-this"
    git worktree remove --force "$base_src" 2>/dev/null || true
  fi
}
trap cleanup EXIT

export CCACHE_DISABLE=1
# One build: configure, then build timed; the wall seconds go to <tree>.wall.
build() {
  local src=$1 tree=$2 target=()
  # The fuzz tree: the targets that tree's own scripts/fuzz.sh builds.
  [ "$fuzz" -eq 1 ] && read -ra target < <(sed -n 's/^cmake --build build\/fuzz \(--target .*\)$/\1/p' "$src/scripts/fuzz.sh")
  env "${env_cc[@]}" cmake -S "$src" -B "$tree" -G Ninja "${config[@]}" > "$tree.configure.log"
  local start=$(date +%s.%N)
  "${pin[@]}" cmake --build "$tree" -j "$jobs" "${target[@]}" > "$tree.build.log" 2>&1
  awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }' > "$tree.wall"
}
echo "Building $kind from scratch: $(git rev-parse --short "$base") (base) and $(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo '+changes') (this), -j$jobs${cpus:+ on CPUs $cpus}, no compiler cache"
build "$base_src" "$work/$kind-base" & base_pid=$!
build "$PWD" "$work/$kind-this" & this_pid=$!
status=0
wait $base_pid || { echo "the base build failed: $work/$kind-base.build.log"; status=1; }
wait $this_pid || { echo "this build failed: $work/$kind-this.build.log"; status=1; }
[ $status -eq 0 ] || { keep=1; exit 1; }

# .ninja_log (v5): start and end in ms, then the output; a command with several outputs
# has one line per output, with the same times and command hash. Prints the number of
# compile jobs, their summed seconds, all jobs' summed seconds and the wall seconds.
sums() {
  awk -v wall="$(cat "$1.wall")" '
    NR > 1 && !seen[$1 " " $2 " " $5]++ {
      d = ($2 - $1) / 1000; all += d
      if ($4 ~ /\.(o|gch|pch)$/) { comp += d; n++ }
    }
    END { printf "%d %.0f %.0f %.0f\n", n, comp, all, wall }
  ' "$1/.ninja_log"
}
read -r bn bc ba bw < <(sums "$work/$kind-base")
read -r tn tc ta tw < <(sums "$work/$kind-this")
printf '%-6s %14s %16s %14s %10s\n' "" "compile jobs" "compile seconds" "all seconds" "wall"
printf '%-6s %14d %16d %14d %10d\n' base "$bn" "$bc" "$ba" "$bw" this "$tn" "$tc" "$ta" "$tw"
awk -v bc="$bc" -v tc="$tc" -v ba="$ba" -v ta="$ta" -v bw="$bw" -v tw="$tw" \
  'BEGIN { printf "this/base: compile %.2f, all jobs %.2f, wall %.2f\n", tc / bc, ta / ba, tw / bw }'
