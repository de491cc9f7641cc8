// Shows a side pane resource (the slide sorter, the task pane) with some main views and not
// with others, and remembers per main view whether the user hid or showed it.
#pragma once

#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <set>

namespace qd::framework
{
class ResourceManager : protected cppo::BaseMutex,
                        public cppo::WeakComponentImplHelper<
                            com::tav::quor::drawing::framework::XConfigurationChangeListener>
{
public:
    ResourceManager(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxResourceId);
    ~ResourceManager() override;

    /** With this main view the resource is wanted; no update follows. */
    void AddActiveMainView(const rtl::OUString& rsMainViewURL);
    void Enable();
    /** The resource goes at once and requests for it are not remembered until Enable. */
    void Disable();

    void disposing() override;
    void notifyConfigurationChange(
        const com::tav::quor::drawing::framework::ConfigurationChangeEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

protected:
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;

private:
    void HandleMainViewSwitch(const rtl::OUString& rsViewURL);
    void HandleResourceRequest(
        bool bActivation,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfiguration>&
            rxConfiguration);
    void UpdateForMainViewShell();

    std::set<rtl::OUString> maActiveMainViewContainer;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId> mxResourceId;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>
        mxMainViewAnchorId;
    rtl::OUString msCurrentMainViewURL;
    bool mbIsEnabled = true;
};

/** The resource manager of the slide sorter in a left pane, which also gives the view tab bar
    its slide sorter button. */
class SlideSorterModule : public ResourceManager
{
public:
    SlideSorterModule(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController,
        const rtl::OUString& rsLeftPaneURL);
    ~SlideSorterModule() override;

    void notifyConfigurationChange(
        const com::tav::quor::drawing::framework::ConfigurationChangeEvent& rEvent) override;

private:
    void UpdateViewTabBar(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& rxViewTabBar);

    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId> mxViewTabBarId;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XControllerManager>
        mxControllerManager;
};
} // namespace qd::framework
