// The draw view shell's window as a person sees it: the slide on the application background,
// its objects where the model has them, the handles of what is marked, the text being typed
// (in vertical and in turned frames too, with the caret and clicks), and the part of the window
// an edit makes the toolkit show again.
#include "drawediting.hxx"

#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xitems.hxx>
#include <uitools/colorcfg.hxx>
#include <uitools/langoptions.hxx>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace
{
using qdtest::DrawEditingFixture;

class DrawPainting : public DrawEditingFixture
{
protected:
    Bitmap render() { return RenderWindow(win()); }
    Point px(const Point& rLogic) { return win().LogicToPixel(rLogic); }
    static Color at(Bitmap& rBitmap, const Point& rPixel)
    {
        Bitmap::ScopedReadAccess pAcc(rBitmap);
        const BitmapColor c = pAcc->GetColor(rPixel.Y(), rPixel.X());
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    }
    static long count(Bitmap& rBitmap, const Color& rColor)
    {
        Bitmap::ScopedReadAccess pAcc(rBitmap);
        long n = 0;
        for (long y = 0; y < rBitmap.GetSizePixel().Height(); ++y)
            for (long x = 0; x < rBitmap.GetSizePixel().Width(); ++x)
            {
                const BitmapColor c = pAcc->GetColor(y, x);
                n += Color(c.GetRed(), c.GetGreen(), c.GetBlue()) == rColor;
            }
        return n;
    }
    static Color configured(qvtools::ColorConfigEntry eEntry)
    {
        return Color(qvtools::ColorConfig().GetColorValue(eEntry).nColor);
    }
    Rectangle pixelRect(const QdrObject& rObj) { return win().LogicToPixel(rObj.GetLogicRect()); }
};

TEST_F(DrawPainting, TheWholeSlideLiesOnTheApplicationBackgroundWithinItsBorder)
{
    Bitmap aPicture = render();
    const Size aPage = page().GetSize();
    const Point aTopLeft = px(Point(0, 0));
    const Point aBottomRight = px(Point(aPage.Width(), aPage.Height()));
    const Size aOut = win().GetOutputSizePixel();

    // The zoom follows the page: all of it is in the window, centred, touching two edges but
    // for the margin round it.
    EXPECT_GE(aTopLeft.X(), 0);
    EXPECT_GE(aTopLeft.Y(), 0);
    EXPECT_LT(aBottomRight.X(), aOut.Width());
    EXPECT_LT(aBottomRight.Y(), aOut.Height());
    EXPECT_LE(std::abs(aTopLeft.X() - (aOut.Width() - 1 - aBottomRight.X())), 4);
    EXPECT_LE(std::abs(aTopLeft.Y() - (aOut.Height() - 1 - aBottomRight.Y())), 4);
    EXPECT_LE(std::min(aTopLeft.X(), aTopLeft.Y()), 16);
    EXPECT_TRUE(mpShell->IsZoomOnPage());

    // Beyond the page the application background, the border on its edge, the document
    // colour inside.
    const Point aMiddle((aTopLeft.X() + aBottomRight.X()) / 2,
                        (aTopLeft.Y() + aBottomRight.Y()) / 2);
    struct Probe
    {
        Point aPixel;
        Color aExpected;
    } const aProbes[] = {
        {Point(aTopLeft.X() - 3, aMiddle.Y()), configured(qvtools::APPBACKGROUND)},
        {Point(aMiddle.X(), aBottomRight.Y() + 3), configured(qvtools::APPBACKGROUND)},
        {Point(aTopLeft.X(), aMiddle.Y()), Color(COL_GRAY)},
        {Point(aMiddle.X(), aTopLeft.Y()), Color(COL_GRAY)},
        {Point(aTopLeft.X() + 3, aMiddle.Y()), configured(qvtools::DOCCOLOR)},
        {aMiddle, configured(qvtools::DOCCOLOR)},
    };
    for (const Probe& r : aProbes)
        EXPECT_EQ(at(aPicture, r.aPixel), r.aExpected) << r.aPixel.X() << "," << r.aPixel.Y();
    EXPECT_NE(configured(qvtools::APPBACKGROUND), configured(qvtools::DOCCOLOR));

    // An explicit zoom ends following the page.
    mpShell->SetZoom(200);
    EXPECT_FALSE(mpShell->IsZoomOnPage());
    EXPECT_EQ(mpShell->GetPageSizeInPixels(), win().LogicToPixel(aPage));
}

TEST_F(DrawPainting, AChangedColourConfigurationShowsAtTheNextPaint)
{
    const Point aOutside = Point(px(Point(0, 0)).X() - 3, px(Point(0, 0)).Y() + 20);
    const qvtools::ColorConfigValue aOld =
        qvtools::ColorConfig().GetColorValue(qvtools::APPBACKGROUND, false);
    qvtools::ColorConfig::SetColorValue(qvtools::APPBACKGROUND, {true, COL_LIGHTRED});
    Bitmap aPicture = render();
    const Color aShown = at(aPicture, aOutside);
    qvtools::ColorConfig::SetColorValue(qvtools::APPBACKGROUND, aOld);
    EXPECT_EQ(aShown, Color(COL_LIGHTRED));
    Bitmap aAgain = render();
    EXPECT_EQ(at(aAgain, aOutside), configured(qvtools::APPBACKGROUND));
}

TEST_F(DrawPainting, ShapesAreFilledWhereTheModelHasThem)
{
    QdrObject* pRect = drawRect(Point(60, 60), Point(160, 120));
    ASSERT_EQ(run(u".orv:Ellipse"), QfxDispatchError::None);
    drag(Point(200, 60), Point(300, 140));
    ASSERT_EQ(page().GetObjCount(), 2u);
    QdrObject* pEllipse = obj(1);
    click(Point(250, 300)); // nothing marked
    ASSERT_EQ(marked(), 0u);
    Bitmap aPicture = render();

    const Color aFill =
        static_cast<const XFillColorItem&>(pRect->GetMergedItemSet().Get(XATTR_FILLCOLOR))
            .GetColorValue();
    const Color aPage = configured(qvtools::DOCCOLOR);
    const Rectangle aR = pixelRect(*pRect), aE = pixelRect(*pEllipse);
    struct Probe
    {
        const char* pWhere;
        Point aPixel;
        Color aExpected;
    } const aProbes[] = {
        {"rectangle's centre", aR.Center(), aFill},
        {"inside its top left corner", aR.TopLeft() + Point(3, 3), aFill},
        {"left of it", Point(aR.Left() - 3, aR.Center().Y()), aPage},
        {"below it", Point(aR.Center().X(), aR.Bottom() + 3), aPage},
        {"ellipse's centre", aE.Center(), aFill},
        {"inside its frame's corner", aE.TopLeft() + Point(3, 3), aPage},
        {"its leftmost reach", Point(aE.Left() + 3, aE.Center().Y()), aFill},
    };
    for (const Probe& r : aProbes)
        EXPECT_EQ(at(aPicture, r.aPixel), r.aExpected) << r.pWhere;
    EXPECT_EQ(count(aPicture, Color(COL_LIGHTGREEN)), 0) << "no handles without marks";
}

TEST_F(DrawPainting, HandlesShowOnTheFrameOfWhatIsMarked)
{
    QdrObject* pRect = drawRect(Point(80, 80), Point(200, 160));
    ASSERT_EQ(marked(), 1u) << "the new object is marked";
    Bitmap aPicture = render();
    const QdrHdlList& rHdl = view().GetHdlList();
    ASSERT_EQ(rHdl.GetHdlCount(), 8u);
    for (sal_uInt32 i = 0; i < rHdl.GetHdlCount(); ++i)
    {
        const Point aCentre = px(rHdl.GetHdl(i)->GetPos());
        EXPECT_EQ(at(aPicture, aCentre), Color(COL_LIGHTGREEN)) << "handle " << i;
        EXPECT_EQ(at(aPicture, aCentre + Point(4, 0)), Color(COL_BLACK)) << "handle " << i;
        EXPECT_NE(at(aPicture, aCentre + Point(6, 6)), Color(COL_BLACK)) << "handle " << i;
    }
    EXPECT_EQ(px(rHdl.GetHdl(0)->GetPos()), pixelRect(*pRect).TopLeft());

    click(Point(250, 300));
    ASSERT_EQ(marked(), 0u);
    aPicture = render();
    EXPECT_EQ(count(aPicture, Color(COL_LIGHTGREEN)), 0);
}

// The golden picture: two shapes, one of them marked, on the slide. No text, so the pixels are
// exact; on a difference the rendering is left beside the test for a person to compare.
TEST_F(DrawPainting, AMarkedShapeBesideAnotherLooksAsItDid)
{
    ASSERT_EQ(run(u".orv:Ellipse"), QfxDispatchError::None);
    drag(Point(220, 100), Point(330, 220));
    drawRect(Point(70, 70), Point(190, 170));
    ASSERT_EQ(marked(), 1u);
    Bitmap aPicture = render();

    const std::string aGolden = std::string(QD_QA_DATA_DIR) + "/drawview-marked.png";
    std::ifstream aFile(aGolden, std::ios::binary);
    const std::vector<sal_uInt8> aBytes{std::istreambuf_iterator<char>(aFile), {}};
    Bitmap aExpected;
    const bool bRead = DecodePNGToBitmap(aBytes.data(), aBytes.size(), aExpected);
    const std::string aShown = ::testing::TempDir() + "drawview-marked.png";
    if (!bRead || aExpected.GetSizePixel() != aPicture.GetSizePixel())
    {
        WriteBitmapToPNG(aPicture, rtl::OUString::fromUtf8(aShown));
        FAIL() << "no golden picture of this size at " << aGolden << "; the rendering is "
               << aShown;
    }
    long nDiffer = 0;
    {
        Bitmap::ScopedReadAccess pGot(aPicture), pWant(aExpected);
        for (long y = 0; y < aPicture.GetSizePixel().Height(); ++y)
            for (long x = 0; x < aPicture.GetSizePixel().Width(); ++x)
                nDiffer += !(pGot->GetColor(y, x) == pWant->GetColor(y, x));
    }
    if (nDiffer)
        WriteBitmapToPNG(aPicture, rtl::OUString::fromUtf8(aShown));
    EXPECT_EQ(nDiffer, 0) << "pixels differ from " << aGolden << "; the rendering is " << aShown;
}

TEST_F(DrawPainting, TypedTextShowsWhileTheEditIsOpen)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    drag(Point(100, 100), Point(260, 140));
    ASSERT_TRUE(view().IsTextEdit());
    type("WWWW");
    QdrObject* pFrame = obj(0);
    ASSERT_TRUE(view().IsTextEdit());
    EXPECT_EQ(text(pFrame), "") << "the model has the text only when the edit ends";
    Bitmap aPicture = render();
    WriteBitmapToPNG(aPicture,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-typing.png"));
    // The typed letters are dark pixels at the frame's top left; the page round them is empty.
    const Rectangle aText(px(pFrame->GetLogicRect().TopLeft()), Size(60, 20));
    long nDark = 0;
    for (long y = aText.Top(); y <= aText.Bottom(); ++y)
        for (long x = aText.Left(); x <= aText.Right(); ++x)
            nDark += at(aPicture, Point(x, y)).GetLuminance() < 100;
    EXPECT_GT(nDark, 20) << "no typed text in the frame";
}

// Typed text of automatic colour is light on a dark slide, while it is typed and after; on a
// light slide it stays dark.
TEST_F(DrawPainting, TypedTextShowsLightOnADarkSlide)
{
    auto* pBackground = new QdrRectObj(Rectangle(Point(), page().GetSize()));
    page().SetBackgroundObj(pBackground);
    struct Case
    {
        Color aBackground;
        bool bLight;
        long nTop; // each case types into a frame of its own
    };
    for (const Case& c :
         {Case{Color(0x00, 0x00, 0x60), true, 100}, Case{Color(0xFF, 0xFF, 0xC0), false, 200}})
    {
        QfxItemSet aSet(maDoc.GetItemPool(), XATTR_LINESTYLE, XATTR_FILLCOLOR);
        aSet.Put(XLineStyleItem(XLINE_NONE));
        aSet.Put(XFillStyleItem(XFILL_SOLID));
        aSet.Put(XFillColorItem(rtl::OUString(), c.aBackground));
        pBackground->SetMergedItemSet(aSet);
        ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
        drag(Point(100, c.nTop), Point(260, c.nTop + 40));
        ASSERT_TRUE(view().IsTextEdit());
        type("WWWW");
        QdrObject* pFrame = view().GetTextEditObject();
        const Rectangle aText(px(pFrame->GetLogicRect().TopLeft()), Size(60, 20));
        const auto ink = [&](Bitmap& rPicture)
        {
            long n = 0;
            for (long y = aText.Top(); y <= aText.Bottom(); ++y)
                for (long x = aText.Left(); x <= aText.Right(); ++x)
                {
                    const sal_uInt8 nLuminance = at(rPicture, Point(x, y)).GetLuminance();
                    n += c.bLight ? nLuminance >= 200 : nLuminance < 100;
                }
            return n;
        };
        view().ShowTextEditCursor(false); // the letters alone
        Bitmap aTyping = render();
        EXPECT_GT(ink(aTyping), 20) << "typing on " << c.aBackground;
        key(KEY_ESCAPE);
        view().UnmarkAllObj();
        Bitmap aTyped = render();
        EXPECT_GT(ink(aTyped), 20) << "typed on " << c.aBackground;
    }
}

TEST_F(DrawPainting, EmptyPlaceholdersShowTheirFrameAndPrompt)
{
    // A slide with the title layout's placeholders, as a new presentation has.
    page().SetAutoLayout(AUTOLAYOUT_TITLE, true);
    QdrObject* pTitle = page().GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pTitle && pTitle->IsEmptyPresObj());
    Bitmap aPicture = render();
    const Rectangle aFrame = pixelRect(*pTitle);
    EXPECT_EQ(at(aPicture, Point(aFrame.Center().X(), aFrame.Top())), Color(COL_GRAY));
    EXPECT_EQ(at(aPicture, Point(aFrame.Left(), aFrame.Center().Y())), Color(COL_GRAY));
    long nDark = 0;
    for (long y = aFrame.Top() + 2; y < aFrame.Bottom() - 1; ++y)
        for (long x = aFrame.Left() + 2; x < aFrame.Right() - 1; ++x)
            nDark += at(aPicture, Point(x, y)).GetLuminance() < 100;
    EXPECT_GT(nDark, 50) << "the prompt is not shown";
}

