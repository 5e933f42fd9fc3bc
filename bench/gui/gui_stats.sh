#!/usr/bin/env bash
# Builds the Release desktop program's libraries and the gui_stats measurement, times morvel-batch stats on
# FILE, then opens FILE and its statistics window with the desktop program.
#   bench/gui/gui_stats.sh FILE     (for example after: python3 bench/generate.py symbolic 1000000 20 FILE)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${MORVEL_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVEL_TESTS=OFF -DMORVEL_GUI_BENCH=ON >/dev/null
cmake --build "$build" --target gui_stats morvel-batch
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
echo "== morvel-batch stats (reading, counting, printing)"
/usr/bin/time -f "%e s, peak %M KB" "$build/morvel-batch" stats "$1" >/dev/null
echo "== desktop program"
"$build/bench/gui/gui_stats" "$1"
