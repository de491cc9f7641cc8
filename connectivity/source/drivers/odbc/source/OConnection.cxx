// One open ODBC connection: the connect string, the connection's settings and its statement
// handles.
#include <odbc/OConnection.hxx>
#include <cppo/exception.hxx>
#include <odbc/ODatabaseMetaData.hxx>
#include <odbc/ODriver.hxx>
#include <odbc/OPreparedStatement.hxx>
#include <odbc/OStatement.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/rowvalue.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <osl/thread.h>
#include <rtl/ustrbuf.hxx>

#include <vector>

namespace connectivity::odbc
{

// Opens and runs one ODBC connection for a driver object, which it keeps acquired for its whole
// life. Construct() must come first: it allocates the connection handle, turns the properties into
// settings and a connect string, and lets OpenConnection() connect. Statement handles come from
// createStatementHandle() and go back through freeStatementHandle(); past the driver's statement
// limit a handle lives on a cloned child connection held in m_aConnections. Methods that hold
// m_aMutex call others that lock it again, so it has to be re-entrant. disposing() disconnects,
// and the destructor frees the handle afterwards.
OConnection::OConnection(SQLHANDLE hEnvironment, ODBCDriver* pDriver)
    : OSubComponent<OConnection, OMetaConnection_BASE>(static_cast<qdbc::XDriver*>(pDriver), this),
      m_pDriver(pDriver), m_pDriverHandleCopy(hEnvironment)
{
    // Balanced by the release() that ends the destructor, so the driver outlives this connection.
    m_pDriver->acquire();
    // Drivers of today speak UTF-8 through the narrow entry points.
    setTextEncoding(RTL_TEXTENCODING_UTF8);
}

OConnection::~OConnection()
{
    // An owner may drop its last reference without calling close(); the disconnect in disposing()
    // must still happen before the handle is freed below.
    if (!rBHelper.bDisposed && !rBHelper.bInDispose)
    {
        // The reference count is already zero here. Without this extra reference, a temporary
        // reference taken and dropped during dispose() would bring it back to zero and start the
        // destructor a second time.
        acquire();
        dispose();
    }
    // ODBC frees a connection handle only once it is disconnected, so this has to follow
    // dispose(). The handle is null when Construct() was never called or could not allocate one.
    if (m_aConnectionHandle)
    {
        ODBC_CALL(this, FreeHandle, SQL_HANDLE_DBC, m_aConnectionHandle);
        m_aConnectionHandle = SQL_NULL_HANDLE;
    }
    // Comes last, because getOdbcFunction() looks up its entry points through m_pDriver.
    m_pDriver->release();
}

void OConnection::release() noexcept
{
    relase_ChildImpl();
}

OdbcEntryPoint OConnection::getOdbcFunction(OdbcFunctionId nId) const
{
    return m_pDriver->getOdbcFunction(nId);
}

// The test looks at the disposed flag alone, the same one that isClosed() returns. m_bClosed,
// which tells disposing() whether there is something to disconnect, plays no part in it.
void OConnection::checkOpen()
{
    connectivity::checkDisposed(rBHelper.bDisposed);
}

// Wraps a value in braces when it holds a character that would end or confuse an attribute of the
// connect string. For example, a;b becomes {a;b}, while a plain value such as ann, or an empty
// one, comes back unchanged.
rtl::OUString OConnection::quoteConnectValue(const rtl::OUString& rValue)
{
    bool bQuote = false;
    for (sal_Int32 i = 0; i < rValue.getLength(); ++i)
        if (rValue[i] == ';' || rValue[i] == '{' || rValue[i] == '}')
            bQuote = true;
    // Blanks at either end also need the braces to count as part of the value. The length test
    // comes first because rValue[0] must not be read on an empty string.
    if (rValue.getLength() > 0 && (rValue[0] == ' ' || rValue[rValue.getLength() - 1] == ' '))
        bQuote = true;
    if (!bQuote)
        return rValue;
    rtl::OUStringBuffer aBuf;
    aBuf.append(u'{');
    for (sal_Int32 i = 0; i < rValue.getLength(); ++i)
    {
        // A closing brace inside the value is doubled, or it would end the quoted part early: a}b
        // becomes {a}}b}. An opening brace needs no doubling.
        aBuf.append(rValue[i]);
        if (rValue[i] == '}')
            aBuf.append(u'}');
    }
    aBuf.append(u'}');
    return aBuf.makeStringAndClear();
}

// Puts the connect string together from the URL and the properties it knows, in the order in which
// rInfo lists them. Properties with other names are passed over here; Construct() reads several of
// them itself.
rtl::OUString OConnection::buildConnectString(const rtl::OUString& rURL,
                                              const orv::Sequence<beans::PropertyValue>& rInfo)
{
    // The data source name is what follows the second colon. In qdbc:odbc:Sales the colons are at
    // 4 and 9, so the copy starts at 10 and gives Sales. A URL with fewer than two colons is taken
    // whole as the name.
    sal_Int32 nFirst = rURL.indexOf(':');
    sal_Int32 nSecond = nFirst >= 0 ? rURL.indexOf(':', nFirst + 1) : -1;
    rtl::OUString aDSN = nSecond >= 0 ? rURL.copy(nSecond + 1) : rURL;
    rtl::OUStringBuffer aBuf;
    aBuf.append(u"DSN=");
    aBuf.append(aDSN);
    for (const beans::PropertyValue& rProp : rInfo)
    {
        rtl::OUString aValue;
        if (rProp.Name == u"user")
        {
            rProp.Value >>= aValue;
            aBuf.append(u";UID=");
            aBuf.append(quoteConnectValue(aValue));
        }
        else if (rProp.Name == u"password")
        {
            rProp.Value >>= aValue;
            aBuf.append(u";PWD=");
            aBuf.append(quoteConnectValue(aValue));
        }
        else if (rProp.Name == u"SystemDriverSettings")
        {
            rProp.Value >>= aValue;
            // These settings are appended as they stand, without quoteConnectValue(), because the
            // text may hold several attributes with their own separators, which quoting would turn
            // into one value.
            aBuf.append(u";");
            aBuf.append(aValue);
        }
    }
    return aBuf.makeStringAndClear();
}

// Allocates the handle, reads the settings, then connects. The URL and the properties are stored
// first, since createStatementHandle() hands both to a clone so that it connects in the same way.
SQLRETURN OConnection::Construct(const rtl::OUString& rURL,
                                 const orv::Sequence<beans::PropertyValue>& rInfo)
{
    m_aConnectionHandle = SQL_NULL_HANDLE;
    setURL(rURL);
    setConnectionInfo(rInfo);

    ODBC_CALL(this, AllocHandle, SQL_HANDLE_DBC, m_pDriverHandleCopy, &m_aConnectionHandle);
    // The handle itself is tested, not the return code: without a handle there is nothing to
    // connect with or to ask for diagnostics, so the exception carries no details.
    if (!m_aConnectionHandle)
        throw qdbc::SQLException(rtl::OUString(), orv::Reference<orv::XInterface>(),
                                 rtl::OUString(), 0, orv::Any());

    // The login timeout in seconds, unless a Timeout property holds a value that can be read as a
    // sal_Int32.
    sal_Int32 nTimeOut = 20;
    bool bSilent = true;
    for (const beans::PropertyValue& rProp : rInfo)
    {
        // Names that match no branch are ignored. The user name is read here for m_sUser and once
        // more by buildConnectString() for the UID attribute.
        const rtl::OUString& rName = rProp.Name;
        if (rName == u"Timeout")
        {
            sal_Int32 n = 0;
            if (rProp.Value >>= n)
                nTimeOut = n;
        }
        else if (rName == u"Silent")
            rProp.Value >>= bSilent;
        else if (rName == u"IgnoreDriverPrivileges")
            rProp.Value >>= m_bIgnoreDriverPrivileges;
        else if (rName == u"PreventGetVersionColumns")
            rProp.Value >>= m_bPreventGetVersionColumns;
        else if (rName == u"ParameterNameSubstitution")
            rProp.Value >>= m_bParameterSubstitution;
        else if (rName == u"IsAutoRetrievingEnabled")
        {
            bool b = false;
            rProp.Value >>= b;
            setAutoRetrievingEnabled(b);
        }
        else if (rName == u"AutoRetrievingStatement")
        {
            rtl::OUString s;
            rProp.Value >>= s;
            setAutoRetrievingStatement(s);
        }
        else if (rName == u"user")
            rProp.Value >>= m_sUser;
        else if (rName == u"UseCatalog")
            rProp.Value >>= m_bUseCatalog;
        else if (rName == u"CharSet")
        {
            rtl::OUString aIana;
            rProp.Value >>= aIana;
            OCharsetMap aMap;
            auto it = aMap.find(aIana);
            // Replaces the UTF-8 set by the constructor. A name that the charset map does not know
            // falls back to the encoding of the calling thread.
            setTextEncoding(it != aMap.end() ? it->getEncoding() : osl_getThreadTextEncoding());
        }
    }

    // Has to come after the loop: a CharSet property changes the encoding in which the connect
    // string is turned into bytes.
    rtl::OString aConnectString =
        OTools::toBytes(buildConnectString(rURL, rInfo), getTextEncoding());
    SQLRETURN nRet = OpenConnection(aConnectString, nTimeOut, bSilent);
    if (nRet == SQL_ERROR || nRet == SQL_NO_DATA)
        OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self(), false);
    return nRet;
}

