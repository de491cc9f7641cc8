// The custom animation pane and the slide transition pane on a presentation in a shown frame:
// what the list shows, and what the panes' controls do to the slides, one undo step each.
#include "animpanefixture.hxx"
#include "fakefilepicker.hxx"

#include <drawviewsh/drawviewshell.hxx>
#include <toolpanel/subtoolpanel.hxx>
#include <slideshow/showwindow.hxx>
#include <slideshow/slideshow.hxx>
#include <slideshow/slideshowimpl.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <func/fupoor.hxx>
#include <modulebase/configurationaccess.hxx>

#include <appframe/dispatch.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <office/context.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <shapekit/outliner.hxx>
#include <tempdir.hxx>

#include <algorithm>
#include <fstream>
#include <functional>

namespace
{
using namespace animpanetest;

// An addition is one undo step however many shapes are marked: one shape and then two give three
// effects but two steps. Confirming the dialog untouched has to yield the first preset of the
// first entrance category.
TEST_F(AnimationPanes, AddsEffectsToTheMarkedShapesAndListsThem)
{
    Pane& rPane = Open<Pane>(true);
    EXPECT_TRUE(Rows(rPane).empty());
    EXPECT_FALSE(rPane.FindChildById(Pane::PB_ADD_EFFECT)->IsEnabled()) << "nothing is marked";
    Mark({0});
    Add(rPane);
    ASSERT_EQ(1u, Effects().size());
    const qd::CustomAnimationPresetPtr pFirst =
        qd::CustomAnimationPresets::GetInstance().GetEntrancePresets().front()->maEffects.front();
    EXPECT_EQ(pFirst->GetPresetId(), Effects().front()->getPresetId());
    EXPECT_EQ(std::vector<OUString>{OUString(u"Rectangle 1")}, Rows(rPane));
    // the new effect is selected in the list, and its shape stays marked
    EXPECT_EQ(1u, rPane.GetListSelection().size());

    // two marked shapes: two effects, the second starting with the first
    Mark({0, 1});
    Add(rPane);
    ASSERT_EQ(3u, Effects().size());
    // Skips the effect of the first addition, so the iterator and its successor are the two new
    // ones. Node type 1 starts on click, 2 with the previous effect.
    const auto it = std::next(Effects().begin());
    EXPECT_EQ(1, (*it)->getNodeType());
    EXPECT_EQ(2, (*std::next(it))->getNodeType());
    EXPECT_EQ((std::vector<OUString>{u"Rectangle 1", u"Rectangle 1", u"Rectangle 2"}), Rows(rPane));
    EXPECT_EQ(2u, rPane.GetListSelection().size());
    EXPECT_EQ(2u, UndoCount());

    // a cancelled dialog changes nothing
    DialogScript::Push([](Dialog& rDialog) { rDialog.EndDialog(RET_CANCEL); });
    Click(rPane, Pane::PB_ADD_EFFECT);
    EXPECT_EQ(3u, Effects().size());
    EXPECT_EQ(2u, UndoCount());
}

// Both panes, their lines, labels and boxes take the colours of the toolkit's theme: looked at
// a while after opening, then whenever it changes; theme 0 gives back their own backgrounds.
TEST_F(AnimationPanes, ThePanesTakeTheColoursOfTheTheme)
{
    // One pane: which factory Open uses, the controls that must follow the theme, and one control
    // that must not.
    struct Case
    {
        bool bAnimation;
        std::vector<sal_uInt16> aThemed;
        sal_uInt16 nUnthemed; // a button, which keeps its own
    };
    const Case aCases[] = {
        {true,
         {Pane::FL_EFFECT, Pane::FL_MODIFY, Pane::FT_START, Pane::FT_PROPERTY,
          Pane::PROPERTY_CONTROL, Pane::FT_SPEED, Pane::CB_SPEED, Pane::FT_CHANGE_ORDER,
          Pane::FL_SEPARATOR1, Pane::PB_PLAY, Pane::FL_SEPARATOR2, Pane::CB_AUTOPREVIEW},
         Pane::PB_ADD_EFFECT},
        {false,
         {Transitions::FL_APPLY_TRANSITION, Transitions::FL_MODIFY_TRANSITION,
          Transitions::FT_SPEED, Transitions::FT_SOUND, Transitions::CB_LOOP_SOUND,
          Transitions::FL_ADVANCE_SLIDE, Transitions::RB_ADVANCE_ON_MOUSE,
          Transitions::RB_ADVANCE_AUTO, Transitions::FL_EMPTY1, Transitions::FL_EMPTY2,
          Transitions::CB_AUTO_PREVIEW},
         Transitions::PB_APPLY_TO_ALL},
    };
    // The test never hands the blue to the toolkit: it is the colour expected of the panes under
    // theme 2. The other is set as the dialog colour and expected under theme 1.
    const Color aBlue(0xDE, 0xEF, 0xFF), aDialog(0xAB, 0xCD, 0xEF);
    // The dialog colour is set with every theme, so theme 2 also proves that the blue wins over
    // it, and theme 0 that it is left unused.
    const auto setTheme = [&](sal_uInt16 nTheme)
    {
        StyleSettings aStyle;
        aStyle.SetThemeValue(nTheme);
        aStyle.SetDialogColor(aDialog);
        Application::SetStyleSettings(aStyle);
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.bAnimation ? "custom animation" : "slide transition");
        // The pane's own background comes first, then the controls in the order of aThemed, so two
        // results can be compared as whole vectors.
        const auto backgrounds = [&](const Control& rPane)
        {
            std::vector<Wallpaper> aAll{rPane.GetBackground()};
            for (sal_uInt16 nId : c.aThemed)
                aAll.push_back(rPane.FindChildById(nId)->GetBackground());
            return aAll;
        };
        // A control without any background counts as not themed, so an empty wallpaper fails the
        // check.
        const auto allOf = [&](const Control& rPane, const Color& rColour)
        {
            for (const Wallpaper& r : backgrounds(rPane))
                if (r.IsEmpty() || r.GetColor() != rColour)
                    return false;
            return true;
        };
        // The case before this one ends with theme 2 set. Without going back to 0 first, aOwn
        // would record the themed colours instead of the pane's own.
        setTheme(0);
        Control& rPane = Open<Control>(c.bAnimation);
        const std::vector<Wallpaper> aOwn = backgrounds(rPane);
        const Wallpaper aButton = rPane.FindChildById(c.nUnthemed)->GetBackground();
        setTheme(2);
        // 5999 ms and then 1 ms more make exactly 6 s, so the pair pins the moment of the first
        // look from both sides.
        Application::AdvanceTime(5999);
        EXPECT_FALSE(allOf(rPane, aBlue)) << "the theme is first looked at after 6 s";
        Application::AdvanceTime(1);
        EXPECT_TRUE(allOf(rPane, aBlue));
        EXPECT_TRUE(aButton == rPane.FindChildById(c.nUnthemed)->GetBackground());
        setTheme(1);
        // Once the first look is over, a change has to show within 200 ms.
        Application::AdvanceTime(200);
        EXPECT_TRUE(allOf(rPane, aDialog));
        setTheme(0);
        Application::AdvanceTime(200);
        EXPECT_TRUE(aOwn == backgrounds(rPane));

        // a pane opened in the blue theme is blue at once
        setTheme(2);
        // No time is advanced between opening and checking. Open also destroys the pane rPane
        // refers to, so rPane must not be used after this line.
        EXPECT_TRUE(allOf(Open<Control>(c.bAnimation), aBlue));
    }
    // The style settings belong to the application and outlast the fixture, so later tests would
    // otherwise start under theme 2.
    setTheme(0);
}

