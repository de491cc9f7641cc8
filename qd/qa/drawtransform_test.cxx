// The selection tool's transformation modes driven as a user does: the mode chosen through the
// dispatcher, its handles dragged by posted mouse events in the view window, the model checked
// after each step and after undo; and the reverse order and contour commands.
#include "drawediting.hxx"
#include "tempdir.hxx"

#include <drawviewsh/drawtransform.hxx>

#include <guikit/bmpacc.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/winrender.hxx>
#include <guikit/wintypes.hxx>
#include <shapekit/svddrgmt.hxx>
#include <shapekit/svdgrafattr.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/xnameditems.hxx>
#include <viewshell/frameview.hxx>

#include <filesystem>
#include <vector>

namespace
{
// Each test marks a shape, enters a mode by running a command, fetches a handle's pixel with
// handle(), drags it and compares the model with a copy of the geometry taken beforehand. The slot
// numbers here serve to query a command's state through enabled() and to compare with
// currentTool(), while the commands themselves are run by name. The order matters: the handles
// belong to the marked shape and the current mode, so they are looked up after both are set.
constexpr sal_uInt16 SID_OBJECT_ROTATE = 10129, SID_OBJECT_SHEAR = 27107,
                     SID_OBJECT_CROOK_ROTATE = 27090, SID_OBJECT_CROOK_SLANT = 27091,
                     SID_OBJECT_CROOK_STRETCH = 27092, SID_OBJECT_TRANSPARENCE = 27100,
                     SID_OBJECT_GRADIENT = 27101, SID_REVERSE_ORDER = 27117,
                     SID_CONVERT_TO_CONTOUR = 27381, SID_OBJECT_CROP = 27423;

// Adds a frame view to the editing fixture, so that a test can switch a user setting and see the
// next click or drag obey it.
class DrawTransform : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        ModalScript::Reset();
        // The settings the selection tool reads come from the shell's frame view.
        mpFrameView = std::make_unique<qd::FrameView>(&maDoc);
        // The shell gets a bare pointer; the fixture stays the owner and must keep the frame view
        // alive as long as the shell may use it.
        mpShell->SetFrameView(mpFrameView.get());
    }
    void TearDown() override
    {
        ModalScript::Reset();
        DrawEditingFixture::TearDown();
        // Freed last, after the base class has torn down, because the shell was given a bare
        // pointer to it.
        mpFrameView.reset();
    }
    /** The pixel of the view's handle of the kind. */
    Point handle(QdrHdlKind eKind)
    {
        // The list is read anew on each call, since a change of mode, marking or geometry can
        // replace the handles. The first handle of the kind wins, and its logical position is
        // turned into a window pixel, the unit that drag() and press() take.
        const QdrHdlList& rList = view().GetHdlList();
        for (sal_uInt32 i = 0; i < rList.GetHdlCount(); ++i)
            if (rList.GetHdl(i)->GetKind() == eKind)
                return win().LogicToPixel(rList.GetHdl(i)->GetPos());
        // This failure does not stop the test: the caller goes on with the pixel (0, 0), so later
        // failures in the same test may just follow from this one. A fatal assertion cannot be
        // used in a function that returns a value.
        ADD_FAILURE() << "no handle of kind " << eKind;
        return Point();
    }
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        // Any state but disabled counts as enabled; the item handed back through pState is not
        // looked at.
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    }
    void look(const char* pName)
    {
        // Writes a picture to the test's temporary directory for a person to look at; no
        // expectation depends on it.
        RenderWindowToPNG(win(), rtl::OUString::fromUtf8(::testing::TempDir() + pName));
    }
    std::unique_ptr<qd::FrameView> mpFrameView;
};

