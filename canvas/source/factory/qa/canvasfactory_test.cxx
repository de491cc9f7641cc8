// The canvas factory as the office reaches it, over the office's configuration: stand-in canvas
// implementations record which of them the factory made.
#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <map>
#include <string>
#include <algorithm>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace util = com::tav::quor::util;
namespace fs = std::filesystem;
using rtl::OUString;

namespace
{
enum class Behaviour
{
    Make,
    ReturnNothing,
    RaiseException,
    RaiseRuntimeException,
};

// One attempt to make an instance, successful or not.
struct Made
{
    std::string sName;
    // Zero when the request came in through createInstanceWithContext, which has no arguments to
    // pass on.
    sal_Int32 nArguments;
};

// A canvas implementation standing in for a real one: made, refused or failing as the test
// says, and logged.
class StandInFactory
    : public cppo::WeakImplHelper<lang::XSingleComponentFactory, lang::XServiceInfo>
{
public:
    StandInFactory(std::string sName, std::vector<OUString> aServices,
                   std::map<std::string, Behaviour>& rBehaviours, std::vector<Made>& rLog)
        : msName(std::move(sName)), maServices(std::move(aServices)), mrBehaviours(rBehaviours),
          mrLog(rLog)
    {
    }
    orv::Reference<orv::XInterface> SAL_CALL
    createInstanceWithContext(const orv::Reference<orv::XComponentContext>& rContext) override
    {
        // Going through the other method keeps the logging and the choice of behaviour in one
        // place for both ways of asking.
        return createInstanceWithArgumentsAndContext({}, rContext);
    }
    orv::Reference<orv::XInterface> SAL_CALL createInstanceWithArgumentsAndContext(
        const orv::Sequence<orv::Any>& rArguments,
        const orv::Reference<orv::XComponentContext>& rContext) override
    {
        // The non-fatal form is needed here: the fatal assertions of googletest return without a
        // value and so only compile in functions returning void.
        EXPECT_TRUE(rContext.is()) << msName;
        // Logged before the behaviour is acted on, so attempts that return nothing or throw show
        // up in tried() as well.
        mrLog.push_back({msName, rArguments.getLength()});
        switch (mrBehaviours[msName])
        {
        case Behaviour::Make:
            return static_cast<cppo::OWeakObject*>(new Named(msName));
        case Behaviour::ReturnNothing:
            return {};
        case Behaviour::RaiseException:
            // A plain Exception is expected to make the factory go on to another implementation,
            // just as an empty result does.
            throw orv::Exception(u"cannot make this canvas here", {});
        case Behaviour::RaiseRuntimeException:
            // A RuntimeException is expected to pass through the factory to the caller, with no
            // further implementation tried.
            throw orv::RuntimeException(u"broken canvas", {});
        }
        // Each enumerator above returns or throws, so this is reached only by a value outside the
        // enumeration. It gives the function a result on that path too.
        return {};
    }
    OUString SAL_CALL getImplementationName() override { return OUString::fromUtf8(msName); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return std::find(maServices.begin(), maServices.end(), rName) != maServices.end();
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return orv::Sequence<OUString>(maServices.data(), sal_Int32(maServices.size()));
    }

    // What the stand-in makes: an object naming its implementation.
    class Named : public cppo::WeakImplHelper<lang::XServiceInfo>
    {
    public:
        explicit Named(const std::string& rName) : msName(rName) {}
        OUString SAL_CALL getImplementationName() override { return OUString::fromUtf8(msName); }
        bool SAL_CALL supportsService(const OUString&) override { return false; }
        orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return {}; }

    private:
        std::string msName;
    };

private:
    std::string msName;
    std::vector<OUString> maServices;
    std::map<std::string, Behaviour>& mrBehaviours;
    std::vector<Made>& mrLog;
};

// One node of the configured service list, turned into text by canvasConfiguration. The two flags
// may be left out of an initializer: {SERVICE, {"A"}, {}, {}} has both marking lists present but
// empty.
struct ServiceEntry
{
    std::string sService;
    std::vector<std::string> aPreferred;
    std::vector<std::string> aAccelerated;
    std::vector<std::string> aAntialiasing;
    // False writes the property as nil, which is not the same as an empty list: the tests expect a
    // service with a nil list to be made by its service name, and one with empty lists to be
    // searched as usual.
    bool bAcceleratedList = true;
    bool bAntialiasingList = true;
};

