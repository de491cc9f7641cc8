// The wizard's page control and the document preview control of the module's dialogs.
#include <dialogs/assistent.hxx>
#include <view/docprev.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>

#include <guikit/bmpacc.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/winrender.hxx>
#include <uitools/colorcfg.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// ---- the wizard's pages ----

/** Per page, "v" for a visible and enabled control, "-" for a hidden and disabled one. */
std::string shown(const std::vector<std::unique_ptr<Control>>& rControls)
{
    // A "?" marks a control whose visible and enabled flags disagree, so a page switch that
    // changes just one of the two flags fails the comparison instead of passing as hidden.
    std::string s;
    for (const auto& p : rControls)
        s += p->IsVisible() && p->IsEnabled() ? "v"
                                              : (!p->IsVisible() && !p->IsEnabled() ? "-" : "?");
    return s;
}

TEST(Assistent, PagesShowTheirControlsAndSkipDisabledPages)
{
    Assistent aPages(4);
    std::vector<std::unique_ptr<Control>> aControls;
    // Two controls go on page 1 and one on each later page. In the strings below the first two
    // places are page 1, so "---v-" means that page 3 is showing.
    for (int nPage : {1, 1, 2, 3, 4})
    {
        // The control is shown before it is inserted, so the "-----" below can only come from the
        // insertion hiding it.
        aControls.push_back(std::make_unique<Control>(nullptr));
        aControls.back()->Show();
        EXPECT_TRUE(aPages.InsertControl(nPage, aControls.back().get()));
    }
    EXPECT_EQ("-----", shown(aControls));
    // Page numbers start at 1, so with four pages both 0 and 5 are refused.
    EXPECT_FALSE(aPages.InsertControl(0, aControls[0].get()));
    EXPECT_FALSE(aPages.InsertControl(5, aControls[0].get()));
    EXPECT_TRUE(aPages.GotoPage(1));
    EXPECT_EQ("vv---", shown(aControls));
    aPages.DisablePage(2);
    EXPECT_FALSE(aPages.IsEnabled(2));
    EXPECT_FALSE(aPages.GotoPage(2));
    struct Step
    {
        const char* pName;
        bool (Assistent::*pMove)();
        bool bMoved;
        int nPage;
        const char* pShown;
        bool bFirst, bLast;
    };
    // The steps share one wizard and build on each other: each starts on the page where the one
    // before ended, so their order can't be changed freely.
    const Step aSteps[] = {
        {"next skips the disabled page", &Assistent::NextPage, true, 3, "---v-", false, false},
        {"next to the last", &Assistent::NextPage, true, 4, "----v", false, true},
        {"nothing after the last", &Assistent::NextPage, false, 4, "----v", false, true},
        {"back over the disabled page", &Assistent::PreviousPage, true, 3, "---v-", false, false},
        {"back to the first", &Assistent::PreviousPage, true, 1, "vv---", true, false},
        {"nothing before the first", &Assistent::PreviousPage, false, 1, "vv---", true, false},
    };
    aPages.GotoPage(1);
    for (const Step& s : aSteps)
    {
        EXPECT_EQ(s.bMoved, (aPages.*s.pMove)()) << s.pName;
        EXPECT_EQ(s.nPage, aPages.GetCurrentPage()) << s.pName;
        EXPECT_EQ(s.pShown, shown(aControls)) << s.pName;
        EXPECT_EQ(s.bFirst, aPages.IsFirstPage()) << s.pName;
        EXPECT_EQ(s.bLast, aPages.IsLastPage()) << s.pName;
    }
    // The current page disabled: the first page shows; with the later pages disabled the third
    // page counts as the last.
    aPages.GotoPage(3);
    aPages.DisablePage(4);
    EXPECT_TRUE(aPages.IsLastPage());
    // Page 2 has been disabled since the steps above and page 4 just now, which leaves page 1 as
    // the only page to fall back to.
    aPages.DisablePage(3);
    EXPECT_EQ(1, aPages.GetCurrentPage());
    EXPECT_EQ("vv---", shown(aControls));
    aPages.EnablePage(3);
    // Page 2 is still disabled, so the step from page 1 lands on page 3.
    EXPECT_TRUE(aPages.NextPage());
    EXPECT_EQ(3, aPages.GetCurrentPage());
    aPages.EnablePage(11); // ignored
    EXPECT_FALSE(aPages.IsEnabled(11));
}

TEST(Assistent, AtMostTenPages)
{
    // Twelve pages are asked for and ten are kept: page 10 exists and is the last, page 11 does
    // not.
    Assistent aPages(12);
    EXPECT_TRUE(aPages.IsEnabled(10));
    EXPECT_FALSE(aPages.IsEnabled(11));
    EXPECT_TRUE(aPages.GotoPage(10));
    EXPECT_TRUE(aPages.IsLastPage());
    EXPECT_FALSE(aPages.GotoPage(11));
}

