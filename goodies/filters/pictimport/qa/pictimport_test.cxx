/*
 * Checks the PICT importer two ways: against ImageMagick's decoding of files written by outside
 * tools, and against small pictures assembled byte by byte. The builders nest: opcode helpers
 * return body strings, pict1 or pict2 wraps them in a header and end opcode, and the tests feed
 * the result to one shared importer. Results are read back as actions or a bitmap from the
 * imported metafile. Malformed input goes to the importer directly, so that the stream can be
 * inspected afterwards.
 */
#include <importtestkit.hxx>

#include <guikit/gdimtf.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/metaact.hxx>

#include <gtest/gtest.h>

using namespace importtest;

namespace
{

const Importer& importer()
{
    // Loaded on first use and then kept, so all tests run against the same instance.
    static const Importer aImp = loadImporter("pictimport", "PCT");
    return aImp;
}

// The order is top, left, bottom, right, so a picture of width w and height h is rect(0, 0, h, w).
std::string rect(int t, int l, int b, int r)
{
    return be16(t) + be16(l) + be16(b) + be16(r);
}

// A version 2 picture without prefix: frame (0,0)-(h,w), the header opcode, the body, the end.
std::string pict2(int w, int h, const std::string& rBody, int nVersion = -1,
                  sal_uInt32 nRes = 72 << 16)
{
    // The header is 40 bytes with either nVersion: 18 here and 22 from the branch below, so rBody
    // starts at offset 40. Offsets patched into a finished picture rely on this.
    std::string s =
        be16(0) + rect(0, 0, h, w) + be16(0x0011) + be16(0x02FF) + be16(0x0C00) + be16(nVersion);
    // Only -2 stores nRes, as a 16.16 fixed-point number; with any other version the argument is
    // ignored.
    if (nVersion == -2)
        s += be16(0) + be32(nRes) + be32(nRes) + rect(0, 0, h, w) + be32(0);
    else
        s += std::string(22, '\0');
    return s + rBody + be16(0x00FF);
}

// A version 1 picture: one-byte opcodes.
std::string pict1(int w, int h, const std::string& rBody)
{
    return be16(0) + rect(0, 0, h, w) + "\x11\x01" + rBody + "\xFF";
}

// The pointers refer to the metafile's own actions, in their recorded order, so rGraphic must stay
// alive and unchanged while they are used.
std::vector<const MetaAction*> actions(const Graphic& rGraphic, sal_uInt16 nType)
{
    std::vector<const MetaAction*> r;
    const GDIMetaFile& rMtf = rGraphic.GetGDIMetaFile();
    for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
        if (rMtf.GetAction(i)->GetType() == nType)
            r.push_back(rMtf.GetAction(i));
    return r;
}

// Null when no scaled-bitmap action was recorded, so callers assert on the pointer before using
// it. The cast relies on the type filter in actions().
const Bitmap* firstBitmap(const Graphic& rGraphic)
{
    const auto a = actions(rGraphic, META_BMPSCALE_ACTION);
    return a.empty() ? nullptr : &static_cast<const MetaBmpScaleAction*>(a[0])->GetBitmap();
}

struct PeerCase : NamedCase
{
    std::vector<std::vector<std::string>> pipeline; // from the test picture to a PICT file
    long width, height;
};

class PictPeer : public ::testing::TestWithParam<PeerCase>
{
};

TEST_P(PictPeer, BitmapMatchesImageMagickDecoding)
{
    const PeerCase& c = GetParam();
    std::string aFile = makePpm(c.width, c.height, 9);
    // Each inner list of the pipeline is one command with its arguments. From here on aFile holds
    // the PICT bytes, which both decoders receive unchanged.
    aFile = runPipeline(aFile, c.pipeline);
    const Raster aPeer =
        parsePnm(runPeer({"convert", "pict:-", "-depth", "8", "ppm:-"}, aFile, "imagemagick"));
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic)) << c.name;
    ASSERT_EQ(GRAPHIC_GDIMETAFILE, aGraphic.GetType());
    const Bitmap* pBmp = firstBitmap(aGraphic);
    ASSERT_TRUE(pBmp) << c.name;
    EXPECT_EQ("", compareRasters(aPeer, rasterOf(*pBmp))) << c.name;
    EXPECT_EQ(Size(c.width, c.height), aGraphic.GetGDIMetaFile().GetPrefSize());
}

