// The file drivers' prepared statement: parameters set by type and bound before each run.
#include <file/FPreparedStatement.hxx>

#include <file/FConnection.hxx>
#include <file/FResultSetMetaData.hxx>
#include <file/fanalyzer.hxx>

#include <dbcommon/dbconversion.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/sharedresources.hxx>
#include <dbcommon/sqlparsecolumn.hxx>

#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <cppo/supportsservice.hxx>

namespace connectivity::file
{

namespace DataType = ::com::tav::quor::qdbc::DataType;
using dbtools::DBTypeConversion;

OPreparedStatement::~OPreparedStatement() = default;

rtl::OUString OPreparedStatement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.driver.file.PreparedStatement");
}
bool OPreparedStatement::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}
orv::Sequence<rtl::OUString> OPreparedStatement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.PreparedStatement")};
}

OResultSet* OPreparedStatement::createResultSet()
{
    return new OResultSet(this, m_aSQLIterator);
}

void OPreparedStatement::construct(const rtl::OUString& rSql)
{
    OStatement_Base::construct(rSql);
    m_aParameterRow = new OValueRefVector;
    m_aParameterRow->get().push_back(new ORowSetValueDecorator(ORowSetValue(sal_Int32(0))));

    if (m_aSQLIterator.getStatementType() == SQL_STATEMENT_SELECT)
        m_xParamColumns = m_aSQLIterator.getParameters();
    else
    {
        m_xParamColumns = new OSQLColumns;
        describeParameter();
    }
    if (!m_xParamColumns.is())
        m_xParamColumns = new OSQLColumns;

    // Evaluation row slots of the columns that parameters name are read by the WHERE code.
    OValueRefRow aTemp;
    orv::Reference<container::XIndexAccess> xNames(m_xColNames, orv::QUERY);
    OResultSet::setBoundedColumns(m_aEvaluateRow, aTemp, m_xParamColumns, xNames, false,
                                  m_xDBMetaData, m_aColMapping);

    // Binds the statement's rows now, so that what cannot run is refused at preparing; the
    // result set itself is made again when executed if nobody holds this one by then.
    rtl::Reference<OResultSet> xFirst(createResultSet());
    initializeResultSet(xFirst.get());
    m_pResultSet = xFirst.get();
    m_xResultSet = orv::Reference<qdbc::XResultSet>(xFirst.get());
}

rtl::Reference<OResultSet> OPreparedStatement::ownResultSet()
{
    orv::Reference<qdbc::XResultSet> xHeld = m_xResultSet;
    if (xHeld.is())
        return m_pResultSet;
    rtl::Reference<OResultSet> xNew(createResultSet());
    attachResultSet(xNew.get());
    xNew->setParameterColumns(m_xParamColumns);
    xNew->setParameterRow(m_aParameterRow);
    m_pResultSet = xNew.get();
    m_xResultSet = orv::Reference<qdbc::XResultSet>(xNew.get());
    return xNew;
}

void OPreparedStatement::initializeResultSet(OResultSet* pRS)
{
    OStatement_Base::initializeResultSet(pRS);
    pRS->setParameterColumns(m_xParamColumns);
    pRS->setParameterRow(m_aParameterRow);
    const std::size_t nParams = m_xParamColumns.is() ? m_xParamColumns->get().size() : 0;
    if (nParams)
    {
        std::size_t nAssigned = 0;
        if (m_aAssignValues.is())
            for (std::size_t i = 1; i < m_aAssignValues->get().size(); ++i)
                if (m_aAssignValues->getParameterIndex(i) != -1)
                    ++nAssigned;
        auto& rRow = m_aParameterRow->get();
        const std::size_t nOld = rRow.size();
        rRow.resize(nParams + 1);
        for (std::size_t i = nOld; i < rRow.size(); ++i)
            rRow[i] = new ORowSetValueDecorator;
        if (rRow.size() > nAssigned)
            m_pSQLAnalyzer->bindParameterRow(m_aParameterRow);
    }
}

void OPreparedStatement::disposing()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        clearMyResultSet();
    }
    OStatement_BASE2::disposing();
    m_pResultSet = nullptr;
    m_xParamColumns.clear();
    m_xMetaData.clear();
    if (m_aParameterRow.is())
        m_aParameterRow->get().clear();
    m_aParameterRow.clear();
}

