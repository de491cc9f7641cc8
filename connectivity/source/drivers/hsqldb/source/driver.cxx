// The embedded HSQLDB driver: the document's storage registered for the engine, the JDBC bridge
// started, and shutdown at the end.
#include <cppo/exception.hxx>
#include <hsqldb/catalog.hxx>
#include <hsqldb/connection.hxx>
#include <hsqldb/driver.hxx>
#include <hsqldb/storagemap.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/metaconnection.hxx>
#include <dbcommon/sharedresources.hxx>
#include <javaprobe/javaprobe.h>

#include <dbcommon/dbtools.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactionBroadcaster.hxx>
#include <com/tav/quor/frame/XDesktop.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/file.hxx>
#include <osl/module.hxx>

#include <cstdlib>
#include <mutex>

namespace connectivity::hsqldb
{
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;

namespace
{
// Opens databases embedded in a document by registering the document's storage under a key and
// having the JDBC bridge start the HSQLDB engine on it. Each connection made is recorded with its
// inner connection, its wrapper and its storage key, and later calls find their way by that
// record. The driver listens to both sides: the storage's preCommit writes the engine's log out
// before a save, and the disposal of a connection or storage shuts the engine down once no other
// session uses it. The records are guarded by m_aMutex, the process-wide terminate listener by a
// lock of its own.
constexpr char16_t EMBEDDED_URL[] = u"qdbc:embedded:hsqldb";
// A bit to test for, not a value to compare with: an open mode of 5 contains it and is writable, a
// mode of 1 does not and is read-only.
constexpr sal_Int32 OPEN_MODE_WRITE = 4;

// The process-wide terminate listener, set by the first connect that finds a desktop.
std::mutex g_aControllerLock;
// Holds the controller alive for the process. It is set together with the plain pointer below,
// under the lock above.
orv::Reference<frame::XTerminateListener> g_xTerminateListener;
// Points to the same object as the listener reference, typed so that a driver's destructor can
// call detach().
OConnectionController* g_pController = nullptr;

// clang-format off
const char* const COLLATIONS[][2] = {
    {"af-ZA", "Afrikaans"}, {"am-ET", "Amharic"}, {"ar", "Arabic"}, {"as-IN", "Assamese"},
    {"az-AZ", "Azerbaijani_Latin"}, {"az-cyrillic", "Azerbaijani_Cyrillic"},
    {"be-BY", "Belarusian"}, {"bg-BG", "Bulgarian"}, {"bn-IN", "Bengali"}, {"bo-CN", "Tibetan"},
    {"bs-BA", "Bosnian"}, {"ca-ES", "Catalan"}, {"cs-CZ", "Czech"}, {"cy-GB", "Welsh"},
    {"da-DK", "Danish"}, {"de-DE", "German"}, {"el-GR", "Greek"}, {"en-US", "Latin1_General"},
    {"es-ES", "Spanish"}, {"et-EE", "Estonian"}, {"eu", "Basque"}, {"fi-FI", "Finnish"},
    {"fr-FR", "French"}, {"gn-PY", "Guarani"}, {"gu-IN", "Gujarati"}, {"ha-NG", "Hausa"},
    {"he-IL", "Hebrew"}, {"hi-IN", "Hindi"}, {"hr-HR", "Croatian"}, {"hu-HU", "Hungarian"},
    {"hy-AM", "Armenian"},
    {"id-ID", "Indonesian"}, {"ig-NG", "Igbo"}, {"is-IS", "Icelandic"}, {"it-IT", "Italian"},
    {"iu-CA", "Inuktitut"}, {"ja-JP", "Japanese"}, {"ka-GE", "Georgian"}, {"kk-KZ", "Kazakh"},
    {"km-KH", "Khmer"}, {"kn-IN", "Kannada"}, {"ko-KR", "Korean"}, {"kok-IN", "Konkani"},
    {"ks", "Kashmiri"}, {"ky-KG", "Kirghiz"}, {"lo-LA", "Lao"}, {"lt-LT", "Lithuanian"},
    {"lv-LV", "Latvian"}, {"mi-NZ", "Maori"}, {"mk-MK", "Macedonian"}, {"ml-IN", "Malayalam"},
    {"mn-MN", "Mongolian"}, {"mni-IN", "Manipuri"}, {"mr-IN", "Marathi"}, {"ms-MY", "Malay"},
    {"mt-MT", "Maltese"}, {"my-MM", "Burmese"}, {"nb-NO", "Danish_Norwegian"},
    {"ne-NP", "Nepali"}, {"nl-NL", "Dutch"}, {"nn-NO", "Norwegian"}, {"or-IN", "Oriya"},
    {"pa-IN", "Punjabi"}, {"pl-PL", "Polish"}, {"ps-AF", "Pashto"}, {"pt-PT", "Portuguese"},
    {"ro-RO", "Romanian"}, {"ru-RU", "Russian"}, {"sa-IN", "Sanskrit"}, {"sd-IN", "Sindhi"},
    {"sk-SK", "Slovak"}, {"sl-SI", "Slovenian"}, {"so-SO", "Somali"}, {"sq-AL", "Albanian"},
    {"sr-YU", "Serbian_Cyrillic"}, {"sv-SE", "Swedish"}, {"sw-KE", "Swahili"}, {"ta-IN", "Tamil"},
    {"te-IN", "Telugu"}, {"tg-TJ", "Tajik"}, {"th-TH", "Thai"}, {"tk-TM", "Turkmen"},
    {"tn-BW", "Tswana"}, {"tr-TR", "Turkish"}, {"tt-RU", "Tatar"}, {"uk-UA", "Ukrainian"},
    {"ur-PK", "Urdu"}, {"uz-UZ", "Uzbek_Latin"}, {"ven-ZA", "Venda"}, {"vi-VN", "Vietnamese"},
    {"yo-NG", "Yoruba"}, {"zh-CN", "Chinese"}, {"zu-ZA", "Zulu"},
};
// clang-format on

// The path of this library, for the engine's storage classes to load their natives from.
rtl::OUString nativeLibraryPath()
{
    rtl::OUString aUrl;
    // The address of this very function identifies the library that contains it, wherever it is
    // installed. When it cannot be found the path stays empty.
    if (!osl::Module::getUrlFromAddress(reinterpret_cast<void*>(&nativeLibraryPath), aUrl))
        return rtl::OUString();
    rtl::OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(aUrl, aPath);
    return aPath;
}

// "de_AT.UTF-8" in the environment gives "de-AT"; nothing usable gives "en-US".
rtl::OUString processLocale()
{
    const char* p = std::getenv("LC_ALL");
    // A variable that is set but empty counts as not set, so LC_ALL="" still lets LANG decide.
    if (!p || !*p)
        p = std::getenv("LANG");
    std::string s = p ? p : "";
    // Cuts off the encoding and the modifier: ca_ES@euro becomes ca_ES. Without either mark the
    // whole text stays. C.UTF-8 becomes C, which the next test turns into the default.
    s = s.substr(0, s.find_first_of(".@"));
    if (s.empty() || s == "C" || s == "POSIX")
        return u"en-US";
    for (char& c : s)
        if (c == '_')
            c = '-';
    return rtl::OUString::createFromAscii(s.c_str());
}
// A read-only view of a configuration node and everything below it.
orv::Reference<orv::XInterface>
openConfigurationNode(const orv::Reference<lang::XMultiServiceFactory>& xProvider,
                      const rtl::OUString& rPath)
{
    beans::PropertyValue aPath(u"nodepath", 0, orv::Any(rPath), beans::PropertyState_DIRECT_VALUE);
    beans::PropertyValue aDepth(u"depth", 0, orv::Any(sal_Int32(-1)),
                                beans::PropertyState_DIRECT_VALUE);
    return xProvider->createInstanceWithArguments(u"com.tav.quor.configuration.ConfigurationAccess",
                                                  {orv::Any(aPath), orv::Any(aDepth)});
}
} // namespace

ODriverDelegator::ODriverDelegator(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : ODriverDelegator_BASE(m_aMutex), m_xFactory(xFactory)
{
}

// Detaches the process-wide controller, so that the end of the office no longer reaches a driver
// that is gone, then disposes the bridge's driver.
ODriverDelegator::~ODriverDelegator()
{
    {
        std::lock_guard aGuard(g_aControllerLock);
        // Drivers other than the one the controller was made for come through here too. detach()
        // leaves the controller alone for those.
        if (g_pController)
            g_pController->detach(this);
    }
    try
    {
        orv::Reference<lang::XComponent> xComponent(m_xDriver, orv::QUERY);
        if (xComponent.is())
            xComponent->dispose();
    }
    catch (const orv::Exception&)
    {
        // The bridge driver is shared through the driver manager; a failing dispose changes
        // nothing for this driver.
        cppo::logDroppedException();
    }
}

orv::Reference<orv::XInterface> ODriverDelegator::self()
{
    return static_cast<qdbc::XDriver*>(this);
}

orv::Sequence<rtl::OUString> ODriverDelegator::getSupportedServiceNames_Static()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Driver"),
            rtl::OUString(u"com.tav.quor.qdbcx.Driver")};
}

