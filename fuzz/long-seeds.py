#!/usr/bin/env python3
"""Writes the fuzzers' long seeds into FOLDER: inputs far longer than the mutations of the small seeds reach
(a line longer than the line reader's block, many columns, many rows across the readers' blocks, a huge
field, carriage returns alone), so that the fuzzers start from them.

    long-seeds.py FOLDER
"""
import os
import sys

BLOCK = 1 << 20  # the line reader's block


def seeds():
    yield "long-line.txt", ",".join(chr(ord("a") + i) * (BLOCK // 20) for i in range(24)) + "\nx,y\n"
    yield "huge-field.txt", "x" * (BLOCK + 17) + "\ny\n"
    yield "wide.txt", "\n".join(",".join(str((r * c) % 5) for c in range(5000)) for r in range(3)) + "\n"
    yield "many-rows.txt", "".join("%d,%s\n" % (r % 7, "ab"[r % 2]) for r in range(5000))
    yield "cr-only.txt", "".join("%d %d\r" % (r, r % 3) for r in range(5000))
    yield "knn-wide.d", "//KNN klasa='-1' row='2' col='8000' \n*" + " ".join(["1"] * 8000) + "$\n*" + \
        " ".join(["2"] * 7999) + "$\n%*\n"
    yield "tabs-wide.tsv", "\n".join("\t".join("c%d" % ((r + c) % 11) for c in range(3000)) for r in range(4)) + "\n"
    yield "ragged.txt", "".join(",".join(["v"] * (1 + r % 9)) + "\n" for r in range(3000))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, text in seeds():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            with open(path, "w", newline="") as out:
                out.write(text)


if __name__ == "__main__":
    main()
