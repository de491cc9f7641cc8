// Shapes drawn with the construction tools as a user draws them: circle parts by a frame and two
// angle clicks, custom shapes and action buttons by a drag, each also from the keyboard (Ctrl
// with the tool) and, for circle parts, from the command's arguments; the view's snapping to
// the grid and to help lines while drawing and moving; grid and help lines on the screen; a custom
// shape's look and turn from the gallery's drawing of its type.
#include "drawediting.hxx"

#include <func/fuactbtn.hxx>
#include <func/fuconarc.hxx>
#include <func/fuconcs.hxx>
#include <func/fumorph.hxx>
#include <docmodel/anminfo.hxx>
#include <modulebase/optsitem.hxx>
#include <module/qdmod.hxx>

#include <guikit/bmpacc.hxx>
#include <guikit/menu.hxx>
#include <popupscript.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <rtl/bootstrap.hxx>
#include <tempdir.hxx>

#include <cmath>
#include <filesystem>

namespace
{
using qdtest::DrawEditingFixture;
using qdtest::SID_OBJECT_SELECT;

// Slot numbers of the tools, used where a command is executed by number and where the current tool
// is compared. The name and the number reach the same tool: after run(u".orv:Pie") the current
// tool is SID_DRAW_PIE.
constexpr sal_uInt16 SID_DRAW_PIE = 10112;
constexpr sal_uInt16 SID_DRAW_ARC = 10114;
constexpr sal_uInt16 SID_DRAW_ELLIPSECUT = 10392;
constexpr sal_uInt16 SID_DRAWTBX_CS_BASIC = 11047;
constexpr sal_uInt16 SID_ACTIONBUTTON = 27520;

// Adds to the drawing fixture the means to execute a slot by number, with arguments or with Ctrl
// held, and to look at the object added last. Ctrl with a tool's slot inserts an object at once,
// with no drag, and that is how the tests stand in for the keyboard.
class DrawConstruct : public DrawEditingFixture
{
protected:
    // From logical to pixel coordinates; the fixture's logic() goes the other way. A pixel covers
    // several logical units, so logic(px(p)) can differ from p, and the tests use that round trip
    // to get the place where a press at p really lands.
    Point px(const Point& rLogic) { return win().LogicToPixel(rLogic); }
    // New objects are appended, so the highest index is the newest one. The count is tested first
    // because it is unsigned: on an empty page, count minus one would wrap round to a huge index.
    QdrObject* last() { return page().GetObjCount() ? obj(page().GetObjCount() - 1) : nullptr; }
    // Null both for an empty page and for a last object of another class, since dynamic_cast
    // passes null through. Callers therefore assert the result before they use it.
    QdrCircObj* lastCirc() { return dynamic_cast<QdrCircObj*>(last()); }
    QdrObjCustomShape* lastShape() { return dynamic_cast<QdrObjCustomShape*>(last()); }
    // KEY_MOD1 goes along as the modifier of the call and not as a key event. The arguments are
    // addresses of items owned by the caller, which have to outlive the call.
    void runWithCtrl(sal_uInt16 nSlot, std::initializer_list<const QfxPoolItem*> aArgs = {})
    {
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, aArgs, KEY_MOD1);
        settle();
    }
    void runSlot(sal_uInt16 nSlot, std::initializer_list<const QfxPoolItem*> aArgs = {})
    {
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, aArgs);
        settle();
    }
    /** The default object size of the keyboard's objects. */
    void setDefaultObjectSize(sal_uInt32 nWidth, sal_uInt32 nHeight)
    {
        // The options belong to the module and not to the test's document, so a test that depends
        // on the size sets it itself. The ASSERT leaves only this helper when it fails; the
        // calling test goes on.
        QdOptions* pOptions = QdModule::Get()->GetOptionsOfDocType(0);
        ASSERT_TRUE(pOptions);
        pOptions->SetDefaultObjectSizeWidth(nWidth);
        pOptions->SetDefaultObjectSizeHeight(nHeight);
    }
    // Reads the merged item, so a fill style that comes from a style sheet or a default counts as
    // well as one set on the object. The cast is unchecked and relies on XATTR_FILLSTYLE holding
    // an XFillStyleItem.
    sal_uInt16 fillStyleOf(const QdrObject& rObj)
    {
        return static_cast<const XFillStyleItem&>(rObj.GetMergedItem(XATTR_FILLSTYLE)).GetValue();
    }
};

// ---- circle parts ---------------------------------------------------------------------------

struct ArcCase
{
    // One row per command: the command to run, the kind of circle object it has to make, and
    // whether that object is filled with a solid colour or not at all.
    const char16_t* pCommand;
    sal_uInt16 nKind;
    bool bFilled;
};

// Three gestures make one object: the drag gives the frame, the first click the start angle, the
// second click the end angle. The object reaches the page with the last click; until then the view
// holds it as an unfinished creation.
TEST_F(DrawConstruct, CirclePartsTakeTheirFrameThenTheStartAndTheEndAngle)
{
    const ArcCase aCases[] = {
        {u".orv:Pie", OBJ_SECT, true},
        {u".orv:Pie_Unfilled", OBJ_SECT, false},
        {u".orv:CirclePie", OBJ_SECT, true},
        {u".orv:Arc", OBJ_CARC, true},
        {u".orv:CircleArc", OBJ_CARC, true},
        {u".orv:CircleCut", OBJ_CCUT, true},
        {u".orv:EllipseCut", OBJ_CCUT, true},
        {u".orv:EllipseCut_Unfilled", OBJ_CCUT, false},
        {u".orv:CircleCut_Unfilled", OBJ_CCUT, false},
    };
    // Each row starts from an empty page, so the counts of 0 after the drag and after the first
    // click speak of that row alone. RemoveObject hands the object back to the caller, hence the
    // delete.
    for (const ArcCase& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pCommand).toUtf8().getStr());
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        // Remembered before the drag, because finishing the object switches to the selection tool
        // and the drawing tool could no longer be asked for.
        const sal_uInt16 nTool = currentTool();
        // A square frame: the tools of circles draw their frames square.
        drag(Point(100, 100), Point(200, 200));
        // The frame alone makes nothing yet.
        EXPECT_EQ(page().GetObjCount(), 0u);
        // The button is up again, yet the creation is still running and waits for the two angles.
        EXPECT_TRUE(view().IsCreateObj());
        // The start angle straight above the centre, the end angle to its left.
        moveTo(Point(150, 90));
        // The click lies 60 pixels above the centre (150, 150), outside the frame's half height of
        // 50. Just its direction from the centre counts: the frame checked below is still the
        // dragged one.
        click(Point(150, 90));
        EXPECT_EQ(page().GetObjCount(), 0u);
        moveTo(Point(80, 150));
        click(Point(80, 150));
        QdrCircObj* pCirc = lastCirc();
        ASSERT_TRUE(pCirc);
        EXPECT_EQ(pCirc->GetObjIdentifier(), r.nKind);
        EXPECT_EQ(pCirc->GetLogicRect(), logicRect(Point(100, 100), Point(200, 200)));
        // Angles are in hundredths of a degree, counted from the right and counter-clockwise:
        // above the centre is 9000, left of it 18000. The tolerance is half a degree, as a click
        // falls on whole pixels: half a pixel at a distance of 60 turns the direction by about
        // 0.48 degrees.
        EXPECT_NEAR(pCirc->GetStartAngle(), 9000, 50);
        EXPECT_NEAR(pCirc->GetEndAngle(), 18000, 50);
        EXPECT_EQ(fillStyleOf(*pCirc), r.bFilled ? XFILL_SOLID : XFILL_NONE);
        // Not chosen twice: the selection tool follows the one object.
        EXPECT_NE(nTool, SID_OBJECT_SELECT);
        EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
    }
}

