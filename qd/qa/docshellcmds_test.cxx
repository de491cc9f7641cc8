// The document shell's commands reach it through a frame's dispatcher by slot id and by
// ".orv:" name; its slot filter, undo clearing, bookmarks and the rules for new page names.
#include "dialogtesting.hxx"
#include "frameworktesting.hxx"
#include "viewframetest.hxx"

#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshellbase.hxx>
#include <docmodel/drawdoc.hxx>
#include <module/qdmod.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>

#include <shapekit/outliner.hxx>
#include <shapekit/namedlg.hxx>
#include <shapekit/svdotext.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/interface.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/langoptions.hxx>
#include <uitools/style.hxx>
#include <docshell/chineseconversion.hxx>
#include <guikit/button.hxx>
#include <shapekit/textitems.hxx>

#include <shapekit/colorbar.hxx>

#include <docshell/versions.hxx>
#include <appframe/app.hxx>
#include <appframe/docfile.hxx>
#include <guikit/lstbox.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using rtl::OUString;

namespace
{
// The framework's application shell as far as it opens hyperlinks: records what it is given.
std::vector<std::string> g_aOpened;

// The slot table below keeps this object's address, so it has to stay alive for the whole run,
// which namespace scope ensures.
QfxItemTypeInfo aVoidType{nullptr, 0, nullptr};

// It lies at the bottom of the fixture's dispatcher stack and catches slot 6676. The handler is
// static and gets only the base shell pointer, so it records into g_aOpened instead of a member.
class HyperlinkShell : public QfxShell
{
public:
    static void ExecStub(QfxShell*, QfxRequest& rReq)
    {
        const auto* pName = rReq.GetArg<QfxStringItem>(5507);
        // A request without a referer is logged as "?", which keeps it apart from one that carries
        // an empty referer and ends in "from " with nothing after it.
        const auto* pReferer = rReq.GetArg<QfxStringItem>(5654);
        g_aOpened.push_back(qdtest::str(pName ? pName->GetValue() : OUString()) + " from " +
                            qdtest::str(pReferer ? pReferer->GetValue() : OUString(u"?")));
        rReq.Done();
    }
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
};

// The table has a single entry, so the slot link inside it points back to the entry itself. The
// length passed to the interface below must match the table.
QfxSlot aHyperlinkSlots[] = {
    {6676, 0, 6676, 0, 0xFFFF, 0, &HyperlinkShell::ExecStub, &QfxShell::EmptyStateStub, &aVoidType,
     ".OpenHyperlink", ".OpenHyperlink", nullptr, &aHyperlinkSlots[0], nullptr, 0, 0,
     "OpenHyperlink"},
};

QfxInterface* HyperlinkShell::GetStaticInterface()
{
    // Built on the first request and then shared by every HyperlinkShell, so the interface pointer
    // stays the same for the dispatcher.
    static QfxInterface aIF("HyperlinkShell", 0u, 310, nullptr, aHyperlinkSlots, 1);
    return &aIF;
}

// Just enough of a controller manager to start a configuration controller with: both getters
// answer an empty reference.
class NoControllerManager
    : public cppo::WeakImplHelper<com::tav::quor::drawing::framework::XControllerManager>
{
public:
    qdtest::orv::Reference<qdtest::dfw::XConfigurationController>
    getConfigurationController() override
    {
        return {};
    }
    qdtest::orv::Reference<qdtest::dfw::XModuleController> getModuleController() override
    {
        return {};
    }
};

// Each test gets a fresh document shell, frame, base and main view shell, stacked in the frame's
// dispatcher. Tests that need panes and views call startFramework() as well, and one that needs
// another document type calls make() again.
class DocShellCommands : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override { make(DOCUMENT_TYPE_IMPRESS); }
    // Builds from the bottom up, as each step takes something made before it: the frame needs the
    // document shell, the base needs the frame and document, and the view shell needs the frame,
    // pane and base.
    void make(DocumentType eType)
    {
        // SetUp() has already built an Impress document when a test calls make() itself, so that
        // one has to be taken down first.
        reset();
        Application::ImplResetForTest();
        qd::InitModuleObject();
        mpDocShell = std::make_unique<qd::DrawDocShell>(0, false, eType);
        mpDoc = mpDocShell->GetDoc();
        mpDoc->CreateFirstPages();
        mpDoc->StopWorkStartupDelay();
        mpFrame = qdtest::makeShownFrame(*mpDocShell, Size(500, 400));
        ::Window* pPane = new ::Window(&mpFrame->GetWindow());
        pPane->SetPosSizePixel(Point(0, 0), Size(500, 400));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), mpDoc);
        mpShell = std::make_unique<qd::DrawViewShell>(mpFrame.get(), pPane, *mpBase, PK_STANDARD);
        // The main view shell is the one the document shell works with.
        mpShell->SetIsMainViewShell(true);
        mpFrameView = std::make_unique<qd::FrameView>(mpDoc);
        // The view shell gets a plain pointer while the fixture keeps ownership, so the frame view
        // must outlive the view shell.
        mpShell->SetFrameView(mpFrameView.get());
        mpDispatcher = mpFrame->GetDispatcher();
        // Pushed from the bottom up: the view shell ends on top, the document shell under it, and
        // the hyperlink shell last in line. reset() pops them in the opposite order.
        mpDispatcher->Push(maHyperlinks);
        mpDispatcher->Push(*mpDocShell);
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
    }
    // Does nothing harmful when nothing is built yet, as on the first make(): the controller,
    // dispatcher and document are then all null and their steps are skipped.
    void reset()
    {
        // Only tests that called startFramework() have a controller. It is disposed while the base
        // it was given to and the frame still exist.
        if (mxController.is())
            mxController->dispose();
        mxController.clear();
        if (mpDispatcher)
        {
            // The shells leave the stack while they are still alive; destroying them first would
            // leave the dispatcher with dangling entries.
            mpDispatcher->Pop(*mpShell);
            mpDispatcher->Pop(*mpDocShell);
            mpDispatcher->Pop(maHyperlinks);
            mpDispatcher->Flush();
        }
        // The dispatcher was obtained from the frame, which goes a few lines below. Clearing the
        // pointer also makes a second reset() skip the pops.
        mpDispatcher = nullptr;
        // The explicit order matters: by declaration order alone the frame view would be destroyed
        // before the view shell that points to it.
        mpShell.reset();
        mpFrameView.reset();
        mpBase.reset();
        mpFrame.reset();
        mpDocShell.reset();
        // The document shell is already gone here, so the pointer is only tested, not followed:
        // non-null means that make() initialised the module object and it has to be released.
        if (mpDoc)
            qd::ExitModuleObject();
        mpDoc = nullptr;
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    // The Asian support option and the list of opened links are global to the process and would
    // otherwise carry over into the next test.
    void TearDown() override
    {
        reset();
        QvtLanguageOptions::SetAsianSupport(false);
        g_aOpened.clear();
    }
    // The synchronous call mode lets the command finish before the error is read, so the result
    // belongs to this command.
    QfxDispatchError run(const char16_t* pCommand)
    {
        mpDispatcher->Execute(OUString(pCommand), QFX_CALLMODE_SYNCHRON);
        return mpDispatcher->GetLastError();
    }
    QfxItemState state(sal_uInt16 nSlot, const QfxPoolItem*& rpState)
    {
        return mpDispatcher->QueryState(nSlot, rpState);
    }
    // A drawing framework for the base with logged panes and views.
    void startFramework()
    {
        // The factory writes into maLog itself, which is how tests see views come and go after the
        // log has been cleared.
        mxFactory = new qdtest::TestFactory(maLog);
        mxController =
            qdtest::startConfigurationController(new NoControllerManager, mxFactory.get());
        mpBase->SetConfigurationController(mxController.get());
        // The pane is requested before the view, because the view's resource id is anchored in
        // that pane.
        mxController->requestResourceActivation(qdtest::id(qdtest::FH::CenterPaneUrl),
                                                qdtest::dfw::ResourceActivationMode_ADD);
        mxController->requestResourceActivation(
            qdtest::id(qdtest::FH::BrevantViewUrl, qdtest::FH::CenterPaneUrl),
            qdtest::dfw::ResourceActivationMode_REPLACE);
        // Activation requests are carried out from the pending queue. The log is emptied only
        // after that, so a test sees just the changes it causes itself.
        Application::ProcessPending();
        maLog.clear();
    }

    // A plain member, so it survives reset() and is pushed again by every make().
    HyperlinkShell maHyperlinks;
    std::unique_ptr<qd::DrawDocShell> mpDocShell;
    // Borrowed from mpDocShell, and valid only as long as that shell is.
    QdDrawDocument* mpDoc = nullptr;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<qd::DrawViewShell> mpShell;
    std::unique_ptr<qd::FrameView> mpFrameView;
    QfxDispatcher* mpDispatcher = nullptr;
    // Declared before the factory and the controller, so it is destroyed after them and they
    // cannot log into a dead vector.
    std::vector<std::string> maLog;
    rtl::Reference<qdtest::TestFactory> mxFactory;
    rtl::Reference<qd::framework::ConfigurationController> mxController;
};

