// The draw view shell's slide show commands: the document's presentation object starts,
// rehearses and ends the show.

#include <drawviewsh/drawviewshell.hxx>
#include <slots/editslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <slideshow/slideshow.hxx>
#include <slideshow/slideshowimpl.hxx>
#include <view/view.hxx>

#include <appframe/request.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_REHEARSE_TIMINGS = 10159;
constexpr sal_uInt16 SID_PRESENTATION_END = 27018;
} // namespace

bool DrawViewShell::IsSlideShowCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_PRESENTATION || nSlot == SID_REHEARSE_TIMINGS ||
           nSlot == SID_PRESENTATION_END || nSlot == SID_PRESENTATION_FIRST;
}

void DrawViewShell::ExecuteSlideShowCommand(QfxRequest& rReq)
{
    // Ending is handled before the lookup below, because StopPresentation finds the show itself
    // and checks that it is running.
    if (rReq.GetSlot() == SID_PRESENTATION_END)
    {
        StopPresentation();
        rReq.Ignore();
        return;
    }
    const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfDocument(GetDoc());
    if (xShow.is())
    {
        // Set before the show starts: SID_PRESENTATION gives true, while SID_PRESENTATION_FIRST
        // and rehearsing give false. The value is written to the document's own settings, so it
        // replaces what was stored there.
        GetDoc()->getPresentationSettings().mbStartWithActualPage =
            rReq.GetSlot() == SID_PRESENTATION;
        if (rReq.GetSlot() == SID_REHEARSE_TIMINGS)
            xShow->rehearseShow();
        else
            xShow->startShow();
    }
    rReq.Ignore();
}

// Does nothing unless the document has a show that is running. An open text edit in this shell's
// view is ended before the show is.
void DrawViewShell::StopPresentation()
{
    const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfDocument(GetDoc());
    if (!xShow.is() || !xShow->isShowRunning())
        return;
    if (mpDrawView && mpDrawView->IsTextEdit())
        mpDrawView->QdrEndTextEdit();
    xShow->endShow();
}

// Ends the show only if its controller names this shell as its view shell; a show that belongs to
// another shell goes on. Without a running show the controller reference stays empty and nothing
// happens.
void DrawViewShell::StopPresentationShownHere()
{
    const rtl::Reference<SlideShow> xShow = SlideShow::GetRunningSlideShow(GetDoc());
    const rtl::Reference<SlideshowImpl> xController =
        xShow.is() ? xShow->GetController() : rtl::Reference<SlideshowImpl>();
    if (xController.is() && xController->GetViewShell() == this)
        StopPresentation();
}
} // namespace qd
