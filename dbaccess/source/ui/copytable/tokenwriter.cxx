// The data clipboard's exporters: a table's, query's or command's rows written as HTML, RTF or
// text.
#include <copytable/tokenwriter.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <dataaccess/rowset.hxx>

#include <string>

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

std::string htmlEscaped(const OUString& rText)
{
    std::string aOut;
    for (char c : utf8(rText))
    {
        switch (c)
        {
        case '&':
            aOut += "&amp;";
            break;
        case '<':
            aOut += "&lt;";
            break;
        case '>':
            aOut += "&gt;";
            break;
        case '"':
            aOut += "&quot;";
            break;
        default:
            aOut += c;
        }
    }
    return aOut;
}

// Characters beyond ASCII as UTF-16 code units (\uN, signed) with "?" for readers that cannot.
std::string rtfEscaped(const OUString& rText)
{
    std::string aOut;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const sal_Unicode c = rText[i];
        if (c == '\\' || c == '{' || c == '}')
            aOut += std::string("\\") + char(c);
        else if (c == '\n')
            aOut += "\\line ";
        else if (c >= 0x20 && c < 0x80)
            aOut += char(c);
        else if (c >= 0x80)
            aOut += "\\u" + std::to_string(sal_Int16(c)) + "\\'3f";
    }
    return aOut;
}

void readCursorRow(const orv::Reference<qdbc::XRow>& xRow, sal_Int32 nColumns, ExportRows& rRows)
{
    std::vector<std::optional<OUString>> aRow;
    for (sal_Int32 i = 1; i <= nColumns; ++i)
    {
        OUString aValue = xRow->getString(i);
        aRow.push_back(xRow->wasNull() ? std::nullopt : std::optional<OUString>(aValue));
    }
    rRows.aRows.push_back(std::move(aRow));
}

void readLabels(const orv::Reference<qdbc::XResultSet>& xCursor, ExportRows& rRows)
{
    orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xCursor, orv::QUERY_THROW);
    orv::Reference<qdbc::XResultSetMetaData> xMeta = xSupplier->getMetaData();
    for (sal_Int32 i = 1; i <= xMeta->getColumnCount(); ++i)
        rRows.aColumns.push_back(xMeta->getColumnLabel(i));
}

} // namespace

ODatabaseImportExport::ODatabaseImportExport(
    const qvx::ODataAccessDescriptor& rDescriptor,
    const rtl::Reference<dataaccess::ODataSource>& xDataSource)
    : m_xDataSource(xDataSource)
{
    initialize(rDescriptor);
}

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

// The cursor's selected rows (row numbers from 1), or all of them; without a cursor, the command
// run anew on the connection.
bool ODatabaseImportExport::readRows(ExportRows& rRows, bool bThrow)
{
    try
    {
        orv::Reference<qdbc::XResultSet> xCursor = m_xCursor;
        rtl::Reference<dataaccess::ORowSet> xOwn;
        if (!xCursor.is())
        {
            if (!m_xConnection.is() && !m_xDataSource.is())
                return false;
            xOwn = new dataaccess::ORowSet;
            xOwn->setDataSource(m_xDataSource);
            if (m_xConnection.is())
                xOwn->setActiveConnection(m_xConnection);
            xOwn->setCommand(m_aCommand, dataaccess::CommandType(m_nCommandType));
            xOwn->execute();
            xCursor = xOwn.get();
        }
        orv::Reference<qdbc::XRow> xRow(xCursor, orv::QUERY_THROW);
        readLabels(xCursor, rRows);
        const sal_Int32 nColumns = sal_Int32(rRows.aColumns.size());
        if (m_aSelection.getLength())
        {
            for (const orv::Any& rRow : m_aSelection)
            {
                sal_Int32 nRow = 0;
                if ((rRow >>= nRow) && xCursor->absolute(nRow))
                    readCursorRow(xRow, nColumns, rRows);
            }
        }
        else
        {
            xCursor->beforeFirst();
            while (xCursor->next())
                readCursorRow(xRow, nColumns, rRows);
        }
        if (xOwn.is())
            xOwn->close();
        return true;
    }
    catch (const qdbc::SQLException&)
    {
        // Nothing is written from rows that could not be read; the clipboard offers nothing.
        if (bThrow)
            throw;
        return false;
    }
}

