// The extrusion and fontwork bars in a drawing: their commands through the dispatcher on the
// marked custom shapes, their states, one undo step each, and what is saved.
#include "drawediting.hxx"

#include <appframe/commonslots.hxx>
#include <appframe/msg.hxx>
#include <appframe/shell.hxx>

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/extrusionbar.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>

#include <vector>

namespace
{
using qdtest::DrawEditingFixture;
using rtl::OUString;

// Commands go to the dispatcher by number, and an argument item is built with the number of the
// slot it is meant for. The save test below uses 10971 to 10975 as plain numbers; of these only
// 10975 has a name here.
constexpr sal_uInt16 SID_EXTRUSION_TOGGLE = 10960;
constexpr sal_uInt16 SID_EXTRUSION_TILT_DOWN = 10961;
constexpr sal_uInt16 SID_EXTRUSION_3D_COLOR = 10969;
constexpr sal_uInt16 SID_EXTRUSION_DEPTH = 10970;
constexpr sal_uInt16 SID_EXTRUSION_SURFACE = 10975;
constexpr sal_uInt16 SID_FONTWORK_SHAPE_TYPE = 10979;
constexpr sal_uInt16 SID_FONTWORK_SAME_LETTER_HEIGHTS = 10980;
constexpr sal_uInt16 SID_FONTWORK_ALIGNMENT = 10984;

// The result is a std::string because the UTF-8 buffer is a temporary: the characters are copied
// before it goes away, and a failed comparison prints readable text.
std::string str(const OUString& s)
{
    return s.toUtf8().getStr();
}

// The fontwork gallery's request noted where it arrives, with its key modifier.
class GalleryRecorder : public QfxShell
{
public:
    static constexpr sal_uInt16 SID_FONTWORK_GALLERY_EDITOR = 13026;
    // The log is a function-local static because Exec is static and has no shell of its own to
    // write to. It outlives the shell and the test, so whoever reads it must clear it first.
    static std::vector<sal_uInt16>& Log()
    {
        static std::vector<sal_uInt16> aLog;
        return aLog;
    }
    // The slot table takes a plain function pointer, hence a static function that ignores the
    // shell passed in. Done() marks the request as carried out.
    static void Exec(QfxShell*, QfxRequest& rReq)
    {
        Log().push_back(rReq.GetModifier());
        rReq.Done();
    }
    static QfxInterface* GetStaticInterface()
    {
        // The type info, the slots and the interface are statics since they refer to each other by
        // address: the slot holds &aVoid and its own address &aSlots[0], and the interface holds
        // the array. They are built on the first call and shared by every recorder.
        static QfxItemTypeInfo aVoid{nullptr, 0, nullptr};
        static QfxSlot aSlots[] = {{SID_FONTWORK_GALLERY_EDITOR, 0, SID_FONTWORK_GALLERY_EDITOR, 0,
                                    0xFFFF, 0, &Exec, &QfxShell::EmptyStateStub, &aVoid,
                                    ".orv:FontworkGalleryEditor", ".orv:FontworkGalleryEditor",
                                    nullptr, &aSlots[0], nullptr, 0, 0, "FontworkGalleryEditor"}};
        // The last argument is the number of slots in aSlots and has to grow with the array.
        static QfxInterface aIF("GalleryRecorder", 0u, 398, nullptr, aSlots, 1);
        return &aIF;
    }
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

// The tests share two ways in: commands through mpDispatcher with an item as argument, and the
// geometry entries of the shape read back as text. A test that inserts with insertShape starts
// with that shape as the only marked object.
class DrawBars : public DrawEditingFixture
{
protected:
    /** A custom shape of the type, marked alone. */
    QdrObjCustomShape* insertShape(const char16_t* pType, bool bFontwork = false)
    {
        // The shape covers 2000 to 8000 across and 2000 to 5000 down, in hundredths of a
        // millimetre. The double click test gives its plain rectangle the same place, so both are
        // hit at the same point.
        auto* pShape = new QdrObjCustomShape(Rectangle(Point(2000, 2000), Size(6000, 3000)));
        pShape->SetModel(&maDoc);
        QdrCustomShapeGeometry aGeo;
        aGeo.Set(u"draw:type", pType);
        // This one entry decides whether the shape counts as fontwork: the hexagon below has none
        // and its fontwork commands stay disabled. Geometry entries are text, so the switch is the
        // word "true".
        if (bFontwork)
            aGeo.Set(u"draw:text-path", u"true");
        pShape->SetGeometry(aGeo);
        // Marks add up, so the earlier ones are dropped first; otherwise a command would also
        // reach a shape inserted before.
        view().UnmarkAllObj();
        // An EXPECT and not an ASSERT, since ASSERT macros return without a value and cannot stand
        // in a function that returns the shape.
        EXPECT_TRUE(view().InsertObjectAtView(pShape));
        return pShape;
    }
    QfxItemState state(sal_uInt16 nSlot, const QfxPoolItem*& rpState)
    {
        // The pointer is cleared first so that a query that delivers no item cannot leave the item
        // of an earlier query to be read by mistake.
        rpState = nullptr;
        return mpDispatcher->QueryState(nSlot, rpState);
    }
    // Returns the entry as written, units included, for example "4cm 0". The undo checks count on
    // an empty string for an entry that is not set.
    static std::string geo(const QdrObjCustomShape& r, const char16_t* pName)
    {
        return str(r.GetGeometry().Get(pName));
    }
};

TEST_F(DrawBars, TheExtrusionCommandsReachTheMarkedCustomShapeAsOneUndoStepEach)
{
    const QfxPoolItem* pState = nullptr;
    // Nothing is marked yet, so there is no shape for the command to work on and the slot is
    // disabled rather than off.
    EXPECT_EQ(state(SID_EXTRUSION_TOGGLE, pState), QFX_ITEM_DISABLED);
    QdrObjCustomShape* pShape = insertShape(u"octagon");
    // ASSERT, because the next line casts and dereferences pState. The shape is not extruded yet:
    // the toggle is available and reads false.
    ASSERT_EQ(state(SID_EXTRUSION_TOGGLE, pState), QFX_ITEM_SET);
    EXPECT_FALSE(static_cast<const QfxBoolItem*>(pState)->GetValue());
    // Tilting needs an extrusion to tilt, so the slot stays disabled until the toggle has run.
    EXPECT_EQ(state(SID_EXTRUSION_TILT_DOWN, pState), QFX_ITEM_DISABLED);

    // Counted after the shape went in, so a step from the insertion does not disturb the sums
    // below.
    const sal_uInt16 nUndo = maUndoManager.GetUndoActionCount();
    mpDispatcher->Execute(SID_EXTRUSION_TOGGLE, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(geo(*pShape, u"draw:extrusion"), "true");
    ASSERT_EQ(state(SID_EXTRUSION_TOGGLE, pState), QFX_ITEM_SET);
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pState)->GetValue());
    mpDispatcher->Execute(SID_EXTRUSION_TILT_DOWN, QFX_CALLMODE_SYNCHRON);
    // The depth is in hundredths of a millimetre and is stored as a length in centimetres: 4000 /
    // 1000 gives "4cm", followed by a second value 0. The state gives the number back as 4000.
    const QvxDoubleItem aDepth(SID_EXTRUSION_DEPTH, 4000.0);
    mpDispatcher->Execute(SID_EXTRUSION_DEPTH, QFX_CALLMODE_SYNCHRON, {&aDepth});
    // One step down turns the first of the two angles by -5 degrees and leaves the second at 0.
    EXPECT_EQ(geo(*pShape, u"draw:extrusion-rotation-angle"), "-5 0");
    EXPECT_EQ(geo(*pShape, u"draw:extrusion-depth"), "4cm 0");
    ASSERT_EQ(state(SID_EXTRUSION_DEPTH, pState), QFX_ITEM_SET);
    EXPECT_EQ(static_cast<const QvxDoubleItem*>(pState)->GetValue(), 4000.0);
    // Toggle, tilt and depth make three steps, one for each command.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 3);
    // A depth of another type changes nothing.
    const QfxInt32Item aWrongType(SID_EXTRUSION_DEPTH, 100);
    // The slot expects a QvxDoubleItem. An integer item with the right id must be turned down
    // whole: the depth stays "4cm 0", not 100, and no empty undo step is left behind.
    mpDispatcher->Execute(SID_EXTRUSION_DEPTH, QFX_CALLMODE_SYNCHRON, {&aWrongType});
    EXPECT_EQ(geo(*pShape, u"draw:extrusion-depth"), "4cm 0");
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 3);

