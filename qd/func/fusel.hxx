#pragma once

// The selection tool: a click marks the object under the pointer (Shift toggles), a press on
// empty space draws a marking rectangle, a press on a marked object or a handle drags it
// (move or resize); a click on a marked text object opens its text.

#include <func/fudraw.hxx>

namespace qd
{
class FuSelection : public FuDraw
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    bool SwitchToSelection() override;
    void DoubleClick(const MouseEvent& rMEvt) override;
    void SelectionHasChanged() override;

protected:
    FuSelection(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                QfxRequest& rReq);

private:
    bool mbSelectionChanged = false;
};
} // namespace qd