TEST_F(DrawTransform, TheRotateModesCornerTurnsTheShapeAndUndoTurnsItBack)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(300, 200));
    ASSERT_NE(pRect, nullptr);
    const Rectangle aStart = pRect->GetLogicRect();
    ASSERT_EQ(run(u".orv:ToggleObjectRotateMode"), QfxDispatchError::None);
    EXPECT_EQ(currentTool(), SID_OBJECT_ROTATE);
    EXPECT_EQ(view().GetDragMode(), SDRDRAG_ROTATE);
    const Point aCentre = handle(HDL_REF1);
    EXPECT_NEAR(aCentre.X(), 200, 1);
    EXPECT_NEAR(aCentre.Y(), 150, 1);
    // The upper right corner a quarter turn counter-clockwise about the centre.
    drag(handle(HDL_UPRGT), Point(150, 50));
    // Angles are in hundredths of a degree, so 9000 is a quarter turn. From the centre (200, 150)
    // the corner (300, 100) lies at (+100, -50); turned counter-clockwise that becomes (-50,
    // -100), which is the pixel (150, 50) dragged to. The tolerance of 20, a fifth of a degree,
    // absorbs the rounding to whole pixels.
    EXPECT_NEAR(pRect->GetRotateAngle(), 9000, 20);
    // Standing on its side, the shape is as wide as it was high. The 30 logical units allow for
    // the small error in the angle.
    EXPECT_NEAR(pRect->GetSnapRect().GetWidth(), aStart.GetHeight(), 30);
    EXPECT_EQ(currentTool(), SID_OBJECT_ROTATE) << "the mode stays for the next drag";
    look("rotated.png");
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    // No tolerance here: undo has to restore the exact geometry, not turn the shape back by about
    // the same angle.
    EXPECT_EQ(pRect->GetRotateAngle(), 0);
    EXPECT_EQ(pRect->GetLogicRect(), aStart);
}

