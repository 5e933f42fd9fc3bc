#!/usr/bin/env bash
# Fuzzes the reader and writer for MINUTES minutes (default 1) with the harness in fuzz/, built with clang
# and the address and undefined-behaviour sanitizers in build/fuzz. The seeds and the dictionary are in
# fuzz/; inputs that find new code paths are kept in build/fuzz/corpus for the next run. A failing input
# is written to build/fuzz/ as crash-*, leak-*, oom-* or timeout-*, and the script fails.
#   tools/fuzz.sh [MINUTES]      e.g. tools/fuzz.sh 30
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-1}"
if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is not installed (tools/ensure-packages.sh installs it)" >&2
    exit 1
fi
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DMORVEL_GUI=OFF -DMORVEL_TESTS=OFF -DMORVEL_FUZZ=ON >/dev/null
cmake --build build/fuzz --target morvel-fuzz ${MORVEL_JOBS:+-j "$MORVEL_JOBS"}
mkdir -p build/fuzz/corpus
cd build/fuzz
seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
echo "fuzzing the reader and writer for ${seconds} s"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ./morvel-fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict=../../fuzz/dataset.dict corpus ../../fuzz/corpus
