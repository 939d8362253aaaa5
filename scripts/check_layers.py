#!/usr/bin/env python3
"""Checks every #include "folder/..." of the tree against the layer table (layers.txt).

Usage: check_layers.py [root]   (default: the repository holding this script)
Exits 1 and names each file, line and include that reaches above or beside its layer,
each folder of the tree the table does not name, and any circle in the table.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".c", ".cpp", ".h", ".hpp", ".rc")
# Folders holding no source of the project's own.
SKIPPED = {"build", "cmake", "docs", "scripts"}
TEST_FOLDERS = ("tests", "testing")
TEST_LIBRARY = "testing"


def read_table(path):
    """{folder: [folders right below it]}, in the order of the file."""
    table = {}
    errors = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, sep, below = line.partition(":")
            name = name.strip()
            if not sep or not name:
                errors.append(f"{path}:{number}: expected 'folder: folders below it'")
                continue
            if name in table:
                errors.append(f"{path}:{number}: {name} declared twice")
            table[name] = below.split()
    for name, below in table.items():
        for b in below:
            if b not in table:
                errors.append(f"{path}: {name} stands on {b}, which is not declared")
    return table, errors


def find_circle(table):
    """A list of folders that reach themselves through the table, or None."""
    state = {}
    path = []

    def visit(name):
        state[name] = "open"
        path.append(name)
        for b in table.get(name, []):
            if state.get(b) == "open":
                return path[path.index(b):] + [b]
            if b not in state:
                found = visit(b)
                if found:
                    return found
        path.pop()
        state[name] = "done"
        return None

    for name in table:
        if name not in state:
            found = visit(name)
            if found:
                return found
    return None


def reachable(table):
    """{folder: every folder it may include}: itself and all below it."""
    result = {}

    def below(name):
        if name not in result:
            result[name] = {name}
            for b in table[name]:
                result[name] |= below(b)
        return result[name]

    for name in table:
        below(name)
    return result


def source_files(root):
    for top in sorted(os.listdir(root)):
        full = os.path.join(root, top)
        if top.startswith(".") or top in SKIPPED or not os.path.isdir(full):
            continue
        for folder, dirs, files in os.walk(full):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def check(root):
    table_path = os.path.join(root, "layers.txt")
    table, errors = read_table(table_path)
    if errors:
        return errors
    circle = find_circle(table)
    if circle:
        return [f"{table_path}: circle: {' -> '.join(circle)}"]
    allowed = reachable(table)

    for path in source_files(root):
        parts = path.split(os.sep)
        layer = parts[0]
        if layer not in table:
            errors.append(f"{path}: folder {layer} is not in layers.txt")
            continue
        may = set(allowed[layer])
        if len(parts) > 2 and parts[1] in TEST_FOLDERS and TEST_LIBRARY in table:
            may |= allowed[TEST_LIBRARY]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1).split("/")[0]
                if "/" not in m.group(1):
                    # A generated header (in the build folder) is named alone; a source
                    # file of the tree is named by its path from the root.
                    beside = os.path.join(root, os.path.dirname(path), m.group(1))
                    if os.path.exists(beside):
                        errors.append(f"{path}:{number}: \"{m.group(1)}\" names no folder; "
                                      "include by the path from the repository root")
                elif target not in may:
                    errors.append(f"{path}:{number}: \"{m.group(1)}\": {layer} may include "
                                  f"only {', '.join(sorted(may))}")
    return errors


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.abspath(__file__)))
    errors = check(root)
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"layers: {len(errors)} error(s) against layers.txt", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
