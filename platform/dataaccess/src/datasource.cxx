// Data sources: the settings that reach a database, their properties, and connecting with or
// without asking for the login.
#include <dataaccess/datasource.hxx>
#include <dataaccess/fixedobjects.hxx>

#include <comphelper/propertysethelper.hxx>
#include <itemstore/numfmtsupplier.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/io/WrongFormatException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <dataaccess/databasedocument.hxx>

#include "connection.hxx"

#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/task/XInteractionAbort.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/task/XInteractionSupplyAuthentication.hxx>
#include <com/tav/quor/ucb/AuthenticationRequest.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <dbcommon/dbexception.hxx>

#include <algorithm>
#include <mutex>
#include <set>

namespace dataaccess
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace task = com::tav::quor::task;
namespace ucb = com::tav::quor::ucb;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// The locations the embedded engines running in this process are known by, each with the
// storage it runs over. The engine is found by its location: a second document at a location
// an engine already has would be given that engine, with another document's tables.
struct RunningEngine
{
    OUString aLocation;
    const void* pStorage;
    // The reference is weak, so the list does not keep a connection open. Once the connection is
    // gone the entry counts as ended and is dropped at the next look-up.
    orv::WeakReference<util::XFlushable> xConnection;
};
// Guards the list below, which the data sources of the whole process share. Both callers in
// ODataSource take it while they hold their own m_aMutex, so code that holds this mutex must not
// go on to lock a data source.
std::mutex g_aRunningEnginesMutex;
std::vector<RunningEngine> g_aRunningEngines;

bool engineLocationTaken(const OUString& rLocation, const void* pStorage)
{
    std::lock_guard aGuard(g_aRunningEnginesMutex);
    std::erase_if(g_aRunningEngines,
                  [](const RunningEngine& r) { return !r.xConnection.get().is(); });
    return std::any_of(g_aRunningEngines.begin(), g_aRunningEngines.end(),
                       [&](const RunningEngine& r)
                       { return r.aLocation == rLocation && r.pStorage != pStorage; });
}

// Adds one entry for each connection, not for each engine. Several connections over one storage
// leave several entries with the same location and storage, and the location stays taken until the
// last of them has ended.
void engineConnected(const OUString& rLocation, const void* pStorage,
                     const orv::Reference<util::XFlushable>& xConnection)
{
    std::lock_guard aGuard(g_aRunningEnginesMutex);
    g_aRunningEngines.push_back(RunningEngine{rLocation, pStorage, xConnection});
}

// Two references to one object can hold different interface pointers, so they cannot be compared
// as they are. Asking for the base interface gives the same pointer for the same object. The
// pointer is only compared and holds no reference; a null storage gives null.
const void* storageIdentity(const orv::Reference<com::tav::quor::embed::XStorage>& xStorage)
{
    return orv::Reference<orv::XInterface>(xStorage, orv::QUERY).get();
}

} // namespace

// The data source's queries for those that list them and follow their changes.
class OQueryContainer : public cppo::WeakImplHelper<container::XNameAccess, container::XContainer>
{
public:
    explicit OQueryContainer(ODataSource* pSource) : m_pSource(pSource) {}

    // Called from the data source's destructor, since callers may hold this container longer than
    // the source lives. The reading methods use m_pSource under the same mutex, so clearing it
    // here waits for a read in progress; after that the container answers as an empty one. The
    // listeners are swapped out, so each registration is told once and let go, and they are told
    // after the lock is released.
    void forgetSource()
    {
        std::vector<orv::Reference<container::XContainerListener>> aListeners;
        {
            osl::MutexGuard aGuard(m_aMutex);
            m_pSource = nullptr;
            aListeners.swap(m_aListeners);
        }
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        for (const auto& xListener : aListeners)
            xListener->disposing(aEvent);
    }
    /** Told outside the data source's lock, so that a listener may read the queries. */
    void notify(const OUString& rName, bool bInserted)
    {
        std::vector<orv::Reference<container::XContainerListener>> aListeners;
        {
            osl::MutexGuard aGuard(m_aMutex);
            aListeners = m_aListeners;
        }
        container::ContainerEvent aEvent;
        aEvent.Source = static_cast<cppo::OWeakObject*>(this);
        aEvent.Accessor <<= rName;
        for (const auto& xListener : aListeners)
            if (bInserted)
                xListener->elementInserted(aEvent);
            else
                xListener->elementRemoved(aEvent);
    }

    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override { return getElementNames().getLength() > 0; }
    // The lock is held from the test of m_pSource to the reading of the query, so the source
    // cannot finish its destructor in between. The order is this container's mutex first, then the
    // data source's, which hasQuery and getQuery take. Code that holds the data source's mutex
    // must therefore not call into this container.
    orv::Any getByName(const OUString& rName) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (!m_pSource || !m_pSource->hasQuery(rName))
            throw container::NoSuchElementException(rName, *this);
        // The values the query had when asked for.
        const QueryDefinition aQuery = m_pSource->getQuery(rName);
        return orv::Any(orv::Reference<beans::XPropertySet>(new OFixedValues(
            {{u"Name", orv::Any(rName)},
             {u"Command", orv::Any(aQuery.Command)},
             {u"EscapeProcessing", orv::Any(aQuery.EscapeProcessing)},
             {u"LayoutInformation", orv::Any(orv::Sequence<beans::PropertyValue>(
                                        aQuery.LayoutInformation.data(),
                                        sal_Int32(aQuery.LayoutInformation.size())))}})));
    }
    orv::Sequence<OUString> getElementNames() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        const std::vector<OUString> aNames =
            m_pSource ? m_pSource->getQueryNames() : std::vector<OUString>();
        return orv::Sequence<OUString>(aNames.data(), sal_Int32(aNames.size()));
    }
    bool hasByName(const OUString& rName) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_pSource && m_pSource->hasQuery(rName);
    }
    void
    addContainerListener(const orv::Reference<container::XContainerListener>& xListener) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (xListener.is())
            m_aListeners.push_back(xListener);
    }
    // Takes out one registration for each call, so a listener that was added twice has to be
    // removed twice. An unknown listener is ignored.
    void
    removeContainerListener(const orv::Reference<container::XContainerListener>& xListener) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        auto it = std::find(m_aListeners.begin(), m_aListeners.end(), xListener);
        if (it != m_aListeners.end())
            m_aListeners.erase(it);
    }

private:
    osl::Mutex m_aMutex;
    // A plain pointer rather than a counted reference, because the data source holds this
    // container and a counted one back would keep both alive for good. It must be tested for null
    // under m_aMutex before each use.
    ODataSource* m_pSource; // cleared by the data source as it goes
    std::vector<orv::Reference<container::XContainerListener>> m_aListeners;
};

ODataSource::ODataSource(const orv::Reference<orv::XComponentContext>& xContext,
                         DataSourceSettings aSettings)
    : m_xContext(xContext), m_aSettings(std::move(aSettings))
{
}

ODataSource::~ODataSource()
{
    if (m_xQueries.is())
        m_xQueries->forgetSource();
}

// The container is made at the first call and then kept, so that later callers get the same one
// and setQuery and removeQuery have a single container to tell. Until somebody asks for it there
// is none, and they skip that step.
orv::Reference<container::XNameAccess> ODataSource::getQueries()
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_xQueries.is())
        m_xQueries = new OQueryContainer(this);
    return m_xQueries.get();
}

