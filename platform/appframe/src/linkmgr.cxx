// Link objects and the link manager: file links inserted, updated, listed by their display names
// and removed.
#include <appframe/linkmgr.hxx>

#include <algorithm>

namespace qfx2
{

// Keeps a list of referenced links and, in each link, a back pointer to the manager that lists it.
// InsertFileLink sets that pointer, while Remove and RemoveAllLinks clear it, so a link with a
// null pointer is in no list. GetRealObject and Update fail without a manager; otherwise they mark
// the link connected, and Update also calls DataChanged.
QvBaseLink::QvBaseLink(sal_uInt16 updateMode, sal_uInt32 contentType)
    : mnUpdateMode(updateMode), mnContentType(contentType)
{
}

QvBaseLink::~QvBaseLink() = default;

bool QvBaseLink::GetRealObject()
{
    if (!mpLinkManager)
        return false;
    mbConnected = true;
    return true;
}

bool QvBaseLink::Update()
{
    if (!mpLinkManager)
        return false;
    mbConnected = true;
    // No content is handed over here; the call only signals that the data changed.
    DataChanged(rtl::OUString(), com::tav::quor::orv::Any());
    return true;
}

void QvBaseLink::Closed()
{
    mbConnected = false;
}

void QvBaseLink::DataChanged(const rtl::OUString&, const com::tav::quor::orv::Any&) {}

LinkManager::~LinkManager()
{
    RemoveAllLinks();
}

bool LinkManager::InsertFileLink(QvBaseLink& link, sal_uInt16 fileType,
                                 const rtl::OUString& fileName, const rtl::OUString* filterName,
                                 const rtl::OUString* range)
{
    // A link belongs to one manager at a time. A second insert fails before any field of the link
    // is changed.
    if (link.mpLinkManager)
        return false;
    link.mnObjType = fileType;
    link.maFileName = fileName;
    link.maFilterName = filterName ? *filterName : rtl::OUString();
    link.maRange = range ? *range : rtl::OUString();
    link.mpLinkManager = this;
    maLinks.emplace_back(&link);
    return true;
}

void LinkManager::Remove(QvBaseLink* link)
{
    auto it = std::find_if(maLinks.begin(), maLinks.end(),
                           [link](const auto& l) { return l.get() == link; });
    if (it == maLinks.end())
        return;
    // The list may hold the last reference, so this one keeps the link alive until its fields are
    // reset after the erase.
    tools::QvRef<QvBaseLink> keep = *it;
    maLinks.erase(it);
    keep->mbConnected = false;
    keep->mpLinkManager = nullptr;
}

void LinkManager::RemoveAllLinks()
{
    // Links may remove others while they go: take the list first.
    std::vector<tools::QvRef<QvBaseLink>> links;
    links.swap(maLinks);
    for (auto& link : links)
    {
        link->mbConnected = false;
        link->mpLinkManager = nullptr;
    }
}

bool LinkManager::GetDisplayNames(const QvBaseLink* link, rtl::OUString* type, rtl::OUString* file,
                                  rtl::OUString* range, rtl::OUString* filter) const
{
    // A link of another manager is refused too, and the out parameters then stay untouched.
    if (!link || link->mpLinkManager != this)
        return false;
    if (type)
        *type = rtl::OUString();
    if (file)
        *file = link->maFileName;
    if (range)
        *range = link->maRange;
    if (filter)
        *filter = link->maFilterName;
    return true;
}

void LinkManager::UpdateAllLinks(bool askUpdate, bool, bool, Window*)
{
    if (maLinks.empty())
        return;
    // When consent is asked for, a missing handler counts as a refusal and nothing is updated.
    if (askUpdate && !(maConsentHdl && maConsentHdl(*this)))
        return;
    // An update may replace pages and so remove or add links: walk a copy and skip the gone.
    std::vector<tools::QvRef<QvBaseLink>> links = maLinks;
    // The copy's references keep removed links alive, so their manager pointer can still be read
    // here. Links inserted during the walk are not updated by it.
    for (auto& link : links)
        if (link->mpLinkManager == this)
            link->Update();
}

} // namespace qfx2
