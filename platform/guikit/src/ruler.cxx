// Rulers: ticks every quarter unit, numbered every unit from the zero point, the
// page's area between the margins in the field colour, its borders beyond them in the face
// colour, the margins as edges and the marked lines across.

#include <guikit/ruler.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/font.hxx>

#include "fieldunits.hxx"

#include <algorithm>
#include <cmath>

namespace
{
// A margin is hit within this many pixels of it, a tab or an indent within this many.
constexpr long MARGIN_HIT = 2;
constexpr long MARK_HIT = 3;
// A tab dragged this far off the ruler, across it, is taken away at the release.
constexpr long DELETE_DISTANCE = 10;
// Closer quarter ticks than this are left out.
constexpr double MIN_TICK_DISTANCE = 4;
} // namespace

// The unit's length comes as a fraction of hundredths of a millimetre, 1000 of which make a
// centimetre: 2540/1 gives 2.54. Zero marks a unit the ruler cannot count in, and SetUnit tests
// for it.
double Ruler::GetCmPerUnit(FieldUnit eUnit)
{
    // A ruler counts in lengths a person reads off; hundredths of a millimetre are none.
    sal_Int64 nNum = 0, nDen = 1;
    if (eUnit == FUNIT_100TH_MM || !guikit::UnitIn100thMM(eUnit, nNum, nDen))
        return 0;
    return double(nNum) / (double(nDen) * 1000.0);
}

Ruler::Ruler(Window* pParent, WinBits nStyle) : Window(pParent, nStyle), mbHorz(!(nStyle & WB_VERT))
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
    SetFont(Font(rtl::OUString(u"DejaVu Sans"), Size(0, 9)));
    // Only the thickness is fixed here; the length stays 0 until someone sizes the window.
    SetSizePixel(mbHorz ? Size(0, RULER_THICKNESS) : Size(RULER_THICKNESS, 0));
}

void Ruler::SetWinPos(long nOffset)
{
    if (mnWinOffset == nOffset)
        return;
    mnWinOffset = nOffset;
    Invalidate();
}

void Ruler::SetPagePos(long nOffset, long nWidth)
{
    if (mnPageOffset == nOffset && mnPageWidth == nWidth)
        return;
    mnPageOffset = nOffset;
    // A negative width becomes 0, which turns off the page area and the margins in both Paint and
    // GetType, and keeps the limits in dragTo in order.
    mnPageWidth = std::max<long>(nWidth, 0);
    Invalidate();
}

void Ruler::SetNullOffset(long nPos)
{
    if (mnNullOffset == nPos)
        return;
    mnNullOffset = nPos;
    Invalidate();
}

// The order of the two margins is not checked here or in SetMargin2; dragTo keeps it while
// dragging, other callers have to do so themselves.
void Ruler::SetMargin1(long nPos)
{
    mnMargin1 = nPos;
    Invalidate();
}

void Ruler::SetMargin2(long nPos)
{
    mnMargin2 = nPos;
    Invalidate();
}

void Ruler::SetPixelsPerCm(double fPixels)
{
    // At least one pixel per centimetre, because paintTicks divides by a length made from this
    // value.
    mfPixelsPerCm = std::max(fPixels, 1.0);
    Invalidate();
}

void Ruler::SetUnit(FieldUnit eUnit)
{
    // A unit without a usable length is ignored and the old one stays, which keeps a zero out of
    // the divisions in paintTicks.
    if (GetCmPerUnit(eUnit) == 0)
        return;
    meUnit = eUnit;
    Invalidate();
}

// The caller's array is copied, so it need not outlive the call; a null pointer clears the lines
// whatever the count says. An equal list causes no repaint. SetTabs and SetIndents work the same
// way.
void Ruler::SetLines(sal_uInt16 nLines, const RulerLine* pLines)
{
    std::vector<RulerLine> aLines;
    if (pLines)
        aLines.assign(pLines, pLines + nLines);
    if (aLines == maLines)
        return;
    maLines = std::move(aLines);
    Invalidate();
}

void Ruler::SetTabs(sal_uInt16 nTabs, const RulerTab* pTabs)
{
    std::vector<RulerTab> aTabs;
    if (pTabs)
        aTabs.assign(pTabs, pTabs + nTabs);
    if (aTabs == maTabs)
        return;
    maTabs = std::move(aTabs);
    Invalidate();
}

