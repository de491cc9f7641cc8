// The Mozilla bootstrap service as the office's component: the process's bootstrap object of
// platform/mozprofile behind XMozillaBootstrap, XProfileControl and XServiceInfo.
#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/mozilla/XMozillaBootstrap.hxx>
#include <com/tav/quor/mozilla/XProfileControl.hxx>
#include <cppo/implbase.hxx>

namespace connectivity::mozab
{

inline constexpr char16_t BOOTSTRAP_IMPLEMENTATION_NAME[] =
    u"com.tav.quor.comp.mozilla.MozillaBootstrap";

class MozillaBootstrapService
    : public cppo::WeakImplHelper<com::tav::quor::mozilla::XMozillaBootstrap,
                                  com::tav::quor::mozilla::XProfileControl,
                                  com::tav::quor::lang::XServiceInfo>
{
public:
    /** The process's one service object; its first creation brings the bootstrap up. Later
        calls ignore their factory. */
    static orv::Reference<orv::XInterface>
    create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    // XProfileInventory
    sal_Int32 countProfiles(com::tav::quor::mozilla::MozillaProductKind eProduct) override;
    sal_Int32 listProfiles(com::tav::quor::mozilla::MozillaProductKind eProduct,
                           orv::Sequence<rtl::OUString>& rNames) override;
    rtl::OUString defaultProfileName(com::tav::quor::mozilla::MozillaProductKind eProduct) override;
    rtl::OUString profileDirectoryPath(com::tav::quor::mozilla::MozillaProductKind eProduct,
                                       const rtl::OUString& rName) override;
    bool isProfileInUse(com::tav::quor::mozilla::MozillaProductKind eProduct,
                        const rtl::OUString& rName) override;
    bool hasProfile(com::tav::quor::mozilla::MozillaProductKind eProduct,
                    const rtl::OUString& rName) override;

    // XProfileControl
    sal_Int32 startProfile(com::tav::quor::mozilla::MozillaProductKind eProduct,
                           const rtl::OUString& rName) override;
    sal_Int32 stopProfile() override;
    com::tav::quor::mozilla::MozillaProductKind currentProduct() override;
    rtl::OUString currentProfileName() override;
    bool isCurrentProfileInUse() override;
    rtl::OUString switchProfile(com::tav::quor::mozilla::MozillaProductKind eProduct,
                                const rtl::OUString& rName) override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    MozillaBootstrapService() = default;
};

} // namespace connectivity::mozab