TEST_F(DrawTransform, WhileDraggingTheShapesOutlineFollowsThePointer)
{
    // In the second case the arc has a half chord of 100 and a height of 40, so its radius is
    // (100² + 40²) / 80 = 145 and its centre is (200, 205). At x = 110 it passes y = 205 - √(145²
    // - 90²), about 91, hence the probe at (110, 91). New probes can be worked out the same way.
    const struct Case
    {
        const char16_t* pCommand;
        QdrHdlKind eHandle;
        Point aTo;
        std::vector<Point> aOutline; // pixels the carried outline passes
        std::vector<Point> aEmpty;   // pixels it leaves blank
        const char* pPNG;
    } aCases[] = {
        // An eighth turn counter-clockwise about the centre (200, 150): the turned corners
        // stand near (94, 185), (235, 44), (306, 115) and (165, 256); the middles of two sides
        // are on the outline, the corners of a rectangle round it blank.
        {u".orv:ToggleObjectRotateMode",
         HDL_UPRGT,
         Point(235, 44),
         {Point(270, 80), Point(130, 220)},
         {Point(150, 44), Point(94, 100)},
         "turning.png"},
        // The upper edge's middle raised 40 pixels: the edge an arc through its ends and there.
        {u".orv:CrookRotate",
         HDL_UPPER,
         Point(200, 60),
         {Point(200, 60), Point(110, 91)},
         {Point(110, 62), Point(290, 62)},
         "bending.png"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(rtl::OUString(c.pCommand).toUtf8().getStr());
        // RemoveObject hands the object back to the caller, who must delete it. Emptying the page
        // keeps the previous case's shape from inking this one's probes.
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        // A curve of the rectangle (100, 100)-(300, 200), so that bending asks nothing.
        auto* pPath = new QdrPathObj(
            OBJ_POLY,
            PolyPolygon(Polygon(Rectangle(logic(Point(100, 100)), logic(Point(300, 200))))));
        // The page takes over the curve, which is why nothing in the test deletes it directly.
        page().InsertObject(pPath);
        view().MarkObj(pPath, view().GetQdrPageView());
        const Rectangle aStart = pPath->GetSnapRect();
        ASSERT_EQ(run(c.pCommand), QfxDispatchError::None);
        const Point aHandle = handle(c.eHandle);
        press(aHandle);
        // A stop halfway, so that the drag is under way before the pointer reaches its target.
        moveTo(Point((aHandle.X() + c.aTo.X()) / 2, (aHandle.Y() + c.aTo.Y()) / 2));
        moveTo(c.aTo);
        // Rendered while the button is still down, because the carried outline exists just during
        // the drag.
        Bitmap aShown = RenderWindow(win());
        look(c.pPNG);
        // The pointer returns to where it was pressed before the button is released, so that the
        // drag ends without altering the curve.
        moveTo(aHandle);
        release(aHandle);
        EXPECT_EQ(pPath->GetSnapRect(), aStart) << "back at its start the drag changes nothing";
        BitmapReadAccess aAcc(aShown);
        ASSERT_TRUE(aAcc.IsValid());
        // Looks at the 5 by 5 pixels round the point, so that a thin line rounded a pixel or two
        // aside is still found. One colour channel below 200 is enough to count as ink. There is
        // no bounds check: a probe must lie at least two pixels inside the window.
        const auto inked = [&aAcc](const Point& r)
        {
            for (long y = r.Y() - 2; y <= r.Y() + 2; ++y)
                for (long x = r.X() - 2; x <= r.X() + 2; ++x)
                {
                    // The row comes first in GetPixel, then the column.
                    const BitmapColor aColor = aAcc.GetPixel(y, x);
                    if (aColor.GetRed() < 200 || aColor.GetGreen() < 200 || aColor.GetBlue() < 200)
                        return true;
                }
            return false;
        };
        // The probes, with their two-pixel margin, lie outside the resting rectangle (100,
        // 100)-(300, 200). The ink found there therefore comes from the carried outline and not
        // from the shape itself.
        for (const Point& r : c.aOutline)
            EXPECT_TRUE(inked(r)) << "outline at " << r.X() << "," << r.Y();
        for (const Point& r : c.aEmpty)
            EXPECT_FALSE(inked(r)) << "blank at " << r.X() << "," << r.Y();
    }
}

TEST_F(DrawTransform, AClickOnTheMarkedShapeSwitchesBetweenMovingAndTurning)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(300, 200));
    ASSERT_NE(pRect, nullptr);
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    click(Point(150, 130));
    EXPECT_EQ(currentTool(), qdtest::SID_OBJECT_SELECT) << "the setting is off";
    // Changed in place on the frame view the shell was given in SetUp, so the next click already
    // goes by it.
    mpShell->GetFrameView()->GetSettings().bClickChangeRotation = true;
    click(Point(150, 130));
    EXPECT_EQ(currentTool(), SID_OBJECT_ROTATE);
    EXPECT_EQ(view().GetDragMode(), SDRDRAG_ROTATE);
    EXPECT_EQ(mpShell->GetRememberedToolBoxCommand(27095), SID_OBJECT_ROTATE)
        << "the mode's group shows it";
    click(Point(150, 130));
    EXPECT_EQ(currentTool(), qdtest::SID_OBJECT_SELECT);
    EXPECT_EQ(view().GetDragMode(), SDRDRAG_MOVE);
    // (Away from the rotation centre's handle in its middle.) Clicking beside it unmarks it,
    // and a mode with nothing to turn goes back to selecting.
    click(Point(150, 130));
    // Fatal, because the click beside the shape proves nothing about leaving the mode unless the
    // mode was on.
    ASSERT_EQ(currentTool(), SID_OBJECT_ROTATE);
    click(Point(450, 350));
    EXPECT_EQ(marked(), 0u);
    EXPECT_EQ(currentTool(), qdtest::SID_OBJECT_SELECT);
}

