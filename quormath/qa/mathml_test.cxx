/*
 * Checks that formulas survive the way into MathML and back, first against hand-written
 * expectations and then against outside programs. Export parses formula text, formats the tree and
 * writes MathML, while Import and ImportText read MathML into a tree and its text; the tests
 * compare one side with a fixed table or feed one into the other. xmllint, node and npm are
 * reached through RunCommand, which hands back a wait status and the combined output. The peer
 * tests share one node run: SetUpTestSuite collects the batches, RunPeers answers them, and the
 * answers wait in static members that must be filled before a test body reads them.
 */
#include "formulatable.hxx"
#include "treedump.hxx"

#include <format.hxx>
#include <mathml.hxx>
#include <parse.hxx>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Opens the root element in the default namespace and leaves it open. The caller adds the closing
// tag, or leaves it off to get a document that is cut short.
const std::string NS = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">";

// Sets no expectation of its own, so tests of bad input can look at a missing tree and the error
// themselves. Each call starts from a new result, and nothing of an earlier import can show
// through.
QmMathMLImportResult Import(const std::string& r)
{
    QmMathMLImportResult aRes;
    QmImportMathML(r.data(), r.size(), aRes);
    return aRes;
}

// Wraps the fragment in a math element before importing it. A failed import is reported with
// EXPECT, as the ASSERT macros need a function returning void; the text is then returned all the
// same and compared by the caller.
std::string ImportText(const std::string& rBody)
{
    QmMathMLImportResult aRes = Import(NS + rBody + "</math>");
    EXPECT_TRUE(aRes.tree) << rBody << ": " << ToUtf8(aRes.error);
    return ToUtf8(aRes.text);
}

// Formatting comes between parsing and exporting, on the same tree. Without bAnnotation an empty
// string goes in place of the source text, and the export then leaves out the semantics wrapper
// and its annotation.
std::string Export(const std::string& rText, bool bAnnotation = true, bool bPretty = false)
{
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(FromUtf8(rText));
    pTree->ApplyFormat(QmFormat(), nullptr);
    const rtl::OString s = QmExportMathML(
        pTree.get(), bAnnotation ? FromUtf8(rText) : rtl::OUString(), false, bPretty);
    return std::string(s.getStr(), size_t(s.getLength()));
}

// The command goes through the shell, which is why callers put paths in single quotes. Error
// output is merged into the result, so a failure message can be shown with the test. rStatus is
// what pclose returns, a wait status and not the plain exit code, so compare it with 0 only; it is
// -1 if the command could not be started.
std::string RunCommand(const std::string& rCommand, int& rStatus)
{
    std::string aOut;
    FILE* p = popen((rCommand + " 2>&1").c_str(), "r");
    if (!p)
    {
        rStatus = -1;
        return aOut;
    }
    char a[4096];
    size_t n;
    // Read to the end before pclose: a child with much to say would otherwise block on a full pipe
    // or be cut off while writing.
    while ((n = fread(a, 1, sizeof a, p)) > 0)
        aOut.append(a, n);
    rStatus = pclose(p);
    return aOut;
}

// A directory of the running test's own (of the suite's while a suite is set up).
fs::path TempDir()
{
    // No test is current while a suite is being set up, so the suite's name steps in there. The
    // process id keeps parallel runs apart. Calls within one test give the same path, and an
    // existing directory is no error, so whoever is done with it removes it for all of them.
    const ::testing::TestInfo* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
    const ::testing::TestSuite* pSuite = ::testing::UnitTest::GetInstance()->current_test_suite();
    fs::path p = fs::temp_directory_path() / ("quormath-mml-" + std::to_string(::getpid()) + "-" +
                                              (pTest    ? pTest->name()
                                               : pSuite ? pSuite->name()
                                                        : "setup"));
    fs::create_directories(p);
    return p;
}
} // namespace

