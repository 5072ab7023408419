#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test, then the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# Every package must count as installed now, or each later run would install again.
if ! missing=$(scripts/install-deps.sh --check) || [ -n "$missing" ]; then
  echo "install-deps.sh still finds missing after installing: $missing" >&2
  exit 1
fi
# The precompiled headers change the compiler cache's view of each file: it must trust
# their time stamps and the macros they were made with to find earlier results, and
# keeps the hash of each large header by inode instead of reading it for every file.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_INODECACHE=true
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPROJ_SANITIZE=ON -DPROJ_WERROR=ON > /dev/null
cmake --build build/asan
# Each test carries the environment it needs (cmake/ProjTestEnv.cmake).
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"

# The fuzz targets and portwatch built by clang, each target run for a bounded
# number of inputs over its seeds and fresh ones.
scripts/fuzz.sh --build
ctest --test-dir build/fuzz --output-on-failure -j "$(nproc)"
