// The XML filter components of the formula package: importers take the SAX events of one
// stream and read it into a formula document, exporters write one stream of a document as
// SAX events. Both go through the package's own stream code (QmReadXMLStream,
// QmWriteXMLStream), so a stream reads and writes the same whichever way it is reached.
#include <xmlfilters.hxx>

#include <mathml.hxx>
#include <mathmodel.hxx>
#include <package.hxx>

#include <cppo/implbase.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/document/XImporter.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <odfio/attributelist.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>

#include <libxml/parser.h>

#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace document = com::tav::quor::document;
namespace sax = com::tav::quor::xml::sax;
using rtl::OUString;

namespace
{
constexpr char16_t IMPORT_SERVICE[] = u"com.tav.quor.xml.XMLImportFilter";
constexpr char16_t EXPORT_SERVICE[] = u"com.tav.quor.xml.XMLExportFilter";

// What a filter of the flags works on: 0x0001 meta data, 0x0040 settings, else the content.
QmXMLStream streamOf(sal_uInt16 nFlags)
{
    if ((nFlags & 0xFF) == 0x01)
        return QmXMLStream::Meta;
    if ((nFlags & 0xFF) == 0x40)
        return QmXMLStream::Settings;
    return QmXMLStream::Content;
}

QmModel* modelOf(const orv::Reference<lang::XComponent>& xDocument)
{
    orv::Reference<lang::XOrvTunnel> xTunnel(xDocument, orv::QUERY);
    if (!xTunnel.is())
        return nullptr;
    return reinterpret_cast<QmModel*>(xTunnel->getSomething(QmModel::ModelTunnelId()));
}

void appendEscaped(std::string& rOut, const OUString& rText, bool bAttribute)
{
    QmEscapeXML(rOut, std::string(rText.toUtf8()), bAttribute);
}

class QmXMLImport
    : public cppo::WeakImplHelper5<sax::XDocumentHandler, document::XImporter,
                                   lang::XInitialization, lang::XServiceInfo, lang::XOrvTunnel>
{
public:
    QmXMLImport(const OUString& rImplName, sal_uInt16 nFlags)
        : maImplName(rImplName), meStream(streamOf(nFlags))
    {
    }

    // The events become the stream's text again; it is read when the document ends.
    void SAL_CALL startDocument() override { maText.clear(); }
    void SAL_CALL endDocument() override
    {
        SolarMutexGuard aGuard;
        if (!mpModel)
            throw orv::RuntimeException(u"the importer has no target document",
                                        orv::Reference<orv::XInterface>());
        const std::vector<sal_uInt8> aData(maText.begin(), maText.end());
        OUString aError;
        mbSuccess = QmReadXMLStream(*mpModel, meStream, aData, aError);
        if (!mbSuccess)
            throw orv::RuntimeException(aError, orv::Reference<orv::XInterface>());
    }
    void SAL_CALL startElement(const OUString& rName,
                               const orv::Reference<sax::XAttributeList>& xAttribs) override
    {
        maText += '<';
        appendEscaped(maText, rName, false);
        const sal_Int16 n = xAttribs.is() ? xAttribs->getLength() : 0;
        for (sal_Int16 i = 0; i < n; ++i)
        {
            maText += ' ';
            appendEscaped(maText, xAttribs->getNameByIndex(i), false);
            maText += "=\"";
            appendEscaped(maText, xAttribs->getValueByIndex(i), true);
            maText += '"';
        }
        maText += '>';
    }
    void SAL_CALL endElement(const OUString& rName) override
    {
        maText += "</";
        appendEscaped(maText, rName, false);
        maText += '>';
    }
    void SAL_CALL characters(const OUString& rChars) override
    {
        appendEscaped(maText, rChars, false);
    }
    void SAL_CALL ignorableWhitespace(const OUString&) override {}
    void SAL_CALL processingInstruction(const OUString&, const OUString&) override {}
    void SAL_CALL setDocumentLocator(const orv::Reference<sax::XLocator>&) override {}

    void SAL_CALL setTargetDocument(const orv::Reference<lang::XComponent>& xDocument) override
    {
        mpModel = modelOf(xDocument);
        if (!mpModel)
            throw lang::IllegalArgumentException(u"not a formula document",
                                                 orv::Reference<orv::XInterface>(), 0);
    }
    // The information property set of the package is not needed to read a stream.
    void SAL_CALL initialize(const orv::Sequence<orv::Any>&) override {}

    OUString SAL_CALL getImplementationName() override { return maImplName; }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return rName == IMPORT_SERVICE;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return {OUString(IMPORT_SERVICE)};
    }
    sal_Int64 SAL_CALL getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return rId == QmXMLImportTunnelId() ? reinterpret_cast<sal_Int64>(this) : 0;
    }
    bool IsSuccess() const { return mbSuccess; }

