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
container call on it (Add, FindOrAdd, Delete, Clear, push_back, ...), no swap of it, and the same
through a non-const reference or pointer taken from it in the same function ("Actor* a =
actors.Actors.Find(...)", "for (Turret& t : ...)", "auto& [a, b] = ...", either branch of "c ? x
: y"), "*p = ..." through a pointer, and no call that writes an argument reached from it: the
swaps, std::exchange, memset, memcpy and memmove, and every procedure of the tree with a non-const
reference parameter of a plain type at that place ("void Bump(float& v)"). A const_cast in such a
file is reported too, since what it writes cannot be followed. A statement is read whole, however
many lines it spans.

The records of the state are the types that the instances hold, directly or in their containers
(ActorsState holds Map<Actor>, so Actor is a record of actors). A write through a non-const
reference or pointer parameter of a record type, or through what a procedure hands out ("Actor* h
= Hero();", "NewShot(n).speed = ..."), writes the instances that hold the record: it must come
from an owner of one of them. An aggregate outside model/ with a non-const reference or pointer
member of a record type ("struct Person { Npc& npc; }") counts as a record held by the same
instances. Only an owner of one of them, or model/, may define a procedure that hands out a record
as a non-const reference or pointer, or a part of an instance ("float& HeroX() { return hero.x;
}"); what such a procedure hands out is written only by the owners.

Usage: check_layers.py [SOURCE_ROOT]   (default: src/ beside tools/)
Prints one line per violation, "path:line: what", and exits with 1 when there is any.

The reset: ResetGameState names every instance of the model headers exactly once, so that an
instance added to the model is not left out of it, nor reset twice by a hand-kept list.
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

INSTANCE = re.compile(r"^inline\s+(?!constexpr\b)([\w:<>, ]+?)\s+(\w+)\s*(?:\{\})?;")
OWNER = re.compile(r"^//\s*Owners?:\s*(.+?)\s*$")
RECORD = re.compile(r"^(?:struct|class)\s+(\w+)\b[^;]*$")
MUTATORS = ("Add", "Create", "Append", "FindOrAdd", "Delete", "DeleteCurrent", "Clear", "Sort",
            "SortTexts", "Swap", "push_back", "emplace_back", "emplace", "insert", "erase",
            "clear", "resize", "assign", "append", "pop_back", "push_front", "pop_front", "swap",
            "fill", "reserve", "try_emplace", "insert_or_assign", "emplace_hint", "emplace_front",
            "extract", "merge", "splice", "remove", "remove_if", "unique", "sort")
# Calls that write their arguments, by the positions they write (None: every one): the swaps, and
# the standard ones that write the first. The procedures of the tree with a non-const reference
# parameter of a plain type join them.
WRITING_CALLS = {"swap": None, "exchange": {0}, "memset": {0}, "memcpy": {0}, "memmove": {0}}
ASSIGN_OPS = r"(?:=(?!=)|\+=|-=|\*=|/=|%=|\|=|&=|\^=|<<=|>>=|\+\+|--)"
TYPE = r"[\w:]+(?:\s*<[^;=(){}]*>)?"
# "Type& name = source", "Type* name = &source", "for (Type& name : source)".
ALIAS = re.compile(
    r"(?<![\w:])((?:const\s+)?)(%s)\s*(&|\*)\s*(\w+)\s*(=|:)\s*&?\s*(\w+)" % TYPE)
# "Type name{...}": a local aggregate, which may hold references.
AGGREGATE = re.compile(r"(?<![\w:.>])(\w+)\s+(\w+)\s*\{")
# "auto& [a, b] = source", "for (auto& [a, b] : source)".
BINDING = re.compile(r"(?<![\w:])((?:const\s+)?)auto\s*&{1,2}\s*\[([^\]]*)\]\s*(=|:)\s*&?\s*(\w+)")
# The branches of "cond ? a : b" that a reference or a pointer is bound to.
BRANCH = re.compile(r"(?:\?|(?<!:):(?!:))\s*&?\s*(\w+)")
# "auto name = Accessor(...)": a pointer when the accessor hands out one.
AUTO_COPY = re.compile(r"(?<![\w:])auto\s+(\w+)\s*=\s*(\w+)\s*\(")
# A parameter "Type& name" or "Type* name", ended by the next parameter or the list.
PARAMETER = re.compile(r"(?<![\w:])((?:const\s+)?)(%s)\s*(&|\*)\s*(\w+)\s*(?=[,)])" % TYPE)
# A procedure at the top of a file that hands out a reference or a pointer.
PROCEDURE = re.compile(
    r"^(?:(?:static|inline|extern|constexpr|\[\[\w+\]\])\s+)*((?:const\s+)?)(%s)\s*(&|\*)\s*"
    r"((?:\w+::)*\w+)\s*\(" % TYPE)
CALL_ARGUMENTS = r"\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)"
# A member, an element, or a call on a member: "hero.things.Find(key)->life".
ACCESS_PATH = r"(?:\s*(?:\.|->)\s*\w+(?:\s*%s)?|\s*\[[^\]]*\])*" % CALL_ARGUMENTS
# What a statement writes through: a name, or the first call of the expression.
ROOT = r"(?:(\w+)\s*%s|(\w+)\b)" % CALL_ARGUMENTS
WRITES = (
    re.compile(r"(?<![\w.>:])%s(%s)\s*%s" % (ROOT, ACCESS_PATH, ASSIGN_OPS)),
    re.compile(r"(?:\+\+|--)\s*\*?\s*%s(%s)" % (ROOT, ACCESS_PATH)),
    re.compile(r"(?<![\w.>:])%s(%s)\s*(?:\.|->)\s*(?:%s)\s*\(" % (ROOT, ACCESS_PATH,
                                                                "|".join(MUTATORS))),
)
# An argument that a call writes: a name or a call with its path, its address or what it points to.
WRITTEN_ARGUMENT = re.compile(r"\s*[&*]?\s*%s(%s)\s*$" % (ROOT, ACCESS_PATH))
# A call of a free procedure (std:: or none), or a.swap(b) and a.Swap(b), which write b as well.
CALL = re.compile(r"(?:(?<![\w.>:])(?:std\s*::\s*)?(\w+)|(?:\.|->)\s*(swap|Swap))\s*\(")
# A procedure's name and parameters at the start of a statement at the top of a file.
SIGNATURE = re.compile(r"^[^=(;{}]*?\b(\w+)\s*(?=\()")
# A parameter "Type& name" (not const, not "&&") and a member "Type& name;" or "Type* name;".
OUT_PARAMETER = re.compile(r"^\s*(%s)\s*&\s*\w*\s*(?:=.*)?$" % TYPE)
REFERENCE_MEMBER = re.compile(r"^\s*(?!const\b)(%s)\s*[&*]\s*\w+\s*;" % TYPE)
# A write the check cannot follow.
CONST_CAST = re.compile(r"(?<![\w.>:])const_cast\s*<")
# "*p = ..." through a pointer, not the declaration "Type* p = ...".
DEREFERENCE = re.compile(r"(?:^|[^\w\s>*&]|\b(?:return|else|do))\s*\*\s*$")
RETURN = re.compile(r"\breturn\s+&?\s*(\w+)")
STRING_OR_CHAR = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')


def read_owners(root):
    """The instances of the model headers: {name: (header, line, [owners], type)}, and the
    problems of the declarations themselves as (header, line, text)."""
    instances, problems = {}, []
    for header, lines in model_headers(root):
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
            kind, name = match.groups()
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
                problems.append((header, number, "%s names no owner" % name))
                continue
            paths = [p.strip() for p in owners.split(",") if p.strip()]
            for path in paths:
                if not owner_exists(root, path):
                    problems.append((header, number, "the owner %s of %s is no folder or file"
                                     % (path, name)))
            instances[name] = (header, number, paths, kind)
    return instances, problems


def model_headers(root):
    """Every header of model/ as (path relative to the root, its lines)."""
    model = os.path.join(root, "model")
    for folder, dirs, files in os.walk(model):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".hpp")):
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as text:
                    yield (os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"),
                           text.read().split("\n"))


