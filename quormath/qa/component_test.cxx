// The office loads the formula editor's library by name, as it loads every component.
#include "peertools.hxx"

#include <officefixture.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

#include <cppo/implbase.hxx>
#include <odfio/sax.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/document/XImporter.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

// Starts the office with the formula library and drives its document and its XML stream filters
// purely through service names and interfaces. One group of tests covers loading, the exported
// entry points and the document's properties and lifetime; the other sends content, settings and
// meta data through the filters. There the events travel through a recorder: an exporter writes
// into it, or a parser fills it through a prefixing adapter, and a replay feeds the recording to
// an importer bound to a fresh document. The office must be running before a service is requested,
// and a filter needs its document before it gets events or is told to run.
class FormulaComponent : public officetest::OfficeFixture
{
};

TEST_F(FormulaComponent, OfficeRegistersTheLibrary)
{
    // A fatal assertion inside StartOffice returns from that helper alone; this wrapper makes the
    // test stop as well instead of going on without an office.
    ASSERT_NO_FATAL_FAILURE(StartOffice({rtl::OUString(u"libformulaed.so")}));
    ASSERT_TRUE(m_xContext.is());
    ASSERT_TRUE(ServiceFactory().is());
}

TEST(FormulaLibrary, ExportsItsEntriesAndBuildInformation)
{
    // RTLD_NOW resolves the library's undefined functions at load time, so an unresolved one fails
    // here with a dlerror text and not at some later call.
    void* pLib = ::dlopen(FORMULAED_LIBRARY, RTLD_NOW);
    ASSERT_NE(pLib, nullptr) << ::dlerror();
    // dlsym compares plain symbol names, so these functions must keep C linkage; a mangled C++
    // name would not be found.
    for (const char* pName :
         {"component_getImplementationEnvironment", "component_writeInfo", "component_getFactory"})
        EXPECT_NE(::dlsym(pLib, pName), nullptr) << pName;
    auto pVersion = reinterpret_cast<const char* (*)()>(::dlsym(pLib, "GetVersionInfo"));
    // Fatal, because the pointer is called on the next line.
    ASSERT_NE(pVersion, nullptr);
    EXPECT_NE(std::string(pVersion()).find("formulaed"), std::string::npos);
    // Comparing two const char pointers compares addresses and not text, so a function that built
    // a new buffer per call would fail even with equal contents.
    EXPECT_EQ(pVersion(), pVersion()); // one static record
    ::dlclose(pLib);
}

