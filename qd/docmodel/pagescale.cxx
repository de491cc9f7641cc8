// Page scaling: objects follow a change of the page format, and the master page's background
// placeholder always covers the page or the area inside its borders.
#include "presobjimpl.hxx"

#include <stlsheet.hxx>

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
    sal_Int64 num = 1;
    sal_Int64 den = 1;

    long apply(long value) const { return long(sal_Int64(value) * num / den); }
    Fraction fraction() const { return Fraction(num, den); }
};

/** new / old, or 1 where an inner size is not positive: a page without inner area gives
    nothing to scale by, and a negative ratio would mirror the objects. */
Ratio ratio(sal_Int64 newSize, sal_Int64 oldSize)
{
    if (newSize <= 0 || oldSize <= 0)
        return Ratio();
    return Ratio{newSize, oldSize};
}

bool isSet(const QfxItemSet& set, sal_uInt16 which)
{
    return set.GetItemState(which, false) == QFX_ITEM_SET;
}

sal_uInt32 fontHeight(const QfxItemSet& set, sal_uInt16 which)
{
    const auto* item = dynamic_cast<const QvxFontHeightItem*>(&set.Get(which));
    return item ? item->GetHeight() : 0;
}

/** Scales the western height, and the Asian and complex ones where the set has them. */
void scaleFontHeights(QfxItemSet& set, const Ratio& fy)
{
    set.Put(QvxFontHeightItem(sal_uInt32(fy.apply(long(fontHeight(set, EE_CHAR_FONTHEIGHT)))), 100,
                              EE_CHAR_FONTHEIGHT));
    for (sal_uInt16 which : {EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
        if (isSet(set, which))
            set.Put(
                QvxFontHeightItem(sal_uInt32(fy.apply(long(fontHeight(set, which)))), 100, which));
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
sal_uInt16 fontHeightWhichOf(const OutlinerParaObject& text)
{
    bool complex = false;
    const EditTextObject& t = text.GetTextObject();
    for (sal_uInt16 para = 0; para < t.GetParagraphCount(); ++para)
    {
        const rtl::OUString s = t.GetText(para);
        for (sal_Int32 i = 0; i < s.getLength(); ++i)
        {
            if (isAsian(s[i]))
                return EE_CHAR_FONTHEIGHT_CJK;
            complex = complex || isComplex(s[i]);
        }
    }
    return complex ? EE_CHAR_FONTHEIGHT_CTL : EE_CHAR_FONTHEIGHT;
}

bool isConnector(const QdrObject& obj)
{
    return obj.GetObjInventor() == QdrInventor && obj.GetObjIdentifier() == OBJ_EDGE;
}

} // namespace

void QdPage::SetBackgroundFullSize(bool fullSize)
{
    if (fullSize == mbBackgroundFullSize)
        return;
    mbBackgroundFullSize = fullSize;
    AdjustBackgroundSize();
}

void QdPage::AdjustBackgroundSize()
{
    QdrObject* background = GetPresObj(PRESOBJ_BACKGROUND, 1);
    if (!background)
        return;
    background->SetMoveProtect(false);
    background->SetResizeProtect(false);
    {
        qd::presobj::LayoutLock lock(this);
        const Size size = GetSize();
        Rectangle rect;
        if (mbBackgroundFullSize)
            rect = Rectangle(Point(0, 0), size);
        else
            rect = Rectangle(Point(GetLftBorder(), GetUppBorder()),
                             Size(size.Width() + 1 - GetLftBorder() - GetRgtBorder(),
                                  size.Height() + 1 - GetUppBorder() - GetLwrBorder()));
        background->SetLogicRect(rect);
    }
    background->SetMoveProtect(true);
    background->SetResizeProtect(true);
}

void QdPage::ScaleObjects(const Size& newPageSize, const Rectangle& newBorderRect, bool scaleAllObj)
{
    qd::presobj::LayoutLock lock(this);
    mbScaleObjects = scaleAllObj;

    const sal_Int32 oldL = GetLftBorder(), oldU = GetUppBorder(), oldR = GetRgtBorder(),
                    oldLo = GetLwrBorder();
    auto keep = [](long value, sal_Int32 current)
    { return value < 0 ? current : sal_Int32(value); };
    sal_Int32 newW = keep(newPageSize.Width(), GetWdt());
    sal_Int32 newH = keep(newPageSize.Height(), GetHgt());
    const sal_Int32 newL = keep(newBorderRect.Left(), oldL);
    const sal_Int32 newU = keep(newBorderRect.Top(), oldU);
    const sal_Int32 newR = keep(newBorderRect.Right(), oldR);
    const sal_Int32 newLo = keep(newBorderRect.Bottom(), oldLo);

    if (!scaleAllObj)
        return;

    newW = newW - newR - newL;
    newH = newH - newU - newLo;
    const Rectangle border(Point(newL, newU), Size(newW, newH));
    const Ratio fx = ratio(newW, sal_Int64(GetWdt()) - oldL - oldR);
    const Ratio fy = ratio(newH, sal_Int64(GetHgt()) - oldU - oldLo);

    QfxStyleSheetBasePool* pool = GetModel() ? GetModel()->GetStyleSheetPool() : nullptr;
    QdrObject* const background = IsMasterPage() ? GetPresObj(PRESOBJ_BACKGROUND, 1) : nullptr;
    QdrObject* const title = GetPresObj(PRESOBJ_TITLE, 1);
    QdrObject* const outline = GetPresObj(PRESOBJ_OUTLINE, 1);
    QdrObject* const notes = GetPresObj(PRESOBJ_NOTES, 1);

    for (sal_uInt32 i = 0; i < GetObjCount(); ++i)
    {
        QdrObject* obj = GetObj(i);
        const bool presObjOnMaster = IsMasterPage() && IsPresObj(obj);
        const Point ref = obj->GetCurrentBoundRect().TopLeft();

        if (obj != background && !isConnector(*obj))
        {
            obj->Resize(ref, fx.fraction(), fy.fraction());
            if (presObjOnMaster)
            {
                if (obj == title)
                {
                    if (QfxStyleSheet* sheet = GetStyleSheetForPresObj(PRESOBJ_TITLE))
                    {
                        scaleFontHeights(sheet->GetItemSet(), fy);
                        sheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
                    }
                }
                else if (obj == outline)
                {
                    for (sal_Int32 level = 1; level <= 9 && pool; ++level)
                    {
                        auto* sheet = dynamic_cast<QdStyleSheet*>(
                            pool->Find(qd::presobj::outlineSheetName(maLayoutName, level),
                                       QFX_STYLE_FAMILY_PAGE));
                        if (!sheet)
                            continue;
                        std::unique_ptr<QfxItemSet> copy(sheet->GetItemSet().Clone(true));
                        scaleFontHeights(*copy, fy);
                        sheet->ScaleToFontHeight(*copy, false);
                        copy->ClearInvalidItems();
                        if (isSet(*copy, EE_PARA_BULLET))
                        {
                            const auto* own = dynamic_cast<const QvxBulletItem*>(
                                &sheet->GetItemSet().Get(EE_PARA_BULLET));
                            const auto* scaled =
                                dynamic_cast<const QvxBulletItem*>(&copy->Get(EE_PARA_BULLET));
                            if (own && scaled)
                            {
                                QvxBulletItem bullet(*own);
                                bullet.CopyValidProperties(*scaled);
                                copy->Put(bullet);
                            }
                        }
                        sheet->GetItemSet().Put(*copy);
                        sheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
                    }
                }
                else if (obj == notes)
                {
                    if (QfxStyleSheet* sheet = GetStyleSheetForPresObj(PRESOBJ_NOTES))
                    {
                        const sal_uInt32 height =
                            sal_uInt32(0.0741 * double(obj->GetLogicRect().GetHeight()));
                        QfxItemSet& set = sheet->GetItemSet();
                        for (sal_uInt16 which :
                             {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
                            set.Put(QvxFontHeightItem(height, 100, which));
                        sheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
                    }
                }
            }
            else if (obj->GetObjInventor() == QdrInventor &&
                     obj->GetObjIdentifier() != OBJ_TITLETEXT &&
                     obj->GetObjIdentifier() != OBJ_OUTLINETEXT && dynamic_cast<QdrTextObj*>(obj) &&
                     obj->GetOutlinerParaObject())
            {
                const sal_uInt16 which = fontHeightWhichOf(*obj->GetOutlinerParaObject());
                const auto* item =
                    dynamic_cast<const QvxFontHeightItem*>(&obj->GetMergedItem(which));
                if (item)
                    obj->SetMergedItem(QvxFontHeightItem(
                        sal_uInt32(fy.apply(long(item->GetHeight()))), 100, which));
            }
        }

        if (!isConnector(*obj))
        {
            const Point target(fx.apply(ref.X() - oldL) + newL, fy.apply(ref.Y() - oldU) + newU);
            const Size shift(target.X() - ref.X(), target.Y() - ref.Y());
            if (shift.Width() != 0 || shift.Height() != 0)
                obj->NbcMove(shift);

            // Without inner area, or for an object without extent, there is nothing to keep inside.
            const Rectangle bound = obj->GetCurrentBoundRect();
            if (newW > 0 && newH > 0 && !bound.IsEmpty() && !border.IsInside(bound))
            {
                const Size towardsTopLeft(std::max(border.Left(), bound.Left()) - bound.Left(),
                                          std::max(border.Top(), bound.Top()) - bound.Top());
                if (towardsTopLeft.Width() != 0 || towardsTopLeft.Height() != 0)
                    obj->NbcMove(towardsTopLeft);
                const Size towardsBottomRight(
                    std::min(border.Right(), bound.Right()) - bound.Right(),
                    std::min(border.Bottom(), bound.Bottom()) - bound.Bottom());
                if (towardsBottomRight.Width() != 0 || towardsBottomRight.Height() != 0)
                    obj->NbcMove(towardsBottomRight);
            }
        }

        obj->SetChanged();
        obj->BroadcastObjectChange();
    }
}
