#include <shapekit/svdpaint.hxx>

#include <shapekit/editeng.hxx>
#include <shapekit/extrusionbar.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>
#include <shapekit/xftitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <comphelper/embeddedobjectcontainer.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/font.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/gradient.hxx>
#include <guikit/graphic.hxx>
#include <guikit/outdev.hxx>
#include <guikit/outdevstate.hxx>
#include <guikit/textlines.hxx>
#include <guikit/urlfieldarea.hxx>
#include <guikit/winrender.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/jpegreader.hxx>
#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "textpieces.hxx"

namespace
{
// The default text height of objects without one: 18 pt in hundredths of a millimetre.
constexpr long DEFAULT_TEXT_HEIGHT = 635;
constexpr sal_uInt16 TEXT_STYLE = TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK | TEXT_DRAW_TOP;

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

void paintGradient(OutputDevice& rOut, const XGradient& r, const Rectangle& rRect)
{
    Gradient aGradient(GradientStyle(r.eStyle), r.aStartColor, r.aEndColor);
    aGradient.SetAngle(r.nAngle);
    aGradient.SetBorder(r.nBorder);
    aGradient.SetOfsX(r.nOfsX);
    aGradient.SetOfsY(r.nOfsY);
    aGradient.SetStartIntensity(r.nIntensStart);
    aGradient.SetEndIntensity(r.nIntensEnd);
    aGradient.SetSteps(r.nStepCount);
    rOut.DrawGradient(rRect, aGradient);
}

// A bitmap stretched over the rectangle, or tiled from its top left at 96 pixels an inch; a
// tile is made larger when the rectangle would take more than 64 of them in a row.
void paintBitmap(OutputDevice& rOut, const Bitmap& rBitmap, bool bTile, const Rectangle& rRect)
{
    if (!bTile)
    {
        rOut.DrawBitmap(rRect.TopLeft(), rRect.GetSize(), rBitmap);
        return;
    }
    constexpr long MAX_TILES = 64;
    const Size aPixels = rBitmap.GetSizePixel();
    const long nWidth = std::max({aPixels.Width() * 2540 / 96, rRect.GetWidth() / MAX_TILES, 1L});
    const long nHeight =
        std::max({aPixels.Height() * 2540 / 96, rRect.GetHeight() / MAX_TILES, 1L});
    rOut.Push();
    rOut.IntersectClipRegion(rRect);
    for (long y = rRect.Top(); y <= rRect.Bottom(); y += nHeight)
        for (long x = rRect.Left(); x <= rRect.Right(); x += nWidth)
            rOut.DrawBitmap(Point(x, y), Size(nWidth, nHeight), rBitmap);
    rOut.Pop();
}

// A gradient or bitmap fill is painted on its own; the outline drawn after it then fills
// nothing.
bool paintOwnFill(OutputDevice& rOut, const QfxItemSet& rSet, const Rectangle& rRect)
{
    const auto* pFill = itemOf<XFillStyleItem>(rSet, XATTR_FILLSTYLE);
    if (!pFill)
        return false;
    if (pFill->GetValue() == XFILL_GRADIENT)
        if (const auto* p = itemOf<XFillGradientItem>(rSet, XATTR_FILLGRADIENT))
        {
            paintGradient(rOut, p->GetGradientValue(), rRect);
            return true;
        }
    if (pFill->GetValue() == XFILL_BITMAP)
        if (const auto* p = itemOf<XFillBitmapItem>(rSet, XATTR_FILLBITMAP);
            p && !p->GetBitmapValue().IsEmpty())
        {
            const auto* pTile = itemOf<XFillBmpTileItem>(rSet, XATTR_FILLBMP_TILE);
            const auto* pStretch = itemOf<XFillBmpStretchItem>(rSet, XATTR_FILLBMP_STRETCH);
            const bool bTile = pTile && pTile->GetValue() && !(pStretch && pStretch->GetValue());
            paintBitmap(rOut, p->GetBitmapValue(), bTile, rRect);
            return true;
        }
    return false;
}

// A field of a paragraph as the painter shows it: its text in the shown paragraph.
struct ShownField
{
    sal_Int32 nRaw = 0; // the field's character in the paragraph
    sal_Int32 nStart = 0;
    sal_Int32 nEnd = 0;
    std::optional<Color> oColor;
    rtl::OUString aURL; // set for URL fields
};

// A paragraph with its fields replaced by what they show.
struct ShownPara
{
    rtl::OUString aText;
    std::vector<ShownField> aFields;
    std::vector<qdr::TextLine> aTabbedLines; // laid out only where the text has tabs

