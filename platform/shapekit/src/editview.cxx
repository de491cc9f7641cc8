#include <shapekit/editview.hxx>

#include <shapekit/dialmgr.hxx>
#include <shapekit/flditem.hxx>

#include <guikit/clipboard.hxx>
#include <guikit/event.hxx>
#include <guikit/font.hxx>
#include <guikit/menu.hxx>
#include <guikit/window.hxx>
#include <uitools/transfer.hxx>

#include <algorithm>
#include <optional>
#include <vector>

namespace
{
// The paragraphs the engine shows, one line each, in order.
std::vector<sal_uInt16> shownParagraphs(const EditEngine& rEngine)
{
    std::vector<sal_uInt16> aShown;
    for (sal_uInt16 i = 0; i < rEngine.GetParagraphCount(); ++i)
        if (rEngine.IsParagraphShown(i))
            aShown.push_back(i);
    return aShown;
}

// The shown paragraph next to nPara in that direction; nPara itself at the end.
sal_uInt16 shownNeighbour(const EditEngine& rEngine, sal_uInt16 nPara, bool bForward)
{
    const sal_uInt16 nCount = rEngine.GetParagraphCount();
    for (int i = int(nPara) + (bForward ? 1 : -1); i >= 0 && i < nCount; i += bForward ? 1 : -1)
        if (rEngine.IsParagraphShown(sal_uInt16(i)))
            return sal_uInt16(i);
    return nPara;
}
} // namespace

EditView::EditView(EditEngine* pEngine, Window* pWindow) : mpEngine(pEngine), mpWindow(pWindow)
{
    if (mpWindow)
        maOutArea = Rectangle(Point(0, 0), mpWindow->GetOutputSizePixel());
}

ESelection EditView::clamp(const ESelection& rSel) const
{
    ESelection aSel(rSel);
    const sal_uInt16 nLast = sal_uInt16(mpEngine->GetParagraphCount() - 1);
    aSel.nStartPara = std::min(aSel.nStartPara, nLast);
    aSel.nEndPara = std::min(aSel.nEndPara, nLast);
    aSel.nStartPos = std::min(aSel.nStartPos, mpEngine->GetTextLen(aSel.nStartPara));
    aSel.nEndPos = std::min(aSel.nEndPos, mpEngine->GetTextLen(aSel.nEndPara));
    return aSel;
}

void EditView::selectionChanged()
{
    EENotify aNotify;
    aNotify.eNotificationType = EE_NOTIFY_TEXTVIEWSELECTIONCHANGED;
    mpEngine->CallNotify(aNotify);
}

void EditView::SetSelection(const ESelection& rSel)
{
    maSel = clamp(rSel);
    if (mpWindow)
        mpWindow->Invalidate();
    selectionChanged();
}

rtl::OUString EditView::GetSelected() const
{
    // The engine's text may have changed under the view.
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    return mpEngine->GetText(aSel);
}

void EditView::InsertField(const QfxPoolItem& rField)
{
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    mpEngine->QuickInsertField(rField, aSel);
    maSel = clamp(ESelection(aSel.nStartPara, sal_uInt16(aSel.nStartPos + 1)));
    if (mpWindow)
        mpWindow->Invalidate();
    selectionChanged();
}

const QvxFieldItem* EditView::GetFieldAtSelection() const
{
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    if (aSel.nStartPara != aSel.nEndPara || aSel.nEndPos - aSel.nStartPos > 1)
        return nullptr;
    for (const EECharAttrib& rAttrib : mpEngine->GetCharAttribs(aSel.nStartPara))
        if (rAttrib.nStart == aSel.nStartPos)
            if (const auto* pField = dynamic_cast<const QvxFieldItem*>(rAttrib.pItem.get()))
                return pField;
    return nullptr;
}

namespace
{
// The most proposals the spelling popup offers.
constexpr size_t MAX_PROPOSALS = 15;
constexpr sal_uInt16 STR_SPELL_IGNORE_ALL = 10920;
constexpr sal_uInt16 STR_SPELL_DIALOG = 10921;

// The marked word the position of the paragraph lies in or at an end of.
std::optional<ESelection> wrongWordAt(const EditEngine& rEngine, sal_uInt16 nPara, sal_Int32 nPos)
{
    for (const EEWrongRange& r : rEngine.GetWrongList(nPara))
        if (r.nStart <= nPos && nPos <= r.nEnd)
            return ESelection(nPara, sal_uInt16(r.nStart), nPara, sal_uInt16(r.nEnd));
    return std::nullopt;
}
} // namespace

