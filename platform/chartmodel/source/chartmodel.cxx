// The chart document: its provider, arguments and title, and its content.xml written and read
// through the report's chart document handlers when its data come from a report's connection.
#include "chartmodel.hxx"

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/document/XStorageChangeListener.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XActiveDataSource.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <cppo/exception.hxx>
#include <cppo/supportsservice.hxx>
#include <rtl/ref.hxx>

#include <libxml/parser.h>

#include <string>
#include <string_view>

namespace chartmodel
{
namespace io = com::tav::quor::io;
namespace sax = com::tav::quor::xml::sax;
namespace ElementModes = embed::ElementModes;

namespace
{
// The one stream name for both directions: loadFromStorage looks it up and opens it for reading,
// storeToStorage opens it for writing. Changing it would leave charts already stored without a
// stream that loading can find.
constexpr char16_t CONTENT[] = u"content.xml";
// A chart read from a file holds at most this much XML.
constexpr std::size_t MAX_CONTENT_BYTES = std::size_t(16) << 20;

// An attribute list kept in the order it was filled. Events and Pump build one for each element
// they start and hold it by reference while the handler's startElement runs.
class AttributeList : public cppo::WeakImplHelper<sax::XAttributeList>
{
public:
    void add(const OUString& rName, const OUString& rValue)
    {
        // Duplicates are not checked. The list keeps both entries, and a lookup by name finds the
        // earlier one.
        m_aItems.emplace_back(rName, rValue);
    }
    sal_Int16 getLength() override { return sal_Int16(m_aItems.size()); }
    OUString getNameByIndex(sal_Int16 i) override { return at(i).first; }
    OUString getTypeByIndex(sal_Int16) override { return u"CDATA"; }
    OUString getTypeByName(const OUString&) override { return u"CDATA"; }
    OUString getValueByIndex(sal_Int16 i) override { return at(i).second; }
    OUString getValueByName(const OUString& rName) override
    {
        for (const auto& r : m_aItems)
            if (r.first == rName)
                return r.second;
        // An absent attribute reads as empty text, the same as one that is present but empty, so
        // callers such as ChartReader test the value with isEmpty.
        return {};
    }

private:
    const std::pair<OUString, OUString>& at(sal_Int16 i) const
    {
        // Static because the function returns a reference: an index outside the list must still
        // refer to something that outlives the call. Such an index yields an empty name and value
        // instead of an exception.
        static const std::pair<OUString, OUString> s_aNone;
        return i >= 0 && size_t(i) < m_aItems.size() ? m_aItems[size_t(i)] : s_aNone;
    }
    std::vector<std::pair<OUString, OUString>> m_aItems;
};

// Writes elements with their attributes to a document handler.
class Events
{
public:
    // Nothing here tracks which elements are open. The caller has to pair each start with an end
    // of the same name, in nesting order.
    explicit Events(const orv::Reference<sax::XDocumentHandler>& x) : m_xHandler(x) {}
    void start(const char16_t* pName, std::initializer_list<std::pair<const char16_t*, OUString>> a)
    {
        rtl::Reference<AttributeList> xList = new AttributeList;
        for (const auto& r : a)
            xList->add(r.first, r.second);
        m_xHandler->startElement(pName, xList.get());
    }
    // For lists whose attributes depend on conditions, such as the one writeReportBody fills; the
    // other overload takes a fixed set written at the call.
    void start(const char16_t* pName, const rtl::Reference<AttributeList>& xList)
    {
        m_xHandler->startElement(pName, xList.get());
    }
    void end(const char16_t* pName) { m_xHandler->endElement(pName); }
    void text(const char16_t* pName, const OUString& rText)
    {
        start(pName, {});
        m_xHandler->characters(rText);
        end(pName);
    }

private:
    orv::Reference<sax::XDocumentHandler> m_xHandler;
};

// "local-table.$B$2:.$B$65535": column letter (A to Z) and rows of the chart's own table.
OUString column(size_t n)
{
    return OUString(sal_Unicode(u'A' + std::min<size_t>(n, 25)));
}

// Columns count from 0 and rows from 1, where row 1 holds the column names. cellRange(1, 1, 2, 5)
// gives "local-table.$B$2:.$B$5", the values of the second column in a table with four data rows.
OUString cellRange(size_t nFirstColumn, size_t nLastColumn, size_t nFirstRow, size_t nLastRow)
{
    return u"local-table.$" + column(nFirstColumn) + u"$" + OUString::number(sal_Int64(nFirstRow)) +
           u":.$" + column(nLastColumn) + u"$" + OUString::number(sal_Int64(nLastRow));
}

// Writes one row with each value as a string cell, numbers included, since ChartData holds text.
// Header and data rows both come through here.
void writeCells(Events& rOut, const std::vector<OUString>& rValues)
{
    rOut.start(u"table:table-row", {});
    for (const OUString& r : rValues)
    {
        rOut.start(u"table:table-cell", {{u"office:value-type", u"string"}});
        rOut.text(u"text:p", r);
        rOut.end(u"table:table-cell");
    }
    rOut.end(u"table:table-row");
}

// The chart element: its class, title, plot area over the local table, and that table of
// the columns and rows.
void writeChart(Events& aOut, const ChartData& aData, const OUString& aClass,
                const OUString& aTitle, bool bCategories)
{
    // At least one column is assumed, because nColumns - 1 below is unsigned and would wrap around
    // for a chart without data.
    const size_t nColumns = std::max<size_t>(aData.aColumns.size(), 1);
    // The header takes row 1, so the last data row is the row count plus one: four rows end at row
    // 5.
    const size_t nLastRow = aData.aRows.size() + 1;
    aOut.start(u"chart:chart", {{u"chart:class", aClass}});
    if (!aTitle.isEmpty())
    {
        aOut.start(u"chart:title", {});
        aOut.text(u"text:p", aTitle);
        aOut.end(u"chart:title");
    }
    // The plot area spans header and data. Three columns and four rows give A1 to C5, and with
    // categories these split into A2 to A5 for the categories and one series each for B and C.
    aOut.start(u"chart:plot-area",
               {{u"table:cell-range-address", cellRange(0, nColumns - 1, 1, nLastRow)}});
    // The first column becomes the categories only when another column remains to be drawn. A
    // table of one column is a series even if the chart has categories.
    const size_t nFirstSeries = bCategories && nColumns > 1 ? 1 : 0;
    if (nFirstSeries)
    {
        aOut.start(u"chart:categories",
                   {{u"table:cell-range-address", cellRange(0, 0, 2, nLastRow)}});
        aOut.end(u"chart:categories");
    }
    for (size_t i = nFirstSeries; i < nColumns; ++i)
    {
        // The values start at row 2 and the label points at row 1 of the same column, so each
        // series takes its name from the column name that the header row writes below.
        aOut.start(u"chart:series",
                   {{u"chart:values-cell-range-address", cellRange(i, i, 2, nLastRow)},
                    {u"chart:label-cell-address", u"local-table.$" + column(i) + u"$1"}});
        aOut.end(u"chart:series");
    }
    aOut.end(u"chart:plot-area");
    // The ranges above refer to this table by its name, so the name here and the prefix used in
    // cellRange and in the label address must stay the same.
    aOut.start(u"table:table", {{u"table:name", u"local-table"}});
    aOut.start(u"table:table-header-rows", {});
    writeCells(aOut, aData.aColumns);
    aOut.end(u"table:table-header-rows");
    aOut.start(u"table:table-rows", {});
    for (const auto& rRow : aData.aRows)
        writeCells(aOut, rRow);
    aOut.end(u"table:table-rows");
    aOut.end(u"table:table");
    aOut.end(u"chart:chart");
}

// Opens office:report with the provider's settings and leaves it open; storeToStorage closes it
// after the chart has been written inside.
void writeReportBody(Events& rOut,
                     const orv::Reference<chart2::data::XDatabaseDataProvider>& xProvider)
{
    rtl::Reference<AttributeList> xList = new AttributeList;
    // Type 0 is written as a table and 1 as a query. Another type gets no command-type attribute,
    // and the command is still written.
    if (xProvider->getCommandType() == 0)
        xList->add(u"rpt:command-type", u"table");
    else if (xProvider->getCommandType() == 1)
        xList->add(u"rpt:command-type", u"query");
    xList->add(u"rpt:command", xProvider->getCommand());
    if (!xProvider->getFilter().isEmpty())
        xList->add(u"rpt:filter", xProvider->getFilter());
    // Escape processing is written only when it is off; a missing attribute stands for on.
    if (!xProvider->getEscapeProcessing())
        xList->add(u"rpt:escape-processing", u"false");
    rOut.start(u"office:report", xList);
}

// Reads a stored chart's class and title for the model.
class ChartReader : public cppo::WeakImplHelper<sax::XDocumentHandler>
{
public:
    // Keeps a plain reference to the model, so the reader must not outlive it. loadFromStorage
    // creates the reader for the duration of one load.
    explicit ChartReader(ChartModel& rModel) : m_rModel(rModel) {}
    void startDocument() override {}
    // The model is changed here and not while elements arrive. parse sends endDocument after the
    // whole text proved well-formed, so a broken file read directly by this reader leaves the
    // model's class and title as they were.
    void endDocument() override { m_rModel.setStoredClass(m_aClass, m_aTitle); }
    void startElement(const OUString& rName, const orv::Reference<sax::XAttributeList>& x) override
    {
        // A missing or empty class keeps the value gathered so far, at first the default
        // "chart:bar".
        if (rName == u"chart:chart" && x.is() && !x->getValueByName(u"chart:class").isEmpty())
            m_aClass = x->getValueByName(u"chart:class");
        else if (rName == u"chart:title")
            m_bInTitle = true;
    }
    void endElement(const OUString& rName) override
    {
        if (rName == u"chart:title")
            m_bInTitle = false;
    }
    void characters(const OUString& r) override
    {
        // Appends because a parser may deliver one text in several pieces, for example around an
        // entity such as &amp;.
        if (m_bInTitle)
            m_aTitle += r;
    }
    void ignorableWhitespace(const OUString&) override {}
    void processingInstruction(const OUString&, const OUString&) override {}
    void setDocumentLocator(const orv::Reference<sax::XLocator>&) override {}

private:
    ChartModel& m_rModel;
    OUString m_aClass = u"chart:bar";
    OUString m_aTitle;
    bool m_bInTitle = false;
};

// Hands libxml2's events, names qualified as written, to a document handler.
struct Pump
{
    orv::Reference<sax::XDocumentHandler> xHandler;

