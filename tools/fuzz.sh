#!/usr/bin/env bash
# Fuzzes the reader and writer, and the desktop grid's snapshot, for MINUTES minutes in all (default 1; the
# reader and writer get three quarters of it) with the harnesses in fuzz/, built with clang and the address
# and undefined-behaviour sanitizers in build/fuzz. The seeds and the dictionary are in fuzz/, and long
# seeds (a line longer than a read block, many columns and rows, a huge field) are made by
# fuzz/long-seeds.py; inputs up to 2 MB are tried. Inputs that find new code paths are kept in
# build/fuzz/corpus and build/fuzz/grid-corpus for the next run. A failing input is written to build/fuzz/
# as crash-*, leak-*, oom-* or timeout-*, and the script fails.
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
cmake --build build/fuzz --target morvel-fuzz morvel-fuzz-grid ${MORVEL_JOBS:+-j "$MORVEL_JOBS"}
mkdir -p build/fuzz/corpus build/fuzz/grid-corpus
python3 fuzz/long-seeds.py build/fuzz/long-seeds
cd build/fuzz
total=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')
reader=$((total * 3 / 4))
grid=$((total - reader))
run() {
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$@" -timeout=20 -rss_limit_mb=2048 -max_len=2200000 -print_final_stats=1
}
echo "fuzzing the reader and writer for ${reader} s"
run ./morvel-fuzz -max_total_time="$reader" -dict=../../fuzz/dataset.dict corpus ../../fuzz/corpus long-seeds
echo "fuzzing the grid's snapshot for ${grid} s"
run ./morvel-fuzz-grid -max_total_time="$grid" grid-corpus ../../fuzz/grid-corpus long-seeds
