// The configuration controller: requests queued and applied to the requested configuration, the
// updater and resource manager it drives, locks and its disposal.

#include <framework/configurationcontroller.hxx>

#include <framework/changerequestqueue.hxx>
#include <framework/configuration.hxx>
#include <framework/configurationcontrollerbroadcaster.hxx>
#include <framework/configurationcontrollerresourcemanager.hxx>
#include <framework/configurationupdater.hxx>
#include <framework/resourcefactorymanager.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <guikit/svapp.hxx>
#include <osl/mutex.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

/** Everything the controller works with, in the order it is made. */
class ConfigurationController::Implementation
{
public:
    // Turns calls for activation and deactivation into change requests in a queue. When these run
    // they alter the requested configuration, and the updater is asked for an update once the
    // queue has run empty; the current configuration is read back from the updater, and resources
    // are looked up in the resource manager. All these parts live in Implementation, which
    // initialize() creates and disposing() tears down, and outside that span ThrowIfDisposed()
    // turns callers away. Methods call one another with m_aMutex held, which works because
    // osl::Mutex is recursive.
    Implementation(ConfigurationController& rController,
                   const orv::Reference<orv::XInterface>& xFrameController);

    // Empty when the object passed to initialize() does not offer this interface.
    orv::Reference<dfw::XControllerManager> mxControllerManager;
    std::shared_ptr<ConfigurationControllerBroadcaster> mpBroadcaster;
    // What has been asked for so far, without the requests still waiting in the queue. It can
    // differ from the updater's current configuration.
    orv::Reference<dfw::XConfiguration> mxRequestedConfiguration;
    std::shared_ptr<ResourceFactoryManager> mpResourceFactoryManager;
    std::shared_ptr<ConfigurationControllerResourceManager> mpResourceManager;
    std::shared_ptr<ConfigurationUpdater> mpConfigurationUpdater;
    std::unique_ptr<RequestQueueProcessor> mpQueueProcessor;
    // Held while mnLockCount is above 0, a single object however deep the locks nest. Being
    // declared after the updater, it is destroyed before it.
    std::shared_ptr<ConfigurationUpdaterLock> mpConfigurationUpdaterLock;
    sal_Int32 mnLockCount = 0;
};

// Members are initialized in the order of their declaration, so the ones passed on to others have
// to stay declared ahead of them. The controller's mpImplementation is assigned only after this
// constructor has returned; during the first initialization, a part that called back into
// rController from here would be told that it is not initialized.
ConfigurationController::Implementation::Implementation(
    ConfigurationController& rController, const orv::Reference<orv::XInterface>& xFrameController)
    : mxControllerManager(xFrameController, orv::QUERY),
      mpBroadcaster(std::make_shared<ConfigurationControllerBroadcaster>(&rController)),
      mxRequestedConfiguration(new Configuration(&rController, true)),
      mpResourceFactoryManager(std::make_shared<ResourceFactoryManager>(mxControllerManager)),
      mpResourceManager(std::make_shared<ConfigurationControllerResourceManager>(
          mpResourceFactoryManager, mpBroadcaster)),
      mpConfigurationUpdater(std::make_shared<ConfigurationUpdater>(
          mpBroadcaster, mpResourceManager, mxControllerManager)),
      mpQueueProcessor(
          std::make_unique<RequestQueueProcessor>(&rController, mpConfigurationUpdater))
{
    // The queue is still empty, so no event is posted yet. Without this call requests would pile
    // up and never run.
    mpQueueProcessor->AttachConfiguration(mxRequestedConfiguration);
}

ConfigurationController::ConfigurationController() : WeakComponentImplHelper(m_aMutex) {}

ConfigurationController::~ConfigurationController() = default;

orv::Reference<orv::XInterface> ConfigurationController::Self() const
{
    return orv::Reference<orv::XInterface>(
        static_cast<cppo::OWeakObject*>(const_cast<ConfigurationController*>(this)));
}

void ConfigurationController::ThrowIfDisposed() const
{
    // Tests mbIsDisposed and not the flags of rBHelper, so that disposing() can still use the
    // ordinary request methods during the teardown. This check comes first because
    // mpImplementation is empty after disposal too, and the caller would otherwise get the wrong
    // message.
    if (mbIsDisposed)
        throw lang::DisposedException(u"ConfigurationController object has already been disposed",
                                      Self());
    if (!mpImplementation)
        throw orv::RuntimeException(u"ConfigurationController not initialized", Self());
}

void ConfigurationController::disposing()
{
    if (!mpImplementation)
        return;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Everything requested is deactivated, children first, and released synchronously.
        mpImplementation->mpQueueProcessor->Clear();
        // Compared with an empty configuration, every requested id is surplus and gets a
        // deactivation request. Clear() has to come before this: an activation still waiting would
        // run ahead of them and add an id that the comparison has not seen.
        restoreConfiguration(new Configuration(this, false));
        mpImplementation->mpQueueProcessor->ProcessAll();
        // Set only after the requests have run, because restoreConfiguration() throws once it is
        // true, and so does notifyEvent(), which each removal reaches through PostEvent().
        mbIsDisposed = true;
    }
    {
        // The guard above has ended, so listeners are released without it. The implementation must
        // live on until then, as it owns the broadcaster; a listener that calls back now gets a
        // DisposedException.
        SolarMutexGuard aSolarGuard;
        mpImplementation->mpBroadcaster->ReleaseAllListeners();
    }
    osl::MutexGuard aGuard(m_aMutex);
    // The processor's destructor withdraws a user event that is still posted. Processor and
    // requested configuration also hold references to this controller, which are given up here.
    mpImplementation->mpQueueProcessor.reset();
    mpImplementation->mxRequestedConfiguration.clear();
    mpImplementation.reset();
}

