// Snap lines and snap points of the shown page: a new one of the kind and page position the
// request gives, or, through the snap line dialog, a new one or the one under the mouse moved or
// deleted.
#pragma once

#include <func/fupoor.hxx>

namespace qd
{
inline constexpr sal_uInt16 SID_CAPTUREPOINT = 27038;    // "CapturePoint"
inline constexpr sal_uInt16 SID_SET_SNAPITEM = 27077;    // "SetSnapItem"
inline constexpr sal_uInt16 SID_DELETE_SNAPITEM = 27108; // "DeleteSnapItem"

/** How near the pointer (logical units of the window) a snap line is picked. */
long SnapLinePickTolerance(const Window& rWin);

class FuSnapLine : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

private:
    FuSnapLine(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
               QfxRequest& rReq);
};
} // namespace qd