void Ruler::SetIndents(sal_uInt16 nIndents, const RulerIndent* pIndents)
{
    std::vector<RulerIndent> aIndents;
    if (pIndents)
        aIndents.assign(pIndents, pIndents + nIndents);
    if (aIndents == maIndents)
        return;
    maIndents = std::move(aIndents);
    Invalidate();
}

// The square lies at the ruler's start and is empty without WB_EXTRAFIELD, so callers can test it
// without looking at the style.
Rectangle Ruler::GetExtraRect() const
{
    if (!(GetStyle() & WB_EXTRAFIELD))
        return Rectangle();
    return Rectangle(Point(0, 0), Size(RULER_THICKNESS, RULER_THICKNESS));
}

// Finds what lies under a point. The order of the tests settles overlaps: tabs before indents,
// indents before margins, and the lower index among equals. pAryPos is written only for a tab or
// an indent. DONTKNOW means bare page, while OUTSIDE covers the extra field and the ruler beside
// the page as well as points off the window.
RulerType Ruler::GetType(const Point& rPos, sal_uInt16* pAryPos) const
{
    const long nAt = along(rPos);
    const long nBreadth = mbHorz ? rPos.Y() : rPos.X();
    const Size aSize = GetOutputSizePixel();
    if (nAt < 0 || nBreadth < 0 || nAt >= (mbHorz ? aSize.Width() : aSize.Height()) ||
        nBreadth >= (mbHorz ? aSize.Height() : aSize.Width()) || GetExtraRect().IsInside(rPos))
        return RULER_TYPE_OUTSIDE;
    // Tabs stand in the lower half, indents above and below them.
    const bool bLower = nBreadth >= RULER_THICKNESS / 2;
    for (size_t i = 0; i < maTabs.size(); ++i)
        if (bLower && std::abs(nAt - toPixel(maTabs[i].nPos)) <= MARK_HIT)
        {
            if (pAryPos)
                *pAryPos = sal_uInt16(i);
            return RULER_TYPE_TAB;
        }
    // The comparison pairs each indent with its half: a first-line indent is hit only in the upper
    // half, the others only in the lower one, so two at the same position can both be reached.
    for (size_t i = 0; i < maIndents.size(); ++i)
        if ((maIndents[i].nStyle == RULER_INDENT_FIRST) != bLower &&
            std::abs(nAt - toPixel(maIndents[i].nPos)) <= MARK_HIT)
        {
            if (pAryPos)
                *pAryPos = sal_uInt16(i);
            return RULER_TYPE_INDENT;
        }
    if (mnPageWidth > 0)
    {
        if (std::abs(nAt - toPixel(mnMargin1)) <= MARGIN_HIT)
            return RULER_TYPE_MARGIN1;
        if (std::abs(nAt - toPixel(mnMargin2)) <= MARGIN_HIT)
            return RULER_TYPE_MARGIN2;
    }
    const long nPageStart = mnWinOffset + mnPageOffset;
    return nAt >= nPageStart && nAt < nPageStart + mnPageWidth ? RULER_TYPE_DONTKNOW
                                                               : RULER_TYPE_OUTSIDE;
}

void Ruler::ExtraDown() {}

void Ruler::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!rMEvt.IsLeft())
        return;
    // Tested before GetType, which reports the extra field as OUTSIDE and would let the press go
    // unused.
    if (GetExtraRect().IsInside(rMEvt.GetPosPixel()))
    {
        ExtraDown();
        return;
    }
    sal_uInt16 nAryPos = 0;
    const RulerType eType = GetType(rMEvt.GetPosPixel(), &nAryPos);
    if (eType == RULER_TYPE_DONTKNOW)
    {
        // Stored relative to the zero point, and before Click runs, so that it can be read there.
        mnClickPos = along(rMEvt.GetPosPixel()) - toPixel(0);
        Click();
        return;
    }
    if (eType == RULER_TYPE_OUTSIDE)
        return;
    meDragType = eType;
    // The index is remembered rather than the tab or indent itself; dragTo checks it against the
    // list, which may have been replaced during the drag.
    mnDragAryPos = nAryPos;
    mbDragDelete = false;
    CaptureMouse();
}

void Ruler::Click() {}