// A frame without extent ends the action instead of going on to the angles. If it went on, the
// next click would be taken as a start angle and the drag that follows could not open a new frame.
TEST_F(DrawConstruct, AClickWithoutADragMakesNoCirclePartAndTheToolStays)
{
    ASSERT_EQ(run(u".orv:Pie"), QfxDispatchError::None);
    click(Point(150, 150));
    EXPECT_EQ(page().GetObjCount(), 0u);
    EXPECT_FALSE(view().IsAction());
    // The switch back to the selection tool belongs to a finished object; a click that made
    // nothing leaves the tool in place.
    EXPECT_EQ(currentTool(), SID_DRAW_PIE);
    // The next drag draws as before.
    drag(Point(100, 100), Point(200, 160));
    // The frame's centre is (150, 130), so the first click is straight to its right, angle 0, and
    // the second straight above it, angle 9000. On these axes the angle is the same for an ellipse
    // as for a circle, so the frame need not be square here.
    click(Point(210, 130));
    click(Point(150, 90));
    ASSERT_TRUE(lastCirc());
    EXPECT_NEAR(lastCirc()->GetStartAngle(), 0, 50);
    EXPECT_NEAR(lastCirc()->GetEndAngle(), 9000, 50);
}

// Escape comes between the frame and the start angle. The unfinished object is not on the page
// yet, so dropping the action is enough to leave the page empty.
TEST_F(DrawConstruct, EscapeDuringTheAnglesLeavesTheSlideAsItWas)
{
    ASSERT_EQ(run(u".orv:Arc"), QfxDispatchError::None);
    drag(Point(100, 100), Point(200, 160));
    ASSERT_TRUE(view().IsCreateObj());
    key(KEY_ESCAPE);
    EXPECT_FALSE(view().IsAction());
    EXPECT_EQ(page().GetObjCount(), 0u);
}

TEST_F(DrawConstruct, CirclePartsFromTheCommandsArgumentsNeedAllSix)
{
    // The items are told apart by their numbers: centre X and Y, width, height, start angle, end
    // angle. Angles arrive in tenths of a degree while the object keeps hundredths, so 900 becomes
    // 9000.
    const QfxUInt32Item aX(27210, 5000), aY(27211, 4000), aW(27206, 2000), aH(27207, 1000),
        aStart(27208, 0), aEnd(27209, 900);
    runSlot(SID_DRAW_PIE, {&aX, &aY, &aW, &aH, &aStart, &aEnd});
    QdrCircObj* pCirc = lastCirc();
    ASSERT_TRUE(pCirc);
    EXPECT_EQ(pCirc->GetObjIdentifier(), OBJ_SECT);
    // The position given is the centre: 5000 less and plus half of 2000 gives 4000 and 6000, and
    // 4000 less and plus half of 1000 gives 3500 and 4500.
    EXPECT_EQ(pCirc->GetLogicRect(), Rectangle(4000, 3500, 6000, 4500));
    EXPECT_EQ(pCirc->GetStartAngle(), 0);
    EXPECT_EQ(pCirc->GetEndAngle(), 9000);

    // Without the end angle nothing is inserted.
    runSlot(SID_DRAW_ARC, {&aX, &aY, &aW, &aH, &aStart});
    // The one object is still the pie from the complete call above; the arc with five of its six
    // arguments has added nothing.
    EXPECT_EQ(page().GetObjCount(), 1u);
}

struct DefaultArcCase
{
    // One row per slot: the kind of object expected, its exact frame in logical units and its fill
    // style.
    sal_uInt16 nSlot;
    sal_uInt16 nKind;
    Rectangle aRect;
    sal_uInt16 nFill;
};

// Without a drag the frame comes from the default object size, placed about the middle of the
// visible window, and the angles are fixed. The frames can be compared exactly because no mouse
// position has been rounded to a pixel.
TEST_F(DrawConstruct, CirclePartsFromTheKeyboardAreAQuarterFromNinetyDegrees)
{
    setDefaultObjectSize(2000, 1000);
    // The window's output area converted to logical units first and then halved, so the expected
    // centre follows the window's size, zoom and scroll position.
    const Point aCentre =
        win().PixelToLogic(Rectangle(Point(), win().GetOutputSizePixel())).Center();
    // Builds a frame from its offset to the window's centre. With a default size of 2000 by 1000
    // the plain frame is at(-1000, -500, 2000, 1000); the square one takes the shorter side for
    // both and is at(-500, -500, 1000, 1000).
    auto at = [&](long nL, long nT, long nW, long nH)
    { return Rectangle(Point(aCentre.X() + nL, aCentre.Y() + nT), Size(nW, nH)); };
    const DefaultArcCase aCases[] = {
        // Square for arcs, circle pies and cuts; the ellipse forms keep the rectangle.
        {SID_DRAW_ARC, OBJ_CARC, at(-500, -500, 1000, 1000), XFILL_SOLID},
        {SID_DRAW_ELLIPSECUT, OBJ_CCUT, at(-1000, -500, 2000, 1000), XFILL_SOLID},
        {10393, OBJ_CCUT, at(-1000, -500, 2000, 1000), XFILL_NONE},
        {SID_DRAW_PIE, OBJ_SECT, at(-1000, -500, 2000, 1000), XFILL_SOLID},
        {10387, OBJ_SECT, at(-1000, -500, 2000, 1000), XFILL_NONE},
        {10389, OBJ_SECT, at(-500, -500, 1000, 1000), XFILL_NONE},
    };
    for (const DefaultArcCase& r : aCases)
    {
        SCOPED_TRACE(r.nSlot);
        // The objects of earlier rows stay on the page, so the test compares with the count before
        // the call. That proves that this call inserted exactly one object and that lastCirc() is
        // not a leftover.
        const sal_uInt32 nBefore = page().GetObjCount();
        runWithCtrl(r.nSlot);
        ASSERT_EQ(page().GetObjCount(), nBefore + 1);
        QdrCircObj* pCirc = lastCirc();
        ASSERT_TRUE(pCirc);
        EXPECT_EQ(pCirc->GetObjIdentifier(), r.nKind);
        EXPECT_EQ(pCirc->GetLogicRect(), r.aRect);
        EXPECT_EQ(pCirc->GetStartAngle(), 9000);
        EXPECT_EQ(pCirc->GetEndAngle(), 0);
        EXPECT_EQ(fillStyleOf(*pCirc), r.nFill);
    }
}

// Saves the document and reads it back with a separate ODF library, so the file's own attributes
// are tested and not merely that the program understands what it wrote.
TEST_F(DrawConstruct, ACirclePartIsSavedAsAnEllipseWithItsKindAndAngles)
{
    // In the file the angles are plain degrees, so 450 and 1800 tenths are written as 45 and 180.
    // The left edge is 5000 less half the width of 2000, which is 4000 hundredths of a millimetre
    // or 4.000cm.
    const QfxUInt32Item aX(27210, 5000), aY(27211, 4000), aW(27206, 2000), aH(27207, 1000),
        aStart(27208, 450), aEnd(27209, 1800);
    runSlot(10115, {&aX, &aY, &aW, &aH, &aStart, &aEnd});
    ASSERT_TRUE(lastCirc());
    const std::string aOut = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS, SVGNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for node in page.childNodes:
    if node.qname[1] == 'ellipse':
        a = node.attributes
        print(a.get((DRAWNS, 'kind')), a.get((DRAWNS, 'start-angle')), a.get((DRAWNS, 'end-angle')),
              a.get((SVGNS, 'x')), a.get((SVGNS, 'width')))
)");
    // The frame (4000, 3500)-(6000, 4500) counts both its edges.
    EXPECT_EQ(aOut, "cut 45 180 4.000cm 2.001cm\n");
}

// ---- custom shapes and action buttons -------------------------------------------------------