// Follows two documents made under the same service name: the first shows the property set, the
// second the modified state and closing. At the end the first is read again to show that closing
// one leaves the other intact.
TEST_F(FormulaComponent, FormulaDocumentByServiceName)
{
    namespace orv = com::tav::quor::orv;
    namespace beans = com::tav::quor::beans;
    namespace lang = com::tav::quor::lang;
    ASSERT_NO_FATAL_FAILURE(StartOffice({rtl::OUString(u"libformulaed.so")}));
    // createInstance hands back a bare XInterface. The other interfaces are asked for with QUERY,
    // which gives an empty reference when the object does not support one, hence the is() check
    // after each query.
    orv::Reference<orv::XInterface> xDoc =
        ServiceFactory()->createInstance(u"com.tav.quor.formula.FormulaProperties");
    ASSERT_TRUE(xDoc.is());
    orv::Reference<lang::XServiceInfo> xInfo(xDoc, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    // The implementation name differs from the service name used for the request, and its "math"
    // is lower case, unlike the "Math" in the filters' names.
    EXPECT_EQ(rtl::OUString(u"com.tav.quor.comp.math.FormulaDocument"),
              xInfo->getImplementationName());
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.document.OfficeDocument"));

    orv::Reference<beans::XPropertySet> xProps(xDoc, orv::QUERY);
    ASSERT_TRUE(xProps.is());
    xProps->setPropertyValue(u"Formula", orv::makeAny(rtl::OUString(u"a^2 + b^2 = c^2")));
    EXPECT_EQ(orv::Any(rtl::OUString(u"a^2 + b^2 = c^2")), xProps->getPropertyValue(u"Formula"));
    const orv::Reference<beans::XPropertySetInfo> xSetInfo = xProps->getPropertySetInfo();
    ASSERT_TRUE(xSetInfo.is());
    // An exact count: adding or removing a document property must be matched here.
    EXPECT_EQ(62, xSetInfo->getProperties().getLength());
    EXPECT_TRUE(xSetInfo->hasPropertyByName(u"RelativeFontHeightLimits"));
    // The type is right, since the settings test sets Alignment to 2 as a sal_Int16 too; it is the
    // value 7 that is refused.
    EXPECT_THROW(xProps->setPropertyValue(u"Alignment", orv::makeAny(sal_Int16(7))),
                 lang::IllegalArgumentException);

    // Each request is a new document.
    orv::Reference<beans::XPropertySet> xOther(
        ServiceFactory()->createInstance(u"com.tav.quor.formula.FormulaProperties"), orv::QUERY);
    ASSERT_TRUE(xOther.is());
    // A new document starts with an empty formula, although the first one already holds a text;
    // the two share no state.
    EXPECT_EQ(orv::Any(rtl::OUString()), xOther->getPropertyValue(u"Formula"));

    // The document is the framework's model: edited, it is modified; closed, it is gone.
    namespace frame = com::tav::quor::frame;
    namespace util = com::tav::quor::util;
    orv::Reference<frame::XModel> xModel(xOther, orv::QUERY);
    orv::Reference<util::XModifiable> xModifiable(xOther, orv::QUERY);
    orv::Reference<util::XCloseable> xCloseable(xOther, orv::QUERY);
    // The three interfaces belong to the one object behind xOther, so an edit through its
    // properties must show in xModifiable.
    ASSERT_TRUE(xModel.is() && xModifiable.is() && xCloseable.is());
    // Has to be checked before the edit below; it also shows that creating the document and
    // reading a property do not count as changes.
    EXPECT_FALSE(xModifiable->isModified());
    xOther->setPropertyValue(u"Formula", orv::makeAny(rtl::OUString(u"sqrt{2}")));
    EXPECT_TRUE(xModifiable->isModified());
    xCloseable->close(true);
    // xOther still holds a reference, so the object itself exists after close. What has gone is
    // its content, and a property that was readable before is now reported as unknown.
    EXPECT_THROW(xOther->getPropertyValue(u"Formula"), beans::UnknownPropertyException);
    // The first document lives on.
    EXPECT_EQ(orv::Any(rtl::OUString(u"a^2 + b^2 = c^2")), xProps->getPropertyValue(u"Formula"));
}

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace document = com::tav::quor::document;
namespace sax = com::tav::quor::xml::sax;

// An attribute list with its own copy of the name and value pairs, so it stays valid however long
// a handler keeps the reference. Order and duplicates are kept as given, and an index must lie
// between 0 and getLength() - 1, as the vector access does not check it.
class AttributeRecord : public cppo::WeakImplHelper1<sax::XAttributeList>
{
public:
    explicit AttributeRecord(std::vector<std::pair<rtl::OUString, rtl::OUString>> aItems)
        : maItems(std::move(aItems))
    {
    }
    sal_Int16 SAL_CALL getLength() override { return sal_Int16(maItems.size()); }
    rtl::OUString SAL_CALL getNameByIndex(sal_Int16 i) override { return maItems[size_t(i)].first; }
    // SAX uses CDATA for attributes without a declared type, and the recorded pairs carry no type,
    // so both type queries answer with it whatever they are asked.
    rtl::OUString SAL_CALL getTypeByIndex(sal_Int16) override { return u"CDATA"; }
    rtl::OUString SAL_CALL getTypeByName(const rtl::OUString&) override { return u"CDATA"; }
    rtl::OUString SAL_CALL getValueByIndex(sal_Int16 i) override
    {
        return maItems[size_t(i)].second;
    }
    // Takes the first pair with that name. An absent name gives an empty string, the same answer
    // as an attribute whose value is empty; callers who must tell them apart have to go through
    // the indexes.
    rtl::OUString SAL_CALL getValueByName(const rtl::OUString& rName) override
    {
        for (const auto& r : maItems)
            if (r.first == rName)
                return r.second;
        return rtl::OUString();
    }

private:
    std::vector<std::pair<rtl::OUString, rtl::OUString>> maItems;
};

// Records the events it is given and writes them back as XML text.
class RecordingHandler : public cppo::WeakImplHelper1<sax::XDocumentHandler>
{
public:
    // One SAX event in a flat list; nesting is expressed just by the order of 's' and 'e' entries.
    struct Event
    {
        char cKind; // 's' start, 'e' end, 'c' characters
        // The element name for 's' and 'e', but the text itself for 'c'.
        rtl::OUString aName;
        // Filled for 's' events and left empty for the other two kinds.
        std::vector<std::pair<rtl::OUString, rtl::OUString>> aAttributes;
    };
    // Public because the prefixing adapter and a test append events directly, without going
    // through the handler methods.
    std::vector<Event> maEvents;
    // Set by endDocument alone, so a recording whose events were appended directly leaves it
    // false.
    bool mbEnded = false;

    void SAL_CALL startDocument() override { maEvents.clear(); }
    void SAL_CALL endDocument() override { mbEnded = true; }
    // Copies the attributes during the call, since a sender may reuse or change its list once the
    // call returns. xAttribs must not be null, even for an element without attributes.
    void SAL_CALL startElement(const rtl::OUString& rName,
                               const orv::Reference<sax::XAttributeList>& xAttribs) override
    {
        Event e{'s', rName, {}};
        for (sal_Int16 i = 0; i < xAttribs->getLength(); ++i)
            e.aAttributes.emplace_back(xAttribs->getNameByIndex(i), xAttribs->getValueByIndex(i));
        maEvents.push_back(std::move(e));
    }
    void SAL_CALL endElement(const rtl::OUString& rName) override
    {
        maEvents.push_back(Event{'e', rName, {}});
    }
    // One call makes one event, so a text delivered in pieces stays in pieces; Text() joins them
    // again because it writes them one after another.
    void SAL_CALL characters(const rtl::OUString& rChars) override
    {
        maEvents.push_back(Event{'c', rChars, {}});
    }
    // Ignorable whitespace, processing instructions and locators are dropped, so neither Text()
    // nor a replay contains them.
    void SAL_CALL ignorableWhitespace(const rtl::OUString&) override {}
    void SAL_CALL processingInstruction(const rtl::OUString&, const rtl::OUString&) override {}
    void SAL_CALL setDocumentLocator(const orv::Reference<sax::XLocator>&) override {}

    // Writes the events in order as UTF-8 without an XML declaration. An element without content
    // becomes a start and an end tag, and the nesting is not checked, so the text is well-formed
    // just when the recorded events were balanced.
    std::string Text() const
    {
        std::string s;
        for (const Event& e : maEvents)
        {
            if (e.cKind == 's')
            {
                s += "<" + std::string(e.aName.toUtf8());
                for (const auto& [n, v] : e.aAttributes)
                    s += " " + std::string(n.toUtf8()) + "=\"" + escaped(v) + "\"";
                s += ">";
            }
            else if (e.cKind == 'e')
                s += "</" + std::string(e.aName.toUtf8()) + ">";
            else
                s += escaped(e.aName);
        }
        return s;
    }
    // Serves both text and attribute values. The double quote has to be replaced because Text()
    // puts values between double quotes.
    static std::string escaped(const rtl::OUString& r)
    {
        std::string s;
        // Going byte by byte is sound for UTF-8: the three replaced characters are ASCII, and
        // bytes of that range do not occur inside a multi-byte character. As it is a single pass,
        // the ampersand of an inserted entity is not escaped again.
        for (char c : std::string(r.toUtf8()))
            s += c == '<'   ? std::string("&lt;")
                 : c == '&' ? std::string("&amp;")
                 : c == '"' ? std::string("&quot;")
                            : std::string(1, c);
        return s;
    }
};

// A recorder owned by a reference, as component objects are.
struct Recorder
{
    // Must stay declared before xKeep, which is initialised from it; members are initialised in
    // declaration order.
    RecordingHandler* p = new RecordingHandler;
    // Holds the handler for the Recorder's lifetime. Without it, the temporary reference made in
    // Export would be the only one, and its release would delete the recorder before the test
    // reads the events.
    orv::Reference<sax::XDocumentHandler> xKeep{p};
    RecordingHandler* operator->() const { return p; }
    RecordingHandler& operator*() const { return *p; }
};

// Hands recorded events on to another handler.
void replay(const RecordingHandler& rFrom, sax::XDocumentHandler& rTo)
{
    // The document start and end come from here and not from the recording, so recordings filled
    // by hand or by the prefixing adapter replay as complete documents too.
    rTo.startDocument();
    for (const RecordingHandler::Event& e : rFrom.maEvents)
    {
        if (e.cKind == 's')
        {
            // Each start event gets a list of its own with copied attributes. The recording stays
            // unchanged and can be replayed again, and a receiver may hold on to the list.
            orv::Reference<sax::XAttributeList> xList(new AttributeRecord(e.aAttributes));
            rTo.startElement(e.aName, xList);
        }
        else if (e.cKind == 'e')
            rTo.endElement(e.aName);
        else
            rTo.characters(e.aName);
    }
    rTo.endDocument();
}
} // namespace

