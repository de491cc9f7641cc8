// The connection of a data source: the driver's connection with the data source's tables, views,
// queries and the names they share.
#include "connection.hxx"
#include "columnsettings.hxx"

#include <cppo/exception.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/fixedobjects.hxx>
#include <dataaccess/querycomposer.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/util/XFlushListener.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <osl/mutex.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dataaccess
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace tools = com::tav::quor::qdb::tools;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

// A key as the metadata lists it: its values ("Name", "Type", "ReferencedTable", the rules) and
// its columns, each with the column it refers to ("RelatedColumn").
class OListedKey : public cppo::ImplInheritanceHelper<OFixedValues, qdbcx::XColumnsSupplier>
{
public:
    // The values go to the base class and the columns into a list made once here, so getColumns
    // answers the same object at every call and never asks the metadata.
    OListedKey(OFixedValues::Values aValues, ONameList::Entries aColumns)
        : ImplInheritanceHelper(std::move(aValues)), m_xColumns(new ONameList(std::move(aColumns)))
    {
    }
    orv::Reference<container::XNameAccess> getColumns() override { return m_xColumns; }

private:
    orv::Reference<container::XNameAccess> m_xColumns;
};

// A table or view as the metadata lists it; its values do not change. Its columns and keys are
// read from the metadata when first asked, so designers can show and resolve them.
class OListedTable
    : public cppo::SilentProperties<
          cppo::WeakImplHelper<beans::XPropertySet, qdbcx::XColumnsSupplier, qdbcx::XKeysSupplier>>
{
public:
    // Nothing is read from the database here. The metadata reference is kept because readColumns
    // and readKeys need it later.
    OListedTable(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                 std::vector<std::pair<OUString, OUString>> aValues)
        : m_xMeta(xMeta), m_aValues(std::move(aValues))
    {
    }
    // The empty reference means that callers cannot list the properties; they have to ask for each
    // value by its name.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const orv::Any&) override
    {
        // Called for its exception alone: an unknown name ends in UnknownPropertyException, so the
        // read-only error below is thrown just for names the table has.
        getPropertyValue(rName);
        throw lang::IllegalArgumentException(u"\"" + rName + u"\" is read only.", *this, 0);
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        return orv::Any(value(rName, true));
    }
    orv::Reference<container::XNameAccess> getColumns() override
    {
        // The lock is held while the metadata is read, so two threads asking at once get one list.
        // If the read throws, m_xColumns stays empty and the next call tries again.
        osl::MutexGuard aGuard(m_aMutex);
        if (!m_xColumns.is())
            m_xColumns = readColumns();
        return m_xColumns;
    }
    orv::Reference<container::XIndexAccess> getKeys() override
    {
        // Same scheme as getColumns: built once under the lock, kept afterwards, and tried again
        // after a failed read.
        osl::MutexGuard aGuard(m_aMutex);
        if (!m_xKeys.is())
            m_xKeys = readKeys();
        return m_xKeys;
    }

private:
    // An empty catalog name is turned into a void value, so that the metadata is given no catalog
    // at all instead of one whose name is empty.
    orv::Any catalog()
    {
        const OUString aCatalog = value(u"CatalogName", false);
        return aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog);
    }
    // The primary key, then the foreign keys in the metadata's order (a key's columns follow
    // each other, its sequence starting at 1 again for the next key).
    orv::Reference<container::XIndexAccess> readKeys()
    {
        ONameList::Entries aKeys;
        const OUString aSchema = value(u"SchemaName", false);
        const OUString aName = value(u"Name", false);
        ONameList::Entries aPrimary;
        OUString aPrimaryName;
        const orv::Reference<qdbc::XResultSet> xPrimary =
            m_xMeta->getPrimaryKeys(catalog(), aSchema, aName);
        const orv::Reference<qdbc::XRow> xPrimaryRow(xPrimary, orv::QUERY);
        // The row access was queried without throwing, so a driver that gives no result set for
        // keys yields a table without keys. readColumns is stricter and throws in that case.
        while (xPrimaryRow.is() && xPrimary->next())
        {
            // Field 4 is the column's name and field 6 the key's. Each row repeats the key's name,
            // so the value left after the loop names the whole key.
            const OUString aColumn = xPrimaryRow->getString(4);
            aPrimaryName = xPrimaryRow->getString(6);
            aPrimary.emplace_back(aColumn, new OFixedValues({{u"Name", orv::Any(aColumn)}}));
        }
        // A table without a primary key gets no entry for one, so index 0 of the result may then
        // be a foreign key; callers have to look at "Type" and not at the position.
        if (!aPrimary.empty())
            aKeys.emplace_back(aPrimaryName,
                               new OListedKey({{u"Name", orv::Any(aPrimaryName)},
                                               {u"Type", orv::Any(qdbcx::KeyType::PRIMARY)},
                                               {u"ReferencedTable", orv::Any(OUString())}},
                                              std::move(aPrimary)));
        const orv::Reference<qdbc::XResultSet> xImported =
            m_xMeta->getImportedKeys(catalog(), aSchema, aName);
        const orv::Reference<qdbc::XRow> xRow(xImported, orv::QUERY);
        // These two gather one foreign key at a time: its values come from its first row, its
        // columns from every row up to the next key's first.
        OFixedValues::Values aKey;
        ONameList::Entries aColumns;
        // Turns the gathered key into an entry and empties both collectors for the next one.
        // Before the first row there are no columns, so the first call adds nothing.
        const auto finish = [&]
        {
            if (!aColumns.empty())
            {
                // The name is taken out before aKey is moved away in the next statement. It relies
                // on "Name" being the first value of aKey, so that order must be kept where aKey
                // is filled.
                const OUString aKeyName = aKey.front().second.get<OUString>();
                aKeys.emplace_back(aKeyName, new OListedKey(std::move(aKey), std::move(aColumns)));
            }
            aKey.clear();
            aColumns.clear();
        };
        while (xRow.is() && xImported->next())
        {
            // Field 9 is the column's place within its key. Rows with 1, 2, 1 give two keys, the
            // first of two columns and the second of one. A driver that leaves the place at 0 gets
            // one key for each row.
            if (xRow->getShort(9) <= 1)
            {
                finish();
                // Fields 1 to 3 name the table referred to, 10 and 11 hold the rules and 12 the
                // key's name. The table's name is composed by the same rule as in
                // connectionListTables, so it can be looked up in that list.
                aKey = {{u"Name", orv::Any(xRow->getString(12))},
                        {u"Type", orv::Any(qdbcx::KeyType::FOREIGN)},
                        {u"ReferencedTable",
                         orv::Any(dbtools::composeTableName(
                             m_xMeta, xRow->getString(1), xRow->getString(2), xRow->getString(3),
                             false, dbtools::EComposeRule::eInDataManipulation))},
                        {u"UpdateRule", orv::Any(sal_Int32(xRow->getShort(10)))},
                        {u"DeleteRule", orv::Any(sal_Int32(xRow->getShort(11)))}};
            }
            // Field 8 is the column in this table, field 4 the one it refers to in the other
            // table.
            const OUString aColumn = xRow->getString(8);
            aColumns.emplace_back(
                aColumn, new OFixedValues({{u"Name", orv::Any(aColumn)},
                                           {u"RelatedColumn", orv::Any(xRow->getString(4))}}));
        }
        // No further row follows the last key to close it, so it is closed here; without this call
        // it would be lost.
        finish();
        return new ONameList(std::move(aKeys));
    }

    // With bThrow a missing name is the caller's error and throws. The reading methods pass false
    // and go on with an empty string.
    OUString value(const OUString& rName, bool bThrow)
    {
        for (const auto& [aName, aValue] : m_aValues)
            if (aName == rName)
                return aValue;
        if (bThrow)
            throw beans::UnknownPropertyException(rName, *this);
        return OUString();
    }
    orv::Reference<container::XNameAccess> readColumns()
    {
        ONameList::Entries aEntries;
        const OUString aCatalog = value(u"CatalogName", false);
        // The last argument matches every column name, so the whole table is read with one call.
        // The rows' order becomes the order of the list.
        const orv::Reference<qdbc::XResultSet> xColumns =
            m_xMeta->getColumns(aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog),
                                value(u"SchemaName", false), value(u"Name", false), u"%");
        // A missing result set throws here, so it is not mistaken for a table that has no columns.
        const orv::Reference<qdbc::XRow> xRow(xColumns, orv::QUERY_THROW);
        while (xColumns->next())
        {
            const OUString aName = xRow->getString(4);
            // The field numbers are those of the metadata's column listing, which is why they skip
            // 8 and 10: 7 is the size, 9 the decimal digits, 11 whether null is allowed and 12 the
            // remarks.
            OFixedValues::Values aValues{{u"Name", orv::Any(aName)},
                                         {u"Type", orv::Any(xRow->getInt(5))},
                                         {u"TypeName", orv::Any(xRow->getString(6))},
                                         {u"Precision", orv::Any(xRow->getInt(7))},
                                         {u"Scale", orv::Any(xRow->getInt(9))},
                                         {u"IsNullable", orv::Any(xRow->getInt(11))},
                                         {u"Description", orv::Any(xRow->getString(12))}};
            aEntries.emplace_back(aName, new OFixedValues(std::move(aValues)));
        }
        return new ONameList(std::move(aEntries));
    }

    // Guards the two lists below that are filled on demand. The metadata reference and the values
    // are set by the constructor alone and are read without it.
    osl::Mutex m_aMutex;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMeta;
    std::vector<std::pair<OUString, OUString>> m_aValues;
    orv::Reference<container::XNameAccess> m_xColumns;
    orv::Reference<container::XIndexAccess> m_xKeys;
};

