// The HTML and RTF table readers and the import engine with its type recognition.
#include <copytable/markupimport.hxx>
#include <copytable/copytableservice.hxx>

#include <dlg/sqlmessage.hxx>
#include <misc/dbuitools.hxx>
#include <misc/dbustrings.hxx>
#include <misc/moduledbu.hxx>
#include <tabledesign/designcatalog.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/awt/FontWeight.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <dbcommon/dbconversion.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/datasource.hxx>
#include <dbcommon/dbtools.hxx>

#include <algorithm>
#include <string_view>
#include <cctype>
#include <cstdlib>
#include <regex>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
namespace DataType = com::tav::quor::qdbc::DataType;
using rtl::OUString;

namespace
{

// Imports a table from HTML or RTF markup into a database, and runs a second time in guessing mode
// to find column types from sample rows. parse() feeds tokens to handleToken(), which gathers
// cells into a row that endRow() handles. In an import, the first row with cells names the columns
// and brings up the wizard, and the rows after it are bound to an insert statement and executed.
// In guessing mode the rows go to adjustFormat(), and applyGuessedTypes() then changes the
// wizard's columns. Both modes map cells to columns through m_aPositions, shifted by one entry
// when a key column is created.
constexpr char16_t STR_DEFAULT_TABLE[] = u"Table";
constexpr char16_t STR_DEFAULT_COLUMN[] = u"Column";
// Upper limit for the length of the text columns made from the first row; a smaller limit of the
// database's type wins over it.
constexpr sal_Int32 DEFAULT_TEXT_LENGTH = 255;

} // namespace

namespace
{

const std::regex& dateRe()
{
    // Groups 1 to 3 are filled by the year-first form, groups 4 to 6 by the forms with the year
    // last. parseDate() tells the two apart by whether group 1 matched, so the group numbers must
    // stay as they are.
    static const std::regex s(R"((\d{4})-(\d{1,2})-(\d{1,2})|(\d{1,2})[./](\d{1,2})[./](\d{2,4}))");
    return s;
}
const std::regex& timeRe()
{
    // Seconds are optional, and a fraction is accepted only behind seconds, so 12:30.5 does not
    // match.
    static const std::regex s(R"((\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)");
    return s;
}

// Accepts plain, signed and exponent numbers, with commas only as proper thousands separators:
// "1,234.5" gives 1234.5, while "12,34" is refused. rValue is left untouched on failure.
bool parseNumber(const std::string& s, double& rValue)
{
    static const std::regex aNumber(R"([-+]?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?([eE][-+]?\d+)?)");
    // Each part of the pattern is optional, so a lone "-" matches it too; the search for a digit
    // turns such text away.
    if (s.empty() || !std::regex_match(s, aNumber) ||
        s.find_first_of("0123456789") == std::string::npos)
        return false;
    // strtod stops at the first comma, so the separators have to go first; otherwise "1,234" would
    // be read as 1.
    std::string t;
    for (char c : s)
        if (c != ',')
            t += c;
    rValue = std::strtod(t.c_str(), nullptr);
    return true;
}

// Reads a whole text as a date and leaves rDate unchanged on failure. The caller must have trimmed
// the text, since the pattern has to match all of it.
bool parseDate(const std::string& s, util::Date& rDate)
{
    std::smatch m;
    if (!std::regex_match(s, m, dateRe()))
        return false;
    int y, mo, d;
    if (m[1].matched)
    {
        y = std::stoi(m[1]);
        mo = std::stoi(m[2]);
        d = std::stoi(m[3]);
    }
    else
    {
        // A dot anywhere means day first, slashes alone mean month first: "31.12.1999" and
        // "12/31/1999" give the same day.
        const bool bDots = s.find('.') != std::string::npos;
        d = std::stoi(bDots ? m[4] : m[5]);
        mo = std::stoi(bDots ? m[5] : m[4]);
        y = std::stoi(m[6]);
        // Two-digit years are split at 30: 29 becomes 2029 and 30 becomes 1930.
        if (y < 100)
            y += y < 30 ? 2000 : 1900;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31)
        return false;
    rDate = util::Date(sal_uInt16(d), sal_uInt16(mo), sal_Int16(y));
    return true;
}

// Reads hours and minutes with optional seconds and fraction; 23:59:59 is the last full second
// accepted, so 24:00 is no time. Missing seconds count as 0.
bool parseTime(const std::string& s, util::Time& rTime)
{
    std::smatch m;
    if (!std::regex_match(s, m, timeRe()))
        return false;
    const int h = std::stoi(m[1]), mi = std::stoi(m[2]), se = m[3].matched ? std::stoi(m[3]) : 0;
    if (h > 23 || mi > 59 || se > 59)
        return false;
    // Hundredths are the first two digits of the fraction, padded on the right and not rounded:
    // ".5" gives "500" and so 50, ".129" gives 12.
    const int hs = m[4].matched ? std::stoi((m[4].str() + "00").substr(0, 2)) : 0;
    // The time constructor takes its parts from the smallest unit up, the reverse of the order in
    // the text.
    rTime = util::Time(sal_uInt16(hs), sal_uInt16(se), sal_uInt16(mi), sal_uInt16(h));
    return true;
}

// Needs both halves, split at the first blank or "T". Exactly one separator character is skipped,
// so a second blank would stay in front of the time and make it fail. rValue is set only when both
// halves were read.
bool parseDateTime(const std::string& s, util::DateTime& rValue)
{
    const size_t nSep = s.find_first_of(" T");
    util::Date aDate;
    util::Time aTime;
    if (nSep == std::string::npos || !parseDate(s.substr(0, nSep), aDate) ||
        !parseTime(s.substr(nSep + 1), aTime))
        return false;
    rValue = util::DateTime(aTime.HundredthSeconds, aTime.Seconds, aTime.Minutes, aTime.Hours,
                            aDate.Day, aDate.Month, aDate.Year);
    return true;
}

// Removes one currency mark from the front or the end of s and tells whether it found one. The
// text is changed in place, so callers that still need the original must pass a copy.
bool stripCurrency(std::string& s)
{
    for (const char* pSymbol : {"$", "\xE2\x82\xAC", "\xC2\xA3", "EUR", "USD"})
    {
        const std::string aSymbol = pSymbol;
        if (s.compare(0, aSymbol.size(), aSymbol) == 0)
        {
            s = s.substr(aSymbol.size());
            return true;
        }
        if (s.size() > aSymbol.size() &&
            s.compare(s.size() - aSymbol.size(), aSymbol.size(), aSymbol) == 0)
        {
            s = s.substr(0, s.size() - aSymbol.size());
            // Blanks between the amount and a mark behind it go as well, because parseNumber()
            // accepts none: "5 EUR" becomes "5".
            while (!s.empty() && s.back() == ' ')
                s.pop_back();
            return true;
        }
    }
    return false;
}

// The parsers match whole texts, so blanks around a cell's content are trimmed here, before the
// conversion.
std::string utf8Of(const OUString& r)
{
    return std::string(OUStringToOString(r.trim(), RTL_TEXTENCODING_UTF8).getStr());
}

// Whether the text is a date, a time or both.
bool readsAsTime(const OUString& rText)
{
    const std::string s = utf8Of(rText);
    util::Date aDate;
    util::Time aTime;
    util::DateTime aDateTime;
    return parseDate(s, aDate) || parseTime(s, aTime) || parseDateTime(s, aDateTime);
}

} // namespace

