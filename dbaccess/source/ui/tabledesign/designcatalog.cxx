// A catalog over a connection's metadata for drivers without one of their own.
#include <tabledesign/designcatalog.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/datasource.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/qdbcx/collection.hxx>
#include <dbcommon/qdbcx/objects.hxx>
#include <dbcommon/tablecollections.hxx>
#include <dbcommon/tablehelper.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcxapi = com::tav::quor::qdbcx;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace util = com::tav::quor::util;
namespace qdbcxhelper = connectivity::qdbcx;
namespace ColumnValue = com::tav::quor::qdbc::ColumnValue;
namespace KeyType = com::tav::quor::qdbcx::KeyType;
using rtl::OUString;

namespace
{

// Gives the table designer tables it can create, drop and rename columns in. designTablesSupplier
// hands back the connection's own catalog when its tables accept XAppend; otherwise it puts
// SettingsCatalog around DesignCatalog, whose DesignTables collection makes a DesignTable from a
// row of the metadata's getTables. The objects share one connection and run their statements on it
// at once. Table names are split and composed by the same rule, so a name the collection gives out
// leads back to its table.
bool mixedCase(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta)
{
    return !xMeta.is() || xMeta->supportsMixedCaseQuotedIdentifiers();
}

// Starts from a value-initialised T, so a missing or unreadable property reads as 0, false or an
// empty string. In definitionDiffers a property absent from both descriptors therefore compares
// equal and does not count as a change.
template <class T> T valueOf(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    T aValue{};
    try
    {
        xSet->getPropertyValue(OUString(pName)) >>= aValue;
    }
    catch (const orv::Exception&)
    {
        // A descriptor without the property leaves it unset.
        cppo::logDroppedException();
    }
    return aValue;
}

constexpr char16_t STR_NO_DEFINITION_CHANGE[] =
    u"The type, length, decimals, entry required or auto value of the column \"$column$\" "
    u"cannot be changed in place: only a column's name can be changed in this database.";

/** A table of the metadata's catalog. Data definition statements are not alike across the
    databases behind such a connection; renaming a column (ALTER TABLE ... RENAME COLUMN) is the
    one change to an existing column they share, so every other change is refused before
    anything runs, and the design can offer to drop and add the column instead. */
class DesignTable : public connectivity::OTableHelper
{
public:
    using OTableHelper::OTableHelper;

    // Works in a fixed order: find the column, refuse a changed definition, then rename. The
    // refusal is an SQLException, which the table controller catches to offer dropping and adding
    // the column; the column is still untouched at that point.
    void alterColumnByName(const OUString& rName,
                           const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        connectivity::checkDisposed(rBHelper.bDisposed);
        const orv::Reference<container::XNameAccess> xColumns = getColumns();
        if (!xColumns->hasByName(rName))
            throw container::NoSuchElementException(rName, static_cast<qdbcxapi::XRename*>(this));
        // A table not yet created has no counterpart in the database, so no statement is run and
        // no definition is refused: the column descriptor is simply replaced by the new one.
        if (isNew())
        {
            orv::Reference<qdbcxapi::XDrop>(xColumns, orv::QUERY_THROW)->dropByName(rName);
            orv::Reference<qdbcxapi::XAppend>(xColumns, orv::QUERY_THROW)
                ->appendByDescriptor(xDescriptor);
            return;
        }
        orv::Reference<beans::XPropertySet> xOld;
        xColumns->getByName(rName) >>= xOld;
        if (!xOld.is())
            throw container::NoSuchElementException(rName, static_cast<qdbcxapi::XRename*>(this));
        // The check stands before the ALTER TABLE statement so that a design with both a new name
        // and a new type fails as a whole instead of being renamed first and refused afterwards.
        if (definitionDiffers(xOld, xDescriptor, isKeyColumn(rName)))
            dbtools::throwSQLException(
                OUString(STR_NO_DEFINITION_CHANGE).replaceFirst(u"$column$", rName),
                dbtools::StandardSQLState::FEATURE_NOT_IMPLEMENTED,
                static_cast<qdbcxapi::XRename*>(this));
        // An empty or unchanged name means no rename is asked for. With a quote of \" the names a
        // and b give RENAME COLUMN \"a\" TO \"b\"; quoting keeps spaces and letter case in the
        // names intact.
        const OUString aNewName = valueOf<OUString>(xDescriptor, u"Name");
        if (!aNewName.isEmpty() && aNewName != rName)
        {
            const OUString aQuote = getQuote();
            executeStatement(u"ALTER TABLE " +
                             getComposedName(dbtools::EComposeRule::eInTableDefinitions) +
                             u" RENAME COLUMN " + dbtools::quoteName(aQuote, rName) + u" TO " +
                             dbtools::quoteName(aQuote, aNewName));
        }
        // The collection still knows the column by its old name after the statement; the refresh
        // makes later lookups by the new name possible.
        orv::Reference<util::XRefreshable>(xColumns, orv::QUERY_THROW)->refresh();
    }

private:
    // Looks for the first key of type PRIMARY and lets that one decide, since a table has at most
    // one. Without keys the count is taken as 0 and the answer is false.
    bool isKeyColumn(const OUString& rName)
    {
        const orv::Reference<container::XIndexAccess> xKeys = getKeys();
        for (sal_Int32 i = 0, n = xKeys.is() ? xKeys->getCount() : 0; i < n; ++i)
        {
            orv::Reference<beans::XPropertySet> xKey;
            xKeys->getByIndex(i) >>= xKey;
            if (!xKey.is() || valueOf<sal_Int32>(xKey, u"Type") != KeyType::PRIMARY)
                continue;
            const orv::Reference<qdbcxapi::XColumnsSupplier> xSupplier(xKey, orv::QUERY);
            const orv::Reference<container::XNameAccess> xKeyColumns =
                xSupplier.is() ? xSupplier->getColumns() : nullptr;
            return xKeyColumns.is() && xKeyColumns->hasByName(rName);
        }
        return false;
    }

