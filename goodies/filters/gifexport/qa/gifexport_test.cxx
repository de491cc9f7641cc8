// GIF export through the filter layer, checked with giflib's giftext and with Pillow.

#include "filtertesthelper.hxx"

#include <basetools/resmgr.hxx>
#include <guikit/animate.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/mapmod.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <office/bootstrap.hxx>
#include <office/loader.hxx>
#include <uitools/FilterConfigItem.hxx>
#include <office/resource.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <cppo/implbase.hxx>
#include <uitools/filterdlg.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace filtertest;

namespace
{

// Gives the bytes as text, or an empty string when the range runs past the end, so a file that is
// too short fails the comparison instead of being read out of bounds.
std::string Text(const std::vector<sal_uInt8>& r, size_t nPos, size_t nLen)
{
    return nPos + nLen <= r.size()
               ? std::string(reinterpret_cast<const char*>(r.data()) + nPos, nLen)
               : std::string();
}

// Gives the offset of the first match, or npos when there is none. Tests add fixed distances to
// the result, so they rule out npos first.
size_t Find(const std::vector<sal_uInt8>& r, const std::string& rNeedle)
{
    auto it = std::search(r.begin(), r.end(), rNeedle.begin(), rNeedle.end());
    return it == r.end() ? std::string::npos : size_t(it - r.begin());
}

// A picture with few colours (kept exactly by the reduction to 8 bits).
sal_uInt32 Few(long x, long y)
{
    // Three colours in all: (0,0) gives 0xFF0000 through the first test, (1,0) gives 0x00A0FF
    // because 1 * 0 is divisible by 3, and (1,1) falls through to 0x102030. The still picture test
    // counts on exactly three palette entries.
    return (x + 2 * y) % 5 == 0 ? 0xFF0000 : (x * y) % 3 == 0 ? 0x00A0FF : 0x102030;
}

// What two independent readers make of the same file: giftext's exit code and report, and the
// pixels as Pillow sees them.
struct Decoded
{
    RunResult aGiftext;
    Pixels aPillow;
};

// Stores the bytes as out.gif in rDir and leaves the file there; the noise test hands that same
// path to giftopnm afterwards. With bAlpha set, transparent pixels can be told from opaque ones in
// the result.
Decoded Decode(const TempDir& rDir, const std::vector<sal_uInt8>& rFile, int nFrame = 0,
               bool bAlpha = false)
{
    const std::string aPath = rDir.file("out.gif");
    WriteFile(aPath, rFile);
    return {filtertest::Run({"giftext", "-p", aPath}), PillowPixels(aPath, nFrame, bAlpha)};
}

} // namespace

TEST(GifExport, StillOpaqueBitmapIsPlainGif87aWithSamePixels)
{
    TempDir aDir;
    const Bitmap aBmp = MakeBitmap(37, 11, Few);
    sal_uInt16 nErr = 99;
    const std::vector<sal_uInt8> aFile = Export(Graphic(aBmp), "GIF", &nErr);
    ASSERT_EQ(GRFILTER_OK, nErr);
    EXPECT_EQ("GIF87a", Text(aFile, 0, 6));
    EXPECT_EQ(std::string::npos, Find(aFile, "NETSCAPE2.0"));
    EXPECT_EQ(std::string::npos, Find(aFile, "QUORDIV 5.0"));
    EXPECT_EQ(0x3B, aFile.back());
    // Logical screen: 37 x 11, two-entry global table, then the image descriptor.
    EXPECT_EQ(37, aFile[6] | aFile[7] << 8);
    EXPECT_EQ(11, aFile[8] | aFile[9] << 8);
    EXPECT_EQ(0xF0, aFile[10]);
    // 19 is the 6 signature bytes, the 7 bytes of the screen descriptor and 2 * 3 bytes of global
    // table. An image descriptor right here also shows that no graphic control extension was
    // written for an opaque still picture.
    EXPECT_EQ(0x2C, aFile[19]);
    // The flags follow the 0x2C byte and four 16-bit numbers, 19 + 1 + 8 = 28. The low three bits
    // hold the depth less one, so 7 means 256 entries, and the local table starts at 29.
    EXPECT_EQ(0x87, aFile[28]); // local table, not interlaced, 8 bits
    // Three colours, then zeros up to 256 entries.
    EXPECT_EQ(std::vector<sal_uInt8>(768 - 9, 0),
              std::vector<sal_uInt8>(aFile.begin() + 29 + 9, aFile.begin() + 29 + 768));
    const Decoded d = Decode(aDir, aFile);
    EXPECT_EQ(0, d.aGiftext.nExit) << d.aGiftext.aErr;
    EXPECT_NE(std::string::npos, d.aGiftext.aOut.find("GIF file terminated normally"));
    EXPECT_EQ(PixelsOf(aBmp), d.aPillow);
}

