// The format paintbrush's store: one instance held for the module, the formatting copied from a
// marked object and applied to another in one undo step.

#include <view/formatclipboard.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>
#include <docmodel/drawdoc.hxx>

#include <itemstore/itemset.hxx>
#include <osl/mutex.hxx>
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

    // The view has no text editing yet, so the formatting is always the whole object's.
    mpItemSet = std::make_unique<QfxItemSet>(rDrawView.GetDoc().GetItemPool());
    mpItemSet->InvalidateAllItems();
    mpItemSet->ClearInvalidItems();
    mnState = 1;
    rDrawView.GetAttributes(*mpItemSet, false);
}

void QdFormatClipboard::ApplyFormat(qd::View& rDrawView, bool, bool, QdrObject* pObject)
{
    QdDrawDocument& rDoc = rDrawView.GetDoc();
    if (!mpItemSet || !rDoc.GetDocSh() || rDoc.GetDocSh()->IsReadOnly())
        return;

    // Not in text edit (the view has none yet): every range of the pool, replacing all.
    QfxItemSet aTargetSet(rDoc.GetItemPool());
    aTargetSet.InvalidateAllItems();
    aTargetSet.ClearInvalidItems();
    aTargetSet.Put(*mpItemSet, true);
    const bool bReplaceAll = true;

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
