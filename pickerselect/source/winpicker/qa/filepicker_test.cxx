// The file picker component run headless: its arguments and filters, a dialog walked by keys
// and clicks over a real folder, the automatic extension, and the notifications in order.

#include "pickertesthelper.hxx"
#include "../winfileopenimpl.hxx"

#include <tempdir.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/ui/dialogs/ControlActions.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/TemplateDescription.hxx>
#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

using namespace pickertest;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace Actions = dialogs::ControlActions;

namespace
{
// The start folder holds sub, talk.odp and notes.txt, and sub holds inner.odp and other.odp; the
// positions and names the tests expect rest on this tree. TearDown disposes the fixture's picker,
// so a test that makes another disposes that one itself.
class FilePickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DialogScript::Reset();
        std::filesystem::create_directory(m_aDir.path() / "sub");
        for (const char* p : {"talk.odp", "notes.txt", "sub/inner.odp", "sub/other.odp"})
            quortest::writeFile(m_aDir.file(p), "x");
        m_xPicker = makePicker(m_pPicker);
        m_xPicker->setStartDirectory(url(m_aDir.path().string()));
    }
    void TearDown() override
    {
        DialogScript::Reset();
        orv::Reference<lang::XComponent>(m_xPicker, orv::QUERY_THROW)->dispose();
    }
    std::string path(const char* pName) const { return m_aDir.file(pName); }

    quortest::TempDir m_aDir{"filepicker"};
    // Points at the object m_xPicker keeps alive; the tests reach implementation() through it.
    CFilePicker* m_pPicker = nullptr;
    orv::Reference<dialogs::XFilePicker2> m_xPicker;
};

// Message and argument position as one text, "no arguments @1" for instance, or "no exception".
// Only IllegalArgumentException is caught; others fail the test.
std::string messageOf(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const lang::IllegalArgumentException& e)
    {
        return std::string(e.Message.toUtf8().getStr()) + " @" + std::to_string(e.ArgumentPosition);
    }
    return "no exception";
}
} // namespace

