// Factories, implementation tables, the registry info they write and the module counter.

#include <gtest/gtest.h>

#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace registry = com::tav::quor::registry;
using rtl::OUString;

// Shared by the services, by the factories in g_aFactoryCases and by the first row of g_aEntries.
// The module count test needs it to be back at 0 when it starts, so tests must not leave such
// objects alive.
cppo::ModuleCount g_aModuleCount;

// The object the factories create. It keeps two tallies in step, s_nLive for counting live objects
// and g_aModuleCount for the unload check; constructor and destructor must change both in pairs.
class Service : public cppo::WeakImplHelper<lang::XServiceInfo, lang::XInitialization>
{
public:
    static int s_nLive;
    Service()
    {
        ++s_nLive;
        g_aModuleCount.acquire();
    }
    ~Service() override
    {
        --s_nLive;
        g_aModuleCount.release();
    }

    // Differs from g_aImplName, "test.impl.Service", so a test can tell that a factory reports the
    // name it was given and not that of the object it makes.
    OUString getImplementationName() override { return u"test.Service"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"test.Primary", u"test.Secondary"};
    }
    void initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        // Replaces the stored arguments, so the member stays empty until the first call; the tests
        // use this to see whether initialize was called.
        m_aArguments = rArguments;
    }

    orv::Sequence<orv::Any> m_aArguments;
};
int Service::s_nLive = 0;

orv::Reference<orv::XInterface>
createWithServiceManager(const orv::Reference<lang::XMultiServiceFactory>&)
{
    // The cast picks one base through which the object converts to XInterface. The returned
    // Reference takes the first count on an object that starts at 0.
    return static_cast<cppo::OWeakObject*>(new Service);
}
orv::Reference<orv::XInterface> createWithContext(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new Service);
}

const OUString g_aImplName(u"test.impl.Service");
const orv::Sequence<OUString> g_aServices{u"test.Primary", u"test.Secondary"};

// Each factory kind behind one calling shape.
struct FactoryCase
{
    const char* name;
    // What the tests expect of this kind: true when requests made while the object lives must give
    // that same object.
    bool bOneInstance;
    // Makes a new factory on each call, so no instance is carried over from one test to the next.
    orv::Reference<orv::XInterface> (*make)();
    // A null pArguments selects the creation call without arguments, which differs from passing an
    // empty sequence.
    orv::Reference<orv::XInterface> (*create)(const orv::Reference<orv::XInterface>& rFactory,
                                              const orv::Sequence<orv::Any>* pArguments);
};

orv::Reference<orv::XInterface> createOld(const orv::Reference<orv::XInterface>& rFactory,
                                          const orv::Sequence<orv::Any>* pArguments)
{
    // QUERY_THROW turns a factory of the wrong kind into an exception here, so the next line can
    // use the reference without a null check.
    orv::Reference<lang::XSingleServiceFactory> x(rFactory, orv::QUERY_THROW);
    return pArguments ? x->createInstanceWithArguments(*pArguments) : x->createInstance();
}
orv::Reference<orv::XInterface> createNew(const orv::Reference<orv::XInterface>& rFactory,
                                          const orv::Sequence<orv::Any>* pArguments)
{
    orv::Reference<lang::XSingleComponentFactory> x(rFactory, orv::QUERY_THROW);
    // The context is passed as null; createWithContext ignores it.
    return pArguments ? x->createInstanceWithArgumentsAndContext(*pArguments, {})
                      : x->createInstanceWithContext({});
}