// On the master page a footer with text of its own has its place outlined in dashes (an empty
// one shows its plain frame), and the placeholders name themselves in their bottom right
// corner; a slide shows neither.
TEST_F(DrawPainting, AMastersPlaceholdersAreNamedAndItsFooterOutlined)
{
    Bitmap aSlide = render();
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE, false);
    settle();
    QdPage* pMaster = mpShell->GetCurrentPage();
    ASSERT_TRUE(pMaster && pMaster->IsMasterPage());
    pMaster->CreateTitleAndLayout(true, true);
    QdrObject* pFooter = pMaster->GetPresObj(PRESOBJ_FOOTER);
    QdrObject* pTitle = pMaster->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pFooter && pTitle);
    pFooter->SetEmptyPresObj(false);
    settle();
    Bitmap aPicture = render();
    WriteBitmapToPNG(aPicture,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "master-placeholders.png"));

    // Along the footer's upper edge: grey dashes with gaps between them.
    const Rectangle aFooter = pixelRect(*pFooter);
    long nDash = 0, nGap = 0;
    for (long x = aFooter.Left() + 2; x < aFooter.Right() - 2; ++x)
        (at(aPicture, Point(x, aFooter.Top())) == Color(COL_GRAY) ? nDash : nGap)++;
    EXPECT_GT(nDash, 5);
    EXPECT_GT(nGap, 5) << "dashed, not solid";
    // The title's name stands in its bottom right corner, where its own text does not reach.
    const Rectangle aTitle = pixelRect(*pTitle);
    const Color aPaper = at(aPicture, Point(aTitle.Center().X(), aTitle.Bottom() - 2));
    long nInk = 0;
    for (long y = aTitle.Bottom() - aTitle.GetHeight() / 3; y < aTitle.Bottom() - 1; ++y)
        for (long x = aTitle.Right() - aTitle.GetWidth() / 3; x < aTitle.Right() - 1; ++x)
            nInk += at(aPicture, Point(x, y)) != aPaper;
    EXPECT_GT(nInk, 20) << "the title's name is shown";

    // Back on the slide nothing of it shows.
    mpShell->ChangeEditMode(qd::EM_PAGE, false);
    settle();
    ASSERT_FALSE(mpShell->GetActualPage()->IsMasterPage());
    Bitmap aAgain = render();
    EXPECT_EQ(count(aAgain, Color(COL_GRAY)), count(aSlide, Color(COL_GRAY)));
}

