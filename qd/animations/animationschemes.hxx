// Animation schemes: ready-made animations of a whole slide (an effect for the title, one for
// the body text, sometimes exits, and a transition), applied to a page in one step and
// recognised again in a page's main sequence. The schemes' rows are the module's scheme table;
// their labels and categories come from the configuration.
#pragma once

#include <animations/customanimationeffect.hxx>
#include <animations/customanimationpreset.hxx>
#include <animations/transitionpreset.hxx>
#include <slots/animschemes.hxx>

#include <rtl/ustring.hxx>

#include <map>
#include <memory>
#include <vector>

class QdPage;

namespace qd
{
/** One row of the scheme table. */
typedef AnimationSchemeEffect SchemeDescription;

class AnimationScheme
{
public:
    /** The scheme of the id, with its rows in table order (none for an unknown id) and the
        transition of its first row that names one. */
    AnimationScheme(const rtl::OUString& rSchemeId, const rtl::OUString& rLabel);

    const rtl::OUString& GetSchemeId() const { return maSchemeId; }
    const rtl::OUString& GetLabel() const { return maLabel; }
    const TransitionPresetPtr& GetTransition() const { return mpTransition; }
    const std::vector<const SchemeDescription*>& GetRows() const { return maRows; }

    /** Replaces the page's effects by the scheme's, on its title and body objects, and its
        transition by the scheme's (none when it has none), with the default timing and no
        sound. A page without a title loses the rows from its first title row on. */
    void ApplyTo(QdPage* pPage) const;

private:
    rtl::OUString maSchemeId;
    rtl::OUString maLabel;
    TransitionPresetPtr mpTransition;
    std::vector<const SchemeDescription*> maRows;
};

typedef std::shared_ptr<AnimationScheme> AnimationSchemePtr;

struct SchemeCategory
{
    rtl::OUString maLabel;
    std::vector<AnimationSchemePtr> maSchemes;
};
typedef std::shared_ptr<SchemeCategory> SchemeCategoryPtr;

class AnimationSchemes
{
public:
    AnimationSchemes() = default;
    virtual ~AnimationSchemes();

    /** The catalogue of the process, loaded on first use. */
    static AnimationSchemes& GetInstance();
    /** Reads the labels and the categories the configuration names; a scheme listed in several
        categories is one object. */
    void LoadCatalogue();

    const std::vector<SchemeCategoryPtr>& GetCategories() const { return maCategories; }
    AnimationSchemePtr FindScheme(const rtl::OUString& rSchemeId) const;
    /** The label, or the id itself. */
    rtl::OUString GetSchemeLabel(const rtl::OUString& rSchemeId) const;

    /** The index in the scheme id table; ANIMATION_SCHEME_COUNT for an unknown id. */
    static sal_Int32 SchemeIdToIndex(const rtl::OUString& rSchemeId);
    /** The id of an index from 0 to 32; empty for others. */
    static rtl::OUString SchemeIndexToId(sal_Int32 nIndex);

    /** The first preset of that id in the categories of the list (0 entrance, 1 emphasis,
        2 exit, 3 motion paths, 4 others); presets no category lists are not found. */
    static CustomAnimationPresetPtr FindPresetInList(sal_Int32 nList,
                                                     const rtl::OUString& rPresetId);
    /** The row's start, length, iteration, dimming, opacity and variant on the effect. */
    static void ApplyRowToEffect(const CustomAnimationEffectPtr& pEffect,
                                 const SchemeDescription& rRow);
    /** Whether the effect is what the row makes of its preset for the same target. */
    static bool RowMatchesEffect(const CustomAnimationEffectPtr& pEffect,
                                 const SchemeDescription& rRow);
    /** The id of the scheme whose effects and transition the page shows; empty for none or
        more than one. */
    static rtl::OUString DetectPageScheme(QdPage* pPage);

private:
    std::map<rtl::OUString, AnimationSchemePtr> maSchemesById;
    std::map<rtl::OUString, rtl::OUString> maSchemeLabels;
    std::vector<SchemeCategoryPtr> maCategories;
};
} // namespace qd