// Returns a copy, so a caller such as getConnection can work with one consistent set of settings
// without holding the lock.
DataSourceSettings ODataSource::getSettings() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aSettings;
}

// Replaces the settings as a whole without telling the property listeners; only setPropertyValue
// does that. Connections already open keep their table filters until refilterConnections is
// called.
void ODataSource::setSettings(const DataSourceSettings& rSettings)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aSettings = rSettings;
}

// Must be called with m_aMutex held, as getConnection does: it reads the embedded connections and
// writes m_aEngineURL. While one of those connections lives, the stored location is returned
// unchanged, so that further connections reach the same engine.
OUString ODataSource::engineLocation()
{
    // A running engine is known by the location it started at, also once the document was
    // saved elsewhere: a second one over the same storage would overwrite the first one's
    // files. It takes the document's location when it starts again.
    if (std::any_of(m_aEmbeddedConnections.begin(), m_aEmbeddedConnections.end(),
                    [](const auto& r) { return r.get().is(); }))
        return m_aEngineURL;
    // Another document's engine may still run at this location (that document was saved
    // elsewhere since): this one starts under a location of its own.
    m_aEngineURL = m_aDocumentURL;
    for (int n = 2; m_xDatabaseStorage.is() &&
                    engineLocationTaken(m_aEngineURL, storageIdentity(m_xDatabaseStorage));
         ++n)
        m_aEngineURL = m_aDocumentURL + u"-" + OUString::number(n);
    return m_aEngineURL;
}

// Builds the connection info from a copy of the settings, lets the driver manager find a driver,
// then wraps the result in an OConnection with a table filter of its own. An empty rUser means the
// user from the settings; an empty password is left out of the info. Failures found here are
// thrown as SQL exceptions with state 08001, the standard one for a connection that could not be
// established.
orv::Reference<qdbc::XConnection> ODataSource::getConnection(const OUString& rUser,
                                                             const OUString& rPassword)
{
    DataSourceSettings aSettings = getSettings();
    const orv::Reference<orv::XInterface> xThis(static_cast<cppo::OWeakObject*>(this));
    if (aSettings.URL.isEmpty())
        dbtools::throwSQLException(u"The data source \"" + m_aName + u"\" has no database URL.",
                                   OUString(u"08001"), xThis);
    std::vector<beans::PropertyValue> aInfo = aSettings.Info;
    // With "reader" in the settings, an empty rUser gives "reader" and "admin" gives "admin". If
    // both are empty, no user entry is added at all.
    const OUString aUser = rUser.isEmpty() ? aSettings.User : rUser;
    if (!aUser.isEmpty())
    {
        beans::PropertyValue aValue;
        aValue.Name = OUString(u"user");
        aValue.Value <<= aUser;
        aInfo.push_back(aValue);
    }
    orv::Reference<com::tav::quor::embed::XStorage> xDatabaseStorage;
    OUString aDocumentURL;
    {
        // Storage and location are read under one lock, so that they belong together even if
        // setDocument runs in another thread. From here on aDocumentURL holds the engine's
        // location, which can differ from the document's URL.
        osl::MutexGuard aGuard(m_aMutex);
        xDatabaseStorage = m_xDatabaseStorage;
        aDocumentURL = engineLocation();
    }
    if (xDatabaseStorage.is())
    {
        // The embedded engine keeps its files in the document's storage, under a key it
        // derives from the document's location.
        aInfo.emplace_back(OUString(u"Storage"), 0, orv::Any(xDatabaseStorage),
                           beans::PropertyState_DIRECT_VALUE);
        aInfo.emplace_back(OUString(u"URL"), 0, orv::Any(aDocumentURL),
                           beans::PropertyState_DIRECT_VALUE);
    }
    if (!rPassword.isEmpty())
    {
        beans::PropertyValue aValue;
        aValue.Name = OUString(u"password");
        aValue.Value <<= rPassword;
        aInfo.push_back(aValue);
    }
    orv::Reference<lang::XMultiServiceFactory> xFactory(m_xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    orv::Reference<qdbc::XDriverManager> xManager(
        xFactory->createInstance(OUString(u"com.tav.quor.qdbc.DriverManager")), orv::QUERY);
    if (!xManager.is())
        dbtools::throwSQLException(OUString(u"The driver manager is not available."),
                                   OUString(u"08001"), xThis);
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Zero means no timeout was set here, and the driver manager keeps the one it has.
        if (m_nLoginTimeout)
            xManager->setLoginTimeout(m_nLoginTimeout);
    }
    orv::Reference<qdbc::XConnection> xConnection = xManager->getConnectionWithInfo(
        aSettings.URL, orv::Sequence<beans::PropertyValue>(aInfo.data(), sal_Int32(aInfo.size())));
    if (!xConnection.is())
        dbtools::throwSQLException(u"No driver accepts the URL \"" + aSettings.URL + u"\".",
                                   OUString(u"08001"), xThis);
    if (aSettings.IsReadOnly)
        xConnection->setReadOnly(true);
    // Stays null if the manager gives no access to its drivers or the driver has no data
    // definition support. The connection is made all the same and is handed the null reference.
    orv::Reference<qdbcx::XDataDefinitionSupplier> xDefinitions;
    if (const orv::Reference<qdbc::XDriverAccess> xAccess{xManager, orv::QUERY}; xAccess.is())
        xDefinitions.set(xAccess->getDriverByURL(aSettings.URL), orv::QUERY);
    // The connection gets the shared pointer, while the data source keeps only a weak one in
    // m_aConnectionFilters. That way refilterConnections can still reach the filter of an open
    // connection, and the list does not prolong the filter's life. Expired entries are swept out
    // here, each time a connection is made.
    auto pFilter =
        std::make_shared<OTableNameFilter>(aSettings.TableFilter, aSettings.TableTypeFilter);
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aConnectionFilters.erase(std::remove_if(m_aConnectionFilters.begin(),
                                                  m_aConnectionFilters.end(),
                                                  [](const auto& r) { return r.expired(); }),
                                   m_aConnectionFilters.end());
        m_aConnectionFilters.push_back(pFilter);
    }
    rtl::Reference<OConnection> xMade(
        new OConnection(this, xConnection, xDefinitions, std::move(pFilter)));
    if (xDatabaseStorage.is())
    {
        // engineLocation, checkpointEmbeddedDatabase and embeddedDatabaseState find the running
        // engine through this list, so a connection over the document's storage has to be entered
        // before it is handed out. The references are weak; entries of connections that are gone
        // are removed first, which keeps the list from growing with each connect.
        osl::MutexGuard aGuard(m_aMutex);
        m_aEmbeddedConnections.erase(std::remove_if(m_aEmbeddedConnections.begin(),
                                                    m_aEmbeddedConnections.end(),
                                                    [](const auto& r) { return !r.get().is(); }),
                                     m_aEmbeddedConnections.end());
        m_aEmbeddedConnections.emplace_back(
            orv::Reference<util::XFlushable>(static_cast<util::XFlushable*>(xMade.get())));
        // Registers the location the engine was started with, not the document's present one,
        // since that is what another data source must avoid.
        engineConnected(aDocumentURL, storageIdentity(xDatabaseStorage),
                        static_cast<util::XFlushable*>(xMade.get()));
    }
    return xMade.get();
}

