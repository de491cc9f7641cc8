// The special character function: the character map, the symbol dialog, fixed characters and given
// strings inserted into the open text as one step.

#include <func/fubullet.hxx>

#include <docmodel/drawdoc.hxx>
#include <slots/editslots.hxx>
#include <modulebase/qdresid.hxx>
#include <view/outlineview.hxx>
#include <view/view.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/font.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/thread.h>
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/zoomdlg.hxx>
#include <uitools/langoptions.hxx>

#include <memory>

namespace qd
{
namespace
{
// Turns a slot request into text that replaces the selection of the outliner view that is open.
// DoExecute picks the source of the text: the table of fixed characters, the request's arguments
// or one of two modal dialogs. The text then goes through InsertTextIntoEdit, which finds its view
// with targetView and does nothing without one; GetSlotState asks the same lookup to decide which
// slots to disable. A new fixed character needs an entry in aFixedCharacters to be inserted and
// one in aStateSlots to be known to IsInsertSlot.
constexpr sal_uInt16 RID_QVXDLG_BULLET = 10010;
constexpr sal_uInt16 RID_QVXDLG_SYMBOL = 11580;
constexpr sal_uInt16 SID_EDU_NUMS_MODE = 5523; // the symbol dialog's mode argument (16 bits)
constexpr sal_uInt16 EDU_NUMS_MODE = 11577;    // the mode EduNumsTool opens it in
constexpr sal_uInt16 SID_EDU_STR_TEXT = 6736;  // InsertEduStr's text
constexpr sal_uInt16 SID_EDU_STR_FONT = 6737;  // and its font name
constexpr sal_uInt16 SID_INSERT_PLUS_SYMBOL = 27516;

struct FixedCharacter
{
    sal_uInt16 nSlot;
    // One UTF-16 unit, so a character above U+FFFF cannot be entered in the table.
    sal_Unicode c;
};
constexpr FixedCharacter aFixedCharacters[] = {
    {20343, 0x00AD}, // InsertSoftHyphen
    {20385, 0x2011}, // InsertHardHyphen: non-breaking hyphen
    {20344, 0x00A0}, // InsertNonBreakingSpace
    {11056, 0x200F}, // InsertRLM
    {11057, 0x200E}, // InsertLRM
    {11058, 0x200B}, // InsertZWSP
    {11059, 0x2060}, // InsertZWNBSP: word joiner
};
// The slots that GetSlotState disables and hides as one group when complex text layout is off; the
// two zero-width characters belong to it along with the two marks.
constexpr sal_uInt16 aDirectionMarks[] = {11056, 11057, 11059, 11058};
constexpr sal_uInt16 aStateSlots[] = {SID_CHARMAP,
                                      SID_INSERT_USUAL_SYMBOL,
                                      SID_INSERT_PLUS_SYMBOL,
                                      SID_EDU_NUMS_TOOL,
                                      SID_INSERT_EDU_STR,
                                      20343,
                                      20385,
                                      20344,
                                      11056,
                                      11057,
                                      11059,
                                      11058};

// A null result means that the slot is no fixed character, and DoExecute goes on to its switch.
// Otherwise the result points into the constant table, so nobody has to free it.
const FixedCharacter* findFixed(sal_uInt16 nSlot)
{
    for (const FixedCharacter& r : aFixedCharacters)
        if (r.nSlot == nSlot)
            return &r;
    return nullptr;
}

/** The open text's outliner view: the drawing view's text edit, or the outline view's view of
    the shell's active window. */
OutlinerView* targetView(ViewShell* pShell, View* pView)
{
    // The kind of shell decides first: in an outline shell pView is not looked at, even when there
    // is no outline view and the answer is null.
    if (auto* pOutlineShell = dynamic_cast<OutlineShellAccess*>(pShell))
    {
        OutlineView* pOutlineView = pOutlineShell->GetOutlineView();
        return pOutlineView ? pOutlineView->GetViewByWindow(pShell->GetActiveWindow()) : nullptr;
    }
    return pView ? pView->GetTextEditOutlinerView() : nullptr;
}
} // namespace

// The insertion is over when the caller gets the reference, because DoExecute runs in here, along
// with a modal dialog it may open.
FunctionReference FuBullet::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                   QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuBullet(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

bool FuBullet::IsInsertSlot(sal_uInt16 nSlot)
{
    // SID_INSERT_PLUS_SYMBOL has a state to report but no branch in DoExecute, so it does not
    // count as an insertion.
    return nSlot != SID_INSERT_PLUS_SYMBOL && IsSlotIn(aStateSlots, nSlot);
}

void FuBullet::DoExecute(QfxRequest& rReq)
{
    const sal_uInt16 nSlot = rReq.GetSlot();
    // Fixed characters need neither arguments nor a dialog. Slot 20344, for instance, finds 0x00A0
    // and inserts it as a string of one character; the null font leaves the font of the text
    // alone.
    if (const FixedCharacter* pFixed = findFixed(nSlot))
    {
        InsertTextIntoEdit(rtl::OUString(pFixed->c), nullptr);
        return;
    }
    switch (nSlot)
    {
    case SID_INSERT_EDU_STR:
    {
        // Either argument may be absent and is then taken as an empty string. An empty text still
        // removes the selection.
        const auto* pText = rReq.GetArg<QfxStringItem>(SID_EDU_STR_TEXT);
        const auto* pFontName = rReq.GetArg<QfxStringItem>(SID_EDU_STR_FONT);
        // InsertTextIntoEdit makes nothing but font items from this font, so no separate height or
        // weight item is set on the text.
        Font aFont(FAMILY_SWISS, Size(0, 9));
        aFont.SetCharSet(osl_getThreadTextEncoding());
        aFont.SetWeight(WEIGHT_NORMAL);
        aFont.SetName(pFontName ? pFontName->GetValue() : rtl::OUString());
        InsertTextIntoEdit(pText ? pText->GetValue() : rtl::OUString(), &aFont);
        break;
    }
    case SID_CHARMAP:
        insertFromCharMap();
        break;
    case SID_EDU_NUMS_TOOL:
    {
        // The set has room for the mode item alone. It replaces the request's arguments, so
        // insertSymbol finds the mode with the same GetArg that serves a request which brought one
        // along.
        QfxItemSet aArgs(rReq.GetPool(), SID_EDU_NUMS_MODE, SID_EDU_NUMS_MODE);
        aArgs.Put(QfxUInt16Item(SID_EDU_NUMS_MODE, EDU_NUMS_MODE));
        rReq.SetArgs(aArgs);
        insertSymbol(rReq);
        break;
    }
    case SID_INSERT_USUAL_SYMBOL:
        insertSymbol(rReq);
        break;
    default:
        break;
    }
}

// The font travels both ways: the view's font preselects the dialog's, and the font chosen there
// goes into the text with the characters. A missing view or document only skips the preselection.
void FuBullet::insertFromCharMap()
{
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    std::unique_ptr<AbstractQvxCharMapDialog> pDlg(
        pFactory ? pFactory->CreateCharMapDialog(nullptr, RID_QVXDLG_BULLET, false) : nullptr);
    if (!pDlg)
        return;
    if (View* pView = GetView(); pView && GetDoc())
    {
        QfxItemSet aFontAttr(GetDoc()->GetItemPool());
        pView->GetAttributes(aFontAttr);
        const QfxPoolItem* pItem = nullptr;
        // Only a font reported as set is handed over; in any other state pItem stays unused and no
        // font is preselected.
        if (aFontAttr.GetItemState(EE_CHAR_FONTINFO, true, &pItem) == QFX_ITEM_SET)
        {
            const auto& rFont = static_cast<const QvxFontItem&>(*pItem);
            Font aFont(rFont.GetFamilyName(), rFont.GetStyleName(), Size());
            aFont.SetFamily(rFont.GetFamily());
            aFont.SetCharSet(rFont.GetCharSet());
            pDlg->SetCharFont(aFont);
        }
    }
    if (pDlg->Execute() != RET_OK)
        return;
    // Both results are copied out first because the next step destroys the dialog, which is gone
    // before the text changes.
    const Font aFont = pDlg->GetCharFont();
    const rtl::OUString aChars = pDlg->GetCharacters();
    pDlg.reset();
    // Asked after the dialog, since other events are handled while it is open.
    if (GetViewShell())
        InsertTextIntoEdit(aChars, &aFont);
}

// Unlike the character map this needs a view and a document, because the dialog is built from the
// view's attributes. No font comes back from it, so the characters go in without one.
void FuBullet::insertSymbol(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView || !GetDoc())
        return;
    QfxItemSet aAttr(GetDoc()->GetItemPool());
    pView->GetAttributes(aAttr);
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    std::unique_ptr<AbstractQvxSymbolDialog> pDlg(
        pFactory ? pFactory->CreateSymbolDialog(nullptr, RID_QVXDLG_SYMBOL, aAttr) : nullptr);
    if (!pDlg)
        return;
    // The mode is there when DoExecute set it for SID_EDU_NUMS_TOOL or when the request carried
    // it; otherwise SetMode is not called.
    if (const auto* pMode = rReq.GetArg<QfxUInt16Item>(SID_EDU_NUMS_MODE))
        pDlg->SetMode(pMode->GetValue());
    if (pDlg->Execute() != RET_OK)
        return;
    const rtl::OUString aChars = pDlg->GetCharacters();
    pDlg.reset();
    // Leaving on an empty result keeps the selection, which InsertTextIntoEdit would delete before
    // inserting nothing.
    if (aChars.isEmpty() || !GetViewShell())
        return;
    InsertTextIntoEdit(aChars, nullptr);
    // A pair (brackets, quotes) leaves the caret between its two characters.
    if (aChars.getLength() == 2)
        if (OutlinerView* pOLV = targetView(GetViewShell(), pView))
            pOLV->PostKeyEvent(KeyEvent(37, KeyCode(KEY_LEFT)));
}

// The order matters: the selection is deleted, the old font is read at the bare caret, the text is
// inserted and given its font, and last the caret is put behind it. A return added between the two
// SetUpdateMode calls would leave the outliner without updates.
void FuBullet::InsertTextIntoEdit(const rtl::OUString& rText, const Font* pFont)
{
    OutlinerView* pOLV = targetView(GetViewShell(), GetView());
    if (!pOLV || !pOLV->GetOutliner())
        return;
    ::Outliner& rOutliner = *pOLV->GetOutliner();
    EditView& rEditView = pOLV->GetEditView();
    rEditView.ShowCursor();
    // The former mode is remembered instead of assuming true, so a caller that had switched
    // updates off finds them off afterwards.
    const bool bUpdate = rOutliner.GetUpdateMode();
    rOutliner.SetUpdateMode(false);
    rEditView.DeleteSelected();
    std::unique_ptr<QfxItemSet> pOldFont;
    if (pFont)
    {
        // Read after the deletion and before the insertion, while the position does not yet carry
        // the new font. If no font is set there, the default from the outliner's empty set stands
        // in.
        pOldFont = std::make_unique<QfxItemSet>(rOutliner.GetEmptyItemSet());
        const QfxItemSet aOld = rOutliner.GetAttribs(pOLV->GetSelection(), 2);
        if (aOld.GetItemState(EE_CHAR_FONTINFO) == QFX_ITEM_SET)
            pOldFont->Put(aOld.Get(EE_CHAR_FONTINFO));
        else
            pOldFont->Put(rOutliner.GetEmptyItemSet().Get(EE_CHAR_FONTINFO));
    }
    // The edit engine keeps no undo of its own: the insertion is part of the text edit's step.
    pOLV->InsertText(rText, true);
    // InsertText was told to leave the new text selected, so this selection is the range that
    // receives the font.
    ESelection aSel = pOLV->GetSelection();
    if (pFont)
    {
        QfxItemSet aSet(rOutliner.GetEmptyItemSet());
        // Western, Asian and complex scripts each read their own font item, and the characters may
        // belong to any of them, so the font is set three times.
        for (sal_uInt16 nWhich : {EE_CHAR_FONTINFO, EE_CHAR_FONTINFO_CJK, EE_CHAR_FONTINFO_CTL})
            aSet.Put(QvxFontItem(*pFont, nWhich));
        rOutliner.QuickSetAttribs(aSet, aSel);
    }
    // Adjust puts the start before the end whichever way the selection runs; collapsing onto the
    // end then gives the caret. Three characters inserted at position 5 give 5 to 8, then 8 to 8.
    aSel.Adjust();
    aSel.nStartPara = aSel.nEndPara;
    aSel.nStartPos = aSel.nEndPos;
    pOLV->SetSelection(aSel);
    // Set on the empty selection, so it concerns what is typed next and not the characters just
    // inserted.
    if (pOldFont)
        rOutliner.QuickSetAttribs(*pOldFont, aSel);
    rOutliner.SetUpdateMode(bUpdate);
    rEditView.ShowCursor();
}

void FuBullet::GetSlotState(QfxItemSet& rSet, ViewShell* pViewShell, QfxViewFrame* pViewFrame)
{
    bool bAsked = false;
    // QFX_ITEM_DEFAULT marks a slot that is in the set and still unanswered. When none of these
    // slots is asked for, the view and the language options are not consulted.
    for (sal_uInt16 n : aStateSlots)
        bAsked = bAsked || rSet.GetItemState(n) == QFX_ITEM_DEFAULT;
    if (!bAsked || !pViewShell)
        return;
    const bool bTextEdit = targetView(pViewShell, pViewShell->GetView()) != nullptr;
    const bool bCtlOption = QvtLanguageOptions().IsCTLFontEnabled();
    bool bCtl = bCtlOption;
    if (!bTextEdit)
    {
        for (sal_uInt16 n :
             {sal_uInt16(20343), sal_uInt16(20385), sal_uInt16(20344), SID_INSERT_USUAL_SYMBOL,
              SID_INSERT_PLUS_SYMBOL, SID_EDU_NUMS_TOOL, SID_INSERT_EDU_STR})
            rSet.DisableItem(n);
        // An outline shell keeps the character map enabled even when targetView found no view.
        if (!dynamic_cast<OutlineShellAccess*>(pViewShell))
            rSet.DisableItem(SID_CHARMAP);
        bCtl = false;
    }
    if (!bCtl)
        for (sal_uInt16 n : aDirectionMarks)
            rSet.DisableItem(n);
    // Visibility follows the language option alone. With the option on and no open text the marks
    // are disabled but stay visible; with it off they are disabled and hidden.
    if (pViewFrame)
        for (sal_uInt16 n : aDirectionMarks)
            pViewFrame->GetBindings().SetVisibleState(n, bCtlOption);
}
} // namespace qd
