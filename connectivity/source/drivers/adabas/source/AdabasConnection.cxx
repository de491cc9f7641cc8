// An Adabas connection: an ODBC connection with the Adabas catalog, statements and the client's
// ODBC 2 date forms.
#include <adabas/AdabasCatalog.hxx>
#include <adabas/AdabasConnection.hxx>
#include <adabas/AdabasDriver.hxx>
#include <adabas/AdabasHelpers.hxx>
#include <adabas/AdabasStatements.hxx>

#include <odbc/ODriver.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sqliterator.hxx>
#include <dbcommon/sqlparse.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/tunnel.hxx>
#include <osl/thread.h>

#include <algorithm>
#include <cstring>

namespace connectivity::adabas
{

OAdabasConnection::OAdabasConnection(SQLHANDLE hEnvironment, odbc::ODBCDriver* pDriver)
    : odbc::OConnection(hEnvironment, pDriver)
{
    // The Adabas client speaks the ODBC 2 date forms; the driver is never asked.
    m_bUseOldDateFormat = true;
}

orv::Sequence<sal_Int8> OAdabasConnection::getOrvTunnelImplementationId()
{
    // The id is made once per process. It must stay the same between calls, because
    // ODriver::getDataDefinitionByConnection passes it to getSomething to find out whether a
    // connection is one of these.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 OAdabasConnection::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    // A zero result means the id was not this class's own, and the question goes on to the base
    // class.
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return OMetaConnection::getSomething(rId);
}

// Allocates the connection handle, reads the connection properties and leaves the connecting to
// OpenConnection, whose return code it passes on. Property names must match in exact case here,
// whereas fillDatabaseDescriptor ignores case.
SQLRETURN OAdabasConnection::Construct(const rtl::OUString& rURL,
                                       const orv::Sequence<beans::PropertyValue>& rInfo)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Cleared first, so that the test after AllocHandle sees a null handle if the call stored
    // nothing.
    m_aConnectionHandle = SQL_NULL_HANDLE;
    setURL(rURL);
    setConnectionInfo(rInfo);

    ODBC_CALL(this, AllocHandle, SQL_HANDLE_DBC, m_pDriverHandleCopy, &m_aConnectionHandle);
    if (!m_aConnectionHandle)
        throw qdbc::SQLException(rtl::OUString(), orv::Reference<orv::XInterface>(),
                                 rtl::OUString(), 0, orv::Any());

    rtl::OUString aDSN = dataSourceOfURL(rURL);
    // The login timeout stays at 20 unless the Timeout property holds an integer of at most 32
    // bits.
    sal_Int32 nTimeOut = 20;
    rtl::OUString aUser, aPassword, aHostName;
    for (const beans::PropertyValue& rProp : rInfo)
    {
        const rtl::OUString& rName = rProp.Name;
        if (rName == u"Timeout")
            integerOf32Bits(rProp.Value, nTimeOut);
        else if (rName == u"user")
            rProp.Value >>= aUser;
        else if (rName == u"password")
            rProp.Value >>= aPassword;
        else if (rName == u"HostName")
            rProp.Value >>= aHostName;
        else if (rName == u"CharSet")
        {
            rtl::OUString aIana;
            rProp.Value >>= aIana;
            OCharsetMap aMap;
            auto it = aMap.find(aIana);
            // An unknown character set falls back to the encoding of the current thread. The loop
            // ends before OpenConnection turns the texts into bytes, so the place of CharSet among
            // the properties does not matter.
            setTextEncoding(it != aMap.end() ? it->getEncoding() : osl_getThreadTextEncoding());
        }
    }
    m_sUser = aUser;
    // With the host "srv" and the data source "MYDB" the name passed to Connect is "srv:MYDB".
    if (!aHostName.isEmpty())
        aDSN = aHostName + u":" + aDSN;
    return OpenConnection(aDSN, nTimeOut, aUser, aPassword);
}

