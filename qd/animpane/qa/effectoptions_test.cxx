// The effect options: the property set's merge of the selected effects, what the dialog's
// tabs write back (only what the user changed), and the pane applying it as one undo step.
#include "animpanefixture.hxx"
#include "fakefilepicker.hxx"

#include <animpane/customanimationdialog.hxx>
#include <animpane/effectpropertyset.hxx>

#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/Timing.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>
#include <tempdir.hxx>

#include <fstream>

#include <functional>

namespace
{
using namespace animpanetest;
namespace animations = com::tav::quor::animations;
using Dlg = qd::CustomAnimationDialog;
using EffectTab = qd::CustomAnimationEffectTabPage;
using TimingTab = qd::CustomAnimationDurationTabPage;

// Finds a control by id among the window's children and casts it to T. A missing id and a control
// of another type both give a null pointer, so both show up as the same failure. The check is
// EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
template <class T> T& child(const Window& rPage, sal_uInt16 nId)
{
    T* p = dynamic_cast<T*>(rPage.FindChildById(nId));
    EXPECT_NE(nullptr, p) << "no control " << nId;
    return *p;
}

TEST(EffectPropertySet, MergesTheValuesOfTheSelectedEffects)
{
    // One merge: the values are added in the order listed, then the state and the value left in
    // the set are compared.
    struct Case
    {
        const char* pWhat;
        std::vector<orv::Any> aValues;
        qd::EffectPropertyState eState;
        orv::Any aValue;
    };
    // The last row shows that ambiguity does not heal. Adding 1.0 makes the handle direct, 2.0
    // differs and makes it ambiguous, and the third value, though equal to the kept 1.0, must not
    // bring it back to direct.
    const Case aCases[] = {
        {"no effect leaves the default", {}, qd::STLPropertyState_DEFAULT, orv::Any(2.0)},
        {"one effect sets it", {orv::Any(1.0)}, qd::STLPropertyState_DIRECT, orv::Any(1.0)},
        {"equal values stay direct",
         {orv::Any(2.0), orv::Any(2.0)},
         qd::STLPropertyState_DIRECT,
         orv::Any(2.0)},
        {"1 s and 2 s differ",
         {orv::Any(1.0), orv::Any(2.0)},
         qd::STLPropertyState_AMBIGUOUS,
         orv::Any(1.0)},
        {"ambiguous stays so, with the first value",
         {orv::Any(1.0), orv::Any(2.0), orv::Any(1.0)},
         qd::STLPropertyState_AMBIGUOUS,
         orv::Any(1.0)},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.pWhat);
        // Each case needs a new set, because AddPropertyValue merges with whatever the handle
        // already holds. The default duration of 2.0 must not take part in the merge: one effect
        // of 1.0 gives direct, not ambiguous.
        std::unique_ptr<qd::EffectPropertySet> pSet = Dlg::CreateDefaultSet();
        for (const orv::Any& a : r.aValues)
            qd::AddPropertyValue(*pSet, qd::nHandleDuration, a);
        EXPECT_EQ(r.eState, pSet->GetPropertyState(qd::nHandleDuration));
        EXPECT_EQ(r.aValue, pSet->GetPropertyValue(qd::nHandleDuration));
    }
    // a handle the set lacks reads as ambiguous and void, and takes no value
    qd::EffectPropertySet aEmpty;
    // This set is built without CreateDefaultSet, so it has no duration entry and the write must
    // be dropped. DirectHandles relies on the same rule when it probes a result set for handles
    // that were never put there.
    aEmpty.SetPropertyValue(qd::nHandleDuration, orv::Any(1.0));
    EXPECT_EQ(qd::STLPropertyState_AMBIGUOUS, aEmpty.GetPropertyState(qd::nHandleDuration));
    EXPECT_FALSE(aEmpty.GetPropertyValue(qd::nHandleDuration).hasValue());
}

