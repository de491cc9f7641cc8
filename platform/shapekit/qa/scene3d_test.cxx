// 3D scenes: the bodies' faces, the camera's projection into the scene's rectangle, the
// painter's depth order and shading, and the view's 3D edits with their undo.
#include <shapekit/e3ditems.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/view3d.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/metaact.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <tuple>

using basegfx::B3DPoint;

namespace
{
// The closed flag decides what a body makes of the outline. The closed square below extrudes to 4
// sides and 2 end faces, the open line of three points to 2 sides and no ends. The result is
// wrapped as a polypolygon because the extrude and lathe bodies are built from one; a caller that
// needs a hole appends a second loop to it.
basegfx::B2DPolyPolygon polygon(std::initializer_list<basegfx::B2DPoint> aPoints, bool bClosed)
{
    basegfx::B2DPolygon aPoly;
    for (const auto& r : aPoints)
        aPoly.append(r);
    aPoly.setClosed(bClosed);
    basegfx::B2DPolyPolygon aAll;
    aAll.append(aPoly);
    return aAll;
}

// The fixture keeps one model with one page, and a undo manager connected to the model, so that
// edits made through a view can be taken back with maUndo. Tests that put an object on mpPage hand
// it over to the page; those that don't must hold the scene in a unique_ptr themselves.
struct Scene3DTest : ::testing::Test
{
    void SetUp() override
    {
        maModel.SetQdrUndoManager(&maUndo);
        mpPage = maModel.AllocPage(false);
        mpPage->SetSize(Size(28000, 21000));
        maModel.InsertPage(mpPage);
    }
    void TearDown() override
    {
        // The recorded actions go first, while the model and the objects they may refer to still
        // exist. Then the model is disconnected, so that it keeps no pointer to the manager.
        maUndo.Clear();
        maModel.SetQdrUndoManager(nullptr);
    }

    // A scene of the body seen straight from the front without perspective, the body's
    // extent in x and y -500 to 500 shown in the rectangle (0, 0) to (999, 999).
    E3dScene* frontScene(E3dObject* pBody)
    {
        // The caller takes over the returned scene and the scene takes over the body. With this
        // camera one unit of the scene is one unit of the rectangle: a point (x, y) shows at (x +
        // 500, 500 - y), so (-500, 500) lands at (0, 0). Many expected values in the tests below
        // rest on this mapping.
        auto* pScene = new E3dPolyScene;
        pScene->SetModel(&maModel);
        Camera3D aCam(B3DPoint(0, 0, 10000), B3DPoint(0, 0, 0), 10000);
        aCam.SetPerspective(false);
        // An EXPECT rather than an ASSERT, because gtest's ASSERT macros return without a value
        // and so can't stand in a function that returns the scene.
        EXPECT_TRUE(aCam.SetViewWindow(-500, -500, 1000, 1000));
        pScene->NbcSetCamera(aCam);
        pScene->Insert3DObj(pBody);
        pScene->NbcSetLogicRect(Rectangle(0, 0, 999, 999));
        return pScene;
    }

    // Declared before maModel on purpose: members are destroyed in reverse order, so the manager
    // still exists while the model is being destroyed.
    QfxUndoManager maUndo;
    QdrModel maModel;
    QdrPage* mpPage = nullptr;
};

// A sphere gives horizontal times vertical segments, 24 * 24 = 576 or 4 * 3 = 12, the triangles at
// the poles included. An extrusion gives a side per edge plus two ends if the outline is closed.
// The cone's profile has three edges, but the one on the axis sweeps no surface, which leaves 2
// edges * 4 segments = 8 faces.
TEST_F(Scene3DTest, BodiesAreMadeOfTheFacesTheirSegmentsGive)
{
    struct Case
    {
        const char* pName;
        // These bodies stand in no scene that would delete them, so the table owns them.
        std::unique_ptr<E3dCompoundObject> xBody;
        sal_uInt32 nHorz, nVert;
        std::size_t nFaces;
    };
    Case aCases[] = {
        {"cube", std::make_unique<E3dCubeObj>(), 24, 24, 6},
        {"sphere 24x24", std::make_unique<E3dSphereObj>(), 24, 24, 576},
        {"sphere 4x3", std::make_unique<E3dSphereObj>(), 4, 3, 12},
        {"extruded square",
         std::make_unique<E3dExtrudeObj>(polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true)),
         24, 24, 6},
        {"extruded open line",
         std::make_unique<E3dExtrudeObj>(polygon({{0, 0}, {100, 0}, {100, 100}}, false)), 24, 24,
         2},
        // the cone's tip and the base's centre lie on the axis: triangles, still faces
        {"lathed cone, 4 segments",
         std::make_unique<E3dLatheObj>(polygon({{0, 100}, {50, -100}, {0, -100}}, true)), 4, 24, 8},
    };
    for (Case& c : aCases)
    {
        // Outside a scene the body has no model yet; it gets one before its items are set.
        c.xBody->SetModel(&maModel);
        c.xBody->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_HORZ_SEGS, c.nHorz));
        c.xBody->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_VERT_SEGS, c.nVert));
        EXPECT_EQ(c.xBody->CreateGeometry().size(), c.nFaces) << c.pName;
        EXPECT_EQ(c.xBody->GetObjInventor(), E3dInventor) << c.pName;
    }
}

// The test follows one face through the whole projection: body coordinates, view window, scene
// rectangle, and then the same face again after a move and with perspective.
TEST_F(Scene3DTest, TheCameraMapsItsViewWindowOntoTheScenesRectangle)
{
    std::unique_ptr<E3dScene> xScene(
        frontScene(new E3dCubeObj({-500, -500, -500}, {1000, 1000, 1000})));
    const auto aFaces = xScene->GetPaintedFaces();
    // Seen straight from the front only the front face is turned to the camera; it covers
    // the whole rectangle: its corners (-500, -500), (500, -500), (500, 500), (-500, 500) with
    // y up.
    ASSERT_EQ(aFaces.size(), 1u);
    // The faces come in painting order, farthest first, so back() is the nearest one. Its corner
    // (-500, -500) shows at (-500 + 500, 500 + 500) = (0, 1000): y points up in the scene and down
    // on the page.
    const Polygon& rFront = aFaces.back().aPolygon.GetObject(0);
    ASSERT_EQ(rFront.GetSize(), 4);
    EXPECT_EQ(rFront.GetPoint(0), Point(0, 1000));
    EXPECT_EQ(rFront.GetPoint(1), Point(1000, 1000));
    EXPECT_EQ(rFront.GetPoint(2), Point(1000, 0));
    EXPECT_EQ(rFront.GetPoint(3), Point(0, 0));

    // Moving the scene moves the picture; the 3D content stays.
    xScene->NbcMove(Size(200, 300));
    // The corner that was at (0, 0) moves by exactly the offset, which shows that the projection
    // follows the scene's rectangle without a new camera.
    EXPECT_EQ(xScene->GetPaintedFaces().back().aPolygon.GetObject(0).GetPoint(3), Point(200, 300));

    // In perspective a face nearer the camera shows larger: the front face at distance 9500
    // with focal length 10000 spans 1000 * 10000 / 9500 = 1052.6, its corners at -26.3 and
    // 1026.3 rounded.
    Camera3D aCam = xScene->GetCamera();
    aCam.SetPerspective(true);
    xScene->NbcSetCamera(aCam);
    const auto aNearFaces = xScene->GetPaintedFaces();
    const Polygon& rNear = aNearFaces.back().aPolygon.GetObject(0);
    // The corners are rounded one by one, so the span is 1026 - (-26) = 1052. Rounding the span of
    // 1052.6 itself would give 1053.
    EXPECT_EQ(rNear.GetPoint(1).X() - rNear.GetPoint(0).X(), 1052);
}

// The whole way to the screen is covered here: the turned scene is painted through its page onto a
// device, then read back as pixels.
TEST_F(Scene3DTest, APaintedCubeShowsItsNearestFacesShaded)
{
    auto* pCube = new E3dCubeObj({-500, -500, -500}, {1000, 1000, 1000});
    E3dScene* pScene = frontScene(pCube);
    pCube->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0xFF, 0x80, 0x00)));
    basegfx::B3DHomMatrix aTurn;
    // The angles are radians. Turned about two axes, the cube shows three faces at different
    // angles to the light, which is what gives three shades.
    aTurn.rotate(0.5, 0.6, 0.0);
    pScene->NbcSetTransform(aTurn);
    // Fitted after the turn, because the turned cube reaches farther than the 1000 by 1000 window
    // that frontScene set up for the cube seen from the front.
    pScene->FitViewWindowToContent();
    pScene->NbcSetLogicRect(Rectangle(Point(1000, 1000), Size(4000, 4000)));
    mpPage->InsertObject(pScene);

    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(240, 240));
    aDev.SetFillColor(Color(COL_WHITE));
    aDev.SetLineColor();
    // The background is painted white in pixels, before the map mode is set. The later checks of
    // the corner pixels compare with this white.
    aDev.DrawRect(Rectangle(Point(0, 0), Size(240, 240)));
    const MapMode aMap(MAP_100TH_MM);
    aDev.SetMapMode(aMap);
    QdrPaintPage(aDev, *mpPage, Rectangle());
    // With the map mode off again, the position and size given to GetBitmap count as pixels and
    // not as hundredths of a millimetre.
    aDev.EnableMapMode(false);
    Bitmap aBmp = aDev.GetBitmap(Point(0, 0), Size(240, 240));
    const std::string aPath = ::testing::TempDir() + "quor_scene3d_cube.png";
    // The picture is left in the test's temporary directory to be looked at; the test itself asks
    // just that writing it succeeds.
    EXPECT_TRUE(WriteBitmapToPNG(aBmp, rtl::OUString::createFromAscii(aPath.c_str())));

    // The three faces turned to the camera show three different shades of the orange; the
    // corners of the page stay white.
    Bitmap::ScopedReadAccess pAcc(aBmp);
    // The map mode is passed explicitly, since the device's own is switched off by now. (3000,
    // 3000) is the middle of the rectangle that starts at 1000 and is 4000 wide and high.
    const Point aCentre = aDev.LogicToPixel(Point(3000, 3000), aMap);
    // Pixel access takes the row first, so y comes before x here and in the other pixel reads
    // below.
    const BitmapColor aMid = pAcc->GetColor(aCentre.Y(), aCentre.X());
    EXPECT_GT(aMid.GetRed(), aMid.GetBlue());
    EXPECT_EQ(pAcc->GetColor(2, 2).GetRed(), 255);
    EXPECT_EQ(pAcc->GetColor(2, 2).GetBlue(), 255);
    std::set<sal_uInt32> aShades;
    // The shades are counted from the faces' colours and not from the pixels, so that blended edge
    // pixels can't pass for shades. The set drops duplicates.
    for (const auto& r : pScene->GetPaintedFaces())
        aShades.insert(sal_uInt32(r.aFillColor.GetRGBColor()));
    EXPECT_GE(aShades.size(), 3u);
}