orv::Reference<qdbc::XResultSet> OPreparedStatement::initResultSet()
{
    rtl::Reference<OResultSet> xResult = ownResultSet();
    xResult->clear();
    const std::size_t nParams = m_xParamColumns.is() ? m_xParamColumns->get().size() : 0;
    // Every parameter needs a value; a parameter never set would silently compare as NULL.
    bool bMissing = m_aParameterRow->get().size() - 1 < nParams;
    for (std::size_t i = 1; i <= nParams && !bMissing; ++i)
        bMissing = i >= m_aParameterIsSet.size() || !m_aParameterIsSet[i];
    if (bMissing)
        throwGeneric(ResourceId::STR_PARAMETERS_MISSING);
    // The rows an index yields depend on the parameter values, which are known only now; and a
    // previous execution has used up its list.
    m_pEvaluationKeySet = m_pSQLAnalyzer->bindEvaluationRow(m_aEvaluateRow);
    xResult->setEvaluationKeySet(m_pEvaluationKeySet.get());
    xResult->OpenImpl();
    xResult->setMetaData(getMetaData());
    return xResult.get();
}

orv::Reference<qdbc::XResultSet> OPreparedStatement::executeQuery()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    return initResultSet();
}

bool OPreparedStatement::execute()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    initResultSet();
    return m_aSQLIterator.getStatementType() == SQL_STATEMENT_SELECT;
}

sal_Int32 OPreparedStatement::executeUpdate()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    orv::Reference<qdbc::XResultSet> xResult = initResultSet();
    return m_pResultSet ? m_pResultSet->getRowCountResult() : 0;
}

orv::Reference<qdbc::XConnection> OPreparedStatement::getConnection()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    return m_pConnection.get();
}

orv::Reference<qdbc::XResultSetMetaData> OPreparedStatement::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    if (!m_xMetaData.is())
        m_xMetaData =
            new OResultSetMetaData(m_aSQLIterator.getSelectColumns(),
                                   m_aSQLIterator.getTables().begin()->first, m_pTable.get());
    return m_xMetaData;
}

void OPreparedStatement::close()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    clearMyResultSet();
}

void OPreparedStatement::checkAndResizeParameters(sal_Int32 parameterIndex)
{
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    if (parameterIndex < 1)
        dbtools::throwInvalidIndexException(self());
    // With assigned values every number must belong to a marker: an assignment or a WHERE one.
    if (m_aAssignValues.is() && std::size_t(parameterIndex) >= m_aParameterIndexes.size() &&
        std::size_t(parameterIndex) > (m_xParamColumns.is() ? m_xParamColumns->get().size() : 0))
        dbtools::throwInvalidIndexException(self());
    auto& rRow = m_aParameterRow->get();
    if (rRow.size() <= std::size_t(parameterIndex))
    {
        std::size_t nOld = rRow.size();
        rRow.resize(std::size_t(parameterIndex) + 1);
        for (std::size_t i = nOld; i < rRow.size(); ++i)
            rRow[i] = new ORowSetValueDecorator;
    }
}

void OPreparedStatement::setParameter(sal_Int32 parameterIndex, const ORowSetValue& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkAndResizeParameters(parameterIndex);
    markSet(parameterIndex);
    const sal_Int32 nPos = assignedPosition(parameterIndex);
    if (nPos > 0)
    {
        m_aAssignValues->get()[std::size_t(nPos)]->setValue(x);
        m_aAssignValues->get()[std::size_t(nPos)]->setBound(true);
    }
    else
        m_aParameterRow->get()[whereSlot(parameterIndex)]->setValue(x);
}

sal_Int32 OPreparedStatement::assignedPosition(sal_Int32 parameterIndex) const
{
    if (!m_aAssignValues.is() || std::size_t(parameterIndex) >= m_aParameterIndexes.size())
        return -1;
    const sal_Int32 nPos = m_aParameterIndexes[std::size_t(parameterIndex)];
    return nPos > 0 && std::size_t(nPos) < m_aAssignValues->get().size() ? nPos : -1;
}

std::size_t OPreparedStatement::whereSlot(sal_Int32 parameterIndex) const
{
    if (!m_aAssignValues.is())
        return std::size_t(parameterIndex);
    // The WHERE code numbers its markers in the order it meets them; those are the numbers
    // left over once the assigned values are taken out.
    std::size_t nSlot = 0;
    for (sal_Int32 i = 1; i <= parameterIndex; ++i)
        if (assignedPosition(i) < 1)
            ++nSlot;
    return nSlot;
}

void OPreparedStatement::markSet(sal_Int32 parameterIndex)
{
    if (m_aParameterIsSet.size() <= std::size_t(parameterIndex))
        m_aParameterIsSet.resize(std::size_t(parameterIndex) + 1, false);
    m_aParameterIsSet[std::size_t(parameterIndex)] = true;
}

