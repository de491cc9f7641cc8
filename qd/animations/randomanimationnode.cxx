// The random effect node: a parallel container that keeps only its timing and target and hands out
// the children of a preset drawn from its class.

#include <animations/randomanimationnode.hxx>

#include <animations/customanimationeffect.hxx>
#include <animations/customanimationpreset.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/util/ChangesEvent.hxx>
#include <com/tav/quor/util/XChangesListener.hxx>
#include <com/tav/quor/util/XChangesNotifier.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>
#include <odfio/animimport.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace qd
{
namespace
{
using NodeRef = orv::Reference<animations::XAnimationNode>;

// Stands in an animation tree as a parallel container whose children are drawn afresh each time
// they are enumerated. Timing values and user data are merely stored, and a node appended to it is
// not kept as a child but asked for its target. An enumeration picks a preset of mnPresetClass,
// aims that preset's animations at the stored target and hands out its children. One mutex guards
// the stored values, and the setters that go through put() report a change after releasing it. A
// target has to arrive before the enumeration, or the drawn animations are given an empty one.
class RandomAnimationNode
    : public cppo::WeakImplHelper<animations::XTimeContainer, container::XEnumerationAccess,
                                  util::XCloneable, lang::XServiceInfo, lang::XInitialization,
                                  util::XChangesNotifier>
{
public:
    // The class is stored without a range check; it takes effect when createEnumeration() passes
    // it to the catalogue.
    explicit RandomAnimationNode(sal_Int16 nPresetClass) : mnPresetClass(nPresetClass) {}

    // XChild
    orv::Reference<orv::XInterface> getParent() override
    {
        osl::MutexGuard aGuard(maMutex);
        // The parent is held weakly, so a parent that owns this node forms no reference cycle with
        // it. Once the parent is gone, this gives an empty reference.
        return mxParent.get();
    }
    void setParent(const orv::Reference<orv::XInterface>& xParent) override
    {
        osl::MutexGuard aGuard(maMutex);
        // Stored directly and not through put(), so a new parent sends no change event.
        mxParent = xParent;
    }

    // XAnimationNode: the node is a parallel container that stores what it is given
    sal_Int16 getType() override { return animations::AnimationNodeType::PAR; }
    orv::Any getBegin() override { return get(maBegin); }
    void setBegin(const orv::Any& r) override { put(maBegin, r); }
    orv::Any getDuration() override { return get(maDuration); }
    void setDuration(const orv::Any& r) override { put(maDuration, r); }
    orv::Any getEnd() override { return get(maEnd); }
    void setEnd(const orv::Any& r) override { put(maEnd, r); }
    orv::Any getRepeatCount() override { return get(maRepeatCount); }
    void setRepeatCount(const orv::Any& r) override { put(maRepeatCount, r); }
    sal_Int16 getFill() override { return get(mnFill); }
    void setFill(sal_Int16 n) override { put(mnFill, n); }
    sal_Int16 getRestart() override { return get(mnRestart); }
    void setRestart(sal_Int16 n) override { put(mnRestart, n); }
    double getAcceleration() override { return get(mfAcceleration); }
    void setAcceleration(double f) override { put(mfAcceleration, f); }
    double getDecelerate() override { return get(mfDeceleration); }
    void setDecelerate(double f) override { put(mfDeceleration, f); }
    bool getAutoReverse() override { return get(mbAutoReverse); }
    void setAutoReverse(bool b) override { put(mbAutoReverse, b); }
    orv::Any getEndSync() override { return get(maEndSync); }
    void setEndSync(const orv::Any& r) override { put(maEndSync, r); }
    orv::Sequence<beans::NamedValue> getUserData() override { return get(maUserData); }
    void setUserData(const orv::Sequence<beans::NamedValue>& r) override { put(maUserData, r); }

    // XTimeContainer: a child only tells the node its target
    NodeRef insertBefore(const NodeRef& xNew, const NodeRef&) override { return appendChild(xNew); }
    // The reference node is ignored: with no list of children, every position means the same as
    // appending.
    NodeRef insertAfter(const NodeRef& xNew, const NodeRef&) override { return appendChild(xNew); }
    NodeRef replaceChild(const NodeRef& xNew, const NodeRef&) override { return appendChild(xNew); }
    // There is no child list to take the node from, and a target already learned from it stays in
    // force.
    NodeRef removeChild(const NodeRef& xOld) override { return xOld; }
    NodeRef appendChild(const NodeRef& xNew) override
    {
        osl::MutexGuard aGuard(maMutex);
        // A node that is not an XAnimate gives an empty reference here and leaves the target as it
        // was. Among those that are, the last one with a target wins: appending an animation aimed
        // at shape A and then one aimed at shape B leaves B.
        const orv::Reference<animations::XAnimate> xAnimate(xNew, orv::QUERY);
        if (xAnimate.is() && xAnimate->getTarget().hasValue())
            maTarget = xAnimate->getTarget();
        // an animation whose target is set later gives it then
        if (!maTarget.hasValue() && !mxFirstChild.is())
            mxFirstChild = xAnimate;
        return xNew;
    }

    // XEnumerationAccess
    orv::Type getElementType() override { return orv::typeOf<NodeRef>(); }
    // Answers without drawing a preset, so true does not promise that the next enumeration has a
    // child.
    bool hasElements() override { return true; }
    orv::Reference<container::XEnumeration> createEnumeration() override;

    // XCloneable
    orv::Reference<util::XCloneable> createClone() override;

    // XServiceInfo
    OUString getImplementationName() override { return RANDOM_ANIMATION_NODE_IMPLEMENTATION; }
    bool supportsService(const OUString& rName) override
    {
        return rName == RANDOM_ANIMATION_NODE_SERVICE ||
               rName == u"com.tav.quor.animations.ParallelTimeContainer";
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(RANDOM_ANIMATION_NODE_SERVICE)};
    }

    // XInitialization: the class (a 16-bit number) or the target (a shape or paragraph)
    void initialize(const orv::Sequence<orv::Any>& rArguments) override;

    // XChangesNotifier: told after each change of the node's values, as the tree's other
    // nodes tell theirs (their containers pass it on to the root)
    void addChangesListener(const orv::Reference<util::XChangesListener>& xListener) override
    {
        if (xListener.is())
            maListeners.addInterface(xListener);
    }
    void removeChangesListener(const orv::Reference<util::XChangesListener>& xListener) override
    {
        maListeners.removeInterface(xListener);
    }

private:
    // The result is copied while the guard still holds the mutex, so a caller gets a whole value
    // even if another thread is setting it.
    template <class T> T get(const T& rMember)
    {
        osl::MutexGuard aGuard(maMutex);
        return rMember;
    }
    // Sends an event for every call, even when the new value equals the old one.
    template <class T> void put(T& rMember, const T& rValue)
    {
        {
            // The inner block ends the lock before changed() runs. Without it, listeners would run
            // with the mutex held and could deadlock with a thread that waits for this node.
            osl::MutexGuard aGuard(maMutex);
            rMember = rValue;
        }
        changed();
    }
    // The event's Base is the node; never called under the mutex.
    void changed();

    // Has to stay declared before maListeners, which is built on it, so that it is constructed
    // first and destroyed last.
    osl::Mutex maMutex;
    sal_Int16 mnPresetClass;
    orv::WeakReference<orv::XInterface> mxParent;
    orv::Any maBegin, maDuration, maEnd, maRepeatCount, maTarget;
    sal_Int16 mnFill = 0;
    sal_Int16 mnRestart = 0;
    double mfAcceleration = 0.0;
    double mfDeceleration = 0.0;
    bool mbAutoReverse = false;
    orv::Any maEndSync;
    orv::Sequence<beans::NamedValue> maUserData;
    // The first appended animation that had no target yet, held while maTarget is empty so that
    // createEnumeration() can ask it again.
    orv::Reference<animations::XAnimate> mxFirstChild;
    // a listener that has gone is told no more
    cppo::OInterfaceContainerHelper maListeners{maMutex};
};

void RandomAnimationNode::changed()
{
    util::ChangesEvent aEvent;
    // The node inherits XInterface through several interfaces, so a plain conversion would be
    // ambiguous; going through OWeakObject picks one.
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    aEvent.Base <<= orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this));
    maListeners.notifyEach(&util::XChangesListener::changesOccurred, aEvent);
}

