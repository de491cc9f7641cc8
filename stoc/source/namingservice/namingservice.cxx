// The naming service: an in-memory directory from names to object references, one per
// instance, nothing shared and nothing stored outside the process.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XNamingService.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

#include <unordered_map>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace stoc_namingservice
{
namespace
{

cppo::ModuleCount g_moduleCount;

OUString namingServiceImplementationName()
{
    static const OUString s_aName = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return OUString(u"com.tav.quor.comp.stoc.NamingService");
    }();
    return s_aName;
}

orv::Sequence<OUString> namingServiceServiceNames()
{
    static const orv::Sequence<OUString> s_aNames = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return orv::Sequence<OUString>{OUString(u"com.tav.quor.orv.NamingService")};
    }();
    return s_aNames;
}

class NamingService_Impl : public cppo::WeakImplHelper2<lang::XServiceInfo, orv::XNamingService>
{
public:
    NamingService_Impl() { g_moduleCount.acquire(); }
    ~NamingService_Impl() override { g_moduleCount.release(); }

    OUString SAL_CALL getImplementationName() override { return namingServiceImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return namingServiceServiceNames();
    }

    orv::Reference<orv::XInterface> SAL_CALL findObject(const OUString& rName) override
    {
        osl::MutexGuard aGuard(m_mutex);
        auto it = m_aMap.find(rName);
        return it == m_aMap.end() ? orv::Reference<orv::XInterface>() : it->second;
    }

    void SAL_CALL storeObject(const OUString& rName,
                              const orv::Reference<orv::XInterface>& rObject) override
    {
        osl::MutexGuard aGuard(m_mutex);
        m_aMap[rName] = rObject;
    }

    void SAL_CALL dropObject(const OUString& rName) override
    {
        osl::MutexGuard aGuard(m_mutex);
        m_aMap.erase(rName);
    }

private:
    osl::Mutex m_mutex;
    std::unordered_map<OUString, orv::Reference<orv::XInterface>, rtl::OUStringHash> m_aMap;
};

orv::Reference<orv::XInterface> createNamingService(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new NamingService_Impl);
}

const cppo::ImplementationEntry g_entries[] = {
    {createNamingService, namingServiceImplementationName, namingServiceServiceNames,
     cppo::createSingleComponentFactory, &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace
} // namespace stoc_namingservice

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(stoc_namingservice::g_entries,
                                    stoc_namingservice::g_moduleCount)
