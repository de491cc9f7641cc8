// The copy-table service: descriptors to connections and a source object, the wizard run, and
// the row copy with its listeners and error questions.
#include <copytable/copytableservice.hxx>
#include <copytable/interactionrequest.hxx>

#include <dlg/dbinteraction.hxx>

#include <dlg/sqlmessage.hxx>
#include <misc/dbuitools.hxx>
#include <tabledesign/designcatalog.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdb/ParametersRequest.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/task/XInteractionAbort.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/parameterlist.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/ddlstatements.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <algorithm>
#include <map>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace DataType = com::tav::quor::qdbc::DataType;
namespace task = com::tav::quor::task;
using qvx::DataAccessDescriptorProperty;
using rtl::OUString;

namespace
{

// Gets the connections that two descriptors name, runs the copy wizard over them and copies the
// rows. initialize sets the source connection, the source object and the destination connection in
// that order, and until all three are there checkInitialized throws. execute shows the wizard, and
// on RET_OK doCopy builds the view or table or lets copyRows move the rows from one SELECT into
// one prepared INSERT. What links the two is the wizard's position list: pairs of parameter number
// and destination column, with -1 for a column left out. A failing row goes to processRowError,
// which asks the listeners first and the user last.
constexpr sal_Int32 SERVICE_COMMAND_TABLE = 0;
constexpr sal_Int32 COMMAND_QUERY = 1;
constexpr char16_t STR_NO_VIEWS[] = u"The destination database does not support views.";
constexpr char16_t STR_NO_KEYS[] = u"The destination database does not support primary keys.";
constexpr char16_t STR_INVALID_DESCRIPTOR[] =
    u"The data access descriptor gives no connection to a database.";
constexpr char16_t STR_NO_TABLE_OR_QUERY[] = u"Only tables and queries can be copied.";
constexpr char16_t STR_UNSUPPORTED_COLUMN[] =
    u"The column at position $pos$ has the type $type$, which cannot be copied.";
constexpr char16_t STR_ROW_FAILED[] = u"A row could not be copied. Go on with the next rows?";
constexpr char16_t STR_UNSUPPORTED_SETTING[] =
    u"Unsupported setting in the copy source descriptor: $name$.";
constexpr char16_t STR_NEED_COMMAND[] = u"The copy needs a table or a query to read from.";
constexpr char16_t STR_NEED_QUERIES[] =
    u"To copy a query, your connection must be able to provide queries.";
constexpr char16_t STR_INTERNAL_INDEX[] = u"Internal error: invalid column type index.";

// nPosition counts arguments from 1; in initialize, 1 is the source and 2 the destination.
lang::IllegalArgumentException illegal(const OUString& rMessage, sal_Int16 nPosition)
{
    return lang::IllegalArgumentException(rMessage, nullptr, nPosition);
}

qdbc::SQLException sqlError(const OUString& rMessage, const char* pState)
{
    qdbc::SQLException e;
    e.Message = rMessage;
    e.SQLState = OUString::createFromAscii(pState);
    return e;
}

// Moves one column of the current row into one parameter. The type of the source column picks both
// getter and setter and is also the type given to setNull; the type of the destination column
// plays no part here.
void transferValue(const orv::Reference<qdbc::XRow>& xRow,
                   const orv::Reference<qdbc::XParameters>& xParameters, sal_Int32 nType,
                   sal_Int32 nColumn, sal_Int32 nParameter)
{
    // wasNull reports on the value read last, so the getter must have run before it. It has: the
    // value is an argument of put and is read before the body starts. Without the test a null
    // integer would arrive as 0.
    const auto put = [&](auto aValue, auto aSetter)
    {
        if (xRow->wasNull())
            xParameters->setNull(nParameter, nType);
        else
            aSetter(aValue);
    };
    switch (nType)
    {
    // NUMERIC and DECIMAL travel as text like the character types, so their digits are not rounded
    // on a way through a floating-point type.
    case DataType::CHAR:
    case DataType::NUMERIC:
    case DataType::DECIMAL:
    case DataType::VARCHAR:
    case DataType::LONGVARCHAR:
        put(xRow->getString(nColumn),
            [&](const OUString& v) { xParameters->setString(nParameter, v); });
        break;
    case DataType::INTEGER:
        put(xRow->getInt(nColumn), [&](sal_Int32 v) { xParameters->setInt(nParameter, v); });
        break;
    case DataType::SMALLINT:
        put(xRow->getShort(nColumn), [&](sal_Int16 v) { xParameters->setShort(nParameter, v); });
        break;
    case DataType::FLOAT:
        put(xRow->getFloat(nColumn), [&](float v) { xParameters->setFloat(nParameter, v); });
        break;
    // Reading REAL as double loses nothing, as a float value has an exact double.
    case DataType::REAL:
    case DataType::DOUBLE:
        put(xRow->getDouble(nColumn), [&](double v) { xParameters->setDouble(nParameter, v); });
        break;
    case DataType::BIT:
    case DataType::BOOLEAN:
        put(xRow->getBoolean(nColumn), [&](bool v) { xParameters->setBoolean(nParameter, v); });
        break;
    case DataType::TINYINT:
        put(xRow->getByte(nColumn), [&](sal_Int8 v) { xParameters->setByte(nParameter, v); });
        break;
    case DataType::BIGINT:
        put(xRow->getLong(nColumn), [&](sal_Int64 v) { xParameters->setLong(nParameter, v); });
        break;
    case DataType::BINARY:
    case DataType::VARBINARY:
    case DataType::LONGVARBINARY:
        put(xRow->getBytes(nColumn),
            [&](const orv::Sequence<sal_Int8>& v) { xParameters->setBytes(nParameter, v); });
        break;
    case DataType::DATE:
        put(xRow->getDate(nColumn), [&](const auto& v) { xParameters->setDate(nParameter, v); });
        break;
    case DataType::TIME:
        put(xRow->getTime(nColumn), [&](const auto& v) { xParameters->setTime(nParameter, v); });
        break;
    case DataType::TIMESTAMP:
        put(xRow->getTimestamp(nColumn),
            [&](const auto& v) { xParameters->setTimestamp(nParameter, v); });
        break;
    // Example: type 1111 in column 3 gives "The column at position 3 has the type 1111, which
    // cannot be copied." The error is raised while a row is copied, so copyRows treats it as the
    // error of that row.
    default:
        throw sqlError(OUString(STR_UNSUPPORTED_COLUMN)
                           .replaceFirst(u"$type$", OUString::number(nType))
                           .replaceFirst(u"$pos$", OUString::number(nColumn)),
                       "HY004");
    }
}

} // namespace

