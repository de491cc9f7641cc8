// Commands reach a view shell through its frame's dispatcher by slot id and by ".orv:" name:
// output quality, scrolling, undo and redo, page creation; and the answers for unknown,
// unavailable and re-entrant commands.
#include "drawshellfixture.hxx"

#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/scrbar.hxx>
#include <docmodel/qdpage.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/items.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using ViewShellDispatch = qdtest::DrawShellFixture;

// Each row runs its command by name and then asks for the state by slot id, so it passes only if
// both lead to the same slot. The rows share one window and run in order, so every mode has to
// replace the one before it completely: after 0x1E000000 the last row expects exactly 0.
TEST_F(ViewShellDispatch, OutputQualityByIdAndByName)
{
    struct Case
    {
        // The second row leaves out the ".orv:" prefix on purpose, since a bare name has to be
        // found too.
        const char16_t* pCommand;
        sal_uInt16 nSlot;
        sal_uInt32 nMode;
    } const aCases[] = {
        {u".orv:OutputQualityGrayscale", 27367, 0x364},
        {u"OutputQualityBlackWhite", 27368, 0x1200105},
        {u".orv:OutputQualityContrast", 27400, 0x1E000000},
        {u".orv:OutputQualityColor", 27366, 0},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(run(c.pCommand), QfxDispatchError::None) << c.nSlot;
        EXPECT_EQ(mpShell->GetActiveWindow()->GetDrawMode(), c.nMode);
        // Reset on every pass, so that a state left from the previous row cannot count. The cast
        // gives null both for no state and for an item of another type, and the ASSERT stops
        // before either is dereferenced.
        const QfxPoolItem* pState = nullptr;
        EXPECT_EQ(mpDispatcher->QueryState(c.nSlot, pState), QFX_ITEM_SET);
        const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState);
        ASSERT_NE(pBool, nullptr);
        EXPECT_TRUE(pBool->GetValue());
    }
    // The loop ended in colour with mode 0, so 0x364 can only come from this run by id.
    mpDispatcher->Execute(sal_uInt16(27367), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    EXPECT_EQ(mpShell->GetActiveWindow()->GetDrawMode(), 0x364u);
}

// UnknownSlot means that no command was found, whether by id, by name or by a prefix with nothing
// after it. Disabled means that the command was found but cannot run now.
TEST_F(ViewShellDispatch, UnknownAndUnavailableCommandsSayWhy)
{
    mpDispatcher->Execute(sal_uInt16(1), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::UnknownSlot);
    EXPECT_EQ(run(u".orv:NoSuchCommand"), QfxDispatchError::UnknownSlot);
    EXPECT_EQ(run(u".orv:"), QfxDispatchError::UnknownSlot);
    // The draw view shell's own commands are not built: they are disabled, not run.
    EXPECT_EQ(run(u".orv:ZoomNext"), QfxDispatchError::Disabled);
    EXPECT_EQ(run(u".orv:SwitchLayer"), QfxDispatchError::Disabled);
    // With nothing to undo, Undo is disabled.
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::Disabled);
}

// The count of standard pages runs 1, 2 after the insertion, 3 after the duplication, still 3
// after the refused undo, 1 after two steps back, 2 after one redo and 2 after the redo of
// nothing.
TEST_F(ViewShellDispatch, InsertPageUndoAndRedo)
{
    const sal_uInt16 nSlides = maDoc.GetQdPageCount(PK_STANDARD);
    // The counts and tab ids below are absolute numbers, so they hold only when the document
    // starts with one slide.
    ASSERT_EQ(nSlides, 1);
    EXPECT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(maDoc.GetQdPageCount(PK_NOTES), 2);
    // Tab ids count from 1 and page indexes from 0, so the new page is tab 2 here and index 1 in
    // the next check.
    EXPECT_EQ(mpShell->GetCurrentPageTabId(), 2); // the view shows the new page
    EXPECT_EQ(mpShell->GetCurrentPage(), maDoc.GetQdPage(1, PK_STANDARD));

    mpDispatcher->Execute(sal_uInt16(27342), QFX_CALLMODE_SYNCHRON); // DuplicatePage
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 3);

    // The state of 5701 is a text, while 10923 gives a list with one entry per action, here the
    // insertion and the duplication. The static casts trust the item type, so each is reached only
    // after an ASSERT that a state was set.
    const QfxPoolItem* pState = nullptr;
    ASSERT_EQ(mpDispatcher->QueryState(5701, pState), QFX_ITEM_SET);
    EXPECT_FALSE(static_cast<const QfxStringItem*>(pState)->GetValue().isEmpty());
    ASSERT_EQ(mpDispatcher->QueryState(10923, pState), QFX_ITEM_SET);
    EXPECT_EQ(static_cast<const QfxStringListItem*>(pState)->GetList().size(), 2u);

    // A count beyond the actions undoes nothing; then two steps at once.
    QfxUInt16Item aFive(5701, 5);
    // The count travels in an item that carries the slot's own id. With two actions on the stack,
    // asking for five is refused as a whole and does not undo the two that exist.
    mpDispatcher->Execute(sal_uInt16(5701), QFX_CALLMODE_SYNCHRON, {&aFive});
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 3);
    QfxUInt16Item aTwo(5701, 2);
    mpDispatcher->Execute(sal_uInt16(5701), QFX_CALLMODE_SYNCHRON, {&aTwo});
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 1);
    EXPECT_EQ(maDoc.GetQdPageCount(PK_NOTES), 1);

    // Without an argument Redo takes one step and brings back the inserted page only. The
    // duplication can still be redone, so the unchanged count after the request for 0 shows that 0
    // is not taken as one step.
    EXPECT_EQ(run(u".orv:Redo"), QfxDispatchError::None);
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 2);
    QfxUInt16Item aNone(5700, 0); // a count of 0 only refreshes
    mpDispatcher->Execute(sal_uInt16(5700), QFX_CALLMODE_SYNCHRON, {&aNone});
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 2);
}