// Draws anew on every call, so two enumerations of the same node may give the children of
// different presets. A caller that needs one consistent set must keep what it got from a single
// call.
orv::Reference<container::XEnumeration> RandomAnimationNode::createEnumeration()
{
    osl::MutexGuard aGuard(maMutex);
    // Catches up on a target that was set on the animation after it had been appended. Once it is
    // known, the animation is released; while it is still empty, the animation is kept and asked
    // again at the next enumeration.
    if (!maTarget.hasValue() && mxFirstChild.is())
    {
        maTarget = mxFirstChild->getTarget();
        if (maTarget.hasValue())
            mxFirstChild.clear();
    }
    const orv::Reference<container::XEnumerationAccess> xPicked(
        CustomAnimationPresets::GetInstance().PickRandomPreset(mnPresetClass), orv::QUERY);
    if (xPicked.is())
    {
        // Only direct children that are XAnimate are aimed; other kinds pass through as they are.
        // This happens before the enumeration is handed out, so the caller meets the children
        // already aimed.
        for (const NodeRef& xChild : odfio::GetChildNodes(xPicked))
            if (const orv::Reference<animations::XAnimate> xAnimate{xChild, orv::QUERY};
                xAnimate.is())
                xAnimate->setTarget(maTarget);
        return xPicked->createEnumeration();
    }
    // nothing to pick from: no children
    const orv::Reference<container::XEnumerationAccess> xEmpty(
        CreateAnimationNode(u"com.tav.quor.animations.ParallelTimeContainer"), orv::QUERY);
    // The result is dereferenced just below, so a container that could not be created has to end
    // in an exception here.
    if (!xEmpty.is())
        throw orv::RuntimeException(u"no parallel time container to enumerate",
                                    static_cast<cppo::OWeakObject*>(this));
    return xEmpty->createEnumeration();
}