// Writes the column list in the order of the parameter numbers, not of the table. Example: the
// table T has ID, NAME and CITY, the positions are (2,1) and (1,3), and the quote is a double
// quote. Then CITY becomes parameter 1 and ID parameter 2, which gives INSERT INTO T (
// "CITY","ID") VALUES ( ?,?). NAME is not in the statement, so the database fills it. The result
// is null when the table has no columns or none of them is copied.
orv::Reference<qdbc::XPreparedStatement>
createInsertStatement(const orv::Reference<qdbc::XConnection>& xConnection,
                      const orv::Reference<beans::XPropertySet>& xTable,
                      const ColumnPositions& rPositions)
{
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = xConnection->getMetaData();
    OUString aSql =
        u"INSERT INTO " +
        dbtools::composeTableName(xMeta, xTable, dbtools::EComposeRule::eInDataManipulation, false,
                                  false, true) +
        u" ( ";
    OUString aValues = u" VALUES ( ";
    const OUString aQuote = xMeta->getIdentifierQuoteString();
    const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(xTable, orv::QUERY_THROW);
    const orv::Sequence<OUString> aNames = xSupplier->getColumns()->getElementNames();
    if (!aNames.getLength())
        return nullptr;
    // Parameter numbers start at 1; the extra slot lets such a number be used as the index
    // directly.
    std::vector<OUString> aByParameter(size_t(aNames.getLength()) + 1);
    for (sal_Int32 i = 1; i <= aNames.getLength(); ++i)
    {
        // The second number of a pair is the destination column, counted from 1 like the loop; if
        // two pairs name the same column, the first is taken.
        const auto it = std::find_if(rPositions.begin(), rPositions.end(),
                                     [i](const auto& r) { return r.second == i; });
        // A column without a pair, or with -1 as parameter, keeps its slot empty and stays out of
        // the statement. The size test keeps a parameter number beyond the column count from
        // writing past the vector.
        if (it != rPositions.end() && it->first != -1 && it->second != -1 &&
            size_t(it->first) < aByParameter.size())
            aByParameter[size_t(it->first)] = dbtools::quoteName(aQuote, aNames[i - 1]);
    }
    bool bAny = false;
    // Empty slots are skipped, so the markers match the parameter numbers only if the numbers in
    // use run from 1 without gaps.
    for (const OUString& rName : aByParameter)
        if (!rName.isEmpty())
        {
            aSql += rName + u",";
            aValues += u"?,";
            bAny = true;
        }
    if (!bAny)
        return nullptr;
    // Cuts the comma behind the last entry. The return before it guarantees that there is one;
    // with an empty list this would cut into the opening bracket's blank.
    aSql = aSql.copy(0, aSql.getLength() - 1) + u")";
    aValues = aValues.copy(0, aValues.getLength() - 1) + u")";
    return xConnection->prepareStatement(aSql + aValues);
}

