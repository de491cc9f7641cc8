#!/usr/bin/python3
"""Holds two code-style rules of docs/ARCHITECTURE.md over the product's C++ code.

  long-function  a function body over MAX_LINES lines (header to closing brace) that is
                 neither a dispatch (mostly switch statements, chains of cases or data
                 tables) nor opens with its contract: a comment directly above the header
                 or as the first thing in the body; or, either way, over HARD_MAX_LINES
                 (LENGTHS_KEPT lists the few longer bodies at their length, only to shrink)
  empty-catch    a catch block with nothing in it, not even a comment saying why going on
                 is safe
  numeric-case   more bare numeric case labels (`case 12:`, `case 0x1F:`) in a file than
                 tools/code-rules-allowed.txt allows it: a number that has a name is cased by
                 its name, so the counts there only go down (a file not listed allows none)
  silent-catch   more catch blocks that hold nothing but a comment than that file allows it:
                 an error dropped on purpose goes through cppo::logDroppedException(), the
                 one log QUOR_LOG_DROPPED switches on, so that a dropped error can be seen
  swallowing-catch  more catch blocks than that file allows it whose whole body turns the
                 error into plain values (`bOk = false;`, `return false;`, `return nullptr;`,
                 `return {};`, `return;`) or goes on (`continue;`, `break;`) with neither a
                 call of cppo::logDroppedException() nor a comment saying why that is safe
  hand-tempdir   more calls of mkdtemp in a test, benchmark or fuzzer than that file allows it:
                 a test's directory is a quortest::TempDir (tools/testsupport/tempdir.hxx), made
                 and removed in one place
  first-line     more files without a first line saying what they are, in one folder, than
                 tools/code-rules-allowed.txt allows that folder: each file opens with a comment
                 of at least MIN_FIRST_LINE_WORDS words (a folder not listed allows none)
  member-spelling  more member names of the other spelling declared in a file than that file
                 allows it: each library spells the data members it declares one way
                 (MEMBER_SPELLING below), `m_nCount` or `mnCount`; another library's members
                 keep their names where they are used

tools/code-rules.py [--list] [--changed [BASE]] [FILE...]
  no argument    every tracked product file (not tests, fuzzers or benchmarks)
  --changed      only the product files changed against BASE (default: origin/main, else HEAD)
  FILE...        these files (tests too), relative to the current directory
  --list         print every finding and exit 0 (a work list); otherwise findings fail

The scan knows comments, string, character and raw string literals, digit separators and
preprocessor lines; it needs no compiler, so the whole tree takes a few seconds.
"""

import bisect
import os
import re
import subprocess
import sys