TEST_F(DrawConstruct, ACustomShapeOfTheNamedTypeHasCentredTextThatDoesNotGrow)
{
    const QfxStringItem aType(SID_DRAWTBX_CS_BASIC, rtl::OUString(u"diamond"));
    // With a type as its argument the command does not insert anything: it makes the shape tool
    // current with that type, and the drag afterwards draws it.
    runSlot(SID_DRAWTBX_CS_BASIC, {&aType});
    EXPECT_EQ(currentTool(), SID_DRAWTBX_CS_BASIC);
    drag(Point(100, 100), Point(220, 160));
    QdrObjCustomShape* pShape = lastShape();
    ASSERT_TRUE(pShape);
    EXPECT_EQ(pShape->GetShapeType(), u"diamond");
    EXPECT_EQ(pShape->GetLogicRect(), logicRect(Point(100, 100), Point(220, 160)));
    EXPECT_EQ(static_cast<const QvxAdjustItem&>(pShape->GetMergedItem(EE_PARA_JUST)).GetAdjust(),
              QVX_ADJUST_CENTER);
    // Centring comes from two places: this item centres the text block vertically, while sideways
    // the block adjustment is used and the paragraph's own adjustment, checked above, centres the
    // lines.
    EXPECT_EQ(
        static_cast<const QdrTextVertAdjustItem&>(pShape->GetMergedItem(QDRATTR_TEXT_VERTADJUST))
            .GetValue(),
        QDRTEXTVERTADJUST_CENTER);
    EXPECT_EQ(
        static_cast<const QdrTextHorzAdjustItem&>(pShape->GetMergedItem(QDRATTR_TEXT_HORZADJUST))
            .GetValue(),
        QDRTEXTHORZADJUST_BLOCK);
    // Without automatic growth the shape keeps the frame it was dragged to, however much text it
    // gets.
    EXPECT_FALSE(static_cast<const QdrTextAutoGrowHeightItem&>(
                     pShape->GetMergedItem(QDRATTR_TEXT_AUTOGROWHEIGHT))
                     .GetValue());
    EXPECT_EQ(fillStyleOf(*pShape), XFILL_SOLID);
    EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);

    const std::string aOut = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for shape in page.getElementsByType(draw.CustomShape):
    for geo in shape.getElementsByType(draw.EnhancedGeometry):
        print(geo.attributes.get((DRAWNS, 'type')))
)");
    // The script prints a line for each geometry of each custom shape on the page, so this text
    // also shows that one shape was saved and not two.
    EXPECT_EQ(aOut, "diamond\n");
}

// A shape of the gallery takes text as a rectangle does: typed while it is marked, or after a
// double click into it; the text is saved in it.
TEST_F(DrawConstruct, ACustomShapeTakesTypedText)
{
    const QfxStringItem aType(SID_DRAWTBX_CS_BASIC, rtl::OUString(u"diamond"));
    runSlot(SID_DRAWTBX_CS_BASIC, {&aType});
    drag(Point(100, 100), Point(220, 160));
    QdrObjCustomShape* pShape = lastShape();
    ASSERT_TRUE(pShape);
    // Marked afresh, so that the typing below meets exactly this one marked shape and starts the
    // editing in it.
    view().UnmarkAllObj();
    view().MarkObj(pShape, view().GetQdrPageView());
    type("Go");
    ASSERT_TRUE(view().IsTextEdit());
    EXPECT_EQ(view().GetTextEditObject(), pShape);
    key(KEY_ESCAPE);
    EXPECT_FALSE(view().IsTextEdit());
    // Read after Escape, since ending the edit is what puts the typed text into the object. The
    // pointer is null for a shape without text, so it is asserted before it is followed.
    ASSERT_NE(pShape->GetOutlinerParaObject(), nullptr);
    EXPECT_EQ(pShape->GetOutlinerParaObject()->GetTextObject().GetText(0), u"Go");

    view().UnmarkAllObj();
    // With quick text editing off and nothing marked, the editing has to come from the double
    // click. That is played as a full press and release with the default click count, followed by
    // a second pair at the same point with a count of 2.
    view().SetQuickTextEditMode(false);
    press(Point(160, 130));
    release(Point(160, 130));
    press(Point(160, 130), 0, 2);
    release(Point(160, 130), 0, 2);
    ASSERT_TRUE(view().IsTextEdit());
    EXPECT_EQ(view().GetTextEditObject(), pShape);
    // The double click may leave the cursor anywhere in the word or select it; End puts it behind
    // the last letter, so the typed character is appended and the result is "Go!".
    key(KEY_END);
    type("!");
    key(KEY_ESCAPE);
    EXPECT_EQ(pShape->GetOutlinerParaObject()->GetTextObject().GetText(0), u"Go!");

    const std::string aOut = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw, teletype
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for shape in page.getElementsByType(draw.CustomShape):
    print(teletype.extractText(shape))
)");
    EXPECT_EQ(aOut, "Go!\n");
}

TEST_F(DrawConstruct, ACustomShapeTakesTheLookAndTurnOfTheGallerysDrawingOfItsName)
{
    // The gallery's shape theme holds a drawing python3-odf writes: a blue diamond turned by 30
    // degrees, titled "Diamond".
    quortest::TempDir aUser("qd-shapegallery");
    // The temporary directory plays the user's installation, and the gallery is looked for in its
    // "gallery" folder. The drawing and the theme file that names it both have to be there before
    // the first shape command runs.
    const std::string aGallery = aUser.file("gallery");
    std::filesystem::create_directories(aGallery);
    const std::string aDrawing = aGallery + "/Diamond.odp";
    // The angle in the transform is in radians: 0.523598775598 is a sixth of pi, so 30 degrees,
    // which the shape reports as 3000 hundredths. The shape has no size or position in common with
    // the one drawn below, just its look and turn are taken over.
    ASSERT_EQ("", qdtest::writeWithOdf(aDrawing, R"py(
from odf.style import Style, GraphicProperties
from odf.draw import Page, CustomShape, EnhancedGeometry
st = Style(name="gr1", family="graphic")
st.addElement(GraphicProperties(fill="solid", fillcolor="#3366cc"))
doc.automaticstyles.addElement(st)
page = Page(name="p1", masterpagename=mp)
doc.presentation.addElement(page)
cs = CustomShape(stylename=st, width="4cm", height="3cm",
                 transform="rotate (0.523598775598) translate (2cm 8cm)")
cs.addElement(EnhancedGeometry(type="diamond", viewbox="0 0 21600 21600"))
page.addElement(cs)
)py"));
    // The theme's object line carries the drawing's file URL. The drawing is called "Diamond" and
    // the type asked for is "diamond": the two are matched without regard to capitals.
    quortest::writeFile(aGallery + "/shapes.thm",
                        "QuorGalleryTheme\nid 16\nname Shapes\nobject 16 file://" + aDrawing +
                            "\n");
    // A setting of the whole process, not of this test's document. It has to stay in place for
    // both ways of making the shape, the drag and the keyboard.
    rtl::Bootstrap::set(u"UserInstallation", aUser.url());

    const QfxStringItem aType(SID_DRAWTBX_CS_BASIC, rtl::OUString(u"diamond"));
    runSlot(SID_DRAWTBX_CS_BASIC, {&aType});
    drag(Point(100, 100), Point(220, 160));
    QdrObjCustomShape* pShape = lastShape();
    // From the keyboard the shape has its default size from the start.
    setDefaultObjectSize(4000, 3000);
    // The second way in: the shape is inserted at once, with no frame that grows under the
    // pointer. The look and the turn have to be applied on this path as well.
    runWithCtrl(SID_DRAWTBX_CS_BASIC, {&aType});
    QdrObjCustomShape* pKeyed = lastShape();
    // Taken back before the next ASSERT in the test, because a failing ASSERT returns at once and
    // later tests in the same process would still be pointed at this temporary directory.
    rtl::Bootstrap::set(u"UserInstallation", rtl::OUString());
    ASSERT_TRUE(pShape);
    EXPECT_EQ(std::string(pShape->GetShapeType().toUtf8().view()), "diamond");
    EXPECT_EQ(fillStyleOf(*pShape), XFILL_SOLID);
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pShape->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        Color(0x33, 0x66, 0xCC));
    EXPECT_EQ(3000, pShape->GetRotateAngle()) << "turned as the drawing is";
    // The frame around a turned shape is larger or smaller than the dragged one, so the edges
    // cannot be compared. The middle can: a turn about the shape's own centre leaves it where it
    // was.
    const Point aMiddle =
        pShape->GetSnapRect().Center() - logicRect(Point(100, 100), Point(220, 160)).Center();
    EXPECT_LE(std::abs(aMiddle.X()) + std::abs(aMiddle.Y()), 1)
        << "turned about its own middle, to the rounding of the turned corners";
    ASSERT_TRUE(pKeyed);
    // Had the keyboard command inserted nothing, last() would still give the dragged shape and the
    // checks below would pass on the wrong object.
    ASSERT_NE(pKeyed, pShape);
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pKeyed->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        Color(0x33, 0x66, 0xCC));
    EXPECT_EQ(3000, pKeyed->GetRotateAngle());
}

