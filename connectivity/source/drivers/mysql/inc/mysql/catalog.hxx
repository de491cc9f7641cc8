#pragma once

// The data definition catalog of a MySQL connection, whichever driver made it: tables (views
// among them), views and users, read from the connection's metadata and changed with MySQL's
// statements over the connection.

#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/qdbcx/objects.hxx>
#include <dbcommon/tablecollections.hxx>
#include <dbcommon/tablehelper.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>

namespace connectivity::mysql
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace beans = com::tav::quor::beans;

class OMySQLCatalog : public qdbcx::OCatalog
{
public:
    explicit OMySQLCatalog(const orv::Reference<qdbc::XConnection>& xConnection);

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
    OTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OMySQLCatalog& rCatalog,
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
    OMySQLCatalog& m_rCatalog;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
};

class OMySQLTable : public OTableHelper
{
public:
    /** A new descriptor. */
    OMySQLTable(qdbcx::OCollection* pTables, const orv::Reference<qdbc::XConnection>& xConnection);
    OMySQLTable(qdbcx::OCollection* pTables, const orv::Reference<qdbc::XConnection>& xConnection,
                const rtl::OUString& rName, const rtl::OUString& rType,
                const rtl::OUString& rDescription, const rtl::OUString& rSchema,
                const rtl::OUString& rCatalog, sal_Int32 nPrivileges);

    void alterColumnByName(const rtl::OUString& rColName,
                           const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    rtl::OUString getRenameStart() const override;
    rtl::OUString getTypeCreatePattern() const override;

protected:
    std::unique_ptr<qdbcx::OCollection>
    newColumnsCollection(const std::vector<rtl::OUString>& rNames) override;
    std::unique_ptr<qdbcx::OCollection>
    newKeysCollection(const std::vector<rtl::OUString>& rNames) override;

private:
    rtl::OUString alterTablePrefix() const;
    void runStatement(rtl::OUString aSQL) const;
    void changeColumnType(sal_Int32 nNewType, const rtl::OUString& rColName,
                          const orv::Reference<beans::XPropertySet>& xDescriptor) const;
    void setColumnDefault(const rtl::OUString& rValue, const rtl::OUString& rColName) const;
    void removeColumnDefault(const rtl::OUString& rColName) const;

    sal_Int32 m_nPrivileges;
};

/** The keys of a MySQL table: foreign keys are dropped with " DROP FOREIGN KEY ". */
class OMySQLKeysHelper : public OKeysHelper
{
public:
    using OKeysHelper::OKeysHelper;

protected:
    rtl::OUString getDropForeignKey() const override;
};

class OMySQLColumns : public OColumnsHelper
{
public:
    OMySQLColumns(OMySQLTable& rTable, osl::Mutex& rMutex,
                  const std::vector<rtl::OUString>& rNames);

protected:
    orv::Reference<beans::XPropertySet> createDescriptor() override;
};

/** A column descriptor whose auto-increment columns are created with "auto_increment". */
class OMySQLColumn : public qdbcx::OColumn
{
public:
    OMySQLColumn();
    orv::Reference<beans::XPropertySet> createDataDescriptor() override;

protected:
    orv::Sequence<rtl::OUString> impl_getServiceNames() override;

private:
    rtl::OUString m_sAutoIncrement;
};

class OViews : public qdbcx::OCollection
{
public:
    OViews(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OMySQLCatalog& rCatalog,
           osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

    /** Removes a view that a DROP VIEW of the table collection removed already. */
    void dropWithoutStatement(const rtl::OUString& rName);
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
    void sendCreateView(const orv::Reference<beans::XPropertySet>& xDescriptor);

    OMySQLCatalog& m_rCatalog;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
    bool m_bDropInProgress = false;
};

/** A view whose command the server's information_schema gives each time it is asked for. */
class OMySQLView : public qdbcx::OView
{
public:
    OMySQLView(const orv::Reference<qdbc::XConnection>& xConnection, bool bCaseSensitive,
               const rtl::OUString& rName, const rtl::OUString& rSchema,
               const rtl::OUString& rCatalog);

    void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const override;
    using qdbcx::OView::getFastPropertyValue;

private:
    rtl::OUString readViewCommand() const;

    orv::Reference<qdbc::XConnection> m_xConnection;
};

using dbtools::executeStatement;

} // namespace connectivity::mysql