// The drawing and graphic shells have separate interfaces with their own ids, yet offer the same
// slots.
TEST_F(DocShellCommands, InterfacesOfBothShells)
{
    const QfxInterface* pDraw = qd::DrawDocShell::GetStaticInterface();
    const QfxInterface* pGraphic = qd::GraphicDocShell::GetStaticInterface();
    ASSERT_NE(pDraw, nullptr);
    ASSERT_NE(pGraphic, nullptr);
    EXPECT_NE(pDraw, pGraphic);
    EXPECT_EQ(pDraw->GetInterfaceId(), 201);
    EXPECT_EQ(pGraphic->GetInterfaceId(), 210);
    EXPECT_EQ(mpDocShell->GetInterface(), pDraw);
    qd::GraphicDocShell aGraphic;
    EXPECT_EQ(aGraphic.GetInterface(), pGraphic);
    for (const QfxInterface* pIF : {pDraw, pGraphic})
    {
        // With a count of ten and ten ids found, the list is complete: a slot added to either
        // interface makes this fail until the list is extended.
        EXPECT_EQ(pIF->Count(), 10);
        for (sal_uInt16 nSlot : {5325, 5503, 6583, 10441, 10500, 10501, 10502, 10959, 11016, 27380})
            EXPECT_NE(pIF->GetSlot(nSlot), nullptr) << nSlot;
    }
}

