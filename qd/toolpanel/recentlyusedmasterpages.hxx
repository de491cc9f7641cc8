// The recently used master pages: the last masters the user took from templates, newest first,
// kept in the office's configuration for the next start.
#pragma once

#include <toolpanel/masterpagecontainer.hxx>

#include <basetools/link.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <map>
#include <vector>

namespace qd
{
struct MasterPageObserverEvent;
}

namespace qd::toolpanel::controls
{
class RecentlyUsedMasterPages
{
public:
    static constexpr size_t MAX_COUNT = 8;
    struct Entry
    {
        rtl::OUString maURL;  // the template's file
        rtl::OUString maName; // the master's name in it
        // the container's entry of the template; none until the scan inserted it
        MasterPageContainer::Token maToken = MasterPageContainer::NO_TOKEN;
        /** The same master: its file and name; the token follows the container. */
        bool operator==(const Entry& r) const { return maURL == r.maURL && maName == r.maName; }
    };

    /** The one list, read from the configuration on first use; it follows the master pages
        of the open documents (the observer's, which a new listener is told of at once). */
    static RecentlyUsedMasterPages& Instance();

    const std::vector<Entry>& GetEntries() const { return maEntries; }
    /** Puts the master first (once), drops the oldest beyond MAX_COUNT, stores the list and
        tells the listeners; an entry without URL is not kept. */
    void AddMasterPage(const rtl::OUString& rURL, const rtl::OUString& rName,
                       MasterPageContainer::Token aToken = MasterPageContainer::NO_TOKEN);
    /** Gives each entry the container's token for its file, and none where the container no
        longer has the entry's token or has it for another file (its template went or moved);
        the listeners are told when
        any changed. True then. */
    bool ResolveList(MasterPageContainer& rContainer);
    /** Reads the list the configuration holds, as at the next start, and tells the listeners. */
    void Load();

    void AddListener(const void* pOwner, std::function<void()> fListener);
    void RemoveListener(const void* pOwner);

private:
    RecentlyUsedMasterPages() = default;
    void Save() const;
    void Notify() const;
    /** A master that appears in a document and that a template in the master page container
        has (by its style name) goes first; one that goes tells the listeners only. */
    DECL_LINK(MasterPageChangeListener, MasterPageObserverEvent*);

    std::vector<Entry> maEntries;
    std::map<const void*, std::function<void()>> maListeners;
};
} // namespace qd::toolpanel::controls
