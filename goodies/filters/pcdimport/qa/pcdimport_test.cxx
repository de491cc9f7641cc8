#include <importtestkit.hxx>

#include <gtest/gtest.h>

using namespace importtest;

namespace
{

const Importer& importer()
{
    static const Importer aImp = loadImporter("pcdimport", "PCD");
    return aImp;
}

constexpr std::size_t ORIENTATION_POS = 194635;
constexpr std::size_t BASE_POS = 196608;

// An image pack written by ImageMagick from the test picture (768 x 512 at the base size).
const std::string& magickPack()
{
    static const std::string s =
        runPeer({"convert", "ppm:-", "pcd:-"}, makePpm(768, 512, 21), "imagemagick");
    return s;
}

sal_uInt32 luminance(sal_uInt32 c)
{
    return ((c >> 16) * 77 + ((c >> 8) & 0xFF) * 151 + (c & 0xFF) * 28) >> 8;
}

TEST(PcdImport, BaseImageAgreesWithImageMagickInBrightnessOrder)
{
    // ImageMagick is the only other tool here that reads and writes image packs, and it scales
    // PhotoYCC its own way (a mid grey it writes reads back 0x8D there, 0xC0 through the
    // format's conversion matrix used here), so no pixel tolerance would mean anything. What
    // both must agree on is the picture: size, and which of two neighbours is brighter.
    const Raster aPeer = parsePnm(
        runPeer({"convert", "pcd:-", "-depth", "8", "ppm:-"}, magickPack(), "imagemagick"));
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), magickPack(), aGraphic));
    const Raster aOurs = rasterOf(aGraphic);
    ASSERT_EQ(768, aOurs.nWidth);
    ASSERT_EQ(512, aOurs.nHeight);
    ASSERT_EQ(aPeer.nWidth, aOurs.nWidth);
    ASSERT_EQ(aPeer.nHeight, aOurs.nHeight);
    long nCompared = 0, nDisagree = 0;
    for (long y = 0; y < 512; ++y)
        for (long x = 0; x + 8 < 768; x += 8)
        {
            const int dPeer = int(luminance(aPeer.at(x + 8, y))) - int(luminance(aPeer.at(x, y)));
            const int dOurs = int(luminance(aOurs.at(x + 8, y))) - int(luminance(aOurs.at(x, y)));
            // Clipped highlights cannot order; small steps drown in the chroma subsampling.
            if (dPeer > -24 && dPeer < 24)
                continue;
            if (luminance(aOurs.at(x + 8, y)) >= 250 && luminance(aOurs.at(x, y)) >= 250)
                continue;
            ++nCompared;
            if ((dPeer > 0) != (dOurs > 0))
                ++nDisagree;
        }
    // A few pairs sit where one decoder clips a channel and the other does not.
    EXPECT_GT(nCompared, 1000);
    EXPECT_LE(nDisagree * 200, nCompared) << nDisagree << " of " << nCompared << " disagree";
}

TEST(PcdImport, OrientationTurnsTheImage)
{
    Graphic aUpright;
    ASSERT_TRUE(importBytes(importer(), magickPack(), aUpright));
    const Raster r0 = rasterOf(aUpright);
    for (int o = 1; o < 4; ++o)
    {
        std::string aPack = magickPack();
        aPack[ORIENTATION_POS] = char((aPack[ORIENTATION_POS] & ~3) | o);
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), aPack, aGraphic));
        const Raster r = rasterOf(aGraphic);
        const long W = r0.nWidth, H = r0.nHeight;
        ASSERT_EQ(o & 1 ? H : W, r.nWidth) << o;
        ASSERT_EQ(o & 1 ? W : H, r.nHeight) << o;
        bool bSame = true;
        for (long y = 0; y < H && bSame; y += 7)
            for (long x = 0; x < W && bSame; x += 5)
            {
                const sal_uInt32 c = r0.at(x, y);
                // (row, column) of the stored pixel (y, x) in the turned bitmap.
                long row = y, col = x;
                if (o == 1)
                {
                    row = W - 1 - x;
                    col = y;
                }
                else if (o == 2)
                {
                    row = H - 1 - y;
                    col = W - 1 - x;
                }
                else if (o == 3)
                {
                    row = x;
                    col = H - 1 - y;
                }
                bSame = r.at(col, row) == c;
            }
        EXPECT_TRUE(bSame) << "orientation " << o;
    }
}