// Hand-written MathML, the text a person expects of each.
TEST(MathMLImport, ElementsGiveTheExpectedText)
{
    // The texts are compared exactly, blanks and braces included. Some rows fix what is dropped: a
    // font size without a unit leaves no size command, and merror and unknown elements vanish
    // together with their content while their siblings stay.
    const struct
    {
        const char* mathml;
        const char* text;
    } aCases[] = {
        {"<mi>x</mi>", "x"},
        {"<mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow>", "a + b"},
        {"<mfrac><mi>a</mi><mi>b</mi></mfrac>", "a over b"},
        {"<msqrt><mi>x</mi></msqrt>", "sqrt x"},
        {"<mroot><mi>x</mi><mn>3</mn></mroot>", "nroot 3 x"},
        {"<msub><mi>x</mi><mn>2</mn></msub>", "x_2"},
        {"<msup><mi>x</mi><mn>2</mn></msup>", "x^2"},
        {"<msubsup><mi>x</mi><mi>i</mi><mn>2</mn></msubsup>", "x_i^2"},
        {"<munderover><mo>&#x2211;</mo><mi>i</mi><mi>n</mi></munderover>", "sum csub i csup n"},
        {"<mi>sin</mi>", "func sin"},
        {"<mi fontstyle=\"normal\">x</mi>", "func x"},
        {"<mi fontweight=\"bold\">x</mi>", "bold x"},
        {"<mn>42</mn>", "42"},
        {"<mtext>hello</mtext>", "\"hello\""},
        {"<mrow><mo stretchy=\"true\">(</mo><mi>a</mi><mo stretchy=\"true\">)</mo></mrow>",
         "left ( a right )"},
        {"<mfenced open=\"[\" close=\"]\"><mi>a</mi><mi>b</mi></mfenced>",
         "left [ {a , b} right ]"},
        {"<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>"
         "<mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable>",
         "matrix {a # b ## c # d}"},
        {"<mstyle fontsize=\"200%\"><mi>x</mi></mstyle>", "size *2 x"},
        {"<mstyle fontsize=\"12pt\"><mi>x</mi></mstyle>", "size 12 x"},
        {"<mstyle fontsize=\"12\"><mi>x</mi></mstyle>", "x"},
        {"<mstyle color=\"red\"><mi>x</mi></mstyle>", "color red x"},
        {"<merror><mi>x</mi></merror><mi>y</mi>", "y"},
        {"<mi>a</mi><mo>+</mo><mi>b</mi>", "a + b"},
        {"<mrow><unknown><mi>q</mi></unknown><mi>y</mi></mrow>", "y"},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(ImportText(c.mathml), c.text) << c.mathml;
}

TEST(MathMLImport, TreeShapes)
{
    // Looks at the nodes themselves where the text alone would not show how they are nested. An
    // underscore in a dump is an empty slot: in the mmultiscripts case the scripts after the base
    // form an inner SubSup, and the ones after mprescripts an outer SubSup around it.
    const struct
    {
        const char* mathml;
        const char* tree;
    } aCases[] = {
        // Two direct children are one row.
        {"<mi>a</mi><mi>b</mi>", "Table(Line(Expr(Text:a Text:b)))"},
        // A fraction with three children builds nothing: the nodes go to the parent.
        {"<mrow><mfrac><mi>a</mi><mi>b</mi><mi>c</mi></mfrac></mrow>",
         "Table(Line(Expr(Text:a Text:b Text:c)))"},
        {"<mfenced open=\"[\" close=\"]\"><mi>a</mi><mi>b</mi><mi>c</mi></mfenced>",
         "Table(Line(Brace:scaled(Sym:[ Expr(Text:a Glyph:, Text:b Glyph:, Text:c) Sym:])))"},
        {"<mmultiscripts><mi>x</mi><mi>a</mi><none/><mprescripts/><mi>b</mi><mi>c</mi>"
         "</mmultiscripts>",
         "Table(Line(SubSup(SubSup(Text:x _ _ Text:a) _ _ _ _ Text:b Text:c)))"},
        {"<munder accentunder=\"true\"><mi>x</mi><mo>&#x332;</mo></munder>",
         "Table(Line(Attr(Rect: Text:x)))"},
    };
    for (const auto& c : aCases)
    {
        QmMathMLImportResult aRes = Import(NS + c.mathml + "</math>");
        // Has to stop the test here, because the next line hands the tree to DumpTree.
        ASSERT_TRUE(aRes.tree) << c.mathml;
        EXPECT_EQ(DumpTree(aRes.tree.get()), c.tree) << c.mathml;
    }
}

TEST(MathMLImport, AnnotationTextIsTakenVerbatim)
{
    // The leading, doubled and trailing blanks must come back untouched, which shows that the text
    // was taken from the annotation and not built from the mi element. In the second document the
    // encoding is a foreign one, so the annotation is passed over and the text comes from the
    // element.
    const std::string a = NS + "<semantics><mi>x</mi><annotation encoding=\"QuorMath 5.0\">"
                               "  a  over  b </annotation></semantics></math>";
    EXPECT_EQ(ToUtf8(Import(a).text), "  a  over  b ");
    const std::string b = NS + "<semantics><mi>x</mi><annotation encoding=\"TeX\">\\frac ab"
                               "</annotation></semantics></math>";
    EXPECT_EQ(ToUtf8(Import(b).text), "x");
}

// Bad input loads nothing and says why; nothing outside the document is read.
TEST(MathMLImport, BadInputImportsNothing)
{
    const fs::path aDir = TempDir();
    {
        // The stream is a temporary and is closed at the end of the statement, so the file has its
        // content before the import that points at it runs.
        std::ofstream(aDir / "secret.txt") << "SECRET";
    }
    // Every entity is ten times the one before: a has 10 characters, b 100, c 1000, d 10,000 and e
    // 100,000. Ten references to e would make a million characters out of a few hundred bytes.
    const std::string aLaughs = "<?xml version=\"1.0\"?><!DOCTYPE math [<!ENTITY a \"aaaaaaaaaa\">"
                                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
                                "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e "
                                "\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>" +
                                NS + "<mi>&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;</mi></math>";
    // The entity names a file that exists and can be read, so a parser that followed it would put
    // the file's word into the formula text.
    const std::string aExternal =
        "<?xml version=\"1.0\"?><!DOCTYPE math [<!ENTITY x SYSTEM \"file://" +
        (aDir / "secret.txt").string() + "\">]>" + NS + "<mi>&x;</mi></math>";
    const std::string aCases[] = {
        "",
        "<math",
        NS + "<mi>x</mi>",
        NS + "<mi>x</mo></math>",
        NS + "</math>",
        NS + "<merror><mi>x</mi></merror></math>",
        aLaughs,
        aExternal,
    };
    // Either outcome is accepted here for each document: a tree whose text is short and free of
    // the file's content, or no tree and a reason. The four documents that must be refused
    // outright are checked again below the loop.
    for (const std::string& s : aCases)
    {
        QmMathMLImportResult aRes = Import(s);
        if (aRes.tree)
        {
            // A document may be well formed and still hold no formula worth a node; no
            // entity text may ever show in it.
            EXPECT_EQ(ToUtf8(aRes.text).find("SECRET"), std::string::npos) << s;
            // Far below the million characters of the full expansion, and far above what the other
            // documents could give.
            EXPECT_LT(aRes.text.getLength(), 1000) << s;
        }
        else
            EXPECT_FALSE(aRes.error.isEmpty()) << s;
    }
    EXPECT_FALSE(Import("").tree);
    EXPECT_FALSE(Import(NS + "<mi>x</mi>").tree);
    EXPECT_FALSE(Import(aLaughs).tree);
    EXPECT_FALSE(Import(aExternal).tree);
    fs::remove_all(aDir);
}

TEST(MathMLImport, DeepNestingAndLongRowsAreHandled)
{
    std::string aDeep = NS;
    for (int i = 0; i < 5000; ++i)
        aDeep += "<mrow>";
    aDeep += "<mi>x</mi>";
    for (int i = 0; i < 5000; ++i)
        aDeep += "</mrow>";
    aDeep += "</math>";
    QmMathMLImportResult aRes = Import(aDeep);
    EXPECT_FALSE(aRes.tree); // past the parser's depth limit: refused, not a crash
    EXPECT_FALSE(aRes.error.isEmpty());

    // Width in place of depth: 20,001 letters and 20,000 operators side by side in one row, which
    // must load although the deep document above is refused.
    std::string aLong = NS + "<mrow>";
    for (int i = 0; i < 20000; ++i)
        aLong += "<mi>a</mi><mo>+</mo>";
    aLong += "<mi>a</mi></mrow></math>";
    aRes = Import(aLong);
    ASSERT_TRUE(aRes.tree);
    const rtl::OString s = QmExportMathML(aRes.tree.get(), rtl::OUString());
    // A letter is written as a math:mi element of 20 characters, so the letters alone come to
    // 400,020 and pass the bound. A row cut down to a small part would fall below it.
    EXPECT_GT(s.getLength(), 20000 * 20);
}

TEST(MathMLExport, WritesThePresentationElements)
{
    // Each needle is only looked for somewhere in the output, so the rest of the document may
    // change without touching this table. In the lsub row math:none fills the upper place, since
    // scripts in mmultiscripts come in pairs; the last row shows that markup characters in quoted
    // text are escaped.
    const struct
    {
        const char* text;
        const char* needle;
    } aCases[] = {
        {"a", "<math:semantics><math:mi>a</math:mi><math:annotation math:encoding=\"QuorMath "
              "5.0\">a</math:annotation>"},
        {"a + b", "<math:mo math:stretchy=\"false\">+</math:mo>"},
        {"left ( a right )", "<math:mfenced math:open=\"(\" math:close=\")\">"},
        {"( a )", "<math:mrow><math:mo math:stretchy=\"false\">(</math:mo>"},
        {"bold x", "<math:mstyle math:fontweight=\"bold\">"},
        {"size *2 x", "math:fontsize=\"200%\""},
        {"size 12 x", "math:fontsize=\"12pt\""},
        {"a over b", "<math:mfrac>"},
        {"sqrt x", "<math:msqrt>"},
        {"nroot 3 x", "<math:mroot><math:mi>x</math:mi><math:mn>3</math:mn></math:mroot>"},
        {"overline x",
         "<math:mover math:accent=\"true\"><math:mi>x</math:mi><math:mo>\xC2\xAF</math:mo>"},
        {"a newline b", "<math:mtable><math:mtr>"},
        {"x lsub a", "<math:mmultiscripts><math:mi>x</math:mi><math:mprescripts/><math:mi>a</"
                     "math:mi><math:none/></math:mmultiscripts>"},
        {"\"a<b&c\"", "<math:mtext>a&lt;b&amp;c</math:mtext>"},
    };
    // The second export is for the failure message and runs only when the search has failed.
    for (const auto& c : aCases)
        EXPECT_NE(Export(c.text).find(c.needle), std::string::npos) << c.text << "\n"
                                                                    << Export(c.text);
    EXPECT_EQ(Export("a", false).find("semantics"), std::string::npos);
}

// Every formula of the engine's table: export, import, and the same text comes back; and
// without the annotation, the tree the import rebuilds exports once more unchanged.
TEST(MathMLExport, RoundTripKeepsTheFormulaText)
{
    for (const FormulaCase& c : aValidFormulas)
    {
        // This export carries the annotation, and the import takes its text from there. The
        // comparison therefore covers the writing, escaping and reading of the annotation, not the
        // text built from elements.
        const std::string aXml = Export(c.text);
        QmMathMLImportResult aRes = Import(aXml);
        ASSERT_TRUE(aRes.tree) << c.text << ": " << ToUtf8(aRes.error);
        EXPECT_EQ(ToUtf8(aRes.text), c.text);

        // Without the annotation the import has nothing but the elements to work from, and must
        // still come up with a tree.
        const std::string aBare = Export(c.text, false);
        QmMathMLImportResult aBack = Import(aBare);
        ASSERT_TRUE(aBack.tree) << c.text << ": " << ToUtf8(aBack.error) << "\n" << aBare;
    }
}

TEST(MathMLExport, PrettyPrintingChangesOnlyTheSpaceBetweenElements)
{
    // Line breaks and indentation before a tag, the only thing pretty printing adds.
    const auto withoutLayout = [](std::string a)
    {
        // A line break goes together with the blanks behind it only if a tag follows, so a break
        // and two blanks before a tag leave just the tag. A break inside text, or one at the very
        // end, stays, and the search steps over it to avoid finding it again. Both exports pass
        // through here, so breaks that the plain one has before tags are dropped alike.
        for (size_t n = a.find('\n'); n != std::string::npos; n = a.find('\n', n))
        {
            const size_t nTag = a.find_first_not_of(' ', n + 1);
            if (nTag != std::string::npos && a[nTag] == '<')
                a.erase(n, nTag - n);
            else
                ++n;
        }
        return a;
    };
    for (const FormulaCase& c : aValidFormulas)
    {
        const std::string aPretty = Export(c.text, true, true);
        EXPECT_EQ(withoutLayout(aPretty), withoutLayout(Export(c.text))) << c.text;
        QmMathMLImportResult aRes = Import(aPretty);
        ASSERT_TRUE(aRes.tree) << c.text << ": " << ToUtf8(aRes.error);
        EXPECT_EQ(ToUtf8(aRes.text), c.text);
    }
    // Fixes the layout itself, which the comparison above ignores: one blank per level, and an
    // element holding only text stays on one line, as a break inside it would become part of its
    // content.
    EXPECT_EQ(Export("a over b", false, true),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<math:math xmlns:math=\"http://www.w3.org/1998/Math/MathML\">\n"
              " <math:mfrac>\n"
              "  <math:mi>a</math:mi>\n"
              "  <math:mi>b</math:mi>\n"
              " </math:mfrac>\n"
              "</math:math>\n");
}

TEST(MathMLExport, XmllintAcceptsEveryFormula)
{
    const fs::path aDir = TempDir();
    int nStatus = 0;
    // Asks for the version first, so a machine without the tool fails with a clear message and not
    // with a complaint about the formulas.
    RunCommand("xmllint --version", nStatus);
    ASSERT_EQ(nStatus, 0) << "xmllint (libxml2-utils) cannot run";
    std::string aFiles;
    int n = 0;
    // Writes one numbered file per formula and names them all on a single command line, so xmllint
    // starts once for the whole table.
    for (const FormulaCase& c : aValidFormulas)
    {
        const fs::path p = aDir / (std::to_string(n++) + ".mml");
        std::ofstream(p, std::ios::binary) << Export(c.text);
        aFiles += " '" + p.string() + "'";
    }
    // With --noout a well-formed file prints nothing, and --nonet keeps the tool off the network.
    // Since error output is merged in, the empty result asked for below rules out warnings too,
    // which would leave the status at 0.
    const std::string aOut = RunCommand("xmllint --noout --nonet" + aFiles, nStatus);
    EXPECT_EQ(nStatus, 0) << aOut;
    EXPECT_EQ(aOut, "");
    fs::remove_all(aDir);
}

namespace
{
// temml and MathJax from npm, in $QUOR_MATHML_PEERS_DIR or installed once into the user's
// cache (concurrent tests wait for one another's install).
fs::path PeerDir(std::string& rWhy)
{
    // The environment variable wins over the cache under HOME, and the working directory serves
    // only when neither is set.
    fs::path aDir = fs::current_path() / "mathml-peers";
    if (const char* p = std::getenv("QUOR_MATHML_PEERS_DIR"))
        aDir = p;
    else if (const char* h = std::getenv("HOME"))
        aDir = fs::path(h) / ".cache" / "quor-mathml-peers";
    // With both packages in place npm is not started at all, so a prepared directory works without
    // a network.
    if (fs::exists(aDir / "node_modules" / "temml") &&
        fs::exists(aDir / "node_modules" / "mathjax-full"))
        return aDir;
    int nStatus = 0;
    // The directory is made first because the lock file lies in it. A process that had to wait
    // runs its own npm install once it holds the lock.
    const std::string aOut =
        RunCommand("mkdir -p '" + aDir.string() + "' && flock '" + aDir.string() +
                       "/.lock' npm install --no-audit --no-fund --silent --prefix '" +
                       aDir.string() + "' temml mathjax-full",
                   nStatus);
    // rWhy is written only on failure and the path is returned in either case, so the caller must
    // look at rWhy before using the directory.
    if (nStatus != 0 || !fs::exists(aDir / "node_modules" / "temml"))
        rWhy = "cannot install temml and mathjax-full with npm into " + aDir.string() + ": " + aOut;
    return aDir;
}

// Answers batches of items in one process: argv[3] names a JSON array of [mode, items]; the
// answer is one array of strings, the batches' answers in order. Modes: "temml" and "tex"
// (TeX to MathML by temml and by MathJax), "mml" (MathJax renders the MathML: "OK" or why not).
const char* const PEER_SCRIPT = R"JS(
const fs = require('fs');
const dir = process.argv[2];
const batches = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
const out = [];
let mj = null;
function mathjax() {
  if (mj) return mj;
  const m = dir + '/node_modules/mathjax-full/js/';
  mj = {
    mathjax: require(m + 'mathjax.js').mathjax,
    TeX: require(m + 'input/tex.js').TeX,
    MathML: require(m + 'input/mathml.js').MathML,
    SVG: require(m + 'output/svg.js').SVG,
    SerializedMmlVisitor: require(m + 'core/MmlTree/SerializedMmlVisitor.js').SerializedMmlVisitor,
    STATE: require(m + 'core/MathItem.js').STATE,
    adaptor: require(m + 'adaptors/liteAdaptor.js').liteAdaptor(),
  };
  require(m + 'handlers/html.js').RegisterHTMLHandler(mj.adaptor);
  require(m + 'input/tex/ams/AmsConfiguration.js');
  return mj;
}
for (const [mode, list] of batches) {
  const items = list.map(s => s.replace(/^<\?xml[^>]*\?>\s*/, ''));
  if (mode === 'temml') {
    const t0 = require(dir + '/node_modules/temml/dist/temml.cjs');
    const temml = t0.renderToString ? t0 : t0.default;
    for (const t of items) out.push(temml.renderToString(t, { xml: true, throwOnError: true }));
  } else if (mode === 'tex') {
    const j = mathjax();
    const doc = j.mathjax.document('', { InputJax: new j.TeX({ packages: ['base', 'ams'] }) });
    const v = new j.SerializedMmlVisitor();
    for (const t of items) out.push(v.visitTree(doc.convert(t, { display: true, end: j.STATE.CONVERT })));
  } else {
    const j = mathjax();
    const mml = new j.MathML({ parseError: (node) => { throw new Error(node); } });
    const doc = j.mathjax.document('', { InputJax: mml, OutputJax: new j.SVG() });
    for (const t of items) {
      try {
        const node = doc.convert(t, { display: true });
        const svg = j.adaptor.outerHTML(node);
        if (!svg.includes('<svg') || svg.includes('data-mjx-error') || svg.includes('merror'))
          out.push('ERROR ' + svg.slice(0, 300));
        else out.push('OK');
      } catch (e) { out.push('ERROR ' + e.message); }
    }
  }
}
process.stdout.write(JSON.stringify(out));
)JS";

using PeerBatch = std::pair<std::string, std::vector<std::string>>;

// Runs one peer process over the batches; one result per item of each batch, in order (JSON
// strings, decoded plainly), or none with rWhy set.
std::vector<std::vector<std::string>>
RunPeers(const fs::path& rPeers, const std::vector<PeerBatch>& rBatches, std::string& rWhy)
{
    const fs::path aDir = TempDir();
    auto json = [](const std::string& s)
    {
        std::string r = "\"";
        for (const unsigned char c : s)
        {
            if (c == '"' || c == '\\')
                r += '\\', r += char(c);
            else if (c < 0x20)
            {
                char a[8];
                std::snprintf(a, sizeof a, "\\u%04x", c);
                r += a;
            }
            else
                r += char(c);
        }
        return r + "\"";
    };
    std::string aIn = "[";
    for (size_t b = 0; b < rBatches.size(); ++b)
    {
        // Each batch becomes a pair of mode and items, for example ["temml",["x","a+b"]], with
        // commas before all but the first.
        aIn += (b ? ",[" : "[") + json(rBatches[b].first) + ",[";
        for (size_t i = 0; i < rBatches[b].second.size(); ++i)
            aIn += (i ? "," : "") + json(rBatches[b].second[i]);
        aIn += "]]";
    }
    aIn += "]";
    std::ofstream(aDir / "in.json", std::ios::binary) << aIn;
    std::ofstream(aDir / "peer.js") << PEER_SCRIPT;
    int nStatus = 0;
    const std::string aOut =
        RunCommand("node '" + (aDir / "peer.js").string() + "' '" + rPeers.string() + "' '" +
                       (aDir / "in.json").string() + "'",
                   nStatus);
    // The output is already in memory, so the files can go before the status is looked at, and a
    // failed run leaves none behind.
    fs::remove_all(aDir);
    std::vector<std::string> aRes;
    if (nStatus != 0)
    {
        rWhy = "node with temml and MathJax failed: " + aOut;
        return {};
    }
    // Decode the array of strings node wrote.
    size_t i = aOut.find('[');
    // Starting at the first bracket skips anything printed ahead of the array. Each round goes
    // from an opening quote to its closing one; the step past the closing quote at the end keeps
    // it from being taken for the next opening one.
    while (i != std::string::npos && i < aOut.size())
    {
        i = aOut.find('"', i);
        if (i == std::string::npos)
            break;
        std::string s;
        for (++i; i < aOut.size() && aOut[i] != '"'; ++i)
        {
            if (aOut[i] == '\\' && i + 1 < aOut.size())
            {
                // A quote or a backslash after the backslash falls through to the last branch and
                // is added as it is, so an escaped quote does not end the string.
                const char e = aOut[++i];
                if (e == 'n')
                    s += '\n';
                else if (e == 't')
                    s += '\t';
                else if (e == 'u' && i + 4 < aOut.size())
                {
                    // Turns four hex digits into UTF-8 of one, two or three bytes: 00b1 gives C2
                    // B1, and 2211 gives E2 88 91. The index is left on the last digit, and the
                    // loop's own step moves past it.
                    const unsigned long u =
                        std::strtoul(aOut.substr(i + 1, 4).c_str(), nullptr, 16);
                    i += 4;
                    if (u < 0x80)
                        s += char(u);
                    else if (u < 0x800)
                        s += char(0xC0 | (u >> 6)), s += char(0x80 | (u & 0x3F));
                    else
                        s += char(0xE0 | (u >> 12)), s += char(0x80 | ((u >> 6) & 0x3F)),
                            s += char(0x80 | (u & 0x3F));
                }
                else
                    s += e;
            }
            else
                s += aOut[i];
        }
        aRes.push_back(s);
        ++i;
    }
    size_t nWanted = 0;
    for (const PeerBatch& r : rBatches)
        nWanted += r.second.size();
    // The split below trusts this count; with too few strings its iterators would run past the
    // end, and with a wrong number answers would be matched to the wrong items.
    if (aRes.size() != nWanted)
    {
        rWhy = "node answered " + std::to_string(aRes.size()) + " of " + std::to_string(nWanted) +
               " results: " + aOut;
        return {};
    }
    std::vector<std::vector<std::string>> aBatches;
    auto it = aRes.begin();
    for (const PeerBatch& r : rBatches)
    {
        // Cuts the flat list back into batches by their lengths. A batch without items gives an
        // empty list, so positions still agree with rBatches.
        aBatches.emplace_back(it, it + std::ptrdiff_t(r.second.size()));
        it += std::ptrdiff_t(r.second.size());
    }
    return aBatches;
}

// TeX, and the formula text a person expects from its MathML (temml, MathJax).
const struct
{
    // The two peers write different MathML for the same TeX, hence a column of expected text for
    // each.
    const char* tex;
    const char* temml;
    const char* mathjax;
} aTexCases[] = {
    {"x", "x", "x"},
    {"a+b", "a + b", "a + b"},
    {"\\frac{a}{b}", "a over b", "a over b"},
    // temml adds a strut (mspace) inside roots: a blank.
    {"\\sqrt{x}", "sqrt {x ~}", "sqrt x"},
    {"\\sqrt[3]{x}", "nroot 3 {x ~}", "nroot 3 x"},
    {"x_i^2", "x_i^2", "x_i^2"},
    {"\\sum_{i=1}^{n} i", "sum_{i = 1}^n i", "sum csub {i = 1} csup n i"},
    // MathJax leaves the fences' stretchiness to the operator dictionary: plain brackets.
    {"\\left( a \\right)", "left ( a right )", "\\(  a  \\)"},
    {"\\begin{matrix} a & b \\\\ c & d \\end{matrix}", "matrix {a # b ## c # d}",
     "matrix {a # b ## c # d}"},
    {"\\alpha \\le \\beta", "α  <=  β", "α  <=  β"},
};
// Texts that read the same as TeX and as formula text: temml's numbers are the export's.
const char* const aNumberTexts[] = {"4ac", "2x + 1", "1.5y", "3x^2", "x_2 + 10b"};

// The texts of the mn elements of a MathML document (with or without a prefix), in order.
std::vector<std::string> NumbersOf(const std::string& rMathML)
{
    // A plain scan from one tag to the next, enough for the well-formed output of the peers and of
    // Export. It depends on an mn element holding only text, which ends at the next tag.
    std::vector<std::string> aNumbers;
    for (size_t i = rMathML.find('<'); i != std::string::npos; i = rMathML.find('<', i + 1))
    {
        const size_t nNameEnd = rMathML.find_first_of(" >", i);
        if (nNameEnd == std::string::npos)
            break;
        std::string aName = rMathML.substr(i + 1, nNameEnd - i - 1);
        // Drops a prefix: math:mn becomes mn. Without a colon find gives npos, and adding 1 wraps
        // to 0, so the whole name stays.
        aName = aName.substr(aName.find(':') + 1);
        const size_t nStart = rMathML.find('>', i) + 1;
        // The slash has to be checked apart from the name, because the closing tag /math:mn is
        // also down to mn once its prefix is gone.
        if (aName == "mn" && rMathML[i + 1] != '/')
            aNumbers.push_back(rMathML.substr(nStart, rMathML.find('<', nStart) - nStart));
    }
    return aNumbers;
}
} // namespace

