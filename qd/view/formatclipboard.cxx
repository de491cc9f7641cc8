// The format paintbrush's store: one instance held for the module, the formatting copied from a
// marked object or its selected text and applied to another, or to its selected text, in one
// undo step.

#include <view/formatclipboard.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>
#include <docmodel/drawdoc.hxx>

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/mutex.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/svdundo.hxx>

namespace
{
// The holder owns the store and deletes it when the module is unloaded.
std::unique_ptr<QdFormatClipboard>& holder()
{
    static std::unique_ptr<QdFormatClipboard> s_pClipboard;
    return s_pClipboard;
}
} // namespace

QdFormatClipboard* GetFormatClipboardSingleton(bool bCreate)
{
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    if (!holder() && bCreate)
        holder() = std::make_unique<QdFormatClipboard>();
    return holder().get();
}

QdFormatClipboard::QdFormatClipboard() = default;

QdFormatClipboard::~QdFormatClipboard() = default;

void QdFormatClipboard::Reset()
{
    mpItemSet.reset();
    mnState = 0;
    mnObjectInventor = 0;
    mnObjectIdentifier = 0;
    mbPersistentCopy = false;
}

bool QdFormatClipboard::IsCopyableKind(sal_uInt32 nObjectInventor, sal_uInt16 nObjectIdentifier)
{
    if (nObjectInventor != QdrInventor && nObjectInventor != E3dInventor)
        return false;
    // Identifiers outside the enumeration (other inventors' kinds) fall through to false.
    switch (static_cast<QdrObjKind>(nObjectIdentifier))
    {
    case OBJ_LINE:
    case OBJ_RECT:
    case OBJ_CIRC:
    case OBJ_SECT:
    case OBJ_CARC:
    case OBJ_CCUT:
    case OBJ_POLY:
    case OBJ_PLIN:
    case OBJ_PATHLINE:
    case OBJ_PATHFILL:
    case OBJ_FREELINE:
    case OBJ_FREEFILL:
    case OBJ_SPLNLINE:
    case OBJ_SPLNFILL:
    case OBJ_TEXT:
    case OBJ_TEXTEXT:
    case OBJ_TITLETEXT:
    case OBJ_OUTLINETEXT:
    case OBJ_PATHPOLY:
    case OBJ_PATHPLIN:
    case OBJ_CUSTOMSHAPE:
        return true;
    case OBJ_NONE:
    case OBJ_GRUP:
    case OBJ_GRAF:
    case OBJ_OLE2:
    case OBJ_EDGE:
    case OBJ_CAPTION:
    case OBJ_PAGE:
    case OBJ_MEASURE:
    case OBJ_FRAME:
    case OBJ_UNO:
    case OBJ_MEDIA:
    case OBJ_TABLE:
        return false;
    }
    return false;
}

bool QdFormatClipboard::HoldsFormatFor(sal_uInt32 nObjectInventor,
                                       sal_uInt16 nObjectIdentifier) const
{
    return IsFilled() && IsCopyableKind(nObjectInventor, nObjectIdentifier);
}

namespace
{
constexpr sal_uInt16 CHARACTER_RANGE[] = {EE_CHAR_START, EE_CHAR_END, 0};
constexpr sal_uInt16 TEXT_RANGE[] = {EE_PARA_START, EE_CHAR_END, 0};

ESelection normalised(const OutlinerView& rOLV)
{
    ESelection aSel = rOLV.GetSelection();
    aSel.Adjust();
    return aSel;
}

// A selection of part of one paragraph; an empty one or the whole paragraph counts as none.
bool isPartOfOneParagraph(const Outliner& rOutliner, const ESelection& rSel)
{
    return rSel.nStartPara == rSel.nEndPara && rSel.nStartPos != rSel.nEndPos &&
           (rSel.nStartPos > 0 || rSel.nEndPos < rOutliner.GetTextLen(rSel.nEndPara));
}
} // namespace