// Fixture for the tests that go through the pane. Its helpers create the effects, select their
// rows and run the dialog with a scripted action; the tests then look at the effects, the undo
// count or the sequences.
class EffectOptions : public AnimationPanes
{
protected:
    /** Two effects, one on each rectangle, both selected in the list. */
    Pane& TwoEffects()
    {
        // The pane has to be open before the shapes are marked and the effects added, since Add
        // works through it. Index 0 and 1 are the positions in maShapes that the tests use later.
        Pane& rPane = Open<Pane>(true);
        Mark({0, 1});
        Add(rPane);
        EXPECT_EQ(2u, Effects().size());
        return rPane;
    }
    static void SelectAllRows(const Pane& rPane)
    {
        qd::CustomAnimationList& rList = rPane.GetList();
        for (QvLBoxEntry* p = rList.First(); p; p = rList.Next(p))
            rList.Select(p);
        // Called once after the loop, so that the handler sees the complete selection and not one
        // row at a time.
        rList.SelectHdl();
    }
    /** Opens the options by the pane's button; the action works the dialog and ends it. */
    void Options(Pane& rPane, std::function<void(Dlg&)> aAction)
    {
        // The action is queued before the click because the dialog runs inside the click: by the
        // time Click returns, the dialog must already have been worked and ended. The cast to a
        // reference throws if some other dialog turns up.
        DialogScript::Push([aAction](Dialog& rDialog) { aAction(dynamic_cast<Dlg&>(rDialog)); });
        Click(rPane, Pane::PB_PROPERTY_MORE);
        // An action still queued was never run, and its expectations would otherwise be skipped
        // without a trace.
        EXPECT_FALSE(DialogScript::HasPending()) << "the dialog did not open";
    }
    /** Opens the options of every selected effect: the button offers them for one row, or for
        a collapsed row's effects; here two rows in view stand for effects of both kinds. */
    void SelectionOptions(Pane& rPane, std::function<void(Dlg&)> aAction)
    {
        DialogScript::Push([aAction](Dialog& rDialog) { aAction(dynamic_cast<Dlg&>(rDialog)); });
        // Goes straight to the pane's method instead of through the button; the action is queued
        // first here too.
        rPane.ShowEffectOptions(0);
        EXPECT_FALSE(DialogScript::HasPending()) << "the dialog did not open";
    }
    // Lists, in ascending order, the handles a set holds as direct. Handles the set lacks read as
    // ambiguous and are left out, so for a dialog's result set this is what the tabs wrote. The
    // scan ends at nHandleHasVisibleShape, and a handle numbered above it would go unnoticed.
    std::vector<sal_Int32> DirectHandles(const qd::EffectPropertySet& rSet)
    {
        std::vector<sal_Int32> aHandles;
        for (sal_Int32 n = 1; n <= qd::nHandleHasVisibleShape; ++n)
            if (rSet.GetPropertyState(n) == qd::STLPropertyState_DIRECT)
                aHandles.push_back(n);
        return aHandles;
    }
};

