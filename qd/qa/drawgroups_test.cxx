// Entered groups in the draw view shell, and the command states that follow the kinds of the
// marked objects.
#include "drawediting.hxx"

#include <docmodel/qdpage.hxx>
#include <view/view.hxx>

#include <appframe/request.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/obj3d.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
namespace drawgroupstest
{
// Checks how the draw view shell handles entered groups, and which commands it offers for
// different selections. The group tests put rectangles on the slide, group them and enter the
// group. They then check where marking, picking, inserting and undo take effect, and what is
// marked once the group is left. The state test walks a table whose entries build their own
// objects on the shared slide. It marks them, asks the shell for its menu states and clears the
// slide again for the next entry, so the order of marking, unmarking and deleting matters.
constexpr sal_uInt16 SID_GROUP = 10454, SID_UNGROUP = 10455, SID_ENTER_GROUP = 27096,
                     SID_LEAVE_GROUP = 27097, SID_LEAVE_ALL_GROUPS = 27345;

class DrawGroups : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        mpView = mpShell->GetView();
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers unchecked.
        ASSERT_NE(mpView, nullptr);
        mpSlide = mpShell->GetActualPage();
        ASSERT_NE(mpSlide, nullptr);
        maUndoManager.Clear();
    }
    // Inserts at the page itself, not through the view, so the object lands on the slide whatever
    // group is entered, and it is not marked.
    QdrObject* add(QdrObject* pObj)
    {
        mpSlide->InsertObject(pObj);
        return pObj;
    }
    // Replaces the current marks. While a group is entered the view takes members of that group
    // alone, so other objects passed here stay unmarked.
    void mark(std::initializer_list<QdrObject*> aObjs)
    {
        mpView->UnmarkAllObj();
        for (QdrObject* pObj : aObjs)
            mpView->MarkObj(pObj, mpView->GetQdrPageView());
    }
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    }
    // Null when nothing or more than one object is marked. Grouping leaves the new group as the
    // single mark, which is how the tests get hold of it.
    QdrObject* markedAlone() const
    {
        const QdrMarkList& rMarks = mpView->GetMarkedObjectList();
        return rMarks.GetMarkCount() == 1 ? rMarks.GetMark(0)->GetMarkedQdrObj() : nullptr;
    }

    // Both pointers belong to the shell and its document; nothing here deletes them.
    qd::View* mpView = nullptr;
    QdPage* mpSlide = nullptr;
};