    // Joins prefix and local name into the form the handlers compare with: "chart" and "title"
    // become "chart:title". A name without a prefix stays as it is.
    static OUString name(const xmlChar* pPrefix, const xmlChar* pLocal)
    {
        const OUString aLocal = OUString::fromUtf8(reinterpret_cast<const char*>(pLocal));
        return pPrefix ? OUString::fromUtf8(reinterpret_cast<const char*>(pPrefix)) + u":" + aLocal
                       : aLocal;
    }
    // libxml2 calls this with the Pump given as user data in p. It reports namespace declarations
    // apart from the attributes, so both are merged into one list here, declarations first.
    static void start(void* p, const xmlChar* pLocal, const xmlChar* pPrefix, const xmlChar*,
                      int nNamespaces, const xmlChar** pNamespaces, int nAttributes, int,
                      const xmlChar** pAttributes)
    {
        rtl::Reference<AttributeList> xList = new AttributeList;
        // Declarations come as pairs of prefix and URI. A null prefix is the default namespace and
        // becomes plain "xmlns"; the prefix "chart" becomes "xmlns:chart".
        for (int i = 0; i < nNamespaces; ++i)
            xList->add(pNamespaces[2 * i]
                           ? u"xmlns:" + OUString::fromUtf8(
                                             reinterpret_cast<const char*>(pNamespaces[2 * i]))
                           : OUString(u"xmlns"),
                       OUString::fromUtf8(reinterpret_cast<const char*>(pNamespaces[2 * i + 1])));
        // Each attribute takes five pointers. The value is not zero-terminated, so its length has
        // to come from the end pointer: a[4] - a[3] bytes.
        for (int i = 0; i < nAttributes; ++i)
        {
            const xmlChar** a = pAttributes + 5 * i; // local, prefix, URI, value, value end
            xList->add(name(a[1], a[0]),
                       OUString::fromUtf8(std::string_view(reinterpret_cast<const char*>(a[3]),
                                                           std::size_t(a[4] - a[3]))));
        }
        static_cast<Pump*>(p)->xHandler->startElement(name(pPrefix, pLocal), xList.get());
    }
    static void end(void* p, const xmlChar* pLocal, const xmlChar* pPrefix, const xmlChar*)
    {
        static_cast<Pump*>(p)->xHandler->endElement(name(pPrefix, pLocal));
    }
    // The text is not zero-terminated either; nLen counts bytes of UTF-8, not characters.
    static void chars(void* p, const xmlChar* pChars, int nLen)
    {
        static_cast<Pump*>(p)->xHandler->characters(OUString::fromUtf8(
            std::string_view(reinterpret_cast<const char*>(pChars), std::size_t(nLen))));
    }
};

// Reads blocks of up to 64 KiB until the stream returns none, and gives the bytes undecoded, since
// loadFromStorage keeps them for writing back exactly.
std::string readAll(const orv::Reference<io::XInputStream>& xIn)
{
    std::string aBytes;
    orv::Sequence<sal_Int8> aChunk;
    while (xIn->readBytes(aChunk, 65536) > 0)
    {
        aBytes.append(reinterpret_cast<const char*>(aChunk.getConstArray()),
                      std::size_t(aChunk.getLength()));
        // Checked after each block, so at most one block beyond the limit is held before the load
        // is refused. Content of exactly 16 MiB is still accepted.
        if (aBytes.size() > MAX_CONTENT_BYTES)
            throw io::IOException(u"the chart's content is too large", {});
    }
    return aBytes;
}

// Parses without a document type (so no entity is defined or fetched), events to the handler.
void parse(const std::string& rBytes, const orv::Reference<sax::XDocumentHandler>& xHandler)
{
    if (rBytes.find("<!DOCTYPE") != std::string::npos)
        throw io::IOException(u"the chart's content declares a document type", {});
    // Callbacks left null are skipped by libxml2, so comments and processing instructions do not
    // reach the handler.
    xmlSAXHandler aSax{};
    // This mark makes libxml2 use the namespace-aware startElementNs and endElementNs; without it
    // those two would not be called.
    aSax.initialized = XML_SAX2_MAGIC;
    aSax.startElementNs = &Pump::start;
    aSax.endElementNs = &Pump::end;
    aSax.characters = &Pump::chars;
    Pump aPump{xHandler};
    // Sent by hand, as is endDocument below, because the SAX table has no callbacks for the
    // document's start and end.
    xHandler->startDocument();
    xmlParserCtxtPtr pContext = xmlCreatePushParserCtxt(&aSax, &aPump, nullptr, 0, "content.xml");
    if (!pContext)
        throw io::IOException(u"no XML parser", {});
    xmlCtxtUseOptions(pContext, XML_PARSE_NONET);
    // The whole text goes in as one final chunk. The cast to int holds because readAll stops above
    // 16 MiB. wellFormed is read before the context is freed.
    const bool bFailed =
        xmlParseChunk(pContext, rBytes.data(), int(rBytes.size()), 1) != 0 || !pContext->wellFormed;
    xmlFreeParserCtxt(pContext);
    if (bFailed)
        throw io::IOException(u"the chart's content is no well-formed XML", {});
    xHandler->endDocument();
}
} // namespace

// Title and formatted string

OUString FormattedString::getString()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aText;
}

