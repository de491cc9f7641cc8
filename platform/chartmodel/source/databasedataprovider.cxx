// The chart's database data provider: the statement of a connection whose rows a chart shows,
// its master and detail fields, and a property set that tells its listeners of every change.
#include "chartmodel.hxx"

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <cppo/supportsservice.hxx>

#include <algorithm>

namespace chartmodel
{
namespace
{
// The properties in the order a set information lists them.
constexpr const char16_t* PROPERTY_NAMES[] = {
    u"ActiveConnection", u"Command", u"CommandType",  u"DetailFields",
    u"EscapeProcessing", u"Filter",  u"MasterFields", u"RowLimit"};

// With this type the command is a table's name, which read() quotes and selects whole.
constexpr sal_Int32 COMMAND_TYPE_TABLE = 0;
// With this type the command is a full statement, which read() sends as it stands.
constexpr sal_Int32 COMMAND_TYPE_COMMAND = 2;
} // namespace

// The keys set here are the whole property set: value() throws for other names, and
// setPropertyValue asks value() before it writes, so no key is added later. The types of these
// first values are binding too, since later values are held to them. A name added to
// PROPERTY_NAMES needs a value here, or getProperties throws.
DatabaseDataProvider::DatabaseDataProvider() : WeakComponentImplHelper(m_aMutex)
{
    m_aValues[u"ActiveConnection"] = orv::Any(orv::Reference<qdbc::XConnection>());
    m_aValues[u"Command"] = orv::Any(OUString());
    m_aValues[u"CommandType"] = orv::Any(COMMAND_TYPE_COMMAND);
    m_aValues[u"DetailFields"] = orv::Any(orv::Sequence<OUString>());
    m_aValues[u"EscapeProcessing"] = orv::Any(true);
    m_aValues[u"Filter"] = orv::Any(OUString());
    m_aValues[u"MasterFields"] = orv::Any(orv::Sequence<OUString>());
    m_aValues[u"RowLimit"] = orv::Any(sal_Int32(0));
}

// Returns a copy made under the mutex, so the caller may use it after another thread has changed
// the property.
orv::Any DatabaseDataProvider::value(const OUString& rName) const
{
    osl::MutexGuard aGuard(m_aMutex);
    const auto it = m_aValues.find(rName);
    if (it == m_aValues.end())
        throw beans::UnknownPropertyException(rName, nullptr);
    return it->second;
}

void DatabaseDataProvider::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    // The report gives the connection alone or named.
    for (const orv::Any& r : rArguments)
    {
        orv::Reference<qdbc::XConnection> xConnection;
        beans::NamedValue aNamed;
        // A named value with another name falls to the second branch, yields no connection there
        // and is passed over. If several arguments carry a connection, the last one stays.
        if ((r >>= aNamed) && aNamed.Name == u"ActiveConnection")
            aNamed.Value >>= xConnection;
        else
            r >>= xConnection;
        if (xConnection.is())
            setActiveConnection(xConnection);
    }
}

void DatabaseDataProvider::execute()
{
    read(getRowLimit());
}

// Builds the statement, runs it and gathers names and rows in a local ChartData. The mutex is
// taken here only for the final move, so getData() is not held up by a slow query, and a query
// that throws leaves the earlier data in place.
void DatabaseDataProvider::read(sal_Int32 nLimit)
{
    const orv::Reference<qdbc::XConnection> xConnection = getActiveConnection();
    const OUString aCommand = getCommand();
    if (!xConnection.is() || aCommand.isEmpty())
        throw qdbc::SQLException(u"the chart's data has no connection or no command", *this,
                                 u"HY000", 0, orv::Any());
    OUString aSql = aCommand;
    const sal_Int32 nType = getCommandType();
    if (nType == COMMAND_TYPE_TABLE)
    {
        const OUString aQuote = xConnection->getMetaData()->getIdentifierQuoteString();
        aSql = u"SELECT * FROM " + aQuote + aCommand + aQuote;
    }
    else if (nType != COMMAND_TYPE_COMMAND)
        throw qdbc::SQLException(u"the chart cannot read a query of the data source", *this,
                                 u"HY000", 0, orv::Any());
    // A filter is joined to a table's statement only: the table Orders with the filter Year = 5
    // ends in WHERE Year = 5.
    if (const OUString aFilter = getFilter(); !aFilter.isEmpty() && nType == COMMAND_TYPE_TABLE)
        aSql += u" WHERE " + aFilter;
    const orv::Reference<qdbc::XResultSet> xResult =
        xConnection->createStatement()->executeQuery(aSql);
    const orv::Reference<qdbc::XResultSetMetaData> xMeta =
        orv::Reference<qdbc::XResultSetMetaDataSupplier>(xResult, orv::QUERY_THROW)->getMetaData();
    const orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    ChartData aData;
    const sal_Int32 nColumns = xMeta->getColumnCount();
    // Result columns count from 1, the vectors from 0: column 1 lands at index 0.
    for (sal_Int32 i = 1; i <= nColumns; ++i)
        aData.aColumns.push_back(xMeta->getColumnName(i));
    // The limit is tested before next(), so no row is fetched only to be dropped: with a limit of
    // 2, next() is called twice. Zero or a negative limit reads to the end.
    while ((nLimit <= 0 || sal_Int32(aData.aRows.size()) < nLimit) && xResult->next())
    {
        std::vector<OUString> aValues;
        for (sal_Int32 i = 1; i <= nColumns; ++i)
            aValues.push_back(xRow->getString(i));
        aData.aRows.push_back(std::move(aValues));
    }
    osl::MutexGuard aGuard(m_aMutex);
    m_aData = std::move(aData);
}

