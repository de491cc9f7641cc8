// The focus link table: links by source window, dropped with their windows, and the focus
// passed along the first link of a key.

#include <toolpanel/focuslinktable.hxx>

#include <guikit/window.hxx>

#include <algorithm>

namespace qd::toolpanel
{
// The 100 is a starting number of hash buckets, not a limit on the links.
FocusLinkTable::FocusLinkTable() : maLinks(100) {}

FocusLinkTable& FocusLinkTable::Instance()
{
    // Never destroyed: windows that outlive static destruction still tell it of their end.
    static FocusLinkTable* s_pInstance = new FocusLinkTable;
    return *s_pInstance;
}

void FocusLinkTable::AddLink(::Window* pSource, ::Window* pTarget, const KeyCode& rKey)
{
    if (!pSource || !pTarget)
        return;
    // The listener goes on before the first link is stored. HasLinks still says no at that point
    // and says yes from then on, so a source gets one listener however many links it has.
    if (!HasLinks(pSource))
        pSource->AddEventListener(LINK(this, FocusLinkTable, WindowEventListener));
    maLinks[pSource].push_back(LinkEntry{pTarget, rKey.GetFullCode()});
}

void FocusLinkTable::AddUpLink(::Window* pSource, ::Window* pTarget)
{
    AddLink(pSource, pTarget, KeyCode(KEY_ESCAPE));
}

void FocusLinkTable::AddDownLink(::Window* pSource, ::Window* pTarget)
{
    AddLink(pSource, pTarget, KeyCode(KEY_RETURN));
}

void FocusLinkTable::RemoveListenerIfUnlinked(::Window* pSource)
{
    if (!HasLinks(pSource))
        pSource->RemoveEventListener(LINK(this, FocusLinkTable, WindowEventListener));
}

void FocusLinkTable::DropLinks(::Window* pSource, ::Window* pTarget)
{
    if (!pSource || !pTarget)
    {
        Clear();
        return;
    }
    if (auto it = maLinks.find(pSource); it != maLinks.end())
    {
        std::erase_if(it->second, [pTarget](const LinkEntry& r) { return r.mpTarget == pTarget; });
        if (it->second.empty())
            maLinks.erase(it);
    }
    RemoveListenerIfUnlinked(pSource);
}

void FocusLinkTable::DropLinks(::Window* pWindow)
{
    if (!pWindow)
    {
        Clear();
        return;
    }
    pWindow->RemoveEventListener(LINK(this, FocusLinkTable, WindowEventListener));
    maLinks.erase(pWindow);
    // The affected sources are collected first and their empty entries erased afterwards, because
    // erasing an entry inside the range loop would invalidate the iterator the loop stands on.
    std::vector<::Window*> aSources;
    for (auto& [pSource, rLinks] : maLinks)
        if (std::erase_if(rLinks, [pWindow](const LinkEntry& r) { return r.mpTarget == pWindow; }))
            aSources.push_back(pSource);
    for (::Window* pSource : aSources)
    {
        if (maLinks[pSource].empty())
            maLinks.erase(pSource);
        RemoveListenerIfUnlinked(pSource);
    }
}

void FocusLinkTable::Clear()
{
    // Each pass erases at least the first source's own entry, so the loop ends. AddLink stores no
    // null source, so DropLinks cannot call back into Clear from here.
    while (!maLinks.empty())
        DropLinks(maLinks.begin()->first);
}

bool FocusLinkTable::PassFocus(::Window* pSource, const KeyCode& rKey)
{
    if (!pSource)
        return false;
    const auto it = maLinks.find(pSource);
    if (it == maLinks.end())
        return false;
    // The full code includes the modifiers, so a link for plain Return does not answer
    // Shift+Return. The first match wins, and because the method returns right after GrabFocus, a
    // focus handler that changes the table cannot upset this loop.
    for (const LinkEntry& rLink : it->second)
        if (rLink.mnKeyCode == rKey.GetFullCode())
        {
            rLink.mpTarget->GrabFocus();
            return true;
        }
    return false;
}

IMPL_LINK(FocusLinkTable, WindowEventListener, VclWindowEvent*, pEvent)
{
    if (!pEvent || !pEvent->GetWindow())
        return 0;
    switch (pEvent->GetId())
    {
    case VCLEVENT_OBJECT_DYING:
        DropLinks(pEvent->GetWindow());
        break;
    default:
        break;
    }
    return 0;
}
} // namespace qd::toolpanel
