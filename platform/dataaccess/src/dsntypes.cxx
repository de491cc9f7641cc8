// The kinds of data source and their URL prefixes, as the drivers of this office accept them.
#include <dataaccess/dsntypes.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <orv/Sequence.hxx>
#include <osl/mutex.hxx>

#include <algorithm>
#include <vector>

namespace dataaccess
{

namespace
{
// Finds the kind of a data source from the prefix of its URL and answers questions about the
// kinds. findType is the core: it looks through the fixed table and the list of user-defined kinds
// and keeps the longest prefix that fits, and getType, cutPrefix and extractHostNamePort build on
// it. The user-defined kinds live in one list shared by all ODsnTypeCollection objects, behind a
// mutex, and a kind's number follows from its position in that list. initUserDriverTypes empties
// the list and fills it again from the configuration.
struct KnownType
{
    DATASOURCE_TYPE eType;
    const char16_t* pPrefix;
};

// User-defined kinds (25 to 34) have no prefix until a dialog registers one.
constexpr KnownType KNOWN_TYPES[] = {
    {DST_MSACCESS, u"qdbc:ado:access:PROVIDER=Microsoft.Jet.OLEDB.4.0;DATA SOURCE="},
    {DST_MYSQL_ODBC, u"qdbc:mysql:odbc:"},
    {DST_MYSQL_JDBC, u"qdbc:mysql:jdbc:"},
    {DST_ORACLE_JDBC, u"jdbc:oracle:thin:"},
    {DST_ADABAS, u"qdbc:adabas:"},
    {DST_CALC, u"qdbc:kolv:"},
    {DST_DBASE, u"qdbc:dbase:"},
    {DST_FLAT, u"qdbc:flat:"},
    {DST_JDBC, u"jdbc:"},
    {DST_ODBC, u"qdbc:odbc:"},
    {DST_ADO, u"qdbc:ado:"},
    {DST_MOZILLA, u"qdbc:address:mozilla:"},
    {DST_THUNDERBIRD, u"qdbc:address:thunderbird:"},
    {DST_LDAP, u"qdbc:address:ldap:"},
    {DST_OUTLOOK, u"qdbc:address:outlook"},
    {DST_OUTLOOKEXP, u"qdbc:address:outlookexp"},
    {DST_EVOLUTION, u"qdbc:address:evolution:local"},
    {DST_EVOLUTION_GROUPWISE, u"qdbc:address:evolution:groupwise"},
    {DST_EVOLUTION_LDAP, u"qdbc:address:evolution:ldap"},
    {DST_KAB, u"qdbc:address:kab"},
    {DST_MACAB, u"qdbc:address:macab"},
    {DST_MSACCESS_2007, u"qdbc:ado:access:Provider=Microsoft.ACE.OLEDB.12.0;DATA SOURCE="},
    {DST_EMBEDDED_HSQLDB, u"qdbc:embedded:hsqldb"},
    {DST_MYSQL_NATIVE, u"qdbc:mysqlc:"},
};

struct UserType
{
    rtl::OUString aPrefix;
    rtl::OUString aName;
};

// Guards userTypes(), which hands out a reference to the list itself: take this mutex before
// calling it and hold it while the reference is in use.
osl::Mutex& userTypesMutex()
{
    static osl::Mutex s_aMutex;
    return s_aMutex;
}

// The user-defined kinds, the first being DST_USERDEFINE1.
std::vector<UserType>& userTypes()
{
    static std::vector<UserType> s_aTypes;
    return s_aTypes;
}

struct FoundType
{
    DATASOURCE_TYPE eType = DST_UNKNOWN;
    sal_Int32 nPrefixLength = 0;
};

FoundType findType(const rtl::OUString& rURL)
{
    FoundType aBest;
    const auto consider = [&](DATASOURCE_TYPE eType, const rtl::OUString& rPrefix)
    {
        // Only a longer prefix replaces the one found so far. With jdbc:oracle:thin:@db:1521:XE
        // the 17 characters of the Oracle prefix win over the 5 of jdbc:, whichever comes first.
        // At equal length the earlier candidate stays, so the fixed kinds, considered first, go
        // before user-defined ones.
        if (rPrefix.getLength() > aBest.nPrefixLength && rURL.startsWithIgnoreAsciiCase(rPrefix))
            aBest = {eType, rPrefix.getLength()};
    };
    for (const KnownType& r : KNOWN_TYPES)
        consider(r.eType, rtl::OUString(r.pPrefix));
    osl::MutexGuard aGuard(userTypesMutex());
    for (std::size_t i = 0; i < userTypes().size(); ++i)
        consider(DATASOURCE_TYPE(DST_USERDEFINE1 + i), userTypes()[i].aPrefix);
    return aBest;
}

struct TypeName
{
    DATASOURCE_TYPE eType;
    const char16_t* pName;
};

// Has an entry for each kind in KNOWN_TYPES. A kind added there needs one here too, or
// getTypeDisplayName gives an empty text for it.
constexpr TypeName TYPE_NAMES[] = {
    {DST_MSACCESS, u"Microsoft Access"},
    {DST_MYSQL_ODBC, u"MySQL (ODBC)"},
    {DST_MYSQL_JDBC, u"MySQL (JDBC)"},
    {DST_ORACLE_JDBC, u"Oracle JDBC"},
    {DST_ADABAS, u"Adabas D"},
    {DST_CALC, u"Spreadsheet"},
    {DST_DBASE, u"dBASE"},
    {DST_FLAT, u"Text"},
    {DST_JDBC, u"JDBC"},
    {DST_ODBC, u"ODBC"},
    {DST_ADO, u"ADO"},
    {DST_MOZILLA, u"Mozilla Address Book"},
    {DST_THUNDERBIRD, u"Thunderbird Address Book"},
    {DST_LDAP, u"LDAP Address Book"},
    {DST_OUTLOOK, u"Outlook Address Book"},
    {DST_OUTLOOKEXP, u"Windows Address Book"},
    {DST_EVOLUTION, u"Evolution Local"},
    {DST_EVOLUTION_GROUPWISE, u"Groupwise"},
    {DST_EVOLUTION_LDAP, u"Evolution LDAP"},
    {DST_KAB, u"KDE Address Book"},
    {DST_MACAB, u"Mac OS X Address Book"},
    {DST_MSACCESS_2007, u"Microsoft Access 2007"},
    {DST_EMBEDDED_HSQLDB, u"Embedded database"},
    {DST_MYSQL_NATIVE, u"MySQL (native)"},
};

constexpr char16_t USER_DRIVERS[] = u"/org.lumivex.Office.DataAccess/UserDefinedDriverSettings";

/** Host and port of "host[:port]"; a port of digits only, and a host given alone when the
    text after the colon is not one. */
void splitHostAndPort(const rtl::OUString& rText, rtl::OUString& rHost, sal_Int32& rPort)
{
    // The last colon splits the text: db:3306 gives host db and port 3306, while db:x is a host as
    // a whole. At most nine digits keep the number within sal_Int32. An output the text has
    // nothing for stays as it was.
    const sal_Int32 nColon = rText.lastIndexOf(':');
    const rtl::OUString aPort = nColon < 0 ? rtl::OUString() : rText.copy(nColon + 1);
    const bool bDigits = !aPort.isEmpty() && aPort.getLength() <= 9 &&
                         std::all_of(aPort.getStr(), aPort.getStr() + aPort.getLength(),
                                     [](sal_Unicode c) { return c >= '0' && c <= '9'; });
    const rtl::OUString aHost = bDigits ? rText.copy(0, nColon) : rText;
    if (!aHost.isEmpty())
        rHost = aHost;
    if (bDigits)
        rPort = aPort.toInt32();
}
} // namespace

// Writes only what the URL contains, so the caller sets the three outputs to its defaults
// beforehand. Kinds without a case here change none of them.
void ODsnTypeCollection::extractHostNamePort(const rtl::OUString& rURL,
                                             rtl::OUString& rDatabaseName, rtl::OUString& rHostName,
                                             sal_Int32& rPort) const
{
    const DATASOURCE_TYPE eType = getType(rURL);
    const rtl::OUString aRest = cutPrefix(rURL);
    switch (eType)
    {
    case DST_MYSQL_JDBC:
    case DST_MYSQL_NATIVE:
    {
        // db:3306/shop gives database shop, host db and port 3306. Without a slash, or with
        // nothing after it, the database name stays as passed in.
        const sal_Int32 nSlash = aRest.indexOf('/');
        if (nSlash >= 0 && nSlash + 1 < aRest.getLength())
            rDatabaseName = aRest.copy(nSlash + 1);
        splitHostAndPort(nSlash < 0 ? aRest : aRest.copy(0, nSlash), rHostName, rPort);
        break;
    }
    case DST_ORACLE_JDBC:
    {
        if (!aRest.startsWith("@"))
            break;
        // "@host:port:name": the name follows the last colon
        const rtl::OUString aBody = aRest.copy(1);
        // With @db:1521:XE the last colon splits off XE and leaves db:1521 for splitHostAndPort.
        // Without any colon the body is a host alone.
        const sal_Int32 nLast = aBody.lastIndexOf(':');
        if (nLast < 0)
        {
            splitHostAndPort(aBody, rHostName, rPort);
            break;
        }
        if (nLast + 1 < aBody.getLength())
            rDatabaseName = aBody.copy(nLast + 1);
        splitHostAndPort(aBody.copy(0, nLast), rHostName, rPort);
        break;
    }
    case DST_LDAP:
    {
        // the server is the URL's database: what stays of the URL once the port is split off
        rtl::OUString aHost;
        // Goes into a local first, so that an address without a host leaves both the host and the
        // database name alone; server:389 sets both to server.
        splitHostAndPort(aRest, aHost, rPort);
        if (!aHost.isEmpty())
            rDatabaseName = rHostName = aHost;
        break;
    }
    case DST_ADABAS:
    {
        // Here the host stands before the database: srv:SALES gives both, SALES alone only the
        // database name.
        const sal_Int32 nColon = aRest.indexOf(':');
        if (nColon < 0)
        {
            if (!aRest.isEmpty())
                rDatabaseName = aRest;
            break;
        }
        if (nColon > 0)
            rHostName = aRest.copy(0, nColon);
        if (nColon + 1 < aRest.getLength())
            rDatabaseName = aRest.copy(nColon + 1);
        break;
    }
    default:
        break;
    }
}

DATASOURCE_TYPE ODsnTypeCollection::getType(const rtl::OUString& rURL) const
{
    return findType(rURL).eType;
}

rtl::OUString ODsnTypeCollection::getDatasourcePrefix(DATASOURCE_TYPE eType) const
{
    for (const KnownType& r : KNOWN_TYPES)
        if (r.eType == eType)
            return rtl::OUString(r.pPrefix);
    osl::MutexGuard aGuard(userTypesMutex());
    // For a kind below DST_USERDEFINE1 this wraps to a huge number, which the condition below
    // rejects before it can serve as an index. The prefix is copied into the result while the
    // guard still holds the list.
    const std::size_t nUser = std::size_t(eType - DST_USERDEFINE1);
    if (eType >= DST_USERDEFINE1 && nUser < userTypes().size())
        return userTypes()[nUser].aPrefix;
    return rtl::OUString();
}

rtl::OUString ODsnTypeCollection::cutPrefix(const rtl::OUString& rURL) const
{
    const FoundType aType = findType(rURL);
    // A URL of unknown kind comes back whole. The stored prefix's length fits the URL's own
    // spelling too, since they differ at most in ASCII case: JDBC:x leaves x.
    return aType.eType != DST_UNKNOWN ? rURL.copy(aType.nPrefixLength) : rURL;
}

rtl::OUString ODsnTypeCollection::getTypeDisplayName(DATASOURCE_TYPE eType) const
{
    for (const TypeName& r : TYPE_NAMES)
        if (r.eType == eType)
            return rtl::OUString(r.pName);
    osl::MutexGuard aGuard(userTypesMutex());
    const std::size_t nUser = std::size_t(eType - DST_USERDEFINE1);
    if (eType >= DST_USERDEFINE1 && nUser < userTypes().size())
        return userTypes()[nUser].aName;
    return rtl::OUString();
}

// Returns the new kind, or DST_UNKNOWN when the prefix is empty or taken, or all user-defined
// kinds are in use. Only an equal prefix counts as taken: a longer one such as jdbc:foo: is
// accepted and then wins over jdbc: in findType.
DATASOURCE_TYPE ODsnTypeCollection::registerUserDriverType(const rtl::OUString& rPrefix,
                                                           const rtl::OUString& rDisplayName)
{
    const rtl::OUString aPrefix = rPrefix.trim();
    if (aPrefix.isEmpty())
        return DST_UNKNOWN;
    // a prefix another kind has would take that kind's documents over
    for (const KnownType& r : KNOWN_TYPES)
        if (aPrefix.equalsIgnoreAsciiCase(rtl::OUString(r.pPrefix)))
            return DST_UNKNOWN;
    // Held from the count to the push_back, so two threads cannot both take the last place or
    // enter the same prefix.
    osl::MutexGuard aGuard(userTypesMutex());
    std::vector<UserType>& rTypes = userTypes();
    // With the kinds 25 to 34 this is 34 - 25 + 1, ten places.
    if (rTypes.size() >= std::size_t(DST_USERDEFINE10 - DST_USERDEFINE1 + 1))
        return DST_UNKNOWN;
    for (const UserType& r : rTypes)
        if (aPrefix.equalsIgnoreAsciiCase(r.aPrefix))
            return DST_UNKNOWN;
    const rtl::OUString aName = rDisplayName.trim();
    rTypes.push_back({aPrefix, aName.isEmpty() ? aPrefix : aName});
    return DATASOURCE_TYPE(DST_USERDEFINE1 + rTypes.size() - 1);
}

// Numbers handed out earlier lose their meaning here: the next registrations start again at
// DST_USERDEFINE1.
void ODsnTypeCollection::clearUserDriverTypes()
{
    osl::MutexGuard aGuard(userTypesMutex());
    userTypes().clear();
}

void ODsnTypeCollection::initUserDriverTypes(
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
{
    namespace orv = com::tav::quor::orv;
    namespace lang = com::tav::quor::lang;
    namespace beans = com::tav::quor::beans;
    namespace container = com::tav::quor::container;
    // Cleared first, so that without a service factory or a readable configuration no kinds from
    // an earlier call remain.
    clearUserDriverTypes();
    if (!xORB.is())
        return;
    try
    {
        const orv::Reference<lang::XMultiServiceFactory> xProvider(
            xORB->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"), orv::QUERY);
        if (!xProvider.is())
            return;
        const orv::Any aPath(beans::PropertyValue(u"nodepath", 0,
                                                  orv::Any(rtl::OUString(USER_DRIVERS)),
                                                  beans::PropertyState_DIRECT_VALUE));
        const orv::Reference<container::XNameAccess> xDrivers(
            xProvider->createInstanceWithArguments(
                rtl::OUString(u"com.tav.quor.configuration.ConfigurationAccess"),
                orv::Sequence<orv::Any>(&aPath, 1)),
            orv::QUERY);
        if (!xDrivers.is())
            return;
        const orv::Sequence<rtl::OUString> aNames = xDrivers->getElementNames();
        std::vector<rtl::OUString> aSorted(aNames.begin(), aNames.end());
        // Kinds are numbered in the order of registration; sorting by node name gives the same
        // configuration the same numbers whatever order getElementNames returns.
        std::sort(aSorted.begin(), aSorted.end());
        for (const rtl::OUString& rName : aSorted)
        {
            const orv::Reference<container::XNameAccess> xDriver(xDrivers->getByName(rName),
                                                                 orv::QUERY);
            if (!xDriver.is())
                continue;
            rtl::OUString aPrefix, aDisplay;
            xDriver->getByName(u"DriverDsnPrefix") >>= aPrefix;
            xDriver->getByName(u"DriverTypeDisplayName") >>= aDisplay;
            // A refused driver takes no place and the next one moves up; those registered before
            // an exception stay.
            registerUserDriverType(aPrefix, aDisplay);
        }
    }
    catch (const orv::Exception&)
    {
        // a configuration that cannot be read offers no user-defined drivers
        cppo::logDroppedException();
    }
}

bool ODsnTypeCollection::isFileSystemBased(DATASOURCE_TYPE eType) const
{
    switch (eType)
    {
    case DST_MSACCESS:
    case DST_MSACCESS_2007:
    case DST_CALC:
    case DST_DBASE:
    case DST_FLAT:
        return true;
    default:
        return false;
    }
}

// Includes every kind isFileSystemBased accepts. A new kind answers false until it is listed here.
bool ODsnTypeCollection::supportsBrowsing(DATASOURCE_TYPE eType) const
{
    switch (eType)
    {
    case DST_MSACCESS:
    case DST_MSACCESS_2007:
    case DST_MYSQL_ODBC:
    case DST_ADABAS:
    case DST_CALC:
    case DST_DBASE:
    case DST_FLAT:
    case DST_ODBC:
    case DST_ADO:
    case DST_MOZILLA:
    case DST_THUNDERBIRD:
        return true;
    default:
        return false;
    }
}

} // namespace dataaccess
