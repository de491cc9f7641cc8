// The Adabas driver: the client library bound once, "qdbc:adabas:" URLs, and the local databases it
// prepares and shuts down.
#include <adabas/AdabasConnection.hxx>
#include <adabas/AdabasDriver.hxx>
#include <adabas/AdabasHelpers.hxx>

#include <cppo/exception.hxx>
#include <odbc/OTools.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/tunnel.hxx>
#include <osl/file.hxx>
#include <osl/module.h>
#include <osl/thread.h>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>

#include <atomic>
#include <cstdlib>

namespace connectivity::adabas
{

namespace
{

// The client library is bound once per process and never unloaded.
oslModule s_hModule = nullptr;
// Set only after the whole table is filled, so a thread that reads true without the mutex also
// sees each stored entry point.
std::atomic<bool> s_bBound{false};
// ODBC function ids start at 1, so the function with id n is kept at index n - 1.
std::atomic<odbc::OdbcEntryPoint> s_aEntryPoints[odbc::ODBC_FUNCTION_COUNT];
// Lets one thread at a time load the library and fill the table.
osl::Mutex s_aBindMutex;

// The Adabas client library has no entry points for these.
bool isUnboundId(sal_Int32 nId)
{
    // bindAdabasOdbcLibrary skips these ids, as a failed lookup would make the whole binding fail,
    // and getOdbcFunction answers null for them.
    return nId == 5 || nId == 6 || nId == 8 || nId == 34;
}

// "No valid database path is set.", as the client's installation gives it (GBK).
rtl::OUString missingRootText()
{
    static const char s_aText[] = "\xce\xb4\xc9\xe8\xd6\xc3\xd3\xd0\xd0\xa7\xb5\xc4\xca\xfd\xbe"
                                  "\xdd\xbf\xe2\xc2\xb7\xbe\xb6\xa1\xa3";
    // The length leaves out the terminating zero that sizeof counts.
    return rtl::OUString(s_aText, sal_Int32(sizeof s_aText - 1), RTL_TEXTENCODING_GBK);
}

// Loads the client library and looks up its functions, once for all drivers of the process. On
// failure rPath holds the text that ODriver::connect uses as its exception message: the missing
// path message or the library's name.
bool bindAdabasOdbcLibrary(rtl::OUString& rPath)
{
    if (s_bBound)
        return true;
    osl::MutexGuard aGuard(s_aBindMutex);
    // Another thread may have finished the binding while this one waited for the mutex.
    if (s_bBound)
        return true;
    const char* pRoot = std::getenv("DBROOT");
    if (!pRoot || !*pRoot)
    {
        rPath = missingRootText();
        return false;
    }
    rPath += u"SQLOD32.DLL";
    // The handle survives a failed symbol lookup, so a later attempt goes straight to the symbols
    // without loading the library again.
    if (!s_hModule)
    {
        s_hModule = osl_loadModuleAscii("SQLOD32.DLL", SAL_LOADMODULE_NOW);
        if (!s_hModule)
            return false;
    }
    for (sal_Int32 nId = 1; nId <= odbc::ODBC_FUNCTION_COUNT; ++nId)
    {
        if (isUnboundId(nId))
            continue;
        oslGenericFunction p =
            osl_getAsciiFunctionSymbol(s_hModule, odbc::getOdbcFunctionName(nId));
        // One missing function fails the binding. Entries stored so far stay in the table, but
        // s_bBound remains false and the next call goes through all ids again.
        if (!p)
            return false;
        s_aEntryPoints[nId - 1] = reinterpret_cast<odbc::OdbcEntryPoint>(p);
    }
    s_bBound = true;
    return true;
}

// Reads a directory from the environment as a system path and as a file URL. If the variable is
// not set, both results keep their old values.
void readDirectory(const char* pVariable, rtl::OUString& rPath, rtl::OUString& rURL)
{
    const char* pValue = std::getenv(pVariable);
    if (!pValue)
        return;
    rPath = rtl::OUString(pValue, sal_Int32(std::strlen(pValue)), osl_getThreadTextEncoding());
    osl::FileBase::getFileURLFromSystemPath(rPath, rURL);
}

bool equalsIgnoreAsciiCase(const rtl::OUString& a, const char16_t* b)
{
    return a.equalsIgnoreAsciiCase(rtl::OUString(b));
}

} // namespace

// Copies the known connection properties into the descriptor. Names match without regard to ASCII
// case, unknown names are ignored, and a value of the wrong type leaves its field as it was. If a
// name occurs twice, the later usable value wins.
void fillDatabaseDescriptor(const orv::Sequence<beans::PropertyValue>& rInfo,
                            TDatabaseDescriptor& rDesc)
{
    struct TextField
    {
        const char16_t* pName;
        rtl::OUString TDatabaseDescriptor::*pField;
    };
    // Each row ties a property name to the member it fills, so a further text property needs only
    // another row. "User" also matches the "user" property that OAdabasConnection::Construct reads
    // for the login.
    static const TextField s_aText[] = {
        {u"ControlUser", &TDatabaseDescriptor::sControlUser},
        {u"ControlPassword", &TDatabaseDescriptor::sControlPassword},
        {u"User", &TDatabaseDescriptor::sSysUser},
        {u"Password", &TDatabaseDescriptor::sSysPassword},
        {u"DomainPassword", &TDatabaseDescriptor::sDomainPassword},
        {u"CacheSize", &TDatabaseDescriptor::sCacheSize},
        {u"Backup", &TDatabaseDescriptor::sBackupFile},
        {u"DataDevSpace", &TDatabaseDescriptor::sDataDevName},
        {u"SYSDEVSPACE", &TDatabaseDescriptor::sSysDevSpace},
        {u"TRANSACTION_LOG", &TDatabaseDescriptor::sTransLogName},
        {u"DatabaseName", &TDatabaseDescriptor::sDBName}};
    struct NumberField
    {
        const char16_t* pName;
        sal_Int32 TDatabaseDescriptor::*pField;
    };
    static const NumberField s_aNumbers[] = {
        {u"DataCacheSizeIncrement", &TDatabaseDescriptor::nDataIncrement},
        {u"DataDevSize", &TDatabaseDescriptor::nDataSize},
        {u"LogDevSize", &TDatabaseDescriptor::nLogSize}};
    struct FlagField
    {
        const char16_t* pName;
        bool TDatabaseDescriptor::*pField;
    };
    static const FlagField s_aFlags[] = {
        {u"ShutdownDatabase", &TDatabaseDescriptor::bShutDown},
        {u"RestoreDatabase", &TDatabaseDescriptor::bRestoreDatabase}};

    for (const beans::PropertyValue& rProp : rInfo)
    {
        for (const TextField& r : s_aText)
            if (equalsIgnoreAsciiCase(rProp.Name, r.pName))
            {
                rtl::OUString s;
                if (rProp.Value >>= s)
                    rDesc.*r.pField = s;
            }
        for (const NumberField& r : s_aNumbers)
            if (equalsIgnoreAsciiCase(rProp.Name, r.pName))
            {
                // Integers of up to 32 bits only; a 64-bit or floating value is skipped.
                sal_Int32 n = 0;
                if (integerOf32Bits(rProp.Value, n))
                    rDesc.*r.pField = n;
            }
        for (const FlagField& r : s_aFlags)
            if (equalsIgnoreAsciiCase(rProp.Name, r.pName))
            {
                bool b = false;
                // Only a real boolean counts; a number such as 1 leaves the flag unchanged.
                if (rProp.Value.getValueTypeClass() == orv::TypeClass_BOOLEAN &&
                    (rProp.Value >>= b))
                    rDesc.*r.pField = b;
            }
    }
}

bool isLocalDatabaseURL(const rtl::OUString& rURL, rtl::OUString* pName)
{
    // The prefix has 12 characters, so index 12 is the first one after it. "qdbc:adabas::MYDB" has
    // a second colon there and names the local database "MYDB", while "qdbc:adabas:MYDB" is not
    // local.
    if (!rURL.startsWith(u"qdbc:adabas:") || rURL.getLength() <= 12 || rURL[12] != ':')
        return false;
    // Callers that need only the yes or no may pass null. The name is written only on success and
    // is empty for "qdbc:adabas::".
    if (pName)
        *pName = rURL.copy(13);
    return true;
}

rtl::OUString dataSourceOfURL(const rtl::OUString& rURL)
{
    // Cuts after the second colon: "qdbc:adabas:MYDB" gives "MYDB", and the local form
    // "qdbc:adabas::MYDB" gives ":MYDB". Text with fewer than two colons comes back whole.
    sal_Int32 nFirst = rURL.indexOf(':');
    sal_Int32 nSecond = nFirst >= 0 ? rURL.indexOf(':', nFirst + 1) : -1;
    return nSecond >= 0 ? rURL.copy(nSecond + 1) : rURL;
}

ODriver::ODriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : ODriver_BASE2(xFactory)
{
    // The directories are read once here; a later change of the environment does not reach this
    // driver object.
    readDirectory("DBWORK", m_sDbWork, m_sDbWorkURL);
    readDirectory("DBCONFIG", m_sDbConfig, m_sDbConfigURL);
    readDirectory("DBROOT", m_sDbRoot, m_sDbRootURL);
    m_sDelimit = rtl::OUString(u"/");

    orv::Reference<lang::XComponent> xComponent(m_xORB, orv::QUERY);
    if (xComponent.is())
    {
        // The registration must not destroy the object that is still being made.
        osl_atomic_increment(&m_refCount);
        // Through this registration the driver learns that the factory goes away, which is when
        // disposing(EventObject) shuts the local databases down.
        xComponent->addEventListener(static_cast<lang::XEventListener*>(this));
        osl_atomic_decrement(&m_refCount);
    }
}

ODriver::~ODriver()
{
    // The environment handle is made on demand, so a driver that never connected has none to free.
    // The library is never unloaded, so its functions can still be called here.
    if (m_pDriverHandle)
    {
        ODBC_CALL(this, FreeHandle, SQL_HANDLE_ENV, m_pDriverHandle);
        m_pDriverHandle = SQL_NULL_HANDLE;
    }
}

void ODriver::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    odbc::ODBCDriver::disposing();
    orv::Reference<lang::XComponent> xComponent(m_xORB, orv::QUERY);
    // The factory holds the driver as a listener, so the registration is taken back before the
    // reference to the factory is dropped.
    if (xComponent.is())
        xComponent->removeEventListener(static_cast<lang::XEventListener*>(this));
    // An empty m_xORB also makes disposing(EventObject) return at once.
    m_xORB.clear();
}

