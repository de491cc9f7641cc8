// The task pane lists of system windows: the panes F6 cycles through.
#include <guikit/taskpanelist.hxx>

#include <guikit/event.hxx>
#include <guikit/window.hxx>

#include <algorithm>
#include <map>
#include <memory>

namespace
{

std::map<Window*, std::unique_ptr<TaskPaneList>>& lists()
{
    static std::map<Window*, std::unique_ptr<TaskPaneList>> s_aLists;
    return s_aLists;
}

// A dying system window takes its list along.
long SystemWindowEvent(void*, void* pCaller)
{
    const auto* pEvent = static_cast<const VclWindowEvent*>(pCaller);
    if (pEvent && pEvent->GetId() == VCLEVENT_OBJECT_DYING)
        lists().erase(pEvent->GetWindow());
    return 0;
}

} // namespace

void TaskPaneList::AddWindow(Window* pWindow)
{
    if (pWindow && !IsInList(pWindow))
        maWindows.push_back(pWindow);
}

void TaskPaneList::RemoveWindow(Window* pWindow)
{
    maWindows.erase(std::remove(maWindows.begin(), maWindows.end(), pWindow), maWindows.end());
}

bool TaskPaneList::HandleKeyEvent(const KeyEvent& rKEvt)
{
    // The function keys are numbered in order from F1.
    constexpr sal_uInt16 KEY_F6_CODE = KEY_F1 + 5;
    const KeyCode& rCode = rKEvt.GetKeyCode();
    if (rCode.GetCode() != KEY_F6_CODE || rCode.IsMod1() || rCode.IsMod2())
        return false;
    std::vector<Window*> aPanes;
    for (Window* pPane : maWindows)
        if (Window::IsAlive(pPane) && pPane->IsReallyVisible() && pPane->IsInputReachable())
            aPanes.push_back(pPane);
    if (aPanes.empty())
        return false;
    const Window* pFocus = Window::GetFocusWindow();
    // A pane may lie inside another (a task pane in a view): the innermost one holding the
    // focus is the current one, else F6 would lead back into the pane it leaves.
    auto it = aPanes.end();
    for (auto i = aPanes.begin(); i != aPanes.end(); ++i)
        if (pFocus && (*i)->IsWindowOrChild(pFocus) &&
            (it == aPanes.end() || (*it)->IsWindowOrChild(*i)))
            it = i;
    const size_t nCount = aPanes.size();
    size_t nNext = 0;
    if (it != aPanes.end())
    {
        const size_t nCur = size_t(it - aPanes.begin());
        nNext = rCode.IsShift() ? (nCur + nCount - 1) % nCount : (nCur + 1) % nCount;
    }
    else if (rCode.IsShift())
        nNext = nCount - 1;
    aPanes[nNext]->GrabFocus();
    return true;
}

bool TaskPaneList::IsInList(const Window* pWindow) const
{
    return std::find(maWindows.begin(), maWindows.end(), pWindow) != maWindows.end();
}

Window* GetSystemWindow(Window* pWindow)
{
    return pWindow ? pWindow->GetTopWindow() : nullptr;
}

TaskPaneList* GetTaskPaneList(Window* pWindow)
{
    Window* pSystem = GetSystemWindow(pWindow);
    if (!pSystem)
        return nullptr;
    std::unique_ptr<TaskPaneList>& rList = lists()[pSystem];
    if (!rList)
    {
        rList = std::make_unique<TaskPaneList>();
        pSystem->AddEventListener(Link(nullptr, &SystemWindowEvent));
    }
    return rList.get();
}
