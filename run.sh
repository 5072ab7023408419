#!/usr/bin/env bash
# Installs what is missing, builds optimised and runs the main job: the example
# project compiled through builder, the way the designer's compile command runs it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# The precompiled headers change the compiler cache's view of each file: it must trust
# their time stamps and the macros they were made with to find earlier results, and
# keeps the hash of each large header by inode instead of reading it for every file.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_INODECACHE=true
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPROJ_TESTS=OFF -DPROJ_WERROR=OFF > /dev/null
cmake --build build/release
echo "Built into build/release/bin:"
find build/release/bin -maxdepth 1 -type f \( -perm -u+x -o -name '*.so' \) -printf '  %f\n' | sort

# Compile a fresh copy, so that the example in the source tree stays untouched.
work=build/release/examples
rm -rf "$work"
mkdir -p "$work"
cp -r examples/demo "$work/"
echo
echo "Compiling $work/demo/project.vrkprj:"
status=0
build/release/tools/buildlaunch "$work/demo/project.vrkprj" || status=$?
echo "builder exit status: $status"
exit "$status"
