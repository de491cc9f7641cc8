// The ODBC prepared statement: its text prepared once and each parameter bound into a buffer of its
// own.
#include <odbc/OPreparedStatement.hxx>
#include <cppo/exception.hxx>
#include <odbc/OResultSet.hxx>
#include <odbc/OResultSetMetaData.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/rowvalue.hxx>
#include <dbcommon/sharedresources.hxx>
#include <dbcommon/sqlnode.hxx>
#include <dbcommon/sqlparse.hxx>

#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>

#include <algorithm>
#include <cstring>

namespace connectivity::odbc
{

namespace DataType = ::com::tav::quor::qdbc::DataType;

// Runs a parameterised SQL text through one ODBC statement handle. The constructor settles the
// text; the first setter, metadata request or execution prepares it and creates one OBoundParam
// per parameter marker. Setters bind values into those objects, whose buffers and length cells the
// driver reads later, at execution, so they must stay in place until then. Streams are merely
// announced when bound, and execute() sends their bytes through putParamData() when the driver
// asks for them. Methods such as executeQuery() call execute() while holding m_aMutex, so the
// mutex has to be recursive.
OPreparedStatement::OPreparedStatement(OConnection* pConnection,
                                       const std::vector<OTypeInfo>& rTypeInfo,
                                       const rtl::OUString& rSql)
    : OPreparedStatement_IMPL(pConnection), m_aTypeInfo(rTypeInfo)
{
    m_sSqlStatement = rSql;
    if (!pConnection->isParameterSubstitutionEnabled())
        return;
    try
    {
        OSQLParser aParser;
        rtl::OUString aError;
        std::unique_ptr<OSQLParseNode> pTree = aParser.parseTree(aError, rSql, false);
        // A text the parser cannot handle gives no tree, and m_sSqlStatement then keeps the
        // original text assigned above.
        if (pTree)
        {
            OSQLParseNode::substituteParameterNames(pTree.get());
            rtl::OUString aNewSql;
            pTree->parseNodeToStr(aNewSql, orv::Reference<qdbc::XConnection>(pConnection), nullptr,
                                  false, true);
            m_sSqlStatement = aNewSql;
        }
    }
    catch (const orv::Exception&)
    {
        // Naming the parameters is a convenience: a text it cannot rewrite is sent as written.
        cppo::logDroppedException();
    }
}

rtl::OUString OPreparedStatement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.OPreparedStatement");
}

bool OPreparedStatement::supportsService(const rtl::OUString& rServiceName)
{
    return rServiceName == u"com.tav.quor.qdbc.PreparedStatement";
}

orv::Sequence<rtl::OUString> OPreparedStatement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.PreparedStatement")};
}

// Prepares lazily and once: later calls return at the flag. The setters call it before they check
// an index, because the parameter count is not known until the driver has seen the text.
void OPreparedStatement::prepareStatement()
{
    if (m_bPrepared)
        return;
    rtl::OString aSql = OTools::toBytes(m_sSqlStatement, m_pConnection->getTextEncoding());
    throwOn(ODBC_CALL(this, Prepare, m_aStatementHandle,
                      reinterpret_cast<SQLCHAR*>(const_cast<char*>(aSql.getStr())),
                      aSql.getLength()));
    // Set after throwOn(), so a refused text leaves the statement unprepared and the next call
    // tries again.
    m_bPrepared = true;
    initBoundParam();
}

// Asks the driver how many markers the text has and creates the matching array. The return code is
// not read: a driver that gives no answer leaves the count at 0, and checkParameterIndex() then
// refuses every index.
void OPreparedStatement::initBoundParam()
{
    m_nNumParams = 0;
    ODBC_CALL(this, NumParams, m_aStatementHandle, &m_nNumParams);
    if (m_nNumParams <= 0)
    {
        m_nNumParams = 0;
        return;
    }
    // Entry i belongs to parameter i + 1. The driver is later given addresses inside these
    // entries, so the array must not be replaced while bindings to it are in force.
    m_pBoundParams.reset(new OBoundParam[m_nNumParams]);
    for (sal_Int32 i = 0; i < m_nNumParams; ++i)
        m_pBoundParams[i].initialize();
}