// Connects with the handle that Construct() allocated and then asks the source a few questions.
// Failure to connect is reported through the return code, while a connect string that is too long
// throws.
SQLRETURN OConnection::OpenConnection(const rtl::OString& rConnectString, sal_Int32 nTimeOut,
                                      bool /*bSilent*/)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_aConnectionHandle)
        return SQL_ERROR;
    // The whole string goes to the driver: a cut one could lose the password or change what
    // the last attribute says.
    if (rConnectString.getLength() > SQL_MAX_OPTION_STRING_LENGTH * 32)
        dbtools::throwGenericSQLException(rtl::OUString(u"The connection settings are too long."),
                                          self());

    // A login timeout takes effect only when it is set before the connect. The number travels in
    // the pointer argument itself, not as an address.
    ODBC_CALL(this, SetConnectAttr, m_aConnectionHandle, SQL_ATTR_LOGIN_TIMEOUT,
              reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(nTimeOut)), SQL_IS_UINTEGER);

    // The one byte beyond the length copies the closing zero as well. The limit checked above also
    // keeps the length within the SQLSMALLINT that DriverConnect takes.
    std::vector<SQLCHAR> aIn(rConnectString.getStr(),
                             rConnectString.getStr() + rConnectString.getLength() + 1);
    std::vector<SQLCHAR> aOut(4096, 0);
    SQLSMALLINT nOutLength = 0;
    // There is no window to prompt in, silent or not: the driver manager never asks a user.
    SQLRETURN nRet =
        ODBC_CALL(this, DriverConnect, m_aConnectionHandle, nullptr, aIn.data(),
                  SQLSMALLINT(rConnectString.getLength()), aOut.data(), SQLSMALLINT(aOut.size()),
                  &nOutLength, SQLUSMALLINT(SQL_DRIVER_NOPROMPT));
    if (nRet == SQL_ERROR || nRet == SQL_NO_DATA)
        return nRet;

    // From here on disposing() has a connection to end; on the early return above the flag is left
    // alone.
    m_bClosed = false;
    // Starts as true so that a failed query ends up on the read-only side.
    bool bReadOnly = true;
    try
    {
        rtl::OUString aValue;
        OTools::GetInfo(this, m_aConnectionHandle, SQL_DATA_SOURCE_READ_ONLY, aValue, self(),
                        getTextEncoding());
        bReadOnly = aValue == u"Y";
    }
    catch (const qdbc::SQLException&)
    {
        // A source that cannot say is taken as read-only: its commit mode is left as it is.
        cppo::logDroppedException();
    }
    try
    {
        rtl::OUString aVersion;
        OTools::GetInfo(this, m_aConnectionHandle, SQL_DRIVER_ODBC_VER, aVersion, self(),
                        getTextEncoding());
        m_bUseOldDateFormat = aVersion == u"02.50" || aVersion == u"02.00";
    }
    catch (const qdbc::SQLException&)
    {
        // A driver that does not give its ODBC version is taken to write dates as ODBC 3 does.
        cppo::logDroppedException();
    }
    // nRet is left untouched by this call, so the caller gets the result of the connect itself,
    // including SQL_SUCCESS_WITH_INFO.
    if (!bReadOnly)
        ODBC_CALL(this, SetConnectAttr, m_aConnectionHandle, SQL_ATTR_AUTOCOMMIT,
                  reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_INTEGER);
    return nRet;
}

