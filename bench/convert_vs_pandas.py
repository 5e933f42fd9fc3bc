#!/usr/bin/env python3
"""Times `morvel-batch convert` against pandas read_csv + to_csv on the same generated file.

  convert_vs_pandas.py [--batch PATH] [--kind symbolic|numeric|real] [--rows N] [--cols M] [--reps R]
                       [--dir DIR] [--scaling]

Generates DIR/KIND_N_M.csv with generate.py when it is missing (symbolic by default), runs each side R times
(best wall time and peak resident memory from /usr/bin/time -v), and prints the seconds, the ratio and the
peak memory against the file size. --scaling also times morvel-batch on a quarter and a half of the rows.
"""
import os

from benchlib import arguments, batch, best, dataset, pandas_python, parser
PANDAS_JOB = (
    "import sys, pandas as pd\n"
    "df = pd.read_csv(sys.argv[1], header=None)\n"
    "df.to_csv(sys.argv[2], header=False, index=False)\n"
)


def main():
    ap = parser(cols=20)
    ap.add_argument('--kind', choices=['symbolic', 'numeric', 'real'], default='symbolic')
    ap.add_argument('--scaling', action='store_true')
    a = arguments(ap)
    src = dataset(a.dir, a.kind, a.rows, a.cols)
    size_mb = os.path.getsize(src) / 1e6
    out = os.path.join(a.dir, 'out')

    mb_s, mb_cpu, mb_kb = best(batch(a, 'convert', src, '-o', out + '.morvel'), a.reps)
    pd_s, pd_cpu, pd_kb = best([pandas_python(), '-c', PANDAS_JOB, src, out + '.pandas'], a.reps)
    print(f'file: {src} ({a.rows} rows x {a.cols} columns, {size_mb:.1f} MB); best of {a.reps}')
    print(f'morvel-batch convert : {mb_s:7.2f} s wall {mb_cpu:7.2f} s cpu   peak RSS {mb_kb / 1024:7.1f} MiB '
          f'({mb_kb * 1024 / os.path.getsize(src):.2f} x file size)')
    print(f'pandas read+to_csv   : {pd_s:7.2f} s wall {pd_cpu:7.2f} s cpu   peak RSS {pd_kb / 1024:7.1f} MiB')
    print(f'ratio pandas / morvel-batch: {pd_s / mb_s:.1f} (wall), {pd_cpu / mb_cpu:.1f} (cpu)')
    if a.scaling:
        for part in (4, 2, 1):
            rows = a.rows // part
            s, _, _ = best(batch(a, 'convert', dataset(a.dir, a.kind, rows, a.cols), '-o', out + '.morvel'), a.reps)
            print(f'scaling: {rows:9d} rows  {s:6.2f} s  {s / rows * 1e6:6.2f} s per million rows')
    for suffix in ('.morvel', '.pandas'):
        if os.path.exists(out + suffix):
            os.remove(out + suffix)


if __name__ == '__main__':
    main()
