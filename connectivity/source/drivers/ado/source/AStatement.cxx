// The ADO driver's statements (a prepared one keeps an ADO Command with parameters), its
// result set over an ADO recordset and that result set's metadata.
#include <ado/adodrv.hxx>

#include <dbcommon/dbexception.hxx>

#include <cppo/implbase.hxx>
#include <cppo/propshlp.hxx>

#include <com/tav/quor/qdbcx/CompareBookmark.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/ResultSetConcurrency.hxx>
#include <com/tav/quor/qdbc/FetchDirection.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/io/XInputStream.hxx>

#include <algorithm>
#include <memory>

namespace connectivity::ado
{

namespace DataType = com::tav::quor::qdbc::DataType;

namespace
{

// The length is passed along, so the string is not scanned for a terminator.
CComBSTR bstrOf(const rtl::OUString& s)
{
    return CComBSTR(std::u16string(s.getStr(), std::size_t(s.getLength())));
}

// A null BSTR is a valid empty string in COM, so it becomes an empty text here instead of a null
// pointer handed to the string's constructor.
rtl::OUString textOf(const CComBSTR& b)
{
    return rtl::OUString(b.m_str ? b.m_str : u"", sal_Int32(b.Length()));
}

// A long value read from a field, handed out as a stream.
class ByteSequenceStream final : public cppo::WeakImplHelper<io::XInputStream>
{
public:
    // The stream owns its bytes and reads forward only. m_nAt is the offset of the next unread
    // byte and stays between 0 and the length, because readBytes() and skipBytes() both limit
    // their step to left().
    explicit ByteSequenceStream(orv::Sequence<sal_Int8> aBytes) : m_aBytes(std::move(aBytes)) {}
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        // A negative count is treated as 0 and a count past the end is cut to what remains. With
        // 10 bytes and m_nAt at 8, a request for 5 returns 2, and the next request returns 0,
        // which tells the reader that the end is reached.
        const sal_Int32 n = std::min(std::max(nCount, sal_Int32(0)), left());
        rData = orv::Sequence<sal_Int8>(m_aBytes.getConstArray() + m_nAt, n);
        m_nAt += n;
        return n;
    }
    // All the data is in memory, so there is nothing to wait for and "some bytes" can be answered
    // in full.
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        return readBytes(rData, nMax);
    }
    void skipBytes(sal_Int32 nCount) override
    {
        m_nAt += std::min(std::max(nCount, sal_Int32(0)), left());
    }
    sal_Int32 available() override { return left(); }
    // There is nothing to release before the object itself goes, so closing has no effect on later
    // reads.
    void closeInput() override {}

private:
    sal_Int32 left() const { return m_aBytes.getLength() - m_nAt; }
    const orv::Sequence<sal_Int8> m_aBytes;
    sal_Int32 m_nAt = 0;
};

} // namespace

// ---- OStatement

OStatement::OStatement(OConnection* pConnection, const rtl::OUString& rSql, bool bPrepared)
    : OStatement_BASE(m_aMutex), m_xConnection(pConnection), m_pConnection(pConnection),
      m_aSql(rSql), m_bPrepared(bPrepared)
{
    // A plain statement keeps no command. commandOf() makes one for each text it runs, and
    // m_pCommand stays null, which parameter() takes as a call out of sequence.
    if (!bPrepared)
        return;
    CoCreateInstance(CLSID_CADOCommand, nullptr, CLSCTX_INPROC_SERVER, IID_ADOCommand,
                     reinterpret_cast<void**>(&m_pCommand));
    if (!m_pCommand)
        return;
    // The placeholders stay "?" for the ODBC provider: it passes them to the driver.
    m_pCommand->putref_ActiveConnection(pConnection->getConnection());
    m_pCommand->put_CommandText(bstrOf(rSql));
    m_pCommand->put_Prepared(VARIANT_TRUE);
    // Refresh has the provider describe the placeholders, so the connection and the text must be
    // set before it. Nothing here appends parameters by hand: the collection filled now is the one
    // parameter() counts and indexes. A refusal by Refresh is not tested here, but the
    // connection's errors are looked at just below.
    CComPtr<ADOParameters> pParameters;
    if (SUCCEEDED(m_pCommand->get_Parameters(&pParameters)) && pParameters)
        pParameters->Refresh();
    // Not this object as context: a reference to it made while it is built would end it.
    throwAdoErrors(pConnection->getConnection(), m_xConnection);
}

void OStatement::disposing()
{
    // The same mutex is held during an execution, so disposing waits for a running one to end.
    // cancel() is the way to cut that wait short.
    osl::MutexGuard aGuard(m_aMutex);
    // The result set goes first, while the connection it works with is still referenced. Its own
    // disposing() closes the recordset, which may be the very one held in m_pRecordset.
    orv::Reference<lang::XComponent> xResult(m_aResultSet.get(), orv::QUERY);
    if (xResult.is())
        xResult->dispose();
    m_pRecordset.Release();
    m_pCommand.Release();
    m_xConnection.clear();
    OStatement_BASE::disposing();
}

void OStatement::checkOpen()
{
    // bDisposed is tested first on purpose: disposing() has cleared m_xConnection by then, and the
    // raw m_pConnection must not be followed once that reference is gone.
    if (rBHelper.bDisposed || m_pConnection->isClosed())
        throw lang::DisposedException(rtl::OUString(), self());
}

// The command that runs the text (or the prepared one), with the statement's timeout: a text
// gets a command of its own, so that the timeout is this statement's alone.
CComPtr<_ADOCommand> OStatement::commandOf(const rtl::OUString* pSql)
{
    // A null pSql means the prepared command. Callers hold the statement's mutex and have called
    // checkOpen(), since the connection is used at once.
    _ADOConnection* pAdo = m_pConnection->getConnection();
    CComPtr<_ADOCommand> pCommand = m_pCommand;
    if (pSql)
    {
        // This lets go of the local pointer only. The prepared command in m_pCommand keeps its
        // text and parameters when a prepared statement is given another text to run.
        pCommand.Release();
        checkHr(CoCreateInstance(CLSID_CADOCommand, nullptr, CLSCTX_INPROC_SERVER, IID_ADOCommand,
                                 reinterpret_cast<void**>(&pCommand)),
                pAdo, self());
        pCommand->putref_ActiveConnection(pAdo);
        pCommand->put_CommandText(bstrOf(*pSql));
    }
    else if (!pCommand)
        dbtools::throwFunctionSequenceException(self());
    // ADO's own default of 30 seconds would stop a statement that asked for no limit.
    pCommand->put_CommandTimeout(m_nQueryTimeOut);
    return pCommand;
}

// Runs a text, or the prepared command if pSql is null, and returns whatever recordset ADO gives.
// It stores nothing in the statement: callers pass the recordset and the count on to
// assignRecordset(), while executeBatch() uses just the count.
CComPtr<_ADORecordset> OStatement::run(const rtl::OUString* pSql, sal_Int32* pAffected)
{
    checkOpen();
    _ADOConnection* pAdo = m_pConnection->getConnection();
    CComPtr<_ADOCommand> pCommand = commandOf(pSql);
    CComVariant aAffected;
    CComPtr<_ADORecordset> pRs;
    {
        // The inner block limits how long the command is registered for cancel(): from just before
        // Execute until it returns or throws.
        Running aRunning(*this, pCommand);
        checkHr(pCommand->Execute(&aAffected, nullptr, adCmdText, &pRs), pAdo, self());
    }
    // The provider reports the affected rows as a VT_I4. Any other variant type means that no
    // count was given, and -1 stands for that, so that it differs from a true count of 0.
    if (pAffected)
        *pAffected = aAffected.vt == VT_I4 ? sal_Int32(aAffected.lVal) : -1;
    return pRs;
}

// A query opens a recordset of the statement's cursor and lock types and keeps what ADO used.
orv::Reference<qdbc::XResultSet> OStatement::query(const rtl::OUString* pSql)
{
    checkOpen();
    // Forgets the former recordset and sets the update count to -1 before anything can fail. The
    // new recordset is not put into m_pRecordset either: after a query it is reached through
    // m_aResultSet, and getMoreResults() finds nothing further.
    assignRecordset(nullptr, -1);
    _ADOConnection* pAdo = m_pConnection->getConnection();
    CComPtr<_ADORecordset> pRs;
    checkHr(CoCreateInstance(CLSID_CADORecordset, nullptr, CLSCTX_INPROC_SERVER, IID_ADORecordset,
                             reinterpret_cast<void**>(&pRs)),
            pAdo, self());
    // The row limit has to be set before Open, as ADO makes MaxRecords read-only on an open
    // recordset. A limit of 0 means all rows.
    pRs->put_MaxRecords(m_nMaxRows);
    pRs->put_CacheSize(m_nFetchSize);
    CComPtr<_ADOCommand> pCommand = commandOf(pSql);
    // The command is the source and already carries its connection. The connection argument
    // therefore stays empty: ADO refuses an Open that gets both a command and a connection.
    CComVariant aSource(static_cast<IDispatch*>(pCommand.p())), aConnection;
    {
        Running aRunning(*this, pCommand);
        checkHr(pRs->Open(aSource, aConnection, m_eCursorType, m_eLockType, adCmdUnspecified), pAdo,
                self());
    }
    // The provider may replace a cursor or lock type it does not support, so both are read back
    // after Open. getPropertyValue() then reports the types really in use.
    pRs->get_CursorType(&m_eCursorType);
    pRs->get_LockType(&m_eLockType);
    orv::Reference<qdbc::XResultSet> x = new OResultSet(self(), m_pConnection, pRs);
    m_aResultSet = x;
    return x;
}

orv::Reference<qdbc::XResultSet> OStatement::executeQuery(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    return query(&sql);
}

