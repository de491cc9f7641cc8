// Writes a spreadsheet document as an OpenDocument spreadsheet package: content.xml with the
// sheets (runs of empty rows and cells as repeats), their cells' values, texts and formulas with
// the results they hold, the formatting of cells, rows and columns, notes, the hidden sheets'
// table style, the null date and the database ranges, through storagekit's zip package (which
// adds the mimetype entry and the manifest). libxml2's writer escapes the text; what the file
// had and the model does not use (styles, font faces, notes, other streams) goes back as it
// was read.
#include <sheetkit/sheetmodel.hxx>

#include <basetools/date.hxx>
#include <storagekit/zipstorage.hxx>

#include <libxml/xmlwriter.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

namespace sheetkit
{
namespace
{

// content() defines a style of this name unless the document already holds one, so writeTable()
// can name it without checking. It must keep matching the name that files written earlier carry,
// since content() recognises a kept one by this text.
constexpr char HIDDEN_TABLE_STYLE[] = "ta_hidden";

// A view need not end in a null, so the length goes along explicitly. The result is copied into
// the std::string before the temporaries that own the bytes are gone.
std::string utf8(std::u16string_view s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size())).toUtf8().getStr();
}

} // namespace

// Tries 15, 16 and then 17 significant digits and stops at the first text that reads back as the
// same double. So 0.1 stays "0.1", while the sum 0.1 + 0.2 needs all 17 digits and becomes
// "0.30000000000000004". For a finite double 17 digits are enough, so the last try needs no
// fallback.
std::string shortestNumberText(double f)
{
    // The longest finite result has 24 characters, such as -1.7976931348623157e+308, so it fits
    // with its terminating null.
    char aBuffer[32];
    for (int nDigits = 15; nDigits <= 17; ++nDigits)
    {
        std::snprintf(aBuffer, sizeof aBuffer, "%.*g", nDigits, f);
        if (std::strtod(aBuffer, nullptr) == f)
            break;
    }
    return aBuffer;
}

