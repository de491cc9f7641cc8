// The tool bar manager: the groups of tool bars and object bar shells, the rules that fill them,
// and the changes applied to the layout manager in two steps.

#include <viewshell/toolbarmanager.hxx>

#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <view/view.hxx>
#include <slots/toolbarnames.hxx>
#include <viewshell/eventmultiplexer.hxx>

#include <cppo/exception.hxx>
#include <appframe/docfile.hxx>
#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/extrusionbar.hxx>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace beans = com::tav::quor::beans;
using rtl::OUString;
using tools::EventMultiplexerEvent;

namespace
{
// The order matters: RequestedList walks the groups in this order, so new tool bars are requested
// for the view first, then for the selection, then for the master view.
constexpr ToolBarManager::ToolBarGroup ALL_GROUPS[] = {
    ToolBarManager::ViewGroup, ToolBarManager::SelectionGroup, ToolBarManager::MasterGroup};
constexpr ToolBarManager::ShellId BEZIER_OBJECT_BAR_SHELL = 23015;
constexpr ToolBarManager::ShellId TEXT_OBJECT_BAR_SHELL = 23016;
constexpr ToolBarManager::ShellId TABLE_OBJECT_BAR_SHELL = 23018;
constexpr ToolBarManager::ShellId GRAPHIC_OBJECT_BAR_SHELL = 23030;
constexpr ToolBarManager::ShellId MEDIA_OBJECT_BAR_SHELL = 23031;
constexpr ToolBarManager::ShellId EXTRUSION_BAR_SHELL = 10986;
constexpr ToolBarManager::ShellId FONTWORK_BAR_SHELL = 10987;

// Locks the layout manager while it lives; locks nest there.
class LayoutManagerLock
{
public:
    // The lock copies the reference, so it unlocks the very manager it locked, even when the owner
    // has cleared or replaced its own reference in between. An empty reference gives a lock that
    // does nothing.
    explicit LayoutManagerLock(const orv::Reference<frame::XLayoutManager>& rxLayouter)
        : mxLayouter(rxLayouter)
    {
        if (mxLayouter.is())
            mxLayouter->lock();
    }
    ~LayoutManagerLock()
    {
        if (mxLayouter.is())
            mxLayouter->unlock();
    }
    LayoutManagerLock(const LayoutManagerLock&) = delete;
    LayoutManagerLock& operator=(const LayoutManagerLock&) = delete;

private:
    orv::Reference<frame::XLayoutManager> mxLayouter;
};

// An object bar shell together with the group that asked for it. As the order ignores the group, a
// set lookup finds a shell under any group, and callers that care must compare meGroup themselves.
struct ShellDescriptor
{
    ToolBarManager::ShellId mnId;
    ToolBarManager::ToolBarGroup meGroup;
    // A shell id stands in at most one group: the sets compare by id alone.
    bool operator<(const ShellDescriptor& r) const { return mnId < r.mnId; }
};
typedef std::set<ShellDescriptor> ShellDescriptorSet;
} // namespace

// The rules that fill the groups from the main view shell and from object bar shells.
class ToolBarRules
{
public:
    // The rules keep a shared pointer to the manager whose implementation contains them. That
    // cycle lasts until ToolBarManager::Shutdown drops the implementation.
    ToolBarRules(const std::shared_ptr<ToolBarManager>& rpToolBarManager,
                 const std::shared_ptr<ViewShellManager>& rpViewShellManager)
        : mpToolBarManager(rpToolBarManager), mpViewShellManager(rpViewShellManager)
    {
    }

    // Refills everything from the present state of the base. The selection has to come second,
    // because MainViewShellChanged empties all groups, the selection's included.
    void Update(ViewShellBase& rBase)
    {
        const std::shared_ptr<ViewShell> pMainViewShell(rBase.GetMainViewShell());
        MainViewShellChanged(pMainViewShell ? pMainViewShell->GetShellType() : ViewShell::ST_NONE);
        if (pMainViewShell && pMainViewShell->GetView())
            SelectionHasChanged(*pMainViewShell, *pMainViewShell->GetView());
    }