rtl::OUString ODriverDelegator::getImplementationName()
{
    return HSQLDB_DRIVER_IMPLEMENTATION_NAME;
}

bool ODriverDelegator::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> ODriverDelegator::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

// Accepts the embedded URL only as a whole, with nothing after it, and only while Java is enabled.
// When the Java setting cannot be read it counts as disabled.
bool ODriverDelegator::acceptsURL(const rtl::OUString& url)
{
    sal_Bool bEnabled = false;
    if (jfw_getEnabled(&bEnabled) != JFW_E_NONE)
        bEnabled = false;
    return bEnabled && url == EMBEDDED_URL;
}

// Gets the bridge's driver on first use and keeps it. A lookup that gives null is not remembered,
// so a later connect tries again.
orv::Reference<qdbc::XDriver> ODriverDelegator::obtainJdbcDriver()
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_xDriver.is() && m_xFactory.is())
    {
        orv::Reference<qdbc::XDriverAccess> xAccess(
            m_xFactory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY);
        if (xAccess.is())
            m_xDriver = xAccess->getDriverByURL(u"jdbc:hsqldb:db");
    }
    return m_xDriver;
}

// Builds the semicolon-separated list of Java methods the engine may call from the entries of a
// configuration node. Entries a.B.c and d.E.f give a.B.c;d.E.f followed by the driver's own
// routine.
rtl::OUString ODriverDelegator::readPermittedJavaMethods()
{
    rtl::OUString aMethods;
    try
    {
        orv::Reference<lang::XMultiServiceFactory> xProvider(
            m_xFactory->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"),
            orv::QUERY);
        if (!xProvider.is())
            return aMethods;
        orv::Reference<container::XNameAccess> xNode(
            openConfigurationNode(xProvider, rtl::OUString(u"/org.lumivex.Office.DataAccess/"
                                                           u"DriverSettings/") +
                                                 HSQLDB_DRIVER_IMPLEMENTATION_NAME +
                                                 u"/PermittedJavaMethods"),
            orv::QUERY);
        if (!xNode.is())
            return aMethods;
        for (const rtl::OUString& rName : xNode->getElementNames())
        {
            rtl::OUString aValue;
            xNode->getByName(rName) >>= aValue;
            // The separator goes before each entry but the first, so the list never starts with
            // one.
            if (!aMethods.isEmpty())
                aMethods += u";";
            aMethods += aValue;
        }
    }
    catch (const orv::Exception&)
    {
        // No such setting: the engine may call no Java method beyond its own library.
        aMethods = rtl::OUString();
    }
    // The driver's own routine, which writes the engine's log out before a save.
    return aMethods.isEmpty() ? rtl::OUString(ENGINE_LOG_ROUTINE)
                              : aMethods + u";" + ENGINE_LOG_ROUTINE;
}