orv::Sequence<sal_Int8> ODriver::getOrvTunnelImplementationId()
{
    // One id for the whole process, as callers can recognise the driver only if each call returns
    // the same bytes.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

rtl::OUString ODriver::getImplementationName_Static()
{
    return rtl::OUString(u"com.tav.quor.comp.qdbcx.adabas.ODriver");
}

orv::Sequence<rtl::OUString> ODriver::getSupportedServiceNames_Static()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Driver"),
            rtl::OUString(u"com.tav.quor.qdbcx.Driver")};
}

rtl::OUString ODriver::getImplementationName()
{
    return getImplementationName_Static();
}

bool ODriver::supportsService(const rtl::OUString& rServiceName)
{
    for (const rtl::OUString& s : getSupportedServiceNames_Static())
        if (s == rServiceName)
            return true;
    return false;
}

orv::Sequence<rtl::OUString> ODriver::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

bool ODriver::acceptsURL(const rtl::OUString& url)
{
    // Accepts both the plain and the local form; isLocalDatabaseURL tells them apart.
    return url.startsWith(u"qdbc:adabas:");
}

sal_Int32 ODriver::getMajorVersion()
{
    return 1;
}

sal_Int32 ODriver::getMinorVersion()
{
    return 0;
}

orv::Sequence<qdbc::DriverPropertyInfo>
ODriver::getPropertyInfo(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>&)
{
    // An unsuitable URL is an error here, whereas connect answers it with an empty reference.
    if (!acceptsURL(url))
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(
            aResources.getResourceString(ResourceId::STR_URL_NOT_ACCEPTED), self());
    }
    // Lists only some of the names that are understood: fillDatabaseDescriptor also takes
    // CacheSize or Backup, for example. CharSet is not read there but in
    // OAdabasConnection::Construct.
    return {qdbc::DriverPropertyInfo(u"ShutdownDatabase", u"Shut down service when closing.", false,
                                     u"", {}),
            qdbc::DriverPropertyInfo(u"ControlUser", u"Control user name.", false, u"0", {}),
            qdbc::DriverPropertyInfo(u"ControlPassword", u"Control password.", false, u"", {}),
            qdbc::DriverPropertyInfo(u"DataCacheSizeIncrement", u"Data increment (MB).", false, u"",
                                     {}),
            qdbc::DriverPropertyInfo(u"CharSet", u"CharSet of the database.", false, u"", {})};
}