// Converts the three texts with the connection's encoding and connects. The connection counts as
// open, and m_bClosed turns false, unless Connect gives SQL_ERROR or SQL_NO_DATA; ODriver::connect
// turns both codes into exceptions.
SQLRETURN OAdabasConnection::OpenConnection(const rtl::OUString& rDSN, sal_Int32 nTimeOut,
                                            const rtl::OUString& rUser,
                                            const rtl::OUString& rPassword)
{
    if (!m_aConnectionHandle)
        return SQL_ERROR;
    const rtl::OString aDSN = odbc::OTools::toBytes(rDSN, getTextEncoding());
    const rtl::OString aUser = odbc::OTools::toBytes(rUser, getTextEncoding());
    const rtl::OString aPassword = odbc::OTools::toBytes(rPassword, getTextEncoding());

    SQLCHAR aDSNBuf[4096] = {};
    SQLCHAR aUserBuf[20] = {};
    SQLCHAR aPasswordBuf[20] = {};
    // The limits count bytes after the conversion, not characters. Connect gets explicit lengths,
    // so a user name of 20 bytes may fill its buffer without a terminator.
    const std::size_t nDSN = std::min<std::size_t>(std::size_t(aDSN.getLength()), 2048);
    const std::size_t nUser = std::min<std::size_t>(std::size_t(aUser.getLength()), 20);
    const std::size_t nPassword = std::min<std::size_t>(std::size_t(aPassword.getLength()), 20);
    std::memcpy(aDSNBuf, aDSN.getStr(), nDSN);
    std::memcpy(aUserBuf, aUser.getStr(), nUser);
    std::memcpy(aPasswordBuf, aPassword.getStr(), nPassword);

    // ODBC applies the login timeout while connecting, so it has to be set before Connect.
    ODBC_CALL(this, SetConnectAttr, m_aConnectionHandle, SQL_ATTR_LOGIN_TIMEOUT,
              reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(nTimeOut)), SQL_IS_INTEGER);
    SQLRETURN nRet = ODBC_CALL(this, Connect, m_aConnectionHandle, aDSNBuf, SQLSMALLINT(nDSN),
                               aUserBuf, SQLSMALLINT(nUser), aPasswordBuf, SQLSMALLINT(nPassword));
    if (nRet != SQL_ERROR && nRet != SQL_NO_DATA)
    {
        m_bClosed = false;
        ODBC_CALL(this, SetConnectAttr, m_aConnectionHandle, SQL_ATTR_AUTOCOMMIT,
                  reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_INTEGER);
    }
    return nRet;
}

odbc::OConnection* OAdabasConnection::cloneConnection()
{
    // The clone shares the environment handle and the driver but is not connected here; that takes
    // a call of Construct.
    return new OAdabasConnection(m_pDriverHandleCopy, m_pDriver);
}

orv::Reference<qdbc::XStatement> OAdabasConnection::createStatement()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The statement is held by a reference before addStatement sees it, so it cannot be destroyed
    // during the registration.
    orv::Reference<qdbc::XStatement> xStatement = new OAdabasStatement(this);
    addStatement(xStatement);
    return xStatement;
}

orv::Reference<qdbc::XPreparedStatement>
OAdabasConnection::prepareStatement(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The type information is read when the first statement is prepared and then reused, as each
    // prepared statement takes it in its constructor.
    if (m_aTypeInfo.empty())
        buildTypeInfo();
    // The constructor calls back into createSelectColumns and so into getTablesSupplier, which
    // locks m_aMutex again; this works because an osl::Mutex is recursive.
    orv::Reference<qdbc::XPreparedStatement> xStatement =
        new OAdabasPreparedStatement(this, m_aTypeInfo, sql);
    addStatement(xStatement);
    return xStatement;
}

orv::Reference<qdbc::XDatabaseMetaData> OAdabasConnection::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Only a weak reference is kept: callers share one object while somebody holds it, and a new
    // one is made after the last holder lets go. A strong reference could form a cycle with the
    // connection.
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xMetaData.get();
    if (!xMeta.is())
    {
        xMeta = new OAdabasDatabaseMetaData(m_aConnectionHandle, this);
        m_xMetaData = xMeta;
    }
    return xMeta;
}

// Gives the catalog that is still alive or makes a new one, held weakly like the metadata. The
// driver's data definition calls and createSelectColumns both get their catalog here.
orv::Reference<qdbcxapi::XTablesSupplier> OAdabasConnection::getTablesSupplier()
{
    osl::MutexGuard aGuard(m_aMutex);
    orv::Reference<qdbcxapi::XTablesSupplier> xCatalog = m_xCatalog.get();
    if (!xCatalog.is())
    {
        xCatalog = new OAdabasCatalog(m_aConnectionHandle, this);
        m_xCatalog = xCatalog;
    }
    return xCatalog;
}

// Parses the statement and resolves its select columns against the catalog's tables. Text that
// does not parse gives an empty result instead of an error, and the result set metadata then asks
// the ODBC driver.
OSelectColumns OAdabasConnection::createSelectColumns(const rtl::OUString& rSql)
{
    OSQLParser aParser;
    rtl::OUString aError;
    std::unique_ptr<OSQLParseNode> pTree = aParser.parseTree(aError, rSql, false);
    if (!pTree)
        return OSelectColumns();
    orv::Reference<qdbcxapi::XTablesSupplier> xSupplier = getTablesSupplier();
    orv::Reference<container::XNameAccess> xTables = xSupplier->getTables();
    // The iterator works on the parser and the tree, so both are declared before it and outlive
    // it.
    OSQLParseTreeIterator aIterator(this, xTables, aParser, pTree.get());
    aIterator.traverseAll();
    return aIterator.getSelectColumns();
}

void OAdabasConnection::disposing()
{
    {
        // The catalog was built on the connection handle, so it is disposed before the base class
        // closes down. The inner block releases the lock before the base class call.
        osl::MutexGuard aGuard(m_aMutex);
        orv::Reference<lang::XComponent> xCatalog(m_xCatalog.get(), orv::QUERY);
        if (xCatalog.is())
            xCatalog->dispose();
        m_xCatalog = orv::WeakReference<qdbcxapi::XTablesSupplier>();
    }
    odbc::OConnection::disposing();
}

} // namespace connectivity::adabas
