#!/usr/bin/env python3
"""IDL compiler of the component model.

Reads every .idl file given (all files together form one name space; there is no #include),
checks them, and writes C++ headers per type plus a few .cxx files holding the type tables,
dispatchers and proxies of the generated types.

Errors are reported as "file:line: error: message" and stop the run with exit status 1.
"""

import argparse
import os
import re
import sys

# ----------------------------------------------------------------------------------------------
# Errors


class IdlError(Exception):
    def __init__(self, where, message):
        super().__init__(message)
        self.where = where
        self.message = message

    def __str__(self):
        if self.where is None:
            return "error: %s" % self.message
        return "%s:%d: error: %s" % (self.where[0], self.where[1], self.message)


# ----------------------------------------------------------------------------------------------
# Lexer

KEYWORDS = {
    "module", "interface", "struct", "exception", "enum", "constants", "const", "typedef",
    "sequence", "service", "singleton", "raises", "unsigned", "TRUE", "FALSE",
}

TOKEN_RE = re.compile(r"""
    (?P<ws>[ \t\r\f\v]+)
  | (?P<nl>\n)
  | (?P<lcomment>//[^\n]*)
  | (?P<bcomment>/\*)
  | (?P<float>(?:\d+\.\d*(?:[eE][+-]?\d+)?|\.\d+(?:[eE][+-]?\d+)?|\d+[eE][+-]?\d+)[fFdD]?)
  | (?P<int>0[xX][0-9a-fA-F]+|\d+)
  | (?P<string>"(?:[^"\\\n]|\\.)*")
  | (?P<char>'(?:[^'\\\n]|\\.)')
  | (?P<ident>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<scope>::)
  | (?P<shift><<|>>)
  | (?P<punct>[{}()\[\];:,<>=|&^+\-*/%~])
""", re.VERBOSE)


class Token:
    __slots__ = ("kind", "text", "file", "line")

    def __init__(self, kind, text, file, line):
        self.kind = kind
        self.text = text
        self.file = file
        self.line = line

    @property
    def where(self):
        return (self.file, self.line)

    def __repr__(self):
        return "%s(%r)" % (self.kind, self.text)


def tokenize(path, text):
    tokens = []
    pos = 0
    line = 1
    n = len(text)
    while pos < n:
        m = TOKEN_RE.match(text, pos)
        if not m:
            raise IdlError((path, line), "unexpected character %r" % text[pos])
        kind = m.lastgroup
        value = m.group(kind)
        if kind == "nl":
            line += 1
        elif kind == "bcomment":
            end = text.find("*/", m.end())
            if end < 0:
                raise IdlError((path, line), "unterminated comment")
            line += text.count("\n", pos, end)
            pos = end + 2
            continue
        elif kind in ("ws", "lcomment"):
            pass
        else:
            if kind == "ident" and value in KEYWORDS:
                kind = "kw"
            tokens.append(Token(kind, value, path, line))
        pos = m.end()
    tokens.append(Token("eof", "", path, line))
    return tokens


# ----------------------------------------------------------------------------------------------
# Model

BASIC_TYPES = {
    "void": ("VOID", "void"),
    "boolean": ("BOOLEAN", "bool"),
    "byte": ("BYTE", "::sal_Int8"),
    "short": ("SHORT", "::sal_Int16"),
    "unsigned short": ("UNSIGNED_SHORT", "::sal_uInt16"),
    "long": ("LONG", "::sal_Int32"),
    "unsigned long": ("UNSIGNED_LONG", "::sal_uInt32"),
    "hyper": ("HYPER", "::sal_Int64"),
    "unsigned hyper": ("UNSIGNED_HYPER", "::sal_uInt64"),
    "float": ("FLOAT", "float"),
    "double": ("DOUBLE", "double"),
    "char": ("CHAR", "::sal_Unicode"),
    "string": ("STRING", "::rtl::OUString"),
    "type": ("TYPE", "::com::tav::quor::orv::Type"),
    "any": ("ANY", "::com::tav::quor::orv::Any"),
}

INTEGER_RANGES = {
    "byte": (-128, 255),
    "short": (-32768, 32767),
    "unsigned short": (0, 65535),
    "long": (-2 ** 31, 2 ** 32 - 1),
    "unsigned long": (0, 2 ** 32 - 1),
    "hyper": (-2 ** 63, 2 ** 64 - 1),
    "unsigned hyper": (0, 2 ** 64 - 1),
}


class TypeRef:
    """A type as written: a basic type, a sequence, or a (not yet resolved) scoped name."""

    def __init__(self, kind, name=None, elem=None, where=None, scope=None):
        self.kind = kind  # 'basic', 'seq', 'named'
        self.name = name
        self.elem = elem
        self.where = where
        self.scope = scope
        self.decl = None  # resolved declaration for 'named'


class Decl:
    def __init__(self, kind, name, module, where):
        self.kind = kind
        self.name = name
        self.module = module  # list of module names
        self.where = where
        self.full = ".".join(module + [name])
        self.emit = True

    @property
    def cpp_ns(self):
        return "::".join(self.module)

    @property
    def cpp_name(self):
        return "::" + "::".join(self.module + [self.name])


class InterfaceDecl(Decl):
    def __init__(self, name, module, where):
        super().__init__("interface", name, module, where)
        self.base_ref = None
        self.base = None
        self.members = []
        self.defined = False


class Member:
    pass


class StructDecl(Decl):
    def __init__(self, kind, name, module, where):
        super().__init__(kind, name, module, where)
        self.base_ref = None
        self.base = None
        self.members = []  # (TypeRef, name, where)


class EnumDecl(Decl):
    def __init__(self, name, module, where):
        super().__init__("enum", name, module, where)
        self.values = []  # (name, value, where)


class ConstantsDecl(Decl):
    def __init__(self, name, module, where):
        super().__init__("constants", name, module, where)
        self.consts = []  # (TypeRef, name, expr, where) -> later value


class TypedefDecl(Decl):
    def __init__(self, name, module, where):
        super().__init__("typedef", name, module, where)
        self.target = None


class ServiceDecl(Decl):
    def __init__(self, kind, name, module, where):
        super().__init__(kind, name, module, where)
        self.single = None  # TypeRef of the one interface (single-interface form)
        self.interfaces = []  # (ref, optional)
        self.services = []  # (ref, optional)
        self.properties = []  # (TypeRef, name, flags, where)


# ----------------------------------------------------------------------------------------------
# Parser

ATTR_FLAGS = {"attribute", "readonly", "bound", "constrained", "optional", "maybevoid",
              "maybedefault", "maybeambiguous", "transient", "removable", "property"}


