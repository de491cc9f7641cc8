// The report import filter: the package's streams read whole, checked and imported in order.
#include "xmlfilterimport.hxx"

#include "xmlcontexts.hxx"
#include "xmlStyleMaps.hxx"

#include <basetools/errhdl.hxx>
#include <comphelper/storagehelper.hxx>
#include <cppo/tunnel.hxx>
#include <odfio/sax.hxx>
#include <odfio/shapeio.hxx>
#include <shapekit/xmleohlp.hxx>
#include <odfio/xmlmeta.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/document/XDocumentPropertiesSupplier.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/document/XViewDataSupplier.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/style/PageStyleLayout.hxx>
#include <com/tav/quor/style/XStyleFamiliesSupplier.hxx>
#include <cppo/exception.hxx>

#include <cstdlib>
#include <map>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/util/XModifiable.hxx>

namespace rptxml
{
namespace beans = com::tav::quor::beans;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
namespace document = com::tav::quor::document;
namespace container = com::tav::quor::container;
namespace style = com::tav::quor::style;
using namespace odfio;
using rtl::OUString;

namespace
{
// The length is passed along with the pointer, so the result does not stop at a zero character
// inside the text.
std::string utf8(const OUString& r)
{
    const rtl::OString a = r.toUtf8();
    return std::string(a.getStr(), a.getLength());
}

// Streams are read whole before they are parsed; a larger one is refused as damaged.
constexpr std::size_t MAX_STREAM_BYTES = std::size_t(256) << 20;

// Parses without a handler's effects, so that a stream that is not well-formed is refused
// before anything is imported.
class NoHandler : public SaxDocumentHandler
{
public:
    void startElement(std::string_view, std::string_view, const SaxAttributes&) override {}
    void endElement(std::string_view, std::string_view) override {}
    void characters(std::string_view) override {}
};
} // namespace

// The flags decide which top-level elements CreateContext accepts, so one class serves as the
// importer of the whole report and of each single stream.
ORptFilter::ORptFilter(const orv::Reference<orv::XComponentContext>& xContext,
                       sal_uInt16 nImportFlags)
    : QvXMLImport(nImportFlags), m_xContext(xContext)
{
    SetUnitConverter(XMLUnitConverter(XMLUnitConverter::MM_100TH, XMLUnitConverter::CM));
    // Both spellings of the report namespace lead to the same key, so the contexts compare with
    // XML_NAMESPACE_REPORT alone and read files of either kind.
    GetNamespaceMap().Add("_report", std::string(GetXMLToken(XML_N_RPT)), XML_NAMESPACE_REPORT);
    GetNamespaceMap().Add("__report", std::string(GetXMLToken(XML_N_RPT_OLD)),
                          XML_NAMESPACE_REPORT);
}

ORptFilter::~ORptFilter() = default;

OUString ORptFilter::getImplementationName_Static()
{
    return u"com.tav.quor.comp.report.OReportFilter";
}

orv::Sequence<OUString> ORptFilter::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.comp.document.ImportFilter")};
}

OUString ORptFilter::getImplementationName()
{
    return getImplementationName_Static();
}

// Comparing with the first name is enough only while getSupportedServiceNames_Static returns a
// single one; a second name there needs a loop here.
bool ORptFilter::supportsService(const OUString& rName)
{
    return rName == getSupportedServiceNames_Static()[0];
}

orv::Sequence<OUString> ORptFilter::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

// The id is created once, on the first call, and is the same for every instance. runImporter
// depends on that: it gets from an importer's interface back to the ORptFilter object through this
// tunnel.
const orv::Sequence<sal_Int8>& ORptFilter::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> aId = cppo::createTunnelId();
    return aId;
}

sal_Int64 ORptFilter::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

// Must be called before parsing starts: startDocument takes the report definition from this
// document, and filter refuses to run without it.
void ORptFilter::setTargetDocument(const orv::Reference<lang::XComponent>& xDoc)
{
    m_xTargetDocument = xDoc;
}

// The report's own factory first: its controls and shapes come over the drawing shapes their
// section's page binds to their drawing objects.
orv::Reference<orv::XInterface> ORptFilter::createInstance(const OUString& rService) const
{
    // When the target document has a factory, its answer is final, even a null one. The service
    // manager is asked only if the document has no factory at all.
    if (const orv::Reference<lang::XMultiServiceFactory> xDocument(m_xTargetDocument, orv::QUERY);
        xDocument.is())
        return xDocument->createInstance(rService);
    if (!m_xContext.is())
        return nullptr;
    return m_xContext->getServiceManager()->createInstanceWithContext(rService, m_xContext);
}

