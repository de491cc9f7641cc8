// Polygons, Bezier curves and free-hand lines drawn point by point: each click fixes a point,
// a double click or a click back on the start ends the path, a free-hand line follows the
// pointer while the button is down. A path drawn for the custom animation pane becomes the
// motion path of its targets instead of staying on the slide.
#pragma once

#include <func/fuconstr.hxx>

#include <orv/Any.hxx>

namespace qd
{
class FuConstructBezierPolygon : public FuConstruct
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq, bool bPermanent);

    void DoExecute(QfxRequest& rReq) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    void Activate() override;
    void Deactivate() override;
    void SelectionHasChanged() override;
    QdrObject* CreateDefaultObject(sal_uInt16 nSlotId, const Rectangle& rRect) override;

    /** Whether presses on a marked path move (10121 "BezierMove") or insert points (10119
        "BezierInsert"). */
    void SetEditMode(sal_uInt16 nMode);
    sal_uInt16 GetEditMode() const { return mnEditMode; }

    /** The object kind the slot draws. */
    static sal_uInt16 KindOfSlot(sal_uInt16 nSlotId);
    static bool IsBezierSlot(sal_uInt16 nSlotId);

protected:
    FuConstructBezierPolygon(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                             QfxRequest& rReq);

private:
    /** The drawn path becomes a motion path for each target; true when it was taken away. */
    bool makeMotionPaths();

    sal_uInt16 mnEditMode = 10121;
    com::tav::quor::orv::Any maTargets;
};
} // namespace qd