TEST_F(DocShellCommands, CommandsByNameAndById)
{
    // The cases run in order on one fixture, so the state a command leaves is what the next one
    // meets. Disabled means that the name was resolved but its slot is not available, while
    // UnknownSlot means that no slot has that name.
    struct Case
    {
        const char16_t* pCommand;
        QfxDispatchError eExpected;
    } const aCases[] = {
        {u".orv:SearchOn", QfxDispatchError::None},
        // Listed without behaviour: shown, and refused, as disabled.
        {u"PackAndGo", QfxDispatchError::Disabled},
        // No arguments: the search is only marked done.
        {u".orv:ExecuteSearch", QfxDispatchError::None},
        // The print preview shows in the view; with no window to close, Close is not offered.
        {u".orv:PrintPreview", QfxDispatchError::None},
        {u".orv:CloseDoc", QfxDispatchError::Disabled},
        {u".orv:NoSuchCommand", QfxDispatchError::UnknownSlot},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(run(c.pCommand), c.eExpected) << qdtest::str(OUString(c.pCommand));

    QfxShell* pShell = nullptr;
    const QfxSlot* pSlot = nullptr;
    // The view shell lies above the document shell, so this also shows that it does not claim the
    // slot for itself.
    ASSERT_TRUE(mpDispatcher->GetShellAndSlot(10500, &pShell, &pSlot));
    EXPECT_EQ(pShell, mpDocShell.get());
    mpDispatcher->Execute(sal_uInt16(10500), QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);

    // Being listed in the interface is not enough to be available: this slot is found there and
    // still reports as disabled.
    const QfxPoolItem* pState = nullptr;
    EXPECT_EQ(state(27380, pState), QFX_ITEM_DISABLED);
}

// File ▸ Versions: a version saved with a comment goes into the document's file (its list and
// the package of the document as it was, read by python3-odf), stays there through later
// saves, comes back with the file, opens as a read-only document of its own as it was, and
// goes when it is deleted and the document saved.
TEST_F(DocShellCommands, VersionsAreKeptInTheDocumentsPackage)
{
    const quortest::TempDir aDir("qd-versions");
    const OUString aPath = OUString::fromUtf8(aDir.file("talk.odp"));
    ASSERT_TRUE(mpDocShell->SaveDocumentTo(aPath, OUString(), true, {}))
        << qdtest::str(mpDocShell->GetSaveFailure());
    mpDocShell->SetName(aPath);
    DialogScript::Reset();
    // The handler is queued before the command runs, because the dialog is modal and the command
    // does not return until the handler has ended it.
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            EXPECT_EQ(rDlg.GetText(), u"Versions");
            // Queued from inside the outer handler and before the click: Save opens the comment
            // dialog within clickOn(), so its answer must already be waiting. When the click
            // returns, the new version is in the list.
            DialogScript::Push(
                [](Dialog& rComment)
                {
                    EXPECT_EQ(rComment.GetText(), u"Insert Version Comment");
                    qdtest::typeInto(rComment, 1, u"before the review");
                    rComment.EndDialog(RET_OK);
                });
            qdtest::clickOn(rDlg, qd::VersionsDialog::BTN_SAVE);
            auto* pList =
                static_cast<ListBox*>(rDlg.FindChildById(qd::VersionsDialog::LB_VERSIONS));
            ASSERT_EQ(pList->GetEntryCount(), 1u);
            EXPECT_NE(pList->GetEntry(0).indexOf(u"before the review"), -1);
            // Leaving with Cancel does not undo the version; it was stored when Save was clicked,
            // as the count after the command shows.
            rDlg.EndDialog(RET_CANCEL);
        });
    EXPECT_EQ(run(u".orv:VersionDialog"), QfxDispatchError::None);
    EXPECT_EQ(DialogScript::GetShown().size(), 2u);
    ASSERT_EQ(mpDocShell->GetVersions().size(), 1u);
    // The name is generated, the user having typed only the comment. It is also the name of the
    // version's entry in the package, which the script below opens as Versions/Version1.
    EXPECT_EQ(mpDocShell->GetVersions()[0].aName, u"Version1");

    // A later state saved: the version stays in the file.
    mpDoc->InsertNewSlide(0);
    // The version was taken with one slide and the document now has two, so the two states can be
    // told apart in the file.
    ASSERT_TRUE(mpDocShell->SaveDocumentTo(aPath, OUString(), true, {}));
    std::string aOut;
    // The package is read without the program's own import, so an error shared by saving and
    // loading cannot hide. The script prints the entries of the version list first, then the slide
    // counts of the version and of the current document.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", R"(
import io, sys, zipfile
from xml.dom import minidom
from odf.opendocument import load
from odf import draw
z = zipfile.ZipFile(sys.argv[1])
NS = "http://openoffice.org/2001/versions"
entries = minidom.parseString(z.read("VersionList.xml")).getElementsByTagNameNS(NS, "version-entry")
print(len(entries), entries[0].getAttributeNS(NS, "title"), entries[0].getAttributeNS(NS, "comment"))
old = load(io.BytesIO(z.read("Versions/Version1")))
now = load(sys.argv[1])
print(len(old.getElementsByType(draw.Page)), len(now.getElementsByType(draw.Page)))
)",
                                aDir.file("talk.odp")},
                               &aOut))
        << aOut;
    // One entry with its title and comment, then one slide in the version against two in the
    // document saved around it.
    EXPECT_EQ(aOut, "1 Version1 before the review\n1 2\n");

    // Back with the file; opened, the version is the document as it was.
    qd::DrawDocShell aAgain(0, false, DOCUMENT_TYPE_IMPRESS);
    QfxMedium aMedium(aPath, STREAM_STD_READ);
    ASSERT_TRUE(aAgain.Load(aMedium));
    ASSERT_EQ(aAgain.GetVersions().size(), 1u);
    EXPECT_EQ(aAgain.GetVersions()[0].aComment, u"before the review");
    ASSERT_TRUE(aAgain.OpenVersion(aAgain.GetVersions()[0]));
    QfxViewFrame* pShown = nullptr;
    // OpenVersion() reports only success, so the version's document is found through its frame.
    // The only other document with a frame here is the fixture's, as aAgain was loaded without
    // one.
    for (QfxViewFrame* p = QfxViewFrame::GetFirst(nullptr, false); p;
         p = QfxViewFrame::GetNext(*p, nullptr, false))
        if (p->GetObjectShell() != mpDocShell.get())
            pShown = p;
    ASSERT_NE(pShown, nullptr);
    auto* pOld = dynamic_cast<qd::DrawDocShell*>(pShown->GetObjectShell());
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->GetDoc()->GetQdPageCount(PK_STANDARD), 1);
    EXPECT_TRUE(pOld->IsReadOnly());
    QfxViewFrame::CloseAllOpened();

    // Deleted and saved, the file keeps no versions.
    mpDocShell->DeleteVersion(0);
    // Deleting changes only the document in memory and marks it modified; the file follows with
    // the next save.
    EXPECT_TRUE(mpDocShell->IsModified());
    ASSERT_TRUE(mpDocShell->SaveDocumentTo(aPath, OUString(), true, {}));
    // Both parts have to be gone, the list and the stored packages. A failing assert in the script
    // gives a non-zero exit code, and the names it found are shown as the failure text.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys, zipfile\n"
                                "n = zipfile.ZipFile(sys.argv[1]).namelist()\n"
                                "assert 'VersionList.xml' not in n, n\n"
                                "assert not [e for e in n if e.startswith('Versions/')], n\n",
                                aDir.file("talk.odp")},
                               &aOut))
        << aOut;
    DialogScript::Reset();
}