// The open connections are collected under the lock as strong references and flushed after it is
// released, so writing does not block the data source and a connection cannot vanish halfway. The
// loop stops at the first flush that succeeds. Only a disposed connection leads on to the next
// one; other exceptions reach the caller. With no open connection nothing is done.
void ODataSource::checkpointEmbeddedDatabase()
{
    std::vector<orv::Reference<util::XFlushable>> aOpen;
    {
        osl::MutexGuard aGuard(m_aMutex);
        for (const auto& r : m_aEmbeddedConnections)
            if (orv::Reference<util::XFlushable> x = r.get(); x.is())
                aOpen.push_back(std::move(x));
    }
    // The connections share one engine: one checkpoint writes the whole database.
    for (const auto& xConnection : aOpen)
    {
        try
        {
            xConnection->flush();
            return;
        }
        catch (const lang::DisposedException&)
        {
            // Closed since: its engine shut down, or another connection still reaches it.
            cppo::logDroppedException();
        }
    }
}

// Any living connection will do, since they share one engine; the first that offers XModifiable is
// returned. The result is null when no embedded connection is open.
orv::Reference<util::XModifiable> ODataSource::embeddedDatabaseState()
{
    osl::MutexGuard aGuard(m_aMutex);
    for (const auto& r : m_aEmbeddedConnections)
        if (orv::Reference<util::XModifiable> x(r.get(), orv::QUERY); x.is())
            return x;
    return {};
}

// Brings changed filter settings to connections that are already open, by resetting the filter
// objects that getConnection shared with them. The settings and the living filters are taken under
// one lock, and the reset runs after it, so no filter is called with the data source locked.
void ODataSource::refilterConnections()
{
    std::vector<std::shared_ptr<OTableNameFilter>> aFilters;
    DataSourceSettings aSettings;
    {
        osl::MutexGuard aGuard(m_aMutex);
        aSettings = m_aSettings;
        for (const auto& r : m_aConnectionFilters)
            if (auto p = r.lock())
                aFilters.push_back(std::move(p));
    }
    for (const auto& p : aFilters)
        p->reset(aSettings.TableFilter, aSettings.TableTypeFilter);
}

// Uses the stored password and passes an empty user name, which getConnection replaces with the
// one from the settings. The password is copied first because getConnection takes the lock itself
// and does lengthy work without it.
orv::Reference<qdbc::XConnection> ODataSource::connect()
{
    OUString aPassword;
    {
        osl::MutexGuard aGuard(m_aMutex);
        aPassword = m_aPassword;
    }
    return getConnection(OUString(), aPassword);
}

namespace
{

/** The login the user gave, or that the user gave up. */
class LoginAnswer : public cppo::WeakImplHelper<task::XInteractionSupplyAuthentication>
{
public:
    bool canSetUserName() override { return true; }
    void setUserName(const OUString& rUser) override { m_aUser = rUser; }
    bool canSetPassword() override { return true; }
    void setPassword(const OUString& rPassword) override { m_aPassword = rPassword; }
    void select() override { m_bSelected = true; }

    // The interaction handler writes these through the setters, and connectWithCompletion reads
    // them once the handler has returned.
    OUString m_aUser;
    OUString m_aPassword;
    bool m_bSelected = false;
};

// Selecting this leaves no mark, because giving up is already the state of an answer that was not
// selected: LoginAnswer's m_bSelected stays false.
class GiveUp : public cppo::WeakImplHelper<task::XInteractionAbort>
{
public:
    void select() override {}
};

class LoginRequest : public cppo::WeakImplHelper<task::XInteractionRequest>
{
public:
    LoginRequest(const ucb::AuthenticationRequest& rRequest,
                 const rtl::Reference<LoginAnswer>& xAnswer)
        : m_aRequest(rRequest), m_xAnswer(xAnswer)
    {
    }
    orv::Any getRequest() override { return orv::Any(m_aRequest); }
    // Offers two ways on: the one shared answer, so that whatever the handler fills in reaches
    // connectWithCompletion, and a way to give up, made anew for each call since it holds no
    // state.
    orv::Sequence<orv::Reference<task::XInteractionContinuation>> getContinuations() override
    {
        return {orv::Reference<task::XInteractionContinuation>(m_xAnswer.get()),
                orv::Reference<task::XInteractionContinuation>(new GiveUp)};
    }

private:
    ucb::AuthenticationRequest m_aRequest;
    rtl::Reference<LoginAnswer> m_xAnswer;
};

} // namespace

// Asks for a login only if a password is required and none is stored; otherwise it is the same as
// connect. A null result means that no login was obtained, either because there is no handler or
// because the user gave up. Failures to connect are thrown by getConnection instead, so callers
// can tell the two apart.
orv::Reference<qdbc::XConnection>
ODataSource::connectWithCompletion(const orv::Reference<task::XInteractionHandler>& xHandler)
{
    bool bAsk = false;
    ucb::AuthenticationRequest aRequest;
    {
        osl::MutexGuard aGuard(m_aMutex);
        bAsk = m_aSettings.IsPasswordRequired && m_aPassword.isEmpty();
        aRequest.ServerName = m_aName;
        aRequest.UserName = m_aSettings.User;
    }
    if (!bAsk)
        return connect();
    if (!xHandler.is())
        return {};
    aRequest.Message = u"The data source \"" + aRequest.ServerName + u"\" asks for a password.";
    aRequest.HasUserName = true;
    aRequest.HasPassword = true;
    rtl::Reference<LoginAnswer> xAnswer = new LoginAnswer;
    // Filled in beforehand, so that a handler that sets only the password still leaves the user
    // from the settings in the answer.
    xAnswer->m_aUser = aRequest.UserName;
    // No lock is held here, since the handler may keep the user waiting for long. It must have
    // answered by the time it returns: m_bSelected is read straight away, and a later choice would
    // be taken as giving up.
    xHandler->handle(new LoginRequest(aRequest, xAnswer));
    if (!xAnswer->m_bSelected)
        return {};
    // The password typed in goes to this one connection and is not stored in m_aPassword, so the
    // next call asks again.
    return getConnection(xAnswer->m_aUser, xAnswer->m_aPassword);
}

// The table is static and shared by all data sources, so it must depend on nothing of a single
// one. A property added to getPropertyValue needs its line here, and its attribute must agree with
// what implSetPropertyValue accepts: the two marked read-only are the two it refuses.
orv::Reference<beans::XPropertySetInfo> ODataSource::getPropertySetInfo()
{
    // The properties getPropertyValue knows, so that a caller can ask before it reads.
    static const comphelper::PropertyMapEntry s_aEntries[] = {
        {u"Name", 0, orv::typeOf<OUString>(), beans::PropertyAttribute::READONLY, 0},
        {u"URL", 1, orv::typeOf<OUString>(), 0, 0},
        {u"User", 2, orv::typeOf<OUString>(), 0, 0},
        {u"Password", 3, orv::typeOf<OUString>(), 0, 0},
        {u"IsPasswordRequired", 4, orv::typeOf<bool>(), 0, 0},
        {u"IsReadOnly", 5, orv::typeOf<bool>(), 0, 0},
        {u"TableFilter", 6, orv::typeOf<orv::Sequence<OUString>>(), 0, 0},
        {u"Info", 7, orv::typeOf<orv::Sequence<beans::PropertyValue>>(), 0, 0},
        {u"NumberFormatsSupplier", 8,
         orv::typeOf<orv::Reference<com::tav::quor::util::XNumberFormatsSupplier>>(),
         beans::PropertyAttribute::READONLY, 0},
        {u"TableTypeFilter", 9, orv::typeOf<orv::Sequence<OUString>>(), 0, 0},
        {u"LayoutInformation", 10, orv::typeOf<orv::Sequence<beans::PropertyValue>>(), 0, 0}};
    static const rtl::Reference<comphelper::PropertySetInfo> s_xInfo =
        new comphelper::PropertySetInfo(s_aEntries, std::size(s_aEntries));
    return s_xInfo.get();
}