MAX_LINES = 100
# A contract or a dispatch excuses length only up to here.
HARD_MAX_LINES = 120
# The bodies an exemption let past HARD_MAX_LINES when the limit came down to it (a contract's
# from 150 lines, a dispatch's from none), each at its length then: one may shrink (and leave
# the list once within the limit) but not grow, and no body joins the list.
LENGTHS_KEPT = {
    ("connectivity/source/drivers/dbase/source/file/dbffile.cxx",
     "DbfTable::setValue"): 141,
    ("connectivity/source/drivers/file/interpreter/src/fcomp.cxx",
     "OPredicateCompiler::executeFunction"): 243,
    ("connectivity/source/drivers/hsqldb/source/driver.cxx",
     "ODriverDelegator::connect"): 145,
    ("connectivity/source/drivers/odbc/source/ODatabaseMetaData.cxx",
     "ODatabaseMetaData::supportsConvert"): 133,
    ("connectivity/source/drivers/odbc/source/OTools.cxx",
     "OTools::bindData"): 125,
    ("dbaccess/source/ui/app/appcontroller.cxx",
     "OApplicationController::GetState"): 162,
    ("dbaccess/source/ui/control/fielddesccontrol.cxx",
     "OFieldDescControl::CreateRow"): 121,
    ("goodies/filters/pictimport/ipict.cxx",
     "PictReader::ReadData"): 122,
    ("platform/ado/source/schema.cxx",
     "runSchema"): 211,
    ("platform/ado/source/values.cxx",
     "BoundParameters::bind"): 132,
    ("platform/chartmodel/source/chartmodel.cxx",
     "ChartModel::storeToStorage"): 122,
    ("platform/dataaccess/src/databasedocument.cxx",
     "readDatabaseContent"): 136,
    ("platform/dataaccess/src/databasedocument.cxx",
     "writeDatabaseContent"): 134,
    ("platform/guikit/src/cairorender.cxx",
     "CairoRenderer::drawText"): 132,
    ("platform/guikit/src/cairorender.cxx",
     "CairoRenderer::execute"): 262,
    ("platform/guikit/src/x11/x11display.cxx",
     "X11Display::handleEvent"): 158,
    ("platform/javaenv/source/javaenv.cxx",
     "fromJava"): 131,
    ("platform/odfio/src/odfimport.cxx",
     "child"): 228,
    ("platform/odfio/src/pathdata.cxx",
     "ParsePath"): 148,
    ("platform/pptexport/src/pptexport.cxx",
     "documentStream"): 129,
    ("platform/shapekit/src/attrfielddlg.cxx",
     "QvxAttrFieldDialog::QvxAttrFieldDialog"): 122,
    ("platform/shapekit/src/svdaction.cxx",
     "QdrView::EndAction"): 123,
    ("platform/shapekit/src/svdaction.cxx",
     "QdrView::GetSnapPos"): 126,
    ("platform/shapekit/src/svdpaint.cxx",
     "QdrPaintObject"): 139,
    ("platform/shapekit/src/tablecontroller.cxx",
     "TableController::Execute"): 145,
    ("platform/slideshow/source/showanimated.cxx",
     "AnimatedShapes::Prepare"): 126,
    ("platform/slideshow/source/showshapes.cxx",
     "PaintPart"): 125,
    ("platform/slideshow/source/showshapes.cxx",
     "SplitShape"): 135,
    ("platform/slideshow/source/showtimeline.cxx",
     "ShowTimeline::Build"): 137,
    ("platform/slideshow/source/showtransition.cxx",
     "maskAt"): 163,
    ("platform/utilkit/src/charclass.cxx",
     "CharClass::parseAnyToken"): 131,
    ("qd/docmodel/stdstyles.cxx",
     "QdDrawDocument::CreateDefaultGraphicStyles"): 135,
    ("qd/docmodel/stlpool.cxx",
     "QdStyleSheetPool::CreateLayoutSheets"): 126,
    ("qd/docmodel/stlprops.cxx",
     "QdStyleSheet::GetStylePropertyMap"): 170,
    ("qd/drawviewsh/drawrulerstate.cxx",
     "DrawViewShell::ExecuteRulerCommands"): 127,
    ("qd/drawviewsh/drawviewshell.cxx",
     "DrawViewShell::InitInterface_Impl"): 147,
    ("qd/drawviewsh/outlineviewshell.cxx",
     "OutlineViewShell::ExecuteCommands"): 135,
    ("qd/drawviewsh/outlineviewshell.cxx",
     "OutlineViewShell::GetMenuState"): 164,
    ("qd/filter/xml/odfmodel.cxx",
     "makeShape"): 135,
    ("qd/filter/xml/qdxmlwrp.cxx",
     "QdXMLFilter::ImportDocument"): 126,
    ("qd/func/fuoaprms.cxx",
     "FuObjectAnimationParameters::DoExecute"): 143,
    ("qd/module/fieldvalues.cxx",
     "QdModule::ComputeFieldText"): 123,
    ("qd/unoapi/unodrawpage.cxx",
     "QdGenericDrawPage::setPropertyValue"): 188,
    ("qd/unoapi/unosettings.cxx",
     "writeValue"): 142,
    ("qd/view/textobjectbar.cxx",
     "TextObjectBar::executeAttribute"): 157,
    ("qd/viewshell/frameview.cxx",
     "FrameView::ReadUserDataSequence"): 147,
    ("qd/viewshell/viewshellcmds.cxx",
     "ViewShell::createOrDuplicatePage"): 125,
    ("quormath/source/mathmodel.cxx",
     "QmModel::ApplyPropertyValues"): 172,
    ("quormath/source/mmlexport.cxx",
     "Writer::Emit"): 144,
    ("quormath/source/mmlimport.cxx",
     "Importer::End"): 152,
    ("quormath/source/view.cxx",
     "QmViewShell::Execute"): 165,
    ("reportdesign/source/ui/designer/reportcontroller.cxx",
     "OReportController::Execute"): 122,
    ("reportdesign/source/ui/designer/reportcontroller.cxx",
     "OReportController::GetState"): 175,
}
# A body at least this share of whose lines are switch statements, case chains or tables
# is a dispatch: its length is the length of its table.
DISPATCH_SHARE = 0.6
# A contract says something: a comment of fewer words is a label, not a promise.
MIN_CONTRACT_WORDS = 3

