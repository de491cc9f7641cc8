// The command window of a formula view and the edit window inside it.
#include <editwin.hxx>

#include <selwin.hxx>

#include <accformula.hxx>
#include <awtbridge/accwindow.hxx>
#include <cfgitem.hxx>
#include <docsh.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/msg.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/wall.hxx>
#include <itemstore/items.hxx>
#include <office/resource.hxx>
#include <shapekit/editview.hxx>
#include <uitools/colorcfg.hxx>

#include <algorithm>
#include <vector>

namespace
{
// Lets the user type the formula in a docked or floating command window and keeps that text and
// the document in step. The edit view works on the document's own engine, is created on demand by
// EnsureEditView and may be missing at any time, so the methods check for it. Typing starts two
// timers: one sends changed text to the document as QM_SID_TEXT, the other has the graphic window
// frame the token at the cursor. The engine can outlive the view, so its status handler must be
// taken out while the view still exists.
const rtl::OUString aPlaceholder(u"<?>");
constexpr sal_uInt16 KEYCODE_ESCAPE = 0x501;
} // namespace

// ---- edit window ----------------------------------------------------------------------------

QmEditWindow::QmEditWindow(QmCmdBoxWindow& rCmdBox)
    : Window(&rCmdBox, 0), DropTargetHelper(this), mrCmdBox(rCmdBox)
{
    SetHelpId("63069");
    SetAccessibleName(
        office::getResourceManager().findString("qm", 20825).value_or(rtl::OUString()));
    SetMapMode(MapMode(MAP_PIXEL));
    ApplyColorConfig();
    SetBackground(Wallpaper(Color(guikit::look::FIELD)));
    // OnModifyTimer starts this timer again after every tick, so it keeps polling for unsent text;
    // the cursor timer runs only after a key, a new text or the like has started it.
    maModifyTimer.SetTimeout(MODIFY_TIMEOUT);
    maModifyTimer.SetTimeoutHdl(Link(this, &QmEditWindow::ModifyTimerHdl));
    maModifyTimer.Start();
    maCursorMoveTimer.SetTimeout(CURSOR_MOVE_TIMEOUT);
    maCursorMoveTimer.SetTimeoutHdl(Link(this, &QmEditWindow::CursorMoveTimerHdl));
    Show();
}

QmEditWindow::~QmEditWindow()
{
    // Both timers call back with this window's address and use the edit view, so they stop before
    // anything is taken apart.
    maModifyTimer.Stop();
    maCursorMoveTimer.Stop();
    if (mpAccessible)
    {
        // The accessible is reference counted and others may still hold it: it is detached and
        // told to forget the window, so later calls find none.
        awtbridge::SetWindowAccessible(this, nullptr);
        mpAccessible->ClearWindow();
    }
    // Must come before the view is reset, because the handler's engine is found through the view.
    SetEngineStatusHandler(false);
    mpEditView.reset();
    mpAccessible.clear();
}

void QmEditWindow::SetEngineStatusHandler(bool bSet)
{
    // Set only with an edit view: the view's engine is the one that calls.
    EditEngine* pEngine = mpEditView ? mpEditView->GetEditEngine() : nullptr;
    if (!pEngine)
        return;
    // The engine has room for one status handler. If window A set it and window B took it on
    // getting the focus, A's clearing finds B's link and leaves it alone.
    const Link aOwn(this, &QmEditWindow::EditStatusHdl);
    if (bSet)
        pEngine->SetStatusEventHdl(aOwn);
    // Another command window of the same document may have taken the handler since.
    else if (pEngine->GetStatusEventHdl() == aOwn)
        pEngine->SetStatusEventHdl(Link());
}

long QmEditWindow::EditStatusHdl(void* pThis, void*)
{
    // A status event may mean that the text grew or shrank, so the full Resize path recomputes
    // scroll limits and ranges.
    static_cast<QmEditWindow*>(pThis)->Resize();
    return 0;
}

sal_Int8 QmEditWindow::AcceptDrop(const AcceptDropEvent&)
{
    return DND_ACTION_NONE;
}

sal_Int8 QmEditWindow::ExecuteDrop(const ExecuteDropEvent&)
{
    return DND_ACTION_NONE;
}

rtl::Reference<QmEditAccessible> QmEditWindow::CreateAccessible()
{
    // Created once on first demand; the window keeps a reference, so later calls return the same
    // object.
    if (!mpAccessible)
    {
        mpAccessible = new QmEditAccessible(this);
        mpAccessible->InitTextHelper();
        awtbridge::SetWindowAccessible(this, mpAccessible.get());
    }
    return mpAccessible;
}

