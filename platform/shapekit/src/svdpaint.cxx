#include <shapekit/svdpaint.hxx>

#include <shapekit/editeng.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/font.hxx>
#include <guikit/graphic.hxx>
#include <guikit/outdev.hxx>
#include <guikit/outdevstate.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>

namespace
{
// The default text height of objects without one: 18 pt in hundredths of a millimetre.
constexpr long DEFAULT_TEXT_HEIGHT = 635;

template <class T> const T* itemOf(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const QfxPoolItem* p = nullptr;
    if (rSet.GetItemState(nWhich, true, &p) == QFX_ITEM_SET || !p)
        p = &rSet.Get(nWhich);
    return PtrCast<T>(p);
}

void setFillAndLine(OutputDevice& rOut, const QfxItemSet& rSet, bool bClosed)
{
    const auto* pFill = itemOf<XFillStyleItem>(rSet, XATTR_FILLSTYLE);
    const auto* pFillColor = itemOf<XFillColorItem>(rSet, XATTR_FILLCOLOR);
    if (bClosed && pFill && pFill->GetValue() != XFILL_NONE && pFillColor)
        rOut.SetFillColor(pFillColor->GetColorValue());
    else
        rOut.SetFillColor();
    const auto* pLine = itemOf<XLineStyleItem>(rSet, XATTR_LINESTYLE);
    const auto* pLineColor = itemOf<XLineColorItem>(rSet, XATTR_LINECOLOR);
    if (pLine && pLine->GetValue() != XLINE_NONE && pLineColor)
        rOut.SetLineColor(pLineColor->GetColorValue());
    else
        rOut.SetLineColor();
}

// The paragraphs from the top of the object's rectangle down, each wrapped in its width, in
// the object's (or the paragraph's) character height and colour; what does not fit is cut.
void paintText(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect)
{
    const OutlinerParaObject* pText = rObj.GetOutlinerParaObject();
    if (!pText)
        return;
    const QfxItemSet& rSet = rObj.GetMergedItemSet();
    rOut.Push();
    rOut.IntersectClipRegion(rRect);
    long nTop = rRect.Top();
    for (const EEParaData& rPara : pText->GetTextObject().paras())
    {
        const QfxItemSet* pPara = rPara.pParaAttribs.get();
        auto pick = [&](sal_uInt16 nWhich) -> const QfxPoolItem*
        {
            const QfxPoolItem* p = nullptr;
            if (pPara && pPara->GetItemState(nWhich, false, &p) == QFX_ITEM_SET)
                return p;
            return &rSet.Get(nWhich);
        };
        Font aFont = rOut.GetFont();
        const auto* pHeight = PtrCast<QvxFontHeightItem>(pick(EE_CHAR_FONTHEIGHT));
        const long nHeight =
            pHeight && pHeight->GetHeight() ? long(pHeight->GetHeight()) : DEFAULT_TEXT_HEIGHT;
        aFont.SetSize(Size(0, nHeight));
        if (const auto* pColor = PtrCast<QvxColorItem>(pick(EE_CHAR_COLOR)))
            aFont.SetColor(pColor->GetValue());
        rOut.SetFont(aFont);
        const Rectangle aRest(rRect.Left(), nTop, rRect.Right(), rRect.Bottom());
        if (aRest.Top() > aRest.Bottom())
            break;
        const sal_uInt16 nStyle = TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK | TEXT_DRAW_TOP;
        const Rectangle aUsed = rOut.GetTextRect(aRest, rPara.aText, nStyle);
        rOut.DrawText(aRest, rPara.aText, nStyle);
        nTop += std::max(aUsed.GetHeight(), nHeight);
    }
    rOut.Pop();
}

void paintPath(OutputDevice& rOut, const QdrPathObj& rPath, const QfxItemSet& rSet)
{
    const bool bClosed = rPath.IsClosedObj();
    setFillAndLine(rOut, rSet, bClosed);
    const PolyPolygon& rPoly = rPath.GetPathPoly();
    if (bClosed)
        rOut.DrawPolyPolygon(rPoly);
    else
        for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
            rOut.DrawPolyLine(rPoly[i]);
}

void paintCircle(OutputDevice& rOut, const QdrCircObj& rCirc, const Rectangle& rRect,
                 const QfxItemSet& rSet)
{
    setFillAndLine(rOut, rSet, rCirc.IsClosedObj());
    const Point aStart = rCirc.GetPointAt(rCirc.GetStartAngle());
    const Point aEnd = rCirc.GetPointAt(rCirc.GetEndAngle());
    switch (rCirc.GetCircleKind())
    {
    case OBJ_SECT:
        rOut.DrawPie(rRect, aStart, aEnd);
        break;
    case OBJ_CARC:
        rOut.DrawArc(rRect, aStart, aEnd);
        break;
    case OBJ_CCUT:
        rOut.DrawChord(rRect, aStart, aEnd);
        break;
    default:
        rOut.DrawEllipse(rRect);
    }
}

bool isMasterPlaceholder(const QdrObject& rObj)
{
    const sal_uInt16 nKind = rObj.GetObjIdentifier();
    return nKind == OBJ_TITLETEXT || nKind == OBJ_OUTLINETEXT;
}

void paintList(OutputDevice& rOut, const QdrObjList& rList, const Rectangle& rArea,
               const QdrPaintInfo& rInfo, bool bMaster)
{
    for (sal_uInt32 n = 0; n < rList.GetObjCount(); ++n)
    {
        const QdrObject* pObj = rList.GetObj(n);
        if (!pObj || (bMaster && isMasterPlaceholder(*pObj)))
            continue;
        if (!rArea.IsEmpty() && !rArea.IsOver(pObj->GetCurrentBoundRect()))
            continue;
        QdrPaintObject(rOut, *pObj, rInfo);
    }
}
} // namespace

