// The slide transition pane: its controls filled from the selected slides, the settings read
// back from the enabled controls and written to the slides as one undo group, and its layout
// from the bottom up.

#include <animpane/slidetransitionpane.hxx>
#include <slots/editslots.hxx>

#include <animations/undoanim.hxx>
#include <dialogs/soundfiledialog.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <modulebase/optsitem.hxx>
#include <module/qdmod.hxx>
#include <modulebase/qdresid.hxx>
#include <slideshow/slideshow.hxx>
#include <slidesorter/findslidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/button.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/pathoptions.hxx>
#include <shapekit/gallery.hxx>
#include <pres.hxx>

#include <algorithm>
#include <string>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

namespace
{
constexpr sal_uInt16 RID_SLIDETRANSITION_PANE = 20873;
constexpr sal_uInt16 STR_NO_TRANSITION = 20930;
// The first of three consecutive ids, 20936 to 20938. The constructor inserts them in this order,
// so the strings must follow the order of the SOUND_ positions that the code compares with.
constexpr sal_uInt16 STR_SOUND_FIRST = 20936;
// The first of three ids again, 20939 to 20941. Entry n of the speed list belongs to
// SPEED_SECONDS[n], so the strings and that array have to be changed together.
constexpr sal_uInt16 STR_SPEED_FIRST = 20939;
constexpr sal_uInt16 STR_UNDO_SLIDE_PARAMS = 20972;
// "The sound file % could not be added": the warning of a sound the gallery refuses.
constexpr sal_uInt16 TRANSITION_STR_WARNING_NOSOUNDFILE = 20565;
// The position of the first sound file in the sound list, after the three fixed entries. File n of
// maSoundList stands at position n + 3.
constexpr sal_uInt16 TRANSITION_SOUND_FIRST_FILE = 3;

// The name shown for a sound: the last part of the URL without its extension, so
// "sounds/door.bell.wav" gives "door.bell". Without a slash lastIndexOf() returns -1 and the copy
// starts at 0, which keeps the whole text. A dot in first place is kept, so the name does not
// become empty.
OUString transitionSoundName(const OUString& rURL)
{
    OUString aName = rURL.copy(rURL.lastIndexOf('/') + 1);
    if (const sal_Int32 nDot = aName.lastIndexOf('.'); nDot > 0)
        aName = aName.copy(0, nDot);
    return aName;
}
// The delay before the transition list gets its presets, counted from the constructor.
constexpr sal_uInt32 LATE_INIT_TIMEOUT_MS = 200;
// In seconds, from the slowest to the fastest, indexed by the position in the speed list.
constexpr double SPEED_SECONDS[] = {3.0, 2.0, 1.0};
constexpr sal_Int32 PRES_CHANGE_ON_CLICK = 0;
constexpr sal_Int32 PRES_CHANGE_AUTO = 1;

// May return null when there is no module, so callers test the result before using it.
QdOptions* transitionPresentationOptions()
{
    QdModule* pModule = QdModule::Get();
    return pModule ? pModule->GetOptionsOfDocType(0) : nullptr;
}

// The first preset with the settings' effect, with its place in the preset list.
std::pair<TransitionPresetPtr, sal_uInt16> findPreset(const PageTransitionSettings& rSettings)
{
    sal_uInt16 nIndex = 0;
    for (const TransitionPresetPtr& p : TransitionPreset::GetTransitionPresetList())
    {
        if (rSettings.SameEffect(PageTransitionSettings(*p)))
            return {p, nIndex};
        ++nIndex;
    }
    return {nullptr, 0};
}
} // namespace

// Finds a child by id and checks its type. An id that is missing from the resource, or that
// belongs to another kind of control, throws DialogResourceError with the id in its text, so
// callers use the reference without a test. Asking for Window accepts a control of whatever kind.
template <class T> T& SlideTransitionPane::control(sal_uInt16 nId) const
{
    T* pControl = dynamic_cast<T*>(FindChildById(nId));
    if (!pControl)
        throw DialogResourceError("the slide transition pane " +
                                  std::to_string(RID_SLIDETRANSITION_PANE) + " has no control " +
                                  std::to_string(nId));
    return *pControl;
}

