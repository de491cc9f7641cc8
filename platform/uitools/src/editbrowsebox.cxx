// The browse box and its cell editing. The box paints the title row and every visible cell
// (through the derived class's PaintCell after SeekRow); the data window lies over the cells
// without a background of its own, carries the cell editors and hands its clicks to the box.
#include <uitools/editbrowsebox.hxx>

#include <guikit/accessible.hxx>
#include <guikit/menu.hxx>

#include <algorithm>
#include <cassert>

using rtl::OUString;

namespace
{
// Kept free on the left and right of titles and cells; the automatic widths add it twice.
constexpr long CELL_MARGIN = 3;
// How near a title's right edge a press sizes the column instead of selecting it.
constexpr long SIZE_GRIP = 3;
// The floor for dragging only; SetColumnWidth itself accepts anything from 1.
constexpr long MIN_COLUMN_WIDTH = 10;
} // namespace

// ---- BrowserDataWin ------------------------------------------------------------------------

BrowserDataWin::BrowserDataWin(BrowseBox* pParent) : Window(pParent, 0), mpBox(pParent) {}

void BrowserDataWin::MouseButtonDown(const MouseEvent& rMEvt)
{
    // The data window begins below the title row, while the box's hit tests count from its own
    // top. Without the added height a click on the first row would land in the titles.
    const Point aPos(rMEvt.GetPosPixel().X(), rMEvt.GetPosPixel().Y() + BrowseBox::TITLE_HEIGHT);
    mpBox->ImplDataMouseDown(MouseEvent(aPos, rMEvt.GetClicks(), rMEvt.GetMode(),
                                        rMEvt.GetButtons(), rMEvt.GetModifier()));
}

// ---- BrowseBox -----------------------------------------------------------------------------

BrowseBox::BrowseBox(Window* pParent, WinBits nStyle, BrowserMode nMode)
    : Control(pParent, nStyle | WB_TABSTOP), mpDataWin(new BrowserDataWin(this)), mnMode(nMode),
      mpHScroll(new ScrollBar(this, WB_HORZ))
{
    mpDataWin->Show();
    // The bar stays hidden until ImplUpdateScrollBar finds that the columns need it.
    mpHScroll->SetScrollHdl(LINK(this, BrowseBox, ScrollHdl));
    mpHScroll->Hide();
}

BrowseBox::~BrowseBox() = default;

void BrowseBox::SetMode(BrowserMode nMode)
{
    mnMode = nMode;
    ImplUpdateScrollBar();
    Invalidate();
}

// Ids must be unique and not 0, since 0 stands for no current column. A position past the end
// appends.
void BrowseBox::InsertDataColumn(sal_uInt16 nItemId, const OUString& rText, long nWidth,
                                 sal_uInt16 nBits, sal_uInt16 nPos)
{
    assert(nItemId != 0 && GetColumnPos(nItemId) == BROWSER_INVALIDID);
    Column aColumn{nItemId, rText, nWidth, nBits, false};
    if (nPos >= maColumns.size())
        maColumns.push_back(aColumn);
    else
        maColumns.insert(maColumns.begin() + nPos, aColumn);
    // The first column inserted gets the cursor; until then GoToRow finds no column and fails.
    if (mnCurColId == 0)
        mnCurColId = nItemId;
    ImplUpdateScrollBar();
    Invalidate();
}

// Rows and their selection stay. With the current column back at 0, the next column inserted takes
// the cursor again.
void BrowseBox::RemoveColumns()
{
    maColumns.clear();
    maSelectedCols.clear();
    mnCurColId = 0;
    mnFirstScrollCol = 0;
    ImplUpdateScrollBar();
    Invalidate();
}

// nPos is where the column ends up, counted without it: moving A in A B C D to 2 gives B C A D.
// Frozen columns neither move nor give up their place.
void BrowseBox::SetColumnPos(sal_uInt16 nId, sal_uInt16 nPos)
{
    const sal_uInt16 nOld = GetColumnPos(nId);
    if (nOld == BROWSER_INVALIDID || nPos >= maColumns.size() || nOld == nPos ||
        maColumns[nOld].bFrozen || maColumns[nPos].bFrozen)
        return;
    const Column aColumn = maColumns[nOld];
    maColumns.erase(maColumns.begin() + nOld);
    maColumns.insert(maColumns.begin() + nPos, aColumn);
    Invalidate();
}

sal_uInt16 BrowseBox::GetColumnId(sal_uInt16 nPos) const
{
    return nPos < maColumns.size() ? maColumns[nPos].nId : BROWSER_INVALIDID;
}

// The reverse of GetColumnId. Ids stay with a column while positions change, so cursor, selection
// and drags hold ids and look the position up here when needed.
sal_uInt16 BrowseBox::GetColumnPos(sal_uInt16 nId) const
{
    for (size_t i = 0; i < maColumns.size(); ++i)
        if (maColumns[i].nId == nId)
            return sal_uInt16(i);
    return BROWSER_INVALIDID;
}

void BrowseBox::SetColumnTitle(sal_uInt16 nId, const OUString& rTitle)
{
    const sal_uInt16 nPos = GetColumnPos(nId);
    if (nPos == BROWSER_INVALIDID)
        return;
    maColumns[nPos].aTitle = rTitle;
    Invalidate();
}

OUString BrowseBox::GetColumnTitle(sal_uInt16 nId) const
{
    const sal_uInt16 nPos = GetColumnPos(nId);
    return nPos == BROWSER_INVALIDID ? OUString() : maColumns[nPos].aTitle;
}

void BrowseBox::SetColumnWidth(sal_uInt16 nId, long nWidth)
{
    const sal_uInt16 nPos = GetColumnPos(nId);
    if (nPos == BROWSER_INVALIDID || nWidth < 1)
        return;
    maColumns[nPos].nWidth = nWidth;
    ImplUpdateScrollBar();
    Invalidate();
    // Called last, when the new layout is in force, so that an override can place things by it.
    // EditBrowseBox moves its open editor this way.
    ColumnResized(nId);
}

long BrowseBox::GetColumnWidth(sal_uInt16 nId) const
{
    const sal_uInt16 nPos = GetColumnPos(nId);
    return nPos == BROWSER_INVALIDID ? 0 : maColumns[nPos].nWidth;
}

long BrowseBox::GetAutoColumnWidth(sal_uInt16 nId)
{
    const sal_uInt16 nPos = GetColumnPos(nId);
    if (nPos == BROWSER_INVALIDID)
        return 0;
    // Starts from the title's width and widens to the longest text. It asks for the text of every
    // row, not just the visible ones, so the cost grows with the row count.
    long nWidth = GetDefaultColumnWidth(maColumns[nPos].aTitle);
    for (long nRow = 0; nRow < mnRowCount; ++nRow)
        nWidth = std::max(nWidth, GetTextWidth(GetCellText(nRow, nId)) + 2 * CELL_MARGIN);
    return nWidth;
}