// The 3D bodies can be made by identifier just as long as an E3dObjFactory exists. The same
// request gives nullptr before the inner block, an object inside it, and nullptr again once the
// block's end has destroyed the factory.
TEST_F(Scene3DTest, TheFactoryMakesTheBodiesWhileItLives)
{
    EXPECT_EQ(QdrObjFactory::MakeNewObject(E3dInventor, E3D_CUBEOBJ_ID, nullptr, &maModel),
              nullptr);
    {
        E3dObjFactory aFactory;
        for (sal_uInt16 nId : {E3D_SCENE_ID, E3D_POLYSCENE_ID, E3D_CUBEOBJ_ID, E3D_SPHEREOBJ_ID,
                               E3D_EXTRUDEOBJ_ID, E3D_LATHEOBJ_ID})
        {
            // The caller owns what the factory makes; the unique_ptr deletes it at the end of each
            // round.
            std::unique_ptr<QdrObject> xObj(
                QdrObjFactory::MakeNewObject(E3dInventor, nId, nullptr, &maModel));
            ASSERT_NE(xObj, nullptr) << nId;
            EXPECT_EQ(xObj->GetObjIdentifier(), nId);
            EXPECT_NE(dynamic_cast<E3dObject*>(xObj.get()), nullptr);
        }
        // A known inventor is not enough: an identifier that none of the 3D objects has gives
        // nullptr as well.
        EXPECT_EQ(QdrObjFactory::MakeNewObject(E3dInventor, 99, nullptr, &maModel), nullptr);
    }
    EXPECT_EQ(QdrObjFactory::MakeNewObject(E3dInventor, E3D_SPHEREOBJ_ID, nullptr, &maModel),
              nullptr);
}

// The copy has to be deep. Its body must be another object than the original's and must name the
// copy as its scene; otherwise deleting or changing one scene would reach into the other.
TEST_F(Scene3DTest, AClonedSceneHoldsCopiesOfItsBodiesAndCamera)
{
    std::unique_ptr<E3dScene> xScene(frontScene(new E3dSphereObj));
    std::unique_ptr<QdrObject> xCopy(xScene->Clone());
    auto* pCopy = dynamic_cast<E3dScene*>(xCopy.get());
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->Get3DObjCount(), 1u);
    EXPECT_NE(pCopy->Get3DObj(0), xScene->Get3DObj(0));
    EXPECT_EQ(pCopy->Get3DObj(0)->GetScene(), pCopy);
    EXPECT_EQ(pCopy->GetCamera(), xScene->GetCamera());
    EXPECT_EQ(pCopy->GetLogicRect(), xScene->GetLogicRect());
    EXPECT_EQ(pCopy->Get3DObj(0)->GetLogicRect(), pCopy->GetLogicRect());
}

// Adds a view showing the fixture's page. The tests work as a user would: they mark objects, run a
// command of the view and look at what the page then holds.
struct View3DTest : Scene3DTest
{
    void SetUp() override
    {
        Scene3DTest::SetUp();
        mpView = std::make_unique<E3dView>(&maModel);
        mpPV = mpView->ShowQdrPage(mpPage);
    }
    void TearDown() override
    {
        // The view goes before the base class clears the undo manager, and long before the model
        // it was made for is destroyed.
        mpView.reset();
        Scene3DTest::TearDown();
    }
    // The page takes over the rectangle; the returned pointer serves to mark it and to recognise
    // it later. A Rectangle made from a point and a size ends one unit short of their sum: from
    // 1000 with a width of 2000 it reaches 2999.
    QdrObject* addRect(const Rectangle& r)
    {
        auto* pRect = new QdrRectObj(r);
        mpPage->InsertObject(pRect);
        return pRect;
    }
    std::unique_ptr<E3dView> mpView;
    QdrPageView* mpPV = nullptr;
};

// Two marked objects become two bodies in one scene, and the whole conversion is a single undo
// step.
TEST_F(View3DTest, MarkedRectanglesBecomeOneExtrudedSceneAndUndoBringsThemBack)
{
    QdrObject* pA = addRect(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    QdrObject* pB = addRect(Rectangle(Point(4000, 1000), Size(1000, 1000)));
    pA->SetMergedItem(XFillColorItem(rtl::OUString(), Color(COL_LIGHTRED)));
    mpView->MarkObj(pA, mpPV);
    mpView->MarkObj(pB, mpPV);
    ASSERT_TRUE(mpView->IsConvertTo3DObjPossible());
    // The first argument chooses the kind of body: true extrudes the outlines, false turns them
    // about the axis through the two points.
    ASSERT_TRUE(mpView->ConvertMarkedObjTo3D(true, Point(0, 0), Point(0, 1)));

    ASSERT_EQ(mpPage->GetObjCount(), 1u);
    auto* pScene = dynamic_cast<E3dScene*>(mpPage->GetObj(0));
    ASSERT_NE(pScene, nullptr);
    EXPECT_EQ(pScene->GetObjIdentifier(), E3D_POLYSCENE_ID);
    ASSERT_EQ(pScene->Get3DObjCount(), 2u);
    auto* pBody = dynamic_cast<E3dExtrudeObj*>(pScene->Get3DObj(0));
    ASSERT_NE(pBody, nullptr);
    // the first body keeps the first rectangle's fill and loses its line
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pBody->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        Color(COL_LIGHTRED));
    EXPECT_EQ(static_cast<const XLineStyleItem&>(pBody->GetMergedItem(XATTR_LINESTYLE)).GetValue(),
              XLINE_NONE);
    EXPECT_EQ(pBody->GetExtrudeDepth(), 1000u);
    // the scene stands where the rectangles stood
    EXPECT_TRUE(pScene->GetLogicRect().IsInside(Point(3000, 1500)));
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 1u);
    EXPECT_FALSE(mpView->IsConvertTo3DObjPossible()); // a scene is marked now
    EXPECT_TRUE(mpView->IsBreak3DObjPossible());

    // Undo must bring back the very same two objects in their old order, not copies; that is why
    // the pointers are compared. The redo after it must put a scene back in their place.
    maUndo.Undo();
    ASSERT_EQ(mpPage->GetObjCount(), 2u);
    EXPECT_EQ(mpPage->GetObj(0), pA);
    EXPECT_EQ(mpPage->GetObj(1), pB);
    maUndo.Redo();
    ASSERT_EQ(mpPage->GetObjCount(), 1u);
    EXPECT_NE(dynamic_cast<E3dScene*>(mpPage->GetObj(0)), nullptr);
}

// No axis is given here, so the body turns about the one that Start3DCreation lays on the left
// edge of the marked rectangle.
TEST_F(View3DTest, ARotationBodyTurnsAboutTheLeftEdge)
{
    QdrObject* pRect = addRect(Rectangle(Point(1000, 1000), Size(1000, 2000)));
    mpView->MarkObj(pRect, mpPV);
    mpView->Start3DCreation();
    EXPECT_TRUE(mpView->Is3DRotationCreationActive());
    mpView->End3DCreation(true);
    EXPECT_FALSE(mpView->Is3DRotationCreationActive());
    auto* pScene = dynamic_cast<E3dScene*>(mpPage->GetObj(0));
    ASSERT_NE(pScene, nullptr);
    auto* pLathe = dynamic_cast<E3dLatheObj*>(pScene->Get3DObj(0));
    ASSERT_NE(pLathe, nullptr);
    // a cylinder of radius 1000 and height 2000 about the rectangle's left edge (the outline
    // runs through the last points inside the rectangle: one less)
    const basegfx::B3DRange aVolume = pLathe->GetTransformedBoundVolume();
    // The rectangle runs from x = 1000 to 1999, so the radius is 999 and the cylinder is 1998
    // across. The tolerance of 2 covers this lost unit on either side.
    EXPECT_NEAR(aVolume.getWidth(), 2000, 2);
    EXPECT_NEAR(aVolume.getHeight(), 2000, 2);
    EXPECT_NEAR(aVolume.getDepth(), 2000, 2);
    const Point aCentre = pScene->GetLogicRect().Center();
    // The scene is centred on the axis at x = 1000 and not on the old rectangle, whose middle was
    // near 1500. In y it stays at the middle of 1000 to 2999.
    EXPECT_NEAR(aCentre.X(), 1000, 2);
    EXPECT_NEAR(aCentre.Y(), 2000, 2);
}

