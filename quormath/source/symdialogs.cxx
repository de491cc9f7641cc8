#include <symdialogs.hxx>

#include <fmtdialogs.hxx>
#include <qmmod.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/msg.hxx>
#include <appframe/shell.hxx>
#include <basetools/resmgr.hxx>
#include <guikit/event.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/wall.hxx>
#include <itemstore/items.hxx>

#include <cassert>
#include <memory>

// --- font styles ---

namespace
{
constexpr sal_uInt32 RID_FONTREGULAR = 20804;
constexpr sal_uInt32 RID_FONTITALIC = 20805;
constexpr sal_uInt32 RID_FONTBOLD = 20806;

bool isBold(const Font& rFont)
{
    return rFont.GetWeight() > WEIGHT_NORMAL;
}
bool isItalic(const Font& rFont)
{
    return rFont.GetItalic() == ITALIC_OBLIQUE || rFont.GetItalic() == ITALIC_NORMAL;
}
} // namespace

QmFontStyles::QmFontStyles()
    : maNormal(QmResId(RID_FONTREGULAR).toString()), maBold(QmResId(RID_FONTBOLD).toString()),
      maItalic(QmResId(RID_FONTITALIC).toString()), maBoldItalic(maBold + u", " + maItalic)
{
}

const rtl::OUString& QmFontStyles::GetStyleName(sal_uInt16 nIdx) const
{
    switch (nIdx)
    {
    case 0:
        return maNormal;
    case 1:
        return maItalic;
    case 2:
        return maBold;
    case 3:
        return maBoldItalic;
    default:
        return maEmpty;
    }
}

const rtl::OUString& QmFontStyles::GetStyleName(const Font& rFont) const
{
    return GetStyleName(sal_uInt16((isBold(rFont) ? 2 : 0) + (isItalic(rFont) ? 1 : 0)));
}

const QmFontStyles& QmGetFontStyles()
{
    static const std::unique_ptr<QmFontStyles> s_pStyles = std::make_unique<QmFontStyles>();
    return *s_pStyles;
}

void QmApplyStyleName(const rtl::OUString& rStyleName, Font& rFont)
{
    const QmFontStyles& rStyles = QmGetFontStyles();
    sal_uInt16 nIdx = 0;
    if (!rStyleName.isEmpty())
    {
        nIdx = 4; // unknown: neither bold nor italic
        for (sal_uInt16 i = 0; i < rStyles.GetCount(); ++i)
            if (rStyles.GetStyleName(i) == rStyleName)
            {
                nIdx = i;
                break;
            }
    }
    rFont.SetItalic((nIdx & 1) ? ITALIC_NORMAL : ITALIC_NONE);
    rFont.SetWeight((nIdx & 2) ? WEIGHT_BOLD : WEIGHT_NORMAL);
}

// --- symbol grid ---

QmShowSymbolSet::QmShowSymbolSet(Window* pParent, WinBits nStyle)
    : Control(pParent, nStyle), mpScrollBar(new ScrollBar(this, WB_VERT))
{
    mpScrollBar->SetScrollHdl(LINK(this, QmShowSymbolSet, ScrollHdl));
}

void QmShowSymbolSet::ImplArrange()
{
    const Size aOut = GetOutputSizePixel();
    mnLen = std::max(1L, LogicToPixel(Size(0, 16), MapMode(MAP_POINT)).Height());
    long nColumns = (aOut.Width() - guikit::look::SCROLLBAR_SIZE) / mnLen;
    // An odd count above 2 loses a column, so that the grid centres its symbols.
    if (nColumns > 2 && nColumns % 2 != 0)
        --nColumns;
    mnColumns = sal_uInt16(std::max(0L, nColumns));
    mnRows = sal_uInt16(std::max(0L, aOut.Height() / mnLen));
    maGridSize = Size(mnColumns * mnLen, mnRows * mnLen);
    mpScrollBar->SetPosSizePixel(Point(maGridSize.Width() + 1, -1),
                                 Size(guikit::look::SCROLLBAR_SIZE, maGridSize.Height() + 2));
    mpScrollBar->Enable(false);
    mpScrollBar->Show();
    SetSizePixel(Size(maGridSize.Width() + guikit::look::SCROLLBAR_SIZE, maGridSize.Height()));
}

void QmShowSymbolSet::SetSymbolSet(const QmSymbolSet& rSet)
{
    maSymbolSet = rSet;
    const long nCount = maSymbolSet.GetCount();
    if (mnColumns && nCount > long(mnColumns) * mnRows)
    {
        mpScrollBar->SetRange(Range(0, (nCount + mnColumns - 1) / mnColumns - mnRows));
        mpScrollBar->Enable(true);
    }
    else
    {
        mpScrollBar->SetRange(Range(0, 0));
        mpScrollBar->Enable(false);
    }
    Invalidate();
}

