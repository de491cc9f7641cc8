// XPM export through the filter layer, checked with Pillow, ImageMagick and netpbm's xpmtoppm
// (the strictest of them about the layout: the opening brace on the declaration's line).

#include "filtertesthelper.hxx"

#include <guikit/bitmapex.hxx>

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{

// ImageMagick's own program: a "convert" earlier on the path may be something else.
const std::string kConvert = "/usr/bin/convert";

// netpbm's reading of the file as its pixels.
Pixels XpmToPpm(const std::string& rPath)
{
    // The path goes to the program as an argument and the PPM comes back on its standard output,
    // so no second temporary file is needed.
    const RunResult aPpm = filtertest::Run({"xpmtoppm", rPath});
    // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function that
    // returns a value. After a failure the output is still parsed.
    EXPECT_EQ(0, aPpm.nExit) << "xpmtoppm (netpbm) failed: " << aPpm.aErr;
    return ParsePnm(aPpm.aOut);
}

// Built from the iterator pair, so the length comes from the vector and a zero byte would not cut
// the text short.
std::string AsText(const std::vector<sal_uInt8>& r)
{
    return std::string(r.begin(), r.end());
}

// getline drops the newline and still returns a last line that has none. The export ends in "};"
// without a newline, so that text is the last element.
std::vector<std::string> Lines(const std::string& r)
{
    std::vector<std::string> a;
    std::istringstream s(r);
    std::string l;
    while (std::getline(s, l))
        a.push_back(l);
    return a;
}

// Red equals the index, so the 256 palette entries all differ. Pixel indexes count up row by row
// and wrap at 256: 16 x 16 uses each index once, while in 20 x 20 pixel 256 starts again at 0.
Bitmap Palette8(long w, long h)
{
    BitmapPalette aPal(256);
    for (sal_uInt16 i = 0; i < 256; ++i)
        aPal[i] = BitmapColor(sal_uInt8(i), sal_uInt8(255 - i), sal_uInt8(i * 7));
    Bitmap aBmp(Size(w, h), 8, &aPal);
    Bitmap::ScopedWriteAccess p(aBmp);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            p->SetPixelIndex(y, x, sal_uInt8(y * w + x));
    return aBmp;
}

} // namespace

TEST(XpmExport, TwoColoursUseOneCharacterPerPixel)
{
    TempDir aDir;
    const Bitmap aBmp =
        MakeBitmap(5, 3, [](long x, long y) { return (x + y) % 2 ? 0xFFFFFFu : 0x000000u; });
    Bitmap aOne(aBmp);
    // The picture holds just black and white, so the threshold loses nothing and the original can
    // serve as the expected result below.
    aOne.Convert(BMP_CONVERSION_1BIT_THRESHOLD);
    sal_uInt16 nErr = 99;
    const std::vector<sal_uInt8> aFile = Export(Graphic(aOne), "XPM", &nErr);
    ASSERT_EQ(GRFILTER_OK, nErr);
    const std::vector<std::string> aLines = Lines(AsText(aFile));
    // Comment, declaration, values, 2 colours, 3 rows, end marker and closing brace make 10.
    // ASSERT, because the lines are indexed next.
    ASSERT_EQ(10u, aLines.size());
    EXPECT_EQ("/* XPM */", aLines[0]);
    EXPECT_EQ("static char * image[] = {", aLines[1]);
    EXPECT_EQ("\"5 3 2 1\",", aLines[2]);
    EXPECT_EQ("\"A c #000000\",", aLines[3]);
    EXPECT_EQ("\"B c #FFFFFF\",", aLines[4]);
    // Row 0 starts with x + y = 0, which is black, palette index 0 and so the letter A.
    EXPECT_EQ("\"ABABA\",", aLines[5]);
    EXPECT_EQ("\"XPMENDEXT\"", aLines[8]);
    EXPECT_EQ("};", aLines[9]);
    const std::string aPath = aDir.file("two.xpm");
    WriteFile(aPath, aFile);
    EXPECT_EQ(PixelsOf(aBmp), PillowPixels(aPath));
    EXPECT_EQ(PixelsOf(aBmp), XpmToPpm(aPath));
}

TEST(XpmExport, ManyColoursUseTwoCharactersPerPixel)
{
    TempDir aDir;
    const Bitmap aBmp = Palette8(16, 16);
    const std::string aText = AsText(Export(Graphic(aBmp), "XPM"));
    // 256 colours are more than the 26 single letters, so the fourth value becomes 2.
    EXPECT_NE(std::string::npos, aText.find("\"16 16 256 2\",\n"));
    // 27 / 26 = 1 and 27 % 26 = 1 give BB. The colour is 27, 255 - 27 = 228 and 27 * 7 = 189, in
    // hex 1B, E4 and BD.
    EXPECT_NE(std::string::npos, aText.find("\"BB c #1BE4BD\",\n")); // index 27
    // Row 1 holds indexes 16 to 31: AQ AR ... BF.
    EXPECT_NE(std::string::npos, aText.find("\"AQARASATAUAVAWAXAYAZBABBBCBDBEBF\",\n"));
    const std::string aPath = aDir.file("many.xpm");
    WriteFile(aPath, std::vector<sal_uInt8>(aText.begin(), aText.end()));
    const RunResult aPpm = filtertest::Run({kConvert, aPath, "-depth", "8", "ppm:-"});
    ASSERT_EQ(0, aPpm.nExit) << aPpm.aErr;
    EXPECT_EQ(PixelsOf(aBmp), ParsePnm(aPpm.aOut));
    EXPECT_EQ(PixelsOf(aBmp), XpmToPpm(aPath));
}