// The question whether a conversion is possible and the conversion itself must agree: where the
// first says no, the second must fail and leave the page as it was.
TEST_F(View3DTest, ObjectsWithoutAUsableOutlineAreNotMadeBodies)
{
    struct Case
    {
        const char* pName;
        QdrObject* pObj;
        bool bPossible;
    };
    // Two equal points make a polygon that has points but no extent, unlike the empty polygon,
    // which has no points at all.
    const Point aDot[] = {Point(500, 500), Point(500, 500)};
    const Case aCases[] = {
        {"rectangle", new QdrRectObj(Rectangle(Point(0, 0), Size(100, 100))), true},
        {"line", new QdrPathObj(Point(0, 0), Point(100, 100)), true},
        {"point-sized polygon", new QdrPathObj(OBJ_POLY, PolyPolygon(Polygon(2, aDot))), false},
        {"empty polygon", new QdrPathObj(OBJ_POLY, PolyPolygon()), false},
        {"text frame", new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(100, 100))), false},
        {"3D scene", frontScene(new E3dCubeObj), false},
    };
    for (const Case& c : aCases)
    {
        // The page takes over the objects and keeps them from round to round, as none of them gets
        // converted. So the objects' places on the page equal their places in the table, which the
        // last check relies on.
        mpPage->InsertObject(c.pObj);
        // Without this the objects of earlier rounds would stay marked, and a usable one among
        // them could change the answer for the current one.
        mpView->UnmarkAllObj();
        mpView->MarkObj(c.pObj, mpPV);
        EXPECT_EQ(mpView->IsConvertTo3DObjPossible(), c.bPossible) << c.pName;
        if (!c.bPossible)
        {
            const sal_uInt32 nCount = mpPage->GetObjCount();
            EXPECT_FALSE(mpView->ConvertMarkedObjTo3D(true, Point(0, 0), Point(0, 1))) << c.pName;
            EXPECT_EQ(mpPage->GetObjCount(), nCount) << c.pName;
            EXPECT_EQ(mpPage->GetObj(nCount - 1), c.pObj) << c.pName;
        }
    }
    // an axis of two equal points gives no rotation body
    mpView->UnmarkAllObj();
    mpView->MarkObj(aCases[0].pObj, mpPV);
    EXPECT_FALSE(mpView->ConvertMarkedObjTo3D(false, Point(7, 7), Point(7, 7)));
    // a profile lying on the axis has no surface to turn
    mpView->UnmarkAllObj();
    mpView->MarkObj(aCases[1].pObj, mpPV);
    // The line runs from (0, 0) to (100, 100), exactly along the axis given, so each of its points
    // has radius 0. It is the same line that can be extruded, so the refusal comes from the axis
    // alone.
    EXPECT_FALSE(mpView->ConvertMarkedObjTo3D(false, Point(0, 0), Point(100, 100)));
    EXPECT_EQ(mpPage->GetObj(1), aCases[1].pObj);
}

// Breaking a scene must keep the picture: the group holds one polygon object for each painted
// face, in painting order, with the outline and fill colour the face was shown with.
TEST_F(View3DTest, ABrokenSceneIsTheGroupOfThePolygonsItShowed)
{
    E3dScene* pScene = frontScene(new E3dCubeObj({-500, -500, -500}, {1000, 1000, 1000}));
    mpPage->InsertObject(pScene);
    // Taken before the scene is broken, since afterwards a group stands in its place on the page.
    const auto aShown = pScene->GetPaintedFaces();
    mpView->MarkObj(pScene, mpPV);
    mpView->Break3DObj();
    ASSERT_EQ(mpPage->GetObjCount(), 1u);
    auto* pGroup = dynamic_cast<QdrObjGroup*>(mpPage->GetObj(0));
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetSubList()->GetObjCount(), aShown.size());
    auto* pLast = dynamic_cast<QdrPathObj*>(pGroup->GetSubList()->GetObj(aShown.size() - 1));
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->GetPathPoly(), aShown.back().aPolygon);
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pLast->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        aShown.back().aFillColor);
    // The original scene itself returns to the page, so the second half of the test can go on
    // using pScene.
    maUndo.Undo();
    EXPECT_EQ(mpPage->GetObj(0), pScene);

    // As polygons: the scene the same way, a rectangle its four corners.
    QdrObject* pRect = addRect(Rectangle(Point(0, 0), Size(100, 100)));
    mpView->UnmarkAllObj();
    mpView->MarkObj(pScene, mpPV);
    mpView->MarkObj(pRect, mpPV);
    mpView->ConvertMarkedToPolyObj(false);
    ASSERT_EQ(mpPage->GetObjCount(), 2u);
    // Two different objects are converted in one call and keep their places: the scene becomes a
    // group at 0, the rectangle a closed polygon at 1. The results are marked in their stead, and
    // one undo takes both back.
    EXPECT_NE(dynamic_cast<QdrObjGroup*>(mpPage->GetObj(0)), nullptr);
    auto* pPoly = dynamic_cast<QdrPathObj*>(mpPage->GetObj(1));
    ASSERT_NE(pPoly, nullptr);
    EXPECT_EQ(pPoly->GetObjIdentifier(), OBJ_POLY);
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 2u);
    maUndo.Undo();
    EXPECT_EQ(mpPage->GetObj(0), pScene);
    EXPECT_EQ(mpPage->GetObj(1), pRect);
}

// The attributes of a marked scene are spread over two owners: segments and fill belong to the
// body, distance and focal length to the scene's camera. Both are read and written through one
// item set.
TEST_F(View3DTest, ThreeDAttributesApplyToTheMarkedScenesAndOutOfRangeOnesAreRefused)
{
    auto* pSphere = new E3dSphereObj;
    E3dScene* pScene = frontScene(pSphere);
    mpPage->InsertObject(pScene);
    mpView->MarkObj(pScene, mpPV);

    QfxItemSet aSet(maModel.GetItemPool(), QDRATTR_START, QDRATTR_END);
    mpView->Get3DAttributes(aSet);
    EXPECT_EQ(static_cast<const QfxUInt32Item&>(aSet.Get(QDRATTR_3DOBJ_HORZ_SEGS)).GetValue(), 24u);
    // This value is the camera's distance from the point it looks at, z = 10000 as set up by
    // frontScene.
    EXPECT_EQ(static_cast<const QfxUInt32Item&>(aSet.Get(QDRATTR_3DSCENE_DISTANCE)).GetValue(),
              10000u);

    struct Case
    {
        sal_uInt16 nWhich;
        sal_uInt32 nValue;
    } const aRefused[] = {
        {QDRATTR_3DOBJ_HORZ_SEGS, 100000}, {QDRATTR_3DOBJ_VERT_SEGS, 1},
        {QDRATTR_3DOBJ_HORZ_SEGS, 0},      {QDRATTR_3DOBJ_DEPTH, 0},
        {QDRATTR_3DOBJ_END_ANGLE, 3601},   {QDRATTR_3DSCENE_DISTANCE, 0},
        {QDRATTR_3DSCENE_FOCAL_LENGTH, 0},
    };
    for (const Case& c : aRefused)
    {
        QfxItemSet aBad(maModel.GetItemPool(), QDRATTR_START, QDRATTR_END);
        // A valid value goes along with the refused one to check that a set is taken whole or not
        // at all. If values were applied one after the other, the sphere would be left with 8
        // vertical segments instead of 24. In the case that is itself about vertical segments, the
        // next Put replaces the 8.
        aBad.Put(QfxUInt32Item(QDRATTR_3DOBJ_VERT_SEGS, 8));
        aBad.Put(QfxUInt32Item(c.nWhich, c.nValue));
        EXPECT_FALSE(mpView->Set3DAttributes(aBad)) << c.nWhich << " " << c.nValue;
        EXPECT_EQ(pSphere->GetVerticalSegments(), 24u);
    }

    QfxItemSet aGood(maModel.GetItemPool(), QDRATTR_START, QDRATTR_END);
    aGood.Put(QfxUInt32Item(QDRATTR_3DOBJ_HORZ_SEGS, 6));
    aGood.Put(QfxUInt32Item(QDRATTR_3DOBJ_VERT_SEGS, 4));
    aGood.Put(QfxUInt32Item(QDRATTR_3DSCENE_DISTANCE, 20000));
    aGood.Put(XFillColorItem(rtl::OUString(), Color(COL_GREEN)));
    ASSERT_TRUE(mpView->Set3DAttributes(aGood));
    // 6 * 4 = 24 faces, against 576 with the segments the sphere had before.
    EXPECT_EQ(pSphere->CreateGeometry().size(), 24u);
    // A new distance moves the camera along its line of sight. It looked at the origin from z =
    // 10000, so it now stands at z = 20000.
    EXPECT_NEAR(pScene->GetCamera().GetPosition().getZ(), 20000, 1e-6);
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pSphere->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        Color(COL_GREEN));

    // One undo takes back the sphere's segments and the camera's move together, although they
    // belong to different objects.
    maUndo.Undo();
    EXPECT_EQ(pSphere->GetHorizontalSegments(), 24u);
    EXPECT_NEAR(pScene->GetCamera().GetPosition().getZ(), 10000, 1e-6);

    mpView->UnmarkAllObj();
    // The same set was accepted a moment ago, so the refusal is due to the missing mark and not to
    // a value.
    EXPECT_FALSE(mpView->Set3DAttributes(aGood)); // no scene marked
}

// The view puts the body into a new scene at once, but the scene gets on the page only when the
// drag has ended. The page then holds that very scene, and undo removes it.
TEST_F(View3DTest, ANewBodyComesInASceneTheViewCreatesByDragging)
{
    E3dScene* pScene = mpView->SetCurrent3DObj(new E3dCubeObj);
    ASSERT_NE(pScene, nullptr);
    EXPECT_EQ(pScene->Get3DObjCount(), 1u);
    mpView->SetCurrentObj(OBJ_NONE);
    ASSERT_TRUE(mpView->BegCreatePreparedObj(Point(1000, 1000), pScene));
    mpView->MovAction(Point(3000, 2500));
    ASSERT_TRUE(mpView->EndCreateObj(QDRCREATE_FORCEEND));
    ASSERT_EQ(mpPage->GetObjCount(), 1u);
    EXPECT_EQ(mpPage->GetObj(0), pScene);
    // The scene takes the dragged rectangle as it is, 2000 by 1500, with no regard to the cube's
    // equal sides.
    EXPECT_EQ(pScene->GetLogicRect(), Rectangle(Point(1000, 1000), Point(3000, 2500)));
    maUndo.Undo();
    EXPECT_EQ(mpPage->GetObjCount(), 0u);
    EXPECT_FALSE(mpView->BegCreatePreparedObj(Point(0, 0), nullptr));
}
} // namespace

namespace
{
// Returns the first handle of the kind, or nullptr if the view shows none, which the tests use to
// check that a handle is absent. The test below asks for the handles anew after a drag and doesn't
// go on using a pointer from before it.
QdrHdl* handleOf(const QdrView& rView, QdrHdlKind eKind)
{
    for (sal_uInt32 i = 0; i < rView.GetHdlList().GetHdlCount(); ++i)
        if (rView.GetHdlList().GetHdl(i)->GetKind() == eKind)
            return rView.GetHdlList().GetHdl(i);
    return nullptr;
}
} // namespace

