#!/usr/bin/env python3
"""Weka, a peer that reads ARFF and CSV, reads what morvel-batch writes, and morvel-batch reads what Weka writes.

    weka_peer.py MORVEL_BATCH DATA_DIR

For iris, weather and breast-cancer (with their attribute names put in a header row): Weka's ArffLoader and
CSVLoader read our ARFF and CSV output with the names, types and instance counts we wrote; Weka writes the data
back as ARFF (its CSV loader's output and, through ConverterUtils' data sink, a filter's), and morvel-batch
reads those files with the same names, counts and symbolic values. Exits 77 (skipped) with a message when
Weka (Debian's weka package, /usr/share/java/weka.jar) or java is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile

JAR = os.environ.get('WEKA_JAR', '/usr/share/java/weka.jar')

# name, sample file, the attribute names, the types we write (n numeric, s nominal), header row option.
DATASETS = [
    ('iris', 'iris.data', ['sepallength', 'sepalwidth', 'petallength', 'petalwidth', 'class'], 'nnnns', 'auto', 150),
    ('weather', 'weather_nominal.data', ['outlook', 'temperature', 'humidity', 'windy', 'play'], 'sssss', 'yes', 14),
    ('breast-cancer', 'breast-cancer.data',
     ['age', 'menopause', 'tumor-size', 'inv-nodes', 'node-caps', 'deg-malig', 'breast', 'breast-quad',
      'irradiat', 'Class'], 'sssssnssss', 'yes', 286),
]

failures = []


def check(what, ok, detail=''):
    print(('ok   ' if ok else 'FAIL ') + what + ('' if ok else ': ' + detail))
    if not ok:
        failures.append(what)


def weka(*args):
    r = subprocess.run(['java', '-cp', JAR] + list(args), capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def attributes(arff_text):
    """(names, types, instances) of an ARFF text as Weka prints it."""
    names, types, count, data = [], '', 0, False
    for line in arff_text.splitlines():
        s = line.strip()
        if not s or s.startswith('%'):
            continue
        if data:
            count += 1
        elif s.lower().startswith('@attribute'):
            rest = s[len('@attribute'):].strip()
            if rest[0] in '\'"':
                end = rest.index(rest[0], 1)
                name, kind = rest[1:end], rest[end + 1:].strip()
            else:
                name, kind = rest.split(None, 1)
            names.append(name)
            types += 'n' if kind.lower() in ('numeric', 'real', 'integer') else 's'
        elif s.lower().startswith('@data'):
            data = True
    return names, types, count


def morvel_info(batch, path):
    r = subprocess.run([batch, 'info', path], capture_output=True, text=True)
    info = dict(line.split(': ', 1) for line in r.stdout.splitlines() if ': ' in line)
    return r.returncode, info, r.stderr


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    batch, data = sys.argv[1], sys.argv[2]
    if not shutil.which('java') or not os.path.exists(JAR):
        print('SKIPPED: Weka is not installed (Debian package "weka": ' + JAR + ' and java); '
              'tools/ensure-packages.sh installs it as root')
        return 77
    folder = tempfile.mkdtemp(prefix='morvel-weka-')
    try:
        for name, sample, columns, types, header, rows in DATASETS:
            source = os.path.join(folder, name + '.csv')
            with open(os.path.join(data, sample), 'rb') as f, open(source, 'wb') as out:
                out.write((','.join(columns) + '\n').encode() + f.read())
            ours = {}
            for fmt in ('arff', 'csv'):
                ours[fmt] = os.path.join(folder, 'ours-' + name + '.' + fmt)
                r = subprocess.run([batch, 'convert', '--header-row', header, '--format', fmt, source,
                                    '-o', ours[fmt]], capture_output=True, text=True)
                check(f'{name}: morvel-batch writes {fmt}', r.returncode == 0, r.stderr)
            code, out, err = weka('weka.core.converters.ArffLoader', ours['arff'])
            got = attributes(out) if code == 0 else None
            check(f'{name}: Weka ArffLoader reads our ARFF (names, types, instances)',
                  got == (columns, types, rows), f'{got} (exit {code}) {err[-300:]}')
            code, out, err = weka('weka.core.converters.CSVLoader', ours['csv'])
            got = attributes(out) if code == 0 else None
            check(f'{name}: Weka CSVLoader reads our CSV (names, types, instances)',
                  got == (columns, types, rows), f'{got} (exit {code}) {err[-300:]}')

            if 's' not in types[:-1]:
                # Weka's C4.5 loader takes "discreteN" for one value's name: only continuous attributes read.
                c45 = os.path.join(folder, 'ours-' + name + '.data')
                r = subprocess.run([batch, 'convert', '--header-row', header, '--format', 'c45', source, '-o', c45],
                                   capture_output=True, text=True)
                code, c45out, err = weka('weka.core.converters.C45Loader', c45[:-5] + '.names')
                got = attributes(c45out) if code == 0 and r.returncode == 0 else None
                check(f'{name}: Weka C45Loader reads our .names and .data (names, types, instances)',
                      got == (columns[:-1] + ['Class'], types, rows), f'{got} (exit {code}) {err[-300:]}')

            # What Weka writes: its CSV loader's ARFF, and a filter's output through its data sink.
            theirs = [os.path.join(folder, 'weka-' + name + '.arff'), os.path.join(folder, 'sink-' + name + '.arff')]
            with open(theirs[0], 'w') as f:
                f.write(out)
            code, _, err = weka('weka.filters.AllFilter', '-i', ours['arff'], '-o', theirs[1])
            check(f'{name}: Weka writes ARFF through ConverterUtils', code == 0, err[-300:])
            for arff in theirs:
                code, info, err = morvel_info(batch, arff)
                expected = ' '.join("'" + c + "'" for c in columns)
                check(f'{name}: morvel-batch reads {os.path.basename(arff)} with the names and the rows',
                      code == 0 and info.get('names') == expected and info.get('rows') == str(rows),
                      f'exit {code} {info.get("names")} rows {info.get("rows")} {err}')
                back = os.path.join(folder, 'back-' + os.path.basename(arff) + '.csv')
                r = subprocess.run([batch, 'convert', '--format', 'csv', arff, '-o', back],
                                   capture_output=True, text=True)
                same = r.returncode == 0 and symbolic_cells(back, types) == symbolic_cells(ours['csv'], types)
                check(f'{name}: the symbolic values of {os.path.basename(arff)} come back as written', same,
                      r.stderr)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f'{len(failures)} failed' if failures else 'all passed')
    return 1 if failures else 0


def symbolic_cells(path, types):
    """The symbolic columns' cells of a CSV file without quotes (Weka writes numbers in its own way)."""
    rows = []
    with open(path, encoding='utf-8') as f:
        for line in f.read().splitlines()[1:]:
            cells = line.split(',')
            rows.append([c.strip('"') for c, t in zip(cells, types) if t == 's'])
    return rows


if __name__ == '__main__':
    sys.exit(main())