bool ConfigurationController::hasPendingRequests()
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    return !mpImplementation->mpQueueProcessor->IsEmpty();
}

void ConfigurationController::postChangeRequest(
    const orv::Reference<dfw::XConfigurationChangeRequest>& xRequest)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    mpImplementation->mpQueueProcessor->Enqueue(xRequest);
}

void ConfigurationController::requestResourceActivation(const orv::Reference<dfw::XResourceId>& xId,
                                                        dfw::ResourceActivationMode eMode)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    // While disposal tears the configuration down nothing new may come up.
    if (rBHelper.bInDispose || !xId.is())
        return;
    switch (eMode)
    {
    case dfw::ResourceActivationMode_REPLACE:
    {
        // Rivals are the ids bound directly to the same anchor whose URL starts with the type
        // prefix of the new one. They are taken from the requested configuration, so an id whose
        // activation is still queued is not among them.
        const ResourceIdList aSameKind =
            GetResources(mpImplementation->mxRequestedConfiguration, xId->getAnchor(),
                         xId->getResourceTypePrefix(), dfw::AnchorBindingMode_DIRECT);
        // The requested id itself is spared. If view A is there and A is requested again, nothing
        // is deactivated, and the activation finds A in the set and announces nothing.
        for (const auto& xOther : aSameKind)
            if (xOther->compareTo(xId) != 0)
                requestResourceDeactivation(xOther);
        break;
    }
    case dfw::ResourceActivationMode_ADD:
        break;
    }
    // Queued behind the deactivations; as the queue is worked off from the front, the old
    // resources are removed before the new one is added.
    postChangeRequest(new GenericConfigurationChangeRequest(
        xId, GenericConfigurationChangeRequest::Mode::Activation));
}

void ConfigurationController::requestResourceDeactivation(
    const orv::Reference<dfw::XResourceId>& xId)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    if (!xId.is())
        return;
    // What hangs below goes first.
    const ResourceIdList aBound = GetResources(mpImplementation->mxRequestedConfiguration, xId,
                                               OUString(), dfw::AnchorBindingMode_DIRECT);
    // The recursion only queues requests and leaves the configuration as it is. For a pane with a
    // view that has a tool bar, the queue receives tool bar, view, pane.
    for (const auto& xBound : aBound)
        requestResourceDeactivation(xBound);
    postChangeRequest(new GenericConfigurationChangeRequest(
        xId, GenericConfigurationChangeRequest::Mode::Deactivation));
}

orv::Reference<dfw::XResource>
ConfigurationController::getResource(const orv::Reference<dfw::XResourceId>& xId)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    return mpImplementation->mpResourceManager->LookUpResource(xId).mxResource;
}

void ConfigurationController::lock()
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    ++mpImplementation->mnLockCount;
    if (!mpImplementation->mpConfigurationUpdaterLock)
        mpImplementation->mpConfigurationUpdaterLock =
            mpImplementation->mpConfigurationUpdater->CreateLock();
}

void ConfigurationController::unlock()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Unlocking must work while disposal runs; only afterwards is it an error.
    if (mbIsDisposed)
        ThrowIfDisposed();
    // Before initialize() an unlock is ignored, whereas lock() throws.
    if (!mpImplementation)
        return;
    // An unlock without lock does not drive the count below 0, so the next lock still locks.
    if (mpImplementation->mnLockCount > 0)
        --mpImplementation->mnLockCount;
    // After two calls of lock(), the first unlock() leaves the count at 1 and the updater locked;
    // the second brings it to 0 and lets the lock go.
    if (mpImplementation->mnLockCount == 0)
        mpImplementation->mpConfigurationUpdaterLock.reset();
}

void ConfigurationController::update()
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    // A waiting request already leads to ProcessOne(), which asks for an update when it empties
    // the queue, so the filler is added only when nothing is waiting.
    if (mpImplementation->mpQueueProcessor->IsEmpty())
        mpImplementation->mpQueueProcessor->Enqueue(new UpdateRequest());
}

orv::Reference<dfw::XConfiguration> ConfigurationController::getRequestedConfiguration()
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    // The caller gets a clone, so that changes made to it do not reach the requested configuration
    // past the queue.
    const auto& x = mpImplementation->mxRequestedConfiguration;
    return x.is() ? orv::Reference<dfw::XConfiguration>(x->createClone(), orv::QUERY)
                  : orv::Reference<dfw::XConfiguration>();
}