TEST_F(View3DTest, TheMirrorModeShowsTheAxisWhoseEndsAndMiddleAreDragged)
{
    QdrObject* pRect = addRect(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    mpView->MarkObj(pRect, mpPV);
    EXPECT_FALSE(handleOf(*mpView, HDL_MIRX));
    mpView->SetDragMode(SDRDRAG_MIRROR);
    // upright through the middle of the marked rectangle (1000, 1000) to (2999, 1999)
    EXPECT_EQ(mpView->GetRef1(), Point(1999, 1000));
    EXPECT_EQ(mpView->GetRef2(), Point(1999, 1999));
    QdrHdl* pMid = handleOf(*mpView, HDL_MIRX);
    ASSERT_TRUE(pMid);
    EXPECT_EQ(pMid->GetPos(), Point(1999, 1499));
    QdrHdl* pEnd = handleOf(*mpView, HDL_REF1);
    ASSERT_TRUE(pEnd);
    EXPECT_EQ(mpView->PickHandle(Point(1999, 1000)), pEnd);

    ASSERT_TRUE(mpView->BegDragObj(Point(1999, 1000), pEnd));
    EXPECT_TRUE(mpView->IsDragRefPoint());
    mpView->MovAction(Point(1500, 800));
    EXPECT_TRUE(mpView->EndAction());
    EXPECT_EQ(mpView->GetRef1(), Point(1500, 800));
    // Dragging an end moves this end alone; the other stays. The marked rectangle must stay as
    // well, since just the axis is being set and nothing is mirrored yet.
    EXPECT_EQ(mpView->GetRef2(), Point(1999, 1999));
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(1000, 1000), Size(2000, 1000)));

    pMid = handleOf(*mpView, HDL_MIRX);
    ASSERT_TRUE(pMid);
    const Point aMid = pMid->GetPos();
    ASSERT_TRUE(mpView->BegDragObj(aMid, pMid));
    mpView->MovAction(Point(aMid.X() + 100, aMid.Y() - 50));
    EXPECT_TRUE(mpView->EndAction());
    // Dragging the middle moves both ends by the same offset (100, -50): (1500, 800) becomes
    // (1600, 750) and (1999, 1999) becomes (2099, 1949). The slant set by the first drag is kept.
    EXPECT_EQ(mpView->GetRef1(), Point(1600, 750));
    EXPECT_EQ(mpView->GetRef2(), Point(2099, 1949));

    // The axis belongs to the mirror mode, so its handles must be gone as soon as the mode
    // changes.
    mpView->SetDragMode(SDRDRAG_MOVE);
    EXPECT_FALSE(handleOf(*mpView, HDL_REF1));
    EXPECT_FALSE(handleOf(*mpView, HDL_MIRX));
}

TEST_F(View3DTest, TheRotationBodyTurnsAboutTheAxisAsSet)
{
    QdrObject* pRect = addRect(Rectangle(Point(1000, 1000), Size(1000, 2000)));
    mpView->MarkObj(pRect, mpPV);
    mpView->Start3DCreation();
    // the axis starts on the left edge
    EXPECT_EQ(mpView->GetRef1(), Point(1000, 1000));
    EXPECT_EQ(mpView->GetRef2(), Point(1000, 3000));
    // The two points merely fix the line, so one unit between them is enough: the axis is x = 500
    // for the whole height of the body.
    mpView->Set3DCreationAxis(Point(500, 0), Point(500, 1));
    EXPECT_EQ(mpView->GetRef1(), Point(500, 0));
    mpView->End3DCreation();
    auto* pScene = dynamic_cast<E3dScene*>(mpPage->GetObj(0));
    ASSERT_NE(pScene, nullptr);
    auto* pLathe = dynamic_cast<E3dLatheObj*>(pScene->Get3DObj(0));
    ASSERT_NE(pLathe, nullptr);
    // a tube about x = 500 reaching to the right edge (1999): 2998 across
    EXPECT_NEAR(pLathe->GetTransformedBoundVolume().getWidth(), 2998, 4);
    EXPECT_NEAR(pScene->GetLogicRect().Center().X(), 500, 3);
}

// IsDismantlePossible takes true for parts that are lines and false for parts that are polygons.
// One polyline of three points has two segments but is one polygon, so the answers are true and
// false. A single line has one segment, so nothing is left to take apart.
TEST_F(View3DTest, DismantlingIsPossibleWhereAPathMakesMoreThanOnePart)
{
    const Point aOpen[] = {Point(0, 0), Point(1000, 0), Point(1000, 1000)};
    PolyPolygon aTwo;
    aTwo.Insert(Polygon(3, aOpen));
    const Point aOther[] = {Point(2000, 0), Point(3000, 0), Point(3000, 1000)};
    aTwo.Insert(Polygon(3, aOther));
    struct Case
    {
        const char* pName;
        QdrObject* pObj;
        bool bLines;
        bool bPolygons;
    } const aCases[] = {
        {"rectangle", new QdrRectObj(Rectangle(Point(0, 0), Size(100, 100))), false, false},
        {"one open polyline", new QdrPathObj(OBJ_PLIN, PolyPolygon(Polygon(3, aOpen))), true,
         false},
        {"a single line", new QdrPathObj(Point(0, 0), Point(100, 100)), false, false},
        {"two polylines", new QdrPathObj(OBJ_PLIN, aTwo), true, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        mpPage->InsertObject(c.pObj);
        mpView->UnmarkAllObj();
        EXPECT_FALSE(mpView->IsDismantlePossible(true)) << "nothing marked";
        mpView->MarkObj(c.pObj, mpPV);
        EXPECT_EQ(mpView->IsDismantlePossible(true), c.bLines);
        EXPECT_EQ(mpView->IsDismantlePossible(false), c.bPolygons);
    }
}

// The picture's drawing actions become objects of their own, placed and coloured as the picture
// showed them. Three of the eight actions draw; the others just change the colours or the saved
// state that the drawn shapes take on.
TEST_F(View3DTest, AMetafilePictureBreaksIntoItsShapesWhereItShowedThem)
{
    GDIMetaFile aMtf;
    aMtf.SetPrefSize(Size(1000, 500));
    aMtf.AddAction(new MetaLineColorAction(Color(COL_LIGHTRED), true));
    aMtf.AddAction(new MetaFillColorAction(Color(COL_LIGHTBLUE), true));
    aMtf.AddAction(new MetaRectAction(Rectangle(Point(0, 0), Point(499, 499))));
    aMtf.AddAction(new MetaPushAction(0));
    // The false switches the line off, whatever the colour. So the ellipse must come out without a
    // line, not with a black one.
    aMtf.AddAction(new MetaLineColorAction(Color(COL_BLACK), false));
    aMtf.AddAction(new MetaEllipseAction(Rectangle(Point(100, 100), Point(199, 199))));
    aMtf.AddAction(new MetaPopAction());
    const Point aLine[] = {Point(500, 0), Point(999, 499)};
    aMtf.AddAction(new MetaPolyLineAction(Polygon(2, aLine)));
    // shown at twice its size
    auto* pPicture = new QdrGrafObj(Graphic(aMtf), Rectangle(Point(2000, 1000), Size(2000, 1000)));
    mpPage->InsertObject(pPicture);
    auto* pBitmap =
        new QdrGrafObj(Graphic(Bitmap(Size(4, 4), 24)), Rectangle(Point(0, 0), Size(100, 100)));
    mpPage->InsertObject(pBitmap);

    mpView->MarkObj(pBitmap, mpPV);
    EXPECT_FALSE(mpView->IsImportMtfPossible()) << "a bitmap has no drawing actions";
    // The bitmap is still marked at this point. The import must be possible because of the picture
    // beside it, count the picture's 8 actions alone and leave the bitmap in place.
    mpView->MarkObj(pPicture, mpPV);
    ASSERT_TRUE(mpView->IsImportMtfPossible());
    EXPECT_EQ(mpView->GetMarkedMtfActionCount(), 8u);
    mpView->DoImportMarkedMtf();

    ASSERT_EQ(mpPage->GetObjCount(), 2u);
    EXPECT_EQ(mpPage->GetObj(1), pBitmap) << "the bitmap stays";
    auto* pGroup = dynamic_cast<QdrObjGroup*>(mpPage->GetObj(0));
    ASSERT_NE(pGroup, nullptr);
    // Rectangle, ellipse and polyline, in the order in which they were drawn, so that later shapes
    // still lie above earlier ones.
    ASSERT_EQ(pGroup->GetSubList()->GetObjCount(), 3u);
    const QdrObject* pRect = pGroup->GetSubList()->GetObj(0);
    EXPECT_EQ(pRect->GetObjIdentifier(), OBJ_RECT);
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(2000, 1000), Point(2998, 1998)));
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pRect->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        Color(COL_LIGHTBLUE));
    EXPECT_EQ(
        static_cast<const XLineColorItem&>(pRect->GetMergedItem(XATTR_LINECOLOR)).GetColorValue(),
        Color(COL_LIGHTRED));
    const QdrObject* pCircle = pGroup->GetSubList()->GetObj(1);
    EXPECT_EQ(pCircle->GetObjIdentifier(), OBJ_CIRC);
    EXPECT_EQ(pCircle->GetLogicRect(), Rectangle(Point(2200, 1200), Point(2398, 1398)));
    EXPECT_EQ(
        static_cast<const XLineStyleItem&>(pCircle->GetMergedItem(XATTR_LINESTYLE)).GetValue(),
        XLINE_NONE);
    auto* pPoly = dynamic_cast<const QdrPathObj*>(pGroup->GetSubList()->GetObj(2));
    ASSERT_NE(pPoly, nullptr);
    EXPECT_EQ(pPoly->GetPathPoly().GetObject(0).GetPoint(0), Point(3000, 1000));
    EXPECT_EQ(pPoly->GetPathPoly().GetObject(0).GetPoint(1), Point(3998, 1998));
    // the line colour is the one before the pushed state
    EXPECT_EQ(
        static_cast<const XLineColorItem&>(pPoly->GetMergedItem(XATTR_LINECOLOR)).GetColorValue(),
        Color(COL_LIGHTRED));
    // A blue fill is still set when the polyline is drawn, but an open line has no inside, so its
    // object must carry no fill.
    EXPECT_EQ(static_cast<const XFillStyleItem&>(pPoly->GetMergedItem(XATTR_FILLSTYLE)).GetValue(),
              XFILL_NONE);

    maUndo.Undo();
    ASSERT_EQ(mpPage->GetObjCount(), 2u);
    EXPECT_EQ(mpPage->GetObj(0), pPicture);
}