// The master view shows a master: a shape marked on it gets no effect, while the slides of
// the master are still the pages being edited.
TEST_F(AnimationPanes, AShapeOnAMasterGetsNoEffect)
{
    Pane& rPane = Open<Pane>(true);
    auto* pDraw = dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get());
    ASSERT_NE(nullptr, pDraw);
    // Asks the button afresh at each call, since its state changes with the marking and the edit
    // mode.
    const auto addEnabled = [&rPane]
    { return rPane.FindChildById(Pane::PB_ADD_EFFECT)->IsEnabled(); };
    Mark({0});
    EXPECT_TRUE(addEnabled());

    pDraw->ChangeEditMode(qd::EM_MASTERPAGE, false);
    update();
    QdPage* pMaster = pDraw->GetCurrentPage();
    ASSERT_TRUE(pMaster && pMaster->IsMasterPage());
    // The current page is now the master while the actual page is still the slide. A pane that
    // looked only at the actual page would take the shape for one on the slide.
    ASSERT_EQ(pDraw->GetActualPage(), mpPage);
    // Placed at y 9000, clear of the two rectangles, which end near 5000.
    auto* pOnMaster = new QdrRectObj(Rectangle(Point(1000, 9000), Size(4000, 2000)));
    pMaster->InsertObject(pOnMaster);
    // Mark only knows the shapes in maShapes, so its steps are repeated here for the master's
    // object, with the update at the end as there.
    mpView->UnmarkAllObj();
    mpView->MarkObj(pOnMaster, mpView->GetQdrPageView());
    update();
    // Makes sure something is marked. Otherwise the disabled button below could simply mean an
    // empty marking, as in the first test.
    ASSERT_EQ(1u, mpView->GetMarkedObjectList().GetMarkCount());
    EXPECT_FALSE(addEnabled());

    pDraw->ChangeEditMode(qd::EM_PAGE, false);
    Mark({1});
    EXPECT_TRUE(addEnabled());
}
// Takes two effects through six changes: speed, start, down, up, down and remove. nUndo goes up by
// one at each, so a change that made no step or two steps fails on the spot, and the undo loop at
// the end can rely on the count.
TEST_F(AnimationPanes, SpeedStartOrderAndRemoveAreOneUndoStepEach)
{
    Pane& rPane = Open<Pane>(true);
    Mark({0});
    Add(rPane);
    Mark({1});
    Add(rPane);
    ASSERT_EQ(2u, Effects().size());
    // The pointers are kept so that the later checks follow the effects themselves and not their
    // positions, which the moves swap.
    const qd::CustomAnimationEffectPtr pFirst = Effects().front();
    const qd::CustomAnimationEffectPtr pSecond = Effects().back();
    const double fOldDuration = pFirst->getDuration();
    sal_uInt16 nUndo = UndoCount();

    SelectRow(rPane, 0);
    ASSERT_EQ(1u, rPane.GetListSelection().size());
    EXPECT_FALSE(rPane.FindChildById(Pane::PB_MOVE_UP)->IsEnabled()) << "the first is first";
    EXPECT_TRUE(rPane.FindChildById(Pane::PB_MOVE_DOWN)->IsEnabled());

    // speed: "Fast" is one second
    dynamic_cast<ComboBox&>(*rPane.FindChildById(Pane::CB_SPEED)).SelectEntryPos(3);
    EXPECT_DOUBLE_EQ(1.0, pFirst->getDuration());
    EXPECT_EQ(++nUndo, UndoCount());

    // start: after previous
    auto& rStart = dynamic_cast<ListBox&>(*rPane.FindChildById(Pane::LB_START));
    // The entries count from 0 and the node types from 1, so entry 2 is node type 3.
    rStart.SelectEntryPos(2);
    rStart.Select();
    EXPECT_EQ(3, pFirst->getNodeType());
    EXPECT_EQ(++nUndo, UndoCount());

    // later: the second effect comes first; the list follows the sequence's rebuild
    Click(rPane, Pane::PB_MOVE_DOWN);
    // The move reaches the list only when the rebuild timer has run, so the rows must not be read
    // before this.
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_EQ(pSecond, Effects().front());
    EXPECT_EQ(pFirst, Effects().back());
    EXPECT_EQ(++nUndo, UndoCount());
    EXPECT_EQ((std::vector<OUString>{u"Rectangle 2", u"Rectangle 1"}), Rows(rPane));
    // the moved effect stays selected: now it is the last one, and can go back up
    ASSERT_EQ(1u, rPane.GetListSelection().size());
    EXPECT_EQ(pFirst, rPane.GetListSelection().front());
    EXPECT_FALSE(rPane.FindChildById(Pane::PB_MOVE_DOWN)->IsEnabled()) << "the last is last";
    Click(rPane, Pane::PB_MOVE_UP);
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_EQ(pFirst, Effects().front());
    EXPECT_EQ(++nUndo, UndoCount());
    // Moved down once more, so that the order before the removal differs from the original one and
    // the undo steps have a real move to take back.
    Click(rPane, Pane::PB_MOVE_DOWN);
    Application::AdvanceTime(REBUILD_MS);
    EXPECT_EQ(pSecond, Effects().front());
    EXPECT_EQ(++nUndo, UndoCount());

    // remove
    SelectRow(rPane, 1);
    Click(rPane, Pane::PB_REMOVE_EFFECT);
    ASSERT_EQ(1u, Effects().size());
    EXPECT_EQ(pSecond, Effects().front());
    EXPECT_EQ(++nUndo, UndoCount());
    EXPECT_TRUE(maDocShell.IsModified());

    // each undo gives back one step: the removed effect, then the three moves, the start and
    // the speed
    const auto presetTimes = [this]
    {
        std::vector<double> aTimes;
        for (const qd::CustomAnimationEffectPtr& p : Effects())
            aTimes.push_back(p->getDuration());
        return aTimes;
    };
    // Six changes were made since the two additions. This takes back the removal, and the five in
    // the loop are three moves, the start and the speed. A seventh would undo the addition of the
    // second effect.
    maDocShell.GetUndoManager()->Undo();
    update();
    ASSERT_EQ(2u, Effects().size());
    for (int n = 0; n < 5; ++n)
        maDocShell.GetUndoManager()->Undo();
    update();
    ASSERT_EQ(2u, Effects().size());
    // Both effects came from the same untouched dialog, so the length noted for the first is
    // expected of both.
    EXPECT_EQ((std::vector<double>{fOldDuration, fOldDuration}), presetTimes());
    EXPECT_EQ(1, Effects().front()->getNodeType());
    // Compared by shape and values rather than with pFirst, so the test does not require undo to
    // bring back the same effect objects.
    EXPECT_EQ(maShapes[0]->getOrvShape(), Effects().front()->getTargetShape());
}

// Marking and list selection follow each other in both directions. After the second addition the
// list has the second effect selected, so finding the first one selected shows that the marking of
// shape 0 got through.
TEST_F(AnimationPanes, TheListSelectsTheEffectsOfTheMarkedShapes)
{
    Pane& rPane = Open<Pane>(true);
    Mark({0});
    Add(rPane);
    Mark({1});
    Add(rPane);
    Mark({0});
    // Called directly, so the check does not depend on when the pane would take over the marking
    // itself.
    rPane.SyncViewSelection();
    ASSERT_EQ(1u, rPane.GetListSelection().size());
    EXPECT_EQ(Effects().front(), rPane.GetListSelection().front());
    // and the other way round: a row selected in the list marks its shape
    SelectRow(rPane, 1);
    ASSERT_EQ(1u, mpView->GetMarkedObjectList().GetMarkCount());
    EXPECT_EQ(maShapes[1], mpView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj());
}

// Checks that the property row offers the preset's variants by display name and in the preset's
// order, and that choosing one changes the effect in a single undo step.
TEST_F(AnimationPanes, ThePropertyRowChangesTheDirectionOfTheEffect)
{
    Pane& rPane = Open<Pane>(true);
    const qd::CustomAnimationPresetPtr pFlyIn =
        qd::CustomAnimationPresets::GetInstance().FindPresetById(u"lmx-entrance-fly-in");
    ASSERT_TRUE(pFlyIn);
    Mark({0});
    DialogScript::Push(
        [&pFlyIn](Dialog& rDialog)
        {
            ListBox& rList =
                dynamic_cast<qd::CustomAnimationCreateDialog&>(rDialog).GetEffectList();
            // The label is compared with the blanks around the entry removed. The loop does not
            // stop at a match, so the last entry with that label would win.
            for (sal_uInt16 n = 0; n < rList.GetEntryCount(); ++n)
                if (rList.GetEntry(n).trim() == pFlyIn->GetLabel())
                    rList.SelectEntryPos(n);
            rDialog.EndDialog(RET_OK);
        });
    Click(rPane, Pane::PB_ADD_EFFECT);
    ASSERT_EQ(1u, Effects().size());
    const qd::CustomAnimationEffectPtr pEffect = Effects().front();
    ASSERT_EQ(pFlyIn->GetPresetId(), pEffect->getPresetId());
    EXPECT_EQ(qd::nPropertyTypeDirection, rPane.GetPropertyType());
    EXPECT_EQ(OUString(u"Direction"), rPane.FindChildById(Pane::FT_PROPERTY)->GetText());
    qd::PropertySubControl* pSub = rPane.GetPropertyControl().GetSubControl();
    ASSERT_NE(nullptr, pSub);
    auto& rBox = dynamic_cast<ListBox&>(*pSub->GetControl());
    const std::vector<OUString> aVariants = pFlyIn->GetVariants();
    // The box and aVariants run in parallel: a position in one is used as an index into the other
    // from here on.
    ASSERT_EQ(aVariants.size(), rBox.GetEntryCount());
    const OUString aOld = pEffect->getPresetSubType();
    EXPECT_EQ(aOld, aVariants[rBox.GetSelectEntryPos()]);
    // a person reads the directions' names, not the file's words for them
    for (sal_uInt16 n = 0; n < rBox.GetEntryCount(); ++n)
        EXPECT_NE(aVariants[n], rBox.GetEntry(n));
    const auto it = std::find(aVariants.begin(), aVariants.end(), OUString(u"from-left"));
    ASSERT_NE(aVariants.end(), it);
    EXPECT_EQ(OUString(u"From left"), rBox.GetEntry(sal_uInt16(it - aVariants.begin())));

    // another direction: the effect takes that variant, in one undo step
    const sal_uInt16 nOther = aVariants[0] == aOld ? 1 : 0;
    const sal_uInt16 nUndo = UndoCount();
    rBox.SelectEntryPos(nOther);
    rBox.Select();
    // Lets the sequence's rebuild finish before the effect is read again.
    Application::AdvanceTime(REBUILD_MS);
    ASSERT_EQ(1u, Effects().size());
    EXPECT_EQ(aVariants[nOther], Effects().front()->getPresetSubType());
    EXPECT_EQ(nUndo + 1, UndoCount());
    maDocShell.GetUndoManager()->Undo();
    update();
    EXPECT_EQ(aOld, Effects().front()->getPresetSubType());
}

