// The module's global resource container: one instance, resources added to it and released in
// reverse order when the module ends.

#include <modulebase/qdglobalresourcecontainer.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <osl/mutex.hxx>

#include <algorithm>
#include <vector>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

namespace
{
QdGlobalResourceContainer* s_pInstance = nullptr;
}

class QdGlobalResourceContainer::Implementation
{
public:
    osl::Mutex maMutex;
    std::vector<QdGlobalResource*> maResources;
    std::vector<std::shared_ptr<QdGlobalResource>> maSharedResources;
    std::vector<orv::Reference<orv::XInterface>> maXInterfaceResources;
};

QdGlobalResourceContainer* QdGlobalResourceContainer::Instance()
{
    return s_pInstance;
}

QdGlobalResourceContainer::QdGlobalResourceContainer() : mpImpl(new Implementation)
{
    s_pInstance = this;
}

QdGlobalResourceContainer::~QdGlobalResourceContainer()
{
    {
        osl::MutexGuard aGuard(mpImpl->maMutex);
        // Last added first: a later resource may use an earlier one.
        for (auto it = mpImpl->maResources.rbegin(); it != mpImpl->maResources.rend(); ++it)
            delete *it;
        mpImpl->maResources.clear();
        while (!mpImpl->maXInterfaceResources.empty())
        {
            const orv::Reference<orv::XInterface> xResource = mpImpl->maXInterfaceResources.back();
            mpImpl->maXInterfaceResources.pop_back();
            const orv::Reference<lang::XComponent> xComponent(xResource, orv::QUERY);
            if (!xComponent.is())
                continue;
            try
            {
                xComponent->dispose();
            }
            catch (const orv::RuntimeException&)
            {
                // The module ends either way; one failing component must not keep the rest.
                cppo::logDroppedException();
            }
        }
        if (s_pInstance == this)
            s_pInstance = nullptr;
    }
    mpImpl->maSharedResources.clear();
}

void QdGlobalResourceContainer::AddResource(QdGlobalResource* pResource)
{
    osl::MutexGuard aGuard(mpImpl->maMutex);
    if (pResource != nullptr && std::find(mpImpl->maResources.begin(), mpImpl->maResources.end(),
                                          pResource) == mpImpl->maResources.end())
        mpImpl->maResources.push_back(pResource);
}

void QdGlobalResourceContainer::AddResource(const std::shared_ptr<QdGlobalResource>& pResource)
{
    osl::MutexGuard aGuard(mpImpl->maMutex);
    if (std::find(mpImpl->maSharedResources.begin(), mpImpl->maSharedResources.end(), pResource) ==
        mpImpl->maSharedResources.end())
        mpImpl->maSharedResources.push_back(pResource);
}

void QdGlobalResourceContainer::AddResource(const orv::Reference<orv::XInterface>& rxResource)
{
    osl::MutexGuard aGuard(mpImpl->maMutex);
    if (std::find(mpImpl->maXInterfaceResources.begin(), mpImpl->maXInterfaceResources.end(),
                  rxResource) == mpImpl->maXInterfaceResources.end())
        mpImpl->maXInterfaceResources.push_back(rxResource);
}
} // namespace qd
