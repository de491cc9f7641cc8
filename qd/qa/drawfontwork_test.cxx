// Fontwork in a drawing: the dialog shown and hidden by its command, the marked text object's
// fontwork attributes as the dialog's state and set by its commands, and a standard form made
// from the object in one undo step.
#include "drawediting.hxx"

#include <appframe/viewfrm.hxx>
#include <guikit/button.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/fontwork.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>

namespace
{
using qdtest::DrawEditingFixture;
using rtl::OUString;

// Runs the fontwork commands through the dispatcher and compares three views of the result: the
// slot state, the marked object's merged attributes and the undo count. Most tests start with
// insertText(), which leaves the new frame as the only marked object, the condition under which
// the commands act. Tests that use the dialog must first open it with SID_FONTWORK, because
// dialog() and control() look it up in the frame on each call. The last two tests use neither
// commands nor dialog: they send attributes through a saved package, once outwards and once
// inwards.
constexpr sal_uInt16 SID_FONTWORK = 10256;
constexpr sal_uInt16 SID_FORMTEXT_STYLE = 10257;
constexpr sal_uInt16 SID_FORMTEXT_STDFORM = 10267;

class FontWorkEditing : public DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        // Registered anew for each test and reset in TearDown(), so that no factory is carried
        // from one test to the next.
        QvxFontWorkChildWindow::RegisterChildWindow(false, nullptr);
    }
    void TearDown() override
    {
        // Runs before the base class takes its part down, the reverse of the order in SetUp().
        QfxChildWindow::ImplResetFactoriesForTest();
        DrawEditingFixture::TearDown();
    }
    /** A text frame with the text, marked alone. */
    QdrRectObj* insertText(const char16_t* pText, const Point& rAt = Point(2000, 2000))
    {
        auto* pObj = new QdrRectObj(OBJ_TEXT, Rectangle(rAt, Size(8000, 3000)));
        pObj->SetModel(&maDoc);
        // An empty string leaves the frame with no paragraph object at all, which gives the tests
        // a text frame without text.
        if (*pText)
        {
            // The outliner is only a builder on the document's own item pool; the frame keeps the
            // paragraph object made from it.
            Outliner aOutliner(&maDoc.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
            aOutliner.SetText(pText);
            pObj->SetOutlinerParaObject(aOutliner.CreateParaObject());
        }
        // Inserting marks the new object but leaves older marks in place, so these are cleared
        // first. A test that wants two marked objects adds the second mark itself afterwards.
        view().UnmarkAllObj();
        // EXPECT rather than ASSERT, since a fatal assertion can only stand in a function
        // returning void.
        EXPECT_TRUE(view().InsertObjectAtView(pObj));
        return pObj;
    }
    // Null while the child window is closed, so it also tells whether the dialog is open. The
    // lookup is repeated on each call, and no pointer is kept across a toggle.
    QvxFontWorkDialog* dialog() const
    {
        auto* pChild = dynamic_cast<QvxFontWorkChildWindow*>(mpFrame->GetChildWindow(SID_FONTWORK));
        return pChild ? pChild->GetFontWorkDialog() : nullptr;
    }
    // Requires the open dialog, which it uses without asking; callers assert dialog() first. The
    // result is null if no child has the id or the child is of another class.
    template <class T> T* control(sal_uInt16 nId) const
    {
        return dynamic_cast<T*>(dialog()->FindChildById(nId));
    }
    QfxItemState state(sal_uInt16 nSlot, const QfxPoolItem*& rpState)
    {
        // Tests use one pointer for several queries; clearing it keeps an item of an earlier query
        // from being taken for the answer to this one.
        rpState = nullptr;
        return mpDispatcher->QueryState(nSlot, rpState);
    }
    // Reads the merged set, so an object that was never given a style answers too, with XFT_NONE.
    static sal_uInt16 styleOf(const QdrObject& rObj)
    {
        return static_cast<const XFormTextStyleItem&>(
                   rObj.GetMergedItemSet().Get(XATTR_FORMTXTSTYLE))
            .GetValue();
    }
};

