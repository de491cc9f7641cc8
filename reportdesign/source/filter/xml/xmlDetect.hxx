// Whether a document is a report package: by the URL's extension, else by the media type its
// package storage declares.

#pragma once

#include <com/tav/quor/document/XExtendedFilterDetection.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>

namespace rptxml
{
namespace orv = com::tav::quor::orv;

// Stateless apart from the context, so one instance can be asked about any number of documents.
// The static functions hold the names, and the virtual ones for service information forward to
// them.
class ORptTypeDetection
    : public cppo::WeakImplHelper<com::tav::quor::document::XExtendedFilterDetection,
                                  com::tav::quor::lang::XServiceInfo>
{
public:
    explicit ORptTypeDetection(const orv::Reference<orv::XComponentContext>& xContext);

    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    // Returns the type name, or an empty string when the URL is missing or nothing matches. The
    // descriptor is read and left unchanged.
    rtl::OUString detect(orv::Sequence<com::tav::quor::beans::PropertyValue>& rDescriptor) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    // Needed to reach the service manager from which the storage is opened; it may be null.
    orv::Reference<orv::XComponentContext> m_xContext;
};

} // namespace rptxml