// Needs no pane, only the catalogues that SetUp loads. A label equal to the variant's own name
// counts as missing, because the raw word would then appear in the property row.
TEST_F(AnimationPanes, EveryNamedVariantOfAPresetHasADisplayName)
{
    const qd::CustomAnimationPresets& rPresets = qd::CustomAnimationPresets::GetInstance();
    size_t nVariants = 0;
    for (const qd::PresetCategoryList* pList :
         {&rPresets.GetEntrancePresets(), &rPresets.GetEmphasisPresets(),
          &rPresets.GetExitPresets(), &rPresets.GetMotionPathsPresets(),
          &rPresets.GetMiscPresets()})
        for (const qd::PresetCategoryPtr& pCategory : *pList)
            for (const qd::CustomAnimationPresetPtr& pPreset : pCategory->maEffects)
                for (const OUString& rVariant : pPreset->GetVariants())
                {
                    // a number of spokes reads as it is
                    if (rVariant.toInt32() != 0)
                        continue;
                    // Names the preset and the variant in the failure message, since the loops run
                    // over whole catalogues.
                    SCOPED_TRACE((pPreset->GetPresetId() + u" " + rVariant).toUtf8());
                    EXPECT_NE(rVariant, rPresets.GetPropertyLabel(rVariant));
                    ++nVariants;
                }
    // With empty lists the loops above would pass without checking anything.
    EXPECT_LT(0u, nVariants);
}

// Changes two selected effects through one dialog: both take the new preset, and one undo step
// gives both the old one back.
TEST_F(AnimationPanes, ChangeGivesTheSelectedEffectsAnotherPreset)
{
    Pane& rPane = Open<Pane>(true);
    Mark({0, 1});
    Add(rPane);
    ASSERT_EQ(2u, rPane.GetListSelection().size());
    const OUString aFirst = Effects().front()->getPresetId();
    // the dialog lists a category's presets by name: the first by name comes first
    const auto& rExits =
        qd::CustomAnimationPresets::GetInstance().GetExitPresets().front()->maEffects;
    // Repeats the dialog's order, by label without regard to ASCII case, to work out which preset
    // the dialog will put first once the exit class is chosen.
    const qd::CustomAnimationPresetPtr pExit = *std::min_element(
        rExits.begin(), rExits.end(),
        [](const qd::CustomAnimationPresetPtr& a, const qd::CustomAnimationPresetPtr& b)
        { return a->GetLabel().compareToIgnoreAsciiCase(b->GetLabel()) < 0; });
    // If both presets were the same, the checks below could not tell a change from none.
    ASSERT_NE(aFirst, pExit->GetPresetId());
    const sal_uInt16 nUndo = UndoCount();
    // the dialog opens on the effects' own preset; the exit class's first preset is chosen
    OUString aShownPreset;
    // Capturing locals by reference works because the dialog runs and closes inside the Click
    // below, while they are still alive.
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rCreate = dynamic_cast<qd::CustomAnimationCreateDialog&>(rDialog);
            aShownPreset = rCreate.GetSelectedPreset()->GetPresetId();
            rCreate.GetClassList().SelectEntryPos(qd::CustomAnimationCreateDialog::EXIT);
            // The handler has to run so that the effect list takes on the exit class. The preset
            // is then left as the dialog chose it, which is what the test compares.
            rCreate.GetClassList().Select();
            rDialog.EndDialog(RET_OK);
        });
    Click(rPane, Pane::PB_CHANGE_EFFECT);
    EXPECT_EQ(aFirst, aShownPreset);
    Application::AdvanceTime(REBUILD_MS);
    ASSERT_EQ(2u, Effects().size());
    for (const qd::CustomAnimationEffectPtr& p : Effects())
        EXPECT_EQ(pExit->GetPresetId(), p->getPresetId());
    EXPECT_EQ(nUndo + 1, UndoCount());
    maDocShell.GetUndoManager()->Undo();
    update();
    for (const qd::CustomAnimationEffectPtr& p : Effects())
        EXPECT_EQ(aFirst, p->getPresetId());
}

// Only the slide view shows effects: the sorter, notes and handout views leave the pane with
// nothing to act on, and the slide view given back shows the slide's effects again.
TEST_F(AnimationPanes, AViewOtherThanTheSlideViewDetachesThePane)
{
    using qd::framework::FrameworkHelper;
    Pane& rPane = Open<Pane>(true);
    Mark({0});
    Add(rPane);
    ASSERT_FALSE(Rows(rPane).empty());
    const auto xHelper = FrameworkHelper::Instance(*mpBase);
    int nView = 0;
    // Every round goes from the slide view to another view and back, so each of the three is
    // tested from an attached pane.
    for (const auto& rUrl : {FrameworkHelper::SlideSorterViewUrl, FrameworkHelper::NotesViewUrl,
                             FrameworkHelper::HandoutViewUrl})
    {
        // Traces the round by number: 0 the sorter, 1 the notes, 2 the handout.
        SCOPED_TRACE(nView++);
        xHelper->RequestView(rUrl, FrameworkHelper::CenterPaneUrl);
        // The update has to follow the request, since the checks below need the new view in place.
        update();
        EXPECT_TRUE(Rows(rPane).empty());
        for (sal_uInt16 nId : {Pane::PB_ADD_EFFECT, Pane::PB_PLAY, Pane::PB_SLIDE_SHOW,
                               Pane::CT_CUSTOM_ANIMATION_LIST})
            EXPECT_FALSE(rPane.FindChildById(nId)->IsEnabled()) << nId;
        xHelper->RequestView(FrameworkHelper::BrevantViewUrl, FrameworkHelper::CenterPaneUrl);
        update();
        EXPECT_EQ(1u, Rows(rPane).size());
        // The Add button is left out on the way back because it also needs a marked shape, which
        // the test does not mark again.
        EXPECT_TRUE(rPane.FindChildById(Pane::PB_SLIDE_SHOW)->IsEnabled());
    }
}

// A slide can be changed through the controller's property or in the main view itself, and the
// pane has to follow both. The first slide has one effect and the second none, so the rows alone
// tell which slide the pane shows.
TEST_F(AnimationPanes, ThePaneFollowsTheCurrentSlide)
{
    Pane& rPane = Open<Pane>(true);
    Mark({0});
    Add(rPane);
    const orv::Reference<com::tav::quor::beans::XPropertySet> xController(
        static_cast<cppo::OWeakObject*>(mpBase->GetDrawController()), orv::QUERY);
    ASSERT_TRUE(xController.is());
    // Each entry pairs a trace text with a function that shows a given page. Both functions use
    // locals of this test by reference, so they are valid only within it.
    const struct
    {
        const char* what;
        std::function<void(QdPage*)> show;
    } aWays[] = {
        {"the slide sorter sets the controller's page",
         [&](QdPage* pPage)
         {
             xController->setPropertyValue(
                 u"CurrentPage", orv::Any(orv::Reference<com::tav::quor::drawing::XDrawPage>(
                                     pPage->getOrvPage(), orv::QUERY)));
         }},
        // as the page keys, the page tabs and the end of the show do
        {"the main view switches its page",
         [&](QdPage* pPage)
         {
             auto* pShell = dynamic_cast<qd::DrawViewShell*>(mpBase->GetMainViewShell().get());
             ASSERT_NE(nullptr, pShell);
             // Turns a page number into a slide index: slides have odd page numbers because a
             // notes page follows each one, so page 1 gives 0 and page 3 gives 1.
             pShell->SwitchPage(sal_uInt16((pPage->GetPageNum() - 1) / 2));
         }},
    };
    QdPage* pSecond = maDocShell.GetDoc()->GetQdPage(1, PK_STANDARD);
    for (const auto& rWay : aWays)
    {
        SCOPED_TRACE(rWay.what);
        rWay.show(pSecond);
        update();
        // Compares the sequences themselves, as an empty list could also come from a pane attached
        // to no slide.
        EXPECT_EQ(pSecond->getMainSequence(), rPane.GetMainSequence());
        EXPECT_TRUE(Rows(rPane).empty());
        EXPECT_FALSE(rPane.FindChildById(Pane::PB_REMOVE_EFFECT)->IsEnabled());
        // Going back ends each round on the first slide, so the second way starts from the same
        // state as the first.
        rWay.show(mpPage);
        update();
        EXPECT_EQ(mpPage->getMainSequence(), rPane.GetMainSequence());
        EXPECT_EQ(std::vector<OUString>{OUString(u"Rectangle 1")}, Rows(rPane));
    }
}