TEST_F(FilePickerTest, InitializeTakesATemplateCodeAndKeepsTheOldDialogOnFailure)
{
    orv::Reference<lang::XInitialization> xInit(m_xPicker, orv::QUERY_THROW);
    struct Case
    {
        orv::Sequence<orv::Any> aArgs;
        const char* pExpected;
    };
    // The order counts: all cases go to one picker, the codes 3 succeed near the end and the
    // failing 12 comes last, so the checks after the loop tell whether a refusal leaves the
    // earlier dialog in force. The code is taken as a 16 or 8 bit integer; the same 3 as 32 bits
    // is refused.
    const Case aCases[] = {
        {{}, "no arguments @1"},
        {{orv::Any(OUString(u"3"))}, "invalid argument type @1"},
        {{orv::Any(sal_Int32(3))}, "invalid argument type @1"},
        {{orv::Any(sal_Int16(11))}, "Unknown template @1"},
        {{orv::Any(sal_Int16(-1))}, "Unknown template @1"},
        {{orv::Any(sal_Int16(3))}, "no exception"},
        {{orv::Any(sal_Int8(3))}, "no exception"},
        {{orv::Any(sal_Int16(12))}, "Unknown template @1"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.pExpected, messageOf([&] { xInit->initialize(c.aArgs); }));
    // The last good code stays in force: a save dialog with the password template.
    EXPECT_FALSE(m_pPicker->implementation().isOpenDialog());
    EXPECT_EQ(5001, m_pPicker->implementation().getTemplateId());
}

TEST_F(FilePickerTest, FiltersRefuseDuplicatesAndGroupsCountTheirSeparator)
{
    orv::Reference<dialogs::XFilterManager> xFilters(m_xPicker, orv::QUERY_THROW);
    orv::Reference<dialogs::XFilterGroupManager> xGroups(m_xPicker, orv::QUERY_THROW);
    xGroups->addFilterGroup(u"none", {});
    EXPECT_EQ(0, m_pPicker->implementation().filterList().numFilter()); // no separator
    xFilters->addFilter(u"All", u"*.*");
    // Names are compared without regard to case, so "all" is a duplicate of "All" although its
    // pattern differs.
    EXPECT_EQ("filter already exists @1",
              messageOf([&] { xFilters->addFilter(u"all", u"*.txt"); }));
    // Nothing was selected yet: the first filter answers by default.
    EXPECT_EQ(OUString(u"All"), xFilters->getSelectedFilter());
    xGroups->addFilterGroup(u"Presentations", {beans::StringPair(u"Presentation", u"*.odp;*.otp"),
                                               beans::StringPair(u"Text", u"*.txt")});
    xFilters->selectFilter(u"presentation");
    // The index counts from 1 and includes the group's separator: All 1, separator 2, Presentation
    // 3, Text 4.
    EXPECT_EQ(3u, m_pPicker->implementation().getFilterIndex());
    // The name comes back in the spelling it was added with, not the one used to select it.
    EXPECT_EQ(OUString(u"Presentation"), xFilters->getSelectedFilter());
    EXPECT_EQ("filter doesn't exist @1", messageOf([&] { xFilters->selectFilter(u"Drawing"); }));
    EXPECT_EQ("Invalid directory @1",
              messageOf([&] { m_xPicker->setStartDirectory(u"http://x/"); }));
}

TEST_F(FilePickerTest, AFileIsChosenByKeysAcrossFoldersAndNotificationsComeInOrder)
{
    orv::Reference<dialogs::XFilterManager>(m_xPicker, orv::QUERY_THROW)
        ->addFilter(u"Presentations", u"*.odp");
    auto* pListener = new RecordingListener;
    const orv::Reference<dialogs::XFilePickerListener> xListener(pListener);
    orv::Reference<dialogs::XFilePickerNotifier>(m_xPicker, orv::QUERY_THROW)
        ->addPickerListener(xListener);
    // Snapshots of the list: at the start, inside sub, and after going up again.
    std::vector<std::vector<OUString>> aShown;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            aShown.push_back(entries(rDialog));
            fileList(rDialog).GrabFocus();
            key(KEY_DOWN);   // sub/
            key(KEY_RETURN); // into it
            aShown.push_back(entries(rDialog));
            // Selecting a file before going up gives the selection event between the two folder
            // events in the expected list.
            key(KEY_END);       // other.odp
            key(KEY_BACKSPACE); // up again
            aShown.push_back(entries(rDialog));
            key(KEY_HOME);
            key(KEY_RETURN);
            key(KEY_DOWN); // inner.odp
            // Delivered on the queue's thread before the dialog ends (which drops the rest).
            ASSERT_TRUE(pListener->waitFor(9));
            key(KEY_RETURN);
        });
    EXPECT_EQ(dialogs::ExecutableDialogResults::OK, m_xPicker->execute());
    ASSERT_EQ(3u, aShown.size());
    // Folders first, then what the filter lets through; the text file is not shown.
    EXPECT_EQ((std::vector<OUString>{u"sub/", u"talk.odp"}), aShown[0]);
    EXPECT_EQ((std::vector<OUString>{u"inner.odp", u"other.odp"}), aShown[1]);
    EXPECT_EQ(aShown[0], aShown[2]);
    EXPECT_EQ(orv::Sequence<OUString>{url(path("sub/inner.odp"))}, m_xPicker->getSelectedUrls());
    // After OK the start directory is the folder the file was chosen in, not the one set before.
    EXPECT_EQ(url(path("sub")), m_xPicker->getStartDirectory());
    const std::vector<std::string> aEvents = pListener->events();
    // The start folder and the first selection as the dialog opens, then one for each key.
    ASSERT_GE(aEvents.size(), 9u);
    // The first two come with the opening. Then Down gives a selection, Return a folder, End a
    // selection, Backspace a folder, Home a selection, Return a folder and Down a selection: 2 + 7
    // = 9. The last Return is not counted.
    EXPECT_EQ((std::vector<std::string>{"folder", "selection", "selection", "folder", "selection",
                                        "folder", "selection", "folder", "selection"}),
              std::vector<std::string>(aEvents.begin(), aEvents.begin() + 9));
    EXPECT_FALSE(m_pPicker->isNotifying());
}