// Looks for the locale in the office's setup and gives a language tag such as de-DE. Without a
// configuration provider or a readable node it is en-US. A setting that is present but empty means
// that the environment decides.
rtl::OUString ODriverDelegator::readSystemLocale()
{
    rtl::OUString aLocale(u"en-US");
    orv::Reference<lang::XMultiServiceFactory> xProvider(
        m_xFactory->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"),
        orv::QUERY);
    if (!xProvider.is())
        return aLocale;
    try
    {
        orv::Reference<beans::XPropertySet> xNode(
            openConfigurationNode(xProvider, u"/org.lumivex.Setup/L10N"), orv::QUERY);
        if (xNode.is())
            xNode->getPropertyValue(u"lvSetupSystemLocale") >>= aLocale;
    }
    catch (const orv::Exception&)
    {
        // No setup node: the default locale stands.
        cppo::logDroppedException();
    }
    // This test comes after the try block, so a failed lookup keeps en-US and does not go on to
    // the environment.
    if (aLocale.isEmpty())
        aLocale = processLocale();
    return aLocale;
}

// Finds the engine's collation in two passes over the table: first the whole locale, then the
// language alone. de-AT has no row of its own, so the second pass compares de with the shortened
// de-DE and gives German. A language with no row at all gives Latin1_General.
rtl::OUString ODriverDelegator::collationForLocale(const rtl::OUString& rLocale,
                                                   bool bAcceptMismatch)
{
    rtl::OUString aLocale = rLocale;
    if (bAcceptMismatch)
    {
        const sal_Int32 nDash = aLocale.indexOf(u'-');
        if (nDash >= 0)
            aLocale = aLocale.copy(0, nDash);
    }
    // The first match wins, so the order of the rows matters in the second pass: plain az meets
    // az-AZ before az-cyrillic and gives Azerbaijani_Latin.
    for (const auto& rRow : COLLATIONS)
    {
        rtl::OUString aRowLocale = rtl::OUString::createFromAscii(rRow[0]);
        if (bAcceptMismatch)
        {
            const sal_Int32 nDash = aRowLocale.indexOf(u'-');
            if (nDash >= 0)
                aRowLocale = aRowLocale.copy(0, nDash);
        }
        if (aRowLocale == aLocale)
            return rtl::OUString::createFromAscii(rRow[1]);
    }
    // The second pass starts again from the full locale and passes true, so the method calls
    // itself once at most.
    if (!bAcceptMismatch)
        return collationForLocale(rLocale, true);
    return u"Latin1_General";
}

