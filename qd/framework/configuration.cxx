// The configuration: a sorted set of resource ids with listeners told of each change, its clone,
// and the comparisons of two configurations.

#include <framework/configuration.hxx>

#include <framework/frameworkhelper.hxx>

#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <osl/mutex.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Keeps resource ids in a std::set ordered by ResourceIdLess and reports changes to a broadcaster
// as they happen. addResource() and removeResource() alter the set and go through PostEvent(),
// where the request flag given at construction picks the event type. Both comparisons read a
// configuration only through getResources(), by way of the free GetResources().
// ConfigurationsMatch() relies on the sorted order and goes position by position, while
// ConfigurationPartitioner descends level by level from the ids without an anchor.
bool ResourceIdLess::operator()(const orv::Reference<dfw::XResourceId>& a,
                                const orv::Reference<dfw::XResourceId>& b) const
{
    // An absent id sorts after every present one.
    if (!a.is())
        return false;
    // Two absent ids do not get this far: the check above returns false for either order, so they
    // count as equal and the order stays strict, as std::set requires.
    if (!b.is())
        return true;
    // Exactly -1 is expected for "smaller"; any other negative value would count as not less.
    return a->compareTo(b) == -1;
}

ResourceIdList GetResources(const orv::Reference<dfw::XConfiguration>& xConf,
                            const orv::Reference<dfw::XResourceId>& xAnchor,
                            const OUString& rsPrefix, dfw::AnchorBindingMode eMode)
{
    ResourceIdList aList;
    if (!xConf.is())
        return aList;
    const orv::Sequence<orv::Reference<dfw::XResourceId>> aIds =
        xConf->getResources(xAnchor, rsPrefix, eMode);
    for (sal_Int32 i = 0; i < aIds.getLength(); ++i)
        aList.push_back(aIds[i]);
    return aList;
}

Configuration::Configuration(const orv::Reference<dfw::XConfigurationControllerBroadcaster>& xB,
                             bool bBroadcastRequestEvents)
    : WeakComponentImplHelper(m_aMutex), mxBroadcaster(xB),
      mbBroadcastRequestEvents(bBroadcastRequestEvents)
{
}

Configuration::Configuration(const orv::Reference<dfw::XConfigurationControllerBroadcaster>& xB,
                             bool bBroadcastRequestEvents, const ResourceSet& rResources)
    : WeakComponentImplHelper(m_aMutex), maResources(rResources), mxBroadcaster(xB),
      mbBroadcastRequestEvents(bBroadcastRequestEvents)
{
}

void Configuration::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    // The ids are dropped without removal events.
    maResources.clear();
    mxBroadcaster.clear();
}

void Configuration::ThrowIfDisposed() const
{
    // Refuses as soon as disposal has begun, not only when it is done. getName() makes its own
    // check instead, so that a disposed configuration can still be printed.
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(
            u"Configuration object has already been disposed",
            orv::Reference<orv::XInterface>(
                static_cast<cppo::OWeakObject*>(const_cast<Configuration*>(this))));
}

void Configuration::CheckArgument(const orv::Reference<dfw::XResourceId>& xId) const
{
    // Keeps absent ids out of the set; getResources() calls methods on each id without checking
    // it.
    if (!xId.is() || xId->getResourceURL().isEmpty())
        throw lang::IllegalArgumentException();
}

orv::Reference<com::tav::quor::util::XCloneable> Configuration::createClone()
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    // The clone gets its own set but refers to the same id objects. It also keeps the broadcaster
    // and the request flag, so a change made to the clone is announced too, with the clone as the
    // event's configuration.
    return new Configuration(mxBroadcaster, mbBroadcastRequestEvents, maResources);
}