QmViewShell* QmEditWindow::ViewShell() const
{
    return mrCmdBox.FindFormulaView();
}

QmDocShell* QmEditWindow::DocShell() const
{
    QmViewShell* pView = ViewShell();
    return pView ? pView->GetDoc() : nullptr;
}

EditEngine* QmEditWindow::engineIfAny() const
{
    // The view's engine comes first, so that text and selection belong together. Without a view
    // the document is asked, and it builds its engine on the first request. Null means that no
    // formula view is in the frame.
    if (mpEditView)
        return mpEditView->GetEditEngine();
    QmDocShell* pDoc = DocShell();
    return pDoc ? &pDoc->GetEditEngine() : nullptr;
}

EditEngine* QmEditWindow::GetEditEngine()
{
    return engineIfAny();
}

void QmEditWindow::ApplyColorConfig()
{
    const qvtools::ColorConfigValue aValue =
        qvtools::ColorConfig().GetColorValue(qvtools::FONTCOLOR, true);
    SetTextColor(Color(aValue.nColor));
    Invalidate();
}

rtl::OUString QmEditWindow::GetText() const
{
    EditEngine* pEngine = engineIfAny();
    return pEngine ? pEngine->GetText() : rtl::OUString();
}

void QmEditWindow::SetText(const rtl::OUString& rText)
{
    EditEngine* pEngine = engineIfAny();
    // Text the user is editing is never overwritten.
    if (!pEngine || pEngine->IsModified())
        return;
    EnsureEditView();
    // Replacing the text would lose the cursor, so the selection is saved here and set again at
    // the end.
    const ESelection aSel = GetTextSelection();
    pEngine->SetText(rText);
    // Text that came from the document is no user edit; with the flag left set, PushTextToDocument
    // would send it straight back.
    pEngine->ClearModifyFlag();
    maModifyTimer.Start();
    maCursorMoveTimer.Start();
    SetTextSelection(aSel);
}

ESelection QmEditWindow::GetTextSelection() const
{
    return mpEditView ? mpEditView->GetSelection() : ESelection();
}

void QmEditWindow::SetTextSelection(const ESelection& rSel)
{
    if (mpEditView)
        mpEditView->SetSelection(rSel);
}

bool QmEditWindow::HasTextSelection() const
{
    return mpEditView && mpEditView->HasSelection();
}

void QmEditWindow::DeleteText()
{
    if (mpEditView)
        mpEditView->DeleteSelected();
}

void QmEditWindow::SelectWholeText()
{
    // The largest 16-bit value stands for the end paragraph and position, so the text need not be
    // measured.
    SetTextSelection(ESelection(0, 0, 0xFFFF, 0xFFFF));
}

bool QmEditWindow::IsWholeTextSelected() const
{
    EditEngine* pEngine = engineIfAny();
    if (!pEngine || !mpEditView)
        return false;
    ESelection aSel = mpEditView->GetSelection();
    // Puts start before end, so a selection dragged backwards is judged like one dragged forwards.
    aSel.Adjust();
    const sal_uInt16 nParas = pEngine->GetParagraphCount();
    if (nParas <= 1)
        return aSel.nStartPara == 0 && aSel.nStartPos == 0 && aSel.nEndPara == 0 &&
               aSel.nEndPos == pEngine->GetTextLen(0);
    return aSel.nStartPara == 0 && aSel.nEndPara == nParas - 1;
}

void QmEditWindow::InsertTextAtSelection(const rtl::OUString& rText)
{
    if (mpEditView)
        mpEditView->InsertText(rText, false);
}

void QmEditWindow::Cut()
{
    if (mpEditView)
        mpEditView->Cut();
}

void QmEditWindow::Copy()
{
    if (mpEditView)
        mpEditView->Copy();
}

void QmEditWindow::Paste()
{
    if (mpEditView)
        mpEditView->Paste();
}

void QmEditWindow::InsertCommandText(sal_uInt16 nResId)
{
    if (!mpEditView)
        return;
    ESelection aSel = mpEditView->GetSelection();
    aSel.Adjust();
    // Remembers only where the selection starts, since InsertText replaces the selected text and
    // its old end means nothing afterwards.
    aSel.nEndPara = aSel.nStartPara;
    aSel.nEndPos = aSel.nStartPos;
    const rtl::OUString aText =
        office::getResourceManager().findString("qm", nResId).value_or(rtl::OUString());
    mpEditView->InsertText(aText, false);
    if (HasPlaceholder(aText))
    {
        // The cursor returns to the start of the inserted text so that the search finds its first
        // mark. With "<?> + <?>" inserted at 4, the search begins at 4 and selects 4 to 7. Text
        // without a mark leaves the cursor behind it: 6 characters at 4 put it at 10, which holds
        // for text without a line break.
        mpEditView->SetSelection(aSel);
        SelectNextPlaceholder();
    }
    else
        mpEditView->SetSelection(
            ESelection(aSel.nStartPara, sal_uInt16(aSel.nStartPos + aText.getLength())));
    GrabFocus();
}

