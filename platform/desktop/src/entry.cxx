// The entry points of the desktop's component library. The desktop's factory makes one desktop
// and holds it, so that every caller of the service meets the same documents and terminate
// listeners; disposing the service manager disposes the factory, which shuts the desktop down.

#include "desktopimpl.hxx"
#include "autorecovery.hxx"
#include "documentwindows.hxx"
#include "childframe.hxx"
#include "taskcreator.hxx"

#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <cppo/factory.hxx>
#include <cppo/supportsservice.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Publishes the library's component table, in which the desktop's row alone uses makeFactory while
// the others rely on cppo's stock single-component factory. A request for the desktop therefore
// reaches DesktopFactory, which builds the Desktop on the first call and answers later calls with
// the same object. m_aMutex guards both the held reference and the disposed flag. Disposal is
// final: once dispose() has set the flag, further requests throw instead of starting another
// desktop.
class DesktopFactory : public cppo::WeakImplHelper<lang::XSingleComponentFactory,
                                                   lang::XServiceInfo, lang::XComponent>
{
public:
    orv::Reference<orv::XInterface>
    createInstanceWithContext(const orv::Reference<orv::XComponentContext>& xContext) override
    {
        // Held across the construction too, so two simultaneous first requests cannot each build a
        // Desktop. The mutex is not recursive: the Desktop constructor must not ask this factory
        // for the desktop on the same thread.
        std::lock_guard aGuard(m_aMutex);
        // Tested before the creation below, because dispose() empties m_xDesktop and a late
        // request would otherwise build a new desktop that no later step shuts down.
        if (m_bDisposed)
            throw lang::DisposedException(u"the office is shutting down",
                                          static_cast<cppo::OWeakObject*>(this));
        // Only the first caller's context reaches the Desktop; the contexts of later calls go
        // unused.
        if (!m_xDesktop.is())
            m_xDesktop = new desktop::Desktop(xContext);
        return static_cast<cppo::OWeakObject*>(m_xDesktop.get());
    }
    orv::Reference<orv::XInterface> createInstanceWithArgumentsAndContext(
        const orv::Sequence<orv::Any>&,
        const orv::Reference<orv::XComponentContext>& xContext) override
    {
        // The arguments are dropped, so a request with arguments gets the same shared desktop.
        return createInstanceWithContext(xContext);
    }

    void dispose() override
    {
        // Takes over the reference so that shutDown() runs after the lock is released. A request
        // arriving during the shutdown then gets the DisposedException rather than waiting on the
        // mutex.
        rtl::Reference<desktop::Desktop> xDesktop;
        {
            std::lock_guard aGuard(m_aMutex);
            m_bDisposed = true;
            xDesktop = m_xDesktop;
            m_xDesktop.clear();
        }
        // Empty when no desktop was ever requested or on a second dispose(), so shutDown() is
        // called at most once from here.
        if (xDesktop.is())
            xDesktop->shutDown();
    }
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

    OUString getImplementationName() override { return desktop::DESKTOP_IMPLEMENTATION_NAME; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(desktop::DESKTOP_SERVICE_NAME)};
    }

private:
    std::mutex m_aMutex;
    rtl::Reference<desktop::Desktop> m_xDesktop;
    bool m_bDisposed = false;
};

// Ignores the create function and the names from the table row, since DesktopFactory constructs
// the Desktop and reports its names itself. Each call returns a new factory with its own desktop,
// so sharing holds per factory.
orv::Reference<lang::XSingleComponentFactory> makeFactory(cppo::ComponentFactoryFunc,
                                                          const OUString&,
                                                          const orv::Sequence<OUString>&,
                                                          cppo::ModuleCount*)
{
    return new DesktopFactory;
}

// Fills the create slot of the desktop's row, which makeFactory disregards. A Desktop made here is
// separate from the one the factory holds and is not shut down by its dispose().
orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new desktop::Desktop(xContext));
}

OUString implementationName()
{
    return desktop::DESKTOP_IMPLEMENTATION_NAME;
}

orv::Sequence<OUString> serviceNames()
{
    return {OUString(desktop::DESKTOP_SERVICE_NAME)};
}

OUString documentWindowsName()
{
    return desktop::DOCUMENT_WINDOWS_IMPLEMENTATION_NAME;
}

orv::Sequence<OUString> documentWindowsServices()
{
    return {OUString(desktop::DOCUMENT_WINDOWS_SERVICE_NAME)};
}

OUString autoRecoveryName()
{
    return desktop::AUTO_RECOVERY_IMPLEMENTATION_NAME;
}

orv::Sequence<OUString> autoRecoveryServices()
{
    return {OUString(desktop::AUTO_RECOVERY_SERVICE_NAME)};
}

OUString childFrameName()
{
    return desktop::CHILD_FRAME_IMPLEMENTATION_NAME;
}

orv::Sequence<OUString> childFrameServices()
{
    return {OUString(desktop::CHILD_FRAME_SERVICE_NAME)};
}

OUString taskCreatorName()
{
    return desktop::TASK_CREATOR_IMPLEMENTATION_NAME;
}

orv::Sequence<OUString> taskCreatorServices()
{
    return {OUString(desktop::TASK_CREATOR_SERVICE_NAME)};
}

// The row of null pointers marks the end of the table, so new components go above it.
const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, makeFactory, nullptr, 0},
    {desktop::createDocumentWindows, documentWindowsName, documentWindowsServices,
     cppo::createSingleComponentFactory, nullptr, 0},
    {desktop::createTaskCreator, taskCreatorName, taskCreatorServices,
     cppo::createSingleComponentFactory, nullptr, 0},
    {desktop::createAutoRecovery, autoRecoveryName, autoRecoveryServices,
     cppo::createSingleComponentFactory, nullptr, 0},
    {desktop::createChildFrame, childFrameName, childFrameServices,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
