// Loading a slide with many effects through the XML package filter: the time for 1,000 … 8,000
// effects and its growth from one count to the next; see README.md.
#include "tempdir.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <filter/qdfilter.hxx>
#include <shelloftest.hxx>
#include <filter/xml/qdxmlwrp.hxx>
#include <animations/customanimationeffect.hxx>

#include <appframe/docfile.hxx>
#include <guikit/svapp.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <peerrun.hxx>
#include <runcommand.hxx>

#include <unistd.h>

namespace
{
namespace orv = com::tav::quor::orv;

// Both sides load each package this many times and keep the fastest, so a stray slow run does not
// shift the ratio; peerLoad hands the same number on to the python3-odf script.
constexpr int ROUNDS = 3;

using Shell = OwnShellOfTest;

// A package of one slide with one shape and the effects, each an appear on a click of its own.
const char PYTHON_SCRIPT[] = R"(
import sys, zipfile
count, path = int(sys.argv[1]), sys.argv[2]
ns = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
      'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" '
      'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
      'xmlns:smil="urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0" '
      'xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0" '
      'xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0" '
      'xmlns:xml="http://www.w3.org/XML/1998/namespace" office:version="1.2"')
effect = ('<anim:par smil:begin="next"><anim:par smil:begin="0s">'
          '<anim:par smil:begin="0s" smil:fill="hold" presentation:node-type="on-click" '
          'presentation:preset-class="entrance" presentation:preset-id="lmx-entrance-appear">'
          '<anim:set smil:begin="0s" smil:dur="0.001s" smil:fill="hold" '
          'smil:targetElement="s1" smil:attributeName="visibility" smil:to="visible"/>'
          '</anim:par></anim:par></anim:par>')
content = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content %s><office:body>'
           '<office:presentation><draw:page draw:name="page1">'
           '<draw:rect xml:id="s1" draw:id="s1" svg:x="2cm" svg:y="2cm" svg:width="4cm" '
           'svg:height="2cm"/>'
           '<anim:par presentation:node-type="timing-root"><anim:seq '
           'presentation:node-type="main-sequence">%s</anim:seq></anim:par>'
           '</draw:page></office:presentation></office:body></office:document-content>'
           % (ns, effect * count))
manifest = ('<?xml version="1.0" encoding="UTF-8"?><manifest:manifest '
            'xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
            'manifest:version="1.2"><manifest:file-entry manifest:full-path="/" '
            'manifest:media-type="application/vnd.oasis.opendocument.presentation"/>'
            '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
            '</manifest:manifest>')
with zipfile.ZipFile(path, 'w') as z:
    z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.presentation')
    z.writestr('content.xml', content, zipfile.ZIP_DEFLATED)
    z.writestr('META-INF/manifest.xml', manifest, zipfile.ZIP_DEFLATED)
)";

// Seconds to load the package; the count of effects its slide's main sequence has.
double load(const std::string& rPath, sal_Int32& rEffects)
{
    // A new shell for each call, so no load finds pages left by the one before. Shell, medium and
    // filter are built before the clock starts and are not part of the figure.
    Shell aShell;
    QfxMedium aMedium(rtl::OUString::fromUtf8(rPath), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    QdXMLFilter aFilter(aFilterMedium, aShell, false);
    ErrCode nError = ERRCODE_NONE;
    const auto aStart = std::chrono::steady_clock::now();
    const bool bOk = aFilter.ImportDocument(nError);
    // The page is asked for only after a successful import.
    QdPage* pPage = bOk ? aShell.aDoc.GetQdPage(0, PK_STANDARD) : nullptr;
    // A failed import or a missing page gives -1, which equals no count main writes, so main's
    // comparison reports it like any other wrong number of effects.
    rEffects = pPage ? pPage->getMainSequence()->getCount() : -1;
    // The clock is read only here, so fetching the main sequence and counting its effects is
    // measured along with the import.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count();
}
// python3-odf's fastest load of the package in seconds and the on-click effects it found;
// false, said on stderr, when it could not run.
bool peerLoad(const std::string& rPath, double& rSeconds, int& rEffects)
{
    // The lambda accepts the peer's output only if both values parse: "0.412 8000" fills rSeconds
    // and rEffects, while a lone number makes sscanf return 1 and counts as a failure.
    return peerrun::runAndRead(
        {"/usr/bin/python3", QUOR_ODFPY_LOAD_PEER, rPath, std::to_string(ROUNDS)}, "python3-odf",
        "python3-odf",
        [&](const std::string& rOut)
        { return std::sscanf(rOut.c_str(), "%lf %d", &rSeconds, &rEffects) == 2; });
}
} // namespace