// Hiding a layer in the view hides its objects, and the window shows it at once.
TEST_F(DrawPainting, ObjectsOnAHiddenLayerAreNotShown)
{
    QdrObject* pRect = drawRect(Point(60, 60), Point(200, 160));
    click(Point(250, 300));
    const QdrLayer* pLayer = maDoc.GetLayerAdmin().GetLayerPerID(pRect->GetLayer());
    ASSERT_TRUE(pLayer);
    const Color aFill =
        static_cast<const XFillColorItem&>(pRect->GetMergedItemSet().Get(XATTR_FILLCOLOR))
            .GetColorValue();
    const Point aCentre = pixelRect(*pRect).Center();
    for (const bool bShown : {false, true})
    {
        render();
        view().SetLayerVisible(pLayer->GetName(), bShown);
        EXPECT_TRUE(win().IsInvalidated());
        Bitmap aPicture = render();
        EXPECT_EQ(at(aPicture, aCentre), bShown ? aFill : configured(qvtools::DOCCOLOR))
            << (bShown ? "shown" : "hidden");
    }
}

// A slide with a background of its own shows it over the whole page, in place of its master's.
TEST_F(DrawPainting, ASlidesOwnBackgroundCoversThePage)
{
    auto* pBackground = new QdrRectObj(Rectangle(Point(), page().GetSize()));
    page().SetBackgroundObj(pBackground);
    QfxItemSet aSet(maDoc.GetItemPool(), XATTR_LINESTYLE, XATTR_FILLCOLOR);
    aSet.Put(XLineStyleItem(XLINE_NONE));
    aSet.Put(XFillStyleItem(XFILL_SOLID));
    aSet.Put(XFillColorItem(rtl::OUString(), Color(COL_LIGHTRED)));
    pBackground->SetMergedItemSet(aSet);
    win().Invalidate();
    Bitmap aPicture = render();
    const Size aPage = page().GetSize();
    for (const Point& rAt : {Point(aPage.Width() / 2, aPage.Height() / 2), Point(200, 200),
                             Point(aPage.Width() - 200, aPage.Height() - 200)})
        EXPECT_EQ(at(aPicture, px(rAt)), Color(COL_LIGHTRED)) << rAt.X() << "," << rAt.Y();
    EXPECT_EQ(at(aPicture, px(Point(-300, aPage.Height() / 2))),
              configured(qvtools::APPBACKGROUND));
}

