// Filters found by name, type, extension and by the content of real files.

#include "fifoguard.hxx"

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Reads n bytes from where the stream stands and compares them with pMagic. A stream with fewer
// bytes left gives a short read and so false, which is why the empty picture below matches
// nothing. The read moves the stream on, and n may be at most 16, the size of the buffer; the
// callers here pass 2, 4 and 8.
bool startsWith(QvStream& r, const char* pMagic, size_t n)
{
    char aBuf[16] = {};
    return r.Read(aBuf, n) == n && std::memcmp(aBuf, pMagic, n) == 0;
}

// The filter registry is static and outlives a test, so it is emptied both before the six filters
// are registered and after the test. Only the PNG and BMP filters carry a detector; the others can
// be found by name, type or extension alone.
class Filters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QfxFilter::ImplResetForTest();
        auto pPng = std::make_unique<QfxFilter>(
            "PNG - Portable Network Graphic", "*.png", QFX_FILTER_IMPORT | QFX_FILTER_ALIEN,
            "png_Portable", "com.tav.quor.drawing.DrawingDocument");
        // The detector has to be set before the filter is moved into the registry, since the move
        // leaves pPng null. The escape \x89 ends at the P, which is no hex digit, so the literal
        // holds eight bytes: 0x89, P, N, G and four control bytes.
        pPng->SetDetector([](QvStream& r) { return startsWith(r, "\x89PNG\r\n\x1a\n", 8); });
        QfxFilter::RegisterFilter(std::move(pPng));
        auto pBmp =
            std::make_unique<QfxFilter>("BMP - Windows Bitmap", "*.bmp", QFX_FILTER_IMPORT,
                                        "bmp_MS_Windows", "com.tav.quor.drawing.DrawingDocument");
        pBmp->SetDetector([](QvStream& r) { return startsWith(r, "BM", 2); });
        QfxFilter::RegisterFilter(std::move(pBmp));
        // It has no detector, so its extension is enough for a guess. Of the two patterns the
        // first is the one that GetDefaultExtension returns.
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
            "draw8", "*.odg;*.otg",
            QFX_FILTER_IMPORT | QFX_FILTER_EXPORT | QFX_FILTER_OWN | QFX_FILTER_DEFAULT, "draw8",
            "com.tav.quor.drawing.DrawingDocument"));
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
            "impress8", "*.odp", QFX_FILTER_IMPORT | QFX_FILTER_EXPORT | QFX_FILTER_OWN, "impress8",
            "com.tav.quor.presentation.PresentationDocument"));
        // It can export but not import, so a lookup that asks for import has to pass it over.
        QfxFilter::RegisterFilter(
            std::make_unique<QfxFilter>("svg export", "*.svg", QFX_FILTER_EXPORT, "svg",
                                        "com.tav.quor.drawing.DrawingDocument"));
        QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
            "missing", "*.mis", QFX_FILTER_IMPORT | QFX_FILTER_NOTINSTALLED, "missing",
            "com.tav.quor.drawing.DrawingDocument"));
        // The process id keeps test processes that run at the same time out of each other's files.
        maDir =
            std::filesystem::temp_directory_path() / ("quor_filters_" + std::to_string(getpid()));
        std::filesystem::create_directories(maDir);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(maDir);
        QfxFilter::ImplResetForTest();
    }
    // The temporary stream is destroyed at the end of its statement, so the content is written and
    // the file closed before the name is returned. A second call with the same name replaces the
    // file.
    rtl::OUString file(const char* pName, const std::string& rContent)
    {
        std::ofstream(maDir / pName, std::ios::binary) << rContent;
        return rtl::OUString::createFromAscii((maDir / pName).c_str());
    }
    std::filesystem::path maDir;
};
} // namespace

