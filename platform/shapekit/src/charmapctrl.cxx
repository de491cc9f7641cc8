// The character map control: a font's characters in a grid, one selected.
#include <shapekit/charmapctrl.hxx>

#include <guikit/event.hxx>

namespace
{
// Draws a font's characters in a grid of 16 columns and lets the mouse select one. SetFont loads
// the character map that painting, hit testing and selection share. The grid has no scroll
// position of its own: Paint and MouseButtonDown each derive the first row from mnSelected, and
// their calculations must stay the same.
constexpr sal_uInt16 MAX_COLUMNS = 16;
}

QvxShowCharSet::QvxShowCharSet(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

void QvxShowCharSet::SetFont(const Font& rFont)
{
    Font aFont(rFont);
    aFont.SetTransparent(true);
    aFont.SetAlign(ALIGN_TOP);
    Control::SetFont(aFont);
    // Read after the control has the new font, since the map describes the font in use.
    OutputDevice::GetFontCharMap(maCharMap);
    // A selection the new font lacks falls back to its first character, without calling the
    // highlight handler.
    if (!maCharMap.HasChar(mnSelected))
        mnSelected = maCharMap.GetFirstChar();
    Invalidate();
}

bool QvxShowCharSet::GetFontCharMap(FontCharMap& rMap) const
{
    rMap = maCharMap;
    return rMap.GetRangeCount() > 0;
}

// Ignores characters the font lacks. The handler runs after mnSelected is updated, so it can read
// the new selection.
void QvxShowCharSet::SelectCharacter(sal_uInt32 c)
{
    if (!maCharMap.HasChar(c))
        return;
    mnSelected = c;
    Invalidate();
    maHighHdl.Call(this);
}

long QvxShowCharSet::CellSize() const
{
    // At least 1, because callers divide by it. A width of 200 gives cells of 12 and an unused
    // strip of 8 at the right.
    return std::max(1L, GetOutputSizePixel().Width() / MAX_COLUMNS);
}

sal_uInt16 QvxShowCharSet::Columns() const
{
    return MAX_COLUMNS;
}

void QvxShowCharSet::Paint(const Rectangle&)
{
    // The rows from the selected character's row on, as far as they fit.
    const long nCell = CellSize();
    const int nSelIndex = std::max(0, maCharMap.GetIndexFromChar(mnSelected));
    // Rounds down to a row start: selected index 37 gives 32.
    const int nFirst = nSelIndex - nSelIndex % Columns();
    const long nRows = GetOutputSizePixel().Height() / nCell;
    for (int i = 0; i < nRows * Columns(); ++i)
    {
        const int nIndex = nFirst + i;
        if (sal_uInt32(nIndex) >= maCharMap.GetCharCount())
            break;
        const rtl::OUString aText(sal_Unicode(maCharMap.GetCharFromIndex(nIndex)));
        const Point aCell((i % Columns()) * nCell, (i / Columns()) * nCell);
        DrawText(Point(aCell.X() + (nCell - GetTextWidth(aText)) / 2, aCell.Y()), aText);
    }
}

void QvxShowCharSet::MouseButtonDown(const MouseEvent& rMEvt)
{
    GrabFocus();
    const long nCell = CellSize();
    const Point aPos = rMEvt.GetPosPixel();
    if (!rMEvt.IsLeft() || aPos.X() < 0 || aPos.Y() < 0 || aPos.X() >= nCell * Columns())
    {
        Control::MouseButtonDown(rMEvt);
        return;
    }
    const int nSelIndex = std::max(0, maCharMap.GetIndexFromChar(mnSelected));
    const int nFirst = nSelIndex - nSelIndex % Columns();
    // With cells of 12 and first index 32, a click at (30, 14) gives 32 + 16 + 2 = 50.
    const int nIndex = nFirst + int(aPos.Y() / nCell) * Columns() + int(aPos.X() / nCell);
    if (sal_uInt32(nIndex) < maCharMap.GetCharCount())
        SelectCharacter(maCharMap.GetCharFromIndex(nIndex));
    if (rMEvt.GetClicks() > 1)
        maSelectHdl.Call(this);
}
