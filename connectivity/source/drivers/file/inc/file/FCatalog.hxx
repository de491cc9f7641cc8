// The catalog of a file connection: tables only, with their columns.

#pragma once

#include <dbcommon/qdbcx/objects.hxx>

namespace connectivity::file
{

class OConnection;
class OFileTable;

/** The catalog over the connection's metadata; views, users and groups are not offered. */
class OFileCatalog : public qdbcx::OCatalog
{
public:
    explicit OFileCatalog(OConnection* pConnection);

    orv::Any queryInterface(const orv::Type& rType) override;
    orv::Sequence<orv::Type> getTypes() override;

    void refreshTables() override;
    void refreshViews() override {}
    void refreshGroups() override {}
    void refreshUsers() override {}

    OConnection* getConnection() const { return m_pConnection; }

protected:
    void disposing() override;
    /** The table name of a getTables row (column 3). */
    rtl::OUString buildName(const orv::Reference<qdbc::XRow>& xRow) override;

    OConnection* m_pConnection;
};

/** The tables of a file catalog; the base creates no table objects (derived drivers do) and
    refuses append and drop. */
class OTables : public qdbcx::OCollection
{
public:
    OTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, cppo::OWeakObject& rParent,
            osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);
    ~OTables() override;

    orv::Any queryInterface(const orv::Type& rType) override;

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;

    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
};

/** The columns of a file table, read from the metadata's getColumns. */
class OColumns : public qdbcx::OCollection
{
public:
    OColumns(OFileTable* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    /** The table's own column descriptor of that name, compared with the collection's case
        sensitivity; empty when there is none. */
    qdbcx::ObjectType findTableColumn(const rtl::OUString& rName) const;

    OFileTable* m_pTable;
};

} // namespace connectivity::file
