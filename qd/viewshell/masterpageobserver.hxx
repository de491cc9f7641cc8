// The master page observer: which master pages appear in and disappear from each open
// presentation, by name, for the task pane's master page lists.
#pragma once

#include <modulebase/qdglobalresourcecontainer.hxx>

#include <basetools/link.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <set>

class QdDrawDocument;

namespace qd
{
/** What listeners of the master page observer are called with (by pointer). */
struct MasterPageObserverEvent
{
    enum EventType
    {
        ET_MASTER_PAGE_EXISTS, // reported to a new listener for what is there already
        ET_MASTER_PAGE_ADDED,
        ET_MASTER_PAGE_REMOVED
    };
    EventType meType;
    QdDrawDocument& mrDocument;
    rtl::OUString msMasterPageName;
};

class MasterPageObserver : public QdGlobalResource
{
public:
    /** The one observer, handed to the module's resources when they exist. */
    static MasterPageObserver& Instance();
    ~MasterPageObserver() override;

    /** Starts watching the document (a document shown in several views is registered once per
        view and watched until the last of them unregisters). */
    void RegisterDocument(QdDrawDocument& rDocument);
    void UnregisterDocument(QdDrawDocument& rDocument);
    /** The names of the document's standard master pages as last seen; empty when unwatched. */
    std::set<rtl::OUString> GetMasterPageNames(QdDrawDocument& rDocument) const;

    /** A new listener is told at once, to all listeners, of every master page of every watched
        document; a listener added twice is kept once and changes nothing. */
    void AddEventListener(const Link& rListener);
    void RemoveEventListener(const Link& rListener);

private:
    MasterPageObserver();
    class Implementation;
    std::unique_ptr<Implementation> mpImpl;
};
} // namespace qd
