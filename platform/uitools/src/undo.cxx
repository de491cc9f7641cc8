// Undo actions, list actions and the undo manager with its limit, links and repeat.
#include <uitools/undo.hxx>

#include <algorithm>

TYPEINIT0(QfxRepeatTarget);
TYPEINIT0(QfxUndoAction);
TYPEINIT1(QfxListUndoAction, QfxUndoAction);
TYPEINIT1(QfxLinkUndoAction, QfxUndoAction);

QfxRepeatTarget::~QfxRepeatTarget() = default;

// ------------------------------------------------------------------------------------- action

QfxUndoAction::~QfxUndoAction() = default;

bool QfxUndoAction::IsLinked()
{
    return bLinked;
}

void QfxUndoAction::SetLinked(bool linked)
{
    bLinked = linked;
}

void QfxUndoAction::Undo() {}

void QfxUndoAction::Redo() {}

void QfxUndoAction::Repeat(QfxRepeatTarget&) {}

bool QfxUndoAction::CanRepeat(QfxRepeatTarget&) const
{
    return true;
}

bool QfxUndoAction::Merge(QfxUndoAction*)
{
    return false;
}

rtl::OUString QfxUndoAction::GetComment() const
{
    return rtl::OUString();
}

rtl::OUString QfxUndoAction::GetRepeatComment(QfxRepeatTarget&) const
{
    return GetComment();
}

sal_uInt16 QfxUndoAction::GetId() const
{
    return 0;
}

// -------------------------------------------------------------------------------------- array

QfxUndoArray::~QfxUndoArray()
{
    DeleteFrom(0);
}

void QfxUndoArray::DeleteFrom(sal_uInt16 pos)
{
    while (aUndoActions.size() > pos)
    {
        QfxUndoAction* a = aUndoActions.back();
        aUndoActions.pop_back();
        delete a;
    }
    if (nCurUndoAction > aUndoActions.size())
        nCurUndoAction = sal_uInt16(aUndoActions.size());
}

// -------------------------------------------------------------------------------- list action

QfxListUndoAction::QfxListUndoAction(const rtl::OUString& comment,
                                     const rtl::OUString& repeatComment, sal_uInt16 id,
                                     QfxUndoArray* father)
    : QfxUndoArray(father ? father->nMaxUndoActions : 0), aComment(comment),
      aRepeatComment(repeatComment), nId(id)
{
    pFatherUndoArray = father;
}

void QfxListUndoAction::Undo()
{
    while (nCurUndoAction > 0)
        aUndoActions[--nCurUndoAction]->Undo();
}

void QfxListUndoAction::Redo()
{
    while (nCurUndoAction < aUndoActions.size())
        aUndoActions[nCurUndoAction++]->Redo();
}

void QfxListUndoAction::Repeat(QfxRepeatTarget& target)
{
    for (sal_uInt16 i = 0; i < nCurUndoAction; ++i)
        aUndoActions[i]->Repeat(target);
}

bool QfxListUndoAction::CanRepeat(QfxRepeatTarget& target) const
{
    for (sal_uInt16 i = 0; i < nCurUndoAction; ++i)
        if (!aUndoActions[i]->CanRepeat(target))
            return false;
    return true;
}

bool QfxListUndoAction::Merge(QfxUndoAction* nextAction)
{
    return nCurUndoAction > 0 && aUndoActions[nCurUndoAction - 1]->Merge(nextAction);
}

rtl::OUString QfxListUndoAction::GetRepeatComment(QfxRepeatTarget&) const
{
    return aRepeatComment;
}

// ------------------------------------------------------------------------------------ manager

QfxUndoManager::QfxUndoManager(sal_uInt16 maxUndoActionCount)
    : aUndoArray(maxUndoActionCount), pActUndoArray(&aUndoArray)
{
}

QfxUndoManager::~QfxUndoManager() = default;

void QfxUndoManager::AddUndoAction(QfxUndoAction* action, bool tryMerge)
{
    if (!action)
        return;
    QfxUndoArray& a = *pActUndoArray;
    a.DeleteFrom(a.nCurUndoAction);
    if (!aUndoArray.nMaxUndoActions)
    {
        delete action;
        return;
    }
    QfxUndoAction* newest = a.nCurUndoAction ? a.aUndoActions[a.nCurUndoAction - 1] : nullptr;
    if (tryMerge && newest && newest->Merge(action))
    {
        delete action;
        return;
    }
    if (&a == &aUndoArray)
    {
        // Make room: drop the oldest actions that no link refers to.
        std::size_t i = 0;
        while (a.aUndoActions.size() >= a.nMaxUndoActions && i < a.aUndoActions.size())
        {
            if (a.aUndoActions[i]->IsLinked())
            {
                ++i;
                continue;
            }
            delete a.aUndoActions[i];
            a.aUndoActions.erase(a.aUndoActions.begin() + std::ptrdiff_t(i));
            --a.nCurUndoAction;
        }
    }
    a.aUndoActions.insert(a.aUndoActions.begin() + a.nCurUndoAction, action);
    ++a.nCurUndoAction;
}

