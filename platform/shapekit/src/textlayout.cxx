// Lays out a text object's paragraphs into lines: attributes, fields, numbering, spacing and
// adjustment.
#include "textlayout.hxx"

#include <shapekit/editeng.hxx>
#include <shapekit/enhancedgeometry.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>

#include <basetools/poly.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/metric.hxx>
#include <guikit/outdev.hxx>
#include <guikit/urlfieldarea.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <rtl/ustrbuf.hxx>
#include <uitools/style.hxx>

#include <algorithm>
#include <climits>
#include <cmath>

namespace qdr
{
namespace
{
// The default text height of objects without one: 18 pt in hundredths of a millimetre.
constexpr long DEFAULT_TEXT_HEIGHT = 635;

// An object's text: its attributes under the paragraphs', its model's style sheets, tab and
// field values.
class ObjectTextSource : public TextSource
{
public:
    ObjectTextSource(const QdrObject& rObj, const OutlinerParaObject& rText, const QdrPage* pPage)
        : mrObj(rObj), mrText(rText), mpPage(pPage)
    {
    }
    sal_uInt16 ParaCount() const override { return mrText.GetTextObject().GetParagraphCount(); }
    const EEParaData& Para(sal_uInt16 nPara) const override
    {
        return mrText.GetTextObject().paras()[nPara];
    }
    sal_Int16 Depth(sal_uInt16 nPara) const override { return mrText.GetDepth(nPara); }
    const QfxItemSet* BaseSet() const override { return &mrObj.GetMergedItemSet(); }
    const QfxItemPool* Pool() const override { return nullptr; }
    QfxStyleSheetBasePool* StylePool() const override
    {
        const QdrModel* pModel = mrObj.GetModel();
        return pModel ? pModel->GetStyleSheetPool() : nullptr;
    }
    long DefaultTab() const override
    {
        const QdrModel* pModel = mrObj.GetModel();
        return pModel ? long(pModel->GetDefaultTabulator()) : 0;
    }
    long DefaultHeight() const override { return DEFAULT_TEXT_HEIGHT; }
    rtl::OUString FieldText(const QvxFieldItem& rField, sal_uInt16 nPara, sal_uInt16 nPos,
                            std::optional<Color>& rColor) const override
    {
        return ObjectFieldText(mrObj, rField, nPara, nPos, mpPage, rColor);
    }

private:
    const QdrObject& mrObj;
    const OutlinerParaObject& mrText;
    const QdrPage* mpPage;
};

const QvxFieldItem* fieldAt(const EEParaData& rPara, sal_Int32 nPos)
{
    for (const EECharAttrib& r : rPara.aCharAttribs)
        if (r.nStart == nPos && r.pItem && r.pItem->Which() == EE_FEATURE_FIELD)
            if (const auto* pItem = dynamic_cast<const QvxFieldItem*>(r.pItem.get()))
                return pItem;
    return nullptr;
}

// A paragraph's attributes: a character attribute over a position (the last one set wins),
// else the paragraph's own, the base set's own, the paragraph's style sheet's, and the rest of
// the base set's (its style sheet's and the defaults) or the pool's defaults.
class ParaAttributes
{
public:
    ParaAttributes(const TextSource& rSource, const EEParaData& rPara)
        : mrPara(rPara), mpBase(rSource.BaseSet()), mpPool(rSource.Pool())
    {
        mpStyle = rPara.pStyle;
        QfxStyleSheetBasePool* pStyles = rSource.StylePool();
        if (!mpStyle && pStyles && !rPara.aStyleName.isEmpty())
            mpStyle = pStyles->Find(rPara.aStyleName, QfxStyleFamily(rPara.nStyleFamily));
    }

    bool IsHard(sal_uInt16 nWhich) const
    {
        return mrPara.pParaAttribs &&
               mrPara.pParaAttribs->GetItemState(nWhich, false) == QFX_ITEM_SET;
    }

    const QfxPoolItem& Para(sal_uInt16 nWhich) const
    {
        static const QfxVoidItem aNone(0);
        const QfxPoolItem* p = nullptr;
        if (mrPara.pParaAttribs &&
            mrPara.pParaAttribs->GetItemState(nWhich, false, &p) == QFX_ITEM_SET)
            return *p;
        // The base set's own attributes hold for all paragraphs; its style sheet's and the
        // defaults only where the paragraph's style sheet has none.
        if (mpBase && mpBase->GetItemState(nWhich, false, &p) == QFX_ITEM_SET)
            return *p;
        if (mpStyle && mpStyle->GetItemSet().GetItemState(nWhich, true, &p) == QFX_ITEM_SET)
            return *p;
        if (mpBase)
            return mpBase->Get(nWhich);
        return mpPool ? mpPool->GetDefaultItem(nWhich) : aNone;
    }

    const QfxPoolItem& At(sal_uInt16 nWhich, sal_Int32 nPos) const
    {
        for (auto it = mrPara.aCharAttribs.rbegin(); it != mrPara.aCharAttribs.rend(); ++it)
            if (it->pItem && it->pItem->Which() == nWhich && it->nStart <= nPos && nPos < it->nEnd)
                return *it->pItem;
        return Para(nWhich);
    }