// The tables (and views) a metadata listing gave, by the names statements use. A list of
// thousands is read whole but each table's object is made only when asked for: the lists of a
// window want the names alone.
class OListedTables : public cppo::WeakImplHelper<container::XNameAccess, container::XIndexAccess>
{
public:
    struct Row
    {
        // The key for lookups and the text of getElementNames. The separate parts below it become
        // the values of the table's object.
        OUString aComposed;
        OUString aCatalog, aSchema, aName, aType, aDescription;
    };
    // m_aObjects is sized from the member m_aRows, as the parameter has been moved from by then;
    // m_aRows must therefore stay declared before m_aObjects. Object n belongs to row n from here
    // on.
    OListedTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta, std::vector<Row> aRows)
        : m_xMeta(xMeta), m_aRows(std::move(aRows)), m_aObjects(m_aRows.size())
    {
    }

    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override { return !m_aRows.empty(); }
    orv::Any getByName(const OUString& rName) override
    {
        // find answers the number of rows for an unknown name, which is one past the last valid
        // index and must not reach object().
        const std::size_t n = find(rName);
        if (n == m_aRows.size())
            throw container::NoSuchElementException(rName, *this);
        return orv::Any(object(n));
    }
    orv::Sequence<OUString> getElementNames() override
    {
        // Each row gives a name, so two rows composed to the same name are both listed, while
        // getByName finds the first of them only.
        orv::Sequence<OUString> aNames(sal_Int32(m_aRows.size()));
        OUString* pNames = aNames.getArray();
        for (std::size_t i = 0; i < m_aRows.size(); ++i)
            pNames[i] = m_aRows[i].aComposed;
        return aNames;
    }
    // Uses the name index alone, so asking for a name makes no table object.
    bool hasByName(const OUString& rName) override { return find(rName) != m_aRows.size(); }
    sal_Int32 getCount() override { return sal_Int32(m_aRows.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        // The range is checked while the index is still signed; a negative number cast to
        // std::size_t would become a huge one and read far outside the vector.
        if (nIndex < 0 || nIndex >= getCount())
            throw lang::IndexOutOfBoundsException(OUString::number(nIndex), *this);
        return orv::Any(object(std::size_t(nIndex)));
    }

private:
    // The index of a name, or the count; the first name asked for builds the index.
    std::size_t find(const OUString& rName)
    {
        osl::MutexGuard aGuard(m_aMutex);
        // An empty index stands for "not built yet". The second test keeps an empty list from
        // entering the build at each call.
        if (m_aIndex.empty() && !m_aRows.empty())
        {
            // Filling from the back lets lower rows overwrite higher ones: for the names A, B, A
            // the index stores A as 2, then B as 1, then A as 0.
            m_aIndex.reserve(m_aRows.size());
            // The first of equal names wins, as a walk from the front finds it.
            for (std::size_t i = m_aRows.size(); i-- > 0;)
                m_aIndex[m_aRows[i].aComposed] = i;
        }
        const auto it = m_aIndex.find(rName);
        return it == m_aIndex.end() ? m_aRows.size() : it->second;
    }
    orv::Reference<beans::XPropertySet> object(std::size_t n)
    {
        osl::MutexGuard aGuard(m_aMutex);
        // A table's object is made once and then kept, so later lookups by name or by index get
        // the same object together with the columns and keys it has read.
        if (!m_aObjects[n].is())
        {
            const Row& r = m_aRows[n];
            // The names given here are the ones OListedTable reads back in readColumns and
            // readKeys; a name changed in one place only would turn into an empty string there.
            m_aObjects[n] = new OListedTable(m_xMeta, {{OUString(u"Name"), r.aName},
                                                       {OUString(u"CatalogName"), r.aCatalog},
                                                       {OUString(u"SchemaName"), r.aSchema},
                                                       {OUString(u"Type"), r.aType},
                                                       {OUString(u"Description"), r.aDescription}});
        }
        return m_aObjects[n];
    }

    // Guards m_aIndex and m_aObjects, which grow on demand. The rows do not change after
    // construction and are read without the lock.
    osl::Mutex m_aMutex;
    orv::Reference<qdbc::XDatabaseMetaData> m_xMeta;
    std::vector<Row> m_aRows;
    std::vector<orv::Reference<beans::XPropertySet>> m_aObjects;
    std::unordered_map<OUString, std::size_t> m_aIndex;
};