// Gives the kind of a single text, without regard to the rest of its column. Text that nothing
// else accepts, the empty one included, is KIND_TEXT.
FormatKind classifyText(const OUString& rText)
{
    std::string s = utf8Of(rText);
    double d = 0;
    util::Date aDate;
    util::Time aTime;
    util::DateTime aDateTime;
    if (parseNumber(s, d))
        return KIND_NUMBER;
    // A percentage counts as a number; insertValue() divides it by 100 when it is stored.
    if (!s.empty() && s.back() == '%' && parseNumber(s.substr(0, s.size() - 1), d))
        return KIND_NUMBER;
    if (parseDate(s, aDate))
        return KIND_DATE;
    if (parseTime(s, aTime))
        return KIND_TIME;
    if (parseDateTime(s, aDateTime))
        return KIND_DATETIME;
    // Comes last because stripCurrency() changes s, which the tests above need whole. A mark
    // without an amount leaves an empty text, which parseNumber() refuses, so it stays text.
    if (stripCurrency(s) && parseNumber(s, d))
        return KIND_CURRENCY;
    return KIND_TEXT;
}

// Merges the kind of a new cell into what its column has been so far. KIND_ALL as the old kind
// means that no cell has been seen yet. Kinds that do not go together end as KIND_TEXT, and cells
// of a definite kind never lead back from there.
FormatKind combineKinds(FormatKind eNew, FormatKind eOld)
{
    switch (eNew)
    {
    case KIND_ALL:
        return KIND_ALL;
    case KIND_DATE:
        if (eOld == KIND_ALL)
            return KIND_DATE;
        // A date fits into a column of dates with times, which keeps its wider kind; a date after
        // a time has no common kind but text.
        return eOld == KIND_DATE || eOld == KIND_DATETIME || eOld == KIND_TEXT ? eOld : KIND_TEXT;
    case KIND_TIME:
        if (eOld == KIND_ALL)
            return KIND_TIME;
        return eOld == KIND_TIME || eOld == KIND_DATETIME || eOld == KIND_TEXT ? eOld : KIND_TEXT;
    case KIND_DATETIME:
        if (eOld == KIND_ALL)
            return KIND_DATETIME;
        return eOld == KIND_TIME || eOld == KIND_DATETIME || eOld == KIND_TEXT ? eOld : KIND_TEXT;
    case KIND_CURRENCY:
        // Currency wins over plain numbers in either order: 12 followed by $3 gives currency, and
        // so does $3 followed by 12.
        return eOld == KIND_ALL || eOld == KIND_CURRENCY || eOld == KIND_NUMBER ? KIND_CURRENCY
                                                                                : KIND_TEXT;
    case KIND_NUMBER:
        if (eOld == KIND_ALL)
            return KIND_NUMBER;
        return eOld == KIND_CURRENCY || eOld == KIND_NUMBER ? eOld : KIND_TEXT;
    default:
        return KIND_TEXT;
    }
}

