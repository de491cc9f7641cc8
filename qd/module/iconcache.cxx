// The module's icon cache: one instance until the module ends, each image loaded from the resources
// on its first request.

#include <module/iconcache.hxx>

#include <modulebase/qdresid.hxx>

#include <guikit/bitmapex.hxx>
#include <osl/mutex.hxx>

#include <atomic>

namespace qd
{
namespace
{
std::atomic<IconCache*> s_pIconCache{nullptr};
}

IconCache& IconCache::Instance()
{
    if (!s_pIconCache)
    {
        const osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
        if (!s_pIconCache)
        {
            auto* pCache = new IconCache;
            // Without the module's resources (a tool run without the module) nobody ends it.
            if (QdGlobalResourceContainer* pContainer = QdGlobalResourceContainer::Instance())
                pContainer->AddResource(pCache);
            s_pIconCache = pCache;
        }
    }
    return *s_pIconCache;
}

IconCache::IconCache() : maIconCache(100) {}

IconCache::~IconCache()
{
    // The module's end deletes the cache; a later use makes a new one.
    IconCache* pThis = this;
    s_pIconCache.compare_exchange_strong(pThis, nullptr);
}

Image IconCache::GetIcon(sal_uInt16 nResourceId)
{
    auto it = maIconCache.find(nResourceId);
    if (it == maIconCache.end())
        it = maIconCache.emplace(nResourceId, Image(BitmapEx(QdResId(nResourceId)))).first;
    return it->second;
}
} // namespace qd
