// The row set: its command run on a connection, its rows, their edits written back, and its
// properties and listeners.
#include <dataaccess/rowset.hxx>
#include <dataaccess/parameterlist.hxx>

#include "keyedwriter.hxx"
#include "rowcache.hxx"
#include "rowwindow.hxx"

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/form/DatabaseParameterEvent.hxx>
#include <com/tav/quor/form/XDatabaseParameterListener.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/qdb/RowChangeAction.hxx>
#include <com/tav/quor/qdb/RowChangeEvent.hxx>
#include <com/tav/quor/qdbcx/CompareBookmark.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/qdbc/ResultSetConcurrency.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <comphelper/basemutex.hxx>
#include <comphelper/proparrhlp.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/exception.hxx>
#include <cppo/weak.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>

#include <algorithm>
#include <cassert>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

namespace dataaccess
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace form = com::tav::quor::form;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
using connectivity::ORowSetValue;
using rtl::OUString;

// The properties whose changes listeners hear of, in the order their events come, with their
// values as the row set keeps them: a watched move reads them twice, so they are read and
// compared without a name looked up or an Any made, and an Any is made only for an event.
struct NotifiedValues
{
    // The values index aNames in name() and are what addPropertyChangeListener stores as
    // nNotified. A new property therefore needs a place here, in aNames at the same position, in
    // value(), in notifiedValues and in collectChanges. COUNT is the number of properties, not one
    // of them.
    enum Property : sal_Int32
    {
        FILTER,
        HAVING_CLAUSE,
        ORDER,
        APPLY_FILTER,
        IS_NEW,
        IS_MODIFIED,
        ROW_COUNT,
        IS_ROW_COUNT_FINAL,
        COMMAND,
        ACTIVE_COMMAND,
        PRIVILEGES,
        ALLOW_INSERTS,
        ALLOW_UPDATES,
        ALLOW_DELETES,
        COUNT
    };

    // False when nobody listened as they were to be read: there is nothing to compare with.
    bool bRead = false;
    // The members are filled by position in ORowSet::notifiedValues: moving one here but not there
    // would put a value under the wrong property, with no compile error where the types agree.
    OUString aFilter;
    OUString aHaving;
    OUString aOrder;
    OUString aCommand;
    OUString aActiveCommand;
    sal_Int32 nRowCount = 0;
    sal_Int32 nPrivileges = 0;
    bool bApplyFilter = false;
    bool bNew = false;
    bool bModified = false;
    bool bRowCountFinal = false;
    bool bAllowInserts = false;
    bool bAllowUpdates = false;
    bool bAllowDeletes = false;

    static const OUString& name(Property e)
    {
        static const OUString aNames[COUNT] = {
            OUString(u"Filter"),        OUString(u"HavingClause"),    OUString(u"Order"),
            OUString(u"ApplyFilter"),   OUString(u"IsNew"),           OUString(u"IsModified"),
            OUString(u"RowCount"),      OUString(u"IsRowCountFinal"), OUString(u"Command"),
            OUString(u"ActiveCommand"), OUString(u"Privileges"),      OUString(u"AllowInserts"),
            OUString(u"AllowUpdates"),  OUString(u"AllowDeletes")};
        return aNames[e];
    }

    /** The place of a property in the events' order, -1 for all of them (the empty name), -2
        for one no change is told of. */
    static sal_Int32 find(const OUString& rName)
    {
        // The empty name is how a listener registers for all properties, hence -1. "Order" gives
        // 2; "CommandType", which the row set has but sends no events for, runs through the loop
        // and gives -2.
        if (rName.isEmpty())
            return -1;
        for (sal_Int32 i = 0; i < COUNT; ++i)
            if (name(Property(i)) == rName)
                return i;
        return -2;
    }

    // As getPropertyValue gives it.
    orv::Any value(Property e) const
    {
        switch (e)
        {
        case FILTER:
            return orv::Any(aFilter);
        case HAVING_CLAUSE:
            return orv::Any(aHaving);
        case ORDER:
            return orv::Any(aOrder);
        case APPLY_FILTER:
            return orv::Any(bApplyFilter);
        case IS_NEW:
            return orv::Any(bNew);
        case IS_MODIFIED:
            return orv::Any(bModified);
        case ROW_COUNT:
            return orv::Any(nRowCount);
        case IS_ROW_COUNT_FINAL:
            return orv::Any(bRowCountFinal);
        case COMMAND:
            return orv::Any(aCommand);
        case ACTIVE_COMMAND:
            return orv::Any(aActiveCommand);
        case PRIVILEGES:
            return orv::Any(nPrivileges);
        case ALLOW_INSERTS:
            return orv::Any(bAllowInserts);
        case ALLOW_UPDATES:
            return orv::Any(bAllowUpdates);
        case ALLOW_DELETES:
            return orv::Any(bAllowDeletes);
        case COUNT:
            break;
        }
        return {};
    }
};

// The notified properties a call changed that someone hears of, with their new values, in the
// order of the properties; and the listeners to tell, copied under the lock.
struct NotifiedChanges
{
    // The new value is taken under the lock, because another thread may have changed the property
    // again by the time the listeners are called. The old value is not kept here: tellChanges
    // takes it from the NotifiedValues read before the call.
    struct Change
    {
        NotifiedValues::Property eProperty;
        orv::Any aNew;
    };
    std::vector<Change> aChanges;
    // Filled only when aChanges is not empty, so a call that changed nothing copies no listeners.
    std::vector<ORowSet::PropertyListener> aListeners;
};

// Tells the row set's property listeners what a call changed, once it is done; a call that
// throws changed nothing it reports.
class PropertyChangeGuard
{
public:
    // Declare the guard before the MutexGuard of the same scope. Locals are destroyed in reverse
    // order, so the lock is then released before the destructor calls the listeners. The
    // constructor takes the lock for itself, through readNotifiedProperties.
    explicit PropertyChangeGuard(ORowSet& rRowSet)
        : m_rRowSet(rRowSet), m_aBefore(rRowSet.readNotifiedProperties()),
          m_nExceptions(std::uncaught_exceptions())
    {
    }
    // A destructor is noexcept by default, and an exception from a listener would end the program;
    // noexcept(false) lets it reach the caller of the row set's method.
    ~PropertyChangeGuard() noexcept(false)
    {
        // Comparing counts instead of testing for zero keeps the guard working when the call
        // itself runs during unwinding: with 1 exception in flight at the start and still 1 here,
        // the call ended normally and its changes are told.
        if (std::uncaught_exceptions() == m_nExceptions)
            m_rRowSet.firePropertyChanges(m_aBefore);
    }

private:
    ORowSet& m_rRowSet;
    NotifiedValues m_aBefore;
    int m_nExceptions;
};

namespace
{
// The old rows are no longer read once a cursor is replaced: a failing close loses nothing.
void closeQuietly(const orv::Reference<qdbc::XCloseable>& xCloseable)
{
    // An empty reference is normal here: there was no earlier cursor, or it does not offer
    // XCloseable.
    if (!xCloseable.is())
        return;
    try
    {
        xCloseable->close();
    }
    catch (const qdbc::SQLException&)
    {
        // The driver frees the cursor with its statement or connection anyway.
        cppo::logDroppedException();
    }
}

sal_Int32 bookmarkRow(const orv::Any& rBookmark, const orv::Reference<orv::XInterface>& xContext)
{
    sal_Int32 nRow = 0;
    // Bookmarks are row numbers from 1, as getBookmark makes them. An Any that does not give a
    // 32-bit integer, or gives 0 or less, raises an SQL error, so callers can use the result as a
    // row number without a test of their own.
    if (!(rBookmark >>= nRow) || nRow <= 0)
        dbtools::throwSQLException(OUString(u"The bookmark is not one of this row set."),
                                   dbtools::StandardSQLState::INVALID_BOOKMARK_VALUE, xContext);
    return nRow;
}

// Sets statement properties in turn until the driver lacks or refuses one: such a driver runs
// the statement its own way. Every other error (a disposed statement, a failing driver) goes on.
void setWhileAccepted(const orv::Reference<beans::XPropertySet>& xProps,
                      std::initializer_list<std::pair<OUString, orv::Any>> aValues)
{
    try
    {
        // The first refusal leaves the loop, so later pairs are not tried. Values that do not
        // depend on each other belong in separate calls, as in openStatement, where a refused
        // EscapeProcessing must not cost the scrolling cursor.
        for (const auto& [rName, rValue] : aValues)
            xProps->setPropertyValue(rName, rValue);
    }
    catch (const beans::UnknownPropertyException&)
    {
        cppo::logDroppedException();
    }
    catch (const beans::PropertyVetoException&)
    {
        cppo::logDroppedException();
    }
    catch (const lang::IllegalArgumentException&)
    {
        cppo::logDroppedException();
    }
}

} // namespace

// Shared by execute and requery, so that both ask for the same kind of cursor. The properties have
// to be set before executeQuery, since they decide what cursor it makes.
orv::Reference<qdbc::XPreparedStatement> ORowSet::openStatement(const OUString& rStatement,
                                                                bool bEscapeProcessing) const
{
    orv::Reference<qdbc::XPreparedStatement> xStatement =
        m_xConnection->prepareStatement(rStatement);
    orv::Reference<beans::XPropertySet> xProps(xStatement, orv::QUERY);
    if (!xProps.is())
        return xStatement;
    // A driver without escapes runs the statement as written anyway.
    if (!bEscapeProcessing)
        setWhileAccepted(xProps, {{OUString(u"EscapeProcessing"), orv::Any(false)}});
    // A scrolling, changeable cursor where the driver offers one; a driver that refuses the
    // wish keeps the cursor it has, and the rows read the same.
    setWhileAccepted(
        xProps,
        {{OUString(u"ResultSetType"), orv::Any(qdbc::ResultSetType::SCROLL_INSENSITIVE)},
         {OUString(u"ResultSetConcurrency"), orv::Any(qdbc::ResultSetConcurrency::UPDATABLE)}});
    return xStatement;
}

void ORowSet::bindParameters(const orv::Reference<qdbc::XPreparedStatement>& xStatement,
                             const std::map<sal_Int32, orv::Any>& rParameters) const
{
    orv::Reference<qdbc::XParameters> xParams(xStatement, orv::QUERY);
    if (!xParams.is())
        return;
    for (const auto& [nIndex, rValue] : rParameters)
    {
        // An empty Any is how the row set records NULL, so it goes to setNull; the SQL type passed
        // is 0 because none is kept with the value. A value implSetObject cannot place raises an
        // error naming the marker, before the statement is run.
        if (!rValue.hasValue())
            xParams->setNull(nIndex, 0);
        else if (!dbtools::implSetObject(xParams, nIndex, rValue))
            dbtools::throwSQLException(u"The value of parameter " + OUString::number(nIndex) +
                                           u" has no SQL type.",
                                       dbtools::StandardSQLState::INVALID_SQL_DATA_TYPE, xSelf());
    }
}

ORowSet::ORowSet() = default;

ORowSet::~ORowSet() = default;

void ORowSet::setActiveConnection(const orv::Reference<qdbc::XConnection>& x)
{
    // A cursor already open stays on the connection it was made with; no command is run on the new
    // one until execute.
    PropertyChangeGuard aNotify(*this);
    osl::MutexGuard aGuard(m_aMutex);
    m_xConnection = x;
}

orv::Reference<qdbc::XConnection> ORowSet::getActiveConnection() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xConnection;
}

void ORowSet::setDataSource(const rtl::Reference<ODataSource>& xSource)
{
    // No PropertyChangeGuard here: DataSourceName is not among the notified properties.
    osl::MutexGuard aGuard(m_aMutex);
    m_xDataSource = xSource;
}

void ORowSet::setCommand(const OUString& rCommand, CommandType eType)
{
    PropertyChangeGuard aNotify(*this);
    osl::MutexGuard aGuard(m_aMutex);
    // The command is only stored, as are the filter, having clause and order set below: the rows
    // shown change at the next execute, while listeners of the property hear of it at once.
    m_aCommand = rCommand;
    m_eCommandType = eType;
}

void ORowSet::setFilter(const OUString& rFilter)
{
    PropertyChangeGuard aNotify(*this);
    osl::MutexGuard aGuard(m_aMutex);
    m_aFilter = rFilter;
}

OUString ORowSet::getFilter() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aFilter;
}

void ORowSet::setHavingClause(const OUString& rHaving)
{
    PropertyChangeGuard aNotify(*this);
    osl::MutexGuard aGuard(m_aMutex);
    m_aHaving = rHaving;
}

OUString ORowSet::getHavingClause() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aHaving;
}

void ORowSet::setApplyFilter(bool bApply)
{
    PropertyChangeGuard aNotify(*this);
    osl::MutexGuard aGuard(m_aMutex);
    m_bApplyFilter = bApply;
}

