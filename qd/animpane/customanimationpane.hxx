// The custom animation pane: adds effects to the shapes marked in the main view, changes their
// preset, start and speed, removes and reorders them, previews them and starts the show. The
// list in its middle shows the current slide's effects; the marked shapes and the list's
// selection follow each other.
#pragma once

#include <shapekit/xtable.hxx>
#include <animpane/customanimationlist.hxx>
#include <animpane/panetheme.hxx>

#include <animations/customanimationeffect.hxx>

#include <basetools/link.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/timer.hxx>
#include <orv/Any.hxx>

#include <memory>
#include <vector>

class CheckBox;
class ComboBox;
class FixedLine;
class FixedText;
class ListBox;
class PushButton;
class QdPage;

namespace qd
{
namespace tools
{
class EventMultiplexerEvent;
}
class CustomAnimationPreset;
class CustomAnimationPresets;
class EffectPropertySet;
class MotionPathTag;
class PropertyControl;
class ViewShellBase;

/** One more than the deepest numbering level of the shape's paragraphs; 0 without text. */
sal_Int32
GetMaxParagraphDepth(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape);
/** Whether the shape shows more than its text (a text box without fill and line does not). */
bool HasVisibleShape(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape);

class CustomAnimationPane : public Control, public ICustomAnimationListController
{
public:
    /** Local ids of the pane's controls; 14 is the list, made by the pane itself. */
    enum : sal_uInt16
    {
        FL_EFFECT = 1,
        PB_ADD_EFFECT = 2,
        PB_CHANGE_EFFECT = 3,
        PB_REMOVE_EFFECT = 4,
        FL_MODIFY = 5,
        FT_START = 6,
        LB_START = 7,
        FT_PROPERTY = 8,
        PROPERTY_CONTROL = 9,
        PB_PROPERTY_MORE = 10,
        FT_SPEED = 12,
        CB_SPEED = 13,
        CT_CUSTOM_ANIMATION_LIST = 14,
        FT_CHANGE_ORDER = 15,
        PB_MOVE_UP = 16,
        PB_MOVE_DOWN = 17,
        FL_SEPARATOR1 = 18,
        PB_PLAY = 19,
        PB_SLIDE_SHOW = 20,
        FL_SEPARATOR2 = 21,
        CB_AUTOPREVIEW = 22
    };

    CustomAnimationPane(::Window* pParent, ViewShellBase& rBase, const Size& rMinSize);
    ~CustomAnimationPane() override;

    void Resize() override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void StateChanged(StateChangedType nType) override;

    void SelectionChanged() override;
    void EntryDoubleClicked() override;
    void ContextMenuAction(sal_uInt16 nCommand) override;

    /** Enables and fills the controls from the selected effects and the view. */
    void UpdateControls();
    /** Places the controls in the pane's size (at least the minimum size). */
    void UpdateLayout();

    void AddOrChangeEffects(bool bAdd);
    /** Starts the drawing tool of the path kind (1 curve, 2 polygon, 3 freeform line), whose
        path becomes the targets' motion path of the duration. */
    void CreateMotionPath(sal_Int32 nPathKind,
                          const std::vector<com::tav::quor::orv::Any>& rTargets, double fDuration);
    void RemoveSelectedEffects();
    /** Every selected effect starts so (1 on click, 2 with previous, 3 after previous). */
    void SetStart(sal_Int16 nNodeType);
    void MoveSelectedEffects(bool bEarlier);
    /** Plays copies of the selected effects in place when forced or when automatic preview is
        checked; nothing without a selection. */
    void Preview(bool bForced);
    /** Plays the preset on the targets at the length, each after the first with the one
        before, as the create dialog would add them. */
    void PreviewPreset(const std::shared_ptr<CustomAnimationPreset>& pPreset,
                       const std::vector<com::tav::quor::orv::Any>& rTargets, double fDuration);
    /** Ends a preview of effects that plays on the slide; a running show goes on. */
    void StopPreview();
    /** Plays the node under a timing root of its own on the current slide. */
    void PreviewNode(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode);