orv::Reference<beans::XPropertySetInfo> OStatement::getPropertySetInfo()
{
    // The statement properties, in name order.
    static cppo::OPropertyArrayHelper s_aProperties = []
    {
        // Each row gives name, handle, type and attributes, and the handles 0 to 8 follow the
        // order of the rows. A new property has to go in at its place in the name order, with the
        // handles after it renumbered. The table is built once, at the first call.
        const orv::Type aInt = orv::typeOf<sal_Int32>();
        const beans::Property aTable[] = {{u"CursorName", 0, orv::typeOf<rtl::OUString>(), 0},
                                          {u"EscapeProcessing", 1, orv::typeOf<bool>(), 0},
                                          {u"FetchDirection", 2, aInt, 0},
                                          {u"FetchSize", 3, aInt, 0},
                                          {u"MaxFieldSize", 4, aInt, 0},
                                          {u"MaxRows", 5, aInt, 0},
                                          {u"QueryTimeOut", 6, aInt, 0},
                                          {u"ResultSetConcurrency", 7, aInt, 0},
                                          {u"ResultSetType", 8, aInt, 0}};
        return cppo::OPropertyArrayHelper(aTable, sal_Int32(std::size(aTable)));
    }();
    return cppo::OPropertySetHelper::createPropertySetInfo(s_aProperties);
}

// Stores a setting for later use: query() applies the row limit, fetch size, cursor and lock types
// when it opens a recordset, and commandOf() applies the timeout. A result set that is already
// open is not changed from here.
void OStatement::setPropertyValue(const rtl::OUString& aPropertyName, const orv::Any& aValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    sal_Int32 n = 0;
    // The cursor name is handled ahead of the others because it is text, while the values further
    // down must be whole numbers.
    if (aPropertyName == u"CursorName")
    {
        aValue >>= m_aCursorName;
        if (m_pCommand)
            m_pCommand->put_Name(bstrOf(m_aCursorName));
        return;
    }
    // Accepted without effect, whatever the value; getPropertyValue() goes on reporting true.
    if (aPropertyName == u"EscapeProcessing")
        return;
    // This test comes before the names are compared, so an unknown name with a value that is no
    // number ends in IllegalArgumentException rather than UnknownPropertyException.
    if (!(aValue >>= n))
        throw lang::IllegalArgumentException(aPropertyName, self(), 1);
    // Numbers out of range are raised to the lowest useful one: -5 becomes 0 for the row limit and
    // the timeout, where 0 means no limit, and 1 for the fetch size, as a cache holds at least one
    // row.
    if (aPropertyName == u"MaxRows")
        m_nMaxRows = std::max<sal_Int32>(n, 0);
    else if (aPropertyName == u"FetchSize")
        m_nFetchSize = std::max<sal_Int32>(n, 1);
    else if (aPropertyName == u"QueryTimeOut")
        m_nQueryTimeOut = std::max<sal_Int32>(n, 0);
    else if (aPropertyName == u"ResultSetConcurrency")
        m_eLockType =
            n == qdbc::ResultSetConcurrency::READ_ONLY ? adLockReadOnly : adLockOptimistic;
    else if (aPropertyName == u"ResultSetType")
    {
        // A type that is none of the three leaves the cursor type as it was, without an exception.
        if (n == qdbc::ResultSetType::FORWARD_ONLY)
            m_eCursorType = adOpenForwardOnly;
        else if (n == qdbc::ResultSetType::SCROLL_INSENSITIVE)
            m_eCursorType = adOpenKeyset;
        else if (n == qdbc::ResultSetType::SCROLL_SENSITIVE)
            m_eCursorType = adOpenDynamic;
    }
    else if (aPropertyName == u"FetchDirection")
    {
        // Rows are fetched forwards only. Setting that same direction is allowed, so callers that
        // set the default do not fail.
        if (n != qdbc::FetchDirection::FORWARD)
            dbtools::throwFeatureNotImplementedException("Statement::FetchDirection", self());
    }
    else if (aPropertyName == u"MaxFieldSize")
    {
        // The one value accepted is 0, no limit, which is also what getPropertyValue() reports.
        if (n != 0)
            dbtools::throwFeatureNotImplementedException("Statement::MaxFieldSize", self());
    }
    else
        throw beans::UnknownPropertyException(aPropertyName, self());
}

orv::Any OStatement::getPropertyValue(const rtl::OUString& PropertyName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (PropertyName == u"CursorName")
        return orv::Any(m_aCursorName);
    if (PropertyName == u"EscapeProcessing")
        return orv::Any(true);
    if (PropertyName == u"MaxRows")
        return orv::Any(m_nMaxRows);
    if (PropertyName == u"FetchSize")
        return orv::Any(m_nFetchSize);
    if (PropertyName == u"QueryTimeOut")
        return orv::Any(m_nQueryTimeOut);
    if (PropertyName == u"FetchDirection")
        return orv::Any(qdbc::FetchDirection::FORWARD);
    if (PropertyName == u"MaxFieldSize")
        return orv::Any(sal_Int32(0));
    // ADO has several lock types that allow changes. Whichever of them is in use, the caller sees
    // UPDATABLE.
    if (PropertyName == u"ResultSetConcurrency")
        return orv::Any(m_eLockType == adLockReadOnly ? qdbc::ResultSetConcurrency::READ_ONLY
                                                      : qdbc::ResultSetConcurrency::UPDATABLE);
    if (PropertyName == u"ResultSetType")
    {
        // The reverse of the mapping in setPropertyValue(), but wider, since query() may have
        // stored a type that was never asked for there: a static cursor counts as insensitive, and
        // an unspecified one as forward only, which is ADO's default.
        switch (m_eCursorType)
        {
        case adOpenUnspecified:
        case adOpenForwardOnly:
            return orv::Any(qdbc::ResultSetType::FORWARD_ONLY);
        case adOpenKeyset:
        case adOpenStatic:
            return orv::Any(qdbc::ResultSetType::SCROLL_INSENSITIVE);
        case adOpenDynamic:
            return orv::Any(qdbc::ResultSetType::SCROLL_SENSITIVE);
        default:
            return orv::Any(sal_Int32(0));
        }
    }
    throw beans::UnknownPropertyException(PropertyName, self());
}

// An unreported count is -1 inside the statement and 0 for the caller: with n at -1,
// assignRecordset() gets -1 while this method returns 0. A reported count, say 3, comes out the
// same from both this method and getUpdateCount().
sal_Int32 OStatement::executeUpdate(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    closeResultSet();
    sal_Int32 n = 0;
    CComPtr<_ADORecordset> pRs = run(&sql, &n);
    assignRecordset(pRs, n);
    return std::max(n, sal_Int32(0));
}

// True means that the first result has rows, to be fetched with getResultSet(). False means an
// update count, to be read with getUpdateCount().
bool OStatement::execute(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    closeResultSet();
    sal_Int32 n = -1;
    CComPtr<_ADORecordset> pRs = run(&sql, &n);
    return assignRecordset(pRs, n);
}

void OStatement::closeResultSet()
{
    // The local reference keeps the result set alive while the member is cleared, so the statement
    // has already let go of it when dispose() runs. Without a result set nothing happens.
    orv::Reference<lang::XComponent> xResult(m_aResultSet.get(), orv::QUERY);
    m_aResultSet.clear();
    if (xResult.is())
        xResult->dispose();
}

// Makes a recordset the statement's current result. ADO returns a closed recordset for a command
// without rows, so its state tells the two kinds apart: a SELECT gives an open one, count -1 and
// true; an UPDATE of 3 rows gives a closed one, count 3 and false. A null recordset gives -1 and
// false, which together mean that no result is left.
bool OStatement::assignRecordset(CComPtr<_ADORecordset> pRecordset, sal_Int32 nAffected)
{
    m_pRecordset = pRecordset;
    LONG nState = adStateClosed;
    if (m_pRecordset)
        m_pRecordset->get_State(&nState);
    m_nUpdateCount = !m_pRecordset || nState == adStateOpen ? -1 : nAffected;
    return nState == adStateOpen;
}

orv::Reference<qdbc::XResultSet> OStatement::getResultSet()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Repeated calls return the same object, so there are not two result sets moving the one
    // recordset independently of each other.
    if (orv::Reference<qdbc::XResultSet> x(m_aResultSet.get(), orv::QUERY); x.is())
        return x;
    LONG nState = adStateClosed;
    if (m_pRecordset)
        m_pRecordset->get_State(&nState);
    if (nState != adStateOpen)
        return nullptr;
    // The result set is made only when asked for. It shares the recordset with m_pRecordset, and
    // self() ties it to this statement.
    orv::Reference<qdbc::XResultSet> x = new OResultSet(self(), m_pConnection, m_pRecordset);
    m_aResultSet = x;
    return x;
}

sal_Int32 OStatement::getUpdateCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_nUpdateCount;
}

bool OStatement::getMoreResults()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    closeResultSet();
    // Nothing has been run with execute() or executeUpdate(), or the results are used up already.
    // The answer is the same as at the end of a series: false, with an update count of -1.
    if (!m_pRecordset)
        return assignRecordset(nullptr, -1);
    CComVariant aAffected;
    CComPtr<_ADORecordset> pNext;
    checkHr(m_pRecordset->NextRecordset(&aAffected, &pNext), m_pConnection->getConnection(),
            self());
    // No next recordset: no result is left, so a caller's loop ends.
    return assignRecordset(pNext, aAffected.vt == VT_I4 ? sal_Int32(aAffected.lVal) : -1);
}

orv::Reference<qdbc::XConnection> OStatement::getConnection()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_xConnection;
}