TEST_F(DrawGroups, AnEnteredGroupTakesTheEditsAndUndoKeepsThemThere)
{
    QdrObject* pA = add(new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000))));
    QdrObject* pB = add(new QdrRectObj(Rectangle(Point(4000, 6000), Size(2000, 1000))));
    QdrObject* pOutside = add(new QdrRectObj(Rectangle(Point(9000, 9000), Size(1000, 1000))));
    mark({pA, pB});
    mpDispatcher->Execute(SID_GROUP, QFX_CALLMODE_SYNCHRON);
    QdrObject* pGroup = markedAlone();
    // The null test comes first, so a missing mark fails the assertion instead of being
    // dereferenced.
    ASSERT_TRUE(pGroup && pGroup->GetObjIdentifier() == OBJ_GRUP);
    EXPECT_TRUE(enabled(SID_ENTER_GROUP));
    EXPECT_FALSE(enabled(SID_LEAVE_GROUP)) << "no group is entered";
    EXPECT_FALSE(enabled(SID_LEAVE_ALL_GROUPS));

    mpDispatcher->Execute(SID_ENTER_GROUP, QFX_CALLMODE_SYNCHRON);
    ASSERT_TRUE(mpView->IsGroupEntered());
    EXPECT_EQ(mpView->GetQdrPageView()->GetCurrentGroup(), pGroup);
    EXPECT_FALSE(mpView->AreObjectsMarked());
    EXPECT_TRUE(enabled(SID_LEAVE_GROUP));
    const QfxPoolItem* pState = nullptr;
    // The state must be QFX_ITEM_SET before the cast below, since otherwise there may be no item
    // to read.
    ASSERT_EQ(mpDispatcher->QueryState(SID_LEAVE_ALL_GROUPS, pState), QFX_ITEM_SET);
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pState)->GetValue()) << "checked inside a group";

    // Only the members can be marked; the rectangle outside is no longer reached.
    mpView->MarkAllObj();
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 2u);
    mpView->MarkObj(pOutside, mpView->GetQdrPageView());
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 2u);
    // The point is the middle of pOutside, which covers 9000 to 10000 both ways; it is hidden from
    // picking while the group is entered.
    EXPECT_EQ(mpView->PickObj(Point(9500, 9500), 10), nullptr);
    EXPECT_EQ(mpView->PickObj(Point(1500, 6500), 10), pA) << "a member, not its group";

    // A member moved, and a new object drawn into the group; each undone in turn.
    mark({pA});
    mpView->MoveMarkedObj(Size(0, 3000));
    EXPECT_EQ(pA->GetLogicRect().Top(), 9000);
    // pA now reaches from 9000 to 10000 downwards, so the point lies in it; before the move both
    // members ended near 7000.
    EXPECT_TRUE(pGroup->GetCurrentBoundRect().IsInside(Point(1500, 9500))) << "the group grew";
    auto* pNew = new QdrRectObj(Rectangle(Point(7000, 2000), Size(500, 500)));
    ASSERT_TRUE(mpView->InsertObjectAtView(pNew));
    // Inserting through the view uses the entered group's list, where add() would have used the
    // page.
    EXPECT_EQ(pNew->GetObjList(), pGroup->GetSubList());
    EXPECT_EQ(pGroup->GetSubList()->GetObjCount(), 3u);
    EXPECT_EQ(markedAlone(), pNew);
    // Undo runs backwards: first the new rectangle goes, 3 members to 2, then the move of pA is
    // taken back. The grouping itself is not undone, so the group stays entered.
    maUndoManager.Undo();
    EXPECT_EQ(pGroup->GetSubList()->GetObjCount(), 2u);
    maUndoManager.Undo();
    EXPECT_EQ(pA->GetLogicRect(), Rectangle(Point(1000, 6000), Size(2000, 1000)));
    EXPECT_TRUE(mpView->IsGroupEntered());

    // Left, the group is marked again and the page's objects are reached once more.
    mpDispatcher->Execute(SID_LEAVE_GROUP, QFX_CALLMODE_SYNCHRON);
    EXPECT_FALSE(mpView->IsGroupEntered());
    EXPECT_EQ(markedAlone(), pGroup);
    // The point that found nothing inside the group finds its rectangle again.
    EXPECT_EQ(mpView->PickObj(Point(9500, 9500), 10), pOutside);
    EXPECT_FALSE(enabled(SID_LEAVE_GROUP));
}

TEST_F(DrawGroups, UndoingTheGroupingWhileInsideItLeavesTheGroup)
{
    QdrObject* pA = add(new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000))));
    QdrObject* pB = add(new QdrRectObj(Rectangle(Point(4000, 6000), Size(2000, 1000))));
    mark({pA, pB});
    mpDispatcher->Execute(SID_GROUP, QFX_CALLMODE_SYNCHRON);
    mpDispatcher->Execute(SID_ENTER_GROUP, QFX_CALLMODE_SYNCHRON);
    ASSERT_TRUE(mpView->IsGroupEntered());
    // A member is marked so that there is a mark to drop when the group disappears.
    mark({pA});
    maUndoManager.Undo();
    EXPECT_FALSE(mpView->IsGroupEntered());
    EXPECT_FALSE(mpView->AreObjectsMarked());
    // Undo puts the same object back into the page's list, so pA is still valid, and the view's
    // current list must follow it to the slide.
    EXPECT_EQ(pA->GetObjList(), mpSlide);
    EXPECT_EQ(mpView->GetQdrPageView()->GetObjList(), mpSlide);
    // Nothing entered: leaving does nothing.
    mpDispatcher->Execute(SID_LEAVE_ALL_GROUPS, QFX_CALLMODE_SYNCHRON);
    EXPECT_FALSE(mpView->AreObjectsMarked());
}

