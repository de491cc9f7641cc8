// Effects made from presets and paths, and text groups: the effects that animate one text
// paragraph by paragraph, with their options kept in the effects' start modes and order.
#include <animations/customanimationeffect.hxx>
#include <animations/customanimationpreset.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/text/XTextRange.hxx>

#include <algorithm>
#include <limits>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

namespace qd
{
namespace
{
using NodeRef = orv::Reference<animations::XAnimationNode>;
using ShapeRef = orv::Reference<drawing::XShape>;
namespace EffectNodeType = animations::EffectNodeType;

constexpr sal_Int16 MOTION_FILL_HOLD = 3;
// The part of the target an effect plays on: the shape with its text, the shape without it, or the
// text alone. Paragraph effects use the text value.
constexpr sal_Int16 SUBITEM_WHOLE = 0;
constexpr sal_Int16 SUBITEM_BACKGROUND = 1;
constexpr sal_Int16 SUBITEM_TEXT = 2;
// The same number PickRandomPreset takes for the motion path lists; the two have to agree.
constexpr sal_Int16 PRESET_CLASS_MOTIONPATH = 4;

bool isParagraphTarget(const orv::Any& rTarget)
{
    // The extraction succeeds when the Any holds a ParagraphTarget, so it serves as a type test
    // and the extracted value is dropped.
    animations::ParagraphTarget aParaTarget;
    return rTarget >>= aParaTarget;
}

// The indices of the paragraphs of the shape's text, as its enumeration gives them.
std::vector<sal_Int16> paragraphIndices(const ShapeRef& xShape)
{
    std::vector<sal_Int16> aIndices;
    // A shape without enumeration access has no paragraphs to offer, and createParagraphEffects
    // then makes no effects. Exceptions of the enumeration are left to that caller, which catches
    // them.
    const orv::Reference<container::XEnumerationAccess> xAccess(xShape, orv::QUERY);
    if (!xAccess.is())
        return aIndices;
    const orv::Reference<container::XEnumeration> xEnum = xAccess->createEnumeration();
    sal_Int16 nIndex = 0;
    while (xEnum.is() && xEnum->hasMoreElements())
    {
        const orv::Reference<com::tav::quor::text::XTextRange> xRange(xEnum->nextElement(),
                                                                      orv::QUERY);
        if (xRange.is())
            aIndices.push_back(nIndex);
        // Counts elements that are no text range too, so an index stays the position in the
        // enumeration: three elements with a non-text one in the middle give 0 and 2.
        ++nIndex;
    }
    return aIndices;
}
} // namespace

CustomAnimationTextGroup::CustomAnimationTextGroup(const ShapeRef& xTarget, sal_Int32 nGroupId)
    : mxTarget(xTarget), mnGroupId(nGroupId)
{
}

// Clears what addEffect derives from the effects; the target shape and the group id stay. The
// setters below therefore copy the effect list and the options they need first, then reset, then
// add each effect again. -1 stands for text not split into paragraphs, and -1.0 for no automatic
// delay.
void CustomAnimationTextGroup::reset()
{
    mnTextGrouping = -1;
    mfGroupingAuto = -1.0;
    mnLastPara = -1;
    mbAnimateForm = false;
    mbTextReverse = false;
    std::fill(std::begin(mnDepthFlags), std::end(mnDepthFlags), sal_Int8(0));
    maEffects.clear();
}

// The options of a group are read back from its effects, one at a time, so effects have to be
// added in the order they play; another order would give a wrong direction.
void CustomAnimationTextGroup::addEffect(const CustomAnimationEffectPtr& pEffect)
{
    maEffects.push_back(pEffect);
    const sal_Int16 nPara = pEffect->getParagraph();
    if (nPara < 0)
    {
        // An effect on the shape or its background turns the form on, one on the text alone turns
        // it off. The grouping is not touched, so a group with no paragraph effect stays at -1.
        mbAnimateForm = pEffect->getTargetSubItem() != SUBITEM_TEXT;
        return;
    }
    // The last two paragraphs added decide: 2 followed by 1 means reverse, 0 followed by 1 does
    // not. The first paragraph has nothing to compare with and leaves the flag as it was.
    if (mnLastPara != -1)
        mbTextReverse = mnLastPara > nPara;
    mnLastPara = nPara;
    const sal_Int32 nDepth = pEffect->getParaDepth();
    // Five levels are tracked. A paragraph outside them belongs to the group but has no say in the
    // grouping or the delay.
    if (nDepth < 0 || nDepth >= 5)
        return;
    // The latest effect of a level overwrites the earlier ones. A first paragraph that starts
    // together with the form thus does not settle its level, as long as a later one of that level
    // starts on its own.
    mnDepthFlags[nDepth] = sal_Int8(pEffect->getNodeType());
    if (pEffect->getNodeType() == EffectNodeType::AFTER_PREVIOUS)
        mfGroupingAuto = pEffect->getBegin();
    // The leading levels whose paragraphs start on their own, by click or after a delay, are
    // the grouping; deeper ones start with the paragraph before them.
    mnTextGrouping = 0;
    // Counted afresh with each paragraph: level 0 on click, level 1 after previous and level 2
    // with previous give a grouping of 2. The count stops at the first level that does not start
    // on its own, or that has had no paragraph yet.
    while (mnTextGrouping < 5 && (mnDepthFlags[mnTextGrouping] == EffectNodeType::ON_CLICK ||
                                  mnDepthFlags[mnTextGrouping] == EffectNodeType::AFTER_PREVIOUS))
        ++mnTextGrouping;
}

CustomAnimationEffectPtr
EffectSequenceHelper::appendPresetEffect(const std::shared_ptr<CustomAnimationPreset>& pPreset,
                                         const orv::Any& rTarget, double fDuration)
{
    if (!pPreset)
        return {};
    const NodeRef xNode = pPreset->CreateEffectNode(OUString());
    if (!xNode.is())
        return {};
    // A paragraph target can only mean text. A whole shape is narrowed to its text when the preset
    // is marked text-only; otherwise the effect plays on all of it.
    sal_Int16 nSubItem = SUBITEM_WHOLE;
    if (isParagraphTarget(rTarget))
        nSubItem = SUBITEM_TEXT;
    else if (ShapeRef xShape; pPreset->IsTextOnly() && (rTarget >>= xShape) && xShape.is())
        nSubItem = SUBITEM_TEXT;
    const auto pEffect = std::make_shared<CustomAnimationEffect>(xNode);
    pEffect->setEffectSequence(this);
    pEffect->setTarget(rTarget);
    pEffect->setTargetSubItem(nSubItem);
    // -1.0 keeps the duration the preset's node brings along.
    if (fDuration != -1.0)
        pEffect->setDuration(fDuration);
    appendEffect(pEffect);
    return pEffect;
}

CustomAnimationEffectPtr EffectSequenceHelper::appendMotionPathEffect(const QdrPathObj& rPathObj,
                                                                      const orv::Any& rTarget,
                                                                      double fDuration)
{
    // Zero and negative durations, -1.0 among them, become two seconds.
    if (fDuration <= 0.0)
        fDuration = 2.0;
    const orv::Reference<animations::XTimeContainer> xEffectContainer(
        CreateAnimationNode(u"com.tav.quor.animations.ParallelTimeContainer"), orv::QUERY);
    const NodeRef xMotion = CreateAnimationNode(u"com.tav.quor.animations.AnimateMotion");
    if (!xEffectContainer.is() || !xMotion.is())
        return {};
    CustomAnimationEffectPtr pEffect;
    try
    {
        xMotion->setDuration(orv::Any(fDuration));
        xMotion->setFill(MOTION_FILL_HOLD);
        // The motion node is put into the container before the effect is built on it, so the
        // effect is handed a complete tree.
        xEffectContainer->appendChild(xMotion);
        pEffect = std::make_shared<CustomAnimationEffect>(NodeRef(xEffectContainer, orv::QUERY));
        pEffect->setEffectSequence(this);
        pEffect->setTarget(rTarget);
        pEffect->setTargetSubItem(isParagraphTarget(rTarget) ? SUBITEM_TEXT : SUBITEM_WHOLE);
        pEffect->setNodeType(EffectNodeType::ON_CLICK);
        pEffect->setPresetClass(PRESET_CLASS_MOTIONPATH);
        // Acceleration and deceleration are shares of the duration and together may not exceed 1:
        // the motion speeds up over the first half and slows down over the second.
        pEffect->setAcceleration(0.5);
        pEffect->setDeceleration(0.5);
        pEffect->setFill(MOTION_FILL_HOLD);
        pEffect->setBegin(0.0);
        pEffect->updatePathFromPathObject(rPathObj);
        pEffect->setDuration(fDuration);
    }
    catch (const orv::RuntimeException&)
    {
        // a node that cannot answer: the effect as far as it was made
        return pEffect;
    }
    catch (const container::ElementExistException&)
    {
        // the motion node is refused by its container: likewise, the effect as made
        return pEffect;
    }
    // The effect joins the sequence once it is fully set up; both handlers above return before
    // this step.
    appendEffect(pEffect);
    return pEffect;
}

void EffectSequenceHelper::replacePreset(const CustomAnimationEffectPtr& pEffect,
                                         const std::shared_ptr<CustomAnimationPreset>& pPreset,
                                         const OUString& rSubType, double fDuration)
{
    if (!pEffect || !pPreset)
        return;
    if (const NodeRef xNode = pPreset->CreateNode(rSubType); xNode.is())
    {
        pEffect->replaceNode(xNode);
        // Set after the swap, so that the duration applies to the new node and not to the one
        // being replaced.
        if (fDuration != -1.0)
            pEffect->setDuration(fDuration);
    }
    requestRebuild();
}

EffectSequence::iterator EffectSequenceHelper::insertAfter(EffectSequence::iterator aPos,
                                                           const CustomAnimationEffectPtr& pEffect)
{
    // std::next must not be applied to end(), so that position is treated as an append. The
    // iterator returned points at the new effect; passing it back in for the next insertion keeps
    // a run of effects in order.
    if (aPos == maEffects.end())
        return maEffects.insert(maEffects.end(), pEffect);
    return maEffects.insert(std::next(aPos), pEffect);
}

CustomAnimationTextGroupPtr EffectSequenceHelper::findTextGroup(sal_Int32 nGroupId) const
{
    const auto it = maGroupMap.find(nGroupId);
    return it == maGroupMap.end() ? CustomAnimationTextGroupPtr() : it->second;
}

void EffectSequenceHelper::rebuildTextGroups()
{
    // The groups are made anew, so a group pointer obtained earlier is no longer the one in the
    // map; look it up again with findTextGroup.
    maGroupMap.clear();
    for (const CustomAnimationEffectPtr& pEffect : maEffects)
    {
        const sal_Int32 nGroupId = pEffect->getGroupId();
        // -1 marks an effect that belongs to no group.
        if (nGroupId == -1)
            continue;
        // A new id creates a null slot, filled just below with the target shape of the first
        // effect that carries the id. Walking the sequence in its own order lets addEffect
        // recognise the direction.
        CustomAnimationTextGroupPtr& rGroup = maGroupMap[nGroupId];
        if (!rGroup)
            rGroup =
                std::make_shared<CustomAnimationTextGroup>(pEffect->getTargetShape(), nGroupId);
        rGroup->addEffect(pEffect);
    }
}

CustomAnimationTextGroupPtr
EffectSequenceHelper::createTextGroup(const CustomAnimationEffectPtr& pEffect,
                                      sal_Int32 nTextGrouping, double fTextGroupingAuto,
                                      bool bAnimateForm, bool bTextReverse, bool bFirstWithPrevious)
{
    sal_Int32 nGroupId = 0;
    // Takes the lowest free id: with 0, 1 and 3 in use the new group gets 2.
    while (maGroupMap.count(nGroupId))
        ++nGroupId;
    const ShapeRef xShape = pEffect->getTargetShape();
    const auto pGroup = std::make_shared<CustomAnimationTextGroup>(xShape, nGroupId);
    maGroupMap[nGroupId] = pGroup;

    bool bFormEffect = false;
    if (nTextGrouping == 0 || bAnimateForm)
    {
        // With grouping 1 and the form animated, the effect keeps the background, since the
        // paragraphs get effects of their own. With grouping 0 it takes the whole shape if the
        // form is animated, and the text if not.
        const sal_Int16 nSubItem = nTextGrouping != 0 ? SUBITEM_BACKGROUND
                                   : bAnimateForm     ? SUBITEM_WHOLE
                                                      : SUBITEM_TEXT;
        pEffect->setTarget(orv::Any(xShape));
        pEffect->setTargetSubItem(nSubItem);
        pEffect->setEffectSequence(this);
        pEffect->setGroupId(nGroupId);
        if (bAnimateForm)
        {
            pGroup->addEffect(pEffect);
            bFormEffect = true;
        }
    }
    // These have to be in place before createParagraphEffects, which takes its grouping, delay and
    // direction from the group.
    pGroup->mnTextGrouping = nTextGrouping;
    pGroup->mfGroupingAuto = fTextGroupingAuto;
    pGroup->mbTextReverse = bTextReverse;
    // When the form has its effect, the first paragraph starts together with it and does not wait
    // for a click of its own.
    createParagraphEffects(pGroup, pEffect, true, bFirstWithPrevious || bFormEffect);
    // Without the form the effect was just the template of the clones. It goes after they are
    // made, because their place in the sequence is found from it.
    if (!bAnimateForm)
        removeEffect(pEffect);
    notifyListeners();
    return pGroup;
}

void EffectSequenceHelper::createParagraphEffects(const CustomAnimationTextGroupPtr& pGroup,
                                                  const CustomAnimationEffectPtr& pEffect,
                                                  bool bCloneAlways, bool bFirstWithPrevious)
{
    if (pGroup->mnTextGrouping < 0)
        return;
    const ShapeRef xShape = pGroup->getTarget();
    std::vector<sal_Int16> aParagraphs;
    try
    {
        aParagraphs = paragraphIndices(xShape);
    }
    catch (const orv::RuntimeException&)
    {
        return; // a text that cannot answer gets no paragraph effects
    }
    // Reversed before the loop, so the last paragraph is the one treated as first there.
    if (pGroup->mbTextReverse)
        std::reverse(aParagraphs.begin(), aParagraphs.end());
    // Copied because addEffect recounts the group's values inside the loop. With a requested
    // grouping of 2, a first paragraph of level 0 on click would set the group's value to 1, and a
    // following one of level 1 would then fail the test 1 < 1 and lose its own start.
    const sal_Int32 nGrouping = pGroup->mnTextGrouping;
    const double fAuto = pGroup->mfGroupingAuto;
    auto aPos = findPosition(pEffect);
    bool bFirst = true;
    try
    {
        for (const sal_Int16 nPara : aParagraphs)
        {
            CustomAnimationEffectPtr pNew = pEffect;
            // With bCloneAlways false the first paragraph takes over the given effect itself and
            // the others are cloned from it; with true the given effect stays as it is, and what
            // becomes of it is up to the caller.
            if (bCloneAlways || !bFirst)
            {
                pNew = pEffect->clone();
                // Moving the position along puts each clone behind the one before; inserting
                // behind the template every time would turn their order round.
                aPos = insertAfter(aPos, pNew);
            }
            pNew->setTarget(orv::Any(animations::ParagraphTarget(xShape, nPara)));
            pNew->setTargetSubItem(SUBITEM_TEXT);
            pNew->setGroupId(pGroup->getGroupId());
            pNew->setEffectSequence(this);
            if (pNew->getParaDepth() < nGrouping)
            {
                if (bFirst)
                {
                    // Without a delay the first paragraph keeps the start mode it was cloned with.
                    // bFirstWithPrevious is applied last and wins over the delay's mode, but the
                    // delay itself stays: 1.5 seconds gives "with previous" beginning at 1.5.
                    if (fAuto != -1.0)
                        pNew->setNodeType(EffectNodeType::AFTER_PREVIOUS);
                    pNew->setBegin(fAuto != -1.0 ? fAuto : 0.0);
                    if (bFirstWithPrevious)
                        pNew->setNodeType(EffectNodeType::WITH_PREVIOUS);
                }
                else
                {
                    pNew->setNodeType(fAuto == -1.0 ? EffectNodeType::ON_CLICK
                                                    : EffectNodeType::AFTER_PREVIOUS);
                    pNew->setBegin(fAuto == -1.0 ? 0.0 : fAuto);
                }
            }
            else
            {
                // Levels at or below the grouping start with the paragraph before them. The very
                // first has none before it, so it keeps its cloned mode unless it is to start with
                // what precedes the text.
                if (!bFirst || bFirstWithPrevious)
                    pNew->setNodeType(EffectNodeType::WITH_PREVIOUS);
                pNew->setBegin(0.0);
            }
            pGroup->addEffect(pNew);
            bFirst = false;
        }
    }
    catch (const orv::RuntimeException&)
    {
        // a node that cannot be copied ends the walk; the paragraphs so far keep their effects
        cppo::logDroppedException();
    }
    notifyListeners();
}

void EffectSequenceHelper::setTextGrouping(const CustomAnimationTextGroupPtr& pGroup,
                                           sal_Int32 nTextGrouping)
{
    const sal_Int32 nOld = pGroup->mnTextGrouping;
    if (nOld == nTextGrouping)
        return;
    if (nOld == -1 && nTextGrouping >= 0)
    {
        if (pGroup->maEffects.empty())
            return;
        const CustomAnimationEffectPtr pFirst = pGroup->maEffects.front();
        pGroup->mnTextGrouping = nTextGrouping;
        // Delay and direction are those the group already has. If the form is animated, its effect
        // stays and the first paragraph starts with it; otherwise that effect is replaced by its
        // clones.
        createParagraphEffects(pGroup, pFirst, true, pGroup->mbAnimateForm);
        if (!pGroup->mbAnimateForm)
            removeEffect(pFirst);
        notifyListeners();
        return;
    }
    // Both copies have to be taken before the reset, which clears the delay and empties the list
    // this function still has to walk.
    const double fAuto = pGroup->mfGroupingAuto;
    const EffectSequence aEffects(pGroup->maEffects);
    pGroup->reset();
    if (nTextGrouping == -1)
    {
        // back to one effect on the whole shape
        for (const CustomAnimationEffectPtr& p : aEffects)
        {
            if (p->getParagraph() >= 0)
                removeEffect(p);
            else
                pGroup->addEffect(p);
        }
        if (!aEffects.empty() && aEffects.front()->getParagraph() >= 0)
        {
            const CustomAnimationEffectPtr& pFirst = aEffects.front();
            pFirst->setTarget(orv::Any(pFirst->getTargetShape()));
            appendEffect(pFirst);
        }
        notifyListeners();
        return;
    }
    bool bFirstDeep = true;
    for (const CustomAnimationEffectPtr& p : aEffects)
    {
        if (p->getParagraph() >= 0)
        {
            // Levels are counted from 0, so a grouping of 2 gives paragraphs of levels 0 and 1 a
            // start of their own.
            if (p->getParaDepth() < nTextGrouping)
            {
                p->setNodeType(fAuto == -1.0 ? EffectNodeType::ON_CLICK
                                             : EffectNodeType::AFTER_PREVIOUS);
                p->setBegin(fAuto == -1.0 ? 0.0 : fAuto);
            }
            else if (bFirstDeep)
            {
                bFirstDeep = false;
                p->setNodeType(pGroup->mbAnimateForm ? EffectNodeType::WITH_PREVIOUS
                                                     : EffectNodeType::ON_CLICK);
            }
            else
            {
                p->setNodeType(EffectNodeType::WITH_PREVIOUS);
                p->setBegin(0.0);
            }
        }
        pGroup->addEffect(p);
    }
    notifyListeners();
}

void EffectSequenceHelper::setAnimateForm(const CustomAnimationTextGroupPtr& pGroup,
                                          bool bAnimateForm)
{
    if (pGroup->mbAnimateForm == bAnimateForm || pGroup->maEffects.empty())
        return;
    // The reset empties the group's list and sets its grouping back to -1, so both are saved
    // first.
    const EffectSequence aEffects(pGroup->maEffects);
    const sal_Int32 nGrouping = pGroup->mnTextGrouping;
    pGroup->reset();
    const CustomAnimationEffectPtr& pFirst = aEffects.front();
    auto aWalk = aEffects.begin();
    if (bAnimateForm)
    {
        // A single effect that is not on a paragraph already covers the shape's text; widening it
        // to the whole shape is enough, and the walk below then has nothing left to do.
        if (aEffects.size() == 1 && pFirst->getParagraph() < 0)
        {
            pFirst->setTargetSubItem(SUBITEM_WHOLE);
            pGroup->addEffect(pFirst);
            ++aWalk;
        }
        else
        {
            // The paragraphs keep their effects and the shape gets a clone of the first one,
            // limited to the background so that the text is not animated twice. It is inserted in
            // front of that first effect and added to the group first, so the form comes before
            // its paragraphs.
            const CustomAnimationEffectPtr pForm = pFirst->clone();
            pForm->setTarget(orv::Any(pFirst->getTargetShape()));
            pForm->setTargetSubItem(SUBITEM_BACKGROUND);
            pForm->setEffectSequence(this);
            maEffects.insert(findPosition(pFirst), pForm);
            pGroup->addEffect(pForm);
        }
    }
    else if (aEffects.size() == 1)
    {
        pFirst->setTarget(orv::Any(pFirst->getTargetShape()));
        pFirst->setTargetSubItem(SUBITEM_TEXT);
        pGroup->addEffect(pFirst);
        aWalk = aEffects.end();
    }
    for (bool bFirstWalked = true; aWalk != aEffects.end(); ++aWalk, bFirstWalked = false)
    {
        const CustomAnimationEffectPtr& p = *aWalk;
        if (p->getParagraph() < 0)
        {
            removeEffect(p);
            continue;
        }
        if (bFirstWalked && nGrouping == 0)
            p->setNodeType(bAnimateForm ? EffectNodeType::WITH_PREVIOUS : EffectNodeType::ON_CLICK);
        pGroup->addEffect(p);
    }
    // addEffect sets this flag only when it meets an effect that is not on a paragraph; with none
    // left in the group the reset's value would stand, so the requested one is stored outright.
    pGroup->mbAnimateForm = bAnimateForm;
    notifyListeners();
}

void EffectSequenceHelper::setTextReverse(const CustomAnimationTextGroupPtr& pGroup,
                                          bool bTextReverse)
{
    if (pGroup->mbTextReverse == bTextReverse || pGroup->maEffects.empty())
        return;
    std::vector<CustomAnimationEffectPtr> aSorted(pGroup->maEffects.begin(),
                                                  pGroup->maEffects.end());
    // the form's effect sorts first either way
    const auto key = [bTextReverse](const CustomAnimationEffectPtr& p) -> sal_Int32
    {
        const sal_Int32 nPara = p->getParagraph();
        if (nPara < 0)
            return bTextReverse ? std::numeric_limits<sal_Int32>::max() : -1;
        return nPara;
    };
    // The keys fit the direction of the comparison: a form effect and paragraphs 0, 1, 2 sort as
    // -1, 0, 1, 2 forwards, and as the maximum, 2, 1, 0 in reverse. The stable sort keeps effects
    // with equal keys in their present order.
    std::stable_sort(aSorted.begin(), aSorted.end(),
                     [&](const CustomAnimationEffectPtr& a, const CustomAnimationEffectPtr& b)
                     { return bTextReverse ? key(a) > key(b) : key(a) < key(b); });
    pGroup->reset();
    pGroup->addEffect(aSorted.front());
    // The first sorted effect stays where it is in the sequence and the others are lined up behind
    // it. From A, p0, p1, p2, B, reversing keeps p2, moves p1 behind it and then p0 behind p1,
    // which ends as A, p2, p1, p0, B. Taking one effect out of the list leaves the iterator to
    // another valid.
    auto aPos = findPosition(aSorted.front());
    for (auto it = std::next(aSorted.begin()); it != aSorted.end(); ++it)
    {
        maEffects.remove(*it);
        aPos = insertAfter(aPos, *it);
        pGroup->addEffect(*it);
    }
    notifyListeners();
}

void EffectSequenceHelper::setTextGroupingAuto(const CustomAnimationTextGroupPtr& pGroup,
                                               double fTextGroupingAuto)
{
    // Saved before the reset, because the grouping stays as it is here and decides which levels
    // the new delay applies to.
    const sal_Int32 nGrouping = pGroup->mnTextGrouping;
    const EffectSequence aEffects(pGroup->maEffects);
    pGroup->reset();
    for (const CustomAnimationEffectPtr& p : aEffects)
    {
        if (p->getParagraph() >= 0)
        {
            // The delay concerns just the levels that start on their own: with grouping 1 and 2.0
            // seconds, level 0 starts two seconds after the previous effect, while level 1 goes
            // with its parent paragraph without delay. -1.0 puts the upper levels back to starting
            // on click.
            if (p->getParaDepth() >= nGrouping)
            {
                p->setNodeType(EffectNodeType::WITH_PREVIOUS);
                p->setBegin(0.0);
            }
            else if (fTextGroupingAuto != -1.0)
            {
                p->setNodeType(EffectNodeType::AFTER_PREVIOUS);
                p->setBegin(fTextGroupingAuto);
            }
            else
            {
                p->setNodeType(EffectNodeType::ON_CLICK);
                p->setBegin(0.0);
            }
        }
        pGroup->addEffect(p);
    }
    notifyListeners();
}
} // namespace qd
