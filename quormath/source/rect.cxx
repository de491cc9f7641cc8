// Layout rectangles: edges, union, extension and the alignment of one rectangle to another.
#include <rect.hxx>

#include <algorithm>
#include <cstdlib>

// Models a layout box that carries, besides its outline, the lines by which formulas are aligned:
// baseline, top, middle, bottom, glyph bounds and attribute fences. Edges are inclusive, so a
// height of 11 puts the bottom at 10 and the middle at 5. The lines are absolute positions and
// have to move with the box. Boxes are placed by asking AlignTo for a position, which moves
// nothing itself, and are merged by ExtendBy, which joins the outlines first and then settles
// whose alignment lines survive.
QmRect::QmRect(sal_Int32 nWidth, sal_Int32 nHeight)
    : mnWidth(nWidth), mnHeight(nHeight), mnAlignMid((nHeight - 1) / 2), mnAlignBottom(nHeight - 1),
      mnGlyphBottom(nHeight - 1), mnLoAttrFence(nHeight - 1), mbHasAlignInfo(true)
{
}

void QmRect::SetLeft(sal_Int32 n)
{
    // A value beyond the opposite edge is ignored. Otherwise the right edge stays: with edges 0
    // and 9, a new left of 3 gives a width of 7.
    if (n <= GetRight())
    {
        // The width must be computed before mnX changes, as the right edge is derived from both.
        mnWidth = GetRight() - n + 1;
        mnX = n;
    }
}

void QmRect::SetRight(sal_Int32 n)
{
    if (n >= GetLeft())
        mnWidth = n - GetLeft() + 1;
}

void QmRect::SetTop(sal_Int32 n)
{
    if (n <= GetBottom())
    {
        mnHeight = GetBottom() - n + 1;
        mnY = n;
    }
}

void QmRect::SetBottom(sal_Int32 n)
{
    // Just the height changes here, since the top is the stored position; the alignment lines are
    // not adjusted.
    if (n >= GetTop())
        mnHeight = n - GetTop() + 1;
}

// Each stored vertical position gets the same dy. A new one must be added here, or it would stay
// behind when the box moves. The italic spaces are distances from the edges and need no change.
void QmRect::MoveRect(sal_Int32 dx, sal_Int32 dy)
{
    mnX += dx;
    mnY += dy;
    mnBaseline += dy;
    mnAlignTop += dy;
    mnAlignMid += dy;
    mnAlignBottom += dy;
    mnGlyphTop += dy;
    mnGlyphBottom += dy;
    mnHiAttrFence += dy;
    mnLoAttrFence += dy;
}

QmRect& QmRect::Union(const QmRect& r)
{
    // An empty box adds nothing, so its position cannot stretch this one.
    if (r.IsEmpty())
        return *this;
    sal_Int32 nL = r.GetLeft(), nR = r.GetRight(), nT = r.GetTop(), nB = r.GetBottom();
    sal_Int32 nGT = r.mnGlyphTop, nGB = r.mnGlyphBottom;
    if (!IsEmpty())
    {
        // With edges 0 to 9 and 5 to 14 the result runs from 0 to 14. Alignment lines and italic
        // spaces are left alone; ExtendBy takes care of them.
        nL = std::min(nL, GetLeft());
        nR = std::max(nR, GetRight());
        nT = std::min(nT, GetTop());
        nB = std::max(nB, GetBottom());
        nGT = std::min(nGT, mnGlyphTop);
        nGB = std::max(nGB, mnGlyphBottom);
    }
    SetLeft(nL);
    SetRight(nR);
    SetTop(nT);
    SetBottom(nB);
    mnGlyphTop = nGT;
    mnGlyphBottom = nGB;
    return *this;
}