bool ORowSet::getApplyFilter() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bApplyFilter;
}

void ORowSet::setOrder(const OUString& rOrder)
{
    PropertyChangeGuard aNotify(*this);
    osl::MutexGuard aGuard(m_aMutex);
    m_aOrder = rOrder;
}

OUString ORowSet::getOrder() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aOrder;
}

void ORowSet::setParameter(sal_Int32 nIndex, const orv::Any& rValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Indexes count from 1, as the markers do. A value stays for later executes until it is
    // replaced or clearParameters is called. An empty Any is a value too, NULL, so such a marker
    // does not count as missing in askForParameters.
    m_aParameters[nIndex] = rValue;
}

void ORowSet::clearParameters()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aParameters.clear();
}

void ORowSet::addParameterListener(const orv::Reference<form::XDatabaseParameterListener>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    // An empty reference is ignored. The same listener added twice is kept twice and asked twice,
    // and each removal takes out one entry.
    if (x.is())
        m_aParameterListeners.push_back(x);
}

void ORowSet::removeParameterListener(const orv::Reference<form::XDatabaseParameterListener>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    auto it = std::find(m_aParameterListeners.begin(), m_aParameterListeners.end(), x);
    if (it != m_aParameterListeners.end())
        m_aParameterListeners.erase(it);
}

rtl::Reference<OSingleSelectQueryComposer> ORowSet::getComposer() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xComposer;
}

OUString ORowSet::getActiveCommand() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aActiveCommand;
}

sal_Int32 ORowSet::getRowCount() const
{
    osl::MutexGuard aGuard(m_aMutex);
    // The rows known so far, not the size of the result: after reading 20 rows of 1000 this may be
    // 20. Read it together with isRowCountFinal.
    return m_nKnownRows;
}

bool ORowSet::isRowCountFinal() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bRowCountFinal;
}

bool ORowSet::isModified() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return !m_aChanges.empty();
}

bool ORowSet::isNew() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bNew;
}

sal_Int32 ORowSet::getColumnCount() const
{
    osl::MutexGuard aGuard(m_aMutex);
    // Slot 0 of m_aColumnTypes is unused, so four slots mean three columns. The vector is empty
    // before the first execute and after close.
    return m_aColumnTypes.empty() ? 0 : sal_Int32(m_aColumnTypes.size() - 1);
}

// Runs the command (a table, a statement or a stored query) with the filter, order and
// parameters on the active connection, connecting through the data source when there is none.
// Statement, cursor and metadata are made aside and taken over only when all of them worked,
// so an SQL exception leaves the shown rows; listeners hear rowSetChanged afterwards.
void ORowSet::execute()
{
    // Asked before the lock is taken and before anything is changed, since the listeners may call
    // back into the row set.
    if (!approve(Approval::ROW_SET_CHANGE))
        throwRefused(Approval::ROW_SET_CHANGE);
    PropertyChangeGuard aNotify(*this);
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (!m_xConnection.is())
        {
            if (!m_xDataSource.is())
                dbtools::throwSQLException(OUString(u"The row set has no connection."),
                                           dbtools::StandardSQLState::CONNECTION_DOES_NOT_EXIST,
                                           xSelf());
            // The connection made here becomes the active one and stays so, also when a later step
            // of this execute fails; the next execute then uses it again.
            m_xConnection = m_xDataSource->connect();
        }
        // A stored query runs its statement; one kept without escape processing goes to the
        // driver as written, so no filter or order can be added to it.
        OUString aCommand = m_aCommand;
        CommandType eType = m_eCommandType;
        // The EscapeProcessing property counts for a plain statement only. A table goes through
        // the composer in any case, and a stored query brings its own setting, which replaces this
        // one below.
        bool bEscapeProcessing = eType != CommandType::COMMAND || m_bCommandEscapeProcessing;
        if (eType == CommandType::QUERY)
        {
            if (!m_xDataSource.is() || !m_xDataSource->hasQuery(m_aCommand))
                dbtools::throwSQLException(u"There is no query named \"" + m_aCommand + u"\".",
                                           OUString(u"42S02"), xSelf());
            // With the type turned into COMMAND, the query's text takes the same path as a
            // statement, the substitution of stored queries included. m_aCommand and
            // m_eCommandType keep the query's name, so the next execute looks it up again and
            // finds a changed definition.
            const QueryDefinition aQuery = m_xDataSource->getQuery(m_aCommand);
            aCommand = aQuery.Command;
            eType = CommandType::COMMAND;
            bEscapeProcessing = aQuery.EscapeProcessing;
        }

        // Everything is prepared aside: a command that fails leaves the current rows alone.
        rtl::Reference<OSingleSelectQueryComposer> xComposer;
        OUString aStatement = aCommand;
        DriverStatement aDriverStatement;
        if (bEscapeProcessing)
        {
            xComposer = new OSingleSelectQueryComposer(m_xConnection);
            xComposer->setCommand(aCommand, sal_Int32(eType));
            // The stored queries a statement names as tables run as the statements they hold.
            if (eType == CommandType::COMMAND)
            {
                const OUString aSubstituted = xComposer->getQueryWithSubstitutionIfAny();
                if (!aSubstituted.isEmpty())
                    xComposer->setCommand(aSubstituted, sal_Int32(eType));
            }
            xComposer->setFilter(m_aFilter);
            xComposer->setHavingClause(m_aHaving);
            xComposer->setOrder(m_aOrder);
            aDriverStatement = xComposer->composeForDriver(m_bApplyFilter);
            aStatement = aDriverStatement.Statement;
        }

        orv::Reference<qdbc::XPreparedStatement> xStatement =
            openStatement(aStatement, bEscapeProcessing);
        // Parameters without a value are asked for, for this execute only.
        std::map<sal_Int32, orv::Any> aParameters = m_aParameters;
        // The answers go into the copy, not into m_aParameters. Without a composer there is no
        // list of markers to ask from: a statement run as written gets just the values set
        // beforehand.
        if (xComposer.is() && !m_aParameterListeners.empty())
            askForParameters(aDriverStatement.Parameters, aParameters);
        bindParameters(xStatement, aParameters);
        orv::Reference<qdbc::XResultSet> xCursor = xStatement->executeQuery();
        orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xCursor, orv::QUERY_THROW);
        orv::Reference<qdbc::XResultSetMetaData> xMeta = xSupplier->getMetaData();
        // Slot 0 is a filler, so that a column number is its own index: three columns give four
        // entries. The rows read later have the same layout.
        std::vector<sal_Int32> aTypes(1, 0);
        const sal_Int32 nCount = xMeta->getColumnCount();
        for (sal_Int32 i = 1; i <= nCount; ++i)
            aTypes.push_back(xMeta->getColumnType(i));

        std::unique_ptr<ORowCache> pCache;
        // Built while aTypes still holds the types: they are moved away below. A cursor that calls
        // itself forward-only gets its cache at once and skips judgeCursor.
        if (isForwardOnly(xCursor))
            pCache = std::make_unique<ORowCache>(xCursor, aTypes);

        orv::Reference<qdbc::XCloseable> xOldCursor(m_xCursor, orv::QUERY);
        orv::Reference<qdbc::XCloseable> xOldStatement(m_xStatement, orv::QUERY);
        m_xComposer = xComposer;
        // Two texts are kept. The composer's getQuery is what ActiveCommand shows, while
        // m_aRunStatement is the text the driver was given, and the one requery runs again.
        m_aActiveCommand = xComposer.is() ? xComposer->getQuery() : aStatement;
        m_aRunStatement = aStatement;
        m_bEscapeProcessing = bEscapeProcessing;
        m_aBoundParameters = std::move(aParameters);
        m_aWarnings.clear();
        m_xStatement = xStatement;
        m_xCursor = xCursor;
        m_xRow.set(xCursor, orv::QUERY_THROW);
        // These two may come out empty: a cursor without the update interfaces is fine for
        // reading, and canChange tests them.
        m_xRowUpdate.set(xCursor, orv::QUERY);
        m_xCursorUpdate.set(xCursor, orv::QUERY);
        m_xMetaData = xMeta;
        m_aWrittenRows.clear();
        m_aColumnTypes = std::move(aTypes);
        // resetWriter needs the metadata and the column types set just above, and privilegesWith
        // needs the writer: with one, all four privileges are granted whatever the cursor offers.
        // Keep this order.
        resetWriter();
        m_nPrivileges = privilegesWith(privilegesOf(xCursor));
        m_pCache.reset();
        m_pWindow.reset();
        // takeCache has to come after the update interfaces and the privileges were set, because
        // it clears the former and, without a writer, reduces the latter to SELECT.
        if (pCache)
            takeCache(std::move(pCache));
        // Without a cache the cursor is still to be tested. The first move does that through
        // judgeCursor, and until then neither cache nor window exists.
        m_bCursorJudged = m_pCache != nullptr;
        m_aChanges.clear();
        m_bNew = false;
        m_nColumnsRead = 0;
        m_nKnownRows = 0;
        m_nPosition = 0;
        // Before the first row the number is known to be 0, so the first next() can count to 1
        // without asking the driver.
        m_bPositionKnown = true;
        m_bRowCountFinal = false;
        closeQuietly(xOldCursor);
        closeQuietly(xOldStatement);
    }
    notify(Notification::ROW_SET_CHANGED);
}

void ORowSet::addRowSetListener(const orv::Reference<qdbc::XRowSetListener>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (x.is())
        m_aListeners.push_back(x);
}

void ORowSet::removeRowSetListener(const orv::Reference<qdbc::XRowSetListener>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    for (auto it = m_aListeners.begin(); it != m_aListeners.end(); ++it)
        if (*it == x)
        {
            m_aListeners.erase(it);
            return;
        }
}

void ORowSet::notify(Notification e)
{
    // A copy is walked, so a listener may add or remove listeners while it is told, and the lock
    // is free during the calls.
    RowSetListeners aListeners;
    {
        osl::MutexGuard aGuard(m_aMutex);
        aListeners = m_aListeners;
    }
    notifyListeners(e, aListeners);
}

void ORowSet::notifyListeners(Notification e, const RowSetListeners& rListeners)
{
    // Every move notifies: with nobody listening, no event is made.
    if (rListeners.empty())
        return;
    lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
    for (const auto& xListener : rListeners)
    {
        switch (e)
        {
        case Notification::CURSOR_MOVED:
            xListener->cursorMoved(aEvent);
            break;
        case Notification::ROW_CHANGED:
            xListener->rowChanged(aEvent);
            break;
        case Notification::ROW_SET_CHANGED:
            xListener->rowSetChanged(aEvent);
            break;
        }
    }
}

void ORowSet::addRowSetApproveListener(const orv::Reference<qdb::XRowSetApproveListener>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (x.is())
        m_aApproveListeners.push_back(x);
}

void ORowSet::removeRowSetApproveListener(const orv::Reference<qdb::XRowSetApproveListener>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    auto it = std::find(m_aApproveListeners.begin(), m_aApproveListeners.end(), x);
    if (it != m_aApproveListeners.end())
        m_aApproveListeners.erase(it);
}

bool ORowSet::approve(Approval e, sal_Int32 nAction)
{
    // The listeners are asked in turn without the lock, and the first refusal ends the asking;
    // having no listener means approval. The row set can change meanwhile, so callers that write
    // or move test its state again once they hold the lock.
    std::vector<orv::Reference<qdb::XRowSetApproveListener>> aListeners;
    {
        osl::MutexGuard aGuard(m_aMutex);
        aListeners = m_aApproveListeners;
    }
    if (aListeners.empty())
        return true;
    const lang::EventObject aEvent(xSelf());
    for (const auto& xListener : aListeners)
    {
        bool bApproved = true;
        switch (e)
        {
        case Approval::CURSOR_MOVE:
            bApproved = xListener->approveCursorMove(aEvent);
            break;
        case Approval::ROW_CHANGE:
        {
            qdb::RowChangeEvent aChange;
            aChange.Source = aEvent.Source;
            aChange.Action = nAction;
            aChange.Rows = 1;
            bApproved = xListener->approveRowChange(aChange);
            break;
        }
        case Approval::ROW_SET_CHANGE:
            bApproved = xListener->approveRowSetChange(aEvent);
            break;
        }
        if (!bApproved)
            return false;
    }
    return true;
}

void ORowSet::throwRefused(Approval e, sal_Int32 nAction) const
{
    const char16_t* pWhat = u"The row set may not move.";
    if (e == Approval::ROW_SET_CHANGE)
        pWhat = u"The row set may not run its command again.";
    else if (e == Approval::ROW_CHANGE)
        pWhat = nAction == qdb::RowChangeAction::INSERT   ? u"The row may not be inserted."
                : nAction == qdb::RowChangeAction::DELETE ? u"The row may not be deleted."
                                                          : u"The row may not be changed.";
    dbtools::throwSQLException(OUString(pWhat), OUString(u"HY008"), xSelf());
}

