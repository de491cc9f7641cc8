// Effects and sequences over a page's animation tree: each effect read from and written into its
// node, and the main and interactive sequences read from the tree and written back after edits.

#include <animations/customanimationeffect.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/animations/XAnimateTransform.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/util/ChangesEvent.hxx>
#include <com/tav/quor/util/XChangesNotifier.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/text/XTextRange.hxx>
#include <basegfx/polygon/b2dsvgpath.hxx>
#include <basetools/polyconv.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpage.hxx>
#include <odfio/animimport.hxx>
#include <office/context.hxx>
#include <guikit/svapp.hxx>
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
namespace text = com::tav::quor::text;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace qd
{
namespace
{
using NodeRef = orv::Reference<animations::XAnimationNode>;
using ShapeRef = orv::Reference<drawing::XShape>;
using ContainerRef = orv::Reference<animations::XTimeContainer>;

// A node's fill: it keeps its last value until its container ends.
constexpr sal_Int16 FILL_HOLD = 3;
// Edits in a row cost one rebuild of the main sequence.
constexpr sal_uInt32 REBUILD_DELAY_MS = 500;

// The first entry of that name counts. An empty Any stands alike for no node, no such entry and an
// entry without a value, so callers test hasValue or extract and keep their default.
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

// Replaces the value of the first entry of that name, or appends one.
void setUserDataValue(const NodeRef& xNode, const char16_t* pName, const orv::Any& rValue)
{
    if (!xNode.is())
        return;
    // The sequence fetched here has to be handed back with setUserData on both paths. The other
    // entries go back unchanged and in their order, so preset data beside the changed name
    // survives.
    orv::Sequence<beans::NamedValue> aData = xNode->getUserData();
    for (beans::NamedValue& rEntry : aData)
        if (rEntry.Name == pName)
        {
            rEntry.Value = rValue;
            xNode->setUserData(aData);
            return;
        }
    std::vector<beans::NamedValue> aNew(aData.begin(), aData.end());
    aNew.emplace_back(OUString(pName), rValue);
    xNode->setUserData(orv::Sequence<beans::NamedValue>(aNew.data(), sal_Int32(aNew.size())));
}

// The target of the first animation below the node, depth first.
orv::Any firstTarget(const NodeRef& xNode)
{
    // An animation answers with its own target at once, even an empty one. Other nodes are
    // searched child by child until a subtree yields a value.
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
    // The walk goes on below a node whatever its kind, so animations in nested containers are
    // reached. Nodes that are neither animation nor command, such as audio, get nothing
    // themselves.
    if (const orv::Reference<animations::XAnimate> xAnimate{xNode, orv::QUERY}; xAnimate.is())
        xAnimate->setTarget(rTarget);
    else if (const orv::Reference<animations::XCommand> xCommand{xNode, orv::QUERY}; xCommand.is())
        xCommand->setTarget(rTarget);
    for (const NodeRef& xChild : odfio::GetChildNodes(xNode))
        setTargets(xChild, rTarget);
}

// Begin and duration can also hold an event or nothing at all; such a value counts as 0.0, so sums
// over children take in plain numbers alone.
double secondsOf(const orv::Any& rValue)
{
    double f = 0.0;
    return (rValue >>= f) ? f : 0.0;
}

// The timing, user data and children of one container move to another.
void moveContainer(const NodeRef& xFrom, const orv::Reference<animations::XTimeContainer>& xTo)
{
    // A child is taken out of the old container before it is appended to the new one, since a node
    // still held elsewhere may be refused with ElementExistException. The target and sub item of
    // an iterate container are not copied here; setIterateType writes them afterwards.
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
    xTo->setEndSync(xFrom->getEndSync());
    xTo->setUserData(xFrom->getUserData());
}

// Empty when the node has no parent or the parent is no time container. The node itself must not
// be empty.
orv::Reference<animations::XTimeContainer> parentOf(const NodeRef& xNode)
{
    return orv::Reference<animations::XTimeContainer>(xNode->getParent(), orv::QUERY);
}

// Two empty references do not count as the same shape; otherwise an effect without a shape would
// match a call made with none and be removed with it.
bool sameShape(const ShapeRef& xA, const ShapeRef& xB)
{
    return xA.is() && xA == xB;
}

// The paragraphs of the text the shape's drawing object holds; -1 when unknown.
sal_Int32 paragraphCountOf(const ShapeRef& xShape)
{
    // Unknown and empty are kept apart: onTextChanged does nothing on -1, while 0 makes it remove
    // every effect on a paragraph of the shape.
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    const QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
    if (!pObj)
        return -1;
    const OutlinerParaObject* pText = pObj->GetOutlinerParaObject();
    return pText ? pText->Count() : 0;
}
} // namespace

// The node type is taken first and on its own, so it is known even if reading the rest fails. The
// other fields come from readNode.
CustomAnimationEffect::CustomAnimationEffect(const NodeRef& xNode)
    : mxNode(xNode), mnNodeType(GetNodeType(xNode))
{
    try
    {
        readNode();
    }
    catch (const orv::Exception&)
    {
        // a node that cannot answer leaves the effect as far as it was read
        cppo::logDroppedException();
    }
}

// Fills the fields from the node's user data, its timing and its direct children. It serves the
// constructor and replaceNode, and in the second case fields the new node says nothing about keep
// what they held. After effects are not found here: they lie outside the node and are added by
// readAfterEffect.
void CustomAnimationEffect::readNode()
{
    mxAudio.clear();
    if (!mxNode.is())
        return;
    for (const beans::NamedValue& rValue : mxNode->getUserData())
    {
        // a value of the wrong type leaves its field as it was
        if (rValue.Name == u"node-type")
            rValue.Value >>= mnNodeType;
        else if (rValue.Name == u"preset-id")
            rValue.Value >>= maPresetId;
        else if (rValue.Name == u"preset-sub-type")
            rValue.Value >>= maPresetSubType;
        else if (rValue.Name == u"preset-property")
            rValue.Value >>= maProperty;
        else if (rValue.Name == u"preset-class")
            rValue.Value >>= mnPresetClass;
        else if (rValue.Name == u"group-id")
            rValue.Value >>= mnGroupId;
    }
    double fBegin = 0.0;
    if (mxNode->getBegin() >>= fBegin)
        mfBegin = fBegin;
    mfAcceleration = mxNode->getAcceleration();
    mfDeceleration = mxNode->getDecelerate();
    mbAutoReverse = mxNode->getAutoReverse();
    // An iterate container names the target itself, so its target is taken before the children are
    // looked at; the children then fill it in only where it is still missing.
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
            // The length runs to the latest end among the animations: one that begins at 0.5 and
            // lasts 1.5 gives 2.0, even beside one that begins at 0 and lasts 1. Sounds and
            // commands do not add to it.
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
    // The plain length is the starting value. refreshTextState ends by adding the steps of an
    // iteration, which leaves the absolute length alone for other containers.
    mfAbsoluteDuration = mfDuration;
    refreshTextState();
}

// Stores the target and writes it into the node in one of three ways, depending on what kind of
// node it is. The field changes even if the node refuses the target or there is none.
void CustomAnimationEffect::setTarget(const orv::Any& rTarget)
{
    maTarget = rTarget;
    if (!mxNode.is())
        return;
    if (const orv::Reference<lang::XInitialization> xInit{mxNode, orv::QUERY}; xInit.is())
    {
        // a random node aims what it picks at the target
        try
        {
            xInit->initialize({rTarget});
        }
        catch (const lang::IllegalArgumentException&)
        {
            // no shape: the node keeps its target
            cppo::logDroppedException();
        }
    }
    else if (const orv::Reference<animations::XIterateContainer> xIterate{mxNode, orv::QUERY};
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
    // Text state, paragraph depth and the number of iteration steps all depend on the target, so
    // they are read again once the node has it.
    refreshTextState();
}

// An iterate container holds the sub item itself; in any other container it is written to each
// animation directly below.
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

// The type is stored in the node's user data and does not move the node. Its place in the tree
// follows when writeClickGroups next sorts the effects into groups by this type.
void CustomAnimationEffect::setNodeType(sal_Int16 nNodeType)
{
    if (nNodeType == mnNodeType)
        return;
    mnNodeType = nNodeType;
    SetNodeType(mxNode, nNodeType);
}

void CustomAnimationEffect::setPresetClass(sal_Int16 nPresetClass)
{
    if (nPresetClass == mnPresetClass)
        return;
    mnPresetClass = nPresetClass;
    setUserDataValue(mxNode, u"preset-class", orv::Any(nPresetClass));
}

// Written without comparing first, so a cloned node whose user data already names a group is set
// to the given one in any case.
void CustomAnimationEffect::setGroupId(sal_Int32 nGroupId)
{
    mnGroupId = nGroupId;
    setUserDataValue(mxNode, u"group-id", orv::Any(nGroupId));
}

// Without a node neither the field nor anything else changes, so the getter does not report a
// value the tree lacks. Deceleration, auto reverse and begin follow the same rule.
void CustomAnimationEffect::setAcceleration(double f)
{
    if (!mxNode.is())
        return;
    mfAcceleration = f;
    mxNode->setAcceleration(f);
}

void CustomAnimationEffect::setDeceleration(double f)
{
    if (!mxNode.is())
        return;
    mfDeceleration = f;
    mxNode->setDecelerate(f);
}

void CustomAnimationEffect::setAutoReverse(bool b)
{
    if (!mxNode.is())
        return;
    mbAutoReverse = b;
    mxNode->setAutoReverse(b);
}

orv::Any CustomAnimationEffect::getEnd() const
{
    return mxNode.is() ? mxNode->getEnd() : orv::Any();
}

void CustomAnimationEffect::setEnd(const orv::Any& rEnd)
{
    if (mxNode.is())
        mxNode->setEnd(rEnd);
}

orv::Any CustomAnimationEffect::getRepeatCount() const
{
    return mxNode.is() ? mxNode->getRepeatCount() : orv::Any();
}

void CustomAnimationEffect::setRepeatCount(const orv::Any& rCount)
{
    if (mxNode.is())
        mxNode->setRepeatCount(rCount);
}

// Copies the node and reads a new effect from it; a node that is missing or cannot be cloned
// raises an exception the caller has to expect. The clone knows the sequence but is not in its
// list. After-effect settings live outside the node, so a caller who wants them must copy them, as
// insertParagraph does.
CustomAnimationEffectPtr CustomAnimationEffect::clone() const
{
    const orv::Reference<com::tav::quor::util::XCloneable> xCloneable(mxNode, orv::QUERY_THROW);
    const auto pClone = std::make_shared<CustomAnimationEffect>(
        NodeRef(xCloneable->createClone(), orv::QUERY_THROW));
    pClone->setEffectSequence(mpSequence);
    return pClone;
}

// Exchanges the node but keeps the effect's settings. They are saved before readNode runs, because
// that overwrites the fields from the new node, and are written back through the setters so that
// the node receives them too. The new node is not put in the old one's place in the tree here; a
// rebuild does that from getNode.
void CustomAnimationEffect::replaceNode(const NodeRef& xNode)
{
    const sal_Int16 nNodeType = mnNodeType;
    const orv::Any aTarget = maTarget;
    const double fBegin = mfBegin;
    const double fDuration = mfDuration;
    const double fAcceleration = mfAcceleration;
    const double fDeceleration = mfDeceleration;
    const bool bAutoReverse = mbAutoReverse;
    const orv::Reference<animations::XAudio> xAudio = mxAudio;
    const sal_Int16 nSubItem = mnTargetSubItem;
    const double fInterval = mfIterateInterval;
    const sal_Int16 nIterateType = mnIterateType;
    mxNode = xNode;
    try
    {
        readNode();
        if (xAudio.is())
            setSound(xAudio);
        // the new node's own "node-type" was read: the saved one is written back over it
        mnNodeType = -1;
        setNodeType(nNodeType);
        setTarget(aTarget);
        setTargetSubItem(nSubItem);
        setDuration(fDuration);
        setBegin(fBegin);
        setAcceleration(fAcceleration);
        setDeceleration(fDeceleration);
        setAutoReverse(bAutoReverse);
        // The type comes before the interval, because only an iterate container can take an
        // interval, and this call may be what turns the node into one.
        if (nIterateType != mnIterateType)
            setIterateType(nIterateType);
        if (mnIterateType != 0 && fInterval != mfIterateInterval)
            setIterateInterval(fInterval);
    }
    catch (const orv::RuntimeException&)
    {
        // a node that cannot answer keeps what was written to it so far
        cppo::logDroppedException();
    }
}

void CustomAnimationEffect::setBegin(double fBegin)
{
    if (!mxNode.is())
        return;
    mfBegin = fBegin;
    mxNode->setBegin(orv::Any(fBegin));
}

void CustomAnimationEffect::setDuration(double fDuration)
{
    if (mfDuration == -1.0 || fDuration == mfDuration || !mxNode.is())
        return;
    // an effect whose children all begin and end at 0 has length 0: nothing to scale by
    if (mfDuration == 0.0)
        return;
    const double fFactor = fDuration / mfDuration;
    mfDuration = mfAbsoluteDuration = fDuration;
    for (const NodeRef& xChild : odfio::GetChildNodes(mxNode))
    {
        double f = 0.0;
        if ((xChild->getBegin() >>= f) && f != 0.0)
            xChild->setBegin(orv::Any(f * fFactor));
        if ((xChild->getDuration() >>= f) && f != 0.0)
            xChild->setDuration(orv::Any(f * fFactor));
    }
    // For an iterate container the steps are added again on top of the new length; for others the
    // value set above stands.
    updateAbsoluteDuration();
}

sal_Int16 CustomAnimationEffect::getFill() const
{
    return mxNode.is() ? mxNode->getFill() : 0;
}

void CustomAnimationEffect::setFill(sal_Int16 nFill)
{
    if (mxNode.is())
        mxNode->setFill(nFill);
}

// Makes a detached node that either colours the target with the dim colour or hides it, depending
// on whether a dim colour is set. The caller gets an empty reference when the node cannot be made,
// which ProcessAfterEffectNode passes over. Placing it in the tree and noting its master are left
// to placeAfterEffectNode.
NodeRef CustomAnimationEffect::createAfterEffectNode() const
{
    const bool bDim = maDimColor.hasValue();
    const NodeRef xNode =
        CreateAnimationNode(bDim ? OUString(u"com.tav.quor.animations.AnimateColor")
                                 : OUString(u"com.tav.quor.animations.AnimateSet"));
    const orv::Reference<animations::XAnimate> xAnimate(xNode, orv::QUERY);
    if (!xAnimate.is())
        return {};
    xAnimate->setTo(bDim ? maDimColor : orv::Any(false));
    xAnimate->setAttributeName(bDim ? OUString(u"DimColor") : OUString(u"Visibility"));
    // On the next step the node starts with the later group it is put into, hence 0.0. Otherwise
    // it sits beside the effect in the same group and has to wait for the end of the effect's
    // node.
    if (mbAfterEffectOnNext)
        xAnimate->setBegin(orv::Any(0.0));
    else
        xAnimate->setBegin(orv::Any(animations::Event(
            orv::Any(mxNode), animations::EventTrigger::END_EVENT, orv::Any(), 0)));
    xAnimate->setDuration(orv::Any(0.001));
    // The change takes a thousandth of a second, so without the hold the target would fall back to
    // its former look almost at once.
    xAnimate->setFill(FILL_HOLD);
    xAnimate->setTarget(maTarget);
    return xNode;
}

// Type 0 means no iteration and needs a parallel container, any other type an iterate container.
// Going from 0 to 1 or back therefore exchanges the node, and whoever kept the result of getNode
// from before holds the old one; going from 1 to 2 changes a value on the same node.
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
            // The children and timing are moved before the exchange in the parent, so the new
            // container enters the tree complete and at the old position among its siblings.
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
        // The field has to be set before refreshTextState, which counts paragraphs, words or
        // letters according to it.
        mnIterateType = nIterateType;
        if (const orv::Reference<animations::XIterateContainer> xIterate{mxNode, orv::QUERY};
            xIterate.is() && nIterateType != 0)
            xIterate->setIterateType(nIterateType);
        refreshTextState();
    }
    catch (const container::ElementExistException&)
    {
        // a child another container holds stays there: the effect keeps its old iterate type
        cppo::logDroppedException();
    }
}

