// The bitmap mask window: which pixels a row's colour and tolerance catch, which row decides,
// and how its rows and the colour table are picked with the mouse.
#include <shapekit/bmpmask.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/event.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// Gives the pixel as "r,g,b" text, so that a failed comparison prints all three channels.
std::string rgb(const BitmapColor& c)
{
    return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," +
           std::to_string(c.GetBlue());
}

// Makes a fresh mask window in a top window of its own for each test. The fixture never deletes
// mpMask itself, so the pointer must not be used once mpTop is reset.
class BmpMaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both resets run before the first window is made, and in TearDown the top window goes
        // before they run again, so no window of the fixture lives across a reset.
        Application::ImplResetForTest();
        ::Window::ImplResetForTest();
        mpTop = std::make_unique<::Window>(nullptr);
        mpTop->SetPosSizePixel(Point(0, 0), Size(300, 240));
        mpMask = new QvxBmpMask(mpTop.get(), nullptr);
    }
    void TearDown() override
    {
        mpTop.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    static QvxBmpMask::Row row(const Color& rSource, sal_uInt16 nTolerance, const Color& rTo)
    {
        // The row is on from the start; a test that needs it off clears bOn before SetRow.
        QvxBmpMask::Row aRow;
        aRow.bOn = true;
        aRow.aSource = rSource;
        aRow.nTolerance = nTolerance;
        aRow.aReplacement = rTo;
        return aRow;
    }
    std::unique_ptr<::Window> mpTop;
    QvxBmpMask* mpMask = nullptr; // a child of the top window
};