SlideTransitionPane::SlideTransitionPane(::Window* pParent, ViewShellBase& rBase,
                                         const Size& rMinSize, QdDrawDocument* pDoc)
    : Control(pParent), mrBase(rBase), mpDoc(pDoc), maMinSize(rMinSize)
{
    // The children come from the resource text, so this has to run before the first control()
    // call, which would throw otherwise.
    std::string aLabel;
    const OUString aText = ReadWindowResource(QdResId(RID_SLIDETRANSITION_PANE), aLabel);
    const WindowResourceHeader aHead = BuildWindowFromResourceText(
        *this, std::u16string_view(aText.getStr(), aText.getLength()), aLabel, "Control");
    SetText(aHead.aTitle);
    SetSizePixel(Size(aHead.nWidth, aHead.nHeight));

    // "No transition" takes position 0. Much of the code below relies on that: position 0 means
    // type 0, and the presets start at 1.
    control<ListBox>(LB_SLIDE_TRANSITIONS).InsertEntry(QdResId(STR_NO_TRANSITION).toString());
    for (sal_uInt16 n = 0; n < 3; ++n)
    {
        control<ListBox>(LB_SPEED).InsertEntry(QdResId(STR_SPEED_FIRST + n).toString());
        control<ListBox>(LB_SOUND).InsertEntry(QdResId(STR_SOUND_FIRST + n).toString());
    }
    // Has to follow the loop above: the files are appended after the three fixed entries, and
    // their positions are reckoned from there.
    UpdateSoundList();
    control<CheckBox>(CB_AUTO_PREVIEW).Check();
    control<MetricField>(MF_ADVANCE_AUTO_AFTER).SetMax(999);

    control<ListBox>(LB_SLIDE_TRANSITIONS)
        .SetSelectHdl(LINK(this, SlideTransitionPane, TransitionSelected));
    control<ListBox>(LB_SPEED).SetSelectHdl(LINK(this, SlideTransitionPane, ApplyHdl));
    control<ListBox>(LB_SOUND).SetSelectHdl(LINK(this, SlideTransitionPane, SoundSelected));
    control<CheckBox>(CB_LOOP_SOUND).SetClickHdl(LINK(this, SlideTransitionPane, ApplyHdl));
    // Both radio buttons report to one handler, which reads their state from the controls and does
    // not need to know the sender.
    for (sal_uInt16 nId : {RB_ADVANCE_ON_MOUSE, RB_ADVANCE_AUTO})
        control<RadioButton>(nId).SetToggleHdl(LINK(this, SlideTransitionPane, AdvanceToggled));
    control<MetricField>(MF_ADVANCE_AUTO_AFTER)
        .SetModifyHdl(LINK(this, SlideTransitionPane, ApplyHdl));
    control<PushButton>(PB_APPLY_TO_ALL)
        .SetClickHdl(LINK(this, SlideTransitionPane, ApplyToAllHdl));
    control<PushButton>(PB_PLAY).SetClickHdl(LINK(this, SlideTransitionPane, PlayHdl));
    control<PushButton>(PB_SLIDE_SHOW).SetClickHdl(LINK(this, SlideTransitionPane, SlideShowHdl));
    control<CheckBox>(CB_AUTO_PREVIEW).SetClickHdl(LINK(this, SlideTransitionPane, AutoPreviewHdl));

    // The pane itself and the labels, lines and check controls that follow the theme's look. The
    // theme holds plain pointers to them, so it must go before they do; the destructor sees to
    // that.
    std::vector<::Window*> aThemed{this};
    for (sal_uInt16 nId : {FL_APPLY_TRANSITION, FL_MODIFY_TRANSITION, FT_SPEED, FT_SOUND,
                           CB_LOOP_SOUND, FL_ADVANCE_SLIDE, RB_ADVANCE_ON_MOUSE, RB_ADVANCE_AUTO,
                           FL_EMPTY1, FL_EMPTY2, CB_AUTO_PREVIEW})
        aThemed.push_back(&control<::Window>(nId));
    mpTheme =
        std::make_unique<PaneTheme>(aThemed, LINK(this, SlideTransitionPane, ThemeChangedHdl));

    UpdateLayout();
    // The transition list has no presets yet, so a slide with a transition shows no entry at
    // first. FillTransitionList() calls this again once the names are there.
    UpdateControls();
    if (const auto pMultiplexer = mrBase.GetEventMultiplexer())
        pMultiplexer->AddEventListener(LINK(this, SlideTransitionPane, EventHdl),
                                       tools::EventMultiplexerEvent::EventEditViewSelection |
                                           tools::EventMultiplexerEvent::EventSlideSorterSelection |
                                           tools::EventMultiplexerEvent::EventCurrentPage |
                                           tools::EventMultiplexerEvent::EventMainViewRemoved |
                                           tools::EventMultiplexerEvent::EventMainViewAdded |
                                           tools::EventMultiplexerEvent::EventConfigurationUpdated);
    maLateInitTimer.SetTimeoutHdl(LINK(this, SlideTransitionPane, LateInitHdl));
    maLateInitTimer.SetTimeout(LATE_INIT_TIMEOUT_MS);
    maLateInitTimer.Start();
}

SlideTransitionPane::~SlideTransitionPane()
{
    // The timer, the theme and the multiplexer all hold links to this pane. They are released
    // here, while the pane and its children still exist, so that no call reaches a destroyed
    // object.
    maLateInitTimer.Stop();
    mpTheme.reset();
    if (const auto pMultiplexer = mrBase.GetEventMultiplexer())
        pMultiplexer->RemoveEventListener(LINK(this, SlideTransitionPane, EventHdl));
}

IMPL_LINK_NOARG(SlideTransitionPane, ThemeChangedHdl)
{
    // A new theme can change the measured sizes of the controls, so the layout is worked out
    // again.
    Resize();
    return 0;
}

void SlideTransitionPane::Resize()
{
    UpdateLayout();
}