// The tables (and views) of the kinds given as the metadata lists them, by the names
// statements use.
orv::Reference<container::XNameAccess>
connectionListTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta,
                     const orv::Sequence<OUString>& rTypes)
{
    std::vector<OListedTables::Row> aRows;
    // The void catalog and the two "%" ask for every catalog, schema and name; only the kinds in
    // rTypes narrow the listing.
    const orv::Reference<qdbc::XResultSet> xTables =
        xMeta->getTables(orv::Any(), OUString(u"%"), OUString(u"%"), rTypes);
    const orv::Reference<qdbc::XRow> xRow(xTables, orv::QUERY_THROW);
    while (xTables->next())
    {
        // The reference is good for this pass of the loop only, because the next emplace_back may
        // move the rows to other memory.
        OListedTables::Row& r = aRows.emplace_back();
        r.aCatalog = xRow->getString(1);
        r.aSchema = xRow->getString(2);
        r.aName = xRow->getString(3);
        r.aType = xRow->getString(4);
        r.aDescription = xRow->getString(5);
        // Composed with the metadata's own rule from catalog, schema and name, so equal table
        // names in two schemas can be told apart where the rule includes the schema.
        r.aComposed = dbtools::composeTableName(xMeta, r.aCatalog, r.aSchema, r.aName, false,
                                                dbtools::EComposeRule::eInDataManipulation);
    }
    return new OListedTables(xMeta, std::move(aRows));
}

