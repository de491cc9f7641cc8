// Expanding a slide and making a summary slide from the draw view shell: the commands' states
// by the shown slide, and the slides they make.
#include "drawshellfixture.hxx"
#include "slidetext.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>

#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr sal_uInt16 SID_EXPAND_PAGE = 27343;
constexpr sal_uInt16 SID_SUMMARY_PAGE = 27344;

class DrawSlideFunctions : public qdtest::DrawShellFixture
{
protected:
    void SetUp() override
    {
        DrawShellFixture::SetUp();
        ModalScript::Reset();
        for (sal_uInt16 n = 1; n < 3; ++n)
            maDoc.InsertNewSlide(sal_uInt16(n - 1));
        for (sal_uInt16 n = 0; n < 3; ++n)
            slide(n).SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
    }
    void TearDown() override
    {
        ModalScript::Reset();
        DrawShellFixture::TearDown();
    }
    QdPage& slide(sal_uInt16 n) { return *maDoc.GetQdPage(n, PK_STANDARD); }
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    }
    /** The user's text of a placeholder, each paragraph with its depth: "a1@0/a1x@1". */
    std::string text(sal_uInt16 n, PresObjKind eKind)
    {
        const auto* pObj = dynamic_cast<const QdrTextObj*>(slide(n).GetPresObj(eKind));
        if (!pObj || pObj->IsEmptyPresObj() || !pObj->GetOutlinerParaObject())
            return "-";
        ::Outliner aOutliner(&maDoc.GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
        aOutliner.SetText(*pObj->GetOutlinerParaObject());
        std::string a;
        for (sal_uInt16 i = 0; i < aOutliner.GetParagraphCount(); ++i)
            a += (i ? "/" : "") + std::string(aOutliner.GetText(i).toUtf8().getStr()) + "@" +
                 std::to_string(pObj->GetOutlinerParaObject()->GetDepth(i));
        return a;
    }
};
} // namespace

// The shown slide, selected, with first-level outline text can be expanded; one with a title
// can be summarised.
TEST_F(DrawSlideFunctions, TheStatesFollowTheShownSlide)
{
    ASSERT_TRUE(mpShell->SwitchPage(0));
    EXPECT_FALSE(enabled(SID_EXPAND_PAGE)) << "an empty outline";
    EXPECT_FALSE(enabled(SID_SUMMARY_PAGE)) << "an empty title";
    qdtest::SetPresObjText(slide(0), PRESOBJ_OUTLINE, {{"deep", 1}});
    EXPECT_FALSE(enabled(SID_EXPAND_PAGE)) << "no first-level paragraph";
    qdtest::SetPresObjText(slide(0), PRESOBJ_OUTLINE, {{"Alpha", 0}});
    qdtest::SetPresObjText(slide(0), PRESOBJ_TITLE, {{"Plan", -1}});
    EXPECT_TRUE(enabled(SID_EXPAND_PAGE));
    EXPECT_TRUE(enabled(SID_SUMMARY_PAGE));
    slide(0).SetSelected(false);
    EXPECT_FALSE(enabled(SID_EXPAND_PAGE)) << "not selected";
}

// ExpandPage makes the slides after the shown one, one undo step; the expanded slide stays
// when the user says no.
TEST_F(DrawSlideFunctions, ExpandPageMakesTheSlidesAfterTheShownOne)
{
    ASSERT_TRUE(mpShell->SwitchPage(0));
    qdtest::SetPresObjText(slide(0), PRESOBJ_TITLE, {{"Plan", -1}});
    qdtest::SetPresObjText(slide(0), PRESOBJ_OUTLINE,
                           {{"Alpha", 0}, {"a1", 1}, {"a1x", 2}, {"Beta", 0}});
    ModalScript::PushAnswer(RET_NO);
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:ExpandPage"));
    ASSERT_EQ(5, maDoc.GetQdPageCount(PK_STANDARD));
    EXPECT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ("Alpha@-1", text(1, PRESOBJ_TITLE));
    EXPECT_EQ("a1@0/a1x@1", text(1, PRESOBJ_OUTLINE));
    EXPECT_EQ("Beta@-1", text(2, PRESOBJ_TITLE));
    EXPECT_EQ("-", text(2, PRESOBJ_OUTLINE));
    EXPECT_EQ("-", text(3, PRESOBJ_TITLE)) << "the slide that followed";
    maUndoManager.Undo();
    EXPECT_EQ(3, maDoc.GetQdPageCount(PK_STANDARD));
}

// SummaryPage in the draw view lists the selected slides' titles on a new last slide, which the
// view then shows.
TEST_F(DrawSlideFunctions, SummaryPageListsTheSelectedSlidesAndShowsTheSummary)
{
    qdtest::SetPresObjText(slide(0), PRESOBJ_TITLE, {{"Plan", -1}});
    qdtest::SetPresObjText(slide(2), PRESOBJ_TITLE, {{"Results", -1}});
    ASSERT_TRUE(mpShell->SwitchPage(0));
    slide(1).SetSelected(true);
    slide(2).SetSelected(true);
    EXPECT_EQ(QfxDispatchError::None, run(u".orv:SummaryPage"));
    ASSERT_EQ(4, maDoc.GetQdPageCount(PK_STANDARD));
    EXPECT_EQ(4, maDoc.GetQdPageCount(PK_NOTES));
    EXPECT_EQ("-", text(3, PRESOBJ_TITLE));
    EXPECT_EQ("Plan@0/Results@0", text(3, PRESOBJ_OUTLINE));
    EXPECT_EQ(&slide(3), mpShell->GetActualPage());
}