// After each edit the window shows again the places the edit changed, and only those.
TEST_F(DrawPainting, AnEditMakesTheWindowShowAgainWhatItChanged)
{
    QdrObject* pRect = drawRect(Point(60, 60), Point(140, 120));
    ASSERT_EQ(marked(), 1u);
    click(Point(250, 300));
    QdrObject* pOther = drawRect(Point(300, 200), Point(380, 260));
    click(Point(250, 300));
    ASSERT_EQ(marked(), 0u);
    QdPage* pNotes = maDoc.GetQdPage(0, PK_NOTES);
    ASSERT_TRUE(pNotes);

    struct Case
    {
        const char* pEdit;
        std::function<void()> aEdit;
        bool bShows;
    } const aCases[] = {
        {"move", [&] { pRect->Move(Size(2000, 1000)); }, true},
        {"resize",
         [&] { pRect->SetLogicRect(Rectangle(pRect->GetLogicRect().TopLeft(), Size(4000, 500))); },
         true},
        {"fill colour",
         [&]
         {
             QfxItemSet aSet(maDoc.GetItemPool(), XATTR_FILLCOLOR, XATTR_FILLCOLOR);
             aSet.Put(XFillColorItem(rtl::OUString(), Color(COL_LIGHTRED)));
             pRect->SetMergedItemSetAndBroadcast(aSet);
         },
         true},
        {"an object on the notes page",
         [&] { pNotes->InsertObject(new QdrRectObj(Rectangle(Point(0, 0), Size(3000, 3000)))); },
         false},
        {"delete",
         [&]
         {
             view().MarkObj(pRect, view().GetQdrPageView());
             view().DeleteMarkedObj();
         },
         true},
        {"undo of the deletion", [&] { maUndoManager.Undo(); }, true},
    };
    const Size aWindow = win().GetOutputSizePixel();
    for (const Case& r : aCases)
    {
        render(); // everything is valid
        ASSERT_TRUE(win().GetInvalidRectPixel().IsEmpty()) << r.pEdit;
        Rectangle aChanged = pRect->IsInserted() ? pixelRect(*pRect) : Rectangle();
        r.aEdit();
        const Rectangle aInvalid = win().GetInvalidRectPixel();
        if (!r.bShows)
        {
            EXPECT_TRUE(aInvalid.IsEmpty()) << r.pEdit;
            continue;
        }
        if (pRect->IsInserted())
            aChanged.Union(pixelRect(*pRect));
        ASSERT_FALSE(aChanged.IsEmpty()) << r.pEdit;
        EXPECT_TRUE(aInvalid.IsInside(aChanged)) << r.pEdit;
        EXPECT_LT(aInvalid.GetWidth() * aInvalid.GetHeight(),
                  aWindow.Width() * aWindow.Height() / 4)
            << r.pEdit << ": more than the change";
        EXPECT_FALSE(aInvalid.IsOver(pixelRect(*pOther))) << r.pEdit;
    }
}

