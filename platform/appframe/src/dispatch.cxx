// The dispatcher: the shell stack, command execution and state queries.

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/module.hxx>
#include <appframe/request.hxx>
#include <appframe/shell.hxx>

#include <basetools/link.hxx>
#include <basetools/resid.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itempool.hxx>

#include <algorithm>

struct QfxDispatcher::Queued
{
    QfxShell* pShell;
    const QfxSlot* pSlot;
    std::unique_ptr<QfxRequest> pReq;
};

namespace
{
bool RequestUsesPool(const QfxRequest& rReq, const QfxItemPool& rPool)
{
    return &rReq.GetPool() == &rPool || (rReq.GetArgs() && rReq.GetArgs()->GetPool() == &rPool);
}

// Leaves the nesting count right however the handler returns, unless the handler ended the
// dispatcher's life.
struct Nesting
{
    int& r;
    std::shared_ptr<bool> pAlive;
    Nesting(int& n, std::shared_ptr<bool> p) : r(n), pAlive(std::move(p)) { ++r; }
    ~Nesting()
    {
        if (*pAlive)
            --r;
    }
};
} // namespace

QfxDispatcher::QfxDispatcher(QfxViewFrame* pFrame) : mpFrame(pFrame) {}

QfxDispatcher::~QfxDispatcher()
{
    *mpAlive = false;
    if (mnQueuedEvent)
        Application::RemoveUserEvent(mnQueuedEvent);
    for (QfxShell* p : maStack)
        if (p->mpDispatcher == this)
            p->mpDispatcher = nullptr;
    for (Pending& r : maPending)
        if (r.pShell->mpDispatcher == this)
            r.pShell->mpDispatcher = nullptr;
    // queued requests may hold items of the dispatcher's own pool, which goes after them
    maQueued.clear();
}

QfxItemPool& QfxDispatcher::GetPool()
{
    for (auto it = maStack.rbegin(); it != maStack.rend(); ++it)
        if ((*it)->GetPool())
            return *(*it)->GetPool();
    if (!mpOwnPool)
        mpOwnPool = std::make_unique<QfxItemPool>(rtl::OUString(u"QfxDispatcher"), 1, 1, nullptr);
    return *mpOwnPool;
}

// ---- the shell stack ------------------------------------------------------------------------

void QfxDispatcher::Push(QfxShell& rShell)
{
    rShell.mpDispatcher = this;
    maPending.push_back(Pending{&rShell, true, false});
}

void QfxDispatcher::Pop(QfxShell& rShell, bool bUntil)
{
    maPending.push_back(Pending{&rShell, false, bUntil});
}

void QfxDispatcher::Flush()
{
    if (maPending.empty())
        return;
    std::vector<Pending> aPending;
    aPending.swap(maPending);
    std::vector<QfxShell*> aPushed, aPopped;
    for (const Pending& r : aPending)
    {
        auto it = std::find(maStack.begin(), maStack.end(), r.pShell);
        if (r.bPush)
        {
            if (it == maStack.end())
            {
                maStack.push_back(r.pShell);
                aPushed.push_back(r.pShell);
            }
            continue;
        }
        if (it == maStack.end())
            continue;
        auto itEnd = r.bUntil ? maStack.end() : it + 1;
        for (auto p = it; p != itEnd; ++p)
            aPopped.push_back(*p);
        maStack.erase(it, itEnd);
    }
    for (QfxShell* p : aPopped)
    {
        if (std::find(maStack.begin(), maStack.end(), p) != maStack.end())
            continue;
        if (p->mpDispatcher == this)
            p->mpDispatcher = nullptr;
        p->Deactivate(false);
    }
    for (QfxShell* p : aPushed)
        if (std::find(maStack.begin(), maStack.end(), p) != maStack.end())
            p->Activate(false);
    if (mpBindings)
        mpBindings->InvalidateAll(true);
}

