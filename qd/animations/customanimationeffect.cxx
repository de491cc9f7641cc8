#include <animations/customanimationeffect.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <odfio/animimport.hxx>
#include <office/context.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/unoshape.hxx>

#include <algorithm>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

namespace qd
{
namespace
{
using NodeRef = orv::Reference<animations::XAnimationNode>;
using ShapeRef = orv::Reference<drawing::XShape>;

orv::Any userDataValue(const NodeRef& xNode, const char16_t* pName)
{
    if (!xNode.is())
        return {};
    const orv::Sequence<beans::NamedValue> aData = xNode->getUserData();
    for (const beans::NamedValue& rValue : aData)
        if (rValue.Name == pName)
            return rValue.Value;
    return {};
}

// The target of the first animation below the node, depth first.
orv::Any firstTarget(const NodeRef& xNode)
{
    const orv::Reference<animations::XAnimate> xAnimate(xNode, orv::QUERY);
    if (xAnimate.is())
        return xAnimate->getTarget();
    for (const NodeRef& xChild : odfio::GetChildNodes(xNode))
    {
        orv::Any aTarget = firstTarget(xChild);
        if (aTarget.hasValue())
            return aTarget;
    }
    return {};
}

// Every animation and command below the node acts on the target.
void setTargets(const NodeRef& xNode, const orv::Any& rTarget)
{
    if (const orv::Reference<animations::XAnimate> xAnimate{xNode, orv::QUERY}; xAnimate.is())
        xAnimate->setTarget(rTarget);
    else if (const orv::Reference<animations::XCommand> xCommand{xNode, orv::QUERY}; xCommand.is())
        xCommand->setTarget(rTarget);
    for (const NodeRef& xChild : odfio::GetChildNodes(xNode))
        setTargets(xChild, rTarget);
}

double secondsOf(const orv::Any& rValue)
{
    double f = 0.0;
    return (rValue >>= f) ? f : 0.0;
}

// The timing, user data and children of one container move to another.
void moveContainer(const NodeRef& xFrom, const orv::Reference<animations::XTimeContainer>& xTo)
{
    const orv::Reference<animations::XTimeContainer> xOld(xFrom, orv::QUERY);
    for (const NodeRef& xChild : odfio::GetChildNodes(xFrom))
    {
        if (xOld.is())
            xOld->removeChild(xChild);
        xTo->appendChild(xChild);
    }
    xTo->setBegin(xFrom->getBegin());
    xTo->setDuration(xFrom->getDuration());
    xTo->setEnd(xFrom->getEnd());
    xTo->setRepeatCount(xFrom->getRepeatCount());
    xTo->setFill(xFrom->getFill());
    xTo->setRestart(xFrom->getRestart());
    xTo->setAcceleration(xFrom->getAcceleration());
    xTo->setDecelerate(xFrom->getDecelerate());
    xTo->setAutoReverse(xFrom->getAutoReverse());
    xTo->setUserData(xFrom->getUserData());
}

orv::Reference<animations::XTimeContainer> parentOf(const NodeRef& xNode)
{
    return orv::Reference<animations::XTimeContainer>(xNode->getParent(), orv::QUERY);
}

bool sameShape(const ShapeRef& xA, const ShapeRef& xB)
{
    return xA.is() && xA == xB;
}

// The paragraphs of the text the shape's drawing object holds; -1 when unknown.
sal_Int32 paragraphCountOf(const ShapeRef& xShape)
{
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    const QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
    if (!pObj)
        return -1;
    const OutlinerParaObject* pText = pObj->GetOutlinerParaObject();
    return pText ? pText->Count() : 0;
}
} // namespace

CustomAnimationEffect::CustomAnimationEffect(const NodeRef& xNode)
    : mxNode(xNode), mnNodeType(GetNodeType(xNode))
{
    userDataValue(xNode, u"preset-id") >>= maPresetId;
    try
    {
        readNode();
    }
    catch (const orv::Exception&)
    {
        // a node that cannot answer leaves the effect as far as it was read
    }
}

void CustomAnimationEffect::readNode()
{
    mxAudio.clear();
    if (!mxNode.is())
        return;
    double fBegin = 0.0;
    if (mxNode->getBegin() >>= fBegin)
        mfBegin = fBegin;
    if (const orv::Reference<animations::XIterateContainer> xIterate{mxNode, orv::QUERY};
        xIterate.is())
    {
        mfIterateInterval = xIterate->getIterateInterval();
        mnIterateType = xIterate->getIterateType();
        maTarget = xIterate->getTarget();
        mnTargetSubItem = xIterate->getSubItem();
    }
    else
    {
        mfIterateInterval = 0.0;
        mnIterateType = 0;
    }
    for (const NodeRef& xChild : odfio::GetChildNodes(mxNode))
    {
        if (const orv::Reference<animations::XAudio> xAudio{xChild, orv::QUERY}; xAudio.is())
            mxAudio = xAudio;
        else if (const orv::Reference<animations::XCommand> xCommand{xChild, orv::QUERY};
                 xCommand.is())
        {
            mnCommand = xCommand->getCommand();
            if (!maTarget.hasValue())
                maTarget = xCommand->getTarget();
        }
        else
        {
            const double fEnd = secondsOf(xChild->getBegin()) + secondsOf(xChild->getDuration());
            if (fEnd > mfDuration)
                mfDuration = fEnd;
            const orv::Reference<animations::XAnimate> xAnimate(xChild, orv::QUERY);
            if (xAnimate.is() && !maTarget.hasValue())
            {
                maTarget = xAnimate->getTarget();
                mnTargetSubItem = xAnimate->getSubItem();
            }
        }
    }
    // animations nested deeper, or a node that is an animation itself, still give a target
    if (!maTarget.hasValue())
        maTarget = firstTarget(mxNode);
}

void CustomAnimationEffect::setTarget(const orv::Any& rTarget)
{
    maTarget = rTarget;
    if (!mxNode.is())
        return;
    if (const orv::Reference<animations::XIterateContainer> xIterate{mxNode, orv::QUERY};
        xIterate.is())
    {
        xIterate->setTarget(rTarget);
        // children that name a target of their own keep naming the same one
        for (const NodeRef& xChild : odfio::GetChildNodes(mxNode))
            if (const orv::Reference<animations::XAnimate> xAnimate{xChild, orv::QUERY};
                xAnimate.is() && xAnimate->getTarget().hasValue())
                xAnimate->setTarget(rTarget);
    }
    else
        setTargets(mxNode, rTarget);
}

void CustomAnimationEffect::setTargetSubItem(sal_Int16 nSubItem)
{
    mnTargetSubItem = nSubItem;
    if (!mxNode.is())
        return;
    if (const orv::Reference<animations::XIterateContainer> xIterate{mxNode, orv::QUERY};
        xIterate.is())
        xIterate->setSubItem(nSubItem);
    else
        for (const NodeRef& xChild : odfio::GetChildNodes(mxNode))
            if (const orv::Reference<animations::XAnimate> xAnimate{xChild, orv::QUERY};
                xAnimate.is())
                xAnimate->setSubItem(nSubItem);
}

void CustomAnimationEffect::setIterateType(sal_Int16 nIterateType)
{
    if (nIterateType == mnIterateType || !mxNode.is())
        return;
    try
    {
        if (nIterateType == 0 || mnIterateType == 0)
        {
            const NodeRef xNew = CreateAnimationNode(
                nIterateType != 0 ? OUString(u"com.tav.quor.animations.IterateContainer")
                                  : OUString(u"com.tav.quor.animations.ParallelTimeContainer"));
            const orv::Reference<animations::XTimeContainer> xContainer(xNew, orv::QUERY);
            if (!xContainer.is())
                return;
            const NodeRef xOld = mxNode;
            moveContainer(xOld, xContainer);
            // the new node takes the old one's place (no rebuild of the sequence follows here)
            if (const orv::Reference<animations::XTimeContainer> xParent = parentOf(xOld);
                xParent.is())
                xParent->replaceChild(xNew, xOld);
            mxNode = xNew;
            const orv::Reference<animations::XIterateContainer> xIterate(xNew, orv::QUERY);
            for (const NodeRef& xChild : odfio::GetChildNodes(xNew))
                if (const orv::Reference<animations::XAnimate> xAnimate{xChild, orv::QUERY};
                    xAnimate.is())
                {
                    // an iterate container names the target, its animations do not
                    xAnimate->setTarget(xIterate.is() ? orv::Any() : maTarget);
                    xAnimate->setSubItem(mnTargetSubItem);
                }
            if (xIterate.is())
            {
                xIterate->setTarget(maTarget);
                xIterate->setSubItem(mnTargetSubItem);
            }
        }
        mnIterateType = nIterateType;
        if (const orv::Reference<animations::XIterateContainer> xIterate{mxNode, orv::QUERY};
            xIterate.is() && nIterateType != 0)
            xIterate->setIterateType(nIterateType);
    }
    catch (const container::ElementExistException&)
    {
        // a child another container holds stays there: the effect keeps its old iterate type
    }
}

void CustomAnimationEffect::setIterateInterval(double fInterval)
{
    if (fInterval == mfIterateInterval)
        return;
    if (const orv::Reference<animations::XIterateContainer> xIterate{mxNode, orv::QUERY};
        xIterate.is())
    {
        mfIterateInterval = fInterval;
        xIterate->setIterateInterval(fInterval);
    }
}

void CustomAnimationEffect::createSound(const orv::Any& rSource, double fVolume)
{
    if (mxAudio.is())
        return;
    try
    {
        const orv::Reference<animations::XAudio> xAudio(
            CreateAnimationNode(u"com.tav.quor.animations.Audio"), orv::QUERY);
        if (!xAudio.is())
            return;
        xAudio->setSource(rSource);
        xAudio->setVolume(fVolume);
        setSound(xAudio);
    }
    catch (const lang::IllegalArgumentException&)
    {
        // a container that refuses the audio node leaves the effect silent, as it was
    }
}

void CustomAnimationEffect::setSound(const orv::Reference<animations::XAudio>& xAudio)
{
    if (xAudio == mxAudio)
        return;
    removeSound();
    mxAudio = xAudio;
    const orv::Reference<animations::XTimeContainer> xContainer(mxNode, orv::QUERY);
    if (xAudio.is() && xContainer.is())
        xContainer->appendChild(NodeRef(xAudio, orv::QUERY));
}

void CustomAnimationEffect::removeSound()
{
    try
    {
        const orv::Reference<animations::XTimeContainer> xContainer(mxNode, orv::QUERY);
        if (mxAudio.is())
        {
            const NodeRef xAudio(mxAudio, orv::QUERY);
            mxAudio.clear();
            if (xContainer.is() && xAudio->getParent().is())
                xContainer->removeChild(xAudio);
        }
        else if (mnCommand == 5 && xContainer.is())
            for (const NodeRef& xChild : odfio::GetChildNodes(mxNode))
                if (xChild->getType() == animations::AnimationNodeType::COMMAND)
                {
                    mnCommand = 0;
                    xContainer->removeChild(xChild);
                    break;
                }
    }
    catch (const container::NoSuchElementException&)
    {
        // the node left this container already: nothing is left to remove
    }
}

void CustomAnimationEffect::setStopSound()
{
    if (mnCommand == 5)
        return;
    try
    {
        removeSound();
        const orv::Reference<animations::XCommand> xCommand(
            CreateAnimationNode(u"com.tav.quor.animations.Command"), orv::QUERY);
        const orv::Reference<animations::XTimeContainer> xContainer(mxNode, orv::QUERY);
        if (!xCommand.is() || !xContainer.is())
            return;
        xCommand->setCommand(5);
        xContainer->appendChild(NodeRef(xCommand, orv::QUERY));
        mnCommand = 5;
    }
    catch (const lang::IllegalArgumentException&)
    {
        // a container that refuses the command keeps playing the sound, as before the call
    }
}

namespace
{
orv::Reference<animations::XAnimateMotion> firstMotion(const NodeRef& xNode)
{
    for (const NodeRef& xChild : odfio::GetChildNodes(xNode))
        if (const orv::Reference<animations::XAnimateMotion> xMotion{xChild, orv::QUERY};
            xMotion.is())
            return xMotion;
    return {};
}
} // namespace

OUString CustomAnimationEffect::getPath() const
{
    OUString aPath;
    if (const auto xMotion = firstMotion(mxNode); xMotion.is())
        xMotion->getPath() >>= aPath;
    return aPath;
}

void CustomAnimationEffect::setPath(const OUString& rPath)
{
    if (const auto xMotion = firstMotion(mxNode); xMotion.is())
        xMotion->setPath(orv::Any(rPath));
}

ShapeRef CustomAnimationEffect::getTargetShape() const
{
    ShapeRef xShape;
    if (maTarget >>= xShape)
        return xShape;
    animations::ParagraphTarget aParaTarget;
    if (maTarget >>= aParaTarget)
        return aParaTarget.Shape;
    return {};
}

sal_Int16 CustomAnimationEffect::getParagraph() const
{
    animations::ParagraphTarget aParaTarget;
    if (maTarget >>= aParaTarget)
        return aParaTarget.Paragraph;
    return -1;
}

EffectSequenceHelper::EffectSequenceHelper(
    const orv::Reference<animations::XTimeContainer>& xSequenceRoot)
    : mxSequenceRoot(xSequenceRoot)
{
    createEffects();
}

EffectSequenceHelper::~EffectSequenceHelper() = default;

ShapeRef EffectSequenceHelper::GetTriggerShape() const
{
    if (!mxSequenceRoot.is())
        return {};
    animations::Event aEvent;
    ShapeRef xShape;
    if (mxSequenceRoot->getBegin() >>= aEvent)
        aEvent.Source >>= xShape;
    return xShape;
}

void EffectSequenceHelper::createEffects()
{
    maEffects.clear();
    if (!mxSequenceRoot.is())
        return;
    // sequence -> click groups -> timing groups -> effects
    for (const NodeRef& xClickGroup : odfio::GetChildNodes(mxSequenceRoot))
        for (const NodeRef& xTimingGroup : odfio::GetChildNodes(xClickGroup))
            for (const NodeRef& xEffect : odfio::GetChildNodes(xTimingGroup))
                maEffects.push_back(std::make_shared<CustomAnimationEffect>(xEffect));
}

bool EffectSequenceHelper::hasEffect(const ShapeRef& xShape) const
{
    return std::any_of(maEffects.begin(), maEffects.end(),
                       [&](const CustomAnimationEffectPtr& p)
                       { return sameShape(p->getTargetShape(), xShape); });
}

void EffectSequenceHelper::removeEffect(const CustomAnimationEffectPtr& pEffect)
{
    maEffects.remove(pEffect);
    // The effect leaves its timing group; a group left empty leaves its own group in turn, up
    // to the sequence node.
    NodeRef xNode = pEffect->getNode();
    while (xNode.is() && xNode != NodeRef(mxSequenceRoot, orv::QUERY))
    {
        const orv::Reference<animations::XTimeContainer> xParent = parentOf(xNode);
        if (!xParent.is())
            break;
        xParent->removeChild(xNode);
        if (xParent->getParent().is() && odfio::GetChildNodes(xParent).empty())
            xNode = NodeRef(xParent, orv::QUERY);
        else
            break;
    }
}

bool EffectSequenceHelper::disposeShape(const ShapeRef& xShape)
{
    bool bChanged = false;
    const EffectSequence aEffects(maEffects);
    for (const CustomAnimationEffectPtr& pEffect : aEffects)
        if (sameShape(pEffect->getTargetShape(), xShape))
        {
            removeEffect(pEffect);
            bChanged = true;
        }
    return bChanged;
}

void EffectSequenceHelper::insertParagraph(const ShapeRef& xShape, sal_Int16 nParagraph)
{
    for (const CustomAnimationEffectPtr& pEffect : maEffects)
    {
        const sal_Int16 nEffectParagraph = pEffect->getParagraph();
        if (nEffectParagraph < nParagraph || !sameShape(pEffect->getTargetShape(), xShape))
            continue;
        pEffect->setTarget(orv::Any(animations::ParagraphTarget(xShape, nEffectParagraph + 1)));
    }
}

void EffectSequenceHelper::removeParagraph(const ShapeRef& xShape, sal_Int16 nParagraph)
{
    const EffectSequence aEffects(maEffects);
    for (const CustomAnimationEffectPtr& pEffect : aEffects)
    {
        const sal_Int16 nEffectParagraph = pEffect->getParagraph();
        if (nEffectParagraph < nParagraph || !sameShape(pEffect->getTargetShape(), xShape))
            continue;
        if (nEffectParagraph == nParagraph)
            removeEffect(pEffect);
        else
            pEffect->setTarget(orv::Any(animations::ParagraphTarget(xShape, nEffectParagraph - 1)));
    }
}

void EffectSequenceHelper::onTextChanged(const ShapeRef& xShape)
{
    const sal_Int32 nParagraphs = paragraphCountOf(xShape);
    if (nParagraphs < 0)
        return;
    const EffectSequence aEffects(maEffects);
    for (const CustomAnimationEffectPtr& pEffect : aEffects)
        if (pEffect->getParagraph() >= nParagraphs && sameShape(pEffect->getTargetShape(), xShape))
            removeEffect(pEffect);
}

MainSequence::MainSequence()
    : mxTimingRootNode(CreateAnimationNode(u"com.tav.quor.animations.ParallelTimeContainer"))
{
    if (mxTimingRootNode.is())
        SetNodeType(mxTimingRootNode, animations::EffectNodeType::TIMING_ROOT);
    init();
}

MainSequence::MainSequence(const NodeRef& xTimingRootNode) : mxTimingRootNode(xTimingRootNode)
{
    init();
}

MainSequence::~MainSequence() = default;

void MainSequence::init()
{
    const orv::Reference<animations::XTimeContainer> xRoot(mxTimingRootNode, orv::QUERY);
    if (!xRoot.is())
        return;
    for (const NodeRef& xChild : odfio::GetChildNodes(xRoot))
    {
        const orv::Reference<animations::XTimeContainer> xSequence(xChild, orv::QUERY);
        if (!xSequence.is())
            continue;
        switch (GetNodeType(xChild))
        {
        case animations::EffectNodeType::MAIN_SEQUENCE:
            if (!mxSequenceRoot.is())
                mxSequenceRoot = xSequence;
            break;
        case animations::EffectNodeType::INTERACTIVE_SEQUENCE:
            maInteractiveSequenceList.push_back(std::make_shared<EffectSequenceHelper>(xSequence));
            break;
        default:
            break;
        }
    }
    if (!mxSequenceRoot.is())
    {
        const NodeRef xSequence =
            CreateAnimationNode(u"com.tav.quor.animations.SequenceTimeContainer");
        mxSequenceRoot = orv::Reference<animations::XTimeContainer>(xSequence, orv::QUERY);
        if (mxSequenceRoot.is())
        {
            SetNodeType(xSequence, animations::EffectNodeType::MAIN_SEQUENCE);
            xRoot->appendChild(xSequence);
        }
    }
    createEffects();
}

void MainSequence::reset()
{
    maEffects.clear();
    maInteractiveSequenceList.clear();
    mxSequenceRoot.clear();
}

void MainSequence::ResetRoot(const NodeRef& xTimingRootNode)
{
    reset();
    mxTimingRootNode = xTimingRootNode;
    init();
}

bool MainSequence::HasShapeEffects(const ShapeRef& xShape) const
{
    if (hasEffect(xShape))
        return true;
    return std::any_of(maInteractiveSequenceList.begin(), maInteractiveSequenceList.end(),
                       [&](const InteractiveSequencePtr& p) { return p->hasEffect(xShape); });
}

bool MainSequence::RemoveShapeEffects(const ShapeRef& xShape)
{
    bool bChanged = disposeShape(xShape);
    const orv::Reference<animations::XTimeContainer> xRoot(mxTimingRootNode, orv::QUERY);
    const InteractiveSequenceList aSequences(maInteractiveSequenceList);
    for (const InteractiveSequencePtr& pSequence : aSequences)
    {
        if (sameShape(pSequence->GetTriggerShape(), xShape))
        {
            // the sequence has no way to start any more
            if (xRoot.is())
                xRoot->removeChild(NodeRef(pSequence->getSequenceRoot(), orv::QUERY));
            maInteractiveSequenceList.remove(pSequence);
            bChanged = true;
        }
        else if (pSequence->disposeShape(xShape))
            bChanged = true;
    }
    return bChanged;
}

namespace
{
bool paragraphTargetOf(const orv::Any& rTarget, animations::ParagraphTarget& rParaTarget)
{
    return (rTarget >>= rParaTarget) && rParaTarget.Shape.is() && rParaTarget.Paragraph >= 0;
}
} // namespace

void MainSequence::InsertParagraphTarget(const orv::Any& rTarget)
{
    animations::ParagraphTarget aTarget;
    if (!paragraphTargetOf(rTarget, aTarget))
        return;
    insertParagraph(aTarget.Shape, aTarget.Paragraph);
    for (const InteractiveSequencePtr& pSequence : maInteractiveSequenceList)
        pSequence->insertParagraph(aTarget.Shape, aTarget.Paragraph);
}

void MainSequence::RemoveParagraphTarget(const orv::Any& rTarget)
{
    animations::ParagraphTarget aTarget;
    if (!paragraphTargetOf(rTarget, aTarget))
        return;
    removeParagraph(aTarget.Shape, aTarget.Paragraph);
    for (const InteractiveSequencePtr& pSequence : maInteractiveSequenceList)
        pSequence->removeParagraph(aTarget.Shape, aTarget.Paragraph);
}

void MainSequence::OnShapeTextChanged(const ShapeRef& xShape)
{
    onTextChanged(xShape);
    for (const InteractiveSequencePtr& pSequence : maInteractiveSequenceList)
        pSequence->onTextChanged(xShape);
}

NodeRef CreateAnimationNode(const OUString& rServiceName)
{
    const orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    if (!xContext.is())
        return {};
    try
    {
        const auto xFactory = xContext->getServiceManager();
        if (!xFactory.is())
            return {};
        return NodeRef(xFactory->createInstanceWithContext(rServiceName, xContext), orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // a service that cannot be made is a missing node: the caller keeps no tree
        return {};
    }
}

sal_Int16 GetNodeType(const NodeRef& xNode)
{
    sal_Int16 nType = 0;
    userDataValue(xNode, u"node-type") >>= nType;
    return nType;
}

void SetNodeType(const NodeRef& xNode, sal_Int16 nNodeType)
{
    if (!xNode.is())
        return;
    orv::Sequence<beans::NamedValue> aData = xNode->getUserData();
    for (beans::NamedValue& rValue : aData)
        if (rValue.Name == u"node-type")
        {
            rValue.Value <<= nNodeType;
            xNode->setUserData(aData);
            return;
        }
    std::vector<beans::NamedValue> aNew(aData.begin(), aData.end());
    aNew.emplace_back(OUString(u"node-type"), orv::Any(nNodeType));
    xNode->setUserData(orv::Sequence<beans::NamedValue>(aNew.data(), sal_Int32(aNew.size())));
}
} // namespace qd