// Writes one string-list property. The items go in as they are, without escaping, so they must not
// contain characters that mean something in XML; blanks around a name survive, which the test of
// the switches relies on.
std::string listProp(const char* pName, const std::vector<std::string>& rItems, bool bPresent)
{
    // An absent list drops rItems altogether, whatever it holds.
    if (!bPresent)
        return std::string("<prop name=\"") + pName + "\" nil=\"true\"/>";
    // With no items this yields an element without content, the empty list, as opposed to the nil
    // form above.
    std::string s = std::string("<prop name=\"") + pName + "\">";
    for (const std::string& rItem : rItems)
        s += "<it>" + rItem + "</it>";
    return s + "</prop>";
}

// Builds a complete configuration file: the template, the three switches and one node for each
// entry. Safe mode starts off and the other two switches on, so nothing is skipped until a test
// calls setSwitch.
std::string canvasConfiguration(const std::vector<ServiceEntry>& rServices)
{
    std::string s = R"(<?xml version="1.0" encoding="UTF-8"?>
<config root="org.lumivex.Office.Canvas">
  <template name="Impl">
    <prop name="PreferredImplementations" type="string-list"/>
    <prop name="AcceleratedImplementations" type="string-list"/>
    <prop name="AntialiasingImplementations" type="string-list"/>
  </template>
  <prop name="ForceSafeServiceImpl" type="boolean">false</prop>
  <prop name="UseAcceleratedCanvas" type="boolean">true</prop>
  <prop name="UseAntialiasingCanvas" type="boolean">true</prop>
  <set name="CanvasServiceList" template="Impl">
)";
    // Nodes are written in the order of the vector, and the tests check the names offered by index
    // in that same order. The preferred list is always present; only the other two can be nil.
    for (const ServiceEntry& rEntry : rServices)
        s += "<node name=\"" + rEntry.sService + "\">" +
             listProp("PreferredImplementations", rEntry.aPreferred, true) +
             listProp("AcceleratedImplementations", rEntry.aAccelerated, rEntry.bAcceleratedList) +
             listProp("AntialiasingImplementations", rEntry.aAntialiasing,
                      rEntry.bAntialiasingList) +
             "</node>\n";
    return s + "  </set>\n</config>\n";
}

// Also among the services that "direct" supports. When the factory falls back from the configured
// implementations to the service name, the result is therefore "direct" and not nothing.
const char SERVICE[] = "test.rendering.Canvas";

class CanvasFactoryTest : public ::testing::Test
{
protected:
    // Runs after each test, and tests that start several offices call it themselves as well. Those
    // clear m_xContext and m_aDir afterwards, so the checks below pass over them when googletest
    // calls this the last time.
    void TearDown() override
    {
        // The factory holds configuration accesses, which keep the directory's data loaded.
        m_xFactory.clear();
        // The context is empty when start() did not get that far or when the test has already
        // cleared it.
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        // Removed only after the context is disposed, since the office reads its configuration
        // from this directory.
        if (!m_aDir.empty())
            fs::remove_all(m_aDir);
    }