    // Where a position of the paragraph's own text stands in the shown text.
    sal_Int32 ShownIndex(sal_Int32 nRaw) const
    {
        sal_Int32 nShift = 0;
        for (const ShownField& r : aFields)
            if (r.nRaw < nRaw)
                nShift += r.nEnd - r.nStart - 1;
        return nRaw + nShift;
    }
};

// What a field shows: the model's draw outliner asks the field-value handler its host bound.
// Without one a URL field shows its representation and other fields nothing.
rtl::OUString fieldText(const QdrObject& rObj, const QvxFieldItem& rItem, sal_uInt16 nPara,
                        sal_uInt16 nPos, const QdrPage* pPage, std::optional<Color>& rColor)
{
    if (const QdrModel* pModel = rObj.GetModel())
    {
        QdrOutliner& rOutliner = pModel->GetDrawOutliner();
        if (rOutliner.GetCalcFieldValueHdl().IsSet())
        {
            // The outliner may be set up for another object: only borrowed here.
            const QdrTextObj* pOld = rOutliner.GetTextObj();
            rOutliner.SetTextObj(dynamic_cast<const QdrTextObj*>(&rObj));
            std::optional<Color> oFieldColor;
            rtl::OUString aText =
                rOutliner.CalcFieldValue(rItem, nPara, nPos, pPage, rColor, oFieldColor);
            rOutliner.SetTextObj(pOld);
            return aText;
        }
    }
    if (const auto* pURL = dynamic_cast<const QvxURLField*>(rItem.GetField()))
        return pURL->GetRepresentation();
    return {};
}

const QvxFieldItem* fieldAt(const EEParaData& rPara, sal_Int32 nPos)
{
    for (const EECharAttrib& r : rPara.aCharAttribs)
        if (r.nStart == nPos && r.pItem && r.pItem->Which() == EE_FEATURE_FIELD)
            if (const auto* pItem = dynamic_cast<const QvxFieldItem*>(r.pItem.get()))
                return pItem;
    return nullptr;
}

ShownPara shownParagraph(const QdrObject& rObj, const EEParaData& rPara, sal_uInt16 nPara,
                         const QdrPage* pPage)
{
    ShownPara aShown;
    const rtl::OUString& rText = rPara.aText;
    if (rText.indexOf(CH_FEATURE) < 0)
    {
        aShown.aText = rText;
        return aShown;
    }
    rtl::OUStringBuffer aBuf;
    sal_Int32 nFrom = 0;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const QvxFieldItem* pItem = rText[i] == CH_FEATURE ? fieldAt(rPara, i) : nullptr;
        if (!pItem)
            continue;
        aBuf.append(rText.copy(nFrom, i - nFrom));
        ShownField aField;
        aField.nRaw = i;
        aField.nStart = aBuf.getLength();
        aBuf.append(fieldText(rObj, *pItem, nPara, sal_uInt16(i), pPage, aField.oColor));
        aField.nEnd = aBuf.getLength();
        if (const auto* pURL = dynamic_cast<const QvxURLField*>(pItem->GetField()))
            aField.aURL = pURL->GetURL();
        aShown.aFields.push_back(std::move(aField));
        nFrom = i + 1;
    }
    aBuf.append(rText.copy(nFrom));
    aShown.aText = aBuf.makeStringAndClear();
    return aShown;
}