void QdrPaintObject(OutputDevice& rOut, const QdrObject& rObj, const QdrPaintInfo& rInfo)
{
    const Rectangle& rRect = rObj.GetLogicRect();
    if (rObj.IsEmptyPresObj())
    {
        if (rInfo.bEmptyPresObjFrames)
        {
            rOut.SetFillColor();
            rOut.SetLineColor(Color(COL_GRAY));
            rOut.DrawRect(rRect);
        }
        return;
    }
    if (const QdrObjList* pSub = rObj.GetSubList())
    {
        paintList(rOut, *pSub, Rectangle(), rInfo, false);
        return;
    }
    rOut.Push();
    const QfxItemSet& rSet = rObj.GetMergedItemSet();
    if (const auto* pPath = dynamic_cast<const QdrPathObj*>(&rObj))
    {
        paintPath(rOut, *pPath, rSet);
        paintText(rOut, rObj, rRect);
        rOut.Pop();
        return;
    }
    switch (rObj.GetObjIdentifier())
    {
    case OBJ_CIRC:
    case OBJ_SECT:
    case OBJ_CARC:
    case OBJ_CCUT:
        if (const auto* pCirc = dynamic_cast<const QdrCircObj*>(&rObj))
            paintCircle(rOut, *pCirc, rRect, rSet);
        else
        {
            setFillAndLine(rOut, rSet, true);
            rOut.DrawEllipse(rRect);
        }
        break;
    case OBJ_CUSTOMSHAPE:
    {
        // No shape engine: the frame, or the ellipse a shape of that type is.
        setFillAndLine(rOut, rSet, true);
        const auto* pCustom = dynamic_cast<const QdrObjCustomShape*>(&rObj);
        if (pCustom && pCustom->GetGeometry().Get(rtl::OUString(u"draw:type")) == u"ellipse")
            rOut.DrawEllipse(rRect);
        else
            rOut.DrawRect(rRect);
        break;
    }
    case OBJ_LINE:
        setFillAndLine(rOut, rSet, false);
        rOut.DrawLine(rRect.TopLeft(), rRect.BottomRight());
        break;
    case OBJ_GRAF:
        if (const auto* pGraf = dynamic_cast<const QdrGrafObj*>(&rObj);
            pGraf && pGraf->GetGraphicType() != GRAPHIC_NONE)
            rOut.DrawBitmapEx(rRect.TopLeft(), rRect.GetSize(), pGraf->GetGraphic().GetBitmapEx());
        break;
    case OBJ_TEXT:
    case OBJ_TEXTEXT:
    case OBJ_TITLETEXT:
    case OBJ_OUTLINETEXT:
    case OBJ_RECT:
        setFillAndLine(rOut, rSet, true);
        if (rObj.GetObjIdentifier() == OBJ_RECT || rOut.IsFillColor() || rOut.IsLineColor())
            rOut.DrawRect(rRect);
        break;
    default:
        // A kind this painter has no drawing for shows where it is.
        rOut.SetFillColor();
        rOut.SetLineColor(Color(COL_GRAY));
        rOut.DrawRect(rRect);
        break;
    }
    paintText(rOut, rObj, rRect);
    rOut.Pop();
}

void QdrPaintPage(OutputDevice& rOut, const QdrPage& rPage, const Rectangle& rArea,
                  const QdrPaintInfo& rInfo)
{
    if (rInfo.bWithMasterPage && rPage.TRG_HasMasterPage())
        paintList(rOut, rPage.TRG_GetMasterPage(), rArea, rInfo, true);
    paintList(rOut, rPage, rArea, rInfo, false);
}