TEST_F(FilePickerTest, TypedPathsAndMissingFoldersAreAnsweredInTheDialog)
{
    std::vector<OUString> aStatus;
    std::vector<OUString> aFolders;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            PickerDialog& rPicker = picker(rDialog);
            // A folder that is not there, and a file named as a folder: the list stays.
            rPicker.navigateTo(OUString::fromUtf8(path("gone")));
            aStatus.push_back(rPicker.statusText());
            rPicker.navigateTo(OUString::fromUtf8(path("notes.txt")));
            aStatus.push_back(rPicker.statusText());
            // Both refusals left the dialog where it was, so this is still the start folder.
            aFolders.push_back(rPicker.currentFolder());
            // A typed relative folder goes there, a missing file is refused, ~ is home.
            type(u"sub");
            // Return on a folder's name enters it and leaves the dialog open; on an existing
            // file's name, as at the end, it confirms.
            key(KEY_RETURN);
            aFolders.push_back(rPicker.currentFolder());
            type(u"missing.odp");
            key(KEY_RETURN);
            aStatus.push_back(rPicker.statusText());
            // Empties the box of the refused name, so that the path typed next stands alone.
            rDialog.GetControl<Edit>(STD_FILE_NAME_BOX)->SetText(u"");
            // Relative to the current folder, sub, so it leads to talk.odp in the start folder;
            // the URL expected is the resolved one, without "sub/..".
            type(u"../talk.odp");
            key(KEY_RETURN);
        });
    EXPECT_EQ(dialogs::ExecutableDialogResults::OK, m_xPicker->execute());
    ASSERT_EQ(3u, aStatus.size());
    // The endings here and below are the system's texts for ENOENT and ENOTDIR.
    EXPECT_EQ(u"The folder " + OUString::fromUtf8(path("gone")) +
                  u" cannot be read: No such file or directory.",
              aStatus[0]);
    EXPECT_EQ(u"The folder " + OUString::fromUtf8(path("notes.txt")) +
                  u" cannot be read: Not a directory.",
              aStatus[1]);
    EXPECT_EQ(OUString(u"missing.odp: the file does not exist."), aStatus[2]);
    ASSERT_EQ(2u, aFolders.size());
    EXPECT_EQ(OUString::fromUtf8(m_aDir.path().string()), aFolders[0]);
    EXPECT_EQ(OUString::fromUtf8(path("sub")), aFolders[1]);
    EXPECT_EQ(orv::Sequence<OUString>{url(path("talk.odp"))}, m_xPicker->getSelectedUrls());
}

TEST_F(FilePickerTest, SavingAddsTheFiltersExtensionWhileTheBoxIsChecked)
{
    struct Case
    {
        bool bUncheck;
        const char* pExpected;
    };
    // Each case has its own picker; the box starts checked and the second case unchecks it in the
    // dialog. The name given is plan; .odp comes from the first pattern of "*.odp;*.otp".
    for (const Case& c : {Case{false, "plan.odp"}, Case{true, "plan"}})
    {
        SCOPED_TRACE(c.pExpected);
        CFilePicker* pPicker = nullptr;
        orv::Reference<dialogs::XFilePicker2> xPicker = makePicker(pPicker);
        orv::Reference<lang::XInitialization>(xPicker, orv::QUERY_THROW)
            ->initialize({orv::Any(dialogs::TemplateDescription::FILESAVE_AUTOEXTENSION)});
        orv::Reference<dialogs::XFilePickerControlAccess> xControls(xPicker, orv::QUERY_THROW);
        orv::Reference<dialogs::XFilterManager>(xPicker, orv::QUERY_THROW)
            ->addFilter(u"ODF Presentation", u"*.odp;*.otp");
        // Given before the dialog exists, so it is queued and replayed when the dialog opens.
        xControls->setControlValue(CTRL_AUTOEXTENSION, Actions::CHECK_STATE, orv::Any(true));
        xPicker->setStartDirectory(url(m_aDir.path().string()));
        xPicker->setDefaultFileName(u"plan");
        OUString aShownName;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                // The box shows the bare name in both cases: the extension joins the result, not
                // the text on view.
                aShownName = rDialog.GetControl<Edit>(STD_FILE_NAME_BOX)->GetText();
                if (c.bUncheck)
                {
                    Window* pBox = rDialog.FindChildById(CTRL_AUTOEXTENSION);
                    // SimulateClick wants a point relative to the dialog, so the dialog's screen
                    // origin is taken off. A point at (130, 240) on the screen in a dialog at
                    // (100, 200) becomes (30, 40). The 4 pixels put the point inside the box's
                    // window rather than on its corner.
                    rDialog.SimulateClick(pBox->OutputToScreenPixel(Point(4, 4)) -
                                          rDialog.OutputToScreenPixel(Point()));
                }
                // Return is to confirm from the name box, whichever control the click left
                // focused.
                rDialog.GetControl<Edit>(STD_FILE_NAME_BOX)->GrabFocus();
                key(KEY_RETURN);
            });
        EXPECT_EQ(dialogs::ExecutableDialogResults::OK, xPicker->execute());
        EXPECT_EQ(OUString(u"plan"), aShownName);
        EXPECT_EQ(orv::Sequence<OUString>{url(path(c.pExpected))}, xPicker->getSelectedUrls());
        // The box's state when the person confirmed.
        EXPECT_EQ(orv::Any(!c.bUncheck),
                  xControls->getControlValue(CTRL_AUTOEXTENSION, Actions::CHECK_STATE));
        orv::Reference<lang::XComponent>(xPicker, orv::QUERY_THROW)->dispose();
    }
}

