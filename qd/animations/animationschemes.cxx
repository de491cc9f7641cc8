// The animation schemes over the module's scheme table, the effect presets and the transition
// presets.
#include <animations/animationschemes.hxx>

#include <animations/animationfiles.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <office/context.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
using rtl::OUString;

namespace qd
{
namespace
{
namespace EffectNodeType = animations::EffectNodeType;
using ShapeRef = orv::Reference<com::tav::quor::drawing::XShape>;

constexpr sal_Int32 TARGET_TITLE = 0;
constexpr sal_Int32 GROUPING_NONE = 0;
// the grey a scheme dims its shapes to
constexpr sal_Int32 DIM_MID_GREY = 0x808080;

ShapeRef shapeOf(QdrObject* pObj)
{
    return ShapeRef(pObj->getOrvShape(), orv::QUERY);
}

// Splits the page's objects into those title rows aim at and those the other rows aim at; outline
// objects count as bodies beside plain text. ApplyTo and DetectPageScheme share this split, so a
// change here alters both what a scheme writes and what is recognised as one.
void titleAndBodies(const QdPage& rPage, std::vector<QdrObject*>& rTitles,
                    std::vector<QdrObject*>& rBodies)
{
    rPage.GetPresObjects({PRESOBJ_TITLE}, rTitles);
    rPage.GetPresObjects({PRESOBJ_TEXT, PRESOBJ_OUTLINE}, rBodies);
}
} // namespace

// Gathers the scheme's rows from the shared effect table, whose end row carries the index
// ANIMATION_SCHEME_COUNT. An unknown id maps to that same number, so no row before the end matches
// and the scheme stays without rows and transition. The rows are pointers into the table and are
// not owned.
AnimationScheme::AnimationScheme(const OUString& rSchemeId, const OUString& rLabel)
    : maSchemeId(rSchemeId), maLabel(rLabel)
{
    const sal_Int32 nIndex = AnimationSchemes::SchemeIdToIndex(rSchemeId);
    for (const SchemeDescription* p = aAnimationSchemeEffects;
         p->nSchemeIndex != ANIMATION_SCHEME_COUNT; ++p)
        if (p->nSchemeIndex == nIndex)
        {
            maRows.push_back(p);
            if (!mpTransition && *p->pSlideTransition)
                mpTransition = TransitionPreset::FindTransitionPreset(p->pSlideTransition);
        }
}

// Without a page or a main sequence nothing is touched, not even the transition. A row whose
// preset no category lists is passed over, and the rows after it still apply.
void AnimationScheme::ApplyTo(QdPage* pPage) const
{
    if (!pPage)
        return;
    const auto pSequence = pPage->getMainSequence();
    if (!pSequence)
        return;
    // While the lock lives, a rebuild of the tree is put off, so removing and appending many
    // effects does not write the half-finished sequence into the nodes.
    const MainSequenceRebuildLock aLock(pSequence);
    // A copy is walked because removeEffect takes entries out of the sequence's own list.
    const EffectSequence aOld(pSequence->getSequence());
    for (const CustomAnimationEffectPtr& p : aOld)
        pSequence->removeEffect(p);
    std::vector<QdrObject*> aTitles, aBodies;
    titleAndBodies(*pPage, aTitles, aBodies);
    for (const SchemeDescription* pRow : maRows)
    {
        const CustomAnimationPresetPtr pPreset =
            AnimationSchemes::FindPresetInList(pRow->nPresetClass, pRow->pPresetId);
        if (!pPreset)
            continue;
        if (pRow->nTarget == TARGET_TITLE)
        {
            if (aTitles.empty())
                break;
            // The first title object alone is animated, even when the page holds several; body
            // rows, by contrast, run over every body object.
            AnimationSchemes::ApplyRowToEffect(
                pSequence->appendPresetEffect(pPreset, orv::Any(shapeOf(aTitles.front()))), *pRow);
            continue;
        }
        for (QdrObject* pBody : aBodies)
        {
            const CustomAnimationEffectPtr pEffect =
                pSequence->appendPresetEffect(pPreset, orv::Any(shapeOf(pBody)));
            if (!pEffect)
                continue;
            if (pRow->nTextGrouping == GROUPING_NONE)
            {
                AnimationSchemes::ApplyRowToEffect(pEffect, *pRow);
                continue;
            }
            // Grouped text is split into one effect per part by the text group, which takes the
            // row's order and whether it names a start. A table grouping of 1 is passed on as 0,
            // any other as 1. The row's settings then go to each effect of the group;
            // ApplyRowToEffect leaves their node type alone, because it sets that for title rows
            // and ungrouped rows only.
            const CustomAnimationTextGroupPtr pGroup =
                pSequence->createTextGroup(pEffect, pRow->nTextGrouping == 1 ? 0 : 1, -1.0, false,
                                           pRow->bReverse, pRow->nStart != -1);
            for (const CustomAnimationEffectPtr& p : pGroup->getEffects())
                AnimationSchemes::ApplyRowToEffect(p, *pRow);
        }
    }
    // the scheme's transition (or none) with the default timing and no sound
    (mpTransition ? PageTransitionSettings(*mpTransition) : PageTransitionSettings())
        .ApplyTo(*pPage);
    pSequence->requestRebuild();
}

AnimationSchemes::~AnimationSchemes() = default;

// The lambda in the static's initialiser runs once, on the first call, and the catalogue is filled
// before any caller gets the reference.
AnimationSchemes& AnimationSchemes::GetInstance()
{
    // Never freed: schemes are handed out by pointer for the life of the process.
    static AnimationSchemes* s_pSchemes = []
    {
        auto* p = new AnimationSchemes;
        p->LoadCatalogue();
        return p;
    }();
    return *s_pSchemes;
}

void AnimationSchemes::LoadCatalogue()
{
    const orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    if (!xContext.is())
        return;
    try
    {
        // The labels must be read before the categories: each scheme takes its label through
        // GetSchemeLabel while it is made, and would fall back to its bare id otherwise.
        maSchemeLabels = ReadUiLabels(xContext, u"UserInterface/Mr4vSchemes");
        for (const UiCategory& rCategory :
             ReadUiCategories(xContext, u"Presets/Mr4vSchemeCategory", u"Schemes"))
        {
            auto pCategory = std::make_shared<SchemeCategory>();
            pCategory->maLabel = rCategory.maLabel;
            for (const OUString& rId : rCategory.maIds)
            {
                // a scheme in several categories is one object
                AnimationSchemePtr& rScheme = maSchemesById[rId];
                if (!rScheme)
                    rScheme = std::make_shared<AnimationScheme>(rId, GetSchemeLabel(rId));
                pCategory->maSchemes.push_back(rScheme);
            }
            maCategories.push_back(pCategory);
        }
    }
    catch (const orv::Exception&)
    {
        // the labels read so far stay
        cppo::logDroppedException();
    }
}

AnimationSchemePtr AnimationSchemes::FindScheme(const OUString& rSchemeId) const
{
    const auto it = maSchemesById.find(rSchemeId);
    return it == maSchemesById.end() ? AnimationSchemePtr() : it->second;
}

OUString AnimationSchemes::GetSchemeLabel(const OUString& rSchemeId) const
{
    const auto it = maSchemeLabels.find(rSchemeId);
    return it == maSchemeLabels.end() ? rSchemeId : it->second;
}

sal_Int32 AnimationSchemes::SchemeIdToIndex(const OUString& rSchemeId)
{
    return FindAnimationScheme(rSchemeId);
}

OUString AnimationSchemes::SchemeIndexToId(sal_Int32 nIndex)
{
    for (const AnimationSchemeId* p = aAnimationSchemeIds; p->pId; ++p)
        if (p->nSchemeIndex == nIndex)
            return p->pId;
    return {};
}

// The list number is the preset class of a scheme row, so the same pair of row fields finds the
// preset both when a scheme is applied and when it is recognised. A number outside 0 to 4 gives an
// empty pointer, like an id that is not listed.
CustomAnimationPresetPtr AnimationSchemes::FindPresetInList(sal_Int32 nList,
                                                            const OUString& rPresetId)
{
    const CustomAnimationPresets& rPresets = CustomAnimationPresets::GetInstance();
    const PresetCategoryList* pList = nullptr;
    switch (nList)
    {
    case 0:
        pList = &rPresets.GetEntrancePresets();
        break;
    case 1:
        pList = &rPresets.GetEmphasisPresets();
        break;
    case 2:
        pList = &rPresets.GetExitPresets();
        break;
    case 3:
        pList = &rPresets.GetMotionPathsPresets();
        break;
    case 4:
        pList = &rPresets.GetMiscPresets();
        break;
    default:
        return {};
    }
    for (const PresetCategoryPtr& pCategory : *pList)
        for (const CustomAnimationPresetPtr& p : pCategory->maEffects)
            if (p->GetPresetId() == rPresetId)
                return p;
    return {};
}

void AnimationSchemes::ApplyRowToEffect(const CustomAnimationEffectPtr& pEffect,
                                        const SchemeDescription& rRow)
{
    if (!pEffect)
        return;
    if (rRow.nStart != -1 && (rRow.nTarget == TARGET_TITLE || rRow.nTextGrouping == GROUPING_NONE))
        pEffect->setNodeType(rRow.nStart == EffectNodeType::WITH_PREVIOUS ||
                                     rRow.nStart == EffectNodeType::AFTER_PREVIOUS
                                 ? sal_Int16(rRow.nStart)
                                 : EffectNodeType::ON_CLICK);
    if (rRow.fDuration != -1.0)
        pEffect->setDuration(rRow.fDuration);
    if (rRow.nIterateType != -1)
    {
        pEffect->setIterateType(sal_Int16(rRow.nIterateType));
        if (rRow.nIterateType != 0)
            pEffect->setIterateInterval(pEffect->getDuration() * rRow.nIterateInterval * 0.01);
    }
    // Dimming is kept in the effect, not in its node; the tree gets a node for it when the
    // sequence is rebuilt.
    if (rRow.bDimAfter)
    {
        pEffect->setHasAfterEffect(true);
        pEffect->setDimColor(orv::Any(DIM_MID_GREY));
        pEffect->setAfterEffectOnNext(true);
    }
    if (rRow.fOpacity != -1.0)
        pEffect->setProperty(animations::AnimationNodeType::SET, u"Opacity",
                             CustomAnimationEffect::VALUE_TO, orv::Any(rRow.fOpacity * 0.01));
    // A variant needs a node of its own, made by the preset. This comes last, so that replaceNode
    // can carry the start, target and iteration set above over to the new node.
    if (*rRow.pSubtype && pEffect->getPresetSubType() != rRow.pSubtype)
        if (const auto pPreset = FindPresetInList(rRow.nPresetClass, rRow.pPresetId))
            if (const auto xNode = pPreset->CreateNode(rRow.pSubtype); xNode.is())
                pEffect->replaceNode(xNode);
}

// Builds the effect the row would make, in a sequence with a tree of its own so that the page's
// tree is not touched, and compares the two. The target is taken from the given effect, because
// text state and paragraph depth depend on it and are part of the comparison.
bool AnimationSchemes::RowMatchesEffect(const CustomAnimationEffectPtr& pEffect,
                                        const SchemeDescription& rRow)
{
    if (!pEffect)
        return false;
    const auto pPreset = FindPresetInList(rRow.nPresetClass, rRow.pPresetId);
    if (!pPreset)
        return false;
    MainSequence aScratch;
    const auto pMade = aScratch.appendPresetEffect(pPreset, pEffect->getTarget());
    if (!pMade)
        return false;
    const auto pClone = pMade->clone();
    ApplyRowToEffect(pClone, rRow);
    return pEffect->hasSameSettings(*pClone);
}

// Picks one effect as a sample, collects the schemes with a row that matches it, and then checks
// each of those against all effects and the page's transition. Two schemes left at the end count
// as no answer.
OUString AnimationSchemes::DetectPageScheme(QdPage* pPage)
{
    if (!pPage || !pPage->hasAnimationNode())
        return {};
    const auto pSequence = pPage->getMainSequence();
    const EffectSequence& rEffects = pSequence->getSequence();
    std::vector<QdrObject*> aTitles, aBodies;
    titleAndBodies(*pPage, aTitles, aBodies);
    CustomAnimationEffectPtr pReference;
    // An effect on a paragraph of a body is preferred as the sample; the title's effect serves
    // only when no body has one.
    for (QdrObject* pBody : aBodies)
    {
        const ShapeRef xBody = shapeOf(pBody);
        const auto it =
            std::find_if(rEffects.begin(), rEffects.end(),
                         [&](const CustomAnimationEffectPtr& p)
                         { return p->getParagraph() >= 0 && p->getTargetShape() == xBody; });
        if (it != rEffects.end())
        {
            pReference = *it;
            break;
        }
    }
    if (!pReference && !aTitles.empty())
    {
        const orv::Any aTitle(shapeOf(aTitles.front()));
        const auto it = std::find_if(rEffects.begin(), rEffects.end(),
                                     [&](const CustomAnimationEffectPtr& p)
                                     { return p->getTarget() == aTitle; });
        if (it != rEffects.end())
            pReference = *it;
    }
    if (!pReference)
        return {};

    // A scheme has several rows in the table, so its index is entered once, whichever of its rows
    // matches first.
    std::vector<sal_Int32> aCandidates;
    for (const SchemeDescription* p = aAnimationSchemeEffects;
         p->nSchemeIndex != ANIMATION_SCHEME_COUNT; ++p)
        if (std::find(aCandidates.begin(), aCandidates.end(), p->nSchemeIndex) ==
                aCandidates.end() &&
            RowMatchesEffect(pReference, *p))
            aCandidates.push_back(p->nSchemeIndex);

    std::vector<sal_Int32> aAccepted;
    for (const sal_Int32 nScheme : aCandidates)
    {
        const AnimationScheme aScheme(SchemeIndexToId(nScheme), OUString());
        const auto& rRows = aScheme.GetRows();
        // A page with fewer effects than the scheme has rows cannot show the whole scheme: three
        // rows need at least three effects. More effects are fine, since one row may give an
        // effect per paragraph.
        if (rEffects.size() < rRows.size())
            continue;
        const size_t nMatching =
            size_t(std::count_if(rEffects.begin(), rEffects.end(),
                                 [&](const CustomAnimationEffectPtr& p)
                                 {
                                     return std::any_of(rRows.begin(), rRows.end(),
                                                        [&](const SchemeDescription* r)
                                                        { return RowMatchesEffect(p, *r); });
                                 }));
        if (nMatching != rEffects.size())
            continue;
        // Only the presence of a transition is compared, not its kind: a scheme with one needs a
        // page with some transition type, a scheme without needs type 0.
        const bool bHasTransition = !GetAnimationSchemeTransition(nScheme).isEmpty();
        if (!bHasTransition && pPage->getTransitionType() == 0)
        {
            // these two differ only in how the body starts
            if ((nScheme == 2 && pReference->getNodeType() == EffectNodeType::WITH_PREVIOUS) ||
                (nScheme == 3 && pReference->getNodeType() == EffectNodeType::ON_CLICK))
                return SchemeIndexToId(nScheme);
            aAccepted.push_back(nScheme);
        }
        else if (bHasTransition && pPage->getTransitionType() != 0)
            aAccepted.push_back(nScheme);
    }
    return aAccepted.size() == 1 ? SchemeIndexToId(aAccepted.front()) : OUString();
}
} // namespace qd