ChartData DatabaseDataProvider::getData() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aData;
}

// XPropertySet

void DatabaseDataProvider::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    // An unknown name throws here, before anything has changed.
    orv::Any aOld = value(rName);
    orv::Any aNew = rValue;
    // Values of the property's own type only (a long takes the narrower integers).
    if (aNew.getValueType() != aOld.getValueType())
    {
        sal_Int32 n = 0;
        // A short 5 given for RowLimit is stored as the long 5, so the property keeps its type.
        if (aOld.getValueType() == orv::TypeOf<sal_Int32>::get() && (rValue >>= n))
            aNew <<= n;
        else if (!(rName == u"ActiveConnection" && !rValue.hasValue()))
            throw lang::IllegalArgumentException(u"a value of another type for " + rName, *this, 2);
        else
            aNew <<= orv::Reference<qdbc::XConnection>();
    }
    std::vector<orv::Reference<beans::XPropertyChangeListener>> aListeners;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Setting an equal value tells nobody, which also ends the round when a listener writes
        // the same value back.
        if (m_aValues[rName] == aNew)
            return;
        m_aValues[rName] = aNew;
        // An empty name stands for a listener to all properties. The references are copied, so a
        // listener removed meanwhile still lives through its call.
        for (const auto& [rFor, x] : m_aListeners)
            if (rFor.isEmpty() || rFor == rName)
                aListeners.push_back(x);
    }
    // Listeners hear after the mutex is released: they may call back.
    const beans::PropertyChangeEvent aEvent(static_cast<cppo::OWeakObject*>(this), rName, false, -1,
                                            aOld, aNew);
    for (const auto& x : aListeners)
        x->propertyChange(aEvent);
}

orv::Any DatabaseDataProvider::getPropertyValue(const OUString& rName)
{
    return value(rName);
}

void DatabaseDataProvider::addPropertyChangeListener(
    const OUString& rName, const orv::Reference<beans::XPropertyChangeListener>& x)
{
    // Called only for its exception: a listener cannot be added for a property that does not
    // exist.
    if (!rName.isEmpty())
        value(rName);
    osl::MutexGuard aGuard(m_aMutex);
    if (x.is())
        m_aListeners.emplace_back(rName, x);
}

void DatabaseDataProvider::removePropertyChangeListener(
    const OUString& rName, const orv::Reference<beans::XPropertyChangeListener>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Name and listener must both match, and one entry goes per call: a listener added twice is
    // removed twice. A pair that is not found is no error.
    const auto it = std::find(m_aListeners.begin(), m_aListeners.end(), std::make_pair(rName, x));
    if (it != m_aListeners.end())
        m_aListeners.erase(it);
}

orv::Sequence<beans::Property> DatabaseDataProvider::getProperties()
{
    std::vector<beans::Property> aProperties;
    for (const char16_t* p : PROPERTY_NAMES)
        aProperties.push_back(getPropertyByName(p));
    return orv::Sequence<beans::Property>(aProperties.data(), sal_Int32(aProperties.size()));
}

beans::Property DatabaseDataProvider::getPropertyByName(const OUString& rName)
{
    // The type is read from the current value, which works because setPropertyValue never lets a
    // value change its type. The handle -1 means that the property has none.
    return beans::Property(rName, -1, value(rName).getValueType(), beans::PropertyAttribute::BOUND);
}

bool DatabaseDataProvider::hasPropertyByName(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aValues.count(rName) != 0;
}

// The swap empties the list under the mutex, and the listeners are then told without it, so they
// may call back. The connection is let go directly in the map, so no property change is sent for
// it; the other properties and the data read so far remain.
void DatabaseDataProvider::disposing()
{
    std::vector<std::pair<OUString, orv::Reference<beans::XPropertyChangeListener>>> aListeners;
    {
        osl::MutexGuard aGuard(m_aMutex);
        aListeners.swap(m_aListeners);
        m_aValues[u"ActiveConnection"] = orv::Any(orv::Reference<qdbc::XConnection>());
    }
    const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
    for (const auto& r : aListeners)
        r.second->disposing(aEvent);
}

OUString DatabaseDataProvider::getImplementationName()
{
    return u"com.tav.quor.comp.chart2.data.DatabaseDataProvider";
}

bool DatabaseDataProvider::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> DatabaseDataProvider::getSupportedServiceNames()
{
    return {u"com.tav.quor.chart2.data.DatabaseDataProvider"};
}
} // namespace chartmodel
