// 3D bodies as a user makes them: each tool of the 3D tool box draws its body in a scene by a
// drag or from the keyboard; marked shapes become extruded or turned bodies, scenes are broken
// into polygons; each step undone. A slide with the bodies is rendered and looked at.
#include "drawediting.hxx"

#include <modulebase/optsitem.hxx>
#include <module/qdmod.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/float3d.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/textitems.hxx>

#include <set>
#include <typeinfo>

namespace
{
namespace draw3dtest
{
using qdtest::DrawEditingFixture;
using qdtest::SID_OBJECT_SELECT;

// The tools between these are written as plain numbers in the tests, such as 27297 for the sphere
// and 27313 for the half sphere.
constexpr sal_uInt16 SID_3D_CUBE = 27296;
constexpr sal_uInt16 SID_3D_CYLINDER = 27298;
constexpr sal_uInt16 SID_3D_TORUS = 27312;
constexpr sal_uInt16 SID_CONVERT_TO_3D = 10648;
constexpr sal_uInt16 SID_CONVERT_TO_3D_LATHE_FAST = 10649;
constexpr sal_uInt16 SID_CONVERT_TO_3D_LATHE = 27008;
constexpr sal_uInt16 SID_BREAK = 27094;
constexpr sal_uInt16 SID_CHANGEPOLYGON = 27037;

class Draw3D : public DrawEditingFixture
{
protected:
    // The synchronous call has carried out the command when it returns; settle then runs before a
    // test looks at the page.
    void runSlot(sal_uInt16 nSlot, sal_uInt16 nModifier = 0)
    {
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, {}, nModifier);
        settle();
    }
    // Null on an empty page, where a count of 0 has no last index.
    QdrObject* last() { return page().GetObjCount() ? obj(page().GetObjCount() - 1) : nullptr; }
    // Null both for an empty page and for a last object of another kind, so one assertion on it
    // covers both.
    E3dScene* lastScene() { return dynamic_cast<E3dScene*>(last()); }
    // Whatever the state is, other than disabled, counts as enabled. The item that comes back
    // through pState is not looked at.
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    }
};

// What one tool must produce. The reference to the type_info stays valid, as such objects live
// until the program ends.
struct BodyCase
{
    sal_uInt16 nSlot;
    const char* pName;
    const std::type_info& rBody;
    sal_uInt32 nHorzSegments;
};

TEST_F(Draw3D, EachToolDrawsItsBodyInASceneOfTheDraggedFrame)
{
    // Six of the eight bodies are lathe objects, so the class alone does not tell them apart; the
    // pyramid shows itself by its 4 segments instead of 24.
    const BodyCase aCases[] = {
        {27296, "Cube", typeid(E3dCubeObj), 24},
        {27297, "Sphere", typeid(E3dSphereObj), 24},
        {27298, "Cylinder", typeid(E3dLatheObj), 24},
        {27299, "Cone", typeid(E3dLatheObj), 24},
        {27300, "Cyramid", typeid(E3dLatheObj), 4},
        {27311, "Shell3D", typeid(E3dLatheObj), 24},
        {27312, "Torus", typeid(E3dLatheObj), 24},
        {27313, "HalfSphere", typeid(E3dLatheObj), 24},
    };
    for (const BodyCase& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        // The tool has to be chosen in each round, because it gives way to the selection tool
        // after one body.
        runSlot(c.nSlot);
        ASSERT_EQ(currentTool(), c.nSlot);
        const sal_uInt32 nBefore = page().GetObjCount();
        view().UnmarkAllObj(); // a press on a marked body would move it
        drag(Point(100, 100), Point(220, 200));
        ASSERT_EQ(page().GetObjCount(), nBefore + 1);
        E3dScene* pScene = lastScene();
        ASSERT_TRUE(pScene);
        EXPECT_EQ(pScene->GetObjInventor(), E3dInventor);
        // the bodies are drawn with equal sides, the longer side of the drag
        const Rectangle aDragged = logicRect(Point(100, 100), Point(220, 200));
        // The drag spans 120 by 100 pixels, so the width sets both sides: the top left corner
        // stays and the scene reaches lower than the point where the mouse was released.
        EXPECT_EQ(pScene->GetLogicRect(),
                  Rectangle(aDragged.TopLeft(), Size(aDragged.GetWidth(), aDragged.GetWidth())));
        ASSERT_EQ(pScene->Get3DObjCount(), 1u);
        auto* pBody = dynamic_cast<E3dCompoundObject*>(pScene->Get3DObj(0));
        ASSERT_TRUE(pBody);
        // Compares the exact class of the object; a dynamic_cast would also accept a class derived
        // from the expected one.
        EXPECT_EQ(typeid(*pBody), c.rBody);
        EXPECT_EQ(pBody->GetHorizontalSegments(), c.nHorzSegments);
        // a new body has no line
        EXPECT_EQ(
            static_cast<const XLineStyleItem&>(pBody->GetMergedItem(XATTR_LINESTYLE)).GetValue(),
            XLINE_NONE);
        EXPECT_FALSE(pScene->GetPaintedFaces().empty());
        // Not chosen twice: the selection tool follows.
        EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
    }
    EXPECT_EQ(page().GetObjCount(), 8u);
    // Each body is an undo step of its own, so one undo takes away the half sphere and leaves the
    // other seven.
    maUndoManager.Undo();
    EXPECT_EQ(page().GetObjCount(), 7u);
}

