// The edit engine's text laid out in lines, kept per frame until the text or its attributes change.
#include "editlayout.hxx"

#include <guikit/outdev.hxx>
#include <shapekit/outliner.hxx>
#include <itemstore/itempool.hxx>
#include <uitools/style.hxx>

#include <algorithm>
#include <cassert>

// The engine's paragraphs as the layout reads them; a member, so that it reaches the engine's
// hooks as the layout does.
class EditLayout::Source : public qdr::TextSource
{
public:
    explicit Source(const EditEngine& rEngine) : mrEngine(rEngine) {}
    sal_uInt16 ParaCount() const override { return sal_uInt16(mrEngine.maParas.size()); }
    const EEParaData& Para(sal_uInt16 nPara) const override { return mrEngine.maParas[nPara]; }
    sal_Int16 Depth(sal_uInt16 nPara) const override { return mrEngine.GetLayoutDepth(nPara); }
    const QfxItemSet* BaseSet() const override { return mrEngine.GetLayoutBaseSet(); }
    const QfxItemPool* Pool() const override { return mrEngine.mpPool; }
    QfxStyleSheetBasePool* StylePool() const override { return mrEngine.mpStyleSheetPool; }
    long DefaultTab() const override { return mrEngine.mnDefTab; }
    long DefaultHeight() const override { return 0; }
    rtl::OUString FieldText(const QvxFieldItem& rField, sal_uInt16 nPara, sal_uInt16 nPos,
                            std::optional<Color>& rColor) const override
    {
        return mrEngine.GetLayoutFieldText(rField, nPara, nPos, rColor);
    }
    bool IsOutline() const override
    {
        const auto* pOutliner = dynamic_cast<const Outliner*>(&mrEngine);
        return pOutliner && pOutliner->GetMode() == OUTLINERMODE_OUTLINEVIEW;
    }

private:
    const EditEngine& mrEngine;
};

namespace
{
bool sameAttribs(const std::vector<EECharAttrib>& a, const std::vector<EECharAttrib>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const EECharAttrib& x, const EECharAttrib& y)
                      { return x.pItem == y.pItem && x.nStart == y.nStart && x.nEnd == y.nEnd; });
}

// Sets compare by content: the engine changes a paragraph's set in place.
bool sameSet(const QfxItemSet* pKept, const QfxItemSet* pNow)
{
    const bool bKept = pKept && pKept->Count();
    const bool bNow = pNow && pNow->Count();
    return bKept == bNow && (!bKept || *pKept == *pNow);
}

std::unique_ptr<QfxItemSet> copyOf(const QfxItemSet* pSet)
{
    return pSet ? std::unique_ptr<QfxItemSet>(pSet->Clone(true)) : nullptr;
}

// How far a laid-out paragraph may have moved in the text and still be found again: a few
// paragraphs inserted or removed before it.
constexpr size_t SEARCH_AHEAD = 4;
} // namespace

bool EditLayout::Frame::operator==(const Frame& r) const
{
    return pDevice == r.pDevice && aMapMode == r.aMapMode && aFont == r.aFont &&
           nWidth == r.nWidth && nDefTab == r.nDefTab && sameSet(pBase.get(), r.pBase.get());
}

bool EditLayout::Key::Matches(const EEParaData& rPara, sal_Int16 nParaDepth,
                              sal_uInt32 nLabels) const
{
    return nDepth == nParaDepth && nLabelsBefore == nLabels && pStyle == rPara.pStyle &&
           aStyleName == rPara.aStyleName && aText == rPara.aText &&
           sameAttribs(aCharAttribs, rPara.aCharAttribs) &&
           sameSet(pParaAttribs.get(), rPara.pParaAttribs.get());
}

EditLayout::Frame EditLayout::currentFrame() const
{
    Frame aFrame;
    aFrame.pDevice = mrEngine.GetRefDevice();
    aFrame.aMapMode = aFrame.pDevice->GetMapMode();
    aFrame.aFont = aFrame.pDevice->GetFont();
    const Size& rPaper = mrEngine.GetPaperSize();
    const long nPaper = mrEngine.IsVertical() ? rPaper.Height() : rPaper.Width();
    aFrame.nWidth = nPaper > 0 ? nPaper : 0;
    aFrame.nDefTab = mrEngine.GetDefTab();
    aFrame.pBase = copyOf(mrEngine.GetLayoutBaseSet());
    return aFrame;
}

