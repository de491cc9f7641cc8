// The slide transition pane: the transition, speed, sound and advance of the selected slides,
// written to them at once as one undo step; buttons apply the settings to all slides, play the
// transition and start the show. A setting the selected slides disagree on shows no value and
// is left as it is on each slide.
#pragma once

#include <animations/transitionpreset.hxx>
#include <animpane/panetheme.hxx>

#include <basetools/link.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/timer.hxx>

#include <map>
#include <memory>
#include <vector>

class QdDrawDocument;
class QdPage;

namespace qd
{
namespace tools
{
class EventMultiplexerEvent;
}
class ViewShellBase;

/** The slides a pane's change goes to: the slide sorter's selection, or without one the slide
    the main view shows (none for a master or notes page). */
std::vector<QdPage*> SlidesToChange(ViewShellBase& rBase);

class SlideTransitionPane : public Control
{
public:
    /** Local ids of the pane's controls. */
    enum : sal_uInt16
    {
        FL_APPLY_TRANSITION = 1,
        LB_SLIDE_TRANSITIONS = 2,
        FL_MODIFY_TRANSITION = 3,
        FT_SPEED = 4,
        LB_SPEED = 5,
        FT_SOUND = 6,
        LB_SOUND = 7,
        CB_LOOP_SOUND = 8,
        FL_ADVANCE_SLIDE = 9,
        RB_ADVANCE_ON_MOUSE = 10,
        RB_ADVANCE_AUTO = 11,
        MF_ADVANCE_AUTO_AFTER = 12,
        FL_EMPTY1 = 13,
        PB_APPLY_TO_ALL = 14,
        PB_PLAY = 15,
        PB_SLIDE_SHOW = 16,
        FL_EMPTY2 = 17,
        CB_AUTO_PREVIEW = 18
    };
    /** The sound list's fixed entries; the gallery's sounds would follow them. */
    enum : sal_uInt16
    {
        SOUND_NONE = 0,
        SOUND_STOP_PREVIOUS = 1,
        SOUND_OTHER = 2
    };

    SlideTransitionPane(::Window* pParent, ViewShellBase& rBase, const Size& rMinSize,
                        QdDrawDocument* pDoc);
    ~SlideTransitionPane() override;

    void Resize() override;

    /** The slide sorter's selection, else the main view's current page. */
    std::vector<QdPage*> GetSelectedSlides() const;
    /** Fills the controls from the selected slides. */
    void UpdateControls();
    void UpdateControlState();
    /** The settings the enabled controls show; the others are ambiguous. */
    PageTransitionSettings ReadValuesFromControls() const;
    void ApplyToSelectedSlides();
    void ApplyToAllSlides();
    void PlayCurrentEffect();
    /** The list of transitions from the presets (done by the late-initialisation timer). */
    void FillTransitionList();

private:
    template <class T> T& control(sal_uInt16 nId) const;
    void UpdateLayout();
    void ApplySettings(const std::vector<QdPage*>& rSlides);
    /** The sound files of the gallery's sound themes, listed after the fixed entries. */
    void UpdateSoundList();
    /** Entry 3 + the file's position, or -1 when the file is not listed. */
    sal_Int32 SoundEntryOf(const rtl::OUString& rURL) const;
    /** The sound file dialog; the chosen file joins the user's sounds and is selected. */
    void OpenSoundFileDialog();
    DECL_LINK(TransitionSelected, void*);
    DECL_LINK(ApplyHdl, void*);
    DECL_LINK(SoundSelected, void*);
    DECL_LINK(AdvanceToggled, void*);
    DECL_LINK(ApplyToAllHdl, void*);
    DECL_LINK(PlayHdl, void*);
    DECL_LINK(SlideShowHdl, void*);
    DECL_LINK(AutoPreviewHdl, void*);
    DECL_LINK(EventHdl, tools::EventMultiplexerEvent*);
    DECL_LINK(LateInitHdl, void*);
    DECL_LINK(ThemeChangedHdl, void*);

    ViewShellBase& mrBase;
    QdDrawDocument* mpDoc;
    Size maMinSize;
    std::vector<rtl::OUString> maSoundList;
    bool mbHasSelection = false;
    bool mbUpdatingControls = false;
    bool mbMainViewChangePending = false;
    bool mbFilled = false;
    // the preset's place in the preset list to its entry in the transition list minus one
    std::map<sal_uInt16, sal_uInt16> maPresetMap;
    Timer maLateInitTimer;
    std::unique_ptr<PaneTheme> mpTheme;
};
} // namespace qd
