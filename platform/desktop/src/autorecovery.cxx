// The office's automatic recovery: a recovery copy of each modified document every few minutes,
// in the user's folder (never over the document nor beside it); the next start of a document
// offers the newest copy (the document windows). A crash handler writes nothing: storing a
// document takes the user-interface mutex and allocates, which a crashed thread may hold or
// have broken, so the periodic copy is what a crash leaves.
#include "autorecovery.hxx"

#include "componentwindow.hxx"
#include "recoverycopy.hxx"

#include <appframe/basemodel.hxx>
#include <appframe/docfac.hxx>
#include <appframe/objsh.hxx>
#include <basetools/link.hxx>
#include <desktop/desktop.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/saveoptions.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFrames.hxx>
#include <com/tav/quor/frame/XFramesSupplier.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace desktop
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

constexpr char16_t SET_STATE[] = u"vnd.tav.quor.autorecovery:/setAutoSaveState";
constexpr char16_t SAVE_NOW[] = u"vnd.tav.quor.autorecovery:/doAutoSave";

// The one recovery of the process; the clock thread only posts into the loop.
struct Recovery
{
    std::mutex aMutex;
    std::condition_variable aWake;
    bool bSuspended = false;
    bool bStop = false;
    std::thread aClock;
    orv::Reference<orv::XComponentContext> xContext;
};

// Never destroyed: an office that ends without StopAutoRecovery (its loop left by an exception,
// exit) would otherwise destroy a running clock thread, which aborts the process.
Recovery& theRecovery()
{
    static Recovery* pRecovery = new Recovery;
    return *pRecovery;
}

// Under the user-interface mutex: the copies of the desktop's modified documents.
void writeCopies(const orv::Reference<orv::XComponentContext>& xContext)
{
    if (!xContext.is())
        return;
    const orv::Reference<frame::XFramesSupplier> xDesktop(
        xContext->getServiceManager()->createInstanceWithContext(OUString(DESKTOP_SERVICE_NAME),
                                                                 xContext),
        orv::QUERY);
    const orv::Reference<frame::XFrames> xFrames = xDesktop.is() ? xDesktop->getFrames() : nullptr;
    for (sal_Int32 i = 0; xFrames.is() && i < xFrames->getCount(); ++i)
    {
        orv::Reference<frame::XFrame> xFrame;
        xFrames->getByIndex(i) >>= xFrame;
        const orv::Reference<frame::XController> xController =
            xFrame.is() ? xFrame->getController() : nullptr;
        const orv::Reference<frame::XModel> xModel =
            xController.is() ? xController->getModel() : nullptr;
        const orv::Reference<util::XModifiable> xModifiable(xModel, orv::QUERY);
        QfxObjectShell* pShell = QfxBaseModel::ObjectShellOf(xModel);
        if (!pShell)
        {
            // A component's document (a database window's) that its controller would save, or
            // a report, whose file its window knows.
            if (const orv::Reference<frame::XStorable> xStorable = unsavedDocumentOf(xController);
                xStorable.is())
                recovery::storeRecoveryCopy(xStorable, recovery::Places::UsersFolder,
                                            "automatic recovery");
            else if (const OUString aFile = documentFileOf(xFrame); !aFile.isEmpty())
                recovery::storeRecoveryCopy(unsavedStorageDocumentOf(xController), aFile,
                                            recovery::Places::UsersFolder, "automatic recovery");
            continue;
        }
        if (!xModifiable.is() || !xModifiable->isModified())
            continue;
        recovery::storeRecoveryCopy(xModel, pShell->GetFactory().GetShortName(),
                                    recovery::Places::UsersFolder, "automatic recovery");
    }
}

long writeCopiesLater(void*, void*)
{
    orv::Reference<orv::XComponentContext> xContext;
    {
        Recovery& r = theRecovery();
        const std::lock_guard aGuard(r.aMutex);
        if (r.bSuspended || r.bStop)
            return 0;
        xContext = r.xContext;
    }
    try
    {
        writeCopies(xContext);
    }
    catch (const orv::Exception&)
    {
        // A copy not written now is tried again at the next interval.
        cppo::logDroppedException();
    }
    return 0;
}

class AutoRecovery : public cppo::WeakImplHelper<frame::XDispatch, lang::XServiceInfo>
{
public:
    explicit AutoRecovery(const orv::Reference<orv::XComponentContext>& xContext)
        : m_xContext(xContext)
    {
    }

    void dispatch(const util::URL& rURL, const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        if (rURL.Complete == SET_STATE)
        {
            bool bOn = true;
            for (const beans::PropertyValue& rArg : rArgs)
                if (rArg.Name == u"AutoSaveState")
                    rArg.Value >>= bOn;
            const std::lock_guard aGuard(theRecovery().aMutex);
            theRecovery().bSuspended = !bOn;
        }
        else if (rURL.Complete == SAVE_NOW)
        {
            const SolarMutexGuard aGuard;
            writeCopies(m_xContext);
        }
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>&, const util::URL&) override
    {
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const util::URL&) override
    {
    }

    OUString getImplementationName() override { return AUTO_RECOVERY_IMPLEMENTATION_NAME; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(AUTO_RECOVERY_SERVICE_NAME)};
    }

private:
    orv::Reference<orv::XComponentContext> m_xContext;
};
} // namespace

orv::Reference<orv::XInterface>
createAutoRecovery(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new AutoRecovery(xContext));
}

void StartAutoRecovery(const orv::Reference<orv::XComponentContext>& xContext)
{
    Recovery& r = theRecovery();
    const std::lock_guard aGuard(r.aMutex);
    if (r.aClock.joinable())
        return;
    r.xContext = xContext;
    r.bStop = false;
    r.aClock = std::thread(
        [&r]
        {
            std::unique_lock aLock(r.aMutex);
            for (;;)
            {
                const auto aInterval = std::chrono::minutes(QvtSaveOptions().GetAutoSaveMinutes());
                if (r.aWake.wait_for(aLock, aInterval, [&r] { return r.bStop; }))
                    return;
                if (QvtSaveOptions().IsAutoSave() && !r.bSuspended)
                    Application::PostUserEvent(Link(nullptr, &writeCopiesLater));
            }
        });
}

void StopAutoRecovery()
{
    Recovery& r = theRecovery();
    {
        const std::lock_guard aGuard(r.aMutex);
        r.bStop = true;
        r.xContext.clear();
    }
    r.aWake.notify_all();
    if (r.aClock.joinable())
        r.aClock.join();
}
} // namespace desktop
