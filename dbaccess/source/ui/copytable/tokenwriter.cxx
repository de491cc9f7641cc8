// The data clipboard's exporters: a table's, query's or command's rows written as HTML or RTF
// tables in the object's look, and such tables read into a database.
#include <copytable/tokenwriter.hxx>

#include <copytable/markupimport.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/awt/FontWeight.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <dataaccess/rowset.hxx>
#include <dbcommon/dbconversion.hxx>
#include <dlg/sqlmessage.hxx>
#include <misc/dbustrings.hxx>
#include <misc/moduledbu.hxx>
#include <guikit/outdev.hxx>
#include <itemstore/numfmtsupplier.hxx>
#include <i18npool/mslangid.hxx>
#include <uitools/htmlout.hxx>
#include <uitools/rtfout.hxx>
#include <cppo/exception.hxx>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
using qvx::DataAccessDescriptorProperty;
using rtl::OUString;

namespace dared
{
namespace
{

void writeText(QvStream& rStream, const std::string& rText)
{
    rStream.Write(rText.data(), rText.size());
}

std::string utf8(const OUString& rText)
{
    return OUStringToOString(rText, RTL_TEXTENCODING_UTF8).getStr();
}

// Replaces rRow with the cursor's current row, one entry per column. wasNull speaks of the getter
// called last, so it must follow getString directly; a database null becomes nullopt and stays
// distinct from an empty string.
void readCursorRow(const orv::Reference<qdbc::XRow>& xRow, sal_Int32 nColumns, ExportRow& rRow)
{
    rRow.clear();
    for (sal_Int32 i = 1; i <= nColumns; ++i)
    {
        OUString aValue = xRow->getString(i);
        rRow.push_back(xRow->wasNull() ? std::nullopt : std::optional<OUString>(aValue));
    }
}

void readLabels(const orv::Reference<qdbc::XResultSet>& xCursor, ExportRows& rRows)
{
    orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xCursor, orv::QUERY_THROW);
    orv::Reference<qdbc::XResultSetMetaData> xMeta = xSupplier->getMetaData();
    for (sal_Int32 i = 1; i <= xMeta->getColumnCount(); ++i)
        rRows.aColumns.push_back(xMeta->getColumnLabel(i));
}

} // namespace

// Only the exact BOLD weight counts; a semibold or black font is exported without emphasis for its
// weight.
bool ExportLook::isBold() const
{
    return aFont.Weight == com::tav::quor::awt::FontWeight::BOLD;
}

bool ExportLook::isItalic() const
{
    return aFont.Slant == com::tav::quor::awt::FontSlant_ITALIC;
}

// Reads the row numbers out of the exchange string, whose tokens are separated by the character 11
// (vertical tab). The first four tokens are skipped: with the tokens a, b, c, d, 2, 5 the result
// is {2, 5}. No fifth token, or an empty one, gives nullopt, which the readers take as all rows.
std::optional<std::vector<sal_Int32>> rowListOf(const OUString& rExchange)
{
    std::vector<OUString> aTokens;
    sal_Int32 nIndex = 0;
    do
        aTokens.push_back(rExchange.getToken(0, sal_Unicode(11), nIndex));
    while (nIndex >= 0);
    if (aTokens.size() <= 4 || aTokens[4].isEmpty())
        return std::nullopt;
    std::vector<sal_Int32> aRows;
    // The readers walk this list once in step with the cursor, so it has to be ascending and count
    // rows from 1. In {5, 2} the 2 would never be met.
    for (size_t i = 4; i < aTokens.size(); ++i)
        aRows.push_back(aTokens[i].toInt32());
    return aRows;
}

ODatabaseImportExport::ODatabaseImportExport(
    const qvx::ODataAccessDescriptor& rDescriptor,
    const rtl::Reference<dataaccess::ODataSource>& xDataSource, const OUString& rExchange)
    : m_aRowList(rowListOf(rExchange)), m_xDataSource(xDataSource)
{
    initialize(rDescriptor);
}