// The second argument of a lookup names the flags a filter must have, the third those it must not
// have. For example, "draw8" has QFX_FILTER_OWN, so a search that excludes that flag returns null.
TEST_F(Filters, LookupsHonourTheirFlagMasksAndScope)
{
    QfxFilterMatcher aAll;
    QfxFilterMatcher aPresentation("com.tav.quor.presentation.PresentationDocument");
    EXPECT_EQ("draw8", aAll.GetFilter4Extension("odg")->GetName());
    // Neither a leading dot nor the case of the extension matters, whereas the name lookup below
    // tells "Draw8" from "draw8".
    EXPECT_EQ("draw8", aAll.GetFilter4Extension(".OTG")->GetName());
    EXPECT_EQ(nullptr, aAll.GetFilter4Extension("svg", QFX_FILTER_IMPORT));
    EXPECT_NE(nullptr, aAll.GetFilter4Extension("svg", QFX_FILTER_EXPORT));
    EXPECT_EQ(nullptr, aAll.GetFilter4Extension("mis")); // not installed
    // Passing 0 as the third argument replaces the default exclusion that hid this filter one line
    // earlier.
    EXPECT_NE(nullptr, aAll.GetFilter4Extension("mis", 0, 0));
    EXPECT_EQ(nullptr, aPresentation.GetFilter4FilterName("draw8"));
    EXPECT_EQ("impress8", aPresentation.GetFilter4EA("impress8")->GetName());
    EXPECT_EQ(nullptr, aAll.GetFilter4EA("draw8", 0, QFX_FILTER_OWN));
    EXPECT_EQ("*.odg", QfxFilter::GetFilterByName("draw8")->GetDefaultExtension());
    EXPECT_EQ(nullptr, QfxFilter::GetFilterByName("Draw8"));

    EXPECT_EQ("draw8",
              QfxFilter::GetDefaultFilter("com.tav.quor.drawing.DrawingDocument")->GetName());
    // The short name leads to the document service and from there to its default filter. What
    // follows the question mark in the address is ignored; an unknown short name or another scheme
    // gives null.
    QfxFilter::RegisterFactory("qdraw", "com.tav.quor.drawing.DrawingDocument");
    EXPECT_EQ("draw8",
              QfxFilter::GetDefaultFilterFromFactory("private:factory/qdraw?slot=6686")->GetName());
    EXPECT_EQ(nullptr, QfxFilter::GetDefaultFilterFromFactory("private:factory/qwhat"));
    EXPECT_EQ(nullptr, QfxFilter::GetDefaultFilterFromFactory("file:///qdraw"));
    // A second filter of a name already taken is refused.
    EXPECT_EQ(nullptr,
              QfxFilter::RegisterFilter(std::make_unique<QfxFilter>("draw8", "*.x", 0, "x", "y")));
}