TEST(XpmExport, TransparencyBecomesColourNone)
{
    TempDir aDir;
    const Bitmap aBmp =
        MakeBitmap(6, 4, [](long x, long) { return x < 3 ? 0x2040A0u : 0xA04020u; });
    Bitmap aMask(Size(6, 4), 1);
    {
        // The block ends the write access before the mask is handed to BitmapEx.
        Bitmap::ScopedWriteAccess p(aMask);
        for (long x = 0; x < 6; ++x)
            p->SetPixelIndex(2, x, 1); // row 2 transparent
    }
    const std::string aText = AsText(Export(Graphic(BitmapEx(aBmp, aMask)), "XPM"));
    const std::vector<std::string> aLines = Lines(aText);
    // Two picture colours plus the one entry for transparency.
    EXPECT_EQ("\"6 4 3 1\",", aLines[2]);
    EXPECT_EQ("\"C c none\",", aLines[5]);
    EXPECT_EQ("\"CCCCCC\",", aLines[8]);
    const std::string aPath = aDir.file("trans.xpm");
    WriteFile(aPath, std::vector<sal_uInt8>(aText.begin(), aText.end()));
    // Extracting alpha turns it into grey: black where transparent, white where opaque.
    const RunResult aAlpha =
        filtertest::Run({kConvert, aPath, "-alpha", "extract", "-depth", "8", "pgm:-"});
    ASSERT_EQ(0, aAlpha.nExit) << aAlpha.aErr;
    const Pixels aMaskPix = ParsePnm(aAlpha.aOut);
    // One sample per row is taken, its first pixel at y * 6.
    for (long y = 0; y < 4; ++y)
        EXPECT_EQ(y == 2 ? 0u : 0xFFFFFFu, aMaskPix.aRGB[size_t(y * 6)]) << "row " << y;
    const RunResult aPpm = filtertest::Run({kConvert, aPath, "-depth", "8", "ppm:-"});
    ASSERT_EQ(0, aPpm.nExit) << aPpm.aErr;
    const Pixels aColours = ParsePnm(aPpm.aOut);
    // Pixels 0 and 5 lie in the opaque row 0, one in each half, and must keep their exact colours
    // beside the added entry.
    EXPECT_EQ(0x2040A0u, aColours.aRGB[0]);
    EXPECT_EQ(0xA04020u, aColours.aRGB[5]);
}

TEST(XpmExport, TrueColourIsReducedToEightBits)
{
    TempDir aDir;
    // Red follows x and green follows y, giving 40 * 30 = 1200 different colours, far more than a
    // palette of 256 can hold.
    const Bitmap aBmp = MakeBitmap(
        40, 30, [](long x, long y) { return sal_uInt32(x * 6 << 16 | y * 8 << 8 | 99); });
    const std::string aText = AsText(Export(Graphic(aBmp), "XPM"));
    EXPECT_NE(std::string::npos, aText.find("\"40 30 256 2\",\n"));
    // The expected pixels go through the same conversion as in the exporter. The source pixels
    // would not match after the reduction.
    Bitmap aReduced(aBmp);
    aReduced.Convert(BMP_CONVERSION_8BIT_COLORS);
    const std::string aPath = aDir.file("tc.xpm");
    WriteFile(aPath, std::vector<sal_uInt8>(aText.begin(), aText.end()));
    const RunResult aPpm = filtertest::Run({kConvert, aPath, "-depth", "8", "ppm:-"});
    ASSERT_EQ(0, aPpm.nExit) << aPpm.aErr;
    EXPECT_EQ(PixelsOf(aReduced), ParsePnm(aPpm.aOut));
    EXPECT_EQ(PixelsOf(aReduced), XpmToPpm(aPath));
}

TEST(XpmExport, EmptyGraphicAndFullStreamFail)
{
    GraphicFilter& rFilter = *GetGrfFilter();
    const sal_uInt16 nXpm = rFilter.GetExportFormatNumberForShortName("XPM");
    QvMemoryStream aGrowing;
    // An empty graphic must be refused before the first byte is written, hence the position check
    // that follows.
    EXPECT_NE(GRFILTER_OK, rFilter.ExportGraphic(Graphic(), rtl::OUString(), aGrowing, nXpm));
    EXPECT_EQ(0u, aGrowing.Tell());
    const Bitmap aBmp = Palette8(20, 20);
    const size_t nFull = Export(Graphic(aBmp), "XPM").size();
    // No room at all, room that ends inside the header, and room for all but the last byte.
    for (size_t nRoom : {size_t(0), size_t(20), nFull - 1})
    {
        // The extra byte gives data() real storage even when nRoom is 0. The stream is told nRoom,
        // not the vector's size.
        std::vector<sal_uInt8> aBuf(nRoom + 1);
        QvMemoryStream aStream(aBuf.data(), nRoom, STREAM_WRITE);
        EXPECT_NE(GRFILTER_OK, rFilter.ExportGraphic(Graphic(aBmp), rtl::OUString(), aStream, nXpm))
            << nRoom;
    }
}