// Parameter numbers start at 1. With two markers, 1 and 2 pass while 0 and 3 throw; with no
// markers every number throws. The detailed text, holding the position and the count, travels as
// the chained exception of the invalid-index error.
void OPreparedStatement::checkParameterIndex(sal_Int32 nIndex)
{
    if (nIndex >= 1 && nIndex <= m_nNumParams)
        return;
    SharedResources aResources;
    rtl::OUString aText = aResources.getResourceStringWithSubstitution(
        ResourceId::STR_INVALID_PARA_COUNT, "$pos$", rtl::OUString::number(nIndex), "$count$",
        rtl::OUString::number(sal_Int32(m_nNumParams)));
    qdbc::SQLException aNext(aText, self(), rtl::OUString(), 0, orv::Any());
    dbtools::throwInvalidIndexException(self(), orv::Any(aNext));
}

// Answers null for a length of 0 or less as well as for a bad index, so an empty value is bound
// without a data buffer.
sal_Int8* OPreparedStatement::allocBindBuf(sal_Int32 nIndex, sal_Int32 nLength)
{
    if (nIndex < 1 || nIndex > m_nNumParams || nLength <= 0)
        return nullptr;
    return m_pBoundParams[nIndex - 1].allocBindDataBuffer(nLength);
}

SQLLEN OPreparedStatement::getParamLength(sal_Int32 nIndex)
{
    if (nIndex < 1 || nIndex > m_nNumParams)
        return -1;
    return *m_pBoundParams[nIndex - 1].getBindLengthBuffer();
}

// Looks the type up in the list the constructor was given, using a probe in which nType alone is
// filled in. A type missing from the list gives -1.
sal_Int32 OPreparedStatement::getPrecision(sal_Int32 nType)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    OTypeInfo aInfo;
    aInfo.nType = sal_Int16(nType);
    auto it = std::find(m_aTypeInfo.begin(), m_aTypeInfo.end(), aInfo);
    return it != m_aTypeInfo.end() ? it->nPrecision : -1;
}

void OPreparedStatement::FreeParams()
{
    m_nNumParams = 0;
    m_pBoundParams.reset();
}

// The common path of the fixed-size and text setters. It prepares if needed, checks the index,
// gets a buffer in the parameter's own OBoundParam, and lets bindParameter() convert the value and
// bind it. pValue points at the caller's variable, often a local one, so the driver must be bound
// to the parameter's buffer and not to pValue.
void OPreparedStatement::setParameter(sal_Int32 nIndex, sal_Int32 nType, sal_Int32 nLength,
                                      const void* pValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    prepareStatement();
    checkParameterIndex(nIndex);
    const SQLSMALLINT nOdbcType = SQLSMALLINT(OTools::jdbcTypeToOdbc(nType));
    sal_Int32 nBufLen = nLength;
    // Types that travel as text get one byte more than the text needs: a three-byte string has
    // nLength 3 and a buffer of 4.
    if (nOdbcType == SQL_CHAR || nOdbcType == SQL_NUMERIC || nOdbcType == SQL_DECIMAL ||
        nOdbcType == SQL_VARCHAR)
        ++nBufLen;
    OBoundParam& rParam = m_pBoundParams[nIndex - 1];
    sal_Int8* pData = allocBindBuf(nIndex, nBufLen);
    rParam.getBindDataBuffer() = pData;
    OTools::bindParameter(m_pConnection.get(), m_aStatementHandle, nIndex,
                          rParam.getBindDataBuffer(), rParam.getBindLengthBuffer(), nOdbcType,
                          false, m_pConnection->useOldDateFormat(), pValue, self(),
                          m_pConnection->getTextEncoding(), rParam.getBuffer());
}