// A protected package opens with its password in one reading of its file: the import's
// decryption also serves the versions, where each reading derives every stream's key again. A
// load refused for want of the password leaves the document ready for the next.
TEST_F(DocShellCommands, AProtectedPackageIsReadOnceWithItsVersions)
{
    const quortest::TempDir aDir("qd-protected-versions");
    const OUString aPlain = OUString::fromUtf8(aDir.file("plain.odp"));
    ASSERT_TRUE(mpDocShell->SaveDocumentTo(aPlain, OUString(), true, {}))
        << qdtest::str(mpDocShell->GetSaveFailure());
    // SaveVersion() is given just a comment, so the file it writes into has to come from the name
    // set here.
    mpDocShell->SetName(aPlain);
    ASSERT_TRUE(mpDocShell->SaveVersion(u"first draft"));
    const std::string aLocked = aDir.file("locked.odp");
    std::string aOut;
    // The script takes the plain package, the path for the encrypted copy and the password. The
    // version stored above is encrypted along with the rest.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ENCRYPT_PACKAGE, aDir.file("plain.odp"),
                                aLocked, "sesame"},
                               &aOut))
        << "python3-cryptography is needed: " << aOut;

    // Without the password it does not open, and the same document then loads with it.
    qd::DrawDocShell aAgain(0, false, DOCUMENT_TYPE_IMPRESS);
    {
        QfxMedium aWithout(OUString::fromUtf8(aLocked), STREAM_STD_READ);
        ASSERT_FALSE(aAgain.Load(aWithout));
        EXPECT_EQ(aAgain.GetError(), qd::DOCSHELL_ERR_WRONG_PASSWORD);
    }
    // Closes are watched too: the kernel would merge two opens in a row into one event.
    const int nWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(nWatch, 0);
    // The watch starts after the refused load, so the opening done by that attempt is not counted.
    ASSERT_GE(inotify_add_watch(nWatch, aLocked.c_str(), IN_OPEN | IN_CLOSE), 0);
    // The password travels as an item of the medium, so the load needs no dialog to ask for it.
    auto* pSet = new QfxAllItemSet(aAgain.GetDoc()->GetItemPool());
    pSet->Put(QfxStringItem(qfxapp::SID_PASSWORD, u"sesame"));
    QfxMedium aMedium(OUString::fromUtf8(aLocked), STREAM_STD_READ, false, nullptr, pSet);
    ASSERT_TRUE(aAgain.Load(aMedium));
    int nOpened = 0;
    // The buffer is read through inotify_event pointers, so it must have that type's alignment,
    // which a plain char array does not promise.
    alignas(inotify_event) char aEvents[4096];
    // The descriptor does not block: once the queue is empty, read() returns -1 and the loop ends
    // instead of waiting for further events.
    for (ssize_t n; (n = read(nWatch, aEvents, sizeof aEvents)) > 0;)
        for (char* p = aEvents; p < aEvents + n;)
        {
            const auto* pEvent = reinterpret_cast<const inotify_event*>(p);
            nOpened += (pEvent->mask & IN_OPEN) != 0;
            // Records vary in size: each is a fixed header followed by len bytes of name, and a
            // step of the header alone could land inside a name.
            p += sizeof(inotify_event) + pEvent->len;
        }
    close(nWatch);
    EXPECT_EQ(nOpened, 1);
    ASSERT_EQ(aAgain.GetVersions().size(), 1u);
    EXPECT_EQ(aAgain.GetVersions()[0].aComment, u"first draft");
    // The document keeps the password it was opened with.
    EXPECT_EQ(aAgain.GetPassword(), u"sesame");
}

TEST_F(DocShellCommands, TheConversionsShowAsTheLanguageOptionsAllow)
{
    // Both conversions are offered with Asian support only.
    for (bool bAsian : {false, true})
    {
        // The option is changed between queries on the same dispatcher, so the answer has to
        // follow the current setting and not the one at start-up.
        QvtLanguageOptions::SetAsianSupport(bAsian);
        for (sal_uInt16 nSlot : {10959, 11016})
        {
            const QfxPoolItem* pState = nullptr;
            // Compares two truth values: without Asian support the slot must be disabled, with it
            // the slot must not be.
            EXPECT_EQ(state(nSlot, pState) == QFX_ITEM_DISABLED, !bAsian) << nSlot << bAsian;
        }
    }
    QvtLanguageOptions::SetAsianSupport(false);
}

