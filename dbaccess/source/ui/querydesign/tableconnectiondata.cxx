// What a join or relation is made of: the two tables' data and the field pairs of its lines.
#include <querydesign/tableconnectiondata.hxx>

#include <misc/objecttools.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>

#include <algorithm>
#include <utility>
#include <vector>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

// Empties both names but leaves the line in its list, so indexes used with setLine stay valid.
// appendForeignKey passes over such a line, and moveIncompleteLinesToEnd sorts it behind the
// complete ones.
void OConnectionLineData::clearFieldNames()
{
    m_aSourceFieldName = rtl::OUString();
    m_aDestFieldName = rtl::OUString();
}

// Hears the table object's disposing for the data, which is no component itself.
class OTableWindowData::DisposalListener : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    explicit DisposalListener(OTableWindowData* pData) : m_pData(pData) {}
    void disposing(const lang::EventObject&) override
    {
        // Held while the data is told, so that the data cannot go meanwhile.
        osl::MutexGuard aGuard(m_aMutex);
        // Null once detach has run. A component may still hold this listener and call it after the
        // data has gone, and the call then does nothing.
        if (m_pData)
            m_pData->tableDisposed();
    }
    // Waits on the mutex for a disposing that is already running. Once this returns, the listener
    // no longer reaches into the data, whoever still holds a reference to it.
    void detach()
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_pData = nullptr;
    }

private:
    osl::Mutex m_aMutex;
    OTableWindowData* m_pData;
};

// One name serves as composed name, table name and window name alike.
OTableWindowData::OTableWindowData(const orv::Reference<beans::XPropertySet>& xTable,
                                   const OUString& rWindowName)
    : OTableWindowData(xTable, rWindowName, rWindowName, rWindowName)
{
}

// An empty window name falls back to the table name, so a window has a title whenever the table
// has a name. The composed name is the one initialize looks up in the connection.
OTableWindowData::OTableWindowData(const orv::Reference<beans::XPropertySet>& xTable,
                                   const OUString& rComposedName, const OUString& rTableName,
                                   const OUString& rWindowName)
    : m_xTable(xTable), m_aTableName(rTableName),
      m_aWindowName(rWindowName.isEmpty() ? rTableName : rWindowName),
      m_aComposedName(rComposedName)
{
    attach();
}

// The listener is cut off before anything else, since it holds a plain pointer to this object and
// is reference counted by itself. Only then is it taken off the component.
OTableWindowData::~OTableWindowData()
{
    // The listener is made in attach when the watched component first changes from null, so data
    // that never had a component has nothing to undo.
    if (!m_xListener.is())
        return;
    m_xListener->detach();
    if (m_xWatched.is())
    {
        try
        {
            m_xWatched->removeEventListener(m_xListener.get());
        }
        catch (const orv::Exception&)
        {
            // A table that went meanwhile has let go of its listeners itself.
            cppo::logDroppedException();
        }
    }
}

// Called by the listener when the watched component is disposed. Drops the table together with the
// columns and keys taken from it, so that the getters return null from then on rather than
// collections of a dead object.
void OTableWindowData::tableDisposed()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xColumns.clear();
    m_xKeys.clear();
    m_xTable.clear();
    m_xWatched.clear();
}

// Brings the listener, columns and keys in line with the present m_xTable. It has to run after
// each change of m_xTable, as the constructor and initialize do; otherwise getColumns and getKeys
// would still answer for the former object.
void OTableWindowData::attach()
{
    const orv::Reference<lang::XComponent> xComponent(m_xTable, orv::QUERY);
    // With the same component as before, the registration stays as it is, so a second initialize
    // on one object does not register the listener twice.
    if (xComponent != m_xWatched)
    {
        if (!m_xListener.is())
            m_xListener = new DisposalListener(this);
        // m_xWatched is kept apart from m_xTable for this step: by now m_xTable is already the new
        // object, while the listener has to be removed from the old one.
        if (m_xWatched.is())
            m_xWatched->removeEventListener(m_xListener.get());
        m_xWatched = xComponent;
        if (m_xWatched.is())
            m_xWatched->addEventListener(m_xListener.get());
    }
    const orv::Reference<qdbcx::XColumnsSupplier> xColumns(m_xTable, orv::QUERY);
    // An object that supplies no columns gives null here, as does a null table. The keys below
    // follow the same rule, so callers must test both before use.
    m_xColumns = xColumns.is() ? xColumns->getColumns() : nullptr;
    const orv::Reference<qdbcx::XKeysSupplier> xKeys(m_xTable, orv::QUERY);
    m_xKeys = xKeys.is() ? xKeys->getKeys() : nullptr;
}