// The objects of a container that a filter shows. Dropping and appending go to the whole
// container, so a table the filter hides is still there for statements and for its creator.
class OFilteredObjects
    : public cppo::WeakImplHelper<container::XNameAccess, container::XIndexAccess, qdbcx::XDrop,
                                  qdbcx::XAppend, qdbcx::XDataDescriptorFactory>
{
public:
    // Both arguments must be set, which OConnection::filtered sees to. The filter is shared with
    // the connection and not copied, so a reset also changes what containers handed out earlier
    // show.
    OFilteredObjects(const orv::Reference<container::XNameAccess>& xAll,
                     std::shared_ptr<OTableNameFilter> pFilter)
        : m_xAll(xAll), m_pFilter(std::move(pFilter))
    {
    }

    orv::Type getElementType() override { return m_xAll->getElementType(); }
    // This goes through the whole container, and with a type filter it may load every object, even
    // when the first one is shown.
    bool hasElements() override { return !shownNames().empty(); }
    orv::Any getByName(const OUString& rName) override
    {
        // A hidden object is reported just like one that does not exist.
        if (!hasByName(rName))
            throw container::NoSuchElementException(rName, *this);
        return m_xAll->getByName(rName);
    }
    orv::Sequence<OUString> getElementNames() override
    {
        const std::vector<OUString> aNames = shownNames();
        return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
    }
    bool hasByName(const OUString& rName) override
    {
        // The container is asked first because typeOf fetches the object by its name, which would
        // throw for an unknown one.
        return m_xAll->hasByName(rName) && m_pFilter->shows(rName, typeOf(rName));
    }
    sal_Int32 getCount() override { return sal_Int32(shownNames().size()); }
    // The index counts shown objects only: with A, B and C in the container and B hidden, index 1
    // is C. Each call filters anew, so an index holds only while container and filter stay
    // unchanged.
    orv::Any getByIndex(sal_Int32 nIndex) override { return m_xAll->getByName(nameAt(nIndex)); }

    void dropByName(const OUString& rName) override
    {
        // Although the drop goes to the whole container, a hidden object cannot be dropped from
        // here by naming it.
        if (!hasByName(rName))
            throw container::NoSuchElementException(rName, *this);
        // Throws if the container cannot drop; a list made from the metadata, for one, has no
        // XDrop.
        orv::Reference<qdbcx::XDrop>(m_xAll, orv::QUERY_THROW)->dropByName(rName);
    }
    void dropByIndex(sal_Int32 nIndex) override { dropByName(nameAt(nIndex)); }
    void appendByDescriptor(const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        // The container decides under which name the new object appears, so the names are taken
        // before and after and the difference is what was created. If the append throws, nothing
        // is marked as created.
        const orv::Sequence<OUString> aBefore = m_xAll->getElementNames();
        orv::Reference<qdbcx::XAppend>(m_xAll, orv::QUERY_THROW)->appendByDescriptor(xDescriptor);
        // A set keeps the comparison quick for databases with thousands of tables, where searching
        // the sequence for each name would grow with the square of their number.
        const std::set<OUString> aOld(aBefore.begin(), aBefore.end());
        for (const OUString& rName : m_xAll->getElementNames())
            if (!aOld.count(rName))
                m_pFilter->addCreated(rName);
    }
    orv::Reference<beans::XPropertySet> createDataDescriptor() override
    {
        return orv::Reference<qdbcx::XDataDescriptorFactory>(m_xAll, orv::QUERY_THROW)
            ->createDataDescriptor();
    }

private:
    // The type only matters when the filter asks for types: reading it may load the object.
    OUString typeOf(const OUString& rName)
    {
        // An empty type means "not known", and OTableNameFilter::shows lets such an object pass
        // its type test.
        OUString aType;
        if (!m_pFilter->filtersTypes())
            return aType;
        const orv::Reference<beans::XPropertySet> xObject(m_xAll->getByName(rName), orv::QUERY);
        try
        {
            if (xObject.is())
                xObject->getPropertyValue(u"Type") >>= aType;
        }
        catch (const beans::UnknownPropertyException&)
        {
            // an object without a type is shown whatever types the filter names
            cppo::logDroppedException();
        }
        return aType;
    }
    std::vector<OUString> shownNames()
    {
        std::vector<OUString> aNames;
        for (const OUString& rName : m_xAll->getElementNames())
            if (m_pFilter->shows(rName, typeOf(rName)))
                aNames.push_back(rName);
        return aNames;
    }
    OUString nameAt(sal_Int32 nIndex)
    {
        // Range check and access use the same list. Asking getCount first would filter twice and
        // might see two different states.
        const std::vector<OUString> aNames = shownNames();
        if (nIndex < 0 || size_t(nIndex) >= aNames.size())
            throw lang::IndexOutOfBoundsException(OUString::number(nIndex), *this);
        return aNames[size_t(nIndex)];
    }

    orv::Reference<container::XNameAccess> m_xAll;
    std::shared_ptr<OTableNameFilter> m_pFilter;
};

