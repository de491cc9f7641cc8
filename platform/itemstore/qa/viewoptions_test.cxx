// Window states kept in the office configuration: stored, read by a later reader, replaced,
// forgotten, and read again by the next office over the same folder.
#include <itemstore/viewoptions.hxx>

#include <office/bootstrap.hxx>
#include <office/context.hxx>

#include <com/tav/quor/lang/XComponent.hxx>

#include <gtest/gtest.h>

#include "tempdir.hxx"

#include <filesystem>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

namespace
{
// An office over the folder, with the schema the library ships, as the process's context.
class ViewsOffice
{
public:
    explicit ViewsOffice(const std::filesystem::path& rDir)
    {
        // copy_file does not create missing folders, so the folder must be there first.
        std::filesystem::create_directories(rDir / "defaults");
        // Overwriting is needed when a second office opens the same folder: the schema is already
        // there, and a plain copy would throw.
        std::filesystem::copy_file(VIEWS_SCHEMA, rDir / "defaults/org.lumivex.Office.Views.qcd",
                                   std::filesystem::copy_options::overwrite_existing);
        office::OfficeSetup aSetup;
        aSetup.configuration = rtl::OUString::fromUtf8(rDir.string());
        m_xContext = office::createOfficeContext(aSetup);
        // QvtViewOptions is given no context by the tests; it finds the configuration through this
        // process-wide one, so two of these offices must not be alive at once.
        office::setProcessComponentContext(m_xContext);
    }
    ~ViewsOffice()
    {
        // The process lets go of the context before it is disposed, so that a later view does not
        // reach a disposed office.
        office::setProcessComponentContext({});
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }

private:
    orv::Reference<orv::XComponentContext> m_xContext;
};
} // namespace

TEST(ViewOptions, WithoutAConfigurationNothingIsKept)
{
    // Clears whatever context may be set, so the result does not depend on which test ran before.
    office::setProcessComponentContext({});
    QvtViewOptions aView(EViewType::Window, u"64449");
    EXPECT_FALSE(aView.SetWindowState(u"1,2,3,4;1"));
    EXPECT_FALSE(aView.Exists());
    EXPECT_TRUE(aView.GetWindowState().isEmpty());
    EXPECT_FALSE(aView.Delete());
}

TEST(ViewOptions, AStoredStateReachesTheNextReaderOfItsKindAndName)
{
    const quortest::TempDir aDir("viewoptions");
    // Declared after aDir and therefore destroyed before it: the office shuts down while its
    // folder still exists.
    const ViewsOffice aOffice(aDir.path());
    // Each step uses a new QvtViewOptions, so a state that is read back must come from the
    // configuration and not from a member of the object that stored it.
    EXPECT_FALSE(QvtViewOptions(EViewType::Window, u"64449").Exists());
    ASSERT_TRUE(QvtViewOptions(EViewType::Window, u"64449").SetWindowState(u"10,20,300,400;1"));
    EXPECT_TRUE(QvtViewOptions(EViewType::Window, u"64449").Exists());
    EXPECT_EQ(QvtViewOptions(EViewType::Window, u"64449").GetWindowState(), u"10,20,300,400;1");
    // Another name, or the same name of another kind, is another view.
    EXPECT_FALSE(QvtViewOptions(EViewType::Window, u"30773").Exists());
    EXPECT_FALSE(QvtViewOptions(EViewType::TabDialog, u"64449").Exists());
    ASSERT_TRUE(QvtViewOptions(EViewType::TabDialog, u"64449").SetWindowState(u"5,5,50,50;1"));
    // Storing the dialog's state under the same name must leave the window's state alone.
    EXPECT_EQ(QvtViewOptions(EViewType::Window, u"64449").GetWindowState(), u"10,20,300,400;1");

    ASSERT_TRUE(QvtViewOptions(EViewType::Window, u"64449").SetWindowState(u"7,8,9,10;2"));
    EXPECT_EQ(QvtViewOptions(EViewType::Window, u"64449").GetWindowState(), u"7,8,9,10;2");
    // A text the configuration cannot carry is refused and the state kept.
    EXPECT_FALSE(QvtViewOptions(EViewType::Window, u"64449").SetWindowState(u"1,2\x01"));
    EXPECT_EQ(QvtViewOptions(EViewType::Window, u"64449").GetWindowState(), u"7,8,9,10;2");

    EXPECT_TRUE(QvtViewOptions(EViewType::Window, u"64449").Delete());
    EXPECT_FALSE(QvtViewOptions(EViewType::Window, u"64449").Exists());
    EXPECT_TRUE(QvtViewOptions(EViewType::Window, u"64449").GetWindowState().isEmpty());
    // Delete reports whether there was a state to remove, so the second call gives false.
    EXPECT_FALSE(QvtViewOptions(EViewType::Window, u"64449").Delete());
    EXPECT_TRUE(QvtViewOptions(EViewType::TabDialog, u"64449").Exists());
}

TEST(ViewOptions, TheNextOfficeOverTheFolderReadsTheStates)
{
    const quortest::TempDir aDir("viewoptions");
    {
        const ViewsOffice aOffice(aDir.path());
        ASSERT_TRUE(QvtViewOptions(EViewType::Window, u"30773").SetWindowState(u"40,50,210,300;1"));
    }
    // Checked after the inner block has disposed the first office, when its changes must be on
    // disk.
    EXPECT_TRUE(std::filesystem::exists(aDir.path() / "user/org.lumivex.Office.Views.qcu"));
    // This office copies the schema again but finds the user's file from the first one, which is
    // where the state comes from.
    const ViewsOffice aOffice(aDir.path());
    EXPECT_EQ(QvtViewOptions(EViewType::Window, u"30773").GetWindowState(), u"40,50,210,300;1");
}
