// Type detection of 1,000 mixed files: each file is offered to the formula, presentation and
// spreadsheet detectors, as the office's type detection offers it to the one for each candidate.

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <appframe/docfilt.hxx>
#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <osl/file.hxx>

#include <magic.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace fs = std::filesystem;
using rtl::OUString;

namespace
{
// Measures how long three format detectors take over 1,000 files and compares that with libmagic
// naming the types of the same files. External tools and small literals first produce one sample
// of each kind, and numbered copies of these samples make up the set. The filters are registered
// and the detectors created before the timing begins, so only the detection itself and the
// tallying of answers are measured. Each side makes five passes over the files in the same order;
// the medians and the answers of the last pass are printed.
void writeFile(const fs::path& rPath, const std::string& rBytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before an external tool opens it.
    std::ofstream(rPath, std::ios::binary) << rBytes;
}

// Captures the tool's output and shows it only on failure, together with the program's name, so a
// missing or failing tool can be told from the message.
bool run(const std::vector<std::string>& rArgs)
{
    std::string sOut;
    if (quortest::run(rArgs, &sOut) == 0)
        return true;
    std::fprintf(stderr, "%s failed: %s\n", rArgs[0].c_str(), sOut.c_str());
    return false;
}

// Sets up four document services and their filters. A format's own filter carries the own and
// default flags and a media type; foreign formats are import only and have an empty media type.
void registerFilters()
{
    const OUString aMath(u"com.tav.quor.formula.FormulaProperties");
    const OUString aPres(u"com.tav.quor.presentation.PresentationDocument");
    const OUString aDraw(u"com.tav.quor.drawing.DrawingDocument");
    const OUString aSheet(u"com.tav.quor.sheet.SpreadsheetDocument");
    QfxFilter::RegisterFactory(u"qmath", aMath);
    QfxFilter::RegisterFactory(u"qbrevant", aPres);
    QfxFilter::RegisterFactory(u"qdraw", aDraw);
    QfxFilter::RegisterFactory(u"qkolv", aSheet);
    const QfxFilterFlags nOwn = QFX_FILTER_IMPORT | QFX_FILTER_OWN | QFX_FILTER_DEFAULT;
    // The one name serves as both the first and the fourth constructor argument. Ownership of the
    // filter passes to the registry.
    auto add = [](const char16_t* pName, const OUString& rService, QfxFilterFlags nFlags,
                  const char16_t* pMime = u"")
    {
        QfxFilter::RegisterFilter(
            std::make_unique<QfxFilter>(pName, u"", nFlags, pName, rService, OUString(), pMime));
    };
    add(u"math8", aMath, nOwn, u"application/vnd.oasis.opendocument.formula");
    add(u"math_MathType_3x", aMath, QFX_FILTER_IMPORT);
    add(u"impress8", aPres, nOwn, u"application/vnd.oasis.opendocument.presentation");
    add(u"MS PowerPoint 97", aPres, QFX_FILTER_IMPORT);
    add(u"draw8", aDraw, nOwn, u"application/vnd.oasis.opendocument.graphics");
    add(u"ppm_Portable_Pixelmap", aDraw, QFX_FILTER_IMPORT);
    add(u"calc8", aSheet, nOwn, u"application/vnd.oasis.opendocument.spreadsheet");
    for (const char16_t* p : {u"MS Excel 97", u"MS Excel 5.0/95", u"SYLK", u"DIF", u"Lotus"})
        add(p, aSheet, QFX_FILTER_IMPORT);
}
} // namespace

