// The view shell manager: active shells and their sub shells recorded, and the shell stack rebuilt
// in order when the update lock ends.

#include <viewshell/viewshellmanager.hxx>

#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <basetools/link.hxx>
#include <guikit/event.hxx>

#include <algorithm>
#include <list>
#include <map>
#include <mutex>
#include <vector>

namespace qd
{
namespace
{
// An entry in the list of active shells or in a parent's list of sub shells. A directly activated
// shell has its pointer from the start and keeps id 0 and no factory; a sub shell starts with its
// id alone, and a null mpShell means requested but not made yet.
struct ShellDescriptor
{
    QfxShell* mpShell = nullptr;
    ViewShellManager::ShellId mnId = 0;
    // The factory that made the shell, kept so that the same one releases it.
    ViewShellManager::SharedShellFactory mpFactory;
    ::Window* mpListenedWindow = nullptr; // the active window whose focus moves the shell up
};

// The front of a list is the top of its part of the stack. Moving an entry by splice keeps
// iterators to it valid.
typedef std::list<ShellDescriptor> ShellList;
} // namespace

// Keeps the wanted state in lists and brings the base's real stack into line with it in
// updateShellStack. The activating functions only edit the lists, while deactivating a shell also
// takes it off the stack at once, because it may be destroyed right afterwards.
class ViewShellManager::Implementation
{
public:
    explicit Implementation(ViewShellBase& rBase) : mrBase(rBase) {}

    void AddShellFactory(const QfxShell* pShell, const SharedShellFactory& rFactory);
    void RemoveShellFactory(const QfxShell* pShell, const SharedShellFactory& rFactory);
    void ActivateViewShell(ViewShell* pViewShell);
    void ActivateShell(QfxShell* pShell);
    void DeactivateShell(const QfxShell* pShell);
    void MoveToTop(const QfxShell& rShell);
    void ActivateSubShell(const QfxShell& rParentShell, ShellId nId);
    void DeactivateSubShell(const QfxShell& rParentShell, ShellId nId);
    void MoveSubShellToTop(const QfxShell& rParentShell, ShellId nId);
    void InvalidateAllSubShells(const QfxShell* pShell);
    void SetFormShell(const ViewShell* pParentShell, QfxShell* pFormShell, bool bAbove);
    QfxShell* GetShell(ShellId nId) const;
    QfxShell* GetTopShell() const { return mpTopShell; }
    void SetUndoManager(QfxUndoManager* pOld, QfxUndoManager* pNew);
    void LockUpdate() { ++mnUpdateLockCount; }
    void UnlockUpdate();
    void Shutdown();

private:
    DECL_LINK(WindowEventHandler, VclWindowEvent*);
    ShellList::iterator findActive(const QfxShell* pShell);
    ShellList::iterator findSubShell(const QfxShell& rParentShell, ShellId nId, ShellList*& rpList);
    void updateShellStack();
    void createSubShells();
    void gatherWantedStack(std::vector<QfxShell*>& rStack) const;
    void takeShellsFromStack(const QfxShell* pShell);
    void destroyViewShell(const ShellDescriptor& rDescriptor);
    void destroySubShell(const ShellDescriptor& rDescriptor);
    void flushDispatcher();

