// The graphic attributes of graphic objects: the bitmap painted with them, and their commands
// through the attribute helper with undo.
#include <shapekit/svdgrafattr.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdview.hxx>

#include <appframe/request.hxx>
#include <guikit/alpha.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Packs a colour as 0xRRGGBB, so the expected values below can be read as hex colours: grey 100 is
// 0x646464.
sal_uInt32 rgb(const BitmapColor& c)
{
    return (sal_uInt32(c.GetRed()) << 16) | (sal_uInt32(c.GetGreen()) << 8) | c.GetBlue();
}

// Four pixels in a row: dark grey 100, a red, the colour (100, 150, 200), and 64 grey.
Bitmap fourPixels()
{
    // The pixel calls take the row first and then the column, so the second argument runs from 0
    // to 3.
    Bitmap aBmp(Size(4, 1), 24);
    Bitmap::ScopedWriteAccess pAcc(aBmp);
    pAcc->SetPixel(0, 0, BitmapColor(100, 100, 100));
    pAcc->SetPixel(0, 1, BitmapColor(255, 0, 0));
    pAcc->SetPixel(0, 2, BitmapColor(100, 150, 200));
    pAcc->SetPixel(0, 3, BitmapColor(64, 64, 64));
    return aBmp;
}

// A model with one page and one graphic on it. The raw pointers are handed to the model and the
// page and are not deleted here. maUndo is declared before maModel, so it is destroyed after it.
struct GrafAttrTest : ::testing::Test
{
    void SetUp() override
    {
        maModel.SetQdrUndoManager(&maUndo);
        mpPage = maModel.AllocPage(false);
        mpPage->SetSize(Size(28000, 21000));
        maModel.InsertPage(mpPage);
        // The frame is 4000 by 1000 for four pixels, so each pixel covers a square of 1000 units.
        // The crop and painting tests count on this.
        mpGraf =
            new QdrGrafObj(Graphic(fourPixels()), Rectangle(Point(1000, 1000), Size(4000, 1000)));
        mpPage->InsertObject(mpGraf);
    }
    void TearDown() override
    {
        // The recorded actions are dropped while the model and its objects still exist, and only
        // then is the manager detached.
        maUndo.Clear();
        maModel.SetQdrUndoManager(nullptr);
    }
    // Asks for the adjusted bitmap directly, with no output device, and reads its only row. The
    // result has as many entries as the bitmap has columns, so a crop shows up as a shorter list.
    std::vector<sal_uInt32> painted()
    {
        BitmapEx aOut = QdrGetAdjustedGraphicBitmap(*mpGraf, mpGraf->GetMergedItemSet());
        Bitmap aBmp = aOut.GetBitmap();
        Bitmap::ScopedReadAccess pAcc(aBmp);
        std::vector<sal_uInt32> aPixels;
        for (long x = 0; x < pAcc->Width(); ++x)
            aPixels.push_back(rgb(pAcc->GetColor(0, x)));
        return aPixels;
    }

    QfxUndoManager maUndo{20};
    QdrModel maModel;
    QdrPage* mpPage = nullptr;
    QdrGrafObj* mpGraf = nullptr;
};

