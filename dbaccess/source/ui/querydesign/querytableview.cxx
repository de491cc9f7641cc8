// Joins made by dragging fields in the query design, and their undo actions.
#include <querydesign/querytableview.hxx>

#include <querydesign/joincontroller.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <cppo/exception.hxx>
#include <uitools/undo.hxx>

#include <vector>

namespace dared
{

using rtl::OUString;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdbcx = com::tav::quor::qdbcx;

OQueryTabConnUndoAction::~OQueryTabConnUndoAction()
{
    // Out of the design, the connection is the action's: it goes with it.
    if (m_bOwnerOfObjects)
        delete m_pConnection;
}

// The flag is set only when the view really gave the connection up; otherwise the destructor would
// delete one the view still owns. While the connection is already out, a call does nothing.
void OQueryTabConnUndoAction::takeOut()
{
    // The base removal: no undo action of its own. Only a connection on the view changes hands.
    if (!m_bOwnerOfObjects && m_pOwner->OJoinTableView::removeConnection(m_pConnection, false))
        m_bOwnerOfObjects = true;
}

void OQueryTabConnUndoAction::putBack()
{
    // A connection that is on the view belongs to the view; wrapping it in a second unique_ptr
    // would get it deleted twice.
    if (!m_bOwnerOfObjects)
        return;
    // Ownership passes to the view, while the raw pointer stays in the action for the next
    // takeOut. The flag must be cleared with it, or the destructor would delete a connection in
    // use.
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

// A drop either adds a pair to the join the two windows already have or creates a new join. Only
// the new join is recorded as an undo action here; the added pair just marks the design as
// modified.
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
        // The names are in the join's own direction by now. If the join runs from A to B and x of
        // B was dragged onto y of A, the swap makes the new line y, x.
        pExisting->connectionData()->addLine(aSourceField, aDestField);
        pExisting->recomputeLines();
        pExisting->repaintConnection();
        markModified();
        return;
    }
    const auto pData = std::make_shared<OQueryTableConnectionData>(pSourceWin->windowData(),
                                                                   pDestWin->windowData());
    // Counts the entries before the dragged one, so the first entry gives 0. An entry that is not
    // in the list gives the number of entries.
    const auto positionOf = [](const OJoinDragInfo& r)
    {
        sal_Int32 n = 0;
        for (QvLBoxEntry* p = r.pListBox->First(); p && p != r.pEntry; p = r.pListBox->Next(p))
            ++n;
        return n;
    };
    // Index 0 is the source side and 1 the destination side, here and for the field types below.
    pData->setFieldIndex(0, positionOf(rSource));
    pData->setFieldIndex(1, positionOf(rDest));
    // Each side's kind: whether its field is a column of its table's primary key.
    pData->setFieldType(0, pSourceWin->isKeyField(rSource.pEntry) ? FIELD_KIND_PRIMARY_KEY : 0);
    pData->setFieldType(1, pDestWin->isKeyField(rDest.pEntry) ? FIELD_KIND_PRIMARY_KEY : 0);
    pData->addLine(aSourceField, aDestField);
    auto pConnection = std::make_unique<OQueryTableConnection>(this, pData);
    // Taken before the move, which leaves pConnection null, because the undo action still needs
    // the address. The action starts without ownership, as the view holds the connection.
    OTableConnection* pAdded = pConnection.get();
    insertConnection(std::move(pConnection), true);
    invalidateAndRecord(new OQueryAddTabConnUndoAction(this, pAdded));
}

OTableWindow* OQueryTableView::addTableWindow(const OUString& rComposedName,
                                              const OUString& rWindowName)
{
    OTableWindow* pWindow = OJoinTableView::addTableWindow(rComposedName, rWindowName);
    if (!pWindow)
        return nullptr;
    // The joins belong to the window: the action that takes it out takes them too.
    std::vector<OTableWindow*> aShown;
    // The other windows are gathered first, without the new one, so a key that refers to its own
    // table does not join the window to itself. A second window of the same table does take part.
    for (const auto& rEntry : tableWindowMap())
        if (rEntry.second != pWindow)
            aShown.push_back(rEntry.second);
    for (OTableWindow* pOther : aShown)
    {
        // Both directions are tried: the new table may refer to a shown one, or be referred to.
        // Two windows of one table have the same keys, so a single direction is enough for them.
        joinAlongKeys(pWindow, pOther);
        if (pOther->windowData()->composedName() != pWindow->windowData()->composedName())
            joinAlongKeys(pOther, pWindow);
    }
    // The joins made above have no undo actions of their own. This one action covers them, since
    // its takeOut collects whatever is connected to the window at that time.
    invalidateAndRecord(new OQueryTabWinShowUndoAct(this, pWindow));
    return pWindow;
}