namespace
{
// One stream of the package: the names it may have there, and the implementation name of the
// importer that runImporter creates for it.
struct PackageStream
{
    const char16_t* pName;
    const char16_t* pOldName; // the name in packages of the older format
    OUString aImporter;
    bool bRequired;
};

// The package's streams in the order they are imported.
const std::array<PackageStream, ORptFilter::STREAM_COUNT>& packageStreams()
{
    // The order matters. Meta has to stay at index 0, because importStreams settles the format
    // right after it and the later importers ask for it. Styles come before content, because the
    // left margin found in the styles is handed to the content importer. Only the content is
    // required.
    static const std::array<PackageStream, ORptFilter::STREAM_COUNT> aStreams{{
        {u"meta.xml", u"Meta.xml", ORptFilter::getMetaImporterName(), false},
        {u"settings.xml", u"Settings.xml", ORptFilter::getSettingsImporterName(), false},
        {u"styles.xml", u"Styles.xml", ORptFilter::getStylesImporterName(), false},
        {u"content.xml", u"Content.xml", ORptFilter::getContentImporterName(), true},
    }};
    return aStreams;
}

// Returns false in every case, so that filter can report an error and leave in one statement.
bool fail(ErrCode nCode, const OUString& rWhy)
{
    ErrorHandler::HandleError(nCode, rWhy);
    return false;
}
} // namespace

orv::Reference<embed::XStorage>
ORptFilter::storageOf(const orv::Sequence<beans::PropertyValue>& rDescriptor, OUString& rWhy)
{
    // There are three outcomes: a storage; null with a reason in rWhy, when the named file could
    // not be opened; and null with rWhy untouched, when the descriptor gives neither a file name
    // nor a storage. The caller tells the last two apart by rWhy.
    OUString aFileName;
    orv::Reference<embed::XStorage> xStorage;
    for (const beans::PropertyValue& r : rDescriptor)
    {
        if (r.Name == u"FileName")
            r.Value >>= aFileName;
        else if (r.Name == u"Storage")
            xStorage.set(r.Value, orv::QUERY);
    }
    // A file name wins over a storage that was passed as well; the storage is used only if the
    // name is absent or empty.
    if (aFileName.isEmpty())
        return xStorage;
    try
    {
        orv::Reference<lang::XMultiServiceFactory> xFactory(m_xContext->getServiceManager(),
                                                            orv::QUERY);
        return comphelper::OStorageHelper::GetStorageFromURL(aFileName, embed::ElementModes::READ,
                                                             xFactory);
    }
    catch (const orv::Exception& e)
    {
        // The fixed text in front keeps the reason from being empty even if the exception has no
        // message. An empty one would make filter give up without reporting anything.
        rWhy = u"The file is no report package: " + e.Message;
        return nullptr;
    }
}

// Fills rData with the text of each stream that exists, and leaves the slot of an absent optional
// one unset, which importStreams takes as nothing to import. It stops at the first failure, and
// nothing has touched the report by then.
ErrCode ORptFilter::readStreams(const orv::Reference<embed::XStorage>& xStorage, PackageData& rData,
                                OUString& rWhy)
{
    for (int i = 0; i < STREAM_COUNT; ++i)
    {
        const PackageStream& rStream = packageStreams()[i];
        std::string aData;
        const ErrCode nCode =
            importStream(xStorage, rStream.pName, rStream.pOldName, OUString(), aData, rWhy);
        // Absence has a code of its own, because for three of the four streams it is no error.
        // Other codes, such as the one for a damaged package, end the reading even for an optional
        // stream.
        if (nCode == ERRCODE_IO_NOTEXISTS)
        {
            // A package without its content is no report: opening it empty would lose it.
            if (!rStream.bRequired)
                continue;
            rWhy = OUString(u"The report package has no ") + rStream.pName;
            return ERRCODE_IO_GENERAL;
        }
        if (nCode != ERRCODE_NONE)
            return nCode;
        // This parse only looks for errors. The same text is parsed again with the real importer
        // in runImporter, so a package costs two passes, and in return a fault at the end of
        // content.xml is found before the styles are applied.
        try
        {
            NoHandler aCheck;
            SaxParser aParser;
            aParser.setDocumentHandler(&aCheck);
            aParser.parseStream(aData.data(), aData.size(), utf8(rStream.pName));
        }
        catch (const SaxParseException& e)
        {
            rWhy = OUString(rStream.pName) + u", line " + OUString::number(e.GetLineNumber()) +
                   u", column " + OUString::number(e.GetColumnNumber()) + u": " +
                   OUString::fromUtf8(e.what());
            return ERRCODE_IO_GENERAL;
        }
        // Stored only after the check has passed, so a filled slot always holds text that parsed
        // without error.
        rData[i] = std::move(aData);
    }
    return ERRCODE_NONE;
}