Rectangle QmShowSymbolSet::CellRect(sal_uInt16 nSymbol) const
{
    const long nFirst = mpScrollBar->GetThumbPos() * mnColumns;
    const long n = long(nSymbol) - nFirst;
    if (n < 0 || !mnColumns)
        return Rectangle();
    const Point aPos((n % mnColumns) * mnLen, (n / mnColumns) * mnLen);
    return Rectangle(aPos, Size(mnLen, mnLen));
}

void QmShowSymbolSet::InvalidateCell(sal_uInt16 nSymbol)
{
    if (nSymbol != QM_NO_SYMBOL)
        Invalidate(CellRect(nSymbol));
}

void QmShowSymbolSet::Paint(const Rectangle&)
{
    const Color aTextColor = GetTextColor();
    const long nFirst = mpScrollBar->GetThumbPos() * mnColumns;
    for (long i = nFirst; i < maSymbolSet.GetCount(); ++i)
    {
        const Rectangle aCell = CellRect(sal_uInt16(i));
        if (aCell.Top() >= maGridSize.Height())
            break;
        const QmSymbolDef& rSymbol = maSymbolSet.GetSymbol(sal_uInt16(i));
        Font aFont(rSymbol.GetFace());
        aFont.SetSize(Size(0, mnLen - mnLen / 3));
        aFont.SetAlign(ALIGN_TOP);
        SetFont(aFont);
        const bool bSelected = i == mnSelectSymbol;
        if (bSelected)
        {
            // The selected cell is drawn inverted.
            SetLineColor();
            SetFillColor(aTextColor);
            DrawRect(aCell);
            SetTextColor(GetDisplayBackground().GetColor());
        }
        const rtl::OUString aText(rSymbol.GetCharacter());
        DrawText(Point(aCell.Left() + (mnLen - GetTextWidth(aText)) / 2,
                       aCell.Top() + (mnLen - GetTextHeight()) / 2),
                 aText);
        SetTextColor(aTextColor);
    }
}

void QmShowSymbolSet::SelectSymbol(sal_uInt16 nSymbol)
{
    InvalidateCell(mnSelectSymbol);
    if (nSymbol < maSymbolSet.GetCount())
        mnSelectSymbol = nSymbol;
    if (maSymbolSet.GetCount() == 0)
        mnSelectSymbol = QM_NO_SYMBOL;
    InvalidateCell(mnSelectSymbol);
    Update();
}

void QmShowSymbolSet::MouseButtonDown(const MouseEvent& rMEvt)
{
    GrabFocus();
    const Point aPos = rMEvt.GetPosPixel();
    if (!rMEvt.IsLeft() || aPos.X() < 0 || aPos.Y() < 0 || aPos.X() >= maGridSize.Width() ||
        aPos.Y() >= maGridSize.Height())
    {
        Control::MouseButtonDown(rMEvt);
        return;
    }
    const long n = (aPos.Y() / mnLen + mpScrollBar->GetThumbPos()) * mnColumns + aPos.X() / mnLen;
    SelectSymbol(sal_uInt16(n));
    maSelectHdl.Call(this);
    if (rMEvt.GetClicks() > 1)
        maDblClickHdl.Call(this);
}

void QmShowSymbolSet::KeyInput(const KeyEvent& rKEvt)
{
    const sal_uInt16 nSel = mnSelectSymbol == QM_NO_SYMBOL ? 0 : mnSelectSymbol;
    const sal_uInt16 nPage = sal_uInt16(mnColumns * mnRows);
    // Positions are 16-bit: moving before the first symbol lands past the end, which is kept.
    sal_uInt16 n;
    switch (rKEvt.GetKeyCode().GetCode())
    {
    case KEY_DOWN:
        n = sal_uInt16(nSel + mnColumns);
        break;
    case KEY_UP:
        n = sal_uInt16(nSel - mnColumns);
        break;
    case KEY_LEFT:
        n = sal_uInt16(nSel - 1);
        break;
    case KEY_RIGHT:
        n = sal_uInt16(nSel + 1);
        break;
    case KEY_HOME:
        n = 0;
        break;
    case KEY_END:
        n = sal_uInt16(maSymbolSet.GetCount() - 1);
        break;
    case KEY_PAGEUP:
        n = sal_uInt16(nSel - nPage);
        break;
    case KEY_PAGEDOWN:
        n = sal_uInt16(nSel + nPage);
        break;
    default:
        Control::KeyInput(rKEvt);
        return;
    }
    if (n >= maSymbolSet.GetCount())
        n = nSel;
    if (mnColumns)
    {
        const long nFirstRow = mpScrollBar->GetThumbPos();
        const long nRow = n / mnColumns;
        if (nRow < nFirstRow || nRow >= nFirstRow + mnRows)
        {
            mpScrollBar->SetThumbPos(nRow);
            Invalidate();
        }
    }
    SelectSymbol(n);
    maSelectHdl.Call(this);
}

