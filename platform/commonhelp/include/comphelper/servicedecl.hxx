// Declaring a component's implementation once: its name, its services and its creation
// function; the declaration answers the component entry points and adds XServiceInfo to the
// objects it makes (ServiceImpl).
#pragma once

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>

namespace comphelper::service_decl
{
using CreateFunc = com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> (*)(
    const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArguments,
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rContext);

class ServiceDecl
{
public:
    // pServiceNames lists the services separated by cDelimiter.
    ServiceDecl(CreateFunc pCreate, const char* pImplementationName, const char* pServiceNames,
                char cDelimiter = ';')
        : m_pCreate(pCreate), m_pImplementationName(pImplementationName),
          m_pServiceNames(pServiceNames), m_cDelimiter(cDelimiter)
    {
    }
    ServiceDecl(const ServiceDecl&) = delete;
    ServiceDecl& operator=(const ServiceDecl&) = delete;

    rtl::OUString getImplementationName() const;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() const;
    bool supportsService(const rtl::OUString& rServiceName) const;

    // The component factory, acquired, as an XInterface*, when pImplementationName is this
    // declaration's; null otherwise. Every request makes a new object with the request's
    // arguments and context.
    void* getFactory(const char* pImplementationName) const;
    // Writes "/<implementation>/ORV/SERVICES/<service>" for each service under the registry key
    // (an XRegistryKey*); false when the registry refuses.
    bool writeInfo(void* pRegistryKey) const;

    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    create(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArguments,
           const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rContext)
        const
    {
        return m_pCreate(rArguments, rContext);
    }

private:
    CreateFunc m_pCreate;
    const char* m_pImplementationName;
    const char* m_pServiceNames;
    char m_cDelimiter;
};

// ImplT with XServiceInfo answered from the declaration, which must outlive the object.
template <class ImplT>
class ServiceImpl : public cppo::ImplInheritanceHelper<ImplT, com::tav::quor::lang::XServiceInfo>
{
public:
    template <class... Args>
    explicit ServiceImpl(const ServiceDecl& rDecl, Args&&... args)
        : cppo::ImplInheritanceHelper<ImplT, com::tav::quor::lang::XServiceInfo>(
              std::forward<Args>(args)...),
          m_rDecl(rDecl)
    {
    }

    rtl::OUString SAL_CALL getImplementationName() override
    {
        return m_rDecl.getImplementationName();
    }
    bool SAL_CALL supportsService(const rtl::OUString& rServiceName) override
    {
        return m_rDecl.supportsService(rServiceName);
    }
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override
    {
        return m_rDecl.getSupportedServiceNames();
    }

private:
    const ServiceDecl& m_rDecl;
};
} // namespace comphelper::service_decl
