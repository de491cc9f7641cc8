// The recently used master pages, read from and written to the presentation configuration's set
// of entries with a URL and a name each.

#include <toolpanel/recentlyusedmasterpages.hxx>

#include <modulebase/configurationaccess.hxx>
#include <toolpanel/masterpagecontainer.hxx>
#include <viewshell/masterpageobserver.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XFlushable.hxx>
#include <cppo/exception.hxx>
#include <office/context.hxx>

#include <algorithm>

namespace qd::toolpanel::controls
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;

namespace
{
// Relative to PRESENTATION_CONFIGURATION_ROOT. Load and Save both open this node, so a change here
// moves reading and writing together, and a list stored under the old path is no longer found.
constexpr char16_t RECENT_MASTER_PAGES_NODE[] = u"MultiPaneGUI/ToolPanel/RecentlyUsedMasterPages";
} // namespace

RecentlyUsedMasterPages& RecentlyUsedMasterPages::Instance()
{
    // Created and loaded on the first call only, and never deleted, so no destructor runs at exit.
    // The Notify at the end of this Load reaches nobody, as listeners can register only once the
    // instance is returned.
    static RecentlyUsedMasterPages* s_pInstance = []
    {
        auto* p = new RecentlyUsedMasterPages;
        p->Load();
        return p;
    }();
    // kept once however often asked; again after the module (and its observer) started anew
    MasterPageObserver::Instance().AddEventListener(
        LINK(s_pInstance, RecentlyUsedMasterPages, MasterPageChangeListener));
    return *s_pInstance;
}

IMPL_LINK(RecentlyUsedMasterPages, MasterPageChangeListener, MasterPageObserverEvent*, pEvent)
{
    // An event without data is ignored.
    if (!pEvent)
        return 0;
    switch (pEvent->meType)
    {
    case MasterPageObserverEvent::ET_MASTER_PAGE_EXISTS:
    case MasterPageObserverEvent::ET_MASTER_PAGE_ADDED:
    {
        // only masters of template files are remembered
        MasterPageContainer aContainer;
        const MasterPageContainer::Token aToken =
            aContainer.GetTokenForStyleName(pEvent->msMasterPageName);
        if (aToken != MasterPageContainer::NO_TOKEN)
            AddMasterPage(aContainer.GetURLForToken(aToken), pEvent->msMasterPageName, aToken);
        break;
    }
    // The entry stays in the list and in the configuration. Listeners are told so that they can
    // look at the list again.
    case MasterPageObserverEvent::ET_MASTER_PAGE_REMOVED:
        Notify();
        break;
    }
    return 0;
}

// Replaces the list in memory with the stored one. Only URL and name are read; the tokens are not
// stored and are looked up by ResolveList.
void RecentlyUsedMasterPages::Load()
{
    maEntries.clear();
    try
    {
        tools::ConfigurationAccess aConfiguration(office::getProcessComponentContext(),
                                                  tools::PRESENTATION_CONFIGURATION_ROOT,
                                                  tools::ConfigurationAccess::READ_ONLY);
        const orv::Reference<container::XNameAccess> xSet(
            aConfiguration.GetConfigurationNode(RECENT_MASTER_PAGES_NODE), orv::QUERY);
        std::vector<std::pair<rtl::OUString, Entry>> aRead;
        if (xSet.is())
            tools::ConfigurationAccess::ForEachEntry(
                xSet, {rtl::OUString(u"URL"), rtl::OUString(u"Name")},
                [&aRead](const rtl::OUString& rKey, const std::vector<orv::Any>& rValues)
                {
                    Entry aEntry;
                    // A value of another type makes >>= fail, and the entry is dropped. An empty
                    // name is accepted, an empty URL is not, because ResolveList finds the token
                    // through the URL.
                    if (rValues.size() == 2 && (rValues[0] >>= aEntry.maURL) &&
                        (rValues[1] >>= aEntry.maName) && !aEntry.maURL.isEmpty())
                        aRead.emplace_back(rKey, aEntry);
                });
        // the keys "index_N" give the order, whatever order the set hands them out in
        const auto position = [](const rtl::OUString& rKey)
        { return rKey.startsWith(u"index_") ? rKey.copy(6).toInt32() : SAL_MAX_INT32; };
        // Numbers are compared, not strings: index_2 comes before index_10, which a text sort
        // would reverse. Keys without the prefix go last, and the stable sort leaves them in the
        // order in which they were read.
        std::stable_sort(aRead.begin(), aRead.end(),
                         [&](const auto& a, const auto& b)
                         { return position(a.first) < position(b.first); });
        // Of equal entries the first, and so the most recent, is kept. Duplicates do not use up
        // places towards MAX_COUNT.
        for (const auto& [rKey, rEntry] : aRead)
            if (maEntries.size() < MAX_COUNT &&
                std::find(maEntries.begin(), maEntries.end(), rEntry) == maEntries.end())
                maEntries.push_back(rEntry);
    }
    catch (const orv::Exception&)
    {
        // without a readable configuration the list starts empty
        cppo::logDroppedException();
    }
    // Outside the try block, so listeners also hear of a list that became empty because reading
    // failed.
    Notify();
}

