// The module object's start and its commands through a frame's dispatcher (by slot id and by
// ".orv:" name): languages, measure unit, online spelling, and new presentations with and
// without the wizard of the dialog library.
#include "documenthost.hxx"
#include "viewframetest.hxx"

#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <module/qdmod.hxx>
#include <unoapi/unomodule.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>

#include <appframe/app.hxx>
#include <appframe/request.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/passwd.hxx>
#include <appframe/docfile.hxx>
#include <appframe/interface.hxx>
#include <appframe/printer.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/moduleoptions.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/textitems.hxx>

#include <com/tav/quor/frame/DispatchResultEvent.hxx>
#include <com/tav/quor/frame/XDispatchResultListener.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <stdlib.h>

using rtl::OUString;

namespace
{
// What the test's wizard answers; its Execute shows a dialog that the dialog script ends.
struct WizardAnswers
{
    // Medium 4 leaves the page sizes as they are, so a test that wants a resized document sets
    // another, such as 2.
    sal_Int32 nMedium = 4;
    bool bSummary = false;
    // With 0 the command takes the document the wizard made. With 2 it opens aDocPath instead.
    sal_Int32 nStartType = 0;
    OUString aDocPath;
    bool bShowAgain = true;
    bool bEmpty = true;
    bool bMakeDocument = true;
    std::function<void(QdDrawDocument&)> aFill;
};
// Global because the wizard is made behind the exported factory function, where a test cannot
// reach the object. The getters read it when they are called, so a test sets its answers before it
// runs the command. SetUp puts the defaults back.
WizardAnswers g_aAnswers;
// Counts the wizards made since SetUp, so 0 proves that a command went its way without one.
int g_nWizards = 0;
// Not reset by SetUp, so it tells something only after a wizard was made in the same test.
bool g_bLastAutoPilot = false;

// Answers from g_aAnswers where a person would choose. Its dialog is a real modal one, so a test
// must queue a result for it before the command runs.
class ScriptedWizard : public QdPresentationWizard
{
public:
    // Maps the dialog's result to the wizard's own: 1 for OK and 0 for anything else, such as
    // Cancel. The title is what a test finds in DialogScript::GetShown().
    sal_uInt16 Execute() override
    {
        ModalDialog aDialog(nullptr);
        aDialog.SetText(u"Presentation Wizard");
        return aDialog.Execute() == RET_OK ? 1 : 0;
    }
    // Makes a new presentation on each call and hands its ownership to the caller. Null stands for
    // a wizard that finished without a document.
    std::unique_ptr<QfxObjectShell> TakeDocument() override
    {
        if (!g_aAnswers.bMakeDocument)
            return nullptr;
        auto pShell = std::make_unique<qd::DrawDocShell>(1, false, DOCUMENT_TYPE_IMPRESS);
        pShell->InitNew();
        pShell->GetDoc()->CreateFirstPages();
        pShell->GetDoc()->StopWorkStartupDelay();
        // Calling an empty std::function throws, so it is tested first.
        if (g_aAnswers.aFill)
            g_aAnswers.aFill(*pShell->GetDoc());
        return pShell;
    }
    sal_Int32 GetOutputMedium() const override { return g_aAnswers.nMedium; }
    bool IsSummary() const override { return g_aAnswers.bSummary; }
    sal_Int32 GetStartType() const override { return g_aAnswers.nStartType; }
    OUString GetDocPath() const override { return g_aAnswers.aDocPath; }
    bool IsShowAgain() const override { return g_aAnswers.bShowAgain; }
    bool IsCreatedDocumentEmpty() const override { return g_aAnswers.bEmpty; }
    OUString GetPassword() const override { return OUString(); }
};

// Notes how it was asked and then gives out a new wizard each time. The parent window and the
// wizard documents are ignored.
class ScriptedFactory : public QdDialogFactory
{
public:
    std::unique_ptr<QdPresentationWizard> CreatePresentationWizard(Window*, bool bAutoPilot,
                                                                   QdWizardDocuments&) override
    {
        ++g_nWizards;
        g_bLastAutoPilot = bAutoPilot;
        return std::make_unique<ScriptedWizard>();
    }
};
} // namespace

// The stand-in dialog library next to this test hands out the factory the test exports.
extern "C" __attribute__((visibility("default"))) void* qdtest_CreateDialogFactory()
{
    // Built on the first call and kept until the process ends. The caller gets a plain pointer to
    // it and must not delete it.
    static ScriptedFactory s_aFactory;
    // A void pointer loses its type, and whoever casts it back to QdDialogFactory must get the
    // address of exactly that base. Hence the cast to the base before the conversion.
    return static_cast<QdDialogFactory*>(&s_aFactory);
}