void FormattedString::setString(const OUString& r)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aText = r;
}

OUString FormattedString::getImplementationName()
{
    return u"com.tav.quor.comp.chart2.FormattedString";
}

bool FormattedString::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> FormattedString::getSupportedServiceNames()
{
    return {u"com.tav.quor.chart2.FormattedString"};
}

orv::Sequence<orv::Reference<chart2::XFormattedString>> Title::getText()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_aText;
}

void Title::setText(const orv::Sequence<orv::Reference<chart2::XFormattedString>>& r)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aText = r;
}

// Takes a copy of the runs under the mutex through getText and asks each for its string after
// releasing it. Null runs are skipped; runs "Sales " and "2020" give "Sales 2020".
OUString Title::getWholeText()
{
    OUString aText;
    for (const auto& x : getText())
        if (x.is())
            aText += x->getString();
    return aText;
}

OUString Title::getImplementationName()
{
    return u"com.tav.quor.comp.chart2.Title";
}

bool Title::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> Title::getSupportedServiceNames()
{
    return {u"com.tav.quor.chart2.Title"};
}

// The chart

ChartModel::ChartModel(const orv::Reference<orv::XComponentContext>& xContext)
    : WeakComponentImplHelper(m_aMutex), m_xContext(xContext)
{
}

// The view goes first, before m_aMutex is taken: hideInplaceView needs the solar mutex, and edits
// in the view take m_aMutex while that one is held. Taking the two in the opposite order here
// could deadlock.
void ChartModel::disposing()
{
    hideInplaceView();
    osl::MutexGuard aGuard(m_aMutex);
    m_xProvider.clear();
    m_xTitle.clear();
    m_xStorage.clear();
}