// The heights hit the edges of the four interlace passes. Height 1 uses the first pass alone, 2
// leaves the second and third passes empty, 5 is the smallest here with a row in every pass (0, 4,
// 2, 1, 3), and 17 puts three rows into the first pass.
TEST(GifExport, InterlacedRowsDecodeInPlace)
{
    TempDir aDir;
    std::vector<std::pair<std::string, int>> aFiles;
    std::vector<Bitmap> aBitmaps;
    for (long nHeight : {1L, 2L, 5L, 13L, 17L})
    {
        // At most 9 * 17 = 153 pixels, so there can't be more colours than the 256 palette entries
        // and the comparison may be exact. Rows differ in colour, so a row decoded to the wrong
        // place shows up.
        const Bitmap aBmp = MakeBitmap(
            9, nHeight, [](long x, long y) { return sal_uInt32((y * 40) << 16 | x * 20); });
        const auto aOpts = Options({{"Interlaced", 1}});
        sal_uInt16 nErr = 99;
        const std::vector<sal_uInt8> aFile = Export(Graphic(aBmp), "GIF", &nErr, &aOpts);
        ASSERT_EQ(GRFILTER_OK, nErr);
        // 0x87 as for a plain picture, plus 0x40 for interlaced rows.
        EXPECT_EQ(0xC7, aFile[28]) << nHeight;
        const std::string aPath = aDir.file("i" + std::to_string(nHeight) + ".gif");
        WriteFile(aPath, aFile);
        const RunResult aText = filtertest::Run({"giftext", "-p", aPath});
        EXPECT_NE(std::string::npos, aText.aOut.find("Image is Interlaced")) << nHeight;
        // Paths and bitmaps are gathered in the same order, so that one Pillow call after the loop
        // can decode all files and index i still pairs a result with its source.
        aFiles.emplace_back(aPath, 0);
        aBitmaps.push_back(aBmp);
    }
    const std::vector<Pixels> aDecoded = PillowPixelsMany(aFiles);
    for (size_t i = 0; i < aBitmaps.size(); ++i)
        EXPECT_EQ(PixelsOf(aBitmaps[i]), aDecoded[i]) << aFiles[i].first;
}

