// The ADO driver's connection: an ADO Connection opened with the URL's connect string.
#include <ado/adodrv.hxx>

#include <dbcommon/dbexception.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/qdbc/TransactionIsolation.hxx>

namespace connectivity::ado
{

// Opens a database through ADO's Connection object and answers the qdbc connection interface with
// it. Control runs from the constructor, which creates the ADO object, through construct, which
// opens it, to disposing, which closes and releases it. In between, the methods that reach ADO
// lock m_aMutex and call checkDisposed before they touch m_pAdo. Manual commit is kept by holding
// one ADO transaction open: setAutoCommit begins it, and commit and rollback each end it and begin
// the next.
OConnection::OConnection(ODriver* pDriver) : m_xDriver(static_cast<qdbc::XDriver*>(pDriver))
{
    setTextEncoding(RTL_TEXTENCODING_UTF8);
    // A failed creation leaves m_pAdo null; construct and checkDisposed both test for that.
    CoCreateInstance(CLSID_CADOConnection, nullptr, CLSCTX_INPROC_SERVER, IID_ADOConnection,
                     reinterpret_cast<void**>(&m_pAdo));
}

// A null m_pAdo counts as disposed too, so a caller may use the pointer after this call as long as
// it holds the mutex that disposing also takes.
void OConnection::checkDisposed()
{
    if (rBHelper.bDisposed || !m_pAdo)
        throw lang::DisposedException(rtl::OUString(), self());
}

void OConnection::construct(const rtl::OUString& url,
                            const orv::Sequence<beans::PropertyValue>& info)
{
    setConnectionInfo(info);
    setURL(url);
    // Cuts the URL after its second colon: "x:y:access:abc" gives "access:abc", and the prefix
    // test below leaves "abc". With fewer than two colons the search yields -1, the copy starts at
    // 0 and the whole URL is the connect string.
    rtl::OUString aConnect = url.copy(url.indexOf(':', url.indexOf(':') + 1) + 1);
    if (aConnect.startsWith(u"access:"))
        aConnect = aConnect.copy(7);
    rtl::OUString aUser, aPassword;
    // In seconds. It is set after Open and so bounds the commands, not the opening itself.
    sal_Int32 nTimeout = 20;
    for (const beans::PropertyValue& r : info)
    {
        if (r.Name == u"Timeout")
            r.Value >>= nTimeout;
        else if (r.Name == u"user")
            r.Value >>= aUser;
        else if (r.Name == u"password")
            r.Value >>= aPassword;
    }
    if (!m_pAdo)
        dbtools::throwFunctionSequenceException(self());
    CComBSTR aText(std::u16string(aConnect.getStr(), std::size_t(aConnect.getLength())));
    CComBSTR aUserText(std::u16string(aUser.getStr(), std::size_t(aUser.getLength())));
    CComBSTR aPasswordText(std::u16string(aPassword.getStr(), std::size_t(aPassword.getLength())));
    HRESULT hr = m_pAdo->Open(aText, aUserText, aPasswordText, -1);
    if (SUCCEEDED(hr))
        m_pAdo->put_CommandTimeout(nTimeout);
    else
        throwAdoErrors(m_pAdo, self());
    // Open may have failed without throwAdoErrors finding anything to throw. Past this test the
    // connection is known to be open.
    LONG nState = 0;
    m_pAdo->get_State(&nState);
    if (nState != adStateOpen)
        throwGenericSQLException(ResourceId::STR_NO_CONNECTION_OPEN, self());
    CComPtr<ADOProperties> pProperties;
    // The engine type is optional: a provider without the Jet property, or with a null or empty
    // value in it, leaves m_nEngineType untouched and the connection usable.
    if (SUCCEEDED(m_pAdo->get_Properties(&pProperties)) && pProperties)
    {
        CComPtr<ADOProperty> pEngine;
        CComVariant aName(u"Jet OLEDB:Engine Type");
        if (SUCCEEDED(pProperties->get_Item(aName, &pEngine)) && pEngine)
        {
            CComVariant aValue;
            pEngine->get_Value(&aValue);
            if (aValue.vt != VT_NULL && aValue.vt != VT_EMPTY)
                m_nEngineType = sal_Int32(OLEValue(aValue).toInt64());
        }
    }
}

void OConnection::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The base class is torn down first, while the ADO connection is still open. Release also
    // nulls the pointer, which checkDisposed reads as disposed.
    OMetaConnection::disposing();
    if (m_pAdo)
        m_pAdo->Close();
    m_pAdo.Release();
    m_xDriver.clear();
}

orv::Reference<qdbc::XStatement> OConnection::createStatement()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    orv::Reference<qdbc::XStatement> x = new OStatement(this, rtl::OUString(), false);
    addStatement(x);
    return x;
}

orv::Reference<qdbc::XPreparedStatement> OConnection::prepareStatement(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    orv::Reference<qdbc::XPreparedStatement> x = new OStatement(this, sql, true);
    addStatement(x);
    return x;
}

orv::Reference<qdbc::XPreparedStatement> OConnection::prepareCall(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    // The text is ODBC's call escape ("{call p(?)}") as the caller wrote it: the provider
    // passes it to the driver as it is.
    orv::Reference<qdbc::XPreparedStatement> x = new OCallableStatement(this, sql);
    addStatement(x);
    return x;
}

rtl::OUString OConnection::nativeSQL(const rtl::OUString& sql)
{
    return sql;
}