// A pack of the base size with every luminance and chrominance byte given.
std::string flatPack(sal_uInt8 nLum, sal_uInt8 nC1, sal_uInt8 nC2)
{
    std::string s(BASE_POS, '\0');
    s.replace(2048, 7, "PCD_IPI");
    for (int nBlock = 0; nBlock < 256; ++nBlock)
        s += std::string(2 * 768, char(nLum)) + std::string(384, char(nC1)) +
             std::string(384, char(nC2));
    return s;
}

TEST(PcdImport, NeutralChrominanceGivesGreys)
{
    const struct
    {
        sal_uInt8 lum;
        sal_uInt32 rgb;
    } aCases[] = {{0, 0x000000}, {186, 0xFDFDFD}, {255, 0xFFFFFF}};
    for (const auto& c : aCases)
    {
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), flatPack(c.lum, 156, 137), aGraphic));
        const Raster r = rasterOf(aGraphic);
        EXPECT_EQ(c.rgb, r.at(0, 0)) << int(c.lum);
        EXPECT_EQ(c.rgb, r.at(767, 511)) << int(c.lum);
    }
}

// A pack holding all three resolutions; each one flat at its own luminance.
std::string threeResolutionPack()
{
    std::string s(196608 + 768 * 512 * 3 / 2, '\0');
    s.replace(2048, 7, "PCD_IPI");
    const struct
    {
        std::size_t pos;
        long w, h;
        char lum;
    } aRes[] = {{8192, 192, 128, 10}, {47104, 384, 256, 100}, {196608, 768, 512, char(180)}};
    for (const auto& r : aRes)
        for (long b = 0; b < r.h / 2; ++b)
        {
            const std::size_t at = r.pos + std::size_t(b) * r.w * 3;
            s.replace(at, 2 * r.w, 2 * r.w, r.lum);
            s.replace(at + 2 * r.w, r.w, r.w / 2, char(156));
            s.replace(at + 2 * r.w + r.w / 2, r.w / 2, r.w / 2, char(137));
        }
    return s;
}

TEST(PcdImport, ResolutionOptionChoosesTheImage)
{
    const struct
    {
        long resolution; // -1: no filter data
        long width, height;
        sal_uInt32 grey;
    } aCases[] = {{-1, 768, 512, 0xF5F5F5},
                  {0, 192, 128, 0x0E0E0E},
                  {1, 384, 256, 0x888888},
                  {2, 768, 512, 0xF5F5F5},
                  {5, 768, 512, 0xF5F5F5}};
    const std::string aPack = threeResolutionPack();
    for (const auto& c : aCases)
    {
        FilterData aData(c.resolution >= 0 ? 1 : 0);
        if (c.resolution >= 0)
        {
            aData[0].Name = rtl::OUString("Resolution");
            aData[0].Value <<= sal_Int32(c.resolution);
        }
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), aPack, aGraphic, c.resolution >= 0 ? &aData : nullptr))
            << c.resolution;
        const Raster r = rasterOf(aGraphic);
        EXPECT_EQ(c.width, r.nWidth) << c.resolution;
        EXPECT_EQ(c.height, r.nHeight) << c.resolution;
        EXPECT_EQ(c.grey, r.at(c.width / 2, c.height / 2)) << c.resolution;
    }
}

TEST(PcdImport, BadPacksFailAndLeaveTheGraphic)
{
    std::string aNoSignature = flatPack(10, 156, 137);
    aNoSignature[2048] = 'X';
    std::string aTruncated = flatPack(10, 156, 137);
    aTruncated.resize(aTruncated.size() - 1000);
    const std::pair<const char*, std::string> aCases[] = {
        {"empty", ""},
        {"no signature", aNoSignature},
        {"header only", flatPack(10, 156, 137).substr(0, BASE_POS - 1)},
        // A partly decoded picture is not handed out.
        {"truncated pixel data", aTruncated},
    };
    for (const auto& [name, file] : aCases)
    {
        Graphic aGraphic = sentinel();
        EXPECT_FALSE(importBytes(importer(), file, aGraphic)) << name;
        EXPECT_TRUE(aGraphic == sentinel()) << name;
    }
}

} // namespace
