// The binary presentation import against Apache POI opening and walking the same file; see
// README.md.
#include "tempdir.hxx"

#include <benchtiming.hxx>
#include <scalegrowth.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <filter/ppt/pptimport.hxx>
#include <filter/qdfilter.hxx>
#include <shelloftest.hxx>
#include <module/qdmod.hxx>

#include <appframe/docfile.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <runcommand.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using benchtiming::median;
using BenchShell = OwnShellOfTest;

// Runs a Java class, named first in rArgs, with POI on the class path and returns its output line
// by line. A failed run ends the whole program, so callers never see a partial result.
std::vector<std::string> poi(const std::vector<std::string>& rArgs)
{
    std::vector<std::string> aArgv = {PPT_JAVA, "-cp", PPT_CLASSPATH};
    aArgv.insert(aArgv.end(), rArgs.begin(), rArgs.end());
    std::string aOut;
    if (quortest::run(aArgv, &aOut) != 0)
    {
        std::fprintf(stderr, "Apache POI (libapache-poi-java) did not run: %s\n", aOut.c_str());
        std::exit(1);
    }
    std::vector<std::string> aLines;
    std::istringstream aIn(aOut);
    for (std::string s; std::getline(aIn, s);)
        aLines.push_back(s);
    return aLines;
}

} // namespace

namespace
{
// What measure finds out about one deck. The times are medians in milliseconds, while the object
// and slide counts come from the last import.
struct Figures
{
    double fOurs = 0, fPoi = 0;
    std::size_t nObjects = 0;
    int nSlides = 0;
};

// The import's and (with bPeer) POI's medians over the runs of the file, which has the slides.
Figures measure(const std::string& rFile, int nSlides, int nRuns, bool bPeer = true)
{
    // POI in one JVM: the first runs warm it, the later ones count.
    std::vector<double> aPoi;
    // PptWalk is asked for three runs more than are wanted and prints one time per line.
    if (bPeer)
        for (const std::string& s : poi({"PptWalk", rFile, std::to_string(nRuns + 3)}))
            aPoi.push_back(std::atof(s.c_str()));
    // Drops the three warming runs: with nRuns 5, eight times arrive and five stay. The min keeps
    // the range valid if there are fewer, as when bPeer is false and the list is empty.
    aPoi.erase(aPoi.begin(), aPoi.begin() + std::min<std::ptrdiff_t>(3, aPoi.size()));

    Figures r;
    std::vector<double> aOurs;
    // One run more than asked for, because the first is not kept: nRuns 5 makes six imports and
    // five times.
    for (int i = 0; i < nRuns + 1; ++i)
    {
        // A new document for each run, made before the clock starts. The medium and the filter
        // come after it, so opening the file is counted, as it is for POI.
        BenchShell aShell;
        const auto aStart = std::chrono::steady_clock::now();
        QfxMedium aMedium(rtl::OUString::fromUtf8(rFile), STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        if (!aFilter.ImportDocument())
        {
            std::fprintf(stderr, "the import failed\n");
            std::exit(1);
        }
        // The time is taken before the objects are counted, so the walk over the pages below does
        // not add to the import.
        const double fMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aStart)
                .count();
        if (i > 0) // the first loads the resources
            aOurs.push_back(fMs);
        // Set back in each run; otherwise the objects of all the runs would add up.
        r.nObjects = 0;
        for (sal_uInt16 n = 0; n < aShell.aDoc.GetQdPageCount(PK_STANDARD); ++n)
            r.nObjects += aShell.aDoc.GetQdPage(n, PK_STANDARD)->GetObjCount();
        r.nSlides = aShell.aDoc.GetQdPageCount(PK_STANDARD);
        // A wrong slide count is reported but does not stop the bench, and the time of that run
        // stays in the median.
        if (r.nSlides != nSlides)
            std::fprintf(stderr, "imported %d of %d slides\n", r.nSlides, nSlides);
    }
    r.fOurs = median(aOurs);
    r.fPoi = median(aPoi);
    return r;
}

// Both divisions are guarded: a deck without slides divides by 1, and without a positive POI time
// the ratio prints as 0.00.
void report(const char* pDeck, const Figures& r, int nRuns)
{
    std::printf("%s: %d slides (%zu objects on them), median of %d runs\n", pDeck, r.nSlides,
                r.nObjects, nRuns);
    std::printf("  import into the document model:  %8.1f ms  (%.3f ms a slide)\n", r.fOurs,
                r.fOurs / std::max(1, r.nSlides));
    std::printf("  POI opening and walking it:      %8.1f ms  (JVM warm)\n", r.fPoi);
    std::printf("  ratio (ours / POI): %.2f  (target: at most 1)\n",
                r.fPoi > 0 ? r.fOurs / r.fPoi : 0.0);
}
} // namespace