// Follows a speed along each of its paths: from the create dialog to the effect and the pane, from
// the effect back to the dialog, and from the pane's own box to the effect. The last part covers
// lengths and selections that match no single speed.
TEST_F(AnimationPanes, TheSpeedBoxesShowTheSpeedTheEffectHas)
{
    Pane& rPane = Open<Pane>(true);
    const qd::CustomAnimationPresetPtr pFlyIn =
        qd::CustomAnimationPresets::GetInstance().FindPresetById(u"lmx-entrance-fly-in");
    ASSERT_TRUE(pFlyIn);
    auto& rSpeed = dynamic_cast<ComboBox&>(*rPane.FindChildById(Pane::CB_SPEED));
    // Entry n of the box stands for DURATIONS[n], and the loops below index both with the same n.
    ASSERT_EQ(std::size(qd::DURATIONS), size_t(rSpeed.GetEntryCount()));
    Mark({0});
    // Each round adds one more effect to the same shape. The newest is therefore Effects().back(),
    // and after the loop the effect at index n has the length DURATIONS[n].
    for (sal_uInt16 n = 0; n < rSpeed.GetEntryCount(); ++n)
    {
        const OUString aName = rSpeed.GetEntry(n);
        SCOPED_TRACE(aName.toUtf8());
        // chosen in the create dialog for a preset that takes time: the new effect takes the
        // speed and the pane names it
        OUString aChosen;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto& rCreate = dynamic_cast<qd::CustomAnimationCreateDialog&>(rDialog);
                ListBox& rList = rCreate.GetEffectList();
                for (sal_uInt16 nRow = 0; nRow < rList.GetEntryCount(); ++nRow)
                    if (rList.GetEntry(nRow).trim() == pFlyIn->GetLabel())
                        rList.SelectEntryPos(nRow);
                // Has the dialog take over the preset before the speed is set; the speed box is
                // only enabled for a preset that takes time.
                rList.Select();
                ComboBox& rBox = rCreate.GetSpeedBox();
                rBox.SelectEntryPos(n);
                aChosen = rBox.GetText();
                rDialog.EndDialog(RET_OK);
            });
        Click(rPane, Pane::PB_ADD_EFFECT);
        Application::AdvanceTime(REBUILD_MS);
        EXPECT_EQ(aName, aChosen);
        ASSERT_FALSE(Effects().empty());
        EXPECT_DOUBLE_EQ(qd::DURATIONS[n], Effects().back()->getDuration());
        // Only the new effect may be selected, or the speed shown next would not be its own.
        ASSERT_EQ(1u, rPane.GetListSelection().size());
        EXPECT_EQ(aName, rSpeed.GetText());
        // and the other way: the dialog opened on that effect shows the same speed
        OUString aShown;
        // The dialog is cancelled, so reading the speed back leaves the effect and the undo stack
        // as they are.
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                aShown =
                    dynamic_cast<qd::CustomAnimationCreateDialog&>(rDialog).GetSpeedBox().GetText();
                rDialog.EndDialog(RET_CANCEL);
            });
        Click(rPane, Pane::PB_CHANGE_EFFECT);
        EXPECT_EQ(aName, aShown);
    }
    // chosen in the pane's own box
    SelectRow(rPane, 0);
    for (sal_uInt16 n = 0; n < rSpeed.GetEntryCount(); ++n)
    {
        SCOPED_TRACE(rSpeed.GetEntry(n).toUtf8());
        rSpeed.SelectEntryPos(n);
        Application::AdvanceTime(REBUILD_MS);
        EXPECT_DOUBLE_EQ(qd::DURATIONS[n], Effects().front()->getDuration());
        EXPECT_EQ(rSpeed.GetEntry(n), rSpeed.GetText());
    }
    // A length read back from the file's nodes is the speed's up to rounding; a length of none
    // of the speeds, or several effects, show no speed rather than the one shown before.
    const struct
    {
        const char* what;
        double fDuration;
        OUString aShown;
    } aCases[] = {
        {"rounded when read back", qd::DURATIONS[2] * (1.0 + 1e-12), rSpeed.GetEntry(2)},
        {"none of the speeds", 1.5, OUString()},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        SelectRow(rPane, 0);
        // Gives the box a known text, entry 4, before each case. A pane that failed to refresh
        // would still show it and fail the check.
        rSpeed.SelectEntryPos(4);
        Application::AdvanceTime(REBUILD_MS);
        // Sets the length behind the pane's back. Selecting the row on the next line is what makes
        // the pane read it.
        Effects().back()->setDuration(c.fDuration);
        SelectRow(rPane, sal_uInt32(Effects().size() - 1));
        EXPECT_EQ(c.aShown, rSpeed.GetText());
    }
    qd::CustomAnimationList& rList = rPane.GetList();
    SelectRow(rPane, 0);
    // Adds row 1 to the selection. Row 0 was last set to DURATIONS[4] and row 1 was added with
    // DURATIONS[1], so the two have no speed in common.
    rList.Select(rList.GetEntry(nullptr, 1));
    rList.SelectHdl();
    ASSERT_EQ(2u, rPane.GetListSelection().size());
    EXPECT_EQ(OUString(), rSpeed.GetText());
}

// Covers the text of a row, the context menu for one and for two selected effects, and the keys
// the list takes.
TEST_F(AnimationPanes, RowsDescribeTheTargetAndTheMenuTheCommonStart)
{
    Pane& rPane = Open<Pane>(true);
    const orv::Reference<com::tav::quor::text::XSimpleText> xText(maShapes[1]->getOrvShape(),
                                                                  orv::QUERY);
    ASSERT_TRUE(xText.is());
    // The line break makes two paragraphs, which the paragraph targets below address.
    xText->setString(u"Two\nlines");
    EXPECT_EQ(nullptr, rPane.GetList().CreateContextMenu()) << "nothing is selected";
    Mark({0, 1});
    Add(rPane);
    // the shape's kind and number, and its text with the line break as a blank
    EXPECT_EQ((std::vector<OUString>{u"Rectangle 1", u"Rectangle 2: Two lines"}), Rows(rPane));
    // a paragraph target names its paragraph's text, or the paragraph's number without text
    const auto para = [this](sal_Int16 n)
    {
        return qd::GetTargetDescription(orv::Any(com::tav::quor::animations::ParagraphTarget(
                                            orv::Reference<com::tav::quor::drawing::XShape>(
                                                maShapes[1]->getOrvShape(), orv::QUERY),
                                            n)),
                                        true);
    };
    EXPECT_EQ(OUString(u"lines"), para(1));
    EXPECT_EQ(OUString(u"Paragraph 5"), para(4));

    // both rows selected: one starts on click, the other with the previous one
    std::unique_ptr<PopupMenu> pMenu = rPane.GetList().CreateContextMenu();
    ASSERT_NE(nullptr, pMenu);
    // A start is checked only if all selected effects share it. These two differ, so even the
    // start that one of them has stays unchecked.
    for (sal_uInt16 nItem : {qd::CM_WITH_CLICK, qd::CM_WITH_PREVIOUS, qd::CM_AFTER_PREVIOUS})
        EXPECT_FALSE(pMenu->IsItemChecked(nItem)) << nItem;
    // the options and timing dialogs edit one effect: not offered for two
    for (sal_uInt16 nItem : {qd::CM_OPTIONS, qd::CM_DURATION})
        EXPECT_FALSE(pMenu->IsItemEnabled(nItem)) << nItem;
    SelectRow(rPane, 0);
    pMenu = rPane.GetList().CreateContextMenu();
    for (sal_uInt16 nItem : {qd::CM_OPTIONS, qd::CM_DURATION})
        EXPECT_TRUE(pMenu->IsItemEnabled(nItem)) << nItem;
    // Row 0 is still selected from above and nothing is deselected, so both rows are selected when
    // the handler runs once after the loop.
    for (sal_uInt32 nRow : {0u, 1u})
        rPane.GetList().Select(rPane.GetList().GetEntry(nullptr, nRow));
    rPane.GetList().SelectHdl();
    rPane.ContextMenuAction(qd::CM_AFTER_PREVIOUS);
    pMenu = rPane.GetList().CreateContextMenu();
    EXPECT_TRUE(pMenu->IsItemChecked(qd::CM_AFTER_PREVIOUS));
    for (const qd::CustomAnimationEffectPtr& p : Effects())
        EXPECT_EQ(3, p->getNodeType());
    // a key neither the list nor the pane takes ends at the pane's parent, once
    rPane.KeyInput(KeyEvent(u'x', KeyCode(0)));
    rPane.GetList().KeyInput(KeyEvent(u'x', KeyCode(0)));
    // Delete in the list removes the selected effects
    rPane.GetList().KeyInput(KeyEvent(0, KeyCode(KEY_DELETE)));
    EXPECT_TRUE(Effects().empty());
}

