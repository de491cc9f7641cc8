// Reads the sheets, cells, number format types, database ranges and the null date of an
// OpenDocument spreadsheet. Outside input: no document type declarations (so no entities,
// internal or external), no network, and every repeat count is held against the sheet's grid
// and the limits before anything is materialised.
#include <sheetkit/sheetmodel.hxx>

#include "odfxml.hxx"

#include <basetools/date.hxx>
#include <osl/filecontents.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <storagekit/packagexml.hxx>
#include <storagekit/zipstorage.hxx>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

namespace sheetkit
{

namespace NumberFormat = com::tav::quor::util::NumberFormat;

// Rows and cells are both stored sparsely, so nullptr is the normal answer for a plain empty cell,
// even one that has a style. The pointer refers to the sheet's own storage and stays good only
// while that entry does.
const CellData* SheetData::find(sal_Int32 nColumn, sal_Int32 nRow) const
{
    auto itRow = rows.find(nRow);
    if (itRow == rows.end())
        return nullptr;
    auto itCell = itRow->second.find(nColumn);
    return itCell == itRow->second.end() ? nullptr : &itCell->second;
}

namespace
{

// The run that holds position n, and where it starts; nullptr past the runs.
const LineRun* runAt(const std::vector<LineRun>& rRuns, sal_Int32 n, sal_Int32& rStart)
{
    // The start is set on each path. Past the runs it ends up as the sum of all counts, so it
    // means something only when a run is returned.
    rStart = 0;
    for (const LineRun& rRun : rRuns)
    {
        // The end of a run is exclusive. With runs of 3 and 5 lines, position 4 is not below 3, so
        // the start moves to 3, and as 4 is below 8 the second run is returned with start 3.
        if (n < rStart + rRun.count)
            return &rRun;
        rStart += rRun.count;
    }
    return nullptr;
}

} // namespace

// Gives the style that the row's own cells name, taken from the style runs that readRow gathers.
// These also cover empty cells that have a style but no entry in the sheet's rows.
std::string rowCellStyle(const SheetData& rSheet, sal_Int32 nColumn, sal_Int32 nRow)
{
    sal_Int32 nStart = 0;
    const LineRun* pRow = runAt(rSheet.rowRuns, nRow, nStart);
    if (!pRow)
        return {};
    sal_Int32 nFirst = 0;
    // The run counts are widths, not positions, so the column where each run begins has to be
    // summed up on the way.
    for (const auto& [nCount, rStyle] : pRow->cellStyles)
    {
        if (nColumn < nFirst + nCount)
            return rStyle;
        nFirst += nCount;
    }
    // readRow drops a last run that has no style, so a column past the runs gets the same empty
    // answer that the run would have given.
    return {};
}

// Looks up the style from the nearest source to the farthest: the stored cell, the row's cell
// runs, the row's default, the column's default. The order matters, since each source is asked
// only when the ones before it give an empty name.
std::string effectiveCellStyle(const SheetData& rSheet, sal_Int32 nColumn, sal_Int32 nRow)
{
    if (const CellData* p = rSheet.find(nColumn, nRow); p && !p->style.empty())
        return p->style;
    // Needed besides the stored cell because readRow stores no entry for a cell that is empty but
    // styled; its style lives in the runs alone.
    if (std::string aStyle = rowCellStyle(rSheet, nColumn, nRow); !aStyle.empty())
        return aStyle;
    // Only there because runAt reports a start; the value is not used here, so both calls can
    // share the variable.
    sal_Int32 nStart = 0;
    if (const LineRun* pRow = runAt(rSheet.rowRuns, nRow, nStart);
        pRow && !pRow->defaultCellStyle.empty())
        return pRow->defaultCellStyle;
    const LineRun* pColumn = runAt(rSheet.columns, nColumn, nStart);
    return pColumn ? pColumn->defaultCellStyle : std::string();
}

namespace
{

using namespace odfxml;

// readDatabaseRanges compares the beginning of a range's name with this and marks a match as not
// defined by the user.
constexpr char16_t ANONYMOUS_RANGE_PREFIX[] = u"__Anonymous_Sheet_DB__";

// Takes nullptr as an empty text, so content pointers from libxml2 can be passed on without a
// check.
std::u16string fromUtf8(const char* p)
{
    if (!p)
        return {};
    rtl::OUString s = rtl::OUString::fromUtf8(p);
    return std::u16string(s.getStr(), std::size_t(s.getLength()));
}

// Converts to UTF-8, here for error messages and for the names of kept streams.
std::string narrow(const std::u16string& s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size())).toUtf8().getStr();
}

using XmlDoc = storagekit::PackageXml<SheetLoadError>;

// An element as the file wrote it, standing alone: copied into a document of its own, it
// declares the namespaces it uses, wherever the file declared them.
std::string serialized(const xmlNode* p)
{
    // The copy needs a document as its owner while it is written out. Once it is set as the root
    // element, freeing the document frees the copy as well, so it must not be freed on its own.
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> pDoc(xmlNewDoc(nullptr), xmlFreeDoc);
    xmlNode* pCopy = pDoc ? xmlDocCopyNode(const_cast<xmlNode*>(p), pDoc.get(), 1) : nullptr;
    if (!pCopy)
        throw std::bad_alloc();
    xmlDocSetRootElement(pDoc.get(), pCopy);
    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> pBuffer(xmlBufferCreate(), xmlBufferFree);
    // The two zeros mean no starting indent and no formatting. Added line breaks or indents would
    // become part of the content when the text is read again.
    if (!pBuffer || xmlNodeDump(pBuffer.get(), pDoc.get(), pCopy, 0, 0) < 0)
        throw std::bad_alloc();
    // The string takes its own copy of the bytes, as the buffer is freed when the function
    // returns.
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(pBuffer.get())),
                       std::size_t(xmlBufferLength(pBuffer.get())));
}

// Treats a missing attribute and an empty one alike. Callers that must tell them apart use attr
// itself.
std::string attrOrEmpty(const xmlNode* p, const char* pNs, const char* pName)
{
    return attr(p, pNs, pName).value_or("");
}

// The columns or rows merged cells span: 1 when not given; beyond the grid is refused.
sal_Int32 spanCount(const xmlNode* pCell, const char* pName, const char* pLines, sal_Int32 nMax)
{
    // Reads the attribute strictly: an empty text, trailing characters as in "3x", a number out of
    // range, 0 and a negative number all throw. As nMax is a sal_Int32, a value that passes fits
    // the cast at the end.
    const std::optional<std::string> v = attr(pCell, NS_TABLE, pName);
    if (!v)
        return 1;
    char* pEnd = nullptr;
    // strtoll does not clear errno on success, so a value left by an earlier call would otherwise
    // look like a failure here.
    errno = 0;
    const long long n = std::strtoll(v->c_str(), &pEnd, 10);
    if (v->empty() || *pEnd || errno || n < 1 || n > nMax)
        throw SheetLoadError(std::string("a cell spans \"") + *v + "\" " + pLines);
    return sal_Int32(n);
}