    // Starts from empty groups and fills only the view group, so whoever calls this must add the
    // master and selection entries afterwards.
    void MainViewShellChanged(ViewShell::ShellType eShellType)
    {
        // The tool bar lock is built first and therefore released last, after the lock on the
        // shell stack.
        const ToolBarManager::UpdateLock aToolBarManagerLock(mpToolBarManager);
        const ViewShellManager::UpdateLock aViewShellManagerLock(mpViewShellManager);
        mpToolBarManager->ResetAllGroups();
        for (const OUString& rsName : GetMainViewShellToolBars(eShellType))
            mpToolBarManager->AddToolBar(ToolBarManager::ViewGroup, rsName);
        if (eShellType == ViewShell::ST_OUTLINE)
            mpToolBarManager->AddObjectBarShell(ToolBarManager::ViewGroup, TEXT_OBJECT_BAR_SHELL);
    }

    // Does the work of the overload above and then adds what only the shell itself can tell, its
    // edit mode. The outer locks span both steps, so they are applied together.
    void MainViewShellChanged(const ViewShell& rMainViewShell)
    {
        const ToolBarManager::UpdateLock aToolBarManagerLock(mpToolBarManager);
        const ViewShellManager::UpdateLock aViewShellManagerLock(mpViewShellManager);
        const ViewShell::ShellType eType = rMainViewShell.GetShellType();
        MainViewShellChanged(eType);
        if (eType != ViewShell::ST_DRAW && eType != ViewShell::ST_IMPRESS &&
            eType != ViewShell::ST_NOTES)
            return;
        // The edit mode is reached through a separate interface. A shell that does not implement
        // it gives null here and gets no master tool bar.
        const auto* pDrawViewShell = dynamic_cast<const DrawShellAccess*>(&rMainViewShell);
        if (pDrawViewShell != nullptr && pDrawViewShell->GetEditMode() == EM_MASTERPAGE)
            mpToolBarManager->AddToolBar(ToolBarManager::MasterGroup, MasterViewToolBarName);
    }

    // Rebuilds the selection group from nothing on each call: first by the context of the view,
    // then with bars that depend on the marked objects or the edit mode. A context without a case
    // of its own starts with an empty group.
    void SelectionHasChanged(const ViewShell& rViewShell, const QdrView& rView)
    {
        const ToolBarManager::UpdateLock aLock(mpToolBarManager);
        // Nothing in this method releases this lock. Update drops it when the last update lock
        // goes, whether or not there was anything to apply.
        mpToolBarManager->HoldShellStackLock();
        const bool bTextEdit = rView.IsTextEdit();
        constexpr ToolBarManager::ToolBarGroup eGroup = ToolBarManager::SelectionGroup;
        mpToolBarManager->ResetGroup(eGroup);
        switch (rView.GetContext())
        {
        // While text is edited the text bar takes the place of the bar for the object, here and in
        // the media case.
        case QDRCONTEXT_GRAPHIC:
            if (bTextEdit)
                mpToolBarManager->AddObjectBarShell(eGroup, TEXT_OBJECT_BAR_SHELL);
            else
                mpToolBarManager->SetObjectBarShell(eGroup, GRAPHIC_OBJECT_BAR_SHELL);
            break;
        case QDRCONTEXT_MEDIA:
            if (bTextEdit)
                mpToolBarManager->AddObjectBarShell(eGroup, TEXT_OBJECT_BAR_SHELL);
            else
                mpToolBarManager->SetObjectBarShell(eGroup, MEDIA_OBJECT_BAR_SHELL);
            break;
        case QDRCONTEXT_TABLE:
            // Set empties the group before it adds, so it must precede the Add for the text bar.
            // In the other order the text bar would be lost.
            mpToolBarManager->SetObjectBarShell(eGroup, TABLE_OBJECT_BAR_SHELL);
            mpToolBarManager->AddObjectBarShell(eGroup, TEXT_OBJECT_BAR_SHELL);
            break;
        case QDRCONTEXT_STANDARD:
        case QDRCONTEXT_POINTEDIT:
        case QDRCONTEXT_GLUEPOINTEDIT:
            if (bTextEdit)
                mpToolBarManager->AddObjectBarShell(eGroup, TEXT_OBJECT_BAR_SHELL);
            else if (rViewShell.GetShellType() >= ViewShell::ST_DRAW &&
                     rViewShell.GetShellType() <= ViewShell::ST_HANDOUT)
                mpToolBarManager->SetToolBar(eGroup, DrawingObjectBarName);
            break;
        }
        sal_uInt32 nFontworkStatus = 0;
        // From here on bars are only added, next to those chosen by the context. A Set call placed
        // here would wipe out the choice made in the switch.
        if (qvx::checkForSelectedCustomShapes(&rView, true))
            mpToolBarManager->AddObjectBarShell(eGroup, EXTRUSION_BAR_SHELL);
        if (qvx::checkForSelectedFontWork(&rView, nFontworkStatus))
            mpToolBarManager->AddObjectBarShell(eGroup, FONTWORK_BAR_SHELL);
        if (rView.GetContext() == QDRCONTEXT_POINTEDIT)
            mpToolBarManager->AddObjectBarShell(eGroup, BEZIER_OBJECT_BAR_SHELL);
        // The glue point function's bar stays while its function marks objects.
        if (rView.IsGluePointEditMode() && !bTextEdit)
            mpToolBarManager->AddToolBar(eGroup, GluePointsObjectBarName);
    }