CopyTableService::CopyTableService(const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                                   dataaccess::ODatabaseContext* pContext)
    : m_xFactory(xFactory), m_pContext(pContext)
{
}

// The source object was made on the source connection, so it goes before the connection is closed.
// Only connections opened by extractConnection are in m_aOwned; one that came ready in a
// descriptor remains the caller's to close. An error in closing one is logged and does not keep
// the others open.
CopyTableService::~CopyTableService()
{
    m_pSourceObject.reset();
    for (const auto& xConnection : m_aOwned)
    {
        try
        {
            xConnection->close();
        }
        catch (const qdbc::SQLException&)
        {
            cppo::logDroppedException();
        }
    }
}

void CopyTableService::checkInitialized() const
{
    if (!m_xSourceConnection.is() || !m_pSourceObject || !m_xDestConnection.is())
        throw orv::RuntimeException(OUString(), nullptr);
}

// Tries the ways to a connection from the most direct to the least: the one in the descriptor,
// then a data source by name or by database location, then a URL through the driver manager. A
// later way is taken only when the earlier ones gave nothing. Connections made here go to m_aOwned
// for the destructor to close. If none results, the error names nArgument.
orv::Reference<qdbc::XConnection>
CopyTableService::extractConnection(const qvx::ODataAccessDescriptor& rDescriptor,
                                    const ConnectionInfo& rInfo, sal_Int16 nArgument)
{
    orv::Reference<qdbc::XConnection> xConnection;
    if (rDescriptor.has(DataAccessDescriptorProperty::Connection))
        rDescriptor[DataAccessDescriptorProperty::Connection] >>= xConnection;
    if (xConnection.is())
        return xConnection;
    OUString aName;
    if (rDescriptor.has(DataAccessDescriptorProperty::DataSource))
        rDescriptor[DataAccessDescriptorProperty::DataSource] >>= aName;
    // The location stands in for the name and is looked up the same way; a descriptor with both is
    // served by its data source name.
    if (aName.isEmpty() && rDescriptor.has(DataAccessDescriptorProperty::DatabaseLocation))
        rDescriptor[DataAccessDescriptorProperty::DatabaseLocation] >>= aName;
    if (!aName.isEmpty() && m_pContext)
    {
        // A login the user cancels gives no connection; no empty login is tried behind it.
        const dbtools::SQLExceptionInfo aError =
            CreateConnectionByName(aName, m_pContext, m_xFactory, nullptr, xConnection);
        // An error that comes along with a connection is not raised, as the connection can be
        // used. Neither error nor connection means falling through to the URL, and without one to
        // the error at the end.
        if (aError.isValid() && !xConnection.is())
            throw *aError.getException();
        if (xConnection.is())
            m_aOwned.push_back(xConnection);
    }
    OUString aUrl;
    if (!xConnection.is() && rDescriptor.has(DataAccessDescriptorProperty::ConnectionResource))
        rDescriptor[DataAccessDescriptorProperty::ConnectionResource] >>= aUrl;
    if (!aUrl.isEmpty() && m_xFactory.is())
    {
        const orv::Reference<qdbc::XDriverManager> xManager(CreatePoolOrDriverManager(m_xFactory),
                                                            orv::QUERY);
        // The settings are passed only when there are some; an empty list takes the plain call.
        if (xManager.is())
            xConnection = rInfo.getLength() ? xManager->getConnectionWithInfo(aUrl, rInfo)
                                            : xManager->getConnection(aUrl);
        if (xConnection.is())
            m_aOwned.push_back(xConnection);
    }
    if (!xConnection.is())
        throw illegal(STR_INVALID_DESCRIPTOR, nArgument);
    return xConnection;
}