namespace
{
// The events of an XML text another tool wrote, with prefixed names as a SAX parser of the
// office delivers them (the prefixes of the namespaces it uses declared on the root).
class PrefixingHandler : public odfio::SaxDocumentHandler
{
public:
    // Keeps a reference to the recorder, which must therefore outlive the adapter.
    explicit PrefixingHandler(RecordingHandler& rTo) : mrTo(rTo) {}
    void startElement(std::string_view aNamespace, std::string_view aLocal,
                      const odfio::SaxAttributes& rAttribs) override
    {
        // The parser reports a namespace URI and a local name, whereas the recorded events carry
        // prefixed names, so both are joined here.
        RecordingHandler::Event e{'s', Name(aNamespace, aLocal), {}};
        // The importer needs declarations to resolve the prefixes, so the first element gets one
        // for each entry of maPrefixes, even if the document uses just one of them. They come
        // before the element's own attributes.
        if (mbRoot)
            for (const auto& [rUri, rPrefix] : maPrefixes)
                e.aAttributes.emplace_back(rtl::OUString::fromUtf8("xmlns:" + rPrefix),
                                           rtl::OUString::fromUtf8(rUri));
        mbRoot = false;
        for (const odfio::SaxAttribute& a : rAttribs.items())
            e.aAttributes.emplace_back(Name(a.aNamespace, a.aLocalName),
                                       rtl::OUString::fromUtf8(a.aValue));
        mrTo.maEvents.push_back(std::move(e));
    }
    void endElement(std::string_view aNamespace, std::string_view aLocal) override
    {
        mrTo.maEvents.push_back(RecordingHandler::Event{'e', Name(aNamespace, aLocal), {}});
    }
    // The view is valid during the call, so its bytes are copied into a string before conversion.
    void characters(std::string_view aChars) override
    {
        mrTo.maEvents.push_back(
            RecordingHandler::Event{'c', rtl::OUString::fromUtf8(std::string(aChars)), {}});
    }

private:
    // Joins the prefix and the local name: "mfrac" in the MathML namespace becomes "math:mfrac". A
    // namespace not in the map, or none at all as for most attributes, leaves the bare local name.
    rtl::OUString Name(std::string_view aNamespace, std::string_view aLocal) const
    {
        const auto it = maPrefixes.find(std::string(aNamespace));
        const std::string aPrefix = it == maPrefixes.end() ? std::string() : it->second + ":";
        return rtl::OUString::fromUtf8(aPrefix + std::string(aLocal));
    }
    RecordingHandler& mrTo;
    // From URI to prefix. Elements of a namespace not listed here would lose their namespace in
    // the recording, so a test that needs another one has to add it.
    std::map<std::string, std::string> maPrefixes{
        {"urn:oasis:names:tc:opendocument:xmlns:office:1.0", "office"},
        {"http://www.w3.org/1998/Math/MathML", "math"}};
    // Cleared by the first start element and not set again, so one adapter serves one document.
    bool mbRoot = true;
};

// Gives each test a running office and the steps for moving one stream out of or into a document.
// Export and Import both work on a RecordingHandler, so the output of one can go straight into the
// other or be checked in between.
class FormulaFilters : public officetest::OfficeFixture
{
protected:
    // When this fails fatally, the test framework skips the test body, so the tests can request
    // services without checking the office again.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOffice({u"libformulaed.so"})); }
    orv::Reference<beans::XPropertySet> NewDocument()
    {
        return orv::Reference<beans::XPropertySet>(
            ServiceFactory()->createInstance(u"com.tav.quor.formula.FormulaProperties"),
            orv::QUERY);
    }
    // Importers are made without arguments, exporters with their target handler as the argument. A
    // name the library does not provide yields an empty reference, which the test of the service
    // names relies on.
    orv::Reference<orv::XInterface> Filter(const char16_t* pName,
                                           const orv::Sequence<orv::Any>& rArgs = {})
    {
        return ServiceFactory()->createInstanceWithArguments(pName, rArgs);
    }
    // Writes one stream of the document through an exporter into a recorder.
    bool Export(const char16_t* pName, const orv::Reference<beans::XPropertySet>& xDoc,
                RecordingHandler& rTo)
    {
        orv::Reference<sax::XDocumentHandler> xHandler(&rTo); // held by the caller's Recorder
        orv::Reference<document::XExporter> xExporter(Filter(pName, {orv::Any(xHandler)}),
                                                      orv::QUERY);
        // Not a fatal assertion, since those need a void function; the failure is recorded here
        // and the explicit return false ends the export.
        EXPECT_TRUE(xExporter.is()) << rtl::OUString(pName);
        if (!xExporter.is())
            return false;
        // The exporter must know its document before filter() runs, as filter() gets an empty
        // descriptor that names no source.
        xExporter->setSourceDocument(orv::Reference<lang::XComponent>(xDoc, orv::QUERY));
        return orv::Reference<document::XFilter>(xExporter, orv::QUERY)->filter({});
    }
    // Binds the importer to the document first and then replays the events, since they may be
    // applied as they arrive. Its fatal assertions leave just this method, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. An exception from the importer passes through to the caller.
    void Import(const char16_t* pName, const RecordingHandler& rFrom,
                const orv::Reference<beans::XPropertySet>& xDoc)
    {
        orv::Reference<document::XImporter> xImporter(Filter(pName), orv::QUERY);
        ASSERT_TRUE(xImporter.is()) << rtl::OUString(pName);
        xImporter->setTargetDocument(orv::Reference<lang::XComponent>(xDoc, orv::QUERY));
        // The same object as xImporter seen through its handler interface, so the events reach the
        // importer that was given the document.
        orv::Reference<sax::XDocumentHandler> xHandler(xImporter, orv::QUERY);
        ASSERT_TRUE(xHandler.is());
        replay(rFrom, *xHandler.get());
    }
};
} // namespace

