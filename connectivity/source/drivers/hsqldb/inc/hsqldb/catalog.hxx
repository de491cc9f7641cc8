#pragma once

// The data definition catalog of embedded HSQLDB: tables (views among them), views and users,
// read from the connection's metadata and the engine's system tables and changed with
// statements over the connection.

#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/qdbcx/objects.hxx>
#include <dbcommon/tablecollections.hxx>
#include <dbcommon/tablehelper.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbcx/XAlterView.hxx>

namespace connectivity::hsqldb
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;

class OHCatalog : public qdbcx::OCatalog
{
public:
    explicit OHCatalog(const orv::Reference<qdbc::XConnection>& xConnection);

    orv::Any queryInterface(const orv::Type& rType) override;
    orv::Sequence<orv::Type> getTypes() override;

    void refreshTables() override;
    void refreshViews() override;
    void refreshGroups() override {}
    void refreshUsers() override;

    const orv::Reference<qdbc::XConnection>& getConnection() const { return m_xConnection; }
    qdbcx::OCollection* getPrivateTables() const { return m_pTables.get(); }
    qdbcx::OCollection* getPrivateViews() const { return m_pViews.get(); }

protected:
    rtl::OUString buildName(const orv::Reference<qdbc::XRow>& xRow) override;

private:
    void fillTableNames(const orv::Sequence<rtl::OUString>& rTypes,
                        std::vector<rtl::OUString>& rNames);

    orv::Reference<qdbc::XConnection> m_xConnection;
};

class OTables : public qdbcx::OCollection
{
public:
    OTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OHCatalog& rCatalog,
            osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

    /** Adds a name (a view made elsewhere) and tells the container listeners. */
    void insertNewElement(const rtl::OUString& rName);
    void disposing();

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;
    rtl::OUString getNameForObject(const qdbcx::ObjectType& xObject) override;

private:
    OHCatalog& m_rCatalog;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
};

class OHSQLTable : public OTableHelper
{
public:
    /** A new descriptor. */
    OHSQLTable(qdbcx::OCollection* pTables, const orv::Reference<qdbc::XConnection>& xConnection);
    OHSQLTable(qdbcx::OCollection* pTables, const orv::Reference<qdbc::XConnection>& xConnection,
               const rtl::OUString& rName, const rtl::OUString& rType,
               const rtl::OUString& rDescription, const rtl::OUString& rSchema,
               const rtl::OUString& rCatalog, sal_Int32 nPrivileges);

    orv::Any queryInterface(const orv::Type& rType) override;
    orv::Sequence<orv::Type> getTypes() override;

    void rename(const rtl::OUString& rNewName) override;
    void alterColumnByName(const rtl::OUString& rColName,
                           const orv::Reference<beans::XPropertySet>& xDescriptor) override;

protected:
    std::unique_ptr<qdbcx::OCollection>
    newColumnsCollection(const std::vector<rtl::OUString>& rNames) override;

private:
    bool isView() const { return m_Type == u"VIEW"; }
    rtl::OUString alterTablePrefix() const;
    void runStatement(rtl::OUString aSQL) const;
    void changeColumnType(const orv::Reference<beans::XPropertySet>& xDescriptor,
                          sal_Int32 nNewType) const;

    sal_Int32 m_nPrivileges;
};

class OHSQLColumns : public OColumnsHelper
{
public:
    OHSQLColumns(OHSQLTable& rTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

protected:
    orv::Reference<beans::XPropertySet> createDescriptor() override;
};

/** A column descriptor whose auto-increment columns are created as IDENTITY columns. */
class OHSQLColumn : public qdbcx::OColumn
{
public:
    OHSQLColumn();
    orv::Reference<beans::XPropertySet> createDataDescriptor() override;

private:
    rtl::OUString m_sAutoIncrement;
};

class HViews : public qdbcx::OCollection
{
public:
    HViews(const orv::Reference<qdbc::XConnection>& xConnection, OHCatalog& rCatalog,
           osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

    /** Removes a view that a DROP VIEW of the table collection removed already. */
    void dropWithoutStatement(const rtl::OUString& rName);

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;

private:
    void sendCreateView(const orv::Reference<beans::XPropertySet>& xDescriptor);

    OHCatalog& m_rCatalog;
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
    bool m_bInDrop = false;
};

/** A view whose command is read from the engine each time it is asked for. */
class HView : public cppo::ImplInheritanceHelper<qdbcx::OView, qdbcxapi::XAlterView>
{
public:
    HView(const orv::Reference<qdbc::XConnection>& xConnection, bool bCaseSensitive,
          const rtl::OUString& rSchema, const rtl::OUString& rName);

    void alterCommand(const rtl::OUString& rNewCommand) override;
    void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const override;
    using qdbcx::OView::getFastPropertyValue;

private:
    rtl::OUString readViewCommand(bool bRethrow) const;

    orv::Reference<qdbc::XConnection> m_xConnection;
};

} // namespace connectivity::hsqldb