TEST_F(DrawGroups, LeaveAllGroupsComesOutOfNestedGroupsWithTheOutermostMarked)
{
    QdrObject* pA = add(new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000))));
    QdrObject* pB = add(new QdrRectObj(Rectangle(Point(4000, 6000), Size(2000, 1000))));
    QdrObject* pC = add(new QdrRectObj(Rectangle(Point(7000, 6000), Size(2000, 1000))));
    mark({pA, pB});
    // Grouping leaves the group marked, so the result can be fetched at once and, further down,
    // entered without marking it again.
    mpView->GroupMarked();
    QdrObject* pInner = markedAlone();
    mark({pInner, pC});
    mpView->GroupMarked();
    QdrObject* pOuter = markedAlone();
    ASSERT_TRUE(pInner && pOuter);
    EXPECT_TRUE(mpView->EnterMarkedGroup());
    mark({pInner});
    EXPECT_TRUE(enabled(SID_ENTER_GROUP));
    mpDispatcher->Execute(SID_ENTER_GROUP, QFX_CALLMODE_SYNCHRON);
    // One level for the outer group and one for the inner.
    EXPECT_EQ(mpView->GetQdrPageView()->GetEnteredLevel(), 2u);
    // Select all marks the inner group's members alone.
    mpView->MarkAllObj();
    // pA and pB; pC belongs to the outer group and is not reached from the inner one.
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 2u);
    mpDispatcher->Execute(SID_LEAVE_ALL_GROUPS, QFX_CALLMODE_SYNCHRON);
    EXPECT_FALSE(mpView->IsGroupEntered());
    EXPECT_EQ(markedAlone(), pOuter);
}

TEST_F(DrawGroups, ADoubleClickEntersAGroupAndOneOnEmptySpaceLeavesIt)
{
    QdrObject* pA = drawRect(Point(40, 40), Point(120, 100));
    QdrObject* pB = drawRect(Point(150, 60), Point(220, 130));
    // The rectangles were drawn with a drawing tool; the clicks below need the selection tool.
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    mark({pA, pB});
    mpDispatcher->Execute(SID_GROUP, QFX_CALLMODE_SYNCHRON);
    QdrObject* pGroup = markedAlone();
    ASSERT_TRUE(pGroup && pGroup->GetSubList());
    mpView->UnmarkAllObj();

    // A whole single click comes first, then a press and release with click count 2, the sequence
    // a real double click delivers.
    auto doubleClick = [this](const Point& rPixel)
    {
        click(rPixel);
        press(rPixel, 0, 2);
        release(rPixel, 0, 2);
    };
    // Inside pA, which spans 40 to 120 across and 40 to 100 down, and left of pB, which starts at
    // 150.
    doubleClick(Point(80, 70));
    ASSERT_TRUE(mpView->IsGroupEntered());
    EXPECT_EQ(mpView->GetQdrPageView()->GetCurrentGroup(), pGroup);
    // Inside, a click marks the member under the pointer.
    click(Point(80, 70));
    EXPECT_EQ(markedAlone(), pA);
    // Beyond both rectangles, which end at 220 across and 130 down, so the double click hits empty
    // space.
    doubleClick(Point(300, 300));
    EXPECT_FALSE(mpView->IsGroupEntered());
    EXPECT_EQ(markedAlone(), pGroup);
}

TEST_F(DrawGroups, AnObjectInsertedWhileInsideAGroupLandsOnThePage)
{
    QdrObject* pA = add(new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000))));
    QdrObject* pB = add(new QdrRectObj(Rectangle(Point(4000, 6000), Size(2000, 1000))));
    mark({pA, pB});
    mpView->GroupMarked();
    QdrObject* pGroup = markedAlone();
    ASSERT_TRUE(mpView->EnterMarkedGroup());
    // The count before the insertion is also the index the chart gets, as a new object goes to the
    // end of the page's list.
    const sal_uInt32 nOnPage = mpSlide->GetObjCount();
    ASSERT_EQ(run(u".orv:InsertObjectChart"), QfxDispatchError::None);
    EXPECT_FALSE(mpView->IsGroupEntered());
    ASSERT_EQ(mpSlide->GetObjCount(), nOnPage + 1);
    EXPECT_EQ(mpSlide->GetObj(nOnPage)->GetObjIdentifier(), OBJ_OLE2);
    // Still the two rectangles: the chart left the group before it went in, and did not become a
    // member.
    EXPECT_EQ(pGroup->GetSubList()->GetObjCount(), 2u);
}

