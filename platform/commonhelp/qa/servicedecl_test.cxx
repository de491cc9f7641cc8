// The service declaration: its service list, its factory passing arguments, its registration.
#include <comphelper/servicedecl.hxx>

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;
namespace service_decl = comphelper::service_decl;

// The argument count of the last create call; -1 means that create has not run yet.
sal_Int32 g_nLastArguments = -1;

// Gives the made object an interface of its own besides the service information, so a test can
// query for it. The methods return nothing because the tests do not call them on this object.
class Plain : public cppo::WeakImplHelper<lang::XSingleComponentFactory>
{
public:
    orv::Reference<orv::XInterface>
    createInstanceWithContext(const orv::Reference<orv::XComponentContext>&) override
    {
        return {};
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArgumentsAndContext(const orv::Sequence<orv::Any>&,
                                          const orv::Reference<orv::XComponentContext>&) override
    {
        return {};
    }
};

// The declaration needs create's address and create needs the declaration, so it is announced
// first. A const object at namespace level needs extern for this; without it the line would be a
// definition.
extern const service_decl::ServiceDecl g_aDecl;

orv::Reference<orv::XInterface> create(const orv::Sequence<orv::Any>& rArguments,
                                       const orv::Reference<orv::XComponentContext>&)
{
    g_nLastArguments = rArguments.getLength();
    // The object has several bases that lead to XInterface; the cast to OWeakObject picks one, as
    // the conversion to the return type would be ambiguous otherwise.
    return static_cast<cppo::OWeakObject*>(new service_decl::ServiceImpl<Plain>(g_aDecl));
}

// The doubled and the trailing semicolon leave empty pieces between and after the two names, which
// must not be counted.
const service_decl::ServiceDecl g_aDecl(&create, "test.Impl", "test.One;;test.Two;");

} // namespace

TEST(ServiceDecl, ListsItsServicesAndAnswersOnlyItsName)
{
    const orv::Sequence<OUString> aNames = g_aDecl.getSupportedServiceNames();
    ASSERT_EQ(aNames.getLength(), 2) << "empty names between separators are no services";
    EXPECT_EQ(aNames[0], OUString(u"test.One"));
    EXPECT_EQ(aNames[1], OUString(u"test.Two"));
    EXPECT_TRUE(g_aDecl.supportsService(u"test.Two"));
    // A name has to equal one whole entry, so the joined text is no service although both parts
    // are.
    EXPECT_FALSE(g_aDecl.supportsService(u"test.One;test.Two"));
    EXPECT_EQ(g_aDecl.getFactory("test.Other"), nullptr);
    EXPECT_EQ(g_aDecl.getFactory(nullptr), nullptr);

    // With a comma given as separator the same splitting yields "a" and "b".
    const service_decl::ServiceDecl aComma(&create, "test.Impl", "a,b", ',');
    EXPECT_EQ(aComma.getSupportedServiceNames().getLength(), 2);
}

TEST(ServiceDecl, FactoryPassesArgumentsAndObjectsDescribeThemselves)
{
    // getFactory hands over a reference that is already acquired. SAL_NO_ACQUIRE takes it as it
    // is; a second acquire would keep the factory from ever being freed.
    orv::Reference<lang::XSingleComponentFactory> xFactory(
        static_cast<lang::XSingleComponentFactory*>(g_aDecl.getFactory("test.Impl")),
        SAL_NO_ACQUIRE);
    ASSERT_TRUE(xFactory.is());
    orv::Reference<lang::XServiceInfo> xMade(xFactory->createInstanceWithArgumentsAndContext(
                                                 {orv::Any(sal_Int32(1)), orv::Any(true)}, {}),
                                             orv::QUERY_THROW);
    EXPECT_EQ(g_nLastArguments, 2);
    // Plain knows no name or services; these answers come from the declaration that create passed
    // to ServiceImpl.
    EXPECT_EQ(xMade->getImplementationName(), OUString(u"test.Impl"));
    EXPECT_TRUE(xMade->supportsService(u"test.One"));
    EXPECT_EQ(xMade->getSupportedServiceNames().getLength(), 2);
    orv::Reference<lang::XSingleComponentFactory> xAlsoFactory(xMade, orv::QUERY);
    EXPECT_TRUE(xAlsoFactory.is()) << "the object keeps its own interfaces";

    // The call without arguments runs the same create function with an empty sequence; the count
    // going from 2 to 0 shows that it ran again.
    xFactory->createInstanceWithContext({});
    EXPECT_EQ(g_nLastArguments, 0);
    orv::Reference<lang::XServiceInfo> xFactoryInfo(xFactory, orv::QUERY_THROW);
    EXPECT_EQ(xFactoryInfo->getImplementationName(), OUString(u"test.Impl"));
    EXPECT_TRUE(g_aDecl.writeInfo(nullptr)) << "no registry key: nothing to write";
}