// Looks the composed name up in the connection and binds the data to the query or table found
// there. The result is true only if the bound object has at least one column. A connection that
// supplies no tables is an error and throws.
bool OTableWindowData::initialize(const orv::Reference<qdbc::XConnection>& xConnection,
                                  bool bAllowQueries)
{
    osl::MutexGuard aGuard(m_aMutex);
    const orv::Reference<container::XNameAccess> xQueries =
        bAllowQueries ? GetConnectionQueries(xConnection) : nullptr;
    const orv::Reference<qdbcx::XTablesSupplier> xTablesSupplier(xConnection, orv::QUERY);
    if (!xTablesSupplier.is())
        throw orv::RuntimeException(OUString(u"the connection offers no tables"), {});
    const orv::Reference<container::XNameAccess> xTables = xTablesSupplier->getTables();
    // Queries go before tables: where queries are allowed and a query and a table share the
    // composed name, the query is taken. Without bAllowQueries xQueries is null and only tables
    // are considered.
    const bool bQuery = xQueries.is() && xQueries->hasByName(m_aComposedName);
    if (bQuery)
        m_xTable = CreateQueryTableObject(
            xConnection,
            orv::Reference<beans::XPropertySet>(xQueries->getByName(m_aComposedName), orv::QUERY));
    else if (xTables.is() && xTables->hasByName(m_aComposedName))
        m_xTable.set(xTables->getByName(m_aComposedName), orv::QUERY);
    else
        m_bIsValid = false;
    m_bIsQuery = bQuery;
    attach();
    // The columns are held by name, so the count is asked through their index access. Null
    // columns, or columns without that interface, count as none.
    const orv::Reference<container::XIndexAccess> xColumnsAsIndex(m_xColumns, orv::QUERY);
    return xColumnsAsIndex.is() && xColumnsAsIndex->getCount() > 0;
}

orv::Reference<beans::XPropertySet> OTableWindowData::tableObject() const
{
    // The lock covers the copying of the reference. The caller then holds its own reference, which
    // stays set even if tableDisposed clears the member right afterwards. getColumns and getKeys
    // work the same way.
    osl::MutexGuard aGuard(m_aMutex);
    return m_xTable;
}

orv::Reference<container::XNameAccess> OTableWindowData::getColumns() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xColumns;
}

orv::Reference<container::XIndexAccess> OTableWindowData::getKeys() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xKeys;
}

OTableConnectionData::OTableConnectionData(const TTableWindowData& pReferencing,
                                           const TTableWindowData& pReferenced)
    : m_pReferencingTable(pReferencing), m_pReferencedTable(pReferenced)
{
}

OTableConnectionData::~OTableConnectionData() = default;

// Takes over the tables, the name and the lines. The table data is shared with the source, so both
// connections go on speaking of the same windows.
void OTableConnectionData::copyConnectionData(const OTableConnectionData& rSource)
{
    // Copying from itself would clear the very list that is then read, and so lose the lines.
    if (&rSource == this)
        return;
    m_pReferencingTable = rSource.m_pReferencingTable;
    m_pReferencedTable = rSource.m_pReferencedTable;
    m_aConnName = rSource.m_aConnName;
    // The lines are copied, not shared: editing the copy leaves the source alone.
    m_vConnLineData.clear();
    for (const OConnectionLineDataRef& pLine : rSource.m_vConnLineData)
        m_vConnLineData.push_back(std::make_shared<OConnectionLineData>(*pLine));
}

TTableConnectionData OTableConnectionData::makeEmptyOfSameKind() const
{
    return std::make_shared<OTableConnectionData>();
}

