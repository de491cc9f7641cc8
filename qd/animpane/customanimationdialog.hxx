// The effect options dialog: the settings of the selected effects on an effect tab, a timing
// tab and, when every selected effect animates text, a text animation tab. It shows an input
// property set and writes what the user changed into a result set.
#pragma once

#include <animpane/effectpropertyset.hxx>

#include <basetools/link.hxx>
#include <shapekit/xtable.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <guikit/dialog.hxx>
#include <guikit/tabctrl.hxx>

#include <memory>
#include <vector>

class CheckBox;
class ComboBox;
class FixedLine;
class FixedText;
class ListBox;
class MetricField;
class PushButton;
class RadioButton;

namespace qd
{
class PropertyControl;

/** The tab pages' ids in the dialog's tab control. */
enum EffectOptionsPage : sal_uInt16
{
    RID_TP_CUSTOMANIMATION_EFFECT = 20871,
    RID_TP_CUSTOMANIMATION_DURATION = 20872,
    RID_TP_CUSTOMANIMATION_TEXT = 20873
};

/** Appends the repeat entries: none, five counts, until the next click, until the end of the
    slide. */
void FillRepeatComboBox(ComboBox& rBox);
/** Makes the page's controls from its resource. */
void BuildEffectOptionsPage(TabPage& rPage, sal_uInt16 nResId);
/** Finds a control of a page by its local id; a missing one is a resource fault. */
template <class T> T& EffectOptionsControl(const ::Window& rPage, sal_uInt16 nId);

/** The effect itself: the preset's property, smooth start and end, the sound, the after
    effect and how text is animated. */
class CustomAnimationEffectTabPage : public TabPage
{
public:
    enum : sal_uInt16
    {
        FL_SETTINGS = 1,
        FT_PROPERTY_1 = 2,
        LB_PROPERTY_1 = 3,
        FT_PROPERTY_2 = 4,
        LB_PROPERTY_2 = 5,
        CB_SMOOTH_START = 6,
        CB_SMOOTH_END = 7,
        CB_AUTORESTART = 8,
        FL_ENHANCEMENTS = 9,
        FT_SOUND = 10,
        LB_SOUND = 11,
        PB_SOUND_PREVIEW = 12,
        FT_AFTER_EFFECT = 13,
        LB_AFTER_EFFECT = 14,
        FT_DIMCOLOR = 15,
        LB_DIMCOLOR = 16,
        FT_TEXTANIM = 17,
        LB_TEXTANIM = 18,
        MF_TEXT_DELAY = 19,
        FT_TEXT_DELAY = 20
    };
    /** The after-effect list's entries. */
    enum AfterEffect : sal_uInt16
    {
        AFTER_NONE = 0,
        AFTER_DIM = 1,
        AFTER_HIDE = 2,
        AFTER_HIDE_ON_NEXT = 3
    };

    CustomAnimationEffectTabPage(::Window* pParent, const EffectPropertySet& rSet,
                                 const XColorTable* pPalette = nullptr);
    ~CustomAnimationEffectTabPage() override;

    void Update(EffectPropertySet& rResult) const;
    PropertyControl& GetPropertyControl() const { return *mpProperty; }
    /** The sound files of the list, entry i + 2 for URL i. */
    const std::vector<rtl::OUString>& GetSoundURLs() const { return maSoundList; }
    /** The player of the sound the play button started, empty when none. */
    const com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer>& GetSoundPlayer() const
    {
        return mxPlayer;
    }
    /** The entry of the URL (ASCII case ignored), or -1. */
    sal_Int32 GetSoundPos(const rtl::OUString& rURL) const;

private:
    void LayoutSettings(const EffectPropertySet& rSet);
    void ReadAfterEffect(const EffectPropertySet& rSet);
    void ReadText(const EffectPropertySet& rSet);
    void ReadSound(const EffectPropertySet& rSet);
    void FillSoundListBox();
    void ClearSoundListBox();
    void OpenSoundFileDialog();
    /** Plays the chosen sound file from its start; says so when it cannot be played. */
    void PlaySound();
    void StopSound();
    void UpdateControlStates();
    DECL_LINK(ControlHdl, Control*);

