// The query design without its windows: the tables by window name, the joins between them, the
// fields of the selection grid and the distinct flag; the SQL statement made from it and the
// design read from a parsed statement.

#pragma once

#include <querydesign/queryfielddesc.hxx>
#include <querydesign/tableconnectiondata.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <orv/Sequence.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <memory>
#include <vector>

namespace connectivity
{
class OSQLParser;
class OSQLParseNode;
class OSQLParseTreeIterator;
} // namespace connectivity

namespace dared
{

/** What reading a statement into the design (or sorting it) gave. */
enum class DesignResult : sal_Int32
{
    JoinNotRepresentable = 0,
    OrderListTooLong = 1,
    NoConnection = 2,
    NotASelect = 3,
    TooComplex = 4,
    LikeColumnUnknown = 5,
    LikeWithoutColumn = 6,
    ColumnUnknown = 7,
    NativeMode = 8,
    TooManyTables = 9,
    TooManyConditions = 10,
    TooManyFields = 11,
    BadJoinCondition = 12,
    Ok = 13
};

/** Message resources of the design's errors. */
enum DesignMessageId : sal_uInt16
{
    STR_QRY_CRITERIA_ON_ASTERISK = 19423,
    STR_QRY_ORDERBY_ON_ASTERISK = 19424,
    STR_QRY_TOO_COMPLEX = 19382,
    STR_QRY_TOO_MANY_COLUMNS = 19396,
    STR_QRY_NOSELECT = 19400,
    STR_QRY_COLUMN_NOT_FOUND = 19401,
    STR_QRY_JOIN_COLUMN_COMPARE = 19402,
    STR_QRY_LIKE_LEFT_NO_COLUMN = 19403,
    STR_QRY_CHECK_CASESENSITIVE = 19404,
    STR_QRY_ILLEGAL_JOIN = 19406,
    STR_QRY_TOO_LONG_STATEMENT = 19407,
    STR_QRY_SYNTAX = 19408,
    STR_QRY_NATIVE = 19409,
    STR_QRY_TOO_MANY_TABLES = 19410,
    STR_QRY_TOOMANYCOND = 19411,
};

/** The message resource of a result; 0 for Ok. */
sal_uInt16 designResultMessageId(DesignResult eResult);

/** A message the design has for its user: the resource and the name it is about. */
struct DesignMessage
{
    sal_uInt16 nId = 0;
    rtl::OUString aName;
    bool operator==(const DesignMessage& r) const { return nId == r.nId && aName == r.aName; }
};

/** The message's text from the module's resources, "$name$" replaced by its name. */
rtl::OUString designMessageText(const DesignMessage& rMessage);

typedef std::shared_ptr<OQueryTableConnectionData> TQueryConnectionData;

class OQueryDesign
{
public:
    /** The tables, by window name (the table's alias in the statement). */
    std::map<rtl::OUString, TTableWindowData> aTables;
    std::vector<TQueryConnectionData> aConnections;
    /** The grid's fields in column order. */
    OTableFields aFields;
    /** Fields of the design that the statement does not hold, kept for the way back. */
    OTableFields aLeftover;
    bool bDistinct = false;
    /** The most fields the grid takes; 0 for no limit. */
    sal_uInt16 nMaxFields = 0;

    /** A window for the table (or, when allowed, stored query) of that composed name, under
        the alias (made unique when a window of another table has it); none when the connection
        knows neither. */
    TTableWindowData
    addTable(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
             const rtl::OUString& rComposedName, const rtl::OUString& rAlias,
             bool bAllowQueries = false);
    /** Removes the window with its joins and the fields taken from it. */
    void removeTable(const rtl::OUString& rWindowName);
    /** The join between the two windows in either direction, cross joins not counted. */
    TQueryConnectionData findConnection(const TTableWindowData& p1,
                                        const TTableWindowData& p2) const;
    /** Whether the window is the end of any join. */
    bool hasConnection(const TTableWindowData& p) const;

    /** Inserts the field at nPosition (0xFFFF appends); none when the grid is full. */
    OTableFieldDescRef addField(const OTableFieldDescRef& rField, sal_uInt16 nPosition,
                                bool bVisible);
    /** The first field whose field alias is rAlias; -1 when none. */
    sal_Int32 fieldIndexByColumnAlias(const rtl::OUString& rAlias) const;