TEST_F(ViewShellDispatch, PageArgumentsAreCheckedBeforeTheDocumentChanges)
{
    // Each argument is known by its item id, 27225 to 27228, for name, layout and the two flags.
    // The first call passes all four and succeeds, which shows that the later calls fail because
    // of their arguments.
    QfxStringItem aName(27225, rtl::OUString(u"Second"));
    QfxUInt32Item aLayout(27226, 1);
    QfxBoolItem aBack(27227, true);
    QfxBoolItem aObjects(27228, false);
    mpDispatcher->Execute(sal_uInt16(27014), QFX_CALLMODE_SYNCHRON,
                          {&aName, &aLayout, &aBack, &aObjects});
    // The checks below dereference page index 1, so the test must stop here if no page was added.
    ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(maDoc.GetQdPage(1, PK_STANDARD)->GetRealName(), rtl::OUString(u"Second"));
    EXPECT_EQ(maDoc.GetQdPage(1, PK_STANDARD)->GetAutoLayout(), AutoLayout(1));

    // Two refusals are tested together: layout 33 with the other arguments valid, then valid
    // values with both flags left out. If either call inserted a page, the count would be above 2.
    QfxUInt32Item aBadLayout(27226, 33);
    mpDispatcher->Execute(sal_uInt16(27014), QFX_CALLMODE_SYNCHRON,
                          {&aName, &aBadLayout, &aBack, &aObjects});
    mpDispatcher->Execute(sal_uInt16(27014), QFX_CALLMODE_SYNCHRON, {&aName, &aLayout});
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 2);
}

TEST_F(ViewShellDispatch, ModifyPageChangesTheShownPageAndUndoRestoresIt)
{
    // The same page pointer is read before the change, after it and after the undo, so the command
    // has to change the page in place and not swap it for another.
    QdPage* pSlide = mpShell->GetActualPage();
    ASSERT_NE(pSlide, nullptr);
    const AutoLayout eOld = pSlide->GetAutoLayout();
    QfxStringItem aName(27225, rtl::OUString(u"Renamed"));
    QfxUInt32Item aLayout(27226, 2);
    QfxBoolItem aBack(27227, true);
    QfxBoolItem aObjects(27228, true);
    mpDispatcher->Execute(sal_uInt16(27046), QFX_CALLMODE_SYNCHRON,
                          {&aName, &aLayout, &aBack, &aObjects});
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    EXPECT_EQ(pSlide->GetRealName(), rtl::OUString(u"Renamed"));
    EXPECT_EQ(pSlide->GetAutoLayout(), AutoLayout(2));

    // A single Undo has to take back both the name and the layout. The old name was not kept, so
    // the check is only that the new one is gone.
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(pSlide->GetAutoLayout(), eOld);
    EXPECT_NE(pSlide->GetRealName(), rtl::OUString(u"Renamed"));
}

// An editing function whose scroll hook runs the same command again.
class ReenteringFunction : public qd::FuPoor
{
public:
    explicit ReenteringFunction(QfxDispatcher& rDispatcher) : mrDispatcher(rDispatcher) {}
    // The command runs synchronously inside the hook, so each level waits for the one below it.
    // Nothing here ends the recursion; it stops only when the dispatcher refuses to go deeper.
    void ScrollStart() override
    {
        ++mnDepth;
        mrDispatcher.Execute(sal_uInt16(6588), QFX_CALLMODE_SYNCHRON);
        // The flag is only ever set, so a refusal at the innermost level is still known after the
        // outer commands have finished and reported their own result.
        if (mrDispatcher.GetLastError() == QfxDispatchError::TooDeep)
            mbRefused = true;
    }
    // Counts entries into the hook and is never lowered on the way out, so it can be read after
    // the recursion has unwound.
    int mnDepth = 0;
    bool mbRefused = false;

private:
    // Held by reference, so the dispatcher must outlive this function.
    QfxDispatcher& mrDispatcher;
};