long BrowseBox::GetDefaultColumnWidth(const OUString& rTitle) const
{
    return GetTextWidth(rTitle) + 2 * CELL_MARGIN;
}

void BrowseBox::FreezeColumn(sal_uInt16 nId, bool bFreeze)
{
    const sal_uInt16 nPos = GetColumnPos(nId);
    if (nPos == BROWSER_INVALIDID)
        return;
    // The stored position stays the same; ImplShownPositions moves frozen columns to the left when
    // it lays out the box.
    maColumns[nPos].bFrozen = bFreeze;
    Invalidate();
}

bool BrowseBox::IsFrozen(sal_uInt16 nId) const
{
    const sal_uInt16 nPos = GetColumnPos(nId);
    return nPos != BROWSER_INVALIDID && maColumns[nPos].bFrozen;
}

// A positive nDelta means rows inserted at nRow, a negative one rows removed from there. Removing
// 2 rows at 3 drops 3 and 4 from the selection, and 5 becomes 3.
void BrowseBox::ImplShiftSelection(long nRow, long nDelta)
{
    // Selected rows keep their selection where they move to; removed ones lose it.
    std::set<long> aMoved;
    for (long n : maSelectedRows)
        if (n < nRow)
            aMoved.insert(n);
        else if (nDelta > 0 || n >= nRow - nDelta)
            aMoved.insert(n + nDelta);
    maSelectedRows.swap(aMoved);
    // The anchor's row may have moved or gone, so the next Shift click must not extend from it.
    mnSelectAnchor = BROWSER_ENDOFSELECTION;
}

void BrowseBox::RowInserted(long nRow, long nNumRows, bool bDoPaint)
{
    if (nNumRows <= 0)
        return;
    // The row count itself is a valid place: it appends.
    nRow = std::clamp(nRow, 0L, mnRowCount);
    mnRowCount += nNumRows;
    ImplShiftSelection(nRow, nNumRows);
    // A box that had no current row gets row 0. Otherwise a cursor at or below the insertion moves
    // down with its row.
    if (mnCurRow == BROWSER_ENDOFSELECTION)
        mnCurRow = 0;
    else if (mnCurRow >= nRow)
        mnCurRow += nNumRows;
    if (bDoPaint)
        Invalidate();
}

void BrowseBox::RowRemoved(long nRow, long nNumRows, bool bDoPaint)
{
    if (nRow < 0 || nRow >= mnRowCount || nNumRows <= 0)
        return;
    // Cut to the rows that exist, so that the count cannot go below zero.
    nNumRows = std::min(nNumRows, mnRowCount - nRow);
    mnRowCount -= nNumRows;
    ImplShiftSelection(nRow, -nNumRows);
    // With 10 rows and 3 to 5 removed, a cursor on 7 goes to 4, while one on 4 stays and is now on
    // the former row 7. With 8 and 9 removed, a cursor on 9 goes to the new last row, 7.
    if (mnRowCount == 0)
        mnCurRow = BROWSER_ENDOFSELECTION;
    else if (mnCurRow >= nRow + nNumRows)
        mnCurRow -= nNumRows;
    else if (mnCurRow >= mnRowCount)
        mnCurRow = mnRowCount - 1;
    mnTopRow = std::min(mnTopRow, std::max(0L, mnRowCount - 1));
    if (bDoPaint)
        Invalidate();
}

// The base lets every move happen. An override that returns false keeps the cursor where it is.
bool BrowseBox::CursorMoving(long, sal_uInt16)
{
    return true;
}

// The GoTo methods all end here. The result tells whether the cursor is on the cell afterwards, so
// a move to the cell it is already on succeeds without calling CursorMoving or CursorMoved.
bool BrowseBox::ImplGoTo(long nRow, sal_uInt16 nColId)
{
    if (nRow < 0 || nRow >= mnRowCount || GetColumnPos(nColId) == BROWSER_INVALIDID)
        return false;
    if (IsCursorAt(nRow, nColId))
        return true;
    // Asked before anything changes, so a refusal leaves cursor and scroll position untouched.
    if (!CursorMoving(nRow, nColId))
        return false;
    mnCurRow = nRow;
    mnCurColId = nColId;
    ImplMakeVisible(nRow);
    MakeColumnVisible(nColId);
    Invalidate();
    // Last, because overrides work with the new cursor and the scrolled layout; EditBrowseBox
    // opens its editor here.
    CursorMoved();
    return true;
}

bool BrowseBox::GoToRow(long nRow)
{
    return ImplGoTo(nRow, mnCurColId);
}

bool BrowseBox::GoToColumnId(sal_uInt16 nColId)
{
    return ImplGoTo(mnCurRow, nColId);
}

bool BrowseBox::GoToRowColumnId(long nRow, sal_uInt16 nColId)
{
    return ImplGoTo(nRow, nColId);
}

// nPos counts in the full column list, frozen ones included. Scrolled comes after the update so
// that an open editor can follow its cell.
void BrowseBox::SetFirstScrollColumn(sal_uInt16 nPos)
{
    mnFirstScrollCol = nPos;
    ImplUpdateScrollBar();
    Invalidate();
    Scrolled();
}

void BrowseBox::MakeColumnVisible(sal_uInt16 nColId)
{
    const sal_uInt16 nPos = GetColumnPos(nColId);
    // Frozen columns are shown at any scroll position, so there is nothing to do for them.
    if (!(mnMode & BROWSER_AUTO_HSCROLL) || nPos == BROWSER_INVALIDID || maColumns[nPos].bFrozen)
        return;
    sal_uInt16 nFirst = mnFirstScrollCol;
    if (nPos < nFirst)
        nFirst = nPos;
    else
    {
        // Left columns go out of sight until the column's right edge is inside the box, or
        // the column itself is the first shown.
        long nFrozen = 0;
        for (const Column& rColumn : maColumns)
            nFrozen += rColumn.bFrozen ? rColumn.nWidth : 0;
        const long nRoom = GetOutputSizePixel().Width() - nFrozen;
        const auto right = [this, nPos](sal_uInt16 nFrom)
        {
            long n = 0;
            for (sal_uInt16 i = nFrom; i <= nPos; ++i)
                n += maColumns[i].bFrozen ? 0 : maColumns[i].nWidth;
            return n;
        };
        // With room for 100 and columns of 60, 50 and 40, reaching the third from the first needs
        // 150, so one column goes; the remaining 90 fit.
        while (nFirst < nPos && right(nFirst) > nRoom)
            ++nFirst;
    }
    if (nFirst != mnFirstScrollCol)
        SetFirstScrollColumn(nFirst);
}

// Frozen columns are counted too: the sum is compared with the width of the whole box.
long BrowseBox::ImplScrollableWidth() const
{
    long nWidth = 0;
    for (const Column& rColumn : maColumns)
        nWidth += rColumn.nWidth;
    return nWidth;
}

