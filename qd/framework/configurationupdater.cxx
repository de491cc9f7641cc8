// The configuration updater: the current configuration brought to the requested one, held by locks
// and retried from a timer.

#include <framework/configurationupdater.hxx>

#include <framework/configurationcontrollerbroadcaster.hxx>
#include <framework/configurationcontrollerresourcemanager.hxx>
#include <framework/frameworkhelper.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// Retry delays after a run that left the configurations different, by failures so far.
sal_uInt32 retryTimeout(sal_Int32 nFailedUpdates)
{
    // The count passed in excludes the failure just seen: the first two failures in a row (0, 1)
    // wait 100, the next three (2 to 4) wait 1000, and later ones 10000.
    if (nFailedUpdates <= 1)
        return 100;
    if (nFailedUpdates <= 4)
        return 1000;
    return 10000;
}
} // namespace

// A request is stored by AskForUpdate and run at once, or marked pending while a lock, a running
// update or a missing controller manager prevents it. A run compares the requested with the
// current configuration, lets the resource manager remove and create the difference, and then
// checks the result; what still differs starts the timer, which asks again. The current
// configuration starts out empty, so the first run activates whatever is requested.
ConfigurationUpdater::ConfigurationUpdater(
    const std::shared_ptr<ConfigurationControllerBroadcaster>& rpBroadcaster,
    const std::shared_ptr<ConfigurationControllerResourceManager>& rpResourceManager,
    const orv::Reference<dfw::XControllerManager>& xControllerManager)
    : mxControllerManager(xControllerManager), mpBroadcaster(rpBroadcaster),
      mxCurrentConfiguration(new Configuration(nullptr, false)),
      mpResourceManager(rpResourceManager)
{
    // Only a starting value: CheckUpdateSuccess sets the delay anew before it starts the timer.
    maUpdateTimer.SetTimeout(1000);
    maUpdateTimer.SetTimeoutHdl(LINK(this, ConfigurationUpdater, TimeoutHandler));
}

ConfigurationUpdater::~ConfigurationUpdater()
{
    // The handler is linked to this object, so the timer must not fire after its destruction.
    maUpdateTimer.Stop();
}

void ConfigurationUpdater::AskForUpdate(const orv::Reference<dfw::XConfiguration>& xRequested)
{
    // Stored before the check, so a request that has to wait is kept; of several waiting requests,
    // the last one counts.
    mxRequestedConfiguration = xRequested;
    if (IsUpdatePossible())
        UpdateConfiguration();
    else
        mbUpdatePending = true;
}

orv::Reference<dfw::XConfiguration> ConfigurationUpdater::GetCurrentConfiguration() const
{
    return mxCurrentConfiguration;
}

std::shared_ptr<ConfigurationUpdaterLock> ConfigurationUpdater::CreateLock()
{
    // The lock keeps a plain reference to this updater and must be released before the updater is
    // destroyed.
    return std::make_shared<ConfigurationUpdaterLock>(*this);
}

bool ConfigurationUpdater::IsUpdatePossible() const
{
    // The processing flag keeps a listener or factory that asks for an update during a run from
    // starting a second run inside the first.
    return !mbUpdateBeingProcessed && mxControllerManager.is() && mnLockCount == 0 &&
           mxRequestedConfiguration.is() && mxCurrentConfiguration.is();
}

void ConfigurationUpdater::BroadcastUpdateEvent(const OUString& rsType)
{
    dfw::ConfigurationChangeEvent aEvent;
    aEvent.Type = rsType;
    aEvent.Configuration = mxRequestedConfiguration;
    mpBroadcaster->Broadcast(aEvent);
}

void ConfigurationUpdater::UpdateConfiguration()
{
    // Cleared on every way out, so that a failed run does not block the next one.
    struct Processing
    {
        bool& rFlag;
        explicit Processing(bool& r) : rFlag(r) { rFlag = true; }
        ~Processing() { rFlag = false; }
    } aProcessing(mbUpdateBeingProcessed);
    try
    {
        // Cleared before the work starts, so that a request arriving during the run can set it
        // again.
        mbUpdatePending = false;
        CleanRequestedConfiguration();
        // The order of arguments matters: UpdateCore takes "only in first" as what to activate and
        // "only in second" as what to deactivate.
        ConfigurationPartitioner aPartitioner(mxRequestedConfiguration, mxCurrentConfiguration);
        // Equal configurations end the run here, without start or end events.
        if (!aPartitioner.Partition())
            return;
        BroadcastUpdateEvent(FrameworkHelper::ConfigurationUpdateStartEvent);
        // Asked again because a listener of the start event may have taken a lock. The end event
        // still follows, and the success check then finds the difference and starts the timer.
        if (mnLockCount == 0)
            UpdateCore(aPartitioner);
        BroadcastUpdateEvent(FrameworkHelper::ConfigurationUpdateEndEvent);
        CheckUpdateSuccess();
    }
    catch (const orv::RuntimeException&)
    {
        // A failed run leaves the configurations as they are; the next request tries again.
        cppo::logDroppedException();
    }
}

