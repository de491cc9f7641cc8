// The data definition catalog of a MySQL connection, whichever driver made it: tables (views
// among them), views and users, read from the connection's metadata and changed with MySQL's
// statements over the connection.

#pragma once

#include <dbcommon/ddlstatements.hxx>
#include <enginecatalog/enginecatalog.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>

namespace connectivity::mysql
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace beans = com::tav::quor::beans;

// Declares MySQL's variants of the shared engine catalog. The catalog object makes the collections
// of tables, views and users, and a table makes its own column and key collections. New objects go
// through descriptors: a collection makes an empty one, the caller fills it in and appends it.
// Existing columns are changed through the table's alterColumnByName.
class OMySQLCatalog : public OEngineCatalog
{
public:
    explicit OMySQLCatalog(const orv::Reference<qdbc::XConnection>& xConnection);

protected:
    // A connection that may not read the server's user table gets no user collection; the catalog
    // test checks this with an account that has rights on one database only.
    rtl::OUString userListQuery() const override;
    std::unique_ptr<OEngineTables> newTables(const std::vector<rtl::OUString>& rNames) override;
    std::unique_ptr<OEngineViews> newViews(const std::vector<rtl::OUString>& rNames) override;
    std::unique_ptr<qdbcx::OCollection> newUsers(const std::vector<rtl::OUString>& rNames) override;
};

class OTables : public OEngineTables
{
public:
    using OEngineTables::OEngineTables;

protected:
    orv::Reference<beans::XPropertySet> createDescriptor() override;
    qdbcx::ObjectType newTable(const orv::Any& rCatalogValue, const rtl::OUString& rCatalog,
                               const rtl::OUString& rSchema, const rtl::OUString& rName,
                               const rtl::OUString& rType,
                               const rtl::OUString& rDescription) override;
    rtl::OUString typeCreatePattern() const override;
};

class OMySQLTable : public OEngineTable
{
public:
    using OEngineTable::OEngineTable;

    // rColName is the column's present name; a new name comes in the descriptor. The descriptor is
    // also written to: when auto-increment is switched, its TypeName changes, from "INT
    // auto_increment" to "INT " when switched off and from "INT" to "INT auto_increment" when
    // switched on.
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
    void changeColumnType(sal_Int32 nNewType, const rtl::OUString& rColName,
                          const orv::Reference<beans::XPropertySet>& xDescriptor) const;
    void setColumnDefault(const rtl::OUString& rValue, const rtl::OUString& rColName) const;
    void removeColumnDefault(const rtl::OUString& rColName) const;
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

class OViews : public OEngineViews
{
public:
    using OEngineViews::OEngineViews;

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
};

/** A view whose command the server's information_schema gives each time it is asked for. */
class OMySQLView : public qdbcx::OView
{
public:
    OMySQLView(const orv::Reference<qdbc::XConnection>& xConnection, bool bCaseSensitive,
               const rtl::OUString& rName, const rtl::OUString& rSchema,
               const rtl::OUString& rCatalog);

    // This override hides the base's other overloads of the same name, which the using line below
    // brings back.
    void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const override;
    using qdbcx::OView::getFastPropertyValue;

private:
    rtl::OUString readViewCommand() const;

    // Held because the command is read after construction, whenever a caller asks for it. The
    // reference keeps the connection object alive as long as the view.
    orv::Reference<qdbc::XConnection> m_xConnection;
};

using dbtools::executeStatement;

} // namespace connectivity::mysql