ODatabaseExport::ODatabaseExport(
    bool bHtml, const orv::Reference<qdbc::XConnection>& xConnection,
    const orv::Reference<util::XNumberFormatter>& xFormatter,
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory, QvStream& rStream)
    : m_bHtml(bHtml), m_bGuessing(false), m_rStream(rStream), m_xConnection(xConnection),
      m_xFormatter(xFormatter), m_xFactory(xFactory)
{
    // An import has no wizard to borrow types from yet, so it reads the connection's types into
    // its own map; m_pTypes then points into this very object.
    FillTypeInfo(xConnection, ModuleResString(19568), m_aOwnTypes, m_aOwnTypeIndex);
    m_pTypes = &m_aOwnTypes;
}

// The guessing mode has no connection. It keeps references and pointers to the caller's stream,
// type map and columns, which must outlive this object, and it writes its result straight into
// those columns.
ODatabaseExport::ODatabaseExport(bool bHtml, sal_Int32 nRows, const ColumnPositions& rPositions,
                                 std::vector<OColumnDescription*> aDestination,
                                 const TypeInfoMap& rTypes, bool bKeyColumn, QvStream& rStream,
                                 const orv::Reference<util::XNumberFormatter>& xFormatter)
    : m_bHtml(bHtml), m_bGuessing(true), m_bKeyColumn(bKeyColumn), m_nRowsToCheck(nRows),
      m_rStream(rStream), m_xFormatter(xFormatter), m_aPositions(rPositions),
      m_aDestination(std::move(aDestination)), m_pTypes(&rTypes)
{
    // An empty entry means that no cell with content was seen, which applyGuessedTypes() takes as
    // a reason to leave the column alone.
    m_aKinds.assign(m_aDestination.size(), std::nullopt);
    m_aSizes.assign(m_aDestination.size(), 0);
}

// Returns true when a row with cells was found and nothing stopped the import. The flags set by
// the tokens are not reset here, so each object serves for one run.
bool ODatabaseExport::parse()
{
    // runWizard() goes back to this position to let the recognition read the same markup again.
    m_nStart = m_rStream.Tell();
    m_aBytes.clear();
    std::string_view aMarkup;
    // Markup in memory (the clipboard's, a drop's) is read where it lies, not copied.
    auto* pMemory = dynamic_cast<QvMemoryStream*>(&m_rStream);
    if (pMemory && pMemory->GetData() && m_nStart <= pMemory->GetEndOfData())
    {
        aMarkup = std::string_view(static_cast<const char*>(pMemory->GetData()) + m_nStart,
                                   pMemory->GetEndOfData() - m_nStart);
        // Leaves the stream at its end, just as the reading loop below does for other streams.
        m_rStream.Seek(STREAM_SEEK_TO_END);
    }
    else
    {
        // Everything is read before the first token is handled. The wizard opens in the middle of
        // the run and moves the same stream, which does no harm because the tokens come from these
        // bytes and not from the stream.
        char aBuffer[8192];
        for (sal_Size n; (n = m_rStream.Read(aBuffer, sizeof aBuffer)) > 0;)
            m_aBytes.append(aBuffer, n);
        aMarkup = m_aBytes;
    }
    // Each token is handled as it is read: the rows are not held as tokens too.
    const MarkupTokenHandler aHandle = [this](const MarkupToken& rToken)
    {
        // The first test drops tokens that arrive after the end or an error; the value returned at
        // the bottom tells the tokenizer whether to go on.
        if (m_bError || m_bTableDone)
            return false;
        handleToken(rToken);
        return !m_bError && !m_bTableDone;
    };
    if (m_bHtml)
        tokenizeHtmlTable(aMarkup, aHandle);
    else
        tokenizeRtfTable(aMarkup, aHandle);
    // Also runs when the row limit ended the reading early, which is the usual end of a guess on a
    // long table.
    if (m_bGuessing)
        applyGuessedTypes();
    return m_bHeaderDone && !m_bError;
}