    // Adds the tool bar that belongs to a shell to the same group. The ids defined above all fit
    // into 16 bits, so the cast keeps their values. A shell with an empty tool bar name is
    // activated without a tool bar.
    void SubShellAdded(ToolBarManager::ToolBarGroup eGroup, ToolBarManager::ShellId nShellId)
    {
        const OUString sName(GetObjectBarToolBarName(static_cast<sal_uInt16>(nShellId)));
        if (!sName.isEmpty())
            mpToolBarManager->AddToolBar(eGroup, sName);
    }

    void SubShellRemoved(ToolBarManager::ToolBarGroup eGroup, ToolBarManager::ShellId nShellId)
    {
        const OUString sName(GetObjectBarToolBarName(static_cast<sal_uInt16>(nShellId)));
        if (!sName.isEmpty())
            mpToolBarManager->RemoveToolBar(eGroup, sName);
    }

private:
    std::shared_ptr<ToolBarManager> mpToolBarManager;
    std::shared_ptr<ViewShellManager> mpViewShellManager;
};

// Keeps two pairs of states: what is wanted (maToolBarList, maWantedShells) and what has been
// applied (maShownList, maCurrentShells). Changes touch the wanted side and set a pending flag.
// When the last lock goes, Update destroys surplus tool bars and adjusts the shells at once, then
// posts UpdateCallback, which requests the new tool bars. All of this needs a valid state and a
// layout manager; until then the flags stay set.
class ToolBarManager::Implementation
{
public:
    Implementation(ViewShellBase& rBase,
                   const std::shared_ptr<tools::EventMultiplexer>& rpMultiplexer,
                   const std::shared_ptr<ViewShellManager>& rpViewShellManager,
                   const std::shared_ptr<ToolBarManager>& rpToolBarManager);
    ~Implementation();

    void ResetGroup(ToolBarGroup eGroup);
    void AddToolBar(ToolBarGroup eGroup, const OUString& rsName);
    void RemoveToolBar(ToolBarGroup eGroup, const OUString& rsName);
    void AddObjectBarShell(ToolBarGroup eGroup, ShellId nId);
    void RemoveObjectBarShell(ToolBarGroup eGroup, ShellId nId);
    void LockUpdates();
    void UnlockUpdates();
    void HoldShellStackLock();
    void PreUpdate();
    // Posts UpdateCallback without setting a pending flag, so the callback does only what earlier
    // changes left to do.
    void RequestAsyncUpdate();
    // Drops the record without calling the layout manager. PostUpdate then takes every wanted tool
    // bar as not shown and requests it again, but only once mbPostUpdatePending is set. PreUpdate
    // can no longer destroy the forgotten ones.
    void ForgetShownToolBars() { maShownList.clear(); }
    ToolBarRules& GetToolBarRules() { return maToolBarRules; }

private:
    DECL_LINK(UpdateCallback, void*);
    DECL_LINK(EventMultiplexerCallback, EventMultiplexerEvent*);
    DECL_LINK(SetValidCallback, void*);

    void SetValid(bool bValid);
    void PostUpdate();
    void Update(std::unique_ptr<LayoutManagerLock> pLocalLayouterLock);
    void UpdateShells();
    bool IsViewerMode() const;
    std::vector<OUString> RequestedList() const;