// Needs m_xSourceConnection, on which the tables are looked up and the source object is built.
// Settings that would change which rows are read are refused first, because the copy would
// otherwise ignore them. The result is m_pSourceObject together with m_nCommandType, which
// sourceStatement uses later to decide whether parameters may have to be asked for.
void CopyTableService::extractSourceObject(const qvx::ODataAccessDescriptor& rDescriptor)
{
    orv::Reference<qdbc::XResultSet> xCursor;
    if (rDescriptor.has(DataAccessDescriptorProperty::Cursor) &&
        (rDescriptor[DataAccessDescriptorProperty::Cursor] >>= xCursor) && xCursor.is())
        throw illegal(OUString(STR_UNSUPPORTED_SETTING).replaceFirst(u"$name$", u"ResultSet"), 1);
    OUString aFilter;
    if (rDescriptor.has(DataAccessDescriptorProperty::Filter) &&
        (rDescriptor[DataAccessDescriptorProperty::Filter] >>= aFilter) && !aFilter.isEmpty())
        throw illegal(OUString(STR_UNSUPPORTED_SETTING).replaceFirst(u"$name$", u"Filter"), 1);
    if (!rDescriptor.has(DataAccessDescriptorProperty::Command) ||
        !rDescriptor.has(DataAccessDescriptorProperty::CommandType))
        throw illegal(STR_NEED_COMMAND, 1);
    OUString aCommand;
    // Starts as a value that is neither table nor query, so a CommandType that cannot be read as a
    // number ends in the refusal below instead of passing for a table.
    sal_Int32 nType = 2;
    rDescriptor[DataAccessDescriptorProperty::Command] >>= aCommand;
    rDescriptor[DataAccessDescriptorProperty::CommandType] >>= nType;
    orv::Reference<container::XNameAccess> xContainer;
    if (nType == SERVICE_COMMAND_TABLE)
    {
        // The tables live as long as their supplier: the service keeps it.
        m_xSourceTables = designTablesSupplier(m_xSourceConnection);
        if (m_xSourceTables.is())
            xContainer = m_xSourceTables->getTables();
    }
    else if (nType == COMMAND_QUERY)
    {
        // The stored queries are those of the connection's data source.
        const orv::Reference<container::XChild> xChild(m_xSourceConnection, orv::QUERY);
        // The query text is taken from the data source that is the parent of the connection. A
        // connection without such a parent, for example one that has no parent at all, cannot
        // serve queries and is refused.
        auto* pSource = xChild.is()
                            ? dynamic_cast<dataaccess::ODataSource*>(xChild->getParent().get())
                            : nullptr;
        if (!pSource || !pSource->hasQuery(aCommand))
            throw illegal(STR_NEED_QUERIES, 1);
        m_pSourceObject = std::make_unique<NamedTableCopySource>(
            m_xSourceConnection, aCommand, pSource->getQuery(aCommand).Command);
        m_nCommandType = nType;
        return;
    }
    else
        throw illegal(STR_NO_TABLE_OR_QUERY, 1);
    orv::Reference<beans::XPropertySet> xObject;
    if (xContainer.is() && xContainer->hasByName(aCommand))
        xContainer->getByName(aCommand) >>= xObject;
    // A table found in the container is copied through its object; one that is not found there, or
    // a connection without a tables supplier, is tried by the bare name.
    if (xObject.is())
        m_pSourceObject = std::make_unique<ObjectCopySource>(m_xSourceConnection, xObject);
    else if (nType == COMMAND_QUERY)
        throw illegal(STR_NEED_QUERIES, 1);
    else
        m_pSourceObject = std::make_unique<NamedTableCopySource>(m_xSourceConnection, aCommand);
    m_nCommandType = nType;
}