QmRect& QmRect::ExtendBy(const QmRect& r, QmRectCopyMode eMode)
{
    // Read before Union, which moves the edges these values depend on. If this box ends at 9 with
    // an italic space of 4 and r ends at 11 with none, the italic edge is 13, and the space after
    // the union is 13 - 11 = 2.
    const sal_Int32 nItalicLeft = std::min(GetItalicLeft(), r.GetItalicLeft());
    const sal_Int32 nItalicRight = std::max(GetItalicRight(), r.GetItalicRight());
    Union(r);
    mnItalicLeftSpace = GetLeft() - nItalicLeft;
    mnItalicRightSpace = nItalicRight - GetRight();
    // A box without alignment lines takes all of them from r, whatever eMode says. If r has none
    // either, the flag stays false and the next box can supply them.
    if (!mbHasAlignInfo)
    {
        mnBaseline = r.mnBaseline;
        mbHasBaseline = r.mbHasBaseline;
        mnAlignTop = r.mnAlignTop;
        mnAlignMid = r.mnAlignMid;
        mnAlignBottom = r.mnAlignBottom;
        mbHasAlignInfo = r.mbHasAlignInfo;
        mnHiAttrFence = r.mnHiAttrFence;
        mnLoAttrFence = r.mnLoAttrFence;
    }
    else if (r.mbHasAlignInfo)
    {
        // Top, bottom and fences widen to cover both boxes in every mode; eMode decides just on
        // the baseline and the middle.
        mnAlignTop = std::min(mnAlignTop, r.mnAlignTop);
        mnAlignBottom = std::max(mnAlignBottom, r.mnAlignBottom);
        mnHiAttrFence = std::min(mnHiAttrFence, r.mnHiAttrFence);
        mnLoAttrFence = std::max(mnLoAttrFence, r.mnLoAttrFence);
        switch (eMode)
        {
        case QmRectCopyMode::This:
            break;
        case QmRectCopyMode::Arg:
            mnBaseline = r.mnBaseline;
            mbHasBaseline = r.mbHasBaseline;
            mnAlignMid = r.mnAlignMid;
            break;
        case QmRectCopyMode::None:
            mbHasBaseline = false;
            // Neither middle is kept, so it is computed from the widened lines: 0 and 11 give 5.
            mnAlignMid = (mnAlignTop + mnAlignBottom) / 2;
            break;
        case QmRectCopyMode::Xor:
            // The box's own baseline has priority, and r fills in just when there is none.
            if (!mbHasBaseline)
            {
                mnBaseline = r.mnBaseline;
                mbHasBaseline = r.mbHasBaseline;
                mnAlignMid = r.mnAlignMid;
            }
            break;
        }
    }
    return *this;
}

QmRect& QmRect::ExtendBy(const QmRect& r, QmRectCopyMode eMode, sal_Int32 nNewAlignM)
{
    ExtendBy(r, eMode);
    // Set last, because the call above may have changed the middle itself.
    mnAlignMid = nNewAlignM;
    return *this;
}

QmRect& QmRect::ExtendBy(const QmRect& r, QmRectCopyMode eMode, bool bKeepVerAlignParams)
{
    // Saved first, because the plain ExtendBy overwrites them. The fences are not among the saved
    // values and still widen when the others are restored.
    const sal_Int32 nBase = mnBaseline, nT = mnAlignTop, nM = mnAlignMid, nB = mnAlignBottom;
    const bool bHasBase = mbHasBaseline;
    ExtendBy(r, eMode);
    if (bKeepVerAlignParams)
    {
        mnBaseline = nBase;
        mbHasBaseline = bHasBase;
        mnAlignTop = nT;
        mnAlignMid = nM;
        mnAlignBottom = nB;
    }
    return *this;
}

namespace
{
// The vertical move that aligns r with rRef beside it.
sal_Int32 verticalOffset(const QmRect& r, const QmRect& rRef, QmRectVerAlign eVer)
{
    switch (eVer)
    {
    case QmRectVerAlign::Top:
        return rRef.GetAlignT() - r.GetAlignT();
    case QmRectVerAlign::Middle:
        return rRef.GetAlignM() - r.GetAlignM();
    case QmRectVerAlign::Bottom:
        return rRef.GetAlignB() - r.GetAlignB();
    case QmRectVerAlign::Baseline:
        // Both boxes need a baseline for this; if either lacks one, the middles are aligned
        // instead.
        if (r.HasBaseline() && rRef.HasBaseline())
            return rRef.GetBaseline() - r.GetBaseline();
        return rRef.GetAlignM() - r.GetAlignM();
    case QmRectVerAlign::CenterY:
        return rRef.GetCenterY() - r.GetCenterY();
    case QmRectVerAlign::AttributeHi:
        // Puts the bottom of r on the fence above rRef; the lower attribute does the same with its
        // top and the fence below.
        return rRef.GetHiAttrFence() - r.GetBottom();
    case QmRectVerAlign::AttributeMid:
        // Centres r at 0.4 of the way up from the bottom line: with top 0 and bottom 10 that is 10
        // - 4 = 6. The product is cut towards zero before it is added.
        return rRef.GetAlignB() + sal_Int32((rRef.GetAlignT() - rRef.GetAlignB()) * 0.4) -
               r.GetCenterY();
    case QmRectVerAlign::AttributeLo:
        return rRef.GetLoAttrFence() - r.GetTop();
    }
    return 0;
}

// The horizontal move that aligns r with rRef above or below it.
sal_Int32 horizontalOffset(const QmRect& r, const QmRect& rRef, QmRectHorAlign eHor)
{
    switch (eHor)
    {
    case QmRectHorAlign::Left:
        return rRef.GetItalicLeft() - r.GetItalicLeft();
    case QmRectHorAlign::Center:
        return rRef.GetItalicCenterX() - r.GetItalicCenterX();
    case QmRectHorAlign::Right:
        return rRef.GetItalicRight() - r.GetItalicRight();
    }
    return 0;
}
} // namespace