odbc::OdbcEntryPoint ODriver::getOdbcFunction(odbc::OdbcFunctionId nId) const
{
    const sal_Int32 n = sal_Int32(nId);
    // The range check comes before the table access. The result is also null for an id the client
    // library lacks and for every id before the binding has stored its entry.
    if (n < 1 || n > odbc::ODBC_FUNCTION_COUNT || isUnboundId(n))
        return nullptr;
    return s_aEntryPoints[n - 1].load();
}

// Gives the driver's one environment handle, making it on the first call. The library must be
// bound before the first ODBC call. A null result means failure, with rPath holding the text to
// report.
SQLHANDLE ODriver::AllocateEnvironmentHandle(rtl::OUString& rPath)
{
    if (m_pDriverHandle)
        return m_pDriverHandle;
    if (!bindAdabasOdbcLibrary(rPath))
        return SQL_NULL_HANDLE;
    // The path is still empty if an earlier call had already bound the library, since
    // bindAdabasOdbcLibrary then returns without touching it.
    if (rPath.isEmpty())
        rPath = rtl::OUString(u"SQLOD32.DLL");
    SQLHANDLE hEnv = SQL_NULL_HANDLE;
    if (ODBC_CALL(this, AllocHandle, SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv) != SQL_SUCCESS)
        return SQL_NULL_HANDLE;
    m_pDriverHandle = hEnv;
    // ODBC wants the version set on an environment before a connection handle is allocated from
    // it, so this happens before the handle is returned.
    ODBC_CALL(this, SetEnvAttr, hEnv, SQL_ATTR_ODBC_VERSION,
              reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), SQL_IS_INTEGER);
    return hEnv;
}

