// The base of the functions that work with the mouse on a drawing view: the orthogonal switch
// follows Shift while a button is down, and the keys Delete, Backspace, Tab, Ctrl+Home,
// Ctrl+End and Escape act on the marked objects before the shared keys.
#pragma once

#include <func/fupoor.hxx>

namespace qd
{
class FuDraw : public FuPoor
{
public:
    bool KeyInput(const KeyEvent& rKEvt) override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    bool SwitchToSelection() override;
    virtual void DoubleClick(const MouseEvent&) {}
    /** Help for the object under the pointer: its image map area, click action or link. */
    bool RequestHelp(const HelpEvent& rHEvt) override;
    /** Shows the object's help at the screen position as quick or balloon help; false when
        the object has none there. */
    bool SetHelpText(QdrObject* pObj, const Point& rScreenPos);

    void SetPermanent(bool bSet) { mbPermanent = bSet; }
    bool IsPermanent() const { return mbPermanent; }

protected:
    FuDraw(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);
    ~FuDraw() override;

    /** What Escape did before anything else: nothing to do, a running action or the open
        text ended, or the handle focus or the marks taken away. */
    enum class EscapeStep
    {
        Nothing,
        Ended,
        Unmarked
    };
    EscapeStep escapeStep();

    /** Whether the view edits by creating objects: a snap line is then picked only with Shift
        and Ctrl held. */
    virtual bool IsCreateEditMode() const { return false; }

    bool mbButtonDown = false;
    bool mbPermanent = false;

private:
    /** The view snaps as the frame view says, each switch turned round while Ctrl (angles:
        Shift) is held. */
    void applySnapSwitches(bool bCtrl, bool bShift);
    /** A press on a shown snap line begins dragging it; true when it did. */
    bool pickSnapLine(const MouseEvent& rMEvt);

    bool mbDraggingSnapLine = false;
    size_t mnSnapLineIndex = 0;

    /** The view's switches of creating and resizing about the centre follow Alt. */
    void applyCentreSwitches(const MouseEvent& rMEvt);
    /** The marked objects brought into the window, scrolled as little as it takes. */
    void showMarked();

    /** Whether the view's orthogonal switch is on for this press. */
    bool orthoFor(const MouseEvent& rMEvt) const;
};
} // namespace qd