namespace
{

// Turns a value of the wrong type into an IllegalArgumentException instead of silently storing a
// default. Since the value is extracted before the caller assigns it, a refused value leaves the
// setting as it was. The 1 is the position of the value in setPropertyValue(name, value), counted
// from 0.
template <class T>
T datasourceValueOf(const OUString& rName, const orv::Any& rValue,
                    const orv::Reference<orv::XInterface>& xThis)
{
    T aValue{};
    if (!(rValue >>= aValue))
        throw lang::IllegalArgumentException(u"The value of \"" + rName + u"\" has a wrong type.",
                                             xThis, 1);
    return aValue;
}

} // namespace

// Wraps implSetPropertyValue with the telling of listeners. The value is read before and after the
// change and compared, so setting a property to what it already holds tells nobody. Names outside
// the list below skip both reads and go straight to implSetPropertyValue, which sets them or
// throws.
void ODataSource::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    // The password is held for this process only and told to nobody; the read-only values
    // refuse to be set.
    static const std::u16string_view aToldNames[] = {u"URL",
                                                     u"User",
                                                     u"IsPasswordRequired",
                                                     u"IsReadOnly",
                                                     u"TableFilter",
                                                     u"TableTypeFilter",
                                                     u"Info",
                                                     u"LayoutInformation"};
    const bool bTold =
        std::find(std::begin(aToldNames), std::end(aToldNames),
                  std::u16string_view(rName.getStr(), rName.getLength())) != std::end(aToldNames);
    const orv::Any aOld = bTold ? getPropertyValue(rName) : orv::Any();
    implSetPropertyValue(rName, rValue);
    if (!bTold)
        return;
    const orv::Any aNew = getPropertyValue(rName);
    if (aNew == aOld)
        return;
    std::vector<orv::Reference<beans::XPropertyChangeListener>> aTold;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // A listener registered with an empty name hears of each property in the list above; one
        // with a name hears of that property only. For a change of "URL", registrations under ""
        // and "URL" are told, one under "User" is not.
        for (const auto& [sName, xListener] : m_aPropertyListeners)
            if (sName.isEmpty() || sName == rName)
                aTold.push_back(xListener);
    }
    // Told outside the lock: a listener may read the data source again.
    const beans::PropertyChangeEvent aEvent(static_cast<cppo::OWeakObject*>(this), rName, false, -1,
                                            aOld, aNew);
    for (const auto& xListener : aTold)
        xListener->propertyChange(aEvent);
}

void ODataSource::addPropertyChangeListener(
    const OUString& rName, const orv::Reference<beans::XPropertyChangeListener>& xListener)
{
    if (!xListener.is())
        return;
    osl::MutexGuard aGuard(m_aMutex);
    m_aPropertyListeners.emplace_back(rName, xListener);
}

// Name and listener must both match the registration. A listener added for "URL" is not removed by
// passing an empty name, and one added twice needs two calls.
void ODataSource::removePropertyChangeListener(
    const OUString& rName, const orv::Reference<beans::XPropertyChangeListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    const auto it = std::find(m_aPropertyListeners.begin(), m_aPropertyListeners.end(),
                              std::make_pair(rName, xListener));
    if (it != m_aPropertyListeners.end())
        m_aPropertyListeners.erase(it);
}

// Does the checking and storing under the lock and tells nobody, which is left to
// setPropertyValue. Position 0 in the exceptions below points at the name, for properties that
// exist but cannot be set; a name that is not known at all gets an UnknownPropertyException.
void ODataSource::implSetPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    const orv::Reference<orv::XInterface> xThis(static_cast<cppo::OWeakObject*>(this));
    osl::MutexGuard aGuard(m_aMutex);
    if (rName == u"URL")
        m_aSettings.URL = datasourceValueOf<OUString>(rName, rValue, xThis);
    else if (rName == u"User")
        m_aSettings.User = datasourceValueOf<OUString>(rName, rValue, xThis);
    else if (rName == u"Password")
        m_aPassword = datasourceValueOf<OUString>(rName, rValue, xThis);
    else if (rName == u"IsPasswordRequired")
        m_aSettings.IsPasswordRequired = datasourceValueOf<bool>(rName, rValue, xThis);
    else if (rName == u"IsReadOnly")
        m_aSettings.IsReadOnly = datasourceValueOf<bool>(rName, rValue, xThis);
    else if (rName == u"TableFilter")
    {
        const auto aFilter = datasourceValueOf<orv::Sequence<OUString>>(rName, rValue, xThis);
        m_aSettings.TableFilter.assign(aFilter.begin(), aFilter.end());
    }
    else if (rName == u"TableTypeFilter")
    {
        const auto aFilter = datasourceValueOf<orv::Sequence<OUString>>(rName, rValue, xThis);
        m_aSettings.TableTypeFilter.assign(aFilter.begin(), aFilter.end());
    }
    else if (rName == u"Info")
    {
        const auto aInfo =
            datasourceValueOf<orv::Sequence<beans::PropertyValue>>(rName, rValue, xThis);
        m_aSettings.Info.assign(aInfo.begin(), aInfo.end());
    }
    else if (rName == u"LayoutInformation")
    {
        const auto aLayout =
            datasourceValueOf<orv::Sequence<beans::PropertyValue>>(rName, rValue, xThis);
        // The new layout is checked in a local copy and moved into the member only after that, so
        // a refusal leaves the stored layout untouched.
        std::vector<beans::PropertyValue> aValues(aLayout.begin(), aLayout.end());
        // Refused now, not when the document is saved: the caller still has what it meant.
        checkLayoutInformation(aValues);
        m_aLayoutInformation = std::move(aValues);
    }
    else if (rName == u"Name")
        throw lang::IllegalArgumentException(OUString(u"The name of a data source is read only."),
                                             xThis, 0);
    else if (rName == u"NumberFormatsSupplier")
        throw lang::IllegalArgumentException(
            OUString(u"The number formats of a data source are read only."), xThis, 0);
    else
        throw beans::UnknownPropertyException(rName, xThis);
}