# A first line says what the file is: a comment of a few words, not a label or a mode line.
MIN_FIRST_LINE_WORDS = 4

SOURCE_SUFFIXES = (".cxx", ".hxx", ".h", ".c", ".cpp", ".hpp")
# Tests, fuzzers and benchmarks are not product code; their long bodies are case tables.
EXCLUDED_DIRS = ("qa", "fuzz", "bench")

_LEXEME = re.compile(
    r"""(?=[\#/"'uURL0-9])(?:                                  # each starts so: skip the rest
      (?P<pre>\#(?:\\\n|[^\n])*)                                  # preprocessor line
    | (?P<line>//(?:\\\n|[^\n])*)                                # line comment
    | (?P<block>/\*.*?\*/)                                       # block comment
    | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s"]{0,16})\(.*?\)(?P=delim)")  # raw string
    | (?P<str>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")                  # string
    | (?P<num>\b[0-9](?:[\w.]|'(?=\w))*)                         # number, with separators
    | (?P<chr>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')                  # character
    )""",
    re.VERBOSE | re.DOTALL | re.MULTILINE,
)

_BLANKS = re.compile(r"\s*")
_LINE_GAP = re.compile(r"[ \t]*\n?[ \t]*")


class Source:
    """A file's text with comments and literals blanked (newlines kept), so that braces,
    parentheses and keywords in `code` are real; `comments` holds the comment spans."""

    def __init__(self, text):
        self.text = text
        self.comments = []
        parts = []
        last = 0
        for m in _LEXEME.finditer(text):
            kind = m.lastgroup if m.lastgroup != "delim" else "raw"
            if kind == "num":
                continue
            start, end = m.span()
            parts.append(text[last:start])
            piece = m.group(0)
            if kind in ("line", "block"):
                self.comments.append((start, end))
                parts.append(_blank(piece))
            elif kind == "pre":
                parts.append(_blank(piece))
            else:
                # Keep the quotes, so that `extern "C"` still reads as a linkage block.
                q = piece.index(piece[-1])
                parts.append(piece[:q] + piece[-1] + _blank(piece[q + 1 : -1]) + piece[-1])
            last = end
        parts.append(text[last:])
        self.code = "".join(parts)
        self._comment_starts = [c[0] for c in self.comments]
        self._comment_ends = [c[1] for c in self.comments]
        self._line_starts = [0]
        for m in re.finditer(r"\n", text):
            self._line_starts.append(m.end())

    def line_of(self, pos):
        lo, hi = 0, len(self._line_starts)
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self._line_starts[mid] <= pos:
                lo = mid
            else:
                hi = mid
        return lo + 1

    def comment_in(self, start, end):
        """Whether a comment lies between `start` and `end`."""
        i = bisect.bisect_left(self._comment_ends, start + 1)
        return i < len(self.comments) and self.comments[i][0] < end

    def comment_above(self, pos):
        """The comment lines that end on the line directly above the one holding `pos`, each
        starting its own line, joined; None when there are none."""
        text = self.text
        edge = text.rfind("\n", 0, pos) + 1
        i = bisect.bisect_right(self._comment_ends, edge)
        parts = []
        while i > 0:
            start, end = self.comments[i - 1]
            between = text[end:edge]
            line_start = text.rfind("\n", 0, start) + 1
            if between.strip() or between.count("\n") != 1 or text[line_start:start].strip():
                break
            parts.insert(0, text[start:end])
            edge = line_start
            i -= 1
        return "\n".join(parts) if parts else None

    def comment_at(self, pos):
        """The comment that starts at the first non-blank character from `pos`, with the line
        comments that directly follow it, joined; None when code comes first."""
        text = self.text
        pos = _BLANKS.match(text, pos).end()
        i = bisect.bisect_left(self._comment_starts, pos)
        parts = []
        while i < len(self.comments) and self.comments[i][0] == pos:
            start, end = self.comments[i]
            parts.append(text[start:end])
            pos = _LINE_GAP.match(text, end).end()
            i += 1
        return "\n".join(parts) if parts else None


def _blank(piece):
    return re.sub(r"[^\n]", " ", piece)


_OPEN = {"(": ")", "[": "]", "{": "}"}
_PAIR = {o: re.compile(re.escape(o) + "|" + re.escape(c)) for o, c in _OPEN.items()}