// The options dialog edits one effect, or the effects one collapsed row of a text stands for.
TEST_F(AnimationPanes, OptionsAreOfferedForOneRowOnly)
{
    Pane& rPane = Open<Pane>(true);
    const orv::Reference<com::tav::quor::text::XSimpleText> xText(maShapes[0]->getOrvShape(),
                                                                  orv::QUERY);
    ASSERT_TRUE(xText.is());
    xText->setString(u"One\nTwo");
    Mark({0});
    Add(rPane);
    ASSERT_EQ(1u, Effects().size());
    // Splits the shape's effect by paragraph. With two paragraphs the sequence then holds three
    // effects: the shape's own and one for each paragraph.
    mpPage->getMainSequence()->createTextGroup(Effects().front(), 1, -1.0, true, false);
    // The sequence was changed directly and not through the pane, so the list is rebuilt by hand.
    rPane.GetList().Rebuild();
    qd::CustomAnimationList& rList = rPane.GetList();
    QvLBoxEntry* pGroup = rList.GetEntry(nullptr, 0);
    ASSERT_NE(nullptr, pGroup);
    ASSERT_EQ(2u, pGroup->GetChildCount()) << "a row for the shape, one below it per paragraph";
    const auto optionsEnabled = [&]
    { return rPane.FindChildById(Pane::PB_PROPERTY_MORE)->IsEnabled(); };

    SelectRow(rPane, 0);
    // One row, three effects: the count of selected effects alone cannot decide whether the
    // options are offered.
    ASSERT_EQ(3u, rPane.GetListSelection().size());
    EXPECT_TRUE(optionsEnabled()) << "the collapsed row stands for its effects";

    // Expanded, the paragraph rows can be selected on their own. Two of them give fewer effects
    // than the collapsed row did, yet the options must be refused, because it is the rows that
    // count.
    rList.Expand(pGroup);
    rList.DeselectAll();
    for (size_t n = 0; n < pGroup->GetChildCount(); ++n)
        rList.Select(pGroup->GetChild(n));
    rList.SelectHdl();
    ASSERT_EQ(2u, rPane.GetListSelection().size());
    EXPECT_FALSE(optionsEnabled()) << "two rows in view";
    rList.DeselectAll();
    rList.Select(pGroup->GetChild(0));
    rList.SelectHdl();
    EXPECT_TRUE(optionsEnabled()) << "one row";
}

// With automatic preview checked, a preset selected in the create dialog plays on the slide;
// the preview ends with the dialog, and a cancelled dialog adds nothing.
TEST_F(AnimationPanes, TheCreateDialogPreviewsTheSelectedPresetUntilItCloses)
{
    Pane& rPane = Open<Pane>(true);
    const qd::CustomAnimationPresetPtr pFlyIn =
        qd::CustomAnimationPresets::GetInstance().FindPresetById(u"lmx-entrance-fly-in");
    ASSERT_TRUE(pFlyIn);
    Mark({0});
    // Stays at -1 if no show is running while the dialog is open, which then fails the comparison
    // below.
    sal_Int32 nModeWhileOpen = -1;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rCreate = dynamic_cast<qd::CustomAnimationCreateDialog&>(rDialog);
            // Checked before a preset is selected, because it is the selection that starts the
            // preview.
            rCreate.GetPreviewBox().Check();
            ListBox& rList = rCreate.GetEffectList();
            for (sal_uInt16 n = 0; n < rList.GetEntryCount(); ++n)
                if (rList.GetEntry(n).trim() == pFlyIn->GetLabel())
                    rList.SelectEntryPos(n);
            rList.Select();
            // Looked up while the dialog is still open, since the preview ends with it. There may
            // be no show at all, so both steps allow for null.
            const rtl::Reference<qd::SlideShow> xShow = qd::SlideShow::GetSlideShowOfBase(*mpBase);
            const rtl::Reference<qd::SlideshowImpl> xController =
                xShow.is() ? xShow->GetController() : nullptr;
            if (xController.is())
                nModeWhileOpen = xController->GetAnimationMode();
            rDialog.EndDialog(RET_CANCEL);
        });
    Click(rPane, Pane::PB_ADD_EFFECT);
    EXPECT_EQ(qd::SlideshowImpl::ANIMATIONMODE_PREVIEW, nModeWhileOpen);
    const rtl::Reference<qd::SlideShow> xShow = qd::SlideShow::GetSlideShowOfBase(*mpBase);
    // Satisfied either without a show or with a show that has no controller, since both mean that
    // nothing is playing.
    EXPECT_FALSE(xShow.is() && xShow->GetController().is()) << "the preview outlived the dialog";
    EXPECT_TRUE(Effects().empty());
}

// The create dialog opens where the person left the last one, which the configuration keeps
// for a later session too.
TEST_F(AnimationPanes, TheCreateDialogOpensWhereTheLastOneWasLeft)
{
    Pane& rPane = Open<Pane>(true);
    Mark({0});
    std::vector<Point> aOpenedAt;
    // The first dialog is moved to (31, 47), where the second must open. The second is moved to
    // (52, 18), which must be what the configuration holds at the end. Where the first one opens
    // is not checked.
    for (const Point& rMoveTo : {Point(31, 47), Point(52, 18)})
    {
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                aOpenedAt.push_back(rDialog.GetPosPixel());
                rDialog.SetPosPixel(rMoveTo);
                rDialog.EndDialog(RET_CANCEL);
            });
        Click(rPane, Pane::PB_ADD_EFFECT);
    }
    ASSERT_EQ(2u, aOpenedAt.size());
    EXPECT_EQ(Point(31, 47), aOpenedAt[1]);
    // what a later session reads
    qd::tools::ConfigurationAccess aConfiguration(office::getProcessComponentContext(),
                                                  qd::tools::PRESENTATION_CONFIGURATION_ROOT,
                                                  qd::tools::ConfigurationAccess::READ_ONLY);
    rtl::OUString aStored;
    aConfiguration.GetConfigurationNode(u"MultiPaneGUI/ToolPanel/CreateDialogPosition") >>= aStored;
    EXPECT_EQ(rtl::OUString(u"52,18"), aStored);
}

TEST_F(AnimationPanes, TheCreateDialogOffersASpeedForTimedPresetsAndTakesADoubleClick)
{
    Pane& rPane = Open<Pane>(true);
    const qd::CustomAnimationPresets& rPresets = qd::CustomAnimationPresets::GetInstance();
    const qd::CustomAnimationPresetPtr pAppear = rPresets.FindPresetById(u"lmx-entrance-appear");
    const qd::CustomAnimationPresetPtr pFlyIn = rPresets.FindPresetById(u"lmx-entrance-fly-in");
    ASSERT_TRUE(pAppear && pFlyIn);
    ASSERT_LE(pAppear->GetDuration(), 0.001) << "appearing takes no time";
    Mark({0});
    // Both start with the opposite of what is expected, so a script that never ran fails the test.
    bool bSpeedForAppear = true, bSpeedForFlyIn = false;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rCreate = dynamic_cast<qd::CustomAnimationCreateDialog&>(rDialog);
            ListBox& rList = rCreate.GetEffectList();
            // Selects a preset by its label and runs the handler, which is what switches the speed
            // box on or off.
            const auto choose = [&rList](const qd::CustomAnimationPresetPtr& p)
            {
                for (sal_uInt16 n = 0; n < rList.GetEntryCount(); ++n)
                    if (rList.GetEntry(n).trim() == p->GetLabel())
                        rList.SelectEntryPos(n);
                rList.Select();
            };
            choose(pAppear);
            bSpeedForAppear = rCreate.GetSpeedBox().IsEnabled();
            choose(pFlyIn);
            bSpeedForFlyIn = rCreate.GetSpeedBox().IsEnabled();
            // There is no EndDialog in this script: the double click itself has to close the
            // dialog and accept the preset.
            rList.DoubleClick(); // chosen as OK chooses it
        });
    Click(rPane, Pane::PB_ADD_EFFECT);
    EXPECT_FALSE(bSpeedForAppear);
    EXPECT_TRUE(bSpeedForFlyIn);
    ASSERT_EQ(1u, Effects().size());
    EXPECT_EQ(pFlyIn->GetPresetId(), Effects().front()->getPresetId());

    // An effect's length between the speeds shows the speed below it.
    for (const auto& [fLength, nEntry] : {std::pair{2.5, 2}, std::pair{0.7, 4}, std::pair{9.0, 0}})
    {
        SCOPED_TRACE(fLength);
        Effects().front()->setDuration(fLength);
        OUString aShown, aExpected;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                ComboBox& rBox =
                    dynamic_cast<qd::CustomAnimationCreateDialog&>(rDialog).GetSpeedBox();
                aShown = rBox.GetText();
                // The expected text is taken from the same box, so the test does not depend on how
                // the speeds are worded.
                aExpected = rBox.GetEntry(sal_uInt16(nEntry));
                rDialog.EndDialog(RET_CANCEL);
            });
        // The length was set directly on the effect, so the row is selected again before the
        // dialog opens on it.
        SelectRow(rPane, 0);
        Click(rPane, Pane::PB_CHANGE_EFFECT);
        EXPECT_EQ(aExpected, aShown);
    }
}