void ChartModel::lockControllers()
{
    osl::MutexGuard aGuard(m_aMutex);
    ++m_nControllerLocks;
}

// Locks are counted, so two calls of lockControllers need two of these. A surplus call is ignored;
// the count stays at 0 and the next lock still takes effect.
void ChartModel::unlockControllers()
{
    osl::MutexGuard aGuard(m_aMutex);
    if (m_nControllerLocks > 0)
        --m_nControllerLocks;
}

bool ChartModel::hasControllersLocked()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_nControllerLocks > 0;
}

orv::Reference<chart2::data::XDataProvider> ChartModel::getDataProvider()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xProvider;
}

void ChartModel::attachDataProvider(const orv::Reference<chart2::data::XDataProvider>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xProvider = x;
}

void ChartModel::setArguments(const orv::Sequence<beans::PropertyValue>& rArguments)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aArguments = rArguments;
}

// The first "HasCategories" argument that holds a boolean decides; one of another type is passed
// over, and without any the answer is true. It takes no mutex itself: stateKey and storeToStorage
// call it with m_aMutex held.
bool ChartModel::hasCategories() const
{
    for (const beans::PropertyValue& r : m_aArguments)
        if (bool b = false; r.Name == u"HasCategories" && (r.Value >>= b))
            return b;
    return true;
}

