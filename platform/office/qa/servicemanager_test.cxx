// The service manager and context with factories inserted at run time: names, XSet,
// the DefaultContext property, singletons and dispose.

#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <office/servicemanager.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <cppo/compbase.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <functional>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace
{
// Exercises the service manager and its context with factories the tests insert themselves, so no
// component library is needed. The fixture creates a fresh context for each test and keeps its
// manager under three interfaces: for creating with a context, for creating without one, and as a
// set of factories. Thing objects made by those factories reveal through their name whether they
// were initialised, and through this counter whether they were disposed. The counter is shared by
// the whole process, so SetUp has to reset it.
int g_disposed = 0;

// A component object: counts its disposal and remembers its initialisation.
class Thing : public cppo::BaseMutex,
              public cppo::WeakComponentImplHelper<container::XNamed, lang::XInitialization>
{
public:
    // The mutex comes from BaseMutex, which must stay first in the list of bases: bases are
    // constructed in that order, and the helper is handed the mutex here.
    Thing() : WeakComponentImplHelper(m_aMutex) {}
    OUString SAL_CALL getName() override { return m_aName; }
    void SAL_CALL setName(const OUString& name) override { m_aName = name; }
    // Keeps the number of arguments in the name, so a test can read from getName both that
    // initialize was called and with how many arguments: two give "initialized with 2".
    void SAL_CALL initialize(const orv::Sequence<orv::Any>& arguments) override
    {
        m_aName = OUString(u"initialized with ") + OUString::number(arguments.getLength());
    }

private:
    void disposing() override { ++g_disposed; }
    OUString m_aName = u"thing";
};

orv::Reference<orv::XInterface> createThing(const orv::Reference<orv::XComponentContext>&)
{
    // Thing reaches XInterface through more than one base, so a direct conversion would be
    // ambiguous. Going through OWeakObject picks one of them.
    return static_cast<cppo::OWeakObject*>(new Thing);
}

orv::Reference<orv::XInterface>
createThingOldStyle(const orv::Reference<lang::XMultiServiceFactory>&)
{
    return static_cast<cppo::OWeakObject*>(new Thing);
}

// Neither a factory nor a service info.
class Plain : public cppo::WeakImplHelper<container::XNamed>
{
public:
    OUString SAL_CALL getName() override { return u"plain"; }
    void SAL_CALL setName(const OUString&) override {}
};

class ServiceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_disposed = 0;
        m_xContext = office::createOfficeContext({});
        m_xManager = m_xContext->getServiceManager();
        // QUERY_THROW makes a manager that lacks the interface fail here, and not later through an
        // empty reference in some test.
        m_xSet.set(m_xManager, orv::QUERY_THROW);
        m_xFactory.set(m_xManager, orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // A test that has disposed the context itself clears m_xContext, and this check then skips
        // the second dispose.
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }

    // Gives a new factory on each call. A test that later asks for the same factory, or removes
    // it, has to keep the reference.
    orv::Reference<lang::XSingleComponentFactory> thingFactory()
    {
        return cppo::createSingleComponentFactory(
            createThing, u"test.ThingImpl", {OUString(u"test.Thing"), OUString(u"test.Named")});
    }

    static OUString nameOf(const orv::Reference<orv::XInterface>& object)
    {
        orv::Reference<container::XNamed> named(object, orv::QUERY);
        return named.is() ? named->getName() : OUString(u"<none>");
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiComponentFactory> m_xManager;
    orv::Reference<container::XSet> m_xSet;
    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
};
} // namespace

TEST_F(ServiceManagerTest, UnknownNamesGiveNullReferences)
{
    // Every way to create by name is tried, with and without arguments or context, and once with
    // an empty name. An unknown service is reported by an empty reference, not by an exception.
    const std::function<orv::Reference<orv::XInterface>()> creations[] = {
        [&] { return m_xFactory->createInstance(u"no.such.Service"); },
        [&]
        {
            return m_xFactory->createInstanceWithArguments(u"no.such.Service",
                                                           {orv::makeAny(sal_Int32(1))});
        },
        [&] { return m_xManager->createInstanceWithContext(u"no.such.Service", m_xContext); },
        [&] {
            return m_xManager->createInstanceWithArgumentsAndContext(u"no.such.Service", {},
                                                                     m_xContext);
        },
        [&] { return m_xFactory->createInstance(OUString()); },
    };
    for (const auto& create : creations)
        EXPECT_FALSE(create().is());
}