def read_records(root, instances):
    """The record types of the state: {type: [instances that hold it]}. An instance holds its own
    type and every record type named in the bodies of the records it holds, through containers
    too (Map<Actor> holds Actor)."""
    parts = {}
    for _, lines in model_headers(root):
        for record, body in record_bodies(lines):
            parts.setdefault(record, set()).update(re.findall(r"\w+", " ".join(body)))
    holders = {}
    for name, (_, _, _, kind) in sorted(instances.items()):
        pending = [word for word in re.findall(r"\w+", kind) if word in parts]
        while pending:
            record = pending.pop()
            if name in holders.setdefault(record, []):
                continue
            holders[record].append(name)
            pending.extend(word for word in parts[record] if word in parts)
    return holders


def record_bodies(lines):
    """The structs and classes at the top of a file as (name, the lines of its body)."""
    record, body, depth = None, [], 0
    for line in code_lines(lines):
        if record is None:
            match = RECORD.match(line)
            if not match or "{" not in line:
                continue
            record, body, depth = match.group(1), [], 0
            line = line[line.index("{"):]
        body.append(line)
        depth += line.count("{") - line.count("}")
        if depth <= 0:
            yield record, body
            record = None


def add_aggregates(sources, records):
    """An aggregate outside model/ with a non-const reference or pointer member of a record type
    ("struct Person { Npc& npc; ... }") writes through it what the member refers to: it joins the
    records, held by the instances that hold its members' records."""
    aggregates = set()
    for path, lines in sorted(sources.items()):
        if layer_name(path) == "model":
            continue
        for aggregate, body in record_bodies(lines):
            for line in body:
                member = REFERENCE_MEMBER.match(line.lstrip("{"))
                record = member and record_of(member.group(1), records)
                if record and record != aggregate:
                    aggregates.add(aggregate)
                    held_by = records.setdefault(aggregate, [])
                    held_by.extend(name for name in records[record] if name not in held_by)
    return aggregates