void Ruler::dragTo(const Point& rPixel)
{
    // What is dragged stays on the page, the first margin before the second.
    const long nPageStart = -mnNullOffset;
    // Positions count from the zero point, so the page begins at -mnNullOffset: with an offset of
    // 50 and a width of 400 the result stays within -50 to 350.
    const long nPos = std::clamp(along(rPixel) - toPixel(0), nPageStart, nPageStart + mnPageWidth);
    switch (meDragType)
    {
    case RULER_TYPE_MARGIN1:
        // Each margin stops at the other one: with the second at 300, dragging the first to 320
        // leaves it at 300.
        SetMargin1(std::min(nPos, mnMargin2));
        break;
    case RULER_TYPE_MARGIN2:
        SetMargin2(std::max(nPos, mnMargin1));
        break;
    case RULER_TYPE_INDENT:
        if (mnDragAryPos < maIndents.size() && maIndents[mnDragAryPos].nPos != nPos)
        {
            maIndents[mnDragAryPos].nPos = nPos;
            Invalidate();
        }
        break;
    case RULER_TYPE_TAB:
    {
        if (mnDragAryPos >= maTabs.size())
            break;
        const long nAcross = mbHorz ? rPixel.Y() : rPixel.X();
        // Only marks the tab; it stays in maTabs and paintTabsAndIndents skips it. The mark is
        // worked out anew on each move, so dragging back to the ruler brings the tab back.
        mbDragDelete = nAcross < -DELETE_DISTANCE || nAcross >= RULER_THICKNESS + DELETE_DISTANCE;
        maTabs[mnDragAryPos].nPos = nPos;
        Invalidate();
        break;
    }
    case RULER_TYPE_DONTKNOW:
    case RULER_TYPE_OUTSIDE:
        break;
    }
}

void Ruler::MouseMove(const MouseEvent& rMEvt)
{
    if (IsDragging())
        dragTo(rMEvt.GetPosPixel());
}

void Ruler::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (!IsDragging())
        return;
    // The release point counts as a last move, so the final position and the delete mark are up to
    // date for EndDrag.
    MouseMove(rMEvt);
    ReleaseMouse();
    // The drag type and the delete mark are reset only after this call, because EndDrag can still
    // need them to tell what was dragged and whether it is to go.
    EndDrag();
    meDragType = RULER_TYPE_DONTKNOW;
    mbDragDelete = false;
}

void Ruler::EndDrag() {}