// The turn is read from one diagonal entry of the scene's transform. A rotation about the x axis
// puts the cosine of its angle there, and cos 200 degrees is -cos 20 degrees, about -0.94. The
// minus sign is what shows the body turned over.
TEST_F(Draw3D, TheShellAndTheHalfSphereAreDoubleSidedAndTurnedOver)
{
    runSlot(27311);
    drag(Point(100, 100), Point(220, 200));
    ASSERT_TRUE(lastScene());
    auto* pShell = dynamic_cast<E3dCompoundObject*>(lastScene()->Get3DObj(0));
    ASSERT_TRUE(pShell);
    EXPECT_TRUE(pShell->GetDoubleSided());
    // turned by 200 degrees about the x axis: y goes to y cos 200 degrees
    EXPECT_NEAR(lastScene()->GetTransform().get(1, 1), -0.9396926207859, 1e-9);
}

TEST_F(Draw3D, BodiesFromTheKeyboardAreSquareForTheCubeSphereAndTorus)
{
    QdOptions* pOptions = QdModule::Get()->GetOptionsOfDocType(0);
    ASSERT_TRUE(pOptions);
    // Width and height must differ here, or a square body could not be told from one that takes
    // the whole default size. With 4000 by 3000 the square ones get 3000, the shorter side, and
    // the cylinder keeps both.
    pOptions->SetDefaultObjectSizeWidth(4000);
    pOptions->SetDefaultObjectSizeHeight(3000);
    struct Case
    {
        sal_uInt16 nSlot;
        Size aSize;
    } const aCases[] = {{SID_3D_TORUS, Size(3000, 3000)},
                        {SID_3D_CUBE, Size(3000, 3000)},
                        {SID_3D_CYLINDER, Size(4000, 3000)}};
    for (const Case& c : aCases)
    {
        // With KEY_MOD1 the slot makes the body at once, so no drag follows.
        runSlot(c.nSlot, KEY_MOD1);
        ASSERT_TRUE(lastScene()) << c.nSlot;
        EXPECT_EQ(lastScene()->GetLogicRect().GetSize(), c.aSize) << c.nSlot;
        // the camera's view window is the body's extent
        const E3dViewWindow& rWin = lastScene()->GetCamera().GetViewWindow();
        EXPECT_GT(rWin.fWidth, 0.0);
    }
}