// Gives an unconnected connection on the same environment handle and driver; the caller still has
// to run Construct() on it.
OConnection* OConnection::cloneConnection()
{
    return new OConnection(m_pDriverHandleCopy, m_pDriver);
}

// Allocates a statement handle here or, when the driver's limit on statements is reached, on a
// fresh clone of this connection. The handle must go back through freeStatementHandle() of this
// object, which knows the clone. The result can be null if the allocation fails.
SQLHANDLE OConnection::createStatementHandle()
{
    rtl::Reference<OConnection> xChild;
    SQLHANDLE hConnection = m_aConnectionHandle;
    try
    {
        sal_Int32 nMax = getMetaData()->getMaxStatements();
        osl::MutexGuard aGuard(m_aMutex);
        // A limit of 0 means none, or none known. With a limit of 1 and one handle already out, 1
        // >= 1 holds and the second handle gets a connection of its own.
        if (nMax != 0 && m_nStatementCount >= nMax)
        {
            xChild = cloneConnection();
            xChild->Construct(getURL(), getConnectionInfo());
            hConnection = xChild->getConnection();
        }
    }
    catch (const qdbc::SQLException&)
    {
        // If the limit cannot be read or the clone cannot connect, this connection's own handle is
        // tried, and the driver decides whether it takes one more statement.
        xChild.clear();
        hConnection = m_aConnectionHandle;
    }
    SQLHANDLE hStmt = SQL_NULL_HANDLE;
    ODBC_CALL(this, AllocHandle, SQL_HANDLE_STMT, hConnection, &hStmt);
    osl::MutexGuard aGuard(m_aMutex);
    ++m_nStatementCount;
    // The map keeps the clone alive for as long as its statement handle is in use; the local
    // reference alone would let it go on return.
    if (xChild.is() && hStmt)
        m_aConnections[hStmt] = xChild;
    if (hStmt)
        m_aStatementLives[hStmt] = std::make_shared<std::atomic<bool>>(true);
    return hStmt;
}

