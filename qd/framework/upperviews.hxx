// What the framework and the view shells ask of the slide sorter and the task pane above them:
// their view shells, their services and the sorter's selection. The slide sorter
// (slidesorter/slidesorterviewshell.cxx, slidesorterservice.cxx) and the task pane
// (toolpanel/taskpanelfactory.cxx) define these functions.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class QdPage;
class QfxViewFrame;
class Window;

namespace qd
{
class FrameView;
class ViewShell;
class ViewShellBase;

namespace slidesorter::services
{
/** A new slide sorter view shell in the parent window of the frame. */
std::shared_ptr<ViewShell> CreateViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                           ::Window* pParent, FrameView* pFrameView);
/** The slides selected in the base's slide sorter; null without a slide sorter. */
std::shared_ptr<std::vector<QdPage*>> GetPageSelection(ViewShellBase& rBase);
/** The slide sorter as a component that the framework puts into a pane. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> Service_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
rtl::OUString Service_getImplementationName();
com::tav::quor::orv::Sequence<rtl::OUString> Service_getSupportedServiceNames();
} // namespace slidesorter::services

namespace toolpanel::services
{
/** A new task pane view shell in the parent window of the frame. */
std::shared_ptr<ViewShell> CreateViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                           ::Window* pParent, FrameView* pFrameView);
/** The factory of the task pane's panels. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> PanelFactory_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
rtl::OUString PanelFactory_getImplementationName();
com::tav::quor::orv::Sequence<rtl::OUString> PanelFactory_getSupportedServiceNames();
} // namespace toolpanel::services
} // namespace qd