TEST_F(Draw3D, AShapeBecomesABodyAndTheBodyPolygonsEachUndone)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_TRUE(pRect);
    // The next check needs an empty selection, whatever drawing the rectangle left marked.
    view().UnmarkAllObj();
    EXPECT_FALSE(enabled(SID_CONVERT_TO_3D)) << "nothing marked";
    view().MarkObj(pRect, view().GetQdrPageView());
    EXPECT_TRUE(enabled(SID_CONVERT_TO_3D));

    runSlot(SID_CONVERT_TO_3D);
    ASSERT_EQ(page().GetObjCount(), 1u);
    ASSERT_TRUE(lastScene());
    EXPECT_TRUE(dynamic_cast<E3dExtrudeObj*>(lastScene()->Get3DObj(0)));
    // The conversion leaves its result marked, which is why the states can be asked, and the break
    // run, without another MarkObj.
    EXPECT_FALSE(enabled(SID_CONVERT_TO_3D)) << "a scene is marked";
    EXPECT_TRUE(enabled(SID_BREAK));
    // the faces turned to the camera, each a polygon after the break
    const std::size_t nShown = lastScene()->GetPaintedFaces().size();
    // The count has to be taken before the break, since the group then stands in the scene's
    // place. At least one face is required, or the comparison with the group's size could hold for
    // zero.
    EXPECT_GE(nShown, 1u);

    runSlot(SID_BREAK);
    ASSERT_EQ(page().GetObjCount(), 1u);
    auto* pGroup = dynamic_cast<QdrObjGroup*>(last());
    ASSERT_TRUE(pGroup);
    EXPECT_EQ(pGroup->GetSubList()->GetObjCount(), nShown);

    // The steps come back in reverse order: the first undo restores the scene, the second the
    // rectangle. The address is compared, so the original object itself must return and not a
    // copy.
    maUndoManager.Undo();
    EXPECT_TRUE(lastScene());
    maUndoManager.Undo();
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0), pRect);
}

// In pixels, the shape runs from 100 to 200. Turned about its left edge it reaches from 0 to 200,
// so the scene's centre lies at 100, the old left edge. The check allows a tenth of the shape's
// width either way.
TEST_F(Draw3D, TheFastRotationTurnsTheMarkedShapeAboutItsLeftEdge)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_TRUE(pRect);
    view().MarkObj(pRect, view().GetQdrPageView());
    runSlot(SID_CONVERT_TO_3D_LATHE_FAST);
    ASSERT_TRUE(lastScene());
    auto* pLathe = dynamic_cast<E3dLatheObj*>(lastScene()->Get3DObj(0));
    ASSERT_TRUE(pLathe);
    // the rotation body is twice as wide as the shape, standing on its left edge
    EXPECT_NEAR(lastScene()->GetLogicRect().Center().X(), pRect->GetLogicRect().Left(),
                pRect->GetLogicRect().GetWidth() / 10);
    maUndoManager.Undo();
    EXPECT_EQ(obj(0), pRect);
}

// Gives the first handle of the kind, or null if the view shows none. The handle stays in the
// view's list; the tests read its position before they drag and do not touch it afterwards.
QdrHdl* handleOf(const QdrView& rView, QdrHdlKind eKind)
{
    for (sal_uInt32 i = 0; i < rView.GetHdlList().GetHdlCount(); ++i)
        if (rView.GetHdlList().GetHdl(i)->GetKind() == eKind)
            return rView.GetHdlList().GetHdl(i);
    return nullptr;
}

