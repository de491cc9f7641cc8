// The preview cache's settings: one instance kept for a while after use, its node opened once, and
// values read by name.

#include <previewcache/cacheconfiguration.hxx>

#include <modulebase/configurationaccess.hxx>

#include <basetools/link.hxx>
#include <guikit/svapp.hxx>
#include <guikit/timer.hxx>
#include <office/context.hxx>
#include <com/tav/quor/orv/Exception.hxx>

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace qd::slidesorter::cache
{
namespace
{
constexpr sal_uInt32 RELEASE_DELAY_MS = 5000;

// The shared instance is kept for a while after it is made, so that a burst of new caches opens
// the configuration once; later reads open it anew and see changes made meanwhile.
struct InstanceHolder
{
    std::shared_ptr<CacheConfiguration> mpInstance;
    std::weak_ptr<CacheConfiguration> mpWeakInstance;
    Timer maReleaseTimer;

    InstanceHolder()
    {
        maReleaseTimer.SetTimeout(RELEASE_DELAY_MS);
        maReleaseTimer.SetTimeoutHdl(LINK(this, InstanceHolder, ReleaseHdl));
    }
    DECL_LINK(ReleaseHdl, void*);
};

IMPL_LINK_NOARG(InstanceHolder, ReleaseHdl)
{
    mpInstance.reset();
    return 0;
}

// Never destroyed: its timer must not outlive the toolkit's loop at process exit.
InstanceHolder& holder()
{
    static auto* pHolder = new InstanceHolder;
    return *pHolder;
}
} // namespace

std::shared_ptr<CacheConfiguration> CacheConfiguration::GetInstance()
{
    SolarMutexGuard aGuard;
    InstanceHolder& rHolder = holder();
    if (!rHolder.mpInstance)
        rHolder.mpInstance = rHolder.mpWeakInstance.lock();
    if (!rHolder.mpInstance)
    {
        rHolder.mpInstance = std::make_shared<CacheConfiguration>();
        rHolder.mpWeakInstance = rHolder.mpInstance;
        rHolder.maReleaseTimer.Start();
    }
    return rHolder.mpInstance;
}

CacheConfiguration::CacheConfiguration()
{
    try
    {
        tools::ConfigurationAccess aConfiguration(office::getProcessComponentContext(),
                                                  tools::PRESENTATION_CONFIGURATION_ROOT,
                                                  tools::ConfigurationAccess::READ_ONLY);
        aConfiguration.GetConfigurationNode(u"MultiPaneGUI/SlideSorter/PreviewCache") >>=
            mxCacheNode;
    }
    catch (const orv::Exception&)
    {
        // without the node every reader keeps its default
        mxCacheNode.clear();
    }
}

orv::Any CacheConfiguration::GetValue(const OUString& rName)
{
    if (!mxCacheNode.is())
        return {};
    try
    {
        return mxCacheNode->getByName(rName);
    }
    catch (const orv::Exception&)
    {
        // a missing or unreadable value reads empty, so the reader keeps its default
        return {};
    }
}

bool CacheConfiguration::GetIntegerValue(const OUString& rName, sal_Int32& rValue)
{
    const orv::Any aValue = GetInstance()->GetValue(rName);
    switch (aValue.getValueTypeClass())
    {
    case orv::TypeClass_BYTE:
    case orv::TypeClass_SHORT:
    case orv::TypeClass_UNSIGNED_SHORT:
    case orv::TypeClass_LONG:
    case orv::TypeClass_UNSIGNED_LONG:
        return aValue >>= rValue;
    default:
        return false;
    }
}

bool CacheConfiguration::GetStringValue(const OUString& rName, OUString& rValue)
{
    const orv::Any aValue = GetInstance()->GetValue(rName);
    return aValue.getValueTypeClass() == orv::TypeClass_STRING && (aValue >>= rValue);
}
} // namespace qd::slidesorter::cache