ODatabaseImportExport::ODatabaseImportExport(
    const orv::Reference<qdbc::XConnection>& xConnection,
    const orv::Reference<com::tav::quor::util::XNumberFormatter>& xFormatter,
    const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : m_xFormatter(xFormatter), m_xFactory(xFactory), m_xConnection(xConnection)
{
}

// Command and CommandType are read without a test, so the descriptor is expected to carry them.
// The other three are optional, and a member whose property is absent keeps the value it had; this
// matters to loadSource, which calls this a second time on the same object.
void ODatabaseImportExport::initialize(const qvx::ODataAccessDescriptor& rDescriptor)
{
    rDescriptor[DataAccessDescriptorProperty::Command] >>= m_aCommand;
    rDescriptor[DataAccessDescriptorProperty::CommandType] >>= m_nCommandType;
    if (rDescriptor.has(DataAccessDescriptorProperty::Connection))
        rDescriptor[DataAccessDescriptorProperty::Connection] >>= m_xConnection;
    if (rDescriptor.has(DataAccessDescriptorProperty::Selection))
        rDescriptor[DataAccessDescriptorProperty::Selection] >>= m_aSelection;
    if (rDescriptor.has(DataAccessDescriptorProperty::Cursor))
        rDescriptor[DataAccessDescriptorProperty::Cursor] >>= m_xCursor;
}

void ODatabaseImportExport::disposing(const lang::EventObject& rSource)
{
    if (rSource.Source == orv::Reference<orv::XInterface>(m_xConnection, orv::QUERY))
        m_xConnection.clear();
    if (rSource.Source == orv::Reference<orv::XInterface>(m_xCursor, orv::QUERY))
        m_xCursor.clear();
}

// Gives the cursor to read from. One handed in with the descriptor is returned as it is and rOwn
// stays as the caller passed it; otherwise a row set is opened and also put in rOwn. The caller
// thus closes rOwn when it is set and leaves a foreign cursor open. With neither connection nor
// data source the result is empty.
orv::Reference<qdbc::XResultSet>
ODatabaseImportExport::openCursor(rtl::Reference<dataaccess::ORowSet>& rOwn)
{
    if (m_xCursor.is())
        return m_xCursor;
    if (!m_xConnection.is() && !m_xDataSource.is())
        return {};
    rOwn = new dataaccess::ORowSet;
    rOwn->setDataSource(m_xDataSource);
    if (m_xConnection.is())
        rOwn->setActiveConnection(m_xConnection);
    rOwn->setCommand(m_aCommand, dataaccess::CommandType(m_nCommandType));
    rOwn->execute();
    return rOwn.get();
}

// Returns a function that fills its argument with the next row and answers false at the end. It
// holds this and reads m_aSelection and m_aRowList while it runs, so the object must outlive it
// and neither may change before the last row.
std::function<bool(ExportRow&)>
ODatabaseImportExport::rowReader(const orv::Reference<qdbc::XResultSet>& xCursor,
                                 sal_Int32 nColumns)
{
    const orv::Reference<qdbc::XRow> xRow(xCursor, orv::QUERY_THROW);
    // A selection decides alone: its rows come in its own order through absolute, and m_aRowList
    // is not looked at.
    if (m_aSelection.getLength())
        return [this, xCursor, xRow, nColumns, nNext = sal_Int32(0)](ExportRow& rRow) mutable
        {
            while (nNext < m_aSelection.getLength())
            {
                sal_Int32 nRow = 0;
                // An entry that is no number, or a row the cursor cannot reach, is skipped and the
                // next one tried. nNext moves on before the test, so a bad entry cannot hold up
                // the loop.
                if ((m_aSelection[nNext++] >>= nRow) && xCursor->absolute(nRow))
                {
                    readCursorRow(xRow, nColumns, rRow);
                    return true;
                }
            }
            return false;
        };
    xCursor->beforeFirst();
    return [this, xCursor, xRow, nColumns, nRow = sal_Int32(0),
            nNext = size_t(0)](ExportRow& rRow) mutable
    {
        while (xCursor->next())
        {
            ++nRow;
            // With the list {2, 5}, row 1 is passed over, row 2 is read and moves nNext to the 5,
            // rows 3 and 4 are passed over and row 5 is read. Once the list is used up, the
            // remaining rows are still stepped through until the cursor ends. Without a list nNext
            // counts along unused.
            if (m_aRowList && (nNext >= m_aRowList->size() || (*m_aRowList)[nNext] != nRow))
                continue;
            ++nNext;
            readCursorRow(xRow, nColumns, rRow);
            return true;
        }
        return false;
    };
}

namespace
{
// Types whose database text formatterNumber can turn into a number. Text, boolean and binary
// columns are left out and keep the text the database gives.
bool isFormattedType(sal_Int32 nType)
{
    switch (nType)
    {
    case qdbc::DataType::TINYINT:
    case qdbc::DataType::SMALLINT:
    case qdbc::DataType::INTEGER:
    case qdbc::DataType::BIGINT:
    case qdbc::DataType::FLOAT:
    case qdbc::DataType::REAL:
    case qdbc::DataType::DOUBLE:
    case qdbc::DataType::NUMERIC:
    case qdbc::DataType::DECIMAL:
    case qdbc::DataType::DATE:
    case qdbc::DataType::TIME:
    case qdbc::DataType::TIMESTAMP:
        return true;
    default:
        return false;
    }
}

// The number a formatter shows for the database's text of a value of the type: a date or
// time as days from the null date (the escape texts "yyyy-mm-dd", "hh:mm:ss" ...), a number
// as written, with a point; none for a text that is no such value.
std::optional<double> formatterNumber(const OUString& rText, sal_Int32 nType,
                                      const com::tav::quor::util::Date& rNullDate)
{
    using dbtools::DBTypeConversion;
    // With the null date 1899-12-30 the text "1900-01-02" gives 3. A time has no date part and
    // needs no null date, so "12:00:00" gives 0.5.
    if (nType == qdbc::DataType::DATE)
    {
        com::tav::quor::util::Date aDate;
        if (DBTypeConversion::parseDate(rText, aDate))
            return DBTypeConversion::toDouble(aDate, rNullDate);
        return std::nullopt;
    }
    if (nType == qdbc::DataType::TIME)
    {
        com::tav::quor::util::Time aTime;
        if (DBTypeConversion::parseTime(rText, aTime))
            return DBTypeConversion::toDouble(aTime);
        return std::nullopt;
    }
    if (nType == qdbc::DataType::TIMESTAMP)
    {
        com::tav::quor::util::DateTime aStamp;
        if (DBTypeConversion::parseDateTime(rText, aStamp))
            return DBTypeConversion::toDouble(aStamp, rNullDate);
        return std::nullopt;
    }
    return rText.toDouble();
}
} // namespace

// Wraps the plain row reader so that values of columns with a number format are shown in that
// format. It also fills in the format codes of rLook, so it must run before rLook goes to
// writeRows. The plain reader is returned when the data source has no format supplier or no column
// has a usable format.
std::function<bool(ExportRow&)>
ODatabaseImportExport::rowReader(const orv::Reference<qdbc::XResultSet>& xCursor, ExportRows& rRows,
                                 ExportLook& rLook)
{
    std::function<bool(ExportRow&)> aRead = rowReader(xCursor, sal_Int32(rRows.aColumns.size()));
    // The keys of the display settings are those of the data source's formats.
    orv::Reference<orv::XInterface> xFormats;
    if (m_xDataSource.is())
        m_xDataSource->getPropertyValue(u"NumberFormatsSupplier") >>= xFormats;
    const rtl::Reference<QvNumberFormatsSupplierObj> xSupplier =
        QvNumberFormatsSupplierObj::getImplementation(xFormats);
    if (!xSupplier.is())
        return aRead;
    const orv::Reference<qdbc::XResultSetMetaData> xMeta =
        orv::Reference<qdbc::XResultSetMetaDataSupplier>(xCursor, orv::QUERY_THROW)->getMetaData();
    struct Formatted
    {
        size_t nColumn;
        sal_uInt32 nKey;
        sal_Int32 nType;
    };
    std::vector<Formatted> aFormatted;
    {
        // The formatter is the data source's own, so it is used under the supplier's mutex: here
        // for the codes and again in the reader for each value.
        osl::MutexGuard aGuard(xSupplier->GetMutex());
        const QvNumberFormatter& rFormatter = *xSupplier->GetNumberFormatter();
        for (size_t i = 0; i < rLook.aColumns.size(); ++i)
        {
            ExportColumn& rColumn = rLook.aColumns[i];
            const sal_uInt32 nKey = sal_uInt32(rColumn.nFormatKey);
            const sal_Int32 nType = xMeta->getColumnType(sal_Int32(i + 1));
            // Key 0 is treated as no format chosen, and a key the formatter does not know is
            // ignored.
            if (nKey == 0 || !rFormatter.HasEntry(nKey) || !isFormattedType(nType))
                continue;
            rColumn.aFormatCode = rFormatter.GetFormatString(nKey);
            aFormatted.push_back({i, nKey, nType});
        }
    }
    if (aFormatted.empty())
        return aRead;
    const com::tav::quor::util::Date aNullDate = dbtools::DBTypeConversion::getNULLDate(
        orv::Reference<com::tav::quor::util::XNumberFormatsSupplier>(xSupplier.get()));
    // xSupplier is captured to keep the formatter alive for as long as the reader is. rRows is
    // captured by reference, and Write stores the reader in that same object's nextRow: the
    // ExportRows must stay where it is while rows are read, as a copy's reader would still fill
    // the numbers of the original.
    return [aRead, xSupplier, aFormatted, aNullDate, &rRows](ExportRow& rRow)
    {
        if (!aRead(rRow))
            return false;
        // Reset for each row, or a null cell would carry the number of the row above it.
        rRows.aNumbers.assign(rRow.size(), std::nullopt);
        for (const Formatted& r : aFormatted)
        {
            if (!rRow[r.nColumn] || rRow[r.nColumn]->trim().isEmpty())
                continue;
            // A value the formatter cannot take keeps the database's text.
            const std::optional<double> fValue =
                formatterNumber(rRow[r.nColumn]->trim(), r.nType, aNullDate);
            if (!fValue)
                continue;
            osl::MutexGuard aGuard(xSupplier->GetMutex());
            rRow[r.nColumn] = xSupplier->GetNumberFormatter()->GetOutputString(*fValue, r.nKey);
            rRows.aNumbers[r.nColumn] = fValue;
        }
        return true;
    };
}

// The steps depend on each other: the labels give the number of columns, lookOf builds a setting
// for each, and rowReader needs both and completes the look with format codes. Rows are read while
// writeRows runs, so a database error can come after part of the output is in the stream; the
// result is then false.
bool ODatabaseImportExport::Write()
{
    if (!m_pStream)
        return false;
    try
    {
        rtl::Reference<dataaccess::ORowSet> xOwn;
        const orv::Reference<qdbc::XResultSet> xCursor = openCursor(xOwn);
        if (!xCursor.is())
            return false;
        ExportRows aRows;
        readLabels(xCursor, aRows);
        ExportLook aLook = lookOf(aRows);
        aRows.nextRow = rowReader(xCursor, aRows, aLook);
        writeRows(*m_pStream, aRows, aLook);
        if (xOwn.is())
            xOwn->close();
        return !m_pStream->GetError();
    }
    catch (const qdbc::SQLException&)
    {
        // Rows that could not be read are no export: the clipboard offers nothing.
        cppo::logDroppedException();
        return false;
    }
}

// The object's font, text colour, row height and column settings as the data source keeps them
// for it; the toolkit's font when it has none.
ExportLook ODatabaseImportExport::lookOf(const ExportRows& rRows) const
{
    ExportLook aLook;
    dataaccess::ObjectDisplaySettings aSettings;
    // Display settings are looked up by the name of a table or query. An SQL command has no such
    // name, so it goes out with the defaults.
    if (m_xDataSource.is() && !m_aCommand.isEmpty() &&
        (m_nCommandType == sal_Int32(dataaccess::CommandType::TABLE) ||
         m_nCommandType == sal_Int32(dataaccess::CommandType::QUERY)))
        aSettings = m_xDataSource->getDisplaySettings(
            m_nCommandType == sal_Int32(dataaccess::CommandType::TABLE)
                ? dataaccess::DisplayedObject::Table
                : dataaccess::DisplayedObject::Query,
            m_aCommand);
    aSettings.FontDescriptor >>= aLook.aFont;
    aSettings.TextColor >>= aLook.nTextColor;
    aSettings.RowHeight >>= aLook.nRowHeight;
    if (aLook.aFont.Name.isEmpty())
        aLook.aFont.Name = OutputDevice::GetDefaultFont(DEFAULTFONT_SANS_UNICODE,
                                                        MsLangId::LANGUAGE_USER_INTERFACE,
                                                        DEFAULTFONT_FLAGS_ONLYONE)
                               .GetName();
    // One entry per label, in the same order, even for a column without settings: the writers use
    // one index for labels, look and cells.
    for (const OUString& rName : rRows.aColumns)
    {
        ExportColumn aColumn;
        if (const dataaccess::ColumnDisplaySettings* pColumn = aSettings.findColumn(rName))
        {
            pColumn->Width >>= aColumn.nWidth;
            pColumn->Align >>= aColumn.nAlign;
            pColumn->FormatKey >>= aColumn.nFormatKey;
        }
        aLook.aColumns.push_back(aColumn);
    }
    return aLook;
}

bool ODatabaseImportExport::readMarkup(bool bHtml)
{
    if (!m_pStream || !m_xConnection.is())
        return false;
    ODatabaseExport aReader(bHtml, m_xConnection, m_xFormatter, m_xFactory, *m_pStream);
    aReader.setCheckOnly(m_bCheckOnly);
    // An RTF table always proposes a new table.
    if (bHtml)
        aReader.setDefaultTableName(m_aTargetTable);
    return aReader.parse();
}

namespace
{

// A line break of the HTML output: CR LF and a tab per indentation level (at most 23).
class HtmlLines
{
public:
    explicit HtmlLines(QvStream& rStream) : m_rStream(rStream) {}
    // Steps beyond the limit are not remembered: after 24 calls of indent() the level is 23, and
    // one outdent() gives 22.
    void indent() { m_nLevel = std::min<sal_uInt16>(m_nLevel + 1, MAX_INDENT); }
    void outdent() { m_nLevel = m_nLevel ? m_nLevel - 1 : 0; }
    void lineBreak() { out("\r\n" + std::string(m_nLevel, '\t')); }
    void out(const std::string& rText) { m_rStream.Write(rText.data(), rText.size()); }
    void tag(const std::string& rTag, bool bOn = true)
    {
        HTMLOutFuncs::Out_AsciiTag(m_rStream, rTag.c_str(), bOn);
    }
    void text(const OUString& rText) { HTMLOutFuncs::Out_String(m_rStream, rText, HTML_ENCODING); }
    void color(sal_Int32 nColor) { HTMLOutFuncs::Out_Color(m_rStream, sal_uInt32(nColor)); }

    static constexpr sal_uInt16 MAX_INDENT = 23;
    static constexpr rtl_TextEncoding HTML_ENCODING = RTL_TEXTENCODING_UTF8;

private:
    QvStream& m_rStream;
    sal_uInt16 m_nLevel = 0;
};

// Returns the text for use between double quotes; the quotes themselves are written by the
// callers.
std::string attribute(const OUString& rText)
{
    return HTMLOutFuncs::AttributeValue(rText, HtmlLines::HTML_ENCODING).getStr();
}

// The font name inside the style sheet: quotes, backslashes and markup characters as CSS escapes
// so that no name ends the string or the style element.
std::string cssString(const OUString& rText)
{
    std::string aOut;
    for (char c : utf8(rText))
    {
        // The quote in A"B becomes \22 and a space, giving A\22 B. The space ends the escape;
        // without it a following hex digit, here the B, would be read as part of the number. The c
        // >= 0 test leaves the bytes of multi-byte UTF-8 characters alone where char is signed:
        // they are negative there and would pass for control characters.
        if (c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || (c >= 0 && c < 0x20))
        {
            char aHex[8];
            std::snprintf(aHex, sizeof aHex, "\\%x ", unsigned(sal_uInt8(c)));
            aOut += aHex;
        }
        else
            aOut += c;
    }
    return aOut;
}

const char* htmlAlign(sal_Int32 nAlign)
{
    switch (nAlign)
    {
    case ALIGN_CENTER:
        return sHTML_AL_center;
    case ALIGN_RIGHT:
        return sHTML_AL_right;
    default:
        return sHTML_AL_left;
    }
}

void fontStart(HtmlLines& rOut, const ExportLook& rLook)
{
    rOut.out(std::string("<") + sHTML_font + " " + sHTML_O_face + "=\"" +
             attribute(rLook.aFont.Name) + "\" " + sHTML_O_color + "=");
    rOut.color(rLook.nTextColor);
    rOut.out(">");
}

// The emphasis tags the font asks for, in the order they open.
std::vector<const char*> emphasisTags(const ExportLook& rLook)
{
    std::vector<const char*> aTags;
    if (rLook.isBold())
        aTags.push_back(sHTML_bold);
    if (rLook.isItalic())
        aTags.push_back(sHTML_italic);
    if (rLook.aFont.Underline != 0)
        aTags.push_back(sHTML_underline);
    if (rLook.aFont.Strikeout != 0)
        aTags.push_back(sHTML_strike);
    return aTags;
}

// The number behind a formatted cell and its format, as spreadsheets read them: the value,
// and the language, the language the code is written for (0: the same) and the code.
std::string numberOptions(double fValue, const OUString& rCode)
{
    constexpr int LANGUAGE_ENGLISH_US = 1033;
    // The value 1.5 with the code 0.00 gives sdval="1.5" sdnum="1033;0;0.00". The leading space is
    // needed, as htmlCell appends this directly to the tag's last option.
    return std::string(" sdval=\"") + utf8(OUString::number(fValue)) + "\" sdnum=\"" +
           std::to_string(LANGUAGE_ENGLISH_US) + ";0;" + attribute(rCode) + "\"";
}

void htmlCell(HtmlLines& rOut, const ExportLook& rLook, const ExportColumn& rColumn,
              const std::optional<OUString>& rValue, const char* pTag,
              const std::optional<double>& rNumber = std::nullopt)
{
    // A width or height of 0 means that none was set; the cell then gets 86 or 17.
    const sal_Int32 nWidth = rColumn.nWidth ? rColumn.nWidth : 86;
    const sal_Int32 nHeight = rLook.nRowHeight ? rLook.nRowHeight : 17;
    std::string aTag = std::string(pTag) + " " + sHTML_O_width + "=" + std::to_string(nWidth) +
                       " " + sHTML_O_height + "=" + std::to_string(nHeight) + " " + sHTML_O_align +
                       "=" + htmlAlign(rColumn.nAlign);
    // Both parts are needed: a number without a format code, or a cell left as database text, gets
    // no number options. Header cells pass no number.
    if (rNumber && !rColumn.aFormatCode.isEmpty())
        aTag += numberOptions(*rNumber, rColumn.aFormatCode);
    rOut.tag(aTag);
    fontStart(rOut, rLook);
    const std::vector<const char*> aEmphasis = emphasisTags(rLook);
    for (const char* pEmphasis : aEmphasis)
        rOut.tag(pEmphasis);
    // A null and an empty string look the same in the output: both become a line break element, so
    // the cell is not left without content.
    if (rValue && !rValue->isEmpty())
        rOut.text(*rValue);
    else
        rOut.tag(sHTML_linebreak);
    // Closed last to first so that the elements nest: bold then italic on the way in, italic then
    // bold on the way out.
    for (auto it = aEmphasis.rbegin(); it != aEmphasis.rend(); ++it)
        rOut.tag(*it, false);
    rOut.tag(sHTML_font, false);
    rOut.tag(pTag, false);
    rOut.lineBreak();
}

void htmlHead(HtmlLines& rOut, const OUString& rTitle, const ExportLook& rLook)
{
    rOut.out(std::string("<") + sHTML_doctype + " " + sHTML_doctype32 + ">\r\n\r\n");
    rOut.tag(sHTML_html);
    rOut.lineBreak();
    rOut.indent();
    rOut.tag(sHTML_head);
    rOut.lineBreak();
    rOut.out(std::string("<") + sHTML_meta + " " + sHTML_O_httpequiv + "=\"Content-Type\" " +
             sHTML_O_content + "=\"text/html; charset=" +
             HTMLOutFuncs::CharsetName(HtmlLines::HTML_ENCODING) + "\">");
    rOut.lineBreak();
    rOut.tag(sHTML_title);
    rOut.text(rTitle);
    rOut.tag(sHTML_title, false);
    rOut.lineBreak();
    rOut.outdent();
    rOut.lineBreak();
    rOut.tag(sHTML_head, false);
    rOut.lineBreak();
    rOut.lineBreak();
    rOut.indent();
    rOut.tag(sHTML_style);
    rOut.lineBreak();
    // The rule sits inside an HTML comment, a custom for readers that do not know the style
    // element and would show its content as text.
    rOut.out("<!-- ");
    rOut.lineBreak();
    std::string aSize;
    if (rLook.aFont.Height > 0)
        aSize = "; font-size: " + std::to_string(rLook.aFont.Height) + "pt";
    rOut.out(std::string(sHTML_body) + " { font-family: \"" + cssString(rLook.aFont.Name) + "\"" +
             aSize + " }");
    rOut.lineBreak();
    rOut.out(" -->");
    rOut.outdent();
    rOut.lineBreak();
    rOut.tag(sHTML_style, false);
    rOut.lineBreak();
    rOut.lineBreak();
}

// Pulls each row from nextRow as it goes, so only the current row is held. The indentation steps
// must balance: with at least one column the level at the end is the level at the start.
void htmlTable(HtmlLines& rOut, const OUString& rName, const ExportRows& rRows,
               const ExportLook& rLook)
{
    const size_t nColumns = rRows.aColumns.size();
    rOut.indent();
    rOut.tag(std::string(sHTML_table) + " " + sHTML_frame + "=" + sHTML_TF_void + " " +
             sHTML_O_align + "=" + sHTML_AL_left + " " + sHTML_O_cellspacing + "=0 " +
             sHTML_O_cols + "=" + std::to_string(nColumns) + " " + sHTML_O_border + "=1");
    // The font goes inside the caption: a table holds no font element of its own.
    rOut.tag(sHTML_caption);
    fontStart(rOut, rLook);
    rOut.tag(sHTML_bold);
    rOut.text(rName);
    rOut.tag(sHTML_bold, false);
    rOut.tag(sHTML_font, false);
    rOut.tag(sHTML_caption, false);
    rOut.lineBreak();
    rOut.indent();
    rOut.tag(sHTML_thead);
    rOut.lineBreak();
    rOut.indent();
    rOut.tag(sHTML_tablerow);
    rOut.lineBreak();
    for (size_t i = 0; i < nColumns; ++i)
    {
        // The last cell's line break already carries the indentation of the closing row tag, so
        // the step back comes before that cell is written.
        if (i + 1 == nColumns)
            rOut.outdent();
        htmlCell(rOut, rLook, rLook.aColumns[i], rRows.aColumns[i], sHTML_tableheader);
    }
    rOut.outdent();
    rOut.tag(sHTML_tablerow, false);
    rOut.lineBreak();
    rOut.tag(sHTML_thead, false);
    rOut.lineBreak();
    rOut.indent();
    rOut.tag(sHTML_tbody);
    rOut.lineBreak();
    ExportRow rRow;
    while (rRows.nextRow(rRow))
    {
        rOut.indent();
        rOut.tag(sHTML_tablerow);
        rOut.lineBreak();
        for (size_t i = 0; i < nColumns; ++i)
        {
            if (i + 1 == nColumns)
                rOut.outdent();
            // aNumbers belongs to the row just read, filled by the same nextRow call. It stays
            // empty when no column has a format, hence the bounds test.
            htmlCell(rOut, rLook, rLook.aColumns[i], rRow[i], sHTML_tabledata,
                     i < rRows.aNumbers.size() ? rRows.aNumbers[i] : std::nullopt);
        }
        rOut.tag(sHTML_tablerow, false);
        rOut.lineBreak();
    }
    rOut.outdent();
    rOut.lineBreak();
    rOut.tag(sHTML_tbody, false);
    rOut.lineBreak();
    rOut.outdent();
    rOut.tag(sHTML_table, false);
    rOut.lineBreak();
}

} // namespace

void OHTMLImportExport::writeRows(QvStream& rStream, const ExportRows& rRows,
                                  const ExportLook& rLook)
{
    HtmlLines aOut(rStream);
    htmlHead(aOut, getName(), rLook);
    aOut.out(std::string("<") + sHTML_body + " " + sHTML_O_text + "=");
    aOut.color(rLook.nTextColor);
    aOut.out(std::string(" ") + sHTML_O_bgcolor + "=");
    aOut.color(0xffffff);
    aOut.out(">");
    aOut.lineBreak();
    htmlTable(aOut, getName(), rRows, rLook);
    aOut.tag(sHTML_body, false);
    aOut.lineBreak();
    aOut.lineBreak();
    aOut.tag(sHTML_html, false);
    aOut.lineBreak();
}

namespace
{

// A little under an inch, which is 1440 twips. Each column gets this width; the widths in the look
// are not used for RTF.
constexpr int RTF_CELL_WIDTH = 1437; // twips
constexpr char RTF_NEWLINE[] = "\r\n";

// The pieces are views and are copied into rOut before the call returns. A temporary string in the
// list lives until the end of the calling statement, so the result of Escaped(...).getStr() may be
// passed directly.
void append(std::string& rOut, std::initializer_list<std::string_view> aPieces)
{
    for (std::string_view aPiece : aPieces)
        rOut.append(aPiece);
}

std::string rtfFontWords(const ExportLook& rLook)
{
    std::string aWords;
    if (rLook.isBold())
        aWords += sRTF_B;
    if (rLook.isItalic())
        aWords += sRTF_I;
    if (rLook.aFont.Underline != 0)
        aWords += sRTF_UL;
    if (rLook.aFont.Strikeout != 0)
        aWords += sRTF_STRIKE;
    return aWords;
}

const char* rtfAlign(sal_Int32 nAlign)
{
    switch (nAlign)
    {
    case ALIGN_CENTER:
        return sRTF_QC;
    case ALIGN_RIGHT:
        return sRTF_QR;
    default:
        return sRTF_QL;
    }
}

// The font table, an entry per ";"-separated name; the number of entries.
sal_Int32 rtfFontTable(std::string& rOut, const OUString& rFontName)
{
    // The name "A;B" gives the entries \f0 for A and \f1 for B and returns 2. A name without a
    // separator gives one entry, even when it is empty.
    rOut += "{\\fonttbl";
    sal_Int32 nFonts = 0;
    sal_Int32 nIndex = 0;
    do
    {
        const OUString aPart = rFontName.getToken(0, ';', nIndex);
        rOut += "\\f" + std::to_string(nFonts++) + "\\fcharset0\\fnil " +
                RTFOutFuncs::Escaped(aPart, RTL_TEXTENCODING_MS_1252).getStr() + ";";
    } while (nIndex >= 0);
    rOut += std::string("}") + RTF_NEWLINE;
    return nFonts;
}

// A row's cell borders and right edges: black for the header, silver for the data rows.
std::string rtfCellEdges(size_t nColumns, bool bHeader)
{
    std::string aOut;
    // The numbers index the colour table that writeRows sets up: 0 is the look's text colour, 1
    // white and 2 silver. The shading of 10000 is in hundredths of a percent, so the pattern
    // colour covers the cell fully: silver behind the header, white behind the data.
    const std::string aBorder = bHeader ? "\\brdrcf0" : "\\brdrcf2";
    // \cellx takes the right edge measured from the start of the row, not a width: three columns
    // end at 1437, 2874 and 4311. That is why the count runs from 1.
    for (size_t i = 1; i <= nColumns; ++i)
        aOut += "\\clbrdrl\\brdrs" + aBorder + "\\clbrdrt\\brdrs" + aBorder + "\\clbrdrb\\brdrs" +
                aBorder + "\\clbrdrr\\brdrs" + aBorder + "\\clshdng10000" +
                (bHeader ? "\\clcfpat2" : "\\clcfpat1") + "\\cellx" +
                std::to_string(int(i) * RTF_CELL_WIDTH) + RTF_NEWLINE;
    return aOut;
}

} // namespace

void ORTFImportExport::writeRows(QvStream& rStream, const ExportRows& rRows,
                                 const ExportLook& rLook)
{
    std::string aOut = std::string("{") + sRTF_RTF + sRTF_ANSI + RTF_NEWLINE;
    OUString aFontName = rLook.aFont.Name;
    if (aFontName.isEmpty())
        aFontName = u"Liberation Sans";
    // Data cells take the second font when the name lists one, else the first.
    const std::string aDataFont = rtfFontTable(aOut, aFontName) > 1 ? "\\f1" : "\\f0";
    const sal_uInt32 nColor = sal_uInt32(rLook.nTextColor);
    // Splits the colour into its bytes: 0x336699 gives red 51, green 102 and blue 153. No empty
    // entry is written before it, so the text colour has the index 0 that \cf0 uses; the order of
    // the three entries must match the indexes in rtfCellEdges.
    aOut += std::string("{") + sRTF_COLORTBL + sRTF_RED + std::to_string((nColor >> 16) & 0xff) +
            sRTF_GREEN + std::to_string((nColor >> 8) & 0xff) + sRTF_BLUE +
            std::to_string(nColor & 0xff) +
            ";\\red255\\green255\\blue255;\\red192\\green192\\blue192;}" + RTF_NEWLINE;
    const std::string aFontWords = rtfFontWords(rLook);
    const size_t nColumns = rRows.aColumns.size();

    aOut += std::string(sRTF_TROWD) + sRTF_TRGAPH + "40" + RTF_NEWLINE;
    aOut += rtfCellEdges(nColumns, true);
    // A negative row height is exact, so rows are 270 twips (13.5 points) high whatever the look's
    // row height is.
    aOut += std::string("{") + RTF_NEWLINE + "\\trrh-270\\pard\\intbl";
    // \fs counts half points, so the text is 10 points high. \pard resets the paragraph, which
    // also takes it out of the table; \intbl has to follow it before the next cell.
    for (const OUString& rLabel : rRows.aColumns)
        append(aOut, {RTF_NEWLINE, "{", sRTF_QC, aFontWords, "\\fs20\\f0\\cf0\\cb2 ",
                      RTFOutFuncs::Escaped(rLabel, RTL_TEXTENCODING_MS_1252).getStr(), sRTF_CELL,
                      "}", RTF_NEWLINE, sRTF_PARD, sRTF_INTBL});
    append(aOut, {sRTF_ROW, RTF_NEWLINE, "}", RTF_NEWLINE});

    // Each row goes to the stream as soon as it is read.
    ExportRow rRow;
    while (rRows.nextRow(rRow))
    {
        // What is sent here is the header or the row before; the row just read stays in aOut until
        // the next round, and the last one goes out after the loop.
        writeText(rStream, aOut);
        aOut.clear();
        append(aOut, {sRTF_TROWD, sRTF_TRGAPH, "40", RTF_NEWLINE});
        aOut += rtfCellEdges(nColumns, false);
        aOut += "{\\trrh-270\\pard\\intbl";
        for (size_t i = 0; i < nColumns; ++i)
        {
            append(aOut, {RTF_NEWLINE, "{", rtfAlign(rLook.aColumns[i].nAlign), aFontWords,
                          "\\fs20", aDataFont, "\\cf0\\cb1 "});
            // A null cell stays empty, but its cell mark is still written; without the mark the
            // later values would move one column to the left.
            if (rRow[i])
                aOut += RTFOutFuncs::Escaped(*rRow[i], RTL_TEXTENCODING_MS_1252).getStr();
            append(aOut, {sRTF_CELL, "}", RTF_NEWLINE, sRTF_PARD, sRTF_INTBL});
        }
        append(aOut, {sRTF_ROW, RTF_NEWLINE, "}"});
    }
    // No zero byte after the document: readers take it for text.
    aOut += std::string("}") + RTF_NEWLINE;
    writeText(rStream, aOut);
}

// Keeps the descriptor and the target but opens nothing: Read answers false until loadSource has
// opened the source and mapped the columns.
ORowSetImportExport::ORowSetImportExport(Window* pParent,
                                         const orv::Reference<qdbc::XRowSet>& xTarget,
                                         const qvx::ODataAccessDescriptor& rSource,
                                         const rtl::Reference<dataaccess::ODataSource>& xSource,
                                         const OUString& rExchange)
    : ODatabaseImportExport(rSource, xSource, rExchange), m_pParent(pParent), m_xTarget(xTarget)
{
}

ORowSetImportExport::~ORowSetImportExport()
{
    closeSource();
}

// m_xSource may be a cursor that came with the descriptor, so only the row set opened here is
// closed; both references are dropped.
void ORowSetImportExport::closeSource()
{
    if (m_xOwnSource.is())
        m_xOwnSource->close();
    m_xOwnSource.clear();
    m_xSource.clear();
}

namespace
{
[[noreturn]] void throwNoColumnInformation(const orv::Reference<orv::XInterface>& xContext)
{
    throw qdbc::SQLException(
        u"The columns of the rows to copy or of the table they go into cannot be read.", xContext,
        u"S1000", 0, orv::Any());
}
} // namespace

// Opens the source and decides for each target column where its value comes from. For a target
// (id, name, city) whose id is auto-increment and a source (city, name), m_aMapping becomes
// {MAP_LEAVE, 2, 1}. It throws when the metadata of either side is missing; the mapping has been
// emptied by then, so Read returns false.
void ORowSetImportExport::loadSource(const qvx::ODataAccessDescriptor& rSource)
{
    closeSource();
    m_aMapping.clear();
    m_aTypes.clear();
    initialize(rSource);
    m_xSource = openCursor(m_xOwnSource);
    const orv::Reference<qdbc::XColumnLocate> xLocate(m_xSource, orv::QUERY);
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xSourceSupplier(m_xSource, orv::QUERY);
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xTargetSupplier(m_xTarget, orv::QUERY);
    const orv::Reference<qdbc::XResultSetMetaData> xSourceMeta =
        xSourceSupplier.is() ? xSourceSupplier->getMetaData() : nullptr;
    const orv::Reference<qdbc::XResultSetMetaData> xTargetMeta =
        xTargetSupplier.is() ? xTargetSupplier->getMetaData() : nullptr;
    if (!xLocate.is() || !xSourceMeta.is() || !xTargetMeta.is())
        throwNoColumnInformation(static_cast<cppo::OWeakObject*>(this));
    const sal_Int32 nSourceColumns = xSourceMeta->getColumnCount();
    for (sal_Int32 i = 1; i <= xTargetMeta->getColumnCount(); ++i)
    {
        sal_Int32 nSource = MAP_LEAVE;
        // An auto-increment column is left out of the insert so that the database assigns its
        // value, even when the source has a column of that name.
        if (!xTargetMeta->isAutoIncrement(i))
        {
            try
            {
                nSource = xLocate->findColumn(xTargetMeta->getColumnName(i));
            }
            catch (const qdbc::SQLException&)
            {
                cppo::logDroppedException();
                // Not the final choice: the range test below replaces it, as the marker has to lie
                // below 1, and asks whether the target column takes nulls.
                nSource = MAP_TO_NULL;
            }
            // Some drivers answer an unknown name with a number past the last column. The
            // source lacks the column: null where the target allows it.
            if (nSource < 1 || nSource > nSourceColumns)
                nSource = xTargetMeta->isNullable(i) == qdbc::ColumnValue::NO_NULLS ? MAP_LEAVE
                                                                                    : MAP_TO_NULL;
        }
        // One entry per target column in both vectors: index i stands for target column i + 1. A
        // column without a source gets the type OTHER, which is never used to read a value.
        m_aMapping.push_back(nSource);
        m_aTypes.push_back(nSource > 0 ? xSourceMeta->getColumnType(nSource)
                                       : sal_Int32(qdbc::DataType::OTHER));
    }
}

// The source's row count, made final first where the source tells it is not yet.
sal_Int32 ORowSetImportExport::sourceRowCount()
{
    // Counting can move the cursor, so the caller has to position it again. A source with the
    // property IsRowCountFinal is asked for RowCount; another one, or one that reports 0, is moved
    // to its last row, whose number is the count.
    const orv::Reference<beans::XPropertySet> xProps(m_xSource, orv::QUERY);
    const orv::Reference<beans::XPropertySetInfo> xInfo =
        xProps.is() ? xProps->getPropertySetInfo() : nullptr;
    sal_Int32 nCount = 0;
    if (xInfo.is() && xInfo->hasPropertyByName(u"IsRowCountFinal"))
    {
        bool bFinal = false;
        xProps->getPropertyValue(u"IsRowCountFinal") >>= bFinal;
        if (!bFinal)
            m_xSource->last();
        xProps->getPropertyValue(u"RowCount") >>= nCount;
    }
    if (nCount == 0)
    {
        m_xSource->last();
        nCount = m_xSource->getRow();
    }
    return nCount;
}

// Copies the wanted rows into the target, one insert per row. False means that no source is open
// or no target column has a source column. True is returned even when the copy was stopped after a
// failed row.
bool ORowSetImportExport::Read()
{
    if (!m_xSource.is() ||
        std::none_of(m_aMapping.begin(), m_aMapping.end(), [](sal_Int32 n) { return n > 0; }))
        return false;
    const orv::Reference<qdbc::XResultSetUpdate> xInsert(m_xTarget, orv::QUERY_THROW);
    if (getSelection().getLength())
    {
        // Unlike rowReader, this stops at the first entry that is no number or names a row the
        // source cannot reach.
        for (const orv::Any& rRow : getSelection())
        {
            sal_Int32 nRow = 0;
            if (!(rRow >>= nRow) || !m_xSource->absolute(nRow) || !insertCurrentRow())
                break;
        }
    }
    else
    {
        // The count is taken before the first insert and limits the loop. If source and target
        // show the same table, rows added by this copy are then not read as further source rows.
        sal_Int32 nLeft = sourceRowCount();
        const std::optional<std::vector<sal_Int32>>& rList = getRowList();
        size_t nNext = 0;
        m_xSource->beforeFirst();
        bool bGoOn = true;
        for (sal_Int32 nRow = 1; bGoOn && nLeft > 0 && m_xSource->next(); ++nRow, --nLeft)
        {
            if (rList && (nNext >= rList->size() || (*rList)[nNext] != nRow))
                continue;
            ++nNext;
            bGoOn = insertCurrentRow();
        }
    }
    // insertCurrentRow leaves the target on its insert row; this returns it to the row it was on
    // before.
    xInsert->moveToCurrentRow();
    return true;
}

namespace
{
// The source column's value by the getter its type asks for; void for a type none serves.
orv::Any sourceValue(const orv::Reference<qdbc::XRow>& xRow, sal_Int32 nColumn, sal_Int32 nType)
{
    // A type not listed here, such as OTHER, yields an empty Any, which insertCurrentRow turns
    // into a null in the target.
    switch (nType)
    {
    case qdbc::DataType::CHAR:
    case qdbc::DataType::VARCHAR:
    case qdbc::DataType::LONGVARCHAR:
        return orv::Any(xRow->getString(nColumn));
    case qdbc::DataType::NUMERIC:
    case qdbc::DataType::DECIMAL:
    case qdbc::DataType::REAL:
    case qdbc::DataType::DOUBLE:
        return orv::Any(xRow->getDouble(nColumn));
    case qdbc::DataType::INTEGER:
        return orv::Any(xRow->getInt(nColumn));
    case qdbc::DataType::SMALLINT:
        return orv::Any(xRow->getShort(nColumn));
    case qdbc::DataType::FLOAT:
        return orv::Any(xRow->getFloat(nColumn));
    case qdbc::DataType::BIT:
    case qdbc::DataType::BOOLEAN:
        return orv::Any(xRow->getBoolean(nColumn));
    case qdbc::DataType::TINYINT:
        return orv::Any(xRow->getByte(nColumn));
    case qdbc::DataType::BIGINT:
        return orv::Any(xRow->getLong(nColumn));
    case qdbc::DataType::BINARY:
    case qdbc::DataType::VARBINARY:
    case qdbc::DataType::LONGVARBINARY:
        return orv::Any(xRow->getBytes(nColumn));
    case qdbc::DataType::DATE:
        return orv::Any(xRow->getDate(nColumn));
    case qdbc::DataType::TIME:
        return orv::Any(xRow->getTime(nColumn));
    case qdbc::DataType::TIMESTAMP:
        return orv::Any(xRow->getTimestamp(nColumn));
    default:
        return orv::Any();
    }
}
} // namespace

// The source's current row into the target's insert row; false when the copy is to stop.
bool ORowSetImportExport::insertCurrentRow()
{
    const orv::Reference<qdbc::XResultSetUpdate> xInsert(m_xTarget, orv::QUERY_THROW);
    const orv::Reference<qdbc::XRowUpdate> xValues(m_xTarget, orv::QUERY_THROW);
    const orv::Reference<qdbc::XRow> xRow(m_xSource, orv::QUERY_THROW);
    try
    {
        xInsert->moveToInsertRow();
        for (size_t i = 0; i < m_aMapping.size(); ++i)
        {
            const sal_Int32 nTarget = sal_Int32(i) + 1;
            const sal_Int32 nSource = m_aMapping[i];
            // The null marker sets the column to null explicitly and then falls into the test
            // below. MAP_LEAVE only meets that test, so its column is not among the values set for
            // the insert.
            if (nSource == MAP_TO_NULL)
                xValues->updateNull(nTarget);
            if (nSource <= 0)
                continue;
            // wasNull must be asked right after the getter in sourceValue. For a type without a
            // getter it would speak of an earlier column, but then aValue is empty and the outcome
            // is null either way.
            const orv::Any aValue = sourceValue(xRow, nSource, m_aTypes[i]);
            if (xRow->wasNull() || !aValue.hasValue())
                xValues->updateNull(nTarget);
            else
                xValues->updateObject(nTarget, aValue);
        }
        xInsert->insertRow();
        return true;
    }
    catch (const qdbc::SQLException& e)
    {
        // SQL errors of reading, setting and inserting all end here. The row is not copied; the
        // answer decides whether the next one is tried.
        return askGoOn(e);
    }
}

// Asks once whether to go on after a failed row. After a yes, later errors are passed over without
// a question, so a copy of 100 rows with 10 bad ones asks one time. After a no the copy stops and
// the flag stays false, so a later failure asks again.
bool ORowSetImportExport::askGoOn(const qdbc::SQLException& e)
{
    if (m_bAlreadyAsked)
        return true;
    const dbtools::SQLExceptionInfo aError(e);
    bool bGoOn = false;
    if (m_aAskGoOn)
        bGoOn = m_aAskGoOn(aError);
    else
    {
        OSQLMessageBox aAsk(m_pParent, ModuleResString(STR_SQL_INSERT_ERROR),
                            ModuleResString(STR_QRY_CONTINUE), WB_YES_NO | WB_DEF_YES,
                            OSQLMessageBox::KindQuery, &aError);
        bGoOn = aAsk.Execute() == RET_YES;
    }
    m_bAlreadyAsked = bGoOn;
    return bGoOn;
}

} // namespace dared
