// The office loads the presentation module's library by name, as it loads every component.
#include <officefixture.hxx>

#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/drawing/XSlideSorterBase.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

#include <gtest/gtest.h>

class PresentationComponent : public officetest::OfficeFixture
{
};

TEST_F(PresentationComponent, OfficeRegistersTheLibrary)
{
    ASSERT_NO_FATAL_FAILURE(StartOffice({rtl::OUString(u"libpdmodule.so")}));
    ASSERT_TRUE(m_xContext.is());
    EXPECT_TRUE(ServiceFactory().is());
}

TEST_F(PresentationComponent, OffersTheDrawingFrameworkByServiceName)
{
    namespace orv = com::tav::quor::orv;
    namespace dfw = com::tav::quor::drawing::framework;
    using rtl::OUString;
    ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"libpdmodule.so")}));

    // A resource id initialised with a view URL and its pane.
    orv::Sequence<orv::Any> aURLs(2);
    aURLs.getArray()[0] <<= OUString(u"private:resource/view/BrevantView");
    aURLs.getArray()[1] <<= OUString(u"private:resource/pane/CenterPane");
    const orv::Reference<dfw::XResourceId> xId(
        ServiceFactory()->createInstanceWithArguments(u"com.tav.quor.drawing.framework.ResourceId",
                                                      aURLs),
        orv::QUERY);
    ASSERT_TRUE(xId.is());
    EXPECT_EQ(xId->getResourceURL(), OUString(u"private:resource/view/BrevantView"));
    EXPECT_TRUE(xId->hasAnchor());

    const orv::Reference<dfw::XConfiguration> xConf(
        ServiceFactory()->createInstance(u"com.tav.quor.drawing.framework.Configuration"),
        orv::QUERY);
    ASSERT_TRUE(xConf.is());
    xConf->addResource(xId);
    EXPECT_TRUE(xConf->hasResource(xId->clone()));

    // Without its frame controller the controller refuses work, as documented.
    const orv::Reference<dfw::XConfigurationController> xController(
        ServiceFactory()->createInstance(u"com.tav.quor.drawing.framework.ConfigurationController"),
        orv::QUERY);
    ASSERT_TRUE(xController.is());
    EXPECT_THROW(xController->hasPendingRequests(), orv::RuntimeException);
    const orv::Reference<com::tav::quor::lang::XComponent> xComponent(xController, orv::QUERY);
    ASSERT_TRUE(xComponent.is());
    xComponent->dispose();
}

TEST_F(PresentationComponent, OffersTheFactoriesByServiceName)
{
    namespace orv = com::tav::quor::orv;
    namespace dfw = com::tav::quor::drawing::framework;
    ASSERT_NO_FATAL_FAILURE(StartOffice({rtl::OUString(u"libpdmodule.so")}));
    for (const char16_t* pService : {u"com.tav.quor.drawing.framework.BasicToolBarFactory",
                                     u"com.tav.quor.drawing.framework.BasicPaneFactory",
                                     u"com.tav.quor.drawing.framework.BasicViewFactory",
                                     u"com.tav.quor.drawing.framework.TaskPanelFactory"})
    {
        SCOPED_TRACE(rtl::OUString(pService).toUtf8().getStr());
        const orv::Reference<dfw::XResourceFactory> xFactory(
            ServiceFactory()->createInstance(pService), orv::QUERY);
        ASSERT_TRUE(xFactory.is());
        EXPECT_TRUE(
            orv::Reference<com::tav::quor::lang::XInitialization>(xFactory, orv::QUERY).is());
        orv::Reference<com::tav::quor::lang::XComponent>(xFactory, orv::QUERY_THROW)->dispose();
    }
    // The presentation factory comes through its provider, which is initialised only.
    const orv::Reference<com::tav::quor::lang::XInitialization> xProvider(
        ServiceFactory()->createInstance(
            u"com.tav.quor.drawing.framework.PresentationFactoryProvider"),
        orv::QUERY);
    ASSERT_TRUE(xProvider.is());
    xProvider->initialize({});
}

TEST_F(PresentationComponent, OffersTheSlideSorterByServiceName)
{
    namespace orv = com::tav::quor::orv;
    ASSERT_NO_FATAL_FAILURE(StartOffice({rtl::OUString(u"libpdmodule.so")}));
    const orv::Reference<com::tav::quor::drawing::XSlideSorterBase> xSorter(
        ServiceFactory()->createInstance(u"com.tav.quor.drawing.SlideSorter"), orv::QUERY);
    ASSERT_TRUE(xSorter.is());
    // Without a window it has no slide sorter: the documented defaults.
    EXPECT_TRUE(xSorter->getIsOrientationVertical());
    EXPECT_FALSE(xSorter->getIsShowSelection());
    const orv::Reference<com::tav::quor::lang::XInitialization> xInit(xSorter, orv::QUERY);
    ASSERT_TRUE(xInit.is());
    EXPECT_THROW(xInit->initialize({}), orv::RuntimeException);
    orv::Reference<com::tav::quor::lang::XComponent>(xSorter, orv::QUERY_THROW)->dispose();
    EXPECT_THROW(xSorter->getIsShowSelection(), com::tav::quor::lang::DisposedException);
}
