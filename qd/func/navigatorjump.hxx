// The navigator's commands that jump: to a page by its place, or to a named object or page;
// and the frame's Open that a jump to a URL ends in. The functions send them; the draw view
// shell's layer (drawviewsh/drawnavigator.cxx) and the navigator's define these functions.
#pragma once

#include <sal/types.h>

class QdDrawDocument;
class QfxRequest;
class QfxViewFrame;
namespace rtl
{
class OUString;
}

namespace qd
{
inline constexpr sal_uInt16 SID_NAVIGATOR_PAGE = 27292;   // "NavigatorPage"
inline constexpr sal_uInt16 SID_NAVIGATOR_OBJECT = 27293; // "NavigatorObject"

/** The argument of NavigatorPage. */
enum PageJump : sal_uInt16
{
    PAGE_FIRST = 1,
    PAGE_PREVIOUS = 2,
    PAGE_NEXT = 3,
    PAGE_LAST = 4
};

/** Asks the frame to open the URL in itself, as a browser follows a link (the referer is the
    document the link is in); queued and recorded. With bNewFrame the frame is not named, so
    the URL opens in a frame of its own. */
void OpenURLInFrame(QfxViewFrame& rFrame, const rtl::OUString& rURL, const rtl::OUString& rReferer,
                    bool bNewFrame = false);
class DrawViewShell;

/** "Navigator": the frame's navigator child window on or off as the argument says, else
    switched. */
void ToggleNavigator(DrawViewShell& rShell, QfxRequest& rReq);

/** NavigatorInit: the frame's navigator, when it is open, lists the document unless it does
    already. The navigator's layer defines it. */
void InitNavigator(QfxViewFrame& rFrame, const QdDrawDocument* pDoc);
} // namespace qd
