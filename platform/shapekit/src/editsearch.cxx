// Search and replace in the edit engine's text: matches within one paragraph, found forward
// or backward from a position, and the search dialog's step on an edit view's selection.
#include <shapekit/editeng.hxx>
#include <shapekit/editview.hxx>

#include <appframe/srchitem.hxx>

#include <cwctype>

namespace
{
sal_Unicode foldCase(sal_Unicode c, bool bExact)
{
    return bExact ? c : sal_Unicode(std::towlower(wint_t(c)));
}

bool continuesWord(sal_Unicode c)
{
    return std::iswalnum(wint_t(c)) || c == u'_';
}

/** Whether the search string stands in the text at nPos. */
bool matchesAt(const rtl::OUString& rText, sal_Int32 nPos, const QvxSearchItem& rItem)
{
    const rtl::OUString& rSearch = rItem.GetSearchString();
    const sal_Int32 nLen = rSearch.getLength();
    if (nPos < 0 || nPos + nLen > rText.getLength())
        return false;
    const bool bExact = rItem.GetExact();
    for (sal_Int32 i = 0; i < nLen; ++i)
        if (foldCase(rText[nPos + i], bExact) != foldCase(rSearch[i], bExact))
            return false;
    if (!rItem.GetWordOnly())
        return true;
    const bool bWordBefore = nPos > 0 && continuesWord(rText[nPos - 1]);
    const bool bWordAfter = nPos + nLen < rText.getLength() && continuesWord(rText[nPos + nLen]);
    return !bWordBefore && !bWordAfter;
}

/** The start of the first match at or after nFrom (backward: of the last one ending at or
    before nFrom), -1 for none. */
sal_Int32 findInParagraph(const rtl::OUString& rText, sal_Int32 nFrom, bool bBackward,
                          const QvxSearchItem& rItem)
{
    const sal_Int32 nLen = rItem.GetSearchString().getLength();
    if (!bBackward)
    {
        for (sal_Int32 nPos = nFrom; nPos + nLen <= rText.getLength(); ++nPos)
            if (matchesAt(rText, nPos, rItem))
                return nPos;
        return -1;
    }
    for (sal_Int32 nPos = std::min(nFrom, rText.getLength()) - nLen; nPos >= 0; --nPos)
        if (matchesAt(rText, nPos, rItem))
            return nPos;
    return -1;
}
} // namespace

ESelection EditEngine::FindText(const QvxSearchItem& rItem, const EPosition& rFrom,
                                bool bBackward) const
{
    const ESelection aNone(EE_PARA_NOT_FOUND, 0);
    const sal_Int32 nLen = rItem.GetSearchString().getLength();
    if (nLen == 0 || maParas.empty())
        return aNone;
    const sal_Int32 nCount = sal_Int32(maParas.size());
    sal_Int32 nPara = std::min<sal_Int32>(rFrom.nPara, nCount - 1);
    sal_Int32 nFrom = rFrom.nIndex;
    for (; nPara >= 0 && nPara < nCount; nPara += bBackward ? -1 : 1)
    {
        const rtl::OUString& rText = maParas[nPara].aText;
        const sal_Int32 nFound = findInParagraph(rText, nFrom, bBackward, rItem);
        if (nFound >= 0)
            return ESelection(sal_uInt16(nPara), sal_uInt16(nFound), sal_uInt16(nPara),
                              sal_uInt16(nFound + nLen));
        nFrom = bBackward ? SAL_MAX_INT32 : 0;
    }
    return aNone;
}

bool EditEngine::HasText(const QvxSearchItem& rItem) const
{
    return FindText(rItem, EPosition{0, 0}, false).nStartPara != EE_PARA_NOT_FOUND;
}

bool EditEngine::IsMatch(const QvxSearchItem& rItem, const ESelection& rSel) const
{
    ESelection aSel(rSel);
    aSel.Adjust();
    if (aSel.nStartPara != aSel.nEndPara || aSel.nStartPara >= maParas.size())
        return false;
    return aSel.nEndPos - aSel.nStartPos == rItem.GetSearchString().getLength() &&
           matchesAt(maParas[aSel.nStartPara].aText, aSel.nStartPos, rItem);
}

sal_uInt16 EditView::StartSearchAndReplace(const QvxSearchItem& rItem)
{
    ESelection aSel(GetSelection());
    aSel.Adjust();
    const bool bBackward = rItem.GetBackward();
    switch (rItem.GetCommand())
    {
    case QVX_SEARCHCMD_REPLACE_ALL:
    {
        sal_uInt16 nCount = 0;
        EPosition aFrom{0, 0};
        for (;;)
        {
            const ESelection aFound = mpEngine->FindText(rItem, aFrom, false);
            if (aFound.nStartPara == EE_PARA_NOT_FOUND || nCount == SAL_MAX_UINT16)
                break;
            SetSelection(aFound);
            InsertText(rItem.GetReplaceString());
            // On after the replacement, so that it is never searched again.
            const ESelection aAfter(GetSelection());
            aFrom = EPosition{aAfter.nEndPara, aAfter.nEndPos};
            ++nCount;
        }
        return nCount;
    }
    case QVX_SEARCHCMD_REPLACE:
        // Only a selection that is still the match found before is replaced: the user may have
        // selected something else meanwhile.
        if (aSel.HasRange() && mpEngine->IsMatch(rItem, aSel))
        {
            InsertText(rItem.GetReplaceString());
            if (bBackward)
                SetSelection(ESelection(aSel.nStartPara, aSel.nStartPos));
            return 1;
        }
        [[fallthrough]];
    case QVX_SEARCHCMD_FIND:
    case QVX_SEARCHCMD_FIND_ALL:
    {
        const EPosition aFrom = bBackward ? EPosition{aSel.nStartPara, aSel.nStartPos}
                                          : EPosition{aSel.nEndPara, aSel.nEndPos};
        const ESelection aFound = mpEngine->FindText(rItem, aFrom, bBackward);
        if (aFound.nStartPara == EE_PARA_NOT_FOUND)
            return 0;
        SetSelection(aFound);
        return 1;
    }
    }
    return 0;
}