    // Undo through the shell's command takes back the depth, then the tilt.
    mpDispatcher->Execute(SID_UNDO, QFX_CALLMODE_SYNCHRON);
    // The refused command left no step, so the first undo meets the depth of 4000. The entry had
    // not been set before, so it reads as empty again and not as some default length.
    EXPECT_EQ(geo(*pShape, u"draw:extrusion-depth"), "");
    mpDispatcher->Execute(SID_UNDO, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(geo(*pShape, u"draw:extrusion-rotation-angle"), "");
    // Two of the three steps are undone; the toggle was the first and still holds.
    EXPECT_EQ(geo(*pShape, u"draw:extrusion"), "true");

    // A plain rectangle marked beside it takes nothing.
    auto* pRect = new QdrRectObj(Rectangle(Point(9000, 2000), Size(2000, 2000)));
    pRect->SetModel(&maDoc);
    page().InsertObject(pRect);
    // The rectangle joins the marked octagon, which makes a mixed marking. The surface command
    // then has to work on the custom shape and pass over the rectangle.
    view().MarkObj(pRect, view().GetQdrPageView());
    // Surface 3 is the one that sets the metal entry; the save test sends 2 and expects it to be
    // false.
    const QfxInt32Item aMetal(SID_EXTRUSION_SURFACE, 3);
    mpDispatcher->Execute(SID_EXTRUSION_SURFACE, QFX_CALLMODE_SYNCHRON, {&aMetal});
    EXPECT_EQ(geo(*pShape, u"draw:extrusion-metal"), "true");
    // The state is read from the custom shape alone. If the rectangle took part, the two objects
    // would have no common value and 3 could not be shown.
    ASSERT_EQ(state(SID_EXTRUSION_SURFACE, pState), QFX_ITEM_SET);
    EXPECT_EQ(static_cast<const QfxInt32Item*>(pState)->GetValue(), 3);
}

TEST_F(DrawBars, ABarCommandGoesBackToTheOldFunctionWhichKeepsTheChosenTool)
{
    // A chosen tool is the old function too: the command leaves the user in it.
    QdrObjCustomShape* pShape = insertShape(u"octagon");
    mpDispatcher->Execute(qdtest::SID_DRAW_TEXT, QFX_CALLMODE_SYNCHRON);
    // Makes sure the text tool is really active; without this the last check could pass or fail
    // for the wrong reason.
    ASSERT_TRUE(dynamic_cast<qd::FuText*>(mpShell->GetCurrentFunction().get()));
    // Marked again after the change of tool, so that the command has its target whatever choosing
    // the tool did to the marking.
    view().MarkObj(pShape, view().GetQdrPageView());
    mpDispatcher->Execute(SID_EXTRUSION_TOGGLE, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(geo(*pShape, u"draw:extrusion"), "true");
    // The same function object is expected in both places, not just one of the same kind.
    EXPECT_EQ(mpShell->GetCurrentFunction(), mpShell->GetOldFunction());
    EXPECT_TRUE(dynamic_cast<qd::FuText*>(mpShell->GetCurrentFunction().get()));
}

TEST_F(DrawBars, TheFontworkCommandsReachTheMarkedFontworkShape)
{
    const QfxPoolItem* pState = nullptr;
    // A custom shape without the text path entry is no fontwork, so being a custom shape is not
    // enough to enable these slots.
    insertShape(u"hexagon");
    EXPECT_EQ(state(SID_FONTWORK_SHAPE_TYPE, pState), QFX_ITEM_DISABLED);
    // insertShape unmarks the hexagon, so from here on only the fontwork shape is asked and
    // changed.
    QdrObjCustomShape* pText = insertShape(u"fontwork-circle-pour", true);
    ASSERT_EQ(state(SID_FONTWORK_SHAPE_TYPE, pState), QFX_ITEM_SET);
    // The shape type is reported as the value of draw:type itself, and the command below writes it
    // the same way.
    EXPECT_EQ(str(static_cast<const QfxStringItem*>(pState)->GetValue()), "fontwork-circle-pour");

    const QfxStringItem aType(SID_FONTWORK_SHAPE_TYPE, u"fontwork-triangle-up");
    mpDispatcher->Execute(SID_FONTWORK_SHAPE_TYPE, QFX_CALLMODE_SYNCHRON, {&aType});
    // Sent without an argument, this command switches: the entry was not set before, so one call
    // makes it "true".
    mpDispatcher->Execute(SID_FONTWORK_SAME_LETTER_HEIGHTS, QFX_CALLMODE_SYNCHRON);
    // Alignment 1 is centred. It is kept as the paragraph adjustment in the shape's items and not
    // in the geometry, which is why it is checked through GetMergedItemSet.
    const QfxInt32Item aCentre(SID_FONTWORK_ALIGNMENT, 1);
    mpDispatcher->Execute(SID_FONTWORK_ALIGNMENT, QFX_CALLMODE_SYNCHRON, {&aCentre});
    EXPECT_EQ(geo(*pText, u"draw:type"), "fontwork-triangle-up");
    EXPECT_EQ(geo(*pText, u"draw:text-path-same-letter-heights"), "true");
    EXPECT_EQ(
        static_cast<const QvxAdjustItem&>(pText->GetMergedItemSet().Get(EE_PARA_JUST)).GetAdjust(),
        QVX_ADJUST_CENTER);
    // The state goes the other way, from the paragraph adjustment back to the bar's number 1.
    ASSERT_EQ(state(SID_FONTWORK_ALIGNMENT, pState), QFX_ITEM_SET);
    EXPECT_EQ(static_cast<const QfxInt32Item*>(pState)->GetValue(), 1);
}

TEST_F(DrawBars, WhatTheBarsSetIsSavedAsTheFileFormatNamesIt)
{
    QdrObjCustomShape* pShape = insertShape(u"fontwork-wave", true);
    (void)pShape;
    // The extrusion has to be switched on first, since the tilt is disabled without it.
    mpDispatcher->Execute(SID_EXTRUSION_TOGGLE, QFX_CALLMODE_SYNCHRON);
    mpDispatcher->Execute(SID_EXTRUSION_TILT_DOWN, QFX_CALLMODE_SYNCHRON);
    // 2500 hundredths of a millimetre are expected in the file as "2.5cm 0".
    const QvxDoubleItem aDepth(SID_EXTRUSION_DEPTH, 2500.0);
    mpDispatcher->Execute(SID_EXTRUSION_DEPTH, QFX_CALLMODE_SYNCHRON, {&aDepth});
    // Only the first pair names its type; the list takes it from there and the others are
    // converted to it. Each command gets an integer item that carries its own slot number.
    for (const auto& [nSlot, nValue] : {std::pair<sal_uInt16, sal_Int32>{10971, 2},
                                        {10972, 0},
                                        {10973, 1},
                                        {10974, 0},
                                        {10975, 2}})
    {
        const QfxInt32Item aArg(nSlot, nValue);
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, {&aArg});
    }
    mpDispatcher->Execute(SID_FONTWORK_SAME_LETTER_HEIGHTS, QFX_CALLMODE_SYNCHRON);
    // This item takes its value first and its id second, the other way round from the items above.
    const QvxColorItem aGreen(Color(0x00, 0xA0, 0x40), SID_EXTRUSION_3D_COLOR);
    mpDispatcher->Execute(SID_EXTRUSION_3D_COLOR, QFX_CALLMODE_SYNCHRON, {&aGreen});

    // python3-odf reads the attributes back, and its grammar of the format knows each of them
    // on the enhanced geometry.
    const std::string aRead = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw, grammar, style
from odf.namespaces import DRAWNS, DR3DNS
doc = load(sys.argv[1])
shape = doc.getElementsByType(draw.CustomShape)[0]
styles = dict((s.getAttribute('name'), s) for s in doc.automaticstyles.getElementsByType(style.Style))
props = styles[shape.getAttrNS(DRAWNS, 'style-name')].getElementsByType(style.GraphicProperties)[0]
print('secondary-fill-color', props.attributes.get((DRAWNS, 'secondary-fill-color')),
      (DRAWNS, 'secondary-fill-color') in grammar.allowed_attributes[props.qname])
geo = doc.getElementsByType(draw.EnhancedGeometry)[0]
allowed = grammar.allowed_attributes[(DRAWNS, 'enhanced-geometry')]
for ns, name in ((DRAWNS, 'extrusion'), (DRAWNS, 'extrusion-rotation-angle'),
                 (DRAWNS, 'extrusion-depth'), (DRAWNS, 'extrusion-skew'),
                 (DR3DNS, 'projection'), (DRAWNS, 'extrusion-viewpoint'),
                 (DRAWNS, 'extrusion-first-light-direction'),
                 (DRAWNS, 'extrusion-first-light-level'), (DR3DNS, 'shade-mode'),
                 (DRAWNS, 'extrusion-metal'), (DRAWNS, 'extrusion-specularity'),
                 (DRAWNS, 'extrusion-color'),
                 (DRAWNS, 'text-path'), (DRAWNS, 'text-path-same-letter-heights')):
    print(name, geo.attributes.get((ns, name)), (ns, name) in allowed)
)");
    // One line per attribute in the order the script prints them: name, value, and whether the
    // grammar allows it there. An attribute that was not saved would read None, and one in the
    // wrong place False. The colour 00 A0 40 comes back as #00a040 from the graphic style, while
    // the geometry only says that a colour is used.
    EXPECT_EQ(aRead, "secondary-fill-color #00a040 True\n"
                     "extrusion true True\n"
                     "extrusion-rotation-angle -5 0 True\n"
                     "extrusion-depth 2.5cm 0 True\n"
                     "extrusion-skew 50 45 True\n"
                     "projection perspective True\n"
                     "extrusion-viewpoint 3.5cm 3.5cm 25cm True\n"
                     "extrusion-first-light-direction (0 5 1) True\n"
                     "extrusion-first-light-level 100% True\n"
                     "shade-mode flat True\n"
                     "extrusion-metal false True\n"
                     "extrusion-specularity 80% True\n"
                     "extrusion-color true True\n"
                     "text-path true True\n"
                     "text-path-same-letter-heights true True\n");
}
TEST_F(DrawBars, AnExtrudedShapeWrittenByAnotherToolLoadsWithItsSettings)
{
    // A document of its own, so nothing of the fixture's drawing can be mistaken for what was
    // loaded.
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    // ASSERT, since the checks below mean nothing for a document that did not load.
    ASSERT_TRUE(qdtest::loadWrittenWithOdf(aLoaded, R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, GraphicProperties, MasterPage, PageLayout
from odf.draw import Page, CustomShape, EnhancedGeometry
doc = OpenDocumentPresentation()
layout = PageLayout(name='PL')
doc.automaticstyles.addElement(layout)
master = MasterPage(name='Default', pagelayoutname=layout)
doc.masterstyles.addElement(master)
gr = Style(name='gr1', family='graphic')
gr.addElement(GraphicProperties(fillcolor='#3366ff', secondaryfillcolor='#ff9900'))
doc.automaticstyles.addElement(gr)
page = Page(name='one', masterpagename=master)
shape = CustomShape(stylename=gr, x='1cm', y='1cm', width='6cm', height='4cm')
shape.addElement(EnhancedGeometry(type='pentagon', viewbox='0 0 21600 21600',
    extrusion='true', extrusiondepth='3cm 0', extrusioncolor='true', projection='perspective',
    extrusionviewpoint='-3.5cm -3.5cm 25cm', shademode='draft',
    extrusionfirstlightlevel='30%'))
page.addElement(shape)
doc.presentation.addElement(page)
doc.save(sys.argv[1])
)"));
    // The loaded document may hold more pages than the one the script writes, so all are searched.
    // Both loop conditions test pShape, which ends the search at the first custom shape.
    const QdrObjCustomShape* pShape = nullptr;
    for (sal_uInt16 i = 0; i < aLoaded.GetPageCount() && !pShape; ++i)
        for (size_t n = 0; n < aLoaded.GetPage(i)->GetObjCount() && !pShape; ++n)
            pShape = dynamic_cast<const QdrObjCustomShape*>(aLoaded.GetPage(i)->GetObj(n));
    ASSERT_TRUE(pShape);
    const qvx::ExtrusionProperties r = qvx::GetExtrusion(*pShape);
    EXPECT_TRUE(r.bOn);
    // '3cm 0' in the file becomes 3000 hundredths of a millimetre.
    EXPECT_EQ(r.fDepth, 3000.0);
    // The file says 'perspective', the opposite of a parallel projection; 'draft' shading is what
    // the model calls wireframe.
    EXPECT_FALSE(r.bParallel);
    EXPECT_TRUE(r.bWireframe);
    // The light level stays a percentage: '30%' is 30.0, not 0.3.
    EXPECT_EQ(r.fLightLevel, 30.0);
    // With extrusioncolor on, the colour is the style's secondary fill #ff9900 and not the shape's
    // own fill #3366ff.
    EXPECT_EQ(qvx::GetExtrusionColor(*pShape), Color(0xFF, 0x99, 0x00));
}
} // namespace

