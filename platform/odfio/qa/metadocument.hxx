/*
 * Joins a bare document to a meta import through one shared property set. The document creates the
 * set and hands out references to it; a caller passes such a reference to the import, which gives
 * it to the context made for the office meta element. Values that context stores are then readable
 * from the document.
 */
#pragma once
// A document that only supplies its properties, for the meta stream's test and fuzz target.

#include <appframe/docprops.hxx>
#include <odfio/xmlimport.hxx>
#include <odfio/xmlmeta.hxx>
#include <odfio/xmltoken.hxx>
#include <cppo/implbase.hxx>

#include <com/tav/quor/document/XDocumentPropertiesSupplier.hxx>
#include <com/tav/quor/lang/XComponent.hxx>

namespace odfiotest
{

class MetaDocument
    : public cppo::WeakImplHelper<com::tav::quor::lang::XComponent,
                                  com::tav::quor::document::XDocumentPropertiesSupplier>
{
public:
    MetaDocument() : mxProps(new QfxDocumentProperties) {}
    // Does nothing, so the properties stay reachable afterwards; listeners are not kept either, so
    // none is told.
    void dispose() override {}
    void addEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }
    void removeEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }
    com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties>
    getDocumentProperties() override
    {
        // The same object on each call, never a copy.
        return mxProps;
    }
    com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties> mxProps;
};

// An import of one meta stream into the given properties.
class MetaImport : public odfio::QvXMLImport
{
public:
    explicit MetaImport(
        com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties> xProps)
        : odfio::QvXMLImport(odfio::ImportFlags::META), mxProps(std::move(xProps))
    {
    }
    odfio::QvXMLImportContextRef CreateContext(odfio::XMLNamespaceKey n, std::string_view a,
                                               const odfio::XMLAttributeList& r) override
    {
        // Both namespace and name must match; a meta element from another namespace goes to the
        // base class like the rest.
        if (n == odfio::XML_NAMESPACE_OFFICE && odfio::IsXMLToken(a, odfio::XML_META))
            return std::make_shared<odfio::QvXMLMetaDocumentContext>(*this, n, a, mxProps);
        return odfio::QvXMLImport::CreateContext(n, a, r);
    }

private:
    com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties> mxProps;
};

} // namespace odfiotest
