// Tav raster export through the filter layer, checked with netpbm's rasttopnm.

#include "filtertesthelper.hxx"

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{

// Exports small bitmaps as "RAS" and checks the result in three ways: netpbm's rasttopnm must
// decode the same pixels, the encoded bytes must match by hand-worked data, and an empty graphic
// or a full stream must give an error. The header checks go by byte offset: depth at 12, data
// length at 16, type at 20, map length at 28, with the map from 32 on and the image data behind
// it. U32 reads one such big-endian field without a bounds check, so a test first makes sure that
// the export succeeded.
sal_uInt32 U32(const std::vector<sal_uInt8>& r, size_t p)
{
    return sal_uInt32(r[p] << 24 | r[p + 1] << 16 | r[p + 2] << 8 | r[p + 3]);
}

// Builds a palette bitmap whose pixel at (x, y) has the index f(x, y) modulo the palette size. Red
// is 255 - i and so differs for each entry, which makes a wrong index show up as a wrong colour
// after decoding.
Bitmap Indexed(sal_uInt16 nBits, long w, long h, sal_uInt8 (*f)(long, long))
{
    BitmapPalette aPal(sal_uInt16(1u << nBits));
    for (sal_uInt16 i = 0; i < aPal.GetEntryCount(); ++i)
        aPal[i] = BitmapColor(sal_uInt8(255 - i), sal_uInt8(i * 5), sal_uInt8(i ^ 0x55));
    Bitmap aBmp(Size(w, h), nBits, &aPal);
    Bitmap::ScopedWriteAccess p(aBmp);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            p->SetPixelIndex(y, x, sal_uInt8(f(x, y) % aPal.GetEntryCount()));
    return aBmp;
}

} // namespace

// The widths are chosen for the row padding: 17 pixels of 1 bit take 3 bytes and 11 pixels of 24
// bits take 33, so both need a fill byte, while 9 pixels of 1 bit take 2 and need none. The 290
// equal bytes exceed the longest run of 256 and must be split.
TEST(RasExport, DepthsReadBackThroughRasttopnm)
{
    TempDir aDir;
    struct Case
    {
        const char* pName;
        Bitmap aBmp;
        sal_uInt32 nDepth;
    } aCases[] = {
        {"1 bit, width 9", Indexed(1, 9, 5, [](long x, long y) { return sal_uInt8(x + y); }), 1},
        {"1 bit, width 17", Indexed(1, 17, 3, [](long x, long) { return sal_uInt8(x / 3); }), 1},
        {"8 bit, width 3", Indexed(8, 3, 4, [](long x, long y) { return sal_uInt8(x * 90 + y); }),
         8},
        {"8 bit with long runs",
         Indexed(8, 300, 2, [](long x, long) { return sal_uInt8(x < 290 ? 0x80 : 7); }), 8},
        {"4 bit widens to 8", Indexed(4, 7, 3, [](long x, long y) { return sal_uInt8(x * y); }), 8},
        {"24 bit",
         MakeBitmap(11, 6,
                    [](long x, long y) { return sal_uInt32(x * 20 << 16 | y * 40 << 8 | 0x80); }),
         24},
    };
    for (const Case& c : aCases)
    {
        sal_uInt16 nErr = 99;
        const std::vector<sal_uInt8> aFile = Export(Graphic(c.aBmp), "RAS", &nErr);
        ASSERT_EQ(GRFILTER_OK, nErr) << c.pName;
        EXPECT_EQ(0x59A66A95u, U32(aFile, 0));
        EXPECT_EQ(c.nDepth, U32(aFile, 12)) << c.pName;
        // The length field holds the size of the encoded data, as readers of the format expect.
        const size_t nMapLen = U32(aFile, 28);
        // Whatever follows the 32 header bytes and the map is image data, so its size must equal
        // the length field.
        EXPECT_EQ(aFile.size() - 32 - nMapLen, U32(aFile, 16)) << c.pName;
        EXPECT_EQ(2u, U32(aFile, 20));
        const std::string aPath = aDir.file("x.ras");
        WriteFile(aPath, aFile);
        const RunResult aPnm = filtertest::Run({"rasttopnm", aPath});
        ASSERT_EQ(0, aPnm.nExit) << c.pName << ": " << aPnm.aErr;
        Pixels aGot = ParsePnm(aPnm.aOut);
        const Pixels aExpect = PixelsOf(c.aBmp);
        EXPECT_EQ(aExpect, aGot) << c.pName;
    }
}

TEST(RasExport, ByteEncodingOfRunsAndEscapes)
{
    struct Case
    {
        long nWidth;
        sal_uInt8 nValue;
        std::vector<sal_uInt8> aData; // encoded image data of one row
    } aCases[] = {
        {2, 0x80, {0x80, 0x01, 0x80}},                     // two escapes: a run of 2
        {1, 0x80, {0x80, 0x00, 0x00}},                     // one escape, then the fill byte 0
        {300, 0x11, {0x80, 0xFF, 0x11, 0x80, 0x2B, 0x11}}, // a run of 256, then one of 44
    };
    for (const Case& c : aCases)
    {
        BitmapPalette aPal(256);
        // The colours don't matter here, only the 256 entries: they fix the map at 768 bytes, so
        // the data starts at offset 800.
        Bitmap aBmp(Size(c.nWidth, 1), 8, &aPal);
        {
            Bitmap::ScopedWriteAccess p(aBmp);
            for (long x = 0; x < c.nWidth; ++x)
                p->SetPixelIndex(0, x, c.nValue);
        }
        const std::vector<sal_uInt8> aFile = Export(Graphic(aBmp), "RAS");
        const size_t nData = 32 + 3 * 256;
        ASSERT_GE(aFile.size(), nData);
        EXPECT_EQ(c.aData, std::vector<sal_uInt8>(aFile.begin() + long(nData), aFile.end()))
            << c.nWidth;
    }
}

TEST(RasExport, EmptyGraphicAndFullStreamFail)
{
    GraphicFilter& rFilter = *GetGrfFilter();
    const sal_uInt16 nRas = rFilter.GetExportFormatNumberForShortName("RAS");
    // This stream has room to grow, so the failure must come from the empty graphic.
    QvMemoryStream aGrowing;
    EXPECT_NE(GRFILTER_OK, rFilter.ExportGraphic(Graphic(), rtl::OUString(), aGrowing, nRas));
    const Bitmap aBmp = MakeBitmap(30, 30, [](long x, long y) { return sal_uInt32(x * y); });
    const size_t nFull = Export(Graphic(aBmp), "RAS").size();
    // No room at all, room that ends inside the header, and room for all but the last byte.
    for (size_t nRoom : {size_t(0), size_t(10), nFull - 1})
    {
        // The extra byte keeps data() a valid pointer when nRoom is 0; the stream is still told
        // nRoom.
        std::vector<sal_uInt8> aBuf(nRoom + 1);
        QvMemoryStream aStream(aBuf.data(), nRoom, STREAM_WRITE);
        EXPECT_NE(GRFILTER_OK, rFilter.ExportGraphic(Graphic(aBmp), rtl::OUString(), aStream, nRas))
            << nRoom;
    }
}