    /** The effect's value of the property type (the preset's variant, a colour, a font, a
        size ...); void for a type without a value. */
    static com::tav::quor::orv::Any GetPropertyValue(sal_Int32 nType,
                                                     const CustomAnimationEffectPtr& pEffect);
    /** True when the effect changed. */
    bool SetPropertyValue(sal_Int32 nType, const CustomAnimationEffectPtr& pEffect,
                          const com::tav::quor::orv::Any& rValue);
    /** The settings of the selected effects, ambiguous where they differ. */
    std::unique_ptr<EffectPropertySet> CreateSelectionPropertySet();
    /** Applies the result's direct values to the selected effects; rOld is the set the
        dialog was given. */
    void ApplyPropertySet(const EffectPropertySet& rResult, const EffectPropertySet& rOld);
    /** The effect options dialog on the page (0 for its first); OK applies it as one undo
        step. */
    void ShowEffectOptions(sal_uInt16 nPage);
    /** One tag on the main view per motion path effect of the current slide; tags of
        effects that went are disposed. */
    void UpdateMotionPathTags();
    const std::vector<std::shared_ptr<MotionPathTag>>& GetMotionPathTags() const
    {
        return maMotionPathTags;
    }
    /** The tag's drawn path becomes its effect's path, as one undo step. */
    void UpdatePathFromTag(MotionPathTag& rTag);
    /** The effect goes from its sequence, as one undo step. */
    void RemoveEffect(const CustomAnimationEffectPtr& pEffect);
    PropertyControl& GetPropertyControl() const { return *mpPropertyControl; }
    sal_Int32 GetPropertyType() const { return mnPropertyType; }

    /** The list selection as the pane last heard it. */
    const EffectSequence& GetListSelection() const { return maListSelection; }
    CustomAnimationList& GetList() const { return *mpCustomAnimationList; }
    const MainSequencePtr& GetMainSequence() const { return mpMainSequence; }
    /** The presets, loaded when the start-up timer has not yet fired. */
    const CustomAnimationPresets& GetPresets();
    /** The view's selection is read anew and the list selects its effects. */
    void SyncViewSelection();
    /** The pane follows the page the main view shows. */
    void SyncCurrentPage();

private:
    template <class T> T& control(sal_uInt16 nId) const;
    void SetControlsEnabled(std::initializer_list<sal_uInt16> aIds, bool bEnable);
    void UpdateSelectedEffectControls(const CustomAnimationEffectPtr& pEffect);
    /** Whether several effects are selected through one collapsed group row of the list. */
    bool IsSelectionOneCollapsedRow() const;
    void UpdateMoveButtons(size_t nSelected);
    bool IsAddAllowed() const;
    /** The document's colour table, which the colour boxes offer; null without a document. */
    const XColorTable* GetPalette() const;
    std::vector<com::tav::quor::orv::Any> ReadViewTargets(bool& rHasText);
    void AddUndo();
    void SetModified();
    void MarkSelectedShapes();
    void StartListHdl();
    void SpeedHdl();
    QdPage* MainViewPage() const;
    void UpdatePropertyRow(const CustomAnimationEffectPtr& pEffect);
    void AddEffectProperties(EffectPropertySet& rSet, const CustomAnimationEffectPtr& pEffect,
                             sal_Int32& rMaxParaDepth);
    bool ApplyTiming(const EffectPropertySet& rResult, const CustomAnimationEffectPtr& pEffect);
    bool ApplyEffectSettings(const EffectPropertySet& rResult, const EffectPropertySet& rOld,
                             const CustomAnimationEffectPtr& pEffect);
    static bool ApplySound(const EffectPropertySet& rResult,
                           const CustomAnimationEffectPtr& pEffect);
    bool ApplyTextGrouping(const EffectPropertySet& rResult);
    DECL_LINK(ControlHdl, Control*);
    DECL_LINK(PropertyHdl, void*);
    DECL_LINK(EventHdl, tools::EventMultiplexerEvent*);
    DECL_LINK(StartupTimerHdl, void*);
    DECL_LINK(ThemeChangedHdl, void*);

    ViewShellBase& mrBase;
    const CustomAnimationPresets* mpPresets = nullptr;
    CustomAnimationList* mpCustomAnimationList = nullptr;
    PropertyControl* mpPropertyControl = nullptr;
    sal_Int32 mnPropertyType = 0;
    rtl::OUString maStrModify;
    rtl::OUString maStrProperty;
    Size maMinSize;
    EffectSequence maListSelection;
    com::tav::quor::orv::Any maViewSelection;
    MainSequencePtr mpMainSequence;
    QdPage* mpCurrentPage = nullptr;
    bool mbHasView = false;
    bool mbListening = false;
    Timer maStartupTimer;
    std::unique_ptr<PaneTheme> mpTheme;
    bool mbForwardingKey = false;
    std::vector<std::shared_ptr<MotionPathTag>> maMotionPathTags;
    void DisposeMotionPathTags();
    // non-zero while the pane marks shapes itself: their selection event does not echo back
    sal_Int32 mnSelectionLock = 0;
};
} // namespace qd