    std::vector<rtl::OUString> maSoundList;
    com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer> mxPlayer;
    bool mbHasText = false;
    const EffectPropertySet& mrSet;
    const XColorTable* mpPalette; // the document's colours; null: a fixed table
    PropertyControl* mpProperty = nullptr;
    std::vector<sal_Int32> maDimColors;
};

/** When and how long: start, delay, speed, repeat, rewind and the trigger. */
class CustomAnimationDurationTabPage : public TabPage
{
public:
    enum : sal_uInt16
    {
        FT_START = 1,
        LB_START = 2,
        FT_START_DELAY = 3,
        MF_START_DELAY = 4,
        FT_DURATION = 5,
        CB_DURATION = 6,
        FT_REPEAT = 7,
        CB_REPEAT = 8,
        CB_REWIND = 9,
        FL_TRIGGER = 10,
        RB_CLICKSEQUENCE = 11,
        RB_INTERACTIVE = 12,
        LB_TRIGGER = 13
    };
    /** The repeat box's entries past the counts. */
    enum RepeatEntry : sal_uInt16
    {
        REPEAT_NONE = 0,
        REPEAT_UNTIL_NEXT_CLICK = 6,
        REPEAT_UNTIL_END_OF_SLIDE = 7
    };

    CustomAnimationDurationTabPage(::Window* pParent, const EffectPropertySet& rSet);
    ~CustomAnimationDurationTabPage() override;

    void Update(EffectPropertySet& rResult) const;

private:
    void ReadRepeat(const EffectPropertySet& rSet);
    void FillTriggerList(const EffectPropertySet& rSet);
    void UpdateRepeatAndEnd(EffectPropertySet& rResult) const;
    void UpdateTrigger(EffectPropertySet& rResult) const;
    DECL_LINK(ControlHdl, Control*);

    const EffectPropertySet& mrSet;
};

/** How the text of the shapes is grouped. */
class CustomAnimationTextAnimTabPage : public TabPage
{
public:
    enum : sal_uInt16
    {
        FT_GROUP_TEXT = 1,
        LB_GROUP_TEXT = 2,
        CB_GROUP_AUTO = 3,
        MF_GROUP_AUTO = 4,
        CB_ANIMATE_FORM = 5,
        CB_REVERSE = 6
    };

    CustomAnimationTextAnimTabPage(::Window* pParent, const EffectPropertySet& rSet);
    void Update(EffectPropertySet& rResult) const;

private:
    void UpdateControlStates();
    DECL_LINK(SelectHdl, void*);

    const EffectPropertySet& mrSet;
    bool mbHasVisibleShapes = true;
};

class CustomAnimationDialog : public TabDialog
{
public:
    enum : sal_uInt16
    {
        TAB_CONTROL = 1,
        BTN_OK = 2,
        BTN_CANCEL = 3,
        BTN_HELP = 4
    };

    /** The dialog takes the set; page 0 shows the first tab. Colours are offered from the
        palette (the document's colour table), or from a fixed table without one. */
    CustomAnimationDialog(::Window* pParent, std::unique_ptr<EffectPropertySet> pSet,
                          sal_uInt16 nPage, const XColorTable* pPalette = nullptr);
    ~CustomAnimationDialog() override;

    /** A set of every handle with its default. */
    static std::unique_ptr<EffectPropertySet> CreateDefaultSet();
    /** The handles the user changed, made anew on each call; the dialog owns it. */
    EffectPropertySet& GetResultSet();
    const EffectPropertySet& GetInputSet() const { return *mpSet; }

    CustomAnimationEffectTabPage& GetEffectPage() const { return *mpEffectTab; }
    CustomAnimationDurationTabPage& GetDurationPage() const { return *mpDurationTab; }
    /** None unless every selected effect animates text. */
    CustomAnimationTextAnimTabPage* GetTextAnimPage() const { return mpTextAnimTab; }

private:
    std::unique_ptr<EffectPropertySet> mpSet;
    std::unique_ptr<EffectPropertySet> mpResultSet;
    CustomAnimationEffectTabPage* mpEffectTab = nullptr;
    CustomAnimationDurationTabPage* mpDurationTab = nullptr;
    CustomAnimationTextAnimTabPage* mpTextAnimTab = nullptr;
};
} // namespace qd
