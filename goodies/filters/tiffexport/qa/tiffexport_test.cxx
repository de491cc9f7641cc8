// TIFF export through the filter layer, checked with libtiff's tools and with Pillow.

#include "filtertesthelper.hxx"

#include <guikit/animate.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/mapmod.hxx>

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{

// Big-endian reads, matching the byte order the exporter writes. The caller must make sure that
// all bytes from p on lie inside the file.
sal_uInt32 U32(const std::vector<sal_uInt8>& r, size_t p)
{
    return sal_uInt32(r[p] << 24 | r[p + 1] << 16 | r[p + 2] << 8 | r[p + 3]);
}
sal_uInt16 U16(const std::vector<sal_uInt8>& r, size_t p)
{
    return sal_uInt16(r[p] << 8 | r[p + 1]);
}

/** The value field of a tag in the directory at nDir (0 when missing). */
sal_uInt32 TagValue(const std::vector<sal_uInt8>& r, size_t nDir, sal_uInt16 nTag)
{
    // A directory is a 16-bit entry count followed by entries of 12 bytes: tag, type, count and
    // the value field at offset 8. In a directory at 8, entry 1 starts at 8 + 2 + 12 = 22.
    const sal_uInt16 nCount = U16(r, nDir);
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        const size_t e = nDir + 2 + 12 * size_t(i);
        // Type 3 is a 16-bit value, which occupies the first two bytes of the four-byte field;
        // reading all four would give the value times 65536.
        if (U16(r, e) == nTag)
            return U16(r, e + 2) == 3 ? U16(r, e + 8) : U32(r, e + 8);
    }
    return 0;
}

// Pixels chosen so every depth keeps them exactly: palette bitmaps are filled by index.
Bitmap MakeDepth(sal_uInt16 nBits, long w, long h)
{
    // Each channel follows its own pattern, so swapped channels or swapped axes change the
    // picture.
    if (nBits == 24)
        return MakeBitmap(w, h,
                          [](long x, long y) {
                              return sal_uInt32((x * 37 % 256) << 16 | (y * 53 % 256) << 8 |
                                                ((x + y) * 11 % 256));
                          });
    BitmapPalette aPal(sal_uInt16(1u << nBits));
    // One bit gets plain black and white because the exporter writes such images without a colour
    // map. The other palettes differ in every entry, as green is 255 - i, so a wrong index shows
    // up as a wrong colour.
    for (sal_uInt16 i = 0; i < aPal.GetEntryCount(); ++i)
        aPal[i] = nBits == 1
                      ? BitmapColor(sal_uInt8(i * 255), sal_uInt8(i * 255), sal_uInt8(i * 255))
                      : BitmapColor(sal_uInt8(i * 7), sal_uInt8(255 - i), sal_uInt8(i * 3));
    Bitmap aBmp(Size(w, h), nBits, &aPal);
    Bitmap::ScopedWriteAccess p(aBmp);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            p->SetPixelIndex(y, x, sal_uInt8((x * 3 + y * 5) % aPal.GetEntryCount()));
    return aBmp;
}

} // namespace

// Each depth is checked three ways: directly in the directory bytes, through libtiff's tools and
// through Pillow. The widths leave partly filled last bytes: 10 pixels at 1 bit use two bits of
// the second byte, and 5 pixels at 4 bits use half of the third.
TEST(TiffExport, EveryDepthReadsBackWithTheSamePixels)
{
    TempDir aDir;
    struct Case
    {
        sal_uInt16 nBits;
        long w, h;
        const char* pPhotometric;
        sal_uInt32 nRowBytes;
    } aCases[] = {
        {1, 10, 7, "min-is-black", 2},
        {4, 5, 6, "palette color", 3},
        {8, 33, 9, "palette color", 33},
        {24, 21, 13, "RGB color", 63},
    };
    std::vector<std::pair<std::string, int>> aFiles;
    for (const Case& c : aCases)
    {
        const Bitmap aBmp = MakeDepth(c.nBits, c.w, c.h);
        sal_uInt16 nErr = 99;
        const std::vector<sal_uInt8> aFile = Export(Graphic(aBmp), "TIF", &nErr);
        ASSERT_EQ(GRFILTER_OK, nErr);
        // "MM" for big-endian followed by 42, the signature of a TIFF file.
        EXPECT_EQ(0x4D4D002Au, U32(aFile, 0));
        const size_t nDir = U32(aFile, 4);
        // The link to the next directory follows the last entry; zero ends the chain.
        EXPECT_EQ(0u, U32(aFile, nDir + 2 + 12 * U16(aFile, nDir))) << "a single directory";
        // Tag 259 is the compression, where 5 means LZW. Tag 258 below is bits per sample, so a
        // 24-bit image reports 8.
        EXPECT_EQ(5u, TagValue(aFile, nDir, 259));
        EXPECT_EQ(c.nBits == 24 ? 8u : c.nBits, TagValue(aFile, nDir, 258));

        // A separate name per depth keeps all files in place until Pillow reads them together
        // after the loop.
        const std::string aPath = aDir.file("d" + std::to_string(c.nBits) + ".tif");
        WriteFile(aPath, aFile);
        const RunResult aInfo = filtertest::Run({"tiffinfo", "-D", aPath});
        EXPECT_EQ(0, aInfo.nExit) << aInfo.aErr;
        // The tool's messages are searched as well as its exit code.
        EXPECT_EQ(std::string::npos, aInfo.aErr.find("Error")) << aInfo.aErr;
        EXPECT_NE(std::string::npos,
                  aInfo.aOut.find(std::string("Photometric Interpretation: ") + c.pPhotometric))
            << aInfo.aOut;
        EXPECT_NE(std::string::npos, aInfo.aOut.find("Compression Scheme: LZW")) << aInfo.aOut;
        const RunResult aPnm = filtertest::Run({"tifftopnm", aPath});
        ASSERT_EQ(0, aPnm.nExit) << aPnm.aErr;
        EXPECT_EQ(PixelsOf(aBmp), ParsePnm(aPnm.aOut)) << c.nBits << " bits (tifftopnm)";
        aFiles.emplace_back(aPath, 0);
    }
    const std::vector<Pixels> aPillow = PillowPixelsMany(aFiles);
    // aFiles and aCases run in parallel: a failed ASSERT leaves the test, so no case can be
    // missing from the list here.
    for (size_t i = 0; i < aFiles.size(); ++i)
        EXPECT_EQ(PixelsOf(MakeDepth(aCases[i].nBits, aCases[i].w, aCases[i].h)), aPillow[i])
            << aFiles[i].first;
}