// The colour bar and colour pickers ask for the document's own colour table.
TEST_F(DocShellCommands, GetColorTableAnswersTheDocumentsColourTable)
{
    const QfxPoolItem* pState = nullptr;
    EXPECT_NE(state(10441, pState), QFX_ITEM_DISABLED);
    // A synchronous call hands back the item that the command answers with. The cast gives null
    // for an item of another type, which the next check catches.
    const auto* pAnswer = dynamic_cast<const QvxColorTableItem*>(
        mpDispatcher->Execute(sal_uInt16(10441), QFX_CALLMODE_SYNCHRON));
    ASSERT_NE(pAnswer, nullptr);
    // Compares addresses: the answer has to be the document's table itself, as an equal copy would
    // miss later changes to it.
    EXPECT_EQ(pAnswer->GetColorTable(), &mpDocShell->GetDoc()->GetColorTable());
}

TEST_F(DocShellCommands, TheChineseConversionAsksItsDirectionFirst)
{
    QvtLanguageOptions::SetAsianSupport(true);
    DialogScript::Reset();
    DialogScript::PushResult(RET_CANCEL);
    // Cancelling the dialog is a normal end of the command, so the dispatcher reports no error.
    EXPECT_EQ(run(u".orv:ChineseConversion"), QfxDispatchError::None);
    ASSERT_EQ(1u, DialogScript::GetShown().size());
    EXPECT_EQ(OUString(u"Chinese Conversion"), DialogScript::GetShown()[0]);
    DialogScript::Reset();
}

// After the conversion the Asian language of the text is the target's: every root style and
// each derived style that sets it itself takes it, and so does the document's default.
TEST_F(DocShellCommands, TheChineseConversionSetsTheAsianLanguageOfTheStyles)
{
    constexpr sal_uInt16 CJK = 4020;
    QvtLanguageOptions::SetAsianSupport(true);
    QfxStyleSheetBasePool* pPool = mpDoc->GetStyleSheetPool();
    ASSERT_NE(pPool, nullptr);
    QfxStyleSheetBase* pRoot = &pPool->Make(u"root", QFX_STYLE_FAMILY_PARA);
    const rtl::OUString aRoot = pRoot->GetName();
    const QfxStyleFamily eFamily = pRoot->GetFamily();
    QfxStyleSheetBase* pOwn = &pPool->Make(u"derived, own language", eFamily);
    QfxStyleSheetBase* pInherits = &pPool->Make(u"derived, inherited language", eFamily);
    ASSERT_TRUE(pOwn->SetParent(aRoot));
    ASSERT_TRUE(pInherits->SetParent(aRoot));
    pRoot = pPool->Find(aRoot, eFamily);
    // Gives this style a language of its own that is neither conversion target, so a change to it
    // can be seen. The other derived style has its item removed and depends on its parent.
    pOwn->GetItemSet().Put(QvxLanguageItem(1033, CJK));
    pInherits->GetItemSet().ClearItem(CJK);
    // The style's own CJK language, -1 when it inherits it.
    auto own = [](QfxStyleSheetBase* p)
    {
        const QfxPoolItem* pItem = nullptr;
        // The false keeps the search out of the parent styles, so an inherited language counts as
        // not set and gives -1.
        if (p->GetItemSet().GetItemState(CJK, false, &pItem) != QFX_ITEM_SET)
            return -1;
        return int(static_cast<const QvxLanguageItem*>(pItem)->GetLanguage());
    };
    const int nRootBefore = own(pRoot);
    const sal_uInt16 nDefaultBefore = mpDoc->GetScriptLanguage(CJK);

    // Cancelled: nothing changes.
    DialogScript::Reset();
    DialogScript::PushResult(RET_CANCEL);
    EXPECT_EQ(run(u".orv:ChineseConversion"), QfxDispatchError::None);
    EXPECT_EQ(own(pRoot), nRootBefore);
    EXPECT_EQ(own(pOwn), 1033);
    EXPECT_EQ(mpDoc->GetScriptLanguage(CJK), nDefaultBefore);

    const struct
    {
        sal_uInt16 nRadio;
        int nLanguage;
    } aCases[] = {{qd::ChineseConversionDialog::RB_TO_TRADITIONAL, 1028},
                  {qd::ChineseConversionDialog::RB_TO_SIMPLIFIED, 2052}};
    // The second case starts from what the first left: the style with its own language goes from
    // 1033 to 1028 and then to 2052, so a conversion also replaces the language set by an earlier
    // one.
    for (const auto& c : aCases)
    {
        DialogScript::Push(
            [&c](Dialog& rDialog)
            {
                auto* pRadio = rDialog.GetControl<RadioButton>(c.nRadio);
                ASSERT_NE(pRadio, nullptr);
                pRadio->Check();
                rDialog.EndDialog(RET_OK);
            });
        EXPECT_EQ(run(u".orv:ChineseConversion"), QfxDispatchError::None);
        EXPECT_EQ(own(pRoot), c.nLanguage);
        EXPECT_EQ(own(pOwn), c.nLanguage);
        EXPECT_EQ(own(pInherits), -1) << "a derived style keeps inheriting";
        EXPECT_EQ(mpDoc->GetScriptLanguage(CJK), c.nLanguage);
    }
    DialogScript::Reset();
    QvtLanguageOptions::SetAsianSupport(false);
}

TEST_F(DocShellCommands, SearchOptionsFollowReadOnly)
{
    for (bool bReadOnly : {false, true})
    {
        mpDocShell->SetReadOnly(bReadOnly);
        // The set's range is the single id 10281, so GetState() is asked for that state alone,
        // directly and not through the dispatcher.
        QfxItemSet aSet(mpDoc->GetItemPool(), 10281, 10281);
        mpDocShell->GetState(aSet);
        const auto* pItem = dynamic_cast<const QfxUInt16Item*>(aSet.GetItem(10281));
        ASSERT_NE(pItem, nullptr);
        // The values differ by 0x0C: a read-only document loses the bits 0x04 and 0x08 and keeps
        // all the others.
        EXPECT_EQ(pItem->GetValue(), bReadOnly ? 0x11F1 : 0x11FD);
    }
}

