#include <importtestkit.hxx>

#include <guikit/bmpacc.hxx>

#include <gtest/gtest.h>

using namespace importtest;

namespace
{

const Importer& importer()
{
    static const Importer aImp = loadImporter("pnmimport", "PBM");
    return aImp;
}

// A graphic that a failed import must leave as it is.
const std::string NETPBM = "netpbm";

struct PeerCase : NamedCase
{
    std::vector<std::vector<std::string>> pipeline; // applied in turn to the test picture
};

class PnmPeer : public ::testing::TestWithParam<PeerCase>
{
};

TEST_P(PnmPeer, DecodesWhatNetpbmDecodes)
{
    const PeerCase& c = GetParam();
    std::string aFile = makePpm(37, 23, 3);
    aFile = runPipeline(aFile, c.pipeline);
    // netpbm's own reading of the same file, brought to 255 levels: greys of fewer levels keep
    // black black and white white.
    Raster aPeer = parsePnm(runPeer({"pnmdepth", "255"}, aFile, NETPBM));

    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic)) << c.name;
    EXPECT_EQ("", compareRasters(aPeer, rasterOf(aGraphic))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PnmPeer,
    ::testing::Values(PeerCase{"raw pixmap", {}}, PeerCase{"ascii pixmap", {{"pnmtoplainpnm"}}},
                      PeerCase{"raw greymap", {{"ppmtopgm"}}},
                      PeerCase{"ascii greymap", {{"ppmtopgm"}, {"pnmtoplainpnm"}}},
                      PeerCase{"raw greymap of 16 levels", {{"ppmtopgm"}, {"pnmdepth", "15"}}},
                      PeerCase{"raw greymap of 2 levels", {{"ppmtopgm"}, {"pnmdepth", "1"}}},
                      PeerCase{"raw greymap of 100 levels", {{"ppmtopgm"}, {"pnmdepth", "99"}}},
                      PeerCase{"raw bitmap", {{"ppmtopgm"}, {"pgmtopbm", "-threshold"}}},
                      PeerCase{"ascii bitmap",
                               {{"ppmtopgm"}, {"pgmtopbm", "-threshold"}, {"pnmtoplainpnm"}}}),
    [](const auto& info)
    {
        std::string s = info.param.name;
        for (auto& ch : s)
            if (ch == ' ')
                ch = '_';
        return s;
    });

TEST(PnmImport, ReadsSixteenBitPixmapSamples)
{
    std::string aFile = runPeer({"pnmdepth", "1000"}, makePpm(16, 9, 5), NETPBM);
    Raster aPeer = parsePnm(runPeer({"pnmdepth", "255"}, aFile, NETPBM));
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic));
    // netpbm rounds when it scales, the importer truncates.
    EXPECT_EQ("", compareRasters(aPeer, rasterOf(aGraphic), 1));
}

struct Sample
{
    std::string file;
    long width, height;
    sal_uInt16 bits;
    std::vector<sal_uInt32> pixels;
};

TEST(PnmImport, SmallFilesGiveTheirPixels)
{
    const sal_uInt32 W = 0xFFFFFF, B = 0;
    const std::vector<Sample> aCases = {
        // A comment line after the magic, then 2 x 2 digits.
        {"P1\n# made by hand\n2 2\n1 0\n0 1\n", 2, 2, 1, {B, W, W, B}},
        // Digits without blanks between them.
        {"P1 3 1 101 ", 3, 1, 1, {B, W, B}},
        // maxval 1: entry 0 black, entry 1 white.
        {"P2 2 1 1 0 1 ", 2, 1, 1, {0, 0xFFFFFF}},
        // maxval 255: 255 is white.
        {"P2 1 1 255 255\n", 1, 1, 8, {0xFFFFFF}},
        // maxval 15: white is white, 8 rounds to 136.
        {"P2 2 1 15 15 8\n", 2, 1, 4, {0xFFFFFF, 0x888888}},
        // Deep greys: maxval 1000 gives white at 1000 and black at 0.
        {"P2 2 1 1000 1000 0\n", 2, 1, 8, {0xFFFFFF, 0}},
        // The largest maxval there is.
        {std::string("P5 2 1 65535\n\xFF\xFF\0\0", 17), 2, 1, 8, {0xFFFFFF, 0}},
        // Width 9: two bytes per row.
        {std::string("P4 9 2\n\x80\x80\x7F\x00", 11),
         9,
         2,
         1,
         {B, W, W, W, W, W, W, W, B, W, B, B, B, B, B, B, B, W}},
        // Samples above maxval are clamped to it.
        {"P3 1 1 100 200 50 100\n", 1, 1, 24, {0xFF7FFF}},
        // A comment straight after a sample ends it.
        {"P2 2 1 255 7#x\n9 ", 2, 1, 8, {0x070707, 0x090909}},
    };
    for (const auto& c : aCases)
    {
        const std::string& aFile = c.file;
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), aFile, aGraphic)) << aFile;
        Bitmap aBmp = aGraphic.GetBitmap();
        EXPECT_EQ(c.bits, aBmp.GetBitCount()) << aFile;
        Raster r = rasterOf(aGraphic);
        EXPECT_EQ(c.width, r.nWidth) << aFile;
        EXPECT_EQ(c.height, r.nHeight) << aFile;
        EXPECT_EQ(c.pixels, r.aPixels) << aFile;
    }
}

TEST(PnmImport, BadFilesFailAndLeaveTheGraphic)
{
    const std::vector<std::string> aCases = {
        "",
        "P",
        "P7 1 1 255 x",
        "Q6 1 1 255 abc",
        "P6 0 1 255 abc",
        "P6 1 0 255 abc",
        "P5 2 2 255\n\x01\x02\x03", // truncated raw data
        "P6 3 1 0 123456789",       // a zero maxval scales nothing
        "P2 1 1 0 0 ",              // not for greys either
        "P6 100000 100000 255 xyz", // ten gigapixels: never allocated
        "P6 10000 10000 255 xyz",   // within the limit, but no data for it
        "P1 10000 10000 0101",
        "P6 99999999999999999999999999 1 255 xyz", // number of unbounded length
        "P2 1 1 255 9999999999999999999999 ",
        "P3 1 1 255 1 2 3", // last sample not followed by a blank
        "P1 2 1 0 2 ",      // a digit that is no bit
        "P2 1 1 255 x ",
        "P6 1 1 2a5 abc",                              // neither digit nor blank in the header
        std::string("P6 1 1 65536\n\0\1\0\2\0\3", 19), // past the format's largest maxval
        std::string("P6\n1 1\n2147483549\n\0\1\0\2\0\3", 24),
        "P2 1 1 65536 7 ",
    };
    for (const auto& aFile : aCases)
    {
        Graphic aGraphic = sentinel();
        EXPECT_FALSE(importBytes(importer(), aFile, aGraphic)) << aFile;
        EXPECT_TRUE(aGraphic == sentinel()) << aFile;
    }
}

TEST(PnmImport, StreamInErrorFails)
{
    std::string aFile = "P1 1 1 1 ";
    QvMemoryStream aStream(aFile.data(), aFile.size());
    aStream.SetError(QVSTREAM_READ_ERROR);
    Graphic aGraphic = sentinel();
    EXPECT_FALSE(importer()(aStream, aGraphic, nullptr));
    EXPECT_TRUE(aGraphic == sentinel());
}

} // namespace