// Runs one importer per stream that readStreams found, in the order of packageStreams, and stops
// at the first that fails. What earlier streams have put into the report by then stays there.
ErrCode ORptFilter::importStreams(const orv::Reference<embed::XStorage>& xStorage,
                                  const PackageData& rData, OUString& rWhy)
{
    for (int i = 0; i < STREAM_COUNT; ++i)
    {
        const PackageStream& rStream = packageStreams()[i];
        // Set before the importer runs, so that it can ask the shared set which stream it is
        // reading. The name is the newer one here too, whatever the package calls the stream.
        m_xImportInfo->setPropertyValue(u"StreamName", orv::Any(OUString(rStream.pName)));
        if (rData[i])
        {
            const ErrCode nCode = runImporter(*rData[i], rStream.aImporter, rStream.pName, rWhy);
            if (nCode != ERRCODE_NONE)
                return nCode;
        }
        // The format is settled once, after the meta stream and before the settings. This happens
        // even if the package has no meta stream, as the slot at index 0 is then merely skipped
        // above.
        if (i > 0)
            continue;
        // The meta stream tells the format: its older name is that of the older format.
        bool bOld = true;
        try
        {
            // Only a stream named meta.xml makes the package one of the newer format. With
            // Meta.xml, or with neither of the two, OldFormat becomes true.
            bOld = !(xStorage->hasByName(u"meta.xml") && xStorage->isStreamElement(u"meta.xml"));
        }
        catch (const orv::Exception&)
        {
            bOld = true; // a storage that cannot answer counts as one of the older format
        }
        m_xImportInfo->setPropertyValue(u"OldFormat", orv::Any(bOld));
    }
    return ERRCODE_NONE;
}

// The document the package's links are relative to: its base URL, else where it was read.
OUString ORptFilter::baseURIOf(const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    OUString aBase;
    // The names form the outer loop, so their order decides and not that of the descriptor. With
    // URL first and DocumentBaseURL second in the descriptor, DocumentBaseURL is still taken. An
    // empty value does not count, and the search goes on with the next name.
    for (const char16_t* pName : {u"DocumentBaseURL", u"URL", u"FileName"})
        for (const beans::PropertyValue& r : rDescriptor)
            if (aBase.isEmpty() && r.Name == pName)
                r.Value >>= aBase;
    return aBase;
}

// Turns a frame's link into the name of the object in the report. Without a resolver the name from
// the link is returned as it is. With one, the result is what follows the embedded-object prefix
// in the resolved URL, or empty if the URL has another form or the resolver throws.
std::string ORptFilter::objectNameOf(std::string_view aHref) const
{
    const std::string aName = odfio::QvXMLShapeImportHelper::PersistNameOf(aHref);
    if (aName.empty() || !m_xObjectResolver.is())
        return aName;
    try
    {
        const OUString aURL =
            m_xObjectResolver->resolveEmbeddedObjectURL(u"./" + OUString::fromUtf8(aName));
        const OUString aPrefix(qvx::EMBEDDED_OBJECT_URL_PREFIX);
        if (aURL.startsWith(aPrefix))
            return std::string(aURL.copy(aPrefix.getLength()).toUtf8());
    }
    catch (const orv::Exception&)
    {
        // the package holds no such object: the frame names none
        cppo::logDroppedException();
    }
    return {};
}

// Reads what baseURIOf found from the shared set, so an importer of a single stream sees the same
// base as the filter that started it. The result is empty when the importer runs without such a
// set.
OUString ORptFilter::getBaseURI() const
{
    OUString aBase;
    if (m_xImportInfo.is())
    {
        const orv::Reference<beans::XPropertySetInfo> xKnown = m_xImportInfo->getPropertySetInfo();
        if (xKnown.is() && xKnown->hasPropertyByName(u"BaseURI"))
            m_xImportInfo->getPropertyValue(u"BaseURI") >>= aBase;
    }
    return aBase;
}

// Loads a whole package: it opens the storage, sets up the state the stream importers share, reads
// and checks all streams, and then imports them. The result is false if the report was not loaded;
// a reason, where there is one, goes to the error handler.
bool ORptFilter::filter(const orv::Sequence<beans::PropertyValue>& rDescriptor)
{
    if (!m_xTargetDocument.is())
        return false;
    OUString aWhy;
    const orv::Reference<embed::XStorage> xStorage = storageOf(rDescriptor, aWhy);
    // The reason has to be tested before the storage, since a failed opening returns null as well
    // and would otherwise end in the silent return below.
    if (!aWhy.isEmpty())
        return fail(ERRCODE_IO_BROKENPACKAGE, aWhy);
    if (!xStorage.is())
        return false;

    // Throws if the target document is no report definition, before anything has been read from
    // its streams.
    m_xReportDefinition.set(m_xTargetDocument, orv::QUERY_THROW);
    // The frames' objects are found through the report's resolver over this package, which
    // also makes the package the home of the report's objects.
    if (orv::Reference<lang::XMultiServiceFactory> xDocument(m_xReportDefinition, orv::QUERY);
        xDocument.is())
        m_xObjectResolver.set(xDocument->createInstanceWithArguments(
                                  u"com.tav.quor.document.ImportEmbeddedObjectResolver",
                                  {orv::Any(beans::NamedValue(u"Storage", orv::Any(xStorage)))}),
                              orv::QUERY);

    // The import-info set the per-stream importers share.
    m_xImportInfo = createGenericPropertySet({
        {u"OldFormat", orv::typeOf<bool>(), beans::PropertyAttribute::BOUND, orv::Any(false)},
        {u"StreamName", orv::typeOf<OUString>(), beans::PropertyAttribute::MAYBEVOID, orv::Any()},
        {u"PrivateData", orv::typeOf<orv::Reference<orv::XInterface>>(),
         beans::PropertyAttribute::MAYBEVOID, orv::Any()},
        {u"BaseURI", orv::typeOf<OUString>(), 0, orv::Any(baseURIOf(rDescriptor))},
    });

    // Every stream is read and checked before any is imported, so that a damaged package or a
    // stream that is not well-formed loads nothing at all.
    PackageData aData;
    // Up to this call the report's content is unchanged, and a failure here keeps it so; from
    // importStreams on, the report is being filled.
    ErrCode nCode = readStreams(xStorage, aData, aWhy);
    if (nCode != ERRCODE_NONE)
        return fail(nCode, aWhy);
    nCode = importStreams(xStorage, aData, aWhy);
    if (nCode != ERRCODE_NONE)
    {
        fail(nCode, aWhy);
        // A code with a warning bit set is reported but still counts as a loaded report; any other
        // makes the load fail.
        return (nCode & ERRCODE_WARNING_MASK) != 0;
    }

    // Importing sets properties on the report, which can mark it as changed. Clearing the mark has
    // to come last, so that a report just loaded does not count as edited.
    orv::Reference<util::XModifiable> xModifiable(m_xReportDefinition, orv::QUERY);
    if (xModifiable.is())
        xModifiable->setModified(false);
    return true;
}

