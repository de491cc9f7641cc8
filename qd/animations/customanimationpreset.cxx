// The effect presets, read once from the effect files the configuration names: each effect of
// a file's sequence is a variant of the preset its "preset-id" names.
#include <animations/customanimationpreset.hxx>

#include <animations/animationfiles.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <office/context.hxx>

#include <cstdlib>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
using rtl::OUString;

namespace qd
{
namespace
{
using NodeRef = orv::Reference<animations::XAnimationNode>;

// Only the entry's name is compared; its value is not looked at. A null node counts as having no
// marks.
bool hasUserData(const NodeRef& xNode, const char16_t* pName)
{
    if (!xNode.is())
        return false;
    for (const com::tav::quor::beans::NamedValue& rValue : xNode->getUserData())
        if (rValue.Name == pName)
            return true;
    return false;
}

// A uniformly drawn index below the count.
std::size_t randomIndex(std::size_t nCount)
{
    // The divisor is one more than RAND_MAX, so the result stays below the count: for a count of 4
    // the largest draw gives just under 4, which is cut to 3. A count of 0 gives 0, which is no
    // valid index, so PickRandomPreset tests for an empty list before each draw.
    return std::size_t(double(nCount) * std::rand() / (double(RAND_MAX) + 1.0));
}
} // namespace

// The initialisers dereference the effect, so it must not be null. The label starts empty;
// addEffect sets it right after construction.
CustomAnimationPreset::CustomAnimationPreset(const CustomAnimationEffectPtr& pEffect)
    : maPresetId(pEffect->getPresetId()), maPropertyList(pEffect->getProperty()),
      mnPresetClass(pEffect->getPresetClass()), maDefaultSubtype(pEffect->getPresetSubType()),
      mfDuration(pEffect->getDuration()), mbTextOnly(hasUserData(pEffect->getNode(), u"text-only"))
{
    // Filed under the default subtype, so that CreateNode finds a variant for an empty subtype
    // from the start.
    maVariants[maDefaultSubtype] = pEffect;
}

void CustomAnimationPreset::AddVariant(const CustomAnimationEffectPtr& pEffect)
{
    // When the subtype is the default one, this also changes the node CreateNode copies for an
    // empty subtype, while the duration and property list remain those of the first effect.
    maVariants[pEffect->getPresetSubType()] = pEffect;
}

// Callers change the node they get, so they are given a clone; handing out the stored node would
// let one effect's changes reach the catalogue and every later copy.
NodeRef CustomAnimationPreset::CreateNode(const OUString& rSubtype) const
{
    const auto it = maVariants.find(rSubtype.isEmpty() ? maDefaultSubtype : rSubtype);
    if (it == maVariants.end())
        return {};
    const orv::Reference<com::tav::quor::util::XCloneable> xCloneable(it->second->getNode(),
                                                                      orv::QUERY);
    // A node that cannot be cloned gives an empty result; the stored node is not shared in its
    // place.
    if (!xCloneable.is())
        return {};
    return NodeRef(xCloneable->createClone(), orv::QUERY);
}

NodeRef CustomAnimationPreset::CreateEffectNode(const OUString& rSubtype) const
{
    // The user data is rewritten on the clone, so the catalogue's own node keeps its marks.
    const NodeRef xNode = CreateNode(rSubtype);
    if (!xNode.is())
        return {};
    // A preset's own marks say what the preset is; an effect made of it keeps the others.
    std::vector<com::tav::quor::beans::NamedValue> aKept;
    for (const com::tav::quor::beans::NamedValue& rValue : xNode->getUserData())
        if (rValue.Name != u"text-only" && rValue.Name != u"preset-property")
            aKept.push_back(rValue);
    if (!aKept.empty())
        xNode->setUserData(orv::Sequence<com::tav::quor::beans::NamedValue>(
            aKept.data(), sal_Int32(aKept.size())));
    return xNode;
}

std::vector<OUString> CustomAnimationPreset::GetVariants() const
{
    std::vector<OUString> aSubtypes;
    // A single variant leaves nothing to choose; PickRandomPreset takes the empty list to mean the
    // default subtype.
    if (maVariants.size() < 2)
        return aSubtypes;
    // The order is that of the map's keys, not the order in which the variants were read.
    for (const auto& rEntry : maVariants)
        aSubtypes.push_back(rEntry.first);
    return aSubtypes;
}

std::vector<OUString> CustomAnimationPreset::GetPropertyNames() const
{
    std::vector<OUString> aNames;
    sal_Int32 nIndex = 0;
    // getToken moves nIndex behind the next ";" and sets it to -1 after the last item, which ends
    // the loop: "Color;Scale" gives "Color" with nIndex 6, then "Scale" with -1. The isEmpty test
    // keeps an empty list from giving one empty name.
    while (nIndex >= 0 && !maPropertyList.isEmpty())
        aNames.push_back(maPropertyList.getToken(0, u';', nIndex));
    return aNames;
}

bool CustomAnimationPreset::HasPropertyName(const OUString& rName) const
{
    // Compares whole items, so "Color" is not found in a list that holds just "FillColor", as it
    // would be by a substring search.
    for (const OUString& r : GetPropertyNames())
        if (r == rName)
            return true;
    return false;
}

CustomAnimationPresets::~CustomAnimationPresets() = default;

CustomAnimationPresets& CustomAnimationPresets::GetInstance()
{
    // Never freed: presets are handed out by pointer for the life of the process. The static's
    // initialisation runs once, so no caller sees the catalogue before it is loaded.
    static CustomAnimationPresets* s_pPresets = []
    {
        auto* p = new CustomAnimationPresets;
        // Runs inside the static's initialiser, so nothing reached from here may call GetInstance:
        // entering the same initialisation again is undefined.
        p->LoadCatalogue();
        return p;
    }();
    return *s_pPresets;
}

void CustomAnimationPresets::LoadCatalogue()
{
    const orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    if (!xContext.is())
        return;
    try
    {
        // the labels first: each new preset takes its label as the files are read
        maPropertyLabels = ReadUiLabels(xContext, u"UserInterface/Properties");
        maPresetLabels = ReadUiLabels(xContext, u"UserInterface/Effects");
        // Must come before the categories, which look their ids up among the presets read here and
        // drop the ones not found. It catches its own exceptions, so the categories are still
        // filled after a failing file.
        loadEffectFiles(xContext);
        loadCategories(xContext, u"Presets/Entrance", maEntrancePresets);
        loadCategories(xContext, u"Presets/Emphasis", maEmphasisPresets);
        loadCategories(xContext, u"Presets/Exit", maExitPresets);
        loadCategories(xContext, u"Presets/MotionPaths", maMotionPathsPresets);
        loadCategories(xContext, u"Presets/Misc", maMiscPresets);
    }
    catch (const orv::Exception&)
    {
        // the catalogue keeps what was read; lookups of the rest come back empty
        cppo::logDroppedException();
    }
}

void CustomAnimationPresets::loadEffectFiles(const orv::Reference<orv::XComponentContext>& xContext)
{
    try
    {
        for (const OUString& rURL : ReadAnimationFileList(xContext, u"EffectFiles"))
        {
            mxLastFileRoot = ParseAnimationFile(rURL);
            // A root that is null or no time container skips this file, and the loop goes on with
            // the next.
            const orv::Reference<animations::XTimeContainer> xRoot(mxLastFileRoot, orv::QUERY);
            if (!xRoot.is())
                continue;
            // the effects outlive the sequence that read them
            const EffectSequenceHelper aSequence(xRoot);
            for (const CustomAnimationEffectPtr& pEffect : aSequence.getSequence())
                addEffect(pEffect);
        }
    }
    catch (const orv::Exception&)
    {
        // the files after the one that failed give nothing; the presets read so far stay
        cppo::logDroppedException();
    }
}

void CustomAnimationPresets::addEffect(const CustomAnimationEffectPtr& pEffect)
{
    // The first effect read with an id founds the preset, so the order of the files and of their
    // effects decides the default: subtypes "left" and then "right" under one id give one preset
    // with two variants and "left" as default.
    if (const auto it = maPresetsById.find(pEffect->getPresetId()); it != maPresetsById.end())
    {
        it->second->AddVariant(pEffect);
        return;
    }
    auto pPreset = std::make_shared<CustomAnimationPreset>(pEffect);
    pPreset->SetLabel(GetPresetLabel(pEffect->getPresetId()));
    maPresetsById[pEffect->getPresetId()] = pPreset;
}

void CustomAnimationPresets::loadCategories(const orv::Reference<orv::XComponentContext>& xContext,
                                            const OUString& rPath, PresetCategoryList& rList) const
{
    for (const UiCategory& rCategory : ReadUiCategories(xContext, rPath, u"Effects"))
    {
        // The category shares its preset objects with the id map, so an id listed in two
        // categories leads to the same preset in both.
        auto pCategory = std::make_shared<PresetCategory>();
        pCategory->maLabel = rCategory.maLabel;
        // unknown ids are passed over; the category is listed all the same
        for (const OUString& rId : rCategory.maIds)
            if (CustomAnimationPresetPtr p = FindPresetById(rId))
                pCategory->maEffects.push_back(p);
        rList.push_back(pCategory);
    }
}

CustomAnimationPresetPtr CustomAnimationPresets::FindPresetById(const OUString& rPresetId) const
{
    // An unknown id gives a null pointer, which callers have to test.
    const auto it = maPresetsById.find(rPresetId);
    return it == maPresetsById.end() ? CustomAnimationPresetPtr() : it->second;
}

OUString CustomAnimationPresets::GetPresetLabel(const OUString& rPresetId) const
{
    const auto it = maPresetLabels.find(rPresetId);
    return it == maPresetLabels.end() ? rPresetId : it->second;
}

OUString CustomAnimationPresets::GetPropertyLabel(const OUString& rPropertyName) const
{
    const auto it = maPropertyLabels.find(rPropertyName);
    return it == maPropertyLabels.end() ? rPropertyName : it->second;
}

NodeRef CustomAnimationPresets::PickRandomPreset(sal_Int16 nPresetClass) const
{
    const PresetCategoryList* pList = nullptr;
    // The numbers do not follow the order in which the lists are declared and loaded: 2 is exit
    // and 3 is emphasis.
    switch (nPresetClass)
    {
    case 1:
        pList = &maEntrancePresets;
        break;
    case 2:
        pList = &maExitPresets;
        break;
    case 3:
        pList = &maEmphasisPresets;
        break;
    case 4:
        pList = &maMotionPathsPresets;
        break;
    default:
        return {};
    }
    if (pList->empty())
        return {};
    // The category is drawn first and the preset second, so presets of short categories come up
    // more often: with two categories of 2 and 10 presets, each preset of the first has a chance
    // of 1 in 4, each of the second 1 in 20.
    const PresetCategoryPtr& pCategory = (*pList)[randomIndex(pList->size())];
    if (pCategory->maEffects.empty())
        return {};
    const CustomAnimationPresetPtr& pPreset =
        pCategory->maEffects[randomIndex(pCategory->maEffects.size())];
    const std::vector<OUString> aVariants = pPreset->GetVariants();
    return pPreset->CreateNode(aVariants.empty() ? OUString()
                                                 : aVariants[randomIndex(aVariants.size())]);
}

void CustomAnimationPresets::ChangePresetVariant(const CustomAnimationEffectPtr& pEffect,
                                                 const OUString& rSubtype) const
{
    if (!pEffect || pEffect->getPresetSubType() == rSubtype)
        return;
    const CustomAnimationPresetPtr pPreset = FindPresetById(pEffect->getPresetId());
    if (!pPreset)
        return;
    // An empty subtype asks for the default variant. The test above compares the string as given,
    // so an effect that already has a non-empty default subtype still gets a fresh copy here.
    if (const NodeRef xNode = pPreset->CreateNode(rSubtype); xNode.is())
        pEffect->replaceNode(xNode);
}
} // namespace qd
