// Entered groups: the page view works inside a group (or 3D scene) as if its members were the
// page's objects; marking, picking, marking rectangles and inserting stay within the group.
#include <shapekit/svdview.hxx>

#include <shapekit/svdobj.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdpage.hxx>

QdrObjList* QdrPageView::GetObjList() const
{
    if (QdrObject* pGroup = GetCurrentGroup())
        return pGroup->GetSubList();
    return &mrPage;
}

QdrObject* QdrPageView::GetCurrentGroup() const
{
    return maEntered.empty() ? nullptr : maEntered.back().get();
}

bool QdrPageView::EnterGroup(QdrObject* pObj)
{
    if (!pObj || !pObj->GetSubList() || pObj->GetObjList() != GetObjList())
        return false;
    maEntered.emplace_back(pObj);
    return true;
}

QdrObject* QdrPageView::LeaveOneGroup()
{
    if (maEntered.empty())
        return nullptr;
    QdrObject* pLeft = maEntered.back().get();
    maEntered.pop_back();
    return pLeft;
}

QdrObject* QdrPageView::LeaveAllGroup()
{
    if (maEntered.empty())
        return nullptr;
    QdrObject* pLeft = maEntered.front().get();
    maEntered.clear();
    return pLeft;
}

bool QdrPageView::IsObjInCurrentList(const QdrObject& rObj) const
{
    const QdrObjList* pList = GetObjList();
    for (const QdrObject* pObj = &rObj; pObj; pObj = pObj->GetUpGroup())
        if (pObj->GetObjList() == pList)
            return true;
    return false;
}

bool QdrPageView::LeaveRemovedGroups()
{
    // Each entered group must still stand in the list of the one entered before it.
    const QdrObjList* pList = &mrPage;
    size_t nValid = 0;
    for (; nValid < maEntered.size(); ++nValid)
    {
        const QdrObject* pGroup = maEntered[nValid].get();
        if (!pGroup || pGroup->GetObjList() != pList)
            break;
        pList = pGroup->GetSubList();
    }
    if (nValid == maEntered.size())
        return false;
    maEntered.resize(nValid);
    return true;
}

bool QdrView::IsGroupEntered() const
{
    return mpPageView && mpPageView->GetEnteredLevel() != 0;
}

bool QdrView::EnterMarkedGroup()
{
    if (!mpPageView)
        return false;
    QdrObject* pGroup = nullptr;
    for (const QdrMark& rMark : maMarkList.maMarks)
        if (QdrObject* pObj = rMark.GetMarkedQdrObj();
            pObj->GetSubList() && pObj->GetObjList() == mpPageView->GetObjList())
        {
            pGroup = pObj;
            break;
        }
    if (!pGroup)
        return false;
    BrkAction();
    if (IsTextEdit())
        QdrEndTextEdit();
    UnmarkAllObj();
    mpPageView->EnterGroup(pGroup);
    invalidateAll();
    return true;
}

void QdrView::LeaveOneGroup()
{
    leaveGroups(false);
}

void QdrView::LeaveAllGroup()
{
    leaveGroups(true);
}

void QdrView::leaveGroups(bool bAll)
{
    if (!IsGroupEntered())
        return;
    BrkAction();
    if (IsTextEdit())
        QdrEndTextEdit();
    UnmarkAllObj();
    // The group left is what the user worked on: it comes back marked.
    QdrObject* pLeft = bAll ? mpPageView->LeaveAllGroup() : mpPageView->LeaveOneGroup();
    invalidateAll();
    MarkObj(pLeft, mpPageView.get());
}

QdrObjList* QdrView::listForInsertion()
{
    if (!mpPageView)
        return nullptr;
    // Only a group of drawing objects takes new ones; a 3D scene holds bodies alone.
    if (QdrObject* pGroup = mpPageView->GetCurrentGroup();
        pGroup && !dynamic_cast<QdrObjGroup*>(pGroup))
        LeaveAllGroup();
    return mpPageView->GetObjList();
}
