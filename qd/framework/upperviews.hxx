// What the framework and the view shells ask of the concrete shells, the show, the slide sorter
// and the task pane above them: their view shells, their services and the sorter's selection.
// The draw view shell's layer (drawviewsh/shellviews.cxx), the show's presenter objects
// (slideshow/presenterservices.cxx), the slide sorter (slidesorter/slidesorterviewshell.cxx,
// slidesorterservice.cxx) and the task pane (toolpanel/taskpanelfactory.cxx) define these
// functions.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

namespace cppo
{
struct ImplementationEntry;
}

class QdPage;
class QfxViewFrame;
class Window;

namespace qd
{
class FrameView;
class ViewShell;
class ViewShellBase;

namespace drawviewshells
{
/** A new draw, graphic, outline, notes, handout or presentation view shell for the view URL
    in the parent window of the frame; empty for any other URL. */
std::shared_ptr<ViewShell> CreateViewShell(const rtl::OUString& rsViewURL, QfxViewFrame* pFrame,
                                           ViewShellBase& rBase, ::Window* pParent,
                                           FrameView* pFrameView);
/** The presentation view shell of a full-screen show takes the frame view its show was
    prepared with (see PresentationViewShell::CompleteShowSetup). */
void CompleteShowSetup(ViewShell& rPresentationShell, FrameView* pFrameView);
} // namespace drawviewshells

namespace presenter::services
{
/** The service entries of the presenter console's canvas, helper, preview cache and text view
    and of the slide renderer, closed by an empty entry. */
const cppo::ImplementationEntry* GetImplementationEntries();
} // namespace presenter::services

namespace slidesorter::services
{
/** A new slide sorter view shell in the parent window of the frame. */
std::shared_ptr<ViewShell> CreateViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                           ::Window* pParent, FrameView* pFrameView);
/** The slides selected in the base's slide sorter; null without a slide sorter. */
std::shared_ptr<std::vector<QdPage*>> GetPageSelection(ViewShellBase& rBase);
/** The base's slide sorter selects exactly the slides nFirst to nLast (indices, both in),
    their pages marked selected; false without a slide sorter. */
bool SelectSlideRange(ViewShellBase& rBase, sal_uInt16 nFirst, sal_uInt16 nLast);
/** The pages are marked selected as the base's slide sorter selects them; nothing without a
    slide sorter or a selection in it. */
void SynchronizePageSelection(ViewShellBase& rBase);
/** The base's slide sorter hears that the slide of the index, named rOldName so far, has a
    new name: its window and its accessible slide say so. Nothing without a slide sorter. */
void SlideRenamed(ViewShellBase& rBase, sal_uInt16 nIndex, const rtl::OUString& rOldName);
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
