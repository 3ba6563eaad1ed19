#!/usr/bin/env python3
"""The layer check: every #include "..." line under a source tree must follow the dependency rule.

Layers, bottom to top: platform < core < model < services < defs < {scene, world, actors, battle,
town, ui} < game, and main.cpp above them all. A file includes headers of its own layer and of
the layers below; the six game subsystems form one layer. A header of model/ includes only other
model headers and core/containers.h, so that every layer can read the state.

Usage: check_layers.py [SOURCE_ROOT]   (default: src/ beside tools/)
Prints one line per violation, "path:line: what", and exits with 1 when there is any.
"""

import os
import re
import sys

LAYERS = {
    "platform": 0,
    "core": 1,
    "model": 2,
    "services": 3,
    "defs": 4,
    "scene": 5,
    "world": 5,
    "actors": 5,
    "battle": 5,
    "town": 5,
    "ui": 5,
    "game": 6,
}
TOP = 7  # main.cpp and any other file at the root of the tree
MODEL_HEADER_MAY_INCLUDE = ("core/containers.h",)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_name(path):
    """The layer folder of a path relative to the root; "" for a file at the root."""
    parts = path.split("/")
    return parts[0] if len(parts) > 1 else ""


def rank(path):
    name = layer_name(path)
    if name == "":
        return TOP
    return LAYERS.get(name)


def resolve(root, including, name):
    """The included file relative to the root: beside the including file first, as the compiler
    looks, then from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name)).replace(os.sep, "/")
    if not beside.startswith("../") and os.path.isfile(os.path.join(root, beside)):
        return beside
    return os.path.normpath(name).replace(os.sep, "/")


def check_file(root, path):
    """The violations of one file (path relative to the root) as (line number, text) pairs."""
    found = []
    source_rank = rank(path)
    if source_rank is None:
        return [(None, "file outside the layers (%s/ is none of them)" % layer_name(path))]
    model_header = layer_name(path) == "model" and path.endswith((".h", ".hpp"))
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(root, path, match.group(1))
            target_rank = rank(target)
            if target_rank is None or target_rank == TOP:
                found.append((number, "%s includes %s, which is in no layer" %
                              (layer_name(path) or "main", target)))
            elif target_rank > source_rank:
                found.append(
                    (number, "%s includes %s (%s is above %s)" %
                     (layer_name(path) or "main", target, layer_name(target),
                      layer_name(path) or "main")))
            elif model_header and layer_name(target) != "model" and \
                    target not in MODEL_HEADER_MAY_INCLUDE:
                found.append(
                    (number, "model header includes %s (only model headers and %s)" %
                     (target, ", ".join(MODEL_HEADER_MAY_INCLUDE))))
    return found


def check_tree(root):
    violations = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            for number, text in check_file(root, path):
                where = os.path.join(root, path)
                if number is not None:
                    where += ":%d" % number
                violations.append("%s: %s" % (where, text))
    return violations


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(here), "src")
    if not os.path.isdir(root):
        print("check_layers: no folder %s" % root, file=sys.stderr)
        return 2
    violations = check_tree(root)
    for line in violations:
        print(line)
    if violations:
        print("check_layers: %d include(s) break the dependency rule" % len(violations),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
