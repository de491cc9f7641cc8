// The symbol catalogue dialog and its displays of symbol sets, symbols and characters.
#include <symdialogs.hxx>

#include <fmtdialogs.hxx>
#include <qmconfig.hxx>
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
#include <shapekit/charmapctrl.hxx>
#include <shapekit/ucsubset.hxx>
#include <uitools/ctrltool.hxx>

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

// The combined name is built from two other members, so these must be declared before it in the
// class. "Bold" and "Italic" give "Bold, Italic".
QmFontStyles::QmFontStyles()
    : maNormal(QmResId(RID_FONTREGULAR).toString()), maBold(QmResId(RID_FONTBOLD).toString()),
      maItalic(QmResId(RID_FONTITALIC).toString()), maBoldItalic(maBold + u", " + maItalic)
{
}

// The index is a pair of bits: 1 stands for italic, 2 for bold. Other values give the empty name.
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
    // A bold upright font gives 2, a bold italic one 2 + 1 = 3.
    return GetStyleName(sal_uInt16((isBold(rFont) ? 2 : 0) + (isItalic(rFont) ? 1 : 0)));
}

const QmFontStyles& QmGetFontStyles()
{
    // Created at the first call, because the names come from the module's resources, which need
    // not be ready during static initialisation.
    static const std::unique_ptr<QmFontStyles> s_pStyles = std::make_unique<QmFontStyles>();
    return *s_pStyles;
}

// The reverse of GetStyleName(): finds the index of the name and reads weight and slant from its
// bits. An empty name keeps index 0, the regular style. An unknown name gets 4, which has neither
// bit set and so is regular as well.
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

