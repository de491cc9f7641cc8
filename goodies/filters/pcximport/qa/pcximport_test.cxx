/*
 * Checks the PCX import filter against a second decoder and against hand-built files. The
 * parameterised test turns a generated picture into PCX with outside tools, then compares the
 * importer's pixels with those of pcxtoppm. The other tests build small files from pcx(), which
 * makes the header, plus raw data and a palette, and check exact pixels or a clean failure. They
 * all share the filter that importer() loads on first use.
 */
#include <importtestkit.hxx>

#include <gtest/gtest.h>

using namespace importtest;

namespace
{

const Importer& importer()
{
    static const Importer aImp = loadImporter("pcximport", "PCX");
    return aImp;
}

struct PeerCase : NamedCase
{
    std::vector<std::vector<std::string>> pipeline; // from the test picture to a PCX file
    // Depths between 1 and 4 bits are expected as 4: three_planes has 3-bit indexes and
    // two_bits_packed 2-bit ones, yet both list 4.
    sal_uInt16 bits;                                // bit count of the imported bitmap
};

class PcxPeer : public ::testing::TestWithParam<PeerCase>
{
};

TEST_P(PcxPeer, DecodesWhatNetpbmDecodes)
{
    const PeerCase& c = GetParam();
    std::string aFile = makePpm(45, 19, 11);
    aFile = runPipeline(aFile, c.pipeline);
    // The peer reads the finished PCX file, not the generated picture, so colours lost in a
    // "reduce" step are lost on both sides and do not count as a difference.
    const Raster aPeer = parsePnm(runPeer({"pcxtoppm"}, aFile, "netpbm"));
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic)) << c.name;
    EXPECT_EQ(c.bits, aGraphic.GetBitmap().GetBitCount()) << c.name;
    EXPECT_EQ("", compareRasters(aPeer, rasterOf(aGraphic))) << c.name;
}

// The closing lambda makes each case name part of the test name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Writers, PcxPeer,
    ::testing::Values(
        PeerCase{"true_colour_planes", {{"ppmtopcx", "-24bit"}}, 24},
        PeerCase{"palette_256", {{"reduce", "200"}, {"ppmtopcx", "-8bit"}}, 8},
        PeerCase{"four_planes", {{"reduce", "16"}, {"ppmtopcx", "-planes", "4"}}, 4},
        PeerCase{"three_planes", {{"reduce", "8"}, {"ppmtopcx", "-planes", "3"}}, 4},
        PeerCase{"two_bits_packed", {{"reduce", "4"}, {"ppmtopcx", "-packed"}}, 4},
        PeerCase{"one_bit", {{"ppmtopgm"}, {"pgmtopbm", "-threshold"}, {"ppmtopcx"}}, 1},
        PeerCase{"magick_true_colour", {{"convert", "ppm:-", "pcx:-"}}, 24},
        PeerCase{"magick_palette",
                 {{"reduce", "100"}, {"convert", "ppm:-", "-type", "Palette", "pcx:-"}},
                 8}),
    [](const auto& info) { return std::string(info.param.name); });

// A 128-byte header; the 16-entry palette is entry i = (i, i, i) times 16.
std::string pcx(sal_uInt8 nVersion, sal_uInt8 nEncoding, sal_uInt8 nBits, sal_uInt16 nXMin,
                sal_uInt16 nXMax, sal_uInt16 nYMax, sal_uInt8 nPlanes, sal_uInt16 nBytesPerLine,
                const std::string& rData)
{
    std::string s(128, '\0');
    // Stores the low byte first whatever the host's byte order: 65002 (0xFDEA) becomes 0xEA, 0xFD.
    auto w16 = [&](int at, sal_uInt16 v)
    {
        s[at] = char(v & 0xFF);
        s[at + 1] = char(v >> 8);
    };
    s[0] = 10;
    s[1] = char(nVersion);
    s[2] = char(nEncoding);
    s[3] = char(nBits);
    w16(4, nXMin);
    w16(6, 0);
    // Both maxima are inclusive: x from 0 to 1 is two pixels, and a y maximum of 0 is one row.
    w16(8, nXMax);
    w16(10, nYMax);
    for (int i = 0; i < 16; ++i)
        s[16 + 3 * i] = s[17 + 3 * i] = s[18 + 3 * i] = char(i * 16);
    s[65] = char(nPlanes);
    w16(66, nBytesPerLine);
    // The data is appended as it is, so with encoding 1 the caller must supply bytes that are
    // already run-length coded.
    return s + rData;
}

// A 256-entry palette, entry i = (i, i, i).
std::string greys()
{
    std::string s;
    for (int i = 0; i < 256; ++i)
        s += std::string(3, char(i));
    return s;
}