// An empty cell held all the same: merged, covered or validated.
bool isKeptEmpty(const CellData& rCell)
{
    // A cell with drawn shapes counts too. Notes are not asked for here, because readRow tests for
    // them beside this call.
    return rCell.covered || rCell.columnsSpanned > 1 || rCell.rowsSpanned > 1 ||
           !rCell.validation.empty() || !rCell.shapesXml.empty();
}

// Whether an element and all in it name their namespaces: one whose prefix the file left
// undeclared would mean another thing (a sheet, a row) where it is written again.
bool fullyNamespaced(const xmlNode* p)
{
    // Text, comments and the like have no namespace to name, so they never make an element fail.
    if (p->type != XML_ELEMENT_NODE)
        return true;
    if (!p->ns)
        return false;
    // An attribute without a prefix rightly has no namespace. libxml2 leaves an undeclared prefix
    // in the attribute's name, so a colon in a name without a namespace tells the two cases apart.
    for (const xmlAttr* a = p->properties; a; a = a->next)
        if (!a->ns && std::strchr(reinterpret_cast<const char*>(a->name), ':'))
            return false;
    // One undeclared prefix at any depth fails the whole element, since serialized writes the
    // element with all that is in it.
    for (const xmlNode* c = p->children; c; c = c->next)
        if (!fullyNamespaced(c))
            return false;
    return true;
}

// Tells the elements that describe columns and rows, which the sheet holds as runs and cells, from
// the others, which readTable keeps as text. A name missing from this list would have its element
// kept as text as well.
bool isLineElement(const xmlNode* c)
{
    for (const char* pName :
         {"table-column", "table-column-group", "table-header-columns", "table-columns",
          "table-row", "table-row-group", "table-header-rows", "table-rows"})
        if (is(c, NS_TABLE, pName))
            return true;
    return false;
}

// Adds count cells or lines of one style to runs, joined to the last run when it is alike.
void appendStyleRun(std::vector<std::pair<sal_Int32, std::string>>& rRuns, sal_Int32 nCount,
                    const std::string& rStyle)
{
    // Appending 2 cells of "a" and then 3 more of "a" leaves one run of 5. Neighbouring runs
    // therefore always differ in style, which lets readRow remove trailing unstyled cells by
    // dropping a single run.
    if (!rRuns.empty() && rRuns.back().second == rStyle)
        rRuns.back().first += nCount;
    else
        rRuns.emplace_back(nCount, rStyle);
}