def record_of(kind, records):
    """The record type that a declared type refers to (Actor, Map<Actor>, std::vector<Shot>), or
    None."""
    for word in re.findall(r"\w+", kind):
        if word in records:
            return word
    return None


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


def code_lines(lines):
    """The lines without their comments and with their texts emptied."""
    code, in_comment = [], False
    for line in lines:
        line = STRING_OR_CHAR.sub('""', line)
        kept = ""
        while line:
            if in_comment:
                end = line.find("*/")
                if end < 0:
                    line = ""
                else:
                    line, in_comment = line[end + 2:], False
                continue
            block, cut = line.find("/*"), line.find("//")
            if cut >= 0 and (block < 0 or cut < block):
                kept += line[:cut]
                break
            if block < 0:
                kept += line
                break
            kept += line[:block] + " "
            line, in_comment = line[block + 2:], True
        code.append(kept)
    return code


def statements(lines):
    """The statements of a file as (text, [(offset, line number)], top), the lines of one
    statement joined so that a write split over lines reads as one; top is True for the first
    statement after a function's closing brace at the start of a line (its references end)."""
    pieces, top = [], True
    for number, (raw, line) in enumerate(zip(lines, code_lines(lines)), 1):
        ends_function = raw.startswith("}")
        if (ends_function or line.lstrip().startswith("#")) and pieces:
            yield joined(pieces) + (top,)
            pieces, top = [], False
        if ends_function:
            top = True
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        pieces.append((number, line))
        if line.rstrip().endswith((";", "{", "}")):
            yield joined(pieces) + (top,)
            pieces, top = [], False
    if pieces:
        yield joined(pieces) + (top,)


def joined(pieces):
    text, starts = "", []
    for number, line in pieces:
        if text:
            text += " "
        starts.append((len(text), number))
        text += line
    return text, starts


def line_at(starts, offset):
    number = starts[0][1]
    for start, line in starts:
        if start > offset:
            break
        number = line
    return number


