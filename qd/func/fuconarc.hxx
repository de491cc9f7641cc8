// Circle parts: pies (sectors), arcs and segments (cuts). The frame is dragged, then the start
// and the end angle are clicked; the view collects the three points.
#pragma once

#include <func/fuconstr.hxx>

namespace qd
{
class FuConstructArc : public FuConstruct
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq, bool bPermanent);

    void DoExecute(QfxRequest& rReq) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    void Activate() override;
    QdrObject* CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect) override;

    /** The circle part the slot makes: sector, segment, else arc. */
    static sal_uInt16 KindOfSlot(sal_uInt16 nSlotId);
    /** Whether the slot is one of the circle part tools. */
    static bool IsArcSlot(sal_uInt16 nSlotId);

protected:
    FuConstructArc(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                   QfxRequest& rReq);
};
} // namespace qd