def _match(code, pos):
    """Index just past the bracket that closes the one at `pos` (len(code) if none does)."""
    opening = code[pos]
    depth = 0
    for m in _PAIR[opening].finditer(code, pos):
        depth += 1 if m.group(0) == opening else -1
        if depth == 0:
            return m.end()
    return len(code)


class Finding:
    def __init__(self, path, line, rule, detail):
        self.path, self.line, self.rule, self.detail = path, line, rule, detail

    def __str__(self):
        return f"{self.path}:{self.line}: {self.rule}: {self.detail}"


_KEYWORDS_NOT_FUNCTIONS = {"if", "for", "while", "switch", "catch", "return", "sizeof",
                           "decltype", "alignof", "static_assert", "noexcept", "requires"}


def _top_level(text):
    """`text` with everything inside (), [] and <> removed, so its top-level words remain."""
    out = []
    depth = 0
    angle = 0
    i = 0
    while i < len(text):
        c = text[i]
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif depth == 0 and c == "<" and text[i + 1 : i + 2] != "<" and not text[i - 1 : i] == "<":
            angle += 1
        elif depth == 0 and c == ">" and angle and text[i - 1 : i] != "-":
            angle -= 1
        elif depth == 0 and angle == 0:
            out.append(c)
        i += 1
    return "".join(out)


def _function_name(header):
    """The declarator name of a function header: the qualified name before its parameters."""
    h = re.sub(r"\boperator\s*(\(\s*\)|[^\s(]+)", lambda m: "operator" + m.group(1).replace(" ", ""),
               header)
    depth = 0
    for i, c in enumerate(h):
        if c == "<":
            depth += 1
        elif c == ">" and depth:
            depth -= 1
        elif c == "(" and depth == 0:
            m = re.search(r"([~\w:]+(?:<[^()]*>)?(?:operator\S*)?)\s*$", h[:i])
            if m and m.group(1) not in _KEYWORDS_NOT_FUNCTIONS and m.group(1) != "operator":
                return m.group(1)
            if h[:i].rstrip().endswith("operator"):
                continue
            return None
    return None


def _classify(header):
    """'scope' (namespace, linkage, class: look inside), 'function', or 'skip' (a brace
    initializer, an enum, anything else whose braces hold no function)."""
    h = " ".join(header.split())
    h = re.sub(r"^(\[\[.*?\]\]\s*)+", "", h)
    if re.match(r"^(inline\s+)?namespace\b", h) or re.match(r'^extern\s*"\s*"$', h):
        return "scope"
    if not re.search(r"\b(enum|class|struct|union)\b|=", h):
        return "function" if "(" in h and _function_name(h) is not None else "skip"
    top = _top_level(re.sub(r"^template\s*<.*?>\s*(?=\w)", "", h))
    if re.search(r"\benum\b", top):
        return "skip"
    if re.search(r"\b(class|struct|union)\b", top):
        return "scope"
    if "=" in re.sub(r"operator\s*[^\s(]*", "", top) or "(" not in h:
        return "skip"
    if _function_name(h) is None:
        return "skip"
    return "function"


def _has_initializers(header):
    """Whether a function header ends in a constructor's member initializer list."""
    p = header.find("(")
    if p < 0:
        return False
    after = header[_match(header, p):]
    return re.search(r"(?<!:):(?!:)", after) is not None


def _dispatch_share(code, start, end):
    """The share of the body's non-blank lines that lie in switch statements, in chains of
    `else if` cases and in brace-initialised tables."""
    body = code[start:end]
    covered = [False] * (body.count("\n") + 1)

    def cover(a, b):
        la, lb = body.count("\n", 0, a), body.count("\n", 0, b)
        for i in range(la, lb + 1):
            covered[i] = True

    for m in re.finditer(r"\bswitch\s*\(", body):
        p = _match(body, m.end() - 1)
        q = body.find("{", p)
        if q >= 0:
            cover(m.start(), _match(body, q) - 1)
    for m in re.finditer(r"=\s*\{", body):
        q = m.end() - 1
        cover(m.start(), _match(body, q) - 1)
    # A chain of at least four `else if` arms is a table of cases written as ifs.
    arms = [m.start() for m in re.finditer(r"\belse\s+if\b", body)]
    run = []
    for a in arms:
        if run and body.count("\n", run[-1], a) > 12:
            if len(run) >= 4:
                cover(run[0], run[-1])
            run = []
        run.append(a)
    if len(run) >= 4:
        cover(run[0], _chain_end(body, run[-1]))
    lines = body.split("\n")
    total = sum(1 for line in lines if line.strip())
    inside = sum(1 for i, line in enumerate(lines) if line.strip() and covered[i])
    return inside / total if total else 0.0