TEST_F(ServiceManagerTest, InsertedFactoriesCreateByServiceOrImplementationName)
{
    auto factory = thingFactory();
    m_xSet->insert(orv::makeAny(factory));
    EXPECT_TRUE(m_xSet->has(orv::makeAny(factory)));

    // The name is still "thing", which shows that creating without arguments does not call
    // initialize. Otherwise it would read "initialized with 0".
    EXPECT_EQ(nameOf(m_xFactory->createInstance(u"test.Thing")), OUString(u"thing"));
    EXPECT_EQ(nameOf(m_xFactory->createInstance(u"test.ThingImpl")), OUString(u"thing"));
    // Asks for the second of the factory's two service names, with two arguments, which must both
    // reach initialize.
    EXPECT_EQ(
        nameOf(m_xManager->createInstanceWithArgumentsAndContext(
            u"test.Named", {orv::makeAny(sal_Int32(1)), orv::makeAny(sal_Int32(2))}, m_xContext)),
        OUString(u"initialized with 2"));

    auto names = m_xFactory->getAvailableServiceNames();
    EXPECT_NE(std::find(names.begin(), names.end(), OUString(u"test.Named")), names.end());

    bool enumerated = false;
    // Collects with |= because the set may hold other factories too: one match is enough, wherever
    // it comes. Both sides are compared as XInterface, which is what object identity is defined
    // on.
    for (auto e = m_xSet->createEnumeration(); e->hasMoreElements();)
        enumerated |= orv::Reference<orv::XInterface>(e->nextElement(), orv::QUERY) == factory;
    EXPECT_TRUE(enumerated);
    EXPECT_TRUE(m_xSet->hasElements());

    m_xSet->remove(orv::makeAny(factory));
    EXPECT_FALSE(m_xSet->has(orv::makeAny(factory)));
    // Removing the factory also takes its names away, so the service is as unknown as in the test
    // above.
    EXPECT_FALSE(m_xFactory->createInstance(u"test.Thing").is());
}

TEST_F(ServiceManagerTest, SingleServiceFactoriesGetTheArguments)
{
    // The creation function behind this factory takes a service factory instead of a component
    // context. The manager has to serve this kind too, by service name and by implementation name.
    m_xSet->insert(orv::makeAny(cppo::createSingleFactory(
        m_xFactory, u"test.OldThingImpl", createThingOldStyle, {OUString(u"test.OldThing")})));
    EXPECT_EQ(nameOf(m_xFactory->createInstance(u"test.OldThing")), OUString(u"thing"));
    EXPECT_EQ(nameOf(m_xFactory->createInstanceWithArguments(u"test.OldThingImpl",
                                                             {orv::makeAny(OUString(u"a"))})),
              OUString(u"initialized with 1"));
}

TEST_F(ServiceManagerTest, TheSetRefusesWhatIsNoFactoryOrAlreadyThere)
{
    auto factory = thingFactory();
    m_xSet->insert(orv::makeAny(factory));
    // The same reference again is refused as a duplicate, while a number, an empty Any and an
    // object that is no factory are refused as bad arguments.
    EXPECT_THROW(m_xSet->insert(orv::makeAny(factory)), container::ElementExistException);
    EXPECT_THROW(m_xSet->insert(orv::makeAny(sal_Int32(3))), lang::IllegalArgumentException);
    EXPECT_THROW(m_xSet->insert(orv::Any()), lang::IllegalArgumentException);
    orv::Reference<container::XNamed> plain(new Plain);
    EXPECT_THROW(m_xSet->insert(orv::makeAny(plain)), lang::IllegalArgumentException);
    // An object that could be an element but is not in the set gives NoSuchElementException. A
    // number could not be one and gives IllegalArgumentException, while has() just answers false
    // for it.
    EXPECT_THROW(m_xSet->remove(orv::makeAny(plain)), container::NoSuchElementException);
    EXPECT_THROW(m_xSet->remove(orv::makeAny(sal_Int32(3))), lang::IllegalArgumentException);
    EXPECT_FALSE(m_xSet->has(orv::makeAny(sal_Int32(3))));
}

TEST_F(ServiceManagerTest, DefaultContextIsAReadOnlyProperty)
{
    orv::Reference<beans::XPropertySet> properties(m_xManager, orv::QUERY_THROW);
    orv::Reference<orv::XComponentContext> value(properties->getPropertyValue(u"DefaultContext"),
                                                 orv::QUERY);
    // The property must lead back to the very context the manager was created with, not to an
    // equal one.
    EXPECT_TRUE(value == m_xContext);

    auto info = properties->getPropertySetInfo();
    ASSERT_TRUE(info->hasPropertyByName(u"DefaultContext"));
    beans::Property property = info->getPropertyByName(u"DefaultContext");
    EXPECT_TRUE(property.Attributes & beans::PropertyAttribute::READONLY);
    EXPECT_EQ(property.Type, orv::typeOf<orv::Reference<orv::XComponentContext>>());
    EXPECT_FALSE(info->hasPropertyByName(u"Other"));
    EXPECT_THROW(info->getPropertyByName(u"Other"), beans::UnknownPropertyException);

    // Writing fails differently for the two names: the known one is vetoed because it is
    // read-only, the unknown one is reported as unknown.
    EXPECT_THROW(properties->setPropertyValue(u"DefaultContext", orv::Any()),
                 beans::PropertyVetoException);
    EXPECT_THROW(properties->getPropertyValue(u"Other"), beans::UnknownPropertyException);
    EXPECT_THROW(properties->setPropertyValue(u"Other", orv::Any()),
                 beans::UnknownPropertyException);
}