// A wide line or a shadow paints beyond the object's rectangle: when the object moves, the
// window shows again where they were and where they are.
TEST_F(DrawPainting, AMoveShowsAgainWhereLinesAndShadowsReach)
{
    const struct
    {
        const char* pWhat;
        std::function<void(QfxItemSet&)> aSet;
        long nLeft, nTop, nRight, nBottom; // reach beyond the rectangle, 1/100 mm
    } aCases[] = {
        {"a wide line",
         [](QfxItemSet& r)
         {
             r.Put(XLineStyleItem(XLINE_SOLID));
             r.Put(XLineWidthItem(1000));
         },
         500, 500, 500, 500},
        {"a shadow",
         [](QfxItemSet& r)
         {
             r.Put(QdrShadowItem(true));
             r.Put(QdrShadowXDistItem(1500));
             r.Put(QdrShadowYDistItem(1200));
         },
         0, 0, 1500, 1200},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        QdrObject* pRect = drawRect(Point(60, 60), Point(140, 120));
        click(Point(250, 300));
        ASSERT_EQ(marked(), 0u);
        QfxItemSet aSet(maDoc.GetItemPool(), XATTR_LINE_FIRST, QDRATTR_SHADOWTRANSPARENCE);
        c.aSet(aSet);
        pRect->SetMergedItemSetAndBroadcast(aSet);
        const auto reach = [&]
        {
            Rectangle r = pRect->GetLogicRect();
            return win().LogicToPixel(Rectangle(r.Left() - c.nLeft, r.Top() - c.nTop,
                                                r.Right() + c.nRight, r.Bottom() + c.nBottom));
        };
        render(); // everything is valid
        ASSERT_TRUE(win().GetInvalidRectPixel().IsEmpty());
        Rectangle aChanged = reach();
        pRect->Move(Size(2000, 1000));
        aChanged.Union(reach());
        EXPECT_TRUE(win().GetInvalidRectPixel().IsInside(aChanged))
            << win().GetInvalidRectPixel() << " " << aChanged;
    }
}

TEST_F(DrawPainting, TheCaretStandsAfterTheTypedTextAndBlinksOnTheClock)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    ASSERT_TRUE(view().IsTextEdit());
    type("Hi");
    const Rectangle aFrame = pixelRect(*obj(0));
    Rectangle aCaret = win().LogicToPixel(view().GetTextEditCaretRect());
    ASSERT_FALSE(aCaret.IsEmpty());
    EXPECT_GT(aCaret.Left(), aFrame.Left() + 5) << "the caret stands after the two letters";
    EXPECT_LE(aCaret.Left(), aFrame.Right() + 1) << "the frame grew to hold the text";
    const auto caretPixels = [this](const Rectangle& rCaret)
    {
        Bitmap aPicture = render();
        long n = 0;
        for (long y = rCaret.Top(); y <= rCaret.Bottom(); ++y)
            n += at(aPicture, Point(rCaret.Left(), y)) == Color(COL_BLACK);
        return n;
    };
    Bitmap aShown = render();
    WriteBitmapToPNG(aShown, rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-caret.png"));
    const long nLine = aCaret.GetHeight();
    EXPECT_GE(caretPixels(aCaret), nLine - 2) << "a caret a line high";

    // It blinks on the toolkit's clock, and a key shows it again at once, further on.
    Application::AdvanceTime(qd::View::TEXTEDIT_CARET_BLINK_MS);
    settle();
    EXPECT_LT(caretPixels(aCaret), nLine / 2) << "hidden after the blink time";
    Application::AdvanceTime(qd::View::TEXTEDIT_CARET_BLINK_MS);
    settle();
    EXPECT_GE(caretPixels(aCaret), nLine - 2) << "shown again";
    Application::AdvanceTime(qd::View::TEXTEDIT_CARET_BLINK_MS);
    settle();
    type("!");
    const Rectangle aMoved = win().LogicToPixel(view().GetTextEditCaretRect());
    EXPECT_GT(aMoved.Left(), aCaret.Left());
    EXPECT_GE(caretPixels(aMoved), nLine - 2) << "a key shows the caret at once";

    // Text put in by the program (as a paste does, without the frame growing: it breaks onto
    // the next line) moves the caret too.
    view().GetTextEditOutlinerView()->InsertText(rtl::OUString(u"?"));
    EXPECT_NE(win().LogicToPixel(view().GetTextEditCaretRect()), aMoved);
    key(KEY_BACKSPACE);
    EXPECT_EQ(win().LogicToPixel(view().GetTextEditCaretRect()), aMoved);

    // Left moves it back before the "!"; the edit's end takes it away.
    key(KEY_LEFT);
    EXPECT_EQ(win().LogicToPixel(view().GetTextEditCaretRect()).Left(), aCaret.Left());
    key(KEY_ESCAPE);
    EXPECT_FALSE(view().IsTextEditCaretVisible());
    EXPECT_TRUE(view().GetTextEditCaretRect().IsEmpty());
    EXPECT_LT(caretPixels(aMoved), nLine / 2) << "no caret once the edit ended";
}

