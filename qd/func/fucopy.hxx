#pragma once

// Duplicate: copies of the marked objects, each made from the one before and then moved,
// resized and turned by the same amounts, with a fill colour that may run from a start to an
// end colour over the copies. One undo step.

#include <func/fupoor.hxx>

namespace qd
{
// The duplicate arguments, in one item set.
inline constexpr sal_uInt16 ATTR_COPY_NUMBER = 28320;      // copies (16 bits)
inline constexpr sal_uInt16 ATTR_COPY_MOVE_X = 28321;      // 1/100 mm per copy
inline constexpr sal_uInt16 ATTR_COPY_MOVE_Y = 28322;      // 1/100 mm per copy
inline constexpr sal_uInt16 ATTR_COPY_ANGLE = 28323;       // degrees per copy
inline constexpr sal_uInt16 ATTR_COPY_WIDTH = 28324;       // width change per copy
inline constexpr sal_uInt16 ATTR_COPY_HEIGHT = 28325;      // height change per copy
inline constexpr sal_uInt16 ATTR_COPY_START_COLOR = 28326; // colour items
inline constexpr sal_uInt16 ATTR_COPY_END_COLOR = 28327;

class FuCopy : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    /** Copies as the request's arguments say; without arguments the duplicate dialog would
        ask, which the module's dialog library does not offer, so nothing is copied. */
    void DoExecute(QfxRequest& rReq) override;

private:
    FuCopy(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);
};
} // namespace qd
