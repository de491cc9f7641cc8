// The hints of edit sources and what every edit source shares.
#include <shapekit/editsource.hxx>

#include <algorithm>

// Turns the edit engine's notifications into text hints, and finds the portion of a paragraph that
// holds a position by walking the ends of the engine's portions.
TYPEINIT1(TextHint, QfxSimpleHint);

std::unique_ptr<QfxHint> QvxEditSourceHelper::EENotification2Hint(const EENotify* pNotify)
{
    if (!pNotify)
        return nullptr;
    // Types without a case fall out of the switch and give null, as a null notification does, so
    // callers must test the result.
    switch (pNotify->eNotificationType)
    {
    case EE_NOTIFY_TEXTMODIFIED:
        return std::make_unique<TextHint>(TEXT_HINT_MODIFIED, pNotify->nParagraph);
    case EE_NOTIFY_PARAGRAPHINSERTED:
        return std::make_unique<TextHint>(TEXT_HINT_PARAINSERTED, pNotify->nParagraph);
    case EE_NOTIFY_PARAGRAPHREMOVED:
        return std::make_unique<TextHint>(TEXT_HINT_PARAREMOVED, pNotify->nParagraph);
    case EE_NOTIFY_TEXTVIEWSELECTIONCHANGED:
        return std::make_unique<TextHint>(TEXT_HINT_SELECTIONCHANGED);
    }
    return nullptr;
}

bool QvxEditSourceHelper::GetAttributeRun(sal_uInt16& rStart, sal_uInt16& rEnd,
                                          const EditEngine& rEngine, sal_uInt16 nPara,
                                          sal_uInt16 nIndex)
{
    // An index equal to the text's length passes; the loop finds no portion for it and the last
    // run is given.
    if (nPara >= rEngine.GetParagraphCount() || nIndex > rEngine.GetTextLen(nPara))
        return false;
    std::vector<sal_uInt16> aEnds;
    rEngine.GetPortions(nPara, aEnds);
    sal_uInt16 nStart = 0;
    for (sal_uInt16 nEnd : aEnds)
    {
        // Ends are exclusive: with ends 3 and 8, index 3 gives the run 3 to 8.
        if (nIndex < nEnd)
        {
            rStart = nStart;
            rEnd = nEnd;
            return true;
        }
        nStart = nEnd;
    }
    // Behind the text: the last run.
    rStart = aEnds.size() > 1 ? aEnds[aEnds.size() - 2] : 0;
    rEnd = aEnds.empty() ? 0 : aEnds.back();
    return true;
}