// Depends on whether the scroll bar is visible at the moment, so the bar has to be shown or hidden
// before this is used for a layout.
long BrowseBox::ImplDataHeight() const
{
    const long nBar = mpHScroll->IsVisible() ? mpHScroll->GetSizePixel().Height() : 0;
    return std::max(0L, GetOutputSizePixel().Height() - TITLE_HEIGHT - nBar);
}

void BrowseBox::ImplUpdateScrollBar()
{
    const Size aSize = GetOutputSizePixel();
    // A box that is already scrolled keeps its bar even when everything would fit, as otherwise
    // the columns on the left could not be brought back with it.
    const bool bShow = (mnMode & BROWSER_AUTO_HSCROLL) && aSize.Width() > 0 &&
                       (ImplScrollableWidth() > aSize.Width() || mnFirstScrollCol > 0);
    if (bShow)
    {
        const long nBar = mpHScroll->GetOptimalSize().Height();
        mpHScroll->SetPosSizePixel(Point(0, aSize.Height() - nBar), Size(aSize.Width(), nBar));
        // The thumb counts columns: the range is every position, the visible size those shown.
        long nShown = 0;
        long nX = 0;
        for (sal_uInt16 nPos : ImplShownPositions())
        {
            // Frozen columns take up room but are not counted, and neither is a column cut off at
            // the right edge.
            nX += maColumns[nPos].nWidth;
            nShown += nX <= aSize.Width() && !maColumns[nPos].bFrozen ? 1 : 0;
        }
        mpHScroll->SetRange(Range(0, long(maColumns.size())));
        mpHScroll->SetVisibleSize(std::max(1L, nShown));
        mpHScroll->SetThumbPos(mnFirstScrollCol);
        mpHScroll->SetLineSize(1);
        mpHScroll->SetPageSize(std::max(1L, nShown));
    }
    if (bShow != mpHScroll->IsVisible())
    {
        // The bar changes first, since ImplDataHeight subtracts its height only while it is
        // visible.
        mpHScroll->Show(bShow);
        mpDataWin->SetPosSizePixel(Point(0, TITLE_HEIGHT), Size(aSize.Width(), ImplDataHeight()));
    }
}

IMPL_LINK(BrowseBox, ScrollHdl, ScrollBar*, pBar)
{
    // The bar already stands at the new position, so the column is set directly and the bar is not
    // laid out again.
    if (pBar->GetThumbPos() != mnFirstScrollCol)
    {
        mnFirstScrollCol = sal_uInt16(pBar->GetThumbPos());
        Invalidate();
        Scrolled();
    }
    return 0;
}

void BrowseBox::SetTopRow(long nRow)
{
    // In an empty box the top row is 0.
    mnTopRow = std::clamp(nRow, 0L, std::max(0L, mnRowCount - 1));
    Invalidate();
}

long BrowseBox::GetVisibleRows() const
{
    // Whole rows only, and at least one, so that paging moves the cursor even in a very low box.
    return std::max(1L, ImplDataHeight() / ROW_HEIGHT);
}

// Scrolls no further than needed: with 5 visible rows and top row 0, row 7 gives top row 3, which
// shows 3 to 7. A row already in view changes nothing.
void BrowseBox::ImplMakeVisible(long nRow)
{
    if (nRow < mnTopRow)
        mnTopRow = nRow;
    else if (nRow >= mnTopRow + GetVisibleRows())
        mnTopRow = nRow - GetVisibleRows() + 1;
}

// The order from left to right: frozen columns first, then the others from the first scrolled one
// on. Painting, cell rectangles and hit tests all walk this list, so they agree on where a column
// is.
std::vector<sal_uInt16> BrowseBox::ImplShownPositions() const
{
    std::vector<sal_uInt16> aShown;
    for (size_t i = 0; i < maColumns.size(); ++i)
        if (maColumns[i].bFrozen)
            aShown.push_back(sal_uInt16(i));
    // Frozen columns behind the scroll position are already in the list and must not appear twice.
    for (size_t i = mnFirstScrollCol; i < maColumns.size(); ++i)
        if (!maColumns[i].bFrozen)
            aShown.push_back(sal_uInt16(i));
    return aShown;
}

// In the box's coordinates, title row included. A column that is not shown gives an empty
// rectangle, which EditBrowseBox::Scrolled takes as the sign to close its editor. The row is not
// checked.
Rectangle BrowseBox::GetFieldRectPixel(long nRow, sal_uInt16 nColId) const
{
    long nX = 0;
    for (sal_uInt16 nPos : ImplShownPositions())
    {
        const Column& rColumn = maColumns[nPos];
        if (rColumn.nId == nColId)
            return Rectangle(Point(nX, TITLE_HEIGHT + (nRow - mnTopRow) * ROW_HEIGHT),
                             Size(rColumn.nWidth, ROW_HEIGHT));
        nX += rColumn.nWidth;
    }
    return Rectangle();
}

// Gives -1 in the title row. Below the last row the result is past the row count, so callers have
// to compare it.
long BrowseBox::GetRowAtYPosPixel(long nY) const
{
    if (nY < TITLE_HEIGHT)
        return -1;
    return mnTopRow + (nY - TITLE_HEIGHT) / ROW_HEIGHT;
}

sal_uInt16 BrowseBox::GetColumnAtXPosPixel(long nX) const
{
    long nLeft = 0;
    for (sal_uInt16 nPos : ImplShownPositions())
    {
        nLeft += maColumns[nPos].nWidth;
        // A column's right edge belongs to its neighbour: with a first width of 80, x = 79 is the
        // first column and x = 80 the second.
        if (nX < nLeft)
            return maColumns[nPos].nId;
    }
    return BROWSER_INVALIDID;
}

// For derived classes to override. The column's automatic width and the accessible name of a cell
// are taken from this text.
OUString BrowseBox::GetCellText(long, sal_uInt16) const
{
    return OUString();
}

AccessibleCell BrowseBox::CreateAccessibleCell(long nRow, sal_uInt16 nColId)
{
    AccessibleCell aCell;
    aCell.aName = GetCellText(nRow, nColId);
    aCell.nStates = ACCESSIBLE_STATE_VISIBLE | ACCESSIBLE_STATE_FOCUSABLE;
    if (IsEnabled())
        aCell.nStates |= ACCESSIBLE_STATE_ENABLED;
    if (IsCursorAt(nRow, nColId))
        aCell.nStates |= ACCESSIBLE_STATE_FOCUSED;
    return aCell;
}