// Whether a name is used by a table or a query: the two share one name space, as a statement
// may name either.
class OObjectNames : public cppo::WeakImplHelper<tools::XObjectNames>
{
public:
    // The reference keeps the connection object alive as long as the checker is held, but not
    // open.
    explicit OObjectNames(const rtl::Reference<OConnection>& xConnection)
        : m_xConnection(xConnection)
    {
    }

    void checkNameForCreate(sal_Int32 nCommandType, const OUString& rName) override
    {
        // The kind only has to be one of the two; it does not choose the check, since a new table
        // and a new query are both compared with queries and tables.
        if (nCommandType != 0 && nCommandType != 1)
            throw lang::IllegalArgumentException(
                OUString(u"Only tables and queries have names to check."), *this, 0);
        if (rName.isEmpty())
            dbtools::throwSQLException(OUString(u"A name is needed."),
                                       dbtools::StandardSQLState::GENERAL_ERROR, *this);
        // The stored queries come first: a clash there is found without listing the database's
        // tables.
        const rtl::Reference<ODataSource>& xSource = m_xConnection->getDataSource();
        if (xSource.is() && xSource->hasQuery(rName))
            dbtools::throwSQLException(u"There is a query named \"" + rName + u"\" already.",
                                       dbtools::StandardSQLState::GENERAL_ERROR, *this);
        // hidden tables too: the database refuses their names all the same
        const orv::Reference<container::XNameAccess> xTables = m_xConnection->allTables();
        // Where the driver has no catalog, allTables reads a new list at each call, so tables made
        // since the last check are found too. The name has to be in the composed form the list
        // uses.
        if (xTables.is() && xTables->hasByName(rName))
            dbtools::throwSQLException(u"There is a table named \"" + rName + u"\" already.",
                                       OUString(u"42S01"), *this);
    }

private:
    rtl::Reference<OConnection> m_xConnection;
};

} // namespace

OTableNameFilter::OTableNameFilter(std::vector<OUString> aPatterns, std::vector<OUString> aTypes)
{
    // No lock is needed, as no other thread can know the object yet.
    assign(std::move(aPatterns), std::move(aTypes));
}

// Takes no lock itself: reset already holds m_aMutex, and a std::mutex must not be locked twice by
// one thread.
void OTableNameFilter::assign(std::vector<OUString> aPatterns, std::vector<OUString> aTypes)
{
    m_aPatterns = std::move(aPatterns);
    // Only a lone "%" sets the shortcut. Beside other patterns it still matches every name in
    // shows, but showsAll then answers false. With no pattern at all only created objects are
    // shown.
    m_bAllNames = m_aPatterns.size() == 1 && m_aPatterns.front() == u"%";
    // Emptied first because reset comes here with the old types still in place. A "%" anywhere
    // among the new ones then leaves the list empty, which stands for every type: "TABLE" and "%"
    // together filter nothing.
    m_aTypes.clear();
    if (std::find(aTypes.begin(), aTypes.end(), OUString(u"%")) == aTypes.end())
        m_aTypes = std::move(aTypes);
}

void OTableNameFilter::reset(std::vector<OUString> aPatterns, std::vector<OUString> aTypes)
{
    // Patterns and types change under one lock, so no reader sees the new patterns with the old
    // types.
    std::lock_guard aGuard(m_aMutex);
    assign(std::move(aPatterns), std::move(aTypes));
}

bool OTableNameFilter::showsAll() const
{
    std::lock_guard aGuard(m_aMutex);
    return m_bAllNames && m_aTypes.empty();
}

// Lets callers find out whether a type is needed before they load an object to read it.
bool OTableNameFilter::filtersTypes() const
{
    std::lock_guard aGuard(m_aMutex);
    return !m_aTypes.empty();
}

void OTableNameFilter::addCreated(const OUString& rName)
{
    std::lock_guard aGuard(m_aMutex);
    m_aCreated.insert(rName);
}

