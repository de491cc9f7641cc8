// The naming service as the office reaches it.

#include <office/bootstrap.hxx>
#include <office/componententry.h>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XNamingService.hxx>
#include <osl/module.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{

class NamingServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        setup.components.push_back(u"libnamedirectory.so");
        m_xContext = office::createOfficeContext(setup);
    }
    void TearDown() override
    {
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    orv::Reference<orv::XNamingService> create()
    {
        return orv::Reference<orv::XNamingService>(
            m_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.orv.NamingService", m_xContext),
            orv::QUERY_THROW);
    }

    orv::Reference<orv::XComponentContext> m_xContext;
};

} // namespace

TEST_F(NamingServiceTest, NamesItsImplementationAndService)
{
    orv::Reference<lang::XServiceInfo> xInfo(create(), orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.comp.stoc.NamingService"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.orv.NamingService"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.orv.namingservice"));
    ASSERT_EQ(xInfo->getSupportedServiceNames().getLength(), 1);
}

TEST_F(NamingServiceTest, StoresFindsReplacesAndDrops)
{
    orv::Reference<orv::XNamingService> xNames = create();
    orv::Reference<orv::XInterface> a(create(), orv::QUERY_THROW), b(create(), orv::QUERY_THROW);

    EXPECT_FALSE(xNames->findObject(u"QuorOffice.ServiceManager").is());
    xNames->storeObject(u"QuorOffice.ServiceManager", a);
    xNames->storeObject(u"QuorOffice.ServiceManager", b);
    EXPECT_TRUE(xNames->findObject(u"QuorOffice.ServiceManager") == b) << "the second replaces";
    EXPECT_FALSE(xNames->findObject(u"quoroffice.servicemanager").is()) << "case counts";
    EXPECT_FALSE(xNames->findObject(u"QuorOffice.ServiceManage").is());

    xNames->storeObject(u"empty", {});
    EXPECT_FALSE(xNames->findObject(u"empty").is());

    orv::Reference<orv::XInterface> xFound = xNames->findObject(u"QuorOffice.ServiceManager");
    xNames->dropObject(u"QuorOffice.ServiceManager");
    EXPECT_FALSE(xNames->findObject(u"QuorOffice.ServiceManager").is());
    EXPECT_TRUE(xFound == b) << "a found reference outlives its entry";
    xNames->dropObject(u"QuorOffice.ServiceManager");
    xNames->dropObject(u"never stored");
}

TEST_F(NamingServiceTest, InstancesAreIndependent)
{
    orv::Reference<orv::XNamingService> xOne = create(), xTwo = create();
    xOne->storeObject(u"x", xTwo);
    EXPECT_TRUE(xOne->findObject(u"x").is());
    EXPECT_FALSE(xTwo->findObject(u"x").is());
}

TEST_F(NamingServiceTest, ManyThreadsUseOneInstance)
{
    orv::Reference<orv::XNamingService> xNames = create();
    orv::Reference<orv::XInterface> xObject(create(), orv::QUERY_THROW);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&, t]
            {
                const OUString aName = u"name" + OUString::number(t);
                for (int i = 0; i < 2000; ++i)
                {
                    xNames->storeObject(aName, xObject);
                    EXPECT_TRUE(xNames->findObject(aName) == xObject);
                    xNames->dropObject(aName);
                }
                xNames->storeObject(aName, xObject);
            });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(xNames->findObject(u"name" + OUString::number(t)) == xObject);
}

TEST_F(NamingServiceTest, TheLibraryMayUnloadOnlyWhenNoInstanceLives)
{
    osl::Module aLibrary(u"libnamedirectory.so");
    ASSERT_TRUE(aLibrary.is()) << osl::Module::getLastError();
    auto canUnload =
        reinterpret_cast<component_canUnloadFunc>(aLibrary.getFunctionSymbol(COMPONENT_CANUNLOAD));
    ASSERT_NE(canUnload, nullptr);
    {
        orv::Reference<orv::XNamingService> xNames = create();
        EXPECT_FALSE(canUnload(nullptr));
    }
    // The factory the service manager keeps counts too; disposing the office lets it go.
    orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    EXPECT_TRUE(canUnload(nullptr));
}