void ConfigurationUpdater::UpdateCore(const ConfigurationPartitioner& rPartitioner)
{
    try
    {
        // Old resources go before new ones come. With A and B requested and B and C current, C is
        // released, A is created and B is left untouched.
        mpResourceManager->DeactivateAll(rPartitioner.GetOnlyInSecond(), mxCurrentConfiguration);
        mpResourceManager->ActivateAll(rPartitioner.GetOnlyInFirst(), mxCurrentConfiguration);
        // Looked up only now, since the deactivation above may have taken the last content out of
        // an anchor.
        const ResourceIdList aPureAnchors = CheckPureAnchors(mxCurrentConfiguration);
        if (!aPureAnchors.empty())
            mpResourceManager->DeactivateAll(aPureAnchors, mxCurrentConfiguration);
    }
    catch (const orv::RuntimeException&)
    {
        // The end event still follows; the difference left shows in the success check.
        cppo::logDroppedException();
    }
}

void ConfigurationUpdater::CleanRequestedConfiguration()
{
    if (!mxControllerManager.is())
        return;
    const ResourceIdList aPureAnchors = CheckPureAnchors(mxRequestedConfiguration);
    if (aPureAnchors.empty())
        return;
    const orv::Reference<dfw::XConfigurationController> xController =
        mxControllerManager->getConfigurationController();
    if (!xController.is())
        return;
    // Goes through the controller's request interface; the requested configuration is not edited
    // here.
    for (const auto& xId : aPureAnchors)
        if (xId.is())
            xController->requestResourceDeactivation(xId);
}

// Finds anchors that exist only to hold other resources and hold none. An id without a live object
// is passed over, so a requested pane that has not been created yet is not taken for an empty one.
ResourceIdList
ConfigurationUpdater::CheckPureAnchors(const orv::Reference<dfw::XConfiguration>& xConf) const
{
    ResourceIdList aResult;
    if (!xConf.is())
        return aResult;
    ResourceIdList aIds = GetResources(xConf, {}, OUString(), dfw::AnchorBindingMode_INDIRECT);
    // Runs backwards so that erasing leaves the lower indexes valid and empty anchors collapse in
    // one pass: for P followed by Q bound to P, both anchor-only, Q is last and goes, which makes
    // P last, so it goes too.
    for (sal_Int32 i = sal_Int32(aIds.size()) - 1; i >= 0; --i)
    {
        const orv::Reference<dfw::XResourceId>& xId = aIds[i];
        const orv::Reference<dfw::XResource> xResource =
            mpResourceManager->LookUpResource(xId).mxResource;
        if (!xResource.is() || !xResource->isAnchorOnly())
            continue;
        const bool bLast = size_t(i) + 1 == aIds.size();
        // Looking at one neighbour is enough only while the list is sorted with an anchor's
        // content right behind it.
        if (!bLast && aIds[i + 1].is() &&
            aIds[i + 1]->isBoundTo(xId, dfw::AnchorBindingMode_DIRECT))
            continue;
        // Must come before the erase, because xId refers to the element being erased.
        aResult.push_back(xId);
        aIds.erase(aIds.begin() + i);
    }
    return aResult;
}

void ConfigurationUpdater::CheckUpdateSuccess()
{
    // Compares with the member, not with what the run started from, so a request that came in
    // during the run counts as a difference too.
    if (!ConfigurationsMatch(mxCurrentConfiguration, mxRequestedConfiguration))
    {
        maUpdateTimer.SetTimeout(retryTimeout(mnFailedUpdateCount));
        ++mnFailedUpdateCount;
        maUpdateTimer.Start();
    }
    else
        mnFailedUpdateCount = 0;
}

IMPL_LINK_NOARG(ConfigurationUpdater, TimeoutHandler)
{
    // Things may have changed since the timer started: if a later run has made the two equal,
    // nothing happens. Otherwise AskForUpdate decides, and a held lock turns the retry into a
    // pending update.
    if (!mbUpdateBeingProcessed && mxCurrentConfiguration.is() && mxRequestedConfiguration.is() &&
        !ConfigurationsMatch(mxCurrentConfiguration, mxRequestedConfiguration))
        AskForUpdate(mxRequestedConfiguration);
    return 0;
}

ConfigurationUpdaterLock::ConfigurationUpdaterLock(ConfigurationUpdater& rUpdater)
    : mrUpdater(rUpdater)
{
    ++mrUpdater.mnLockCount;
}

ConfigurationUpdaterLock::~ConfigurationUpdaterLock()
{
    --mrUpdater.mnLockCount;
    // Only the last of several nested locks starts the update, and only if one was asked for
    // meanwhile. With two locks alive, releasing the first takes the count from 2 to 1 and nothing
    // runs.
    if (mrUpdater.mnLockCount == 0 && mrUpdater.mbUpdatePending)
        mrUpdater.AskForUpdate(mrUpdater.mxRequestedConfiguration);
}
} // namespace qd::framework
