#pragma once

// The task pane list of a system window: the panes that F6 cycles through. A system window is
// the top window a window lies in; its list is made on first request and goes with it.

#include <vector>

class Window;

class TaskPaneList
{
public:
    /** Appends the window unless it is listed already. */
    void AddWindow(Window* pWindow);
    void RemoveWindow(Window* pWindow);
    bool IsInList(const Window* pWindow) const;
    const std::vector<Window*>& GetWindows() const { return maWindows; }

private:
    std::vector<Window*> maWindows;
};

/** The top window that holds the window (the window itself when it has no parent); null for
    no window. */
Window* GetSystemWindow(Window* pWindow);
/** The list of the window's system window; null for no window. */
TaskPaneList* GetTaskPaneList(Window* pWindow);