void RecentlyUsedMasterPages::Save() const
{
    try
    {
        tools::ConfigurationAccess aConfiguration(office::getProcessComponentContext(),
                                                  tools::PRESENTATION_CONFIGURATION_ROOT,
                                                  tools::ConfigurationAccess::READ_WRITE);
        const orv::Reference<container::XNameContainer> xSet(
            aConfiguration.GetConfigurationNode(RECENT_MASTER_PAGES_NODE), orv::QUERY);
        const orv::Reference<lang::XSingleServiceFactory> xFactory(xSet, orv::QUERY);
        // The set itself has to create its entries. Without it or its factory nothing is stored,
        // and the list lives on in memory only.
        if (!xSet.is() || !xFactory.is())
            return;
        // The old entries go first, since insertByName refuses a name that is already there. The
        // names are a separate sequence, so removing while looping does not disturb the loop.
        for (const rtl::OUString& rName : xSet->getElementNames())
            xSet->removeByName(rName);
        for (size_t n = 0; n < maEntries.size(); ++n)
        {
            const orv::Reference<beans::XPropertySet> xEntry(xFactory->createInstance(),
                                                             orv::QUERY);
            // A skipped entry leaves a gap in the numbers, which does no harm: Load only compares
            // them.
            if (!xEntry.is())
                continue;
            xEntry->setPropertyValue(u"URL", orv::Any(maEntries[n].maURL));
            xEntry->setPropertyValue(u"Name", orv::Any(maEntries[n].maName));
            xSet->insertByName(u"index_" + rtl::OUString::number(sal_Int32(n)), orv::Any(xEntry));
        }
        // Removals and insertions reach the configuration together here. An exception before this
        // line leaves the stored list as it was.
        aConfiguration.Commit();
        // written at once, not when the office ends: an office that is killed keeps the list
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        if (xContext.is() && xContext->getServiceManager().is())
            if (const orv::Reference<util::XFlushable> xFlush(
                    xContext->getServiceManager()->createInstanceWithContext(
                        u"com.tav.quor.configuration.ConfigurationProvider", xContext),
                    orv::QUERY);
                xFlush.is())
                xFlush->flush();
    }
    catch (const orv::Exception&)
    {
        // the configuration keeps the list stored before: remembering is a convenience
        cppo::logDroppedException();
    }
}

// Brings the tokens in line with the container and returns whether one changed. If an entry holds
// token 5 and 5 now belongs to another URL, the token is reset and then looked up again by the
// entry's own URL. An entry whose URL is not found stays in the list without a token and is tried
// again on the next call.
bool RecentlyUsedMasterPages::ResolveList(MasterPageContainer& rContainer)
{
    bool bChanged = false;
    for (Entry& rEntry : maEntries)
    {
        // a token given anew to another entry counts as gone too
        if (rEntry.maToken != MasterPageContainer::NO_TOKEN &&
            (!rContainer.HasToken(rEntry.maToken) ||
             rContainer.GetURLForToken(rEntry.maToken) != rEntry.maURL))
        {
            rEntry.maToken = MasterPageContainer::NO_TOKEN;
            bChanged = true;
        }
        if (rEntry.maToken == MasterPageContainer::NO_TOKEN)
        {
            rEntry.maToken = rContainer.GetTokenForURL(rEntry.maURL);
            bChanged |= rEntry.maToken != MasterPageContainer::NO_TOKEN;
        }
    }
    // Told once, after the loop, because a listener that changes maEntries would invalidate the
    // reference the loop holds.
    if (bChanged)
        Notify();
    return bChanged;
}

// Puts the entry in front, so the list runs from most to least recent: adding C to A, B, C gives
// C, A, B.
void RecentlyUsedMasterPages::AddMasterPage(const rtl::OUString& rURL, const rtl::OUString& rName,
                                            MasterPageContainer::Token aToken)
{
    if (rURL.isEmpty())
        return;
    // Copied before the list is touched, as the arguments could refer to strings inside maEntries.
    const Entry aEntry{rURL, rName, aToken};
    std::erase(maEntries, aEntry);
    maEntries.insert(maEntries.begin(), aEntry);
    // Cuts off the oldest entry when a new one made the list too long.
    if (maEntries.size() > MAX_COUNT)
        maEntries.resize(MAX_COUNT);
    Save();
    Notify();
}

// Each owner has one listener; a second call with the same owner replaces the first. The pointer
// serves only as a key, so the owner must call RemoveListener before anything its function uses is
// destroyed.
void RecentlyUsedMasterPages::AddListener(const void* pOwner, std::function<void()> fListener)
{
    maListeners[pOwner] = std::move(fListener);
}

void RecentlyUsedMasterPages::RemoveListener(const void* pOwner)
{
    maListeners.erase(pOwner);
}

void RecentlyUsedMasterPages::Notify() const
{
    // a listener may go while it is told
    const auto aListeners = maListeners;
    // The loop runs over the copy but asks the live map, so a listener removed by an earlier one
    // in this round is skipped. One added during the round is first called at the next Notify.
    for (const auto& [pOwner, fListener] : aListeners)
        if (fListener && maListeners.count(pOwner))
            fListener();
}
} // namespace qd::toolpanel::controls