def _chain_end(body, pos):
    q = body.find("{", pos)
    s = body.find(";", pos)
    if q >= 0 and (s < 0 or q < s):
        return _match(body, q) - 1
    return s if s >= 0 else pos


def _is_contract(comment):
    if comment is None:
        return False
    words = re.findall(r"[A-Za-z]{2,}", comment)
    if re.search(r"clang-format|NOLINT", comment):
        return False
    return len(words) >= MIN_CONTRACT_WORDS


_SCOPE_STOP = re.compile(r"[;{}(\[]")
_ACCESS_LABEL = re.compile(r"\s*\b(?:public|protected|private)\s*:(?!:)")


class Scanner:
    def __init__(self, path, text):
        self.path = path
        self.src = Source(text)
        self.code = self.src.code
        self.findings = []

    def run(self):
        self._scope(0, len(self.code))
        self._empty_catches()
        return self.findings

    def _scope(self, start, end):
        """Walks a declaration scope: each `{` opens a scope, a function body or an initializer."""
        code = self.code
        header_start = start
        i = start
        while i < end:
            m = _SCOPE_STOP.search(code, i, end)
            if not m:
                break
            i = m.start()
            c = code[i]
            if c in ";}":
                header_start = i + 1
                i += 1
                continue
            if c in "([":
                i = _match(code, i)
                continue
            # An access label before a member starts no part of its header.
            label = _ACCESS_LABEL.match(code, header_start, i)
            while label:
                header_start = label.end()
                label = _ACCESS_LABEL.match(code, header_start, i)
            header = code[header_start:i]
            kind = _classify(header)
            if kind == "function":
                body_open = self._body_brace(header_start, i)
                if body_open is None:
                    i = _match(code, i)
                    continue
                close = _match(code, body_open)
                self._function(header_start, body_open, close)
                i = close
                header_start = i
            elif kind == "scope":
                close = _match(code, i)
                self._scope(i + 1, close - 1)
                i = close
                header_start = i
            else:
                i = _match(code, i)
        return

    def _body_brace(self, header_start, brace):
        """The brace that opens the body: past a constructor's member initializers `m_a{x}`."""
        code = self.code
        if not _has_initializers(code[header_start:brace]):
            return brace
        i = brace
        while True:
            before = code[header_start:i].rstrip()
            if not before or not (before[-1].isalnum() or before[-1] in "_>"):
                return i
            # A member initializer: skip it and look for the next brace.
            close = _match(code, i)
            j = close
            while j < len(code):
                c = code[j]
                if c == "{":
                    break
                if c in "([":
                    j = _match(code, j)
                    continue
                if c in ";}":
                    return None
                j += 1
            if j >= len(code):
                return None
            i = j

    def _function(self, header_start, body_open, close):
        src = self.src
        header = self.code[header_start:body_open]
        first = header_start + len(header) - len(header.lstrip())
        line_first = src.line_of(first)
        n = src.line_of(close - 1) - line_first + 1
        if n <= MAX_LINES:
            return
        excused = _dispatch_share(self.code, body_open + 1, close - 1) >= DISPATCH_SHARE or (
            _is_contract(src.comment_above(first)) or _is_contract(src.comment_at(body_open + 1)))
        name = _function_name(" ".join(header.split())) or "?"
        limit = max(HARD_MAX_LINES, LENGTHS_KEPT.get((self.path, name), 0))
        if excused and n <= limit:
            return
        why = f"over {limit} lines" if excused else "no contract comment and no dispatch"
        self.findings.append(Finding(self.path, line_first, "long-function",
                                     f"{name} has {n} lines and {why}"))

    def _empty_catches(self):
        code = self.code
        for at, start, end in _catch_bodies(self.src):
            if code[start:end].strip() or self.src.comment_in(start - 1, end + 1):
                continue
            what = " ".join(code[code.index("(", at) + 1 : code.rindex(")", at, start)].split())
            self.findings.append(Finding(self.path, self.src.line_of(at), "empty-catch",
                                         f"catch ({what}) is empty and says not why"))