orv::Reference<chart2::XTitle> ChartModel::getTitleObject()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xTitle;
}

void ChartModel::setTitleObject(const orv::Reference<chart2::XTitle>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xTitle = x;
}

namespace
{
// An empty text gives a null reference, so an empty title and no title are the same state.
// Otherwise the title has a single run with the whole text.
rtl::Reference<Title> titleOf(const OUString& rText)
{
    if (rText.isEmpty())
        return {};
    rtl::Reference<Title> xTitle = new Title;
    rtl::Reference<FormattedString> xString = new FormattedString;
    xString->setString(rText);
    xTitle->setText({orv::Reference<chart2::XFormattedString>(xString.get())});
    return xTitle;
}
} // namespace

// ChartReader calls this at the end of a load. The title object is built before the mutex is
// taken, then class and title change together, so another thread cannot see the new class with the
// old title. An empty title removes the present one.
void ChartModel::setStoredClass(const OUString& rClass, const OUString& rTitle)
{
    rtl::Reference<Title> xTitle = titleOf(rTitle);
    osl::MutexGuard aGuard(m_aMutex);
    m_aClass = rClass;
    m_xTitle = xTitle.get();
}

OUString ChartModel::getTitleText()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Only this module's Title can give its whole text. A title object of another implementation
    // set through setTitleObject reads as empty here, and likewise in stateKey and storeToStorage.
    auto* pTitle = dynamic_cast<Title*>(m_xTitle.get());
    return pTitle ? pTitle->getWholeText() : OUString();
}

