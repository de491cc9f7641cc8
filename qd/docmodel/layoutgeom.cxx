// The rectangles a page computes for its placeholders. The proportions are constants of the
// module: the same ratios serve every page size.

#include "presobjimpl.hxx"

using qd::presobj::precedingPage;
using qd::presobj::trunc;

namespace
{
struct Inner
{
    long L, U, w, h;
};

Inner innerArea(const QdrPage& page)
{
    return {page.GetLftBorder(), page.GetUppBorder(),
            long(page.GetWdt()) - page.GetLftBorder() - page.GetRgtBorder(),
            long(page.GetHgt()) - page.GetUppBorder() - page.GetLwrBorder()};
}

// Cell orders: the index into the result of the k-th cell visited row by row.
constexpr int kRowOrder[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kColumnOrder32[6] = {0, 2, 4, 1, 3, 5};
constexpr int kColumnOrder22[4] = {0, 2, 1, 3};
constexpr int kColumnOrder23[6] = {0, 3, 1, 4, 2, 5};
constexpr int kColumnOrder33[9] = {0, 3, 6, 1, 4, 7, 2, 5, 8};
} // namespace

Rectangle QdPage::GetTitleRect() const
{
    if (mePageKind == PK_HANDOUT)
        return Rectangle();
    const Inner a = innerArea(*this);
    if (mePageKind != PK_NOTES)
        return Rectangle(Point(a.L + trunc(0.05 * a.w), a.U + trunc(0.0399 * a.h)),
                         Size(trunc(0.9 * a.w), trunc(0.167 * a.h)));

    // The notes page's title area is the preview of its slide, fitted into the upper part.
    const long avail = trunc(0.375 * a.h);
    Point pos(a.L, a.U + trunc(0.076 * a.h));
    Size size(0, 0);
    if (const QdrPage* slide = precedingPage(*this))
    {
        const double sw = slide->GetWdt();
        const double sh = slide->GetHgt();
        // A slide without extent has no preview; that also keeps the ratios finite.
        if (sw > 0 && sh > 0)
        {
            double f = a.w / sw;
            if (avail / sh < f)
                f = avail / sh;
            size = Size(trunc(sw * f), trunc(sh * f));
            pos.X() += (a.w - size.Width()) / 2;
            pos.Y() += (avail - size.Height()) / 2;
        }
    }
    return Rectangle(pos, size);
}

Rectangle QdPage::GetLayoutRect() const
{
    if (mePageKind == PK_HANDOUT)
        return Rectangle();
    const Inner a = innerArea(*this);
    if (mePageKind == PK_NOTES)
        return Rectangle(Point(a.L + trunc(0.1 * a.w), a.U + trunc(0.475 * a.h)),
                         Size(trunc(0.8 * a.w), trunc(0.45 * a.h)));
    return Rectangle(Point(a.L + trunc(0.05 * a.w), a.U + trunc(0.234 * a.h)),
                     Size(trunc(0.9 * a.w), trunc(0.66 * a.h)));
}

Rectangle QdPage::GetDefaultPresObjRect(PresObjKind kind) const
{
    const Inner a = innerArea(*this);
    switch (kind)
    {
    case PRESOBJ_TITLE:
        return GetTitleRect();
    case PRESOBJ_OUTLINE:
    case PRESOBJ_NOTES:
        return GetLayoutRect();
    case PRESOBJ_BACKGROUND:
        return Rectangle(Point(a.L, a.U), Size(a.w + 1, a.h + 1));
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
        const long y = trunc(0.911 * a.h + a.U);
        const long height = trunc(0.069 * a.h);
        switch (kind)
        {
        case PRESOBJ_DATETIME:
            return Rectangle(Point(trunc(0.05 * a.w + a.L), y), Size(trunc(0.233 * a.w), height));
        case PRESOBJ_FOOTER:
            return Rectangle(Point(trunc(0.342 * a.w + a.L), y), Size(trunc(0.317 * a.w), height));
        case PRESOBJ_SLIDENUMBER:
            return Rectangle(Point(trunc(0.717 * a.w + a.L), y), Size(trunc(0.233 * a.w), height));
        default:
            return Rectangle(); // a slide has no header
        }
    }

    const Size size(trunc(0.434 * a.w), trunc(0.05 * a.h));
    const long right = a.L + a.w - size.Width();
    const long bottom = a.U + a.h - size.Height();
    switch (kind)
    {
    case PRESOBJ_HEADER:
        return Rectangle(Point(a.L, a.U), size);
    case PRESOBJ_DATETIME:
        return Rectangle(Point(right, a.U), size);
    case PRESOBJ_FOOTER:
        return Rectangle(Point(a.L, bottom), size);
    default:
        return Rectangle(Point(right, bottom), size);
    }
}

std::array<Rectangle, 5> QdPage::CalculateAutoLayoutAreas(sal_Int32 arrangement,
                                                          AutoLayout layout) const
{
    std::array<Rectangle, 5> areas;
    if (mePageKind == PK_HANDOUT)
        return areas;

    // The master's placeholders give the base areas, the page's defaults stand in for them.
    const QdPage* master =
        IsMasterPage() ? this : dynamic_cast<const QdPage*>(TRG_GetMasterPagePtr());
    auto baseArea = [&](PresObjKind kind, const Rectangle& fallback)
    {
        const QdrObject* obj = master ? master->GetPresObj(kind) : nullptr;
        if (!obj || obj->GetLogicRect().IsEmpty())
            return fallback;
        return obj->GetLogicRect();
    };
    Rectangle titleArea = baseArea(PRESOBJ_TITLE, GetTitleRect());
    Rectangle layoutArea =
        baseArea(mePageKind == PK_NOTES ? PRESOBJ_NOTES : PRESOBJ_OUTLINE, GetLayoutRect());

    const bool landscape = GetOrientation() == 1;
    if (layout == 0 && mePageKind == PK_STANDARD)
    {
        // The title slide has areas of its own.
        const double W = GetWdt();
        const double H = GetHgt();
        titleArea = Rectangle(trunc(0.05 * W), trunc(0.04 * H), trunc(0.95 * W), trunc(0.207 * H));
        layoutArea =
            Rectangle(trunc(0.05 * W), trunc(0.234 * H), trunc(0.95 * W), trunc(0.894 * H));
        const double TX = titleArea.Left(), TY = titleArea.Top();
        const double TW = titleArea.GetWidth(), TH = titleArea.GetHeight();
        const double X = layoutArea.Left(), Y = layoutArea.Top();
        const double LW = layoutArea.GetWidth(), LH = layoutArea.GetHeight();
        if (landscape)
        {
            areas[0] = Rectangle(Point(trunc(2 * TX), trunc(8.325 * TY)),
                                 Size(trunc(0.897 * TW), trunc(1.216 * TH)));
            areas[1] = Rectangle(Point(trunc(3.5 * X), trunc(2.428 * Y)),
                                 Size(trunc(0.732 * LW), trunc(0.369 * LH)));
        }
        else
        {
            areas[0] = Rectangle(Point(trunc(2.114 * TX), trunc(8.018 * TY)),
                                 Size(trunc(0.91 * TW), trunc(1.204 * TH)));
            areas[1] = Rectangle(Point(trunc(3.762 * X), trunc(2.371 * Y)),
                                 Size(trunc(0.741 * LW), trunc(0.364 * LH)));
        }
    }
    else
    {
        areas[0] = titleArea;
        for (int i = 1; i < 5; ++i)
            areas[i] = layoutArea;
    }

    const long TX = titleArea.Left(), TY = titleArea.Top();
    const long TW = titleArea.GetWidth(), TH = titleArea.GetHeight();
    const long X = layoutArea.Left(), Y = layoutArea.Top();
    const long LW = layoutArea.GetWidth(), LH = layoutArea.GetHeight();
    const long cw = trunc(0.488 * LW);
    const long ch = trunc(0.477 * LH);
    const long X2 = trunc(1.05 * cw + X);
    const long Y2 = trunc(1.095 * ch + Y);
    auto at = [](long x, long y, long width, long height)
    { return Rectangle(Point(x, y), Size(width, height)); };

    switch (arrangement)
    {
    case 1:
    case 9:
        areas[1] = at(X, Y, cw, LH);
        areas[2] = at(X2, Y, cw, LH);
        break;
    case 2:
        areas[1] = at(X, Y, cw, LH);
        areas[2] = at(X2, Y, cw, ch);
        areas[3] = at(X2, Y2, cw, ch);
        break;
    case 3:
        areas[1] = at(X, Y, cw, ch);
        areas[2] = at(X, Y2, cw, ch);
        areas[3] = at(X2, Y, cw, LH);
        break;
    case 4:
        areas[1] = at(X, Y, LW, ch);
        areas[2] = at(X, Y2, LW, ch);
        break;
    case 5:
        areas[1] = at(X, Y, cw, ch);
        areas[2] = at(X2, Y, cw, ch);
        areas[3] = at(X, Y2, trunc(2.0491803278688523 * cw), ch);
        break;
    case 6:
        areas[1] = at(X, Y, cw, ch);
        areas[2] = at(X2, Y, cw, ch);
        areas[3] = at(X, Y2, cw, ch);
        areas[4] = at(X2, Y2, cw, ch);
        break;
    case 7:
        areas[0] = at(trunc((landscape ? 15.379 : 15.381) * TX), TY, trunc(0.219 * TW),
                      trunc((landscape ? 5.111 : 5.104) * TH));
        areas[1] = at(X, trunc(0.171 * Y), trunc(0.778 * LW), trunc(0.628 * LH));
        areas[2] =
            at(X, trunc((landscape ? 2.043 : 2.044) * Y), trunc(0.778 * LW), trunc(0.628 * LH));
        break;
    case 8:
        areas[0] = at(trunc((landscape ? 15.379 : 15.381) * TX), TY, trunc(0.219 * TW),
                      trunc((landscape ? 5.111 : 5.112) * TH));
        areas[1] = at(X, trunc(0.171 * Y), trunc(0.778 * LW), trunc(1.294 * LH));
        break;
    default:
        break;
    }

    if (qd::presobj::isRightToLeft(qd::presobj::docOf(*this)))
    {
        auto moveTo = [](Rectangle& r, long x) { r.SetPos(Point(x, r.Top())); };
        if (arrangement == 1)
            std::swap(areas[1], areas[2]);
        else if (arrangement == 2)
        {
            moveTo(areas[1], X2);
            moveTo(areas[2], X);
            moveTo(areas[3], X);
        }
        else if (arrangement == 3)
        {
            moveTo(areas[1], X2);
            moveTo(areas[2], X2);
            moveTo(areas[3], X);
        }
    }
    return areas;
}

void QdPage::CalculateHandoutAreas(QdDrawDocument& doc, AutoLayout layout, bool horizontal,
                                   std::vector<Rectangle>& areas)
{
    const QdPage* handoutMaster = doc.GetMasterQdPage(0, PK_HANDOUT);
    if (!handoutMaster)
    {
        areas.clear();
        return;
    }
    const long W = handoutMaster->GetWdt(), H = handoutMaster->GetHgt();
    const long L = handoutMaster->GetLftBorder(), R = handoutMaster->GetRgtBorder();
    const long U = handoutMaster->GetUppBorder(), Lo = handoutMaster->GetLwrBorder();

    const long band = trunc(0.05 * (H - U - Lo)); // room for header and footer
    long x0 = L + 1000;
    long y0 = U + band + 1000;
    const long areaW = W - R - L - 2000;
    const long areaH = H - U - Lo - 2 * band - 2000;
    const bool landscape = areaW > areaH;

    int columns = 3, rows = 3;
    const int* order = horizontal ? kRowOrder : kColumnOrder33;
    switch (layout)
    {
    case 22:
        columns = rows = 1;
        order = kRowOrder;
        break;
    case 23:
        columns = landscape ? 2 : 1;
        rows = landscape ? 1 : 2;
        order = kRowOrder;
        break;
    case 24:
        columns = landscape ? 3 : 2;
        rows = landscape ? 2 : 3;
        order = landscape ? kColumnOrder32 : kRowOrder;
        break;
    case 25:
        columns = rows = 2;
        order = horizontal ? kRowOrder : kColumnOrder22;
        break;
    case 26:
        columns = landscape ? 3 : 2;
        rows = landscape ? 2 : 3;
        order = horizontal ? kRowOrder : (landscape ? kColumnOrder32 : kColumnOrder23);
        break;
    default:
        break;
    }

    areas.assign(std::size_t(columns * rows), Rectangle());
    const long cellW = (areaW - (columns - 1) * 1000) / columns;
    const long cellH = (areaH - (rows - 1) * 1000) / rows;

    Size preview(cellW, cellH);
    if (const QdPage* slideMaster = doc.GetMasterQdPage(0, PK_STANDARD))
    {
        const double sw = slideMaster->GetWdt();
        const double sh = slideMaster->GetHgt();
        // A master without extent gives no proportion to keep: the previews fill their cells.
        if (sw > 0 && sh > 0)
        {
            const long height = trunc(sh * cellW / sw);
            preview = height > cellH ? Size(trunc(sw * cellH / sh), cellH) : Size(cellW, height);
        }
        x0 += (cellW - preview.Width()) / 2;
        y0 += (cellH - preview.Height()) / 2;
    }

    const long dx = cellW + 1000;
    const long dy = cellH + 1000;
    const bool rtl = qd::presobj::isRightToLeft(&doc);
    const long xStart = rtl ? x0 + (columns - 1) * dx : x0;
    const long xStep = rtl ? -dx : dx;

    int cell = 0;
    long y = y0;
    for (int row = 0; row < rows; ++row, y += dy)
    {
        long x = xStart;
        for (int col = 0; col < columns; ++col, x += xStep, ++cell)
            areas[std::size_t(order[cell])] = Rectangle(Point(x, y), preview);
    }
}
