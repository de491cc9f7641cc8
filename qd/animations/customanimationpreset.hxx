// The catalogue of custom animation effect presets: entrance, emphasis, exit, motion path and
// other effects a shape can be given. Each preset is known by its id and has one node tree per
// variant (subtype), read from the effect files the configuration names; an effect of the
// preset gets a copy of that tree.
#pragma once

#include <animations/customanimationeffect.hxx>

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <memory>
#include <vector>

namespace qd
{
class CustomAnimationPreset
{
public:
    /** A preset whose first variant is the effect; id, property list, class, duration, default
        subtype and the text-only mark come from it. */
    explicit CustomAnimationPreset(const CustomAnimationEffectPtr& pEffect);

    /** The effect becomes the variant of its subtype; a later one of the same subtype replaces
        the earlier one. The other values of the preset stay. */
    void AddVariant(const CustomAnimationEffectPtr& pEffect);

    /** A deep copy of the variant's node; an empty subtype is the default one. Empty for a
        subtype the preset does not have. */
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
    CreateNode(const rtl::OUString& rSubtype) const;
    /** CreateNode for an effect of its own: without the marks only the catalogue reads
        (text-only, the property list). */
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
    CreateEffectNode(const rtl::OUString& rSubtype) const;

    /** The subtypes; empty when the preset has fewer than two variants. */
    std::vector<rtl::OUString> GetVariants() const;
    /** The items of the property list, separated by ";". */
    std::vector<rtl::OUString> GetPropertyNames() const;
    /** Whether one item of the property list is the name, exactly. */
    bool HasPropertyName(const rtl::OUString& rName) const;

    const rtl::OUString& GetPresetId() const { return maPresetId; }
    const rtl::OUString& GetPropertyList() const { return maPropertyList; }
    sal_Int16 GetPresetClass() const { return mnPresetClass; }
    const rtl::OUString& GetLabel() const { return maLabel; }
    void SetLabel(const rtl::OUString& rLabel) { maLabel = rLabel; }
    const rtl::OUString& GetDefaultSubtype() const { return maDefaultSubtype; }
    double GetDuration() const { return mfDuration; }
    bool IsTextOnly() const { return mbTextOnly; }

private:
    rtl::OUString maPresetId;
    rtl::OUString maPropertyList;
    sal_Int16 mnPresetClass;
    rtl::OUString maLabel;
    rtl::OUString maDefaultSubtype;
    double mfDuration;
    bool mbTextOnly;
    std::map<rtl::OUString, CustomAnimationEffectPtr> maVariants;
};

typedef std::shared_ptr<CustomAnimationPreset> CustomAnimationPresetPtr;
typedef std::vector<CustomAnimationPresetPtr> EffectDescriptorList;

struct PresetCategory
{
    rtl::OUString maLabel;
    EffectDescriptorList maEffects;
};
typedef std::shared_ptr<PresetCategory> PresetCategoryPtr;
typedef std::vector<PresetCategoryPtr> PresetCategoryList;

class CustomAnimationPresets
{
public:
    /** An empty catalogue; GetInstance loads its own. */
    CustomAnimationPresets() = default;
    virtual ~CustomAnimationPresets();

    /** The catalogue of the process, loaded on first use; never reloaded. */
    static CustomAnimationPresets& GetInstance();

    /** Reads the labels, the effect files and the categories the configuration names, through
        the process service factory; nothing without it. A file that cannot be read gives no
        presets; an error of the configuration ends the loading and keeps what was read. */
    void LoadCatalogue();

    CustomAnimationPresetPtr FindPresetById(const rtl::OUString& rPresetId) const;
    /** The label, or the id itself when the configuration has none. */
    rtl::OUString GetPresetLabel(const rtl::OUString& rPresetId) const;
    /** The label, or the name itself when the configuration has none. */
    rtl::OUString GetPropertyLabel(const rtl::OUString& rPropertyName) const;

    const PresetCategoryList& GetEntrancePresets() const { return maEntrancePresets; }
    const PresetCategoryList& GetEmphasisPresets() const { return maEmphasisPresets; }
    const PresetCategoryList& GetExitPresets() const { return maExitPresets; }
    const PresetCategoryList& GetMotionPathsPresets() const { return maMotionPathsPresets; }
    const PresetCategoryList& GetMiscPresets() const { return maMiscPresets; }

    /** A node of a preset drawn at random from the categories of the class (1 entrance, 2 exit,
        3 emphasis, 4 motion path), of a random variant; empty for another class or when the
        drawn category has no preset. */
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
    PickRandomPreset(sal_Int16 nPresetClass) const;

    /** The effect takes the node of another variant of its preset; nothing when it has that
        subtype already or the preset has no such variant. The owner rebuilds the sequence. */
    void ChangePresetVariant(const CustomAnimationEffectPtr& pEffect,
                             const rtl::OUString& rSubtype) const;

private:
    void loadEffectFiles(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
    void addEffect(const CustomAnimationEffectPtr& pEffect);
    void loadCategories(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
        const rtl::OUString& rPath, PresetCategoryList& rList) const;

    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> mxLastFileRoot;
    std::map<rtl::OUString, CustomAnimationPresetPtr> maPresetsById;
    std::map<rtl::OUString, rtl::OUString> maPresetLabels;
    std::map<rtl::OUString, rtl::OUString> maPropertyLabels;
    PresetCategoryList maEntrancePresets;
    PresetCategoryList maEmphasisPresets;
    PresetCategoryList maExitPresets;
    PresetCategoryList maMotionPathsPresets;
    PresetCategoryList maMiscPresets;
};
} // namespace qd