// Derives the grid from the control's size and then shrinks the control to whole cells. With cells
// of 21 pixels and 150 by 110 pixels left beside the scroll bar, 7 columns become 6 and there are
// 5 rows, so the grid is 126 by 105.
void QmShowSymbolSet::ImplArrange()
{
    const Size aOut = GetOutputSizePixel();
    // A cell is 16 points high in device pixels, and at least 1, as it is used as a divisor.
    mnLen = std::max(1L, LogicToPixel(Size(0, 16), MapMode(MAP_POINT)).Height());
    long nColumns = (aOut.Width() - guikit::look::SCROLLBAR_SIZE) / mnLen;
    // An odd count above 2 loses a column, so that the grid centres its symbols.
    if (nColumns > 2 && nColumns % 2 != 0)
        --nColumns;
    // A control too small for a cell gets 0 columns or rows, not a negative number. The code that
    // divides by mnColumns checks for 0 first or needs a hit inside the grid.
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
    // The grid works on its own copy, so it can still paint after the manager has replaced its
    // sets.
    maSymbolSet = rSet;
    const long nCount = maSymbolSet.GetCount();
    if (mnColumns && nCount > long(mnColumns) * mnRows)
    {
        // The range counts rows, not symbols. With 6 columns, 5 rows and 40 symbols there are (40
        // + 5) / 6 = 7 rows, so the range ends at 7 - 5 = 2. Up to 30 symbols fit without
        // scrolling.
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

// Maps a symbol to its cell in the scrolled view. With 6 columns, cells of 21 pixels and the view
// scrolled by one row, symbol 14 is the 8th after the first visible one: column 2, row 1, at (42,
// 21). Symbols above the view give an empty rectangle; those below it give one beneath the grid,
// which Paint() uses to stop.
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
    // The colour is read once up front, because the selected cell changes it and each pass has to
    // put it back for the next.
    const Color aTextColor = GetTextColor();
    const long nFirst = mpScrollBar->GetThumbPos() * mnColumns;
    for (long i = nFirst; i < maSymbolSet.GetCount(); ++i)
    {
        const Rectangle aCell = CellRect(sal_uInt16(i));
        // Cells come in rising order, so the first one below the grid ends the painting.
        if (aCell.Top() >= maGridSize.Height())
            break;
        const QmSymbolDef& rSymbol = maSymbolSet.GetSymbol(sal_uInt16(i));
        Font aFont(rSymbol.GetFace());
        // The glyph takes two thirds of the cell, 14 of 21 pixels. The size must be set before the
        // text is measured for centring.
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

// Repaints the old and the new cell. A position past the end keeps the former selection, and an
// empty set has none. The select handler is not called here, so the dialog can call this from that
// handler without a loop.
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
    // Clicks outside the cells, for example in the strip beside or below the grid, and other
    // buttons go to the base class.
    if (!rMEvt.IsLeft() || aPos.X() < 0 || aPos.Y() < 0 || aPos.X() >= maGridSize.Width() ||
        aPos.Y() >= maGridSize.Height())
    {
        Control::MouseButtonDown(rMEvt);
        return;
    }
    // The reverse of CellRect(): with 6 columns, cells of 21 pixels and the view one row down, a
    // click at (50, 30) gives (1 + 1) * 6 + 2 = 14.
    const long n = (aPos.Y() / mnLen + mpScrollBar->GetThumbPos()) * mnColumns + aPos.X() / mnLen;
    SelectSymbol(sal_uInt16(n));
    // The handler also runs for a click on a blank cell after the last symbol; the selection is
    // then unchanged. On a double click it runs before the double-click handler, so the dialog
    // already shows the symbol that is inserted.
    maSelectHdl.Call(this);
    if (rMEvt.GetClicks() > 1)
        maDblClickHdl.Call(this);
}

void QmShowSymbolSet::KeyInput(const KeyEvent& rKEvt)
{
    // Without a selection the keys start from the first symbol.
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
    // Catches moves off both ends. With symbol 2 selected and 6 columns, KEY_UP gives 2 - 6 =
    // 65532 in 16 bits, which is past the end, so symbol 2 stays. KEY_END in an empty set gives
    // 65535 and is caught in the same way.
    if (n >= maSymbolSet.GetCount())
        n = nSel;
    if (mnColumns)
    {
        const long nFirstRow = mpScrollBar->GetThumbPos();
        const long nRow = n / mnColumns;
        // Scrolls only when the new row is out of view, and then asks for that row at the top.
        // This comes before SelectSymbol(), because the cell to repaint depends on the scroll
        // position.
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
    // Paint() reads the scroll position itself, so repainting is all that scrolling takes.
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

// Measures with the font set in the window, so the font must be set before. A text larger than the
// window gets a negative start and stays centred.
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
        // The text colour is saved and set again after SetFont(), so the display keeps its own
        // colour whatever font the symbol brings.
        const Color aTextColor = GetTextColor();
        SetFont(displayFont(*this, pSymbol->GetFace()));
        SetTextColor(aTextColor);
        // The character is kept as the window's text, which is where Paint() reads it.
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
    // Only a double click is handled here; single clicks go on to the base class.
    if (rMEvt.GetClicks() > 1)
        maDblClickHdl.Call(this);
    else
        Control::MouseButtonDown(rMEvt);
}

QmShowChar::QmShowChar(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

void QmShowChar::SetCharFont(const Font& rFont)
{
    // As in QmShowSymbol, the display's text colour outlasts the change of font.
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
    // The text is empty when there is no symbol to show: ShowOldSymbol() clears it to blank the
    // display.
    if (!GetText().isEmpty())
        drawCentred(*this, GetText());
}

// --- symbol catalogue ---

namespace
{
// The controls are fetched by these ids, so they must agree with the dialog's resource.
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

} // namespace

QmSymbolDialog::QmSymbolDialog(Window* pParent, OutputDevice* pFntListDevice,
                               QmSymSetManager& rManager, QfxShell* pViewShell, bool)
    : ModalDialog(pParent, QmResId(RID_SYMBOLDIALOG)),
      mpGrid(QmPlaceControl<QmShowSymbolSet>(*this, SYMDLG_GRID)),
      mpShowSymbol(QmPlaceControl<QmShowSymbol>(*this, SYMDLG_SHOW)), mpViewShell(pViewShell),
      mrManager(rManager), mpFntListDevice(pFntListDevice)
{
    // The lists are filled and the first set is selected by direct calls; the handlers are
    // connected last, when the controls they use are ready.
    FillSymbolSets();
    if (GetSetBox().GetEntryCount() > 0)
        SelectSymbolSet(GetSetBox().GetEntry(0));
    QmSetDisplayColors(*mpGrid);
    QmSetDisplayColors(*mpShowSymbol);

    GetSetBox().SetSelectHdl(LINK(this, QmSymbolDialog, SymbolSetChangeHdl));
    mpGrid->SetSelectHdl(LINK(this, QmSymbolDialog, SymbolChangeHdl));
    mpGrid->SetDblClickHdl(LINK(this, QmSymbolDialog, SymbolDblClickHdl));
    // A double click on the large display inserts the symbol just as one in the grid does.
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

// Lists the sets in the manager's order and leaves none selected, so the caller has to select one
// afterwards.
void QmSymbolDialog::FillSymbolSets()
{
    ListBox& rBox = GetSetBox();
    rBox.Clear();
    rBox.SetNoSelection();
    for (sal_uInt16 i = 0; i < mrManager.GetSymbolSetCount(); ++i)
        rBox.InsertEntry(mrManager.GetSymbolSet(i)->GetName());
}

// The name must be known both to the box and to the manager; if not, the selection and mpSymSet
// are cleared and the result is false. mpSymSet points into the manager and does not own the set.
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
    // The grid needs the new set before a symbol is selected, as it checks positions against its
    // own copy.
    mpGrid->SetSymbolSet(*mpSymSet);
    if (mpSymSet->GetCount() > 0)
        SelectSymbol(0);
    return true;
}

// Returns null without a set or when the grid's position lies outside it, so callers need a single
// check.
const QmSymbolDef* QmSymbolDialog::GetSymbol() const
{
    const sal_uInt16 n = mpGrid->GetSelectSymbol();
    return mpSymSet && n < mpSymSet->GetCount() ? &mpSymSet->GetSymbol(n) : nullptr;
}

// Keeps the grid, the large display and the name in step. Changing the selection in the grid alone
// would leave the other two behind.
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
    // The grid has already selected the symbol; this call brings the large display and the name up
    // to date.
    SelectSymbol(mpGrid->GetSelectSymbol());
    return 0;
}

// Inserts first and then closes the dialog with RET_OK.
IMPL_LINK_NOARG(QmSymbolDialog, SymbolDblClickHdl)
{
    InsertClickHdl(nullptr);
    EndDialog(RET_OK);
    return 0;
}

IMPL_LINK_NOARG(QmSymbolDialog, InsertClickHdl)
{
    const QmSymbolDef* pSymbol = GetSymbol();
    // Without a symbol, a view shell or its dispatcher there is nothing to insert or nowhere to
    // send it.
    if (!pSymbol || !mpViewShell || !mpViewShell->GetDispatcher())
        return 0;
    // In the formula text a symbol is its name after a percent sign: "alpha" is sent as "%alpha".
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
    QmSymDefineDialog aDialog(this, mpFntListDevice, mrManager);
    // The name is copied, because the set behind mpSymSet may be gone once the dialog has run.
    const rtl::OUString aSetName = mpSymSet ? mpSymSet->GetName() : rtl::OUString();
    // On both sides the set comes before the symbol, as a symbol box lists the symbols of the set
    // chosen beside it.
    aDialog.ChooseOldSymbolSet(aSetName);
    aDialog.ChooseOldSymbol(GetSymbolName().GetText());
    aDialog.ChooseSymbolSet(aSetName);
    aDialog.ChooseSymbol(GetSymbolName().GetText());
    const sal_uInt16 nSymbol = mpGrid->GetSelectSymbol();
    // The flag tells whether the dialog really changed something. The list is written first and
    // the flag cleared after, so the same change is not saved again next time.
    if (aDialog.Execute() == RET_OK && mrManager.IsModified())
    {
        QmGetConfig().WriteSymbolList(mrManager.SymbolsToSave());
        mrManager.SetModified(false);
        FillSymbolSets();
    }
    // The manager may have been replaced meanwhile: look the set up again by name.
    if (!SelectSymbolSet(aSetName) && GetSetBox().GetEntryCount() > 0)
        SelectSymbolSet(GetSetBox().GetEntry(0));
    SelectSymbol(nSymbol);
    return 0;
}

// --- symbol definition dialog ---

namespace
{
// As in the catalogue, these ids must agree with the dialog's resource. The old symbol and the new
// one have separate groups of controls.
enum SymDefineControl : sal_uInt16
{
    SYMDEF_FT_OLDSYMBOLS = 1,
    SYMDEF_FT_OLDSETS = 2,
    SYMDEF_FT_FONTS = 3,
    SYMDEF_FT_STYLES = 4,
    SYMDEF_FT_SYMBOLNAME = 5,
    SYMDEF_FT_SETNAME = 6,
    SYMDEF_FT_OLDSYMBOLNAME = 7,
    SYMDEF_FT_OLDSETNAME = 8,
    SYMDEF_FT_SYMBOLS = 9,
    SYMDEF_FT_SETS = 10,
    SYMDEF_CB_OLDSYMBOLS = 11,
    SYMDEF_CB_OLDSETS = 12,
    SYMDEF_CB_STYLES = 13,
    SYMDEF_CB_SYMBOLS = 14,
    SYMDEF_CB_SETS = 15,
    SYMDEF_CHARMAP = 21,
    SYMDEF_SHOW_SYMBOL = 22,
    SYMDEF_SHOW_OLDSYMBOL = 23,
    SYMDEF_LB_FONTS = 31,
    SYMDEF_BT_OK = 41,
    SYMDEF_BT_CANCEL = 42,
    SYMDEF_BT_ADD = 43,
    SYMDEF_BT_CHANGE = 44,
    SYMDEF_BT_DELETE = 45,
    SYMDEF_FT_SUBSETS = 110,
    SYMDEF_LB_SUBSETS = 111
};

// Used for symbol names, which are matched without blanks: "my sym" becomes "mysym".
rtl::OUString withoutBlanks(const rtl::OUString& r)
{
    return r.replaceAll(u" ", u"");
}

// Folds the case of ASCII letters only; other letters must match exactly.
bool equalsIgnoreCase(const rtl::OUString& a, const rtl::OUString& b)
{
    return a.equalsIgnoreAsciiCase(b);
}

} // namespace

QmSymDefineDialog::QmSymDefineDialog(Window* pParent, OutputDevice* pFntListDevice,
                                     QmSymSetManager& rManager, bool)
    : ModalDialog(pParent, QmResId(RID_SYMDEFINEDIALOG)), maSymSetMgrCopy(137),
      mrSymSetMgr(rManager), mpFontList(std::make_unique<FontList>(pFntListDevice)),
      mpCharMap(QmPlaceControl<QvxShowCharSet>(*this, SYMDEF_CHARMAP)),
      mpOldSymbol(QmPlaceControl<QmShowChar>(*this, SYMDEF_SHOW_OLDSYMBOL)),
      mpSymbol(QmPlaceControl<QmShowChar>(*this, SYMDEF_SHOW_SYMBOL))
{
    // The order matters. The font list is filled before TakeSymbolSetManager(), because selecting
    // the first symbol looks up its font there. The handlers are connected once everything has its
    // first value.
    FillFonts();
    if (Fonts().GetEntryCount() > 0)
        SelectFont(Fonts().GetEntry(0), true);
    QmSetDisplayColors(*mpOldSymbol);
    QmSetDisplayColors(*mpSymbol);
    TakeSymbolSetManager(mrSymSetMgr);

    OldSymbols().SetSelectHdl(LINK(this, QmSymDefineDialog, OldSymbolChangeHdl));
    OldSets().SetSelectHdl(LINK(this, QmSymDefineDialog, OldSymbolSetChangeHdl));
    // The five combo boxes share one handler for typed text, and ModifyHdl() tells them apart by
    // address.
    for (ComboBox* p : {&OldSymbols(), &OldSets(), &Symbols(), &Sets(), &Styles()})
        p->SetModifyHdl(LINK(this, QmSymDefineDialog, ModifyHdl));
    Styles().SetSelectHdl(LINK(this, QmSymDefineDialog, StyleChangeHdl));
    Fonts().SetSelectHdl(LINK(this, QmSymDefineDialog, FontChangeHdl));
    Subsets().SetSelectHdl(LINK(this, QmSymDefineDialog, SubsetChangeHdl));
    mpCharMap->SetHighlightHdl(LINK(this, QmSymDefineDialog, CharHighlightHdl));
    AddButton().SetClickHdl(LINK(this, QmSymDefineDialog, AddClickHdl));
    ChangeButton().SetClickHdl(LINK(this, QmSymDefineDialog, ChangeClickHdl));
    DeleteButton().SetClickHdl(LINK(this, QmSymDefineDialog, DeleteClickHdl));
}

QmSymDefineDialog::~QmSymDefineDialog() = default;

// The accessors from here to Label() look the control up by its id at each call, so no pointers to
// the controls are kept.
ComboBox& QmSymDefineDialog::OldSymbols() const
{
    return QmControl<ComboBox>(*this, SYMDEF_CB_OLDSYMBOLS);
}
ComboBox& QmSymDefineDialog::OldSets() const
{
    return QmControl<ComboBox>(*this, SYMDEF_CB_OLDSETS);
}
ComboBox& QmSymDefineDialog::Symbols() const
{
    return QmControl<ComboBox>(*this, SYMDEF_CB_SYMBOLS);
}
ComboBox& QmSymDefineDialog::Sets() const
{
    return QmControl<ComboBox>(*this, SYMDEF_CB_SETS);
}
ComboBox& QmSymDefineDialog::Styles() const
{
    return QmControl<ComboBox>(*this, SYMDEF_CB_STYLES);
}
ListBox& QmSymDefineDialog::Fonts() const
{
    return QmControl<ListBox>(*this, SYMDEF_LB_FONTS);
}
ListBox& QmSymDefineDialog::Subsets() const
{
    return QmControl<ListBox>(*this, SYMDEF_LB_SUBSETS);
}
PushButton& QmSymDefineDialog::AddButton() const
{
    return QmControl<PushButton>(*this, SYMDEF_BT_ADD);
}
PushButton& QmSymDefineDialog::ChangeButton() const
{
    return QmControl<PushButton>(*this, SYMDEF_BT_CHANGE);
}
PushButton& QmSymDefineDialog::DeleteButton() const
{
    return QmControl<PushButton>(*this, SYMDEF_BT_DELETE);
}
FixedText& QmSymDefineDialog::Label(sal_uInt16 nId) const
{
    return QmControl<FixedText>(*this, nId);
}

// The dialog edits a copy of the manager, so leaving it with another result than RET_OK drops the
// changes. On RET_OK a modified copy replaces the contents of the caller's manager: pointers to
// its former sets and symbols are invalid afterwards.
short QmSymDefineDialog::Execute()
{
    const short nResult = ModalDialog::Execute();
    if (nResult == RET_OK && maSymSetMgrCopy.IsModified())
    {
        // Sets left without symbols go; the last first, so the positions stay valid.
        for (int i = maSymSetMgrCopy.GetSymbolSetCount() - 1; i >= 0; --i)
            if (maSymSetMgrCopy.GetSymbolSet(sal_uInt16(i))->GetCount() == 0)
                maSymSetMgrCopy.DeleteSymbolSet(sal_uInt16(i));
        mrSymSetMgr = maSymSetMgrCopy;
        // The caller checks this flag to decide whether to save the symbols.
        mrSymSetMgr.SetModified(true);
    }
    return nResult;
}

void QmSymDefineDialog::TakeSymbolSetManager(const QmSymSetManager& rManager)
{
    maSymSetMgrCopy = rManager;
    // Copying marks the copy as modified. The flag is cleared so that from here on it stands for
    // changes made in the dialog.
    maSymSetMgrCopy.SetModified(false);
    FillSymbolSetBox(OldSets());
    if (OldSets().GetEntryCount() > 0)
        SelectSymbolSetIn(Sets(), OldSets().GetEntry(0), false);
    FillSymbolSetBox(Sets());
    if (Sets().GetEntryCount() > 0)
        SelectSymbolSetIn(Sets(), Sets().GetEntry(0), false);
    // The set boxes must have their texts by now, since FillSymbolBox() finds the set through
    // them.
    FillSymbolBox(OldSymbols());
    FillSymbolBox(Symbols());
    if (Symbols().GetEntryCount() > 0)
        SelectSymbolIn(Symbols(), Symbols().GetEntry(0), false);
    UpdateButtons();
}

// Refills the list from the copy. With bDeleteText the edit field is emptied too; callers that
// must not lose what the user typed pass false.
void QmSymDefineDialog::FillSymbolSetBox(ComboBox& rBox, bool bDeleteText)
{
    rBox.Clear();
    if (bDeleteText)
        rBox.SetText(rtl::OUString());
    for (sal_uInt16 i = 0; i < maSymSetMgrCopy.GetSymbolSetCount(); ++i)
        rBox.InsertEntry(maSymSetMgrCopy.GetSymbolSet(i)->GetName());
}

// Goes by the text in the box, so a name typed for a set that does not exist yet gives null. The
// result points into the edited copy.
QmSymbolSet* QmSymDefineDialog::SymbolSetOf(const ComboBox& rBox) const
{
    const int n = maSymSetMgrCopy.SymbolSetIndex(rBox.GetText());
    return n < 0 ? nullptr : maSymSetMgrCopy.GetSymbolSet(sal_uInt16(n));
}

void QmSymDefineDialog::FillSymbolBox(ComboBox& rBox, bool bDeleteText)
{
    rBox.Clear();
    if (bDeleteText)
        rBox.SetText(rtl::OUString());
    // The box itself tells its side: the old symbol box goes with the old set box, the other one
    // with the new set box. Without a matching set the list stays empty.
    const QmSymbolSet* pSet = SymbolSetOf(&rBox == &OldSymbols() ? OldSets() : Sets());
    if (!pSet)
        return;
    for (sal_uInt16 i = 0; i < pSet->GetCount(); ++i)
        rBox.InsertEntry(pSet->GetSymbol(i).GetName());
}

void QmSymDefineDialog::FillFonts(bool bDeleteText)
{
    ListBox& rBox = Fonts();
    rBox.Clear();
    if (bDeleteText)
        rBox.SetNoSelection();
    for (sal_uInt16 i = 0; i < mpFontList->GetFontNameCount(); ++i)
        rBox.InsertEntry(mpFontList->GetFontName(i).GetName());
}

// Offers the names from QmGetFontStyles(), whichever font is selected, and puts the first one in
// the field. An earlier style choice is lost, so a caller that wants a certain style must set it
// after this. Without a selected font the list stays empty.
void QmSymDefineDialog::FillStyles(bool bDeleteText)
{
    ComboBox& rBox = Styles();
    rBox.Clear();
    if (bDeleteText)
        rBox.SetText(rtl::OUString());
    if (Fonts().GetSelectEntryCount() == 0)
        return;
    const QmFontStyles& rStyles = QmGetFontStyles();
    for (sal_uInt16 i = 0; i < rStyles.GetCount(); ++i)
        rBox.InsertEntry(rStyles.GetStyleName(i));
    rBox.SetText(rBox.GetEntry(0));
}

// Serves both sides. The name is trimmed and looked up; if it is not listed, bDeleteText decides
// whether the text is cleared or stays as the name of a set to be created. The result tells
// whether the name was listed.
bool QmSymDefineDialog::SelectSymbolSetIn(ComboBox& rBox, const rtl::OUString& rName,
                                          bool bDeleteText)
{
    const bool bIsOld = &rBox == &OldSets();
    const rtl::OUString aName = rName.trim();
    rBox.SetText(aName);
    bool bRet = false;
    const sal_uInt16 nPos = rBox.GetEntryPos(aName);
    if (nPos != LISTBOX_ENTRY_NOTFOUND)
    {
        rBox.SetText(rBox.GetEntry(nPos));
        bRet = true;
    }
    else if (bDeleteText)
        rBox.SetText(rtl::OUString());

    Label(bIsOld ? SYMDEF_FT_OLDSETNAME : SYMDEF_FT_SETNAME).SetText(rBox.GetText());
    ComboBox& rSymbols = bIsOld ? OldSymbols() : Symbols();
    // The typed symbol name is left alone, so a symbol can be given another set without entering
    // its name again.
    FillSymbolBox(rSymbols, false);
    // On the old side the first symbol of the set is selected at once. A set without symbols
    // passes an empty name, which clears the old symbol and its labels.
    if (bIsOld)
    {
        const rtl::OUString aFirst =
            OldSymbols().GetEntryCount() > 0 ? OldSymbols().GetEntry(0) : rtl::OUString();
        SelectSymbolIn(OldSymbols(), aFirst, true);
    }
    UpdateButtons();
    return bRet;
}

// Serves both sides, after removing blanks from the name. On the new side a listed name loads
// font, style and character from the symbol; an unlisted one leaves them as they are, ready for a
// new symbol. On the old side the symbol becomes the one that Change and Delete work on.
bool QmSymDefineDialog::SelectSymbolIn(ComboBox& rBox, const rtl::OUString& rName, bool bDeleteText)
{
    const bool bIsOld = &rBox == &OldSymbols();
    const rtl::OUString aName = withoutBlanks(rName);
    rBox.SetText(aName);
    bool bRet = false;
    const sal_uInt16 nPos = rBox.GetEntryPos(aName);
    if (nPos != LISTBOX_ENTRY_NOTFOUND)
    {
        rBox.SetText(rBox.GetEntry(nPos));
        if (!bIsOld)
        {
            // Looks through the whole copy by name, not just through the chosen set.
            if (const QmSymbolDef* pSymbol = maSymSetMgrCopy.SymbolByName(aName))
            {
                const Font& rFont = pSymbol->GetFace();
                // The font comes before the style, because SelectFont() refills the styles and
                // goes back to the first. It may also apply that first style even with bApply
                // false, so the symbol's exact font is set after both. The character is selected
                // last, in the final font.
                SelectFont(rFont.GetName(), false);
                SelectStyle(QmGetFontStyles().GetStyleName(rFont), false);
                mpCharMap->SetFont(rFont);
                mpSymbol->SetCharFont(rFont);
                SelectChar(pSymbol->GetCharacter());
            }
        }
        bRet = true;
    }
    else if (bDeleteText)
        rBox.SetText(rtl::OUString());

    if (bIsOld)
        ShowOldSymbol(bRet ? maSymSetMgrCopy.SymbolByName(aName) : nullptr, OldSets().GetText());
    else
        Label(SYMDEF_FT_SYMBOLNAME).SetText(rBox.GetText());
    UpdateButtons();
    return bRet;
}

void QmSymDefineDialog::ShowOldSymbol(const QmSymbolDef* pSymbol, const rtl::OUString& rSetName)
{
    // A copy is kept instead of a pointer: it stays as the point of comparison when the symbol in
    // the manager is overwritten or deleted.
    mpOrigSymbol = pSymbol ? std::make_unique<QmSymbolDef>(*pSymbol) : nullptr;
    if (pSymbol)
    {
        mpOldSymbol->SetCharFont(pSymbol->GetFace());
        mpOldSymbol->SetChar(pSymbol->GetCharacter());
    }
    else
    {
        mpOldSymbol->SetText(rtl::OUString());
        mpOldSymbol->Invalidate();
    }
    Label(SYMDEF_FT_OLDSYMBOLNAME).SetText(pSymbol ? pSymbol->GetName() : rtl::OUString());
    Label(SYMDEF_FT_OLDSETNAME).SetText(pSymbol ? rSetName : rtl::OUString());
}

// Selects a listed font; an unknown name clears the selection and returns false. In both cases the
// styles are refilled, which empties them when no font is selected.
bool QmSymDefineDialog::SelectFont(const rtl::OUString& rName, bool bApply)
{
    bool bRet = false;
    const sal_uInt16 nPos = Fonts().GetEntryPos(rName);
    if (nPos != LISTBOX_ENTRY_NOTFOUND)
    {
        Fonts().SelectEntryPos(nPos);
        // On the first call the style box is still empty, so this is skipped, and SetSymbolFont()
        // gets an empty style name, which stands for regular.
        if (Styles().GetEntryCount() > 0)
            SelectStyle(Styles().GetEntry(0), true);
        if (bApply)
            SetSymbolFont(Fonts().GetSelectEntry(), Styles().GetText());
        bRet = true;
    }
    else
        Fonts().SetNoSelection();
    FillStyles();
    UpdateButtons();
    return bRet;
}

bool QmSymDefineDialog::SelectStyle(const rtl::OUString& rName, bool bApply)
{
    ComboBox& rBox = Styles();
    bool bRet = false;
    sal_uInt16 nPos = rBox.GetEntryPos(rName);
    // An unknown style falls back to the first entry, so the field holds a listed style whenever
    // there are entries.
    if (nPos == LISTBOX_ENTRY_NOTFOUND && rBox.GetEntryCount() > 0)
        nPos = 0;
    if (nPos != LISTBOX_ENTRY_NOTFOUND)
    {
        rBox.SetText(rBox.GetEntry(nPos));
        if (bApply)
            SetSymbolFont(Fonts().GetSelectEntry(), rBox.GetText());
        bRet = true;
    }
    else
        rBox.SetText(rtl::OUString());
    UpdateButtons();
    return bRet;
}

// Brings the character map, the large display and the list of subsets to one font. The font is
// fetched as regular, and weight and slant are then set from the style name.
void QmSymDefineDialog::SetSymbolFont(const rtl::OUString& rFontName,
                                      const rtl::OUString& rStyleName)
{
    Font aFont = mpFontList->Get(rFontName, WEIGHT_NORMAL, ITALIC_NONE);
    QmApplyStyleName(rStyleName, aFont);
    mpCharMap->SetFont(aFont);
    mpSymbol->SetCharFont(aFont);

    FontCharMap aMap;
    mpCharMap->GetFontCharMap(aMap);
    // The entries of the subset box point to objects of this map, so the list has to be refilled
    // whenever the map is replaced, and the map must live as long as the entries.
    mpSubsetMap = std::make_unique<SubsetMap>(&aMap);
    ListBox& rBox = Subsets();
    rBox.Clear();
    bool bFirst = true;
    while (const Subset* pSubset = mpSubsetMap->GetNextSubset(bFirst))
    {
        bFirst = false;
        const sal_uInt16 nPos = rBox.InsertEntry(pSubset->GetName());
        rBox.SetEntryData(nPos, const_cast<Subset*>(pSubset));
    }
    // A font without known subsets leaves nothing to choose, so the box is disabled until another
    // font fills it.
    if (rBox.GetEntryCount() == 0)
    {
        rBox.SetNoSelection();
        rBox.Enable(false);
    }
    else
    {
        rBox.SelectEntryPos(0);
        rBox.Enable(true);
    }
}

// Sets the map and the large display together. UpdateButtons() follows, because another character
// alone is enough to allow Change.
void QmSymDefineDialog::SelectChar(sal_Unicode cChar)
{
    mpCharMap->SelectCharacter(cChar);
    mpSymbol->SetChar(cChar);
    UpdateButtons();
}

// Compares set, name, font, style and character with the old symbol; one difference is enough.
// Case is ignored for ASCII letters in set, font and style, but not in the symbol's name. Without
// an old symbol the result is true.
bool QmSymDefineDialog::IsSymbolChanged() const
{
    if (!mpOrigSymbol)
        return true;
    const Font& rOldFont = mpOrigSymbol->GetFace();
    return !(equalsIgnoreCase(Sets().GetText(), Label(SYMDEF_FT_OLDSETNAME).GetText()) &&
             Symbols().GetText() == mpOrigSymbol->GetName() &&
             equalsIgnoreCase(Fonts().GetSelectEntry(), rOldFont.GetName()) &&
             equalsIgnoreCase(Styles().GetText(), QmGetFontStyles().GetStyleName(rOldFont)) &&
             mpCharMap->GetSelectCharacter() == mpOrigSymbol->GetCharacter());
}

// With an empty name or set the three buttons are off. Names are unique across the sets, so Add
// needs a free one. Say the old symbol is "alpha": with "alpha" entered, Change needs some other
// difference; with an unused "alpha2", Add and Change are both on; with an existing "beta", both
// are off.
void QmSymDefineDialog::UpdateButtons()
{
    const rtl::OUString aName = Symbols().GetText();
    const rtl::OUString aSetName = Sets().GetText();
    bool bAdd = false, bChange = false, bDelete = false;
    if (!aName.isEmpty() && !aSetName.isEmpty())
    {
        const bool bNameTaken = maSymSetMgrCopy.SymbolByName(aName) != nullptr;
        bAdd = !bNameTaken;
        bDelete = mpOrigSymbol != nullptr;
        if (mpOrigSymbol)
            bChange = aName == mpOrigSymbol->GetName() ? IsSymbolChanged() : !bNameTaken;
    }
    AddButton().Enable(bAdd);
    ChangeButton().Enable(bChange);
    DeleteButton().Enable(bDelete);
}

// The new set is listed in both set boxes, whose typed texts are not cleared here, as the handlers
// still read them. The manager holds its sets through pointers, so the reference stays good when
// further sets are added.
QmSymbolSet& QmSymDefineDialog::SetNamedOrNew(const rtl::OUString& rName)
{
    const int n = maSymSetMgrCopy.SymbolSetIndex(rName);
    if (n >= 0)
        return *maSymSetMgrCopy.GetSymbolSet(sal_uInt16(n));
    const sal_uInt16 nNew = maSymSetMgrCopy.AddSymbolSet(std::make_unique<QmSymbolSet>(rName));
    FillSymbolSetBox(OldSets(), false);
    FillSymbolSetBox(Sets(), false);
    return *maSymSetMgrCopy.GetSymbolSet(nNew);
}

void QmSymDefineDialog::RemoveOldSymbolName(const rtl::OUString& rName)
{
    OldSymbols().SetText(rtl::OUString());
    OldSymbols().RemoveEntry(rName);
    // The new side lists the symbol only if it shows the same set, so its list is left alone
    // otherwise.
    if (OldSets().GetText() == Sets().GetText())
        Symbols().RemoveEntry(rName);
}

// Relies on UpdateButtons() having enabled the button only for an unused name, and does not check
// again.
IMPL_LINK_NOARG(QmSymDefineDialog, AddClickHdl)
{
    const rtl::OUString aName = Symbols().GetText();
    const rtl::OUString aSetName = Sets().GetText();
    QmSymbolSet& rSet = SetNamedOrNew(aSetName);
    rSet.AddSymbol(std::make_unique<QmSymbolDef>(
        aName, mpCharMap->GetFont(), sal_Unicode(mpCharMap->GetSelectCharacter()), aSetName));
    // AddSymbol() does not enter the symbol by name. Without this call UpdateButtons() would take
    // the name for free, and a second click would add it again.
    maSymSetMgrCopy.ChangeSymbolSet(&rSet);
    FillSymbolBox(OldSymbols(), false);
    FillSymbolBox(Symbols(), false);
    UpdateButtons();
    return 0;
}

// Overwrites the old symbol in place. If another set was chosen, the result is then copied to that
// set and removed from the old one. It gives up when there is no old symbol, or its set or
// position is not found.
IMPL_LINK_NOARG(QmSymDefineDialog, ChangeClickHdl)
{
    if (!mpOrigSymbol)
        return 0;
    const rtl::OUString aName = Symbols().GetText();
    const rtl::OUString aSetName = Sets().GetText();
    QmSymbolSet* pOldSet = SymbolSetOf(OldSets());
    QmSymbolSet& rNewSet = SetNamedOrNew(aSetName);
    pOldSet = SymbolSetOf(OldSets()); // adding a set may have moved it
    if (!pOldSet)
        return 0;
    const sal_uInt16 nPos = pOldSet->SymbolIndex(OldSymbols().GetText());
    if (nPos == 0xFFFF)
        return 0;
    // Taken before ShowOldSymbol() drops mpOrigSymbol, since the old name is still needed to clean
    // the lists.
    const rtl::OUString aOldName = mpOrigSymbol->GetName();
    pOldSet->GetSymbol(nPos) =
        QmSymbolDef(aName, mpSymbol->GetFont(), sal_Unicode(mpCharMap->GetSelectCharacter()),
                    pOldSet == &rNewSet ? pOldSet->GetName() : aSetName);
    if (pOldSet != &rNewSet)
    {
        rNewSet.AddSymbol(std::make_unique<QmSymbolDef>(pOldSet->GetSymbol(nPos)));
        pOldSet->DeleteSymbol(nPos);
        RemoveOldSymbolName(aOldName);
        ShowOldSymbol(nullptr, rtl::OUString());
    }
    // The name decides the bucket in the hash table, so a renamed symbol is found only after this
    // rebuild. It must come before UpdateButtons(), which looks names up.
    maSymSetMgrCopy.ChangeSymbolSet(&rNewSet);
    UpdateButtons();
    return 0;
}

IMPL_LINK_NOARG(QmSymDefineDialog, DeleteClickHdl)
{
    if (!mpOrigSymbol)
        return 0;
    // Name and position are read first, because ShowOldSymbol() below resets mpOrigSymbol. A set
    // that loses its last symbol stays in the copy until Execute() removes it.
    const rtl::OUString aOldName = mpOrigSymbol->GetName();
    QmSymbolSet* pSet = SymbolSetOf(OldSets());
    const sal_uInt16 nPos = pSet ? pSet->SymbolIndex(aOldName) : 0xFFFF;
    ShowOldSymbol(nullptr, rtl::OUString());
    if (nPos != 0xFFFF)
    {
        pSet->DeleteSymbol(nPos);
        maSymSetMgrCopy.ChangeSymbolSet(pSet);
    }
    RemoveOldSymbolName(aOldName);
    UpdateButtons();
    return 0;
}

IMPL_LINK(QmSymDefineDialog, OldSymbolChangeHdl, ComboBox*, pBox)
{
    SelectSymbolIn(OldSymbols(), pBox->GetText(), false);
    return 0;
}

IMPL_LINK(QmSymDefineDialog, OldSymbolSetChangeHdl, ComboBox*, pBox)
{
    SelectSymbolSetIn(OldSets(), pBox->GetText(), false);
    return 0;
}

IMPL_LINK(QmSymDefineDialog, ModifyHdl, ComboBox*, pBox)
{
    // The user's text selection in the box stays across the update.
    const Selection aSelection = pBox->GetSelection();
    // On the new side unlisted text stays, as it may name a new symbol or set. An unlisted style
    // is replaced by the first one.
    if (pBox == &Symbols())
        SelectSymbolIn(Symbols(), pBox->GetText(), false);
    else if (pBox == &Sets())
        SelectSymbolSetIn(Sets(), pBox->GetText(), false);
    else if (pBox == &OldSymbols())
        SelectSymbolIn(OldSymbols(), pBox->GetText(), true); // only listed names on the old side
    else if (pBox == &OldSets())
        SelectSymbolSetIn(OldSets(), pBox->GetText(), true);
    else if (pBox == &Styles())
        SelectStyle(pBox->GetText(), true);
    // The calls above write the box's text again, which would otherwise disturb the cursor while
    // the user is typing.
    pBox->SetSelection(aSelection);
    UpdateButtons();
    return 0;
}

IMPL_LINK(QmSymDefineDialog, FontChangeHdl, ListBox*, pBox)
{
    SelectFont(pBox->GetSelectEntry(), true);
    return 0;
}

IMPL_LINK(QmSymDefineDialog, SubsetChangeHdl, ListBox*, pBox)
{
    const sal_uInt16 nPos = pBox->GetSelectEntryPos();
    // Without a selected entry there is no subset pointer to follow.
    if (nPos == LISTBOX_ENTRY_NOTFOUND)
        return 0;
    const auto* pSubset = static_cast<const Subset*>(pBox->GetEntryData(nPos));
    FontCharMap aMap;
    mpCharMap->GetFontCharMap(aMap);
    sal_uInt32 c = pSubset->GetRangeMin();
    // The font may lack the first character of the subset's range; the map then gives the next one
    // to select.
    if (!aMap.HasChar(c))
        c = aMap.GetNextChar(c);
    mpCharMap->SelectCharacter(c);
    return 0;
}

IMPL_LINK(QmSymDefineDialog, StyleChangeHdl, ComboBox*, pBox)
{
    SelectStyle(pBox->GetText(), true);
    return 0;
}

IMPL_LINK_NOARG(QmSymDefineDialog, CharHighlightHdl)
{
    const sal_uInt32 c = mpCharMap->GetSelectCharacter();
    ListBox& rBox = Subsets();
    rBox.SetNoSelection();
    // Characters outside the known subsets leave the box without a selection. The map is null
    // until SetSymbolFont() has run, which is checked here.
    if (const Subset* pSubset = mpSubsetMap ? mpSubsetMap->GetSubsetByUnicode(c) : nullptr)
        rBox.SelectEntryPos(rBox.GetEntryPos(pSubset));
    mpSymbol->SetChar(sal_Unicode(c));
    // The highlighted character is part of what IsSymbolChanged() compares, so the Change button
    // may have to switch.
    UpdateButtons();
    return 0;
}