// Copies the preset class and not a drawn preset, so the clone makes its own draws. Parent and
// listeners are not copied: the clone starts detached and unobserved.
orv::Reference<com::tav::quor::util::XCloneable> RandomAnimationNode::createClone()
{
    osl::MutexGuard aGuard(maMutex);
    rtl::Reference<RandomAnimationNode> xClone(new RandomAnimationNode(mnPresetClass));
    // Written straight into the members: no one else can reach the clone yet, so its own mutex and
    // change events are not needed. A new timing member has to be added to this list, or clones
    // silently lose it.
    xClone->maBegin = maBegin;
    xClone->maDuration = maDuration;
    xClone->maEnd = maEnd;
    xClone->maRepeatCount = maRepeatCount;
    xClone->maTarget = maTarget;
    xClone->mnFill = mnFill;
    xClone->mnRestart = mnRestart;
    xClone->mfAcceleration = mfAcceleration;
    xClone->mfDeceleration = mfDeceleration;
    xClone->mbAutoReverse = mbAutoReverse;
    xClone->maEndSync = maEndSync;
    xClone->maUserData = maUserData;
    return xClone.get();
}

void RandomAnimationNode::initialize(const orv::Sequence<orv::Any>& rArguments)
{
    // Exactly one argument is accepted; an empty sequence or two arguments throw before anything
    // is changed.
    if (rArguments.getLength() != 1)
        throw lang::IllegalArgumentException(OUString(), static_cast<cppo::OWeakObject*>(this), 0);
    const orv::Any& rArgument = rArguments[0];
    {
        osl::MutexGuard aGuard(maMutex);
        sal_Int16 nPresetClass = 0;
        // The type is compared exactly before extraction. A sal_Int16 of 2 is taken as the class,
        // while a sal_Int32 of 2 fails this test, is then neither a paragraph nor a shape, and
        // ends in the exception below.
        if (rArgument.getValueType() == orv::typeOf<sal_Int16>() && (rArgument >>= nPresetClass))
            mnPresetClass = nPresetClass;
        else if (animations::ParagraphTarget aParaTarget; !(rArgument >>= aParaTarget))
        {
            orv::Reference<com::tav::quor::drawing::XShape> xShape;
            // An argument that holds an empty shape reference is refused like one of a foreign
            // type.
            if (!(rArgument >>= xShape) || !xShape.is())
                throw lang::IllegalArgumentException(OUString(),
                                                     static_cast<cppo::OWeakObject*>(this), 0);
        }
        maTarget = rArgument;
    }
    // Runs after the block above has released the mutex; an argument that was refused has thrown
    // by then and sends no event.
    changed();
}
} // namespace

NodeRef CreateRandomAnimationNode(sal_Int16 nPresetClass)
{
    return new RandomAnimationNode(nPresetClass);
}

orv::Reference<orv::XInterface>
RandomAnimationNode_createInstance(const orv::Reference<lang::XMultiServiceFactory>&)
{
    return static_cast<cppo::OWeakObject*>(new RandomAnimationNode(1));
}
} // namespace qd