class Parser:
    def __init__(self, path, text, decls, order):
        self.tokens = tokenize(path, text)
        self.i = 0
        self.decls = decls
        self.order = order
        self.module = []

    # token helpers
    def peek(self, k=0):
        return self.tokens[min(self.i + k, len(self.tokens) - 1)]

    def next(self):
        t = self.tokens[self.i]
        if t.kind != "eof":
            self.i += 1
        return t

    def at(self, text):
        t = self.peek()
        return t.kind != "string" and t.text == text

    def accept(self, text):
        if self.at(text):
            return self.next()
        return None

    def expect(self, text, what=None):
        t = self.peek()
        if t.kind == "string" or t.text != text:
            raise IdlError(t.where, "expected '%s'%s, found %s" % (
                text, " " + what if what else "", self.describe(t)))
        return self.next()

    @staticmethod
    def describe(t):
        if t.kind == "eof":
            return "end of file"
        return "'%s'" % t.text

    def ident(self, what="a name"):
        t = self.peek()
        if t.kind != "ident":
            raise IdlError(t.where, "expected %s, found %s" % (what, self.describe(t)))
        return self.next()

    # declarations
    def parse_file(self):
        while self.peek().kind != "eof":
            self.declaration()

    def add(self, decl):
        old = self.decls.get(decl.full)
        if old is not None:
            if (old.kind == "interface" and decl.kind == "interface"
                    and (not old.defined or not decl.defined)):
                return old
            raise IdlError(decl.where, "duplicate name '%s' (first declared at %s:%d)" % (
                decl.full, old.where[0], old.where[1]))
        self.decls[decl.full] = decl
        self.order.append(decl)
        return decl

    def declaration(self):
        t = self.peek()
        if t.kind == "kw":
            handler = {
                "module": self.module_decl, "interface": self.interface_decl,
                "struct": self.struct_decl, "exception": self.struct_decl,
                "enum": self.enum_decl, "constants": self.constants_decl,
                "typedef": self.typedef_decl, "service": self.service_decl,
                "singleton": self.service_decl,
            }.get(t.text)
            if handler:
                handler()
                return
        if t.text == "[":
            raise IdlError(t.where, "attributes in brackets are only allowed inside a declaration")
        raise IdlError(t.where, "expected a declaration, found %s" % self.describe(t))

    def module_decl(self):
        self.next()
        name = self.ident("a module name")
        self.expect("{")
        self.module.append(name.text)
        while not self.at("}"):
            if self.peek().kind == "eof":
                raise IdlError(self.peek().where, "missing '}' at the end of module '%s'" % name.text)
            self.declaration()
        self.expect("}")
        self.expect(";", "after a module")
        self.module.pop()

    def scoped_name(self):
        start = self.peek()
        absolute = bool(self.accept("::"))
        parts = [self.ident("a type name").text]
        while self.accept("::"):
            parts.append(self.ident("a name after '::'").text)
        return ("::" if absolute else "") + "::".join(parts), start.where

    def type_ref(self):
        t = self.peek()
        if t.kind == "kw" and t.text == "unsigned":
            self.next()
            u = self.ident("short, long or hyper after 'unsigned'")
            if u.text not in ("short", "long", "hyper"):
                raise IdlError(u.where, "'unsigned %s' is not a type" % u.text)
            return TypeRef("basic", "unsigned " + u.text, where=t.where)
        if t.kind == "kw" and t.text == "sequence":
            self.next()
            self.expect("<", "after 'sequence'")
            elem = self.type_ref()
            close = self.peek()
            if close.kind == "shift" and close.text == ">>":
                # "sequence<sequence<T>>": the inner sequence takes half of the token.
                close.text = ">"
                close.kind = "punct"
            else:
                self.expect(">", "to close the sequence")
            return TypeRef("seq", elem=elem, where=t.where)
        if t.kind == "ident" and t.text in BASIC_TYPES:
            self.next()
            return TypeRef("basic", t.text, where=t.where)
        if t.kind == "ident" or t.text == "::":
            name, where = self.scoped_name()
            return TypeRef("named", name, where=where, scope=list(self.module))
        raise IdlError(t.where, "expected a type, found %s" % self.describe(t))

    def flags(self):
        """Parses an optional bracketed flag list, e.g. [attribute, readonly]."""
        if not self.at("["):
            return [], None
        start = self.next()
        out = []
        while True:
            t = self.next()
            if t.kind not in ("ident", "kw"):
                raise IdlError(t.where, "expected a flag, found %s" % self.describe(t))
            out.append(t.text)
            if self.accept("]"):
                break
            self.expect(",", "between flags")
        return out, start.where

    def interface_decl(self):
        kw = self.next()
        name = self.ident("an interface name")
        decl = InterfaceDecl(name.text, list(self.module), name.where)
        if self.accept(";"):
            self.add(decl)  # forward declaration
            return
        if self.accept(":"):
            decl.base_ref = self.type_ref()
        decl.defined = True
        existing = self.add(decl)
        if existing is not decl:
            if existing.defined:
                raise IdlError(decl.where, "duplicate name '%s'" % decl.full)
            existing.base_ref = decl.base_ref
            existing.defined = True
            existing.where = decl.where
            decl = existing
        self.expect("{", "to open the interface body")
        while not self.accept("}"):
            self.interface_member(decl)
        self.expect(";", "after the interface")
        del kw

    def interface_member(self, decl):
        flags, fwhere = self.flags()
        t = self.peek()
        if t.kind == "eof":
            raise IdlError(t.where, "missing '}' at the end of interface '%s'" % decl.name)
        for f in flags:
            if f not in ATTR_FLAGS and f != "oneway":
                raise IdlError(fwhere, "unknown flag '%s'" % f)
        if "attribute" in flags:
            m = Member()
            m.kind = "attribute"
            m.type = self.type_ref()
            n = self.ident("an attribute name")
            m.name = n.text
            m.where = n.where
            m.readonly = "readonly" in flags
            m.flags = flags
            if m.type.kind == "basic" and m.type.name == "void":
                raise IdlError(n.where, "attribute '%s' cannot be void" % n.text)
            self.expect(";", "after the attribute")
            decl.members.append(m)
            return
        if any(f != "oneway" for f in flags):
            raise IdlError(fwhere, "flags %s are only allowed on attributes" % ", ".join(flags))
        m = Member()
        m.kind = "method"
        m.oneway = "oneway" in flags
        m.ret = self.type_ref()
        n = self.ident("a method name")
        m.name = n.text
        m.where = n.where
        m.params = []
        m.raises = []
        self.expect("(", "to open the parameter list of '%s'" % n.text)
        if not self.at(")"):
            while True:
                pflags, pwhere = self.flags()
                if len(pflags) != 1 or pflags[0] not in ("in", "out", "inout"):
                    where = pwhere or self.peek().where
                    raise IdlError(where, "parameter of '%s' needs exactly one of [in], [out], [inout]" % n.text)
                ptype = self.type_ref()
                pname = self.ident("a parameter name")
                m.params.append((pflags[0], ptype, pname.text, pname.where))
                if self.accept(")"):
                    break
                self.expect(",", "between parameters")
        else:
            self.next()
        if self.accept("raises"):
            self.expect("(", "after 'raises'")
            while True:
                m.raises.append(self.type_ref())
                if self.accept(")"):
                    break
                self.expect(",", "between exceptions")
        self.expect(";", "after the method")
        decl.members.append(m)

    def struct_decl(self):
        kw = self.next()
        name = self.ident("a %s name" % kw.text)
        decl = StructDecl(kw.text, name.text, list(self.module), name.where)
        if self.accept(":"):
            decl.base_ref = self.type_ref()
        self.expect("{", "to open the %s body" % kw.text)
        while not self.accept("}"):
            if self.peek().kind == "eof":
                raise IdlError(self.peek().where, "missing '}' at the end of %s '%s'" % (kw.text, name.text))
            mtype = self.type_ref()
            mname = self.ident("a member name")
            self.expect(";", "after the member")
            decl.members.append((mtype, mname.text, mname.where))
        self.expect(";", "after the %s" % kw.text)
        self.add(decl)

    def enum_decl(self):
        self.next()
        name = self.ident("an enum name")
        decl = EnumDecl(name.text, list(self.module), name.where)
        self.expect("{", "to open the enum body")
        nxt = 0
        while True:
            v = self.ident("an enum value name")
            if self.accept("="):
                value = self.const_expr(None, decl)
                if not isinstance(value, int) or isinstance(value, bool):
                    raise IdlError(v.where, "enum value '%s' must be an integer" % v.text)
                nxt = value
            if not (-2 ** 31 <= nxt < 2 ** 31):
                raise IdlError(v.where, "enum value '%s' does not fit in 32 bits" % v.text)
            for other in decl.values:
                if other[0] == v.text:
                    raise IdlError(v.where, "duplicate enum value '%s'" % v.text)
            decl.values.append((v.text, nxt, v.where))
            nxt += 1
            if self.accept("}"):
                break
            self.expect(",", "between enum values")
            if self.accept("}"):
                break
        self.expect(";", "after the enum")
        if not decl.values:
            raise IdlError(name.where, "enum '%s' has no values" % name.text)
        self.add(decl)

    def constants_decl(self):
        self.next()
        name = self.ident("a constants group name")
        decl = ConstantsDecl(name.text, list(self.module), name.where)
        self.expect("{", "to open the constants group")
        while not self.accept("}"):
            t = self.peek()
            if t.kind == "eof":
                raise IdlError(t.where, "missing '}' at the end of constants '%s'" % name.text)
            self.expect("const", "to start a constant")
            ctype = self.type_ref()
            cname = self.ident("a constant name")
            self.expect("=", "after the constant name")
            value = self.const_expr(ctype, decl)
            self.expect(";", "after the constant")
            for other in decl.consts:
                if other[1] == cname.text:
                    raise IdlError(cname.where, "duplicate constant '%s'" % cname.text)
            decl.consts.append((ctype, cname.text, value, cname.where))
        self.expect(";", "after the constants group")
        self.add(decl)

    # constant expressions: | ^ & << >> + - * / % unary - ~, literals and names of earlier constants
    def const_expr(self, ctype, group):
        return self.expr_or(group)

    def _binary(self, sub, ops, group):
        left = sub(group)
        while self.peek().kind != "string" and self.peek().text in ops:
            op = self.next()
            right = sub(group)
            left = self.apply(op, left, right)
        return left

    def apply(self, op, a, b):
        if isinstance(a, str) or isinstance(b, str) or isinstance(a, bool) or isinstance(b, bool):
            raise IdlError(op.where, "operator '%s' needs numbers" % op.text)
        o = op.text
        if o in ("|", "^", "&", "<<", ">>", "%") and (isinstance(a, float) or isinstance(b, float)):
            raise IdlError(op.where, "operator '%s' needs integers" % o)
        if o == "|":
            return a | b
        if o == "^":
            return a ^ b
        if o == "&":
            return a & b
        if o == "<<":
            return a << b
        if o == ">>":
            return a >> b
        if o == "+":
            return a + b
        if o == "-":
            return a - b
        if o == "*":
            return a * b
        if o in ("/", "%"):
            if b == 0:
                raise IdlError(op.where, "division by zero")
            if o == "%":
                return a % b
            return a / b if isinstance(a, float) or isinstance(b, float) else int(a / b)
        raise IdlError(op.where, "bad operator")

    def expr_or(self, g):
        return self._binary(self.expr_xor, ("|",), g)

    def expr_xor(self, g):
        return self._binary(self.expr_and, ("^",), g)

    def expr_and(self, g):
        return self._binary(self.expr_shift, ("&",), g)

    def expr_shift(self, g):
        return self._binary(self.expr_add, ("<<", ">>"), g)

    def expr_add(self, g):
        return self._binary(self.expr_mul, ("+", "-"), g)

    def expr_mul(self, g):
        return self._binary(self.expr_unary, ("*", "/", "%"), g)

    def expr_unary(self, g):
        t = self.peek()
        if t.kind == "punct" and t.text in ("-", "+", "~"):
            self.next()
            v = self.expr_unary(g)
            if isinstance(v, (str, bool)):
                raise IdlError(t.where, "operator '%s' needs a number" % t.text)
            if t.text == "-":
                return -v
            if t.text == "~":
                if isinstance(v, float):
                    raise IdlError(t.where, "operator '~' needs an integer")
                return ~v
            return v
        return self.expr_primary(g)

    def expr_primary(self, g):
        t = self.next()
        if t.kind == "int":
            return int(t.text, 0) if not (len(t.text) > 1 and t.text[0] == "0" and t.text[1] in "0123456789") else int(t.text, 8)
        if t.kind == "float":
            return float(t.text.rstrip("fFdD"))
        if t.kind in ("string", "char"):
            return bytes(t.text[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
        if t.kind == "kw" and t.text in ("TRUE", "FALSE"):
            return t.text == "TRUE"
        if t.text == "(":
            v = self.expr_or(g)
            self.expect(")", "to close the expression")
            return v
        if t.kind == "ident":
            if isinstance(g, ConstantsDecl):
                for c in g.consts:
                    if c[1] == t.text:
                        return c[2]
            if isinstance(g, EnumDecl):
                for e in g.values:
                    if e[0] == t.text:
                        return e[1]
            raise IdlError(t.where, "unknown constant '%s'" % t.text)
        raise IdlError(t.where, "expected a constant value, found %s" % self.describe(t))

    def typedef_decl(self):
        self.next()
        target = self.type_ref()
        name = self.ident("a typedef name")
        self.expect(";", "after the typedef")
        decl = TypedefDecl(name.text, list(self.module), name.where)
        decl.target = target
        self.add(decl)

    def service_decl(self):
        kw = self.next()
        name = self.ident("a %s name" % kw.text)
        decl = ServiceDecl(kw.text, name.text, list(self.module), name.where)
        if self.accept(":"):
            decl.single = self.type_ref()
            self.expect(";", "after the %s" % kw.text)
            self.add(decl)
            return
        self.expect("{", "or ':' after the %s name" % kw.text)
        while not self.accept("}"):
            flags, fwhere = self.flags()
            t = self.peek()
            if t.kind == "eof":
                raise IdlError(t.where, "missing '}' at the end of %s '%s'" % (kw.text, name.text))
            if t.text in ("interface", "service"):
                self.next()
                for f in flags:
                    if f != "optional":
                        raise IdlError(fwhere, "unknown flag '%s' for an exported %s" % (f, t.text))
                ref = self.type_ref()
                self.expect(";")
                (decl.interfaces if t.text == "interface" else decl.services).append((ref, "optional" in flags))
            elif "property" in flags:
                for f in flags:
                    if f not in ATTR_FLAGS:
                        raise IdlError(fwhere, "unknown flag '%s'" % f)
                ptype = self.type_ref()
                pname = self.ident("a property name")
                self.expect(";")
                decl.properties.append((ptype, pname.text, flags, pname.where))
            else:
                raise IdlError(t.where, "expected 'interface', 'service' or '[property]' in %s '%s', found %s"
                               % (kw.text, name.text, self.describe(t)))
        self.expect(";", "after the %s" % kw.text)
        if kw.text == "singleton":
            if len(decl.services) != 1 or decl.interfaces or decl.properties:
                raise IdlError(name.where, "singleton '%s' must name exactly one service" % name.text)
        self.add(decl)


# ----------------------------------------------------------------------------------------------
# Semantic analysis

DATA_KINDS = ("interface", "struct", "exception", "enum", "typedef")
ROOT_INTERFACE = "com.tav.quor.orv.XInterface"
ROOT_EXCEPTION = "com.tav.quor.orv.Exception"


class Model:
    def __init__(self):
        self.decls = {}
        self.order = []

    def resolve(self, ref):
        if ref.kind == "basic":
            return
        if ref.kind == "seq":
            self.resolve(ref.elem)
            if ref.elem.kind == "basic" and ref.elem.name == "void":
                raise IdlError(ref.where, "sequence of void")
            if ref.elem.kind == "named" and ref.elem.decl.kind == "exception":
                raise IdlError(ref.where, "sequence of exception '%s'" % ref.elem.decl.full)
            return
        name = ref.name
        parts = name.lstrip(":").split("::")
        candidates = []
        if not name.startswith("::"):
            scope = list(ref.scope)
            while True:
                candidates.append(".".join(scope + parts))
                if not scope:
                    break
                scope.pop()
        else:
            candidates.append(".".join(parts))
        for c in candidates:
            d = self.decls.get(c)
            if d is not None:
                ref.decl = d
                return
        raise IdlError(ref.where, "unknown type '%s'" % name.replace("::", "."))

    def type_name(self, ref):
        """The type's name as the runtime spells it."""
        if ref.kind == "basic":
            return ref.name
        if ref.kind == "seq":
            return "[]" + self.type_name(ref.elem)
        d = ref.decl
        if d.kind == "typedef":
            return self.type_name(d.target)
        return d.full

    def real(self, ref):
        """Follows typedefs."""
        while ref.kind == "named" and ref.decl.kind == "typedef":
            ref = ref.decl.target
        return ref

    def kind_of(self, ref):
        r = self.real(ref)
        if r.kind == "basic":
            return r.name
        if r.kind == "seq":
            return "sequence"
        return r.decl.kind

    def check_value_type(self, ref, what):
        r = self.real(ref)
        if r.kind == "basic" and r.name == "void":
            raise IdlError(ref.where, "%s cannot be void" % what)
        if r.kind == "named" and r.decl.kind not in DATA_KINDS:
            raise IdlError(ref.where, "%s cannot be of %s kind ('%s')" % (what, r.decl.kind, r.decl.full))
        if r.kind == "named" and r.decl.kind == "exception":
            raise IdlError(ref.where, "%s cannot be the exception '%s'" % (what, r.decl.full))

    def analyse(self):
        """Resolves every type reference and checks the declarations, pass by pass in the order
        below; within a pass declarations go in file order, so the first error is stable."""
        self.check_interfaces_defined()
        self.resolve_typedefs()
        self.check_typedefs()
        self.resolve_bases()
        self.check_inheritance_cycles()
        self.resolve_compound_members()
        self.check_declarations()

    def check_interfaces_defined(self):
        for d in self.order:
            if d.kind == "interface" and not d.defined:
                raise IdlError(d.where, "interface '%s' is declared but never defined" % d.full)

    def resolve_typedefs(self):
        for d in self.order:
            if d.kind == "typedef":
                self.resolve(d.target)

    def check_typedefs(self):
        for d in self.order:
            if d.kind == "typedef":
                self.check_typedef_cycle(d)
                self.check_value_type(d.target, "typedef '%s'" % d.name)

    def resolve_bases(self):
        for d in self.order:
            if d.kind == "interface":
                self.resolve_interface_base(d)
            elif d.kind in ("struct", "exception"):
                self.resolve_compound_base(d)

    def resolve_interface_base(self, d):
        if d.base_ref is not None:
            self.resolve(d.base_ref)
            b = self.real(d.base_ref)
            if b.kind != "named" or b.decl.kind != "interface":
                raise IdlError(d.base_ref.where, "base of interface '%s' is not an interface" % d.name)
            d.base = b.decl
        elif d.full != ROOT_INTERFACE:
            root = self.decls.get(ROOT_INTERFACE)
            if root is None:
                raise IdlError(d.where, "interface '%s' needs the root interface %s" % (d.name, ROOT_INTERFACE))
            d.base = root

    def resolve_compound_base(self, d):
        if d.base_ref is not None:
            self.resolve(d.base_ref)
            b = self.real(d.base_ref)
            if b.kind != "named" or b.decl.kind != d.kind:
                raise IdlError(d.base_ref.where, "base of %s '%s' is not a %s" % (d.kind, d.name, d.kind))
            d.base = b.decl
        elif d.kind == "exception" and d.full != ROOT_EXCEPTION:
            raise IdlError(d.where, "exception '%s' must derive from another exception (at least %s)"
                           % (d.name, ROOT_EXCEPTION))

    def check_inheritance_cycles(self):
        for d in self.order:
            if d.kind in ("interface", "struct", "exception"):
                seen = set()
                b = d
                while b is not None:
                    if b.full in seen:
                        raise IdlError(d.where, "cyclic inheritance of '%s'" % d.full)
                    seen.add(b.full)
                    b = b.base

    def resolve_compound_members(self):
        for d in self.order:
            if d.kind in ("struct", "exception"):
                for mtype, _mname, _where in d.members:
                    self.resolve(mtype)

    def check_declarations(self):
        for d in self.order:
            if d.kind in ("struct", "exception"):
                self.check_compound_members(d)
            elif d.kind == "interface":
                self.check_interface_members(d)
            elif d.kind in ("service", "singleton"):
                self.check_service(d)
            elif d.kind == "constants":
                self.check_constants(d)

    def check_compound_members(self, d):
        names = {}
        b = d.base
        while b is not None:
            for _, n, _w in b.members:
                names[n] = b.full
            b = b.base
        own = set()
        for mtype, mname, where in d.members:
            self.resolve(mtype)
            self.check_value_type(mtype, "member '%s'" % mname)
            r = self.real(mtype)
            if r.kind == "named" and r.decl is d:
                raise IdlError(where, "member '%s' of '%s' contains its own type" % (mname, d.name))
            if mname in own:
                raise IdlError(where, "duplicate member '%s' in %s '%s'" % (mname, d.kind, d.name))
            if mname in names:
                raise IdlError(where, "member '%s' of '%s' hides the member of base '%s'"
                               % (mname, d.name, names[mname]))
            own.add(mname)
        self.check_struct_containment(d)

    def check_interface_members(self, d):
        inherited = {}
        b = d.base
        while b is not None:
            for m in b.members:
                inherited.setdefault(m.name, b.full)
            b = b.base
        own = set()
        for m in d.members:
            if m.name in own:
                raise IdlError(m.where, "duplicate member '%s' in interface '%s'" % (m.name, d.name))
            if m.name in inherited:
                raise IdlError(m.where, "member '%s' of '%s' is already declared in base '%s'"
                               % (m.name, d.name, inherited[m.name]))
            own.add(m.name)
            if m.kind == "attribute":
                self.resolve(m.type)
                self.check_value_type(m.type, "attribute '%s'" % m.name)
            else:
                self.check_method(m)

    def check_method(self, m):
        self.resolve(m.ret)
        r = self.real(m.ret)
        returns_void = r.kind == "basic" and r.name == "void"
        if not returns_void:
            self.check_value_type(m.ret, "return type of '%s'" % m.name)
        pnames = set()
        for mode, ptype, pname, pwhere in m.params:
            self.resolve(ptype)
            self.check_value_type(ptype, "parameter '%s'" % pname)
            if pname in pnames:
                raise IdlError(pwhere, "duplicate parameter '%s' in '%s'" % (pname, m.name))
            pnames.add(pname)
        for e in m.raises:
            self.resolve(e)
            r = self.real(e)
            if r.kind != "named" or r.decl.kind != "exception":
                raise IdlError(e.where, "'%s' in raises of '%s' is not an exception"
                               % (self.type_name(e), m.name))
        if m.oneway:
            if not returns_void:
                raise IdlError(m.where, "oneway method '%s' must return void" % m.name)
            if any(p[0] != "in" for p in m.params):
                raise IdlError(m.where, "oneway method '%s' can only have [in] parameters" % m.name)

    def check_service(self, d):
        if d.single is not None:
            self.resolve(d.single)
            r = self.real(d.single)
            if r.kind != "named" or r.decl.kind != "interface":
                raise IdlError(d.single.where, "%s '%s' must name an interface" % (d.kind, d.name))
        for ref, _opt in d.interfaces:
            self.resolve(ref)
            r = self.real(ref)
            if r.kind != "named" or r.decl.kind != "interface":
                raise IdlError(ref.where, "'%s' exported by '%s' is not an interface"
                               % (self.type_name(ref), d.name))
        for ref, _opt in d.services:
            self.resolve(ref)
            if ref.decl.kind != "service":
                raise IdlError(ref.where, "'%s' named by '%s' is not a service" % (ref.decl.full, d.name))
        for ptype, pname, _flags, pwhere in d.properties:
            self.resolve(ptype)
            self.check_value_type(ptype, "property '%s'" % pname)

    def check_constants(self, d):
        for i, (ctype, cname, value, where) in enumerate(d.consts):
            self.resolve(ctype)
            d.consts[i] = (ctype, cname, self.check_constant(ctype, cname, value, where), where)

    def check_typedef_cycle(self, d):
        seen = set()
        ref = d.target
        while ref.kind == "named" and ref.decl.kind == "typedef":
            if ref.decl.full in seen or ref.decl is d:
                raise IdlError(d.where, "cyclic typedef '%s'" % d.full)
            seen.add(ref.decl.full)
            ref = ref.decl.target

    def check_struct_containment(self, d):
        # A struct may not contain itself by value through other structs.
        def walk(s, path):
            for mtype, _n, _w in s.members:
                r = self.real(mtype)
                if r.kind == "named" and r.decl.kind in ("struct", "exception"):
                    if r.decl is d:
                        raise IdlError(d.where, "struct '%s' contains itself by value" % d.full)
                    if r.decl.full not in path:
                        walk(r.decl, path | {r.decl.full})
            if s.base is not None and s.base is not d:
                walk(s.base, path)
        walk(d, {d.full})

    def check_constant(self, ctype, cname, value, where):
        r = self.real(ctype)
        if r.kind != "basic":
            raise IdlError(where, "constant '%s' must have a basic type" % cname)
        t = r.name
        if t in INTEGER_RANGES:
            if isinstance(value, bool) or not isinstance(value, int):
                raise IdlError(where, "constant '%s' of type %s needs an integer value" % (cname, t))
            lo, hi = INTEGER_RANGES[t]
            if not lo <= value <= hi:
                raise IdlError(where, "value %d of constant '%s' does not fit in %s" % (value, cname, t))
            return value
        if t in ("float", "double"):
            if isinstance(value, bool) or not isinstance(value, (int, float)):
                raise IdlError(where, "constant '%s' of type %s needs a number" % (cname, t))
            return float(value)
        if t == "boolean":
            if not isinstance(value, bool):
                raise IdlError(where, "constant '%s' of type boolean needs TRUE or FALSE" % cname)
            return value
        if t == "string":
            if not isinstance(value, str):
                raise IdlError(where, "constant '%s' of type string needs a string" % cname)
            return value
        if t == "char":
            if isinstance(value, str) and len(value) == 1:
                return ord(value)
            if isinstance(value, int) and not isinstance(value, bool) and 0 <= value <= 0xFFFF:
                return value
            raise IdlError(where, "constant '%s' of type char needs one character" % cname)
        raise IdlError(where, "constant '%s' cannot have type %s" % (cname, t))

    # interface helpers
    def all_members(self, iface):
        """Members with absolute positions, XInterface's three first."""
        chain = []
        b = iface
        while b is not None:
            chain.append(b)
            b = b.base
        chain.reverse()
        out = []
        pos = 0
        for c in chain:
            if c.full == ROOT_INTERFACE:
                pos = 3
                continue
            for m in c.members:
                out.append((pos, c, m))
                pos += 1
        return out


# ----------------------------------------------------------------------------------------------
# C++ emission

def cpp_type(model, ref):
    r = model.real(ref) if ref.kind == "named" else ref
    if ref.kind == "basic":
        return BASIC_TYPES[ref.name][1]
    if ref.kind == "seq":
        return "::com::tav::quor::orv::Sequence< %s >" % cpp_type(model, ref.elem)
    d = ref.decl
    if d.kind == "typedef":
        return d.cpp_name
    if d.kind == "interface":
        return "::com::tav::quor::orv::Reference< %s >" % d.cpp_name
    del r
    return d.cpp_name


def by_value(model, ref):
    """Basic scalar types and enums are passed by value."""
    r = model.real(ref)
    if r.kind == "basic":
        return r.name not in ("string", "type", "any")
    return r.kind == "named" and r.decl.kind == "enum"


def in_param(model, ref):
    t = cpp_type(model, ref)
    return t if by_value(model, ref) else "const %s&" % t


def referenced_decls(model, ref, out):
    if ref.kind == "seq":
        referenced_decls(model, ref.elem, out)
    elif ref.kind == "named":
        out.add(ref.decl)
        if ref.decl.kind == "typedef":
            referenced_decls(model, ref.decl.target, out)


def include_of(d, fwd=False):
    return "<%s/%s%s.hxx>" % ("/".join(d.module), d.name, ".fwd" if fwd else "")


def guard(d, suffix):
    return "INCLUDED_%s_%s%s" % ("_".join(d.module).upper(), d.name.upper(), suffix)


def ns_open(d):
    return "namespace %s {" % d.cpp_ns


def ns_close(d):
    return "} // namespace %s" % d.cpp_ns


def type_class_of(model, ref):
    r = model.real(ref)
    if r.kind == "basic":
        return BASIC_TYPES[r.name][0]
    if r.kind == "seq":
        return "SEQUENCE"
    return r.decl.kind.upper()


def c_str(s):
    out = []
    for ch in s:
        o = ord(ch)
        if ch in "\\\"":
            out.append("\\" + ch)
        elif 32 <= o < 127:
            out.append(ch)
        elif o < 0x10000:
            out.append("\\u%04x" % o)
        else:
            out.append("\\U%08x" % o)
    return '"%s"' % "".join(out)


TC = {"VOID": 0, "CHAR": 1, "BOOLEAN": 2, "BYTE": 3, "SHORT": 4, "UNSIGNED_SHORT": 5, "LONG": 6,
      "UNSIGNED_LONG": 7, "HYPER": 8, "UNSIGNED_HYPER": 9, "FLOAT": 10, "DOUBLE": 11, "STRING": 12,
      "TYPE": 13, "ANY": 14, "ENUM": 15, "TYPEDEF": 16, "STRUCT": 17, "UNION": 18, "EXCEPTION": 19,
      "SEQUENCE": 20, "ARRAY": 21, "INTERFACE": 22, "SERVICE": 23, "MODULE": 24,
      "INTERFACE_METHOD": 25, "INTERFACE_ATTRIBUTE": 26, "UNKNOWN": 27, "PROPERTY": 28, "CONSTANT": 29, "CONSTANTS": 30,
      "SINGLETON": 31}


class Emitter:
    def __init__(self, model, include_dir):
        self.model = model
        self.include_dir = include_dir
        self.written = 0

    def write(self, path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        try:
            with open(path, "r", encoding="utf-8") as f:
                if f.read() == text:
                    return
        except OSError:
            pass
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(tmp, path)
        self.written += 1

    def header_path(self, d, fwd=False):
        return os.path.join(self.include_dir, *d.module, d.name + (".fwd" if fwd else "") + ".hxx")

    # -- forward headers: the declaration of the name and the way to its Type
    def emit_fwd(self, d):
        m = self.model
        L = ["// Generated from IDL: do not edit.", "#pragma once", "",
             "#include <orv/%s.hxx>" % ("genbase" if d.kind == "typedef" else "Type"), ""]
        if d.kind == "enum":
            L.append(ns_open(d))
            L.append("enum %s : ::sal_Int32" % d.name)
            L.append("{")
            for n, v, _w in d.values:
                L.append("    %s_%s = %d," % (d.name, n, v))
            L.append("};")
            L.append(ns_close(d))
        elif d.kind == "interface":
            L += [ns_open(d), "class %s;" % d.name, ns_close(d)]
        elif d.kind in ("struct", "exception"):
            L += [ns_open(d), "struct %s;" % d.name, ns_close(d)]
        elif d.kind == "typedef":
            deps = set()
            referenced_decls(m, d.target, deps)
            for dep in sorted(deps, key=lambda x: x.full):
                L.append("#include %s" % include_of(dep, True))
            L += [ns_open(d), "using %s = %s;" % (d.name, cpp_type(m, d.target)), ns_close(d)]
        if d.kind in ("enum", "interface", "struct", "exception"):
            tc = d.kind.upper()
            L += ["", "namespace com::tav::quor::orv {",
                  "template <> struct TypeOf< %s >" % d.cpp_name, "{",
                  "    static const Type& get()", "    {",
                  "        static const Type aType(typelib_TypeClass_%s, %s);" % (tc, c_str(d.full)),
                  "        return aType;", "    }", "};"]
            if d.kind == "exception":
                L += ["template <> struct IsException< %s > { static constexpr bool value = true; };" % d.cpp_name]
            L += ["} // namespace com::tav::quor::orv"]
        L.append("")
        self.write(self.header_path(d, True), "\n".join(L))

    def emit_header(self, d):
        if d.kind == "interface":
            text = self.interface_header(d)
        elif d.kind in ("struct", "exception"):
            text = self.struct_header(d)
        elif d.kind == "constants":
            text = self.constants_header(d)
        elif d.kind in ("enum", "typedef"):
            text = "\n".join(["// Generated from IDL: do not edit.", "#pragma once", "",
                              "#include %s" % include_of(d, True), ""])
        else:
            return
        self.write(self.header_path(d), text)

    def deps_includes(self, d, full_needed, fwd_needed):
        L = []
        for dep in sorted(full_needed, key=lambda x: x.full):
            if dep is not d:
                L.append("#include %s" % include_of(dep))
        for dep in sorted(fwd_needed - full_needed, key=lambda x: x.full):
            if dep is not d:
                L.append("#include %s" % include_of(dep, True))
        return L

    def interface_header(self, d):
        m = self.model
        fwd = set()
        full = set()
        if d.base is not None:
            full.add(d.base)
        for mem in d.members:
            if mem.kind == "attribute":
                referenced_decls(m, mem.type, fwd)
            else:
                referenced_decls(m, mem.ret, fwd)
                for _mode, ptype, _n, _w in mem.params:
                    referenced_decls(m, ptype, fwd)
                for e in mem.raises:
                    referenced_decls(m, e, fwd)
        L = ["// Generated from IDL: do not edit.", "#pragma once", "",
             "#include %s" % include_of(d, True)]
        if d.full != ROOT_INTERFACE:
            L.append("#include <orv/genbase.hxx>")
        L += self.deps_includes(d, full, fwd)
        L += ["", ns_open(d), ""]
        if d.full == ROOT_INTERFACE:
            L += ["class SAL_NO_VTABLE %s" % d.name, "{", "public:",
                  "    virtual ::com::tav::quor::orv::Any queryInterface(const ::com::tav::quor::orv::Type& rType) = 0;",
                  "    virtual void acquire() noexcept = 0;",
                  "    virtual void release() noexcept = 0;",
                  "", "protected:", "    ~%s() = default;" % d.name, "};"]
        else:
            L += ["class SAL_NO_VTABLE %s : public %s" % (d.name, d.base.cpp_name), "{", "public:"]
            for mem in d.members:
                L += ["    " + s for s in self.member_decls(mem, " = 0")]
            L += ["", "protected:", "    ~%s() = default;" % d.name, "};"]
        L += ["", ns_close(d), ""]
        return "\n".join(L)

    def member_decls(self, mem, suffix, override=False):
        m = self.model
        ov = " override" if override else ""
        virt = "" if override else "virtual "
        if mem.kind == "attribute":
            t = cpp_type(m, mem.type)
            out = ["%s%s get%s()%s%s;" % (virt, t, mem.name, ov, suffix)]
            if not mem.readonly:
                out.append("%svoid set%s(%s _value)%s%s;" % (virt, mem.name, in_param(m, mem.type), ov, suffix))
            return out
        return ["%s%s %s(%s)%s%s;" % (virt, self.ret_type(mem), mem.name, self.param_list(mem), ov, suffix)]

    def ret_type(self, mem):
        r = self.model.real(mem.ret)
        if r.kind == "basic" and r.name == "void":
            return "void"
        return cpp_type(self.model, mem.ret)

    def param_list(self, mem):
        m = self.model
        ps = []
        for mode, ptype, pname, _w in mem.params:
            if mode == "in":
                ps.append("%s %s" % (in_param(m, ptype), pname))
            else:
                ps.append("%s& %s" % (cpp_type(m, ptype), pname))
        return ", ".join(ps)

    def struct_header(self, d):
        m = self.model
        fwd = set()
        full = set()
        if d.base is not None:
            full.add(d.base)
        for mtype, _n, _w in d.members:
            deps = set()
            referenced_decls(m, mtype, deps)
            fwd |= deps
            r = m.real(mtype)
            if r.kind == "named" and r.decl.kind in ("struct", "exception"):
                full.add(r.decl)
        # Sequences of structs need the element's definition when the struct's
        # special members are instantiated.
        for dep in list(fwd):
            if dep.kind in ("struct", "exception"):
                full.add(dep)
        L = ["// Generated from IDL: do not edit.", "#pragma once", "",
             "#include %s" % include_of(d, True), "#include <orv/genbase.hxx>"]
        L += self.deps_includes(d, full, fwd)
        L += ["", ns_open(d), ""]
        head = "struct %s" % d.name
        if d.base is not None:
            head += " : public %s" % d.base.cpp_name
        L += [head, "{"]
        # all members with bases, for the member-wise constructor
        chain = []
        b = d.base
        while b is not None:
            chain.append(b)
            b = b.base
        chain.reverse()
        base_members = [(mt, n) for c in chain for (mt, n, _w) in c.members]
        own = [(mt, n) for (mt, n, _w) in d.members]
        init_default = []
        for mt, n in own:
            r = m.real(mt)
            if r.kind == "named" and r.decl.kind == "enum":
                # the default of an enum is its first value, as the runtime's
                e = r.decl
                init_default.append("%s(%s::%s_%s)" % (n, "::" + "::".join(e.module), e.name, e.values[0][0]))
            elif by_value(m, mt):
                init_default.append("%s()" % n)
        L.append("    %s()%s" % (d.name, (" : " + ", ".join(init_default)) if init_default else ""))
        L.append("    {")
        L.append("    }")
        allm = base_members + own
        if allm:
            params = ", ".join("%s _%s" % (in_param(m, mt), n) for mt, n in allm)
            explicit = "explicit " if len(allm) == 1 else ""
            inits = []
            if d.base is not None:
                inits.append("%s(%s)" % (d.base.cpp_name, ", ".join("_" + n for _mt, n in base_members)))
            for _mt, n in own:
                inits.append("%s(_%s)" % (n, n))
            L.append("    %s%s(%s)" % (explicit, d.name, params))
            if inits:
                L.append("        : " + ", ".join(inits))
            L.append("    {")
            L.append("    }")
        L.append("")
        for mt, n in own:
            L.append("    %s %s;" % (cpp_type(m, mt), n))
        L += ["};", ""]
        # equality follows the core's value rules: member by member
        L.append("inline bool operator==(const %s& a, const %s& b)" % (d.name, d.name))
        L.append("{")
        cmp = []
        if d.base is not None:
            cmp.append("static_cast<const %s&>(a) == static_cast<const %s&>(b)" % (d.base.cpp_name, d.base.cpp_name))
        for _mt, n in own:
            cmp.append("a.%s == b.%s" % (n, n))
        L.append("    return %s;" % (" && ".join(cmp) if cmp else "true"))
        L.append("}")
        L.append("inline bool operator!=(const %s& a, const %s& b) { return !(a == b); }" % (d.name, d.name))
        L += ["", ns_close(d), ""]
        return "\n".join(L)

    def constants_header(self, d):
        m = self.model
        L = ["// Generated from IDL: do not edit.", "#pragma once", "",
             "#include <orv/genbase.hxx>", "", "namespace %s::%s {" % (d.cpp_ns, d.name)]
        for ctype, cname, value, _w in d.consts:
            t = m.real(ctype).name
            L.append("constexpr %s %s = %s;" % (self.const_cpp_type(t), cname, self.const_literal(t, value)))
        L += ["} // namespace %s::%s" % (d.cpp_ns, d.name), ""]
        return "\n".join(L)

    @staticmethod
    def const_cpp_type(t):
        if t == "string":
            return "const char16_t*"
        return BASIC_TYPES[t][1]

    @staticmethod
    def const_literal(t, value):
        if t == "boolean":
            return "true" if value else "false"
        if t == "string":
            return "u" + c_str(value)
        if t in ("float", "double"):
            s = repr(float(value))
            if "e" not in s and "." not in s and "inf" not in s:
                s += ".0"
            return s + ("f" if t == "float" else "")
        if t == "char":
            return "u'\\u%04x'" % value
        if t == "hyper":
            if value == -2 ** 63:
                return "(-SAL_CONST_INT64(9223372036854775807) - 1)"
            return "SAL_CONST_INT64(%d)" % value
        if t == "unsigned hyper":
            return "SAL_CONST_UINT64(%d)" % value
        if t == "long":
            if value == -2 ** 31:
                return "(-2147483647 - 1)"
            return "%d" % value if value < 2 ** 31 else "static_cast<::sal_Int32>(%du)" % value
        if t == "unsigned long":
            return "%du" % value
        if t == "byte" and value > 127:
            return "static_cast<::sal_Int8>(%d)" % (value - 256)
        return "%d" % value

    # -- the .cxx files: type tables, dispatchers, proxies
    def emit_sources(self, decls, src_path, table_name, self_register):
        m = self.model
        L = ["// Generated from IDL: do not edit.",
             "#include <orv/genimpl.hxx>", ""]
        incs = set()
        for d in decls:
            if d.kind in ("interface", "struct", "exception", "enum"):
                incs.add(include_of(d))
            if d.kind == "interface":
                deps = set()
                for _pos, _owner, mem in m.all_members(d):
                    if mem.kind == "attribute":
                        referenced_decls(m, mem.type, deps)
                    else:
                        referenced_decls(m, mem.ret, deps)
                        for _mode, ptype, _n, _w in mem.params:
                            referenced_decls(m, ptype, deps)
                for dep in deps:
                    if dep.kind in ("interface", "struct", "exception", "enum", "typedef"):
                        incs.add(include_of(dep))
        for i in sorted(incs):
            L.append("#include %s" % i)
        L += ["", "#include <cstddef>", "#include <new>", "",
              "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"", "",
              "namespace gen = ::com::tav::quor::orv::gen;", "", "namespace {", ""]
        entries = []
        for d in decls:
            ident = d.full.replace(".", "_")
            if d.kind in ("struct", "exception"):
                L += self.struct_table(d, ident)
            elif d.kind == "interface":
                L += self.interface_table(d, ident)
            elif d.kind == "enum":
                L.append("const char* const %s_names[] = { %s };" % (ident, ", ".join(c_str(n) for n, _v, _w in d.values)))
                L.append("const ::sal_Int32 %s_values[] = { %s };" % (ident, ", ".join("%d" % v for _n, v, _w in d.values)))
            elif d.kind == "constants":
                L += self.constants_table(d, ident)
            elif d.kind in ("service", "singleton"):
                L += self.service_table(d, ident)
            entries.append(self.entry(d, ident))
        L += ["", "const gen::TypeEntry s_entries[] = {"]
        L += ["    " + e + "," for e in entries]
        L += ["};", "", "} // namespace", "",
              "extern const gen::TypeTable %s;" % table_name,
              "const gen::TypeTable %s = { %d, s_entries };" % (table_name, len(entries)), ""]
        if self_register:
            L += ["namespace {", "const bool s_bRegistered = gen::registerTable(&%s);" % table_name, "}", ""]
        if not entries:
            L = L[:2] + ["", "namespace gen = ::com::tav::quor::orv::gen;",
                         "extern const gen::TypeTable %s;" % table_name,
                         "const gen::TypeTable %s = { 0, nullptr };" % table_name, ""]
        self.write(src_path, "\n".join(L))

    def entry(self, d, ident):
        m = self.model
        fields = {"name": c_str(d.full), "tc": "%d" % TC[d.kind.upper()]}
        kinds = {"interface", "struct", "exception", "enum"}
        if d.kind in ("struct", "exception"):
            fields.update(base=c_str(d.base.full) if d.base else "nullptr",
                          n="%d" % len(d.members), mnames="%s_mnames" % ident if d.members else "nullptr",
                          mtypes="%s_mtypes" % ident if d.members else "nullptr",
                          moff="%s_moff" % ident if d.members else "nullptr",
                          size="static_cast<::sal_Int32>(sizeof(%s))" % d.cpp_name,
                          align="static_cast<::sal_Int32>(alignof(%s))" % d.cpp_name)
            if d.kind == "exception":
                fields.update(exc="&%s_exc" % ident)
        elif d.kind == "interface":
            fields.update(base=c_str(d.base.full) if d.base else "nullptr",
                          n="%d" % len(d.members), imembers="%s_members" % ident if d.members else "nullptr",
                          bridge="&%s_bridge" % ident)
        elif d.kind == "enum":
            fields.update(n="%d" % len(d.values), enames="%s_names" % ident, evalues="%s_values" % ident,
                          edefault="%d" % d.values[0][1])
        elif d.kind == "typedef":
            fields.update(base=c_str(m.type_name(d.target)))
        elif d.kind == "constants":
            fields.update(n="%d" % len(d.consts), consts="%s_consts" % ident if d.consts else "nullptr")
        elif d.kind in ("service", "singleton"):
            fields.update(base=c_str(m.type_name(d.single)) if d.single is not None else "nullptr",
                          n="%d" % (len(d.interfaces) + len(d.services)),
                          exports="%s_exports" % ident if (d.interfaces or d.services) else "nullptr",
                          nprops="%d" % len(d.properties),
                          props="%s_props" % ident if d.properties else "nullptr")
        del kinds
        order = ["name", "tc", "base", "n", "mnames", "mtypes", "moff", "size", "align", "imembers",
                 "enames", "evalues", "edefault", "consts", "exports", "nprops", "props", "exc", "bridge"]
        vals = []
        for k in order:
            vals.append(fields.get(k, "0" if k in ("n", "size", "align", "edefault", "nprops") else "nullptr"))
        return "{ %s }" % ", ".join(vals)

    def struct_table(self, d, ident):
        m = self.model
        L = []
        if d.members:
            L.append("const char* const %s_mnames[] = { %s };" % (ident, ", ".join(c_str(n) for _t, n, _w in d.members)))
            L.append("const char* const %s_mtypes[] = { %s };" % (ident, ", ".join(c_str(m.type_name(t)) for t, _n, _w in d.members)))
            L.append("const ::sal_Int32 %s_moff[] = { %s };" % (ident, ", ".join(
                "static_cast<::sal_Int32>(offsetof(%s, %s))" % (d.cpp_name, n) for _t, n, _w in d.members)))
        if d.kind == "exception":
            L.append("const gen::ExceptionInfo %s_exc = {" % ident)
            L.append("    &typeid(%s)," % d.cpp_name)
            L.append("    [](const void* p) { throw *static_cast<const %s*>(p); }," % d.cpp_name)
            L.append("    [](void* buf) { try { throw; } catch (const %s& e) { new (buf) %s(e); } }," % (d.cpp_name, d.cpp_name))
            L.append("};")
        return L

    def constants_table(self, d, ident):
        m = self.model
        L = []
        if not d.consts:
            return L
        rows = []
        for ctype, cname, value, _w in d.consts:
            t = m.real(ctype).name
            tc = TC[BASIC_TYPES[t][0]]
            if t == "string":
                rows.append("{ %s, %d, 0, 0.0, u%s }" % (c_str(cname), tc, c_str(value)))
            elif t in ("float", "double"):
                rows.append("{ %s, %d, 0, %r, nullptr }" % (c_str(cname), tc, float(value)))
            elif t == "unsigned hyper":
                rows.append("{ %s, %d, static_cast<::sal_Int64>(SAL_CONST_UINT64(%d)), 0.0, nullptr }" % (c_str(cname), tc, value))
            elif t == "hyper" and value == -2 ** 63:
                rows.append("{ %s, %d, -SAL_CONST_INT64(9223372036854775807) - 1, 0.0, nullptr }" % (c_str(cname), tc))
            else:
                rows.append("{ %s, %d, SAL_CONST_INT64(%d), 0.0, nullptr }" % (c_str(cname), tc, int(value)))
        L.append("const gen::ConstantEntry %s_consts[] = {" % ident)
        L += ["    " + r + "," for r in rows]
        L.append("};")
        return L

    def service_table(self, d, ident):
        m = self.model
        L = []
        rows = []
        for ref, opt in d.interfaces:
            rows.append("{ %s, %d, %s }" % (c_str(m.type_name(ref)), TC["INTERFACE"], "true" if opt else "false"))
        for ref, opt in d.services:
            rows.append("{ %s, %d, %s }" % (c_str(ref.decl.full), TC["SERVICE"], "true" if opt else "false"))
        if rows:
            L.append("const gen::ServiceExport %s_exports[] = { %s };" % (ident, ", ".join(rows)))
        if d.properties:
            prow = []
            for ptype, pname, flags, _w in d.properties:
                prow.append("{ %s, %s, %d }" % (c_str(pname), c_str(m.type_name(ptype)), self.attr_flags(flags)))
            L.append("const gen::PropertyEntry %s_props[] = { %s };" % (ident, ", ".join(prow)))
        return L

    @staticmethod
    def attr_flags(flags):
        # bit values of com.tav.quor.beans.PropertyAttribute
        bits = {"maybevoid": 1, "bound": 2, "constrained": 4, "transient": 8, "readonly": 16,
                "maybeambiguous": 32, "maybedefault": 64, "removable": 128, "optional": 256}
        v = 0
        for f in flags:
            v |= bits.get(f, 0)
        return v

    def interface_table(self, d, ident):
        m = self.model
        L = []
        rows = []
        for i, mem in enumerate(d.members):
            if mem.kind == "attribute":
                rows.append("{ %s, %d, %s, %s, 0, nullptr, 0, nullptr, %d }" % (
                    c_str(mem.name), TC["INTERFACE_ATTRIBUTE"], c_str(m.type_name(mem.type)),
                    "true" if mem.readonly else "false", self.attr_flags(mem.flags)))
            else:
                pname = "%s_p%d" % (ident, i)
                ename = "%s_e%d" % (ident, i)
                if mem.params:
                    L.append("const gen::ParamEntry %s[] = { %s };" % (pname, ", ".join(
                        "{ %s, %s, %s, %s }" % (c_str(n), c_str(m.type_name(t)),
                                                "true" if mode in ("in", "inout") else "false",
                                                "true" if mode in ("out", "inout") else "false")
                        for mode, t, n, _w in mem.params)))
                if mem.raises:
                    L.append("const char* const %s[] = { %s };" % (ename, ", ".join(
                        c_str(m.type_name(e)) for e in mem.raises)))
                rows.append("{ %s, %d, %s, %s, %d, %s, %d, %s, 0 }" % (
                    c_str(mem.name), TC["INTERFACE_METHOD"], c_str(m.type_name(mem.ret)),
                    "true" if mem.oneway else "false", len(mem.params), pname if mem.params else "nullptr",
                    len(mem.raises), ename if mem.raises else "nullptr"))
        if rows:
            L.append("const gen::MemberEntry %s_members[] = {" % ident)
            L += ["    " + r + "," for r in rows]
            L.append("};")
        L += self.bridge_code(d, ident)
        return L

    def bridge_code(self, d, ident):
        """The dispatcher (binary call -> C++ virtual call) and the proxy (C++ call -> binary call)."""
        m = self.model
        L = []
        cls = d.cpp_name
        allm = m.all_members(d)
        # dispatcher
        L.append("void %s_dispatch(::com::tav::quor::orv::XInterface* pObj, ::sal_Int32 nPos, gen::StubCall& rCall)" % ident)
        L.append("{")
        if allm:
            L.append("    %s* p = static_cast<%s*>(pObj);" % (cls, cls))
            L.append("    switch (nPos)")
            L.append("    {")
            for pos, _owner, mem in allm:
                L.append("    case %d:" % pos)
                if mem.kind == "attribute":
                    t = cpp_type(m, mem.type)
                    if mem.readonly:
                        L.append("        new (rCall.ret()) %s(p->get%s());" % (t, mem.name))
                    else:
                        L.append("        if (rCall.ret())")
                        L.append("            new (rCall.ret()) %s(p->get%s());" % (t, mem.name))
                        L.append("        else")
                        L.append("            p->set%s(*static_cast<const %s*>(rCall.arg(0)));" % (mem.name, t))
                else:
                    args = []
                    for i, (mode, ptype, _n, _w) in enumerate(mem.params):
                        t = cpp_type(m, ptype)
                        args.append("*static_cast<%s*>(rCall.arg(%d))" % (t, i))
                    call = "p->%s(%s)" % (mem.name, ", ".join(args))
                    if self.ret_type(mem) == "void":
                        L.append("        %s;" % call)
                    else:
                        L.append("        new (rCall.ret()) %s(%s);" % (self.ret_type(mem), call))
                L.append("        return;")
            L.append("    default:")
            L.append("        rCall.unknownMember();")
            L.append("    }")
        else:
            L.append("    (void)pObj;")
            L.append("    (void)nPos;")
            L.append("    rCall.unknownMember();")
        L.append("}")
        L.append("")
        # proxy
        pcls = "%s_Proxy" % ident
        L.append("class %s final : public %s" % (pcls, cls))
        L.append("{")
        L.append("    gen::ProxyCore m_aCore;")
        L.append("")
        L.append("public:")
        L.append("    explicit %s(const gen::ProxyInit& rInit) : m_aCore(rInit, this) {}" % pcls)
        L.append("    ~%s() = default;" % pcls)
        L.append("    ::com::tav::quor::orv::Any queryInterface(const ::com::tav::quor::orv::Type& rType) override")
        L.append("    {")
        L.append("        return m_aCore.queryInterface(rType);")
        L.append("    }")
        L.append("    void acquire() noexcept override { m_aCore.acquire(); }")
        L.append("    void release() noexcept override { m_aCore.release(); }")
        for pos, _owner, mem in allm:
            if mem.kind == "attribute":
                t = cpp_type(m, mem.type)
                L.append("    %s get%s() override" % (t, mem.name))
                L.append("    {")
                L.append("        %s aRet{};" % t)
                L.append("        m_aCore.call(%d, &aRet, nullptr);" % pos)
                L.append("        return aRet;")
                L.append("    }")
                if not mem.readonly:
                    L.append("    void set%s(%s _value) override" % (mem.name, in_param(m, mem.type)))
                    L.append("    {")
                    L.append("        void* aArgs[] = { const_cast<%s*>(&_value) };" % t)
                    L.append("        m_aCore.call(%d, nullptr, aArgs);" % pos)
                    L.append("    }")
            else:
                rt = self.ret_type(mem)
                L.append("    %s %s(%s) override" % (rt, mem.name, self.param_list(mem)))
                L.append("    {")
                if mem.params:
                    ptrs = []
                    for mode, ptype, pname, _w in mem.params:
                        t = cpp_type(m, ptype)
                        if mode == "in":
                            ptrs.append("const_cast<%s*>(&%s)" % (t, pname))
                        else:
                            ptrs.append("&%s" % pname)
                    L.append("        void* aArgs[] = { %s };" % ", ".join(ptrs))
                args = "aArgs" if mem.params else "nullptr"
                if rt == "void":
                    L.append("        m_aCore.call(%d, nullptr, %s);" % (pos, args))
                else:
                    L.append("        %s aRet{};" % rt)
                    L.append("        m_aCore.call(%d, &aRet, %s);" % (pos, args))
                    L.append("        return aRet;")
                L.append("    }")
        L.append("};")
        L.append("")
        L.append("const gen::BridgeInfo %s_bridge = {" % ident)
        L.append("    &%s_dispatch," % ident)
        L.append("    [](const gen::ProxyInit& rInit) -> ::com::tav::quor::orv::XInterface* { return static_cast<%s*>(new %s(rInit)); }," % (cls, pcls))
        L.append("    [](::com::tav::quor::orv::XInterface* p) { delete static_cast<%s*>(static_cast<%s*>(p)); }," % (pcls, cls))
        L.append("    [](void* p) -> ::com::tav::quor::orv::XInterface* { return static_cast<%s*>(p); }," % cls)
        L.append("};")
        L.append("")
        return L


# ----------------------------------------------------------------------------------------------
# Driver


def collect(paths):
    files = []
    for p in paths:
        if os.path.isdir(p):
            for root, _dirs, names in os.walk(p):
                for n in names:
                    if n.endswith(".idl"):
                        files.append(os.path.join(root, n))
        else:
            files.append(p)
    return sorted(files)


def load(files, model, emit):
    for f in files:
        try:
            with open(f, "r", encoding="utf-8") as fh:
                text = fh.read()
        except OSError as e:
            raise IdlError(None, "cannot read %s: %s" % (f, e.strerror))
        before = len(model.order)
        Parser(f, text, model.decls, model.order).parse_file()
        for d in model.order[before:]:
            d.emit = emit


def shard(decls, count):
    """Groups whole modules into `count` files of similar size, so that a file holds few modules."""
    modules = {}
    for d in decls:
        modules.setdefault(".".join(d.module), []).append(d)
    shards = [[] for _ in range(count)]
    for name in sorted(modules, key=lambda k: (-len(modules[k]), k)):
        target = min(range(count), key=lambda i: len(shards[i]))
        shards[target].extend(modules[name])
    return shards


def main(argv=None):
    ap = argparse.ArgumentParser(description="IDL compiler of the component model")
    ap.add_argument("inputs", nargs="*", help="IDL files or directories to generate code for")
    ap.add_argument("--reference", action="append", default=[],
                    help="IDL files or directories whose types are known but not emitted")
    ap.add_argument("--include-dir", help="where the headers go")
    ap.add_argument("--source-dir", help="where the .cxx files go")
    ap.add_argument("--shards", type=int, default=1, help="number of .cxx files")
    ap.add_argument("--table-prefix", default="orv_gen_table_",
                    help="symbol prefix of the generated type tables")
    ap.add_argument("--stamp", help="file touched after a successful run")
    ap.add_argument("--self-register", action="store_true",
                    help="tables register themselves when their library is loaded")
    ap.add_argument("--index", help="name of an array of all tables, written to types_index.cxx")
    args = ap.parse_args(argv)

    model = Model()
    try:
        ref_files = collect(args.reference)
        in_files = [f for f in collect(args.inputs) if f not in set(ref_files)]
        if not in_files:
            raise IdlError(None, "no IDL input")
        load(ref_files, model, False)
        load(in_files, model, True)
        model.analyse()
    except IdlError as e:
        print(str(e), file=sys.stderr)
        return 1

    if args.include_dir:
        em = Emitter(model, args.include_dir)
        emitted = [d for d in model.order if d.emit]
        for d in emitted:
            if d.kind in ("enum", "interface", "struct", "exception", "typedef"):
                em.emit_fwd(d)
            em.emit_header(d)
        if args.source_dir:
            names = []
            for i, group in enumerate(shard(emitted, args.shards)):
                names.append("%s%02d" % (args.table_prefix, i))
                em.emit_sources(group, os.path.join(args.source_dir, "types_%02d.cxx" % i),
                                names[-1], args.self_register)
            if args.index:
                L = ["// Generated from IDL: do not edit.", "#include <orv/genimpl.hxx>", "",
                     "namespace gen = ::com::tav::quor::orv::gen;", ""]
                L += ["extern const gen::TypeTable %s;" % n for n in names]
                L += ["", "extern const gen::TypeTable* const %s[];" % args.index,
                      "const gen::TypeTable* const %s[] = { %s, nullptr };" % (
                          args.index, ", ".join("&" + n for n in names)), ""]
                em.write(os.path.join(args.source_dir, "types_index.cxx"), "\n".join(L))
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