namespace
{
// A double click on a fontwork shape asks for the fontwork gallery instead of opening its
// text; a rectangle's text opens.
TEST_F(DrawBars, ADoubleClickOnAFontworkShapeAsksForTheGalleryInsteadOfItsText)
{
    GalleryRecorder aGallery;
    // The recorder has to be on the dispatcher's stack to receive the gallery request. Flush
    // carries out the pending push before the first click.
    mpDispatcher->Push(aGallery);
    mpDispatcher->Flush();
    for (const bool bFontwork : {true, false})
    {
        SCOPED_TRACE(bFontwork ? "fontwork" : "rectangle");
        ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
        // The log is shared by both rounds, so the second would otherwise still see the entry of
        // the first.
        GalleryRecorder::Log().clear();
        // Both rounds begin with the fontwork shape; the second swaps it for a plain rectangle of
        // the same place and size, so only the kind of object differs.
        QdrObject* pShape = insertShape(u"rectangle", true);
        if (!bFontwork)
        {
            // RemoveObject hands the object back to the caller, who has to delete it.
            delete page().RemoveObject(pShape->GetOrdNum());
            pShape = new QdrRectObj(Rectangle(Point(2000, 2000), Size(6000, 3000)));
            EXPECT_TRUE(view().InsertObjectAtView(pShape));
        }
        const Point aOn = win().LogicToPixel(pShape->GetLogicRect()).Center();
        view().SetQuickTextEditMode(false);
        click(aOn);
        // A double click arrives as a plain click followed by a press and a release with a click
        // count of 2.
        press(aOn, 0, 2);
        release(aOn, 0, 2);
        // The braces make a vector with the single element 4, so the fontwork round must have
        // logged exactly one request, with modifier 4. The rectangle round must have logged none.
        EXPECT_EQ(GalleryRecorder::Log(),
                  bFontwork ? std::vector<sal_uInt16>{4} : std::vector<sal_uInt16>{});
        // Just one of the two happens: either the gallery is asked for or the text opens.
        EXPECT_EQ(view().IsTextEdit(), !bFontwork);
        // Ends the text edit the rectangle round has opened, before its object is taken away.
        key(KEY_ESCAPE);
        // The mark goes before the object is deleted, so that the view does not hold on to an
        // object that no longer exists.
        view().UnmarkAllObj();
        delete page().RemoveObject(pShape->GetOrdNum());
    }
    // The recorder is a local variable. It has to leave the dispatcher, with the flush to carry it
    // out, before the function ends and destroys it.
    mpDispatcher->Pop(aGallery);
    mpDispatcher->Flush();
}
} // namespace