void QmEditWindow::SelectNextPlaceholder()
{
    EditEngine* pEngine = engineIfAny();
    if (!pEngine || !mpEditView)
        return;
    const ESelection aSel = mpEditView->GetSelection();
    const sal_uInt16 nParas = pEngine->GetParagraphCount();
    for (sal_uInt16 nPara = aSel.nEndPara; nPara < nParas; ++nPara)
    {
        // The first paragraph is searched from the selection's end, later ones from 0. In "<?> +
        // <?>" with 0 to 3 selected, the search starts at 3, hits at 6 and selects 6 to 9. There
        // is no wrap-around: after the last mark the selection stays.
        const sal_Int32 nFrom = nPara == aSel.nEndPara ? aSel.nEndPos : 0;
        const sal_Int32 nHit = pEngine->GetText(nPara).indexOf(aPlaceholder, nFrom);
        if (nHit >= 0)
        {
            mpEditView->SetSelection(
                ESelection(nPara, sal_uInt16(nHit), nPara, sal_uInt16(nHit + 3)));
            return;
        }
    }
}

void QmEditWindow::SelectPreviousPlaceholder()
{
    EditEngine* pEngine = engineIfAny();
    if (!pEngine || !mpEditView)
        return;
    const ESelection aSel = mpEditView->GetSelection();
    // Counts in a signed type because the loop ends below zero; an unsigned paragraph number would
    // wrap round and never end it.
    for (sal_Int32 nPara = aSel.nStartPara; nPara >= 0; --nPara)
    {
        const rtl::OUString aText = pEngine->GetText(sal_uInt16(nPara));
        sal_Int32 nHit = -1;
        if (nPara == aSel.nStartPara)
        {
            // The last mark that begins strictly before the selection's start.
            for (sal_Int32 n = aText.indexOf(aPlaceholder); n >= 0 && n < aSel.nStartPos;
                 n = aText.indexOf(aPlaceholder, n + 1))
                nHit = n;
        }
        else
            nHit = aText.lastIndexOf(aPlaceholder);
        if (nHit >= 0)
        {
            mpEditView->SetSelection(ESelection(sal_uInt16(nPara), sal_uInt16(nHit),
                                                sal_uInt16(nPara), sal_uInt16(nHit + 3)));
            return;
        }
    }
}

bool QmEditWindow::HasPlaceholder(const rtl::OUString& rText)
{
    return rText.indexOf(aPlaceholder) >= 0;
}

void QmEditWindow::ShowErrorPosition(const Point& rPos)
{
    if (!mpEditView)
        return;
    // The position counts rows in Y and columns in X from 1, the engine from 0. Y 2 and X 5 select
    // character 4 to 5 of paragraph 1; a 0 is held at 0 instead of wrapping to a huge number.
    const sal_uInt16 nPara = sal_uInt16(std::max<long>(0, rPos.Y() - 1));
    const sal_uInt16 nCol = sal_uInt16(std::max<long>(0, rPos.X() - 1));
    mpEditView->SetSelection(ESelection(nPara, nCol, nPara, sal_uInt16(nCol + 1)));
    GrabFocus();
}

bool QmEditWindow::IsTextEmpty() const
{
    EditEngine* pEngine = engineIfAny();
    return pEngine && pEngine->GetTextLen() == 0;
}

void QmEditWindow::PushTextToDocument()
{
    EditEngine* pEngine = engineIfAny();
    if (pEngine && pEngine->IsModified())
    {
        // With the flag down the document no longer counts this text as pending, and SetText
        // accepts text from the document again. Clearing it does not touch the text, which is read
        // just below.
        pEngine->ClearModifyFlag();
        if (QmViewShell* pView = ViewShell())
        {
            const QfxStringItem aItem(QM_SID_TEXT, GetText());
            pView->GetViewFrame()->GetDispatcher()->Execute(QM_SID_TEXT, QFX_CALLMODE_RECORD,
                                                            {&aItem});
        }
    }
    // A cursor move still waiting is dealt with at once, after the text has been sent, so the
    // token is not looked up before that.
    if (maCursorMoveTimer.IsActive())
    {
        maCursorMoveTimer.Stop();
        OnCursorMoveTimer();
    }
}

