// The motion path tags of the custom animation pane: the effect's path drawn on the edit view,
// following its shape, moved by the keys and dragged by the mouse (whole, by its frame, by a
// point) into the effect as one undo step each, drawn anew by undo.
#include "animpanefixture.hxx"

#include <animpane/motionpathtag.hxx>

#include <view/smarttag.hxx>
#include <viewshell/window.hxx>

#include <shapekit/svdopath.hxx>

namespace
{
using namespace animpanetest;

class MotionPaths : public AnimationPanes
{
protected:
    /** A motion path effect on the first rectangle, added through the create dialog. */
    Pane& AddMotionPath()
    {
        Pane& rPane = Open<Pane>(true);
        Mark({0});
        DialogScript::Push(
            [](Dialog& rDialog)
            {
                auto& rCreate = dynamic_cast<qd::CustomAnimationCreateDialog&>(rDialog);
                rCreate.SelectCategory(qd::CustomAnimationCreateDialog::MOTIONPATH);
                // the first preset, below the paths the person draws
                ListBox& rList = rCreate.GetEffectList();
                for (sal_uInt16 n = 0; n < rList.GetEntryCount() && !rCreate.GetSelectedPreset();
                     ++n)
                    rList.SelectEntryPos(n);
                EXPECT_TRUE(rCreate.GetSelectedPreset()) << "no motion path preset";
                rDialog.EndDialog(RET_OK);
            });
        Click(rPane, Pane::PB_ADD_EFFECT);
        Application::AdvanceTime(REBUILD_MS);
        return rPane;
    }
    static Rectangle Bounds(const qd::MotionPathTag& rTag)
    {
        return rTag.GetPathObject() ? rTag.GetPathObject()->GetCurrentBoundRect() : Rectangle();
    }
    bool Key(sal_uInt16 nCode, sal_uInt16 nModifier = 0)
    {
        return mpView->getSmartTags().KeyInput(KeyEvent(0, KeyCode(nCode, nModifier)));
    }
    /** The tag of the one motion path, selected, on a path the test gives the effect. */
    std::shared_ptr<qd::MotionPathTag> Selected(const char* pPath = nullptr)
    {
        Pane& rPane = AddMotionPath();
        EXPECT_EQ(1u, rPane.GetMotionPathTags().size());
        if (rPane.GetMotionPathTags().empty())
            return nullptr;
        const std::shared_ptr<qd::MotionPathTag> xTag = rPane.GetMotionPathTags().front();
        if (pPath)
        {
            xTag->GetEffect()->setPath(OUString::fromUtf8(pPath));
            xTag->Resync();
        }
        mpView->getSmartTags().Select(xTag);
        return xTag;
    }
    /** The view's handles of the tag, of the kind, in their order. */
    std::vector<const qd::SmartHdl*> Handles(QdrHdlKind eKind) const
    {
        std::vector<const qd::SmartHdl*> aFound;
        const QdrHdlList& rList = mpView->GetHdlList();
        for (sal_uInt32 n = 0; n < rList.GetHdlCount(); ++n)
            if (auto* p = dynamic_cast<const qd::SmartHdl*>(rList.GetHdl(n));
                p && p->GetKind() == eKind)
                aFound.push_back(p);
        return aFound;
    }
    qd::Window& Win() const { return *mpBase->GetMainViewShell()->GetActiveWindow(); }
    /** A press at the logic point, moves by the pixels, a release: through the view shell. */
    void Drag(const Point& rFrom, const Size& rPixels, sal_uInt16 nModifier = 0)
    {
        qd::ViewShell& rShell = *mpBase->GetMainViewShell();
        const Point aFrom = Win().LogicToPixel(rFrom);
        const Point aTo(aFrom.X() + rPixels.Width(), aFrom.Y() + rPixels.Height());
        rShell.MouseButtonDown(MouseEvent(aFrom, 1, 0, MOUSE_LEFT, nModifier), &Win());
        rShell.MouseMove(MouseEvent(Point((aFrom.X() + aTo.X()) / 2, (aFrom.Y() + aTo.Y()) / 2), 0,
                                    0, MOUSE_LEFT, nModifier),
                         &Win());
        rShell.MouseMove(MouseEvent(aTo, 0, 0, MOUSE_LEFT, nModifier), &Win());
        rShell.MouseButtonUp(MouseEvent(aTo, 1, 0, MOUSE_LEFT, nModifier), &Win());
    }
    /** The logic distance the pixels span in the view's window. */
    Size Logic(const Size& rPixels) const
    {
        const Point a = Win().PixelToLogic(Point(100, 100));
        const Point b = Win().PixelToLogic(Point(100 + rPixels.Width(), 100 + rPixels.Height()));
        return Size(b.X() - a.X(), b.Y() - a.Y());
    }
    static Point PathPoint(const qd::MotionPathTag& rTag, sal_uInt16 nPoly, sal_uInt16 nPoint)
    {
        return rTag.GetPathObject()->GetPathPoly().GetObject(nPoly).GetPoint(nPoint);
    }
};

TEST_F(MotionPaths, KeysMoveThePathIntoTheEffectAndUndoDrawsItBack)
{
    Pane& rPane = AddMotionPath();
    ASSERT_EQ(1u, Effects().size());
    const qd::CustomAnimationEffectPtr pEffect = Effects().front();
    ASSERT_FALSE(pEffect->getPath().isEmpty());
    ASSERT_EQ(1u, rPane.GetMotionPathTags().size());
    const std::shared_ptr<qd::MotionPathTag> xTag = rPane.GetMotionPathTags().front();
    EXPECT_EQ(pEffect, xTag->GetEffect());
    const Rectangle aStart = Bounds(*xTag);
    ASSERT_FALSE(aStart.IsEmpty());
    // the circle starts at the shape's centre and runs below it, as wide to either side
    const Rectangle aShape = maShapes[0]->GetSnapRect();
    EXPECT_NEAR(aShape.Center().Y(), aStart.Top(), 1);
    EXPECT_NEAR(aShape.Center().X(), (aStart.Left() + aStart.Right()) / 2, 1);
    const rtl::OUString aPath = pEffect->getPath();

    // unselected, the tag takes no keys
    EXPECT_FALSE(Key(KEY_RIGHT));
    mpView->getSmartTags().Select(xTag);
    ASSERT_TRUE(xTag->IsSelected());
    const sal_uInt16 nUndo = UndoCount();
    EXPECT_TRUE(Key(KEY_RIGHT));
    EXPECT_EQ(aStart.Left() + qd::MotionPathTag::KEY_STEP, Bounds(*xTag).Left());
    EXPECT_EQ(aStart.Top(), Bounds(*xTag).Top());
    EXPECT_NE(aPath, pEffect->getPath()) << "the effect's path follows the drawn one";
    EXPECT_EQ(nUndo + 1, UndoCount());
    EXPECT_TRUE(maDocShell.IsModified());
    const rtl::OUString aMoved = pEffect->getPath();

    // the shape moves: the drawn path goes with it, the effect's relative path stays
    maShapes[0]->Move(Size(500, 0));
    mpView->AdjustMarkHdl();
    EXPECT_EQ(aStart.Left() + qd::MotionPathTag::KEY_STEP + 500, Bounds(*xTag).Left());
    EXPECT_EQ(aMoved, pEffect->getPath());

    // undo: the effect has its old path, and the pane's tag draws it
    maDocShell.GetUndoManager()->Undo();
    update();
    Application::AdvanceTime(REBUILD_MS);
    rPane.UpdateControls();
    ASSERT_EQ(1u, Effects().size());
    EXPECT_EQ(aPath, Effects().front()->getPath());
    ASSERT_EQ(1u, rPane.GetMotionPathTags().size());
    EXPECT_EQ(aStart.Left() + 500, Bounds(*rPane.GetMotionPathTags().front()).Left());

    // Escape deselects; selected again, Delete removes the effect in one undo step
    const std::shared_ptr<qd::MotionPathTag> xNow = rPane.GetMotionPathTags().front();
    mpView->getSmartTags().Select(xNow);
    EXPECT_TRUE(Key(KEY_ESCAPE));
    EXPECT_FALSE(xNow->IsSelected());
    mpView->getSmartTags().Select(xNow);
    const sal_uInt16 nBeforeDelete = UndoCount();
    EXPECT_TRUE(Key(KEY_DELETE));
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(nBeforeDelete + 1, UndoCount());
    EXPECT_TRUE(rPane.GetMotionPathTags().empty());
    EXPECT_TRUE(xNow->IsDisposed());
}

// A straight path of the shape's centre a tenth of the page to the right: its two points.
constexpr char LINE[] = "m0 0l0.1 0";

// The effect's path changed elsewhere (as a script or another view changes it) is drawn at once,
// before the pane reads its sequence again; the tag's own changes are not read back into it.
TEST_F(MotionPaths, TheEffectsPathChangedElsewhereIsDrawnAtOnce)
{
    const std::shared_ptr<qd::MotionPathTag> xTag = Selected(LINE);
    ASSERT_TRUE(xTag);
    const Rectangle aLine = Bounds(*xTag);
    ASSERT_GT(aLine.GetWidth(), 0);
    xTag->GetEffect()->setPath(u"m0 0l0.2 0");
    EXPECT_EQ(aLine.Left(), Bounds(*xTag).Left());
    EXPECT_NEAR(2 * aLine.GetWidth(), Bounds(*xTag).GetWidth(), 2) << "twice as long";
    // a key moves the tag's path: the effect takes it, and the tag stays where the key put it
    const Rectangle aLong = Bounds(*xTag);
    EXPECT_TRUE(Key(KEY_RIGHT));
    EXPECT_EQ(aLong.Left() + qd::MotionPathTag::KEY_STEP, Bounds(*xTag).Left());
    EXPECT_EQ(aLong.GetWidth(), Bounds(*xTag).GetWidth());
}

TEST_F(MotionPaths, ADraggedPointIsWrittenIntoTheEffectAndUndone)
{
    const std::shared_ptr<qd::MotionPathTag> xTag = Selected(LINE);
    ASSERT_TRUE(xTag && xTag->IsSelected());
    // the frame handles first; point editing (a double click asks for it) shows the points
    EXPECT_EQ(1u, Handles(HDL_LWRGT).size());
    // a straight path's frame has its two ends alone
    EXPECT_EQ(1u, Handles(HDL_UPLFT).size());
    EXPECT_TRUE(Handles(HDL_UPPER).empty());
    EXPECT_TRUE(Handles(HDL_POLY).empty());
    mpView->SetFrameHandles(false);
    mpView->AdjustMarkHdl();
    const std::vector<const qd::SmartHdl*> aPoints = Handles(HDL_POLY);
    ASSERT_EQ(2u, aPoints.size());
    EXPECT_EQ(2u, mpView->GetMarkablePointCount());
    QdrViewContext eContext = QDRCONTEXT_STANDARD;
    EXPECT_TRUE(xTag->GetContext(eContext));
    EXPECT_EQ(QDRCONTEXT_POINTEDIT, eContext);

    const Point aStart = PathPoint(*xTag, 0, 0);
    const Point aEnd = PathPoint(*xTag, 0, 1);
    EXPECT_EQ(aEnd, aPoints[1]->GetPos());
    const OUString aPath = xTag->GetEffect()->getPath();
    const sal_uInt16 nUndo = UndoCount();
    const Size aBy = Logic(Size(0, 40));
    Drag(aEnd, Size(0, 40));
    EXPECT_FALSE(xTag->IsDragging());
    EXPECT_TRUE(xTag->IsPointMarked(1)) << "the pressed point is marked";
    EXPECT_EQ(aStart, PathPoint(*xTag, 0, 0)) << "the other point stays";
    EXPECT_NEAR(aEnd.X(), PathPoint(*xTag, 0, 1).X(), 1);
    EXPECT_NEAR(aEnd.Y() + aBy.Height(), PathPoint(*xTag, 0, 1).Y(), 1);
    EXPECT_EQ(nUndo + 1, UndoCount());
    const OUString aMoved = xTag->GetEffect()->getPath();
    EXPECT_NE(aPath, aMoved);
    // the end goes down: the path's second coordinate is no longer 0
    EXPECT_EQ(0, aMoved.indexOf(u"m 0 0 l 0.1 ")) << aMoved;
    EXPECT_NE(u"m 0 0 l 0.1 0", aMoved);

    // a press and release without a move changes nothing
    Drag(PathPoint(*xTag, 0, 1), Size(0, 0));
    EXPECT_EQ(nUndo + 1, UndoCount());
    EXPECT_EQ(aMoved, xTag->GetEffect()->getPath());

    maDocShell.GetUndoManager()->Undo();
    EXPECT_EQ(aPath, Effects().front()->getPath());
    mpView->SetFrameHandles(true);
}

TEST_F(MotionPaths, TheFocusedPointMovesByTheKeysToAnExactPath)
{
    const std::shared_ptr<qd::MotionPathTag> xTag = Selected(LINE);
    ASSERT_TRUE(xTag);
    mpView->SetFrameHandles(false);
    mpView->AdjustMarkHdl();
    const Size aPage = mpPage->GetSize();
    ASSERT_EQ(Size(28000, 21000), aPage) << "the path's literals assume the page's size";
    // Tab alone is the view's; Ctrl+Tab focuses the tag's own handle, then its first point
    EXPECT_FALSE(Key(KEY_TAB));
    EXPECT_TRUE(Key(KEY_TAB, KEY_MOD1));
    EXPECT_TRUE(Key(KEY_TAB, KEY_MOD1));
    auto* pFocus = dynamic_cast<qd::MotionPathPointHdl*>(mpView->GetHdlList().GetFocusHdl());
    ASSERT_NE(nullptr, pFocus);
    EXPECT_EQ(0, pFocus->GetPointIndex());
    // 2100 is a tenth of the page's height: 21 steps down
    for (int n = 0; n < 21; ++n)
    {
        // the rebuilt handles lose the focus: focused again before each step
        while (!dynamic_cast<qd::MotionPathPointHdl*>(mpView->GetHdlList().GetFocusHdl()))
            ASSERT_TRUE(Key(KEY_TAB, KEY_MOD1));
        ASSERT_TRUE(Key(KEY_DOWN));
    }
    EXPECT_EQ(u"m 0 0.1 l 0.1 -0.1", xTag->GetEffect()->getPath());
}

TEST_F(MotionPaths, TheWholePathAndItsFrameFollowTheMouse)
{
    const std::shared_ptr<qd::MotionPathTag> xTag = Selected();
    ASSERT_TRUE(xTag);
    const Rectangle aStart = Bounds(*xTag);
    const std::vector<const qd::SmartHdl*> aMove = Handles(HDL_MOVE);
    ASSERT_EQ(1u, aMove.size());
    const sal_uInt16 nUndo = UndoCount();
    const OUString aPath = xTag->GetEffect()->getPath();
    // the frame's corner resizes the path about the opposite corner
    const Size aBy = Logic(Size(30, 20));
    const std::vector<const qd::SmartHdl*> aFrame = Handles(HDL_LWRGT);
    ASSERT_EQ(1u, aFrame.size());
    Drag(aFrame[0]->GetPos(), Size(30, 20));
    const Rectangle aResized = Bounds(*xTag);
    EXPECT_EQ(aStart.TopLeft(), aResized.TopLeft()) << "resized about the opposite corner";
    EXPECT_NEAR(aStart.GetWidth() + aBy.Width(), aResized.GetWidth(), 2);
    EXPECT_NEAR(aStart.GetHeight() + aBy.Height(), aResized.GetHeight(), 2);
    EXPECT_EQ(nUndo + 1, UndoCount());
    EXPECT_NE(aPath, xTag->GetEffect()->getPath());

    // the frame's middle handles stretch one side only
    const std::vector<const qd::SmartHdl*> aRight = Handles(HDL_RIGHT);
    ASSERT_EQ(1u, aRight.size());
    Drag(aRight[0]->GetPos(), Size(-30, 20));
    EXPECT_NEAR(aResized.GetWidth() - aBy.Width(), Bounds(*xTag).GetWidth(), 2);
    EXPECT_NEAR(aResized.GetHeight(), Bounds(*xTag).GetHeight(), 2);
    EXPECT_EQ(nUndo + 2, UndoCount());

    // with the tag's own handle alone at its place, a drag moves the whole path
    mpView->SetFrameHandles(false);
    mpView->AdjustMarkHdl();
    const Rectangle aBefore = Bounds(*xTag);
    const Point aOwn = Handles(HDL_MOVE).front()->GetPos();
    // the point handles of the circle are not at the frame's corner
    for (const qd::SmartHdl* p : Handles(HDL_POLY))
        ASSERT_NE(aOwn, p->GetPos());
    Drag(aOwn, Size(30, 20));
    EXPECT_NEAR(aBefore.Left() + aBy.Width(), Bounds(*xTag).Left(), 1);
    EXPECT_NEAR(aBefore.Top() + aBy.Height(), Bounds(*xTag).Top(), 1);
    EXPECT_EQ(aBefore.GetSize(), Bounds(*xTag).GetSize());
    EXPECT_EQ(nUndo + 3, UndoCount());

    // undone, each step draws the path back
    maDocShell.GetUndoManager()->Undo();
    maDocShell.GetUndoManager()->Undo();
    maDocShell.GetUndoManager()->Undo();
    EXPECT_EQ(aPath, Effects().front()->getPath());
    mpView->SetFrameHandles(true);
}

TEST_F(MotionPaths, APressOnThePathItselfSelectsTheTagAndDragsThePath)
{
    const std::shared_ptr<qd::MotionPathTag> xTag = Selected(LINE);
    ASSERT_TRUE(xTag);
    mpView->getSmartTags().Deselect();
    const Point aStart = PathPoint(*xTag, 0, 0);
    const Point aMiddle((aStart.X() + PathPoint(*xTag, 0, 1).X()) / 2, aStart.Y());
    // far from every handle: the line between the two points
    mpView->AdjustMarkHdl();
    EXPECT_EQ(nullptr, mpView->PickHandle(aMiddle));
    const sal_uInt16 nUndo = UndoCount();
    Drag(aMiddle, Size(0, 0));
    EXPECT_TRUE(xTag->IsSelected()) << "a click on the path selects its tag";
    // beside the path, a press deselects it again
    Drag(Point(aMiddle.X(), aMiddle.Y() + 2000), Size(0, 0));
    EXPECT_FALSE(xTag->IsSelected());
    Drag(aMiddle, Size(0, 0));
    const Size aBy = Logic(Size(0, 30));
    Drag(aMiddle, Size(0, 30));
    EXPECT_NEAR(aStart.Y() + aBy.Height(), PathPoint(*xTag, 0, 0).Y(), 1);
    EXPECT_EQ(nUndo + 1, UndoCount());
}

TEST_F(MotionPaths, InsertModeAddsAPointWherePressedAndDragsIt)
{
    const std::shared_ptr<qd::MotionPathTag> xTag = Selected(LINE);
    ASSERT_TRUE(xTag);
    mpView->SetFrameHandles(false);
    mpView->SetInsObjPointMode(true);
    mpView->AdjustMarkHdl();
    const Point aStart = PathPoint(*xTag, 0, 0);
    const Point aEnd = PathPoint(*xTag, 0, 1);
    const Point aMiddle((aStart.X() + aEnd.X()) / 2, aStart.Y());
    const sal_uInt16 nUndo = UndoCount();
    const Size aBy = Logic(Size(0, 30));
    Drag(aMiddle, Size(0, 30));
    const Polygon& rLine = xTag->GetPathObject()->GetPathPoly().GetObject(0);
    ASSERT_EQ(3, rLine.GetSize());
    EXPECT_EQ(aStart, rLine[0]);
    EXPECT_EQ(aEnd, rLine[2]);
    EXPECT_NEAR(aMiddle.X(), rLine[1].X(), 50);
    EXPECT_NEAR(aMiddle.Y() + aBy.Height(), rLine[1].Y(), 50);
    EXPECT_TRUE(xTag->IsPointMarked(1)) << "the new point is marked";
    EXPECT_EQ(nUndo + 1, UndoCount());
    EXPECT_EQ(0, xTag->GetEffect()->getPath().indexOf(u"m 0 0 l 0.05 "))
        << xTag->GetEffect()->getPath();

    // a curve is split where it was pressed, keeping its shape
    xTag->GetEffect()->setPath(OUString(u"m0 0c0 0.1 0.1 0.1 0.1 0"));
    xTag->Resync();
    const Polygon aCurve = xTag->GetPathObject()->GetPathPoly().GetObject(0);
    ASSERT_EQ(4, aCurve.GetSize());
    // the curve's middle: three quarters of the control points' height
    const Point aOn((aCurve[0].X() + aCurve[3].X()) / 2,
                    aCurve[0].Y() + (aCurve[1].Y() - aCurve[0].Y()) * 3 / 4);
    Drag(aOn, Size(0, 0));
    const Polygon& rSplit = xTag->GetPathObject()->GetPathPoly().GetObject(0);
    ASSERT_EQ(7, rSplit.GetSize());
    EXPECT_FALSE(rSplit.IsControl(3));
    EXPECT_NEAR(aOn.X(), rSplit[3].X(), 20);
    EXPECT_NEAR(aOn.Y(), rSplit[3].Y(), 20);
    EXPECT_EQ(aCurve[3], rSplit[6]);
    mpView->SetInsObjPointMode(false);
    mpView->SetFrameHandles(true);
}

TEST_F(MotionPaths, DeletedPointsLeaveAtLeastAPath)
{
    const std::shared_ptr<qd::MotionPathTag> xTag = Selected("m0 0l0.1 0l0 0.1");
    ASSERT_TRUE(xTag);
    mpView->SetFrameHandles(false);
    mpView->AdjustMarkHdl();
    const PolyPolygon aPath = xTag->GetPathObject()->GetPathPoly();
    ASSERT_EQ(3, aPath.GetObject(0).GetSize());
    EXPECT_FALSE(xTag->IsDeleteMarkedPointsPossible());
    // every point marked: deleting them all keeps the path
    EXPECT_TRUE(xTag->MarkPoints(nullptr, false));
    EXPECT_EQ(3u, xTag->GetMarkedPointCount());
    xTag->DeleteMarkedPoints();
    EXPECT_EQ(aPath, xTag->GetPathObject()->GetPathPoly());
    EXPECT_EQ(0u, xTag->GetMarkedPointCount());
    // the middle point marked alone goes, and the effect follows
    const sal_uInt16 nUndo = UndoCount();
    ASSERT_EQ(3u, Handles(HDL_POLY).size());
    EXPECT_TRUE(xTag->MarkPoint(const_cast<qd::SmartHdl&>(*Handles(HDL_POLY)[1])));
    xTag->DeleteMarkedPoints();
    EXPECT_EQ(2, xTag->GetPathObject()->GetPathPoly().GetObject(0).GetSize());
    // the start, then the last point: a tenth right and a tenth down
    EXPECT_EQ(u"m 0 0 l 0.1 0.1", xTag->GetEffect()->getPath());
    EXPECT_EQ(nUndo + 1, UndoCount());
    mpView->SetFrameHandles(true);
}

// The bezier bar's segment and smoothness commands on a motion path: the segment after a marked
// point becomes a curve (the point stays marked) and back a line, a point between curves
// becomes smooth, each one undo step written into the effect.
TEST_F(MotionPaths, MarkedPointsTurnTheirSegmentsIntoCurvesAndJoinThemSmoothly)
{
    const std::shared_ptr<qd::MotionPathTag> xTag = Selected("m0 0l0.1 0l0.2 0.1");
    ASSERT_TRUE(xTag);
    mpView->SetFrameHandles(false);
    mpView->AdjustMarkHdl();
    EXPECT_FALSE(xTag->IsSetMarkedSegmentsKindPossible()) << "nothing is marked";
    ASSERT_EQ(3u, Handles(HDL_POLY).size());
    // the last point starts no segment
    EXPECT_TRUE(xTag->MarkPoint(const_cast<qd::SmartHdl&>(*Handles(HDL_POLY)[2])));
    EXPECT_FALSE(xTag->IsSetMarkedSegmentsKindPossible());
    EXPECT_TRUE(xTag->MarkPoints(nullptr, false));
    ASSERT_EQ(3u, xTag->GetMarkedPointCount());
    EXPECT_TRUE(xTag->IsSetMarkedSegmentsKindPossible());
    EXPECT_EQ(QDRPATHSEGMENT_LINE, xTag->GetMarkedSegmentsKind());
    EXPECT_FALSE(xTag->IsSetMarkedPointsSmoothPossible()) << "no curve yet";

    const sal_uInt16 nUndo = UndoCount();
    xTag->SetMarkedSegmentsKind(QDRPATHSEGMENT_TOGGLE);
    const Polygon aCurves = xTag->GetPathObject()->GetPathPoly().GetObject(0);
    ASSERT_EQ(7, aCurves.GetSize());
    EXPECT_TRUE(aCurves.IsControl(1) && aCurves.IsControl(2));
    EXPECT_TRUE(aCurves.IsControl(4) && aCurves.IsControl(5));
    EXPECT_EQ(QDRPATHSEGMENT_CURVE, xTag->GetMarkedSegmentsKind());
    EXPECT_EQ(3u, xTag->GetMarkedPointCount()) << "the marked points stay marked";
    EXPECT_NE(-1, xTag->GetEffect()->getPath().indexOf(u"c")) << xTag->GetEffect()->getPath();
    EXPECT_EQ(nUndo + 1, UndoCount());

    // the middle point joins its two curves: its control points in line through it
    xTag->MarkPoints(nullptr, true);
    EXPECT_TRUE(xTag->MarkPoint(const_cast<qd::SmartHdl&>(*Handles(HDL_POLY)[1])));
    ASSERT_TRUE(xTag->IsSetMarkedPointsSmoothPossible());
    EXPECT_EQ(QDRPATHSMOOTH_ANGULAR, xTag->GetMarkedPointsSmooth());
    xTag->SetMarkedPointsSmooth(QDRPATHSMOOTH_SYMMETRIC);
    EXPECT_EQ(QDRPATHSMOOTH_SYMMETRIC, xTag->GetMarkedPointsSmooth());
    const Polygon aSmooth = xTag->GetPathObject()->GetPathPoly().GetObject(0);
    const Point aIn = aSmooth[2] - aSmooth[3], aOut = aSmooth[4] - aSmooth[3];
    EXPECT_NEAR(aIn.X(), -aOut.X(), 2);
    EXPECT_NEAR(aIn.Y(), -aOut.Y(), 2);
    EXPECT_EQ(nUndo + 2, UndoCount());

    // and the curve after it a line again
    xTag->SetMarkedSegmentsKind(QDRPATHSEGMENT_LINE);
    EXPECT_EQ(5, xTag->GetPathObject()->GetPathPoly().GetObject(0).GetSize());
    EXPECT_EQ(QDRPATHSEGMENT_LINE, xTag->GetMarkedSegmentsKind());
    EXPECT_EQ(nUndo + 3, UndoCount());
    mpView->SetFrameHandles(true);
}

// A motion path that starts with a click on another shape has its tag too; the tags are on the
// slide only while the pane shows.
TEST_F(MotionPaths, TriggeredPathsHaveTagsWhileThePaneShows)
{
    Pane& rPane = AddMotionPath();
    ASSERT_EQ(1u, rPane.GetMotionPathTags().size());
    const auto pSequence = mpPage->getMainSequence();
    const qd::CustomAnimationEffectPtr pEffect = pSequence->getSequence().front();
    ASSERT_TRUE(pSequence->moveEffectToTrigger(
        pEffect,
        orv::Reference<com::tav::quor::drawing::XShape>(maShapes[1]->getOrvShape(), orv::QUERY)));
    ASSERT_TRUE(pSequence->getSequence().empty());
    Application::AdvanceTime(REBUILD_MS);
    rPane.UpdateMotionPathTags();
    ASSERT_EQ(1u, rPane.GetMotionPathTags().size());
    EXPECT_EQ(pEffect, rPane.GetMotionPathTags().front()->GetEffect());

    rPane.Hide();
    EXPECT_TRUE(rPane.GetMotionPathTags().empty());
    rPane.Show();
    ASSERT_EQ(1u, rPane.GetMotionPathTags().size());
    EXPECT_EQ(pEffect, rPane.GetMotionPathTags().front()->GetEffect());
}

TEST_F(MotionPaths, TheTagsGoWithThePane)
{
    std::shared_ptr<qd::MotionPathTag> xTag;
    {
        Pane& rPane = AddMotionPath();
        ASSERT_EQ(1u, rPane.GetMotionPathTags().size());
        xTag = rPane.GetMotionPathTags().front();
        EXPECT_EQ(1u, mpView->getSmartTags().GetTagCount());
        mpHost.reset();
    }
    EXPECT_TRUE(xTag->IsDisposed());
    EXPECT_EQ(0u, mpView->getSmartTags().GetTagCount());
}
} // namespace
