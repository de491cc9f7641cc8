#pragma once
// A document that only supplies its properties, for the meta stream's test and fuzz target.

#include <appframe/docprops.hxx>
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
        return mxProps;
    }
    com::tav::quor::orv::Reference<com::tav::quor::document::XDocumentProperties> mxProps;
};

} // namespace odfiotest