bool OTableNameFilter::matches(const OUString& rName, const OUString& rPattern)
{
    // "%" matches any run of characters: the usual greedy match with one step back.
    sal_Int32 n = 0;
    sal_Int32 p = 0;
    // The place of the last "%" seen in the pattern, -1 while there was none; nResume is where in
    // the name the text after that "%" was last tried.
    sal_Int32 nStar = -1;
    sal_Int32 nResume = 0;
    while (n < rName.getLength())
    {
        // Tested before the plain comparison, so that a "%" in the pattern is a wildcard even
        // where the name has a "%" too. It first stands for no characters at all.
        if (p < rPattern.getLength() && rPattern[p] == u'%')
        {
            // A later "%" replaces an earlier one. What came before it has matched already, so
            // stepping back to the last one is enough.
            nStar = p++;
            nResume = n;
        }
        else if (p < rPattern.getLength() && rPattern[p] == rName[n])
        {
            ++p;
            ++n;
        }
        else if (nStar >= 0)
        {
            // The "%" takes one character more and the rest of the pattern is tried again. For
            // "abab" and "%ab" the first "ab" uses up the pattern at n = 2, the retry at 1 fails,
            // and the one at 2 reaches the end of both.
            p = nStar + 1;
            n = ++nResume;
        }
        else
            return false;
    }
    // At the end of the name a remaining "%" may stand for nothing, while any other character left
    // over means no match: "ab" does not match "abc", but it matches "ab%". Comparison is by exact
    // case, and "_" is an ordinary character.
    while (p < rPattern.getLength() && rPattern[p] == u'%')
        ++p;
    return p == rPattern.getLength();
}

bool OTableNameFilter::shows(const OUString& rName, const OUString& rType) const
{
    std::lock_guard aGuard(m_aMutex);
    // Comes before both tests, so a created object is shown even if its type or its name would
    // hide it.
    if (m_aCreated.count(rName))
        return true;
    // An object is hidden by its type only when that type is known and not in the list; the name
    // patterns still decide about the rest.
    if (!m_aTypes.empty() && !rType.isEmpty() &&
        std::find(m_aTypes.begin(), m_aTypes.end(), rType) == m_aTypes.end())
        return false;
    if (m_bAllNames)
        return true;
    return std::any_of(m_aPatterns.begin(), m_aPatterns.end(),
                       [&rName](const OUString& rPattern) { return matches(rName, rPattern); });
}

// m_aMutex comes from cppo::BaseMutex, which has to stay the first base class so that the mutex
// exists when the component helper receives it. The driver is not called here.
OConnection::OConnection(const rtl::Reference<ODataSource>& xParent,
                         const orv::Reference<qdbc::XConnection>& xDriverConnection,
                         const orv::Reference<qdbcx::XDataDefinitionSupplier>& xDefinitions,
                         std::shared_ptr<OTableNameFilter> pFilter)
    : WeakComponentImplHelper(m_aMutex), m_xParent(xParent), m_xDriver(xDriverConnection),
      m_xDefinitions(xDefinitions), m_pFilter(std::move(pFilter))
{
}

orv::Reference<container::XNameAccess>
OConnection::filtered(const orv::Reference<container::XNameAccess>& xAll) const
{
    // With nothing to hide the container is handed out as it is, with all its own interfaces. Such
    // a container does not follow a later reset of the filter; the next one asked for does.
    if (!xAll.is() || !m_pFilter || m_pFilter->showsAll())
        return xAll;
    return new OFilteredObjects(xAll, m_pFilter);
}

orv::Reference<qdbcx::XTablesSupplier> OConnection::catalog()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OConnection");
    if (!m_bCatalogAsked && m_xDefinitions.is())
    {
        // Set before the call, so a driver that fails once is not asked again for each list of
        // tables; from then on the metadata's lists are used.
        m_bCatalogAsked = true;
        try
        {
            m_xCatalog = m_xDefinitions->getDataDefinitionByConnection(m_xDriver);
        }
        catch (const qdbc::SQLException&)
        {
            // A driver that cannot make one for this connection leaves the metadata's lists.
            cppo::logDroppedException();
        }
    }
    return m_xCatalog;
}

// Gives the caller a reference of its own, taken under the lock. The driver is then called without
// the lock, and the object lives through the call even if disposing empties the member meanwhile.
orv::Reference<qdbc::XConnection> OConnection::driver() const
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OConnection");
    return m_xDriver;
}

