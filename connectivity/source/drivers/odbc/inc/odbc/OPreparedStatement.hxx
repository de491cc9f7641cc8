// The prepared statement: prepares its text once, binds each parameter into a buffer of its
// own and sends stream parameters in chunks while the statement executes.

#pragma once

#include <odbc/OStatement.hxx>

#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedBatchExecution.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>

#include <memory>
#include <vector>

namespace connectivity::odbc
{

/** The buffers of one parameter. */
class OBoundParam
{
public:
    // Resets the length only; the buffer, the stream and the bound bytes keep what they hold.
    void initialize() { m_nLength = 0; }
    // Replaces the buffer with a zeroed one of nLength bytes and drops the stream and bytes of an
    // earlier value. The old address dies with the old buffer, so the parameter must be bound
    // again before the next execution. With nLength 0 the result is not null, yet no byte of it
    // may be used.
    sal_Int8* allocBindDataBuffer(sal_Int32 nLength)
    {
        m_aBuffer = OBindBuffer();
        m_aBuffer.pData.reset(new sal_Int8[nLength]());
        m_aBuffer.nSize = nLength;
        m_pData = m_aBuffer.pData.get();
        m_xInputStream.clear();
        m_nInputStreamLength = 0;
        m_aBoundBytes = orv::Sequence<sal_Int8>();
        return m_pData;
    }
    // Returns the pointer itself by reference, so a caller can redirect it. Doing so does not
    // change m_aBuffer, which still owns the allocated memory.
    sal_Int8*& getBindDataBuffer() { return m_pData; }
    OBindBuffer& getBuffer() { return m_aBuffer; }
    // The driver keeps this address from the bind and reads the length at execution, so the object
    // must neither move nor go away in between.
    SQLLEN* getBindLengthBuffer() { return &m_nLength; }
    const orv::Reference<io::XInputStream>& getInputStream() const { return m_xInputStream; }
    sal_Int32 getInputStreamLen() const { return m_nInputStreamLength; }
    // Has to come after allocBindDataBuffer, which clears the stream and its length; the same
    // order holds for setBoundBytes.
    void setInputStream(const orv::Reference<io::XInputStream>& xStream, sal_Int32 nLength)
    {
        m_xInputStream = xStream;
        m_nInputStreamLength = nLength;
    }
    // Keeps the sequence alive beyond the setter: a driver reads bound memory when the statement
    // executes, not when it is bound.
    void setBoundBytes(const orv::Sequence<sal_Int8>& rBytes) { m_aBoundBytes = rBytes; }
    const orv::Sequence<sal_Int8>& getBoundBytes() const { return m_aBoundBytes; }
    sal_Int32 getSqlType() const { return m_nSqlType; }
    void setSqlType(sal_Int32 n) { m_nSqlType = n; }
    bool isOutputParameter() const { return m_bOutputParameter; }
    void setOutputParameter(bool b) { m_bOutputParameter = b; }

private:
    OBindBuffer m_aBuffer;
    // Does not own what it points to; after allocBindDataBuffer it is the start of m_aBuffer.
    sal_Int8* m_pData = nullptr;
    // As an ODBC length, 0 means an empty value; NULL is marked by SQL_NULL_DATA (-1) instead.
    SQLLEN m_nLength = 0;
    orv::Reference<io::XInputStream> m_xInputStream;
    sal_Int32 m_nInputStreamLength = 0;
    orv::Sequence<sal_Int8> m_aBoundBytes;
    sal_Int32 m_nSqlType = 0;
    bool m_bOutputParameter = false;
};

using OPreparedStatement_IMPL =
    cppo::ImplInheritanceHelper<OStatement_BASE2, qdbc::XPreparedStatement, qdbc::XParameters,
                                qdbc::XPreparedBatchExecution, qdbc::XResultSetMetaDataSupplier,
                                lang::XServiceInfo>;

class OPreparedStatement : public OPreparedStatement_IMPL
{
public:
    OPreparedStatement(OConnection* pConnection, const std::vector<OTypeInfo>& rTypeInfo,
                       const rtl::OUString& rSql);

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XPreparedStatement
    orv::Reference<qdbc::XResultSet> executeQuery() override;
    // These overrides without SQL text would hide the base's overloads of the same names; the
    // using lines further down make them visible again.
    sal_Int32 executeUpdate() override;
    bool execute() override;
    orv::Reference<qdbc::XConnection> getConnection() override;
    using OStatement_Base::execute;
    using OStatement_Base::executeQuery;
    using OStatement_Base::executeUpdate;
    // XParameters
    void setNull(sal_Int32 parameterIndex, sal_Int32 sqlType) override;
    void setObjectNull(sal_Int32 parameterIndex, sal_Int32 sqlType,
                       const rtl::OUString& typeName) override;
    void setBoolean(sal_Int32 parameterIndex, bool x) override;
    void setByte(sal_Int32 parameterIndex, sal_Int8 x) override;
    void setShort(sal_Int32 parameterIndex, sal_Int16 x) override;
    void setInt(sal_Int32 parameterIndex, sal_Int32 x) override;
    void setLong(sal_Int32 parameterIndex, sal_Int64 x) override;
    void setFloat(sal_Int32 parameterIndex, float x) override;
    void setDouble(sal_Int32 parameterIndex, double x) override;
    void setString(sal_Int32 parameterIndex, const rtl::OUString& x) override;
    void setBytes(sal_Int32 parameterIndex, const orv::Sequence<sal_Int8>& x) override;
    void setDate(sal_Int32 parameterIndex, const util::Date& x) override;
    void setTime(sal_Int32 parameterIndex, const util::Time& x) override;
    void setTimestamp(sal_Int32 parameterIndex, const util::DateTime& x) override;
    // The stream is sent during execution and not here, so the caller must leave it open and
    // unread until then.
    void setBinaryStream(sal_Int32 parameterIndex, const orv::Reference<io::XInputStream>& x,
                         sal_Int32 length) override;
    void setCharacterStream(sal_Int32 parameterIndex, const orv::Reference<io::XInputStream>& x,
                            sal_Int32 length) override;
    void setObject(sal_Int32 parameterIndex, const orv::Any& x) override;
    void setObjectWithInfo(sal_Int32 parameterIndex, const orv::Any& x, sal_Int32 targetSqlType,
                           sal_Int32 scale) override;
    void setRef(sal_Int32 parameterIndex, const orv::Reference<qdbc::XRef>& x) override;
    void setBlob(sal_Int32 parameterIndex, const orv::Reference<qdbc::XBlob>& x) override;
    void setClob(sal_Int32 parameterIndex, const orv::Reference<qdbc::XClob>& x) override;
    void setArray(sal_Int32 parameterIndex, const orv::Reference<qdbc::XArray>& x) override;
    void clearParameters() override;
    // XPreparedBatchExecution
    void addBatch() override;
    void clearBatch() override;
    orv::Sequence<sal_Int32> executeBatch() override;
    // XResultSetMetaDataSupplier
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;
    // XCloseable
    void close() override;

