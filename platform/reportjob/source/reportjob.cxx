// The report engine job: runs a report definition's command through its connection and writes
// the report as an OpenDocument text into the output storage. The layout is plain (README):
// one paragraph per printed section, the controls of a section in reading order, tab-separated.
#include "reportcommand.hxx"
#include "valueformat.hxx"

#include <reportjob/calendar.hxx>
#include <reportjob/formulaevaluator.hxx>

#include <office/componentlibrary.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdb/XQueriesSupplier.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/report/GroupOn.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <com/tav/quor/report/XFormatCondition.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/OptionalString.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/task/XJob.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/NumberFormat.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <com/tav/quor/util/XNumberFormats.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/implbase.hxx>

#include <libxml/xmlwriter.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace report = com::tav::quor::report;
namespace style = com::tav::quor::style;
namespace task = com::tav::quor::task;
namespace util = com::tav::quor::util;
using rptui::FormulaValue;
using rtl::OUString;

namespace
{

// What PAGENUMBER() and PAGECOUNT() give in a run (private-use characters): the writer puts
// the document's page fields in their place in a formatted field's text.
constexpr sal_Unicode PAGE_NUMBER_MARK = 0xE000;
// A formula may join a mark to other text. "Page " & PAGENUMBER() yields "Page " followed by
// U+E000, and writeFieldText() later cuts the text at the mark. The two marks must stay distinct,
// because the character alone tells which page field to write.
constexpr sal_Unicode PAGE_COUNT_MARK = 0xE001;

// The report's "CommandType": what its "Command" names.
constexpr sal_Int32 COMMAND_TABLE = 0;
// statement() replaces a query by its stored SQL and carries on with COMMAND_SQL, so
// composeReportStatement() receives only the types 0 and 2.
constexpr sal_Int32 COMMAND_QUERY = 1;
constexpr sal_Int32 COMMAND_SQL = 2;

// Every error of a run ends here as an exception that leaves ReportJob::execute(). Since the
// compiler knows this does not return, callers need no return value after it.
[[noreturn]] void fail(const OUString& rMessage)
{
    throw lang::IllegalArgumentException(u"report: " + rMessage, orv::Reference<orv::XInterface>(),
                                         0);
}

std::string utf8(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

FormulaValue temporalOf(const rptui::CivilDateTime& c, FormulaValue::Temporal e)
{
    return FormulaValue::temporal(rptui::dayNumberOf(c), e);
}

// The date and time kinds group by calendar units counted from a fixed start (years, quarters,
// months, weeks from Monday, days, hours, minutes), nInterval units to a group.
double dateGroupOf(double fDayNumber, sal_Int16 nGroupOn, sal_Int32 nInterval)
{
    // Splitting the day number into calendar parts and rebuilding fDay from year, month and day
    // alone drops the time of day. The day, hour and minute units below rely on fDay being that
    // whole day.
    const rptui::CivilDateTime c = rptui::civilOf(fDayNumber);
    const double fDay = rptui::dayNumberOf(c.nYear, c.nMonth, c.nDay);
    double fUnit = 0;
    switch (nGroupOn)
    {
    case report::GroupOn::YEAR:
        fUnit = c.nYear;
        break;
    case report::GroupOn::QUARTAL:
        // The inner division is an integer one: months 1 to 3 give 0 and months 10 to 12 give 3.
        // May 2024 is 2024 * 4 + 1 = 8097, so quarters keep counting across the turn of a year.
        fUnit = c.nYear * 4.0 + (c.nMonth - 1) / 3;
        break;
    case report::GroupOn::MONTH:
        fUnit = c.nYear * 12.0 + (c.nMonth - 1);
        break;
    case report::GroupOn::WEEK:
        // Day 2 (1900-01-01) was a Monday.
        fUnit = std::floor((fDay - rptui::weekdayOf(fDay) - 2) / 7);
        break;
    case report::GroupOn::DAY:
        fUnit = fDay;
        break;
    case report::GroupOn::HOUR:
        fUnit = fDay * 24 + c.nHour;
        break;
    default: // MINUTE
        // Hours and minutes are counted from day 0, not from midnight, so 10:15 on two different
        // days falls into two groups.
        fUnit = (fDay * 24 + c.nHour) * 60 + c.nMinute;
        break;
    }
    // Groups start at multiples of the interval, not at the first row's value. With years and an
    // interval of 2, 2024 and 2025 both give 1012 while 2023 gives 1011. The interval is a divisor
    // and must not be 0; readDefinition() raises it to at least 1.
    return std::floor(fUnit / nInterval);
}

// Decides whether a group goes on. Values of different kinds differ, so a text "5" and a number 5
// break the group. Numbers are compared exactly, which suits the floored keys keyOf() makes for
// intervals and calendar units.
bool sameValue(const FormulaValue& a, const FormulaValue& b)
{
    if (a.eKind != b.eKind)
        return false;
    return a.eKind == FormulaValue::Text ? a.sText == b.sText : a.fNumber == b.fNumber;
}

// The column types that fetch() reads as a double. BIT and BOOLEAN are left out because fetch()
// turns them into truth values, and a type named nowhere there is read as text.
bool isNumericType(sal_Int32 nType)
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
        return true;
    default:
        return false;
    }
}