bool QfxUndoManager::Undo(sal_uInt16 count)
{
    bool done = false;
    for (sal_uInt16 i = 0; i < count && pActUndoArray->nCurUndoAction; ++i)
    {
        QfxUndoAction* a = pActUndoArray->aUndoActions[--pActUndoArray->nCurUndoAction];
        a->Undo();
        done = true;
    }
    return done;
}

bool QfxUndoManager::Redo(sal_uInt16 count)
{
    bool done = false;
    for (sal_uInt16 i = 0;
         i < count && pActUndoArray->nCurUndoAction < pActUndoArray->aUndoActions.size(); ++i)
    {
        QfxUndoAction* a = pActUndoArray->aUndoActions[pActUndoArray->nCurUndoAction++];
        a->Redo();
        done = true;
    }
    return done;
}

void QfxUndoManager::EnterListAction(const rtl::OUString& comment,
                                     const rtl::OUString& repeatComment, sal_uInt16 id)
{
    if (!aUndoArray.nMaxUndoActions)
        return;
    auto* list = new QfxListUndoAction(comment, repeatComment, id, pActUndoArray);
    AddUndoAction(list);
    pActUndoArray = list;
}

void QfxUndoManager::LeaveListAction()
{
    if (!aUndoArray.nMaxUndoActions || pActUndoArray == &aUndoArray)
        return;
    QfxUndoArray* closed = pActUndoArray;
    pActUndoArray = closed->pFatherUndoArray;
    QfxUndoArray& father = *pActUndoArray;
    // The list action is the father's newest action (it was added on entering).
    auto* list = static_cast<QfxListUndoAction*>(closed);
    if (!closed->nCurUndoAction)
    {
        auto it = std::find(father.aUndoActions.begin(), father.aUndoActions.end(),
                            static_cast<QfxUndoAction*>(list));
        if (it != father.aUndoActions.end())
        {
            if (sal_uInt16(it - father.aUndoActions.begin()) < father.nCurUndoAction)
                --father.nCurUndoAction;
            father.aUndoActions.erase(it);
        }
        delete list;
        return;
    }
    if (list->GetComment().isEmpty())
        for (sal_uInt16 i = 0; i < closed->nCurUndoAction; ++i)
        {
            const rtl::OUString c = closed->aUndoActions[i]->GetComment();
            if (!c.isEmpty())
            {
                list->SetComment(c);
                break;
            }
        }
}

bool QfxUndoManager::isOpen(QfxUndoAction* action) const
{
    auto* list = static_cast<QfxUndoArray*>(PtrCast<QfxListUndoAction>(action));
    for (const QfxUndoArray* a = pActUndoArray; list && a && a != &aUndoArray;
         a = a->pFatherUndoArray)
        if (a == list)
            return true;
    return false;
}

void QfxUndoManager::SetMaxUndoActionCount(sal_uInt16 count)
{
    QfxUndoArray& a = aUndoArray;
    // Drop redo actions from the end first, then the oldest unlinked undo actions.
    while (a.aUndoActions.size() > count && a.aUndoActions.size() > a.nCurUndoAction)
        a.DeleteFrom(sal_uInt16(a.aUndoActions.size() - 1));
    std::size_t i = 0;
    while (a.aUndoActions.size() > count && i < a.aUndoActions.size())
    {
        QfxUndoAction* action = a.aUndoActions[i];
        if (action->IsLinked() || isOpen(action))
        {
            ++i;
            continue;
        }
        a.aUndoActions.erase(a.aUndoActions.begin() + std::ptrdiff_t(i));
        --a.nCurUndoAction;
        delete action;
    }
    a.nMaxUndoActions = count;
}

void QfxUndoManager::Clear()
{
    pActUndoArray = &aUndoArray;
    aUndoArray.DeleteFrom(0);
    aUndoArray.nCurUndoAction = 0;
}

void QfxUndoManager::ClearRedo()
{
    pActUndoArray->DeleteFrom(pActUndoArray->nCurUndoAction);
}

sal_uInt16 QfxUndoManager::GetUndoActionCount() const
{
    return pActUndoArray->nCurUndoAction;
}

QfxUndoAction* QfxUndoManager::GetUndoAction(sal_uInt16 no) const
{
    if (no >= pActUndoArray->nCurUndoAction)
        return nullptr;
    return pActUndoArray->aUndoActions[pActUndoArray->nCurUndoAction - 1 - no];
}