def procedures_of(sources, instances, records):
    """The procedures of the tree that hand out a mutable record, or a mutable part of an instance
    ("float& HeroX() { return hero.x; }"), as {name: {record type or instance: [(path, line,
    text)]}}, only definitions (with a body) carrying a place; and the writing calls, as {name:
    positions}: WRITING_CALLS and the procedures with a non-const reference parameter of a plain
    type."""
    found, writing = {}, dict(WRITING_CALLS)
    for path, lines in sources.items():
        part = None  # a procedure handing out a reference or pointer of a plain type: its body
        for statement, starts, _ in statements(lines):
            first = lines[starts[0][1] - 1]
            if not first[:1].isalpha() and first[:2] != "[[":
                # An indented line: a member, a call or a lambda, no procedure; or the body of the
                # procedure that may hand out a part of an instance.
                if part:
                    hand_out_part(found, part, statement, instances)
                continue
            part = None
            signature = SIGNATURE.match(statement)
            arguments = signature and re.match(CALL_ARGUMENTS, statement[signature.end():])
            if arguments:
                for at, parameter in enumerate(split_arguments(arguments.group(0)[1:-1])):
                    out = OUT_PARAMETER.match(parameter)
                    if out and not re.search(r"\bconst\b", parameter) and \
                            record_of(out.group(1), records) is None:
                        positions = writing.setdefault(signature.group(1), set())
                        if positions is not None:
                            positions.add(at)
            match = PROCEDURE.match(statement)
            if not match or match.group(1):
                continue
            name = match.group(4).split("::")[-1]
            place = (path, starts[0][1], "%s%s %s()" % (match.group(2), match.group(3),
                                                        match.group(4)))
            record = record_of(match.group(2), records)
            if record is None:
                part = (name, place)
                hand_out_part(found, part, statement[match.end():], instances)
                continue
            places = found.setdefault(name, {}).setdefault(record, [])
            if "{" in statement[match.end():]:
                places.append(place)
    return found, writing


def hand_out_part(found, part, statement, instances):
    """Records the procedure of part as handing out the instance its statement returns, if any."""
    for returned in RETURN.finditer(statement):
        if returned.group(1) in instances:
            name, place = part
            places = found.setdefault(name, {}).setdefault(returned.group(1), [])
            if place not in places:
                places.append(place)