bool ORowSet::approveMove()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The cursor is checked before the listeners are asked: without one the caller gets an
        // error, and nobody is asked about a move that cannot be made.
        checkCursor();
        // Every move asks: with nobody to ask, the check's lock is the only one taken.
        if (m_aApproveListeners.empty())
            return true;
    }
    return approve(Approval::CURSOR_MOVE);
}

void ORowSet::checkCursor() const
{
    if (!m_xCursor.is())
        dbtools::throwFunctionSequenceException(xSelf());
}

void ORowSet::checkColumn(sal_Int32 nColumn) const
{
    checkCursor();
    // size() includes slot 0: with three columns it is 4, and column 4 is refused.
    if (nColumn < 1 || nColumn >= sal_Int32(m_aColumnTypes.size()))
        dbtools::throwInvalidIndexException(xSelf());
}

void ORowSet::discardChanges()
{
    // Leaving the insert row and dropping its values belong together: values left in m_aChanges
    // would be taken for changes to the row moved to.
    m_aChanges.clear();
    m_bNew = false;
}

orv::Reference<orv::XInterface> ORowSet::xSelf() const
{
    return static_cast<cppo::OWeakObject*>(const_cast<ORowSet*>(this));
}

// The row set numbers its rows from the moves themselves where it can: some drivers find the
// number of their current row only by a search through the rows they have read.
void ORowSet::afterMove(bool bMoved, MoveKind eKind, sal_Int32 nTarget)
{
    RowSetListeners aListeners;
    {
        // The listeners are copied in the same locked step that records the move, and are told
        // after it, so a listener that asks finds the new position and count.
        osl::MutexGuard aGuard(m_aMutex);
        aListeners = m_aListeners;
        recordMove(bMoved, eKind, nTarget);
    }
    notifyListeners(Notification::CURSOR_MOVED, aListeners);
}

void ORowSet::recordMove(bool bMoved, MoveKind eKind, sal_Int32 nTarget)
{
    // nRow becomes the new row number, with 0 for both places off the rows. From row 4, a next()
    // that succeeds gives 5 without a driver call, and one that fails gives 0. From 0, previous()
    // cannot be counted, since 0 does not tell before the first from after the last, so cursorRow
    // is asked.
    sal_Int32 nRow;
    // absolute() with a negative number counts from the end, so the call alone does not give the
    // row's number; it is asked for below.
    if (bMoved && eKind == MoveKind::ABSOLUTE && nTarget > 0)
        nRow = nTarget;
    else if (bMoved && eKind == MoveKind::FIRST)
        nRow = 1;
    else if (eKind == MoveKind::NEXT && m_bPositionKnown)
        nRow = bMoved ? m_nPosition + 1 : 0;
    else if (bMoved && eKind == MoveKind::PREVIOUS && m_bPositionKnown && m_nPosition > 1)
        nRow = m_nPosition - 1;
    else
    {
        // Only what the move itself tells: asking the driver whether a row is the last
        // one may cost it a fetch ahead. A forward-only driver cursor may not number its
        // rows: a step forward counts one.
        const sal_Int32 nDriverRow = cursorRow();
        // m_nPosition may be out of date here, as m_bPositionKnown is false after an insert or
        // delete through the cursor. The larger of the counted and the reported number is taken,
        // so a driver that reports 0 still leaves a count.
        nRow = eKind == MoveKind::NEXT ? (bMoved ? std::max(m_nPosition + 1, nDriverRow) : 0)
                                       : nDriverRow;
    }
    m_nPosition = nRow;
    m_bPositionKnown = true;
    // The buffer of columns locateValue fills belongs to the row just left; with 0 its columns are
    // read anew.
    m_nColumnsRead = 0;
    if (nRow > m_nKnownRows)
        m_nKnownRows = nRow;
    // The kept rows are those reached, even when a move went past them.
    if (m_pCache)
    {
        // With 7 rows in the result, absolute(100) fails and gives row 0, but the cache has read
        // the 7 rows and knows the end: the count becomes 7 and final.
        m_nKnownRows = std::max(m_nKnownRows, m_pCache->getKnownRows());
        m_bRowCountFinal = m_bRowCountFinal || m_pCache->isComplete();
    }
    // A first row that is not there is a count too: the rows are none, and the grid shows the
    // insert row of an empty table by it.
    const bool bNone = eKind == MoveKind::FIRST && !bMoved;
    if ((eKind == MoveKind::NEXT && !bMoved) || eKind == MoveKind::LAST || bNone)
    {
        // After rows 1 to 3, a fourth next() that fails marks the count of 3 as final. last() sets
        // the count from the row it reached; a last() or first() that fails means no rows, so 0.
        m_bRowCountFinal = true;
        if (eKind == MoveKind::LAST || bNone)
            m_nKnownRows = bMoved ? nRow : 0;
    }
}

// The call runs on whatever holds the rows: the cache, else the window, else the driver's cursor.
// When listeners have to be asked or told, the second half runs: approval without the lock, then
// the cursor checked again under it, since it may have changed while they were asked, then
// afterMove. A refusal returns false and leaves position and pending changes alone; an approved
// move drops the changes even when it finds no row.
#define DATAACCESS_MOVE(Name, Call, Kind, Target)                                                  \
    bool ORowSet::Name                                                                             \
    {                                                                                              \
        std::optional<NotifiedValues> oBefore;                                                     \
        NotifiedChanges aChanges;                                                                  \
        bool bMoved = false;                                                                       \
        {                                                                                          \
            /* With nobody to ask or to tell during the move, it takes one lock, the properties */ \
            /* compared around it. */                                                              \
            osl::MutexGuard aGuard(m_aMutex);                                                      \
            checkCursor();                                                                         \
            if (movesUnheard())                                                                    \
            {                                                                                      \
                if (!m_aPropertyListeners.empty())                                                 \
                    oBefore = notifiedValues();                                                    \
                discardChanges();                                                                  \
                if (!m_bCursorJudged)                                                              \
                    judgeCursor();                                                                 \
                bMoved = m_pCache    ? m_pCache->Call                                              \
                         : m_pWindow ? m_pWindow->Call                                             \
                                     : m_xCursor->Call;                                            \
                recordMove(bMoved, MoveKind::Kind, Target);                                        \
                if (!oBefore)                                                                      \
                    return bMoved;                                                                 \
                collectChanges(*oBefore, aChanges);                                                \
            }                                                                                      \
        }                                                                                          \
        if (oBefore)                                                                               \
        {                                                                                          \
            tellChanges(*oBefore, aChanges);                                                       \
            return bMoved;                                                                         \
        }                                                                                          \
        if (!approveMove())                                                                        \
            return false;                                                                          \
        PropertyChangeGuard aNotify(*this);                                                        \
        {                                                                                          \
            osl::MutexGuard aGuard(m_aMutex);                                                      \
            checkCursor();                                                                         \
            discardChanges();                                                                      \
            if (!m_bCursorJudged)                                                                  \
                judgeCursor();                                                                     \
            bMoved = m_pCache ? m_pCache->Call : m_pWindow ? m_pWindow->Call : m_xCursor->Call;    \
        }                                                                                          \
        afterMove(bMoved, MoveKind::Kind, Target);                                                 \
        return bMoved;                                                                             \
    }

// Target matters for ABSOLUTE alone, where it is the row's number; the other kinds pass 0.
// relative() is OTHER, so its row number comes from cursorRow and not from counting.
DATAACCESS_MOVE(next(), next(), NEXT, 0)
DATAACCESS_MOVE(first(), first(), FIRST, 0)
DATAACCESS_MOVE(last(), last(), LAST, 0)
DATAACCESS_MOVE(previous(), previous(), PREVIOUS, 0)
DATAACCESS_MOVE(absolute(sal_Int32 nRow), absolute(nRow), ABSOLUTE, nRow)
DATAACCESS_MOVE(relative(sal_Int32 nRows), relative(nRows), OTHER, 0)

#undef DATAACCESS_MOVE

bool ORowSet::moveUnobserved(MoveKind eKind, sal_Int32 nTarget)
{
    // The caller holds the lock and has tested movesUnheard, as nobody is asked or told here.
    // ABSOLUTE goes to nTarget and NEXT ignores it; another kind would be run as next(), which the
    // assert rules out. The steps are those of the macro's first half: drop changes, judge the
    // cursor once, move, record.
    assert(eKind == MoveKind::ABSOLUTE || eKind == MoveKind::NEXT);
    discardChanges();
    if (!m_bCursorJudged)
        judgeCursor();
    const bool bAbsolute = eKind == MoveKind::ABSOLUTE;
    const bool bMoved = m_pCache    ? (bAbsolute ? m_pCache->absolute(nTarget) : m_pCache->next())
                        : m_pWindow ? (bAbsolute ? m_pWindow->absolute(nTarget) : m_pWindow->next())
                        : bAbsolute ? m_xCursor->absolute(nTarget)
                                    : m_xCursor->next();
    recordMove(bMoved, eKind, nTarget);
    return bMoved;
}

connectivity::IRowPageReader::State ORowSet::readState()
{
    // One lock for all four values, so that they belong to the same moment; separate getters could
    // straddle a move made by another thread.
    osl::MutexGuard aGuard(m_aMutex);
    return State{m_bNew, !m_aChanges.empty(), m_bRowCountFinal, m_nKnownRows};
}

// Property listeners hear of the page once it is read: one event for each property the moves
// changed, from its value before the page to the one they end with, in the order the moves' own
// events would last have told of each (the moves only drop changes, count rows and find the
// count final, so no property goes back to a value it had). A listener is told while nobody
// holds the row set's lock, as after each move.
sal_Int32 ORowSet::readPage(sal_Int32 nFirst, sal_Int32 nRows,
                            const std::vector<sal_Int32>& rColumns, sal_Int32 nReturn,
                            bool& rReturned, std::vector<std::vector<OUString>>& rPage)
{
    // The result is the number of rows read, or -1 when listeners want each move by itself:
    // nothing was moved then, and the caller has to make the moves. These variables live out here
    // because readPageLocked fills them under the lock and they are used after it is released.
    NotifiedValues aBefore;
    NotifiedChanges aChanges;
    bool bMoved = false;
    sal_Int32 nRead = -1;
    try
    {
        nRead = readPageLocked(nFirst, nRows, rColumns, nReturn, rReturned, rPage, aBefore,
                               aChanges, bMoved);
    }
    catch (const orv::Exception&)
    {
        // The moves made before the failing one told their listeners as the calls would have.
        if (bMoved && aBefore.bRead)
            firePropertyChanges(aBefore);
        throw;
    }
    if (nRead >= 0)
        tellChanges(aBefore, aChanges);
    return nRead;
}