TEST_F(FormulaFilters, NineFiltersUnderTheirServiceNames)
{
    const struct
    {
        const char16_t* pName;
        const char16_t* pService;
    } aRows[] = {
        {u"com.tav.quor.comp.Math.XMLImporter", u"com.tav.quor.xml.XMLImportFilter"},
        {u"com.tav.quor.comp.Math.XMLExporter", u"com.tav.quor.xml.XMLExportFilter"},
        {u"com.tav.quor.comp.Math.XMLOasisMetaImporter", u"com.tav.quor.xml.XMLImportFilter"},
        {u"com.tav.quor.comp.Math.XMLMetaExporter", u"com.tav.quor.xml.XMLExportFilter"},
        {u"com.tav.quor.comp.Math.XMLOasisMetaExporter", u"com.tav.quor.xml.XMLExportFilter"},
        {u"com.tav.quor.comp.Math.XMLOasisSettingsImporter", u"com.tav.quor.xml.XMLImportFilter"},
        {u"com.tav.quor.comp.Math.XMLSettingsExporter", u"com.tav.quor.xml.XMLExportFilter"},
        {u"com.tav.quor.comp.Math.XMLOasisSettingsExporter", u"com.tav.quor.xml.XMLExportFilter"},
        {u"com.tav.quor.comp.Math.XMLContentExporter", u"com.tav.quor.xml.XMLExportFilter"},
    };
    // A filter is requested by its implementation name, while the service it reports is one of two
    // general ones shared by several filters, so the service name alone would not tell them apart.
    for (const auto& r : aRows)
    {
        orv::Reference<lang::XServiceInfo> xInfo(Filter(r.pName), orv::QUERY);
        ASSERT_TRUE(xInfo.is()) << rtl::OUString(r.pName);
        EXPECT_EQ(rtl::OUString(r.pName), xInfo->getImplementationName());
        // Fatal, because the next line reads element 0.
        ASSERT_EQ(1, xInfo->getSupportedServiceNames().getLength());
        EXPECT_EQ(rtl::OUString(r.pService), xInfo->getSupportedServiceNames()[0]);
    }
    // Not provided by the module: the older vocabulary's importers, and other spellings.
    EXPECT_FALSE(Filter(u"com.tav.quor.comp.Math.XMLMetaImporter").is());
    // Differs from the working importer name just in the lower-case "math": names are matched with
    // case.
    EXPECT_FALSE(Filter(u"com.tav.quor.comp.math.XMLImporter").is());
}

