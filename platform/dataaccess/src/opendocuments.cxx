// The database documents open in the process, by location: every database context and every
// loader of a file hands out the one model of it. Two models of one file would each store what
// they hold over what the other stored.
#include <dataaccess/databasedocument.hxx>

#include <map>
#include <mutex>
#include <vector>

namespace dataaccess
{

namespace qdb = com::tav::quor::qdb;
using rtl::OUString;

namespace
{
struct OpenDocuments
{
    // Taken before a document's own locks, never while one of them is held.
    std::mutex aMutex;
    std::map<OUString, orv::WeakReference<qdb::XOfficeDatabaseDocument>> aByLocation;
};

OpenDocuments& openDocuments()
{
    static OpenDocuments s_aDocuments;
    return s_aDocuments;
}

rtl::Reference<ODatabaseDocument> documentOf(const orv::Reference<qdb::XOfficeDatabaseDocument>& x)
{
    return rtl::Reference<ODatabaseDocument>(dynamic_cast<ODatabaseDocument*>(x.get()));
}
} // namespace

bool ODatabaseDocument::isOpen() const
{
    osl::MutexGuard aGuard(m_aEventMutex);
    return !m_bClosed && m_xStorage.is();
}

namespace
{
// Drops the documents gone or closed and moves those saved elsewhere to their new location;
// the table is locked. What it let go goes into rSeen, so the last references are dropped
// outside the lock: a document's end does not come back here, but nothing has to wait for it.
rtl::Reference<ODatabaseDocument> findLocked(OpenDocuments& rOpen, const OUString& rURL,
                                             std::vector<rtl::Reference<ODatabaseDocument>>& rSeen)
{
    rtl::Reference<ODatabaseDocument> xFound;
    std::vector<rtl::Reference<ODatabaseDocument>> aMoved;
    for (auto it = rOpen.aByLocation.begin(); it != rOpen.aByLocation.end();)
    {
        rtl::Reference<ODatabaseDocument> xDocument = documentOf(it->second.get());
        if (!xDocument.is() || !xDocument->isOpen())
        {
            it = rOpen.aByLocation.erase(it);
            rSeen.push_back(std::move(xDocument));
            continue;
        }
        // Saved elsewhere since, a document is known by its new location; its old file is
        // another document's.
        if (xDocument->getURL() != it->first)
        {
            it = rOpen.aByLocation.erase(it);
            aMoved.push_back(std::move(xDocument));
            continue;
        }
        if (it->first == rURL)
            xFound = xDocument;
        rSeen.push_back(std::move(xDocument));
        ++it;
    }
    for (rtl::Reference<ODatabaseDocument>& xMoved : aMoved)
    {
        const auto [it, bNew] = rOpen.aByLocation.try_emplace(
            xMoved->getURL(), orv::Reference<qdb::XOfficeDatabaseDocument>(xMoved.get()));
        if (bNew && it->first == rURL)
            xFound = xMoved;
        rSeen.push_back(std::move(xMoved));
    }
    return xFound;
}
} // namespace

rtl::Reference<ODatabaseDocument> ODatabaseDocument::findOpen(const OUString& rURL)
{
    std::vector<rtl::Reference<ODatabaseDocument>> aSeen;
    OpenDocuments& rOpen = openDocuments();
    std::lock_guard aGuard(rOpen.aMutex);
    return findLocked(rOpen, rURL, aSeen);
}

rtl::Reference<ODatabaseDocument> ODatabaseDocument::shareOpen()
{
    // Found and made known under one lock: two threads loading one file at once must not
    // both think theirs is the one.
    std::vector<rtl::Reference<ODatabaseDocument>> aSeen;
    OpenDocuments& rOpen = openDocuments();
    std::lock_guard aGuard(rOpen.aMutex);
    rtl::Reference<ODatabaseDocument> xShared = findLocked(rOpen, m_aURL, aSeen);
    if (xShared.is())
        return xShared;
    rOpen.aByLocation[m_aURL] = orv::Reference<qdb::XOfficeDatabaseDocument>(this);
    return this;
}

void ODatabaseDocument::setLocation(const OUString& rURL)
{
    // The table reads the locations of all open documents, from any thread.
    std::lock_guard aGuard(openDocuments().aMutex);
    m_aURL = rURL;
}

void ODatabaseDocument::holdByContext()
{
    std::lock_guard aGuard(openDocuments().aMutex);
    ++m_nContextHolds;
}

bool ODatabaseDocument::releaseByContext()
{
    std::lock_guard aGuard(openDocuments().aMutex);
    return m_nContextHolds > 0 && --m_nContextHolds == 0 && m_bLoadedByContext;
}

} // namespace dataaccess
