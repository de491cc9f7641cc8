#!/usr/bin/env python3
"""Holds the build's target graph against the ring table of docs/ARCHITECTURE.md.

The table is the fenced block marked `rings` in that document; the graph is the file the
configuration writes (cmake/QuorLayering.cmake). Every target belongs to the table entry whose
home holds the directory that defines it. The rules:

- a platform library links only platform libraries of lower rank;
- nothing in a platform library's home links, includes or compiles a deliverable;
- a deliverable links another deliverable only where the table lists the link;
- no product target adds another entry's directory to its include path or compiles its
  sources: it links the target instead;
- tests, benchmarks and fuzzers (and their helper libraries) may link what they test.

The fenced block marked `folders` ranks the subsystem folders inside a library's directory
(`DIRECTORY RANK FOLDER`): a product file in one of them includes a header of another folder
of that directory (`#include <folder/...>`, or a quoted path climbing into it) only when that
folder's rank is not higher, and every folder of a ranked directory that holds code has a rank.
A README stating ranks states the table's: a rank table (columns `rank` and `folder`) in the
README of a ranked directory or of one above it lists every folder of the directory at its rank,
and a ranked folder's own README says "Rank N in the folder table" with its rank.

Exit status 0 when the graph keeps every rule, 1 with one line per broken rule otherwise.
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass, field

PLATFORM = "platform"
DELIVERABLE = "deliverable"
TEST_ROLES = {"test", "bench", "fuzz"}
# Build helpers that only carry what the build shares (precompiled headers); nothing links them.
BUILD_ROLES = {"pch"}
TEST_DIRS = {"qa", "fuzz", "bench"}
# A home ending in this component holds one deliverable per directory, named as the directory.
PER_DIRECTORY = "NAME"


@dataclass
class Entry:
    ring: str
    rank: int | None
    name: str
    home: str


@dataclass
class RingTable:
    entries: list[Entry] = field(default_factory=list)
    links: set[tuple[str, str]] = field(default_factory=set)


@dataclass
class Target:
    name: str
    type: str = ""
    role: str = ""
    source_dir: str = ""
    links: list[str] = field(default_factory=list)
    includes: list[str] = field(default_factory=list)
    sources: list[str] = field(default_factory=list)


def parse_ring_table(text):
    """Reads the `rings` block: entry lines `ring rank library home` and `link a -> b`."""
    lines = text.splitlines()
    try:
        start = next(i for i, line in enumerate(lines) if line.strip() == "```rings")
    except StopIteration:
        raise ValueError("no ```rings block") from None
    table = RingTable()
    for number in range(start + 1, len(lines)):
        line = lines[number].split("#", 1)[0].strip()
        if lines[number].strip() == "```":
            break
        if not line:
            continue
        where = f"line {number + 1}"
        words = line.split()
        if words[0] == "link":
            if len(words) != 4 or words[2] != "->":
                raise ValueError(f"{where}: expected 'link FROM -> TO': {line}")
            table.links.add((words[1], words[3]))
            continue
        if len(words) != 4 or words[0] not in (PLATFORM, DELIVERABLE):
            raise ValueError(f"{where}: expected 'platform|deliverable RANK LIBRARY HOME': {line}")
        ring, rank, name, home = words
        if ring == PLATFORM:
            if not rank.isdigit():
                raise ValueError(f"{where}: a platform library needs a numeric rank: {line}")
            rank = int(rank)
        elif rank != "-":
            raise ValueError(f"{where}: a deliverable has no rank ('-'): {line}")
        else:
            rank = None
        table.entries.append(Entry(ring, rank, name, home.strip("/")))
    else:
        raise ValueError("the ```rings block is not closed")
    deliverables = {e.name for e in table.entries if e.ring == DELIVERABLE}
    for a, b in sorted(table.links):
        for name in (a, b):
            if name not in deliverables:
                raise ValueError(f"link {a} -> {b}: {name} is not a deliverable of the table")
    return table


_GENEX = re.compile(r"^\$<(?:\$<[^<>]*>|[A-Z_]+):(.*)>$")


def _strip_genex(item):
    """`$<LINK_ONLY:x>`, `$<BUILD_INTERFACE:x>`, `$<$<CONFIG:Debug>:x>` give x."""
    while True:
        match = _GENEX.match(item)
        if not match:
            return item
        item = match.group(1)


def _add_unique(values, items):
    for item in items:
        if item not in values:
            values.append(item)


def read_graph(path):
    graph = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            name, prop, value = line.split("\t", 2)
            target = graph.setdefault(name, Target(name))
            raw = [v for v in value.split(";") if v]
            items = [_strip_genex(v) for v in raw]
            if prop == "TYPE":
                target.type = value
            elif prop == "ROLE":
                target.role = value
            elif prop == "SOURCE_DIR":
                target.source_dir = value
            elif prop in ("LINK_LIBRARIES", "INTERFACE_LINK_LIBRARIES"):
                _add_unique(target.links, items)
            elif prop in ("INCLUDE_DIRECTORIES", "INTERFACE_INCLUDE_DIRECTORIES"):
                _add_unique(target.includes, items)
            elif prop == "SOURCES":
                # Object libraries' files come in by link, which the links already cover.
                target.sources += [v for v in raw if not v.startswith("$<")]
    return graph


class Checker:
    def __init__(self, table, graph, source_dir, binary_dir=None):
        self.table = table
        self.graph = graph
        self.source_dir = os.path.normpath(source_dir)
        self.binary_dir = os.path.normpath(binary_dir) if binary_dir else None
        self.by_name = {e.name: e for e in table.entries}
        self.problems = []

    # -- where things belong -------------------------------------------------------------

    def _relative(self, path, base):
        """The path relative to the source tree, or None outside it or inside the build."""
        path = os.path.normpath(os.path.join(base, path))
        if self.binary_dir and (path + os.sep).startswith(self.binary_dir + os.sep):
            return None
        if not (path + os.sep).startswith(self.source_dir + os.sep):
            return None
        return os.path.relpath(path, self.source_dir)

    def _unit_of_path(self, rel):
        """(unit name, entry) of the entry with the longest home holding rel, or None."""
        parts = rel.split(os.sep) if rel != "." else []
        best = None
        for entry in self.table.entries:
            home = entry.home.split("/")
            if len(home) > len(parts):
                continue
            if not all(h in (p, PER_DIRECTORY) for h, p in zip(home, parts)):
                continue
            if best is None or len(home) > len(best[1].home.split("/")):
                name = parts[len(home) - 1] if home[-1] == PER_DIRECTORY else entry.name
                best = (name, entry)
        return best

    def _unit_of_target(self, target):
        rel = self._relative(target.source_dir, self.source_dir)
        return self._unit_of_path(rel) if rel is not None else None

    def _is_test_side(self, target):
        if target.role in TEST_ROLES:
            return True
        if not target.sources:
            return False
        for source in target.sources:
            rel = self._relative(source, target.source_dir)
            if rel is None:
                return False
            parts = rel.split(os.sep)
            if not (TEST_DIRS & set(parts[:-1])):
                return False
        return True

    # -- the rules -----------------------------------------------------------------------

    def _report(self, message):
        self.problems.append(message)

    def check_table(self):
        for entry in self.table.entries:
            if PER_DIRECTORY in entry.home.split("/"):
                continue
            target = self.graph.get(entry.name)
            if target is None:
                self._report(
                    f"the ring table names {entry.name}, but no target of that name exists")
                continue
            unit = self._unit_of_target(target)
            if unit is None or unit[0] != entry.name:
                where = self._relative(target.source_dir, self.source_dir)
                self._report(f"the ring table puts {entry.name} in {entry.home}/, "
                             f"but it is defined in {where}/")

    def check_target(self, target):
        if target.role in BUILD_ROLES:
            return
        unit = self._unit_of_target(target)
        test_side = self._is_test_side(target)
        if unit is None:
            if not test_side:
                where = self._relative(target.source_dir, self.source_dir)
                self._report(f"{target.name} ({where}/) has no place in the ring table")
            return
        name, entry = unit
        for link in target.links:
            other = self.graph.get(link)
            if other is None or link == target.name:
                continue
            self._check_link(target, name, entry, test_side, other)
        for include in target.includes:
            self._check_path(target, name, entry, test_side, include, "adds the include directory")
        for source in target.sources:
            self._check_path(target, name, entry, test_side, source, "compiles")

    def _check_link(self, target, name, entry, test_side, other):
        other_unit = self._unit_of_target(other)
        if other_unit is None:
            return
        other_name, other_entry = other_unit
        if other_name == name:
            return
        who = f"{target.name} ({name})" if target.name != name else name
        whom = f"{other.name} ({other_name})" if other.name != other_name else other_name
        if entry.ring == PLATFORM and other_entry.ring == DELIVERABLE:
            self._report(f"{who} links {whom}: nothing in a platform library links a deliverable")
            return
        if test_side:
            return
        if self._is_test_side(other):
            self._report(f"{who} links the test helper {other.name}")
            return
        if entry.ring == PLATFORM:
            if other_entry.rank >= entry.rank:
                self._report(
                    f"{who} (rank {entry.rank}) links {whom} (rank {other_entry.rank}): "
                    "a platform library links only platform libraries of lower rank")
        elif other_entry.ring == DELIVERABLE and (name, other_name) not in self.table.links:
            self._report(
                f"{who} links {whom}: the ring table allows no link {name} -> {other_name}; "
                "reach it by service name")

    def _check_path(self, target, name, entry, test_side, path, what):
        rel = self._relative(path, target.source_dir)
        if rel is None:
            return
        other_unit = self._unit_of_path(rel)
        if other_unit is None or other_unit[0] == name:
            return
        other_name, other_entry = other_unit
        who = f"{target.name} ({name})" if target.name != name else name
        if entry.ring == PLATFORM and other_entry.ring == DELIVERABLE:
            self._report(f"{who} {what} {rel} of {other_name}: "
                         "nothing in a platform library reaches a deliverable")
        elif not test_side:
            self._report(f"{who} {what} {rel} of {other_name} by path; link {other_name} instead")

    def run(self):
        self.check_table()
        for target in sorted(self.graph.values(), key=lambda t: t.name):
            self.check_target(target)
        return self.problems


@dataclass
class FolderTable:
    # directory -> {folder: rank}
    ranks: dict[str, dict[str, int]] = field(default_factory=dict)


def parse_folder_table(text):
    """Reads the `folders` block (absent: no folder is ranked)."""
    lines = text.splitlines()
    table = FolderTable()
    try:
        start = next(i for i, line in enumerate(lines) if line.strip() == "```folders")
    except StopIteration:
        return table
    for number in range(start + 1, len(lines)):
        if lines[number].strip() == "```":
            return table
        line = lines[number].split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if len(words) != 3 or not words[1].isdigit():
            raise ValueError(f"line {number + 1}: expected 'DIRECTORY RANK FOLDER': {line}")
        directory, rank, folder = words
        table.ranks.setdefault(directory.strip("/"), {})[folder] = int(rank)
    raise ValueError("the ```folders block is not closed")


_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^/">]+)/[^">]*[">]', re.MULTILINE)
# A quoted include that climbs out of its folder ("../view/x.hxx") names a folder too.
_RELATIVE_INCLUDE = re.compile(r'^\s*#\s*include\s*"((?:\.\./)+[^"]*)"', re.MULTILINE)
CODE_SUFFIXES = (".cxx", ".hxx", ".h", ".c", ".inc")


def _included_folders(file, root, text):
    """(folder, offset) of each include of the file that names a folder of root."""
    for match in _INCLUDE.finditer(text):
        if match.group(1) != "..":
            yield match.group(1), match.start()
    for match in _RELATIVE_INCLUDE.finditer(text):
        target = os.path.relpath(
            os.path.normpath(os.path.join(os.path.dirname(file), match.group(1))), root)
        if not target.startswith(".."):
            yield target.split(os.sep)[0], match.start()


def check_folders(table, source_dir):
    """Problems with the folder ranks: upward includes and folders of code without a rank."""
    problems = []
    for directory, ranks in sorted(table.ranks.items()):
        root = os.path.join(source_dir, directory)
        if not os.path.isdir(root):
            problems.append(f"the folder table ranks {directory}/, which does not exist")
            continue
        for folder in sorted(os.listdir(root)):
            path = os.path.join(root, folder)
            if not os.path.isdir(path) or folder in TEST_DIRS:
                continue
            files = [os.path.join(d, f) for d, subdirs, names in os.walk(path)
                     if not (TEST_DIRS & set(os.path.relpath(d, root).split(os.sep)))
                     for f in names if f.endswith(CODE_SUFFIXES)]
            if folder not in ranks:
                if files:
                    problems.append(f"{directory}/{folder}/ holds code but has no rank in the "
                                    "folder table")
                continue
            for file in sorted(files):
                with open(file, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for other, offset in _included_folders(file, root, text):
                    if other == folder or other not in ranks or ranks[other] <= ranks[folder]:
                        continue
                    line = text.count("\n", 0, offset) + 1
                    problems.append(
                        f"{os.path.relpath(file, source_dir)}:{line} includes {other}/ "
                        f"(rank {ranks[other]}) from {folder}/ (rank {ranks[folder]}): a folder "
                        "includes only folders of its rank or lower")
    return problems


_TABLE_ROW = re.compile(r"^\s*\|(.*)\|\s*$")
_FOLDER_CELL = re.compile(r"`([^`/]+)/`")
_RANK_LINE = re.compile(r"\bRank (\d+) in the folder table\b")


def _rank_tables(text):
    """(line, folder, rank text) of each row of the tables with a `rank` and a `folder` column."""
    rank_col = folder_col = None
    for number, line in enumerate(text.splitlines(), 1):
        match = _TABLE_ROW.match(line)
        if not match:
            rank_col = folder_col = None
            continue
        cells = [c.strip() for c in match.group(1).split("|")]
        if rank_col is None:
            names = [c.lower() for c in cells]
            if "rank" in names and "folder" in names:
                rank_col, folder_col = names.index("rank"), names.index("folder")
            else:
                rank_col = folder_col = -1
            continue
        if rank_col < 0 or all(set(c) <= set("-: ") for c in cells):
            continue
        folder = _FOLDER_CELL.search(cells[folder_col]) if folder_col < len(cells) else None
        rank = cells[rank_col] if rank_col < len(cells) else ""
        yield number, folder.group(1) if folder else cells[folder_col], rank


def check_readme_ranks(table, source_dir):
    """Problems with the ranks READMEs state against the folder table."""
    problems = []
    for directory, ranks in sorted(table.ranks.items()):
        parts = directory.split("/")
        readmes = [os.path.join(*parts[:n], "README.md") for n in range(len(parts), 0, -1)]
        for readme in readmes:
            path = os.path.join(source_dir, readme)
            if not os.path.isfile(path):
                continue
            with open(path, encoding="utf-8") as f:
                rows = list(_rank_tables(f.read()))
            if not rows:
                continue
            listed = set()
            for line, folder, rank in rows:
                listed.add(folder)
                if folder not in ranks:
                    problems.append(f"{readme}:{line} ranks {folder}/, which the folder table "
                                    f"does not rank in {directory}/")
                elif rank != str(ranks[folder]):
                    problems.append(f"{readme}:{line} ranks {folder}/ at {rank}, the folder "
                                    f"table at {ranks[folder]}")
            for folder in sorted(set(ranks) - listed):
                problems.append(f"{readme} ranks the folders of {directory}/ but leaves out "
                                f"{folder}/ (rank {ranks[folder]})")
        for folder, rank in sorted(ranks.items()):
            readme = os.path.join(directory, folder, "README.md")
            path = os.path.join(source_dir, readme)
            if not os.path.isfile(path):
                continue
            with open(path, encoding="utf-8") as f:
                stated = _RANK_LINE.findall(f.read())
            if not stated:
                problems.append(f'{readme} does not state its rank ("Rank {rank} in the folder '
                                'table")')
            for other in stated:
                if int(other) != rank:
                    problems.append(f"{readme} states rank {other}, the folder table {rank}")
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--doc", required=True, help="docs/ARCHITECTURE.md")
    parser.add_argument("--graph", required=True, help="the target graph the configuration wrote")
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--binary-dir", help="paths below it are generated and not checked")
    args = parser.parse_args(argv)
    with open(args.doc, encoding="utf-8") as f:
        text = f.read()
    try:
        table = parse_ring_table(text)
        folders = parse_folder_table(text)
    except ValueError as error:
        print(f"{args.doc}: {error}", file=sys.stderr)
        return 1
    graph = read_graph(args.graph)
    problems = Checker(table, graph, args.source_dir, args.binary_dir).run()
    problems += check_folders(folders, args.source_dir)
    problems += check_readme_ranks(folders, args.source_dir)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layering problem(s) against the ring table of {args.doc}")
        return 1
    print(f"{len(graph)} targets keep the ring table of {args.doc}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