TEST_F(EffectOptions, TheSelectionFillsTheSetAmbiguousWhereEffectsDiffer)
{
    Pane& rPane = TwoEffects();
    const qd::CustomAnimationEffectPtr pFirst = Effects().front();
    const qd::CustomAnimationEffectPtr pSecond = Effects().back();
    // A change to the two effects and what one handle of the selection's set must then say.
    struct Case
    {
        const char* pWhat;
        std::function<void()> aChange;
        sal_Int32 nHandle;
        qd::EffectPropertyState eState;
        orv::Any aValue; // checked when direct
    };
    // The rows build on each other, as the changes stay on the same two effects. The second row
    // sets only the first effect to 1 s, and is ambiguous because the second effect still has the
    // 2 s of the row before. Reordering the rows changes their meaning.
    const Case aCases[] = {
        {"equal durations",
         [&]
         {
             pFirst->setDuration(2.0);
             pSecond->setDuration(2.0);
         },
         qd::nHandleDuration, qd::STLPropertyState_DIRECT, orv::Any(2.0)},
        {"1 s and 2 s",
         [&] { pFirst->setDuration(1.0); },
         qd::nHandleDuration,
         qd::STLPropertyState_AMBIGUOUS,
         {}},
        {"the second starts with the first",
         [] {},
         qd::nHandleStart,
         qd::STLPropertyState_AMBIGUOUS,
         {}},
        {"both on click", [&] { pSecond->setNodeType(1); }, qd::nHandleStart,
         qd::STLPropertyState_DIRECT, orv::Any(sal_Int16(1))},
        {"rectangles are visible apart from text", [] {}, qd::nHandleHasVisibleShape,
         qd::STLPropertyState_DIRECT, orv::Any(true)},
        {"no sound", [] {}, qd::nHandleSoundURL, qd::STLPropertyState_DIRECT, orv::Any()},
        {"one stops the previous sound",
         [&] { pFirst->setStopSound(); },
         qd::nHandleSoundURL,
         qd::STLPropertyState_AMBIGUOUS,
         {}},
        {"dimmed and not",
         [&] { pFirst->setHasAfterEffect(true); },
         qd::nHandleHasAfterEffect,
         qd::STLPropertyState_AMBIGUOUS,
         {}},
        {"the deepest paragraph of no text", [] {}, qd::nHandleMaxParaDepth,
         qd::STLPropertyState_DIRECT, orv::Any(sal_Int32(0))},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.pWhat);
        r.aChange();
        // The set is a snapshot of the selected effects, so it is made again after every change.
        // The effects just added must still be selected in the list for both to be merged.
        const std::unique_ptr<qd::EffectPropertySet> pSet = rPane.CreateSelectionPropertySet();
        EXPECT_EQ(r.eState, pSet->GetPropertyState(r.nHandle));
        // An ambiguous handle still carries a value, the first one merged in, so the rows that
        // expect ambiguity leave theirs empty and it is not compared.
        if (r.eState == qd::STLPropertyState_DIRECT)
        {
            EXPECT_EQ(r.aValue, pSet->GetPropertyValue(r.nHandle));
        }
        // The current page does not depend on how the effects differ, so it has to be direct in
        // every row.
        EXPECT_EQ(qd::STLPropertyState_DIRECT, pSet->GetPropertyState(qd::nHandleCurrentPage));
    }
}

TEST_F(EffectOptions, OkWithoutChangesWritesNothing)
{
    Pane& rPane = TwoEffects();
    Effects().back()->setDuration(1.5); // not one of the speeds: shown as its text
    Effects().back()->setBegin(0.25);
    SelectRow(rPane, 1);
    // DirectHandles starts at 1 and cannot return -1, so this value in a failure message means the
    // action did not reach the result set.
    std::vector<sal_Int32> aDirect{-1};
    Options(
        rPane,
        [&](Dlg& rDialog)
        {
            EXPECT_EQ(qd::RID_TP_CUSTOMANIMATION_EFFECT, rDialog.GetTabControl()->GetCurPageId());
            EXPECT_EQ(nullptr, rDialog.GetTextAnimPage()) << "the rectangles have no text";
            EXPECT_EQ(OUString(u"1.5"),
                      child<ComboBox>(rDialog.GetDurationPage(), TimingTab::CB_DURATION).GetText());
            // The field counts in tenths: 0.25 s is 2.5 tenths and shows as 2. That is why the
            // delay alone differs from the effect's own value when it is read back, while the text
            // 1.5 gives the same duration again.
            EXPECT_EQ(2, child<MetricField>(rDialog.GetDurationPage(), TimingTab::MF_START_DELAY)
                             .GetValue());
            // The result set is taken from the dialog while it is still open, before any of it
            // reaches the effects.
            aDirect = DirectHandles(rDialog.GetResultSet());
            rDialog.EndDialog(RET_OK);
        });
    // the delay is shown in tenths of a second: 0.25 s comes back as 0.2 s
    EXPECT_EQ(std::vector<sal_Int32>{qd::nHandleBegin}, aDirect);
}