private:
    OUString maImplName;
    QmXMLStream meStream;
    QmModel* mpModel = nullptr;
    std::string maText;
    bool mbSuccess = false;
};

OUString qualified(const xmlChar* pPrefix, const xmlChar* pLocal)
{
    const OUString aLocal = OUString::fromUtf8(reinterpret_cast<const char*>(pLocal));
    if (!pPrefix)
        return aLocal;
    return OUString::fromUtf8(reinterpret_cast<const char*>(pPrefix)) + u":" + aLocal;
}

// Hands the events of a text the exporter made itself to the document handler.
// A handler that refuses an event stops the parser: no exception crosses libxml2's frames.
struct EventPump
{
    sax::XDocumentHandler* pHandler;
    xmlParserCtxtPtr pCtxt = nullptr;
    bool bFailed = false;

    template <class F> static void guarded(void* pCtx, F aCall)
    {
        auto* pThis = static_cast<EventPump*>(pCtx);
        if (pThis->bFailed)
            return;
        try
        {
            aCall(*pThis);
        }
        catch (const orv::Exception&)
        {
            pThis->bFailed = true;
            xmlStopParser(pThis->pCtxt);
        }
    }

    static void startElement(void* pCtx, const xmlChar* pLocal, const xmlChar* pPrefix,
                             const xmlChar*, int nNamespaces, const xmlChar** pNamespaces,
                             int nAttributes, int, const xmlChar** pAttributes)
    {
        guarded(
            pCtx, [&](EventPump& rThis)
            { rThis.Start(pLocal, pPrefix, nNamespaces, pNamespaces, nAttributes, pAttributes); });
    }
    void Start(const xmlChar* pLocal, const xmlChar* pPrefix, int nNamespaces,
               const xmlChar** pNamespaces, int nAttributes, const xmlChar** pAttributes)
    {
        QvXMLAttributeList* pList = new QvXMLAttributeList;
        const orv::Reference<sax::XAttributeList> xList(pList);
        for (int i = 0; i < nNamespaces; ++i)
        {
            const xmlChar* pNsPrefix = pNamespaces[2 * i];
            const OUString aName =
                pNsPrefix ? u"xmlns:" + OUString::fromUtf8(reinterpret_cast<const char*>(pNsPrefix))
                          : OUString(u"xmlns");
            pList->AddAttribute(
                aName, OUString::fromUtf8(reinterpret_cast<const char*>(pNamespaces[2 * i + 1])));
        }
        for (int i = 0; i < nAttributes; ++i)
        {
            const xmlChar** p = pAttributes + 5 * i; // local, prefix, URI, value, value end
            pList->AddAttribute(qualified(p[1], p[0]),
                                OUString::fromUtf8(std::string_view(
                                    reinterpret_cast<const char*>(p[3]), size_t(p[4] - p[3]))));
        }
        pHandler->startElement(qualified(pPrefix, pLocal), xList);
    }
    static void endElement(void* pCtx, const xmlChar* pLocal, const xmlChar* pPrefix,
                           const xmlChar*)
    {
        guarded(pCtx,
                [&](EventPump& rThis) { rThis.pHandler->endElement(qualified(pPrefix, pLocal)); });
    }
    static void characters(void* pCtx, const xmlChar* pChars, int nLen)
    {
        guarded(pCtx,
                [&](EventPump& rThis)
                {
                    rThis.pHandler->characters(OUString::fromUtf8(
                        std::string_view(reinterpret_cast<const char*>(pChars), size_t(nLen))));
                });
    }
};