    // An office whose canvas configuration lists rServices (no file at all when bNoFile), with
    // the stand-ins A, B, C, the toolkit canvas and "direct" (which answers the service name)
    // registered.
    void start(const std::vector<ServiceEntry>& rServices, bool bNoFile = false,
               bool bShipped = false)
    {
        // The process id and the test name keep tests running side by side apart. Several calls
        // within one test give the same path, so the directory has to be emptied first.
        m_aDir = fs::temp_directory_path() /
                 ("canvasfactory-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id may have left. Without this, a file from
        // before could turn up in the case that wants no configuration file.
        fs::remove_all(m_aDir);
        fs::create_directories(m_aDir / "defaults");
        // bShipped takes precedence: rServices and bNoFile then have no effect. copy_file throws
        // when its source cannot be read, which ends the test there.
        if (bShipped)
            fs::copy_file(CANVAS_DEFAULTS_QCD,
                          m_aDir / "defaults" / "org.lumivex.Office.Canvas.qcd");
        else if (!bNoFile)
            std::ofstream(m_aDir / "defaults" / "org.lumivex.Office.Canvas.qcd")
                << canvasConfiguration(rServices);
        // The file is complete at this point, because the temporary stream that wrote it was
        // closed at the end of its statement.
        office::OfficeSetup aSetup;
        aSetup.components.push_back(u"libcanvasmaker.so");
        aSetup.configuration = OUString::fromUtf8(m_aDir.string());
        m_xContext = office::createOfficeContext(aSetup);
        orv::Reference<container::XSet> xSet(m_xContext->getServiceManager(), orv::QUERY_THROW);
        // The first four support no service and can only be found by implementation name. "direct"
        // is the reverse case: no list names it, so it is reached through a service name alone.
        const std::pair<const char*, std::vector<OUString>> aStandIns[] = {
            {"A", {}},
            {"B", {}},
            {"C", {}},
            {"com.tav.quor.comp.rendering.Canvas.GUIKIT", {}},
            {"direct", {OUString::fromUtf8(SERVICE), u"com.tav.quor.rendering.Canvas"}},
        };
        for (const auto& [pName, aServices] : aStandIns)
            xSet->insert(orv::Any(orv::Reference<lang::XSingleComponentFactory>(
                new StandInFactory(pName, aServices, m_aBehaviours, m_aLog))));
        m_xFactory.set(m_xContext->getServiceManager()->createInstanceWithContext(
                           u"com.tav.quor.rendering.CanvasFactory", m_xContext),
                       orv::QUERY_THROW);
    }

    // The implementation name of what the factory made for rService, "" for nothing; the
    // stand-ins it tried on the way in m_aLog.
    std::string create(const char* pService = SERVICE)
    {
        // QUERY and not QUERY_THROW: the factory making nothing is a result some tests expect, and
        // it must arrive here as an empty reference.
        orv::Reference<lang::XServiceInfo> xMade(
            m_xFactory->createInstanceWithContext(OUString::fromUtf8(pService), m_xContext),
            orv::QUERY);
        // The result of the conditional is a std::string, so the characters are copied before the
        // temporary they belong to is gone.
        return xMade.is() ? xMade->getImplementationName().toUtf8().getStr() : std::string();
    }
    // Returns the names in the order of the attempts and empties the log, so each check sees only
    // what happened since the one before. Some tests call it just for the emptying.
    std::vector<std::string> tried()
    {
        std::vector<std::string> aNames;
        for (const Made& r : m_aLog)
            aNames.push_back(r.sName);
        m_aLog.clear();
        return aNames;
    }

    // Changes a switch through an update access of its own, obtained from the configuration
    // provider. The factory under test is not told by this method and has to notice the change by
    // itself. Needs a context, so start() must come first.
    void setSwitch(const char16_t* pName, bool bValue)
    {
        orv::Reference<lang::XMultiServiceFactory> xProvider(
            m_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.configuration.ConfigurationProvider", m_xContext),
            orv::QUERY_THROW);
        orv::Reference<container::XNameReplace> xRoot(
            xProvider->createInstanceWithArguments(
                u"com.tav.quor.configuration.ConfigurationUpdateAccess",
                {orv::Any(beans::PropertyValue(u"nodepath", -1,
                                               orv::Any(OUString(u"/org.lumivex.Office.Canvas")),
                                               beans::PropertyState_DIRECT_VALUE))}),
            orv::QUERY_THROW);
        // The new value is first set in this access and then handed on by commitChanges, called on
        // the same object.
        xRoot->replaceByName(pName, orv::Any(bValue));
        orv::Reference<util::XChangesBatch>(xRoot, orv::QUERY_THROW)->commitChanges();
    }

    fs::path m_aDir;
    std::map<std::string, Behaviour> m_aBehaviours;
    std::vector<Made> m_aLog;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiComponentFactory> m_xFactory;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(CanvasFactoryTest, NamesItselfAndItsServices)
{
    // Two services, so that the order of the names offered can be checked and not just their
    // presence.
    start({{SERVICE, {"A"}, {}, {}}, {"test.rendering.Other", {"B"}, {}, {}}});
    orv::Reference<lang::XServiceInfo> xInfo(m_xFactory, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(),
              OUString(u"com.tav.quor.comp.rendering.CanvasFactory"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.rendering.CanvasFactory"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.rendering.Canvas"));
    EXPECT_EQ(xInfo->getSupportedServiceNames().getLength(), 1);

    const orv::Sequence<OUString> aNames = m_xFactory->getAvailableServiceNames();
    ASSERT_EQ(aNames.getLength(), 2);
    EXPECT_EQ(aNames[0], OUString::fromUtf8(SERVICE));
    EXPECT_EQ(aNames[1], OUString(u"test.rendering.Other"));
    // The older factory interface must be available on the same object and offer the same names.
    orv::Reference<lang::XMultiServiceFactory> xOld(m_xFactory, orv::QUERY_THROW);
    EXPECT_TRUE(xOld->getAvailableServiceNames() == aNames);
}

// In each case A comes first but is marked in one of the lists. With the switch off B is expected;
// with it on again, A.
TEST_F(CanvasFactoryTest, SwitchesSkipMarkedImplementationsAndEmptyTheCacheWhenChanged)
{
    const struct
    {
        const char16_t* pSwitch;
        ServiceEntry aEntry;
    } aCases[] = {
        {u"UseAcceleratedCanvas", {SERVICE, {"A", "B", "C"}, {"A"}, {}}},
        {u"UseAntialiasingCanvas", {SERVICE, {"A", "B", "C"}, {}, {"A"}}},
        // Blanks around the names do not count.
        {u"UseAcceleratedCanvas", {SERVICE, {" A ", "\tB", "C"}, {"A  "}, {}}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(OUString(c.pSwitch).toUtf8().getStr());
        start({c.aEntry});
        setSwitch(c.pSwitch, false);
        EXPECT_EQ(create(), "B");
        EXPECT_EQ(tried(), Names{"B"});
        EXPECT_EQ(create(), "B");
        EXPECT_EQ(tried(), Names{"B"}) << "the cached implementation is made directly";
        // B was made last. If it stayed cached across the change, the next create() would give B
        // again; A shows that the list was searched anew from its start.
        setSwitch(c.pSwitch, true);
        EXPECT_EQ(create(), "A");
        EXPECT_EQ(tried(), Names{"A"});
        // The loop starts another office on the next round, so this one is taken down by hand.
        // Clearing the two members keeps the final TearDown from disposing the context a second
        // time.
        TearDown();
        m_xContext.clear();
        m_aDir.clear();
    }
}

// With the safe switch on, only the last preferred name counts: A and B work but are not even
// tried.
TEST_F(CanvasFactoryTest, ForcedSafeImplementationIsTheLastAndFallsBackToTheServiceName)
{
    start({{SERVICE, {"A", "B", "C"}, {}, {}}});
    setSwitch(u"ForceSafeServiceImpl", true);
    EXPECT_EQ(create(), "C");
    EXPECT_EQ(tried(), Names{"C"});

    // C is cached from the call above. Both ways of failing must lead to the same trace, and the
    // second round expects C twice again, so the fallback "direct" must not have taken the place
    // of C in the cache.
    for (Behaviour eFailure : {Behaviour::ReturnNothing, Behaviour::RaiseException})
    {
        m_aBehaviours["C"] = eFailure;
        EXPECT_EQ(create(), "direct");
        EXPECT_EQ(tried(), (Names{"C", "C", "direct"}))
            << "cached C, then the search, then the name";
    }
}

TEST_F(CanvasFactoryTest, ServicesWithoutAllThreeListsAreMadeByTheirName)
{
    // One of the two marking lists is nil in each entry. A is preferred and would work, yet it
    // must not be tried.
    const ServiceEntry aEntries[] = {
        {SERVICE, {"A"}, {}, {}, false, true},
        {SERVICE, {"A"}, {}, {}, true, false},
    };
    for (const ServiceEntry& rEntry : aEntries)
    {
        start({rEntry});
        EXPECT_EQ(create(), "direct");
        EXPECT_EQ(tried(), Names{"direct"});
        TearDown();
        m_xContext.clear();
        m_aDir.clear();
    }
}

TEST_F(CanvasFactoryTest, WithoutConfiguredServicesTheBuiltInNamesAreOfferedAndMadeByName)
{
    // An empty list and an absent file are expected to behave alike.
    for (bool bNoFile : {false, true})
    {
        SCOPED_TRACE(bNoFile ? "no configuration file" : "an empty service list");
        start({}, bNoFile);
        const orv::Sequence<OUString> aNames = m_xFactory->getAvailableServiceNames();
        ASSERT_EQ(aNames.getLength(), 2);
        EXPECT_EQ(aNames[0], OUString(u"com.tav.quor.rendering.Canvas"));
        EXPECT_EQ(aNames[1], OUString(u"com.tav.quor.rendering.SpriteCanvas"));
        EXPECT_EQ(create("com.tav.quor.rendering.Canvas"), "direct");
        EXPECT_EQ(tried(), Names{"direct"});
        EXPECT_EQ(create("com.tav.quor.rendering.SpriteCanvas"), "") << "nothing offers it";
        TearDown();
        m_xContext.clear();
        m_aDir.clear();
    }
}

TEST_F(CanvasFactoryTest, CachedImplementationThatFailsIsReplacedByTheNextThatWorks)
{
    start({{SERVICE, {"A", "B", "C"}, {}, {}}});
    EXPECT_EQ(create(), "A");
    // Called only to empty the log, so the check below starts with the failing call.
    tried();
    m_aBehaviours["A"] = Behaviour::RaiseException;
    EXPECT_EQ(create(), "B");
    // The first A is the cached implementation failing, the second is the search starting again at
    // the head of the list, and B is the first that works.
    EXPECT_EQ(tried(), (Names{"A", "A", "B"}));
    m_aBehaviours["A"] = Behaviour::Make;
    // A works again and stands before B in the list, so a new search would return A. Getting B
    // shows that the cache is used.
    EXPECT_EQ(create(), "B") << "B is the cached one now";
    EXPECT_EQ(tried(), Names{"B"});
}

TEST_F(CanvasFactoryTest, ArgumentsReachTheImplementationAndRuntimeErrorsTheCaller)
{
    start({{SERVICE, {"A", "B"}, {}, {}}});
    orv::Reference<lang::XMultiServiceFactory> xOld(m_xFactory, orv::QUERY_THROW);
    orv::Reference<lang::XServiceInfo> xMade(
        xOld->createInstanceWithArguments(OUString::fromUtf8(SERVICE),
                                          {orv::Any(sal_Int32(1)), orv::Any(true)}),
        orv::QUERY_THROW);
    EXPECT_EQ(xMade->getImplementationName(), OUString(u"A"));
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(m_aLog.size(), 1u);
    EXPECT_EQ(m_aLog[0].nArguments, 2);
    tried();

    m_aBehaviours["A"] = Behaviour::RaiseRuntimeException;
    // A is cached from the call above. Its RuntimeException must reach the caller and not count as
    // a failure that moves on to B.
    EXPECT_THROW(create(), orv::RuntimeException);
    EXPECT_EQ(tried(), Names{"A"}) << "no other implementation is tried";
    m_aBehaviours["A"] = Behaviour::Make;
    EXPECT_EQ(create(), "A") << "the factory still works";
}

TEST_F(CanvasFactoryTest, ShippedConfigurationPrefersTheToolkitCanvas)
{
    // Only the last argument matters here: the shipped file is used in place of a generated one.
    start({}, false, true);
    const orv::Sequence<OUString> aNames = m_xFactory->getAvailableServiceNames();
    ASSERT_EQ(aNames.getLength(), 2);
    EXPECT_EQ(aNames[0], OUString(u"com.tav.quor.rendering.Canvas"));
    EXPECT_EQ(aNames[1], OUString(u"com.tav.quor.rendering.SpriteCanvas"));
    EXPECT_EQ(create("com.tav.quor.rendering.Canvas"), "com.tav.quor.comp.rendering.Canvas.GUIKIT");
    EXPECT_EQ(tried(), Names{"com.tav.quor.comp.rendering.Canvas.GUIKIT"});
    EXPECT_EQ(create("com.tav.quor.rendering.SpriteCanvas"), "")
        << "the sprite canvas of the toolkit is not here";
}
