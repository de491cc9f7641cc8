// The factory of the host's own implementations, which live in this library and are
// inserted into the service manager at start rather than registered.
#pragma once

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>

#include <functional>

namespace office
{
class BuiltinFactory : public cppo::WeakImplHelper<com::tav::quor::lang::XSingleComponentFactory,
                                                   com::tav::quor::lang::XServiceInfo>
{
public:
    using Create = std::function<com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&)>;

    BuiltinFactory(rtl::OUString implementation, rtl::OUString service, Create create)
        : m_aImplementation(std::move(implementation)), m_aService(std::move(service)),
          m_aCreate(std::move(create))
    {
    }

    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
        SAL_CALL createInstanceWithContext(
            const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context)
            override
    {
        return m_aCreate(context);
    }
    // The host's own implementations take no arguments.
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
        SAL_CALL createInstanceWithArgumentsAndContext(
            const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>&,
            const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context)
            override
    {
        return m_aCreate(context);
    }

    rtl::OUString SAL_CALL getImplementationName() override { return m_aImplementation; }
    bool SAL_CALL supportsService(const rtl::OUString& name) override { return name == m_aService; }
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override
    {
        return com::tav::quor::orv::Sequence<rtl::OUString>{m_aService};
    }

private:
    rtl::OUString m_aImplementation;
    rtl::OUString m_aService;
    Create m_aCreate;
};
} // namespace office