// Draws the field, then the titles, then row by row the cells. The cells come from the derived
// class, which is put on each row by SeekRow before its PaintCell calls.
void BrowseBox::Paint(const Rectangle&)
{
    const Size aSize = GetOutputSizePixel();
    SetLineColor(Color(guikit::look::SHADOW));
    SetFillColor(Color(guikit::look::FIELD));
    DrawRect(Rectangle(Point(), aSize));
    long nX = 0;
    for (sal_uInt16 nPos : ImplShownPositions())
    {
        const Column& rColumn = maColumns[nPos];
        SetLineColor(Color(guikit::look::SHADOW));
        SetFillColor(Color(IsColumnSelected(rColumn.nId) && !(mnMode & BROWSER_HIDESELECT)
                               ? guikit::look::HIGHLIGHT
                               : guikit::look::FACE));
        DrawRect(Rectangle(Point(nX, 0), Size(rColumn.nWidth, TITLE_HEIGHT)));
        ImplDrawText(Rectangle(Point(nX + CELL_MARGIN, 0),
                               Size(rColumn.nWidth - 2 * CELL_MARGIN, TITLE_HEIGHT)),
                     rColumn.aTitle, TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER | TEXT_DRAW_CLIP);
        nX += rColumn.nWidth;
    }
    // One more than the whole rows that fit, so that a row cut off at the bottom is painted too.
    const long nLastRow = std::min(mnRowCount, mnTopRow + GetVisibleRows() + 1);
    for (long nRow = mnTopRow; nRow < nLastRow; ++nRow)
    {
        // A row the derived class cannot go to is left as blank field.
        if (!SeekRow(nRow))
            continue;
        for (sal_uInt16 nPos : ImplShownPositions())
        {
            const sal_uInt16 nId = maColumns[nPos].nId;
            const Rectangle aCell = GetFieldRectPixel(nRow, nId);
            const bool bSelected =
                (IsRowSelected(nRow) || IsColumnSelected(nId)) && !(mnMode & BROWSER_HIDESELECT);
            SetLineColor();
            SetFillColor(Color(bSelected ? guikit::look::HIGHLIGHT : guikit::look::FIELD));
            DrawRect(aCell);
            SetTextColor(Color(!IsEnabled() ? guikit::look::DISABLED_TEXT
                               : bSelected  ? guikit::look::FIELD
                                            : guikit::look::TEXT));
            PaintCell(*this,
                      Rectangle(Point(aCell.Left() + CELL_MARGIN, aCell.Top() + 2),
                                Size(aCell.GetWidth() - 2 * CELL_MARGIN, aCell.GetHeight() - 4)),
                      nId);
            // Set again because PaintCell may have changed the colours of the device.
            SetLineColor(Color(guikit::look::SHADOW));
            if (mnMode & BROWSER_HLINES)
                DrawLine(aCell.BottomLeft(), aCell.BottomRight());
            if (mnMode & BROWSER_VLINES)
                DrawLine(aCell.TopRight(), aCell.BottomRight());
            if (IsCursorAt(nRow, nId) && !(mnMode & BROWSER_HIDECURSOR))
            {
                SetLineColor(Color(guikit::look::HIGHLIGHT));
                // The cursor is a frame without a fill, drawn last: a fill would cover the cell
                // just painted.
                SetFillColor();
                DrawRect(aCell);
            }
        }
    }
}

void BrowseBox::Resize()
{
    // Goes first, as the data window's height depends on whether the bar is shown.
    ImplUpdateScrollBar();
    mpDataWin->SetPosSizePixel(Point(0, TITLE_HEIGHT),
                               Size(GetOutputSizePixel().Width(), ImplDataHeight()));
    // A lower box may have pushed the cursor's row out of view. Without a current row this looks
    // after row 0.
    ImplMakeVisible(std::max(0L, mnCurRow));
}

// Runs through the columns by stored position, wrapping from the last one to the first of the next
// row, and backwards likewise. False at either end of the grid or after a refused move lets the
// caller pass the key on.
bool BrowseBox::TabTravel(bool bForward)
{
    const sal_uInt16 nPos = GetColumnPos(mnCurColId);
    if (nPos == BROWSER_INVALIDID || mnCurRow < 0)
        return false;
    if (bForward)
    {
        if (nPos + 1 < ColCount())
            return GoToColumnId(GetColumnId(nPos + 1));
        return mnCurRow + 1 < mnRowCount && GoToRowColumnId(mnCurRow + 1, GetColumnId(0));
    }
    if (nPos > 0)
        return GoToColumnId(GetColumnId(nPos - 1));
    return mnCurRow > 0 && GoToRowColumnId(mnCurRow - 1, GetColumnId(ColCount() - 1));
}

void BrowseBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    const sal_uInt16 nPos = GetColumnPos(mnCurColId);
    bool bDone = false;
    // Keys with Mod1 or Mod2 are not cursor keys here and go on to Control.
    if (!rCode.IsMod1() && !rCode.IsMod2())
    {
        switch (rCode.GetCode())
        {
        case KEY_DOWN:
            // No range check is needed: ImplGoTo refuses a row outside the grid, and the unused
            // key then goes to Control.
            bDone = GoToRow(mnCurRow + 1);
            break;
        case KEY_UP:
            bDone = GoToRow(mnCurRow - 1);
            break;
        case KEY_PAGEDOWN:
            // Stops at the last row. On that row the move counts as done, so the key is used up,
            // unlike KEY_DOWN there.
            bDone = GoToRow(std::min(mnRowCount - 1, mnCurRow + GetVisibleRows()));
            break;
        case KEY_PAGEUP:
            bDone = GoToRow(std::max(0L, mnCurRow - GetVisibleRows()));
            break;
        case KEY_RIGHT:
            bDone = nPos + 1 < ColCount() && GoToColumnId(GetColumnId(nPos + 1));
            break;
        case KEY_LEFT:
            bDone = nPos != BROWSER_INVALIDID && nPos > 0 && GoToColumnId(GetColumnId(nPos - 1));
            break;
        case KEY_TAB:
            bDone = TabTravel(!rCode.IsShift());
            break;
        default:
            break;
        }
    }
    if (!bDone)
        Control::KeyInput(rKEvt);
}

void BrowseBox::MouseButtonDown(const MouseEvent& rMEvt)
{
    // Everything but a left press on the titles goes to the data side, which ignores the other
    // buttons.
    if (rMEvt.IsLeft() && rMEvt.GetPosPixel().Y() < TITLE_HEIGHT)
        ImplTitleMouseDown(rMEvt);
    else
        ImplDataMouseDown(rMEvt);
}

sal_uInt16 BrowseBox::ImplSizingColumnAt(long nX) const
{
    long nRight = 0;
    for (sal_uInt16 nPos : ImplShownPositions())
    {
        nRight += maColumns[nPos].nWidth;
        // The grip reaches to both sides of the edge: with a right edge at 80, presses from 77 to
        // 83 size that column.
        if (std::abs(nX - nRight) <= SIZE_GRIP)
            return maColumns[nPos].nId;
    }
    return BROWSER_INVALIDID;
}