// Binds no data at all: the length cell holding SQL_NULL_DATA tells the driver that the value is
// null, which is why the data pointer may be nullptr. The driver reads that cell at execution, so
// it has to be the parameter's own cell and not a local variable.
void OPreparedStatement::setNull(sal_Int32 parameterIndex, sal_Int32 sqlType)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    prepareStatement();
    checkParameterIndex(parameterIndex);
    OBoundParam& rParam = m_pBoundParams[parameterIndex - 1];
    SQLLEN* pLength = rParam.getBindLengthBuffer();
    *pLength = SQL_NULL_DATA;
    const bool bChar = sqlType == DataType::CHAR || sqlType == DataType::VARCHAR ||
                       sqlType == DataType::LONGVARCHAR;
    SQLSMALLINT nCType = 0, nSqlType = 0;
    OTools::getBindTypes(false, m_pConnection->useOldDateFormat(),
                         SQLSMALLINT(OTools::jdbcTypeToOdbc(sqlType)), nCType, nSqlType);
    throwOn(ODBC_CALL(this, BindParameter, m_aStatementHandle, SQLUSMALLINT(parameterIndex),
                      SQL_PARAM_INPUT, nCType, nSqlType, bChar ? 1 : 0, 0, nullptr, bChar ? 1 : 0,
                      pLength));
}

void OPreparedStatement::setObjectNull(sal_Int32 parameterIndex, sal_Int32 sqlType,
                                       const rtl::OUString&)
{
    setNull(parameterIndex, sqlType);
}

void OPreparedStatement::setBoolean(sal_Int32 parameterIndex, bool x)
{
    setInt(parameterIndex, x ? 1 : 0);
}

void OPreparedStatement::setByte(sal_Int32 parameterIndex, sal_Int8 x)
{
    setParameter(parameterIndex, DataType::TINYINT, 1, &x);
}

void OPreparedStatement::setShort(sal_Int32 parameterIndex, sal_Int16 x)
{
    setParameter(parameterIndex, DataType::SMALLINT, 2, &x);
}

void OPreparedStatement::setInt(sal_Int32 parameterIndex, sal_Int32 x)
{
    setParameter(parameterIndex, DataType::INTEGER, 4, &x);
}

void OPreparedStatement::setLong(sal_Int32 parameterIndex, sal_Int64 x)
{
    // A driver that refuses BIGINT gets the number as text instead, so 42 is sent as "42". The
    // catch also sees other SQL errors, such as a bad index, and those are raised again by the
    // second attempt because setString() goes through the same checks.
    try
    {
        setParameter(parameterIndex, DataType::BIGINT, 8, &x);
    }
    catch (const qdbc::SQLException&)
    {
        setString(parameterIndex, ORowSetValue(x).getString());
    }
}

void OPreparedStatement::setFloat(sal_Int32 parameterIndex, float x)
{
    setParameter(parameterIndex, DataType::FLOAT, 4, &x);
}

void OPreparedStatement::setDouble(sal_Int32 parameterIndex, double x)
{
    setParameter(parameterIndex, DataType::DOUBLE, 8, &x);
}

// The length is counted in bytes of the connection's encoding, not in characters: with UTF-8 a
// single "é" gives 2, and setParameter() makes the buffer 3. Counting characters would make the
// buffer too small for such text.
void OPreparedStatement::setString(sal_Int32 parameterIndex, const rtl::OUString& x)
{
    sal_Int32 nLength = OTools::toBytes(x, m_pConnection->getTextEncoding()).getLength();
    setParameter(parameterIndex, DataType::CHAR, nLength, &x);
}

// Binds in two steps: setParameter() sets up the parameter and its length cell, then the data
// pointer is moved from the parameter's buffer to the byte sequence kept in the parameter. The
// lock is held across both, so no other thread can execute between them.
void OPreparedStatement::setBytes(sal_Int32 parameterIndex, const orv::Sequence<sal_Int8>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    prepareStatement();
    checkParameterIndex(parameterIndex);
    setParameter(parameterIndex, DataType::BINARY, x.getLength(), &x);
    // The binding points at the sequence's bytes: the parameter keeps them alive.
    OBoundParam& rParam = m_pBoundParams[parameterIndex - 1];
    rParam.setBoundBytes(x);
    // An empty sequence has no bytes to point at, so the binding made by setParameter() stays.
    if (x.getLength())
    {
        rParam.getBindDataBuffer() = const_cast<sal_Int8*>(rParam.getBoundBytes().getConstArray());
        SQLSMALLINT nCType = 0, nSqlType = 0;
        OTools::getBindTypes(false, false, SQL_BINARY, nCType, nSqlType);
        throwOn(ODBC_CALL(this, BindParameter, m_aStatementHandle, SQLUSMALLINT(parameterIndex),
                          SQL_PARAM_INPUT, nCType, nSqlType, SQLULEN(x.getLength()), 0,
                          rParam.getBindDataBuffer(), 0, rParam.getBindLengthBuffer()));
    }
}