// Gives a flag that freeStatementHandle() turns to false. A holder that keeps the shared pointer
// can tell a freed handle even if the driver later hands out the same handle value again. The
// result is null for a handle that is not registered.
std::shared_ptr<const std::atomic<bool>> OConnection::getStatementHandleLife(SQLHANDLE hStmt)
{
    osl::MutexGuard aGuard(m_aMutex);
    auto it = m_aStatementLives.find(hStmt);
    if (it == m_aStatementLives.end())
        return nullptr;
    return it->second;
}

// Frees the handle, sets the caller's variable to null and ends the clone that carried it, if
// there was one. A second call with the same variable returns at once.
void OConnection::freeStatementHandle(SQLHANDLE& rHandle)
{
    if (!rHandle)
        return;
    rtl::Reference<OConnection> xChild;
    {
        // The entries go before the handle is freed. Afterwards the driver may give the same value
        // to a new statement, whose entries would otherwise be mixed up with the old ones.
        osl::MutexGuard aGuard(m_aMutex);
        auto it = m_aConnections.find(rHandle);
        if (it != m_aConnections.end())
        {
            xChild = it->second;
            m_aConnections.erase(it);
        }
        auto itLife = m_aStatementLives.find(rHandle);
        if (itLife != m_aStatementLives.end())
        {
            *itLife->second = false;
            m_aStatementLives.erase(itLife);
        }
    }
    // Parameter and column bindings point into buffers of the statement's user, so they are
    // dropped before the cursor is closed and the handle freed.
    ODBC_CALL(this, FreeStmt, rHandle, SQL_RESET_PARAMS);
    ODBC_CALL(this, FreeStmt, rHandle, SQL_UNBIND);
    ODBC_CALL(this, FreeStmt, rHandle, SQL_CLOSE);
    ODBC_CALL(this, FreeHandle, SQL_HANDLE_STMT, rHandle);
    rHandle = SQL_NULL_HANDLE;
    // Disposing the clone disconnects it, so this must wait until the statement handle that
    // belongs to it is gone.
    if (xChild.is())
        xChild->dispose();
    osl::MutexGuard aGuard(m_aMutex);
    --m_nStatementCount;
}

rtl::OUString OConnection::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.drivers.odbc.OConnection");
}

bool OConnection::supportsService(const rtl::OUString& rServiceName)
{
    return rServiceName == u"com.tav.quor.qdbc.Connection";
}

orv::Sequence<rtl::OUString> OConnection::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Connection")};
}

orv::Reference<qdbc::XStatement> OConnection::createStatement()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    orv::Reference<qdbc::XStatement> xStatement = new OStatement(this);
    addStatement(xStatement);
    return xStatement;
}