TEST_F(FontWorkEditing, TheCommandTogglesTheDialogOrSetsItByItsArgument)
{
    mpDispatcher->Execute(SID_FONTWORK, QFX_CALLMODE_SYNCHRON);
    ASSERT_TRUE(dialog());
    const QfxPoolItem* pState = nullptr;
    // The slot is answered with a set item whether the dialog is shown or hidden; only the item's
    // value tells the two apart.
    ASSERT_EQ(state(SID_FONTWORK, pState), QFX_ITEM_SET);
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pState)->GetValue());
    mpDispatcher->Execute(SID_FONTWORK, QFX_CALLMODE_SYNCHRON);
    EXPECT_FALSE(mpFrame->HasChildWindow(SID_FONTWORK));
    ASSERT_EQ(state(SID_FONTWORK, pState), QFX_ITEM_SET);
    EXPECT_FALSE(static_cast<const QfxBoolItem*>(pState)->GetValue());

    // By argument: shown twice stays shown; hidden stays hidden.
    const QfxBoolItem aOn(SID_FONTWORK, true), aOff(SID_FONTWORK, false);
    // The first entry spells out std::pair because the list's element type is deduced from it; the
    // bare braces after it only convert to that type. The dialog is closed when the loop starts,
    // so the first round really opens it.
    for (const auto& [pArg, bShown] :
         {std::pair{&aOn, true}, {&aOn, true}, {&aOff, false}, {&aOff, false}})
    {
        mpDispatcher->Execute(SID_FONTWORK, QFX_CALLMODE_SYNCHRON, {pArg});
        EXPECT_EQ(mpFrame->HasChildWindow(SID_FONTWORK), bShown);
    }
}

TEST_F(FontWorkEditing, StateIsTheMarkedTextsAttributesOrDisabled)
{
    const QfxPoolItem* pState = nullptr;
    // Nothing marked, an empty text frame, two texts: every fontwork command disabled.
    for (sal_uInt16 nSlot = 10257; nSlot <= 10268; ++nSlot)
        EXPECT_EQ(state(nSlot, pState), QFX_ITEM_DISABLED) << nSlot;
    // This frame stays on the page as object 0 and serves below as the second marked object.
    insertText(u"");
    EXPECT_EQ(state(SID_FORMTEXT_STYLE, pState), QFX_ITEM_DISABLED);
    QdrRectObj* pFirst = insertText(u"One", Point(1000, 1000));
    // insertText() has just marked pFirst alone; adding the empty frame makes two marks, though
    // only one of the objects has text.
    view().MarkObj(page().GetObj(0), view().GetQdrPageView());
    EXPECT_EQ(view().GetMarkedObjectList().GetMarkCount(), 2u);
    EXPECT_EQ(state(SID_FORMTEXT_STYLE, pState), QFX_ITEM_DISABLED);

    // One text: the attributes, by command, and the open dialog gets the document's colours.
    mpDispatcher->Execute(SID_FONTWORK, QFX_CALLMODE_SYNCHRON);
    ASSERT_TRUE(dialog());
    // The dialog was opened with two objects marked, so it has been given no colours yet. This
    // makes the check after the state queries below meaningful.
    EXPECT_FALSE(dialog()->GetColorTable());
    view().UnmarkAllObj();
    view().MarkObj(pFirst, view().GetQdrPageView());
    // Set on the object directly and not by a command, so the 250 that slot 10259 reports below
    // must have been read from the object.
    pFirst->SetMergedItem(XFormTextDistanceItem(250));
    ASSERT_EQ(state(SID_FORMTEXT_STYLE, pState), QFX_ITEM_SET);
    EXPECT_EQ(static_cast<const QfxEnumItem*>(pState)->GetValue(), XFT_NONE);
    ASSERT_EQ(state(10259, pState), QFX_ITEM_SET);
    EXPECT_EQ(static_cast<const QfxInt32Item*>(pState)->GetValue(), 250);
    ASSERT_TRUE(dialog()->GetColorTable());
    EXPECT_EQ(dialog()->GetColorTable()->Count(), maDoc.GetColorTable().Count());
}

