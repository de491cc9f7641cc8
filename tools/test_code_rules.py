"""The code-rules check on small sources: each case breaks or keeps one rule."""

import importlib.util
import os
import unittest

_spec = importlib.util.spec_from_file_location(
    "code_rules", os.path.join(os.path.dirname(os.path.abspath(__file__)), "code-rules.py"))
code_rules = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(code_rules)


def statements(n, indent="    "):
    return "\n".join(f"{indent}x += {i};" for i in range(n))


def function(head, body_lines, above="", top="", name="f"):
    """A function of `body_lines` statements (header and braces add four lines)."""
    return (f"{above}{head} {name}(int x)\n{{\n{top}{statements(body_lines)}\n"
            f"    return x;\n}}\n")


def rules(text, path="a.cxx"):
    return [(f.rule, f.line) for f in code_rules.check_text(path, text)]


class LongFunctions(unittest.TestCase):
    def test_a_long_function_without_contract_is_found(self):
        self.assertEqual(rules(function("int", 120)), [("long-function", 1)])

    def test_the_limit_counts_header_to_closing_brace(self):
        # 96 statements + header, two braces and the return: 100 lines pass, 101 do not.
        self.assertEqual(rules(function("int", 96)), [])
        self.assertEqual(rules(function("int", 97)), [("long-function", 1)])

    def test_a_contract_above_or_at_the_top_keeps_it(self):
        contract = "// Adds the first numbers to x, one at a time, in order.\n"
        block = "/** Adds the first numbers to x,\n    one at a time. */\n"
        self.assertEqual(rules(function("int", 110, above=contract)), [])
        self.assertEqual(rules(function("int", 110, above=block)), [])
        self.assertEqual(rules(function("int", 110, top="    " + contract)), [])
        self.assertEqual(rules("template <class T>\n" + function("T", 110, above="")), [
            ("long-function", 1)])
        self.assertEqual(rules(contract + "template <class T>\n" + function("T", 110)), [])

    def test_a_contract_excuses_no_more_than_the_hard_limit(self):
        contract = "// Adds the first numbers to x, one at a time, in order.\n"
        # 116 statements + header, braces and return: 120 lines pass with a contract, 121 not.
        self.assertEqual(rules(function("int", 116, above=contract)), [])
        self.assertEqual(rules(function("int", 117, above=contract)), [("long-function", 2)])

    def test_a_body_kept_from_the_old_limit_may_shrink_but_not_grow(self):
        contract = "// Adds the first numbers to x, one at a time, in order.\n"
        kept = dict(code_rules.LENGTHS_KEPT)
        try:
            code_rules.LENGTHS_KEPT[("kept.cxx", "f")] = 130
            self.assertEqual(rules(function("int", 126, above=contract), "kept.cxx"), [])
            self.assertEqual(rules(function("int", 127, above=contract), "kept.cxx"),
                             [("long-function", 2)])
            self.assertEqual(rules(function("int", 126, above=contract), "other.cxx"),
                             [("long-function", 2)])
        finally:
            code_rules.LENGTHS_KEPT.clear()
            code_rules.LENGTHS_KEPT.update(kept)

    def test_a_comment_that_is_no_contract_does_not(self):
        cases = {
            "separated by a blank line": ("// Adds the first numbers to x, in order.\n\n", ""),
            "a label": ("// helpers\n", ""),
            "a formatter switch": ("// clang-format off\n", ""),
            "code before it in the body": ("", "    x = 0; // sets x to zero first\n"),
            "trailing a line of code above": ("int y; // a global the function uses\n", ""),
        }
        for what, (above, top) in cases.items():
            with self.subTest(what):
                found = rules(function("int", 120, above=above, top=top))
                self.assertEqual([r for r, _ in found], ["long-function"])

    def test_a_dispatch_is_long_by_its_table(self):
        cases = "\n".join(f"    case {i}:\n        return g({i});" for i in range(55))
        switch = f"int f(int x)\n{{\n    switch (x)\n    {{\n{cases}\n    }}\n    return 0;\n}}\n"
        chain = "int f(const S& s)\n{\n    if (s == \"a\")\n        return 0;\n" + "\n".join(
            f"    else if (s == \"{i}\")\n        return {i};" for i in range(55)) + "\n    return 1;\n}\n"
        rows = "\n".join(f"        {{{i}, \"{i}\"}}," for i in range(110))
        table = f"int f(int x)\n{{\n    static const Row aRows[] = {{\n{rows}\n    }};\n    return find(aRows, x);\n}}\n"
        for what, text in {"switch": switch, "else-if chain": chain, "table": table}.items():
            with self.subTest(what):
                self.assertEqual(rules(text), [])

    def test_a_dispatch_excuses_no_more_than_the_hard_limit(self):
        def switch(n):
            cases = "\n".join(f"    case {i}:\n        return g({i});" for i in range(n))
            return f"int f(int x)\n{{\n    switch (x)\n    {{\n{cases}\n    }}\n    return 0;\n}}\n"
        # Seven lines around the cases, two lines each: 119 lines pass, 121 do not.
        self.assertEqual(rules(switch(56)), [])
        self.assertEqual(rules(switch(57)), [("long-function", 1)])

    def test_a_switch_that_is_a_small_part_is_no_dispatch(self):
        cases = "\n".join(f"    case {i}:\n        return g({i});" for i in range(10))
        text = (f"int f(int x)\n{{\n{statements(100)}\n    switch (x)\n    {{\n{cases}\n    }}\n"
                "    return 0;\n}\n")
        self.assertEqual(rules(text), [("long-function", 1)])

    def test_functions_are_found_in_classes_namespaces_and_linkage_blocks(self):
        inner = function("int", 120, name="method").replace("\n", "\n    ")
        text = ("namespace a::b\n{\nextern \"C\"\n{\nclass C : public Base<int>\n{\npublic:\n    "
                + inner + "\n};\n}\n}\n")
        self.assertEqual(rules(text), [("long-function", 8)])

    def test_constructors_with_member_initializers(self):
        text = ("C::C(int n)\n    : m_a(n), m_b{n, 2}, m_c(f(n))\n{\n" + statements(120) +
                "\n}\n")
        self.assertEqual(rules(text), [("long-function", 1)])
        short = "C::C(int n) : m_b{n} {}\nint g() { return 1; }\n"
        self.assertEqual(rules(short), [])

    def test_braces_in_literals_comments_and_directives_do_not_count(self):
        noise = ('    const char* p = "{{{ \\" }";\n    char c = \'{\';\n'
                 '    const char* r = R"x(}}} )" )x";\n    // }}}\n    /* { */\n'
                 "#define OPEN {\n    int n = 1'000'000;\n")
        text = "int f(int x)\n{\n" + noise + statements(10) + "\n    return x;\n}\n" + function(
            "int", 120, name="g")
        self.assertEqual(rules(text), [("long-function", 22)])

    def test_initializers_and_enums_hold_no_functions(self):
        rows = "\n".join(f"    {{{i}, [](int x) {{ return x; }}}}," for i in range(120))
        text = f"const Row aRows[] = {{\n{rows}\n}};\nenum class E\n{{\n    A,\n    B\n}};\n"
        self.assertEqual(rules(text), [])