void OConnection::setAutoCommit(bool autoCommit)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    // An unchanged mode returns before ADO is called; a second setAutoCommit(false) would
    // otherwise begin a transaction inside the open one.
    if (autoCommit == m_bAutoCommit)
        return;
    // Leaving manual commit ends the open transaction, as ODBC does.
    if (autoCommit)
        m_pAdo->CommitTrans();
    else
        checkHr(m_pAdo->BeginTrans(nullptr), m_pAdo, self());
    // Written last, so that a throw from checkHr on a refused BeginTrans leaves the connection in
    // auto-commit mode.
    m_bAutoCommit = autoCommit;
}

bool OConnection::getAutoCommit()
{
    return m_bAutoCommit;
}

void OConnection::commit()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    if (m_bAutoCommit)
        return;
    // The next statements belong to a new transaction again.
    checkHr(m_pAdo->CommitTrans(), m_pAdo, self());
    checkHr(m_pAdo->BeginTrans(nullptr), m_pAdo, self());
}

void OConnection::rollback()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    if (m_bAutoCommit)
        return;
    // The same pair as in commit: a later commit or rollback expects an open transaction, so the
    // next one begins at once.
    checkHr(m_pAdo->RollbackTrans(), m_pAdo, self());
    checkHr(m_pAdo->BeginTrans(nullptr), m_pAdo, self());
}

bool OConnection::isClosed()
{
    return rBHelper.bDisposed;
}

orv::Reference<qdbc::XDatabaseMetaData> OConnection::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    // Hands out the object that m_xMetaData still gives; a new one is built only when it gives
    // none.
    orv::Reference<qdbc::XDatabaseMetaData> x = m_xMetaData;
    if (!x.is())
    {
        x = newDatabaseMetaData(this);
        m_xMetaData = x;
    }
    return x;
}

void OConnection::setReadOnly(bool readOnly)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    m_pAdo->put_Mode(readOnly ? adModeRead : adModeReadWrite);
    throwAdoErrors(m_pAdo, self());
}

bool OConnection::isReadOnly()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    ConnectModeEnum e = adModeUnknown;
    // A mode that cannot be read is reported as writable, because adModeUnknown is not adModeRead.
    if (FAILED(m_pAdo->get_Mode(&e)))
        e = adModeUnknown;
    return e == adModeRead;
}

void OConnection::setCatalog(const rtl::OUString& catalog)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    CComBSTR a(std::u16string(catalog.getStr(), std::size_t(catalog.getLength())));
    m_pAdo->put_DefaultDatabase(a);
    throwAdoErrors(m_pAdo, self());
}

rtl::OUString OConnection::getCatalog()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    CComBSTR a;
    m_pAdo->get_DefaultDatabase(&a);
    throwAdoErrors(m_pAdo, self());
    // An empty BSTR may be a null pointer; the text is then built from an empty literal with
    // length 0.
    return rtl::OUString(a.m_str ? a.m_str : u"", sal_Int32(a.Length()));
}

void OConnection::setTransactionIsolation(sal_Int32 level)
{
    namespace TI = com::tav::quor::qdbc::TransactionIsolation;
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    IsolationLevelEnum e = adXactUnspecified;
    switch (level)
    {
    case TI::NONE:
        // ODBC knows no "unspecified" level to set: nothing changes.
        return;
    case TI::READ_UNCOMMITTED:
        e = adXactReadUncommitted;
        break;
    case TI::READ_COMMITTED:
        e = adXactReadCommitted;
        break;
    case TI::REPEATABLE_READ:
        e = adXactRepeatableRead;
        break;
    case TI::SERIALIZABLE:
        e = adXactSerializable;
        break;
    // An unknown level is ignored like NONE, without an error, so put_IsolationLevel gets only the
    // four mapped levels.
    default:
        return;
    }
    // ADO applies a new level from the next BeginTrans on; in manual commit the transaction
    // already open keeps its old one.
    m_pAdo->put_IsolationLevel(e);
    throwAdoErrors(m_pAdo, self());
}

sal_Int32 OConnection::getTransactionIsolation()
{
    namespace TI = com::tav::quor::qdbc::TransactionIsolation;
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed();
    IsolationLevelEnum e = adXactUnspecified;
    if (FAILED(m_pAdo->get_IsolationLevel(&e)))
        e = adXactUnspecified;
    throwAdoErrors(m_pAdo, self());
    // Reverses the mapping of setTransactionIsolation; a level without a counterpart comes out as
    // NONE.
    switch (e)
    {
    case adXactReadUncommitted:
        return TI::READ_UNCOMMITTED;
    case adXactReadCommitted:
        return TI::READ_COMMITTED;
    case adXactRepeatableRead:
        return TI::REPEATABLE_READ;
    case adXactSerializable:
        return TI::SERIALIZABLE;
    default:
        return TI::NONE;
    }
}

orv::Reference<container::XNameAccess> OConnection::getTypeMap()
{
    return nullptr;
}

void OConnection::setTypeMap(const orv::Reference<container::XNameAccess>&)
{
    dbtools::throwFeatureNotImplementedException("XConnection::setTypeMap", self());
}

void OConnection::close()
{
    dispose();
}

orv::Any OConnection::getWarnings()
{
    return orv::Any();
}

void OConnection::clearWarnings() {}

rtl::OUString OConnection::getImplementationName()
{
    return u"com.tav.quor.qdbcx.AConnection";
}

bool OConnection::supportsService(const rtl::OUString& ServiceName)
{
    return ServiceName == u"com.tav.quor.qdbc.Connection";
}

orv::Sequence<rtl::OUString> OConnection::getSupportedServiceNames()
{
    return {u"com.tav.quor.qdbc.Connection"};
}

} // namespace connectivity::ado
