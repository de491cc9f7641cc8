// The registry of resource factories: by URL and by pattern, with the module controller asked for a
// factory not yet known.

#include <framework/resourcefactorymanager.hxx>

#include <basetools/wldcrd.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

ResourceFactoryManager::ResourceFactoryManager(
    const orv::Reference<dfw::XControllerManager>& xControllerManager)
    : mxControllerManager(xControllerManager)
{
}

void ResourceFactoryManager::RegisterFactory(const OUString& rsURL,
                                             const orv::Reference<dfw::XResourceFactory>& xFactory)
{
    if (!xFactory.is() || rsURL.isEmpty())
        throw lang::IllegalArgumentException();
    osl::MutexGuard aGuard(maMutex);
    if (rsURL.indexOf(u'*') < 0 && rsURL.indexOf(u'?') < 0)
        maFactoryMap[rsURL] = xFactory;
    else
        maFactoryPatternList.emplace_back(rsURL, xFactory);
}

void ResourceFactoryManager::RemoveFactoryByUrl(const OUString& rsURL)
{
    if (rsURL.isEmpty())
        throw lang::IllegalArgumentException();
    osl::MutexGuard aGuard(maMutex);
    if (maFactoryMap.erase(rsURL))
        return;
    for (auto it = maFactoryPatternList.begin(); it != maFactoryPatternList.end(); ++it)
        if (it->first == rsURL)
        {
            maFactoryPatternList.erase(it);
            return;
        }
}

void ResourceFactoryManager::RemoveFactoryEverywhere(
    const orv::Reference<dfw::XResourceFactory>& xFactory)
{
    osl::MutexGuard aGuard(maMutex);
    for (auto it = maFactoryMap.begin(); it != maFactoryMap.end();)
        it = it->second == xFactory ? maFactoryMap.erase(it) : std::next(it);
    std::erase_if(maFactoryPatternList, [&](const auto& r) { return r.second == xFactory; });
}

orv::Reference<dfw::XResourceFactory> ResourceFactoryManager::LookUpFactory(const OUString& rsURL)
{
    osl::MutexGuard aGuard(maMutex);
    if (const auto it = maFactoryMap.find(rsURL); it != maFactoryMap.end())
        return it->second;
    for (const auto& [sPattern, xFactory] : maFactoryPatternList)
        if (WildCard(sPattern).Matches(rsURL))
            return xFactory;
    return {};
}

orv::Reference<dfw::XResourceFactory> ResourceFactoryManager::FactoryFor(const OUString& rsURL)
{
    // No URL transformer here: the URL is its own main part. The module controller is asked
    // without the mutex, since the factory it makes registers itself through us.
    orv::Reference<dfw::XResourceFactory> xFactory = LookUpFactory(rsURL);
    if (xFactory.is() || !mxControllerManager.is())
        return xFactory;
    const orv::Reference<dfw::XModuleController> xModuleController =
        mxControllerManager->getModuleController();
    if (!xModuleController.is())
        return xFactory;
    xModuleController->requestResource(rsURL);
    return LookUpFactory(rsURL);
}
} // namespace qd::framework
