#!/usr/bin/env python3
"""The layer check: every #include "..." line under a source tree must follow the dependency rule,
and every write to the global state must come from the state's owner.

Layers, bottom to top: platform < core < model < services < defs < {scene, world, actors, battle,
town, ui} < game, and main.cpp above them all. A file includes headers of its own layer and of
the layers below; the six game subsystems form one layer. A header of model/ includes only other
model headers, core/containers.h and core/vec3.h, so that every layer can read the state. The
screens are leaves: only ui/ itself, game/ and main.cpp include headers of ui/; the logic never
calls a screen, the screens read its state when they draw.

Owners: each global instance declared in a model header ("inline Type name;") names its owner in
a comment, "// Owner: world/" (a folder) or "// Owner: world/race_values" (a file, either its .h
or its .cpp), several separated by commas. The comment stands on the lines just above the
instance, or once in the header's opening comment for every instance of the header. Outside its
owners and outside model/ itself (the creation and the reset of the state), a file may read the
instance but not write it: no assignment or increment of anything reached from it, no mutating
container call on it (Add, FindOrAdd, Delete, Clear, push_back, ...), and the same through a
non-const reference or pointer taken from it in the same function ("Actor* a =
actors.Actors.Find(...)", "for (Turret& t : ...)"). The check reads the text: a write through a
function's non-const reference parameter is not seen.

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
MODEL_HEADER_MAY_INCLUDE = ("core/containers.h", "core/vec3.h")
SCREENS = "ui"
MAY_INCLUDE_SCREENS = (SCREENS, "game", "")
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
            elif layer_name(target) == SCREENS and layer_name(path) not in MAY_INCLUDE_SCREENS:
                found.append((number, "%s includes %s (screens are leaves: only %s/, game/ and "
                              "main include them)" % (layer_name(path), target, SCREENS)))
            elif model_header and layer_name(target) != "model" and \
                    target not in MODEL_HEADER_MAY_INCLUDE:
                found.append(
                    (number, "model header includes %s (only model headers and %s)" %
                     (target, ", ".join(MODEL_HEADER_MAY_INCLUDE))))
    return found


# --- owners of the global state -------------------------------------------------------------

INSTANCE = re.compile(r"^inline\s+(?!constexpr\b)[\w:<>, ]+?\s+(\w+)\s*(?:\{\})?;")
OWNER = re.compile(r"^//\s*Owners?:\s*(.+?)\s*$")
MUTATORS = ("Add", "Create", "Append", "FindOrAdd", "Delete", "DeleteCurrent", "Clear", "Sort",
            "SortTexts", "Swap", "push_back", "emplace_back", "emplace", "insert", "erase",
            "clear", "resize", "assign", "append", "pop_back", "push_front", "pop_front", "swap",
            "fill", "reserve")
ASSIGN_OPS = r"(?:=(?!=)|\+=|-=|\*=|/=|%=|\|=|&=|\^=|<<=|>>=|\+\+|--)"
ACCESS_PATH = r"(?:\s*(?:\.|->)\s*\w+|\s*\[[^\]]*\])*"
ALIAS = re.compile(
    r"(?<![\w:])((?:const\s+)?)([\w:]+(?:\s*<[^;=()]*>)?)\s*(&|\*)\s*(\w+)\s*(=|:)\s*&?\s*(\w+)")
STRING_OR_CHAR = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')


def read_owners(root):
    """The instances of the model headers: {name: (header, line, [owners])}, and the problems of
    the declarations themselves as (header, line, text)."""
    instances, problems = {}, []
    model = os.path.join(root, "model")
    for folder, dirs, files in os.walk(model):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".hpp")):
                continue
            header = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as text:
                lines = text.read().split("\n")
            header_owners = None
            for line in lines:
                if not line.startswith("//"):
                    break
                match = OWNER.match(line)
                if match:
                    header_owners = match.group(1)
            for number, line in enumerate(lines, 1):
                match = INSTANCE.match(line)
                if not match:
                    continue
                owners = None
                above = number - 2
                while above >= 0 and lines[above].startswith("//"):
                    found = OWNER.match(lines[above])
                    if found:
                        owners = found.group(1)
                        break
                    above -= 1
                if owners is None:
                    owners = header_owners
                if owners is None:
                    problems.append((header, number, "%s names no owner" % match.group(1)))
                    continue
                paths = [p.strip() for p in owners.split(",") if p.strip()]
                for path in paths:
                    if not owner_exists(root, path):
                        problems.append((header, number, "the owner %s of %s is no folder or file"
                                         % (path, match.group(1))))
                instances[match.group(1)] = (header, number, paths)
    return instances, problems


def owner_exists(root, path):
    if path.endswith("/"):
        return os.path.isdir(os.path.join(root, path))
    return any(os.path.isfile(os.path.join(root, path + suffix)) for suffix in SOURCE_SUFFIXES)


def is_owner(path, owners):
    stem = os.path.splitext(path)[0]
    for owner in owners:
        if owner.endswith("/") and path.startswith(owner):
            return True
        if stem == owner:
            return True
    return False


def code_of(line):
    """The line without its comment and with its texts emptied."""
    line = STRING_OR_CHAR.sub('""', line)
    cut = line.find("//")
    return line if cut < 0 else line[:cut]


def writes_of(path, lines, instances):
    """The writes of one file as (line number, instance, what) triples."""
    found = []
    aliases = {}
    for number, raw in enumerate(lines, 1):
        if raw.startswith("}"):
            aliases = {}  # a function ends: its references end with it
        line = code_of(raw)
        roots = dict((name, name) for name in instances)
        for match in ALIAS.finditer(line):
            const, _, _, alias, _, source = match.groups()
            before = line[:match.start()]
            if const or re.search(r"\bconst\s*$", before):
                continue
            if source in roots or source in aliases:
                aliases[alias] = aliases.get(source, source)
        roots.update(aliases)
        if not roots:
            continue
        names = "|".join(sorted(roots, key=len, reverse=True))
        patterns = (
            r"(?<![\w.>:])(%s)\b(%s)\s*%s" % (names, ACCESS_PATH, ASSIGN_OPS),
            r"(?:\+\+|--)\s*(%s)\b(%s)" % (names, ACCESS_PATH),
            r"(?<![\w.>:])(%s)\b(%s)\s*(?:\.|->)\s*(?:%s)\s*\(" % (names, ACCESS_PATH,
                                                              "|".join(MUTATORS)),
        )
        for kind, pattern in enumerate(patterns):
            for match in re.finditer(pattern, line):
                name, path_part = match.group(1), match.group(2)
                # A reference or pointer bound anew, not a write through it.
                if kind == 0 and name in aliases and not path_part.strip() and \
                        not re.search(r"\+\+|--|[-+*/%|&^]=", match.group(0)):
                    continue
                if kind == 0 and name in instances and not path_part.strip():
                    continue  # "inline Type name;" and the like: a declaration, not a write
                found.append((number, roots[name], match.group(0).strip()))
    return found


def check_owners(root, paths):
    """The writes to instances from outside their owners, and the problems of the owner lines, as
    (path, line, text)."""
    instances, problems = read_owners(root)
    violations = list(problems)
    for path in paths:
        if layer_name(path) == "model":
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            lines = text.read().split("\n")
        seen = set()
        for number, name, what in writes_of(path, lines, instances):
            owners = instances[name][2]
            if is_owner(path, owners) or (number, name) in seen:
                continue
            seen.add((number, name))
            violations.append((path, number, "%s writes %s, owned by %s (%s)" %
                               (layer_name(path) or "main", name, ", ".join(owners), what)))
    return violations


def check_tree(root):
    violations = []
    paths = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            paths.append(path)
            for number, text in check_file(root, path):
                where = os.path.join(root, path)
                if number is not None:
                    where += ":%d" % number
                violations.append("%s: %s" % (where, text))
    for path, number, text in check_owners(root, paths):
        violations.append("%s:%d: %s" % (os.path.join(root, path), number, text))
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
        print("check_layers: %d include(s) or write(s) break the dependency rule" %
              len(violations), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
