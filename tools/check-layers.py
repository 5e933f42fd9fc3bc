#!/usr/bin/env python3
"""Names every include under src/ that points up: a file of one folder including a header of a folder that
its part does not use, directly or through the parts below it (CMakeLists.txt declares the parts and passes
them here), every Qt include outside the parts that use Qt, and and every circle of includes inside a folder of
the desktop's parts (those that use Qt; Name.h and Name.cpp count as one, template code in a ...Impl.h
header is part of the file that includes it). Exit status 1 when there is one.

    tools/check-layers.py SRC_DIR core= io=core engine=core dataset=io,engine ... tasks=pca,view,qt
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def closure(uses, part):
    seen, todo = {part}, [part]
    while todo:
        for lower in uses.get(todo.pop(), ()):
            if lower not in seen:
                seen.add(lower)
                todo.append(lower)
    return seen


def problems(src, uses):
    for part in sorted(uses):
        allowed = closure(uses, part)
        folder = os.path.join(src, part)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, header = m.groups()
                    where = f'src/{part}/{name}:{number}'
                    top = header.split('/')[0]
                    if kind == '<' and re.match(r'Q[A-Za-z]', top) and 'qt' not in allowed:
                        yield f'{where} includes <{header}>: {part} is Qt-free'
                    elif kind == '"' and '..' in header.split('/'):
                        yield f'{where} includes "{header}": name the folder instead of climbing out of it'
                    elif kind == '"' and top in uses and top not in allowed:
                        yield f'{where} includes "{header}": {part} may include {", ".join(sorted(allowed - {"qt"}))}'


def room(name):
    return os.path.splitext(name)[0]


def implementation(name):
    return os.path.splitext(name)[0].endswith('Impl')


def circles(src, uses):
    """Circles of includes between the files of one folder of the desktop."""
    for part in sorted(uses):
        if 'qt' not in closure(uses, part):
            continue
        folder = os.path.join(src, part)
        if not os.path.isdir(folder):
            continue
        edges = {}
        for name in sorted(os.listdir(folder)):
            if implementation(name):
                continue
            with open(os.path.join(folder, name), encoding='utf-8', errors='replace') as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m or m.group(1) != '"' or not m.group(2).startswith(part + '/'):
                        continue
                    header = m.group(2).split('/', 1)[1]
                    if not implementation(header) and room(header) != room(name):
                        edges.setdefault(room(name), set()).add(room(header))
        state, path, found = {}, [], set()

        def visit(node):
            state[node] = 'open'
            path.append(node)
            for nxt in sorted(edges.get(node, ())):
                if state.get(nxt) == 'open':
                    ring = path[path.index(nxt):]
                    first = ring.index(min(ring))
                    found.add(tuple(ring[first:] + ring[:first]))
                elif nxt not in state:
                    visit(nxt)
            path.pop()
            state[node] = 'done'

        for node in sorted(edges):
            if node not in state:
                visit(node)
        for ring in sorted(found):
            yield f'src/{part}: the includes of {" -> ".join(ring + (ring[0],))} run in a circle'


def main():
    src, pairs = sys.argv[1], sys.argv[2:]
    uses = {}
    for pair in pairs:
        part, _, lower = pair.partition('=')
        uses[part] = [p for p in lower.split(',') if p]
    found = list(problems(src, uses)) + list(circles(src, uses))
    for p in found:
        print(p)
    if found:
        print(f'{len(found)} include(s) point up or run in a circle', file=sys.stderr)
        return 1
    print(f'every include under {src} points down ({len(uses)} parts)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