// Keeps the state between tokens: the current caption, cell and row. Text outside a caption or a
// cell is dropped.
void ODatabaseExport::handleToken(const MarkupToken& rToken)
{
    switch (rToken.eKind)
    {
    case MarkupToken::TABLE_ON:
        m_bInTable = true;
        break;
    case MarkupToken::TABLE_OFF:
        // A table that ended without a row with cells does not end the run, so the first table
        // with content is the one that is taken.
        m_bTableDone = m_bHeaderDone;
        break;
    case MarkupToken::CAPTION_ON:
        m_bInCaption = true;
        m_sCaption = OUString();
        break;
    case MarkupToken::CAPTION_OFF:
        m_bInCaption = false;
        break;
    case MarkupToken::ROW_ON:
        m_aRow.clear();
        m_aRowValues.clear();
        m_aRowFormats.clear();
        break;
    case MarkupToken::CELL_ON:
        m_bInCell = true;
        m_sCell = OUString();
        // The opening token of a cell may bring the raw value and its number format; the shown
        // text follows in TEXT tokens.
        m_sCellValue = rToken.aText;
        m_sCellFormat = rToken.aFormat;
        break;
    case MarkupToken::TEXT:
        if (m_bInCaption)
            m_sCaption += rToken.aText;
        else if (m_bInCell)
            m_sCell += rToken.aText;
        break;
    case MarkupToken::CELL_OFF:
        endCell();
        break;
    case MarkupToken::ROW_OFF:
        endRow();
        break;
    case MarkupToken::FONT:
    case MarkupToken::BOLD:
    case MarkupToken::ITALIC:
    case MarkupToken::UNDERLINE:
    case MarkupToken::STRIKE:
        // The look is stored while the first row is being finished, so whatever comes later could
        // no longer take effect.
        if (!m_bHeaderDone)
            takeLook(rToken);
        break;
    }
}

// Collects one look for the whole table, not for single cells: one bold passage up to the end of
// the first row makes the table's font bold.
void ODatabaseExport::takeLook(const MarkupToken& rToken)
{
    m_bLookGiven = true;
    switch (rToken.eKind)
    {
    case MarkupToken::BOLD:
        m_aFont.Weight = com::tav::quor::awt::FontWeight::BOLD;
        break;
    case MarkupToken::ITALIC:
        m_aFont.Slant = com::tav::quor::awt::FontSlant_ITALIC;
        break;
    case MarkupToken::UNDERLINE:
        m_aFont.Underline = 1;
        break;
    case MarkupToken::STRIKE:
        m_aFont.Strikeout = 1;
        break;
    default:
        if (!rToken.aText.isEmpty())
            m_aFont.Name = rToken.aText;
        // A negative colour means that the token gave none, so an earlier colour stays.
        if (rToken.nColor >= 0)
            m_nTextColor = rToken.nColor;
        // The sizes 1 to 7 of HTML are no heights: they give the smallest one.
        if (rToken.nSize > 0)
            m_aFont.Height = sal_Int16(rToken.nSize <= 7 ? 8 : std::min(rToken.nSize, 999));
        break;
    }
}

// Saves the collected look with the data source that the connection belongs to. Without a look in
// the markup, or when the connection's parent is not an ODataSource, nothing is changed.
void ODatabaseExport::storeLook(const OUString& rTable)
{
    if (!m_bLookGiven)
        return;
    const orv::Reference<com::tav::quor::container::XChild> xChild(m_xConnection, orv::QUERY);
    auto* pSource =
        xChild.is() ? dynamic_cast<dataaccess::ODataSource*>(xChild->getParent().get()) : nullptr;
    if (!pSource)
        return;
    // The present settings are read first and only the font and colour replaced, so the table's
    // other display settings survive.
    dataaccess::ObjectDisplaySettings aLook =
        pSource->getDisplaySettings(dataaccess::DisplayedObject::Table, rTable);
    aLook.FontDescriptor <<= m_aFont;
    if (m_nTextColor >= 0)
        aLook.TextColor <<= m_nTextColor;
    pSource->setDisplaySettings(dataaccess::DisplayedObject::Table, rTable, aLook);
}

// Adds the cell to the three row lists together, so that one index means the same cell in all of
// them. Being called again without an open cell adds nothing, which lets endRow() call it for a
// cell that was never closed.
void ODatabaseExport::endCell()
{
    if (m_bInCell)
    {
        m_aRow.push_back(m_sCell.trim());
        m_aRowValues.push_back(m_sCellValue);
        m_aRowFormats.push_back(m_sCellFormat);
    }
    m_bInCell = false;
    m_sCell = OUString();
    m_sCellValue = OUString();
    m_sCellFormat = OUString();
}