// The first two rows use the service manager kinds, reached through createOld, the last two the
// component kinds, reached through createNew. The lambdas capture nothing, which is what lets them
// convert to the plain function pointers of FactoryCase.
const FactoryCase g_aFactoryCases[] = {
    {"single", false,
     []
     {
         // The leading {} is a null service manager, which createWithServiceManager does not look
         // at. The query turns the specific factory interface into the XInterface that the table's
         // shape asks for.
         return orv::Reference<orv::XInterface>(
             cppo::createSingleFactory({}, g_aImplName, &createWithServiceManager, g_aServices,
                                       &g_aModuleCount),
             orv::QUERY);
     },
     &createOld},
    {"one instance", true,
     []
     {
         return orv::Reference<orv::XInterface>(
             cppo::createOneInstanceFactory({}, g_aImplName, &createWithServiceManager, g_aServices,
                                            &g_aModuleCount),
             orv::QUERY);
     },
     &createOld},
    {"single component", false,
     []
     {
         // The component kinds take the create function first and no service manager; the
         // remaining arguments are as above.
         return orv::Reference<orv::XInterface>(
             cppo::createSingleComponentFactory(&createWithContext, g_aImplName, g_aServices,
                                                &g_aModuleCount),
             orv::QUERY);
     },
     &createNew},
    {"one instance component", true,
     []
     {
         return orv::Reference<orv::XInterface>(
             cppo::createOneInstanceComponentFactory(&createWithContext, g_aImplName, g_aServices,
                                                     &g_aModuleCount),
             orv::QUERY);
     },
     &createNew},
};

TEST(Factories, NewObjectPerRequestOrTheSameWhileItLives)
{
    for (const FactoryCase& c : g_aFactoryCases)
    {
        SCOPED_TRACE(c.name);
        orv::Reference<orv::XInterface> xFactory = c.make();
        ASSERT_TRUE(xFactory.is());
        orv::Reference<orv::XInterface> xFirst = c.create(xFactory, nullptr);
        orv::Reference<orv::XInterface> xSecond = c.create(xFactory, nullptr);
        EXPECT_EQ(c.bOneInstance, xFirst == xSecond);
        // Both references are still held here, so a one-instance factory accounts for 1 live
        // object and the others for 2.
        EXPECT_EQ(c.bOneInstance ? 1 : 2, Service::s_nLive);

        // Once every holder let go, a one-instance factory makes a fresh object.
        xFirst.clear();
        xSecond.clear();
        // The factory is still alive at this point, so a count of 0 shows that even a one-instance
        // factory does not hold its object.
        EXPECT_EQ(0, Service::s_nLive);
        // The temporary reference ends with this statement and takes the new object with it, hence
        // 0 again on the next line.
        EXPECT_TRUE(c.create(xFactory, nullptr).is());
        EXPECT_EQ(0, Service::s_nLive);
    }
}

TEST(Factories, ArgumentsGoToInitialize)
{
    for (const FactoryCase& c : g_aFactoryCases)
    {
        SCOPED_TRACE(c.name);
        orv::Reference<orv::XInterface> xFactory = c.make();
        const orv::Sequence<orv::Any> aArguments{orv::Any(OUString(u"url")),
                                                 orv::Any(sal_Int32(3))};
        // xObject has to stay held until the second request below; otherwise a one-instance
        // factory would make a fresh object without arguments.
        orv::Reference<orv::XInterface> xObject = c.create(xFactory, &aArguments);
        orv::Reference<lang::XServiceInfo> xInfo(xObject, orv::QUERY);
        ASSERT_TRUE(xInfo.is());
        // The downcast is valid because the create functions of all four cases make a Service.
        EXPECT_EQ(aArguments, static_cast<Service*>(xInfo.get())->m_aArguments);

        orv::Reference<orv::XInterface> xPlain = c.create(xFactory, nullptr);
        orv::Reference<lang::XServiceInfo> xPlainInfo(xPlain, orv::QUERY);
        // With the two arguments above, the shared object still shows 2 and a separate object
        // shows 0.
        EXPECT_EQ(c.bOneInstance ? 2 : 0,
                  static_cast<Service*>(xPlainInfo.get())->m_aArguments.getLength())
            << "without arguments initialize is not called (the shared object keeps its arguments)";
    }
}