IMPL_LINK_NOARG(QmShowSymbolSet, ScrollHdl)
{
    Invalidate();
    return 0;
}

// --- single symbol and character displays ---

namespace
{
// The font of a display: two thirds of its height, top-aligned.
Font displayFont(const Window& rWindow, const Font& rFont)
{
    const long nHeight = rWindow.GetOutputSizePixel().Height();
    Font aFont(rFont);
    aFont.SetSize(Size(0, nHeight - nHeight / 3));
    aFont.SetAlign(ALIGN_TOP);
    return aFont;
}

void drawCentred(Window& rWindow, const rtl::OUString& rText)
{
    const Size aOut = rWindow.GetOutputSizePixel();
    rWindow.DrawText(Point((aOut.Width() - rWindow.GetTextWidth(rText)) / 2,
                           (aOut.Height() - rWindow.GetTextHeight()) / 2),
                     rText);
}
} // namespace

QmShowSymbol::QmShowSymbol(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

void QmShowSymbol::SetSymbol(const QmSymbolDef* pSymbol)
{
    if (pSymbol)
    {
        const Color aTextColor = GetTextColor();
        SetFont(displayFont(*this, pSymbol->GetFace()));
        SetTextColor(aTextColor);
        SetText(rtl::OUString(pSymbol->GetCharacter()));
    }
    Invalidate();
}

void QmShowSymbol::Paint(const Rectangle&)
{
    drawCentred(*this, GetText());
}

void QmShowSymbol::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (rMEvt.GetClicks() > 1)
        maDblClickHdl.Call(this);
    else
        Control::MouseButtonDown(rMEvt);
}

