// Parsing and layout of formulas against KaTeX (npm "katex" on the machine's Node.js), which
// parses and lays out the same formulas written in TeX, in the same run. Reports microseconds
// per formula (median of several runs) and the ratio ours / KaTeX. Then MathML export and
// import of the large formula against temml (npm "temml") writing MathML for it.
//
// KaTeX and temml, at the versions the bench's package.json pins, are looked for in
// $QUOR_KATEX_DIR/node_modules, else in ./katex/node_modules beside the program, where npm
// installs them on first use. A peer that cannot be had fails the bench.
#include <benchtiming.hxx>

#include <format.hxx>
#include <mathml.hxx>
#include <parse.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using benchtiming::median;
struct Formula
{
    std::string name;
    std::string ours;
    std::string tex;
};

// Microseconds of a call, median over runs; after each run, untimed, fAfter.
template <class F, class G = void (*)()>
double medianTime(
    int nRuns, F f, G fAfter = [] {})
{
    std::vector<double> aTimes;
    for (int i = 0; i < nRuns; ++i)
    {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        aTimes.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
        fAfter();
    }
    return median(aTimes);
}

// Microseconds to parse, format and lay out one formula, median over runs. Each tree is
// destroyed after its timing.
double ourTime(const std::string& rText, VirtualDevice& rDev, const QmFormat& rFormat, int nRuns)
{
    const rtl::OUString aText(rText.data(), sal_Int32(rText.size()), RTL_TEXTENCODING_UTF8);
    std::unique_ptr<QmTableNode> pTree;
    return medianTime(
        nRuns,
        [&]
        {
            QmFormulaParser aParser;
            pTree = aParser.ParseFormula(aText);
            pTree->ApplyFormat(rFormat, nullptr);
            pTree->LayOut(rDev, rFormat);
        },
        [&] { pTree.reset(); });
}

// Runs a program with an argument vector; its standard output, or nothing when it failed.
bool run(const std::vector<std::string>& rArgs, std::string* pOut)
{
    int aPipe[2];
    if (::pipe(aPipe) != 0)
        return false;
    const pid_t nPid = ::fork();
    if (nPid == 0)
    {
        ::dup2(aPipe[1], 1);
        ::close(aPipe[0]);
        ::close(aPipe[1]);
        std::vector<char*> aArgv;
        for (const std::string& r : rArgs)
            aArgv.push_back(const_cast<char*>(r.c_str()));
        aArgv.push_back(nullptr);
        ::execvp(aArgv[0], aArgv.data());
        std::_Exit(127);
    }
    ::close(aPipe[1]);
    std::string aOut;
    char aBuf[4096];
    ssize_t n;
    while ((n = ::read(aPipe[0], aBuf, sizeof aBuf)) > 0)
        aOut.append(aBuf, size_t(n));
    ::close(aPipe[0]);
    int nStatus = 0;
    ::waitpid(nPid, &nStatus, 0);
    if (pOut)
        *pOut = aOut;
    return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

std::string readFile(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(aIn), std::istreambuf_iterator<char>());
}

// The text of the first `"key": "value"` in a package.json, or empty: enough for the flat
// files npm writes and the bench's own.
std::string pinnedVersion(const std::string& rJson, const std::string& rKey)
{
    const std::string aKey = "\"" + rKey + "\"";
    size_t nPos = rJson.find(aKey);
    if (nPos == std::string::npos)
        return std::string();
    nPos = rJson.find('"', rJson.find(':', nPos + aKey.size()));
    const size_t nEnd = nPos == std::string::npos ? nPos : rJson.find('"', nPos + 1);
    return nEnd == std::string::npos ? std::string() : rJson.substr(nPos + 1, nEnd - nPos - 1);
}

fs::path katexDir(const fs::path& rProgramDir)
{
    if (const char* p = std::getenv("QUOR_KATEX_DIR"))
        return p;
    return rProgramDir / "katex";
}

const char* const aKatexScript = R"(
const katex = require(process.argv[1] + '/node_modules/katex');
const fs = require('fs');
const formulas = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const runs = Number(process.argv[3]);
for (const f of formulas) {
  katex.renderToString(f, {throwOnError: true});
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const t0 = process.hrtime.bigint();
    katex.renderToString(f, {throwOnError: true});
    times.push(Number(process.hrtime.bigint() - t0) / 1000);
  }
  times.sort((a, b) => a - b);
  console.log(times[Math.floor(times.length / 2)]);
}
)";

