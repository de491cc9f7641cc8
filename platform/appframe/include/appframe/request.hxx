// A command on its way to a shell: the slot, the call mode, the arguments, and what the
// handler answers (done, ignored, the return value).

#pragma once

#include <appframe/msg.hxx>
#include <itemstore/itemset.hxx>
#include <orv/Any.hxx>

#include <memory>

class QfxRequest
{
public:
    QfxRequest(sal_uInt16 nSlotId, QfxCallMode nCallMode, QfxItemPool& rPool);
    QfxRequest(sal_uInt16 nSlotId, QfxCallMode nCallMode, const QfxItemSet& rArgs);
    QfxRequest(const QfxSlot* pSlot, const QfxItemSet& rArgs, QfxCallMode nCallMode,
               QfxItemPool& rPool);
    QfxRequest(const QfxRequest& rOrig);
    ~QfxRequest();
    QfxRequest& operator=(const QfxRequest&) = delete;

    sal_uInt16 GetSlot() const { return mnSlot; }
    QfxCallMode GetCallMode() const { return mnCallMode; }
    bool IsSynchronCall() const { return (mnCallMode & QFX_CALLMODE_ASYNCHRON) == 0; }
    bool IsAPI() const { return (mnCallMode & QFX_CALLMODE_API) != 0; }
    QfxItemPool& GetPool() const { return *mpPool; }

    // The arguments, or null when there are none.
    const QfxItemSet* GetArgs() const { return mpArgs.get(); }
    void SetArgs(const QfxItemSet& rArgs);
    void AppendItem(const QfxPoolItem& rItem);
    void RemoveItem(sal_uInt16 nSlotId);
    // The argument of an id if it is of the type (or any type when null), else null.
    const QfxPoolItem* GetArg(sal_uInt16 nSlotId, bool bDeep = false, TypeId aType = nullptr) const;
    template <class T> const T* GetArg(sal_uInt16 nSlotId, bool bDeep = false) const
    {
        return static_cast<const T*>(GetArg(nSlotId, bDeep, T::StaticType()));
    }
    static const QfxPoolItem* GetItem(const QfxItemSet* pArgs, sal_uInt16 nSlotId,
                                      bool bDeep = false, TypeId aType = nullptr);

    void SetModifier(sal_uInt16 nModifier) { mnModifier = nModifier; }
    sal_uInt16 GetModifier() const { return mnModifier; }

    // The handler's answers. Done after Ignore leaves it done.
    void Done(bool bRemove = false);
    void Done(const QfxItemSet& rSet, bool bKeep = true);
    void Ignore();
    bool IsDone() const { return mbDone; }
    bool IsIgnored() const { return mbIgnored && !mbDone; }
    void SetReturnValue(const QfxPoolItem& rItem);
    const QfxPoolItem* GetReturnValue() const { return mpRetVal.get(); }
    // The handler refuses the request with an error of the component model, such as an
    // IllegalArgumentException for arguments it cannot take; the dispatcher reports the call
    // as QfxDispatchError::Raised with that error.
    void SetException(const com::tav::quor::orv::Any& rException) { maException = rException; }
    const com::tav::quor::orv::Any& GetException() const { return maException; }

private:
    sal_uInt16 mnSlot;
    QfxCallMode mnCallMode;
    QfxItemPool* mpPool;
    std::unique_ptr<QfxItemSet> mpArgs;
    std::unique_ptr<QfxPoolItem> mpRetVal;
    com::tav::quor::orv::Any maException;
    sal_uInt16 mnModifier = 0;
    bool mbDone = false;
    bool mbIgnored = false;
};