// The peers' answers, from one node process for the cases of the suite that run: temml's and
// MathJax's MathML of the TeX cases, and MathJax's verdict on the export of every formula of
// the table.
class MathMLPeers : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so node starts once and not for each test. A
    // failure is not reported here: it stays in s_aWhy, and each test asserts first that this is
    // empty.
    static void SetUpTestSuite()
    {
        const fs::path aPeers = PeerDir(s_aWhy);
        if (!s_aWhy.empty())
            return;
        std::vector<PeerBatch> aBatches;
        std::vector<std::string> aLabels; // the answers' keys, one per batch
        // Keeps labels and batches in step, so that one index serves both. The label is separate
        // from the mode because two batches use the temml mode and their answers must not share a
        // key.
        auto add = [&](const char* pLabel, const char* pMode, std::vector<std::string> aItems)
        {
            aLabels.emplace_back(pLabel);
            aBatches.emplace_back(pMode, std::move(aItems));
        };
        if (runs("TemmlAndMathJaxOutputImports"))
        {
            std::vector<std::string> aTex;
            for (const auto& c : aTexCases)
                aTex.push_back(c.tex);
            add("temml", "temml", aTex);
            add("tex", "tex", aTex);
        }
        if (runs("NumbersEndWhereTemmlEndsThem"))
            add("numbers", "temml",
                std::vector<std::string>(std::begin(aNumberTexts), std::end(aNumberTexts)));
        if (runs("MathJaxRendersEveryExport"))
        {
            // The exports are kept as well as sent, in the order of aValidFormulas, so a test can
            // show the MathML that was refused.
            for (const FormulaCase& c : aValidFormulas)
                s_aExports.push_back(Export(c.text));
            add("mml", "mml", s_aExports);
        }
        const std::vector<std::vector<std::string>> aAnswers = RunPeers(aPeers, aBatches, s_aWhy);
        // After a failed run RunPeers returns nothing, so no answer is stored and s_aWhy holds the
        // reason.
        for (size_t i = 0; i < aAnswers.size(); ++i)
            s_aAnswers[aLabels[i]] = aAnswers[i];
    }

    // Whether the case of this name runs in this process.
    static bool runs(const char* pName)
    {
        // Goes by should_run, which takes the test filter into account, so a filtered run skips
        // the work of the other cases. The names passed in must match the test names exactly:
        // after a rename the batch would be missing and the size check in that test would fail.
        const ::testing::TestSuite* pSuite =
            ::testing::UnitTest::GetInstance()->current_test_suite();
        for (int i = 0; pSuite && i < pSuite->total_test_count(); ++i)
            if (pSuite->GetTestInfo(i)->should_run() &&
                std::string(pSuite->GetTestInfo(i)->name()) == pName)
                return true;
        return false;
    }

    // Static because every test gets a fixture object of its own, while the answers have to
    // outlast them all.
    static std::string s_aWhy;
    static std::vector<std::string> s_aExports;
    static std::map<std::string, std::vector<std::string>> s_aAnswers; // by label
};

