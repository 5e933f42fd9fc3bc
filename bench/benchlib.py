"""What the benchmark scripts share: the data files, timing a whole command, and a Python with pandas."""
import argparse
import os
import re
import tempfile
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def pandas_python():
    """A Python interpreter that imports pandas and numpy (Debian's python3-pandas lives in /usr/bin)."""
    for exe in (sys.executable, '/usr/bin/python3'):
        if exe and subprocess.run([exe, '-c', 'import pandas, numpy'], capture_output=True).returncode == 0:
            return exe
    sys.exit('pandas is not installed (Debian: apt-get install python3-pandas)')


def measured(cmd):
    """Wall seconds, processor seconds (user + system), peak resident kilobytes, exit code and standard error
    of one run, whatever its outcome."""
    r = subprocess.run(['/usr/bin/time', '-v', *cmd], capture_output=True, text=True, errors='replace')
    wall = re.search(r'Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)', r.stderr).group(1)
    seconds = sum(float(x) * 60 ** i for i, x in enumerate(reversed(wall.split(':'))))
    cpu = sum(float(re.search(rf'{kind} time \(seconds\): (\S+)', r.stderr).group(1)) for kind in ('User', 'System'))
    rss = int(re.search(r'Maximum resident set size \(kbytes\): (\d+)', r.stderr).group(1))
    own = r.stderr[:r.stderr.rfind('\tCommand being timed:')]
    return seconds, cpu, rss, r.returncode, own


def timed(cmd):
    """Wall seconds, processor seconds (user + system) and peak resident kilobytes of one successful run."""
    seconds, cpu, rss, code, err = measured(cmd)
    if code != 0:
        sys.exit(f'failed: {" ".join(cmd)}\n{err[-2000:]}')
    return seconds, cpu, rss


def best(cmd, reps):
    """The best wall time, the best processor time and the largest peak memory (kB) of reps runs."""
    runs = [timed(cmd) for _ in range(reps)]
    return min(r[0] for r in runs), min(r[1] for r in runs), max(r[2] for r in runs)


def dataset(folder, kind, rows, cols, values=10):
    """The generated file of that kind and shape in folder, generated when missing."""
    name = f'{kind}_{rows}_{cols}' + ('' if values == 10 else f'_v{values}') + '.csv'
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        print(f'generating {path} ...', flush=True)
        extra = ['--values', str(values)] if kind == 'symbolic' else []
        subprocess.run([sys.executable, os.path.join(HERE, 'generate.py'), kind, str(rows), str(cols), path, *extra],
                       check=True)
    return path


def parser(cols):
    """The options every script takes: the batch tool, the shape of the data, repetitions, the data folder."""
    ap = argparse.ArgumentParser()
    ap.add_argument('--batch', default=os.path.join(HERE, '..', 'build', 'release', 'morvel-batch'))
    ap.add_argument('--rows', type=int, default=1_000_000)
    ap.add_argument('--cols', type=int, default=cols)
    ap.add_argument('--reps', type=int, default=3)
    ap.add_argument('--dir', default=os.path.join(tempfile.gettempdir(), 'morvel-bench'))
    ap.add_argument('--threads', type=int, help="morvel-batch's --threads (default: its own, one per processor)")
    return ap


def batch(a, *args):
    """A morvel-batch command line: the tool, args, and --threads when one was given."""
    return [a.batch, *args, *(['--threads', str(a.threads)] if a.threads else [])]


def arguments(ap):
    """The parsed options, once the batch tool is known to be there and the data folder exists."""
    a = ap.parse_args()
    if not os.access(a.batch, os.X_OK):
        sys.exit(f'no morvel-batch at {a.batch} (build Release first, or give --batch)')
    os.makedirs(a.dir, exist_ok=True)
    return a
