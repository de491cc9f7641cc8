// The description of a database object (table, query, command, cursor and selection) and its
// clipboard forms.
#include <shapekit/dbaexchange.hxx>

#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>

#include <algorithm>
#include <string>
#include <utility>
#include <iterator>
#include <string_view>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OString;
using rtl::OUString;

namespace qvx
{
namespace
{

using P = DataAccessDescriptorProperty;

// Keeps a database object's description as a map from property to value and moves it between
// property sequences, text and the clipboard. The text has one Name=value line per entry:
// aTextEntries decides which entries it holds, and TextKind how a value is written and read, so
// valueText and readValue must change together. The transferables fill a descriptor on
// construction and offer its text. Their static extract methods go the other way; the object and
// column ones first look for their own class in this process, whose descriptor can still hold live
// objects that text cannot carry.
enum class TextKind
{
    String,
    Number,
    Flag,
    Rows
};

// The property name of each entry, by its number.
constexpr std::string_view aPropertyNames[] = {
    "DataSourceName",    "DatabaseLocation", "ConnectionResource",
    "ActiveConnection",  "Command",          "CommandType",
    "EscapeProcessing",  "Filter",           "Cursor",
    "ColumnName",        "Column",           "Selection",
    "BookmarkSelection", "Component"};

// The names are indexed by the enum's number, so their order must match
// DataAccessDescriptorProperty. initializeFrom relies on the same match when it turns an index
// back into an entry.
constexpr std::string_view nameOf(P eWhich)
{
    return aPropertyNames[size_t(eWhich)];
}

struct TextEntry
{
    P eWhich;
    TextKind eKind;
    // Derived from eWhich, which must therefore stay declared before it.
    std::string_view aName = nameOf(eWhich);
};

// The entries with a form outside the process, in the order they are written.
constexpr TextEntry aTextEntries[] = {
    {P::DataSource, TextKind::String},
    {P::DatabaseLocation, TextKind::String},
    {P::ConnectionResource, TextKind::String},
    {P::Command, TextKind::String},
    {P::CommandType, TextKind::Number},
    {P::EscapeProcessing, TextKind::Flag},
    {P::Filter, TextKind::String},
    {P::ColumnName, TextKind::String},
    {P::Selection, TextKind::Rows},
    {P::BookmarkSelection, TextKind::Flag},
};

// Line breaks become two-character sequences, so a written value holds no raw line feed and
// fromText can split the text at each one. The backslash is doubled as well; otherwise a value
// with a literal backslash and n would come back as a line break.
std::string escaped(std::string_view aText)
{
    std::string aOut;
    for (char c : aText)
    {
        switch (c)
        {
        case '\\':
            aOut += "\\\\";
            break;
        case '\n':
            aOut += "\\n";
            break;
        case '\r':
            aOut += "\\r";
            break;
        default:
            aOut += c;
        }
    }
    return aOut;
}

// Reverses escaped() and appends to rOut. A backslash at the very end, or one before an unknown
// character, fails and leaves in rOut what was decoded so far.
bool unescaped(std::string_view aText, std::string& rOut)
{
    for (size_t i = 0; i < aText.size(); ++i)
    {
        if (aText[i] != '\\')
        {
            rOut += aText[i];
            continue;
        }
        if (++i == aText.size())
            return false;
        switch (aText[i])
        {
        case '\\':
            rOut += '\\';
            break;
        case 'n':
            rOut += '\n';
            break;
        case 'r':
            rOut += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// rHasForm tells whether the value has the type that eKind expects; the returned text counts only
// when it is true. For Rows, the numbers 3, 5 and 8 give "3,5,8", and a single row that is not a
// number rejects the whole entry.
std::string valueText(const orv::Any& rValue, TextKind eKind, bool& rHasForm)
{
    rHasForm = true;
    OUString aString;
    sal_Int32 nNumber = 0;
    bool bFlag = false;
    orv::Sequence<orv::Any> aRows;
    switch (eKind)
    {
    case TextKind::String:
        rHasForm = bool(rValue >>= aString);
        return escaped(OUStringToOString(aString, RTL_TEXTENCODING_UTF8).getStr());
    case TextKind::Number:
        rHasForm = bool(rValue >>= nNumber);
        return std::to_string(nNumber);
    case TextKind::Flag:
        rHasForm = bool(rValue >>= bFlag);
        return bFlag ? "true" : "false";
    case TextKind::Rows:
    {
        // Row numbers only: bookmarks mean nothing outside the cursor that gave them.
        rHasForm = bool(rValue >>= aRows);
        std::string aOut;
        for (const orv::Any& rRow : aRows)
        {
            if (!(rRow >>= nNumber))
            {
                rHasForm = false;
                return std::string();
            }
            aOut += (aOut.empty() ? "" : ",") + std::to_string(nNumber);
        }
        // An empty selection gives empty text with rHasForm still true. It is written as
        // "Selection=" and read back as an empty sequence.
        return aOut;
    }
    }
    rHasForm = false;
    return std::string();
}

bool readNumber(std::string_view aText, sal_Int32& rNumber)
{
    // Eleven characters hold the longest value, -2147483648.
    if (aText.empty() || aText.size() > 11)
        return false;
    size_t nUsed = 0;
    try
    {
        const long long n = std::stoll(std::string(aText), &nUsed);
        // stoll stops at the first character it cannot use, so "12x" leaves nUsed at 2 of 3 and is
        // refused. The range test catches numbers such as 9999999999, which fit long long but not
        // sal_Int32.
        if (nUsed != aText.size() || n < SAL_MIN_INT32 || n > SAL_MAX_INT32)
            return false;
        rNumber = sal_Int32(n);
        return true;
    }
    catch (const std::logic_error&)
    {
        // Not a number: stoll throws invalid_argument or out_of_range.
        return false;
    }
}

// The counterpart of valueText. rValue is set only when the text is valid for the kind.
bool readValue(std::string_view aText, TextKind eKind, orv::Any& rValue)
{
    switch (eKind)
    {
    case TextKind::String:
    {
        std::string aOut;
        if (!unescaped(aText, aOut))
            return false;
        rValue <<=
            OStringToOUString(OString(aOut.data(), sal_Int32(aOut.size())), RTL_TEXTENCODING_UTF8);
        return true;
    }
    case TextKind::Number:
    {
        sal_Int32 n = 0;
        if (!readNumber(aText, n))
            return false;
        rValue <<= n;
        return true;
    }
    case TextKind::Flag:
        if (aText != "true" && aText != "false")
            return false;
        rValue <<= (aText == "true");
        return true;
    case TextKind::Rows:
    {
        std::vector<orv::Any> aRows;
        while (!aText.empty())
        {
            // Each round takes the text up to the next comma: "3,5" gives 3, then 5. Without a
            // comma nComma is npos, and substr takes all that is left. An empty piece, as in
            // "3,,5", fails in readNumber.
            const size_t nComma = aText.find(',');
            sal_Int32 n = 0;
            if (!readNumber(aText.substr(0, nComma), n))
                return false;
            aRows.emplace_back(n);
            aText =
                nComma == std::string_view::npos ? std::string_view() : aText.substr(nComma + 1);
        }
        rValue <<= orv::Sequence<orv::Any>(aRows.data(), sal_Int32(aRows.size()));
        return true;
    }
    }
    return false;
}

// A table is 0, a query 1 and a command 2. Any other number gives 0, which AddSupportedFormats
// treats as no format.
sal_uInt32 formatOfCommandType(sal_Int32 nCommandType)
{
    switch (nCommandType)
    {
    case 0:
        return QOT_FORMATSTR_ID_DBACCESS_TABLE;
    case 1:
        return QOT_FORMATSTR_ID_DBACCESS_QUERY;
    case 2:
        return QOT_FORMATSTR_ID_DBACCESS_COMMAND;
    default:
        return 0;
    }
}

// The row set's "DataSourceName", "Command", "CommandType" and "ActiveConnection", each where
// it has one.
void describeRowSet(const orv::Reference<beans::XPropertySet>& xRowSet,
                    ODataAccessDescriptor& rDescriptor)
{
    if (!xRowSet.is())
        return;
    const std::pair<const char16_t*, P> aProperties[] = {{u"DataSourceName", P::DataSource},
                                                         {u"Command", P::Command},
                                                         {u"CommandType", P::CommandType},
                                                         {u"ActiveConnection", P::Connection}};
    for (const auto& [pName, eWhich] : aProperties)
    {
        // Each property has its own try, so a missing one does not cost those after it. A void
        // value is not stored either, which keeps the entry absent.
        try
        {
            orv::Any aValue = xRowSet->getPropertyValue(OUString(pName));
            if (aValue.hasValue())
                rDescriptor[eWhich] = aValue;
        }
        catch (const orv::Exception&)
        {
            // A row set without the property leaves the entry out.
            cppo::logDroppedException();
        }
    }
}

} // namespace

// Reading a missing entry gives one shared void value and adds nothing to the map.
const orv::Any& ODataAccessDescriptor::operator[](DataAccessDescriptorProperty eWhich) const
{
    static const orv::Any aVoid;
    auto it = maValues.find(eWhich);
    return it == maValues.end() ? aVoid : it->second;
}

// Unlike toText, this passes on each entry in the map, live objects included.
orv::Sequence<beans::PropertyValue> ODataAccessDescriptor::createPropertyValueSequence() const
{
    orv::Sequence<beans::PropertyValue> aValues(sal_Int32(maValues.size()));
    sal_Int32 i = 0;
    for (const auto& [eWhich, rValue] : maValues)
    {
        const std::string_view aName = nameOf(eWhich);
        aValues[i].Name = OUString::createFromAscii(std::string(aName).c_str());
        aValues[i++].Value = rValue;
    }
    return aValues;
}

// Replaces the whole content. Names outside aPropertyNames are skipped, and the last of several
// equal names wins. Value types are not checked here; toText leaves out an entry whose type does
// not fit.
void ODataAccessDescriptor::initializeFrom(const orv::Sequence<beans::PropertyValue>& rValues)
{
    maValues.clear();
    for (const beans::PropertyValue& rValue : rValues)
        for (size_t i = 0; i < std::size(aPropertyNames); ++i)
            if (rValue.Name.equalsAscii(std::string(aPropertyNames[i]).c_str()))
                maValues[P(i)] = rValue.Value;
}

// Lines follow the order of aTextEntries, however the entries were set. A table may give
// DataSourceName=Sales, Command=Orders and CommandType=0, each on its own line. ActiveConnection,
// Cursor, Column and Component have no text entry and are left out.
OString ODataAccessDescriptor::toText() const
{
    std::string aOut;
    for (const TextEntry& r : aTextEntries)
    {
        auto it = maValues.find(r.eWhich);
        if (it == maValues.end())
            continue;
        bool bHasForm = false;
        const std::string aValue = valueText(it->second, r.eKind, bHasForm);
        if (bHasForm)
            aOut += std::string(r.aName) + "=" + aValue + "\n";
    }
    return OString(aOut.data(), sal_Int32(aOut.size()));
}

// All or nothing: the lines are read into aRead, and rDescriptor changes only after the last one
// has passed. Empty text succeeds and gives an empty descriptor.
bool ODataAccessDescriptor::fromText(const OString& rText, ODataAccessDescriptor& rDescriptor)
{
    ODataAccessDescriptor aRead;
    std::string_view aText(rText.getStr(), size_t(rText.getLength()));
    while (!aText.empty())
    {
        // Each line must end in a line feed, as toText writes it, so text cut off within a line is
        // refused.
        const size_t nEnd = aText.find('\n');
        if (nEnd == std::string_view::npos)
            return false;
        const std::string_view aLine = aText.substr(0, nEnd);
        aText = aText.substr(nEnd + 1);
        // Only the first equals sign separates: "Filter=ID=5" gives the value "ID=5".
        const size_t nEquals = aLine.find('=');
        if (nEquals == std::string_view::npos)
            return false;
        const TextEntry* pEntry = nullptr;
        for (const TextEntry& r : aTextEntries)
            if (r.aName == aLine.substr(0, nEquals))
                pEntry = &r;
        // has() must be asked before aRead[] creates the entry, or each line would look like a
        // duplicate. An unknown name, a repeated one or a malformed value fails the whole text.
        if (!pEntry || aRead.has(pEntry->eWhich) ||
            !readValue(aLine.substr(nEquals + 1), pEntry->eKind, aRead[pEntry->eWhich]))
            return false;
    }
    rDescriptor = std::move(aRead);
    return true;
}

ODataAccessObjectTransferable::ODataAccessObjectTransferable(
    const OUString& rDataSource, const OUString& rDatabaseLocation, sal_Int32 nCommandType,
    const OUString& rCommand, const orv::Reference<qdbc::XConnection>& xConnection)
{
    // Empty names and a null connection leave no entry, while command type and command are stored
    // whatever they hold.
    if (!rDataSource.isEmpty())
        maDescriptor[P::DataSource] <<= rDataSource;
    if (!rDatabaseLocation.isEmpty())
        maDescriptor[P::DatabaseLocation] <<= rDatabaseLocation;
    maDescriptor[P::CommandType] <<= nCommandType;
    maDescriptor[P::Command] <<= rCommand;
    if (xConnection.is())
        maDescriptor[P::Connection] <<= xConnection;
}

ODataAccessObjectTransferable::ODataAccessObjectTransferable(
    const orv::Reference<beans::XPropertySet>& xRowSet)
{
    describeRowSet(xRowSet, maDescriptor);
}

void ODataAccessObjectTransferable::AddSupportedFormats()
{
    sal_Int32 nCommandType = -1;
    // The const operator[] gives a void value when there is no command type, and then no format is
    // offered.
    if (!(std::as_const(maDescriptor)[P::CommandType] >>= nCommandType))
        return;
    if (const sal_uInt32 nFormat = formatOfCommandType(nCommandType))
        AddFormat(nFormat);
}

bool ODataAccessObjectTransferable::GetData(sal_uInt32 nFormat)
{
    if (nFormat != QOT_FORMATSTR_ID_DBACCESS_TABLE && nFormat != QOT_FORMATSTR_ID_DBACCESS_QUERY &&
        nFormat != QOT_FORMATSTR_ID_DBACCESS_COMMAND)
        return false;
    // Only the format chosen by the command type is served, so a table is not also handed out as a
    // query.
    if (!HasFormat(nFormat))
        return false;
    const OString aText = maDescriptor.toText();
    return SetBytes(std::vector<sal_Int8>(aText.getStr(), aText.getStr() + aText.getLength()));
}

void ODataAccessObjectTransferable::ObjectReleased()
{
    // Lets go of the connection and any other object in the descriptor now, not when the
    // transferable is destroyed.
    maDescriptor.clear();
    TransferableHelper::ObjectReleased();
}

// Looks at the formats alone; the data may still fail to parse in extractObjectDescriptor.
bool ODataAccessObjectTransferable::canExtractObjectDescriptor(
    const std::vector<sal_uInt32>& rFormats)
{
    for (sal_uInt32 nFormat : rFormats)
        if (nFormat == QOT_FORMATSTR_ID_DBACCESS_TABLE ||
            nFormat == QOT_FORMATSTR_ID_DBACCESS_QUERY)
            return true;
    return false;
}

ODataAccessDescriptor
ODataAccessObjectTransferable::extractObjectDescriptor(const TransferableDataHelper& rData)
{
    // Ours, in this process: the descriptor with its connection and cursor.
    if (auto* pOwn = dynamic_cast<ODataAccessObjectTransferable*>(
            TransferableHelper::GetImplementation(rData.GetTransferable())))
        return pOwn->getDescriptor();
    // A format whose data is missing or does not parse is passed over for the next one. If none
    // works, the result is an empty descriptor.
    for (sal_uInt32 nFormat : {QOT_FORMATSTR_ID_DBACCESS_TABLE, QOT_FORMATSTR_ID_DBACCESS_QUERY,
                               QOT_FORMATSTR_ID_DBACCESS_COMMAND})
    {
        orv::Sequence<sal_Int8> aBytes;
        if (!rData.HasFormat(nFormat) || !rData.GetSequence(nFormat, aBytes))
            continue;
        ODataAccessDescriptor aDescriptor;
        if (ODataAccessDescriptor::fromText(
                OString(reinterpret_cast<const char*>(aBytes.getConstArray()), aBytes.getLength()),
                aDescriptor))
            return aDescriptor;
    }
    return ODataAccessDescriptor();
}

// The path of the form or report is stored as Command, without a command type. bForm fixes the
// single format that is offered.
OComponentTransferable::OComponentTransferable(const OUString& rDataSource,
                                               const OUString& rDatabaseLocation, bool bForm,
                                               const OUString& rPath)
    : mnFormat(bForm ? QOT_FORMATSTR_ID_DBACCESS_FORM : QOT_FORMATSTR_ID_DBACCESS_REPORT)
{
    maDescriptor[P::DataSource] <<= rDataSource;
    maDescriptor[P::DatabaseLocation] <<= rDatabaseLocation;
    maDescriptor[P::Command] <<= rPath;
}

void OComponentTransferable::AddSupportedFormats()
{
    AddFormat(mnFormat);
}

bool OComponentTransferable::GetData(sal_uInt32 nFormat)
{
    if (nFormat != mnFormat)
        return false;
    const OString aText = maDescriptor.toText();
    return SetBytes(std::vector<sal_Int8>(aText.getStr(), aText.getStr() + aText.getLength()));
}

bool OComponentTransferable::canExtractComponentDescriptor(const std::vector<sal_uInt32>& rFormats,
                                                           bool bForm)
{
    const sal_uInt32 nWanted =
        bForm ? QOT_FORMATSTR_ID_DBACCESS_FORM : QOT_FORMATSTR_ID_DBACCESS_REPORT;
    return std::find(rFormats.begin(), rFormats.end(), nWanted) != rFormats.end();
}

// Reads the text form even within this process. The result is empty unless there is a path and at
// least one of data source and location.
ODataAccessDescriptor
OComponentTransferable::extractComponentDescriptor(const TransferableDataHelper& rData, bool bForm)
{
    const sal_uInt32 nFormat =
        bForm ? QOT_FORMATSTR_ID_DBACCESS_FORM : QOT_FORMATSTR_ID_DBACCESS_REPORT;
    orv::Sequence<sal_Int8> aBytes;
    ODataAccessDescriptor aDescriptor;
    if (!rData.HasFormat(nFormat) || !rData.GetSequence(nFormat, aBytes) ||
        !ODataAccessDescriptor::fromText(
            OString(reinterpret_cast<const char*>(aBytes.getConstArray()), aBytes.getLength()),
            aDescriptor))
        return ODataAccessDescriptor();
    // Only what names an element is kept: anything else in the text is no component.
    OUString aPath;
    OUString aSource;
    OUString aLocation;
    // An entry the text did not have leaves its string empty, which the test below relies on.
    aDescriptor[P::Command] >>= aPath;
    aDescriptor[P::DataSource] >>= aSource;
    aDescriptor[P::DatabaseLocation] >>= aLocation;
    if (aPath.isEmpty() || (aSource.isEmpty() && aLocation.isEmpty()))
        return ODataAccessDescriptor();
    ODataAccessDescriptor aComponent;
    // One of source and location may be stored here as an empty string.
    aComponent[P::DataSource] <<= aSource;
    aComponent[P::DatabaseLocation] <<= aLocation;
    aComponent[P::Command] <<= aPath;
    return aComponent;
}

OColumnTransferable::OColumnTransferable(const orv::Reference<beans::XPropertySet>& xRowSet,
                                         const OUString& rFieldName,
                                         const orv::Reference<beans::XPropertySet>& xColumn,
                                         const orv::Reference<qdbc::XConnection>& xConnection,
                                         sal_Int32 nFormats)
    : mnFormats(nFormats)
{
    describeRowSet(xRowSet, maDescriptor);
    maDescriptor[P::ColumnName] <<= rFieldName;
    // With this flag a given xConnection replaces the one found on the row set, and a null one
    // leaves that in place. Without the flag the row set's connection is taken out again, so the
    // descriptor has neither connection nor column object.
    if (nFormats & CTF_COLUMN_DESCRIPTOR)
    {
        if (xColumn.is())
            maDescriptor[P::ColumnObject] <<= xColumn;
        if (xConnection.is())
            maDescriptor[P::Connection] <<= xConnection;
    }
    else
        maDescriptor.erase(P::Connection);
}

void OColumnTransferable::AddSupportedFormats()
{
    // With CTF_COLUMN_DESCRIPTOR alone no format is added; the column is then reached through the
    // object itself, as extractColumnDescriptor does.
    if (mnFormats & CTF_FIELD_DESCRIPTOR)
        AddFormat(FIELD_FORMAT);
}

bool OColumnTransferable::GetData(sal_uInt32 nFormat)
{
    if (nFormat != FIELD_FORMAT || !HasFormat(nFormat))
        return false;
    const OString aText = maDescriptor.toText();
    return SetBytes(std::vector<sal_Int8>(aText.getStr(), aText.getStr() + aText.getLength()));
}

void OColumnTransferable::ObjectReleased()
{
    maDescriptor.clear();
    TransferableHelper::ObjectReleased();
}

ODataAccessDescriptor
OColumnTransferable::extractColumnDescriptor(const TransferableDataHelper& rData)
{
    if (auto* pOwn = dynamic_cast<OColumnTransferable*>(
            TransferableHelper::GetImplementation(rData.GetTransferable())))
        return pOwn->getDescriptor();
    orv::Sequence<sal_Int8> aBytes;
    ODataAccessDescriptor aDescriptor;
    // The result of fromText needs no test, since a failure leaves aDescriptor untouched. A
    // missing format, missing data and malformed text all give an empty descriptor.
    if (rData.HasFormat(FIELD_FORMAT) && rData.GetSequence(FIELD_FORMAT, aBytes))
        ODataAccessDescriptor::fromText(
            OString(reinterpret_cast<const char*>(aBytes.getConstArray()), aBytes.getLength()),
            aDescriptor);
    return aDescriptor;
}

} // namespace qvx
