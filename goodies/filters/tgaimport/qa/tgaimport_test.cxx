/*
 * Checks the "TGA" import filter against netpbm's decoder and against small files built by hand.
 * The parameterised tests let netpbm or ImageMagick write a picture and compare the filter's
 * pixels with those of tgatoppm. The other tests use tga() to assemble a header plus raw bytes,
 * which fixes orientation, packet handling, colour maps and rejection one at a time. All of them
 * use one importer, loaded on first use.
 */
#include <importtestkit.hxx>

#include <gtest/gtest.h>

using namespace importtest;

namespace
{

const Importer& importer()
{
    static const Importer aImp = loadImporter("tgaimport", "TGA");
    return aImp;
}

// The name ends up in the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct PeerCase : NamedCase
{
    std::vector<std::string> writer; // reads a PPM on standard input, writes TGA
    bool fewColours;                 // reduce the picture first so a colour map can hold it
};

class TgaPeer : public ::testing::TestWithParam<PeerCase>
{
};

// Both decoders get the same TGA bytes, so whatever the writer changed in the picture, such as
// turning it grey, affects both sides alike.
TEST_P(TgaPeer, DecodesWhatTheOtherToolDecodes)
{
    const PeerCase& c = GetParam();
    std::string aPpm = makePpm(41, 27, 7);
    // 200 colours fit the 256 entries that 8-bit indices can address.
    if (c.fewColours)
        aPpm = reduceColours(aPpm, 200);
    // The program name in writer[0] also selects the package name passed along with the command.
    const std::string aTga =
        runPeer(c.writer, aPpm, c.writer[0] == "convert" ? "imagemagick" : "netpbm");
    const Raster aPeer = parsePnm(runPeer({"tgatoppm"}, aTga, "netpbm"));
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aTga, aGraphic)) << c.name;
    EXPECT_EQ("", compareRasters(aPeer, rasterOf(aGraphic))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, TgaPeer,
    ::testing::Values(
        PeerCase{"netpbm_rgb_rle", {"ppmtotga", "-rgb"}, false},
        PeerCase{"netpbm_rgb_raw", {"ppmtotga", "-rgb", "-norle"}, false},
        PeerCase{"netpbm_cmap_rle", {"ppmtotga", "-cmap"}, true},
        PeerCase{"netpbm_cmap_raw", {"ppmtotga", "-cmap", "-norle"}, true},
        PeerCase{"netpbm_grey_rle", {"ppmtotga", "-mono"}, false},
        PeerCase{"netpbm_grey_raw", {"ppmtotga", "-mono", "-norle"}, false},
        PeerCase{"magick_truecolour", {"convert", "ppm:-", "tga:-"}, false},
        PeerCase{"magick_rle", {"convert", "ppm:-", "-compress", "RLE", "tga:-"}, false},
        PeerCase{"magick_32bit",
                 {"convert", "ppm:-", "-alpha", "on", "-compress", "None", "tga:-"},
                 false},
        PeerCase{"magick_palette", {"convert", "ppm:-", "-type", "Palette", "tga:-"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An 18-byte header and what follows it.
std::string tga(sal_uInt8 nMapType, sal_uInt8 nType, sal_uInt16 nMapLength, sal_uInt8 nEntrySize,
                sal_uInt16 nWidth, sal_uInt16 nHeight, sal_uInt8 nDepth, sal_uInt8 nDescriptor,
                const std::string& rRest)
{
    std::string s;
    // 16-bit fields are stored low byte first: 300 (0x012C) becomes 2C 01.
    auto w16 = [&](sal_uInt16 v)
    {
        s += char(v & 0xFF);
        s += char(v >> 8);
    };
    // An identification length of zero, so rRest starts directly after the header with the map or
    // the pixels.
    s += char(0);
    s += char(nMapType);
    s += char(nType);
    // The first map index is zero, as are the two origin fields further down.
    w16(0);
    w16(nMapLength);
    s += char(nEntrySize);
    w16(0);
    w16(0);
    w16(nWidth);
    w16(nHeight);
    s += char(nDepth);
    s += char(nDescriptor);
    return s + rRest;
}

// The first stored pixel lands bottom-left for 0x00, bottom-right for 0x10, top-left for 0x20 and
// top-right for 0x30. Four different values in a 2 x 2 image make any swapped axis visible.
TEST(TgaImport, OrientationBitsPlacePixels)
{
    // Pixels in file order: blue-green-red triples 1, 2, 3, 4 (red channel only).
    const std::string aPixels = bytes({0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4});
    struct Case
    {
        sal_uInt8 descriptor;
        std::vector<sal_uInt32> expected; // top-left, top-right, bottom-left, bottom-right
    } aCases[] = {
        {0x00, {0x030000, 0x040000, 0x010000, 0x020000}}, // bottom-up, left to right
        {0x20, {0x010000, 0x020000, 0x030000, 0x040000}}, // top-down
        {0x10, {0x040000, 0x030000, 0x020000, 0x010000}}, // bottom-up, right to left
        {0x30, {0x020000, 0x010000, 0x040000, 0x030000}},
    };
    for (const auto& c : aCases)
    {
        Graphic aGraphic;
        ASSERT_TRUE(
            importBytes(importer(), tga(0, 2, 0, 0, 2, 2, 24, c.descriptor, aPixels), aGraphic));
        // The cast prints the descriptor as a number; a byte type would be printed as a character.
        EXPECT_EQ(c.expected, rasterOf(aGraphic).aPixels) << int(c.descriptor);
    }
}

// Covers packets that do not match the row layout and the ways a palette comes about. The stray
// map length case has one byte after the header, so an importer that tried to read seven entries
// would run out of data.
TEST(TgaImport, RunsCrossRowEndsAndSpecialMaps)
{
    struct Case
    {
        const char* name;
        std::string file;
        // Expected depth of the resulting bitmap: 8 when the pixels stay palette indices, 24 for
        // true colour, including 16-bit pixels.
        sal_uInt16 bits;
        std::vector<sal_uInt32> pixels;
    } aCases[] = {
        // One run of 3 then a literal of 1 in a 2 x 2 top-down image: the run wraps.
        {"run across rows",
         tga(0, 10, 0, 0, 2, 2, 24, 0x20, bytes({0x82, 9, 8, 7, 0x00, 1, 2, 3})),
         24,
         {0x070809, 0x070809, 0x070809, 0x030201}},
        // A run longer than the image: the rest is dropped.
        {"run past the end",
         tga(0, 10, 0, 0, 1, 2, 24, 0x20, bytes({0x85, 9, 8, 7})),
         24,
         {0x070809, 0x070809}},
        // Greyscale, depth 8, no map: 256 greys.
        {"grey without map",
         tga(0, 3, 0, 0, 2, 1, 8, 0x20, bytes({0x10, 0xF0})),
         8,
         {0x101010, 0xF0F0F0}},
        // A 16-bit map entry 0x7FFF is white without the low three bits.
        {"16-bit map entry",
         tga(1, 1, 1, 16, 1, 1, 8, 0x20, bytes({0xFF, 0x7F, 0})),
         8,
         {0xF8F8F8}},
        // 16-bit true colour: 0x7C00 is pure red.
        {"16-bit pixel", tga(0, 2, 0, 0, 1, 1, 16, 0x20, bytes({0x00, 0x7C})), 24, {0xF80000}},
        // A colour type without map whose map length field holds garbage: no map is read.
        {"stray map length", tga(0, 3, 7, 24, 1, 1, 8, 0x20, bytes({0x33})), 8, {0x333333}},
    };
    for (const auto& c : aCases)
    {
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), c.file, aGraphic)) << c.name;
        EXPECT_EQ(c.bits, aGraphic.GetBitmap().GetBitCount()) << c.name;
        EXPECT_EQ(c.pixels, rasterOf(aGraphic).aPixels) << c.name;
    }
}

// Each file must be refused and the graphic must keep its previous content. The cases fail at
// different stages: header checks, the colour map, the size estimate made before allocation, and
// pixel decoding.
TEST(TgaImport, BadFilesFailAndLeaveTheGraphic)
{
    // The truncated run has just enough bytes to pass the size estimate (one packet of 1 + 3 bytes
    // for 4 pixels). Its packet byte 0x01 announces two literals, so decoding fails on the second.
    // The index past the map likewise shows up only while decoding, as index 2 with two entries.
    const std::pair<const char*, std::string> aCases[] = {
        {"empty", ""},
        {"short header", std::string(10, '\0')},
        {"colour map type 2", tga(2, 1, 2, 24, 1, 1, 8, 0, bytes({0, 0, 0, 0, 0, 0, 0}))},
        {"depth 33", tga(0, 2, 0, 0, 1, 1, 33, 0, std::string(5, '\0'))},
        {"1 bit without map", tga(0, 3, 0, 0, 1, 1, 1, 0, bytes({0}))},
        {"15-bit true colour", tga(0, 2, 0, 0, 1, 1, 15, 0, bytes({0, 0}))},
        {"index past the map", tga(1, 1, 2, 24, 1, 1, 8, 0, bytes({1, 2, 3, 4, 5, 6, 2}))},
        {"map larger than depth", tga(1, 1, 300, 24, 1, 1, 8, 0, std::string(901, '\0'))},
        {"unknown map entry size", tga(1, 1, 1, 8, 1, 1, 8, 0, bytes({1, 0}))},
        {"zero width", tga(0, 2, 0, 0, 0, 1, 24, 0, std::string(3, '\0'))},
        {"truncated raw", tga(0, 2, 0, 0, 4, 4, 24, 0, std::string(20, '\0'))},
        {"truncated run", tga(0, 10, 0, 0, 4, 1, 24, 0, bytes({0x01, 1, 2, 3}))},
        {"four gigapixels", tga(0, 2, 0, 0, 65535, 65535, 24, 0, std::string(64, '\0'))},
        {"large image, little data", tga(0, 10, 0, 0, 8000, 8000, 24, 0, bytes({0xFF, 1, 2, 3}))},
    };
    for (const auto& [name, file] : aCases)
    {
        // A recognisable picture instead of an empty one, so that clearing the graphic on failure
        // would be noticed too.
        Graphic aGraphic = sentinel();
        EXPECT_FALSE(importBytes(importer(), file, aGraphic)) << name;
        EXPECT_TRUE(aGraphic == sentinel()) << name;
    }
}

} // namespace