TEST_F(DrawTransform, AHandleDraggedAcrossTheMirrorAxisMirrorsTheShape)
{
    // A right triangle with its right angle at the upper left, 200 by 100 pixels.
    const Point aCorners[] = {logic(Point(100, 100)), logic(Point(300, 100)),
                              logic(Point(100, 200))};
    // The order of the points matters below: 0 is the right angle, 1 the upper right corner, 2 the
    // lower left one.
    auto* pTriangle = new QdrPathObj(OBJ_POLY, PolyPolygon(Polygon(3, aCorners)));
    page().InsertObject(pTriangle);
    view().MarkObj(pTriangle, view().GetQdrPageView());
    ASSERT_EQ(run(u".orv:Mirror"), QfxDispatchError::None);
    EXPECT_EQ(view().GetDragMode(), SDRDRAG_MIRROR);
    const Point aAxis = handle(HDL_MIRX);
    EXPECT_NEAR(aAxis.X(), 200, 1);
    // Short of the axis nothing happens; across it the right angle goes to the right.
    drag(handle(HDL_RIGHT), Point(250, 150));
    // The axis is at x = 200, so a pointer at 250 has not crossed it and one at 150 has.
    EXPECT_EQ(pTriangle->GetPathPoly().GetObject(0).GetPoint(0), aCorners[0]);
    drag(handle(HDL_RIGHT), Point(150, 150));
    // (The axis stands on a whole unit: the sides may change places a unit apart.)
    const Polygon& rNow = pTriangle->GetPathPoly().GetObject(0);
    // The axis is upright, so mirroring leaves y untouched and the tolerance applies to x alone.
    const auto near = [](const Point& a, const Point& b)
    { return std::abs(a.X() - b.X()) <= 1 && a.Y() == b.Y(); };
    // Mirrored about x = 200, the pixel (100, 100) becomes (300, 100) and the reverse, while (100,
    // 200) becomes (300, 200). The points keep their indexes, so point 0 is now where corner 1
    // was.
    EXPECT_TRUE(near(rNow.GetPoint(0), aCorners[1]));
    EXPECT_TRUE(near(rNow.GetPoint(1), aCorners[0]));
    EXPECT_TRUE(near(rNow.GetPoint(2), Point(aCorners[1].X(), aCorners[2].Y())));
    look("mirrored.png");
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(pTriangle->GetPathPoly().GetObject(0).GetPoint(0), aCorners[0]);
}