_NUMERIC_CASE = re.compile(r"\bcase\s+-?(?:0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*\s*(?::|\.\.\.)")
ALLOWED_FILE = "tools/code-rules-allowed.txt"

# How each library spells its data members: "m_" (`m_nCount`) or "m" (`mnCount`, the office's
# other spelling, kept where the design names the classes so). The longest prefix decides.
MEMBER_SPELLING_DEFAULT = "m_"
MEMBER_SPELLING = {
    prefix: "m"
    for prefix in (
        "platform/basetools/", "platform/itemstore/", "platform/guikit/", "platform/uitools/",
        "platform/appframe/", "platform/shapekit/", "platform/storagekit/", "platform/odfio/",
        "platform/slideshow/", "platform/geombase/", "platform/canvasutil/", "platform/mediakit/",
        "platform/utilkit/", "platform/awtbridge/", "quormath/", "goodies/", "qd/", "i18npool/")
}
_MEMBER_NAMES = {
    "m_": re.compile(r"\bm_[A-Za-z]\w*"),
    "m": re.compile(r"\bm[abcdefhilnoprstux][A-Z]\w*"),
}


def _catch_bodies(src):
    """(catch position, body start, body end) of each catch block, braces excluded."""
    code = src.code
    for m in re.finditer(r"\bcatch\s*\(", code):
        p = _match(code, m.end() - 1)
        b = re.match(r"\s*\{", code[p:])
        if b:
            open_ = p + b.end() - 1
            yield m.start(), open_ + 1, _match(code, open_) - 1


# A value that carries nothing of the error: a literal, a name, `{}`, or an empty value made
# by a type's name (`OUString()`, `std::string{}`). A call of a function (lower case, or a C
# interface's `PyErr_NoMemory()`) may report the error, and a member of the caught exception
# (`e.Message`) carries it, so neither is plain.
_PLAIN_VALUE = re.compile(
    r"""-?(?:[0-9][\w.']*|\w+(?:::\w+)*|(?:u8|u|U|L)?"\s*"|\{\s*\}
          |(?:std::\w+|(?:\w+::)*[A-Z][A-Za-z0-9]*)(?:<[\w:,\s<>*&]*>)?\s*(?:\(\s*\)|\{\s*\}))""",
    re.VERBOSE)
# The statements of a body that drops the error: plain values stored (`bOk = false;`), then
# perhaps a return of one, a continue or a break.
_STORE = r"[A-Za-z_*][\w.\->\[\]:*]*\s*=\s*(?P<stored>[^;=]+?)\s*;"
_SWALLOWING_BODY = re.compile(
    rf"(?:{_STORE}\s*)*(?:(?:return(?:\s+(?P<value>[^;]*?))?|continue|break)\s*;)?")
_STORES = re.compile(_STORE)
_CAUGHT_NAME = re.compile(r"(\w+)\s*$")


def _caught_name(src, at, start):
    """The name the catch gives its exception (`e` of `catch (const E& e)`), or None."""
    header = src.code[src.code.index("(", at) + 1 : src.code.rindex(")", at, start)].strip()
    words = re.findall(r"\w+", header)
    m = _CAUGHT_NAME.search(header)
    return m.group(1) if m and len(words) > 1 and not header.endswith(("&", "*")) else None


def swallowing_catches(text):
    """The lines of the catch blocks whose code only stores plain values and then perhaps
    does `return PLAIN;`, `return;`, `continue;` or `break;`, and that hold no comment (a call
    of the log is code, so a body with it never matches). The caught exception and a text
    that is not empty carry the error, so they are not plain."""
    src = Source(text)
    lines = []
    for at, start, end in _catch_bodies(src):
        body = src.code[start:end].strip()
        m = _SWALLOWING_BODY.fullmatch(body)
        if not body or not m or src.comment_in(start - 1, end + 1):
            continue
        # The code has its literals blanked; the values are read from the text itself.
        offset = start + (len(src.code[start:end]) - len(src.code[start:end].lstrip()))
        original = src.text[offset : offset + len(body)]
        values = [s.group("stored") for s in _STORES.finditer(original)]
        tail = _SWALLOWING_BODY.fullmatch(original)
        if tail and tail.group("value") is not None:
            values.append(tail.group("value"))
        caught = _caught_name(src, at, start)
        if all(_PLAIN_VALUE.fullmatch(v.strip()) and v.strip() != caught for v in values):
            lines.append(src.line_of(at))
    return lines


