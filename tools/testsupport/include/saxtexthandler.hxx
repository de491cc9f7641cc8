// A document handler for tests: writes the events it receives as XML text.
#pragma once

#include <odfio/sax.hxx>

#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <com/tav/quor/xml/sax/XDocumentHandler.hxx>
#include <cppo/implbase.hxx>

#include <string>

namespace odfiotest
{
class TextHandler : public cppo::WeakImplHelper<com::tav::quor::xml::sax::XDocumentHandler>
{
public:
    void startDocument() override { m_aWriter.startDocument(); }
    void endDocument() override { m_aWriter.endDocument(); }
    void
    startElement(const rtl::OUString& rName,
                 const com::tav::quor::orv::Reference<com::tav::quor::xml::sax::XAttributeList>&
                     xAttribs) override
    {
        m_aWriter.startElement(utf8(rName));
        for (sal_Int16 i = 0; xAttribs.is() && i < xAttribs->getLength(); ++i)
            m_aWriter.attribute(utf8(xAttribs->getNameByIndex(i)),
                                utf8(xAttribs->getValueByIndex(i)));
    }
    void endElement(const rtl::OUString&) override { m_aWriter.endElement(); }
    void characters(const rtl::OUString& rChars) override { m_aWriter.characters(utf8(rChars)); }
    void ignorableWhitespace(const rtl::OUString&) override {}
    void processingInstruction(const rtl::OUString&, const rtl::OUString&) override {}
    void setDocumentLocator(
        const com::tav::quor::orv::Reference<com::tav::quor::xml::sax::XLocator>&) override
    {
    }
    std::string text() const { return m_aWriter.GetOutput(); }

private:
    static std::string utf8(const rtl::OUString& r) { return std::string(r.toUtf8()); }
    odfio::SaxWriter m_aWriter;
};

// A handler held by its interface, with its text at hand.
struct TextSink
{
    TextSink() : p(new TextHandler), x(p) {}
    std::string text() const { return p->text(); }
    TextHandler* p;
    com::tav::quor::orv::Reference<com::tav::quor::xml::sax::XDocumentHandler> x;
};
} // namespace odfiotest