// The file has no palette at 1 bit, so the exporter must translate indices into black and white.
// Both palette orders have to give the same picture.
TEST(TiffExport, OneBitBlackStaysBlackWhateverThePaletteOrder)
{
    TempDir aDir;
    for (bool bWhiteFirst : {false, true})
    {
        BitmapPalette aPal(2);
        aPal[0] = bWhiteFirst ? BitmapColor(255, 255, 255) : BitmapColor(0, 0, 0);
        aPal[1] = bWhiteFirst ? BitmapColor(0, 0, 0) : BitmapColor(255, 255, 255);
        Bitmap aBmp(Size(3, 1), 1, &aPal);
        {
            // The scope ends the write access before the bitmap is exported.
            Bitmap::ScopedWriteAccess p(aBmp);
            p->SetPixel(0, 0, BitmapColor(0, 0, 0));
            p->SetPixel(0, 1, BitmapColor(255, 255, 255));
            p->SetPixel(0, 2, BitmapColor(0, 0, 0));
        }
        const std::string aPath = aDir.file("bw.tif");
        WriteFile(aPath, Export(Graphic(aBmp), "TIF"));
        const Pixels aExpect{3, 1, {0x000000, 0xFFFFFF, 0x000000}};
        EXPECT_EQ(aExpect, PillowPixels(aPath)) << "white first " << bWhiteFirst;
        EXPECT_EQ(aExpect, ParsePnm(filtertest::Run({"tifftopnm", aPath}).aOut));
    }
}

// 2540 hundredths of a millimetre are one inch, so 300 pixels over 2540 and 600 over 5080 both
// give 300 per inch. In the inch case 300 / 3 is 100 and 600 / 2 is 300, which also tells the two
// axes apart.
TEST(TiffExport, ResolutionIsPixelsPerInch)
{
    TempDir aDir;
    struct Case
    {
        MapUnit eUnit;
        Size aPref;
        const char* pExpect;
    } aCases[] = {
        {MAP_100TH_MM, Size(2540, 5080), "Resolution: 300, 300 pixels/inch"},
        {MAP_INCH, Size(3, 2), "Resolution: 100, 300 pixels/inch"},
        {MAP_PIXEL, Size(0, 0), "Resolution: 96, 96 pixels/inch"},
    };
    for (const Case& c : aCases)
    {
        Graphic aGraphic(MakeDepth(24, 300, 600));
        // The MAP_PIXEL case sets no preferred size and so checks the fallback of 96 pixels per
        // inch.
        if (c.eUnit != MAP_PIXEL)
        {
            aGraphic.SetPrefMapMode(MapMode(c.eUnit));
            aGraphic.SetPrefSize(c.aPref);
        }
        const std::string aPath = aDir.file("res.tif");
        WriteFile(aPath, Export(aGraphic, "TIF"));
        const RunResult aInfo = filtertest::Run({"tiffinfo", aPath});
        EXPECT_NE(std::string::npos, aInfo.aOut.find(c.pExpect)) << aInfo.aOut;
    }
}