void BrowseBox::ImplTitleMouseDown(const MouseEvent& rMEvt)
{
    GrabFocus();
    const long nX = rMEvt.GetPosPixel().X();
    // Tested before the column under the pointer, since the grip overlaps the titles on both sides
    // of an edge.
    const sal_uInt16 nSizeId = ImplSizingColumnAt(nX);
    if (nSizeId != BROWSER_INVALIDID)
    {
        meDrag = TitleDrag::Size;
        mnDragColId = nSizeId;
        // MouseMove works out each width from this start and not from the last one, so the edge
        // stays with the pointer.
        mnDragStartX = nX;
        mnDragStartWidth = GetColumnWidth(nSizeId);
        CaptureMouse();
        return;
    }
    const sal_uInt16 nColId = GetColumnAtXPosPixel(nX);
    if (nColId == BROWSER_INVALIDID || IsFrozen(nColId) || !(mnMode & BROWSER_COLUMNSELECTION))
        return;
    // The move can be refused, for instance when an edited value is not accepted; the selection
    // then stays as it was. A grid without a current row skips the move and can still select
    // columns.
    if (mnCurRow >= 0 && !GoToColumnId(nColId))
        return;
    // Selecting by title replaces a row selection, so rows and columns are not selected together
    // this way.
    maSelectedRows.clear();
    mnSelectAnchor = BROWSER_ENDOFSELECTION;
    const sal_uInt16 nPos = GetColumnPos(nColId);
    // Mod1 toggles this column and keeps the others; a plain click selects it alone.
    if (rMEvt.IsMod1())
        SelectColumnPos(nPos, !IsColumnSelected(nColId));
    else
    {
        maSelectedCols.clear();
        SelectColumnPos(nPos);
    }
    TitleClicked(nColId);
    if (mbColumnMoving)
    {
        meDrag = TitleDrag::Move;
        mnDragColId = nColId;
        mnDragStartX = nX;
        CaptureMouse();
    }
}

// Only sizing follows the pointer; a column being moved waits for the release. A width of 100
// pressed at 200 is 50 at 150, and at 90 it stops at the minimum of 10.
void BrowseBox::MouseMove(const MouseEvent& rMEvt)
{
    if (meDrag == TitleDrag::Size)
        SetColumnWidth(
            mnDragColId,
            std::max(MIN_COLUMN_WIDTH, mnDragStartWidth + rMEvt.GetPosPixel().X() - mnDragStartX));
}

void BrowseBox::MouseButtonUp(const MouseEvent& rMEvt)
{
    // The drag is over before anything else happens, so the calls below do not run inside it.
    const TitleDrag eDrag = meDrag;
    meDrag = TitleDrag::None;
    if (eDrag == TitleDrag::None)
        return;
    if (IsMouseCaptured())
        ReleaseMouse();
    if (eDrag == TitleDrag::Size)
    {
        MouseMove(rMEvt);
        return;
    }
    // A title let go over another column's title moves its column there.
    const sal_uInt16 nTarget = GetColumnAtXPosPixel(rMEvt.GetPosPixel().X());
    // A release within the grip distance of the press was a click and moves nothing. Frozen
    // columns are no target.
    if (nTarget == BROWSER_INVALIDID || nTarget == mnDragColId || IsFrozen(nTarget) ||
        std::abs(rMEvt.GetPosPixel().X() - mnDragStartX) <= SIZE_GRIP)
        return;
    SetColumnPos(mnDragColId, GetColumnPos(nTarget));
    ColumnMoved(mnDragColId);
}

void BrowseBox::SelectColumnPos(sal_uInt16 nPos, bool bSelect)
{
    const sal_uInt16 nId = GetColumnId(nPos);
    if (nId == BROWSER_INVALIDID)
        return;
    // Kept by id, so the selection stays with a column that is moved.
    if (bSelect)
        maSelectedCols.insert(nId);
    else
        maSelectedCols.erase(nId);
    Invalidate();
}

sal_uInt16 BrowseBox::FirstSelectedColumn() const
{
    // First by stored position, which scrolling and freezing do not change.
    for (size_t i = 0; i < maColumns.size(); ++i)
        if (IsColumnSelected(maColumns[i].nId))
            return sal_uInt16(i);
    return BROWSER_INVALIDID;
}

// Takes positions in the box's coordinates, both from the box itself and from the data window,
// which translates them first.
void BrowseBox::ImplDataMouseDown(const MouseEvent& rMEvt)
{
    if (!rMEvt.IsLeft())
        return;
    GrabFocus();
    const long nRow = GetRowAtYPosPixel(rMEvt.GetPosPixel().Y());
    const sal_uInt16 nColId = GetColumnAtXPosPixel(rMEvt.GetPosPixel().X());
    if (nRow < 0 || nRow >= mnRowCount || nColId == BROWSER_INVALIDID)
        return;
    if (!maSelectedCols.empty())
    {
        maSelectedCols.clear();
        Invalidate();
    }
    // With a header column, a click in it selects rows, while one in any other column clears the
    // selection.
    if (mnHeaderColId != BROWSER_INVALIDID)
        ImplSelectByClick(nColId == mnHeaderColId ? nRow : BROWSER_ENDOFSELECTION, rMEvt);
    // The cell is told of the click only if the cursor got there; a refused move ends it.
    if (GoToRowColumnId(nRow, nColId))
        CellClicked(nRow, nColId);
}

void BrowseBox::ImplSelectByClick(long nRow, const MouseEvent& rMEvt)
{
    if (nRow == BROWSER_ENDOFSELECTION)
    {
        SetNoSelection();
        return;
    }
    // The range always starts at the anchor, which stays put: with anchor 2, Shift on 5 selects 2
    // to 5, and then Shift on 0 selects 0 to 2. With Mod1 the range is added to what is selected.
    if (rMEvt.IsShift() && mnSelectAnchor != BROWSER_ENDOFSELECTION)
    {
        if (!rMEvt.IsMod1())
            maSelectedRows.clear();
        for (long n = std::min(nRow, mnSelectAnchor); n <= std::max(nRow, mnSelectAnchor); ++n)
            maSelectedRows.insert(n);
        Invalidate();
        return;
    }
    // A Mod1 click becomes the anchor too, even when it takes its row out of the selection.
    mnSelectAnchor = nRow;
    if (rMEvt.IsMod1())
        SelectRow(nRow, !IsRowSelected(nRow));
    else
    {
        maSelectedRows.clear();
        SelectRow(nRow);
    }
}

void BrowseBox::SelectRow(long nRow, bool bSelect)
{
    if (nRow < 0 || nRow >= mnRowCount)
        return;
    if (bSelect)
        maSelectedRows.insert(nRow);
    else
        maSelectedRows.erase(nRow);
    Invalidate();
}

void BrowseBox::SetNoSelection()
{
    // The anchor goes even when nothing is selected, so that a later Shift click starts a new
    // selection.
    mnSelectAnchor = BROWSER_ENDOFSELECTION;
    if (maSelectedRows.empty() && maSelectedCols.empty())
        return;
    maSelectedRows.clear();
    maSelectedCols.clear();
    Invalidate();
}