// Replaces the title object, so a title of several runs becomes one run. It leaves the modified
// flag alone; the in-place view's callback sets that itself.
void ChartModel::setTitleText(const OUString& rText)
{
    rtl::Reference<Title> xTitle = titleOf(rText);
    osl::MutexGuard aGuard(m_aMutex);
    m_xTitle = xTitle.get();
}

// Remembers the storage, reads the content, sends it through the reader, and last records the
// bytes and the state they led to, which storeToStorage compares with later.
void ChartModel::loadFromStorage(const orv::Reference<embed::XStorage>& xStorage,
                                 const orv::Sequence<beans::PropertyValue>&)
{
    if (!xStorage.is())
        throw lang::IllegalArgumentException(u"a chart is read from a storage", *this, 1);
    {
        // Held just for the assignment. Reading and parsing run without the mutex, and
        // setStoredClass takes it again during the parse.
        osl::MutexGuard aGuard(m_aMutex);
        m_xStorage = xStorage;
    }
    // A new chart's storage holds nothing yet.
    if (!xStorage->hasByName(CONTENT))
        return;
    const std::string aBytes =
        readAll(xStorage->openStreamElement(CONTENT, ElementModes::READ)->getInputStream());
    // This reader is used in both cases: directly for a plain chart, or passed to the report's
    // handler as the "DocumentHandler" that receives the chart's own elements.
    orv::Reference<sax::XDocumentHandler> xHandler(new ChartReader(*this));
    // A report's chart: its handler gives the provider the report's settings and the chart
    // its own elements.
    if (aBytes.find("office:report") != std::string::npos && m_xContext.is())
    {
        const orv::Sequence<orv::Any> aArgs{
            orv::Any(beans::NamedValue(u"DocumentHandler", orv::Any(xHandler))),
            orv::Any(beans::NamedValue(u"Model",
                                       orv::Any(orv::Reference<chart2::XChartDocument>(this))))};
        orv::Reference<sax::XDocumentHandler> xReport(
            m_xContext->getServiceManager()->createInstanceWithArgumentsAndContext(
                u"com.tav.quor.report.ImportDocumentHandler", aArgs, m_xContext),
            orv::QUERY);
        // Without the report's handler the plain reader stays in place: class and title are still
        // read, while the provider receives no settings from the file.
        if (xReport.is())
            xHandler = xReport;
    }
    // Must come before stateKey below, since the key has to describe the model after the file's
    // class, title and settings are in it. A parse that throws records neither bytes nor key.
    parse(aBytes, xHandler);
    osl::MutexGuard aGuard(m_aMutex);
    m_aLoadedContent = aBytes;
    m_aLoadedState = stateKey();
}

// Compared as a whole and not taken apart again. A setting that should cause a rewrite when
// changed must be part of it, or storeToStorage would write the old bytes and lose the change.
// Callers hold m_aMutex.
OUString ChartModel::stateKey()
{
    // What the stored form says of the chart: while it is unchanged the stored bytes stand.
    const orv::Reference<chart2::data::XDatabaseDataProvider> xDatabase(m_xProvider, orv::QUERY);
    OUString aKey = m_aClass + u"\n" + OUString::boolean(hasCategories()) + u"\n";
    if (auto* pTitle = dynamic_cast<Title*>(m_xTitle.get()))
        aKey += pTitle->getWholeText();
    // Settings count only for a database provider. Attaching one after the load therefore changes
    // the key, even with the same class and title.
    if (xDatabase.is())
        aKey += u"\n" + xDatabase->getCommand() + u"\n" +
                OUString::number(xDatabase->getCommandType()) + u"\n" + xDatabase->getFilter() +
                u"\n" + OUString::boolean(xDatabase->getEscapeProcessing());
    return aKey;
}