struct ShapeCase
{
    // One row per shape type: its name, the size expected from the keyboard and the fill style.
    const char16_t* pType;
    Size aSize;
    sal_uInt16 nFill;
};

// The default size is 4000 by 3000. Types that are regular by nature take the shorter side for
// both directions and become 3000 by 3000; the others use the size as it is.
TEST_F(DrawConstruct, CustomShapesFromTheKeyboardAreSquareOnlyForSquareTypes)
{
    setDefaultObjectSize(4000, 3000);
    const ShapeCase aCases[] = {
        {u"circle", Size(3000, 3000), XFILL_SOLID},
        {u"quadrat", Size(3000, 3000), XFILL_SOLID},
        {u"diamond", Size(4000, 3000), XFILL_SOLID},
        // A bracket's open outline has no fill.
        {u"left-bracket", Size(4000, 3000), XFILL_NONE},
    };
    // The page is not emptied between the rows; lastShape() picks the newest object each time.
    for (const ShapeCase& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pType).toUtf8().getStr());
        const QfxStringItem aType(SID_DRAWTBX_CS_BASIC, rtl::OUString(r.pType));
        runWithCtrl(SID_DRAWTBX_CS_BASIC, {&aType});
        QdrObjCustomShape* pShape = lastShape();
        ASSERT_TRUE(pShape);
        EXPECT_EQ(pShape->GetShapeType(), rtl::OUString(r.pType));
        EXPECT_EQ(pShape->GetLogicRect().GetSize(), r.aSize);
        if (r.nFill == XFILL_NONE)
        {
            // Drawn by the mouse, the open outline's shape has no fill either.
            drag(Point(100, 100), Point(220, 160));
            ASSERT_TRUE(lastShape());
            EXPECT_EQ(fillStyleOf(*lastShape()), XFILL_NONE);
        }
    }
}

struct ButtonCase
{
    const char16_t* pName;
    // The expected value of meClickAction. It is 0 for names that have no action of their own.
    sal_Int32 nClickAction;
};

TEST_F(DrawConstruct, ActionButtonsGetTheClickActionOfTheirNameAndNoLine)
{
    // Several names may share an action: "Previous" and "Back" both give 1, "FirstSheet" and
    // "Start" both give 3. The match is exact, capitals included, so "previous" gives 0 although
    // "Previous" gives 1. A name that is not known still makes a button, just without an action.
    const ButtonCase aCases[] = {
        {u"Previous", 1}, {u"Back", 1},        {u"Advance", 2},  {u"FirstSheet", 3},
        {u"Start", 3},    {u"End", 4},         {u"Voice", 8},    {u"Document", 11},
        {u"Help", 0},     {u"Information", 0}, {u"previous", 0}, {u"Unknown", 0},
    };
    for (const ButtonCase& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pName).toUtf8().getStr());
        // Marks refer to their objects, so they are taken away before the objects of the previous
        // row are deleted.
        view().UnmarkAllObj();
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        const QfxStringItem aName(SID_ACTIONBUTTON, rtl::OUString(r.pName));
        runSlot(SID_ACTIONBUTTON, {&aName});
        ASSERT_EQ(currentTool(), SID_ACTIONBUTTON);
        drag(Point(100, 100), Point(160, 140));
        QdrObjCustomShape* pButton = lastShape();
        ASSERT_TRUE(pButton);
        EXPECT_EQ(pButton->GetShapeType(), rtl::OUString(r.pName));
        EXPECT_EQ(
            static_cast<const XLineStyleItem&>(pButton->GetMergedItem(XATTR_LINESTYLE)).GetValue(),
            XLINE_NONE);
        // GetAnimationInfoIfAny does not create the record, so a result here means that drawing
        // the button did. It is there for the names without an action too, with 0 in it.
        QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pButton);
        ASSERT_TRUE(pInfo);
        EXPECT_EQ(pInfo->meClickAction, r.nClickAction);
        // Never permanent: the selection tool follows.
        EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
    }
    EXPECT_TRUE(maDoc.IsChanged());
}

// The name decides which button is drawn. Without it there is nothing to draw, and the tool that
// was current is not replaced by the button tool.
TEST_F(DrawConstruct, TheActionButtonCommandWithoutANameStartsNoTool)
{
    runSlot(SID_ACTIONBUTTON);
    EXPECT_NE(currentTool(), SID_ACTIONBUTTON);
}

// ---- snapping -------------------------------------------------------------------------------

TEST_F(DrawConstruct, DrawingSnapsToTheGridWhileGridSnapIsOn)
{
    // A grid width alone does not snap: the first rectangle is drawn with the width set but
    // snapping off, and lands exactly where the pointer was. It then serves as the measure for the
    // snapped one.
    view().SetSnapGridWidth(Fraction(1000, 1), Fraction(1000, 1));
    QdrObject* pFree = drawRect(Point(103, 97), Point(211, 163));
    ASSERT_TRUE(pFree);
    EXPECT_EQ(pFree->GetLogicRect(), logicRect(Point(103, 97), Point(211, 163)));

    ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
    view().SetSnapGridWidth(Fraction(1000, 1), Fraction(1000, 1));
    view().SetGridSnap(true);
    // The second drag starts where the first rectangle has its corner; were that rectangle still
    // marked, the press could take hold of a handle instead of starting a new one.
    view().UnmarkAllObj();
    drag(Point(103, 97), Point(211, 163));
    QdrObject* pSnapped = obj(page().GetObjCount() - 1);
    ASSERT_NE(pSnapped, pFree);
    const Rectangle aRect = pSnapped->GetLogicRect();
    const Rectangle aFree = pFree->GetLogicRect();
    // Each edge is checked by itself. It must lie on a multiple of 1000 and, to be on the nearest
    // grid line, at most half a step from the free edge: an edge at 5400 may go to 5000, 400 away,
    // but not to 6000, 600 away.
    for (const auto& [nSnapped, nFree] :
         {std::pair{aRect.Left(), aFree.Left()}, std::pair{aRect.Top(), aFree.Top()},
          std::pair{aRect.Right(), aFree.Right()}, std::pair{aRect.Bottom(), aFree.Bottom()}})
    {
        EXPECT_EQ(nSnapped % 1000, 0) << nSnapped;
        EXPECT_LE(std::labs(nSnapped - nFree), 500) << nSnapped << " " << nFree;
    }
}