void QfxDispatcher::ImplForget(QfxShell& rShell)
{
    maStack.erase(std::remove(maStack.begin(), maStack.end(), &rShell), maStack.end());
    maPending.erase(std::remove_if(maPending.begin(), maPending.end(),
                                   [&](const Pending& r) { return r.pShell == &rShell; }),
                    maPending.end());
    // A queued call of this shell, or one whose arguments live in its pool, can never run; its
    // request goes now, while the pool that holds its items still exists.
    for (auto& p : maQueued)
        if (p && (p->pShell == &rShell ||
                  (rShell.GetPool() && p->pReq && RequestUsesPool(*p->pReq, *rShell.GetPool()))))
        {
            p->pShell = nullptr;
            p->pReq.reset();
        }
    if (mpBindings)
        mpBindings->InvalidateAll(true);
}

QfxShell* QfxDispatcher::GetShell(sal_uInt16 nIdx)
{
    Flush();
    return nIdx < maStack.size() ? maStack[maStack.size() - 1 - nIdx] : nullptr;
}

sal_uInt16 QfxDispatcher::GetShellLevel(const QfxShell& rShell)
{
    Flush();
    for (size_t i = 0; i < maStack.size(); ++i)
        if (maStack[maStack.size() - 1 - i] == &rShell)
            return sal_uInt16(i);
    return 0xFFFF;
}

sal_uInt16 QfxDispatcher::GetShellCount()
{
    Flush();
    return sal_uInt16(maStack.size());
}

// ---- filter ---------------------------------------------------------------------------------

void QfxDispatcher::SetSlotFilter(bool bEnable, sal_uInt16 nCount, const sal_uInt16* pSIDs)
{
    mbFilterEnable = bEnable;
    mnFilterCount = pSIDs ? nCount : 0;
    mpFilterSIDs = pSIDs;
    if (mpBindings)
        mpBindings->InvalidateAll(true);
}

bool QfxDispatcher::IsAllowed(sal_uInt16 nSlot) const
{
    if (!mnFilterCount)
        return true;
    bool bListed = std::find(mpFilterSIDs, mpFilterSIDs + mnFilterCount, nSlot) !=
                   mpFilterSIDs + mnFilterCount;
    return mbFilterEnable ? bListed : !bListed;
}

// ---- finding --------------------------------------------------------------------------------

namespace
{
// The topmost shell whose interface answers the lookup.
template <class Lookup>
bool findOnStack(const std::vector<QfxShell*>& rStack, const Lookup& rLookup, QfxShell** ppShell,
                 const QfxSlot** ppSlot)
{
    for (auto it = rStack.rbegin(); it != rStack.rend(); ++it)
    {
        const QfxInterface* pIF = (*it)->GetInterface();
        const QfxSlot* pSlot = pIF ? rLookup(*pIF) : nullptr;
        if (!pSlot)
            continue;
        *ppShell = *it;
        *ppSlot = pSlot;
        return true;
    }
    return false;
}
} // namespace

bool QfxDispatcher::GetShellAndSlot(sal_uInt16 nSlot, QfxShell** ppShell, const QfxSlot** ppSlot)
{
    Flush();
    return findOnStack(
        maStack, [nSlot](const QfxInterface& r) { return r.GetSlot(nSlot); }, ppShell, ppSlot);
}

bool QfxDispatcher::ImplFindCommand(const rtl::OUString& rCommand, QfxShell** ppShell,
                                    const QfxSlot** ppSlot)
{
    Flush();
    return findOnStack(
        maStack, [&rCommand](const QfxInterface& r) { return r.GetSlot(rCommand); }, ppShell,
        ppSlot);
}

bool QfxDispatcher::ImplCheckArgs(const QfxSlot& rSlot, const QfxItemSet* pArgs)
{
    if (!pArgs)
        return true;
    QfxItemIter aIter(*pArgs);
    for (const QfxPoolItem* pItem = aIter.FirstItem(); pItem; pItem = aIter.NextItem())
    {
        // A formal argument may carry the slot's own id with a type other than the slot's
        // value (Undo takes its repeat count as a number): the formal argument decides.
        TypeId aType = nullptr;
        for (sal_uInt16 i = 0; i < rSlot.nArgDefCount && !aType; ++i)
            if (rSlot.pFirstArgDef[i].nSlotId == pItem->Which())
                aType = rSlot.pFirstArgDef[i].Type();
        // A slot without a value of its own takes an item of its id as its caller's parameter
        // (the gallery hands InsertGalleryPic the picked object's format so).
        if (!aType && pItem->Which() == rSlot.nSlotId && rSlot.pType &&
            rSlot.pType->nType != QfxVoidItem::StaticType())
            aType = rSlot.pType->nType;
        if (aType && !pItem->IsA(aType))
            return false;
    }
    return true;
}