QmShowChar::QmShowChar(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

void QmShowChar::SetCharFont(const Font& rFont)
{
    const Color aTextColor = GetTextColor();
    Font aFont = displayFont(*this, rFont);
    aFont.SetTransparent(true);
    SetFont(aFont);
    SetTextColor(aTextColor);
    Invalidate();
}

void QmShowChar::SetChar(sal_Unicode cChar)
{
    SetText(rtl::OUString(cChar));
    Invalidate();
}

void QmShowChar::Paint(const Rectangle&)
{
    if (!GetText().isEmpty())
        drawCentred(*this, GetText());
}

// --- symbol catalogue ---

namespace
{
enum SymbolDialogControl : sal_uInt16
{
    SYMDLG_FT_SETS = 1,
    SYMDLG_FT_NAME = 2,
    SYMDLG_LB_SETS = 11,
    SYMDLG_GRID = 21,
    SYMDLG_SHOW = 22,
    SYMDLG_BT_EDIT = 31,
    SYMDLG_BT_INSERT = 32,
    SYMDLG_BT_CLOSE = 33
};

void setDisplayColors(Window& rWindow)
{
    const Color aBack = rWindow.GetDisplayBackground().GetColor();
    const bool bDark = aBack.IsDark();
    rWindow.SetBackground(Wallpaper(bDark ? aBack : Color(COL_WHITE)));
    rWindow.SetTextColor(Color(bDark ? COL_WHITE : COL_BLACK));
}
} // namespace

QmSymbolDialog::QmSymbolDialog(Window* pParent, OutputDevice* pFntListDevice,
                               QmSymSetManager& rManager, QfxShell* pViewShell, bool)
    : ModalDialog(pParent, QmResId(RID_SYMBOLDIALOG)),
      mpGrid(QmPlaceControl<QmShowSymbolSet>(*this, SYMDLG_GRID)),
      mpShowSymbol(QmPlaceControl<QmShowSymbol>(*this, SYMDLG_SHOW)), mpViewShell(pViewShell),
      mrManager(rManager), mpFntListDevice(pFntListDevice)
{
    FillSymbolSets();
    if (GetSetBox().GetEntryCount() > 0)
        SelectSymbolSet(GetSetBox().GetEntry(0));
    setDisplayColors(*mpGrid);
    setDisplayColors(*mpShowSymbol);

    GetSetBox().SetSelectHdl(LINK(this, QmSymbolDialog, SymbolSetChangeHdl));
    mpGrid->SetSelectHdl(LINK(this, QmSymbolDialog, SymbolChangeHdl));
    mpGrid->SetDblClickHdl(LINK(this, QmSymbolDialog, SymbolDblClickHdl));
    mpShowSymbol->SetDblClickHdl(LINK(this, QmSymbolDialog, SymbolDblClickHdl));
    GetControl<PushButton>(SYMDLG_BT_INSERT)
        ->SetClickHdl(LINK(this, QmSymbolDialog, InsertClickHdl));
    GetControl<PushButton>(SYMDLG_BT_CLOSE)->SetClickHdl(LINK(this, QmSymbolDialog, CloseClickHdl));
    GetControl<PushButton>(SYMDLG_BT_EDIT)->SetClickHdl(LINK(this, QmSymbolDialog, EditClickHdl));
}

ListBox& QmSymbolDialog::GetSetBox() const
{
    return *GetControl<ListBox>(SYMDLG_LB_SETS);
}

FixedText& QmSymbolDialog::GetSymbolName() const
{
    return *GetControl<FixedText>(SYMDLG_FT_NAME);
}

void QmSymbolDialog::FillSymbolSets()
{
    ListBox& rBox = GetSetBox();
    rBox.Clear();
    rBox.SetNoSelection();
    for (sal_uInt16 i = 0; i < mrManager.GetSymbolSetCount(); ++i)
        rBox.InsertEntry(mrManager.GetSymbolSet(i)->GetName());
}

bool QmSymbolDialog::SelectSymbolSet(const rtl::OUString& rName)
{
    ListBox& rBox = GetSetBox();
    const sal_uInt16 nPos = rBox.GetEntryPos(rName);
    const int nSet = mrManager.SymbolSetIndex(rName);
    if (nPos == LISTBOX_ENTRY_NOTFOUND || nSet < 0)
    {
        rBox.SetNoSelection();
        mpSymSet = nullptr;
        return false;
    }
    rBox.SelectEntryPos(nPos);
    mpSymSet = mrManager.GetSymbolSet(sal_uInt16(nSet));
    mpGrid->SetSymbolSet(*mpSymSet);
    if (mpSymSet->GetCount() > 0)
        SelectSymbol(0);
    return true;
}

const QmSymbolDef* QmSymbolDialog::GetSymbol() const
{
    const sal_uInt16 n = mpGrid->GetSelectSymbol();
    return mpSymSet && n < mpSymSet->GetCount() ? &mpSymSet->GetSymbol(n) : nullptr;
}

void QmSymbolDialog::SelectSymbol(sal_uInt16 nSymbol)
{
    mpGrid->SelectSymbol(nSymbol);
    const QmSymbolDef* pSymbol =
        mpSymSet && nSymbol < mpSymSet->GetCount() ? &mpSymSet->GetSymbol(nSymbol) : nullptr;
    mpShowSymbol->SetSymbol(pSymbol);
    GetSymbolName().SetText(pSymbol ? pSymbol->GetName() : rtl::OUString());
}

IMPL_LINK(QmSymbolDialog, SymbolSetChangeHdl, ListBox*, pBox)
{
    SelectSymbolSet(pBox->GetSelectEntry());
    return 0;
}

IMPL_LINK_NOARG(QmSymbolDialog, SymbolChangeHdl)
{
    SelectSymbol(mpGrid->GetSelectSymbol());
    return 0;
}

IMPL_LINK_NOARG(QmSymbolDialog, SymbolDblClickHdl)
{
    InsertClickHdl(nullptr);
    EndDialog(RET_OK);
    return 0;
}

IMPL_LINK_NOARG(QmSymbolDialog, InsertClickHdl)
{
    const QmSymbolDef* pSymbol = GetSymbol();
    if (!pSymbol || !mpViewShell || !mpViewShell->GetDispatcher())
        return 0;
    const QfxStringItem aItem(SID_INSERTCONFIGNAME, u"%" + pSymbol->GetName());
    mpViewShell->GetDispatcher()->Execute(SID_INSERTCONFIGNAME, QFX_CALLMODE_RECORD, {&aItem});
    return 0;
}

IMPL_LINK_NOARG(QmSymbolDialog, CloseClickHdl)
{
    EndDialog(RET_OK);
    return 0;
}

IMPL_LINK_NOARG(QmSymbolDialog, EditClickHdl)
{
    // The definition dialog is not available yet.
    return 0;
}