void CopyTableService::initialize(const qvx::ODataAccessDescriptor& rSource,
                                  const qvx::ODataAccessDescriptor& rDestination)
{
    initialize(rSource, rDestination, ConnectionInfo(), ConnectionInfo());
}

void CopyTableService::initialize(const qvx::ODataAccessDescriptor& rSource,
                                  const qvx::ODataAccessDescriptor& rDestination,
                                  const ConnectionInfo& rSourceInfo,
                                  const ConnectionInfo& rDestinationInfo)
{
    // m_pSourceObject doubles as the mark that the service is set up; a second call would replace
    // connections and objects already in use.
    if (m_pSourceObject)
        throw orv::RuntimeException(OUString(), nullptr);
    // The order matters: the source object is built on the source connection. With the destination
    // last, a source that is refused causes no login there.
    m_xSourceConnection = extractConnection(rSource, rSourceInfo, 1);
    extractSourceObject(rSource);
    m_xDestConnection = extractConnection(rDestination, rDestinationInfo, 2);
}

sal_Int16 CopyTableService::getOperation() const
{
    checkInitialized();
    return m_nOperation;
}

// The number is checked before it is stored, so a refused call leaves the former operation. Only
// the view needs a look at the destination; a number outside the enumeration ends in the default
// branch.
void CopyTableService::setOperation(sal_Int16 nOperation)
{
    checkInitialized();
    switch (CopyOperation(nOperation))
    {
    case CopyOperation::COPY_DEFINITION_AND_DATA:
    case CopyOperation::COPY_DEFINITION_ONLY:
    case CopyOperation::APPEND_DATA:
        break;
    case CopyOperation::CREATE_AS_VIEW:
        if (!OCopyTableWizard::destinationSupportsViews(m_xDestConnection))
            throw illegal(STR_NO_VIEWS, 1);
        break;
    default:
        throw illegal(OUString(), 1);
    }
    m_nOperation = nOperation;
}

OUString CopyTableService::getDestinationTableName() const
{
    checkInitialized();
    return m_sDestinationTable;
}

void CopyTableService::setDestinationTableName(const OUString& rName)
{
    checkInitialized();
    m_sDestinationTable = rName;
}

std::optional<OUString> CopyTableService::getPrimaryKeyRequest() const
{
    checkInitialized();
    return m_aPrimaryKey;
}

void CopyTableService::setPrimaryKeyRequest(const std::optional<OUString>& rKey)
{
    checkInitialized();
    // Withdrawing the request is allowed for any destination; only asking for a key needs the
    // support.
    if (rKey && !OCopyTableWizard::destinationSupportsPrimaryKey(m_xDestConnection))
        throw illegal(STR_NO_KEYS, 1);
    m_aPrimaryKey = rKey;
    // The name is kept when the request is withdrawn, so execute still presets it in the wizard
    // should the user turn the key on there.
    if (rKey)
        m_sPrimaryKeyName = *rKey;
}

// The list holds plain pointers and does not own them: a listener must be removed before it is
// destroyed. Adding one twice means two calls for an event, while removeCopyListener takes out all
// its entries at once.
void CopyTableService::addCopyListener(ICopyTableListener* pListener)
{
    checkInitialized();
    if (pListener)
        m_aListeners.push_back(pListener);
}

void CopyTableService::removeCopyListener(ICopyTableListener* pListener)
{
    checkInitialized();
    m_aListeners.erase(std::remove(m_aListeners.begin(), m_aListeners.end(), pListener),
                       m_aListeners.end());
}

