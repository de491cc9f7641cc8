// The base of the editing functions as the view shells drive them: a view shell hands the
// current function the content window's input, activates it and lets go of it. A function made
// for a drawing view also knows its shell, window, view and document, and handles the keys
// every function shares (Escape back to the selection tool, arrow steps of the marked objects).
#pragma once

#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <guikit/timer.hxx>
#include <sal/types.h>

#include <memory>

class CommandEvent;
class HelpEvent;
class KeyCode;
class KeyEvent;
class MouseEvent;
class QdDrawDocument;
class QdrHdl;
class QdrObject;
class QdrOle2Obj;
class QfxRequest;

namespace qd
{
class View;
class ViewShell;
class Window;

class FuPoor
{
public:
    virtual ~FuPoor() = default;

    virtual bool KeyInput(const KeyEvent& rKEvt);
    virtual bool MouseMove(const MouseEvent&) { return false; }
    /** Remembers the buttons and ends the scroll delay: no automatic scrolling until the
        pointer leaves the window again in a later drag. */
    virtual bool MouseButtonUp(const MouseEvent& rMEvt);
    virtual bool MouseButtonDown(const MouseEvent&) { return false; }
    virtual void Command(const CommandEvent&) {}
    virtual bool RequestHelp(const HelpEvent&) { return false; }
    /** The function starts or stops receiving input. */
    virtual void Activate() {}
    /** Stops the timers of dragging and scrolling. */
    virtual void Deactivate();
    /** Hooks around a scroll that the shell performs. */
    virtual void ScrollStart() {}
    virtual void ScrollEnd() {}
    /** Hooks around a scroll the function performs itself (automatic or by the arrow keys). */
    virtual void AutoScrollBegin() {}
    virtual void AutoScrollEnd() {}
    /** Ends what the function does and hands over to the selection tool; the functions built
        here have nothing to end. */
    virtual void ReturnToSelectTool(bool /*bGetFocus*/ = false) {}
    /** Runs the creating command; the functions that need no more than their construction
        do nothing. */
    virtual void DoExecute(QfxRequest&) {}
    /** A later request for the function's own slot. */
    virtual void ReceiveRequest(QfxRequest& rReq);
    /** The clipboard commands, for the view with the function's window. */
    virtual void DoCut();
    virtual void DoCopy();
    virtual void DoPaste();
    /** The marked objects changed. */
    virtual void SelectionHasChanged();
    /** An object of the function's kind in the rectangle (keyboard creation); none here. */
    virtual QdrObject* CreateDefaultObject(sal_uInt16 /*nSlotId*/, const Rectangle&)
    {
        return nullptr;
    }
    /** Escape: ends what the function does and asks for the selection tool; false when there
        is nothing to end (the selection function itself). */
    virtual bool SwitchToSelection();
    /** The slots whose shapes are made with equal sides or at 45 degree steps. */
    bool IsBasicShapeSlot() const;
    sal_uInt16 GetSlotEnumValue() const { return mnSlotEnumValue; }
    /** The side of the square of the shorter side, centred on the longer one. */
    static Rectangle MakeSquare(const Rectangle& rRect);

    void SetWindow(Window* pWindow) { mpWindow = pWindow; }
    Window* GetWindow() const { return mpWindow; }
    sal_uInt16 GetSlotID() const { return mnSlotId; }

    /** Once only: marks the function disposed and runs its disposing. */
    void Dispose()
    {
        if (mbDisposed)
            return;
        mbDisposed = true;
        disposing();
    }
    bool IsDisposed() const { return mbDisposed; }

    ViewShell* GetViewShell() const { return mpViewShell; }
    View* GetView() const { return mpView; }
    QdDrawDocument* GetDoc() const { return mpDoc; }

protected:
    explicit FuPoor(sal_uInt16 nSlotId = 0) : mnSlotId(nSlotId) {}
    /** A function of the shell's drawing view, for the command of the request. */
    FuPoor(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);
    virtual void disposing() {}