// Masks the triangle left of the diagonal, x < y, which makes 0 + 1 + 2 + 3 + 4 + 5 = 15
// transparent pixels, and checks both the control extension and the decoded result.
TEST(GifExport, TransparentBitmapMarksMaskedPixels)
{
    TempDir aDir;
    const Bitmap aBmp = MakeBitmap(8, 6, Few);
    Bitmap aMask(Size(8, 6), 1);
    {
        Bitmap::ScopedWriteAccess p(aMask);
        for (long y = 0; y < 6; ++y)
            for (long x = 0; x < 8; ++x)
                p->SetPixelIndex(y, x, x < y ? 1 : 0);
    }
    const std::vector<sal_uInt8> aFile = Export(Graphic(BitmapEx(aBmp, aMask)), "GIF");
    EXPECT_EQ("GIF89a", Text(aFile, 0, 6));
    const size_t nGce = 19; // right after the global table
    ASSERT_EQ(0x21, aFile[nGce]);
    EXPECT_EQ(0xF9, aFile[nGce + 1]);
    // Offset 3 is the flags byte, behind the introducer, the label and the block length. Bit 0
    // says that the transparent index is valid.
    EXPECT_EQ(0x01, aFile[nGce + 3]); // transparent, no disposal
    const Decoded d = Decode(aDir, aFile, 0, true);
    Pixels aExpect = PixelsOf(aBmp);
    for (long y = 0; y < 6; ++y)
        for (long x = 0; x < y; ++x)
            aExpect.aRGB[size_t(y * 8 + x)] = 0xFF000000;
    // The exporter overwrites masked pixels with its reserved colour, so the colour beneath a
    // transparent pixel can't match the source. Both sides are brought down to the bare mark
    // 0xFF000000 before they are compared.
    for (sal_uInt32& r : const_cast<Pixels&>(d.aPillow).aRGB)
        if (r & 0xFF000000)
            r = 0xFF000000;
    EXPECT_EQ(aExpect, d.aPillow);
}