TEST_F(EffectOptions, DurationAndAfterEffectChangeBothEffectsInOneUndoStep)
{
    Pane& rPane = TwoEffects();
    SelectAllRows(rPane);
    ASSERT_EQ(2u, rPane.GetListSelection().size());
    // Counted after the effects were added, so that only steps made by the dialog's changes are
    // measured.
    const sal_uInt16 nUndo = UndoCount();
    const double fAdded = Effects().front()->getDuration();
    // The new duration must differ from the one the effects were added with. Otherwise the tab
    // would see no change in it, and the check after the undo could not tell old from new.
    ASSERT_NE(1.0, fAdded);
    SelectionOptions(
        rPane,
        [](Dlg& rDialog)
        {
            ComboBox& rSpeed = child<ComboBox>(rDialog.GetDurationPage(), TimingTab::CB_DURATION);
            rSpeed.SelectEntryPos(3); // fast: 1 s
            ListBox& rAfter = child<ListBox>(rDialog.GetEffectPage(), EffectTab::LB_AFTER_EFFECT);
            rAfter.SelectEntryPos(EffectTab::AFTER_DIM);
            // Selecting the entry sets the position; Select then runs the list's handler as a
            // user's choice would, and the colour list is expected to be usable after it.
            rAfter.Select();
            // the first colour is taken when none was chosen
            ListBox& rDim = child<ListBox>(rDialog.GetEffectPage(), EffectTab::LB_DIMCOLOR);
            EXPECT_TRUE(rDim.IsEnabled());
            EXPECT_EQ(0, rDim.GetSelectEntryPos());
            rDim.SelectEntryPos(4); // red
            rDialog.EndDialog(RET_OK);
        });
    // Lets the pane's delayed work run before the undo count and the effects are read.
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_EQ(nUndo + 1, UndoCount());
    ASSERT_EQ(2u, Effects().size());
    for (const qd::CustomAnimationEffectPtr& p : Effects())
    {
        EXPECT_DOUBLE_EQ(1.0, p->getDuration());
        EXPECT_TRUE(p->hasAfterEffect());
        EXPECT_EQ(orv::Any(sal_Int32(0xFF0000)), p->getDimColor());
        // Dimming takes effect on the next click, whereas the colour checked above comes from
        // entry 4 of the colour list.
        EXPECT_TRUE(p->getAfterEffectOnNext());
    }
    EXPECT_TRUE(maDocShell.IsModified());
    maDocShell.GetUndoManager()->Undo();
    update();
    // The effects are fetched again after the undo. A single undo has to restore both properties
    // on both effects, which shows that they were not recorded as separate steps.
    for (const qd::CustomAnimationEffectPtr& p : Effects())
    {
        EXPECT_DOUBLE_EQ(fAdded, p->getDuration());
        EXPECT_FALSE(p->hasAfterEffect());
    }
}