void QmEditWindow::ReleaseEditView(QmViewShell*)
{
    // The order matters: once the view is gone, the handler could no longer be found and taken
    // out.
    SetEngineStatusHandler(false);
    mpEditView.reset();
}

void QmEditWindow::EnsureEditView()
{
    if (mpEditView)
        return;
    EditEngine* pEngine = engineIfAny();
    if (!pEngine)
        return;
    // Set before all that follows, since the status handler and the scroll ranges are reached
    // through it. The scroll bars outlive ReleaseEditView and are reused, hence the separate
    // checks.
    mpEditView = std::make_unique<EditView>(pEngine, this);
    if (!mpVScroll)
        mpVScroll = new ScrollBar(this, WB_VERT);
    if (!mpHScroll)
        mpHScroll = new ScrollBar(this, WB_HORZ);
    if (!mpScrollBox)
        mpScrollBox = new ScrollBarBox(this);
    for (ScrollBar* pBar : {mpVScroll, mpHScroll})
    {
        pBar->SetScrollHdl(Link(this, &QmEditWindow::ScrollHdl));
        pBar->SetDragEnabled(true);
    }
    // Needs the three scroll bar parts to exist: without them LayoutScrollBars hands out the whole
    // window and the text would run under the bars.
    mpEditView->SetOutputArea(LayoutScrollBars());
    mpEditView->SetSelection(ESelection());
    mpEditView->ShowCursor();
    SetEngineStatusHandler(true);
    UpdateScrollRanges();
}

void QmEditWindow::FirstSelectionPoint(const ESelection& rSel, sal_uInt16& rPara, sal_uInt16& rPos)
{
    ESelection aSel(rSel);
    aSel.Adjust();
    rPara = aSel.nStartPara;
    rPos = aSel.nStartPos;
}

Rectangle QmEditWindow::LayoutScrollBars()
{
    const Size aOut = GetOutputSizePixel();
    if (!mpVScroll || !mpHScroll || !mpScrollBox)
        return Rectangle(Point(0, 0), aOut);
    const long s = guikit::look::SCROLLBAR_SIZE;
    const long w = aOut.Width();
    const long h = aOut.Height();
    // Were the bar size 16 in a window of 200 by 100, the vertical bar would start at x 184 and be
    // 84 high, the horizontal one at y 84 and 184 wide. The box fills the corner at (184, 84), and
    // the text area ends at (182, 82), just short of the bars.
    mpVScroll->SetPosSizePixel(Point(w - s, 0), Size(s, h - s));
    mpHScroll->SetPosSizePixel(Point(0, h - s), Size(w - s, s));
    const Point aBox(mpHScroll->GetSizePixel().Width(), mpVScroll->GetSizePixel().Height());
    mpScrollBox->SetPosSizePixel(aBox, Size(s, s));
    return Rectangle(Point(0, 0), Point(aBox.X() - 2, aBox.Y() - 2));
}

void QmEditWindow::SetupScrollBars()
{
    if (!mpVScroll || !mpHScroll || !mpScrollBox || !mpEditView)
        return;
    const Size aOut = mpEditView->GetOutputArea().GetSize();
    mpVScroll->SetVisibleSize(aOut.Height());
    mpVScroll->SetPageSize(aOut.Height() * 8 / 10);
    mpVScroll->SetLineSize(aOut.Height() * 2 / 10);
    mpHScroll->SetVisibleSize(aOut.Width());
    mpHScroll->SetPageSize(aOut.Width() * 8 / 10);
    mpHScroll->SetLineSize(24);
    UpdateScrollRanges();
    mpVScroll->Show();
    mpHScroll->Show();
    mpScrollBox->Show();
}

void QmEditWindow::UpdateScrollRanges()
{
    if (!mpVScroll || !mpHScroll || !mpEditView)
        return;
    const Rectangle& rVis = mpEditView->GetVisArea();
    mpVScroll->SetRange(Range(0, mpEditView->GetTextHeight()));
    mpVScroll->SetThumbPos(rVis.IsEmpty() ? 0 : rVis.Top());
    // The range is never narrower than the visible area, so a short text leaves nothing to scroll
    // sideways.
    mpHScroll->SetRange(
        Range(0, std::max(mpEditView->GetTextWidth(), mpEditView->GetOutputArea().GetWidth())));
    mpHScroll->SetThumbPos(rVis.IsEmpty() ? 0 : rVis.Left());
}