// Sequences are built from the stored vectors, so a caller gets values of its own and has to set
// the property to change anything.
orv::Any ODataSource::getPropertyValue(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (rName == u"Name")
        return orv::Any(m_aName);
    if (rName == u"URL")
        return orv::Any(m_aSettings.URL);
    if (rName == u"User")
        return orv::Any(m_aSettings.User);
    if (rName == u"Password")
        return orv::Any(m_aPassword);
    if (rName == u"IsPasswordRequired")
        return orv::Any(m_aSettings.IsPasswordRequired);
    if (rName == u"IsReadOnly")
        return orv::Any(m_aSettings.IsReadOnly);
    if (rName == u"TableFilter")
        return orv::Any(orv::Sequence<OUString>(m_aSettings.TableFilter.data(),
                                                sal_Int32(m_aSettings.TableFilter.size())));
    if (rName == u"TableTypeFilter")
        return orv::Any(orv::Sequence<OUString>(m_aSettings.TableTypeFilter.data(),
                                                sal_Int32(m_aSettings.TableTypeFilter.size())));
    if (rName == u"Info")
        return orv::Any(orv::Sequence<beans::PropertyValue>(m_aSettings.Info.data(),
                                                            sal_Int32(m_aSettings.Info.size())));
    if (rName == u"LayoutInformation")
        return orv::Any(orv::Sequence<beans::PropertyValue>(
            m_aLayoutInformation.data(), sal_Int32(m_aLayoutInformation.size())));
    if (rName == u"NumberFormatsSupplier")
    {
        // The supplier is made at the first read unless setNumberFormats has given one, and is
        // then kept, so that all readers share the same formats.
        if (!m_xNumberFormats.is())
            m_xNumberFormats = new QvNumberFormatsSupplierObj;
        return orv::Any(m_xNumberFormats);
    }
    throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
}

// Passing null discards the present supplier, and the next read of the property makes a fresh one.
void ODataSource::setNumberFormats(
    const orv::Reference<com::tav::quor::util::XNumberFormatsSupplier>& xFormats)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xNumberFormats = xFormats;
}

std::vector<beans::PropertyValue> ODataSource::getLayoutInformation() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aLayoutInformation;
}

// Stores the layout without the check and without the notification that come with setting the
// LayoutInformation property. A caller that needs either goes through setPropertyValue.
void ODataSource::setLayoutInformation(std::vector<beans::PropertyValue> aLayout)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aLayoutInformation = std::move(aLayout);
}

void ODataSource::setLoginTimeout(sal_Int32 nSeconds)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_nLoginTimeout = nSeconds;
}

sal_Int32 ODataSource::getLoginTimeout()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nLoginTimeout;
}

// Adds the query or replaces the one with that name, then tells two groups of listeners after the
// lock is released. Those of the query container hear only of new queries, as the container has no
// event for a replacement; those added with addQueryListener hear of both. Display settings kept
// for the name survive a replacement.
void ODataSource::setQuery(const OUString& rName, const QueryDefinition& rQuery)
{
    if (rName.isEmpty())
        throw lang::IllegalArgumentException(OUString(u"A query needs a name."),
                                             orv::Reference<orv::XInterface>(), 0);
    bool bReplaced = false;
    rtl::Reference<OQueryContainer> xQueries;
    std::vector<orv::Reference<container::XContainerListener>> aListeners;
    {
        osl::MutexGuard aGuard(m_aMutex);
        auto [it, bNew] = m_aQueries.insert_or_assign(rName, rQuery);
        bReplaced = !bNew;
        // Left null for a replaced query, which is what makes the step below skip the container.
        if (bNew)
            xQueries = m_xQueries;
        aListeners = m_aQueryListeners;
    }
    if (xQueries.is())
        xQueries->notify(rName, true);
    container::ContainerEvent aEvent;
    aEvent.Source = static_cast<qdbc::XDataSource*>(this);
    aEvent.Accessor = orv::Any(rName);
    for (const auto& xListener : aListeners)
        if (bReplaced)
            xListener->elementReplaced(aEvent);
        else
            xListener->elementInserted(aEvent);
}

// Returns a copy, which stays valid when the query is changed or removed later. An unknown name
// throws; hasQuery asks without throwing, but another thread may remove the query between the two
// calls.
QueryDefinition ODataSource::getQuery(const OUString& rName) const
{
    osl::MutexGuard aGuard(m_aMutex);
    auto it = m_aQueries.find(rName);
    if (it == m_aQueries.end())
        throw container::NoSuchElementException(rName, orv::Reference<orv::XInterface>());
    return it->second;
}

bool ODataSource::hasQuery(const OUString& rName) const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aQueries.count(rName) != 0;
}

// Throws for an unknown name before anything is changed or told. The display settings go together
// with the query, so that a later query of the same name does not inherit them.
void ODataSource::removeQuery(const OUString& rName)
{
    rtl::Reference<OQueryContainer> xQueries;
    std::vector<orv::Reference<container::XContainerListener>> aListeners;
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (!m_aQueries.erase(rName))
            throw container::NoSuchElementException(rName, orv::Reference<orv::XInterface>());
        m_aQueryDisplay.erase(rName);
        xQueries = m_xQueries;
        aListeners = m_aQueryListeners;
    }
    if (xQueries.is())
        xQueries->notify(rName, false);
    container::ContainerEvent aEvent;
    aEvent.Source = static_cast<qdbc::XDataSource*>(this);
    aEvent.Accessor = orv::Any(rName);
    for (const auto& xListener : aListeners)
        xListener->elementRemoved(aEvent);
}

void ODataSource::addQueryListener(const orv::Reference<container::XContainerListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (xListener.is())
        m_aQueryListeners.push_back(xListener);
}

// Removes all registrations of the listener at once, unlike the query container, which takes out
// one for each call.
void ODataSource::removeQueryListener(
    const orv::Reference<container::XContainerListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    std::erase(m_aQueryListeners, xListener);
}

// An object without stored settings gives empty ones rather than an error, so callers need not ask
// first whether there are any.
ObjectDisplaySettings ODataSource::getDisplaySettings(DisplayedObject eKind,
                                                      const OUString& rName) const
{
    osl::MutexGuard aGuard(m_aMutex);
    const auto& rMap = eKind == DisplayedObject::Table ? m_aTableDisplay : m_aQueryDisplay;
    const auto it = rMap.find(rName);
    return it == rMap.end() ? ObjectDisplaySettings() : it->second;
}

// Settings for a query need the query to exist; a table's name is taken as it is, since the data
// source keeps no list of tables. Empty settings delete the entry instead of storing it, so
// getAllDisplaySettings lists only objects that were given something. Nobody is told here;
// displaySettingsChanged does that separately.
void ODataSource::setDisplaySettings(DisplayedObject eKind, const OUString& rName,
                                     const ObjectDisplaySettings& rSettings)
{
    if (rName.isEmpty())
        throw lang::IllegalArgumentException(OUString(u"Display settings need a name."),
                                             orv::Reference<orv::XInterface>(), 0);
    osl::MutexGuard aGuard(m_aMutex);
    if (eKind == DisplayedObject::Query && !m_aQueries.count(rName))
        throw container::NoSuchElementException(rName, orv::Reference<orv::XInterface>());
    auto& rMap = eKind == DisplayedObject::Table ? m_aTableDisplay : m_aQueryDisplay;
    if (rSettings.isEmpty())
        rMap.erase(rName);
    else
        rMap[rName] = rSettings;
}