namespace
{
// The member's position 0 counts within its group, while on the page another object stands at
// position 0. Replacing by position on the page would hit pBeside, so both the replacement and its
// undo are checked to leave pBeside alone.
TEST_F(View3DTest, AnObjectOfAGroupIsReplacedInItsGroup)
{
    QdrObject* pBeside = addRect(Rectangle(Point(0, 0), Size(100, 100)));
    auto* pGroup = new QdrObjGroup;
    mpPage->InsertObject(pGroup);
    auto* pMember = new QdrRectObj(Rectangle(Point(500, 500), Size(100, 100)));
    pGroup->GetSubList()->InsertObject(pMember);
    ASSERT_EQ(pMember->GetOrdNum(), 0u);
    ASSERT_EQ(pMember->GetPage(), mpPage);
    auto* pNew = new QdrRectObj(Rectangle(Point(700, 700), Size(50, 50)));
    mpView->ReplaceObjectAtView(pMember, *mpPV, pNew, false);
    ASSERT_EQ(mpPage->GetObjCount(), 2u);
    EXPECT_EQ(mpPage->GetObj(0), pBeside);
    EXPECT_EQ(mpPage->GetObj(1), pGroup);
    ASSERT_EQ(pGroup->GetSubList()->GetObjCount(), 1u);
    EXPECT_EQ(pGroup->GetSubList()->GetObj(0), pNew);
    maUndo.Undo();
    EXPECT_EQ(mpPage->GetObj(0), pBeside);
    EXPECT_EQ(pGroup->GetSubList()->GetObj(0), pMember);
}
} // namespace

namespace
{
using Lights = std::vector<std::tuple<sal_uInt16, B3DPoint, Color>>; // light, direction, colour

// Only the given lights on, over that ambient light.
void setLights(E3dScene& rScene, const Color& rAmbient, const Lights& rLights)
{
    // The lights' items have consecutive numbers, so the number of a light, counted from 0, is
    // added to the item of the first one. With n = 2 this reaches the third light's switch,
    // direction and colour.
    rScene.SetMergedItem(QvxColorItem(rAmbient, QDRATTR_3DSCENE_AMBIENTCOLOR));
    // All lights are switched off first, so that a light the scene had on before doesn't add to
    // the result. The shadow test needs this, as it calls this function on the same scene for one
    // case after the other.
    for (sal_uInt16 n = 0; n < E3D_LIGHT_COUNT; ++n)
        rScene.SetMergedItem(QfxBoolItem(QDRATTR_3DSCENE_LIGHTON_1 + n, false));
    for (const auto& [nLight, aDirection, aColor] : rLights)
    {
        rScene.SetMergedItem(QfxBoolItem(QDRATTR_3DSCENE_LIGHTON_1 + nLight, true));
        rScene.SetMergedItem(
            QvxB3DVectorItem(QDRATTR_3DSCENE_LIGHTDIRECTION_1 + nLight, aDirection));
        rScene.SetMergedItem(QvxColorItem(aColor, QDRATTR_3DSCENE_LIGHTCOLOR_1 + nLight));
    }
}

// The mean of the corners, which for the convex faces tested here lies inside the face. The loop
// must not be empty, as the sum is divided by the number of corners.
B3DPoint centreOf(const std::vector<B3DPoint>& rLoop)
{
    B3DPoint a;
    for (const B3DPoint& r : rLoop)
        a = a + r;
    return a * (1.0 / double(rLoop.size()));
}

// The cross product of two successive edges, so a loop running counterclockwise as seen by the
// viewer has its normal towards the viewer: (0, 0, 0), (1, 0, 0), (1, 1, 0) gives (0, 0, 1). The
// first bent corner decides for the whole loop, so that corner must turn the way the loop does.
B3DPoint normalOf(const std::vector<B3DPoint>& rLoop)
{
    // the first corner that is no straight angle
    for (std::size_t i = 0; i < rLoop.size(); ++i)
    {
        const B3DPoint n =
            (rLoop[(i + 1) % rLoop.size()] - rLoop[i])
                .cross(rLoop[(i + 2) % rLoop.size()] - rLoop[(i + 1) % rLoop.size()]);
        // Repeated points and straight angles give a product of length 0, which has no direction,
        // so the next corner is tried. If no corner will do, the zero vector is returned, and the
        // comparisons in the tests then fail.
        if (n.getLength() > 1e-6)
            return n.normalized();
    }
    return B3DPoint();
}
} // namespace

// The colour is the fill times the sum of the ambient light and each light by the cosine of its
// angle to the face. A direction points from the face towards the light and needs no unit length:
// (0, 1, 1) counts as 45 degrees.
TEST_F(Scene3DTest, TheLightsColourAFaceByHowSquarelyTheyMeetIt)
{
    const B3DPoint aFront(0, 0, 1);
    struct Case
    {
        const char* pName;
        Color aFill, aAmbient;
        Lights aLights;
        Color aExpected;
    };
    const double f = std::sqrt(0.5);
    // The limit applies after the fill has been multiplied, not to the light before it. With
    // ambient and light both at full the light is 2, so the fill (200, 100, 50) gives (400, 200,
    // 100), shown as (255, 200, 100). Limiting the light first would have left the fill unchanged.
    const Case aCases[] = {
        // 0x20 ambient plus 0x80 of the light straight on
        {"straight on",
         Color(255, 255, 255),
         Color(0x20, 0x20, 0x20),
         {{0, aFront, Color(0x80, 0x80, 0x80)}},
         Color(0xA0, 0xA0, 0xA0)},
        // at 45 degrees: 32 + 128 * 0.7071 = 122.5
        {"at 45 degrees",
         Color(255, 255, 255),
         Color(0x20, 0x20, 0x20),
         {{3, B3DPoint(0, 1, 1), Color(0x80, 0x80, 0x80)}},
         Color(123, 123, 123)},
        {"from behind: the ambient light alone",
         Color(255, 255, 255),
         Color(0x20, 0x20, 0x20),
         {{0, B3DPoint(0, 0, -1), Color(0xFF, 0xFF, 0xFF)}},
         Color(0x20, 0x20, 0x20)},
        {"two coloured lights add",
         Color(255, 255, 255),
         Color(0, 0, 0),
         {{1, aFront, Color(0xFF, 0, 0)}, {7, B3DPoint(0, -f, f), Color(0, 0, 0xFF)}},
         Color(255, 0, 180)},
        // 200 * 128 / 255 = 100.4, 100 * 128 / 255 = 50.2, 50 * 128 / 255 = 25.1
        {"the fill colour lit by half",
         Color(200, 100, 50),
         Color(0, 0, 0),
         {{0, aFront, Color(0x80, 0x80, 0x80)}},
         Color(100, 50, 25)},
        {"too much light stops at white",
         Color(200, 100, 50),
         Color(0xFF, 0xFF, 0xFF),
         {{0, aFront, Color(0xFF, 0xFF, 0xFF)}},
         Color(255, 200, 100)},
        {"no light: black", Color(200, 100, 50), Color(0, 0, 0), {}, Color(0, 0, 0)},
        {"a light of no direction lights nothing",
         Color(255, 255, 255),
         Color(0, 0, 0),
         {{2, B3DPoint(0, 0, 0), Color(0xFF, 0xFF, 0xFF)}},
         Color(0, 0, 0)},
    };
    for (const Case& c : aCases)
    {
        auto* pCube = new E3dCubeObj({-500, -500, -500}, {1000, 1000, 1000});
        std::unique_ptr<E3dScene> xScene(frontScene(pCube));
        pCube->SetMergedItem(XFillColorItem(rtl::OUString(), c.aFill));
        setLights(*xScene, c.aAmbient, c.aLights);
        const auto aFaces = xScene->GetPaintedFaces();
        // Of the cube seen from the front just one face is painted, so front() is the lit face
        // with the normal (0, 0, 1).
        ASSERT_EQ(aFaces.size(), 1u) << c.pName;
        EXPECT_EQ(aFaces.front().aFillColor.GetRGBColor(), c.aExpected.GetRGBColor()) << c.pName;
    }
}

