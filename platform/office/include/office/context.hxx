// The office's component context: named values, singletons created on first access, and the
// service manager.
#pragma once

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <map>
#include <vector>

namespace office
{
class ComponentContext
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::orv::XComponentContext>
{
public:
    explicit ComponentContext(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiComponentFactory>&
            serviceManager);
    ~ComponentContext() override;

    // "/singletons/<name>" is created on first access as the service or implementation
    // serviceOrImplementation (through the service manager), and kept.
    void addSingleton(const rtl::OUString& name, const rtl::OUString& serviceOrImplementation);
    // As addSingleton, created by factory (an XSingleComponentFactory or XSingleServiceFactory).
    void addSingletonFactory(
        const rtl::OUString& name,
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& factory);
    void setValue(const rtl::OUString& name, const com::tav::quor::orv::Any& value);

    struct SingletonInfo
    {
        rtl::OUString name;   // without the "/singletons/" prefix
        rtl::OUString source; // the service or implementation, or "(factory)"
        bool created;
    };
    // Declared here and by the registered implementations, sorted by name.
    std::vector<SingletonInfo> singletons();

    // Disposes and forgets the singletons created so far (the service manager's dispose
    // calls it); a later access creates them anew.
    void disposeSingletons();

    com::tav::quor::orv::Any SAL_CALL getValueByName(const rtl::OUString& name) override;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiComponentFactory>
        SAL_CALL getServiceManager() override;

private:
    struct Singleton
    {
        rtl::OUString source;
        com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> factory;
        com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> instance;
    };

    void disposing() override;
    com::tav::quor::orv::Any singleton(const rtl::OUString& name);

    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiComponentFactory> m_xServiceManager;
    std::map<rtl::OUString, com::tav::quor::orv::Any> m_aValues;
    std::map<rtl::OUString, Singleton> m_aSingletons;
};

// The process's component context, which code that is handed no context (a document window's
// frame controller making its framework objects) uses; empty until the host sets one.
com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> getProcessComponentContext();
void setProcessComponentContext(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context);
} // namespace office