    // Merging a read statement's grouping, criteria and sorting into the fields. A field
    // matches when its name, table alias and function equal the new one's (case as the
    // connection's metadata compares quoted names). No field is shown for it: the statement
    // ran with its own columns, and a shown field would add one to the result. Without a
    // connection nothing is merged; false when the grid refused a new field.

    /** The match takes the grouping, else a new hidden field is added. */
    bool mergeGroupBy(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const OTableFieldDescRef& rField);
    /** The criterion at nLevel goes to a match whose line is free (or ORed into its line with
        bOrOnOneLine), else to a new hidden field. */
    bool mergeCriterion(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const OTableFieldDescRef& rField, const rtl::OUString& rText, sal_uInt16 nLevel,
        bool bOrOnOneLine);
    /** The first match takes the order unless a field after it is sorted already (the
        statement sorts in the grid's order), else a new hidden field is added. */
    bool mergeSortOrder(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const OTableFieldDescRef& rField, EOrderDir eOrder);
};

/** The design's part of a query's stored layout, beside the table windows' entries. */
struct DesignLayout
{
    /** Where the splitter between the table view and the grid stands; -1 not set. */
    sal_Int32 nSplitterPosition = -1;
    /** Bit i set hides the grid's row kind i; by default the eleventh. */
    sal_Int32 nInvisibleRows = 0x400;
    /** The stored fields ("Field1", "Field3" ...), each the named values of a field record. */
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> aStoredFields;

    /** Appends "Fields" (when a field is not empty), "SplitterPosition" and "VisibleRows":
        each non-empty field named "Field" and its position counting empty ones from 1. */
    void append(const OTableFields& rFields,
                std::vector<com::tav::quor::beans::PropertyValue>& rLayout) const;
    /** Takes the three entries from a stored layout; other names are passed over. */
    void read(const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rLayout);
    /** The column width of stored field nIndex; 0 past the last. */
    sal_Int32 storedColumnWidth(sal_Int32 nIndex) const;
};

/** What the design works with: the connection, the parser and the messages it leaves. */
struct QueryDesignContext
{
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> xConnection;
    const connectivity::OSQLParser* pParser = nullptr;
    /** Off: the statement goes to the database as written and the design cannot show it. */
    bool bEscapeProcessing = true;
    /** Whether stored queries of the connection's data source may stand as tables. */
    bool bAllowQueries = false;
    /** Messages waiting to be shown, in the order they came. */
    std::vector<DesignMessage> aPendingErrors;
    /** What composing left out of the statement (a criterion or a sort on "*"), each message
        once, for the controller to show. */
    std::vector<sal_uInt16> aShownBoxes;
};

/** The SELECT statement of the design; empty when the design cannot be expressed. */
rtl::OUString composeStatement(QueryDesignContext& rContext, OQueryDesign& rDesign);

/** The design read from the iterator's tree; on a result other than Ok the design holds what
    was read before the failure and the context a message. */
DesignResult fillDesign(QueryDesignContext& rContext, OQueryDesign& rDesign,
                        const connectivity::OSQLParseTreeIterator& rIterator);

/** The statement (standard keywords) parsed, its tables found on the connection and read into
    the design; a statement that does not parse is too complex, with the syntax message and
    the parser's as its name; without a connection or parser nothing is read. */
DesignResult readStatement(QueryDesignContext& rContext, OQueryDesign& rDesign,
                           const rtl::OUString& rStatement);

/** The condition the criterion sets on the field (its column, qualified with bQualify, its
    expression or its aggregate); none when the text does not parse, with the parser's
    message. */
std::unique_ptr<connectivity::OSQLParseNode>
buildPredicateTree(const QueryDesignContext& rContext, const OTableFieldDesc& rField,
                   const rtl::OUString& rCriterion, bool bQualify, rtl::OUString& rError);

/** The criterion as the parser prints its condition, each predicate on the field without the
    field ("> 5 OR < 2", "= 'Oslo'"); empty when it does not parse. */
rtl::OUString canonicalCriterion(const QueryDesignContext& rContext, const OTableFieldDesc& rField,
                                 const rtl::OUString& rCriterion);

} // namespace dared