orv::Reference<qdbc::XResultSet> OStatement::executeQuery()
{
    osl::MutexGuard aGuard(m_aMutex);
    return query(nullptr);
}

sal_Int32 OStatement::executeUpdate()
{
    osl::MutexGuard aGuard(m_aMutex);
    closeResultSet();
    sal_Int32 n = 0;
    CComPtr<_ADORecordset> pRs = run(nullptr, &n);
    assignRecordset(pRs, n);
    return std::max(n, sal_Int32(0));
}

bool OStatement::execute()
{
    osl::MutexGuard aGuard(m_aMutex);
    closeResultSet();
    sal_Int32 n = -1;
    CComPtr<_ADORecordset> pRs = run(nullptr, &n);
    return assignRecordset(pRs, n);
}

// Finds a parameter by its number from 1. Callers hold the mutex. The count comes from the command
// at each call, so the range always fits what the provider described.
CComPtr<_ADOParameter> OStatement::parameter(sal_Int32 nIndex)
{
    checkOpen();
    if (!m_pCommand)
        dbtools::throwFunctionSequenceException(self());
    CComPtr<ADOParameters> pParameters;
    m_pCommand->get_Parameters(&pParameters);
    // If there is no collection the count stays 0 and every index is refused below, so pParameters
    // is not used while null.
    LONG nCount = 0;
    if (pParameters)
        pParameters->get_Count(&nCount);
    if (nIndex < 1 || nIndex > nCount)
        dbtools::throwInvalidIndexException(self());
    CComPtr<_ADOParameter> pParameter;
    // ADO counts from 0: parameter 1 is item 0.
    CComVariant aIndex(LONG(nIndex - 1));
    checkHr(pParameters->get_Item(aIndex, &pParameter), m_pConnection->getConnection(), self());
    return pParameter;
}

void OStatement::setValue(sal_Int32 nIndex, const VARIANT& rValue, DataTypeEnum eType,
                          sal_Int32 nScale)
{
    osl::MutexGuard aGuard(m_aMutex);
    // The command takes the value first. If it refuses with an exception, m_aParameters keeps its
    // old entry, and addBatch() will not copy a value that never arrived.
    putValue(nIndex, rValue, eType, nScale);
    // A second value for the same index replaces the first. The type is kept as the caller asked
    // for it, not as putValue() settled it, so that a replay in executeBatch() makes the same
    // choices again.
    ParameterValue& r = m_aParameters[nIndex];
    r.aValue = rValue;
    r.eType = eType;
    r.nScale = nScale;
}

// Writes one value into the command without recording it. setValue() adds the recording;
// executeBatch() calls this directly, so replaying a batch leaves the caller's current values in
// m_aParameters alone.
void OStatement::putValue(sal_Int32 nIndex, const VARIANT& rValue, DataTypeEnum eType,
                          sal_Int32 nScale)
{
    CComPtr<_ADOParameter> pParameter = parameter(nIndex);
    // A registered output parameter that is given a value is passed both ways.
    ParameterDirectionEnum eDirection = adParamInput;
    pParameter->get_Direction(&eDirection);
    if (eDirection == adParamOutput)
        pParameter->put_Direction(adParamInputOutput);
    // adEmpty covers a failed read as well as a missing description. A parameter described as
    // adInteger stays adInteger when setString() sends adVarWChar; one described as adVarChar
    // takes adInteger from setInt(). Date, time and binary types are put in any case.
    DataTypeEnum eDescribed = adEmpty;
    pParameter->get_Type(&eDescribed);
    // The driver's description wins; without one the value's type is sent.
    if (eDescribed == adEmpty || eDescribed == adVarChar || eType == adDBDate ||
        eType == adDBTime || eType == adDBTimeStamp || eType == adVarBinary ||
        eType == adLongVarBinary)
        pParameter->put_Type(eType);
    // A scale of 0 is not written, so the provider's own description of the scale remains in
    // force.
    if (nScale > 0)
        pParameter->put_NumericScale(BYTE(nScale));
    // The type is read back because the lines above may or may not have changed it, and the choice
    // of AppendChunk depends on the type now in force. NULL has no bytes to append and takes the
    // ordinary way at the end.
    DataTypeEnum eType2 = eType;
    pParameter->get_Type(&eType2);
    LONG nAttributes = 0;
    pParameter->get_Attributes(&nAttributes);
    if ((eType2 == adVarBinary || eType2 == adLongVarBinary) && (nAttributes & adParamLong) &&
        rValue.vt != VT_NULL)
    {
        // Long data goes in through AppendChunk; the value is emptied first, so that a second
        // value replaces the first instead of adding to it.
        CComVariant aEmpty;
        checkHr(pParameter->put_Value(aEmpty), m_pConnection->getConnection(), self());
        checkHr(pParameter->AppendChunk(rValue), m_pConnection->getConnection(), self());
        return;
    }
    checkHr(pParameter->put_Value(rValue), m_pConnection->getConnection(), self());
}

// VT_NULL is the SQL NULL and differs from VT_EMPTY, which means that no value was given.
// registerOutParameter() relies on that difference. The type still has to be named, because a NULL
// says nothing about it.
void OStatement::setNull(sal_Int32 parameterIndex, sal_Int32 sqlType)
{
    CComVariant a;
    a.vt = VT_NULL;
    setValue(parameterIndex, a, MapQdbcTypeToAdo(sqlType, m_pConnection->getEngineType()));
}

// The type name is not used; the numeric type is enough.
void OStatement::setObjectNull(sal_Int32 parameterIndex, sal_Int32 sqlType, const rtl::OUString&)
{
    setNull(parameterIndex, sqlType);
}

void OStatement::setBoolean(sal_Int32 parameterIndex, bool x)
{
    setValue(parameterIndex, CComVariant(x), adBoolean);
}

// Sent as a 16-bit number because the byte type of OLE is unsigned: -1 remains -1 this way instead
// of turning into 255.
void OStatement::setByte(sal_Int32 parameterIndex, sal_Int8 x)
{
    setValue(parameterIndex, CComVariant(SHORT(x)), adSmallInt);
}

void OStatement::setShort(sal_Int32 parameterIndex, sal_Int16 x)
{
    setValue(parameterIndex, CComVariant(SHORT(x)), adSmallInt);
}

void OStatement::setInt(sal_Int32 parameterIndex, sal_Int32 x)
{
    setValue(parameterIndex, CComVariant(LONG(x)), adInteger);
}

void OStatement::setLong(sal_Int32 parameterIndex, sal_Int64 x)
{
    setValue(parameterIndex, OLEValue::fromInt64(x), adBigInt);
}

// Goes out as a double, which can hold each float value exactly.
void OStatement::setFloat(sal_Int32 parameterIndex, float x)
{
    setValue(parameterIndex, OLEValue::fromDouble(x), adDouble);
}

void OStatement::setDouble(sal_Int32 parameterIndex, double x)
{
    setValue(parameterIndex, OLEValue::fromDouble(x), adDouble);
}

void OStatement::setString(sal_Int32 parameterIndex, const rtl::OUString& x)
{
    setValue(parameterIndex, OLEValue::fromString(x), adVarWChar);
}

void OStatement::setBytes(sal_Int32 parameterIndex, const orv::Sequence<sal_Int8>& x)
{
    setValue(parameterIndex, OLEValue::fromBytes(x), adVarBinary);
}

// The time fields are all 0, so the value is midnight of that day. The arguments of DateTime run
// from the smallest unit to the largest, from hundredths to year.
void OStatement::setDate(sal_Int32 parameterIndex, const util::Date& x)
{
    setValue(parameterIndex,
             OLEValue::fromDateTime(util::DateTime(0, 0, 0, 0, x.Day, x.Month, x.Year)), adDBDate);
}

// 30 December 1899 is day 0 of an OLE date. With it the day part is zero and just the time
// remains: 06:00 is 0.25.
void OStatement::setTime(sal_Int32 parameterIndex, const util::Time& x)
{
    setValue(parameterIndex,
             OLEValue::fromDateTime(
                 util::DateTime(x.HundredthSeconds, x.Seconds, x.Minutes, x.Hours, 30, 12, 1899)),
             adDBTime);
}

void OStatement::setTimestamp(sal_Int32 parameterIndex, const util::DateTime& x)
{
    setValue(parameterIndex, OLEValue::fromDateTime(x), adDBTimeStamp);
}

void OStatement::setBinaryStream(sal_Int32 parameterIndex,
                                 const orv::Reference<io::XInputStream>& x, sal_Int32 length)
{
    if (!x.is())
        return;
    // Up to the given length; a stream that ends sooner gives what it has.
    std::vector<sal_Int8> aBytes;
    // One read may return less than was asked for, so the loop asks for the rest each time. With a
    // length of 1000 and a stream of 600 bytes, the first round brings 600, the next 0, and 600
    // bytes are set. The mutex is not held meanwhile; setValue() takes it once the bytes are
    // complete.
    while (sal_Int32(aBytes.size()) < length)
    {
        orv::Sequence<sal_Int8> aChunk;
        const sal_Int32 nRead = x->readBytes(aChunk, length - sal_Int32(aBytes.size()));
        if (nRead <= 0)
            break;
        // The smaller of the returned count and the chunk's real length is used, so a stream whose
        // two figures disagree cannot cause a read past the chunk.
        aBytes.insert(aBytes.end(), aChunk.getConstArray(),
                      aChunk.getConstArray() + std::min(nRead, aChunk.getLength()));
    }
    setBytes(parameterIndex, orv::Sequence<sal_Int8>(aBytes.data(), sal_Int32(aBytes.size())));
}

void OStatement::setCharacterStream(sal_Int32, const orv::Reference<io::XInputStream>&, sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setCharacterStream", self());
}