TEST_F(FormulaFilters, ContentWrittenByTheExporterIsMathMLAndReadsBack)
{
    auto xDoc = NewDocument();
    xDoc->setPropertyValue(u"Formula", orv::makeAny(rtl::OUString(u"sqrt{a^2 + b^2} over 2")));
    Recorder aContent;
    ASSERT_TRUE(Export(u"com.tav.quor.comp.Math.XMLContentExporter", xDoc, *aContent));
    // Shows that the exporter finished its stream; a true result from filter() alone would not
    // prove that endDocument was sent.
    EXPECT_TRUE(aContent->mbEnded);

    // An independent reader takes the stream: well-formed, MathML in its namespace.
    const std::filesystem::path aFile = std::filesystem::temp_directory_path() /
                                        ("quormath-content-" + std::to_string(::getpid()) + ".xml");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before xmllint opens it.
    std::ofstream(aFile) << aContent->Text();
    // Counts root elements by local name and namespace, so the prefix the exporter picks does not
    // matter. xmllint also fails on text that is not well-formed, which shows in the exit code.
    const auto [nLint, aLint] = run("xmllint --xpath \"count(/*[local-name()='math' and "
                                    "namespace-uri()='http://www.w3.org/1998/Math/MathML'])\" '" +
                                    aFile.string() + "'");
    std::filesystem::remove(aFile);
    EXPECT_EQ(0, nLint) << aLint;
    // Cuts trailing newlines: for "1" and a newline the last other character is at 0, so one
    // character is kept. With empty output, npos + 1 wraps to 0 and the comparison fails without
    // an exception.
    EXPECT_EQ("1", aLint.substr(0, aLint.find_last_not_of('\n') + 1));

    auto xRead = NewDocument();
    ASSERT_NO_FATAL_FAILURE(Import(u"com.tav.quor.comp.Math.XMLImporter", *aContent, xRead));
    // Compares the formula's source text, so the importer must rebuild the same wording and
    // spacing, not merely an equivalent formula.
    EXPECT_EQ(xDoc->getPropertyValue(u"Formula"), xRead->getPropertyValue(u"Formula"));
}