// Adds the pair unless an equal line is already there. A duplicate is no failure: the list stays
// as it is and the result is still true.
bool OTableConnectionData::addLine(const OUString& rSource, const OUString& rDest)
{
    const OConnectionLineData aWanted(rSource, rDest);
    for (const OConnectionLineDataRef& pLine : m_vConnLineData)
        if (*pLine == aWanted)
            return true;
    m_vConnLineData.push_back(std::make_shared<OConnectionLineData>(aWanted));
    return true;
}

bool OTableConnectionData::setLine(sal_uInt16 nIndex, const OUString& rSource,
                                   const OUString& rDest)
{
    // An index up to and including the size is accepted. With three lines, 0 to 2 overwrite a
    // line, 3 appends one, and 4 is refused with false.
    if (nIndex > m_vConnLineData.size())
        return false;
    // Appending goes through addLine, so a pair that is already present adds nothing. Overwriting
    // an existing line makes no such check.
    if (nIndex == m_vConnLineData.size())
        return addLine(rSource, rDest);
    m_vConnLineData[nIndex]->setSourceFieldName(rSource);
    m_vConnLineData[nIndex]->setDestinationFieldName(rDest);
    return true;
}

// The base part is copied from any kind of connection. The entries, join type and the other query
// values are taken only from a query connection; with another kind as source this object keeps its
// own.
void OQueryTableConnectionData::copyConnectionData(const OTableConnectionData& rSource)
{
    OTableConnectionData::copyConnectionData(rSource);
    if (const auto* pQuery = dynamic_cast<const OQueryTableConnectionData*>(&rSource);
        pQuery && pQuery != this)
    {
        m_nFromEntry = pQuery->m_nFromEntry;
        m_nDestEntry = pQuery->m_nDestEntry;
        m_eJoinType = pQuery->m_eJoinType;
        m_bNatural = pQuery->m_bNatural;
        m_nFromType = pQuery->m_nFromType;
        m_nDestType = pQuery->m_nDestType;
    }
}

// The result is of the query kind, so a later copyConnectionData into it can take over the join
// values as well, which an object of the base kind has no place for.
TTableConnectionData OQueryTableConnectionData::makeEmptyOfSameKind() const
{
    return std::make_shared<OQueryTableConnectionData>();
}

TTableConnectionData ORelationTableConnectionData::makeEmptyOfSameKind() const
{
    return std::make_shared<ORelationTableConnectionData>();
}

ORelationTableConnectionData::ORelationTableConnectionData(const TTableWindowData& pReferencing,
                                                           const TTableWindowData& pReferenced,
                                                           const OUString& rName)
    : OTableConnectionData(pReferencing, pReferenced)
{
    setConnectionName(rName);
    if (!rName.isEmpty())
        computeCardinality();
}

// The rules and the cardinality come along only if the source is a relation too. The cardinality
// is copied as it stands and not computed again from the keys.
void ORelationTableConnectionData::copyConnectionData(const OTableConnectionData& rSource)
{
    OTableConnectionData::copyConnectionData(rSource);
    if (const auto* pRelation = dynamic_cast<const ORelationTableConnectionData*>(&rSource))
    {
        m_nUpdateRules = pRelation->m_nUpdateRules;
        m_nDeleteRules = pRelation->m_nDeleteRules;
        m_eCardinality = pRelation->m_eCardinality;
    }
}

namespace
{
// Values of a key's Type property: coversPrimaryKey looks for the first, foreignKeyDescriptor
// writes the second.
enum KeyKind : sal_Int32
{
    KEY_PRIMARY = 1,
    KEY_FOREIGN = 3
};

// A property that is void or of another type leaves the value-initialised result, thus 0 for a
// number and an empty string for text. The key itself must not be null.
template <class T> T keyValue(const orv::Reference<beans::XPropertySet>& xKey, const char16_t* p)
{
    T aValue{};
    xKey->getPropertyValue(p) >>= aValue;
    return aValue;
}

orv::Reference<container::XNameAccess> columnsOf(const orv::Reference<orv::XInterface>& xObject)
{
    const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xObject, orv::QUERY);
    return xSupplier.is() ? xSupplier->getColumns() : nullptr;
}
} // namespace

