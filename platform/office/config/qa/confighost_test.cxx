// The configuration provider as the office host registers it.

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using orv::Any;
using orv::Reference;
using rtl::OUString;

// An office context is built over a temporary configuration directory, and its service manager is
// asked for the configuration provider by service name. The provider must come from the registered
// implementation and must read the default written here, which shows that the directory in
// OfficeSetup reaches it. The defaults file has to exist before the node is opened, and the
// context is disposed of before the directory goes.
TEST(ConfigurationInTheOffice, ServiceManagerMakesTheProvider)
{
    // The process id keeps parallel runs apart; whatever an earlier run with the same id left
    // behind is removed first.
    fs::path dir = fs::temp_directory_path() / ("confighost-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "defaults");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // context is created.
    std::ofstream(dir / "defaults" / "org.lumivex.Office.Canvas.qcd")
        << "<config root=\"org.lumivex.Office.Canvas\">\n"
           "  <prop name=\"ForceSafeServiceImpl\" type=\"boolean\">false</prop>\n"
           "</config>\n";

    office::OfficeSetup setup;
    setup.configuration = OUString::fromUtf8(dir.string());
    Reference<orv::XComponentContext> context = office::createOfficeContext(setup);
    ASSERT_TRUE(context.is());
    Reference<lang::XMultiComponentFactory> manager = context->getServiceManager();
    Reference<lang::XMultiServiceFactory> provider(
        manager->createInstanceWithContext(
            OUString(u"com.tav.quor.configuration.ConfigurationProvider"), context),
        orv::QUERY);
    ASSERT_TRUE(provider.is());
    EXPECT_EQ(Reference<lang::XServiceInfo>(provider, orv::QUERY)->getImplementationName(),
              OUString(u"com.tav.quor.comp.configuration.ConfigurationProvider"));

    // The provider takes its arguments as anys, so the PropertyValue with the path is itself
    // wrapped in one.
    Any arg(beans::PropertyValue(OUString(u"nodepath"), 0,
                                 Any(OUString(u"/org.lumivex.Office.Canvas")),
                                 beans::PropertyState_DIRECT_VALUE));
    Reference<container::XNameAccess> canvas(
        provider->createInstanceWithArguments(
            OUString(u"com.tav.quor.configuration.ConfigurationAccess"),
            orv::Sequence<Any>(&arg, 1)),
        orv::QUERY);
    ASSERT_TRUE(canvas.is());
    EXPECT_TRUE(canvas->getByName(OUString(u"ForceSafeServiceImpl")) == Any(false));

    // Disposing comes first so that the office lets go of its components while their files still
    // exist.
    Reference<lang::XComponent>(context, orv::QUERY)->dispose();
    fs::remove_all(dir);
}
