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

// The greys the importer's palette gives a greymap sample (i * 255 / (maxval + 1)).
Raster greysOf(const Raster& rPeer, long nMaxVal)
{
    Raster r = rPeer;
    for (auto& c : r.aPixels)
    {
        sal_uInt32 s = (c & 0xFF) * nMaxVal / 255; // back to the sample the file held
        sal_uInt32 n = nMaxVal + 1 < 256 ? nMaxVal + 1 : 256;
        sal_uInt32 g = s * 255 / n;
        c = (g << 16) | (g << 8) | g;
    }
    return r;
}

struct PeerCase : NamedCase
{
    std::vector<std::vector<std::string>> pipeline; // applied in turn to the test picture
    long greyMaxVal;                                // 0: colours compare as they stand
};

class PnmPeer : public ::testing::TestWithParam<PeerCase>
{
};

TEST_P(PnmPeer, DecodesWhatNetpbmDecodes)
{
    const PeerCase& c = GetParam();
    std::string aFile = makePpm(37, 23, 3);
    aFile = runPipeline(aFile, c.pipeline);
    // netpbm's own reading of the same file, as a raw anymap.
    Raster aPeer = parsePnm(runPeer({"pnmtopnm"}, aFile, NETPBM));
    if (c.greyMaxVal)
        aPeer = greysOf(aPeer, c.greyMaxVal);

    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic)) << c.name;
    EXPECT_EQ("", compareRasters(aPeer, rasterOf(aGraphic))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PnmPeer,
    ::testing::Values(
        PeerCase{"raw pixmap", {}, 0}, PeerCase{"ascii pixmap", {{"pnmtoplainpnm"}}, 0},
        PeerCase{"raw greymap", {{"ppmtopgm"}}, 255},
        PeerCase{"ascii greymap", {{"ppmtopgm"}, {"pnmtoplainpnm"}}, 255},
        PeerCase{"raw greymap of 16 levels", {{"ppmtopgm"}, {"pnmdepth", "15"}}, 15},
        PeerCase{"raw bitmap", {{"ppmtopgm"}, {"pgmtopbm", "-threshold"}}, 0},
        PeerCase{"ascii bitmap", {{"ppmtopgm"}, {"pgmtopbm", "-threshold"}, {"pnmtoplainpnm"}}, 0}),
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
        // maxval 1: entry 0 black, entry 1 the grey 127.
        {"P2 2 1 1 0 1 ", 2, 1, 1, {0, 0x7F7F7F}},
        // maxval 255: 255 becomes the grey 254.
        {"P2 1 1 255 255\n", 1, 1, 8, {0xFEFEFE}},
        // Width 9: two bytes per row.
        {std::string("P4 9 2\n\x80\x80\x7F\x00", 11),
         9,
         2,
         1,
         {B, W, W, W, W, W, W, W, B, W, B, B, B, B, B, B, B, W}},
        // Samples above maxval are clamped to it.
        {"P3 1 1 100 200 50 100\n", 1, 1, 24, {0xFF7FFF}},
        // A comment straight after a sample ends it.
        {"P2 2 1 255 7#x\n9 ", 2, 1, 8, {0x060606, 0x080808}},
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
        "P6 100000 100000 255 xyz", // ten gigapixels: never allocated
        "P6 10000 10000 255 xyz",   // within the limit, but no data for it
        "P1 10000 10000 0101",
        "P6 99999999999999999999999999 1 255 xyz", // number of unbounded length
        "P2 1 1 255 9999999999999999999999 ",
        "P3 1 1 255 1 2 3", // last sample not followed by a blank
        "P1 2 1 0 2 ",      // a digit that is no bit
        "P2 1 1 255 x ",
        "P6 1 1 2a5 abc", // neither digit nor blank in the header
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