TEST_F(FontWorkEditing, CommandsSetTheAttributeOnTheOneMarkedObjectAsOneUndoStep)
{
    QdrRectObj* pText = insertText(u"Along the line");
    // Taken after the insertion, so that the comparisons below count only the steps of the
    // commands.
    const sal_uInt16 nUndo = maUndoManager.GetUndoActionCount();
    // Without arguments nothing happens.
    mpDispatcher->Execute(SID_FORMTEXT_STYLE, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(styleOf(*pText), XFT_NONE);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo);

    const XFormTextStyleItem aRotate(XFT_ROTATE);
    mpDispatcher->Execute(SID_FORMTEXT_STYLE, QFX_CALLMODE_SYNCHRON, {&aRotate});
    EXPECT_EQ(styleOf(*pText), XFT_ROTATE);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
    // A standard form of 0 is no form: the attributes beside it are set as they are.
    QfxItemSet aArgs(maDoc.GetItemPool(), XATTR_FORMTXT_FIRST, XATTR_FORMTXT_LAST);
    aArgs.Put(XFormTextStdFormItem(XFTFORM_NONE));
    aArgs.Put(XFormTextMirrorItem(true));
    // The whole set goes in as arguments: the form of none must not replace the object, while the
    // mirror item beside it must still arrive. The pointer comparison below proves that the object
    // is the same one.
    mpDispatcher->Execute(SID_FORMTEXT_STDFORM, QFX_CALLMODE_SYNCHRON, aArgs);
    EXPECT_TRUE(static_cast<const QfxBoolItem&>(pText->GetMergedItemSet().Get(XATTR_FORMTXTMIRROR))
                    .GetValue());
    EXPECT_EQ(page().GetObj(0), pText);
    // Newest first: this takes back the mirror command and the next one the rotate command, after
    // which the style is XFT_NONE again.
    ASSERT_TRUE(maUndoManager.Undo());
    ASSERT_TRUE(maUndoManager.Undo());
    EXPECT_EQ(styleOf(*pText), XFT_NONE);

    // Two marked objects: nothing.
    QdrRectObj* pOther = insertText(u"Other", Point(1000, 8000));
    // pOther is already marked by its insertion, so this makes the second mark.
    view().MarkObj(pText, view().GetQdrPageView());
    mpDispatcher->Execute(SID_FORMTEXT_STYLE, QFX_CALLMODE_SYNCHRON, {&aRotate});
    EXPECT_EQ(styleOf(*pText), XFT_NONE);
    EXPECT_EQ(styleOf(*pOther), XFT_NONE);
}