// Looks for the stream under its newer name first and under the older one only if that fails, then
// reads it whole into rData. ERRCODE_IO_NOTEXISTS comes back without a reason in rWhy, as
// readStreams decides whether absence matters.
ErrCode ORptFilter::importStream(const orv::Reference<embed::XStorage>& xStorage,
                                 const OUString& rName, const OUString& rOldName, const OUString&,
                                 std::string& rData, OUString& rWhy)
{
    OUString aName;
    try
    {
        // An entry of the right name that is a folder does not count as the stream; the older name
        // is then tried.
        if (xStorage->hasByName(rName) && xStorage->isStreamElement(rName))
            aName = rName;
        else if (!rOldName.isEmpty() && xStorage->hasByName(rOldName) &&
                 xStorage->isStreamElement(rOldName))
            aName = rOldName;
        else
            return ERRCODE_IO_NOTEXISTS;

        orv::Reference<io::XStream> xStream =
            xStorage->openStreamElement(aName, embed::ElementModes::READ);
        orv::Reference<io::XInputStream> xInput =
            xStream.is() ? xStream->getInputStream() : nullptr;
        if (!xInput.is())
        {
            rWhy = aName + u" cannot be opened";
            return ERRCODE_IO_GENERAL;
        }
        rData.clear();
        orv::Sequence<sal_Int8> aChunk;
        for (;;)
        {
            // A read may deliver less than was asked for, so the loop goes on until nothing more
            // comes, and only the nRead bytes that were delivered are appended.
            const sal_Int32 nRead = xInput->readBytes(aChunk, 65536);
            if (nRead <= 0)
                break;
            rData.append(reinterpret_cast<const char*>(aChunk.getConstArray()), nRead);
            // Checked after each chunk and not once at the end, so an oversized stream is dropped
            // soon after it passes the limit instead of filling the memory first.
            if (rData.size() > MAX_STREAM_BYTES)
            {
                rWhy = aName + u" is too large";
                return ERRCODE_IO_BROKENPACKAGE;
            }
        }
        return ERRCODE_NONE;
    }
    catch (const io::IOException& e)
    {
        rWhy = u"The report package is damaged (" + aName + u"): " + e.Message;
        return ERRCODE_IO_BROKENPACKAGE;
    }
    catch (const orv::Exception& e)
    {
        rWhy = aName + u": " + e.Message;
        return ERRCODE_IO_GENERAL;
    }
}