// Reports the change as one of a property "DisplaySettings", which is not among those
// getPropertyValue knows. The new value is the name of the table or query concerned, not its
// settings, and the old value is empty. Listeners registered with an empty name are told too.
void ODataSource::displaySettingsChanged(const OUString& rName)
{
    std::vector<orv::Reference<beans::XPropertyChangeListener>> aTold;
    {
        osl::MutexGuard aGuard(m_aMutex);
        for (const auto& [sName, xListener] : m_aPropertyListeners)
            if (sName.isEmpty() || sName == u"DisplaySettings")
                aTold.push_back(xListener);
    }
    const beans::PropertyChangeEvent aEvent(static_cast<cppo::OWeakObject*>(this),
                                            OUString(u"DisplaySettings"), false, -1, orv::Any(),
                                            orv::Any(rName));
    for (const auto& xListener : aTold)
        xListener->propertyChange(aEvent);
}

std::vector<std::pair<OUString, ObjectDisplaySettings>>
ODataSource::getAllDisplaySettings(DisplayedObject eKind) const
{
    osl::MutexGuard aGuard(m_aMutex);
    const auto& rMap = eKind == DisplayedObject::Table ? m_aTableDisplay : m_aQueryDisplay;
    return {rMap.begin(), rMap.end()};
}

// The pointer leads into Columns, so it must not be kept across a change of that list. Null means
// the column has no settings.
const ColumnDisplaySettings* ObjectDisplaySettings::findColumn(const OUString& rName) const
{
    for (const ColumnDisplaySettings& rColumn : Columns)
        if (rColumn.Name == rName)
            return &rColumn;
    return nullptr;
}

// Finds the column's settings or appends blank ones, so asking for a column can change the object.
// The reference must not be kept past a later call that may append. A blank column does no harm to
// isEmpty, which looks into each column instead of counting them.
ColumnDisplaySettings& ObjectDisplaySettings::column(const OUString& rName)
{
    for (ColumnDisplaySettings& rColumn : Columns)
        if (rColumn.Name == rName)
            return rColumn;
    Columns.push_back(ColumnDisplaySettings{rName, {}, {}, {}, {}, {}, {}});
    return Columns.back();
}

namespace
{
// The object's settings by the property names the grid model and the row set give them.
template <class Settings>
auto displaySetting(Settings& rSettings, const OUString& rName) -> decltype(&rSettings.RowHeight)
{
    // Being a template, this serves both get and set: for const settings the return type becomes a
    // pointer to const, for others a writable one. The names are compared exactly, and an unknown
    // one gives null. A setting added here must also be added to isEmpty, or an object holding
    // only that setting would be dropped as empty.
    if (rName == u"RowHeight")
        return &rSettings.RowHeight;
    if (rName == u"TextColor")
        return &rSettings.TextColor;
    if (rName == u"TextLineColor")
        return &rSettings.TextLineColor;
    if (rName == u"FontEmphasisMark")
        return &rSettings.FontEmphasisMark;
    if (rName == u"FontRelief")
        return &rSettings.FontRelief;
    if (rName == u"FontDescriptor")
        return &rSettings.FontDescriptor;
    if (rName == u"Filter")
        return &rSettings.Filter;
    if (rName == u"HavingClause")
        return &rSettings.HavingClause;
    if (rName == u"Order")
        return &rSettings.Order;
    if (rName == u"ApplyFilter")
        return &rSettings.ApplyFilter;
    return nullptr;
}
} // namespace

// An unknown property and one that was not set both give an empty value, so the caller cannot tell
// them apart by this result.
orv::Any ObjectDisplaySettings::get(const OUString& rProperty) const
{
    const orv::Any* pValue = displaySetting(*this, rProperty);
    return pValue ? *pValue : orv::Any();
}

// Returns false for a property that is not a display setting, leaving it to the caller to handle
// elsewhere. Setting an empty value clears the setting, since isEmpty only asks whether a value is
// there.
bool ObjectDisplaySettings::set(const OUString& rProperty, const orv::Any& rValue)
{
    orv::Any* pValue = displaySetting(*this, rProperty);
    if (pValue)
        *pValue = rValue;
    return pValue != nullptr;
}

// Decides in setDisplaySettings whether an entry is kept or erased. A value counts by being
// present, not by what it is: ApplyFilter set to false makes the settings non-empty.
bool ObjectDisplaySettings::isEmpty() const
{
    for (const orv::Any* p :
         {&RowHeight, &TextColor, &TextLineColor, &FontEmphasisMark, &FontRelief, &FontDescriptor,
          &Filter, &HavingClause, &Order, &ApplyFilter})
        if (p->hasValue())
            return false;
    for (const ColumnDisplaySettings& rColumn : Columns)
        if (!rColumn.isEmpty())
            return false;
    return true;
}

// The column's name is not counted: a column that has nothing but its name is empty.
bool ColumnDisplaySettings::isEmpty() const
{
    return !Width.hasValue() && !Hidden.hasValue() && !Align.hasValue() && !FormatKey.hasValue() &&
           !HelpText.hasValue() && !ControlDefault.hasValue();
}

std::vector<OUString> ODataSource::getQueryNames() const
{
    osl::MutexGuard aGuard(m_aMutex);
    std::vector<OUString> aNames;
    for (const auto& rEntry : m_aQueries)
        aNames.push_back(rEntry.first);
    return aNames;
}

// Called again when the document is saved elsewhere. With the same storage, only the document's
// URL changes and a running engine keeps its location. A different storage means other data, so
// the engine's location is set to the new document's URL as well.
void ODataSource::setDocument(const OUString& rDocumentURL,
                              const orv::Reference<com::tav::quor::embed::XStorage>& xStorage)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aDocumentURL = rDocumentURL;
    if (m_xDatabaseStorage != xStorage)
        m_aEngineURL = rDocumentURL;
    m_xDatabaseStorage = xStorage;
}

orv::Reference<com::tav::quor::qdb::XOfficeDatabaseDocument> ODataSource::getDatabaseDocument()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xDocument.get();
}

void ODataSource::setDatabaseDocument(
    const orv::Reference<com::tav::quor::qdb::XOfficeDatabaseDocument>& xDocument)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xDocument = xDocument;
}

OUString ODataSource::getDocumentURL() const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aDocumentURL;
}

namespace
{
// The contexts alive in the process: the registrations of the configuration are one set for
// all, so each is told what another changed there.
struct LiveContexts
{
    // Guards the set and, with it, the contexts in it: a context takes itself out under this mutex
    // in its destructor, so while it is held the pointers in the set can be used. It is taken
    // before a context's m_aListenerMutex, and that order must be kept.
    std::mutex aMutex;
    std::set<ODatabaseContext*> aContexts;
};
LiveContexts& liveContexts()
{
    // Made at the first use, so it exists before the first context registers itself, whatever the
    // order in which static objects are set up.
    static LiveContexts s_aContexts;
    return s_aContexts;
}
} // namespace

ODatabaseContext::ODatabaseContext(const orv::Reference<orv::XComponentContext>& xContext)
    : m_xContext(xContext)
{
    LiveContexts& rLive = liveContexts();
    std::lock_guard aGuard(rLive.aMutex);
    rLive.aContexts.insert(this);
}