TEST_F(FontWorkEditing, APresentationObjectKeepsItsAttributes)
{
    QdrObject* pTitle =
        page().CreatePresObj(PRESOBJ_TITLE, false, Rectangle(Point(1000, 1000), Size(8000, 2000)));
    ASSERT_TRUE(pTitle);
    Outliner aOutliner(&maDoc.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(u"Title");
    // The title gets real text, so that an empty object cannot be the reason why the command
    // leaves it alone.
    pTitle->SetOutlinerParaObject(aOutliner.CreateParaObject());
    view().UnmarkAllObj();
    view().MarkObj(pTitle, view().GetQdrPageView());
    // Exactly one mark, again to rule out another reason: with none or two the command would do
    // nothing in any case.
    ASSERT_EQ(view().GetMarkedObjectList().GetMarkCount(), 1u);
    const XFormTextStyleItem aRotate(XFT_ROTATE);
    mpDispatcher->Execute(SID_FORMTEXT_STYLE, QFX_CALLMODE_SYNCHRON, {&aRotate});
    EXPECT_EQ(styleOf(*pTitle), XFT_NONE);
}

TEST_F(FontWorkEditing, AFormButtonMakesTheTextAPathOfThatFormOnlyWithTheDialog)
{
    QdrRectObj* pText = insertText(u"Round the top");
    const XFormTextStdFormItem aTop(XFTFORM_TOPCIRC);
    // The dialog makes the form: closed, nothing changes.
    mpDispatcher->Execute(SID_FORMTEXT_STDFORM, QFX_CALLMODE_SYNCHRON, {&aTop});
    // Comparing pointers is enough here, because making a form puts a new object in the text
    // frame's place.
    EXPECT_EQ(page().GetObj(0), pText);

    mpDispatcher->Execute(SID_FONTWORK, QFX_CALLMODE_SYNCHRON);
    ASSERT_TRUE(dialog());
    RenderWindowToPNG(*dialog(), OUString::createFromAscii(
                                     (::testing::TempDir() + "fontwork_dialog.png").c_str()));
    const sal_uInt16 nUndo = maUndoManager.GetUndoActionCount();
    // The form buttons' ids follow the form values, so the id is the first button's plus
    // XFTFORM_TOPCIRC. The style buttons below are addressed in the same way.
    auto* pButton = control<PushButton>(QvxFontWorkDialog::BTN_FORM_FIRST + XFTFORM_TOPCIRC);
    ASSERT_TRUE(pButton);
    pButton->Click();
    // Still one object: the path takes the place of the text frame and is not added beside it.
    ASSERT_EQ(page().GetObjCount(), 1u);
    const auto* pPath = dynamic_cast<const QdrPathObj*>(page().GetObj(0));
    ASSERT_TRUE(pPath) << "the text became a path";
    EXPECT_EQ(qdtest::textOf(pPath), "Round the top");
    // Only the form was chosen; the rotate style and the hidden outline come along with it.
    EXPECT_EQ(styleOf(*pPath), XFT_ROTATE);
    EXPECT_TRUE(
        static_cast<const QfxBoolItem&>(pPath->GetMergedItemSet().Get(XATTR_FORMTXTHIDEFORM))
            .GetValue());
    // The upper half of the frame's ellipse.
    EXPECT_EQ(pPath->GetPathPoly()[0][0], Point(2000, 3500));
    // The frame starts at (2000, 2000) and is 8000 by 3000, so its centre is (6000, 3500). The
    // outline therefore begins at the left end of the middle line, (2000, 3500), and point 32 is
    // the top of the arc, (6000, 2000).
    EXPECT_EQ(pPath->GetPathPoly()[0][32], Point(6000, 2000));
    EXPECT_EQ(view().GetMarkedObjectList().GetMarkCount(), 1u);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pPath);
    // Replacing the object, moving the mark and setting the attributes together count as one step.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);

    // A style button of the dialog sets the style of the new path.
    control<PushButton>(QvxFontWorkDialog::BTN_STYLE_FIRST + XFT_UPRIGHT)->Click();
    EXPECT_EQ(styleOf(*pPath), XFT_UPRIGHT);
    // The first undo takes back the style, the second the conversion. The latter returns the very
    // same text object, so pText remains valid while the path stands in its place.
    ASSERT_TRUE(maUndoManager.Undo());
    ASSERT_TRUE(maUndoManager.Undo());
    EXPECT_EQ(page().GetObj(0), pText);
    EXPECT_EQ(qdtest::textOf(page().GetObj(0)), "Round the top");
}

