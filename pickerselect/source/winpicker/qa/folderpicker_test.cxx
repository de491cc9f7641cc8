// The folder picker run headless over a real folder: folders only in its list, OK choosing the
// folder named or the one shown, a missing one refused in the dialog, and its URLs.

#include "pickertesthelper.hxx"
#include "../folderpicker.hxx"

#include <tempdir.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>

#include <gtest/gtest.h>

#include <filesystem>

using namespace pickertest;

namespace
{
class FolderPickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DialogScript::Reset();
        std::filesystem::create_directories(m_aDir.path() / "tables" / "old");
        quortest::writeFile(m_aDir.file("talk.odp"), "x");
        m_xPicker.set(static_cast<dialogs::XFolderPicker*>(new CFolderPicker));
        m_xPicker->setStartDirectory(url(m_aDir.path().string()));
    }
    void TearDown() override { DialogScript::Reset(); }
    std::string path(const char* pName) const { return m_aDir.file(pName); }

    quortest::TempDir m_aDir{"folderpicker"};
    orv::Reference<dialogs::XFolderPicker> m_xPicker;
};
} // namespace

TEST_F(FolderPickerTest, OkChoosesTheFolderNamedOrShownAndAMissingOneIsRefused)
{
    struct Case
    {
        const char* what;
        std::vector<const char16_t*> aTyped; // each followed by Return
        std::string aChosen;                 // empty: cancelled
    };
    const std::string aRoot = m_aDir.path().string();
    const Case aCases[] = {
        {"nothing typed: the folder shown", {}, aRoot},
        {"a folder typed", {u"tables"}, path("tables")},
        {"a missing folder, then one that is there", {u"gone", u"tables/old"}, path("tables/old")},
        {"a missing folder, then Cancel", {u"gone"}, ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> aListed;
        OUString aStatus;
        m_xPicker->setStartDirectory(url(aRoot));
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                for (sal_uInt16 i = 0; i < fileList(rDialog).GetEntryCount(); ++i)
                    aListed.push_back(fileList(rDialog).GetEntry(i).toUtf8().getStr());
                for (const char16_t* p : c.aTyped)
                {
                    rDialog.GetControl<Edit>(STD_FILE_NAME_BOX)->SetText(u"");
                    type(OUString(p));
                    key(KEY_RETURN);
                }
                if (rDialog.IsInExecute() && c.aChosen.empty())
                {
                    aStatus = picker(rDialog).statusText();
                    rDialog.EndDialog(RET_CANCEL);
                }
                else if (rDialog.IsInExecute())
                    key(KEY_RETURN);
            });
        const sal_Int16 nResult = m_xPicker->execute();
        EXPECT_EQ(std::vector<std::string>{"tables/"}, aListed) << "folders only";
        if (c.aChosen.empty())
        {
            EXPECT_EQ(dialogs::ExecutableDialogResults::CANCEL, nResult);
            EXPECT_EQ(OUString(), m_xPicker->getDirectory());
            EXPECT_EQ(u"The folder " + OUString::fromUtf8(path("gone")) + u" does not exist.",
                      aStatus);
            continue;
        }
        EXPECT_EQ(dialogs::ExecutableDialogResults::OK, nResult);
        EXPECT_EQ(url(c.aChosen), m_xPicker->getDirectory());
        // The next run starts in the folder chosen.
        EXPECT_EQ(url(c.aChosen), m_xPicker->getStartDirectory());
    }
}

TEST_F(FolderPickerTest, OnlyFileUrlsStartItAndItNamesItsServices)
{
    EXPECT_THROW(m_xPicker->setStartDirectory(u"http://example.org/"),
                 com::tav::quor::lang::IllegalArgumentException);
    const orv::Reference<com::tav::quor::lang::XServiceInfo> xInfo(m_xPicker, orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.ui.dialogs.SystemFolderPicker"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.ui.dialogs.FolderPicker"));
}