void OPreparedStatement::setNull(sal_Int32 parameterIndex, sal_Int32)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkAndResizeParameters(parameterIndex);
    markSet(parameterIndex);
    const sal_Int32 nPos = assignedPosition(parameterIndex);
    if (nPos > 0)
        m_aAssignValues->get()[std::size_t(nPos)]->setNull();
    else
        m_aParameterRow->get()[whereSlot(parameterIndex)]->setNull();
}

void OPreparedStatement::setObjectNull(sal_Int32 parameterIndex, sal_Int32 sqlType,
                                       const rtl::OUString&)
{
    setNull(parameterIndex, sqlType);
}

void OPreparedStatement::setBoolean(sal_Int32 i, bool x)
{
    setParameter(i, ORowSetValue(x));
}
void OPreparedStatement::setByte(sal_Int32 i, sal_Int8 x)
{
    setParameter(i, ORowSetValue(x));
}
void OPreparedStatement::setShort(sal_Int32 i, sal_Int16 x)
{
    setParameter(i, ORowSetValue(x));
}
void OPreparedStatement::setInt(sal_Int32 i, sal_Int32 x)
{
    setParameter(i, ORowSetValue(x));
}
void OPreparedStatement::setFloat(sal_Int32 i, float x)
{
    setParameter(i, ORowSetValue(x));
}
void OPreparedStatement::setDouble(sal_Int32 i, double x)
{
    setParameter(i, ORowSetValue(x));
}
void OPreparedStatement::setString(sal_Int32 i, const rtl::OUString& x)
{
    setParameter(i, ORowSetValue(x));
}
void OPreparedStatement::setBytes(sal_Int32 i, const orv::Sequence<sal_Int8>& x)
{
    setParameter(i, ORowSetValue(x));
}
void OPreparedStatement::setDate(sal_Int32 i, const util::Date& x)
{
    setParameter(i,
                 ORowSetValue(DBTypeConversion::toDouble(x, DBTypeConversion::getStandardDate())));
}
void OPreparedStatement::setTime(sal_Int32 i, const util::Time& x)
{
    setParameter(i, ORowSetValue(DBTypeConversion::toDouble(x)));
}
void OPreparedStatement::setTimestamp(sal_Int32 i, const util::DateTime& x)
{
    setParameter(i,
                 ORowSetValue(DBTypeConversion::toDouble(x, DBTypeConversion::getStandardDate())));
}

void OPreparedStatement::readStream(sal_Int32 parameterIndex,
                                    const orv::Reference<io::XInputStream>& x, sal_Int32 length)
{
    if (!x.is())
        throwFunctionSequence();
    orv::Sequence<sal_Int8> aBytes;
    x->readBytes(aBytes, length);
    setParameter(parameterIndex, ORowSetValue(aBytes));
}

void OPreparedStatement::setBinaryStream(sal_Int32 i, const orv::Reference<io::XInputStream>& x,
                                         sal_Int32 length)
{
    readStream(i, x, length);
}
void OPreparedStatement::setCharacterStream(sal_Int32 i, const orv::Reference<io::XInputStream>& x,
                                            sal_Int32 length)
{
    readStream(i, x, length);
}

void OPreparedStatement::setLong(sal_Int32, sal_Int64)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setLong", self());
}
void OPreparedStatement::setObject(sal_Int32, const orv::Any&)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    dbtools::throwFeatureNotImplementedException("XParameters::setObject", self());
}
void OPreparedStatement::setRef(sal_Int32, const orv::Reference<qdbc::XRef>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setRef", self());
}
void OPreparedStatement::setBlob(sal_Int32, const orv::Reference<qdbc::XBlob>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setBlob", self());
}
void OPreparedStatement::setClob(sal_Int32, const orv::Reference<qdbc::XClob>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setClob", self());
}
void OPreparedStatement::setArray(sal_Int32, const orv::Reference<qdbc::XArray>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setArray", self());
}

void OPreparedStatement::setObjectWithInfo(sal_Int32 parameterIndex, const orv::Any& x,
                                           sal_Int32 targetSqlType, sal_Int32 scale)
{
    if (targetSqlType == DataType::NUMERIC || targetSqlType == DataType::DECIMAL)
    {
        ORowSetValue aValue;
        if (aValue.fill(x) && !aValue.isNull())
        {
            setString(parameterIndex, aValue.getString());
            return;
        }
    }
    dbtools::setObjectWithInfo(this, parameterIndex, x, targetSqlType, scale);
}