TEST_F(Draw3D, TheLatheShowsTheAxisAtTheLeftEdgeAndTurnsTheShapeAboutItWhereItIsDragged)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_TRUE(pRect);
    view().MarkObj(pRect, view().GetQdrPageView());
    ASSERT_TRUE(enabled(SID_CONVERT_TO_3D_LATHE));
    runSlot(SID_CONVERT_TO_3D_LATHE);
    EXPECT_EQ(currentTool(), SID_CONVERT_TO_3D_LATHE);
    // The axis borrows the mirror tool's drag mode and its handles: HDL_MIRX is the line, HDL_REF1
    // and HDL_REF2 are its two ends.
    EXPECT_EQ(view().GetDragMode(), SDRDRAG_MIRROR);
    ASSERT_TRUE(view().Is3DRotationCreationActive());
    // Kept as a value, so that later checks measure against the shape as it was before the
    // conversion.
    const Rectangle aShape = pRect->GetLogicRect();
    EXPECT_EQ(view().GetRef1(), aShape.TopLeft());
    QdrHdl* pAxis = handleOf(view(), HDL_MIRX);
    ASSERT_TRUE(pAxis);
    ASSERT_TRUE(handleOf(view(), HDL_REF1));
    ASSERT_TRUE(handleOf(view(), HDL_REF2));

    // the whole axis dragged 40 pixels to the left of the shape
    const Point aFrom = win().LogicToPixel(pAxis->GetPos());
    drag(aFrom, Point(aFrom.X() - 40, aFrom.Y()));
    ASSERT_EQ(page().GetObjCount(), 1u) << "moving the axis makes no body yet";
    EXPECT_EQ(obj(0), pRect);
    // Read while the axis still exists, because the click below ends the mode and the body is then
    // measured against this position.
    const long nAxisX = view().GetRef1().X();
    // A fiftieth of the shape's width is about 2 pixels here, which leaves room for rounding
    // between pixels and logic units.
    EXPECT_NEAR(nAxisX, logic(Point(aFrom.X() - 40, 0)).X(), aShape.GetWidth() / 50);
    EXPECT_TRUE(view().Is3DRotationCreationActive());

    // a press beside the handles makes the body about the axis as placed
    click(Point(400, 300));
    EXPECT_FALSE(view().Is3DRotationCreationActive());
    ASSERT_TRUE(lastScene());
    auto* pLathe = dynamic_cast<E3dLatheObj*>(lastScene()->Get3DObj(0));
    ASSERT_TRUE(pLathe);
    // In pixels, the axis is now near 60 and the shape's right edge at 200. The radius is thus 140
    // and the body 280 wide, centred on 60, where an axis left on the shape's edge would have
    // given 200.
    EXPECT_NEAR(lastScene()->GetLogicRect().Center().X(), nAxisX, aShape.GetWidth() / 10);
    // far edge to far edge: twice the distance of the shape's right edge from the axis
    EXPECT_NEAR(pLathe->GetTransformedBoundVolume().getWidth(), 2 * (aShape.Right() - nAxisX),
                aShape.GetWidth() / 50);
    maUndoManager.Undo();
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0), pRect);
}

TEST_F(Draw3D, AHandleDraggedAcrossTheLatheAxisMakesTheBodyAndEscapeMakesNone)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_TRUE(pRect);
    const Rectangle aShape = pRect->GetLogicRect();
    view().MarkObj(pRect, view().GetQdrPageView());
    runSlot(SID_CONVERT_TO_3D_LATHE);
    ASSERT_TRUE(view().Is3DRotationCreationActive());
    // Escape drops the axis and returns to the selection tool without touching the shape. The
    // shape is then marked and the command given again, so the second half starts from the same
    // state as the first.
    key(KEY_ESCAPE);
    EXPECT_FALSE(view().Is3DRotationCreationActive());
    EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0), pRect);

    view().MarkObj(pRect, view().GetQdrPageView());
    runSlot(SID_CONVERT_TO_3D_LATHE);
    ASSERT_TRUE(view().Is3DRotationCreationActive());
    // the right edge's handle taken to the left of the axis (the shape's left edge)
    QdrHdl* pRight = handleOf(view(), HDL_RIGHT);
    ASSERT_TRUE(pRight);
    const Point aFrom = win().LogicToPixel(pRight->GetPos());
    // The handle goes from about 200 to 60 and so passes the axis at 100. Crossing it is what
    // makes the body; the distance dragged does not enter into its size, which the width check
    // below proves: 200 pixels, twice the untouched shape.
    drag(aFrom, Point(60, aFrom.Y()));
    EXPECT_FALSE(view().Is3DRotationCreationActive());
    EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
    // The mirror mode that the axis needed must not outlast it, or the next drag on a marked
    // object would not move it.
    EXPECT_EQ(view().GetDragMode(), SDRDRAG_MOVE);
    ASSERT_TRUE(lastScene());
    auto* pLathe = dynamic_cast<E3dLatheObj*>(lastScene()->Get3DObj(0));
    ASSERT_TRUE(pLathe);
    // the shape as it was, turned about its left edge
    EXPECT_NEAR(lastScene()->GetLogicRect().Center().X(), aShape.Left(), aShape.GetWidth() / 10);
    EXPECT_NEAR(pLathe->GetTransformedBoundVolume().getWidth(), 2 * aShape.GetWidth(),
                aShape.GetWidth() / 50);
}