// Runs write, load and peer load for each count and prints one row. A package that cannot be
// written or a peer that cannot run ends the loop; a wrong number of effects only sets the status,
// so the larger counts are still measured.
int main()
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    Application::ImplResetForTest();
    office::OfficeSetup aSetup;
    aSetup.components = {rtl::OUString(u"libanimcore.so")};
    // The context is kept in a local as well as set for the process, because it has to be disposed
    // at the end, after the process has let go of it.
    const orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(aSetup);
    office::setProcessComponentContext(xContext);
    const quortest::TempDir aTempDir("animations-bench");
    const std::string aDir = aTempDir.path().string();
    std::printf("effects   load (ms)   growth (2x the effects)   python3-odf (ms)   ratio\n");
    double fPrevious = 0, fRatio = 0;
    int nStatus = 0;
    // Each count is twice the one before, which makes the growth column readable: about 2 means
    // linear loading, about 4 quadratic.
    for (const int nCount : {1000, 2000, 4000, 8000})
    {
        const std::string aPath = aDir + "/effects" + std::to_string(nCount) + ".odp";
        // With -c the script's own arguments start at sys.argv[1], so the count and the path
        // arrive as argv[1] and argv[2].
        if (quortest::run(
                {"/usr/bin/python3", "-c", PYTHON_SCRIPT, std::to_string(nCount), aPath}) != 0)
        {
            std::fprintf(stderr, "python3 could not write the package\n");
            nStatus = 1;
            break;
        }
        // A start value in seconds far above a real load, so the first round replaces it.
        double fBest = 1e9;
        sal_Int32 nEffects = 0;
        for (int i = 0; i < ROUNDS; ++i)
            fBest = std::min(fBest, load(aPath, nEffects));
        // load overwrites nEffects in each round, so this compares the count from the last round.
        if (nEffects != nCount)
        {
            std::fprintf(stderr, "%d effects written, %d loaded\n", nCount, int(nEffects));
            nStatus = 1;
        }
        double fPeer = 0;
        int nPeerEffects = 0;
        if (!peerLoad(aPath, fPeer, nPeerEffects))
        {
            nStatus = 1;
            break;
        }
        if (nPeerEffects != nCount)
        {
            std::fprintf(stderr, "%d effects written, python3-odf found %d\n", nCount,
                         nPeerEffects);
            nStatus = 1;
        }
        // Below 1 our load is the faster one: 0.30 s against 0.60 s gives 0.50. The variable
        // outlives the loop for the summary line.
        fRatio = fBest / fPeer;
        // fPrevious is still 0 in the first row, so its growth column stays empty. Later rows cut
        // the text to four characters: 2.134567 prints as 2.13, and 12.345678 as 12.3.
        std::printf("%7d %11.1f   %-24s %16.1f %7.2f\n", nCount, fBest * 1e3,
                    fPrevious > 0 ? std::to_string(fBest / fPrevious).substr(0, 4).c_str() : "",
                    fPeer * 1e3, fRatio);
        fPrevious = fBest;
    }
    // Status 0 means that the loop reached its last count and that both sides found every effect,
    // so fRatio really is the one for 8000.
    if (nStatus == 0)
        std::printf("ratio ours/python3-odf at 8000 effects %.2f (target <= 1.0)\n", fRatio);
    // The process-wide reference is cleared before the context is disposed, so nobody can fetch a
    // disposed context through it.
    office::setProcessComponentContext({});
    // The query leaves x empty if the context does not offer XComponent, hence the test before
    // dispose.
    if (orv::Reference<com::tav::quor::lang::XComponent> x{xContext, orv::QUERY}; x.is())
        x->dispose();
    return nStatus;
}