// Goes through the keys of the referencing table, keeps the foreign keys that name the other
// window's table, and turns the columns of such a key into the lines of one join.
void OQueryTableView::joinAlongKeys(OTableWindow* pReferencing, OTableWindow* pReferenced)
{
    const orv::Reference<container::XIndexAccess> xKeys = pReferencing->windowData()->getKeys();
    try
    {
        // findConnection is asked again for each key, so the first usable key wins: if a table has
        // two foreign keys to the same other table, the second finds the join made from the first
        // and is skipped.
        for (sal_Int32 i = 0; xKeys.is() && i < xKeys->getCount(); ++i)
        {
            const orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY);
            sal_Int32 nType = 0;
            OUString aReferenced;
            if (!xKey.is() || !(xKey->getPropertyValue(u"Type") >>= nType) ||
                nType != qdbcx::KeyType::FOREIGN ||
                !(xKey->getPropertyValue(u"ReferencedTable") >>= aReferenced) ||
                aReferenced != pReferenced->windowData()->composedName() ||
                findConnection(pReferencing, pReferenced, true))
                continue;
            const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xKey, orv::QUERY);
            const orv::Reference<container::XNameAccess> xColumns =
                xSupplier.is() ? xSupplier->getColumns() : nullptr;
            if (!xColumns.is() || !xColumns->hasElements())
                continue;
            const auto pData = std::make_shared<OQueryTableConnectionData>(
                pReferencing->windowData(), pReferenced->windowData());
            for (const OUString& rColumn : xColumns->getElementNames())
            {
                OUString aRelated;
                orv::Reference<beans::XPropertySet>(xColumns->getByName(rColumn), orv::QUERY_THROW)
                    ->getPropertyValue(u"RelatedColumn") >>= aRelated;
                pData->addLine(rColumn, aRelated);
                // The referenced side is the other table's key where its column is one.
                if (pReferenced->isKeyField(pReferenced->listBox()
                                                ? pReferenced->listBox()->findEntryByText(aRelated)
                                                : nullptr))
                    pData->setFieldType(1, FIELD_KIND_PRIMARY_KEY);
            }
            // Inserted only after all columns of the key were read. If reading one throws, the
            // half-built data is dropped, while joins from earlier keys stay.
            insertConnection(std::make_unique<OQueryTableConnection>(this, pData), true);
        }
    }
    catch (const orv::Exception&)
    {
        // A key that cannot be read joins nothing; the person can still draw the join.
        cppo::logDroppedException();
    }
}

bool OQueryTableView::removeTableWindow(OTableWindow* pWindow)
{
    if (!pWindow)
        return false;
    // Uses the same takeOut as Redo, so the recorded action is already in the state its Undo
    // expects: it holds the window and its connections.
    auto* pAction = new OQueryTabWinDelUndoAct(this, pWindow);
    pAction->takeOutNow();
    invalidateAndRecord(pAction);
    return true;
}

OQueryTabWinUndoAct::~OQueryTabWinUndoAct()
{
    // Out of the design, the window and its connections are the action's: they go with it.
    if (!m_bOwnerOfObjects)
        return;
    // The connections go before the window they are attached to. Each is deselected first so that
    // the view does not keep a selected connection that is about to be deleted.
    for (OTableConnection* pConnection : m_aConnections)
    {
        m_pOwner->deselectConnection(pConnection);
        delete pConnection;
    }
    m_pWindow->clearListBox();
    delete m_pWindow;
}

void OQueryTabWinUndoAct::takeOut()
{
    if (m_bOwnerOfObjects)
        return;
    // Collected in a list of its own, because removing a connection changes connectionList() and
    // would invalidate the loop over it.
    std::vector<OTableConnection*> aJoins;
    for (const std::unique_ptr<OTableConnection>& pConnection : m_pOwner->connectionList())
        if (pConnection->isConnectedTo(m_pWindow))
            aJoins.push_back(pConnection.get());
    // The base removal: the connections change hands without undo actions of their own.
    for (OTableConnection* pJoin : aJoins)
        if (m_pOwner->OJoinTableView::removeConnection(pJoin, false))
            m_aConnections.push_back(pJoin);
    // The window leaves after its connections, so none on the view is attached to a window that is
    // gone.
    m_pOwner->takeTableWindowOut(m_pWindow);
    m_bOwnerOfObjects = true;
}

void OQueryTabWinUndoAct::putBack()
{
    if (!m_bOwnerOfObjects)
        return;
    // The reverse order of takeOut: the window has to be on the view before the connections that
    // end at it are inserted.
    m_pOwner->putTableWindowBack(m_pWindow);
    for (OTableConnection* pConnection : m_aConnections)
        m_pOwner->insertConnection(std::unique_ptr<OTableConnection>(pConnection), true);
    // The view owns the connections again. An entry left here would be listed twice after the next
    // takeOut and then be inserted or deleted twice.
    m_aConnections.clear();
    m_bOwnerOfObjects = false;
}

// The second parameter is ignored: the connection is kept whatever the caller passes. If the view
// does not remove it, nothing is recorded.
bool OQueryTableView::removeConnection(OTableConnection* pConnection, bool)
{
    // Kept (not deleted): the undo action holds it.
    if (!OJoinTableView::removeConnection(pConnection, false))
        return false;
    auto* pAction = new OQueryDelTabConnUndoAction(this, pConnection);
    // The connection is already off the view, but a new action starts as if it were still there.
    // Without this, putBack would return at once and Undo would do nothing.
    pAction->setOwnership(true);
    invalidateAndRecord(pAction);
    return true;
}

} // namespace dared