TEST_F(DocShellCommands, SlotFilterReachesTheFramesDispatchers)
{
    // Static, so the table is still there when the filter set from it is applied later.
    static const sal_uInt16 aOnly[] = {10500};
    mpDocShell->SetSlotFilter(true, 1, aOnly);
    EXPECT_TRUE(mpDispatcher->IsAllowed(27380)); // not yet applied
    // SetSlotFilter() only stores the filter; this call passes it on to the dispatchers. From then
    // on the listed slot is allowed and 27380 is not.
    mpDocShell->ApplySlotFilter();
    EXPECT_TRUE(mpDispatcher->IsAllowed(10500));
    EXPECT_FALSE(mpDispatcher->IsAllowed(27380));
    // Without an id table the filter is lifted.
    mpDocShell->SetSlotFilter();
    // Activation applies the stored filter too, so lifting it needs no call of ApplySlotFilter()
    // here.
    mpDocShell->Activate(true);
    EXPECT_TRUE(mpDispatcher->IsAllowed(27380));
}

TEST_F(DocShellCommands, ViewShellsConnectAndLeave)
{
    EXPECT_EQ(mpDocShell->GetActiveViewShell(), mpShell.get());
    EXPECT_EQ(mpDocShell->GetFrameView(), mpFrameView.get());
    {
        // Another view shell connects only while it is the main one.
        qd::DrawViewShell aOther(*mpBase, PK_NOTES);
        // Creating a view shell does not make it the active one; that happens when it becomes the
        // main one below.
        EXPECT_EQ(mpDocShell->GetActiveViewShell(), mpShell.get());
        aOther.SetIsMainViewShell(true);
        EXPECT_EQ(mpDocShell->GetActiveViewShell(), &aOther);
        // Activating a main view shell takes the connection back, even though the other one is
        // still marked as main.
        mpShell->Activate(true);
        EXPECT_EQ(mpDocShell->GetActiveViewShell(), mpShell.get());
        // The other shell is no longer the active one, so its leaving must not clear the
        // connection that now belongs to mpShell.
        aOther.SetIsMainViewShell(false);
        EXPECT_EQ(mpDocShell->GetActiveViewShell(), mpShell.get());
    }
    // Only the active one is forgotten when it goes.
    EXPECT_EQ(mpDocShell->GetActiveViewShell(), mpShell.get());
    mpDocShell->Disconnect(mpShell.get());
    EXPECT_EQ(mpDocShell->GetActiveViewShell(), nullptr);

    // A view shell that outlives its document's shell does not reach back into it.
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    qd::ViewShellBase aBase(&aDoc);
    // Here the document shell is put on a document that the test owns, so the document and base
    // remain when the shell goes.
    auto pShortShell = std::make_unique<qd::DrawDocShell>(&aDoc, 0, false, DOCUMENT_TYPE_IMPRESS);
    auto pLate = std::make_unique<qd::DrawViewShell>(aBase, PK_STANDARD);
    pLate->SetIsMainViewShell(true);
    EXPECT_EQ(pShortShell->GetActiveViewShell(), pLate.get());
    // The reverse of the usual order, and the point of this part: the view shell is still
    // connected when the document shell is destroyed, and then has to go without touching it.
    pShortShell.reset();
    pLate.reset();
}

TEST_F(DocShellCommands, ClearUndoBufferEmptiesTheDocumentsStack)
{
    EXPECT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    // Makes sure there is something to clear; without an action on the stack the zero below would
    // prove nothing.
    ASSERT_GT(mpDocShell->GetUndoManager()->GetUndoActionCount(), 0);
    mpDocShell->ClearUndoBuffer();
    EXPECT_EQ(mpDocShell->GetUndoManager()->GetUndoActionCount(), 0);
    EXPECT_EQ(mpDoc->GetQdPageCount(PK_STANDARD), 2); // the pages stay
}

TEST_F(DocShellCommands, StandardPageNames)
{
    // A standard name is "Slide " followed by nothing, a number, a single letter or a Roman
    // numeral in one case. Only the part up to the next space counts, so "Slide 7 intro" is
    // standard through its 7, while "1a", "ab" and the mixed "xIv" are not.
    struct Case
    {
        const char16_t* pName;
        bool bStandard;
    } const aCases[] = {
        {u"Slide 12", true},  {u"Slide b", true},    {u"Slide K", true},       {u"Slide xiv", true},
        {u"Slide XIV", true}, {u"Slide ", true},     {u"Slide 7 intro", true}, {u"Slide 1a", false},
        {u"Slide ab", false}, {u"Slide xIv", false}, {u"Slides 3", false},     {u"Intro", false},
    };
    for (const Case& c : aCases)
    {
        // A fresh copy for each case, because the resetting call below may empty it.
        OUString aName(c.pName);
        // Not reset: a standard name is refused, any other unused one accepted.
        EXPECT_EQ(mpDocShell->IsNewPageNameValid(aName), !c.bStandard) << qdtest::str(aName);
        // Without the reset flag the name is only judged, never altered.
        EXPECT_EQ(aName, OUString(c.pName));
        // Reset: a standard name comes back empty and is accepted.
        EXPECT_TRUE(mpDocShell->IsNewPageNameValid(aName, true)) << qdtest::str(aName);
        EXPECT_EQ(aName.isEmpty(), c.bStandard) << qdtest::str(OUString(c.pName));
    }
}

