#include <docmodel/qdundo.hxx>

TYPEINIT1(QdUndoAction, QfxUndoAction)
TYPEINIT1(QdUndoGroup, QdUndoAction)

QdUndoAction::~QdUndoAction() = default;

QdUndoAction* QdUndoAction::Clone() const
{
    return nullptr;
}

QdUndoGroup::~QdUndoGroup()
{
    for (QdUndoAction* pAction : m_aActions)
        delete pAction;
    m_aActions.clear();
}

void QdUndoGroup::AddAction(QdUndoAction* pAction)
{
    if (pAction)
        m_aActions.push_back(pAction);
}

void QdUndoGroup::Undo()
{
    for (auto it = m_aActions.rbegin(); it != m_aActions.rend(); ++it)
        (*it)->Undo();
}

void QdUndoGroup::Redo()
{
    for (QdUndoAction* pAction : m_aActions)
        pAction->Redo();
}

bool QdUndoGroup::Merge(QfxUndoAction* pAction)
{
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
    explicit LockGuard(sal_Int32& rLock) : m_rLock(rLock) { ++m_rLock; }
    ~LockGuard() { --m_rLock; }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    sal_Int32& m_rLock;
};
} // namespace

UndoManager::UndoManager(sal_uInt16 nMaxUndoActionCount) : QfxUndoManager(nMaxUndoActionCount) {}

void UndoManager::AddUndoAction(QfxUndoAction* pAction, bool bTryMerge)
{
    if (m_nUndoLock > 0)
    {
        delete pAction;
        return;
    }
    if (m_pLinkedUndoManager)
        m_pLinkedUndoManager->ClearRedo();
    QfxUndoManager::AddUndoAction(pAction, bTryMerge);
}

void UndoManager::EnterListAction(const rtl::OUString& rComment,
                                  const rtl::OUString& rRepeatComment, sal_uInt16 nId)
{
    if (m_nUndoLock > 0)
        return;
    if (m_pLinkedUndoManager)
        m_pLinkedUndoManager->ClearRedo();
    ++m_nListLevel;
    QfxUndoManager::EnterListAction(rComment, rRepeatComment, nId);
}

void UndoManager::LeaveListAction()
{
    if (m_nUndoLock > 0)
        return;
    QfxUndoManager::LeaveListAction();
    if (m_nListLevel > 0)
        --m_nListLevel;
}

bool UndoManager::Undo(sal_uInt16 nCount)
{
    LockGuard aGuard(m_nUndoLock);
    return QfxUndoManager::Undo(nCount);
}

bool UndoManager::Redo(sal_uInt16 nCount)
{
    LockGuard aGuard(m_nUndoLock);
    return QfxUndoManager::Redo(nCount);
}
} // namespace qd
