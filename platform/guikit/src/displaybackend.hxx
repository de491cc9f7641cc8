#ifndef GUIKIT_SRC_DISPLAYBACKEND_HXX
#define GUIKIT_SRC_DISPLAYBACKEND_HXX

#include <rtl/ustring.hxx>

class Window;

namespace guikit
{
// What the window tree and the loop tell a real display, and how the loop waits on it. Absent
// (null) for the headless toolkit: then the loop keeps its virtual clock and nothing is shown.
class DisplayBackend
{
public:
    virtual ~DisplayBackend() = default;

    // A top window (one without a parent) was shown or hidden, moved or resized, renamed, or
    // is about to die.
    virtual void TopWindowShown(Window& rWindow, bool bVisible) = 0;
    virtual void TopWindowGeometry(Window& rWindow) = 0;
    virtual void TopWindowTitle(Window& rWindow) = 0;
    virtual void TopWindowDying(Window& rWindow) = 0;

    // Dispatches the input that has arrived, without waiting; true when anything arrived.
    virtual bool DispatchPending() = 0;
    // Waits up to nTimeoutMs (negative: without limit) for input or a Wake, then dispatches it.
    virtual void Wait(int nTimeoutMs) = 0;
    // Ends a Wait early; callable from any thread.
    virtual void Wake() = 0;
    // Puts what is invalid in the shown top windows on the screen.
    virtual void Flush() = 0;
    // False once the connection to the display is lost.
    virtual bool IsConnected() const = 0;

    // The office's clipboard (bPrimary: its selection) has new contents: other programs get
    // them from now on.
    virtual void ClaimSelection(bool bPrimary) = 0;
    // Whether another program holds the clipboard (or selection). Then rText is its text, or
    // rbAnswered is false when it offers none or does not answer in time.
    virtual bool IsForeignSelection(bool bPrimary, rtl::OUString& rText, bool& rbAnswered) = 0;
};

// The backend in use, or null (headless).
DisplayBackend* ImplGetDisplayBackend();
} // namespace guikit

#endif
