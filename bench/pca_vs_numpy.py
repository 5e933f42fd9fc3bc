#!/usr/bin/env python3
"""Times `morvel-batch pca --components 3` against pandas read_csv + numpy cov + eigh + projection + savetxt.

  pca_vs_numpy.py [--batch PATH] [--kind numeric|real] [--rows N] [--cols M] [--reps R] [--dir DIR]
                  [--scaling]

Generates DIR/KIND_N_M.csv (M - 1 numeric columns and a class; numeric by default, or the real-valued
draws) with generate.py when it is missing, runs each side R times (best wall time and peak resident memory from /usr/bin/time -v) and prints the seconds and
the ratio. Both sides read the file, compute the covariance and three eigenvectors, project every row and
write the result. --scaling also times morvel-batch on a quarter and a half of the rows.
"""
import os

from benchlib import arguments, batch, best, dataset, pandas_python, parser
NUMPY_JOB = (
    "import sys, numpy as np, pandas as pd\n"
    "df = pd.read_csv(sys.argv[1], header=None)\n"
    "x = df.iloc[:, :-1].to_numpy(dtype=np.float64)\n"
    "cov = np.cov(x, rowvar=False)\n"
    "w, v = np.linalg.eigh(cov)\n"
    "top = v[:, np.argsort(w)[::-1][:3]]\n"
    "out = np.column_stack([x @ top, df.iloc[:, -1].to_numpy(dtype=np.float64)])\n"
    "np.savetxt(sys.argv[2], out, delimiter=',')\n"
)


def main():
    ap = parser(cols=21)
    ap.add_argument('--kind', choices=['numeric', 'real'], default='numeric')
    ap.add_argument('--scaling', action='store_true')
    a = arguments(ap)
    src = dataset(a.dir, a.kind, a.rows, a.cols)
    size_mb = os.path.getsize(src) / 1e6
    out = os.path.join(a.dir, 'pca-out')
    pca = batch(a, 'pca', '--components', '3')

    mb_s, _, mb_kb = best([*pca, src, '-o', out + '.morvel'], a.reps)
    np_s, _, np_kb = best([pandas_python(), '-c', NUMPY_JOB, src, out + '.numpy'], a.reps)
    print(f'file: {src} ({a.rows} rows x {a.cols} columns, {size_mb:.1f} MB); best of {a.reps}')
    print(f'morvel-batch pca (80-bit)   : {mb_s:7.2f} s   peak RSS {mb_kb / 1024:7.1f} MiB')
    print(f'pandas + numpy cov/eigh     : {np_s:7.2f} s   peak RSS {np_kb / 1024:7.1f} MiB')
    print(f'ratio numpy / morvel-batch: {np_s / mb_s:.2f}')
    if a.scaling:
        for part in (4, 2, 1):
            rows = a.rows // part
            s, _, _ = best([*pca, dataset(a.dir, a.kind, rows, a.cols), '-o', out + '.morvel'], a.reps)
            print(f'scaling: {rows:9d} rows  {s:6.2f} s  {s / rows * 1e6:6.2f} s per million rows')
    for suffix in ('.morvel', '.numpy'):
        if os.path.exists(out + suffix):
            os.remove(out + suffix)


if __name__ == '__main__':
    main()
