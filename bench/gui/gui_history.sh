#!/usr/bin/env bash
# Builds the Release desktop program and the gui_history measurement, then runs it on FILE.
#   bench/gui/gui_history.sh FILE [MODE]     (MODE: the type-1 mode, default 1)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${MORVEL_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVEL_TESTS=OFF -DMORVEL_GUI_BENCH=ON >/dev/null
cmake --build "$build" --target gui_history morvel-batch
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
echo "== morvel-batch type1 (read, transform, write)"
/usr/bin/time -f "%e s, peak %M KB" "$build/morvel-batch" type1 --mode "${2:-1}" -o /dev/null "$1" >/dev/null
echo "== desktop program"
"$build/bench/gui/gui_history" "$@"