TEST_F(DrawTransform, ShearAndCrookOfferToMakeTheShapesCurvesFirst)
{
    const struct Case
    {
        const char16_t* pCommand;
        sal_uInt16 nSlot;
        short nAnswer;
    } aCases[] = {
        {u".orv:Shear", SID_OBJECT_SHEAR, RET_YES},
        {u".orv:CrookRotate", SID_OBJECT_CROOK_ROTATE, RET_NO},
        {u".orv:CrookSlant", SID_OBJECT_CROOK_SLANT, RET_YES},
        {u".orv:CrookStretch", SID_OBJECT_CROOK_STRETCH, RET_NO},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(rtl::OUString(c.pCommand).toUtf8().getStr());
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        QdrObject* pRect = drawRect(Point(100, 100), Point(300, 200));
        ASSERT_NE(pRect, nullptr);
        // Clears the boxes logged by the previous case, so that the count of one below is this
        // command's own question.
        ModalScript::Reset();
        // The answer has to be queued before the command runs, since the box is answered from the
        // script while the command is still executing.
        ModalScript::PushAnswer(c.nAnswer);
        ASSERT_EQ(run(c.pCommand), QfxDispatchError::None);
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        EXPECT_EQ(ModalScript::GetShown()[0].aKind, rtl::OUString(u"QueryBox"));
        EXPECT_EQ(ModalScript::GetShown()[0].aMessage,
                  rtl::OUString(u"The selected objects cannot be bent or slanted as they are. "
                                u"Convert them to curves?"));
        // Masked, because the style may carry other bits beside the buttons.
        EXPECT_EQ(ModalScript::GetShown()[0].nStyle & WB_YES_NO, WB_YES_NO);
        EXPECT_EQ(currentTool(), c.nSlot) << "the mode is taken either way";
        const bool bConverted = c.nAnswer == RET_YES;
        ASSERT_EQ(page().GetObjCount(), 1u);
        // Looked up through obj(0) and not pRect, because converting puts a path object in the
        // rectangle's place.
        EXPECT_EQ(obj(0)->GetObjIdentifier(), bConverted ? OBJ_PATHFILL : OBJ_RECT);
        EXPECT_EQ(marked(), 1u);
        if (!bConverted)
            continue;
        // Now the upper edge's handle slants or bends the curve.
        const Rectangle aBefore = obj(0)->GetSnapRect();
        // Shearing slides the upper edge sideways by 50 pixels, whereas the crook mode pulls its
        // middle down by 30.
        const Point aUpper = handle(HDL_UPPER);
        drag(aUpper, c.nSlot == SID_OBJECT_SHEAR ? Point(aUpper.X() + 50, aUpper.Y())
                                                 : Point(aUpper.X(), aUpper.Y() + 30));
        EXPECT_NE(obj(0)->GetSnapRect(), aBefore);
        look(c.nSlot == SID_OBJECT_SHEAR ? "sheared.png" : "bent.png");
        EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
        // aBefore was taken after the conversion, so this one undo takes back the drag and leaves
        // the shape a curve.
        EXPECT_EQ(obj(0)->GetSnapRect(), aBefore);
    }
    // 3D bodies are never slanted: nothing is asked when one is among the marked (the menu
    // state does not offer the command then; the check itself holds too).
    ModalScript::Reset();
    // The last case answered no, so the page still holds a plain rectangle; the cube becomes the
    // second object.
    ASSERT_EQ(run(u".orv:Cube"), QfxDispatchError::None);
    drag(Point(320, 100), Point(420, 200));
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    ASSERT_EQ(marked(), 2u);
    EXPECT_FALSE(enabled(SID_OBJECT_SHEAR));
    // Called directly, as the command is disabled at this point and the check would otherwise not
    // be reached. No answer is queued, since no box is expected.
    qd::CheckCrookAndShear(*mpShell, SID_OBJECT_SHEAR);
    EXPECT_TRUE(ModalScript::GetShown().empty());
    EXPECT_EQ(obj(0)->GetObjIdentifier(), OBJ_RECT) << "nothing converted";
    while (page().GetObjCount())
        delete page().RemoveObject(0);
    ASSERT_NE(drawRect(Point(100, 100), Point(300, 200)), nullptr);

    // Curves need no question.
    ModalScript::Reset();
    ModalScript::PushAnswer(RET_YES);
    ASSERT_EQ(run(u".orv:Shear"), QfxDispatchError::None);
    // Drops the question that turned the rectangle into a curve, so that the log shows just what
    // the next mode asks.
    ModalScript::Reset();
    // Leaves the shear mode first, so that the crook mode is entered afresh with the curve marked.
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    ASSERT_EQ(run(u".orv:CrookRotate"), QfxDispatchError::None);
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(DrawTransform, CtrlWithTheCopySettingDragsACopy)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_NE(pRect, nullptr);
    const Rectangle aStart = pRect->GetLogicRect();
    // Without the setting Ctrl moves.
    drag(Point(150, 130), Point(250, 130), KEY_MOD1);
    EXPECT_EQ(page().GetObjCount(), 1u);
    EXPECT_NE(pRect->GetLogicRect(), aStart);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);

    mpShell->GetFrameView()->GetSettings().bDragWithCopy = true;
    // Ctrl also turns the snapping round: with the grid on it is off, so the copy lands where
    // the pointer leaves it.
    mpShell->GetFrameView()->GetSettings().bSnapToGrid = true;
    drag(Point(150, 130), Point(250, 130), KEY_MOD1);
    ASSERT_EQ(page().GetObjCount(), 2u);
    EXPECT_EQ(pRect->GetLogicRect(), aStart) << "the original stays";
    // The difference of two converted positions, not one converted distance, so that the window's
    // origin cancels out. The copy must stand exactly 100 pixels to the right in logical units.
    EXPECT_EQ(obj(1)->GetLogicRect().Left() - aStart.Left(),
              logic(Point(250, 130)).X() - logic(Point(150, 130)).X());
    // The marking passes to the copy. The plain drag that follows starts at (250, 130), inside the
    // copy and outside the original.
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), obj(1));
    // A plain drag still moves.
    drag(Point(250, 130), Point(250, 230));
    EXPECT_EQ(page().GetObjCount(), 2u);
    // Two steps to take back, latest first: the plain move, then the copy itself, after which one
    // object is left.
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 1u);
}

