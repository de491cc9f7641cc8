// The data definition catalog of embedded HSQLDB: tables (views among them), views and users,
// read from the connection's metadata and the engine's system tables and changed with
// statements over the connection.

#pragma once

#include <enginecatalog/enginecatalog.hxx>

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbcx/XAlterView.hxx>

namespace connectivity::hsqldb
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;

// Supplies the engine-specific parts that a generic engine catalog calls for: which table types to
// list, whether views exist, how to query users, and which collections to build. The catalog
// passes a list of names to a factory method and receives a collection it owns; the collection
// then makes single tables or views by name. Tables and views change themselves with statements,
// and columns to be created are described by descriptors first.
class OHCatalog : public OEngineCatalog
{
public:
    explicit OHCatalog(const orv::Reference<qdbc::XConnection>& xConnection);

protected:
    orv::Sequence<rtl::OUString> listedTableTypes() const override;
    bool hasViews() const override;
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
    // The catalog comes both as an Any and as a string because an Any can also be void, a state
    // the string cannot express.
    qdbcx::ObjectType newTable(const orv::Any& rCatalogValue, const rtl::OUString& rCatalog,
                               const rtl::OUString& rSchema, const rtl::OUString& rName,
                               const rtl::OUString& rType,
                               const rtl::OUString& rDescription) override;
    rtl::OUString typeCreatePattern() const override { return rtl::OUString(); }
};

class OHSQLTable : public OEngineTable
{
public:
    using OEngineTable::OEngineTable;

    // Keep this in step with getTypes: a type listed there must be one that a query here answers.
    orv::Any queryInterface(const orv::Type& rType) override;
    orv::Sequence<orv::Type> getTypes() override;

    void rename(const rtl::OUString& rNewName) override;
    void alterColumnByName(const rtl::OUString& rColName,
                           const orv::Reference<beans::XPropertySet>& xDescriptor) override;

protected:
    std::unique_ptr<qdbcx::OCollection>
    newColumnsCollection(const std::vector<rtl::OUString>& rNames) override;

private:
    // The comparison is exact and case-sensitive: "VIEW" matches, while "view" or "SYSTEM VIEW"
    // counts as a table.
    bool isView() const { return m_Type == u"VIEW"; }
    void changeColumnType(const orv::Reference<beans::XPropertySet>& xDescriptor,
                          sal_Int32 nNewType) const;
};

class OHSQLColumns : public OColumnsHelper
{
public:
    // Table and mutex are taken by reference, so both must stay alive while the collection uses
    // them.
    OHSQLColumns(OHSQLTable& rTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames);

protected:
    orv::Reference<beans::XPropertySet> createDescriptor() override;
};

/** A column descriptor whose auto-increment columns are created as IDENTITY columns. */
class OHSQLColumn : public qdbcx::OColumn
{
public:
    OHSQLColumn();
    // The base column knows nothing of m_sAutoIncrement, so a descriptor that is to carry it has
    // to be made here.
    orv::Reference<beans::XPropertySet> createDataDescriptor() override;

private:
    rtl::OUString m_sAutoIncrement;
};

class HViews : public OEngineViews
{
public:
    using OEngineViews::OEngineViews;

protected:
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override;
};

/** A view whose command is read from the engine each time it is asked for. */
class HView : public cppo::ImplInheritanceHelper<qdbcx::OView, qdbcxapi::XAlterView>
{
public:
    HView(const orv::Reference<qdbc::XConnection>& xConnection, bool bCaseSensitive,
          const rtl::OUString& rSchema, const rtl::OUString& rName);

    void alterCommand(const rtl::OUString& rNewCommand) override;
    // Overriding one overload hides the base class's others, hence the using declaration after it.
    void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const override;
    using qdbcx::OView::getFastPropertyValue;

private:
    rtl::OUString readViewCommand(bool bRethrow) const;

    // The counted reference keeps the connection object alive as long as the view, which needs it
    // for each reading of its command.
    orv::Reference<qdbc::XConnection> m_xConnection;
};

} // namespace connectivity::hsqldb