void OStatement::setObject(sal_Int32 parameterIndex, const orv::Any& x)
{
    // OTHER names no particular type, so the choice depends on what the value itself contains.
    setObjectWithInfo(parameterIndex, x, DataType::OTHER, 0);
}

void OStatement::setObjectWithInfo(sal_Int32 parameterIndex, const orv::Any& x,
                                   sal_Int32 targetSqlType, sal_Int32 scale)
{
    // A value without content becomes NULL of the target type. This comes first, since none of the
    // extractions below would succeed on it.
    if (!x.hasValue())
        return setNull(parameterIndex, targetSqlType);
    rtl::OUString s;
    double f = 0;
    sal_Int64 n = 0;
    // Exact numbers travel as text together with their scale: the digits of a string such as 12.30
    // never pass through a binary fraction.
    if (targetSqlType == DataType::DECIMAL || targetSqlType == DataType::NUMERIC)
    {
        if (x >>= s)
            return setValue(parameterIndex, OLEValue::fromString(s), adNumeric, scale);
        if (x >>= f)
            return setValue(parameterIndex, OLEValue::fromString(rtl::OUString::number(f)),
                            adNumeric, scale);
    }
    if (x >>= s)
        return setString(parameterIndex, s);
    // The type class is asked before extracting, so that real floating-point values alone go out
    // as doubles and whole numbers reach the 64-bit branch below.
    if (x.getValueTypeClass() == orv::TypeClass_DOUBLE ||
        x.getValueTypeClass() == orv::TypeClass_FLOAT)
    {
        x >>= f;
        return setDouble(parameterIndex, f);
    }
    if (x >>= n)
        return setLong(parameterIndex, n);
    dbtools::throwFeatureNotImplementedException("XParameters::setObject", self());
}

void OStatement::setRef(sal_Int32, const orv::Reference<qdbc::XRef>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setRef", self());
}

void OStatement::setBlob(sal_Int32, const orv::Reference<qdbc::XBlob>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setBlob", self());
}

void OStatement::setClob(sal_Int32, const orv::Reference<qdbc::XClob>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setClob", self());
}

void OStatement::setArray(sal_Int32, const orv::Reference<qdbc::XArray>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setArray", self());
}

// Both places are emptied: the record that addBatch() copies and the values in the command itself.
// Without the second, the next execution would still send the old values.
void OStatement::clearParameters()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_aParameters.clear();
    emptyCommandParameters();
}

// Takes the values away but leaves types and directions, so a registered output parameter stays
// registered. Without a command the count is 0 and nothing is done. An item that cannot be fetched
// is passed over.
void OStatement::emptyCommandParameters()
{
    CComPtr<ADOParameters> pParameters;
    if (m_pCommand)
        m_pCommand->get_Parameters(&pParameters);
    LONG nCount = 0;
    if (pParameters)
        pParameters->get_Count(&nCount);
    for (LONG i = 0; i < nCount; ++i)
    {
        CComPtr<_ADOParameter> p;
        CComVariant aIndex(i);
        if (SUCCEEDED(pParameters->get_Item(aIndex, &p)) && p)
        {
            // A default variant is VT_EMPTY, no value at all, and not NULL.
            CComVariant aEmpty;
            p->put_Value(aEmpty);
        }
    }
}

// dispose() ends in disposing(), where the result set, recordset, command and connection are let
// go.
void OStatement::close()
{
    dispose();
}

void OStatement::addBatch(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_aBatch.push_back(sql);
}

void OStatement::addBatch()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (!m_bPrepared)
        dbtools::throwFunctionSequenceException(self());
    // The whole set is copied and the current values stay. A caller can change one parameter and
    // add the next entry, and the unchanged ones come along.
    m_aParameterBatch.push_back(m_aParameters);
}

void OStatement::clearBatch()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_aBatch.clear();
    m_aParameterBatch.clear();
}

orv::Sequence<sal_Int32> OStatement::executeBatch()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    closeResultSet();
    std::vector<rtl::OUString> aBatch;
    // Both lists are taken over before the first execution. If an entry throws, the lists are
    // already empty, and a later executeBatch() does not repeat the entries that went through.
    aBatch.swap(m_aBatch);
    std::vector<std::map<sal_Int32, ParameterValue>> aSets;
    aSets.swap(m_aParameterBatch);
    std::vector<sal_Int32> aCounts;
    for (const rtl::OUString& rSql : aBatch)
    {
        sal_Int32 n = 0;
        run(&rSql, &n);
        aCounts.push_back(n);
    }
    // The prepared entries run after the texts, and the counts follow that order. If the first set
    // holds parameters 1 and 2 and the second just 1, parameter 2 is empty in the second run.
    for (const std::map<sal_Int32, ParameterValue>& rSet : aSets)
    {
        // Every parameter of the command is set again, so that none keeps a value of
        // another entry.
        emptyCommandParameters();
        for (const auto& [nIndex, rValue] : rSet)
            putValue(nIndex, rValue.aValue, rValue.eType, rValue.nScale);
        sal_Int32 n = 0;
        run(nullptr, &n);
        aCounts.push_back(std::max(n, sal_Int32(0)));
    }
    return orv::Sequence<sal_Int32>(aCounts.data(), sal_Int32(aCounts.size()));
}

rtl::OUString OStatement::getImplementationName()
{
    static const char16_t* const s_aNames[] = {u"com.tav.quor.qdbcx.AStatement",
                                               u"com.tav.quor.qdbcx.APreparedStatement",
                                               u"com.tav.quor.qdbcx.ACallableStatement"};
    // kind() picks the name, here and in getSupportedServiceNames(), so the two tables must keep
    // the same order: plain, prepared, callable.
    return s_aNames[kind()];
}

bool OStatement::supportsService(const rtl::OUString& ServiceName)
{
    // The list has exactly one name for each kind, so comparing the first entry is enough.
    return ServiceName == getSupportedServiceNames()[0];
}

orv::Sequence<rtl::OUString> OStatement::getSupportedServiceNames()
{
    static const char16_t* const s_aNames[] = {u"com.tav.quor.qdbc.Statement",
                                               u"com.tav.quor.qdbc.PreparedStatement",
                                               u"com.tav.quor.qdbc.CallableStatement"};
    return {rtl::OUString(s_aNames[kind()])};
}

// Registers the command that cancel() may stop. The pointer has a mutex of its own, because the
// statement's mutex is held for as long as the execution lasts.
OStatement::Running::Running(OStatement& r, const CComPtr<_ADOCommand>& p) : m_rStatement(r)
{
    std::lock_guard aGuard(r.m_aRunningMutex);
    r.m_pRunning = p;
}

// Being a destructor, this also runs when checkHr() throws, so no finished command stays
// registered.
OStatement::Running::~Running()
{
    std::lock_guard aGuard(m_rStatement.m_aRunningMutex);
    m_rStatement.m_pRunning.Release();
}

void OStatement::cancel()
{
    // Not under the statement's mutex: the execution to stop holds it.
    CComPtr<_ADOCommand> pCommand;
    {
        // The lock covers just the copying. The copy holds its own reference, so the command
        // outlives a Release() by the execution that ends at the same moment, and that execution
        // need not wait for Cancel. With nothing running, the call has no effect.
        std::lock_guard aGuard(m_aRunningMutex);
        pCommand = m_pRunning;
    }
    if (pCommand)
        checkHr(pCommand->Cancel(), m_pConnection->getConnection(), self());
}

// ---- result set metadata