def writes_of(lines, instances, records, accessors, writing, aggregates):
    """The writes of one file as (line number, target, what) triples; a target is an instance's
    name or a record type (a write through a parameter or through what a procedure handed out),
    or None for a const_cast, which the check cannot follow."""
    found = []
    aliases, references = {}, set()
    for line, starts, top in statements(lines):
        if top:
            # A function ends: its references and parameters end with it.
            aliases, references = {}, set()
        for match in CONST_CAST.finditer(line):
            found.append((line_at(starts, match.start()), None, line[match.start():].split("(")[0]))
        if "{" in line:
            for match in PARAMETER.finditer(line):
                const, kind, bound, name = match.groups()
                record = record_of(kind, records)
                if record and not const and not re.search(r"\bconst\s*$", line[:match.start()]):
                    aliases[name] = record
                    if bound == "&":
                        references.add(name)
            for match in AGGREGATE.finditer(line):
                kind, name = match.groups()
                if kind in aggregates and set(re.findall(r"\w+", line[match.end():])) & (
                        aliases.keys() | instances.keys() | accessors.keys()):
                    aliases[name] = kind
        for match in ALIAS.finditer(line):
            const, kind, bound, alias, operator, source = match.groups()
            if const or re.search(r"\bconst\s*$", line[:match.start()]):
                continue
            if bound == "&":
                references.add(alias)
            else:
                references.discard(alias)
            rest = line[match.end():].split(";")[0]
            target = bound_to(kind, source, rest, aliases, instances, accessors)
            if target is None and operator == "=" and "?" in rest:
                for branch in BRANCH.finditer(rest):
                    target = target or bound_to(kind, branch.group(1), rest[branch.end():],
                                                aliases, instances, accessors)
            if target is not None:
                aliases[alias] = target
        for match in BINDING.finditer(line):
            const, names, _, source = match.groups()
            target = bound_to("auto", source, line[match.end():], aliases, instances, accessors)
            if not const and target is not None:
                for name in re.findall(r"\w+", names):
                    aliases[name] = target
                    references.add(name)
        for match in AUTO_COPY.finditer(line):
            alias, source = match.groups()
            if source in accessors and len(accessors[source]) == 1:
                aliases[alias] = next(iter(accessors[source]))
        words = set(re.findall(r"\w+", line))
        roots = dict((name, name) for name in words & instances.keys())
        roots.update((name, aliases[name]) for name in words & aliases.keys())
        if not roots and not words & accessors.keys():
            continue
        for kind, pattern in enumerate(WRITES):
            for match in pattern.finditer(line):
                call, name, path_part = match.groups()
                target = written_root(call, name, path_part, roots, accessors, instances)
                if target is None:
                    continue
                before = line[:match.start()]
                if kind == 0 and name and not path_part.strip() and \
                        not re.search(r"\+\+|--|[-+*/%|&^]=", match.group(0)) and \
                        not whole_write(name, before, aliases, references):
                    continue
                through = "*" if kind == 0 and name in aliases and DEREFERENCE.search(before) \
                    else ""
                found.append((line_at(starts, match.start()), target,
                              through + " ".join(match.group(0).split())))
        for match in CALL.finditer(line):
            name = match.group(1)
            if name and name not in writing:
                continue
            positions = writing[name] if name else None
            arguments = re.match(CALL_ARGUMENTS, line[match.end() - 1:])
            if not arguments:
                continue
            for at, argument in enumerate(split_arguments(arguments.group(0)[1:-1])):
                written = (positions is None or at in positions) and \
                    WRITTEN_ARGUMENT.match(argument)
                target = written and written_root(*written.groups(), roots, accessors, instances)
                if target:
                    found.append((line_at(starts, match.start()), target,
                                  " ".join((match.group(0) + arguments.group(0)[1:]).split())))
                    break
    return found


def bound_to(kind, source, rest, aliases, instances, accessors):
    """What a reference or pointer of the kind bound to source reaches (rest follows the source):
    an instance, a record type, or None."""
    if source in aliases:
        return aliases[source]
    if source in instances:
        return source
    if source in accessors and rest.lstrip().startswith("("):
        handed = accessors[source]
        if kind in handed:
            return kind
        if len(handed) == 1 and (kind == "auto" or next(iter(handed)) in instances):
            return next(iter(handed))
    return None


def whole_write(name, before, aliases, references):
    """Whether "name = ..." writes the whole of what name stands for: an instance, or a record
    through a reference; not the declaration of a variable or a reference of that name, nor a
    pointer bound anew."""
    if name in aliases:
        return (name in references and not re.search(r"&\s*$", before)) or \
            bool(DEREFERENCE.search(before))
    return not re.search(r"(?<!\breturn)[\w>*&]\s+$", before)


def written_root(call, name, path_part, roots, accessors, instances):
    """What a written expression reaches: the target of its root name, or what its first call
    hands out: a record type only through a member ("Hero()->energy", not "Hero()"), a part of an
    instance as it is ("HeroX() = 1")."""
    if call:
        handed = accessors.get(call, {})
        if len(handed) == 1 and (path_part.strip() or next(iter(handed)) in instances):
            return next(iter(handed))
        return None
    return roots.get(name)


def split_arguments(text):
    """The arguments of a call, split at the commas outside brackets."""
    arguments, depth, start = [], 0, 0
    for at, char in enumerate(text):
        if char in "([{<":
            depth += 1
        elif char in ")]}>":
            depth -= 1
        elif char == "," and depth == 0:
            arguments.append(text[start:at])
            start = at + 1
    arguments.append(text[start:])
    return arguments


def owners_of(target, instances, records):
    """The instances a write reaches and their owners: an instance's own, or those of every
    instance that holds the record type."""
    if target in instances:
        return [target], instances[target][2]
    held_by = records.get(target, [])
    return held_by, sorted(set(owner for name in held_by for owner in instances[name][2]))