void SlideTransitionPane::FillTransitionList()
{
    // Runs once: a second pass would append the presets again and spoil the positions in
    // maPresetMap.
    if (mbFilled)
        return;
    mbFilled = true;
    ListBox& rList = control<ListBox>(LB_SLIDE_TRANSITIONS);
    sal_uInt16 nIndex = 0;
    for (const TransitionPresetPtr& p : TransitionPreset::GetTransitionPresetList())
    {
        if (!p->getUIName().isEmpty())
        {
            const sal_uInt16 nEntry = rList.InsertEntry(p->getUIName());
            // The value is the place among the presets in the list, without the "no transition"
            // entry. If preset 7 is the fifth with a name, it gets list position 5 and the map
            // holds 7 -> 4; UpdateControls() adds the 1 back.
            maPresetMap[nIndex] = sal_uInt16(nEntry - 1);
        }
        // Counted for presets without a name too, so that the index stays the same as the one
        // findPreset() returns.
        ++nIndex;
    }
    UpdateControls();
}

IMPL_LINK_NOARG(SlideTransitionPane, LateInitHdl)
{
    FillTransitionList();
    return 0;
}

// Decides which slides a change goes to. A selection in the slide sorter comes first; if there is
// no sorter or nothing is selected in it, the page of the main view is taken. That page counts if
// it is a standard page and no master, so the result may be empty and callers have to allow for
// it.
std::vector<QdPage*> SlidesToChange(ViewShellBase& rBase)
{
    if (slidesorter::SlideSorterViewShell* pSorter = slidesorter::FindSlideSorterViewShell(rBase))
        if (const auto pSelection = pSorter->GetPageSelection(); pSelection && !pSelection->empty())
            return *pSelection;
    const std::shared_ptr<ViewShell> pMain = rBase.GetMainViewShell();
    QdPage* pPage = pMain ? pMain->GetActualPage() : nullptr;
    if (pPage && pPage->GetPageKind() == PK_STANDARD && !pPage->IsMasterPage())
        return {pPage};
    return {};
}

std::vector<QdPage*> SlideTransitionPane::GetSelectedSlides() const
{
    return SlidesToChange(mrBase);
}

// Carries the slides' settings into the controls. A value on which the slides differ is shown as
// no selection or as the undecided state. ReadValuesFromControls() takes these as "not set", so a
// later change to one control does not level out the others.
void SlideTransitionPane::UpdateControls()
{
    const std::vector<QdPage*> aSlides = GetSelectedSlides();
    if (aSlides.empty())
    {
        mbHasSelection = false;
        UpdateControlState();
        return;
    }
    mbHasSelection = true;
    // Setting the controls below can call their handlers, which would write half-filled settings
    // back to the slides. The Apply methods return at once while this flag is set, so it has to be
    // cleared on the way out.
    mbUpdatingControls = true;
    // The first slide gives the start values and the others are merged into them. With durations
    // of 2, 2 and 3 seconds the duration ends up ambiguous and the speed list shows no entry.
    PageTransitionSettings aSettings(*aSlides.front());
    for (size_t n = 1; n < aSlides.size(); ++n)
        aSettings.MergePage(*aSlides[n]);

    ListBox& rList = control<ListBox>(LB_SLIDE_TRANSITIONS);
    rList.SetNoSelection();
    if (!aSettings.mbEffectAmbiguous)
    {
        // An effect that matches no preset, or a preset that is not in the list yet, leaves the
        // list without a selection and not on "no transition", which would be untrue of the slide.
        if (aSettings.mnType == 0)
            rList.SelectEntryPos(0);
        else if (const auto [pPreset, nIndex] = findPreset(aSettings); pPreset)
            if (const auto it = maPresetMap.find(nIndex); it != maPresetMap.end())
                rList.SelectEntryPos(it->second + 1);
    }

    ListBox& rSpeed = control<ListBox>(LB_SPEED);
    rSpeed.SetNoSelection();
    // Durations between the three steps go to a neighbour: 2.5 shows entry 0, exactly 2.0 shows
    // entry 1 and 0.5 shows entry 2.
    if (!aSettings.mbDurationAmbiguous)
        rSpeed.SelectEntryPos(aSettings.mfDuration > 2.0 ? 0 : aSettings.mfDuration < 2.0 ? 2 : 1);

    ListBox& rSound = control<ListBox>(LB_SOUND);
    rSound.SetNoSelection();
    if (!aSettings.mbSoundAmbiguous)
    {
        // Stopping the previous sound is tested first, since it has an entry of its own. A sound
        // that is switched on but has an empty file name counts as no sound.
        if (aSettings.mbStopSound)
            rSound.SelectEntryPos(SOUND_STOP_PREVIOUS);
        else if (!(aSettings.mbSoundOn && !aSettings.maSoundFile.isEmpty()))
            rSound.SelectEntryPos(SOUND_NONE);
        else if (const sal_Int32 nEntry = SoundEntryOf(aSettings.maSoundFile); nEntry >= 0)
            rSound.SelectEntryPos(sal_uInt16(nEntry));
        // a sound file that no sound theme lists shows no entry
    }

    CheckBox& rLoop = control<CheckBox>(CB_LOOP_SOUND);
    if (aSettings.mbLoopSoundAmbiguous)
        rLoop.SetState(STATE_DONTKNOW);
    else
        rLoop.Check(aSettings.mbLoopSound);

    RadioButton& rOnClick = control<RadioButton>(RB_ADVANCE_ON_MOUSE);
    RadioButton& rAuto = control<RadioButton>(RB_ADVANCE_AUTO);
    if (aSettings.mbPresChangeAmbiguous)
    {
        rOnClick.Check(false);
        rAuto.Check(false);
    }
    else
    {
        rOnClick.Check(aSettings.mnPresChange == PRES_CHANGE_ON_CLICK);
        rAuto.Check(aSettings.mnPresChange == PRES_CHANGE_AUTO);
        // Set just when the slides agree on how they advance; otherwise the field keeps its former
        // number.
        control<MetricField>(MF_ADVANCE_AUTO_AFTER).SetValue(aSettings.mnAdvanceTime);
    }

    const QdOptions* pOptions = transitionPresentationOptions();
    control<CheckBox>(CB_AUTO_PREVIEW).Check(pOptions && pOptions->IsPreviewTransitions());
    mbUpdatingControls = false;
    // Comes last, because which controls are enabled depends on the entries and marks chosen
    // above.
    UpdateControlState();
}