sal_Int32 ORowSet::readPageLocked(sal_Int32 nFirst, sal_Int32 nRows,
                                  const std::vector<sal_Int32>& rColumns, sal_Int32 nReturn,
                                  bool& rReturned, std::vector<std::vector<OUString>>& rPage,
                                  NotifiedValues& rBefore, NotifiedChanges& rChanges, bool& rMoved)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkCursor();
    // Each move is asked for and told of by itself: those listeners take the calls.
    if (!movesUnheard())
        return -1;
    // Taken just before the first move and compared with the state after the return move. It stays
    // marked as not read when there are no property listeners.
    rBefore = notifiedValues();
    sal_Int32 nRead = 0;
    {
        // rPage keeps the rows read, also when a read fails (shrinking allocates nothing).
        struct Trim
        {
            std::vector<std::vector<OUString>>& rRows;
            const sal_Int32& rCount;
            // The destructor sees nRead through the reference, as it stands when the block is
            // left. A row whose reading throws is not counted yet: if the third row fails, the
            // page keeps two.
            ~Trim() { rRows.resize(size_t(rCount)); }
        } aTrim{rPage, nRead};
        for (; nRead < nRows; ++nRead)
        {
            // The first move goes straight to nFirst and the others step on: nFirst 21 with nRows
            // 10 visits rows 21 to 30. At the end of the rows the loop stops early, so fewer rows
            // are returned.
            const bool bStep =
                moveUnobserved(nRead == 0 ? MoveKind::ABSOLUTE : MoveKind::NEXT, nFirst);
            rMoved = true;
            if (!bStep)
                break;
            if (size_t(nRead) == rPage.size())
                rPage.emplace_back();
            std::vector<OUString>& rRow = rPage[size_t(nRead)];
            rRow.resize(rColumns.size());
            // The row's values where they are kept, found once for the row; a row the key writer
            // wrote and a column out of range are read as getValue reads them.
            const ORowSetValue* pKept = nullptr;
            // moveUnobserved has just dropped the changes and left the insert row, so of the
            // places locateValue looks in before the kept rows, only the written rows are left to
            // test. pFirst is column 1 and the columns lie side by side, so with pKept one slot
            // before it pKept[3] is column 3.
            if ((m_pWindow || m_pCache) &&
                (m_aWrittenRows.empty() || m_aWrittenRows.count(currentRow()) == 0))
                if (const ORowSetValue* pFirst =
                        m_pWindow ? m_pWindow->value(1) : m_pCache->value(1))
                    pKept = pFirst - 1;
            const sal_Int32 nColumns = sal_Int32(m_aColumnTypes.size());
            const ORowSetValue* pLast = nullptr;
            for (size_t i = 0; i < rColumns.size(); ++i)
            {
                const sal_Int32 nColumn = rColumns[i];
                if (nColumn <= 0)
                {
                    rRow[i] = OUString();
                    continue;
                }
                // getValue raises an exception for a number past the last column, which is why
                // such a number is not used as an index here.
                pLast = pKept && nColumn < nColumns ? &pKept[nColumn] : &getValue(nColumn);
                // As getString and wasNull read it; a text (most values) copied as it is held.
                if (pLast->isNull())
                    rRow[i] = OUString();
                else if (const OUString* pText = std::get_if<OUString>(&pLast->storage()))
                    rRow[i] = *pText;
                else
                    rRow[i] = pLast->getString();
            }
            // wasNull then answers for the last column read, as after single getString calls. A
            // row for which no real column was asked leaves it unchanged.
            if (pLast)
                m_bLastNull.store(pLast->isNull(), std::memory_order_relaxed);
        }
    }
    // The page ends on the row the caller wants to stand on; rReturned tells whether it exists.
    // When a read above throws, this is not reached and the row set stays where the reading
    // failed.
    rReturned = moveUnobserved(MoveKind::ABSOLUTE, nReturn);
    collectChanges(rBefore, rChanges);
    return nRead;
}

void ORowSet::beforeFirst()
{
    if (!approveMove())
        throwRefused(Approval::CURSOR_MOVE);
    PropertyChangeGuard aNotify(*this);
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkCursor();
        discardChanges();
        // An unjudged cursor is not judged here: going before the first row needs no row numbers,
        // and judgeCursor starts with first() at the next move anyway.
        if (m_pCache)
            m_pCache->beforeFirst();
        else if (m_pWindow)
            m_pWindow->beforeFirst();
        else
            m_xCursor->beforeFirst();
    }
    afterMove(false, MoveKind::OTHER);
}

void ORowSet::afterLast()
{
    if (!approveMove())
        throwRefused(Approval::CURSOR_MOVE);
    PropertyChangeGuard aNotify(*this);
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkCursor();
        discardChanges();
        // Judged before the move, because the way to the end differs: a cache has to read the
        // remaining rows to know where the end is.
        if (!m_bCursorJudged)
            judgeCursor();
        if (m_pCache)
            m_pCache->afterLast();
        else if (m_pWindow)
            m_pWindow->afterLast();
        else
            m_xCursor->afterLast();
    }
    afterMove(false, MoveKind::OTHER);
}

// Kept rows were read as they are: none of them counts as changed by the cursor. What the driver
// knows of a row of the window it is asked on that row.
#define DATAACCESS_ASK(Name, Cached, Windowed)                                                     \
    bool ORowSet::Name()                                                                           \
    {                                                                                              \
        osl::MutexGuard aGuard(m_aMutex);                                                          \
        checkCursor();                                                                             \
        if (m_pCache)                                                                              \
            return Cached;                                                                         \
        if (m_pWindow)                                                                             \
            return Windowed;                                                                       \
        return m_xCursor->Name();                                                                  \
    }

DATAACCESS_ASK(isBeforeFirst, m_pCache->isBeforeFirst(), m_pWindow->isBeforeFirst())
DATAACCESS_ASK(isAfterLast, m_pCache->isAfterLast(), m_pWindow->isAfterLast())
DATAACCESS_ASK(isFirst, m_pCache->isFirst(), m_pWindow->isFirst())
DATAACCESS_ASK(isLast, m_pCache->isLast(), m_pWindow->isLast())
DATAACCESS_ASK(rowUpdated, false, (m_pWindow->syncCursor(), m_xCursor->rowUpdated()))
DATAACCESS_ASK(rowInserted, false, (m_pWindow->syncCursor(), m_xCursor->rowInserted()))
DATAACCESS_ASK(rowDeleted, false, (m_pWindow->syncCursor(), m_xCursor->rowDeleted()))

#undef DATAACCESS_ASK

sal_Int32 ORowSet::cursorRow() const
{
    // The cache comes before the window and the window before the cursor, here and in the two
    // methods below. takeCache drops the window, so at most one of the two exists.
    return m_pCache ? m_pCache->getRow() : m_pWindow ? m_pWindow->getRow() : m_xCursor->getRow();
}

bool ORowSet::cursorBeforeFirst() const
{
    return m_pCache    ? m_pCache->isBeforeFirst()
           : m_pWindow ? m_pWindow->isBeforeFirst()
                       : m_xCursor->isBeforeFirst();
}

bool ORowSet::cursorAfterLast() const
{
    return m_pCache    ? m_pCache->isAfterLast()
           : m_pWindow ? m_pWindow->isAfterLast()
                       : m_xCursor->isAfterLast();
}

// A cursor that moves forward only changes the row it stands on, which is not the one shown
// once the row set moved back over kept rows: kept rows are read only.
void ORowSet::takeCache(std::unique_ptr<ORowCache> pCache)
{
    m_pCache = std::move(pCache);
    m_pWindow.reset();
    m_bCursorJudged = true;
    m_xRowUpdate.clear();
    m_xCursorUpdate.clear();
    // Without a writer only reading is left. With one, changes go out as the writer's own
    // statements and do not need the cursor to stand on the row.
    m_nPrivileges = privilegesWith(com::tav::quor::qdbcx::Privilege::SELECT);
}

OUString ORowSet::writerTable() const
{
    // A table command is its own write target. For a statement or query the names set through the
    // UpdateTableName properties decide; without a table name the result is empty and resetWriter
    // makes no writer.
    if (m_eCommandType == CommandType::TABLE)
        return m_aCommand;
    if (m_aUpdateTable.isEmpty() || !m_xConnection.is())
        return OUString();
    return dbtools::composeTableName(m_xConnection->getMetaData(), m_aUpdateCatalog,
                                     m_aUpdateSchema, m_aUpdateTable, false,
                                     dbtools::EComposeRule::eInDataManipulation);
}

void ORowSet::resetWriter()
{
    // The old writer goes before a new one is tried, so that after a failure canChange falls back
    // to the cursor's interfaces and not to a writer for another table.
    m_pWriter.reset();
    // Settings changed since the last execute may have let its connection go.
    if (!m_xMetaData.is() || !m_xConnection.is())
        return;
    try
    {
        const OUString aTable = writerTable();
        if (!aTable.isEmpty())
            m_pWriter = OKeyedWriter::create(m_xConnection, aTable, m_xMetaData, m_aColumnTypes);
    }
    catch (const qdbc::SQLException&)
    {
        // A driver that cannot name the key leaves the rows to its cursor.
        cppo::logDroppedException();
    }
}

sal_Int32 ORowSet::privilegesWith(sal_Int32 nCursorPrivileges) const
{
    namespace Privilege = com::tav::quor::qdbcx::Privilege;
    if (m_pWriter)
        return Privilege::SELECT | Privilege::INSERT | Privilege::UPDATE | Privilege::DELETE;
    return nCursorPrivileges;
}

// With a writer the cursor's abilities do not count. Without one, both update interfaces and the
// UPDATE privilege are needed. privilegesOf grants UPDATE together with INSERT and DELETE, so this
// one test serves inserts and deletes too.
bool ORowSet::canChange() const
{
    // A cursor offering the update interfaces may still be read-only.
    return m_pWriter || (m_xRowUpdate.is() && m_xCursorUpdate.is() &&
                         (m_nPrivileges & com::tav::quor::qdbcx::Privilege::UPDATE));
}

void ORowSet::throwCannotChange() const
{
    dbtools::throwSQLException(
        m_eCommandType == CommandType::TABLE
            ? OUString(u"The rows of this table cannot be changed: it has no primary key, and "
                       u"the driver's cursor is read-only.")
            : OUString(u"The rows of this command cannot be changed."),
        dbtools::StandardSQLState::GENERAL_ERROR, xSelf());
}

std::vector<ORowSetValue> ORowSet::readRow()
{
    // Gives the row without its pending changes: the writer gets these values beside the changes
    // for an update, and alone for a delete. A row already written by the writer is taken from
    // m_aWrittenRows, since cursor, cache and window still hold it as it was first read.
    if (const auto it = m_aWrittenRows.find(currentRow()); it != m_aWrittenRows.end())
        return it->second;
    const sal_Int32 nCount = sal_Int32(m_aColumnTypes.size()) - 1;
    std::vector<ORowSetValue> aRow(m_aColumnTypes.size());
    if (m_pCache || m_pWindow)
    {
        for (sal_Int32 i = 1; i <= nCount; ++i)
        {
            const ORowSetValue* pValue = m_pCache ? m_pCache->value(i) : m_pWindow->value(i);
            if (!pValue)
                dbtools::throwSQLException(OUString(u"There is no current row."),
                                           dbtools::StandardSQLState::INVALID_CURSOR_STATE,
                                           xSelf());
            aRow[size_t(i)] = *pValue;
        }
        return aRow;
    }
    m_aCurrentRow.resize(m_aColumnTypes.size());
    // Goes on where locateValue stopped: with 2 of 5 columns read, 3 to 5 are fetched now and the
    // first two come from the buffer.
    for (sal_Int32 i = m_nColumnsRead + 1; i <= nCount; ++i)
    {
        m_aCurrentRow[size_t(i)].fill(i, m_aColumnTypes[size_t(i)], m_xRow);
        m_nColumnsRead = i;
    }
    std::copy(m_aCurrentRow.begin() + 1, m_aCurrentRow.end(), aRow.begin() + 1);
    return aRow;
}