namespace qvt
{

// ---- cell editors ----------------------------------------------------------------------

ListBoxControl::ListBoxControl(Window* pParent, WinBits nStyle)
    : ListBox(pParent, nStyle | WB_DROPDOWN | WB_TABSTOP)
{
}

// True means the search is over: the entry is now selected, or was already, in which case Select
// is not called. False for a disabled or missing entry makes ImplStep try the next one.
bool ListBoxControl::ImplChoose(sal_uInt16 nPos)
{
    if (nPos >= GetEntryCount() || (GetEntryFlags(nPos) & LISTBOX_ENTRY_FLAG_DISABLE_SELECTION))
        return false;
    if (nPos == GetSelectEntryPos())
        return true;
    SelectEntryPos(nPos);
    // The handler behind this may destroy the box, so nothing of it is touched afterwards.
    Select();
    return true;
}

void ListBoxControl::ImplStep(int nStep)
{
    const long nCount = GetEntryCount();
    const sal_uInt16 nCur = GetSelectEntryPos();
    // With nothing selected, any step starts at the first entry.
    long nTarget = nCur == LISTBOX_ENTRY_NOTFOUND ? 0 : long(nCur) + nStep;
    nTarget = std::clamp(nTarget, 0L, nCount - 1);
    // Entries that cannot be chosen are stepped over in the direction of travel, at the end of
    // the list back towards the start.
    const int nDir = nStep < 0 ? -1 : 1;
    // With 5 entries, the second selected and a step of 8, the target is position 4. If that is
    // disabled, the way forward ends and the way back tries 3. Coming back to the current entry
    // also ends the search, without a change.
    for (int nWay : {nDir, -nDir})
        for (long n = nTarget; n >= 0 && n < nCount; n += nWay)
            if (ImplChoose(sal_uInt16(n)))
                return;
}

void ListBoxControl::OpenDropDown()
{
    const sal_uInt16 nCount = GetEntryCount();
    if (!nCount || !IsVisible())
        return;
    // The list is a menu of the entries (item id = position + 1): it opens over every window
    // below the cell, takes the keys while open and closes on a choice or Escape.
    PopupMenu aList;
    const sal_uInt16 nCur = GetSelectEntryPos();
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        // Item ids start at 1 because Execute returns 0 when nothing is chosen.
        aList.InsertItem(i + 1, GetEntry(i), MIB_RADIOCHECK);
        aList.CheckItem(i + 1, i == nCur);
        aList.EnableItem(i + 1, !(GetEntryFlags(i) & LISTBOX_ENTRY_FLAG_DISABLE_SELECTION));
    }
    const sal_uInt16 nChoice =
        aList.Execute(this, Rectangle(Point(), GetSizePixel()), POPUPMENU_EXECUTE_DOWN);
    // The open menu handles events of its own, so the box may be gone when it closes. The choice
    // runs a handler, hence the second check before the focus is taken back.
    if (nChoice && Window::IsAlive(this))
    {
        ImplChoose(nChoice - 1);
        if (Window::IsAlive(this))
            GrabFocus();
    }
}

void ListBoxControl::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!rMEvt.IsLeft())
        return ListBox::MouseButtonDown(rMEvt);
    GrabFocus();
    // Taking the focus runs handlers, which may have removed the box.
    if (Window::IsAlive(this))
        OpenDropDown();
}

void ListBoxControl::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    const sal_uInt16 nKey = rCode.GetCode();
    // Only Mod2 with Down opens the list; other keys with a modifier go to the base class.
    if (nKey == KEY_DOWN && rCode.IsMod2() && !rCode.IsMod1() && !rCode.IsShift())
        return OpenDropDown();
    if (rCode.GetModifier())
        return ListBox::KeyInput(rKEvt);
    // The page keys step by the open list's lines: a closed list shows one.
    const int nPage = std::max<int>(1, GetDropDownLineCount() ? GetDropDownLineCount() : 8);
    const int nLast = int(GetEntryCount()) - 1;
    switch (nKey)
    {
    case KEY_DOWN:
        return ImplStep(1);
    case KEY_UP:
        return ImplStep(-1);
    case KEY_PAGEDOWN:
        return ImplStep(nPage);
    case KEY_PAGEUP:
        return ImplStep(-nPage);
    case KEY_HOME:
        // Steps beyond the start from any entry and relies on ImplStep to cut it: with 5 entries
        // Home steps by -5 and End by 5.
        return ImplStep(-nLast - 1);
    case KEY_END:
        return ImplStep(nLast + 1);
    default:
        return ListBox::KeyInput(rKEvt);
    }
}

void ListBoxControl::Command(const CommandEvent& rCEvt)
{
    const CommandWheelData* pWheel = rCEvt.GetWheelData();
    // Only a vertical scroll that really turned is used; the rest stays with the base class.
    if (!pWheel || pWheel->GetMode() != COMMAND_WHEEL_SCROLL || pWheel->IsHorz() ||
        !pWheel->GetNotchDelta())
        return ListBox::Command(rCEvt);
    // The wheel turned away from the user (a positive notch) goes up the list.
    ImplStep(pWheel->GetNotchDelta() > 0 ? -1 : 1);
}

// The control fills the whole cell as the editor, while the real check box is a small child inside
// it.
CheckBoxControl::CheckBoxControl(Window* pParent, WinBits nStyle)
    : Control(pParent, nStyle | WB_TABSTOP), mpBox(new CheckBox(this))
{
    mpBox->Show();
}

void CheckBoxControl::Resize()
{
    // The box's mark is 12 pixels: centred, the button covers just it.
    const Size aSize = GetOutputSizePixel();
    // A cell of 50 by 20 gets a box of 12 at (19, 4); a lower cell makes the box smaller.
    const long nSide = std::min<long>(12, std::min(aSize.Width(), aSize.Height()));
    mpBox->SetPosSizePixel(Point((aSize.Width() - nSide) / 2, (aSize.Height() - nSide) / 2),
                           Size(nSide, nSide));
}

void CheckBoxControl::GetFocus()
{
    // The focus is passed on, so that keys reach the box itself.
    mpBox->GrabFocus();
}

void CheckBoxControl::KeyInput(const KeyEvent& rKEvt)
{
    // For a space that arrives at the surrounding control: it toggles the box as a click would.
    if (rKEvt.GetKeyCode().GetCode() == KEY_SPACE && !rKEvt.GetKeyCode().GetModifier())
        mpBox->Click();
    else
        Control::KeyInput(rKEvt);
}

CellController::CellController(Control* pWindow) : mpWindow(pWindow)
{
    assert(pWindow);
}

CellController::~CellController() = default;

// By default the grid gets its cursor keys even while a cell is edited. Controllers override this
// for the keys their editor needs.
bool CellController::MoveAllowed(const KeyEvent&) const
{
    return true;
}

// The position selected now is the unmodified one until ClearModified is called.
ListBoxCellController::ListBoxCellController(ListBoxControl* pWindow)
    : CellController(pWindow), mnSavedPos(pWindow->GetSelectEntryPos())
{
    pWindow->SetSelectHdl(LINK(this, ListBoxCellController, ListBoxSelectHdl));
}

ListBoxCellController::~ListBoxCellController()
{
    // The window can be gone before the controller. If it lives on, it must not keep a link to a
    // controller that no longer exists.
    if (Window::IsAlive(&GetWindow()))
        GetListBox().SetSelectHdl(Link());
}

