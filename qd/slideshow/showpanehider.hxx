// While a show runs inside the document window, the window's side panes are hidden; when the
// show ends the pane configuration from before is restored.
#pragma once

#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <orv/Reference.hxx>

#include <functional>

namespace qd
{
class SlideshowImpl;
class ViewShell;

class ShowPaneHider
{
public:
    // Hides the panes of the shell's frame unless the show runs full screen.
    ShowPaneHider(const ViewShell& rViewShell, SlideshowImpl* pController);
    // The same over the frame's controller; aWaitForUpdate returns once the framework has
    // carried the changes out.
    ShowPaneHider(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& xFrameController,
        bool bFullScreen, const std::function<void()>& aWaitForUpdate);
    ~ShowPaneHider();
    ShowPaneHider(const ShowPaneHider&) = delete;
    ShowPaneHider& operator=(const ShowPaneHider&) = delete;

private:
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfiguration>
        mxConfiguration;
};
} // namespace qd
