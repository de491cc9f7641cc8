// Registers component libraries: the library found, its environment checked, and its entries
// written into the registry.
#include <office/loader.hxx>
#include <office/registration.hxx>
#include <office/registry.hxx>
#include <office/servicemanager.hxx>

#include "registrations.hxx"
#include "strings.hxx"

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/loader/XImplementationLoader.hxx>
#include <com/tav/quor/registry/CannotRegisterImplementationException.hxx>
#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <com/tav/quor/registry/RegistryValueType.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace reg = com::tav::quor::registry;
namespace ldr = com::tav::quor::loader;
using rtl::OUString;

namespace office
{
namespace
{
class ImplementationRegistration
    : public cppo::WeakImplHelper<reg::XImplementationRegistration, lang::XServiceInfo>
{
public:
    explicit ImplementationRegistration(const orv::Reference<orv::XComponentContext>& context)
        : m_xContext(context)
    {
    }

    void SAL_CALL
    registerImplementation(const OUString& loaderName, const OUString& location,
                           const orv::Reference<reg::XSimpleRegistry>& target) override
    {
        orv::Reference<reg::XSimpleRegistry> registry = target.is() ? target : officeRegistry();
        if (!registry.is() || !registry->isValid())
            refuse(location, "there is no open registry to register it in");
        try
        {
            if (registry->isReadOnly())
                refuse(location, "the registry " + toUtf8(registry->getURL()) + " is read-only");
            orv::Reference<reg::XSimpleRegistry> scratch = writeIntoScratch(loaderName, location);
            OUString activator =
                loaderName.isEmpty() ? OUString(SHARED_LIBRARY_LOADER_SERVICE) : loaderName;
            // Give the scratch keys their stored form, so that they can be compared and copied.
            orv::Reference<reg::XRegistryKey> written = scratch->getRootKey();
            for (const orv::Reference<reg::XRegistryKey>& key : written->openKeys())
            {
                key->createKey(u"ORV/LOCATION")->setAsciiValue(location);
                key->createKey(u"ORV/ACTIVATOR")->setAsciiValue(activator);
            }
            orv::Reference<reg::XRegistryKey> root = registry->getRootKey();
            // A library registered again unchanged leaves the file alone.
            if (isRegisteredAs(root, written, location))
                return;
            revoke(root, location);
            orv::Reference<reg::XRegistryKey> impls = root->createKey(u"/IMPLEMENTATIONS");
            for (const orv::Reference<reg::XRegistryKey>& key : written->openKeys())
            {
                OUString name = keyBaseName(key->getKeyName());
                if (impls->openKey(name).is())
                    impls->deleteKey(name);
                copyKeyTree(key, impls->createKey(name));
            }
            flushRegistry(registry);
        }
        catch (const reg::InvalidRegistryException& e)
        {
            refuse(location, toUtf8(e.Message));
        }
    }

    bool SAL_CALL revokeImplementation(const OUString& location,
                                       const orv::Reference<reg::XSimpleRegistry>& target) override
    {
        orv::Reference<reg::XSimpleRegistry> registry = target.is() ? target : officeRegistry();
        if (!registry.is() || !registry->isValid() || registry->isReadOnly())
            return false;
        bool any = revoke(registry->getRootKey(), location);
        flushRegistry(registry);
        return any;
    }

    orv::Sequence<OUString> SAL_CALL getImplementations(const OUString& loaderName,
                                                        const OUString& location) override
    {
        orv::Reference<reg::XSimpleRegistry> scratch;
        try
        {
            scratch = writeIntoScratch(loaderName, location);
        }
        catch (const reg::CannotRegisterImplementationException&)
        {
            cppo::logDroppedException();
            return {};
        }
        auto keys = scratch->getRootKey()->getKeyNames();
        orv::Sequence<OUString> names(keys.getLength());
        for (sal_Int32 i = 0; i < keys.getLength(); ++i)
            names.getArray()[i] = keyBaseName(keys[i]);
        return names;
    }

    // Instantiation is not checked ahead: nothing is reported missing.
    orv::Sequence<OUString> SAL_CALL checkInstantiation(const OUString&) override { return {}; }

    OUString SAL_CALL getImplementationName() override
    {
        return IMPLEMENTATION_REGISTRATION_IMPLEMENTATION;
    }
    bool SAL_CALL supportsService(const OUString& name) override
    {
        return name == IMPLEMENTATION_REGISTRATION_SERVICE;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return orv::Sequence<OUString>{OUString(IMPLEMENTATION_REGISTRATION_SERVICE)};
    }

private:
    [[noreturn]] static void refuse(const OUString& location, const std::string& reason)
    {
        throw reg::CannotRegisterImplementationException(
            fromUtf8("component library " + toUtf8(location) + ": " + reason), {});
    }

    orv::Reference<lang::XMultiComponentFactory> manager()
    {
        return m_xContext.is() ? m_xContext->getServiceManager()
                               : orv::Reference<lang::XMultiComponentFactory>();
    }

    orv::Reference<reg::XSimpleRegistry> officeRegistry()
    {
        auto m = manager();
        auto* ours = dynamic_cast<ServiceManager*>(m.get());
        return ours ? ours->getRegistry() : orv::Reference<reg::XSimpleRegistry>();
    }

    // The library writes into a registry in memory, so that a failure leaves the real
    // registry untouched.
    orv::Reference<reg::XSimpleRegistry> writeIntoScratch(const OUString& loaderName,
                                                          const OUString& location)
    {
        orv::Reference<reg::XSimpleRegistry> scratch = openSimpleRegistry(OUString(), false, true);
        orv::Reference<reg::XRegistryKey> root = scratch->getRootKey();
        if (loaderName.isEmpty() || loaderName == SHARED_LIBRARY_LOADER_SERVICE)
        {
            writeComponentInfo(
                location, orv::Reference<lang::XMultiServiceFactory>(manager(), orv::QUERY), root);
            return scratch;
        }
        auto m = manager();
        orv::Reference<ldr::XImplementationLoader> loader;
        if (m.is())
            loader.set(m->createInstanceWithContext(loaderName, m_xContext), orv::QUERY);
        if (!loader.is())
            refuse(location, "there is no implementation loader " + toUtf8(loaderName));
        if (!loader->writeRegistryInfo(root, OUString(), location))
            refuse(location, "the loader " + toUtf8(loaderName) +
                                 " could not write its registry information");
        return scratch;
    }

    // Whether the registry holds exactly the implementations of written for location.
    static bool isRegisteredAs(const orv::Reference<reg::XRegistryKey>& root,
                               const orv::Reference<reg::XRegistryKey>& written,
                               const OUString& location)
    {
        orv::Reference<reg::XRegistryKey> impls = root->openKey(u"/IMPLEMENTATIONS");
        if (!impls.is())
            return false;
        sal_Int32 registered = 0;
        for (const orv::Reference<reg::XRegistryKey>& key : impls->openKeys())
        {
            orv::Reference<reg::XRegistryKey> loc = key->openKey(u"ORV/LOCATION");
            if (loc.is() && loc->getValueType() == reg::RegistryValueType_ASCII &&
                loc->getAsciiValue() == location)
                ++registered;
        }
        auto keys = written->openKeys();
        if (registered != keys.getLength())
            return false;
        for (const orv::Reference<reg::XRegistryKey>& key : keys)
        {
            orv::Reference<reg::XRegistryKey> stored =
                impls->openKey(keyBaseName(key->getKeyName()));
            if (!stored.is() || !sameKeyTree(stored, key))
                return false;
        }
        return true;
    }

    // Removes what an earlier registration of location wrote.
    static bool revoke(const orv::Reference<reg::XRegistryKey>& root, const OUString& location)
    {
        orv::Reference<reg::XRegistryKey> impls = root->openKey(u"/IMPLEMENTATIONS");
        if (!impls.is())
            return false;
        bool any = false;
        for (const orv::Reference<reg::XRegistryKey>& key : impls->openKeys())
        {
            orv::Reference<reg::XRegistryKey> loc = key->openKey(u"ORV/LOCATION");
            if (loc.is() && loc->getValueType() == reg::RegistryValueType_ASCII &&
                loc->getAsciiValue() == location)
            {
                impls->deleteKey(keyBaseName(key->getKeyName()));
                any = true;
            }
        }
        return any;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
};
} // namespace

orv::Reference<reg::XImplementationRegistration>
createImplementationRegistration(const orv::Reference<orv::XComponentContext>& context)
{
    return new ImplementationRegistration(context);
}
} // namespace office
