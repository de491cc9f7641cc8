// The HTML export of a presentation: milliseconds a slide at 25 to 400 slides, against
// python3-odf's odf2xhtml converting the same slides; see README.md.
#include "peerrun.hxx"
#include "shelloftest.hxx"
#include "tempdir.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <filter/html/htmlex.hxx>
#include <filter/xml/qdxmlwrp.hxx>
#include <module/qdmod.hxx>

#include <appframe/docfile.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <osl/file.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
using rtl::OUString;

// Its text, as a script gives it through the shape's text interface.
void setText(QdrObject* pObj, const std::string& rText)
{
    orv::Reference<com::tav::quor::text::XSimpleText>(pObj->getOrvShape(), orv::QUERY_THROW)
        ->setString(OUString::fromUtf8(rText));
}

// The same slides as a package, for the peer.
void savePackage(qd::DrawDocShell& rShell, const std::string& rPath)
{
    QfxMedium aMedium(OUString::fromUtf8(rPath), STREAM_WRITE);
    qd::FilterMedium aFilterMedium(aMedium);
    ShellOfTest aFilterShell(rShell);
    QdXMLFilter aFilter(aFilterMedium, aFilterShell, false);
    if (!aFilter.ExportDocument())
    {
        std::fprintf(stderr, "the package for the peer could not be written\n");
        std::exit(1);
    }
    aFilterMedium.Commit();
}

// Milliseconds to export nSlides slides with titles and outlines, as plain pages with notes;
// with a package path, the slides are also saved there (not timed).
double exportOnce(int nSlides, const std::string& rDir, const std::string& rPackage = {})
{
    // The slide images are painted through the document's shell, as in the office.
    qd::DrawDocShell aShell;
    QdDrawDocument& aDoc = *aShell.GetDoc();
    aDoc.CreateFirstPages();
    aDoc.StopWorkStartupDelay();
    aDoc.GetQdPage(0, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
    for (int i = 1; i < nSlides; ++i)
        aDoc.InsertNewSlide(sal_uInt16(i - 1));
    for (int i = 0; i < nSlides; ++i)
    {
        QdPage* p = aDoc.GetQdPage(sal_uInt16(i), PK_STANDARD);
        setText(p->GetPresObj(PRESOBJ_TITLE), "Slide " + std::to_string(i + 1) + " of the talk");
        setText(p->GetPresObj(PRESOBJ_OUTLINE), "A point\nAnother point\nThe last point");
    }
    // A new folder each time, all removed at the end: files deleted in between make the file
    // system's allocation of the next ones slower, which is no cost of the export.
    std::filesystem::create_directories(rDir);
    OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rDir + "/talk.html"), aURL);
    com::tav::quor::beans::PropertyValue aNotes;
    aNotes.Name = u"IsExportNotes";
    aNotes.Value <<= true;
    const auto aStart = std::chrono::steady_clock::now();
    qd::HtmlExport aExport(aURL, qd::HtmlExport::FilterData(&aNotes, 1), aDoc);
    const double fMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aStart)
            .count();
    if (!aExport.Succeeded())
    {
        std::fprintf(stderr, "the export failed: %s\n", aExport.GetError().toUtf8().getStr());
        std::exit(1);
    }
    if (!rPackage.empty())
        savePackage(aShell, rPackage);
    return fMs;
}

// The peer's fastest conversion of the package in milliseconds; exits when it cannot run.
double peerMs(const std::string& rPackage, const std::string& rDir, int nRuns)
{
    double fSeconds = 0;
    if (!peerrun::runAndRead({"/usr/bin/python3", QUOR_HTML_BENCH_PEER, rPackage,
                              rDir + "/peer.html", std::to_string(nRuns)},
                             "odf2xhtml", "python3-odf",
                             [&](const std::string& rOut)
                             { return std::sscanf(rOut.c_str(), "%lf", &fSeconds) == 1; }))
        std::exit(1);
    return fSeconds * 1000;
}
} // namespace

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    Application::ImplResetForTest();
    qd::InitModuleObject();
    const quortest::TempDir aTempDir("quor-htmlbench");
    const std::string aDir = aTempDir.path().string();
    exportOnce(5, aDir + "/warm"); // loads the resources: not counted
    const int aSizes[] = {25, 50, 100, 200, 400};
    std::printf("HTML export (plain pages with notes, slide images in the default format), fastest "
                "of %d runs\n",
                nRuns);
    std::printf("%8s %12s %12s %8s %12s %8s\n", "slides", "total ms", "ms a slide", "growth",
                "odf2xhtml ms", "ratio");
    double fLastPerSlide = 0, fRatio = 0;
    for (int n : aSizes)
    {
        const std::string aPackage = aDir + "/" + std::to_string(n) + ".odp";
        double fBest = 1e30;
        for (int k = 0; k < nRuns; ++k)
            fBest = std::min(fBest,
                             exportOnce(n, aDir + "/" + std::to_string(n) + "-" + std::to_string(k),
                                        k == 0 ? aPackage : std::string()));
        const double fPeer = peerMs(aPackage, aDir, nRuns);
        const double fPerSlide = fBest / n;
        fRatio = fBest / fPeer;
        if (fLastPerSlide > 0)
            std::printf("%8d %12.1f %12.2f %8.2f %12.1f %8.2f\n", n, fBest, fPerSlide,
                        fPerSlide / fLastPerSlide, fPeer, fRatio);
        else
            std::printf("%8d %12.1f %12.2f %8s %12.1f %8.2f\n", n, fBest, fPerSlide, "", fPeer,
                        fRatio);
        fLastPerSlide = fPerSlide;
    }
    std::printf("(growth: ms a slide against the size before; 1 is linear)\n");
    std::printf("ratio ours/odf2xhtml at %d slides %.2f (target <= 1.0)\n", aSizes[4], fRatio);
    qd::ExitModuleObject();
    return 0;
}
