// Makes the resources that exist (the current configuration) follow the requested
// configuration, held back by locks and retried from a timer while the two still differ.
#pragma once

#include <framework/configuration.hxx>

#include <basetools/link.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <guikit/timer.hxx>

#include <memory>

namespace qd::framework
{
class ConfigurationControllerBroadcaster;
class ConfigurationControllerResourceManager;
class ConfigurationUpdaterLock;

class ConfigurationUpdater
{
public:
    ConfigurationUpdater(
        const std::shared_ptr<ConfigurationControllerBroadcaster>& rpBroadcaster,
        const std::shared_ptr<ConfigurationControllerResourceManager>& rpResourceManager,
        const com::tav::quor::orv::Reference<dfw::XControllerManager>& xControllerManager);
    ~ConfigurationUpdater();
    ConfigurationUpdater(const ConfigurationUpdater&) = delete;
    ConfigurationUpdater& operator=(const ConfigurationUpdater&) = delete;

    /** Runs an update now when one is possible, else marks it pending. */
    void AskForUpdate(const com::tav::quor::orv::Reference<dfw::XConfiguration>& xRequested);
    com::tav::quor::orv::Reference<dfw::XConfiguration> GetCurrentConfiguration() const;
    std::shared_ptr<ConfigurationUpdaterLock> CreateLock();

    /** The retry delay the next failing update starts the timer with. */
    sal_uInt32 GetRetryTimeout() const { return maUpdateTimer.GetTimeout(); }
    bool IsRetryTimerActive() const { return maUpdateTimer.IsActive(); }
    sal_Int32 GetFailedUpdateCount() const { return mnFailedUpdateCount; }

private:
    friend class ConfigurationUpdaterLock;

    com::tav::quor::orv::Reference<dfw::XControllerManager> mxControllerManager;
    std::shared_ptr<ConfigurationControllerBroadcaster> mpBroadcaster;
    com::tav::quor::orv::Reference<dfw::XConfiguration> mxCurrentConfiguration;
    com::tav::quor::orv::Reference<dfw::XConfiguration> mxRequestedConfiguration;
    bool mbUpdatePending = false;
    bool mbUpdateBeingProcessed = false;
    sal_Int32 mnLockCount = 0;
    Timer maUpdateTimer;
    sal_Int32 mnFailedUpdateCount = 0;
    std::shared_ptr<ConfigurationControllerResourceManager> mpResourceManager;

    bool IsUpdatePossible() const;
    void UpdateConfiguration();
    void UpdateCore(const ConfigurationPartitioner& rPartitioner);
    void CleanRequestedConfiguration();
    ResourceIdList
    CheckPureAnchors(const com::tav::quor::orv::Reference<dfw::XConfiguration>& xConf) const;
    void CheckUpdateSuccess();
    void BroadcastUpdateEvent(const rtl::OUString& rsType);
    DECL_LINK(TimeoutHandler, void*);
};

/** While one lives, updates are only marked pending; the last one to go runs a pending
    update. */
class ConfigurationUpdaterLock
{
public:
    explicit ConfigurationUpdaterLock(ConfigurationUpdater& rUpdater);
    ~ConfigurationUpdaterLock();
    ConfigurationUpdaterLock(const ConfigurationUpdaterLock&) = delete;
    ConfigurationUpdaterLock& operator=(const ConfigurationUpdaterLock&) = delete;

private:
    ConfigurationUpdater& mrUpdater;
};
} // namespace qd::framework