// A stored formula: "field:[Name]" names a column, "rpt:..." is an expression; anything else
// is taken as a column name.
// The document of a report component that is an embedded chart (a shape whose Model stores
// itself), else none.
orv::Reference<document::XStorageBasedDocument>
chartOf(const orv::Reference<report::XReportComponent>& xComponent)
{
    const orv::Reference<lang::XServiceInfo> xInfo(xComponent, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xSet(xComponent, orv::QUERY);
    // The service is tested before "Model" is read, because asking a property set for a property
    // it does not have throws. A shape whose model is missing or cannot store itself gives an
    // empty reference, and readBand() then skips it.
    if (!xInfo.is() || !xSet.is() || !xInfo->supportsService(u"com.tav.quor.drawing.OLE2Shape"))
        return {};
    return orv::Reference<document::XStorageBasedDocument>(xSet->getPropertyValue(u"Model"),
                                                           orv::QUERY);
}

// The parsed form of a stored formula. None means that nothing was stored, which callers treat as
// "no condition" or "no data field" rather than as an error.
struct Formula
{
    enum Kind
    {
        None,
        Column,
        Expression
    } eKind = None;
    OUString sText;

    static Formula parse(const OUString& rStored)
    {
        Formula f;
        if (rStored.isEmpty())
            return f;
        // The prefix has 7 characters and the closing bracket 1, hence the 7 and the 8:
        // "field:[Name]" is 12 long, so 4 characters from position 7 give "Name".
        if (rStored.startsWith(u"field:[") && rStored.endsWith(u"]"))
            return {Column, rStored.copy(7, rStored.getLength() - 8)};
        if (rStored.startsWith(u"rpt:"))
            return {Expression, rStored.copy(4)};
        return {Column, rStored};
    }
};

// A report function's running value.
struct Function
{
    OUString sName;
    OUString sFormula;
    bool bHasInitial = false;
    OUString sInitial;
    // A pre-evaluated function shows its final value in the headers of its scope, which takes a
    // pass over all rows before printing. One such function anywhere makes the whole report run
    // its statement twice.
    bool bPreEvaluated = false;
    FormulaValue aValue;
    // True until the first row of the scope's current instance was accumulated. It chooses between
    // the initial formula and the running one.
    bool bFresh = true;
};

// The functions that belong to the report or to one group, with their state. An instance is one
// stretch of rows between two breaks of the group; the report as a whole has a single instance.
struct Scope
{
    std::vector<Function> aFunctions;
    // With pre-evaluated functions: every function's last value in each finished instance of
    // the scope, in order, from the first pass; the instance the second pass is in.
    std::vector<std::vector<FormulaValue>> aFinals;
    // Counts from 1, with 0 meaning that no instance was opened in this pass. Instance n has its
    // values in aFinals[n - 1], so both passes must open the instances in the same order.
    size_t nInstance = 0;
    bool hasPreEvaluated() const
    {
        return std::any_of(aFunctions.begin(), aFunctions.end(),
                           [](const Function& f) { return f.bPreEvaluated; });
    }
    // Stores the values of all functions, not just the pre-evaluated ones, so that an index into
    // aFunctions is also the index into the stored row.
    void recordFinals()
    {
        std::vector<FormulaValue> aValues;
        for (const Function& f : aFunctions)
            aValues.push_back(f.aValue);
        aFinals.push_back(std::move(aValues));
    }
    // Clears the running values for a new instance but leaves aFinals and nInstance alone, since
    // those have to outlast the instance.
    void reset()
    {
        for (Function& f : aFunctions)
        {
            f.aValue = FormulaValue();
            f.bFresh = true;
        }
    }
};

struct Condition
{
    OUString sExpression;
    // The value styleOf() returns, which counts from 1. print() uses 0 for "no condition matched",
    // so the first style has to be 1.
    int nStyle = 0; // index into the automatic text styles
};

// A fixed line's stroke: its own automatic graphic style.
struct LineStyle
{
    sal_Int32 nColor = 0;
    sal_Int32 nWidth = 0; // 1/100 mm; 0 is the thinnest line
};

struct Control
{
    enum class Kind
    {
        FixedText,
        Field,
        Image, // its URL from the data field, else its ImageURL
        Line,
        Chart, // an embedded chart: its document, written beside the output's content
    };
    OUString sName;
    Kind eKind = Kind::Field;
    sal_Int32 nX = 0;
    sal_Int32 nY = 0;
    sal_Int32 nWidth = 0;
    sal_Int32 nHeight = 0;
    OUString sLabel;    // a fixed text's label, an image's ImageURL
    // Becomes the name "L" plus this number, which writeAutomaticStyles() gives to the line style
    // at this index less one.
    int nLineStyle = 0; // index + 1 into the line styles
    // Points at the chart's document in m_aCharts. One control can print many times, for example
    // in a group header, and each printing refers back to this one document.
    size_t nChart = 0;  // index into the charts
    // What the control shows, while aPrintWhen decides whether it shows at all. An image without a
    // data field falls back to the URL in sLabel.
    Formula aField;
    Formula aPrintWhen;
    std::vector<Condition> aConditions;
    // The number format of a formatted field (key 0, the general format, prints values as
    // formulaText does).
    sal_Int16 nFormatType = util::NumberFormat::NUMBER;
    OUString sFormatCode;
};

// One section as the run needs it, copied from the definition once so that printing a row makes no
// calls on the report model. A band that is switched off or invisible keeps bPresent false and has
// no controls.
struct Band
{
    OUString sName;
    const char* pStyle = "Detail";
    bool bPresent = false;
    bool bHeader = false; // shows pre-evaluated functions at their scope's end
    Formula aPrintWhen;
    std::vector<Control> aControls;
};

struct TextStyle
{
    float fWeight = 0;
    bool bItalic = false;
    // A negative colour means the condition sets none, and writeAutomaticStyles() then writes no
    // colour attribute.
    sal_Int32 nColor = -1;
};

struct Group
{
    OUString sExpression;
    // The group's expression in parsed form. keyOf() evaluates it for each row and then coarsens
    // it by nGroupOn and nInterval; sExpression is kept for error messages.
    Formula aKey;
    sal_Int16 nGroupOn = report::GroupOn::DEFAULT;
    sal_Int32 nInterval = 1;
    bool bAscending = true;
    Band aHeader;
    Band aFooter;
    Scope aScope;
    // The key of the instance now open. startGroup() sets it and streamRows() compares each new
    // row's key with it.
    FormulaValue aCurrent;
};

// An xmlTextWriter over a memory buffer; every call's failure ends the job.
class XmlText
{
public:
    XmlText() : m_pBuffer(xmlBufferCreate()), m_pWriter(xmlNewTextWriterMemory(m_pBuffer, 0))
    {
        if (!m_pWriter)
            fail(u"cannot create an XML writer");
        check(xmlTextWriterStartDocument(m_pWriter, nullptr, "UTF-8", nullptr));
    }
    ~XmlText()
    {
        // finish() has already freed the writer and set it to null, so this runs only when an
        // exception ended the work early. The buffer belongs to this object in both cases and goes
        // last, because the writer writes into it.
        if (m_pWriter)
            xmlFreeTextWriter(m_pWriter);
        xmlBufferFree(m_pBuffer);
    }
    // A copy would share the raw pointers and free them a second time.
    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;

    void start(const char* pName) { check(xmlTextWriterStartElement(m_pWriter, bad(pName))); }
    // Must follow start() directly, before any text or child element; libxml2 refuses an attribute
    // after that and check() ends the job. The writer escapes quotes, "<" and "&", so values are
    // passed in unescaped.
    void attr(const char* pName, const std::string& rValue)
    {
        check(xmlTextWriterWriteAttribute(m_pWriter, bad(pName), bad(rValue.c_str())));
    }
    void text(const OUString& rText)
    {
        // Characters XML cannot hold are dropped: a text from the data must not break the file.
        std::u16string aClean;
        for (sal_Int32 i = 0; i < rText.getLength(); ++i)
        {
            // The test runs on UTF-16 units. Surrogate pairs lie far above 0x20 and pass through
            // whole, tab, line feed and carriage return stay, and a form feed (0x0C) or a null
            // character is dropped.
            const char16_t c = rText[i];
            if (c >= 0x20 || c == 0x9 || c == 0xA || c == 0xD)
                aClean += c;
        }
        check(xmlTextWriterWriteString(
            m_pWriter,
            bad(utf8(OUString(aClean.data(), static_cast<sal_Int32>(aClean.size()))).c_str())));
    }
    void end() { check(xmlTextWriterEndElement(m_pWriter)); }
    std::string finish()
    {
        check(xmlTextWriterEndDocument(m_pWriter));
        // Freeing the writer flushes what it still holds into the buffer, so it has to happen
        // before the buffer is read. After this call the object can write nothing more.
        xmlFreeTextWriter(m_pWriter);
        m_pWriter = nullptr;
        // The length is passed along with the pointer, and the bytes are copied, because the
        // buffer dies with this object.
        return std::string(reinterpret_cast<const char*>(xmlBufferContent(m_pBuffer)),
                           xmlBufferLength(m_pBuffer));
    }

private:
    static const xmlChar* bad(const char* p) { return reinterpret_cast<const xmlChar*>(p); }
    static void check(int n)
    {
        if (n < 0)
            fail(u"writing the document's XML failed");
    }
    xmlBufferPtr m_pBuffer;
    xmlTextWriterPtr m_pWriter;
};

const char* const NAMESPACES[][2] = {
    {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
    {"xmlns:meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
    {"xmlns:draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
    {"xmlns:svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    {"xmlns:xlink", "http://www.w3.org/1999/xlink"},
};

// Leaves the root element open: the caller writes the content and closes it. All the document's
// files declare the same prefixes, so the writing code need not track which file uses which.
void startRoot(XmlText& rXml, const char* pRoot)
{
    rXml.start(pRoot);
    for (const auto& ns : NAMESPACES)
        rXml.attr(ns[0], ns[1]);
    rXml.attr("office:version", "1.2");
}

// The local date and time now, as a day number.
double localNow()
{
    const std::time_t nNow = std::time(nullptr);
    std::tm aLocal{};
    localtime_r(&nNow, &aLocal);
    rptui::CivilDateTime aWhen;
    // The C library counts years from 1900 and months from 0, while CivilDateTime takes the
    // calendar's own numbers. A leap second arrives as 60 and is held at 59 below, so the time
    // stays within its minute.
    aWhen.nYear = aLocal.tm_year + 1900;
    aWhen.nMonth = aLocal.tm_mon + 1;
    aWhen.nDay = aLocal.tm_mday;
    aWhen.nHour = aLocal.tm_hour;
    aWhen.nMinute = aLocal.tm_min;
    aWhen.nSecond = std::min(aLocal.tm_sec, 59);
    return rptui::dayNumberOf(aWhen);
}

// One run of a report: its bands and functions, the rows, and the document it writes.
class ReportRun : public rptui::FormulaScope
{
public:
    ReportRun(const orv::Reference<report::XReportDefinition>& xReport,
              const orv::Reference<qdbc::XConnection>& xConnection,
              const orv::Reference<orv::XComponentContext>& xContext)
        : m_xReport(xReport), m_xConnection(xConnection), m_xContext(xContext)
    {
    }

    // Pre-evaluated functions need their scopes' last values before the scopes print: a first
    // pass over the rows computes them, a second prints. Either pass holds one row at a time.
    void run()
    {
        // Taken once, so that each formula asking for the current time gets the same answer in
        // both passes and in the page header and footer.
        m_fRunTime = localNow();
        // Has to come before statement(), which sorts by the groups read here, and before
        // writeAutomaticStyles(), which writes the line and text styles that reading the bands
        // collects.
        readDefinition();
        const OUString sStatement = statement();
        if (hasPreEvaluated())
        {
            m_ePass = Pass::Measure;
            streamRows(start(sStatement));
            // Groups record their values in endGroup(), but no group break ever ends the report
            // itself, so its one instance is recorded here after the last row.
            m_aReportScope.recordFinals();
            m_ePass = Pass::Print;
        }
        // Runs the statement again even after a measuring pass, as the rows are streamed and not
        // kept. A statement that fails, or a missing column, ends the job here before any XML is
        // made.
        const orv::Reference<qdbc::XResultSet> xResult = start(sStatement);

        m_pContent = std::make_unique<XmlText>();
        startRoot(*m_pContent, "office:document-content");
        writeAutomaticStyles();
        m_pContent->start("office:body");
        m_pContent->start("office:text");
        streamRows(xResult);
        m_pContent->end();
        m_pContent->end();
        m_pContent->end();
        m_sContent = m_pContent->finish();
        // Comes after the rows on purpose: the page header and footer are printed in here and read
        // the functions as the last row left them.
        m_sStyles = writeStyles();
    }

    sal_Int64 rowCount() const { return m_nRows; }
    const std::string& content() const { return m_sContent; }
    const std::string& styles() const { return m_sStyles; }

    /** Each printed chart as an OpenDocument chart of its rows, in the sub-storage the
        output's content names. */
    void writeCharts(const orv::Reference<embed::XStorage>& xOutput) const
    {
        // The names are those printChart() wrote into the links, so this must run after run() is
        // complete. A chart printed three times is stored three times, each under its own name.
        for (const auto& [rName, nChart] : m_aPrintedCharts)
        {
            const orv::Reference<embed::XStorage> xObject =
                xOutput->openStorageElement(rName, embed::ElementModes::READWRITE);
            if (const orv::Reference<beans::XPropertySet> xProps(xObject, orv::QUERY); xProps.is())
                xProps->setPropertyValue(
                    u"MediaType", orv::Any(OUString(u"application/vnd.oasis.opendocument.chart")));
            m_aCharts[nChart]->storeToStorage(
                xObject, {beans::PropertyValue(u"AsChart", -1, orv::Any(true),
                                               beans::PropertyState_DIRECT_VALUE)});
        }
    }

    std::optional<double> getRunTime() const override { return m_fRunTime; }

    // The text document lays out the pages: a mark in the text becomes its page field.
    std::optional<FormulaValue> getPageField(PageField eField) const override
    {
        // The number of a page is unknown while the rows are printed, so the formula receives a
        // one-character text as a placeholder.
        return FormulaValue::text(
            OUString(eField == PageNumber ? PAGE_NUMBER_MARK : PAGE_COUNT_MARK));
    }

    bool getFieldValue(const OUString& rName, FormulaValue& rValue) const override
    {
        const auto it = m_aColumnIndex.find(rName);
        if (it == m_aColumnIndex.end())
            return false;
        // The column can be known while there is no row yet: checkFieldNames() asks before a first
        // row was fetched. The name then counts as found, with an empty value, instead of reading
        // past the end of the row.
        rValue = it->second < m_aRow.size() ? m_aRow[it->second] : FormulaValue();
        return true;
    }

    // Looks a name up from the innermost group outwards, so a group's function hides a report
    // function of the same name. In headers the value may come from the measuring pass through
    // finalValue(); otherwise it is the running value.
    bool getFunctionValue(const OUString& rName, FormulaValue& rValue) const override
    {
        // The innermost group's function of that name first, the report's last.
        auto find = [&](const Scope& rScope)
        {
            for (size_t k = 0; k < rScope.aFunctions.size(); ++k)
                if (rScope.aFunctions[k].sName == rName)
                {
                    if (!finalValue(rScope, k, rValue))
                        rValue = rScope.aFunctions[k].aValue;
                    return true;
                }
            return false;
        };
        for (size_t i = m_aGroups.size(); i > 0; --i)
            if (find(m_aGroups[i - 1].aScope))
                return true;
        return find(m_aReportScope);
    }

private:
    enum class Pass
    {
        // In this pass print() returns at once, so no print expression, format condition or field
        // is evaluated; only group keys and functions are.
        Measure, // computes the functions and records their values at each scope's end
        Print,
    };

    // Runs the statement and checks, before any row, that every name used is in the result.
    orv::Reference<qdbc::XResultSet> start(const OUString& rStatement)
    {
        const orv::Reference<qdbc::XResultSet> xResult =
            m_xConnection->createStatement()->executeQuery(rStatement);
        // Repeated for each execution of the statement, because the column positions belong to the
        // result just opened. The check needs them and therefore comes second.
        readColumns(xResult);
        checkFieldNames();
        return xResult;
    }

    bool hasPreEvaluated() const
    {
        return m_aReportScope.hasPreEvaluated() ||
               std::any_of(m_aGroups.begin(), m_aGroups.end(),
                           [](const Group& g) { return g.aScope.hasPreEvaluated(); });
    }

    // Called while m_aRow still holds the group's last row, so the footer shows that row's fields
    // and the finished function values. Recording must happen here, before startGroup() resets the
    // scope.
    void endGroup(Group& g)
    {
        if (m_ePass == Pass::Measure)
            g.aScope.recordFinals();
        print(g.aFooter);
    }

    void startGroup(Group& g)
    {
        // The key is taken from the row already moved into m_aRow. The reset and the new instance
        // number must both precede the header, which reads the functions through them.
        g.aCurrent = keyOf(g);
        g.aScope.reset();
        ++g.aScope.nInstance;
        print(g.aHeader);
    }

    // One row in memory: a change of a group's key closes the groups that ended, innermost
    // first, over their last row, and opens the new ones, outermost first, over the new row.
    void streamRows(const orv::Reference<qdbc::XResultSet>& xResult)
    {
        // The counter restarts with each pass, so after a measuring pass the rows are not counted
        // twice and rowCount() gives those of the printing pass.
        m_nRows = 0;
        m_aReportScope.reset();
        // The report's only instance is open from the start, so the report header can already show
        // its final values. Groups start at 0 and open their first instance with the first row.
        m_aReportScope.nInstance = 1;
        for (Group& g : m_aGroups)
            g.aScope.nInstance = 0;
        print(m_aReportHeader);
        const orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
        bool bFirst = true;
        while (xResult->next())
        {
            std::vector<FormulaValue> aRow = fetch(xRow);
            // The index of the outermost group that breaks. The group count means that none does,
            // and 0 on the first row opens all of them without closing any.
            size_t nBreak = m_aGroups.size();
            if (bFirst)
                nBreak = 0;
            else
            {
                // The keys of the new row, compared outermost first, with the new row current.
                std::swap(m_aRow, aRow);
                std::vector<FormulaValue> aKeys;
                for (Group& g : m_aGroups)
                    aKeys.push_back(keyOf(g));
                // Puts the previous row back, since the footers printed next belong to the groups
                // that just ended and must show their own last row.
                std::swap(m_aRow, aRow);
                for (size_t i = 0; i < m_aGroups.size(); ++i)
                    if (!sameValue(aKeys[i], m_aGroups[i].aCurrent))
                    {
                        // One break closes that group and all groups inside it. With groups
                        // Country and City, a new City gives 1 and only City restarts; a new
                        // Country gives 0 and City restarts too, even if the city's name is the
                        // same.
                        nBreak = i;
                        break;
                    }
                for (size_t i = m_aGroups.size(); i > nBreak; --i)
                    endGroup(m_aGroups[i - 1]);
            }
            m_aRow = std::move(aRow);
            for (size_t i = nBreak; i < m_aGroups.size(); ++i)
                startGroup(m_aGroups[i]);
            bFirst = false;
            ++m_nRows;
            // Runs after the new headers and before the detail band. A header thus sees its own
            // group's functions still reset unless they are pre-evaluated, while the detail band
            // sees totals that include the current row.
            accumulate();
            print(m_aDetail);
        }
        // The last instances are closed by the end of the rows, not by a key change. Without any
        // row no group was opened, so only the report header and footer print.
        if (!bFirst)
            for (size_t i = m_aGroups.size(); i > 0; --i)
                endGroup(m_aGroups[i - 1]);
        print(m_aReportFooter);
    }

    // A header shows a pre-evaluated function's value at the end of its scope's instance.
    bool finalValue(const Scope& rScope, size_t nFunction, FormulaValue& rValue) const
    {
        // Detail bands, footers and the functions' own formulas need the running value, so the
        // stored one is used only in a header of the printing pass.
        if (m_ePass != Pass::Print || !m_bInHeader || !rScope.aFunctions[nFunction].bPreEvaluated)
            return false;
        if (rScope.nInstance == 0) // before the scope's first row: no instance to show yet
            return false;
        if (rScope.nInstance > rScope.aFinals.size())
            fail(u"the data changed while the report ran: the second pass over the rows found "
                 u"groups the first did not");
        // The instance counts from 1 and the stored rows from 0. For the third instance of a
        // group, this reads aFinals[2].
        rValue = rScope.aFinals[rScope.nInstance - 1][nFunction];
        return true;
    }

    // The run itself is the scope the formula reads its fields, functions and page marks from. A
    // failing formula ends the job with the message prefixed by rWhere, which names the control,
    // section or function.
    FormulaValue evaluate(const OUString& rExpression, const OUString& rWhere) const
    {
        OUString sError;
        const std::optional<FormulaValue> v = rptui::evaluateFormula(rExpression, *this, sError);
        if (!v)
            fail(rWhere + u": " + sError);
        return *v;
    }

    FormulaValue value(const Formula& rFormula, const OUString& rWhere) const
    {
        switch (rFormula.eKind)
        {
        case Formula::None:
            return FormulaValue();
        case Formula::Column:
        {
            FormulaValue v;
            // Columns are looked up before functions, so a column wins over a function of the same
            // name. An empty value is no error here, only a name that neither knows.
            if (!getFieldValue(rFormula.sText, v) && !getFunctionValue(rFormula.sText, v))
                fail(rWhere + u": no field or function [" + rFormula.sText + u"]");
            return v;
        }
        case Formula::Expression:
            break;
        }
        return evaluate(rFormula.sText, rWhere);
    }

    // The meaning of a condition's result: a non-empty text is true, even the text "0", and a
    // number is true unless it is 0.
    static bool truth(const FormulaValue& v)
    {
        return v.eKind == FormulaValue::Text ? !v.sText.isEmpty() : v.fNumber != 0;
    }

    void readFormat(const orv::Reference<report::XFormattedField>& xField, Control& c)
    {
        // With key 0 the control keeps its defaults, the type NUMBER and an empty format code, and
        // no formats supplier is needed.
        const sal_Int32 nKey = xField->getFormatKey();
        if (nKey == 0)
            return;
        orv::Reference<util::XNumberFormatsSupplier> xSupplier = xField->getFormatsSupplier();
        orv::Reference<util::XNumberFormats> xFormats =
            xSupplier.is() ? xSupplier->getNumberFormats() : nullptr;
        // The report's own formats come first because a key has a meaning only in the collection
        // it was made in.
        if (!xFormats.is())
            xFormats = officeFormats();
        const orv::Reference<beans::XPropertySet> xFormat = xFormats->getByKey(nKey);
        if (!xFormat.is())
            fail(u"control " + c.sName + u": there is no number format " + OUString::number(nKey));
        xFormat->getPropertyValue(u"Type") >>= c.nFormatType;
        xFormat->getPropertyValue(u"FormatString") >>= c.sFormatCode;
    }

    // The office's number formats, for fields whose report has none of its own.
    orv::Reference<util::XNumberFormats> officeFormats()
    {
        // Created on first need and kept for later fields, so a report that uses only the general
        // format never asks for the service. The method either returns a usable object or ends the
        // job.
        if (!m_xOfficeFormats.is() && m_xContext.is())
        {
            const orv::Reference<util::XNumberFormatsSupplier> xSupplier(
                m_xContext->getServiceManager()->createInstanceWithContext(
                    u"com.tav.quor.util.NumberFormatsSupplier", m_xContext),
                orv::QUERY);
            if (xSupplier.is())
                m_xOfficeFormats = xSupplier->getNumberFormats();
        }
        if (!m_xOfficeFormats.is())
            fail(u"the office has no number formats supplier for the fields' format keys");
        return m_xOfficeFormats;
    }

    static void readFunctions(const orv::Reference<orv::XInterface>& xOwner, Scope& rScope)
    {
        const orv::Reference<report::XFunctions> xFunctions =
            orv::Reference<report::XFunctionsSupplier>(xOwner, orv::QUERY_THROW)->getFunctions();
        for (sal_Int32 i = 0; i < xFunctions->getCount(); ++i)
        {
            orv::Reference<report::XFunction> xFunction(xFunctions->getByIndex(i),
                                                        orv::QUERY_THROW);
            Function f;
            f.sName = xFunction->getName();
            f.bPreEvaluated = xFunction->getPreEvaluated();
            const Formula aFormula = Formula::parse(xFunction->getFormula());
            // Only an expression is accepted, because accumulate() hands the text to the formula
            // evaluator. Rejecting a plain column name here reports the function by name before
            // the statement runs.
            if (aFormula.eKind != Formula::Expression)
                fail(u"function " + f.sName + u": its formula is no \"rpt:\" expression");
            f.sFormula = aFormula.sText;
            const report::OptionalString aInitial = xFunction->getInitialFormula();
            if (aInitial.IsPresent)
            {
                const Formula aInit = Formula::parse(aInitial.Value);
                if (aInit.eKind != Formula::Expression)
                    fail(u"function " + f.sName +
                         u": its initial formula is no \"rpt:\" expression");
                f.bHasInitial = true;
                f.sInitial = aInit.sText;
            }
            // The order of the definition is kept, and accumulate() evaluates in that order: a
            // function sees this row's value of those before it in its scope and the previous
            // value of those after it.
            rScope.aFunctions.push_back(std::move(f));
        }
    }

    int styleOf(const orv::Reference<report::XFormatCondition>& xCondition)
    {
        TextStyle s;
        s.fWeight = xCondition->getCharWeight();
        s.bItalic = xCondition->getCharPosture() != com::tav::quor::awt::FontSlant_NONE;
        s.nColor = xCondition->getCharColor();
        m_aStyles.push_back(s);
        // The size after adding is the new style's number counted from 1, matching the "C1", "C2"
        // names written later.
        return static_cast<int>(m_aStyles.size());
    }

    void readBand(const orv::Reference<report::XSection>& xSection, const char* pStyle, Band& rBand,
                  bool bHeader = false)
    {
        rBand.bPresent = xSection.is() && xSection->getVisible();
        rBand.pStyle = pStyle;
        rBand.bHeader = bHeader;
        // The controls of a hidden band are not read at all, so an unknown field in them does not
        // stop the report.
        if (!rBand.bPresent)
            return;
        rBand.sName = xSection->getName();
        rBand.aPrintWhen = Formula::parse(xSection->getConditionalPrintExpression());
        const orv::Reference<container::XIndexAccess> xShapes(xSection, orv::QUERY_THROW);
        for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
        {
            const orv::Reference<report::XReportComponent> xComponent(xShapes->getByIndex(i),
                                                                      orv::QUERY);
            if (!xComponent.is())
                continue;
            Control c;
            c.sName = xComponent->getName();
            c.nX = xComponent->getPositionX();
            c.nY = xComponent->getPositionY();
            c.nWidth = xComponent->getWidth();
            c.nHeight = xComponent->getHeight();
            // The first interface a component answers to decides its kind, and the tests run from
            // here down. One that matches none of them is left out of the band and takes no tab
            // position.
            if (const orv::Reference<report::XFixedText> xText{xComponent, orv::QUERY}; xText.is())
            {
                c.eKind = Control::Kind::FixedText;
                c.sLabel = xText->getLabel();
            }
            else if (const orv::Reference<report::XFormattedField> xField{xComponent, orv::QUERY};
                     xField.is())
            {
                c.aField = Formula::parse(xField->getDataField());
                readFormat(xField, c);
            }
            else if (const orv::Reference<report::XImageControl> xImage{xComponent, orv::QUERY};
                     xImage.is())
            {
                c.eKind = Control::Kind::Image;
                c.aField = Formula::parse(xImage->getDataField());
                c.sLabel = xImage->getImageURL();
            }
            else if (const orv::Reference<report::XFixedLine> xLine{xComponent, orv::QUERY};
                     xLine.is())
            {
                // An invisible line is dropped before it is given a style, so it leaves neither an
                // entry in the styles nor a tab in the paragraph.
                if (xLine->getLineStyle() == com::tav::quor::drawing::LineStyle_NONE)
                    continue;
                c.eKind = Control::Kind::Line;
                m_aLineStyles.push_back({xLine->getLineColor(), xLine->getLineWidth()});
                c.nLineStyle = static_cast<int>(m_aLineStyles.size());
            }
            else if (const orv::Reference<document::XStorageBasedDocument> xChart =
                         chartOf(xComponent);
                     xChart.is())
            {
                // A chart is stored before the print expression and format conditions are read, so
                // it appears whenever its band prints.
                c.eKind = Control::Kind::Chart;
                c.nChart = m_aCharts.size();
                m_aCharts.push_back(xChart);
                rBand.aControls.push_back(std::move(c));
                continue;
            }
            else
                continue; // shapes have no place in this layout
            if (c.eKind == Control::Kind::Line)
            {
                // A fixed line has no print expression and no format conditions.
                rBand.aControls.push_back(std::move(c));
                continue;
            }
            const orv::Reference<report::XReportControlModel> xControl(xComponent,
                                                                       orv::QUERY_THROW);
            c.aPrintWhen = Formula::parse(xControl->getConditionalPrintExpression());
            const orv::Reference<container::XIndexAccess> xConditions(xControl, orv::QUERY);
            for (sal_Int32 n = 0; xConditions.is() && n < xConditions->getCount(); ++n)
            {
                const orv::Reference<report::XFormatCondition> xCondition(
                    xConditions->getByIndex(n), orv::QUERY_THROW);
                if (!xCondition->getEnabled())
                    continue;
                // Disabled and empty conditions are skipped before styleOf() is called, so they
                // add no style to the document.
                const Formula aCondition = Formula::parse(xCondition->getFormula());
                if (aCondition.eKind == Formula::None)
                    continue;
                // Conditions are always run through the formula evaluator, so a bare column is put
                // in brackets to make it an expression: "field:[Paid]" becomes "[Paid]".
                c.aConditions.push_back({aCondition.eKind == Formula::Column
                                             ? u"[" + aCondition.sText + u"]"
                                             : aCondition.sText,
                                         styleOf(xCondition)});
            }
            rBand.aControls.push_back(std::move(c));
        }
        // Reading order: top to bottom, then left to right.
        std::stable_sort(rBand.aControls.begin(), rBand.aControls.end(),
                         [](const Control& a, const Control& b)
                         { return a.nY != b.nY ? a.nY < b.nY : a.nX < b.nX; });
    }

    // The page style's background, as the page dialog sets it: a colour unless transparent.
    void readPageBackground()
    {
        const orv::Reference<style::XStyleFamiliesSupplier> xFamilies(m_xReport, orv::QUERY);
        if (!xFamilies.is())
            return;
        const orv::Reference<container::XNameAccess> xFamiliesByName =
            xFamilies->getStyleFamilies();
        if (!xFamiliesByName.is() || !xFamiliesByName->hasByName(u"PageStyles"))
            return;
        const orv::Reference<container::XNameAccess> xPages(
            xFamiliesByName->getByName(u"PageStyles"), orv::QUERY);
        if (!xPages.is() || !xPages->hasByName(u"Default"))
            return;
        const orv::Reference<beans::XPropertySet> xPage(xPages->getByName(u"Default"), orv::QUERY);
        if (!xPage.is())
            return;
        // The defaults stand for "no background": a property whose value does not fit its variable
        // leaves it unchanged, and the page then gets no colour.
        bool bTransparent = true;
        sal_Int32 nColor = -1;
        xPage->getPropertyValue(u"BackTransparent") >>= bTransparent;
        xPage->getPropertyValue(u"BackColor") >>= nColor;
        if (!bTransparent && nColor != -1)
            m_oPageBackground = nColor & 0xFFFFFF;
    }

    void readDefinition()
    {
        readPageBackground();
        readFunctions(m_xReport, m_aReportScope);
        // A section that is switched off is never fetched. Its band stays as constructed, with
        // bPresent false, and both print() and checkFieldNames() pass over it without a special
        // case.
        if (m_xReport->getPageHeaderOn())
            readBand(m_xReport->getPageHeader(), "Page_20_Header", m_aPageHeader, true);
        if (m_xReport->getReportHeaderOn())
            readBand(m_xReport->getReportHeader(), "Report_20_Header", m_aReportHeader, true);
        readBand(m_xReport->getDetail(), "Detail", m_aDetail);
        if (m_xReport->getPageFooterOn())
            readBand(m_xReport->getPageFooter(), "Page_20_Footer", m_aPageFooter);
        if (m_xReport->getReportFooterOn())
            readBand(m_xReport->getReportFooter(), "Report_20_Footer", m_aReportFooter);
        const orv::Reference<report::XGroups> xGroups = m_xReport->getGroups();
        // Sized once up front, so the reference to each element stays valid while its bands and
        // functions are filled in. Index 0 is the outermost group, the order streamRows() and the
        // sort keys depend on.
        m_aGroups.resize(xGroups->getCount());
        for (sal_Int32 i = 0; i < xGroups->getCount(); ++i)
        {
            const orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(i), orv::QUERY_THROW);
            Group& g = m_aGroups[i];
            g.sExpression = xGroup->getExpression();
            g.aKey = Formula::parse(g.sExpression);
            if (g.aKey.eKind == Formula::None)
                fail(u"group " + OUString::number(i + 1) + u" has no expression");
            g.nGroupOn = xGroup->getGroupOn();
            // An interval of 0 or below becomes 1, since it later serves as a divisor and as the
            // length of a text prefix.
            g.nInterval = std::max<sal_Int32>(1, xGroup->getGroupInterval());
            g.bAscending = xGroup->getSortAscending();
            if (xGroup->getHeaderOn())
                readBand(xGroup->getHeader(), "Group_20_Header", g.aHeader, true);
            if (xGroup->getFooterOn())
                readBand(xGroup->getFooter(), "Group_20_Footer", g.aFooter);
            readFunctions(xGroup, g.aScope);
        }
    }

    OUString quoted(const OUString& rName) const
    {
        const OUString sQuote = m_xConnection->getMetaData()->getIdentifierQuoteString();
        // A driver reports a blank when it does not support quoting, and the name then goes in
        // unquoted. With a double quote as the mark, the name a"b becomes "a""b".
        if (sQuote.isEmpty() || sQuote == u" ")
            return rName;
        // A quote inside the name is doubled, so the name cannot end the identifier early.
        return sQuote + rName.replaceAll(sQuote, sQuote + sQuote) + sQuote;
    }

    // A stored query runs as its statement, found by name among the connection's queries.
    OUString queryStatement(const OUString& rName) const
    {
        const orv::Reference<qdb::XQueriesSupplier> xSupplier(m_xConnection, orv::QUERY);
        const orv::Reference<container::XNameAccess> xQueries =
            xSupplier.is() ? xSupplier->getQueries() : nullptr;
        if (!xQueries.is())
            fail(u"the query \"" + rName + u"\" cannot be run: the connection holds no queries");
        if (!xQueries->hasByName(rName))
            fail(u"there is no query \"" + rName + u"\"");
        const orv::Reference<beans::XPropertySet> xQuery(xQueries->getByName(rName), orv::QUERY);
        OUString sStatement;
        if (xQuery.is())
            xQuery->getPropertyValue(u"Command") >>= sStatement;
        if (sStatement.trim().isEmpty())
            fail(u"the query \"" + rName + u"\" has no statement");
        return sStatement;
    }

    // The report's command with its filter; groups on columns sort the rows, outermost first,
    // unless the command has its own order.
    OUString statement() const
    {
        sal_Int32 nType = m_xReport->getCommandType();
        OUString sCommand = m_xReport->getCommand();
        if (nType == COMMAND_QUERY)
        {
            // Only the stored statement is taken over; from here on the command is handled like
            // one typed as SQL, including its own ORDER BY.
            sCommand = queryStatement(sCommand);
            nType = COMMAND_SQL;
        }
        if (nType != COMMAND_TABLE && nType != COMMAND_SQL)
            fail(u"the command type " + OUString::number(nType) +
                 u" is not run: only tables, queries and SQL commands are");
        std::vector<rptui::SortKey> aSort;
        // The keys go in from the outermost group to the innermost, so the rows of one outer group
        // stay together. A group on an expression adds no sort key, and its breaks follow whatever
        // order the rows have.
        for (const Group& g : m_aGroups)
            if (g.aKey.eKind == Formula::Column)
                aSort.push_back({g.aKey.sText, g.bAscending});
        OUString sStatement, sError;
        if (!rptui::composeReportStatement(
                sCommand, nType, m_xReport->getFilter(), aSort,
                [this](const OUString& rName) { return quoted(rName); }, sStatement, sError))
            fail(sError);
        return sStatement;
    }

    void readColumns(const orv::Reference<qdbc::XResultSet>& xResult)
    {
        const orv::Reference<qdbc::XResultSetMetaData> xMeta =
            orv::Reference<qdbc::XResultSetMetaDataSupplier>(xResult, orv::QUERY_THROW)
                ->getMetaData();
        const sal_Int32 nCount = xMeta->getColumnCount();
        // Both containers are filled again for the second pass. Without clearing, m_aColumnTypes
        // would double and fetch() would ask for columns the result does not have.
        m_aColumnIndex.clear();
        m_aColumnTypes.clear();
        for (sal_Int32 i = 1; i <= nCount; ++i)
        {
            // Result columns count from 1 and the row's entries from 0. emplace() leaves an
            // existing entry alone, so with two columns of one label the name means the first.
            m_aColumnIndex.emplace(xMeta->getColumnLabel(i), i - 1);
            m_aColumnTypes.push_back(xMeta->getColumnType(i));
        }
    }

    // Only checks that the name is known, the value is thrown away. Expressions are not examined
    // here; they are evaluated when first needed.
    void requireName(const Formula& f, const OUString& rWhere) const
    {
        FormulaValue v;
        if (f.eKind == Formula::Column && !getFieldValue(f.sText, v) &&
            !getFunctionValue(f.sText, v))
            fail(rWhere + u": no field or function [" + f.sText + u"]");
    }

    // Every column a control or a group names must be in the result, rows or not.
    void checkFieldNames() const
    {
        // Looking at all bands before the first row means that a misspelt field is reported even
        // when the result is empty or the band would not have printed.
        std::vector<const Band*> aBands = {&m_aPageHeader, &m_aReportHeader, &m_aDetail,
                                           &m_aPageFooter, &m_aReportFooter};
        for (const Group& g : m_aGroups)
        {
            requireName(g.aKey, u"group " + g.sExpression);
            aBands.push_back(&g.aHeader);
            aBands.push_back(&g.aFooter);
        }
        for (const Band* pBand : aBands)
            for (const Control& c : pBand->aControls)
                requireName(c.aField, u"control " + c.sName);
    }

    std::vector<FormulaValue> fetch(const orv::Reference<qdbc::XRow>& xRow) const
    {
        std::vector<FormulaValue> aRow(m_aColumnTypes.size());
        for (size_t i = 0; i < m_aColumnTypes.size(); ++i)
        {
            const sal_Int32 nColumn = static_cast<sal_Int32>(i + 1);
            const sal_Int32 nType = m_aColumnTypes[i];
            if (isNumericType(nType))
            {
                const double f = xRow->getDouble(nColumn);
                // wasNull() speaks of the column read last, so it has to follow each read
                // directly. A null leaves the entry as the empty value the row was created with.
                if (!xRow->wasNull())
                    aRow[i] = FormulaValue::number(f);
            }
            else if (nType == qdbc::DataType::DATE)
            {
                const util::Date d = xRow->getDate(nColumn);
                if (!xRow->wasNull())
                    aRow[i] = temporalOf({d.Year, d.Month, d.Day}, FormulaValue::DateValue);
            }
            else if (nType == qdbc::DataType::TIME)
            {
                const util::Time t = xRow->getTime(nColumn);
                // A time alone is placed on 1899-12-30, which is day 0 of the day numbers
                // (1900-01-01 being day 2), so only the fraction of a day remains.
                if (!xRow->wasNull())
                    aRow[i] = temporalOf({1899, 12, 30, t.Hours, t.Minutes, t.Seconds},
                                         FormulaValue::TimeValue);
            }
            else if (nType == qdbc::DataType::TIMESTAMP)
            {
                const util::DateTime t = xRow->getTimestamp(nColumn);
                if (!xRow->wasNull())
                    aRow[i] = temporalOf({t.Year, t.Month, t.Day, t.Hours, t.Minutes, t.Seconds},
                                         FormulaValue::DateTimeValue);
            }
            else if (nType == qdbc::DataType::BIT || nType == qdbc::DataType::BOOLEAN)
            {
                const bool b = xRow->getBoolean(nColumn);
                if (!xRow->wasNull())
                    aRow[i] = FormulaValue::boolean(b);
            }
            else
            {
                // Types not named above arrive as the text the driver makes of them.
                const OUString s = xRow->getString(nColumn);
                if (!xRow->wasNull())
                    aRow[i] = FormulaValue::text(s);
            }
        }
        return aRow;
    }

    // Reduces the group's value to the part that decides a break; the printed fields keep the full
    // value. A kind that does not fit the grouping, such as a text under YEAR, is compared
    // unchanged.
    FormulaValue keyOf(const Group& g) const
    {
        FormulaValue v = value(g.aKey, u"group " + g.sExpression);
        switch (g.nGroupOn)
        {
        case report::GroupOn::PREFIX_CHARACTERS:
            // The smaller of the two lengths keeps copy() inside the text: with a prefix of 3,
            // "Berlin" and "Bern" both give "Ber", and "Bo" stays "Bo".
            if (v.eKind == FormulaValue::Text)
                v.sText = v.sText.copy(0, std::min(v.sText.getLength(), g.nInterval));
            break;
        case report::GroupOn::INTERVAL:
            if (v.eKind == FormulaValue::Number)
                v.fNumber = std::floor(v.fNumber / g.nInterval);
            break;
        case report::GroupOn::YEAR:
        case report::GroupOn::QUARTAL:
        case report::GroupOn::MONTH:
        case report::GroupOn::WEEK:
        case report::GroupOn::DAY:
        case report::GroupOn::HOUR:
        case report::GroupOn::MINUTE:
            if (v.eKind == FormulaValue::Number)
                v = FormulaValue::number(dateGroupOf(v.fNumber, g.nGroupOn, g.nInterval));
            break;
        default:
            break;
        }
        return v;
    }

    // The current row enters every function: the report's first, then the groups' outward in.
    void accumulate()
    {
        auto step = [this](Scope& rScope)
        {
            for (Function& f : rScope.aFunctions)
            {
                // The first row of an instance uses the initial formula if there is one. With
                // initial "[Amount]" and formula "[Total] + [Amount]" in a function Total, rows of
                // 5 and 3 give 5, then 8. Without an initial formula the first row runs the main
                // one on the cleared value.
                const bool bInitial = f.bFresh && f.bHasInitial;
                f.aValue = evaluate(bInitial ? f.sInitial : f.sFormula, u"function " + f.sName);
                f.bFresh = false;
            }
        };
        step(m_aReportScope);
        for (Group& g : m_aGroups)
            step(g.aScope);
    }

    // Writes a band as one paragraph, into pXml if given and otherwise into the content document.
    // writeStyles() must pass its own writer, because by then the content document is finished and
    // accepts nothing more.
    void print(const Band& rBand, XmlText* pXml = nullptr)
    {
        if (!rBand.bPresent || m_ePass == Pass::Measure)
            return;
        // Set before the section's print expression is evaluated, so that a condition on a header
        // sees the same final values as the fields in it.
        m_bInHeader = rBand.bHeader;
        // Clears the flag on every way out, including the early return and an exception. If it
        // stayed set, the next accumulate() would read final values in place of running ones.
        struct HeaderEnd
        {
            bool& rInHeader;
            ~HeaderEnd() { rInHeader = false; }
        } aHeaderEnd{m_bInHeader};
        if (rBand.aPrintWhen.eKind != Formula::None &&
            !truth(value(rBand.aPrintWhen, u"section " + rBand.sName)))
            return;
        XmlText& rXml = pXml ? *pXml : *m_pContent;
        rXml.start("text:p");
        rXml.attr("text:style-name", rBand.pStyle);
        bool bFirst = true;
        for (const Control& c : rBand.aControls)
        {
            // The tab is written before the control's print expression is looked at, so a
            // suppressed control leaves its place empty and the later ones keep their columns.
            if (!bFirst)
            {
                rXml.start("text:tab");
                rXml.end();
            }
            bFirst = false;
            const OUString sWhere = u"control " + c.sName;
            if (c.aPrintWhen.eKind != Formula::None && !truth(value(c.aPrintWhen, sWhere)))
                continue;
            if (c.eKind == Control::Kind::Image || c.eKind == Control::Kind::Line)
            {
                printDrawing(rXml, c, sWhere);
                continue;
            }
            if (c.eKind == Control::Kind::Chart)
            {
                printChart(rXml, c);
                continue;
            }
            const OUString sText =
                c.eKind == Control::Kind::FixedText
                    ? c.sLabel
                    : rptui::formatValue(value(c.aField, sWhere), c.nFormatType, c.sFormatCode);
            int nStyle = 0;
            // The first condition that holds decides and the rest are not evaluated, so their
            // order in the definition is their priority.
            for (const Condition& rCondition : c.aConditions)
                if (truth(evaluate(rCondition.sExpression, sWhere + u" condition")))
                {
                    nStyle = rCondition.nStyle;
                    break;
                }
            // Page marks are looked for in field texts only; a fixed text is written as it stands.
            const bool bField = c.eKind != Control::Kind::FixedText;
            if (nStyle)
            {
                rXml.start("text:span");
                rXml.attr("text:style-name", "C" + std::to_string(nStyle));
                bField ? writeFieldText(rXml, sText) : rXml.text(sText);
                rXml.end();
            }
            else
                bField ? writeFieldText(rXml, sText) : rXml.text(sText);
        }
        rXml.end();
    }

    // A field's text with the page marks of PAGENUMBER() and PAGECOUNT() as the document's page
    // number and page count fields.
    static void writeFieldText(XmlText& rXml, const OUString& rText)
    {
        // The start of the text not yet written. "Page X of Y", with marks at positions 5 and 10,
        // gives "Page ", the page number, " of ", the page count and an empty rest.
        sal_Int32 nFrom = 0;
        for (sal_Int32 i = 0; i < rText.getLength(); ++i)
        {
            const sal_Unicode c = rText[i];
            if (c != PAGE_NUMBER_MARK && c != PAGE_COUNT_MARK)
                continue;
            rXml.text(rText.copy(nFrom, i - nFrom));
            if (c == PAGE_NUMBER_MARK)
            {
                rXml.start("text:page-number");
                rXml.attr("text:select-page", "current");
            }
            else
                rXml.start("text:page-count");
            rXml.end();
            nFrom = i + 1;
        }
        rXml.text(rText.copy(nFrom));
    }

    // A chart is a frame in the line of text holding the object the output's storage keeps
    // under the name it refers to, one per place it is printed.
    void printChart(XmlText& rXml, const Control& c)
    {
        // The count so far gives the number, so the first printed chart is "Object 1". Charts
        // printed in the page header or footer continue the same series, and writeCharts() later
        // stores them all under these names.
        const std::string aName = "Object " + std::to_string(m_aPrintedCharts.size() + 1);
        if (m_ePass == Pass::Print)
            m_aPrintedCharts.emplace_back(OUString::fromUtf8(aName.c_str()), c.nChart);
        rXml.start("draw:frame");
        rXml.attr("draw:name", utf8(c.sName));
        rXml.attr("text:anchor-type", "as-char");
        rXml.attr("svg:width", length(c.nWidth));
        rXml.attr("svg:height", length(c.nHeight));
        rXml.start("draw:object");
        rXml.attr("xlink:href", "./" + aName);
        rXml.attr("xlink:type", "simple");
        rXml.attr("xlink:show", "embed");
        rXml.attr("xlink:actuate", "onLoad");
        rXml.end();
        rXml.end();
    }

    // An image is a frame in the line of text that links to the image's URL (the document
    // refers to it, nothing is read or embedded); a fixed line is a line along the longer side
    // of its box, as wide as it is, in its colour and width.
    void printDrawing(XmlText& rXml, const Control& c, const OUString& rWhere) const
    {
        if (c.eKind == Control::Kind::Image)
        {
            const OUString sURL = c.aField.eKind != Formula::None
                                      ? rptui::formulaText(value(c.aField, rWhere))
                                      : c.sLabel;
            // Without a URL no frame is written, but the tab in front of it is already there and
            // the columns still line up.
            if (sURL.isEmpty())
                return;
            rXml.start("draw:frame");
            rXml.attr("draw:name", utf8(c.sName));
            rXml.attr("text:anchor-type", "as-char");
            rXml.attr("svg:width", length(c.nWidth));
            rXml.attr("svg:height", length(c.nHeight));
            rXml.start("draw:image");
            rXml.attr("xlink:href", utf8(sURL));
            rXml.attr("xlink:type", "simple");
            rXml.attr("xlink:show", "embed");
            rXml.attr("xlink:actuate", "onLoad");
            rXml.end();
            rXml.end();
            return;
        }
        // A square box counts as horizontal. A box 5000 wide and 100 high gives a line from (0,
        // 50) to (5000, 50), which is 5 cm long at half the box's height.
        const bool bVertical = c.nHeight > c.nWidth;
        rXml.start("draw:line");
        rXml.attr("draw:style-name", "L" + std::to_string(c.nLineStyle));
        rXml.attr("text:anchor-type", "as-char");
        rXml.attr("svg:x1", length(bVertical ? c.nWidth / 2 : 0));
        rXml.attr("svg:y1", length(bVertical ? 0 : c.nHeight / 2));
        rXml.attr("svg:x2", length(bVertical ? c.nWidth / 2 : c.nWidth));
        rXml.attr("svg:y2", length(bVertical ? c.nHeight : c.nHeight / 2));
        rXml.end();
    }

    // 1/100 mm as the file's centimetres, with a full stop whatever the process's locale.
    static std::string length(sal_Int32 n)
    {
        char aBuf[32];
        // 2540 becomes "2.540cm". The longest possible result, "-2147483.648", has 12 characters,
        // so the buffer always suffices and the error code needs no test.
        const auto aResult =
            std::to_chars(aBuf, aBuf + sizeof aBuf - 2, n / 1000.0, std::chars_format::fixed, 3);
        return std::string(aBuf, aResult.ptr) + "cm";
    }

    static std::string colour(sal_Int32 n)
    {
        char aColor[8];
        // The mask keeps six hexadecimal digits, so the text with its "#" and closing null fills
        // the 8 characters exactly. 255 becomes "#0000ff".
        std::snprintf(aColor, sizeof aColor, "#%06x", static_cast<unsigned>(n) & 0xffffffu);
        return aColor;
    }

    void writeAutomaticStyles()
    {
        XmlText& rXml = *m_pContent;
        rXml.start("office:automatic-styles");
        for (size_t i = 0; i < m_aLineStyles.size(); ++i)
        {
            rXml.start("style:style");
            // The names must be built just as print() and printDrawing() build their references:
            // "L" or "C" and the index plus 1.
            rXml.attr("style:name", "L" + std::to_string(i + 1));
            rXml.attr("style:family", "graphic");
            rXml.start("style:graphic-properties");
            rXml.attr("draw:stroke", "solid");
            rXml.attr("svg:stroke-color", colour(m_aLineStyles[i].nColor));
            rXml.attr("svg:stroke-width", length(m_aLineStyles[i].nWidth));
            rXml.end();
            rXml.end();
        }
        for (size_t i = 0; i < m_aStyles.size(); ++i)
        {
            const TextStyle& s = m_aStyles[i];
            rXml.start("style:style");
            rXml.attr("style:name", "C" + std::to_string(i + 1));
            rXml.attr("style:family", "text");
            rXml.start("style:text-properties");
            if (s.fWeight > 100)
                rXml.attr("fo:font-weight", "bold");
            if (s.bItalic)
                rXml.attr("fo:font-style", "italic");
            if (s.nColor >= 0)
                rXml.attr("fo:color", colour(s.nColor));
            rXml.end();
            rXml.end();
        }
        rXml.end();
    }

    // The page header and footer show the values at the report's end.
    std::string writeStyles()
    {
        XmlText aXml;
        startRoot(aXml, "office:document-styles");
        aXml.start("office:styles");
        // The same names readBand() is given as pStyle. A band with a style name missing here
        // would refer to a style the document does not define.
        for (const char* pName : {"Page_20_Header", "Report_20_Header", "Group_20_Header", "Detail",
                                  "Group_20_Footer", "Report_20_Footer", "Page_20_Footer"})
        {
            aXml.start("style:style");
            aXml.attr("style:name", pName);
            aXml.attr("style:family", "paragraph");
            aXml.end();
        }
        aXml.end();
        // The layout is defined before the master page that refers to it as "pm1", and both depend
        // on the same test, so the reference never stands without its target.
        if (m_oPageBackground)
        {
            aXml.start("office:automatic-styles");
            aXml.start("style:page-layout");
            aXml.attr("style:name", "pm1");
            aXml.start("style:page-layout-properties");
            aXml.attr("fo:background-color", colour(*m_oPageBackground));
            aXml.end();
            aXml.end();
            aXml.end();
        }
        aXml.start("office:master-styles");
        aXml.start("style:master-page");
        aXml.attr("style:name", "Standard");
        if (m_oPageBackground)
            aXml.attr("style:page-layout-name", "pm1");
        if (m_aPageHeader.bPresent)
        {
            aXml.start("style:header");
            print(m_aPageHeader, &aXml);
            aXml.end();
        }
        if (m_aPageFooter.bPresent)
        {
            aXml.start("style:footer");
            print(m_aPageFooter, &aXml);
            aXml.end();
        }
        aXml.end();
        aXml.end();
        aXml.end();
        return aXml.finish();
    }

    orv::Reference<report::XReportDefinition> m_xReport;
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<util::XNumberFormats> m_xOfficeFormats;
    // Stays at Print for a report without pre-evaluated functions, which needs no measuring pass.
    Pass m_ePass = Pass::Print;
    double m_fRunTime = 0;
    bool m_bInHeader = false;
    Scope m_aReportScope;
    Band m_aPageHeader, m_aReportHeader, m_aDetail, m_aPageFooter, m_aReportFooter;
    std::optional<sal_Int32> m_oPageBackground;
    std::vector<Group> m_aGroups;
    std::vector<TextStyle> m_aStyles;
    std::vector<LineStyle> m_aLineStyles;
    std::vector<orv::Reference<document::XStorageBasedDocument>> m_aCharts;
    std::vector<std::pair<OUString, size_t>> m_aPrintedCharts;
    std::map<OUString, size_t> m_aColumnIndex;
    std::vector<sal_Int32> m_aColumnTypes;
    // The current row, which field lookups read. streamRows() replaces it only after the footers
    // of the old groups are printed, and it still holds the last row when the page header and
    // footer are written.
    std::vector<FormulaValue> m_aRow;
    sal_Int64 m_nRows = 0;
    // The content document while it is being written. print() goes here unless told otherwise;
    // after finish() only the finished text in m_sContent is used.
    std::unique_ptr<XmlText> m_pContent;
    std::string m_sContent;
    std::string m_sStyles;
};

std::string metaXml(const OUString& rTitle, const OUString& rAuthor)
{
    XmlText aXml;
    startRoot(aXml, "office:document-meta");
    aXml.start("office:meta");
    aXml.start("dc:title");
    aXml.text(rTitle);
    aXml.end();
    aXml.start("meta:initial-creator");
    aXml.text(rAuthor);
    aXml.end();
    aXml.end();
    aXml.end();
    return aXml.finish();
}

// Truncating matters when the storage already has a stream of that name: a shorter new text would
// otherwise leave the end of the old one behind.
void writeStream(const orv::Reference<embed::XStorage>& xStorage, const char16_t* pName,
                 const std::string& rBytes)
{
    const orv::Reference<io::XStream> xStream = xStorage->openStreamElement(
        pName, embed::ElementModes::WRITE | embed::ElementModes::TRUNCATE);
    const orv::Reference<io::XOutputStream> xOut = xStream->getOutputStream();
    xOut->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(rBytes.data()),
                                             static_cast<sal_Int32>(rBytes.size())));
    xOut->closeOutput();
}

OUString implementationName()
{
    return u"com.tav.quor.comp.report.ReportJob";
}

orv::Sequence<OUString> serviceNames()
{
    return {OUString(u"com.tav.quor.report.ReportJob")};
}

class ReportJob : public cppo::WeakImplHelper<task::XJob, lang::XServiceInfo>
{
public:
    explicit ReportJob(const orv::Reference<orv::XComponentContext>& xContext)
        : m_xContext(xContext)
    {
    }

    // The whole report is made before anything is written: a failing command, an unknown
    // field or a formula error leaves the output storage as it was.
    orv::Any execute(const orv::Sequence<beans::NamedValue>& rArguments) override
    {
        orv::Reference<report::XReportDefinition> xReport;
        orv::Reference<qdbc::XConnection> xConnection;
        orv::Reference<embed::XStorage> xOutput;
        OUString sTitle, sAuthor;
        // Arguments are found by name, in any order, and unknown names are ignored. A value of the
        // wrong type leaves its variable empty, so for the three required ones it is reported
        // below like a missing argument.
        for (const beans::NamedValue& rArg : rArguments)
        {
            if (rArg.Name == u"ReportDefinition")
                rArg.Value >>= xReport;
            else if (rArg.Name == u"ActiveConnection")
                rArg.Value >>= xConnection;
            else if (rArg.Name == u"OutputStorage")
                rArg.Value >>= xOutput;
            else if (rArg.Name == u"Title")
                rArg.Value >>= sTitle;
            else if (rArg.Name == u"Author")
                rArg.Value >>= sAuthor;
        }
        if (!xReport.is())
            fail(u"no report definition given");
        if (!xConnection.is())
            fail(u"no connection given");
        if (!xOutput.is())
            fail(u"no output storage given");

        ReportRun aRun(xReport, xConnection, m_xContext);
        aRun.run();
        const std::string aMeta = metaXml(sTitle, sAuthor);

        writeStream(xOutput, u"content.xml", aRun.content());
        writeStream(xOutput, u"styles.xml", aRun.styles());
        writeStream(xOutput, u"meta.xml", aMeta);
        // Last, since the names and the number of printed charts are known only after the content
        // and the page header and footer were made.
        aRun.writeCharts(xOutput);
        return orv::Any(aRun.rowCount());
    }

    OUString getImplementationName() override { return implementationName(); }
    // The service name is spelled out both here and in serviceNames(), so a change has to be made
    // in both places.
    bool supportsService(const OUString& rName) override
    {
        return rName == u"com.tav.quor.report.ReportJob";
    }
    orv::Sequence<OUString> getSupportedServiceNames() override { return serviceNames(); }

private:
    orv::Reference<orv::XComponentContext> m_xContext;
};

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new ReportJob(xContext));
}

// The row of nulls marks the end of the table; new entries go before it.
const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