namespace
{

// Describes the columns of a recordset from its ADO fields, which are collected once at
// construction. Column numbers run from 1, and field() checks them for every method that looks at
// a column.
class OResultSetMetaData : public cppo::WeakImplHelper<qdbc::XResultSetMetaData>
{
public:
    explicit OResultSetMetaData(const CComPtr<_ADORecordset>& pRs)
    {
        CComPtr<ADOFields> pFields;
        if (pRs)
            pRs->get_Fields(&pFields);
        LONG n = 0;
        if (pFields)
            pFields->get_Count(&n);
        for (LONG i = 0; i < n; ++i)
        {
            // A field that cannot be fetched is stored as null instead of being skipped, so the
            // later columns keep their numbers. field() then refuses that column.
            CComPtr<ADOField> p;
            CComVariant aIndex(i);
            pFields->get_Item(aIndex, &p);
            m_aFields.push_back(p);
        }
    }
    sal_Int32 getColumnCount() override { return sal_Int32(m_aFields.size()); }
    // These names are dynamic properties that a provider may or may not offer. A missing one
    // answers false here, and an empty text for the table, schema and catalog names.
    bool isAutoIncrement(sal_Int32 c) override { return boolProperty(c, u"ISAUTOINCREMENT"); }
    bool isCaseSensitive(sal_Int32 c) override { return boolProperty(c, u"ISCASESENSITIVE"); }
    bool isSearchable(sal_Int32) override { return true; }
    bool isCurrency(sal_Int32 c) override { return type(c) == adCurrency; }
    sal_Int32 isNullable(sal_Int32 c) override
    {
        // If the attributes cannot be read, n stays 0 and the column is reported as NO_NULLS.
        LONG n = 0;
        field(c)->get_Attributes(&n);
        return (n & adFldIsNullable) ? qdbc::ColumnValue::NULLABLE : qdbc::ColumnValue::NO_NULLS;
    }
    bool isSigned(sal_Int32 c) override
    {
        DataTypeEnum e = type(c);
        return e != adUnsignedTinyInt && e != adUnsignedSmallInt && e != adUnsignedInt &&
               e != adUnsignedBigInt;
    }
    sal_Int32 getColumnDisplaySize(sal_Int32 c) override { return getPrecision(c); }
    rtl::OUString getColumnLabel(sal_Int32 c) override { return getColumnName(c); }
    rtl::OUString getColumnName(sal_Int32 c) override
    {
        CComBSTR a;
        field(c)->get_Name(&a);
        return textOf(a);
    }
    rtl::OUString getSchemaName(sal_Int32 c) override { return textProperty(c, u"BASESCHEMANAME"); }
    sal_Int32 getPrecision(sal_Int32 c) override
    {
        LONG n = 0;
        field(c)->get_DefinedSize(&n);
        return sal_Int32(n);
    }
    sal_Int32 getScale(sal_Int32 c) override
    {
        BYTE n = 0;
        field(c)->get_NumericScale(&n);
        return n;
    }
    rtl::OUString getTableName(sal_Int32 c) override { return textProperty(c, u"BASETABLENAME"); }
    rtl::OUString getCatalogName(sal_Int32 c) override
    {
        return textProperty(c, u"BASECATALOGNAME");
    }
    sal_Int32 getColumnType(sal_Int32 c) override { return MapAdoTypeToQdbc(type(c)); }
    rtl::OUString getColumnTypeName(sal_Int32) override { return rtl::OUString(); }
    // A column without a base table, such as a computed one, has nowhere to write to. A provider
    // that does not name the base table makes the column read-only as well.
    bool isReadOnly(sal_Int32 c) override { return getTableName(c).isEmpty(); }
    bool isWritable(sal_Int32 c) override { return !isReadOnly(c); }
    // Success of a write is never promised, not even for a column that isWritable() accepts.
    bool isDefinitelyWritable(sal_Int32) override { return false; }
    rtl::OUString getColumnServiceName(sal_Int32) override { return rtl::OUString(); }

private:
    ADOField* field(sal_Int32 c)
    {
        if (c < 1 || c > sal_Int32(m_aFields.size()) || !m_aFields[std::size_t(c - 1)])
            dbtools::throwInvalidIndexException(static_cast<qdbc::XResultSetMetaData*>(this));
        return m_aFields[std::size_t(c - 1)];
    }
    DataTypeEnum type(sal_Int32 c)
    {
        DataTypeEnum e = adEmpty;
        field(c)->get_Type(&e);
        return e;
    }
    // Returns an empty variant when the collection or the property is missing. The two helpers
    // below test the variant's type, so they need no separate error path.
    CComVariant property(sal_Int32 c, const char16_t* pName)
    {
        CComPtr<ADOProperties> pProperties;
        CComVariant aValue;
        if (FAILED(field(c)->get_Properties(&pProperties)) || !pProperties)
            return aValue;
        CComPtr<ADOProperty> p;
        CComVariant aName(pName);
        if (SUCCEEDED(pProperties->get_Item(aName, &p)) && p)
            p->get_Value(&aValue);
        return aValue;
    }
    bool boolProperty(sal_Int32 c, const char16_t* pName)
    {
        CComVariant a = property(c, pName);
        // Both the type and the value are tested; VARIANT_TRUE is -1, not 1.
        return a.vt == VT_BOOL && a.boolVal == VARIANT_TRUE;
    }
    rtl::OUString textProperty(sal_Int32 c, const char16_t* pName)
    {
        CComVariant a = property(c, pName);
        return a.vt == VT_BSTR ? OLEValue(a).toString() : rtl::OUString();
    }
    std::vector<CComPtr<ADOField>> m_aFields;
};

} // namespace

// ---- OResultSet

OResultSet::OResultSet(const orv::Reference<orv::XInterface>& xStatement, OConnection* pConnection,
                       const CComPtr<_ADORecordset>& pRecordset)
    : OResultSet_BASE(m_aMutex), m_xStatement(xStatement), m_xConnection(pConnection),
      m_pConnection(pConnection), m_pRecordset(pRecordset)
{
}

// Asking ADO for the count reads every row, so it is asked only when a move needs it.
sal_Int32 OResultSet::count()
{
    // A negative m_nCount means that the count is not known yet. Once read it is kept, and
    // insertRow() and deleteRow() set it anew.
    if (m_nCount < 0)
    {
        LONG n = 0;
        check(m_pRecordset->get_RecordCount(&n));
        m_nCount = sal_Int32(n);
    }
    return m_nCount;
}

bool OResultSet::anyRow()
{
    // With a known count no row has to be fetched.
    if (m_nCount >= 0)
        return m_nCount > 0;
    const bool bAny = rowThere(1);
    // Looking for row 1 has moved the recordset, so it goes back to the current row if there is
    // one.
    if (m_nRow >= 1 && onRow())
        check(m_pRecordset->put_AbsolutePosition(m_nRow));
    return bAny;
}

bool OResultSet::onRow() const
{
    // With the count unknown, a row number from 1 up is believed, because absolute() stores one
    // only after rowThere() has found that row. A position past the end is stored together with a
    // known count and fails the second test.
    return m_nRow >= 1 && (m_nCount < 0 || m_nRow <= m_nCount);
}

// Whether row n (from 1) is there: the recordset reads only as far as that row.
bool OResultSet::rowThere(sal_Int32 n)
{
    // When the count is known, the recordset is not moved at all; otherwise it is left on row n or
    // at the end. Callers therefore set the position themselves afterwards.
    if (m_nCount >= 0)
        return n >= 1 && n <= m_nCount;
    // The move is counted from the first row, not from the current one: for row 3 it goes 2 rows
    // beyond the first.
    CComVariant aFirst{LONG(adBookmarkFirst)};
    check(m_pRecordset->Move(n - 1, aFirst));
    VARIANT_BOOL bEnd = VARIANT_FALSE;
    check(m_pRecordset->get_EOF(&bEnd));
    if (bEnd == VARIANT_FALSE)
        return true;
    // Past the end: every row has been read, so the count is known now.
    count();
    return false;
}

void OResultSet::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The fields belong to the recordset, so they are released before it is closed.
    m_aFields.clear();
    if (m_pRecordset)
        m_pRecordset->Close();
    m_pRecordset.Release();
    m_xStatement.clear();
    m_xConnection.clear();
    OResultSet_BASE::disposing();
}

void OResultSet::checkOpen()
{
    // The second test covers a recordset that has been released already.
    if (rBHelper.bDisposed || !m_pRecordset)
        throw lang::DisposedException(rtl::OUString(), self());
}

void OResultSet::check(HRESULT hr)
{
    checkHr(hr, m_pConnection->getConnection(), self());
}

// The central move: next(), previous(), relative(), first(), last() and the bookmark moves end
// here. m_nRow is the caller's position, 0 before the first row and count + 1 after the last; the
// ADO recordset follows it only when there is a row to stand on.
bool OResultSet::absolute(sal_Int32 row)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_bDeleted = false;
    // Negative numbers count from the end, which needs the full count. With 10 rows, -1 is row 10,
    // -10 is row 1, and -11 gives 0, before the first row.
    if (row < 0)
        row = count() + 1 + row;
    if (row <= 0)
    {
        m_nRow = 0;
        return false;
    }
    if (!rowThere(row))
    {
        // rowThere() has made the count known by now. However far the target was, the position is
        // just after the last row: absolute(15) on 10 rows gives 11, and previous() then reaches
        // row 10.
        m_nRow = m_nCount + 1;
        return false;
    }
    check(m_pRecordset->put_AbsolutePosition(row));
    m_nRow = row;
    m_bOnInsertRow = false;
    return true;
}

bool OResultSet::next()
{
    osl::MutexGuard aGuard(m_aMutex);
    // With a known count the target stops at count + 1, so calling next() again after the end does
    // not run further away. After a deletion m_nRow is one less than the deleted row, so next()
    // lands on the row that moved up.
    return absolute(m_nCount < 0 ? m_nRow + 1 : std::min(m_nRow + 1, m_nCount + 1));
}

bool OResultSet::previous()
{
    osl::MutexGuard aGuard(m_aMutex);
    // From row 1, or from before it, there is no row to go back to, so the position becomes 0.
    if (m_nRow > 1)
        return absolute(m_nRow - 1);
    beforeFirst();
    return false;
}

bool OResultSet::relative(sal_Int32 rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    // The sum must be caught here if it is not positive, because absolute() would count it from
    // the end: from row 2, relative(-5) gives -3, which absolute() would take as the third row
    // from the last.
    sal_Int32 n = m_nRow + rows;
    if (n <= 0)
    {
        beforeFirst();
        return false;
    }
    return absolute(n);
}

bool OResultSet::first()
{
    return absolute(1);
}

bool OResultSet::last()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The order matters: count() fills m_nCount, which is then the target. An empty result returns
    // false and does not move.
    return count() > 0 && absolute(m_nCount);
}

void OResultSet::beforeFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_bDeleted = false;
    // Changing the number is enough; the recordset itself is moved by the next call that needs a
    // row.
    m_nRow = 0;
}

void OResultSet::afterLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_bDeleted = false;
    // The position after the last row cannot be expressed without the count, so this may read all
    // rows.
    m_nRow = count() + 1;
}

bool OResultSet::isBeforeFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // An empty result has no position before its first row and answers false. The cheap test
    // stands first, so anyRow() fetches only when it decides the answer.
    return m_nRow == 0 && anyRow();
}

bool OResultSet::isAfterLast()
{
    checkOpen();
    // A position after the last row is stored together with a known count, so while the count is
    // negative the answer is rightly false.
    return m_nRow > m_nCount && m_nCount > 0;
}

bool OResultSet::isFirst()
{
    checkOpen();
    return m_nRow == 1;
}

bool OResultSet::isLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (m_nRow < 1 || !onRow())
        return false;
    if (m_nCount < 0)
    {
        // Whether a row follows, and back to this one.
        const bool bNext = rowThere(m_nRow + 1);
        check(m_pRecordset->put_AbsolutePosition(m_nRow));
        return !bNext;
    }
    return m_nRow == m_nCount;
}