// Notes the database for the later shutdown, gets a local one running if control credentials are
// given, makes sure of the environment handle and opens the connection. All of it runs under the
// driver's mutex, so connects through one driver follow each other.
orv::Reference<qdbc::XConnection> ODriver::connect(const rtl::OUString& url,
                                                   const orv::Sequence<beans::PropertyValue>& info)
{
    // An empty reference tells the caller that the URL belongs to another driver, so that it can
    // try the next one.
    if (!acceptsURL(url))
        return orv::Reference<qdbc::XConnection>();
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);

    TDatabaseDescriptor aDesc;
    fillDatabaseDescriptor(info, aDesc);
    // Only the descriptor's copies become upper case. Construct gets the original properties, so
    // the login uses the user and password as they were passed.
    aDesc.sControlUser = aDesc.sControlUser.toAsciiUpperCase();
    aDesc.sControlPassword = aDesc.sControlPassword.toAsciiUpperCase();
    aDesc.sSysUser = aDesc.sSysUser.toAsciiUpperCase();
    aDesc.sSysPassword = aDesc.sSysPassword.toAsciiUpperCase();

    // One entry per URL. It keeps the values of the first connect, and later ones can only switch
    // its shutdown flag off: connects asking true, false, true leave it false, so a database is
    // shut down only if every connect asked for it.
    auto it = m_aDatabaseMap.find(url);
    if (it == m_aDatabaseMap.end())
        m_aDatabaseMap.emplace(url, aDesc);
    else if (it->second.bShutDown != aDesc.bShutDown)
        it->second.bShutDown = it->second.bShutDown && aDesc.bShutDown;

    rtl::OUString aDBName;
    // The preparation needs both control credentials and a local URL. It comes before the
    // connection is opened, as the server has to be running by then.
    if (!aDesc.sControlUser.isEmpty() && !aDesc.sControlPassword.isEmpty() &&
        isLocalDatabaseURL(url, &aDBName))
    {
        checkDataCache(aDBName, aDesc);
        checkKernelVersion(aDBName, aDesc);
        ensureServerRunning(aDBName, aDesc);
    }

    if (!m_pDriverHandle)
    {
        rtl::OUString aPath;
        // aPath comes back with the reason, which becomes the message of the exception.
        if (!AllocateEnvironmentHandle(aPath))
            throw qdbc::SQLException(aPath, self(), rtl::OUString(), 1000, orv::Any());
    }

    // The local reference owns the connection, so it is released if one of the exceptions below is
    // thrown. Until then the error path can still read the diagnostics from its handle.
    rtl::Reference<OAdabasConnection> xConnection(new OAdabasConnection(m_pDriverHandle, this));
    SQLRETURN nRet = xConnection->Construct(url, info);
    if (nRet == SQL_ERROR)
        odbc::OTools::ThrowException(xConnection.get(), nRet, xConnection->getConnection(),
                                     SQL_HANDLE_DBC, self(), true);
    if (nRet == SQL_NO_DATA)
    {
        // A connect that found no data source gave no connection; handing one out would report
        // the failure as success.
        throw qdbc::SQLException(rtl::OUString(u"The data source could not be connected."), self(),
                                 rtl::OUString(u"08001"), 0, orv::Any());
    }
    orv::Reference<qdbc::XConnection> xRet(xConnection.get());
    // Only a weak reference is stored: the driver can find the connection again but does not keep
    // it alive.
    m_aConnections.emplace_back(xRet);
    return xRet;
}

