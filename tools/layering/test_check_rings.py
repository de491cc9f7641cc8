"""The layering checker on small target graphs: each case breaks or keeps one rule."""

import os
import tempfile
import unittest

from check_rings import (Checker, Target, check_folders, check_readme_ranks, parse_folder_table,
                         parse_ring_table, read_graph)

SRC = "/src"

TABLE = """
Text before the block is ignored.

```rings
platform     1  base      platform/base
platform     2  middle    platform/middle
platform     2  beside    platform/beside
platform     3  top       platform/top
deliverable  -  driverbase  drivers/base
deliverable  -  driver      drivers/one
deliverable  -  NAME        filters/NAME
link driver -> driverbase
```
"""


def target(name, where, links=(), includes=(), sources=("a.cxx",), role=""):
    return Target(name, "SHARED_LIBRARY", role, f"{SRC}/{where}", list(links), list(includes),
                  list(sources))


# Targets every graph has, so that the table's entries all exist.
BASE_GRAPH = [
    target("base", "platform/base"),
    target("middle", "platform/middle", ["base"]),
    target("beside", "platform/beside", ["base"]),
    target("top", "platform/top", ["middle", "beside", "base"]),
    target("driverbase", "drivers/base", ["top"]),
    target("driver", "drivers/one", ["driverbase", "top"]),
    target("driverfile", "drivers/one", ["base"]),
    target("driver_test", "drivers/one/qa", ["driver", "driverfile"], role="test"),
    target("oracle", "drivers/base", [], sources=["qa/oracle.cxx"]),
    target("pngimport", "filters/pngimport", ["top"]),
    target("gifimport", "filters/gifimport", ["top"]),
]

# (case, extra or replacing targets, expected problems)
CASES = [
    ("the base graph keeps every rule", [], []),
    ("a platform library links one of higher rank",
     [target("middle", "platform/middle", ["top"])],
     ["middle (rank 2) links top (rank 3): a platform library links only platform libraries "
      "of lower rank"]),
    ("platform libraries of the same rank do not link each other",
     [target("beside", "platform/beside", ["middle"])],
     ["beside (rank 2) links middle (rank 2): a platform library links only platform libraries "
      "of lower rank"]),
    ("a platform library links a deliverable",
     [target("top", "platform/top", ["driver"])],
     ["top links driver: nothing in a platform library links a deliverable"]),
    ("a platform test links a deliverable",
     [target("top_test", "platform/top/qa", ["top", "driverfile"], role="test")],
     ["top_test (top) links driverfile (driver): nothing in a platform library links a "
      "deliverable"]),
    ("a platform test includes a deliverable's directory",
     [target("top_test", "platform/top/qa", ["top"], [f"{SRC}/drivers/one/inc"], role="test")],
     ["top_test (top) adds the include directory drivers/one/inc of driver: nothing in a "
      "platform library reaches a deliverable"]),
    ("a deliverable links one the table does not allow",
     [target("driverbase", "drivers/base", ["driverfile"])],
     ["driverbase links driverfile (driver): the ring table allows no link driverbase -> driver; "
      "reach it by service name"]),
    ("a filter links another filter",
     [target("gifimport", "filters/gifimport", ["pngimport"])],
     ["gifimport links pngimport: the ring table allows no link gifimport -> pngimport; "
      "reach it by service name"]),
    ("a deliverable adds a platform library's directory by path",
     [target("driver", "drivers/one", ["driverbase"], [f"{SRC}/platform/top/include"])],
     ["driver adds the include directory platform/top/include of top by path; link top instead"]),
    ("a deliverable adds its own, generated and system directories",
     [target("driver", "drivers/one", ["driverbase"],
             [f"{SRC}/drivers/one/inc", f"{SRC}/drivers/one/src/../inc", f"{SRC}/build/gen",
              "/usr/include/libxml2"])],
     []),
    ("a deliverable compiles another's source",
     [target("driver", "drivers/one", ["driverbase"], sources=["a.cxx", "../base/src/x.cxx"])],
     ["driver compiles drivers/base/src/x.cxx of driverbase by path; link driverbase instead"]),
    ("a test reaches into what it tests",
     [target("driver_test", "drivers/one/qa", ["driver", "driverbase", "oracle"],
             [f"{SRC}/drivers/base/src"], role="test"),
      target("fuzz_replay", "fuzz", ["base"], [f"{SRC}/platform/base/src"],
             sources=[f"{SRC}/platform/base/src/parser.cxx"], role="fuzz")],
     []),
    ("a product links a test helper",
     [target("driver", "drivers/one", ["driverbase", "oracle"])],
     ["driver links the test helper oracle"]),
    ("a library outside every home",
     [target("stray", "elsewhere", ["base"])],
     ["stray (elsewhere/) has no place in the ring table"]),
]