// The type list is read from the driver on the first call and shared by later statements. While it
// stays empty, each call asks for it again.
orv::Reference<qdbc::XPreparedStatement> OConnection::prepareStatement(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (m_aTypeInfo.empty())
        buildTypeInfo();
    orv::Reference<qdbc::XPreparedStatement> xStatement =
        new OPreparedStatement(this, m_aTypeInfo, sql);
    addStatement(xStatement);
    return xStatement;
}

orv::Reference<qdbc::XPreparedStatement> OConnection::prepareCall(const rtl::OUString&)
{
    dbtools::throwFeatureNotImplementedException("XConnection::prepareCall", self());
}

// Returns the SQL text as the driver would send it to the data source, without running it.
rtl::OUString OConnection::nativeSQL(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    rtl::OString aIn = OTools::toBytes(sql, getTextEncoding());
    std::vector<SQLCHAR> aOut(2048, 0);
    SQLINTEGER nOutLength = 0;
    SQLRETURN nRet =
        ODBC_CALL(this, NativeSql, m_aConnectionHandle,
                  reinterpret_cast<SQLCHAR*>(const_cast<char*>(aIn.getStr())), aIn.getLength(),
                  aOut.data(), SQLINTEGER(aOut.size() - 1), &nOutLength);
    OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
    // The driver reports the full length even when it had to cut the text. For a translation of
    // 3000 bytes, 3000 >= 2047 holds, and the second buffer of 3002 bytes takes all of it plus the
    // closing zero. Lengths from 1 << 24 up are not followed.
    if (nRet == SQL_SUCCESS_WITH_INFO && nOutLength >= SQLINTEGER(aOut.size() - 1) &&
        nOutLength < (1 << 24))
    {
        // The translation did not fit: ask again with room for all of it.
        aOut.assign(std::size_t(nOutLength) + 2, 0);
        nRet = ODBC_CALL(this, NativeSql, m_aConnectionHandle,
                         reinterpret_cast<SQLCHAR*>(const_cast<char*>(aIn.getStr())),
                         aIn.getLength(), aOut.data(), SQLINTEGER(aOut.size() - 1), &nOutLength);
        OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
    }
    const char* p = reinterpret_cast<const char*>(aOut.data());
    // The reported length can exceed what the buffer holds, or be negative when the driver does
    // not know it. It is therefore limited to the text up to the first zero byte, with 0 as the
    // lower bound.
    sal_Int32 nHeld = sal_Int32(::strnlen(p, aOut.size() - 1));
    return OTools::fromBytes(p, std::clamp<sal_Int32>(nOutLength, 0, nHeld), getTextEncoding());
}

// The on or off value is passed in the pointer argument itself, as ODBC expects for integer
// attributes; getAutoCommit() in contrast passes the address of a variable.
void OConnection::setAutoCommit(bool autoCommit)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    SQLRETURN nRet =
        ODBC_CALL(this, SetConnectAttr, m_aConnectionHandle, SQL_ATTR_AUTOCOMMIT,
                  reinterpret_cast<SQLPOINTER>(autoCommit ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF),
                  SQL_IS_INTEGER);
    OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
}

bool OConnection::getAutoCommit()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    SQLUINTEGER nValue = 0;
    SQLRETURN nRet = ODBC_CALL(this, GetConnectAttr, m_aConnectionHandle, SQL_ATTR_AUTOCOMMIT,
                               &nValue, 0, nullptr);
    OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
    return nValue == SQL_AUTOCOMMIT_ON;
}

void OConnection::commit()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // With a connection handle, only the work of this connection is ended, not that of others on
    // the same environment handle.
    SQLRETURN nRet = ODBC_CALL(this, EndTran, SQL_HANDLE_DBC, m_aConnectionHandle, SQL_COMMIT);
    OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
}

void OConnection::rollback()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    SQLRETURN nRet = ODBC_CALL(this, EndTran, SQL_HANDLE_DBC, m_aConnectionHandle, SQL_ROLLBACK);
    OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
}

bool OConnection::isClosed()
{
    return rBHelper.bDisposed;
}

// Closing twice is an error for the caller, since checkOpen() refuses a disposed object. The
// guard's block ends before dispose(), so this method does not hold the lock while the object is
// taken down.
void OConnection::close()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkOpen();
    }
    dispose();
}