TEST(Factories, DescribeTheImplementation)
{
    for (const FactoryCase& c : g_aFactoryCases)
    {
        SCOPED_TRACE(c.name);
        orv::Reference<lang::XServiceInfo> xInfo(c.make(), orv::QUERY);
        ASSERT_TRUE(xInfo.is());
        // The factory answers XServiceInfo itself from the name and services given to it; no
        // Service is created for this.
        EXPECT_EQ(g_aImplName, xInfo->getImplementationName());
        EXPECT_EQ(g_aServices, xInfo->getSupportedServiceNames());
        EXPECT_TRUE(xInfo->supportsService(u"test.Secondary"));
        EXPECT_FALSE(xInfo->supportsService(u"test.Other"));
    }
}

TEST(ModuleCount, UnloadableOnlyWhenNothingCounts)
{
    // A Service left over from another test would keep the count above 0 and spoil the checks that
    // follow.
    ASSERT_EQ(0, Service::s_nLive);
    EXPECT_TRUE(g_aModuleCount.canUnload());
    orv::Reference<orv::XInterface> xFactory = g_aFactoryCases[0].make();
    EXPECT_FALSE(g_aModuleCount.canUnload()) << "a live factory counts";
    orv::Reference<orv::XInterface> xObject = g_aFactoryCases[0].create(xFactory, nullptr);
    xFactory.clear();
    // The factory is gone, so what remains is the 1 that Service added in its constructor;
    // clearing the object brings the count to 0.
    EXPECT_EQ(1, g_aModuleCount.getCount());
    EXPECT_FALSE(g_aModuleCount.canUnload());
    xObject.clear();
    EXPECT_TRUE(g_aModuleCount.canUnload());
}

// A registry key that records the keys made below it.
class RecordingKey : public cppo::WeakImplHelper<registry::XRegistryKey>
{
public:
    // The log is shared by a key and the keys made below it, so it records one sequence for the
    // whole tree and must outlive them all. With bFail set, createKey throws and the key reports
    // itself read-only.
    RecordingKey(std::vector<OUString>& rLog, OUString aName, bool bFail)
        : m_rLog(rLog), m_aName(std::move(aName)), m_bFail(bFail)
    {
    }

    orv::Reference<registry::XRegistryKey> createKey(const OUString& rKeyName) override
    {
        if (m_bFail)
            throw registry::InvalidRegistryException(u"read-only", {});
        // A name starting with "/" is taken as a full path, anything else is joined to this key's
        // name. Below "/test.impl.First/ORV/SERVICES", "test.A" gives
        // "/test.impl.First/ORV/SERVICES/test.A"; below the root, whose name is empty, "x" gives
        // "/x".
        OUString aFull = rKeyName.startsWith(u"/") ? rKeyName : m_aName + u"/" + rKeyName;
        m_rLog.push_back(aFull);
        // The child carries the full path as its name, so nested relative names keep building on
        // it. It does not fail, since a failing key throws before reaching this line.
        return new RecordingKey(m_rLog, aFull, false);
    }

    OUString getKeyName() override { return m_aName; }
    bool isReadOnly() override { return m_bFail; }
    bool isValid() override { return true; }
    registry::RegistryKeyType getKeyType(const OUString&) override
    {
        return registry::RegistryKeyType_KEY;
    }
    registry::RegistryValueType getValueType() override
    {
        return registry::RegistryValueType_NOT_DEFINED;
    }
    // From here on the methods only satisfy the interface: setters drop their value, getters give
    // empty results and openKey gives null. What a helper does is therefore visible through
    // createKey alone.
    sal_Int32 getLongValue() override { return 0; }
    void setLongValue(sal_Int32) override {}
    orv::Sequence<sal_Int32> getLongListValue() override { return {}; }
    void setLongListValue(const orv::Sequence<sal_Int32>&) override {}
    OUString getAsciiValue() override { return {}; }
    void setAsciiValue(const OUString&) override {}
    orv::Sequence<OUString> getAsciiListValue() override { return {}; }
    void setAsciiListValue(const orv::Sequence<OUString>&) override {}
    OUString getStringValue() override { return {}; }
    void setStringValue(const OUString&) override {}
    orv::Sequence<OUString> getStringListValue() override { return {}; }
    void setStringListValue(const orv::Sequence<OUString>&) override {}
    orv::Sequence<sal_Int8> getBinaryValue() override { return {}; }
    void setBinaryValue(const orv::Sequence<sal_Int8>&) override {}
    orv::Reference<registry::XRegistryKey> openKey(const OUString&) override { return {}; }
    void closeKey() override {}
    void deleteKey(const OUString&) override {}
    orv::Sequence<orv::Reference<registry::XRegistryKey>> openKeys() override { return {}; }
    orv::Sequence<OUString> getKeyNames() override { return {}; }
    bool createLink(const OUString&, const OUString&) override { return false; }
    void deleteLink(const OUString&) override {}
    OUString getLinkTarget(const OUString&) override { return {}; }
    OUString getResolvedName(const OUString& r) override { return r; }

private:
    std::vector<OUString>& m_rLog;
    OUString m_aName;
    bool m_bFail;
};

