// The locale backend: the user interface language, the user's locale and the system's locale
// as ISO language-country texts for the configuration component "org.lumivex.System". On this
// platform they come from the POSIX locale environment: LC_ALL, then LC_MESSAGES or LC_CTYPE,
// then LANG.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/configuration/backend/PropertyInfo.hxx>
#include <com/tav/quor/configuration/backend/XLayer.hxx>
#include <com/tav/quor/configuration/backend/XLayerContentDescriber.hxx>
#include <com/tav/quor/configuration/backend/XSingleLayerStratum.hxx>
#include <com/tav/quor/configuration/backend/XUpdatableLayer.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/util/XTimeStamped.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>

#include "isolocale.hxx"

#include <cstdlib>
#include <string>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
namespace backend = com::tav::quor::configuration::backend;
using rtl::OUString;

namespace
{

// Serves one read-only layer for a single configuration component. The factory function makes a
// LocaleBackend, whose getLayer reads the environment at the first matching request, packs three
// texts into property records and wraps them in a LocaleLayer that it keeps and hands out from
// then on. Reading that layer passes the records to the describer service, which turns them into
// calls on the handler. The module count is shared by the backend instances and the factory table.
cppo::ModuleCount g_moduleCount;

constexpr char16_t SYSTEM_COMPONENT[] = u"org.lumivex.System";

// The first of the variables that is set and not empty.
std::string localeVariable(std::initializer_list<const char*> aNames)
{
    // A variable that is set but empty is passed over: with LC_ALL="" and LANG="fr_FR" the result
    // is "fr_FR". The text is copied into the returned string, because a later change of the
    // environment may overwrite what getenv points to.
    for (const char* pName : aNames)
        if (const char* pValue = std::getenv(pName); pValue && *pValue)
            return pValue;
    return std::string();
}

// Gives an empty reference when there is no context or no service manager, so callers have to
// check the result.
orv::Reference<backend::XLayerContentDescriber>
createDescriber(const orv::Reference<orv::XComponentContext>& rxContext)
{
    orv::Reference<lang::XMultiComponentFactory> xManager =
        rxContext.is() ? rxContext->getServiceManager() : nullptr;
    if (!xManager.is())
        return {};
    return orv::Reference<backend::XLayerContentDescriber>(
        xManager->createInstanceWithContext(
            u"com.tav.quor.comp.configuration.backend.LayerDescriber", rxContext),
        orv::QUERY);
}

// Holds a fixed set of records with their time stamp. Nothing in it changes after construction, so
// each reading sends the same records, and the describer is looked up just once.
class LocaleLayer : public cppo::WeakImplHelper2<backend::XLayer, util::XTimeStamped>
{
public:
    LocaleLayer(const orv::Sequence<backend::PropertyInfo>& rProperties, const OUString& rTimestamp,
                const orv::Reference<orv::XComponentContext>& rxContext)
        : m_aTimestamp(rTimestamp), m_xLayerContentDescriber(createDescriber(rxContext)),
          m_aPropInfoList(rProperties)
    {
    }

    void SAL_CALL readData(const orv::Reference<backend::XLayerHandler>& xHandler) override
    {
        // Without a describer the handler receives no events and the caller no exception.
        if (m_xLayerContentDescriber.is())
            m_xLayerContentDescriber->describeLayer(xHandler, m_aPropInfoList);
    }
    OUString SAL_CALL getTimestamp() override { return m_aTimestamp; }

private:
    OUString m_aTimestamp;
    orv::Reference<backend::XLayerContentDescriber> m_xLayerContentDescriber;
    orv::Sequence<backend::PropertyInfo> m_aPropInfoList;
};

class LocaleBackend : public cppo::WeakImplHelper2<backend::XSingleLayerStratum, lang::XServiceInfo>
{
public:
    explicit LocaleBackend(const orv::Reference<orv::XComponentContext>& rxContext)
        : m_xContext(rxContext)
    {
        // Paired with the release in the destructor, so the module counts as in use for as long as
        // an instance lives.
        g_moduleCount.acquire();
    }
    ~LocaleBackend() override { g_moduleCount.release(); }

    // The second argument is ignored: the layer is returned whatever time stamp the caller already
    // has. Other components get an empty reference, not an exception.
    orv::Reference<backend::XLayer> SAL_CALL getLayer(const OUString& rLayerId,
                                                      const OUString&) override
    {
        if (rLayerId != SYSTEM_COMPONENT)
            return {};
        if (!m_xLayer.is())
        {
            // With LC_MESSAGES=de_DE.UTF-8, LC_CTYPE=fr_FR.UTF-8, LANG=en_US.UTF-8 and no LC_ALL,
            // the three texts are "de-DE", "fr-FR" and "en-US".
            const OUString aUILocale =
                isoLocaleOf(localeVariable({"LC_ALL", "LC_MESSAGES", "LANG"}));
            const OUString aLocale = isoLocaleOf(localeVariable({"LC_ALL", "LC_CTYPE", "LANG"}));
            // Reads LANG alone, so LC_ALL does not affect it; the text is empty when LANG is not
            // set.
            const OUString aSystemLocale = isoLocaleOf(localeVariable({"LANG"}));
            const orv::Sequence<backend::PropertyInfo> aRecords{
                backend::PropertyInfo(u"org.lumivex.System/L10N/UILocale", u"string",
                                      orv::Any(aUILocale), false),
                backend::PropertyInfo(u"org.lumivex.System/L10N/Locale", u"string",
                                      orv::Any(aLocale), false),
                backend::PropertyInfo(u"org.lumivex.System/L10N/SystemLocale", u"string",
                                      orv::Any(aSystemLocale), false)};
            // The time stamp is made of the values themselves, in the order locale, interface
            // language, system locale, which is not the order of the records: "fr-FRde-DEen-US"
            // for the example above.
            m_xLayer = new LocaleLayer(aRecords, aLocale + aUILocale + aSystemLocale, m_xContext);
        }
        return m_xLayer;
    }
    orv::Reference<backend::XUpdatableLayer> SAL_CALL getUpdatableLayer(const OUString&) override
    {
        throw lang::NoSupportException(
            u"LocaleBackend: No Update Operation allowed, Read Only access",
            static_cast<backend::XSingleLayerStratum*>(this));
    }

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

    static OUString implementationName()
    {
        return OUString(u"com.tav.quor.comp.configuration.backend.LocaleBackend");
    }
    static orv::Sequence<OUString> serviceNames()
    {
        // The second name is shared with other backends, so this one can be found together with
        // them as well as by its own name.
        return {OUString(u"com.tav.quor.configuration.backend.LocaleBackend"),
                OUString(u"com.tav.quor.configuration.backend.PlatformBackend")};
    }

private:
    orv::Reference<orv::XComponentContext> m_xContext;
    // Empty until the first request for the component.
    orv::Reference<backend::XLayer> m_xLayer;
};

orv::Reference<orv::XInterface>
CreateLocaleBackendInstance(const orv::Reference<orv::XComponentContext>& rxContext)
{
    // The cast picks one of the several paths from the class to XInterface, which would otherwise
    // be ambiguous.
    return static_cast<cppo::OWeakObject*>(new LocaleBackend(rxContext));
}

const cppo::ImplementationEntry g_entries[] = {
    {CreateLocaleBackendInstance, &LocaleBackend::implementationName, &LocaleBackend::serviceNames,
     cppo::createSingleComponentFactory, &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace

// The component name given here is the constant that getLayer compares with, so the two cannot
// drift apart.
OFFICE_UNLOADABLE_CONFIGURATION_BACKEND(g_entries, g_moduleCount, SYSTEM_COMPONENT)