// ---- the document preview ----

TEST(DocPreview, ThePictureIsFittedCentredInsideTheFrame)
{
    GDIMetaFile aWide, aTall;
    aWide.SetPrefSize(Size(2000, 1000));
    aTall.SetPrefSize(Size(1000, 2000));
    // The expected values leave 8 pixels of the area in each direction. For 108x108 that gives
    // 100x100; the 2:1 picture fills 100x50 and half of the 50 rows left over puts it at y 25.
    // Without a picture a square is fitted: 200x100 gives 100x100 at x 50. An area of 4x4 has
    // nothing left and gives an empty size at the origin.
    const struct
    {
        const GDIMetaFile* pFile;
        Size aArea;
        Size aSize;
        Point aPos;
    } aCases[] = {
        {&aWide, Size(108, 108), Size(100, 50), Point(0, 25)},
        {&aTall, Size(108, 108), Size(50, 100), Point(25, 0)},
        {nullptr, Size(208, 108), Size(100, 100), Point(50, 0)},
        {&aWide, Size(4, 4), Size(0, 0), Point(0, 0)},
    };
    for (const auto& c : aCases)
    {
        // The size goes in as the area available and comes back as the size of the picture, so
        // each case needs its own copy.
        Size aSize = c.aArea;
        Point aPos;
        QdDocPreviewWin::FitSizeAndPos(c.pFile, aSize, aPos);
        EXPECT_EQ(c.aSize, aSize) << c.aArea.Width() << "x" << c.aArea.Height();
        EXPECT_EQ(c.aPos, aPos) << c.aArea.Width() << "x" << c.aArea.Height();
    }
}

class ClickCounter
{
public:
    DECL_LINK(Clicked, QdDocPreviewWin*);
    int mnClicks = 0;
};

IMPL_LINK(ClickCounter, Clicked, QdDocPreviewWin*, /*pWin*/)
{
    ++mnClicks;
    return 0;
}

TEST(DocPreview, ASlideIsShownInTheDocumentColourAndAClickIsReported)
{
    qd::DrawDocShell aShell;
    aShell.GetDoc()->CreateFirstPages();
    QdPage* pSlide = aShell.GetDoc()->GetQdPage(0, PK_STANDARD);
    ASSERT_NE(nullptr, pSlide);
    // The borders add up to 2000 across and 1000 down, which is what the picture's preferred size
    // below lacks against the slide.
    pSlide->SetBorder(1000, 500, 1000, 500);
    QdDocPreviewWin aPreview(nullptr);
    aPreview.SetOutputSizePixel(Size(120, 100));
    aPreview.SetObjectShell(&aShell, 0);
    ASSERT_NE(nullptr, aPreview.GetGDIFile());
    EXPECT_EQ(Size(pSlide->GetSize().Width() - 2000, pSlide->GetSize().Height() - 1000),
              aPreview.GetGDIFile()->GetPrefSize());
    // A page the document lacks shows nothing.
    aPreview.SetObjectShell(&aShell, 7);
    EXPECT_EQ(nullptr, aPreview.GetGDIFile());
    // The slide is set again because the request for page 7 left the preview without a picture to
    // render.
    aPreview.SetObjectShell(&aShell, 0);

    Bitmap aBitmap = RenderWindow(aPreview);
    Bitmap::ScopedReadAccess pAccess(aBitmap);
    const Color aDocument(qvtools::ColorConfig().GetColorValue(qvtools::DOCCOLOR).nColor);
    const Color aBackground(qvtools::ColorConfig().GetColorValue(qvtools::APPBACKGROUND).nColor);
    // With equal colours the two pixel checks below could not tell the page from its surroundings.
    ASSERT_NE(aDocument, aBackground);
    // The row comes first: this is x 60, y 50, the middle of the 120x100 window.
    EXPECT_EQ(aDocument, Color(pAccess->GetColor(50, 60)));
    EXPECT_EQ(aBackground, Color(pAccess->GetColor(1, 1)));

    ClickCounter aCounter;
    aPreview.SetClickHdl(LINK(&aCounter, ClickCounter, Clicked));
    for (const sal_uInt16 nButton : {MOUSE_LEFT, MOUSE_RIGHT})
    {
        // The notify event gets only the address of the mouse event, which therefore has to live
        // until Notify returns.
        const MouseEvent aMouse(Point(10, 10), 1, 0, nButton);
        NotifyEvent aEvent(EVENT_MOUSEBUTTONDOWN, &aPreview, &aMouse);
        aPreview.Notify(aEvent);
    }
    // Two buttons were pressed and one click is counted, so a press of the other button does not
    // reach the handler.
    EXPECT_EQ(1, aCounter.mnClicks);
}
} // namespace