void EditLayout::Drop()
{
    maKeys.clear();
    maLaid = qdr::LaidText();
    mbValid = false;
}

const qdr::LaidText& EditLayout::Laid()
{
    relayout();
    return maLaid;
}

// Lays out the paragraphs whose key changed, finding the others where they went: an edit lays
// out the paragraphs it touched, an inserted or removed paragraph only itself. Then places the
// paragraphs one below the other.
void EditLayout::relayout()
{
    Frame aFrame = currentFrame();
    if (!(aFrame == maFrame))
    {
        Drop();
        maFrame = std::move(aFrame);
    }
    const std::vector<EEParaData>& rParas = mrEngine.maParas;
    const sal_uInt16 nCount = sal_uInt16(rParas.size());
    std::vector<bool> aShown(nCount);
    for (sal_uInt16 i = 0; i < nCount; ++i)
        aShown[i] = mrEngine.IsParagraphShown(i);
    if (mbValid && mnChangeCount == mrEngine.GetChangeCount() && aShown == maShown &&
        maKeys.size() == nCount)
        return;

    const Source aSource(mrEngine);
    OutputDevice& rDev = *maFrame.pDevice;
    std::vector<Key> aOldKeys = std::move(maKeys);
    std::vector<qdr::LaidPara> aOldParas = std::move(maLaid.aParas);
    maKeys.clear();
    maLaid = qdr::LaidText();
    std::vector<bool> aLabelled;
    size_t nOld = 0;
    for (sal_uInt16 nPara = 0; nPara < nCount; ++nPara)
    {
        const EEParaData& rPara = rParas[nPara];
        const sal_Int16 nDepth = aSource.Depth(nPara);
        const sal_uInt32 nLabels = qdr::LabelsBefore(aSource, aLabelled, nPara);
        size_t nFound = aOldKeys.size();
        for (size_t k = nOld; k < std::min(aOldKeys.size(), nOld + SEARCH_AHEAD); ++k)
            if (aOldKeys[k].Matches(rPara, nDepth, nLabels))
            {
                nFound = k;
                break;
            }
        if (nFound < aOldKeys.size())
        {
            maKeys.push_back(std::move(aOldKeys[nFound]));
            maLaid.aParas.push_back(std::move(aOldParas[nFound]));
            maLaid.aParas.back().nPara = nPara;
            nOld = nFound + 1;
        }
        else
        {
            maLaid.aParas.push_back(
                qdr::LayoutParagraph(rDev, aSource, nPara, nLabels, maFrame.nWidth));
            ++mnLaidCount;
            Key aKey;
            aKey.aText = rPara.aText;
            aKey.aCharAttribs = rPara.aCharAttribs;
            aKey.pParaAttribs = copyOf(rPara.pParaAttribs.get());
            aKey.pStyle = rPara.pStyle;
            aKey.aStyleName = rPara.aStyleName;
            aKey.nDepth = nDepth;
            aKey.nLabelsBefore = nLabels;
            maKeys.push_back(std::move(aKey));
            // An edited paragraph takes the place of its old layout, an inserted one not.
            const bool bInserted = nOld < aOldKeys.size() && nPara + 1 < nCount &&
                                   aOldKeys[nOld].aText == rParas[nPara + 1].aText;
            if (!bInserted)
                ++nOld;
        }
        aLabelled.push_back(maLaid.aParas.back().oBullet.has_value());
    }
    long nTop = 0;
    for (sal_uInt16 nPara = 0; nPara < nCount; ++nPara)
    {
        qdr::LaidPara& rLaid = maLaid.aParas[nPara];
        if (aShown[nPara])
            nTop += qdr::SpaceBefore(aSource, nPara);
        rLaid.nTop = nTop;
        if (!aShown[nPara])
            continue;
        nTop += rLaid.GetHeight();
        maLaid.nRight = std::max(maLaid.nRight, rLaid.nRight);
    }
    maLaid.nBottom = nTop;
    maShown = std::move(aShown);
    mnChangeCount = mrEngine.GetChangeCount();
    mbValid = true;
}

const qdr::LaidPara* EditLayout::laidPara(sal_uInt16 nPara)
{
    const qdr::LaidText& rLaid = Laid();
    return nPara < rLaid.aParas.size() ? &rLaid.aParas[nPara] : nullptr;
}