class EmptyCatches(unittest.TestCase):
    def test_an_empty_catch_is_found(self):
        text = "void f()\n{\n    try\n    {\n        g();\n    }\n    catch (const E&)\n    {\n    }\n}\n"
        self.assertEqual(rules(text), [("empty-catch", 7)])
        self.assertEqual(rules("void f() { try { g(); } catch (...) {} }"), [("empty-catch", 1)])

    def test_a_catch_that_says_why_or_acts_is_not(self):
        cases = [
            "catch (const E&)\n    {\n        // nothing was changed yet: the caller sees false\n    }",
            "catch (const E&) { /* a closed stream has nothing to flush */ }",
            "catch (const E& e)\n    {\n        log(e);\n    }",
        ]
        for case in cases:
            with self.subTest(case):
                self.assertEqual(rules("void f()\n{\n    try { g(); }\n    " + case + "\n}\n"), [])

    def test_a_catch_in_a_string_or_comment_is_not_code(self):
        self.assertEqual(rules('const char* p = "catch (E&) {}"; // catch (E&) {}\n'), [])


class SilentCatches(unittest.TestCase):
    SOURCE = ("void f()\n{\n    try { g(); }\n    catch (const E&)\n    {\n        // optional\n    }\n"
              "    try { g(); }\n    catch (const E&) { /* gone */ }\n"
              "    try { g(); }\n    catch (const E&)\n    {\n        // optional\n"
              "        cppo::logDroppedException();\n    }\n"
              "    try { g(); }\n    catch (...) { throw; }\n}\n")

    def test_only_catches_that_hold_nothing_but_a_comment_count(self):
        self.assertEqual(code_rules.silent_catches(self.SOURCE), 2)
        self.assertEqual(code_rules.silent_catches("void f() { try { g(); } catch (...) {} }"), 0)

    def test_a_file_may_have_as_many_as_it_is_allowed(self):
        cases = {"listed at its count": ({"a.cxx": 2}, []),
                 "listed lower": ({"a.cxx": 1}, ["silent-catch"]),
                 "not listed": ({}, ["silent-catch"])}
        for what, (allowed, expected) in cases.items():
            with self.subTest(what):
                found = code_rules.check_text("a.cxx", self.SOURCE, {"silent-catch": allowed})
                self.assertEqual([f.rule for f in found], expected)


