// The configuration provider and its access objects, through the component interfaces.

#include <office/configuration.hxx>

#include <cppo/implbase.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/XHierarchicalPropertySet.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/configuration/CannotLoadConfigurationException.hxx>
#include <com/tav/quor/configuration/XTemplateContainer.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/ServiceNotRegisteredException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/util/ElementChange.hxx>
#include <com/tav/quor/util/XChangesBatch.hxx>
#include <com/tav/quor/util/XFlushable.hxx>

#include <writefailure.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace util = com::tav::quor::util;
namespace configuration = com::tav::quor::configuration;
using orv::Any;
using orv::Reference;
using orv::Sequence;
using rtl::OUString;

namespace
{
namespace configprovidertest
{

// The tests drive the configuration provider through its component interfaces, each over a
// temporary directory of its own. SetUp writes the XML below as the defaults of one root, open()
// asks a provider for a read-only or an update access to a node, and changes made there stay with
// that access until commitChanges. Commits go to a separate user file, which restart() copies
// along with the defaults so that a new provider has to read it from disk. Expected values, counts
// and name orders in the tests follow this XML, so a change here must be carried into them.
const char* const BREVANT_DEFAULTS = R"(<?xml version="1.0" encoding="UTF-8"?>
<config root="org.lumivex.Office.Brevant">
  <template name="Resource">
    <prop name="URL" type="string"/>
  </template>
  <template name="Factory">
    <prop name="ServiceName" type="string"/>
    <prop name="Priority" type="short">0</prop>
    <set name="ResourceList" template="Resource"/>
  </template>
  <group name="Misc">
    <prop name="StartUp" type="boolean">true</prop>
    <prop name="Count" type="short" nullable="false">3</prop>
    <prop name="Size" type="int">4194304</prop>
    <prop name="Stamp" type="long">1</prop>
    <prop name="Ratio" type="double">0.5</prop>
    <prop name="Policy" type="string">Compress</prop>
    <prop name="Names" type="string-list"><it>a</it><it>b</it></prop>
    <prop name="Codes" type="int-list"><it>7</it></prop>
    <prop name="Flags" type="boolean-list"><it>true</it><it>false</it></prop>
    <prop name="Note" type="string" nil="true"/>
    <group name="Sub"><group name="Deep"><prop name="Leaf" type="int">9</prop></group></group>
  </group>
  <set name="Factories" template="Factory">
    <node name="alpha"><prop name="ServiceName">com.tav.quor.Alpha</prop>
      <set name="ResourceList"><node name="r1"><prop name="URL">private:resource/pane/A</prop></node></set>
    </node>
    <node name="a/b"><prop name="ServiceName">slashed</prop></node>
  </set>
</config>
)";

// Binary mode keeps the bytes as they are for comparison. A file that cannot be opened reads as an
// empty string, not as an error.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An ofstream does not create directories, so the parents are made first. The stream is a
// temporary and closes within the statement, which leaves the full content on disk when the
// function returns.
void writeFile(const fs::path& p, const std::string& content)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// Gives gtest a std::string it can compare and print. The length is not passed, so the text would
// end at an embedded NUL.
std::string utf8(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// Wraps an argument in the PropertyValue form; the name has to be plain ASCII.
Any pv(const char* name, const Any& value)
{
    return Any(beans::PropertyValue(OUString::createFromAscii(name), 0, value,
                                    beans::PropertyState_DIRECT_VALUE));
}

// The same argument as a NamedValue, the second form that the provider must understand.
Any nv(const char* name, const Any& value)
{
    return Any(beans::NamedValue(OUString::createFromAscii(name), value));
}

Any str(const char* s)
{
    return Any(OUString::fromUtf8(s));
}

// Queries for the interface, so an object that lacks it gives an empty reference instead of an
// exception. The tests use this to check both what a node offers and what it does not.
template <class I> Reference<I> as(const Any& a)
{
    return Reference<I>(a, orv::QUERY);
}

// Takes the plain XInterface; callers holding a more specific reference first wrap its pointer in
// a Reference<orv::XInterface>.
template <class I> Reference<I> as(const Reference<orv::XInterface>& x)
{
    return Reference<I>(x, orv::QUERY);
}

// Gives every test its own directory with fresh defaults and a provider over it, so that commits
// of one test cannot show up in another.
class ConfigProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id separates parallel runs and the test name separates the tests within one
        // run.
        m_aDir = fs::temp_directory_path() /
                 ("configprovider-" + std::to_string(getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_aDir);
        // The defaults are on disk before the provider is created over the directory.
        writeFile(m_aDir / "defaults" / "org.lumivex.Office.Brevant.qcd", BREVANT_DEFAULTS);
        m_xProvider = newProvider();
    }
    void TearDown() override
    {
        // The provider is released before its files are deleted. The loop then removes the
        // directories that restart() moved away from, and the last call removes the current one.
        m_xProvider.clear();
        for (const fs::path& d : m_aDirs)
            fs::remove_all(d);
        fs::remove_all(m_aDir);
    }

    // A new office run: the stored files copied to a directory no provider has seen yet, so
    // nothing can come from memory.
    void restart()
    {
        // Only what is on disk is carried over, so a test with lazily written commits has to flush
        // or dispose of the provider before it calls this.
        m_xProvider.clear();
        // Each restart appends another plus sign, so several restarts in one test still get
        // different names.
        fs::path next = m_aDir.string() + "+";
        fs::remove_all(next);
        fs::copy(m_aDir, next, fs::copy_options::recursive);
        // Access objects from before the restart may still be alive, so the old directory is only
        // noted here and deleted in TearDown.
        m_aDirs.push_back(m_aDir);
        m_aDir = next;
        m_xProvider = newProvider();
    }

    // Passes the directory as a file URL. Other tests pass a plain path, so both spellings are
    // covered.
    Reference<lang::XMultiServiceFactory> newProvider()
    {
        return office::createConfigurationProvider(OUString::fromUtf8("file://" + m_aDir.string()));
    }

    // The node path is always argument 0 and the extra arguments follow from 1. Without a provider
    // the fixture's own is used. Exceptions from the provider pass through, which the tests for
    // bad paths rely on.
    Reference<orv::XInterface> open(const char* path, bool update = false, Sequence<Any> extra = {},
                                    Reference<lang::XMultiServiceFactory> provider = {})
    {
        if (!provider.is())
            provider = m_xProvider;
        std::vector<Any> args{pv("nodepath", str(path))};
        for (const Any& a : extra)
            args.push_back(a);
        return provider->createInstanceWithArguments(
            OUString::createFromAscii(update
                                          ? "com.tav.quor.configuration.ConfigurationUpdateAccess"
                                          : "com.tav.quor.configuration.ConfigurationAccess"),
            Sequence<Any>(args.data(), static_cast<sal_Int32>(args.size())));
    }

    // Keeps the order in which the access reports its names, because the tests compare that order
    // too.
    std::vector<std::string> names(const Reference<container::XNameAccess>& a)
    {
        std::vector<std::string> out;
        for (const OUString& n : a->getElementNames())
            out.push_back(utf8(n));
        return out;
    }

    // Commits to the Brevant root end up here. The file does not exist until the first write, and
    // its path follows m_aDir after a restart.
    fs::path userFile() const { return m_aDir / "user" / "org.lumivex.Office.Brevant.qcu"; }

    // The directory in use now; restart() points it at the copy.
    fs::path m_aDir;
    // Directories left behind by restart(), waiting for TearDown.
    std::vector<fs::path> m_aDirs;
    Reference<lang::XMultiServiceFactory> m_xProvider;
};

// Reads one property of each type that the defaults declare under Misc, then a child group and a
// missing name.
TEST_F(ConfigProviderTest, ReadsDefaultValuesByName)
{
    Reference<container::XNameAccess> misc =
        as<container::XNameAccess>(open("/org.lumivex.Office.Brevant/Misc"));
    ASSERT_TRUE(misc.is());
    // Names come in the order of the defaults file, values and the child group alike.
    EXPECT_EQ(names(misc),
              (std::vector<std::string>{"StartUp", "Count", "Size", "Stamp", "Ratio", "Policy",
                                        "Names", "Codes", "Flags", "Note", "Sub"}));
    struct Case
    {
        const char* name;
        Any value;
    };
    const Case cases[] = {
        {"StartUp", Any(true)},
        {"Count", Any(sal_Int16(3))},
        {"Size", Any(sal_Int32(4194304))},
        {"Stamp", Any(sal_Int64(1))},
        {"Ratio", Any(0.5)},
        {"Policy", str("Compress")},
        {"Names", Any(Sequence<OUString>{OUString(u"a"), OUString(u"b")})},
        {"Codes", Any(Sequence<sal_Int32>{7})},
        {"Flags", Any(Sequence<bool>{true, false})},
        {"Note", Any()},
    };
    for (const Case& c : cases)
    {
        Any v = misc->getByName(OUString::createFromAscii(c.name));
        // The type is checked apart from the value, so that Count must arrive as a short and not
        // merely as some integer equal to 3. For Note, which is nil, both sides are the empty any.
        EXPECT_EQ(v.getValueType(), c.value.getValueType()) << c.name;
        EXPECT_TRUE(v == c.value) << c.name;
    }
    // Child groups come back as access objects of the same kind.
    Reference<container::XNameAccess> sub =
        as<container::XNameAccess>(misc->getByName(OUString(u"Sub")));
    ASSERT_TRUE(sub.is());
    EXPECT_EQ(names(sub), std::vector<std::string>{"Deep"});
    // A child of a read-only access must be read-only as well, so the query for XNameReplace has
    // to come back empty.
    EXPECT_FALSE(as<container::XNameReplace>(Reference<orv::XInterface>(sub.get())).is());
    EXPECT_TRUE(misc->hasByName(OUString(u"Sub")));
    EXPECT_FALSE(misc->hasByName(OUString(u"Nothing")));
    EXPECT_THROW(misc->getByName(OUString(u"Nothing")), container::NoSuchElementException);
}

// Callers may name the node by PropertyValue, by NamedValue or by a bare string, with or without
// the outer slashes, and in any position among the arguments.
TEST_F(ConfigProviderTest, AcceptsEveryArgumentForm)
{
    const std::vector<Sequence<Any>> forms = {
        {pv("nodepath", str("/org.lumivex.Office.Brevant/Misc"))},
        {nv("nodepath", str("org.lumivex.Office.Brevant/Misc/"))},
        {str("/org.lumivex.Office.Brevant/Misc")},
        {pv("nodepath", str("/org.lumivex.Office.Brevant/Misc")), pv("depth", Any(sal_Int32(-1))),
         pv("lazywrite", Any(true))},
        {nv("depth", Any(sal_Int16(2))), nv("nodepath", str("/org.lumivex.Office.Brevant/Misc"))},
    };
    // Every form must lead to the same node, which is recognised by its Count of 3. The form with
    // depth 2 still shows it, since Count lies one step below Misc.
    for (const Sequence<Any>& args : forms)
    {
        Reference<container::XNameAccess> a =
            as<container::XNameAccess>(m_xProvider->createInstanceWithArguments(
                OUString(u"com.tav.quor.configuration.ConfigurationAccess"), args));
        ASSERT_TRUE(a.is());
        EXPECT_TRUE(a->getByName(OUString(u"Count")) == Any(sal_Int16(3)));
    }
    // The root itself, with a trailing slash as some callers write it.
    Reference<container::XHierarchicalNameAccess> root =
        as<container::XHierarchicalNameAccess>(open("/org.lumivex.Office.Brevant/"));
    ASSERT_TRUE(root.is());
    EXPECT_TRUE(root->getByHierarchicalName(OUString(u"Misc/Size")) == Any(sal_Int32(4194304)));
}

// Bad arguments must be reported with the index of the one at fault, while a well-formed path that
// leads nowhere gets a different exception.
TEST_F(ConfigProviderTest, RefusesBadArguments)
{
    const OUString access(u"com.tav.quor.configuration.ConfigurationAccess");
    struct Case
    {
        const char* what;
        Sequence<Any> args;
        // The expected index: in the second case the path at 0 is good and the unknown argument at
        // 1 is to blame. A missing node path is reported as 0.
        sal_Int16 position;
    };
    const Case cases[] = {
        {"no node path", {}, 0},
        {"unknown argument",
         {pv("nodepath", str("/org.lumivex.Office.Brevant")), pv("colour", Any(true))},
         1},
        {"depth of the wrong type",
         {pv("nodepath", str("/org.lumivex.Office.Brevant")), pv("depth", str("1"))},
         1},
        {"node path of the wrong type", {pv("nodepath", Any(sal_Int32(1)))}, 0},
        {"an argument of no known kind", {Any(sal_Int32(1))}, 0},
        {"malformed path", {str("/org.lumivex.Office.Brevant/['x")}, 0},
    };
    for (const Case& c : cases)
    {
        try
        {
            m_xProvider->createInstanceWithArguments(access, c.args);
            // ADD_FAILURE records the error and goes on, so the remaining cases still run; FAIL
            // would leave the test.
            ADD_FAILURE() << c.what;
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_EQ(e.ArgumentPosition, c.position) << c.what << ": " << utf8(e.Message);
        }
    }
    // A missing root, a missing child and a path that ends at a value are treated alike, because
    // an access can only be opened on a node. Size exists, but it is a value.
    EXPECT_THROW(open("/org.lumivex.Office.Nowhere"), container::NoSuchElementException);
    EXPECT_THROW(open("/org.lumivex.Office.Brevant/Nowhere"), container::NoSuchElementException);
    EXPECT_THROW(open("/org.lumivex.Office.Brevant/Misc/Size"), container::NoSuchElementException);
    // The service name is checked too: a valid path does not help when the provider does not know
    // the service.
    EXPECT_THROW(
        m_xProvider->createInstanceWithArguments(OUString(u"com.tav.quor.configuration.Other"),
                                                 {str("/org.lumivex.Office.Brevant")}),
        lang::ServiceNotRegisteredException);
}

// A root whose file cannot be parsed must fail when it is opened, with a message that leads to the
// spot.
TEST_F(ConfigProviderTest, UnparsableRootFailsWithFileAndLine)
{
    // Written after SetUp has created the provider, so the file can only be read later, when the
    // root is opened. The bad value stands on the second line, which is where the 2 in the
    // expected message comes from.
    writeFile(
        m_aDir / "defaults" / "Office.Math.qcd",
        "<config root=\"Office.Math\">\n  <prop name=\"A\" type=\"int\">x</prop>\n</config>\n");
    try
    {
        open("/Office.Math");
        FAIL() << "opened";
    }
    catch (const configuration::CannotLoadConfigurationException& e)
    {
        EXPECT_EQ(utf8(e.Message), (m_aDir / "defaults" / "Office.Math.qcd").string() +
                                       ":2: 'x' is not a valid int value");
    }
    // Other roots stay usable.
    EXPECT_TRUE(as<container::XNameAccess>(open("/org.lumivex.Office.Brevant/Misc")).is());
}

// Paths can cross groups and sets in one call, and several spellings of a set element must reach
// the same value.
TEST_F(ConfigProviderTest, HierarchicalNamesReachValuesAndSetElements)
{
    Reference<container::XHierarchicalNameAccess> root =
        as<container::XHierarchicalNameAccess>(open("/org.lumivex.Office.Brevant"));
    struct Case
    {
        const char* path;
        Any value;
    };
    // An element may be written in brackets with either kind of quote, with the template name in
    // front, or as a bare name. The quotes matter for 'a/b', where the slash belongs to the name
    // and does not separate steps. Element alpha sets no Priority, so its 0 comes from the
    // template.
    const Case cases[] = {
        {"Misc/StartUp", Any(true)},
        {"/Misc/Sub/Deep/Leaf", Any(sal_Int32(9))},
        {"Factories/['alpha']/ServiceName", str("com.tav.quor.Alpha")},
        {"Factories/Factory['alpha']/Priority", Any(sal_Int16(0))},
        {"Factories/[\"alpha\"]/ResourceList/['r1']/URL", str("private:resource/pane/A")},
        {"Factories/['a/b']/ServiceName", str("slashed")},
        {"Factories/alpha/ServiceName", str("com.tav.quor.Alpha")},
    };
    for (const Case& c : cases)
    {
        OUString path = OUString::fromUtf8(c.path);
        EXPECT_TRUE(root->hasByHierarchicalName(path)) << c.path;
        EXPECT_TRUE(root->getByHierarchicalName(path) == c.value) << c.path;
    }
    // These cover a missing name, a step below a value, an unknown element, an unclosed bracket
    // and an empty step. Even a malformed path makes the has call answer false instead of
    // throwing, while the get call reports it as not found.
    for (const char* bad : {"Misc/Nothing", "Misc/StartUp/More", "Factories/['beta']",
                            "Factories/['alpha'", "Misc//Sub"})
    {
        EXPECT_FALSE(root->hasByHierarchicalName(OUString::fromUtf8(bad))) << bad;
        EXPECT_THROW(root->getByHierarchicalName(OUString::fromUtf8(bad)),
                     container::NoSuchElementException)
            << bad;
    }
    // A path that ends at a group gives an access object for it, not a value.
    Reference<container::XNameAccess> deep =
        as<container::XNameAccess>(root->getByHierarchicalName(OUString(u"Misc/Sub/Deep")));
    ASSERT_TRUE(deep.is());
    EXPECT_TRUE(deep->getByName(OUString(u"Leaf")) == Any(sal_Int32(9)));
}

// Depth counts steps from the opened node. From Misc, Size and Sub are at 1, Deep is at 2 and Leaf
// is at 3, so a limit of 2 hides only Leaf among the paths tried here.
TEST_F(ConfigProviderTest, DepthLimitsWhatIsVisible)
{
    Reference<container::XHierarchicalNameAccess> misc = as<container::XHierarchicalNameAccess>(
        open("/org.lumivex.Office.Brevant/Misc", false, {pv("depth", Any(sal_Int32(2)))}));
    EXPECT_TRUE(misc->hasByHierarchicalName(OUString(u"Size")));
    EXPECT_TRUE(misc->hasByHierarchicalName(OUString(u"Sub/Deep")));
    EXPECT_FALSE(misc->hasByHierarchicalName(OUString(u"Sub/Deep/Leaf")));
    Reference<container::XNameAccess> deep =
        as<container::XNameAccess>(misc->getByHierarchicalName(OUString(u"Sub/Deep")));
    // The node at the limit can still be opened, but it reports no children.
    EXPECT_EQ(deep->getElementNames().getLength(), 0);
}

// The interfaces an access offers depend on whether it is writable, whether it is a set and
// whether it is the node that was opened. Callers find out by query, so an interface too many is
// as wrong as one too few.
TEST_F(ConfigProviderTest, OffersInterfacesByKindOfNode)
{
    Reference<orv::XInterface> ro = open("/org.lumivex.Office.Brevant");
    Reference<orv::XInterface> rw = open("/org.lumivex.Office.Brevant", true);
    Reference<orv::XInterface> roSet = as<container::XNameAccess>(ro)
                                           ->getByName(OUString(u"Factories"))
                                           .get<Reference<orv::XInterface>>();
    Reference<orv::XInterface> rwSet = as<container::XNameAccess>(rw)
                                           ->getByName(OUString(u"Factories"))
                                           .get<Reference<orv::XInterface>>();
    Reference<orv::XInterface> rwGroup = as<container::XNameAccess>(rw)
                                             ->getByName(OUString(u"Misc"))
                                             .get<Reference<orv::XInterface>>();
    struct Case
    {
        const char* what;
        Reference<orv::XInterface> node;
        // Expected answers for XNameReplace, XNameContainer, XSingleServiceFactory, XChangesBatch
        // and XTemplateContainer, in this order.
        bool replace, contain, factory, batch, templ;
    };
    // Only the opened node of an update access has the batch interface, so changes made further
    // down are committed through it. Inserting and creating elements needs a writable set, whereas
    // the template name is there for a read-only set as well.
    const Case cases[] = {
        {"read-only root", ro, false, false, false, false, false},
        {"read-only set", roSet, false, false, false, false, true},
        {"update root", rw, true, false, false, true, false},
        {"update set", rwSet, true, true, true, false, true},
        {"update group below the root", rwGroup, true, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        // These four interfaces belong to every node, whatever its kind.
        EXPECT_TRUE(as<container::XNameAccess>(c.node).is()) << c.what;
        EXPECT_TRUE(as<container::XHierarchicalNameAccess>(c.node).is()) << c.what;
        EXPECT_TRUE(as<beans::XPropertySet>(c.node).is()) << c.what;
        EXPECT_TRUE(as<lang::XComponent>(c.node).is()) << c.what;
        EXPECT_EQ(as<container::XNameReplace>(c.node).is(), c.replace) << c.what;
        EXPECT_EQ(as<container::XNameContainer>(c.node).is(), c.contain) << c.what;
        EXPECT_EQ(as<lang::XSingleServiceFactory>(c.node).is(), c.factory) << c.what;
        EXPECT_EQ(as<util::XChangesBatch>(c.node).is(), c.batch) << c.what;
        EXPECT_EQ(as<configuration::XTemplateContainer>(c.node).is(), c.templ) << c.what;
        // The type list tells the same as the queries.
        Sequence<orv::Type> types = as<lang::XTypeProvider>(c.node)->getTypes();
        auto listed = [&](const orv::Type& t)
        { return std::find(types.begin(), types.end(), t) != types.end(); };
        EXPECT_TRUE(listed(orv::typeOf<container::XNameAccess>())) << c.what;
        EXPECT_EQ(listed(orv::typeOf<container::XNameReplace>()), c.replace) << c.what;
        EXPECT_EQ(listed(orv::typeOf<container::XNameContainer>()), c.contain) << c.what;
        EXPECT_EQ(listed(orv::typeOf<util::XChangesBatch>()), c.batch) << c.what;
    }
    EXPECT_EQ(utf8(as<configuration::XTemplateContainer>(roSet)->getElementTemplateName()),
              "Factory");
    // An update access also counts as a plain access, but a read-only one must not claim the
    // update service.
    Reference<lang::XServiceInfo> info = as<lang::XServiceInfo>(rw);
    EXPECT_TRUE(
        info->supportsService(OUString(u"com.tav.quor.configuration.ConfigurationUpdateAccess")));
    EXPECT_TRUE(info->supportsService(OUString(u"com.tav.quor.configuration.ConfigurationAccess")));
    EXPECT_FALSE(as<lang::XServiceInfo>(ro)->supportsService(
        OUString(u"com.tav.quor.configuration.ConfigurationUpdateAccess")));
}

// The same node seen as a property set, where missing and unwritable properties have exceptions of
// their own in place of those of the name interfaces.
TEST_F(ConfigProviderTest, PropertySetViewOfANode)
{
    Reference<beans::XPropertySet> ro =
        as<beans::XPropertySet>(open("/org.lumivex.Office.Brevant/Misc"));
    Reference<beans::XPropertySetInfo> info = ro->getPropertySetInfo();
    ASSERT_TRUE(info->hasPropertyByName(OUString(u"Count")));
    beans::Property count = info->getPropertyByName(OUString(u"Count"));
    EXPECT_EQ(count.Type, orv::typeOf<sal_Int16>());
    EXPECT_EQ(count.Attributes, beans::PropertyAttribute::READONLY);
    // Note may be null and so carries MAYBEVOID as well. Count is declared with nullable="false"
    // and shows READONLY alone.
    EXPECT_EQ(info->getPropertyByName(OUString(u"Note")).Attributes,
              beans::PropertyAttribute::READONLY | beans::PropertyAttribute::MAYBEVOID);
    // Ten values and the group Sub, which counts as a property too.
    EXPECT_EQ(info->getProperties().getLength(), 11);
    EXPECT_THROW(info->getPropertyByName(OUString(u"Nothing")), beans::UnknownPropertyException);

    EXPECT_TRUE(ro->getPropertyValue(OUString(u"Policy")) == str("Compress"));
    EXPECT_TRUE(as<beans::XPropertySet>(ro->getPropertyValue(OUString(u"Sub"))).is());
    EXPECT_THROW(ro->getPropertyValue(OUString(u"Nothing")), beans::UnknownPropertyException);
    // On a read-only access an unknown name must be reported as unknown; the veto is for
    // properties that exist.
    EXPECT_THROW(ro->setPropertyValue(OUString(u"Nothing"), Any(true)),
                 beans::UnknownPropertyException);
    EXPECT_THROW(ro->setPropertyValue(OUString(u"StartUp"), Any(false)),
                 beans::PropertyVetoException);

    Reference<beans::XPropertySet> rw =
        as<beans::XPropertySet>(open("/org.lumivex.Office.Brevant/Misc", true));
    // Neither read-only nor nullable, so no attribute bit is left.
    EXPECT_EQ(rw->getPropertySetInfo()->getPropertyByName(OUString(u"Count")).Attributes, 0);
    rw->setPropertyValue(OUString(u"Policy"), str("Keep"));
    EXPECT_TRUE(rw->getPropertyValue(OUString(u"Policy")) == str("Keep"));
    // A group cannot be replaced by a value, not even through an update access.
    EXPECT_THROW(rw->setPropertyValue(OUString(u"Sub"), Any(true)), beans::PropertyVetoException);
}

// Sets and reads properties by a path from the root, and checks which exception belongs to which
// kind of failure.
TEST_F(ConfigProviderTest, HierarchicalPropertyValuesAreSetAndReadByPath)
{
    // Set must read back the same value, Unknown must fail for reading as well as writing, Refused
    // is a value of the wrong type, and ReadOnly covers both a read-only access and a path that
    // ends at a node.
    enum class Outcome
    {
        Set,
        Unknown,
        Refused,
        ReadOnly
    };
    struct Case
    {
        const char* path;
        Any value;
        bool update;
        Outcome outcome;
    };
    const Case cases[] = {
        {"Misc/Policy", str("Keep"), true, Outcome::Set},
        {"Misc/Sub/Deep/Leaf", Any(sal_Int32(4)), true, Outcome::Set},
        {"Misc/Nothing", str("x"), true, Outcome::Unknown},
        {"Nothing/Policy", str("x"), true, Outcome::Unknown},
        {"", str("x"), true, Outcome::Unknown},
        {"Misc/Count", str("12"), true, Outcome::Refused},
        {"Misc/Sub", Any(true), true, Outcome::ReadOnly}, // a node, not a value
        {"Misc/Policy", str("Keep"), false, Outcome::ReadOnly},
    };
    // Every case opens its own access and nothing is committed, so a value set in one case is not
    // seen by the next.
    for (const Case& c : cases)
    {
        Reference<beans::XHierarchicalPropertySet> root =
            as<beans::XHierarchicalPropertySet>(open("/org.lumivex.Office.Brevant", c.update));
        ASSERT_TRUE(root.is());
        const OUString path = OUString::createFromAscii(c.path);
        switch (c.outcome)
        {
        case Outcome::Set:
            root->setHierarchicalPropertyValue(path, c.value);
            // The new value is still pending here, so an access must read its own uncommitted
            // changes.
            EXPECT_TRUE(root->getHierarchicalPropertyValue(path) == c.value) << c.path;
            break;
        case Outcome::Unknown:
            EXPECT_THROW(root->setHierarchicalPropertyValue(path, c.value),
                         beans::UnknownPropertyException)
                << c.path;
            EXPECT_THROW(root->getHierarchicalPropertyValue(path), beans::UnknownPropertyException)
                << c.path;
            break;
        // The string "12" is not parsed into a number for the short property Count.
        case Outcome::Refused:
            EXPECT_THROW(root->setHierarchicalPropertyValue(path, c.value),
                         lang::IllegalArgumentException)
                << c.path;
            break;
        case Outcome::ReadOnly:
            EXPECT_THROW(root->setHierarchicalPropertyValue(path, c.value),
                         beans::PropertyVetoException)
                << c.path;
            break;
        }
    }
}

// Walks through values at the edges of each declared type. Refusal has to come from replaceByName
// itself and not later from the commit.
TEST_F(ConfigProviderTest, ValuesOutsideTheDeclaredTypeAreRefused)
{
    Reference<container::XNameReplace> misc =
        as<container::XNameReplace>(open("/org.lumivex.Office.Brevant/Misc", true));
    struct Case
    {
        const char* name;
        Any value;
        bool accepted;
    };
    // The order matters, because the checks after the loop expect the last accepted values. The
    // limits show in the numbers: 40000 is above the short maximum of 32767, 2^40 is too large for
    // an int, and 2^63 is one above the largest long, while the unsigned 4000000000 fits a long.
    // Among control characters, the bell is refused but tab, newline and carriage return pass.
    const Case cases[] = {
        {"StartUp", Any(sal_Int32(1)), false},
        {"StartUp", Any(false), true},
        {"Count", Any(sal_Int32(40000)), false},
        {"Count", Any(sal_Int32(12)), true},
        {"Count", Any(sal_Int8(5)), true},
        {"Count", Any(), false}, // not nullable
        {"Count", str("12"), false},
        {"Size", Any(sal_Int64(1) << 40), false},
        {"Size", Any(1.0), false},
        {"Stamp", Any(sal_uInt64(1) << 63), false},
        {"Stamp", Any(sal_uInt32(4000000000u)), true},
        {"Ratio", Any(sal_Int32(2)), true},
        {"Ratio", Any(float(0.25)), true},
        {"Ratio", Any(true), false},
        {"Policy", Any(sal_Int32(1)), false},
        {"Policy", str("bell\x07"), false},
        {"Policy", str("tab\tline\nend\r"), true},
        {"Names", Any(Sequence<OUString>{OUString(u"ok"), OUString(u"\x01")}), false},
        {"Names", Any(Sequence<sal_Int32>{1}), false},
        {"Names", str("a"), false},
        {"Names", Any(Sequence<OUString>{}), true},
        {"Codes", Any(Sequence<sal_Int16>{1}), false},
        {"Note", Any(), true},
        {"Note", str("n"), true},
    };
    for (const Case& c : cases)
    {
        OUString name = OUString::createFromAscii(c.name);
        try
        {
            misc->replaceByName(name, c.value);
            // Reached only when nothing was thrown, so a refused case that gets this far is a
            // failure and is reported with the type it took.
            EXPECT_TRUE(c.accepted) << c.name << " took " << utf8(c.value.getValueTypeName());
            // An accepted value may be stored in another type: a byte 5 comes back from Count as a
            // short. The values are therefore only compared when the types agree.
            EXPECT_TRUE(misc->getByName(name) == c.value ||
                        c.value.getValueType() != misc->getByName(name).getValueType())
                << c.name;
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_FALSE(c.accepted) << c.name << ": " << utf8(e.Message);
            // Position 1 is the value; the name is argument 0 of replaceByName.
            EXPECT_EQ(e.ArgumentPosition, 1);
        }
    }
    // The last Count to be accepted was the byte 5. The refusals after it, the empty any and the
    // string, must have left it alone.
    EXPECT_TRUE(misc->getByName(OUString(u"Count")) == Any(sal_Int16(5)));
    EXPECT_TRUE(misc->getByName(OUString(u"Stamp")) == Any(sal_Int64(4000000000)));
    EXPECT_THROW(misc->replaceByName(OUString(u"Nothing"), Any(true)),
                 container::NoSuchElementException);
    // Sub exists, so the fault lies with the value and not with the name.
    EXPECT_THROW(misc->replaceByName(OUString(u"Sub"), Any(true)), lang::IllegalArgumentException);
}

// Follows changes from the access to the pending list, to other accesses after the commit, and
// through the file into a new provider.
TEST_F(ConfigProviderTest, CommitPersistsAcrossARestart)
{
    Reference<container::XHierarchicalNameAccess> root =
        as<container::XHierarchicalNameAccess>(open("/org.lumivex.Office.Brevant", true));
    Reference<container::XNameReplace> misc =
        as<container::XNameReplace>(root->getByHierarchicalName(OUString(u"Misc")));
    Reference<util::XChangesBatch> batch =
        as<util::XChangesBatch>(Reference<orv::XInterface>(root.get()));
    EXPECT_FALSE(batch->hasPendingChanges());
    // Two writes to one property must end up as a single pending change.
    misc->replaceByName(OUString(u"Size"), Any(sal_Int32(1024)));
    misc->replaceByName(OUString(u"Size"), Any(sal_Int32(2048)));
    // Changes made through nested access objects, in a group and in a set element, are collected
    // at the opened root.
    as<container::XNameReplace>(root->getByHierarchicalName(OUString(u"Misc/Sub/Deep")))
        ->replaceByName(OUString(u"Leaf"), Any(sal_Int32(10)));
    as<container::XNameReplace>(root->getByHierarchicalName(OUString(u"Factories/['a/b']")))
        ->replaceByName(OUString(u"Priority"), Any(sal_Int16(4)));

    ASSERT_TRUE(batch->hasPendingChanges());
    Sequence<util::ElementChange> pending = batch->getPendingChanges();
    // Four writes were made, but the two to Size count once.
    ASSERT_EQ(pending.getLength(), 3);
    EXPECT_TRUE(pending[0].Accessor == str("Misc/Size"));
    EXPECT_TRUE(pending[0].Element == Any(sal_Int32(2048)));
    // The replaced value is the one from before the first write, 4194304, and not the 1024 in
    // between. The new value is the latest, 2048.
    EXPECT_TRUE(pending[0].ReplacedElement == Any(sal_Int32(4194304)));
    EXPECT_TRUE(pending[1].Accessor == str("Misc/Sub/Deep/Leaf"));
    // Accessors are paths relative to the opened node; set elements are written in brackets and
    // quotes, which keeps the slash in the name unambiguous.
    EXPECT_TRUE(pending[2].Accessor == str("Factories/['a/b']/Priority"));

    // Pending changes are this access's own until commit.
    Reference<container::XHierarchicalNameAccess> other =
        as<container::XHierarchicalNameAccess>(open("/org.lumivex.Office.Brevant"));
    EXPECT_TRUE(other->getByHierarchicalName(OUString(u"Misc/Size")) == Any(sal_Int32(4194304)));
    EXPECT_FALSE(fs::exists(userFile()));

    batch->commitChanges();
    EXPECT_FALSE(batch->hasPendingChanges());
    EXPECT_TRUE(fs::exists(userFile()));
    // This access was opened before the commit and must see the new value without being opened
    // again.
    EXPECT_TRUE(other->getByHierarchicalName(OUString(u"Misc/Size")) == Any(sal_Int32(2048)));

    restart();
    Reference<container::XHierarchicalNameAccess> again =
        as<container::XHierarchicalNameAccess>(open("/org.lumivex.Office.Brevant"));
    EXPECT_TRUE(again->getByHierarchicalName(OUString(u"Misc/Size")) == Any(sal_Int32(2048)));
    EXPECT_TRUE(again->getByHierarchicalName(OUString(u"Misc/Sub/Deep/Leaf")) ==
                Any(sal_Int32(10)));
    EXPECT_TRUE(again->getByHierarchicalName(OUString(u"Factories/['a/b']/Priority")) ==
                Any(sal_Int16(4)));
    // A property that nobody changed still has its default after the restart.
    EXPECT_TRUE(again->getByHierarchicalName(OUString(u"Misc/Count")) == Any(sal_Int16(3)));
}

// A commit may only write what its own access changed. If it wrote everything the access had seen,
// the second commit would put Size back to its old value.
TEST_F(ConfigProviderTest, CommitsOfTwoAccessesMerge)
{
    Reference<orv::XInterface> a = open("/org.lumivex.Office.Brevant/Misc", true);
    // Both accesses are opened before either commits, so the second starts from data that the
    // first then changes.
    Reference<orv::XInterface> b = open("/org.lumivex.Office.Brevant/Misc", true);
    as<container::XNameReplace>(a)->replaceByName(OUString(u"Size"), Any(sal_Int32(1)));
    as<container::XNameReplace>(b)->replaceByName(OUString(u"Ratio"), Any(2.0));
    as<util::XChangesBatch>(a)->commitChanges();
    as<util::XChangesBatch>(b)->commitChanges();
    restart();
    Reference<container::XNameAccess> fresh =
        as<container::XNameAccess>(open("/org.lumivex.Office.Brevant/Misc"));
    EXPECT_TRUE(fresh->getByName(OUString(u"Size")) == Any(sal_Int32(1)));
    EXPECT_TRUE(fresh->getByName(OUString(u"Ratio")) == Any(2.0));
}

// Takes a set element through its whole life: created free, filled, inserted, changed in place,
// committed and read back, with the refused insertions in between.
TEST_F(ConfigProviderTest, SetElementsAreInsertedAndRemovedAndPersisted)
{
    // The set itself is the opened node, so this one object offers the container, the element
    // factory and the batch of changes.
    Reference<orv::XInterface> root = open("/org.lumivex.Office.Brevant/Factories", true);
    Reference<container::XNameContainer> set = as<container::XNameContainer>(root);
    Reference<lang::XSingleServiceFactory> factory = as<lang::XSingleServiceFactory>(root);
    ASSERT_TRUE(set.is() && factory.is());

    // A new element belongs to no set yet, but it already has the fields, defaults and type checks
    // of its template: Priority reads 0 and refuses a string.
    Reference<orv::XInterface> element = factory->createInstance();
    Reference<container::XNameReplace> fields = as<container::XNameReplace>(element);
    ASSERT_TRUE(fields.is());
    EXPECT_TRUE(fields->getByName(OUString(u"Priority")) == Any(sal_Int16(0)));
    fields->replaceByName(OUString(u"ServiceName"), str("com.tav.quor.Gamma"));
    EXPECT_THROW(fields->replaceByName(OUString(u"Priority"), str("high")),
                 lang::IllegalArgumentException);

    // A nested set of the new element takes elements of its own template before insertion.
    Reference<orv::XInterface> nested = as<container::XNameAccess>(element)
                                            ->getByName(OUString(u"ResourceList"))
                                            .get<Reference<orv::XInterface>>();
    Reference<orv::XInterface> res = as<lang::XSingleServiceFactory>(nested)->createInstance();
    as<container::XNameReplace>(res)->replaceByName(OUString(u"URL"),
                                                    str("private:resource/view/G"));
    as<container::XNameContainer>(nested)->insertByName(OUString(u"g1"), Any(res));

    set->insertByName(OUString(u"gamma"), Any(element));
    // The element object now stands for the inserted element.
    fields->replaceByName(OUString(u"Priority"), Any(sal_Int16(7)));

    // The name is taken, so even a fresh element of the right template is refused.
    EXPECT_THROW(set->insertByName(OUString(u"gamma"), Any(factory->createInstance())),
                 container::ElementExistException);
    EXPECT_THROW(set->insertByName(OUString(u"delta"), Any(element)),
                 lang::IllegalArgumentException)
        << "already inserted";
    EXPECT_THROW(set->insertByName(OUString(u"delta"), str("x")), lang::IllegalArgumentException);
    EXPECT_THROW(set->insertByName(OUString(u"delta"),
                                   Any(as<lang::XSingleServiceFactory>(nested)->createInstance())),
                 lang::IllegalArgumentException)
        << "element of another template";
    // Created by the factory of another access to the same set. The template is right, but an
    // element can only be inserted through the access it was made by.
    Reference<orv::XInterface> foreign =
        as<lang::XSingleServiceFactory>(open("/org.lumivex.Office.Brevant/Factories", true))
            ->createInstance();
    EXPECT_THROW(set->insertByName(OUString(u"delta"), Any(foreign)),
                 lang::IllegalArgumentException);
    EXPECT_THROW(set->removeByName(OUString(u"nothing")), container::NoSuchElementException);
    set->removeByName(OUString(u"alpha"));
    // None of the refused insertions left a trace. The new element stands after the remaining
    // default one.
    EXPECT_EQ(names(set), (std::vector<std::string>{"a/b", "gamma"}));

    Sequence<util::ElementChange> pending = as<util::XChangesBatch>(root)->getPendingChanges();
    // The insertion, the Priority set after it and the removal of alpha. ServiceName and the
    // nested resource were filled in before the insertion, so they travel with the element and
    // have no entries of their own.
    ASSERT_EQ(pending.getLength(), 3);
    EXPECT_TRUE(pending[0].Accessor == str("['gamma']"));
    // For an insertion the change carries the element as an access object.
    EXPECT_TRUE(as<container::XNameAccess>(pending[0].Element).is());
    EXPECT_TRUE(pending[1].Accessor == str("['gamma']/Priority"));
    EXPECT_TRUE(pending[2].Accessor == str("['alpha']"));
    as<util::XChangesBatch>(root)->commitChanges();

    restart();
    Reference<container::XHierarchicalNameAccess> again =
        as<container::XHierarchicalNameAccess>(open("/org.lumivex.Office.Brevant/Factories"));
    Reference<container::XNameAccess> againSet =
        as<container::XNameAccess>(Reference<orv::XInterface>(again.get()));
    // Both the removal of a default element and the order must survive the file, although the
    // defaults still list alpha.
    EXPECT_EQ(names(againSet), (std::vector<std::string>{"a/b", "gamma"}));
    EXPECT_TRUE(again->getByHierarchicalName(OUString(u"['gamma']/ServiceName")) ==
                str("com.tav.quor.Gamma"));
    EXPECT_TRUE(again->getByHierarchicalName(OUString(u"['gamma']/Priority")) == Any(sal_Int16(7)));
    EXPECT_TRUE(again->getByHierarchicalName(OUString(u"['gamma']/ResourceList/['g1']/URL")) ==
                str("private:resource/view/G"));
}

// A commit that cannot write must change nothing, neither the file nor what other accesses see,
// and must keep the changes so that the caller can try again.
TEST_F(ConfigProviderTest, FailedCommitLeavesFilesAndKeepsChangesPending)
{
    Reference<orv::XInterface> misc = open("/org.lumivex.Office.Brevant/Misc", true);
    as<container::XNameReplace>(misc)->replaceByName(OUString(u"Size"), Any(sal_Int32(1)));
    // The first commit succeeds, so there is a user file with known content to compare with
    // afterwards.
    as<util::XChangesBatch>(misc)->commitChanges();
    const std::string before = readFile(userFile());

    as<container::XNameReplace>(misc)->replaceByName(OUString(u"Size"), Any(sal_Int32(2)));
    try
    {
        // Lives only to the end of the try block, so the second attempt below runs without it.
        quortest::FileWritesFail aNoWrites;
        as<util::XChangesBatch>(misc)->commitChanges();
        FAIL() << "commit succeeded";
    }
    catch (const lang::WrappedTargetException& e)
    {
        com::tav::quor::io::IOException io;
        // The cause must be carried along as an IOException, and the message must name the user
        // file.
        EXPECT_TRUE(e.TargetException >>= io);
        EXPECT_NE(utf8(e.Message).find(".qcu"), std::string::npos) << utf8(e.Message);
    }
    EXPECT_EQ(readFile(userFile()), before);
    EXPECT_TRUE(as<util::XChangesBatch>(misc)->hasPendingChanges());
    Reference<container::XNameAccess> other =
        as<container::XNameAccess>(open("/org.lumivex.Office.Brevant/Misc"));
    // The committed value is still 1, because the pending 2 belongs to the access whose commit
    // failed.
    EXPECT_TRUE(other->getByName(OUString(u"Size")) == Any(sal_Int32(1)));

    // Clears away a temporary file that the failed attempt may have left; it is no error if there
    // is none.
    fs::remove_all(userFile().string() + ".tmp");
    // The value is not set again: the second attempt writes the change that stayed pending.
    as<util::XChangesBatch>(misc)->commitChanges();
    EXPECT_FALSE(as<util::XChangesBatch>(misc)->hasPendingChanges());
    EXPECT_TRUE(other->getByName(OUString(u"Size")) == Any(sal_Int32(2)));
}

// With lazywrite a commit reaches the shared data at once, but the file only when the provider is
// flushed or disposed of. Both ways are tried, one after the other.
TEST_F(ConfigProviderTest, LazyWriteDefersTheFileToFlushOrDispose)
{
    Reference<orv::XInterface> misc =
        open("/org.lumivex.Office.Brevant/Misc", true, {pv("lazywrite", Any(true))});
    as<container::XNameReplace>(misc)->replaceByName(OUString(u"Size"), Any(sal_Int32(5)));
    as<util::XChangesBatch>(misc)->commitChanges();
    EXPECT_FALSE(fs::exists(userFile())) << "written before flush";
    // Committed data is visible to every access of the directory at once.
    Reference<container::XNameAccess> other =
        as<container::XNameAccess>(open("/org.lumivex.Office.Brevant/Misc"));
    EXPECT_TRUE(other->getByName(OUString(u"Size")) == Any(sal_Int32(5)));

    // Flushing is asked of the provider, not of the access that made the commit.
    as<util::XFlushable>(Reference<orv::XInterface>(m_xProvider.get()))->flush();
    EXPECT_TRUE(fs::exists(userFile()));

    as<container::XNameReplace>(misc)->replaceByName(OUString(u"Size"), Any(sal_Int32(6)));
    as<util::XChangesBatch>(misc)->commitChanges();
    // This has to come before restart(), which copies the files as they are; the 6 must have been
    // written by then.
    as<lang::XComponent>(Reference<orv::XInterface>(m_xProvider.get()))->dispose();
    restart();
    Reference<container::XNameAccess> fresh =
        as<container::XNameAccess>(open("/org.lumivex.Office.Brevant/Misc"));
    EXPECT_TRUE(fresh->getByName(OUString(u"Size")) == Any(sal_Int32(6)));
}

TEST_F(ConfigProviderTest, ProvidersOverOneDirectoryShareTheirData)
{
    // Spelled differently, the same directory: one copy of the data, so no commit is lost.
    Reference<lang::XMultiServiceFactory> second =
        office::createConfigurationProvider(OUString::fromUtf8(m_aDir.string() + "/./"));
    Reference<orv::XInterface> a = open("/org.lumivex.Office.Brevant/Misc", true);
    // Opened through the second provider before the first commits, so the 11 it reads below can
    // only come from shared data.
    Reference<orv::XInterface> b = open("/org.lumivex.Office.Brevant/Misc", true, {}, second);
    as<container::XNameReplace>(a)->replaceByName(OUString(u"Size"), Any(sal_Int32(11)));
    as<util::XChangesBatch>(a)->commitChanges();
    EXPECT_TRUE(as<container::XNameAccess>(b)->getByName(OUString(u"Size")) == Any(sal_Int32(11)));
    as<container::XNameReplace>(b)->replaceByName(OUString(u"Policy"), str("Both"));
    as<util::XChangesBatch>(b)->commitChanges();
    // The file must hold both changes, which shows that the second provider's commit kept the
    // first one's.
    restart();
    Reference<container::XNameAccess> fresh =
        as<container::XNameAccess>(open("/org.lumivex.Office.Brevant/Misc"));
    EXPECT_TRUE(fresh->getByName(OUString(u"Size")) == Any(sal_Int32(11)));
    EXPECT_TRUE(fresh->getByName(OUString(u"Policy")) == str("Both"));
}

// Four threads commit to the same root at the same time, each to a property of its own. A commit
// that wrote back old values of the others would lose updates.
TEST_F(ConfigProviderTest, ConcurrentCommitsAllSurvive)
{
    const char* const props[] = {"Size", "Stamp", "Count", "Ratio"};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
    {
        // The index and the name are captured by value, because the loop variable moves on while
        // the thread runs. An exception that escapes the lambda would end the whole process.
        threads.emplace_back(
            [this, i, name = props[i]]
            {
                for (int round = 1; round <= 20; ++round)
                {
                    // Every round opens a new access through the shared provider, so opening is
                    // tested under contention as well as committing.
                    Reference<orv::XInterface> a = open("/org.lumivex.Office.Brevant/Misc", true);
                    // A short suits all four properties: it widens to the int and the long, fits
                    // Count as it is and turns into a double for Ratio. The largest value is 3 *
                    // 100 + 20 = 320.
                    as<container::XNameReplace>(a)->replaceByName(OUString::createFromAscii(name),
                                                                  Any(sal_Int16(i * 100 + round)));
                    as<util::XChangesBatch>(a)->commitChanges();
                }
            });
    }
    // All threads must be finished before restart(), which replaces the provider they use.
    for (std::thread& t : threads)
        t.join();
    restart();
    Reference<container::XNameAccess> misc =
        as<container::XNameAccess>(open("/org.lumivex.Office.Brevant/Misc"));
    // The last round is 20, so each property ends at its index times 100 plus 20: 20, 120, 220 and
    // 320.
    EXPECT_TRUE(misc->getByName(OUString(u"Size")) == Any(sal_Int32(20)));
    EXPECT_TRUE(misc->getByName(OUString(u"Stamp")) == Any(sal_Int64(120)));
    EXPECT_TRUE(misc->getByName(OUString(u"Count")) == Any(sal_Int16(220)));
    EXPECT_TRUE(misc->getByName(OUString(u"Ratio")) == Any(320.0));
}

// Disposing of an access stops that object, and disposing of the provider stops the opening of new
// ones. Both must answer with DisposedException.
TEST_F(ConfigProviderTest, DisposedObjectsRefuseCalls)
{
    Reference<orv::XInterface> misc = open("/org.lumivex.Office.Brevant/Misc");
    as<lang::XComponent>(misc)->dispose();
    EXPECT_THROW(as<container::XNameAccess>(misc)->getByName(OUString(u"Size")),
                 lang::DisposedException);
    as<lang::XComponent>(Reference<orv::XInterface>(m_xProvider.get()))->dispose();
    EXPECT_THROW(open("/org.lumivex.Office.Brevant/Misc"), lang::DisposedException);
}

// A service manager's XSet as far as registration uses it.
class FactorySet : public cppo::WeakImplHelper<container::XSet>
{
public:
    bool has(const Any&) override { return false; }
    // Keeps the element instead of registering it, so the test can look at exactly what was handed
    // over.
    void insert(const Any& element) override { inserted.push_back(element); }
    void remove(const Any&) override {}
    // Returns an empty reference, so nothing can be enumerated; the test reads the vector
    // directly.
    Reference<container::XEnumeration> createEnumeration() override { return {}; }
    orv::Type getElementType() override { return orv::typeOf<orv::XInterface>(); }
    bool hasElements() override { return !inserted.empty(); }

    std::vector<Any> inserted;
};

// Registration must hand the service manager one factory that describes itself and creates working
// providers.
TEST_F(ConfigProviderTest, RegistersAFactoryWithTheServiceManager)
{
    FactorySet* set = new FactorySet;
    // The reference owns the set. The raw pointer only serves to look into its list and is valid
    // as long as this reference lives.
    Reference<container::XSet> manager(set);
    office::registerConfigurationProvider(manager, OUString::fromUtf8(m_aDir.string()));
    ASSERT_EQ(set->inserted.size(), 1u);
    // The service information is asked of the factory itself, before any provider has been
    // created.
    Reference<lang::XServiceInfo> info = as<lang::XServiceInfo>(set->inserted[0]);
    ASSERT_TRUE(info.is());
    EXPECT_EQ(utf8(info->getImplementationName()),
              "com.tav.quor.comp.configuration.ConfigurationProvider");
    EXPECT_TRUE(
        info->supportsService(OUString(u"com.tav.quor.configuration.ConfigurationProvider")));

    Reference<lang::XSingleServiceFactory> factory =
        as<lang::XSingleServiceFactory>(set->inserted[0]);
    Reference<lang::XMultiServiceFactory> p1 =
        as<lang::XMultiServiceFactory>(factory->createInstance());
    Reference<lang::XMultiServiceFactory> p2 =
        as<lang::XMultiServiceFactory>(factory->createInstance());
    ASSERT_TRUE(p1.is() && p2.is());
    // Providers of one factory share the data: a commit through one is seen by the other.
    Reference<orv::XInterface> w = open("/org.lumivex.Office.Brevant/Misc", true, {}, p1);
    // Opened before the commit through the other provider, so it has to pick up the change while
    // it is already open.
    Reference<orv::XInterface> r = open("/org.lumivex.Office.Brevant/Misc", false, {}, p2);
    as<container::XNameReplace>(w)->replaceByName(OUString(u"Policy"), str("Shared"));
    as<util::XChangesBatch>(w)->commitChanges();
    EXPECT_TRUE(as<container::XNameAccess>(r)->getByName(OUString(u"Policy")) == str("Shared"));
}

} // namespace configprovidertest
} // namespace