// Visits the direct child elements in file order, skipping text and comments; a null parent has
// none. A return inside the callback ends the work on that child only, and the callback must leave
// the child linked, because its next pointer is read afterwards.
template <class F> void forChildren(const xmlNode* p, F&& f)
{
    for (xmlNode* c = p ? p->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            f(c);
}

// A repeat count: 1 when absent; a value that is no positive number is refused.
sal_Int64 repeatCount(const xmlNode* p, const char* pName)
{
    // Sets no upper limit of its own, unlike spanCount: the callers compare the count with the
    // rows or columns of the grid.
    auto v = attr(p, NS_TABLE, pName);
    if (!v)
        return 1;
    char* pEnd = nullptr;
    errno = 0;
    const long long n = std::strtoll(v->c_str(), &pEnd, 10);
    // No digits at all, as in "" or "abc", leaves the end pointer at the start. "4x" leaves it at
    // the x, and "0" and "-2" fail the last test.
    if (pEnd == v->c_str() || *pEnd || errno == ERANGE || n < 1)
        throw SheetLoadError(std::string("table:") + pName + " \"" + *v + "\" is no count");
    return n;
}

// The lookup tables that cell and table reading depends on, filled from styles.xml first and
// content.xml second. A later data style of the same name replaces the earlier one.
struct Styles
{
    std::map<std::string, sal_Int16> dataStyles;      // data style -> format type
    std::map<std::string, std::string> cellDataStyle; // cell style -> data style name
    std::map<std::string, std::string> cellParent;    // cell style -> parent style
    // Only hidden styles are entered, so being in the map is already the answer and readTable just
    // counts.
    std::map<std::string, bool> tableHidden;          // table style -> hidden

    // Follows the cell style and then its parents until one names a known data style. The name is
    // taken by value because the loop replaces it with the parent's at each step.
    std::optional<sal_Int16> formatOfCellStyle(std::string aStyle) const
    {
        // The depth limit ends a chain that loops: with "a" as parent of "b" and "b" as parent of
        // "a", the search stops after 16 steps and reports no format.
        for (int nDepth = 0; nDepth < 16 && !aStyle.empty(); ++nDepth)
        {
            auto it = cellDataStyle.find(aStyle);
            // A data style name that was not found among the data styles does not end the search;
            // the parent is still asked.
            if (it != cellDataStyle.end())
            {
                auto itType = dataStyles.find(it->second);
                if (itType != dataStyles.end())
                    return itType->second;
            }
            auto itParent = cellParent.find(aStyle);
            if (itParent == cellParent.end())
                break;
            aStyle = itParent->second;
        }
        return std::nullopt;
    }
};

sal_Int16 dataStyleType(const xmlNode* p)
{
    // The parts are collected before the element's own name is looked at, as a date style needs to
    // know about times and a number style about exponents and fractions.
    bool bScientific = false, bFraction = false, bTime = false;
    forChildren(p,
                [&](const xmlNode* c)
                {
                    bScientific |= is(c, NS_NUMBER, "scientific-number");
                    bFraction |= is(c, NS_NUMBER, "fraction");
                    bTime |= is(c, NS_NUMBER, "hours") || is(c, NS_NUMBER, "minutes") ||
                             is(c, NS_NUMBER, "seconds");
                });
    if (is(p, NS_NUMBER, "currency-style"))
        return NumberFormat::CURRENCY;
    if (is(p, NS_NUMBER, "percentage-style"))
        return NumberFormat::PERCENT;
    // A date style that shows hours, minutes or seconds is a date with time: year, month, day and
    // hours give DATETIME, the first three alone give DATE.
    if (is(p, NS_NUMBER, "date-style"))
        return bTime ? NumberFormat::DATETIME : NumberFormat::DATE;
    if (is(p, NS_NUMBER, "time-style"))
        return NumberFormat::TIME;
    if (is(p, NS_NUMBER, "boolean-style"))
        return NumberFormat::LOGICAL;
    if (is(p, NS_NUMBER, "text-style"))
        return NumberFormat::TEXT;
    // Reached by number styles and by any other element not named above. An exponent part wins
    // over a fraction when both are present.
    return bScientific ? NumberFormat::SCIENTIFIC
                       : (bFraction ? NumberFormat::FRACTION : NumberFormat::NUMBER);
}

void collectStyles(const xmlNode* pContainer, Styles& rStyles)
{
    forChildren(
        pContainer,
        [&](const xmlNode* p)
        {
            // Styles are found by name, so one without a name cannot be referred to and is passed
            // over.
            auto aName = attr(p, NS_STYLE, "name");
            if (!aName)
                return;
            // Data styles are recognised by their namespace alone, which covers number, currency,
            // date and the other kinds in one test; dataStyleType sorts them out.
            if (p->ns && std::strcmp(reinterpret_cast<const char*>(p->ns->href), NS_NUMBER) == 0)
            {
                rStyles.dataStyles[*aName] = dataStyleType(p);
                return;
            }
            if (!is(p, NS_STYLE, "style"))
                return;
            const std::string aFamily = attr(p, NS_STYLE, "family").value_or("");
            if (aFamily == "table-cell")
            {
                // An entry is made only when the attribute is there. A missing entry is what sends
                // formatOfCellStyle on to the parent style.
                if (auto d = attr(p, NS_STYLE, "data-style-name"))
                    rStyles.cellDataStyle[*aName] = *d;
                if (auto parent = attr(p, NS_STYLE, "parent-style-name"))
                    rStyles.cellParent[*aName] = *parent;
            }
            else if (aFamily == "table")
            {
                forChildren(p,
                            [&](const xmlNode* c)
                            {
                                // A missing display attribute counts as shown, so only an explicit
                                // "false" hides the tables of this style.
                                if (is(c, NS_STYLE, "table-properties") &&
                                    attr(c, NS_TABLE, "display").value_or("true") == "false")
                                    rStyles.tableHidden[*aName] = true;
                            });
            }
        });
}

// Called once for each of the two XML files with the same Styles, so that automatic styles of the
// content can find parents defined in styles.xml.
void collectAllStyles(const xmlNode* pRoot, Styles& rStyles)
{
    forChildren(pRoot,
                [&](const xmlNode* p)
                {
                    if (is(p, NS_OFFICE, "styles") || is(p, NS_OFFICE, "automatic-styles"))
                        collectStyles(p, rStyles);
                });
}

// The text of a cell's paragraphs as shown, paragraphs joined by line feeds; notes are not
// part of it.
void appendText(const xmlNode* p, std::u16string& rOut)
{
    // Elements without a case of their own, such as spans and links, are entered recursively, so
    // their inner text ends up in its place in reading order.
    for (const xmlNode* c = p->children; c; c = c->next)
    {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
        {
            rOut += fromUtf8(reinterpret_cast<const char*>(c->content));
            continue;
        }
        // Skipping the note here keeps its words out of the cell's text; readCell keeps the note
        // separately.
        if (c->type != XML_ELEMENT_NODE || is(c, NS_OFFICE, "annotation"))
            continue;
        if (is(c, NS_TEXT, "s"))
        {
            // Bounded: a space run longer than a line of text is a damaged count.
            const long n = std::strtol(attr(c, NS_TEXT, "c").value_or("1").c_str(), nullptr, 10);
            // A missing count gives 1 space, as do 0, a negative number and a text that is no
            // number; 5000 gives 1024.
            rOut.append(std::size_t(std::clamp(n, 1L, 1024L)), u' ');
        }
        else if (is(c, NS_TEXT, "tab"))
            rOut += u'\t';
        else if (is(c, NS_TEXT, "line-break"))
            rOut += u'\n';
        else
            appendText(c, rOut);
    }
}

// Gives a number only if the whole text is one: "12.5" passes, while "12.5x", "inf" and "1e999" do
// not. With no number, readCell falls back on the cell's shown text.
std::optional<double> parseNumber(const std::optional<std::string>& v)
{
    if (!v || v->empty())
        return std::nullopt;
    char* pEnd = nullptr;
    const double d = std::strtod(v->c_str(), &pEnd);
    if (*pEnd || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// "PT12H30M15.5S" (also with days, or negative) as a fraction of a day.
std::optional<double> parseDuration(const std::string& s)
{
    // In the example 12 hours give 0.5, 30 minutes 0.020833 and 15.5 seconds 0.000179, in all
    // about 0.521013 of a day.
    std::size_t i = 0;
    bool bNegative = false;
    if (i < s.size() && s[i] == '-')
    {
        bNegative = true;
        ++i;
    }
    if (i >= s.size() || s[i] != 'P')
        return std::nullopt;
    ++i;
    double fDays = 0;
    bool bTime = false, bAny = false;
    while (i < s.size())
    {
        // The T adds nothing itself but changes the meaning of M, which stands for minutes only
        // after it.
        if (s[i] == 'T')
        {
            bTime = true;
            ++i;
            continue;
        }
        char* pEnd = nullptr;
        const double n = std::strtod(s.c_str() + i, &pEnd);
        const std::size_t nEnd = std::size_t(pEnd - s.c_str());
        // Each number must be followed by a unit letter, so "PT5" is refused, as is a unit without
        // a number. A sign is accepted only in front of the P, not on a single part.
        if (nEnd == i || nEnd >= s.size() || !std::isfinite(n) || n < 0)
            return std::nullopt;
        switch (s[nEnd])
        {
        case 'D':
            fDays += n;
            break;
        case 'H':
            fDays += n / 24;
            break;
        case 'M':
            // Before the T an M means months, which have no fixed length in days. Years end in the
            // default case for want of a unit here.
            if (!bTime)
                return std::nullopt;
            fDays += n / 1440;
            break;
        case 'S':
            fDays += n / 86400;
            break;
        default:
            return std::nullopt;
        }
        bAny = true;
        i = nEnd + 1;
    }
    // "P" and "PT" name no amount and are refused instead of being read as zero.
    if (!bAny)
        return std::nullopt;
    return bNegative ? -fDays : fDays;
}

// The serial holds whole days plus the time as a fraction of a day. hasTime only helps readCell to
// choose between a date and a date with time format.
struct DateValue
{
    double serial;
    bool hasTime;
};

// "YYYY-MM-DD" with an optional "THH:MM:SS[.fff]", as days from the null date.
std::optional<DateValue> parseDate(const std::string& s, const Date& rNullDate)
{
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, nUsed = 0;
    double ss = 0;
    // The %n stores how many characters were used and does not add to the result, so 3 means that
    // year, month and day were all read.
    if (std::sscanf(s.c_str(), "%5d-%2d-%2d%n", &y, &m, &d, &nUsed) != 3)
        return std::nullopt;
    const Date aDate{sal_uInt16(d), sal_uInt16(m), sal_uInt16(y)};
    if (y < 1 || y > 9999 || !aDate.IsValid())
        return std::nullopt;
    double fTime = 0;
    bool bHasTime = false;
    if (std::size_t(nUsed) < s.size())
    {
        int nTimeUsed = 0;
        // The time has to use up the rest of the text: the used counts plus the T must equal its
        // length, so "T06:00:00Z" is refused. Seconds may reach 60, which leaves room for a leap
        // second.
        if (s[std::size_t(nUsed)] != 'T' ||
            std::sscanf(s.c_str() + nUsed + 1, "%2d:%2d:%lf%n", &hh, &mm, &ss, &nTimeUsed) != 3 ||
            std::size_t(nUsed + 1 + nTimeUsed) != s.size() || hh > 23 || mm > 59 || ss < 0 ||
            ss >= 61)
            return std::nullopt;
        // For "T06:00:00" this is 21600 / 86400 = 0.25.
        fTime = (hh * 3600 + mm * 60 + ss) / 86400.0;
        // A time of exactly midnight counts as no time, so a date written with "T00:00:00" is
        // shown as a plain date unless its style says otherwise.
        bHasTime = fTime != 0;
    }
    // With a null date of 1899-12-30, "1900-01-01" becomes 2 and "1900-01-01T06:00:00" becomes
    // 2.25. Days before the null date are negative.
    return DateValue{double(aDate - rNullDate) + fTime, bHasTime};
}

// Fills a DocumentData in one go: readStyles first, where there is a styles.xml, then readContent
// once. It holds references to the limits and the document, so both must outlive it. After an
// exception the document is only partly filled and should be dropped.
class Reader
{
public:
    Reader(const LoadLimits& rLimits, DocumentData& rDoc) : m_rLimits(rLimits), m_rDoc(rDoc) {}

    void readStyles(const xmlNode* pRoot) { collectAllStyles(pRoot, m_aStyles); }
    void readContent(const xmlNode* pRoot);

private:
    void readTable(const xmlNode* pTable);
    void readRows(const xmlNode* pContainer, SheetData& rSheet, sal_Int32& rRow);
    void readRow(const xmlNode* pRow, SheetData& rSheet, sal_Int32& rRow);
    // Needs the styles and the null date in place already, as it turns dates into serial numbers
    // and styles into format types at once.
    CellData readCell(const xmlNode* pCell, bool& rFormatted) const;
    void readColumns(const xmlNode* pContainer, SheetData& rSheet, sal_Int32& rColumn);
    void keepAutomaticStyles(const xmlNode* pRoot);
    void readDatabaseRanges(const xmlNode* pRanges);
    void keepTableAttributes(const xmlNode* pTable, SheetData& rSheet) const;
    void readNullDate(const xmlNode* pSettings);
    void count(sal_uInt64 nCells, std::size_t nTextUnits);

    const LoadLimits& m_rLimits;
    DocumentData& m_rDoc;
    Styles m_aStyles;
    // Both totals run over all sheets of the document and are not reset between them, so the
    // limits apply to the document as a whole.
    sal_uInt64 m_nCells = 0;
    sal_uInt64 m_nTextUnits = 0;
};

// Has to be called before the cells are copied, as its exceptions are what stops a small file with
// large repeat counts from filling memory.
void Reader::count(sal_uInt64 nCells, std::size_t nTextUnits)
{
    m_nCells += nCells;
    // A text of 10 units in a cell repeated over 1000 columns and 50 rows adds 50000 cells and
    // 500000 units. The limit of 64 units per permitted cell holds for the sum, so a single cell
    // may be much longer.
    m_nTextUnits += nCells * nTextUnits;
    if (m_nCells > m_rLimits.nMaxFilledCells)
        throw SheetLoadError("the document fills more than " +
                             std::to_string(m_rLimits.nMaxFilledCells) + " cells");
    // Repeated text is copied into every cell it covers: bound the copies too.
    if (m_nTextUnits > m_rLimits.nMaxFilledCells * 64)
        throw SheetLoadError("the document's cells hold more text than can be loaded");
}

// A cell as the file keeps it: its content with the value type and number format type its
// value and style give, its style, note, validation and merging (rFormatted: it names a style
// of its own). A value that cannot be read leaves the cell its shown text.
CellData Reader::readCell(const xmlNode* pCell, bool& rFormatted) const
{
    CellData aCell;
    aCell.style = attrOrEmpty(pCell, NS_TABLE, "style-name");
    aCell.validation = attrOrEmpty(pCell, NS_TABLE, "content-validation-name");
    aCell.covered = is(pCell, NS_TABLE, "covered-table-cell");
    // Span attributes are read only on a cell that is not covered; a covered one keeps the
    // defaults of CellData.
    if (!aCell.covered)
    {
        aCell.columnsSpanned = spanCount(pCell, "number-columns-spanned", "columns", MAXCOLCOUNT);
        aCell.rowsSpanned = spanCount(pCell, "number-rows-spanned", "rows", MAXROWCOUNT);
    }
    rFormatted = !aCell.style.empty();
    bool bParagraph = false;
    forChildren(pCell,
                [&](const xmlNode* c)
                {
                    if (is(c, NS_TEXT, "p") || is(c, NS_TEXT, "h"))
                    {
                        // The line feed goes between paragraphs, not after them. It depends on a
                        // paragraph having been seen and not on the text so far, so an empty first
                        // paragraph still counts as a line.
                        if (bParagraph)
                            aCell.text += u'\n';
                        bParagraph = true;
                        appendText(c, aCell.text);
                    }
                    else if (is(c, NS_OFFICE, "annotation"))
                    {
                        aCell.annotation = true;
                        aCell.annotationXml = serialized(c);
                    }
                    else if (c->ns && c->ns->href &&
                             std::strcmp(reinterpret_cast<const char*>(c->ns->href), NS_DRAW) ==
                                 0 &&
                             fullyNamespaced(c))
                        aCell.shapesXml += serialized(c);
                });
    const std::optional<std::string> aType = attr(pCell, NS_OFFICE, "value-type");
    const std::optional<std::string> aFormula = attr(pCell, NS_TABLE, "formula");
    const std::optional<sal_Int16> aStyleFormat =
        m_aStyles.formatOfCellStyle(attr(pCell, NS_TABLE, "style-name").value_or(""));
    // Taken from the document on each call, which is right only because readContent reads the
    // calculation settings before any sheet.
    const Date aNullDate{m_rDoc.nullDay, m_rDoc.nullMonth, sal_uInt16(m_rDoc.nullYear)};

    std::optional<double> aValue;
    sal_Int16 nFormat = NumberFormat::NUMBER;
    // Comparing a missing type with a text is simply false, so inside these branches the type can
    // be read without a further check.
    if (aType == "float" || aType == "percentage" || aType == "currency")
    {
        aValue = parseNumber(attr(pCell, NS_OFFICE, "value"));
        // Set even if the number cannot be read. In that case the value stays unset and the end of
        // the method replaces this type by String.
        aCell.valueType = *aType == "percentage" ? ValueType::Percentage
                          : *aType == "currency" ? ValueType::Currency
                                                 : ValueType::Float;
        // The style decides before the value type does: a float cell whose style leads to a
        // percentage data style gets PERCENT. The type is used only if no data style was found.
        nFormat = aStyleFormat.value_or(*aType == "percentage" ? NumberFormat::PERCENT
                                        : *aType == "currency" ? NumberFormat::CURRENCY
                                                               : NumberFormat::NUMBER);
    }
    else if (aType == "date")
    {
        // An unreadable date leaves the value unset, and the cell then goes the way of a text.
        if (auto v = attr(pCell, NS_OFFICE, "date-value"))
            if (auto aDate = parseDate(*v, aNullDate))
            {
                aValue = aDate->serial;
                aCell.valueType = ValueType::Date;
                // The style's format is taken only if it contains the DATE bit, which a date with
                // time also has. Under a plain number style the serial would show as a bare
                // number, so the date's own form decides instead.
                nFormat = aStyleFormat && (*aStyleFormat & NumberFormat::DATE)
                              ? *aStyleFormat
                              : (aDate->hasTime ? NumberFormat::DATETIME : NumberFormat::DATE);
            }
    }
    else if (aType == "time")
    {
        // Unlike numbers and dates, a time keeps the TIME format whatever its style says.
        if (auto v = attr(pCell, NS_OFFICE, "time-value"))
            aValue = parseDuration(*v);
        if (aValue)
            aCell.valueType = ValueType::Time;
        nFormat = NumberFormat::TIME;
    }
    else if (aType == "boolean")
    {
        // Only the exact words "true" and "false" give a value, 1 or 0; anything else leaves the
        // shown text.
        const std::string v = attr(pCell, NS_OFFICE, "boolean-value").value_or("");
        if (v == "true" || v == "false")
            aValue = v == "true" ? 1.0 : 0.0;
        if (aValue)
            aCell.valueType = ValueType::Boolean;
        nFormat = NumberFormat::LOGICAL;
    }
    else if (aType == "string")
    {
        // An explicit string value replaces the text gathered from the paragraphs, so this has to
        // come after they are read.
        if (auto v = attr(pCell, NS_OFFICE, "string-value"))
            aCell.text = fromUtf8(v->c_str());
        aCell.valueType = ValueType::String;
        nFormat = NumberFormat::TEXT;
    }
    // The format chosen above counts only with a value. Texts, empty cells and formulas without a
    // readable number are all TEXT.
    aCell.formatType = aValue ? nFormat : NumberFormat::TEXT;
    if (aValue)
        aCell.value = *aValue;

    // A formula comes before everything else, and its last result stays in the value or the text.
    // Without a formula, a cell whose paragraphs are empty and which has no value type stays
    // Empty, while one typed as a string is Text even when it holds nothing.
    if (aFormula)
    {
        aCell.kind = CellKind::Formula;
        aCell.formula = fromUtf8(aFormula->c_str());
        // Tells which of the two results is meant: the value if one was read, otherwise the text.
        aCell.textResult = !aValue;
    }
    else if (aValue)
        aCell.kind = CellKind::Value;
    else if (aType || bParagraph)
        // A string cell, or a value that cannot be read: its shown text keeps what it holds.
        aCell.kind = aCell.text.empty() && !aType ? CellKind::Empty : CellKind::Text;
    // What is written back: a value only where one was read, and a text as a string.
    if (!aValue)
        aCell.valueType = aCell.kind == CellKind::Text || (aFormula && aType) ? ValueType::String
                                                                              : ValueType::None;
    return aCell;
}

// Reads one row element, which may stand for many equal rows. rRow comes in as the first of them,
// counted from 0, and goes out as the row after the last.
void Reader::readRow(const xmlNode* pRow, SheetData& rSheet, sal_Int32& rRow)
{
    const sal_Int64 nRepeat = repeatCount(pRow, "number-rows-repeated");
    if (rRow + nRepeat > MAXROWCOUNT)
        throw SheetLoadError("sheet \"" + narrow(rSheet.name) + "\": " + std::to_string(nRepeat) +
                             " rows from row " + std::to_string(rRow + 1) +
                             " run past the sheet's last row " + std::to_string(MAXROWCOUNT));
    // The cells are gathered once for the element and copied to each repeated row at the end, so
    // an error in the middle leaves no part of this row in the sheet.
    std::map<sal_Int32, CellData> aCells;
    LineRun aRun;
    aRun.count = sal_Int32(nRepeat);
    aRun.style = attrOrEmpty(pRow, NS_TABLE, "style-name");
    aRun.defaultCellStyle = attrOrEmpty(pRow, NS_TABLE, "default-cell-style-name");
    aRun.visibility = attrOrEmpty(pRow, NS_TABLE, "visibility");
    // Stays -1 while no cell has content or a style of its own; such a row does not widen the used
    // area.
    sal_Int32 nFormattedEnd = -1;
    sal_Int32 nColumn = 0;
    forChildren(pRow,
                [&](const xmlNode* c)
                {
                    if (!is(c, NS_TABLE, "table-cell") && !is(c, NS_TABLE, "covered-table-cell"))
                        return;
                    const sal_Int64 nCols = repeatCount(c, "number-columns-repeated");
                    if (nColumn + nCols > MAXCOLCOUNT)
                        throw SheetLoadError(
                            "sheet \"" + narrow(rSheet.name) + "\": " + std::to_string(nCols) +
                            " cells from column " + std::to_string(nColumn + 1) + " of row " +
                            std::to_string(rRow + 1) + " run past the sheet's last column " +
                            std::to_string(MAXCOLCOUNT));
                    bool bFormatted = false;
                    CellData aCell = readCell(c, bFormatted);
                    // Decides what is stored. The long repeats of empty cells that often fill a
                    // row up to the grid's edge store nothing, and neither do cells that are only
                    // styled, whose style goes into the runs below.
                    if (aCell.kind != CellKind::Empty || aCell.annotation || isKeptEmpty(aCell))
                    {
                        // Compares with the lines that are left, this cell's own included, so a
                        // merge that ends exactly on the last column or row is accepted.
                        if (aCell.columnsSpanned > MAXCOLCOUNT - nColumn ||
                            aCell.rowsSpanned > MAXROWCOUNT - rRow)
                            throw SheetLoadError(
                                "sheet \"" + narrow(rSheet.name) + "\": merged cells at " +
                                narrow(cellName(nColumn, rRow)) + " run past the sheet's grid");
                        // Counts the full block before the first copy is made: a cell repeated
                        // over 3 columns in a row repeated 4 times counts as 12.
                        count(sal_uInt64(nCols) * sal_uInt64(nRepeat), aCell.text.size());
                        for (sal_Int64 i = 0; i < nCols; ++i)
                            aCells[nColumn + sal_Int32(i)] = aCell;
                    }
                    // A style on an empty cell is enough to extend the used area. The end is
                    // inclusive: 3 cells from column 2 end at column 4.
                    if (bFormatted || aCell.kind != CellKind::Empty)
                        nFormattedEnd = nColumn + sal_Int32(nCols) - 1;
                    // Done for all cells, stored or not and styled or not. The runs carry no
                    // positions, so leaving one out would shift the styles of the cells after it.
                    appendStyleRun(aRun.cellStyles, sal_Int32(nCols), aCell.style);
                    nColumn += sal_Int32(nCols);
                });
    if (nFormattedEnd >= 0)
    {
        // The used end is a maximum over all rows read so far, with both indices inclusive.
        rSheet.usedEndColumn = std::max(rSheet.usedEndColumn, nFormattedEnd);
        rSheet.usedEndRow = std::max(rSheet.usedEndRow, rRow + sal_Int32(nRepeat) - 1);
    }
    // Rows with nothing to store get no entry at all, which find answers with nullptr.
    if (!aCells.empty())
        for (sal_Int64 i = 0; i < nRepeat; ++i)
            rSheet.rows[rRow + sal_Int32(i)] = aCells;
    // Unstyled cells after the last styled one say nothing.
    if (!aRun.cellStyles.empty() && aRun.cellStyles.back().second.empty())
        aRun.cellStyles.pop_back();
    // A run is added even for a row without cells, because runAt finds a row by adding up the
    // counts before it.
    rSheet.rowRuns.push_back(std::move(aRun));
    rRow += sal_Int32(nRepeat);
}

// Groups and header rows are entered at any depth and share one rRow, so the rows are numbered
// straight through in file order, whatever element they stand in.
void Reader::readRows(const xmlNode* pContainer, SheetData& rSheet, sal_Int32& rRow)
{
    forChildren(pContainer,
                [&](const xmlNode* c)
                {
                    if (is(c, NS_TABLE, "table-row"))
                        readRow(c, rSheet, rRow);
                    else if (is(c, NS_TABLE, "table-header-rows") ||
                             is(c, NS_TABLE, "table-row-group") || is(c, NS_TABLE, "table-rows"))
                        readRows(c, rSheet, rRow);
                });
}

// Works as readRows does: nested groups share rColumn, and each column element becomes one run
// whose position follows from the runs before it.
void Reader::readColumns(const xmlNode* pContainer, SheetData& rSheet, sal_Int32& rColumn)
{
    forChildren(pContainer,
                [&](const xmlNode* c)
                {
                    // Returning here ends the callback for this child only; the columns after the
                    // group are still visited and continue from the rColumn it reached.
                    if (is(c, NS_TABLE, "table-column-group") ||
                        is(c, NS_TABLE, "table-header-columns") || is(c, NS_TABLE, "table-columns"))
                        return readColumns(c, rSheet, rColumn);
                    if (!is(c, NS_TABLE, "table-column"))
                        return;
                    const sal_Int64 nRepeat = repeatCount(c, "number-columns-repeated");
                    if (rColumn + nRepeat > MAXCOLCOUNT)
                        throw SheetLoadError(
                            "sheet \"" + narrow(rSheet.name) + "\": " + std::to_string(nRepeat) +
                            " columns from column " + std::to_string(rColumn + 1) +
                            " run past the sheet's last column " + std::to_string(MAXCOLCOUNT));
                    LineRun aRun;
                    aRun.count = sal_Int32(nRepeat);
                    aRun.style = attrOrEmpty(c, NS_TABLE, "style-name");
                    aRun.defaultCellStyle = attrOrEmpty(c, NS_TABLE, "default-cell-style-name");
                    aRun.visibility = attrOrEmpty(c, NS_TABLE, "visibility");
                    rSheet.columns.push_back(std::move(aRun));
                    rColumn += sal_Int32(nRepeat);
                });
}

// Builds the sheet in a local object and hands it to the document at the end. It passes over the
// table's children three times, for columns, for rows and for what is kept as text, so columns and
// rows need not be told apart in one loop.
void Reader::readTable(const xmlNode* pTable)
{
    SheetData aSheet;
    aSheet.name = fromUtf8(attr(pTable, NS_TABLE, "name").value_or("").c_str());
    if (aSheet.name.empty())
        throw SheetLoadError("a sheet has no name");
    // The new sheet is not in the list yet, so it is compared only with those read before it.
    for (const SheetData& rOther : m_rDoc.sheets)
        if (rOther.name == aSheet.name)
            throw SheetLoadError("two sheets are named \"" + narrow(aSheet.name) + "\"");
    if (auto aStyle = attr(pTable, NS_TABLE, "style-name"))
    {
        aSheet.tableStyle = *aStyle;
        // Relies on the styles of content.xml having been collected already, as table styles are
        // usually automatic ones.
        aSheet.tableStyleHides = m_aStyles.tableHidden.count(*aStyle) != 0;
        aSheet.visible = !aSheet.tableStyleHides;
    }
    keepTableAttributes(pTable, aSheet);
    sal_Int32 nColumn = 0;
    readColumns(pTable, aSheet, nColumn);
    sal_Int32 nRow = 0;
    readRows(pTable, aSheet, nRow);
    // Elements before the first column or row stay before them, the others after the rows.
    bool bLinesSeen = false;
    // A shapes element before the columns goes to the head, and an element that follows the rows
    // goes to the tail. One with an undeclared prefix goes to neither.
    forChildren(pTable,
                [&](const xmlNode* c)
                {
                    if (isLineElement(c))
                        bLinesSeen = true;
                    else if (fullyNamespaced(c))
                        (bLinesSeen ? aSheet.keptTail : aSheet.keptHead) += serialized(c);
                });
    m_rDoc.sheets.push_back(std::move(aSheet));
}

// The table's attributes other than its name and style, where the content's root declares
// their namespace (so that the prefix means the same when written again).
void Reader::keepTableAttributes(const xmlNode* pTable, SheetData& rSheet) const
{
    // Depends on keepAutomaticStyles having filled the document's namespaces; with an empty list
    // no attribute would be kept.
    for (const xmlAttr* a = pTable->properties; a; a = a->next)
    {
        // An attribute is kept under its prefix and name, so one without a namespace or prefix has
        // nothing to be written with.
        if (!a->ns || !a->ns->href || !a->ns->prefix)
            continue;
        const std::string aHref = reinterpret_cast<const char*>(a->ns->href);
        const std::string aPrefix = reinterpret_cast<const char*>(a->ns->prefix);
        const std::string aName = reinterpret_cast<const char*>(a->name);
        if (aHref == NS_TABLE && (aName == "name" || aName == "style-name"))
            continue;
        // Prefix and namespace must both match a declaration. A prefix that the table itself binds
        // to another namespace would change its meaning under the root's declaration, so it is
        // left out.
        const bool bDeclared = std::find(m_rDoc.namespaces.begin(), m_rDoc.namespaces.end(),
                                         std::pair<std::string, std::string>(aPrefix, aHref)) !=
                               m_rDoc.namespaces.end();
        if (!bDeclared)
            continue;
        // Joins the attribute's text pieces with entities resolved. The result is allocated by
        // libxml2 and belongs to the caller, hence the xmlFree below; it may be null for an empty
        // value.
        xmlChar* pValue = xmlNodeListGetString(pTable->doc, a->children, 1);
        rSheet.keptAttributes.emplace_back(aPrefix + ":" + aName,
                                           pValue ? reinterpret_cast<const char*>(pValue) : "");
        xmlFree(pValue);
    }
}

// Must run after the sheets have been read, because the addresses name sheets that are looked up
// in the document.
void Reader::readDatabaseRanges(const xmlNode* pRanges)
{
    forChildren(pRanges,
                [&](const xmlNode* p)
                {
                    if (!is(p, NS_TABLE, "database-range"))
                        return;
                    DatabaseRangeData aRange;
                    aRange.name = fromUtf8(attr(p, NS_TABLE, "name").value_or("").c_str());
                    const std::u16string aAddress =
                        fromUtf8(attr(p, NS_TABLE, "target-range-address").value_or("").c_str());
                    // One position runs through the whole address. In "Sheet1.A1:Sheet1.C5" the
                    // first corner ends at index 9, the colon is stepped over to 10, and the
                    // second corner has to end at the text's length.
                    std::size_t i = 0;
                    sal_Int16 nSheet = -1;
                    sal_Int16 nEndSheet = -1;
                    // The sheet starts as -1, so a first corner that names no sheet leaves it
                    // negative and the range is refused.
                    bool bOk = parseCellReference(m_rDoc, aAddress, i, nSheet, aRange.startColumn,
                                                  aRange.startRow, true) &&
                               nSheet >= 0 && i < aAddress.size() && aAddress[i++] == ':';
                    // The second corner starts out on the first one's sheet. Naming a different
                    // sheet fails the test below, as a range lies within one sheet.
                    nEndSheet = nSheet;
                    bOk = bOk &&
                          parseCellReference(m_rDoc, aAddress, i, nEndSheet, aRange.endColumn,
                                             aRange.endRow, true) &&
                          i == aAddress.size() && nEndSheet == nSheet &&
                          aRange.startColumn <= aRange.endColumn &&
                          aRange.startRow <= aRange.endRow;
                    // A bad range stops the whole load instead of being skipped; corners in the
                    // wrong order count as bad too.
                    if (!bOk || aRange.name.empty())
                        throw SheetLoadError("database range \"" + narrow(aRange.name) +
                                             "\": the address \"" + narrow(aAddress) +
                                             "\" names no cell range of this document");
                    aRange.sheet = nSheet;
                    // A missing attribute means that there is a header; only "false" turns it off.
                    aRange.containsHeader =
                        attr(p, NS_TABLE, "contains-header").value_or("true") != "false";
                    // Searching backwards from position 0 can match only at the very start, so
                    // this asks whether the name begins with the prefix: "__Anonymous_Sheet_DB__0"
                    // is not user defined.
                    aRange.userDefined = aRange.name.rfind(ANONYMOUS_RANGE_PREFIX, 0) != 0;
                    m_rDoc.databaseRanges.push_back(std::move(aRange));
                });
}

void Reader::readNullDate(const xmlNode* pSettings)
{
    // Without a null-date element the document keeps the null date it was created with.
    forChildren(pSettings,
                [&](const xmlNode* p)
                {
                    if (!is(p, NS_TABLE, "null-date"))
                        return;
                    int y = 0, m = 0, d = 0;
                    const std::string v = attr(p, NS_TABLE, "date-value").value_or("");
                    // Only the day is looked at, so a time written after it does not matter. A
                    // null-date element without a readable date is an error, since every date in
                    // the sheets would be counted from the wrong day.
                    if (std::sscanf(v.c_str(), "%5d-%2d-%2d", &y, &m, &d) != 3 ||
                        !Date{sal_uInt16(d), sal_uInt16(m), sal_uInt16(y)}.IsValid() || y < 1)
                        throw SheetLoadError("the null date \"" + v + "\" is no date");
                    m_rDoc.nullDay = sal_uInt16(d);
                    m_rDoc.nullMonth = sal_uInt16(m);
                    m_rDoc.nullYear = sal_Int16(y);
                });
}

// Stores the root's namespaces, the font faces and the automatic styles for writing back. The
// Styles tables hold only what reading needs and could not give the styles back in full.
void Reader::keepAutomaticStyles(const xmlNode* pRoot)
{
    // A default namespace has no prefix and is not recorded, as the kept names are looked up by
    // prefix.
    for (const xmlNs* pNs = pRoot->nsDef; pNs; pNs = pNs->next)
        if (pNs->prefix && pNs->href)
            m_rDoc.namespaces.emplace_back(reinterpret_cast<const char*>(pNs->prefix),
                                           reinterpret_cast<const char*>(pNs->href));
    forChildren(pRoot,
                [&](const xmlNode* p)
                {
                    if (is(p, NS_OFFICE, "font-face-decls"))
                        forChildren(p,
                                    [&](const xmlNode* c) { m_rDoc.fontFaces += serialized(c); });
                    if (!is(p, NS_OFFICE, "automatic-styles"))
                        return;
                    forChildren(p,
                                [&](const xmlNode* c)
                                {
                                    // The name and family stand beside the text so that a style
                                    // can be found without parsing it again.
                                    m_rDoc.automaticStyles.push_back(
                                        {attrOrEmpty(c, NS_STYLE, "name"),
                                         attrOrEmpty(c, NS_STYLE, "family"), serialized(c)});
                                });
                });
}

// Runs in a fixed order: styles and namespaces, the null date, the sheets with everything kept
// around them, and the database ranges last. Each step uses what the ones before it have stored.
void Reader::readContent(const xmlNode* pRoot)
{
    if (!is(pRoot, NS_OFFICE, "document-content"))
        throw SheetLoadError("content.xml holds no OpenDocument content");
    collectAllStyles(pRoot, m_aStyles);
    keepAutomaticStyles(pRoot);
    const xmlNode* pSpreadsheet = nullptr;
    forChildren(pRoot,
                [&](const xmlNode* p)
                {
                    if (is(p, NS_OFFICE, "body"))
                        forChildren(p,
                                    [&](const xmlNode* b)
                                    {
                                        if (is(b, NS_OFFICE, "spreadsheet"))
                                            pSpreadsheet = b;
                                    });
                });
    if (!pSpreadsheet)
        throw SheetLoadError("the document holds no spreadsheet");
    // The null date comes first: date cells count from it.
    forChildren(pSpreadsheet,
                [&](const xmlNode* p)
                {
                    if (is(p, NS_TABLE, "calculation-settings"))
                        readNullDate(p);
                });
    // Splits the elements that are kept as text: those before the first sheet go in front, and
    // those after it, even between two sheets, go behind the ranges.
    bool bSheetsSeen = false;
    forChildren(pSpreadsheet,
                [&](const xmlNode* p)
                {
                    if (is(p, NS_TABLE, "table"))
                    {
                        bSheetsSeen = true;
                        return readTable(p);
                    }
                    // What the model writes itself.
                    if (is(p, NS_TABLE, "database-ranges") ||
                        is(p, NS_TABLE, "calculation-settings") || !fullyNamespaced(p))
                        return;
                    // Named expressions have a place of their own, whether they stand before or
                    // after the sheets.
                    if (is(p, NS_TABLE, "named-expressions"))
                        m_rDoc.namedExpressions += serialized(p);
                    else
                        (bSheetsSeen ? m_rDoc.keptAfterRanges : m_rDoc.keptBeforeSheets) +=
                            serialized(p);
                });
    forChildren(pSpreadsheet,
                [&](const xmlNode* p)
                {
                    if (is(p, NS_TABLE, "database-ranges"))
                        readDatabaseRanges(p);
                });
}

// Callers check with IsStreamElement that the stream is there before they ask for its bytes.
std::vector<sal_uInt8> streamBytes(QotZipStorage& rStorage, const char16_t* pName)
{
    QotZipStream* pStream = rStorage.OpenStreamElement(pName, QotElementMode::READ);
    return pStream->GetData();
}

} // namespace

std::shared_ptr<DocumentData> readSpreadsheet(const void* pData, std::size_t nSize,
                                              const LoadLimits& rLimits)
{
    // The document is returned only when everything has been read; any exception drops it with all
    // that was filled in so far.
    auto pDoc = std::make_shared<DocumentData>();
    try
    {
        auto pStorage = QotZipStorage::CreateFromBytes(pData, nSize, QotElementMode::READ);
        // A package that gives no media type is accepted and judged by its content. One that names
        // a type other than a spreadsheet or a spreadsheet template is refused before any XML is
        // parsed.
        const rtl::OUString aMediaType = pStorage->GetMediaType();
        if (!aMediaType.isEmpty() &&
            aMediaType != u"application/vnd.oasis.opendocument.spreadsheet" &&
            aMediaType != u"application/vnd.oasis.opendocument.spreadsheet-template")
            throw SheetLoadError("the package is no spreadsheet document but \"" +
                                 std::string(aMediaType.toUtf8().getStr()) + "\"");
        if (!pStorage->IsStreamElement(u"content.xml"))
            throw SheetLoadError("the package has no content.xml");
        Reader aReader(rLimits, *pDoc);
        // A package without styles.xml still loads; its cell styles then have only the automatic
        // styles of the content to draw on.
        if (pStorage->IsStreamElement(u"styles.xml"))
        {
            // The parsed document can go at the end of this block, because the reader copies names
            // and types into its own tables and keeps no pointer into the tree.
            XmlDoc aStyles(streamBytes(*pStorage, u"styles.xml"), "styles.xml");
            aReader.readStyles(aStyles.root());
        }
        // Kept as they are: styles.xml was read as well-formed and safe just above.
        for (const char16_t* pName : {u"styles.xml", u"meta.xml", u"settings.xml"})
            if (pStorage->IsStreamElement(pName))
                pDoc->keptStreams[narrow(pName)] = streamBytes(*pStorage, pName);
        XmlDoc aContent(streamBytes(*pStorage, u"content.xml"), "content.xml");
        aReader.readContent(aContent.root());
    }
    catch (const QotPackageError& e)
    {
        // Callers thus see a damaged package as the same kind of error as bad content, with the
        // package's own message kept. A SheetLoadError from the reader passes through unchanged.
        throw SheetLoadError(std::string("broken package: ") + e.what());
    }
    return pDoc;
}

// Reads the whole file into memory and leaves the rest to readSpreadsheet. The buffer lives until
// that call returns.
std::shared_ptr<DocumentData> readSpreadsheetFile(const std::string& rSystemPath,
                                                  const LoadLimits& rLimits)
{
    std::string aBytes;
    // The message tells a file that could not be opened from one that opened but failed while
    // being read.
    if (const osl::FileRead aRead = osl::readFileContents(rSystemPath, aBytes); !aRead)
        throw SheetLoadError("the file \"" + rSystemPath + "\" cannot be " +
                             (aRead.bOpened ? "read" : "opened"));
    return readSpreadsheet(aBytes.data(), aBytes.size(), rLimits);
}

} // namespace sheetkit