// Sets one attribute at a time and compares all four pixels. Results are clamped to 0..255 and
// halves round up: contrast 100 turns 100 into 127.5 - 2 * 27.5 = 72.5, painted as 73 (0x49), and
// 200 into 272.5, painted as 255.
TEST_F(GrafAttrTest, EachAttributeChangesThePaintedPixels)
{
    // Colour channels at 100 or -100 reach the end of the scale, so red becomes 0xFF or blue 0x00
    // in each pixel. The grey of the third pixel is (77 * 100 + 151 * 150 + 28 * 200) / 256 = 140,
    // or 0x8C. In black and white that one turns white, while the greys 100, 76 and 64 turn black.
    struct Case
    {
        const char* pName;
        std::shared_ptr<QfxPoolItem> pItem;
        std::vector<sal_uInt32> aExpected;
    } const aCases[] = {
        {"none", nullptr, {0x646464, 0xFF0000, 0x6496C8, 0x404040}},
        // half the scale brighter: 100 + 127.5
        {"luminance",
         std::make_shared<QfxInt16Item>(QDRATTR_GRAFLUMINANCE, 50),
         {0xE4E4E4, 0xFF8080, 0xE4FFFF, 0xC0C0C0}},
        // twice the distance from the middle (127.5)
        {"contrast",
         std::make_shared<QfxInt16Item>(QDRATTR_GRAFCONTRAST, 100),
         {0x494949, 0xFF0000, 0x49ADFF, 0x010101}},
        {"red",
         std::make_shared<QfxInt16Item>(QDRATTR_GRAFRED, 100),
         {0xFF6464, 0xFF0000, 0xFF96C8, 0xFF4040}},
        {"blue",
         std::make_shared<QfxInt16Item>(QDRATTR_GRAFBLUE, -100),
         {0x646400, 0xFF0000, 0x649600, 0x404000}},
        // gamma 2: 255 * (v / 255) ^ 0.5
        {"gamma",
         std::make_shared<QfxUInt32Item>(QDRATTR_GRAFGAMMA, 200),
         {0xA0A0A0, 0xFF0000, 0xA0C4E2, 0x808080}},
        {"invert",
         std::make_shared<QfxBoolItem>(QDRATTR_GRAFINVERT, true),
         {0x9B9B9B, 0x00FFFF, 0x9B6937, 0xBFBFBF}},
        // luminance 77 R + 151 G + 28 B over 256
        {"greys",
         std::make_shared<QfxUInt16Item>(QDRATTR_GRAFMODE, GRAPHICDRAWMODE_GREYS),
         {0x646464, 0x4C4C4C, 0x8C8C8C, 0x404040}},
        {"black and white",
         std::make_shared<QfxUInt16Item>(QDRATTR_GRAFMODE, GRAPHICDRAWMODE_MONO),
         {0x000000, 0x000000, 0xFFFFFF, 0x000000}},
        {"watermark",
         std::make_shared<QfxUInt16Item>(QDRATTR_GRAFMODE, GRAPHICDRAWMODE_WATERMARK),
         {0xD8D8D8, 0xD2D2D2, 0xE2E2E2, 0xCFCFCF}},
    };
    for (const Case& c : aCases)
    {
        // Attributes stay on the object, so the previous case's has to go or the effects would add
        // up. The case without an item checks the untouched pixels.
        mpGraf->ClearMergedItem();
        if (c.pItem)
            mpGraf->SetMergedItem(*c.pItem);
        EXPECT_EQ(painted(), c.aExpected) << c.pName;
    }
}

TEST_F(GrafAttrTest, TransparencyAndCropShapeWhatIsPainted)
{
    // Fifty percent of 255 is 127.5, which gives the transparency 128 expected below.
    mpGraf->SetMergedItem(QfxUInt16Item(QDRATTR_GRAFTRANSPARENCE, 50));
    BitmapEx aOut = QdrGetAdjustedGraphicBitmap(*mpGraf, mpGraf->GetMergedItemSet());
    ASSERT_TRUE(aOut.IsAlpha());
    EXPECT_EQ(aOut.GetAlpha().GetTransparency(0, 0), 128);

    // the frame shows the right half: as much cut off on the left as the frame is wide
    mpGraf->ClearMergedItem();
    // The crop is measured in the frame's units. With 4000 cut off and 4000 shown, the whole
    // picture is 8000 wide and each pixel 2000, so the frame holds the last two pixels.
    mpGraf->SetMergedItem(QfxInt32Item(QDRATTR_GRAFCROP_LEFT, 4000));
    EXPECT_EQ(painted(), (std::vector<sal_uInt32>{0x6496C8, 0x404040}));
}