namespace
{
// Gives each test a module, a presentation of its own that is the current document, and a frame
// whose dispatcher has the module on its stack. Commands go through run() or newPresentation(),
// and what would go to the office is recorded by maHost.
class ModuleCommands : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    // The order follows the dependencies: the application is reset before the module starts, the
    // document exists before the frame that shows it, and the module is pushed once the frame has
    // given its dispatcher.
    void SetUp() override
    {
        Application::ImplResetForTest();
        qd::InitDrawModule();
        mpModule = QdModule::Get();
        mpDocShell = std::make_unique<qd::DrawDocShell>(0, false, DOCUMENT_TYPE_IMPRESS);
        mpDocShell->GetDoc()->CreateFirstPages();
        mpDocShell->InitNew();
        // The module's commands work on the current document. With none set they change nothing,
        // as CommandsWithoutADocumentDoNothing shows.
        QfxObjectShell::SetCurrent(mpDocShell.get());
        mpFrame = std::make_unique<QfxViewFrame>(mpDocShell.get(), true);
        mpDispatcher = mpFrame->GetDispatcher();
        // The module stands at the bottom of every frame's shell stack.
        mpDispatcher->Push(*mpModule);
        // Follows each Push and Pop, so that the shell stack is up to date before the next command
        // is looked up.
        mpDispatcher->Flush();
        g_aAnswers = WizardAnswers();
        g_nWizards = 0;
        DialogScript::Reset();
        // The application gets a plain pointer to a member of this fixture, so TearDown has to
        // take it back before the fixture is destroyed.
        QfxApplication::GetOrCreate()->SetDocumentHost(&maHost);
    }
    // Undoes SetUp from the end: the module leaves the dispatcher while the frame still lives, the
    // frame goes before the document it was made from, and the module ends last.
    void TearDown() override
    {
        QfxApplication::GetOrCreate()->SetDocumentHost(nullptr);
        DialogScript::Reset();
        // The switch is static and would outlast the test that turns it off. Restored here, it
        // comes back even when an assertion ends that test early.
        QvtModuleOptions::SetModuleInstalled(QvtModuleOptions::Module::Brevant, true);
        mpDispatcher->Pop(*mpModule);
        mpDispatcher->Flush();
        mpFrame.reset();
        // Closes the frames that commands opened. The fixture's own frame is already gone by then.
        QfxViewFrame::CloseAllOpened();
        QfxObjectShell::SetCurrent(nullptr);
        mpDocShell.reset();
        qd::ExitDrawModule();
    }
    // The options of document type 0, an object apart from that of type 1. Reached through
    // mpModule, so that pointer must be current.
    QdOptions& Options() { return *mpModule->GetOptionsOfDocType(0); }
    // Copies the arguments into an item set and runs the command synchronously, so its effects can
    // be checked on return and the local set outlives the call. An empty list passes a null
    // pointer, not an empty set, which is how a command without arguments is run.
    const QfxPoolItem* run(const char16_t* pCommand,
                           std::initializer_list<const QfxPoolItem*> aArgs)
    {
        QfxAllItemSet aAll(mpDispatcher->GetPool());
        for (const QfxPoolItem* p : aArgs)
            aAll.Put(*p);
        return mpDispatcher->Execute(OUString(pCommand), QFX_CALLMODE_SYNCHRON,
                                     aArgs.size() ? &aAll : nullptr);
    }
    // Runs a command that should answer with a frame. Null means that there was no answer, or one
    // that is no frame item. The command must still have run without an error, so one that is
    // expected to be disabled goes through run() instead.
    QfxFrame* newPresentation(const char16_t* pCommand)
    {
        const auto* pItem = dynamic_cast<const QfxFrameItem*>(run(pCommand, {}));
        EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
        return pItem ? pItem->GetFrame() : nullptr;
    }
    // Passes null on, so the result of newPresentation() can be handed over unchecked. Null also
    // results when the frame shows another kind of document.
    static qd::DrawDocShell* shellOf(QfxFrame* pFrame)
    {
        return pFrame ? dynamic_cast<qd::DrawDocShell*>(
                            pFrame->GetCurrentViewFrame()->GetObjectShell())
                      : nullptr;
    }

    // Notes each request to the office in maAsked. A test that counts several requests clears that
    // list in between.
    qdtest::DocumentHost maHost;
    QdModule* mpModule = nullptr;
    // Declared before the frame, because members are destroyed in reverse order and the frame was
    // made from this shell's plain pointer.
    std::unique_ptr<qd::DrawDocShell> mpDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    // Belongs to mpFrame and is not to be used once that is reset.
    QfxDispatcher* mpDispatcher = nullptr;
};

TEST_F(ModuleCommands, StartRegistersTheInterfacesOnceAndKeepsTheFirstModule)
{
    const QfxInterface* pInterface = QdModule::GetStaticInterface();
    ASSERT_NE(pInterface, nullptr);
    EXPECT_EQ(pInterface->GetInterfaceId(), 200);
    EXPECT_EQ(mpModule->GetName(), OUString(u"QuorDraw"));
    const auto& rRegistered = QfxInterface::GetRegistered();
    // Taken after the first start, so the comparison below sees an interface that the second start
    // would add.
    const auto nBefore = rRegistered.size();
    EXPECT_EQ(std::count(rRegistered.begin(), rRegistered.end(), pInterface), 1);
    // A second start must change nothing: the module pointer stays the same and the registry keeps
    // its size.
    qd::InitDrawModule();
    EXPECT_EQ(QdModule::Get(), mpModule);
    EXPECT_EQ(QfxInterface::GetRegistered().size(), nBefore);
    // Printer-independent layout is formatted in 1/100 mm.
    ASSERT_NE(mpModule->GetRefDevice(), nullptr);
    EXPECT_EQ(mpModule->GetRefDevice()->GetMapMode().GetMapUnit(), MAP_100TH_MM);
}

TEST_F(ModuleCommands, MetricUnitTakesOnlyLengthUnits)
{
    // Starts from an accepted unit, so a refused one shows as the 2 that stays.
    Options().SetMetric(2);
    // Values between and beyond the accepted units 2 and 8, up to the largest that 16 bits hold.
    // Each must leave the 2 in place.
    for (sal_uInt16 nRefused : {0, 3, 4, 5, 9, 0xFFFF})
    {
        const QfxUInt16Item aUnit(QD_SID_ATTR_METRIC, nRefused);
        run(u".orv:MetricUnit", {&aUnit});
        EXPECT_EQ(Options().GetMetric(), 2) << nRefused;
    }
    const QfxUInt16Item aInch(QD_SID_ATTR_METRIC, 8);
    // The same command by its slot id, which must lead to the same handler as the name.
    mpDispatcher->Execute(QD_SID_ATTR_METRIC, QFX_CALLMODE_SYNCHRON, {&aInch});
    EXPECT_EQ(Options().GetMetric(), 8);
    // The new unit arrives in three places: the options, the item the module holds, and the
    // document's own unit.
    const auto* pHeld = dynamic_cast<const QfxUInt16Item*>(mpModule->GetItem(QD_SID_ATTR_METRIC));
    ASSERT_NE(pHeld, nullptr);
    EXPECT_EQ(pHeld->GetValue(), 8);
    EXPECT_EQ(mpDocShell->GetDoc()->GetUIUnit(), 8) << "the document in use follows";
    // The drawing options are not the presentation's.
    EXPECT_NE(mpModule->GetOptionsOfDocType(1), &Options());

    const QfxPoolItem* pState = nullptr;
    EXPECT_EQ(mpDispatcher->QueryState(QD_SID_ATTR_METRIC, pState), QFX_ITEM_SET);
    ASSERT_NE(dynamic_cast<const QfxUInt16Item*>(pState), nullptr);
    // The assertion above has already checked the type, so a static cast is enough.
    EXPECT_EQ(static_cast<const QfxUInt16Item*>(pState)->GetValue(), 8);
}