orv::Reference<qdbc::XDatabaseMetaData> OConnection::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xMetaData.get();
    // One metadata object is reused while m_xMetaData still yields it; otherwise a new one is made
    // and remembered.
    if (!xMeta.is())
    {
        xMeta = new ODatabaseMetaData(m_aConnectionHandle, this);
        m_xMetaData = xMeta;
    }
    return xMeta;
}

void OConnection::setReadOnly(bool readOnly)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    SQLRETURN nRet =
        ODBC_CALL(this, SetConnectAttr, m_aConnectionHandle, SQL_ATTR_ACCESS_MODE,
                  reinterpret_cast<SQLPOINTER>(readOnly ? SQL_MODE_READ_ONLY : SQL_MODE_READ_WRITE),
                  SQL_IS_INTEGER);
    OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
}

// Asks about the data source, not about the access mode that setReadOnly() sets.
bool OConnection::isReadOnly()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    rtl::OUString aValue;
    OTools::GetInfo(this, m_aConnectionHandle, SQL_DATA_SOURCE_READ_ONLY, aValue, self(),
                    getTextEncoding());
    return aValue == u"Y";
}

// SQL_NTS tells the driver to find the end of the name by its closing zero.
void OConnection::setCatalog(const rtl::OUString& catalog)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    rtl::OString aBytes = OTools::toBytes(catalog, getTextEncoding());
    SQLRETURN nRet = ODBC_CALL(this, SetConnectAttr, m_aConnectionHandle, SQL_ATTR_CURRENT_CATALOG,
                               const_cast<char*>(aBytes.getStr()), SQL_NTS);
    OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
}

rtl::OUString OConnection::getCatalog()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    std::vector<char> aBuffer(1024, 0);
    SQLINTEGER nLength = 0;
    SQLRETURN nRet = ODBC_CALL(this, GetConnectAttr, m_aConnectionHandle, SQL_ATTR_CURRENT_CATALOG,
                               aBuffer.data(), SQLINTEGER(aBuffer.size() - 1), &nLength);
    OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
    // Same second attempt as in nativeSQL(): a catalog name of 1023 bytes or more does not fit in
    // the first buffer with its closing zero, so a larger one is allocated from the reported
    // length.
    if (nRet == SQL_SUCCESS_WITH_INFO && nLength >= SQLINTEGER(aBuffer.size() - 1) &&
        nLength < (1 << 20))
    {
        aBuffer.assign(std::size_t(nLength) + 2, 0);
        nRet = ODBC_CALL(this, GetConnectAttr, m_aConnectionHandle, SQL_ATTR_CURRENT_CATALOG,
                         aBuffer.data(), SQLINTEGER(aBuffer.size() - 1), &nLength);
        OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
    }
    sal_Int32 nHeld = sal_Int32(::strnlen(aBuffer.data(), aBuffer.size() - 1));
    return OTools::fromBytes(aBuffer.data(), std::clamp<sal_Int32>(nLength, 0, nHeld),
                             getTextEncoding());
}

// The level goes to the driver unchanged, so callers must use numbers that match the isolation
// bits of ODBC.
void OConnection::setTransactionIsolation(sal_Int32 level)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    SQLRETURN nRet =
        ODBC_CALL(this, SetConnectAttr, m_aConnectionHandle, SQL_ATTR_TXN_ISOLATION,
                  reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(level)), SQL_IS_INTEGER);
    OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
}

sal_Int32 OConnection::getTransactionIsolation()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    SQLUINTEGER nValue = 0;
    SQLINTEGER nLength = 0;
    SQLRETURN nRet = ODBC_CALL(this, GetConnectAttr, m_aConnectionHandle, SQL_ATTR_TXN_ISOLATION,
                               &nValue, sizeof(nValue), &nLength);
    OTools::ThrowException(this, nRet, m_aConnectionHandle, SQL_HANDLE_DBC, self());
    return sal_Int32(nValue);
}

// Gives an empty reference, as there are no custom type mappings; setTypeMap() refuses to set one.
orv::Reference<container::XNameAccess> OConnection::getTypeMap()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return orv::Reference<container::XNameAccess>();
}

void OConnection::setTypeMap(const orv::Reference<container::XNameAccess>&)
{
    dbtools::throwFeatureNotImplementedException("XConnection::setTypeMap", self());
}

orv::Any OConnection::getWarnings()
{
    return orv::Any();
}