TEST_F(GrafAttrTest, CommandsSetTheMarkedGraphicsAttributesWithUndo)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    // The set has to span the ids of all commands asked for here, from 10863 to 10883, or their
    // state could not be put into it.
    QfxItemSet aState(maModel.GetItemPool(), 10863, 10883);
    QvxGrafAttrHelper::GetGrafAttrState(aState, aView);
    EXPECT_EQ(aState.GetItemState(10863), QFX_ITEM_DISABLED) << "no graphic marked";

    aView.MarkObj(mpGraf, pPV);
    // One command with its argument, the attribute it should set, and whether the value is
    // accepted. A luminance of 130, a gamma of 5 and a mode of 4 are out of range; they must leave
    // no undo action.
    struct Case
    {
        sal_uInt16 nSlot;
        std::shared_ptr<QfxPoolItem> pArg;
        sal_uInt16 nWhich;
        bool bTaken;
    } const aCases[] = {
        {10863, std::make_shared<QfxInt16Item>(10863, 30), QDRATTR_GRAFLUMINANCE, true},
        {10863, std::make_shared<QfxInt16Item>(10863, 130), QDRATTR_GRAFLUMINANCE, false},
        {10868, std::make_shared<QfxUInt32Item>(10868, 5), QDRATTR_GRAFGAMMA, false},
        {10868, std::make_shared<QfxUInt32Item>(10868, 300), QDRATTR_GRAFGAMMA, true},
        {10870, std::make_shared<QfxBoolItem>(10870, true), QDRATTR_GRAFINVERT, true},
        {10871, std::make_shared<QfxUInt16Item>(10871, 4), QDRATTR_GRAFMODE, false},
        {10869, std::make_shared<QfxUInt16Item>(10869, 40), QDRATTR_GRAFTRANSPARENCE, true},
    };
    for (const Case& c : aCases)
    {
        // Emptied for each case, so the count below is that of this command alone.
        maUndo.Clear();
        QfxAllItemSet aArgs(maModel.GetItemPool());
        aArgs.Put(*c.pArg);
        QfxRequest aReq(c.nSlot, QFX_CALLMODE_SYNCHRON, aArgs);
        QvxGrafAttrHelper::ExecuteGrafAttr(aReq, aView);
        EXPECT_EQ(maUndo.GetUndoActionCount(), c.bTaken ? 1u : 0u) << c.nSlot;
        if (!c.bTaken)
            continue;
        // The argument carries the command's id and the attribute its own, so a copy is relabelled
        // before the two are compared.
        std::unique_ptr<QfxPoolItem> pExpected(c.pArg->Clone());
        pExpected->SetWhich(c.nWhich);
        EXPECT_TRUE(mpGraf->GetMergedItem(c.nWhich) == *pExpected) << c.nSlot;
        // the state reads it back under the command's id
        QfxItemSet aRead(maModel.GetItemPool(), 10863, 10883);
        QvxGrafAttrHelper::GetGrafAttrState(aRead, aView);
        const QfxPoolItem* pRead = nullptr;
        ASSERT_EQ(aRead.GetItemState(c.nSlot, false, &pRead), QFX_ITEM_SET) << c.nSlot;
        EXPECT_TRUE(*pRead == *c.pArg) << c.nSlot;
        // Takes the attribute back, which also keeps it out of the following cases.
        maUndo.Undo();
        EXPECT_FALSE(mpGraf->GetMergedItem(c.nWhich) == *pExpected) << c.nSlot;
    }

    // The crop command carries all four sides in one rectangle. The sides have different values,
    // so a mix-up would show: the bottom must come out as 400.
    QfxAllItemSet aCrop(maModel.GetItemPool());
    aCrop.Put(QfxRectangleItem(10883, Rectangle(100, 200, 300, 400)));
    QfxRequest aCropReq(10883, QFX_CALLMODE_SYNCHRON, aCrop);
    QvxGrafAttrHelper::ExecuteGrafAttr(aCropReq, aView);
    EXPECT_EQ(
        static_cast<const QfxInt32Item&>(mpGraf->GetMergedItem(QDRATTR_GRAFCROP_BOTTOM)).GetValue(),
        400);
}