// Tells whether the lines' fields on one side stand for the primary key among xKeys. Side 0 is the
// source field and belongs with the referencing table's keys, side 1 is the destination field and
// belongs with the referenced table's keys; mixing them would compare names of different tables.
bool ORelationTableConnectionData::coversPrimaryKey(
    const orv::Reference<container::XIndexAccess>& xKeys, sal_Int32 nSide) const
{
    if (!xKeys.is())
        return false;
    std::vector<orv::Reference<container::XNameAccess>> aPrimary;
    for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
    {
        const orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY);
        if (xKey.is() && keyValue<sal_Int32>(xKey, u"Type") == KEY_PRIMARY)
            aPrimary.push_back(columnsOf(xKey));
    }
    // Exactly one primary key with readable columns is required. A table with none, or a driver
    // that reports two, gives false.
    if (aPrimary.size() != 1 || !aPrimary[0].is())
        return false;
    const orv::Sequence<OUString> aNames = aPrimary[0]->getElementNames();
    sal_uInt16 nMatched = 0, nExamined = 0;
    for (const OUString& rName : aNames)
        for (const OConnectionLineDataRef& pLine : lineDataList())
        {
            ++nExamined;
            if (pLine->fieldNameOfSide(nSide) == rName)
            {
                ++nMatched;
                break;
            }
        }
    return nMatched == aNames.getLength() && nMatched != 0 && nMatched == nExamined;
}

// Derives the cardinality from the keys of both tables and the present lines, so it has to run
// again after either changes. update reaches this with m_aMutex already held by the same thread,
// so the mutex must be a recursive one.
void ORelationTableConnectionData::computeCardinality()
{
    std::lock_guard aGuard(m_aMutex);
    const orv::Reference<container::XIndexAccess> xReferencing =
        referencingTableData() ? referencingTableData()->getKeys() : nullptr;
    const orv::Reference<container::XIndexAccess> xReferenced =
        referencedTableData() ? referencedTableData()->getKeys() : nullptr;
    const bool bSource = coversPrimaryKey(xReferencing, 0);
    const bool bDest = coversPrimaryKey(xReferenced, 1);
    // The side whose fields cover its primary key is the "one" side. If Orders.CustomerID points
    // to Customers.ID and only the latter is a primary key, bSource is false and bDest true, which
    // gives ManyOne. If neither side is covered, it is Undefined.
    m_eCardinality = bSource
                         ? (bDest ? ERelationCardinality::OneOne : ERelationCardinality::OneMany)
                     : bDest ? ERelationCardinality::ManyOne
                             : ERelationCardinality::Undefined;
}

// Turns the relation round. Fields and tables must change together, or the field names would be
// looked for in the wrong table. It takes no lock itself; orientTowardsPrimaryKey calls it under
// the mutex.
void ORelationTableConnectionData::swapSides()
{
    for (const OConnectionLineDataRef& pLine : lineDataList())
    {
        const OUString aSource = pLine->sourceFieldName();
        pLine->setSourceFieldName(pLine->destinationFieldName());
        pLine->setDestinationFieldName(aSource);
    }
    // A copy rather than a reference, since the next call overwrites the referencing side.
    const TTableWindowData pReferencing = referencingTableData();
    setReferencingTableData(referencedTableData());
    setReferencedTableData(pReferencing);
}

void ORelationTableConnectionData::orientTowardsPrimaryKey()
{
    std::lock_guard aGuard(m_aMutex);
    if (!referencingTableData() || !referencedTableData())
        return;
    if (coversPrimaryKey(referencingTableData()->getKeys(), 0) &&
        !coversPrimaryKey(referencedTableData()->getKeys(), 1))
        swapSides();
}

// Lines are compared position by position, so the same pairs in another order make two relations
// differ. The sizes are compared first, which keeps the indexing into b within its range.
bool ORelationTableConnectionData::sameRelation(const ORelationTableConnectionData& a,
                                                const ORelationTableConnectionData& b)
{
    if (a.m_nUpdateRules != b.m_nUpdateRules || a.m_nDeleteRules != b.m_nDeleteRules ||
        a.m_eCardinality != b.m_eCardinality ||
        a.referencingTableData() != b.referencingTableData() ||
        a.referencedTableData() != b.referencedTableData() ||
        a.connectionName() != b.connectionName() ||
        a.lineDataList().size() != b.lineDataList().size())
        return false;
    for (size_t i = 0; i < a.lineDataList().size(); ++i)
        if (!(*a.lineDataList()[i] == *b.lineDataList()[i]))
            return false;
    return true;
}