namespace
{
// Collects the state of each notification instead of the last one, so a test can tell one answer
// from none or from two.
struct DispatchResults : cppo::WeakImplHelper<com::tav::quor::frame::XDispatchResultListener>
{
    void dispatchFinished(const com::tav::quor::frame::DispatchResultEvent& rEvent) override
    {
        maStates.push_back(rEvent.State);
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<sal_Int16> maStates;
};
} // namespace

// The module's dispatcher, as a remote client reaches the module's commands, runs a command
// with the arguments it was given; one it cannot take fails, and the command is not run.
TEST_F(ModuleCommands, TheModuleDispatcherRunsACommandWithItsArguments)
{
    namespace orv = com::tav::quor::orv;
    namespace beans = com::tav::quor::beans;
    // The two values a listener finds in DispatchResultEvent::State.
    constexpr sal_Int16 FAILURE = 0, SUCCESS = 1;
    // Reference counted, so the module object goes when this reference does.
    const rtl::Reference<QdOrvModule> xModule = new QdOrvModule(nullptr);
    const auto arg = [](const char16_t* pName, const orv::Any& rValue)
    {
        beans::PropertyValue aArg;
        aArg.Name = pName;
        aArg.Value = rValue;
        return aArg;
    };
    QdDrawDocument& rDoc = *mpDocShell->GetDoc();
    // Differs from the 8 that the first case sets, so that case has to change something.
    Options().SetMetric(2);
    // The cases run in order on the same document and options. The first sets the unit to 8, and
    // the failing ones expect that 8 to be still there. A language of 0 means the case does not
    // look at the language.
    const struct
    {
        const char* what;
        const char16_t* pCommand;
        std::vector<beans::PropertyValue> aArgs;
        sal_Int16 nState;
        sal_uInt16 nMetric;
        sal_uInt16 nLanguage;
    } aCases[] = {
        {"the unit by the command's name",
         u".orv:MetricUnit",
         {arg(u"MetricUnit", orv::Any(sal_uInt16(8)))},
         SUCCESS,
         8,
         0},
        {"a unit of the wrong type",
         u".orv:MetricUnit",
         {arg(u"MetricUnit", orv::Any(rtl::OUString(u"mm")))},
         FAILURE,
         8,
         0},
        {"an argument the command does not take",
         u".orv:MetricUnit",
         {arg(u"Colour", orv::Any(sal_uInt16(1)))},
         FAILURE,
         8,
         0},
        {"the document's language",
         u".orv:DocumentLanguage",
         {arg(u"DocumentLanguage", orv::Any(sal_Int16(0x0407)))},
         SUCCESS,
         8,
         0x0407},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        com::tav::quor::util::URL aURL;
        aURL.Complete = c.pCommand;
        // A new listener for each case, so that an earlier state cannot be counted again.
        const rtl::Reference<DispatchResults> xResults = new DispatchResults;
        xModule->dispatchWithNotification(
            aURL, orv::Sequence<beans::PropertyValue>(c.aArgs.data(), sal_Int32(c.aArgs.size())),
            xResults.get());
        // Compares the whole list: exactly one state, and it has arrived by the time the call
        // returns.
        EXPECT_EQ(std::vector<sal_Int16>{c.nState}, xResults->maStates);
        EXPECT_EQ(Options().GetMetric(), c.nMetric);
        if (c.nLanguage)
        {
            EXPECT_EQ(rDoc.GetScriptLanguage(4019), c.nLanguage);
        }
    }
}

TEST_F(ModuleCommands, LanguageCommandsTakeTheScriptFromTheCommandAndTheValueFromTheItem)
{
    QdDrawDocument& rDoc = *mpDocShell->GetDoc();
    // Read from the document, so the test does not depend on its default languages.
    const sal_uInt16 nLatin = rDoc.GetScriptLanguage(4019);
    const sal_uInt16 nComplex = rDoc.GetScriptLanguage(4021);
    // An item 12007 given to the Asian language command sets the Asian language.
    const QvxLanguageItem aGerman(0x0407, 12007);
    run(u".orv:DocumentLanguageCJK", {&aGerman});
    EXPECT_EQ(rDoc.GetScriptLanguage(4020), 0x0407);
    EXPECT_EQ(rDoc.GetScriptLanguage(4019), nLatin);

    const QvxLanguageItem aFrench(0x040C, 10894);
    // The other way round: the command 12007 gets an item with the id 10894. The command picks the
    // script, so 4019 becomes 0x040C and 4021 keeps its language, whatever id the item has.
    mpDispatcher->Execute(sal_uInt16(12007), QFX_CALLMODE_SYNCHRON, {&aFrench});
    EXPECT_EQ(rDoc.GetScriptLanguage(4019), 0x040C);
    EXPECT_EQ(rDoc.GetScriptLanguage(4021), nComplex);

    // Without an argument nothing changes.
    run(u".orv:DocumentLanguageCTL", {});
    EXPECT_EQ(rDoc.GetScriptLanguage(4021), nComplex);

    const QfxPoolItem* pState = nullptr;
    // By now 4019 holds 0x040C and 4020 holds 0x0407. The answer 0x0407 therefore shows that this
    // slot reports the Asian language and not the one set last.
    EXPECT_EQ(mpDispatcher->QueryState(10889, pState), QFX_ITEM_SET);
    const auto* pLanguage = dynamic_cast<const QvxLanguageItem*>(pState);
    ASSERT_NE(pLanguage, nullptr);
    EXPECT_EQ(pLanguage->GetLanguage(), 0x0407);
}

TEST_F(ModuleCommands, SpellOnlineSwitchesTheDocumentsChecking)
{
    QdDrawDocument& rDoc = *mpDocShell->GetDoc();
    // Switched off first, so that the command has something to change.
    rDoc.EnableOnlineSpelling(false);
    const QfxBoolItem aOn(12021, true);
    run(u".orv:SpellOnline", {&aOn});
    EXPECT_TRUE(rDoc.GetOnlineSpell());
    const QfxPoolItem* pState = nullptr;
    EXPECT_EQ(mpDispatcher->QueryState(12021, pState), QFX_ITEM_SET);
    ASSERT_NE(dynamic_cast<const QfxBoolItem*>(pState), nullptr);
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pState)->GetValue());

    // A language change restarts a running check.
    const QvxLanguageItem aGerman(0x0407, 12007);
    run(u".orv:DocumentLanguage", {&aGerman});
    // The restart must end with the checking switched on again.
    EXPECT_TRUE(rDoc.GetOnlineSpell());

    const QfxBoolItem aOff(12021, false);
    mpDispatcher->Execute(sal_uInt16(12021), QFX_CALLMODE_SYNCHRON, {&aOff});
    EXPECT_FALSE(rDoc.GetOnlineSpell());
}