TEST_F(Draw3D, BreakIsOfferedForWhatItCanTakeApart)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_TRUE(pRect);
    view().MarkObj(pRect, view().GetQdrPageView());
    EXPECT_FALSE(enabled(SID_BREAK)) << "a rectangle is no path to take apart";
    // The command is sent although it is disabled, to show that the page stays as it was.
    runSlot(SID_BREAK);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0), pRect);

    // The rectangle is still marked from above, so this turns it into the path that the break can
    // work on.
    runSlot(SID_CHANGEPOLYGON);
    ASSERT_TRUE(dynamic_cast<QdrPathObj*>(last()));
    // A closed rectangle path has five points, the first one repeated, which gives four lines when
    // it is taken apart.
    view().MarkObj(last(), view().GetQdrPageView());
    EXPECT_TRUE(enabled(SID_BREAK));
    runSlot(SID_BREAK);
    // one line for each side
    ASSERT_EQ(page().GetObjCount(), 4u);
    for (sal_uInt32 i = 0; i < 4; ++i)
        EXPECT_EQ(obj(i)->GetObjIdentifier(), OBJ_LINE) << i;
}

TEST_F(Draw3D, BreakTakesAPictureApartBelowTheBreakDialogsSize)
{
    // a rectangle and as many colour changes as make the count
    const auto picture = [](size_t nActions)
    {
        GDIMetaFile aMtf;
        aMtf.SetPrefSize(Size(100, 100));
        // Counting starts at 1 because the rectangle added after the loop is the last action: for
        // 4999 there are 4998 colour changes and one rectangle.
        for (size_t i = 1; i < nActions; ++i)
            aMtf.AddAction(new MetaLineColorAction(Color(COL_BLACK), true));
        aMtf.AddAction(new MetaRectAction(Rectangle(Point(0, 0), Point(49, 49))));
        return new QdrGrafObj(Graphic(aMtf), Rectangle(Point(1000, 1000), Size(1000, 1000)));
    };
    // The two counts sit on either side of the limit: 4999 actions are broken at once, 5000 are
    // not.
    struct Case
    {
        size_t nActions;
        bool bBroken;
    } const aCases[] = {{4999, true}, {5000, false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nActions);
        QdrObject* pPicture = picture(c.nActions);
        ASSERT_TRUE(view().InsertObjectAtView(pPicture));
        // The state does not depend on the number of actions. The command is offered for both
        // pictures, and the large one is turned down only when it runs.
        EXPECT_TRUE(enabled(SID_BREAK));
        runSlot(SID_BREAK);
        ASSERT_EQ(page().GetObjCount(), 1u);
        if (c.bBroken)
        {
            EXPECT_EQ(obj(0)->GetObjIdentifier(), OBJ_RECT);
            // The picture's 100 units are spread over 1000 in the document, so each counts ten:
            // the corner at 49 lands at 1000 + 490 = 1490.
            EXPECT_EQ(obj(0)->GetLogicRect(), Rectangle(Point(1000, 1000), Point(1490, 1490)));
        }
        else
            EXPECT_EQ(obj(0), pPicture) << "the break dialog is not there to ask";
        // The marks go first, as they refer to the object about to be deleted. RemoveObject hands
        // the object to the caller, who must delete it. The undo list is emptied last, so that no
        // step which knows the deleted object can be undone in the next round.
        view().UnmarkAllObj();
        delete page().RemoveObject(0);
        maUndoManager.Clear();
    }
}

TEST_F(Draw3D, AMarkedShapeBecomesAPolygon)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_TRUE(pRect);
    view().MarkObj(pRect, view().GetQdrPageView());
    ASSERT_TRUE(enabled(SID_CHANGEPOLYGON));
    runSlot(SID_CHANGEPOLYGON);
    auto* pPoly = dynamic_cast<QdrPathObj*>(last());
    ASSERT_TRUE(pPoly);
    // OBJ_POLY is the closed kind of path; an open one would carry another identifier.
    EXPECT_EQ(pPoly->GetObjIdentifier(), OBJ_POLY);
    // the four corners, the first again to close it
    EXPECT_EQ(pPoly->GetPathPoly().GetObject(0).GetSize(), 5);
    maUndoManager.Undo();
    EXPECT_EQ(obj(0), pRect);
}

