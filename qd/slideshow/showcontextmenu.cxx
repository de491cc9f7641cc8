// The context menu of a running show (right button or the context menu key) and what its
// items do, the notes dialog that follows the show, and the pen colour dialog the menu opens.
#include <slideshow/slideshowimpl.hxx>

#include <slideshow/showdialogs.hxx>
#include <slideshow/slidelist.hxx>
#include <slideshow/showwindow.hxx>
#include <slideshow/slideshowview.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/imagemgr.hxx>
#include <appframe/viewfrm.hxx>
#include <viewshell/viewshell.hxx>
#include <com/tav/quor/frame/XFrame.hxx>

#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdobj.hxx>

using rtl::OUString;

namespace qd
{
namespace
{
// Runs the show's context menu in two steps: a request stores the mouse position and posts a user
// event, and that event's handler pauses the show, builds the menu from the state of the slide
// controller and the show window, and executes it. The select handler carries out the chosen item
// and answers through two members: mbWasPaused tells whether the show stays paused once the menu
// has closed, and mpPenDlg holds a pen dialog still to be run. The notes dialog stays open after
// the menu and is refilled through UpdateNotes.
constexpr sal_uInt16 RID_SLIDESHOW_CONTEXTMENU = 20973;

// The menu's items; page items are CM_SLIDES + slide number.
enum ShowMenuItem : sal_uInt16
{
    CM_PREV_SLIDE = 1,
    CM_NEXT_SLIDE = 2,
    CM_GOTO = 3,
    CM_SCREEN = 4,
    CM_SCREEN_BLACK = 5,
    CM_SCREEN_WHITE = 6,
    CM_ENDSHOW = 7,
    CM_FIRST_SLIDE = 8,
    CM_LAST_SLIDE = 9,
    CM_NOTES = 11,
    CM_PEN_ON = 12,
    CM_PEN_OFF = 13,
    CM_BACK = 14,
    CM_PEN_COLOR = 16,
    // Page items take the ids from here up, so fixed items must stay below 20. The fifth slide,
    // number 4 counted from 0, gets id 24, and the select handler subtracts 20 again.
    CM_SLIDES = 20
};

// Longer page names are cut to this many characters in the page menu.
constexpr sal_Int32 MENU_PAGE_NAME_LENGTH = 32;

// The moving items show the images of the frame's page commands.
struct MenuCommandImage
{
    sal_uInt16 nSubMenu; // 0: the menu itself
    sal_uInt16 nItem;
    const char16_t* pCommand;
};
constexpr MenuCommandImage MENU_COMMAND_IMAGES[] = {{0, CM_NEXT_SLIDE, u"slot:10617"},
                                                    {0, CM_PREV_SLIDE, u"slot:10618"},
                                                    {CM_GOTO, CM_FIRST_SLIDE, u"slot:10616"},
                                                    {CM_GOTO, CM_LAST_SLIDE, u"slot:10619"}};

// The notes of slide nSlide: the text of its notes page's notes object, or none.
OUString NotesOfSlide(QdDrawDocument& rDoc, sal_Int32 nSlide)
{
    // A negative number, a missing notes page or object and a notes object that is still empty all
    // give an empty string. Paragraphs are joined with line feeds, with none after the last.
    QdPage* pNotes = nSlide >= 0 ? rDoc.GetQdPage(sal_uInt16(nSlide), PK_NOTES) : nullptr;
    const QdrObject* pObject = pNotes ? pNotes->GetPresObj(PRESOBJ_NOTES) : nullptr;
    const OutlinerParaObject* pText = pObject ? pObject->GetOutlinerParaObject() : nullptr;
    if (!pText || pObject->IsEmptyPresObj())
        return OUString();
    const EditTextObject& rText = pText->GetTextObject();
    OUString aNotes;
    for (sal_uInt16 n = 0; n < rText.GetParagraphCount(); ++n)
        aNotes += (n ? u"\n" : u"") + rText.GetText(n);
    return aNotes;
}

// Without a view shell, or a view frame that still has its frame interface, no images are set. A
// table entry whose submenu is not in the menu is passed over.
void SetCommandImages(PopupMenu& rMenu, const ViewShell* pViewShell)
{
    QfxViewFrame* pFrame = pViewShell ? pViewShell->GetViewFrame() : nullptr;
    if (!pFrame || !pFrame->GetFrame().GetFrameInterface().is())
        return;
    for (const MenuCommandImage& rEntry : MENU_COMMAND_IMAGES)
    {
        PopupMenu* pMenu = rEntry.nSubMenu ? rMenu.GetPopupMenu(rEntry.nSubMenu) : &rMenu;
        if (pMenu)
            pMenu->SetItemImage(rEntry.nItem,
                                GetImage(pFrame, OUString(rEntry.pCommand), false, false));
    }
}
} // namespace

// While one request is pending a second is dropped together with its position, so there is at most
// one menu event in the queue.
void SlideshowImpl::PostContextMenu(const Point& rPos)
{
    if (mnContextMenuEvent)
        return;
    maPopupMousePos = rPos;
    mnContextMenuEvent = Application::PostUserEvent(LINK(this, SlideshowImpl, ContextMenuHdl));
}

// An endless show opens no menu from the mouse, and other buttons than the right one do nothing
// here.
void SlideshowImpl::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (maPresSettings.mbEndless || !rMEvt.IsRight())
        return;
    PostContextMenu(rMEvt.GetPosPixel());
}

