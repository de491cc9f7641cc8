// Meta streams from outside: whatever reads into the document properties writes out as a meta
// stream that reads again; nothing else may escape but a parse error.
#include <odfio/sax.hxx>
#include <odfio/xmlmeta.hxx>

#include "metadocument.hxx"
#include "saxtexthandler.hxx"

#include <appframe/docprops.hxx>

#include <com/tav/quor/document/XDocumentPropertiesSupplier.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <rtl/ref.hxx>

#include <cstdlib>
#include <string>

namespace
{
namespace orv = com::tav::quor::orv;
namespace document = com::tav::quor::document;
namespace lang = com::tav::quor::lang;
using namespace odfio;

using Document = odfiotest::MetaDocument;
using odfiotest::MetaImport;

class MetaExport : public QvXMLExport
{
public:
    MetaExport() : QvXMLExport({}, rtl::OUString(u"fuzz"), XML_DOCUMENT, EXPORT_META | EXPORT_OASIS)
    {
        GetNamespaceMap().AddStandard(XML_NAMESPACE_OFFICE);
    }
};

// Fills xProps from one meta stream and returns false when the XML does not parse. Properties set
// before the error remain, so callers drop the object on false. Other exceptions pass through and
// end the run as a finding.
bool read(const orv::Reference<document::XDocumentProperties>& xProps, const char* pData,
          std::size_t nSize)
{
    MetaImport aImport(xProps);
    SaxParser aParser;
    aParser.setDocumentHandler(&aImport);
    try
    {
        aParser.parseStream(pData, nSize, "meta.xml");
    }
    catch (const SaxParseException&)
    {
        return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    rtl::Reference<Document> xDoc(new Document);
    // Input that does not parse is an expected outcome, not a failure.
    if (!read(xDoc->mxProps, reinterpret_cast<const char*>(data), size))
        return 0;
    rtl::Reference<MetaExport> xExport(new MetaExport);
    odfiotest::TextSink aSink;
    // The sink and the source document must both be set before filter runs, as it takes the
    // properties from one and writes to the other.
    xExport->initialize({orv::Any(aSink.x)});
    xExport->setSourceDocument(xDoc.get());
    if (!xExport->filter({}))
        std::abort();
    const std::string aWritten = aSink.text();
    // A new document, so that a value lost in writing cannot be hidden by one already there.
    rtl::Reference<Document> xBack(new Document);
    if (!read(xBack->mxProps, aWritten.data(), aWritten.size()))
        std::abort(); // what we write must read
    // Compares what was read first with what came back: a title "A" must still be "A" after export
    // and second read. Only these four properties are checked; a difference in another one goes
    // unnoticed.
    if (xBack->mxProps->getTitle() != xDoc->mxProps->getTitle() ||
        xBack->mxProps->getKeywords() != xDoc->mxProps->getKeywords() ||
        !(xBack->mxProps->getCreationDate() == xDoc->mxProps->getCreationDate()) ||
        xBack->mxProps->getEditingDuration() != xDoc->mxProps->getEditingDuration())
        std::abort();
    return 0;
}