// Which faces are painted and how they are lit depends on the side their normals point to. The
// outlines are given in both directions, because the way an outline was drawn must not turn the
// body inside out.
TEST_F(Scene3DTest, EveryBodysFacesLookOutOfIt)
{
    struct Case
    {
        const char* pName;
        std::unique_ptr<E3dCompoundObject> xBody;
    };
    Case aCases[] = {
        {"cube", std::make_unique<E3dCubeObj>()},
        {"sphere", std::make_unique<E3dSphereObj>()},
        {"square extruded, drawn clockwise on the page",
         std::make_unique<E3dExtrudeObj>(
             polygon({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true))},
        {"square extruded, drawn the other way",
         std::make_unique<E3dExtrudeObj>(
             polygon({{-100, -100}, {-100, 100}, {100, 100}, {100, -100}}, true))},
        {"cylinder turned from a profile going down the outside",
         std::make_unique<E3dLatheObj>(
             polygon({{0, -100}, {50, -100}, {50, 100}, {0, 100}}, true))},
        {"cylinder turned from a profile going up the outside",
         std::make_unique<E3dLatheObj>(
             polygon({{0, 100}, {50, 100}, {50, -100}, {0, -100}}, true))},
    };
    for (Case& c : aCases)
    {
        c.xBody->SetModel(&maModel);
        c.xBody->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_DEPTH, 200));
        c.xBody->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_HORZ_SEGS, 8));
        c.xBody->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_VERT_SEGS, 6));
        const basegfx::B3DRange aVolume = c.xBody->GetBoundVolume();
        // In a convex body a face looks outwards if its normal points away from the body's middle.
        // For the square's right side the normal is (1, 0, 0) and its centre lies 100 to the right
        // of the middle, so the product is 100, above 0.
        const B3DPoint aMiddle = (aVolume.getMinimum() + aVolume.getMaximum()) * 0.5;
        const auto aFaces = c.xBody->CreateGeometry();
        ASSERT_FALSE(aFaces.empty()) << c.pName;
        for (const E3dFace& rFace : aFaces)
            EXPECT_GT(
                normalOf(rFace.aLoops.front()).scalar(centreOf(rFace.aLoops.front()) - aMiddle),
                0.0)
                << c.pName;
    }

    // A hole's sides look into the hole, away from the body around it.
    basegfx::B2DPolyPolygon aRing =
        polygon({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true);
    // The hole runs in the same direction as the outer square, so the body itself has to find out
    // that this loop is a hole. A frame is not convex, so it can't go through the check above and
    // gets one of its own.
    aRing.append(polygon({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, true).getB2DPolygon(0));
    E3dExtrudeObj aFrame(aRing);
    aFrame.SetModel(&maModel);
    std::size_t nInner = 0;
    for (const E3dFace& rFace : aFrame.CreateGeometry())
    {
        const B3DPoint aCentre = centreOf(rFace.aLoops.front());
        const B3DPoint aOut(aCentre.getX(), aCentre.getY(), 0);
        const double fToAxis = normalOf(rFace.aLoops.front()).scalar(aOut);
        // Picks out the hole's four sides. The front and back have two loops, outline and hole;
        // the outer sides have their centres 100 from the axis, the hole's sides 50, with half a
        // unit to spare.
        if (rFace.aLoops.size() == 1 && std::fabs(aCentre.getX()) <= 50.5 &&
            std::fabs(aCentre.getY()) <= 50.5)
        {
            ++nInner;
            // The side at x = 50 must look towards the axis with the normal (-1, 0, 0), which
            // gives -50 with its distance from the axis.
            EXPECT_LT(fToAxis, 0.0);
        }
    }
    EXPECT_EQ(nInner, 4u);
}

// By default a face turned away from the camera is left out. A double-sided body shows all of its
// faces, and then the scene decides whether the side seen from behind is lit as the outside or as
// the inside.
TEST_F(Scene3DTest, OnlyDoubleSidedBodiesShowTheirFacesFromBehind)
{
    auto* pCube = new E3dCubeObj({-500, -500, -500}, {1000, 1000, 1000});
    std::unique_ptr<E3dScene> xScene(frontScene(pCube));
    pCube->SetMergedItem(XFillColorItem(rtl::OUString(), Color(COL_WHITE)));
    setLights(*xScene, Color(0, 0, 0), {{0, B3DPoint(0, 0, 1), Color(0xFF, 0xFF, 0xFF)}});
    Camera3D aCam = xScene->GetCamera();
    // Without perspective the four sides are seen exactly edge on and have no area. With it they
    // have one, though turned away from the camera, so that all 6 faces can be painted once the
    // cube is double-sided.
    aCam.SetPerspective(true);
    xScene->NbcSetCamera(aCam);
    // from in front on its axis, of a closed cube only the front shows
    EXPECT_EQ(xScene->GetPaintedFaces().size(), 1u);

    pCube->SetMergedItem(QfxBoolItem(QDRATTR_3DOBJ_DOUBLE_SIDED, true));
    const auto aAll = xScene->GetPaintedFaces();
    ASSERT_EQ(aAll.size(), 6u);
    // The back, farthest and painted first, is seen from inside: lit as its outside, which the
    // light does not reach, it is black; with two-sided lighting its inside is lit.
    EXPECT_EQ(aAll.front().aFillColor.GetRGBColor(), Color(0, 0, 0).GetRGBColor());
    EXPECT_EQ(aAll.back().aFillColor.GetRGBColor(), Color(255, 255, 255).GetRGBColor());
    xScene->SetMergedItem(QfxBoolItem(QDRATTR_3DSCENE_TWO_SIDED_LIGHTING, true));
    EXPECT_EQ(xScene->GetPaintedFaces().front().aFillColor.GetRGBColor(),
              Color(255, 255, 255).GetRGBColor());
}

// The shadow is made of faces of its own, painted before the body's, in the body's shadow colour.
// The cases show which light casts it, where it falls, and when there is none.
TEST_F(Scene3DTest, ABodyCastsItsShadowAlongTheFirstLightOntoTheGround)
{
    // Seen from straight above without perspective: screen x is the scene's x, and screen y
    // runs with z; the window x -1000 to 1000, -z -1000 to 2000 shown at one unit a unit.
    auto* pCube = new E3dCubeObj({-500, -500, -500}, {1000, 1000, 1000});
    auto* pScene = new E3dPolyScene;
    pScene->SetModel(&maModel);
    Camera3D aCam(B3DPoint(0, 10000, 0), B3DPoint(0, 0, 0), 10000);
    aCam.SetPerspective(false);
    // The window's y is -z, so a point shows at screen y = 2000 + z. The cube's top, z -500 to
    // 500, therefore shows at 1500 to 2500, as does the shadow of the bottom, which lies on the
    // ground.
    ASSERT_TRUE(aCam.SetViewWindow(-1000, -1000, 2000, 3000));
    pScene->NbcSetCamera(aCam);
    pScene->Insert3DObj(pCube);
    pScene->NbcSetLogicRect(Rectangle(Point(0, 0), Size(2000, 3000)));
    std::unique_ptr<E3dScene> xScene(pScene);
    const Color aShadow(0x40, 0x40, 0x40);
    pCube->SetMergedItem(QdrShadowColorItem(rtl::OUString(), aShadow));
    const double f = std::sqrt(0.5);

    struct Case
    {
        const char* pName;
        bool bShadow;
        Lights aLights;
        sal_uInt16 nSlant;
        long nShadowTop, nShadowBottom; // -1: no shadow
    };
    // For two lights the first by number that is on counts: light 2 from straight above keeps the
    // shadow at 1500 to 2500 under the body, while light 5 would have drawn it out to 500.
    const Case aCases[] = {
        // light from above and in front at 45 degrees: the top (y 500, z -500 to 500) falls
        // 1000 back on the ground y -500, z -1500 to -500, screen y 500 to 1500; the bottom
        // lies on the ground
        {"from above in front", true, {{0, B3DPoint(0, f, f), Color(COL_WHITE)}}, 0, 500, 2500},
        {"straight from above: under the body",
         true,
         {{0, B3DPoint(0, 1, 0), Color(COL_WHITE)}},
         0,
         1500,
         2500},
        {"the first light on casts it",
         true,
         {{2, B3DPoint(0, 1, 0), Color(COL_WHITE)}, {5, B3DPoint(0, f, f), Color(COL_WHITE)}},
         0,
         1500,
         2500},
        {"light from below casts none",
         true,
         {{0, B3DPoint(0, -1, 0), Color(COL_WHITE)}},
         0,
         -1,
         -1},
        {"no light casts none", true, {}, 0, -1, -1},
        {"a body without shadow casts none",
         false,
         {{0, B3DPoint(0, f, f), Color(COL_WHITE)}},
         0,
         -1,
         -1},
    };
    for (const Case& c : aCases)
    {
        pCube->SetMergedItem(QfxBoolItem(QDRATTR_3DOBJ_SHADOW_3D, c.bShadow));
        xScene->SetMergedItem(QfxUInt16Item(QDRATTR_3DSCENE_SHADOW_SLANT, c.nSlant));
        setLights(*xScene, Color(0x20, 0x20, 0x20), c.aLights);
        const auto aFaces = xScene->GetPaintedFaces();
        // seen from above, the top face alone is turned to the camera
        Rectangle aShadowBounds;
        std::size_t nShadows = 0;
        // All faces but the last must be shadows, as the last is the cube's top. Writing i + 1 <
        // size() rather than i < size() - 1 matters for an empty list, where the unsigned
        // subtraction would wrap round to a huge number.
        for (std::size_t i = 0; i + 1 < aFaces.size(); ++i)
        {
            EXPECT_EQ(aFaces[i].aFillColor.GetRGBColor(), aShadow.GetRGBColor()) << c.pName;
            aShadowBounds.Union(aFaces[i].aPolygon.GetBoundRect());
            ++nShadows;
        }
        ASSERT_FALSE(aFaces.empty()) << c.pName;
        EXPECT_EQ(aFaces.back().aPolygon.GetBoundRect(),
                  Rectangle(Point(500, 1500), Size(1001, 1001)))
            << c.pName;
        if (c.nShadowTop < 0)
        {
            EXPECT_EQ(nShadows, 0u) << c.pName;
            continue;
        }
        // Each of the cube's six faces casts its own shadow, also those the camera doesn't see.
        // They overlap, so just their common bounds are compared.
        EXPECT_EQ(nShadows, 6u) << c.pName;
        EXPECT_EQ(aShadowBounds.Top(), c.nShadowTop) << c.pName;
        EXPECT_EQ(aShadowBounds.Bottom(), c.nShadowBottom) << c.pName;
        EXPECT_EQ(aShadowBounds.Left(), 500) << c.pName;
        EXPECT_EQ(aShadowBounds.Right(), 1500) << c.pName;
    }
}

// Covers how a texel is joined with the light. Replace shows it unlit; modulate multiplies it by
// the light alone, 255 * 128 / 255 = 128, without the fill's 200; blend moves the lit fill towards
// white, channel by channel.
TEST_F(Scene3DTest, ATexturedFaceShowsItsBitmapAsTheModeAndKindSay)
{
    // 2 x 2 texels: red, green above blue, white
    Bitmap aTexels(Size(2, 2), 24);
    {
        Bitmap::ScopedWriteAccess pAcc(aTexels);
        ASSERT_TRUE(pAcc);
        pAcc->SetPixel(0, 0, BitmapColor(255, 0, 0));
        pAcc->SetPixel(0, 1, BitmapColor(0, 255, 0));
        pAcc->SetPixel(1, 0, BitmapColor(0, 0, 255));
        pAcc->SetPixel(1, 1, BitmapColor(255, 255, 255));
    }
    struct Case
    {
        const char* pName;
        E3dTextureKind eKind;
        E3dTextureMode eMode;
        bool bFilter;
        Color aTopLeft, aBottomRight, aMiddle;
    };
    // the face lit by half: ambient none, a light 0x80 straight on
    const Case aCases[] = {
        {"colours replace the lit fill", E3D_TEXKIND_COLOR, E3D_TEXMODE_REPLACE, false,
         Color(255, 0, 0), Color(255, 255, 255), Color(255, 255, 255)},
        {"colours lit", E3D_TEXKIND_COLOR, E3D_TEXMODE_MODULATE, false, Color(128, 0, 0),
         Color(128, 128, 128), Color(128, 128, 128)},
        // the lit fill (100, 50, 25) turned towards white by the texel
        {"colours blended into the lit fill", E3D_TEXKIND_COLOR, E3D_TEXMODE_BLEND, false,
         Color(255, 50, 25), Color(255, 255, 255), Color(255, 255, 255)},
        // red's brightness: 255 * 0.299 = 76.2
        {"brightness", E3D_TEXKIND_LUMINANCE, E3D_TEXMODE_REPLACE, false, Color(76, 76, 76),
         Color(255, 255, 255), Color(255, 255, 255)},
        {"brightness as intensity", E3D_TEXKIND_INTENSITY, E3D_TEXMODE_REPLACE, false,
         Color(76, 76, 76), Color(255, 255, 255), Color(255, 255, 255)},
        // the middle lies between the four texels' centres: their mean, 127.5 each
        {"smoothed", E3D_TEXKIND_COLOR, E3D_TEXMODE_REPLACE, true, Color(255, 0, 0),
         Color(255, 255, 255), Color(128, 128, 128)},
    };
    for (const Case& c : aCases)
    {
        auto* pCube = new E3dCubeObj({-500, -500, -500}, {1000, 1000, 1000});
        std::unique_ptr<E3dScene> xScene(frontScene(pCube));
        setLights(*xScene, Color(0, 0, 0), {{0, B3DPoint(0, 0, 1), Color(0x80, 0x80, 0x80)}});
        // The fill colour is set besides the bitmap, because the blend mode mixes the two; the
        // other modes must show no trace of it.
        pCube->SetMergedItem(XFillStyleItem(XFILL_BITMAP));
        pCube->SetMergedItem(XFillColorItem(rtl::OUString(), Color(200, 100, 50)));
        pCube->SetMergedItem(XFillBitmapItem(rtl::OUString(), aTexels));
        pCube->SetMergedItem(QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_KIND, c.eKind));
        pCube->SetMergedItem(QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_MODE, c.eMode));
        pCube->SetMergedItem(QfxBoolItem(QDRATTR_3DOBJ_TEXTURE_FILTER, c.bFilter));
        pCube->SetMergedItem(QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_PROJ_X, E3D_TEXPROJ_PARALLEL));
        pCube->SetMergedItem(QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_PROJ_Y, E3D_TEXPROJ_PARALLEL));
        const auto aFaces = xScene->GetPaintedFaces();
        ASSERT_EQ(aFaces.size(), 1u) << c.pName;
        Bitmap aShown = aFaces.front().aTexture;
        ASSERT_FALSE(aShown.IsEmpty()) << c.pName;
        // The face's corners are 0 and 1000, both included, hence 1001 across, though the scene's
        // rectangle is 1000 wide.
        EXPECT_EQ(aFaces.front().aTextureRect, Rectangle(Point(0, 0), Size(1001, 1001))) << c.pName;
        const Size aSize = aShown.GetSizePixel();
        // the whole scene is the face: 400 pixels or more across
        ASSERT_GE(aSize.Width(), 400) << c.pName;
        Bitmap::ScopedReadAccess pAcc(aShown);
        // within 2 of the colour: the pixels' centres are not quite the texels'
        auto expectAt = [&](double fX, double fY, const Color& rExpected)
        {
            const BitmapColor b =
                pAcc->GetColor(long(fY * aSize.Height()), long(fX * aSize.Width()));
            EXPECT_NEAR(b.GetRed(), rExpected.GetRed(), 2) << c.pName << " " << fX;
            EXPECT_NEAR(b.GetGreen(), rExpected.GetGreen(), 2) << c.pName << " " << fX;
            EXPECT_NEAR(b.GetBlue(), rExpected.GetBlue(), 2) << c.pName << " " << fX;
        };
        // the texels' centres, and the middle between all four
        expectAt(0.25, 0.25, c.aTopLeft);
        expectAt(0.75, 0.75, c.aBottomRight);
        // Exactly between the texels, the unsmoothed cases take the lower right one, which is
        // white. Smoothed, red is (255 + 0 + 0 + 255) / 4 = 127.5, and the same for green and
        // blue.
        expectAt(0.5, 0.5, c.aMiddle);
    }
}