TEST_F(DrawConstruct, DrawingAndMovingSnapToHelpLinesWithinTheMagneticDistance)
{
    QdrPageView* pPV = view().GetQdrPageView();
    ASSERT_TRUE(pPV);
    // A vertical line uses the X of its position and a horizontal one the Y; the other coordinate
    // means nothing to it. The point uses both.
    pPV->SetHelpLines({{QdrHelpLine::VERTICAL, Point(5000, 0)},
                       {QdrHelpLine::HORIZONTAL, Point(0, 4000)},
                       {QdrHelpLine::POINT, Point(12000, 9000)}});
    view().SetHlplSnap(true);
    view().SetSnapMagneticPixel(5);
    // The magnet's reach is set in pixels while the lines lie in logical units, so the distances
    // below are built from the width of one pixel. The assertion makes sure that a pixel is coarse
    // enough for an offset to stand out from rounding.
    const long nOnePixel = win().PixelToLogic(Size(1, 0)).Width();
    ASSERT_GT(nOnePixel, 10);

    // Two pixels off the lines: on them; the far corner, far from any line, stays.
    const Point aFrom = px(Point(5000 + 2 * nOnePixel, 4000 - 2 * nOnePixel));
    QdrObject* pRect = drawRect(aFrom, aFrom + Point(60, 40));
    ASSERT_TRUE(pRect);
    // Compared exactly: the press was two pixels to the right of the vertical line and two above
    // the horizontal one, within the reach of five, so each coordinate is pulled on to its own
    // line.
    EXPECT_EQ(pRect->GetLogicRect().TopLeft(), Point(5000, 4000));

    // Ten pixels off: the magnet does not reach.
    const Point aFar = px(Point(5000 + 10 * nOnePixel, 4000 + 10 * nOnePixel));
    QdrObject* pFree = drawRect(aFar, aFar + Point(60, 40));
    ASSERT_TRUE(pFree);
    EXPECT_NE(pFree->GetLogicRect().Left(), 5000);
    EXPECT_NE(pFree->GetLogicRect().Top(), 4000);

    // Moving the marked rectangle: its corner lands on the snap point.
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    click(px(pFree->GetLogicRect().Center()));
    ASSERT_EQ(marked(), 1u);
    const Point aGrip = px(pFree->GetLogicRect().Center());
    // The shape is held by its centre, but it is a corner that has to snap. The offset would leave
    // the top left corner one pixel right of and above the snap point; the magnet closes that gap
    // and the corner ends exactly on it.
    const Point aOffset =
        px(Point(12000 + nOnePixel, 9000 - nOnePixel)) - px(pFree->GetLogicRect().TopLeft());
    drag(aGrip, aGrip + aOffset);
    EXPECT_EQ(pFree->GetLogicRect().TopLeft(), Point(12000, 9000));

    // Snapping off: the same drawing lands where the pointer is.
    view().SetHlplSnap(false);
    // The same press as for the first rectangle, so the difference between the two results is due
    // to the switch alone.
    QdrObject* pOff = drawRect(aFrom, aFrom + Point(60, 40));
    ASSERT_TRUE(pOff);
    EXPECT_EQ(pOff->GetLogicRect(), logicRect(aFrom, aFrom + Point(60, 40)));
}

TEST_F(DrawConstruct, DrawingAndMovingSnapToObjectFramesAndPoints)
{
    QdrObject* pAnchor = drawRect(px(Point(4000, 3000)), px(Point(8000, 6000)));
    ASSERT_TRUE(pAnchor);
    // The anchor was drawn through whole pixels, so its edges need not be exactly at 4000 and
    // 8000. The expected places are taken from the real frame.
    const Rectangle aFrame = pAnchor->GetSnapRect();
    view().SetSnapMagneticPixel(5);
    const long nOnePixel = win().PixelToLogic(Size(1, 0)).Width();
    ASSERT_GT(nOnePixel, 10);

    struct SnapCase
    {
        // The two switches under test: snapping to the edges of other objects and snapping to
        // their points.
        bool bFrames, bPoints;
        Point aPress;   // in logical coordinates
        Point aTopLeft; // where the new rectangle begins, in logical coordinates
    };
    // Two pixels are within the magnet's reach of five, ten pixels are beyond it. The places below
    // combine the two to tell an edge from the endless line it lies on, and a corner from an edge.
    const long d = 2 * nOnePixel;
    const Point aNearRight(aFrame.Right() + d, 4000);
    const Point aBelowRight(aFrame.Right() + d, aFrame.Bottom() + 10 * nOnePixel);
    const Point aNearCorner(aFrame.Left() - d, aFrame.Top() - d);
    const SnapCase aCases[] = {
        // Beside the right edge, along its length: on the edge.
        {true, false, aNearRight, Point(aFrame.Right(), logic(px(aNearRight)).Y())},
        // Beside the edge's line but below its end: no edge there.
        {true, false, aBelowRight, logic(px(aBelowRight))},
        // Near a corner with point snapping: on the corner.
        {false, true, aNearCorner, aFrame.TopLeft()},
        // Beside the right edge with point snapping only: no point there.
        {false, true, aNearRight, logic(px(aNearRight))},
        // Both off.
        {false, false, aNearCorner, logic(px(aNearCorner))},
    };
    for (const SnapCase& c : aCases)
    {
        // Both switches are set in every row, so no row depends on what the one before it left
        // behind.
        view().SetOFrmSnap(c.bFrames);
        view().SetOPntSnap(c.bPoints);
        view().UnmarkAllObj(); // no handles under the press
        const Point aFrom = px(c.aPress);
        QdrObject* pNew = drawRect(aFrom, aFrom + Point(30, 20));
        ASSERT_TRUE(pNew && pNew != pAnchor);
        EXPECT_EQ(pNew->GetLogicRect().TopLeft(), c.aTopLeft)
            << c.bFrames << c.bPoints << " " << c.aPress.X() << "," << c.aPress.Y();
        // A new rectangle is marked after drawing. It is deleted so that its own edges and corners
        // are not there for the next row to snap to.
        view().DeleteMarkedObj();
    }

    // A moved object does not hold on to its own frame: moved by three pixels it goes by
    // three pixels, though its old edges lie within reach.
    view().SetOFrmSnap(true);
    view().SetOPntSnap(false);
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    click(px(aFrame.Center()));
    ASSERT_EQ(marked(), 1u);
    const Point aGrip = px(aFrame.Center());
    drag(aGrip, aGrip + Point(3, 3));
    // The expected shift is the difference of two converted positions and not three times the
    // width of a pixel, since each conversion rounds by itself.
    EXPECT_EQ(pAnchor->GetSnapRect().TopLeft(),
              aFrame.TopLeft() + (logic(aGrip + Point(3, 3)) - logic(aGrip)));
}

TEST_F(DrawConstruct, AHelpLineUnderThePointerHasItsOwnMenu)
{
    view().GetQdrPageView()->SetHelpLines({{QdrHelpLine::VERTICAL, Point(5000, 0)}});
    // Clicks at the place, opens the context menu there and returns the ids of its entries,
    // choosing nChoice; 0 chooses none. The script has to be set before the menu opens, and it is
    // reset before the return because it works with the local vector.
    auto menuAt = [&](const Point& rPixel, sal_uInt16 nChoice)
    {
        std::vector<sal_uInt16> aItems;
        moveTo(rPixel);
        press(rPixel);
        release(rPixel);
        quortest::ScriptPopupMenus(aItems, nChoice);
        mpFrame->GetWindow().DispatchCommand(CommandEvent(top(rPixel), COMMAND_CONTEXTMENU, true));
        settle();
        PopupMenu::ResetScript();
        return aItems;
    };
    const Point aOnLine = px(Point(5000, 8000));
    // Nothing is chosen here, so the line is still there for the delete further down.
    EXPECT_EQ(menuAt(aOnLine, 0), (std::vector<sal_uInt16>{27077, 27108}));
    // Beside the line the slide's menu opens.
    EXPECT_EQ(menuAt(aOnLine + Point(20, 0), 0), (std::vector<sal_uInt16>{5712, 5723, 27014}));
    // The menu's delete takes the line away.
    menuAt(aOnLine, 27108);
    EXPECT_TRUE(view().GetQdrPageView()->GetHelpLines().empty());
    PopupMenu::ResetScript();
}

// ---- grid and help lines on the screen -------------------------------------------------------