TEST_F(DrawGroups, AProtectedObjectIsNotMirrored)
{
    QdrObject* pA = add(new QdrRectObj(Rectangle(Point(1000, 6000), Size(2000, 1000))));
    QdrObject* pB = add(new QdrRectObj(Rectangle(Point(4000, 6000), Size(2000, 1000))));
    mark({pA, pB});
    EXPECT_TRUE(enabled(27034));
    EXPECT_TRUE(enabled(27035));
    // One protected object among the two marked is enough to take both commands away.
    pB->SetMoveProtect(true);
    // The marks have not changed, so the shell is told to work out its states anew after the
    // protection was set.
    mpShell->Invalidate();
    EXPECT_FALSE(enabled(27034));
    EXPECT_FALSE(enabled(27035));
    EXPECT_EQ(run(u".orv:MirrorHorz"), QfxDispatchError::Disabled);
    EXPECT_EQ(pB->GetLogicRect(), Rectangle(Point(4000, 6000), Size(2000, 1000)));
}

// ---- the states that follow what is marked ----------------------------------------------------

constexpr sal_uInt16 SID_SAVEGRAPHIC = 27353, SID_FILL_STYLE = 10164, SID_SHEAR = 27107,
                     SID_CHANGEBEZIER = 27036, SID_CHANGEPOLYGON = 27037, SID_LINEEND = 27071,
                     SID_MEASURE = 27320, SID_CONNECTOR = 27338, SID_NEW_ROUTING = 27341,
                     SID_TEXTATTR = 27281, SID_DISTRIBUTE = 5683, SID_ALIGN_LEFT = 10131,
                     SID_TO_FRONT = 10286, SID_REVERSE = 27117, SID_BMP_CONV = 27161,
                     SID_BMP_CONV_LAST = 27167, SID_NAME = 27027;

// One selection and the states expected for it. A slot in neither list is not checked, so a case
// names just what matters for it.
struct StateCase
{
    const char* pName;
    // Builds its objects on the slide and returns those to mark, in marking order. It may leave
    // others unmarked, as the stacking cases do.
    std::function<std::vector<QdrObject*>(QdPage&)> aMake;
    std::vector<sal_uInt16> aDisabled;
    std::vector<sal_uInt16> aEnabled;
};

QdrObject* put(QdPage& rPage, QdrObject* pObj)
{
    rPage.InsertObject(pObj);
    return pObj;
}

// Rectangles made here share one position and size, so several of them lie exactly over one
// another and differ in stacking order alone.
QdrObject* rect(QdPage& rPage)
{
    return put(rPage, new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000))));
}

// A linked bitmap has the same pixels as one of the document; the link alone makes the conversion
// commands unavailable when it is marked by itself.
QdrObject* bitmap(QdPage& rPage, bool bLinked)
{
    auto* pGraf = new QdrGrafObj(Graphic(Bitmap(Size(4, 4), 24)),
                                 Rectangle(Point(5000, 5000), Size(1000, 1000)));
    if (bLinked)
        pGraf->SetGraphicLink(rtl::OUString(u"file:///tmp/picture.png"), rtl::OUString());
    return put(rPage, pGraf);
}

QdrObject* group(QdPage& rPage)
{
    auto* pGroup = new QdrObjGroup;
    pGroup->GetSubList()->InsertObject(
        new QdrRectObj(Rectangle(Point(1000, 1000), Size(500, 500))));
    pGroup->GetSubList()->InsertObject(
        new QdrRectObj(Rectangle(Point(2000, 1000), Size(500, 500))));
    return put(rPage, pGroup);
}

