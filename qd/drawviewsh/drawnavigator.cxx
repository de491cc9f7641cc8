// The navigator's commands in the draw view shell: page jumps, jumps to named objects, the pen
// of a running show, and the state word that drives the navigator's tool box.
#include <drawviewsh/drawviewshell.hxx>
#include <func/navigatorjump.hxx>
#include <slots/editslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <slideshow/slideshow.hxx>
#include <view/view.hxx>

#include <appframe/bindings.hxx>
#include <basetools/urlobj.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace qd
{
namespace
{
// Carries out the navigator's page and object jumps and builds the state its tool box shows. While
// a show runs for the document, the page, object and pen commands go to that show; otherwise the
// shell switches pages itself or asks the document shell for the bookmark. Afterwards the state
// and page name slots are invalidated, which leads back to GetNavigatorState. ExecuteJumpToMark
// follows the same choice between show and document shell for a mark given by name.
constexpr sal_uInt16 SID_NAVIGATOR_PAGENAME = 27287;
constexpr sal_uInt16 SID_NAVIGATOR_INIT = 27289;
constexpr sal_uInt16 SID_NAVIGATOR_PEN = 27291;

/** The bits of the navigator's state word: for each button an enable and a disable bit. */
enum NavigatorState : sal_uInt32
{
    NAVBTN_PEN_ENABLED = 0x10,
    NAVBTN_PEN_DISABLED = 0x20,
    // The two check bits are set only while a show runs; without one the pen button is disabled
    // instead.
    NAVBTN_PEN_CHECKED = 0x40,
    NAVBTN_PEN_UNCHECKED = 0x80,
    NAVTLB_UPDATE = 0x100,
    NAVBTN_FIRST_ENABLED = 0x1000,
    NAVBTN_FIRST_DISABLED = 0x2000,
    NAVBTN_PREV_ENABLED = 0x4000,
    NAVBTN_PREV_DISABLED = 0x8000,
    NAVBTN_LAST_ENABLED = 0x10000,
    NAVBTN_LAST_DISABLED = 0x20000,
    NAVBTN_NEXT_ENABLED = 0x40000,
    NAVBTN_NEXT_DISABLED = 0x80000
};

// The reference is empty when no show runs, so callers test is() before use.
rtl::Reference<SlideShow> runningShow(const DrawViewShell& rShell)
{
    return SlideShow::GetRunningSlideShow(rShell.GetDoc());
}

/** The bits of the buttons to the end and one step towards it: both on while there is a page
    that way; at the end only the step, which goes round, in an endless show. */
sal_uInt32 jumpButtons(bool bPageThatWay, bool bEndless, sal_uInt32 nEndOn, sal_uInt32 nEndOff,
                       sal_uInt32 nStepOn, sal_uInt32 nStepOff)
{
    // On a middle page the buttons towards the start give 0x1000 | 0x4000 = 0x5000.
    if (bPageThatWay)
        return nEndOn | nStepOn;
    // On the first page this gives 0x2000 | 0x8000 = 0xA000, or 0x2000 | 0x4000 = 0x6000 in an
    // endless show.
    return nEndOff | (bEndless ? nStepOn : nStepOff);
}

/** A page's index among those of its kind: the handout is page 0, each slide before its notes. */
sal_uInt16 indexOf(const QdPage* pPage)
{
    // Slides have the odd page numbers and their notes the even ones after them: pages 1 and 2
    // both give 0, pages 3 and 4 both give 1. No page gives 0.
    return pPage ? sal_uInt16((pPage->GetPageNum() - 1) / 2) : 0;
}
} // namespace

void DrawViewShell::ExecuteNavigatorCommands(QfxRequest& rReq)
{
    rReq.Ignore();
    const sal_uInt16 nSlot = rReq.GetSlot();
    // Setting up the navigator returns early, without the invalidation that follows the other
    // commands.
    if (nSlot == SID_NAVIGATOR_INIT)
    {
        if (QfxViewFrame* pFrame = GetViewFrame())
            InitNavigator(*pFrame, GetDoc());
        return;
    }
    if (nSlot != SID_NAVIGATOR_PEN && nSlot != SID_NAVIGATOR_PAGE && nSlot != SID_NAVIGATOR_OBJECT)
        return;
    // A running show takes all three commands, the jumps included. Without a show the pen command
    // does nothing but refresh the states.
    if (const rtl::Reference<SlideShow> xShow = runningShow(*this); xShow.is())
        xShow->ExecuteNavigatorCommand(rReq);
    else if (nSlot == SID_NAVIGATOR_PAGE)
        jumpToPage(rReq);
    else if (nSlot == SID_NAVIGATOR_OBJECT)
        openObjectBookmark(rReq);
    if (QfxViewFrame* pFrame = GetViewFrame())
    {
        // Both slots are refreshed, since GetNavigatorState fills both and a jump can change the
        // page name as well as the buttons.
        pFrame->GetBindings().Invalidate(SID_NAVIGATOR_STATE);
        pFrame->GetBindings().Invalidate(SID_NAVIGATOR_PAGENAME);
    }
}

void DrawViewShell::jumpToPage(const QfxRequest& rReq)
{
    // An open text edit is ended before any page switch, and even when the request turns out to
    // have no jump argument.
    if (mpDrawView && mpDrawView->IsTextEdit())
        mpDrawView->QdrEndTextEdit();
    const auto* pJump = rReq.GetArg<QfxUInt16Item>(SID_NAVIGATOR_PAGE);
    QdDrawDocument* pDoc = GetDoc();
    if (!pJump || !pDoc)
        return;
    // The index and the count both refer to pages of one kind, so the steps stay among slides,
    // notes or handouts.
    const sal_uInt16 nIndex = indexOf(GetCurrentPage());
    const sal_uInt16 nCount = pDoc->GetQdPageCount(mePageKind);
    switch (pJump->GetValue())
    {
    case PAGE_FIRST:
        SwitchPage(0);
        break;
    case PAGE_PREVIOUS:
        if (nIndex > 0)
            SwitchPage(sal_uInt16(nIndex - 1));
        break;
    case PAGE_NEXT:
        // With five pages the last index is 4, and 4 + 1 < 5 fails, so the jump stops there
        // instead of going round.
        if (nIndex + 1 < nCount)
            SwitchPage(sal_uInt16(nIndex + 1));
        break;
    case PAGE_LAST:
        // Without this test a count of 0 would wrap to page 65535.
        if (nCount)
            SwitchPage(sal_uInt16(nCount - 1));
        break;
    default:
        break;
    }
}

void DrawViewShell::openObjectBookmark(const QfxRequest& rReq)
{
    const auto* pName = rReq.GetArg<QfxStringItem>(SID_NAVIGATOR_OBJECT);
    DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr;
    if (!pName || !pDocShell)
        return;
    // The name is a mark of this document: the jump the frame's Open of "#name" would end in
    // (ExecuteJumpToMark) is made at once, since no application here opens a mark in a frame.
    if (!pDocShell->GetActiveViewShell())
        pDocShell->Connect(this);
    // The name is passed on as it came, whereas ExecuteJumpToMark decodes its mark first.
    pDocShell->GotoBookmark(pName->GetValue());
}

void ToggleNavigator(DrawViewShell& rShell, QfxRequest& rReq)
{
    QfxViewFrame* pFrame = rShell.GetViewFrame();
    if (!pFrame)
    {
        rReq.Ignore();
        return;
    }
    // With an argument the window is set to the wanted state, so repeating the call changes
    // nothing; without one each call flips it.
    if (const auto* pOn = rReq.GetArg<QfxBoolItem>(SID_NAVIGATOR))
        pFrame->SetChildWindow(SID_NAVIGATOR, pOn->GetValue(), true);
    else
        pFrame->ToggleChildWindow(SID_NAVIGATOR);
    rReq.Done();
}

void OpenURLInFrame(QfxViewFrame& rFrame, const rtl::OUString& rURL, const rtl::OUString& rReferer,
                    bool bNewFrame)
{
    const QfxStringItem aURL(SID_FILE_NAME, rURL);
    const QfxFrameItem aFrame(SID_DOCFRAME, &rFrame.GetFrame());
    const QfxBoolItem aBrowse(SID_BROWSE, true);
    const QfxStringItem aReferer(SID_REFERER, rReferer);
    // The target frame goes along only when the URL is to open in rFrame; for a new frame it is
    // left out.
    if (bNewFrame)
        rFrame.GetDispatcher()->Execute(SID_OPENDOC, QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD,
                                        {&aURL, &aReferer, &aBrowse});
    else
        rFrame.GetDispatcher()->Execute(SID_OPENDOC, QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD,
                                        {&aURL, &aFrame, &aBrowse, &aReferer});
}

void DrawViewShell::GetNavigatorState(QfxItemSet& rSet) const
{
    sal_uInt32 nState = 0;
    // Without a show nFirst stays 0 and bEndless false, so the step buttons are disabled at both
    // ends.
    sal_uInt16 nCurrent = 0, nFirst = 0, nLast = 0;
    bool bEndless = false;
    rtl::OUString aPageName;
    QdDrawDocument* pDoc = GetDoc();
    if (const rtl::Reference<SlideShow> xShow = runningShow(*this); xShow.is())
    {
        nState = xShow->IsPenActive() ? NAVBTN_PEN_CHECKED : NAVBTN_PEN_UNCHECKED;
        nCurrent = sal_uInt16(xShow->GetCurrentSlideIndex());
        nFirst = sal_uInt16(xShow->GetFirstSlideNumber());
        nLast = sal_uInt16(xShow->GetLastSlideNumber());
        bEndless = xShow->IsEndless();
        // The slide index is checked against the page count before the page is read; if it is out
        // of range the name stays empty.
        if (pDoc && nCurrent < pDoc->GetQdPageCount(PK_STANDARD))
            aPageName = pDoc->GetQdPage(nCurrent, PK_STANDARD)->GetName();
    }
    else
    {
        nState = NAVBTN_PEN_DISABLED | NAVTLB_UPDATE;
        QdPage* pPage = GetCurrentPage();
        nCurrent = indexOf(pPage);
        if (pPage)
            aPageName = pPage->GetName();
        const sal_uInt16 nCount = pDoc ? pDoc->GetQdPageCount(mePageKind) : 0;
        // An empty document gives 0 instead of a wrapped count, so both directions are disabled
        // when the current index is 0 too.
        nLast = nCount ? sal_uInt16(nCount - 1) : 0;
    }
    // On the first of five pages without a show, the two calls and the pen bits give 0x20 | 0x100
    // | 0xA000 | 0x50000 = 0x5A120.
    nState |= jumpButtons(nCurrent != nFirst, bEndless, NAVBTN_FIRST_ENABLED, NAVBTN_FIRST_DISABLED,
                          NAVBTN_PREV_ENABLED, NAVBTN_PREV_DISABLED);
    nState |= jumpButtons(nLast != nCurrent, bEndless, NAVBTN_LAST_ENABLED, NAVBTN_LAST_DISABLED,
                          NAVBTN_NEXT_ENABLED, NAVBTN_NEXT_DISABLED);
    rSet.Put(QfxUInt32Item(SID_NAVIGATOR_STATE, nState));
    rSet.Put(QfxStringItem(SID_NAVIGATOR_PAGENAME, aPageName));
}
} // namespace qd

namespace qd
{
void DrawViewShell::ExecuteJumpToMark(QfxRequest& rReq)
{
    constexpr sal_uInt16 SID_JUMPTOMARK = 5598;
    if (const auto* pMark = rReq.GetArg<QfxStringItem>(SID_JUMPTOMARK))
    {
        // The mark arrives in URL form, so "Slide%201" becomes "Slide 1" before it is looked up.
        const rtl::OUString aName =
            INetURLObject::decode(pMark->GetValue(), INetURLObject::DECODE_WITH_CHARSET);
        if (const rtl::Reference<SlideShow> xShow = runningShow(*this); xShow.is())
            xShow->JumpToBookmark(aName);
        else if (DrawDocShell* pDocShell = GetDoc() ? GetDoc()->GetDocSh() : nullptr)
        {
            // The document shell needs an active view shell for the jump, so this one is connected
            // if there is none.
            if (!pDocShell->GetActiveViewShell())
                pDocShell->Connect(this);
            pDocShell->GotoBookmark(aName);
        }
    }
    // The request counts as done even when it has no mark or there is no document shell to jump
    // in.
    rReq.Done();
}
} // namespace qd