TEST_F(DrawConstruct, TheGridAndTheHelpLinesArePainted)
{
    // Counts the pixels of exactly one colour in the whole picture; the comparison adds 1 or 0 for
    // each pixel.
    auto count = [](Bitmap& rBitmap, const Color& rColor)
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
    };
    Bitmap aPlain = RenderWindow(win());
    // The window has to be free of this colour beforehand, checked below as 0. Only then does blue
    // in the second picture mean help lines, and its absence in the last one mean that they are
    // hidden.
    const long nBlueBefore = count(aPlain, Color(COL_LIGHTBLUE));

    // Two grids lie over each other: 4000 and 6000 are multiples of the coarse step of 2000, 4500
    // is a multiple of the fine step of 500 alone, and 4250 and 6250 fall between the dots.
    view().SetGridCoarse(Size(2000, 2000));
    view().SetGridFine(Size(500, 500));
    view().SetGridVisible(true);
    view().GetQdrPageView()->SetHelpLines({{QdrHelpLine::VERTICAL, Point(5000, 0)},
                                           {QdrHelpLine::HORIZONTAL, Point(0, 4000)},
                                           {QdrHelpLine::POINT, Point(12000, 9000)}});
    view().SetHlplVisible(true);
    Bitmap aPicture = RenderWindow(win());
    WriteBitmapToPNG(aPicture, rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-grid.png"));

    Bitmap::ScopedReadAccess pAcc(aPicture);
    auto colourAt = [&](const Point& rLogic)
    {
        const Point aPixel = px(rLogic);
        const BitmapColor c = pAcc->GetColor(aPixel.Y(), aPixel.X());
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    };
    // A coarse grid cross and a fine grid dot are grey, the page between them white.
    EXPECT_EQ(colourAt(Point(4000, 6000)), Color(COL_GRAY));
    EXPECT_EQ(colourAt(Point(4500, 6000)), Color(COL_GRAY));
    EXPECT_EQ(colourAt(Point(4250, 6250)), Color(COL_WHITE));
    // The help lines cross the window; the point is a small cross.
    EXPECT_EQ(colourAt(Point(5000, 15000)), Color(COL_LIGHTBLUE));
    // This place and the other two on help lines are grid positions as well, as all their
    // coordinates are multiples of 500. Blue instead of grey there shows that the help lines win
    // over the grid.
    EXPECT_EQ(colourAt(Point(20000, 4000)), Color(COL_LIGHTBLUE));
    EXPECT_EQ(colourAt(Point(12000, 9000)), Color(COL_LIGHTBLUE));
    EXPECT_EQ(colourAt(Point(8250, 15250)), Color(COL_WHITE));
    EXPECT_EQ(nBlueBefore, 0);

    // Hidden again, neither is painted.
    view().SetGridVisible(false);
    view().SetHlplVisible(false);
    Bitmap aHidden = RenderWindow(win());
    EXPECT_EQ(count(aHidden, Color(COL_LIGHTBLUE)), 0);
}
} // namespace

// ---- glue points ----------------------------------------------------------------------------

namespace
{
// Works on an object's own glue points, those a user adds, as opposed to the four every rectangle
// has. Most tests start from rectWithGlueTool() and then look at the object's list directly.
class DrawGluePoints : public DrawConstruct
{
protected:
    /** A rectangle drawn and marked, the glue point tool current. */
    QdrObject* rectWithGlueTool()
    {
        // EXPECT is used here since ASSERT cannot stand in a function that returns a value;
        // callers assert the returned pointer. The rectangle is marked after the tool has changed,
        // so the mark does not depend on what the change leaves marked.
        QdrObject* pRect = drawRect(Point(100, 100), Point(300, 250));
        EXPECT_TRUE(pRect);
        EXPECT_EQ(run(u".orv:GlueEditMode"), QfxDispatchError::None);
        EXPECT_EQ(currentTool(), 27301);
        view().MarkObj(pRect, view().GetQdrPageView());
        return pRect;
    }
    // The object must have a list and n must be below ownCount(), neither of which is checked
    // here. The reference points into the list, so the tests fetch it anew after an undo.
    const QdrGluePoint& ownPoint(const QdrObject& rObj, sal_uInt16 n = 0)
    {
        return (*rObj.GetGluePointList())[n];
    }
    sal_uInt16 ownCount(const QdrObject& rObj)
    {
        // An object to which no glue point was ever added may have no list at all; that counts as
        // none.
        return rObj.GetGluePointList() ? rObj.GetGluePointList()->GetCount() : 0;
    }
};

// One gesture, two steps: the press inserts a point and the movement drags it. Undo therefore
// first returns the point to where the press was and then removes it.
TEST_F(DrawGluePoints, AGluePointIsInsertedAndDraggedAsTwoUndoSteps)
{
    QdrObject* pRect = rectWithGlueTool();
    ASSERT_TRUE(pRect);
    EXPECT_TRUE(view().IsGluePointEditMode());
    ASSERT_EQ(run(u".orv:GlueInsertPoint"), QfxDispatchError::None);
    EXPECT_TRUE(view().IsInsGluePointMode());
    // Drawing the rectangle left its own undo steps; without this the count of 2 below would
    // include them.
    maUndoManager.Clear();

    drag(Point(150, 150), Point(170, 180));
    ASSERT_EQ(ownCount(*pRect), 1);
    const QdrGluePoint& rPoint = ownPoint(*pRect);
    // The ids 0 to 3 stand for the four sides every rectangle offers to connectors, so the first
    // point of its own gets 4.
    EXPECT_EQ(rPoint.GetId(), 4);
    EXPECT_TRUE(rPoint.IsPercent());
    const Point aWanted = logic(Point(170, 180));
    // The position is kept as a share of the rectangle's size, which rounds, so the place in
    // logical units can be off by a little.
    EXPECT_NEAR(rPoint.GetAbsolutePos(*pRect).X(), aWanted.X(), 2);
    EXPECT_NEAR(rPoint.GetAbsolutePos(*pRect).Y(), aWanted.Y(), 2);
    EXPECT_TRUE(view().IsGluePointMarked(pRect, 4));
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 2u);

    // The drag back, then the insertion.
    maUndoManager.Undo();
    ASSERT_EQ(ownCount(*pRect), 1);
    const Point aPressed = logic(Point(150, 150));
    EXPECT_NEAR(ownPoint(*pRect).GetAbsolutePos(*pRect).X(), aPressed.X(), 2);
    EXPECT_NEAR(ownPoint(*pRect).GetAbsolutePos(*pRect).Y(), aPressed.Y(), 2);
    maUndoManager.Undo();
    EXPECT_EQ(ownCount(*pRect), 0);
}

TEST_F(DrawGluePoints, TheCommandsFormatTheMarkedGluePoints)
{
    QdrObject* pRect = rectWithGlueTool();
    ASSERT_TRUE(pRect);
    ASSERT_EQ(run(u".orv:GlueInsertPoint"), QfxDispatchError::None);
    drag(Point(150, 150), Point(150, 150) + Point(3, 0));
    ASSERT_EQ(ownCount(*pRect), 1);
    // Remembered to show later that changing the way a position is stored does not move the point.
    const Point aPlace = ownPoint(*pRect).GetAbsolutePos(*pRect);

    // An escape direction toggles: set, then cleared again.
    ASSERT_EQ(run(u".orv:GlueEscapeDirectionLeft"), QfxDispatchError::None);
    EXPECT_EQ(ownPoint(*pRect).GetEscDir(), QDRESC_LEFT);
    ASSERT_EQ(run(u".orv:GlueEscapeDirectionBottom"), QfxDispatchError::None);
    // Directions are bits and each command flips its own: left, then left and bottom, then bottom
    // alone after left is chosen again.
    EXPECT_EQ(ownPoint(*pRect).GetEscDir(), QDRESC_LEFT | QDRESC_BOTTOM);
    ASSERT_EQ(run(u".orv:GlueEscapeDirectionLeft"), QfxDispatchError::None);
    EXPECT_EQ(ownPoint(*pRect).GetEscDir(), QDRESC_BOTTOM);

    // Out of percent and aligned to the left and the top edge: the point stays where it was.
    const QfxBoolItem aOff(27303, false);
    runSlot(27303, {&aOff});
    EXPECT_FALSE(ownPoint(*pRect).IsPercent());
    runSlot(27306);
    runSlot(27309);
    EXPECT_EQ(ownPoint(*pRect).GetAlign(), QDRHORZALIGN_LEFT | QDRVERTALIGN_TOP);
    EXPECT_EQ(ownPoint(*pRect).GetAbsolutePos(*pRect), aPlace);
    // Aligned to the left and top, the stored position is a distance from the rectangle's top left
    // corner, so it changes in value although the absolute place does not.
    EXPECT_EQ(ownPoint(*pRect).GetPos(), aPlace - pRect->GetLogicRect().TopLeft());

    const std::string aOut = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for g in page.getElementsByType(draw.GluePoint):
    a = g.attributes
    print(a.get((DRAWNS, 'id')), a.get((DRAWNS, 'align')), a.get((DRAWNS, 'escape-direction')))
)");
    EXPECT_EQ(aOut, "4 top-left down\n");
}

