// The drawing view's distribution of the marked objects.

#include <shapekit/svdview.hxx>

#include <shapekit/distribdlg.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/zoomdlg.hxx>

#include <guikit/dialog.hxx>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The edges of one object in one direction.
struct Extent
{
    long nLo;
    long nHi;
};

// Direction-neutral form of the two dialog enums, so one routine serves both axes: Low is left or
// top, High is right or bottom.
enum class Spread
{
    None,
    Low,
    Center,
    Distance,
    High
};

// The coordinate that objects are sorted by and, except for Distance, the one that gets spread.
// Distance sorts by centre too; None never arrives here, because spreadOffsets returns before
// sorting.
long keyOf(const Extent& r, Spread eSpread)
{
    switch (eSpread)
    {
    case Spread::Low:
        return r.nLo;
    case Spread::High:
        return r.nHi;
    case Spread::Center:
    case Spread::Distance:
    case Spread::None:
        break;
    }
    // Integer division drops the half: an extent from 10 to 15 has its centre at 12.
    return (r.nLo + r.nHi) / 2;
}

/** How far each object moves so that their edges (or gaps) are spread evenly between the two
    outermost, which stay. */
std::vector<long> spreadOffsets(const std::vector<Extent>& rExtents, Spread eSpread)
{
    const size_t n = rExtents.size();
    std::vector<long> aOffsets(n, 0);
    // With fewer than three objects nothing lies between the outermost two. The check also keeps
    // front(), back() and the division by n - 1 below valid.
    if (eSpread == Spread::None || n < 3)
        return aOffsets;
    // Indices are sorted instead of the extents, so each offset can be stored at its object's
    // place in the caller's order.
    std::vector<size_t> aOrder(n);
    for (size_t i = 0; i < n; ++i)
        aOrder[i] = i;
    // Stable, so objects with equal keys keep their input order.
    std::stable_sort(aOrder.begin(), aOrder.end(),
                     [&](size_t a, size_t b)
                     { return keyOf(rExtents[a], eSpread) < keyOf(rExtents[b], eSpread); });
    const Extent& rFirst = rExtents[aOrder.front()];
    const Extent& rLast = rExtents[aOrder.back()];
    if (eSpread == Spread::Distance)
    {
        // Extents 0-10, 20-30 and 70-100 take 50 of a span of 100, leaving two gaps of 25. The
        // middle one goes to 35, an offset of 15. If the objects take more than the span, the gap
        // is negative and they overlap evenly.
        double fTaken = 0;
        for (const Extent& r : rExtents)
            fTaken += double(r.nHi - r.nLo);
        const double fGap = (double(rLast.nHi - rFirst.nLo) - fTaken) / double(n - 1);
        double fPos = double(rFirst.nLo);
        for (size_t i = 0; i + 1 < n; ++i)
        {
            const Extent& r = rExtents[aOrder[i]];
            // Only the stored offset is rounded; fPos keeps its fraction, so rounding errors don't
            // add up along the row.
            aOffsets[aOrder[i]] = std::lround(fPos) - r.nLo;
            fPos += double(r.nHi - r.nLo) + fGap;
        }
        return aOffsets;
    }
    const long nFrom = keyOf(rFirst, eSpread);
    const double fStep = double(keyOf(rLast, eSpread) - nFrom) / double(n - 1);
    // Both ends are left out and keep offset 0. With low edges 0, 10 and 100 the step is 50, so
    // the middle object moves by 40.
    for (size_t i = 1; i + 1 < n; ++i)
        aOffsets[aOrder[i]] =
            nFrom + std::lround(fStep * double(i)) - keyOf(rExtents[aOrder[i]], eSpread);
    return aOffsets;
}

Spread spreadOf(QvxDistributeHorizontal e)
{
    switch (e)
    {
    case QvxDistributeHorizontal::None:
        return Spread::None;
    case QvxDistributeHorizontal::Left:
        return Spread::Low;
    case QvxDistributeHorizontal::Center:
        return Spread::Center;
    case QvxDistributeHorizontal::Distance:
        return Spread::Distance;
    case QvxDistributeHorizontal::Right:
        return Spread::High;
    }
    return Spread::None;
}

Spread spreadOf(QvxDistributeVertical e)
{
    switch (e)
    {
    case QvxDistributeVertical::None:
        return Spread::None;
    case QvxDistributeVertical::Top:
        return Spread::Low;
    case QvxDistributeVertical::Center:
        return Spread::Center;
    case QvxDistributeVertical::Distance:
        return Spread::Distance;
    case QvxDistributeVertical::Bottom:
        return Spread::High;
    }
    return Spread::None;
}
} // namespace

void QdrView::DistributeMarkedObjects()
{
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    if (!pFactory)
        return;
    std::unique_ptr<AbstractQvxDistributeDialog> pDialog(pFactory->CreateQvxDistributeDialog(
        nullptr, QvxDistributeHorizontal::None, QvxDistributeVertical::None));
    if (pDialog && pDialog->Execute() == RET_OK)
        DistributeMarkedObjects(pDialog->GetDistributeHor(), pDialog->GetDistributeVer());
}

// Works out the two axes independently and returns one move per rectangle, in the order given. An
// axis set to None contributes 0.
std::vector<Size> QvxDistributeOffsets(const std::vector<Rectangle>& rRects,
                                       QvxDistributeHorizontal eHor, QvxDistributeVertical eVer)
{
    std::vector<Extent> aHor, aVer;
    for (const Rectangle& r : rRects)
    {
        aHor.push_back({r.Left(), r.Right()});
        aVer.push_back({r.Top(), r.Bottom()});
    }
    const std::vector<long> aDx = spreadOffsets(aHor, spreadOf(eHor));
    const std::vector<long> aDy = spreadOffsets(aVer, spreadOf(eVer));
    std::vector<Size> aMoves;
    for (size_t i = 0; i < rRects.size(); ++i)
        aMoves.emplace_back(aDx[i], aDy[i]);
    return aMoves;
}

void QdrView::DistributeMarkedObjects(QvxDistributeHorizontal eHor, QvxDistributeVertical eVer)
{
    const sal_uInt32 nCount = maMarkList.GetMarkCount();
    if (nCount < 3)
        return;
    // All rectangles are read before anything moves, so every offset is based on the original
    // layout. aObjects, aRects and aMoves share one index.
    std::vector<QdrObject*> aObjects;
    std::vector<Rectangle> aRects;
    for (sal_uInt32 i = 0; i < nCount; ++i)
    {
        QdrObject* pObj = maMarkList.GetMark(i)->GetMarkedQdrObj();
        aObjects.push_back(pObj);
        aRects.push_back(pObj->GetSnapRect());
    }
    const std::vector<Size> aMoves = QvxDistributeOffsets(aRects, eHor, eVer);
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    BegUndo();
    for (size_t i = 0; i < aObjects.size(); ++i)
    {
        const Size& aMove = aMoves[i];
        // Objects already in place get neither an undo action nor a move.
        if (aMove.Width() == 0 && aMove.Height() == 0)
            continue;
        // The undo action is created before the object moves and takes the same offset that Move
        // gets.
        if (bUndo)
            mpModel->AddUndo(
                mpModel->GetQdrUndoFactory().CreateUndoMoveObject(*aObjects[i], aMove));
        aObjects[i]->Move(aMove);
    }
    EndUndo();
    AdjustMarkHdl();
}