class SwallowingCatches(unittest.TestCase):
    # (what, catch block, whether it drops the error silently)
    CASES = [
        ("return false with nothing", "catch (const E&)\n    {\n        return false;\n    }", True),
        ("return nullptr on one line", "catch (...) { return nullptr; }", True),
        ("return an empty brace value", "catch (const E&) { return {}; }", True),
        ("return an empty value of a type", "catch (const E&) { return OUString(); }", True),
        ("return an empty std type", "catch (const E&) { return std::string{}; }", True),
        ("return a named constant", "catch (const E&) { return E_FAIL; }", True),
        ("return a negative number", "catch (const E&) { return -1; }", True),
        ("return from a void function", "catch (const E&) { return; }", True),
        ("continue", "catch (const E&) { continue; }", True),
        ("break", "catch (const E&)\n    {\n        break;\n    }", True),
        ("logged", "catch (const E&)\n    {\n        cppo::logDroppedException();\n"
         "        return false;\n    }", False),
        ("a comment that says why", "catch (const E&)\n    {\n        // a closed stream: nothing "
         "to read\n        return false;\n    }", False),
        ("a trailing comment", "catch (const E&) { return 0; /* no format: the standard one */ }",
         False),
        ("rethrown", "catch (...) { throw; }", False),
        ("turned into another error", "catch (const E& e) { throw Other(e.Message); }", False),
        ("returns the reason", "catch (const E& e) { return e.Message; }", False),
        ("returns what a call makes of it", "catch (const E& e) { return fail(e.what()); }", False),
        ("hands it to a reporting function", "catch (...) { return raiseCaught(); }", False),
        ("hands it to a C interface", "catch (...) { return PyErr_NoMemory(); }", False),
        ("stores a plain value and returns", "catch (const E&)\n    {\n        bOk = false;\n"
         "        return false;\n    }", True),
        ("only stores plain values", "catch (const E&) { n = 0; m_bDone = true; }", True),
        ("stores through a pointer and goes on", "catch (...) { *pOut = nullptr; continue; }",
         True),
        ("returns an empty text", 'catch (const E&) { return u""; }', True),
        ("returns a text that says why", 'catch (const E&) { return "the list is unreadable"; }',
         False),
        ("stores a text that says why", 'catch (const E&) { aWhy = "no such file"; }', False),
        ("keeps the exception", "catch (const E& e) { aError = e; }", False),
        ("returns the exception", "catch (const E& rError) { return rError; }", False),
        ("stores what a call makes of it", "catch (const E&) { n = fallback(); }", False),
        ("does more than store", "catch (const E&) { n = 0; reset(); }", False),
    ]

    def test_a_catch_that_drops_the_error_logs_it_or_says_why(self):
        for what, block, drops in self.CASES:
            with self.subTest(what):
                text = "int f()\n{\n    try { g(); }\n    " + block + "\n    return 1;\n}\n"
                self.assertEqual(code_rules.swallowing_catches(text), [4] if drops else [])

    def test_a_file_may_have_as_many_as_it_is_allowed(self):
        text = ("bool f()\n{\n    try { g(); }\n    catch (const E&) { return false; }\n"
                "    try { h(); }\n    catch (...) { return false; }\n    return true;\n}\n")
        cases = {"listed at its count": ({"a.cxx": 2}, []),
                 "listed lower": ({"a.cxx": 1}, [("swallowing-catch", 4)]),
                 "not listed": ({}, [("swallowing-catch", 4)])}
        for what, (allowed, expected) in cases.items():
            with self.subTest(what):
                found = code_rules.check_text("a.cxx", text, {"swallowing-catch": allowed})
                self.assertEqual([(f.rule, f.line) for f in found], expected)
                if expected:
                    self.assertIn("lines 4, 6", found[0].detail)