// Creates the importer of one stream, hands it the state of this filter and parses the text with
// it. What the parse throws becomes a reason and ERRCODE_IO_GENERAL; an importer that is not an
// ORptFilter throws past the caller instead.
ErrCode ORptFilter::runImporter(const std::string& rData, const OUString& rImporter,
                                const OUString& rName, OUString& rWhy)
{
    // This reference has to live until the end of the method: pImporter is a bare pointer to the
    // same object and does not keep it alive.
    orv::Reference<orv::XInterface> xImporter =
        m_xContext->getServiceManager()->createInstanceWithContext(rImporter, m_xContext);
    ORptFilter* pImporter = cppo::getFromTunnel<ORptFilter>(xImporter);
    if (!pImporter)
        throw orv::RuntimeException(rImporter + u" is no report importer", nullptr);
    // The importer shares the import-info set and the resolver with this filter. The margin is
    // copied, so one found by an earlier stream reaches this importer's getLeftMargin, while one
    // found by this importer has to be fetched back after the parse.
    pImporter->m_xImportInfo = m_xImportInfo;
    pImporter->m_xObjectResolver = m_xObjectResolver;
    pImporter->m_oLeftMargin = m_oLeftMargin;
    pImporter->setTargetDocument(m_xTargetDocument);
    try
    {
        SaxParser aParser;
        aParser.setDocumentHandler(pImporter);
        aParser.parseStream(rData.data(), rData.size(), utf8(rName));
        // The page layout of styles.xml places the controls of content.xml.
        if (!m_oLeftMargin && (pImporter->GetAutoStyles() || pImporter->GetStyles()))
        {
            m_oLeftMargin = pImporter->getLeftMargin();
            pImporter->applyPageLayout();
        }
        // The settings are collected during the parse and applied here in one go, since the view
        // data is handed over as a whole.
        if (!pImporter->GetSettings().empty())
            pImporter->applyViewSettings();
        return ERRCODE_NONE;
    }
    catch (const SaxParseException& e)
    {
        rWhy = rName + u": " + OUString::fromUtf8(e.what());
    }
    catch (const SaxException& e)
    {
        rWhy = rName + u": " + OUString::fromUtf8(e.what());
    }
    catch (const orv::Exception& e)
    {
        rWhy = rName + u": " + e.Message;
    }
    return ERRCODE_IO_GENERAL;
}

// A stream importer gets its report definition here, as filter runs only on the object that
// started the import. The target document must be set by then; without one the definition stays
// empty and CreateContext makes no context for the report element.
void ORptFilter::startDocument()
{
    if (m_xTargetDocument.is())
        m_xReportDefinition.set(m_xTargetDocument, orv::QUERY_THROW);
    QvXMLImport::startDocument();
}

// Without a target document there is nothing to complete, so the base class's closing work is left
// out.
void ORptFilter::endDocument()
{
    if (!m_xTargetDocument.is())
        return;
    QvXMLImport::endDocument();
}

// Each case without an answer counts as the older format: no import-info set, no such property, or
// a value that is not a boolean, which leaves b as it was.
bool ORptFilter::usesOldFormat() const
{
    if (!m_xImportInfo.is())
        return true;
    orv::Reference<beans::XPropertySetInfo> xInfo = m_xImportInfo->getPropertySetInfo();
    if (!xInfo.is() || !xInfo->hasPropertyByName(u"OldFormat"))
        return true;
    bool b = true;
    m_xImportInfo->getPropertyValue(u"OldFormat") >>= b;
    return b;
}

// The function is filed under the name it has at this moment. If it is renamed later,
// removeFunction still needs the earlier name.
void ORptFilter::insertFunction(const orv::Reference<report::XFunction>& xFunction)
{
    m_aFunctions.emplace(xFunction->getName(), xFunction);
}

void ORptFilter::removeFunction(const OUString& rName)
{
    m_aFunctions.erase(rName);
}

// The automatic styles are searched before the common ones, so a layout "pm1" in both is taken
// from the automatic ones. Either set may be absent, and the result is null if neither has the
// layout.
const QvXMLStyleContext* ORptFilter::findPageLayout() const
{
    const auto& xAuto = GetAutoStyles();
    const auto& xCommon = GetStyles();
    for (const auto* pStyles : {xAuto.get(), xCommon.get()})
        if (const QvXMLStyleContext* pLayout =
                pStyles ? pStyles->FindStyleChildContext(XML_STYLE_FAMILY_PAGE_MASTER, "pm1")
                        : nullptr)
            return pLayout;
    return nullptr;
}

// Gives the left margin in hundredths of a millimetre, so "2cm" becomes 2000. A margin handed over
// by runImporter comes first; otherwise this importer's own page layout is read. A missing layout,
// or one without a readable margin, gives 0.
sal_Int32 ORptFilter::getLeftMargin() const
{
    if (m_oLeftMargin)
        return *m_oLeftMargin;
    const QvXMLStyleContext* pLayout = findPageLayout();
    if (!pLayout)
        return 0;
    for (const XMLAttribute& r : pLayout->GetProperties())
    {
        sal_Int32 n = 0;
        // The measure converter is not const, which is the reason for the cast. A value that
        // cannot be converted is passed over, and the search goes on.
        if (r.nKey == XML_NAMESPACE_FO && IsXMLToken(r.aLocalName, XML_MARGIN_LEFT) &&
            const_cast<ORptFilter*>(this)->GetMM100UnitConverter().ConvertMeasureToCore(n,
                                                                                        r.aValue))
            return n;
    }
    return 0;
}