    template <class T> const T* ParaAs(sal_uInt16 nWhich) const
    {
        return dynamic_cast<const T*>(&Para(nWhich));
    }

private:
    const EEParaData& mrPara;
    const QfxItemSet* mpBase;
    const QfxItemPool* mpPool;
    QfxStyleSheetBase* mpStyle = nullptr;
};

// The character attributes that make a run.
constexpr sal_uInt16 RUN_ATTRIBUTES[] = {
    EE_CHAR_FONTINFO, EE_CHAR_FONTHEIGHT, EE_CHAR_WEIGHT, EE_CHAR_ITALIC, EE_CHAR_UNDERLINE,
    EE_CHAR_OVERLINE, EE_CHAR_STRIKEOUT,  EE_CHAR_COLOR,  EE_CHAR_SHADOW, EE_CHAR_ESCAPEMENT};

template <class T> const T* itemAt(const ParaAttributes& rAttrs, sal_uInt16 nWhich, sal_Int32 nPos)
{
    return dynamic_cast<const T*>(&rAttrs.At(nWhich, nPos));
}

// The run starting at the position: its font from the device's, and how it is raised.
TextRun runAt(const ParaAttributes& rAttrs, sal_Int32 nPos, const Font& rBase, long nDefHeight)
{
    TextRun aRun;
    Font& rFont = aRun.aFont;
    rFont = rBase;
    if (const auto* p = itemAt<QvxFontItem>(rAttrs, EE_CHAR_FONTINFO, nPos);
        p && !p->GetFamilyName().isEmpty())
    {
        rFont.SetName(p->GetFamilyName());
        rFont.SetFamily(p->GetFamily());
        rFont.SetPitch(p->GetPitch());
    }
    const auto* pHeight = itemAt<QvxFontHeightItem>(rAttrs, EE_CHAR_FONTHEIGHT, nPos);
    long nHeight = pHeight && pHeight->GetHeight() ? long(pHeight->GetHeight())
                   : nDefHeight                    ? nDefHeight
                                                   : rBase.GetSize().Height();
    // Super- and subscript: raised or lowered by a share of the height, in a share of it.
    if (const auto* p = itemAt<QvxEscapementItem>(rAttrs, EE_CHAR_ESCAPEMENT, nPos);
        p && p->GetEsc() != 0)
    {
        aRun.nRise = nHeight * std::clamp<long>(p->GetEsc(), -100, 100) / 100;
        nHeight = std::max(1L, nHeight * std::max<long>(p->GetProp(), 1) / 100);
    }
    rFont.SetSize(Size(0, nHeight));
    if (const auto* p = itemAt<QvxWeightItem>(rAttrs, EE_CHAR_WEIGHT, nPos))
        rFont.SetWeight(p->GetWeight());
    if (const auto* p = itemAt<QvxPostureItem>(rAttrs, EE_CHAR_ITALIC, nPos))
        rFont.SetItalic(p->GetPosture());
    if (const auto* p = itemAt<QvxUnderlineItem>(rAttrs, EE_CHAR_UNDERLINE, nPos))
        rFont.SetUnderline(p->GetLineStyle());
    if (const auto* p = itemAt<QvxOverlineItem>(rAttrs, EE_CHAR_OVERLINE, nPos))
        aRun.eOverline = p->GetLineStyle();
    if (const auto* p = itemAt<QvxCrossedOutItem>(rAttrs, EE_CHAR_STRIKEOUT, nPos))
        rFont.SetStrikeout(p->GetStrikeout());
    if (const auto* p = itemAt<QvxColorItem>(rAttrs, EE_CHAR_COLOR, nPos))
        rFont.SetColor(p->GetValue());
    if (const auto* p = itemAt<QvxShadowedItem>(rAttrs, EE_CHAR_SHADOW, nPos))
        rFont.SetShadow(p->GetValue());
    rFont.SetAlign(ALIGN_BASELINE);
    return aRun;
}

// The paragraph with its fields replaced by what they show, in runs of equal attributes; a
// field is a run of its own, in the colour the outliner gave it.
void shownRuns(const TextSource& rSource, const EEParaData& rPara, const ParaAttributes& rAttrs,
               const Font& rBase, LaidPara& rLaid)
{
    const long nDefHeight = rSource.DefaultHeight();
    const rtl::OUString& rText = rPara.aText;
    const sal_Int32 nLen = rText.getLength();
    std::vector<sal_Int32> aCuts{0, nLen};
    for (const EECharAttrib& r : rPara.aCharAttribs)
        if (r.pItem && std::find(std::begin(RUN_ATTRIBUTES), std::end(RUN_ATTRIBUTES),
                                 r.pItem->Which()) != std::end(RUN_ATTRIBUTES))
        {
            aCuts.push_back(std::min<sal_Int32>(r.nStart, nLen));
            aCuts.push_back(std::min<sal_Int32>(r.nEnd, nLen));
        }
    for (sal_Int32 i = rText.indexOf(CH_FEATURE); i >= 0; i = rText.indexOf(CH_FEATURE, i + 1))
    {
        aCuts.push_back(i);
        aCuts.push_back(i + 1);
    }
    std::sort(aCuts.begin(), aCuts.end());
    aCuts.erase(std::unique(aCuts.begin(), aCuts.end()), aCuts.end());

    rtl::OUStringBuffer aBuf;
    for (size_t n = 0; n + 1 < aCuts.size(); ++n)
    {
        const sal_Int32 nFrom = aCuts[n], nTo = aCuts[n + 1];
        TextRun aRun = runAt(rAttrs, nFrom, rBase, nDefHeight);
        aRun.nStart = aBuf.getLength();
        const QvxFieldItem* pField =
            nTo == nFrom + 1 && rText[nFrom] == CH_FEATURE ? fieldAt(rPara, nFrom) : nullptr;
        if (pField)
        {
            std::optional<Color> oColor;
            ShownField aShown{nFrom, aBuf.getLength(), 0};
            aBuf.append(rSource.FieldText(*pField, rLaid.nPara, sal_uInt16(nFrom), oColor));
            aShown.nEnd = aBuf.getLength();
            rLaid.aFields.push_back(aShown);
            if (oColor)
                aRun.aFont.SetColor(*oColor);
            if (const auto* pURL = dynamic_cast<const QvxURLField*>(pField->GetField()))
                aRun.aURL = pURL->GetURL();
        }
        else
            aBuf.append(rText.getStr() + nFrom, nTo - nFrom);
        aRun.nEnd = aBuf.getLength();
        // Fields that show nothing leave no run.
        if (aRun.nEnd > aRun.nStart)
            rLaid.aRuns.push_back(std::move(aRun));
    }
    rLaid.aText = aBuf.makeStringAndClear();
    // An empty paragraph has one run, for its line's height and its caret.
    if (rLaid.aRuns.empty())
        rLaid.aRuns.push_back(runAt(rAttrs, 0, rBase, nDefHeight));
}

// The numbering level a paragraph shows, when it shows one: an outline paragraph by its depth,
// another where bullets were switched on for it, neither where its bullet state is off.
const QvxNumberFormat* numberingOf(const ParaAttributes& rAttrs, sal_Int16 nDepth)
{
    const auto* pState = rAttrs.ParaAs<QfxBoolItem>(EE_PARA_BULLETSTATE);
    if (!pState || !pState->GetValue())
        return nullptr;
    if (nDepth < 0 && !rAttrs.IsHard(EE_PARA_BULLETSTATE))
        return nullptr;
    const auto* pNumbering = rAttrs.ParaAs<QvxNumBulletItem>(EE_PARA_NUMBULLET);
    if (!pNumbering || pNumbering->GetNumRule().IsBulletsOff())
        return nullptr;
    return &pNumbering->GetNumRule().GetLevel(sal_uInt16(std::clamp<sal_Int16>(nDepth, 0, 9)));
}

// The label of a numbered paragraph in its font: a bullet character or the number with its
// prefix and suffix, sized relative to the paragraph's first characters.
std::optional<LaidBullet> labelOf(const QvxNumberFormat& rFormat, sal_uInt32 nBefore,
                                  const Font& rTextFont)
{
    rtl::OUString aText;
    switch (rFormat.GetNumberingType())
    {
    case QVX_NUM_CHAR_SPECIAL:
        if (rFormat.GetBulletChar())
            aText = rtl::OUString(rFormat.GetBulletChar());
        break;
    case QVX_NUM_CHARS_UPPER_LETTER:
    case QVX_NUM_CHARS_LOWER_LETTER:
    case QVX_NUM_ROMAN_UPPER:
    case QVX_NUM_ROMAN_LOWER:
    case QVX_NUM_ARABIC:
        aText = rFormat.GetPrefix() +
                QvxNumberFormat::FormatNumber(rFormat.GetNumberingType(),
                                              rFormat.GetStart() + nBefore) +
                rFormat.GetSuffix();
        break;
    default: // no label; pictures as bullets are not drawn
        break;
    }
    if (aText.isEmpty())
        return std::nullopt;
    LaidBullet aBullet;
    aBullet.aText = aText;
    aBullet.aFont = rTextFont;
    aBullet.aFont.SetUnderline(UNDERLINE_NONE);
    aBullet.aFont.SetStrikeout(STRIKEOUT_NONE);
    if (const Font* pOwn = rFormat.GetBulletFont();
        pOwn && rFormat.GetNumberingType() == QVX_NUM_CHAR_SPECIAL)
    {
        aBullet.aFont.SetName(pOwn->GetName());
        aBullet.aFont.SetFamily(pOwn->GetFamily());
        aBullet.aFont.SetWeight(pOwn->GetWeight());
        aBullet.aFont.SetItalic(pOwn->GetItalic());
    }
    const long nHeight =
        rTextFont.GetSize().Height() * std::max<sal_uInt16>(rFormat.GetBulletRelSize(), 1) / 100;
    aBullet.aFont.SetSize(Size(0, std::max(1L, nHeight)));
    const Color aColor = rFormat.GetBulletColor();
    if (aColor != Color(COL_AUTO))
        aBullet.aFont.SetColor(aColor);
    return aBullet;
}

// The line height the paragraph's spacing makes of a line's natural one.
void spaceLine(const QvxLineSpacingItem* pSpacing, TextLine& rLine)
{
    if (!pSpacing)
        return;
    long nHeight = rLine.nHeight;
    switch (pSpacing->GetLineSpaceRule())
    {
    case QVX_LINE_SPACE_AUTO:
        break;
    case QVX_LINE_SPACE_FIX:
        nHeight = pSpacing->GetLineHeight();
        break;
    case QVX_LINE_SPACE_MIN:
        nHeight = std::max<long>(nHeight, pSpacing->GetLineHeight());
        break;
    }
    switch (pSpacing->GetInterLineSpaceRule())
    {
    case QVX_INTER_LINE_SPACE_OFF:
        break;
    case QVX_INTER_LINE_SPACE_PROP:
        nHeight = nHeight * pSpacing->GetPropLineSpace() / 100;
        break;
    case QVX_INTER_LINE_SPACE_FIX:
        nHeight += pSpacing->GetInterLineSpace();
        break;
    }
    nHeight = std::max(1L, nHeight);
    // A smaller line loses from above its baseline; a larger one gains below it.
    if (nHeight < rLine.nHeight)
        rLine.nAscent = std::max(0L, rLine.nAscent - (rLine.nHeight - nHeight));
    rLine.nHeight = nHeight;
}

void shiftLine(TextLine& rLine, long nShift)
{
    rLine.nIndent += nShift;
    for (TextPiece& r : rLine.aPieces)
    {
        r.nX += nShift;
        r.nLeaderX += nShift;
    }
}

// Spreads a line over the room by widening its blanks: the pieces are cut after each blank and
// the ones after it moved on. Lines with tabs stand as they are.
void justifyLine(OutputDevice& rOut, const LaidPara& rLaid, TextLine& rLine, long nRoom)
{
    const rtl::OUString& rText = rLaid.aText;
    sal_Int32 nLineEnd = rLine.nStart;
    for (const TextPiece& r : rLine.aPieces)
    {
        if (r.nLen == 0 && r.nStart > rLine.nStart && rText[r.nStart - 1] == u'\t')
            return;
        nLineEnd = std::max(nLineEnd, r.nStart + r.nLen);
    }
    std::vector<sal_Int32> aCuts; // after each blank within the line
    for (const TextPiece& r : rLine.aPieces)
        for (sal_Int32 i = r.nStart; i < r.nStart + r.nLen; ++i)
            if (rText[i] == u' ' && i + 1 < nLineEnd)
                aCuts.push_back(i + 1);
    const long nExtra = nRoom - rLine.GetRight(rOut, rText, rLaid.aRuns);
    if (aCuts.empty() || nExtra <= 0)
        return;
    std::vector<TextPiece> aPieces;
    size_t nCut = 0;
    for (const TextPiece& r : rLine.aPieces)
    {
        sal_Int32 nFrom = r.nStart;
        const sal_Int32 nEnd = r.nStart + r.nLen;
        while (nFrom < nEnd)
        {
            while (nCut < aCuts.size() && aCuts[nCut] <= nFrom)
                ++nCut;
            const sal_Int32 nTo = nCut < aCuts.size() && aCuts[nCut] < nEnd ? aCuts[nCut] : nEnd;
            TextPiece aPiece = r;
            aPiece.nStart = nFrom;
            aPiece.nLen = nTo - nFrom;
            aPiece.nX = rLine.GetCaretX(rOut, rText, rLaid.aRuns, nFrom) +
                        long(nCut) * nExtra / long(aCuts.size());
            aPieces.push_back(aPiece);
            nFrom = nTo;
        }
    }
    rLine.aPieces = std::move(aPieces);
}

// Moves the lines of a right-adjusted or centred paragraph into place, and spreads those of a
// justified one but its last (and those a line feed ends), which stand as its last line says.
void adjustLines(OutputDevice& rOut, LaidPara& rLaid, const QvxAdjustItem& rAdjust, long nLimit)
{
    for (size_t i = 0; i < rLaid.aLines.size(); ++i)
    {
        TextLine& rLine = rLaid.aLines[i];
        QvxAdjust eAdjust = rAdjust.GetAdjust();
        if (eAdjust == QVX_ADJUST_BLOCK)
        {
            const bool bLast = i + 1 == rLaid.aLines.size() ||
                               rLaid.aText[rLaid.aLines[i + 1].nStart - 1] == u'\n';
            if (bLast)
                eAdjust = rAdjust.GetLastBlock();
        }
        const long nFree = nLimit - rLine.GetRight(rOut, rLaid.aText, rLaid.aRuns);
        switch (eAdjust)
        {
        case QVX_ADJUST_LEFT:
            break;
        case QVX_ADJUST_BLOCK:
            justifyLine(rOut, rLaid, rLine, nLimit);
            break;
        case QVX_ADJUST_RIGHT:
            shiftLine(rLine, std::max(0L, nFree));
            break;
        case QVX_ADJUST_CENTER:
            shiftLine(rLine, std::max(0L, nFree / 2));
            break;
        }
    }
}

// Where the paragraph's lines stand: its indents, those of its numbering level with its label
// hanging before the first line, and its tab stops.
LineFrame lineFrameOf(OutputDevice& rOut, const TextSource& rSource, const ParaAttributes& rAttrs,
                      sal_uInt32 nLabelsBefore, long nWidth, LaidPara& rLaid)
{
    LineFrame aFrame;
    aFrame.nWidth = nWidth;
    const auto* pLR =
        rAttrs.ParaAs<QvxLRSpaceItem>(rSource.IsOutline() ? EE_PARA_OUTLLRSPACE : EE_PARA_LRSPACE);
    long nTextLeft = pLR ? pLR->GetTxtLeft() : 0;
    long nFirstOffset = pLR ? pLR->GetTxtFirstLineOfst() : 0;
    aFrame.nRight = pLR ? std::max(0L, pLR->GetRight()) : 0;
    if (const QvxNumberFormat* pFormat = numberingOf(rAttrs, rSource.Depth(rLaid.nPara)))
    {
        nTextLeft += pFormat->GetAbsLSpace();
        nFirstOffset += pFormat->GetFirstLineOffset();
        rLaid.oBullet = labelOf(*pFormat, nLabelsBefore, rLaid.aRuns.front().aFont);
    }
    aFrame.nLeft = std::max(0L, nTextLeft);
    aFrame.nFirst = std::max(0L, nTextLeft + nFirstOffset);
    if (rLaid.oBullet)
    {
        // The first line's text goes on at its indent, or after the label where that is wider.
        rLaid.oBullet->nX = aFrame.nFirst;
        const Font aOld = rOut.GetFont();
        rOut.SetFont(rLaid.oBullet->aFont);
        const long nLabel = rOut.GetTextWidth(rLaid.oBullet->aText);
        rOut.SetFont(aOld);
        aFrame.nFirstGap = std::max(aFrame.nLeft, aFrame.nFirst + nLabel);
    }
    aFrame.pTabs = rAttrs.ParaAs<QvxTabStopItem>(EE_PARA_TABS);
    aFrame.nDefTab = rSource.DefaultTab();
    return aFrame;
}

} // namespace

LaidPara LayoutParagraph(OutputDevice& rOut, const TextSource& rSource, sal_uInt16 nPara,
                         sal_uInt32 nLabelsBefore, long nWidth)
{
    const EEParaData& rPara = rSource.Para(nPara);
    const ParaAttributes aAttrs(rSource, rPara);
    LaidPara aLaid;
    aLaid.nPara = nPara;
    shownRuns(rSource, rPara, aAttrs, rOut.GetFont(), aLaid);
    const LineFrame aFrame = lineFrameOf(rOut, rSource, aAttrs, nLabelsBefore, nWidth, aLaid);
    aLaid.aLines = LayoutTextLines(rOut, aLaid.aText, aLaid.aRuns, aFrame);

    const auto* pSpacing = aAttrs.ParaAs<QvxLineSpacingItem>(EE_PARA_SBL);
    long nTop = 0;
    for (TextLine& rLine : aLaid.aLines)
    {
        spaceLine(pSpacing, rLine);
        rLine.nTop = nTop;
        nTop += rLine.nHeight;
    }
    // What a frame growing with its text needs, wherever the adjustment puts the lines.
    for (const TextLine& rLine : aLaid.aLines)
        aLaid.nRight = std::max(aLaid.nRight, rLine.GetRight(rOut, aLaid.aText, aLaid.aRuns));
    if (nWidth > 0 && nWidth < NO_LIMIT && !rSource.IsOutline())
        if (const auto* pAdjust = aAttrs.ParaAs<QvxAdjustItem>(EE_PARA_JUST))
            adjustLines(rOut, aLaid, *pAdjust, nWidth - aFrame.nRight);
    return aLaid;
}

sal_uInt32 LabelsBefore(const TextSource& rSource, const std::vector<bool>& rLabelled,
                        sal_uInt16 nPara)
{
    const sal_Int16 nDepth = rSource.Depth(nPara);
    sal_uInt32 nCount = 0;
    for (sal_uInt16 i = nPara; i-- > 0;)
    {
        const sal_Int16 n = rSource.Depth(i);
        if (n < nDepth)
            break;
        if (n == nDepth && i < rLabelled.size() && rLabelled[i])
            ++nCount;
    }
    return nCount;
}

long SpaceBefore(const TextSource& rSource, sal_uInt16 nPara)
{
    if (nPara == 0)
        return 0;
    long nSpace = 0;
    if (const auto* p = ParaAttributes(rSource, rSource.Para(nPara - 1))
                            .ParaAs<QvxULSpaceItem>(EE_PARA_ULSPACE))
        nSpace += p->GetLower();
    if (const auto* p =
            ParaAttributes(rSource, rSource.Para(nPara)).ParaAs<QvxULSpaceItem>(EE_PARA_ULSPACE))
        nSpace += p->GetUpper();
    return nSpace;
}

rtl::OUString ObjectFieldText(const QdrObject& rObj, const QvxFieldItem& rItem, sal_uInt16 nPara,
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

sal_Int32 LaidPara::ShownIndex(sal_Int32 nRaw) const
{
    sal_Int32 nShift = 0;
    for (const ShownField& r : aFields)
        if (r.nRaw < nRaw)
            nShift += r.nEnd - r.nStart - 1;
    return nRaw + nShift;
}

long LaidPara::GetHeight() const
{
    return aLines.empty() ? 0 : aLines.back().nTop + aLines.back().nHeight;
}

sal_Int32 LaidPara::RawIndex(sal_Int32 nShown) const
{
    sal_Int32 nShift = 0;
    for (const ShownField& r : aFields)
    {
        if (nShown < r.nStart)
            break;
        // Inside what a field shows: its character, or behind it from the nearer half on.
        if (nShown < r.nEnd)
            return r.nRaw + (2 * (nShown - r.nStart) >= r.nEnd - r.nStart ? 1 : 0);
        nShift += r.nEnd - r.nStart - 1;
    }
    return nShown - nShift;
}

size_t LaidPara::LineOf(sal_Int32 nShown) const
{
    size_t nLine = 0;
    for (size_t i = 1; i < aLines.size(); ++i)
        if (aLines[i].nStart <= nShown)
            nLine = i;
    return nLine;
}

sal_Int32 LaidPara::LineEnd(size_t nLine) const
{
    if (nLine + 1 >= aLines.size())
        return aText.getLength();
    return std::max(aLines[nLine].nStart, aLines[nLine + 1].nStart - 1);
}

sal_Int32 LaidPara::IndexAt(OutputDevice& rDev, size_t nLine, long nX) const
{
    if (nLine >= aLines.size())
        return aText.getLength();
    const TextLine& rLine = aLines[nLine];
    const sal_Int32 nEnd = LineEnd(nLine);
    sal_Int32 nBest = rLine.nStart;
    long nBestGap = LONG_MAX;
    // Caret places grow from left to right along a line: the first one past the point ends
    // the search.
    for (sal_Int32 i = rLine.nStart; i <= nEnd; ++i)
    {
        const long nCaret = rLine.GetCaretX(rDev, aText, aRuns, i);
        const long nGap = std::labs(nCaret - nX);
        if (nGap < nBestGap)
        {
            nBest = i;
            nBestGap = nGap;
        }
        if (nCaret > nX)
            break;
    }
    return nBest;
}

LaidText LayoutObjectText(OutputDevice& rOut, const QdrObject& rObj,
                          const OutlinerParaObject& rText, long nWidth, long nMaxHeight,
                          const QdrPage* pFieldPage)
{
    LaidText aLaid;
    const ObjectTextSource aSource(rObj, rText, pFieldPage);
    const sal_uInt16 nCount = aSource.ParaCount();
    std::vector<bool> aLabelled;
    long nTop = 0;
    for (sal_uInt16 nPara = 0; nPara < nCount; ++nPara)
    {
        nTop += SpaceBefore(aSource, nPara);
        if (nTop >= nMaxHeight)
            break;
        LaidPara aPara =
            LayoutParagraph(rOut, aSource, nPara, LabelsBefore(aSource, aLabelled, nPara), nWidth);
        aLabelled.push_back(aPara.oBullet.has_value());
        aPara.nTop = nTop;
        nTop += aPara.GetHeight();
        aLaid.nRight = std::max(aLaid.nRight, aPara.nRight);
        aLaid.aParas.push_back(std::move(aPara));
    }
    aLaid.nBottom = nTop;
    return aLaid;
}

namespace
{
// Draws along a line of text turned about a corner: positions are turned, glyphs with them.
class TurnedPen
{
public:
    TurnedPen(OutputDevice& rOut, const Point& rOrigin, long nAngle)
        : mrOut(rOut), maOrigin(rOrigin), mnAngle(nAngle)
    {
        const double f = nAngle * M_PI / 18000.0;
        mfSin = std::sin(f);
        mfCos = std::cos(f);
    }

    Point At(long nX, long nY) const
    {
        Point aPoint(maOrigin.X() + nX, maOrigin.Y() + nY);
        if (mnAngle)
            RotatePoint(aPoint, maOrigin, mfSin, mfCos);
        return aPoint;
    }

    void Text(const Font& rFont, const Color& rColour, long nX, long nBaseline,
              const rtl::OUString& rText, sal_Int32 nStart, sal_Int32 nLen) const
    {
        Font aFont = rFont;
        aFont.SetColor(rColour);
        aFont.SetAlign(ALIGN_BASELINE);
        aFont.SetOrientation(short(mnAngle / 10));
        // The layout draws the underline itself (decorate), in its own thickness.
        aFont.SetUnderline(UNDERLINE_NONE);
        mrOut.SetFont(aFont);
        mrOut.SetTextColor(rColour);
        mrOut.DrawText(At(nX, nBaseline), rText, nStart, nLen);
    }

    // A band along the text from nX, nWidth long, between nTop and nTop + nThick.
    void Band(const Color& rColour, long nX, long nWidth, long nTop, long nThick) const
    {
        Polygon aBand(4);
        aBand[0] = At(nX, nTop);
        aBand[1] = At(nX + nWidth, nTop);
        aBand[2] = At(nX + nWidth, nTop + nThick);
        aBand[3] = At(nX, nTop + nThick);
        mrOut.SetLineColor();
        mrOut.SetFillColor(rColour);
        mrOut.DrawPolygon(aBand);
    }

private:
    OutputDevice& mrOut;
    Point maOrigin;
    long mnAngle;
    double mfSin = 0, mfCos = 1;
};

// Underline, overline and strike-out of a piece: bands in the text colour, a twentieth of the
// height thick (a pixel at least), one or two of them.
void decorate(OutputDevice& rOut, const TurnedPen& rPen, const TextRun& rRun, const Color& rColour,
              long nX, long nWidth, long nBaseline, long nAscent)
{
    const Font& rFont = rRun.aFont;
    const long nPixel = rOut.PixelToLogic(Size(1, 1)).Height();
    const long nThick = std::max({1L, nPixel, rFont.GetSize().Height() / 20});
    auto bands = [&](long nTop, bool bDouble, bool bDotted)
    {
        if (bDotted)
        {
            for (long x = 0; x < nWidth; x += 3 * nThick)
                rPen.Band(rColour, nX + x, std::min(nThick, nWidth - x), nTop, nThick);
            return;
        }
        rPen.Band(rColour, nX, nWidth, nTop, nThick);
        if (bDouble)
            rPen.Band(rColour, nX, nWidth, nTop + 2 * nThick, nThick);
    };
    // A line over or under the text, from its top there.
    auto textLine = [&](FontUnderline eLine, long nTop)
    {
        switch (eLine)
        {
        case UNDERLINE_NONE:
        case UNDERLINE_DONTKNOW:
            break;
        case UNDERLINE_SINGLE:
        case UNDERLINE_DOUBLE:
        case UNDERLINE_DOTTED:
            bands(nTop, eLine == UNDERLINE_DOUBLE, eLine == UNDERLINE_DOTTED);
            break;
        }
    };
    textLine(rFont.GetUnderline(), nBaseline + 2 * nThick);
    // The overline within the line's top, over capitals and under accents.
    textLine(rRun.eOverline, nBaseline - nAscent + nThick);
    switch (rFont.GetStrikeout())
    {
    case STRIKEOUT_NONE:
    case STRIKEOUT_DONTKNOW:
        break;
    case STRIKEOUT_SINGLE:
        bands(nBaseline - nAscent * 3 / 10, false, false);
        break;
    case STRIKEOUT_DOUBLE:
        bands(nBaseline - nAscent * 3 / 10 - nThick, true, false);
        break;
    }
}

// The tab's gap filled with its leader character, as many as fit.
void paintLeader(OutputDevice& rOut, const TurnedPen& rPen, const TextPiece& rTab,
                 const Font& rFont, const Color& rColour, long nBaseline)
{
    rOut.SetFont(rFont);
    const rtl::OUString aOne(rTab.cLeader);
    const long nOne = rOut.GetTextWidth(aOne);
    if (nOne <= 0 || rTab.nX <= rTab.nLeaderX)
        return;
    const long nCount = (rTab.nX - rTab.nLeaderX) / nOne;
    if (nCount <= 0)
        return;
    rtl::OUStringBuffer aBuf;
    for (long i = 0; i < nCount; ++i)
        aBuf.append(rTab.cLeader);
    rtl::OUString aFill = aBuf.makeStringAndClear();
    // Measured whole, the characters may take a little more than each alone.
    long nFill = rOut.GetTextWidth(aFill);
    while (nFill > rTab.nX - rTab.nLeaderX && aFill.getLength() > 1)
    {
        aFill = aFill.copy(1);
        nFill = rOut.GetTextWidth(aFill);
    }
    rPen.Text(rFont, rColour, rTab.nX - nFill, nBaseline, aFill, 0, aFill.getLength());
}
} // namespace

namespace
{
// Shapes that are no text frame (rectangles, ellipses and their parts, custom shapes) hold their
// text in the middle unless their attributes or style anchor it elsewhere.
bool centresTextByDefault(const QdrObject& rObj)
{
    switch (rObj.GetObjIdentifier())
    {
    case OBJ_RECT:
    case OBJ_CIRC:
    case OBJ_SECT:
    case OBJ_CARC:
    case OBJ_CCUT:
    case OBJ_CUSTOMSHAPE:
        return rObj.GetObjInventor() == QdrInventor;
    default:
        return false;
    }
}

bool isGiven(const QdrObject& rObj, sal_uInt16 nWhich)
{
    return rObj.GetMergedItemSet().GetItemState(nWhich, true) == QFX_ITEM_SET;
}

QdrTextVertAdjust vertAdjustOf(const QdrObject& rObj)
{
    if (!isGiven(rObj, QDRATTR_TEXT_VERTADJUST) && centresTextByDefault(rObj))
        return QDRTEXTVERTADJUST_CENTER;
    const auto* pAdjust = dynamic_cast<const QdrTextVertAdjustItem*>(
        &rObj.GetMergedItemSet().Get(QDRATTR_TEXT_VERTADJUST));
    return pAdjust ? pAdjust->GetValue() : QDRTEXTVERTADJUST_TOP;
}

QdrTextHorzAdjust horzAdjustOf(const QdrObject& rObj)
{
    if (!isGiven(rObj, QDRATTR_TEXT_HORZADJUST) && centresTextByDefault(rObj))
        return QDRTEXTHORZADJUST_CENTER;
    const auto* pAdjust = dynamic_cast<const QdrTextHorzAdjustItem*>(
        &rObj.GetMergedItemSet().Get(QDRATTR_TEXT_HORZADJUST));
    return pAdjust ? QdrTextHorzAdjust(pAdjust->GetValue()) : QDRTEXTHORZADJUST_RIGHT;
}

long metricOf(const QdrObject& rObj, sal_uInt16 nWhich)
{
    const auto* pItem = dynamic_cast<const QfxInt32Item*>(&rObj.GetMergedItemSet().Get(nWhich));
    return pItem ? std::max(0L, long(pItem->GetValue())) : 0L;
}
} // namespace

Rectangle TextFrameOf(const QdrObject& rObj, const Rectangle& rRect)
{
    Rectangle aFrame = rRect;
    if (const auto* pCustom = dynamic_cast<const QdrObjCustomShape*>(&rObj))
        aFrame = CustomShapeEngine(pCustom->GetGeometry(), rRect).TextArea();
    if (aFrame.IsEmpty())
        return aFrame;
    // Distances larger than the frame leave a frame of no extent in its middle.
    auto inset = [](long& rLow, long& rHigh, long nLow, long nHigh)
    {
        const long nExtent = rHigh - rLow;
        if (nLow + nHigh > nExtent)
        {
            const long nMiddle = rLow + nExtent / 2;
            rLow = rHigh = nMiddle;
            return;
        }
        rLow += nLow;
        rHigh -= nHigh;
    };
    inset(aFrame.Left(), aFrame.Right(), metricOf(rObj, QDRATTR_TEXT_LEFTDIST),
          metricOf(rObj, QDRATTR_TEXT_RIGHTDIST));
    inset(aFrame.Top(), aFrame.Bottom(), metricOf(rObj, QDRATTR_TEXT_UPPERDIST),
          metricOf(rObj, QDRATTR_TEXT_LOWERDIST));
    return aFrame;
}

long TextTopInFrame(const QdrObject& rObj, const LaidText& rText, long nFrameHeight)
{
    return TextTopInFrame(rObj, rText.nBottom, nFrameHeight);
}

namespace
{
enum class Place
{
    Start,
    Centre,
    End
};

// How far from its start side text of the extent stands in a frame of the extent.
long placedIn(Place ePlace, long nText, long nFrame)
{
    const long nFree = std::max(0L, nFrame - nText);
    switch (ePlace)
    {
    case Place::Start:
        return 0;
    case Place::Centre:
        return nFree / 2;
    case Place::End:
        return nFree;
    }
    return 0;
}
} // namespace

long TextTopInFrame(const QdrObject& rObj, long nTextHeight, long nFrameHeight)
{
    const QdrTextVertAdjust eAdjust = vertAdjustOf(rObj);
    return placedIn(eAdjust == QDRTEXTVERTADJUST_CENTER   ? Place::Centre
                    : eAdjust == QDRTEXTVERTADJUST_BOTTOM ? Place::End
                                                          : Place::Start,
                    nTextHeight, nFrameHeight);
}

long TextRightInFrame(const QdrObject& rObj, long nTextWidth, long nFrameWidth)
{
    const QdrTextHorzAdjust eAdjust = horzAdjustOf(rObj);
    return placedIn(eAdjust == QDRTEXTHORZADJUST_CENTER ? Place::Centre
                    : eAdjust == QDRTEXTHORZADJUST_LEFT ? Place::End
                                                        : Place::Start,
                    nTextWidth, nFrameWidth);
}

namespace
{
// Draws a paragraph's label and pieces line by line, along the pen; an automatic colour is
// rAuto.
void paintPara(OutputDevice& rOut, const TurnedPen& aPen, const LaidPara& rPara, long nDown,
               const Color& rAuto, GDIMetaFile* pMtf)
{
    const auto colourOf = [&](const Font& rFont)
    {
        const Color c = rFont.GetColor();
        return c == Color(COL_TRANSPARENT) ? rAuto : c;
    };
    for (size_t nLine = 0; nLine < rPara.aLines.size(); ++nLine)
    {
        const TextLine& rLine = rPara.aLines[nLine];
        const long nBaseline = nDown + rPara.nTop + rLine.nTop + rLine.nAscent;
        if (nLine == 0 && rPara.oBullet)
            aPen.Text(rPara.oBullet->aFont, colourOf(rPara.oBullet->aFont), rPara.oBullet->nX,
                      nBaseline, rPara.oBullet->aText, 0, rPara.oBullet->aText.getLength());
        for (const TextPiece& rPiece : rLine.aPieces)
        {
            const TextRun& rRun = rPara.aRuns[rPiece.nRun];
            const Color aColour = colourOf(rRun.aFont);
            if (rPiece.cLeader)
                paintLeader(rOut, aPen, rPiece, rRun.aFont, aColour, nBaseline);
            if (rPiece.nLen <= 0)
                continue;
            const long nRunBase = nBaseline - rRun.nRise;
            if (rRun.aFont.IsShadow())
            {
                // The shadow: the same text in grey, a little right of and below it.
                const long nOff = std::max(rOut.PixelToLogic(Size(1, 1)).Height(),
                                           rRun.aFont.GetSize().Height() / 18);
                aPen.Text(rRun.aFont, Color(COL_GRAY), rPiece.nX + nOff, nRunBase + nOff,
                          rPara.aText, rPiece.nStart, rPiece.nLen);
            }
            aPen.Text(rRun.aFont, aColour, rPiece.nX, nRunBase, rPara.aText, rPiece.nStart,
                      rPiece.nLen);
            const long nWidth = rOut.GetTextWidth(rPara.aText, rPiece.nStart, rPiece.nLen);
            const long nAscent = rOut.GetFontMetric().GetAscent();
            decorate(rOut, aPen, rRun, aColour, rPiece.nX, nWidth, nRunBase, nAscent);
            if (!rRun.aURL.isEmpty() && pMtf && !pMtf->IsPause())
            {
                const Point aTop = aPen.At(rPiece.nX, nDown + rPara.nTop + rLine.nTop);
                const Rectangle aArea(aTop, Size(nWidth, rLine.nHeight));
                pMtf->AddAction(guikit::MakeURLFieldComment({rOut.LogicToPixel(aArea), rRun.aURL}));
            }
        }
    }
}
} // namespace

Color AutoTextColour(const OutputDevice& rOut, const Color& rBackground)
{
    if (rBackground == Color(COL_AUTO))
        return rOut.GetTextColor();
    return Color(rBackground.IsDark() ? COL_WHITE : COL_BLACK);
}

Color TextBackgroundOf(const QdrObject& rObj, const QdrPaintInfo& rInfo)
{
    if (rInfo.aTextBackground != Color(COL_AUTO))
        return rInfo.aTextBackground;
    const QdrPage* pPage = rInfo.pFieldPage ? rInfo.pFieldPage : rObj.GetPage();
    return pPage ? pPage->GetPageBackgroundColor() : Color(COL_AUTO);
}

void PaintLaidText(OutputDevice& rOut, const LaidText& rText, const Point& rTopLeft, long nDown,
                   long nAngle, const Color& rBackground)
{
    const Font aOldFont = rOut.GetFont();
    const Color aOldTextColour = rOut.GetTextColor();
    const Color aAuto = AutoTextColour(rOut, rBackground);
    const TurnedPen aPen(rOut, rTopLeft, nAngle);
    for (const LaidPara& rPara : rText.aParas)
        paintPara(rOut, aPen, rPara, nDown, aAuto, rOut.GetConnectMetaFile());
    rOut.SetFont(aOldFont);
    rOut.SetTextColor(aOldTextColour);
}

void PaintLaidPara(OutputDevice& rOut, const LaidPara& rPara, const Point& rTopLeft, long nAngle,
                   const Color& rBackground)
{
    const Font aOldFont = rOut.GetFont();
    const Color aOldTextColour = rOut.GetTextColor();
    paintPara(rOut, TurnedPen(rOut, rTopLeft, nAngle), rPara, 0, AutoTextColour(rOut, rBackground),
              rOut.GetConnectMetaFile());
    rOut.SetFont(aOldFont);
    rOut.SetTextColor(aOldTextColour);
}

ObjectTextLayout::ObjectTextLayout(OutputDevice& rOut, const QdrObject& rObj,
                                   const Rectangle& rRect, const QdrPaintInfo& rInfo, long nAngle)
    : maRect(rRect), maClip(rRect), maPivot(rRect.TopLeft()), mnAngle(nAngle)
{
    // A table's edited text is its active cell's, which the table paints itself.
    const bool bEdited = &rObj == rInfo.pTextEditObj && !(rObj.GetObjInventor() == QdrInventor &&
                                                          rObj.GetObjIdentifier() == OBJ_TABLE);
    const OutlinerParaObject* pText = bEdited ? rInfo.pTextEditText : rObj.GetOutlinerParaObject();
    if (!pText)
        return;
    mbText = true;
    mbVertical = pText->IsVertical();
    maBackground = TextBackgroundOf(rObj, rInfo);
    // The text being edited as its engine laid it out, where that is this layout: upright and
    // horizontal, on this device, in the frame's width, with the fields of the object's page.
    const EditEngine* pEngine = bEdited ? rInfo.pTextEditEngine : nullptr;
    if (pEngine && !nAngle && !mbVertical && pEngine->GetRefDevice() == &rOut &&
        pEngine->GetPaperSize().Width() == rRect.GetWidth() &&
        (!rInfo.pFieldPage || rInfo.pFieldPage == rObj.GetPage()))
    {
        mpEngine = pEngine;
        mnDown = TextTopInFrame(rObj, long(pEngine->GetTextHeight()), rRect.GetHeight());
        return;
    }
    maRect = TextFrameOf(rObj, rRect);
    const QdrPage* pFieldPage = rInfo.pFieldPage ? rInfo.pFieldPage : rObj.GetPage();
    // Text standing lower than the top (vertical text: left of the right edge) is laid out
    // whole to learn its height.
    const long nAlong = mbVertical ? maRect.GetHeight() : maRect.GetWidth();
    const long nAcross = mbVertical ? maRect.GetWidth() : maRect.GetHeight();
    const QdrTextHorzAdjust eHorz = horzAdjustOf(rObj);
    const QdrTextVertAdjust eVert = vertAdjustOf(rObj);
    const auto* pFit =
        dynamic_cast<const QfxEnumItem*>(&rObj.GetMergedItemSet().Get(QDRATTR_TEXT_FITTOSIZE));
    const bool bFit = pFit && pFit->GetValue() != QDRTEXTFIT_NONE && !mbVertical;
    const bool bFromStart =
        !bFit && (mbVertical ? eHorz == QDRTEXTHORZADJUST_RIGHT || eHorz == QDRTEXTHORZADJUST_BLOCK
                             : eVert == QDRTEXTVERTADJUST_TOP || eVert == QDRTEXTVERTADJUST_BLOCK);
    rOut.Push();
    if (bFit)
    {
        // Text fit to its frame is laid out unbroken and scaled to fill it as far as it keeps
        // its proportions, then laid out again in the frame's width at that scale.
        const LaidText aNatural = LayoutObjectText(rOut, rObj, *pText, 0, NO_LIMIT, pFieldPage);
        if (aNatural.nRight > 0 && aNatural.nBottom > 0 && nAlong > 0 && nAcross > 0)
            mfScale = std::min(double(nAlong) / double(aNatural.nRight),
                               double(nAcross) / double(aNatural.nBottom));
    }
    const long nScaledAlong = long(double(nAlong) / mfScale);
    const long nScaledAcross = long(double(nAcross) / mfScale);
    maLaid = LayoutObjectText(rOut, rObj, *pText, nScaledAlong,
                              bFromStart ? nScaledAcross : NO_LIMIT, pFieldPage);
    // A horizontal text's block anchored left, centred or right is as wide as its widest line,
    // laid out again in that width so that its paragraphs' adjustment stands in the block.
    if (!mbVertical && eHorz != QDRTEXTHORZADJUST_BLOCK && maLaid.nRight > 0 &&
        maLaid.nRight < nScaledAlong)
    {
        const long nBlock = maLaid.nRight;
        maLaid = LayoutObjectText(rOut, rObj, *pText, nBlock, bFromStart ? nScaledAcross : NO_LIMIT,
                                  pFieldPage);
        mnRight = placedIn(eHorz == QDRTEXTHORZADJUST_CENTER  ? Place::Centre
                           : eHorz == QDRTEXTHORZADJUST_RIGHT ? Place::End
                                                              : Place::Start,
                           nBlock, nScaledAlong);
    }
    rOut.Pop();
    mnDown = mbVertical ? TextRightInFrame(rObj, maLaid.nBottom, nScaledAcross)
                        : TextTopInFrame(rObj, maLaid, nScaledAcross);
}

// Where the laid-out text's first line starts: the frame's corner moved by the horizontal
// anchor, turned with the object about its pivot.
Point ObjectTextLayout::Origin(const Point& rCorner) const
{
    Point aOrigin = rCorner;
    if (mnAngle)
    {
        const double f = mnAngle * M_PI / 18000.0;
        RotatePoint(aOrigin, maPivot, std::sin(f), std::cos(f));
    }
    return aOrigin;
}

void ObjectTextLayout::Paint(OutputDevice& rOut) const
{
    if (!mbText)
        return;
    if (mpEngine)
    {
        mpEngine->Draw(rOut, maRect, Point(0, -mnDown));
        return;
    }
    rOut.Push();
    if (!mnAngle)
        rOut.IntersectClipRegion(maClip);
    // The first column's right edge is the frame's (vertical text), else its left edge.
    const Point aOrigin = Origin(mbVertical ? Point(maRect.Left() + maRect.GetWidth(), maRect.Top())
                                            : maRect.TopLeft());
    if (mfScale != 1.0)
    {
        // Drawn at the scale about the origin: logic points p show where origin + (p - origin)
        // * scale did.
        MapMode aMap = rOut.GetMapMode();
        const double fScaleX = double(aMap.GetScaleX()) * mfScale;
        const double fScaleY = double(aMap.GetScaleY()) * mfScale;
        const Point aOld = aMap.GetOrigin();
        aMap.SetOrigin(Point(long(std::lround((aOrigin.X() + aOld.X()) / mfScale - aOrigin.X())),
                             long(std::lround((aOrigin.Y() + aOld.Y()) / mfScale - aOrigin.Y()))));
        aMap.SetScaleX(Fraction(long(std::lround(fScaleX * 100000)), 100000));
        aMap.SetScaleY(Fraction(long(std::lround(fScaleY * 100000)), 100000));
        rOut.SetMapMode(aMap);
    }
    if (mbVertical)
        PaintLaidText(rOut, maLaid, aOrigin, mnDown, (mnAngle + VERTICAL_TURN) % 36000,
                      maBackground);
    else
    {
        Point aStart = aOrigin;
        if (mnRight)
        {
            const double f = mnAngle * M_PI / 18000.0;
            aStart.X() += long(std::lround(mnRight * std::cos(f)));
            aStart.Y() -= long(std::lround(mnRight * std::sin(f)));
        }
        PaintLaidText(rOut, maLaid, aStart, mnDown, mnAngle, maBackground);
    }
    rOut.Pop();
}

void PaintObjectText(OutputDevice& rOut, const QdrObject& rObj, const Rectangle& rRect,
                     const QdrPaintInfo& rInfo, long nAngle)
{
    ObjectTextLayout(rOut, rObj, rRect, rInfo, nAngle).Paint(rOut);
}
} // namespace qdr

Size QdrGetTextSize(OutputDevice& rOut, const QdrObject& rObj, const OutlinerParaObject& rText,
                    long nWidth)
{
    rOut.Push();
    const qdr::LaidText aLaid = qdr::LayoutObjectText(rOut, rObj, rText, std::max(0L, nWidth),
                                                      qdr::NO_LIMIT, rObj.GetPage());
    rOut.Pop();
    // Vertical lines are columns: as wide as the lines are high together.
    if (rText.IsVertical())
        return Size(aLaid.nBottom, aLaid.nRight);
    return Size(aLaid.nRight, aLaid.nBottom);
}

Rectangle QdrGetCaretRect(OutputDevice& rOut, const QdrObject& rObj,
                          const OutlinerParaObject& rText, const Rectangle& rRect, sal_uInt16 nPara,
                          sal_uInt16 nPos)
{
    rOut.Push();
    const qdr::LaidText aLaid =
        qdr::LayoutObjectText(rOut, rObj, rText, rRect.GetWidth(), qdr::NO_LIMIT, rObj.GetPage());
    Rectangle aCaret;
    for (const qdr::LaidPara& rPara : aLaid.aParas)
    {
        if (rPara.nPara != nPara || rPara.aLines.empty())
            continue;
        const sal_Int32 nIndex =
            std::min<sal_Int32>(rPara.ShownIndex(nPos), rPara.aText.getLength());
        const qdr::TextLine& rLine = rPara.aLines[rPara.LineOf(nIndex)];
        const long nX = rLine.GetCaretX(rOut, rPara.aText, rPara.aRuns, nIndex);
        const long nDown = qdr::TextTopInFrame(rObj, aLaid, rRect.GetHeight());
        aCaret = Rectangle(Point(rRect.Left() + nX, rRect.Top() + nDown + rPara.nTop + rLine.nTop),
                           Size(1, rLine.nHeight));
    }
    rOut.Pop();
    return aCaret;
}
