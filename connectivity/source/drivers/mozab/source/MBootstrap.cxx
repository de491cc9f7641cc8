// The bootstrap service's component: each operation forwards to the process's bootstrap of
// platform/mozprofile, names converted between UTF-16 and UTF-8.
#include "MBootstrap.hxx"

#include <mozprofile/bootstrap.hxx>

#include <mutex>

namespace connectivity::mozab
{
namespace
{
namespace mozilla = com::tav::quor::mozilla;

mozprofile::ProductKind productOf(mozilla::MozillaProductKind eProduct)
{
    switch (eProduct)
    {
    case mozilla::MozillaProductKind_Mozilla:
        return mozprofile::ProductKind::Mozilla;
    case mozilla::MozillaProductKind_Firefox:
        return mozprofile::ProductKind::Firefox;
    case mozilla::MozillaProductKind_Thunderbird:
        return mozprofile::ProductKind::Thunderbird;
    default:
        return mozprofile::ProductKind::Unspecified;
    }
}

std::string bootstrapUtf8(const rtl::OUString& r)
{
    const rtl::OString a = r.toUtf8();
    return std::string(a.getStr(), a.getLength());
}

rtl::OUString bootstrapText(const std::string& r)
{
    return rtl::OUString::fromUtf8(r);
}

mozprofile::MozillaBootstrap& bootstrap()
{
    return mozprofile::MozillaBootstrap::instance();
}
} // namespace

orv::Reference<orv::XInterface> MozillaBootstrapService::create(
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& /*xFactory*/)
{
    // Held until the process ends, as the bootstrap behind it.
    static const orv::Reference<mozilla::XMozillaBootstrap> xService = []
    {
        bootstrap();
        return orv::Reference<mozilla::XMozillaBootstrap>(new MozillaBootstrapService);
    }();
    return orv::Reference<orv::XInterface>(xService, orv::QUERY_THROW);
}

orv::Sequence<rtl::OUString> MozillaBootstrapService::getSupportedServiceNames_Static()
{
    return {rtl::OUString::createFromAscii(mozprofile::BOOTSTRAP_SERVICE_NAME)};
}

sal_Int32 MozillaBootstrapService::countProfiles(mozilla::MozillaProductKind eProduct)
{
    return bootstrap().countProfiles(productOf(eProduct));
}

sal_Int32 MozillaBootstrapService::listProfiles(mozilla::MozillaProductKind eProduct,
                                                orv::Sequence<rtl::OUString>& rNames)
{
    std::vector<std::string> aNames;
    bootstrap().listProfiles(productOf(eProduct), aNames);
    std::vector<rtl::OUString> aTexts;
    for (const std::string& rName : aNames)
        aTexts.push_back(bootstrapText(rName));
    rNames = orv::Sequence<rtl::OUString>(aTexts.data(), sal_Int32(aTexts.size()));
    return rNames.getLength();
}

rtl::OUString MozillaBootstrapService::defaultProfileName(mozilla::MozillaProductKind eProduct)
{
    return bootstrapText(bootstrap().defaultProfileName(productOf(eProduct)));
}

rtl::OUString MozillaBootstrapService::profileDirectoryPath(mozilla::MozillaProductKind eProduct,
                                                            const rtl::OUString& rName)
{
    return bootstrapText(
        bootstrap().profileDirectoryPath(productOf(eProduct), bootstrapUtf8(rName)));
}

bool MozillaBootstrapService::isProfileInUse(mozilla::MozillaProductKind eProduct,
                                             const rtl::OUString& rName)
{
    return bootstrap().isProfileInUse(productOf(eProduct), bootstrapUtf8(rName));
}

bool MozillaBootstrapService::hasProfile(mozilla::MozillaProductKind eProduct,
                                         const rtl::OUString& rName)
{
    return bootstrap().hasProfile(productOf(eProduct), bootstrapUtf8(rName));
}

sal_Int32 MozillaBootstrapService::startProfile(mozilla::MozillaProductKind eProduct,
                                                const rtl::OUString& rName)
{
    return bootstrap().startProfile(productOf(eProduct), bootstrapUtf8(rName));
}

sal_Int32 MozillaBootstrapService::stopProfile()
{
    return bootstrap().stopProfile();
}

mozilla::MozillaProductKind MozillaBootstrapService::currentProduct()
{
    return mozilla::MozillaProductKind(static_cast<sal_Int32>(bootstrap().currentProduct()));
}

rtl::OUString MozillaBootstrapService::currentProfileName()
{
    return bootstrapText(bootstrap().currentProfileName());
}

bool MozillaBootstrapService::isCurrentProfileInUse()
{
    return bootstrap().isCurrentProfileInUse();
}

rtl::OUString MozillaBootstrapService::switchProfile(mozilla::MozillaProductKind eProduct,
                                                     const rtl::OUString& rName)
{
    return bootstrapText(bootstrap().switchProfile(productOf(eProduct), bootstrapUtf8(rName)));
}

rtl::OUString MozillaBootstrapService::getImplementationName()
{
    return rtl::OUString(BOOTSTRAP_IMPLEMENTATION_NAME);
}

bool MozillaBootstrapService::supportsService(const rtl::OUString& rServiceName)
{
    return rServiceName.equalsAscii(mozprofile::BOOTSTRAP_SERVICE_NAME);
}

orv::Sequence<rtl::OUString> MozillaBootstrapService::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

} // namespace connectivity::mozab