TEST_F(ModuleCommands, CommandsWithoutADocumentDoNothing)
{
    // The frame and its dispatcher stay, so the commands still reach the module. What is missing
    // is the document they would work on.
    QfxObjectShell::SetCurrent(nullptr);
    Options().SetMetric(2);
    const QfxUInt16Item aInch(QD_SID_ATTR_METRIC, 8);
    run(u".orv:MetricUnit", {&aInch});
    EXPECT_EQ(Options().GetMetric(), 2);
    const QfxPoolItem* pState = nullptr;
    // Without a document there is no value to show, so the state must be something other than set.
    EXPECT_NE(mpDispatcher->QueryState(12021, pState), QFX_ITEM_SET);
}

// NewDoc, Open and OpenHyperlink are the application's: they reach the office with their
// arguments, and show the office's state (disabled where no office shows documents).
TEST_F(ModuleCommands, TheApplicationsCommandsGoOnToTheOffice)
{
    const QfxStringItem aFile(qfxapp::SID_FILE_NAME, OUString(u"file:///tmp/deck.odp"));
    const QfxStringItem aReferer(qfxapp::SID_REFERER, OUString(u"private:user"));
    const struct
    {
        const char16_t* pCommand;
        sal_uInt16 nSlot;
    } aCases[] = {{u".orv:NewDoc", qfxapp::SID_NEWDOC},
                  {u".orv:Open", qfxapp::SID_OPENDOC},
                  {u".orv:OpenHyperlink", qfxapp::SID_OPENHYPERLINK}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(OUString(c.pCommand).toUtf8().getStr());
        // Cleared for each command, so the single entry expected below belongs to this one.
        maHost.maAsked.clear();
        run(c.pCommand, {&aFile, &aReferer});
        EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
        ASSERT_EQ(maHost.maAsked.size(), 1u);
        EXPECT_EQ(maHost.maAsked[0].nSlot, c.nSlot);
        EXPECT_EQ(maHost.maAsked[0].aFile, u"file:///tmp/deck.odp");
        EXPECT_EQ(maHost.maAsked[0].aReferer, u"private:user");
    }
    // Asks the module directly for one slot. The item is first made invalid, so that the set
    // starts from a known state which is neither a value nor disabled.
    const auto state = [this](sal_uInt16 nSlot)
    {
        QfxItemSet aSet(mpDispatcher->GetPool(), nSlot, nSlot);
        aSet.InvalidateItem(nSlot);
        mpModule->GetCommandState(aSet);
        return aSet.GetItemState(nSlot, false);
    };
    for (sal_uInt16 nSlot : {qfxapp::SID_OPENDOC, qfxapp::SID_OPENHYPERLINK})
    {
        EXPECT_NE(state(nSlot), QFX_ITEM_DISABLED) << nSlot;
        // The state depends on whether a host is set at that moment. It is put back at the end of
        // each pass, because the next slot has to start out enabled.
        QfxApplication::GetOrCreate()->SetDocumentHost(nullptr);
        EXPECT_EQ(state(nSlot), QFX_ITEM_DISABLED) << nSlot;
        QfxApplication::GetOrCreate()->SetDocumentHost(&maHost);
    }
}

TEST_F(ModuleCommands, AutoPilotIsDisabledWithoutThePresentationApplication)
{
    const QfxPoolItem* pState = nullptr;
    EXPECT_NE(mpDispatcher->QueryState(10425, pState), QFX_ITEM_DISABLED);
    // Not undone here, since TearDown installs it again.
    QvtModuleOptions::SetModuleInstalled(QvtModuleOptions::Module::Brevant, false);
    EXPECT_EQ(mpDispatcher->QueryState(10425, pState), QFX_ITEM_DISABLED);
    // Goes through run(), because newPresentation() expects no error and this command must answer
    // Disabled.
    run(u".orv:AutoPilotPresentations", {});
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::Disabled);
    // NewPresentation with the application disabled creates nothing.
    EXPECT_EQ(newPresentation(u".orv:NewPresentation"), nullptr);
    // Neither command may get as far as the dialog library.
    EXPECT_EQ(g_nWizards, 0);
}

TEST_F(ModuleCommands, NewPresentationWithoutTheWizardMakesAnEmptyPresentation)
{
    // This switch decides whether NewPresentation shows the wizard. No dialog result is queued, as
    // no dialog should come.
    Options().SetStartWithTemplate(false);
    QfxFrame* pFrame = newPresentation(u".orv:NewPresentation");
    qd::DrawDocShell* pShell = shellOf(pFrame);
    ASSERT_NE(pShell, nullptr);
    EXPECT_NE(pShell, mpDocShell.get());
    EXPECT_EQ(pShell->GetDocumentType(), DOCUMENT_TYPE_IMPRESS);
    EXPECT_EQ(pShell->GetDoc()->GetQdPageCount(PK_STANDARD), 1);
    // The new document must not be left with its startup delay still running.
    EXPECT_FALSE(pShell->GetDoc()->IsStartupDelayRunning());
    EXPECT_EQ(g_nWizards, 0);
    EXPECT_TRUE(pFrame->GetCurrentViewFrame()->GetWindow().IsVisible());
}

TEST_F(ModuleCommands, AutoPilotRunsTheWizardAndCancelMakesNothing)
{
    // AutoPilotPresentations shows the wizard even with the switch off, and cancelling must leave
    // the switch off.
    Options().SetStartWithTemplate(false);
    DialogScript::PushResult(RET_CANCEL);
    EXPECT_EQ(newPresentation(u".orv:AutoPilotPresentations"), nullptr);
    EXPECT_EQ(g_nWizards, 1);
    EXPECT_TRUE(g_bLastAutoPilot);
    ASSERT_EQ(DialogScript::GetShown().size(), 1u);
    EXPECT_EQ(DialogScript::GetShown()[0], OUString(u"Presentation Wizard"));
    EXPECT_FALSE(Options().IsStartWithTemplate());
    // The test's own frame is the first and has none after it, so the cancelled wizard left no
    // frame behind.
    EXPECT_EQ(QfxViewFrame::GetFirst(nullptr, false), mpFrame.get());
    EXPECT_EQ(QfxViewFrame::GetNext(*mpFrame, nullptr, false), nullptr);
}

