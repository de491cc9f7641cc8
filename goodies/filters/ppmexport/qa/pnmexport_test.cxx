// The PPM, PGM and PBM exporters through the filter layer, checked with netpbm.

#include "filtertesthelper.hxx"

#include <guikit/gdimtf.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <uitools/filterdlg.hxx>

#include <gtest/gtest.h>

using namespace filtertest;

namespace
{

// One row for each of the three formats. pShort finds the filter and names the temporary file,
// eConversion gives the pixels the file must hold, pRaw and pAscii are the two magic numbers, and
// nDialog is the id the dialog script must see.
struct Member
{
    const char* pShort;
    BmpConversion eConversion;
    const char* pRaw;
    const char* pAscii;
    sal_uInt16 nDialog;
};

const Member aMembers[] = {
    {"PPM", BMP_CONVERSION_24BIT, "P6", "P3", 16111},
    {"PGM", BMP_CONVERSION_8BIT_GREYS, "P5", "P2", 16110},
    {"PBM", BMP_CONVERSION_1BIT_THRESHOLD, "P4", "P1", 16109},
};

std::string AsText(const std::vector<sal_uInt8>& r)
{
    return std::string(r.begin(), r.end());
}

Bitmap Picture(long w, long h)
{
    // The three channels follow different patterns, so swapped channels or axes change the
    // picture. Pixel (1,2) has red 29, green 142 and blue (1 ^ 2) * 13 = 39, which is 0x1D8E27.
    return MakeBitmap(
        w, h,
        [](long x, long y)
        { return sal_uInt32((x * 29 % 256) << 16 | (y * 71 % 256) << 8 | ((x ^ y) * 13 % 256)); });
}

} // namespace

TEST(PnmExport, RawAndAsciiReadBackThroughNetpbm)
{
    TempDir aDir;
    // A width that is no multiple of 8 makes raw PBM rows end in a partly filled byte: 45 pixels
    // take 6 bytes, the last one holding 5 pixels.
    const Bitmap aSrc = Picture(45, 7);
    for (const Member& m : aMembers)
        for (sal_Int32 nAscii : {0, 1})
        {
            const auto aOpts = Options({{"FileFormat", nAscii}});
            sal_uInt16 nErr = 99;
            const std::vector<sal_uInt8> aFile = Export(Graphic(aSrc), m.pShort, &nErr, &aOpts);
            ASSERT_EQ(GRFILTER_OK, nErr);
            const std::string aText = AsText(aFile);
            // The search starts at index 3, behind the line end of the magic number, so the
            // compared text is the first two lines, such as "P6\n45 7 255\n". PBM has no maximum
            // value and its second line ends after the height.
            EXPECT_EQ(std::string(nAscii ? m.pAscii : m.pRaw) + "\n45 7" +
                          (m.eConversion == BMP_CONVERSION_1BIT_THRESHOLD ? "\n" : " 255\n"),
                      aText.substr(0, aText.find('\n', 3) + 1));
            const std::string aPath = aDir.file(std::string("x.") + m.pShort);
            WriteFile(aPath, aFile);
            const RunResult aPnm = filtertest::Run({"pamtopnm", aPath});
            ASSERT_EQ(0, aPnm.nExit) << m.pShort << " ascii " << nAscii << ": " << aPnm.aErr;
            // The expected pixels come from converting a copy of the source the same way, so
            // colours lost to greys or black and white are lost on both sides.
            Bitmap aExpect(aSrc);
            aExpect.Convert(m.eConversion);
            EXPECT_EQ(PixelsOf(aExpect), ParsePnm(aPnm.aOut)) << m.pShort << " ascii " << nAscii;
        }
}

TEST(PnmExport, LayoutEdgeCases)
{
    // Black falls on x = 0, 3, 6 and 9. A set bit is black, so the row reads 10010010 01, which is
    // 0x92 and then 0x40 with six padding bits.
    const Bitmap aBlackWhite =
        MakeBitmap(10, 1, [](long x, long) { return x % 3 ? 0xFFFFFFu : 0u; });
    const auto aRaw = Options({{"FileFormat", 0}});
    const auto aAscii = Options({{"FileFormat", 1}});
    // Raw PBM: width 10 takes two bytes per row, the last two pixels in the top bits.
    EXPECT_EQ(std::string("P4\n10 1\n") + char(0x92) + char(0x40),
              AsText(Export(Graphic(aBlackWhite), "PBM", nullptr, &aRaw)));
    // A row shorter than one byte still takes a whole one: black then white is 10 and six padding
    // bits, 0x80.
    EXPECT_EQ(
        std::string("P4\n2 1\n") + char(0x80),
        AsText(Export(Graphic(MakeBitmap(2, 1, [](long x, long) { return x ? 0xFFFFFFu : 0u; })),
                      "PBM", nullptr, &aRaw)));

    // ASCII PPM: a row of 30 white pixels breaks after every 6th pixel.
    std::string aRow;
    // The test for i keeps a break from standing before the first pixel. Breaks come before pixels
    // 6, 12, 18 and 24, giving five lines of 72 characters, each with its trailing space.
    for (int i = 0; i < 30; ++i)
        aRow += (i && i % 6 == 0 ? "\n" : "") + std::string("255 255 255 ");
    EXPECT_EQ("P3\n30 1 255\n" + aRow + "\n",
              AsText(Export(Graphic(MakeBitmap(30, 1, [](long, long) { return 0xFFFFFFu; })), "PPM",
                            nullptr, &aAscii)));

    // ASCII PBM: 100 pixels are 69 digits, a line end, 31 digits.
    EXPECT_EQ("P1\n100 1\n" + std::string(69, '1') + "\n" + std::string(31, '1') + "\n",
              AsText(Export(Graphic(MakeBitmap(100, 1, [](long, long) { return 0u; })), "PBM",
                            nullptr, &aAscii)));

    // Without options the raw form is written.
    EXPECT_EQ("P5\n", AsText(Export(Graphic(aBlackWhite), "PGM")).substr(0, 3));
}