TEST_F(FontWorkEditing, TheShadowColourListIsTheDocumentsAndSetsTheColour)
{
    XColorTable& rColours = maDoc.GetColorTable();
    for (const auto& [pName, aColour] : {std::pair{u"Black", Color(COL_BLACK)},
                                         {u"Grey", Color(COL_GRAY)},
                                         {u"Sun", Color(0xFF, 0xCC, 0x00)}})
        rColours.Insert(XColorEntry(OUString(pName), aColour));
    QdrRectObj* pText = insertText(u"Shadowed");
    mpDispatcher->Execute(SID_FONTWORK, QFX_CALLMODE_SYNCHRON);
    ASSERT_TRUE(dialog());
    const QfxPoolItem* pState = nullptr;
    // Called for its effect on the open dialog, which receives the document's colours with the
    // state; the answer itself is not used.
    state(SID_FORMTEXT_STYLE, pState);
    auto* pList = control<ListBox>(QvxFontWorkDialog::LB_SHADOW_COLOR);
    ASSERT_TRUE(pList);
    const XColorTable& rTable = maDoc.GetColorTable();
    // Ensures that the last position exists and that the three colours inserted above are there;
    // the last of them, Sun, is the one picked.
    ASSERT_GT(rTable.Count(), 2);
    ASSERT_EQ(pList->GetEntryCount(), sal_uInt16(rTable.Count()));
    pList->SelectEntryPos(sal_uInt16(rTable.Count() - 1));
    // Setting the position only chooses the entry; this call reports it as a pick, which sets the
    // colour on the marked text.
    pList->Select();
    const auto& rColour =
        static_cast<const XColorItem&>(pText->GetMergedItemSet().Get(XATTR_FORMTXTSHDWCOLOR));
    EXPECT_EQ(rColour.GetColorValue(), Color(0xFF, 0xCC, 0x00));
    // The next state update leaves the pick shown.
    state(SID_FORMTEXT_STYLE, pState);
    EXPECT_EQ(pList->GetSelectEntryPos(), sal_uInt16(rTable.Count() - 1));
    EXPECT_EQ(rColour.GetName(), u"Sun");
}
// The fontwork attributes are the drawing style's fontwork properties of the saved package,
// as python3-odf reads them, and a package another tool writes with them loads into them.
TEST_F(FontWorkEditing, AttributesTravelAsTheStylesFontworkProperties)
{
    // The outline comes from a static function, so no dialog is needed. The object is an open
    // line, which is saved as a polyline, the element the script below looks for.
    auto* pPath = new QdrPathObj(
        OBJ_PLIN, PolyPolygon(QvxFontWorkDialog::GetStdFormOutline(
                      XFTFORM_TOPCIRC, Rectangle(Point(2000, 2000), Size(8000, 4000)))));
    pPath->SetModel(&maDoc);
    Outliner aOutliner(&maDoc.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(u"Saved");
    pPath->SetOutlinerParaObject(aOutliner.CreateParaObject());
    page().InsertObject(pPath);
    pPath->SetMergedItem(XFormTextStyleItem(XFT_UPRIGHT));
    pPath->SetMergedItem(XFormTextAdjustItem(XFT_RIGHT));
    // Lengths are in hundredths of a millimetre: 250 is 2.5 mm and is expected as 0.250cm, and the
    // shadow offset of 100 as 0.100cm.
    pPath->SetMergedItem(XFormTextDistanceItem(250));
    pPath->SetMergedItem(XFormTextMirrorItem(true));
    pPath->SetMergedItem(XFormTextShadowItem(XFTSHADOW_NORMAL));
    pPath->SetMergedItem(XFormTextShadowColorItem(OUString(), Color(0xFF, 0x00, 0x00)));
    pPath->SetMergedItem(XFormTextShadowXValItem(100));
    pPath->SetMergedItem(XFormTextHideFormItem(true));
    // The script gets the saved package as its argument, follows the polyline's style name to the
    // automatic style and prints the properties in a fixed order. A property that was not written
    // would print as None and fail the comparison.
    const std::string aRead = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw, style
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
styles = {}
for s in doc.automaticstyles.getElementsByType(style.Style):
    styles[s.getAttribute('name')] = s
page = doc.getElementsByType(draw.Page)[0]
for node in page.childNodes:
    if node.qname[1] != 'polyline':
        continue
    s = styles[node.getAttrNS(DRAWNS, 'style-name')]
    props = s.getElementsByType(style.GraphicProperties)[0]
    for name in ('style', 'adjust', 'distance', 'mirror', 'shadow', 'shadow-color',
                 'shadow-offset-x', 'hide-form'):
        print(name, props.attributes.get((DRAWNS, 'fontwork-' + name)))
)");
    EXPECT_EQ(aRead, "style upright\nadjust right\ndistance 0.250cm\nmirror true\n"
                     "shadow normal\nshadow-color #ff0000\nshadow-offset-x 0.100cm\n"
                     "hide-form true\n");
}
TEST_F(FontWorkEditing, FontworkPropertiesWrittenByAnotherToolLoad)
{
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ASSERT_TRUE(qdtest::loadWrittenWithOdf(aLoaded, R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, GraphicProperties, MasterPage, PageLayout
from odf.draw import Page, Polyline
from odf.text import P
from odf.namespaces import DRAWNS
doc = OpenDocumentPresentation()
layout = PageLayout(name='PL')
doc.automaticstyles.addElement(layout)
master = MasterPage(name='Default', pagelayoutname=layout)
doc.masterstyles.addElement(master)
gr = Style(name='gr1', family='graphic')
props = GraphicProperties()
# The library's grammar knows no fontwork properties: they are set by their full names.
for name, value in (('style', 'slant-x'), ('adjust', 'left'), ('start', '1cm'),
                    ('outline', 'true'), ('shadow', 'slant'), ('shadow-color', '#00ff00'),
                    ('shadow-offset-y', '2mm'), ('hide-form', 'false')):
    props.setAttrNS(DRAWNS, 'fontwork-' + name, value)
gr.addElement(props)
doc.automaticstyles.addElement(gr)
page = Page(name='one', masterpagename=master)
line = Polyline(stylename=gr, x='1cm', y='1cm', width='10cm', height='5cm',
    viewbox='0 0 10000 5000', points='0,5000 5000,0 10000,5000')
line.addElement(P(text='Loaded'))
page.addElement(line)
doc.presentation.addElement(page)
doc.save(sys.argv[1])
)"));
    const QdrObject* pObj = nullptr;
    // Takes the first path object on whichever page holds it, since the model's page list need not
    // begin with the slide.
    for (sal_uInt16 i = 0; i < aLoaded.GetPageCount() && !pObj; ++i)
        for (size_t n = 0; n < aLoaded.GetPage(i)->GetObjCount() && !pObj; ++n)
            if (dynamic_cast<const QdrPathObj*>(aLoaded.GetPage(i)->GetObj(n)))
                pObj = aLoaded.GetPage(i)->GetObj(n);
    ASSERT_TRUE(pObj);
    EXPECT_EQ(qdtest::textOf(pObj), "Loaded");
    const QfxItemSet& rSet = pObj->GetMergedItemSet();
    // Brings enum, bool and integer items to one number type so that they can be compared alike.
    // An item of another kind gives -1, which cannot be confused with a false or a zero.
    auto value = [&rSet](sal_uInt16 nWhich) -> sal_Int64
    {
        const QfxPoolItem& r = rSet.Get(nWhich);
        if (const auto* p = dynamic_cast<const QfxEnumItem*>(&r))
            return p->GetValue();
        if (const auto* p = dynamic_cast<const QfxBoolItem*>(&r))
            return p->GetValue();
        if (const auto* p = dynamic_cast<const QfxInt32Item*>(&r))
            return p->GetValue();
        return -1;
    };
    EXPECT_EQ(value(XATTR_FORMTXTSTYLE), XFT_SLANTX);
    EXPECT_EQ(value(XATTR_FORMTXTADJUST), XFT_LEFT);
    // The file says 1cm, which is 1000 hundredths of a millimetre; likewise the 2mm shadow offset
    // below becomes 200.
    EXPECT_EQ(value(XATTR_FORMTXTSTART), 1000);
    EXPECT_EQ(value(XATTR_FORMTXTOUTLINE), 1);
    EXPECT_EQ(value(XATTR_FORMTXTSHADOW), XFTSHADOW_SLANT);
    EXPECT_EQ(value(XATTR_FORMTXTSHDWYVAL), 200);
    EXPECT_EQ(value(XATTR_FORMTXTHIDEFORM), 0);
    // A colour item is none of the three kinds that value() converts, so it is read by its own
    // type.
    EXPECT_EQ(static_cast<const XColorItem&>(rSet.Get(XATTR_FORMTXTSHDWCOLOR)).GetColorValue(),
              Color(0x00, 0xFF, 0x00));
    // What the file does not say stays the default.
    EXPECT_EQ(value(XATTR_FORMTXTDISTANCE), 0);
    EXPECT_EQ(value(XATTR_FORMTXTMIRROR), 0);
}
} // namespace
