// A component library whose objects live in a purpose environment (PURPOSE_ENVIRONMENT, such
// as "msci:affine"): "Whereabouts" answers, as its name, where its calls run.

#include <office/componententry.h>

#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <orv/environment.h>
#include <osl/thread.hxx>

#include <atomic>
#include <string>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace
{
constexpr char WHEREABOUTS_IMPL[] = "com.tav.quor.comp.test.Whereabouts";

orv::Sequence<OUString> whereaboutsServices()
{
    return {OUString(u"com.tav.quor.test.Whereabouts")};
}

// Calls of getName from any number of threads at once.
std::atomic<int> g_nInside{0};

// getName answers "<purpose of the current environment> <its validity here> <thread id>" (the
// current environment is the binary counterpart of this C++ one), and "overlapped"
// for the validity when another call ran in the library at the same time.
class Whereabouts : public cppo::WeakImplHelper<container::XNamed, lang::XServiceInfo>
{
public:
    OUString SAL_CALL getName() override
    {
        bool bOverlapped = ++g_nInside != 1;
        orv_Environment* pEnv = nullptr;
        orv_getCurrentEnvironment(&pEnv);
        OUString aEnv = pEnv ? OUString(pEnv->pTypeName) : OUString(u"none");
        aEnv = aEnv.copy(aEnv.indexOf(':') + 1);
        rtl_uString* pReason = nullptr;
        if (pEnv)
            orv_Environment_isValid(pEnv, &pReason);
        OUString aReason = pReason ? OUString(pReason) : OUString(u"none");
        if (pReason)
            rtl_uString_release(pReason);
        if (pEnv)
            pEnv->release(pEnv);
        bOverlapped = --g_nInside != 0 || bOverlapped;
        return aEnv + u" " + (bOverlapped ? OUString(u"overlapped") : aReason) + u" " +
               OUString::number(sal_Int64(osl::Thread::getCurrentIdentifier()));
    }
    void SAL_CALL setName(const OUString&) override {}
    OUString SAL_CALL getImplementationName() override
    {
        return OUString::createFromAscii(WHEREABOUTS_IMPL);
    }
    bool SAL_CALL supportsService(const OUString& name) override
    {
        return cppo::supportsService(this, name);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return whereaboutsServices();
    }
};

orv::Reference<orv::XInterface> createWhereabouts(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new Whereabouts);
}

OUString whereaboutsName()
{
    return OUString::createFromAscii(WHEREABOUTS_IMPL);
}

const cppo::ImplementationEntry IMPLEMENTATION_ENTRIES[] = {
    {createWhereabouts, whereaboutsName, whereaboutsServices, cppo::createSingleComponentFactory,
     nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

extern "C"
{

    void component_getImplementationEnvironment(const char** envTypeName, void**)
    {
        *envTypeName = PURPOSE_ENVIRONMENT;
    }

    sal_Bool component_writeInfo(void* serviceManager, void* registryKey)
    {
        return cppo::component_writeInfoHelper(serviceManager, registryKey, IMPLEMENTATION_ENTRIES);
    }

    void* component_getFactory(const char* implName, void* serviceManager, void* registryKey)
    {
        return cppo::component_getFactoryHelper(implName, serviceManager, registryKey,
                                                IMPLEMENTATION_ENTRIES);
    }
}