TEST_F(DrawPainting, ATextFrameShowsItsTextAloneWithoutFillOrLine)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    drag(Point(100, 100), Point(260, 200));
    type("Frame");
    key(KEY_ESCAPE);
    ASSERT_EQ(page().GetObjCount(), 1u);
    view().UnmarkAllObj(); // no handles on its edges
    const QfxItemSet& rSet = obj(0)->GetMergedItemSet();
    EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(), XFILL_NONE);
    EXPECT_EQ(static_cast<const XLineStyleItem&>(rSet.Get(XATTR_LINESTYLE)).GetValue(), XLINE_NONE);
    Bitmap aPicture = render();
    const Rectangle aFrame = pixelRect(*obj(0));
    const Color aPage = configured(qvtools::DOCCOLOR);
    // The page shows through the frame beside its text and along its edges.
    EXPECT_EQ(at(aPicture, Point(aFrame.Right() - 2, aFrame.Center().Y())), aPage);
    EXPECT_EQ(at(aPicture, Point(aFrame.Center().X(), aFrame.Bottom())), aPage);
    EXPECT_EQ(at(aPicture, Point(aFrame.Left(), aFrame.Center().Y())), aPage);
}

TEST_F(DrawPainting, ADraggedFrameGrowsSoThatItsLastLineShows)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    drag(Point(100, 100), Point(220, 130));
    type("one two three four five six seven eight nine ten eleven twelve");
    ASSERT_TRUE(view().IsTextEdit());
    Bitmap aPicture = render();
    WriteBitmapToPNG(aPicture,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-textframe.png"));
    // The frame grew downwards to hold every line: its last quarter holds the last line's ink.
    const Rectangle aFrame = pixelRect(*obj(0));
    EXPECT_GT(aFrame.GetHeight(), 60) << "several lines high";
    long nDark = 0;
    for (long y = aFrame.Bottom() - aFrame.GetHeight() / 4; y <= aFrame.Bottom(); ++y)
        for (long x = aFrame.Left(); x <= aFrame.Right(); ++x)
            nDark += at(aPicture, Point(x, y)).GetLuminance() < 100;
    EXPECT_GT(nDark, 10) << "the last line is not cut off";
}

TEST_F(DrawPainting, AClickAndTheCaretKeysFindTheLinesTheFrameShows)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    drag(Point(100, 100), Point(220, 130));
    type("one two three four five six seven eight nine ten eleven twelve");
    ASSERT_TRUE(view().IsTextEdit());
    const Outliner& rText = *view().GetTextEditOutliner();
    ASSERT_GE(rText.GetLineCount(0), 4) << "broken to the frame's width";
    const sal_uInt16 nFirst = rText.GetLineLen(0, 0);
    const sal_uInt16 nSecond = rText.GetLineLen(0, 1);
    const Rectangle aFrame = obj(0)->GetLogicRect();
    const long nLine = rText.GetLineHeight(0, 0);
    // Pressed at the start of the second line, half a line below its top.
    const Point aAt = win().LogicToPixel(Point(aFrame.Left() + 20, aFrame.Top() + nLine * 3 / 2));
    press(aAt);
    release(aAt);
    const auto selection = [this] { return view().GetTextEditOutlinerView()->GetSelection(); };
    EXPECT_EQ(selection(), ESelection(0, nFirst));
    const Rectangle aCaret = view().GetTextEditCaretRect();
    EXPECT_LE(std::labs(aCaret.Top() - (aFrame.Top() + nLine)), 1) << aCaret.Top();
    EXPECT_LE(std::labs(aCaret.Left() - aFrame.Left()), 30) << aCaret.Left();
    Bitmap aPicture = render();
    WriteBitmapToPNG(aPicture,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-wrapped-caret.png"));

    // Down goes to the next line the frame shows, End to that line's end before its break.
    key(KEY_DOWN);
    EXPECT_EQ(selection(), ESelection(0, sal_uInt16(nFirst + nSecond)));
    EXPECT_LE(std::labs(view().GetTextEditCaretRect().Top() - (aFrame.Top() + 2 * nLine)), 1);
    key(KEY_END);
    EXPECT_EQ(selection(),
              ESelection(0, sal_uInt16(nFirst + nSecond + rText.GetLineLen(0, 2) - 1)));
    key(KEY_UP);
    key(KEY_HOME);
    EXPECT_EQ(selection(), ESelection(0, nFirst));
}

// Dark pixels of the picture within the rectangle.
long darkIn(Bitmap& rBitmap, const Rectangle& rArea)
{
    Bitmap::ScopedReadAccess pAcc(rBitmap);
    long n = 0;
    for (long y = std::max(0L, rArea.Top()); y <= rArea.Bottom(); ++y)
        for (long x = std::max(0L, rArea.Left()); x <= rArea.Right(); ++x)
        {
            const BitmapColor c = pAcc->GetColor(y, x);
            n += Color(c.GetRed(), c.GetGreen(), c.GetBlue()).GetLuminance() < 100;
        }
    return n;
}