// The motion paths begin with paths the person draws: choosing one starts its drawing tool on
// the slide, handed the marked shapes and the speed, and adds no effect yet.
TEST_F(AnimationPanes, AUserPathOfTheCreateDialogStartsItsDrawingTool)
{
    Pane& rPane = Open<Pane>(true);
    using Create = qd::CustomAnimationCreateDialog;
    const struct
    {
        sal_uInt16 nRow; // of the motion paths: 0 the heading, 1 to 3 the paths
        // The slot number that the view's current function must report once the path is chosen.
        sal_uInt16 nTool;
    } aCases[] = {{1, 10397}, {2, 10395}, {3, 10464}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nRow);
        // Marked anew in every round, because choosing a path leaves nothing marked.
        Mark({0, 1});
        sal_Int32 nFirstKind = -1;
        DialogScript::Push(
            [&](Dialog& rDialog)
            {
                auto& rCreate = dynamic_cast<Create&>(rDialog);
                rCreate.GetClassList().SelectEntryPos(Create::MOTIONPATH);
                rCreate.GetClassList().Select();
                // Read before any row is touched, so it shows what the dialog selects by itself on
                // entering the class.
                nFirstKind = rCreate.GetSelectedPathKind();
                // A path still to be drawn has no preset, which is why the dialog reports its kind
                // separately. A heading has kind 0.
                EXPECT_FALSE(rCreate.GetSelectedPreset());
                rCreate.GetEffectList().SelectEntryPos(0);
                rCreate.GetEffectList().Select();
                EXPECT_EQ(0, rCreate.GetSelectedPathKind()) << "a heading";
                rCreate.GetEffectList().SelectEntryPos(c.nRow);
                rCreate.GetEffectList().Select();
                EXPECT_TRUE(rCreate.GetSpeedBox().IsEnabled());
                rCreate.GetSpeedBox().SetText(rCreate.GetSpeedBox().GetEntry(0));
                rCreate.GetEffectList().DoubleClick();
            });
        Click(rPane, Pane::PB_ADD_EFFECT);
        EXPECT_EQ(1, nFirstKind) << "the curve is chosen at first";
        // The tool is started through the dispatcher, so the pending call has to be carried out
        // before the current function is looked at.
        mpFrame->GetDispatcher()->ExecutePending();
        EXPECT_TRUE(Effects().empty());
        EXPECT_FALSE(mpView->AreObjectsMarked()) << "the path is drawn on nothing marked";
        const auto pFunction = mpBase->GetMainViewShell()->GetCurrentFunction();
        ASSERT_TRUE(pFunction);
        EXPECT_EQ(c.nTool, pFunction->GetSlotID());
    }
}

// In a text being edited, Add animates the selected paragraphs that have text, one effect each.
TEST_F(AnimationPanes, AddInAnEditedTextAnimatesTheSelectedParagraphs)
{
    Pane& rPane = Open<Pane>(true);
    const orv::Reference<com::tav::quor::text::XSimpleText> xText(maShapes[0]->getOrvShape(),
                                                                  orv::QUERY);
    ASSERT_TRUE(xText.is());
    // Four paragraphs, counted from 0: "One", "Two", an empty one and "Four".
    xText->setString(OUString(u"One\nTwo\n\nFour"));
    Mark({0});
    ASSERT_TRUE(
        mpView->QdrBeginTextEdit(maShapes[0], mpBase->GetMainViewShell()->GetActiveWindow()));
    OutlinerView* pEdit = mpView->GetTextEditOutlinerView();
    ASSERT_NE(nullptr, pEdit);
    ASSERT_EQ(4, pEdit->GetOutliner()->GetParagraphCount());
    // from the middle of "Two" back to the start of "Four"
    pEdit->SetSelection(ESelection(3, 1, 1, 1));
    update();
    Add(rPane);
    // The edit ends before the checks, so a failing ASSERT cannot leave the shape in edit mode.
    mpView->QdrEndTextEdit();
    ASSERT_EQ(2u, Effects().size());
    std::vector<sal_Int16> aParagraphs;
    for (const qd::CustomAnimationEffectPtr& p : Effects())
    {
        com::tav::quor::animations::ParagraphTarget aTarget;
        // Fails for an effect aimed at the whole shape, since such a target does not convert to a
        // paragraph target.
        ASSERT_TRUE(p->getTarget() >>= aTarget);
        EXPECT_EQ(orv::Reference<com::tav::quor::drawing::XShape>(xText, orv::QUERY),
                  aTarget.Shape);
        aParagraphs.push_back(aTarget.Paragraph);
    }
    EXPECT_EQ((std::vector<sal_Int16>{1, 3}), aParagraphs);
}

// The text is set directly on the shape, so the row keeps its old name until an event arrives. The
// test can then tell which of the two events causes the rebuild.
TEST_F(AnimationPanes, EndingATextEditShowsTheEditedText)
{
    Pane& rPane = Open<Pane>(true);
    Mark({1});
    Add(rPane);
    ASSERT_EQ(std::vector<OUString>{u"Rectangle 2"}, Rows(rPane));
    const orv::Reference<com::tav::quor::text::XSimpleText> xText(maShapes[1]->getOrvShape(),
                                                                  orv::QUERY);
    ASSERT_TRUE(xText.is());
    xText->setString(u"Typed");
    const auto xMultiplexer = mpBase->GetEventMultiplexer();
    ASSERT_TRUE(xMultiplexer);
    // an end without an object changes nothing; the edited object's end rebuilds the rows
    xMultiplexer->BroadcastEvent(qd::tools::EventMultiplexerEvent::EventEndTextEdit, nullptr);
    EXPECT_EQ(std::vector<OUString>{u"Rectangle 2"}, Rows(rPane));
    xMultiplexer->BroadcastEvent(qd::tools::EventMultiplexerEvent::EventEndTextEdit, maShapes[1]);
    EXPECT_EQ(std::vector<OUString>{u"Rectangle 2: Typed"}, Rows(rPane));
}

TEST_F(AnimationPanes, ARebuiltListShowsTheRowThatWasAtItsTop)
{
    Pane& rPane = Open<Pane>(true);
    Mark({0, 1});
    // 30 additions for two marked shapes make 60 rows, more than the pane's 600 pixels can show.
    // The shapes stay marked after each addition, so one Mark is enough.
    for (int i = 0; i < 30; ++i)
        Add(rPane);
    qd::CustomAnimationList& rList = rPane.GetList();
    ASSERT_EQ(60u, Rows(rPane).size());
    rList.ScrollOutputArea(-40);
    const sal_uInt32 nTop = rList.GetTopPos();
    ASSERT_GT(nTop, 0u) << "the list scrolled";
    // Remembers the effect and not the entry, so the check still holds if the rebuild makes new
    // entries.
    const qd::CustomAnimationEffectPtr pTop = rList.GetEffect(rList.GetEntryAtPos(nTop));
    rList.Rebuild();
    // the row of the same effect is in view again, not the first row
    EXPECT_GT(rList.GetTopPos(), 0u);
    const std::vector<QvLBoxEntry*> aRows = rList.GetVisibleEntries();
    const auto it = std::find_if(aRows.begin(), aRows.end(),
                                 [&](QvLBoxEntry* p) { return rList.GetEffect(p) == pTop; });
    ASSERT_NE(aRows.end(), it);
    // The position found counts from the start of the list, as the top position does, so this says
    // that the row is not above the visible part.
    EXPECT_LE(rList.GetTopPos(), sal_uInt32(it - aRows.begin()));
}

// Sets lengths and a transition on the page that no control offers, and checks that the pane shows
// the closest speed without altering the slide.
TEST_F(AnimationPanes, TransitionDurationsShowTheNearestSpeed)
{
    Transitions& rPane = Open<Transitions>(false);
    rPane.FillTransitionList();
    auto& rSpeed = dynamic_cast<ListBox&>(*rPane.FindChildById(Transitions::LB_SPEED));
    // a transition no preset has shows no entry in the list
    mpPage->setTransitionType(1);
    mpPage->setTransitionSubtype(999);
    struct Case
    {
        double fSeconds;
        sal_uInt16 nEntry;
    };
    // The entries stand for 3, 2 and 1 seconds. 2.5 lies midway and goes to 3 s, while 1.5, midway
    // too, goes to 1 s. 0.5 is below them all and shows the shortest.
    for (const Case& r : {Case{3.0, 0}, Case{2.5, 0}, Case{2.0, 1}, Case{1.5, 2}, Case{0.5, 2}})
    {
        mpPage->setTransitionDuration(r.fSeconds);
        // The page was changed directly, so the pane has to be told to read it again.
        rPane.UpdateControls();
        EXPECT_EQ(r.nEntry, rSpeed.GetSelectEntryPos()) << r.fSeconds;
    }
    auto& rList = dynamic_cast<ListBox&>(*rPane.FindChildById(Transitions::LB_SLIDE_TRANSITIONS));
    EXPECT_EQ(0, rList.GetSelectEntryCount());
    // choosing a speed then keeps the slide's own transition
    rSpeed.SelectEntryPos(0);
    rSpeed.Select();
    EXPECT_DOUBLE_EQ(3.0, mpPage->getTransitionDuration());
    EXPECT_EQ(999, mpPage->getTransitionSubtype());
}