// Copies the page layout into the document's page style "Default". Properties that the layout does
// not name are not touched and keep what the style had.
void ORptFilter::applyPageLayout()
{
    const QvXMLStyleContext* pLayout = findPageLayout();
    const orv::Reference<style::XStyleFamiliesSupplier> xFamilies(m_xTargetDocument, orv::QUERY);
    if (!pLayout || !xFamilies.is())
        return;
    // Pairs each length attribute with the page style property it sets. All of them take the same
    // path below, so another length needs only a row here.
    const struct
    {
        XMLTokenEnum eToken;
        const char16_t* pProperty;
    } aMap[] = {
        {XML_PAGE_WIDTH, u"Width"},       {XML_PAGE_HEIGHT, u"Height"},
        {XML_MARGIN_LEFT, u"LeftMargin"}, {XML_MARGIN_RIGHT, u"RightMargin"},
        {XML_MARGIN_TOP, u"TopMargin"},   {XML_MARGIN_BOTTOM, u"BottomMargin"},
    };
    try
    {
        const orv::Reference<container::XNameAccess> xPages(
            xFamilies->getStyleFamilies()->getByName(u"PageStyles"), orv::QUERY_THROW);
        const orv::Reference<beans::XPropertySet> xPage(xPages->getByName(u"Default"),
                                                        orv::QUERY_THROW);
        for (const XMLAttribute& r : pLayout->GetAttributes())
            if (r.nKey == XML_NAMESPACE_STYLE && IsXMLToken(r.aLocalName, XML_PAGE_USAGE))
                if (const sal_Int16 n = ImportEnum(GetPageUsageOptions(), r.aValue, -1); n >= 0)
                    xPage->setPropertyValue(u"PageStyleLayout",
                                            orv::Any(static_cast<style::PageStyleLayout>(n)));
        for (const XMLAttribute& r : pLayout->GetProperties())
        {
            if (r.nKey == XML_NAMESPACE_STYLE && IsXMLToken(r.aLocalName, XML_NUM_FORMAT))
                if (const auto oType = ImportPageNumbering(r.aValue))
                    xPage->setPropertyValue(u"NumberingType", orv::Any(*oType));
            // The page's colour; "transparent" or a malformed one keeps the style's own.
            if (std::int32_t nColor = 0; r.nKey == XML_NAMESPACE_FO &&
                                         IsXMLToken(r.aLocalName, XML_BACKGROUND_COLOR) &&
                                         ImportColor(r.aValue, nColor))
            {
                // The background is made opaque along with the colour. The mask keeps the lower 24
                // bits, which hold red, green and blue.
                xPage->setPropertyValue(u"BackTransparent", orv::Any(false));
                xPage->setPropertyValue(u"BackColor", orv::Any(sal_Int32(nColor & 0xFFFFFF)));
            }
            for (const auto& m : aMap)
            {
                sal_Int32 n = 0;
                // Negative lengths are no page; such a value keeps the style's own.
                if (r.nKey == XML_NAMESPACE_FO && IsXMLToken(r.aLocalName, m.eToken) &&
                    GetMM100UnitConverter().ConvertMeasureToCore(n, r.aValue) && n >= 0)
                    xPage->setPropertyValue(OUString(m.pProperty), orv::Any(n));
            }
        }
    }
    catch (const container::NoSuchElementException&)
    {
        // A report without a page style keeps its layout in the controls' places only.
        cppo::logDroppedException();
    }
    catch (const lang::IllegalArgumentException&)
    {
        // A page the style refuses (too small for its margins) keeps the style's values.
        cppo::logDroppedException();
    }
}