sal_Int16 CopyTableService::execute(Window* pParent)
{
    checkInitialized();
    // -1 stands for no override; doCopy sets another value when the copy ends differently from
    // what the wizard returned. The counters start afresh, so a second execute does not add to the
    // first.
    m_nOverrideResult = -1;
    m_nCopiedRows = 0;
    m_nFailedRow = 0;
    m_pParent = pParent;
    OCopyTableWizard aWizard(pParent, m_sDestinationTable, CopyOperation(m_nOperation),
                             *m_pSourceObject, m_xSourceConnection, m_xDestConnection, m_xFactory);
    aWizard.presetKeyColumn(m_aPrimaryKey.has_value(), m_sPrimaryKeyName);
    const short nResult = aWizard.Execute();
    if (nResult == RET_OK)
        doCopy(aWizard);
    // The choices made in the wizard are written back whatever its result, so the getters show
    // them after execute and the next run starts from them, even after a cancelled one.
    if (aWizard.createsKeyColumn())
        m_aPrimaryKey = aWizard.keyColumnName();
    else
        m_aPrimaryKey.reset();
    m_sDestinationTable = aWizard.destinationName();
    m_nOperation = sal_Int16(aWizard.operationKind());
    return m_nOverrideResult != -1 ? m_nOverrideResult : sal_Int16(nResult);
}

// Views and bare definitions are finished by the wizard; the other operations also need rows. An
// SQL error from any of these steps is shown here, through the callback if one is set, and goes no
// further. Other exceptions pass on to the caller of execute.
void CopyTableService::doCopy(OCopyTableWizard& rWizard)
{
    // The rows may take long: the window the copy was started from shows it is busy.
    const WaitObject aWait(m_pParent);
    try
    {
        switch (rWizard.operationKind())
        {
        case CopyOperation::CREATE_AS_VIEW:
            rWizard.buildDestinationView();
            return;
        case CopyOperation::COPY_DEFINITION_ONLY:
            rWizard.buildDestinationTable();
            return;
        default:
            break;
        }
        // The parameters are asked for before the destination is made: a cancelled entry
        // leaves nothing behind.
        const SharedPreparedStatement pSelect = sourceStatement();
        // Two failures are kept apart: a null pointer means that the parameter values were not
        // given, which counts as cancelled; a pointer to an empty reference means that no
        // statement could be made, which is an error.
        if (!pSelect)
        {
            m_nOverrideResult = RET_CANCEL;
            return;
        }
        if (!pSelect->is())
            throw orv::RuntimeException(OUString(), nullptr);
        const orv::Reference<beans::XPropertySet> xTable = rWizard.buildDestinationTable();
        // Without a destination table there is nothing to insert into, and the source statement is
        // not even executed.
        if (!xTable.is())
            return;
        copyRows(rWizard, (*pSelect)->executeQuery(), xTable);
    }
    catch (const qdbc::SQLException& e)
    {
        const dbtools::SQLExceptionInfo aError(e);
        if (m_aShowError)
            m_aShowError(aError);
        else
            ShowSQLError(aError, m_pParent);
    }
}

// Only a query whose text holds parameters is prepared here from the driver's form of the text;
// tables and queries without parameters use the source object's own SELECT. The result is null
// when askParameters got no values.
SharedPreparedStatement CopyTableService::sourceStatement()
{
    if (m_nCommandType == COMMAND_QUERY)
    {
        const dataaccess::DriverStatement aStatement =
            driverStatementOf(m_xSourceConnection, m_pSourceObject->selectStatement());
        if (!aStatement.Parameters.empty())
        {
            const SharedPreparedStatement pStatement =
                makeSharedStatement(m_xSourceConnection->prepareStatement(aStatement.Statement));
            if (!askParameters(aStatement.Parameters, *pStatement))
                return nullptr;
            return pStatement;
        }
    }
    return m_pSourceObject->preparedSelect();
}