TEST_F(DrawTransform, TheGradientsEndHandleTurnsItAndTheStateFollowsTheFill)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(300, 200));
    ASSERT_NE(pRect, nullptr);
    EXPECT_FALSE(enabled(SID_OBJECT_GRADIENT)) << "a plain fill";
    EXPECT_TRUE(enabled(SID_OBJECT_TRANSPARENCE));
    pRect->SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
    pRect->SetMergedItem(XFillGradientItem(rtl::OUString(), XGradient()));
    // The fill was set on the object itself and not by a command, so the shell has to be told that
    // its states are out of date.
    mpShell->Invalidate();
    EXPECT_TRUE(enabled(SID_OBJECT_GRADIENT));
    ASSERT_EQ(run(u".orv:InteractiveGradient"), QfxDispatchError::None);
    EXPECT_EQ(view().GetDragMode(), SDRDRAG_GRADIENT);
    const Point aStart = handle(HDL_GRADSTART);
    // The start handle at the middle of the upper edge goes with an angle of 0, a gradient running
    // from top to bottom.
    EXPECT_NEAR(aStart.X(), 200, 1);
    EXPECT_NEAR(aStart.Y(), 100, 1);
    // The end dragged level with the start: the gradient runs across.
    drag(handle(HDL_GRADEND), Point(300, aStart.Y()));
    // Fetches the item again on each call, because the drag and the undo both change the gradient.
    const auto angle = [pRect]
    {
        return static_cast<const XFillGradientItem&>(pRect->GetMergedItem(XATTR_FILLGRADIENT))
            .GetGradientValue()
            .nAngle;
    };
    // Gradient angles are in tenths of a degree, unlike the rotation's hundredths: 900 is a
    // quarter turn, and the tolerance is half a degree.
    EXPECT_NEAR(angle(), 900, 5);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(angle(), 0);
}

TEST_F(DrawTransform, ModesAndOneShotsAreOfferedForWhatIsMarked)
{
    const sal_uInt16 aCrooks[] = {SID_OBJECT_CROOK_ROTATE, SID_OBJECT_CROOK_SLANT,
                                  SID_OBJECT_CROOK_STRETCH};
    for (sal_uInt16 nSlot : aCrooks)
        EXPECT_FALSE(enabled(nSlot)) << "nothing to bend: " << nSlot;
    EXPECT_FALSE(enabled(SID_CONVERT_TO_CONTOUR));
    EXPECT_FALSE(enabled(SID_OBJECT_TRANSPARENCE));
    QdrObject* pFirst = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_NE(pFirst, nullptr);
    for (sal_uInt16 nSlot : aCrooks)
        EXPECT_TRUE(enabled(nSlot)) << "a rectangle can become a curve: " << nSlot;
    EXPECT_TRUE(enabled(SID_CONVERT_TO_CONTOUR));
    EXPECT_TRUE(enabled(SID_OBJECT_ROTATE));
    EXPECT_TRUE(enabled(SID_OBJECT_SHEAR));
    EXPECT_FALSE(enabled(SID_REVERSE_ORDER)) << "one object has no order to reverse";

    // Two: reversed in one undo step.
    QdrObject* pSecond = drawRect(Point(300, 100), Point(400, 160));
    // Needed because a freshly drawn shape is marked alone; reversing takes at least two.
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    EXPECT_TRUE(enabled(SID_REVERSE_ORDER));
    EXPECT_FALSE(enabled(SID_OBJECT_TRANSPARENCE)) << "two objects";
    ASSERT_EQ(run(u".orv:ReverseOrder"), QfxDispatchError::None);
    // obj() counts in the page's stacking order, so the shape drawn first now has the higher
    // index.
    EXPECT_EQ(obj(0), pSecond);
    EXPECT_EQ(obj(1), pFirst);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(obj(0), pFirst);
}

TEST_F(DrawTransform, TheContourOfAShapeIsSavedAsAPolygonAnotherProgramReads)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_NE(pRect, nullptr);
    // Kept as a copy, since the conversion takes the rectangle off the page.
    const Rectangle aRect = pRect->GetLogicRect();
    ASSERT_EQ(run(u".orv:convert_to_contour"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0)->GetObjIdentifier(), OBJ_POLY);
    EXPECT_TRUE(obj(0)->GetSnapRect().IsInside(aRect)) << "the line's width goes round it";
    // The script prints the local name of each child of the first page that is in the drawing
    // namespace, which leaves out children of other kinds. A single line "polygon" thus shows both
    // that there is one shape and that it was not written as a path.
    const std::string aSaved = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for node in page.childNodes:
    if node.qname[0] == 'urn:oasis:names:tc:opendocument:xmlns:drawing:1.0':
        print(node.qname[1])
)");
    EXPECT_EQ(aSaved, "polygon\n");
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    // Undo brings back the very same object, not an equal one, so pointers taken before the
    // command are good again.
    EXPECT_EQ(obj(0), pRect);
}
// 96 x 48 pixels, the left half red, the right half blue.
Bitmap halves()
{
    Bitmap aBmp(Size(96, 48), 24);
    Bitmap::ScopedWriteAccess pAcc(aBmp);
    for (long y = 0; y < 48; ++y)
        for (long x = 0; x < 96; ++x)
            pAcc->SetPixel(y, x, x < 48 ? BitmapColor(255, 0, 0) : BitmapColor(0, 0, 255));
    return aBmp;
}