// Builds the menu for the show's state, runs it, and afterwards the pen dialog it asked for.
IMPL_LINK_NOARG(SlideshowImpl, ContextMenuHdl)
{
    // Cleared before the early return, or PostContextMenu would refuse every later request.
    mnContextMenuEvent = 0;
    if (!mpSlideController || !mpShowWindow)
        return 0;
    // An item chosen in the menu can end the show; this reference keeps the object alive for the
    // code after Execute.
    rtl::Reference<SlideshowImpl> xKeepAlive(this);
    // Must be set before Execute, because the select handler changes it and the code after the
    // menu reads it. A running show gives false; choosing the black screen makes it true, so the
    // show is not resumed behind the blank screen.
    mbWasPaused = mbIsPaused;
    if (!mbWasPaused)
        pauseShow();

    PopupMenu aMenu{QdResId(RID_SLIDESHOW_CONTEXTMENU)};
    const ShowWindow::Mode eMode = mpShowWindow->GetMode();
    // On these three screens the way back to a slide is offered even when the slide controller has
    // no previous index.
    const bool bOffTheSlides = eMode == ShowWindow::SHOWWINDOWMODE_PAUSE ||
                               eMode == ShowWindow::SHOWWINDOWMODE_END ||
                               eMode == ShowWindow::SHOWWINDOWMODE_BLANK;
    aMenu.EnableItem(CM_NEXT_SLIDE, mpSlideController->GetNextSlideIndex() >= 0);
    aMenu.EnableItem(CM_PREV_SLIDE,
                     mpSlideController->GetPreviousSlideIndex() >= 0 || bOffTheSlides);
    SetCommandImages(aMenu, mpViewShell);

    if (PopupMenu* pPageMenu = aMenu.GetPopupMenu(CM_GOTO))
    {
        const sal_Int32 nSlides = mpDoc ? mpDoc->GetQdPageCount(PK_STANDARD) : 0;
        if (nSlides < 2)
            aMenu.EnableItem(CM_GOTO, false);
        else
        {
            // -1 equals no n in the loop below, so off the slides no page item gets checked.
            const sal_Int32 nCurrent = bOffTheSlides ? -1 : mpSlideController->CurrentNumber();
            pPageMenu->EnableItem(CM_FIRST_SLIDE, mpSlideController->GetSlideNumber(0) != nCurrent);
            pPageMenu->EnableItem(CM_LAST_SLIDE, mpSlideController->GetSlideNumber(
                                                     mpSlideController->Count() - 1) != nCurrent);
            // Slides that are not visible in the show are left out, but the labels keep the
            // document's numbering: with the second of three slides left out, the items start with
            // 1 and 3 and have the ids 20 and 22.
            for (sal_Int32 n = 0; n < nSlides; ++n)
            {
                if (!mpSlideController->IsVisibleSlideNumber(n))
                    continue;
                QdPage* pPage = mpDoc->GetQdPage(sal_uInt16(n), PK_STANDARD);
                const OUString aName = pPage ? pPage->GetName() : OUString();
                const sal_uInt16 nId = sal_uInt16(CM_SLIDES + n);
                pPageMenu->InsertItem(
                    nId,
                    OUString::number(n + 1) + u" " +
                        aName.copy(0, std::min(aName.getLength(), MENU_PAGE_NAME_LENGTH)),
                    MIB_CHECKABLE | MIB_RADIOCHECK);
                if (n == nCurrent)
                    pPageMenu->CheckItem(nId);
            }
            pPageMenu->SetSelectHdl(LINK(this, SlideshowImpl, ContextMenuSelectHdl));
        }
    }
    PopupMenu* pScreenMenu = aMenu.GetPopupMenu(CM_SCREEN);
    if (pScreenMenu)
    {
        // The background colour tells which blank screen is up: pure white ticks the white item,
        // anything else the black one.
        if (eMode == ShowWindow::SHOWWINDOWMODE_BLANK)
            pScreenMenu->CheckItem(mpShowWindow->GetBackgroundColour().GetRGBColor() == 0xFFFFFF
                                       ? CM_SCREEN_WHITE
                                       : CM_SCREEN_BLACK);
        if (eMode == ShowWindow::SHOWWINDOWMODE_END)
            pScreenMenu->EnableItem(CM_NOTES, false);
        pScreenMenu->SetSelectHdl(LINK(this, SlideshowImpl, ContextMenuSelectHdl));
    }
    const bool bPen = maPresSettings.mbMouseAsPen;
    const bool bFullScreen = maPresSettings.mbFullScreen;
    // In a full-screen show exactly one of the two pen switches is enabled, and the colour only
    // while the pen is on; in a window all three are disabled.
    aMenu.EnableItem(CM_PEN_ON, bFullScreen && !bPen);
    aMenu.EnableItem(CM_PEN_OFF, bFullScreen && bPen);
    aMenu.EnableItem(CM_PEN_COLOR, bFullScreen && bPen);
    aMenu.EnableItem(CM_BACK, !maHistory.empty() && eMode != ShowWindow::SHOWWINDOWMODE_END);
    aMenu.SetSelectHdl(LINK(this, SlideshowImpl, ContextMenuSelectHdl));

    aMenu.Execute(mpShowWindow.get(), maPopupMousePos);
    if (mxView.is())
        mxView->ignoreNextMouseRelease();
    if (!mbWasPaused)
        resumeShow();

    // The select handler only creates this dialog. It is executed here, once the menu has closed
    // and the show has been resumed if it was running. The chosen colour is kept in
    // mnUserPaintColor even when there is no engine show to hand it to.
    if (mpPenDlg)
    {
        if (mpPenDlg->Execute() == RET_OK)
        {
            mnUserPaintColor = sal_Int32(mpPenDlg->GetColor().GetRGBColor());
            if (mxShow.is())
                setPenColour(mnUserPaintColor);
        }
        mpPenDlg.reset();
    }
    return 0;
}

