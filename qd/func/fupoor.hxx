#pragma once

// The base of the editing functions as the view shells drive them. The functions themselves
// (selection, text, construction, ...) live with the editing layer; a view shell only hands
// them input, activates them and lets go of them.

#include <sal/types.h>

#include <memory>

class CommandEvent;
class HelpEvent;
class KeyEvent;
class MouseEvent;

namespace qd
{
class Window;

class FuPoor
{
public:
    virtual ~FuPoor() = default;

    virtual bool KeyInput(const KeyEvent&) { return false; }
    virtual bool MouseMove(const MouseEvent&) { return false; }
    virtual bool MouseButtonUp(const MouseEvent&) { return false; }
    virtual bool MouseButtonDown(const MouseEvent&) { return false; }
    virtual void Command(const CommandEvent&) {}
    virtual bool RequestHelp(const HelpEvent&) { return false; }
    /** The function starts or stops receiving input. */
    virtual void Activate() {}
    virtual void Deactivate() {}
    /** Hooks around a scroll that the shell performs. */
    virtual void ScrollStart() {}
    virtual void ScrollEnd() {}
    /** Ends what the function does and hands over to the selection tool; the functions built
        here have nothing to end. */
    virtual void ReturnToSelectTool(bool /*bGetFocus*/ = false) {}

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

protected:
    explicit FuPoor(sal_uInt16 nSlotId = 0) : mnSlotId(nSlotId) {}
    virtual void disposing() {}

private:
    Window* mpWindow = nullptr;
    sal_uInt16 mnSlotId;
    bool mbDisposed = false;
};

/** A counted reference to an editing function. */
using FunctionReference = std::shared_ptr<FuPoor>;
} // namespace qd
