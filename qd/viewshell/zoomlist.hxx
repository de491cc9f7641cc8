// The zoom history of one view shell: the rectangles zoomed to, at most ten, with a current
// position that ZoomNext and ZoomPrevious step through.
#pragma once

#include <basetools/gen.hxx>

#include <vector>

namespace qd
{
class ViewShell;

class ZoomList
{
public:
    explicit ZoomList(ViewShell* pViewShell);
    virtual ~ZoomList();

    /** Inserts behind the current entry (the newer entries stay behind it); a full list drops
        its oldest entry first. */
    void InsertZoomRect(const Rectangle& rRect);
    /** These three return an empty rectangle on an empty list. */
    Rectangle GetNextZoomRect();
    Rectangle GetPreviousZoomRect();
    Rectangle GetCurrentZoomRect() const;
    bool IsNextPossible() const;
    bool IsPreviousPossible() const;

    sal_uInt32 GetCount() const { return sal_uInt32(maRects.size()); }
    sal_uInt32 GetCurrentPos() const { return mnCurPos; }

    static constexpr sal_uInt32 MAX_ENTRIES = 10;

private:
    void invalidateStates();

    ViewShell* mpViewShell;
    std::vector<Rectangle> maRects;
    sal_uInt32 mnCurPos = 0;
};
} // namespace qd