sal_Int32 OResultSet::getRow()
{
    checkOpen();
    // Positions before the first and after the last row are reported as 0.
    return onRow() ? m_nRow : 0;
}

CComPtr<ADOField> OResultSet::field(sal_Int32 nColumn)
{
    checkOpen();
    // The fields are fetched at first use and kept: an ADO field shows the value of whichever row
    // is current, so the same objects serve every row. The callers hold the mutex.
    if (m_aFields.empty())
    {
        CComPtr<ADOFields> pFields;
        check(m_pRecordset->get_Fields(&pFields));
        LONG nCount = 0;
        pFields->get_Count(&nCount);
        for (LONG i = 0; i < nCount; ++i)
        {
            CComPtr<ADOField> p;
            CComVariant aIndex(i);
            check(pFields->get_Item(aIndex, &p));
            m_aFields.push_back(p);
        }
    }
    if (nColumn < 1 || nColumn > sal_Int32(m_aFields.size()))
        dbtools::throwInvalidIndexException(self());
    return m_aFields[std::size_t(nColumn - 1)];
}

// The common way of the typed getters: it checks the column, then the row, reads the field and
// records in m_bWasNull whether it was NULL. That flag belongs to the latest read, so it has to be
// asked before the next getter is called.
OLEValue OResultSet::value(sal_Int32 nColumn)
{
    osl::MutexGuard aGuard(m_aMutex);
    CComPtr<ADOField> p = field(nColumn);
    // The insert row has no number of its own, so it is allowed separately; the values set on it
    // so far can be read.
    if (!m_bOnInsertRow && !onRow())
        dbtools::throwFunctionSequenceException(self());
    // Read into the value itself: a copy of the field's variant made each text twice.
    OLEValue aValue;
    check(p->get_Value(&aValue.get()));
    m_bWasNull = aValue.isNull();
    return aValue;
}

rtl::OUString OResultSet::getString(sal_Int32 c)
{
    return value(c).toString();
}

bool OResultSet::getBoolean(sal_Int32 c)
{
    return value(c).toBoolean();
}

sal_Int8 OResultSet::getByte(sal_Int32 c)
{
    // The 64-bit value is narrowed without a range check: 300 comes back as 44. getShort() and
    // getInt() narrow in the same manner.
    return sal_Int8(value(c).toInt64());
}

sal_Int16 OResultSet::getShort(sal_Int32 c)
{
    return sal_Int16(value(c).toInt64());
}

sal_Int32 OResultSet::getInt(sal_Int32 c)
{
    return sal_Int32(value(c).toInt64());
}

sal_Int64 OResultSet::getLong(sal_Int32 c)
{
    return value(c).toInt64();
}

float OResultSet::getFloat(sal_Int32 c)
{
    return float(value(c).toDouble());
}

double OResultSet::getDouble(sal_Int32 c)
{
    return value(c).toDouble();
}

orv::Sequence<sal_Int8> OResultSet::getBytes(sal_Int32 c)
{
    return value(c).toByteSequence();
}

util::Date OResultSet::getDate(sal_Int32 c)
{
    OLEValue a = value(c);
    // NULL gives a default date and no conversion is tried. m_bWasNull tells it apart from a real
    // date.
    return a.isNull() ? util::Date() : a.toDate();
}

util::Time OResultSet::getTime(sal_Int32 c)
{
    return value(c).toTime();
}

util::DateTime OResultSet::getTimestamp(sal_Int32 c)
{
    return value(c).toDateTime();
}

orv::Reference<io::XInputStream> OResultSet::getBinaryStream(sal_Int32 c)
{
    osl::MutexGuard aGuard(m_aMutex);
    CComPtr<ADOField> p = field(c);
    if (!m_bOnInsertRow && !onRow())
        dbtools::throwFunctionSequenceException(self());
    LONG nAttributes = 0;
    p->get_Attributes(&nAttributes);
    DataTypeEnum eType = adEmpty;
    p->get_Type(&eType);
    // Chunks of long text count characters: text is read whole.
    if (!(nAttributes & adFldLong) || (eType != adLongVarBinary && eType != adVarBinary))
    {
        OLEValue aValue = value(c);
        if (aValue.isNull())
            return nullptr;
        return new ByteSequenceStream(aValue.toByteSequence());
    }
    // Long data comes in chunks, as much as the field says it holds.
    static constexpr LONG CHUNK_SIZE = 256;
    LONG nSize = 0;
    check(p->get_ActualSize(&nSize));
    std::vector<sal_Int8> aBytes;
    aBytes.reserve(std::size_t(std::max(nSize, LONG(0))));
    bool bNull = true;
    while (LONG(aBytes.size()) < nSize)
    {
        // Three things end the loop: the announced size is reached, a NULL chunk comes, or a chunk
        // is empty. The last two prevent an endless loop when the field holds less than it
        // announced.
        CComVariant aChunk;
        check(p->GetChunk(CHUNK_SIZE, &aChunk));
        if (aChunk.vt == VT_NULL)
            break;
        bNull = false;
        const orv::Sequence<sal_Int8> aPiece = OLEValue(aChunk).toByteSequence();
        if (aPiece.getLength() == 0)
            break;
        // No more than the announced size is taken, even if a chunk should bring extra bytes.
        const sal_Int32 nTake =
            std::min(aPiece.getLength(), sal_Int32(nSize - LONG(aBytes.size())));
        aBytes.insert(aBytes.end(), aPiece.getConstArray(), aPiece.getConstArray() + nTake);
    }
    if (bNull)
    {
        // An empty value and NULL both give no chunk: the value tells them apart.
        m_bWasNull = value(c).isNull();
        // NULL gives no stream, while an empty value goes on to return a stream of length 0.
        if (m_bWasNull)
            return nullptr;
    }
    m_bWasNull = false;
    return new ByteSequenceStream(orv::Sequence<sal_Int8>(aBytes.data(), sal_Int32(aBytes.size())));
}

orv::Reference<io::XInputStream> OResultSet::getCharacterStream(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getCharacterStream", self());
}

orv::Any OResultSet::getObject(sal_Int32 c, const orv::Reference<container::XNameAccess>&)
{
    OLEValue a = value(c);
    if (a.isNull())
        return orv::Any();
    // Small and medium integers share one type, 32 bits, so that callers need not tell them apart.
    // A byte array shows as the array flag combined with its element type. Whatever has no case of
    // its own, decimals among them, goes out as text.
    switch (a.get().vt)
    {
    case VT_I2:
    case VT_I4:
        return orv::Any(sal_Int32(a.toInt64()));
    case VT_I8:
        return orv::Any(a.toInt64());
    case VT_R4:
    case VT_R8:
        return orv::Any(a.toDouble());
    case VT_BOOL:
        return orv::Any(a.toBoolean());
    case VT_DATE:
        return orv::Any(a.toDateTime());
    case VT_ARRAY | VT_UI1:
        return orv::Any(a.toByteSequence());
    default:
        return orv::Any(a.toString());
    }
}

orv::Reference<qdbc::XRef> OResultSet::getRef(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getRef", self());
}

orv::Reference<qdbc::XBlob> OResultSet::getBlob(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getBlob", self());
}

orv::Reference<qdbc::XClob> OResultSet::getClob(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getClob", self());
}

orv::Reference<qdbc::XArray> OResultSet::getArray(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getArray", self());
}

orv::Reference<qdbc::XResultSetMetaData> OStatement::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // An existing result set is asked first, because after executeQuery() it alone has the
    // recordset. Without it the statement's own recordset is used if it is open; otherwise there
    // are no columns to describe and the result is null.
    if (orv::Reference<qdbc::XResultSetMetaDataSupplier> x(m_aResultSet.get(), orv::QUERY); x.is())
        return x->getMetaData();
    LONG nState = adStateClosed;
    if (m_pRecordset)
        m_pRecordset->get_State(&nState);
    if (nState != adStateOpen)
        return nullptr;
    return new OResultSetMetaData(m_pRecordset);
}

orv::Reference<qdbc::XResultSetMetaData> OResultSet::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return new OResultSetMetaData(m_pRecordset);
}

void OResultSet::close()
{
    dispose();
}

sal_Int32 OResultSet::findColumn(const rtl::OUString& columnName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    orv::Reference<qdbc::XResultSetMetaData> x = getMetaData();
    // Case is ignored for ASCII letters. If two columns have the same name, the first one is
    // found; a name that is not there ends in the invalid-index exception.
    for (sal_Int32 i = 1; i <= x->getColumnCount(); ++i)
        if (x->getColumnName(i).equalsIgnoreAsciiCase(columnName))
            return i;
    dbtools::throwInvalidIndexException(self());
}

// Changes the field in ADO's edit buffer. The data source sees it once updateRow() or insertRow()
// calls Update, and cancelRowUpdates() drops it.
void OResultSet::update(sal_Int32 nColumn, const VARIANT& rValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    CComPtr<ADOField> p = field(nColumn);
    check(p->put_Value(rValue));
}

void OResultSet::insertRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // With empty field and value arguments, Update sends the edits already made through update().
    CComVariant aNone;
    check(m_pRecordset->Update(aNone, aNone));
    // The count is read again and the new row is taken as the last: with 5 rows before, the count
    // becomes 6 and the position row 6.
    LONG n = 0;
    m_pRecordset->get_RecordCount(&n);
    m_nCount = sal_Int32(n);
    m_nRow = m_nCount;
    m_bOnInsertRow = false;
    markRow(m_nRow, 'i');
}