// Turns the flat list of settings paths into the nested property sets of one view and hands them
// to the document. If no setting is usable, the document's view data is left alone.
void ORptFilter::applyViewSettings()
{
    const orv::Reference<document::XViewDataSupplier> xSupplier(m_xTargetDocument, orv::QUERY);
    if (!xSupplier.is() || !m_xContext.is())
        return;
    // The view's settings, each of the type the designer gives it; a value that is none of
    // that type (the file may say anything) is left out. Commands sit in their own set.
    enum class Kind
    {
        Boolean,
        Short,
        Int,
        Text
    };
    // Converts a text to the type asked for, or returns an empty Any, which the callers take as
    // "leave it out". As a Short, "100" becomes 100, while "40000" is beyond 32767 and is left
    // out.
    const auto valueOf = [](Kind eKind, const std::string& rText)
    {
        orv::Any aAny;
        char* pEnd = nullptr;
        const long n = std::strtol(rText.c_str(), &pEnd, 10);
        // The whole text has to be a number: "12px" stops at the "p" and fails. The test for an
        // empty text is needed because there the end pointer stands on the closing zero at once,
        // and "" would pass as 0.
        const bool bNumber = pEnd && !*pEnd && !rText.empty();
        if (eKind == Kind::Boolean && (rText == "true" || rText == "false"))
            aAny <<= (rText == "true");
        else if (eKind == Kind::Short && bNumber && n >= SAL_MIN_INT16 && n <= SAL_MAX_INT16)
            aAny <<= sal_Int16(n);
        else if (eKind == Kind::Int && bNumber && n >= SAL_MIN_INT32 && n <= SAL_MAX_INT32)
            aAny <<= sal_Int32(n);
        else if (eKind == Kind::Text)
            aAny <<= OUString::fromUtf8(rText);
        return aAny;
    };
    // GridVisible and ShowRuler appear in both maps, since they may stand directly in the view
    // settings or among the commands. A name in neither map is dropped.
    static const std::map<std::string, Kind> VIEW_KINDS = {{"ZoomFactor", Kind::Short},
                                                           {"MarkedSection", Kind::Int},
                                                           // what older files hold
                                                           {"ZoomValue", Kind::Short},
                                                           {"GridVisible", Kind::Boolean},
                                                           {"ShowRuler", Kind::Boolean}};
    static const std::map<std::string, Kind> COMMAND_KINDS = {
        {"GridVisible", Kind::Boolean},       {"GridUse", Kind::Boolean},
        {"HelplinesMove", Kind::Boolean},     {"ShowRuler", Kind::Boolean},
        {"ControlProperties", Kind::Boolean}, {"LastPropertyBrowserPage", Kind::Text},
        {"SplitPosition", Kind::Int}};
    const std::string aPrefix = "ooo:view-settings/";
    const std::string aCommandPrefix = "CommandProperties/";
    // The collapsed sections' places, "Section1", "Section2" ... of their set.
    const std::string aCollapsedPrefix = "CollapsedSections/Section";
    std::vector<beans::PropertyValue> aView, aCommands, aCollapsed;
    for (const auto& [aPath, aValue] : GetSettings())
    {
        if (aPath.compare(0, aPrefix.size(), aPrefix) != 0)
            continue;
        // "ooo:view-settings/CommandProperties/GridVisible" is first cut to
        // "CommandProperties/GridVisible" and then to "GridVisible", which is looked up among the
        // commands. "ooo:view-settings/ZoomFactor" is cut once and looked up among the view's own
        // settings.
        std::string aName = aPath.substr(aPrefix.size());
        // These names are numbered and cannot be listed in a map, so they are recognised by their
        // prefix. "CollapsedSections/Section2" is stored as "Section2" with its value as an Int.
        if (aName.compare(0, aCollapsedPrefix.size(), aCollapsedPrefix) == 0)
        {
            if (const orv::Any aAny = valueOf(Kind::Int, aValue); aAny.hasValue())
                aCollapsed.emplace_back(OUString::fromUtf8(aName.substr(aName.find('/') + 1)), 0,
                                        aAny, beans::PropertyState_DIRECT_VALUE);
            continue;
        }
        const bool bCommand = aName.compare(0, aCommandPrefix.size(), aCommandPrefix) == 0;
        if (bCommand)
            aName = aName.substr(aCommandPrefix.size());
        const auto& rKinds = bCommand ? COMMAND_KINDS : VIEW_KINDS;
        const auto it = rKinds.find(aName);
        const orv::Any aAny = it != rKinds.end() ? valueOf(it->second, aValue) : orv::Any();
        if (aAny.hasValue())
            (bCommand ? aCommands : aView)
                .emplace_back(OUString::fromUtf8(aName), 0, aAny,
                              beans::PropertyState_DIRECT_VALUE);
    }
    // The commands and the collapsed sections each become one property of the view that holds a
    // sequence. An empty set is left out altogether, so that it does not make the view look as if
    // it had settings.
    if (!aCommands.empty())
        aView.emplace_back(u"CommandProperties", 0,
                           orv::Any(orv::Sequence<beans::PropertyValue>(
                               aCommands.data(), sal_Int32(aCommands.size()))),
                           beans::PropertyState_DIRECT_VALUE);
    if (!aCollapsed.empty())
        aView.emplace_back(u"CollapsedSections", 0,
                           orv::Any(orv::Sequence<beans::PropertyValue>(
                               aCollapsed.data(), sal_Int32(aCollapsed.size()))),
                           beans::PropertyState_DIRECT_VALUE);
    if (aView.empty())
        return;
    const orv::Reference<container::XIndexContainer> xViews(
        m_xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.document.IndexedPropertyValues", m_xContext),
        orv::QUERY);
    if (!xViews.is())
        return;
    // The document takes a list of views; this one goes in at index 0 as the only entry.
    xViews->insertByIndex(
        0, orv::Any(orv::Sequence<beans::PropertyValue>(aView.data(), sal_Int32(aView.size()))));
    xSupplier->setViewData(xViews);
}

// Built on the first call and kept for the life of the importer. The report element is listed
// under two namespaces with the same token, so CreateContext treats both alike.
const QvXMLTokenMap& ORptFilter::documentTokenMap()
{
    if (!m_pDocumentTokenMap)
        m_pDocumentTokenMap = std::make_unique<QvXMLTokenMap>(std::vector<QvXMLTokenMap::Entry>{
            {XML_NAMESPACE_OFFICE, XML_SETTINGS, XML_TOK_DOC_SETTINGS},
            {XML_NAMESPACE_OFFICE, XML_STYLES, XML_TOK_DOC_STYLES},
            {XML_NAMESPACE_OFFICE, XML_AUTOMATIC_STYLES, XML_TOK_DOC_AUTOSTYLES},
            {XML_NAMESPACE_OFFICE, XML_REPORT, XML_TOK_DOC_REPORT},
            {XML_NAMESPACE_OFFICE_EXT, XML_REPORT, XML_TOK_DOC_REPORT},
            {XML_NAMESPACE_OFFICE, XML_FONT_FACE_DECLS, XML_TOK_DOC_FONTDECLS},
            {XML_NAMESPACE_OFFICE, XML_MASTER_STYLES, XML_TOK_DOC_MASTERSTYLES},
            {XML_NAMESPACE_OFFICE, XML_META, XML_TOK_DOC_META},
        });
    return *m_pDocumentTokenMap;
}

