#include <importtestkit.hxx>

#include <guikit/mapmod.hxx>

#include <gtest/gtest.h>

using namespace importtest;

namespace
{

const Importer& importer()
{
    static const Importer aImp = loadImporter("psdimport", "PSD");
    return aImp;
}

struct PeerCase : NamedCase
{
    std::vector<std::string> convertArgs; // between "ppm:-" and "psd:-"
    sal_uInt16 bits;
    // ImageMagick cannot read back the indexed files it writes: the picture it was given, already
    // reduced to few colours, is then what the file must hold.
    bool compareWithInput = false;
    // CMYK files are checked against Pillow's reading, which converts ink to light the usual way.
    bool decodeWithPillow = false;
};

// Pillow's reading of a PSD as a binary PPM.
std::string pillowDecode(const std::string& rPsd)
{
    static const char* const pScript =
        "import io, sys\n"
        "from PIL import Image\n"
        "im = Image.open(io.BytesIO(sys.stdin.buffer.read())).convert('RGB')\n"
        "out = io.BytesIO(); im.save(out, 'PPM'); sys.stdout.buffer.write(out.getvalue())\n";
    return runPeer({"/usr/bin/python3", "-c", pScript}, rPsd, "python3-pil");
}

class PsdPeer : public ::testing::TestWithParam<PeerCase>
{
};

TEST_P(PsdPeer, DecodesWhatImageMagickDecodes)
{
    const PeerCase& c = GetParam();
    std::vector<std::string> aWrite{"convert", "ppm:-"};
    aWrite.insert(aWrite.end(), c.convertArgs.begin(), c.convertArgs.end());
    aWrite.push_back("psd:-");
    std::string aPpm = makePpm(39, 17, 17);
    if (c.compareWithInput)
        aPpm = reduceColours(aPpm, 64);
    const std::string aPsd = runPeer(aWrite, aPpm, "imagemagick");
    const Raster aPeer = c.compareWithInput ? parsePnm(aPpm)
                         : c.decodeWithPillow
                             ? parsePnm(pillowDecode(aPsd))
                             : parsePnm(runPeer({"convert", "psd:-[0]", "-depth", "8", "ppm:-"},
                                                aPsd, "imagemagick"));
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aPsd, aGraphic)) << c.name;
    EXPECT_EQ(c.bits, aGraphic.GetBitmap().GetBitCount()) << c.name;
    EXPECT_EQ("", compareRasters(aPeer, rasterOf(aGraphic))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, PsdPeer,
    ::testing::Values(
        PeerCase{"rgb_rle", {"-compress", "RLE"}, 24},
        PeerCase{"rgb_raw", {"-compress", "None"}, 24},
        // ImageMagick ends every row that ends in a run with the no-op byte 128.
        PeerCase{"rgb_rle_long_runs", {"-sample", "800%x100%", "-compress", "RLE"}, 24},
        PeerCase{"grey_rle_long_runs",
                 {"-sample", "800%x100%", "-colorspace", "Gray", "-compress", "RLE"},
                 8},
        PeerCase{"cmyk_rle", {"-colorspace", "CMYK", "-compress", "RLE"}, 24, false, true},
        PeerCase{"cmyk_raw", {"-colorspace", "CMYK", "-compress", "None"}, 24, false, true},
        PeerCase{"rgb_16_bit", {"-depth", "16", "-compress", "None"}, 24},
        PeerCase{"grey", {"-colorspace", "Gray"}, 8},
        PeerCase{"indexed", {"-type", "Palette"}, 8, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Header, colour mode data, resources, empty layer section, compression and the data.
std::string psd(sal_uInt16 nChannels, sal_uInt32 nWidth, sal_uInt32 nHeight, sal_uInt16 nDepth,
                sal_uInt16 nMode, const std::string& rModeData, const std::string& rResources,
                sal_uInt16 nCompression, const std::string& rData)
{
    return "8BPS" + be16(1) + std::string(6, '\0') + be16(nChannels) + be32(nHeight) +
           be32(nWidth) + be16(nDepth) + be16(nMode) + be32(sal_uInt32(rModeData.size())) +
           rModeData + be32(sal_uInt32(rResources.size())) + rResources + be32(0) +
           be16(nCompression) + rData;
}

TEST(PsdImport, HandMadeFiles)
{
    struct Case
    {
        const char* name;
        std::string file;
        std::vector<sal_uInt32> pixels;
    } aCases[] = {
        // 16-bit samples: the high bytes make the colour.
        {"16-bit rgb",
         psd(3, 1, 1, 16, 3, "", "", 0, bytes({0x12, 0xFF, 0x34, 0x00, 0x56, 0x99})),
         {0x123456}},
        // Run byte 128 is a no-op wherever it stands; the longest run is 128 samples.
        {"no-op byte 128",
         psd(1, 131, 1, 8, 1, "", "", 1,
             bytes({0, 0}) + bytes({128, 0x81, 0x44, 128, 0xFE, 0x55, 128})),
         []
         {
             std::vector<sal_uInt32> v(128, 0x444444);
             v.insert(v.end(), 3, 0x555555);
             return v;
         }()},
        // CMYK as stored, channel after channel (255 is no ink): no ink is white, all inks black,
        // cyan alone cyan, magenta and yellow with half black a dark red.
        {"cmyk",
         psd(4, 4, 1, 8, 4, "", "", 0,
             bytes({255, 0, 0, 255, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 127})),
         {0xFFFFFF, 0x000000, 0x00FFFF, 0x7F0000}},
        // A set bit in the file is black; bits beyond the width are dropped.
        {"bitmap mode",
         psd(1, 3, 1, 1, 0, "", "", 0, bytes({0xA0})),
         {0x000000, 0xFFFFFF, 0x000000}},
        // A run continues from the end of one row into the next.
        {"run across rows", psd(1, 2, 2, 8, 1, "", "", 1, bytes({0, 0, 0, 0, 0xFD, 0x20})),
         std::vector<sal_uInt32>(4, 0x202020)},
    };
    for (const auto& c : aCases)
    {
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), c.file, aGraphic)) << c.name;
        EXPECT_EQ(c.pixels, rasterOf(aGraphic).aPixels) << c.name;
    }
}