// The key writer's statements leave the cursor as it was read: the rows are read again by a
// new statement of the same command. The old cursor stays until the new one stands on its
// row, so a failure to read again (a lost connection) leaves the rows shown as they were read
// and the write, which is committed, done; the failure becomes the row set's warning.
bool ORowSet::requery(sal_Int32 nRow, sal_Int32 nRowsAdded)
{
    // nRow is the row to stand on afterwards; nRowsAdded is 1 for an insert and -1 for a delete.
    // Objects are moved out and numbers copied, and the catch block puts them all back: a new
    // member that belongs to the cursor's state has to be added in both places.
    CursorState aOld{std::move(m_xStatement),
                     std::move(m_xCursor),
                     std::move(m_xRow),
                     std::move(m_xRowUpdate),
                     std::move(m_xCursorUpdate),
                     std::move(m_pCache),
                     std::move(m_pWindow),
                     std::move(m_aWrittenRows),
                     std::move(m_aCurrentRow),
                     m_nColumnsRead,
                     m_bCursorJudged,
                     m_nPrivileges,
                     m_nKnownRows,
                     m_nPosition,
                     m_bPositionKnown};
    // A moved-from container may hold anything, so both are emptied explicitly. The written rows
    // are not carried over: the new cursor reads their values from the database, and their numbers
    // may now name other rows.
    m_aWrittenRows.clear();
    m_aCurrentRow.clear();
    try
    {
        // Text and parameters are those of the last execute, answers of the parameter listeners
        // included. So nobody is asked again, and a filter set since then does not come in.
        m_xStatement = openStatement(m_aRunStatement, m_bEscapeProcessing);
        bindParameters(m_xStatement, m_aBoundParameters);
        orv::Reference<qdbc::XResultSet> xCursor = m_xStatement->executeQuery();
        m_xCursor = xCursor;
        m_xRow.set(xCursor, orv::QUERY_THROW);
        m_xRowUpdate.set(xCursor, orv::QUERY);
        m_xCursorUpdate.set(xCursor, orv::QUERY);
        m_nPrivileges = privilegesWith(privilegesOf(xCursor));
        // The new cursor is tested like any other; judgeCursor has to run before the positioning
        // below, as it moves the cursor itself.
        m_bCursorJudged = false;
        if (isForwardOnly(xCursor))
            takeCache(std::make_unique<ORowCache>(xCursor, m_aColumnTypes));
        m_nColumnsRead = 0;
        if (!m_bCursorJudged)
            judgeCursor();
        sal_Int32 nAt = 0;
        // After deleting row 3 of 5, absolute(3) stands on what was row 4. After deleting row 5 of
        // 5 it fails, and last() gives 4. With nRow 0, when there was no current row, the last row
        // is taken too; an empty result leaves nAt at 0.
        if (nRow > 0 && (m_pCache    ? m_pCache->absolute(nRow)
                         : m_pWindow ? m_pWindow->absolute(nRow)
                                     : m_xCursor->absolute(nRow)))
            nAt = nRow;
        else if (m_pCache ? m_pCache->last() : m_pWindow ? m_pWindow->last() : m_xCursor->last())
            nAt = cursorRow();
        // An insert raises the count only when it was final: otherwise it is just the rows reached
        // so far, and the new row may lie beyond them. A delete lowers it in both cases, as the
        // deleted row was one of those counted.
        if (nRowsAdded > 0 && m_bRowCountFinal)
            ++m_nKnownRows;
        else if (nRowsAdded < 0 && m_nKnownRows > 0)
            --m_nKnownRows;
        m_nPosition = nAt;
        m_bPositionKnown = true;
        m_nKnownRows = std::max(m_nKnownRows, nAt);
    }
    catch (const qdbc::SQLException& e)
    {
        closeQuietly(orv::Reference<qdbc::XCloseable>(m_xCursor, orv::QUERY));
        closeQuietly(orv::Reference<qdbc::XCloseable>(m_xStatement, orv::QUERY));
        m_xStatement = std::move(aOld.xStatement);
        m_xCursor = std::move(aOld.xCursor);
        m_xRow = std::move(aOld.xRow);
        m_xRowUpdate = std::move(aOld.xRowUpdate);
        m_xCursorUpdate = std::move(aOld.xCursorUpdate);
        m_pCache = std::move(aOld.pCache);
        m_pWindow = std::move(aOld.pWindow);
        m_aWrittenRows = std::move(aOld.aWrittenRows);
        m_aCurrentRow = std::move(aOld.aCurrentRow);
        m_nColumnsRead = aOld.nColumnsRead;
        m_bCursorJudged = aOld.bCursorJudged;
        m_nPrivileges = aOld.nPrivileges;
        m_nKnownRows = aOld.nKnownRows;
        m_nPosition = aOld.nPosition;
        m_bPositionKnown = aOld.bPositionKnown;
        qdbc::SQLWarning aWarning(
            OUString(u"The row was saved, but the rows could not be read again; they are shown "
                     u"as they were until the row set is executed again."),
            xSelf(), e.SQLState, e.ErrorCode, orv::Any(e));
        // The warning carries the exception as its last argument. The write itself returns
        // normally, and the caller finds this through getWarnings; it stays until clearWarnings or
        // an execute that succeeds.
        m_aWarnings <<= aWarning;
        return false;
    }
    closeQuietly(orv::Reference<qdbc::XCloseable>(aOld.xCursor, orv::QUERY));
    closeQuietly(orv::Reference<qdbc::XCloseable>(aOld.xStatement, orv::QUERY));
    return true;
}

orv::Any ORowSet::getWarnings()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aWarnings;
}

void ORowSet::clearWarnings()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aWarnings.clear();
}

// Some drivers claim a scrolling cursor that cannot number its rows or move to a row by its
// number (the SQLite and MariaDB ODBC drivers through this ODBC driver). Before the first move
// the cursor is asked to number its first row and to move to the second by number; a cursor
// that cannot is read forward from its first row, and the rows are kept. A read that fails
// leaves the cursor to be judged again at the next move.
void ORowSet::judgeCursor()
{
    // When first() finds nothing there are no rows, and the empty cursor is used as it is, with
    // neither window nor cache.
    if (!m_xCursor->first())
    {
        m_bCursorJudged = true;
        return;
    }
    bool bTrusted = false;
    try
    {
        // The tests build on each other. Row 1 must be numbered 1. If a second row is reached by
        // its number, it must be numbered 2. If none is reached, the cursor passes only when
        // next() after first() finds nothing either, so that row 1 is the only row.
        const bool bNumbered = m_xCursor->getRow() == 1;
        if (bNumbered && m_xCursor->absolute(2))
            bTrusted = m_xCursor->getRow() == 2;
        else if (bNumbered)
            bTrusted = m_xCursor->first() && !m_xCursor->next(); // a single row
    }
    catch (const qdbc::SQLException&)
    {
        // A cursor that refuses to be positioned is read forward; a lost connection fails
        // again below.
        cppo::logDroppedException();
    }
    if (bTrusted)
    {
        // Back to where execute left it, since the move that called for the judging is still to be
        // made.
        m_xCursor->beforeFirst();
        m_pWindow = std::make_unique<ORowWindow>(m_xCursor, m_aColumnTypes);
        m_bCursorJudged = true;
        return;
    }
    // The tests may have left the cursor on row 2 or beyond the end, so reading forward has to
    // start from first() again. If that fails, a cache would lack its first rows, and an error is
    // raised instead.
    if (!m_xCursor->first())
        dbtools::throwSQLException(OUString(u"The cursor cannot move back to its first row."),
                                   dbtools::StandardSQLState::INVALID_CURSOR_POSITION, xSelf());
    // Row 1 has to go in through keepRow, because the cursor already stands on it and the cache's
    // own reading begins with next(). Row 2 goes in the same way, so the cache goes on with row 3;
    // with a single row it is marked complete.
    auto pCache = std::make_unique<ORowCache>(m_xCursor, m_aColumnTypes);
    pCache->keepRow(pCache->readCurrent());
    if (m_xCursor->next())
        pCache->keepRow(pCache->readCurrent());
    else
        pCache->setComplete();
    takeCache(std::move(pCache));
}

// Markers of one given name (":name") are one value to the person entering it: it is asked for
// once and bound at each of them. Markers named after their column stay apart.
void ORowSet::askForParameters(const std::vector<ParameterDescription>& rParameters,
                               std::map<sal_Int32, orv::Any>& rValues)
{
    // Markers :a, :b, :a give two entries in aAsked and {0, 1, 0} in aAskedOf, so the answer for
    // :a is stored for markers 1 and 3. Marker numbers count from 1 and the vectors from 0, hence
    // the i + 1.
    bool bMissing = false;
    std::vector<rtl::Reference<ParameterObject>> aAsked;
    std::vector<size_t> aAskedOf; // per marker, its entry in aAsked
    std::map<OUString, size_t> aByName;
    for (size_t i = 0; i < rParameters.size(); ++i)
    {
        const ParameterDescription& rParameter = rParameters[i];
        auto it = rValues.find(sal_Int32(i + 1));
        bMissing = bMissing || it == rValues.end();
        const bool bNamed = rParameter.Named;
        // The name is looked up for every marker but counts for a named one only; an unnamed
        // marker gets an entry of its own even if its name was seen before.
        if (auto itName = aByName.find(rParameter.Name); bNamed && itName != aByName.end())
        {
            aAskedOf.push_back(itName->second);
            // If a value was set for the second :a but not for the first, the shared entry can
            // take it over, so the listeners find it there. bMissing is true all the same, because
            // the first marker has no value of its own.
            if (it != rValues.end())
                aAsked[itName->second]->takeValueIfNone(it->second);
            continue;
        }
        if (bNamed)
            aByName.emplace(rParameter.Name, aAsked.size());
        aAskedOf.push_back(aAsked.size());
        aAsked.push_back(new ParameterObject(rParameter.Name, rParameter.Type,
                                             it == rValues.end() ? orv::Any() : it->second));
    }
    // One missing marker is enough to ask, and then all are shown, with the values already set;
    // with none missing nobody is asked.
    if (!bMissing)
        return;
    form::DatabaseParameterEvent aEvent;
    aEvent.Source = xSelf();
    aEvent.Parameters = new ParameterList(aAsked);
    const auto aListeners = m_aParameterListeners;
    // The listeners work on the shared ParameterObjects. The first one to refuse ends the execute
    // by an exception, before any member of the old cursor is replaced.
    for (const auto& xListener : aListeners)
        if (!xListener->approveParameter(aEvent))
            dbtools::throwSQLException(OUString(u"The parameter entry was cancelled."),
                                       OUString(u"HY008"), xSelf());
    for (size_t i = 0; i < aAskedOf.size(); ++i)
        rValues[sal_Int32(i + 1)] = aAsked[aAskedOf[i]]->value();
}

orv::Any ORowSet::getBookmark()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkCursor();
    if (m_bNew || cursorBeforeFirst() || cursorAfterLast())
        dbtools::throwSQLException(OUString(u"The row set stands on no row."),
                                   dbtools::StandardSQLState::INVALID_CURSOR_POSITION, xSelf());
    return orv::Any(currentRow());
}

bool ORowSet::moveToBookmark(const orv::Any& rBookmark)
{
    return absolute(bookmarkRow(rBookmark, xSelf()));
}

bool ORowSet::moveRelativeToBookmark(const orv::Any& rBookmark, sal_Int32 nRows)
{
    const sal_Int32 nTarget = bookmarkRow(rBookmark, xSelf()) + nRows;
    // Handled here because absolute() reads a negative number as counted from the end: bookmark 2
    // with nRows -3 gives -1, which means before the first row here, where absolute(-1) would go
    // to the last.
    if (nTarget <= 0)
    {
        beforeFirst();
        return false;
    }
    return absolute(nTarget);
}

sal_Int32 ORowSet::compareBookmarks(const orv::Any& rFirst, const orv::Any& rSecond)
{
    namespace CompareBookmark = com::tav::quor::qdbcx::CompareBookmark;
    // Row numbers compare as the rows lie, which is why hasOrderedBookmarks can say true and
    // hashBookmark can return the number itself.
    const sal_Int32 nFirst = bookmarkRow(rFirst, xSelf());
    const sal_Int32 nSecond = bookmarkRow(rSecond, xSelf());
    return nFirst < nSecond   ? CompareBookmark::LESS
           : nFirst > nSecond ? CompareBookmark::GREATER
                              : CompareBookmark::EQUAL;
}

bool ORowSet::hasOrderedBookmarks()
{
    return true;
}

sal_Int32 ORowSet::hashBookmark(const orv::Any& rBookmark)
{
    return bookmarkRow(rBookmark, xSelf());
}

void ORowSet::setNull(sal_Int32 nIndex, sal_Int32)
{
    // The SQL type is not kept: an empty Any stands for NULL in m_aParameters. The typed setters
    // below wrap their values in an Any too, and the driver sees them when execute calls
    // bindParameters.
    setParameter(nIndex, orv::Any());
}

void ORowSet::setObjectNull(sal_Int32 nIndex, sal_Int32, const OUString&)
{
    setParameter(nIndex, orv::Any());
}

