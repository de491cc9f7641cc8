// What the window tree and the loop tell a real display, absent for the headless toolkit.
#ifndef GUIKIT_SRC_DISPLAYBACKEND_HXX
#define GUIKIT_SRC_DISPLAYBACKEND_HXX

#include <com/tav/quor/datatransfer/DataFlavor.hxx>
#include <orv/Any.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <vector>

class Window;

namespace guikit
{
// What the window tree and the loop tell a real display, and how the loop waits on it. Absent
// (null) for the headless toolkit: then the loop keeps its virtual clock and nothing is shown.
class DisplayBackend
{
public:
    virtual ~DisplayBackend() = default;

    // A window was shown or hidden, moved or resized, renamed, or is about to die; the backend
    // shows top windows (those without a parent) and dialogs with a parent as windows of their
    // own and passes over the others.
    virtual void TopWindowShown(Window& rWindow, bool bVisible) = 0;
    virtual void TopWindowGeometry(Window& rWindow) = 0;
    virtual void TopWindowTitle(Window& rWindow) = 0;
    virtual void TopWindowDying(Window& rWindow) = 0;
    // A work window went into or out of full-screen mode (on the screen its mode names).
    virtual void TopWindowFullScreen(Window& rWindow) = 0;
    // A work window is to stay above other windows, or no longer.
    virtual void TopWindowAlwaysOnTop(Window& rWindow) = 0;
    // The pointer over the window (or one of its children) may have changed: it is shown now.
    virtual void PointerChanged(Window& rWindow) = 0;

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
    // Whether another program holds the clipboard (or selection).
    virtual bool IsForeignSelection(bool bPrimary) = 0;
    // The flavors of the office that program offers its contents in; empty when it offers none
    // or does not answer in time.
    using DataFlavor = com::tav::quor::datatransfer::DataFlavor;
    virtual std::vector<DataFlavor> ForeignFlavors(bool bPrimary) = 0;
    // Its data in one of them (a string for text, else bytes); false when it refuses or does
    // not answer in time.
    virtual bool ForeignData(bool bPrimary, const DataFlavor& rFlavor,
                             com::tav::quor::orv::Any& rData) = 0;
};

// The backend in use, or null (headless).
DisplayBackend* ImplGetDisplayBackend();

// Runs one handler of the loop (an input event's, a timer's, a posted event's) under the
// user-interface mutex: what it throws is reported and the loop goes on.
void ImplRunHandler(const std::function<void()>& rHandler);
} // namespace guikit

#endif