// Runs for a new database only, from connect. For a German locale it sends SET DATABASE COLLATION
// "German". The database is usable without it, so a failure does not fail the connect.
void ODriverDelegator::applyDefaultCollation(const orv::Reference<qdbc::XConnection>& xConnection)
{
    try
    {
        orv::Reference<qdbc::XStatement> xStatement = xConnection->createStatement();
        if (!xStatement.is())
            return;
        // The name comes from the fixed table, never from outside text.
        xStatement->execute(u"SET DATABASE COLLATION \"" +
                            collationForLocale(readSystemLocale(), false) + u"\"");
    }
    catch (const orv::Exception&)
    {
        // The engine keeps its default collation; the database works the same otherwise.
        cppo::logDroppedException();
    }
}

// Answers null for a URL that is not ours or when no JDBC driver is there; otherwise needs the
// document's storage and URL in info (an SQLException says which is missing), registers the
// storage under a key, connects the embedded engine through the JDBC driver with the storage
// access classes and the permitted Java methods, read-only where the storage is, and gives a new
// database the default collation. A failed connect releases the storage's key again.
orv::Reference<qdbc::XConnection>
ODriverDelegator::connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info)
{
    // A null answer, unlike an exception, lets a caller go on to ask another driver about the URL.
    if (!acceptsURL(url))
        return nullptr;
    orv::Reference<qdbc::XDriver> xDriver = obtainJdbcDriver();
    if (!xDriver.is())
        return nullptr;

    orv::Reference<embed::XStorage> xStorage;
    rtl::OUString aURL;
    for (const beans::PropertyValue& r : info)
    {
        if (r.Name == u"Storage")
        {
            orv::Reference<orv::XInterface> x;
            // When the name comes more than once the last entry counts. Clearing first keeps an
            // earlier storage from surviving a later value that holds no interface.
            xStorage.clear();
            if (r.Value >>= x)
                xStorage.set(x, orv::QUERY);
        }
        else if (r.Name == u"URL")
            r.Value >>= aURL;
    }
    const SharedResources aResources;
    // Checked before anything is registered, so these failures leave no entry behind to release.
    if (!xStorage.is() || aURL.isEmpty())
        dbtools::throwGenericSQLException(aResources.getResourceString(ResourceId::STR_NO_STORAGE),
                                          self());
    rtl::OUString aLocation;
    osl::FileBase::getSystemPathFromFileURL(aURL, aLocation);
    if (aLocation.isEmpty())
        dbtools::throwGenericSQLException(
            aResources.getResourceString(ResourceId::STR_INVALID_FILE_URL), self());
    // Must be read before the engine connects, because opening writes the engine's own files into
    // the storage and an empty one would then no longer look new.
    const bool bNewDatabase = !xStorage->hasElements();

    bool bEngineStarts = false;
    // The storage is registered before the connect because the engine's storage classes are given
    // only the key and find the storage by it. The flag tells whether this connect is the one that
    // starts the engine.
    const rtl::OUString aKey = StorageRegistry::addStorage(xStorage, aLocation, &bEngineStarts);

    comphelper::NamedValueCollection aProperties;
    aProperties.put(u"storage_key", aKey);
    aProperties.put(u"storage_class_name",
                    rtl::OUString(u"com.tav.quor.qdbcx.comp.hsqldb.StorageAccess"));
    aProperties.put(u"fileaccess_class_name",
                    rtl::OUString(u"com.tav.quor.qdbcx.comp.hsqldb.StorageFileAccess"));
    aProperties.put(u"JavaDriverClass", rtl::OUString(u"org.hsqldb.jdbcDriver"));
    aProperties.put(u"JavaDriverClassPath",
                    rtl::OUString(u"vnd.tav.quor.expand:$LMX_BASE_DIR/program/classes/hsqldb.jar "
                                  u"vnd.tav.quor.expand:$LMX_BASE_DIR/program/classes/"
                                  u"qdbc_hsqldb.jar"));
    // Lets the bridge answer the request for generated keys by running the statement set next,
    // which asks the engine for the last identity value.
    aProperties.put(u"IsAutoRetrievingEnabled", true);
    aProperties.put(u"AutoRetrievingStatement", rtl::OUString(u"CALL IDENTITY()"));
    aProperties.put(u"IgnoreDriverPrivileges", true);
    aProperties.put(u"default_schema", rtl::OUString(u"true"));
    // The engine reads its allowed Java methods once per process: always set, empty allows
    // none beyond its own library. The natives' path lets the storage classes load them.
    orv::Sequence<beans::NamedValue> aSystemProperties{
        beans::NamedValue(u"hsqldb.method_class_names", orv::Any(readPermittedJavaMethods())),
        beans::NamedValue(u"com.tav.quor.hsqldb.nativelib", orv::Any(nativeLibraryPath()))};
    aProperties.put(u"SystemProperties", aSystemProperties);
    // A storage that offers no properties is opened as writable. One whose open mode gives no
    // number keeps 0, which lacks the write bit and so makes the database read-only.
    orv::Reference<beans::XPropertySet> xStorageProperties(xStorage, orv::QUERY);
    if (xStorageProperties.is())
    {
        sal_Int32 nOpenMode = 0;
        xStorageProperties->getPropertyValue(u"OpenMode") >>= nOpenMode;
        if (!(nOpenMode & OPEN_MODE_WRITE))
            aProperties.put(u"readonly", rtl::OUString(u"true"));
    }

    orv::Reference<qdbc::XConnection> xConnection;
    // The bridge's exception goes on to the caller unchanged once the key has been released.
    try
    {
        xConnection =
            xDriver->connect(u"jdbc:hsqldb:" + aLocation, aProperties.getPropertyValues());
    }
    catch (const orv::Exception&)
    {
        releaseUnusedStorage(aKey);
        throw;
    }
    // Done before the count of log writes is cleared below, so that setting the collation does not
    // make a fresh document look modified.
    if (bNewDatabase && xConnection.is())
        applyDefaultCollation(xConnection);
    // Limited to the connect that starts the engine: on an engine already running the count may
    // hold real changes made through another connection, and clearing it would hide them.
    if (bEngineStarts && xConnection.is())
    {
        // What the engine and the driver wrote while opening (a new database's collation) is
        // no change of the person's: changes count from here.
        try
        {
            writeEngineLog(xConnection);
        }
        catch (const orv::Exception&)
        {
            // what stays unwritten is written by the engine's own timer, before any change
            cppo::logDroppedException();
        }
        StorageRegistry::clearLogWritten(aKey);
    }
    if (!xConnection.is())
    {
        // Nothing will ever release the entry of a connection that was not made.
        releaseUnusedStorage(aKey);
        return nullptr;
    }

    // The bridge was called with a jdbc:hsqldb: URL. Its metadata is given the embedded URL the
    // caller used, if the connection answers the tunnel id with a metadata-aware object.
    orv::Reference<lang::XOrvTunnel> xTunnel(xConnection, orv::QUERY);
    if (xTunnel.is())
    {
        auto* pMeta = reinterpret_cast<OMetaConnection*>(
            xTunnel->getSomething(OMetaConnection::getOrvTunnelImplementationId()));
        if (pMeta)
            pMeta->setURL(url);
    }
    // The driver listens to the inner connection, not the wrapper. The inner one's end arrives in
    // disposing(EventObject), which finds the record by it and releases the engine.
    orv::Reference<lang::XComponent> xComponent(xConnection, orv::QUERY);
    if (xComponent.is())
        xComponent->addEventListener(this);

    {
        // The lock covers test and creation together, so two connects at once cannot add two
        // listeners. Where no desktop is found nothing is stored, and the next connect tries
        // again.
        std::lock_guard aGuard(g_aControllerLock);
        if (!g_xTerminateListener.is())
        {
            orv::Reference<frame::XDesktop> xDesktop(
                m_xFactory->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY);
            if (xDesktop.is())
            {
                g_pController = new OConnectionController(this);
                g_xTerminateListener = g_pController;
                xDesktop->addTerminateListener(g_xTerminateListener);
            }
        }
    }

    // The wrapper gets this driver for its catalog lookups and the key for its modified state. The
    // new object is held by a reference before it is asked for XConnection.
    orv::Reference<orv::XInterface> xHold(
        static_cast<cppo::OWeakObject*>(new OHsqlConnection(this, xConnection, m_xFactory, aKey)));
    orv::Reference<qdbc::XConnection> xWrapper(xHold, orv::QUERY);
    {
        // Both objects are recorded because they are looked up by different callers: the wrapper
        // for its catalog, the inner connection for commits and disposal. The record must exist
        // before the wrapper is returned, or its table lookups would find no catalog.
        osl::MutexGuard aGuard(m_aMutex);
        ConnectionRecord aRecord;
        aRecord.innerConnection = orv::Reference<orv::XInterface>(xConnection, orv::QUERY);
        aRecord.storageKey = aKey;
        aRecord.wrapper = orv::Reference<orv::XInterface>(xWrapper, orv::QUERY);
        m_aConnections.push_back(aRecord);
    }
    // From here on the storage calls preCommit before it commits, which is how a save of the
    // document reaches the engine.
    orv::Reference<embed::XTransactionBroadcaster> xBroadcaster(xStorage, orv::QUERY);
    if (xBroadcaster.is())
        xBroadcaster->addTransactionListener(this);
    return xWrapper;
}