void OPreparedStatement::setDate(sal_Int32 parameterIndex, const util::Date& x)
{
    // The 6 passed here is the size of the ODBC date structure, three 16-bit fields. Time has the
    // same size; a timestamp takes 16, six 16-bit fields and a 32-bit fraction.
    SQL_DATE_STRUCT a = OTools::DateToOdbcDate(x);
    setParameter(parameterIndex, DataType::DATE, 6, &a);
}

void OPreparedStatement::setTime(sal_Int32 parameterIndex, const util::Time& x)
{
    SQL_TIME_STRUCT a = OTools::TimeToOdbcTime(x);
    setParameter(parameterIndex, DataType::TIME, 6, &a);
}

void OPreparedStatement::setTimestamp(sal_Int32 parameterIndex, const util::DateTime& x)
{
    SQL_TIMESTAMP_STRUCT a = OTools::DateTimeToTimestamp(x);
    setParameter(parameterIndex, DataType::TIMESTAMP, 16, &a);
}

// Registers a stream without reading it. The driver gets a small token in place of data and a
// length cell saying that the data follows at execution. execute() gets the token back, finds the
// parameter by it and has putParamData() send the stream, so the stream must stay readable until
// then.
void OPreparedStatement::setStream(sal_Int32 nIndex, const orv::Reference<io::XInputStream>& x,
                                   sal_Int32 nLength, sal_Int32 nType)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    prepareStatement();
    checkParameterIndex(nIndex);
    OBoundParam& rParam = m_pBoundParams[nIndex - 1];
    sal_Int8* pData = allocBindBuf(nIndex, 4);
    rParam.getBindDataBuffer() = pData;
    // The token is the parameter number itself, stored in the parameter's four-byte buffer.
    // execute() copies the same four bytes back out, so the two places must agree on size and
    // format.
    std::memcpy(pData, &nIndex, 4);
    // SQL_LEN_DATA_AT_EXEC turns the length into a negative marker, -length - 100: a stream of
    // 5000 bytes is announced as -5100.
    SQLLEN* pLength = rParam.getBindLengthBuffer();
    *pLength = SQL_LEN_DATA_AT_EXEC(nLength);
    const SQLSMALLINT nCType = (nType == DataType::BINARY || nType == DataType::VARBINARY ||
                                nType == DataType::LONGVARBINARY)
                                   ? SQL_C_BINARY
                                   : SQL_C_CHAR;
    // A refused binding must not leave a parameter that looks bound.
    throwOn(ODBC_CALL(this, BindParameter, m_aStatementHandle, SQLUSMALLINT(nIndex),
                      SQL_PARAM_INPUT, nCType, SQLSMALLINT(nType), SQLULEN(std::max(nLength, 0)), 0,
                      pData, 4, pLength));
    rParam.setInputStream(x, nLength);
}

void OPreparedStatement::setBinaryStream(sal_Int32 parameterIndex,
                                         const orv::Reference<io::XInputStream>& x,
                                         sal_Int32 length)
{
    setStream(parameterIndex, x, length, DataType::LONGVARBINARY);
}

void OPreparedStatement::setCharacterStream(sal_Int32 parameterIndex,
                                            const orv::Reference<io::XInputStream>& x,
                                            sal_Int32 length)
{
    setStream(parameterIndex, x, length, DataType::LONGVARCHAR);
}

// The value's own type chooses the setter; a type implSetObject() does not take ends in an
// exception with no text.
void OPreparedStatement::setObject(sal_Int32 parameterIndex, const orv::Any& x)
{
    if (!dbtools::implSetObject(this, parameterIndex, x))
        throw qdbc::SQLException();
}