// Searches the keys for one that references this relation's referenced table and whose columns are
// all matched by lines. On success the relation takes that key's name and rxOther is null.
// Otherwise rxOther holds the columns of the last key to that table that was read, or the caller's
// own value if there was none. The referenced table data must be set.
bool ORelationTableConnectionData::findStoredKey(
    const orv::Reference<container::XIndexAccess>& xKeys,
    orv::Reference<container::XNameAccess>& rxOther)
{
    const OUString aReferenced = referencedTableData()->tableName();
    for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
    {
        try
        {
            const orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY);
            if (!xKey.is() || keyValue<OUString>(xKey, u"ReferencedTable") != aReferenced)
                continue;
            rxOther = columnsOf(xKey);
            bool bAll = true;
            for (const OUString& rColumn :
                 rxOther.is() ? rxOther->getElementNames() : orv::Sequence<OUString>())
            {
                const orv::Reference<beans::XPropertySet> xColumn(rxOther->getByName(rColumn),
                                                                  orv::QUERY);
                const OUString aRelated = keyValue<OUString>(xColumn, u"RelatedColumn");
                // Each key column needs a line with the same pair, in whatever order. For a key A
                // to X and B to Y, the lines (B, Y) and (A, X) match, while (A, Y) and (B, X) do
                // not.
                bAll = bAll && std::any_of(lineDataList().begin(), lineDataList().end(),
                                           [&](const OConnectionLineDataRef& p) {
                                               return p->sourceFieldName() == rColumn &&
                                                      p->destinationFieldName() == aRelated;
                                           });
            }
            if (bAll)
            {
                // The name is read back from the stored key, so that dropForeignKey, isStored and
                // the next update, which all search by name, find this very key.
                setConnectionName(keyValue<OUString>(xKey, u"Name"));
                rxOther.clear();
                return true;
            }
        }
        catch (const orv::Exception&)
        {
            // A key that cannot be read is no candidate; the search goes on.
            cppo::logDroppedException();
        }
    }
    return false;
}

namespace
{
using KeyPairs = std::vector<std::pair<OUString, OUString>>;

/** A foreign key descriptor of the keys' factory over the pairs (column, related column); null
    where the keys make no descriptors. */
orv::Reference<beans::XPropertySet>
foreignKeyDescriptor(const orv::Reference<container::XIndexAccess>& xKeys, const OUString& rName,
                     const OUString& rReferenced, sal_Int32 nUpdateRule, sal_Int32 nDeleteRule,
                     const KeyPairs& rPairs)
{
    // The descriptor comes from the collection it is later appended to. Nothing reaches the
    // database here; that happens when the caller appends the finished descriptor to the keys.
    const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xKeys, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xKey =
        xFactory.is() ? xFactory->createDataDescriptor() : nullptr;
    if (!xKey.is())
        return nullptr;
    xKey->setPropertyValue(u"Name", orv::Any(rName));
    xKey->setPropertyValue(u"Type", orv::Any(sal_Int32(KEY_FOREIGN)));
    xKey->setPropertyValue(u"ReferencedTable", orv::Any(rReferenced));
    xKey->setPropertyValue(u"UpdateRule", orv::Any(nUpdateRule));
    xKey->setPropertyValue(u"DeleteRule", orv::Any(nDeleteRule));
    // The columns belong to the new descriptor, not to the table. Each pair is made by their own
    // factory and appended to them, which fills the descriptor in the order of rPairs.
    const orv::Reference<container::XNameAccess> xColumns = columnsOf(xKey);
    const orv::Reference<qdbcx::XDataDescriptorFactory> xColumnFactory(xColumns, orv::QUERY);
    const orv::Reference<qdbcx::XAppend> xColumnAppend(xColumns, orv::QUERY);
    if (!xColumnFactory.is() || !xColumnAppend.is())
        return nullptr;
    for (const auto& [aColumn, aRelated] : rPairs)
    {
        const orv::Reference<beans::XPropertySet> xColumn = xColumnFactory->createDataDescriptor();
        xColumn->setPropertyValue(u"Name", orv::Any(aColumn));
        xColumn->setPropertyValue(u"RelatedColumn", orv::Any(aRelated));
        xColumnAppend->appendByDescriptor(xColumn);
    }
    return xKey;
}

/** The stored key of the name described anew, to be made again; null where there is none. */
orv::Reference<beans::XPropertySet>
copyOfStoredKey(const orv::Reference<container::XIndexAccess>& xKeys, const OUString& rName)
{
    // Null keys or an empty name end the loop before its first step, so a relation that has no
    // name yet yields null.
    for (sal_Int32 i = 0; xKeys.is() && !rName.isEmpty() && i < xKeys->getCount(); ++i)
    {
        const orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY);
        if (!xKey.is() || keyValue<OUString>(xKey, u"Name") != rName)
            continue;
        KeyPairs aPairs;
        const orv::Reference<container::XNameAccess> xColumns = columnsOf(xKey);
        for (const OUString& rColumn :
             xColumns.is() ? xColumns->getElementNames() : orv::Sequence<OUString>())
            aPairs.emplace_back(rColumn,
                                keyValue<OUString>(orv::Reference<beans::XPropertySet>(
                                                       xColumns->getByName(rColumn), orv::QUERY),
                                                   u"RelatedColumn"));
        // Rules and referenced table are read from the stored key and not from the relation, whose
        // members may already hold the edited values. Otherwise a restored key would differ from
        // the one dropped.
        return foreignKeyDescriptor(xKeys, rName, keyValue<OUString>(xKey, u"ReferencedTable"),
                                    keyValue<sal_Int32>(xKey, u"UpdateRule"),
                                    keyValue<sal_Int32>(xKey, u"DeleteRule"), aPairs);
    }
    return nullptr;
}
} // namespace

