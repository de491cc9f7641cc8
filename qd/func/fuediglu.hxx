// Glue point editing: the marked objects' own glue points are marked by click or rectangle,
// inserted, dragged and formatted (placing and escape directions) through the function's
// commands. The view stays in glue point editing while the function is current.
#pragma once

#include <func/fudraw.hxx>

class QfxItemSet;

namespace qd
{
class FuEditGluePoints : public FuDraw
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq, bool bPermanent);
    ~FuEditGluePoints() override;

    void DoExecute(QfxRequest& rReq) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    void ReceiveRequest(QfxRequest& rReq) override;
    void Activate() override;
    void Deactivate() override;

    /** The glue point formatting commands the function takes. */
    static bool IsGlueCommand(sal_uInt16 nSlot);
    /** The checked states of glue point insertion, percent positions and the escape
        directions, for the marked glue points of the view. */
    static void GetGlueState(const View& rView, QfxItemSet& rSet);

protected:
    FuEditGluePoints(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                     QfxRequest& rReq);

private:
    /** A press on no glue point and no marked object: marks what is under it. */
    void pressElsewhere(const MouseEvent& rMEvt, long nTol);
};
} // namespace qd
