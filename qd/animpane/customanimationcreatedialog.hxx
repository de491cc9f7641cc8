// The dialog that picks a preset for new or changed effects: the presets of one class at a
// time (entrance, emphasis, exit, motion paths, misc), grouped by their categories, and the
// speed; among the motion paths also a path the person draws.
#pragma once

#include <animations/customanimationpreset.hxx>

#include <basetools/link.hxx>
#include <guikit/dialog.hxx>

#include <functional>
#include <vector>

class CheckBox;
class ComboBox;
class ListBox;

namespace qd
{
/** The five speeds of the speed boxes, slowest first, in seconds. */
inline constexpr double DURATIONS[] = {5.0, 3.0, 2.0, 1.0, 0.5};
/** Appends the five speeds' texts. */
void FillDurationComboBox(ComboBox& rBox);
/** The entry of the duration, or -1 when it is none of the five. */
sal_Int32 DurationEntry(double fDuration);

class CustomAnimationCreateDialog : public Dialog
{
public:
    /** Local ids of the dialog's resource. */
    enum : sal_uInt16
    {
        FT_CLASS = 1,
        LB_CLASS = 2,
        FT_EFFECT = 3,
        LB_EFFECTS = 4,
        FT_SPEED = 5,
        CB_SPEED = 6,
        BTN_OK = 7,
        BTN_CANCEL = 8,
        CB_PREVIEW = 9
    };
    /** The classes in the order of the class list. */
    enum Category : sal_uInt16
    {
        ENTRANCE = 0,
        EMPHASIS = 1,
        EXIT = 2,
        MOTIONPATH = 3,
        MISCEFFECTS = 4
    };

    /** Plays a preset at a length on the targets the dialog chooses for. */
    using Previewer = std::function<void(const CustomAnimationPresetPtr&, double)>;

    /** Shows the class of the preset (entrance when none) with the preset selected; without
        text the presets that animate text only are left out. While automatic preview is
        checked, each preset the person selects is played through the previewer. */
    CustomAnimationCreateDialog(::Window* pParent, const CustomAnimationPresets& rPresets,
                                bool bHasText, const rtl::OUString& rPresetId, double fDuration,
                                Previewer aPreviewer = {});
    ~CustomAnimationCreateDialog() override;

    /** The preset of the selected row; empty for a heading row or none. */
    CustomAnimationPresetPtr GetSelectedPreset() const;
    double GetSelectedDuration() const;
    /** The path the person is to draw: 1 curve, 2 polygon, 3 freeform line, 0 none (a preset
        or a heading is selected). */
    sal_Int32 GetSelectedPathKind() const;

    ListBox& GetClassList() const { return *mpClassList; }
    ListBox& GetEffectList() const { return *mpEffectList; }
    ComboBox& GetSpeedBox() const { return *mpSpeedBox; }
    CheckBox& GetPreviewBox() const { return *mpPreviewBox; }
    /** Shows the presets of the class. */
    void SelectCategory(Category eCategory);

private:
    const PresetCategoryList& CategoryList(Category eCategory) const;
    DECL_LINK(ClassHdl, void*);
    DECL_LINK(EffectHdl, void*);
    // a preset the person selects, played when automatic preview is on
    DECL_LINK(EffectSelectHdl, void*);
    // a preset double-clicked is chosen, as OK chooses it
    DECL_LINK(EffectChosenHdl, void*);

    const CustomAnimationPresets& mrPresets;
    bool mbHasText;
    ListBox* mpClassList;
    ListBox* mpEffectList;
    ComboBox* mpSpeedBox;
    CheckBox* mpPreviewBox;
    Previewer maPreviewer;
    // the preset of each row of the effect list; empty for the category headings and the
    // rows of paths drawn by the person
    std::vector<CustomAnimationPresetPtr> maRows;
    // the path kind of each row: 1 to 3 for the drawn paths' rows, else 0
    std::vector<sal_Int32> maPathKinds;
};
} // namespace qd