void OConnection::disposing()
{
    // Both locals last until the end of the function, so the driver's connection and the driver
    // object outlive the close below.
    orv::Reference<qdbc::XConnection> xDriver;
    // the driver object stays until its connection is closed: some drivers end their
    // connections when they go
    decltype(m_xDefinitions) xDefinitions;
    {
        // The members are emptied under the lock, but close is called after it is released, so the
        // driver's work does not block other threads at this mutex.
        osl::MutexGuard aGuard(m_aMutex);
        xDefinitions = std::move(m_xDefinitions);
        xDriver = std::move(m_xDriver);
        m_xCatalog.clear();
    }
    if (!xDriver.is())
        return;
    try
    {
        // Only a connection that is already gone is passed over; any other exception from closing
        // reaches the caller.
        xDriver->close();
    }
    catch (const lang::DisposedException&)
    {
        // The driver ended its connection already (some end theirs with the driver object).
        cppo::logDroppedException();
    }
}

void OConnection::close()
{
    // Closing and disposing are one thing here: the helper's dispose calls disposing, which closes
    // the driver's connection.
    dispose();
}

void OConnection::flush()
{
    // driver() is asked first, so on a closed connection the disposed check comes into play even
    // where there would be nothing to flush.
    if (const orv::Reference<util::XFlushable> xFlushable{driver(), orv::QUERY}; xFlushable.is())
        xFlushable->flush();
}

orv::Reference<com::tav::quor::graphic::XGraphic>
OConnection::getTableIcon(const rtl::OUString& rTableName, sal_Int32 nColorMode)
{
    using com::tav::quor::qdb::application::XTableUIProvider;
    if (const orv::Reference<XTableUIProvider> xProvider{driver(), orv::QUERY}; xProvider.is())
        return xProvider->getTableIcon(rTableName, nColorMode);
    return {};
}

orv::Reference<orv::XInterface> OConnection::getTableEditor(
    const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>& xDocumentUI,
    const rtl::OUString& rTableName)
{
    using com::tav::quor::qdb::application::XTableUIProvider;
    if (const orv::Reference<XTableUIProvider> xProvider{driver(), orv::QUERY}; xProvider.is())
        return xProvider->getTableEditor(xDocumentUI, rTableName);
    return {};
}

void OConnection::addFlushListener(const orv::Reference<util::XFlushListener>& xListener)
{
    // Where the driver connection cannot be flushed the listener is dropped without an error and
    // will hear nothing; this object keeps no list of its own.
    if (const orv::Reference<util::XFlushable> xFlushable{driver(), orv::QUERY}; xFlushable.is())
        xFlushable->addFlushListener(xListener);
}

void OConnection::removeFlushListener(const orv::Reference<util::XFlushListener>& xListener)
{
    if (const orv::Reference<util::XFlushable> xFlushable{driver(), orv::QUERY}; xFlushable.is())
        xFlushable->removeFlushListener(xListener);
}

bool OConnection::isModified()
{
    const orv::Reference<util::XModifiable> xModifiable{driver(), orv::QUERY};
    return xModifiable.is() && xModifiable->isModified();
}

void OConnection::setModified(bool bModified)
{
    if (const orv::Reference<util::XModifiable> xModifiable{driver(), orv::QUERY}; xModifiable.is())
        xModifiable->setModified(bModified);
}

void OConnection::addModifyListener(const orv::Reference<util::XModifyListener>& xListener)
{
    // As with flush listeners, a driver connection without this interface means that the listener
    // is not kept anywhere.
    if (const orv::Reference<util::XModifiable> xModifiable{driver(), orv::QUERY}; xModifiable.is())
        xModifiable->addModifyListener(xListener);
}

void OConnection::removeModifyListener(const orv::Reference<util::XModifyListener>& xListener)
{
    if (const orv::Reference<util::XModifiable> xModifiable{driver(), orv::QUERY}; xModifiable.is())
        xModifiable->removeModifyListener(xListener);
}

orv::Reference<qdbc::XStatement> OConnection::createStatement()
{
    return driver()->createStatement();
}

orv::Reference<qdbc::XPreparedStatement> OConnection::prepareStatement(const OUString& rSql)
{
    // The text goes to the driver unchanged: names of stored queries in it are not replaced here.
    return driver()->prepareStatement(rSql);
}

orv::Reference<qdbc::XPreparedStatement> OConnection::prepareCall(const OUString& rSql)
{
    return driver()->prepareCall(rSql);
}

OUString OConnection::nativeSQL(const OUString& rSql)
{
    return driver()->nativeSQL(rSql);
}

void OConnection::setAutoCommit(bool bAutoCommit)
{
    driver()->setAutoCommit(bAutoCommit);
}

bool OConnection::getAutoCommit()
{
    return driver()->getAutoCommit();
}

void OConnection::commit()
{
    driver()->commit();
}

void OConnection::rollback()
{
    driver()->rollback();
}

bool OConnection::isClosed()
{
    // Does not go through driver(), whose disposed check would get in the way: a closed connection
    // has to answer true. A connection the driver ended by itself counts as closed as well.
    osl::MutexGuard aGuard(m_aMutex);
    return !m_xDriver.is() || m_xDriver->isClosed();
}

orv::Reference<qdbc::XDatabaseMetaData> OConnection::getMetaData()
{
    return driver()->getMetaData();
}