TEST_F(ModuleCommands, WizardDocumentIsShownSizedAndItsSwitchRestored)
{
    Options().SetStartWithTemplate(true);
    // Medium 2 gives pages of 27000 by 18000 in 1/100 mm, that is 27 by 18 cm, without borders.
    g_aAnswers.nMedium = 2;
    g_aAnswers.bEmpty = false;
    DialogScript::PushResult(RET_OK);
    QfxFrame* pFrame = newPresentation(u".orv:NewPresentation");
    // The same wizard serves both commands, and this flag is how it learns which of them asked.
    EXPECT_FALSE(g_bLastAutoPilot);
    qd::DrawDocShell* pShell = shellOf(pFrame);
    ASSERT_NE(pShell, nullptr);
    QdDrawDocument& rDoc = *pShell->GetDoc();
    // The slide and its master must be resized together, or the background would no longer fit the
    // slide.
    for (QdPage* pPage : {rDoc.GetQdPage(0, PK_STANDARD), rDoc.GetMasterQdPage(0, PK_STANDARD)})
    {
        EXPECT_EQ(pPage->GetSize(), Size(27000, 18000));
        EXPECT_EQ(pPage->GetLftBorder(), 0);
    }
    // The wizard said the document is not empty, so it counts as changed. Resizing the pages must
    // still leave nothing to undo.
    EXPECT_TRUE(rDoc.IsChanged());
    EXPECT_FALSE(pShell->GetUndoManager()->GetUndoActionCount());
    EXPECT_TRUE(Options().IsStartWithTemplate());

    // "Do not show again" leaves the switch off.
    g_aAnswers.bShowAgain = false;
    // The medium is still 2, so only the answer that the document is empty makes the difference:
    // it must count as unchanged.
    g_aAnswers.bEmpty = true;
    DialogScript::PushResult(RET_OK);
    pShell = shellOf(newPresentation(u".orv:NewPresentation"));
    ASSERT_NE(pShell, nullptr);
    EXPECT_FALSE(pShell->GetDoc()->IsChanged());
    EXPECT_FALSE(Options().IsStartWithTemplate());
}

TEST_F(ModuleCommands, WizardThatOpensOrMakesNothingReturnsNoFrame)
{
    Options().SetStartWithTemplate(true);
    // Asks for an existing document while the path keeps its empty default.
    g_aAnswers.nStartType = 2;
    DialogScript::PushResult(RET_OK);
    EXPECT_EQ(newPresentation(u".orv:NewPresentation"), nullptr);
    EXPECT_TRUE(Options().IsStartWithTemplate());
    EXPECT_TRUE(maHost.maAsked.empty()) << "an empty path opens nothing";
    // A document that cannot be read opens nothing either; the office that opens it says so.
    g_aAnswers.aDocPath = u"/nonexistent/deck.qbr";
    DialogScript::PushResult(RET_OK);
    EXPECT_EQ(newPresentation(u".orv:NewPresentation"), nullptr);
    // The empty path before asked for nothing, so the one request is for the unreadable file.
    ASSERT_EQ(maHost.maAsked.size(), 1u);
    EXPECT_EQ(maHost.maAsked[0].aFile, u"/nonexistent/deck.qbr");

    // Back to a document made by the wizard, which then hands over null. The path set above must
    // play no part now.
    g_aAnswers.nStartType = 0;
    g_aAnswers.bMakeDocument = false;
    DialogScript::PushResult(RET_OK);
    EXPECT_EQ(newPresentation(u".orv:AutoPilotPresentations"), nullptr);
    EXPECT_TRUE(Options().IsStartWithTemplate());
    EXPECT_EQ(QfxViewFrame::GetNext(*mpFrame, nullptr, false), nullptr);
}

TEST_F(ModuleCommands, WizardOpensAnExistingDocumentInAFrameOfItsOwn)
{
    const quortest::TempDir aDir("qd-newpres");
    const OUString aPath = OUString::fromUtf8(aDir.file("deck.qbr"));
    {
        qd::DrawDocShell aShell;
        aShell.InitNew();
        aShell.GetDoc()->CreateFirstPages();
        // Makes two slides. A new presentation has one, so the count of 2 below proves that the
        // file was opened.
        aShell.GetDoc()->InsertNewSlide(0);
        // Saved in a block of its own, so the shell and the medium are gone before the wizard
        // opens the file.
        QfxMedium aTarget(aPath, STREAM_WRITE);
        ASSERT_TRUE(aShell.SaveAs(aTarget)) << aShell.GetError();
    }
    Options().SetStartWithTemplate(true);
    g_aAnswers.nStartType = 2;
    g_aAnswers.aDocPath = aPath;
    DialogScript::PushResult(RET_OK);
    qd::DrawDocShell* pShell = shellOf(newPresentation(u".orv:NewPresentation"));
    ASSERT_NE(pShell, nullptr);
    EXPECT_EQ(pShell->GetDoc()->GetQdPageCount(PK_STANDARD), 2);
    // A document opened from a file is not a new one, unlike those the wizard makes.
    EXPECT_FALSE(pShell->IsNewDocument());
    EXPECT_TRUE(Options().IsStartWithTemplate());
    // It went as the office's Open: the file, an empty referer, no password (the wizard gave
    // none), the default target.
    ASSERT_EQ(maHost.maAsked.size(), 1u);
    const qdtest::DocumentHost::Asked& rAsked = maHost.maAsked[0];
    EXPECT_EQ(rAsked.nSlot, qfxapp::SID_OPENDOC);
    EXPECT_EQ(rAsked.aFile, aPath);
    EXPECT_EQ(rAsked.aReferer, u"");
    EXPECT_FALSE(rAsked.bPassword);
    EXPECT_EQ(rAsked.aTarget, u"_default");
    // Closes the opened document while the temporary directory still exists. TearDown would come
    // later, after aDir has left its scope.
    QfxViewFrame::CloseAllOpened();
}

