// The JPEG reader: files the JPEG writer and ImageMagick wrote read back with their size and
// colours; damaged files and pictures promising too many pixels refused without reading on.
#include <uitools/jpegreader.hxx>
#include <uitools/jpegwriter.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>

#include <runcommand.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace
{
// Whether the pixel lies within the slack of the colour in each channel (JPEG is lossy).
bool near(Bitmap& rBitmap, long nX, long nY, const Color& rWant, int nSlack)
{
    Bitmap::ScopedReadAccess pRead(rBitmap);
    // Without access to the pixels, the answer is false, so the expectation fails instead of the
    // test crashing.
    if (!pRead)
        return false;
    // GetPixel takes the row first, so y comes before x.
    const BitmapColor c = pRead->GetPixel(nY, nX);
    return std::abs(c.GetRed() - rWant.GetRed()) <= nSlack &&
           std::abs(c.GetGreen() - rWant.GetGreen()) <= nSlack &&
           std::abs(c.GetBlue() - rWant.GetBlue()) <= nSlack;
}

// A picture of 16 × 8 pixels, red on the left half and blue on the right, as the writer
// writes it.
std::vector<sal_uInt8> redAndBlue()
{
    // Two blocks of 8 x 8, the unit JPEG compresses in, so the edge between the colours falls on a
    // block boundary.
    Bitmap aBitmap(Size(16, 8), 24);
    {
        // The write access lives in its own block and is released before the encoder reads the
        // bitmap.
        Bitmap::ScopedWriteAccess pWrite(aBitmap);
        for (long y = 0; y < 8; ++y)
            for (long x = 0; x < 16; ++x)
                pWrite->SetPixel(y, x, BitmapColor(x < 8 ? Color(0xFF, 0, 0) : Color(0, 0, 0xFF)));
    }
    std::vector<sal_uInt8> aJpeg;
    // ASSERT_TRUE would not compile here, because it returns without a value; after a failure the
    // caller gets whatever the encoder left.
    EXPECT_TRUE(EncodeBitmapToJPEG(aBitmap, 95, aJpeg));
    return aJpeg;
}
} // namespace

TEST(JpegReader, ReadsWhatTheWriterAndImageMagickWrite)
{
    const std::vector<sal_uInt8> aOwn = redAndBlue();
    Bitmap aBitmap;
    ASSERT_TRUE(DecodeJPEGToBitmap(aOwn.data(), aOwn.size(), aBitmap));
    EXPECT_EQ(aBitmap.GetSizePixel(), Size(16, 8));
    // The samples at x = 2 and x = 13 stay clear of the colour edge at x = 8, where lossy
    // compression would blur the values most.
    EXPECT_TRUE(near(aBitmap, 2, 4, Color(0xFF, 0, 0), 24));
    EXPECT_TRUE(near(aBitmap, 13, 4, Color(0, 0, 0xFF), 24));

    // ImageMagick's file: 6 × 3 green, and a grey one, which comes back in colour.
    const std::filesystem::path aDir = std::filesystem::temp_directory_path();
    for (const auto& [pColour, pSpace, aWant] :
         {std::tuple("#00C000", "sRGB", Color(0, 0xC0, 0)),
          std::tuple("#808080", "Gray", Color(0x80, 0x80, 0x80))})
    {
        // The colour space is part of the name, so the two rounds use different files.
        const std::string aPath = (aDir / ("jpegreader-" + std::string(pSpace) + ".jpg")).string();
        std::string aOut;
        ASSERT_EQ(quortest::run({"/usr/bin/convert", "-size", "6x3", std::string("xc:") + pColour,
                                 "-colorspace", pSpace, aPath},
                                &aOut),
                  0)
            << "ImageMagick (imagemagick) could not write the picture: " << aOut;
        std::ifstream aIn(aPath, std::ios::binary);
        const std::vector<sal_uInt8> aFile((std::istreambuf_iterator<char>(aIn)), {});
        // Removed as soon as the bytes are in memory, so a failing assertion below leaves no file
        // behind.
        std::filesystem::remove(aPath);
        Bitmap aRead;
        ASSERT_TRUE(DecodeJPEGToBitmap(aFile.data(), aFile.size(), aRead)) << pSpace;
        EXPECT_EQ(aRead.GetSizePixel(), Size(6, 3)) << pSpace;
        // A plain picture has no colour edge, so the slack can be 8 here instead of the 24 used
        // above.
        EXPECT_TRUE(near(aRead, 3, 1, aWant, 8)) << pSpace;
    }
}

