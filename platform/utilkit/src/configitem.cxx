// Configuration items over the office's configuration provider: properties and nodes read, written
// and committed by relative path.
#include <utilkit/configitem.hxx>

#include <com/tav/quor/beans/PropertyState.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>
#include <cppo/exception.hxx>

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace util = com::tav::quor::util;
using orv::Any;
using orv::Reference;
using orv::Sequence;
using rtl::OUString;

namespace utl
{
namespace
{
// Guards the shared provider. As a local static it is created on first use, so it is ready even
// for code that runs during static initialization.
std::mutex& providerMutex()
{
    static std::mutex m;
    return m;
}

// Hands out the shared reference itself, so callers must hold providerMutex() while they read or
// replace it.
Reference<lang::XMultiServiceFactory>& provider()
{
    static Reference<lang::XMultiServiceFactory> x;
    return x;
}

// Splits "a/b/c" into "a/b" and "c".
void splitLast(const OUString& rPath, OUString& rParent, OUString& rName)
{
    // A path without a slash gives an empty parent and the whole path as the name, which
    // PutProperties takes to mean the root node.
    const sal_Int32 n = rPath.lastIndexOf('/');
    rParent = n < 0 ? OUString() : rPath.copy(0, n);
    rName = n < 0 ? rPath : rPath.copy(n + 1);
}
} // namespace

void ConfigManager::SetConfigurationProvider(const Reference<lang::XMultiServiceFactory>& rProvider)
{
    std::lock_guard aGuard(providerMutex());
    provider() = rProvider;
}

// The reference is copied while the lock is held, so the caller's copy stays valid if another
// provider is set afterwards.
Reference<lang::XMultiServiceFactory> ConfigManager::GetConfigurationProvider()
{
    std::lock_guard aGuard(providerMutex());
    return provider();
}

ConfigItem::ConfigItem(const OUString& rSubTree, sal_Int16 nMode)
    : maSubTree(rSubTree), mnMode(nMode)
{
}

ConfigItem::~ConfigItem() = default;

// Opens the item's subtree on first use and hands back the same access from then on. An empty
// result means that there was no provider or that opening failed, and callers must test for it.
Reference<container::XHierarchicalNameAccess> ConfigItem::GetRoot()
{
    if (mbTriedOpen)
        return mxRoot;
    // Set before the attempt, so a failure is remembered too: an item first used without a
    // provider stays without a root, even if one is set later.
    mbTriedOpen = true;
    Reference<lang::XMultiServiceFactory> xProvider = ConfigManager::GetConfigurationProvider();
    if (!xProvider.is())
        return mxRoot;
    try
    {
        // The leading slash makes the subtree an absolute path; names passed to the other methods
        // are relative to it.
        Sequence<Any> aArgs{
            Any(beans::PropertyValue(OUString(u"nodepath"), 0, Any(OUString(u"/") + maSubTree),
                                     beans::PropertyState_DIRECT_VALUE))};
        mxRoot.set(xProvider->createInstanceWithArguments(
                       OUString(u"com.tav.quor.configuration.ConfigurationUpdateAccess"), aArgs),
                   orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        mxRoot.clear();
    }
    return mxRoot;
}

// The result has one entry for each name, in the same order. Without a root all of them are void.
// Only a missing element is absorbed here; other exceptions reach the caller.
Sequence<Any> ConfigItem::GetProperties(const Sequence<OUString>& rNames)
{
    Sequence<Any> aValues(rNames.getLength());
    Reference<container::XHierarchicalNameAccess> xRoot = GetRoot();
    if (!xRoot.is())
        return aValues;
    Any* pValues = aValues.getArray();
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
    {
        try
        {
            pValues[i] = xRoot->getByHierarchicalName(rNames[i]);
        }
        catch (const container::NoSuchElementException&)
        {
            // A property the configuration lacks stays void: the caller keeps its default.
            cppo::logDroppedException();
        }
    }
    return aValues;
}

// Names and values are paired by index, up to the shorter of the two lists. A pair that cannot be
// written makes the result false but does not stop the ones after it.
bool ConfigItem::PutProperties(const Sequence<OUString>& rNames, const Sequence<Any>& rValues)
{
    Reference<container::XHierarchicalNameAccess> xRoot = GetRoot();
    if (!xRoot.is())
        return false;
    bool bAll = true;
    for (sal_Int32 i = 0; i < rNames.getLength() && i < rValues.getLength(); ++i)
    {
        try
        {
            OUString aParent, aName;
            splitLast(rNames[i], aParent, aName);
            Reference<container::XNameReplace> xNode;
            // Values are replaced through the node that holds them. For "a/b/c" that is "a/b",
            // while for a plain "c" it is the root itself.
            if (aParent.isEmpty())
                xNode.set(xRoot, orv::QUERY);
            else
                xNode.set(xRoot->getByHierarchicalName(aParent), orv::QUERY);
            if (!xNode.is())
            {
                bAll = false;
                continue;
            }
            xNode->replaceByName(aName, rValues[i]);
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
            bAll = false;
        }
    }
    SetModified();
    // In the other modes the new values stay pending in the update access until CommitChanges is
    // called.
    if (mnMode == CONFIG_MODE_IMMEDIATE_UPDATE)
        CommitChanges();
    return bAll;
}

Sequence<OUString> ConfigItem::GetNodeNames(const OUString& rNode)
{
    Reference<container::XHierarchicalNameAccess> xRoot = GetRoot();
    if (!xRoot.is())
        return Sequence<OUString>();
    try
    {
        // A path that leads to something without named children yields the empty list as well.
        Reference<container::XNameAccess> xNode(xRoot->getByHierarchicalName(rNode), orv::QUERY);
        if (xNode.is())
            return xNode->getElementNames();
    }
    catch (const container::NoSuchElementException&)
    {
        // A node the configuration lacks has no children; the empty list says so.
        cppo::logDroppedException();
    }
    return Sequence<OUString>();
}

// Makes the set at rNode hold just the elements named in rValues: others are removed, present ones
// updated and missing ones created. A list that names no element therefore empties the set.
bool ConfigItem::ReplaceSetProperties(const OUString& rNode,
                                      const Sequence<beans::PropertyValue>& rValues)
{
    Reference<container::XHierarchicalNameAccess> xRoot = GetRoot();
    if (!xRoot.is())
        return false;
    try
    {
        Reference<container::XNameContainer> xSet(xRoot->getByHierarchicalName(rNode), orv::QUERY);
        Reference<lang::XSingleServiceFactory> xFactory(xSet, orv::QUERY);
        if (!xSet.is() || !xFactory.is())
            return false;
        // Values grouped by element, in the order given.
        std::vector<OUString> aOrder;
        std::map<OUString, std::vector<std::pair<OUString, Any>>> aByNode;
        const OUString aPrefix = rNode + u"/";
        for (sal_Int32 i = 0; i < rValues.getLength(); ++i)
        {
            OUString aRest = rValues[i].Name;
            // Names may carry the set's path or leave it out. With rNode "Menu", both
            // "Menu/m0/URL" and "m0/URL" give element "m0" and property "URL". A name without a
            // slash, or with nothing before it, belongs to no element and is skipped.
            if (aRest.startsWith(aPrefix))
                aRest = aRest.copy(aPrefix.getLength());
            const sal_Int32 n = aRest.indexOf('/');
            if (n <= 0)
                continue;
            const OUString aElement = aRest.copy(0, n);
            // The map sorts its keys, so the first appearance of each element is noted separately
            // to create new elements in the caller's order.
            if (!aByNode.count(aElement))
                aOrder.push_back(aElement);
            aByNode[aElement].emplace_back(aRest.copy(n + 1), rValues[i].Value);
        }
        // The names are fetched before the first removal, so the loop does not depend on a
        // container that changes under it. Removal also comes before any element is written.
        const Sequence<OUString> aExisting = xSet->getElementNames();
        for (sal_Int32 i = 0; i < aExisting.getLength(); ++i)
            if (!aByNode.count(aExisting[i]))
                xSet->removeByName(aExisting[i]);
        bool bAll = true;
        for (const OUString& rElement : aOrder)
        {
            const bool bNew = !xSet->hasByName(rElement);
            Reference<orv::XInterface> xElement;
            if (bNew)
                xElement = xFactory->createInstance();
            else
                xSet->getByName(rElement) >>= xElement;
            Reference<container::XNameReplace> xProps(xElement, orv::QUERY);
            if (!xProps.is())
            {
                bAll = false;
                continue;
            }
            for (const auto& [rName, rValue] : aByNode[rElement])
            {
                // A refused property is logged and the rest of the element is still written.
                // Exceptions from the set itself, such as in an insertion, end the whole call in
                // the outer handler.
                try
                {
                    xProps->replaceByName(rName, rValue);
                }
                catch (const orv::Exception&)
                {
                    cppo::logDroppedException();
                    bAll = false;
                }
            }
            // A new element is filled first and inserted afterwards. Existing elements were
            // changed in place and need no insertion.
            if (bNew)
                xSet->insertByName(rElement, Any(xElement));
        }
        SetModified();
        if (mnMode == CONFIG_MODE_IMMEDIATE_UPDATE)
            CommitChanges();
        return bAll;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

// The modified mark is cleared only once the batch has been written, so a failed commit does not
// pass for a saved one. Without a root, or with one that cannot commit, the result is false.
bool ConfigItem::CommitChanges()
{
    Reference<util::XChangesBatch> xBatch(GetRoot(), orv::QUERY);
    if (!xBatch.is())
        return false;
    try
    {
        xBatch->commitChanges();
        ClearModified();
        return true;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

void ConfigItem::Commit()
{
    CommitChanges();
}

} // namespace utl