void OConnection::clearWarnings() {}

// Appends one OTypeInfo for each type the driver reports. It does not clear m_aTypeInfo, so it
// must be called only while the list is empty, as prepareStatement() does; otherwise the entries
// would be doubled.
void OConnection::buildTypeInfo()
{
    osl::MutexGuard aGuard(m_aMutex);
    orv::Reference<qdbc::XResultSet> xRs = getMetaData()->getTypeInfo();
    if (!xRs.is())
        return;
    orv::Reference<qdbc::XRow> xRow(xRs, orv::QUERY);
    orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupp(xRs, orv::QUERY);
    orv::Reference<qdbc::XResultSetMetaData> xMeta = xSupp.is() ? xSupp->getMetaData() : nullptr;
    sal_Int32 nCount = xMeta.is() ? xMeta->getColumnCount() : 0;
    // Without usable metadata, a result of 18 columns is assumed.
    if (nCount < 1)
        nCount = 18;
    std::vector<sal_Int32> aTypes;
    std::vector<ORowSetValue> aRow;
    bool bFirst = true;
    while (xRs->next())
    {
        OTypeInfo aInfo;
        if (bFirst)
        {
            // The column types are looked up once, on the first row, and reused for the others.
            // Index 0 stays unused so that positions match the column numbers, which start at 1.
            aTypes.assign(std::size_t(nCount) + 1, 0);
            for (sal_Int32 i = 1; i <= nCount; ++i)
                aTypes[i] = xMeta.is() ? xMeta->getColumnType(i) : 0;
            bFirst = false;
        }
        aRow.assign(std::size_t(nCount) + 1, ORowSetValue());
        // Columns beyond the eighteenth are additions of the driver and are not read.
        for (sal_Int32 i = 1; i <= nCount && i <= 18; ++i)
            aRow[i].fill(i, aTypes[i], xRow);
        aInfo.aTypeName = aRow[1].getString();
        aInfo.nType = aRow[2].getInt16();
        aInfo.nPrecision = aRow[3].getInt32();
        aInfo.aLiteralPrefix = aRow[4].getString();
        aInfo.aLiteralSuffix = aRow[5].getString();
        aInfo.aCreateParams = aRow[6].getString();
        // Only the ODBC code for nullable, 1, counts as yes; both "no nulls" and "unknown" become
        // false.
        aInfo.bNullable = aRow[7].getInt32() == 1;
        aInfo.bCaseSensitive = aRow[8].getBool();
        aInfo.nSearchType = aRow[9].getInt16();
        aInfo.bUnsigned = aRow[10].getBool();
        aInfo.bCurrency = aRow[11].getBool();
        aInfo.bAutoIncrement = aRow[12].getBool();
        aInfo.aLocalTypeName = aRow[13].getString();
        aInfo.nMinimumScale = aRow[14].getInt16();
        aInfo.nMaximumScale = aRow[15].getInt16();
        if (nCount >= 18)
            aInfo.nNumPrecRadix = aRow[18].getInt16();
        // Drivers may report negative numbers where a value does not apply. Precision and scales
        // then become 0, and the radix below becomes 10.
        if (aInfo.nPrecision < 0)
            aInfo.nPrecision = 0;
        if (aInfo.nMinimumScale < 0)
            aInfo.nMinimumScale = 0;
        if (aInfo.nMaximumScale < 0)
            aInfo.nMaximumScale = 0;
        if (aInfo.nNumPrecRadix < 0)
            aInfo.nNumPrecRadix = 10;
        m_aTypeInfo.push_back(aInfo);
    }
    orv::Reference<qdbc::XCloseable> xClose(xRs, orv::QUERY);
    if (xClose.is())
        xClose->close();
}

// Runs when the connection is disposed. The order matters: the base class first, then the clones,
// then the disconnect. The connection handle itself is left for the destructor to free.
void OConnection::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    OMetaConnection::disposing();
    // Each clone disposes itself in the same way and disconnects its own handle.
    for (auto& rEntry : m_aConnections)
        rEntry.second->dispose();
    m_aConnections.clear();
    // Only a connection that OpenConnection() really established is disconnected. Setting the flag
    // afterwards prevents a second disconnect.
    if (!m_bClosed)
        ODBC_CALL(this, Disconnect, m_aConnectionHandle);
    m_bClosed = true;
    dispose_ChildImpl();
}

} // namespace connectivity::odbc