TEST(PnmExport, EmptyGraphicAndFullStreamFail)
{
    GraphicFilter& rFilter = *GetGrfFilter();
    const Bitmap aSrc = Picture(50, 50);
    for (const Member& m : aMembers)
    {
        const sal_uInt16 nFormat =
            rFilter.GetExportFormatNumberForShortName(rtl::OUString::createFromAscii(m.pShort));
        QvMemoryStream aGrowing;
        EXPECT_EQ(GRFILTER_FILTERERROR,
                  rFilter.ExportGraphic(Graphic(), rtl::OUString(), aGrowing, nFormat));
        // A graphic without content must be refused before the header goes out, so the stream has
        // not moved.
        EXPECT_EQ(0u, aGrowing.Tell());
        // Measured without options, as in the exports below, so that nFull - 1 is exactly one byte
        // short.
        const size_t nFull = Export(Graphic(aSrc), m.pShort).size();
        // The stream runs full at three points: at once, inside the header (four bytes hold
        // "P6\n5") and on the very last byte.
        for (size_t nRoom : {size_t(0), size_t(4), nFull - 1})
        {
            // The extra byte keeps the vector from being empty when nRoom is 0, so data() points
            // at real storage; the stream is still told only nRoom.
            std::vector<sal_uInt8> aBuf(nRoom + 1);
            QvMemoryStream aStream(aBuf.data(), nRoom, STREAM_WRITE);
            EXPECT_NE(GRFILTER_OK,
                      rFilter.ExportGraphic(Graphic(aSrc), rtl::OUString(), aStream, nFormat))
                << m.pShort << " " << nRoom;
        }
    }
}

TEST(PnmExport, OptionsDialogChoosesRawOrAscii)
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    GraphicFilter& rFilter = *GetGrfFilter();
    for (const Member& m : aMembers)
    {
        const sal_uInt16 nFormat =
            rFilter.GetExportFormatNumberForShortName(rtl::OUString::createFromAscii(m.pShort));
        com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> aData;
        Window* pParent = reinterpret_cast<Window*>(&aData); // only compared against null
        bool bRawChecked = false;
        sal_uInt16 nSeen = 0;
        // The script refers to locals of this round, so every round installs its own, and the last
        // one is removed after the loop.
        SetFilterDialogScript(
            [&](sal_uInt16 nId, FilterDialogControls& rCtl) -> short
            {
                nSeen = nId;
                bRawChecked = rCtl.IsChecked(FilterControlKind::RadioButton, 1);
                // The second radio button stands for ASCII. Choosing the one that is not preset
                // proves that the value stored in aData comes from the dialog's state.
                rCtl.Check(FilterControlKind::RadioButton, 2);
                return 1;
            });
        ASSERT_TRUE(rFilter.DoExportDialog(pParent, nFormat, aData)) << m.pShort;
        EXPECT_EQ(m.nDialog, nSeen);
        EXPECT_TRUE(bRawChecked) << "raw is the default";
        ASSERT_EQ(1, aData.getLength());
        EXPECT_TRUE(aData[0].Name.equalsAscii("FileFormat"));
        // Starts at a value that is neither raw (0) nor ASCII (1), so an extraction that stores
        // nothing fails the check.
        sal_Int32 n = -1;
        aData[0].Value >>= n;
        EXPECT_EQ(1, n);
        // The chosen options drive the export.
        EXPECT_EQ(m.pAscii,
                  AsText(Export(Graphic(Picture(3, 3)), m.pShort, nullptr, &aData)).substr(0, 2));
    }
    SetFilterDialogScript({});
}

TEST(PnmExport, MetafileIsRenderedBeforeWriting)
{
    GDIMetaFile aMtf;
    {
        VirtualDevice aDev;
        // The rectangle is wanted only as a recorded action; the pixels must come from the
        // exporter's own rendering.
        aDev.EnableOutput(false);
        aDev.SetMapMode(MapMode(MAP_PIXEL));
        aMtf.Record(&aDev);
        aDev.SetLineColor(Color(COL_LIGHTBLUE));
        aDev.SetFillColor(Color(COL_LIGHTBLUE));
        aDev.DrawRect(Rectangle(Point(0, 0), Size(4, 4)));
        aMtf.Stop();
    }
    // The preferred size in pixels fixes the size of the rendered picture, which the byte count
    // below relies on: 4 * 4 pixels of 3 bytes are 48.
    aMtf.SetPrefMapMode(MapMode(MAP_PIXEL));
    aMtf.SetPrefSize(Size(4, 4));
    const std::string aText = AsText(Export(Graphic(aMtf), "PPM"));
    ASSERT_EQ(std::string("P6\n4 4 255\n").size() + 48, aText.size());
    // The length has to be given because the expected text starts with zero bytes. The last three
    // bytes are the bottom right pixel, so the fill must reach that corner.
    EXPECT_EQ(std::string("\x00\x00\xFF", 3), aText.substr(aText.size() - 3));
}