// On a container that does not iterate the value is dropped and the field keeps its old one.
// Otherwise the absolute length grows or shrinks with the interval.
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
    updateAbsoluteDuration();
}

// Does nothing while the effect has a sound: to exchange one, call removeSound first or use
// setSound. The node gets its source and volume before it is attached.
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
        cppo::logDroppedException();
    }
}

// The old sound, or a stop command, is taken away first, so the container holds one or the other
// but not both. An empty reference therefore only removes.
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

// Removes the audio child if there is one, else the first command child when the effect has the
// command that setStopSound appends.
void CustomAnimationEffect::removeSound()
{
    try
    {
        const orv::Reference<animations::XTimeContainer> xContainer(mxNode, orv::QUERY);
        if (mxAudio.is())
        {
            const NodeRef xAudio(mxAudio, orv::QUERY);
            // The field is emptied before the node is taken out, so the effect counts as silent
            // even if removeChild throws. The parent is checked because the node may already stand
            // alone.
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
        cppo::logDroppedException();
    }
}

// Calling it twice appends one command. The field is set after appendChild has succeeded, so it
// does not claim a command the container refused.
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
        cppo::logDroppedException();
    }
}

namespace
{
using AnimateRef = orv::Reference<animations::XAnimate>;

// The animations below the node that the predicate chooses.
template <class Choose> std::vector<AnimateRef> animationsOf(const NodeRef& xNode, Choose aChoose)
{
    // Direct children alone are examined. The chooser gets both views of a child because the node
    // type is asked on the node and the attribute name on the animation.
    std::vector<AnimateRef> aAnimations;
    for (const NodeRef& xChild : odfio::GetChildNodes(xNode))
        if (const AnimateRef xAnimate{xChild, orv::QUERY};
            xAnimate.is() && aChoose(xChild, xAnimate))
            aAnimations.push_back(xAnimate);
    return aAnimations;
}

std::vector<AnimateRef> animationsOf(const NodeRef& xNode, sal_Int16 nNodeType,
                                     const OUString& rAttribute)
{
    return animationsOf(
        xNode, [&](const NodeRef& xChild, const AnimateRef& xAnimate)
        { return xChild->getType() == nNodeType && xAnimate->getAttributeName() == rAttribute; });
}

std::vector<AnimateRef> transformsOf(const NodeRef& xNode, sal_Int16 nTransformType)
{
    return animationsOf(xNode,
                        [&](const NodeRef& xChild, const AnimateRef&)
                        {
                            const orv::Reference<animations::XAnimateTransform> x(xChild,
                                                                                  orv::QUERY);
                            return x.is() && x->getTransformType() == nTransformType;
                        });
}

// Colour animations count whatever attribute they name, while plain animations and sets count only
// for the three colour attributes. A set on "Visibility" is thus passed over and does not receive
// a colour.
std::vector<AnimateRef> coloursOf(const NodeRef& xNode)
{
    return animationsOf(xNode,
                        [](const NodeRef& xChild, const AnimateRef& xAnimate)
                        {
                            switch (xChild->getType())
                            {
                            case animations::AnimationNodeType::ANIMATECOLOR:
                                return true;
                            case animations::AnimationNodeType::ANIMATE:
                            case animations::AnimationNodeType::SET:
                            {
                                const OUString aName = xAnimate->getAttributeName();
                                return aName == u"FillColor" || aName == u"LineColor" ||
                                       aName == u"CharColor";
                            }
                            default:
                                return false;
                            }
                        });
}

using ValueSelector = CustomAnimationEffect::ValueSelector;

// First and last refer to the list of key values, not to from and to. An animation without a list
// gives an empty value for both, and the search goes on with the next one.
orv::Any valueOf(const AnimateRef& xAnimate, ValueSelector eValue)
{
    switch (eValue)
    {
    case CustomAnimationEffect::VALUE_FROM:
        return xAnimate->getFrom();
    case CustomAnimationEffect::VALUE_TO:
        return xAnimate->getTo();
    case CustomAnimationEffect::VALUE_BY:
        return xAnimate->getBy();
    case CustomAnimationEffect::VALUE_FIRST:
    case CustomAnimationEffect::VALUE_LAST:
        if (const auto aValues = xAnimate->getValues(); aValues.getLength() > 0)
            return aValues[eValue == CustomAnimationEffect::VALUE_FIRST ? 0
                                                                        : aValues.getLength() - 1];
        break;
    }
    return {};
}

// true when the animation's value changed
bool setValueOf(const AnimateRef& xAnimate, ValueSelector eValue, const orv::Any& rValue)
{
    // Compares before writing, so an unchanged value causes no write and the result tells the
    // caller whether anything has to be redrawn or rebuilt.
    switch (eValue)
    {
    case CustomAnimationEffect::VALUE_FROM:
        if (xAnimate->getFrom() == rValue)
            return false;
        xAnimate->setFrom(rValue);
        return true;
    case CustomAnimationEffect::VALUE_TO:
        if (xAnimate->getTo() == rValue)
            return false;
        xAnimate->setTo(rValue);
        return true;
    case CustomAnimationEffect::VALUE_BY:
        if (xAnimate->getBy() == rValue)
            return false;
        xAnimate->setBy(rValue);
        return true;
    case CustomAnimationEffect::VALUE_FIRST:
    case CustomAnimationEffect::VALUE_LAST:
    {
        // The list is copied, one slot is exchanged and the whole is written back. An empty list
        // gets one slot, which is first and last at once: setting either on it gives a list of one
        // value.
        std::vector<orv::Any> aValues;
        for (const orv::Any& r : xAnimate->getValues())
            aValues.push_back(r);
        if (aValues.empty())
            aValues.emplace_back();
        orv::Any& rSlot =
            eValue == CustomAnimationEffect::VALUE_FIRST ? aValues.front() : aValues.back();
        if (rSlot == rValue)
            return false;
        rSlot = rValue;
        xAnimate->setValues(orv::Sequence<orv::Any>(aValues.data(), sal_Int32(aValues.size())));
        return true;
    }
    }
    return false;
}

// The first value the animations have; a node that cannot answer has none.
template <class Choose> orv::Any firstValue(Choose aChoose, ValueSelector eValue)
{
    try
    {
        // The animations are gathered by calling the chooser inside the try block, so a node that
        // throws while being searched is treated like one that throws when read.
        for (const AnimateRef& xAnimate : aChoose())
            if (orv::Any aValue = valueOf(xAnimate, eValue); aValue.hasValue())
                return aValue;
    }
    catch (const orv::RuntimeException&)
    {
        // as none
        cppo::logDroppedException();
    }
    return {};
}

// Every animation gets the value; those changed before a failure keep it.
template <class Choose> bool setValues(Choose aChoose, ValueSelector eValue, const orv::Any& rValue)
{
    bool bChanged = false;
    try
    {
        // The result is collected with an or-assignment, which does not stop at the first change,
        // so the later animations get the value as well.
        for (const AnimateRef& xAnimate : aChoose())
            bChanged |= setValueOf(xAnimate, eValue, rValue);
    }
    catch (const orv::RuntimeException&)
    {
        // what was set stays set
        cppo::logDroppedException();
    }
    return bChanged;
}
} // namespace

