// The window of the Adabas creation dialog, headless: the script types and clicks as a user
// would, the dialog's own handlers run, and OK creates the database through the real driver
// (with the recording tool stand-ins of the driver's tests).

#include <adabasui/newdbdlg.hxx>

#include "adabastest.hxx"

#include <appframe/filedlghelper.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <appframe/passwd.hxx>
#include <basetools/resmgr.hxx>
#include <guikit/button.hxx>
#include <guikit/edit.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <office/resource.hxx>

#include <cppo/implbase.hxx>

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <pthread.h>

using namespace adabastest;
using namespace adabasui;

namespace
{
/** While set, no thread can be started: as when the system has no more to give. */
std::atomic<bool> g_bRefuseThreads{false};
} // namespace

// Every thread of the process starts here, so a test can make the start fail.
extern "C" int pthread_create(pthread_t* pThread, const pthread_attr_t* pAttr,
                              void* (*pStart)(void*), void* pArg) noexcept
{
    if (g_bRefuseThreads)
        return EAGAIN;
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto pReal = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    return pReal(pThread, pAttr, pStart, pArg);
}

namespace
{

/** What typing does: the text changes and the field tells its handler. */
void typeInto(Edit& rEdit, const rtl::OUString& rText)
{
    rEdit.SetText(rText);
    rEdit.Modify();
}

class NewDbDialogTest : public AdabasFixture
{
protected:
    void SetUp() override
    {
        AdabasFixture::SetUp();
        // Short: the proposed devspace paths must stay within 40 characters.
        m_pShortWork = std::make_unique<quortest::TempDir>("adw");
        work = m_pShortWork->file("w");
        ::setenv("DBWORK", work.c_str(), 1);
        ::setenv("DBCONFIG", (dir + "/cfg").c_str(), 1);
        const char* program = std::getenv("QUOR_PROGRAM_DIR");
        ASSERT_NE(program, nullptr) << "the tests run with QUOR_PROGRAM_DIR (ctest sets it)";
        office::setResourceDirectory(ou(std::string(program) + "/resource"));
        resources.reset(ResMgr::CreateResMgr("adabasui"));
        openOffice();
        creator.set(driver, orv::QUERY_THROW);
    }
    void TearDown() override
    {
        DialogScript::Reset();
        m_pShortWork.reset();
        AdabasFixture::TearDown();
    }
    std::unique_ptr<quortest::TempDir> m_pShortWork;

    static void typePassword(const char* password)
    {
        DialogScript::Push(
            [password](Dialog& rDlg)
            {
                auto& rPassword = dynamic_cast<QfxPasswordDialog&>(rDlg);
                rPassword.GetPasswordEdit().SetText(ou(password));
                rPassword.GetConfirmEdit().SetText(ou(password));
                rPassword.GetConfirmEdit().Modify();
                rPassword.GetOKButton().Click();
            });
    }

    std::unique_ptr<ResMgr> resources;
    orv::Reference<qdbcxapi::XCreateCatalog> creator;
};

TEST_F(NewDbDialogTest, OkCreatesTheDatabaseTheUserDescribed)
{
    OAdabasNewDbDlg dlg(nullptr, *resources, creator);
    auto* pOK = dlg.GetControl<PushButton>(OAdabasNewDbDlg::BT_OK);
    EXPECT_EQ(utf8(dlg.GetControl<Edit>(OAdabasNewDbDlg::ED_DBNAME)->GetText()), "MYDB1");
    EXPECT_EQ(utf8(dlg.GetControl<Edit>(OAdabasNewDbDlg::ED_DATADEVSPACE)->GetText()),
              work + "/MYDB1.dat");
    EXPECT_EQ(utf8(dlg.GetControl<Edit>(OAdabasNewDbDlg::ED_CONUSR)->GetText()), "CONTROL");
    EXPECT_FALSE(pOK->IsEnabled());

    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            Edit& rUser = *rDlg.GetControl<Edit>(OAdabasNewDbDlg::ED_USR);
            typeInto(rUser, u"ad-min!");
            EXPECT_EQ(utf8(rUser.GetText()), "admin");
            EXPECT_FALSE(pOK->IsEnabled());
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::PB_PASSWORD)->Click();
            EXPECT_EQ(dlg.GetStatusImage(0), NewDbResource::ImageCopied);
            EXPECT_EQ(dlg.GetStatusImage(1), NewDbResource::ImageReady);
            EXPECT_EQ(dlg.GetStatusImage(2), NewDbResource::ImageCopied);
            ASSERT_TRUE(pOK->IsEnabled());
            pOK->Click();
            EXPECT_FALSE(rDlg.IsEnabled()) << "the window waits for the creation";
            dlg.WaitForCreator();
            Application::ProcessPending();
        });
    typePassword("secret");
    EXPECT_EQ(dlg.Execute(), RET_OK);

    EXPECT_EQ(fs::file_size(work + "/MYDB1.dat"), 20u * 256u / 2u * 8192u);
    const std::vector<std::string> r = runs();
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[1], "x_param|-d|MYDB1|-u|CONTROL|BINIT");
    EXPECT_NE(std::find(r.begin(), r.end(), "putparam|MYDB1|DATA_CACHE_PAGES|1024"), r.end());
    EXPECT_EQ(runDetails()[1][1], "SECRET~~");
}