EditLayout::Caret EditLayout::CaretAt(sal_uInt16 nPara, sal_uInt16 nPos)
{
    Caret aCaret;
    const qdr::LaidPara* pLaid = laidPara(nPara);
    if (!pLaid || pLaid->aLines.empty())
        return aCaret;
    const sal_Int32 nShown = std::min<sal_Int32>(pLaid->ShownIndex(nPos), pLaid->aText.getLength());
    aCaret.nLine = pLaid->LineOf(nShown);
    const qdr::TextLine& rLine = pLaid->aLines[aCaret.nLine];
    aCaret.nX = rLine.GetCaretX(*maFrame.pDevice, pLaid->aText, pLaid->aRuns, nShown);
    aCaret.nTop = pLaid->nTop + rLine.nTop;
    aCaret.nHeight = IsShown(nPara) ? rLine.nHeight : 0;
    return aCaret;
}

sal_uInt16 EditLayout::PositionOnLine(sal_uInt16 nPara, size_t nLine, long nX)
{
    const qdr::LaidPara* pLaid = laidPara(nPara);
    if (!pLaid)
        return 0;
    return sal_uInt16(pLaid->RawIndex(pLaid->IndexAt(*maFrame.pDevice, nLine, nX)));
}

long EditLayout::XOnLine(sal_uInt16 nPara, size_t nLine, sal_uInt16 nPos)
{
    const qdr::LaidPara* pLaid = laidPara(nPara);
    if (!pLaid || nLine >= pLaid->aLines.size())
        return 0;
    const sal_Int32 nShown = std::min<sal_Int32>(pLaid->ShownIndex(nPos), pLaid->aText.getLength());
    return pLaid->aLines[nLine].GetCaretX(*maFrame.pDevice, pLaid->aText, pLaid->aRuns, nShown);
}

sal_uInt16 EditLayout::LineStart(sal_uInt16 nPara, size_t nLine)
{
    const qdr::LaidPara* pLaid = laidPara(nPara);
    if (!pLaid || nLine >= pLaid->aLines.size())
        return 0;
    return sal_uInt16(pLaid->RawIndex(pLaid->aLines[nLine].nStart));
}

sal_uInt16 EditLayout::LineEnd(sal_uInt16 nPara, size_t nLine)
{
    const qdr::LaidPara* pLaid = laidPara(nPara);
    if (!pLaid || nLine >= pLaid->aLines.size())
        return 0;
    return sal_uInt16(pLaid->RawIndex(pLaid->LineEnd(nLine)));
}

EPosition EditLayout::PositionAt(const Point& rDoc)
{
    const qdr::LaidText& rLaid = Laid();
    // The shown line under the point, else the nearest one above or below the text.
    const qdr::LaidPara* pHit = nullptr;
    size_t nHitLine = 0;
    for (const qdr::LaidPara& rPara : rLaid.aParas)
    {
        if (!IsShown(rPara.nPara) || rPara.aLines.empty())
            continue;
        const bool bFirst = !pHit;
        for (size_t i = 0; i < rPara.aLines.size(); ++i)
        {
            const long nTop = rPara.nTop + rPara.aLines[i].nTop;
            if (nTop > rDoc.Y() && !(bFirst && i == 0))
                break;
            pHit = &rPara;
            nHitLine = i;
        }
        if (pHit != &rPara)
            break;
    }
    EPosition aPos;
    if (!pHit)
    {
        aPos.nPara = 0;
        aPos.nIndex = 0;
        return aPos;
    }
    aPos.nPara = pHit->nPara;
    aPos.nIndex = PositionOnLine(pHit->nPara, nHitLine, rDoc.X());
    return aPos;
}

Rectangle EditLayout::ToPaper(const Rectangle& rLaid)
{
    if (!mrEngine.IsVertical())
        return rLaid;
    const long nRight = Laid().nBottom - 1;
    return Rectangle(nRight - rLaid.Bottom(), rLaid.Left(), nRight - rLaid.Top(), rLaid.Right());
}

Point EditLayout::FromPaper(const Point& rPaper)
{
    if (!mrEngine.IsVertical())
        return rPaper;
    return Point(rPaper.Y(), Laid().nBottom - 1 - rPaper.X());
}

Point EditLayout::TurnOrigin()
{
    return mrEngine.IsVertical() ? Point(Laid().nBottom, 0) : Point(0, 0);
}