bool EditView::IsWrongSpelledWordAtPos(const Point& rPosPixel) const
{
    if (!mpWindow)
        return false;
    const Point aAt = positionAt(rPosPixel);
    return wrongWordAt(*mpEngine, sal_uInt16(aAt.Y()), aAt.X()).has_value();
}

bool EditView::IsCursorAtWrongSpelledWord() const
{
    const ESelection aSel = GetSelection();
    return wrongWordAt(*mpEngine, aSel.nEndPara, aSel.nEndPos).has_value();
}

void EditView::ExecuteSpellPopup(const Point& rPosPixel, const Link& rCallback)
{
    if (!mpWindow)
        return;
    const Point aAt = positionAt(rPosPixel);
    const ESelection aCaret = GetSelection();
    std::optional<ESelection> oWord = wrongWordAt(*mpEngine, sal_uInt16(aAt.Y()), aAt.X());
    if (!oWord)
        oWord = wrongWordAt(*mpEngine, aCaret.nEndPara, aCaret.nEndPos);
    if (!oWord)
        return;
    const rtl::OUString aWord = mpEngine->GetText(oWord->nStartPara)
                                    .copy(oWord->nStartPos, oWord->nEndPos - oWord->nStartPos);
    SetSelection(*oWord);
    std::vector<rtl::OUString> aProposals;
    if (const auto& pSpeller = mpEngine->GetSpeller())
        aProposals = pSpeller->getAlternatives(
            aWord, mpEngine->GetLanguage(oWord->nStartPara, oWord->nStartPos));
    aProposals.resize(std::min(aProposals.size(), MAX_PROPOSALS));
    PopupMenu aMenu;
    for (size_t i = 0; i < aProposals.size(); ++i)
        aMenu.InsertItem(sal_uInt16(i + 1), aProposals[i]);
    if (!aProposals.empty())
        aMenu.InsertSeparator();
    aMenu.InsertItem(SPELL_MENU_IGNORE, QvxResId(STR_SPELL_IGNORE_ALL).toString());
    aMenu.InsertItem(SPELL_MENU_DIALOG, QvxResId(STR_SPELL_DIALOG).toString());
    const sal_uInt16 nChosen = aMenu.Execute(mpWindow, rPosPixel);
    if (nChosen >= 1 && nChosen <= aProposals.size())
    {
        InsertText(aProposals[nChosen - 1]);
        return;
    }
    SpellCallbackInfo aInfo;
    aInfo.aWord = aWord;
    switch (nChosen)
    {
    case SPELL_MENU_IGNORE:
        mpEngine->RemoveWrongWord(aWord);
        aInfo.nCommand = SPELLCMD_IGNOREWORD;
        rCallback.Call(&aInfo);
        break;
    case SPELL_MENU_DIALOG:
        aInfo.nCommand = SPELLCMD_STARTSPELLDLG;
        rCallback.Call(&aInfo);
        break;
    default: // closed: the word stays selected, as the menu showed it
        break;
    }
}

void EditView::RemoveHyperlinkAtSelection()
{
    const QvxFieldItem* pItem = GetFieldAtSelection();
    const auto* pURL = pItem ? dynamic_cast<const QvxURLField*>(pItem->GetField()) : nullptr;
    if (!pURL)
        return;
    // Copied: the field goes with the text it is replaced by.
    const rtl::OUString aText =
        pURL->GetRepresentation().isEmpty() ? pURL->GetURL() : pURL->GetRepresentation();
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    maSel = ESelection(aSel.nStartPara, aSel.nStartPos, aSel.nStartPara,
                       sal_uInt16(aSel.nStartPos + 1));
    InsertText(aText, true);
}

