// The draw view shell's view settings kept in the frame view that the frame's shells share, and
// in the view data the document stores.
#include "drawediting.hxx"
#include "frameworktesting.hxx"

#include <viewshell/frameview.hxx>

#include <shapekit/svdlayer.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;

class DrawFrameView : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
        ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
        mpShell->SetFrameView(mpFrameView.get());
    }
    qd::FrameView& frameView() { return *mpFrameView; }
    static const orv::Any* find(const orv::Sequence<beans::PropertyValue>& rData,
                                const char16_t* pName)
    {
        for (const beans::PropertyValue& r : rData)
            if (r.Name == pName)
                return &r.Value;
        return nullptr;
    }
    // Outlives the shell, which writes into it as it goes.
    std::unique_ptr<qd::FrameView> mpFrameView = std::make_unique<qd::FrameView>(&maDoc);
};

// The frame view's orthogonal switch (from the snap options) keeps a drawn line at a multiple
// of 45 degrees; Shift turns it round.
TEST_F(DrawFrameView, TheOrthogonalOptionKeepsLinesStraightShiftTurnsItRound)
{
    frameView().GetSettings().bOrtho = true;
    const Point aFrom(100, 100), aTo(220, 110);
    for (const sal_uInt16 nModifier : {sal_uInt16(0), sal_uInt16(KEY_SHIFT)})
    {
        SCOPED_TRACE(nModifier);
        ASSERT_EQ(run(u".orv:Line"), QfxDispatchError::None);
        drag(aFrom, aTo, nModifier);
        ASSERT_EQ(page().GetObjCount(), 1u);
        const Rectangle& rGot = obj(0)->GetLogicRect();
        if (nModifier)
            EXPECT_EQ(rGot, logicRect(aFrom, aTo)) << "as drawn";
        else
            EXPECT_EQ(rGot.GetHeight(), 1) << "horizontal";
        EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    }
}

TEST_F(DrawFrameView, TheShellsPageModesAndLayersGoIntoTheFrameViewAndComeBack)
{
    ASSERT_TRUE(mpShell->SwitchPage(2));
    mpShell->GetView()->SetLayerVisible(u"Controls", false);
    mpShell->GetView()->SetLayerLocked(u"Dimension Lines", true);
    mpShell->WriteFrameViewData();
    EXPECT_EQ(frameView().GetSelectedPage(), 2);
    EXPECT_EQ(frameView().GetEditModeOfPageKind(PK_STANDARD), qd::EM_PAGE);
    const QdrLayerAdmin& rAdmin = maDoc.GetLayerAdmin();
    const QdrLayerID nControls = rAdmin.GetLayerID(u"Controls");
    const QdrLayerID nMeasure = rAdmin.GetLayerID(u"Dimension Lines");
    ASSERT_NE(nControls, QDRLAYER_NOTFOUND);
    ASSERT_NE(nMeasure, QDRLAYER_NOTFOUND);
    EXPECT_FALSE(frameView().GetVisibleLayers()[nControls / 8] & (1 << nControls % 8));
    EXPECT_TRUE(frameView().GetLockedLayers()[nMeasure / 8] & (1 << nMeasure % 8));
    EXPECT_FALSE(frameView().GetVisArea().IsEmpty());

    // Another state in the shell; reading the frame view brings the written one back. (A
    // page switch tells the frame controller, which writes the frame view itself.)
    ASSERT_TRUE(mpShell->SwitchPage(0));
    EXPECT_EQ(frameView().GetSelectedPage(), 0);
    frameView().SetSelectedPage(2);
    mpShell->GetView()->SetLayerVisible(u"Controls", true);
    mpShell->GetView()->SetLayerLocked(u"Dimension Lines", false);
    mpShell->ReadFrameViewData(&frameView());
    EXPECT_EQ(mpShell->GetCurrentPageTabId(), 3);
    EXPECT_EQ(mpShell->GetActualPage(), maDoc.GetQdPage(2, PK_STANDARD));
    EXPECT_FALSE(mpShell->GetView()->IsLayerVisible(u"Controls"));
    EXPECT_TRUE(mpShell->GetView()->IsLayerLocked(u"Dimension Lines"));

    // The master mode and the frame view's layer mode are read with the page.
    frameView().SetEditModeOfPageKind(qd::EM_MASTERPAGE, PK_STANDARD);
    mpShell->ReadFrameViewData(&frameView());
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_MASTERPAGE);
    EXPECT_TRUE(mpShell->GetCurrentPage()->IsMasterPage());
}