// A protected presentation the wizard opens into a target frame asks its password there, again
// after a wrong one; cancelled, nothing opens.
TEST_F(ModuleCommands, AProtectedPresentationOpenedIntoAFrameAsksItsPassword)
{
    const quortest::TempDir aDir("qd-newpres-locked");
    const OUString aPlain = OUString::fromUtf8(aDir.file("deck.odp"));
    {
        qd::DrawDocShell aShell;
        aShell.InitNew();
        aShell.GetDoc()->CreateFirstPages();
        aShell.GetDoc()->InsertNewSlide(0);
        QfxMedium aTarget(aPlain, STREAM_WRITE);
        ASSERT_TRUE(aShell.SaveAs(aTarget)) << aShell.GetError();
    }
    std::string aOut;
    // Makes the protected copy with an outside script, and the plain file stays beside it. Any
    // result but 0 ends the test and shows what the script wrote.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", QUOR_ENCRYPT_PACKAGE, aDir.file("deck.odp"),
                                aDir.file("locked.odp"), "sesame"},
                               &aOut))
        << "python3-cryptography is needed: " << aOut;
    for (const bool bCancel : {false, true})
    {
        SCOPED_TRACE(bCancel ? "cancelled" : "answered");
        // An old presentation for the target frame to show, which the opened one is to replace.
        // Moving it into CreateViewFrame gives up its ownership.
        auto pOld = std::make_unique<qd::DrawDocShell>(1, false, DOCUMENT_TYPE_IMPRESS);
        pOld->InitNew();
        pOld->GetDoc()->CreateFirstPages();
        QfxViewFrame* pTarget = QfxViewFrame::CreateViewFrame(std::move(pOld), 0, false);
        ASSERT_NE(pTarget, nullptr);
        Options().SetStartWithTemplate(true);
        g_aAnswers.nStartType = 2;
        g_aAnswers.aDocPath = OUString::fromUtf8(aDir.file("locked.odp"));
        DialogScript::PushResult(RET_OK); // the wizard
        // The handlers write their dialog's title here, so the list must live until the command
        // has run.
        std::vector<OUString> aAsked;
        const auto answer = [&aAsked](const char16_t* pPassword)
        {
            // The pointer is captured by value, because the parameter is gone when the handler
            // runs. The literal it points to lives on.
            return [&aAsked, pPassword](Dialog& rDlg)
            {
                aAsked.push_back(rDlg.GetText());
                // An unchecked cast, which holds because of the queue's order: the wizard takes
                // the first answer and the two password dialogs take the others.
                auto& rPassword = static_cast<QfxPasswordDialog&>(rDlg);
                rPassword.GetPasswordEdit().SetText(OUString(pPassword));
                // A null password stands for Cancel.
                rDlg.EndDialog(pPassword ? RET_OK : RET_CANCEL);
            };
        };
        // The wrong password comes first in both passes, so the dialog has to come back. The
        // second answer is then the right password or Cancel.
        DialogScript::Push(answer(u"open"));
        DialogScript::Push(bCancel ? answer(nullptr) : answer(u"sesame"));
        // Cancelled, the person is told it was not opened.
        ModalScript::Reset();
        // Message boxes have a script of their own. An answer is queued only for the pass in which
        // a box is expected.
        if (bCancel)
            ModalScript::PushAnswer(RET_OK);
        // Carries the target frame to the command, which then loads the document there and does
        // not ask the office.
        QfxFrameItem aFrame(5598, &pTarget->GetFrame());
        const auto* pItem =
            dynamic_cast<const QfxFrameItem*>(run(u".orv:NewPresentation", {&aFrame}));
        // Two identical titles in both passes: asked once, and once more after the wrong password.
        // A third question would make the list longer.
        EXPECT_EQ(aAsked, (std::vector<OUString>{u"Enter Password: locked.odp",
                                                 u"Enter Password: locked.odp"}));
        EXPECT_TRUE(maHost.maAsked.empty()) << "a target frame loads it itself";
        if (bCancel)
        {
            EXPECT_EQ(pItem, nullptr);
            ASSERT_EQ(ModalScript::GetShown().size(), 1u);
            EXPECT_NE(ModalScript::GetShown()[0].aMessage.indexOf(u"locked.odp"), -1);
        }
        else
        {
            ASSERT_NE(pItem, nullptr);
            qd::DrawDocShell* pShell = shellOf(pItem->GetFrame());
            ASSERT_NE(pShell, nullptr);
            EXPECT_EQ(pShell->GetDoc()->GetQdPageCount(PK_STANDARD), 2);
            EXPECT_EQ(pShell->GetPassword(), u"sesame") << "saved protected again";
        }
        // Both scripts and the opened frames outlast a pass, so they are cleared before the next
        // one starts.
        ModalScript::Reset();
        DialogScript::Reset();
        QfxViewFrame::CloseAllOpened();
    }
}