void Ruler::paintTicks()
{
    const Size aSize = GetOutputSizePixel();
    const long nLength = mbHorz ? aSize.Width() : aSize.Height();
    const long nZero = toPixel(0);
    // Pixels per unit; all distances between ticks and numbers below derive from it.
    const double fUnit = mfPixelsPerCm * GetCmPerUnit(meUnit);
    const double fQuarter = fUnit / 4;
    // Numbers every 1, 2, 5, 10, 20 ... units, so that they do not run into each other (as
    // wide as the widest number the ruler can show); ticks only where they keep clear of them.
    const long nWidest = long(std::ceil(std::max(nZero, nLength - nZero) / fUnit));
    // The room a number needs along the ruler, with 6 pixels of spacing. Measuring at least "88"
    // keeps room for two digits on short rulers too; a vertical ruler needs only the text height.
    const long nLabel =
        (mbHorz ? GetTextWidth(rtl::OUString::number(sal_Int64(std::max(nWidest, 88L))))
                : GetTextHeight()) +
        6;
    long nStep = 1;
    // Both loops stop changing the step once it is wide enough. With 10 pixels per unit and labels
    // of 26, steps 1 and 2 give 10 and 20, too narrow, and 5 gives 50, so every fifth unit is
    // numbered.
    for (long nDecade = 1; nStep * fUnit < nLabel && nDecade <= 100000000; nDecade *= 10)
        for (long nFactor : {1L, 2L, 5L})
            if (nStep * fUnit < nLabel)
                nStep = nFactor * nDecade;
    // Units too small for ticks get the numbers alone.
    const bool bTicks = fQuarter >= MIN_TICK_DISTANCE / 2;
    // One count of n is a quarter unit with ticks, or a whole step between numbers without them.
    const double fTick = bTicks ? fQuarter : fUnit * nStep;
    // Rounded outwards at both ends, so that marks near the edges are not missed; the loop drops
    // those that fall off the ruler.
    const long nFirst = long(std::floor(-nZero / fTick));
    const long nLast = long(std::ceil((nLength - nZero) / fTick));
    SetLineColor(Color(guikit::look::TEXT));
    SetTextColor(Color(guikit::look::TEXT));
    const long nMid = RULER_THICKNESS / 2;
    for (long n = nFirst; n <= nLast; ++n)
    {
        // Computed from n each time instead of adding up distances, so that rounding errors do not
        // grow along the ruler.
        const long nAt = nZero + long(std::lround(n * fTick));
        if (nAt < extraEnd() || nAt >= nLength)
            continue;
        // Without ticks every position is a number's: the quarter it stands at.
        const long nQuarter = bTicks ? n : n * 4 * nStep;
        // Without ticks this always holds, and so does the number test: with a step of 5, n = 2
        // gives quarter 40, which is unit 10.
        const bool bUnit = nQuarter % 4 == 0;
        if (bUnit && (nQuarter / 4) % nStep == 0)
        {
            // Numbers count upwards on both sides of the zero point, without a minus sign.
            const rtl::OUString aNum = rtl::OUString::number(std::abs(nQuarter / 4));
            const long nW = nLabel;
            // Centred on its place, but kept whole at the ruler's ends (a section's "0").
            const long nStart = std::max(extraEnd(), std::min(nAt - nW / 2, nLength - nW));
            const Rectangle aText = mbHorz ? Rectangle(Point(nStart, 0), Size(nW, RULER_THICKNESS))
                                           : Rectangle(Point(0, nStart), Size(RULER_THICKNESS, nW));
            DrawText(aText, aNum, TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
            continue;
        }
        // The distance to the nearest number.
        const double fLabelDist = fUnit * nStep;
        // Measures to the nearer of the two numbers around the tick. With 40 pixels per unit, step
        // 1 and labels of 26, the first quarter is 10 away, less than 13, and is left out; the
        // half at 20 is drawn.
        const double fOff = std::fmod(std::fabs(n * fQuarter), fLabelDist);
        if (std::min(fOff, fLabelDist - fOff) < nLabel / 2.0)
            continue;
        // Half the stroke's length: 4 for a unit without a number, 3 for a half unit, 1 for a
        // quarter.
        const long nHalf = bUnit ? 4 : (n % 2 != 0 ? 1 : 3);
        // Between 2 and 4 pixels per quarter only the odd quarters go; halves and units are still
        // drawn.
        if (!bUnit && n % 2 != 0 && fQuarter < 4)
            continue; // quarters too close together
        if (mbHorz)
            DrawLine(Point(nAt, nMid - nHalf), Point(nAt, nMid + nHalf));
        else
            DrawLine(Point(nMid - nHalf, nAt), Point(nMid + nHalf, nAt));
    }
}

void Ruler::paintTabsAndIndents()
{
    // A vertical ruler draws neither tabs nor indents, though GetType does not make that
    // distinction.
    if (!mbHorz)
        return;
    const long nLength = GetOutputSizePixel().Width();
    // Above the band's lower edge.
    const long nBottom = RULER_THICKNESS - 4;
    SetLineColor(Color(guikit::look::TEXT));
    for (size_t i = 0; i < maTabs.size(); ++i)
    {
        const RulerTab& r = maTabs[i];
        const long nAt = toPixel(r.nPos);
        if (nAt < extraEnd() || nAt >= nLength || (mbDragDelete && i == mnDragAryPos))
            continue;
        // An upright stroke with a foot pointing where the text runs from the stop.
        DrawLine(Point(nAt, nBottom - 5), Point(nAt, nBottom));
        switch (r.nStyle)
        {
        case RULER_TAB_LEFT:
            DrawLine(Point(nAt, nBottom), Point(nAt + 4, nBottom));
            break;
        case RULER_TAB_RIGHT:
            DrawLine(Point(nAt - 4, nBottom), Point(nAt, nBottom));
            break;
        case RULER_TAB_CENTER:
            DrawLine(Point(nAt - 3, nBottom), Point(nAt + 3, nBottom));
            break;
        case RULER_TAB_DECIMAL:
            DrawLine(Point(nAt - 3, nBottom), Point(nAt + 3, nBottom));
            // A line from a point to itself sets the single dot that tells a decimal tab from a
            // centred one.
            DrawLine(Point(nAt + 2, nBottom - 3), Point(nAt + 2, nBottom - 3));
            break;
        }
    }
    SetFillColor(Color(guikit::look::FACE));
    for (const RulerIndent& r : maIndents)
    {
        const long nAt = toPixel(r.nPos);
        if (nAt < extraEnd() || nAt >= nLength)
            continue;
        // The first line's indent hangs from the top, the others stand on the bottom.
        const bool bTop = r.nStyle == RULER_INDENT_FIRST;
        // Both triangles are 5 pixels high and point towards the middle, matching the halves in
        // which GetType looks for them.
        const long nBase = bTop ? 1 : RULER_THICKNESS - 2, nTip = bTop ? 6 : RULER_THICKNESS - 7;
        Polygon aTriangle(3);
        aTriangle.SetPoint(Point(nAt - 4, nBase), 0);
        aTriangle.SetPoint(Point(nAt + 4, nBase), 1);
        aTriangle.SetPoint(Point(nAt, nTip), 2);
        DrawPolygon(aTriangle);
    }
}

// Paints from back to front, so the order matters: the ground, the page, its borders, ticks and
// numbers, margins, tabs and indents, marked lines, and the extra field last.
void Ruler::Paint(const Rectangle&)
{
    const Size aSize = GetOutputSizePixel();
    const long nLength = mbHorz ? aSize.Width() : aSize.Height();
    // Turns the stretch from nFrom up to but not including nTo into a rectangle, cut to the space
    // between the extra field and the ruler's end. If nothing is left the result is empty, which
    // callers test before drawing.
    auto band = [&](long nFrom, long nTo)
    {
        nFrom = std::max(nFrom, extraEnd());
        nTo = std::min(nTo, nLength);
        if (nFrom >= nTo)
            return Rectangle();
        return mbHorz ? Rectangle(Point(nFrom, 2), Point(nTo - 1, RULER_THICKNESS - 3))
                      : Rectangle(Point(2, nFrom), Point(RULER_THICKNESS - 3, nTo - 1));
    };
    SetLineColor(Color(guikit::look::SHADOW));
    SetFillColor(Color(guikit::look::SHADOW));
    const Rectangle aOutside = band(0, nLength);
    if (!aOutside.IsEmpty())
        DrawRect(aOutside);
    const long nPageStart = mnWinOffset + mnPageOffset;
    SetFillColor(Color(guikit::look::FIELD));
    const Rectangle aPage = band(nPageStart, nPageStart + mnPageWidth);
    if (!aPage.IsEmpty())
        DrawRect(aPage);
    // The page's borders outside the margins stand out from what lies between them.
    if (mnPageWidth > 0)
    {
        SetLineColor(Color(guikit::look::FACE));
        SetFillColor(Color(guikit::look::FACE));
        const long nPageEnd = nPageStart + mnPageWidth;
        // The second border starts one pixel after its margin, leaving the margin's own pixel out.
        // The limits to the page keep a margin beyond it from spreading the border colour outside.
        for (const Rectangle& rBorder :
             {band(nPageStart, std::min(toPixel(mnMargin1), nPageEnd)),
              band(std::max(toPixel(mnMargin2) + 1, nPageStart), nPageEnd)})
            if (!rBorder.IsEmpty())
                DrawRect(rBorder);
    }
    paintTicks();
    if (mnPageWidth > 0)
    {
        // Margins come after the ticks, so their edges stay unbroken where the two meet.
        SetLineColor(Color(guikit::look::SHADOW));
        for (long nMargin : {mnMargin1, mnMargin2})
        {
            const long nAt = toPixel(nMargin);
            if (nAt < extraEnd() || nAt >= nLength)
                continue;
            if (mbHorz)
                DrawLine(Point(nAt, 1), Point(nAt, RULER_THICKNESS - 2));
            else
                DrawLine(Point(1, nAt), Point(RULER_THICKNESS - 2, nAt));
        }
    }
    paintTabsAndIndents();
    SetLineColor(Color(guikit::look::TEXT));
    for (const RulerLine& rLine : maLines)
    {
        const long nAt = toPixel(rLine.nPos);
        if (nAt < extraEnd() || nAt >= nLength)
            continue;
        if (mbHorz)
            DrawLine(Point(nAt, 0), Point(nAt, RULER_THICKNESS - 1));
        else
            DrawLine(Point(0, nAt), Point(RULER_THICKNESS - 1, nAt));
    }
    const Rectangle aExtra = GetExtraRect();
    if (!aExtra.IsEmpty())
    {
        SetLineColor(Color(guikit::look::SHADOW));
        SetFillColor(Color(guikit::look::FACE));
        DrawRect(Rectangle(aExtra.TopLeft(), Point(aExtra.Right() - 1, aExtra.Bottom() - 1)));
    }
}