TEST_F(GrafAttrTest, AnInvertedGraphicIsPaintedInverted)
{
    mpGraf->SetMergedItem(QfxBoolItem(QDRATTR_GRAFINVERT, true));
    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(240, 80));
    // The background is filled before the map mode is set, so this rectangle is in pixels and
    // covers the whole device.
    aDev.SetFillColor(Color(COL_WHITE));
    aDev.SetLineColor();
    aDev.DrawRect(Rectangle(Point(0, 0), Size(240, 80)));
    const MapMode aMap(MAP_100TH_MM);
    aDev.SetMapMode(aMap);
    QdrPaintPage(aDev, *mpPage, Rectangle());
    // the middle of the second pixel (red) and of the fourth (64 grey)
    const Point aRed = aDev.LogicToPixel(Point(2500, 1500), aMap);
    const Point aGrey = aDev.LogicToPixel(Point(4500, 1500), aMap);
    // With the map mode off, the position and size given to GetBitmap count as pixels, like the
    // two points converted above.
    aDev.EnableMapMode(false);
    Bitmap aBmp = aDev.GetBitmap(Point(0, 0), Size(240, 80));
    // The picture is also written to the test's temporary folder, where it can be looked at.
    const std::string aPath = ::testing::TempDir() + "quor_graphic_inverted.png";
    EXPECT_TRUE(WriteBitmapToPNG(aBmp, rtl::OUString::createFromAscii(aPath.c_str())));
    Bitmap::ScopedReadAccess pAcc(aBmp);
    // Inverting takes each channel from 255: red becomes 0x00FFFF, and 64 becomes 191, or 0xBF.
    // The row comes first here too.
    EXPECT_EQ(rgb(pAcc->GetColor(aRed.Y(), aRed.X())), 0x00FFFFu);
    EXPECT_EQ(rgb(pAcc->GetColor(aGrey.Y(), aGrey.X())), 0xBFBFBFu);
}
} // namespace