    // Compares the properties that would need more than a rename; the name itself is left out
    // because the caller handles it. Type names are compared without their size and without regard
    // to ASCII case, so varchar(20) and VARCHAR match while a changed length still shows in
    // Precision. A key column reported as nullable against a descriptor with NO_NULLS is no
    // difference.
    static bool definitionDiffers(const orv::Reference<beans::XPropertySet>& xOld,
                                  const orv::Reference<beans::XPropertySet>& xNew, bool bKey)
    {
        const sal_Int32 nNewNullable = valueOf<sal_Int32>(xNew, u"IsNullable");
        // A key takes no nulls whatever the database reports of its column (SQLite calls its
        // key columns nullable).
        const bool bNullableDiffers = !(bKey && nNewNullable == ColumnValue::NO_NULLS) &&
                                      valueOf<sal_Int32>(xOld, u"IsNullable") != nNewNullable;
        return valueOf<sal_Int32>(xOld, u"Type") != valueOf<sal_Int32>(xNew, u"Type") ||
               !bareTypeName(valueOf<OUString>(xOld, u"TypeName"))
                    .equalsIgnoreAsciiCase(bareTypeName(valueOf<OUString>(xNew, u"TypeName"))) ||
               valueOf<sal_Int32>(xOld, u"Precision") != valueOf<sal_Int32>(xNew, u"Precision") ||
               valueOf<sal_Int32>(xOld, u"Scale") != valueOf<sal_Int32>(xNew, u"Scale") ||
               bNullableDiffers ||
               valueOf<bool>(xOld, u"IsAutoIncrement") != valueOf<bool>(xNew, u"IsAutoIncrement");
    }
};

class DesignTables : public qdbcxhelper::OCollection
{
public:
    // The base class is built before m_xConnection is set, so the metadata is asked through the
    // parameter, not through the member.
    DesignTables(cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                 const std::vector<OUString>& rNames,
                 const orv::Reference<qdbc::XConnection>& xConnection)
        : OCollection(rParent, mixedCase(xConnection->getMetaData()), rMutex, rNames),
          m_xConnection(xConnection)
    {
    }

protected:
    // The collection does not fetch names itself: DesignCatalog::refreshTables reads them and
    // passes them in through reFill.
    void impl_refresh() override {}