// ---- executing ------------------------------------------------------------------------------

const QfxPoolItem* QfxDispatcher::ImplKeepResult(const QfxPoolItem* pItem)
{
    mpLastResult.reset(pItem ? pItem->Clone() : nullptr);
    return mpLastResult.get();
}

const QfxPoolItem* QfxDispatcher::ImplExecute(QfxShell& rShell, const QfxSlot& rSlot,
                                              QfxRequest& rReq, bool bCheckState)
{
    if (mnNesting >= MAX_NESTING)
    {
        meLastError = QfxDispatchError::TooDeep;
        return nullptr;
    }
    Nesting aNesting(mnNesting, mpAlive);
    if (bCheckState && !rShell.CanExecuteSlot(rSlot))
    {
        meLastError = QfxDispatchError::Disabled;
        return nullptr;
    }
    if (rSlot.GetExecFnc())
        rSlot.GetExecFnc()(&rShell, rReq);
    if (!*aNesting.pAlive)
        return rReq.GetReturnValue(); // the request outlives the dispatcher that ran it
    maLastException = rReq.GetException();
    if (maLastException.hasValue())
    {
        meLastError = QfxDispatchError::Raised;
        return ImplKeepResult(nullptr);
    }
    meLastError = QfxDispatchError::None;
    return ImplKeepResult(rReq.GetReturnValue());
}

const QfxPoolItem* QfxDispatcher::Execute(QfxRequest& rReq)
{
    meLastError = QfxDispatchError::None;
    maLastException = com::tav::quor::orv::Any();
    if (mbLocked)
    {
        meLastError = QfxDispatchError::Locked;
        return nullptr;
    }
    if (!IsAllowed(rReq.GetSlot()))
    {
        meLastError = QfxDispatchError::Filtered;
        return nullptr;
    }
    QfxShell* pShell = nullptr;
    const QfxSlot* pSlot = nullptr;
    if (!GetShellAndSlot(rReq.GetSlot(), &pShell, &pSlot))
    {
        meLastError = QfxDispatchError::UnknownSlot;
        return nullptr;
    }
    if (!ImplCheckArgs(*pSlot, rReq.GetArgs()))
    {
        meLastError = QfxDispatchError::WrongArgument;
        return nullptr;
    }
    if (rReq.GetCallMode() & QFX_CALLMODE_ASYNCHRON)
    {
        ImplQueue(*pShell, *pSlot, rReq);
        return nullptr;
    }
    return ImplExecute(*pShell, *pSlot, rReq, true);
}

const QfxPoolItem* QfxDispatcher::Execute(sal_uInt16 nSlot, QfxCallMode nCall,
                                          std::initializer_list<const QfxPoolItem*> aArgs,
                                          sal_uInt16 nModifier)
{
    QfxRequest aReq(nSlot, nCall, GetPool());
    for (const QfxPoolItem* p : aArgs)
        if (p)
            aReq.AppendItem(*p);
    aReq.SetModifier(nModifier);
    return Execute(aReq);
}

const QfxPoolItem* QfxDispatcher::Execute(sal_uInt16 nSlot, QfxCallMode nCall,
                                          const QfxItemSet& rArgs, sal_uInt16 nModifier)
{
    QfxRequest aReq(nSlot, nCall, GetPool());
    aReq.SetArgs(rArgs);
    aReq.SetModifier(nModifier);
    return Execute(aReq);
}

const QfxPoolItem* QfxDispatcher::Execute(const rtl::OUString& rCommand, QfxCallMode nCall,
                                          const QfxItemSet* pArgs, sal_uInt16 nModifier)
{
    QfxShell* pShell = nullptr;
    const QfxSlot* pSlot = nullptr;
    if (!ImplFindCommand(rCommand, &pShell, &pSlot))
    {
        meLastError = QfxDispatchError::UnknownSlot;
        return nullptr;
    }
    QfxRequest aReq(pSlot->nSlotId, nCall, GetPool());
    if (pArgs)
        aReq.SetArgs(*pArgs);
    aReq.SetModifier(nModifier);
    return Execute(aReq);
}