void OPreparedStatement::setObjectWithInfo(sal_Int32 parameterIndex, const orv::Any& x,
                                           sal_Int32 targetSqlType, sal_Int32 scale)
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    prepareStatement();
    switch (targetSqlType)
    {
    // Exact numbers are bound as text through setString(). The scale argument has no effect on
    // this path; it is used in the default branch alone.
    case DataType::NUMERIC:
    case DataType::DECIMAL:
    {
        ORowSetValue aValue;
        aValue.fill(x);
        setString(parameterIndex, aValue.getString());
        break;
    }
    case DataType::VARCHAR:
    case DataType::LONGVARCHAR:
        if (!x.hasValue())
            setNull(parameterIndex, targetSqlType);
        else
        {
            rtl::OUString aText;
            x >>= aText;
            // Long text set this way is bound in its buffer like any text: it has no
            // stream to send at execution.
            sal_Int32 nLength =
                OTools::toBytes(aText, m_pConnection->getTextEncoding()).getLength();
            setParameter(parameterIndex, DataType::VARCHAR, nLength, &aText);
        }
        break;
    default:
        dbtools::setObjectWithInfo(this, parameterIndex, x, targetSqlType, scale);
        break;
    }
}

void OPreparedStatement::setRef(sal_Int32, const orv::Reference<qdbc::XRef>&)
{
    dbtools::throwFunctionNotSupportedException(u"XParameters::setRef", self());
}

void OPreparedStatement::setBlob(sal_Int32, const orv::Reference<qdbc::XBlob>&)
{
    dbtools::throwFunctionNotSupportedException(u"XParameters::setBlob", self());
}

void OPreparedStatement::setClob(sal_Int32, const orv::Reference<qdbc::XClob>&)
{
    dbtools::throwFunctionNotSupportedException(u"XParameters::setClob", self());
}

void OPreparedStatement::setArray(sal_Int32, const orv::Reference<qdbc::XArray>&)
{
    dbtools::throwFunctionNotSupportedException(u"XParameters::setArray", self());
}

// Drops the driver's bindings but keeps the OBoundParam array and the count, so the same
// parameters can be set again without a new prepare.
void OPreparedStatement::clearParameters()
{
    prepareStatement();
    ODBC_CALL(this, FreeStmt, m_aStatementHandle, SQL_RESET_PARAMS);
    ODBC_CALL(this, FreeStmt, m_aStatementHandle, SQL_UNBIND);
}

void OPreparedStatement::addBatch() {}

void OPreparedStatement::clearBatch() {}

orv::Sequence<sal_Int32> OPreparedStatement::executeBatch()
{
    return orv::Sequence<sal_Int32>();
}

// Sends one announced stream in pieces of at most 2000 bytes. A length of 4500 goes out as 2000,
// 2000 and 500; a length of 0 sends nothing. The loop also ends when the stream runs dry before
// the announced length.
void OPreparedStatement::putParamData(sal_Int32 nIndex)
{
    if (nIndex < 1 || nIndex > m_nNumParams)
        return;
    orv::Reference<io::XInputStream> xStream = m_pBoundParams[nIndex - 1].getInputStream();
    if (!xStream.is())
    {
        SharedResources aResources;
        throw qdbc::SQLException(aResources.getResourceString(ResourceId::STR_NO_INPUTSTREAM),
                                 self(), rtl::OUString(), 0, orv::Any());
    }
    constexpr sal_Int32 nMaxLen = 2000;
    orv::Sequence<sal_Int8> aBuffer(nMaxLen);
    sal_Int32 nRemaining = m_pBoundParams[nIndex - 1].getInputStreamLen();
    try
    {
        while (nRemaining > 0)
        {
            sal_Int32 nRead = xStream->readBytes(aBuffer, std::min(nRemaining, nMaxLen));
            if (nRead <= 0)
                break;
            // Keeps the count handed to the driver within the bytes the buffer really holds,
            // whatever number the stream reported.
            nRead = std::min(nRead, aBuffer.getLength());
            throwOn(ODBC_CALL(this, PutData, m_aStatementHandle, aBuffer.getArray(), nRead));
            nRemaining -= nRead;
        }
    }
    catch (const io::IOException& e)
    {
        // Stream errors become SQL errors, because execute() catches that type to cancel the
        // pending exchange.
        throw qdbc::SQLException(e.Message, self(), rtl::OUString(), 0, orv::Any());
    }
}

