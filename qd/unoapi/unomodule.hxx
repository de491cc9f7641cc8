// The module's component face: the document factories through which every presentation and
// drawing enters the office, the module dispatcher, and the implementation table the library's
// entry points serve.
#pragma once

#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XNotifyingDispatch.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>

#include <memory>

class QfxItemPool;

namespace qd
{
/** Bits of a document creation's flags. */
enum DocumentCreationFlag : sal_uInt64
{
    /** The document is an embedded object (create mode 0) rather than a standard one. */
    CREATE_EMBEDDED = 1,
    /** The document offers no macros. */
    CREATE_NO_MACROS = 2,
};

/** A new presentation (DrawDocShell) or drawing (GraphicDocShell); the model returned owns
    its shell. Other flag bits than the two above are ignored. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreatePresentationDocument(
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xManager,
    sal_uInt64 nFlags);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateDrawingDocument(
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xManager,
    sal_uInt64 nFlags);

/** Writes "/<implementation>/ORV/SERVICES/<service>" for every implementation of the module;
    true also when there is no key or the registry refuses part way. */
bool WriteModuleInfo(
    const com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey>& xKey);
/** The factory of the implementation, or none for an unknown name or no service manager. */
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> GetModuleFactory(
    const char* pImplementationName,
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xManager);
} // namespace qd

/** Carries out the module's own commands (".orv:SpellOnline" ...) given by command URL. */
class QdOrvModule : public cppo::WeakImplHelper<com::tav::quor::frame::XDispatchProvider,
                                                com::tav::quor::frame::XNotifyingDispatch,
                                                com::tav::quor::lang::XServiceInfo>
{
public:
    explicit QdOrvModule(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xManager);

    // XDispatchProvider: this object for the module's commands, else none
    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>
    queryDispatch(const com::tav::quor::util::URL& rURL, const rtl::OUString& rTargetFrameName,
                  sal_Int32 nSearchFlags) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>>
    queryDispatches(const com::tav::quor::orv::Sequence<com::tav::quor::frame::DispatchDescriptor>&
                        rRequests) override;

    // XNotifyingDispatch: an unknown command fails quietly; the listener hears of it too
    void dispatch(
        const com::tav::quor::util::URL& rURL,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void
    addStatusListener(const com::tav::quor::orv::Reference<com::tav::quor::frame::XStatusListener>&,
                      const com::tav::quor::util::URL&) override
    {
    }
    void removeStatusListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XStatusListener>&,
        const com::tav::quor::util::URL&) override
    {
    }
    void dispatchWithNotification(
        const com::tav::quor::util::URL& rURL,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatchResultListener>&
            xListener) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> mxManager;
    /** The arguments' pool while the module has none of its own, as a dispatcher keeps one. */
    std::unique_ptr<QfxItemPool> mpArgumentPool;
};