TEST_F(EffectOptions, TimingTabWritesRepeatEndAndTrigger)
{
    Pane& rPane = TwoEffects();
    SelectRow(rPane, 0);
    struct Case
    {
        const char* pWhat;
        // Position in the repeat list, counted from 0: entry 2 must give a repeat count of 3.0.
        sal_uInt16 nRepeatEntry;
        orv::Any aRepeat;
        orv::Any aEnd;
    };
    // The effect's end is compared as a whole struct inside an Any, so the empty source, the empty
    // offset and the 0 have to match as well as the trigger.
    const animations::Event aNext(orv::Any(), animations::EventTrigger::ON_NEXT, orv::Any(), 0);
    const Case aCases[] = {
        {"three times", 2, orv::Any(3.0), orv::Any()},
        {"until the next click", TimingTab::REPEAT_UNTIL_NEXT_CLICK,
         orv::Any(animations::Timing_INDEFINITE), orv::Any(aNext)},
        {"until the end of the slide", TimingTab::REPEAT_UNTIL_END_OF_SLIDE,
         orv::Any(animations::Timing_INDEFINITE), orv::Any()},
        {"none", TimingTab::REPEAT_NONE, orv::Any(), orv::Any()},
    };
    // The cases run one after another on the same effect, so each also checks that the previous
    // one is cleared. The end event set by "until the next click" must be gone after "until the
    // end of the slide", and "none" must turn the indefinite count back into an empty value.
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.pWhat);
        Options(rPane,
                [&r](Dlg& rDialog)
                {
                    child<ComboBox>(rDialog.GetDurationPage(), TimingTab::CB_REPEAT)
                        .SelectEntryPos(r.nRepeatEntry);
                    rDialog.EndDialog(RET_OK);
                });
        const qd::CustomAnimationEffectPtr& p = Effects().front();
        EXPECT_EQ(r.aRepeat, p->getRepeatCount());
        EXPECT_EQ(r.aEnd, p->getEnd());
    }

    // a click on the second rectangle starts the first one's effect; the start goes on click
    Options(rPane,
            [this](Dlg& rDialog)
            {
                const TimingTab& rTab = rDialog.GetDurationPage();
                child<RadioButton>(rTab, TimingTab::RB_INTERACTIVE).Check(true);
                // Check sets the button's state and Click runs its handler, after which the
                // trigger list is expected to be enabled.
                child<RadioButton>(rTab, TimingTab::RB_INTERACTIVE).Click();
                ListBox& rTrigger = child<ListBox>(rTab, TimingTab::LB_TRIGGER);
                EXPECT_TRUE(rTrigger.IsEnabled());
                ASSERT_EQ(2, rTrigger.GetEntryCount());
                EXPECT_EQ(OUString(u"Rectangle 2"), rTrigger.GetEntry(1));
                rTrigger.SelectEntryPos(1);
                rTrigger.Select();
                rDialog.EndDialog(RET_OK);
            });
    Application::AdvanceTime(REBUILD_MS);
    // Effects() now lists only what is left in the main sequence. The first rectangle's effect has
    // moved to a sequence of its own, triggered by the second rectangle.
    for (const qd::CustomAnimationEffectPtr& p : Effects())
        EXPECT_NE(maShapes[0]->getOrvShape(), p->getTargetShape())
            << "the effect left the click sequence";
    const auto& rInteractive = mpPage->getMainSequence()->getInteractiveSequenceList();
    ASSERT_EQ(1u, rInteractive.size());
    EXPECT_EQ(maShapes[1]->getOrvShape(), rInteractive.front()->GetTriggerShape());
    // the trigger's row heads the effects it starts, and the list keys pass over it
    qd::CustomAnimationList& rList = rPane.GetList();
    QvLBoxEntry* pHeading = nullptr;
    // A row without an effect is a heading; the loop stops at the first one.
    for (QvLBoxEntry* p = rList.First(); p && !pHeading; p = rList.Next(p))
        if (!rList.GetEffect(p))
            pHeading = p;
    ASSERT_NE(nullptr, pHeading);
    EXPECT_FALSE(pHeading->IsSelectable());
    // Starts the key test with nothing selected, so that the row found after End was chosen by the
    // key. End lands on the last row, the moved effect below its heading. Up must then skip the
    // heading and reach the row of the other effect.
    rList.DeselectAll();
    rList.GrabFocus();
    rList.KeyInput(KeyEvent(0, KeyCode(KEY_END)));
    ASSERT_NE(nullptr, rList.FirstSelected());
    EXPECT_EQ(maShapes[0]->getOrvShape(), rList.GetEffect(rList.FirstSelected())->getTargetShape());
    rList.KeyInput(KeyEvent(0, KeyCode(KEY_UP)));
    EXPECT_NE(pHeading, rList.FirstSelected());
    EXPECT_NE(nullptr, rList.GetEffect(rList.FirstSelected()));
}