void EditView::InsertText(const rtl::OUString& rText, bool bSelect)
{
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    mpEngine->QuickInsertText(rText, aSel);
    // The caret lands after the text, which may span paragraphs.
    sal_uInt16 nPara = aSel.nStartPara;
    sal_Int32 nPos = aSel.nStartPos;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        if (rText[i] == u'\n')
        {
            ++nPara;
            nPos = 0;
        }
        else
            ++nPos;
    }
    const ESelection aEnd(nPara, sal_uInt16(nPos));
    maSel = bSelect ? ESelection(aSel.nStartPara, aSel.nStartPos, nPara, sal_uInt16(nPos)) : aEnd;
    maSel = clamp(maSel);
    if (mpWindow)
        mpWindow->Invalidate();
    selectionChanged();
}

void EditView::DeleteSelected()
{
    maSel = clamp(maSel);
    if (!maSel.HasRange())
        return;
    ESelection aSel(maSel);
    aSel.Adjust();
    mpEngine->QuickDelete(aSel);
    maSel = ESelection(aSel.nStartPara, aSel.nStartPos);
    if (mpWindow)
        mpWindow->Invalidate();
    selectionChanged();
}

void EditView::Cut()
{
    if (!HasSelection())
        return;
    Copy();
    DeleteSelected();
}

void EditView::Copy()
{
    if (mpWindow && HasSelection())
        guikit::TextDataObject::CopyStringTo(GetSelected(), mpWindow->GetClipboard());
}

void EditView::Paste()
{
    if (!mpWindow)
        return;
    rtl::OUString aText;
    if (TransferableDataHelper::CreateFromSystemClipboard(mpWindow).GetString(1, aText))
        InsertText(aText, false);
}

bool EditView::PostKeyEvent(const KeyEvent& rKEvt)
{
    maSel = clamp(maSel);
    const KeyCode& rCode = rKEvt.GetKeyCode();
    const bool bShift = rCode.IsShift();
    sal_uInt16 nPara = maSel.nEndPara;
    sal_uInt16 nPos = maSel.nEndPos;
    const sal_uInt16 nLast = sal_uInt16(mpEngine->GetParagraphCount() - 1);
    auto moveTo = [&](sal_uInt16 nNewPara, sal_uInt16 nNewPos)
    {
        ESelection aSel = bShift ? ESelection(maSel.nStartPara, maSel.nStartPos, nNewPara, nNewPos)
                                 : ESelection(nNewPara, nNewPos);
        SetSelection(aSel);
    };
    switch (rCode.GetCode())
    {
    case KEY_LEFT:
    {
        const sal_uInt16 nPrev = shownNeighbour(*mpEngine, nPara, false);
        if (nPos > 0)
            moveTo(nPara, sal_uInt16(nPos - 1));
        else if (nPrev != nPara)
            moveTo(nPrev, mpEngine->GetTextLen(nPrev));
        else
            moveTo(nPara, nPos);
        return true;
    }
    case KEY_RIGHT:
    {
        const sal_uInt16 nNext = shownNeighbour(*mpEngine, nPara, true);
        if (nPos < mpEngine->GetTextLen(nPara))
            moveTo(nPara, sal_uInt16(nPos + 1));
        else if (nNext != nPara)
            moveTo(nNext, 0);
        else
            moveTo(nPara, nPos);
        return true;
    }
    case KEY_UP:
    {
        const sal_uInt16 nPrev = shownNeighbour(*mpEngine, nPara, false);
        moveTo(nPrev, nPrev != nPara ? nPos : 0);
        return true;
    }
    case KEY_DOWN:
    {
        const sal_uInt16 nNext = shownNeighbour(*mpEngine, nPara, true);
        moveTo(nNext, nNext != nPara ? nPos : mpEngine->GetTextLen(nPara));
        return true;
    }
    case KEY_HOME:
        moveTo(rCode.IsMod1() ? 0 : nPara, 0);
        return true;
    case KEY_END:
        if (rCode.IsMod1())
            moveTo(nLast, mpEngine->GetTextLen(nLast));
        else
            moveTo(nPara, mpEngine->GetTextLen(nPara));
        return true;
    case KEY_BACKSPACE:
    case KEY_DELETE:
        if (!maSel.HasRange())
        {
            const bool bBack = rCode.GetCode() == KEY_BACKSPACE;
            if (bBack && (nPos > 0 || nPara > 0))
                maSel = nPos > 0
                            ? ESelection(nPara, sal_uInt16(nPos - 1), nPara, nPos)
                            : ESelection(sal_uInt16(nPara - 1),
                                         mpEngine->GetTextLen(sal_uInt16(nPara - 1)), nPara, 0);
            else if (!bBack && (nPos < mpEngine->GetTextLen(nPara) || nPara < nLast))
                maSel = nPos < mpEngine->GetTextLen(nPara)
                            ? ESelection(nPara, nPos, nPara, sal_uInt16(nPos + 1))
                            : ESelection(nPara, nPos, sal_uInt16(nPara + 1), 0);
        }
        DeleteSelected();
        return true;
    case KEY_RETURN:
        if (rCode.IsMod1() || rCode.IsMod2())
            return false;
        InsertText(rtl::OUString(u"\n"));
        return true;
    default:
        break;
    }
    if (rCode.IsMod1() && rCode.GetCode() == KEY_A)
    {
        SetSelection(ESelection(0, 0, 0xFFFF, 0xFFFF));
        return true;
    }
    if (rKEvt.IsSimpleCharInput() || rKEvt.GetCharCode() == u'\t')
    {
        InsertText(rtl::OUString(rKEvt.GetCharCode()));
        return true;
    }
    return false;
}