// temml writing MathML for one TeX formula: prints the median microseconds and leaves the
// MathML in the output file.
const char* const aTemmlScript = R"(
const t0 = require(process.argv[1] + '/node_modules/temml/dist/temml.cjs');
const temml = t0.renderToString ? t0 : t0.default;
const fs = require('fs');
const tex = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const runs = Number(process.argv[3]);
const opts = {xml: true, throwOnError: true};
let out = temml.renderToString(tex, opts);
const times = [];
for (let i = 0; i < runs; ++i) {
  const t = process.hrtime.bigint();
  out = temml.renderToString(tex, opts);
  times.push(Number(process.hrtime.bigint() - t) / 1000);
}
times.sort((a, b) => a - b);
fs.writeFileSync(process.argv[4], out);
console.log(times[Math.floor(times.length / 2)]);
)";

std::string jsonString(const std::string& r)
{
    std::string s = "\"";
    for (char c : r)
    {
        if (c == '"' || c == '\\')
            s += '\\';
        s += c;
    }
    return s + "\"";
}
} // namespace

int main(int, char** argv)
{
    std::vector<Formula> aFormulas = {
        {"fraction", "{a + b} over {c - d}", "\\frac{a+b}{c-d}"},
        {"quadratic", "x = {-b +- sqrt{b^2 - 4ac}} over {2a}",
         "x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}"},
        {"sum", "sum from {i=1} to n i^2 = {n(n+1)(2n+1)} over 6",
         "\\sum_{i=1}^{n} i^2=\\frac{n(n+1)(2n+1)}{6}"},
        {"integral", "int from 0 to infinity e^{-x^2} dx = {sqrt %pi} over 2",
         "\\int_{0}^{\\infty} e^{-x^2}dx=\\frac{\\sqrt{\\pi}}{2}"},
        {"matrix", "left( matrix{a # b ## c # d} right)",
         "\\left(\\begin{matrix}a&b\\\\c&d\\end{matrix}\\right)"},
        {"limit", "lim from {x toward 0} {sin x} over x = 1",
         "\\lim_{x\\to 0}\\frac{\\sin x}{x}=1"},
        {"accents", "hat x + vec v + overline{a b} + tilde y",
         "\\hat{x}+\\vec{v}+\\overline{ab}+\\tilde{y}"},
        {"roots", "nroot 3 {x + 1} + sqrt{sqrt{y}}", "\\sqrt[3]{x+1}+\\sqrt{\\sqrt{y}}"},
    };
    // A formula of about 10,000 tokens: 500 groups of 20 tokens.
    std::string aBig, aBigTex;
    for (int i = 0; i < 500; ++i)
    {
        aBig += "{x_i^2 + y over z} sqrt{a + b} - c ";
        aBigTex += "{x_i^2+\\frac{y}{z}}\\sqrt{a+b}-c ";
    }
    aFormulas.push_back({"10000 tokens", aBig, aBigTex});

    VirtualDevice aDev;
    aDev.EnableOutput(false); // measuring only
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    const QmFormat aFormat;

    const fs::path aProgramDir = fs::absolute(fs::path(argv[0])).parent_path();
    const fs::path aKatex = katexDir(aProgramDir);
    // The peers' versions come from the bench's package.json: a newer release is another
    // peer, so a folder holding other versions is installed again.
    const std::string aPackage = readFile(FORMULA_BENCH_PACKAGE);
    auto hasPinned = [&](const char* pName)
    {
        const std::string aInstalled =
            readFile((aKatex / "node_modules" / pName / "package.json").string());
        const std::string aWanted = pinnedVersion(aPackage, pName);
        return !aWanted.empty() && pinnedVersion(aInstalled, "version") == aWanted;
    };
    bool bKatex = hasPinned("katex");
    bool bTemml = hasPinned("temml");
    if (!bKatex || !bTemml)
    {
        fs::create_directories(aKatex);
        fs::copy_file(FORMULA_BENCH_PACKAGE, aKatex / "package.json",
                      fs::copy_options::overwrite_existing);
        run({"npm", "install", "--no-audit", "--no-fund", "--silent", "--prefix", aKatex.string()},
            nullptr);
        bKatex = hasPinned("katex");
        bTemml = hasPinned("temml");
    }
    if (!bKatex || !bTemml)
        std::fprintf(stderr, "the pinned peers of %s could not be installed into %s (npm)\n",
                     FORMULA_BENCH_PACKAGE, aKatex.c_str());
    std::vector<double> aKatexTimes;
    if (bKatex)
    {
        const fs::path aList = aKatex / "formulas.json";
        std::ofstream aOut(aList);
        aOut << "[";
        for (size_t i = 0; i < aFormulas.size(); ++i)
            aOut << (i ? "," : "") << jsonString(aFormulas[i].tex);
        aOut << "]";
        aOut.close();
        std::string aTimes;
        if (run({"node", "-e", aKatexScript, aKatex.string(), aList.string(), "15"}, &aTimes))
        {
            size_t nPos = 0;
            while (nPos < aTimes.size())
            {
                const size_t nEnd = aTimes.find('\n', nPos);
                aKatexTimes.push_back(std::atof(aTimes.substr(nPos, nEnd - nPos).c_str()));
                nPos = nEnd == std::string::npos ? aTimes.size() : nEnd + 1;
            }
        }
    }

    std::printf("%-14s %12s %12s %8s\n", "formula", "ours us", "katex us", "ratio");
    double fOursTotal = 0, fKatexTotal = 0;
    for (size_t i = 0; i < aFormulas.size(); ++i)
    {
        const double fOurs = ourTime(aFormulas[i].ours, aDev, aFormat, 15);
        fOursTotal += fOurs;
        if (i < aKatexTimes.size() && aKatexTimes[i] > 0)
        {
            fKatexTotal += aKatexTimes[i];
            std::printf("%-14s %12.1f %12.1f %8.2f\n", aFormulas[i].name.c_str(), fOurs,
                        aKatexTimes[i], fOurs / aKatexTimes[i]);
        }
        else
            std::printf("%-14s %12.1f %12s %8s\n", aFormulas[i].name.c_str(), fOurs, "-", "-");
    }
    if (fKatexTotal > 0)
        std::printf("%-14s %12.1f %12.1f %8.2f\n", "all", fOursTotal, fKatexTotal,
                    fOursTotal / fKatexTotal);
    else
        std::printf("katex not available: npm could not install %s into %s\n",
                    FORMULA_BENCH_PACKAGE, aKatex.c_str());

    // Linear growth: the time per token stays the same when the formula doubles.
    std::string aDouble = aBig + aBig;
    const double fOne = ourTime(aBig, aDev, aFormat, 5), fTwo = ourTime(aDouble, aDev, aFormat, 5);
    std::printf("10000 -> 20000 tokens: %.1f us -> %.1f us (x%.2f)\n", fOne, fTwo, fTwo / fOne);

    // MathML of the large formula: our export (with the formula text as annotation, as documents
    // store it) and import of it, and import of temml's MathML, against temml writing MathML.
    const rtl::OUString aBigText(aBig.data(), sal_Int32(aBig.size()), RTL_TEXTENCODING_UTF8);
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pBig = aParser.ParseFormula(aBigText);
    pBig->ApplyFormat(aFormat, nullptr);
    rtl::OString aMathML;
    const double fExport = medianTime(15, [&] { aMathML = QmExportMathML(pBig.get(), aBigText); });
    bool bImported = true;
    const double fImport = medianTime(15,
                                      [&]
                                      {
                                          QmMathMLImportResult aRes;
                                          bImported &= QmImportMathML(
                                              aMathML.getStr(), size_t(aMathML.getLength()), aRes);
                                      });
    double fTemml = 0, fImportTemml = 0;
    bool bTemmlImported = false;
    if (bTemml)
    {
        const fs::path aTex = aKatex / "bigformula.json", aOutFile = aKatex / "bigformula.mml";
        std::ofstream(aTex) << jsonString(aBigTex);
        std::string aTime;
        if (run({"node", "-e", aTemmlScript, aKatex.string(), aTex.string(), "15",
                 aOutFile.string()},
                &aTime))
        {
            fTemml = std::atof(aTime.c_str());
            std::ifstream aIn(aOutFile, std::ios::binary);
            const std::string aTemmlML((std::istreambuf_iterator<char>(aIn)),
                                       std::istreambuf_iterator<char>());
            bTemmlImported = true;
            fImportTemml = medianTime(15,
                                      [&]
                                      {
                                          QmMathMLImportResult aRes;
                                          bTemmlImported &= QmImportMathML(aTemmlML.data(),
                                                                           aTemmlML.size(), aRes);
                                      });
        }
    }
    std::printf("\nMathML, 10000 tokens (%d bytes ours)\n", int(aMathML.getLength()));
    std::printf("%-22s %12s %12s %8s\n", "", "ours us", "temml us", "ratio");
    auto line = [&](const char* pName, double fOurs, bool bOk)
    {
        if (!bOk)
            std::printf("%-22s %12s %12s %8s\n", pName, "failed", "-", "-");
        else if (fTemml > 0)
            std::printf("%-22s %12.1f %12.1f %8.2f\n", pName, fOurs, fTemml, fOurs / fTemml);
        else
            std::printf("%-22s %12.1f %12s %8s\n", pName, fOurs, "-", "-");
    };
    line("export", fExport, true);
    line("import", fImport, bImported);
    if (fTemml > 0)
        line("import temml's MathML", fImportTemml, bTemmlImported);
    else
        std::printf("temml not available: npm could not install %s into %s\n",
                    FORMULA_BENCH_PACKAGE, aKatex.c_str());
    return bImported && fKatexTotal > 0 && fTemml > 0 ? 0 : 1;
}
