/*
 * Gives tests a catalog whose table objects come from a replaceable TableFactory. TestCatalog
 * reads the table names from the connection's metadata and hands them to one TestTables, which
 * looks a name up again and calls the factory when an object is asked for. Both hold the
 * connection by reference, so it must outlive them, and the collection gets its own copy of the
 * factory when it is first built. The free functions shorten property reads, element lookups and
 * column appends, and turn strings into std::string for comparison with plain literals.
 */
#pragma once

// A catalog over the sqlite test connection whose tables are OTableHelper objects: the way a
// driver with a catalog of its own builds on the helpers.

#include "sqlitetestconnection.hxx"

#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/tablecollections.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>

#include <functional>

namespace dbtest
{

namespace qdbcx = ::connectivity::qdbcx;
namespace qdbcxapi = ::com::tav::quor::qdbcx;

/** The table kind the catalog makes; tests replace it to override the helpers' hooks. */
using TableFactory = std::function<connectivity::OTableHelper*(
    qdbcx::OCollection*, const orv::Reference<qdbc::XConnection>&, const rtl::OUString* pName,
    const rtl::OUString& rType, const rtl::OUString& rSchema)>;

// A null pName makes an unnamed table, as createDescriptor needs; otherwise the table gets its
// name, type and schema, with the catalog part left empty.
inline connectivity::OTableHelper*
plainTable(qdbcx::OCollection* pTables, const orv::Reference<qdbc::XConnection>& x,
           const rtl::OUString* pName, const rtl::OUString& rType, const rtl::OUString& rSchema)
{
    if (!pName)
        return new connectivity::OTableHelper(pTables, x, true);
    return new connectivity::OTableHelper(pTables, x, true, *pName, rType, rtl::OUString(),
                                          rSchema);
}

class TestTables : public qdbcx::OCollection
{
public:
    TestTables(cppo::OWeakObject& rParent, osl::Mutex& rMutex,
               const std::vector<rtl::OUString>& rNames, TestConnection& rConnection,
               TableFactory aFactory)
        : OCollection(rParent, true, rMutex, rNames), m_rConnection(rConnection),
          m_aFactory(std::move(aFactory))
    {
    }

protected:
    // Nothing to reread here: the names are replaced from outside, through reFill in
    // TestCatalog::refreshTables.
    void impl_refresh() override {}
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override
    {
        orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_rConnection.getMetaData();
        rtl::OUString aCatalog, aSchema, aTable;
        // Splits the name by the same compose rule that getNameForObject joins it with. The two
        // must stay in step, or a listed table could not be found again by its own name.
        dbtools::qualifiedNameComponents(xMeta, rName, aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        orv::Reference<qdbc::XResultSet> xResult =
            xMeta->getTables(orv::Any(), aSchema, aTable, {});
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        // xRow reads the current row of xResult, so next() has to succeed before getString(4)
        // below. A name the metadata does not list gives an empty object.
        if (!xResult->next())
            return {};
        return m_aFactory(this, &m_rConnection, &aTable, xRow->getString(4), aSchema);
    }
    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return m_aFactory(this, &m_rConnection, nullptr, rtl::OUString(), rtl::OUString());
    }
    qdbcx::ObjectType appendObject(const rtl::OUString& rName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        // The table is created in the database first and then looked up like an existing one, so
        // the returned object shows what the metadata reports and not what the descriptor asked
        // for.
        m_rConnection.runStatement(
            dbtools::createSqlCreateTableStatement(xDescriptor, &m_rConnection));
        return createObject(rName);
    }
    rtl::OUString getNameForObject(const qdbcx::ObjectType& xObject) override
    {
        // The last two flags keep the schema and leave out the quotes: table "t" in schema "s" is
        // listed as s.t, not as "s"."t".
        return dbtools::composeTableName(m_rConnection.getMetaData(), xObject,
                                         dbtools::EComposeRule::eInDataManipulation, false, false,
                                         false);
    }

private:
    TestConnection& m_rConnection;
    // A copy, since the catalog keeps its own for the collection it may still have to build.
    TableFactory m_aFactory;
};

class TestCatalog : public qdbcx::OCatalog
{
public:
    TestCatalog(TestConnection& rConnection, TableFactory aFactory = plainTable)
        : OCatalog(&rConnection), m_rConnection(rConnection), m_aFactory(std::move(aFactory))
    {
    }
    // The first call builds the collection; later calls only refill it, so that a pointer to it
    // stays valid across a refresh. The collection shares the catalog's mutex and has the catalog
    // as its parent.
    void refreshTables() override
    {
        std::vector<rtl::OUString> aNames;
        fillNames(m_xMetaData->getTables(orv::Any(), rtl::OUString(u"%"), rtl::OUString(u"%"), {}),
                  aNames);
        if (m_pTables)
            m_pTables->reFill(aNames);
        else
            m_pTables =
                std::make_unique<TestTables>(*this, m_aMutex, aNames, m_rConnection, m_aFactory);
    }
    void refreshViews() override {}
    void refreshUsers() override {}
    void refreshGroups() override {}

private:
    TestConnection& m_rConnection;
    TableFactory m_aFactory;
};

template <class T> T prop(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    // Value-initialised, so that a property >>= does not extract reads as zero, false or an empty
    // string instead of an indeterminate value.
    T aValue{};
    xSet->getPropertyValue(pName) >>= aValue;
    return aValue;
}

inline std::string sprop(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    return str(prop<rtl::OUString>(xSet, pName));
}

inline orv::Reference<beans::XPropertySet>
element(const orv::Reference<container::XNameAccess>& xAccess, const char16_t* pName)
{
    return orv::Reference<beans::XPropertySet>(xAccess->getByName(pName), orv::QUERY);
}

inline orv::Reference<beans::XPropertySet>
element(const orv::Reference<container::XIndexAccess>& xAccess, sal_Int32 n)
{
    return orv::Reference<beans::XPropertySet>(xAccess->getByIndex(n), orv::QUERY);
}

// Keeps the order in which the collection lists its elements, so a comparison with the result
// checks the order as well.
inline std::vector<std::string> names(const orv::Reference<container::XNameAccess>& xAccess)
{
    std::vector<std::string> aNames;
    for (const rtl::OUString& s : xAccess->getElementNames())
        aNames.push_back(str(s));
    return aNames;
}

// Serves any object that supplies columns; the DDL tests pass it both tables and keys.
inline orv::Reference<container::XNameAccess>
columnsOf(const orv::Reference<orv::XInterface>& xObject)
{
    return orv::Reference<qdbcxapi::XColumnsSupplier>(xObject, orv::QUERY_THROW)->getColumns();
}

/** Appends a column descriptor made by the collection's factory. */
inline void appendColumn(const orv::Reference<container::XNameAccess>& xColumns,
                         const char16_t* pName, sal_Int32 nType, const char16_t* pTypeName,
                         sal_Int32 nPrecision = 0, sal_Int32 nScale = 0, sal_Int32 nNullable = 1)
{
    orv::Reference<beans::XPropertySet> xColumn =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xColumns, orv::QUERY_THROW)
            ->createDataDescriptor();
    xColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(pName)));
    xColumn->setPropertyValue(u"Type", orv::Any(nType));
    xColumn->setPropertyValue(u"TypeName", orv::Any(rtl::OUString(pTypeName)));
    xColumn->setPropertyValue(u"Precision", orv::Any(nPrecision));
    xColumn->setPropertyValue(u"Scale", orv::Any(nScale));
    xColumn->setPropertyValue(u"IsNullable", orv::Any(nNullable));
    // Comes last, when the descriptor is complete. For example, "amount" with DECIMAL, an empty
    // type name, 9 and 2 becomes a nullable DECIMAL(9,2) column; passing 0 for nNullable makes it
    // NOT NULL.
    orv::Reference<qdbcxapi::XAppend>(xColumns, orv::QUERY_THROW)->appendByDescriptor(xColumn);
}

} // namespace dbtest