void ORowSet::setBoolean(sal_Int32 nIndex, bool x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setByte(sal_Int32 nIndex, sal_Int8 x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setShort(sal_Int32 nIndex, sal_Int16 x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setInt(sal_Int32 nIndex, sal_Int32 x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setLong(sal_Int32 nIndex, sal_Int64 x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setFloat(sal_Int32 nIndex, float x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setDouble(sal_Int32 nIndex, double x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setString(sal_Int32 nIndex, const OUString& x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setBytes(sal_Int32 nIndex, const orv::Sequence<sal_Int8>& x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setDate(sal_Int32 nIndex, const util::Date& x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setTime(sal_Int32 nIndex, const util::Time& x)
{
    setParameter(nIndex, orv::Any(x));
}

void ORowSet::setTimestamp(sal_Int32 nIndex, const util::DateTime& x)
{
    setParameter(nIndex, orv::Any(x));
}

// A stream is read once, by one statement; the row set runs its statement again on every
// execute and requery, so it takes none.
void ORowSet::setBinaryStream(sal_Int32, const orv::Reference<io::XInputStream>&, sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setBinaryStream", xSelf());
}

void ORowSet::setCharacterStream(sal_Int32, const orv::Reference<io::XInputStream>&, sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setCharacterStream", xSelf());
}

void ORowSet::setObject(sal_Int32 nIndex, const orv::Any& x)
{
    setParameter(nIndex, x);
}

void ORowSet::setObjectWithInfo(sal_Int32 nIndex, const orv::Any& x, sal_Int32, sal_Int32)
{
    setParameter(nIndex, x);
}

void ORowSet::setRef(sal_Int32, const orv::Reference<qdbc::XRef>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setRef", xSelf());
}

void ORowSet::setBlob(sal_Int32, const orv::Reference<qdbc::XBlob>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setBlob", xSelf());
}

void ORowSet::setClob(sal_Int32, const orv::Reference<qdbc::XClob>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setClob", xSelf());
}

void ORowSet::setArray(sal_Int32, const orv::Reference<qdbc::XArray>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setArray", xSelf());
}

orv::Reference<qdbc::XResultSet> ORowSet::createResultSet()
{
    // The clone gets its own statement, cursor and position on the same connection and data
    // source. Listeners are not copied, so nobody is told of its moves or asked for its
    // parameters. It runs its command after this row set's lock is released.
    rtl::Reference<ORowSet> xClone = new ORowSet;
    {
        osl::MutexGuard aGuard(m_aMutex);
        xClone->m_xDataSource = m_xDataSource;
        xClone->m_xConnection = m_xConnection;
        xClone->m_aCommand = m_aCommand;
        xClone->m_eCommandType = m_eCommandType;
        xClone->m_aFilter = m_aFilter;
        xClone->m_aHaving = m_aHaving;
        xClone->m_aOrder = m_aOrder;
        xClone->m_bApplyFilter = m_bApplyFilter;
        xClone->m_aParameters = m_aParameters;
    }
    xClone->execute();
    return xClone.get();
}

bool ORowSet::isForwardOnly(const orv::Reference<qdbc::XResultSet>& xCursor)
{
    // The default stands when the cursor has no such property or gives a value of another type,
    // since >>= then leaves nType alone. A cursor taken to scroll is still tested by judgeCursor
    // at the first move.
    sal_Int32 nType = qdbc::ResultSetType::SCROLL_INSENSITIVE;
    orv::Reference<beans::XPropertySet> xProps(xCursor, orv::QUERY);
    if (!xProps.is())
        return false;
    try
    {
        xProps->getPropertyValue(OUString(u"ResultSetType")) >>= nType;
    }
    catch (const beans::UnknownPropertyException&)
    {
        // A cursor that does not say is taken to scroll, as before.
        cppo::logDroppedException();
    }
    return nType == qdbc::ResultSetType::FORWARD_ONLY;
}

sal_Int32 ORowSet::getRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkCursor();
    // The insert row is reported as 0, while currentRow() still has the number of the row that
    // moveToCurrentRow goes back to.
    if (m_bNew)
        return 0;
    return currentRow();
}

sal_Int32 ORowSet::currentRow() const
{
    // m_bPositionKnown is false after an insert or delete through the driver's cursor; the number
    // is then asked for each time until the next move.
    return m_bPositionKnown ? m_nPosition : cursorRow();
}

void ORowSet::refreshRow()
{
    PropertyChangeGuard aNotify(*this);
    osl::MutexGuard aGuard(m_aMutex);
    checkCursor();
    discardChanges();
    // The columns buffered so far are void too, so the next getter reads them from the driver
    // again.
    m_nColumnsRead = 0;
    // Kept rows stay as they were read: a cursor that moves forward only cannot read one again.
    if (m_pCache)
        return;
    // The driver refreshes the row it stands on, so it is first brought to the row shown.
    // Afterwards the window starts again from the cursor, as what it kept was read before the
    // refresh. updateByCursor, insertByCursor and deleteRow follow the same pattern.
    if (m_pWindow)
        m_pWindow->syncCursor();
    m_xCursor->refreshRow();
    if (m_pWindow)
        m_pWindow->restartFromCursor();
}

orv::Reference<orv::XInterface> ORowSet::getStatement()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xStatement;
}

const ORowSetValue& ORowSet::locateValue(sal_Int32 nColumn)
{
    // The order of the places matters. A pending change hides everything else; the insert row has
    // nothing but its changes; a row written by the key writer hides what the cursor read; then
    // come the kept rows, and last the driver. The reference points into one of these, so use it
    // under the lock and before the next move or change.
    checkColumn(nColumn);
    auto it = m_aChanges.find(nColumn);
    if (it != m_aChanges.end())
        return it->second;
    if (m_bNew)
    {
        // A column of the insert row that was not given is NULL.
        static const ORowSetValue s_aNull;
        return s_aNull;
    }
    if (!m_aWrittenRows.empty())
        if (const auto it = m_aWrittenRows.find(currentRow()); it != m_aWrittenRows.end())
            return it->second[size_t(nColumn)];
    if (m_pCache || m_pWindow)
    {
        const ORowSetValue* pValue =
            m_pCache ? m_pCache->value(nColumn) : m_pWindow->value(nColumn);
        if (!pValue)
            dbtools::throwSQLException(OUString(u"There is no current row."),
                                       dbtools::StandardSQLState::INVALID_CURSOR_STATE, xSelf());
        return *pValue;
    }
    // Columns are read once per row and in their order: drivers that fetch in order give a
    // column read a second time as empty.
    m_aCurrentRow.resize(m_aColumnTypes.size());
    // With 2 columns read, asking for column 5 fetches 3, 4 and 5, and column 4 is then answered
    // from the buffer. m_nColumnsRead is raised after each column, so a read that fails at 4 is
    // taken up again at 4.
    for (sal_Int32 i = m_nColumnsRead + 1; i <= nColumn; ++i)
    {
        m_aCurrentRow[size_t(i)].fill(i, m_aColumnTypes[size_t(i)], m_xRow);
        m_nColumnsRead = i;
    }
    return m_aCurrentRow[size_t(nColumn)];
}

const ORowSetValue& ORowSet::getValue(sal_Int32 nColumn)
{
    // The value is read where it is kept (under the lock, by the caller, before anything moves);
    // wasNull needs only its null flag.
    const ORowSetValue& rValue = locateValue(nColumn);
    m_bLastNull.store(rValue.isNull(), std::memory_order_relaxed);
    return rValue;
}

bool ORowSet::wasNull()
{
    // Reads an atomic, without the lock. The flag belongs to the latest getter of any thread, so
    // ask right after the getter it is about.
    return m_bLastNull.load(std::memory_order_relaxed);
}

// The conversion is made while the lock is held, since getValue returns a reference into rows that
// another thread's move could replace.
#define DATAACCESS_GET(Type, Name, Reading)                                                        \
    Type ORowSet::Name(sal_Int32 nColumn)                                                          \
    {                                                                                              \
        osl::MutexGuard aGuard(m_aMutex);                                                          \
        return getValue(nColumn).Reading();                                                        \
    }

DATAACCESS_GET(OUString, getString, getString)
DATAACCESS_GET(bool, getBoolean, getBool)
DATAACCESS_GET(sal_Int8, getByte, getInt8)
DATAACCESS_GET(sal_Int16, getShort, getInt16)
DATAACCESS_GET(sal_Int32, getInt, getInt32)
DATAACCESS_GET(sal_Int64, getLong, getLong)
DATAACCESS_GET(float, getFloat, getFloat)
DATAACCESS_GET(double, getDouble, getDouble)
DATAACCESS_GET(orv::Sequence<sal_Int8>, getBytes, getSequence)
DATAACCESS_GET(util::Date, getDate, getDate)
DATAACCESS_GET(util::Time, getTime, getTime)
DATAACCESS_GET(util::DateTime, getTimestamp, getDateTime)

#undef DATAACCESS_GET

orv::Any ORowSet::getObject(sal_Int32 nColumn, const orv::Reference<container::XNameAccess>&)
{
    osl::MutexGuard aGuard(m_aMutex);
    return getValue(nColumn).makeAny();
}

// Streams and large objects come from the driver's current row; a changed column of that
// kind has no stream of its own yet.
#define DATAACCESS_FORWARD(Type, Name)                                                             \
    Type ORowSet::Name(sal_Int32 nColumn)                                                          \
    {                                                                                              \
        osl::MutexGuard aGuard(m_aMutex);                                                          \
        checkColumn(nColumn);                                                                      \
        if (m_pCache)                                                                              \
            dbtools::throwFeatureNotImplementedException("XRow::" #Name " on kept rows", xSelf()); \
        if (m_pWindow)                                                                             \
            m_pWindow->syncCursor(true);                                                           \
        return m_xRow->Name(nColumn);                                                              \
    }

// With a cache the driver may stand on a later row than the one shown and is not moved back, so
// the macro raises an error instead of returning another row's stream.
DATAACCESS_FORWARD(orv::Reference<io::XInputStream>, getBinaryStream)
DATAACCESS_FORWARD(orv::Reference<io::XInputStream>, getCharacterStream)
DATAACCESS_FORWARD(orv::Reference<qdbc::XRef>, getRef)
DATAACCESS_FORWARD(orv::Reference<qdbc::XBlob>, getBlob)
DATAACCESS_FORWARD(orv::Reference<qdbc::XClob>, getClob)
DATAACCESS_FORWARD(orv::Reference<qdbc::XArray>, getArray)

#undef DATAACCESS_FORWARD

void ORowSet::setValue(sal_Int32 nColumn, const ORowSetValue& rValue)
{
    PropertyChangeGuard aNotify(*this);
    osl::MutexGuard aGuard(m_aMutex);
    checkColumn(nColumn);
    // The tests go from the column to the right to change, to a row to change, to the column's own
    // read-only mark. The insert row counts as a row, so values can be entered while the cursor is
    // before the first or after the last one.
    if (!canChange())
        throwCannotChange();
    if (!m_bNew && (cursorBeforeFirst() || cursorAfterLast()))
        dbtools::throwSQLException(OUString(u"There is no current row to change."),
                                   dbtools::StandardSQLState::INVALID_CURSOR_STATE, xSelf());
    // The metadata speaks for changes made through the cursor. The writer sends its own
    // statements, so the mark is not asked for when there is one.
    if (!m_pWriter && m_xMetaData->isReadOnly(nColumn))
        dbtools::throwSQLException(u"The column \"" + m_xMetaData->getColumnName(nColumn) +
                                       u"\" cannot be changed.",
                                   dbtools::StandardSQLState::GENERAL_ERROR, xSelf());
    ORowSetValue aValue = rValue;
    aValue.setModified(true);
    // Nothing reaches the driver before updateRow or insertRow. A second value for the column
    // replaces the first, and a value equal to the old one still counts as a change.
    m_aChanges[nColumn] = aValue;
}

void ORowSet::updateNull(sal_Int32 nColumn)
{
    ORowSetValue aValue;
    aValue.setNull();
    setValue(nColumn, aValue);
}

#define DATAACCESS_UPDATE(Name, Type)                                                              \
    void ORowSet::Name(sal_Int32 nColumn, Type x)                                                  \
    {                                                                                              \
        ORowSetValue aValue;                                                                       \
        aValue = x;                                                                                \
        setValue(nColumn, aValue);                                                                 \
    }

DATAACCESS_UPDATE(updateByte, sal_Int8)
DATAACCESS_UPDATE(updateShort, sal_Int16)
DATAACCESS_UPDATE(updateInt, sal_Int32)
DATAACCESS_UPDATE(updateLong, sal_Int64)
DATAACCESS_UPDATE(updateFloat, float)
DATAACCESS_UPDATE(updateDouble, double)
DATAACCESS_UPDATE(updateString, const OUString&)
DATAACCESS_UPDATE(updateBytes, const orv::Sequence<sal_Int8>&)
DATAACCESS_UPDATE(updateDate, const util::Date&)
DATAACCESS_UPDATE(updateTime, const util::Time&)
DATAACCESS_UPDATE(updateTimestamp, const util::DateTime&)

#undef DATAACCESS_UPDATE

void ORowSet::updateBoolean(sal_Int32 nColumn, bool x)
{
    ORowSetValue aValue;
    aValue = bool(x);
    setValue(nColumn, aValue);
}

void ORowSet::updateBinaryStream(sal_Int32, const orv::Reference<io::XInputStream>&, sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRowUpdate::updateBinaryStream", xSelf());
}

void ORowSet::updateCharacterStream(sal_Int32, const orv::Reference<io::XInputStream>&, sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRowUpdate::updateCharacterStream", xSelf());
}

void ORowSet::updateObject(sal_Int32 nColumn, const orv::Any& x)
{
    ORowSetValue aValue;
    // An empty Any is a valid value, NULL; an Any is refused when it holds something that
    // ORowSetValue cannot take.
    if (x.hasValue() && !aValue.fill(x))
        dbtools::throwSQLException(OUString(u"The value has no SQL type."),
                                   dbtools::StandardSQLState::INVALID_SQL_DATA_TYPE, xSelf());
    setValue(nColumn, aValue);
}

void ORowSet::updateNumericObject(sal_Int32 nColumn, const orv::Any& x, sal_Int32)
{
    updateObject(nColumn, x);
}

void ORowSet::writeChanges()
{
    if (!m_xRowUpdate.is() || !m_xCursorUpdate.is())
        dbtools::throwSQLException(OUString(u"The rows of this command cannot be changed."),
                                   dbtools::StandardSQLState::GENERAL_ERROR, xSelf());
    for (const auto& [nColumn, rValue] : m_aChanges)
    {
        if (rValue.isNull())
            m_xRowUpdate->updateNull(nColumn);
        else if (!dbtools::implUpdateObject(m_xRowUpdate, nColumn, rValue.makeAny()))
            dbtools::throwSQLException(OUString(u"The value has no SQL type."),
                                       dbtools::StandardSQLState::INVALID_SQL_DATA_TYPE, xSelf());
    }
}

void ORowSet::updateRow()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkCursor();
        if (m_bNew)
            dbtools::throwFunctionSequenceException(xSelf());
        if (m_aChanges.empty())
            return;
    }
    if (!approve(Approval::ROW_CHANGE, qdb::RowChangeAction::UPDATE))
        throwRefused(Approval::ROW_CHANGE, qdb::RowChangeAction::UPDATE);
    PropertyChangeGuard aNotify(*this);
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkCursor();
        // The same tests again: the lock was free while the listeners were asked, and another call
        // may have moved the row set or dropped the changes.
        if (m_bNew)
            dbtools::throwFunctionSequenceException(xSelf());
        if (m_aChanges.empty())
            return;
        if (m_pWriter)
        {
            // A refusal raises before anything is dropped: the changes stay. The row is kept
            // as written: running the statement again could put the rows in another order.
            std::vector<ORowSetValue> aRow = readRow();
            // aRow holds the values from before the change, for the writer to find the row by; the
            // new values are laid over them only once it succeeded. With three columns and column
            // 2 changed, slots 1 and 3 stay as they were read.
            m_pWriter->update(aRow, m_aChanges);
            for (auto& [nColumn, rValue] : m_aChanges)
            {
                aRow[size_t(nColumn)] = rValue;
                aRow[size_t(nColumn)].setModified(false);
            }
            // From now on locateValue, readRow and readPage take this row from here, until a new
            // cursor replaces the present one.
            m_aWrittenRows[currentRow()] = std::move(aRow);
            m_aChanges.clear();
        }
        else
        {
            updateByCursor();
            m_aChanges.clear();
            m_nColumnsRead = 0;
        }
    }
    notify(Notification::ROW_CHANGED);
}

void ORowSet::updateByCursor()
{
    if (m_pWindow)
        m_pWindow->syncCursor();
    try
    {
        writeChanges();
        m_xCursorUpdate->updateRow();
        if (m_pWindow)
            m_pWindow->restartFromCursor();
    }
    catch (const qdbc::SQLException&)
    {
        // The driver forgets what it was given; the row set keeps the changes.
        try
        {
            m_xCursorUpdate->cancelRowUpdates();
        }
        catch (const qdbc::SQLException&)
        {
            // The driver's own buffer is dropped anyway; the row set still holds the values.
            cppo::logDroppedException();
        }
        // The inner handler is over here, so this raises the error of the update itself and not
        // one from cancelRowUpdates.
        throw;
    }
}

void ORowSet::insertRow()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkInsertable();
    }
    if (!approve(Approval::ROW_CHANGE, qdb::RowChangeAction::INSERT))
        throwRefused(Approval::ROW_CHANGE, qdb::RowChangeAction::INSERT);
    PropertyChangeGuard aNotify(*this);
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkInsertable();
        if (m_pWriter)
        {
            // If this throws, m_aChanges and m_bNew are untouched: the entered values stay in the
            // insert row for another try.
            m_pWriter->insert(m_aChanges);
            m_aChanges.clear();
            m_bNew = false;
            // currentRow() is the row left for the insert row. The row set goes back to that
            // number and not to the new row, whose place depends on the command; with 0 it goes to
            // the last row.
            requery(currentRow(), 1);
        }
        else
        {
            insertByCursor();
            m_aChanges.clear();
            m_bNew = false;
            m_nColumnsRead = 0;
            // Where the driver's cursor stands now is up to the driver, so the number is asked for
            // until the next move.
            m_bPositionKnown = false;
            // A count that is not final covers just the rows reached, so only a final one grows by
            // the new row.
            if (m_bRowCountFinal)
                ++m_nKnownRows;
        }
    }
    notify(Notification::ROW_CHANGED);
}

void ORowSet::insertByCursor()
{
    if (m_pWindow)
        m_pWindow->syncCursor();
    try
    {
        // The driver has to be on its insert row before it takes values. The row set's own
        // moveToInsertRow only sets m_bNew, so this is the first the driver hears of the new row.
        m_xCursorUpdate->moveToInsertRow();
        writeChanges();
        m_xCursorUpdate->insertRow();
    }
    catch (const qdbc::SQLException&)
    {
        try
        {
            // Brings the driver back from its insert row. The row set stays on its own, with the
            // values, since insertRow does not get to clearing them.
            m_xCursorUpdate->moveToCurrentRow();
        }
        catch (const qdbc::SQLException&)
        {
            // The error of the insert itself is the one to report.
            cppo::logDroppedException();
        }
        throw;
    }
    try
    {
        // A failure here must not look like a failed insert: a caller trying again would store the
        // row twice.
        m_xCursorUpdate->moveToCurrentRow();
    }
    catch (const qdbc::SQLException&)
    {
        // The row is written; where the driver's cursor stands afterwards is its own.
        cppo::logDroppedException();
    }
    if (m_pWindow)
        m_pWindow->restartFromCursor();
}

void ORowSet::checkInsertable() const
{
    checkCursor();
    if (!m_bNew)
        dbtools::throwFunctionSequenceException(xSelf());
    if (!canChange())
        throwCannotChange();
}

void ORowSet::checkDeletable() const
{
    checkCursor();
    // The cursor itself is asked, not m_nPosition, whose 0 stands for both ends and which can be
    // out of date.
    if (m_bNew || cursorBeforeFirst() || cursorAfterLast())
        dbtools::throwSQLException(OUString(u"There is no current row to delete."),
                                   dbtools::StandardSQLState::INVALID_CURSOR_STATE, xSelf());
    if (!canChange())
        throwCannotChange();
}

void ORowSet::deleteRow()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkDeletable();
    }
    if (!approve(Approval::ROW_CHANGE, qdb::RowChangeAction::DELETE))
        throwRefused(Approval::ROW_CHANGE, qdb::RowChangeAction::DELETE);
    PropertyChangeGuard aNotify(*this);
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkDeletable();
        const sal_Int32 nRow = currentRow();
        if (m_pWriter)
        {
            // Pending changes play no part in the delete: readRow leaves them out, so the writer
            // looks for the values the row had before they were entered.
            m_pWriter->remove(readRow());
            m_aChanges.clear();
            requery(nRow, -1);
        }
        else
        {
            if (m_pWindow)
                m_pWindow->syncCursor();
            m_xCursorUpdate->deleteRow();
            if (m_pWindow)
                m_pWindow->restartFromCursor();
            m_aChanges.clear();
            m_nColumnsRead = 0;
            // The drivers take a deleted row out of their cursor, so the rows after it move up.
            if (m_nKnownRows > 0)
                --m_nKnownRows;
            m_bPositionKnown = false;
        }
    }
    notify(Notification::ROW_CHANGED);
}

