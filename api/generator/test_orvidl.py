"""The IDL compiler refuses bad input with "file:line: error: message" and accepts good input."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
COMPILER = os.path.join(HERE, "orvidl.py")

ROOT = """
module com { module tav { module quor { module orv {
interface XInterface { };
exception Exception { string Message; XInterface Context; };
exception RuntimeException : Exception { };
}; }; }; };
"""


def wrap(body):
    return "module com { module tav { module quor { module t {\n%s\n}; }; }; };\n" % body


class Compile:
    def __init__(self, files, emit=False):
        self.dir = tempfile.TemporaryDirectory()
        paths = []
        for name, text in files.items():
            path = os.path.join(self.dir.name, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            paths.append(path)
        args = [sys.executable, COMPILER] + paths
        if emit:
            args += ["--include-dir", os.path.join(self.dir.name, "inc"),
                     "--source-dir", os.path.join(self.dir.name, "src"), "--shards", "2"]
        self.result = subprocess.run(args, capture_output=True, text=True)


class ErrorReporting(unittest.TestCase):
    def compile(self, files, emit=False):
        c = Compile(files, emit)
        self.addCleanup(c.dir.cleanup)
        return c

    # (IDL body in module t, line of the error within the file, text the message must contain)
    CASES = [
        ("struct S { long a; long a; };", 2, "duplicate member 'a'"),
        ("struct S { Missing m; };", 2, "unknown type 'Missing'"),
        ("interface X { void f([in] Nope p); };", 2, "unknown type 'Nope'"),
        ("interface X { void f(long p); };", 2, "needs exactly one of [in], [out], [inout]"),
        ("interface X { long f() }; ", 2, "expected ';'"),
        ("struct S { long a; };\nstruct S { long b; };", 3, "duplicate name 'com.tav.quor.t.S'"),
        ("interface A : B { };\ninterface B : A { };", 2, "cyclic inheritance"),
        ("struct A : B { };\nstruct B : A { };", 2, "cyclic inheritance"),
        ("exception E { };", 2, "must derive from another exception"),
        ("struct S : com::tav::quor::orv::Exception { };", 2, "is not a struct"),
        ("interface X : com::tav::quor::orv::Exception { };", 2, "is not an interface"),
        ("struct S { void v; };", 2, "cannot be void"),
        ("struct S { com::tav::quor::orv::RuntimeException e; };", 2, "cannot be the exception"),
        ("struct S { sequence<void> v; };", 2, "sequence of void"),
        ("interface X { void f() raises (long); };", 2, "is not an exception"),
        ("interface X { [oneway] long f(); };", 2, "oneway method 'f' must return void"),
        ("interface X { [attribute] void a; };", 2, "cannot be void"),
        ("interface X { void f(); void f(); };", 2, "duplicate member 'f'"),
        ("interface X { void f(); };\ninterface Y : X { void f(); };", 3, "already declared in base"),
        ("interface X;", 2, "declared but never defined"),
        ("enum E { A, B, A };", 2, "duplicate enum value 'A'"),
        ("constants C { const short S = 70000; };", 2, "does not fit in short"),
        ("constants C { const long L = \"text\"; };", 2, "needs an integer value"),
        ("constants C { const long L = 1 / 0; };", 2, "division by zero"),
        ("constants C { const long L = UNKNOWN; };", 2, "unknown constant 'UNKNOWN'"),
        ("service S { interface Nope; };", 2, "unknown type 'Nope'"),
        ("struct P { long x; };\nservice S : P;", 3, "must name an interface"),
        ("singleton s { };", 2, "must name exactly one service"),
        ("typedef sequence<long> T;\nstruct S { T x; };\nstruct S2 { S2 y; };", 4, "contains its own type"),
        ("/* unterminated", 2, "unterminated comment"),
        ("struct S { long a; } ", 3, "expected ';' after the struct"),
        ("struct S { long a; };\n@", 3, "unexpected character"),
        ("struct S { unsigned char c; };", 2, "'unsigned char' is not a type"),
    ]

    def test_bad_input_is_refused_with_file_and_line(self):
        for body, line, text in self.CASES:
            with self.subTest(body=body):
                c = self.compile({"root.idl": ROOT, "bad.idl": wrap(body)})
                self.assertEqual(1, c.result.returncode, c.result.stderr)
                err = c.result.stderr.strip()
                self.assertIn(":%d: error: " % line, err)
                self.assertTrue(err.split(":")[0].endswith("bad.idl"), err)
                self.assertIn(text, err)

    def test_names_resolve_outwards_then_absolute(self):
        body = """