orv::Sequence<orv::Reference<dfw::XResourceId>>
Configuration::getResources(const orv::Reference<dfw::XResourceId>& xAnchorId,
                            const OUString& rsTargetURLPrefix, dfw::AnchorBindingMode eMode)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    std::vector<orv::Reference<dfw::XResourceId>> aFound;
    for (const orv::Reference<dfw::XResourceId>& xId : maResources)
    {
        if (!xId->isBoundTo(xAnchorId, eMode))
            continue;
        if (!rsTargetURLPrefix.isEmpty())
        {
            // A prefix narrows INDIRECT to DIRECT. Take a view bound to pane P and a tool bar
            // bound to that view: for anchor P, INDIRECT returns both when the prefix is empty,
            // but with a prefix at most the view, whatever the tool bar's URL is.
            if (eMode == dfw::AnchorBindingMode_INDIRECT &&
                !xId->isBoundTo(xAnchorId, dfw::AnchorBindingMode_DIRECT))
                continue;
            if (!xId->getResourceURL().startsWith(rsTargetURLPrefix))
                continue;
        }
        // Ids are returned in set order, which ConfigurationsMatch() depends on.
        aFound.push_back(xId);
    }
    orv::Sequence<orv::Reference<dfw::XResourceId>> aSeq(sal_Int32(aFound.size()));
    for (size_t i = 0; i < aFound.size(); ++i)
        aSeq.getArray()[i] = aFound[i];
    return aSeq;
}

bool Configuration::hasResource(const orv::Reference<dfw::XResourceId>& xId)
{
    osl::MutexGuard aGuard(m_aMutex);
    ThrowIfDisposed();
    return xId.is() && maResources.count(xId) != 0;
}

void Configuration::addResource(const orv::Reference<dfw::XResourceId>& xId)
{
    ThrowIfDisposed();
    CheckArgument(xId);
    // insert() tells whether the id was new, so adding one that is already there announces
    // nothing. The event follows the insertion, and listeners find the id in the set.
    if (maResources.insert(xId).second)
        PostEvent(xId, true);
}

void Configuration::removeResource(const orv::Reference<dfw::XResourceId>& xId)
{
    ThrowIfDisposed();
    CheckArgument(xId);
    const auto it = maResources.find(xId);
    // An unknown id is no error. Deactivation may be requested more than once for the same id, and
    // only the first removal then has an effect.
    if (it == maResources.end())
        return;
    // Listeners still find the id while they hear of its removal.
    PostEvent(xId, false);
    // Erased by value and not through the iterator, because a listener called by PostEvent() may
    // have changed the set and removed the element the iterator points to.
    maResources.erase(xId);
}

void Configuration::PostEvent(const orv::Reference<dfw::XResourceId>& xId, bool bActivation)
{
    if (!mxBroadcaster.is())
        return;
    dfw::ConfigurationChangeEvent aEvent;
    if (bActivation)
        aEvent.Type = mbBroadcastRequestEvents ? FrameworkHelper::ResourceActivationRequestedEvent
                                               : FrameworkHelper::ResourceActivationEvent;
    else
        aEvent.Type = mbBroadcastRequestEvents ? FrameworkHelper::ResourceDeactivationRequestEvent
                                               : FrameworkHelper::ResourceDeactivationEvent;
    aEvent.Configuration = this;
    aEvent.ResourceId = xId;
    mxBroadcaster->notifyEvent(aEvent);
}

OUString Configuration::getName()
{
    osl::MutexGuard aGuard(m_aMutex);
    OUString sName;
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        sName = u"DISPOSED ";
    sName += u"Configuration[";
    bool bFirst = true;
    for (const orv::Reference<dfw::XResourceId>& xId : maResources)
    {
        if (!bFirst)
            sName += u", ";
        sName += FrameworkHelper::ResourceIdToString(xId);
        bFirst = false;
    }
    return sName + u"]";
}

void Configuration::setName(const OUString&) {}

