// Change of case in the edit engine: the selection's text transliterated with its attributes
// kept, and the view's word selection the case commands start from.
#include <shapekit/editeng.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>

#include <utilkit/transliteration.hxx>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
/** Where positions of a paragraph go when [nFrom, nTo) is rewritten piece by piece: each
    piece's old start beside its new one. Attribute ends inside the range are piece starts. */
class PositionMap
{
public:
    PositionMap(sal_Int32 nFrom, sal_Int32 nTo) : mnFrom(nFrom), mnTo(nTo) {}
    void AddPiece(sal_Int32 nOld, sal_Int32 nNew) { maStarts.emplace_back(nOld, nNew); }
    void SetNewEnd(sal_Int32 nNewTo) { mnNewTo = nNewTo; }
    sal_Int32 Map(sal_Int32 nPos) const
    {
        if (nPos <= mnFrom)
            return nPos;
        if (nPos >= mnTo)
            return nPos - mnTo + mnNewTo;
        // Inside a piece (never an attribute's end): as far into the new piece, at most to its end.
        auto it =
            std::upper_bound(maStarts.begin(), maStarts.end(), std::make_pair(nPos, SAL_MAX_INT32));
        --it;
        const sal_Int32 nNextNew = it + 1 == maStarts.end() ? mnNewTo : (it + 1)->second;
        return std::min(it->second + (nPos - it->first), nNextNew);
    }

private:
    sal_Int32 mnFrom;
    sal_Int32 mnTo;
    sal_Int32 mnNewTo = 0;
    std::vector<std::pair<sal_Int32, sal_Int32>> maStarts;
};
} // namespace

ESelection EditEngine::TransliterateText(const ESelection& selIn, utl::TransliterationModules mode)
{
    ESelection sel(selIn);
    sel.Adjust();
    if (maParas.empty() || sel.nStartPara >= maParas.size())
        return selIn;
    sel.nEndPara = std::min<sal_uInt16>(sel.nEndPara, sal_uInt16(maParas.size() - 1));
    const utl::TransliterationWrapper aTrans(mode);
    ESelection aResult(sel);
    bool bChanged = false;
    for (sal_uInt16 p = sel.nStartPara; p <= sel.nEndPara; ++p)
    {
        EEParaData& rPara = maParas[p];
        const sal_Int32 nLen = rPara.aText.getLength();
        const sal_Int32 nFrom = std::min<sal_Int32>(p == sel.nStartPara ? sel.nStartPos : 0, nLen);
        const sal_Int32 nTo =
            std::max(nFrom, std::min<sal_Int32>(p == sel.nEndPara ? sel.nEndPos : nLen, nLen));
        std::vector<sal_uInt16> aEnds;
        GetPortions(p, aEnds);
        rtl::OUString aNewText = rPara.aText.copy(0, nFrom);
        PositionMap aMap(nFrom, nTo);
        for (sal_Int32 nPiece = nFrom; nPiece < nTo;)
        {
            const auto it = std::upper_bound(aEnds.begin(), aEnds.end(), sal_uInt16(nPiece));
            const sal_Int32 nPieceEnd = std::min<sal_Int32>(it == aEnds.end() ? nTo : *it, nTo);
            aMap.AddPiece(nPiece, aNewText.getLength());
            aNewText += aTrans.transliterate(rPara.aText, GetLanguage(p, sal_uInt16(nPiece)),
                                             nPiece, nPieceEnd - nPiece);
            nPiece = nPieceEnd;
        }
        aMap.SetNewEnd(aNewText.getLength());
        aNewText += rPara.aText.copy(nTo);
        // Positions are 16 bits wide: a paragraph that would outgrow them stays as it was.
        if (aNewText.getLength() >= EE_INDEX_NOT_FOUND)
            continue;
        if (p == sel.nEndPara)
            aResult.nEndPos = sal_uInt16(aMap.Map(nTo));
        if (aNewText == rPara.aText)
            continue;
        for (EECharAttrib& r : rPara.aCharAttribs)
        {
            r.nStart = sal_uInt16(aMap.Map(r.nStart));
            r.nEnd = sal_uInt16(aMap.Map(r.nEnd));
        }
        rPara.aText = aNewText;
        rPara.aWrongs.clear();
        bChanged = true;
    }
    if (bChanged)
        textChanged();
    return aResult;
}

void EditView::SelectCurrentWord(sal_Int16 nWordType)
{
    const ESelection aSel = GetSelection();
    SetSelection(mpEngine->GetWord(ESelection(aSel.nEndPara, aSel.nEndPos), nWordType));
}

void EditView::TransliterateText(utl::TransliterationModules eMode)
{
    if (!HasSelection())
        return;
    const ESelection aOld = GetSelection();
    ESelection aNew = mpEngine->TransliterateText(aOld, eMode);
    // A selection made backwards stays so.
    if (aOld.nStartPara > aOld.nEndPara ||
        (aOld.nStartPara == aOld.nEndPara && aOld.nStartPos > aOld.nEndPos))
        aNew = ESelection(aNew.nEndPara, aNew.nEndPos, aNew.nStartPara, aNew.nStartPos);
    SetSelection(aNew);
}

void OutlinerView::TransliterateText(utl::TransliterationModules eMode)
{
    mpEditView->TransliterateText(eMode);
}