// The paragraphs from the top of the rectangle down, each wrapped in its width, in the
// object's (or the paragraph's) character height and colour: rEach is called for each with the
// device's font set to the paragraph's and the paragraph's top, until a paragraph would start
// below the rectangle. What the painter draws, the caret and the frame's growth all come from
// this one layout.
template <class F>
void layoutParagraphs(OutputDevice& rOut, const QdrObject& rObj, const OutlinerParaObject& rText,
                      const Rectangle& rRect, const QdrPage* pFieldPage, F&& rEach)
{
    const QfxItemSet& rSet = rObj.GetMergedItemSet();
    long nTop = rRect.Top();
    sal_uInt16 nPara = 0;
    for (const EEParaData& rPara : rText.GetTextObject().paras())
    {
        const QfxItemSet* pPara = rPara.pParaAttribs.get();
        auto pick = [&](sal_uInt16 nWhich) -> const QfxPoolItem*
        {
            // A character attribute over the whole paragraph is the paragraph's (the last one
            // set wins); runs over parts of it are not laid out apart.
            const sal_Int32 nLen = rPara.aText.getLength();
            for (auto it = rPara.aCharAttribs.rbegin(); nLen && it != rPara.aCharAttribs.rend();
                 ++it)
                if (it->pItem && it->pItem->Which() == nWhich && it->nStart == 0 &&
                    it->nEnd >= nLen)
                    return it->pItem.get();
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
        ShownPara aShown = shownParagraph(rObj, rPara, nPara, pFieldPage);
        Rectangle aUsed;
        if (aShown.aText.indexOf(u'\t') < 0)
            aUsed = rOut.GetTextRect(aRest, aShown.aText, TEXT_STYLE);
        else
        {
            const QdrModel* pModel = rObj.GetModel();
            aShown.aTabbedLines = qdr::LayoutTextLines(
                rOut, aShown.aText, aRest.GetWidth(), PtrCast<QvxTabStopItem>(pick(EE_PARA_TABS)),
                pModel ? long(pModel->GetDefaultTabulator()) : 0);
            long nWidth = 0;
            for (const qdr::TextLine& rLine : aShown.aTabbedLines)
                nWidth = std::max(nWidth, rLine.GetWidth(rOut, aShown.aText));
            aUsed = Rectangle(aRest.TopLeft(), Size(nWidth, long(aShown.aTabbedLines.size()) *
                                                                rOut.GetTextHeight()));
        }
        rEach(nPara, aShown, aRest, aUsed);
        nTop += std::max(aUsed.GetHeight(), nHeight);
        ++nPara;
    }
}

// The lines of a shown paragraph: as laid out with its tabs, else as DrawText breaks them.
std::vector<qdr::TextLine> linesOf(const OutputDevice& rOut, const ShownPara& rShown, long nWidth)
{
    if (!rShown.aTabbedLines.empty())
        return rShown.aTabbedLines;
    return qdr::LayoutTextLines(rOut, rShown.aText, nWidth, nullptr, 0);
}

// A paragraph with fields or tabs, piece by piece of its lines, each part of a field in the
// field's colour; a URL field's parts are told to the metafile being recorded.
void paintLinePieces(OutputDevice& rOut, const ShownPara& rShown, const Rectangle& rRest)
{
    const rtl::OUString& rText = rShown.aText;
    const auto aLines = linesOf(rOut, rShown, rRest.GetWidth());
    const long nLineHeight = rOut.GetTextHeight();
    // The pieces are placed by their tops, as DrawText places the lines of a rectangle.
    Font aBaseFont = rOut.GetFont();
    const Font aOldFont = aBaseFont;
    aBaseFont.SetAlign(ALIGN_TOP);
    const Color aOldTextColour = rOut.GetTextColor();
    const Color aBaseColour =
        aBaseFont.GetColor() == Color(COL_TRANSPARENT) ? aOldTextColour : aBaseFont.GetColor();
    GDIMetaFile* pMtf = rOut.GetConnectMetaFile();
    for (size_t nLine = 0; nLine < aLines.size(); ++nLine)
        for (const qdr::TextPiece& rPiece : aLines[nLine].aPieces)
        {
            const sal_Int32 nLineStart = rPiece.nStart;
            const sal_Int32 nLineEnd = nLineStart + rPiece.nLen;
            const long nY = rRest.Top() + long(nLine) * nLineHeight;
            sal_Int32 nPos = nLineStart;
            while (nPos < nLineEnd)
            {
                // The next piece: up to the start or end of a field, or the line's end.
                const ShownField* pField = nullptr;
                sal_Int32 nEnd = nLineEnd;
                for (const ShownField& r : rShown.aFields)
                {
                    if (r.nStart <= nPos && nPos < r.nEnd)
                    {
                        pField = &r;
                        nEnd = std::min(nEnd, r.nEnd);
                    }
                    else if (r.nStart > nPos)
                        nEnd = std::min(nEnd, r.nStart);
                }
                const long nX =
                    rRest.Left() + rPiece.nX +
                    (nPos > nLineStart ? rOut.GetTextWidth(rText, nLineStart, nPos - nLineStart)
                                       : 0);
                // A font colour, once set, stays the device's text colour: each piece sets both.
                Font aFont = aBaseFont;
                aFont.SetColor(pField && pField->oColor ? *pField->oColor : aBaseColour);
                rOut.SetFont(aFont);
                rOut.SetTextColor(aFont.GetColor());
                rOut.DrawText(Point(nX, nY), rText, nPos, nEnd - nPos);
                if (pField && !pField->aURL.isEmpty() && pMtf && !pMtf->IsPause())
                {
                    const Rectangle aArea(
                        Point(nX, nY),
                        Size(rOut.GetTextWidth(rText, nPos, nEnd - nPos), nLineHeight));
                    pMtf->AddAction(
                        guikit::MakeURLFieldComment({rOut.LogicToPixel(aArea), pField->aURL}));
                }
                nPos = nEnd;
            }
        }
    rOut.SetFont(aOldFont);
    rOut.SetTextColor(aOldTextColour);
}

const QdrPage* fieldPageOf(const QdrObject& rObj, const QdrPaintInfo& rInfo)
{
    return rInfo.pFieldPage ? rInfo.pFieldPage : rObj.GetPage();
}

void paintText(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect,
               const QdrPaintInfo& rInfo)
{
    const OutlinerParaObject* pText =
        &rObj == rInfo.pTextEditObj ? rInfo.pTextEditText : rObj.GetOutlinerParaObject();
    if (!pText)
        return;
    rOut.Push();
    rOut.IntersectClipRegion(rRect);
    layoutParagraphs(
        rOut, rObj, *pText, rRect, fieldPageOf(rObj, rInfo),
        [&rOut](sal_uInt16, const ShownPara& rShown, const Rectangle& rRest, const Rectangle&)
        {
            if (rShown.aFields.empty() && rShown.aTabbedLines.empty())
                rOut.DrawText(rRest, rShown.aText, TEXT_STYLE);
            else
                paintLinePieces(rOut, rShown, rRest);
        });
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

// ------------------------------------------------------------------------------ fontwork

/** The attribute, or its default where the set's pool has none. */
template <class T> T formItem(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const auto* p = dynamic_cast<const T*>(&rSet.Get(nWhich));
    return p ? *p : T();
}

/** The path's first polygon as the text runs along it: closed ones come round to their start,
    a mirrored text runs from the other end. */
std::vector<Point> formTextOutline(const QdrPathObj& rPath, bool bMirror)
{
    std::vector<Point> aPoints;
    const PolyPolygon& rPoly = rPath.GetPathPoly();
    if (rPoly.Count() == 0)
        return aPoints;
    const Polygon& rFirst = rPoly[0];
    for (sal_uInt16 i = 0; i < rFirst.GetSize(); ++i)
        aPoints.push_back(rFirst[i]);
    if (rPath.IsClosedObj() && aPoints.size() > 1 && aPoints.front() != aPoints.back())
        aPoints.push_back(aPoints.front());
    if (bMirror)
        std::reverse(aPoints.begin(), aPoints.end());
    return aPoints;
}

/** A point of the outline by its distance from the start, with the direction there. */
struct OutlinePlace
{
    double x = 0, y = 0, dx = 1, dy = 0;
};

std::optional<OutlinePlace> placeOnOutline(const std::vector<Point>& rPoints, double fAt)
{
    for (size_t i = 1; i < rPoints.size(); ++i)
    {
        const double dx = rPoints[i].X() - rPoints[i - 1].X();
        const double dy = rPoints[i].Y() - rPoints[i - 1].Y();
        const double fLen = std::hypot(dx, dy);
        if (fLen <= 0)
            continue;
        if (fAt <= fLen || i + 1 == rPoints.size())
        {
            if (fAt < 0 || fAt > fLen)
                return std::nullopt;
            return OutlinePlace{rPoints[i - 1].X() + dx * fAt / fLen,
                                rPoints[i - 1].Y() + dy * fAt / fLen, dx / fLen, dy / fLen};
        }
        fAt -= fLen;
    }
    return std::nullopt;
}

double outlineLength(const std::vector<Point>& rPoints)
{
    double f = 0;
    for (size_t i = 1; i < rPoints.size(); ++i)
        f += std::hypot(double(rPoints[i].X() - rPoints[i - 1].X()),
                        double(rPoints[i].Y() - rPoints[i - 1].Y()));
    return f;
}

/** The shown text of the paragraphs as one line (a blank between them), in the first
    paragraph's font. */
rtl::OUString formTextLine(OutputDevice& rOut, const QdrObject& rObj,
                           const OutlinerParaObject& rText, const QdrPage* pFieldPage, Font& rFont)
{
    rtl::OUStringBuffer aLine;
    bool bFirst = true;
    layoutParagraphs(rOut, rObj, rText, Rectangle(Point(0, 0), Size(1L << 28, 1L << 28)),
                     pFieldPage,
                     [&](sal_uInt16, const ShownPara& rShown, const Rectangle&, const Rectangle&)
                     {
                         if (bFirst)
                             rFont = rOut.GetFont();
                         else
                             aLine.append(u' ');
                         aLine.append(rShown.aText);
                         bFirst = false;
                     });
    return aLine.makeStringAndClear();
}

// Fontwork: the letters one after another along the outline, each standing on it at the
// distance the attributes give, turned with it or upright; letters that would run off either
// end are left out. The shadow is the same text again, offset, under it.
void paintFormText(OutputDevice& rOut, const QdrPathObj& rPath, const QfxItemSet& rSet,
                   const OutlinerParaObject& rText, const QdrPage* pFieldPage)
{
    const bool bMirror = formItem<XFormTextMirrorItem>(rSet, XATTR_FORMTXTMIRROR).GetValue();
    const std::vector<Point> aPoints = formTextOutline(rPath, bMirror);
    const double fLength = outlineLength(aPoints);
    Font aFont = rOut.GetFont();
    const rtl::OUString aLine = formTextLine(rOut, rPath, rText, pFieldPage, aFont);
    if (fLength <= 0 || aLine.isEmpty())
        return;
    const XFormTextAdjust eAdjust =
        formItem<XFormTextAdjustItem>(rSet, XATTR_FORMTXTADJUST).GetValue();
    const double fStart = formItem<XFormTextStartItem>(rSet, XATTR_FORMTXTSTART).GetValue();
    aFont.SetAlign(ALIGN_BASELINE);
    rOut.SetFont(aFont);
    double fWidth = rOut.GetTextWidth(aLine);
    if (eAdjust == XFT_AUTOSIZE && fWidth > 0)
    {
        // The font grows or shrinks until the text fills the outline after its start.
        const double fScale = std::max(fLength - fStart, 1.0) / fWidth;
        aFont.SetSize(Size(0, std::max(1L, long(aFont.GetSize().Height() * fScale))));
        rOut.SetFont(aFont);
        fWidth = rOut.GetTextWidth(aLine);
    }
    double fAt = fStart;
    if (eAdjust == XFT_RIGHT)
        fAt = fLength - fStart - fWidth;
    else if (eAdjust == XFT_CENTER)
        fAt = (fLength - fWidth) / 2;
    const bool bUpright =
        formItem<XFormTextStyleItem>(rSet, XATTR_FORMTXTSTYLE).GetValue() == XFT_UPRIGHT;
    const double fDist = formItem<XFormTextDistanceItem>(rSet, XATTR_FORMTXTDISTANCE).GetValue();
    const bool bShadow =
        formItem<XFormTextShadowItem>(rSet, XATTR_FORMTXTSHADOW).GetValue() != XFTSHADOW_NONE;
    const Size aShadowOffset(
        formItem<XFormTextShadowXValItem>(rSet, XATTR_FORMTXTSHDWXVAL).GetValue(),
        formItem<XFormTextShadowYValItem>(rSet, XATTR_FORMTXTSHDWYVAL).GetValue());
    const Color aShadowColor =
        formItem<XFormTextShadowColorItem>(rSet, XATTR_FORMTXTSHDWCOLOR).GetColorValue();
    const Color aTextColor =
        aFont.GetColor() == Color(COL_TRANSPARENT) || aFont.GetColor() == Color(COL_AUTO)
            ? Color(COL_BLACK)
            : aFont.GetColor();
    struct Letter
    {
        sal_Int32 nIndex;
        Point aBase;
        short nOrientation;
    };
    std::vector<Letter> aLetters;
    for (sal_Int32 i = 0; i < aLine.getLength(); ++i)
    {
        const double fChar = rOut.GetTextWidth(aLine, i, 1);
        const std::optional<OutlinePlace> oPlace = placeOnOutline(aPoints, fAt + fChar / 2);
        fAt += fChar;
        if (!oPlace)
            continue;
        const OutlinePlace& r = *oPlace;
        // Up from the outline is to the left of its direction.
        const double fUpX = r.dy, fUpY = -r.dx;
        const double fAlongX = bUpright ? 1 : r.dx, fAlongY = bUpright ? 0 : r.dy;
        aLetters.push_back(
            {i,
             Point(long(std::lround(r.x + fUpX * fDist - fAlongX * fChar / 2)),
                   long(std::lround(r.y + fUpY * fDist - fAlongY * fChar / 2))),
             bUpright ? short(0) : short(std::lround(std::atan2(-r.dy, r.dx) * 1800.0 / M_PI))});
    }
    // All of the shadow first, so that no letter's shadow covers its neighbour.
    auto drawLetters = [&](const Color& rColor, const Point& rOffset)
    {
        for (const Letter& rLetter : aLetters)
        {
            Font aLetter = aFont;
            aLetter.SetOrientation(rLetter.nOrientation);
            aLetter.SetColor(rColor);
            rOut.SetFont(aLetter);
            rOut.SetTextColor(rColor);
            rOut.DrawText(rLetter.aBase + rOffset, aLine, rLetter.nIndex, 1);
        }
    };
    if (bShadow)
        drawLetters(aShadowColor, Point(aShadowOffset.Width(), aShadowOffset.Height()));
    drawLetters(aTextColor, Point());
}

bool isFormText(const QdrObject& rObj, const QfxItemSet& rSet)
{
    return formItem<XFormTextStyleItem>(rSet, XATTR_FORMTXTSTYLE).GetValue() != XFT_NONE &&
           rObj.GetOutlinerParaObject() && dynamic_cast<const QdrPathObj*>(&rObj);
}

// A path with its text in its frame, or set along it as fontwork (while it is not edited).
void paintPathObject(OutputDevice& rOut, const QdrPathObj& rPath, const QfxItemSet& rSet,
                     const QdrPaintInfo& rInfo)
{
    if (!isFormText(rPath, rSet) || &rPath == rInfo.pTextEditObj)
    {
        paintPath(rOut, rPath, rSet);
        paintText(rOut, rPath, rPath.GetLogicRect(), rInfo);
        return;
    }
    if (!formItem<XFormTextHideFormItem>(rSet, XATTR_FORMTXTHIDEFORM).GetValue())
        paintPath(rOut, rPath, rSet);
    paintFormText(rOut, rPath, rSet, *rPath.GetOutlinerParaObject(), fieldPageOf(rPath, rInfo));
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

// A point of the ellipse in the rectangle, counter-clockwise from three o'clock.
// Custom shapes of these types are their frame's ellipse.
bool isEllipseShape(const QdrObjCustomShape& rShape)
{
    const rtl::OUString aType = rShape.GetShapeType();
    return aType == u"ellipse" || aType == u"circle";
}

Point ellipsePoint(const Rectangle& r, double fAngle100)
{
    const double fRad = fAngle100 * M_PI / 18000.0;
    const double fRx = (r.Right() - r.Left()) / 2.0, fRy = (r.Bottom() - r.Top()) / 2.0;
    return Point(long(std::lround(r.Left() + fRx + fRx * std::cos(fRad))),
                 long(std::lround(r.Top() + fRy - fRy * std::sin(fRad))));
}

// The unrotated outline of an ellipse or its part; false for other objects.
bool ellipseOutline(const QdrObject& rObj, const Rectangle& rRect, Polygon& rOut)
{
    const auto* pCirc = dynamic_cast<const QdrCircObj*>(&rObj);
    const auto* pCustom = dynamic_cast<const QdrObjCustomShape*>(&rObj);
    if (!pCirc && !(pCustom && isEllipseShape(*pCustom)))
        return false;
    const QdrObjKind eKind = pCirc ? pCirc->GetCircleKind() : OBJ_CIRC;
    sal_Int32 nStart = 0, nEnd = 36000;
    if (eKind != OBJ_CIRC)
    {
        nStart = pCirc->GetStartAngle();
        nEnd = pCirc->GetEndAngle();
        if (nEnd <= nStart)
            nEnd += 36000;
    }
    if (eKind == OBJ_SECT)
        rOut.Insert(POLY_APPEND, rRect.Center());
    // A point every five degrees is smooth at the sizes a page shows.
    constexpr sal_Int32 STEP = 500;
    for (sal_Int32 n = nStart; n < nEnd; n += STEP)
        rOut.Insert(POLY_APPEND, ellipsePoint(rRect, n));
    rOut.Insert(POLY_APPEND, ellipsePoint(rRect, nEnd));
    return true;
}

// The extrusion body of a custom shape behind its face: the outline pushed back by the depth
// in the direction the projection shows it (parallel: skewed; perspective: towards the eye
// point), tilted by the rotation angles, and the sides facing the viewer between the two,
// each shaded by the first light. Wireframe draws the edges only.
Point extrudedPoint(const qvx::ExtrusionProperties& r, const Point& rCentre, double fX, double fY)
{
    const double fRadX = r.fRotateX * M_PI / 180.0, fRadY = r.fRotateY * M_PI / 180.0;
    // The tilt turns the depth towards the top or bottom and left or right.
    double fBackX = fX - r.fDepth * std::sin(fRadY);
    double fBackY = fY + r.fDepth * std::sin(fRadX);
    if (r.bParallel)
    {
        const double fSkew = r.fDepth * r.fSkewAmount / 100.0, fRad = r.fSkewAngle * M_PI / 180.0;
        fBackX += fSkew * std::cos(fRad);
        fBackY -= fSkew * std::sin(fRad);
    }
    else
    {
        // The back face shrinks towards the point in front of the eye (the file's y goes up).
        const double fScale = r.fViewZ / (r.fViewZ + r.fDepth);
        fBackX = r.fViewX + (fBackX - r.fViewX) * fScale;
        fBackY = -r.fViewY + (fBackY + r.fViewY) * fScale;
    }
    // Values from a file may be anything: far points are drawn at the edge of the plane.
    static constexpr double FAR_AWAY = 1e7;
    auto bounded = [](double f)
    { return std::isfinite(f) ? std::clamp(f, -FAR_AWAY, FAR_AWAY) : 0.0; };
    return Point(rCentre.X() + long(std::lround(bounded(fBackX))),
                 rCentre.Y() + long(std::lround(bounded(fBackY))));
}

Color shaded(const Color& rBase, double fFactor)
{
    auto channel = [fFactor](sal_uInt8 n)
    { return sal_uInt8(std::clamp(std::lround(n * fFactor), 0L, 255L)); };
    return Color(RGB_COLORDATA(channel(rBase.GetRed()), channel(rBase.GetGreen()),
                               channel(rBase.GetBlue())));
}

// The outline is the face's as painted (turned with the shape), the centre its middle.
void paintExtrusion(OutputDevice& rOut, const QdrObjCustomShape& rShape, const Polygon& rOutline,
                    const Point& rCentre)
{
    const qvx::ExtrusionProperties r = qvx::GetExtrusion(rShape);
    if (!r.bOn || r.fDepth <= 0.0)
        return;
    std::vector<Point> aFront;
    for (sal_uInt16 i = 0; i < rOutline.GetSize(); ++i)
        if (aFront.empty() || rOutline[i] != aFront.back())
            aFront.push_back(rOutline[i]);
    if (aFront.size() > 1 && aFront.front() == aFront.back())
        aFront.pop_back();
    if (aFront.size() < 3)
        return;
    std::vector<Point> aBack;
    for (const Point& p : aFront)
        aBack.push_back(
            extrudedPoint(r, rCentre, double(p.X() - rCentre.X()), double(p.Y() - rCentre.Y())));
    const Color aBase = qvx::GetExtrusionColor(rShape);
    const Color aLine = rOut.GetLineColor();
    const double fLight = std::hypot(r.fLightX, r.fLightY, r.fLightZ);
    const double fLevel = std::clamp(r.fLightLevel, 0.0, 100.0) / 100.0;
    // The outline's turning sense decides which side of an edge is outside.
    double fArea = 0.0;
    for (size_t i = 0; i < aFront.size(); ++i)
    {
        const Point& a = aFront[i];
        const Point& b = aFront[(i + 1) % aFront.size()];
        fArea += double(a.X()) * b.Y() - double(b.X()) * a.Y();
    }
    rOut.Push();
    for (size_t i = 0; i < aFront.size(); ++i)
    {
        const size_t j = (i + 1) % aFront.size();
        const Point& a = aFront[i];
        const Point& b = aFront[j];
        // Outward normal of the edge on the page, and where its side goes.
        double fNx = double(b.Y() - a.Y()), fNy = -double(b.X() - a.X());
        if (fArea < 0.0)
        {
            fNx = -fNx;
            fNy = -fNy;
        }
        const double fDx = double(aBack[i].X() - a.X() + aBack[j].X() - b.X());
        const double fDy = double(aBack[i].Y() - a.Y() + aBack[j].Y() - b.Y());
        if (fNx * fDx + fNy * fDy <= 0.0)
            continue; // a side behind the face
        Polygon aSide(4);
        aSide[0] = a;
        aSide[1] = b;
        aSide[2] = aBack[j];
        aSide[3] = aBack[i];
        if (r.bWireframe)
        {
            rOut.SetFillColor();
            rOut.SetLineColor(aLine);
        }
        else
        {
            const double fLen = std::hypot(fNx, fNy);
            const double fDiffuse =
                fLight > 0.0 && fLen > 0.0
                    ? std::max(0.0, (fNx * r.fLightX - fNy * r.fLightY) / (fLen * fLight))
                    : 0.0;
            const double fMetal = r.bMetal ? 1.4 : 1.0;
            rOut.SetFillColor(shaded(aBase, (0.35 + 0.65 * fDiffuse * fLevel) * fMetal));
            rOut.SetLineColor(aLine);
        }
        rOut.DrawPolygon(aSide);
    }
    rOut.Pop();
    if (r.bWireframe)
        rOut.SetFillColor();
}

// A turned object: its outline's points turned about the logic rectangle's top left corner.
// Text and graphics stay upright, in a frame of the object's size about its turned centre.
void paintTurned(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect,
                 const QfxItemSet& rSet, const QdrPaintInfo& rInfo)
{
    const Point aCentre = rObj.GetSnapRect().Center();
    const Rectangle aUpright(
        Point(aCentre.X() - (rRect.GetWidth() - 1) / 2, aCentre.Y() - (rRect.GetHeight() - 1) / 2),
        rRect.GetSize());
    const sal_uInt16 nKind = rObj.GetObjIdentifier();
    if (nKind == OBJ_GRAF)
    {
        if (const auto* pGraf = dynamic_cast<const QdrGrafObj*>(&rObj);
            pGraf && pGraf->GetGraphicType() != GRAPHIC_NONE)
            rOut.DrawBitmapEx(aUpright.TopLeft(), aUpright.GetSize(),
                              pGraf->GetGraphic().GetBitmapEx());
        return;
    }
    Polygon aOutline;
    const bool bEllipse = ellipseOutline(rObj, rRect, aOutline);
    if (!bEllipse)
        aOutline = Polygon(rRect);
    const double f = rObj.GetRotateAngle() * M_PI / 18000.0;
    const double sn = std::sin(f), cs = std::cos(f);
    for (sal_uInt16 i = 0; i < aOutline.GetSize(); ++i)
        RotatePoint(aOutline[i], rRect.TopLeft(), sn, cs);
    const bool bText = nKind == OBJ_TEXT || nKind == OBJ_TEXTEXT || nKind == OBJ_TITLETEXT ||
                       nKind == OBJ_OUTLINETEXT;
    if (bEllipse || bText || nKind == OBJ_RECT || nKind == OBJ_CUSTOMSHAPE)
        setFillAndLine(rOut, rSet, rObj.IsClosedObj());
    else
    {
        // A kind this painter has no drawing for shows where it is.
        rOut.SetFillColor();
        rOut.SetLineColor(Color(COL_GRAY));
    }
    if (const auto* pCustom = dynamic_cast<const QdrObjCustomShape*>(&rObj))
        paintExtrusion(rOut, *pCustom, aOutline, aCentre);
    if (nKind == OBJ_CARC)
        rOut.DrawPolyLine(aOutline);
    else if (!bText || rOut.IsFillColor() || rOut.IsLineColor())
        rOut.DrawPolygon(aOutline);
    paintText(rOut, rObj, aUpright, rInfo);
}

// An embedded object cannot run here, so it shows its replacement picture, the PNG or JPEG of its
// name in the "ObjectReplacements" folder of its model's object storage, when it has one.
bool paintReplacement(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect)
{
    namespace embed = com::tav::quor::embed;
    namespace orv = com::tav::quor::orv;
    static constexpr const char16_t* FOLDER = comphelper::OBJECT_REPLACEMENTS;
    const auto* pOle = dynamic_cast<const QdrOle2Obj*>(&rObj);
    const QdrModel* pModel = rObj.GetModel();
    if (!pOle || pOle->GetPersistName().isEmpty() || !pModel || !pModel->GetPersist())
        return false;
    const rtl::OUString& rName = pOle->GetPersistName();
    std::vector<sal_uInt8> aBytes;
    try
    {
        const orv::Reference<embed::XStorage> xStorage = pModel->GetPersist()->getStorage();
        if (!xStorage.is() || !xStorage->hasByName(FOLDER) || !xStorage->isStorageElement(FOLDER))
            return false;
        const orv::Reference<embed::XStorage> xFolder =
            xStorage->openStorageElement(FOLDER, embed::ElementModes::READ);
        if (!xFolder->hasByName(rName) || !xFolder->isStreamElement(rName))
            return false;
        const orv::Reference<com::tav::quor::io::XStream> xStream =
            xFolder->openStreamElement(rName, embed::ElementModes::READ);
        const orv::Reference<com::tav::quor::io::XInputStream> xIn =
            xStream.is() ? xStream->getInputStream() : nullptr;
        if (!xIn.is())
            return false;
        orv::Sequence<sal_Int8> aChunk;
        while (sal_Int32 n = xIn->readBytes(aChunk, 65536))
            aBytes.insert(aBytes.end(), reinterpret_cast<const sal_uInt8*>(aChunk.getConstArray()),
                          reinterpret_cast<const sal_uInt8*>(aChunk.getConstArray()) + n);
    }
    catch (const orv::Exception&)
    {
        return false;
    }
    QdrOle2Obj::ReplacementCache& rCache = pOle->GetReplacementCache();
    if (!rCache.pBitmap || rCache.aBytes != aBytes)
    {
        rCache = QdrOle2Obj::ReplacementCache();
        auto pBitmap = std::make_shared<Bitmap>();
        if (!DecodePNGToBitmap(aBytes.data(), aBytes.size(), *pBitmap) &&
            !DecodeJPEGToBitmap(aBytes.data(), aBytes.size(), *pBitmap))
            return false;
        rCache.aBytes = std::move(aBytes);
        rCache.pBitmap = std::move(pBitmap);
    }
    rOut.DrawBitmapEx(rRect.TopLeft(), rRect.GetSize(), BitmapEx(*rCache.pBitmap));
    return true;
}

bool isMasterPlaceholder(const QdrObject& rObj)
{
    const sal_uInt16 nKind = rObj.GetObjIdentifier();
    return nKind == OBJ_TITLETEXT || nKind == OBJ_OUTLINETEXT;
}

// The objects of a master page beneath a slide leave out its title and outline placeholders
// and, when the slide has a background of its own, the master's background.
enum class ListRole
{
    Own,
    Master,
    MasterWithoutBackground
};

void paintList(OutputDevice& rOut, const QdrObjList& rList, const Rectangle& rArea,
               const QdrPaintInfo& rInfo, ListRole eRole)
{
    const QdrPage* pPage = rList.GetPage();
    for (sal_uInt32 n = 0; n < rList.GetObjCount(); ++n)
    {
        const QdrObject* pObj = rList.GetObj(n);
        if (!pObj || (eRole != ListRole::Own && isMasterPlaceholder(*pObj)))
            continue;
        if (eRole == ListRole::MasterWithoutBackground && pPage && pPage->IsBackgroundObj(*pObj))
            continue;
        if (rInfo.aPaintFilter && !rInfo.aPaintFilter(*pObj))
            continue;
        if (!rArea.IsEmpty() && !rArea.IsOver(pObj->GetCurrentBoundRect()))
            continue;
        QdrPaintObject(rOut, *pObj, rInfo);
    }
}
} // namespace

// Paints one object as its kind looks: an empty placeholder as its frame and prompt (in editing
// views), groups and scenes through their parts, embedded objects by their replacement picture,
// then fill, line and text; the device's state is as before afterwards.
void QdrPaintObject(OutputDevice& rOut, const QdrObject& rObj, const QdrPaintInfo& rInfo)
{
    const Rectangle& rRect = rObj.GetLogicRect();
    if (rObj.IsEmptyPresObj() && &rObj != rInfo.pTextEditObj)
    {
        // An editing view shows where the placeholder is, with its prompt.
        if (rInfo.bEmptyPresObjFrames)
        {
            rOut.Push();
            rOut.SetFillColor();
            rOut.SetLineColor(Color(COL_GRAY));
            rOut.DrawRect(rRect);
            paintText(rOut, rObj, rRect, rInfo);
            rOut.Pop();
        }
        return;
    }
    if (const auto* pScene = dynamic_cast<const E3dScene*>(&rObj))
    {
        pScene->Paint(rOut);
        return;
    }
    if (const QdrObjList* pSub = rObj.GetSubList())
    {
        paintList(rOut, *pSub, Rectangle(), rInfo, ListRole::Own);
        return;
    }
    rOut.Push();
    const QfxItemSet& rSet = rObj.GetMergedItemSet();
    if (const auto* pPath = dynamic_cast<const QdrPathObj*>(&rObj))
    {
        paintPathObject(rOut, *pPath, rSet, rInfo);
        rOut.Pop();
        return;
    }
    if (rObj.GetRotateAngle() != 0)
    {
        paintTurned(rOut, rObj, rRect, rSet, rInfo);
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
        if (pCustom)
        {
            Polygon aOutline;
            if (!ellipseOutline(*pCustom, rRect, aOutline))
                aOutline = Polygon(rRect);
            paintExtrusion(rOut, *pCustom, aOutline, rRect.Center());
        }
        if (pCustom && isEllipseShape(*pCustom))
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
    {
        const bool bOwnFill = paintOwnFill(rOut, rSet, rRect);
        setFillAndLine(rOut, rSet, !bOwnFill);
        if (rObj.GetObjIdentifier() == OBJ_RECT || rOut.IsFillColor() || rOut.IsLineColor())
            rOut.DrawRect(rRect);
        break;
    }
    case OBJ_OLE2:
        if (paintReplacement(rOut, rObj, rRect))
            break;
        [[fallthrough]];
    default:
        // A kind this painter has no drawing for shows where it is.
        rOut.SetFillColor();
        rOut.SetLineColor(Color(COL_GRAY));
        rOut.DrawRect(rRect);
        break;
    }
    paintText(rOut, rObj, rRect, rInfo);
    rOut.Pop();
}

Size QdrGetTextSize(OutputDevice& rOut, const QdrObject& rObj, const OutlinerParaObject& rText,
                    long nWidth)
{
    // Without a width the text is laid out unbroken: each paragraph as wide as it is.
    const long nLayoutWidth = nWidth > 0 ? nWidth : LONG_MAX / 4;
    const Rectangle aRect(Point(0, 0), Size(nLayoutWidth, LONG_MAX / 4));
    long nBottom = 0, nRight = 0;
    rOut.Push();
    layoutParagraphs(
        rOut, rObj, rText, aRect, rObj.GetPage(),
        [&](sal_uInt16, const ShownPara&, const Rectangle& rRest, const Rectangle& rUsed)
        {
            nRight = std::max(nRight, rUsed.GetWidth());
            nBottom = rRest.Top() + std::max(rUsed.GetHeight(), rOut.GetFont().GetSize().Height());
        });
    rOut.Pop();
    return Size(nRight, nBottom);
}

Rectangle QdrGetCaretRect(OutputDevice& rOut, const QdrObject& rObj,
                          const OutlinerParaObject& rText, const Rectangle& rRect, sal_uInt16 nPara,
                          sal_uInt16 nPos)
{
    Rectangle aCaret;
    rOut.Push();
    layoutParagraphs(
        rOut, rObj, rText, Rectangle(rRect.TopLeft(), Size(rRect.GetWidth(), LONG_MAX / 4)),
        rObj.GetPage(),
        [&](sal_uInt16 nThis, const ShownPara& rShown, const Rectangle& rRest, const Rectangle&)
        {
            if (nThis != nPara)
                return;
            const rtl::OUString& rPara = rShown.aText;
            const sal_Int32 nIndex =
                std::min<sal_Int32>(rShown.ShownIndex(nPos), rPara.getLength());
            const auto aLines = linesOf(rOut, rShown, rRest.GetWidth());
            // The caret belongs to the last line starting at or before it: at a break it stands
            // at the start of the next line.
            size_t nLine = 0;
            for (size_t i = 1; i < aLines.size(); ++i)
                if (aLines[i].nStart <= nIndex)
                    nLine = i;
            const long nX = aLines.empty() ? 0 : aLines[nLine].GetCaretX(rOut, rPara, nIndex);
            const long nLineHeight = rOut.GetTextHeight();
            aCaret = Rectangle(Point(rRest.Left() + nX, rRest.Top() + long(nLine) * nLineHeight),
                               Size(1, nLineHeight));
        });
    rOut.Pop();
    return aCaret;
}

void QdrPaintPage(OutputDevice& rOut, const QdrPage& rPage, const Rectangle& rArea,
                  const QdrPaintInfo& rInfo)
{
    QdrPaintInfo aInfo = rInfo;
    if (!aInfo.pFieldPage)
        aInfo.pFieldPage = &rPage;
    const QdrObject* pBackground = rPage.GetBackgroundObj();
    if (pBackground && (rArea.IsEmpty() || rArea.IsOver(pBackground->GetCurrentBoundRect())))
        QdrPaintObject(rOut, *pBackground, aInfo);
    if (aInfo.bWithMasterPage && rPage.TRG_HasMasterPage())
        paintList(rOut, rPage.TRG_GetMasterPage(), rArea, aInfo,
                  pBackground ? ListRole::MasterWithoutBackground : ListRole::Master);
    paintList(rOut, rPage, rArea, aInfo, ListRole::Own);
}