// The list's command carries a value and sets the direction as a whole, where the single direction
// commands flip one bit. Its state is the value the marked points share, "don't care" when they
// differ, and disabled when none is marked.
TEST_F(DrawGluePoints, TheExitListGivesTheWholeDirectionAndShowsTheOneTheMarkedPointsShare)
{
    QdrObject* pRect = rectWithGlueTool();
    ASSERT_TRUE(pRect);
    // The points are put in directly, without the tool. They get the ids 4 and 5 in the order of
    // insertion, and the list takes a copy, so the local variable may go.
    QdrGluePointList* pList = pRect->ForceGluePointList();
    for (const Point& r : {Point(150, 150), Point(250, 200)})
    {
        QdrGluePoint aPoint;
        aPoint.SetAbsolutePos(logic(r), *pRect);
        pList->Insert(aPoint);
    }
    const auto state = [this](const QfxPoolItem*& rpItem, sal_uInt16 nSlot = 27304)
    {
        // The marks are changed through the view and not by a command, so the bindings are
        // invalidated before the state is asked for.
        mpFrame->GetBindings().InvalidateAll(false);
        return mpFrame->GetDispatcher()->QueryState(nSlot, rpItem);
    };
    const QfxPoolItem* pItem = nullptr;
    // With no glue point marked only the insertion mode is offered.
    for (sal_uInt16 nSlot : {27303, 27304, 27306, 27310, 27314, 27317})
        EXPECT_EQ(state(pItem, nSlot), QFX_ITEM_DISABLED) << nSlot;
    EXPECT_NE(state(pItem, 27302), QFX_ITEM_DISABLED);

    ASSERT_TRUE(view().MarkGluePoint(pRect, 4));
    ASSERT_TRUE(view().MarkGluePoint(pRect, 5));
    maUndoManager.Clear();
    const QfxUInt16Item aTop(27304, QDRESC_TOP);
    runSlot(27304, {&aTop});
    EXPECT_EQ(ownPoint(*pRect, 0).GetEscDir(), QDRESC_TOP);
    EXPECT_EQ(ownPoint(*pRect, 1).GetEscDir(), QDRESC_TOP);
    // One command on two points is one step for undo, not one per point.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    ASSERT_EQ(state(pItem), QFX_ITEM_SET);
    ASSERT_TRUE(dynamic_cast<const QfxUInt16Item*>(pItem));
    EXPECT_EQ(static_cast<const QfxUInt16Item*>(pItem)->GetValue(), QDRESC_TOP);

    // One of them toggled to left as well: they differ, the list shows none.
    view().UnmarkAllGluePoints();
    // Only point 5 is marked for the command and becomes top and left, while point 4 keeps top.
    // Point 4 is marked again afterwards, so that the state covers two points with different
    // directions.
    ASSERT_TRUE(view().MarkGluePoint(pRect, 5));
    ASSERT_EQ(run(u".orv:GlueEscapeDirectionLeft"), QfxDispatchError::None);
    ASSERT_TRUE(view().MarkGluePoint(pRect, 4));
    EXPECT_EQ(state(pItem), QFX_ITEM_DONTCARE);

    // The list's first entry takes every direction away.
    const QfxUInt16Item aSmart(27304, QDRESC_SMART);
    runSlot(27304, {&aSmart});
    EXPECT_EQ(ownPoint(*pRect, 0).GetEscDir(), QDRESC_SMART);
    EXPECT_EQ(ownPoint(*pRect, 1).GetEscDir(), QDRESC_SMART);

    // Relative from a button, with no value: it switches over, and back.
    const bool bPercent = ownPoint(*pRect, 0).IsPercent();
    runSlot(27303);
    EXPECT_NE(ownPoint(*pRect, 0).IsPercent(), bPercent);
    runSlot(27303);
    EXPECT_EQ(ownPoint(*pRect, 0).IsPercent(), bPercent);
    // Placed in percent the points have no alignment to choose; placed from an edge they have.
    for (const bool bOn : {true, false})
    {
        // With a value the command sets the state instead of flipping it, so the outcome does not
        // depend on how the points were before. Percent on disables all six alignment commands,
        // percent off offers them again.
        const QfxBoolItem aPercent(27303, bOn);
        runSlot(27303, {&aPercent});
        for (sal_uInt16 nSlot : {27305, 27306, 27307, 27308, 27309, 27310})
            EXPECT_EQ(state(pItem, nSlot) == QFX_ITEM_DISABLED, bOn) << nSlot << " " << bOn;
    }
}

TEST_F(DrawGluePoints, ClicksMarkAndUnmarkGluePointsAndEmptySpaceUnmarksTheObjects)
{
    QdrObject* pRect = rectWithGlueTool();
    ASSERT_TRUE(pRect);
    QdrGluePointList* pList = pRect->ForceGluePointList();
    QdrGluePoint aFirst, aSecond;
    aFirst.SetAbsolutePos(logic(Point(150, 150)), *pRect);
    aSecond.SetAbsolutePos(logic(Point(250, 200)), *pRect);
    pList->Insert(aFirst);
    pList->Insert(aSecond);

    // The place is asked from the point and not taken as (150, 150), because storing it in percent
    // may have shifted it slightly.
    click(px(ownPoint(*pRect, 0).GetAbsolutePos(*pRect)));
    EXPECT_TRUE(view().IsGluePointMarked(pRect, 4));
    EXPECT_EQ(view().GetMarkedGluePointCount(), 1u);
    // Shift adds the second; Shift on a marked one takes it away.
    click(px(ownPoint(*pRect, 1).GetAbsolutePos(*pRect)), KEY_SHIFT);
    EXPECT_EQ(view().GetMarkedGluePointCount(), 2u);
    click(px(ownPoint(*pRect, 0).GetAbsolutePos(*pRect)), KEY_SHIFT);
    EXPECT_FALSE(view().IsGluePointMarked(pRect, 4));
    EXPECT_TRUE(view().IsGluePointMarked(pRect, 5));

    // Ctrl on the object draws a rectangle that marks the points inside it.
    drag(Point(140, 140), Point(160, 160), KEY_MOD1);
    // The rectangle from (140, 140) to (160, 160) holds the first point and not the second at
    // (250, 200). Without Shift the rectangle replaces the marks, so point 5 loses its mark.
    EXPECT_TRUE(view().IsGluePointMarked(pRect, 4));
    EXPECT_FALSE(view().IsGluePointMarked(pRect, 5));

    // Well outside the rectangle, which ends at (300, 250). Glue points are marked within a marked
    // object, so they lose their marks together with it.
    click(Point(400, 330));
    EXPECT_EQ(marked(), 0u);
    EXPECT_EQ(view().GetMarkedGluePointCount(), 0u);
}

// With Alt a click in glue point mode on an object beside the marked one marks the next
// object in the page's order.
TEST_F(DrawGluePoints, AltMarksTheNextObject)
{
    QdrObject* pFirst = rectWithGlueTool();
    ASSERT_TRUE(pFirst);
    // Put on the page directly, as drawing it would need the rectangle tool and so leave the glue
    // point tool. The page owns it from the insertion on.
    auto* pSecond = new QdrRectObj(logicRect(Point(320, 100), Point(400, 250)));
    page().InsertObject(pSecond);
    view().UnmarkAllObj();
    view().MarkObj(pFirst, view().GetQdrPageView());
    click(Point(360, 180), KEY_MOD2);
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pSecond);
}