// Reads a package written by an independent library: a script makes it, unzip extracts the content
// stream, and the parser's events pass through the prefixing adapter into a recorder that is then
// replayed. A fraction of x and 2 must arrive as "x over 2".
TEST_F(FormulaFilters, ContentOfAPackageWrittenByOdfpyImports)
{
    const std::filesystem::path aDir =
        std::filesystem::temp_directory_path() / ("quormath-odfpy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(aDir);
    // Closed at the end of the statement, so the script is complete on disk before Python runs it.
    std::ofstream(aDir / "make.py")
        << odfpyFormulaScript("el('mfrac', kids=[el('mi', 'x'), el('mn', '2')])");
    const std::string aPackage = (aDir / "peer.odf").string();
    const auto [nMake, aMake] =
        run("/usr/bin/python3 '" + (aDir / "make.py").string() + "' '" + aPackage + "'");
    ASSERT_EQ(0, nMake) << "python3-odf must be installed: " << aMake;
    const auto [nUnzip, aXml] = run("unzip -p '" + aPackage + "' content.xml");
    // The content is already in aXml, so the directory can go before the result is checked.
    std::filesystem::remove_all(aDir);
    ASSERT_EQ(0, nUnzip) << aXml;

    Recorder aEvents;
    PrefixingHandler aPrefixing(*aEvents);
    odfio::SaxParser aParser;
    aParser.setDocumentHandler(&aPrefixing);
    aParser.parseStream(aXml.data(), aXml.size(), "content.xml");

    auto xRead = NewDocument();
    ASSERT_NO_FATAL_FAILURE(Import(u"com.tav.quor.comp.Math.XMLImporter", *aEvents, xRead));
    rtl::OUString aText;
    // Extraction succeeds just for a string value; otherwise aText stays empty and the comparison
    // below fails.
    xRead->getPropertyValue(u"Formula") >>= aText;
    EXPECT_EQ(rtl::OUString(u"x over 2"), aText);
}

TEST_F(FormulaFilters, SettingsAndMetaTravelAndBrokenStreamsChangeNothing)
{
    auto xDoc = NewDocument();
    xDoc->setPropertyValue(u"BaseFontHeight", orv::makeAny(sal_Int16(17)));
    xDoc->setPropertyValue(u"Alignment", orv::makeAny(sal_Int16(2)));
    Recorder aSettings;
    ASSERT_TRUE(Export(u"com.tav.quor.comp.Math.XMLOasisSettingsExporter", xDoc, *aSettings));
    // A fresh document, so the values checked below are not ones this test set on it directly.
    auto xRead = NewDocument();
    ASSERT_NO_FATAL_FAILURE(
        Import(u"com.tav.quor.comp.Math.XMLOasisSettingsImporter", *aSettings, xRead));
    EXPECT_EQ(orv::Any(sal_Int16(17)), xRead->getPropertyValue(u"BaseFontHeight"));
    EXPECT_EQ(orv::Any(sal_Int16(2)), xRead->getPropertyValue(u"Alignment"));

    Recorder aMeta;
    ASSERT_TRUE(Export(u"com.tav.quor.comp.Math.XMLOasisMetaExporter", xDoc, *aMeta));
    // For meta data the test checks the root element and that the import runs through; no single
    // meta value is compared.
    EXPECT_NE(std::string::npos, aMeta->Text().find("office:document-meta"));
    ASSERT_NO_FATAL_FAILURE(Import(u"com.tav.quor.comp.Math.XMLOasisMetaImporter", *aMeta, xRead));

    // Content without a formula: the import fails and says why; the document keeps its text.
    xRead->setPropertyValue(u"Formula", orv::makeAny(rtl::OUString(u"a")));
    Recorder aEmpty;
    // A root element that declares its prefix and has no children: balanced events, so the import
    // fails for want of a formula and not because of broken nesting.
    aEmpty->maEvents.push_back(
        {'s',
         u"office:document-content",
         {{u"xmlns:office", u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"}}});
    aEmpty->maEvents.push_back({'e', u"office:document-content", {}});
    EXPECT_THROW(Import(u"com.tav.quor.comp.Math.XMLImporter", *aEmpty, xRead),
                 orv::RuntimeException);
    // The text "a" was set beforehand so that a document emptied by the failed import could be
    // told from an untouched one.
    EXPECT_EQ(orv::Any(rtl::OUString(u"a")), xRead->getPropertyValue(u"Formula"));

    // Not a formula document.
    orv::Reference<document::XImporter> xImporter(Filter(u"com.tav.quor.comp.Math.XMLImporter"),
                                                  orv::QUERY);
    // An empty reference is refused when the target is set, before events could reach the
    // importer.
    EXPECT_THROW(xImporter->setTargetDocument(orv::Reference<lang::XComponent>()),
                 lang::IllegalArgumentException);
}
