// The outline view's editing function: mouse, keys and the clipboard go to the outliner view
// of the function's window; after each the text formatting commands are asked again and the
// slide preview follows. A read-only document takes only the caret keys.
#pragma once

#include <func/fupoor.hxx>

class OutlinerView;

namespace qd
{
class OutlineView;
class ViewShell;

/** The base of the outline view's functions: they know its shell and view. */
class FuOutline : public FuPoor
{
protected:
    FuOutline(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
              QfxRequest& rReq);

    ViewShell* mpOutlineViewShell;
    OutlineView* mpOutlineView;
};

class FuOutlineText : public FuOutline
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

    bool KeyInput(const KeyEvent& rKEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    void DoCut() override;
    void DoCopy() override;
    void DoPaste() override;
    /** The formatting commands asked again and the preview updated after a key. */
    void UpdateAfterKey();

protected:
    FuOutlineText(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                  QfxRequest& rReq);

private:
    ::OutlinerView* outlinerView() const;
    void invalidateSlots() const;
    /** Opens the URL field under the pointer of the event, if any. */
    void openURLAt(const OutlinerView& rView, const MouseEvent& rMEvt);
};
} // namespace qd
