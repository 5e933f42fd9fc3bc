#!/usr/bin/env bash
# Builds the Release desktop program and the gui_open measurement, then opens FILE with it.
#   bench/gui/gui_open.sh FILE     (for example after: python3 bench/generate.py symbolic 1000000 20 FILE)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${MORVEL_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVEL_TESTS=OFF -DMORVEL_GUI_BENCH=ON >/dev/null
cmake --build "$build" --target gui_open morvel-batch
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
echo "== morvel-batch info (reading only)"
/usr/bin/time -f "%e s, peak %M KB" "$build/morvel-batch" info "$1" >/dev/null
echo "== morvel-batch convert (reading and writing)"
/usr/bin/time -f "%e s, peak %M KB" "$build/morvel-batch" convert -o /dev/null "$1" >/dev/null
echo "== desktop program"
"$build/bench/gui/gui_open" "$1"
ls -l "$1" | awk '{printf "file size %.1f MB\n", $5 / 1e6}'
