// The handles of the marked objects: the eight frame handles around their bounding rectangle,
// which a drag grabs to resize, and the focus that keyboard travel moves between them.

#pragma once

#include <basetools/gen.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

/** What dragging a handle does. */
enum QdrHdlKind : sal_uInt16
{
    HDL_MOVE = 0,
    HDL_UPLFT = 1,
    HDL_UPPER = 2,
    HDL_UPRGT = 3,
    HDL_LEFT = 4,
    HDL_RIGHT = 5,
    HDL_LWLFT = 6,
    HDL_LOWER = 7,
    HDL_LWRGT = 8,
    HDL_POLY = 9,
    HDL_BWGT = 10, // a control point of a curve
    // the mirror axis of the mirror drag mode: its two ends, and the whole axis
    HDL_REF1 = 12,
    HDL_REF2 = 13,
    HDL_MIRX = 14,
    // the start and the end of the marked object's gradient or transparence
    HDL_GRADSTART = 17,
    HDL_GRADEND = 18
};

class QdrHdl
{
public:
    QdrHdl(const Point& rPos, QdrHdlKind eKind) : maPos(rPos), meKind(eKind) {}
    virtual ~QdrHdl() = default;
    const Point& GetPos() const { return maPos; }
    QdrHdlKind GetKind() const { return meKind; }
    bool IsCornerHdl() const
    {
        return meKind == HDL_UPLFT || meKind == HDL_UPRGT || meKind == HDL_LWLFT ||
               meKind == HDL_LWRGT;
    }

private:
    Point maPos;
    QdrHdlKind meKind;
};

class QdrHdlList
{
public:
    sal_uInt32 GetHdlCount() const { return sal_uInt32(maList.size()); }
    QdrHdl* GetHdl(sal_uInt32 nNum) const
    {
        return nNum < maList.size() ? maList[nNum].get() : nullptr;
    }
    /** The handle nearest to the point within the tolerance (logical units on both axes). */
    QdrHdl* IsHdlListHit(const Point& rPnt, long nTol) const;
    QdrHdl* GetFocusHdl() const { return GetHdl(mnFocus); }
    void ResetFocusHdl() { mnFocus = NO_FOCUS; }
    /** Moves the focus to the next (or previous) handle, wrapping to none after the last. */
    void TravelFocusHdl(bool bForward);

    /** The frame handles of the rectangle, top left first, row by row; none for an empty one.
        The focus stays on the same place of the frame. */
    void SetFrame(const Rectangle& rRect);
    void Clear();
    /** A handle of the view's own beside the frame's (those of the module's smart tags). */
    void AddHdl(std::unique_ptr<QdrHdl> pHdl) { maList.push_back(std::move(pHdl)); }

private:
    static constexpr sal_uInt32 NO_FOCUS = 0xFFFFFFFF;
    std::vector<std::unique_ptr<QdrHdl>> maList;
    sal_uInt32 mnFocus = NO_FOCUS;
};