TEST_F(DocShellCommands, UsedAndEmptyNamesAreInvalid)
{
    // Slides are named by their title or their number; masters by their own name.
    mpDoc->GetMasterQdPage(0, PK_STANDARD)->SetName(OUString(u"Plain"));
    // An empty name, the name of the first slide and the name of a master. All stay refused even
    // with the reset flag, which helps only standard names.
    for (OUString aName : {OUString(), OUString(u"Page 1"), OUString(u"Plain")})
    {
        EXPECT_FALSE(mpDocShell->IsNewPageNameValid(aName, true)) << qdtest::str(aName);
        // The name dialog asks for another; cancelled, the name stays invalid.
        DialogScript::PushResult(RET_CANCEL);
        EXPECT_FALSE(mpDocShell->CheckPageName(nullptr, aName)) << qdtest::str(aName);
        // Nothing left in the queue proves that the dialog really was shown and took the scripted
        // cancel.
        EXPECT_FALSE(DialogScript::HasPending());
        // The handler judges the name without a dialog: 0 refuses it, 1 accepts it.
        EXPECT_EQ(mpDocShell->RenameSlideHdl(&aName), 0);
    }
    // The user types a free name: it replaces the used one. A used one typed again is refused.
    auto typed = [](const char16_t* pText)
    {
        // The text pointer is captured by value, since the handler runs after this lambda has
        // returned.
        DialogScript::Push(
            [pText](Dialog& rDialog)
            {
                Edit* pEdit = rDialog.GetControl<Edit>(QvxNameDialog::ED_NAME);
                ASSERT_NE(pEdit, nullptr);
                EXPECT_EQ(pEdit->GetHelpId(), "59897");
                pEdit->SetText(OUString(pText));
                rDialog.EndDialog(RET_OK);
            });
    };
    OUString aUsed(u"Page 1");
    typed(u"Overview");
    EXPECT_TRUE(mpDocShell->CheckPageName(nullptr, aUsed));
    EXPECT_EQ(aUsed, OUString(u"Overview"));
    aUsed = OUString(u"Page 1");
    typed(u"Plain");
    // The typed name is written back even though it is refused, so after a failure the caller's
    // string is no longer the one passed in. The dialog is not shown a second time.
    EXPECT_FALSE(mpDocShell->CheckPageName(nullptr, aUsed));
    EXPECT_EQ(aUsed, OUString(u"Plain"));
    ASSERT_FALSE(DialogScript::GetShown().empty());
    EXPECT_EQ(DialogScript::GetShown().back(), OUString(u"Name"));
    OUString aFree(u"Summary");
    // A free name passes without a dialog; none is scripted here.
    EXPECT_TRUE(mpDocShell->CheckPageName(nullptr, aFree));
    EXPECT_EQ(mpDocShell->RenameSlideHdl(&aFree), 1);
    EXPECT_EQ(mpDocShell->RenameSlideHdl(nullptr), 0);
    OUString aStandard(u"Slide 4");
    // CheckPageName() treats standard names as the resetting check does: "Slide 4" is accepted and
    // comes back empty.
    EXPECT_TRUE(mpDocShell->CheckPageName(nullptr, aStandard));
    EXPECT_TRUE(aStandard.isEmpty());
}

TEST_F(DocShellCommands, GotoBookmarkShowsSlidesMastersAndObjects)
{
    EXPECT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    EXPECT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    // Starts on the last of three slides, so that going to the second is a visible change.
    mpShell->SetCurrentPageTabId(3);

    EXPECT_TRUE(mpDocShell->GotoBookmark(OUString(u"Page 2")));
    EXPECT_EQ(mpShell->GetCurrentPageTabId(), 2);
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_PAGE);

    const OUString aMaster = mpDoc->GetMasterQdPage(0, PK_STANDARD)->GetName();
    EXPECT_TRUE(mpDocShell->GotoBookmark(aMaster));
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_MASTERPAGE);
    EXPECT_EQ(mpShell->GetCurrentPage(), mpDoc->GetMasterQdPage(0, PK_STANDARD));

    // An object by name: its page is shown.
    QdrObject* pObj = new QdrRectObj(Rectangle(Point(0, 0), Size(50, 50)));
    // Pages are counted from 0 here and tab ids from 1, so the object on page 2 is expected on tab
    // 3. The jump also has to leave the master mode set by the bookmark before.
    mpDoc->GetQdPage(2, PK_STANDARD)->InsertObject(pObj);
    pObj->SetName(OUString(u"Chart"));
    EXPECT_TRUE(mpDocShell->GotoBookmark(OUString(u"Chart")));
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_PAGE);
    EXPECT_EQ(mpShell->GetCurrentPageTabId(), 3);

    // An object of a master page: the master is shown.
    QdrObject* pLogo = new QdrRectObj(Rectangle(Point(0, 0), Size(10, 10)));
    mpDoc->GetMasterQdPage(0, PK_STANDARD)->InsertObject(pLogo);
    pLogo->SetName(OUString(u"Logo"));
    EXPECT_TRUE(mpDocShell->GotoBookmark(OUString(u"Logo")));
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_MASTERPAGE);
    EXPECT_EQ(mpShell->GetCurrentPage(), mpDoc->GetMasterQdPage(0, PK_STANDARD));
    // Back to the slides, so that the failed jump below is compared with a normal tab id.
    mpShell->ChangeEditMode(qd::EM_PAGE);

    const sal_uInt16 nShown = mpShell->GetCurrentPageTabId();
    // An unknown name fails and leaves the view where it was.
    EXPECT_FALSE(mpDocShell->GotoBookmark(OUString(u"Nowhere")));
    EXPECT_EQ(mpShell->GetCurrentPageTabId(), nShown);
}

