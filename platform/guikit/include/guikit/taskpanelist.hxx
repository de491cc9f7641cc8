// The task pane list of a system window: the panes that F6 cycles through. A system window is
// the top window a window lies in; its list is made on first request and goes with it.

#pragma once

#include <vector>

class KeyEvent;
class Window;

class TaskPaneList
{
public:
    /** Appends the window unless it is listed already. */
    void AddWindow(Window* pWindow);
    void RemoveWindow(Window* pWindow);
    bool IsInList(const Window* pWindow) const;
    const std::vector<Window*>& GetWindows() const { return maWindows; }
    /** F6 moves the focus on to the next listed window that takes input, after the one that
        holds the focus (or to the first), round the list; Shift+F6 back. True when it was F6
        and a window took the focus. */
    bool HandleKeyEvent(const KeyEvent& rKEvt);

private:
    std::vector<Window*> maWindows;
};

/** The top window that holds the window (the window itself when it has no parent); null for
    no window. */
Window* GetSystemWindow(Window* pWindow);
/** The list of the window's system window; null for no window. */
TaskPaneList* GetTaskPaneList(Window* pWindow);