// Takes one of two ways: an unchanged chart has its loaded bytes copied back, and any other chart
// is written anew as events through an XML writer, for a report possibly with the report's handler
// in between.
void ChartModel::storeToStorage(const orv::Reference<embed::XStorage>& xStorage,
                                const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    // "AsChart": an OpenDocument chart of all its rows (a report's output), never the
    // report's form of it.
    bool bAsChart = false;
    for (const beans::PropertyValue& r : rDescriptor)
        if (r.Name == u"AsChart")
            r.Value >>= bAsChart;
    if (!xStorage.is())
        throw lang::IllegalArgumentException(u"a chart is written to a storage", *this, 1);
    // Truncating drops the old content at once, so from here on the chart has to come from memory:
    // the loaded bytes or the model.
    const orv::Reference<io::XStream> xStream =
        xStorage->openStreamElement(CONTENT, ElementModes::READWRITE | ElementModes::TRUNCATE);
    if (const orv::Reference<beans::XPropertySet> xProps(xStream, orv::QUERY); xProps.is())
        xProps->setPropertyValue(u"MediaType", orv::Any(OUString(u"text/xml")));
    // A chart read from a file and not changed since is written back as it was read: this
    // chart knows only part of what another office's chart stores (styles, axes, legends).
    std::string aUnchanged;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // All three must hold: no plain chart was asked for, something was loaded, and the key is
        // the one recorded at loading. A new chart has no loaded content and is written from the
        // model.
        if (!bAsChart && !m_aLoadedContent.empty() && stateKey() == m_aLoadedState)
            aUnchanged = m_aLoadedContent;
    }
    if (!aUnchanged.empty())
    {
        const orv::Reference<io::XOutputStream> xOut = xStream->getOutputStream();
        xOut->writeBytes(orv::Sequence<sal_Int8>(
            reinterpret_cast<const sal_Int8*>(aUnchanged.data()), sal_Int32(aUnchanged.size())));
        xOut->closeOutput();
        // A transacted storage keeps changes pending until the commit; a storage without that
        // interface is left as it is. The newly written form below ends the same way.
        if (const orv::Reference<embed::XTransactedObject> x(xStorage, orv::QUERY); x.is())
            x->commit();
        return;
    }
    const orv::Reference<lang::XMultiComponentFactory> xManager =
        m_xContext.is() ? m_xContext->getServiceManager() : nullptr;
    orv::Reference<sax::XDocumentHandler> xWriter(
        xManager.is()
            ? xManager->createInstanceWithContext(u"com.tav.quor.xml.sax.Writer", m_xContext)
            : nullptr,
        orv::QUERY);
    const orv::Reference<io::XActiveDataSource> xSource(xWriter, orv::QUERY);
    if (!xSource.is())
        throw io::IOException(u"the office has no XML writer for the chart", *this);
    // The writer needs its sink before the first event arrives, so this precedes startDocument.
    xSource->attachSink(xStream->getOutputStream());

    const orv::Reference<chart2::data::XDatabaseDataProvider> xDatabase(getDataProvider(),
                                                                        orv::QUERY);
    ChartData aData;
    // Reading rows is a method of this module's provider, not of the interface. With another
    // provider aData stays empty, though its settings can still be written.
    if (auto* pProvider = dynamic_cast<DatabaseDataProvider*>(xDatabase.get()))
    {
        try
        {
            // Rows are read again only with both a connection and a command; otherwise getData
            // returns what the provider already holds. A plain chart passes 0 for all rows, a
            // report's chart the provider's own limit.
            if (xDatabase->getActiveConnection().is() && !xDatabase->getCommand().isEmpty())
                pProvider->read(bAsChart ? 0 : xDatabase->getRowLimit());
        }
        catch (const orv::Exception&)
        {
            // A command that does not run leaves the chart without rows.
            cppo::logDroppedException();
        }
        aData = pProvider->getData();
    }
    orv::Reference<sax::XDocumentHandler> xOut = xWriter;
    // With a connection's rows the chart is a report's: its handler writes the provider's
    // settings and a row of the report's fields in place of the rows.
    if (!bAsChart && xDatabase.is() && xDatabase->getActiveConnection().is())
    {
        const orv::Sequence<orv::Any> aArgs{
            orv::Any(beans::NamedValue(u"DocumentHandler", orv::Any(xWriter))),
            orv::Any(beans::NamedValue(u"Model",
                                       orv::Any(orv::Reference<chart2::XChartDocument>(this))))};
        try
        {
            const orv::Reference<sax::XDocumentHandler> xReport(
                xManager->createInstanceWithArgumentsAndContext(
                    u"com.tav.quor.report.ExportDocumentHandler", aArgs, m_xContext),
                orv::QUERY);
            // From here xOut differs from xWriter exactly when the report's handler was obtained;
            // the choice of the body element below relies on that.
            if (xReport.is())
                xOut = xReport;
        }
        catch (const orv::Exception&)
        {
            // Without the report's handler the chart writes the report's form itself.
            cppo::logDroppedException();
        }
    }

    OUString aClass, aTitle;
    bool bCategories = true;
    {
        // Class, title and categories are copied under one lock so that they belong together; the
        // events are then sent without the mutex, as handlers may call back into this model.
        osl::MutexGuard aGuard(m_aMutex);
        aClass = m_aClass;
        if (auto* pTitle = dynamic_cast<Title*>(m_xTitle.get()))
            aTitle = pTitle->getWholeText();
        bCategories = hasCategories();
    }
    Events aOut(xOut);
    xOut->startDocument();
    // Prefixes are declared as ordinary attributes because the writer receives names already
    // qualified. Each prefix used in the elements below needs its declaration here.
    aOut.start(u"office:document-content",
               {{u"xmlns:office", u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
                {u"xmlns:chart", u"urn:oasis:names:tc:opendocument:xmlns:chart:1.0"},
                {u"xmlns:table", u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
                {u"xmlns:text", u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
                {u"xmlns:rpt", u"urn:tav:names:quor:xmlns:report:1.0"},
                {u"office:version", u"1.2"}});
    aOut.start(u"office:body", {});
    // A report's chart without its connection (a report designed unconnected) still keeps its
    // provider's settings, as the report's handler would write them, with its rows as they are.
    const bool bOwnReportBody =
        !bAsChart && xDatabase.is() && xOut == xWriter && !xDatabase->getCommand().isEmpty();
    // Used when no report handler took over and the provider has a command. With the report's
    // handler in place, the chart is sent as office:chart and that handler turns it into the
    // report's form.
    if (bOwnReportBody)
        writeReportBody(aOut, xDatabase);
    else
        aOut.start(u"office:chart", {});
    writeChart(aOut, aData, aClass, aTitle, bCategories);
    // Must repeat the choice made at the opening, or the end tag would not match its start.
    aOut.end(bOwnReportBody ? u"office:report" : u"office:chart");
    aOut.end(u"office:body");
    aOut.end(u"office:document-content");
    xOut->endDocument();
    if (const orv::Reference<embed::XTransactedObject> x(xStorage, orv::QUERY); x.is())
        x->commit();
}

// Only remembers the new storage; nothing is read from it or written to it here. Content reaches a
// storage through storeToStorage.
void ChartModel::switchToStorage(const orv::Reference<embed::XStorage>& xStorage)
{
    osl::MutexGuard aGuard(m_aMutex);
    m_xStorage = xStorage;
}

orv::Reference<embed::XStorage> ChartModel::getDocumentStorage()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_xStorage;
}

OUString ChartModel::getImplementationName()
{
    return u"com.tav.quor.comp.chart2.ChartModel";
}

bool ChartModel::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> ChartModel::getSupportedServiceNames()
{
    return {u"com.tav.quor.chart2.ChartDocument"};
}
} // namespace chartmodel
