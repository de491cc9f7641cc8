// The catalog of an Adabas connection: tables from the ODBC catalog, views, users and groups
// from the Adabas system tables of DOMAIN, every change a DDL statement on the connection.
//
// Names written into statements are always quoted as identifiers (a quote inside a name
// doubled) and values written as literals have their single quotes doubled, so no name or
// value can change what a statement does.

#pragma once

#include <adabas/AdabasConnection.hxx>

#include <dbcommon/qdbcx/objects.hxx>
#include <dbcommon/tablehelper.hxx>

namespace connectivity::adabas
{

namespace container = com::tav::quor::container;

/** FLOAT becomes DOUBLE ("DOUBLE PRECISION"); DECIMAL named "DECIMAL" becomes NUMERIC. */
void adjustAdabasColumnType(sal_Int32& rType, rtl::OUString& rTypeName);
/** The type part of a column definition, e.g. "VARCHAR(20)" or "INT ". */
rtl::OUString buildColumnTypeText(const orv::Reference<beans::XPropertySet>& xColumn);
/** " NOT NULL", " NOT NULL WITH DEFAULT", " DEFAULT 'value'" or nothing. */
rtl::OUString buildColumnNullDefaultText(const orv::Reference<beans::XPropertySet>& xColumn);
/** The Adabas type name of the column's data type; empty for types Adabas has no name for. */
rtl::OUString mapDataTypeToAdabasName(const orv::Reference<beans::XPropertySet>& xColumn);
/** A string literal: the value between single quotes, single quotes inside doubled. */
rtl::OUString quoteLiteral(const rtl::OUString& rValue);
/** The table types of the catalog's table queries: all of them. */
orv::Sequence<rtl::OUString> allTableTypes();
/** The quoted "schema"."name"; the name alone when the schema is empty. */
rtl::OUString quotedQualified(const rtl::OUString& rQuote, const rtl::OUString& rSchema,
                              const rtl::OUString& rName);
/** Splits "SCHEMA.NAME" at its first dot; without a dot the schema is empty. */
void splitQualifiedName(const rtl::OUString& rName, rtl::OUString& rSchema, rtl::OUString& rObject);
/** Runs one statement on a new statement of the connection and disposes it. */
void executeOnNewStatement(const orv::Reference<qdbc::XConnection>& xConnection,
                           const rtl::OUString& rSql);

class OAdabasCatalog : public qdbcx::OCatalog
{
public:
    OAdabasCatalog(SQLHANDLE hConnection, OAdabasConnection* pConnection);

    OAdabasConnection* getConnection() const { return m_pConnection; }

    void refreshTables() override;
    void refreshViews() override;
    void refreshGroups() override;
    void refreshUsers() override;

    /** The views collection when it was made already. */
    qdbcx::OCollection* getPrivateViews() const { return m_pViews.get(); }
    qdbcx::OCollection* getPrivateTables() const { return m_pTables.get(); }

protected:
    rtl::OUString buildName(const orv::Reference<qdbc::XRow>& xRow) override;

private:
    void collectNamesBySql(const rtl::OUString& rSql, std::vector<rtl::OUString>& rNames);

    OAdabasConnection* m_pConnection;
    SQLHANDLE m_hConnection;
};

class OTables : public qdbcx::OCollection
{
public:
    OTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OAdabasCatalog& rCatalog,
            osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

    /** Names a table that appeared in the database (a new view), without making its object. */
    void announceNewTable(const rtl::OUString& rName);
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
    void createTableInDatabase(const orv::Reference<beans::XPropertySet>& xDescriptor);
    void writeTableComments(const orv::Reference<beans::XPropertySet>& xDescriptor);
    OAdabasCatalog& catalog() const { return static_cast<OAdabasCatalog&>(m_rParent); }

    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
};

class OViews : public qdbcx::OCollection
{
public:
    OViews(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OAdabasCatalog& rCatalog,
           osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

    /** Removes a view that the tables collection dropped already, without a second DROP. */
    void dropViewEntry(const rtl::OUString& rName);
    void disposing();

protected:
    void impl_refresh() override;
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    void dropObject(sal_Int32 nIndex, const rtl::OUString& rName) override;

private:
    void createViewInDatabase(const orv::Reference<beans::XPropertySet>& xDescriptor);
    OAdabasCatalog& catalog() const { return static_cast<OAdabasCatalog&>(m_rParent); }

    orv::Reference<qdbc::XDatabaseMetaData> m_xMetaData;
    bool m_bInDrop = false;
};

class OAdabasTable : public OTableHelper
{
public:
    /** A new descriptor. */
    OAdabasTable(qdbcx::OCollection* pTables, OAdabasConnection* pConnection);
    OAdabasTable(qdbcx::OCollection* pTables, OAdabasConnection* pConnection,
                 const rtl::OUString& rName, const rtl::OUString& rType,
                 const rtl::OUString& rDescription, const rtl::OUString& rSchemaName,
                 const rtl::OUString& rCatalogName);

    OAdabasConnection* getAdabasConnection() const { return m_pConnection; }

    rtl::OUString getName() override;
    void alterColumnByName(const rtl::OUString& rColName,
                           const orv::Reference<beans::XPropertySet>& xDescriptor) override;
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

    void beginSubTransaction();
    void endSubTransaction();
    void rollbackSubTransaction();
    /** "ALTER TABLE schema.table COLUMN column", every name quoted. */
    rtl::OUString buildAlterColumnPrefix(const rtl::OUString& rColumnName);
    void changeColumnNullability(sal_Int32 nNullable, const rtl::OUString& rColumnName);

protected:
    std::unique_ptr<qdbcx::OCollection>
    newColumnsCollection(const std::vector<rtl::OUString>& rNames) override;
    std::unique_ptr<qdbcx::OCollection>
    newKeysCollection(const std::vector<rtl::OUString>& rNames) override;
    std::unique_ptr<qdbcx::OCollection>
    newIndexesCollection(const std::vector<rtl::OUString>& rNames) override;

private:
    void runQuietly(const char16_t* pSql);

    OAdabasConnection* m_pConnection;
};

} // namespace connectivity::adabas