class FirstLines(unittest.TestCase):
    def test_a_first_line_is_a_comment_that_says_something(self):
        cases = {"// The row cache of a forward-only cursor.\n#pragma once\n": True,
                 "/* Named pipes as Unix domain sockets. */\n": True,
                 "#pragma once\n// The row cache of a forward-only cursor.\n": False,
                 "// -*- Mode: C++ -*- vim: set ts=4\n": False,
                 "// clang-format off\n": False,
                 "// The cache.\n": False,
                 "#include <a.hxx>\n": False}
        for text, expected in cases.items():
            with self.subTest(text):
                self.assertEqual(code_rules.has_first_line(text), expected)

    def test_each_folder_may_have_as_many_as_it_is_allowed(self):
        texts = [("m/a/x.cxx", "#include <x.hxx>\n"), ("m/a/y.cxx", "#include <y.hxx>\n"),
                 ("m/b/z.cxx", "#include <z.hxx>\n"), ("m/a/qa/t.cxx", "#include <t.hxx>\n"),
                 ("m/b/w.cxx", "// The w of the b folder, as it stands.\n")]
        cases = {"none allowed": ({}, ["m/a", "m/b"]),
                 "a at its count": ({"m/a": 2}, ["m/b"]),
                 "a lower": ({"m/a": 1, "m/b": 1}, ["m/a"]),
                 "both with room": ({"m/a": 3, "m/b": 1}, [])}
        for what, (allowed, expected) in cases.items():
            with self.subTest(what):
                found = code_rules.first_line_findings(texts, {"first-line": allowed})
                self.assertEqual([f.path.rsplit("/", 1)[0] for f in found], expected)


class HandTempDirs(unittest.TestCase):
    SOURCE = ('TEST(A, B)\n{\n    char t[] = "/tmp/x-XXXXXX"; // mkdtemp(t) in a comment\n'
              '    ASSERT_TRUE(::mkdtemp(t));\n    const char* p = "mkdtemp(";\n}\n')

    def test_tests_count_their_own_directories(self):
        self.assertEqual(code_rules.hand_tempdirs(self.SOURCE), 1)
        cases = {"not listed": ({}, ["hand-tempdir"]), "listed": ({"m/qa/a_test.cxx": 1}, [])}
        for what, (allowed, expected) in cases.items():
            with self.subTest(what):
                found = code_rules.check_text("m/qa/a_test.cxx", self.SOURCE,
                                              {"hand-tempdir": allowed})
                self.assertEqual([f.rule for f in found], expected)

    def test_product_code_and_the_helper_are_not_counted(self):
        self.assertEqual(code_rules.check_text("tools/testsupport/tempdir.cxx", self.SOURCE, {}),
                         [])