// Exports the same three opaque frames under three loop counts. It first reads the loop and
// control extensions byte by byte, then lets giftext and Pillow decode the frames.
TEST(GifExport, AnimationWritesLoopDelaysAndDisposal)
{
    TempDir aDir;
    struct Case
    {
        // Total number of plays, where 0 means for ever. The file stores the repeats after the
        // first play, so 3 becomes 2, and a single play needs no extension at all.
        sal_uInt32 nLoops;
        int nRepeat; // -1: no loop extension
    } aCases[] = {{0, 0}, {3, 2}, {1, -1}};
    const sal_uInt32 aColors[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (const Case& c : aCases)
    {
        Animation aAnim;
        const Disposal aDisp[3] = {DISPOSE_NOT, DISPOSE_BACK, DISPOSE_PREVIOUS};
        for (int i = 0; i < 3; ++i)
        {
            const sal_uInt32 nColor = aColors[i];
            // The left half carries the frame's own colour and the right half is white, so pixel 0
            // tells the frames apart and pixel 5, the last of the first row, has to stay white.
            const Bitmap aFrame =
                MakeBitmap(6, 4, [nColor](long x, long) { return x < 3 ? nColor : 0xFFFFFF; });
            aAnim.Insert(
                AnimationBitmap(BitmapEx(aFrame), Point(0, 0), Size(6, 4), 10 * (i + 1), aDisp[i]));
        }
        aAnim.SetLoopCount(c.nLoops);
        const std::vector<sal_uInt8> aFile = Export(Graphic(aAnim), "GIF");
        EXPECT_EQ("GIF89a", Text(aFile, 0, 6));
        const size_t nLoop = Find(aFile, "NETSCAPE2.0");
        if (c.nRepeat < 0)
            EXPECT_EQ(std::string::npos, nLoop);
        else
        {
            ASSERT_NE(std::string::npos, nLoop);
            // The repeat count lies behind the 11 name bytes, the sub-block length 0x03 and the id
            // 0x01, so 13 bytes after the start of the name, low byte first.
            EXPECT_EQ(c.nRepeat, aFile[nLoop + 13] | aFile[nLoop + 14] << 8);
        }
        // Three control extensions: delays 10, 20, 30 and disposal flags 0x00, 0x08, 0x0C.
        std::vector<std::pair<int, int>> aGce;
        // A control extension takes 8 bytes, from 0x21 to its closing zero, so the bound i + 7
        // keeps every access inside the file.
        for (size_t i = 0; i + 7 < aFile.size(); ++i)
            if (aFile[i] == 0x21 && aFile[i + 1] == 0xF9 && aFile[i + 2] == 0x04)
                aGce.emplace_back(aFile[i + 3], aFile[i + 4] | aFile[i + 5] << 8);
        ASSERT_EQ(3u, aGce.size());
        // The disposal method sits above the two lowest bits: method 2 gives 2 << 2 = 0x08 and
        // method 3 gives 3 << 2 = 0x0C. Bit 0 stays clear because the frames are opaque.
        EXPECT_EQ(std::make_pair(0x00, 10), aGce[0]);
        EXPECT_EQ(std::make_pair(0x08, 20), aGce[1]);
        EXPECT_EQ(std::make_pair(0x0C, 30), aGce[2]);

        const std::string aPath = aDir.file("anim.gif");
        WriteFile(aPath, aFile);
        const RunResult aText = filtertest::Run({"giftext", "-p", aPath});
        EXPECT_EQ(0, aText.nExit) << aText.aErr;
        EXPECT_NE(std::string::npos, aText.aOut.find("Image #3"));
        const std::vector<Pixels> aFrames = PillowPixelsMany({{aPath, 0}, {aPath, 1}, {aPath, 2}});
        for (int i = 0; i < 3; ++i)
        {
            // 6 * 4 = 24 pixels. This stops the test before the element accesses below if a frame
            // could not be decoded.
            ASSERT_EQ(24u, aFrames[size_t(i)].aRGB.size());
            EXPECT_EQ(aColors[i], aFrames[size_t(i)].aRGB[0]) << "frame " << i;
            EXPECT_EQ(0xFFFFFFu, aFrames[size_t(i)].aRGB[5]) << "frame " << i;
        }
    }
}

TEST(GifExport, LargeNoisyImageSpansCodeWidthsAndTableResets)
{
    // 256 colours in a pseudo-random order never repeat long strings, so the 4096-entry
    // dictionary fills up many times and every code width from 9 to 12 bits is used.
    TempDir aDir;
    // A fixed seed gives the same picture in every run, so a failure can be repeated.
    sal_uInt32 nSeed = 12345;
    std::vector<sal_uInt32> aNoise(300 * 200);
    for (sal_uInt32& r : aNoise)
    {
        // Unsigned arithmetic wraps at 2^32, which is the modulus this generator relies on. The
        // next line takes bits 16 to 23, as the lowest bits of such a generator repeat after a
        // short period.
        nSeed = nSeed * 1103515245u + 12345u;
        const sal_uInt32 n = (nSeed >> 16) & 0xFF;
        // All three channels derive from n, so there are at most 256 colours and the reduction to
        // 8 bits loses nothing. For n = 100 they are 100, 700 & 0xFF = 188 and 155.
        r = (n << 16) | ((n * 7) & 0xFF) << 8 | ((255 - n) & 0xFF);
    }
    const Bitmap aBmp =
        MakeBitmap(300, 200, [&](long x, long y) { return aNoise[size_t(y * 300 + x)]; });
    for (sal_Int32 nInterlaced : {0, 1})
    {
        const auto aOpts = Options({{"Interlaced", nInterlaced}});
        const std::vector<sal_uInt8> aFile = Export(Graphic(aBmp), "GIF", nullptr, &aOpts);
        const Decoded d = Decode(aDir, aFile);
        EXPECT_EQ(0, d.aGiftext.nExit) << d.aGiftext.aErr;
        EXPECT_NE(std::string::npos, d.aGiftext.aOut.find("GIF file terminated normally"));
        EXPECT_EQ(PixelsOf(aBmp), d.aPillow);
        // giflib's own decoder as a third opinion
        const RunResult aPnm = filtertest::Run({"giftopnm", aDir.file("out.gif")});
        // Must hold before the output is parsed, since a failed run need not have produced a
        // picture.
        ASSERT_EQ(0, aPnm.nExit) << aPnm.aErr;
        EXPECT_EQ(PixelsOf(aBmp), ParsePnm(aPnm.aOut));
    }
}

// Checks that a picture with a physical size carries it in an application extension of its own,
// and that giftext still accepts the file.
TEST(GifExport, LogicalSizeGoesIntoItsOwnExtension)
{
    TempDir aDir;
    Graphic aGraphic(MakeBitmap(4, 4, Few));
    aGraphic.SetPrefMapMode(MapMode(MAP_100TH_MM));
    // 2540 hundredths of a millimetre are 25.4 mm, or one inch. The unit is already the one the
    // file stores, so the numbers must come back unchanged.
    aGraphic.SetPrefSize(Size(2540, 1270));
    const std::vector<sal_uInt8> aFile = Export(aGraphic, "GIF");
    // The picture is opaque and still, but the size is kept in an extension, and extensions belong
    // to GIF89a.
    EXPECT_EQ("GIF89a", Text(aFile, 0, 6));
    const size_t n = Find(aFile, "QUORDIV 5.0");
    ASSERT_NE(std::string::npos, n);
    auto u32 = [&](size_t p)
    { return sal_uInt32(aFile[p] | aFile[p + 1] << 8 | aFile[p + 2] << 16 | aFile[p + 3] << 24); };
    // The sub-block length after the 11 name bytes: one id byte and two 32-bit numbers make 9. The
    // numbers therefore start at n + 13 and n + 17.
    EXPECT_EQ(0x09, aFile[n + 11]);
    EXPECT_EQ(2540u, u32(n + 13));
    EXPECT_EQ(1270u, u32(n + 17));
    EXPECT_EQ(0x3B, aFile.back());
    const Decoded d = Decode(aDir, aFile);
    EXPECT_EQ(0, d.aGiftext.nExit) << d.aGiftext.aErr;
}

// Exports into buffers that are too small by different amounts. Each of them must give an error,
// while a buffer of exactly the right size must work.
TEST(GifExport, FullStreamIsFailureNeverSuccess)
{
    // 64 * 64 = 4096 different colours are more than a palette holds. That does no harm, because
    // the test looks at the size and the result codes and not at pixels.
    const Bitmap aBmp =
        MakeBitmap(64, 64, [](long x, long y) { return sal_uInt32(x * 4 << 16 | y * 4); });
    const size_t nFull = Export(Graphic(aBmp), "GIF").size();
    GraphicFilter& rFilter = *GetGrfFilter();
    const sal_uInt16 nGif = rFilter.GetExportFormatNumberForShortName("GIF");
    // The limits stop the writer at different stages: before the first byte, inside the 6-byte
    // signature, inside the local colour table that starts at 29, about halfway, and with just the
    // trailer missing.
    for (size_t nRoom : {size_t(0), size_t(5), size_t(30), nFull / 2, nFull - 1})
    {
        // One byte more than the stream may use, so that data() points to real storage even for a
        // room of 0.
        std::vector<sal_uInt8> aBuf(nRoom + 1);
        QvMemoryStream aStream(aBuf.data(), nRoom, STREAM_WRITE);
        EXPECT_NE(GRFILTER_OK, rFilter.ExportGraphic(Graphic(aBmp), rtl::OUString(), aStream, nGif))
            << nRoom;
    }
    // Shows that the failures above come from the missing room and not from the fixed buffer as
    // such.
    std::vector<sal_uInt8> aBuf(nFull);
    QvMemoryStream aExact(aBuf.data(), nFull, STREAM_WRITE);
    EXPECT_EQ(GRFILTER_OK, rFilter.ExportGraphic(Graphic(aBmp), rtl::OUString(), aExact, nGif));
    EXPECT_EQ(GRFILTER_FILTERERROR,
              rFilter.ExportGraphic(Graphic(), rtl::OUString(), aExact, nGif));
}

TEST(GifExport, OptionsDialogRunsAgainstItsScript)
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    GraphicFilter& rFilter = *GetGrfFilter();
    const sal_uInt16 nGif = rFilter.GetExportFormatNumberForShortName("GIF");
    ASSERT_TRUE(rFilter.HasExportDialog(nGif));
    auto aData = Options({{"Interlaced", 1}});
    Window* pParent = reinterpret_cast<Window*>(&aData); // only compared against null

    // No parent: no dialog.
    EXPECT_FALSE(rFilter.DoExportDialog(nullptr, nGif, aData));

    // The script records what the dialog showed before it changes anything, so the checks below
    // can tell the starting state from the answer.
    sal_uInt16 nSeenDialog = 0;
    bool bSeenInterlaced = false, bSeenTranslucent = false;
    SetFilterDialogScript(
        [&](sal_uInt16 nId, FilterDialogControls& rCtl) -> short
        {
            nSeenDialog = nId;
            bSeenInterlaced = rCtl.IsChecked(FilterControlKind::CheckBox, 1);
            bSeenTranslucent = rCtl.IsChecked(FilterControlKind::CheckBox, 2);
            rCtl.Check(FilterControlKind::CheckBox, 1, false);
            // 1 stands for OK and 0 for cancel, the values the dialog code compares against.
            return 1;
        });
    ASSERT_TRUE(rFilter.DoExportDialog(pParent, nGif, aData));
    EXPECT_EQ(16101, nSeenDialog);
    EXPECT_TRUE(bSeenInterlaced);  // from the filter data
    EXPECT_TRUE(bSeenTranslucent); // the default
    // -1 is neither answer, so an option missing from the returned data makes the check fail.
    sal_Int32 nInterlaced = -1, nTranslucent = -1;
    for (const auto& r : aData)
    {
        if (r.Name.equalsAscii("Interlaced"))
            r.Value >>= nInterlaced;
        if (r.Name.equalsAscii("Translucent"))
            r.Value >>= nTranslucent;
    }
    EXPECT_EQ(0, nInterlaced);
    EXPECT_EQ(1, nTranslucent);

    // Cancel leaves the options alone.
    SetFilterDialogScript(
        [](sal_uInt16, FilterDialogControls& rCtl) -> short
        {
            rCtl.Check(FilterControlKind::CheckBox, 1, true);
            return 0;
        });
    // The script ticks box 1 before it cancels. A change that leaked into the data would turn the
    // stored 0 into 1 and break the comparison.
    const auto aBefore = aData;
    EXPECT_FALSE(rFilter.DoExportDialog(pParent, nGif, aData));
    EXPECT_TRUE(aBefore == aData);
    // Takes the script out again so that it does not answer dialogs opened by later tests.
    SetFilterDialogScript({});
}