// Enables the controls by the view and by what is chosen in them. This does more than change their
// look: ReadValuesFromControls() passes over disabled controls, so handlers call this before they
// apply.
void SlideTransitionPane::UpdateControlState()
{
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    // Without a main view there is nothing to judge by, and the controls keep their state.
    if (!pMain)
        return;
    const auto* pDrawShell = dynamic_cast<const DrawViewShell*>(pMain.get());
    const bool bMasterMode = pDrawShell && pDrawShell->GetEditMode() == EM_MASTERPAGE;
    mbHasSelection = !GetSelectedSlides().empty();
    const bool bDisabled = pMain->GetShellType() == ViewShell::ST_NOTES ||
                           pMain->GetShellType() == ViewShell::ST_HANDOUT || bMasterMode ||
                           !mbHasSelection;
    // The slide show button is not in this list, since starting the show does not depend on the
    // selected slides.
    if (bDisabled)
    {
        for (sal_uInt16 nId :
             {LB_SLIDE_TRANSITIONS, LB_SPEED, LB_SOUND, CB_LOOP_SOUND, RB_ADVANCE_ON_MOUSE,
              RB_ADVANCE_AUTO, MF_ADVANCE_AUTO_AFTER, PB_APPLY_TO_ALL, PB_PLAY, CB_AUTO_PREVIEW})
            control<Window>(nId).Enable(false);
        return;
    }
    ListBox& rList = control<ListBox>(LB_SLIDE_TRANSITIONS);
    rList.Enable(true);
    // No selection means that the slides differ or that the effect has no entry. There may be a
    // transition then, so speed, sound and play stay available; just the "no transition" entry
    // turns them off.
    const bool bEffectChosen = rList.GetSelectEntryCount() == 0 || rList.GetSelectEntryPos() != 0;
    for (sal_uInt16 nId : {LB_SPEED, LB_SOUND, PB_PLAY})
        control<Window>(nId).Enable(bEffectChosen);
    ListBox& rSound = control<ListBox>(LB_SOUND);
    // Looping makes sense for a sound file, and the files are the entries after SOUND_OTHER.
    control<Window>(CB_LOOP_SOUND)
        .Enable(bEffectChosen && rSound.GetSelectEntryCount() != 0 &&
                rSound.GetSelectEntryPos() > SOUND_OTHER);
    for (sal_uInt16 nId : {RB_ADVANCE_ON_MOUSE, RB_ADVANCE_AUTO, PB_APPLY_TO_ALL, CB_AUTO_PREVIEW})
        control<Window>(nId).Enable(true);
    control<Window>(MF_ADVANCE_AUTO_AFTER)
        .Enable(control<RadioButton>(RB_ADVANCE_AUTO).IsChecked());
}