// The context leaves the set first, so that notifyNameChange in another thread no longer reaches
// it while it is torn down. The inner block releases the mutex before the documents are closed, as
// closing may take long and may call elsewhere. Each document in m_aDocuments was held once by
// getDocument and is released once here.
ODatabaseContext::~ODatabaseContext()
{
    {
        LiveContexts& rLive = liveContexts();
        std::lock_guard aGuard(rLive.aMutex);
        rLive.aContexts.erase(this);
    }
    // A document goes with the last context that holds it; one a window or designer still
    // holds through its own context stays open, and saves to its file.
    for (const rtl::Reference<ODatabaseDocument>& xDocument : m_aDocuments)
        if (xDocument->releaseByContext())
            xDocument->close();
}

rtl::Reference<ODataSource>
ODatabaseContext::createDataSource(const DataSourceSettings& rSettings) const
{
    return new ODataSource(m_xContext, rSettings);
}

namespace
{
constexpr char16_t DBCTX_REGISTRATIONS[] = u"/org.lumivex.Office.DataAccess/RegisteredNames";
// The one property of a registration read and written here: the file URL of the document.
constexpr char16_t DBCTX_LOCATION[] = u"Location";
} // namespace

// The configuration's set of registrations; none (null) when reading and the office has no
// configuration of data sources.
orv::Reference<orv::XInterface> ODatabaseContext::openRegistrations(bool bUpdate) const
{
    orv::Reference<lang::XMultiServiceFactory> xFactory(m_xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    orv::Reference<lang::XMultiServiceFactory> xProvider(
        xFactory->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"), orv::QUERY);
    if (!xProvider.is())
    {
        if (bUpdate)
            throw orv::RuntimeException(OUString(u"The office has no configuration."),
                                        orv::Reference<orv::XInterface>());
        return orv::Reference<orv::XInterface>();
    }
    // The configuration provider takes its arguments as named values; "nodepath" selects the part
    // of the configuration to open.
    const orv::Any aPath(beans::PropertyValue(u"nodepath", 0,
                                              orv::Any(OUString(DBCTX_REGISTRATIONS)),
                                              beans::PropertyState_DIRECT_VALUE));
    try
    {
        return xProvider->createInstanceWithArguments(
            bUpdate ? OUString(u"com.tav.quor.configuration.ConfigurationUpdateAccess")
                    : OUString(u"com.tav.quor.configuration.ConfigurationAccess"),
            orv::Sequence<orv::Any>(&aPath, 1));
    }
    catch (const container::NoSuchElementException&)
    {
        // A caller that wants to write needs to hear that the set is missing; for one that reads,
        // it simply means that nothing is registered.
        if (bUpdate)
            throw;
        return orv::Reference<orv::XInterface>();
    }
}

// An empty result stands for an unknown name, for an office without the configuration and for an
// entry without a location; callers treat all three as not registered. The set is opened anew at
// each call and nothing is kept, so registrations committed through another context are seen.
OUString ODatabaseContext::locationOf(const OUString& rName) const
{
    orv::Reference<container::XNameAccess> xSet(openRegistrations(false), orv::QUERY);
    if (!xSet.is() || !xSet->hasByName(rName))
        return OUString();
    orv::Reference<container::XNameAccess> xEntry(xSet->getByName(rName), orv::QUERY_THROW);
    OUString aLocation;
    xEntry->getByName(DBCTX_LOCATION) >>= aLocation;
    return aLocation;
}

// A name must be free both among this context's objects and in the configuration. A source with a
// document is also written to the configuration and announced to the listeners of all contexts;
// one without a document exists in this context alone and is announced only here.
void ODatabaseContext::registerObject(const OUString& rName,
                                      const rtl::Reference<ODataSource>& xSource)
{
    if (rName.isEmpty() || !xSource.is())
        throw lang::IllegalArgumentException(
            OUString(u"A data source is registered with a name and an object."),
            orv::Reference<orv::XInterface>(), 0);
    const OUString aDocument = xSource->getDocumentURL();
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_aSources.count(rName) || hasRegisteredDatabase(rName))
            throw container::ElementExistException(rName, orv::Reference<orv::XInterface>());
        // Written before the source is renamed and entered: if this throws, for instance because
        // the document's URL is not a file URL, the source keeps its old name and the name stays
        // free in this context.
        if (!aDocument.isEmpty())
            writeLocation(rName, aDocument);
        {
            // The order is the context's mutex first, then the data source's, the same as in
            // getDocument. Taking them the other way round elsewhere could lock two threads
            // against each other.
            osl::MutexGuard aSourceGuard(xSource->m_aMutex);
            xSource->m_aName = rName;
        }
        m_aSources.emplace(rName, xSource);
    }
    notifyNameChange(
        rName, true, !aDocument.isEmpty(),
        orv::Reference<orv::XInterface>(static_cast<qdbc::XDataSource*>(xSource.get())));
}

// A name may stand for an object here, a registration in the configuration, or both, and whichever
// exists is removed. An object without a document leaves bRegistered false, so only this context's
// listeners are told; a removed registration is told to all contexts. If the name is found in
// neither place, it throws.
void ODatabaseContext::revokeObject(const OUString& rName)
{
    bool bRegistered = false;
    {
        osl::MutexGuard aGuard(m_aMutex);
        const bool bObject = m_aSources.erase(rName) != 0;
        bRegistered = hasRegisteredDatabase(rName);
        if (bRegistered)
            removeLocation(rName);
        else if (!bObject)
            throw container::NoSuchElementException(rName, orv::Reference<orv::XInterface>());
    }
    notifyNameChange(rName, false, bRegistered, {});
}

void ODatabaseContext::addContainerListener(
    const orv::Reference<container::XContainerListener>& xListener)
{
    if (!xListener.is())
        return;
    std::lock_guard aGuard(m_aListenerMutex);
    m_aListeners.push_back(xListener);
}

void ODatabaseContext::removeContainerListener(
    const orv::Reference<container::XContainerListener>& xListener)
{
    std::lock_guard aGuard(m_aListenerMutex);
    if (const auto it = std::find(m_aListeners.begin(), m_aListeners.end(), xListener);
        it != m_aListeners.end())
        m_aListeners.erase(it);
}

// Gathers the listeners of all living contexts, or of this one only, while the set's mutex keeps
// those contexts from going away. The copies hold references, so a listener lives through its call
// even if its context ends meanwhile. Callers must release their own m_aMutex first, as listeners
// may call back into the context. The event has an Element only when an object was passed.
void ODatabaseContext::notifyNameChange(const OUString& rName, bool bInserted, bool bEveryContext,
                                        const orv::Reference<orv::XInterface>& xElement)
{
    std::vector<orv::Reference<container::XContainerListener>> aListeners;
    {
        LiveContexts& rLive = liveContexts();
        std::lock_guard aGuard(rLive.aMutex);
        for (ODatabaseContext* pContext : rLive.aContexts)
        {
            if (!bEveryContext && pContext != this)
                continue;
            std::lock_guard aListenerGuard(pContext->m_aListenerMutex);
            aListeners.insert(aListeners.end(), pContext->m_aListeners.begin(),
                              pContext->m_aListeners.end());
        }
    }
    container::ContainerEvent aEvent;
    aEvent.Accessor = orv::Any(rName);
    if (xElement.is())
        aEvent.Element = orv::Any(xElement);
    // Told with no lock held: a listener reads the names again.
    for (const auto& xListener : aListeners)
    {
        try
        {
            if (bInserted)
                xListener->elementInserted(aEvent);
            else
                xListener->elementRemoved(aEvent);
        }
        catch (const orv::RuntimeException&)
        {
            // One listener's failure keeps the others from nothing.
            cppo::logDroppedException();
        }
    }
}