// The layer states and the help lines belong to the frame, not to a page: a page switch
// leaves them in the frame view (in the list of the shell's page kind) before the page goes,
// and the page shown next has them.
TEST_F(DrawFrameView, APageSwitchLeavesLayerStatesAndHelpLinesInTheFrameView)
{
    ASSERT_TRUE(mpShell->SwitchPage(0));
    const QdrLayerAdmin& rAdmin = maDoc.GetLayerAdmin();
    const QdrLayerID nControls = rAdmin.GetLayerID(u"Controls");
    const QdrLayerID nMeasure = rAdmin.GetLayerID(u"Dimension Lines");
    ASSERT_NE(nControls, QDRLAYER_NOTFOUND);
    ASSERT_NE(nMeasure, QDRLAYER_NOTFOUND);
    auto bit = [](const qd::LayerSet& rSet, QdrLayerID nId)
    { return (rSet[nId / 8] & (1 << nId % 8)) != 0; };
    const QdrHelpLineList aLines = {{QdrHelpLine::VERTICAL, Point(4000, 0)},
                                    {QdrHelpLine::POINT, Point(3000, 2000)}};
    mpShell->GetView()->GetQdrPageView()->SetHelpLines(aLines);
    mpShell->GetView()->SetLayerVisible(u"Controls", false);
    mpShell->GetView()->SetLayerLocked(u"Dimension Lines", true);
    mpShell->GetView()->SetLayerPrintable(u"Controls", false);

    ASSERT_TRUE(mpShell->SwitchPage(2));
    const qd::SnapLineList aExpected = {{qd::SnapLine::VERTICAL, Point(4000, 0)},
                                        {qd::SnapLine::POINT, Point(3000, 2000)}};
    EXPECT_EQ(frameView().GetStandardHelpLines(), aExpected);
    EXPECT_TRUE(frameView().GetNotesHelpLines().empty()) << "the slides' lines only";
    EXPECT_TRUE(frameView().GetHandoutHelpLines().empty());
    EXPECT_FALSE(bit(frameView().GetVisibleLayers(), nControls));
    EXPECT_FALSE(bit(frameView().GetPrintableLayers(), nControls));
    EXPECT_TRUE(bit(frameView().GetLockedLayers(), nMeasure));
    EXPECT_TRUE(bit(frameView().GetVisibleLayers(), nMeasure));
    EXPECT_EQ(mpShell->GetView()->GetQdrPageView()->GetHelpLines(), aLines);
    EXPECT_FALSE(mpShell->GetView()->IsLayerVisible(u"Controls"));
    EXPECT_TRUE(mpShell->GetView()->IsLayerLocked(u"Dimension Lines"));

    // A line taken away on this page is gone from the frame view at the next switch.
    mpShell->GetView()->GetQdrPageView()->SetHelpLines({aLines[1]});
    mpShell->GetView()->SetLayerVisible(u"Controls", true);
    ASSERT_TRUE(mpShell->SwitchPage(1));
    EXPECT_EQ(frameView().GetStandardHelpLines(), qd::SnapLineList{aExpected[1]});
    EXPECT_TRUE(bit(frameView().GetVisibleLayers(), nControls));
    EXPECT_EQ(mpShell->GetView()->GetQdrPageView()->GetHelpLines(), QdrHelpLineList{aLines[1]});
}

TEST_F(DrawFrameView, BigHandlesSwitchOnlyBetweenTheirTwoSizes)
{
    struct Case
    {
        sal_uInt16 nBefore;
        bool bBig;
        sal_uInt16 nAfter;
    } const aCases[] = {{9, false, 7}, {7, true, 9}, {9, true, 9},
                        {7, false, 7}, {5, true, 5}, {11, false, 11}};
    for (const Case& c : aCases)
    {
        mpShell->GetView()->SetMarkHdlSizePixel(c.nBefore);
        frameView().GetSettings().bBigHandles = c.bBig;
        mpShell->ReadFrameViewData(&frameView());
        EXPECT_EQ(mpShell->GetView()->GetMarkHdlSizePixel(), c.nAfter)
            << c.nBefore << (c.bBig ? " big" : " small");
    }
}

TEST_F(DrawFrameView, TheViewDataEndWithZoomOnPageWhichDecidesWhetherTheAreaComesBack)
{
    orv::Sequence<beans::PropertyValue> aData;
    mpShell->WriteUserDataSequence(aData);
    ASSERT_GT(aData.getLength(), 1);
    EXPECT_EQ(aData[aData.getLength() - 1].Name, u"ZoomOnPage");
    bool bZoomOnPage = false;
    ASSERT_TRUE(aData[aData.getLength() - 1].Value >>= bZoomOnPage);
    EXPECT_TRUE(bZoomOnPage);
    EXPECT_NE(find(aData, u"VisibleAreaTop"), nullptr) << "the frame view's own data come first";

    // Zoomed in and written: the data hold the zoomed area and no longer the whole page.
    mpShell->SetZoom(300);
    const long nZoomed = win().GetZoom();
    orv::Sequence<beans::PropertyValue> aZoomedData;
    mpShell->WriteUserDataSequence(aZoomedData);
    ASSERT_TRUE(aZoomedData[aZoomedData.getLength() - 1].Value >>= bZoomOnPage);
    EXPECT_FALSE(bZoomOnPage);

    // Read back while showing the whole page: the stored area and its zoom return.
    mpShell->SetZoom(50);
    mpShell->ReadUserDataSequence(aZoomedData);
    EXPECT_FALSE(mpShell->IsZoomOnPage());
    EXPECT_NEAR(win().GetZoom(), nZoomed, nZoomed / 20);

    // "ZoomOnPage" true keeps the window as it is; a value of another type changes nothing.
    aData[aData.getLength() - 1].Value <<= rtl::OUString(u"yes");
    mpShell->ReadUserDataSequence(aData);
    EXPECT_FALSE(mpShell->IsZoomOnPage());
    const long nNow = win().GetZoom();
    aData[aData.getLength() - 1].Value <<= true;
    mpShell->ReadUserDataSequence(aData);
    EXPECT_TRUE(mpShell->IsZoomOnPage());
    EXPECT_EQ(win().GetZoom(), nNow);
}
} // namespace

