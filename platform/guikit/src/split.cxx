// The splitter: dragged, clamped, and put back by Escape.
// Splitters.

#include <guikit/ctrl.hxx>
#include <guikit/split.hxx>

#include <algorithm>

// Lets the user drag a bar within its parent and reports the drag through three handlers. A left
// press starts it and captures the mouse, moves only update the position, and the release calls
// Split() if the position differs from the start, then EndSplit(). Positions are in the parent's
// pixels along one axis.
Splitter::Splitter(Window* pParent, WinBits nStyle) : Window(pParent, nStyle)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
}

long Splitter::ImplClamp(long nPos) const
{
    // An empty drag rectangle means no limits.
    if (maDragRect.IsEmpty())
        return nPos;
    return IsHorizontal() ? std::clamp(nPos, maDragRect.Left(), maDragRect.Right())
                          : std::clamp(nPos, maDragRect.Top(), maDragRect.Bottom());
}

void Splitter::SetSplitPosPixel(long nPos)
{
    mnSplitPos = ImplClamp(nPos);
}

long Splitter::ImplParentPos(const MouseEvent& rMEvt) const
{
    // The event is relative to the splitter itself: a splitter at x 200 with the pointer at 3
    // gives 203.
    Point aPos = rMEvt.GetPosPixel() + GetPosPixel();
    return IsHorizontal() ? aPos.X() : aPos.Y();
}

void Splitter::StartSplit()
{
    maStartSplitHdl.Call(this);
}

void Splitter::Split()
{
    maSplitHdl.Call(this);
}

void Splitter::EndSplit()
{
    maEndSplitHdl.Call(this);
}

void Splitter::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!rMEvt.IsLeft())
        return;
    mbDragging = true;
    mnStartPos = mnSplitPos;
    CaptureMouse();
    StartSplit();
}

void Splitter::MouseMove(const MouseEvent& rMEvt)
{
    if (mbDragging && !rMEvt.IsLeaveWindow())
        mnSplitPos = ImplClamp(ImplParentPos(rMEvt));
}

void Splitter::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (!mbDragging)
        return;
    mbDragging = false;
    ReleaseMouse();
    long nNew = ImplClamp(ImplParentPos(rMEvt));
    mnSplitPos = nNew;
    if (nNew != mnStartPos)
        Split();
    // The Split() handler may have destroyed the splitter.
    if (Window::IsAlive(this))
        EndSplit();
}

void Splitter::KeyInput(const KeyEvent& rKEvt)
{
    // Escape during a drag puts the bar back where it started.
    if (mbDragging && rKEvt.GetKeyCode().GetCode() == KEY_ESCAPE)
    {
        mbDragging = false;
        ReleaseMouse();
        mnSplitPos = mnStartPos;
        // Split() is not called, so the owner sees the drag end without a new position.
        EndSplit();
        return;
    }
    Window::KeyInput(rKEvt);
}
