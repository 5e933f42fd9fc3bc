#!/usr/bin/env python3
"""Runs examples/dask_fit_apply.py on a 200,000-row file on a local cluster of two workers and compares
its encoding and its output, byte for byte, with `morvel-batch fit` and `apply` on one machine.

    dask_example_test.py MORVEL_BATCH

Exits 77 (the test is skipped, never passed) when no Python here can import dask.distributed (Debian's
python3-distributed, which tools/ensure-packages.sh installs).
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SKIP = 77


def dask_python():
    for python in (sys.executable, "/usr/bin/python3"):
        if python and os.path.exists(python) and subprocess.run(
                [python, "-c", "import dask.distributed"], capture_output=True).returncode == 0:
            return python
    return None


def run(args):
    done = subprocess.run(args, capture_output=True)
    if done.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(args), done.stderr.decode("utf-8", "replace")))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def main():
    batch = os.path.abspath(sys.argv[1])
    python = dask_python()
    if python is None:
        print("SKIPPED: dask.distributed (python3-distributed) is not installed; the Dask example was not run")
        return SKIP
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "big.data")
        run([sys.executable, os.path.join(ROOT, "bench", "generate.py"), "symbolic", "200000", "20", data])
        for name, fit, parts in (("vectors", ["--kind", "type2", "--procedure", "0"], "4"),
                                 ("indicators", ["--kind", "type1", "--mode", "3"], "3")):
            out = os.path.join(folder, name + "-dask.out")
            encoding = os.path.join(folder, name + "-dask.menc")
            run([python, os.path.join(ROOT, "examples", "dask_fit_apply.py"), "--batch", batch, "--parts", parts,
                 "--encoding", encoding, data, out, *fit])
            single = os.path.join(folder, name + ".menc")
            run([batch, "fit", *fit, data, "-o", single])
            run([batch, "apply", "--header", "off", single, data, "-o", os.path.join(folder, name + ".out")])
            for what, a, b in (("encoding", encoding, single), ("output", out, os.path.join(folder, name + ".out"))):
                same = read(a) == read(b)
                print("%s %s: %s" % (name, what, "same bytes" if same else "DIFFERENT"))
                failures += not same
    print("%d passed, %d failed" % (4 - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
