// Joins made by dragging fields in the query design, and their undo actions.
#include <querydesign/querytableview.hxx>

#include <querydesign/joincontroller.hxx>

#include <uitools/undo.hxx>

#include <vector>

namespace dared
{

using rtl::OUString;

OQueryTabConnUndoAction::~OQueryTabConnUndoAction()
{
    // Out of the design, the connection is the action's: it goes with it.
    if (m_bOwnerOfObjects)
        delete m_pConnection;
}

void OQueryTabConnUndoAction::takeOut()
{
    // The base removal: no undo action of its own. Only a connection on the view changes hands.
    if (!m_bOwnerOfObjects && m_pOwner->OJoinTableView::removeConnection(m_pConnection, false))
        m_bOwnerOfObjects = true;
}

void OQueryTabConnUndoAction::putBack()
{
    if (!m_bOwnerOfObjects)
        return;
    m_pOwner->insertConnection(std::unique_ptr<OTableConnection>(m_pConnection), true);
    m_bOwnerOfObjects = false;
}

TTableWindowData OQueryTableView::createWindowData(const OUString& rComposedName,
                                                   const OUString& rTableName,
                                                   const OUString& rWindowName)
{
    return std::make_shared<OTableWindowData>(nullptr, rComposedName, rTableName, rWindowName);
}

OTableWindow* OQueryTableView::createTableWindow(const TTableWindowData& pData)
{
    return new OQueryTableWindow(this, pData);
}

void OQueryTableView::addConnection(const OJoinDragInfo& rSource, const OJoinDragInfo& rDest)
{
    OTableWindow* pSourceWin = rSource.pListBox->tableWindow();
    OTableWindow* pDestWin = rDest.pListBox->tableWindow();
    OUString aSourceField = rSource.pListBox->GetEntryText(rSource.pEntry);
    OUString aDestField = rDest.pListBox->GetEntryText(rDest.pEntry);

    if (OTableConnection* pExisting = findConnection(pSourceWin, pDestWin, true))
    {
        // The pair joins the two tables' join, in its direction.
        if (pExisting->sourceWindow() == pDestWin)
            std::swap(aSourceField, aDestField);
        pExisting->connectionData()->addLine(aSourceField, aDestField);
        pExisting->recomputeLines();
        pExisting->repaintConnection();
        markModified();
        return;
    }
    const auto pData = std::make_shared<OQueryTableConnectionData>(pSourceWin->windowData(),
                                                                   pDestWin->windowData());
    const auto positionOf = [](const OJoinDragInfo& r)
    {
        sal_Int32 n = 0;
        for (QvLBoxEntry* p = r.pListBox->First(); p && p != r.pEntry; p = r.pListBox->Next(p))
            ++n;
        return n;
    };
    pData->setFieldIndex(0, positionOf(rSource));
    pData->setFieldIndex(1, positionOf(rDest));
    pData->addLine(aSourceField, aDestField);
    auto pConnection = std::make_unique<OQueryTableConnection>(this, pData);
    OTableConnection* pAdded = pConnection.get();
    insertConnection(std::move(pConnection), true);
    invalidateAndRecord(new OQueryAddTabConnUndoAction(this, pAdded));
}

bool OQueryTableView::removeTableWindow(OTableWindow* pWindow)
{
    std::vector<OTableConnection*> aJoins;
    for (const std::unique_ptr<OTableConnection>& pConnection : connectionList())
        if (pConnection->connectionData()->referencingTableData() == pWindow->windowData() ||
            pConnection->connectionData()->referencedTableData() == pWindow->windowData())
            aJoins.push_back(pConnection.get());
    for (OTableConnection* pJoin : aJoins)
        OJoinTableView::removeConnection(pJoin, true);
    if (controller())
        controller()->getUndoMgr().Clear();
    return OJoinTableView::removeTableWindow(pWindow);
}

bool OQueryTableView::removeConnection(OTableConnection* pConnection, bool)
{
    // Kept (not deleted): the undo action holds it.
    if (!OJoinTableView::removeConnection(pConnection, false))
        return false;
    auto* pAction = new OQueryDelTabConnUndoAction(this, pConnection);
    pAction->setOwnership(true);
    invalidateAndRecord(pAction);
    return true;
}

} // namespace dared