// Left, top, right, bottom.
std::vector<sal_Int32> cropsOf(const QdrObject& rObj)
{
    // The order has to match aCut and aMoved in the crop test and the literal lists compared with
    // this result.
    std::vector<sal_Int32> a;
    for (sal_uInt16 n : {QDRATTR_GRAFCROP_LEFT, QDRATTR_GRAFCROP_TOP, QDRATTR_GRAFCROP_RIGHT,
                         QDRATTR_GRAFCROP_BOTTOM})
        a.push_back(static_cast<const QfxInt32Item&>(rObj.GetMergedItem(n)).GetValue());
    return a;
}

TEST_F(DrawTransform, TheCropModeIsOfferedForOnePictureAndItsHandlesCutItsSides)
{
    EXPECT_FALSE(enabled(SID_OBJECT_CROP)) << "nothing marked";
    QdrObject* pRect = drawRect(Point(100, 300), Point(200, 360));
    ASSERT_NE(pRect, nullptr);
    EXPECT_FALSE(enabled(SID_OBJECT_CROP)) << "a rectangle";
    auto* pGraf = new QdrGrafObj(Graphic(halves()), Rectangle(Point(2000, 2000), Size(5080, 2540)));
    page().InsertObject(pGraf);
    view().MarkObj(pGraf, view().GetQdrPageView());
    EXPECT_FALSE(enabled(SID_OBJECT_CROP)) << "a picture beside the rectangle";
    // MarkObj adds to the marking, so the rectangle must be unmarked before the picture can be the
    // one marked object.
    view().UnmarkAllObj();
    view().MarkObj(pGraf, view().GetQdrPageView());
    EXPECT_TRUE(enabled(SID_OBJECT_CROP)) << "one picture";
    ASSERT_EQ(run(u".orv:Crop"), QfxDispatchError::None);
    EXPECT_EQ(currentTool(), SID_OBJECT_CROP);
    EXPECT_EQ(view().GetDragMode(), SDRDRAG_CROP);

    // The reference for all the cases; it holds because each case ends by undoing its drag.
    const Rectangle aFrame = pGraf->GetLogicRect();
    const struct Case
    {
        QdrHdlKind eHdl;
        Size aBy;     // pixels
        bool aCut[4]; // left, top, right, bottom
    } aCases[] = {
        {HDL_LEFT, {30, 0}, {true, false, false, false}},
        {HDL_UPPER, {0, 20}, {false, true, false, false}},
        {HDL_RIGHT, {-30, 0}, {false, false, true, false}},
        {HDL_LOWER, {0, -20}, {false, false, false, true}},
        {HDL_LWRGT, {-20, -10}, {false, false, true, true}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.eHdl);
        const Point aFrom = handle(c.eHdl);
        drag(aFrom, Point(aFrom.X() + c.aBy.Width(), aFrom.Y() + c.aBy.Height()));
        EXPECT_EQ(currentTool(), SID_OBJECT_CROP) << "the mode stays";
        const Rectangle aCut = pGraf->GetLogicRect();
        const std::vector<sal_Int32> aCrops = cropsOf(*pGraf);
        // Each side cuts off as much of the picture as it moved in: the picture keeps its scale.
        const std::vector<long> aMoved{aCut.Left() - aFrame.Left(), aCut.Top() - aFrame.Top(),
                                       aFrame.Right() - aCut.Right(),
                                       aFrame.Bottom() - aCut.Bottom()};
        // Differences are taken so that inward is positive on all four sides. Dragging the left
        // handle 30 pixels to the right gives {d, 0, 0, 0}, d being those 30 pixels in logical
        // units, and the left crop must equal d exactly.
        EXPECT_EQ(std::vector<long>(aCrops.begin(), aCrops.end()), aMoved);
        // The comparison above would also pass if nothing had moved and all values were zero; this
        // one demands a cut on the expected sides and none on the others.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(aCrops[i] > 0, c.aCut[i]) << "side " << i;
        if (c.eHdl == HDL_LEFT)
            look("cropped-left.png");
        EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
        EXPECT_EQ(pGraf->GetLogicRect(), aFrame);
        // Frame and crop have to return together in one undo; the frame alone would show the
        // picture at another scale.
        EXPECT_EQ(cropsOf(*pGraf), (std::vector<sal_Int32>{0, 0, 0, 0}));
    }
}