orv::Any CustomAnimationEffect::getProperty(sal_Int16 nNodeType, const OUString& rAttribute,
                                            ValueSelector eValue) const
{
    return firstValue([&] { return animationsOf(mxNode, nNodeType, rAttribute); }, eValue);
}

bool CustomAnimationEffect::setProperty(sal_Int16 nNodeType, const OUString& rAttribute,
                                        ValueSelector eValue, const orv::Any& rValue)
{
    return setValues([&] { return animationsOf(mxNode, nNodeType, rAttribute); }, eValue, rValue);
}

orv::Any CustomAnimationEffect::getTransformProperty(sal_Int16 nTransformType,
                                                     ValueSelector eValue) const
{
    return firstValue([&] { return transformsOf(mxNode, nTransformType); }, eValue);
}

bool CustomAnimationEffect::setTransformProperty(sal_Int16 nTransformType, ValueSelector eValue,
                                                 const orv::Any& rValue)
{
    return setValues([&] { return transformsOf(mxNode, nTransformType); }, eValue, rValue);
}

// With a list of key values the index selects among them, and one past the end sends the search to
// the next animation. Without a list 0 is the from value and any other index the to value.
orv::Any CustomAnimationEffect::getColor(sal_Int32 nIndex) const
{
    try
    {
        for (const AnimateRef& xAnimate : coloursOf(mxNode))
        {
            const orv::Sequence<orv::Any> aValues = xAnimate->getValues();
            orv::Any aColor;
            if (aValues.getLength() > 0)
            {
                if (nIndex >= 0 && nIndex < aValues.getLength())
                    aColor = aValues[nIndex];
            }
            else
                aColor = nIndex == 0 ? xAnimate->getFrom() : xAnimate->getTo();
            if (aColor.hasValue())
                return aColor;
        }
    }
    catch (const orv::RuntimeException&)
    {
        // a node that cannot answer has no colour
        cppo::logDroppedException();
    }
    return {};
}