TEST_F(FilePickerTest, SeveralFilesChosenInOneFolderBecomeFullUrls)
{
    m_xPicker->setMultiSelect(true);
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            // Without a filter the text file is listed too, after the folder: 0 is sub/, 1
            // notes.txt, 2 talk.odp.
            clickEntry(rDialog, 1);           // notes.txt
            clickEntry(rDialog, 2, KEY_MOD1); // talk.odp too
            rDialog.GetControl<Edit>(STD_FILE_NAME_BOX)->GrabFocus();
            key(KEY_RETURN);
        });
    EXPECT_EQ(dialogs::ExecutableDialogResults::OK, m_xPicker->execute());
    const OUString aFolder = url(m_aDir.path().string());
    // getSelection() gives the folder first and then bare names; getSelectedUrls() joins them into
    // one full URL for each file, with no entry for the folder.
    EXPECT_EQ((orv::Sequence<OUString>{aFolder, u"notes.txt", u"talk.odp"}),
              m_xPicker->getSelection());
    EXPECT_EQ((orv::Sequence<OUString>{aFolder + u"/notes.txt", aFolder + u"/talk.odp"}),
              m_xPicker->getSelectedUrls());
}

TEST_F(FilePickerTest, ListenersAfterDisposalAreRefused)
{
    const orv::Reference<dialogs::XFilePickerListener> xListener(new RecordingListener);
    // Queried before the disposal, because after it the calls themselves have to be what throws.
    orv::Reference<dialogs::XFilePickerNotifier> xNotifier(m_xPicker, orv::QUERY_THROW);
    orv::Reference<lang::XServiceInfo> xInfo(m_xPicker, orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.ui.dialogs.FilePicker"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.ui.dialogs.SystemFilePicker"));
    // Service names, unlike filter names, are compared with case.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.ui.dialogs.filepicker"));
    // TearDown disposes the picker a second time, so that has to go through without an exception.
    orv::Reference<lang::XComponent>(m_xPicker, orv::QUERY_THROW)->dispose();
    EXPECT_THROW(xNotifier->addPickerListener(xListener), lang::DisposedException);
    EXPECT_THROW(xNotifier->removePickerListener(xListener), lang::DisposedException);
}

TEST_F(FilePickerTest, CancelEndsTheRunningDialogAndAResizeIsTold)
{
    auto* pListener = new RecordingListener;
    const orv::Reference<dialogs::XFilePickerListener> xListener(pListener);
    orv::Reference<dialogs::XFilePickerNotifier>(m_xPicker, orv::QUERY_THROW)
        ->addPickerListener(xListener);
    orv::Reference<com::tav::quor::util::XCancellable> xCancel(m_xPicker, orv::QUERY_THROW);
    // The call must not be remembered either: the dialog below still opens.
    xCancel->cancel(); // no dialog: nothing
    long nListWidth = 0;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            const Size aSize = rDialog.GetSizePixel();
            rDialog.SetSizePixel(Size(aSize.Width() + 200, aSize.Height() + 100));
            // Read straight after the resize: the list has to be laid out anew within that call.
            nListWidth = fileList(rDialog).GetSizePixel().Width();
            // The start folder, the first selection, then the size.
            ASSERT_TRUE(pListener->waitFor(3));
            xCancel->cancel();
        });
    EXPECT_EQ(dialogs::ExecutableDialogResults::CANCEL, m_xPicker->execute());
    // No preview is shown, so the list has the full room between the margins and takes all of the
    // 200 pixels.
    EXPECT_EQ(PickerDialog::WIDTH + 200 - 2 * PickerDialog::MARGIN, nListWidth);
    const std::vector<std::string> aEvents = pListener->events();
    ASSERT_GE(aEvents.size(), 3u);
    EXPECT_EQ("size", aEvents[2]);
    EXPECT_EQ(orv::Sequence<OUString>{}, m_xPicker->getSelectedUrls());
}