// Describes the settings for the embedded URL and gives an empty list for any other. The two
// marked as required are those without which connect throws.
orv::Sequence<qdbc::DriverPropertyInfo>
ODriverDelegator::getPropertyInfo(const rtl::OUString& url,
                                  const orv::Sequence<beans::PropertyValue>&)
{
    if (!acceptsURL(url))
        return {};
    auto info = [](const char16_t* pName, const char16_t* pDescription, bool bRequired,
                   const char16_t* pValue)
    {
        qdbc::DriverPropertyInfo a;
        a.Name = pName;
        a.Description = pDescription;
        a.IsRequired = bRequired;
        a.Value = pValue;
        return a;
    };
    return {info(u"Storage", u"Defines the storage where the database will be stored.", true, u""),
            info(u"URL", u"Defines the url of the data source.", true, u""),
            info(u"AutoRetrievingStatement",
                 u"Defines the statement which will be executed to retrieve auto increment values.",
                 false, u"CALL IDENTITY()")};
}

// Gives the catalog of a connection this driver made, creating it on first use and keeping it in
// the record so that later calls share it. The argument must be the wrapper that connect returned;
// a connection not on record gives null.
orv::Reference<qdbcx::XTablesSupplier>
ODriverDelegator::getDataDefinitionByConnection(const orv::Reference<qdbc::XConnection>& connection)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Checked under the mutex, so that the list is not searched after disposal has cleared it.
    connectivity::checkDisposed(rBHelper.bDisposed);
    for (ConnectionRecord& r : m_aConnections)
    {
        if (!dbtools::isSameObject(r.wrapper.get(), connection))
            continue;
        orv::Reference<qdbcx::XTablesSupplier> xCatalog(r.catalog.get(), orv::QUERY);
        if (!xCatalog.is())
        {
            xCatalog = new OHCatalog(connection);
            r.catalog = orv::Reference<orv::XInterface>(xCatalog, orv::QUERY);
        }
        return xCatalog;
    }
    return nullptr;
}

