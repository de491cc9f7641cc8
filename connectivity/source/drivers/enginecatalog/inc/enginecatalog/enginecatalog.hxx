// The catalog of an engine reached through a connection, whose tables (views among them),
// views and users are read from the connection's metadata and changed with statements over
// it: what the embedded HSQLDB and the MySQL catalogs share. Each adds its statement forms,
// its table, view and user classes, and how it grants privileges.

#pragma once

#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/qdbcx/objects.hxx>
#include <dbcommon/tablecollections.hxx>
#include <dbcommon/tablehelper.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>

#include <memory>

namespace connectivity
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace beans = com::tav::quor::beans;

class OEngineTables;
class OEngineViews;

class OEngineCatalog : public qdbcx::OCatalog
{
public:
    explicit OEngineCatalog(const orv::Reference<qdbc::XConnection>& xConnection);

    // No groups: neither engine has them.
    orv::Any queryInterface(const orv::Type& rType) override;
    orv::Sequence<orv::Type> getTypes() override;

    void refreshTables() override;
    void refreshViews() override;
    void refreshGroups() override {}
    void refreshUsers() override;

    const orv::Reference<qdbc::XConnection>& getConnection() const { return m_xConnection; }
    OEngineTables* getPrivateTables() const;
    OEngineViews* getPrivateViews() const;

protected:
    rtl::OUString buildName(const orv::Reference<qdbc::XRow>& xRow) override;

    /** The table types whose tables the table collection lists. */
    virtual orv::Sequence<rtl::OUString> listedTableTypes() const;
    /** Whether the engine has views to list at all. */
    virtual bool hasViews() const { return true; }
    /** The query whose first column lists the user names. */
    virtual rtl::OUString userListQuery() const = 0;
    virtual std::unique_ptr<OEngineTables> newTables(const std::vector<rtl::OUString>& rNames) = 0;
    virtual std::unique_ptr<OEngineViews> newViews(const std::vector<rtl::OUString>& rNames) = 0;
    virtual std::unique_ptr<qdbcx::OCollection>
    newUsers(const std::vector<rtl::OUString>& rNames) = 0;

    orv::Reference<qdbc::XConnection> m_xConnection;

private:
    void fillTableNames(const orv::Sequence<rtl::OUString>& rTypes,
                        std::vector<rtl::OUString>& rNames);
};

class OEngineTables : public qdbcx::OCollection
{
public:
    OEngineTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                  OEngineCatalog& rCatalog, osl::Mutex& rMutex,
                  const std::vector<rtl::OUString>& rNames);

    /** Adds a name (a view made elsewhere) and tells the container listeners. */
    void insertNewElement(const rtl::OUString& rName);
    void disposing();

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;
    rtl::OUString getNameForObject(const qdbcx::ObjectType& xObject) override;

    /** The engine's table object for a row of the table metadata. */
    virtual qdbcx::ObjectType newTable(const orv::Any& rCatalogValue, const rtl::OUString& rCatalog,
                                       const rtl::OUString& rSchema, const rtl::OUString& rName,
                                       const rtl::OUString& rType,
                                       const rtl::OUString& rDescription) = 0;
    /** The pattern the CREATE TABLE text takes for the types' create parameters. */
    virtual rtl::OUString typeCreatePattern() const = 0;

    OEngineCatalog& m_rCatalog;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
};

class OEngineViews : public qdbcx::OCollection
{
public:
    OEngineViews(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OEngineCatalog& rCatalog,
                 osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

    /** Removes a view that a DROP VIEW of the table collection removed already. */
    void dropWithoutStatement(const rtl::OUString& rName);
    void disposing();

protected:
    void impl_refresh() override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;
    rtl::OUString getNameForObject(const qdbcx::ObjectType& xObject) override;

    OEngineCatalog& m_rCatalog;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;

private:
    void sendCreateView(const orv::Reference<beans::XPropertySet>& xDescriptor);

    bool m_bDropInProgress = false;
};

/** A table of such a catalog: its privileges as a read-only property and its ALTER TABLE
    statements. */
class OEngineTable : public OTableHelper
{
public:
    /** A new descriptor. */
    OEngineTable(qdbcx::OCollection* pTables, const orv::Reference<qdbc::XConnection>& xConnection);
    OEngineTable(qdbcx::OCollection* pTables, const orv::Reference<qdbc::XConnection>& xConnection,
                 const rtl::OUString& rName, const rtl::OUString& rType,
                 const rtl::OUString& rDescription, const rtl::OUString& rSchema,
                 const rtl::OUString& rCatalog, sal_Int32 nPrivileges);

protected:
    rtl::OUString alterTablePrefix() const;
    /** Runs a statement; a trailing comma closes the bracket it left open. */
    void runStatement(rtl::OUString aSQL) const;

private:
    sal_Int32 m_nPrivileges;
};

/** Every privilege a table can have. */
constexpr sal_Int32 ALL_TABLE_PRIVILEGES = 511;

rtl::OUString catalogPropertyName(sal_Int32 nId);

template <class T> T catalogValue(const orv::Reference<beans::XPropertySet>& x, sal_Int32 nId)
{
    T aValue{};
    x->getPropertyValue(catalogPropertyName(nId)) >>= aValue;
    return aValue;
}

} // namespace connectivity