void OResultSet::updateRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    CComVariant aNone;
    check(m_pRecordset->Update(aNone, aNone));
    // A row inserted through this result set keeps its mark when it is edited later, so
    // rowInserted() stays true for it.
    if (changeOfRow() != 'i')
        markRow(m_nRow, 'u');
}

void OResultSet::deleteRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    check(m_pRecordset->Delete(adAffectCurrent));
    // The mark is taken out together with its row, so the marks of later rows move up with them.
    // The list may be shorter than the result, as it grows only as far as the last marked row.
    if (m_nRow >= 1 && std::size_t(m_nRow) <= m_aChanges.size())
        m_aChanges.erase(m_aChanges.begin() + (m_nRow - 1));
    LONG n = 0;
    m_pRecordset->get_RecordCount(&n);
    m_nCount = sal_Int32(n);
    // Bookmarks follow their rows: the deleted row's finds nothing, later ones move up.
    for (sal_Int32& r : m_aBookmarks)
        r = r == m_nRow ? 0 : r > m_nRow ? r - 1 : r;
    // The row after the deleted one is the current one now; stay before it.
    m_nRow = std::max(m_nRow - 1, 0);
    // From now until the next move, rowDeleted() is true and getBookmark() refuses, because m_nRow
    // no longer names the row the caller was on.
    m_bDeleted = true;
}

// ---- bookmarks, properties, service

orv::Any OResultSet::getBookmark()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (!onRow() || m_bDeleted)
        dbtools::throwFunctionSequenceException(self());
    // A bookmark is an index into m_aBookmarks, and the entry holds the row's present number. Row
    // 4 marked first gives 0, row 9 gives 1, and row 4 again gives 0. Entries are never removed,
    // since that would change the meaning of bookmarks already handed out.
    auto it = std::find(m_aBookmarks.begin(), m_aBookmarks.end(), m_nRow);
    if (it == m_aBookmarks.end())
    {
        m_aBookmarks.push_back(m_nRow);
        it = m_aBookmarks.end() - 1;
    }
    return orv::Any(sal_Int32(it - m_aBookmarks.begin()));
}

// Returns the row's present number, or 0 if the row was deleted. A value that is no number or was
// not handed out here throws. After deleting row 5, entries of 2, 5 and 7 read 2, 0 and 6.
sal_Int32 OResultSet::rowOfBookmark(const orv::Any& rBookmark)
{
    sal_Int32 n = -1;
    if (!(rBookmark >>= n) || n < 0 || std::size_t(n) >= m_aBookmarks.size())
        dbtools::throwFunctionSequenceException(self());
    return m_aBookmarks[std::size_t(n)];
}

bool OResultSet::moveToBookmark(const orv::Any& bookmark)
{
    return moveRelativeToBookmark(bookmark, 0);
}

bool OResultSet::moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    const sal_Int32 nRow = rowOfBookmark(bookmark);
    // The row is gone, so there is no starting point; the position stays where it was.
    if (nRow == 0)
        return false;
    // As in relative(): a target that is not positive would otherwise be counted from the end.
    if (nRow + rows <= 0)
    {
        beforeFirst();
        return false;
    }
    return absolute(nRow + rows);
}

sal_Int32 OResultSet::compareBookmarks(const orv::Any& first, const orv::Any& second)
{
    osl::MutexGuard aGuard(m_aMutex);
    const sal_Int32 nFirst = rowOfBookmark(first), nSecond = rowOfBookmark(second);
    // Deleted rows all have the number 0, so their order is unknown. Such a bookmark equals itself
    // and cannot be compared with any other.
    if (nFirst == 0 || nSecond == 0)
        return first == second ? qdbcx::CompareBookmark::EQUAL
                               : qdbcx::CompareBookmark::NOT_COMPARABLE;
    return nFirst < nSecond   ? qdbcx::CompareBookmark::LESS
           : nFirst > nSecond ? qdbcx::CompareBookmark::GREATER
                              : qdbcx::CompareBookmark::EQUAL;
}

sal_Int32 OResultSet::hashBookmark(const orv::Any& bookmark)
{
    // The index serves as the hash. getBookmark() gives a row the same index each time, so equal
    // bookmarks have equal hashes.
    sal_Int32 n = 0;
    bookmark >>= n;
    return n;
}

orv::Sequence<sal_Int32> OResultSet::deleteRows(const orv::Sequence<orv::Any>& rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // All bookmarks are checked before the first deletion, so an invalid one throws while every
    // row is still there.
    for (const orv::Any& r : rows)
        rowOfBookmark(r);
    orv::Sequence<sal_Int32> aDone(rows.getLength());
    for (sal_Int32 i = 0; i < rows.getLength(); ++i)
    {
        // Each row is found by its bookmark, because row numbers shift with every deletion: of
        // rows 2 and 5, the second is row 4 when its turn comes. A bookmark listed twice finds
        // nothing the second time, and its entry stays 0.
        if (!moveToBookmark(rows[i]))
            continue;
        deleteRow();
        aDone.getArray()[i] = 1;
    }
    return aDone;
}

void OResultSet::cancel()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    check(m_pRecordset->Cancel());
}

orv::Reference<beans::XPropertySetInfo> OResultSet::getPropertySetInfo()
{
    // The result set properties, in name order.
    static cppo::OPropertyArrayHelper s_aProperties = []
    {
        const orv::Type aInt = orv::typeOf<sal_Int32>();
        const sal_Int16 nReadOnly = beans::PropertyAttribute::READONLY;
        // The three read-only entries match the names that setPropertyValue() vetoes.
        const beans::Property aTable[] = {{u"FetchDirection", 0, aInt, 0},
                                          {u"FetchSize", 1, aInt, 0},
                                          {u"IsBookmarkable", 2, orv::typeOf<bool>(), nReadOnly},
                                          {u"ResultSetConcurrency", 3, aInt, nReadOnly},
                                          {u"ResultSetType", 4, aInt, nReadOnly}};
        return cppo::OPropertyArrayHelper(aTable, sal_Int32(std::size(aTable)));
    }();
    return cppo::OPropertySetHelper::createPropertySetInfo(s_aProperties);
}

void OResultSet::setPropertyValue(const rtl::OUString& aPropertyName, const orv::Any& aValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    sal_Int32 n = 0;
    // The name decides before the value is looked at: first the read-only ones, then the unknown
    // ones, and only then whether the value is a number.
    if (aPropertyName == u"IsBookmarkable" || aPropertyName == u"ResultSetConcurrency" ||
        aPropertyName == u"ResultSetType")
        throw beans::PropertyVetoException(aPropertyName + u" is read only.", self());
    if (aPropertyName != u"FetchDirection" && aPropertyName != u"FetchSize")
        throw beans::UnknownPropertyException(aPropertyName, self());
    if (!(aValue >>= n))
        throw lang::IllegalArgumentException(aPropertyName, self(), 1);
    if (aPropertyName == u"FetchSize")
        check(m_pRecordset->put_CacheSize(std::max<sal_Int32>(n, 1)));
    else if (n != qdbc::FetchDirection::FORWARD)
        dbtools::throwFeatureNotImplementedException("ResultSet::FetchDirection", self());
}

orv::Any OResultSet::getPropertyValue(const rtl::OUString& PropertyName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (PropertyName == u"FetchDirection")
        return orv::Any(qdbc::FetchDirection::FORWARD);
    if (PropertyName == u"FetchSize")
    {
        // Stays 1 if the recordset gives no answer.
        LONG n = 1;
        m_pRecordset->get_CacheSize(&n);
        return orv::Any(sal_Int32(n));
    }
    // Cursor and lock types are read from the open recordset and not from the statement, whose
    // settings may have changed since.
    CursorTypeEnum eCursor = adOpenForwardOnly;
    m_pRecordset->get_CursorType(&eCursor);
    if (PropertyName == u"IsBookmarkable")
        return orv::Any(eCursor != adOpenForwardOnly);
    if (PropertyName == u"ResultSetType")
        return orv::Any(eCursor == adOpenForwardOnly ? qdbc::ResultSetType::FORWARD_ONLY
                        : eCursor == adOpenDynamic   ? qdbc::ResultSetType::SCROLL_SENSITIVE
                                                     : qdbc::ResultSetType::SCROLL_INSENSITIVE);
    if (PropertyName == u"ResultSetConcurrency")
    {
        LockTypeEnum eLock = adLockReadOnly;
        m_pRecordset->get_LockType(&eLock);
        return orv::Any(eLock == adLockReadOnly ? qdbc::ResultSetConcurrency::READ_ONLY
                                                : qdbc::ResultSetConcurrency::UPDATABLE);
    }
    throw beans::UnknownPropertyException(PropertyName, self());
}

rtl::OUString OResultSet::getImplementationName()
{
    return u"com.tav.quor.qdbcx.ado.ResultSet";
}

bool OResultSet::supportsService(const rtl::OUString& ServiceName)
{
    for (const rtl::OUString& s : getSupportedServiceNames())
        if (s == ServiceName)
            return true;
    return false;
}

orv::Sequence<rtl::OUString> OResultSet::getSupportedServiceNames()
{
    return {u"com.tav.quor.qdbc.ResultSet", u"com.tav.quor.qdbcx.ResultSet"};
}

char OResultSet::changeOfRow() const
{
    // Returns 'i' for inserted, 'u' for updated and 0 for a row without a mark, including rows
    // beyond the end of the list.
    return m_nRow >= 1 && std::size_t(m_nRow) <= m_aChanges.size() ? m_aChanges[m_nRow - 1] : 0;
}

void OResultSet::markRow(sal_Int32 nRow, char c)
{
    // Row 0 is no row, and without this test the index below would be out of range.
    if (nRow < 1)
        return;
    // New entries in between are filled with 0, unmarked: marking row 7 first makes a list of
    // seven with six zeros.
    if (m_aChanges.size() < std::size_t(nRow))
        m_aChanges.resize(std::size_t(nRow), 0);
    m_aChanges[std::size_t(nRow) - 1] = c;
}