// Opens a connection of its own to reach the catalog. A URL that is not accepted throws here,
// where connect would answer null.
orv::Reference<qdbcx::XTablesSupplier>
ODriverDelegator::getDataDefinitionByURL(const rtl::OUString& url,
                                         const orv::Sequence<beans::PropertyValue>& info)
{
    if (!acceptsURL(url))
        dbtools::throwGenericSQLException(
            SharedResources().getResourceString(ResourceId::STR_URL_NOT_ACCEPTED), self());
    return getDataDefinitionByConnection(connect(url, info));
}

void ODriverDelegator::createCatalog(const orv::Sequence<beans::PropertyValue>&)
{
    dbtools::throwFeatureNotImplementedException("XCreateCatalog::createCatalog", self());
}

// Runs before the storage commits. It gets the engine's commits into the storage's files first, so
// that the saved document holds them.
void ODriverDelegator::preCommit(const lang::EventObject& aEvent)
{
    osl::MutexGuard aGuard(m_aMutex);
    orv::Reference<embed::XStorage> xStorage(aEvent.Source, orv::QUERY);
    // The event names only the storage, so the key is looked up from it. A storage that is not
    // registered has no engine behind it and needs nothing.
    const rtl::OUString aKey = StorageRegistry::findKeyOfStorage(xStorage);
    if (aKey.isEmpty())
        return;
    // One connection is enough: the log belongs to the engine, which the connections on a key
    // share, so the loop ends with the first record that matches.
    for (ConnectionRecord& r : m_aConnections)
    {
        if (r.storageKey != aKey)
            continue;
        try
        {
            orv::Reference<qdbc::XConnection> xConnection(r.innerConnection.get(), orv::QUERY);
            if (!xConnection.is())
                return;
            // A connection with auto-commit off holds its user's transaction: committing it
            // here would make a save commit work its user may still roll back (and every
            // connection has a driver of its own, so each would be committed).
            if (xConnection->getAutoCommit())
            {
                // The commit is made with auto-commit off and the setting is then put back, so the
                // connection leaves here in the mode it came with.
                xConnection->setAutoCommit(false);
                xConnection->commit();
                xConnection->setAutoCommit(true);
            }
            // The write-out comes before the count is cleared: the other way round, what it writes
            // would count as a change and the document would look modified right after a save.
            writeEngineLog(xConnection);
            // The storage keeps all the engine wrote: the database is as saved.
            StorageRegistry::clearLogWritten(aKey);
        }
        catch (const orv::Exception&)
        {
            // The storage commits what the engine wrote so far; the engine's log covers the rest.
            cppo::logDroppedException();
        }
        return;
    }
}