    // Recursive because guarded methods call each other: UnlockUpdates runs Update, which can run
    // SetValid, which locks and unlocks again.
    std::recursive_mutex maMutex;
    ViewShellBase& mrBase;
    std::shared_ptr<tools::EventMultiplexer> mpEventMultiplexer;
    std::shared_ptr<ViewShellManager> mpViewShellManager;
    // Follows the attaching and detaching of the controller. While it is false, groups can be
    // filled but nothing reaches the layout manager.
    bool mbIsValid = false;
    // Tool bar names by group, in the order they were added. A name stands at most once in a group
    // but may stand in several groups.
    std::map<sal_Int32, std::vector<OUString>> maToolBarList;
    // One entry per request made, so a tool bar wanted by two groups can stand here twice.
    std::vector<OUString> maShownList;
    ShellDescriptorSet maWantedShells;
    ShellDescriptorSet maCurrentShells;
    orv::Reference<frame::XLayoutManager> mxLayouter;
    sal_Int32 mnLockCount = 0;
    bool mbPreUpdatePending = false;
    bool mbPostUpdatePending = false;
    // Held from the first LockUpdates to the last UnlockUpdates, which passes it on to Update.
    std::unique_ptr<LayoutManagerLock> mpSynchronousLayouterLock;
    // Held from Update until UpdateCallback has made its requests, so that the layout does not
    // change between the removal of old tool bars and the arrival of new ones.
    std::unique_ptr<LayoutManagerLock> mpAsynchronousLayouterLock;
    std::unique_ptr<ViewShellManager::UpdateLock> mpViewShellManagerLock;
    // Zero means that no call is posted. The callbacks and the places that remove an event must
    // reset these ids, or no further call would be posted.
    sal_uInt32 mnPendingUpdateCall = 0;
    sal_uInt32 mnPendingSetValidCall = 0;
    ToolBarRules maToolBarRules;
};

// ---- ToolBarManager ----

ToolBarManager::ToolBarManager() = default;

ToolBarManager::~ToolBarManager() = default;

// The manager must exist as a shared pointer before its implementation is made, because the rules
// inside store that pointer and the public methods use shared_from_this.
std::shared_ptr<ToolBarManager>
ToolBarManager::Create(ViewShellBase& rBase,
                       const std::shared_ptr<tools::EventMultiplexer>& rpMultiplexer,
                       const std::shared_ptr<ViewShellManager>& rpViewShellManager)
{
    std::shared_ptr<ToolBarManager> pManager(new ToolBarManager());
    pManager->mpImpl.reset(new Implementation(rBase, rpMultiplexer, rpViewShellManager, pManager));
    return pManager;
}

// Breaks the cycle between the manager and its rules; without this call neither would be
// destroyed. The methods below find no implementation afterwards and do nothing.
void ToolBarManager::Shutdown()
{
    mpImpl.reset();
}

void ToolBarManager::ResetGroup(ToolBarGroup eGroup)
{
    if (!mpImpl)
        return;
    // Each changing method takes its own lock. A single call is thus applied when it returns,
    // while a call made inside an outer lock waits for that one.
    const UpdateLock aLock(shared_from_this());
    mpImpl->ResetGroup(eGroup);
}

void ToolBarManager::ResetAllGroups()
{
    if (!mpImpl)
        return;
    const UpdateLock aLock(shared_from_this());
    for (const ToolBarGroup eGroup : ALL_GROUPS)
        mpImpl->ResetGroup(eGroup);
}

void ToolBarManager::AddToolBar(ToolBarGroup eGroup, const OUString& rsToolBarName)
{
    if (!mpImpl)
        return;
    const UpdateLock aLock(shared_from_this());
    mpImpl->AddToolBar(eGroup, rsToolBarName);
}

void ToolBarManager::RemoveToolBar(ToolBarGroup eGroup, const OUString& rsToolBarName)
{
    if (!mpImpl)
        return;
    const UpdateLock aLock(shared_from_this());
    mpImpl->RemoveToolBar(eGroup, rsToolBarName);
}

// Replaces the content of the group in one step. If the group held A and A is set again, the reset
// only marks a removal as pending; by the time PreUpdate compares the lists A is wanted again, so
// it is not destroyed.
void ToolBarManager::SetToolBar(ToolBarGroup eGroup, const OUString& rsToolBarName)
{
    if (!mpImpl)
        return;
    const UpdateLock aLock(shared_from_this());
    mpImpl->ResetGroup(eGroup);
    mpImpl->AddToolBar(eGroup, rsToolBarName);
}

void ToolBarManager::AddObjectBarShell(ToolBarGroup eGroup, ShellId nToolBarId)
{
    if (!mpImpl)
        return;
    const UpdateLock aLock(shared_from_this());
    mpImpl->AddObjectBarShell(eGroup, nToolBarId);
}

void ToolBarManager::RemoveObjectBarShell(ToolBarGroup eGroup, ShellId nToolBarId)
{
    if (!mpImpl)
        return;
    const UpdateLock aLock(shared_from_this());
    mpImpl->RemoveObjectBarShell(eGroup, nToolBarId);
}