void QfxDispatcher::ImplQueue(QfxShell& rShell, const QfxSlot& rSlot, const QfxRequest& rReq)
{
    maQueued.push_back(
        std::unique_ptr<Queued>(new Queued{&rShell, &rSlot, std::make_unique<QfxRequest>(rReq)}));
    if (!mnQueuedEvent)
        mnQueuedEvent = Application::PostUserEvent(Link(this, &QfxDispatcher::ImplRunQueued));
}

long QfxDispatcher::ImplRunQueued(void* pThis, void*)
{
    auto* pDisp = static_cast<QfxDispatcher*>(pThis);
    pDisp->mnQueuedEvent = 0;
    pDisp->ExecutePending();
    return 0;
}

void QfxDispatcher::ExecutePending()
{
    std::vector<std::unique_ptr<Queued>> aQueue;
    aQueue.swap(maQueued);
    if (mnQueuedEvent)
    {
        Application::RemoveUserEvent(mnQueuedEvent);
        mnQueuedEvent = 0;
    }
    Flush();
    std::shared_ptr<bool> pAlive = mpAlive;
    for (auto& p : aQueue)
    {
        if (!*pAlive)
            return;
        // The shell may have died (forgotten) or left the stack since the call was made.
        if (!p->pShell || std::find(maStack.begin(), maStack.end(), p->pShell) == maStack.end())
        {
            meLastError = QfxDispatchError::ShellGone;
            continue;
        }
        if (mbLocked || !IsAllowed(p->pSlot->nSlotId))
        {
            meLastError = mbLocked ? QfxDispatchError::Locked : QfxDispatchError::Filtered;
            continue;
        }
        ImplExecute(*p->pShell, *p->pSlot, *p->pReq, true);
    }
}

// ---- state ----------------------------------------------------------------------------------

QfxItemState QfxDispatcher::QueryState(sal_uInt16 nSlot, const QfxPoolItem*& rpState)
{
    rpState = nullptr;
    QfxShell* pShell = nullptr;
    const QfxSlot* pSlot = nullptr;
    if (!GetShellAndSlot(nSlot, &pShell, &pSlot))
        return QFX_ITEM_UNKNOWN;
    if (!IsAllowed(nSlot) || mbLocked)
        return QFX_ITEM_DISABLED;
    if (const QfxPoolItem* pOwn = pShell->GetItem(nSlot))
    {
        rpState = ImplKeepResult(pOwn);
        return QFX_ITEM_SET;
    }
    if (!pSlot->GetStateFnc())
        return QFX_ITEM_DEFAULT;
    QfxItemSet aSet(GetPool(), nSlot, nSlot);
    pSlot->GetStateFnc()(pShell, aSet);
    const QfxPoolItem* pItem = nullptr;
    QfxItemState eState = aSet.GetItemState(nSlot, false, &pItem);
    if (eState == QFX_ITEM_SET)
        rpState = ImplKeepResult(pItem);
    return eState;
}

// ---- context menus --------------------------------------------------------------------------

bool QfxDispatcher::ExecutePopup(sal_uInt32 nResId, Window* pWin, const Point* pPos)
{
    Flush();
    ResMgr* pResMgr = nullptr;
    for (auto it = maStack.rbegin(); it != maStack.rend(); ++it)
    {
        const QfxInterface* pIF = (*it)->GetInterface();
        if (!pIF)
            continue;
        if (!nResId && pIF->GetPopupMenuResId())
            nResId = pIF->GetPopupMenuResId();
        if (!pResMgr && pIF->GetModule())
            pResMgr = pIF->GetModule()->GetResMgr();
        if (nResId && pResMgr)
            break;
    }
    if (!nResId || !pResMgr)
        return false;
    PopupMenu aMenu(ResId(nResId, *pResMgr));
    sal_uInt16 nChoice = aMenu.Execute(pWin, pPos ? *pPos : Point());
    if (!nChoice)
        return false;
    Execute(nChoice, QFX_CALLMODE_SYNCHRON);
    return true;
}