def silent_catches(text):
    """The number of catch blocks whose body is only comments (code blank, a comment in it)."""
    src = Source(text)
    return sum(1 for _, start, end in _catch_bodies(src)
               if not src.code[start:end].strip() and src.comment_in(start - 1, end + 1))


def numeric_case_labels(text):
    """The number of case labels that are bare numbers, outside comments and literals."""
    return len(_NUMERIC_CASE.findall(Source(text).code))


def member_spelling_of(path):
    best = ""
    for prefix in MEMBER_SPELLING:
        if path.startswith(prefix) and len(prefix) > len(best):
            best = prefix
    return MEMBER_SPELLING[best] if best else MEMBER_SPELLING_DEFAULT


# What ends the name in a declaration `TYPE NAME ...`: the end of the statement, an initializer,
# an array bound, a bit field or the next name of the list (not `==` or `::`).
_DECLARATION_END = r"\s*(?:;|=(?!=)|\{|\[|:(?!:)|,)"
# Words before a name that make the line no declaration of it (`return mnCount;`).
_NOT_TYPES = {"return", "case", "throw", "delete", "else", "new", "goto", "sizeof", "co_return",
              "co_yield", "and", "or", "not", "typename", "using"}


def _declares(code, name):
    """Whether the code declares `name`: a type's last word, `>`, `*` or `&` before it."""
    for m in re.finditer(r"([\w>*&])\s*(?<![\w])" + re.escape(name) + r"\b" + _DECLARATION_END,
                         code):
        if m.group(1) == ">" and code[m.start(1) - 1:m.start(1)] == "-":
            continue  # another object's member: p->mnCount
        word = re.search(r"(\w+)\s*$", code[:m.start(1) + 1])
        if word and word.group(1) in _NOT_TYPES:
            continue
        return True
    return False


def misspelt_members(path, text):
    """The distinct member names in the spelling the file's library does not use that the file
    declares. A member of another library's class (a base's mutex, an event's position) is
    spelt as that library spells it wherever it is used."""
    other = "m" if member_spelling_of(path) == "m_" else "m_"
    code = Source(text).code
    names = set(_MEMBER_NAMES[other].findall(code))
    return len({n for n in names if _declares(code, n)})


def read_allowances(root):
    """{rule: {path: count}} from ALLOWED_FILE (lines `RULE PATH COUNT`)."""
    allowed = {}
    path = os.path.join(root, ALLOWED_FILE)
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            line = line.split("#", 1)[0].split()
            if len(line) == 3:
                allowed.setdefault(line[0], {})[line[1]] = int(line[2])
    return allowed


COUNTED_RULES = {
    "numeric-case": (lambda path, text: numeric_case_labels(text),
                     "bare numeric case labels", "case the enumerator that names each number"),
    "silent-catch": (lambda path, text: silent_catches(text), "catch blocks that only comment",
                     "call cppo::logDroppedException() where the error is dropped (or catch "
                     "only what can be handled)"),
    "swallowing-catch": (lambda path, text: swallowing_catches(text),
                         "catch block(s) that drop the error silently",
                         "call cppo::logDroppedException() before the return or continue, or "
                         "say in a comment why dropping it is safe"),
    "member-spelling": (misspelt_members, "member names of the other spelling",
                        "this library spells members as MEMBER_SPELLING in tools/code-rules.py "
                        "says"),
}


_MKDTEMP = re.compile(r"\bmkdtemp\s*\(")


def hand_tempdirs(text):
    """The number of mkdtemp calls outside comments and literals."""
    return len(_MKDTEMP.findall(Source(text).code))


# Counted over tests, benchmarks and fuzzers, which the other rules leave alone.
TEST_COUNTED_RULES = {
    "hand-tempdir": (lambda path, text: hand_tempdirs(text), "directories made with mkdtemp",
                     "hold a quortest::TempDir (tools/testsupport/tempdir.hxx)"),
}


def counted_findings(path, text, allowances, rules=None):
    findings = []
    for rule, (count, what, advice) in (rules or COUNTED_RULES).items():
        n = count(path, text)
        # A rule may count by listing the lines it found, so that they can be named.
        lines = n if isinstance(n, list) else []
        n = len(n) if isinstance(n, list) else n
        allowed = allowances.get(rule, {}).get(path, 0)
        if n > allowed:
            at = f" (lines {', '.join(map(str, lines))})" if lines else ""
            findings.append(Finding(path, lines[0] if lines else 1, rule,
                                    f"{n} {what}{at}, {allowed} allowed ({ALLOWED_FILE}): "
                                    f"{advice}"))
    return findings