TEST(PsdImport, AlphaChannelGivesMask)
{
    // 2 x 1 RGB with alpha 0 on the first pixel and 255 on the second.
    const std::string aFile = psd(4, 2, 1, 8, 3, "", "", 0, bytes({1, 2, 3, 4, 5, 6, 0, 255}));
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic));
    BitmapEx aBmpEx = aGraphic.GetBitmapEx();
    ASSERT_TRUE(aBmpEx.IsTransparent());
    Raster aMask = rasterOf(aBmpEx.GetMask());
    EXPECT_EQ((std::vector<sal_uInt32>{0xFFFFFF, 0x000000}), aMask.aPixels);
    EXPECT_EQ((std::vector<sal_uInt32>{0x010305, 0x020406}), rasterOf(aBmpEx.GetBitmap()).aPixels);
}

TEST(PsdImport, ResolutionAfterOddResourceGivesPreferredSize)
{
    // A block with 3 data bytes (padded to 4), then the resolution block at 254 dpi.
    std::string aRes = "8BIM" + be16(1000) + bytes({0, 0}) + be32(3) + "abc" + std::string(1, '\0');
    aRes += "8BIM" + be16(1005) + bytes({0, 0}) + be32(16) + be32(254u << 16) + be16(1) + be16(1) +
            be32(127u << 16) + be16(1) + be16(1);
    const std::string aFile = psd(1, 10, 20, 8, 1, "", aRes, 0, std::string(200, '\x10'));
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic));
    Bitmap aBmp = aGraphic.GetBitmap();
    EXPECT_EQ(Size(100, 400), aBmp.GetPrefSize());
    EXPECT_EQ(MAP_100TH_MM, aBmp.GetPrefMapMode().GetMapUnit());
}

TEST(PsdImport, SideLimitIsThirtyThousand)
{
    std::string aOk = psd(1, 30000, 1, 8, 1, "", "", 0, std::string(30000, '\x01'));
    std::string aTooWide = psd(1, 30001, 1, 8, 1, "", "", 0, std::string(30001, '\x01'));
    Graphic aGraphic;
    EXPECT_TRUE(importBytes(importer(), aOk, aGraphic));
    EXPECT_FALSE(importBytes(importer(), aTooWide, aGraphic));
}

TEST(PsdImport, BadFilesFailAndLeaveTheGraphic)
{
    const std::pair<const char*, std::string> aCases[] = {
        {"empty", ""},
        {"signature", psd(3, 1, 1, 8, 3, "", "", 0, "abc").replace(0, 4, "8BPX")},
        {"version 2", psd(3, 1, 1, 8, 3, "", "", 0, "abc").replace(4, 2, be16(2))},
        {"zero height", psd(3, 1, 0, 8, 3, "", "", 0, "abc")},
        {"depth 32", psd(3, 1, 1, 32, 3, "", "", 0, std::string(12, 'x'))},
        {"five channels rgb", psd(5, 1, 1, 8, 3, "", "", 0, "abcde")},
        {"six channels cmyk", psd(6, 1, 1, 8, 4, "", "", 0, "abcdef")},
        {"indexed palette of 767", psd(1, 1, 1, 8, 2, std::string(767, 'x'), "", 0, "a")},
        {"grey with mode data", psd(1, 1, 1, 8, 1, "xx", "", 0, "a")},
        {"mode 5", psd(1, 1, 1, 8, 5, "", "", 0, "a")},
        {"compression 2", psd(1, 1, 1, 8, 1, "", "", 2, "a")},
        {"truncated raw", psd(3, 4, 4, 8, 3, "", "", 0, std::string(40, 'x'))},
        {"truncated run", psd(1, 4, 1, 8, 1, "", "", 1, bytes({0, 0, 3, 1}))},
        {"huge", psd(3, 30000, 30000, 8, 3, "", "", 0, "abc")},
        {"large, little data", psd(3, 9000, 9000, 8, 3, "", "", 1, bytes({0x81, 1}))},
    };
    for (const auto& [name, file] : aCases)
    {
        Graphic aGraphic = sentinel();
        EXPECT_FALSE(importBytes(importer(), file, aGraphic)) << name;
        EXPECT_TRUE(aGraphic == sentinel()) << name;
    }
}

} // namespace