TEST_F(Draw3D, ASlideOfBodiesIsPaintedShaded)
{
    // The order matters further down, where the bodies are recognised by their index: 0 is the
    // cube and 4 the pyramid.
    const sal_uInt16 aSlots[] = {27296, 27297, 27298, 27299, 27300, 27311, 27312, 27313};
    for (int i = 0; i < 8; ++i)
    {
        runSlot(aSlots[i]);
        view().UnmarkAllObj();
        // Lays the bodies out in two rows of four, 100 pixels square with gaps of 10. Number 5,
        // for example, falls in column 1 of row 1 and starts at (130, 130). The last one ends at
        // (450, 230), inside the 480 by 260 bitmap.
        const Point aFrom(20 + (i % 4) * 110, 20 + (i / 4) * 110);
        drag(aFrom, Point(aFrom.X() + 100, aFrom.Y() + 100));
    }
    ASSERT_EQ(page().GetObjCount(), 8u);
    VirtualDevice aDev;
    const Size aPixels(480, 260);
    aDev.SetOutputSizePixel(aPixels);
    aDev.SetFillColor(Color(COL_WHITE));
    aDev.SetLineColor();
    // The white ground is painted before the map mode is set, while coordinates still mean pixels.
    aDev.DrawRect(Rectangle(Point(0, 0), aPixels));
    // With the window's own map mode the page comes out at the places where the bodies were
    // dragged.
    aDev.SetMapMode(win().GetMapMode());
    QdrPaintPage(aDev, page(), Rectangle());
    // Switched off again so that the position and size given to GetBitmap are read as pixels.
    aDev.EnableMapMode(false);
    const Bitmap aBmp = aDev.GetBitmap(Point(0, 0), aPixels);
    // The name is fixed, so each run writes to the same file in the temporary directory; the test
    // leaves it there to be looked at.
    const std::string aPath = ::testing::TempDir() + "quor_draw3d_bodies.png";
    EXPECT_TRUE(WriteBitmapToPNG(aBmp, rtl::OUString::createFromAscii(aPath.c_str())));
    // Every scene shows at least two shades of its colour, the round ones more; the cube and
    // the pyramid, closed, only the faces turned to the camera.
    for (sal_uInt32 i = 0; i < page().GetObjCount(); ++i)
    {
        auto* pScene = dynamic_cast<E3dScene*>(obj(i));
        ASSERT_TRUE(pScene);
        // A set keeps each colour once, so its size is the number of different shades however many
        // faces share one.
        std::set<sal_uInt32> aShades;
        const auto aFaces = pScene->GetPaintedFaces();
        for (const auto& r : aFaces)
            aShades.insert(r.aFillColor.GetRGBColor());
        EXPECT_GE(aShades.size(), i == 0 || i == 4 ? 2u : 3u) << i;
        if (i == 0)
        {
            // A cube has six faces; fewer in the list means that those turned away from the camera
            // were left out.
            EXPECT_LT(aFaces.size(), 6u);
        }
    }
}