TEST_F(ViewShellDispatch, ReentrantScrollingIsCutOffByTheDispatcher)
{
    mpShell->GetContentWindow()->SetViewSize(Size(500000, 500000));
    mpShell->SetZoom(100);
    auto xFunction = std::make_shared<ReenteringFunction>(*mpDispatcher);
    mpShell->SetCurrentFunction(xFunction);
    const long nThumb = mpShell->GetVerticalScrollBar()->GetThumbPos();
    mpShell->GetVerticalScrollBar()->SetThumbPos(16000);
    // Only the innermost command is refused; the outermost still finishes and reports None. The
    // bounds on the depth say that nesting as such is allowed, but is cut off before 64 entries.
    EXPECT_EQ(run(u".orv:ScrollBodyPageDown"), QfxDispatchError::None);
    EXPECT_TRUE(xFunction->mbRefused);
    EXPECT_GT(xFunction->mnDepth, 1);
    EXPECT_LT(xFunction->mnDepth, 64);
    EXPECT_NE(mpShell->GetVerticalScrollBar()->GetThumbPos(), nThumb);
}
} // namespace

namespace
{
TEST_F(ViewShellDispatch, PageScrollModeStepsThroughTheSlides)
{
    maDoc.InsertNewSlide(0);
    maDoc.InsertNewSlide(1);
    ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 3);
    qd::Window& rWin = *mpShell->GetContentWindow();
    // A view exactly one page high, zoomed out so that all of it shows.
    const Size aPage = maDoc.GetQdPage(0, PK_STANDARD)->GetSize();
    // In page scroll mode slide index n sits at n * PAGE_SCROLL_UNITS and the visible part is one
    // unit. Three slides give a range of 3 units, which leaves 2 units as the last thumb position.
    rWin.SetViewSize(aPage);
    mpShell->SetZoom(5);
    ASSERT_TRUE(mpShell->IsPageScrollMode());
    ScrollBar& rBar = *mpShell->GetVerticalScrollBar();
    EXPECT_EQ(rBar.GetRangeMax(), 3 * qd::ViewShell::PAGE_SCROLL_UNITS);
    EXPECT_EQ(rBar.GetVisibleSize(), qd::ViewShell::PAGE_SCROLL_UNITS);
    EXPECT_EQ(rBar.GetThumbPos(), 0);

    // Two units lead to slide index 2, which is tab id 3. The update afterwards works the thumb
    // out again from the shown slide and has to arrive at the same place.
    rBar.DoScroll(2 * qd::ViewShell::PAGE_SCROLL_UNITS); // as the user drags the thumb
    EXPECT_EQ(mpShell->GetCurrentPageTabId(), 3);
    EXPECT_EQ(mpShell->GetCurrentPage(), maDoc.GetQdPage(2, PK_STANDARD));
    mpShell->UpdateScrollBars();
    EXPECT_EQ(rBar.GetThumbPos(), 2 * qd::ViewShell::PAGE_SCROLL_UNITS);

    // Zoomed in, the bar scrolls the view again.
    rWin.SetViewSize(Size(aPage.Width() * 3, aPage.Height() * 2));
    mpShell->SetZoom(200);
    EXPECT_FALSE(mpShell->IsPageScrollMode());
    EXPECT_EQ(rBar.GetRangeMax(), qd::ViewShell::SCROLL_RANGE);
}

TEST_F(ViewShellDispatch, MakeVisibleMovesOnlyWhatIsOutOfView)
{
    qd::Window& rWin = *mpShell->GetContentWindow();
    rWin.SetViewSize(Size(1000000, 1000000));
    mpShell->SetZoom(100);
    // The start lies well inside the large view, which leaves room to step right. The position is
    // read back below and not assumed to be 100000, because the origin may be snapped to pixels.
    mpShell->SetWindowPosition(Point(100000, 100000), true);
    const Rectangle aVisible = rWin.PixelToLogic(Rectangle(Point(0, 0), rWin.GetOutputSizePixel()));
    const Point aStart = rWin.GetWinPos();

    // Inside: nothing moves.
    Rectangle aInside(aVisible.TopLeft() + Point(100, 100), Size(500, 500));
    mpShell->MakeVisible(aInside, rWin);
    EXPECT_EQ(rWin.GetWinPos(), aStart);

    // Right of the view: the view steps right until the rectangle is inside.
    const Rectangle aRight(Point(aVisible.Right() + 2000, aVisible.Top() + 100), Size(1000, 500));
    mpShell->MakeVisible(aRight, rWin);
    const Rectangle aAfter = rWin.PixelToLogic(Rectangle(Point(0, 0), rWin.GetOutputSizePixel()));
    EXPECT_GT(rWin.GetWinPos().X(), aStart.X());
    // Inside, up to the snapping of the view's origin to whole pixels.
    const long nPixel = rWin.PixelToLogic(Size(1, 1)).Width();
    EXPECT_LE(aAfter.Left(), aRight.Left());
    EXPECT_GE(aAfter.Right() + nPixel, aRight.Right());
    EXPECT_EQ(aAfter.Top(), aVisible.Top());
    EXPECT_EQ(rWin.GetZoom(), 100); // the zoom stays
}
} // namespace