namespace
{

// Days from the null date as "YYYY-MM-DD" with the time of day when it has one.
std::string dateText(const DocumentData& rDoc, double fSerial)
{
    // floor, not truncation, so that a serial before the null date still has a time counted
    // forward from midnight: -0.25 is day -1 with 0.75 of a day left, 18:00.
    const double fDays = std::floor(fSerial);
    const Date aDate =
        Date(rDoc.nullDay, rDoc.nullMonth, sal_uInt16(rDoc.nullYear)) + sal_Int64(fDays);
    char aBuffer[48];
    std::snprintf(aBuffer, sizeof aBuffer, "%04u-%02u-%02u", unsigned(aDate.GetYear()),
                  unsigned(aDate.GetMonth()), unsigned(aDate.GetDay()));
    std::string aText = aBuffer;
    // The time is kept to the whole second. A serial of 2.0 leaves 0 seconds and gives the date
    // alone; 2.75 leaves 64800 and adds "T18:00:00".
    const long nSeconds = std::lround((fSerial - fDays) * 86400.0);
    if (nSeconds > 0 && nSeconds < 86400)
    {
        // The seconds of the day are split by division: 45296 gives 12 hours, 754 % 60 = 34
        // minutes and 56 seconds.
        std::snprintf(aBuffer, sizeof aBuffer, "T%02ld:%02ld:%02ld", nSeconds / 3600,
                      nSeconds / 60 % 60, nSeconds % 60);
        aText += aBuffer;
    }
    return aText;
}

// A fraction of a day as a duration, "PT12H30M15S" (negative with a leading "-").
std::string durationText(double fDays)
{
    // The sign comes off first, since floor on a negative number would round the hours away from
    // zero. Hours are not folded into days: 1.5 becomes "PT36H00M0S" and -0.5 becomes
    // "-PT12H00M0S".
    const bool bNegative = fDays < 0;
    const double fSeconds = std::fabs(fDays) * 86400.0;
    const double fHours = std::floor(fSeconds / 3600);
    const double fMinutes = std::floor((fSeconds - fHours * 3600) / 60);
    // What is left after hours and minutes may have a fraction, which shortestNumberText() keeps,
    // unlike the whole seconds of dateText().
    const double fRest = fSeconds - fHours * 3600 - fMinutes * 60;
    char aBuffer[64];
    std::snprintf(aBuffer, sizeof aBuffer, "%sPT%.0fH%02.0fM%sS", bNegative ? "-" : "", fHours,
                  fMinutes, shortestNumberText(fRest).c_str());
    return aBuffer;
}

// A sheet name as cell addresses write it: quoted when it holds more than letters, digits and
// underscores, a quote doubled.
std::string sheetReference(std::u16string_view aName)
{
    // An empty name counts as not plain and comes out as two quotes. The test knows ASCII letters
    // alone, so a name with an accented letter is quoted too. Bob's becomes 'Bob''s'.
    bool bPlain = !aName.empty();
    for (char16_t c : aName)
        bPlain &=
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (bPlain)
        return utf8(aName);
    std::u16string aQuoted = u"'";
    for (char16_t c : aName)
        aQuoted += c == u'\'' ? std::u16string(u"''") : std::u16string(1, c);
    return utf8(aQuoted + u"'");
}

// Owns a libxml2 text writer and the memory buffer it fills, and streams the document front to
// back. Nothing written can be changed later, and the buffer only grows, so one object serves one
// call of content(). The document is held by reference and must outlive the object.
class Writer
{
public:
    explicit Writer(const DocumentData& rDoc) : m_rDoc(rDoc)
    {
        m_pBuffer = xmlBufferCreate();
        m_pWriter = m_pBuffer ? xmlNewTextWriterMemory(m_pBuffer, 0) : nullptr;
        if (!m_pWriter)
            throw std::bad_alloc();
    }
    // The writer goes first: freeing it flushes what it still holds into the buffer, which must
    // therefore still exist.
    ~Writer()
    {
        if (m_pWriter)
            xmlFreeTextWriter(m_pWriter);
        if (m_pBuffer)
            xmlBufferFree(m_pBuffer);
    }
    // A copy would free the same two libxml2 objects a second time.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::string content();

private:
    void start(const char* pName) { check(xmlTextWriterStartElement(m_pWriter, x(pName))); }
    // Closes the innermost open element, so every start() needs its end() in the same nesting.
    // writeRepeat() leaves its element open for the caller to close.
    void end() { check(xmlTextWriterEndElement(m_pWriter)); }
    // Works only while the start tag is still open, that is after start() or another attribute and
    // before any text, raw XML or child element. Later libxml2 reports an error and check()
    // throws.
    void attribute(const char* pName, const std::string& rValue)
    {
        check(xmlTextWriterWriteAttribute(m_pWriter, x(pName), x(rValue.c_str())));
    }
    // Nothing is escaped here, so the string must be well-formed in itself and use prefixes
    // declared on the root element. An empty string is skipped and leaves an open start tag as it
    // is.
    void raw(const std::string& rXml)
    {
        if (!rXml.empty())
            check(xmlTextWriterWriteRaw(m_pWriter, x(rXml.c_str())));
    }
    void text(const std::string& rText)
    {
        check(xmlTextWriterWriteString(m_pWriter, x(rText.c_str())));
    }
    static const xmlChar* x(const char* p) { return reinterpret_cast<const xmlChar*>(p); }
    // libxml2's writer functions answer a negative number on failure. Throwing at the first one
    // keeps a half-written document from being returned.
    static void check(int nResult)
    {
        if (nResult < 0)
            throw std::runtime_error("the spreadsheet's content cannot be written");
    }

    std::set<std::string> unusedDerivedStyles() const;
    void writeRepeat(const char* pName, const char* pRepeat, sal_Int64 nCount);
    void writeTable(const SheetData& rSheet);
    void writeColumns(const SheetData& rSheet);
    void writeLineAttributes(const LineRun& rRun);
    void writeStyledCells(const LineRun& rRun, sal_Int32 nFrom, sal_Int32 nTo);
    void writeRowRun(const LineRun& rRun, sal_Int32 nCount);
    void writeContentRow(const LineRun& rRun, const std::map<sal_Int32, CellData>& rCells);
    void writeCell(const CellData& rCell);
    void writeValue(const CellData& rCell);
    void writeParagraphs(std::u16string_view aText);
    void writeDatabaseRanges();