bool OResultSet::rowUpdated()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The deleted flag is asked too, because after a deletion m_nRow stands on the row before,
    // whose mark would be reported instead. rowInserted() does the same.
    return !m_bDeleted && changeOfRow() == 'u';
}

bool OResultSet::rowInserted()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return !m_bDeleted && changeOfRow() == 'i';
}

bool OResultSet::rowDeleted()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_bDeleted;
}

// The current row as the data source holds it now; edits not yet sent are dropped.
void OResultSet::refreshRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The insert row and a deleted row do not exist at the data source, so there is nothing to
    // read again.
    if (m_bOnInsertRow || m_bDeleted || !onRow())
        dbtools::throwFunctionSequenceException(self());
    check(m_pRecordset->Resync(adAffectCurrent, adResyncAllValues));
}

void OResultSet::cancelRowUpdates()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    check(m_pRecordset->CancelUpdate());
}

void OResultSet::moveToInsertRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    CComVariant aNone;
    // AddNew starts the new row; m_nRow is left alone, so moveToCurrentRow() knows where to
    // return.
    check(m_pRecordset->AddNew(aNone, aNone));
    m_bOnInsertRow = true;
    m_bDeleted = false;
}

void OResultSet::moveToCurrentRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The unfinished new row is dropped before the move, because ADO would try to save a pending
    // row when the position changes.
    if (m_bOnInsertRow)
        check(m_pRecordset->CancelUpdate());
    m_bOnInsertRow = false;
    if (onRow())
        check(m_pRecordset->put_AbsolutePosition(m_nRow));
}

void OResultSet::updateNull(sal_Int32 c)
{
    CComVariant a;
    // VT_NULL has to be set explicitly; a default variant would be empty, not NULL.
    a.vt = VT_NULL;
    update(c, a);
}

void OResultSet::updateBoolean(sal_Int32 c, bool x)
{
    update(c, CComVariant(x));
}

void OResultSet::updateByte(sal_Int32 c, sal_Int8 x)
{
    // Widened to 16 bits so that negative values keep their sign, as in the statement's setByte().
    update(c, CComVariant(SHORT(x)));
}

void OResultSet::updateShort(sal_Int32 c, sal_Int16 x)
{
    update(c, CComVariant(SHORT(x)));
}

void OResultSet::updateInt(sal_Int32 c, sal_Int32 x)
{
    update(c, CComVariant(LONG(x)));
}

void OResultSet::updateLong(sal_Int32 c, sal_Int64 x)
{
    update(c, OLEValue::fromInt64(x));
}

void OResultSet::updateFloat(sal_Int32 c, float x)
{
    update(c, OLEValue::fromDouble(x));
}

void OResultSet::updateDouble(sal_Int32 c, double x)
{
    update(c, OLEValue::fromDouble(x));
}

void OResultSet::updateString(sal_Int32 c, const rtl::OUString& x)
{
    update(c, OLEValue::fromString(x));
}

void OResultSet::updateBytes(sal_Int32 c, const orv::Sequence<sal_Int8>& x)
{
    update(c, OLEValue::fromBytes(x));
}

void OResultSet::updateDate(sal_Int32 c, const util::Date& x)
{
    update(c, OLEValue::fromDateTime(util::DateTime(0, 0, 0, 0, x.Day, x.Month, x.Year)));
}

void OResultSet::updateTime(sal_Int32 c, const util::Time& x)
{
    // The date is day 0 of OLE dates, as in the statement's setTime(), so the value has no day
    // part.
    update(c, OLEValue::fromDateTime(
                  util::DateTime(x.HundredthSeconds, x.Seconds, x.Minutes, x.Hours, 30, 12, 1899)));
}

void OResultSet::updateTimestamp(sal_Int32 c, const util::DateTime& x)
{
    update(c, OLEValue::fromDateTime(x));
}

void OResultSet::updateBinaryStream(sal_Int32, const orv::Reference<io::XInputStream>&, sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRowUpdate::updateBinaryStream", self());
}

void OResultSet::updateCharacterStream(sal_Int32, const orv::Reference<io::XInputStream>&,
                                       sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRowUpdate::updateCharacterStream", self());
}

void OResultSet::updateObject(sal_Int32 c, const orv::Any& x)
{
    rtl::OUString s;
    double f = 0;
    sal_Int64 n = 0;
    // The order matches setObjectWithInfo(): no content, text, floating point, then whole numbers.
    // Any other content is refused.
    if (!x.hasValue())
        return updateNull(c);
    if (x >>= s)
        return updateString(c, s);
    if (x.getValueTypeClass() == orv::TypeClass_DOUBLE ||
        x.getValueTypeClass() == orv::TypeClass_FLOAT)
    {
        x >>= f;
        return updateDouble(c, f);
    }
    if (x >>= n)
        return updateLong(c, n);
    dbtools::throwFeatureNotImplementedException("XRowUpdate::updateObject", self());
}

void OResultSet::updateNumericObject(sal_Int32 c, const orv::Any& x, sal_Int32)
{
    updateObject(c, x);
}

// ---- OCallableStatement

OCallableStatement::OCallableStatement(OConnection* pConnection, const rtl::OUString& rSql)
    : ImplInheritanceHelper(pConnection, rSql, true)
{
}

void OCallableStatement::registerOutParameter(sal_Int32 parameterIndex, sal_Int32 sqlType,
                                              const rtl::OUString&)
{
    osl::MutexGuard aGuard(m_aMutex);
    CComPtr<_ADOParameter> p = parameter(parameterIndex);
    // The type must be given here, since an output parameter may never receive a value from which
    // it could be taken.
    p->put_Type(MapQdbcTypeToAdo(sqlType, connection()->getEngineType()));
    ParameterDirectionEnum eDirection = adParamInput;
    p->get_Direction(&eDirection);
    // VT_EMPTY means that no value was set. The opposite order, registering first and setting
    // afterwards, is dealt with in putValue(), so both orders end in adParamInputOutput.
    CComVariant aValue;
    p->get_Value(&aValue);
    // A value given before keeps the parameter an input one too.
    p->put_Direction(aValue.vt == VT_EMPTY ? adParamOutput : adParamInputOutput);
}

void OCallableStatement::registerNumericOutParameter(sal_Int32 parameterIndex, sal_Int32 sqlType,
                                                     sal_Int32 scale)
{
    osl::MutexGuard aGuard(m_aMutex);
    registerOutParameter(parameterIndex, sqlType, rtl::OUString());
    // ADO keeps the scale in one byte, so the number is limited to 0 to 255 instead of wrapping:
    // 300 becomes 255. The registration comes first, as it sets the type to which the scale
    // belongs.
    parameter(parameterIndex)->put_NumericScale(BYTE(std::clamp<sal_Int32>(scale, 0, 255)));
}

// The counterpart of the result set's value(): it reads a parameter of the command instead of a
// column, so the number is the placeholder's position. parameter() checks it and refuses a closed
// statement.
OLEValue OCallableStatement::value(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(m_aMutex);
    CComVariant a;
    parameter(nIndex)->get_Value(&a);
    OLEValue aValue(a);
    m_bWasNull = aValue.isNull();
    return aValue;
}

rtl::OUString OCallableStatement::getString(sal_Int32 c)
{
    return value(c).toString();
}

bool OCallableStatement::getBoolean(sal_Int32 c)
{
    return value(c).toBoolean();
}

sal_Int8 OCallableStatement::getByte(sal_Int32 c)
{
    return sal_Int8(value(c).toInt64());
}

sal_Int16 OCallableStatement::getShort(sal_Int32 c)
{
    return sal_Int16(value(c).toInt64());
}

sal_Int32 OCallableStatement::getInt(sal_Int32 c)
{
    return sal_Int32(value(c).toInt64());
}

sal_Int64 OCallableStatement::getLong(sal_Int32 c)
{
    return value(c).toInt64();
}

float OCallableStatement::getFloat(sal_Int32 c)
{
    return float(value(c).toDouble());
}

double OCallableStatement::getDouble(sal_Int32 c)
{
    return value(c).toDouble();
}

orv::Sequence<sal_Int8> OCallableStatement::getBytes(sal_Int32 c)
{
    return value(c).toByteSequence();
}

util::Date OCallableStatement::getDate(sal_Int32 c)
{
    OLEValue a = value(c);
    // The same rule as in the result set: NULL gives a default date, and m_bWasNull records the
    // difference.
    return a.isNull() ? util::Date() : a.toDate();
}

util::Time OCallableStatement::getTime(sal_Int32 c)
{
    return value(c).toTime();
}

util::DateTime OCallableStatement::getTimestamp(sal_Int32 c)
{
    return value(c).toDateTime();
}

orv::Reference<io::XInputStream> OCallableStatement::getBinaryStream(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getBinaryStream", self());
}

orv::Reference<io::XInputStream> OCallableStatement::getCharacterStream(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getCharacterStream", self());
}

orv::Any OCallableStatement::getObject(sal_Int32, const orv::Reference<container::XNameAccess>&)
{
    dbtools::throwFeatureNotImplementedException("XRow::getObject", self());
}

orv::Reference<qdbc::XRef> OCallableStatement::getRef(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getRef", self());
}

orv::Reference<qdbc::XBlob> OCallableStatement::getBlob(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getBlob", self());
}

orv::Reference<qdbc::XClob> OCallableStatement::getClob(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getClob", self());
}

orv::Reference<qdbc::XArray> OCallableStatement::getArray(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("XRow::getArray", self());
}

} // namespace connectivity::ado
