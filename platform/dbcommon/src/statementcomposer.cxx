// Composes the statement of a command (a table, a query or a statement) with its filter and order
// on a connection.
#include <dbcommon/statementcomposer.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/sqliterator.hxx>
#include <dbcommon/sqlparse.hxx>
#include <dbcommon/sqlparsecolumn.hxx>

#include "statementdisposer.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/qdb/XParametersSupplier.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>

#include <memory>
#include <vector>

namespace dbtools
{
namespace qdb = ::com::tav::quor::qdb;
using rtl::OUString;

namespace
{
// Columns or parameters in the statement's order, by position and by name (the first of a name).
class ColumnList : public cppo::WeakImplHelper<container::XIndexAccess, container::XNameAccess>
{
public:
    // The lookups by name call each entry without testing it, so no entry may be an empty
    // reference.
    explicit ColumnList(std::vector<orv::Reference<beans::XPropertySet>> aColumns)
        : m_aColumns(std::move(aColumns))
    {
    }

    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override { return !m_aColumns.empty(); }
    sal_Int32 getCount() override { return sal_Int32(m_aColumns.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        // Positions count from 0: with three columns 0 to 2 are valid, and -1 and 3 throw. The
        // test must come before the cast below, which would turn -1 into a huge unsigned index.
        if (nIndex < 0 || nIndex >= getCount())
            throw lang::IndexOutOfBoundsException(OUString::number(nIndex),
                                                  static_cast<cppo::OWeakObject*>(this));
        return orv::Any(m_aColumns[std::size_t(nIndex)]);
    }
    orv::Any getByName(const OUString& rName) override
    {
        // The names are compared exactly, case included. If two result columns are both called ID,
        // this finds the first, and the second can be reached by position alone.
        for (const auto& xColumn : m_aColumns)
            if (nameOf(xColumn) == rName)
                return orv::Any(xColumn);
        throw container::NoSuchElementException(rName, static_cast<cppo::OWeakObject*>(this));
    }
    orv::Sequence<OUString> getElementNames() override
    {
        // The names stand in the order of the positions and repeated names are kept, so entry i
        // belongs to getByIndex(i).
        orv::Sequence<OUString> aNames(getCount());
        for (sal_Int32 i = 0; i < aNames.getLength(); ++i)
            aNames.getArray()[i] = nameOf(m_aColumns[std::size_t(i)]);
        return aNames;
    }
    bool hasByName(const OUString& rName) override
    {
        for (const auto& xColumn : m_aColumns)
            if (nameOf(xColumn) == rName)
                return true;
        return false;
    }

private:
    // The name is read from the column on every lookup instead of being stored, so a column
    // renamed later is found under its new name.
    static OUString nameOf(const orv::Reference<beans::XPropertySet>& xColumn)
    {
        OUString aName;
        xColumn->getPropertyValue(u"Name") >>= aName;
        return aName;
    }

    std::vector<orv::Reference<beans::XPropertySet>> m_aColumns;
};

// Holds a statement's text together with its parse tree. With escape processing on, the tree
// belongs to the current text; with it off, there is no tree. getColumns works from the text
// through the connection, while getParameters works from the tree, so setQuery has to replace both
// together.
class Composer : public cppo::WeakImplHelper<qdb::XSingleSelectQueryAnalyzer,
                                             qdbcx::XColumnsSupplier, qdb::XParametersSupplier>
{
public:
    Composer(const orv::Reference<qdbc::XConnection>& xConnection, const OUString& rSQL,
             bool bEscapeProcessing, std::unique_ptr<connectivity::OSQLParser> pParser,
             std::unique_ptr<connectivity::OSQLParseNode> pTree)
        : m_xConnection(xConnection), m_aSQL(rSQL), m_bEscapeProcessing(bEscapeProcessing),
          m_pParser(std::move(pParser)), m_pTree(std::move(pTree))
    {
    }

    OUString getQuery() override { return m_aSQL; }
    void setQuery(const OUString& rCommand) override
    {
        // The new tree is built in a local variable first. A command that does not parse therefore
        // leaves the old text and the old tree in place, still matching each other.
        std::unique_ptr<connectivity::OSQLParseNode> pTree;
        if (m_bEscapeProcessing)
        {
            // The parser's message is passed on with SQLSTATE 42000, the standard state for a
            // syntax error or access rule violation.
            OUString aError;
            pTree = m_pParser->parseTree(aError, rCommand);
            if (!pTree)
                throwSQLException(aError, OUString(u"42000"),
                                  static_cast<cppo::OWeakObject*>(this));
        }
        // Without escape processing pTree is null here, and the text is taken over without being
        // parsed.
        m_aSQL = rCommand;
        m_pTree = std::move(pTree);
    }
    // A composer over a bare connection knows no stored queries: nothing to substitute.
    OUString getQueryWithSubstitution() override { return m_aSQL; }

    // The result's columns as the prepared statement describes them; nothing is run.
    orv::Reference<container::XNameAccess> getColumns() override
    {
        orv::Reference<qdbc::XPreparedStatement> xPrepared =
            m_xConnection->prepareStatement(m_aSQL);
        orv::Reference<qdbc::XStatement> xStatement(xPrepared, orv::QUERY);
        // The disposer refers to xStatement and does not copy it, so it has to be declared after
        // it: locals are destroyed in reverse order, and the reference is still alive when the
        // statement is disposed. This also covers an exception from the metadata calls below.
        StatementDisposer aDisposer{xStatement};
        if (!m_bEscapeProcessing)
        {
            // a driver without the setting takes every statement as it stands
            orv::Reference<beans::XPropertySet> xProps(xPrepared, orv::QUERY);
            // The property is looked for before it is set, so a driver that does not know it
            // causes no exception here.
            orv::Reference<beans::XPropertySetInfo> xInfo =
                xProps.is() ? xProps->getPropertySetInfo() : nullptr;
            if (xInfo.is() && xInfo->hasPropertyByName(u"EscapeProcessing"))
                xProps->setPropertyValue(u"EscapeProcessing", orv::Any(false));
        }
        std::vector<orv::Reference<beans::XPropertySet>> aColumns;
        orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xPrepared, orv::QUERY);
        const orv::Reference<qdbc::XResultSetMetaData> xMeta =
            xSupplier.is() ? xSupplier->getMetaData() : nullptr;
        // A driver that gives no metadata leads to an empty list, not to an empty reference or an
        // error.
        if (xMeta.is())
        {
            const sal_Int32 nCount = xMeta->getColumnCount();
            // Metadata columns count from 1 and the list from 0, so metadata column 1 becomes
            // getByIndex(0). Each entry is built from the values read here. The empty string fills
            // the place of the default value, which is not read from the metadata.
            for (sal_Int32 i = 1; i <= nCount; ++i)
                aColumns.push_back(new connectivity::parse::OParseColumn(
                    xMeta->getColumnName(i), xMeta->getColumnTypeName(i), OUString(),
                    xMeta->isNullable(i), xMeta->getPrecision(i), xMeta->getScale(i),
                    xMeta->getColumnType(i), xMeta->isAutoIncrement(i), xMeta->isCurrency(i),
                    xMeta->isCaseSensitive(i)));
        }
        return new ColumnList(std::move(aColumns));
    }