    OResultSet* createResulSet() override;

protected:
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue) override;

    void prepareStatement();
    void initBoundParam();
    // ODBC numbers parameters from 1, the array from 0: with three parameters, 1 to 3 are valid
    // and stand for elements 0 to 2. The array checks no bounds itself.
    void checkParameterIndex(sal_Int32 nIndex);
    // The value arrives as a bare address; nType and nLength alone tell how to read it.
    void setParameter(sal_Int32 nIndex, sal_Int32 nType, sal_Int32 nLength, const void* pValue);
    void setStream(sal_Int32 nIndex, const orv::Reference<io::XInputStream>& x, sal_Int32 nLength,
                   sal_Int32 nType);
    // Part of ODBC's data-at-execution exchange: the execute call answers SQL_NEED_DATA,
    // SQLParamData names the waiting parameter, SQLPutData sends its chunks, and SQLParamData is
    // called again to go on to the next one or to finish.
    void putParamData(sal_Int32 nIndex);
    sal_Int8* allocBindBuf(sal_Int32 nIndex, sal_Int32 nLength);
    SQLLEN getParamLength(sal_Int32 nIndex);
    sal_Int32 getPrecision(sal_Int32 nType);
    bool isPrepared() const { return m_bPrepared; }
    // Once the buffers are gone, addresses bound earlier are stale, so parameters must be bound
    // anew before another execution.
    void FreeParams();

    // A vector of the statement's own, not a reference to the connection's list.
    std::vector<OTypeInfo> m_aTypeInfo;
    // SQLNumParams can count the markers only after the text is prepared; until then this stays 0.
    SQLSMALLINT m_nNumParams = 0;
    // A fixed array and not a growing container, because moving the elements would invalidate the
    // length addresses given to the driver.
    std::unique_ptr<OBoundParam[]> m_pBoundParams;
    orv::Reference<qdbc::XResultSetMetaData> m_xMetaData;
    bool m_bPrepared = false;
};

} // namespace connectivity::odbc