void OPreparedStatement::clearParameters()
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
    m_aParameterRow->get().clear();
    m_aParameterRow->get().push_back(new ORowSetValueDecorator(ORowSetValue(sal_Int32(0))));
    m_aParameterIsSet.clear();
}

sal_uInt32 OPreparedStatement::AddParameter(OSQLParseNode*,
                                            const orv::Reference<beans::XPropertySet>& xCol)
{
    sal_Int32 eType = DataType::VARCHAR;
    sal_Int32 nPrecision = 255;
    sal_Int32 nScale = 0;
    sal_Int32 nNullable = ::com::tav::quor::qdbc::ColumnValue::NULLABLE;
    rtl::OUString aName;
    if (xCol.is())
    {
        xCol->getPropertyValue(u"Type") >>= eType;
        xCol->getPropertyValue(u"Precision") >>= nPrecision;
        xCol->getPropertyValue(u"Scale") >>= nScale;
        xCol->getPropertyValue(u"IsNullable") >>= nNullable;
        xCol->getPropertyValue(u"Name") >>= aName;
    }
    orv::Reference<beans::XPropertySet> xParaColumn(
        new parse::OParseColumn(aName, rtl::OUString(), rtl::OUString(), nNullable, nPrecision,
                                nScale, eType, false, false, m_aSQLIterator.isCaseSensitive()));
    m_xParamColumns->get().push_back(xParaColumn);
    return sal_uInt32(m_xParamColumns->get().size());
}

void OPreparedStatement::scanParameter(OSQLParseNode* pParseNode,
                                       std::vector<OSQLParseNode*>& rParameter)
{
    if (SQL_ISRULE(pParseNode, parameter))
    {
        rParameter.push_back(pParseNode);
        return;
    }
    for (std::size_t i = 0; i < pParseNode->count(); ++i)
        scanParameter(pParseNode->getChild(i), rParameter);
}

void OPreparedStatement::describeColumn(OSQLParseNode* pParameter, OSQLParseNode* pNode,
                                        const orv::Reference<qdbcxapi::XColumnsSupplier>& xTable)
{
    if (!SQL_ISRULE(pNode, column_ref) || !xTable.is())
        return;
    rtl::OUString aColName, aTabName;
    m_aSQLIterator.getColumnRange(pNode, aColName, aTabName);
    if (aColName.isEmpty())
        return;
    orv::Reference<container::XNameAccess> xColumns = xTable->getColumns();
    orv::Reference<beans::XPropertySet> xCol;
    if (xColumns.is() && xColumns->hasByName(aColName))
        xColumns->getByName(aColName) >>= xCol;
    m_aMarkerNumbers[pParameter] = sal_Int32(AddParameter(pParameter, xCol));
}

void OPreparedStatement::describeParameter()
{
    std::vector<OSQLParseNode*> aParseNodes;
    scanParameter(m_pParseTree.get(), aParseNodes);
    if (aParseNodes.empty() || m_aSQLIterator.getTables().empty())
        return;
    orv::Reference<qdbcxapi::XColumnsSupplier> xTable = m_aSQLIterator.getTables().begin()->second;
    for (OSQLParseNode* pParam : aParseNodes)
    {
        OSQLParseNode* pParent = pParam->getParent();
        if (!pParent)
            continue;
        if (SQL_ISRULE(pParent, assignment))
        {
            // A SET marker is numbered where it stands, so that numbers follow the text.
            orv::Reference<beans::XPropertySet> xCol;
            const rtl::OUString& rName = pParent->getChild(0)->getTokenValue();
            orv::Reference<container::XNameAccess> xColumns = xTable->getColumns();
            if (xColumns.is() && xColumns->hasByName(rName))
                xColumns->getByName(rName) >>= xCol;
            m_aMarkerNumbers[pParam] = sal_Int32(AddParameter(pParam, xCol));
        }
        else
            describeColumn(pParam, pParent->getChild(0), xTable);
    }
}

void OPreparedStatement::parseParamterElem(const rtl::OUString& rColumnName,
                                           OSQLParseNode* pRow_Value_Constructor_Elem)
{
    orv::Reference<beans::XPropertySet> xCol;
    m_xColNames->getByName(rColumnName) >>= xCol;
    sal_Int32 nParameter = -1;
    if (auto it = m_aMarkerNumbers.find(pRow_Value_Constructor_Elem); it != m_aMarkerNumbers.end())
        nParameter = it->second;
    if (nParameter == -1)
        nParameter = sal_Int32(AddParameter(pRow_Value_Constructor_Elem, xCol));
    SetAssignValue(rColumnName, rtl::OUString(), true, nParameter);
}

} // namespace connectivity::file