// The command works as a switch: the second call ends the glue point mode. The commands for single
// points then answer with an error instead of doing nothing quietly.
TEST_F(DrawGluePoints, TheGlueToolChosenAgainGoesBackToTheSelection)
{
    ASSERT_EQ(run(u".orv:GlueEditMode"), QfxDispatchError::None);
    EXPECT_TRUE(view().IsGluePointEditMode());
    ASSERT_EQ(run(u".orv:GlueEditMode"), QfxDispatchError::None);
    settle();
    EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
    EXPECT_FALSE(view().IsGluePointEditMode());
    // The glue commands are refused without the glue tool.
    EXPECT_NE(run(u".orv:GlueEscapeDirectionLeft"), QfxDispatchError::None);
}
} // namespace

// ---- cross-fading: the polygon steps --------------------------------------------------------

namespace
{
using basegfx::B2DPoint;
using basegfx::B2DPolygon;
using basegfx::B2DPolyPolygon;
using qd::FuMorph;

B2DPolygon poly(std::initializer_list<B2DPoint> aPoints, bool bClosed)
{
    B2DPolygon aPoly;
    for (const B2DPoint& r : aPoints)
        aPoly.append(r);
    aPoly.setClosed(bClosed);
    return aPoly;
}

// Writes a polygon as text, such as "0,0 100,0 open", so that a failed comparison shows both
// outlines. Coordinates are rounded to whole numbers, which hides the tiny errors of the floating
// point calculation.
std::string str(const B2DPolygon& rPoly)
{
    std::string s;
    for (std::size_t i = 0; i < rPoly.count(); ++i)
    {
        const B2DPoint& r = rPoly.getB2DPoint(i);
        s += (i ? " " : "") + std::to_string(std::lround(r.fX)) + "," +
             std::to_string(std::lround(r.fY));
    }
    return s + (rPoly.isClosed() ? " closed" : " open");
}

const B2DPolygon aSquare = poly({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);

TEST(MorphPolygons, ExpandingSpreadsThePointsEvenlyAlongThePolygon)
{
    struct Case
    {
        B2DPolygon aPoly;
        std::size_t nCount;
        const char* pExpected;
    };
    // A closed outline is divided by the number of points: 400 around the square over 8 points is
    // a step of 50. An open one keeps both its ends, so 4 points make 3 steps, and a length of 300
    // gives 100 each. Asking for 0 points, fewer than there are, leaves the polygon as it is.
    const Case aCases[] = {
        {aSquare, 8, "0,0 50,0 100,0 100,50 100,100 50,100 0,100 0,50 closed"},
        {poly({{0, 0}, {300, 0}}, false), 4, "0,0 100,0 200,0 300,0 open"},
        {poly({{0, 0}, {100, 0}, {100, 200}}, false), 4, "0,0 100,0 100,100 100,200 open"},
        {aSquare, 4, "0,0 100,0 100,100 0,100 closed"},
        {aSquare, 0, "0,0 100,0 100,100 0,100 closed"},
        // Two points or fewer stay open.
        {aSquare, 2, "0,0 100,100 open"},
    };
    for (const Case& r : aCases)
        EXPECT_EQ(str(FuMorph::ExpandPolygon(r.aPoly, r.nCount)), r.pExpected) << r.pExpected;
}

TEST(MorphPolygons, TheNearestPointIsTheFirstOfEqualDistances)
{
    // The point (90, 80) is nearest to the corner (100, 100), index 2. The middle is equally far
    // from all four corners and (50, -10) from the first two; the lowest index wins.
    EXPECT_EQ(FuMorph::NearestPointIndex(aSquare, B2DPoint{90, 80}), 2u);
    EXPECT_EQ(FuMorph::NearestPointIndex(aSquare, B2DPoint{50, 50}), 0u);
    EXPECT_EQ(FuMorph::NearestPointIndex(aSquare, B2DPoint{50, -10}), 0u);
}

// Points are later paired by index, so both outlines need the same number and a matching start.
// The square is first spread to 8 points, 50 apart, and then turned round until it begins at (50,
// 0), the middle of its top edge, as the big one does.
TEST(MorphPolygons, TheSmallPolygonGetsTheBigOnesPointsAndStart)
{
    // The big square runs from the middle of its top edge.
    const B2DPolygon aBig = poly({{1100, 1000},
                                  {1200, 1000},
                                  {1200, 1100},
                                  {1200, 1200},
                                  {1100, 1200},
                                  {1000, 1200},
                                  {1000, 1100},
                                  {1000, 1000}},
                                 true);
    B2DPolygon aSmall = aSquare;
    FuMorph::EqualizePointCount(aSmall, aBig);
    EXPECT_EQ(str(aSmall), "50,0 100,0 100,50 100,100 50,100 0,100 0,50 0,0 closed");
}

// Every polygon needs a partner. The triangle's frame has its centre at (1200, 1100), which is
// (150, 50) from the centre (1050, 1050) of the first polygon beside it. The same offset from the
// small square's centre (50, 50) gives (200, 100). The partner has three equal points there, one
// for each corner of the triangle.
TEST(MorphPolygons, MissingPolygonsStartAsAPointAtTheMatchingPlace)
{
    B2DPolyPolygon aSmaller;
    aSmaller.append(aSquare);
    B2DPolyPolygon aBigger;
    aBigger.append(poly({{1000, 1000}, {1100, 1000}, {1100, 1100}, {1000, 1100}}, true));
    aBigger.append(poly({{1150, 1050}, {1250, 1050}, {1200, 1150}}, true));
    FuMorph::AddMissingPolygons(aSmaller, aBigger);
    ASSERT_EQ(aSmaller.count(), 2u);
    EXPECT_EQ(str(aSmaller.getB2DPolygon(1)), "200,100 200,100 200,100 open");
}

// Step i of n lies at i / (n + 1) of the way, so neither the start nor the end is among the steps.
// Asking for no steps succeeds with an empty list.
TEST(MorphPolygons, TheStepsLieEvenlyBetweenStartAndEnd)
{
    B2DPolyPolygon aStart, aEnd;
    aStart.append(aSquare);
    aEnd.append(poly({{400, 0}, {600, 0}, {600, 200}, {400, 200}}, true));
    FuMorph::PolyPolygonList aSteps;
    EXPECT_TRUE(FuMorph::MorphPolygons(aStart, aEnd, 0, aSteps));
    EXPECT_TRUE(aSteps.empty());
    EXPECT_TRUE(FuMorph::MorphPolygons(aStart, aEnd, 3, aSteps));
    ASSERT_EQ(aSteps.size(), 3u);
    // A quarter, a half and three quarters of the way, growing as they go.
    EXPECT_EQ(str(aSteps[0].getB2DPolygon(0)), "100,0 225,0 225,125 100,125 closed");
    // Half way, the left edge is between 0 and 400 at 200, the right edge between 100 and 600 at
    // 350, and the bottom between 100 and 200 at 150.
    EXPECT_EQ(str(aSteps[1].getB2DPolygon(0)), "200,0 350,0 350,150 200,150 closed");
    EXPECT_EQ(str(aSteps[2].getB2DPolygon(0)), "300,0 475,0 475,175 300,175 closed");
    // The two ends of the range give back the start and the end shape themselves, so the steps
    // join them without a jump.
    EXPECT_EQ(str(FuMorph::CreateMorphedPolyPolygon(aStart, aEnd, 0.0).getB2DPolygon(0)),
              str(aSquare));
    EXPECT_EQ(str(FuMorph::CreateMorphedPolyPolygon(aStart, aEnd, 1.0).getB2DPolygon(0)),
              str(aEnd.getB2DPolygon(0)));
}
} // namespace