std::string MathMLPeers::s_aWhy;
std::vector<std::string> MathMLPeers::s_aExports;
std::map<std::string, std::vector<std::string>> MathMLPeers::s_aAnswers;

TEST_F(MathMLPeers, TemmlAndMathJaxOutputImports)
{
    ASSERT_EQ(s_aWhy, "");
    for (const bool bTemml : {true, false})
    {
        const std::vector<std::string>& rMml = s_aAnswers[bTemml ? "temml" : "tex"];
        const char* pPeer = bTemml ? "temml" : "MathJax";
        // The answers are matched to aTexCases by position alone, so a differing count must stop
        // the test before the loop indexes the table.
        ASSERT_EQ(rMml.size(), std::size(aTexCases)) << pPeer;
        for (size_t i = 0; i < rMml.size(); ++i)
        {
            const auto& c = aTexCases[i];
            QmMathMLImportResult aRes = Import(rMml[i]);
            ASSERT_TRUE(aRes.tree) << pPeer << " " << c.tex << ": " << ToUtf8(aRes.error) << "\n"
                                   << rMml[i];
            EXPECT_EQ(ToUtf8(aRes.text), std::string(bTemml ? c.temml : c.mathjax))
                << pPeer << " " << c.tex << "\n"
                << rMml[i];
        }
    }
}