bool ConfigurationsMatch(const orv::Reference<dfw::XConfiguration>& xFirst,
                         const orv::Reference<dfw::XConfiguration>& xSecond)
{
    if (xFirst.is() != xSecond.is())
        return false;
    if (!xFirst.is())
        return true;
    const ResourceIdList a1 = GetResources(xFirst, {}, OUString(), dfw::AnchorBindingMode_INDIRECT);
    const ResourceIdList a2 =
        GetResources(xSecond, {}, OUString(), dfw::AnchorBindingMode_INDIRECT);
    if (a1.size() != a2.size())
        return false;
    // Both lists are sorted by the same order, so equal contents stand at equal positions. A pane
    // with view A against the same pane with view B has equal sizes but fails at the view.
    for (size_t i = 0; i < a1.size(); ++i)
    {
        if (a1[i].is() != a2[i].is())
            return false;
        if (a1[i].is() && a1[i]->compareTo(a2[i]) != 0)
            return false;
    }
    return true;
}

ConfigurationPartitioner::ConfigurationPartitioner(const orv::Reference<dfw::XConfiguration>& x1,
                                                   const orv::Reference<dfw::XConfiguration>& x2)
    : mxFirst(x1), mxSecond(x2)
{
}

bool ConfigurationPartitioner::Partition()
{
    // Emptied first, because the recursion only appends; a second call would otherwise double the
    // lists.
    maOnlyInFirst.clear();
    maOnlyInSecond.clear();
    maInBoth.clear();
    PartitionResources(GetResources(mxFirst, {}, OUString(), dfw::AnchorBindingMode_DIRECT),
                       GetResources(mxSecond, {}, OUString(), dfw::AnchorBindingMode_DIRECT));
    return !maOnlyInFirst.empty() || !maOnlyInSecond.empty();
}

void ConfigurationPartitioner::PartitionResources(const ResourceIdList& rFirst,
                                                  const ResourceIdList& rSecond)
{
    // Comparing the URL alone is enough, since both lists hold ids of one level below the same
    // anchor: none at the top, the shared id further down. The same view URL in two different
    // panes is therefore not mixed up.
    auto hasURL = [](const ResourceIdList& rList, const OUString& sURL)
    {
        for (const auto& x : rList)
            if (x->getResourceURL() == sURL)
                return true;
        return false;
    };
    ResourceIdList aBoth, aOnly1, aOnly2;
    for (const auto& x : rFirst)
        (hasURL(rSecond, x->getResourceURL()) ? aBoth : aOnly1).push_back(x);
    for (const auto& x : rSecond)
        if (!hasURL(rFirst, x->getResourceURL()))
            aOnly2.push_back(x);
    // An id found on one side only is not descended into by the recursion; what is bound below it,
    // at any depth, is copied along in one step.
    CopyWithDependents(aOnly1, mxFirst, maOnlyInFirst);
    CopyWithDependents(aOnly2, mxSecond, maOnlyInSecond);
    maInBoth.insert(maInBoth.end(), aBoth.begin(), aBoth.end());
    // If the first configuration has pane P with view A and the second has P with view B, the top
    // level finds P in both. This step then compares the views below P and puts A into the first
    // list and B into the second.
    for (const auto& x : aBoth)
        PartitionResources(GetResources(mxFirst, x, OUString(), dfw::AnchorBindingMode_DIRECT),
                           GetResources(mxSecond, x, OUString(), dfw::AnchorBindingMode_DIRECT));
}

void ConfigurationPartitioner::CopyWithDependents(const ResourceIdList& rIds,
                                                  const orv::Reference<dfw::XConfiguration>& x,
                                                  ResourceIdList& rTarget)
{
    for (const auto& xId : rIds)
    {
        // The id goes in ahead of its dependents, so that restoreConfiguration(), which activates
        // in list order, requests an anchor before what hangs on it.
        rTarget.push_back(xId);
        const ResourceIdList aBelow =
            GetResources(x, xId, OUString(), dfw::AnchorBindingMode_INDIRECT);
        rTarget.insert(rTarget.end(), aBelow.begin(), aBelow.end());
    }
}
} // namespace qd::framework