// With nDelta 0 the edge keeps its default routing; another value, such as 500, shifts its second
// line, which is what makes a new routing available.
QdrObject* connector(QdPage& rPage, sal_Int32 nDelta)
{
    auto* pEdge = new QdrEdgeObj(Point(1000, 1000), Point(5000, 3000));
    put(rPage, pEdge);
    if (nDelta != 0)
        pEdge->SetMergedItem(QfxInt32Item(QDRATTR_EDGELINE2DELTA, nDelta));
    return pEdge;
}

// Returns the scene, not the cube; the case for a body fetches the cube as object 0 of the scene's
// sub list.
QdrObject* scene(QdPage& rPage)
{
    auto* pScene = new E3dScene;
    put(rPage, pScene);
    pScene->Insert3DObj(new E3dCubeObj);
    return pScene;
}

// The table is built once, on the first call, but its objects are not: they come into being when
// the test calls aMake.
const std::vector<StateCase>& stateCases()
{
    static const std::vector<StateCase> aCases = {
        {"a group",
         [](QdPage& r) { return std::vector<QdrObject*>{group(r)}; },
         {SID_GROUP, SID_SAVEGRAPHIC, SID_LINEEND, SID_BMP_CONV, SID_BMP_CONV_LAST, SID_MEASURE,
          SID_CONNECTOR},
         {SID_UNGROUP, SID_ENTER_GROUP, SID_NAME, SID_ALIGN_LEFT}},
        {"a rectangle",
         [](QdPage& r) { return std::vector<QdrObject*>{rect(r)}; },
         {SID_ENTER_GROUP, SID_UNGROUP, SID_SAVEGRAPHIC, SID_MEASURE, SID_CONNECTOR, SID_BMP_CONV},
         {SID_FILL_STYLE, SID_SHEAR, SID_CHANGEBEZIER, SID_CHANGEPOLYGON, SID_LINEEND,
          SID_TEXTATTR}},
        {"a line",
         [](QdPage& r) {
             // Two points make an open line without an area, hence no fill style for it.
             return std::vector<QdrObject*>{
                 put(r, new QdrPathObj(Point(1000, 1000), Point(3000, 3000)))};
         },
         {SID_FILL_STYLE},
         {SID_LINEEND, SID_SHEAR}},
        {"a polygon",
         [](QdPage& r)
         {
             // Three corners suffice: OBJ_POLY is a closed kind, so the first point is not
             // repeated.
             Polygon aPoly(3);
             aPoly.SetPoint(Point(1000, 1000), 0);
             aPoly.SetPoint(Point(3000, 1000), 1);
             aPoly.SetPoint(Point(2000, 3000), 2);
             return std::vector<QdrObject*>{put(r, new QdrPathObj(OBJ_POLY, PolyPolygon(aPoly)))};
         },
         {SID_CHANGEPOLYGON},
         {SID_CHANGEBEZIER, SID_FILL_STYLE}},
        {"a text frame",
         [](QdPage& r)
         {
             // The same class as a plain rectangle; OBJ_TEXT alone makes it a text frame, and
             // turns Shear and the conversions to curve and polygon from enabled to disabled.
             return std::vector<QdrObject*>{
                 put(r, new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Size(2000, 800))))};
         },
         {SID_CHANGEBEZIER, SID_CHANGEPOLYGON, SID_LINEEND, SID_SHEAR},
         {SID_TEXTATTR, SID_FILL_STYLE}},
        {"a bitmap of the document",
         [](QdPage& r) { return std::vector<QdrObject*>{bitmap(r, false)}; },
         {SID_SHEAR, SID_CHANGEBEZIER},
         {SID_SAVEGRAPHIC, SID_BMP_CONV, SID_BMP_CONV_LAST, SID_CHANGEPOLYGON}},
        {"a linked bitmap",
         [](QdPage& r) { return std::vector<QdrObject*>{bitmap(r, true)}; },
         {SID_BMP_CONV, SID_BMP_CONV_LAST},
         {SID_SAVEGRAPHIC}},
        {"a connector left as drawn",
         [](QdPage& r) { return std::vector<QdrObject*>{connector(r, 0)}; },
         {SID_NEW_ROUTING, SID_MEASURE},
         {SID_CONNECTOR, SID_SHEAR}},
        {"a connector with a moved line",
         [](QdPage& r) { return std::vector<QdrObject*>{connector(r, 500)}; },
         {},
         {SID_NEW_ROUTING, SID_CONNECTOR}},
        {"a 3D scene",
         [](QdPage& r) { return std::vector<QdrObject*>{scene(r)}; },
         {SID_UNGROUP, SID_SHEAR, SID_MEASURE, SID_CONNECTOR},
         {SID_ENTER_GROUP, SID_ALIGN_LEFT}},
        {"a body of a 3D scene",
         [](QdPage& r) { return std::vector<QdrObject*>{scene(r)->GetSubList()->GetObj(0)}; },
         {SID_ALIGN_LEFT, SID_TO_FRONT, SID_REVERSE, SID_SHEAR, SID_ENTER_GROUP},
         {}},
        {"nothing",
         [](QdPage&) { return std::vector<QdrObject*>{}; },
         {SID_ENTER_GROUP, SID_SHEAR, SID_ALIGN_LEFT, SID_LINEEND, SID_GROUP},
         {SID_REVERSE}},
        {"a rectangle and a linked bitmap",
         [](QdPage& r) {
             // A linked bitmap alone refuses the conversion commands; with a rectangle beside it
             // they are offered. Two objects are too few to distribute.
             return std::vector<QdrObject*>{rect(r), bitmap(r, true)};
         },
         {SID_DISTRIBUTE, SID_ENTER_GROUP, SID_NAME, SID_LINEEND, SID_UNGROUP, SID_MEASURE,
          SID_CONNECTOR},
         {SID_BMP_CONV, SID_BMP_CONV_LAST, SID_GROUP, SID_SHEAR, SID_FILL_STYLE}},
        {"two lines",
         [](QdPage& r)
         {
             return std::vector<QdrObject*>{
                 put(r, new QdrPathObj(Point(1000, 1000), Point(3000, 3000))),
                 put(r, new QdrPathObj(Point(1000, 4000), Point(3000, 6000)))};
         },
         {SID_FILL_STYLE, SID_DISTRIBUTE},
         {SID_GROUP}},
        {"three rectangles and a group",
         [](QdPage& r) {
             // Four marks are enough to distribute, and one group among them is enough for
             // Ungroup.
             return std::vector<QdrObject*>{rect(r), rect(r), rect(r), group(r)};
         },
         {SID_BMP_CONV},
         {SID_DISTRIBUTE, SID_UNGROUP, SID_GROUP}},
        {"sixty rectangles and then a bitmap",
         [](QdPage& r)
         {
             // The bitmap is the sixty-first mark, and the conversion commands stay disabled
             // although a bitmap is marked.
             std::vector<QdrObject*> aObjs;
             for (int i = 0; i < 60; ++i)
                 aObjs.push_back(rect(r));
             aObjs.push_back(bitmap(r, false));
             return aObjs;
         },
         {SID_BMP_CONV, SID_BMP_CONV_LAST},
         {SID_GROUP}},
        {"a text frame and then a bitmap",
         [](QdPage& r)
         {
             // The frame is marked before the bitmap, and the conversion is refused, where a plain
             // rectangle in front of a linked bitmap allows it.
             return std::vector<QdrObject*>{
                 put(r, new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Size(2000, 800)))),
                 bitmap(r, false)};
         },
         {SID_BMP_CONV},
         {SID_GROUP}},
        {"a rectangle and a 3D scene",
         [](QdPage& r) {
             // A rectangle alone can be sheared; a scene marked with it takes Shear away, which a
             // linked bitmap does not.
             return std::vector<QdrObject*>{rect(r), scene(r)};
         },
         {SID_SHEAR, 27026, 5679},
         {SID_GROUP, SID_ALIGN_LEFT}},
        // Of three rectangles on the slide: Bring to Front and Forward (10286, 27031) change
        // nothing for the topmost, Send to Back and Backward (10287, 27032) for the lowest.
        {"the topmost of three rectangles",
         [](QdPage& r)
         {
             // The slide is emptied so that the three rectangles are its whole stacking order.
             // RemoveObject hands the object over, so it is deleted here.
             while (r.GetObjCount())
                 delete r.RemoveObject(0);
             rect(r);
             rect(r);
             // The last one inserted lies on top.
             return std::vector<QdrObject*>{rect(r)};
         },
         {10286, 27031},
         {10287, 27032}},
        {"the lowest of three rectangles",
         [](QdPage& r)
         {
             while (r.GetObjCount())
                 delete r.RemoveObject(0);
             // The first one inserted lies at the bottom, so its pointer is kept while two more go
             // above it.
             QdrObject* pLowest = rect(r);
             rect(r);
             rect(r);
             return std::vector<QdrObject*>{pLowest};
         },
         {10287, 27032},
         {10286, 27031}},
        {"the middle one of three rectangles",
         [](QdPage& r)
         {
             while (r.GetObjCount())
                 delete r.RemoveObject(0);
             rect(r);
             // One rectangle lies below and one above, so all four stacking commands would change
             // something.
             QdrObject* pMiddle = rect(r);
             rect(r);
             return std::vector<QdrObject*>{pMiddle};
         },
         {},
         {10286, 27031, 10287, 27032}},
        {"the two upper ones of three rectangles",
         [](QdPage& r)
         {
             while (r.GetObjCount())
                 delete r.RemoveObject(0);
             rect(r);
             // A braced list is evaluated from left to right, so the two marks come out in
             // stacking order. Nothing lies above the pair, but one rectangle lies below it.
             return std::vector<QdrObject*>{rect(r), rect(r)};
         },
         {10286, 27031},
         {10287, 27032}},
        {"the lowest and the topmost of three rectangles",
         [](QdPage& r)
         {
             while (r.GetObjCount())
                 delete r.RemoveObject(0);
             QdrObject* pLowest = rect(r);
             rect(r);
             // The unmarked middle one lets the lowest mark move up and the topmost move down, so
             // no stacking command is disabled.
             return std::vector<QdrObject*>{pLowest, rect(r)};
         },
         {},
         {10286, 27031, 10287, 27032}},
    };
    return aCases;
}