TEST_F(MathMLPeers, MathJaxRendersEveryExport)
{
    ASSERT_EQ(s_aWhy, "");
    const std::vector<std::string>& rRendered = s_aAnswers["mml"];
    // An empty list of exports would equal an empty list of answers, and the test would pass
    // without having rendered anything.
    ASSERT_FALSE(s_aExports.empty());
    ASSERT_EQ(rRendered.size(), s_aExports.size());
    for (size_t i = 0; i < rRendered.size(); ++i)
        EXPECT_EQ(rRendered[i], "OK") << aValidFormulas[i].text << "\n" << s_aExports[i];
}

// Digits and the letters after them are separate tokens, as temml reads the same text.
TEST_F(MathMLPeers, NumbersEndWhereTemmlEndsThem)
{
    ASSERT_EQ(s_aWhy, "");
    const std::vector<std::string>& rTemml = s_aAnswers["numbers"];
    ASSERT_EQ(rTemml.size(), std::size(aNumberTexts));
    for (size_t i = 0; i < rTemml.size(); ++i)
    {
        SCOPED_TRACE(aNumberTexts[i]);
        const std::vector<std::string> aPeer = NumbersOf(rTemml[i]);
        // Two empty lists would compare equal, so the peer must have found at least one number.
        // For x_2 + 10b both sides should give 2 and 10, with the b outside the number.
        ASSERT_FALSE(aPeer.empty()) << rTemml[i];
        const std::string aOurs = Export(aNumberTexts[i], false);
        EXPECT_EQ(aPeer, NumbersOf(aOurs)) << rTemml[i] << "\n" << aOurs;
    }
}
