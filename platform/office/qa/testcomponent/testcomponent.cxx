// A component library for the host's tests: "Greeter" through a single-service factory and
// "Counter" through a single-component factory of an implementation table; Counter is also
// declared as the singleton "com.tav.quor.test.theCounter".

#include <office/componententry.h>

#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>

#include <cstring>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace container = com::tav::quor::container;
namespace reg = com::tav::quor::registry;
using rtl::OUString;

namespace
{
// Offers two small named objects through the three exported C functions a component loader calls.
// Counter is described by the implementation table, which the cppo helpers read both to register
// it and to build its factory. Greeter is not in that table, so component_writeInfo and
// component_getFactory each handle it by hand before or after using the helpers. Names and service
// lists come from the same constants and functions everywhere, which keeps registration, factories
// and XServiceInfo answers in agreement.
constexpr char GREETER_IMPL[] = "com.tav.quor.comp.test.Greeter";
constexpr char COUNTER_IMPL[] = "com.tav.quor.comp.test.Counter";

orv::Sequence<OUString> greeterServices()
{
    // Greeter and Counter both list the Named service, so that one service name has two
    // implementations.
    return {OUString(u"com.tav.quor.test.Greeter"), OUString(u"com.tav.quor.test.Named")};
}

orv::Sequence<OUString> counterServices()
{
    return {OUString(u"com.tav.quor.test.Counter"), OUString(u"com.tav.quor.test.Named")};
}

// getName answers "hello" or, after initialize({name}), "hello " + name.
class Greeter
    : public cppo::WeakImplHelper<container::XNamed, lang::XInitialization, lang::XServiceInfo>
{
public:
    OUString SAL_CALL getName() override { return m_aName; }
    // Replaces the whole answer: after setName(u"x") getName gives "x", because the greeting is
    // put together only in initialize.
    void SAL_CALL setName(const OUString& name) override { m_aName = name; }
    void SAL_CALL initialize(const orv::Sequence<orv::Any>& arguments) override
    {
        OUString who;
        // With no arguments, or a first one that holds no string, the name stays as it was. The
        // text is built from the literal, so a second call replaces the earlier greeting instead
        // of extending it.
        if (arguments.getLength() > 0 && (arguments[0] >>= who))
            m_aName = OUString(u"hello ") + who;
    }
    OUString SAL_CALL getImplementationName() override
    {
        return OUString::createFromAscii(GREETER_IMPL);
    }
    bool SAL_CALL supportsService(const OUString& name) override
    {
        return cppo::supportsService(this, name);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return greeterServices();
    }

private:
    OUString m_aName = u"hello";
};

// getName tells whether the object was given a component context.
class Counter : public cppo::WeakImplHelper<container::XNamed, lang::XServiceInfo>
{
public:
    // Keeps only whether a context was passed, not a reference to it, so the object does not
    // prolong the context's life.
    explicit Counter(const orv::Reference<orv::XComponentContext>& context)
        : m_bHasContext(context.is())
    {
    }
    OUString SAL_CALL getName() override
    {
        return m_bHasContext ? u"counter with context" : u"counter";
    }
    void SAL_CALL setName(const OUString&) override {}
    OUString SAL_CALL getImplementationName() override
    {
        return OUString::createFromAscii(COUNTER_IMPL);
    }
    bool SAL_CALL supportsService(const OUString& name) override
    {
        return cppo::supportsService(this, name);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return counterServices();
    }

private:
    bool m_bHasContext;
};

orv::Reference<orv::XInterface> createGreeter(const orv::Reference<lang::XMultiServiceFactory>&)
{
    // The helper base inherits XInterface through several interfaces, so the cast to OWeakObject
    // picks one unambiguous path. The returned Reference takes the first count on the new object.
    return static_cast<cppo::OWeakObject*>(new Greeter);
}

orv::Reference<orv::XInterface> createCounter(const orv::Reference<orv::XComponentContext>& context)
{
    return static_cast<cppo::OWeakObject*>(new Counter(context));
}

OUString counterName()
{
    return OUString::createFromAscii(COUNTER_IMPL);
}

// The helpers walk this table until the row of null pointers, so a new entry must go before that
// row.
const cppo::ImplementationEntry IMPLEMENTATION_ENTRIES[] = {
    {createCounter, counterName, counterServices, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

extern "C"
{

    void component_getImplementationEnvironment(const char** envTypeName, void**)
    {
        *envTypeName = COMPONENT_ENVIRONMENT_MSCI;
    }

    sal_Bool component_writeInfo(void* serviceManager, void* registryKey)
    {
        // Writes the keys for the table's entries, which covers Counter's services; a failure here
        // ends the registration before Greeter's keys are made.
        if (!cppo::component_writeInfoHelper(serviceManager, registryKey, IMPLEMENTATION_ENTRIES))
            return false;
        auto* key = static_cast<reg::XRegistryKey*>(registryKey);
        orv::Reference<reg::XRegistryKey> services = key->createKey(
            OUString(u"/") + OUString::createFromAscii(GREETER_IMPL) + u"/ORV/SERVICES");
        for (const OUString& service : greeterServices())
            services->createKey(service);
        // The singleton is declared below Counter's own implementation key, beside the services
        // the helper wrote.
        key->createKey(OUString(u"/") + counterName() +
                       u"/ORV/SINGLETONS/com.tav.quor.test.theCounter");
        return true;
    }

    void* component_getFactory(const char* implName, void* serviceManager, void* registryKey)
    {
        // Greeter must be caught here, since the helper searches only the table and the table has
        // no row for it.
        if (std::strcmp(implName, GREETER_IMPL) == 0)
        {
            orv::Reference<lang::XSingleServiceFactory> factory = cppo::createSingleFactory(
                static_cast<lang::XMultiServiceFactory*>(serviceManager),
                OUString::createFromAscii(GREETER_IMPL), createGreeter, greeterServices());
            // The local Reference gives up its count when it goes out of scope. This extra count
            // keeps the factory alive across the raw pointer return and belongs to the caller.
            factory->acquire();
            return factory.get();
        }
        return cppo::component_getFactoryHelper(implName, serviceManager, registryKey,
                                                IMPLEMENTATION_ENTRIES);
    }
}