// Returns the new top left corner for this box. ePos decides which coordinate is fixed by
// adjacency; the other is moved by the matching alignment, so eHor has no effect beside the
// reference and eVer none above or below it.
QmPoint QmRect::AlignTo(const QmRect& rRef, QmRectPos ePos, QmRectHorAlign eHor,
                        QmRectVerAlign eVer) const
{
    QmPoint aPos = GetTopLeft();
    switch (ePos)
    {
    case QmRectPos::Left:
        // The italic edges touch, not the plain ones: with the reference starting at 20, a width
        // of 5 and a right space of 1, x is 14, the box ends at 18 and its overhang at 19.
        aPos.x = rRef.GetItalicLeft() - GetItalicRightSpace() - GetWidth();
        break;
    case QmRectPos::Right:
        aPos.x = rRef.GetItalicRight() + 1 + GetItalicLeftSpace();
        break;
    case QmRectPos::Top:
        aPos.y = rRef.GetTop() - GetHeight();
        break;
    case QmRectPos::Bottom:
        aPos.y = rRef.GetBottom() + 1;
        break;
    case QmRectPos::Attribute:
        // The division is by italic width, so the left space is added to get back to the plain
        // edge: centre 50, width 20 and space 3 give 43.
        aPos.x = rRef.GetItalicCenterX() - GetItalicWidth() / 2 + GetItalicLeftSpace();
        break;
    }
    if (ePos == QmRectPos::Left || ePos == QmRectPos::Right || ePos == QmRectPos::Attribute)
        aPos.y += verticalOffset(*this, rRef, eVer);
    if (ePos == QmRectPos::Top || ePos == QmRectPos::Bottom)
        aPos.x += horizontalOffset(*this, rRef, eHor);
    return aPos;
}

// Negative inside, 0 on an edge, positive outside, so the smallest value picks the closest box
// even where boxes overlap.
sal_Int32 QmRect::OrientedDistance(const QmPoint& rPoint) const
{
    const sal_Int32 nLeft = GetItalicLeft(), nRight = GetItalicRight();
    const sal_Int32 nTop = GetTop(), nBottom = GetBottom();
    if (rPoint.x >= nLeft && rPoint.x <= nRight && rPoint.y >= nTop && rPoint.y <= nBottom)
    {
        // Measures to the nearer edge on each axis. In a box from 0 to 10 both ways, the point (8,
        // 5) has distances 2 and 5, which gives -2.
        const sal_Int32 nDx = rPoint.x >= GetItalicCenterX() ? nRight - rPoint.x : rPoint.x - nLeft;
        const sal_Int32 nDy = rPoint.y >= GetCenterY() ? nBottom - rPoint.y : rPoint.y - nTop;
        return -std::min(nDx, nDy);
    }
    // std::clamp requires its bounds in order, and an empty box has its right edge before its left
    // one, so the upper bound is raised to the lower.
    const sal_Int32 nCx = std::clamp(rPoint.x, nLeft, std::max(nLeft, nRight));
    const sal_Int32 nCy = std::clamp(rPoint.y, nTop, std::max(nTop, nBottom));
    // The larger of the two axis distances counts, not the diagonal: (13, 12) lies 3 from that
    // box.
    return std::max(std::abs(rPoint.x - nCx), std::abs(rPoint.y - nCy));
}

bool QmRect::IsInside(const QmPoint& p) const
{
    // All four edges belong to the box. An empty one contains no point, because its right or
    // bottom edge comes before the opposite one.
    return p.x >= GetLeft() && p.x <= GetRight() && p.y >= GetTop() && p.y <= GetBottom();
}

bool QmRect::IsInsideItalic(const QmPoint& p) const
{
    return p.x >= GetItalicLeft() && p.x <= GetItalicRight() && p.y >= GetTop() &&
           p.y <= GetBottom();
}

QmRect QmRect::AsGlyphRect() const
{
    // Only the vertical extent of the copy changes: glyph bounds of 3 and 12 give a height of 10.
    // Width, italic spaces and alignment lines stay as they are.
    QmRect a(*this);
    a.mnY = mnGlyphTop;
    a.mnHeight = mnGlyphBottom - mnGlyphTop + 1;
    return a;
}
