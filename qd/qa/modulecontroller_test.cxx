// The module controller creates the factories named in the office's configuration for a
// resource URL, once while they live, and starts the configured start-up services.
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <office/bootstrap.hxx>
#include <orv/WeakReference.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;

namespace
{
// What the fake services saw: "created <service> with <argument kind>".
std::vector<std::string> g_aLog;
// The services keep themselves alive here, as real ones do by registering somewhere.
std::vector<orv::Reference<orv::XInterface>> g_aAlive;

// Stands in for the factories and start-up services that the controller creates. Its label is
// fixed when it is built, but nothing is logged until initialize runs, so one log line proves both
// creation and initialisation. Since initialize also stores a reference in g_aAlive, the object
// outlives its creator's reference until that vector is cleared.
class FakeService : public cppo::WeakImplHelper<lang::XInitialization>
{
public:
    explicit FakeService(std::string sName) : msName(std::move(sName)) {}
    void initialize(const orv::Sequence<orv::Any>& aArgs) override
    {
        orv::Reference<orv::XInterface> x;
        // The length is tested before the element is read, so an empty list is not indexed. A
        // single argument that holds a null reference also counts as no controller and logs
        // "without".
        const bool bController = aArgs.getLength() == 1 && (aArgs[0] >>= x) && x.is();
        g_aLog.push_back("created " + msName + (bController ? " with controller" : " without"));
        // The cast names one base, because the class reaches XInterface by more than one path and
        // a direct conversion would be ambiguous.
        g_aAlive.push_back(static_cast<cppo::OWeakObject*>(this));
    }

private:
    std::string msName;
};

// TaskPane is listed under both A and B, so the reading order decides which factory serves it.
// test.Missing stands between two services that SetUp registers, so test.Startup2 is reached only
// if a failed creation does not end the loop.
const char DEFAULTS[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config root="org.lumivex.Office.Brevant">
  <template name="Resource">
    <prop name="URL" type="string"/>
  </template>
  <template name="Factory">
    <prop name="ServiceName" type="string"/>
    <set name="ResourceList" template="Resource"/>
  </template>
  <template name="Service">
    <prop name="ServiceName" type="string"/>
  </template>
  <group name="MultiPaneGUI">
    <group name="Framework">
      <set name="ResourceFactories" template="Factory">
        <node name="A">
          <prop name="ServiceName">test.PaneFactory</prop>
          <set name="ResourceList">
            <node name="1"><prop name="URL">private:resource/pane/CenterPane</prop></node>
            <node name="2"><prop name="URL">private:resource/pane/RightPane</prop></node>
            <node name="3"><prop name="URL">private:resource/view/TaskPane</prop></node>
          </set>
        </node>
        <node name="B">
          <prop name="ServiceName">test.ViewFactory</prop>
          <set name="ResourceList">
            <node name="1"><prop name="URL">private:resource/view/TaskPane</prop></node>
          </set>
        </node>
      </set>
      <set name="StartupServices" template="Service">
        <node name="1"><prop name="ServiceName">test.Startup</prop></node>
        <node name="2"><prop name="ServiceName">test.Missing</prop></node>
        <node name="3"><prop name="ServiceName">test.Startup2</prop></node>
      </set>
    </group>
  </group>
</config>
)";

class ModuleControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both vectors are globals that outlive a fixture; leftovers of an earlier test would
        // spoil this one's expected log and keep old objects alive.
        g_aLog.clear();
        g_aAlive.clear();
        mpTempDir = std::make_unique<quortest::TempDir>("qd-modulectl");
        maDir = mpTempDir->path();
        fs::create_directories(maDir / "defaults");
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // written before createOfficeContext is given the directory.
        std::ofstream(maDir / "defaults" / "org.lumivex.Office.Brevant.qcd") << DEFAULTS;
        office::OfficeSetup aSetup;
        aSetup.components = {OUString(u"libpdmodule.so")};
        aSetup.configuration = OUString::fromUtf8(maDir.string());
        mxContext = office::createOfficeContext(aSetup);
        const orv::Reference<com::tav::quor::container::XSet> xSet(mxContext->getServiceManager(),
                                                                   orv::QUERY_THROW);
        // The lambda reads g_sCreating when an object is made, not when its factory is inserted
        // here, so the log shows the label set last and not the service name. test.Missing gets no
        // factory.
        for (const char* pName :
             {"test.PaneFactory", "test.ViewFactory", "test.Startup", "test.Startup2"})
            xSet->insert(orv::Any(cppo::createSingleComponentFactory(
                [](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
                { return static_cast<cppo::OWeakObject*>(new FakeService(g_sCreating)); },
                OUString::createFromAscii(pName) + u".impl", {OUString::createFromAscii(pName)})));
    }
    // The order matters: the fakes are released while the context still works, then the context is
    // disposed and dropped, and the directory it was configured from goes last.
    void TearDown() override
    {
        g_aAlive.clear();
        if (orv::Reference<lang::XComponent> x{mxContext, orv::QUERY}; x.is())
            x->dispose();
        mxContext.clear();
        mpTempDir.reset();
    }
    // The last query does not throw: a service without the interface gives an empty reference,
    // which is why the tests assert is() before they use the result.
    orv::Reference<dfw::XModuleController> create(bool bWithController)
    {
        orv::Sequence<orv::Any> aArgs;
        if (bWithController)
        {
            aArgs = orv::Sequence<orv::Any>(1);
            // Any interface reference can play the controller. create does not initialise this
            // object, so "frame" is not logged here.
            aArgs.getArray()[0] <<= orv::Reference<orv::XInterface>(
                static_cast<cppo::OWeakObject*>(new FakeService("frame")));
        }
        const orv::Reference<lang::XMultiServiceFactory> xFactory(mxContext->getServiceManager(),
                                                                  orv::QUERY_THROW);
        return orv::Reference<dfw::XModuleController>(
            xFactory->createInstanceWithArguments(
                u"com.tav.quor.drawing.framework.ModuleController", aArgs),
            orv::QUERY);
    }
    // Label for the objects made next, to be set before the call that makes them. It is static
    // because the lambda in SetUp captures nothing.
    static std::string g_sCreating;
    std::unique_ptr<quortest::TempDir> mpTempDir;
    fs::path maDir;
    orv::Reference<orv::XComponentContext> mxContext;
};
std::string ModuleControllerTest::g_sCreating;
} // namespace