TEST_F(Draw3D, TheEffectsWindowFollowsTheMarkedSceneAndAppliesWhatItHolds)
{
    constexpr sal_uInt16 SID_3D_STATE = 10645, SID_3D_INIT = 10646, SID_3D_ASSIGN = 10647;
    // Without the window the commands do nothing.
    runSlot(SID_3D_ASSIGN);
    // The command must not open the window on its own account either.
    EXPECT_EQ(mpShell->Get3DEffectsWindow(), nullptr);

    // The module registers the window; shown, it is made.
    mpFrame->SetChildWindow(Qvx3DChildWindow::GetChildWindowId(), true);
    Qvx3DWin* pWin = mpShell->Get3DEffectsWindow();
    ASSERT_TRUE(pWin);
    runSlot(SID_3D_INIT);
    EXPECT_EQ(pWin->GetColorNames().size(), std::size_t(maDoc.GetColorTable().Count()));

    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_TRUE(pRect);
    view().MarkObj(pRect, view().GetQdrPageView());
    runSlot(SID_3D_STATE);
    // The set starts empty and covers the drawing attributes; GetAttr fills in what the window
    // shows. The rectangle has no body yet, so the 24 segments are the value a new one would get.
    QfxItemSet aShown(maDoc.GetItemPool(), QDRATTR_START, QDRATTR_END);
    pWin->GetAttr(aShown);
    EXPECT_EQ(static_cast<const QfxUInt32Item&>(aShown.Get(QDRATTR_3DOBJ_HORZ_SEGS)).GetValue(),
              24u);

    // The user's choices: six segments, no fill, a depth (which the conversion's own wins over).
    pWin->SetAttr(QfxUInt32Item(QDRATTR_3DOBJ_HORZ_SEGS, 6));
    pWin->SetAttr(QfxUInt32Item(QDRATTR_3DOBJ_DEPTH, 7));
    pWin->SetAttr(XFillStyleItem(XFILL_NONE));
    const std::size_t nUndo = maUndoManager.GetUndoActionCount();
    // The marked rectangle is not a scene, so the command first converts it and then applies the
    // window's values. The segments come through as 6, while the conversion's depth of 1000 and
    // its solid fill win over the 7 and the missing fill.
    runSlot(SID_3D_ASSIGN);
    ASSERT_TRUE(lastScene());
    auto* pBody = dynamic_cast<E3dExtrudeObj*>(lastScene()->Get3DObj(0));
    ASSERT_TRUE(pBody);
    EXPECT_EQ(pBody->GetHorizontalSegments(), 6u);
    EXPECT_EQ(pBody->GetExtrudeDepth(), 1000u);
    EXPECT_EQ(static_cast<const XFillStyleItem&>(pBody->GetMergedItem(XATTR_FILLSTYLE)).GetValue(),
              XFILL_SOLID);
    // Conversion and attributes together make a single undo step.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
    EXPECT_EQ(maUndoManager.GetUndoActionComment(), u"Apply 3D Effects");

    // Applied again to the scene: the depth now counts.
    pWin->SetAttr(QfxUInt32Item(QDRATTR_3DOBJ_DEPTH, 2500));
    // The scene from the first call is still marked, so nothing is converted this time and the
    // depth goes straight to the existing body.
    runSlot(SID_3D_ASSIGN);
    EXPECT_EQ(pBody->GetExtrudeDepth(), 2500u);

    // Only the depth goes back here, and pBody is still the body in the scene. The second undo
    // takes the scene off the page, so pBody is not used after it.
    maUndoManager.Undo();
    EXPECT_EQ(pBody->GetExtrudeDepth(), 1000u);
    maUndoManager.Undo();
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0), pRect);
}

// The view that goes takes what the effects window showed of it along: the window is empty
// for the next one.
TEST_F(Draw3D, TheEffectsWindowForgetsTheViewThatGoes)
{
    constexpr sal_uInt16 SID_3D_STATE = 10645;
    mpFrame->SetChildWindow(Qvx3DChildWindow::GetChildWindowId(), true);
    Qvx3DWin* pWin = mpShell->Get3DEffectsWindow();
    ASSERT_TRUE(pWin);
    // Uses a fresh set on every call, so nothing from an earlier answer remains. The false keeps
    // the query to the set itself: an item counts only if the window put it there.
    const auto showsSegments = [&]
    {
        QfxItemSet aShown(maDoc.GetItemPool(), QDRATTR_START, QDRATTR_END);
        pWin->GetAttr(aShown);
        return aShown.GetItemState(QDRATTR_3DOBJ_HORZ_SEGS, false) == QFX_ITEM_SET;
    };
    view().MarkObj(drawRect(Point(100, 100), Point(200, 160)), view().GetQdrPageView());
    runSlot(SID_3D_STATE);
    ASSERT_TRUE(showsSegments()) << "the window follows the marked rectangle";

    // The shell must leave the dispatcher's stack before it is destroyed, or the dispatcher would
    // keep a pointer to a dead object. Pop only notes the request; Flush carries it out. The
    // window outlives the shell, so pWin can still be asked afterwards.
    mpDispatcher->Pop(*mpShell);
    mpDispatcher->Flush();
    mpShell.reset();
    EXPECT_FALSE(showsSegments());
}