TEST_F(DrawTransform, APicturesCropIsSavedAsItsClipAndReadBack)
{
    // The picture's own size is 96 x 48 pixels, 2.54 x 1.27 cm; the frame shows it at twice
    // that, with 2 cm of the frame's scale cut off on the left and 0.5 cm at the bottom.
    auto* pGraf = new QdrGrafObj(Graphic(halves()), Rectangle(Point(4000, 2000), Size(3080, 2040)));
    page().InsertObject(pGraf);
    // Crops are in hundredths of a millimetre at the frame's scale. The uncropped picture would be
    // 3080 + 2000 = 5080 wide and 2040 + 500 = 2540 high, twice its own 2540 by 1270.
    pGraf->SetMergedItem(QfxInt32Item(QDRATTR_GRAFCROP_LEFT, 2000));
    pGraf->SetMergedItem(QfxInt32Item(QDRATTR_GRAFCROP_BOTTOM, 500));

    const quortest::TempDir aTempDir("qd-crop");
    const std::string aDir = aTempDir.path().string();
    const std::string aPath = aDir + "/cropped.odp";
    ASSERT_TRUE(qdtest::SavePackage(maDoc, aPath));
    std::string aOut;
    // The script goes from the picture's frame to its automatic style by name and prints the clip
    // stored there. If Python fails, the exit code is not 0 and the captured output is shown in
    // the message.
    EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", R"(
import sys
from odf.opendocument import load
from odf import draw, style
from odf.namespaces import DRAWNS, FONS
doc = load(sys.argv[1])
styles = {s.getAttrNS('urn:oasis:names:tc:opendocument:xmlns:style:1.0', 'name'): s
          for s in doc.automaticstyles.getElementsByType(style.Style)}
for frame in doc.getElementsByType(draw.Frame):
    if frame.getElementsByType(draw.Image):
        props = styles[frame.getAttrNS(DRAWNS, 'style-name')].getElementsByType(style.GraphicProperties)[0]
        print(props.attributes.get((FONS, 'clip')))
)",
                             aPath},
                            &aOut),
              0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    // The clip lists top, right, bottom, left and is measured at the picture's own size, half the
    // frame's scale: the bottom crop of 500 is written as 0.250cm and the left one of 2000 as
    // 1.000cm.
    EXPECT_EQ(aOut, "rect(0.000cm, 0.000cm, 0.250cm, 1.000cm)\n");

    // A fresh document, so that what is compared below can come from the saved file alone.
    QdDrawDocument aLoaded(DOCUMENT_TYPE_IMPRESS);
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aPath, nError)) << nError;
    const QdrPage* pPage = aLoaded.GetQdPage(0, PK_STANDARD);
    ASSERT_NE(pPage, nullptr);
    const QdrObject* pRead = nullptr;
    // Searched by type, because the page may hold other objects beside the picture and its
    // position is not assumed.
    for (sal_uInt32 i = 0; i < pPage->GetObjCount(); ++i)
        if (pPage->GetObj(i)->GetObjIdentifier() == OBJ_GRAF)
            pRead = pPage->GetObj(i);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetLogicRect(), pGraf->GetLogicRect());
    // Reading has to scale the clip up again: 1.000cm at the picture's size gives back 2000 in the
    // frame, and 0.250cm gives 500.
    EXPECT_EQ(cropsOf(*pRead), (std::vector<sal_Int32>{2000, 0, 0, 500}));
}
} // namespace