void ToolBarManager::SetObjectBarShell(ToolBarGroup eGroup, ShellId nToolBarId)
{
    if (!mpImpl)
        return;
    const UpdateLock aLock(shared_from_this());
    mpImpl->ResetGroup(eGroup);
    mpImpl->AddObjectBarShell(eGroup, nToolBarId);
}

void ToolBarManager::LockUpdates()
{
    if (mpImpl)
        mpImpl->LockUpdates();
}

// A lock that outlives Shutdown finds no implementation and has nothing to count down.
void ToolBarManager::UnlockUpdates()
{
    if (mpImpl)
        mpImpl->UnlockUpdates();
}

void ToolBarManager::HoldShellStackLock()
{
    if (mpImpl)
        mpImpl->HoldShellStackLock();
}

// Destroys surplus tool bars at once, even under a lock, since PreUpdate does not look at the lock
// count. Additions still wait for the update.
void ToolBarManager::ApplyRemovals()
{
    if (mpImpl)
        mpImpl->PreUpdate();
}

void ToolBarManager::RequestAsyncUpdate()
{
    if (mpImpl)
        mpImpl->RequestAsyncUpdate();
}

void ToolBarManager::ForgetShownToolBars()
{
    if (mpImpl)
        mpImpl->ForgetShownToolBars();
}

void ToolBarManager::OnMainViewShellChanged(ViewShell::ShellType eShellType)
{
    if (mpImpl)
        mpImpl->GetToolBarRules().MainViewShellChanged(eShellType);
}

void ToolBarManager::SelectionHasChanged(const ViewShell& rViewShell, const QdrView& rView)
{
    if (mpImpl)
        mpImpl->GetToolBarRules().SelectionHasChanged(rViewShell, rView);
}

// Unlike the overload with a type, this one can also fill the master group, as it has the shell to
// ask.
void ToolBarManager::OnMainViewShellChanged(const ViewShell& rMainViewShell)
{
    if (mpImpl)
        mpImpl->GetToolBarRules().MainViewShellChanged(rMainViewShell);
}

// ---- Implementation ----

ToolBarManager::Implementation::Implementation(
    ViewShellBase& rBase, const std::shared_ptr<tools::EventMultiplexer>& rpMultiplexer,
    const std::shared_ptr<ViewShellManager>& rpViewShellManager,
    const std::shared_ptr<ToolBarManager>& rpToolBarManager)
    : mrBase(rBase), mpEventMultiplexer(rpMultiplexer), mpViewShellManager(rpViewShellManager),
      maToolBarRules(rpToolBarManager, rpViewShellManager)
{
    // Only listens here. The state stays invalid until a controller is attached, so nothing is
    // shown before that.
    if (mpEventMultiplexer)
        mpEventMultiplexer->AddEventListener(
            LINK(this, ToolBarManager::Implementation, EventMultiplexerCallback),
            EventMultiplexerEvent::EventControllerAttached |
                EventMultiplexerEvent::EventControllerDetached);
}

// The listener and the posted calls all point to this object, so they must be withdrawn before it
// goes, or they would run on freed memory.
ToolBarManager::Implementation::~Implementation()
{
    if (mpEventMultiplexer)
        mpEventMultiplexer->RemoveEventListener(
            LINK(this, ToolBarManager::Implementation, EventMultiplexerCallback));
    if (mnPendingUpdateCall != 0)
        Application::RemoveUserEvent(mnPendingUpdateCall);
    if (mnPendingSetValidCall != 0)
        Application::RemoveUserEvent(mnPendingSetValidCall);
    // The shell stack and the layout manager may update now.
    mpViewShellManagerLock.reset();
    mpAsynchronousLayouterLock.reset();
    mpSynchronousLayouterLock.reset();
    mxLayouter.clear();
}

// When any link from the view frame to the medium is absent, the answer is false and the normal
// tool bars apply.
bool ToolBarManager::Implementation::IsViewerMode() const
{
    QfxViewFrame* pFrame = mrBase.GetViewFrame();
    QfxObjectShell* pObjectShell = pFrame ? pFrame->GetObjectShell() : nullptr;
    QfxMedium* pMedium = pObjectShell ? pObjectShell->GetMedium() : nullptr;
    return pMedium && pMedium->IsViewOnly();
}

