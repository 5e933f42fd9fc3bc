#!/usr/bin/env bash
# The editing commands of the desktop program against the same morvel-batch commands, on the bench files:
#   bench/gui/gui_edit.sh SYMBOLIC NUMERIC [OPERATION ...]     (default: cut copy replace standardize pca)
# (for example after: python3 bench/generate.py symbolic 1000000 20 SYMBOLIC and
#                     python3 bench/generate.py numeric 1000000 20 NUMERIC)
# Cut of column 1, Copy of rows 1 to 10,000 and Replace of "v1_3" in every column run on SYMBOLIC;
# standardization of every column and PCA with 3 components on NUMERIC.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${MORVEL_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVEL_TESTS=OFF -DMORVEL_GUI_BENCH=ON >/dev/null
cmake --build "$build" --target gui_edit morvel-batch
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
batch() { /usr/bin/time -f "  morvel-batch $1: %e s wall, %U + %S s CPU" "$build/morvel-batch" "$@"; }
symbolic=$1 numeric=$2
shift 2
ops=${*:-cut copy replace standardize pca}
for op in $ops; do
    case $op in
        cut) batch delete --columns 1-1 "$symbolic" -o "$out/o.data" ;;
        copy) batch copy --rows 1-10000 "$symbolic" >/dev/null ;;
        replace) batch replace --what v1_3 --with X "$symbolic" -o "$out/o.data" ;;
        standardize) batch standardize "$numeric" -o "$out/o.data" ;;
        pca) batch pca --components 3 "$numeric" -o "$out/o.data" ;;
    esac
    file=$symbolic
    if [ "$op" = standardize ] || [ "$op" = pca ]; then file=$numeric; fi
    echo -n "  desktop "; "$build/bench/gui/gui_edit" "$file" "$op" 2>/dev/null
done