def check_owners(root, paths):
    """The writes to instances from outside their owners, the procedures outside them that hand
    out a mutable record, and the problems of the owner lines, as (path, line, text)."""
    instances, problems = read_owners(root)
    records = read_records(root, instances)
    # The files that may write the state, and the headers of core/ and platform/, whose
    # procedures with out parameters they may call.
    sources, below = {}, {}
    for path in paths:
        if rank(path) is None or rank(path) < LAYERS["model"] and not path.endswith(".h"):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            lines = text.read().split("\n")
        (below if rank(path) < LAYERS["model"] else sources)[path] = lines
    aggregates = add_aggregates(sources, records)
    accessors, writing = procedures_of(dict(below, **sources), instances, records)
    handing = {}
    for name, handed in accessors.items():
        for record, places in handed.items():
            held_by, owners = owners_of(record, instances, records)
            what = "part" if record in instances else record
            for path, number, text in places:
                if layer_name(path) != "model" and not is_owner(path, owners):
                    handing.setdefault(path, []).append((number, "%s hands out a mutable %s of "
                                                         "%s, owned by %s (%s)" % (
                                                             layer_name(path) or "main", what,
                                                             ", ".join(held_by),
                                                             ", ".join(owners), text)))
    violations = list(problems)
    for path, lines in sources.items():
        if layer_name(path) == "model":
            continue
        found, seen = handing.get(path, []), set()
        for number, target, what in writes_of(lines, instances, records, accessors, writing,
                                              aggregates):
            if target is None:
                found.append((number, "%s casts const away, which hides a write from this check "
                              "(%s)" % (layer_name(path) or "main", what)))
                continue
            held_by, owners = owners_of(target, instances, records)
            if is_owner(path, owners) or (number, target) in seen:
                continue
            seen.add((number, target))
            written = target if target in instances else "%s of %s" % (
                record_name(target), ", ".join(held_by))
            found.append((number, "%s writes %s, owned by %s (%s)" %
                          (layer_name(path) or "main", written, ", ".join(owners), what)))
        violations.extend((path, number, text) for number, text in sorted(found))
    return violations


def record_name(record):
    """The record type with its article: "an Actor", "a Shot"."""
    return ("an " if record[0] in "AEIOU" else "a ") + record


# --- the reset of the global state --------------------------------------------------------

RESET_DEFINITION = re.compile(r"^\s*void\s+ResetGameState\s*\(\s*\)\s*\{")


def names_in_body(code_text, start, names):
    """(line number, name) of every match of names in the body of the procedure whose definition
    opens on line start, in lines already without comments and texts."""
    depth = 0
    for number in range(start, len(code_text) + 1):
        code = code_text[number - 1]
        body = code[code.index("{"):] if number == start else code
        for match in names.finditer(body):
            yield number, match.group(1)
        depth += code.count("{") - code.count("}")
        if depth <= 0:
            return


def check_reset(root, paths):
    """ResetGameState names every instance of the model headers exactly once: the missing and the
    repeated ones as (path, line, text). A tree without the procedure is not checked."""
    instances = read_owners(root)[0]
    if not instances:
        return []
    violations = []
    names = re.compile(r"(?<![\w.>:])(%s)\b" % "|".join(sorted(instances, key=len, reverse=True)))
    for path in paths:
        if not path.endswith((".cpp", ".cc")):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            code = code_lines(text.read().split("\n"))
        for start, line in enumerate(code, 1):
            if not RESET_DEFINITION.match(line):
                continue
            first, again = {}, []
            for number, name in names_in_body(code, start, names):
                if name in first:
                    again.append((path, number, "ResetGameState resets %s again (first at line "
                                  "%d)" % (name, first[name])))
                else:
                    first[name] = number
            for name in sorted(set(instances) - set(first)):
                header, declared = instances[name][0], instances[name][1]
                violations.append((path, start, "ResetGameState does not reset %s (%s:%d)" %
                                   (name, header, declared)))
            violations.extend(again)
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
    for path, number, text in check_reset(root, paths):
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