// The reverse of UpdateControls(). It starts with everything marked ambiguous and clears the mark
// of a value when its control is enabled and shows something definite. What stays ambiguous was
// not chosen by the user.
PageTransitionSettings SlideTransitionPane::ReadValuesFromControls() const
{
    PageTransitionSettings aSettings;
    aSettings.SetAllAmbiguous();
    const ListBox& rList = control<ListBox>(LB_SLIDE_TRANSITIONS);
    if (rList.IsEnabled() && rList.GetSelectEntryCount() != 0)
    {
        const OUString aName = rList.GetSelectEntry();
        TransitionPresetPtr pPreset;
        // The preset is looked up by its shown name, and the first one with that name is taken.
        // Position 0 skips the search and leads to the branch that sets no effect.
        if (rList.GetSelectEntryPos() != 0)
            for (const TransitionPresetPtr& p : TransitionPreset::GetTransitionPresetList())
                if (p->getUIName() == aName)
                {
                    pPreset = p;
                    break;
                }
        if (pPreset)
        {
            aSettings.mnType = pPreset->getTransition();
            aSettings.mnSubtype = pPreset->getSubtype();
            aSettings.mbDirection = pPreset->getDirection();
            aSettings.mnFadeColor = pPreset->getFadeColor();
        }
        else
        {
            aSettings.mnType = 0;
            aSettings.mnSubtype = 0;
            aSettings.mbDirection = true;
            aSettings.mnFadeColor = 0;
        }
        aSettings.mbEffectAmbiguous = false;
    }
    const ListBox& rSpeed = control<ListBox>(LB_SPEED);
    if (rSpeed.IsEnabled() && rSpeed.GetSelectEntryCount() != 0 &&
        rSpeed.GetSelectEntryPos() < std::size(SPEED_SECONDS))
    {
        aSettings.mfDuration = SPEED_SECONDS[rSpeed.GetSelectEntryPos()];
        aSettings.mbDurationAmbiguous = false;
    }
    const RadioButton& rOnClick = control<RadioButton>(RB_ADVANCE_ON_MOUSE);
    const RadioButton& rAuto = control<RadioButton>(RB_ADVANCE_AUTO);
    // If neither button is checked, as for slides that differ, the way of advancing stays
    // ambiguous and the time is not read.
    if (rOnClick.IsEnabled() && rAuto.IsEnabled())
    {
        if (rOnClick.IsChecked())
        {
            aSettings.mnPresChange = PRES_CHANGE_ON_CLICK;
            aSettings.mbPresChangeAmbiguous = false;
        }
        else if (rAuto.IsChecked())
        {
            aSettings.mnPresChange = PRES_CHANGE_AUTO;
            aSettings.mbPresChangeAmbiguous = false;
            const MetricField& rTime = control<MetricField>(MF_ADVANCE_AUTO_AFTER);
            if (rTime.IsEnabled())
            {
                aSettings.mnAdvanceTime = sal_Int32(rTime.GetValue());
                aSettings.mbAdvanceTimeAmbiguous = false;
            }
        }
    }
    const ListBox& rSound = control<ListBox>(LB_SOUND);
    if (rSound.IsEnabled() && rSound.GetSelectEntryCount() != 0)
    {
        const sal_uInt16 nPos = rSound.GetSelectEntryPos();
        aSettings.mbStopSound = nPos == SOUND_STOP_PREVIOUS;
        // With two files in maSoundList the positions 3 and 4 are files, and 4 means
        // maSoundList[1]. The lower bound is tested first, because a negative difference would
        // turn into a huge std::size_t.
        const bool bFile = nPos >= TRANSITION_SOUND_FIRST_FILE &&
                           std::size_t(nPos - TRANSITION_SOUND_FIRST_FILE) < maSoundList.size();
        aSettings.mbSoundOn = bFile;
        aSettings.maSoundFile =
            bFile ? maSoundList[nPos - TRANSITION_SOUND_FIRST_FILE] : OUString();
        aSettings.mbSoundAmbiguous = false;
    }
    const CheckBox& rLoop = control<CheckBox>(CB_LOOP_SOUND);
    // The undecided state stands for slides that differ and is left ambiguous.
    if (rLoop.IsEnabled() && rLoop.GetState() != STATE_DONTKNOW)
    {
        aSettings.mbLoopSound = rLoop.IsChecked();
        aSettings.mbLoopSoundAmbiguous = false;
    }
    return aSettings;
}

// Writes one reading of the controls to the given slides. The order matters: the undo actions are
// made while the pages still have their old settings, and the pages are changed after that.
// Without an undo manager or a document the change is still made, but cannot be undone.
void SlideTransitionPane::ApplySettings(const std::vector<QdPage*>& rSlides)
{
    const PageTransitionSettings aSettings = ReadValuesFromControls();
    DrawDocShell* pDocShell = mrBase.GetDocShell();
    UndoManager* pUndo = pDocShell ? pDocShell->GetUndoManager() : nullptr;
    if (pUndo && mpDoc)
    {
        const OUString aComment = QdResId(STR_UNDO_SLIDE_PARAMS).toString();
        pUndo->EnterListAction(aComment, aComment);
        // One group holds an action for each slide, so a single undo takes the change back on the
        // whole selection. AddUndoAction() takes over the group, and nothing here deletes it.
        auto* pGroup = new QdUndoGroup(mpDoc);
        pGroup->SetComment(aComment);
        for (QdPage* pPage : rSlides)
            pGroup->AddAction(new UndoTransition(mpDoc, pPage));
        pUndo->AddUndoAction(pGroup);
        pUndo->LeaveListAction();
    }
    for (QdPage* pPage : rSlides)
        aSettings.ApplyTo(*pPage);
    // a change the document does not know of would be lost on closing without a question
    if (pDocShell)
        pDocShell->SetModified();
}

// The common end of the control handlers. The preview comes after the settings are written,
// because it plays the page as it stands in the document.
void SlideTransitionPane::ApplyToSelectedSlides()
{
    if (mbUpdatingControls)
        return;
    const std::vector<QdPage*> aSlides = GetSelectedSlides();
    if (!aSlides.empty())
        ApplySettings(aSlides);
    const CheckBox& rAuto = control<CheckBox>(CB_AUTO_PREVIEW);
    if (rAuto.IsEnabled() && rAuto.IsChecked())
        PlayCurrentEffect();
}