// Receives the end of either object the driver listens to. A connection is matched by identity
// with the inner one on record, a storage by its key. A source that matches nothing is ignored.
void ODriverDelegator::disposing(const lang::EventObject& Source)
{
    osl::MutexGuard aGuard(m_aMutex);
    orv::Reference<qdbc::XConnection> xConnection(Source.Source, orv::QUERY);
    if (xConnection.is())
    {
        for (auto it = m_aConnections.begin(); it != m_aConnections.end(); ++it)
        {
            if (dbtools::isSameObject(it->innerConnection.get(), Source.Source))
            {
                // releaseEngine may erase this record, which makes the iterator invalid, so the
                // method returns at once and the loop does not go on. The same holds for the
                // storage case below.
                releaseEngine(it);
                return;
            }
        }
        return;
    }
    orv::Reference<embed::XStorage> xStorage(Source.Source, orv::QUERY);
    if (!xStorage.is())
        return;
    const rtl::OUString aKey = StorageRegistry::findKeyOfStorage(xStorage);
    if (aKey.isEmpty())
        return;
    // Releases the first record on this key. releaseEngine itself asks the engine whether other
    // sessions are still open.
    for (auto it = m_aConnections.begin(); it != m_aConnections.end(); ++it)
    {
        if (it->storageKey == aKey)
        {
            releaseEngine(it);
            return;
        }
    }
}

