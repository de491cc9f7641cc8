// The module's configuration access against the office host's configuration: nodes by path,
// walks over set entries, and a committed change that a fresh access reads back.
#include <modulebase/configurationaccess.hxx>

#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <office/bootstrap.hxx>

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
namespace container = com::tav::quor::container;
using qd::tools::ConfigurationAccess;
using rtl::OUString;

namespace
{
const char DEFAULTS[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<config root="org.lumivex.Office.Brevant">
  <template name="Entry">
    <prop name="Name" type="string"/>
    <prop name="Width" type="int"/>
  </template>
  <group name="Panes">
    <prop name="Visible" type="boolean">false</prop>
    <set name="Entries" template="Entry">
      <node name="first"><prop name="Name">one</prop><prop name="Width">10</prop></node>
      <node name="second"><prop name="Width">20</prop></node>
      <node name="third"><prop name="Name">three</prop><prop name="Width">30</prop></node>
    </set>
  </group>
</config>
)";

class ConfigurationAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpTempDir = std::make_unique<quortest::TempDir>("qd-configaccess");
        maDir = mpTempDir->path();
        fs::create_directories(maDir / "defaults");
        std::ofstream(maDir / "defaults" / "org.lumivex.Office.Brevant.qcd") << DEFAULTS;
        office::OfficeSetup aSetup;
        aSetup.configuration = OUString::fromUtf8(maDir.string());
        mxContext = office::createOfficeContext(aSetup);
    }
    void TearDown() override
    {
        if (orv::Reference<lang::XComponent> x{mxContext, orv::QUERY}; x.is())
            x->dispose();
        mxContext.clear();
        mpTempDir.reset();
    }
    orv::Reference<container::XNameAccess> entries(ConfigurationAccess& rAccess)
    {
        return orv::Reference<container::XNameAccess>(
            rAccess.GetConfigurationNode(u"Panes/Entries"), orv::QUERY);
    }
    std::unique_ptr<quortest::TempDir> mpTempDir;
    fs::path maDir;
    orv::Reference<orv::XComponentContext> mxContext;
};
} // namespace

TEST_F(ConfigurationAccessTest, NodesByPathAndTheRootForAnEmptyPath)
{
    ConfigurationAccess aAccess(mxContext, u"/org.lumivex.Office.Brevant/",
                                ConfigurationAccess::READ_ONLY);
    const orv::Reference<container::XHierarchicalNameAccess> xRoot(
        aAccess.GetConfigurationNode(OUString()), orv::QUERY);
    ASSERT_TRUE(xRoot.is());
    EXPECT_TRUE(xRoot->hasByHierarchicalName(u"Panes/Visible"));
    EXPECT_TRUE(entries(aAccess).is());
    EXPECT_FALSE(aAccess.GetConfigurationNode(u"Panes/Nothing/Here").hasValue());

    // No such root, and no context: an object that answers nothing.
    ConfigurationAccess aMissing(mxContext, u"/org.lumivex.Office.Nothing/",
                                 ConfigurationAccess::READ_ONLY);
    EXPECT_FALSE(aMissing.GetConfigurationNode(OUString()).hasValue());
    aMissing.Commit();
    ConfigurationAccess aNoContext(nullptr, u"/org.lumivex.Office.Brevant/",
                                   ConfigurationAccess::READ_ONLY);
    EXPECT_FALSE(aNoContext.GetConfigurationNode(u"Panes").hasValue());
}

TEST_F(ConfigurationAccessTest, EntryWalks)
{
    ConfigurationAccess aAccess(mxContext, u"/org.lumivex.Office.Brevant/",
                                ConfigurationAccess::READ_ONLY);
    std::vector<std::string> aSeen;
    ConfigurationAccess::ForEachEntry(
        entries(aAccess), {OUString(u"Name"), OUString(u"Width")},
        [&](const OUString& rsEntry, const std::vector<orv::Any>& rValues)
        {
            OUString sName;
            sal_Int32 nWidth = 0;
            rValues[0] >>= sName;
            rValues[1] >>= nWidth;
            aSeen.push_back(std::string(rsEntry.toUtf8().getStr()) + " " + sName.toUtf8().getStr() +
                            " " + std::to_string(nWidth));
        });
    EXPECT_EQ(aSeen, (std::vector<std::string>{"first one 10", "second  20", "third three 30"}));

    // No property names: one call per entry with no values.
    int nCalls = 0;
    ConfigurationAccess::ForEachEntry(entries(aAccess), {},
                                      [&](const OUString&, const std::vector<orv::Any>& rValues)
                                      {
                                          EXPECT_TRUE(rValues.empty());
                                          ++nCalls;
                                      });
    EXPECT_EQ(3, nCalls);

    // Three strings, empty where the property is missing or not a string; the list is sized
    // to the entries whatever it held.
    std::vector<OUString> aNames{u"stale", u"stale", u"stale", u"stale"};
    ConfigurationAccess::CollectEntryValues(entries(aAccess), u"Name", aNames);
    EXPECT_EQ(aNames, (std::vector<OUString>{u"one", u"", u"three"}));
    std::vector<OUString> aWidths;
    ConfigurationAccess::CollectEntryValues(entries(aAccess), u"Width", aWidths);
    EXPECT_EQ(aWidths, (std::vector<OUString>{u"", u"", u""}));
    ConfigurationAccess::CollectEntryValues(nullptr, u"Name", aWidths);
    EXPECT_EQ(3u, aWidths.size());
}

TEST_F(ConfigurationAccessTest, CommitReachesAFreshAccess)
{
    {
        ConfigurationAccess aAccess(mxContext, u"/org.lumivex.Office.Brevant/",
                                    ConfigurationAccess::READ_WRITE);
        const orv::Reference<container::XNameReplace> xPanes(aAccess.GetConfigurationNode(u"Panes"),
                                                             orv::QUERY);
        ASSERT_TRUE(xPanes.is());
        xPanes->replaceByName(u"Visible", orv::Any(true));
        aAccess.Commit();
    }
    ConfigurationAccess aAgain(mxContext, u"/org.lumivex.Office.Brevant/",
                               ConfigurationAccess::READ_ONLY);
    bool bVisible = false;
    EXPECT_TRUE(aAgain.GetConfigurationNode(u"Panes/Visible") >>= bVisible);
    EXPECT_TRUE(bVisible);
}