void OConnection::setReadOnly(bool bReadOnly)
{
    driver()->setReadOnly(bReadOnly);
}

bool OConnection::isReadOnly()
{
    return driver()->isReadOnly();
}

void OConnection::setCatalog(const OUString& rCatalog)
{
    driver()->setCatalog(rCatalog);
}

OUString OConnection::getCatalog()
{
    return driver()->getCatalog();
}

void OConnection::setTransactionIsolation(sal_Int32 nLevel)
{
    driver()->setTransactionIsolation(nLevel);
}

sal_Int32 OConnection::getTransactionIsolation()
{
    return driver()->getTransactionIsolation();
}

orv::Reference<container::XNameAccess> OConnection::getTypeMap()
{
    return driver()->getTypeMap();
}

void OConnection::setTypeMap(const orv::Reference<container::XNameAccess>& xTypeMap)
{
    driver()->setTypeMap(xTypeMap);
}

orv::Any OConnection::getWarnings()
{
    const orv::Reference<qdbc::XWarningsSupplier> xWarnings(driver(), orv::QUERY);
    return xWarnings.is() ? xWarnings->getWarnings() : orv::Any();
}

void OConnection::clearWarnings()
{
    const orv::Reference<qdbc::XWarningsSupplier> xWarnings(driver(), orv::QUERY);
    if (xWarnings.is())
        xWarnings->clearWarnings();
}

orv::Reference<orv::XInterface> OConnection::getParent()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The cast picks one of the data source's interfaces as the way to XInterface. There is no
    // disposed check, so the parent can still be asked for after closing.
    return orv::Reference<orv::XInterface>(static_cast<qdbc::XDataSource*>(m_xParent.get()));
}

void OConnection::setParent(const orv::Reference<orv::XInterface>&)
{
    throw lang::NoSupportException(OUString(u"A connection stays with its data source."),
                                   static_cast<cppo::OWeakObject*>(this));
}

orv::Reference<container::XNameAccess> OConnection::allTables()
{
    // Taken first for the disposed check and to hold the driver's connection while the lists are
    // made.
    const orv::Reference<qdbc::XConnection> xDriver = driver();
    const orv::Reference<qdbcx::XTablesSupplier> xCatalog = catalog();
    if (xCatalog.is())
        return xCatalog->getTables();
    // This list is a picture of the moment: tables created later appear only in the list of a
    // later call. Views are included because they share the tables' names in statements.
    return connectionListTables(xDriver->getMetaData(), {u"TABLE", u"VIEW"});
}

orv::Reference<container::XNameAccess> OConnection::getTables()
{
    // The filter is applied first and the column settings are laid over its result, so hidden
    // tables are not reached through the settings either.
    return tablesWithColumnSettings(m_xParent, filtered(allTables()));
}

orv::Reference<container::XNameAccess> OConnection::getViews()
{
    const orv::Reference<qdbc::XConnection> xDriver = driver();
    // The query gives an empty reference both when there is no catalog and when the catalog keeps
    // no views; either way the metadata's list takes over.
    const orv::Reference<qdbcx::XViewsSupplier> xViews(catalog(), orv::QUERY);
    if (xViews.is())
        return filtered(xViews->getViews());
    return filtered(connectionListTables(xDriver->getMetaData(), {u"VIEW"}));
}

orv::Reference<container::XNameAccess> OConnection::getUsers()
{
    // catalog() makes the disposed check itself, so driver() need not be called before it.
    const orv::Reference<qdbcx::XUsersSupplier> xUsers(catalog(), orv::QUERY);
    return xUsers.is() ? xUsers->getUsers() : nullptr;
}

orv::Reference<container::XNameAccess> OConnection::getQueries()
{
    // Called for its disposed check alone; the queries belong to the data source and could
    // otherwise still be had from a closed connection.
    driver();
    return m_xParent->getQueries();
}

orv::Reference<tools::XObjectNames> OConnection::getObjectNames()
{
    driver();
    // A new checker for each call; it holds this connection and no state besides.
    return new OObjectNames(this);
}

orv::Reference<orv::XInterface> OConnection::createInstance(const OUString& rService)
{
    driver();
    // An unknown service gives an empty reference and no exception, so callers have to test the
    // result.
    if (rService != SINGLE_SELECT_QUERY_COMPOSER_SERVICE)
        return {};
    return static_cast<cppo::OWeakObject*>(new OSingleSelectQueryComposer(this));
}

orv::Reference<orv::XInterface>
OConnection::createInstanceWithArguments(const OUString& rService, const orv::Sequence<orv::Any>&)
{
    return createInstance(rService);
}

orv::Sequence<OUString> OConnection::getAvailableServiceNames()
{
    // Names the same constant createInstance compares with, so the two must change together.
    return {OUString(SINGLE_SELECT_QUERY_COMPOSER_SERVICE)};
}

} // namespace dataaccess
