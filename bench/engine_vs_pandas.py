#!/usr/bin/env python3
"""Times the type-1 and type-2 transformations of morvel-batch against pandas, and checks their scaling.

  engine_vs_pandas.py [--batch PATH] [--rows N] [--cols M] [--reps R] [--dir DIR] [--skip-pandas]
                      [--skip-scaling]

On DIR/symbolic_N_M.csv (generate.py: 10 values per feature, 3 classes), end to end:
  - `morvel-batch type1 --mode 3` against pandas read_csv + get_dummies + to_csv;
  - `morvel-batch type2 --procedure 0` against pandas read_csv + a crosstab(normalize='index') per feature
    column, mapped onto the rows, + to_csv with float_format '%.5g'.
Wall and CPU (user + system) seconds are both printed: on a busy machine the CPU seconds are steadier.
Scaling (morvel-batch only, CPU seconds):
  - every mode but 3 and every procedure on a quarter of the rows and on all rows (seconds per million rows);
  - on 200,000 rows, 100,000 distinct values per feature column against 10 (the time ratio).
Both lists start with `convert` (read and write only), the share of each run that is not the transformation.
"""
import os

from benchlib import arguments, batch, best, dataset, pandas_python, parser

PANDAS_ONE_HOT = (
    "import sys, pandas as pd\n"
    "df = pd.read_csv(sys.argv[1], header=None, dtype=str)\n"
    "cls = df.columns[-1]\n"
    "out = pd.get_dummies(df, columns=list(df.columns[:-1]), dtype='uint8')\n"
    "out = out[[c for c in out.columns if c != cls] + [cls]]\n"
    "out.to_csv(sys.argv[2], header=False, index=False)\n"
)

PANDAS_VECTORS = (
    "import sys, pandas as pd\n"
    "df = pd.read_csv(sys.argv[1], header=None, dtype=str)\n"
    "cls = df.columns[-1]\n"
    "parts = []\n"
    "for c in df.columns[:-1]:\n"
    "    table = pd.crosstab(df[c], df[cls], normalize='index')\n"
    "    parts.append(table.reindex(df[c]).reset_index(drop=True).add_prefix(f'{c}_'))\n"
    "parts.append(df[[cls]])\n"
    "pd.concat(parts, axis=1).to_csv(sys.argv[2], header=False, index=False, float_format='%.5g')\n"
)


def versus(title, batch_cmd, pandas_job, src, out, reps, skip_pandas):
    mb, mb_cpu, _ = best(batch_cmd + [src, '-o', out + '.morvel'], reps)
    line = f'{title:<30} morvel-batch {mb:7.2f} s (cpu {mb_cpu:6.2f} s)'
    if not skip_pandas:
        pd_s, pd_cpu, _ = best([pandas_python(), '-c', pandas_job, src, out + '.pandas'], 1)
        line += f'   pandas {pd_s:7.2f} s (cpu {pd_cpu:6.2f} s)   ratio {pd_s / mb:5.1f} (cpu {pd_cpu / mb_cpu:5.1f})'
    print(line, flush=True)


def main():
    ap = parser(cols=20)
    ap.add_argument('--skip-pandas', action='store_true')
    ap.add_argument('--skip-scaling', action='store_true')
    a = arguments(ap)
    out = os.path.join(a.dir, 'engine-out')
    src = dataset(a.dir, 'symbolic', a.rows, a.cols)
    print(f'file: {src} ({a.rows} rows x {a.cols} columns, {os.path.getsize(src) / 1e6:.1f} MB); '
          f'morvel-batch best of {a.reps}, pandas one run')
    versus('type1 --mode 3 (one-hot)', batch(a, 'type1', '--mode', '3'), PANDAS_ONE_HOT, src, out, a.reps,
           a.skip_pandas)
    versus('type2 --procedure 0 (vectors)', batch(a, 'type2', '--procedure', '0'), PANDAS_VECTORS, src, out,
           a.reps, a.skip_pandas)
    if not a.skip_scaling:
        quarter = dataset(a.dir, 'symbolic', a.rows // 4, a.cols)
        runs = [('type1', '--mode', str(m)) for m in (0, 1, 2, 4)] + \
               [('type2', '--procedure', str(p)) for p in (0, 1, 2)]
        print(f'scaling with rows: CPU seconds per million rows at {a.rows // 4} and {a.rows} rows')
        for args in [('convert',)] + runs:
            per = []
            for path, rows in ((quarter, a.rows // 4), (src, a.rows)):
                per.append(best(batch(a, *args, path, '-o', out + '.morvel'), a.reps)[1] / rows * 1e6)
            growth = f'{per[1] / per[0]:4.2f}' if per[0] > 0 else '   -'  # too small to time
            print(f'  {" ".join(args):<22} {per[0]:6.2f}  {per[1]:6.2f}   growth {growth}', flush=True)
        few, many = dataset(a.dir, 'symbolic', 200_000, a.cols, 10), dataset(a.dir, 'symbolic', 200_000, a.cols, 100_000)
        print('distinct values: 200000 rows, 100000 against 10 values per feature column (CPU seconds, ratio)')
        for args in [('convert',)] + runs:
            t_few = best(batch(a, *args, few, '-o', out + '.morvel'), a.reps)[1]
            t_many = best(batch(a, *args, many, '-o', out + '.morvel'), a.reps)[1]
            ratio = f'{t_many / t_few:4.2f}' if t_few > 0 else '   -'
            print(f'  {" ".join(args):<22} {t_few:6.2f} s  {t_many:6.2f} s   ratio {ratio}', flush=True)
    for suffix in ('.morvel', '.pandas'):
        if os.path.exists(out + suffix):
            os.remove(out + suffix)


if __name__ == '__main__':
    main()