orv::Reference<qdbcxapi::XTablesSupplier>
ODriver::getDataDefinitionByConnection(const orv::Reference<qdbc::XConnection>& connection)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    orv::Reference<lang::XOrvTunnel> xTunnel(connection, orv::QUERY);
    if (!xTunnel.is())
        return orv::Reference<qdbcxapi::XTablesSupplier>();
    // Asks the connection for its own address through the tunnel. A foreign connection does not
    // know the id and is expected to answer zero.
    const sal_Int64 nAddress =
        xTunnel->getSomething(OAdabasConnection::getOrvTunnelImplementationId());
    if (!nAddress)
        return orv::Reference<qdbcxapi::XTablesSupplier>();
    for (orv::WeakReferenceHelper& rWeak : m_aConnections)
    {
        // Connections that have died since give an empty reference and are passed over.
        orv::Reference<qdbc::XConnection> xCandidate(rWeak.get(), orv::QUERY);
        if (!xCandidate.is())
            continue;
        // The cast holds because connect alone fills the list and puts only OAdabasConnection
        // objects in it.
        auto* pCandidate = static_cast<OAdabasConnection*>(xCandidate.get());
        // The address is only compared, never followed, so the catalog always comes from a live
        // connection that this driver made.
        if (reinterpret_cast<sal_Int64>(pCandidate) == nAddress)
            return pCandidate->getTablesSupplier();
    }
    return orv::Reference<qdbcxapi::XTablesSupplier>();
}

orv::Reference<qdbcxapi::XTablesSupplier>
ODriver::getDataDefinitionByURL(const rtl::OUString& url,
                                const orv::Sequence<beans::PropertyValue>& info)
{
    if (!acceptsURL(url))
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(
            aResources.getResourceString(ResourceId::STR_URL_NOT_ACCEPTED), self());
    }
    // Each call opens a connection of its own, with all the preparation that connect does for a
    // local database.
    return getDataDefinitionByConnection(connect(url, info));
}

void ODriver::dropCatalog(const rtl::OUString&, const orv::Sequence<beans::PropertyValue>&)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    dbtools::throwFeatureNotImplementedException("!XDropCatalog::dropCatalog", self());
}

// Called when an object the driver listens to goes away. If it is the service factory, the local
// databases whose entries still ask for it are shut down.
void ODriver::disposing(const lang::EventObject& Source)
{
    osl::MutexGuard aGuard(m_aMutex);
    // The reference is empty after the first notice and after the driver's own disposal, so the
    // databases are not shut down twice.
    if (!m_xORB.is())
        return;
    bool bSame = false;
    try
    {
        // Two references show the same object only if both are compared as XInterface, so both
        // sides are queried for it first.
        orv::Reference<orv::XInterface> xFactory(m_xORB, orv::QUERY);
        orv::Reference<orv::XInterface> xSource(Source.Source, orv::QUERY);
        bSame = xFactory.is() && xFactory == xSource;
    }
    catch (const orv::RuntimeException&)
    {
        // A factory that cannot answer any more is not the one going away.
        bSame = false;
    }
    if (!bSame)
        return;
    for (const auto& [rURL, rDesc] : m_aDatabaseMap)
    {
        rtl::OUString aDBName;
        if (!rDesc.bShutDown || !isLocalDatabaseURL(rURL, &aDBName))
            continue;
        // The try block lies inside the loop, so an SQLException from one database does not end
        // the round.
        try
        {
            // The control user and password are those of the first connect for this URL. The
            // database is shut down before its server is stopped.
            runXUtil({"SHUTDOWN", "QUICK"}, aDBName, rDesc.sControlUser, rDesc.sControlPassword);
            stopServer(aDBName);
        }
        catch (const qdbc::SQLException&)
        {
            // The office is going away; the next database still gets its shutdown.
            cppo::logDroppedException();
        }
    }
    m_xORB.clear();
}

} // namespace connectivity::adabas