TEST_F(ModuleControllerTest, FactoriesOnDemandOnceWhileTheyLive)
{
    // Set before create, since the start-up services are made during that call. Both take this
    // label, hence two equal lines in the log.
    g_sCreating = "startup";
    const orv::Reference<dfw::XModuleController> x = create(true);
    ASSERT_TRUE(x.is());
    // Both start-up services, with the frame controller; the missing one does not stop them.
    EXPECT_EQ(g_aLog, (std::vector<std::string>{"created startup with controller",
                                                "created startup with controller"}));
    g_aLog.clear();

    g_sCreating = "pane factory";
    // This makes the factory of entry A, which then stays in g_aAlive. RightPane is in the same
    // entry and finds it living, so three requests leave one line.
    x->requestResource(u"private:resource/pane/CenterPane");
    x->requestResource(u"private:resource/pane/RightPane"); // same factory: not again
    x->requestResource(u"private:resource/pane/Unknown");   // ignored
    EXPECT_EQ(g_aLog, (std::vector<std::string>{"created pane factory with controller"}));
    g_aLog.clear();

    // Once everybody has let the factory go, the next request makes it again.
    g_aAlive.clear();
    // Emptying g_aAlive frees the factory only if the controller holds no counted reference to it;
    // a second creation shows that it does not.
    x->requestResource(u"private:resource/pane/RightPane");
    EXPECT_EQ(g_aLog, (std::vector<std::string>{"created pane factory with controller"}));
    g_aLog.clear();

    // A URL listed under two entries belongs to the one read last.
    g_sCreating = "view factory";
    // The pane factory made just before is still in g_aAlive. Were TaskPane served by entry A,
    // nothing new would be created and the log would stay empty.
    x->requestResource(u"private:resource/view/TaskPane");
    EXPECT_EQ(g_aLog, (std::vector<std::string>{"created view factory with controller"}));
}

TEST_F(ModuleControllerTest, WithoutInitialisationNoControllerAndNoStartupServices)
{
    g_sCreating = "pane factory";
    const orv::Reference<dfw::XModuleController> x = create(false);
    ASSERT_TRUE(x.is());
    // The configuration still names the start-up services, so an empty log shows that creating the
    // controller without arguments does not start them.
    EXPECT_TRUE(g_aLog.empty());
    x->requestResource(u"private:resource/pane/CenterPane");
    EXPECT_EQ(g_aLog, (std::vector<std::string>{"created pane factory without"}));
}