sal_uInt16 QfxUndoManager::GetUndoActionId(sal_uInt16 no) const
{
    QfxUndoAction* a = GetUndoAction(no);
    return a ? a->GetId() : 0;
}

rtl::OUString QfxUndoManager::GetUndoActionComment(sal_uInt16 no) const
{
    QfxUndoAction* a = GetUndoAction(no);
    return a ? a->GetComment() : rtl::OUString();
}

sal_uInt16 QfxUndoManager::GetRedoActionCount() const
{
    return sal_uInt16(pActUndoArray->aUndoActions.size() - pActUndoArray->nCurUndoAction);
}

QfxUndoAction* QfxUndoManager::GetRedoAction(sal_uInt16 no) const
{
    const std::size_t i = std::size_t(pActUndoArray->nCurUndoAction) + no;
    return i < pActUndoArray->aUndoActions.size() ? pActUndoArray->aUndoActions[i] : nullptr;
}

sal_uInt16 QfxUndoManager::GetRedoActionId(sal_uInt16 no) const
{
    QfxUndoAction* a = GetRedoAction(no);
    return a ? a->GetId() : 0;
}

rtl::OUString QfxUndoManager::GetRedoActionComment(sal_uInt16 no) const
{
    QfxUndoAction* a = GetRedoAction(no);
    return a ? a->GetComment() : rtl::OUString();
}

sal_uInt16 QfxUndoManager::GetRepeatActionCount() const
{
    return GetUndoActionCount();
}

rtl::OUString QfxUndoManager::GetRepeatActionComment(QfxRepeatTarget& target, sal_uInt16 no) const
{
    QfxUndoAction* a = GetUndoAction(no);
    return a ? a->GetRepeatComment(target) : rtl::OUString();
}

bool QfxUndoManager::CanRepeat(QfxRepeatTarget& target, sal_uInt16 no) const
{
    QfxUndoAction* a = GetUndoAction(no);
    return a && a->CanRepeat(target);
}

bool QfxUndoManager::Repeat(QfxRepeatTarget& target, sal_uInt16 from, sal_uInt16 count)
{
    if (std::size_t(from) + count > GetUndoActionCount())
        return false;
    for (sal_uInt16 i = 0; i < count; ++i)
        GetUndoAction(sal_uInt16(from + i))->Repeat(target);
    return true;
}

sal_uInt16 QfxUndoManager::GetListActionDepth() const
{
    sal_uInt16 depth = 0;
    for (const QfxUndoArray* a = pActUndoArray; a != &aUndoArray && a; a = a->pFatherUndoArray)
        ++depth;
    return depth;
}

void QfxUndoManager::RemoveLastUndoAction()
{
    QfxUndoArray& a = *pActUndoArray;
    if (!a.nCurUndoAction)
        return;
    a.DeleteFrom(a.nCurUndoAction); // the redo actions depend on it
    QfxUndoAction* last = a.aUndoActions.back();
    a.aUndoActions.pop_back();
    --a.nCurUndoAction;
    delete last;
}

// -------------------------------------------------------------------------------- link action

QfxLinkUndoAction::QfxLinkUndoAction(QfxUndoManager* manager) : pUndoManager(manager)
{
    if (manager)
        if (QfxUndoAction* a = manager->GetUndoAction(0))
        {
            xAction = a;
            a->SetLinked(true);
        }
}

QfxLinkUndoAction::~QfxLinkUndoAction()
{
    if (QfxUndoAction* a = xAction.get())
        a->SetLinked(false);
}

void QfxLinkUndoAction::Undo()
{
    if (xAction.is() && pUndoManager->GetUndoAction(0) == xAction.get())
        pUndoManager->Undo(1);
}

void QfxLinkUndoAction::Redo()
{
    if (xAction.is() && pUndoManager->GetRedoAction(0) == xAction.get())
        pUndoManager->Redo(1);
}

bool QfxLinkUndoAction::CanRepeat(QfxRepeatTarget& target) const
{
    return xAction.is() && xAction->CanRepeat(target);
}

void QfxLinkUndoAction::Repeat(QfxRepeatTarget& target)
{
    if (xAction.is() && xAction->CanRepeat(target))
        xAction->Repeat(target);
}

rtl::OUString QfxLinkUndoAction::GetComment() const
{
    return xAction.is() ? xAction->GetComment() : rtl::OUString();
}

rtl::OUString QfxLinkUndoAction::GetRepeatComment(QfxRepeatTarget& target) const
{
    return xAction.is() ? xAction->GetRepeatComment(target) : rtl::OUString();
}

sal_uInt16 QfxLinkUndoAction::GetId() const
{
    return xAction.is() ? xAction->GetId() : 0;
}