    // Splits the composed name and asks the metadata for that table. An empty result is returned
    // when no row carries exactly this name.
    qdbcxhelper::ObjectType createObject(const OUString& rName) override
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
        OUString aCatalog, aSchema, aTable;
        dbtools::qualifiedNameComponents(xMeta, rName, aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        // An empty catalog is passed as a void Any, which leaves the catalog out of the search; an
        // empty string would ask for tables without a catalog.
        const orv::Any aCatalogArg = aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog);
        const orv::Reference<qdbc::XResultSet> xResult =
            xMeta->getTables(aCatalogArg, aSchema.isEmpty() ? OUString(u"%") : aSchema, aTable, {});
        const orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (!xResult.is() || !xRow.is())
            return {};
        while (xResult->next())
        {
            const OUString aName = xRow->getString(3);
            // The metadata takes the table name as a search pattern in which _ stands for one
            // character: A_B also finds AXB. Rows of other names are therefore passed over.
            if (aName != aTable)
                continue;
            return new DesignTable(this, m_xConnection, isCaseSensitive(), aName,
                                   xRow->getString(4), xRow->getString(5), xRow->getString(2),
                                   xRow->getString(1));
        }
        return {};
    }

    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return new DesignTable(this, m_xConnection, isCaseSensitive());
    }

    qdbcxhelper::ObjectType
    appendObject(const OUString& rName,
                 const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        dbtools::executeStatement(
            m_xConnection, dbtools::createSqlCreateTableStatement(xDescriptor, m_xConnection));
        // The object is read back from the metadata instead of being made from the descriptor, so
        // it shows the table as the database lists it.
        return createObject(rName);
    }

    void dropObject(sal_Int32, const OUString& rName) override
    {
        OUString aCatalog, aSchema, aTable;
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
        // The name is taken apart by the rule of the collection's names and put together again by
        // the rule for table definitions, because a database may qualify names differently in the
        // two kinds of statement.
        dbtools::qualifiedNameComponents(xMeta, rName, aCatalog, aSchema, aTable,
                                         dbtools::EComposeRule::eInDataManipulation);
        dbtools::executeStatement(
            m_xConnection,
            u"DROP TABLE " + dbtools::composeTableName(xMeta, aCatalog, aSchema, aTable, true,
                                                       dbtools::EComposeRule::eInTableDefinitions));
    }

    // Must use the same compose rule as createObject and dropObject use for splitting; with
    // another rule a name given out here could not be found again.
    OUString getNameForObject(const qdbcxhelper::ObjectType& xObject) override
    {
        return dbtools::composeTableName(m_xConnection->getMetaData(), xObject,
                                         dbtools::EComposeRule::eInDataManipulation, false, false,
                                         false);
    }

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
};

class DesignCatalog : public qdbcxhelper::OCatalog
{
public:
    explicit DesignCatalog(const orv::Reference<qdbc::XConnection>& xConnection)
        : OCatalog(xConnection), m_xConnection(xConnection)
    {
    }
    void refreshTables() override
    {
        std::vector<OUString> aNames;
        fillNames(m_xMetaData->getTables(orv::Any(), OUString(u"%"), OUString(u"%"),
                                         {OUString(u"TABLE"), OUString(u"VIEW")}),
                  aNames);
        // Later calls refill the existing collection instead of replacing it, so a reference to
        // the tables taken earlier stays usable and sees the new names.
        if (m_pTables)
            m_pTables->reFill(aNames);
        else
            m_pTables = std::make_unique<DesignTables>(*this, m_aMutex, aNames, m_xConnection);
    }
    void refreshViews() override {}
    void refreshUsers() override {}
    void refreshGroups() override {}

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
};

// The catalog's tables with the settings the connection's data source keeps for their columns.
class SettingsCatalog : public cppo::WeakImplHelper<qdbcxapi::XTablesSupplier>
{
public:
    SettingsCatalog(const orv::Reference<qdbcxapi::XTablesSupplier>& xCatalog,
                    const orv::Reference<qdbc::XConnection>& xConnection)
        : m_xCatalog(xCatalog), m_xConnection(xConnection)
    {
    }
    // The wrapping is done anew on each call, over whatever tables the inner catalog has at that
    // moment.
    orv::Reference<container::XNameAccess> getTables() override
    {
        return dataaccess::tablesWithColumnSettings(m_xConnection, m_xCatalog->getTables());
    }

private:
    orv::Reference<qdbcxapi::XTablesSupplier> m_xCatalog;
    orv::Reference<qdbc::XConnection> m_xConnection;
};

} // namespace

// Cuts at the first parenthesis and trims what is left: \"DECIMAL (10,2)\" has it at index 8,
// giving \"DECIMAL \" and then \"DECIMAL\". Text behind the parenthesis goes too, and a name
// without one is only trimmed.
OUString bareTypeName(const OUString& rName)
{
    const sal_Int32 nParenthesis = rName.indexOf('(');
    return (nParenthesis < 0 ? rName : rName.copy(0, nParenthesis)).trim();
}

orv::Reference<qdbcxapi::XTablesSupplier>
designTablesSupplier(const orv::Reference<qdbc::XConnection>& xConnection)
{
    const orv::Reference<qdbcxapi::XTablesSupplier> xOwn(xConnection, orv::QUERY);
    if (xOwn.is())
    {
        // Having a catalog is not enough: a driver whose tables cannot be appended to is handled
        // like one without a catalog. A null connection fails the query above and ends in the
        // empty result below.
        const orv::Reference<qdbcxapi::XAppend> xAppend(xOwn->getTables(), orv::QUERY);
        if (xAppend.is())
            return xOwn;
    }
    if (!xConnection.is())
        return {};
    return new SettingsCatalog(new DesignCatalog(xConnection), xConnection);
}

} // namespace dared