// Runs the prepared statement and answers whether it produced columns, which means a result set.
// When streams are bound, the driver replies SQL_NEED_DATA and the loop serves one parameter per
// round: ParamData names the parameter, putParamData() sends it, and the next ParamData call
// closes it and names another or reports the final result.
bool OPreparedStatement::execute()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    clearWarnings();
    reset();
    prepareStatement();
    SQLRETURN nRet = ODBC_CALL(this, Execute, m_aStatementHandle);
    // Relies on throwOn() letting SQL_NEED_DATA pass, since that answer is a request and not an
    // error.
    throwOn(nRet);
    if (nRet == SQL_NEED_DATA)
    {
        try
        {
            for (;;)
            {
                SQLPOINTER pToken = nullptr;
                nRet = ODBC_CALL(this, ParamData, m_aStatementHandle, &pToken);
                if (nRet != SQL_NEED_DATA || !pToken)
                    break;
                sal_Int32 nIndex = -1;
                std::memcpy(&nIndex, pToken, 4);
                if (nIndex == -1)
                    break;
                putParamData(nIndex);
            }
            // The answer that ends the exchange is the statement's own result.
            throwOn(nRet);
        }
        catch (const qdbc::SQLException&)
        {
            // Takes the handle out of its need-data state. Without the cancel, ODBC would reject
            // most later calls on this handle as out of sequence.
            ODBC_CALL(this, Cancel, m_aStatementHandle);
            throw;
        }
    }
    return getColumnCount() > 0;
}

// A statement that yields no columns has already run by the time the exception is thrown; its
// effects are not undone here. executeUpdate() treats the opposite case in the same way.
orv::Reference<qdbc::XResultSet> OPreparedStatement::executeQuery()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (!execute())
        m_pConnection->throwGenericSQLException(ResourceId::STR_NO_RESULTSET, self());
    // Kept as the current result, so that closing the statement closes it too.
    orv::Reference<qdbc::XResultSet> xRs = getResultSet(false);
    m_xResultSet = xRs;
    return xRs;
}

sal_Int32 OPreparedStatement::executeUpdate()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (execute())
        m_pConnection->throwGenericSQLException(ResourceId::STR_NO_ROWCOUNT, self());
    return getUpdateCount();
}

orv::Reference<qdbc::XConnection> OPreparedStatement::getConnection()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_pConnection.get();
}

// Works from the prepared handle, so the columns can be described before the statement is
// executed. The object is created once and reused, also by createResulSet().
orv::Reference<qdbc::XResultSetMetaData> OPreparedStatement::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    prepareStatement();
    if (!m_xMetaData.is())
        m_xMetaData = new OResultSetMetaData(m_pConnection.get(), m_aStatementHandle);
    return m_xMetaData;
}

void OPreparedStatement::close()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    clearMyResultSet();
    try
    {
        clearWarnings();
        OStatement_BASE2::close();
        // The parameter buffers go after the base class has closed the statement, because until
        // then the driver may still hold addresses inside them.
        FreeParams();
    }
    catch (const qdbc::SQLException&)
    {
        // close raises no SQL errors: what the driver could not free is nothing a caller can
        // act on, and the statement is closed either way.
        cppo::logDroppedException();
    }
}

// Passes on the metadata object that the statement keeps, so results of repeated executions share
// one description of the columns.
OResultSet* OPreparedStatement::createResulSet()
{
    OResultSet* pRs = new OResultSet(m_aStatementHandle, this);
    pRs->setMetaData(getMetaData());
    return pRs;
}

void OPreparedStatement::setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue)
{
    try
    {
        switch (nHandle)
        {
        case dbtools::PROPERTY_ID_RESULTSETCONCURRENCY:
        case dbtools::PROPERTY_ID_RESULTSETTYPE:
        case dbtools::PROPERTY_ID_FETCHDIRECTION:
        case dbtools::PROPERTY_ID_USEBOOKMARKS:
            // ODBC wants cursor type, concurrency and bookmark use settled before the prepare.
            // Once the text is prepared a new value is dropped without an error, so these
            // properties have to be set before the first setter or execution.
            if (!isPrepared())
                OStatement_Base::setFastPropertyValue_NoBroadcast(nHandle, rValue);
            break;
        default:
            OStatement_Base::setFastPropertyValue_NoBroadcast(nHandle, rValue);
            break;
        }
    }
    catch (const qdbc::SQLException&)
    {
        // As for the statement base: property writes raise no SQL errors.
        cppo::logDroppedException();
    }
}

} // namespace connectivity::odbc