TEST_F(DocShellCommands, GotoBookmarkOfTheHandoutSwitchesTheCenterPane)
{
    // The handout is reached by exchanging the view in the center pane, which takes a
    // configuration controller.
    startFramework();
    EXPECT_TRUE(mpDocShell->GotoBookmark(OUString(u"Handout")));
    // The jump only requests the exchange; the old view goes and the new one comes when the queue
    // is worked off.
    Application::ProcessPending();
    EXPECT_NE(std::find(maLog.begin(), maLog.end(), "+HandoutView"), maLog.end());
    EXPECT_NE(std::find(maLog.begin(), maLog.end(), "-BrevantView"), maLog.end());
    // The page kind is left in the frame view as well as shown in the pane.
    EXPECT_EQ(mpShell->GetFrameView()->GetPageKind(), PK_HANDOUT);
}

TEST_F(DocShellCommands, DrawingsHaveNoHandoutToGoTo)
{
    // Replaces the Impress document from SetUp() with a drawing.
    make(DOCUMENT_TYPE_DRAW);
    startFramework();
    EXPECT_FALSE(mpDocShell->GotoBookmark(OUString(u"Handout")));
    Application::ProcessPending();
    // The pending queue was worked off first, so an empty log means that no exchange was
    // requested, not that one is still waiting.
    EXPECT_TRUE(maLog.empty());
    EXPECT_EQ(mpShell->GetFrameView()->GetPageKind(), PK_STANDARD);
}

TEST_F(DocShellCommands, GotoBookmarkNeedsADrawViewShell)
{
    // With no view shell connected there is nothing to show a bookmark in, so the jump fails.
    mpDocShell->Disconnect(mpShell.get());
    EXPECT_FALSE(mpDocShell->GotoBookmark(OUString(u"Handout")));
}

TEST_F(DocShellCommands, OpenBookmarkAsksTheFrameWithTheDocumentAsReferer)
{
    mpDocShell->OpenBookmark(OUString(u"https://example.org/#x"));
    // The document was never given a name, so the referer arrives but is empty. A missing one
    // would have been logged as "?".
    EXPECT_EQ(g_aOpened, (std::vector<std::string>{"https://example.org/#x from "}));
}

TEST_F(DocShellCommands, JumpToMarkGoesToTheDecodedBookmark)
{
    EXPECT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    EXPECT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    mpShell->SetCurrentPageTabId(3);
    // An object's name as a bookmark, percent-encoded in UTF-8.
    QdrObject* pObj = new QdrRectObj(Rectangle(Point(0, 0), Size(50, 50)));
    mpDoc->GetQdPage(1, PK_STANDARD)->InsertObject(pObj);
    pObj->SetName(OUString(u"Größe 2"));
    // %C3%B6 and %C3%9F are the UTF-8 bytes of ö and ß and %20 is a space, so the mark decodes to
    // "Größe 2". Decoding byte by byte as single characters would find no such object.
    const QfxStringItem aMark(5598, OUString(u"Gr%C3%B6%C3%9Fe%202"));
    mpDispatcher->Execute(5598, QFX_CALLMODE_SYNCHRON, {&aMark});
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    // The object is on page index 1, which is tab 2, and the jump started from tab 3.
    EXPECT_EQ(mpShell->GetCurrentPageTabId(), 2);
}
} // namespace

namespace
{
TEST_F(DocShellCommands, VisibleAreaTitleAndSaveCompletion)
{
    const Size aSlide = mpDoc->GetQdPage(0, PK_STANDARD)->GetSize();
    // For these two aspects the area is the whole first slide, placed at the origin. It does not
    // depend on the visible area set below, which aspect 1 returns.
    EXPECT_EQ(mpDocShell->GetVisArea(2), Rectangle(Point(), aSlide));
    EXPECT_EQ(mpDocShell->GetVisArea(8), Rectangle(Point(), aSlide));
    // No visible area set: the active window's output area stands in.
    const Rectangle aWindowArea = mpDocShell->GetVisArea(1);
    EXPECT_FALSE(aWindowArea.IsEmpty());
    mpDocShell->SetVisArea(Rectangle(Point(10, 20), Size(300, 400)));
    EXPECT_EQ(mpDocShell->GetVisArea(1), Rectangle(Point(10, 20), Size(300, 400)));
    EXPECT_EQ(mpDocShell->GetWindow(), &mpFrame->GetWindow());

    EXPECT_TRUE(mpDocShell->GetTitleName().isEmpty());
    QdPage* pSlide = mpDoc->GetQdPage(0, PK_STANDARD);
    auto* pTitle = new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(0, 0), Size(1000, 500)));
    pSlide->InsertObject(pTitle);
    // Inserting the shape only puts it on the slide; this call registers it as the slide's title
    // object.
    pSlide->InsertPresObj(pTitle, PRESOBJ_TITLE);
    EditTextObject aText;
    EEParaData aPara;
    aPara.aText = OUString(u"\u0001\u0001Quarterly\u0001results");
    aText.paras().push_back(aPara);
    pTitle->SetOutlinerParaObject(new OutlinerParaObject(aText));
    // The text was put in directly and not by editing, so the mark of an empty placeholder is
    // cleared by hand.
    pTitle->SetEmptyPresObj(false);
    EXPECT_EQ(mpDocShell->GetTitleName(), OUString(u"Quarterly"));

    // The modified state set on the shell reaches the document, and completing the save clears it
    // there again.
    mpDocShell->SetModified(true);
    EXPECT_TRUE(mpDoc->IsChanged());
    EXPECT_TRUE(mpDocShell->SaveCompleted());
    EXPECT_FALSE(mpDoc->IsChanged());
}
} // namespace