TEST_F(DrawPainting, AVerticalFrameShowsColumnsFromTheRightWithItsCaretAcross)
{
    QvtLanguageOptions::SetAsianSupport(true);
    ASSERT_EQ(run(u".orv:VerticalText"), QfxDispatchError::None);
    drag(Point(200, 60), Point(260, 160));
    type("Tall text in columns");
    ASSERT_TRUE(view().IsTextEdit());
    QvtLanguageOptions::SetAsianSupport(false);
    const auto* pFrame = dynamic_cast<const QdrTextObj*>(obj(0));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsVerticalWriting());
    const Outliner& rText = *view().GetTextEditOutliner();
    ASSERT_TRUE(rText.IsVertical());
    ASSERT_GE(rText.GetLineCount(0), 2) << "broken to the frame's height";

    const Rectangle aFrame = pixelRect(*pFrame);
    const long nColumn = win().LogicToPixel(Size(0, rText.GetLineHeight(0, 0))).Height();
    Bitmap aEdited = render();
    WriteBitmapToPNG(aEdited,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-vertical.png"));
    // The first column at the frame's right edge, the second left of it, the words reading
    // down the frame's height.
    const Rectangle aFirst(aFrame.Right() - nColumn, aFrame.Top(), aFrame.Right(), aFrame.Bottom());
    const Rectangle aSecond(aFrame.Right() - 2 * nColumn, aFrame.Top(),
                            aFrame.Right() - nColumn - 1, aFrame.Bottom());
    EXPECT_GT(darkIn(aEdited, aFirst), 40);
    EXPECT_GT(darkIn(aEdited, aSecond), 20);
    EXPECT_GT(darkIn(aEdited, Rectangle(aFirst.Left(), aFrame.Top() + aFrame.GetHeight() / 2,
                                        aFirst.Right(), aFrame.Bottom())),
              10)
        << "the first column runs down past the middle";

    // The caret lies across the last column, below its text; Up goes back along it.
    const Rectangle aCaret = win().LogicToPixel(view().GetTextEditCaretRect());
    ASSERT_FALSE(aCaret.IsEmpty());
    EXPECT_GT(aCaret.GetWidth(), aCaret.GetHeight()) << "a bar across the column";
    EXPECT_TRUE(aSecond.IsInside(aCaret.Center())) << "in the second column";
    key(KEY_UP);
    const Rectangle aUp = win().LogicToPixel(view().GetTextEditCaretRect());
    EXPECT_LT(aUp.Top(), aCaret.Top());
    EXPECT_EQ(aUp.Left(), aCaret.Left());

    // A click into the first column, a little below its top, puts the caret there.
    const Point aAt(aFirst.Center().X(), aFrame.Top() + 3);
    press(aAt);
    release(aAt);
    const ESelection aSel = view().GetTextEditOutlinerView()->GetSelection();
    EXPECT_EQ(aSel, ESelection(0, 0));
    const Rectangle aClicked = win().LogicToPixel(view().GetTextEditCaretRect());
    EXPECT_GE(aClicked.Left(), aFirst.Left() - 1);
    EXPECT_LE(std::labs(aClicked.Top() - aFrame.Top()), 2);

    // Closed, the painter shows it as the edit did.
    key(KEY_ESCAPE);
    view().UnmarkAllObj();
    Bitmap aShown = render();
    WriteBitmapToPNG(aShown,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-vertical-shown.png"));
    const Rectangle aInside(aFirst.Left() + 2, aFrame.Top(), aFirst.Right(), aFrame.Bottom());
    EXPECT_EQ(darkIn(aShown, aInside), darkIn(aEdited, aInside));
}

TEST_F(DrawPainting, ATurnedFrameTakesClicksAndShowsItsCaretTurned)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    drag(Point(100, 200), Point(300, 230));
    type("Turned");
    key(KEY_ESCAPE);
    QdrObject* pFrame = obj(0);
    const Point aPivot = pFrame->GetLogicRect().TopLeft();
    pFrame->Rotate(aPivot, 9000, 1.0, 0.0);
    ASSERT_EQ(pFrame->GetRotateAngle(), 9000);
    view().UnmarkAllObj();
    view().MarkObj(pFrame, view().GetQdrPageView());
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    ASSERT_TRUE(view().IsTextEdit());
    OutlinerView& rOLV = *view().GetTextEditOutlinerView();
    const Outliner& rText = *view().GetTextEditOutliner();

    // A quarter turn to the left: the text runs up from the pivot, its line to the right.
    rOLV.SetSelection(ESelection(0, 0));
    const long nLine = rText.GetLineHeight(0, 0);
    const Rectangle aStart = view().GetTextEditCaretRect();
    ASSERT_FALSE(aStart.IsEmpty());
    EXPECT_LE(std::labs(aStart.Left() - aPivot.X()), 1);
    EXPECT_LE(std::labs(aStart.Right() - (aPivot.X() + nLine)), 2);
    EXPECT_LE(std::labs(aStart.Bottom() - aPivot.Y()), 2 * win().PixelToLogic(Size(2, 2)).Height());
    Bitmap aPicture = render();
    WriteBitmapToPNG(aPicture,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-turned-caret.png"));
    const Rectangle aPixels = win().LogicToPixel(aStart);
    EXPECT_GE(darkIn(aPicture, aPixels), aPixels.GetWidth()) << "the caret painted across";

    // The third letter's cell, turned by hand: a press there puts the caret before it or
    // after it, whichever edge is nearer.
    const Rectangle aCell = rText.GetCharacterBounds(EPosition{0, 2});
    const Point aOnThird(aPivot.X() + aCell.Center().Y(), aPivot.Y() - aCell.Left() - 1);
    press(win().LogicToPixel(aOnThird));
    release(win().LogicToPixel(aOnThird));
    EXPECT_EQ(rOLV.GetSelection(), ESelection(0, 2));
    const Point aPastThird(aPivot.X() + aCell.Center().Y(), aPivot.Y() - aCell.Right() + 1);
    press(win().LogicToPixel(aPastThird));
    release(win().LogicToPixel(aPastThird));
    EXPECT_EQ(rOLV.GetSelection(), ESelection(0, 3));
    key(KEY_ESCAPE);
}

TEST_F(DrawPainting, AKeyInAnEditedFrameLaysOutOnlyTheParagraphItChanged)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    drag(Point(100, 100), Point(220, 130));
    type("one two three four");
    key(KEY_RETURN);
    type("five six seven");
    key(KEY_RETURN);
    type("eight nine");
    ASSERT_TRUE(view().IsTextEdit());
    const Outliner& rText = *view().GetTextEditOutliner();
    render();
    const sal_uInt32 nBefore = rText.GetParagraphLayoutCount();
    key(KEY_UP);
    type("x");
    Bitmap aPicture = render();
    WriteBitmapToPNG(aPicture,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-edited-key.png"));
    // The key, the frame's growth, the caret and the paint: the one paragraph once.
    EXPECT_EQ(rText.GetParagraphLayoutCount() - nBefore, 1u);
    // Up keeps the caret's x, so the letter lands somewhere within the middle paragraph.
    EXPECT_EQ(rText.GetText(1).getLength(), 15);
    EXPECT_EQ(rText.GetText(1).lastIndexOf('x'),
              view().GetTextEditOutlinerView()->GetSelection().nStartPos - 1);
    EXPECT_EQ(rText.GetText(2), rtl::OUString(u"eight nine"));
}
} // namespace