long QmEditWindow::ScrollHdl(void* pThis, void*)
{
    auto* pWin = static_cast<QmEditWindow*>(pThis);
    if (pWin->mpEditView && pWin->mpHScroll && pWin->mpVScroll)
    {
        // Takes the position from both thumbs and ignores which bar called, so HandleWheel can
        // call it directly after moving one.
        const Size aSize = pWin->mpEditView->GetOutputArea().GetSize();
        pWin->mpEditView->SetVisArea(Rectangle(
            Point(pWin->mpHScroll->GetThumbPos(), pWin->mpVScroll->GetThumbPos()), aSize));
        pWin->Invalidate();
    }
    return 0;
}

void QmEditWindow::Resize()
{
    EnsureEditView();
    if (!mpEditView)
    {
        Invalidate();
        return;
    }
    mpEditView->SetOutputArea(LayoutScrollBars());
    const Rectangle& rOut = mpEditView->GetOutputArea();
    // Deleted lines can leave the view scrolled past the end. With a text height of 500 and an
    // area of 200 the top may be at most 300, so 400 is pulled back to 300; a text shorter than
    // the area gives 0.
    const long nMaxTop = std::max<long>(0, mpEditView->GetTextHeight() - rOut.GetHeight());
    const Rectangle& rVis = mpEditView->GetVisArea();
    if (!rVis.IsEmpty() && rVis.Top() > nMaxTop)
        mpEditView->SetVisArea(Rectangle(Point(rVis.Left(), nMaxTop), rOut.GetSize()));
    SetupScrollBars();
    Invalidate();
}

void QmEditWindow::Paint(const Rectangle& rRect)
{
    EnsureEditView();
    if (mpEditView)
        mpEditView->Paint(rRect);
}

void QmEditWindow::KeyInput(const KeyEvent& rKEvt)
{
    // Escape goes to the base class without reaching the edit view or starting a timer.
    if (rKEvt.GetKeyCode().GetCode() == (KEYCODE_ESCAPE & KEY_CODE))
    {
        Window::KeyInput(rKEvt);
        return;
    }
    maCursorMoveTimer.Start();
    EnsureEditView();
    if (mpEditView && mpEditView->PostKeyEvent(rKEvt))
    {
        // Cursor keys are consumed by the view too, so the document is marked as modified only if
        // the engine holds a change.
        if (QmDocShell* pDoc = DocShell(); pDoc && mpEditView->GetEditEngine()->IsModified())
            pDoc->SetModified(true);
        // Each key starts the wait afresh, so text goes out after a pause in typing and not in the
        // middle of a word.
        maModifyTimer.Start();
        return;
    }
    QmViewShell* pView = ViewShell();
    if (!pView)
        return;
    if (!pView->KeyInput(rKEvt))
    {
        // Neither the edit view nor the formula view wanted the key. The text is sent before the
        // key goes on to the base class, so that whatever it sets off there works with what was
        // typed.
        PushTextToDocument();
        maModifyTimer.Stop();
        Window::KeyInput(rKEvt);
    }
    else if (pView->GetGraphicWindow().HasFocus())
        GrabFocus();
}

void QmEditWindow::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!mpEditView || !mpEditView->MouseButtonDown(rMEvt))
        Window::MouseButtonDown(rMEvt);
    GrabFocus();
}

void QmEditWindow::MouseMove(const MouseEvent& rMEvt)
{
    if (!mpEditView || !mpEditView->MouseMove(rMEvt))
        Window::MouseMove(rMEvt);
}

void QmEditWindow::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (!mpEditView || !mpEditView->MouseButtonUp(rMEvt))
        Window::MouseButtonUp(rMEvt);
    // A click may have moved the cursor, so the token is framed at once without the timer; an
    // unchanged selection is ignored there.
    OnCursorMoveTimer();
}

bool QmEditWindow::HandleWheel(const CommandEvent& rCEvt)
{
    const CommandWheelData* pData = rCEvt.GetWheelData();
    if (!pData)
        return false;
    // The command window does not zoom.
    if (pData->GetMode() == COMMAND_WHEEL_ZOOM)
        return true;
    if (!mpVScroll || !mpHScroll)
        return false;
    ScrollBar* pBar = pData->IsHorz() ? mpHScroll : mpVScroll;
    // A positive notch moves towards the start: with a line size of 40, one notch takes the thumb
    // from 100 to 60. The lower limit of 1 keeps the wheel working if the line size is 0.
    const long nLines = pData->GetNotchDelta() ? -pData->GetNotchDelta() : 0;
    pBar->SetThumbPos(pBar->GetThumbPos() + nLines * std::max<long>(1, pBar->GetLineSize()));
    ScrollHdl(this, pBar);
    return true;
}