// The names become test name suffixes, so they must be unique and use only letters, digits and
// underscores. At one byte a pixel, a 300-wide row exceeds the 250 row bytes above which PICT
// stores a packed row's length in two bytes instead of one.
INSTANTIATE_TEST_SUITE_P(
    Writers, PictPeer,
    ::testing::Values(PeerCase{"netpbm_palette", {{"reduce", "200"}, {"ppmtopict"}}, 43, 21},
                      PeerCase{"netpbm_wide_rows", {{"reduce", "100"}, {"ppmtopict"}}, 300, 7},
                      PeerCase{"magick_direct", {{"convert", "ppm:-", "pict:-"}}, 37, 19}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictImport, PrefixDoesNotChangeTheResult)
{
    const std::string aWith =
        runPeer({"ppmtopict"}, reduceColours(makePpm(20, 10, 4), 16), "netpbm");
    // The prefix is 512 bytes; what follows starts directly with the picture's size word.
    const std::string aWithout = aWith.substr(512);
    Graphic a, b;
    ASSERT_TRUE(importBytes(importer(), aWith, a));
    ASSERT_TRUE(importBytes(importer(), aWithout, b));
    EXPECT_TRUE(a.GetGDIMetaFile() == b.GetGDIMetaFile());
}

TEST(PictImport, ExtendedHeaderResolutionGivesTheScale)
{
    for (const sal_uInt32 nDpi : {72u, 144u})
    {
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), pict2(30, 20, "", -2, nDpi << 16), aGraphic));
        const MapMode& rMap = aGraphic.GetGDIMetaFile().GetPrefMapMode();
        EXPECT_EQ(MAP_INCH, rMap.GetMapUnit());
        // A resolution of 144 makes one unit 1/144 inch, while the preferred size stays 30 by 20
        // units.
        EXPECT_TRUE(rMap.GetScaleX() == Fraction(1, nDpi)) << nDpi;
        EXPECT_TRUE(rMap.GetScaleY() == Fraction(1, nDpi)) << nDpi;
        EXPECT_EQ(Size(30, 20), aGraphic.GetGDIMetaFile().GetPrefSize());
    }
}

TEST(PictImport, OddDataIsPaddedOnlyInVersionTwo)
{
    // Text face (one data byte) then a painted rectangle: version 2 has a fill byte between.
    const std::string aRect = rect(2, 3, 12, 13);
    // The fill byte is built with std::string(1, '\0') because a plain "\0" literal would append
    // nothing.
    const std::pair<const char*, std::string> aCases[] = {
        {"version 2",
         pict2(20, 20, be16(0x0004) + "\x01" + std::string(1, '\0') + be16(0x0031) + aRect)},
        {"version 1", pict1(20, 20, "\x04\x01\x31" + aRect)},
    };
    for (const auto& [name, file] : aCases)
    {
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), file, aGraphic)) << name;
        const auto aRects = actions(aGraphic, META_RECT_ACTION);
        ASSERT_EQ(1u, aRects.size()) << name;
        // PICT's right and bottom edges are exclusive and Rectangle's corners inclusive: right 13
        // and bottom 12 become the point (12, 11).
        EXPECT_EQ(Rectangle(Point(3, 2), Point(12, 11)),
                  static_cast<const MetaRectAction*>(aRects[0])->GetRect())
            << name;
    }
}

TEST(PictImport, RegionsDrawNothingButAreSkipped)
{
    // A region's length counts itself: 2 bytes plus the 8-byte box gives 10. Opcode 0x0089 reuses
    // the last region and carries no data, so skipping too much or too little would lose the
    // rectangle that follows.
    const std::string aRegion = be16(10) + rect(0, 0, 5, 5);
    const std::string aFile =
        pict2(20, 20, be16(0x0081) + aRegion + be16(0x0089) + be16(0x0030) + rect(1, 1, 4, 4));
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic));
    EXPECT_EQ(1u, actions(aGraphic, META_RECT_ACTION).size());
    EXPECT_EQ(0u, actions(aGraphic, META_POLYGON_ACTION).size());
}

// A packed-bits rectangle of a plain 1-bit bitmap.
std::string bitsRect(int nRowBytes, int w, int h, const std::string& rRows)
{
    // The clear top bit of the row bytes marks a plain bitmap. rRows must bring its own row counts
    // and any fill byte.
    return be16(0x0098) + be16(nRowBytes) + rect(0, 0, h, w) + rect(0, 0, h, w) + rect(0, 0, h, w) +
           be16(0) + rRows;
}

// A 16-bit pixel map rectangle (direct bits).
std::string directBits16(int nRowBytes, int w, int h, const std::string& rRows)
{
    // The set top bit of the row bytes marks a pixel map. The pixel size word lies 34 bytes after
    // the opcode's start, at offset 74 in a pict2 picture.
    return be16(0x009A) + be32(0xFF) + be16(0x8000 | nRowBytes) + rect(0, 0, h, w) + be16(0) +
           be16(0) + be32(0) + be32(72 << 16) + be32(72 << 16) + be16(16) + be16(16) + be16(3) +
           be16(5) + be32(0) + be32(0) + be32(0) + rect(0, 0, h, w) + rect(0, 0, h, w) + be16(0) +
           rRows;
}