module inner {
    struct P { long x; };
    struct Q { P p; t::inner::P q; ::com::tav::quor::t::inner::P r; };
};
struct R { inner::P p; com::tav::quor::orv::Exception e2; };
"""
        c = self.compile({"root.idl": ROOT, "ok.idl": wrap(body).replace(
            "com::tav::quor::orv::Exception e2;", "long e2;")})
        self.assertEqual(0, c.result.returncode, c.result.stderr)
        c = self.compile({"root.idl": ROOT, "bad.idl": wrap("module a { struct P { long x; }; };\nstruct R { P p; };")})
        self.assertEqual(1, c.result.returncode)
        self.assertIn("unknown type 'P'", c.result.stderr)

    def test_good_input_emits_headers_and_tables(self):
        body = """
enum E { A, B = 4, C };
constants K { const long F = 0x10 | 1 << 2; const hyper N = -1; const string S = "q"; const boolean T = TRUE; };
struct S { long a; sequence<sequence<string>> b; };
struct D : S { E e; };
interface X;
interface Y { X get(); [attribute, readonly] long Count; [readonly, attribute] string Name; };
interface X : Y { [oneway] void g([in] long n); void f([in] D d, [out] any a, [inout] sequence<X> x) raises (com::tav::quor::orv::RuntimeException); };
typedef sequence<X> Xs;
service Svc { interface X; [optional] interface Y; };
service One : X;
singleton theOne { service Svc; };
"""
        c = self.compile({"root.idl": ROOT, "ok.idl": wrap(body)}, emit=True)
        self.assertEqual(0, c.result.returncode, c.result.stderr)
        inc = os.path.join(c.dir.name, "inc", "com", "tav", "quor", "t")
        for name in ("E.hxx", "E.fwd.hxx", "K.hxx", "S.hxx", "D.hxx", "X.hxx", "Y.hxx", "Xs.hxx", "Xs.fwd.hxx"):
            self.assertTrue(os.path.exists(os.path.join(inc, name)), name)
        with open(os.path.join(inc, "K.hxx"), encoding="utf-8") as f:
            k = f.read()
        self.assertIn("constexpr ::sal_Int32 F = 20;", k)
        with open(os.path.join(inc, "E.fwd.hxx"), encoding="utf-8") as f:
            self.assertIn("E_B = 4,", f.read())
        with open(os.path.join(inc, "X.hxx"), encoding="utf-8") as f:
            x = f.read()
        self.assertIn("virtual void f(const ::com::tav::quor::t::D& d, ::com::tav::quor::orv::Any& a, "
                      "::com::tav::quor::orv::Sequence< ::com::tav::quor::orv::Reference< ::com::tav::quor::t::X > >& x) = 0;", x)
        with open(os.path.join(inc, "Y.hxx"), encoding="utf-8") as f:
            y = f.read()
        self.assertIn("getCount()", y)
        self.assertNotIn("setCount", y)
        self.assertNotIn("setName", y)
        srcs = os.listdir(os.path.join(c.dir.name, "src"))
        self.assertEqual(["types_00.cxx", "types_01.cxx"], sorted(srcs))



CHECK = os.path.join(HERE, "check_headers.sh")


class HeaderCheck(unittest.TestCase):
    """The common forward headers are checked together: a missing include must still show."""

    @classmethod
    def setUpClass(cls):
        # The check's precompiled standard headers, made once for all cases.
        cls.tmp = tempfile.TemporaryDirectory()
        cls.work = os.path.join(cls.tmp.name, "work")
        r = subprocess.run(["bash", CHECK, "g++", cls.work, "pch", "4",
                            os.path.join(cls.tmp.name, "pch.stamp")], capture_output=True, text=True)
        assert r.returncode == 0, r.stderr

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def run_fwd_shard(self, headers):
        with tempfile.TemporaryDirectory() as tmp:
            for name, text in dict(headers, **{"orv/Type.hxx": "#pragma once\n"}).items():
                os.makedirs(os.path.dirname(os.path.join(tmp, name)), exist_ok=True)
                with open(os.path.join(tmp, name), "w", encoding="utf-8") as f:
                    f.write(text)
            return subprocess.run(["bash", CHECK, "g++", self.work, "fwd", "4",
                                   os.path.join(tmp, "fwd.stamp"), tmp], capture_output=True, text=True)

    def test_a_name_taken_from_another_forward_header_is_found_in_either_order(self):
        own = "#pragma once\n#include <orv/Type.hxx>\nnamespace n { class %s; }\n"
        uses = "#pragma once\n#include <orv/Type.hxx>\nnamespace n { using %s = %s; }\n"
        self.assertEqual(0, self.run_fwd_shard({"n/A.fwd.hxx": own % "A", "n/B.fwd.hxx": own % "B"}).returncode)
        for later, earlier in (("n/B.fwd.hxx", "n/A.fwd.hxx"), ("n/A.fwd.hxx", "n/B.fwd.hxx")):
            declared = earlier.split("/")[1][0]
            r = self.run_fwd_shard({earlier: own % declared, later: uses % ("U", declared)})
            self.assertEqual(1, r.returncode, later)
            self.assertIn("do not compile together", r.stderr)

if __name__ == "__main__":
    unittest.main()