    ViewShellBase& mrBase;
    // Recursive because the functions call each other while holding it: DeactivateShell calls
    // DeactivateSubShell, which calls UnlockUpdate, and each of them locks it again.
    mutable std::recursive_mutex maMutex;
    std::map<const QfxShell*, std::vector<SharedShellFactory>> maShellFactories;
    ShellList maActiveViewShells;
    // Keyed by the parent shell; an entry is removed when the parent is deactivated.
    std::map<const QfxShell*, ShellList> maActiveSubShells;
    // Locks nest; the stack is rebuilt only when the count is back at zero.
    sal_Int32 mnUpdateLockCount = 0;
    // False while updateShellStack adds shells. If it turns true in the middle of that, a nested
    // rebuild has already finished the work.
    bool mbShellStackIsUpToDate = true;
    QfxShell* mpFormShell = nullptr;
    const ViewShell* mpFormShellParent = nullptr;
    bool mbFormShellAboveParent = true;
    // Copy of the base's sub shell 0, refreshed after each rebuild and each removal from the
    // stack.
    QfxShell* mpTopShell = nullptr;
};

// ---- the public face ---------------------------------------------------------------------

ViewShellManager::ViewShellManager(ViewShellBase& rBase)
    : mpImpl(std::make_unique<Implementation>(rBase))
{
}

// Shut down once: after the base's own shutdown another holder may outlive the base.
ViewShellManager::~ViewShellManager()
{
    Shutdown();
}

void ViewShellManager::Shutdown()
{
    if (!mbIsValid)
        return;
    // The flag is cleared only afterwards, so calls that shells make to this manager while they
    // are being taken down still get through.
    mpImpl->Shutdown();
    mbIsValid = false;
}

// From here on, the public functions pass calls to the implementation only until Shutdown has run.
// Later calls are ignored, and the two that return a shell give null.
void ViewShellManager::AddSubShellFactory(ViewShell* pViewShell, const SharedShellFactory& rF)
{
    if (mbIsValid)
        mpImpl->AddShellFactory(pViewShell, rF);
}

void ViewShellManager::RemoveSubShellFactory(ViewShell* pViewShell, const SharedShellFactory& rF)
{
    if (mbIsValid)
        mpImpl->RemoveShellFactory(pViewShell, rF);
}

void ViewShellManager::ActivateViewShell(ViewShell* pViewShell)
{
    if (mbIsValid)
        mpImpl->ActivateViewShell(pViewShell);
}

void ViewShellManager::ActivateShell(QfxShell* pShell)
{
    if (mbIsValid)
        mpImpl->ActivateShell(pShell);
}

void ViewShellManager::DeactivateViewShell(const ViewShell* pShell)
{
    if (mbIsValid)
        mpImpl->DeactivateShell(pShell);
}

void ViewShellManager::DeactivateShell(const QfxShell* pShell)
{
    if (mbIsValid)
        mpImpl->DeactivateShell(pShell);
}

void ViewShellManager::MoveToTop(const QfxShell& rParentShell)
{
    if (mbIsValid)
        mpImpl->MoveToTop(rParentShell);
}

void ViewShellManager::ActivateSubShell(const QfxShell& rParentShell, ShellId nId)
{
    if (mbIsValid)
        mpImpl->ActivateSubShell(rParentShell, nId);
}

void ViewShellManager::DeactivateSubShell(const QfxShell& rParentShell, ShellId nId)
{
    if (mbIsValid)
        mpImpl->DeactivateSubShell(rParentShell, nId);
}

void ViewShellManager::MoveSubShellToTop(const QfxShell& rParentShell, ShellId nId)
{
    if (mbIsValid)
        mpImpl->MoveSubShellToTop(rParentShell, nId);
}

void ViewShellManager::InvalidateAllSubShells(const QfxShell* pShell)
{
    if (mbIsValid)
        mpImpl->InvalidateAllSubShells(pShell);
}

void ViewShellManager::SetFormShell(const ViewShell* pParent, QfxShell* pFormShell, bool bAbove)
{
    if (mbIsValid)
        mpImpl->SetFormShell(pParent, pFormShell, bAbove);
}

QfxShell* ViewShellManager::GetShell(ShellId nId) const
{
    return mbIsValid ? mpImpl->GetShell(nId) : nullptr;
}

QfxShell* ViewShellManager::GetTopShell() const
{
    return mbIsValid ? mpImpl->GetTopShell() : nullptr;
}

void ViewShellManager::SetUndoManager(QfxUndoManager* pOldManager, QfxUndoManager* pNewManager)
{
    if (mbIsValid)
        mpImpl->SetUndoManager(pOldManager, pNewManager);
}

void ViewShellManager::LockUpdate()
{
    if (mbIsValid)
        mpImpl->LockUpdate();
}

void ViewShellManager::UnlockUpdate()
{
    if (mbIsValid)
        mpImpl->UnlockUpdate();
}

// ---- the model ---------------------------------------------------------------------------

void ViewShellManager::Implementation::AddShellFactory(const QfxShell* pShell,
                                                       const SharedShellFactory& rFactory)
{
    std::lock_guard aGuard(maMutex);
    auto& rList = maShellFactories[pShell];
    // A factory registered twice for the same shell is kept once. The order of registration is the
    // order in which createSubShells asks.
    if (std::find(rList.begin(), rList.end(), rFactory) == rList.end())
        rList.push_back(rFactory);
}

void ViewShellManager::Implementation::RemoveShellFactory(const QfxShell* pShell,
                                                          const SharedShellFactory& rFactory)
{
    std::lock_guard aGuard(maMutex);
    auto it = maShellFactories.find(pShell);
    if (it == maShellFactories.end())
        return;
    auto& rList = it->second;
    rList.erase(std::remove(rList.begin(), rList.end(), rFactory), rList.end());
    if (rList.empty())
        maShellFactories.erase(it);
}

ShellList::iterator ViewShellManager::Implementation::findActive(const QfxShell* pShell)
{
    return std::find_if(maActiveViewShells.begin(), maActiveViewShells.end(),
                        [pShell](const ShellDescriptor& r) { return r.mpShell == pShell; });
}

// Puts the shell at the front, that is on top, but does not touch the stack; the next rebuild in
// UnlockUpdate does that.
void ViewShellManager::Implementation::ActivateViewShell(ViewShell* pViewShell)
{
    std::lock_guard aGuard(maMutex);
    if (!pViewShell)
        return;
    ShellDescriptor aDescriptor;
    aDescriptor.mpShell = pViewShell;
    // The window is remembered in the descriptor because the listener must later be removed from
    // this very window, even if the shell's active window is another one by then.
    if (::Window* pWindow = pViewShell->GetActiveWindow())
    {
        pWindow->AddEventListener(LINK(this, Implementation, WindowEventHandler));
        aDescriptor.mpListenedWindow = pWindow;
    }
    maActiveViewShells.push_front(aDescriptor);
}

// Like ActivateViewShell but without a window listener, so focus changes do not move this shell
// up.
void ViewShellManager::Implementation::ActivateShell(QfxShell* pShell)
{
    std::lock_guard aGuard(maMutex);
    if (!pShell)
        return;
    ShellDescriptor aDescriptor;
    aDescriptor.mpShell = pShell;
    maActiveViewShells.push_front(aDescriptor);
}

// The order matters: off the stack, then the sub shells, then the shell itself. The lock holds
// back the rebuilds that each sub shell's removal would otherwise start, until all of it is done.
void ViewShellManager::Implementation::DeactivateShell(const QfxShell* pShell)
{
    std::lock_guard aGuard(maMutex);
    auto it = pShell ? findActive(pShell) : maActiveViewShells.end();
    if (it == maActiveViewShells.end())
        return;
    LockUpdate();
    // A copy, since erasing the list entry destroys the original while its window and factory are
    // still needed.
    const ShellDescriptor aDescriptor = *it;
    maActiveViewShells.erase(it);
    takeShellsFromStack(aDescriptor.mpShell);

    auto itSub = maActiveSubShells.find(pShell);
    if (itSub != maActiveSubShells.end())
    {
        // Each call removes the front entry, whether its shell was made or not, so the loop ends.
        // The map entry itself is erased only after it, which keeps itSub valid meanwhile.
        while (!itSub->second.empty())
            DeactivateSubShell(*pShell, itSub->second.front().mnId);
        maActiveSubShells.erase(pShell);
    }
    destroyViewShell(aDescriptor);
    UnlockUpdate();
}

// An unknown shell, or one already at the front, is left alone. With C, B, A listed from the top,
// moving A takes all three off the stack; the list becomes A, C, B and the rebuild adds B, C and A
// from the bottom up.
void ViewShellManager::Implementation::MoveToTop(const QfxShell& rShell)
{
    std::lock_guard aGuard(maMutex);
    auto it = findActive(&rShell);
    if (it == maActiveViewShells.end() || it == maActiveViewShells.begin())
        return;
    LockUpdate();
    takeShellsFromStack(&rShell);
    maActiveViewShells.splice(maActiveViewShells.begin(), maActiveViewShells, it);
    UnlockUpdate();
}

// Only records the request; the shell is made by createSubShells during a rebuild. The parent must
// already be active, and an id it already has is not added again, so ids stay unique within a
// parent.
void ViewShellManager::Implementation::ActivateSubShell(const QfxShell& rParentShell, ShellId nId)
{
    std::lock_guard aGuard(maMutex);
    if (findActive(&rParentShell) == maActiveViewShells.end())
        return;
    ShellList& rList = maActiveSubShells[&rParentShell];
    if (std::any_of(rList.begin(), rList.end(),
                    [nId](const ShellDescriptor& r) { return r.mnId == nId; }))
        return;
    LockUpdate();
    ShellDescriptor aDescriptor;
    aDescriptor.mnId = nId;
    // Added at the back, so a new sub shell lies below its older siblings until MoveSubShellToTop
    // moves it.
    rList.push_back(aDescriptor);
    UnlockUpdate();
}

// The descriptor of the id among the parent's sub shells; rpList is null when there is none.
ShellList::iterator ViewShellManager::Implementation::findSubShell(const QfxShell& rParentShell,
                                                                   ShellId nId, ShellList*& rpList)
{
    // Callers test rpList and not the iterator: without a list for the parent the returned
    // iterator is default constructed and must not be compared with any list's end.
    rpList = nullptr;
    auto itList = maActiveSubShells.find(&rParentShell);
    if (itList == maActiveSubShells.end())
        return ShellList::iterator();
    ShellList& rList = itList->second;
    auto it = std::find_if(rList.begin(), rList.end(),
                           [nId](const ShellDescriptor& r) { return r.mnId == nId; });
    if (it != rList.end())
        rpList = &rList;
    return it;
}

void ViewShellManager::Implementation::DeactivateSubShell(const QfxShell& rParentShell, ShellId nId)
{
    std::lock_guard aGuard(maMutex);
    ShellList* pList = nullptr;
    auto it = findSubShell(rParentShell, nId, pList);
    if (!pList)
        return;
    ShellList& rList = *pList;
    if (!it->mpShell)
    {
        // Requested but never made.
        rList.erase(it);
        return;
    }
    LockUpdate();
    // The copy outlives the erased entry. The shell must leave the stack before its factory
    // releases it, or the base would still hold a pointer to a released shell.
    const ShellDescriptor aDescriptor = *it;
    rList.erase(it);
    takeShellsFromStack(aDescriptor.mpShell);
    destroySubShell(aDescriptor);
    UnlockUpdate();
}

// Changes only the order in the list; the stack follows at the next rebuild.
void ViewShellManager::Implementation::MoveSubShellToTop(const QfxShell& rParentShell, ShellId nId)
{
    std::lock_guard aGuard(maMutex);
    ShellList* pList = nullptr;
    auto it = findSubShell(rParentShell, nId, pList);
    if (pList)
        pList->splice(pList->begin(), *pList, it);
}

void ViewShellManager::Implementation::InvalidateAllSubShells(const QfxShell* pShell)
{
    std::lock_guard aGuard(maMutex);
    auto itList = maActiveSubShells.find(pShell);
    if (itList == maActiveSubShells.end())
        return;
    // Entries whose shell has not been made yet are skipped.
    for (const ShellDescriptor& r : itList->second)
        if (r.mpShell)
            r.mpShell->Invalidate();
}

// Only records the form shell and its place. gatherWantedStack puts it directly above or below its
// parent, and leaves it out while the parent is not active.
void ViewShellManager::Implementation::SetFormShell(const ViewShell* pParentShell,
                                                    QfxShell* pFormShell, bool bAbove)
{
    std::lock_guard aGuard(maMutex);
    mpFormShellParent = pParentShell;
    mpFormShell = pFormShell;
    mbFormShellAboveParent = bAbove;
}

// Directly activated shells are searched first and all carry id 0, so sub shells are found by
// their own nonzero ids. A sub shell that is requested but not made gives null.
QfxShell* ViewShellManager::Implementation::GetShell(ShellId nId) const
{
    std::lock_guard aGuard(maMutex);
    for (const ShellDescriptor& r : maActiveViewShells)
        if (r.mnId == nId && r.mpShell)
            return r.mpShell;
    for (const auto& rEntry : maActiveSubShells)
        for (const ShellDescriptor& r : rEntry.second)
            if (r.mnId == nId && r.mpShell)
                return r.mpShell;
    return nullptr;
}

void ViewShellManager::Implementation::SetUndoManager(QfxUndoManager* pOld, QfxUndoManager* pNew)
{
    std::lock_guard aGuard(maMutex);
    // Walks the real stack from the top until the base returns null. Shells that use some other
    // undo manager keep it.
    for (sal_uInt16 n = 0; QfxShell* pShell = mrBase.GetSubShell(n); ++n)
        if (pShell->GetUndoManager() == pOld)
            pShell->SetUndoManager(pNew);
}

// An unlock without a matching lock leaves the count at zero and still rebuilds the stack.
void ViewShellManager::Implementation::UnlockUpdate()
{
    std::lock_guard aGuard(maMutex);
    if (mnUpdateLockCount > 0)
        --mnUpdateLockCount;
    if (mnUpdateLockCount == 0)
        updateShellStack();
}

void ViewShellManager::Implementation::Shutdown()
{
    std::lock_guard aGuard(maMutex);
    if (!maActiveViewShells.empty())
    {
        // Keeps the count above zero, so the nested unlocks in DeactivateShell do not rebuild the
        // stack for each shell; one rebuild follows at the end with no active shells left.
        LockUpdate();
        while (!maActiveViewShells.empty())
        {
            // Either branch removes the front entry, which is what ends the loop. An entry without
            // a shell is popped by hand because DeactivateShell ignores null.
            QfxShell* pShell = maActiveViewShells.front().mpShell;
            if (pShell)
                DeactivateShell(pShell);
            else
                maActiveViewShells.pop_front();
        }
        UnlockUpdate();
    }
    mrBase.RemoveSubShell();
    maShellFactories.clear();
}

// ---- the stack ---------------------------------------------------------------------------

void ViewShellManager::Implementation::createSubShells()
{
    for (const ShellDescriptor& rActive : maActiveViewShells)
    {
        auto itList = maActiveSubShells.find(rActive.mpShell);
        if (itList == maActiveSubShells.end())
            continue;
        auto itFactories = maShellFactories.find(rActive.mpShell);
        for (ShellDescriptor& rSub : itList->second)
        {
            // A shell once made is kept across rebuilds. One that no factory could make stays null
            // and is tried again at the next rebuild.
            if (rSub.mpShell || itFactories == maShellFactories.end())
                continue;
            // A factory may register others while it works: ask a copy of the list.
            const std::vector<SharedShellFactory> aFactories = itFactories->second;
            // The first factory that returns a shell wins and is noted as the one to release it.
            for (const SharedShellFactory& rFactory : aFactories)
                if (QfxShell* pShell = rFactory->CreateShell(rSub.mnId, nullptr, nullptr))
                {
                    rSub.mpShell = pShell;
                    rSub.mpFactory = rFactory;
                    break;
                }
        }
    }
}

// Fills rStack from bottom to top, so the lists, whose front is the top, are walked backwards.
// With A above B, sub shells s1 above s2 under B, and form shell F above its parent B, the result
// is B, F, s2, s1, A.
void ViewShellManager::Implementation::gatherWantedStack(std::vector<QfxShell*>& rStack) const
{
    for (auto it = maActiveViewShells.rbegin(); it != maActiveViewShells.rend(); ++it)
    {
        QfxShell* pShell = it->mpShell;
        const bool bFormParent =
            mpFormShell && pShell == static_cast<const QfxShell*>(mpFormShellParent);
        if (bFormParent && !mbFormShellAboveParent)
            rStack.push_back(mpFormShell);
        if (pShell)
            rStack.push_back(pShell);
        if (bFormParent && mbFormShellAboveParent)
            rStack.push_back(mpFormShell);
        auto itList = maActiveSubShells.find(pShell);
        if (itList == maActiveSubShells.end())
            continue;
        // A form shell that is also listed as a sub shell is skipped here, so that it does not
        // enter the stack twice.
        for (auto itSub = itList->second.rbegin(); itSub != itList->second.rend(); ++itSub)
            if (itSub->mpShell && itSub->mpShell != mpFormShell)
                rStack.push_back(itSub->mpShell);
    }
}

void ViewShellManager::Implementation::flushDispatcher()
{
    if (QfxViewFrame* pFrame = mrBase.GetViewFrame())
        if (!pFrame->GetDispatcher()->IsUpdated())
            pFrame->GetDispatcher()->Flush();
}

// Leaves the common lower part of the stack in place and exchanges only what lies above it. Shells
// that do not change are therefore neither removed nor added again.
void ViewShellManager::Implementation::updateShellStack()
{
    // Read before anything changes, so that a new top shell without an undo manager can take over
    // the old top's.
    QfxShell* pOldTop = mrBase.GetSubShell(0);
    QfxUndoManager* pUndoManager = pOldTop ? pOldTop->GetUndoManager() : nullptr;

    createSubShells();
    std::vector<QfxShell*> aWanted;
    gatherWantedStack(aWanted);

    std::vector<QfxShell*> aCurrent;
    // The base counts from the top, with 0 as the topmost shell; reading from the highest index
    // down gives the same bottom-to-top order as aWanted.
    for (sal_uInt16 n = mrBase.GetSubShellCount(); n > 0; --n)
        aCurrent.push_back(mrBase.GetSubShell(sal_uInt16(n - 1)));

    // With A, B, C on the stack and A, D wanted, nCommon becomes 1: C and B are removed, in that
    // order, and D is added.
    size_t nCommon = 0;
    while (nCommon < aWanted.size() && nCommon < aCurrent.size() &&
           aWanted[nCommon] == aCurrent[nCommon])
        ++nCommon;

    for (size_t n = aCurrent.size(); n > nCommon; --n)
        mrBase.RemoveSubShell(aCurrent[n - 1]);

    // Adding a shell can lead back into this function. The inner run sets the flag to true when it
    // is done, and going on with the outer list would then add shells a second time.
    mbShellStackIsUpToDate = false;
    for (size_t n = nCommon; n < aWanted.size(); ++n)
    {
        mrBase.AddSubShell(*aWanted[n]);
        if (mbShellStackIsUpToDate)
            break; // a nested rebuild did the rest
    }
    mbShellStackIsUpToDate = true;

    flushDispatcher();
    mpTopShell = mrBase.GetSubShell(0);
    if (mpTopShell && !mpTopShell->GetUndoManager() && pUndoManager)
        mpTopShell->SetUndoManager(pUndoManager);
}

// Removes the shell and everything above it; a shell that is not on the stack changes nothing. The
// ones above stay in the lists, so the next rebuild puts them back if they are still wanted.
void ViewShellManager::Implementation::takeShellsFromStack(const QfxShell* pShell)
{
    sal_uInt16 nLevel = 0;
    while (mrBase.GetSubShell(nLevel) && mrBase.GetSubShell(nLevel) != pShell)
        ++nLevel;
    if (!mrBase.GetSubShell(nLevel))
        return;

    QfxShell* pTop = mrBase.GetSubShell(0);
    QfxUndoManager* pUndoManager = pTop ? pTop->GetUndoManager() : nullptr;
    // All affected shells are deactivated while the stack is still whole, and removal starts only
    // afterwards. With C, B, A from the top and B to be taken, nLevel is 1: C and B are
    // deactivated and removed, and A stays.
    for (sal_uInt16 n = 0; n <= nLevel; ++n)
        if (QfxShell* p = mrBase.GetSubShell(n))
            p->Deactivate(true);
    while (QfxShell* p = mrBase.GetSubShell(0))
    {
        mrBase.RemoveSubShell(p);
        if (p == pShell)
            break;
    }
    flushDispatcher();
    mpTopShell = mrBase.GetSubShell(0);
    if (mpTopShell && !mpTopShell->GetUndoManager() && pUndoManager)
        mpTopShell->SetUndoManager(pUndoManager);
}

void ViewShellManager::Implementation::destroyViewShell(const ShellDescriptor& rDescriptor)
{
    // The window may have been destroyed before its shell is deactivated, so it is tested before
    // the listener is removed.
    if (rDescriptor.mpListenedWindow && ::Window::IsAlive(rDescriptor.mpListenedWindow))
        rDescriptor.mpListenedWindow->RemoveEventListener(
            LINK(this, Implementation, WindowEventHandler));
    // Factories are keyed by the shell's address; leaving them would hand them to a later shell
    // created at the same address.
    maShellFactories.erase(rDescriptor.mpShell);
    if (rDescriptor.mpFactory && rDescriptor.mpShell)
        rDescriptor.mpFactory->ReleaseShell(rDescriptor.mpShell);
}

void ViewShellManager::Implementation::destroySubShell(const ShellDescriptor& rDescriptor)
{
    if (rDescriptor.mpFactory && rDescriptor.mpShell)
        rDescriptor.mpFactory->ReleaseShell(rDescriptor.mpShell);
}

// Gaining the focus moves the shell of that window to the top, and other window events are
// ignored.
IMPL_LINK(ViewShellManager::Implementation, WindowEventHandler, VclWindowEvent*, pEvent)
{
    if (!pEvent || pEvent->GetId() != VCLEVENT_WINDOW_GETFOCUS)
        return 0;
    for (const ShellDescriptor& r : maActiveViewShells)
        if (r.mpListenedWindow == pEvent->GetWindow())
        {
            // MoveToTop reorders the list being walked, so the loop must end right after it.
            MoveToTop(*r.mpShell);
            break;
        }
    return 0;
}
} // namespace qd
