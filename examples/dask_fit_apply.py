#!/usr/bin/env python3
"""Fits an encoding on parts of a dataset on a Dask cluster, merges the parts' summaries and applies the
encoding to the parts in parallel.

    dask_fit_apply.py [--scheduler tcp://HOST:8786] [--parts N] [--batch morvel-batch]
                      [--kind type2 ...] DATA OUT [--encoding ENC]

DATA is a headerless dataset file (one vector a line, as bench/generate.py writes them). It is cut into N
parts of whole lines (PARTS folder beside OUT); each worker runs `morvel-batch fit --part` on one part and
sends back the small summary; the summaries are merged here, in the parts' order, by `morvel-batch fit
--merge` into the encoding (the same as `morvel-batch fit` over the whole file); each worker then runs
`morvel-batch apply --header off` on one part, and the encoded parts are put together in order into OUT
(the same bytes as `morvel-batch apply --header off ENC DATA -o OUT`: without the info line, which counts
the rows of its own file, a file of whole lines is encoded line by line). The direct procedure (type2
--procedure 2) computes each file from its own rows, so its parts differ from the whole; the other runs do
not.

Without --scheduler a local cluster of two single-threaded workers is started. On a real cluster the workers
need morvel-batch (--batch) and the parts at the same paths (a shared file system). Everything after the
options that begins with -- and is not one of this script's options goes to `fit` (default: --kind type2
--procedure 0).
"""
import argparse
import os
import subprocess
import sys
import tempfile


def run(args):
    done = subprocess.run(args, capture_output=True)
    if done.returncode != 0:
        raise RuntimeError("%s: %s" % (" ".join(args), done.stderr.decode("utf-8", "replace")))
    return done


def copy_range(source, target, offset, length):
    """Copies length bytes of the open file source from offset to the end of target, in the kernel where
    it can."""
    while length > 0:
        try:
            n = os.copy_file_range(source.fileno(), target.fileno(), length, offset)
        except (AttributeError, OSError):
            source.seek(offset)
            n = target.write(source.read(min(length, 1 << 24)))
        if n <= 0:
            break
        offset += n
        length -= n


def split(data, parts, folder):
    """Cuts the file into parts of whole lines, about equal in size; returns their paths."""
    size = os.path.getsize(data)
    bounds = [0]
    with open(data, "rb") as source:
        for k in range(1, parts):
            source.seek(max(size * k // parts, bounds[-1]))
            source.readline()  # to the end of the line the cut falls in
            bounds.append(min(source.tell(), size))
        bounds.append(size)
        paths = []
        for k in range(parts):
            if bounds[k + 1] <= bounds[k]:
                continue
            path = os.path.join(folder, "part%03d.data" % k)
            with open(path, "wb") as out:
                copy_range(source, out, bounds[k], bounds[k + 1] - bounds[k])
            paths.append(path)
    return paths


def fit_part(batch, fit_args, part):
    """On a worker: the summary of one part, as bytes."""
    summary = part + ".mpart"
    run([batch, "fit", "--part", *fit_args, part, "-o", summary])
    with open(summary, "rb") as f:
        return f.read()


def apply_part(batch, encoding_bytes, part):
    """On a worker: the part encoded into a file beside it; returns its path (the encoded rows stay on the
    file system instead of travelling through the scheduler)."""
    encoding = part + ".menc"
    with open(encoding, "wb") as f:
        f.write(encoding_bytes)
    out = part + ".out"
    run([batch, "apply", "--header", "off", encoding, part, "-o", out])
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("data")
    parser.add_argument("out")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler (default: a local cluster)")
    parser.add_argument("--workers", type=int, default=2, help="workers of the local cluster (default 2)")
    parser.add_argument("--parts", type=int, default=4)
    parser.add_argument("--batch", default="morvel-batch")
    parser.add_argument("--encoding", help="where the merged encoding is kept (default: beside OUT)")
    args, fit_args = parser.parse_known_args()
    fit_args = fit_args or ["--kind", "type2", "--procedure", "0"]
    batch = os.path.abspath(args.batch) if os.path.sep in args.batch else args.batch

    from dask.distributed import Client, LocalCluster

    if args.scheduler:
        client = Client(args.scheduler)
        cluster = None
    else:
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                               dashboard_address=None)
        client = Client(cluster)
    try:
        folder = tempfile.mkdtemp(prefix="parts-", dir=os.path.dirname(os.path.abspath(args.out)))
        parts = split(os.path.abspath(args.data), args.parts, folder)
        summaries = client.gather(client.map(fit_part, [batch] * len(parts), [fit_args] * len(parts), parts))
        files = []
        for k, summary in enumerate(summaries):
            path = os.path.join(folder, "summary%03d.mpart" % k)
            with open(path, "wb") as f:
                f.write(summary)
            files.append(path)
        encoding = args.encoding or os.path.splitext(args.out)[0] + ".menc"
        run([batch, "fit", "--merge", *files, "-o", encoding])
        with open(encoding, "rb") as f:
            encoding_bytes = f.read()
        encoded = client.gather(client.map(apply_part, [batch] * len(parts), [encoding_bytes] * len(parts), parts))
        temporary = args.out + ".part"
        with open(temporary, "wb") as out:
            for piece in encoded:
                with open(piece, "rb") as f:
                    copy_range(f, out, 0, os.path.getsize(piece))
        os.replace(temporary, args.out)
        for name in os.listdir(folder):
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