void SlideTransitionPane::ApplyToAllSlides()
{
    if (!mpDoc || mbUpdatingControls)
        return;
    std::vector<QdPage*> aSlides;
    // Takes in the standard pages alone; notes and handout pages are not touched.
    for (sal_uInt16 n = 0; n < mpDoc->GetQdPageCount(PK_STANDARD); ++n)
        aSlides.push_back(mpDoc->GetQdPage(n, PK_STANDARD));
    if (!aSlides.empty())
        ApplySettings(aSlides);
}

// Previews the main view's page, which need not be one of the slides selected in the sorter. With
// "no transition" chosen there is nothing to play. No selection does not stop it, since the page
// may still have an effect that the list cannot show.
void SlideTransitionPane::PlayCurrentEffect()
{
    const ListBox& rList = control<ListBox>(LB_SLIDE_TRANSITIONS);
    if (rList.GetSelectEntryCount() != 0 && rList.GetSelectEntryPos() == 0)
        return;
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    QdPage* pPage = pMain ? pMain->GetActualPage() : nullptr;
    if (!pPage)
        return;
    const orv::Reference<drawing::XDrawPage> xPage(pPage->getOrvPage(), orv::QUERY);
    // the document's show is made on first demand: a preview may be the first
    if (const rtl::Reference<SlideShow> xShow =
            SlideShow::GetSlideShowOfDocument(mrBase.GetDocument());
        xShow.is())
        xShow->StartPreview(xPage, {}, pMain->GetActiveWindow());
}

IMPL_LINK_NOARG(SlideTransitionPane, TransitionSelected)
{
    // Before applying, so that speed and sound are already enabled when the settings are read.
    // After a change from "no transition" to a preset they would otherwise be passed over.
    UpdateControlState();
    ApplyToSelectedSlides();
    return 0;
}

IMPL_LINK_NOARG(SlideTransitionPane, ApplyHdl)
{
    ApplyToSelectedSlides();
    return 0;
}

IMPL_LINK_NOARG(SlideTransitionPane, SoundSelected)
{
    ListBox& rSound = control<ListBox>(LB_SOUND);
    // SOUND_OTHER is a command and not a sound. The dialog replaces this selection with a file or
    // with the slides' own sound before the settings are read below.
    if (rSound.GetSelectEntryCount() != 0 && rSound.GetSelectEntryPos() == SOUND_OTHER)
        OpenSoundFileDialog();
    UpdateControlState();
    ApplyToSelectedSlides();
    return 0;
}

// Rebuilds maSoundList and the file entries of the list box together. Entry n + 3 has to show
// maSoundList[n], so neither may be changed alone. The selection is not restored here; callers
// choose an entry afterwards.
void SlideTransitionPane::UpdateSoundList()
{
    maSoundList.clear();
    GalleryExplorer::FillObjList(GALLERY_THEME_SOUNDS, maSoundList);
    GalleryExplorer::FillObjList(GALLERY_THEME_USERSOUNDS, maSoundList);
    ListBox& rSound = control<ListBox>(LB_SOUND);
    // Removes from the end down to the three fixed entries, so the positions of those still to be
    // removed do not shift.
    while (rSound.GetEntryCount() > TRANSITION_SOUND_FIRST_FILE)
        rSound.RemoveEntry(rSound.GetEntryCount() - 1);
    for (const OUString& rURL : maSoundList)
        rSound.InsertEntry(transitionSoundName(rURL));
}

// Returns the position in the list box and not the index in maSoundList: a match at index 0 gives
// 3. The comparison ignores ASCII case, so a path that differs just in that finds its entry and is
// not added again. -1 means that the sound is not listed.
sal_Int32 SlideTransitionPane::SoundEntryOf(const OUString& rURL) const
{
    for (std::size_t n = 0; n < maSoundList.size(); ++n)
        if (maSoundList[n].equalsIgnoreAsciiCase(rURL))
            return sal_Int32(n) + TRANSITION_SOUND_FIRST_FILE;
    return -1;
}

// Lets the user pick a file until one is found or added, or the user gives up. A file that the
// list already has is simply selected. On return the list shows either that file or the sound of
// the slides.
void SlideTransitionPane::OpenSoundFileDialog()
{
    ListBox& rSound = control<ListBox>(LB_SOUND);
    if (!rSound.IsEnabled())
        return;
    QdOpenSoundFileDialog aDialog;
    aDialog.SetPath(QvtPathOptions().GetGraphicPath());
    sal_Int32 nEntry = -1;
    OUString aPath;
    // nEntry stays below 0 until a file has its place in the list. Cancelling the dialog or an
    // empty path ends the loop with -1.
    while (nEntry < 0 && aDialog.Execute() == 1 && !(aPath = aDialog.GetPath()).isEmpty())
    {
        nEntry = SoundEntryOf(aPath);
        if (nEntry >= 0)
            break;
        if (GalleryExplorer::InsertURL(GALLERY_THEME_USERSOUNDS, aPath, SGA_FORMAT_SOUND))
        {
            // The new sound is in the gallery now but not in the list, so the list is rebuilt
            // before its position can be looked up.
            UpdateSoundList();
            nEntry = SoundEntryOf(aPath);
            break;
        }
        OUString aText = QdResId(TRANSITION_STR_WARNING_NOSOUNDFILE).toString();
        // The path replaces the first "%" of the message. A text without the mark is shown
        // unchanged.
        if (const sal_Int32 nMark = aText.indexOf('%'); nMark >= 0)
            aText = aText.copy(0, nMark) + aPath + aText.copy(nMark + 1);
        if (WarningBox(nullptr, WB_RETRY_CANCEL | WB_DEF_RETRY, aText).Execute() != RET_RETRY)
            break;
    }
    if (nEntry < 0)
    {
        // No valid file: the list shows the slides' sound again.
        UpdateControls();
        return;
    }
    rSound.SelectEntryPos(sal_uInt16(nEntry));
}