// Switches between the working and the idle state; a call that does not change the state returns
// at once. The lock around the switch lets the new groups be applied together in UnlockUpdates.
void ToolBarManager::Implementation::SetValid(bool bValid)
{
    const std::lock_guard aGuard(maMutex);
    if (mbIsValid == bValid)
        return;
    LockUpdates();
    mbIsValid = bValid;
    if (mbIsValid)
    {
        orv::Reference<frame::XFrame> xFrame;
        if (QfxViewFrame* pViewFrame = mrBase.GetViewFrame())
            xFrame = pViewFrame->GetFrame().GetFrameInterface();
        try
        {
            // Without a view frame the frame reference is empty, the query yields nothing and
            // mxLayouter stays as it is.
            const orv::Reference<beans::XPropertySet> xFrameProperties(xFrame, orv::QUERY);
            if (xFrameProperties.is())
                xFrameProperties->getPropertyValue(u"LayoutManager") >>= mxLayouter;
        }
        catch (const orv::RuntimeException&)
        {
            // Without a layout manager the groups are kept and applied with the next one.
            cppo::logDroppedException();
        }
        // Runs while updates are locked, so the rules only fill the groups here. The unlock at the
        // end applies them.
        GetToolBarRules().Update(mrBase);
    }
    else
    {
        for (const ToolBarGroup eGroup : ALL_GROUPS)
            ResetGroup(eGroup);
        // The lock taken above has its own reference to the layout manager and can still unlock it
        // after this line.
        mxLayouter.clear();
    }
    UnlockUpdates();
}

// Changes only the wanted state and leaves the applying to a later update. This lets callers
// refill a group before anything is compared.
void ToolBarManager::Implementation::ResetGroup(ToolBarGroup eGroup)
{
    const std::lock_guard aGuard(maMutex);
    maToolBarList.erase(eGroup);
    // The set is ordered by id, so the shells of a group are not adjacent and the whole set has to
    // be walked.
    for (auto it = maWantedShells.begin(); it != maWantedShells.end();)
        it = it->meGroup == eGroup ? maWantedShells.erase(it) : std::next(it);
    mbPreUpdatePending = true;
}

void ToolBarManager::Implementation::AddToolBar(ToolBarGroup eGroup, const OUString& rsName)
{
    const std::lock_guard aGuard(maMutex);
    // In viewer mode only the viewer's tool bar, outside it every other one.
    if (IsViewerMode() != (rsName == ViewerToolBarName))
        return;
    // A name already in this group is not added twice, but the same name in another group does not
    // count here. PostUpdate deals with such repeats.
    std::vector<OUString>& rList = maToolBarList[eGroup];
    if (std::find(rList.begin(), rList.end(), rsName) == rList.end())
        rList.push_back(rsName);
    mbPostUpdatePending = true;
    if (mnLockCount == 0)
        PostUpdate();
}

// Takes the name out of this group only. PreUpdate leaves the tool bar in place as long as another
// group still wants it.
void ToolBarManager::Implementation::RemoveToolBar(ToolBarGroup eGroup, const OUString& rsName)
{
    const std::lock_guard aGuard(maMutex);
    const auto itGroup = maToolBarList.find(eGroup);
    if (itGroup == maToolBarList.end())
        return;
    std::vector<OUString>& rList = itGroup->second;
    const auto it = std::find(rList.begin(), rList.end(), rsName);
    if (it == rList.end())
        return;
    rList.erase(it);
    mbPreUpdatePending = true;
    if (mnLockCount == 0)
        PreUpdate();
}

void ToolBarManager::Implementation::AddObjectBarShell(ToolBarGroup eGroup, ShellId nId)
{
    // Shells are stacked on the main view shell, so without one neither the shell nor its tool bar
    // is recorded.
    if (!mrBase.GetMainViewShell())
        return;
    {
        const std::lock_guard aGuard(maMutex);
        // The lookup ignores the group. If 23016 is wanted by the view group and now comes from
        // the selection group, the old entry must go first, since insert leaves an existing
        // element with the same id untouched, old group included.
        const auto it = maWantedShells.find(ShellDescriptor{nId, eGroup});
        if (it != maWantedShells.end() && it->meGroup != eGroup)
            maWantedShells.erase(it);
        maWantedShells.insert(ShellDescriptor{nId, eGroup});
    }
    GetToolBarRules().SubShellAdded(eGroup, nId);
}