namespace
{
// Status indicator that logs start and end in one list, to check their order and number, and the
// progress values in another. Texts and resets are dropped.
class Recorder : public cppo::WeakImplHelper<com::tav::quor::task::XStatusIndicator>
{
public:
    void SAL_CALL start(const rtl::OUString&, sal_Int32 nRange) override
    {
        maCalls.push_back("start " + std::to_string(nRange));
    }
    void SAL_CALL end() override { maCalls.push_back("end"); }
    void SAL_CALL setText(const rtl::OUString&) override {}
    void SAL_CALL setValue(sal_Int32 n) override { maValues.push_back(n); }
    void SAL_CALL reset() override {}
    std::vector<std::string> maCalls;
    std::vector<sal_Int32> maValues;
};
} // namespace

TEST(GifExport, ProgressGoesToTheCallersIndicator)
{
    Animation aAnim;
    for (int i = 0; i < 3; ++i)
        aAnim.Insert(AnimationBitmap(BitmapEx(MakeBitmap(5, 50, Few)), Point(), Size(5, 50), 5));
    for (bool bFull : {false, true})
    {
        // The plain pointer gives access to the logs. The counted reference xRec keeps the object
        // alive, so pRec is good to use until the end of the loop body.
        Recorder* pRec = new Recorder;
        com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator> xRec(pRec);
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> aData{
            com::tav::quor::beans::PropertyValue(
                "StatusIndicator", 0, com::tav::quor::orv::Any(xRec),
                com::tav::quor::beans::PropertyState_DIRECT_VALUE)};
        GraphicFilter& rFilter = *GetGrfFilter();
        char aSmall[40];
        // 40 bytes cannot even hold the 768-byte colour table of the first frame, so this export
        // breaks off early.
        QvMemoryStream aFixed(aSmall, sizeof(aSmall), STREAM_WRITE);
        QvMemoryStream aGrowing;
        rFilter.ExportGraphic(Graphic(aAnim), rtl::OUString(),
                              bFull ? static_cast<QvStream&>(aFixed) : aGrowing,
                              rFilter.GetExportFormatNumberForShortName("GIF"), &aData);
        // Started once with the range 100 and ended once, also after a failure.
        EXPECT_EQ((std::vector<std::string>{"start 100", "end"}), pRec->maCalls);
        if (bFull)
            continue;
        ASSERT_FALSE(pRec->maValues.empty());
        sal_Int32 nLast = 0;
        for (sal_Int32 n : pRec->maValues)
        {
            // Starting from 0, the first report must be at least 3, and the distance of 3 also has
            // to hold from one frame to the next.
            EXPECT_GE(n, nLast + 3);
            EXPECT_LE(n, 100);
            nLast = n;
        }
        // The last frame covers 66 to 99 in 50 rows. Its reports are 69, 72 and so on up to 96,
        // since the last row reaches 66 + 33 * 49 / 50 = 98.
        EXPECT_GE(nLast, 90); // three frames share the range: 0-33, 33-66, 66-99
    }
}