// In text edit the selection's formatting is copied: a title's characters, an outline's
// characters or, for whole paragraphs, paragraphs too; differing depths are not carried.
void QdFormatClipboard::CopyFormat(qd::View& rDrawView, bool bPersistentCopy)
{
    Reset();
    mbPersistentCopy = bPersistentCopy;
    const QdrMarkList& rMarks = rDrawView.GetMarkedObjectList();
    if (rMarks.GetMarkCount() == 0)
        return;
    QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
    mnObjectInventor = pObj->GetObjInventor();
    mnObjectIdentifier = pObj->GetObjIdentifier();

    QfxItemPool& rPool = rDrawView.GetDoc().GetItemPool();
    Outliner* pOutliner = rDrawView.GetTextEditOutliner();
    OutlinerView* pOLV = rDrawView.GetTextEditOutlinerView();
    bool bDifferingDepths = false;
    if (!pOutliner || !pOLV)
        mpItemSet = std::make_unique<QfxItemSet>(rPool);
    else if (mnObjectIdentifier == OBJ_TITLETEXT)
        mpItemSet = std::make_unique<QfxItemSet>(rPool, CHARACTER_RANGE);
    else if (mnObjectIdentifier == OBJ_OUTLINETEXT)
    {
        const ESelection aSel = normalised(*pOLV);
        if (aSel.nStartPara == aSel.nEndPara)
            mpItemSet = std::make_unique<QfxItemSet>(
                rPool, isPartOfOneParagraph(*pOutliner, aSel) ? CHARACTER_RANGE : TEXT_RANGE);
        else
        {
            mpItemSet = std::make_unique<QfxItemSet>(rPool, TEXT_RANGE);
            if (aSel.nStartPos == pOutliner->GetTextLen(aSel.nStartPara) &&
                aSel.nEndPos == pOutliner->GetTextLen(aSel.nEndPara))
                pOLV->SetSelection(ESelection(aSel.nEndPara, 0, aSel.nEndPara, aSel.nEndPos));
            else
                for (sal_uInt16 n = aSel.nStartPara + 1; n <= aSel.nEndPara; ++n)
                    bDifferingDepths |=
                        pOutliner->GetDepth(n) != pOutliner->GetDepth(aSel.nStartPara);
        }
    }
    else
        mpItemSet = std::make_unique<QfxItemSet>(rPool, TEXT_RANGE);
    mpItemSet->InvalidateAllItems();
    mpItemSet->ClearInvalidItems();
    mnState = 1;
    rDrawView.GetAttributes(*mpItemSet, false);
    if (bDifferingDepths && mpItemSet->GetItemState(EE_PARA_OUTLLEVEL, false) == QFX_ITEM_SET)
        mpItemSet->ClearItem(EE_PARA_OUTLLEVEL);
}

void QdFormatClipboard::ApplyFormat(qd::View& rDrawView, bool, bool, QdrObject* pObject)
{
    QdDrawDocument& rDoc = rDrawView.GetDoc();
    if (!mpItemSet || !rDoc.GetDocSh() || rDoc.GetDocSh()->IsReadOnly())
        return;

    // In text edit only the selection takes the formatting: part of a paragraph, or a store of
    // characters only, gets characters alone; else paragraphs and characters replace theirs.
    // Outside it every range of the pool is replaced.
    Outliner* pOutliner = rDrawView.GetTextEditOutliner();
    OutlinerView* pOLV = rDrawView.GetTextEditOutlinerView();
    bool bReplaceAll = true;
    std::unique_ptr<QfxItemSet> pTargetSet;
    if (pOutliner && pOLV)
    {
        const ESelection aSel = normalised(*pOLV);
        const QfxItemState eLevelState = mpItemSet->GetItemState(EE_PARA_OUTLLEVEL, false);
        if (mpItemSet->GetItemState(EE_PARA_NUMBULLET, false) == QFX_ITEM_SET &&
            eLevelState == QFX_ITEM_SET)
        {
            const auto& rLevel =
                static_cast<const QfxInt16Item&>(mpItemSet->Get(EE_PARA_OUTLLEVEL));
            for (sal_uInt16 n = aSel.nStartPara; n <= aSel.nEndPara; ++n)
                if (pOutliner->GetDepth(n) == -1)
                    pOutliner->SetDepth(pOutliner->GetParagraph(n), rLevel.GetValue());
        }
        const sal_uInt16* pRanges = mpItemSet->GetRanges();
        const bool bOnlyCharacters =
            pRanges[0] == EE_CHAR_START && pRanges[1] == EE_CHAR_END && pRanges[2] == 0;
        bReplaceAll = !isPartOfOneParagraph(*pOutliner, aSel) && !bOnlyCharacters;
        pTargetSet = std::make_unique<QfxItemSet>(rDoc.GetItemPool(),
                                                  bReplaceAll ? TEXT_RANGE : CHARACTER_RANGE);
    }
    else
        pTargetSet = std::make_unique<QfxItemSet>(rDoc.GetItemPool());
    QfxItemSet& aTargetSet = *pTargetSet;
    aTargetSet.InvalidateAllItems();
    aTargetSet.ClearInvalidItems();
    aTargetSet.Put(*mpItemSet, true);

    if (pObject)
    {
        QdrUndoFactory& rFactory = rDoc.GetQdrUndoFactory();
        QdrUndoAction* pAttrUndo = rFactory.CreateUndoAttrObject(*pObject, true, true);
        rDoc.BegUndo(pAttrUndo->GetComment());
        rDoc.AddUndo(rFactory.CreateUndoGeoObject(*pObject));
        rDoc.AddUndo(pAttrUndo);
        pObject->SetMergedItemSetAndBroadcast(aTargetSet, true);
    }
    else
    {
        const QdrMarkList& rMarks = rDrawView.GetMarkedObjectList();
        if (rMarks.GetMarkCount() != 1)
        {
            if (!mbPersistentCopy)
                Reset();
            return;
        }
        QdrObject* pMarked = rMarks.GetMark(0)->GetMarkedQdrObj();
        if (pMarked->GetStyleSheet() &&
            !HoldsFormatFor(pMarked->GetObjInventor(), pMarked->GetObjIdentifier()))
        {
            if (!mbPersistentCopy)
                Reset();
            return;
        }
        rDoc.BegUndo();
        rDrawView.SetAttributes(aTargetSet, bReplaceAll);
    }
    rDrawView.EndUndo();
    if (!mbPersistentCopy)
        Reset();
}
