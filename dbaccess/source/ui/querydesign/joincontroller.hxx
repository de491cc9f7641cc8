// The controller of the join-based designs (query, view and relation design): the design's data,
// its table windows' and its connections', over the single-document controller's connection,
// undo manager and modified state.

#pragma once

#include <controller/singledoccontroller.hxx>
#include <querydesign/tableconnectiondata.hxx>

#include <vector>

namespace dared
{

class OJoinTableView;

class OJoinController : public OSingleDocumentController
{
public:
    static constexpr sal_uInt16 ID_ADD_RELATION = 12296;
    static constexpr sal_uInt16 ID_ADD_TABLE = 10722;

    using OSingleDocumentController::OSingleDocumentController;

    std::vector<TTableWindowData>& getTableWindowData() { return m_vTableData; }
    std::vector<TTableConnectionData>& getConnectionData() { return m_vTableConnectionData; }
    void removeConnectionData(const TTableConnectionData& pData);
    void removeTableWindowData(const TTableWindowData& pData);

    /** Writes the table windows' names, places and sizes into the view settings' "Tables"
        entry (replacing the first one, else appended); nothing without windows. */
    void saveTableWindows(orv::Sequence<com::tav::quor::beans::PropertyValue>& rViewProps) const;
    /** Makes the table windows' data again from the settings' "Tables" entry; a table that
        cannot be shown is left out. */
    void loadTableWindows(const orv::Sequence<com::tav::quor::beans::PropertyValue>& rViewProps);
    /** The extent the loaded windows need. */
    Size minimumTableViewSize() const { return m_aMinimumTableViewSize; }
    /** The data of a new window, bound to the connection; empty without a view or when the
        table is unknown. */
    TTableWindowData createTableWindowData(const rtl::OUString& rComposedName,
                                           const rtl::OUString& rTableName,
                                           const rtl::OUString& rWindowName);

    /** The view the design is drawn on; none before the view exists. */
    virtual OJoinTableView* joinTableView() const = 0;
    virtual bool mayAddQueries() const = 0;

    /** In the SQL message box, whose More button lists the whole chain. */
    void showError(const dbtools::SQLExceptionInfo& rInfo) override;
    void setModified(bool bModified) override;
    /** The base's, then the design data goes. */
    void dispose() override;
    /** The base's; connected again, the table windows are bound to the new connection's
        tables. */
    void reconnect(bool bUI) override;

private:
    std::vector<TTableConnectionData> m_vTableConnectionData;
    std::vector<TTableWindowData> m_vTableData;
    Size m_aMinimumTableViewSize;
};

} // namespace dared