TEST_F(EffectOptions, TextTabOnlyWhenEveryEffectHasText)
{
    auto* pText = dynamic_cast<QdrTextObj*>(maShapes[0]);
    ASSERT_NE(nullptr, pText);
    orv::Reference<com::tav::quor::text::XSimpleText> xText(maShapes[0]->getOrvShape(), orv::QUERY);
    ASSERT_TRUE(xText.is());
    // The text is set before the effects are added, so the first effect is made for a shape that
    // already has text while the second rectangle stays empty.
    xText->setString(u"Hello world");
    Pane& rPane = TwoEffects();
    SelectAllRows(rPane);
    std::unique_ptr<qd::EffectPropertySet> pSet = rPane.CreateSelectionPropertySet();
    // One effect has text and the other has none, so the merged flag is ambiguous, which is not
    // enough for the text tab. A single paragraph counts as depth 1, where shapes without text
    // give 0.
    EXPECT_EQ(qd::STLPropertyState_AMBIGUOUS, pSet->GetPropertyState(qd::nHandleHasText));
    EXPECT_EQ(orv::Any(sal_Int32(1)), pSet->GetPropertyValue(qd::nHandleMaxParaDepth));
    SelectionOptions(rPane,
                     [](Dlg& rDialog)
                     {
                         EXPECT_EQ(nullptr, rDialog.GetTextAnimPage());
                         // The effect and timing tabs remain.
                         EXPECT_EQ(2, rDialog.GetTabControl()->GetPageCount());
                         rDialog.EndDialog(RET_CANCEL);
                     });
    // the text's effect alone: by word, with the delay field's default
    SelectRow(rPane, 0);
    const sal_uInt16 nUndo = UndoCount();
    Options(
        rPane,
        [](Dlg& rDialog)
        {
            ASSERT_NE(nullptr, rDialog.GetTextAnimPage());
            ListBox& rGroup = child<ListBox>(*rDialog.GetTextAnimPage(),
                                             qd::CustomAnimationTextAnimTabPage::LB_GROUP_TEXT);
            EXPECT_EQ(3, rGroup.GetEntryCount()) << "a text of one level";
            ListBox& rText = child<ListBox>(rDialog.GetEffectPage(), EffectTab::LB_TEXTANIM);
            // Entry 1 is the choice by word, and it comes back below as iterate type 1.
            rText.SelectEntryPos(1);
            rText.Select();
            EXPECT_EQ(
                100,
                child<MetricField>(rDialog.GetEffectPage(), EffectTab::MF_TEXT_DELAY).GetValue());
            rDialog.EndDialog(RET_OK);
        });
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_EQ(nUndo + 1, UndoCount());
    // The effect is looked up by its shape, so the check does not depend on the order of the list.
    const auto it = std::find_if(Effects().begin(), Effects().end(),
                                 [this](const qd::CustomAnimationEffectPtr& p)
                                 { return p->getTargetShape() == maShapes[0]->getOrvShape(); });
    ASSERT_NE(Effects().end(), it);
    EXPECT_EQ(1, (*it)->getIterateType());
}

TEST_F(EffectOptions, TheContextMenuOpensTheTimingTab)
{
    Pane& rPane = TwoEffects();
    SelectRow(rPane, 0);
    // Stays 0 if the dialog does not open, and the comparison at the end then fails. The action is
    // queued directly here because the context menu, not the button, opens the dialog.
    sal_uInt16 nPage = 0;
    DialogScript::Push(
        [&nPage](Dialog& rDialog)
        {
            nPage = dynamic_cast<Dlg&>(rDialog).GetTabControl()->GetCurPageId();
            rDialog.EndDialog(RET_CANCEL);
        });
    rPane.ContextMenuAction(qd::CM_DURATION);
    EXPECT_EQ(qd::RID_TP_CUSTOMANIMATION_DURATION, nPage);
}