def run(extra):
    graph = {t.name: t for t in BASE_GRAPH}
    graph.update({t.name: t for t in extra})
    return Checker(parse_ring_table(TABLE), graph, SRC, f"{SRC}/build").run()


class CheckerRules(unittest.TestCase):
    def test_cases(self):
        for case, extra, expected in CASES:
            with self.subTest(case):
                self.assertEqual(run(extra), expected)

    def test_table_entries_must_exist_where_the_table_puts_them(self):
        graph = {t.name: t for t in BASE_GRAPH if t.name != "beside"}
        graph["middle"] = target("middle", "platform/top/middle", ["base"])
        self.assertEqual(Checker(parse_ring_table(TABLE), graph, SRC).run(), [
            "the ring table puts middle in platform/middle/, but it is defined in "
            "platform/top/middle/",
            "the ring table names beside, but no target of that name exists",
        ])

    def test_malformed_tables_are_refused(self):
        cases = [
            ("```rings\nplatform - base platform/base\n```",
             "line 2: a platform library needs a numeric rank"),
            ("```rings\ndeliverable 1 d drivers/d\n```", "line 2: a deliverable has no rank"),
            ("```rings\nlink a b\n```", "line 2: expected 'link FROM -> TO'"),
            ("```rings\ndeliverable - d drivers/d\nlink d -> e\n```",
             "link d -> e: e is not a deliverable"),
            ("```rings\nplatform 1 base platform/base\n", "not closed"),
            ("no table here", "no ```rings block"),
        ]
        for text, message in cases:
            with self.subTest(text):
                with self.assertRaisesRegex(ValueError, message):
                    parse_ring_table(text)

    def test_graph_file_strips_generator_expressions(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "targets.tsv")
            with open(path, "w", encoding="utf-8") as f:
                f.write("lib\tTYPE\tSTATIC_LIBRARY\n"
                        "lib\tROLE\t\n"
                        "lib\tSOURCE_DIR\t/src/lib\n"
                        "lib\tLINK_LIBRARIES\tbase;base;$<$<CONFIG:Debug>:debugkit>\n"
                        "lib\tINTERFACE_LINK_LIBRARIES\tbase;$<LINK_ONLY:hidden>\n"
                        "lib\tINCLUDE_DIRECTORIES\t$<BUILD_INTERFACE:/src/lib/inc>\n"
                        "lib\tSOURCES\ta.cxx;$<TARGET_OBJECTS:objs>\n")
            lib = read_graph(path)["lib"]
        self.assertEqual(lib.links, ["base", "debugkit", "hidden"])
        self.assertEqual(lib.includes, ["/src/lib/inc"])
        self.assertEqual(lib.sources, ["a.cxx"])
        self.assertEqual((lib.type, lib.role, lib.source_dir), ("STATIC_LIBRARY", "", "/src/lib"))


FOLDERS = """
```folders
lib   1  model
lib   2  view
lib   2  viewbeside
lib   3  app
```
"""