bool ODatabaseImportExport::Write()
{
    if (!m_pStream)
        return false;
    ExportRows aRows;
    if (!readRows(aRows))
        return false;
    writeRows(*m_pStream, aRows);
    return !m_pStream->GetError();
}

void OHTMLImportExport::writeRows(QvStream& rStream, const ExportRows& rRows)
{
    std::string aOut = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       htmlEscaped(getName()) +
                       "</title>\n</head>\n<body>\n<table border=\"1\">\n<thead>\n<tr>";
    for (const OUString& rLabel : rRows.aColumns)
        aOut += "<th>" + htmlEscaped(rLabel) + "</th>";
    aOut += "</tr>\n</thead>\n<tbody>\n";
    for (const auto& rRow : rRows.aRows)
    {
        aOut += "<tr>";
        for (const std::optional<OUString>& rValue : rRow)
            aOut += "<td>" + (rValue ? htmlEscaped(*rValue) : std::string()) + "</td>";
        aOut += "</tr>\n";
    }
    aOut += "</tbody>\n</table>\n</body>\n</html>\n";
    writeText(rStream, aOut);
}

void ORTFImportExport::writeRows(QvStream& rStream, const ExportRows& rRows)
{
    constexpr int CELL_WIDTH = 2000; // twips
    std::string aRowStart = "\\trowd\\trgaph30";
    for (size_t i = 1; i <= rRows.aColumns.size(); ++i)
        aRowStart += "\\cellx" + std::to_string(int(i) * CELL_WIDTH);
    aRowStart += "\n";
    std::string aOut = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss "
                       "Arial;}}\n\\f0\\fs20\n" +
                       aRowStart;
    for (const OUString& rLabel : rRows.aColumns)
        aOut += "\\pard\\intbl\\b " + rtfEscaped(rLabel) + "\\b0\\cell";
    aOut += "\\row\n";
    for (const auto& rRow : rRows.aRows)
    {
        aOut += aRowStart;
        for (const std::optional<OUString>& rValue : rRow)
            aOut += "\\pard\\intbl " + (rValue ? rtfEscaped(*rValue) : std::string()) + "\\cell";
        aOut += "\\row\n";
    }
    aOut += "\\pard\\par\n}\n";
    writeText(rStream, aOut);
}

ORowSetImportExport::ORowSetImportExport(const orv::Reference<qdbc::XRowSet>& xTarget,
                                         const qvx::ODataAccessDescriptor& rSource,
                                         const rtl::Reference<dataaccess::ODataSource>& xSource)
    : ODatabaseImportExport(rSource, xSource), m_xTarget(xTarget)
{
}

bool ORowSetImportExport::appendRows()
{
    ExportRows aSource;
    if (!readRows(aSource, true))
        return false;
    // Target column (from 1) of each source column, 0 for none.
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(m_xTarget, orv::QUERY_THROW);
    const orv::Reference<qdbc::XResultSetUpdate> xInsert(m_xTarget, orv::QUERY_THROW);
    const orv::Reference<qdbc::XRowUpdate> xValues(m_xTarget, orv::QUERY_THROW);
    orv::Reference<qdbc::XResultSetMetaData> xMeta = xSupplier->getMetaData();
    std::vector<sal_Int32> aTargets;
    bool bAnyMatch = false;
    for (const OUString& rName : aSource.aColumns)
    {
        sal_Int32 nTarget = 0;
        for (sal_Int32 i = 1; xMeta.is() && i <= xMeta->getColumnCount() && !nTarget; ++i)
            if (xMeta->getColumnLabel(i).equalsIgnoreAsciiCase(rName))
                nTarget = i;
        bAnyMatch = bAnyMatch || nTarget != 0;
        aTargets.push_back(nTarget);
    }
    if (!bAnyMatch)
        return false;
    for (const auto& rRow : aSource.aRows)
    {
        xInsert->moveToInsertRow();
        for (size_t i = 0; i < rRow.size(); ++i)
        {
            if (!aTargets[i])
                continue;
            if (rRow[i])
                xValues->updateString(aTargets[i], *rRow[i]);
            else
                xValues->updateNull(aTargets[i]);
        }
        xInsert->insertRow();
    }
    xInsert->moveToCurrentRow();
    return true;
}

} // namespace dared