OUString firstName()
{
    return u"test.impl.First";
}
orv::Sequence<OUString> firstServices()
{
    return {u"test.A", u"test.B"};
}
OUString secondName()
{
    return u"test.impl.Second";
}
orv::Sequence<OUString> secondServices()
{
    return {u"test.C"};
}

// A row joins a create function, the functions giving name and services, the factory maker and an
// optional module count, which the second row leaves null. The table is passed without a length,
// so the row of nulls marks its end and must stay last.
const cppo::ImplementationEntry g_aEntries[] = {
    {&createWithContext, &firstName, &firstServices, &cppo::createSingleComponentFactory,
     &g_aModuleCount, 0},
    {&createWithContext, &secondName, &secondServices, &cppo::createOneInstanceComponentFactory,
     nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

TEST(ComponentEntryHelpers, WriteInfoCreatesTheServiceKeysInOrder)
{
    std::vector<OUString> aLog;
    orv::Reference<registry::XRegistryKey> xRoot(new RecordingKey(aLog, OUString(), false));
    EXPECT_TRUE(cppo::component_writeInfoHelper(nullptr, xRoot.get(), g_aEntries));
    // Each row gives its SERVICES key first and then one key per service, in table order: 1 + 2
    // keys for the first row and 1 + 1 for the second, five in all.
    EXPECT_EQ((std::vector<OUString>{
                  u"/test.impl.First/ORV/SERVICES", u"/test.impl.First/ORV/SERVICES/test.A",
                  u"/test.impl.First/ORV/SERVICES/test.B", u"/test.impl.Second/ORV/SERVICES",
                  u"/test.impl.Second/ORV/SERVICES/test.C"}),
              aLog);
}

TEST(ComponentEntryHelpers, WriteInfoReportsFailure)
{
    std::vector<OUString> aLog;
    orv::Reference<registry::XRegistryKey> xReadOnly(new RecordingKey(aLog, OUString(), true));
    // createKey throws InvalidRegistryException here; the helper must catch it and answer false,
    // as it also must for a null key.
    EXPECT_FALSE(cppo::component_writeInfoHelper(nullptr, xReadOnly.get(), g_aEntries));
    EXPECT_FALSE(cppo::component_writeInfoHelper(nullptr, nullptr, g_aEntries));
}

TEST(ComponentEntryHelpers, GetFactoryAnswersTheMatchingRowAcquired)
{
    EXPECT_EQ(nullptr,
              cppo::component_getFactoryHelper("test.impl.Unknown", nullptr, nullptr, g_aEntries));
    void* p = cppo::component_getFactoryHelper("test.impl.Second", nullptr, nullptr, g_aEntries);
    ASSERT_NE(nullptr, p);
    // The caller owns the reference it was handed.
    orv::Reference<orv::XInterface> xFactory(static_cast<orv::XInterface*>(p), SAL_NO_ACQUIRE);
    orv::Reference<lang::XServiceInfo> xInfo(xFactory, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_EQ(u"test.impl.Second", xInfo->getImplementationName());
    EXPECT_EQ(secondServices(), xInfo->getSupportedServiceNames());
    orv::Reference<lang::XSingleComponentFactory> xCreate(xFactory, orv::QUERY);
    ASSERT_TRUE(xCreate.is());
    orv::Reference<orv::XInterface> xOne = xCreate->createInstanceWithContext({});
    // xOne is held while the second object is requested, so equality is certain only if the row's
    // one-instance maker was used; the single maker would give two objects.
    EXPECT_TRUE(xOne == xCreate->createInstanceWithContext({}))
        << "the row's factory maker is used";
}

// The service manager a library of the older factory kind is handed; nothing is asked of it.
class NoServices : public cppo::WeakImplHelper<lang::XMultiServiceFactory>
{
public:
    orv::Reference<orv::XInterface> createInstance(const OUString&) override { return {}; }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString&, const orv::Sequence<orv::Any>&) override
    {
        return {};
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }
};

TEST(ComponentEntryHelpers, ServiceManagerFactoriesAnswerOnlyTheirNameWithAServiceManager)
{
    orv::Reference<lang::XMultiServiceFactory> xManager(new NoServices);
    const struct
    {
        const char* name;
        cppo::ServiceManagerFactoryMaker pMaker;
        bool bOneInstance;
    } aCases[] = {
        {"single", &cppo::createSingleFactory, false},
        {"one instance", &cppo::createOneInstanceFactory, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.name);
        // Fixes everything except the name and the service manager, so each check below changes
        // just the input it is about.
        const auto get = [&](const char* pName, lang::XMultiServiceFactory* pManager)
        {
            return cppo::component_getServiceManagerFactoryHelper(
                pName, pManager, g_aImplName, c.pMaker, &createWithServiceManager, g_aServices);
        };
        EXPECT_EQ(nullptr, get("test.impl.Service", nullptr));
        EXPECT_EQ(nullptr, get(nullptr, xManager.get()));
        // One character short and, on the next line, one too many: only the complete name may
        // match, not a prefix in either direction.
        EXPECT_EQ(nullptr, get("test.impl.Servic", xManager.get()));
        EXPECT_EQ(nullptr, get("test.impl.Service2", xManager.get()));
        void* p = get("test.impl.Service", xManager.get());
        ASSERT_NE(nullptr, p);
        // The helper returns a pointer that already carries a count; SAL_NO_ACQUIRE takes that
        // count over, where a normal construction would add a second one and leak the factory.
        orv::Reference<orv::XInterface> xFactory(static_cast<orv::XInterface*>(p), SAL_NO_ACQUIRE);
        orv::Reference<lang::XServiceInfo> xInfo(xFactory, orv::QUERY_THROW);
        EXPECT_EQ(g_aImplName, xInfo->getImplementationName());
        EXPECT_EQ(g_aServices, xInfo->getSupportedServiceNames());
        orv::Reference<orv::XInterface> xFirst = createOld(xFactory, nullptr);
        ASSERT_TRUE(xFirst.is());
        // xFirst is still held, so the one-instance kind must answer the same object again.
        EXPECT_EQ(c.bOneInstance, xFirst == createOld(xFactory, nullptr));
    }
}

TEST(ComponentEntryHelpers, WriteServicesCreatesTheKeysOrReportsFailure)
{
    std::vector<OUString> aLog;
    orv::Reference<registry::XRegistryKey> xRoot(new RecordingKey(aLog, OUString(), false));
    EXPECT_TRUE(cppo::component_writeServicesHelper(xRoot.get(), g_aImplName, g_aServices));
    // One SERVICES key for the implementation, then one key for each of the two services in the
    // order of g_aServices.
    EXPECT_EQ((std::vector<OUString>{u"/test.impl.Service/ORV/SERVICES",
                                     u"/test.impl.Service/ORV/SERVICES/test.Primary",
                                     u"/test.impl.Service/ORV/SERVICES/test.Secondary"}),
              aLog);
    // The same log can be reused because the read-only key throws before it records anything.
    orv::Reference<registry::XRegistryKey> xReadOnly(new RecordingKey(aLog, OUString(), true));
    EXPECT_FALSE(cppo::component_writeServicesHelper(xReadOnly.get(), g_aImplName, g_aServices));
    EXPECT_FALSE(cppo::component_writeServicesHelper(nullptr, g_aImplName, g_aServices));
}

} // namespace