bool CopyTableService::askParameters(
    const std::vector<dataaccess::ParameterDescription>& rParameters,
    const orv::Reference<qdbc::XPreparedStatement>& xStatement)
{
    // A name given at several markers is one value: asked for once, bound at each of them.
    std::vector<rtl::Reference<dataaccess::ParameterObject>> aAsked;
    // One entry per marker, giving the index of its value in aAsked. Example: the named markers a,
    // b, a give the entries 0, 1, 0 and two questions; the first answer is then bound at markers 1
    // and 3, the second at 2.
    std::vector<size_t> aAskedOf;
    std::map<OUString, size_t> aByName;
    for (const dataaccess::ParameterDescription& rParameter : rParameters)
    {
        if (const auto it = aByName.find(rParameter.Name); rParameter.Named && it != aByName.end())
        {
            aAskedOf.push_back(it->second);
            continue;
        }
        // Unnamed markers are not entered in the map, so each of them gets a question of its own
        // even if their names are equal.
        if (rParameter.Named)
            aByName.emplace(rParameter.Name, aAsked.size());
        aAskedOf.push_back(aAsked.size());
        aAsked.push_back(
            new dataaccess::ParameterObject(rParameter.Name, rParameter.Type, orv::Any()));
    }
    // The default handler is made at the first need and kept for later runs.
    if (!m_xHandler.is())
        m_xHandler.set(OInteractionHandler::Create(m_xFactory), orv::QUERY_THROW);
    qdb::ParametersRequest aRequest;
    aRequest.Parameters = new dataaccess::ParameterList(aAsked);
    aRequest.Connection = m_xSourceConnection;
    const rtl::Reference<InteractionAnswer<task::XInteractionAbort>> xAbort =
        new InteractionAnswer<task::XInteractionAbort>;
    const rtl::Reference<SupplyParametersAnswer> xSupply = new SupplyParametersAnswer;
    try
    {
        m_xHandler->handle(
            new InteractionRequest(orv::Any(aRequest), {xAbort.get(), xSupply.get()}));
    }
    catch (const orv::RuntimeException&)
    {
        // A handler that fails gave no values: the copy does not start.
        cppo::logDroppedException();
        return false;
    }
    // Selecting abort and returning without a selection come to the same: only a supplied answer
    // starts the copy.
    if (!xSupply->isSelected())
        return false;
    const orv::Sequence<beans::PropertyValue>& rValues = xSupply->values();
    const orv::Reference<qdbc::XParameters> xParameters(xStatement, orv::QUERY_THROW);
    for (size_t i = 0; i < aAskedOf.size(); ++i)
    {
        const sal_Int32 nAsked = sal_Int32(aAskedOf[i]);
        // Markers count from 1, hence i + 1. The type is that of the marker, which works because
        // aAskedOf has exactly one entry for each element of rParameters. If the handler supplied
        // fewer values than were asked for, the rest are bound as empty.
        dbtools::setObjectWithInfo(xParameters, sal_Int32(i + 1),
                                   nAsked < rValues.getLength() ? rValues[nAsked].Value
                                                                : orv::Any(),
                                   rParameters[i].Type, 0);
    }
    return true;
}