TEST_F(EffectOptions, AnotherSoundChosenInTheSoundDialogGoesToTheEffect)
{
    // The user's gallery in a folder of the test's own; the sound a file of its own.
    const quortest::TempDir aDir("qd-effectsound");
    OUString sUser, sSound;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aDir.file("user")), sUser);
    // Only the file's name and URL matter here, as the pane gets its players from the test's own
    // services.
    std::ofstream(aDir.file("chime.wav")) << "RIFF";
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aDir.file("chime.wav")), sSound);
    // Set before the pane is opened, so that the gallery is looked for in the test's folder and
    // not in the user's real one.
    rtl::Bootstrap::set(u"UserInstallation", sUser);
    rtl::Reference<qdtest::picker::Services> xPicker = new qdtest::picker::Services;
    // The services are chained: the fixture's factory falls back to the fake picker's services,
    // and those fall back to the office. Without the second link, services that the fakes do not
    // supply could not be found.
    xPicker->mxFallback = mxOffice;
    mxServices->SetFallback(xPicker.get());

    Pane& rPane = TwoEffects();
    SelectRow(rPane, 0);
    // No file chosen: no sound; then the chosen file, listed before the last entry.
    for (const OUString& rChosen : {OUString(), sSound})
    {
        // The file picker opens while the list's handler runs, so its answer has to be in place
        // before the options dialog starts. An empty string stands for a picker left without a
        // file.
        xPicker->mxPicker->msSelected = rChosen;
        Options(rPane,
                [&rChosen](Dlg& rDialog)
                {
                    ListBox& rSound = child<ListBox>(rDialog.GetEffectPage(), EffectTab::LB_SOUND);
                    // Read before the selection, because a chosen file adds an entry. The last
                    // entry is the one that opens the picker.
                    const sal_uInt16 nCount = rSound.GetEntryCount();
                    rSound.SelectEntryPos(nCount - 1);
                    rSound.Select();
                    // With no file chosen, the list must not stay on the entry that opened the
                    // picker but go back to entry 0, no sound. With a file, the list grows by one
                    // and selects the new entry, shown by the file's name without folder or
                    // extension.
                    if (rChosen.isEmpty())
                        EXPECT_EQ(0, rSound.GetSelectEntryPos());
                    else
                    {
                        EXPECT_EQ(nCount + 1, rSound.GetEntryCount());
                        EXPECT_EQ(OUString(u"chime"), rSound.GetSelectEntry());
                    }
                    rDialog.EndDialog(RET_OK);
                });
    }
    EXPECT_EQ(7, xPicker->mxPicker->mnTemplate);
    const qd::CustomAnimationEffectPtr& p = Effects().front();
    ASSERT_TRUE(p->getAudio().is());
    OUString sSource;
    p->getAudio()->getSource() >>= sSource;
    EXPECT_EQ(sSound, sSource);

    // the play button plays the chosen sound, and the sound ends with its choice or the dialog
    auto& rPlayers = xPicker->mxManager->maPlayers;
    Options(rPane,
            [&](Dlg& rDialog)
            {
                qd::CustomAnimationEffectTabPage& rPage = rDialog.GetEffectPage();
                ListBox& rSound = child<ListBox>(rPage, EffectTab::LB_SOUND);
                auto& rPlay = child<PushButton>(rPage, EffectTab::PB_SOUND_PREVIEW);
                EXPECT_EQ(OUString(u"chime"), rSound.GetSelectEntry());
                ASSERT_TRUE(rPlay.IsEnabled());
                rPlay.Click();
                ASSERT_EQ(1u, rPlayers.size());
                EXPECT_TRUE(rPlayers.back()->mbPlaying);
                // The page must hold the very player that the fake manager handed out, since it is
                // the page that has to stop it.
                EXPECT_EQ(rPlayers.back().get(), rPage.GetSoundPlayer().get());
                rSound.SelectEntryPos(0);
                rSound.Select();
                EXPECT_FALSE(rPlayers.back()->mbPlaying) << "no sound chosen, none plays";
                EXPECT_FALSE(rPlay.IsEnabled());
                // The position is looked up by URL, as the place of the sound in the list depends
                // on what else the gallery offers.
                rSound.SelectEntryPos(sal_uInt16(rPage.GetSoundPos(sSound)));
                rSound.Select();
                rPlay.Click();
                // Cancelled while the second player is still running, which makes closing the
                // dialog the only thing that can stop it.
                rDialog.EndDialog(RET_CANCEL);
            });
    // One player for each of the two clicks on the play button: the second click makes a new one
    // and does not restart the first.
    ASSERT_EQ(2u, rPlayers.size());
    EXPECT_FALSE(rPlayers.back()->mbPlaying) << "the sound outlived its dialog";
    // Bootstrap values hold for the whole process, so the folder is cleared again for the tests
    // that run after this one.
    rtl::Bootstrap::set(u"UserInstallation", OUString());
}
} // namespace
