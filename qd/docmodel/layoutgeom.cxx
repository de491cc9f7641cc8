// The rectangles a page computes for its placeholders. The proportions are constants of the
// module: the same ratios serve every page size. Short names (W, H, L, U, w, h, TX, LW, cw,
// X2 ...) are those of the layout's formulas.

#include "presobjimpl.hxx"

using qd::Arrangement;
using qd::presobj::precedingPage;
using qd::presobj::trunc;

namespace
{
// Two columns of an arrangement: a column is this share of the layout area's width, the second
// one starts this many column widths after the first.
constexpr double COLUMN_WIDTH = 0.488;
constexpr double COLUMN_STEP = 1.05;
// Two rows: the same for the height.
constexpr double ROW_HEIGHT = 0.477;
constexpr double ROW_STEP = 1.095;
// A row across both columns is the layout area's width measured in column widths. Kept as the
// reciprocal, multiplied: dividing by COLUMN_WIDTH rounds differently (61 / 0.488 is 125, while
// 61 * (1 / 0.488) is just below it).
constexpr double SPAN_OF_TWO_COLUMNS = 1 / COLUMN_WIDTH;
static_assert(SPAN_OF_TWO_COLUMNS == 2.0491803278688523);

// Handout pages: the margin around the grid and the gap between its cells, in logical units.
constexpr long HANDOUT_MARGIN = 1000;
constexpr long HANDOUT_GAP = 1000;

/** The area inside a page's borders: its upper left corner (L, U) and its size (w, h). */
struct Inner
{
    long L, U, w, h;
};

Inner innerArea(const QdrPage& rPage)
{
    return {rPage.GetLftBorder(), rPage.GetUppBorder(),
            long(rPage.GetWdt()) - rPage.GetLftBorder() - rPage.GetRgtBorder(),
            long(rPage.GetHgt()) - rPage.GetUppBorder() - rPage.GetLwrBorder()};
}

Rectangle at(long nX, long nY, long nWidth, long nHeight)
{
    return Rectangle(Point(nX, nY), Size(nWidth, nHeight));
}

/** The title slide's areas 0 and 1, from the page size alone. */
void titleSlideAreas(const QdPage& rPage, bool bLandscape, std::array<Rectangle, 5>& rAreas)
{
    const double W = rPage.GetWdt();
    const double H = rPage.GetHgt();
    const Rectangle aTitleArea(trunc(0.05 * W), trunc(0.04 * H), trunc(0.95 * W), trunc(0.207 * H));
    const Rectangle aLayoutArea(trunc(0.05 * W), trunc(0.234 * H), trunc(0.95 * W),
                                trunc(0.894 * H));
    const double TX = aTitleArea.Left(), TY = aTitleArea.Top();
    const double TW = aTitleArea.GetWidth(), TH = aTitleArea.GetHeight();
    const double X = aLayoutArea.Left(), Y = aLayoutArea.Top();
    const double LW = aLayoutArea.GetWidth(), LH = aLayoutArea.GetHeight();
    if (bLandscape)
    {
        rAreas[0] = at(trunc(2 * TX), trunc(8.325 * TY), trunc(0.897 * TW), trunc(1.216 * TH));
        rAreas[1] = at(trunc(3.5 * X), trunc(2.428 * Y), trunc(0.732 * LW), trunc(0.369 * LH));
    }
    else
    {
        rAreas[0] = at(trunc(2.114 * TX), trunc(8.018 * TY), trunc(0.91 * TW), trunc(1.204 * TH));
        rAreas[1] = at(trunc(3.762 * X), trunc(2.371 * Y), trunc(0.741 * LW), trunc(0.364 * LH));
    }
}

/** Divides the layout area LA among areas 1 .. 4 (and moves the title area TA where the
    arrangement puts the title); areas not mentioned keep what they have. */
void arrangeAreas(Arrangement eArrangement, const Rectangle& rTitleArea,
                  const Rectangle& rLayoutArea, bool bLandscape, bool bRightToLeft,
                  std::array<Rectangle, 5>& rAreas)
{
    const long TX = rTitleArea.Left(), TY = rTitleArea.Top();
    const long TW = rTitleArea.GetWidth(), TH = rTitleArea.GetHeight();
    const long X = rLayoutArea.Left(), Y = rLayoutArea.Top();
    const long LW = rLayoutArea.GetWidth(), LH = rLayoutArea.GetHeight();
    const long cw = trunc(COLUMN_WIDTH * LW);
    const long ch = trunc(ROW_HEIGHT * LH);
    const long X2 = trunc(COLUMN_STEP * cw + X);
    const long Y2 = trunc(ROW_STEP * ch + Y);
    // Right to left the columns of the mirrored arrangements change places.
    const long nFirstColumn = bRightToLeft ? X2 : X;
    const long nSecondColumn = bRightToLeft ? X : X2;
    // The vertical title stands at the right, a little differently placed in portrait.
    auto verticalTitle = [&](double fHeight)
    {
        return at(trunc((bLandscape ? 15.379 : 15.381) * TX), TY, trunc(0.219 * TW),
                  trunc(fHeight * TH));
    };

    switch (eArrangement)
    {
    case Arrangement::Whole:
        return;
    case Arrangement::TwoColumns:
        rAreas[1] = at(nFirstColumn, Y, cw, LH);
        rAreas[2] = at(nSecondColumn, Y, cw, LH);
        return;
    case Arrangement::TwoColumnsFixed:
        rAreas[1] = at(X, Y, cw, LH);
        rAreas[2] = at(X2, Y, cw, LH);
        return;
    case Arrangement::ColumnAndTwoCells:
        rAreas[1] = at(nFirstColumn, Y, cw, LH);
        rAreas[2] = at(nSecondColumn, Y, cw, ch);
        rAreas[3] = at(nSecondColumn, Y2, cw, ch);
        return;
    case Arrangement::TwoCellsAndColumn:
        rAreas[1] = at(nFirstColumn, Y, cw, ch);
        rAreas[2] = at(nFirstColumn, Y2, cw, ch);
        rAreas[3] = at(nSecondColumn, Y, cw, LH);
        return;
    case Arrangement::TwoRows:
        rAreas[1] = at(X, Y, LW, ch);
        rAreas[2] = at(X, Y2, LW, ch);
        return;
    case Arrangement::TwoCellsAndRow:
        rAreas[1] = at(X, Y, cw, ch);
        rAreas[2] = at(X2, Y, cw, ch);
        rAreas[3] = at(X, Y2, trunc(SPAN_OF_TWO_COLUMNS * cw), ch);
        return;
    case Arrangement::FourCells:
        rAreas[1] = at(X, Y, cw, ch);
        rAreas[2] = at(X2, Y, cw, ch);
        rAreas[3] = at(X, Y2, cw, ch);
        rAreas[4] = at(X2, Y2, cw, ch);
        return;
    case Arrangement::VerticalTitleTwoRows:
        rAreas[0] = verticalTitle(bLandscape ? 5.111 : 5.104);
        rAreas[1] = at(X, trunc(0.171 * Y), trunc(0.778 * LW), trunc(0.628 * LH));
        rAreas[2] =
            at(X, trunc((bLandscape ? 2.043 : 2.044) * Y), trunc(0.778 * LW), trunc(0.628 * LH));
        return;
    case Arrangement::VerticalTitleOneArea:
        rAreas[0] = verticalTitle(bLandscape ? 5.111 : 5.112);
        rAreas[1] = at(X, trunc(0.171 * Y), trunc(0.778 * LW), trunc(1.294 * LH));
        return;
    }
}

// Cell orders: the index into the result of the k-th cell visited row by row.
constexpr int ROW_ORDER[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int COLUMN_ORDER_3X2[6] = {0, 2, 4, 1, 3, 5};
constexpr int COLUMN_ORDER_2X2[4] = {0, 2, 1, 3};
constexpr int COLUMN_ORDER_2X3[6] = {0, 3, 1, 4, 2, 5};
constexpr int COLUMN_ORDER_3X3[9] = {0, 3, 6, 1, 4, 7, 2, 5, 8};

/** The grid of a handout layout: columns by rows, and the order its cells are numbered in. */
struct HandoutGrid
{
    int mnColumns;
    int mnRows;
    const int* mpOrder;
};

HandoutGrid handoutGrid(AutoLayout nLayout, bool bLandscape, bool bHorizontal)
{
    const int nWide = bLandscape ? 3 : 2;
    const int nHigh = bLandscape ? 2 : 3;
    switch (nLayout)
    {
    case AUTOLAYOUT_HANDOUT1:
        return {1, 1, ROW_ORDER};
    case AUTOLAYOUT_HANDOUT2:
        return {bLandscape ? 2 : 1, bLandscape ? 1 : 2, ROW_ORDER};
    case AUTOLAYOUT_HANDOUT3:
        return {nWide, nHigh, bLandscape ? COLUMN_ORDER_3X2 : ROW_ORDER};
    case AUTOLAYOUT_HANDOUT4:
        return {2, 2, bHorizontal ? ROW_ORDER : COLUMN_ORDER_2X2};
    case AUTOLAYOUT_HANDOUT6:
        return {nWide, nHigh,
                bHorizontal ? ROW_ORDER : (bLandscape ? COLUMN_ORDER_3X2 : COLUMN_ORDER_2X3)};
    default: // any other layout shows nine slides
        return {3, 3, bHorizontal ? ROW_ORDER : COLUMN_ORDER_3X3};
    }
}
} // namespace

Rectangle QdPage::GetTitleRect() const
{
    if (mePageKind == PK_HANDOUT)
        return Rectangle();
    const Inner a = innerArea(*this);
    if (mePageKind != PK_NOTES)
        return at(a.L + trunc(0.05 * a.w), a.U + trunc(0.0399 * a.h), trunc(0.9 * a.w),
                  trunc(0.167 * a.h));

    // The notes page's title area is the preview of its slide, fitted into the upper part.
    const long nAvailable = trunc(0.375 * a.h);
    Point aPos(a.L, a.U + trunc(0.076 * a.h));
    Size aSize(0, 0);
    if (const QdrPage* pSlide = precedingPage(*this))
    {
        const double SW = pSlide->GetWdt();
        const double SH = pSlide->GetHgt();
        // A slide without extent has no preview; that also keeps the ratios finite.
        if (SW > 0 && SH > 0)
        {
            double f = a.w / SW;
            if (nAvailable / SH < f)
                f = nAvailable / SH;
            aSize = Size(trunc(SW * f), trunc(SH * f));
            aPos.X() += (a.w - aSize.Width()) / 2;
            aPos.Y() += (nAvailable - aSize.Height()) / 2;
        }
    }
    return Rectangle(aPos, aSize);
}

Rectangle QdPage::GetLayoutRect() const
{
    if (mePageKind == PK_HANDOUT)
        return Rectangle();
    const Inner a = innerArea(*this);
    if (mePageKind == PK_NOTES)
        return at(a.L + trunc(0.1 * a.w), a.U + trunc(0.475 * a.h), trunc(0.8 * a.w),
                  trunc(0.45 * a.h));
    return at(a.L + trunc(0.05 * a.w), a.U + trunc(0.234 * a.h), trunc(0.9 * a.w),
              trunc(0.66 * a.h));
}

Rectangle QdPage::GetDefaultPresObjRect(PresObjKind eKind) const
{
    const Inner a = innerArea(*this);
    switch (eKind)
    {
    case PRESOBJ_TITLE:
        return GetTitleRect();
    case PRESOBJ_OUTLINE:
    case PRESOBJ_NOTES:
        return GetLayoutRect();
    case PRESOBJ_BACKGROUND:
        return at(a.L, a.U, a.w + 1, a.h + 1);
    case PRESOBJ_HEADER:
    case PRESOBJ_FOOTER:
    case PRESOBJ_DATETIME:
    case PRESOBJ_SLIDENUMBER:
        break;
    default:
        return Rectangle();
    }

    if (mePageKind == PK_STANDARD)
    {
        // One row along the bottom of a slide.
        const long nY = trunc(0.911 * a.h + a.U);
        const long nHeight = trunc(0.069 * a.h);
        switch (eKind)
        {
        case PRESOBJ_DATETIME:
            return at(trunc(0.05 * a.w + a.L), nY, trunc(0.233 * a.w), nHeight);
        case PRESOBJ_FOOTER:
            return at(trunc(0.342 * a.w + a.L), nY, trunc(0.317 * a.w), nHeight);
        case PRESOBJ_SLIDENUMBER:
            return at(trunc(0.717 * a.w + a.L), nY, trunc(0.233 * a.w), nHeight);
        default:
            return Rectangle(); // a slide has no header
        }
    }

    // The four corners of a notes or handout page.
    const Size aSize(trunc(0.434 * a.w), trunc(0.05 * a.h));
    const long nRight = a.L + a.w - aSize.Width();
    const long nBottom = a.U + a.h - aSize.Height();
    switch (eKind)
    {
    case PRESOBJ_HEADER:
        return Rectangle(Point(a.L, a.U), aSize);
    case PRESOBJ_DATETIME:
        return Rectangle(Point(nRight, a.U), aSize);
    case PRESOBJ_FOOTER:
        return Rectangle(Point(a.L, nBottom), aSize);
    default:
        return Rectangle(Point(nRight, nBottom), aSize);
    }
}

std::array<Rectangle, 5> QdPage::CalculateAutoLayoutAreas(Arrangement eArrangement,
                                                          AutoLayout nLayout) const
{
    std::array<Rectangle, 5> aAreas;
    if (mePageKind == PK_HANDOUT)
        return aAreas;

    // The master's placeholders give the base areas, the page's defaults stand in for them.
    const QdPage* pMaster =
        IsMasterPage() ? this : dynamic_cast<const QdPage*>(TRG_GetMasterPagePtr());
    auto baseArea = [&](PresObjKind eKind, const Rectangle& rFallback)
    {
        const QdrObject* pObj = pMaster ? pMaster->GetPresObj(eKind) : nullptr;
        if (!pObj || pObj->GetLogicRect().IsEmpty())
            return rFallback;
        return pObj->GetLogicRect();
    };
    const Rectangle aTitleArea = baseArea(PRESOBJ_TITLE, GetTitleRect());
    const Rectangle aLayoutArea =
        baseArea(mePageKind == PK_NOTES ? PRESOBJ_NOTES : PRESOBJ_OUTLINE, GetLayoutRect());

    const bool bLandscape = GetOrientation() == 1;
    const bool bRightToLeft = qd::presobj::isRightToLeft(qd::presobj::docOf(*this));
    if (nLayout == AUTOLAYOUT_TITLE && mePageKind == PK_STANDARD)
    {
        // The title slide has areas of its own; they replace the base areas also for the
        // arrangement.
        titleSlideAreas(*this, bLandscape, aAreas);
        const double W = GetWdt();
        const double H = GetHgt();
        arrangeAreas(
            eArrangement,
            Rectangle(trunc(0.05 * W), trunc(0.04 * H), trunc(0.95 * W), trunc(0.207 * H)),
            Rectangle(trunc(0.05 * W), trunc(0.234 * H), trunc(0.95 * W), trunc(0.894 * H)),
            bLandscape, bRightToLeft, aAreas);
        return aAreas;
    }
    aAreas[0] = aTitleArea;
    for (std::size_t i = 1; i < aAreas.size(); ++i)
        aAreas[i] = aLayoutArea;
    arrangeAreas(eArrangement, aTitleArea, aLayoutArea, bLandscape, bRightToLeft, aAreas);
    return aAreas;
}

void QdPage::CalculateHandoutAreas(QdDrawDocument& rDoc, AutoLayout nLayout, bool bHorizontal,
                                   std::vector<Rectangle>& rAreas)
{
    const QdPage* pHandoutMaster = rDoc.GetMasterQdPage(0, PK_HANDOUT);
    if (!pHandoutMaster)
    {
        rAreas.clear();
        return;
    }
    const long W = pHandoutMaster->GetWdt(), H = pHandoutMaster->GetHgt();
    const long L = pHandoutMaster->GetLftBorder(), R = pHandoutMaster->GetRgtBorder();
    const long U = pHandoutMaster->GetUppBorder(), Lo = pHandoutMaster->GetLwrBorder();

    const long nBand = trunc(0.05 * (H - U - Lo)); // room for header and footer
    long nX0 = L + HANDOUT_MARGIN;
    long nY0 = U + nBand + HANDOUT_MARGIN;
    const long nAreaWidth = W - R - L - 2 * HANDOUT_MARGIN;
    const long nAreaHeight = H - U - Lo - 2 * nBand - 2 * HANDOUT_MARGIN;
    const HandoutGrid aGrid = handoutGrid(nLayout, nAreaWidth > nAreaHeight, bHorizontal);

    rAreas.assign(std::size_t(aGrid.mnColumns * aGrid.mnRows), Rectangle());
    const long nCellWidth = (nAreaWidth - (aGrid.mnColumns - 1) * HANDOUT_GAP) / aGrid.mnColumns;
    const long nCellHeight = (nAreaHeight - (aGrid.mnRows - 1) * HANDOUT_GAP) / aGrid.mnRows;

    Size aPreview(nCellWidth, nCellHeight);
    if (const QdPage* pSlideMaster = rDoc.GetMasterQdPage(0, PK_STANDARD))
    {
        const double SW = pSlideMaster->GetWdt();
        const double SH = pSlideMaster->GetHgt();
        // A master without extent gives no proportion to keep: the previews fill their cells.
        if (SW > 0 && SH > 0)
        {
            const long nHeight = trunc(SH * nCellWidth / SW);
            aPreview = nHeight > nCellHeight ? Size(trunc(SW * nCellHeight / SH), nCellHeight)
                                             : Size(nCellWidth, nHeight);
        }
        nX0 += (nCellWidth - aPreview.Width()) / 2;
        nY0 += (nCellHeight - aPreview.Height()) / 2;
    }

    const long nDx = nCellWidth + HANDOUT_GAP;
    const long nDy = nCellHeight + HANDOUT_GAP;
    const bool bRightToLeft = qd::presobj::isRightToLeft(&rDoc);
    const long nXStart = bRightToLeft ? nX0 + (aGrid.mnColumns - 1) * nDx : nX0;
    const long nXStep = bRightToLeft ? -nDx : nDx;

    int nCell = 0;
    long nY = nY0;
    for (int nRow = 0; nRow < aGrid.mnRows; ++nRow, nY += nDy)
    {
        long nX = nXStart;
        for (int nColumn = 0; nColumn < aGrid.mnColumns; ++nColumn, nX += nXStep, ++nCell)
            rAreas[std::size_t(aGrid.mpOrder[nCell])] = Rectangle(Point(nX, nY), aPreview);
    }
}