TEST_F(NewDbDialogTest, RefusalsKeepTheDialogOpen)
{
    OAdabasNewDbDlg dlg(nullptr, *resources, creator);
    std::vector<short> answers;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            typeInto(*rDlg.GetControl<Edit>(OAdabasNewDbDlg::ED_USR), u"CONTROL");
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::PB_PASSWORD)->Click();
            // A password with a blank is refused with an error box.
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::PB_DOMAIN_PASSWORD)->Click();
            // The user is the control user: OK shows the error and creates nothing.
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::BT_OK)->Click();
            EXPECT_TRUE(rDlg.IsInExecute());
            rDlg.GetControl<PushButton>(308)->Click();
        });
    typePassword("secret");
    typePassword("two words");
    ModalScript::PushAnswer(RET_OK);
    ModalScript::PushAnswer(RET_OK);
    EXPECT_EQ(dlg.Execute(), RET_CANCEL);
    const std::vector<ModalRecord>& shown = ModalScript::GetShown();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(utf8(shown[shown.size() - 2].aMessage),
              "A password must not be empty or contain a blank.");
    EXPECT_EQ(utf8(shown.back().aMessage), "The user name and the control user name must differ.");
    EXPECT_EQ(utf8(dlg.GetState().getDomainPassword()), "SECRET");
    EXPECT_TRUE(runs().empty());
}

TEST_F(NewDbDialogTest, FailedCreationIsShownAndNotReportedAsDone)
{
    // A folder of the test's own that is never made: a fixed path could exist on the machine.
    const std::string missing = work + "/missing";
    OAdabasNewDbDlg dlg(nullptr, *resources, creator);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            typeInto(*rDlg.GetControl<Edit>(OAdabasNewDbDlg::ED_USR), u"admin");
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::PB_PASSWORD)->Click();
            // A devspace in a folder that does not exist cannot be made by the driver.
            typeInto(*rDlg.GetControl<Edit>(OAdabasNewDbDlg::ED_DATADEVSPACE),
                     ou(missing + "/x.dat"));
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::BT_OK)->Click();
            dlg.WaitForCreator();
            Application::ProcessPending();
        });
    typePassword("secret");
    ModalScript::PushAnswer(RET_OK);
    EXPECT_EQ(dlg.Execute(), RET_CANCEL);
    ASSERT_FALSE(ModalScript::GetShown().empty());
    EXPECT_NE(utf8(ModalScript::GetShown().back().aMessage).find(missing + "/x.dat"),
              std::string::npos);
}

TEST_F(NewDbDialogTest, ACreationThatCannotStartIsShownAndTheDialogTakesEntriesAgain)
{
    OAdabasNewDbDlg dlg(nullptr, *resources, creator);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            typeInto(*rDlg.GetControl<Edit>(OAdabasNewDbDlg::ED_USR), u"admin");
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::PB_PASSWORD)->Click();
            g_bRefuseThreads = true;
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::BT_OK)->Click();
            g_bRefuseThreads = false;
            EXPECT_TRUE(rDlg.IsEnabled()) << "nothing runs that would enable it again";
            EXPECT_TRUE(rDlg.IsInExecute());
            // The same entries create the database once a thread can start.
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::BT_OK)->Click();
            dlg.WaitForCreator();
            Application::ProcessPending();
        });
    typePassword("secret");
    ModalScript::PushAnswer(RET_OK);
    const size_t nShownBefore = ModalScript::GetShown().size();
    EXPECT_EQ(dlg.Execute(), RET_OK);
    ASSERT_EQ(ModalScript::GetShown().size(), nShownBefore + 1) << "one message, no other";
    EXPECT_EQ(utf8(ModalScript::GetShown().back().aMessage),
              "The creation of the database could not be started.");
    EXPECT_TRUE(fs::exists(work + "/MYDB1.dat"));
}

