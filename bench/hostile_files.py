#!/usr/bin/env python3
"""Time and peak memory of `morvel-batch convert` on files made to cost a reader or a writer much: tables
announced far larger than they are, very wide tables, very long lines, every line-end style.

  hostile_files.py [--batch PATH] [--dir DIR] [--extra DIR]

The files are written into DIR (default: $TMPDIR/morvel-bench/hostile) when missing; the small files of
--extra (for example a folder of reproducers sent with a bug report) are run as well. For each file the
script prints its size, the wall time, the peak resident memory, the peak beyond that of a run on a
one-line file (the program itself), that growth as a multiple of the file's size (for files of a mebibyte
and more: below, the growth is within the noise of the program's own memory), and the exit code with
the first line of the standard error (a refusal or a warning).

Goals: the growth at most twice the file's size, or a refusal within a second; no run past 10 s.
"""
import os
import subprocess
import sys

from benchlib import measured, parser, timed

MIB = 1 << 20


def write(path, chunks):
    with open(path, 'wb') as f:
        for chunk in chunks:
            f.write(chunk)


def one_line_of_fields(fields, field=b'1'):
    """A single line of fields short fields, written a piece at a time."""
    piece = 1_000_000
    for start in range(0, fields, piece):
        n = min(piece, fields - start)
        yield (field + b',') * (n - 1) + field + (b',' if start + n < fields else b'\n')


def long_lines(lines, bytes_per_line, fields_per_line):
    width = bytes_per_line // fields_per_line - 1
    cell = b'x' * width
    line = b','.join([cell] * fields_per_line) + b'\n'
    for _ in range(lines):
        yield line


def wide(rows, cols):
    line = ','.join(str(c % 97) for c in range(cols)).encode() + b'\n'
    for _ in range(rows):
        yield line


FILES = {
    'announced-rows-knn.d': lambda: [b"//KNN klasa='-1' row='100000000' col='5' \r\n//\r\n//\r\n*1 2 3 4 5$\r\n%*\r\n"],
    'announced-columns-knn.d': lambda: [b'//KNN 0 1 2000000\r\n'],
    'single-line-10e8-fields.csv': lambda: one_line_of_fields(100_000_000),
    'one-row-1e6-columns.csv': lambda: one_line_of_fields(1_000_000, b'12345'),
    'wide-100000x10.csv': lambda: wide(10, 100_000),
    'long-lines-4x50MiB.csv': lambda: long_lines(4, 50 * MIB, 1000),
    'cr-only.csv': lambda: [b'1,2,3\r4,5,6\r7,8,9\r' * 1_000_000],
    'mixed-line-ends.csv': lambda: [b'1,2,3\r\n4,5,6\n7,8,9\r' * 1_000_000],
}


def run(batch, path, out, baseline_kb):
    cmd = [batch, 'convert', path, '-o', out]
    seconds, _, kb, code, err = measured(cmd)
    size = os.path.getsize(path)
    growth = max(kb - baseline_kb, 0) * 1024
    first = err.strip().splitlines()[0][:90] if err.strip() else ''
    # Under a mebibyte the growth is within the noise of the program's own memory: no ratio.
    ratio = f'{growth / size:9.2f}x' if size >= MIB else f'{"-":>10}'
    print(f'{os.path.basename(path):34} {size / MIB:9.2f} MiB {seconds:7.2f} s {kb / 1024:9.1f} MiB '
          f'{growth / MIB:9.1f} MiB {ratio}  exit {code}  {first}', flush=True)


def main():
    ap = parser(cols=0)
    ap.add_argument('--extra', help='a folder of further small files to run')
    a = ap.parse_args()
    if not os.access(a.batch, os.X_OK):
        sys.exit(f'no morvel-batch at {a.batch} (build Release first, or give --batch)')
    folder = os.path.join(a.dir, 'hostile')
    os.makedirs(folder, exist_ok=True)
    paths = []
    for name, chunks in FILES.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            write(path, chunks())
        paths.append(path)
    if a.extra:
        paths += sorted(os.path.join(a.extra, n) for n in os.listdir(a.extra) if not n.endswith('.md'))
    small = os.path.join(folder, 'small.csv')
    write(small, [b'1,2,3\n'])
    out = os.path.join(folder, 'out.data')
    baseline_kb = timed([a.batch, 'convert', small, '-o', out])[2]
    print(f'baseline (a one-line file): {baseline_kb / 1024:.1f} MiB')
    print(f'{"file":34} {"size":>13} {"wall":>9} {"peak":>13} {"growth":>13} {"x size":>10}')
    for path in paths:
        run(a.batch, path, out, baseline_kb)
    if os.path.exists(out):
        os.remove(out)


if __name__ == '__main__':
    main()