TEST_F(DrawFrameView, GridSnapHelpLineAndDragSettingsGoIntoTheViewDataAndComeBack)
{
    qd::View& rView = *mpShell->GetView();
    rView.SetGridVisible(true);
    rView.SetGridSnap(true);
    rView.SetHlplSnap(true);
    rView.SetOPntSnap(true);
    rView.SetBordSnap(false);
    rView.SetGridCoarse(Size(2000, 1500));
    rView.SetPlusHandlesAlwaysVisible(true);
    rView.SetFrameHandles(false);
    rView.SetEliminatePolyPoints(true);
    rView.SetEliminatePolyPointLimitAngle(1500);
    rView.SetDragStripes(true);
    rView.SetSolidDragging(true);
    rView.SetQuickTextEditMode(true);
    rView.GetQdrPageView()->SetHelpLines(
        {{QdrHelpLine::VERTICAL, Point(2000, 0)}, {QdrHelpLine::POINT, Point(100, 200)}});
    orv::Sequence<beans::PropertyValue> aData;
    mpShell->WriteUserDataSequence(aData);
    const auto flag = [&aData](const char16_t* pName)
    {
        const orv::Any* pValue = find(aData, pName);
        bool b = false;
        return pValue && (*pValue >>= b) && b;
    };
    EXPECT_TRUE(flag(u"GridIsVisible"));
    EXPECT_TRUE(flag(u"IsSnapToGrid"));
    EXPECT_TRUE(flag(u"IsSnapToSnapLines"));
    EXPECT_TRUE(flag(u"IsSnapToObjectPoints"));
    EXPECT_FALSE(flag(u"IsSnapToPageMargins"));
    EXPECT_FALSE(flag(u"IsFrameDragSingles"));
    EXPECT_TRUE(flag(u"IsPlusHandlesAlwaysVisible"));
    rtl::OUString aLines;
    ASSERT_NE(find(aData, u"SnapLinesDrawing"), nullptr);
    ASSERT_TRUE(*find(aData, u"SnapLinesDrawing") >>= aLines);
    EXPECT_EQ(qdtest::str(aLines), "V2000P100,200");
    EXPECT_TRUE(frameView().GetSettings().bDragStripes);
    EXPECT_TRUE(frameView().GetSettings().bSolidDragging);
    EXPECT_TRUE(frameView().IsQuickEdit());

    // Another state in the view; the data read back bring the written one.
    rView.SetGridVisible(false);
    rView.SetGridSnap(false);
    rView.SetOPntSnap(false);
    rView.SetGridCoarse(Size(1000, 1000));
    rView.SetFrameHandles(true);
    rView.SetDragStripes(false);
    rView.SetQuickTextEditMode(false);
    rView.GetQdrPageView()->SetHelpLines({});
    mpShell->ReadUserDataSequence(aData);
    EXPECT_TRUE(rView.IsGridVisible());
    EXPECT_TRUE(rView.IsGridSnap());
    EXPECT_TRUE(rView.IsOPntSnap());
    EXPECT_FALSE(rView.IsBordSnap());
    EXPECT_EQ(rView.GetGridCoarse(), Size(2000, 1500));
    EXPECT_FALSE(rView.IsFrameHandles());
    EXPECT_EQ(rView.GetEliminatePolyPointLimitAngle(), 1500);
    const QdrHelpLineList aExpected = {{QdrHelpLine::VERTICAL, Point(2000, 0)},
                                       {QdrHelpLine::POINT, Point(100, 200)}};
    EXPECT_TRUE(rView.GetQdrPageView()->GetHelpLines() == aExpected);

    // The drag and text edit switches are the frame view's alone (the view data do not hold
    // them).
    frameView().GetSettings().bDragStripes = true;
    frameView().SetQuickEdit(true);
    mpShell->ReadFrameViewData(&frameView());
    EXPECT_TRUE(rView.IsDragStripes());
    EXPECT_TRUE(rView.IsQuickTextEditMode());
}