// Handles a finished row: the first one with cells sets up the columns, and each data row is
// either sampled or inserted. Rows without cells are skipped and cannot become the header.
void ODatabaseExport::endRow()
{
    endCell();
    if (m_aRow.empty())
        return;
    // A default table name means appending to that table; its first row is then data as well and
    // goes on to the code below instead of serving as names.
    const bool bAppendFirst = !m_sDefaultTableName.isEmpty();
    if (!m_bHeaderDone)
    {
        m_bHeaderDone = true;
        if (!m_bGuessing)
        {
            // This opens the wizard unless just a check was asked for. A cancelled or failed
            // wizard counts as an error and ends the run.
            m_bError = !createTable();
            if (m_bError || m_bCheckOnly)
            {
                m_bTableDone = m_bCheckOnly;
                return;
            }
        }
        if (!bAppendFirst)
            return;
    }
    // Counts data rows from 1 and doubles as the value of the key column, so a row that fails to
    // be inserted leaves a gap in the keys.
    ++m_nRows;
    for (size_t i = 0; i < m_aRow.size(); ++i)
    {
        const OUString& rValue = i < m_aRowValues.size() ? m_aRowValues[i] : OUString();
        const std::optional<FormatKind> oKind = rValue.isEmpty() || i >= m_aRowFormats.size()
                                                    ? std::nullopt
                                                    : kindOfFormat(m_aRowFormats[i]);
        // A number behind a formatted text is what the column holds, whatever the text shows;
        // where its format is not known, a date is read from its text.
        const bool bNumber = !rValue.isEmpty() && (oKind || !readsAsTime(m_aRow[i]));
        m_bGuessing ? adjustFormat(i, bNumber ? rValue : m_aRow[i], oKind)
                    : insertValue(i, m_aRow[i], bNumber ? rValue : OUString(), oKind);
    }
    if (m_bGuessing)
    {
        // Tested after the row was taken, so at least one data row is sampled even with a limit of
        // 0.
        m_bTableDone = m_nRows >= m_nRowsToCheck;
        return;
    }
    if (!m_xInsert.is())
        return;
    try
    {
        // The generated key is bound to parameter 1; insertValue() reaches the other parameters
        // through m_aPositions.
        if (m_bKeyColumn)
            orv::Reference<qdbc::XParameters>(m_xInsert, orv::QUERY_THROW)->setInt(1, m_nRows);
        m_xInsert->executeUpdate();
        ++m_nInserted;
    }
    catch (const qdbc::SQLException& e)
    {
        askAboutError(e);
    }
    // Runs after a failed insert too. Without it, a following row with fewer cells could be stored
    // with values left over from this one.
    orv::Reference<qdbc::XParameters>(m_xInsert, orv::QUERY_THROW)->clearParameters();
}

// Decides whether the import goes on after a database error. One yes holds for the rest of the
// run, and later errors pass without a question; a no sets m_bError, which stops the reading.
void ODatabaseExport::askAboutError(const qdbc::SQLException& e)
{
    if (m_bDontAsk)
        return;
    bool bGoOn = false;
    // A callback, where one is set, replaces the message box.
    if (m_aAskGoOn)
        bGoOn = m_aAskGoOn(dbtools::SQLExceptionInfo(e));
    else
    {
        // The database's reason first, then the question: a warning whose default is to stop.
        OSQLMessageBox aAsk(nullptr, ModuleResString(STR_SQL_INSERT_ERROR),
                            e.Message + u"\n" + ModuleResString(STR_QRY_CONTINUE),
                            WB_YES_NO | WB_DEF_NO, OSQLMessageBox::KindWarning);
        bGoOn = aAsk.Execute() == RET_YES;
    }
    if (bGoOn)
        m_bDontAsk = true;
    else
        m_bError = true;
}

// Adds a nullable text column to the header. All columns start as text because the first row gives
// their names and no types. The name is made valid, short enough and unique in that order, since
// each step can undo the one before it.
void ODatabaseExport::addDefaultColumn(const OUString& rName)
{
    sal_Int32 nMax = 0;
    OUString aExtra;
    OUString aName = rName;
    try
    {
        if (m_xConnection.is())
        {
            const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
            nMax = xMeta->getMaxColumnNameLength();
            aExtra = xMeta->getExtraNameCharacters();
        }
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        // 0 stands for no limit, so a database that cannot tell its limit gets the names uncut.
        nMax = 0;
    }
    if (IsSQL92CheckEnabled(m_xConnection))
        aName = dbtools::convertName2SQLName(aName, aExtra);
    if (aName.isEmpty())
        aName = STR_DEFAULT_COLUMN;
    // Cuts to one less than the limit to leave room for a digit: with a limit of 10, a name of 15
    // characters keeps 9.
    if (nMax && aName.getLength() > nMax)
        aName = aName.copy(0, nMax - 1);
    const OUString aBase = aName;
    // Adds 1, 2 and so on until the name is free, shortening the base when the number makes it too
    // long. With a limit of 10, a second "ABCDEFGHIJ" would become "ABCDEFGHIJ1" with 11
    // characters and is cut to "ABCDEFGH1".
    for (sal_Int32 n = 1, nCut = 2; m_aHeader.find(aName); ++n)
    {
        aName = aBase + OUString::number(n);
        while (nMax && aName.getLength() > nMax && nCut < nMax)
            aName = aBase.copy(0, std::max<sal_Int32>(0, nMax - nCut++)) + OUString::number(n);
    }
    bool bForced = false;
    TOTypeInfoSP pType = GetTypeInfoFromType(*m_pTypes, DataType::VARCHAR, OUString(), u"x",
                                             DEFAULT_TEXT_LENGTH, 0, false, bForced);
    if (!pType)
        pType = GetDefaultTypeInfo(*m_pTypes, DataType::VARCHAR);
    auto pColumn = std::make_unique<OColumnDescription>();
    pColumn->SetName(aName);
    if (pType)
        pColumn->adoptType(pType, false, false);
    // A type limit of 4000 gives 255, one of 100 gives 100, and one of 0 counts as unknown and
    // gives 255.
    pColumn->SetPrecision(
        pType ? std::min(pType->nPrecision > 0 ? pType->nPrecision : DEFAULT_TEXT_LENGTH,
                         DEFAULT_TEXT_LENGTH)
              : DEFAULT_TEXT_LENGTH);
    pColumn->SetScale(0);
    pColumn->SetIsNullable(1);
    // The order list holds plain pointers while the map owns the columns. The pointer must be
    // taken before the move, which leaves pColumn empty.
    m_aHeader.aOrder.push_back(pColumn.get());
    m_aHeader.aByName[aName] = std::move(pColumn);
}