// A run byte keeps its count in the low six bits: 0xC6 & 0x3F = 6. In "width one" each byte is one
// plane's line, lowest plane first, and its top bit is the pixel: planes 1 and 3 are set, giving 2
// + 8 = 10 and grey 10 * 16 = 0xA0.
TEST(PcxImport, RunLengthEdgeCases)
{
    struct Case
    {
        const char* name;
        std::string file;
        std::vector<sal_uInt32> pixels;
    } aCases[] = {
        // 0xC0 repeats its byte zero times; the next literal is the first pixel.
        {"zero repeat",
         pcx(5, 1, 8, 0, 1, 0, 1, 2, bytes({0xC0, 7, 1, 2, 0x0C}) + greys()),
         {0x010101, 0x020202}},
        // 3 planes of 8 bits, 1 pixel wide and 2 rows: one run of 6 covers every plane line.
        {"run across plane lines",
         pcx(5, 1, 8, 0, 0, 1, 3, 1, bytes({0xC6, 0x55})),
         {0x555555, 0x555555}},
        // x maximum equal to x minimum: width 1 (4-plane 1-bit index 0b1010 -> grey 160).
        {"width one", pcx(5, 0, 1, 9, 9, 0, 4, 1, bytes({0x00, 0x80, 0x00, 0x80})), {0xA0A0A0}},
    };
    for (const auto& c : aCases)
    {
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), c.file, aGraphic)) << c.name;
        EXPECT_EQ(c.pixels, rasterOf(aGraphic).aPixels) << c.name;
    }
}

TEST(PcxImport, PaletteComesAfterTheMarkerByte)
{
    // Whatever the byte after the image data is, the 768 bytes after it are the palette.
    std::string aPal(768, '\0');
    // Only entry 5 is coloured, so a palette read one byte too early would give 0x00AABB instead
    // of 0xAABBCC.
    aPal[3 * 5] = char(0xAA);
    aPal[3 * 5 + 1] = char(0xBB);
    aPal[3 * 5 + 2] = char(0xCC);
    Graphic aGraphic;
    ASSERT_TRUE(
        importBytes(importer(), pcx(5, 0, 8, 0, 0, 0, 1, 1, bytes({5, 0x99}) + aPal), aGraphic));
    EXPECT_EQ(std::vector<sal_uInt32>{0xAABBCC}, rasterOf(aGraphic).aPixels);
}

TEST(PcxImport, BadFilesFailWithWrongFormat)
{
    // "short header" begins with the right byte 10 and fails on length alone, 100 of 128 bytes.
    // "truncated rows" needs 4 rows * 3 planes * 4 bytes = 48 and has 20.
    const std::pair<const char*, std::string> aCases[] = {
        {"empty", ""},
        {"short header", std::string(100, '\x0A')},
        {"manufacturer", pcx(5, 0, 8, 0, 0, 0, 1, 1, "x").replace(0, 1, "\x0B")},
        {"version 4", pcx(4, 0, 8, 0, 0, 0, 1, 1, "x")},
        {"encoding 2", pcx(5, 2, 8, 0, 0, 0, 1, 1, "x")},
        {"x maximum below minimum", pcx(5, 0, 8, 5, 4, 0, 1, 1, "x")},
        {"five planes", pcx(5, 0, 1, 0, 0, 0, 5, 1, "xxxxx")},
        {"line shorter than the width", pcx(5, 0, 8, 0, 9, 0, 1, 9, std::string(9, 'x'))},
        {"one plane of four bits", pcx(5, 0, 4, 0, 0, 0, 1, 1, "x")},
        {"truncated rows", pcx(5, 0, 8, 0, 3, 3, 3, 4, std::string(20, 'x'))},
        {"truncated run", pcx(5, 1, 8, 0, 3, 0, 1, 4, bytes({0xC2}))},
        {"palette missing", pcx(5, 0, 8, 0, 0, 0, 1, 1, bytes({1, 12}))},
        {"huge image, little data", pcx(5, 1, 8, 0, 65000, 65000, 3, 65002, bytes({0xFF, 1}))},
    };
    for (const auto& [name, file] : aCases)
    {
        Graphic aGraphic = sentinel();
        // The stream is built here because its error code is examined after the call.
        QvMemoryStream aStream(file.data(), file.size());
        EXPECT_FALSE(importer()(aStream, aGraphic, nullptr)) << name;
        EXPECT_EQ(QVSTREAM_FORMAT_ERROR, aStream.GetError()) << name;
        // A failed import must leave the caller's graphic as it was.
        EXPECT_TRUE(aGraphic == sentinel()) << name;
    }
}

} // namespace