TEST_F(ServiceManagerTest, ServiceManagerDescribesItself)
{
    orv::Reference<lang::XServiceInfo> info(m_xManager, orv::QUERY_THROW);
    EXPECT_EQ(info->getImplementationName(), OUString(u"com.tav.quor.comp.office.ServiceManager"));
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.lang.ServiceManager"));
    // Service names are compared with their case.
    EXPECT_FALSE(info->supportsService(u"com.tav.quor.lang.servicemanager"));
}

TEST_F(ServiceManagerTest, SingletonsAreCreatedOnFirstAccessAndKept)
{
    m_xSet->insert(orv::makeAny(thingFactory()));
    // The calls that add singletons belong to the concrete class, not to the interface, hence the
    // cast. The pointer owns nothing and is good only while m_xContext holds the context.
    auto* context = dynamic_cast<office::ComponentContext*>(m_xContext.get());
    ASSERT_NE(context, nullptr);
    // Three ways to describe a singleton: by a service name the manager can resolve, by a factory
    // of its own, and by a service that nothing implements.
    context->addSingleton(u"test.theThing", u"test.Thing");
    context->addSingletonFactory(u"test.theOtherThing", thingFactory());
    context->addSingleton(u"test.theMissing", u"no.such.Service");

    orv::Any first = m_xContext->getValueByName(u"/singletons/test.theThing");
    ASSERT_TRUE(first.hasValue());
    orv::Reference<orv::XInterface> thing(first, orv::QUERY);
    // A second access must give the same object. Creating a new one each time would make the
    // references differ.
    EXPECT_TRUE(thing == orv::Reference<orv::XInterface>(
                             m_xContext->getValueByName(u"/singletons/test.theThing"), orv::QUERY));
    orv::Reference<orv::XInterface> other(
        m_xContext->getValueByName(u"/singletons/test.theOtherThing"), orv::QUERY);
    EXPECT_TRUE(other.is());
    // Both singletons have the same implementation, yet each name owns a separate object.
    EXPECT_FALSE(other == thing);

    // A singleton that cannot be created looks like an unknown name: the value is empty and
    // nothing is thrown.
    EXPECT_FALSE(m_xContext->getValueByName(u"/singletons/test.theMissing").hasValue());
    EXPECT_FALSE(m_xContext->getValueByName(u"/singletons/test.unknown").hasValue());
    EXPECT_FALSE(m_xContext->getValueByName(u"plain value").hasValue());
    context->setValue(u"plain value", orv::makeAny(sal_Int32(5)));
    EXPECT_EQ(m_xContext->getValueByName(u"plain value").get<sal_Int32>(), 5);

    // Only objects that really exist count as created, so test.theMissing is absent although it
    // was asked for. The expected order is by name, not by creation: theThing was made first but
    // comes second.
    std::vector<OUString> created;
    for (const auto& s : context->singletons())
        if (s.created)
            created.push_back(s.name);
    EXPECT_EQ(created,
              (std::vector<OUString>{OUString(u"test.theOtherThing"), OUString(u"test.theThing")}));
}

TEST_F(ServiceManagerTest, DisposingTheContextDisposesSingletonsAndTheServiceManager)
{
    m_xSet->insert(orv::makeAny(thingFactory()));
    auto* context = dynamic_cast<office::ComponentContext*>(m_xContext.get());
    ASSERT_NE(context, nullptr);
    context->addSingleton(u"test.theThing", u"test.Thing");
    // The access creates the singleton. Without it there would be no Thing to dispose and the
    // count below would stay 0.
    ASSERT_TRUE(m_xContext->getValueByName(u"/singletons/test.theThing").hasValue());

    orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    EXPECT_EQ(g_disposed, 1);
    // After its disposal the context answers with empty values, while the manager, still held
    // through the fixture's references, throws DisposedException.
    EXPECT_FALSE(m_xContext->getServiceManager().is());
    EXPECT_FALSE(m_xContext->getValueByName(u"/singletons/test.theThing").hasValue());
    EXPECT_THROW(m_xFactory->createInstance(u"test.Thing"), lang::DisposedException);
    EXPECT_THROW(m_xSet->insert(orv::makeAny(thingFactory())), lang::DisposedException);
    // Keeps TearDown from disposing the context again.
    m_xContext.clear();
}

TEST_F(ServiceManagerTest, DisposingTheServiceManagerDisposesTheSingletons)
{
    m_xSet->insert(orv::makeAny(thingFactory()));
    auto* context = dynamic_cast<office::ComponentContext*>(m_xContext.get());
    ASSERT_NE(context, nullptr);
    context->addSingleton(u"test.theThing", u"test.Thing");
    ASSERT_TRUE(m_xContext->getValueByName(u"/singletons/test.theThing").hasValue());

    // Only the manager is disposed here, yet the singleton held by the context must go with it.
    // m_xContext stays set, so TearDown then disposes a context whose manager is already gone.
    orv::Reference<lang::XComponent>(m_xManager, orv::QUERY_THROW)->dispose();
    EXPECT_EQ(g_disposed, 1);
    // Caught by hand rather than with EXPECT_THROW because the message is checked too.
    try
    {
        m_xFactory->createInstance(u"test.Thing");
        FAIL() << "a disposed service manager created an object";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ(e.Message, OUString(u"ServiceManager object has already been disposed"));
    }
}
