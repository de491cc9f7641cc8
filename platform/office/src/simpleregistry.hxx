// The registry object and the state its keys share.
#pragma once

#include "registrytree.hxx"

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/registry/XSimpleRegistry.hxx>
#include <cppo/implbase.hxx>

#include <functional>
#include <memory>
#include <mutex>

namespace office
{
// Keys hold the state and their path; they look their node up on every call, so a key of a
// deleted subtree or of a registry that has been closed (the generation changes) reports it.
struct RegistryState
{
    std::mutex mutex;
    regtree::Tree tree;
    std::string path; // empty: in memory only
    rtl::OUString url;
    bool open = false;
    bool readOnly = false;
    bool dirty = false;
    unsigned generation = 0;
    unsigned flushesHeld = 0; // while > 0, flush() leaves the changes pending
};

class SimpleRegistry : public cppo::WeakImplHelper<com::tav::quor::registry::XSimpleRegistry,
                                                   com::tav::quor::lang::XServiceInfo>
{
public:
    SimpleRegistry();
    ~SimpleRegistry() override;

    rtl::OUString SAL_CALL getURL() override;
    void SAL_CALL open(const rtl::OUString& url, bool readOnly, bool create) override;
    bool SAL_CALL isValid() override;
    void SAL_CALL close() override;
    void SAL_CALL destroy() override;
    com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey>
        SAL_CALL getRootKey() override;
    bool SAL_CALL isReadOnly() override;
    void SAL_CALL mergeKey(const rtl::OUString& keyName, const rtl::OUString& url) override;

    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& name) override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    // Writes pending changes now (no-op in memory or when nothing changed, and while flushes are
    // held: the last release writes them).
    void flush();
    void holdFlushes();
    void releaseFlushes();
    // Direct access for the host's own bookkeeping, under the registry's lock; edit refuses
    // a closed or read-only registry with InvalidRegistryException.
    void edit(const std::function<void(regtree::Tree&)>& change);
    void read(const std::function<void(const regtree::Tree&)>& reader);

private:
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> self();
    void flushLocked();
    void closeLocked();

    std::shared_ptr<RegistryState> m_pState;
};
} // namespace office
