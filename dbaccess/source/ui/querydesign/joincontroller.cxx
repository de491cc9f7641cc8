// The join design's data lists beside the single-document controller.
#include <querydesign/joincontroller.hxx>

#include <controller/dataview.hxx>
#include <dlg/sqlmessage.hxx>
#include <querydesign/jointableview.hxx>

#include <comphelper/namedvaluecollection.hxx>

#include <algorithm>

namespace dared
{

namespace beans = com::tav::quor::beans;
using rtl::OUString;

namespace
{
beans::PropertyValue named(const OUString& rName, const orv::Any& rValue)
{
    return beans::PropertyValue(rName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}
} // namespace

// Elements that compare equal to the given data go from the list; data it does not hold leave it
// as it was. OJoinTableView::removeConnection calls this before it gives the connection up.
void OJoinController::removeConnectionData(const TTableConnectionData& pData)
{
    std::erase(m_vTableConnectionData, pData);
}

// TTableWindowData is a shared pointer, so the comparison is by object: two windows on the same
// table keep their own entries. The data live on while a window or a connection still holds them.
void OJoinController::removeTableWindowData(const TTableWindowData& pData)
{
    std::erase(m_vTableData, pData);
}

TTableWindowData OJoinController::createTableWindowData(const OUString& rComposedName,
                                                        const OUString& rTableName,
                                                        const OUString& rWindowName)
{
    // The view makes and checks the data, and reports what goes wrong through showError. Callers
    // must test the result, as loadTableWindows does.
    OJoinTableView* pView = joinTableView();
    return pView ? pView->createWindowDataChecked(rComposedName, rTableName, rWindowName)
                 : TTableWindowData();
}

void OJoinController::saveTableWindows(orv::Sequence<beans::PropertyValue>& rViewProps) const
{
    if (m_vTableData.empty())
        return;
    orv::Sequence<beans::PropertyValue> aTables(sal_Int32(m_vTableData.size()));
    sal_Int32 i = 0;
    for (const TTableWindowData& pData : m_vTableData)
    {
        // loadTableWindows reads these values back by the same names and with sal_Int32 defaults,
        // so names and types must change on both sides together. The position is the one in the
        // design, independent of how far the view is scrolled.
        const orv::Sequence<beans::PropertyValue> aWindow{
            named(u"ComposedName", orv::Any(pData->composedName())),
            named(u"TableName", orv::Any(pData->tableName())),
            named(u"WindowName", orv::Any(pData->windowName())),
            named(u"WindowTop", orv::Any(sal_Int32(pData->position().Y()))),
            named(u"WindowLeft", orv::Any(sal_Int32(pData->position().X()))),
            named(u"WindowWidth", orv::Any(sal_Int32(pData->size().Width()))),
            named(u"WindowHeight", orv::Any(sal_Int32(pData->size().Height()))),
            named(u"ShowAll", orv::Any(pData->showAll()))};
        // Counted from 1: the window at index 0 is saved as "Table1", the next as "Table2".
        // Loading goes by the order in the sequence and does not look at these names.
        aTables[i] = named(u"Table" + OUString::number(i + 1), orv::Any(aWindow));
        ++i;
    }
    for (beans::PropertyValue& rProp : rViewProps)
        if (rProp.Name == u"Tables")
        {
            rProp.Value <<= aTables;
            return;
        }
    const sal_Int32 n = rViewProps.getLength();
    rViewProps.realloc(n + 1);
    rViewProps[n] = named(u"Tables", orv::Any(aTables));
}

void OJoinController::loadTableWindows(const orv::Sequence<beans::PropertyValue>& rViewProps)
{
    // Emptied before the search, so settings without a "Tables" entry leave a design with no
    // windows.
    m_vTableData.clear();
    const auto it = std::find_if(rViewProps.begin(), rViewProps.end(),
                                 [](const beans::PropertyValue& r) { return r.Name == u"Tables"; });
    if (it == rViewProps.end())
        return;
    m_aMinimumTableViewSize = Size(0, 0);
    orv::Sequence<beans::PropertyValue> aTables;
    it->Value >>= aTables;
    for (const beans::PropertyValue& rTable : aTables)
    {
        orv::Sequence<beans::PropertyValue> aWindow;
        rTable.Value >>= aWindow;
        const comphelper::NamedValueCollection aValues(aWindow);
        // -1 stands for a value the settings lack. It fails the checks below, so the window then
        // keeps an unset position or size.
        const sal_Int32 nTop = aValues.getOrDefault(u"WindowTop", sal_Int32(-1));
        const sal_Int32 nLeft = aValues.getOrDefault(u"WindowLeft", sal_Int32(-1));
        const sal_Int32 nWidth = aValues.getOrDefault(u"WindowWidth", sal_Int32(-1));
        const sal_Int32 nHeight = aValues.getOrDefault(u"WindowHeight", sal_Int32(-1));
        const TTableWindowData pData =
            createTableWindowData(aValues.getOrDefault(u"ComposedName", OUString()),
                                  aValues.getOrDefault(u"TableName", OUString()),
                                  aValues.getOrDefault(u"WindowName", OUString()));
        if (!pData)
            continue;
        // The settings may say anything: a place before the view's corner or a size of nothing
        // is none, and the view places and sizes the window as a new one.
        if (nLeft >= 0 && nTop >= 0)
            pData->setPosition(Point(nLeft, nTop));
        if (nWidth > 0 && nHeight > 0)
            pData->setSize(Size(nWidth, nHeight));
        pData->setShowAll(aValues.getOrDefault(u"ShowAll", false));
        m_vTableData.push_back(pData);
        // The furthest right and bottom edges of the windows are collected: one at left 200 with
        // width 120 raises the width to 320. A window with neither value adds up to -2, which
        // loses against the starting 0.
        m_aMinimumTableViewSize.setWidth(
            std::max(m_aMinimumTableViewSize.Width(), long(nLeft) + long(nWidth)));
        m_aMinimumTableViewSize.setHeight(
            std::max(m_aMinimumTableViewSize.Height(), long(nTop) + long(nHeight)));
    }
}

void OJoinController::setModified(bool bModified)
{
    OSingleDocumentController::setModified(bModified);
    // Whether a relation can be added may change with the design, so the state of that command is
    // asked for again.
    InvalidateFeature(ID_ADD_RELATION);
}

void OJoinController::reconnect(bool bUI)
{
    // The base goes first, since isConnected and getConnection below have to speak of the new
    // connection. Without one the windows stay bound as they were.
    OSingleDocumentController::reconnect(bUI);
    OJoinTableView* pView = joinTableView();
    if (!isConnected() || !pView)
        return;
    // The windows showed the tables of the connection that went, which go with it.
    for (const auto& rEntry : pView->tableWindowMap())
        rEntry.second->rebind(getConnection());
    pView->Invalidate();
}

void OJoinController::dispose()
{
    OSingleDocumentController::dispose();
    m_vTableConnectionData.clear();
    m_vTableData.clear();
}

void OJoinController::showError(const dbtools::SQLExceptionInfo& rInfo)
{
    ShowSQLMessage(rInfo, getView());
}

} // namespace dared
