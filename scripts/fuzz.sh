#!/usr/bin/env bash
# Builds the fuzz targets and portwatch with clang (build/fuzz, without the tests),
# so that both compilers keep building the serial assistant; then runs the targets
# for longer than the tests do, with fresh random seeds:
#   scripts/fuzz.sh <seconds per target> [target names...]   (default: all)
#   scripts/fuzz.sh --build                                   (build only)
set -euo pipefail
cd "$(dirname "$0")/.."
# The compiler cache trusts the precompiled headers (see test.sh).
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_INODECACHE=true
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPROJ_FUZZ=ON -DPROJ_TESTS=OFF \
  -DPROJ_WERROR=ON > /dev/null
cmake --build build/fuzz --target fuzzers portwatch
[ "${1:-}" = "--build" ] && exit 0
seconds=${1:?usage: scripts/fuzz.sh <seconds per target> [target names...]}
shift
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for t in build/fuzz/fuzzers/*_fuzz; do names+=("$(basename "$t" _fuzz)"); done
fi
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*=false'
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for n in "${names[@]}"; do
  echo "== $n"
  fuzz/runfuzz.sh "build/fuzz/fuzzers/${n}_fuzz" "fuzz/seeds/$n" "build/fuzz/fuzzwork/$n" \
    -max_total_time="$seconds" || status=1
done
exit $status