namespace
{
// Where a picture's dark pixels lie within a rectangle of it, or an empty rectangle; a thin
// stroke is drawn smoothed, lighter than the text's black.
Rectangle inkIn(Bitmap& rPicture, const Rectangle& rArea)
{
    Bitmap::ScopedReadAccess pAcc(rPicture);
    Rectangle aInk;
    for (long y = std::max(0L, rArea.Top()); y <= rArea.Bottom(); ++y)
        for (long x = std::max(0L, rArea.Left()); x <= rArea.Right(); ++x)
        {
            const BitmapColor c = pAcc->GetColor(y, x);
            if (Color(c.GetRed(), c.GetGreen(), c.GetBlue()).GetLuminance() >= 160)
                continue;
            aInk = aInk.IsEmpty() ? Rectangle(Point(x, y), Size(1, 1))
                                  : aInk.Union(Rectangle(Point(x, y), Size(1, 1)));
        }
    return aInk;
}

// A title typed into its placeholder stands in its middle; an outline typed on two levels
// shows a bullet before each paragraph and its second level further in, as the layout's styles
// say.
TEST_F(DrawPainting, TypedTitleAndOutlineShowTheirStylesCentringBulletsAndLevels)
{
    // The layout's sheets, as a new presentation has them (this document starts without).
    const rtl::OUString aLayout = page().GetLayoutName();
    maDoc.GetQdStyleSheetPool()->CreateLayoutSheets(
        aLayout.copy(0, aLayout.indexOf(rtl::OUString(u"~LT~"))));
    page().SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
    QdrObject* pTitle = page().GetPresObj(PRESOBJ_TITLE);
    QdrObject* pOutline = page().GetPresObj(PRESOBJ_OUTLINE);
    ASSERT_TRUE(pTitle && pOutline);
    const auto open = [this](const QdrObject& rObj)
    {
        // A click marks the placeholder, a double click opens its text.
        const Point aAt = pixelRect(rObj).Center();
        click(aAt);
        press(aAt, 0, 2);
        release(aAt, 0, 2);
        key(KEY_A, 0, KEY_MOD1); // typing replaces the prompt
    };
    open(*pTitle);
    ASSERT_TRUE(view().IsTextEdit());
    type("Title");
    key(KEY_ESCAPE);
    open(*pOutline);
    ASSERT_TRUE(view().IsTextEdit());
    type("First");
    key(KEY_RETURN);
    key(KEY_TAB);
    type("Detail");
    key(KEY_ESCAPE);
    ASSERT_FALSE(view().IsTextEdit());
    ASSERT_EQ(text(pTitle), "Title");
    ASSERT_EQ(text(pOutline), "First|Detail");
    const OutlinerParaObject* pText = pOutline->GetOutlinerParaObject();
    ASSERT_TRUE(pText);
    ASSERT_EQ(pText->GetDepth(1), 1);
    Bitmap aPicture = render();
    WriteBitmapToPNG(aPicture,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-title-outline.png"));
    const Rectangle aTitleFrame = pixelRect(*pTitle);
    const Rectangle aTitleInk =
        inkIn(aPicture, Rectangle(aTitleFrame.Left() + 2, aTitleFrame.Top() + 2,
                                  aTitleFrame.Right() - 2, aTitleFrame.Bottom() - 2));
    ASSERT_FALSE(aTitleInk.IsEmpty());
    EXPECT_NEAR(aTitleInk.Center().X(), aTitleFrame.Center().X(), 3) << "the title is centred";
    EXPECT_NEAR(aTitleInk.Center().Y(), aTitleFrame.Center().Y(), 6)
        << "the title stands in the middle of its frame";

    // Each of the outline's lines: a bullet, then the text after a gap.
    const Rectangle aOutlineFrame = pixelRect(*pOutline);
    const auto lineInk = [&](sal_uInt16 nPara)
    {
        const Rectangle aCaret = win().LogicToPixel(
            QdrGetCaretRect(win(), *pOutline, *pText, pOutline->GetLogicRect(), nPara, 0));
        return std::pair(aCaret.Left(),
                         inkIn(aPicture, Rectangle(aOutlineFrame.Left() + 2, aCaret.Top(),
                                                   aCaret.Left() - 1, aCaret.Bottom())));
    };
    const auto [nFirstText, aFirstBullet] = lineInk(0);
    const auto [nDetailText, aDetailBullet] = lineInk(1);
    ASSERT_FALSE(aFirstBullet.IsEmpty()) << "no bullet before the first paragraph";
    ASSERT_FALSE(aDetailBullet.IsEmpty()) << "no bullet before the second level";
    EXPECT_GT(nFirstText, aOutlineFrame.Left() + 10) << "the first level's text is indented";
    EXPECT_GT(nDetailText, nFirstText + 10) << "the second level is further in";
    EXPECT_GT(aDetailBullet.Left(), aFirstBullet.Left());
}
} // namespace