void QmEditWindow::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() == COMMAND_WHEEL)
    {
        if (!HandleWheel(rCEvt))
            Window::Command(rCEvt);
        return;
    }
    if (rCEvt.GetCommand() == COMMAND_CONTEXTMENU)
    {
        ShowCommandMenu(rCEvt.GetMousePosPixel());
        return;
    }
    Window::Command(rCEvt);
}

void QmEditWindow::ShowCommandMenu(const Point& rPosPixel)
{
    // The menu of command texts: its choice arrives as "InsertCommand".
    if (GetParent())
        GetParent()->ToTop();
    PopupMenu aMenu(QmResId(20701));
    // A choice in any sub menu is selected in that sub menu.
    std::vector<Menu*> aPending{&aMenu};
    // Works through a list instead of recursing: every sub menu found is added, so menus at any
    // depth get the handler before the menu opens.
    while (!aPending.empty())
    {
        Menu* pMenu = aPending.back();
        aPending.pop_back();
        pMenu->SetSelectHdl(Link(this, &QmEditWindow::MenuSelectHdl));
        for (sal_uInt16 i = 0; i < pMenu->GetItemCount(); ++i)
            if (PopupMenu* pSub = pMenu->GetPopupMenu(pMenu->GetItemId(i)))
                aPending.push_back(pSub);
    }
    aMenu.Execute(this, rPosPixel);
}

void QmEditWindow::DataChanged(const DataChangedEvent& rDCEvt)
{
    ApplyColorConfig();
    SetBackground(Wallpaper(Color(guikit::look::FIELD)));
    if (EditEngine* pEngine = engineIfAny())
    {
        pEngine->SetDefTab(sal_uInt16(GetTextWidth(rtl::OUString(u"XXXX"))));
        const rtl::OUString aText = pEngine->GetText();
        // Putting the same text in again must not look like typing, or the timer would send it to
        // the document, so an unmodified engine is made unmodified again.
        const bool bModified = pEngine->IsModified();
        pEngine->Clear();
        pEngine->SetText(aText);
        if (!bModified)
            pEngine->ClearModifyFlag();
    }
    LayoutScrollBars();
    Resize();
    Window::DataChanged(rDCEvt);
}

void QmEditWindow::GetFocus()
{
    Window::GetFocus();
    if (mpAccessible)
        mpAccessible->SetTextFocus(true);
    EnsureEditView();
    // LoseFocus gave the handler up, and EnsureEditView sets it only for a view it has just made,
    // so an existing view needs it set again.
    SetEngineStatusHandler(true);
}

void QmEditWindow::LoseFocus()
{
    SetEngineStatusHandler(false);
    Window::LoseFocus();
    if (mpAccessible)
        mpAccessible->SetTextFocus(false);
}

AccessibleRole QmEditWindow::GetAccessibleRole() const
{
    return AccessibleRole::Panel;
}

long QmEditWindow::MenuSelectHdl(void* pThis, void* pMenu)
{
    auto* pWin = static_cast<QmEditWindow*>(pThis);
    if (QmViewShell* pView = pWin->ViewShell())
    {
        // The menu passed in is the one the choice was made in, possibly a sub menu, so its
        // current item is the command chosen. The id travels through the dispatcher and no text is
        // inserted here.
        const QfxUInt16Item aId(QM_SID_INSERTCOMMAND, static_cast<Menu*>(pMenu)->GetCurItemId());
        pView->GetViewFrame()->GetDispatcher()->Execute(QM_SID_INSERTCOMMAND, QFX_CALLMODE_RECORD,
                                                        {&aId});
    }
    return 0;
}

long QmEditWindow::ModifyTimerHdl(void* pThis, void*)
{
    static_cast<QmEditWindow*>(pThis)->OnModifyTimer();
    return 0;
}

long QmEditWindow::CursorMoveTimerHdl(void* pThis, void*)
{
    static_cast<QmEditWindow*>(pThis)->OnCursorMoveTimer();
    return 0;
}

void QmEditWindow::OnModifyTimer()
{
    QmModule* pMod = QmModule::Get();
    // With automatic redraw off, typed text waits until an unhandled key or an undo request takes
    // it over. The timer is started in either case, so switching redraw on takes effect at the
    // next tick.
    if (!pMod || pMod->Configuration().GetAutoRedraw())
        PushTextToDocument();
    maModifyTimer.Start();
}