// Drags the handles of the marked graphic in crop mode and checks the frame, the crops and the
// painted pixels together. The scale is kept when a side's crop grows by just as much as the frame
// shrinks there.
TEST_F(GrafAttrTest, CropHandlesCutTheirSidesKeepingTheScaleInOneUndoStep)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    aView.MarkObj(mpGraf, pPV);
    aView.SetDragMode(SDRDRAG_CROP);
    const Rectangle aFrame = mpGraf->GetLogicRect();
    // Right and bottom are inclusive, so a frame 4000 wide from 1000 ends at 4999.
    ASSERT_EQ(aFrame, Rectangle(1000, 1000, 4999, 1999));
    // Looks the handle up in the view's current list each time it is needed, since its position
    // follows the frame. Without a handle of that kind it returns nullptr.
    const auto hdl = [&aView](QdrHdlKind eKind) -> QdrHdl*
    {
        const QdrHdlList& rList = aView.GetHdlList();
        for (sal_uInt32 i = 0; i < rList.GetHdlCount(); ++i)
            if (rList.GetHdl(i)->GetKind() == eKind)
                return rList.GetHdl(i);
        return nullptr;
    };
    const auto crops = [this]
    {
        std::vector<sal_Int32> a;
        for (sal_uInt16 n : {QDRATTR_GRAFCROP_LEFT, QDRATTR_GRAFCROP_TOP, QDRATTR_GRAFCROP_RIGHT,
                             QDRATTR_GRAFCROP_BOTTOM})
            a.push_back(static_cast<const QfxInt32Item&>(mpGraf->GetMergedItem(n)).GetValue());
        return a;
    };
    // Frame 4000 x 1000 over four pixels of 1000 each; crops left, top, right, bottom.
    const struct Case
    {
        const char* pName;
        QdrHdlKind eHdl;
        // How far the pointer moves from the handle's position. A left handle moved by 1000 puts
        // the frame's left side at 2000 and the left crop at 1000, which removes exactly the first
        // pixel. Moved by 9000 it stops at 4998, two units wide, with a crop of 3998.
        Size aBy;
        Rectangle aFrame;
        std::vector<sal_Int32> aCrops;
        std::vector<sal_uInt32> aPainted; // empty: not looked at
    } aCases[] = {
        {"left in",
         HDL_LEFT,
         {1000, 0},
         {2000, 1000, 4999, 1999},
         {1000, 0, 0, 0},
         {0xFF0000, 0x6496C8, 0x404040}},
        {"right in",
         HDL_RIGHT,
         {-2000, 0},
         {1000, 1000, 2999, 1999},
         {0, 0, 2000, 0},
         {0x646464, 0xFF0000}},
        {"top in", HDL_UPPER, {0, 400}, {1000, 1400, 4999, 1999}, {0, 400, 0, 0}, {}},
        {"bottom in", HDL_LOWER, {0, -300}, {1000, 1000, 4999, 1699}, {0, 0, 0, 300}, {}},
        {"corner cuts two sides",
         HDL_LWRGT,
         {-1000, -200},
         {1000, 1000, 3999, 1799},
         {0, 0, 1000, 200},
         {0x646464, 0xFF0000, 0x6496C8}},
        {"past the other side leaves two units",
         HDL_LEFT,
         {9000, 0},
         {4998, 1000, 4999, 1999},
         {3998, 0, 0, 0},
         {}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        maUndo.Clear();
        QdrHdl* pHdl = hdl(c.eHdl);
        ASSERT_NE(pHdl, nullptr);
        const Point aFrom = pHdl->GetPos();
        ASSERT_TRUE(aView.BegDragObj(aFrom, pHdl));
        aView.MovAction(Point(aFrom.X() + c.aBy.Width(), aFrom.Y() + c.aBy.Height()));
        ASSERT_TRUE(aView.EndDragObj());
        EXPECT_EQ(mpGraf->GetLogicRect(), c.aFrame);
        EXPECT_EQ(crops(), c.aCrops);
        if (!c.aPainted.empty())
        {
            EXPECT_EQ(painted(), c.aPainted);
        }
        // Frame and crop change together, so one undo has to take both back and one redo has to
        // restore both.
        EXPECT_EQ(maUndo.GetUndoActionCount(), 1u);
        maUndo.Undo();
        EXPECT_EQ(mpGraf->GetLogicRect(), aFrame);
        EXPECT_EQ(crops(), (std::vector<sal_Int32>{0, 0, 0, 0}));
        maUndo.Redo();
        EXPECT_EQ(mpGraf->GetLogicRect(), c.aFrame);
        EXPECT_EQ(crops(), c.aCrops);
        // Leaves the frame and crops as they were, since each case starts from the uncut picture.
        maUndo.Undo();
    }

    // A side goes back no further than the picture reaches: what was cut comes back, no more.
    ASSERT_TRUE(aView.BegDragObj(hdl(HDL_LEFT)->GetPos(), hdl(HDL_LEFT)));
    // Moves the handle from 1000 to 0. Nothing is cut on the left, so there is nothing to bring
    // back, and the drag ends without a change.
    aView.MovAction(Point(0, 1500));
    EXPECT_FALSE(aView.EndDragObj()) << "an uncut side does not grow";
    EXPECT_EQ(mpGraf->GetLogicRect(), aFrame);
    // Sets up by hand what the first case produced: a frame from 2000 with 1000 cut off on the
    // left.
    mpGraf->SetLogicRect(Rectangle(2000, 1000, 4999, 1999));
    mpGraf->SetMergedItem(QfxInt32Item(QDRATTR_GRAFCROP_LEFT, 1000));
    // The frame was changed on the object and not through the view, so the handles have to be
    // brought to the new position before one is dragged.
    aView.AdjustMarkHdl();
    ASSERT_TRUE(aView.BegDragObj(hdl(HDL_LEFT)->GetPos(), hdl(HDL_LEFT)));
    // The pointer asks for 2000 units, from 2000 to 0, but only 1000 were cut, so the left side
    // stops at 1000 and the crop at 0.
    aView.MovAction(Point(0, 1500));
    ASSERT_TRUE(aView.EndDragObj());
    EXPECT_EQ(mpGraf->GetLogicRect(), aFrame);
    EXPECT_EQ(crops(), (std::vector<sal_Int32>{0, 0, 0, 0}));

    // Only an upright picture marked alone is cropped; its handles do not resize it instead.
    auto* pRect = new QdrRectObj(Rectangle(Point(6000, 1000), Size(1000, 1000)));
    mpPage->InsertObject(pRect);
    aView.UnmarkAllObj();
    aView.MarkObj(pRect, pPV);
    EXPECT_FALSE(aView.BegDragObj(hdl(HDL_LEFT)->GetPos(), hdl(HDL_LEFT))) << "no picture";
    aView.UnmarkAllObj();
    // The angle is in hundredths of a degree, so 9000 is a quarter turn, and its sine 1.0 and
    // cosine 0.0 are passed along with it.
    mpGraf->Rotate(mpGraf->GetLogicRect().Center(), 9000, 1.0, 0.0);
    aView.MarkObj(mpGraf, pPV);
    EXPECT_FALSE(aView.BegDragObj(hdl(HDL_LEFT)->GetPos(), hdl(HDL_LEFT))) << "turned";
}
