#!/usr/bin/env python3
"""Deterministic generator of large comma-separated datasets for the benchmarks (no header, class last).

  generate.py symbolic ROWS COLS OUT [--values V] [--classes K] [--seed S]
      ROWS rows of COLS columns: COLS-1 symbolic features with V distinct short values each (default 10)
      and a class with K labels (default 3).
  generate.py numeric ROWS COLS OUT [--classes K] [--seed S]
      COLS-1 numeric features (correlated, 4 significant digits) and a class with K labels.
  generate.py real ROWS COLS OUT [--classes K] [--seed S]
      COLS-1 real-valued features: correlated normal draws (two shared factors and noise of its own for
      each column) written with 5 significant digits, so that nearly every cell is a text of its own, and a
      class with K labels.
"""
import argparse
import random


def symbolic_rows(rows, cols, values, classes, rnd):
    pools = [[f'v{c}_{k}' for k in range(values)] for c in range(cols - 1)]
    labels = [f'class{k}' for k in range(classes)]
    for _ in range(rows):
        yield ','.join([rnd.choice(p) for p in pools] + [rnd.choice(labels)])


def numeric_rows(rows, cols, classes, rnd):
    for _ in range(rows):
        k = rnd.randrange(classes)
        base = rnd.gauss(k, 1.0)
        feats = [base * (1 + c % 3) + rnd.gauss(0, 0.5 + c * 0.1) for c in range(cols - 1)]
        yield ','.join(f'{v:.4g}' for v in feats) + f',{k + 1}'


def real_rows(rows, cols, classes, rnd):
    for _ in range(rows):
        k = rnd.randrange(classes)
        shared, other = rnd.gauss(k, 1.0), rnd.gauss(0, 1.0)
        feats = [shared * (0.5 + 0.25 * (c % 4)) + other * 0.5 * (c % 3 - 1) + rnd.gauss(0, 0.3 + 0.05 * c)
                 for c in range(cols - 1)]
        yield ','.join(f'{v:.5g}' for v in feats) + f',{k + 1}'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('kind', choices=['symbolic', 'numeric', 'real'])
    ap.add_argument('rows', type=int)
    ap.add_argument('cols', type=int)
    ap.add_argument('out')
    ap.add_argument('--values', type=int, default=10)
    ap.add_argument('--classes', type=int, default=3)
    ap.add_argument('--seed', type=int, default=2026)
    a = ap.parse_args()
    rnd = random.Random(a.seed)
    if a.kind == 'symbolic':
        gen = symbolic_rows(a.rows, a.cols, a.values, a.classes, rnd)
    elif a.kind == 'numeric':
        gen = numeric_rows(a.rows, a.cols, a.classes, rnd)
    else:
        gen = real_rows(a.rows, a.cols, a.classes, rnd)
    with open(a.out, 'w', newline='\n') as f:
        buf = []
        for line in gen:
            buf.append(line)
            if len(buf) >= 10000:
                f.write('\n'.join(buf) + '\n')
                buf.clear()
        if buf:
            f.write('\n'.join(buf) + '\n')


if __name__ == '__main__':
    main()