void ORowSet::cancelRowUpdates()
{
    PropertyChangeGuard aNotify(*this);
    osl::MutexGuard aGuard(m_aMutex);
    checkCursor();
    // m_bNew stays: on the insert row this empties the entered values without leaving it.
    // moveToCurrentRow is the call that leaves.
    m_aChanges.clear();
}

void ORowSet::moveToInsertRow()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkCursor();
        if (!canChange())
            throwCannotChange();
    }
    // Asked as a cursor move and not as a row change: nothing is written until insertRow, which
    // asks for the change itself.
    if (!approve(Approval::CURSOR_MOVE))
        throwRefused(Approval::CURSOR_MOVE);
    PropertyChangeGuard aNotify(*this);
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkCursor();
        if (!canChange())
            throwCannotChange();
        // The driver's cursor does not move. Pending changes of the row left are dropped, since
        // m_aChanges holds the insert row's values from here on.
        m_aChanges.clear();
        m_bNew = true;
    }
    notify(Notification::CURSOR_MOVED);
}

void ORowSet::moveToCurrentRow()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkCursor();
        if (!m_bNew)
            return;
    }
    if (!approve(Approval::CURSOR_MOVE))
        throwRefused(Approval::CURSOR_MOVE);
    PropertyChangeGuard aNotify(*this);
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkCursor();
        if (!m_bNew)
            return;
        discardChanges();
    }
    notify(Notification::CURSOR_MOVED);
}

sal_Int32 ORowSet::findColumn(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkCursor();
    orv::Reference<qdbc::XColumnLocate> xLocate(m_xCursor, orv::QUERY);
    // The driver's own lookup is preferred. The fallback compares names without regard to ASCII
    // case and returns the first match, so of two columns with the same name the one further left
    // is found.
    if (xLocate.is())
        return xLocate->findColumn(rName);
    for (sal_Int32 i = 1; i < sal_Int32(m_aColumnTypes.size()); ++i)
        if (m_xMetaData->getColumnName(i).equalsIgnoreAsciiCase(rName))
            return i;
    dbtools::throwSQLException(u"The column \"" + rName + u"\" does not exist.",
                               dbtools::StandardSQLState::COLUMN_NOT_FOUND, xSelf());
}

orv::Reference<qdbc::XResultSetMetaData> ORowSet::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkCursor();
    return m_xMetaData;
}

void ORowSet::close()
{
    PropertyChangeGuard aNotify(*this);
    orv::Reference<qdbc::XCloseable> xCursor;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The members are cleared first and the cursor is closed after the lock is released, so a
        // close that throws still leaves the row set closed. Settings, parameters, connection and
        // listeners stay, and execute can open it again.
        xCursor.set(m_xCursor, orv::QUERY);
        m_xCursor.clear();
        m_xRow.clear();
        m_xRowUpdate.clear();
        m_xCursorUpdate.clear();
        m_xStatement.clear();
        m_xMetaData.clear();
        m_aColumnTypes.clear();
        m_pCache.reset();
        m_pWindow.reset();
        m_pWriter.reset();
        m_aWrittenRows.clear();
        m_aChanges.clear();
        m_nColumnsRead = 0;
        m_bNew = false;
    }
    if (xCursor.is())
        xCursor->close();
}

sal_Int32 ORowSet::getPrivileges() const
{
    osl::MutexGuard aGuard(m_aMutex);
    // close() leaves m_nPrivileges as it was, so the cursor decides whether it counts.
    return m_xCursor.is() ? m_nPrivileges : 0;
}

// What a cursor allows does not change while it is open: read once, when it is taken over.
sal_Int32 ORowSet::privilegesOf(const orv::Reference<qdbc::XResultSet>& xCursor)
{
    namespace Privilege = com::tav::quor::qdbcx::Privilege;
    sal_Int32 nConcurrency = qdbc::ResultSetConcurrency::UPDATABLE;
    orv::Reference<beans::XPropertySet> xProps(xCursor, orv::QUERY);
    if (xProps.is())
    {
        try
        {
            xProps->getPropertyValue(OUString(u"ResultSetConcurrency")) >>= nConcurrency;
        }
        catch (const beans::UnknownPropertyException&)
        {
            // A cursor that does not say is judged by the interfaces it has.
            cppo::logDroppedException();
        }
    }
    const orv::Reference<qdbc::XResultSetUpdate> xUpdate(xCursor, orv::QUERY);
    const orv::Reference<qdbc::XRowUpdate> xRowUpdate(xCursor, orv::QUERY);
    // All or nothing: a cursor taken as updatable that has both interfaces gets all four
    // privileges, and one that lacks any of this gets SELECT, as a change needs both interfaces.
    if (nConcurrency != qdbc::ResultSetConcurrency::UPDATABLE || !xUpdate.is() || !xRowUpdate.is())
        return Privilege::SELECT;
    return Privilege::SELECT | Privilege::INSERT | Privilege::UPDATE | Privilege::DELETE;
}