IMPL_LINK_NOARG(SlideTransitionPane, AdvanceToggled)
{
    // Enables or disables the time field first, because the time is read just when the field is
    // enabled.
    UpdateControlState();
    ApplyToSelectedSlides();
    return 0;
}

IMPL_LINK_NOARG(SlideTransitionPane, ApplyToAllHdl)
{
    ApplyToAllSlides();
    return 0;
}

IMPL_LINK_NOARG(SlideTransitionPane, PlayHdl)
{
    PlayCurrentEffect();
    return 0;
}

IMPL_LINK_NOARG(SlideTransitionPane, SlideShowHdl)
{
    // Sent asynchronously, so this handler returns before the show starts.
    if (QfxViewFrame* pFrame = mrBase.GetViewFrame())
        pFrame->GetDispatcher()->Execute(SID_PRESENTATION, QFX_CALLMODE_ASYNCHRON);
    return 0;
}

IMPL_LINK_NOARG(SlideTransitionPane, AutoPreviewHdl)
{
    // Stores the choice in the options, where UpdateControls() reads it again. Without this the
    // next change of selection would set the box back.
    if (QdOptions* pOptions = transitionPresentationOptions())
        pOptions->SetPreviewTransitions(control<CheckBox>(CB_AUTO_PREVIEW).IsChecked());
    return 0;
}

// Keeps the controls in step with the views: a new selection, another page or a removed main view
// fills them again.
IMPL_LINK(SlideTransitionPane, EventHdl, tools::EventMultiplexerEvent*, pEvent)
{
    if (!pEvent)
        return 0;
    switch (pEvent->meEventId)
    {
    case tools::EventMultiplexerEvent::EventEditViewSelection:
    case tools::EventMultiplexerEvent::EventSlideSorterSelection:
    case tools::EventMultiplexerEvent::EventCurrentPage:
    case tools::EventMultiplexerEvent::EventMainViewRemoved:
        UpdateControls();
        break;
    case tools::EventMultiplexerEvent::EventMainViewAdded:
        mbMainViewChangePending = true;
        break;
    case tools::EventMultiplexerEvent::EventConfigurationUpdated:
        mbMainViewChangePending = false;
        // UpdateControls() waits until the configuration is complete and a main view is there to
        // ask.
        if (mrBase.GetMainViewShell())
            UpdateControls();
        break;
    default:
        break;
    }
    return 0;
}