// Proposes a table name, builds the header columns from the current row and hands over to the
// wizard. In a mere check it stops before the wizard, so nothing is created.
bool ODatabaseExport::createTable()
{
    const bool bAppendFirst = !m_sDefaultTableName.isEmpty();
    std::vector<OUString> aTables;
    const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xSupplier =
        designTablesSupplier(m_xConnection);
    if (xSupplier.is())
    {
        const orv::Sequence<OUString> aNames = xSupplier->getTables()->getElementNames();
        aTables.assign(aNames.begin(), aNames.end());
    }
    const OUString aCaption = m_sCaption.trim();
    // Only HTML captions serve as names; RTF and tables without a caption get the default.
    // Existing table names are avoided, provided the connection can list them.
    m_sTableName = dbtools::createUniqueName(
        aTables, aCaption.isEmpty() || !m_bHtml ? OUString(STR_DEFAULT_TABLE) : aCaption,
        aCaption.isEmpty() || !m_bHtml);
    // When appending, the first row holds data, so its cells must not become names: three cells
    // give Column, Column1 and Column2.
    for (const OUString& rCell : m_aRow)
        addDefaultColumn(rCell.isEmpty() || bAppendFirst ? OUString(STR_DEFAULT_COLUMN) : rCell);
    if (m_aHeader.aOrder.empty())
        return false;
    return m_bCheckOnly || runWizard();
}

// Lets the user settle the target and takes over everything that endRow() needs for inserting.
// False means cancelled, failed, or an operation that copies no data.
bool ODatabaseExport::runWizard()
{
    try
    {
        const bool bAppend = !m_sDefaultTableName.isEmpty();
        const bool bHtml = m_bHtml;
        QvStream& rStream = m_rStream;
        // The recognition reads from the start of this import's markup.
        const sal_uInt64 nStart = m_nStart;
        OCopyTableWizard aWizard(
            nullptr, bAppend ? m_sDefaultTableName : m_sTableName,
            bAppend ? CopyOperation::APPEND_DATA : CopyOperation::COPY_DEFINITION_AND_DATA,
            m_aHeader, m_xConnection, m_xFormatter,
            [&rStream, bHtml, nStart](OCopyTableWizard* pWizard) -> OWizardPage*
            {
                rStream.Seek(nStart);
                return new OWizMarkupExtend(pWizard, rStream, bHtml);
            },
            m_xFactory);
        if (m_aWizardHook)
            m_aWizardHook(aWizard);
        if (aWizard.Execute() != RET_OK)
            return false;
        const CopyOperation eOperation = aWizard.operationKind();
        if (eOperation != CopyOperation::COPY_DEFINITION_AND_DATA &&
            eOperation != CopyOperation::APPEND_DATA)
            return false;
        const orv::Reference<com::tav::quor::beans::XPropertySet> xTable =
            aWizard.buildDestinationTable();
        if (!xTable.is())
            return false;
        // The user may have changed the proposed name, so the look is stored under the one the
        // wizard ended with.
        m_sTableName = aWizard.destinationName();
        storeLook(m_sTableName);
        m_bKeyColumn = aWizard.createsKeyColumn();
        // The positions must be in place before the insert statement is built from them, and the
        // same list later binds the cells, so that parameters and cells agree.
        m_aPositions = aWizard.columnPositionList();
        m_aTypes = aWizard.columnTypeList();
        m_xInsert = createInsertStatement(m_xConnection, xTable, m_aPositions);
        return m_xInsert.is();
    }
    catch (const qdbc::SQLException& e)
    {
        ShowSQLError(dbtools::SQLExceptionInfo(e), nullptr);
        return false;
    }
}