TEST_F(DrawGroups, WhatIsMarkedDecidesWhichCommandsAreOffered)
{
    for (const StateCase& rCase : stateCases())
    {
        // Taken before the case builds anything; objects from this index on are removed at the
        // end.
        const sal_uInt32 nBefore = mpSlide->GetObjCount();
        const std::vector<QdrObject*> aMarks = rCase.aMake(*mpSlide);
        for (QdrObject* pObj : aMarks)
            mpView->MarkObj(pObj, mpView->GetQdrPageView());
        // Marks the view refused would make the states below belong to another selection, so the
        // test stops here.
        ASSERT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), aMarks.size()) << rCase.pName;
        // The range has to cover the slots in the table, which run from 5679 to 27353; a new case
        // must stay within it.
        QfxItemSet aSet(maDoc.GetItemPool(), 5000, 28000);
        // The shell fills the set directly, without the dispatcher, so no state kept from the
        // previous case comes into play.
        mpShell->GetSelectionMenuState(aSet);
        for (sal_uInt16 nSlot : rCase.aDisabled)
            EXPECT_EQ(aSet.GetItemState(nSlot), QFX_ITEM_DISABLED)
                << rCase.pName << ": " << nSlot << " should be disabled";
        // Passes for any state but disabled, also for a slot the shell did not touch.
        for (sal_uInt16 nSlot : rCase.aEnabled)
            EXPECT_NE(aSet.GetItemState(nSlot), QFX_ITEM_DISABLED)
                << rCase.pName << ": " << nSlot << " should be enabled";
        // Unmarked before the objects are deleted, so that the view's mark list does not point to
        // freed objects.
        mpView->UnmarkAllObj();
        // Removing at the same index works because later objects move down: with 1 before and 4
        // now, index 1 is removed three times. A body of a scene is deleted with its scene.
        while (mpSlide->GetObjCount() > nBefore)
            delete mpSlide->RemoveObject(nBefore);
    }
}
} // namespace drawgroupstest
} // namespace