// Follows the directory chain by hand, then compares each page with its frame through Pillow.
TEST(TiffExport, AnimationBecomesOnePagePerFrame)
{
    TempDir aDir;
    Animation aAnim;
    const sal_uInt32 aColors[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    // Only 0x0000FF is odd, so the third frame is 4 rows high and the others 3. Each page must
    // therefore carry its own dimensions.
    for (sal_uInt32 nColor : aColors)
        aAnim.Insert(AnimationBitmap(
            BitmapEx(MakeBitmap(4, 3 + (nColor & 1), [nColor](long, long) { return nColor; })),
            Point(), Size(4, 3)));
    const std::vector<sal_uInt8> aFile = Export(Graphic(aAnim), "TIF");
    size_t nDir = U32(aFile, 4);
    int nDirs = 0;
    // The limit of 10 ends the walk even if the links form a loop.
    while (nDir && nDirs < 10)
    {
        EXPECT_EQ(0u, nDir & 1) << "directories on word boundaries";
        // Tag 254 with the value 2 marks a page of a multi-page file.
        EXPECT_EQ(2u, TagValue(aFile, nDir, 254));
        ++nDirs;
        nDir = U32(aFile, nDir + 2 + 12 * U16(aFile, nDir));
    }
    EXPECT_EQ(3, nDirs);
    const std::string aPath = aDir.file("pages.tif");
    WriteFile(aPath, aFile);
    const RunResult aDump = filtertest::Run({"tiffdump", aPath});
    EXPECT_EQ(0, aDump.nExit) << aDump.aErr;
    const std::vector<Pixels> aPages = PillowPixelsMany({{aPath, 0}, {aPath, 1}, {aPath, 2}});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PixelsOf(aAnim.Get(sal_uInt16(i)).aBmpEx.GetBitmap()), aPages[size_t(i)])
            << "page " << i;
}

// Pins down the exact bit stream: three 9-bit codes make 27 bits, which fill 4 bytes. The ASSERT
// on the byte count (tag 279) protects the range taken from the strip offset (tag 273) below.
TEST(TiffExport, OnePixelStripHoldsClearPixelAndEnd)
{
    const std::vector<sal_uInt8> aFile = Export(Graphic(MakeDepth(8, 1, 1)), "TIF");
    const size_t nDir = U32(aFile, 4);
    const size_t nStrip = TagValue(aFile, nDir, 273);
    ASSERT_EQ(4u, TagValue(aFile, nDir, 279));
    // 100000000 (clear), 00000000 (index 0), 100000001 (end), then five zero bits.
    const std::vector<sal_uInt8> aExpect{0x80, 0x00, 0x20, 0x20};
    EXPECT_EQ(aExpect, std::vector<sal_uInt8>(aFile.begin() + long(nStrip),
                                              aFile.begin() + long(nStrip) + 4));
}

// The picture is 257 x 131 x 3 = 101001 bytes of noise. Repeats are rare, so the table fills and
// is cleared hundreds of times, and the output exceeds the 65536 bytes after which the exporter
// flushes in the middle of a strip.
TEST(TiffExport, LargeNoisyImageSurvivesManyTableClears)
{
    TempDir aDir;
    sal_uInt32 nSeed = 99;
    const Bitmap aBmp = MakeBitmap(257, 131,
                                   [&](long, long)
                                   {
                                       // A fixed seed and unsigned arithmetic that wraps at 32
                                       // bits give the same picture on each run; the shift leaves
                                       // a 24-bit colour.
                                       nSeed = nSeed * 1664525u + 1013904223u;
                                       return nSeed >> 8;
                                   });
    const std::string aPath = aDir.file("noise.tif");
    WriteFile(aPath, Export(Graphic(aBmp), "TIF"));
    const RunResult aPnm = filtertest::Run({"tifftopnm", aPath});
    ASSERT_EQ(0, aPnm.nExit) << aPnm.aErr;
    EXPECT_EQ(PixelsOf(aBmp), ParsePnm(aPnm.aOut));
}

// An export that does not fit must report an error wherever the space runs out, and so must an
// empty graphic.
TEST(TiffExport, FullStreamIsFailureNeverSuccess)
{
    const Bitmap aBmp = MakeDepth(24, 40, 40);
    const size_t nFull = Export(Graphic(aBmp), "TIF").size();
    GraphicFilter& rFilter = *GetGrfFilter();
    const sal_uInt16 nTif = rFilter.GetExportFormatNumberForShortName("TIF");
    // Room 0 takes nothing, 6 ends inside the 8-byte header, 100 ends inside the first directory,
    // and nFull - 1 lacks a single byte.
    for (size_t nRoom : {size_t(0), size_t(6), size_t(100), nFull - 1})
    {
        // One byte more than needed keeps the vector from being empty for room 0; the stream is
        // told only about nRoom.
        std::vector<sal_uInt8> aBuf(nRoom + 1);
        QvMemoryStream aStream(aBuf.data(), nRoom, STREAM_WRITE);
        EXPECT_NE(GRFILTER_OK, rFilter.ExportGraphic(Graphic(aBmp), rtl::OUString(), aStream, nTif))
            << nRoom;
    }
    // The temporary stream lives until the end of the full expression, so it outlasts the call.
    EXPECT_NE(GRFILTER_OK, rFilter.ExportGraphic(Graphic(), rtl::OUString(),
                                                 *std::make_unique<QvMemoryStream>(), nTif));
}