void QmEditWindow::OnCursorMoveTimer()
{
    const ESelection aSel = GetTextSelection();
    QmViewShell* pView = ViewShell();
    // Without a view the last selection is not updated, so the token is still framed once a view
    // is there.
    if (aSel == maLastSel || !pView)
        return;
    sal_uInt16 nPara = 0;
    sal_uInt16 nPos = 0;
    FirstSelectionPoint(aSel, nPara, nPos);
    // The engine counts from 0 and the graphic window is given numbers from 1: paragraph 0,
    // position 4 becomes 1 and 5.
    pView->GetGraphicWindow().FrameTokenAt(nPara + 1, nPos + 1);
    maLastSel = aSel;
}

// ---- command window -------------------------------------------------------------------------

QmCmdBoxWindow::QmCmdBoxWindow(QfxBindings& rBindings, QfxChildWindow*, Window* pParent)
    : DockingWindow(pParent), mrBindings(rBindings)
{
    SetText(rtl::OUString(u"Commands"));
    mpEdit = new QmEditWindow(*this);
    mpEditController = std::make_unique<QmEditController>(*mpEdit, QM_SID_TEXT, rBindings);
    maFocusTimer.SetTimeout(100);
    maFocusTimer.SetTimeoutHdl(Link(this, &QmCmdBoxWindow::FocusTimerHdl));
    Hide();
}

QmCmdBoxWindow::~QmCmdBoxWindow()
{
    maFocusTimer.Stop();
    // From here on GetFocus and the focus timer leave the edit window alone. The controller goes
    // next, as it refers to that window.
    mbExiting = true;
    mpEditController.reset();
}

QmViewShell* QmCmdBoxWindow::FindFormulaView() const
{
    return QmFormulaViewOf(mrBindings);
}

QmViewShell* QmFormulaViewOf(QfxBindings& rBindings)
{
    // Any link may be missing, and the frame may show another kind of view; all these cases give
    // null.
    QfxDispatcher* pDisp = rBindings.GetDispatcher();
    QfxViewFrame* pFrame = pDisp ? pDisp->GetFrame() : nullptr;
    return pFrame ? dynamic_cast<QmViewShell*>(pFrame->GetViewShell()) : nullptr;
}

QfxChildAlignment QmCmdBoxWindow::CheckAlignment(QfxChildAlignment eCurrent,
                                                 QfxChildAlignment eRequest)
{
    // The text runs across the frame: docking at a side is refused.
    switch (eRequest)
    {
    case QFX_ALIGN_TOP:
    case QFX_ALIGN_BOTTOM:
        return eRequest;
    default:
        return eCurrent;
    }
}

Rectangle QmCmdBoxWindow::innerRect() const
{
    Rectangle aRect(Point(0, 0), GetOutputSizePixel());
    if (!IsFloatingMode())
    {
        // The separating line on the edge the window is docked at.
        if (meAlign == QFX_ALIGN_TOP)
            aRect.Bottom() -= 1;
        else if (meAlign == QFX_ALIGN_BOTTOM)
            aRect.Top() += 1;
        else if (meAlign == QFX_ALIGN_LEFT)
            aRect.Right() -= 1;
        else if (meAlign == QFX_ALIGN_RIGHT)
            aRect.Left() += 1;
    }
    // These margins must match those in Paint, or the frame would run through the edit window.
    // Docked at the bottom, the edit window ends up 18 pixels narrower (9 on each side) and 19
    // lower (9 twice and the line) than this window.
    aRect.Left() += 8;
    aRect.Top() += 8;
    aRect.Right() -= 8;
    aRect.Bottom() -= 8;
    // The frame drawn around the edit window takes one pixel on each side.
    aRect.Left() += 1;
    aRect.Top() += 1;
    aRect.Right() -= 1;
    aRect.Bottom() -= 1;
    return aRect;
}

void QmCmdBoxWindow::Resize()
{
    const Rectangle aInner = innerRect();
    // A window too small for the margins leaves the edit window as it was instead of giving it a
    // negative size.
    if (aInner.GetWidth() > 0 && aInner.GetHeight() > 0)
        mpEdit->SetPosSizePixel(aInner.TopLeft(), aInner.GetSize());
    DockingWindow::Resize();
    Invalidate();
}