// Differs from getColor where no list exists: from and to are overwritten only if they hold
// something, so an animation that starts from the object's current colour keeps doing so. An index
// above 1 changes nothing there.
void CustomAnimationEffect::setColor(sal_Int32 nIndex, const orv::Any& rColor)
{
    try
    {
        for (const AnimateRef& xAnimate : coloursOf(mxNode))
        {
            orv::Sequence<orv::Any> aValues = xAnimate->getValues();
            if (aValues.getLength() > 0)
            {
                if (nIndex >= 0 && nIndex < aValues.getLength())
                {
                    aValues.getArray()[nIndex] = rColor;
                    xAnimate->setValues(aValues);
                }
            }
            else if (nIndex == 0 && xAnimate->getFrom().hasValue())
                xAnimate->setFrom(rColor);
            else if (nIndex == 1 && xAnimate->getTo().hasValue())
                xAnimate->setTo(rColor);
        }
    }
    catch (const orv::RuntimeException&)
    {
        // the animations changed so far keep their colour
        cppo::logDroppedException();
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

// The suppressor marks the write as the sequence's own, so the node's change report does not lead
// to the tree being read again and the effects being replaced. An effect in no sequence has
// nothing to suppress.
void CustomAnimationEffect::setPath(const OUString& rPath)
{
    const MainSequenceChangeSuppressor aSuppressor(mpSequence);
    if (const auto xMotion = firstMotion(mxNode); xMotion.is())
        xMotion->setPath(orv::Any(rPath));
}

namespace
{
// The paragraphs of the shape's text, in order; none without text.
std::vector<orv::Reference<orv::XInterface>> paragraphsOf(const ShapeRef& xShape)
{
    // The position in this list is the paragraph number targets use, so an element is added even
    // if its query gives nothing; leaving it out would shift the ones behind it.
    std::vector<orv::Reference<orv::XInterface>> aParagraphs;
    const orv::Reference<container::XEnumerationAccess> xAccess(xShape, orv::QUERY);
    if (!xAccess.is())
        return aParagraphs;
    const orv::Reference<container::XEnumeration> xEnum = xAccess->createEnumeration();
    while (xEnum.is() && xEnum->hasMoreElements())
        aParagraphs.emplace_back(xEnum->nextElement(), orv::QUERY);
    return aParagraphs;
}

OUString textOf(const orv::Reference<orv::XInterface>& xRange)
{
    const orv::Reference<text::XTextRange> xText(xRange, orv::QUERY);
    return xText.is() ? xText->getString() : OUString();
}

// A run of letters and digits is a word; so is every other character.
sal_Int32 countWords(const OUString& rText)
{
    sal_Int32 nCount = 0;
    const auto isWordChar = [](sal_Unicode c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c > 0x7f;
    };
    // After a run the index also jumps over the character that ended it, so the blank between
    // words is not counted: "Hi there" gives 2. A separator after another one does count: in "a -
    // b" the first blank is skipped, then "-", the second blank and "b" count, which makes 4.
    for (sal_Int32 n = 0; n < rText.getLength(); ++nCount)
    {
        if (!isWordChar(rText[n]))
        {
            ++n;
            continue;
        }
        while (n < rText.getLength() && isWordChar(rText[n]))
            ++n;
        // the step goes on one after the word's end
        ++n;
    }
    return nCount;
}

// Characters as the reader sees them: a surrogate pair is one.
sal_Int32 countLetters(const OUString& rText)
{
    // A surrogate without its partner, for instance at the end of the text, counts as one
    // character, so the loop moves on in any case and cannot read past the end.
    sal_Int32 nCount = 0;
    for (sal_Int32 n = 0; n < rText.getLength(); ++nCount)
    {
        const bool bPair = rText[n] >= 0xD800 && rText[n] <= 0xDBFF && n + 1 < rText.getLength() &&
                           rText[n + 1] >= 0xDC00 && rText[n + 1] <= 0xDFFF;
        n += bPair ? 2 : 1;
    }
    return nCount;
}
} // namespace

// Gives the number of steps an iteration runs through: paragraphs for type 0, words for 1, letters
// for anything else. A paragraph target limits the count to that paragraph, a shape target covers
// its whole text. A target without a shape gives 0, which updateAbsoluteDuration takes as no extra
// steps.
sal_Int32 CustomAnimationEffect::countSubItems(const orv::Any& rTarget, sal_Int16 nIterateType)
{
    ShapeRef xShape;
    sal_Int32 nOnly = -1;
    if (animations::ParagraphTarget aParaTarget; rTarget >>= aParaTarget)
    {
        xShape = aParaTarget.Shape;
        nOnly = aParaTarget.Paragraph;
    }
    else
        rTarget >>= xShape;
    if (!xShape.is())
        return 0;
    try
    {
        sal_Int32 nCount = 0;
        const auto aParagraphs = paragraphsOf(xShape);
        for (sal_Int32 nIndex = 0; nIndex < sal_Int32(aParagraphs.size()); ++nIndex)
        {
            if (nOnly >= 0 && nIndex != nOnly)
                continue;
            switch (nIterateType)
            {
            case 0:
                ++nCount;
                break;
            case 1:
                // words are counted in the first paragraph only
                return nCount + countWords(textOf(aParagraphs[nIndex]));
            default:
                nCount += countLetters(textOf(aParagraphs[nIndex]));
                break;
            }
        }
        return nCount;
    }
    catch (const orv::RuntimeException&)
    {
        return 0; // a text that cannot answer has no steps
    }
}

// The steps overlap: each starts one interval after the one before, so n steps add n - 1
// intervals. An effect of 1.0 second over 10 letters at 0.1 takes 1.0 + 9 * 0.1 = 1.9 seconds, and
// 2.9 with sub item 0, which adds the length once more. Sub item 1 leaves the text out. The result
// says whether the length changed.
bool CustomAnimationEffect::updateAbsoluteDuration()
{
    if (!orv::Reference<animations::XIterateContainer>(mxNode, orv::QUERY).is())
        return false;
    double fDuration = mfDuration;
    if (mnTargetSubItem != 1)
        if (const sal_Int32 n = countSubItems(maTarget, mnIterateType); n > 0)
            fDuration += double(n - 1) * mfIterateInterval;
    // the form is animated too
    if (mnTargetSubItem == 0)
        fDuration += mfDuration;
    const bool bChanged = fDuration != mfAbsoluteDuration;
    mfAbsoluteDuration = fDuration;
    return bChanged;
}

// Reads again what depends on the target's text and reports whether any of it changed. For a
// paragraph target it is enough that the shape has paragraphs; for a whole shape the text must not
// be empty.
bool CustomAnimationEffect::refreshTextState()
{
    bool bChanged = false;
    try
    {
        if (animations::ParagraphTarget aParaTarget; maTarget >>= aParaTarget)
        {
            const auto aParagraphs = paragraphsOf(aParaTarget.Shape);
            const bool bHasText = !aParagraphs.empty();
            bChanged |= bHasText != mbHasText;
            mbHasText = bHasText;
            // A paragraph number beyond the text, as may happen while it is being edited, keeps
            // the depth read before.
            if (aParaTarget.Paragraph >= 0 && aParaTarget.Paragraph < sal_Int32(aParagraphs.size()))
            {
                sal_Int16 nLevel = 0;
                const orv::Reference<beans::XPropertySet> xProps(aParagraphs[aParaTarget.Paragraph],
                                                                 orv::QUERY);
                if (xProps.is())
                    xProps->getPropertyValue(u"NumberingLevel") >>= nLevel;
                bChanged |= nLevel != mnParaDepth;
                mnParaDepth = nLevel;
            }
        }
        else
        {
            const orv::Reference<text::XTextRange> xText(getTargetShape(), orv::QUERY);
            const bool bHasText = xText.is() && !xText->getString().isEmpty();
            bChanged |= bHasText != mbHasText;
            mbHasText = bHasText;
        }
    }
    catch (const orv::Exception&)
    {
        // a text that cannot answer keeps the state read before
        cppo::logDroppedException();
    }
    // The update has to stand on the left: with the operands swapped, a change found above would
    // skip it and leave the absolute length out of date.
    return updateAbsoluteDuration() || bChanged;
}

// Compares what the preset and its options determine. Target, begin, duration and node type are
// left out, so two effects on different shapes or with different starts can be equal;
// DetectPageScheme looks at the node type itself where it matters.
bool CustomAnimationEffect::hasSameSettings(const CustomAnimationEffect& r) const
{
    return maPresetId == r.maPresetId && maPresetSubType == r.maPresetSubType &&
           mnPresetClass == r.mnPresetClass && mnIterateType == r.mnIterateType &&
           mnParaDepth == r.mnParaDepth && mbHasText == r.mbHasText &&
           mfAcceleration == r.mfAcceleration && mfDeceleration == r.mfDeceleration &&
           mnCommand == r.mnCommand && mbHasAfterEffect == r.mbHasAfterEffect &&
           maDimColor == r.maDimColor && mbAfterEffectOnNext == r.mbAfterEffectOnNext;
}

namespace
{
// The drawing object of the shape and the page it lies on.
const QdrObject* objectOf(const ShapeRef& xShape)
{
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    return pShape ? pShape->GetQdrObject() : nullptr;
}

// From the page's coordinates to the path's: relative to the centre of the target's bound, in
// fractions of the page's size.
basegfx::B2DHomMatrix pathTransform(const ShapeRef& xTarget)
{
    basegfx::B2DHomMatrix aMatrix;
    const QdrObject* pObj = objectOf(xTarget);
    if (!pObj)
        return aMatrix;
    // The move comes first, then the scaling by the page. With the centre at (5000, 4000) on a
    // page of 20000 by 10000, the point (10000, 6000) becomes (5000, 2000) and then (0.25, 0.2). A
    // target without a drawing object leaves the points unchanged, and an object on no page gives
    // a move alone.
    const Point aCenter = pObj->GetCurrentBoundRect().Center();
    aMatrix.translate(-aCenter.X(), -aCenter.Y());
    if (const QdrPage* pPage = pObj->GetPage(); pPage && pPage->GetWdt() > 0 && pPage->GetHgt() > 0)
        aMatrix.scale(1.0 / pPage->GetWdt(), 1.0 / pPage->GetHgt());
    return aMatrix;
}

basegfx::B2DHomMatrix inverseOf(const basegfx::B2DHomMatrix& r)
{
    // the matrix only scales and moves
    basegfx::B2DHomMatrix aInverse;
    // Undoes the two steps of pathTransform in reverse. In its example the x offset is -0.25, so
    // 0.25 becomes 0.5 and, times 20000, 10000 again. Dividing is possible because the scales are
    // 1 or one over a size above 0.
    const double fScaleX = r.get(0, 0), fScaleY = r.get(1, 1);
    aInverse.translate(-r.get(0, 2), -r.get(1, 2));
    aInverse.scale(1.0 / fScaleX, 1.0 / fScaleY);
    return aInverse;
}
} // namespace

// Together with updatePathObjectFromPath this keeps the drawn path and the node's text form in
// step: here page coordinates are turned into fractions relative to the target, there back again.
// Both use the target's present position, so they agree as long as it has not moved in between.
void CustomAnimationEffect::updatePathFromPathObject(const QdrPathObj& rPathObj)
{
    basegfx::B2DPolyPolygon aPath = ToB2DPolyPolygon(rPathObj.GetPathPoly());
    aPath.transform(pathTransform(getTargetShape()));
    setPath(OUString::fromUtf8(basegfx::utils::exportToSvgD(aPath, true, true)));
}

void CustomAnimationEffect::updatePathObjectFromPath(QdrPathObj& rPathObj) const
{
    basegfx::B2DPolyPolygon aPath;
    // Only a path that could be read is transformed, but the object's polygon is replaced in
    // either case.
    if (basegfx::utils::importFromSvgD(aPath, std::string(getPath().toUtf8().view())))
        aPath.transform(inverseOf(pathTransform(getTargetShape())));
    rPathObj.SetPathPoly(ToPolyPolygon(aPath));
}

// The object is made with new and kept nowhere here; the caller owns it.
QdrPathObj* CustomAnimationEffect::createPathObject() const
{
    auto* pPathObj = new QdrPathObj(OBJ_PATHLINE);
    updatePathObjectFromPath(*pPathObj);
    return pPathObj;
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

// Returns -1 for a target that is a whole shape or anything else without a paragraph. Comparisons
// with a paragraph number from 0 up then leave such effects alone.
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

EffectSequenceHelper::~EffectSequenceHelper()
{
    // Effects are shared and may outlive the sequence, so their pointers back to it are cleared
    // here.
    clearEffects();
}

// A shape set directly wins over the one in the root's begin event. For a sequence with neither
// the result is empty, which writeClickGroups reads as a start at the next step instead of a click
// on a shape.
ShapeRef EffectSequenceHelper::GetTriggerShape() const
{
    if (mxTriggerShape.is() || !mxSequenceRoot.is())
        return mxTriggerShape;
    animations::Event aEvent;
    ShapeRef xShape;
    if (mxSequenceRoot->getBegin() >>= aEvent)
        aEvent.Source >>= xShape;
    return xShape;
}

// Replaces the list by what the tree holds, going down exactly three levels. After-effect nodes
// are met after their master, since placeAfterEffectNode puts them behind it or in a later group,
// so findEffect already knows the master when they are read.
void EffectSequenceHelper::createEffects()
{
    clearEffects();
    if (!mxSequenceRoot.is())
        return;
    // sequence -> click groups -> timing groups -> effects
    try
    {
        for (const NodeRef& xClickGroup : odfio::GetChildNodes(mxSequenceRoot))
            for (const NodeRef& xTimingGroup : odfio::GetChildNodes(xClickGroup))
                for (const NodeRef& xNode : odfio::GetChildNodes(xTimingGroup))
                {
                    switch (xNode->getType())
                    {
                    case animations::AnimationNodeType::PAR:
                    case animations::AnimationNodeType::ITERATE:
                        // a node without a role is no effect: the next rebuild drops it
                        if (userDataValue(xNode, u"node-type").hasValue())
                        {
                            const auto pEffect = std::make_shared<CustomAnimationEffect>(xNode);
                            pEffect->setEffectSequence(this);
                            maEffects.push_back(pEffect);
                        }
                        break;
                    case animations::AnimationNodeType::SET:
                    case animations::AnimationNodeType::ANIMATECOLOR:
                        readAfterEffect(xNode);
                        break;
                    default:
                        break;
                    }
                }
    }
    catch (const orv::RuntimeException&)
    {
        // a node that cannot answer (a disposed one) ends the reading; the effects read stay
        cppo::logDroppedException();
    }
    rebuildTextGroups();
}

// Turns a separate after-effect node back into settings of the effect that "master-element" names.
// For a node that only hides, its place tells the time: in the master's own timing group it acts
// at the end of the effect, in another group at the next step. A node without a known master is
// ignored.
void EffectSequenceHelper::readAfterEffect(const NodeRef& xNode)
{
    NodeRef xMaster;
    if (!(userDataValue(xNode, u"master-element") >>= xMaster) || !xMaster.is())
        return;
    const CustomAnimationEffectPtr pMaster = findEffect(xMaster);
    if (!pMaster)
        return;
    pMaster->setHasAfterEffect(true);
    if (xNode->getType() == animations::AnimationNodeType::ANIMATECOLOR)
    {
        const orv::Reference<animations::XAnimate> xAnimate(xNode, orv::QUERY);
        if (xAnimate.is())
            pMaster->setDimColor(xAnimate->getTo());
        pMaster->setAfterEffectOnNext(true);
    }
    else
        pMaster->setAfterEffectOnNext(xNode->getParent() != xMaster->getParent());
    // the node itself is made anew by the next rebuild
}

void EffectSequenceHelper::clearEffects()
{
    for (const CustomAnimationEffectPtr& pEffect : maEffects)
        pEffect->setEffectSequence(nullptr);
    maEffects.clear();
}

CustomAnimationEffectPtr EffectSequenceHelper::findEffect(const NodeRef& xNode) const
{
    for (const CustomAnimationEffectPtr& pEffect : maEffects)
        if (pEffect->getNode() == xNode)
            return pEffect;
    return {};
}

sal_Int32 EffectSequenceHelper::indexOfEffect(const CustomAnimationEffectPtr& pEffect) const
{
    sal_Int32 nIndex = 0;
    for (const CustomAnimationEffectPtr& p : maEffects)
    {
        if (p == pEffect)
            return nIndex;
        ++nIndex;
    }
    return -1;
}

// An index outside the list gives an empty pointer. The list is walked to the place, so the cost
// grows with the index.
CustomAnimationEffectPtr EffectSequenceHelper::effectAt(sal_Int32 nIndex) const
{
    if (nIndex < 0 || nIndex >= getCount())
        return {};
    return *std::next(maEffects.begin(), nIndex);
}

EffectSequence::iterator EffectSequenceHelper::findPosition(const CustomAnimationEffectPtr& pEffect)
{
    return std::find(maEffects.begin(), maEffects.end(), pEffect);
}

// Appending, inserting and removing request a rebuild themselves; putIn and takeOut change the
// list alone, for callers that make several changes or edit the tree on their own.
void EffectSequenceHelper::appendEffect(const CustomAnimationEffectPtr& pEffect)
{
    putIn(pEffect);
    requestRebuild();
}

// The position must be an iterator into this sequence's own list; its end is allowed and appends.
void EffectSequenceHelper::insertEffect(EffectSequence::iterator aPos,
                                        const CustomAnimationEffectPtr& pEffect)
{
    pEffect->setEffectSequence(this);
    maEffects.insert(aPos, pEffect);
    requestRebuild();
}

void EffectSequenceHelper::takeOut(const CustomAnimationEffectPtr& pEffect)
{
    pEffect->setEffectSequence(nullptr);
    maEffects.remove(pEffect);
}

void EffectSequenceHelper::putIn(const CustomAnimationEffectPtr& pEffect)
{
    pEffect->setEffectSequence(this);
    maEffects.push_back(pEffect);
}

void EffectSequenceHelper::removeEffect(const CustomAnimationEffectPtr& pEffect)
{
    takeOut(pEffect);
    requestRebuild();
}

// This plain form writes the tree at once. The main sequence puts the work off with a timer, and
// an interactive sequence passes the request to its main sequence.
void EffectSequenceHelper::requestRebuild()
{
    rebuildNodes();
}

// A listener is entered once, however often it is added, so one removal is enough. The list holds
// bare pointers: a listener has to remove itself before it goes away.
void EffectSequenceHelper::addListener(ISequenceListener* pListener)
{
    if (std::find(maListeners.begin(), maListeners.end(), pListener) == maListeners.end())
        maListeners.push_back(pListener);
}

void EffectSequenceHelper::removeListener(ISequenceListener* pListener)
{
    maListeners.remove(pListener);
}

void EffectSequenceHelper::notifyListeners()
{
    // A copy is walked, so a listener may add or remove listeners while it is being told.
    const std::list<ISequenceListener*> aListeners(maListeners);
    for (ISequenceListener* pListener : aListeners)
        pListener->sequenceChanged();
}

namespace
{
ContainerRef createParallel()
{
    return ContainerRef(CreateAnimationNode(u"com.tav.quor.animations.ParallelTimeContainer"),
                        orv::QUERY);
}

ContainerRef createParallel(const orv::Any& rBegin)
{
    ContainerRef xContainer = createParallel();
    if (xContainer.is())
        xContainer->setBegin(rBegin);
    return xContainer;
}

orv::Any nextStepEvent()
{
    return orv::Any(
        animations::Event(orv::Any(), animations::EventTrigger::ON_NEXT, orv::Any(), 0));
}

// The container the after effect of an effect in the timing group goes to at the next click:
// the next timing group of the click, else the first of the next click, else a new click.
ContainerRef nextContainer(const ContainerRef& xTimingGroup)
{
    const ContainerRef xClickGroup = parentOf(NodeRef(xTimingGroup, orv::QUERY));
    if (!xClickGroup.is())
        return {};
    const ContainerRef xSequence = parentOf(NodeRef(xClickGroup, orv::QUERY));
    // Gives the sibling right after the child, or an empty reference when the child is the last or
    // not found.
    const auto aFollowing = [](const ContainerRef& xParent, const NodeRef& xChild)
    {
        const std::vector<NodeRef> aChildren = odfio::GetChildNodes(xParent);
        auto aIt = std::find(aChildren.begin(), aChildren.end(), xChild);
        if (aIt == aChildren.end() || ++aIt == aChildren.end())
            return ContainerRef();
        return ContainerRef(*aIt, orv::QUERY);
    };
    if (ContainerRef xNext = aFollowing(xClickGroup, NodeRef(xTimingGroup, orv::QUERY)); xNext.is())
        return xNext;
    if (!xSequence.is())
        return {};
    if (const ContainerRef xNextClick = aFollowing(xSequence, NodeRef(xClickGroup, orv::QUERY));
        xNextClick.is())
    {
        const std::vector<NodeRef> aChildren = odfio::GetChildNodes(xNextClick);
        if (!aChildren.empty())
            return ContainerRef(aChildren.front(), orv::QUERY);
        // A following click group without any timing group gets one that starts with it, so there
        // is a container to return.
        ContainerRef xNew = createParallel(orv::Any(0.0));
        if (xNew.is())
            xNextClick->appendChild(NodeRef(xNew, orv::QUERY));
        return xNew;
    }
    // The effect belongs to the last click, so one more is added that starts at the next step and
    // holds nothing but the after effect. Both containers are made before either is inserted; if
    // one fails, the tree stays as it was.
    const ContainerRef xNewClick = createParallel(nextStepEvent());
    const ContainerRef xNew = createParallel(orv::Any(0.0));
    if (!xNewClick.is() || !xNew.is())
        return {};
    xSequence->insertAfter(NodeRef(xNewClick, orv::QUERY), NodeRef(xClickGroup, orv::QUERY));
    xNewClick->appendChild(NodeRef(xNew, orv::QUERY));
    return xNew;
}

void placeAfterEffectNode(const AfterEffectNode& rAfter)
{
    orv::Sequence<beans::NamedValue> aData = rAfter.xNode->getUserData();
    std::vector<beans::NamedValue> aNew(aData.begin(), aData.end());
    // This entry is what lets readAfterEffect tell the node from others and find its effect when
    // the tree is read again.
    aNew.emplace_back(OUString(u"master-element"), orv::Any(rAfter.xMaster));
    rAfter.xNode->setUserData(
        orv::Sequence<beans::NamedValue>(aNew.data(), sal_Int32(aNew.size())));
    const ContainerRef xTimingGroup = parentOf(rAfter.xMaster);
    if (!xTimingGroup.is())
        return;
    if (!rAfter.bOnNext)
    {
        xTimingGroup->insertAfter(rAfter.xNode, rAfter.xMaster);
        return;
    }
    const ContainerRef xNext = nextContainer(xTimingGroup);
    if (!xNext.is())
        return;
    const std::vector<NodeRef> aChildren = odfio::GetChildNodes(xNext);
    double fBegin = 0.0;
    // The node starts together with the first child of the group it joins: if that begins at 0.5,
    // so does the after effect. A begin that is an event or below 0 leaves the 0.0 it was made
    // with.
    if (!aChildren.empty() && (aChildren.front()->getBegin() >>= fBegin) && fBegin >= 0.0)
        rAfter.xNode->setBegin(orv::Any(fBegin));
    xNext->appendChild(rAfter.xNode);
}
} // namespace

// One after effect that cannot be placed leaves the others to be placed.
void ProcessAfterEffectNode(const AfterEffectNode& rAfter)
{
    if (!rAfter.xNode.is() || !rAfter.xMaster.is())
        return;
    try
    {
        placeAfterEffectNode(rAfter);
    }
    catch (const lang::IllegalArgumentException&)
    {
        // the node is dropped: the effect plays without dimming or hiding its target
        cppo::logDroppedException();
    }
    catch (const container::NoSuchElementException&)
    {
        // the master left its group meanwhile: the same
        cppo::logDroppedException();
    }
    catch (const container::ElementExistException&)
    {
        // the node is held elsewhere: the same
        cppo::logDroppedException();
    }
}

// Each timing group holds an effect and the ones that start with it; a new timing group
// starts after the longest of them, a new click group with the next effect on click.
void EffectSequenceHelper::writeClickGroups(std::vector<AfterEffectNode>& rAfterEffects)
{
    // Sorts the list into groups by node type, creating containers on the way. Take A on click for
    // 1 second, B with previous beginning at 0.5 for 2, C after previous for 1, and D on click:
    // the first click group gets A and B in a timing group at 0.0 and C in one at 2.5, the second
    // click group gets D.
    const ShapeRef xTrigger = GetTriggerShape();
    const orv::Any aClickBegin(
        xTrigger.is()
            ? animations::Event(orv::Any(xTrigger), animations::EventTrigger::ON_CLICK, orv::Any(),
                                0)
            : animations::Event(orv::Any(), animations::EventTrigger::ON_NEXT, orv::Any(), 0));
    auto aIt = maEffects.begin();
    while (aIt != maEffects.end())
    {
        // a sequence that starts without a click starts at once
        const bool bAtOnce = aIt == maEffects.begin() &&
                             (*aIt)->getNodeType() != animations::EffectNodeType::ON_CLICK;
        const ContainerRef xClick = createParallel(bAtOnce ? orv::Any(0.0) : aClickBegin);
        if (!xClick.is())
            return;
        mxSequenceRoot->appendChild(NodeRef(xClick, orv::QUERY));
        double fOffset = 0.0;
        do
        {
            // Both loops test at the end, so the first effect of a group is taken whatever its
            // type. The list therefore shrinks in every round, even when it opens with an effect
            // that would follow another.
            const ContainerRef xTiming = createParallel(orv::Any(fOffset));
            if (!xTiming.is())
                return;
            xClick->appendChild(NodeRef(xTiming, orv::QUERY));
            double fLongest = 0.0;
            do
            {
                const CustomAnimationEffectPtr& pEffect = *aIt;
                const NodeRef& xNode = pEffect->getNode();
                // the node leaves the timing group of the last rebuild
                if (const ContainerRef xOld = parentOf(xNode); xOld.is())
                    xOld->removeChild(xNode);
                xTiming->appendChild(xNode);
                // The after effects are collected, not placed: the group one may have to go to
                // belongs to a later effect and does not exist yet.
                if (pEffect->hasAfterEffect())
                    rAfterEffects.push_back(
                        {pEffect->createAfterEffectNode(), xNode, pEffect->getAfterEffectOnNext()});
                // The absolute length is used, so the next timing group waits until the steps over
                // words or letters are through as well.
                fLongest = std::max(fLongest, pEffect->getBegin() + pEffect->getAbsoluteDuration());
                ++aIt;
            } while (aIt != maEffects.end() &&
                     (*aIt)->getNodeType() == animations::EffectNodeType::WITH_PREVIOUS);
            fOffset += fLongest;
        } while (aIt != maEffects.end() &&
                 (*aIt)->getNodeType() != animations::EffectNodeType::ON_CLICK);
    }
}

// Takes the old groups apart and builds new ones from the list, which leads over the tree. The
// effects' nodes are reused; they stay in their old timing groups until writeClickGroups fetches
// each one. An empty root makes the call do nothing.
void EffectSequenceHelper::rebuildNodes()
{
    if (!mxSequenceRoot.is())
        return;
    try
    {
        for (const NodeRef& xClickGroup : odfio::GetChildNodes(mxSequenceRoot))
        {
            if (const ContainerRef xClick{xClickGroup, orv::QUERY}; xClick.is())
                for (const NodeRef& xTimingGroup : odfio::GetChildNodes(xClickGroup))
                    xClick->removeChild(xTimingGroup);
            mxSequenceRoot->removeChild(xClickGroup);
        }
        if (maEffects.empty())
        {
            // an empty sequence ends at once
            mxSequenceRoot->setDuration(orv::Any(0.0));
            rebuildTextGroups();
            return;
        }
        std::vector<AfterEffectNode> aAfterEffects;
        writeClickGroups(aAfterEffects);
        // By now every click and timing group is in the tree, so nextContainer can find the group
        // that follows an effect or see that there is none.
        for (const AfterEffectNode& rAfter : aAfterEffects)
            ProcessAfterEffectNode(rAfter);
        rebuildTextGroups();
        // Takes back the 0.0 an empty sequence was given; with that left in place, effects added
        // later would belong to a sequence that is over at once.
        mxSequenceRoot->setDuration(orv::Any());
    }
    catch (const lang::IllegalArgumentException&)
    {
        // a node in its own subtree: the tree stays as far as it was rebuilt
        cppo::logDroppedException();
    }
    catch (const container::NoSuchElementException&)
    {
        // a child another editor took away meanwhile: the same
        cppo::logDroppedException();
    }
    catch (const container::ElementExistException&)
    {
        // a node another container holds: the same
        cppo::logDroppedException();
    }
}

bool EffectSequenceHelper::hasEffect(const ShapeRef& xShape) const
{
    return std::any_of(maEffects.begin(), maEffects.end(),
                       [&](const CustomAnimationEffectPtr& p)
                       { return sameShape(p->getTargetShape(), xShape); });
}

// Removes an effect by editing the list and the tree directly instead of asking for a rebuild, so
// the rest of the tree keeps its nodes and groups.
void EffectSequenceHelper::removeEffectNode(const CustomAnimationEffectPtr& pEffect)
{
    takeOut(pEffect);
    // list and tree agree again: nothing to read back
    const MainSequenceChangeSuppressor aSuppressor(this);
    // The effect leaves its timing group; a group left empty leaves its own group in turn, up
    // to the sequence node.
    NodeRef xNode = pEffect->getNode();
    while (xNode.is() && xNode != NodeRef(mxSequenceRoot, orv::QUERY))
    {
        const orv::Reference<animations::XTimeContainer> xParent = parentOf(xNode);
        if (!xParent.is())
            break;
        xParent->removeChild(xNode);
        // For an effect alone in its click, the timing group goes after it and then the click
        // group. The check for a parent stops the climb at a container that hangs in nothing, and
        // the loop ends at the sequence's own node, which stays even when empty.
        if (xParent->getParent().is() && odfio::GetChildNodes(xParent).empty())
            xNode = NodeRef(xParent, orv::QUERY);
        else
            break;
    }
}

bool EffectSequenceHelper::disposeShape(const ShapeRef& xShape)
{
    bool bChanged = false;
    // removeEffectNode takes entries out of the list, so the loop runs over a copy.
    const EffectSequence aEffects(maEffects);
    for (const CustomAnimationEffectPtr& pEffect : aEffects)
        if (sameShape(pEffect->getTargetShape(), xShape))
        {
            removeEffectNode(pEffect);
            bChanged = true;
        }
    return bChanged;
}

// With a new paragraph 1, effects on paragraphs 0, 1 and 2 move to 0, 2 and 3, and each grouped
// animation of the text gets a new effect for 1. Effects on the whole shape report -1 and keep
// their target. The paragraph number is expected to be 0 or more, which InsertParagraphTarget
// checks.
void EffectSequenceHelper::insertParagraph(const ShapeRef& xShape, sal_Int16 nParagraph)
{
    // the last effect of each text group of the shape
    std::map<sal_Int32, CustomAnimationEffectPtr> aLastOfGroup;
    // Later effects of a group overwrite earlier ones in the map, so the last one in playing order
    // remains. The new effects are inserted in the second loop, after this walk over the list has
    // ended.
    for (const CustomAnimationEffectPtr& pEffect : maEffects)
    {
        if (!sameShape(pEffect->getTargetShape(), xShape))
            continue;
        if (pEffect->getGroupId() >= 0)
            aLastOfGroup[pEffect->getGroupId()] = pEffect;
        const sal_Int16 nEffectParagraph = pEffect->getParagraph();
        if (nEffectParagraph >= nParagraph)
            pEffect->setTarget(orv::Any(animations::ParagraphTarget(xShape, nEffectParagraph + 1)));
    }
    // a text animated paragraph by paragraph animates the new paragraph too, like its last one
    bool bChanged = false;
    for (const auto& [nGroupId, pLast] : aLastOfGroup)
    {
        const CustomAnimationTextGroupPtr pGroup = findTextGroup(nGroupId);
        if (!pGroup || pGroup->getTextGrouping() < 0)
            continue;
        CustomAnimationEffectPtr pClone;
        try
        {
            pClone = pLast->clone();
        }
        catch (const orv::RuntimeException&)
        {
            continue; // a node that cannot be copied: the paragraph has no effect of its own
        }
        // These three settings are not in the node, so the clone does not have them yet.
        pClone->setHasAfterEffect(pLast->hasAfterEffect());
        pClone->setDimColor(pLast->getDimColor());
        pClone->setAfterEffectOnNext(pLast->getAfterEffectOnNext());
        pClone->setTarget(orv::Any(animations::ParagraphTarget(xShape, nParagraph)));
        pClone->setTargetSubItem(2);
        pClone->setEffectSequence(this);
        pClone->setGroupId(nGroupId);
        // The new effect starts with its timing group, whatever delay the effect it was copied
        // from had.
        pClone->setBegin(0.0);
        insertAfter(findPosition(pLast), pClone);
        pGroup->addEffect(pClone);
        bChanged = true;
    }
    // Moved targets were written straight into the nodes and need no new order; only an added
    // effect has to be sorted into the groups.
    if (bChanged)
        requestRebuild();
}

// The counterpart of insertParagraph: with paragraph 1 gone, an effect on it is removed and one on
// 2 moves to 1, while 0 stays. No rebuild is requested, since removeEffectNode and setTarget have
// changed the tree already.
void EffectSequenceHelper::removeParagraph(const ShapeRef& xShape, sal_Int16 nParagraph)
{
    const EffectSequence aEffects(maEffects);
    for (const CustomAnimationEffectPtr& pEffect : aEffects)
    {
        const sal_Int16 nEffectParagraph = pEffect->getParagraph();
        if (nEffectParagraph < nParagraph || !sameShape(pEffect->getTargetShape(), xShape))
            continue;
        if (nEffectParagraph == nParagraph)
            removeEffectNode(pEffect);
        else
            pEffect->setTarget(orv::Any(animations::ParagraphTarget(xShape, nEffectParagraph - 1)));
    }
}

// Drops effects whose paragraph no longer exists: when three paragraphs are left, those on 3 and
// above go. Targets of the paragraphs that remain are not moved; that is the work of
// insertParagraph and removeParagraph.
void EffectSequenceHelper::onTextChanged(const ShapeRef& xShape)
{
    const sal_Int32 nParagraphs = paragraphCountOf(xShape);
    if (nParagraphs < 0)
        return;
    const EffectSequence aEffects(maEffects);
    for (const CustomAnimationEffectPtr& pEffect : aEffects)
        if (pEffect->getParagraph() >= nParagraphs && sameShape(pEffect->getTargetShape(), xShape))
            removeEffectNode(pEffect);
}

namespace
{
// Hands the timing root's change reports to its main sequence while that lives.
class AnimationChangeListener : public cppo::WeakImplHelper<util::XChangesListener>
{
public:
    // The notifier may hold the listener longer than the sequence lives, so the pointer back is a
    // plain one that the sequence clears with detach in its destructor. A report that still comes
    // later is answered with DisposedException.
    explicit AnimationChangeListener(MainSequence* pMainSequence) : mpMainSequence(pMainSequence) {}
    void changesOccurred(const util::ChangesEvent&) override
    {
        // a change made through the remote bridge arrives on its thread; the timer is the
        // main loop's
        SolarMutexGuard aGuard;
        if (!mpMainSequence)
            throw lang::DisposedException(u"the main sequence has gone",
                                          static_cast<cppo::OWeakObject*>(this));
        // The tree is not read here, in the middle of someone's change; a timer is started, so a
        // series of reports leads to one reading.
        mpMainSequence->scheduleReread();
    }
    void disposing(const lang::EventObject&) override {}
    void detach() { mpMainSequence = nullptr; }

private:
    MainSequence* mpMainSequence;
};

orv::Reference<util::XChangesNotifier> changesNotifierOf(const NodeRef& xNode)
{
    return orv::Reference<util::XChangesNotifier>(xNode, orv::QUERY);
}

// A flag that is set while it lives.
class FlagGuard
{
public:
    // The old value is put back, not false, so a guard inside the scope of another one leaves the
    // flag set when it ends.
    explicit FlagGuard(bool& rFlag) : mrFlag(rFlag), mbOld(rFlag) { mrFlag = true; }
    ~FlagGuard() { mrFlag = mbOld; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& mrFlag;
    bool mbOld;
};
} // namespace

// Starts with a tree of its own that belongs to no page; AnimationSchemes uses such a sequence as
// a scratch area. If the root node cannot be made, the sequence has no nodes to write to.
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

// The timer is stopped and the listener signed off before it is detached, so neither can reach the
// sequence while it is going away. The cast holds because init makes the listener before it can
// return.
MainSequence::~MainSequence()
{
    maRebuildTimer.Stop();
    if (const auto xNotifier = changesNotifierOf(mxTimingRootNode); xNotifier.is())
        xNotifier->removeChangesListener(mxChangesListener);
    static_cast<AnimationChangeListener*>(mxChangesListener.get())->detach();
}

// A waiting rebuild is done now instead of when the timer runs out, so a caller that saves or
// copies the tree does not get an old state. A waiting reread is left to the timer.
const NodeRef& MainSequence::getRootNode()
{
    if (maRebuildTimer.IsActive() && meTimerTask == TimerTask::Rebuild)
    {
        // readers of the tree see every edit made so far
        maRebuildTimer.Stop();
        rebuildNodes();
    }
    return mxTimingRootNode;
}

// One timer serves both tasks, and the one set last decides. Writing leaves the effect objects as
// they are, while rereading replaces them all: an effect someone still holds then belongs to no
// sequence.
IMPL_LINK_NOARG(MainSequence, RebuildTimeoutHdl)
{
    switch (meTimerTask)
    {
    case TimerTask::Rebuild:
        rebuildNodes();
        break;
    case TimerTask::Reread:
    {
        // edits made since the change are written over the tree instead
        if (hasUnwrittenEdits())
            break;
        const NodeRef xRoot(mxTimingRootNode);
        ResetRoot(xRoot);
        notifyListeners();
        break;
    }
    }
    return 0;
}

// Every call starts the timer anew, so edits less than 500 milliseconds apart are written together
// after the last one. A waiting reread is replaced, because edits in the list go before changes in
// the tree.
void MainSequence::requestRebuild()
{
    meTimerTask = TimerTask::Rebuild;
    maRebuildTimer.Start();
}

// Edits can wait in two places: behind the running timer, or behind a rebuild lock, where the
// pending flag stands for them.
bool MainSequence::hasUnwrittenEdits() const
{
    return mbPendingRebuild || (maRebuildTimer.IsActive() && meTimerTask == TimerTask::Rebuild);
}

// Reports caused by the sequence's own writing are passed over, and so are others while edits
// wait, since a reread would throw those edits away. A reread therefore does not displace a
// waiting rebuild.
void MainSequence::scheduleReread()
{
    if (mbRebuilding || mnIgnoreChanges > 0 || hasUnwrittenEdits())
        return;
    meTimerTask = TimerTask::Reread;
    maRebuildTimer.Start();
}

// Writes the main sequence and then the interactive ones, and tells the listeners once at the end.
// Under a lock the call is only noted, and unlockRebuild takes it up again.
void MainSequence::rebuildNodes()
{
    if (mnRebuildLocks > 0)
    {
        mbPendingRebuild = true;
        return;
    }
    // the changes the rebuild makes are not read back
    const FlagGuard aRebuilding(mbRebuilding);
    EffectSequenceHelper::rebuildNodes();
    const ContainerRef xRoot(mxTimingRootNode, orv::QUERY);
    // A copy is walked because sequences without effects are taken out of the list here, along
    // with their node in the tree.
    const InteractiveSequenceList aSequences(maInteractiveSequenceList);
    for (const InteractiveSequencePtr& pSequence : aSequences)
    {
        if (pSequence->getCount() > 0)
        {
            pSequence->rebuildNodes();
            continue;
        }
        // nothing left to start with a click
        maInteractiveSequenceList.remove(pSequence);
        if (xRoot.is() && pSequence->getSequenceRoot().is())
        {
            try
            {
                xRoot->removeChild(NodeRef(pSequence->getSequenceRoot(), orv::QUERY));
            }
            catch (const container::NoSuchElementException&)
            {
                // the sequence's node had already left the root
                cppo::logDroppedException();
            }
        }
    }
    notifyListeners();
}

// Locks are counted and may be nested; each needs its own unlockRebuild.
void MainSequence::lockRebuild()
{
    ++mnRebuildLocks;
}

// The last unlock starts the timer if a rebuild was held back, so the tree is written shortly
// afterwards, not within this call. A surplus call does not bring the count below 0.
void MainSequence::unlockRebuild()
{
    if (mnRebuildLocks > 0)
        --mnRebuildLocks;
    if (mnRebuildLocks == 0 && mbPendingRebuild)
    {
        mbPendingRebuild = false;
        requestRebuild();
    }
}

// The trigger shape is not written to the new node itself; it reaches the tree as the source of
// the click event when writeClickGroups makes the groups. Until an effect is put in, the sequence
// is empty, and the next rebuild would drop it.
InteractiveSequencePtr MainSequence::createTriggerSequence(const ShapeRef& xTriggerShape)
{
    const NodeRef xNode = CreateAnimationNode(u"com.tav.quor.animations.SequenceTimeContainer");
    const ContainerRef xSequence(xNode, orv::QUERY);
    if (const ContainerRef xRoot{mxTimingRootNode, orv::QUERY}; xSequence.is() && xRoot.is())
    {
        SetNodeType(xNode, animations::EffectNodeType::INTERACTIVE_SEQUENCE);
        // Appending to the root sends a change report; the flag keeps it from scheduling a reread
        // that would replace the sequence made here.
        const FlagGuard aOwnWrite(mbRebuilding);
        xRoot->appendChild(xNode);
    }
    const auto pSequence = std::make_shared<InteractiveSequence>(xSequence, this);
    pSequence->setTriggerShape(xTriggerShape);
    pSequence->addListener(this);
    maInteractiveSequenceList.push_back(pSequence);
    return pSequence;
}

// An empty shape means the main sequence, any other the interactive sequence it starts, which is
// made if there is none. The effect goes to the end of its new sequence. No rebuild is requested:
// true tells the caller that one is due, false that the effect was already there.
bool MainSequence::moveEffectToTrigger(const CustomAnimationEffectPtr& pEffect,
                                       const ShapeRef& xTriggerShape)
{
    EffectSequenceHelper* pOld = pEffect->getEffectSequence();
    EffectSequenceHelper* pNew = this;
    if (xTriggerShape.is())
    {
        const auto aIt =
            std::find_if(maInteractiveSequenceList.begin(), maInteractiveSequenceList.end(),
                         [&](const InteractiveSequencePtr& p)
                         { return sameShape(p->GetTriggerShape(), xTriggerShape); });
        pNew = aIt != maInteractiveSequenceList.end() ? aIt->get()
                                                      : createTriggerSequence(xTriggerShape).get();
    }
    if (pOld == pNew)
        return false;
    if (pOld)
        pOld->takeOut(pEffect);
    pNew->putIn(pEffect);
    return true;
}

// The main sequence is searched first, then the interactive ones in their order, so a caller need
// not know where a node is played.
CustomAnimationEffectPtr MainSequence::findEffect(const NodeRef& xNode) const
{
    if (CustomAnimationEffectPtr pEffect = EffectSequenceHelper::findEffect(xNode))
        return pEffect;
    for (const InteractiveSequencePtr& pSequence : maInteractiveSequenceList)
        if (CustomAnimationEffectPtr pEffect = pSequence->findEffect(xNode))
            return pEffect;
    return {};
}

// Numbers the effects through all sequences as one list. With 4 effects in the main sequence and 2
// in the first interactive one, the first effect of the second interactive one has index 4 + 2 + 0
// = 6. An unknown effect gives -1.
sal_Int32 MainSequence::indexOfEffect(const CustomAnimationEffectPtr& pEffect) const
{
    sal_Int32 nIndex = EffectSequenceHelper::indexOfEffect(pEffect);
    if (nIndex != -1)
        return nIndex;
    sal_Int32 nOffset = getCount();
    for (const InteractiveSequencePtr& pSequence : maInteractiveSequenceList)
    {
        nIndex = pSequence->indexOfEffect(pEffect);
        if (nIndex != -1)
            return nOffset + nIndex;
        nOffset += pSequence->getCount();
    }
    return -1;
}

// Reverses indexOfEffect: index 6 in its example loses 4 and then 2, and 0 is looked up in the
// second interactive sequence. An index past the last sequence gives an empty pointer.
CustomAnimationEffectPtr MainSequence::effectAt(sal_Int32 nIndex) const
{
    if (nIndex < 0)
        return {};
    if (nIndex < getCount())
        return EffectSequenceHelper::effectAt(nIndex);
    nIndex -= getCount();
    for (const InteractiveSequencePtr& pSequence : maInteractiveSequenceList)
    {
        if (nIndex < pSequence->getCount())
            return pSequence->effectAt(nIndex);
        nIndex -= pSequence->getCount();
    }
    return {};
}

// The main sequence listens to its interactive ones and passes their news on, so listeners
// register here alone.
void MainSequence::sequenceChanged()
{
    notifyListeners();
}

InteractiveSequence::InteractiveSequence(const ContainerRef& xRoot, MainSequence* pMainSequence)
    : EffectSequenceHelper(xRoot), mpMainSequence(pMainSequence)
{
    if (!xRoot.is())
        return;
    // The trigger shape is found in the begin events of the click groups, not on the sequence
    // node. The first group that starts with a click decides; the groups behind it are not
    // compared.
    for (const NodeRef& xClickGroup : odfio::GetChildNodes(xRoot))
    {
        animations::Event aEvent;
        if ((xClickGroup->getBegin() >>= aEvent) &&
            aEvent.Trigger == animations::EventTrigger::ON_CLICK)
        {
            ShapeRef xShape;
            if (aEvent.Source >>= xShape)
                setTriggerShape(xShape);
            return;
        }
    }
}

InteractiveSequence::~InteractiveSequence() = default;

// Delay, lock and change suppression all belong to the main sequence, so the request goes there,
// and this sequence is written as part of the common rebuild.
void InteractiveSequence::requestRebuild()
{
    if (mpMainSequence)
        mpMainSequence->requestRebuild();
}

// Sets up the timer and reads the tree; the constructors and ResetRoot share it, and reset must
// have run first if a tree was read before. The listener is made once and kept through later
// resets. It is added to the tree at the very end, when the nodes are complete.
void MainSequence::init()
{
    maRebuildTimer.SetTimeout(REBUILD_DELAY_MS);
    maRebuildTimer.SetTimeoutHdl(LINK(this, MainSequence, RebuildTimeoutHdl));
    if (!mxChangesListener.is())
        mxChangesListener = new AnimationChangeListener(this);
    const orv::Reference<animations::XTimeContainer> xRoot(mxTimingRootNode, orv::QUERY);
    if (!xRoot.is())
        return;
    // a main sequence node made for the tree is no outside change
    const FlagGuard aRebuilding(mbRebuilding);
    for (const NodeRef& xChild : odfio::GetChildNodes(xRoot))
    {
        const orv::Reference<animations::XTimeContainer> xSequence(xChild, orv::QUERY);
        if (!xSequence.is())
            continue;
        switch (GetNodeType(xChild))
        {
        case animations::EffectNodeType::MAIN_SEQUENCE:
            // The first node marked as the main sequence is used; further ones are ignored, while
            // every interactive sequence is taken, in tree order.
            if (!mxSequenceRoot.is())
                mxSequenceRoot = xSequence;
            break;
        case animations::EffectNodeType::INTERACTIVE_SEQUENCE:
        {
            const auto pSequence = std::make_shared<InteractiveSequence>(xSequence, this);
            pSequence->addListener(this);
            maInteractiveSequenceList.push_back(pSequence);
            break;
        }
        default:
            break;
        }
    }
    // A tree without a main sequence gets an empty one, so effects can be added to it later
    // without a special case.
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
    // Works on the root found or made above, so it cannot come any earlier.
    createEffects();
    if (const auto xNotifier = changesNotifierOf(mxTimingRootNode); xNotifier.is())
        xNotifier->addChangesListener(mxChangesListener);
}

// The listener is signed off while the old root is still known; after ResetRoot has set the new
// one, the old tree could no longer be reached. The timing root itself is left for the caller to
// replace.
void MainSequence::reset()
{
    if (const auto xNotifier = changesNotifierOf(mxTimingRootNode); xNotifier.is())
        xNotifier->removeChangesListener(mxChangesListener);
    clearEffects();
    maInteractiveSequenceList.clear();
    mxSequenceRoot.clear();
}

// The given root may be the present one: the sequence is then read afresh from the same tree, as
// the reread task does.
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
    // a shape that only starts an interactive sequence has effects too: they go with it
    return std::any_of(maInteractiveSequenceList.begin(), maInteractiveSequenceList.end(),
                       [&](const InteractiveSequencePtr& p)
                       { return p->hasEffect(xShape) || sameShape(p->GetTriggerShape(), xShape); });
}

// Removes the effects on the shape wherever they are played. A sequence the shape starts goes as a
// whole, including its effects on other shapes. The copy is needed because sequences leave the
// list inside the loop.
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
// Accepts a target only if it names a shape and a paragraph from 0 up, so the sequences below can
// compare paragraph numbers without testing for -1.
bool paragraphTargetOf(const orv::Any& rTarget, animations::ParagraphTarget& rParaTarget)
{
    return (rTarget >>= rParaTarget) && rParaTarget.Shape.is() && rParaTarget.Paragraph >= 0;
}
} // namespace

// The text may be animated in several sequences at once, and paragraph numbers have to stay right
// in each, so the change goes to the main sequence and to all interactive ones.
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

// Each sequence counts the paragraphs itself and drops its own surplus effects; a shape whose text
// cannot be reached changes nothing.
void MainSequence::OnShapeTextChanged(const ShapeRef& xShape)
{
    onTextChanged(xShape);
    for (const InteractiveSequencePtr& pSequence : maInteractiveSequenceList)
        pSequence->onTextChanged(xShape);
}

// Accepts either kind of sequence and finds the main one behind it, because that is where change
// reports arrive. With an empty pointer it does nothing. While it lives, scheduleReread drops
// reports; the destructor balances the call made here.
MainSequenceChangeSuppressor::MainSequenceChangeSuppressor(EffectSequenceHelper* pSequence)
    : mpMainSequence(dynamic_cast<MainSequence*>(pSequence))
{
    if (!mpMainSequence)
        if (const auto* pInteractive = dynamic_cast<InteractiveSequence*>(pSequence))
            mpMainSequence = pInteractive->getMainSequence();
    if (mpMainSequence)
        mpMainSequence->ignoreChanges();
}

MainSequenceChangeSuppressor::~MainSequenceChangeSuppressor()
{
    if (mpMainSequence)
        mpMainSequence->heedChanges();
}

// Failures of any kind end in an empty reference: no context, no factory, an unknown service or an
// instance that is no animation node. Callers have to test the result before using it.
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

// Returns 0 when the node is empty or has no "node-type" entry of a fitting kind, so callers can
// switch on the result without testing the node.
sal_Int16 GetNodeType(const NodeRef& xNode)
{
    sal_Int16 nType = 0;
    userDataValue(xNode, u"node-type") >>= nType;
    return nType;
}

// Changes the user data alone; an effect already read from the node keeps its old type in its
// field, which is why effects go through CustomAnimationEffect::setNodeType.
void SetNodeType(const NodeRef& xNode, sal_Int16 nNodeType)
{
    setUserDataValue(xNode, u"node-type", orv::Any(nNodeType));
}
} // namespace qd
