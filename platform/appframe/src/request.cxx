// A command on its way to a shell: its arguments, and whether it was done or ignored with which
// return value.
// Requests.

#include <appframe/request.hxx>

// Carries a command's slot id, call mode and arguments to the code that executes it, and brings
// back the outcome as done or ignored marks and a return value. Arguments sit in an item set built
// on the request's pool, and a null set means there are none. Readers go through GetArg, which
// checks presence and type; the executing side answers with Done, Ignore and SetReturnValue.
QfxRequest::QfxRequest(sal_uInt16 nSlotId, QfxCallMode nCallMode, QfxItemPool& rPool)
    : mnSlot(nSlotId), mnCallMode(nCallMode), mpPool(&rPool)
{
}

QfxRequest::QfxRequest(sal_uInt16 nSlotId, QfxCallMode nCallMode, const QfxItemSet& rArgs)
    : mnSlot(nSlotId), mnCallMode(nCallMode), mpPool(rArgs.GetPool())
{
    SetArgs(rArgs);
}

// A null slot gives slot id 0, the id that GetItem treats as no slot.
QfxRequest::QfxRequest(const QfxSlot* pSlot, const QfxItemSet& rArgs, QfxCallMode nCallMode,
                       QfxItemPool& rPool)
    : mnSlot(pSlot ? pSlot->nSlotId : 0), mnCallMode(nCallMode), mpPool(&rPool)
{
    SetArgs(rArgs);
}

// Arguments and return value are duplicated, so the two requests can change them independently.
// The done and ignored marks are not carried over.
QfxRequest::QfxRequest(const QfxRequest& rOrig)
    : mnSlot(rOrig.mnSlot), mnCallMode(rOrig.mnCallMode), mpPool(rOrig.mpPool),
      mnModifier(rOrig.mnModifier)
{
    if (rOrig.mpArgs)
        SetArgs(*rOrig.mpArgs);
    if (rOrig.mpRetVal)
        mpRetVal.reset(rOrig.mpRetVal->Clone());
}

QfxRequest::~QfxRequest() = default;

void QfxRequest::SetArgs(const QfxItemSet& rArgs)
{
    mpArgs = std::make_unique<QfxAllItemSet>(*mpPool);
    mpArgs->Put(rArgs);
}

void QfxRequest::AppendItem(const QfxPoolItem& rItem)
{
    if (!mpArgs)
        mpArgs = std::make_unique<QfxAllItemSet>(*mpPool);
    mpArgs->Put(rItem, rItem.Which());
}

void QfxRequest::RemoveItem(sal_uInt16 nSlotId)
{
    if (mpArgs)
    {
        // When the last argument goes, the set goes too, so mpArgs returns to the null that stands
        // for no arguments.
        mpArgs->ClearItem(nSlotId);
        if (!mpArgs->Count())
            mpArgs.reset();
    }
}

const QfxPoolItem* QfxRequest::GetItem(const QfxItemSet* pArgs, sal_uInt16 nSlotId, bool bDeep,
                                       TypeId aType)
{
    if (!pArgs || !nSlotId)
        return nullptr;
    const QfxPoolItem* pItem = nullptr;
    if (pArgs->GetItemState(nSlotId, bDeep, &pItem) != QFX_ITEM_SET || !pItem)
        return nullptr;
    // An argument of another type than asked for is no answer: callers cast it.
    if (aType && !pItem->IsA(aType))
        return nullptr;
    return pItem;
}

const QfxPoolItem* QfxRequest::GetArg(sal_uInt16 nSlotId, bool bDeep, TypeId aType) const
{
    return GetItem(mpArgs.get(), nSlotId, bDeep, aType);
}

void QfxRequest::Done(bool bRemove)
{
    mbDone = true;
    if (bRemove)
        mpArgs.reset();
}

void QfxRequest::Done(const QfxItemSet& rSet, bool bKeep)
{
    mbDone = true;
    // With bKeep the new items are merged into the present arguments; without it they replace
    // them.
    if (!bKeep || !mpArgs)
        mpArgs = std::make_unique<QfxAllItemSet>(*mpPool);
    mpArgs->Put(rSet);
}

void QfxRequest::Ignore()
{
    mbIgnored = true;
}

void QfxRequest::SetReturnValue(const QfxPoolItem& rItem)
{
    mpRetVal.reset(rItem.Clone());
}
