// The show restarter: on a change of the display count the show is ended and started again at the
// slide it showed.

#include <slideshow/slideshowrestarter.hxx>

#include <slideshow/slideshow.hxx>

#include <docmodel/apiobjects.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <framework/frameworkhelper.hxx>
#include <viewshell/viewshellbase.hxx>

#include <cppo/exception.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/svapp.hxx>
#include <office/context.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace qd
{
namespace
{
// The command that starts a presentation from the frame.
constexpr sal_uInt16 SID_PRESENTATION_FOR_RESTART = 10157;
} // namespace

SlideShowRestarter::SlideShowRestarter(const rtl::Reference<SlideShow>& rpSlideShow,
                                       ViewShellBase* pViewShellBase)
    : mpSlideShow(rpSlideShow), mpViewShellBase(pViewShellBase), mnDisplayCount(CountDisplays())
{
}

SlideShowRestarter::~SlideShowRestarter()
{
    if (mnEventId)
        Application::RemoveUserEvent(mnEventId);
}

void SlideShowRestarter::ScheduleRestart()
{
    if (mnEventId != 0)
        return;
    if (mpSlideShow.is())
        mnCurrentSlideNumber = mpSlideShow->GetCurrentSlideNumber();
    mpSelf = shared_from_this();
    mnEventId = Application::PostUserEvent(LINK(this, SlideShowRestarter, HandleRestartEvent));
}

sal_Int32 SlideShowRestarter::CountDisplays()
{
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        if (!xContext.is())
            return 0;
        const orv::Reference<com::tav::quor::lang::XMultiComponentFactory> xFactory =
            xContext->getServiceManager();
        if (!xFactory.is())
            return 0;
        const orv::Reference<container::XIndexAccess> xDisplays(
            xFactory->createInstanceWithContext(u"com.tav.quor.awt.DisplayAccess", xContext),
            orv::QUERY);
        return xDisplays.is() ? xDisplays->getCount() : 0;
    }
    catch (const orv::Exception&)
    {
        return 0; // no display service counts as no display
    }
}

IMPL_LINK_NOARG(SlideShowRestarter, HandleRestartEvent)
{
    mnEventId = 0;
    // held to the end of this call, or by the callback that resumes the show
    const std::shared_ptr<SlideShowRestarter> pSelf = std::move(mpSelf);
    if (!mpSlideShow.is() || CountDisplays() == mnDisplayCount)
        return 0;
    mpSlideShow->endShow();
    if (!mpViewShellBase)
    {
        // a show without a frame of its document is started again by itself
        ResumeShow();
        return 0;
    }
    const std::shared_ptr<framework::FrameworkHelper> pHelper =
        framework::FrameworkHelper::Instance(*mpViewShellBase);
    const auto xController = pHelper->GetConfigurationController();
    if (xController.is() && xController
                                ->getResource(framework::FrameworkHelper::CreateResourceId(
                                    framework::FrameworkHelper::FullScreenPaneUrl))
                                .is())
    {
        // resumed only once the full-screen pane has gone
        xController->lock();
        pHelper->RunOnConfigurationEvent(framework::FrameworkHelper::ConfigurationUpdateEndEvent,
                                         [pSelf](bool) { pSelf->ResumeShow(); });
        pHelper->UpdateConfiguration();
        xController->unlock();
    }
    else
        ResumeShow();
    return 0;
}

void SlideShowRestarter::ResumeShow()
{
    // The frame's own "Presentation" starts at the slide its view shows: dispatched beside the
    // start at the saved slide, whichever ran second won, and the show came back at the view's
    // slide as often as at its own. It starts the show only when there is no show object.
    if (!mpSlideShow.is())
    {
        QfxViewFrame* pFrame = mpViewShellBase ? mpViewShellBase->GetViewFrame() : nullptr;
        if (pFrame)
            pFrame->GetDispatcher()->Execute(SID_PRESENTATION_FOR_RESTART, QFX_CALLMODE_ASYNCHRON);
    }
    else
    {
        // A named slide goes by its name: "page" and its number would find no slide and
        // start the show at the first.
        OUString aSlide = u"page" + OUString::number(mnCurrentSlideNumber + 1);
        const QdDrawDocument* pDoc = mpSlideShow->GetDocument();
        if (pDoc && mnCurrentSlideNumber >= 0 &&
            mnCurrentSlideNumber < sal_Int32(pDoc->GetQdPageCount(PK_STANDARD)))
            aSlide =
                api::GetPageApiName(pDoc->GetQdPage(sal_uInt16(mnCurrentSlideNumber), PK_STANDARD));
        beans::PropertyValue aFirstPage;
        aFirstPage.Name = u"FirstPage";
        aFirstPage.Handle = -1;
        aFirstPage.Value <<= aSlide;
        try
        {
            mpSlideShow->startShowWithArguments({aFirstPage});
        }
        catch (const orv::Exception&)
        {
            // a show that cannot start again stays ended
            cppo::logDroppedException();
        }
    }
}
} // namespace qd