TEST_F(BmpMaskTest, EachChannelWithinTheToleranceIsReplacedByTheFirstRowThatCatchesIt)
{
    // Tolerance 10 % is 25 of 255 per channel, 20 % is 51.
    const struct
    {
        BitmapColor aPixel;
        const char* pAfter;
    } aCases[] = {
        {BitmapColor(100, 100, 100), "0,0,255"},     // the source colour
        {BitmapColor(125, 75, 100), "0,0,255"},      // each channel at the edge
        {BitmapColor(126, 100, 100), "126,100,100"}, // red one past it
        {BitmapColor(100, 100, 74), "100,100,74"},   // blue one past it
        {BitmapColor(120, 120, 120), "0,0,255"},     // also the second row's: the first decides
        {BitmapColor(150, 150, 150), "255,255,0"},   // only the second row's
        {BitmapColor(10, 10, 10), "10,10,10"},       // the third row is off
    };
    // One line of pixels, one for each case, at 24 bits so that the colours are stored as they are
    // and not fitted to a palette.
    Bitmap aBitmap(Size(long(std::size(aCases)), 1), 24);
    {
        // The inner block ends the write access before the bitmap is handed to a Graphic. Pixels
        // are addressed by line first, then column.
        BitmapWriteAccess aAcc(aBitmap);
        for (size_t i = 0; i < std::size(aCases); ++i)
            aAcc.SetPixel(0, long(i), aCases[i].aPixel);
    }
    // Catches 75 to 125 in each channel: 10 % of 255 is 25.5, cut to 25, so 126 stays as it is.
    mpMask->SetRow(0, row(Color(100, 100, 100), 10, Color(COL_LIGHTBLUE)));
    // Catches 119 to 221 in each channel. 120 lies in both rows' ranges and must turn blue, while
    // 150 lies in this one only and turns yellow.
    mpMask->SetRow(1, row(Color(170, 170, 170), 20, Color(COL_YELLOW)));
    // Its source is exactly the seventh pixel's colour, so only bOn being false keeps that pixel
    // from turning white.
    QvxBmpMask::Row aOff = row(Color(10, 10, 10), 0, Color(COL_WHITE));
    aOff.bOn = false;
    mpMask->SetRow(2, aOff);

    const Graphic aMasked = mpMask->Mask(Graphic(aBitmap));
    Bitmap aResult = aMasked.GetBitmap();
    BitmapReadAccess aAcc(aResult);
    ASSERT_TRUE(aAcc.IsValid());
    for (size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(rgb(aAcc.GetPixel(0, long(i))), aCases[i].pAfter) << "pixel " << i;
}

TEST_F(BmpMaskTest, APaletteBitmapTakesAColourItsPaletteLacks)
{
    // One bit a pixel: black and white only.
    Bitmap aBitmap(Size(2, 1), 1);
    {
        BitmapWriteAccess aAcc(aBitmap);
        // Written by palette index, not by colour: by the results expected below, index 0 is black
        // and index 1 white.
        aAcc.SetPixelIndex(0, 0, 0);
        aAcc.SetPixelIndex(0, 1, 1);
    }
    // With tolerance 0 only exact black is caught. Red is in neither palette entry, so the result
    // must be able to hold a colour the source could not.
    mpMask->SetRow(0, row(Color(COL_BLACK), 0, Color(COL_LIGHTRED)));
    Bitmap aResult = mpMask->Mask(Graphic(aBitmap)).GetBitmap();
    BitmapReadAccess aAcc(aResult);
    ASSERT_TRUE(aAcc.IsValid());
    EXPECT_EQ(rgb(aAcc.GetPixel(0, 0)), "255,0,0");
    EXPECT_EQ(rgb(aAcc.GetPixel(0, 1)), "255,255,255");
}

TEST_F(BmpMaskTest, AGraphicNothingCatchesOrThatIsNoBitmapComesBackAsItWas)
{
    Bitmap aBitmap(Size(2, 2), 24);
    aBitmap.Erase(Color(COL_WHITE));
    const Graphic aWhite(aBitmap);
    // White is 255 away from black in each channel, far beyond 5 %, so the row is on but catches
    // nothing. It stays on for the metafile as well.
    mpMask->SetRow(0, row(Color(COL_BLACK), 5, Color(COL_LIGHTRED)));
    EXPECT_EQ(mpMask->Mask(aWhite), aWhite);
    const Graphic aMetafile{GDIMetaFile()};
    EXPECT_EQ(mpMask->Mask(aMetafile), aMetafile);
}

TEST_F(BmpMaskTest, RowsAndTableColoursArePickedWithTheMouse)
{
    EXPECT_TRUE(mpMask->NeedsColorTable());
    XColorTable aTable;
    aTable.Insert(XColorEntry(u"Red", Color(COL_LIGHTRED)));
    aTable.Insert(XColorEntry(u"Green", Color(COL_LIGHTGREEN)));
    aTable.Insert(XColorEntry(u"Magenta", Color(COL_LIGHTMAGENTA)));
    mpMask->SetColorTable(aTable);
    EXPECT_FALSE(mpMask->NeedsColorTable());

    // Rows and table colours count from 0. The row has to be picked first, as the click on a table
    // colour fills whichever row is current.
    mpMask->MouseButtonDown(MouseEvent(QvxBmpMask::GetRowArea(1).Center(), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(mpMask->GetCurrentRow(), 1u);
    mpMask->MouseButtonDown(
        MouseEvent(QvxBmpMask::GetTableColorArea(2).Center(), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(mpMask->GetRow(1).aReplacement, Color(COL_LIGHTMAGENTA));
    // The other row keeps white, the replacement it had before the clicks.
    EXPECT_EQ(mpMask->GetRow(0).aReplacement, Color(COL_WHITE));

    // The pipette's colour goes into the current row and turns it on.
    mpMask->SetColor(Color(1, 2, 3));
    // Takes over the colour set just before, so SetColor has to come first; the pipette is off
    // afterwards.
    mpMask->PipetteClicked();
    EXPECT_TRUE(mpMask->GetRow(1).bOn);
    EXPECT_EQ(mpMask->GetRow(1).aSource, Color(1, 2, 3));
    EXPECT_FALSE(mpMask->IsPipetteOn());

    mpTop->Show();
    mpMask->Show();
    Bitmap aBitmap = RenderWindow(*mpMask);
    // The process id keeps test runs at the same time from writing to one file.
    const std::filesystem::path aPath = std::filesystem::temp_directory_path() /
                                        ("quor_bmpmask_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(WriteBitmapToPNG(aBitmap, rtl::OUString::createFromAscii(aPath.c_str())));
    // Setting the variable keeps the picture for a look at it. The checks below read the bitmap in
    // memory, so removing the file does not touch them.
    if (!std::getenv("QUOR_KEEP_BMPMASK_PNG"))
        std::filesystem::remove(aPath);
    BitmapReadAccess aAcc(aBitmap);
    ASSERT_TRUE(aAcc.IsValid());
    // The table's third colour, and the second row's replacement, in magenta.
    const Point aSwatch = QvxBmpMask::GetTableColorArea(2).Center();
    EXPECT_EQ(rgb(aAcc.GetPixel(aSwatch.Y(), aSwatch.X())), "255,0,255");
    EXPECT_EQ(rgb(aAcc.GetPixel(44 + 30 + 12, 180)), "255,0,255");
}
} // namespace
