#include <qdundo.hxx>

TYPEINIT1(QdUndoAction, QfxUndoAction)
TYPEINIT1(QdUndoGroup, QdUndoAction)

QdUndoAction::~QdUndoAction() = default;

QdUndoAction* QdUndoAction::Clone() const
{
    return nullptr;
}

QdUndoGroup::~QdUndoGroup()
{
    for (QdUndoAction* action : maActions)
        delete action;
    maActions.clear();
}

void QdUndoGroup::AddAction(QdUndoAction* action)
{
    if (action)
        maActions.push_back(action);
}

void QdUndoGroup::Undo()
{
    for (auto it = maActions.rbegin(); it != maActions.rend(); ++it)
        (*it)->Undo();
}

void QdUndoGroup::Redo()
{
    for (QdUndoAction* action : maActions)
        action->Redo();
}

bool QdUndoGroup::Merge(QfxUndoAction* action)
{
    auto* qdAction = PTR_CAST(QdUndoAction, action);
    if (!qdAction)
        return false;
    QdUndoAction* clone = qdAction->Clone();
    if (!clone)
        return false;
    AddAction(clone);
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
    explicit LockGuard(sal_Int32& lock) : mrLock(lock) { ++mrLock; }
    ~LockGuard() { --mrLock; }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    sal_Int32& mrLock;
};
} // namespace

UndoManager::UndoManager(sal_uInt16 maxUndoActionCount) : QfxUndoManager(maxUndoActionCount) {}

void UndoManager::AddUndoAction(QfxUndoAction* action, bool tryMerge)
{
    if (mnUndoLock > 0)
    {
        delete action;
        return;
    }
    if (mpLinkedUndoManager)
        mpLinkedUndoManager->ClearRedo();
    QfxUndoManager::AddUndoAction(action, tryMerge);
}

void UndoManager::EnterListAction(const rtl::OUString& comment, const rtl::OUString& repeatComment,
                                  sal_uInt16 id)
{
    if (mnUndoLock > 0)
        return;
    if (mpLinkedUndoManager)
        mpLinkedUndoManager->ClearRedo();
    ++mnListLevel;
    QfxUndoManager::EnterListAction(comment, repeatComment, id);
}

void UndoManager::LeaveListAction()
{
    if (mnUndoLock > 0)
        return;
    QfxUndoManager::LeaveListAction();
    if (mnListLevel > 0)
        --mnListLevel;
}

bool UndoManager::Undo(sal_uInt16 count)
{
    LockGuard guard(mnUndoLock);
    return QfxUndoManager::Undo(count);
}

bool UndoManager::Redo(sal_uInt16 count)
{
    LockGuard guard(mnUndoLock);
    return QfxUndoManager::Redo(count);
}
} // namespace qd