void ToolBarManager::Implementation::RemoveObjectBarShell(ToolBarGroup eGroup, ShellId nId)
{
    if (!mrBase.GetMainViewShell())
        return;
    GetToolBarRules().SubShellRemoved(eGroup, nId);
    const std::lock_guard aGuard(maMutex);
    const auto it = maWantedShells.find(ShellDescriptor{nId, eGroup});
    // The entry found may have moved to another group since. Then only the tool bar name was taken
    // from this group, and the shell stays wanted.
    if (it != maWantedShells.end() && it->meGroup == eGroup)
        maWantedShells.erase(it);
}

// Locks nest by count, and only the first one locks the layout manager. A layout manager obtained
// later, under the same lock, is not covered by it.
void ToolBarManager::Implementation::LockUpdates()
{
    const std::lock_guard aGuard(maMutex);
    if (mnLockCount == 0)
        mpSynchronousLayouterLock.reset(new LayoutManagerLock(mxLayouter));
    ++mnLockCount;
}

void ToolBarManager::Implementation::UnlockUpdates()
{
    const std::lock_guard aGuard(maMutex);
    if (mnLockCount == 0)
        return; // unbalanced: nothing to release
    --mnLockCount;
    // The move empties the member before Update runs, so a nested LockUpdates inside Update can
    // store a new lock there.
    if (mnLockCount == 0)
        Update(std::move(mpSynchronousLayouterLock));
}

// Not counted: further calls keep the one lock already held. It lasts until the next Update that
// finds no update lock, so a call made outside an update lock keeps the shell stack locked until
// then.
void ToolBarManager::Implementation::HoldShellStackLock()
{
    if (!mpViewShellManagerLock)
        mpViewShellManagerLock.reset(new ViewShellManager::UpdateLock(mpViewShellManager));
}

// Joins the groups and keeps repeats: a name wanted by two groups appears twice, which PostUpdate
// relies on.
std::vector<OUString> ToolBarManager::Implementation::RequestedList() const
{
    std::vector<OUString> aList;
    for (const ToolBarGroup eGroup : ALL_GROUPS)
        if (const auto it = maToolBarList.find(eGroup); it != maToolBarList.end())
            aList.insert(aList.end(), it->second.begin(), it->second.end());
    return aList;
}

void ToolBarManager::Implementation::PreUpdate()
{
    const std::lock_guard aGuard(maMutex);
    // Returning here leaves the flag set, so the removals are made up for once the state is valid
    // and a layout manager is there.
    if (!mbIsValid || !mbPreUpdatePending || !mxLayouter.is())
        return;
    mbPreUpdatePending = false;
    // What no group asks for any more, once per entry of the shown list.
    const std::vector<OUString> aRequested(RequestedList());
    // Collected first because the loop below erases from maShownList, which would invalidate an
    // iteration over it.
    std::vector<OUString> aToBeRemoved;
    for (const OUString& rsName : maShownList)
        if (std::find(aRequested.begin(), aRequested.end(), rsName) == aRequested.end())
            aToBeRemoved.push_back(rsName);
    for (const OUString& rsName : aToBeRemoved)
    {
        mxLayouter->destroyElement(GetToolBarResourceURL(rsName));
        maShownList.erase(std::find(maShownList.begin(), maShownList.end(), rsName));
    }
}

void ToolBarManager::Implementation::PostUpdate()
{
    const std::lock_guard aGuard(maMutex);
    if (!mbIsValid || !mbPostUpdatePending || !mxLayouter.is())
        return;
    mbPostUpdatePending = false;
    // Each occurrence that the shown list does not cover yet.
    const std::vector<OUString> aRequested(RequestedList());
    // A working copy from which each match is struck out. With A, A and B wanted and A shown, the
    // first A uses up the shown one, and the second A and B are requested.
    std::vector<OUString> aShown(maShownList);
    std::vector<OUString> aToBeRequested;
    for (const OUString& rsName : aRequested)
    {
        const auto it = std::find(aShown.begin(), aShown.end(), rsName);
        if (it != aShown.end())
            aShown.erase(it);
        else
            aToBeRequested.push_back(rsName);
    }
    for (const OUString& rsName : aToBeRequested)
    {
        mxLayouter->requestElement(GetToolBarResourceURL(rsName));
        maShownList.push_back(rsName);
    }
}

