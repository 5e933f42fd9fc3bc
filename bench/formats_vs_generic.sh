#!/usr/bin/env bash
# Reading CSV with a header row and ARFF against the generic reading of the same data, and a named table's
# transformations against an unnamed one's, in paired runs (farm-bench: A B A B ..., the ratio pair by pair).
#   bench/formats_vs_generic.sh NEW_BATCH OLD_BATCH [DIR]
# NEW_BATCH: the build measured; OLD_BATCH: a build of the state before (the generic reading of today).
# DIR (default $TMPDIR/morvel-bench) keeps the generated files: 1,000,000 x 20 symbolic columns, the same with
# a header row (sym-header.csv, read with --header-row yes: its columns are all symbolic), as ARFF, and
# 300,000 rows of each for the transformations.
set -euo pipefail
new=$(realpath "$1") old=$(realpath "$2") dir=${3:-${TMPDIR:-/tmp}/morvel-bench}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir" && cd "$dir"
[ -f sym.txt ] || python3 "$here/generate.py" symbolic 1000000 20 sym.txt
header=$(python3 -c "print(','.join([f'a{i}' for i in range(1, 20)] + ['class']))")
[ -f sym-header.csv ] || { echo "$header"; cat sym.txt; } > sym-header.csv
[ -f sym.arff ] || "$new" convert --header-row yes --format arff sym-header.csv -o sym.arff
[ -f s300.csv ] || head -300000 sym.txt > s300.csv
[ -f s300-header.csv ] || { echo "$header"; cat s300.csv; } > s300-header.csv

pair() { echo "== $1"; shift; farm-bench -n 7 --timeout 600 "$@" | tail -12; }
pair "generic read: new / old" --vs "$old info sym.txt" -- "$new" info sym.txt
pair "CSV with a header row (new) / generic read (old)" --vs "$old info sym.txt" -- \
    "$new" info --header-row yes sym-header.csv
pair "ARFF (new) / generic read (old)" --vs "$old info sym.txt" -- "$new" info sym.arff
for args in "type1 --mode 3" "type1 --mode 1" "type2 --procedure 0"; do
    pair "$args: named / unnamed" --vs "$new $args --header-row no s300.csv -o $dir/unnamed.csv" -- \
        "$new" $args --header-row yes s300-header.csv -o "$dir/named.csv"
done
