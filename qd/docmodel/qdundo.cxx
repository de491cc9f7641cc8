// The module's undo actions and groups, and the document's undo manager with its undo lock.

#include <docmodel/qdundo.hxx>

TYPEINIT1(QdUndoAction, QfxUndoAction)
TYPEINIT1(QdUndoGroup, QdUndoAction)

QdUndoAction::~QdUndoAction() = default;

// Null tells QdUndoGroup::Merge() that the action cannot be copied. A derived action that wants to
// be mergeable overrides this.
QdUndoAction* QdUndoAction::Clone() const
{
    return nullptr;
}

// The group deletes what was added to it, so an action must not be added twice or deleted by its
// creator.
QdUndoGroup::~QdUndoGroup()
{
    for (QdUndoAction* pAction : maActions)
        delete pAction;
    maActions.clear();
}

void QdUndoGroup::AddAction(QdUndoAction* pAction)
{
    // Dropping null here lets Undo() and Redo() call every stored pointer unchecked.
    if (pAction)
        maActions.push_back(pAction);
}

void QdUndoGroup::Undo()
{
    // Runs backwards, since a later action may build on an earlier one: A, B, C are undone as C,
    // B, A.
    for (auto it = maActions.rbegin(); it != maActions.rend(); ++it)
        (*it)->Undo();
}

void QdUndoGroup::Redo()
{
    for (QdUndoAction* pAction : maActions)
        pAction->Redo();
}

bool QdUndoGroup::Merge(QfxUndoAction* pAction)
{
    // An action from outside the module yields null here and is refused; false means that nothing
    // was taken over.
    auto* pQdAction = PTR_CAST(QdUndoAction, pAction);
    if (!pQdAction)
        return false;
    QdUndoAction* pClone = pQdAction->Clone();
    if (!pClone)
        return false;
    AddAction(pClone);
    return true;
}

namespace qd
{
namespace
{
/** Holds the undo lock for the length of a framework undo or redo, also when it throws. */
class LockGuard
{
public:
    // A counter instead of a flag keeps the lock held until the outermost of several nested guards
    // has gone.
    explicit LockGuard(sal_Int32& rLock) : mrLock(rLock) { ++mrLock; }
    ~LockGuard() { --mrLock; }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    sal_Int32& mrLock;
};
} // namespace

UndoManager::UndoManager(sal_uInt16 nMaxUndoActionCount) : QfxUndoManager(nMaxUndoActionCount) {}

void UndoManager::AddUndoAction(QfxUndoAction* pAction, bool bTryMerge)
{
    // Takes over the action in either case: under the lock it is deleted at once, so the caller
    // must not use the pointer afterwards.
    if (mnUndoLock > 0)
    {
        delete pAction;
        return;
    }
    if (mpLinkedUndoManager)
        mpLinkedUndoManager->ClearRedo();
    QfxUndoManager::AddUndoAction(pAction, bTryMerge);
}

void UndoManager::EnterListAction(const rtl::OUString& rComment,
                                  const rtl::OUString& rRepeatComment, sal_uInt16 nId)
{
    if (mnUndoLock > 0)
        return;
    if (mpLinkedUndoManager)
        mpLinkedUndoManager->ClearRedo();
    ++mnListLevel;
    QfxUndoManager::EnterListAction(rComment, rRepeatComment, nId);
}

void UndoManager::LeaveListAction()
{
    if (mnUndoLock > 0)
        return;
    QfxUndoManager::LeaveListAction();
    if (mnListLevel > 0)
        --mnListLevel;
}

bool UndoManager::Undo(sal_uInt16 nCount)
{
    // Anything that the undone steps try to record reaches AddUndoAction() with the lock above
    // zero and is discarded.
    LockGuard aGuard(mnUndoLock);
    return QfxUndoManager::Undo(nCount);
}

bool UndoManager::Redo(sal_uInt16 nCount)
{
    LockGuard aGuard(mnUndoLock);
    return QfxUndoManager::Redo(nCount);
}
} // namespace qd