// The writer's pictures of true-colour and palette bitmaps as ImageMagick reads them: the
// colour of each half where the bitmap had it.
TEST(JpegWriter, BitmapsOfEveryDepthAsImageMagickReadsThem)
{
    const Color aLeft(0xE0, 0x20, 0x10), aRight(0x10, 0x30, 0xD0);
    // Index 0 is the left colour and index 1 the right one. Two entries are enough for the 1-bit
    // bitmap, and the 8-bit one uses the same palette.
    BitmapPalette aPalette(2);
    aPalette[0] = BitmapColor(aLeft);
    aPalette[1] = BitmapColor(aRight);
    const std::filesystem::path aDir = std::filesystem::temp_directory_path();
    // The 24-bit bitmap stores colours directly and gets no palette; the other two store indices,
    // so they are filled through SetPixelIndex.
    for (const sal_uInt16 nBits : {sal_uInt16(24), sal_uInt16(8), sal_uInt16(1)})
    {
        SCOPED_TRACE(nBits);
        Bitmap aBitmap(Size(32, 16), nBits, nBits == 24 ? nullptr : &aPalette);
        {
            Bitmap::ScopedWriteAccess pWrite(aBitmap);
            for (long y = 0; y < 16; ++y)
                for (long x = 0; x < 32; ++x)
                    if (nBits == 24)
                        pWrite->SetPixel(y, x, BitmapColor(x < 16 ? aLeft : aRight));
                    else
                        pWrite->SetPixelIndex(y, x, x < 16 ? 0 : 1);
        }
        std::vector<sal_uInt8> aJpeg;
        ASSERT_TRUE(EncodeBitmapToJPEG(aBitmap, 95, aJpeg));
        // The process number keeps test runs going on at the same time from overwriting each
        // other's files.
        const std::string aPath = (aDir / ("jpegwriter-" + std::to_string(nBits) + "-" +
                                           std::to_string(::getpid()) + ".jpg"))
                                      .string();
        // The stream is a temporary and is closed at the end of this statement, so the file is
        // complete before ImageMagick opens it.
        std::ofstream(aPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(aJpeg.data()), std::streamsize(aJpeg.size()));
        // Columns 4 and 27 lie well inside the halves, which meet at column 16.
        for (const auto& [nX, aWant] : {std::pair(4L, aLeft), std::pair(27L, aRight)})
        {
            std::string aOut;
            // The fx expression gives a channel as a fraction of 1, so it is multiplied by 255.
            // Red 0xE0 on the left should print as about 224, and the tolerance of 12 accepts 212
            // to 236.
            ASSERT_EQ(quortest::run({"/usr/bin/convert", aPath, "-format",
                                     "%[fx:int(255*p{" + std::to_string(nX) +
                                         ",8}.r)] %[fx:int(255*p{" + std::to_string(nX) +
                                         ",8}.g)] %[fx:int(255*p{" + std::to_string(nX) + ",8}.b)]",
                                     "info:"},
                                    &aOut),
                      0)
                << "ImageMagick (imagemagick) could not read the picture: " << aOut;
            int r = -1, g = -1, b = -1;
            ASSERT_EQ(std::sscanf(aOut.c_str(), "%d %d %d", &r, &g, &b), 3) << aOut;
            EXPECT_NEAR(r, aWant.GetRed(), 12) << aOut;
            EXPECT_NEAR(g, aWant.GetGreen(), 12) << aOut;
            EXPECT_NEAR(b, aWant.GetBlue(), 12) << aOut;
        }
        std::filesystem::remove(aPath);
    }
}

TEST(JpegReader, DamagedFilesAndHugePicturesAreRefused)
{
    const std::vector<sal_uInt8> aGood = redAndBlue();
    // The cases below cut 20 bytes off the front and patch bytes in the frame header, so a failed
    // or tiny encoding must stop the test first.
    ASSERT_GT(aGood.size(), 200u);
    // The frame header (marker FF C0): precision, then height and width, 16 bits each.
    std::size_t nFrame = 0;
    for (std::size_t n = 0; n + 1 < aGood.size(); ++n)
        if (aGood[n] == 0xFF && aGood[n + 1] == 0xC0)
        {
            nFrame = n;
            break;
        }
    // Zero means not found: a JPEG starts with the marker FF D8, so a frame header cannot be at
    // offset 0.
    ASSERT_NE(nFrame, 0u);
    const auto withSize = [&](sal_uInt16 nHeight, sal_uInt16 nWidth)
    {
        std::vector<sal_uInt8> a = aGood;
        // After the two marker bytes come two bytes of length and one of precision, so the height
        // is at offset 5 and the width at 7, high byte first. A width of 60,000 is 0xEA60 and is
        // stored as EA 60.
        a[nFrame + 5] = sal_uInt8(nHeight >> 8);
        a[nFrame + 6] = sal_uInt8(nHeight);
        a[nFrame + 7] = sal_uInt8(nWidth >> 8);
        a[nFrame + 8] = sal_uInt8(nWidth);
        return a;
    };
    // The wide frame has only 8 * 60,000 = 480,000 pixels, while 8192 * 8192 makes 67,108,864, so
    // one case has an extreme side and the other an extreme area. The picture data behind the
    // changed headers stays that of the 16 x 8 picture.
    const struct
    {
        const char* pWhat;
        std::vector<sal_uInt8> aFile;
    } aCases[] = {
        {"no JPEG at all", std::vector<sal_uInt8>(64, 'x')},
        {"the first 20 bytes", std::vector<sal_uInt8>(aGood.begin(), aGood.begin() + 20)},
        {"a frame 60,000 pixels wide", withSize(8, 60000)},
        {"a frame of 8192 × 8192", withSize(8192, 8192)},
        {"a frame without width", withSize(8, 0)},
    };
    for (const auto& c : aCases)
    {
        // Starts as 1 x 1, a size no case asks for, so that any change made by a failed decode
        // shows.
        Bitmap aBitmap(Size(1, 1), 24);
        EXPECT_FALSE(DecodeJPEGToBitmap(c.aFile.data(), c.aFile.size(), aBitmap)) << c.pWhat;
        EXPECT_EQ(aBitmap.GetSizePixel(), Size(1, 1)) << c.pWhat; // left as it was
    }
    Bitmap aBitmap;
    // Null data with length 0 must be refused without being read.
    EXPECT_FALSE(DecodeJPEGToBitmap(nullptr, 0, aBitmap));
}
