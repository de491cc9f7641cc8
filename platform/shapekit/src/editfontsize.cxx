// The font size steps of an edit view: each run of equal attributes in the selection goes to the
// next size of the font list's sizes, the Asian and complex script sizes with the western one.

#include <shapekit/editview.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/textitems.hxx>

#include <guikit/window.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/ctrltool.hxx>

#include <algorithm>
#include <vector>

namespace
{
// Tenths of a point in one unit of the engine's metric, as a fraction.
struct PerUnit
{
    long nTenthPoints;
    long nUnits;
};

PerUnit perUnitOf(QfxMapUnit eUnit)
{
    switch (eUnit)
    {
    case QFX_MAPUNIT_TWIP:
        return {1, 2};
    case QFX_MAPUNIT_POINT:
        return {10, 1};
    case QFX_MAPUNIT_100TH_MM:
    default:
        return {720, 2540};
    }
}

constexpr sal_uInt16 aHeightWhichIds[] = {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK,
                                          EE_CHAR_FONTHEIGHT_CTL};
} // namespace

sal_uInt32 EditView::StepFontHeight(sal_uInt32 nHeight, bool bGrow, QfxMapUnit eUnit)
{
    const PerUnit aPer = perUnitOf(eUnit);
    const long nTenth = (long(nHeight) * aPer.nTenthPoints + aPer.nUnits / 2) / aPer.nUnits;
    const long nNew = FontList::StepSize(nTenth, bGrow);
    return sal_uInt32((nNew * aPer.nUnits + aPer.nTenthPoints / 2) / aPer.nTenthPoints);
}

bool EditView::ChangeFontSize(bool bGrow)
{
    ESelection aSel(clamp(maSel));
    aSel.Adjust();
    if (!aSel.HasRange())
        return false;
    const QfxItemPool* pPool = mpEngine->GetEmptyItemSetPool();
    const QfxMapUnit eUnit = pPool ? pPool->GetMetric(EE_CHAR_FONTHEIGHT) : QFX_MAPUNIT_100TH_MM;
    bool bChanged = false;
    for (sal_uInt16 p = aSel.nStartPara; p <= aSel.nEndPara; ++p)
    {
        const sal_uInt16 nFrom = p == aSel.nStartPara ? aSel.nStartPos : 0;
        const sal_uInt16 nTo = p == aSel.nEndPara ? aSel.nEndPos : mpEngine->GetTextLen(p);
        std::vector<sal_uInt16> aEnds;
        mpEngine->GetPortions(p, aEnds);
        // The runs first, so that a changed run does not change where the next one starts.
        std::vector<std::pair<sal_uInt16, sal_uInt16>> aRuns;
        sal_uInt16 nStart = 0;
        for (const sal_uInt16 nEnd : aEnds)
        {
            const sal_uInt16 nA = std::max(nStart, nFrom);
            const sal_uInt16 nB = std::min(nEnd, nTo);
            if (nA < nB)
                aRuns.emplace_back(nA, nB);
            nStart = nEnd;
        }
        for (const auto& [nA, nB] : aRuns)
        {
            const QfxItemSet aAttribs = mpEngine->GetAttribs(p, nA, nB);
            QfxItemSet aNew(mpEngine->GetEmptyItemSet());
            for (const sal_uInt16 nWhich : aHeightWhichIds)
            {
                const auto* pHeight = dynamic_cast<const QvxFontHeightItem*>(&aAttribs.Get(nWhich));
                if (!pHeight)
                    continue;
                aNew.Put(QvxFontHeightItem(StepFontHeight(pHeight->GetHeight(), bGrow, eUnit), 100,
                                           nWhich));
            }
            if (!aNew.Count())
                continue;
            mpEngine->QuickSetAttribs(aNew, ESelection(p, nA, p, nB));
            bChanged = true;
        }
    }
    if (bChanged && mpWindow)
        mpWindow->Invalidate();
    return bChanged;
}