// An empty result means that the format is unknown and the text has to decide, whereas KIND_TEXT
// says that the format is known but is none of the numeric or time kinds.
std::optional<FormatKind> ODatabaseExport::kindOfFormat(const OUString& rCode) const
{
    if (!m_xFormatter.is() || rCode.isEmpty())
        return std::nullopt;
    try
    {
        const orv::Reference<util::XNumberFormatsSupplier> xSupplier =
            m_xFormatter->getNumberFormatsSupplier();
        const orv::Reference<util::XNumberFormats> xFormats =
            xSupplier.is() ? xSupplier->getNumberFormats() : nullptr;
        if (!xFormats.is())
            return std::nullopt;
        const com::tav::quor::lang::Locale aLocale{u"en", u"US", OUString()};
        sal_Int32 nKey = xFormats->queryKey(rCode, aLocale, false);
        // A code the formatter does not know yet is added to its formats, because the type can
        // only be asked of a registered key.
        if (nKey < 0)
            nKey = xFormats->addNew(rCode, aLocale);
        sal_Int16 nType = 0;
        xFormats->getByKey(nKey)->getPropertyValue(u"Type") >>= nType;
        // A format of the user's own is still of its kind.
        switch (nType & ~util::NumberFormat::DEFINED)
        {
        case util::NumberFormat::DATE:
            return KIND_DATE;
        case util::NumberFormat::TIME:
            return KIND_TIME;
        case util::NumberFormat::DATETIME:
            return KIND_DATETIME;
        case util::NumberFormat::CURRENCY:
            return KIND_CURRENCY;
        case util::NumberFormat::NUMBER:
        case util::NumberFormat::SCIENTIFIC:
        case util::NumberFormat::FRACTION:
        case util::NumberFormat::PERCENT:
            return KIND_NUMBER;
        default:
            return KIND_TEXT;
        }
    }
    catch (const orv::Exception&)
    {
        // A code the formatter does not take says nothing of the cell: its text decides.
        return std::nullopt;
    }
}

// Binds one cell to its parameter by the target column's type. rText is what the cell shows;
// rValue is the number behind it, or empty. Cells beyond the header or the position list are
// ignored.
void ODatabaseExport::insertValue(size_t nColumn, const OUString& rText, const OUString& rValue,
                                  std::optional<FormatKind> oKind)
{
    if (nColumn >= m_aHeader.aOrder.size() || !m_xInsert.is())
        return;
    // With a key column, entry 0 belongs to the key and cell 0 uses entry 1. If the positions are
    // 1, 2, -1, 3, cell 0 goes to parameter 2, cell 1 is left out and cell 2 goes to parameter 3.
    const size_t nEntry = nColumn + (m_bKeyColumn ? 1 : 0);
    if (nEntry >= m_aPositions.size())
        return;
    const sal_Int32 p = m_aPositions[nEntry].first;
    if (p == -1)
        return;
    const sal_Int32 nType =
        nEntry < m_aTypes.size() ? m_aTypes[nEntry] : sal_Int32(DataType::VARCHAR);
    const orv::Reference<qdbc::XParameters> xParameters(m_xInsert, orv::QUERY_THROW);
    try
    {
        const std::string s = utf8Of(rText);
        // A blank cell is stored as NULL, in text columns too, not as an empty string.
        if (s.empty())
        {
            xParameters->setNull(p, nType);
            return;
        }
        double d = 0;
        util::Date aDate;
        util::Time aTime;
        util::DateTime aDateTime;
        std::string aNumber = s;
        // The raw number counts as a point in time only if its format says so; a plain 5 in a date
        // column is not turned into a day. The test also fills d, which the cases below use only
        // when it succeeded.
        const bool bTimeValue =
            !rValue.isEmpty() && parseNumber(utf8Of(rValue), d) &&
            (oKind == KIND_DATE || oKind == KIND_TIME || oKind == KIND_DATETIME);
        // A day number counts from the null date of the formatter's settings.
        const util::Date aNull =
            m_xFormatter.is()
                ? dbtools::DBTypeConversion::getNULLDate(m_xFormatter->getNumberFormatsSupplier())
                : dbtools::DBTypeConversion::getStandardDate();
        switch (nType)
        {
        case DataType::VARCHAR:
        case DataType::CHAR:
        case DataType::LONGVARCHAR:
            // Text columns get the text as shown, not the raw number behind it.
            xParameters->setString(p, rText);
            return;
        case DataType::DATE:
            if (bTimeValue)
                return xParameters->setDate(p, dbtools::DBTypeConversion::toDate(d, aNull));
            if (parseDate(s, aDate))
                return xParameters->setDate(p, aDate);
            break;
        case DataType::TIME:
            if (bTimeValue)
                return xParameters->setTime(p, dbtools::DBTypeConversion::toTime(d));
            if (parseTime(s, aTime))
                return xParameters->setTime(p, aTime);
            break;
        case DataType::TIMESTAMP:
            if (bTimeValue)
                return xParameters->setTimestamp(p,
                                                 dbtools::DBTypeConversion::toDateTime(d, aNull));
            if (parseDateTime(s, aDateTime))
                return xParameters->setTimestamp(p, aDateTime);
            // A date without a time is stored as midnight of that day.
            if (parseDate(s, aDate))
                return xParameters->setTimestamp(
                    p, util::DateTime(0, 0, 0, 0, aDate.Day, aDate.Month, aDate.Year));
            break;
        default:
            // The raw number comes first as it needs no reading of marks: a cell showing 15% with
            // 0.15 behind it stores 0.15 directly.
            if (!rValue.isEmpty() && parseNumber(utf8Of(rValue), d))
                return xParameters->setDouble(p, d);
            // Works on a copy, so that the fallback below still passes on the cell's text with its
            // currency mark.
            stripCurrency(aNumber);
            // Without a usable raw number, "15%" is read as 15 and stored as 0.15.
            if (!aNumber.empty() && aNumber.back() == '%' &&
                parseNumber(aNumber.substr(0, aNumber.size() - 1), d))
                return xParameters->setDouble(p, d / 100);
            if (parseNumber(aNumber, d))
                return xParameters->setDouble(p, d);
            break;
        }
        // Text that does not fit the type is left for the database to convert; if it refuses with
        // an SQLException, the user is asked whether to go on.
        xParameters->setString(p, rText);
    }
    catch (const qdbc::SQLException& e)
    {
        askAboutError(e);
    }
}