// Texture coordinates run from 0 to 1, u to the right and v downwards. Around a body, the front is
// the middle, the right side lies a quarter turn on at u = 0.75, and top and bottom are v = 0 and
// 1. At the poles, where no direction around the body is defined, u must be 0.5.
TEST_F(Scene3DTest, TexturesGoAroundABodyOrStraightAcrossIt)
{
    E3dTexture aTexture;
    // Two opposite corners are enough to span the volume. Straight across it, u = (x + 500) / 1000
    // and v = (500 - y) / 1000, so (250, -250) gives 0.75 for both, and z doesn't matter.
    aTexture.aVolume.expand(B3DPoint(-500, -500, -500));
    aTexture.aVolume.expand(B3DPoint(500, 500, 500));
    struct Case
    {
        E3dTextureProjection eX, eY;
        B3DPoint aPoint;
        double fU, fV;
    };
    const Case aCases[] = {
        {E3D_TEXPROJ_SPHERE, E3D_TEXPROJ_SPHERE, B3DPoint(0, 0, 500), 0.5, 0.5},
        {E3D_TEXPROJ_SPHERE, E3D_TEXPROJ_SPHERE, B3DPoint(500, 0, 0), 0.75, 0.5},
        {E3D_TEXPROJ_SPHERE, E3D_TEXPROJ_SPHERE, B3DPoint(0, 500, 0), 0.5, 0.0},
        {E3D_TEXPROJ_SPHERE, E3D_TEXPROJ_SPHERE, B3DPoint(0, -500, 0), 0.5, 1.0},
        {E3D_TEXPROJ_PARALLEL, E3D_TEXPROJ_PARALLEL, B3DPoint(-500, 500, 123), 0.0, 0.0},
        {E3D_TEXPROJ_PARALLEL, E3D_TEXPROJ_PARALLEL, B3DPoint(250, -250, 0), 0.75, 0.75},
        {E3D_TEXPROJ_OBJECT, E3D_TEXPROJ_SPHERE, B3DPoint(0, 500, 0), 0.5, 0.0},
    };
    for (const Case& c : aCases)
    {
        aTexture.eProjectionX = c.eX;
        aTexture.eProjectionY = c.eY;
        const basegfx::B2DPoint aAt = aTexture.GetCoordinates(c.aPoint);
        EXPECT_NEAR(aAt.fX, c.fU, 1e-9) << c.aPoint.getX() << " " << c.aPoint.getY();
        EXPECT_NEAR(aAt.fY, c.fV, 1e-9) << c.aPoint.getX() << " " << c.aPoint.getY();
    }
}

// Checks that lights, shadow and texture also work together on the way to the device. The exact
// colours are tested above; here it is enough that many colours and the shadow's own grey turn up
// in the picture.
TEST_F(Scene3DTest, APaintedSceneShowsItsLightsShadowAndTexture)
{
    // a checkered sphere lit red from the left and blue from the right, over its shadow
    Bitmap aChecks(Size(8, 4), 24);
    {
        Bitmap::ScopedWriteAccess pAcc(aChecks);
        ASSERT_TRUE(pAcc);
        for (long y = 0; y < 4; ++y)
            for (long x = 0; x < 8; ++x)
                pAcc->SetPixel(y, x,
                               (x + y) % 2 ? BitmapColor(255, 255, 255) : BitmapColor(40, 120, 40));
    }
    auto* pSphere = new E3dSphereObj({0, 0, 0}, {1000, 1000, 1000});
    auto* pScene = new E3dPolyScene;
    pScene->SetModel(&maModel);
    // The camera stands above the sphere and looks down, so that the shadow on the ground comes
    // into view.
    Camera3D aCam(B3DPoint(0, 4000, 9000), B3DPoint(0, -300, 0), 10000);
    pScene->NbcSetCamera(aCam);
    pScene->Insert3DObj(pSphere);
    pSphere->SetMergedItem(XFillStyleItem(XFILL_BITMAP));
    pSphere->SetMergedItem(XFillBitmapItem(rtl::OUString(), aChecks));
    pSphere->SetMergedItem(QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_PROJ_X, E3D_TEXPROJ_SPHERE));
    pSphere->SetMergedItem(QfxUInt16Item(QDRATTR_3DOBJ_TEXTURE_PROJ_Y, E3D_TEXPROJ_SPHERE));
    pSphere->SetMergedItem(QfxBoolItem(QDRATTR_3DOBJ_SHADOW_3D, true));
    pSphere->SetMergedItem(QdrShadowColorItem(rtl::OUString(), Color(0x80, 0x80, 0x80)));
    setLights(*pScene, Color(0x30, 0x30, 0x30),
              {{0, B3DPoint(-1, 1, 0.5), Color(0xFF, 0x60, 0x60)},
               {1, B3DPoint(1, 0.2, 0.5), Color(0x40, 0x40, 0xFF)}});
    pScene->FitViewWindowToContent();
    pScene->NbcSetLogicRect(Rectangle(Point(1000, 1000), Size(6000, 6000)));
    mpPage->InsertObject(pScene);

    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(320, 320));
    aDev.SetFillColor(Color(COL_WHITE));
    aDev.SetLineColor();
    aDev.DrawRect(Rectangle(Point(0, 0), Size(320, 320)));
    const MapMode aMap(MAP_100TH_MM);
    aDev.SetMapMode(aMap);
    QdrPaintPage(aDev, *mpPage, Rectangle());
    aDev.EnableMapMode(false);
    Bitmap aBmp = aDev.GetBitmap(Point(0, 0), Size(320, 320));
    const std::string aPath = ::testing::TempDir() + "quor_scene3d_lit.png";
    EXPECT_TRUE(WriteBitmapToPNG(aBmp, rtl::OUString::createFromAscii(aPath.c_str())));

    // The sphere's faces show more than the few shades of flat faces: the texture's two
    // colours under two lights; the shadow's grey lies where no face is.
    Bitmap::ScopedReadAccess pAcc(aBmp);
    std::set<sal_uInt32> aColours;
    std::size_t nShadow = 0;
    for (long y = 0; y < 320; ++y)
        for (long x = 0; x < 320; ++x)
        {
            const BitmapColor b = pAcc->GetColor(y, x);
            // Red, green and blue packed into one number, so the shadow's colour of 0x80 in each
            // channel reads 0x808080. The comparison adds 1 for an exact match and 0 otherwise.
            const sal_uInt32 n = (sal_uInt32(b.GetRed()) << 16) | (b.GetGreen() << 8) | b.GetBlue();
            aColours.insert(n);
            nShadow += n == 0x808080;
        }
    EXPECT_GT(aColours.size(), 50u);
    EXPECT_GT(nShadow, 500u);
    EXPECT_EQ(pAcc->GetColor(2, 2).GetRed(), 255);
}