// A target frame shows the new presentation instead of a frame of its own, on every path.
TEST_F(ModuleCommands, ATargetFrameShowsTheNewPresentation)
{
    const quortest::TempDir aDir("qd-newpres-target");
    const OUString aPath = OUString::fromUtf8(aDir.file("deck.qbr"));
    {
        qd::DrawDocShell aShell;
        aShell.InitNew();
        aShell.GetDoc()->CreateFirstPages();
        aShell.GetDoc()->InsertNewSlide(0);
        QfxMedium aTarget(aPath, STREAM_WRITE);
        ASSERT_TRUE(aShell.SaveAs(aTarget)) << aShell.GetError();
    }
    struct Case
    {
        const char* pWhat;
        bool bWizard;
        sal_Int32 nStartType;
        int nSlides;
    };
    // The slide counts tell the paths apart: a new presentation has 1 slide, the saved file has 2.
    for (const Case& c : {Case{"empty, no wizard", false, 0, 1}, Case{"wizard's", true, 0, 1},
                          Case{"opened", true, 2, 2}})
    {
        SCOPED_TRACE(c.pWhat);
        auto pOld = std::make_unique<qd::DrawDocShell>(1, false, DOCUMENT_TYPE_IMPRESS);
        pOld->InitNew();
        pOld->GetDoc()->CreateFirstPages();
        // Kept from before the move, and only for comparing addresses. The old shell may be gone
        // once the new document is shown, so it must not be dereferenced.
        const qd::DrawDocShell* pOldShell = pOld.get();
        QfxViewFrame* pTarget = QfxViewFrame::CreateViewFrame(std::move(pOld), 0, false);
        ASSERT_NE(pTarget, nullptr);
        Options().SetStartWithTemplate(c.bWizard);
        g_aAnswers.nStartType = c.nStartType;
        // The path is set only where it is to be opened, and emptied again for the other cases.
        g_aAnswers.aDocPath = c.nStartType == 2 ? aPath : OUString();
        // Queued only if a wizard will come. An unused result would stay in the script and answer
        // the next pass's dialog.
        if (c.bWizard)
            DialogScript::PushResult(RET_OK);
        const QfxFrameItem aFrame(5598, &pTarget->GetFrame());
        const auto* pItem =
            dynamic_cast<const QfxFrameItem*>(run(u".orv:NewPresentation", {&aFrame}));
        ASSERT_NE(pItem, nullptr);
        // The answer must be the very frame that was passed in, now showing another document.
        EXPECT_EQ(pItem->GetFrame(), &pTarget->GetFrame());
        qd::DrawDocShell* pShown = shellOf(pItem->GetFrame());
        ASSERT_NE(pShown, nullptr);
        EXPECT_NE(pShown, pOldShell);
        EXPECT_EQ(c.nSlides, pShown->GetDoc()->GetQdPageCount(PK_STANDARD));
        // no other frame came: the target and the test's own
        EXPECT_EQ(QfxViewFrame::GetNext(*pTarget, nullptr, false), nullptr);
        // Closes the target frame, so the next pass again starts with the test's own frame alone.
        QfxViewFrame::CloseAllOpened();
    }
}

// ---- output media and the summary -----------------------------------------------------------

class OutputMedium : public ModuleCommands
{
protected:
    QdDrawDocument& Doc() { return *mpDocShell->GetDoc(); }
    // Gives the document a printer with the paper size in 1/100 mm. The job setup is filled by
    // hand, so the result does not depend on the machine's printers.
    void usePrinter(long nWidth, long nHeight)
    {
        JobSetup aSetup;
        aSetup.aPrinterName = u"Office Printer";
        aSetup.nPaperWidth100thMM = nWidth;
        aSetup.nPaperHeight100thMM = nHeight;
        mpDocShell->SetPrinter(
            new QfxPrinter(std::make_unique<QfxItemSet>(Doc().GetItemPool()), aSetup));
    }
    // Checks the first slide and its master, which must keep the same size. One border value
    // stands for all four sides.
    void expectPages(const Size& rSize, sal_Int32 nBorder)
    {
        for (QdPage* pPage :
             {Doc().GetQdPage(0, PK_STANDARD), Doc().GetMasterQdPage(0, PK_STANDARD)})
        {
            EXPECT_EQ(pPage->GetSize(), rSize);
            EXPECT_EQ(pPage->GetLftBorder(), nBorder);
            EXPECT_EQ(pPage->GetUppBorder(), nBorder);
            EXPECT_EQ(pPage->GetRgtBorder(), nBorder);
            EXPECT_EQ(pPage->GetLwrBorder(), nBorder);
        }
    }
};

TEST_F(OutputMedium, ScreenAndPaperFollowThePrinterInLandscape)
{
    // Without a real printer: A4 landscape.
    qd::ApplyOutputMediumPageFormat(mpDocShell.get(), nullptr, 0);
    expectPages(Size(29700, 21000), 1000);
    usePrinter(21590, 27940); // letter, portrait
    qd::ApplyOutputMediumPageFormat(mpDocShell.get(), nullptr, 1);
    // The printer's paper is upright, 21590 by 27940, and the page takes it with the sides
    // swapped. Medium 1 sets no borders, where medium 0 left 1000 on each side.
    expectPages(Size(27940, 21590), 0);
    qd::ApplyOutputMediumPageFormat(mpDocShell.get(), nullptr, 3);
    // The printer still has letter paper, yet the page does not follow it: medium 3 has a size of
    // its own.
    expectPages(Size(28000, 21000), 0);
}

TEST_F(OutputMedium, KeepingThePageSizesScalesNothing)
{
    // The layout creates the title object whose rectangle is compared below.
    Doc().GetQdPage(0, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE, true);
    qd::ApplyOutputMediumPageFormat(mpDocShell.get(), nullptr, 2);
    QdrObject* pTitle = Doc().GetQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    // A copy, since the object itself could be changed by the next call.
    const Rectangle aBefore = pTitle->GetLogicRect();
    qd::ApplyOutputMediumPageFormat(mpDocShell.get(), nullptr, 4);
    // Still the size that medium 2 set, so medium 4 changed neither the pages nor the objects on
    // them.
    expectPages(Size(27000, 18000), 0);
    EXPECT_EQ(pTitle->GetLogicRect(), aBefore);
    // Without a shell nothing happens.
    qd::ApplyOutputMediumPageFormat(nullptr, nullptr, 0);
}

TEST_F(OutputMedium, SummaryGivesTheLastSlideTheFirstSlidesTransition)
{
    QdPage* pFirst = Doc().GetQdPage(0, PK_STANDARD);
    // Each value differs from what the second slide is given below, so a property that is not
    // copied shows up.
    pFirst->setTransitionType(3);
    pFirst->setTransitionSubtype(7);
    pFirst->setTransitionDuration(0.5);
    pFirst->SetTime(12);
    pFirst->SetSound(true);
    pFirst->SetSoundFile(u"file:///tmp/chime.wav");
    // One slide: nothing to copy to.
    QdModule::AppendSummaryPage(mpFrame.get(), &Doc());
    // With a single slide the call returns without adding a summary.
    EXPECT_EQ(Doc().GetQdPageCount(PK_STANDARD), 1);

    Doc().DuplicateSlide(0);
    QdPage* pSecond = Doc().GetQdPage(1, PK_STANDARD);
    // The duplicate may carry the first slide's values already. Overwriting them makes sure that
    // the checks see what AppendSummaryPage copied.
    pSecond->setTransitionType(0);
    pSecond->setTransitionSubtype(0);
    pSecond->setTransitionDuration(2.0);
    pSecond->SetTime(0);
    pSecond->SetSound(false);
    pSecond->SetSoundFile(OUString());
    QdModule::AppendSummaryPage(mpFrame.get(), &Doc());
    // Counted again after the call, because the summary may add a slide and the last one is then
    // no longer pSecond.
    QdPage* pLast = Doc().GetQdPage(Doc().GetQdPageCount(PK_STANDARD) - 1, PK_STANDARD);
    ASSERT_NE(pLast, pFirst);
    EXPECT_EQ(pLast->getTransitionType(), 3);
    EXPECT_EQ(pLast->getTransitionSubtype(), 7);
    EXPECT_DOUBLE_EQ(pLast->getTransitionDuration(), 0.5);
    EXPECT_EQ(pLast->GetTime(), 12u);
    EXPECT_TRUE(pLast->IsSoundOn());
    EXPECT_EQ(pLast->GetSoundFile(), OUString(u"file:///tmp/chime.wav"));
}