// Takes one sample cell into the kind and length of its target column. Blank cells are passed
// over, so gaps do not turn a column of numbers into text.
void ODatabaseExport::adjustFormat(size_t nColumn, const OUString& rText,
                                   std::optional<FormatKind> oKind)
{
    if (rText.trim().isEmpty())
        return;
    const size_t nEntry = nColumn + (m_bKeyColumn ? 1 : 0);
    if (nEntry >= m_aPositions.size() || m_aPositions[nEntry].first == -1)
        return;
    // Positions count from 1 and the destination columns from 0, so position 3 means index 2.
    const size_t c = size_t(m_aPositions[nEntry].first - 1);
    if (c >= m_aKinds.size())
        return;
    // A known format decides over the text. The first cell is merged with KIND_ALL, so its own
    // kind is taken as it is.
    m_aKinds[c] =
        combineKinds(oKind ? *oKind : classifyText(rText), m_aKinds[c].value_or(KIND_ALL));
    // The longest trimmed text is kept; it matters if the column ends up as text.
    m_aSizes[c] = std::max(m_aSizes[c], rText.trim().getLength());
}

// Turns the collected kinds into column types, changing the caller's columns in place.
void ODatabaseExport::applyGuessedTypes()
{
    for (size_t i = 0; i < m_aDestination.size() && i < m_aKinds.size(); ++i)
    {
        // A column no row gave a value for keeps its type.
        if (!m_aKinds[i] || !m_aDestination[i])
            continue;
        sal_Int32 nType = DataType::VARCHAR, nPrecision = 0, nScale = 0;
        switch (*m_aKinds[i])
        {
        case KIND_ALL:
        case KIND_NUMBER:
            nType = DataType::DOUBLE;
            break;
        case KIND_DATE:
            nType = DataType::DATE;
            break;
        case KIND_TIME:
            nType = DataType::TIME;
            break;
        case KIND_DATETIME:
            nType = DataType::TIMESTAMP;
            break;
        case KIND_CURRENCY:
            nType = DataType::NUMERIC;
            nPrecision = 19;
            nScale = 4;
            break;
        default:
            // Rounds the longest text up to the next ten, with 10 as the minimum: 23 gives 30, 20
            // stays 20 and 4 gives 10.
            nPrecision = std::max<sal_Int32>(10, (m_aSizes[i] + 9) / 10 * 10);
            break;
        }
        const auto it = m_pTypes->find(nType);
        // If the database offers no such type, the column keeps the one it has.
        if (it == m_pTypes->end())
            continue;
        const TOTypeInfoSP pType = it->second;
        OColumnDescription& rColumn = *m_aDestination[i];
        rColumn.adoptType(pType, false, false);
        // The database's limits win: a length of 300 becomes 255 where the type allows no more,
        // and a scale of 4 becomes 2 where 2 is the maximum.
        rColumn.SetPrecision(pType->nPrecision > 0 ? std::min(nPrecision, pType->nPrecision)
                                                   : nPrecision);
        rColumn.SetScale(std::min<sal_Int32>(nScale, pType->nMaximumScale));
    }
}

// Runs a guessing pass over nRows data rows from the stream's current position. The reader gets
// pointers to the wizard's own columns, so the recognised types appear there without being copied
// back. If no rows are found the columns stay as they were, which is why the result of parse() is
// not needed.
void OWizMarkupExtend::runSampleRecognition(sal_Int32 nRows)
{
    const sal_uInt64 nPos = m_rStream.Tell();
    ODatabaseExport aReader(m_bHtml, nRows, m_pWizard->columnPositionList(),
                            m_pWizard->destinationColumns().aOrder, m_pWizard->sourceTypeInfo(),
                            m_pWizard->createsKeyColumn(), m_rStream, m_pWizard->numberFormatter());
    aReader.parse();
    // Puts the stream back so that the recognition can run again from the same place, for instance
    // with another number of rows.
    m_rStream.Seek(nPos);
}

} // namespace dared
