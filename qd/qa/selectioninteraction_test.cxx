// The selection tool runs the interactions of objects on a presentation's slides: a click on an
// object that jumps to the next, previous, first or last slide goes there (a bookmark asks the
// navigator's object jump) instead of marking it; an object without one is marked as before.
#include "drawediting.hxx"

#include <docmodel/anminfo.hxx>
#include <docmodel/qdpage.hxx>

#include <com/tav/quor/presentation/ClickAction.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

namespace
{
namespace presentation = com::tav::quor::presentation;

class SelectionInteractions : public qdtest::DrawEditingFixture
{
protected:
    sal_uInt16 slide() { return sal_uInt16((mpShell->GetCurrentPage()->GetPageNum() - 1) / 2); }
    /** A square under the pixels (40, 40) to (120, 100) of the current slide, with the action. */
    QdrObject* button(presentation::ClickAction eAction, const rtl::OUString& rBookmark = {})
    {
        auto* pObj = new QdrRectObj(logicRect(Point(40, 40), Point(120, 100)));
        mpShell->GetActualPage()->InsertObject(pObj);
        if (eAction != presentation::ClickAction_NONE)
        {
            QdAnimationInfo* pInfo = qd::FindAnimationInfo(pObj, true);
            pInfo->meClickAction = sal_Int32(eAction);
            pInfo->maBookmark = rBookmark;
        }
        return pObj;
    }
};

TEST_F(SelectionInteractions, AClickOnAJumpingObjectGoesToItsSlide)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 4);
    struct Case
    {
        sal_uInt16 nFrom;
        presentation::ClickAction eAction;
        sal_uInt16 nTo;
    } const aCases[] = {
        {1, presentation::ClickAction_NEXTPAGE, 2},  {2, presentation::ClickAction_PREVPAGE, 1},
        {2, presentation::ClickAction_FIRSTPAGE, 0}, {1, presentation::ClickAction_LASTPAGE, 3},
        {3, presentation::ClickAction_NEXTPAGE, 3}, // nothing beyond the last
    };
    for (const Case& c : aCases)
    {
        mpShell->SwitchPage(c.nFrom);
        settle();
        ASSERT_EQ(slide(), c.nFrom);
        ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
        QdrObject* pObj = button(c.eAction);
        click(Point(80, 70));
        EXPECT_EQ(slide(), c.nTo) << int(c.eAction) << " from " << c.nFrom;
        EXPECT_EQ(marked(), 0u);
        delete pObj->GetPage()->RemoveObject(pObj->GetOrdNum());
    }
}

TEST_F(SelectionInteractions, ABookmarkIsTakenAndObjectsWithoutAJumpAreMarked)
{
    ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    maDoc.GetQdPage(2, PK_STANDARD)->SetName(u"Summary");
    mpShell->SwitchPage(0);
    settle();
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    // A bookmark goes through the navigator's object jump (the frame's Open of "#Summary"),
    // which this frame without an office does not load: the click is taken, nothing marked.
    QdrObject* pBookmark = button(presentation::ClickAction_BOOKMARK, u"Summary");
    click(Point(80, 70));
    EXPECT_EQ(marked(), 0u);
    delete pBookmark->GetPage()->RemoveObject(pBookmark->GetOrdNum());

    // Without an interaction (or with one the edit view does not run) the object is marked.
    for (presentation::ClickAction eAction :
         {presentation::ClickAction_NONE, presentation::ClickAction_SOUND})
    {
        QdrObject* pObj = button(eAction);
        click(Point(80, 70));
        EXPECT_EQ(slide(), 0) << int(eAction);
        ASSERT_EQ(marked(), 1u) << int(eAction);
        EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pObj);
        view().UnmarkAllObj();
        delete pObj->GetPage()->RemoveObject(pObj->GetOrdNum());
    }
}
} // namespace