class FolderRanks(unittest.TestCase):
    def check(self, files):
        """The folder problems of a tree of the given files (path: text) under lib/."""
        with tempfile.TemporaryDirectory() as tmp:
            for path, text in files.items():
                full = os.path.join(tmp, "lib", path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
            return check_folders(parse_folder_table(FOLDERS), tmp)

    def test_includes_of_the_same_or_lower_rank_keep_it(self):
        self.assertEqual(self.check({
            "model/a.hxx": "#include <model/b.hxx>\n",
            "view/v.cxx": "#include <model/a.hxx>\n#include <viewbeside/w.hxx>\n",
            "viewbeside/w.hxx": '#include "view/v.hxx"\n',
            "app/main.cxx": "#include <view/v.hxx>\n#include <model/a.hxx>\n#include <vector>\n"
                            "#include <other/x.hxx>\n",
            "model/qa/t.cxx": "#include <app/main.hxx>\n",
            "res/strings.txt": "no code",
        }), [])

    def test_an_upward_include_is_found_with_its_line(self):
        problems = self.check({"model/a.cxx": "int x;\n  #  include <view/v.hxx>\n"})
        self.assertEqual(len(problems), 1)
        self.assertIn("lib/model/a.cxx:2 includes view/ (rank 2) from model/ (rank 1)",
                      problems[0])

    def test_a_relative_include_names_the_folder_it_reaches(self):
        problems = self.check({
            "model/a.cxx": '#include "../view/v.hxx"\n#include "../model/b.hxx"\n',
            "model/sub/c.cxx": '#include "../../app/m.hxx"\n#include "../../../outside.hxx"\n',
            "app/m.cxx": '#include "../model/a.hxx"\n',
        })
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("lib/model/a.cxx:1 includes view/ (rank 2) from model/ (rank 1)",
                      problems[0])
        self.assertIn("lib/model/sub/c.cxx:1 includes app/ (rank 3) from model/ (rank 1)",
                      problems[1])

    def test_a_folder_of_code_needs_a_rank(self):
        problems = self.check({"extra/e.cxx": "int e;\n", "data/d.txt": "text"})
        self.assertEqual(problems, ["lib/extra/ holds code but has no rank in the folder table"])

    def test_table_errors(self):
        self.assertEqual(parse_folder_table("no block").ranks, {})
        for text, message in [("```folders\nlib x model\n```", "DIRECTORY RANK FOLDER"),
                              ("```folders\nlib 1 model\n", "not closed")]:
            with self.subTest(text):
                with self.assertRaisesRegex(ValueError, message):
                    parse_folder_table(text)


RANK_TABLE = """# lib

Text with a rank 7 that is no table.

| rank | folder | what |
|---|---|---|
| 1 | [`model/`](model/README.md) | the model |
| 2 | `view/` | the views |
| 2 | `viewbeside/` | beside them |
| 3 | `app/` | the application |

| name | what |
|---|---|
| 9 | a table without a rank column |
"""


class ReadmeRanks(unittest.TestCase):
    def check(self, files):
        """The README rank problems of a tree of the given files (path: text)."""
        with tempfile.TemporaryDirectory() as tmp:
            for path, text in files.items():
                full = os.path.join(tmp, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
            return check_readme_ranks(parse_folder_table(FOLDERS), tmp)

    def test_readmes_that_state_the_tables_ranks_keep_it(self):
        self.assertEqual(self.check({
            "lib/README.md": RANK_TABLE,
            "lib/view/README.md": "# view\n\nRank 2 in the folder table.\n",
            "lib/other/README.md": "an unranked folder says nothing",
        }), [])

    def test_wrong_ranks_are_found(self):
        cases = [
            ("a row of the module README",
             {"lib/README.md": RANK_TABLE.replace("| 2 | `view/`", "| 3 | `view/`")},
             ["lib/README.md:8 ranks view/ at 3, the folder table at 2"]),
            ("a folder the table does not rank",
             {"lib/README.md": RANK_TABLE + "\n| rank | folder |\n|---|---|\n| 1 | `old/` |\n"},
             ["lib/README.md:18 ranks old/, which the folder table does not rank in lib/"]),
            ("a ranked folder left out of the table",
             {"lib/README.md": RANK_TABLE.replace("| 3 | `app/` | the application |\n", "")},
             ["lib/README.md ranks the folders of lib/ but leaves out app/ (rank 3)"]),
            ("a folder README with another rank",
             {"lib/app/README.md": "Rank 2 in the folder table."},
             ["lib/app/README.md states rank 2, the folder table 3"]),
            ("a folder README without its rank",
             {"lib/model/README.md": "# model"},
             ['lib/model/README.md does not state its rank ("Rank 1 in the folder table")']),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.check(files), expected)

    def test_a_readme_above_the_ranked_directory_is_held_too(self):
        folders = parse_folder_table("```folders\nmod/source/ui 1 misc\nmod/source/ui 2 dlg\n```")
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "mod"))
            with open(os.path.join(tmp, "mod", "README.md"), "w", encoding="utf-8") as f:
                f.write("| rank | folder |\n|---|---|\n| 1 | `misc/` |\n| 1 | `dlg/` |\n")
            self.assertEqual(check_readme_ranks(folders, tmp),
                             ["mod/README.md:4 ranks dlg/ at 1, the folder table at 2"])


if __name__ == "__main__":
    unittest.main()
