// The slides selected in one view of a presentation's window are the selection of the view
// that follows it: the slide pane's selection becomes the outline's, the outline's becomes the
// slide pane's, once.
#include "framedpresentation.hxx"

#include <framework/upperviews.hxx>
#include <viewshell/eventmultiplexer.hxx>

#include <shapekit/editview.hxx>

#include <string>

namespace
{
class ViewHandOver : public qdtest::FramedPresentationFixture
{
protected:
    void FillDocument() override
    {
        FramedPresentationFixture::FillDocument();
        for (sal_uInt16 i = 0; i < 4; ++i)
            maDocShell.GetDoc()->InsertNewSlide(i);
    }
    void SetUp() override
    {
        FramedPresentationFixture::SetUp();
        setTitles({u"One", u"Two", u"Three", u"Four", u"Five"});
    }
    void showNormal()
    {
        QfxRequest aMode(27009, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        mpBase->Execute(aMode);
        update();
    }
    /** The slide pane's selection as slide numbers. */
    std::string sorterSelection()
    {
        std::string s;
        const auto pSelection = qd::slidesorter::services::GetPageSelection(*mpBase);
        if (!pSelection)
            return "no slide pane";
        for (const QdPage* pPage : *pSelection)
            s += std::to_string((pPage->GetPageNum() - 1) / 2 + 1);
        return s;
    }
    QdDrawDocument& doc() { return *maDocShell.GetDoc(); }
};

// Text selected in the outline from the second slide's title into the fourth slide selects
// those three slides in the slide pane when the normal view comes back; the range is spent.
TEST_F(ViewHandOver, TheOutlinesSelectionBecomesTheSlidePanesSelection)
{
    OutlinerView* pView = showOutline();
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(outline()->GetOutlineView()->GetOutliner().GetParagraphCount(), 5u);
    pView->SetSelection(ESelection(1, 1, 3, 2));
    showNormal();
    ASSERT_NE(dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get()), nullptr);
    EXPECT_EQ(sorterSelection(), "234");
    EXPECT_EQ(doc().GetViewHandOver().nRangeStart, 0);
    EXPECT_EQ(doc().GetViewHandOver().nRangeEnd, 0);

    // The form layer set up again for the same view takes nothing up a second time.
    ASSERT_TRUE(qd::slidesorter::services::SelectSlideRange(*mpBase, 3, 4));
    const auto pMultiplexer = mpBase->GetEventMultiplexer();
    ASSERT_NE(pMultiplexer, nullptr);
    using Event = qd::tools::EventMultiplexerEvent;
    for (const auto eEvent :
         {Event::EventMainViewRemoved, Event::EventMainViewAdded, Event::EventConfigurationUpdated})
        pMultiplexer->BroadcastEvent(eEvent, nullptr);
    update();
    EXPECT_EQ(sorterSelection(), "45");
}

// Slides selected in the slide pane are the outline's selection when it opens: from the
// first one's title to the end of the last one's text, once.
TEST_F(ViewHandOver, TheSlidePanesSelectionBecomesTheOutlinesSelection)
{
    ASSERT_TRUE(qd::slidesorter::services::SelectSlideRange(*mpBase, 2, 3));
    ASSERT_EQ(sorterSelection(), "34");
    OutlinerView* pView = showOutline();
    ASSERT_NE(pView, nullptr);
    ESelection aSel = pView->GetSelection();
    aSel.Adjust();
    EXPECT_EQ(aSel, ESelection(2, 0, 3, 4)) << "from Three to the end of Four";
    EXPECT_FALSE(doc().GetViewHandOver().bOutlineSelection);

    // One slide selected: the outline goes to the shown slide's title as ever, not over a
    // whole slide's text.
    showNormal();
    ASSERT_TRUE(qd::slidesorter::services::SelectSlideRange(*mpBase, 0, 0));
    pView = showOutline();
    ASSERT_NE(pView, nullptr);
    aSel = pView->GetSelection();
    EXPECT_EQ(aSel.nStartPara, aSel.nEndPara) << "in the shown slide's title";
    aSel.Adjust();
    EXPECT_NE(aSel, ESelection(0, 0, 0, 3)) << "not over the one selected slide's text";
    EXPECT_FALSE(doc().GetViewHandOver().bOutlineSelection);
}

// A normal view that follows another normal view takes nothing up.
TEST_F(ViewHandOver, ANormalViewAfterTheSlideSorterKeepsItsOwnSelection)
{
    OutlinerView* pView = showOutline();
    ASSERT_NE(pView, nullptr);
    pView->SetSelection(ESelection(1, 0, 4, 1));
    QfxRequest aSorter(27011, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
    mpBase->Execute(aSorter);
    update();
    showNormal();
    ASSERT_NE(dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get()), nullptr);
    EXPECT_NE(sorterSelection(), "2345");
}
} // namespace
