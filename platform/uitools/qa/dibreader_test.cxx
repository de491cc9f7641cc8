// The device-independent bitmap reader: bitmaps ImageMagick wrote in each pixel format, their
// file header taken off, read pixel for pixel as ImageMagick reads them; rows from the top and
// the oldest header made by hand; damaged and hostile headers refused without reading on.
#include <uitools/dibreader.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr std::size_t FILE_HEADER = 14;

std::vector<sal_uInt8> bytesOf(const std::string& r)
{
    return std::vector<sal_uInt8>(r.begin(), r.end());
}

void put32(std::vector<sal_uInt8>& r, std::size_t nAt, sal_uInt32 n)
{
    for (int i = 0; i < 4; ++i)
        r[nAt + i] = sal_uInt8(n >> (8 * i));
}

// The bitmap's pixels as red, green, blue bytes from the top row down.
std::string rgbOf(Bitmap& rBitmap)
{
    std::string aOut;
    Bitmap::ScopedReadAccess pRead(rBitmap);
    if (!pRead)
        return aOut;
    const Size aSize = rBitmap.GetSizePixel();
    for (long y = 0; y < aSize.Height(); ++y)
        for (long x = 0; x < aSize.Width(); ++x)
        {
            const BitmapColor c = pRead->GetPixel(y, x);
            aOut += {char(c.GetRed()), char(c.GetGreen()), char(c.GetBlue())};
        }
    return aOut;
}

// What ImageMagick writes with the arguments into a bitmap file, and what it reads back of
// that file as 8-bit red, green, blue; a peer that cannot run fails the test.
struct Written
{
    std::vector<sal_uInt8> aFile;
    std::string aPixels;
};

Written writeWithImageMagick(const quortest::TempDir& rDir, const std::vector<std::string>& rArgs,
                             const std::string& rTarget)
{
    const std::string aPath = rDir.file("picture.bmp");
    std::vector<std::string> aArgv = {"/usr/bin/convert"};
    aArgv.insert(aArgv.end(), rArgs.begin(), rArgs.end());
    aArgv.push_back(rTarget + aPath);
    Written a;
    std::string aOut;
    EXPECT_EQ(quortest::run(aArgv, &aOut), 0)
        << "ImageMagick (imagemagick) could not write the bitmap: " << aOut;
    a.aFile = bytesOf(quortest::readFile(aPath));
    std::string aErr;
    EXPECT_EQ(
        quortest::run({"/usr/bin/convert", aPath, "-depth", "8", "RGB:-"}, &a.aPixels, {}, &aErr),
        0)
        << "ImageMagick could not read its bitmap back: " << aErr;
    return a;
}

std::vector<sal_uInt8> withoutFileHeader(const std::vector<sal_uInt8>& r)
{
    return r.size() > FILE_HEADER ? std::vector<sal_uInt8>(r.begin() + FILE_HEADER, r.end())
                                  : std::vector<sal_uInt8>();
}
} // namespace

TEST(DibReader, ReadsEachPixelFormatAsImageMagickReadsIt)
{
    quortest::TempDir aDir("dibreader");
    const std::vector<std::string> aPoints = {"-fill", "#102030", "-draw", "point 1,1",
                                              "-fill", "#e0c040", "-draw", "point 3,2"};
    const auto dotted = [&aPoints](const char* pSize, std::vector<std::string> aAfter)
    {
        std::vector<std::string> a = {"-size", pSize, "xc:white"};
        a.insert(a.end(), aPoints.begin(), aPoints.end());
        a.insert(a.end(), aAfter.begin(), aAfter.end());
        return a;
    };
    const struct
    {
        const char* pWhat;
        std::vector<std::string> aArgs;
        const char* pTarget;
        sal_uInt32 nHeader, nBits;
    } aCases[] = {
        {"1 bit", dotted("5x3", {"-type", "bilevel"}), "BMP3:", 40, 1},
        {"4 bits", dotted("5x3", {"-type", "palette"}), "BMP3:", 40, 4},
        {"8 bits",
         {"-size", "3x40", "gradient:red-blue", "-type", "palette", "-compress", "none"},
         "BMP3:",
         40,
         8},
        {"24 bits", dotted("7x3", {"-type", "truecolor"}), "BMP3:", 40, 24},
        {"16 bits, 5-5-5 masks",
         {"-size", "7x3", "gradient:#ff0000-#00ffff", "-define", "bmp:subtype=RGB555"},
         "BMP:",
         124,
         16},
        {"16 bits, 5-6-5 masks",
         {"-size", "7x3", "gradient:#ff0000-#00ffff", "-define", "bmp:subtype=RGB565"},
         "BMP:",
         124,
         16},
        {"32 bits with alpha, masks",
         {"-size", "6x2", "gradient:#ff000080-#00ff00ff"},
         "BMP:",
         124,
         32},
    };
    for (const auto& c : aCases)
    {
        const Written a = writeWithImageMagick(aDir, c.aArgs, c.pTarget);
        const std::vector<sal_uInt8> aDib = withoutFileHeader(a.aFile);
        ASSERT_GE(aDib.size(), 16u) << c.pWhat;
        // the format the case is meant to cover
        EXPECT_EQ(aDib[0], c.nHeader) << c.pWhat;
        EXPECT_EQ(aDib[14], c.nBits) << c.pWhat;
        Bitmap aBitmap;
        ASSERT_TRUE(DecodeDIBToBitmap(aDib.data(), aDib.size(), aBitmap)) << c.pWhat;
        EXPECT_EQ(rgbOf(aBitmap), a.aPixels) << c.pWhat;
    }
}