// ---- with a view: the media play key ------------------------------------------------------

class ModuleWithView : public ModuleCommands
{
protected:
    // The view shell is pushed above the module, so its commands are found first. The base is made
    // before the shell, which is constructed with a reference to it.
    void SetUp() override
    {
        ModuleCommands::SetUp();
        ::Window* pPane = new ::Window(&mpFrame->GetWindow());
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), mpDocShell->GetDoc());
        mpShell = std::make_shared<qd::DrawViewShell>(mpFrame.get(), pPane, *mpBase, PK_STANDARD);
        mpBase->SetCenterViewShell(mpShell);
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
    }
    // The shell leaves the dispatcher before it is destroyed. The base also shares its ownership,
    // so it has to let go first. Only then does the reset destroy the shell while the base it
    // refers to still exists.
    void TearDown() override
    {
        mpDispatcher->Pop(*mpShell);
        mpDispatcher->Flush();
        mpBase->SetCenterViewShell(nullptr);
        mpShell.reset();
        mpBase.reset();
        ModuleCommands::TearDown();
    }
    // A media key as the window delivers it.
    void pressMedia(sal_Int16 nCode)
    {
        // The event points to the parameter, which is enough because the listeners are called
        // before this function returns.
        const CommandEvent aCommand(Point(), COMMAND_MEDIA, false, &nCode);
        mpFrame->GetWindow().CallEventListeners(VCLEVENT_WINDOW_COMMAND,
                                                const_cast<CommandEvent*>(&aCommand));
    }
    // Something that runs, so that the dispatcher's last answer is None.
    void resetLastError()
    {
        // Without an argument the language command changes nothing, but it counts as run. It also
        // has the module asked for its state, which sets up the media key's listener.
        run(u".orv:DocumentLanguage", {});
        // Ends only this helper when it fails. The calling test goes on.
        ASSERT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    }

    // Declared before the shell, so that it is destroyed after it.
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::shared_ptr<qd::DrawViewShell> mpShell;
};

TEST_F(ModuleWithView, MediaPlayStartsTheShowOfThePresentation)
{
    // Before the module's state was ever asked no listener is there.
    pressMedia(5);
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    // Running a module command asks its state first, with a presentation and its view current.
    resetLastError();
    // Another media key, which must not leave an error behind.
    pressMedia(4);
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    // The slide show command reaches the draw view shell, which runs it. A command nobody
    // knows leaves an error behind, which tells the media key's answer apart.
    run(u".orv:PresentationEnd", {});
    mpDispatcher->Execute(rtl::OUString(u".orv:NoSuchCommand"), QFX_CALLMODE_SYNCHRON);
    // From here a None can only come from a command that ran after the unknown one.
    ASSERT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::UnknownSlot);
    pressMedia(5);
    // The error is gone, so the key did run a command: the listener started the show.
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    // Ends the show, so the steps for the drawing start without one.
    run(u".orv:PresentationEnd", {});

    // A drawing does not start a show.
    qd::DrawDocShell aDrawing(0, false, DOCUMENT_TYPE_DRAW);
    // The listener goes by the current document, so making the drawing current is enough. The
    // frame still shows the presentation.
    QfxObjectShell::SetCurrent(&aDrawing);
    resetLastError();
    pressMedia(5);
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    // Put back before aDrawing leaves its scope, or the current document would point to a
    // destroyed shell.
    QfxObjectShell::SetCurrent(mpDocShell.get());

    // The module's end takes the listener away.
    qd::ExitDrawModule();
    // Leaves UnknownSlot behind once more. This time the error has to stay, since no listener is
    // left to run a command on the key.
    mpDispatcher->Execute(sal_uInt16(1), QFX_CALLMODE_SYNCHRON);
    pressMedia(5);
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::UnknownSlot);
    // TearDown ends the module again and uses mpModule before that. So a module is started here
    // and the pointer is fetched anew, as the old one went with the old module.
    qd::InitDrawModule();
    mpModule = QdModule::Get();
}

namespace
{
// A main view shell that says it is the slide sorter.
class SorterLike : public qd::DrawViewShell
{
public:
    using DrawViewShell::DrawViewShell;
    // Changes the type the shell reports and nothing else. It still works as a draw view shell.
    void MakeSorter() { SetShellType(ST_SLIDE_SORTER); }
};
} // namespace

TEST_F(ModuleWithView, SpellOnlineIsDisabledWhileTheSlideSorterIsTheMainView)
{
    // Asks the module itself and not the dispatcher, so that no shell higher on the stack can
    // answer for it.
    auto stateOfSpelling = [this]
    {
        QfxItemSet aSet(mpDispatcher->GetPool(), 12021, 12021);
        mpModule->GetCommandState(aSet);
        return aSet.GetItemState(12021, false);
    };
    // The state with the draw view as the main view, to show that the disabling below comes from
    // the sorter.
    EXPECT_EQ(stateOfSpelling(), QFX_ITEM_SET);
    ::Window* pPane = new ::Window(&mpFrame->GetWindow());
    auto pSorter = std::make_shared<SorterLike>(mpFrame.get(), pPane, *mpBase, PK_STANDARD);
    pSorter->MakeSorter();
    mpBase->SetCenterViewShell(pSorter);
    EXPECT_EQ(stateOfSpelling(), QFX_ITEM_DISABLED);
    // Makes the base let go of the sorter, which is then destroyed at the end of the test, before
    // TearDown destroys the base it refers to.
    mpBase->SetCenterViewShell(mpShell);
}
} // namespace
