// The office's service manager: creates implementations by service or implementation name
// from inserted factories and, on first use, from the component libraries the registry lists.
#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XContentEnumerationAccess.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/registry/XSimpleRegistry.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <vector>

namespace office
{
inline constexpr char16_t SERVICE_MANAGER_IMPLEMENTATION[] =
    u"com.tav.quor.comp.office.ServiceManager";
inline constexpr char16_t SERVICE_MANAGER_SERVICE[] = u"com.tav.quor.lang.ServiceManager";

struct ImplementationInfo
{
    rtl::OUString name;
    std::vector<rtl::OUString> services; // sorted
    rtl::OUString location;              // empty for factories inserted at run time
};

class ServiceManager
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<
          com::tav::quor::lang::XMultiServiceFactory, com::tav::quor::lang::XMultiComponentFactory,
          com::tav::quor::container::XSet, com::tav::quor::container::XContentEnumerationAccess,
          com::tav::quor::beans::XPropertySet, com::tav::quor::lang::XServiceInfo>
{
public:
    // registry may be null: then only inserted factories are known.
    explicit ServiceManager(
        const com::tav::quor::orv::Reference<com::tav::quor::registry::XSimpleRegistry>& registry);
    ~ServiceManager() override;

    // The context given to factories when the caller passes none, and the value of the
    // "DefaultContext" property. Set once by whoever builds the context.
    void setDefaultContext(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context);
    com::tav::quor::orv::Reference<com::tav::quor::registry::XSimpleRegistry> getRegistry();

    // Inserted and registered implementations, sorted by name.
    std::vector<ImplementationInfo> implementations();
    // Singletons the registered implementations declare: (singleton name, implementation).
    std::vector<std::pair<rtl::OUString, rtl::OUString>> registeredSingletons();

    // XMultiServiceFactory
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
        SAL_CALL createInstance(const rtl::OUString& name) override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
        SAL_CALL createInstanceWithArguments(
            const rtl::OUString& name,
            const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& arguments) override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getAvailableServiceNames() override;

    // XMultiComponentFactory
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
        SAL_CALL createInstanceWithContext(
            const rtl::OUString& name,
            const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context)
            override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
        SAL_CALL createInstanceWithArgumentsAndContext(
            const rtl::OUString& name,
            const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& arguments,
            const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context)
            override;

    // XSet
    bool SAL_CALL has(const com::tav::quor::orv::Any& element) override;
    void SAL_CALL insert(const com::tav::quor::orv::Any& element) override;
    void SAL_CALL remove(const com::tav::quor::orv::Any& element) override;
    com::tav::quor::orv::Reference<com::tav::quor::container::XEnumeration>
        SAL_CALL createEnumeration() override;
    com::tav::quor::orv::Type SAL_CALL getElementType() override;
    bool SAL_CALL hasElements() override;

    // XContentEnumerationAccess
    com::tav::quor::orv::Reference<com::tav::quor::container::XEnumeration>
        SAL_CALL createContentEnumeration(const rtl::OUString& serviceName) override;

    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
        SAL_CALL getPropertySetInfo() override;
    void SAL_CALL setPropertyValue(const rtl::OUString& name,
                                   const com::tav::quor::orv::Any& value) override;
    com::tav::quor::orv::Any SAL_CALL getPropertyValue(const rtl::OUString& name) override;
    void SAL_CALL addPropertyChangeListener(
        const rtl::OUString& name,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&
            listener) override;
    void SAL_CALL removePropertyChangeListener(
        const rtl::OUString& name,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&
            listener) override;
    void SAL_CALL addVetoableChangeListener(
        const rtl::OUString& name,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&
            listener) override;
    void SAL_CALL removeVetoableChangeListener(
        const rtl::OUString& name,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&
            listener) override;

    // XServiceInfo
    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& name) override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

private:
    struct Entry
    {
        com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> factory;
        rtl::OUString implementation;
        std::vector<rtl::OUString> services;
        rtl::OUString location;
    };
    struct Candidate
    {
        com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> factory; // null: activate
        rtl::OUString implementation;
        rtl::OUString location;
        rtl::OUString activator;
        std::vector<rtl::OUString> services;
    };

    void disposing() override;
    void checkAlive();
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> self();
    // Factories that may create name: the active ones, or (registered) those of the registered
    // implementations, to be activated; byImplementation also matches implementation names.
    std::vector<Candidate> candidates(const rtl::OUString& name, bool byImplementation,
                                      bool registered);
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    activate(const Candidate& candidate);
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    create(const rtl::OUString& name,
           const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>* arguments,
           com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> context);
    // The object c's factory (activated first when needed) creates, or null.
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createFrom(
        const Candidate& c,
        const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>* arguments,
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context);
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    extractFactory(const com::tav::quor::orv::Any& element);

    std::vector<Entry> m_aEntries;
    com::tav::quor::orv::Reference<com::tav::quor::registry::XSimpleRegistry> m_xRegistry;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> m_xContext;
};
} // namespace office