// Returns the set that already exists if there is one, so a second styles element in the same
// stream adds to the first set instead of replacing it. A new set is registered with the importer
// at once, which is how findPageLayout and runImporter find it later.
QvXMLImportContextRef ORptFilter::createStylesContext(std::string_view aLocalName, bool bAutomatic)
{
    const auto& xExisting = bAutomatic ? GetAutoStyles() : GetStyles();
    if (xExisting)
        return xExisting;
    auto xStyles =
        std::make_shared<OReportStylesContext>(*this, XML_NAMESPACE_OFFICE, aLocalName, bAutomatic);
    if (bAutomatic)
        SetAutoStyles(xStyles);
    else
        SetStyles(xStyles);
    return xStyles;
}

// Picks the context for a top-level element. An element is read only if this importer's flags ask
// for it; for the others the result is null. So the settings importer passes over styles even if
// its stream should contain some.
QvXMLImportContextRef ORptFilter::CreateContext(XMLNamespaceKey nPrefix,
                                                std::string_view aLocalName,
                                                const XMLAttributeList& rAttribs)
{
    // The body element of content.xml holds the report document element.
    if (nPrefix == XML_NAMESPACE_OFFICE && IsXMLToken(aLocalName, XML_BODY))
        return std::make_shared<OXMLBodyContext>(*this, nPrefix, aLocalName);
    const sal_uInt16 nFlags = getImportFlags();
    const sal_uInt16 nToken = documentTokenMap().Get(nPrefix, aLocalName);
    const sal_uInt16 nNeeded = nToken == XML_TOK_DOC_AUTOSTYLES     ? ImportFlags::AUTOSTYLES
                               : nToken == XML_TOK_DOC_STYLES       ? ImportFlags::STYLES
                               : nToken == XML_TOK_DOC_SETTINGS     ? ImportFlags::SETTINGS
                               : nToken == XML_TOK_DOC_REPORT       ? ImportFlags::CONTENT
                               : nToken == XML_TOK_DOC_FONTDECLS    ? ImportFlags::FONTDECLS
                               : nToken == XML_TOK_DOC_MASTERSTYLES ? ImportFlags::MASTERSTYLES
                               : nToken == XML_TOK_DOC_META         ? ImportFlags::META
                                                                    : 0;
    // An unknown element has nNeeded 0, so the test fails for it whatever the flags are, even with
    // all bits set.
    if (!(nFlags & nNeeded))
        return nullptr;
    switch (nToken)
    {
    case XML_TOK_DOC_AUTOSTYLES:
        advanceProgress();
        return createStylesContext(aLocalName, true);
    case XML_TOK_DOC_STYLES:
        advanceProgress();
        return createStylesContext(aLocalName, false);
    case XML_TOK_DOC_SETTINGS:
        advanceProgress();
        return std::make_shared<XMLDocumentSettingsContext>(*this, nPrefix, aLocalName);
    case XML_TOK_DOC_REPORT:
        advanceProgress();
        // The definition is empty if no target document was set before the parse; there is then
        // nothing to import the report into.
        if (!m_xReportDefinition.is())
            return nullptr;
        return std::make_shared<OXMLReport>(*this, nPrefix, aLocalName, rAttribs,
                                            m_xReportDefinition);
    case XML_TOK_DOC_FONTDECLS:
    {
        advanceProgress();
        auto xDecls =
            std::make_shared<QvXMLStylesContext>(*this, nPrefix, aLocalName, /*automatic*/ false);
        // Registered before it is returned, so that other contexts can look up the fonts through
        // the importer.
        SetFontDecls(xDecls);
        return xDecls;
    }
    case XML_TOK_DOC_MASTERSTYLES:
    {
        auto xMaster =
            std::make_shared<QvXMLStylesContext>(*this, nPrefix, aLocalName, /*automatic*/ false);
        SetMasterStyles(xMaster);
        return xMaster;
    }
    case XML_TOK_DOC_META:
    {
        advanceProgress();
        // No document builder: the meta context reads the element into the properties itself.
        orv::Reference<document::XDocumentPropertiesSupplier> xSupplier(m_xReportDefinition,
                                                                        orv::QUERY);
        // This exception ends the parse. When the importer was started by runImporter, it is
        // caught there and becomes the reason reported for the stream.
        if (!xSupplier.is())
            throw orv::RuntimeException(u"the report has no document properties", nullptr);
        return std::make_shared<QvXMLMetaDocumentContext>(*this, nPrefix, aLocalName,
                                                          xSupplier->getDocumentProperties());
    }
    default:
        return nullptr;
    }
}

} // namespace rptxml