// Two selected slides with different transitions and speeds: the lists show no entry, and a change
// to one value must leave the other alone on both slides.
TEST_F(AnimationPanes, SlidesThatDifferShowNoValueAndKeepTheirOwn)
{
    Transitions& rPane = Open<Transitions>(false);
    rPane.FillTransitionList();
    qd::slidesorter::SlideSorterViewShell* pSorter =
        qd::slidesorter::FindSlideSorterViewShell(*mpBase);
    ASSERT_NE(nullptr, pSorter) << "no slide sorter in the left pane";
    QdPage* pSecond = maDocShell.GetDoc()->GetQdPage(1, PK_STANDARD);
    const qd::TransitionPresetList& rPresets = qd::TransitionPreset::GetTransitionPresetList();
    ASSERT_GE(rPresets.size(), 2u);
    rPresets.front()->ApplyTo(mpPage);
    (*std::next(rPresets.begin()))->ApplyTo(pSecond);
    // Set after the presets are applied, so that the lengths are these whatever applying a preset
    // does.
    mpPage->setTransitionDuration(3.0);
    pSecond->setTransitionDuration(1.0);
    auto& rTracker = pSorter->GetSlideSorter().GetController().GetSelectionTracker();
    rTracker.SelectAllPages();
    update();
    // Without both slides selected the lists would show the first slide's values, and the checks
    // below would fail for the wrong reason.
    ASSERT_EQ(2u, rPane.GetSelectedSlides().size());
    rPane.UpdateControls();

    auto& rList = dynamic_cast<ListBox&>(*rPane.FindChildById(Transitions::LB_SLIDE_TRANSITIONS));
    auto& rSpeed = dynamic_cast<ListBox&>(*rPane.FindChildById(Transitions::LB_SPEED));
    EXPECT_EQ(0, rList.GetSelectEntryCount()) << "the slides' transitions differ";
    EXPECT_EQ(0, rSpeed.GetSelectEntryCount()) << "the slides' speeds differ";
    // only the speed changes on both; each keeps its own transition
    rSpeed.SelectEntryPos(1);
    rSpeed.Select();
    EXPECT_DOUBLE_EQ(2.0, mpPage->getTransitionDuration());
    EXPECT_DOUBLE_EQ(2.0, pSecond->getTransitionDuration());
    EXPECT_EQ(rPresets.front()->getSubtype(), mpPage->getTransitionSubtype());
    EXPECT_EQ((*std::next(rPresets.begin()))->getSubtype(), pSecond->getTransitionSubtype());
    // one undo step gives both their speeds back
    maDocShell.GetUndoManager()->Undo();
    EXPECT_DOUBLE_EQ(3.0, mpPage->getTransitionDuration());
    EXPECT_DOUBLE_EQ(1.0, pSecond->getTransitionDuration());
}

// Changes the first slide only, then copies its settings to the second, and checks that the copy
// is a step of its own for undo.
TEST_F(AnimationPanes, TransitionGoesToTheSelectedSlideThenToAll)
{
    Transitions& rPane = Open<Transitions>(false);
    rPane.FillTransitionList();
    auto& rList = dynamic_cast<ListBox&>(*rPane.FindChildById(Transitions::LB_SLIDE_TRANSITIONS));
    ASSERT_GT(rList.GetEntryCount(), 1);
    EXPECT_EQ(0, rList.GetSelectEntryPos()) << "the slide has no transition";
    // the first named preset
    qd::TransitionPresetPtr pPreset;
    // Entry 0 stands for no transition, and presets without a name are passed over, so entry 1
    // must be the first preset that has a name.
    for (const qd::TransitionPresetPtr& p : qd::TransitionPreset::GetTransitionPresetList())
        if (!p->getUIName().isEmpty())
        {
            pPreset = p;
            break;
        }
    ASSERT_TRUE(pPreset);
    EXPECT_EQ(pPreset->getUIName(), rList.GetEntry(1));
    QdPage* pSecond = maDocShell.GetDoc()->GetQdPage(1, PK_STANDARD);
    ASSERT_NE(nullptr, pSecond);
    const sal_uInt16 nUndo = UndoCount();

    rList.SelectEntryPos(1);
    rList.Select();
    EXPECT_EQ(pPreset->getTransition(), mpPage->getTransitionType());
    EXPECT_EQ(pPreset->getSubtype(), mpPage->getTransitionSubtype());
    EXPECT_EQ(0, pSecond->getTransitionType());
    EXPECT_EQ(nUndo + 1, UndoCount());

    // fast, and advancing after five seconds
    auto& rSpeed = dynamic_cast<ListBox&>(*rPane.FindChildById(Transitions::LB_SPEED));
    rSpeed.SelectEntryPos(2);
    rSpeed.Select();
    EXPECT_DOUBLE_EQ(1.0, mpPage->getTransitionDuration());
    // The seconds are entered before the button is checked, so that both are in place when the
    // slide takes over the automatic advance.
    dynamic_cast<MetricField&>(*rPane.FindChildById(Transitions::MF_ADVANCE_AUTO_AFTER))
        .SetValue(5);
    auto& rAuto = dynamic_cast<RadioButton&>(*rPane.FindChildById(Transitions::RB_ADVANCE_AUTO));
    rAuto.Check();
    EXPECT_EQ(1, sal_Int32(mpPage->GetPresChange()));
    EXPECT_EQ(5u, mpPage->GetTime());

    dynamic_cast<PushButton&>(*rPane.FindChildById(Transitions::PB_APPLY_TO_ALL)).Click();
    EXPECT_EQ(pPreset->getTransition(), pSecond->getTransitionType());
    EXPECT_DOUBLE_EQ(1.0, pSecond->getTransitionDuration());
    EXPECT_TRUE(maDocShell.IsModified());
    // one step gives the second slide back its own transition
    maDocShell.GetUndoManager()->Undo();
    EXPECT_EQ(0, pSecond->getTransitionType());
    EXPECT_EQ(pPreset->getTransition(), mpPage->getTransitionType());
}

// Runs a preview from the Play button to its end and checks that the show's controller is gone
// afterwards.
TEST_F(AnimationPanes, PlayPreviewsTheTransitionOnTheShownSlide)
{
    Transitions& rPane = Open<Transitions>(false);
    rPane.FillTransitionList();
    auto& rList = dynamic_cast<ListBox&>(*rPane.FindChildById(Transitions::LB_SLIDE_TRANSITIONS));
    ASSERT_GT(rList.GetEntryCount(), 1);
    // With automatic preview on, choosing the transition could itself start a preview, and the
    // test could not tell what the Play button did.
    dynamic_cast<CheckBox&>(*rPane.FindChildById(Transitions::CB_AUTO_PREVIEW)).Check(false);
    rList.SelectEntryPos(1);
    rList.Select();
    // the document's show is made on demand: nothing made it before the first preview
    auto& rPlay = dynamic_cast<PushButton&>(*rPane.FindChildById(Transitions::PB_PLAY));
    ASSERT_TRUE(rPlay.IsEnabled());
    rPlay.Click();
    const rtl::Reference<qd::SlideShow> xShow = qd::SlideShow::GetSlideShowOfBase(*mpBase);
    ASSERT_TRUE(xShow.is()) << "no show to preview the transition";
    const rtl::Reference<qd::SlideshowImpl> xController = xShow->GetController();
    ASSERT_TRUE(xController.is()) << "the preview did not start";
    EXPECT_EQ(qd::SlideshowImpl::ANIMATIONMODE_PREVIEW, xController->GetAnimationMode());
    EXPECT_EQ(0, xController->GetCurrentSlideNumber());
    ASSERT_NE(nullptr, xController->GetShowWindow());
    // A key press in the show window has to end the preview, and the update lets that finish
    // before the controller is looked for.
    xController->GetShowWindow()->KeyInput(KeyEvent(0, KeyCode(KEY_SPACE)));
    update();
    EXPECT_FALSE(xShow->GetController().is());
}

// Asks for each panel by its address and checks both that it is expanded and that it really holds
// the pane of that type.
TEST_F(AnimationPanes, TheTaskPaneShowsThePanelAskedFor)
{
    const auto xHelper = qd::framework::FrameworkHelper::Instance(*mpBase);
    // Looked up at each use rather than kept, since the shell comes into being only with the first
    // request. It is null before that.
    const auto taskPane = [&]
    {
        return dynamic_cast<qd::toolpanel::TaskPaneViewShell*>(
            xHelper->GetViewShell(qd::framework::FrameworkHelper::RightPaneUrl).get());
    };
    using Panel = qd::toolpanel::TaskPaneViewShell;
    // The pane the panel's title holds, inside its scrolling host.
    const auto paneOf = [](Panel* pShell, sal_Int32 nPanelId) -> ::Window*
    {
        if (!pShell)
            return nullptr;
        auto* pTitled = dynamic_cast<qd::toolpanel::TitledControl*>(
            pShell->GetToolPanel()->GetControlContainer().GetControl(
                pShell->GetPanelIndex(nPanelId)));
        auto* pPanel = pTitled
                           ? dynamic_cast<qd::toolpanel::SubToolPanel*>(pTitled->GetControl(false))
                           : nullptr;
        auto* pWrapper = pPanel ? dynamic_cast<qd::toolpanel::PaneWrapper*>(
                                      pPanel->GetControlContainer().GetControl(0))
                                : nullptr;
        auto* pHost = pWrapper ? dynamic_cast<qd::DialogListBox*>(pWrapper->GetWindow()) : nullptr;
        return pHost ? pHost->GetChildWindow() : nullptr;
    };
    xHelper->RequestTaskPanel(qd::framework::FrameworkHelper::CustomAnimationsPanelUrl);
    update();
    ASSERT_NE(nullptr, taskPane()) << "no task pane";
    EXPECT_TRUE(taskPane()->IsPanelExpanded(Panel::PID_CUSTOM_ANIMATION));
    // The cast tells the two panes apart; a mere check for a window would pass with the wrong one.
    EXPECT_NE(nullptr, dynamic_cast<Pane*>(paneOf(taskPane(), Panel::PID_CUSTOM_ANIMATION)));
    xHelper->RequestTaskPanel(qd::framework::FrameworkHelper::SlideTransitionsPanelUrl);
    update();
    EXPECT_TRUE(taskPane()->IsPanelExpanded(Panel::PID_SLIDE_TRANSITION));
    EXPECT_NE(nullptr, dynamic_cast<Transitions*>(paneOf(taskPane(), Panel::PID_SLIDE_TRANSITION)));
}

