// The content provider of "vnd.tav.quor.expand:" URLs: a URL holding macros, served by the
// content the broker makes for its expansion.
#pragma once

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/ucb/XContentProvider.hxx>
#include <com/tav/quor/util/XMacroExpander.hxx>
#include <cppo/compbase.hxx>
#include <osl/mutex.hxx>

namespace expand_provider
{

namespace orv = com::tav::quor::orv;

class MutexHolder
{
protected:
    osl::Mutex m_aMutex;
};

class ExpandContentProviderImpl
    : protected MutexHolder,
      public cppo::WeakComponentImplHelper2<com::tav::quor::lang::XServiceInfo,
                                            com::tav::quor::ucb::XContentProvider>
{
public:
    /** Throws orv::RuntimeException when the context offers no macro expander. */
    explicit ExpandContentProviderImpl(const orv::Reference<orv::XComponentContext>& xContext);

    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    orv::Reference<com::tav::quor::ucb::XContent> SAL_CALL queryContent(
        const orv::Reference<com::tav::quor::ucb::XContentIdentifier>& xIdentifier) override;
    sal_Int32 SAL_CALL
    compareContentIds(const orv::Reference<com::tav::quor::ucb::XContentIdentifier>& xId1,
                      const orv::Reference<com::tav::quor::ucb::XContentIdentifier>& xId2) override;

protected:
    void SAL_CALL disposing() override;

private:
    void check() const;
    rtl::OUString
    expandIdentifier(const orv::Reference<com::tav::quor::ucb::XContentIdentifier>& xId);

    orv::Reference<com::tav::quor::util::XMacroExpander> m_xMacroExpander;
};

rtl::OUString implName();
orv::Sequence<rtl::OUString> supportedServices();
orv::Reference<orv::XInterface>
CreateExpandContentProviderInstance(const orv::Reference<orv::XComponentContext>& xContext);

} // namespace expand_provider