TEST(PictImport, PackBitsRunsAndClipping)
{
    {
        // Flag 0x80 repeats the next byte 129 times: 1032 black pixels in one row (the last byte
        // pads the opcode's odd data).
        const std::string aFile =
            pict2(1032, 1, bitsRect(129, 1032, 1, std::string("\x02\x80\xFF\0", 4)));
        // The run length is 257 - 128 = 129 bytes, and 129 * 8 = 1032 pixels.
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), aFile, aGraphic));
        const Bitmap* pBmp = firstBitmap(aGraphic);
        ASSERT_TRUE(pBmp);
        EXPECT_EQ(std::vector<sal_uInt32>(1032, 0), rasterOf(*pBmp).aPixels);
    }
    {
        // 16-bit rows of width 3: the first row's run of 5 is clipped to 3, and the second row
        // starts where the first row's count says, after two bytes of padding.
        const std::string aRow1 =
            std::string("\x06\xFC\x7C\x00", 4) + std::string("\x55\x55", 2); // run, then padding
        // Row one's count of 6 covers the 3-byte run and three 0x55 bytes. Here 0x02 announces
        // three literal words, 7 bytes in all. The rows total 15 bytes, hence the closing fill
        // byte.
        const std::string aRow2 = std::string("\x07\x02\x03\xE0\x00\x1F\x7F\xFF", 8);
        const std::string aFile = pict2(
            3, 2,
            directBits16(8, 3, 2, aRow1 + std::string(1, '\x55') + aRow2 + std::string(1, '\0')));
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), aFile, aGraphic));
        const Bitmap* pBmp = firstBitmap(aGraphic);
        ASSERT_TRUE(pBmp);
        // Each component takes eight bits of the word, so neighbouring bits spill in.
        const sal_uInt32 R = 0xF80000;
        const Raster r = rasterOf(*pBmp);
        ASSERT_EQ(6u, r.aPixels.size());
        EXPECT_EQ(R, r.aPixels[0]);
        EXPECT_EQ(R, r.aPixels[2]);
        // Red is the word shifted right by 7, green right by 2 and blue left by 3, each cut to
        // eight bits. For 0x03E0 that gives 0x07, 0xF8 and 0x00.
        EXPECT_EQ(0x07F800u, r.aPixels[3]);
        EXPECT_EQ(0x0007F8u, r.aPixels[4]);
        EXPECT_EQ(0xFFFFF8u, r.aPixels[5]);
    }
}

TEST(PictImport, BadPicturesFailWithWrongFormat)
{
    // Cutting to 50 bytes drops just the end opcode from a 52-byte picture. Replacing two bytes at
    // 74 turns the pixel size 16 into 3. A 100-pixel row needs 13 bytes, so 8 are too few.
    const std::pair<const char*, std::string> aCases[] = {
        {"empty", ""},
        {"no version opcode", std::string(2000, 'x')},
        {"no end opcode", pict2(20, 20, be16(0x0030) + rect(1, 1, 4, 4)).substr(0, 50)},
        {"unsupported pixel size",
         pict2(4, 4, directBits16(8, 4, 4, std::string(40, '\0'))).replace(74, 2, be16(3))},
        {"row bytes too small", pict2(100, 2, bitsRect(8, 100, 2, std::string(40, '\0')))},
        {"pixel pattern type 3", pict2(4, 4, be16(0x0012) + be16(3) + std::string(20, '\0'))},
        {"huge bitmap, little data",
         pict2(20, 20, bitsRect(2000, 16000, 16000, std::string(20, '\0')))},
        {"large pixel map, little data",
         pict2(20, 20, directBits16(16000, 8000, 8000, std::string(20000, '\0')))},
        {"length past the end", pict2(20, 20, be16(0x00D0) + be32(0x7FFFFFF0))},
    };
    for (const auto& [name, file] : aCases)
    {
        // A failed import must leave the caller's graphic as it was, so it starts with a
        // recognisable value. The stream must also be back at its start with the format error set.
        Graphic aGraphic = sentinel();
        QvMemoryStream aStream(file.data(), file.size());
        EXPECT_FALSE(importer()(aStream, aGraphic, nullptr)) << name;
        EXPECT_EQ(QVSTREAM_FORMAT_ERROR, aStream.GetError()) << name;
        EXPECT_EQ(0u, aStream.Tell()) << name;
        EXPECT_TRUE(aGraphic == sentinel()) << name;
    }
}

} // namespace
