// The configuration access: the root opened read-only or for update, nodes found by path, commits,
// and walks over a set node's entries.

#include <modulebase/configurationaccess.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/beans/PropertyState.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>

namespace qd::tools
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace
{
// Gives access to one configuration subtree through a root that the constructor opens and the
// other members query for the interface they need. A root that could not be opened stays empty,
// and then GetConfigurationNode returns an empty value and Commit does nothing, so callers see
// missing data and not an exception. The two walks do not use the root: they take a container the
// caller has already found, typically from GetConfigurationNode. Changes made to nodes of an
// update root are handed over by Commit. The helper here wraps a name and a value as one creation
// argument for the provider.
orv::Any argument(const OUString& rsName, const orv::Any& rValue)
{
    beans::PropertyValue aValue;
    aValue.Name = rsName;
    aValue.Handle = 0;
    aValue.Value = rValue;
    aValue.State = beans::PropertyState_DIRECT_VALUE;
    return orv::Any(aValue);
}
} // namespace

// Does not pass on configuration exceptions: each early return and the handler leave mxRoot empty,
// which is the one sign that opening failed.
ConfigurationAccess::ConfigurationAccess(const orv::Reference<orv::XComponentContext>& rxContext,
                                         const OUString& rsRootName, WriteMode eMode)
{
    try
    {
        if (!rxContext.is() || !rxContext->getServiceManager().is())
            return;
        const orv::Reference<lang::XMultiServiceFactory> xProvider(
            rxContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.configuration.ConfigurationProvider", rxContext),
            orv::QUERY);
        if (!xProvider.is())
            return;
        orv::Sequence<orv::Any> aCreationArguments(3);
        aCreationArguments.getArray()[0] = argument(u"nodepath", orv::Any(rsRootName));
        // An Any records the type of the value put into it, so the cast makes sure that the depth
        // arrives as a sal_Int32.
        aCreationArguments.getArray()[1] = argument(u"depth", orv::Any(sal_Int32(-1)));
        aCreationArguments.getArray()[2] = argument(u"lazywrite", orv::Any(true));
        // The mode only selects the service name; the arguments are the same for both. Any mode
        // but READ_ONLY opens the root for update.
        const OUString sAccessService(
            eMode == READ_ONLY ? u"com.tav.quor.configuration.ConfigurationAccess"
                               : u"com.tav.quor.configuration.ConfigurationUpdateAccess");
        mxRoot = xProvider->createInstanceWithArguments(sAccessService, aCreationArguments);
    }
    catch (const orv::Exception&)
    {
        // A missing or broken configuration leaves the root empty: lookups answer nothing.
        mxRoot.clear();
    }
}

// The result is an Any because a path may lead to an inner node or to a plain value. An empty Any
// stands for a missing root as well as for a failed lookup, and callers cannot tell the two apart.
orv::Any ConfigurationAccess::GetConfigurationNode(const OUString& rsPathToNode)
{
    if (!mxRoot.is())
        return {};
    try
    {
        const orv::Reference<container::XHierarchicalNameAccess> xNode(mxRoot, orv::QUERY);
        if (!xNode.is())
            return {};
        // An empty path means the root itself and is answered here without a lookup by name.
        if (rsPathToNode.isEmpty())
            return orv::Any(xNode);
        return xNode->getByHierarchicalName(rsPathToNode);
    }
    catch (const orv::Exception&)
    {
        return {}; // no such node
    }
}

void ConfigurationAccess::Commit()
{
    // Querying an empty root gives an empty reference, so a failed opening ends here quietly.
    // Exceptions from commitChanges, in contrast, reach the caller.
    const orv::Reference<com::tav::quor::util::XChangesBatch> xBatch(mxRoot, orv::QUERY);
    if (xBatch.is())
        xBatch->commitChanges();
}

// Calls the functor once per element, in the order of getElementNames, with the key and the values
// of the requested properties. Exceptions from the container or the functor are not caught and end
// the walk.
void ConfigurationAccess::ForEachEntry(const orv::Reference<container::XNameAccess>& rxContainer,
                                       const std::vector<OUString>& rArguments,
                                       const Functor& rFunctor)
{
    if (!rxContainer.is())
        return;
    // One slot per requested name, in the same order: with the names {"A", "B"}, slot 1 belongs to
    // "B". The vector is reused from entry to entry.
    std::vector<orv::Any> aValues(rArguments.size());
    const orv::Sequence<OUString> aKeys(rxContainer->getElementNames());
    for (sal_Int32 nItemIndex = 0; nItemIndex < aKeys.getLength(); ++nItemIndex)
    {
        const OUString& rsKey = aKeys[nItemIndex];
        const orv::Reference<container::XNameAccess> xSetItem(rxContainer->getByName(rsKey),
                                                              orv::QUERY);
        if (xSetItem.is())
        {
            for (std::size_t nValueIndex = 0; nValueIndex < aValues.size(); ++nValueIndex)
            {
                const OUString& rsName = rArguments[nValueIndex];
                // A property the entry lacks gives an empty Any, which keeps the later values in
                // their slots and replaces what the previous entry left there.
                aValues[nValueIndex] =
                    xSetItem->hasByName(rsName) ? xSetItem->getByName(rsName) : orv::Any();
            }
        }
        rFunctor(rsKey, aValues);
    }
}

// Reads one string property from each entry into the position of its key, so that the list runs
// parallel to getElementNames.
void ConfigurationAccess::CollectEntryValues(
    const orv::Reference<container::XNameAccess>& rxContainer, const OUString& rsPropertyName,
    std::vector<OUString>& rValueList)
{
    if (!rxContainer.is())
        return;
    const orv::Sequence<OUString> aKeys(rxContainer->getElementNames());
    const std::size_t nCount = static_cast<std::size_t>(aKeys.getLength());
    // The size is fixed before the walk, so entries that are skipped still take up a position.
    // With three keys of which the second lacks the property, an initially empty list ends as
    // value, empty string, value.
    rValueList.resize(nCount);
    try
    {
        for (std::size_t nIndex = 0; nIndex < nCount; ++nIndex)
        {
            const orv::Reference<container::XNameAccess> xSetItem(
                rxContainer->getByName(aKeys[static_cast<sal_Int32>(nIndex)]), orv::QUERY);
            if (!xSetItem.is() || !xSetItem->hasByName(rsPropertyName))
                continue;
            OUString sValue;
            // The extraction succeeds only for a string; a value of another type leaves the
            // position alone.
            if (xSetItem->getByName(rsPropertyName) >>= sValue)
                rValueList[nIndex] = sValue;
        }
    }
    catch (const orv::RuntimeException&)
    {
        // The walk ends here and keeps what it stored.
        cppo::logDroppedException();
    }
}
} // namespace qd::tools