class QmXMLExport
    : public cppo::WeakImplHelper5<document::XExporter, document::XFilter, lang::XInitialization,
                                   lang::XServiceInfo, lang::XOrvTunnel>
{
public:
    QmXMLExport(const OUString& rImplName, sal_uInt16 nFlags)
        : maImplName(rImplName), meStream(streamOf(nFlags))
    {
    }

    void SAL_CALL setSourceDocument(const orv::Reference<lang::XComponent>& xDocument) override
    {
        mpModel = modelOf(xDocument);
        if (!mpModel)
            throw lang::IllegalArgumentException(u"not a formula document",
                                                 orv::Reference<orv::XInterface>(), 0);
    }
    // The first document handler among the arguments receives the stream.
    void SAL_CALL initialize(const orv::Sequence<orv::Any>& rArgs) override
    {
        for (const orv::Any& r : rArgs)
            if (!mxHandler.is())
                r >>= mxHandler;
    }

    bool SAL_CALL filter(const orv::Sequence<beans::PropertyValue>&) override
    {
        mbSuccess = false;
        if (!mpModel || !mxHandler.is())
            return false;
        rtl::OString aText;
        {
            SolarMutexGuard aGuard;
            if (!mpModel->GetDocShell())
                return false;
            aText = QmWriteXMLStream(*mpModel, meStream);
        }
        mbSuccess = Pump(aText);
        return mbSuccess;
    }
    void SAL_CALL cancel() override {}

    OUString SAL_CALL getImplementationName() override { return maImplName; }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return rName == EXPORT_SERVICE;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return {OUString(EXPORT_SERVICE)};
    }
    sal_Int64 SAL_CALL getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return rId == QmXMLExportTunnelId() ? reinterpret_cast<sal_Int64>(this) : 0;
    }

private:
    // The text is our own export, so it is well-formed; a failing handler stops the run.
    bool Pump(const rtl::OString& rText)
    {
        xmlSAXHandler aSax;
        std::memset(&aSax, 0, sizeof(aSax));
        aSax.initialized = XML_SAX2_MAGIC;
        aSax.startElementNs = &EventPump::startElement;
        aSax.endElementNs = &EventPump::endElement;
        aSax.characters = &EventPump::characters;
        EventPump aPump{mxHandler.get()};
        xmlParserCtxtPtr pCtxt = xmlCreatePushParserCtxt(&aSax, &aPump, nullptr, 0, nullptr);
        if (!pCtxt)
            return false;
        aPump.pCtxt = pCtxt;
        xmlCtxtUseOptions(pCtxt, XML_PARSE_NONET);
        bool bOk = true;
        try
        {
            mxHandler->startDocument();
            bOk = xmlParseChunk(pCtxt, rText.getStr(), rText.getLength(), 1) == 0 &&
                  pCtxt->wellFormed && !aPump.bFailed;
            if (bOk)
                mxHandler->endDocument();
        }
        catch (const orv::Exception&)
        {
            bOk = false; // the handler refused the stream: the export failed
        }
        xmlFreeDoc(pCtxt->myDoc);
        xmlFreeParserCtxt(pCtxt);
        return bOk;
    }

    OUString maImplName;
    QmXMLStream meStream;
    QmModel* mpModel = nullptr;
    orv::Reference<sax::XDocumentHandler> mxHandler;
    bool mbSuccess = false;
};
} // namespace

const orv::Sequence<sal_Int8>& QmXMLImportTunnelId()
{
    static const orv::Sequence<sal_Int8> aId = cppo::createTunnelId();
    return aId;
}

const orv::Sequence<sal_Int8>& QmXMLExportTunnelId()
{
    static const orv::Sequence<sal_Int8> aId = cppo::createTunnelId();
    return aId;
}

orv::Reference<orv::XInterface> QmCreateXMLImport(const OUString& rImplName, sal_uInt16 nFlags)
{
    return static_cast<cppo::OWeakObject*>(new QmXMLImport(rImplName, nFlags));
}

orv::Reference<orv::XInterface> QmCreateXMLExport(const OUString& rImplName, sal_uInt16 nFlags)
{
    return static_cast<cppo::OWeakObject*>(new QmXMLExport(rImplName, nFlags));
}