TEST(DibReader, RowsFromTheTopAndTheOldestHeader)
{
    // 2 × 2: red, green over blue, white. Rows of 24 bits padded to 8 bytes.
    const std::string aWant = std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12);
    const std::vector<sal_uInt8> aTop = {0, 0, 255, 0, 255, 0, 0, 0},
                                 aBottom = {255, 0, 0, 255, 255, 255, 0, 0};
    // the info header with a negative height: rows from the top
    std::vector<sal_uInt8> aInfo(40, 0);
    put32(aInfo, 0, 40);
    put32(aInfo, 4, 2);
    put32(aInfo, 8, sal_uInt32(-2));
    aInfo[12] = 1;
    aInfo[14] = 24;
    aInfo.insert(aInfo.end(), aTop.begin(), aTop.end());
    aInfo.insert(aInfo.end(), aBottom.begin(), aBottom.end());
    Bitmap aBitmap;
    ASSERT_TRUE(DecodeDIBToBitmap(aInfo.data(), aInfo.size(), aBitmap));
    EXPECT_EQ(rgbOf(aBitmap), aWant);

    // the 12-byte header of 16-bit sizes, with a table of three-byte entries: 1 bit a pixel,
    // rows from the bottom padded to 4 bytes
    std::vector<sal_uInt8> aCore = {12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, 255, 255, 255};
    aCore.insert(aCore.end(), {0x40, 0, 0, 0, 0x80, 0, 0, 0});
    ASSERT_TRUE(DecodeDIBToBitmap(aCore.data(), aCore.size(), aBitmap));
    EXPECT_EQ(rgbOf(aBitmap), std::string("\xff\xff\xff\x00\x00\x00\x00\x00\x00\xff\xff\xff", 12));
}

TEST(DibReader, DamagedAndHostileHeadersAreRefused)
{
    // A good 24-bit bitmap of 2 × 2 to break: header, then two rows of 8 bytes.
    std::vector<sal_uInt8> aGood(40 + 16, 0x7F);
    std::fill(aGood.begin(), aGood.begin() + 40, 0);
    put32(aGood, 0, 40);
    put32(aGood, 4, 2);
    put32(aGood, 8, 2);
    aGood[12] = 1;
    aGood[14] = 24;
    Bitmap aCheck;
    ASSERT_TRUE(DecodeDIBToBitmap(aGood.data(), aGood.size(), aCheck));
    const auto with = [&aGood](std::size_t nAt, sal_uInt32 n)
    {
        std::vector<sal_uInt8> a = aGood;
        put32(a, nAt, n);
        return a;
    };
    std::vector<sal_uInt8> aPalette = with(14, 8); // 8 bits: a table of 256 entries is missing
    std::vector<sal_uInt8> aFields = with(16, 3);  // bit fields of 24 bits
    const struct
    {
        const char* pWhat;
        std::vector<sal_uInt8> aData;
    } aCases[] = {
        {"nothing", {}},
        {"half a header", std::vector<sal_uInt8>(aGood.begin(), aGood.begin() + 20)},
        {"the last row cut short", std::vector<sal_uInt8>(aGood.begin(), aGood.end() - 1)},
        {"an unknown header size", with(0, 64)},
        {"no width", with(4, 0)},
        {"a negative width", with(4, sal_uInt32(-2))},
        {"60,000 pixels wide", with(4, 60000)},
        {"8192 × 8192 pixels",
         [&]
         {
             auto a = with(4, 8192);
             put32(a, 8, 8192);
             return a;
         }()},
        {"the lowest height", with(8, 0x80000000)},
        {"run-length rows", with(16, 1)},
        {"an unknown compression", with(16, 9)},
        {"2 bits a pixel", with(14, 2)},
        {"a colour table past the data", aPalette},
        {"bit fields of 24 bits", aFields},
        {"masks past the data",
         [&]
         {
             auto a = with(14, 32);
             put32(a, 16, 3);
             a.resize(44);
             return a;
         }()},
    };
    for (const auto& c : aCases)
    {
        Bitmap aBitmap(Size(1, 1), 24);
        EXPECT_FALSE(DecodeDIBToBitmap(c.aData.data(), c.aData.size(), aBitmap)) << c.pWhat;
        EXPECT_EQ(aBitmap.GetSizePixel(), Size(1, 1)) << c.pWhat; // left as it was
    }
    Bitmap aBitmap;
    EXPECT_FALSE(DecodeDIBToBitmap(nullptr, 0, aBitmap));
}