bool ListBoxCellController::IsModified() const
{
    // Compared with the saved position, so going back to the first choice counts as unmodified.
    return GetListBox().GetSelectEntryPos() != mnSavedPos;
}

void ListBoxCellController::ClearModified()
{
    mnSavedPos = GetListBox().GetSelectEntryPos();
}

bool ListBoxCellController::MoveAllowed(const KeyEvent& rEvt) const
{
    // These keys step through the list's entries; with the others, such as left and right, the
    // grid may move on.
    switch (rEvt.GetKeyCode().GetCode())
    {
    case KEY_UP:
    case KEY_DOWN:
    case KEY_PAGEUP:
    case KEY_PAGEDOWN:
        return false;
    default:
        return true;
    }
}

void ListBoxCellController::Clicked()
{
    GetListBox().OpenDropDown();
}

IMPL_LINK(ListBoxCellController, ListBoxSelectHdl, ListBox*, /*pBox*/)
{
    Modified();
    return 0;
}

CheckBoxCellController::CheckBoxCellController(CheckBoxControl* pWindow)
    : CellController(pWindow), meSavedState(pWindow->GetBox().GetState())
{
    pWindow->GetBox().SetToggleHdl(LINK(this, CheckBoxCellController, ModifyHdl));
}

// Clears the link for the same reason as the list box's controller, and under the same condition.
CheckBoxCellController::~CheckBoxCellController()
{
    if (Window::IsAlive(&GetWindow()))
        GetCheckBox().SetToggleHdl(Link());
}

CheckBox& CheckBoxCellController::GetCheckBox() const
{
    return static_cast<CheckBoxControl&>(GetWindow()).GetBox();
}

bool CheckBoxCellController::IsModified() const
{
    // Compares states, so toggling back to the saved one leaves nothing to save.
    return GetCheckBox().GetState() != meSavedState;
}

void CheckBoxCellController::ClearModified()
{
    meSavedState = GetCheckBox().GetState();
}

IMPL_LINK(CheckBoxCellController, ModifyHdl, CheckBox*, /*pBox*/)
{
    Modified();
    return 0;
}

EditCellController::EditCellController(Edit* pWindow) : CellController(pWindow)
{
    pWindow->SetModifyHdl(LINK(this, EditCellController, ModifyHdl));
}

EditCellController::~EditCellController()
{
    if (Window::IsAlive(&GetWindow()))
        GetEditWindow().SetModifyHdl(Link());
}

bool EditCellController::IsModified() const
{
    // No old value is kept here: the edit's own modify flag decides.
    return GetEditWindow().IsModified();
}

void EditCellController::ClearModified()
{
    GetEditWindow().ClearModifyFlag();
}

bool EditCellController::MoveAllowed(const KeyEvent& rEvt) const
{
    // Left and right move the caret inside the text.
    const sal_uInt16 nCode = rEvt.GetKeyCode().GetCode();
    return nCode != KEY_LEFT && nCode != KEY_RIGHT;
}

IMPL_LINK(EditCellController, ModifyHdl, Edit*, /*pEdit*/)
{
    Modified();
    return 0;
}

// ---- EditBrowseBox ---------------------------------------------------------------------

EditBrowseBox::EditBrowseBox(Window* pParent, sal_Int32 nBrowserFlags, WinBits nBits,
                             BrowserMode nMode)
    : BrowseBox(pParent, nBits, nMode), mnBrowserFlags(nBrowserFlags)
{
}

EditBrowseBox::~EditBrowseBox()
{
    // The controller's window belongs to the derived class, which is gone already.
    mxController.reset();
}

void EditBrowseBox::Init() {}

CellController* EditBrowseBox::GetController(long, sal_uInt16)
{
    // No controller means that the cell cannot be edited; a derived class returns one for its
    // editable cells.
    return nullptr;
}

void EditBrowseBox::InitController(CellControllerRef&, long, sal_uInt16) {}

// False means that the value was not accepted: the editor then stays open and the cursor does not
// move.
bool EditBrowseBox::SaveModified()
{
    return true;
}

bool EditBrowseBox::IsTabAllowed(bool) const
{
    return true;
}

// Opens the editor of a cell: ends the previous one, gets the controller, lets the derived class
// fill it, then places and shows it. A cell that is already being edited is left alone, so what
// was typed there is kept.
void EditBrowseBox::ActivateCell(long nRow, sal_uInt16 nColId, bool bCellFocus)
{
    if (nRow < 0 || nRow >= GetRowCount() || GetColumnPos(nColId) == BROWSER_INVALIDID)
        return;
    if (mxController && mnEditRow == nRow && mnEditColId == nColId)
        return;
    DeactivateCell();
    CellController* pController = GetController(nRow, nColId);
    if (!pController)
        return;
    mxController.reset(pController);
    mnEditRow = nRow;
    mnEditColId = nColId;
    InitController(mxController, nRow, nColId);
    // InitController gets the reference itself and may clear it, which calls the editing off.
    if (!mxController)
        return;
    // Filling the editor is no change by the user. So the state is reset after it, and the modify
    // handler is connected only then.
    mxController->ClearModified();
    mxController->SetModifyHdl(LINK(this, EditBrowseBox, ModifyHdl));
    // Placed before it is shown, so that it does not flash up where it was last used.
    ImplPlaceController();
    mxController->GetWindow().Show();
    // The editor takes the focus only if it is already within the grid; otherwise opening a cell
    // would pull it from another control.
    if (bCellFocus && HasChildPathFocus())
        mxController->GetWindow().GrabFocus();
}

// With bUpdate a changed value is saved first, and a refusal leaves the editor open. Without it
// the value is dropped, for callers that have saved already or whose row is gone.
void EditBrowseBox::DeactivateCell(bool bUpdate)
{
    if (!mxController)
        return;
    if (bUpdate && mxController->IsModified() && !mbInSave)
    {
        // SaveModified may lead back here; the flag keeps it from being called again inside
        // itself.
        mbInSave = true;
        const bool bSaved = SaveModified();
        mbInSave = false;
        if (!bSaved)
            return;
    }
    // The local reference keeps the controller alive while the members are cleared. They are
    // cleared before the window is hidden and the focus moves, so handlers run by that find no
    // active cell.
    CellControllerRef xOld = mxController;
    mxController.reset();
    mnEditRow = BROWSER_ENDOFSELECTION;
    mnEditColId = 0;
    Control& rWindow = xOld->GetWindow();
    // Asked before hiding, which can take the focus away from the window.
    const bool bHadFocus = rWindow.HasChildPathFocus();
    xOld->SetModifyHdl(Link());
    rWindow.Hide();
    if (bHadFocus)
        GrabFocus();
    Invalidate();
}

void EditBrowseBox::TitleClicked(sal_uInt16)
{
    DeactivateCell();
}

