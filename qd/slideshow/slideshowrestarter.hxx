// Starts a running full-screen show anew, at the slide it was showing, when the number of
// displays attached to the machine changes. The show's full-screen window owns it and calls it
// when the toolkit reports a change of the display settings.
#pragma once

#include <basetools/link.hxx>
#include <rtl/ref.hxx>
#include <sal/types.h>

#include <memory>

namespace qd
{
class SlideShow;
class ViewShellBase;

class SlideShowRestarter : public std::enable_shared_from_this<SlideShowRestarter>
{
public:
    // The displays are counted now and never again while the restarter lives.
    SlideShowRestarter(const rtl::Reference<SlideShow>& rpSlideShow, ViewShellBase* pViewShellBase);
    ~SlideShowRestarter();

    // Posts one restart; further calls before it ran change nothing.
    void ScheduleRestart();
    // The displays the toolkit's display access service lists; 0 without it.
    static sal_Int32 CountDisplays();
    bool IsRestartPending() const { return mnEventId != 0; }

private:
    DECL_LINK(HandleRestartEvent, void*);
    void ResumeShow();

    sal_uInt32 mnEventId = 0;
    rtl::Reference<SlideShow> mpSlideShow;
    ViewShellBase* mpViewShellBase;
    // keeps the restarter alive from a scheduled restart until its event has run
    std::shared_ptr<SlideShowRestarter> mpSelf;
    sal_Int32 mnDisplayCount;
    sal_Int32 mnCurrentSlideNumber = 0;
};
} // namespace qd