// Walks the result set once and reuses one INSERT for its rows. An error in a row, be it from
// reading, inserting or a listener, is caught inside the loop and put to processRowError; going on
// means that this row is skipped and the next one tried.
void CopyTableService::copyRows(OCopyTableWizard& rWizard,
                                const orv::Reference<qdbc::XResultSet>& xRows,
                                const orv::Reference<beans::XPropertySet>& xTable)
{
    const ColumnPositions aPositions = rWizard.columnPositionList();
    const bool bKeyColumn = rWizard.createsKeyColumn();
    const orv::Reference<qdbc::XRow> xRow(xRows, orv::QUERY_THROW);
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xRows, orv::QUERY_THROW);
    const orv::Reference<qdbc::XResultSetMetaData> xMeta = xSupplier->getMetaData();
    // Column numbers start at 1, so the first slot is a filler and aTypes[n] is the type of column
    // n.
    std::vector<sal_Int32> aTypes{-1};
    for (sal_Int32 i = 1; i <= xMeta->getColumnCount(); ++i)
        aTypes.push_back(xMeta->getColumnType(i));
    const orv::Reference<qdbc::XPreparedStatement> xInsert =
        createInsertStatement(m_xDestConnection, xTable, aPositions);
    if (!xInsert.is())
        return;
    const orv::Reference<qdbc::XParameters> xParameters(xInsert, orv::QUERY_THROW);
    CopyTableRowEvent aEvent;
    aEvent.pSource = this;
    aEvent.xSourceData = xRows;
    sal_Int32 nRow = 0;
    while (xRows->next())
    {
        ++nRow;
        // The event is reused for all rows; an error left from a row that was skipped would make
        // the next good row count as failed.
        aEvent.aError.clear();
        try
        {
            for (ICopyTableListener* p : m_aListeners)
                p->beforeRowCopy(aEvent);
            // Counts source columns beside the position list. Example with a key column and the
            // parameters 1, 2, -1, 3: the first entry takes the key and uses up no source column,
            // parameter 2 gets source column 1, the -1 passes over column 2, and parameter 3 gets
            // column 3. Without a key column, entry n simply belongs to source column n.
            sal_Int32 nSource = 1;
            bool bKeyPending = true;
            for (const auto& [nParameter, nDestination] : aPositions)
            {
                if (nParameter == -1)
                {
                    // A column left out still takes up its place in the SELECT; without this step
                    // the columns behind it would shift by one.
                    ++nSource;
                    continue;
                }
                if (bKeyColumn && bKeyPending)
                {
                    // The key value is the running number of the source row, so row 7 gets 7.
                    // Failed rows are counted as well: if row 3 is skipped, the keys go from 2 to
                    // 4 and stay unique within this copy. The key is bound to parameter 1, so the
                    // wizard's list has to give the key column that number.
                    xParameters->setInt(1, nRow);
                    bKeyPending = false;
                    continue;
                }
                // Guards the index into aTypes when the list has more entries than the SELECT has
                // columns; the error is then handled like any other of this row.
                if (nSource < 1 || size_t(nSource) >= aTypes.size())
                    throw sqlError(STR_INTERNAL_INDEX, "HY000");
                transferValue(xRow, xParameters, aTypes[size_t(nSource)], nSource, nParameter);
                ++nSource;
            }
            xInsert->executeUpdate();
            // Counted before the listeners are told, so a listener that throws in afterRowCopy
            // does raise a row error, but the row stays counted as copied.
            ++m_nCopiedRows;
            for (ICopyTableListener* p : m_aListeners)
                p->afterRowCopy(aEvent);
        }
        catch (const qdbc::SQLException& e)
        {
            aEvent.aError <<= e;
        }
        catch (const orv::RuntimeException& e)
        {
            aEvent.aError <<= e;
        }
        if (aEvent.aError.hasValue() && !processRowError(aEvent))
        {
            // Set only when the copy is stopped at a row; rows that were skipped leave no trace
            // here. The number counts from 1, so the 0 set by execute means that no row stopped
            // the copy.
            m_nFailedRow = nRow;
            break;
        }
    }
}

// True means go on with the next row, false means stop. The listeners are asked in the order they
// were added, and the first to answer PROCEED or CANCEL decides: those behind it are not asked,
// and the user sees no question.
bool CopyTableService::processRowError(const CopyTableRowEvent& rEvent)
{
    for (ICopyTableListener* p : m_aListeners)
    {
        switch (p->rowCopyError(rEvent))
        {
        case CopyTableContinuation::PROCEED:
            return true;
        case CopyTableContinuation::CANCEL:
            return false;
        default:
            break;
        }
    }
    dbtools::SQLExceptionInfo aError;
    // The question comes first in the chain and the cause behind it, so a display shows the
    // question as the main text and the cause as its detail.
    aError.append(dbtools::SQLExceptionInfo::TYPE::SQLContext, STR_ROW_FAILED);
    const dbtools::SQLExceptionInfo aCause(rEvent.aError);
    if (const qdbc::SQLException* pCause = aCause.getException())
        aError.append(dbtools::SQLExceptionInfo::TYPE::SQLException, pCause->Message,
                      pCause->SQLState, pCause->ErrorCode);
    else
    {
        // copyRows catches SQL and runtime errors only, so a cause that is not an SQL error is
        // read as a RuntimeException. It is added as a context because it has no SQL state or
        // error code.
        orv::RuntimeException aOther;
        rEvent.aError >>= aOther;
        aError.append(dbtools::SQLExceptionInfo::TYPE::SQLContext, aOther.Message);
    }
    if (m_aAskGoOn)
        return m_aAskGoOn(aError);
    // No is the default button, and closing the box in another way than with Yes also stops the
    // copy.
    OSQLMessageBox aAsk(m_pParent, aError, WB_YES_NO | WB_DEF_NO);
    return aAsk.Execute() == RET_YES;
}

} // namespace dared