// Takes back the registration of a connect that produced no connection. Suppose a document is
// already open and a second connect on its storage fails: the first connection's record carries
// the same key, so the entry must stay for the engine still using it.
void ODriverDelegator::releaseUnusedStorage(const rtl::OUString& rKey)
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        for (const ConnectionRecord& r : m_aConnections)
            if (r.storageKey == rKey)
                return; // a connection already open on the storage keeps its entry
    }
    StorageRegistry::removeStorage(rKey, nullptr);
}

// Shuts the engine down if this was its last session, then drops the storage's registration and
// the record. Callers hold m_aMutex and must not use the iterator afterwards.
void ODriverDelegator::releaseEngine(std::vector<ConnectionRecord>::iterator it)
{
    // True unless the engine says otherwise, so a connection that gives no statement, or a query
    // that fails, still has its storage entry removed.
    bool bLastOne = true;
    try
    {
        orv::Reference<qdbc::XConnection> xConnection(it->innerConnection.get(), orv::QUERY);
        orv::Reference<qdbc::XStatement> xStatement =
            xConnection.is() ? xConnection->createStatement() : nullptr;
        if (xStatement.is())
        {
            orv::Reference<qdbc::XRow> xRow(
                xStatement->executeQuery(u"SELECT COUNT(*) FROM INFORMATION_SCHEMA.SYSTEM_SESSIONS "
                                         u"WHERE USER_NAME ='SA'"),
                orv::QUERY);
            orv::Reference<qdbc::XResultSet> xResult(xRow, orv::QUERY);
            // The session asking is counted as well: 1 means nobody else is connected, while 2
            // means another connection remains and both engine and storage entry must stay.
            if (xRow.is() && xResult.is() && xResult->next())
                bLastOne = xRow->getInt(1) == 1;
            if (bLastOne)
                xStatement->execute(u"SHUTDOWN");
        }
    }
    catch (const orv::Exception&)
    {
        // An engine that cannot answer is treated as having no other users.
        cppo::logDroppedException();
    }
    // Comes after the shutdown, because the engine writes its last files through the storage found
    // by this key. The key is also read before the record holding it is erased.
    if (bLastOne)
        StorageRegistry::removeStorage(it->storageKey, nullptr);
    // While all connections are being closed, disposeInnerConnections is walking this very list,
    // and erasing from it would invalidate that loop. Its callers clear the list themselves.
    if (!m_bInShutDownConnections)
        m_aConnections.erase(it);
}

// Ends the inner connections one after another. Both callers hold the mutex and set
// m_bInShutDownConnections first, since every disposal comes back into this driver and must leave
// the list unchanged.
void ODriverDelegator::disposeInnerConnections(bool bStopAtError)
{
    for (const ConnectionRecord& r : m_aConnections)
    {
        try
        {
            orv::Reference<lang::XComponent> xComponent(r.innerConnection.get(), orv::QUERY);
            if (xComponent.is())
                xComponent->dispose();
        }
        catch (const orv::Exception&)
        {
            // The connections not disposed here close when their users let go of them.
            if (bStopAtError)
                return;
        }
    }
}

// Called by the controller when the office ends. A connection that fails to close does not keep
// the others open, hence false. The disposals re-enter disposing(EventObject) on the same thread,
// which works because an osl mutex may be locked again by its owner.
void ODriverDelegator::closeAllConnections()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_bInShutDownConnections = true;
    // Each disposal comes back to disposing() and shuts its engine down; the list stays whole.
    disposeInnerConnections(false);
    m_aConnections.clear();
}

// Ends the driver itself. Unlike closeAllConnections it stops at the first connection that fails
// to dispose; the list is emptied either way, and the base class is told last.
void ODriverDelegator::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_bInShutDownConnections = true;
    disposeInnerConnections(true);
    m_aConnections.clear();
    m_aConnections.shrink_to_fit();
    cppo::WeakComponentImplHelperBase::disposing();
}

} // namespace connectivity::hsqldb
