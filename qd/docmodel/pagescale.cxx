// Page scaling: objects follow a change of the page format, and the master page's background
// placeholder always covers the page or the area inside its borders.
#include "presobjimpl.hxx"

#include <docmodel/stlsheet.hxx>

#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>

#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/style.hxx>

#include <algorithm>
#include <memory>

namespace
{

/** A scale factor as an integer ratio; products are truncated toward zero. */
struct Ratio
{
    sal_Int64 mnNum = 1;
    sal_Int64 mnDen = 1;

    long apply(long nValue) const { return long(sal_Int64(nValue) * mnNum / mnDen); }
    Fraction fraction() const { return Fraction(mnNum, mnDen); }
};

/** new / old, or 1 where an inner size is not positive: a page without inner area gives
    nothing to scale by, and a negative ratio would mirror the objects. */
Ratio ratio(sal_Int64 nNewSize, sal_Int64 nOldSize)
{
    if (nNewSize <= 0 || nOldSize <= 0)
        return Ratio();
    return Ratio{nNewSize, nOldSize};
}

bool isSet(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    return rSet.GetItemState(nWhich, false) == QFX_ITEM_SET;
}

sal_uInt32 fontHeight(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const auto* pItem = dynamic_cast<const QvxFontHeightItem*>(&rSet.Get(nWhich));
    return pItem ? pItem->GetHeight() : 0;
}

/** Scales the western height, and the Asian and complex ones where the set has them. */
void scaleFontHeights(QfxItemSet& rSet, const Ratio& rFy)
{
    rSet.Put(QvxFontHeightItem(sal_uInt32(rFy.apply(long(fontHeight(rSet, EE_CHAR_FONTHEIGHT)))),
                               100, EE_CHAR_FONTHEIGHT));
    for (sal_uInt16 nWhich : {EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
        if (isSet(rSet, nWhich))
            rSet.Put(QvxFontHeightItem(sal_uInt32(rFy.apply(long(fontHeight(rSet, nWhich)))), 100,
                                       nWhich));
}

// Script classes of characters, as far as the choice of the font height needs them.
bool isAsian(sal_Unicode c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
           (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool isComplex(sal_Unicode c)
{
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0x0900 && c <= 0x0DFF) ||
           (c >= 0x0E00 && c <= 0x0FFF) || (c >= 0x1780 && c <= 0x17FF) ||
           (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

/** The font height a text's script uses: Asian before complex before western. */
sal_uInt16 fontHeightWhichOf(const OutlinerParaObject& rText)
{
    bool bComplex = false;
    const EditTextObject& rTextObject = rText.GetTextObject();
    for (sal_uInt16 nPara = 0; nPara < rTextObject.GetParagraphCount(); ++nPara)
    {
        const rtl::OUString aParaText = rTextObject.GetText(nPara);
        for (sal_Int32 i = 0; i < aParaText.getLength(); ++i)
        {
            if (isAsian(aParaText[i]))
                return EE_CHAR_FONTHEIGHT_CJK;
            bComplex = bComplex || isComplex(aParaText[i]);
        }
    }
    return bComplex ? EE_CHAR_FONTHEIGHT_CTL : EE_CHAR_FONTHEIGHT;
}

bool isConnector(const QdrObject& rObj)
{
    return rObj.GetObjInventor() == QdrInventor && rObj.GetObjIdentifier() == OBJ_EDGE;
}

/** Scales the font heights of the layout's outline sheets (levels 1 .. 9) and what depends on
    them, keeping each sheet's own bullet where the scaled set has one. */
void scaleOutlineSheets(QfxStyleSheetBasePool& rPool, const rtl::OUString& rLayoutName,
                        const Ratio& rFy)
{
    for (sal_Int32 nLevel = 1; nLevel <= 9; ++nLevel)
    {
        auto* pSheet = dynamic_cast<QdStyleSheet*>(
            rPool.Find(qd::presobj::outlineSheetName(rLayoutName, nLevel), QFX_STYLE_FAMILY_PAGE));
        if (!pSheet)
            continue;
        std::unique_ptr<QfxItemSet> pCopy(pSheet->GetItemSet().Clone(true));
        scaleFontHeights(*pCopy, rFy);
        pSheet->ScaleToFontHeight(*pCopy, false);
        pCopy->ClearInvalidItems();
        if (isSet(*pCopy, EE_PARA_BULLET))
        {
            const auto* pOwn =
                dynamic_cast<const QvxBulletItem*>(&pSheet->GetItemSet().Get(EE_PARA_BULLET));
            const auto* pScaled = dynamic_cast<const QvxBulletItem*>(&pCopy->Get(EE_PARA_BULLET));
            if (pOwn && pScaled)
            {
                QvxBulletItem aBullet(*pOwn);
                aBullet.CopyValidProperties(*pScaled);
                pCopy->Put(aBullet);
            }
        }
        pSheet->GetItemSet().Put(*pCopy);
        pSheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
    }
}

/** Moves an object that sticks out of rBorder back inside: first towards the upper left, then
    towards the lower right. An object without extent stays. */
void keepInside(QdrObject& rObj, const Rectangle& rBorder)
{
    const Rectangle aBound = rObj.GetCurrentBoundRect();
    if (aBound.IsEmpty() || rBorder.IsInside(aBound))
        return;
    const Size aTowardsTopLeft(std::max(rBorder.Left(), aBound.Left()) - aBound.Left(),
                               std::max(rBorder.Top(), aBound.Top()) - aBound.Top());
    if (aTowardsTopLeft.Width() != 0 || aTowardsTopLeft.Height() != 0)
        rObj.NbcMove(aTowardsTopLeft);
    const Size aTowardsBottomRight(std::min(rBorder.Right(), aBound.Right()) - aBound.Right(),
                                   std::min(rBorder.Bottom(), aBound.Bottom()) - aBound.Bottom());
    if (aTowardsBottomRight.Width() != 0 || aTowardsBottomRight.Height() != 0)
        rObj.NbcMove(aTowardsBottomRight);
}

} // namespace

void QdPage::SetBackgroundFullSize(bool bFullSize)
{
    if (bFullSize == mbBackgroundFullSize)
        return;
    mbBackgroundFullSize = bFullSize;
    AdjustBackgroundSize();
}

void QdPage::AdjustBackgroundSize()
{
    QdrObject* pBackground = GetPresObj(PRESOBJ_BACKGROUND, 1);
    if (!pBackground)
        return;
    pBackground->SetMoveProtect(false);
    pBackground->SetResizeProtect(false);
    {
        qd::presobj::LayoutLock aLock(this);
        const Size aSize = GetSize();
        Rectangle aRect;
        if (mbBackgroundFullSize)
            aRect = Rectangle(Point(0, 0), aSize);
        else
            aRect = Rectangle(Point(GetLftBorder(), GetUppBorder()),
                              Size(aSize.Width() + 1 - GetLftBorder() - GetRgtBorder(),
                                   aSize.Height() + 1 - GetUppBorder() - GetLwrBorder()));
        pBackground->SetLogicRect(aRect);
    }
    pBackground->SetMoveProtect(true);
    pBackground->SetResizeProtect(true);
}

void QdPage::ScaleObjects(const Size& rNewPageSize, const Rectangle& rNewBorderRect,
                          bool bScaleAllObj)
{
    // Every object but the master's background and connectors is resized by the ratio of the
    // inner areas and moved to the same place relative to the new borders, then kept inside
    // them; the master's title, outline and notes placeholders scale their sheets' fonts with
    // them, other text objects their own font height.
    qd::presobj::LayoutLock aLock(this);
    mbScaleObjects = bScaleAllObj;

    const sal_Int32 nOldL = GetLftBorder(), nOldU = GetUppBorder(), nOldR = GetRgtBorder(),
                    nOldLo = GetLwrBorder();
    auto keep = [](long nValue, sal_Int32 nCurrent)
    { return nValue < 0 ? nCurrent : sal_Int32(nValue); };
    sal_Int32 nNewW = keep(rNewPageSize.Width(), GetWdt());
    sal_Int32 nNewH = keep(rNewPageSize.Height(), GetHgt());
    const sal_Int32 nNewL = keep(rNewBorderRect.Left(), nOldL);
    const sal_Int32 nNewU = keep(rNewBorderRect.Top(), nOldU);
    const sal_Int32 nNewR = keep(rNewBorderRect.Right(), nOldR);
    const sal_Int32 nNewLo = keep(rNewBorderRect.Bottom(), nOldLo);

    if (!bScaleAllObj)
        return;

    nNewW = nNewW - nNewR - nNewL;
    nNewH = nNewH - nNewU - nNewLo;
    const Rectangle aBorder(Point(nNewL, nNewU), Size(nNewW, nNewH));
    const Ratio aFx = ratio(nNewW, sal_Int64(GetWdt()) - nOldL - nOldR);
    const Ratio aFy = ratio(nNewH, sal_Int64(GetHgt()) - nOldU - nOldLo);

    QfxStyleSheetBasePool* pPool = GetModel() ? GetModel()->GetStyleSheetPool() : nullptr;
    QdrObject* const pBackground = IsMasterPage() ? GetPresObj(PRESOBJ_BACKGROUND, 1) : nullptr;
    QdrObject* const pTitle = GetPresObj(PRESOBJ_TITLE, 1);
    QdrObject* const pOutline = GetPresObj(PRESOBJ_OUTLINE, 1);
    QdrObject* const pNotes = GetPresObj(PRESOBJ_NOTES, 1);

    for (sal_uInt32 i = 0; i < GetObjCount(); ++i)
    {
        QdrObject* pObj = GetObj(i);
        const bool bPresObjOnMaster = IsMasterPage() && IsPresObj(pObj);
        const Point aRef = pObj->GetCurrentBoundRect().TopLeft();

        if (pObj != pBackground && !isConnector(*pObj))
        {
            pObj->Resize(aRef, aFx.fraction(), aFy.fraction());
            if (bPresObjOnMaster)
            {
                if (pObj == pTitle)
                {
                    if (QfxStyleSheet* pSheet = GetStyleSheetForPresObj(PRESOBJ_TITLE))
                    {
                        scaleFontHeights(pSheet->GetItemSet(), aFy);
                        pSheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
                    }
                }
                else if (pObj == pOutline)
                {
                    if (pPool)
                        scaleOutlineSheets(*pPool, maLayoutName, aFy);
                }
                else if (pObj == pNotes)
                {
                    if (QfxStyleSheet* pSheet = GetStyleSheetForPresObj(PRESOBJ_NOTES))
                    {
                        const sal_uInt32 nHeight =
                            sal_uInt32(0.0741 * double(pObj->GetLogicRect().GetHeight()));
                        QfxItemSet& rSet = pSheet->GetItemSet();
                        for (sal_uInt16 nWhich :
                             {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
                            rSet.Put(QvxFontHeightItem(nHeight, 100, nWhich));
                        pSheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
                    }
                }
            }
            else if (pObj->GetObjInventor() == QdrInventor &&
                     pObj->GetObjIdentifier() != OBJ_TITLETEXT &&
                     pObj->GetObjIdentifier() != OBJ_OUTLINETEXT &&
                     dynamic_cast<QdrTextObj*>(pObj) && pObj->GetOutlinerParaObject())
            {
                const sal_uInt16 nWhich = fontHeightWhichOf(*pObj->GetOutlinerParaObject());
                const auto* pItem =
                    dynamic_cast<const QvxFontHeightItem*>(&pObj->GetMergedItem(nWhich));
                if (pItem)
                    pObj->SetMergedItem(QvxFontHeightItem(
                        sal_uInt32(aFy.apply(long(pItem->GetHeight()))), 100, nWhich));
            }
        }

        if (!isConnector(*pObj))
        {
            const Point aTarget(aFx.apply(aRef.X() - nOldL) + nNewL,
                                aFy.apply(aRef.Y() - nOldU) + nNewU);
            const Size aShift(aTarget.X() - aRef.X(), aTarget.Y() - aRef.Y());
            if (aShift.Width() != 0 || aShift.Height() != 0)
                pObj->NbcMove(aShift);

            // Without inner area there is nothing to keep inside.
            if (nNewW > 0 && nNewH > 0)
                keepInside(*pObj, aBorder);
        }

        pObj->SetChanged();
        pObj->BroadcastObjectChange();
    }
}