// Sets up a configuration of its own in a temporary directory and follows the interlace option
// through it: first the default, then the dialog's answer, then an export that passes no options.
TEST(GifExport, DialogChoiceIsKeptInTheConfigurationForLaterExports)
{
    namespace orv = com::tav::quor::orv;
    TempDir aConfig;
    std::filesystem::create_directories(aConfig.path() / "defaults");
    const std::string aDefaults = R"(<?xml version="1.0" encoding="UTF-8"?>
<config root="org.lumivex.Office.Common">
  <group name="Filter"><group name="Graphic"><group name="Export"><group name="GIF">
    <prop name="Interlaced" type="int">0</prop>
    <prop name="Translucent" type="int">1</prop>
  </group></group></group></group>
</config>
)";
    WriteFile(aConfig.file("defaults/org.lumivex.Office.Common.qcd"),
              std::vector<sal_uInt8>(aDefaults.begin(), aDefaults.end()));
    office::OfficeSetup aSetup;
    aSetup.configuration = rtl::OUString::fromUtf8(aConfig.path().string());
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(aSetup);
    // FilterConfigItem reaches the configuration through this shared factory, so it has to be set
    // before the first export below.
    FilterConfigItem::SetServiceFactory(orv::Reference<com::tav::quor::lang::XMultiServiceFactory>(
        xContext->getServiceManager(), orv::QUERY));
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));

    const Graphic aGraphic(MakeBitmap(4, 9, Few));
    EXPECT_EQ(0x87, Export(aGraphic, "GIF")[28]); // the configuration says not interlaced

    GraphicFilter& rFilter = *GetGrfFilter();
    // Starts empty, so the dialog takes its values from the configuration and not from the caller.
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> aData;
    SetFilterDialogScript(
        [](sal_uInt16, FilterDialogControls& rCtl) -> short
        {
            rCtl.Check(FilterControlKind::CheckBox, 1, true);
            return 1;
        });
    ASSERT_TRUE(rFilter.DoExportDialog(reinterpret_cast<Window*>(&aData),
                                       rFilter.GetExportFormatNumberForShortName("GIF"), aData));
    SetFilterDialogScript({});
    EXPECT_EQ(0xC7, Export(aGraphic, "GIF")[28]); // no filter data: the stored choice applies

    // The factory is shared state and belongs to this context. It is taken away before the context
    // is disposed of, so that later tests do not work with a dead one.
    FilterConfigItem::SetServiceFactory({});
    orv::Reference<com::tav::quor::lang::XComponent>(xContext, orv::QUERY)->dispose();
}