    // The parameters the parsed statement names, typed by the columns they are compared with
    // where the connection offers its tables.
    orv::Reference<container::XIndexAccess> getParameters() override
    {
        std::vector<orv::Reference<beans::XPropertySet>> aParameters;
        // Without a tree, that is with escape processing off, the list of parameters is empty even
        // if the text contains some.
        if (m_pTree)
        {
            // This stays empty when the connection does not supply tables; the iterator is then
            // run without them.
            orv::Reference<container::XNameAccess> xTables;
            orv::Reference<qdbcx::XTablesSupplier> xTablesSupplier(m_xConnection, orv::QUERY);
            if (xTablesSupplier.is())
                xTables = xTablesSupplier->getTables();
            // The iterator gets the parser by reference and the tree as a plain pointer. Both stay
            // owned by this object, which outlives the local iterator.
            connectivity::OSQLParseTreeIterator aIterator(m_xConnection, xTables, *m_pParser,
                                                          m_pTree.get());
            aIterator.traverseAll();
            // The parameters are taken into a vector of their own, so the returned list does not
            // depend on the iterator, which ends with this block.
            if (const auto& xFound = aIterator.getParameters(); xFound.is())
                aParameters = xFound->get();
        }
        return new ColumnList(std::move(aParameters));
    }

private:
    orv::Reference<qdbc::XConnection> m_xConnection;
    OUString m_aSQL;
    bool m_bEscapeProcessing;
    // The parser is kept after the first parse because setQuery and getParameters use it again. It
    // is declared before the tree, so the tree is destroyed first.
    std::unique_ptr<connectivity::OSQLParser> m_pParser;
    std::unique_ptr<connectivity::OSQLParseNode> m_pTree;
};
} // namespace

OUString getStatementForCommand(const orv::Reference<qdbc::XConnection>& xConnection,
                                sal_Int32 nCommandType, const OUString& rCommand)
{
    // The empty string is the answer for "no statement"; getComposer tests for it and makes no
    // composer then.
    if (!xConnection.is() || rCommand.isEmpty())
        return {};
    // With 0 the command is a table name, which is quoted by the rules of the connection and
    // selected from. With 2 it is a finished statement and is returned unchanged. Other values, 1
    // among them, give the empty string.
    switch (nCommandType)
    {
    case 0:
        return u"SELECT * FROM " + quoteTableName(xConnection->getMetaData(), rCommand,
                                                  EComposeRule::eInDataManipulation);
    case 2:
        return rCommand;
    default:
        return {};
    }
}

// Stores the command and does nothing with the connection yet; the statement is built and parsed
// at the first getComposer call.
StatementComposer::StatementComposer(const orv::Reference<qdbc::XConnection>& xConnection,
                                     const OUString& rCommand, sal_Int32 nCommandType,
                                     bool bEscapeProcessing)
    : m_xConnection(xConnection), m_aCommand(rCommand), m_nCommandType(nCommandType),
      m_bEscapeProcessing(bEscapeProcessing)
{
}

orv::Reference<qdb::XSingleSelectQueryAnalyzer> StatementComposer::getComposer()
{
    // The flag is separate from the reference because an empty reference is also a valid outcome.
    // It is set before the work starts, so a command that failed once is not parsed again and
    // later calls return the same empty reference.
    if (m_bComposed)
        return m_xComposer;
    m_bComposed = true;
    const OUString aSQL = getStatementForCommand(m_xConnection, m_nCommandType, m_aCommand);
    if (aSQL.isEmpty())
        return m_xComposer;
    // The parser is handed to the composer in both cases. Without escape processing the tree stays
    // null and the text is not checked.
    auto pParser = std::make_unique<connectivity::OSQLParser>();
    std::unique_ptr<connectivity::OSQLParseNode> pTree;
    if (m_bEscapeProcessing)
    {
        OUString aError;
        pTree = pParser->parseTree(aError, aSQL);
        // A first command that does not parse gives an empty reference and its message is dropped,
        // whereas setQuery on an existing composer throws.
        if (!pTree)
            return m_xComposer;
    }
    m_xComposer = new Composer(m_xConnection, aSQL, m_bEscapeProcessing, std::move(pParser),
                               std::move(pTree));
    return m_xComposer;
}

// Works in two steps: the SQL type is mapped to a kind of number format, and the format types are
// then asked for the standard format of that kind in the locale. The scale has no influence on the
// result.
sal_Int32 getDefaultNumberFormat(sal_Int32 nDataType, sal_Int32 /*nScale*/, bool bIsCurrency,
                                 const orv::Reference<util::XNumberFormatTypes>& xFormatTypes,
                                 const lang::Locale& rLocale)
{
    namespace DataType = ::com::tav::quor::qdbc::DataType;
    namespace NumberFormat = ::com::tav::quor::util::NumberFormat;
    sal_Int16 nType = NumberFormat::UNDEFINED;
    switch (nDataType)
    {
    case DataType::BIT:
    case DataType::BOOLEAN:
        nType = NumberFormat::LOGICAL;
        break;
    case DataType::TINYINT:
    case DataType::SMALLINT:
    case DataType::INTEGER:
    case DataType::BIGINT:
    case DataType::FLOAT:
    case DataType::REAL:
    case DataType::DOUBLE:
    case DataType::NUMERIC:
    case DataType::DECIMAL:
        // The currency flag counts for numeric types alone: a DECIMAL marked as currency gets the
        // currency format, a VARCHAR with the same mark still gets the text format.
        nType = bIsCurrency ? NumberFormat::CURRENCY : NumberFormat::NUMBER;
        break;
    case DataType::CHAR:
    case DataType::VARCHAR:
    case DataType::LONGVARCHAR:
    case DataType::CLOB:
        nType = NumberFormat::TEXT;
        break;
    case DataType::DATE:
        nType = NumberFormat::DATE;
        break;
    case DataType::TIME:
        nType = NumberFormat::TIME;
        break;
    case DataType::TIMESTAMP:
        nType = NumberFormat::DATETIME;
        break;
    default:
        break;
    }
    // A type without a case above, such as a binary one, ends here with 0, and so does a call
    // without format types.
    if (nType == NumberFormat::UNDEFINED || !xFormatTypes.is())
        return 0;
    // A failing lookup is logged and also answered with 0, so the caller has one fallback value to
    // handle.
    try
    {
        return xFormatTypes->getStandardFormat(nType, rLocale);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return 0;
    }
}

} // namespace dbtools