// Promises: every control inside the pane's width, at least the minimum size; from the bottom up
// the preview box, the buttons, the advance and option rows, and the transition list takes the
// height that is left (never a negative one).
void SlideTransitionPane::UpdateLayout()
{
    const Size aPane = GetSizePixel();
    // A pane smaller than the minimum is laid out for the minimum, and what goes beyond the window
    // is cut off.
    const long W = std::max(aPane.Width(), maMinSize.Width());
    const long H = std::max(aPane.Height(), maMinSize.Height());
    // Distances are given in units of the application font, so they grow with it; the results are
    // pixels.
    const Point aGap = LogicToPixel(Point(3, 3), MapMode(MAP_APPFONT));
    const long m = aGap.X(), g = aGap.Y();
    const long u8 = LogicToPixel(Point(8, 0), MapMode(MAP_APPFONT)).X();
    const long u12 = LogicToPixel(Point(12, 0), MapMode(MAP_APPFONT)).X();
    const long u32 = LogicToPixel(Point(32, 0), MapMode(MAP_APPFONT)).X();
    // The width between the two margins: a pane 200 wide with m = 6 leaves w = 188.
    const long w = W - 2 * m;
    const auto place = [](Window& rWin, long x, long y, long nW, long nH)
    { rWin.SetPosSizePixel(Point(x, y), Size(std::max(0L, nW), std::max(0L, nH))); };
    // Heights are read from the controls and handed back unchanged by place(), so repeated layouts
    // do not alter them. The transition list is the exception and gets a computed height.
    const auto height = [](Window& rWin) { return rWin.GetSizePixel().Height(); };
    const auto optimal = [](Control& rCtrl, long nWidth) { return rCtrl.GetOptimalSize(nWidth); };

    // The top edge of what was placed last. A row first subtracts its height and gap from y and is
    // then placed there, so the order of the blocks below is their order on the pane from the
    // bottom up.
    long y = H - g;
    CheckBox& rAuto = control<CheckBox>(CB_AUTO_PREVIEW);
    y -= height(rAuto);
    place(rAuto, m, y, w, height(rAuto));
    FixedLine& rSep2 = control<FixedLine>(FL_EMPTY2);
    y -= height(rSep2);
    place(rSep2, m, y, w, height(rSep2));

    PushButton& rPlay = control<PushButton>(PB_PLAY);
    PushButton& rShow = control<PushButton>(PB_SLIDE_SHOW);
    const long wPlay = optimal(rPlay, 0).Width() + u12, wShow = optimal(rShow, 0).Width() + u12;
    const long hButton = height(rPlay);
    y -= hButton + g;
    // With w = 188 and m = 6, widths of 70 and 100 need 176 and share a row, while 70 and 120 need
    // 196 and are stacked.
    if (wPlay + wShow + m <= w)
    {
        place(rPlay, m, y, wPlay, hButton);
        place(rShow, m + wPlay + m, y, wShow, hButton);
    }
    else
    {
        // The show button is placed first because the layout goes upwards: this puts the play
        // button above it.
        place(rShow, m, y, wShow, hButton);
        y -= hButton + g;
        place(rPlay, m, y, wPlay, hButton);
    }
    PushButton& rAll = control<PushButton>(PB_APPLY_TO_ALL);
    y -= hButton + g;
    place(rAll, m, y, std::min(w, optimal(rAll, w).Width() + u12), hButton);
    FixedLine& rSep1 = control<FixedLine>(FL_EMPTY1);
    y -= height(rSep1) + g;
    place(rSep1, m, y, w, height(rSep1));

    RadioButton& rAutoAdvance = control<RadioButton>(RB_ADVANCE_AUTO);
    MetricField& rTime = control<MetricField>(MF_ADVANCE_AUTO_AFTER);
    const long wRadio = optimal(rAutoAdvance, 0).Width();
    const long hField = height(rTime);
    // the radio buttons take the width they may have: their measured width leaves out the mark
    if (wRadio + m + u32 <= w)
    {
        y -= std::max(hField, height(rAutoAdvance)) + g;
        place(rAutoAdvance, m, y, w - m - u32, height(rAutoAdvance));
        place(rTime, m + w - u32, y, u32, hField);
    }
    else
    {
        y -= hField + g;
        place(rTime, m + u8, y, u32, hField);
        y -= height(rAutoAdvance);
        place(rAutoAdvance, m, y, w, height(rAutoAdvance));
    }
    RadioButton& rOnClick = control<RadioButton>(RB_ADVANCE_ON_MOUSE);
    y -= height(rOnClick) + g;
    place(rOnClick, m, y, w, height(rOnClick));
    FixedLine& rAdvance = control<FixedLine>(FL_ADVANCE_SLIDE);
    y -= height(rAdvance) + g;
    place(rAdvance, m, y, w, height(rAdvance));

    FixedText& rSpeedLabel = control<FixedText>(FT_SPEED);
    FixedText& rSoundLabel = control<FixedText>(FT_SOUND);
    const long nLabel =
        std::max(optimal(rSpeedLabel, 0).Width(), optimal(rSoundLabel, 0).Width()) + 2 * m;
    // One decision for both rows, made with the wider label, so that the sound and speed boxes
    // line up with each other.
    const bool bAbove = u32 + nLabel + m > w;
    CheckBox& rLoop = control<CheckBox>(CB_LOOP_SOUND);
    y -= height(rLoop) + g;
    place(rLoop, m, y, w, height(rLoop));
    const auto row = [&](FixedText& rLabel, ListBox& rBox)
    {
        const long hBox = height(rBox);
        const long hLabel = optimal(rLabel, 0).Height();
        if (bAbove)
        {
            y -= hBox + g;
            place(rBox, m + u8, y, std::max(u32, w - u8), hBox);
            y -= hLabel;
            place(rLabel, m, y, w, hLabel);
        }
        else
        {
            y -= hBox + g;
            place(rBox, m + nLabel, y, std::max(u32, w - nLabel), hBox);
            // Centres the label on its box: a box 24 high and a label 16 high put the label 4
            // pixels lower than the box.
            place(rLabel, m, y + (hBox - hLabel) / 2, nLabel, hLabel);
        }
    };
    // Sound before speed, which places speed above sound on the pane.
    row(rSoundLabel, control<ListBox>(LB_SOUND));
    row(rSpeedLabel, control<ListBox>(LB_SPEED));
    FixedLine& rModify = control<FixedLine>(FL_MODIFY_TRANSITION);
    y -= height(rModify) + g;
    place(rModify, m, y, w, height(rModify));

    FixedLine& rTop = control<FixedLine>(FL_APPLY_TRANSITION);
    // Placed from the top edge, unlike the rows so far; the transition list fills the space
    // between the two.
    place(rTop, m, g, w, height(rTop));
    const long nTop = g + height(rTop) + g;
    // With y = 200, g = 6 and a heading 16 high, nTop is 28 and the list gets 200 - 6 - 28 = 166.
    // If the rows below leave no room the difference is negative, and place() makes it 0.
    place(control<ListBox>(LB_SLIDE_TRANSITIONS), m, nTop, w, y - g - nTop);
}
} // namespace qd