    /** The event's position in the window's logical units. */
    Point LogicPos(const MouseEvent& rMEvt) const;
    /** Pixels in the window's logical units (the tolerances of picking and dragging). */
    long PixelToLogic(long nPixel) const;
    bool IsDocReadOnly() const;
    /** An embedded object of the document is UI-active in place. */
    bool IsDocInPlaceActive() const;
    /** A person asked for the object (or inserted it): it is activated in place with the verb
        unless one of the document's is already; an object that refuses says why in an error
        box. */
    void ActivateObject(QdrOle2Obj* pOle, long nVerb = 0);
    /** Queues the command on the view frame's dispatcher. */
    void DispatchAsync(sal_uInt16 nSlot) const;
    void RememberButtons(sal_uInt16 nButtons) { mnButtons = nButtons; }
    sal_uInt16 GetButtons() const { return mnButtons; }
    void SetSlotID(sal_uInt16 nSlotId) { mnSlotId = nSlotId; }
    /** The zero-terminated slots are invalidated in the view frame's bindings. */
    void InvalidateSlots(const sal_uInt16* pSlots) const;

    Point maPressPosition;
    /** A press held on a marked object this long (400 ms) drags the marked objects out of the
        view; a second move of the pointer while it runs stops it. */
    Timer maDragTimer;
    bool mbFirstMoveAfterPress = false;
    bool mbDragStartedByTimer = false;
    /** While a button is held: a pointer at or beyond an edge of the window scrolls the view
        one line towards it, first after the scroll delay (2000 ms), then every 50 ms while it
        stays there. Nothing until the pointer has once been inside the window. */
    void AutoScroll(const Point& rPixel);
    void StartScrollDelay();
    /** Starts the drag timer for a press at maPressPosition. */
    void StartDragTimer();
    /** A move while the drag timer runs: the first one is allowed, any later one stops it. */
    void DragTimerMove();
    /** Cut, copy and paste by their keys (Ctrl+X, C, V; Shift+Delete, Ctrl+Insert,
        Shift+Insert) when no accelerator above took them: the function's own DoCut, DoCopy and
        DoPaste, as the clipboard commands reach them. Read-only documents only copy. */
    bool clipboardKey(const KeyEvent& rKEvt);

private:
    DECL_LINK(DragHdl, void*);
    DECL_LINK(AutoScrollHdl, void*);
    DECL_LINK(ScrollDelayHdl, void*);
    /** A move of the function's own at the pointer's place, as if the user had moved it. */
    void moveAtPointer();
    void scrollByLines(long nDX, long nDY);

    Timer maAutoScrollTimer;
    Timer maScrollDelayTimer;
    bool mbWaitForPointerInside = true;
    bool mbScrollAllowed = false;
    bool mbScrollDelayRunning = false;

    bool isShowRunning() const;
    /** Home, End, Page Up and Page Down: the first, last, previous or next slide of a drawing
        view; true when the key was taken. */
    bool pageKey(const KeyCode& rCode, bool bTextEdit);
    /** The numeric block's plus and minus zoom by half and by a third, times the whole page,
        divide the objects. */
    bool zoomKey(sal_uInt16 nCode);
    /** The numeric block's point and comma: the next or the previous area of the zoom list. */
    bool zoomListKey(bool bNext);
    /** Return with one object marked: its text is edited (an empty picture placeholder asks
        for its picture). */
    bool returnKey();
    /** Moves the marked objects by the arrow step, kept inside the work area. */
    void moveMarkedByKey(long nDX, long nDY, const KeyEvent& rKEvt);
    /** Ctrl+Page Up and Down in layer mode: the layer tab beside the current one becomes
        current (the key stays for others). */
    void layerTabKey(long nOffset);
    /** Tab with Ctrl or Alt: the focus goes to the next (Shift: previous) handle, shown. */
    bool handleFocusKey(bool bBackward);
    /** The window area the handle is painted on is painted again. */
    void invalidateHandle(const QdrHdl* pHdl) const;
    /** Space on a focused point handle marks its point (Shift: toggles it, keeping others). */
    bool pointHandleKey(bool bShift);
    /** A character typed with one text object marked (or with none, onto the empty title
        placeholder of the page) starts editing its text with that character. */
    bool characterKey(const KeyEvent& rKEvt);
    /** The 200 x 200 square centred on the point is scrolled into the window. */
    void makeVisibleAround(const Point& rPnt);

    Window* mpWindow = nullptr;
    ViewShell* mpViewShell = nullptr;
    View* mpView = nullptr;
    QdDrawDocument* mpDoc = nullptr;
    sal_uInt16 mnSlotId;
    sal_uInt16 mnSlotEnumValue = 0;
    sal_uInt16 mnButtons = 0;
    bool mbDisposed = false;
};

/** A counted reference to an editing function. */
using FunctionReference = std::shared_ptr<FuPoor>;
} // namespace qd