orv::Reference<dfw::XConfiguration> ConfigurationController::getCurrentConfiguration()
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    const orv::Reference<dfw::XConfiguration> x =
        mpImplementation->mpConfigurationUpdater->GetCurrentConfiguration();
    return x.is() ? orv::Reference<dfw::XConfiguration>(x->createClone(), orv::QUERY)
                  : orv::Reference<dfw::XConfiguration>();
}

void ConfigurationController::restoreConfiguration(const orv::Reference<dfw::XConfiguration>& xConf)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    // Keeps the updater locked until all requests are queued. It is independent of lock() and its
    // count, and as a local declared after the guard it is released while the mutex is still held.
    const std::shared_ptr<ConfigurationUpdaterLock> pLock =
        mpImplementation->mpConfigurationUpdater->CreateLock();
    // The order of the arguments matters: with the wanted configuration first, "only in second" is
    // what has to go and "only in first" is what is missing. Ids in both are left untouched.
    ConfigurationPartitioner aPartitioner(xConf, mpImplementation->mxRequestedConfiguration);
    aPartitioner.Partition();
    // The list contains dependents too, which requestResourceDeactivation() also queues by itself
    // for their anchor. The repeated removal finds the id gone and does nothing.
    for (const auto& xId : aPartitioner.GetOnlyInSecond())
        requestResourceDeactivation(xId);
    // ADD and not REPLACE, since the wanted configuration may have several resources of one kind
    // at the same anchor, and REPLACE would request the removal of those already present.
    for (const auto& xId : aPartitioner.GetOnlyInFirst())
        requestResourceActivation(xId, dfw::ResourceActivationMode_ADD);
}

void ConfigurationController::addConfigurationChangeListener(
    const orv::Reference<dfw::XConfigurationChangeListener>& xListener, const OUString& rsEventType,
    const orv::Any& rUserData)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    mpImplementation->mpBroadcaster->RegisterListener(xListener, rsEventType, rUserData);
}

void ConfigurationController::removeConfigurationChangeListener(
    const orv::Reference<dfw::XConfigurationChangeListener>& xListener)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    mpImplementation->mpBroadcaster->UnregisterListener(xListener);
}

void ConfigurationController::notifyEvent(const dfw::ConfigurationChangeEvent& rEvent)
{
    // Also reached from inside a running request, when the requested configuration announces a
    // change through PostEvent().
    ThrowIfDisposed();
    mpImplementation->mpBroadcaster->Broadcast(rEvent);
}

void ConfigurationController::addResourceFactory(
    const OUString& rsResourceURL, const orv::Reference<dfw::XResourceFactory>& xFactory)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    mpImplementation->mpResourceFactoryManager->RegisterFactory(rsResourceURL, xFactory);
}

void ConfigurationController::removeResourceFactoryForURL(const OUString& rsResourceURL)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    mpImplementation->mpResourceFactoryManager->RemoveFactoryByUrl(rsResourceURL);
}

void ConfigurationController::removeResourceFactoryForReference(
    const orv::Reference<dfw::XResourceFactory>& xFactory)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    mpImplementation->mpResourceFactoryManager->RemoveFactoryEverywhere(xFactory);
}

orv::Reference<dfw::XResourceFactory>
ConfigurationController::getResourceFactory(const OUString& rsResourceURL)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    return mpImplementation->mpResourceFactoryManager->FactoryFor(rsResourceURL);
}

void ConfigurationController::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Any other number of arguments leaves the controller uninitialized without an error here;
    // later calls then fail in ThrowIfDisposed().
    if (aArguments.getLength() != 1)
        return;
    SolarMutexGuard aSolarGuard;
    orv::Reference<orv::XInterface> xFrameController;
    // If the argument holds no interface the reference stays empty, and the parts are built
    // without a controller manager.
    aArguments[0] >>= xFrameController;
    mpImplementation = std::make_unique<Implementation>(*this, xFrameController);
}

void ConfigurationController::ProcessOneRequest()
{
    if (mpImplementation)
        mpImplementation->mpQueueProcessor->ProcessOne();
}

void ConfigurationController::ProcessAllRequests()
{
    // Runs the waiting requests within this call. A user event posted for them earlier still
    // arrives, finds the queue empty and does nothing.
    if (mpImplementation && mpImplementation->mpQueueProcessor)
        mpImplementation->mpQueueProcessor->ProcessAll();
}

ScopedConfigurationLock::ScopedConfigurationLock(
    const orv::Reference<dfw::XConfigurationController>& xController)
    : mxController(xController)
{
    // If lock() throws, construction has failed and the destructor does not run, so there is no
    // unlock without a lock. With an empty reference the object does nothing.
    if (mxController.is())
        mxController->lock();
}

ScopedConfigurationLock::~ScopedConfigurationLock()
{
    // A lock may outlive its controller (a listener the controller releases while it is
    // disposed); the controller then refuses the unlock, which a destructor must not pass on.
    try
    {
        if (mxController.is())
            mxController->unlock();
    }
    catch (const orv::RuntimeException&)
    {
        // The disposed controller holds no lock any more.
        cppo::logDroppedException();
    }
}
} // namespace qd::framework
