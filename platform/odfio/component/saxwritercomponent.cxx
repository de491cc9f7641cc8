// The office's SAX writer service: document events in, XML text out to the attached stream.
// Exporters that the office creates by name write their streams through it.
#include <odfio/sax.hxx>

#include <office/componentlibrary.hxx>

#include <com/tav/quor/io/XActiveDataSource.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <cppo/implbase.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
namespace sax = com::tav::quor::xml::sax;
using rtl::OUString;

// Copies the text into a std::string of its own, because the view points into a temporary that
// dies with the full expression.
std::string utf8(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

OUString implementationName()
{
    return u"com.tav.quor.comp.extensions.xml.sax.Writer";
}

orv::Sequence<OUString> serviceNames()
{
    return {u"com.tav.quor.xml.sax.Writer"};
}

// The text is kept until the document ends and then written in one piece, so a failed export
// leaves the stream without half a document.
class SaxWriterService
    : public cppo::WeakImplHelper<sax::XDocumentHandler, io::XActiveDataSource, lang::XServiceInfo>
{
public:
    // Starts from a fresh writer and depth 0, so one object can write several documents and
    // nothing left from a failed one leaks into the next. The attached stream stays as it is.
    void SAL_CALL startDocument() override
    {
        maWriter = odfio::SaxWriter();
        mnDepth = 0;
        maWriter.startDocument();
    }
    void SAL_CALL endDocument() override
    {
        // Checked before any byte goes out: after two starts and one end the depth is 1, so this
        // throws and the stream stays untouched.
        if (mnDepth != 0)
            throw orv::RuntimeException(u"the document ends inside an element",
                                        static_cast<cppo::OWeakObject*>(this));
        maWriter.endDocument();
        // A stream is needed only from here on, so attachSink may come at any time before the
        // document ends.
        if (!mxSink.is())
            throw orv::RuntimeException(u"the SAX writer has no stream attached",
                                        static_cast<cppo::OWeakObject*>(this));
        // The local string owns the bytes that the pointer passed to the sequence refers to.
        const std::string aText = maWriter.TakeOutput();
        mxSink->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(aText.data()),
                                                   sal_Int32(aText.size())));
        // The stream is flushed but not closed here.
        mxSink->flush();
    }
    void SAL_CALL startElement(const OUString& rName,
                               const orv::Reference<sax::XAttributeList>& xAttribs) override
    {
        if (rName.isEmpty())
            throw orv::RuntimeException(u"an element needs a name",
                                        static_cast<cppo::OWeakObject*>(this));
        maWriter.startElement(utf8(rName));
        ++mnDepth;
        // Attributes have to follow their startElement directly, before any content. A null list
        // means an element without attributes.
        if (xAttribs.is())
            for (sal_Int16 i = 0, n = xAttribs->getLength(); i < n; ++i)
                maWriter.attribute(utf8(xAttribs->getNameByIndex(i)),
                                   utf8(xAttribs->getValueByIndex(i)));
    }
    // The name is ignored: the element closed is the innermost one open in maWriter, whatever name
    // the caller gives.
    void SAL_CALL endElement(const OUString&) override
    {
        // Keeps mnDepth from going below zero, which endDocument's test for exactly 0 relies on.
        if (mnDepth == 0)
            throw orv::RuntimeException(u"an element ends that never started",
                                        static_cast<cppo::OWeakObject*>(this));
        --mnDepth;
        maWriter.endElement();
    }
    void SAL_CALL characters(const OUString& rChars) override { maWriter.characters(utf8(rChars)); }
    // These three events are accepted and leave no trace in the output.
    void SAL_CALL ignorableWhitespace(const OUString&) override {}
    void SAL_CALL processingInstruction(const OUString&, const OUString&) override {}
    void SAL_CALL setDocumentLocator(const orv::Reference<sax::XLocator>&) override {}

    // Replaces any earlier stream; a null reference detaches it, and endDocument then throws.
    void SAL_CALL attachSink(const orv::Reference<io::XOutputStream>& xStream) override
    {
        mxSink = xStream;
    }
    orv::Reference<io::XOutputStream> SAL_CALL querySink() override { return mxSink; }

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return rName == serviceNames()[0];
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

private:
    odfio::SaxWriter maWriter;
    // Elements started and not yet ended.
    int mnDepth = 0;
    orv::Reference<io::XOutputStream> mxSink;
};

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    // The cast picks one base, since the object inherits XInterface along several paths.
    return static_cast<cppo::OWeakObject*>(new SaxWriterService);
}

// The row of nulls ends the table, so new entries go before it.
const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
