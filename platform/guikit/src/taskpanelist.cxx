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
