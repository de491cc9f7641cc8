// The improvement program's core: tells how many user-interface events the usage-event logger
// counted this session and whether it is enabled, and shuts it down when the office ends.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/frame/XTerminateListener.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lmximprovement/XCore.hxx>
#include <comphelper/uieventslogger.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace lmximprovement = com::tav::quor::lmximprovement;
using rtl::OUString;

namespace lmximprovecore
{
namespace
{

cppo::ModuleCount g_moduleCount;

OUString implementationName()
{
    return OUString(u"com.tav.quor.comp.extensions.lmximprovecore.Core");
}

orv::Sequence<OUString> serviceNames()
{
    return orv::Sequence<OUString>{OUString(u"com.tav.quor.lmximprovement.Core")};
}

class Core : public cppo::WeakImplHelper3<lmximprovement::XCore, lang::XServiceInfo,
                                          frame::XTerminateListener>
{
public:
    Core() { g_moduleCount.acquire(); }
    ~Core() override { g_moduleCount.release(); }

    sal_Int32 SAL_CALL getSessionLogEventCount() override
    {
        return comphelper::UiEventsLogger::getSessionLogEventCount();
    }
    bool SAL_CALL getUiEventsLoggerEnabled() override
    {
        return comphelper::UiEventsLogger::isEnabled();
    }
    void SAL_CALL inviteUser() override {}

    void SAL_CALL disposing(const lang::EventObject&) override {}
    void SAL_CALL queryTermination(const lang::EventObject&) override {}
    void SAL_CALL notifyTermination(const lang::EventObject&) override
    {
        comphelper::UiEventsLogger::disposing();
    }

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }
};

orv::Reference<orv::XInterface>
CreateImprovementCoreInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new Core);
}

const cppo::ImplementationEntry g_entries[] = {
    {CreateImprovementCoreInstance, implementationName, serviceNames,
     cppo::createSingleComponentFactory, &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace
} // namespace lmximprovecore

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(lmximprovecore::g_entries, lmximprovecore::g_moduleCount)
