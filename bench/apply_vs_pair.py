#!/usr/bin/env python3
"""Times `morvel-batch apply ENC TEST -o OUT` against the pair run that wrote ENC and encodes the same test
file (`type2 … TRAIN TEST -o … -t … --save-encoding ENC`), checks that both give the same bytes, and measures
apply's peak memory on a file of many more rows.

    bench/apply_vs_pair.py                                # 1,000,000 x 20 symbolic, best of 3
    bench/apply_vs_pair.py --memory-rows 10000000         # also apply to a 10,000,000-row file (~1.1 GB)
    bench/apply_vs_pair.py --rows 200000 --reps 1         # quick look

The training file is generate.py's symbolic file (19 features of 10 values, 3 classes); the test file is
another draw of the same shape (--seed 2). Besides the whole pair run, the training half alone
(`type2 … TRAIN -o …`) is timed, so that the pair run's share for the test file shows: pair - training.
"""
import filecmp
import os
import subprocess
import sys

from benchlib import HERE, arguments, best, dataset, parser

RUNS = [
    ('type2 --procedure 0', ['type2', '--procedure', '0']),
    ('type2 --procedure 1', ['type2', '--procedure', '1']),
    ('type1 --mode 1', ['type1', '--mode', '1']),
    ('type1 --mode 3', ['type1', '--mode', '3']),
]


def test_file(folder, rows, cols):
    path = os.path.join(folder, f'symbolic_{rows}_{cols}_seed2.csv')
    if not os.path.exists(path):
        print(f'generating {path} ...', flush=True)
        subprocess.run([sys.executable, os.path.join(HERE, 'generate.py'), 'symbolic', str(rows), str(cols), path,
                        '--seed', '2'], check=True)
    return path


def main():
    ap = parser(20)
    ap.add_argument('--memory-rows', type=int, default=0, help='also apply to a test file of this many rows')
    a = arguments(ap)
    train = dataset(a.dir, 'symbolic', a.rows, a.cols)
    test = test_file(a.dir, a.rows, a.cols)
    out = lambda name: os.path.join(a.dir, name)
    print(f'{a.rows} rows x {a.cols} columns, best of {a.reps}; wall s, CPU s, peak MiB')
    for name, run in RUNS:
        enc = out('bench.menc')
        pair = [a.batch, *run, train, test, '-o', out('pair.d'), '-t', out('pair.t'), '--save-encoding', enc]
        training = [a.batch, *run, train, '-o', out('alone.d')]
        apply = [a.batch, 'apply', enc, test, '-o', out('apply.t')]
        p, t = best(pair, a.reps), best(training, a.reps)
        ap_ = best(apply, a.reps)
        same = filecmp.cmp(out('pair.t'), out('apply.t'), shallow=False)
        share = (p[0] - t[0], p[1] - t[1])
        print(f'{name}: pair {p[0]:.2f} {p[1]:.2f} {p[2] / 1024:.0f} | training alone {t[0]:.2f} {t[1]:.2f} | '
              f'apply {ap_[0]:.2f} {ap_[1]:.2f} {ap_[2] / 1024:.0f} | apply / pair {ap_[0] / p[0]:.2f} wall '
              f'{ap_[1] / p[1]:.2f} CPU | apply / (pair - training) {ap_[1] / max(share[1], 1e-9):.2f} CPU | '
              f'same bytes: {same}', flush=True)
    if a.memory_rows:
        big = test_file(a.dir, a.memory_rows, a.cols)
        for name, run in RUNS[:2]:
            enc = out('bench.menc')
            subprocess.run([a.batch, *run, train, '-o', out('alone.d'), '--save-encoding', enc], check=True)
            m = best([a.batch, 'apply', enc, big, '-o', out('big.t')], 1)
            print(f'{name}: apply to {a.memory_rows} rows: {m[0]:.2f} s wall, {m[1]:.2f} s CPU, peak {m[2] / 1024:.0f} MiB')
            os.remove(out('big.t'))


if __name__ == '__main__':
    main()