TEST_F(Scene3DTest, SmoothShadingBlendsTheLightAcrossCurvedFacesOnly)
{
    // The brightest red a face shows, in its pixels where it has them; and how many faces have.
    struct Shown
    {
        int nBrightest = 0;
        std::size_t nPixelled = 0;
    };
    // A smoothly shaded face carries its colours as a bitmap, a flat one has just the fill colour.
    // Both are looked at, so the brightest value can be compared across the shade modes.
    auto show = [](const E3dScene& rScene)
    {
        Shown a;
        for (const auto& r : rScene.GetPaintedFaces())
        {
            a.nBrightest = std::max<int>(a.nBrightest, r.aFillColor.GetRed());
            if (r.aTexture.IsEmpty())
                continue;
            ++a.nPixelled;
            Bitmap aPixels = r.aTexture;
            Bitmap::ScopedReadAccess pAcc(aPixels);
            for (long y = 0; y < pAcc->Height(); ++y)
                for (long x = 0; x < pAcc->Width(); ++x)
                    a.nBrightest = std::max<int>(a.nBrightest, pAcc->GetColor(y, x).GetRed());
        }
        return a;
    };
    struct Case
    {
        const char* pName;
        bool bSphere;
        E3dShadeMode eMode;
        bool bPixelled;
        int nMin, nMax;
    };
    // Flat, the faces nearest the light meet it at 22.5 degrees around and 15 up: lit by
    // sin 75 * cos 22.5 = 0.892, red 227. Smooth, the corner on the line of sight is lit fully.
    const Case aCases[] = {
        {"sphere, flat", true, E3D_SHADE_FLAT, false, 220, 235},
        {"sphere, draft", true, E3D_SHADE_DRAFT, false, 220, 235},
        {"sphere, phong", true, E3D_SHADE_PHONG, true, 245, 255},
        {"sphere, gouraud", true, E3D_SHADE_GOURAUD, true, 245, 255},
        // a cube's edges stay sharp: its front face is lit fully, and alike
        {"cube, phong", false, E3D_SHADE_PHONG, false, 255, 255},
    };
    for (const Case& c : aCases)
    {
        // The two branches have different pointer types, so one is cast to the common base to give
        // the expression a type. The scene takes over the body in the next line.
        E3dCompoundObject* pBody = c.bSphere
                                       ? static_cast<E3dCompoundObject*>(new E3dSphereObj)
                                       : new E3dCubeObj({-500, -500, -500}, {1000, 1000, 1000});
        std::unique_ptr<E3dScene> xScene(frontScene(pBody));
        pBody->SetMergedItem(XFillColorItem(rtl::OUString(), Color(COL_WHITE)));
        pBody->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_HORZ_SEGS, 8));
        pBody->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_VERT_SEGS, 6));
        setLights(*xScene, Color(0, 0, 0), {{0, B3DPoint(0, 0, 1), Color(COL_WHITE)}});
        xScene->SetMergedItem(QfxUInt16Item(QDRATTR_3DSCENE_SHADE_MODE, c.eMode));
        const Shown a = show(*xScene);
        // This separates the modes themselves: flat and draft must give no face pixels at all,
        // phong and gouraud must. The cube has none even with phong, since the light doesn't vary
        // across its flat faces.
        EXPECT_EQ(a.nPixelled > 0, c.bPixelled) << c.pName;
        EXPECT_GE(a.nBrightest, c.nMin) << c.pName;
        EXPECT_LE(a.nBrightest, c.nMax) << c.pName;
    }
}

TEST_F(Scene3DTest, APhongShadedSphereIsPaintedWithoutSteps)
{
    auto* pSphere = new E3dSphereObj;
    E3dScene* pScene = frontScene(pSphere);
    pSphere->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0x40, 0x80, 0xFF)));
    // Lines drawn along the faces' edges would show as jumps between neighbouring pixels, the very
    // thing that is measured below.
    pSphere->SetMergedItem(XLineStyleItem(XLINE_NONE));
    pSphere->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_HORZ_SEGS, 12));
    pSphere->SetMergedItem(QfxUInt32Item(QDRATTR_3DOBJ_VERT_SEGS, 8));
    setLights(*pScene, Color(0x20, 0x20, 0x20), {{0, B3DPoint(-1, 1, 1), Color(COL_WHITE)}});
    pScene->SetMergedItem(QfxUInt16Item(QDRATTR_3DSCENE_SHADE_MODE, E3D_SHADE_PHONG));
    pScene->NbcSetLogicRect(Rectangle(Point(1000, 1000), Size(4000, 4000)));
    mpPage->InsertObject(pScene);

    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(240, 240));
    aDev.SetFillColor(Color(COL_WHITE));
    aDev.SetLineColor();
    aDev.DrawRect(Rectangle(Point(0, 0), Size(240, 240)));
    const MapMode aMap(MAP_100TH_MM);
    aDev.SetMapMode(aMap);
    QdrPaintPage(aDev, *mpPage, Rectangle());
    aDev.EnableMapMode(false);
    Bitmap aBmp = aDev.GetBitmap(Point(0, 0), Size(240, 240));
    const std::string aPath = ::testing::TempDir() + "quor_scene3d_phong.png";
    EXPECT_TRUE(WriteBitmapToPNG(aBmp, rtl::OUString::createFromAscii(aPath.c_str())));

    // Across the sphere's middle row, inside its outline, no two neighbouring pixels differ
    // by more than a few steps of blue: flat faces of 12 segments would jump by tens.
    Bitmap::ScopedReadAccess pAcc(aBmp);
    const Point aCentre = aDev.LogicToPixel(Point(3000, 3000), aMap);
    const long nRadius = aDev.LogicToPixel(Size(2000, 2000), aMap).Width();
    int nLargest = 0;
    // The walk keeps to three quarters of the radius on both sides. Nearer the outline the shade
    // falls off quickly, and past it the white background would count as a jump.
    for (long x = aCentre.X() - nRadius * 3 / 4; x < aCentre.X() + nRadius * 3 / 4; ++x)
        nLargest = std::max(nLargest, std::abs(int(pAcc->GetColor(aCentre.Y(), x).GetBlue()) -
                                               int(pAcc->GetColor(aCentre.Y(), x + 1).GetBlue())));
    EXPECT_LE(nLargest, 8);
    // A difference of 0 throughout would mean that the row shows one even colour and no shading,
    // which the upper limit alone would let pass.
    EXPECT_GT(nLargest, 0);
}

// The camera stores a bank angle, and the up vector is another way to set and read it. A direction
// that gives no angle must be refused and leave the bank as it was.
TEST_F(Scene3DTest, TheCameraTurnsAboutItsLineOfSightToTheUpVectorGiven)
{
    Camera3D aCam(B3DPoint(0, 0, 10000), B3DPoint(0, 0, 0), 10000);
    const B3DPoint aUpright = aCam.GetUpVector();
    EXPECT_NEAR(aUpright.getY(), 1.0, 1e-12);
    // up to the right: turned a quarter clockwise
    ASSERT_TRUE(aCam.SetUpVector(B3DPoint(1, 0, 0)));
    EXPECT_NEAR(aCam.GetBankAngle(), -M_PI / 2, 1e-12);
    EXPECT_NEAR(aCam.GetUpVector().getX(), 1.0, 1e-12);
    // what lies along the line of sight is ignored
    ASSERT_TRUE(aCam.SetUpVector(B3DPoint(0, 1, 5)));
    EXPECT_NEAR(aCam.GetBankAngle(), 0.0, 1e-12);
    // Along the line of sight, or with no length, a vector has no part across the view, so there
    // is no angle to take from it. The bank must still be the 0 set before.
    EXPECT_FALSE(aCam.SetUpVector(B3DPoint(0, 0, 3)));
    EXPECT_FALSE(aCam.SetUpVector(B3DPoint(0, 0, 0)));
    EXPECT_NEAR(aCam.GetBankAngle(), 0.0, 1e-12);
    // a banked camera's up vector gives its bank back
    Camera3D aBanked(B3DPoint(3000, 4000, 8000), B3DPoint(0, 0, 0), 10000);
    aBanked.SetBankAngle(0.3);
    Camera3D aAgain(B3DPoint(3000, 4000, 8000), B3DPoint(0, 0, 0), 10000);
    ASSERT_TRUE(aAgain.SetUpVector(aBanked.GetUpVector()));
    EXPECT_NEAR(aAgain.GetBankAngle(), 0.3, 1e-12);
}