void EditBrowseBox::Scrolled()
{
    if (!mxController)
        return;
    // A cell scrolled out of sight is edited no more.
    if (GetFieldRectPixel(mnEditRow, mnEditColId).IsEmpty())
        DeactivateCell();
    else
        ImplPlaceController();
}

// Called after layout changes such as sizing, scrolling and inserted or removed rows. The
// rectangle comes from the box, but the editor is a child of the data window.
void EditBrowseBox::ImplPlaceController()
{
    if (!mxController)
        return;
    const Rectangle aCell = GetFieldRectPixel(mnEditRow, mnEditColId);
    // The data window starts below the title row.
    mxController->GetWindow().SetPosSizePixel(Point(aCell.Left(), aCell.Top() - TITLE_HEIGHT),
                                              aCell.GetSize());
}

void EditBrowseBox::RowInserted(long nRow, long nNumRows, bool bDoPaint)
{
    // The base goes first, as the editor is placed by the layout it leaves behind. The edited row
    // then moves down with its record.
    BrowseBox::RowInserted(nRow, nNumRows, bDoPaint);
    if (mxController && nNumRows > 0 && mnEditRow >= nRow)
    {
        mnEditRow += nNumRows;
        ImplPlaceController();
    }
}

void EditBrowseBox::RowRemoved(long nRow, long nNumRows, bool bDoPaint)
{
    // Done before the base removes the rows, while the edited row's number still fits. An editor
    // on a removed row closes without saving; with 3 to 5 removed, one on 7 goes on as 4.
    if (mxController && mnEditRow >= nRow)
    {
        if (mnEditRow < nRow + nNumRows)
            DeactivateCell(false);
        else
            mnEditRow -= nNumRows;
    }
    BrowseBox::RowRemoved(nRow, nNumRows, bDoPaint);
    ImplPlaceController();
}

void EditBrowseBox::ColumnResized(sal_uInt16 nId)
{
    BrowseBox::ColumnResized(nId);
    ImplPlaceController();
}

void EditBrowseBox::Resize()
{
    // The base lays out the bar and the rows first; only then is the cell's final place known.
    BrowseBox::Resize();
    ImplPlaceController();
}

bool EditBrowseBox::CursorMoving(long, sal_uInt16)
{
    if (!mxController)
        return true;
    // The value is saved before the cursor moves, and a refusal stops the move. Both keyboard and
    // mouse moves pass here through ImplGoTo.
    if (mxController->IsModified())
    {
        mbInSave = true;
        const bool bSaved = SaveModified();
        mbInSave = false;
        if (!bSaved)
            return false;
    }
    // Already saved above, so the editor is closed without a second attempt.
    DeactivateCell(false);
    return true;
}

void EditBrowseBox::CursorMoved()
{
    // Moving the cursor by program in a grid without the focus does not open an editor.
    if (HasChildPathFocus())
        ActivateCell();
}

void EditBrowseBox::CellClicked(long nRow, sal_uInt16 nColId)
{
    // Without this flag a click only moves the cursor and is not handed to an editor.
    if (!(mnBrowserFlags & EBBF_ACTIVATE_ON_BUTTONDOWN))
        return;
    ActivateCell(nRow, nColId);
    // The editor lies on the cell now: the click that made it the edited one is its click.
    if (mxController && mnEditRow == nRow && mnEditColId == nColId)
    {
        // Keeps the controller alive through the call, in case the click ends the editing.
        CellControllerRef xController = mxController;
        xController->Clicked();
    }
}

IMPL_LINK(EditBrowseBox, ModifyHdl, CellController*, /*pController*/)
{
    CellModified();
    return 0;
}

long EditBrowseBox::PreNotify(NotifyEvent& rNEvt)
{
    // Keys that reach the cell editor first: those that move the cursor are the grid's.
    if (rNEvt.GetType() == EVENT_KEYINPUT && mxController &&
        mxController->GetWindow().IsWindowOrChild(rNEvt.GetWindow()))
    {
        const KeyEvent& rKEvt = *rNEvt.GetKeyEvent();
        const KeyCode& rCode = rKEvt.GetKeyCode();
        bool bGrid = false;
        switch (rCode.GetCode())
        {
        case KEY_TAB:
            // Tab is the grid's with or without Shift, and the controller is not asked.
            bGrid = !rCode.IsMod1() && !rCode.IsMod2();
            break;
        case KEY_UP:
        case KEY_DOWN:
        case KEY_PAGEUP:
        case KEY_PAGEDOWN:
        case KEY_LEFT:
        case KEY_RIGHT:
            // The other keys go to the grid only without modifiers and if the controller does not
            // need them: left and right stay with an edit, up and down with a list box.
            bGrid = !rCode.GetModifier() && mxController->MoveAllowed(rKEvt);
            break;
        default:
            break;
        }
        if (bGrid)
        {
            // Handled here, and 1 reports that, so the editor does not act on the same key.
            KeyInput(rKEvt);
            return 1;
        }
    }
    return BrowseBox::PreNotify(rNEvt);
}

void EditBrowseBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    if (rCode.GetCode() == KEY_TAB && !rCode.IsMod1() && !rCode.IsMod2())
    {
        const bool bForward = !rCode.IsShift();
        // IsTabAllowed can stop the travel before it begins; TabTravel itself fails at the first
        // and last cell.
        if (IsTabAllowed(bForward) && TabTravel(bForward))
            return;
        // Tab leaves the grid: the dialog moves the focus on.
        Control::KeyInput(rKEvt);
        return;
    }
    BrowseBox::KeyInput(rKEvt);
}

// Uses the size and centring of CheckBoxControl, so the mark does not jump when a cell's editor
// opens or closes over it.
void EditBrowseBox::PaintTristate(OutputDevice& rDev, const Rectangle& rRect, TriState eState,
                                  bool bEnabled)
{
    const long nSide = std::min<long>(12, std::min(rRect.GetWidth(), rRect.GetHeight()));
    const Rectangle aBox(Point(rRect.Left() + (rRect.GetWidth() - nSide) / 2,
                               rRect.Top() + (rRect.GetHeight() - nSide) / 2),
                         Size(nSide, nSide));
    rDev.SetLineColor(Color(bEnabled ? guikit::look::TEXT : guikit::look::SHADOW));
    rDev.SetFillColor(Color(bEnabled ? guikit::look::FIELD : guikit::look::FACE));
    rDev.DrawRect(aBox);
    if (eState == STATE_NOCHECK)
        return;
    rDev.SetLineColor();
    // A full mark is for checked and enabled only. The undecided state and any disabled mark are
    // drawn in the shadow colour.
    rDev.SetFillColor(
        Color(eState == STATE_CHECK && bEnabled ? guikit::look::TEXT : guikit::look::SHADOW));
    // Three pixels are left free on each side: a box of 12 gets a mark of 6.
    rDev.DrawRect(Rectangle(Point(aBox.Left() + 3, aBox.Top() + 3),
                            Size(aBox.GetWidth() - 6, aBox.GetHeight() - 6)));
}

} // namespace qvt