// Serves the menu and both submenus, so item ids must be unique across all three. Previous, next,
// first, last and the page items clear mbWasPaused, which makes ContextMenuHdl resume the show
// even if it was paused before the menu opened.
IMPL_LINK(SlideshowImpl, ContextMenuSelectHdl, Menu*, pMenu)
{
    if (!pMenu || !mpSlideController)
        return 0;
    rtl::Reference<SlideshowImpl> xKeepAlive(this);
    const sal_uInt16 nItem = pMenu->GetCurItemId();
    if (mpShowWindow)
        mpShowWindow->ClearEndAfterBlank();
    switch (nItem)
    {
    case CM_PREV_SLIDE:
        previousSlide();
        mbWasPaused = false;
        break;
    case CM_NEXT_SLIDE:
        nextSlide();
        mbWasPaused = false;
        break;
    case CM_SCREEN_BLACK:
    case CM_SCREEN_WHITE:
    {
        const Color aColor(nItem == CM_SCREEN_WHITE ? COL_WHITE : COL_BLACK);
        if (mxShow.is())
            mxShow->notifyFlag(true);
        if (!mpShowWindow)
            break;
        // True when the show was already paused before the menu, as it is behind a blank screen.
        // Choosing the colour already shown lifts the blank screen. For another colour the window
        // has to leave blank mode first, because SetBlankMode changes nothing while it is blank.
        if (mbWasPaused)
        {
            if (mpShowWindow->GetMode() == ShowWindow::SHOWWINDOWMODE_BLANK &&
                mpShowWindow->GetBackgroundColour() == aColor)
            {
                mbWasPaused = false;
                mpShowWindow->RestartShow();
                break;
            }
            mpShowWindow->RestartShow();
        }
        // The members are tested again because RestartShow has called into the controller in
        // between.
        if (mpShowWindow && mpSlideController &&
            mpShowWindow->SetBlankMode(mpSlideController->CurrentIndex(), aColor))
        {
            // RestartShow may just have resumed the show, so it is paused again, and the flag
            // keeps ContextMenuHdl from resuming it.
            pauseShow();
            mbWasPaused = true;
        }
        break;
    }
    case CM_ENDSHOW:
        // Noted before EndPresentation, while the slide controller can still be asked for the
        // current slide.
        if (meAnimationMode == ANIMATIONMODE_SHOW &&
            mpSlideController->IsValidSlideNumber(mpSlideController->CurrentNumber()))
            mnRestartPageIndex = mpSlideController->CurrentNumber();
        EndPresentation();
        break;
    case CM_FIRST_SLIDE:
        firstSlide();
        mbWasPaused = false;
        break;
    case CM_LAST_SLIDE:
        lastSlide();
        mbWasPaused = false;
        break;
    case CM_NOTES:
        ShowNotes();
        break;
    case CM_PEN_ON:
    case CM_PEN_OFF:
        setPenUsed(nItem == CM_PEN_ON);
        break;
    case CM_BACK:
        if (!maHistory.empty())
        {
            // The entry leaves the history before its slide is displayed, and the history is
            // switched off until that is done.
            mbHistoryEnabled = false;
            const sal_Int32 nIndex = maHistory.front();
            maHistory.pop_front();
            DisplaySlideIndex(nIndex);
            mbHistoryEnabled = true;
        }
        break;
    case CM_PEN_COLOR:
        if (mpShowWindow && !mpPenDlg && mpDoc)
            mpPenDlg = std::make_unique<QdSetPenColorDlg>(
                mpShowWindow.get(), Color(sal_uInt32(mnUserPaintColor)), mpDoc->GetColorTable());
        break;
    default:
    {
        // Ids below 20 that have no case of their own do nothing.
        if (nItem < CM_SLIDES)
            break;
        const sal_Int32 nSlide = sal_Int32(nItem - CM_SLIDES);
        const ShowWindow::Mode eMode =
            mpShowWindow ? mpShowWindow->GetMode() : ShowWindow::SHOWWINDOWMODE_NORMAL;
        // From these screens the window must return to its normal mode before a slide can show,
        // which RestartShow does. It takes an index in the show's order, so the slide number is
        // converted first. No history is recorded on this path.
        if (eMode == ShowWindow::SHOWWINDOWMODE_PAUSE || eMode == ShowWindow::SHOWWINDOWMODE_END ||
            eMode == ShowWindow::SHOWWINDOWMODE_BLANK)
            mpShowWindow->RestartShow(mpSlideController->FindSlideIndex(nSlide));
        else if (nSlide != mpSlideController->CurrentNumber())
        {
            // Read before the display changes it, so that the history receives the slide being
            // left. Choosing the current slide displays and records nothing.
            const sal_Int32 nCurrent = mpSlideController->CurrentIndex();
            DisplaySlideNumber(nSlide);
            RecordHistory(nCurrent);
        }
        mbWasPaused = false;
    }
    }
    return 0;
}