namespace
{
// Selects the case in readProperty; the names are in rowSetProperty. Unlike in
// NotifiedValues::Property, the order has no meaning here, and the list also holds properties that
// send no events.
enum class RowSetProperty
{
    Filter,
    HavingClause,
    Order,
    ApplyFilter,
    IsNew,
    IsModified,
    RowCount,
    IsRowCountFinal,
    ActiveCommand,
    Command,
    CommandType,
    Privileges,
    AllowInserts,
    AllowUpdates,
    AllowDeletes,
    ActiveConnection,
    EscapeProcessing,
    IsBookmarkable,
    DataSourceName,
    UpdateCatalogName,
    UpdateSchemaName,
    UpdateTableName
};

// Grids ask for flags at every move and page: the name is looked up without making strings.
std::optional<RowSetProperty> rowSetProperty(const OUString& rName)
{
    using P = RowSetProperty;
    static const std::unordered_map<std::u16string_view, P> s_aNames{
        {u"Filter", P::Filter},
        {u"HavingClause", P::HavingClause},
        {u"Order", P::Order},
        {u"ApplyFilter", P::ApplyFilter},
        {u"IsNew", P::IsNew},
        {u"IsModified", P::IsModified},
        {u"RowCount", P::RowCount},
        {u"IsRowCountFinal", P::IsRowCountFinal},
        {u"ActiveCommand", P::ActiveCommand},
        {u"Command", P::Command},
        {u"CommandType", P::CommandType},
        {u"Privileges", P::Privileges},
        {u"AllowInserts", P::AllowInserts},
        {u"AllowUpdates", P::AllowUpdates},
        {u"AllowDeletes", P::AllowDeletes},
        {u"ActiveConnection", P::ActiveConnection},
        {u"EscapeProcessing", P::EscapeProcessing},
        {u"IsBookmarkable", P::IsBookmarkable},
        {u"DataSourceName", P::DataSourceName},
        {u"UpdateCatalogName", P::UpdateCatalogName},
        {u"UpdateSchemaName", P::UpdateSchemaName},
        {u"UpdateTableName", P::UpdateTableName}};
    // The view borrows rName's characters for the lookup alone. The whole name is compared and
    // case matters: "filter" is not found.
    auto it = s_aNames.find(std::u16string_view(rName.getStr(), size_t(rName.getLength())));
    if (it == s_aNames.end())
        return std::nullopt;
    return it->second;
}
} // namespace

orv::Any ORowSet::readProperty(const OUString& rName) const
{
    using P = RowSetProperty;
    // Called with the lock held. setPropertyValue and the methods that add listeners use it just
    // to test a name, by the exception an unknown one raises.
    const std::optional<P> eProperty = rowSetProperty(rName);
    if (!eProperty)
        throw beans::UnknownPropertyException(rName, xSelf());
    switch (*eProperty)
    {
    case P::Filter:
        return orv::Any(m_aFilter);
    case P::HavingClause:
        return orv::Any(m_aHaving);
    case P::Order:
        return orv::Any(m_aOrder);
    case P::ApplyFilter:
        return orv::Any(m_bApplyFilter);
    case P::IsNew:
        return orv::Any(m_bNew);
    case P::IsModified:
        return orv::Any(!m_aChanges.empty());
    case P::RowCount:
        return orv::Any(m_nKnownRows);
    case P::IsRowCountFinal:
        return orv::Any(m_bRowCountFinal);
    case P::ActiveCommand:
        return orv::Any(m_aActiveCommand);
    case P::Command:
        return orv::Any(m_aCommand);
    case P::CommandType:
        return orv::Any(sal_Int32(m_eCommandType));
    case P::Privileges:
        // getPrivileges locks m_aMutex again while the caller holds it, which relies on the mutex
        // being recursive.
        return orv::Any(getPrivileges());
    case P::AllowInserts:
        return orv::Any(m_bAllowInserts);
    case P::AllowUpdates:
        return orv::Any(m_bAllowUpdates);
    case P::AllowDeletes:
        return orv::Any(m_bAllowDeletes);
    case P::ActiveConnection:
        return orv::Any(m_xConnection);
    case P::EscapeProcessing:
        return orv::Any(m_bEscapeProcessing);
    case P::IsBookmarkable:
        return orv::Any(true);
    case P::DataSourceName:
        return orv::Any(m_xDataSource.is() ? m_xDataSource->getName() : OUString());
    case P::UpdateCatalogName:
        return orv::Any(m_aUpdateCatalog);
    case P::UpdateSchemaName:
        return orv::Any(m_aUpdateSchema);
    case P::UpdateTableName:
        return orv::Any(m_aUpdateTable);
    }
    throw beans::UnknownPropertyException(rName, xSelf());
}

NotifiedValues ORowSet::readNotifiedProperties() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return notifiedValues();
}

NotifiedValues ORowSet::notifiedValues() const
{
    // With nobody listening bRead stays false and no strings are copied; collectChanges and
    // firePropertyChanges then have nothing to compare and return.
    if (m_aPropertyListeners.empty())
        return NotifiedValues();
    // The values stand in the order of NotifiedValues' members. Privileges and the modified flag
    // are derived as in getPrivileges and isModified, so that events agree with the getters.
    return NotifiedValues{true,
                          m_aFilter,
                          m_aHaving,
                          m_aOrder,
                          m_aCommand,
                          m_aActiveCommand,
                          m_nKnownRows,
                          m_xCursor.is() ? m_nPrivileges : 0,
                          m_bApplyFilter,
                          m_bNew,
                          !m_aChanges.empty(),
                          m_bRowCountFinal,
                          m_bAllowInserts,
                          m_bAllowUpdates,
                          m_bAllowDeletes};
}

void ORowSet::collectChanges(const NotifiedValues& rBefore, NotifiedChanges& rChanges) const
{
    // A listener that came in during the call had nothing to compare with; one that went hears
    // nothing.
    if (!rBefore.bRead || m_aPropertyListeners.empty())
        return;
    using P = NotifiedValues;
    // Compared as they are kept; only a property someone hears of is an event.
    auto note = [&](P::Property e, bool bDiffers, const auto& rNew)
    {
        // A listener whose nNotified is -2, for a property without events, matches nothing here.
        if (bDiffers && std::any_of(m_aPropertyListeners.begin(), m_aPropertyListeners.end(),
                                    [e](const PropertyListener& r)
                                    { return r.nNotified == -1 || r.nNotified == e; }))
            rChanges.aChanges.push_back({e, orv::Any(rNew)});
    };
    const sal_Int32 nPrivileges = m_xCursor.is() ? m_nPrivileges : 0;
    const bool bModified = !m_aChanges.empty();
    note(P::FILTER, rBefore.aFilter != m_aFilter, m_aFilter);
    note(P::HAVING_CLAUSE, rBefore.aHaving != m_aHaving, m_aHaving);
    note(P::ORDER, rBefore.aOrder != m_aOrder, m_aOrder);
    note(P::APPLY_FILTER, rBefore.bApplyFilter != m_bApplyFilter, m_bApplyFilter);
    note(P::IS_NEW, rBefore.bNew != m_bNew, m_bNew);
    note(P::IS_MODIFIED, rBefore.bModified != bModified, bModified);
    note(P::ROW_COUNT, rBefore.nRowCount != m_nKnownRows, m_nKnownRows);
    note(P::IS_ROW_COUNT_FINAL, rBefore.bRowCountFinal != m_bRowCountFinal, m_bRowCountFinal);
    note(P::COMMAND, rBefore.aCommand != m_aCommand, m_aCommand);
    note(P::ACTIVE_COMMAND, rBefore.aActiveCommand != m_aActiveCommand, m_aActiveCommand);
    note(P::PRIVILEGES, rBefore.nPrivileges != nPrivileges, nPrivileges);
    note(P::ALLOW_INSERTS, rBefore.bAllowInserts != m_bAllowInserts, m_bAllowInserts);
    note(P::ALLOW_UPDATES, rBefore.bAllowUpdates != m_bAllowUpdates, m_bAllowUpdates);
    note(P::ALLOW_DELETES, rBefore.bAllowDeletes != m_bAllowDeletes, m_bAllowDeletes);
    if (!rChanges.aChanges.empty())
        rChanges.aListeners = m_aPropertyListeners;
}

void ORowSet::tellChanges(const NotifiedValues& rBefore, const NotifiedChanges& rChanges)
{
    // Called without the lock, as the listeners run here. All listeners of one property are told
    // before the next property's turn, and old and new value are those around the whole call, even
    // if a listener changes the property meanwhile.
    for (const NotifiedChanges::Change& rChange : rChanges.aChanges)
    {
        beans::PropertyChangeEvent aEvent;
        aEvent.Source = xSelf();
        aEvent.PropertyName = NotifiedValues::name(rChange.eProperty);
        aEvent.OldValue = rBefore.value(rChange.eProperty);
        aEvent.NewValue = rChange.aNew;
        for (const PropertyListener& rListener : rChanges.aListeners)
            if (rListener.nNotified == -1 || rListener.nNotified == rChange.eProperty)
                rListener.xListener->propertyChange(aEvent);
    }
}

void ORowSet::firePropertyChanges(const NotifiedValues& rBefore)
{
    if (!rBefore.bRead)
        return;
    NotifiedChanges aChanges;
    {
        osl::MutexGuard aGuard(m_aMutex);
        collectChanges(rBefore, aChanges);
    }
    tellChanges(rBefore, aChanges);
}

orv::Reference<beans::XPropertySetInfo> ORowSet::getPropertySetInfo()
{
    return {};
}

void ORowSet::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    OUString aText;
    bool bFlag = false;
    // Names are tested in groups by the type of their value. The setters called here lock and
    // notify by themselves, so no guard is taken for them.
    if (rName == u"Filter" || rName == u"HavingClause" || rName == u"Order")
    {
        if (!(rValue >>= aText))
            throw lang::IllegalArgumentException(u"\"" + rName + u"\" takes a string.", xSelf(), 1);
        if (rName == u"Filter")
            setFilter(aText);
        else if (rName == u"HavingClause")
            setHavingClause(aText);
        else
            setOrder(aText);
        return;
    }
    if (rName == u"ApplyFilter" || rName == u"AllowInserts" || rName == u"AllowUpdates" ||
        rName == u"AllowDeletes")
    {
        if (!(rValue >>= bFlag))
            throw lang::IllegalArgumentException(u"\"" + rName + u"\" takes a boolean.", xSelf(),
                                                 1);
        if (rName == u"ApplyFilter")
        {
            setApplyFilter(bFlag);
            return;
        }
        PropertyChangeGuard aNotify(*this);
        osl::MutexGuard aGuard(m_aMutex);
        (rName == u"AllowInserts"   ? m_bAllowInserts
         : rName == u"AllowUpdates" ? m_bAllowUpdates
                                    : m_bAllowDeletes) = bFlag;
        return;
    }
    if (rName == u"EscapeProcessing")
    {
        if (!(rValue >>= bFlag))
            throw lang::IllegalArgumentException(u"\"" + rName + u"\" takes a boolean.", xSelf(),
                                                 1);
        osl::MutexGuard aGuard(m_aMutex);
        // Counts from the next execute on, and only for a command of type COMMAND. There is no
        // guard, as this property sends no events.
        m_bCommandEscapeProcessing = bFlag;
        return;
    }
    if (rName == u"UpdateCatalogName" || rName == u"UpdateSchemaName" ||
        rName == u"UpdateTableName")
    {
        if (!(rValue >>= aText))
            throw lang::IllegalArgumentException(u"\"" + rName + u"\" takes a string.", xSelf(), 1);
        PropertyChangeGuard aNotify(*this);
        osl::MutexGuard aGuard(m_aMutex);
        (rName == u"UpdateCatalogName"  ? m_aUpdateCatalog
         : rName == u"UpdateSchemaName" ? m_aUpdateSchema
                                        : m_aUpdateTable) = aText;
        // Rows already shown are written to the table named from now on.
        if (m_xCursor.is())
        {
            // The privileges depend on the writer, so they are worked out after it; aNotify then
            // tells listeners of Privileges if they changed.
            resetWriter();
            m_nPrivileges = privilegesWith(privilegesOf(m_xCursor));
        }
        return;
    }
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Separates the two errors: a name readProperty does not know raises its exception here,
        // while a readable one such as "RowCount" goes on to the message below.
        readProperty(rName); // an unknown name throws
    }
    throw beans::UnknownPropertyException(u"\"" + rName + u"\" cannot be set.", xSelf());
}

orv::Any ORowSet::getPropertyValue(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    return readProperty(rName);
}

void ORowSet::addPropertyChangeListener(const OUString& rName,
                                        const orv::Reference<beans::XPropertyChangeListener>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!rName.isEmpty())
        readProperty(rName); // an unknown name throws
    // The place from find() is stored with the name, so that a move compares numbers and not
    // strings. For a property without events it is -2: the listener is kept and can be removed,
    // but is not called.
    if (x.is())
        m_aPropertyListeners.push_back({rName, NotifiedValues::find(rName), x});
}

void ORowSet::addVetoableChangeListener(const OUString& rName,
                                        const orv::Reference<beans::XVetoableChangeListener>&)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!rName.isEmpty())
        readProperty(rName); // an unknown name throws
}

void ORowSet::removePropertyChangeListener(const OUString& rName,
                                           const orv::Reference<beans::XPropertyChangeListener>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Name and listener both have to match, so a listener registered under two names keeps the
    // other registration. One entry goes per call.
    for (auto it = m_aPropertyListeners.begin(); it != m_aPropertyListeners.end(); ++it)
        if (it->aName == rName && it->xListener == x)
        {
            m_aPropertyListeners.erase(it);
            return;
        }
}

} // namespace dataaccess