    const DocumentData& m_rDoc;
    xmlBufferPtr m_pBuffer = nullptr;
    xmlTextWriterPtr m_pWriter = nullptr;
};

// The order of the parts is the one the OpenDocument schema prescribes: font faces, automatic
// styles, then the body with calculation settings, sheets, named expressions and database ranges.
// Moving a block can make the result invalid though it is still well-formed XML.
std::string Writer::content()
{
    check(xmlTextWriterStartDocument(m_pWriter, nullptr, "UTF-8", nullptr));
    start("office:document-content");
    static constexpr std::pair<const char*, const char*> OWN_NAMESPACES[] = {
        {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
        {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
        {"of", "urn:oasis:names:tc:opendocument:xmlns:of:1.2"}};
    std::set<std::string> aPrefixes;
    for (const auto& [pPrefix, pUri] : OWN_NAMESPACES)
    {
        attribute((std::string("xmlns:") + pPrefix).c_str(), pUri);
        aPrefixes.insert(pPrefix);
    }
    // The document's own prefixes are declared for the XML pieces that go back through raw(). A
    // prefix already declared above is passed over, because XML does not allow the same attribute
    // twice on an element.
    for (const auto& [rPrefix, rUri] : m_rDoc.namespaces)
        if (aPrefixes.insert(rPrefix).second)
            attribute(("xmlns:" + rPrefix).c_str(), rUri);
    attribute("office:version", "1.2");
    if (!m_rDoc.fontFaces.empty())
    {
        start("office:font-face-decls");
        raw(m_rDoc.fontFaces);
        end();
    }
    start("office:automatic-styles");
    bool bHiddenStyleKept = false;
    const std::set<std::string> aUnused = unusedDerivedStyles();
    for (const StyleEntry& rStyle : m_rDoc.automaticStyles)
    {
        bHiddenStyleKept |= rStyle.name == HIDDEN_TABLE_STYLE;
        if (!aUnused.count(rStyle.name))
            raw(rStyle.xml);
    }
    if (!bHiddenStyleKept)
    {
        start("style:style");
        attribute("style:name", HIDDEN_TABLE_STYLE);
        attribute("style:family", "table");
        start("style:table-properties");
        attribute("table:display", "false");
        end();
        end();
    }
    end();
    start("office:body");
    start("office:spreadsheet");
    // 1899-12-30 is the format's default null date, so the settings element is needed only for
    // another one, such as 1904-01-01. dateText() counts from the same three fields, which keeps
    // the dates and this setting in step.
    if (m_rDoc.nullDay != 30 || m_rDoc.nullMonth != 12 || m_rDoc.nullYear != 1899)
    {
        char aDate[32];
        std::snprintf(aDate, sizeof aDate, "%04d-%02u-%02u", int(m_rDoc.nullYear),
                      unsigned(m_rDoc.nullMonth), unsigned(m_rDoc.nullDay));
        start("table:calculation-settings");
        start("table:null-date");
        attribute("table:date-value", aDate);
        end();
        end();
    }
    raw(m_rDoc.keptBeforeSheets);
    for (const SheetData& rSheet : m_rDoc.sheets)
        writeTable(rSheet);
    raw(m_rDoc.namedExpressions);
    writeDatabaseRanges();
    raw(m_rDoc.keptAfterRanges);
    end();
    end();
    end();
    check(xmlTextWriterEndDocument(m_pWriter));
    // The writer keeps output back in a buffer of its own. Without the flush the end of the
    // document could be missing from m_pBuffer when it is copied below.
    check(xmlTextWriterFlush(m_pWriter));
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(m_pBuffer)),
                       std::size_t(xmlBufferLength(m_pBuffer)));
}

// The cell styles made here that no cell, row or column names any longer (a range formatted
// twice leaves the first style behind).
std::set<std::string> Writer::unusedDerivedStyles() const
{
    // Starts with every derived name and strikes out those still in use. Erasing a name that is
    // not in the set, an empty one or a style from the file, does nothing, so no check is needed
    // before it.
    std::set<std::string> aUnused;
    for (const auto& [rChange, rName] : m_rDoc.derivedStyles)
        aUnused.insert(rName);
    for (const SheetData& rSheet : m_rDoc.sheets)
    {
        for (const auto& [nRow, rCells] : rSheet.rows)
            for (const auto& [nColumn, rCell] : rCells)
                aUnused.erase(rCell.style);
        for (const LineRun& rRun : rSheet.rowRuns)
        {
            aUnused.erase(rRun.defaultCellStyle);
            for (const auto& [nCount, rStyle] : rRun.cellStyles)
                aUnused.erase(rStyle);
        }
        for (const LineRun& rRun : rSheet.columns)
            aUnused.erase(rRun.defaultCellStyle);
    }
    return aUnused;
}

// Opens the element and leaves it open, so that the caller can add attributes and then call end().
// A count of 1 is the format's default and is left out. A count of 0 would still write one
// element, so callers test for it first.
void Writer::writeRepeat(const char* pName, const char* pRepeat, sal_Int64 nCount)
{
    start(pName);
    if (nCount > 1)
        attribute(pRepeat, std::to_string(nCount));
}

void Writer::writeTable(const SheetData& rSheet)
{
    start("table:table");
    attribute("table:name", utf8(rSheet.name));
    // The file's table style where it still says whether the sheet shows.
    if (!rSheet.tableStyle.empty() && rSheet.tableStyleHides != rSheet.visible)
        attribute("table:style-name", rSheet.tableStyle);
    else if (!rSheet.visible)
        attribute("table:style-name", HIDDEN_TABLE_STYLE);
    // These follow the name and perhaps the style, so they must not contain table:name or
    // table:style-name again.
    for (const auto& [rName, rValue] : rSheet.keptAttributes)
        attribute(rName.c_str(), rValue);
    raw(rSheet.keptHead);
    writeColumns(rSheet);
    bool bRowWritten = false;
    auto itContent = rSheet.rows.begin();
    // Moves past rows whose cell map is empty, so that they count as empty rows. Calling it again
    // without consuming a row changes nothing, which lets the loop ask twice in one turn.
    auto nextContent = [&]
    {
        while (itContent != rSheet.rows.end() && itContent->second.empty())
            ++itContent;
        return itContent != rSheet.rows.end();
    };
    // The file's row runs, broken where rows hold cells; then rows beyond them, unformatted.
    const LineRun aPlain;
    sal_Int32 nRow = 0;
    std::size_t nRun = 0;
    while (nRun < rSheet.rowRuns.size() || nextContent())
    {
        const bool bInRuns = nRun < rSheet.rowRuns.size();
        const LineRun& rRun = bInRuns ? rSheet.rowRuns[nRun] : aPlain;
        const sal_Int32 nEnd = bInRuns ? nRow + rRun.count : MAXROWCOUNT;
        if (nextContent() && itContent->first < nEnd)
        {
            // The empty rows before a row with cells go out as one repeated row. With no gap
            // nothing may be written, as a repeat of 0 would still be a row.
            if (itContent->first > nRow)
                writeRowRun(rRun, itContent->first - nRow);
            writeContentRow(rRun, itContent->second);
            nRow = itContent->first + 1;
            ++itContent;
            bRowWritten = true;
        }
        else if (bInRuns)
        {
            if (nEnd > nRow)
                writeRowRun(rRun, nEnd - nRow);
            nRow = nEnd;
            bRowWritten = true;
        }
        if (bInRuns && nRow >= nEnd)
            ++nRun;
    }
    // A table needs at least one row, so a sheet without runs or cells gets a single empty one.
    if (!bRowWritten)
        writeRowRun(aPlain, 1);
    raw(rSheet.keptTail);
    end();
}

void Writer::writeColumns(const SheetData& rSheet)
{
    // The table must be as wide as its last cell, and at least one column. The map is ordered, so
    // its last key is the rightmost cell: with a cell in column 4 the sheet has 5 columns, and
    // column runs covering 3 are followed by an unformatted repeat of 2.
    sal_Int32 nColumns = 1;
    for (const auto& [nRow, rCells] : rSheet.rows)
        if (!rCells.empty())
            nColumns = std::max(nColumns, rCells.rbegin()->first + 1);
    sal_Int32 nWritten = 0;
    for (const LineRun& rRun : rSheet.columns)
    {
        writeRepeat("table:table-column", "table:number-columns-repeated", rRun.count);
        writeLineAttributes(rRun);
        end();
        nWritten += rRun.count;
    }
    if (nWritten < nColumns)
    {
        writeRepeat("table:table-column", "table:number-columns-repeated", nColumns - nWritten);
        end();
    }
}

void Writer::writeLineAttributes(const LineRun& rRun)
{
    if (!rRun.style.empty())
        attribute("table:style-name", rRun.style);
    if (!rRun.defaultCellStyle.empty())
        attribute("table:default-cell-style-name", rRun.defaultCellStyle);
    if (!rRun.visibility.empty())
        attribute("table:visibility", rRun.visibility);
}

// The empty cells of columns nFrom to nTo - 1 (nTo -1: to the last styled one) with the styles
// the row's runs give them.
void Writer::writeStyledCells(const LineRun& rRun, sal_Int32 nFrom, sal_Int32 nTo)
{
    // nColumn is the column where the current run begins; each run is cut to the wanted range.
    // With runs of 3 and 4 columns, nFrom 2 and nTo 5, the first gives one cell (column 2) and the
    // second two (3 and 4).
    sal_Int32 nColumn = 0;
    for (const auto& [nCount, rStyle] : rRun.cellStyles)
    {
        const sal_Int32 nStart = std::max(nColumn, nFrom);
        const sal_Int32 nStop = nTo < 0 ? nColumn + nCount : std::min(nColumn + nCount, nTo);
        if (nStop > nStart)
        {
            writeRepeat("table:table-cell", "table:number-columns-repeated", nStop - nStart);
            if (!rStyle.empty())
                attribute("table:style-name", rStyle);
            end();
        }
        nColumn += nCount;
    }
    // Columns past the last run are filled with unstyled cells, so that the cell at nTo lands in
    // its column. With nTo -1 the condition is false and nothing trails.
    if (nTo > std::max(nColumn, nFrom))
    {
        writeRepeat("table:table-cell", "table:number-columns-repeated",
                    nTo - std::max(nColumn, nFrom));
        end();
    }
}

void Writer::writeRowRun(const LineRun& rRun, sal_Int32 nCount)
{
    writeRepeat("table:table-row", "table:number-rows-repeated", nCount);
    writeLineAttributes(rRun);
    // A row needs a cell, and without styles writeStyledCells() writes none.
    if (rRun.cellStyles.empty())
    {
        start("table:table-cell");
        end();
    }
    writeStyledCells(rRun, 0, -1);
    end();
}

// Relies on the map's column order: cells carry no column number in the file, so their place
// follows from what was written before them. Each gap is filled first, and after the last cell
// come the remaining styled columns. The row is not repeated, as its cells are its own.
void Writer::writeContentRow(const LineRun& rRun, const std::map<sal_Int32, CellData>& rCells)
{
    start("table:table-row");
    writeLineAttributes(rRun);
    sal_Int32 nNextColumn = 0;
    for (const auto& [nColumn, rCell] : rCells)
    {
        if (nColumn > nNextColumn)
            writeStyledCells(rRun, nNextColumn, nColumn);
        writeCell(rCell);
        nNextColumn = nColumn + 1;
    }
    writeStyledCells(rRun, nNextColumn, -1);
    end();
}

// Writes attributes alone, so writeCell() has to call it before any child element. A string gets
// just its type; its characters follow as paragraphs.
void Writer::writeValue(const CellData& rCell)
{
    switch (rCell.valueType)
    {
    case ValueType::None:
        return;
    case ValueType::Float:
    case ValueType::Percentage:
    case ValueType::Currency:
        attribute("office:value-type", rCell.valueType == ValueType::Float        ? "float"
                                       : rCell.valueType == ValueType::Percentage ? "percentage"
                                                                                  : "currency");
        attribute("office:value", shortestNumberText(rCell.value));
        return;
    case ValueType::Date:
        attribute("office:value-type", "date");
        attribute("office:date-value", dateText(m_rDoc, rCell.value));
        return;
    case ValueType::Time:
        attribute("office:value-type", "time");
        attribute("office:time-value", durationText(rCell.value));
        return;
    case ValueType::Boolean:
        attribute("office:value-type", "boolean");
        attribute("office:boolean-value", rCell.value != 0 ? "true" : "false");
        return;
    case ValueType::String:
        attribute("office:value-type", "string");
        return;
    }
}

void Writer::writeCell(const CellData& rCell)
{
    // A cell hidden under a merged one is still written, under the other element name, so that the
    // cells after it keep their columns.
    start(rCell.covered ? "table:covered-table-cell" : "table:table-cell");
    if (!rCell.style.empty())
        attribute("table:style-name", rCell.style);
    if (!rCell.validation.empty())
        attribute("table:content-validation-name", rCell.validation);
    if (rCell.columnsSpanned > 1)
        attribute("table:number-columns-spanned", std::to_string(rCell.columnsSpanned));
    if (rCell.rowsSpanned > 1)
        attribute("table:number-rows-spanned", std::to_string(rCell.rowsSpanned));
    if (rCell.kind == CellKind::Formula)
        attribute("table:formula", utf8(rCell.formula));
    writeValue(rCell);
    // The flag decides: XML that is still held for a note the cell no longer has is not written.
    if (rCell.annotation && !rCell.annotationXml.empty())
        raw(rCell.annotationXml);
    raw(rCell.shapesXml);
    if (!rCell.text.empty())
        writeParagraphs(rCell.text);
    end();
}

// A paragraph a line; tabs and runs of spaces as their elements, so that readers keep them.
void Writer::writeParagraphs(std::u16string_view aText)
{
    std::size_t nStart = 0;
    // The comparison includes the end, so that text ending in a line break gets its last, empty
    // paragraph: "a" and a break give two paragraphs. Empty text would give one.
    while (nStart <= aText.size())
    {
        const std::size_t nEnd = std::min(aText.find(u'\n', nStart), aText.size());
        start("text:p");
        std::u16string aRun;
        for (std::size_t i = nStart; i < nEnd; ++i)
        {
            const char16_t c = aText[i];
            // Readers collapse white space, so a space at the start of a line or after another
            // space needs an element. The first space after a word stays a plain character: "a",
            // three spaces and "b" become "a ", a text:s with a count of 2, and "b".
            const bool bSpaceRun = c == u' ' && (i == nStart || aText[i - 1] == u' ');
            if (c != u'\t' && !bSpaceRun)
            {
                aRun += c;
                continue;
            }
            // The characters gathered so far go out before the element, or they would end up
            // behind it.
            text(utf8(aRun));
            aRun.clear();
            if (c == u'\t')
            {
                start("text:tab");
                end();
                continue;
            }
            std::size_t nSpaces = 1;
            // Leaves i on the last space of the run, so that the outer loop goes on with the
            // character after it.
            while (i + 1 < nEnd && aText[i + 1] == u' ')
                ++i, ++nSpaces;
            start("text:s");
            if (nSpaces > 1)
                attribute("text:c", std::to_string(nSpaces));
            end();
        }
        text(utf8(aRun));
        end();
        nStart = nEnd + 1;
    }
}

void Writer::writeDatabaseRanges()
{
    if (m_rDoc.databaseRanges.empty())
        return;
    start("table:database-ranges");
    for (const DatabaseRangeData& r : m_rDoc.databaseRanges)
    {
        // r.sheet is an index into the sheets; at() throws for one outside them. The reference is
        // used for both corners of the address, so the name is quoted by the same rule in each.
        const std::string aSheet =
            sheetReference(m_rDoc.sheets.at(std::size_t(r.sheet)).name) + ".";
        start("table:database-range");
        attribute("table:name", utf8(r.name));
        attribute("table:target-range-address", aSheet + utf8(cellName(r.startColumn, r.startRow)) +
                                                    ":" + aSheet +
                                                    utf8(cellName(r.endColumn, r.endRow)));
        if (!r.containsHeader)
            attribute("table:contains-header", "false");
        end();
    }
    end();
}

} // namespace

std::vector<sal_uInt8> writeSpreadsheet(const DocumentData& rDoc)
{
    // The content is complete before the package is created, so a failure in the writer throws
    // before any storage exists.
    const std::string aContent = Writer(rDoc).content();
    auto pStorage = QotZipStorage::CreateEmpty();
    pStorage->SetMediaType(u"application/vnd.oasis.opendocument.spreadsheet");
    QotZipStream* pStream = pStorage->OpenStreamElement(
        u"content.xml", QotElementMode::WRITE | QotElementMode::TRUNCATE);
    pStream->SetMediaType(u"text/xml");
    pStream->Write(aContent.data(), sal_Size(aContent.size()));
    for (const auto& [rName, rBytes] : rDoc.keptStreams)
    {
        QotZipStream* pKept =
            pStorage->OpenStreamElement(rtl::OUString::fromUtf8(rName.c_str()),
                                        QotElementMode::WRITE | QotElementMode::TRUNCATE);
        pKept->SetMediaType(u"text/xml");
        pKept->Write(rBytes.data(), sal_Size(rBytes.size()));
    }
    return pStorage->GetBytes();
}

} // namespace sheetkit