def has_first_line(text):
    """Whether the file opens with a comment line that says something."""
    first = text.lstrip("\ufeff").split("\n", 1)[0].strip()
    if not first.startswith(("//", "/*")) or "-*-" in first:
        return False
    if re.search(r"clang-format|NOLINT|copyright|license", first, re.IGNORECASE):
        return False
    return len(re.findall(r"[A-Za-z]{2,}", first)) >= MIN_FIRST_LINE_WORDS


def first_line_findings(texts, allowances):
    """Per folder: more product files without a first line than the folder is allowed."""
    missing = {}
    for path, text in texts:
        if is_product(path) and not has_first_line(text):
            missing.setdefault(os.path.dirname(path), []).append(path)
    findings = []
    allowed = allowances.get("first-line", {})
    for folder, paths in sorted(missing.items()):
        if len(paths) > allowed.get(folder, 0):
            findings.append(Finding(sorted(paths)[0], 1, "first-line",
                                    f"{len(paths)} file(s) of {folder}/ open without a line "
                                    f"saying what they are, {allowed.get(folder, 0)} allowed "
                                    f"({ALLOWED_FILE}): {', '.join(sorted(paths)[:3])}"
                                    f"{' ...' if len(paths) > 3 else ''}"))
    return findings


def check_text(path, text, allowances=None):
    if not is_product(path) and is_test_source(path):
        return counted_findings(path, text, allowances or {}, TEST_COUNTED_RULES)
    findings = Scanner(path, text).run()
    if allowances is not None and is_product(path):
        findings += counted_findings(path, text, allowances)
    return findings


def is_test_source(path):
    return path.endswith(SOURCE_SUFFIXES) and not is_product(path)


def is_product(path):
    if not path.endswith(SOURCE_SUFFIXES):
        return False
    parts = path.split("/")[:-1]
    return not any(p in EXCLUDED_DIRS for p in parts)


def _git(root, *args):
    return subprocess.run(["git", *args], cwd=root, check=True, capture_output=True,
                          text=True).stdout.split("\n")


def _files(root, changed, base, named):
    if named:
        return named
    if changed:
        if base is None:
            has_origin = subprocess.run(["git", "rev-parse", "-q", "--verify", "origin/main"],
                                        cwd=root, capture_output=True).returncode == 0
            base = "origin/main" if has_origin else "HEAD"
        files = _git(root, "diff", "--name-only", "--diff-filter=d", base)
        files += _git(root, "ls-files", "--others", "--exclude-standard")
    else:
        files = _git(root, "ls-files")
    return sorted({f for f in files if f and (is_product(f) or is_test_source(f))})


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    listing = False
    changed = False
    base = None
    named = []
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--list":
            listing = True
        elif a == "--changed":
            changed = True
            if args and not args[0].startswith("--"):
                base = args.pop(0)
        elif a.startswith("--"):
            print(f"code-rules: unknown argument {a}", file=sys.stderr)
            return 2
        else:
            named.append(os.path.relpath(os.path.abspath(a), root))
    files = _files(root, changed, base, named)
    allowances = read_allowances(root)
    findings = []
    texts = []
    for f in files:
        if not named and not os.path.exists(os.path.join(root, f)):
            continue  # deleted in the working tree, not yet in the index
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        texts.append((f, text))
        findings += check_text(f, text, allowances)
    # A subset of a folder's files counts fewer of them: checking it never finds more.
    findings += first_line_findings(texts, allowances)
    for f in findings:
        print(f, file=sys.stdout if listing else sys.stderr)
    if listing:
        counts = {}
        for f in findings:
            counts[f.rule] = counts.get(f.rule, 0) + 1
        summary = ", ".join(f"{n} {r}" for r, n in sorted(counts.items())) or "none"
        print(f"code-rules: {len(files)} file(s), findings: {summary}")
        return 0
    if findings:
        print(f"code-rules: {len(findings)} finding(s) in {len(files)} file(s); a long function "
              f"stays within {HARD_MAX_LINES} lines and is a dispatch or opens with a comment saying "
              "what it promises, "
              "a dropped error goes through the log or says why, a case names its number, a member is spelt as its "
              "library spells them, a file opens with a line saying what it is (docs/ARCHITECTURE.md, Code style)", file=sys.stderr)
        return 1
    print(f"code-rules: {len(files)} file(s) hold the rules")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
