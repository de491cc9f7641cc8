// The read-only observer: it listens to the edit command's status of the frame and hands each
// status to its listeners, connecting late when needed.

#include <framework/readonlymodeobserver.hxx>

#include <framework/frameworkhelper.hxx>
#include <framework/resourcemanager.hxx>

#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>

#include <algorithm>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace frame = com::tav::quor::frame;
namespace dfw = com::tav::quor::drawing::framework;

namespace
{
orv::Reference<dfw::XConfigurationControllerBroadcaster>
broadcasterOf(const orv::Reference<dfw::XConfigurationController>& rxController)
{
    return orv::Reference<dfw::XConfigurationControllerBroadcaster>(rxController, orv::QUERY);
}
} // namespace

ReadOnlyModeObserver::ReadOnlyModeObserver(const orv::Reference<frame::XController>& rxController)
    : WeakComponentImplHelper(m_aMutex), mxController(rxController)
{
    // No URL transformer is reachable without a service factory; the dispatch objects
    // compare the complete form.
    maSlotNameURL.Complete = u".orv:EditDoc";

    // Held while the constructor hands itself out.
    osl_atomic_increment(&m_refCount);
    // The observer and its listeners hold each other; the controller's end ends the observer
    // even when no configuration controller or dispatch object ever tells it.
    if (const orv::Reference<lang::XComponent> xComponent(rxController, orv::QUERY);
        xComponent.is())
        xComponent->addEventListener(static_cast<frame::XStatusListener*>(this));
    if (!ConnectToDispatch())
    {
        const orv::Reference<dfw::XControllerManager> xManager(rxController, orv::QUERY);
        if (xManager.is())
            mxConfigurationController = xManager->getConfigurationController();
        if (const auto xBroadcaster = broadcasterOf(mxConfigurationController); xBroadcaster.is())
            xBroadcaster->addConfigurationChangeListener(
                this, FrameworkHelper::ConfigurationUpdateStartEvent, orv::Any());
    }
    osl_atomic_decrement(&m_refCount);
}

ReadOnlyModeObserver::~ReadOnlyModeObserver() = default;

void ReadOnlyModeObserver::disposing()
{
    if (const orv::Reference<lang::XComponent> xComponent(mxController, orv::QUERY);
        xComponent.is())
        xComponent->removeEventListener(static_cast<frame::XStatusListener*>(this));
    mxController.clear();
    if (mxConfigurationController.is())
    {
        if (const auto xBroadcaster = broadcasterOf(mxConfigurationController); xBroadcaster.is())
            xBroadcaster->removeConfigurationChangeListener(this);
        mxConfigurationController.clear();
    }
    if (mxDispatch.is())
    {
        mxDispatch->removeStatusListener(this, maSlotNameURL);
        mxDispatch.clear();
    }

    lang::EventObject aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    std::vector<orv::Reference<frame::XStatusListener>> aListeners;
    {
        osl::MutexGuard aGuard(m_aMutex);
        aListeners.swap(maStatusListeners);
    }
    for (const auto& xListener : aListeners)
        xListener->disposing(aEvent);
}

void ReadOnlyModeObserver::AddStatusListener(
    const orv::Reference<frame::XStatusListener>& rxListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    maStatusListeners.push_back(rxListener);
}

void ReadOnlyModeObserver::RemoveStatusListener(
    const orv::Reference<frame::XStatusListener>& rxListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    const auto it = std::find(maStatusListeners.begin(), maStatusListeners.end(), rxListener);
    if (it != maStatusListeners.end())
        maStatusListeners.erase(it);
}

bool ReadOnlyModeObserver::ConnectToDispatch()
{
    if (mxDispatch.is())
        return true;
    if (!mxController.is())
        return false;
    const orv::Reference<frame::XDispatchProvider> xProvider(mxController->getFrame(), orv::QUERY);
    if (!xProvider.is())
        return false;
    mxDispatch = xProvider->queryDispatch(maSlotNameURL, rtl::OUString(), 0);
    if (!mxDispatch.is())
        return false;
    mxDispatch->addStatusListener(this, maSlotNameURL);
    return true;
}

void ReadOnlyModeObserver::statusChanged(const frame::FeatureStateEvent& rEvent)
{
    std::vector<orv::Reference<frame::XStatusListener>> aListeners;
    {
        osl::MutexGuard aGuard(m_aMutex);
        aListeners = maStatusListeners;
    }
    for (const auto& xListener : aListeners)
    {
        try
        {
            xListener->statusChanged(rEvent);
        }
        catch (const lang::DisposedException& rException)
        {
            // A listener that reports itself gone is dropped; the others are still told.
            if (rException.Context == xListener)
                RemoveStatusListener(xListener);
        }
    }
}

void ReadOnlyModeObserver::notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent)
{
    if (rEvent.Type != FrameworkHelper::ConfigurationUpdateStartEvent)
        return;
    if (!mxController.is() || !mxController->getFrame().is() || !ConnectToDispatch())
        return; // wait for the next update start
    if (const auto xBroadcaster = broadcasterOf(mxConfigurationController); xBroadcaster.is())
        xBroadcaster->removeConfigurationChangeListener(this);
    mxConfigurationController.clear();
}

void ReadOnlyModeObserver::disposing(const lang::EventObject& rEvent)
{
    if (mxConfigurationController.is() && rEvent.Source == mxConfigurationController)
        mxConfigurationController.clear();
    else if (mxDispatch.is() && rEvent.Source == mxDispatch)
        mxDispatch.clear();
    else if (mxController.is() && rEvent.Source == mxController)
        mxController.clear();
    dispose();
}

// ---- LocalReadOnlyModeObserver ----

LocalReadOnlyModeObserver::LocalReadOnlyModeObserver(
    const orv::Reference<frame::XController>& rxController,
    const rtl::Reference<ResourceManager>& rpResourceManager)
    : WeakComponentImplHelper(m_aMutex), mpResourceManager(rpResourceManager)
{
    osl_atomic_increment(&m_refCount);
    mpObserver = new ReadOnlyModeObserver(rxController);
    mpObserver->AddStatusListener(this);
    if (mpResourceManager.is())
        mpResourceManager->addEventListener(this);
    osl_atomic_decrement(&m_refCount);
}

LocalReadOnlyModeObserver::~LocalReadOnlyModeObserver() = default;

void LocalReadOnlyModeObserver::disposing()
{
    if (mpObserver.is())
    {
        mpObserver->RemoveStatusListener(this);
        mpObserver->dispose();
        mpObserver.clear();
    }
    if (mpResourceManager.is())
    {
        mpResourceManager->removeEventListener(this);
        mpResourceManager.clear();
    }
}

void LocalReadOnlyModeObserver::disposing(const lang::EventObject& rEvent)
{
    if (mpObserver.is() && rEvent.Source == orv::Reference<orv::XInterface>(
                                                static_cast<cppo::OWeakObject*>(mpObserver.get())))
        mpObserver.clear();
    else if (mpResourceManager.is() &&
             rEvent.Source == orv::Reference<orv::XInterface>(
                                  static_cast<cppo::OWeakObject*>(mpResourceManager.get())))
        mpResourceManager.clear();
    dispose();
}

void LocalReadOnlyModeObserver::statusChanged(const frame::FeatureStateEvent& rEvent)
{
    if (!mpResourceManager.is())
        return;
    bool bReadWrite = true;
    if (rEvent.IsEnabled && (rEvent.State >>= bReadWrite) && !bReadWrite)
        mpResourceManager->Disable();
    else
        mpResourceManager->Enable();
}
} // namespace qd::framework