long EditView::lineHeight() const
{
    return mpWindow ? std::max<long>(1, mpWindow->GetTextHeight()) : 1;
}

Point EditView::positionAt(const Point& rWindowPt) const
{
    const long nY = rWindowPt.Y() - maOutArea.Top() + maVisArea.Top();
    const long nX = rWindowPt.X() - maOutArea.Left() + maVisArea.Left();
    const std::vector<sal_uInt16> aShown = shownParagraphs(*mpEngine);
    if (aShown.empty())
        return Point(0, 0);
    const sal_uInt16 nPara =
        aShown[std::clamp<long>(nY / lineHeight(), 0, long(aShown.size()) - 1)];
    const rtl::OUString aText = mpEngine->GetText(nPara);
    sal_Int32 nPos = 0;
    // The caret goes to the nearer side of the character under the point.
    while (nPos < aText.getLength())
    {
        const long nLeft = mpWindow->GetTextWidth(aText, 0, nPos);
        const long nRight = mpWindow->GetTextWidth(aText, 0, nPos + 1);
        if (nX < (nLeft + nRight) / 2)
            break;
        ++nPos;
    }
    return Point(nPos, nPara);
}

bool EditView::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!mpWindow || !rMEvt.IsLeft())
        return false;
    const Point aAt = positionAt(rMEvt.GetPosPixel());
    const ESelection aCaret(sal_uInt16(aAt.Y()), sal_uInt16(aAt.X()));
    SetSelection(rMEvt.IsShift() ? ESelection(maSel.nStartPara, maSel.nStartPos, aCaret.nEndPara,
                                              aCaret.nEndPos)
                                 : aCaret);
    return true;
}

bool EditView::MouseButtonUp(const MouseEvent& rMEvt)
{
    return mpWindow && rMEvt.IsLeft();
}

bool EditView::MouseMove(const MouseEvent&)
{
    return mpWindow != nullptr;
}

long EditView::GetTextHeight() const
{
    return lineHeight() * long(shownParagraphs(*mpEngine).size());
}

long EditView::GetTextWidth() const
{
    long nWidth = 0;
    if (!mpWindow)
        return 0;
    for (sal_uInt16 i = 0; i < mpEngine->GetParagraphCount(); ++i)
        nWidth = std::max(nWidth, mpWindow->GetTextWidth(mpEngine->GetText(i)));
    return nWidth;
}

void EditView::Paint(const Rectangle&)
{
    if (!mpWindow)
        return;
    const long nLine = lineHeight();
    mpWindow->Push();
    Font aFont(mpWindow->GetFont());
    aFont.SetAlign(ALIGN_TOP);
    mpWindow->SetFont(aFont);
    long nRow = 0;
    for (const sal_uInt16 i : shownParagraphs(*mpEngine))
    {
        const Point aPos(maOutArea.Left() - maVisArea.Left(),
                         maOutArea.Top() - maVisArea.Top() + nRow++ * nLine);
        mpWindow->DrawText(aPos, mpEngine->GetText(i));
        mpEngine->PaintingFirstLine(i, aPos, *mpWindow);
    }
    mpWindow->Pop();
}
