// The slide sorter's grid layouter: columns, zoom and borders for the window, each page's box, and
// the page index under a point.

#include <slidesorter/view/gridlayouter.hxx>

#include <basetools/fract.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qd::slidesorter::view
{
GridLayouter::GridLayouter() = default;

namespace
{
// A negative value leaves the side as it is.
void setSides(long& rLeft, long& rRight, long& rTop, long& rBottom, long nLeft, long nRight,
              long nTop, long nBottom)
{
    for (auto [pSide, nValue] : {std::pair{&rLeft, nLeft}, std::pair{&rRight, nRight},
                                 std::pair{&rTop, nTop}, std::pair{&rBottom, nBottom}})
        if (nValue >= 0)
            *pSide = nValue;
}
} // namespace

void GridLayouter::SetBorders(long nLeft, long nRight, long nTop, long nBottom)
{
    setSides(maPixel.nLeftBorder, maPixel.nRightBorder, maPixel.nTopBorder, maPixel.nBottomBorder,
             nLeft, nRight, nTop, nBottom);
}

void GridLayouter::SetPageBorders(long nLeft, long nRight, long nTop, long nBottom)
{
    setSides(maPixel.nLeftPageBorder, maPixel.nRightPageBorder, maPixel.nTopPageBorder,
             maPixel.nBottomPageBorder, nLeft, nRight, nTop, nBottom);
}

void GridLayouter::SetColumnCount(sal_Int32 nMinimalColumnCount, sal_Int32 nMaximalColumnCount)
{
    if (nMaximalColumnCount < nMinimalColumnCount)
        return;
    mnMinimalColumnCount = nMinimalColumnCount;
    mnMaximalColumnCount = nMaximalColumnCount;
}

bool GridLayouter::RearrangeVertical(const Size& rWindowSize, const Size& rPreviewModelSize,
                                     OutputDevice* pDevice)
{
    const long nColumnWidth = maPixel.nLeftPageBorder + maPixel.nRightPageBorder +
                              maPixel.nHorizontalGap + mnPreferredWidth;
    sal_Int32 nColumnCount = sal_Int32(
        (rWindowSize.Width() - maPixel.nLeftBorder - maPixel.nRightBorder) / nColumnWidth);
    nColumnCount = std::min(std::max(nColumnCount, mnMinimalColumnCount), mnMaximalColumnCount);
    return Rearrange(rWindowSize, rPreviewModelSize, pDevice, nColumnCount, true);
}

bool GridLayouter::RearrangeHorizontal(const Size& rWindowSize, const Size& rPreviewModelSize,
                                       OutputDevice* pDevice, sal_uInt32 nPageCount)
{
    return Rearrange(rWindowSize, rPreviewModelSize, pDevice, sal_Int32(nPageCount), false);
}

// Both orientations: the effective borders leave room for the insertion indicator, and the
// zoom makes the previews as wide (vertical) or as high (horizontal) as the window allows.
bool GridLayouter::Rearrange(const Size& rWindowSize, const Size& rPreviewModelSize,
                             OutputDevice* pDevice, sal_Int32 nColumnCount, bool bVertical)
{
    if (pDevice == nullptr || rWindowSize.Width() < 1 || rWindowSize.Height() < 1 ||
        rPreviewModelSize.Width() < 1 || rPreviewModelSize.Height() < 1)
        return false;
    Lengths& r = maPixel;
    r.nTotalHorizontalGap = r.nLeftPageBorder + r.nRightPageBorder + r.nHorizontalGap;
    r.nTotalVerticalGap = r.nBottomPageBorder + r.nTopPageBorder + r.nVerticalGap;
    mnColumnCount = nColumnCount;

    r.nEffectiveLeftBorder = r.nLeftBorder;
    r.nEffectiveRightBorder = r.nRightBorder;
    r.nEffectiveTopBorder = r.nTopBorder;
    r.nEffectiveBottomBorder = r.nBottomBorder;
    if (nColumnCount < 2)
    {
        const long nMinimum = r.nVerticalGap / 2 + r.nInsertionMarkerThickness;
        r.nEffectiveTopBorder = std::max(r.nEffectiveTopBorder, nMinimum);
        r.nEffectiveBottomBorder = std::max(r.nEffectiveBottomBorder, nMinimum);
    }
    else
    {
        const long nMinimum = r.nHorizontalGap / 2 + r.nInsertionMarkerThickness;
        r.nEffectiveLeftBorder = std::max(r.nEffectiveLeftBorder, nMinimum);
        r.nEffectiveRightBorder = std::max(r.nEffectiveRightBorder, nMinimum);
    }

    MapMode aMapMode(pDevice->GetMapMode());
    aMapMode.SetScaleX(Fraction(1, 1));
    aMapMode.SetScaleY(Fraction(1, 1));
    const Size aPagePixelSize(pDevice->LogicToPixel(rPreviewModelSize, aMapMode));
    if (aPagePixelSize.Width() < 1 || aPagePixelSize.Height() < 1)
        return false;
    maPageObjectModelSize = rPreviewModelSize;

    Fraction aZoom;
    if (bVertical)
    {
        long nTargetWidth = 0;
        if (nColumnCount > 0)
            nTargetWidth =
                (rWindowSize.Width() - nColumnCount * (r.nLeftPageBorder + r.nRightPageBorder) -
                 (nColumnCount - 1) * r.nTotalHorizontalGap - r.nEffectiveRightBorder -
                 r.nEffectiveLeftBorder) /
                nColumnCount;
        nTargetWidth = std::min(std::max(nTargetWidth, mnMinimalWidth), mnMaximalWidth);
        aZoom = Fraction(nTargetWidth, aPagePixelSize.Width());
    }
    else
    {
        long nTargetHeight = 0;
        if (nColumnCount > 0)
            nTargetHeight = rWindowSize.Height() - r.nEffectiveTopBorder - r.nTopPageBorder -
                            r.nBottomPageBorder - r.nEffectiveBottomBorder;
        const long nMinimalHeight =
            aPagePixelSize.Height() * mnMinimalWidth / aPagePixelSize.Width();
        const long nMaximalHeight =
            aPagePixelSize.Height() * mnMaximalWidth / aPagePixelSize.Width();
        nTargetHeight = std::min(std::max(nTargetHeight, nMinimalHeight), nMaximalHeight);
        aZoom = Fraction(nTargetHeight, aPagePixelSize.Height());
    }
    UpdateLogicalValues(aZoom, pDevice);
    return true;
}

void GridLayouter::SetZoom(const Fraction& rZoom, OutputDevice* pDevice)
{
    if (pDevice)
        UpdateLogicalValues(rZoom, pDevice);
}

void GridLayouter::UpdateLogicalValues(const Fraction& rZoom, OutputDevice* pDevice)
{
    MapMode aMapMode(pDevice->GetMapMode());
    aMapMode.SetScaleX(rZoom);
    aMapMode.SetScaleY(rZoom);
    pDevice->SetMapMode(aMapMode);
    maPageObjectPixelSize = pDevice->LogicToPixel(maPageObjectModelSize);

    const auto width = [pDevice](long n) { return pDevice->PixelToLogic(Size(n, 0)).Width(); };
    const auto height = [pDevice](long n) { return pDevice->PixelToLogic(Size(0, n)).Height(); };
    const Lengths& p = maPixel;
    Lengths& m = maModel;
    m.nLeftBorder = width(p.nLeftBorder);
    m.nRightBorder = width(p.nRightBorder);
    m.nTopBorder = height(p.nTopBorder);
    m.nBottomBorder = height(p.nBottomBorder);
    m.nLeftPageBorder = width(p.nLeftPageBorder);
    m.nRightPageBorder = width(p.nRightPageBorder);
    m.nTopPageBorder = height(p.nTopPageBorder);
    m.nBottomPageBorder = height(p.nBottomPageBorder);
    m.nVerticalGap = height(p.nVerticalGap);
    m.nHorizontalGap = width(p.nHorizontalGap);
    m.nInsertionMarkerThickness = width(p.nInsertionMarkerThickness);
    m.nTotalVerticalGap = height(p.nTotalVerticalGap);
    m.nTotalHorizontalGap = width(p.nTotalHorizontalGap);
    m.nEffectiveLeftBorder = width(p.nEffectiveLeftBorder);
    m.nEffectiveRightBorder = width(p.nEffectiveRightBorder);
    m.nEffectiveTopBorder = height(p.nEffectiveTopBorder);
    m.nEffectiveBottomBorder = height(p.nEffectiveBottomBorder);
}

std::pair<double, double> GridLayouter::GetGridPositionFromPoint(const Point& rModelPosition) const
{
    const long nPitchX =
        std::max<long>(1, maPageObjectModelSize.Width() + maModel.nTotalHorizontalGap);
    const long nPitchY =
        std::max<long>(1, maPageObjectModelSize.Height() + maModel.nTotalVerticalGap);
    const sal_Int32 nColumn = GetColumnAtPosition(rModelPosition.X(), true, GM_BOTH);
    const sal_Int32 nRow = GetRowAtPosition(rModelPosition.Y(), true, GM_BOTH);
    const double fColumn = double(rModelPosition.X() - nColumn * nPitchX - maModel.nLeftPageBorder -
                                  maModel.nEffectiveLeftBorder) /
                               double(nPitchX) +
                           nColumn;
    const double fRow = double(rModelPosition.Y() - nRow * nPitchY - maModel.nTopPageBorder -
                               maModel.nEffectiveTopBorder) /
                            double(nPitchY) +
                        nRow;
    return {fColumn, fRow};
}

Point GridLayouter::GetPointFromGridPosition(double fColumn, double fRow) const
{
    const long nPitchX = maPageObjectModelSize.Width() + maModel.nTotalHorizontalGap;
    const long nPitchY = maPageObjectModelSize.Height() + maModel.nTotalVerticalGap;
    const double fColumnIndex = std::floor(fColumn);
    const double fRowIndex = std::floor(fRow);
    return Point(long(fColumnIndex * nPitchX + maModel.nLeftPageBorder +
                      maModel.nEffectiveLeftBorder + (fColumn - fColumnIndex) * nPitchX),
                 long(fRowIndex * nPitchY + maModel.nTopPageBorder + maModel.nEffectiveTopBorder +
                      (fRow - fRowIndex) * nPitchY));
}

Rectangle GridLayouter::GetPageObjectBox(sal_Int32 nIndex) const
{
    const sal_Int32 nColumns = std::max<sal_Int32>(mnColumnCount, 1);
    const long nColumn = nIndex % nColumns;
    const long nRow = nIndex / nColumns;
    const Size& rSize = maPageObjectModelSize;
    const Point aTopLeft(nColumn * (rSize.Width() + maModel.nTotalHorizontalGap) +
                             maModel.nLeftPageBorder + maModel.nEffectiveLeftBorder,
                         nRow * (rSize.Height() + maModel.nTotalVerticalGap) +
                             maModel.nTopPageBorder + maModel.nEffectiveTopBorder);
    return Rectangle(aTopLeft, rSize);
}

Rectangle GridLayouter::GetPageBox(sal_Int32 nObjectCount) const
{
    if (mnColumnCount <= 0)
        return Rectangle();
    const long nRows = (nObjectCount + mnColumnCount - 1) / mnColumnCount;
    const Size& rSize = maPageObjectModelSize;
    const long nWidth = mnColumnCount * rSize.Width() + maModel.nRightPageBorder +
                        maModel.nLeftPageBorder + maModel.nEffectiveRightBorder +
                        maModel.nEffectiveLeftBorder +
                        (mnColumnCount - 1) * maModel.nTotalHorizontalGap;
    const long nHeight = nRows * rSize.Height() + maModel.nBottomPageBorder +
                         maModel.nTopPageBorder + maModel.nEffectiveBottomBorder +
                         maModel.nEffectiveTopBorder + (nRows - 1) * maModel.nTotalVerticalGap;
    return Rectangle(Point(0, 0), Size(nWidth, nHeight));
}

// The bar lies in the middle of the gap before or after the box, along one axis.
Rectangle GridLayouter::GetInsertionMarkerBox(sal_Int32 nIndex, bool bVertical,
                                              bool bLeftOrTop) const
{
    const Rectangle aBox(GetPageObjectBox(nIndex));
    const long nGap = bVertical ? maModel.nHorizontalGap : maModel.nVerticalGap;
    long nOffset = (nGap - maModel.nInsertionMarkerThickness) / 2;
    long nBase;
    if (bLeftOrTop)
    {
        nOffset -= (bVertical ? maModel.nLeftPageBorder : maModel.nTopPageBorder) + nGap;
        nBase = bVertical ? aBox.Left() : aBox.Top();
    }
    else
        nBase = bVertical ? aBox.Right() + maModel.nRightPageBorder
                          : aBox.Bottom() + maModel.nBottomPageBorder;
    const long nStart = nBase + nOffset;
    const long nEnd = nStart + maModel.nInsertionMarkerThickness;
    return bVertical ? Rectangle(nStart, aBox.Top(), nEnd, aBox.Bottom())
                     : Rectangle(aBox.Left(), nStart, aBox.Right(), nEnd);
}

sal_Int32 GridLayouter::ResolvePositionInGap(long nDistanceIntoGap, GapMembership eGapMembership,
                                             sal_Int32 nIndex, long nRightOrBottomPageBorder,
                                             long nGap)
{
    switch (eGapMembership)
    {
    case GM_NONE:
        return -1;
    case GM_PREVIOUS:
        return nIndex;
    case GM_BOTH:
        return nDistanceIntoGap <= nRightOrBottomPageBorder + nGap / 2 ? nIndex : nIndex + 1;
    case GM_NEXT:
        return nIndex + 1;
    case GM_PAGE_BORDER:
        if (nDistanceIntoGap <= nRightOrBottomPageBorder)
            return nIndex;
        if (nDistanceIntoGap > nRightOrBottomPageBorder + nGap)
            return nIndex + 1;
        return -1;
    }
    return -1;
}

sal_Int32 GridLayouter::GetRowAtPosition(long nYPosition, bool bIncludeBordersAndGaps,
                                         GapMembership eGapMembership) const
{
    const long nY = nYPosition - maModel.nTopPageBorder - maModel.nEffectiveTopBorder;
    if (nY < 0)
        return bIncludeBordersAndGaps ? 0 : -1;
    const long nRowHeight = maPageObjectModelSize.Height() + maModel.nTotalVerticalGap;
    sal_Int32 nRow = sal_Int32(nY / nRowHeight);
    const long nDistanceIntoGap = nY % nRowHeight - maPageObjectModelSize.Height();
    if (nDistanceIntoGap > 0)
        nRow = ResolvePositionInGap(nDistanceIntoGap, eGapMembership, nRow,
                                    maModel.nBottomPageBorder, maModel.nVerticalGap);
    return nRow;
}

sal_Int32 GridLayouter::GetColumnAtPosition(long nXPosition, bool bIncludeBordersAndGaps,
                                            GapMembership eGapMembership) const
{
    const long nX = nXPosition - maModel.nLeftPageBorder - maModel.nEffectiveLeftBorder;
    if (nX < 0)
        return bIncludeBordersAndGaps ? 0 : -1;
    const long nColumnWidth = maPageObjectModelSize.Width() + maModel.nTotalHorizontalGap;
    sal_Int32 nColumn = sal_Int32(nX / nColumnWidth);
    nColumn = std::min(std::max<sal_Int32>(nColumn, 0), std::max<sal_Int32>(mnColumnCount - 1, 0));
    const long nDistanceIntoGap = nX - nColumn * nColumnWidth - maPageObjectModelSize.Width();
    if (nDistanceIntoGap > 0)
        nColumn = ResolvePositionInGap(nDistanceIntoGap, eGapMembership, nColumn,
                                       maModel.nRightPageBorder, maModel.nHorizontalGap);
    return nColumn;
}

sal_Int32 GridLayouter::GetIndexAtPoint(const Point& rModelPosition, bool bIncludePageBorders) const
{
    const GapMembership eMode = bIncludePageBorders ? GM_PAGE_BORDER : GM_NONE;
    const sal_Int32 nRow = GetRowAtPosition(rModelPosition.Y(), bIncludePageBorders, eMode);
    const sal_Int32 nColumn = GetColumnAtPosition(rModelPosition.X(), bIncludePageBorders, eMode);
    if (nRow < 0 || nColumn < 0)
        return -1;
    return nColumn + nRow * mnColumnCount;
}

sal_Int32 GridLayouter::GetClosestIndexAtPoint(const Point& rModelPosition) const
{
    const sal_Int32 nRow = GetRowAtPosition(rModelPosition.Y(), true, GM_BOTH);
    const sal_Int32 nColumn = GetColumnAtPosition(rModelPosition.X(), true, GM_BOTH);
    return nColumn + nRow * mnColumnCount;
}

sal_Int32 GridLayouter::GetIndexOfFirstVisiblePageObject(const Rectangle& rVisibleArea) const
{
    return GetRowAtPosition(rVisibleArea.Top(), true, GM_BOTH) * mnColumnCount;
}

sal_Int32 GridLayouter::GetIndexOfLastVisiblePageObject(const Rectangle& rVisibleArea) const
{
    return (GetRowAtPosition(rVisibleArea.Bottom(), true, GM_BOTH) + 1) * mnColumnCount - 1;
}
} // namespace qd::slidesorter::view