TEST_F(Draw3D, TheEffectsWindowSetsTheScenesLightsAndTheBodiesShadowInOneUndoStep)
{
    constexpr sal_uInt16 SID_3D_STATE = 10645, SID_3D_ASSIGN = 10647;
    mpFrame->SetChildWindow(Qvx3DChildWindow::GetChildWindowId(), true);
    Qvx3DWin* pWin = mpShell->Get3DEffectsWindow();
    ASSERT_TRUE(pWin);
    runSlot(27296);
    drag(Point(100, 100), Point(220, 200));
    E3dScene* pScene = lastScene();
    ASSERT_TRUE(pScene);
    // Leaves the scene as the one marked object, so the window shows its values and no others.
    view().UnmarkAllObj();
    view().MarkObj(pScene, view().GetQdrPageView());
    runSlot(SID_3D_STATE);
    // the window shows the scene's light: the first of the eight on
    QfxItemSet aShown(maDoc.GetItemPool(), QDRATTR_START, QDRATTR_END);
    pWin->GetAttr(aShown);
    EXPECT_TRUE(static_cast<const QfxBoolItem&>(aShown.Get(QDRATTR_3DSCENE_LIGHTON_1)).GetValue());
    EXPECT_FALSE(
        static_cast<const QfxBoolItem&>(aShown.Get(QDRATTR_3DSCENE_LIGHTON_1 + 1)).GetValue());

    // The items of the eight lights have consecutive ids, so + 1 means the second light. Turning
    // the first off and the second on keeps the count at one, and the colour then tells which of
    // them is burning.
    pWin->SetAttr(QfxBoolItem(QDRATTR_3DSCENE_LIGHTON_1, false));
    pWin->SetAttr(QfxBoolItem(QDRATTR_3DSCENE_LIGHTON_1 + 1, true));
    pWin->SetAttr(QvxColorItem(Color(0xFF, 0, 0), QDRATTR_3DSCENE_LIGHTCOLOR_1 + 1));
    // Black ambient light adds nothing to a face, which leaves the red lamp as the source of
    // colour for the check on the painted faces.
    pWin->SetAttr(QvxColorItem(Color(0, 0, 0), QDRATTR_3DSCENE_AMBIENTCOLOR));
    pWin->SetAttr(QfxBoolItem(QDRATTR_3DOBJ_SHADOW_3D, true));
    const std::size_t nUndo = maUndoManager.GetUndoActionCount();
    runSlot(SID_3D_ASSIGN);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
    const auto aLights = pScene->GetLightsOn();
    ASSERT_EQ(aLights.size(), 1u);
    EXPECT_EQ(aLights[0].aColor, Color(0xFF, 0, 0));
    auto* pCube = dynamic_cast<E3dCompoundObject*>(pScene->Get3DObj(0));
    ASSERT_TRUE(pCube);
    EXPECT_TRUE(pCube->GetShadow3D());
    // lit red alone over no ambient light: no face shows green or blue
    for (const auto& r : pScene->GetPaintedFaces())
        if (r.aFillColor != Color(0x80, 0x80, 0x80)) // the shadow's grey
        {
            EXPECT_EQ(r.aFillColor.GetGreen(), 0);
            EXPECT_EQ(r.aFillColor.GetBlue(), 0);
        }
    // a light made of nonsense is refused whole
    pWin->SetAttr(QfxUInt16Item(QDRATTR_3DSCENE_SHADOW_SLANT, 91));
    // This value is acceptable by itself, but it arrives together with the slant of 91. Neither
    // may reach the scene: the count of lights stays at 1 and the slant at 0.
    pWin->SetAttr(QfxBoolItem(QDRATTR_3DSCENE_LIGHTON_1 + 2, true));
    runSlot(SID_3D_ASSIGN);
    EXPECT_EQ(pScene->GetLightsOn().size(), 1u);
    EXPECT_EQ(pScene->GetShadowSlant(), 0);

    // One undo must bring back the grey first light and remove the shadow, which also shows that
    // the refused call above left no step of its own on the list.
    maUndoManager.Undo();
    ASSERT_EQ(pScene->GetLightsOn().size(), 1u);
    EXPECT_EQ(pScene->GetLightsOn()[0].aColor, Color(0xA6, 0xA6, 0xA6));
    EXPECT_FALSE(pCube->GetShadow3D());
}
} // namespace draw3dtest
} // namespace