// Accepts a registered name or the file URL itself; a registered name wins. The context's mutex is
// held throughout, loading included, so two threads using this context cannot load the same file
// twice. Between different contexts that is settled by shareOpen below.
rtl::Reference<ODatabaseDocument> ODatabaseContext::getDocument(const OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    OUString aLocation = locationOf(rName);
    if (aLocation.isEmpty())
    {
        if (!rName.startsWith(u"file:"))
            throw container::NoSuchElementException(rName, orv::Reference<orv::XInterface>());
        aLocation = rName;
    }
    // The model another window or designer has open is this one's too: a copy of its own
    // would store what it holds over their changes.
    rtl::Reference<ODatabaseDocument> xDocument = ODatabaseDocument::findOpen(aLocation);
    if (!xDocument.is())
    {
        try
        {
            xDocument = ODatabaseDocument::load(m_xContext, aLocation);
        }
        // The target keeps its own type, so a broken package is told from a missing one.
        catch (const com::tav::quor::io::WrongFormatException& e)
        {
            // The exception is put into the Any by the type it was caught as. That is why each
            // kind has its own handler, with the more particular one first; a single handler for
            // IOException would hand on both as plain IOExceptions.
            throw lang::WrappedTargetException(aLocation, orv::Reference<orv::XInterface>(),
                                               orv::Any(e));
        }
        catch (const com::tav::quor::io::IOException& e)
        {
            throw lang::WrappedTargetException(aLocation, orv::Reference<orv::XInterface>(),
                                               orv::Any(e));
        }
        // Marked before shareOpen makes the document known to others, so that whoever finds it
        // there sees the mark.
        xDocument->m_bLoadedByContext = true;
        // Another thread may have loaded the file meanwhile: its document is the one.
        const rtl::Reference<ODatabaseDocument> xShared = xDocument->shareOpen();
        if (xShared != xDocument)
        {
            xDocument->close();
            xDocument = xShared;
        }
    }
    // Each context holds a document once, however often it is asked for. Three calls for the same
    // file make one holdByContext, matched by the one releaseByContext in the destructor; a second
    // hold would have no release to match it.
    if (std::find(m_aDocuments.begin(), m_aDocuments.end(), xDocument) == m_aDocuments.end())
    {
        xDocument->holdByContext();
        m_aDocuments.push_back(xDocument);
    }
    // Known by its location so far, a data source takes the name it is registered under.
    if (rName != aLocation)
    {
        const rtl::Reference<ODataSource> xSource = xDocument->getDataSource();
        osl::MutexGuard aSourceGuard(xSource->m_aMutex);
        // A name once given is kept. If one file is registered as "Sales" and "Archive" and is
        // first fetched as "Sales", fetching it as "Archive" returns the same data source, still
        // named "Sales".
        if (xSource->m_aName.isEmpty() || xSource->m_aName == aLocation)
            xSource->m_aName = rName;
    }
    return xDocument;
}

// Objects registered in this context come first; only then is the name looked up in the
// configuration and its document loaded. The inner block releases the lock before getDocument,
// which takes it itself.
rtl::Reference<ODataSource> ODatabaseContext::getByName(const OUString& rName)
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        auto it = m_aSources.find(rName);
        if (it != m_aSources.end())
            return it->second;
    }
    return getDocument(rName)->getDataSource();
}

// Knows registered names only. A plain file URL gives false here even though getByName would load
// the document at it.
bool ODatabaseContext::hasByName(const OUString& rName) const
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aSources.count(rName) != 0 || hasRegisteredDatabase(rName);
}

// A source registered with a document is in m_aSources and in the configuration as well, so names
// found in both are listed once.
std::vector<OUString> ODatabaseContext::getElementNames() const
{
    osl::MutexGuard aGuard(m_aMutex);
    std::vector<OUString> aNames;
    for (const auto& rEntry : m_aSources)
        aNames.push_back(rEntry.first);
    if (orv::Reference<container::XNameAccess> xSet(openRegistrations(false), orv::QUERY);
        xSet.is())
        for (const OUString& rName : xSet->getElementNames())
            if (!m_aSources.count(rName))
                aNames.push_back(rName);
    return aNames;
}

// Registers a file without opening it, so the event carries no element. A listener that wants the
// data source asks for it by name, which loads the document.
void ODatabaseContext::registerDatabaseLocation(const OUString& rName, const OUString& rLocation)
{
    writeLocation(rName, rLocation);
    notifyNameChange(rName, true, true, {});
}

void ODatabaseContext::revokeDatabaseLocation(const OUString& rName)
{
    removeLocation(rName);
    notifyNameChange(rName, false, true, {});
}

// Changes only the configuration; telling the listeners is left to the caller, which does so after
// releasing its locks. An existing name is refused rather than overwritten, so moving a
// registration takes a removal first.
void ODatabaseContext::writeLocation(const OUString& rName, const OUString& rLocation)
{
    if (rName.isEmpty() || !rLocation.startsWith(u"file:"))
        throw lang::IllegalArgumentException(
            u"A database is registered with a name and the file URL of its document, not \"" +
                rLocation + u"\".",
            orv::Reference<orv::XInterface>(), 1);
    orv::Reference<orv::XInterface> xRoot = openRegistrations(true);
    orv::Reference<container::XNameContainer> xSet(xRoot, orv::QUERY_THROW);
    if (xSet->hasByName(rName))
        throw container::ElementExistException(rName, orv::Reference<orv::XInterface>());
    // The set itself makes the new entry, which gives it the structure the configuration expects.
    // It is filled before it is inserted, so that it enters the set with its location, and nothing
    // is stored until commitChanges. If a step before that throws, the configuration stays as it
    // was.
    orv::Reference<orv::XInterface> xEntry =
        orv::Reference<lang::XSingleServiceFactory>(xRoot, orv::QUERY_THROW)->createInstance();
    orv::Reference<container::XNameReplace>(xEntry, orv::QUERY_THROW)
        ->replaceByName(DBCTX_LOCATION, orv::Any(rLocation));
    xSet->insertByName(rName, orv::Any(xEntry));
    orv::Reference<util::XChangesBatch>(xRoot, orv::QUERY_THROW)->commitChanges();
}

// An unknown name makes removeByName throw NoSuchElementException, so nothing is committed and
// revokeDatabaseLocation does not go on to tell the listeners.
void ODatabaseContext::removeLocation(const OUString& rName)
{
    orv::Reference<orv::XInterface> xRoot = openRegistrations(true);
    orv::Reference<container::XNameContainer>(xRoot, orv::QUERY_THROW)->removeByName(rName);
    orv::Reference<util::XChangesBatch>(xRoot, orv::QUERY_THROW)->commitChanges();
}

// For callers that need a location: where locationOf returns an empty string, this throws.
OUString ODatabaseContext::getDatabaseLocation(const OUString& rName) const
{
    const OUString aLocation = locationOf(rName);
    if (aLocation.isEmpty())
        throw container::NoSuchElementException(rName, orv::Reference<orv::XInterface>());
    return aLocation;
}

bool ODatabaseContext::hasRegisteredDatabase(const OUString& rName) const
{
    return !locationOf(rName).isEmpty();
}

} // namespace dataaccess