void QmCmdBoxWindow::Paint(const Rectangle&)
{
    Rectangle aRect(Point(0, 0), GetOutputSizePixel());
    SetLineColor(Color(guikit::look::SHADOW));
    SetFillColor();
    if (!IsFloatingMode())
    {
        if (meAlign == QFX_ALIGN_BOTTOM)
        {
            DrawLine(aRect.TopLeft(), aRect.TopRight());
            aRect.Top() += 1;
        }
        else if (meAlign == QFX_ALIGN_TOP)
        {
            DrawLine(aRect.BottomLeft(), aRect.BottomRight());
            aRect.Bottom() -= 1;
        }
    }
    aRect.Left() += 8;
    aRect.Top() += 8;
    aRect.Right() -= 8;
    aRect.Bottom() -= 8;
    DrawRect(aRect);
}

Size QmCmdBoxWindow::CalcDockingSize() const
{
    // Offers no room at the sides, in line with CheckAlignment refusing them.
    if (meAlign == QFX_ALIGN_LEFT || meAlign == QFX_ALIGN_RIGHT)
        return Size(0, 0);
    return DockingWindow::CalcDockingSize();
}

void QmCmdBoxWindow::ToggleFloatingMode()
{
    DockingWindow::ToggleFloatingMode();
}

void QmCmdBoxWindow::StateChanged(StateChangedType nType)
{
    if (nType == STATE_CHANGE_INITSHOW)
    {
        Resize();
        if (IsFloatingMode() && GetParent())
        {
            // A floating command window opens at the bottom left of its parent.
            const long nY = GetParent()->GetOutputSizePixel().Height() - GetSizePixel().Height();
            // In a parent 600 high a window of 200 opens at y 400; one taller than its parent is
            // held at 0 so that its top stays reachable.
            SetPosPixel(Point(0, std::max<long>(0, nY)));
        }
        // The focus is moved by the timer, after the window has been shown, and not in the middle
        // of the state change.
        maFocusTimer.Start();
    }
    DockingWindow::StateChanged(nType);
}

void QmCmdBoxWindow::GetFocus()
{
    if (!mbExiting)
        mpEdit->GrabFocus();
}

long QmCmdBoxWindow::FocusTimerHdl(void* pThis, void*)
{
    auto* pWin = static_cast<QmCmdBoxWindow*>(pThis);
    if (pWin->mbExiting)
        return 0;
    // A dialog that runs holds the keys the person types into it: the edit takes the focus
    // once it has ended.
    if (Dialog::GetExecuting())
        pWin->maFocusTimer.Start();
    else
        pWin->mpEdit->GrabFocus();
    return 0;
}

// ---- child window ---------------------------------------------------------------------------

QmCmdBoxWrapper::QmCmdBoxWrapper(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                 QfxChildWinInfo* pInfo)
    : QfxChildWindow(pParent, nId)
{
    // The bindings are dereferenced unchecked, so the caller must pass some.
    auto* pWin = new QmCmdBoxWindow(*pBindings, this, pParent);
    SetWindow(pWin);
    SetAlignment(QFX_ALIGN_BOTTOM);
    // The window needs the alignment as well as the wrapper, because its margins and separating
    // line depend on it.
    pWin->SetAlignment(QFX_ALIGN_BOTTOM);
    // Stored geometry counts only when both sizes are positive; otherwise the default below
    // applies.
    if (pInfo && pInfo->aSize.Width() > 0 && pInfo->aSize.Height() > 0)
        pWin->SetPosSizePixel(pInfo->aPos, pInfo->aSize);
    else if (pParent)
    {
        // Docked along the bottom of the frame, a quarter of its height.
        const Size aParent = pParent->GetOutputSizePixel();
        // A parent 800 high gives 200 at y 600. One 200 high would give 50, so the minimum of 60
        // applies, at y 140.
        const long nHeight = std::max<long>(60, aParent.Height() / 4);
        pWin->SetPosSizePixel(Point(0, aParent.Height() - nHeight), Size(aParent.Width(), nHeight));
    }
}

QfxChildWindow* QmCmdBoxWrapper::CreateImpl(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                            QfxChildWinInfo* pInfo)
{
    return new QmCmdBoxWrapper(pParent, nId, pBindings, pInfo);
}

void RegisterFormulaChildWindows(QfxModule* pModule)
{
    QfxChildWinFactory aFact{&QmCmdBoxWrapper::CreateImpl, QM_SID_CMDBOXWINDOW, 0xFFFF, 0, {}};
    aFact.aInfo.bVisible = true;
    QfxChildWindow::RegisterChildWindow(true, pModule, aFact);
    QfxChildWinFactory aSelection{
        &QmToolBoxWrapper::CreateImpl, QM_SID_TOOLBOXWINDOW, 0xFFFF, 0, {}};
    aSelection.aInfo.bVisible = true;
    QfxChildWindow::RegisterChildWindow(true, pModule, aSelection);
}
