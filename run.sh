#!/usr/bin/env bash
# Installs what is missing, builds optimised and runs the main job.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPROJ_TESTS=OFF > /dev/null
cmake --build build/release
echo "Built into build/release/bin:"
find build/release/bin -maxdepth 1 -type f \( -perm -u+x -o -name '*.so' \) -printf '  %f\n' | sort