TEST_F(FilePickerTest, TheDefaultExtensionComesFromTheCurrentFiltersFirstPattern)
{
    struct Case
    {
        const char16_t* pPattern;
        bool bChecked;
        const char16_t* pExtension;
    };
    // Only the first pattern counts: everything after its leading "*." is the extension, so
    // "*.tar.gz" gives tar.gz. "x;*.odp" gives none, though its second pattern has one, README has
    // no "*.", and an unchecked box gives none whatever the pattern.
    const Case aCases[] = {
        {u"*.odt;*.ott", true, u"odt"}, {u"*.odt;*.ott", false, u""},
        {u"*.tar.gz", true, u"tar.gz"}, {u"*.*", true, u""}, // a wildcard names no extension
        {u"x;*.odp", true, u""},        {u"README", true, u""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(OUString(c.pPattern).toUtf8().getStr());
        CFilePicker* pPicker = nullptr;
        orv::Reference<dialogs::XFilePicker2> xPicker = makePicker(pPicker);
        orv::Reference<lang::XInitialization>(xPicker, orv::QUERY_THROW)
            ->initialize({orv::Any(dialogs::TemplateDescription::FILESAVE_AUTOEXTENSION)});
        orv::Reference<dialogs::XFilterManager>(xPicker, orv::QUERY_THROW)
            ->addFilter(u"Kind", c.pPattern);
        orv::Reference<dialogs::XFilePickerControlAccess>(xPicker, orv::QUERY_THROW)
            ->setControlValue(CTRL_AUTOEXTENSION, Actions::CHECK_STATE, orv::Any(c.bChecked));
        xPicker->setStartDirectory(url(m_aDir.path().string()));
        // Differs from every expected value, the empty one included, so a script that did not run
        // fails the case.
        OUString aExtension(u"unset");
        DialogScript::Push(
            [&](Dialog&)
            {
                // Asked while the dialog runs, when the queued state has reached the box. Escape
                // is enough afterwards, as no file is to be chosen.
                aExtension = pPicker->implementation().getDefaultExtension();
                key(KEY_ESCAPE);
            });
        xPicker->execute();
        EXPECT_EQ(OUString(c.pExtension), aExtension);
        orv::Reference<lang::XComponent>(xPicker, orv::QUERY_THROW)->dispose();
    }
}

// A thread other than the UI thread (the event queue's worker, a remote bridge's) changes the
// running dialog's windows only through the UI thread: its changes wait there for the loop's
// next turn and come in order, its questions are answered under the UI mutex after them, and
// its cancel ends the dialog on the UI thread.
TEST_F(FilePickerTest, ChangesFromAnotherThreadReachTheDialogOnTheUiThread)
{
    CFilePicker* pPicker = nullptr;
    orv::Reference<dialogs::XFilePicker2> xPicker = makePicker(pPicker);
    orv::Reference<lang::XInitialization>(xPicker, orv::QUERY_THROW)
        ->initialize({orv::Any(dialogs::TemplateDescription::FILESAVE_AUTOEXTENSION)});
    orv::Reference<dialogs::XFilePickerControlAccess> xControls(xPicker, orv::QUERY_THROW);
    orv::Reference<com::tav::quor::util::XCancellable> xCancel(xPicker, orv::QUERY_THROW);
    xPicker->setStartDirectory(url(m_aDir.path().string()));
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            Window* pBox = rDialog.FindChildById(CTRL_AUTOEXTENSION);
            ASSERT_NE(nullptr, pBox);
            const OUString aBefore = pBox->GetText();
            OUString aAskedThere;
            // Joined while this script, on the UI thread, still holds the UI mutex: the four calls
            // must therefore return without waiting for that thread, or the join would never end.
            std::thread aOther(
                [&]
                {
                    xControls->setControlLabel(CTRL_AUTOEXTENSION, u"First");
                    xControls->setControlLabel(CTRL_AUTOEXTENSION, u"~Second");
                    xControls->setControlEnabled(CTRL_AUTOEXTENSION, false);
                    xCancel->cancel();
                });
            aOther.join();
            // None of the changes has happened yet: they wait for the UI thread's next turn.
            EXPECT_EQ(aBefore, pBox->GetText()) << "changed from the other thread";
            EXPECT_TRUE(pBox->IsEnabled());
            EXPECT_TRUE(rDialog.IsInExecute());
            // A question from another thread waits for the UI mutex and sees every change.
            {
                std::thread aAsker(
                    [&] { aAskedThere = xControls->getControlLabel(CTRL_AUTOEXTENSION); });
                // Gives up the UI mutex for this scope. The asking thread needs it to answer, so
                // joining without the release would hang. At the closing brace the mutex is taken
                // again, before the box is read.
                const SolarMutexReleaser aReleaser;
                aAsker.join();
            }
            // "~Second" shows that the waiting label changes were made before the answer, and in
            // the order given.
            EXPECT_EQ(OUString(u"~Second"), aAskedThere);
            EXPECT_FALSE(pBox->IsEnabled());
            // The loop's turn makes what is left: the cancel.
            Application::ProcessPending();
            EXPECT_FALSE(rDialog.IsInExecute());
        });
    EXPECT_EQ(dialogs::ExecutableDialogResults::CANCEL, xPicker->execute());
    orv::Reference<lang::XComponent>(xPicker, orv::QUERY_THROW)->dispose();
}