int main()
{
    const quortest::TempDir aTempDir("typedetect-bench");
    const fs::path aDir = aTempDir.path();
    const fs::path aSamples = aDir / "samples";
    fs::create_directories(aSamples / "streams");
    // Samples by the peers of the tests, and made here for the formats nothing writes.
    writeFile(aDir / "source.csv", "name,amount\nalpha,1\nbeta,2.5\n");
    // The file name matters: it becomes the name of the stream inside the OLE container that gsf
    // packs below.
    writeFile(aSamples / "streams" / "PowerPoint Document", std::string(4096, 'p'));
    // One script for both calls: it takes the media type as first argument and the output path as
    // second, and saves an empty document of that type.
    const std::string aOdf = "import sys\nfrom odf.opendocument import "
                             "OpenDocument\nOpenDocument(sys.argv[1]).save(sys.argv[2])\n";
    // The chain stops at the first tool that fails, since the set needs every sample. The three
    // ssconvert calls turn the same small table into different formats.
    bool bOk =
        run({"/usr/bin/ssconvert", "--export-type=Gnumeric_Excel:excel_biff8",
             (aDir / "source.csv").string(), (aSamples / "book.xls").string()}) &&
        run({"/usr/bin/ssconvert", "--export-type=Gnumeric_sylk:sylk",
             (aDir / "source.csv").string(), (aSamples / "sheet.sylk").string()}) &&
        run({"/usr/bin/ssconvert", "--export-type=Gnumeric_OpenCalc:odf",
             (aDir / "source.csv").string(), (aSamples / "sheet.ods").string()}) &&
        run({"/usr/bin/python3", "-c", aOdf, "application/vnd.oasis.opendocument.presentation",
             (aSamples / "slides.odp").string()}) &&
        run({"/usr/bin/python3", "-c", aOdf, "application/vnd.oasis.opendocument.formula",
             (aSamples / "formula.odf").string()}) &&
        run({"/usr/bin/gsf", "createole", (aSamples / "talk.ppt").string(),
             (aSamples / "streams" / "PowerPoint Document").string()});
    if (!bOk)
        return 1;
    // Must go before the samples are listed, or the directory would count as a sample and
    // copy_file would throw on it.
    fs::remove_all(aSamples / "streams");
    writeFile(aSamples / "a.mml", "<?xml version=\"1.0\"?><math "
                                  "xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi></math>");
    // Starts with the same XML declaration as a.mml and differs in root element and namespace, so
    // the declaration alone does not tell the two apart.
    writeFile(aSamples / "page.xhtml",
              "<?xml version=\"1.0\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"/>");
    // The pixel data matches the header: 8 by 4 pixels of 3 bytes each are 96 bytes.
    writeFile(aSamples / "image.ppm", "P6\n8 4\n255\n" + std::string(96, '\x40'));
    writeFile(aSamples / "notes.txt", std::string(3000, 'w'));
    // The explicit length is needed because the literal begins with a zero byte; without it the
    // string would end there and be empty.
    writeFile(aSamples / "lotus.wk1",
              std::string("\x00\x00\x02\x00\x06\x04", 6) + std::string(64, '\0'));
    std::vector<fs::path> aSampleFiles;
    for (const auto& e : fs::directory_iterator(aSamples))
        aSampleFiles.push_back(e.path());
    // Directory order is unspecified; sorting gives the same sequence of files on each run.
    std::sort(aSampleFiles.begin(), aSampleFiles.end());
    // 1,000 files, the samples in turn.
    std::vector<OUString> aUrls;
    std::vector<std::string> aPaths;
    for (int i = 0; i < 1000; ++i)
    {
        // With 11 samples, file 11 is the first sample again. 1,000 is 90 full rounds and 10 more,
        // so the last sample has 90 copies and the others 91.
        const fs::path& rSample = aSampleFiles[i % aSampleFiles.size()];
        // The index in front makes the name unique while the sample's extension stays.
        fs::path aCopy = aDir / (std::to_string(i) + "-" + rSample.filename().string());
        fs::copy_file(rSample, aCopy);
        aPaths.push_back(aCopy.string());
        OUString aUrl;
        // The detectors get URLs and libmagic gets system paths. Both lists are filled in step, so
        // the two sides visit the same files in the same order.
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aCopy.c_str()), aUrl);
        aUrls.push_back(aUrl);
    }

    office::OfficeSetup setup;
    for (const char16_t* p : {u"libformuladetect.so", u"libpresdetect.so", u"libsheetdetect.so"})
        setup.components.push_back(p);
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    registerFilters();
    std::vector<orv::Reference<com::tav::quor::document::XExtendedFilterDetection>> aDetectors;
    for (const char16_t* p :
         {u"com.tav.quor.comp.math.FormatDetector", u"com.tav.quor.comp.draw.FormatDetector",
          u"com.tav.quor.comp.kolv.FormatDetector"})
        aDetectors.emplace_back(
            xContext->getServiceManager()->createInstanceWithContext(p, xContext),
            orv::QUERY_THROW);

    // The peer: libmagic (what `file` runs) naming the type of the same files, in this process.
    magic_t pMagic = magic_open(MAGIC_MIME_TYPE);
    // A null database name loads the default one. Loading is done once, outside the timed passes.
    if (!pMagic || magic_load(pMagic, nullptr) != 0)
    {
        std::fprintf(stderr, "libmagic could not load its database (install libmagic1)\n");
        return 1;
    }
    std::vector<double> aPeerSeconds;
    std::map<std::string, int> aPeerAnswers;
    for (int nRun = 0; nRun < 5; ++nRun)
    {
        // Clearing in each pass keeps the printed counts those of one pass, not the sum of five.
        aPeerAnswers.clear();
        auto aStart = std::chrono::steady_clock::now();
        for (const std::string& rPath : aPaths)
            if (const char* pType = magic_file(pMagic, rPath.c_str()))
                ++aPeerAnswers[pType];
        aPeerSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count());
    }
    magic_close(pMagic);

    std::vector<double> aSeconds;
    std::map<std::string, int> aAnswers;
    for (int nRun = 0; nRun < 5; ++nRun)
    {
        aAnswers.clear();
        auto aStart = std::chrono::steady_clock::now();
        // Every file goes to all three detectors, even after one has named a type, which makes
        // 3,000 calls a pass.
        for (const OUString& rUrl : aUrls)
            for (auto& xDetect : aDetectors)
            {
                // A fresh descriptor per call, so changes one detector makes to it do not reach
                // the next.
                orv::Sequence<com::tav::quor::beans::PropertyValue> aDescriptor(1);
                aDescriptor.getArray()[0].Name = u"URL";
                aDescriptor.getArray()[0].Value <<= rUrl;
                OUString aType = xDetect->detect(aDescriptor);
                // An empty answer is not counted, while a file named by several detectors counts
                // once for each, so the totals need not add up to 1,000.
                if (!aType.isEmpty())
                    ++aAnswers[rtl::OUStringToOString(aType, RTL_TEXTENCODING_UTF8).getStr()];
            }
        aSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count());
    }
    std::sort(aSeconds.begin(), aSeconds.end());
    std::sort(aPeerSeconds.begin(), aPeerSeconds.end());
    // Index 2 of five sorted times: 12, 10, 30, 11 and 13 give 12, and the slow outlier has no
    // weight.
    const double fMedian = aSeconds[aSeconds.size() / 2];
    const double fPeerMedian = aPeerSeconds[aPeerSeconds.size() / 2];
    // Times are kept in seconds: a median of 0.02 prints as 20.0 ms and 50000 files/s.
    std::printf("1000 files (%zu kinds), three detectors each: median %.1f ms, %.0f files/s\n",
                aSampleFiles.size(), fMedian * 1000, 1000 / fMedian);
    for (const auto& [aType, n] : aAnswers)
        std::printf("  %-24s %d\n", aType.c_str(), n);
    std::printf("libmagic, the same files: median %.1f ms, %.0f files/s\n", fPeerMedian * 1000,
                1000 / fPeerMedian);
    for (const auto& [aType, n] : aPeerAnswers)
        std::printf("  %-40s %d\n", aType.c_str(), n);
    // A quotient of times, so above 1 the three detectors together take longer than libmagic's
    // single look at each file.
    std::printf("ours / libmagic: %.2f\n", fMedian / fPeerMedian);
    orv::Reference<com::tav::quor::lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    return 0;
}
