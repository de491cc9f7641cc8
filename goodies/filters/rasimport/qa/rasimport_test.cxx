/*
 * Checks the "RAS" import filter in two ways. The parameterised tests push a generated picture
 * through external writers and compare the filter's pixels with what rasttopnm decodes from the
 * same bytes. The plain tests build small files by hand with ras(), so that each layout rule or
 * defect stands alone. Both share one importer, loaded on first use, and compare pictures as
 * rasters.
 */
#include <importtestkit.hxx>

#include <gtest/gtest.h>

using namespace importtest;

namespace
{

// The function-local static loads the filter once per process; later tests get the same instance.
const Importer& importer()
{
    static const Importer aImp = loadImporter("rasimport", "RAS");
    return aImp;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct PeerCase : NamedCase
{
    std::vector<std::vector<std::string>> pipeline;
};

class RasPeer : public ::testing::TestWithParam<PeerCase>
{
};

// The reference is the peer's decoding of the finished file, not the generated PPM, so colour
// reduction and thresholding in the pipeline cannot cause a mismatch.
TEST_P(RasPeer, DecodesWhatNetpbmDecodes)
{
    const PeerCase& c = GetParam();
    std::string aFile = makePpm(33, 21, 13);
    // From here on aFile holds the raster file; both decoders must be given these same bytes.
    aFile = runPipeline(aFile, c.pipeline);
    const Raster aPeer = parsePnm(runPeer({"rasttopnm"}, aFile, "netpbm"));
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic)) << c.name;
    EXPECT_EQ("", compareRasters(aPeer, rasterOf(aGraphic))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, RasPeer,
    ::testing::Values(PeerCase{"rgb_standard", {{"pnmtorast", "-standard"}}},
                      PeerCase{"rgb_encoded", {{"pnmtorast", "-rle"}}},
                      PeerCase{"palette_standard", {{"reduce", "200"}, {"pnmtorast", "-standard"}}},
                      PeerCase{"palette_encoded", {{"reduce", "200"}, {"pnmtorast", "-rle"}}},
                      PeerCase{"grey_encoded", {{"ppmtopgm"}, {"pnmtorast", "-rle"}}},
                      PeerCase{
                          "bitmap_standard",
                          {{"ppmtopgm"}, {"pgmtopbm", "-threshold"}, {"pnmtorast", "-standard"}}},
                      PeerCase{"bitmap_encoded",
                               {{"ppmtopgm"}, {"pgmtopbm", "-threshold"}, {"pnmtorast", "-rle"}}},
                      PeerCase{"magick", {{"convert", "ppm:-", "sun:-"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds a file from eight big-endian 32-bit fields (32 bytes), then the map, then the data. Both
// length fields come from the actual strings, so they agree with the content even in cases where
// the data is too short for the picture.
std::string ras(sal_uInt32 nWidth, sal_uInt32 nHeight, sal_uInt32 nDepth, sal_uInt32 nType,
                sal_uInt32 nMapType, const std::string& rMap, const std::string& rData)
{
    return be32(0x59A66A95) + be32(nWidth) + be32(nHeight) + be32(nDepth) +
           be32(sal_uInt32(rData.size())) + be32(nType) + be32(nMapType) +
           be32(sal_uInt32(rMap.size())) + rMap + rData;
}

TEST(RasImport, LayoutAndEncodingCases)
{
    // The map is stored by channel: reds 0, 10, 20, then greens, then blues. Index 1 is therefore
    // 10, 11, 12, or 0x0A0B0C.
    const std::string aMap = bytes({0, 10, 20, 0, 11, 21, 0, 12, 22}); // 3 entries
    struct Case
    {
        const char* name;
        std::string file;
        // Expected colours as 0xRRGGBB, row by row from the top.
        std::vector<sal_uInt32> pixels;
    } aCases[] = {
        // Width 3 at 8 bits: 4 bytes per row, the fourth a fill byte.
        {"fill byte",
         ras(3, 2, 8, 1, 1, aMap, bytes({0, 1, 2, 9, 2, 1, 0, 9})),
         {0x000000, 0x0A0B0C, 0x141516, 0x141516, 0x0A0B0C, 0x000000}},
        // Width 9 at 1 bit: 2 bytes per row.
        {"1 bit width 9",
         ras(9, 2, 1, 1, 0, "", bytes({0xFF, 0x80, 0x00, 0x00})),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
          0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        // Width 17 at 1 bit: 3 bytes round up to 4.
        {"1 bit width 17", ras(17, 1, 1, 1, 0, "", bytes({0, 0, 0x7F, 0})),
         std::vector<sal_uInt32>(17, 0xFFFFFF)},
        // Byte encoding: 0x80 0x00 is one 0x80, 0x80 2 v is three v; runs continue over rows.
        {"byte encoding",
         ras(2, 2, 8, 2, 0, "", bytes({0x80, 0x00, 0x80, 0x02, 0x01})),
         {0x7F7F7F, 0xFEFEFE, 0xFEFEFE, 0xFEFEFE}},
        // Type 3 stores red first.
        {"rgb order", ras(1, 1, 24, 3, 0, "", bytes({1, 2, 3, 0})), {0x010203}},
        {"bgr order", ras(1, 1, 24, 1, 0, "", bytes({3, 2, 1, 0})), {0x010203}},
        {"32 bits", ras(1, 1, 32, 1, 0, "", bytes({9, 3, 2, 1})), {0x010203}},
    };
    // In the width 17 case only the top bit of 0x7F belongs to the picture; its seven set bits are
    // fill and must not show up.
    for (const auto& c : aCases)
    {
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), c.file, aGraphic)) << c.name;
        EXPECT_EQ(c.pixels, rasterOf(aGraphic).aPixels) << c.name;
    }
}

// Without a map a stored byte v becomes the grey 255 - v: 0 gives white and 255 gives black. The
// byte encoding case above relies on the same rule, where 0x80 turns into 0x7F.
TEST(RasImport, EightBitsWithoutMapGetDescendingGreys)
{
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), ras(2, 1, 8, 1, 0, "", bytes({0, 255})), aGraphic));
    EXPECT_EQ((std::vector<sal_uInt32>{0xFFFFFF, 0x000000}), rasterOf(aGraphic).aPixels);
}

TEST(RasImport, BadFilesFailAndLeaveTheGraphic)
{
    // For a picture of 1 x 1 at 8 bits, "xx" is a complete row of one pixel and one fill byte, so
    // those cases must fail because of the named field and not for lack of data. The last case
    // supplies a single run of 256 bytes where 8000 rows of 24000 are needed.
    const std::pair<const char*, std::string> aCases[] = {
        {"empty", ""},
        {"wrong magic", ras(1, 1, 8, 1, 0, "", "xx").replace(0, 1, "\x58")},
        {"short header", ras(1, 1, 8, 1, 0, "", "").substr(0, 20)},
        {"zero width", ras(0, 1, 8, 1, 0, "", "xx")},
        {"depth 4", ras(1, 1, 4, 1, 0, "", "xx")},
        {"type 4", ras(1, 1, 8, 4, 0, "", "xx")},
        {"map type 3", ras(1, 1, 8, 1, 3, "", "xx")},
        {"map not of triples", ras(1, 1, 8, 1, 1, "abcd", "xx")},
        {"map of one entry", ras(1, 1, 8, 1, 1, "abc", "xx")},
        {"map larger than depth", ras(1, 1, 1, 1, 1, "abcdefghi", "xx")},
        {"truncated", ras(4, 4, 24, 1, 0, "", std::string(20, 'x'))},
        {"truncated run", ras(4, 1, 8, 2, 0, "", bytes({0x80, 0x05}))},
        {"huge", ras(0x40000000, 0x40000000, 24, 1, 0, "", "xx")},
        {"large, little data", ras(8000, 8000, 24, 2, 0, "", bytes({0x80, 0xFF, 1}))},
    };
    for (const auto& [name, file] : aCases)
    {
        // Starting from a known picture shows that a failed import leaves the caller's graphic as
        // it was.
        Graphic aGraphic = sentinel();
        EXPECT_FALSE(importBytes(importer(), file, aGraphic)) << name;
        EXPECT_TRUE(aGraphic == sentinel()) << name;
    }
}

} // namespace