TEST_F(Filters, GuessingLooksAtTheContentBeforeTheName)
{
    struct Case
    {
        const char* pName;
        // Content with zero bytes needs the explicit length: the first picture is 8 + 4 + 4 = 16
        // bytes. The "BM" literal is converted without one and ends at its zero byte, so three
        // bytes reach the file, still enough for the two-byte detector.
        std::string aContent;
        const char* pExpected; // null: nothing fits
        ErrCode nError;
    } aCases[] = {
        {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "PNG - Portable Network Graphic", ERRCODE_NONE},
        // The content wins over a misleading name.
        {"picture.bmp", std::string("\x89PNG\r\n\x1a\n", 8), "PNG - Portable Network Graphic",
         ERRCODE_NONE},
        {"old.bmp", "BM\x36\x00", "BMP - Windows Bitmap", ERRCODE_NONE},
        // A name alone does not make a file a bitmap when the bitmap's detector says no.
        {"fake.bmp", "plain text", nullptr, ERRCODE_CLASS_ABORT},
        {"drawing.odg", "PK\x03\x04", "draw8", ERRCODE_NONE},
        {"unknown.xyz", "???", nullptr, ERRCODE_CLASS_ABORT},
        {"empty.png", "", nullptr, ERRCODE_CLASS_ABORT},
    };
    QfxFilterMatcher aMatcher;
    for (const Case& c : aCases)
    {
        QfxMedium aMedium(file(c.pName, c.aContent), STREAM_STD_READ);
        // Starts at null for each case, so a filter found for one file cannot pass as the answer
        // for the next.
        const QfxFilter* pFilter = nullptr;
        EXPECT_EQ(c.nError, aMatcher.GuessFilter(aMedium, &pFilter)) << c.pName;
        EXPECT_EQ(c.pExpected ? rtl::OUString::createFromAscii(c.pExpected) : rtl::OUString(),
                  pFilter ? pFilter->GetName() : rtl::OUString())
            << c.pName;
    }

    // A file that is not there, and a location that is no local file.
    QfxMedium aMissing(rtl::OUString::createFromAscii((maDir / "gone.png").c_str()),
                       STREAM_STD_READ);
    const QfxFilter* pFilter = nullptr;
    // A file that cannot be opened is told apart from one that opens but fits no filter, which
    // gives ERRCODE_CLASS_ABORT above.
    EXPECT_EQ(ERRCODE_IO_NOTEXISTS, aMatcher.GuessFilter(aMissing, &pFilter));
    EXPECT_NE(ERRCODE_NONE, aMissing.GetError());
    QfxMedium aRemote("http://example.invalid/a.png", STREAM_STD_READ);
    EXPECT_TRUE(aRemote.IsRemote());
    EXPECT_EQ(ERRCODE_IO_NOTEXISTS, aMatcher.GuessFilter(aRemote, &pFilter));

    // A medium that names its filter keeps it when the filter fits the flags.
    QfxMedium aNamed(file("x.dat", "..."), STREAM_STD_READ, false,
                     QfxFilter::GetFilterByName("draw8"));
    // Neither "..." nor the extension dat fits a registered filter, so the answer can come only
    // from the medium's own filter, which has the import flag.
    EXPECT_EQ(ERRCODE_NONE, aMatcher.GuessFilter(aNamed, &pFilter));
    EXPECT_EQ("draw8", pFilter->GetName());
    QfxMedium aExportOnly(file("y.png", std::string("\x89PNG\r\n\x1a\n", 8)), STREAM_STD_READ,
                          false, QfxFilter::GetFilterByName("svg export"));
    // The named filter cannot import, so it is dropped and the content decides. pFilter still
    // holds "draw8" from the call before, so the name checked next shows that it was written anew.
    EXPECT_EQ(ERRCODE_NONE, aMatcher.GuessFilter(aExportOnly, &pFilter));
    EXPECT_EQ("PNG - Portable Network Graphic", pFilter->GetName());
}

TEST_F(Filters, AMediumReadsOnlyARegularFile)
{
    // A FIFO without a writer would hold the detection until one came, a device might never
    // end: the medium refuses both at once, and guessing finds nothing in them.
    const std::string aFifo = (maDir / "pipe.png").string();
    ASSERT_EQ(0, ::mkfifo(aFifo.c_str(), 0600));
    for (const std::string& rPath : {aFifo, std::string("/dev/zero")})
    {
        SCOPED_TRACE(rPath);
        const rtl::OUString aName = rtl::OUString::fromUtf8(rPath);
        const auto opened = [&]
        {
            QfxMedium aMedium(aName, STREAM_STD_READ);
            // The stream is asked for before the error is read, in a statement of its own: the
            // arguments of make_pair have no fixed order, and the error might otherwise be read
            // before the attempt to open.
            const bool bOpened = aMedium.GetInStream() != nullptr;
            return std::make_pair(bOpened, aMedium.GetError());
        };
        EXPECT_EQ(std::make_pair(false, ERRCODE_IO_NOTAFILE),
                  quortest::withoutWaitingOn(aFifo, opened));
        const auto guessed = [&]
        {
            QfxMedium aMedium(aName, STREAM_STD_READ);
            const QfxFilter* pFilter = nullptr;
            const ErrCode nGuess = QfxFilterMatcher().GuessFilter(aMedium, &pFilter);
            return std::make_pair(nGuess, pFilter == nullptr);
        };
        // The guess reports ERRCODE_IO_NOTEXISTS for both paths, although the medium itself
        // reports ERRCODE_IO_NOTAFILE.
        EXPECT_EQ(std::make_pair(ERRCODE_IO_NOTEXISTS, true),
                  quortest::withoutWaitingOn(aFifo, guessed));
    }
    // A regular file is read as before.
    QfxMedium aPicture(file("picture.png", std::string("\x89PNG\r\n\x1a\n", 8)), STREAM_STD_READ);
    ASSERT_NE(nullptr, aPicture.GetInStream());
    EXPECT_TRUE(startsWith(*aPicture.GetInStream(), "\x89PNG", 4));
}