// Brings the shell stack in line with the wanted set by comparing ids. A shell that only moved
// from one group to another is therefore neither deactivated nor activated again. Surplus shells
// go before new ones come.
void ToolBarManager::Implementation::UpdateShells()
{
    const std::shared_ptr<ViewShell> pMainViewShell(mrBase.GetMainViewShell());
    if (!pMainViewShell || !mpViewShellManager)
        return;
    for (const ShellDescriptor& rDescriptor : maCurrentShells)
        if (maWantedShells.count(rDescriptor) == 0)
            mpViewShellManager->DeactivateSubShell(*pMainViewShell, rDescriptor.mnId);
    for (const ShellDescriptor& rDescriptor : maWantedShells)
        if (maCurrentShells.count(rDescriptor) == 0)
            mpViewShellManager->ActivateSubShell(*pMainViewShell, rDescriptor.mnId);
    maCurrentShells = maWantedShells;
}

// The step between collecting changes and showing them, run when the last lock is released. It
// owns the layout manager's lock and either hands it to the posted call or releases it on return.
void ToolBarManager::Implementation::Update(std::unique_ptr<LayoutManagerLock> pLocalLayouterLock)
{
    const std::lock_guard aGuard(maMutex);
    if (mnLockCount != 0)
        return;
    if (mnPendingSetValidCall != 0)
    {
        // Becoming valid cannot wait for its posted call: the update needs it now.
        Application::RemoveUserEvent(mnPendingSetValidCall);
        // Reset before SetValid, because SetValid locks and unlocks and so enters this method
        // again, where the id must no longer look pending.
        mnPendingSetValidCall = 0;
        SetValid(true);
    }
    if (mbIsValid && mxLayouter.is() && (mbPreUpdatePending || mbPostUpdatePending))
    {
        if (mbPreUpdatePending)
            PreUpdate();
        // Deactivating and activating are bracketed by one lock on the shell stack, taken here
        // unless the selection rules already hold it.
        HoldShellStackLock();
        UpdateShells();
        mpViewShellManagerLock.reset();
        // The lock count is tested again because the shell changes above may have led to a new
        // lock. With a call already posted no second one is needed, as it will handle all that is
        // pending.
        if (mnPendingUpdateCall == 0 && mnLockCount == 0)
        {
            // The layout manager stays locked until the requests are made.
            mpAsynchronousLayouterLock = std::move(pLocalLayouterLock);
            mnPendingUpdateCall = Application::PostUserEvent(
                LINK(this, ToolBarManager::Implementation, UpdateCallback));
        }
    }
    else
    {
        mpViewShellManagerLock.reset();
    }
    // A lock not handed over unlocks the layout manager here.
}

void ToolBarManager::Implementation::RequestAsyncUpdate()
{
    const std::lock_guard aGuard(maMutex);
    if (mnPendingUpdateCall == 0)
        mnPendingUpdateCall =
            Application::PostUserEvent(LINK(this, ToolBarManager::Implementation, UpdateCallback));
}

IMPL_LINK_NOARG(ToolBarManager::Implementation, UpdateCallback)
{
    const std::lock_guard aGuard(maMutex);
    // Cleared first, so that changes made from now on can post a new call.
    mnPendingUpdateCall = 0;
    // Under a lock nothing is requested yet. The flags stay set, and the last unlock runs Update,
    // which posts this call again.
    if (mnLockCount != 0)
        return 0;
    if (mbPreUpdatePending)
        PreUpdate();
    if (mbPostUpdatePending)
        PostUpdate();
    if (mbIsValid && mxLayouter.is())
        mpAsynchronousLayouterLock.reset();
    return 0;
}

// Attaching is answered by a posted call, at most one at a time, while detaching takes effect at
// once. Update may carry out the posted part early if it needs the valid state sooner.
IMPL_LINK(ToolBarManager::Implementation, EventMultiplexerCallback, EventMultiplexerEvent*, pEvent)
{
    if (pEvent == nullptr)
        return 0;
    switch (pEvent->meEventId)
    {
    case EventMultiplexerEvent::EventControllerAttached:
        if (mnPendingSetValidCall == 0)
            mnPendingSetValidCall = Application::PostUserEvent(
                LINK(this, ToolBarManager::Implementation, SetValidCallback));
        break;
    case EventMultiplexerEvent::EventControllerDetached:
        SetValid(false);
        break;
    default:
        break;
    }
    return 0;
}

IMPL_LINK_NOARG(ToolBarManager::Implementation, SetValidCallback)
{
    // The event has been delivered and must not be removed any more, so its id is cleared before
    // SetValid leads into Update.
    mnPendingSetValidCall = 0;
    SetValid(true);
    return 0;
}
} // namespace qd