/** A driver that fails with an error that is no SQL error. */
class FailingCreator : public cppo::WeakImplHelper<qdbcxapi::XCreateCatalog>
{
public:
    void createCatalog(const orv::Sequence<beans::PropertyValue>&) override
    {
        throw orv::RuntimeException();
    }
};

TEST_F(NewDbDialogTest, ADriverFailingWithoutAnSqlErrorIsNoNewDatabase)
{
    OAdabasNewDbDlg dlg(nullptr, *resources, new FailingCreator);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            typeInto(*rDlg.GetControl<Edit>(OAdabasNewDbDlg::ED_USR), u"admin");
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::PB_PASSWORD)->Click();
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::BT_OK)->Click();
            dlg.WaitForCreator();
            Application::ProcessPending();
        });
    typePassword("secret");
    ModalScript::PushAnswer(RET_OK);
    const size_t nShownBefore = ModalScript::GetShown().size();
    EXPECT_EQ(dlg.Execute(), RET_CANCEL);
    ASSERT_EQ(ModalScript::GetShown().size(), nShownBefore + 1);
    EXPECT_EQ(utf8(ModalScript::GetShown().back().aMessage), "The database could not be created.");
}

TEST_F(NewDbDialogTest, BrowsingTakesShortPathsOnly)
{
    OAdabasNewDbDlg dlg(nullptr, *resources, creator);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            PushButton& rBrowse = *rDlg.GetControl<PushButton>(OAdabasNewDbDlg::PB_SYSDEVSPACE);
            Edit& rPath = *rDlg.GetControl<Edit>(OAdabasNewDbDlg::ED_SYSDEVSPACE);
            qfx2::FileDialogHelper::PushScriptedChoice(u"file:///tmp/other.sys");
            rBrowse.Click();
            EXPECT_EQ(utf8(rPath.GetText()), "/tmp/other.sys");
            qfx2::FileDialogHelper::PushScriptedChoice(
                ou("file:///tmp/" + std::string(40, 'x') + ".sys"));
            rBrowse.Click();
            EXPECT_EQ(utf8(rPath.GetText()), "/tmp/other.sys");
            qfx2::FileDialogHelper::PushScriptedCancel();
            rBrowse.Click();
            EXPECT_EQ(utf8(rPath.GetText()), "/tmp/other.sys");
            rDlg.GetControl<PushButton>(308)->Click();
        });
    ModalScript::PushAnswer(RET_OK);
    EXPECT_EQ(dlg.Execute(), RET_CANCEL);
    ASSERT_FALSE(ModalScript::GetShown().empty());
    EXPECT_EQ(utf8(ModalScript::GetShown().back().aMessage),
              "The path must not be longer than 40 characters.");
}

// The service the office hands out: set up with the driver's creator, executed, read back.
TEST_F(NewDbDialogTest, ServiceRunsTheDialogAndAnswersItsResults)
{
    closeOffice();
    openOffice({u"libadabasui.so"});
    creator.set(driver, orv::QUERY_THROW);
    orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xDialog(
        factory->createInstance(u"org.lumivex.comp.adabasui.AdabasCreateDialog"), orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> xProps(xDialog, orv::QUERY_THROW);
    // Without the driver's creator there is nothing to run.
    EXPECT_THROW(xDialog->execute(), qdbc::SQLException);

    xProps->setPropertyValue(u"CreateCatalog", orv::Any(creator));
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            auto& rNewDb = dynamic_cast<OAdabasNewDbDlg&>(rDlg);
            typeInto(*rDlg.GetControl<Edit>(OAdabasNewDbDlg::ED_USR), u"admin");
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::PB_PASSWORD)->Click();
            rDlg.GetControl<PushButton>(OAdabasNewDbDlg::BT_OK)->Click();
            rNewDb.WaitForCreator();
            Application::ProcessPending();
        });
    typePassword("secret");
    EXPECT_EQ(xDialog->execute(), 1);
    const std::pair<const char16_t*, std::string> expected[] = {{u"DatabaseName", "MYDB1"},
                                                                {u"ControlUser", "CONTROL"},
                                                                {u"ControlPassword", "SECRET"},
                                                                {u"User", "admin"},
                                                                {u"Password", "SECRET"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(utf8(xProps->getPropertyValue(rtl::OUString(name)).get<rtl::OUString>()), value)
            << utf8(name);
    EXPECT_EQ(xProps->getPropertyValue(u"CacheSize").get<sal_Int32>(), 4);
    EXPECT_EQ(runs()[1], "x_param|-d|MYDB1|-u|CONTROL|BINIT");
}

} // namespace