// A view shell base made from the document alone has no document shell, and both factories must
// answer with null and not with a half-working pane.
TEST_F(AnimationPanes, WithoutDocumentShellNoPaneIsMade)
{
    qd::ViewShellBase aBase(maDocShell.GetDoc());
    EXPECT_EQ(nullptr, qd::CreateCustomAnimationPane(&mpFrame->GetWindow(), aBase));
    EXPECT_EQ(nullptr, qd::CreateSlideTransitionPane(&mpFrame->GetWindow(), aBase));
}
} // namespace

namespace
{
// Tests the scrolling host by itself, with a plain control in place of a pane and no office
// context. The box owns the child, so mpChild is only borrowed and is valid until the box goes.
// TearDown removes the box before its parent window and then resets the toolkit for the next test.
class DialogListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpParent = std::make_unique<WorkWindow>(nullptr, 0);
        mpParent->SetSizePixel(Size(800, 800));
        mpParent->Show();
        mpBox = std::make_unique<qd::DialogListBox>(mpParent.get(), 0);
        auto pChild = std::make_unique<Control>(mpBox.get());
        mpChild = pChild.get();
        // 200 by 400 is the room the child asks for; the tests choose box sizes above and below
        // it.
        mpBox->SetChildWindow(std::move(pChild), Size(200, 400));
        mpBox->Show();
    }
    void TearDown() override
    {
        mpBox.reset();
        mpParent.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    std::unique_ptr<WorkWindow> mpParent;
    std::unique_ptr<qd::DialogListBox> mpBox;
    Control* mpChild = nullptr;
};

// Only the height decides about the bar. At 500 there is room for the 400 asked for, at 300 there
// is not, and the bar takes its 16 pixels: 300 becomes 284 and 150 becomes 134. The last is
// narrower than the 200 asked for, yet no horizontal bar appears.
TEST_F(DialogListBoxTest, ScrollsTheChildOnlyWhereItLacksRoom)
{
    struct Case
    {
        Size aBox;
        bool bVScroll;
        Size aChild;
    };
    // the vertical bar takes 16 pixels of the width; without it the child fills the box
    for (const Case& r :
         {Case{Size(300, 500), false, Size(300, 500)}, Case{Size(300, 300), true, Size(284, 300)},
          Case{Size(150, 300), true, Size(134, 300)}})
    {
        mpBox->SetSizePixel(r.aBox);
        EXPECT_EQ(r.bVScroll, mpBox->IsVScrollShown()) << r.aBox.Height();
        EXPECT_FALSE(mpBox->IsHScrollShown()) << "no horizontal bar without its style bit";
        EXPECT_EQ(r.aChild, mpChild->GetSizePixel()) << r.aBox.Height();
        EXPECT_EQ(Point(0, 0), mpChild->GetPosPixel());
    }
    // scrolled down by 60: the child moves up and keeps its bottom at the box's bottom
    mpBox->GetVScrollBar().SetThumbPos(60);
    mpBox->GetVScrollBar().Scroll();
    EXPECT_EQ(Point(0, -60), mpChild->GetPosPixel());
    // The height is the box's 300 plus the 60 scrolled, and the width stays at 134.
    EXPECT_EQ(Size(134, 360), mpChild->GetSizePixel());
}

TEST_F(DialogListBoxTest, TheWheelScrollsTheChildAndTheSettingsReachIt)
{
    mpBox->SetSizePixel(Size(150, 300));
    ASSERT_TRUE(mpBox->IsVScrollShown());
    // Builds the event as it arrives from the child's window and hands it to the box, which sees
    // it on the way up. A positive count means notches down, so the deltas are negative, 120 for
    // each notch. A result other than 0 means that the box used the event.
    const auto wheel = [this](long nNotches, sal_uInt16 nModifier)
    {
        const CommandWheelData aData(-120 * nNotches, -nNotches, 3, COMMAND_WHEEL_SCROLL,
                                     nModifier);
        const CommandEvent aCommand(Point(10, 10), COMMAND_WHEEL, true, &aData);
        NotifyEvent aEvent(EVENT_COMMAND, mpChild, &aCommand);
        return mpBox->Notify(aEvent);
    };
    // a notch down scrolls three lines; with Ctrl held the wheel is not the box's
    EXPECT_NE(0, wheel(1, 0));
    const long nScrolled = -mpChild->GetPosPixel().Y();
    EXPECT_GT(nScrolled, 0);
    // With Ctrl the box must both decline the event and leave the child where it is.
    EXPECT_EQ(0, wheel(1, KEY_MOD1));
    EXPECT_EQ(nScrolled, -mpChild->GetPosPixel().Y());
    EXPECT_NE(0, wheel(-1, 0));
    EXPECT_EQ(Point(0, 0), mpChild->GetPosPixel());

    EXPECT_EQ(mpChild, mpBox->GetPreferredKeyInputWindow()) << "keys go to the child";
    mpBox->SetZoom(Fraction(3, 2));
    EXPECT_EQ(Fraction(3, 2), mpChild->GetZoom());
    Font aFont;
    aFont.SetName(u"Sans");
    mpBox->SetControlFont(aFont);
    EXPECT_EQ(OUString(u"Sans"), mpChild->GetControlFont().GetName());
    mpBox->SetControlForeground(Color(COL_LIGHTRED));
    EXPECT_EQ(Color(COL_LIGHTRED), mpChild->GetControlForeground());
    // Called without a colour it clears the setting, and the child has to lose its background too,
    // not just pick up new ones.
    mpBox->SetControlBackground();
    EXPECT_FALSE(mpChild->IsControlBackground());
    mpBox->SetControlBackground(Color(COL_YELLOW));
    EXPECT_EQ(Color(COL_YELLOW), mpChild->GetControlBackground());
}

TEST_F(AnimationPanes, AnotherSoundFileChosenInTheSoundDialogGoesToTheSlide)
{
    // The user's gallery in a folder of the test's own; the sound a file of its own.
    const quortest::TempDir aDir("qd-transitionsound");
    OUString sUser, sSound;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aDir.file("user")), sUser);
    // Four bytes are enough, as the test only checks the file's name and address and never plays
    // it.
    std::ofstream(aDir.file("bell.wav")) << "RIFF";
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aDir.file("bell.wav")), sSound);
    // Set before the pane is opened, so that the gallery is looked for in the test's folder from
    // the start.
    rtl::Bootstrap::set(u"UserInstallation", sUser);
    rtl::Reference<qdtest::picker::Services> xPicker = new qdtest::picker::Services;
    xPicker->mxFallback = mxOffice;
    // Takes the place of the fallback that SetUp installed. The picker comes from here, and other
    // services still come from the office context through mxFallback.
    mxServices->SetFallback(xPicker.get());
    xPicker->mxPicker->msSelected = sSound;

    Transitions& rPane = Open<Transitions>(false);
    rPane.FillTransitionList();
    auto& rList = dynamic_cast<ListBox&>(*rPane.FindChildById(Transitions::LB_SLIDE_TRANSITIONS));
    // A transition is chosen first, since the sound belongs to it; the list must then be enabled.
    rList.SelectEntryPos(1);
    rList.Select();
    auto& rSound = dynamic_cast<ListBox&>(*rPane.FindChildById(Transitions::LB_SOUND));
    ASSERT_TRUE(rSound.IsEnabled());
    // The count before the choice is also the position the new sound will get, as it is added at
    // the end.
    const sal_uInt16 nFixed = rSound.GetEntryCount();
    rSound.SelectEntryPos(Transitions::SOUND_OTHER);
    rSound.Select();
    // The picker had the play template; the file joined the user's sounds and is selected.
    EXPECT_EQ(7, xPicker->mxPicker->mnTemplate);
    ASSERT_EQ(nFixed + 1, rSound.GetEntryCount());
    EXPECT_EQ(OUString(u"bell"), rSound.GetEntry(nFixed));
    EXPECT_EQ(nFixed, rSound.GetSelectEntryPos());
    EXPECT_TRUE(mpPage->IsSoundOn());
    EXPECT_EQ(sSound, mpPage->GetSoundFile());

    // Cancelled: the list shows the slide's sound again, which stays.
    xPicker->mxPicker->msSelected = OUString();
    rSound.SelectEntryPos(Transitions::SOUND_OTHER);
    rSound.Select();
    // The position must leave the entry that opens the picker, or choosing that entry again would
    // look like no change.
    EXPECT_EQ(nFixed, rSound.GetSelectEntryPos());
    EXPECT_EQ(sSound, mpPage->GetSoundFile());
    // The setting holds for the whole process and outlasts the fixture, so the test's folder is
    // taken out of it before the folder is deleted.
    rtl::Bootstrap::set(u"UserInstallation", OUString());
}
} // namespace
