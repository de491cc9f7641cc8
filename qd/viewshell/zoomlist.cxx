// The zoom history: rectangles inserted and stepped through, with the next and previous commands'
// states invalidated.

#include <viewshell/zoomlist.hxx>

#include <viewshell/viewshell.hxx>

#include <appframe/viewfrm.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_ZOOM_NEXT = 10402;
constexpr sal_uInt16 SID_ZOOM_PREV = 10403;
} // namespace

ZoomList::ZoomList(ViewShell* pViewShell) : mpViewShell(pViewShell) {}

ZoomList::~ZoomList() = default;

void ZoomList::invalidateStates()
{
    if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
    {
        pFrame->GetBindings().Invalidate(SID_ZOOM_NEXT);
        pFrame->GetBindings().Invalidate(SID_ZOOM_PREV);
    }
}

void ZoomList::InsertZoomRect(const Rectangle& rRect)
{
    if (maRects.size() >= MAX_ENTRIES)
        maRects.erase(maRects.begin());
    else if (!maRects.empty())
        ++mnCurPos;
    else
        mnCurPos = 0;
    // The position of a full list is kept; it may then lie one behind the last entry.
    mnCurPos = std::min<sal_uInt32>(mnCurPos, sal_uInt32(maRects.size()));
    maRects.insert(maRects.begin() + mnCurPos, rRect);
    invalidateStates();
}

Rectangle ZoomList::GetNextZoomRect()
{
    if (maRects.empty())
        return Rectangle();
    if (mnCurPos + 1 < maRects.size())
        ++mnCurPos;
    invalidateStates();
    return maRects[mnCurPos];
}

Rectangle ZoomList::GetPreviousZoomRect()
{
    if (maRects.empty())
        return Rectangle();
    if (mnCurPos > 0)
        --mnCurPos;
    invalidateStates();
    return maRects[mnCurPos];
}

Rectangle ZoomList::GetCurrentZoomRect() const
{
    return mnCurPos < maRects.size() ? maRects[mnCurPos] : Rectangle();
}

bool ZoomList::IsNextPossible() const
{
    return !maRects.empty() && mnCurPos + 1 < maRects.size();
}

bool ZoomList::IsPreviousPossible() const
{
    return mnCurPos != 0;
}
} // namespace qd