// There is one notes dialog at a time: a second call only refills it. The focus goes back to the
// show window, so that keys keep steering the show.
void SlideshowImpl::ShowNotes()
{
    if (mpNotesDlg)
    {
        UpdateNotes();
        return;
    }
    if (!mpDoc || !mpShowWindow || !mpSlideController)
        return;
    const sal_uInt16 nNotesPages = mpDoc->GetQdPageCount(PK_NOTES);
    for (sal_uInt16 n = 0; n < nNotesPages; ++n)
        if (QdPage* pNotes = mpDoc->GetQdPage(n, PK_NOTES))
            pNotes->SetSelected(false);
    const sal_Int32 nSlide = mpSlideController->CurrentNumber();
    mpNotesDlg = std::make_unique<QdNotesDlg>(mpShowWindow.get(), sal_uInt16(nSlide + 1),
                                              NotesOfSlide(*mpDoc, nSlide));
    mpNotesDlg->Show();
    mpShowWindow->GrabFocus();
}

void SlideshowImpl::UpdateNotes()
{
    if (!mpNotesDlg || !mpDoc || !mpSlideController)
        return;
    const sal_Int32 nSlide = mpSlideController->CurrentNumber();
    // Without a current slide the dialog keeps the notes it has.
    if (nSlide == -1)
        return;
    mpNotesDlg->SetNotes(sal_uInt16(nSlide + 1), NotesOfSlide(*mpDoc, nSlide));
    // SetNotes moves the focus into the notes field, so it is fetched back here.
    if (mpShowWindow)
        mpShowWindow->GrabFocus();
}
} // namespace qd
