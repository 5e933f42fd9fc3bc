#!/usr/bin/env bash
# The grid's own commands on a large file against the tools people compare them with:
#   bench/gui/gui_grid.sh FILE [COLUMN]
# (for example after: python3 bench/generate.py symbolic 1000000 20 FILE). Times `sort -t, -kN,N` (texts)
# or `sort -t, -kN,Ng` (numbers) of the file, stable and in the C locale, with the read of the file by
# morvel-batch, then runs gui_grid (offscreen): the read, the Atrybuty panel's figures, an edit in place, a
# whole-column selection's sum and the sort of COLUMN (default 1) with its undo.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${MORVEL_BUILD:-build/release}
file=$1
column=${2:-1}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVEL_TESTS=OFF -DMORVEL_GUI_BENCH=ON >/dev/null
cmake --build "$build" --target gui_grid morvel-batch >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
first=$(head -c 4096 "$file" | head -1 | cut -d, -f"$column")
kind=""
if [[ $first =~ ^[-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$ ]]; then kind=g; fi
echo "== LC_ALL=C sort -s -t, -k$column,$column$kind (to /dev/null)"
LC_ALL=C /usr/bin/time -f "  %e s wall, %U + %S s CPU" sort -s -t, -k"$column,$column$kind" "$file" >/dev/null
echo "== morvel-batch info (the read alone)"
/usr/bin/time -f "  %e s wall, %U + %S s CPU" "$build/morvel-batch" info "$file" >/dev/null
echo "== desktop program"
"$build/bench/gui/gui_grid" "$file" "$column" 2>/dev/null