// Replaces the stored key by one made from the present lines and rules. The result is false where
// a side or the referencing table's keys are missing; a refusal by the database leaves as an
// exception.
bool ORelationTableConnectionData::update()
{
    std::lock_guard aGuard(m_aMutex);
    // The stored key is dropped before the new one is appended (both may have one name); where
    // the new one is not stored the old one is made again, as few servers undo DDL.
    const orv::Reference<container::XIndexAccess> xOldKeys =
        referencingTableData() ? referencingTableData()->getKeys() : nullptr;
    // Has to come before the drop, since it reads the columns and rules of the live key. If this
    // reading throws, nothing has been dropped yet.
    const orv::Reference<beans::XPropertySet> xOld = copyOfStoredKey(xOldKeys, connectionName());
    dropForeignKey();
    const auto restore = [&]
    {
        if (!xOld.is())
            return;
        try
        {
            // A collection that cannot append throws here too, inside the try, so restore itself
            // lets no database exception out.
            orv::Reference<qdbcx::XAppend>(xOldKeys, orv::QUERY_THROW)->appendByDescriptor(xOld);
        }
        catch (const orv::Exception&)
        {
            // the refusal of the new key is what the person is told
            cppo::logDroppedException();
        }
    };
    bool bStored = false;
    try
    {
        bStored = appendForeignKey();
    }
    catch (const orv::Exception&)
    {
        // The refusal is kept before restore runs, which may raise and log an exception of its
        // own. Thrown again from the Any, it reaches the caller with its own type and details.
        const orv::Any aRefusal = cppo::getCaughtException();
        restore();
        cppo::throwException(aRefusal);
    }
    if (!bStored)
        restore();
    return bStored;
}

