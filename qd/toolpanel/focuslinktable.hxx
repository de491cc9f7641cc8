// The process-wide keyboard links between the task pane's windows: Return leads down into a
// control, Escape up to its parent, the cursor keys close a stack of controls into a cycle.
#pragma once

#include <basetools/link.hxx>
#include <guikit/event.hxx>

#include <unordered_map>
#include <vector>

class Window;

namespace qd::toolpanel
{
class FocusLinkTable
{
public:
    static FocusLinkTable& Instance();

    /** Ignored when either window is none; several links may share a source and a key. */
    void AddLink(::Window* pSource, ::Window* pTarget, const KeyCode& rKey);
    void AddUpLink(::Window* pSource, ::Window* pTarget);
    void AddDownLink(::Window* pSource, ::Window* pTarget);
    /** Every link from the source to the target; with either none, every link there is. */
    void DropLinks(::Window* pSource, ::Window* pTarget);
    /** Every link from and to the window; with none, every link there is. */
    void DropLinks(::Window* pWindow);
    void Clear();
    /** Gives the focus to the target of the source's first link with that key. The windows of
        the tree call it from their key handling: the toolkit hands a key a window does not take
        to its parent's key handling, so a listener on the key would pass the focus twice. */
    bool PassFocus(::Window* pSource, const KeyCode& rKey);
    bool HasLinks(::Window* pSource) const { return maLinks.count(pSource) != 0; }

private:
    struct LinkEntry
    {
        ::Window* mpTarget;
        sal_uInt16 mnKeyCode; // key number and modifier bits
    };
    FocusLinkTable();
    void RemoveListenerIfUnlinked(::Window* pSource);
    DECL_LINK(WindowEventListener, VclWindowEvent*);

    // Per source, in the order the links were added.
    std::unordered_map<::Window*, std::vector<LinkEntry>> maLinks;
};
} // namespace qd::toolpanel