class Files(unittest.TestCase):
    def test_tests_fuzzers_and_benchmarks_are_not_product_code(self):
        self.assertTrue(code_rules.is_product("platform/guikit/src/window.cxx"))
        self.assertTrue(code_rules.is_product("qd/inc/drawdoc.hxx"))
        for path in ["qd/qa/bookmark_test.cxx", "fuzz/replay_main.cxx",
                     "quormath/fuzz/formula_parser_fuzzer.cxx", "bench/formula/bench.cxx",
                     "tools/code-rules.py", "qd/slots/tables/a.tsv"]:
            with self.subTest(path):
                self.assertFalse(code_rules.is_product(path))


if __name__ == "__main__":
    unittest.main()


class NumericCaseLabels(unittest.TestCase):
    SOURCE = ("int f(int x)\n{\n    switch (x)\n    {\n    case 1:\n        return 2;\n"
              "    case 0x1F: // case 3: in a comment\n        return 4;\n    case 'a':\n"
              "    case Kind::Five:\n        return 6;\n    }\n    return g(\"case 7:\");\n}\n")

    def test_only_bare_numbers_outside_comments_and_literals_count(self):
        self.assertEqual(code_rules.numeric_case_labels(self.SOURCE), 2)

    def test_a_file_may_have_as_many_as_it_is_allowed(self):
        cases = {"listed with room": ({"a.cxx": 3}, []), "listed at its count": ({"a.cxx": 2}, []),
                 "listed lower": ({"a.cxx": 1}, ["numeric-case"]),
                 "not listed": ({}, ["numeric-case"])}
        for what, (allowed, expected) in cases.items():
            with self.subTest(what):
                found = code_rules.check_text("a.cxx", self.SOURCE, {"numeric-case": allowed})
                self.assertEqual([f.rule for f in found], expected)

    def test_tests_may_case_numbers(self):
        self.assertEqual(code_rules.check_text("m/qa/a_test.cxx", self.SOURCE, {}), [])


class MemberSpelling(unittest.TestCase):
    SOURCE = ("class C\n{\n    int m_nCount; // mnCount in a comment\n    int mnOther;\n"
              "    void f() { m_nCount = mnOther + m_nCount; g(\"m_pText\"); }\n};\n")

    def test_each_library_has_its_spelling(self):
        cases = {"qd/view/a.cxx": "m", "platform/guikit/src/a.cxx": "m",
                 "platform/dataaccess/src/a.cxx": "m_", "connectivity/x/a.cxx": "m_",
                 "platform/guikitextra/a.cxx": "m_"}
        for path, spelling in cases.items():
            with self.subTest(path):
                self.assertEqual(code_rules.member_spelling_of(path), spelling)

    def test_only_what_the_file_declares_counts(self):
        # another library's members keep their names where they are used
        cases = {"a member declared": ("struct S { int mnCount; };", 1),
                 "declared with an initializer": ("Type* mpNext = nullptr;", 1),
                 "a template's member": ("std::vector<int> maItems{};", 1),
                 "a bit field": ("bool mbShown : 1;", 1),
                 "an event's field read": ("f(rEvt.maPosPixel, p->mnAction);", 0),
                 "a base's member used": ("void g() { mnBase = 1; return mnBase; }", 0),
                 "a base's member assigned": ("x = p->maSize;", 0),
                 "a case label": ("switch (n) { case mnKind: break; }", 0)}
        for what, (source, count) in cases.items():
            with self.subTest(what):
                self.assertEqual(code_rules.misspelt_members("platform/office/a.cxx", source),
                                 count)

    def test_names_of_the_other_spelling_count_once_each(self):
        self.assertEqual(code_rules.misspelt_members("qd/a.cxx", self.SOURCE), 1)
        self.assertEqual(code_rules.misspelt_members("platform/office/a.cxx", self.SOURCE), 1)
        found = code_rules.check_text("platform/office/a.cxx", self.SOURCE, {})
        self.assertEqual([f.rule for f in found], ["member-spelling"])
        allowed = {"member-spelling": {"platform/office/a.cxx": 1}}
        self.assertEqual(code_rules.check_text("platform/office/a.cxx", self.SOURCE, allowed), [])