// Settles the direction, stores a foreign key in the referencing table, then reads the stored keys
// back so that name, lines and cardinality reflect what the database holds. update calls it with
// the mutex held and after the old key is dropped.
bool ORelationTableConnectionData::appendForeignKey()
{
    // Comes first, because the direction decides which table the key is added to. Everything
    // fetched below depends on it.
    orientTowardsPrimaryKey();
    if (!referencingTableData() || !referencedTableData())
        return false;
    const orv::Reference<beans::XPropertySet> xTable = referencingTableData()->tableObject();
    const orv::Reference<container::XIndexAccess> xKeys = referencingTableData()->getKeys();
    if (!xKeys.is())
        return false;
    orv::Reference<container::XNameAccess> xOther;
    if (xTable.is())
    {
        const OUString aReferenced = referencedTableData()->tableName();
        KeyPairs aPairs;
        // Lines lacking either field take no part in the key: of (A, X), (B, empty) and (C, Y)
        // only the first and the last become pairs.
        for (const OConnectionLineDataRef& pLine : lineDataList())
            if (!pLine->sourceFieldName().isEmpty() && !pLine->destinationFieldName().isEmpty())
                aPairs.emplace_back(pLine->sourceFieldName(), pLine->destinationFieldName());
        // The name is the referencing table's Name followed by the referenced table's name: Orders
        // and Customers give OrdersCustomers.
        const orv::Reference<beans::XPropertySet> xKey =
            foreignKeyDescriptor(xKeys, keyValue<OUString>(xTable, u"Name") + aReferenced,
                                 aReferenced, m_nUpdateRules, m_nDeleteRules, aPairs);
        xOther = xKey.is() ? columnsOf(xKey) : nullptr;
        // Without a complete pair the descriptor has no columns, and no such key is sent to the
        // database.
        if (xOther.is() && xOther->hasElements())
            orv::Reference<qdbcx::XAppend>(xKeys, orv::QUERY_THROW)->appendByDescriptor(xKey);
    }
    // The old name goes before the search, so that afterwards the relation has a name only if
    // findStoredKey found its key.
    setConnectionName(OUString());
    // Where no stored key matches the lines, they are rebuilt from the columns in xOther. These
    // are the descriptor's, unless the search replaced them by those of a stored key to the same
    // table.
    if (!findStoredKey(xKeys, xOther) && xOther.is())
    {
        clearLines();
        for (const OUString& rColumn : xOther->getElementNames())
        {
            const orv::Reference<beans::XPropertySet> xColumn(xOther->getByName(rColumn),
                                                              orv::QUERY);
            lineDataList().push_back(std::make_shared<OConnectionLineData>(
                rColumn, keyValue<OUString>(xColumn, u"RelatedColumn")));
        }
    }
    // Left to the end, as the lines may just have been replaced and the sides swapped.
    computeCardinality();
    return true;
}

// Asks the keys by the connection name and does not compare lines or rules. The descriptor made on
// the way is discarded without being appended. An empty name or a missing referencing side gives
// false.
bool ORelationTableConnectionData::isStored()
{
    std::lock_guard aGuard(m_aMutex);
    const TTableWindowData& pReferencing = referencingTableData();
    const orv::Reference<container::XIndexAccess> xKeys =
        pReferencing ? pReferencing->getKeys() : nullptr;
    return copyOfStoredKey(xKeys, connectionName()).is();
}

// Removes the key with the connection name from the referencing table. A relation without a name,
// a side or keys has nothing to drop, which counts as success. The connection name is left as it
// is.
bool ORelationTableConnectionData::dropForeignKey()
{
    std::lock_guard aGuard(m_aMutex);
    const TTableWindowData& pReferencing = referencingTableData();
    if (connectionName().isEmpty() || !pReferencing)
        return true;
    const orv::Reference<container::XIndexAccess> xKeys = pReferencing->getKeys();
    if (!xKeys.is())
        return true;
    for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
    {
        const orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY);
        OUString sName;
        if (xKey.is() && (xKey->getPropertyValue(u"Name") >>= sName) && sName == connectionName())
        {
            if (const orv::Reference<qdbcx::XDrop> xDrop(xKeys, orv::QUERY); xDrop.is())
                xDrop->dropByIndex(i);
            // Dropping by index shifts the keys behind it, so the loop must not go on with its old
            // index.
            break;
        }
    }
    return true;
}

// Sorts the lines in place so that the complete ones come first. The partition is stable: (A, X),
// (empty, empty), (B, Y) becomes (A, X), (B, Y), (empty, empty), with the order kept within both
// groups. Line indexes taken before the call may no longer fit.
void ORelationTableConnectionData::moveIncompleteLinesToEnd()
{
    OConnectionLineDataVec& rLines = lineDataList();
    std::stable_partition(rLines.begin(), rLines.end(),
                          [](const OConnectionLineDataRef& p) {
                              return !p->sourceFieldName().isEmpty() &&
                                     !p->destinationFieldName().isEmpty();
                          });
}

} // namespace dared
