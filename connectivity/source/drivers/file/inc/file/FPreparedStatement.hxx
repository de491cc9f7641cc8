// The prepared statement of the file drivers: parameters bound into the statement's condition and
// values.
#pragma once

#include <map>

// The prepared statement of the file drivers.

#include <file/FStatement.hxx>

#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>

namespace connectivity::file
{

using OPreparedStatement_IMPL =
    cppo::ImplInheritanceHelper<OStatement_BASE2, qdbc::XPreparedStatement, qdbc::XParameters,
                                qdbc::XResultSetMetaDataSupplier, lang::XServiceInfo>;

class OPreparedStatement : public OPreparedStatement_IMPL
{
public:
    explicit OPreparedStatement(OConnection* pConnection) : OPreparedStatement_IMPL(pConnection) {}
    ~OPreparedStatement() override;

    void construct(const rtl::OUString& rSql) override;
    void initializeResultSet(OResultSet* pResultSet) override;
    void parseParamterElem(const rtl::OUString& rColumnName,
                           OSQLParseNode* pRow_Value_Constructor_Elem) override;
    OResultSet* createResultSet() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XPreparedStatement
    orv::Reference<qdbc::XResultSet> executeQuery() override;
    sal_Int32 executeUpdate() override;
    bool execute() override;
    orv::Reference<qdbc::XConnection> getConnection() override;
    // XResultSetMetaDataSupplier
    orv::Reference<qdbc::XResultSetMetaData> getMetaData() override;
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
    // XCloseable: closes the current result set only
    void close() override;

protected:
    void disposing() override;

    void setParameter(sal_Int32 parameterIndex, const ORowSetValue& x);
    void checkAndResizeParameters(sal_Int32 parameterIndex);
    void markSet(sal_Int32 parameterIndex);
    sal_uInt32 AddParameter(OSQLParseNode* pParameter,
                            const orv::Reference<beans::XPropertySet>& xCol);
    void scanParameter(OSQLParseNode* pParseNode, std::vector<OSQLParseNode*>& rParameter);
    void describeColumn(OSQLParseNode* pParameter, OSQLParseNode* pNode,
                        const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable);
    void describeParameter();
    orv::Reference<qdbc::XResultSet> initResultSet();
    /// The result set executions reuse; a new one once the last one is gone.
    rtl::Reference<OResultSet> ownResultSet();
    void readStream(sal_Int32 parameterIndex, const orv::Reference<io::XInputStream>& x,
                    sal_Int32 length);

    OValueRefRow m_aParameterRow;
    std::vector<bool> m_aParameterIsSet; ///< by parameter number; execution needs every one
    /// The number each described marker got, so that an assignment's marker keeps its own
    /// number instead of sharing one with a WHERE marker on the same column.
    std::map<const connectivity::OSQLParseNode*, sal_Int32> m_aMarkerNumbers;
    /// The parameter row slot (WHERE code order) of a parameter that is no assigned value.
    std::size_t whereSlot(sal_Int32 parameterIndex) const;
    /// The assignment slot a parameter number fills, or -1 when it is compared in WHERE.
    sal_Int32 assignedPosition(sal_Int32 parameterIndex) const;
    orv::Reference<qdbc::XResultSetMetaData> m_xMetaData;
    /// Held weakly through m_xResultSet and valid while that resolves: the result set holds the
    /// statement, so a strong reference here would keep both alive once their users let go.
    OResultSet* m_pResultSet = nullptr;
    rtl::Reference<OSQLColumns> m_xParamColumns;
};

} // namespace connectivity::file
