// The binary presentation import against Apache POI opening and walking the same file; see
// README.md.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <filter/ppt/pptimport.hxx>
#include <filter/qdfilter.hxx>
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
struct BenchShell : qd::FilterShell
{
    QdDrawDocument aDoc{DOCUMENT_TYPE_IMPRESS};
    QdDrawDocument* GetDoc() override { return &aDoc; }
    DocumentType GetDocumentType() const override { return DOCUMENT_TYPE_IMPRESS; }
    bool IsEmbedded() const override { return false; }
    void ClearUndoBuffer() override {}
};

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

double median(std::vector<double> a)
{
    std::sort(a.begin(), a.end());
    return a.empty() ? 0 : a[a.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    const int nSlides = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const int nRuns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    Application::ImplResetForTest();
    qd::InitModuleObject();
    char aTemplate[] = "/tmp/quor-pptbench-XXXXXX";
    const std::string aDir = ::mkdtemp(aTemplate);
    const std::string aFile = aDir + "/deck.ppt";
    poi({"PptFixture", "write", aFile, std::to_string(nSlides)});

    // POI in one JVM: the first runs warm it, the later ones count.
    std::vector<double> aPoi;
    for (const std::string& s : poi({"PptWalk", aFile, std::to_string(nRuns + 3)}))
        aPoi.push_back(std::atof(s.c_str()));
    aPoi.erase(aPoi.begin(), aPoi.begin() + std::min<std::ptrdiff_t>(3, aPoi.size()));

    std::vector<double> aOurs;
    std::size_t nObjects = 0;
    for (int i = 0; i < nRuns + 1; ++i)
    {
        BenchShell aShell;
        const auto aStart = std::chrono::steady_clock::now();
        QfxMedium aMedium(rtl::OUString::fromUtf8(aFile), STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        if (!aFilter.ImportDocument())
        {
            std::fprintf(stderr, "the import failed\n");
            return 1;
        }
        const double fMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aStart)
                .count();
        if (i > 0) // the first loads the resources
            aOurs.push_back(fMs);
        nObjects = 0;
        for (sal_uInt16 n = 0; n < aShell.aDoc.GetQdPageCount(PK_STANDARD); ++n)
            nObjects += aShell.aDoc.GetQdPage(n, PK_STANDARD)->GetObjCount();
        if (aShell.aDoc.GetQdPageCount(PK_STANDARD) != nSlides)
            std::fprintf(stderr, "imported %d of %d slides\n",
                         int(aShell.aDoc.GetQdPageCount(PK_STANDARD)), nSlides);
    }
    std::filesystem::remove_all(aDir);
    qd::ExitModuleObject();

    const double fOurs = median(aOurs), fPoi = median(aPoi);
    std::printf("%d slides written by POI (%zu objects on them), median of %d runs\n", nSlides,
                nObjects, nRuns);
    std::printf("import into the document model:  %8.1f ms  (%.3f ms a slide)\n", fOurs,
                fOurs / nSlides);
    std::printf("POI opening and walking it:      %8.1f ms  (JVM warm)\n", fPoi);
    std::printf("ratio (ours / POI): %.2f  (target: at most 1)\n", fPoi > 0 ? fOurs / fPoi : 0.0);
    return 0;
}