// Writes all the decks first and then measures them one after the other, so no file is generated
// while an import is timed. The optional arguments are the slides, the runs and the shapes on the
// crowded slide.
int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, and max lifts that, like negative values, to 1;
    // only a missing argument gets the default.
    const int nSlides = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const int nRuns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // The deck of one slide of many shapes: the import stays linear in a slide's shapes.
    const int nManyShapes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5000;
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    Application::ImplResetForTest();
    qd::InitModuleObject();
    const quortest::TempDir aTempDir("quor-pptbench");
    const std::string aDir = aTempDir.path().string();
    const std::string aPlain = aDir + "/deck.ppt", aShapes = aDir + "/shapes.ppt",
                      aCrowded = aDir + "/crowded.ppt";
    poi({"PptFixture", "write", aPlain, std::to_string(nSlides)});
    // The last argument is the number of shapes on a slide: twelve on each of many slides here,
    // all of them on a single slide in the crowded deck.
    poi({"PptShapes", "deck", aShapes, std::to_string(nSlides), "12"});
    poi({"PptShapes", "deck", aCrowded, "1", std::to_string(nManyShapes)});
    // The one slide a tenth and ten times as crowded, for the import's growth alone.
    const std::string aSparse = aDir + "/sparse.ppt", aPacked = aDir + "/packed.ppt";
    // The default 5000 gives 500 and 50000. Below 10 the integer division would give 0, so the
    // sparse deck keeps at least one shape.
    const int nFewShapes = std::max(1, nManyShapes / 10), nMostShapes = nManyShapes * 10;
    poi({"PptShapes", "deck", aSparse, "1", std::to_string(nFewShapes)});
    poi({"PptShapes", "deck", aPacked, "1", std::to_string(nMostShapes)});
    const Figures aPlainFigures = measure(aPlain, nSlides, nRuns);
    const Figures aShapeFigures = measure(aShapes, nSlides, nRuns);
    const Figures aCrowdedFigures = measure(aCrowded, 1, nRuns);
    // POI is left out for these two, since only our own times are compared between the sizes.
    const Figures aSparseFigures = measure(aSparse, 1, nRuns, false);
    const Figures aPackedFigures = measure(aPacked, 1, nRuns, false);
    // The last import is done by now; the reports below work on plain numbers and need no module.
    qd::ExitModuleObject();
    report("titles, outlines and text boxes", aPlainFigures, nRuns);
    report("AutoShapes of every type, filled, outlined, with runs", aShapeFigures, nRuns);
    report("one slide of many AutoShapes", aCrowdedFigures, nRuns);
    std::printf("one slide of %d / %d / %d AutoShapes: %.1f / %.1f / %.1f ms\n", nFewShapes,
                nManyShapes, nMostShapes, aSparseFigures.fOurs, aCrowdedFigures.fOurs,
                aPackedFigures.fOurs);
    // By default both steps multiply the shapes by ten, so a linear import takes at most about ten
    // times as long in each, and a quadratic one tends towards a hundred. Two steps show whether
    // the growth gets worse as the slide fills up.
    scalegrowth::report("import per shapes on a slide", nFewShapes, aSparseFigures.fOurs,
                        nManyShapes, aCrowdedFigures.fOurs);
    scalegrowth::report("import per shapes on a slide", nManyShapes, aCrowdedFigures.fOurs,
                        nMostShapes, aPackedFigures.fOurs);
    return 0;
}
