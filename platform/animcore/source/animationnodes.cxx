// The animation node services: parallel and sequential time containers and the attribute
// animations they hold. A node keeps its timing, its user data and (for an animation) its
// target; a container owns its children and each child knows its container weakly, so a tree
// is freed when its root is let go. Clones are deep: the clone of a container has clones of
// its children, and targets are shared references to the same shapes.
#include <office/componentlibrary.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/XAnimateSet.hxx>
#include <com/tav/quor/animations/XParallelTimeContainer.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

enum class NodeKind
{
    Par,
    Seq,
    Animate,
    Set,
    TransitionFilter
};

sal_Int16 nodeType(NodeKind eKind)
{
    switch (eKind)
    {
    case NodeKind::Par:
        return animations::AnimationNodeType::PAR;
    case NodeKind::Seq:
        return animations::AnimationNodeType::SEQ;
    case NodeKind::Animate:
        return animations::AnimationNodeType::ANIMATE;
    case NodeKind::Set:
        return animations::AnimationNodeType::SET;
    case NodeKind::TransitionFilter:
        return animations::AnimationNodeType::TRANSITIONFILTER;
    }
    return animations::AnimationNodeType::CUSTOM;
}

const char16_t* serviceName(NodeKind eKind)
{
    switch (eKind)
    {
    case NodeKind::Par:
        return u"com.tav.quor.animations.ParallelTimeContainer";
    case NodeKind::Seq:
        return u"com.tav.quor.animations.SequenceTimeContainer";
    case NodeKind::Animate:
        return u"com.tav.quor.animations.Animate";
    case NodeKind::Set:
        return u"com.tav.quor.animations.AnimateSet";
    case NodeKind::TransitionFilter:
        return u"com.tav.quor.animations.TransitionFilter";
    }
    return u"";
}

const char16_t* implementationName(NodeKind eKind)
{
    switch (eKind)
    {
    case NodeKind::Par:
        return u"com.tav.quor.comp.animcore.ParallelTimeContainer";
    case NodeKind::Seq:
        return u"com.tav.quor.comp.animcore.SequenceTimeContainer";
    case NodeKind::Animate:
        return u"com.tav.quor.comp.animcore.Animate";
    case NodeKind::Set:
        return u"com.tav.quor.comp.animcore.AnimateSet";
    case NodeKind::TransitionFilter:
        return u"com.tav.quor.comp.animcore.TransitionFilter";
    }
    return u"";
}

// What every node keeps.
struct Timing
{
    orv::Any aBegin;
    orv::Any aDuration;
    orv::Any aEnd;
    orv::Any aRepeatCount;
    sal_Int16 nFill = 0;
    sal_Int16 nRestart = 0;
    double fAcceleration = 0.0;
    double fDecelerate = 0.0;
    bool bAutoReverse = false;
    orv::Sequence<beans::NamedValue> aUserData;
};

// The members of XAnimationNode over Timing, for a node class implementing Ifc (which derives
// from XAnimationNode) and the interfaces in Extra.
template <class Ifc, class... Extra>
class NodeBase : public cppo::WeakImplHelper<Ifc, util::XCloneable, lang::XServiceInfo, Extra...>
{
public:
    explicit NodeBase(NodeKind eKind) : m_eKind(eKind) {}

    // XChild
    orv::Reference<orv::XInterface> getParent() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_xParent.get();
    }
    void setParent(const orv::Reference<orv::XInterface>& xParent) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_xParent = xParent;
    }

    // XAnimationNode
    sal_Int16 getType() override { return nodeType(m_eKind); }
    orv::Any getBegin() override { return read(&Timing::aBegin); }
    void setBegin(const orv::Any& rValue) override { write(&Timing::aBegin, rValue); }
    orv::Any getDuration() override { return read(&Timing::aDuration); }
    void setDuration(const orv::Any& rValue) override { write(&Timing::aDuration, rValue); }
    orv::Any getEnd() override { return read(&Timing::aEnd); }
    void setEnd(const orv::Any& rValue) override { write(&Timing::aEnd, rValue); }
    orv::Any getRepeatCount() override { return read(&Timing::aRepeatCount); }
    void setRepeatCount(const orv::Any& rValue) override { write(&Timing::aRepeatCount, rValue); }
    sal_Int16 getFill() override { return read(&Timing::nFill); }
    void setFill(sal_Int16 nValue) override { write(&Timing::nFill, nValue); }
    sal_Int16 getRestart() override { return read(&Timing::nRestart); }
    void setRestart(sal_Int16 nValue) override { write(&Timing::nRestart, nValue); }
    double getAcceleration() override { return read(&Timing::fAcceleration); }
    void setAcceleration(double fValue) override { write(&Timing::fAcceleration, fValue); }
    double getDecelerate() override { return read(&Timing::fDecelerate); }
    void setDecelerate(double fValue) override { write(&Timing::fDecelerate, fValue); }
    bool getAutoReverse() override { return read(&Timing::bAutoReverse); }
    void setAutoReverse(bool bValue) override { write(&Timing::bAutoReverse, bValue); }
    orv::Sequence<beans::NamedValue> getUserData() override { return read(&Timing::aUserData); }
    void setUserData(const orv::Sequence<beans::NamedValue>& rValue) override
    {
        write(&Timing::aUserData, rValue);
    }

    // XServiceInfo
    OUString getImplementationName() override { return implementationName(m_eKind); }
    bool supportsService(const OUString& rName) override { return rName == serviceName(m_eKind); }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(serviceName(m_eKind))};
    }

protected:
    template <class T> T read(T Timing::*pMember)
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aTiming.*pMember;
    }
    template <class T> void write(T Timing::*pMember, const T& rValue)
    {
        osl::MutexGuard aGuard(m_aMutex);
        m_aTiming.*pMember = rValue;
    }
    void copyTimingTo(NodeBase& rOther)
    {
        osl::MutexGuard aGuard(m_aMutex);
        rOther.m_aTiming = m_aTiming;
    }

    osl::Mutex m_aMutex;
    const NodeKind m_eKind;

private:
    Timing m_aTiming;
    orv::WeakReference<orv::XInterface> m_xParent;
};

// A snapshot of a container's children.
class ChildEnumeration : public cppo::WeakImplHelper<container::XEnumeration>
{
public:
    explicit ChildEnumeration(std::vector<orv::Reference<animations::XAnimationNode>> aChildren)
        : m_aChildren(std::move(aChildren))
    {
    }
    bool hasMoreElements() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_nNext < m_aChildren.size();
    }
    orv::Any nextElement() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (m_nNext >= m_aChildren.size())
            throw container::NoSuchElementException(u"the enumeration has no more children",
                                                    static_cast<cppo::OWeakObject*>(this));
        return orv::Any(m_aChildren[m_nNext++]);
    }

private:
    osl::Mutex m_aMutex;
    std::vector<orv::Reference<animations::XAnimationNode>> m_aChildren;
    size_t m_nNext = 0;
};

template <class Ifc> class TimeContainer : public NodeBase<Ifc, container::XEnumerationAccess>
{
    using Base = NodeBase<Ifc, container::XEnumerationAccess>;
    using NodeRef = orv::Reference<animations::XAnimationNode>;

public:
    explicit TimeContainer(NodeKind eKind) : Base(eKind) {}

    NodeRef insertBefore(const NodeRef& xNew, const NodeRef& xRef) override
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        auto it = findChecked(xRef);
        checkNew(xNew);
        m_aChildren.insert(it, xNew);
        adopt(xNew);
        return xNew;
    }
    NodeRef insertAfter(const NodeRef& xNew, const NodeRef& xRef) override
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        auto it = findChecked(xRef);
        checkNew(xNew);
        m_aChildren.insert(it + 1, xNew);
        adopt(xNew);
        return xNew;
    }
    NodeRef replaceChild(const NodeRef& xNew, const NodeRef& xOld) override
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        auto it = findChecked(xOld);
        checkNew(xNew);
        *it = xNew;
        adopt(xNew);
        xOld->setParent({});
        return xOld;
    }
    NodeRef removeChild(const NodeRef& xOld) override
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        auto it = findChecked(xOld);
        m_aChildren.erase(it);
        xOld->setParent({});
        return xOld;
    }
    NodeRef appendChild(const NodeRef& xNew) override
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        checkNew(xNew);
        m_aChildren.push_back(xNew);
        adopt(xNew);
        return xNew;
    }

    // XEnumerationAccess
    orv::Reference<container::XEnumeration> createEnumeration() override
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        return new ChildEnumeration(m_aChildren);
    }
    orv::Type getElementType() override { return orv::typeOf<NodeRef>(); }
    bool hasElements() override
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        return !m_aChildren.empty();
    }

    // XCloneable
    orv::Reference<util::XCloneable> createClone() override
    {
        rtl::Reference<TimeContainer> xClone(new TimeContainer(this->m_eKind));
        this->copyTimingTo(*xClone.get());
        std::vector<NodeRef> aChildren;
        {
            osl::MutexGuard aGuard(this->m_aMutex);
            aChildren = m_aChildren;
        }
        for (const NodeRef& xChild : aChildren)
        {
            orv::Reference<util::XCloneable> xCloneable(xChild, orv::QUERY);
            // A child of another implementation that cannot copy itself is left out of the copy.
            if (!xCloneable.is())
                continue;
            NodeRef xChildClone(xCloneable->createClone(), orv::QUERY);
            if (xChildClone.is())
                xClone->appendChild(xChildClone);
        }
        return orv::Reference<util::XCloneable>(xClone.get());
    }

private:
    typename std::vector<NodeRef>::iterator findChecked(const NodeRef& xChild)
    {
        if (!xChild.is())
            throw lang::IllegalArgumentException(u"no child node given",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        auto it = std::find(m_aChildren.begin(), m_aChildren.end(), xChild);
        if (it == m_aChildren.end())
            throw container::NoSuchElementException(u"the node is no child of this container",
                                                    static_cast<cppo::OWeakObject*>(this));
        return it;
    }
    void checkNew(const NodeRef& xNew)
    {
        if (!xNew.is())
            throw lang::IllegalArgumentException(u"no node given",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        if (std::find(m_aChildren.begin(), m_aChildren.end(), xNew) != m_aChildren.end() ||
            xNew->getParent().is())
            throw container::ElementExistException(u"the node is already in a container",
                                                   static_cast<cppo::OWeakObject*>(this));
        // A container must not end up inside itself.
        for (orv::Reference<orv::XInterface> xUp(static_cast<cppo::OWeakObject*>(this)); xUp.is();)
        {
            if (xUp == orv::Reference<orv::XInterface>(xNew, orv::QUERY))
                throw lang::IllegalArgumentException(u"a node cannot contain itself",
                                                     static_cast<cppo::OWeakObject*>(this), 0);
            orv::Reference<container::XChild> xChild(xUp, orv::QUERY);
            xUp = xChild.is() ? xChild->getParent() : orv::Reference<orv::XInterface>();
        }
    }
    void adopt(const NodeRef& xNew) { xNew->setParent(static_cast<cppo::OWeakObject*>(this)); }

    std::vector<NodeRef> m_aChildren;
};

// What an attribute animation keeps besides its timing.
struct AnimateValues
{
    orv::Any aTarget;
    sal_Int16 nSubItem = 0;
    OUString aAttributeName;
    orv::Sequence<orv::Any> aValues;
    orv::Sequence<double> aKeyTimes;
    sal_Int16 nCalcMode = 0;
    bool bAccumulate = false;
    sal_Int16 nAdditive = 0;
    orv::Any aFrom;
    orv::Any aTo;
    orv::Any aBy;
    // transition filters only
    sal_Int16 nTransition = 0;
    sal_Int16 nSubtype = 0;
    bool bMode = true;
    bool bDirection = true;
    sal_Int32 nFadeColor = 0;
};

template <class Ifc> class AnimateBase : public NodeBase<Ifc>
{
public:
    explicit AnimateBase(NodeKind eKind) : NodeBase<Ifc>(eKind) {}

    orv::Any getTarget() override { return get(&AnimateValues::aTarget); }
    void setTarget(const orv::Any& rValue) override { put(&AnimateValues::aTarget, rValue); }
    sal_Int16 getSubItem() override { return get(&AnimateValues::nSubItem); }
    void setSubItem(sal_Int16 nValue) override { put(&AnimateValues::nSubItem, nValue); }
    OUString getAttributeName() override { return get(&AnimateValues::aAttributeName); }
    void setAttributeName(const OUString& rValue) override
    {
        put(&AnimateValues::aAttributeName, rValue);
    }
    orv::Sequence<orv::Any> getValues() override { return get(&AnimateValues::aValues); }
    void setValues(const orv::Sequence<orv::Any>& rValue) override
    {
        put(&AnimateValues::aValues, rValue);
    }
    orv::Sequence<double> getKeyTimes() override { return get(&AnimateValues::aKeyTimes); }
    void setKeyTimes(const orv::Sequence<double>& rValue) override
    {
        put(&AnimateValues::aKeyTimes, rValue);
    }
    sal_Int16 getCalcMode() override { return get(&AnimateValues::nCalcMode); }
    void setCalcMode(sal_Int16 nValue) override { put(&AnimateValues::nCalcMode, nValue); }
    bool getAccumulate() override { return get(&AnimateValues::bAccumulate); }
    void setAccumulate(bool bValue) override { put(&AnimateValues::bAccumulate, bValue); }
    sal_Int16 getAdditive() override { return get(&AnimateValues::nAdditive); }
    void setAdditive(sal_Int16 nValue) override { put(&AnimateValues::nAdditive, nValue); }
    orv::Any getFrom() override { return get(&AnimateValues::aFrom); }
    void setFrom(const orv::Any& rValue) override { put(&AnimateValues::aFrom, rValue); }
    orv::Any getTo() override { return get(&AnimateValues::aTo); }
    void setTo(const orv::Any& rValue) override { put(&AnimateValues::aTo, rValue); }
    orv::Any getBy() override { return get(&AnimateValues::aBy); }
    void setBy(const orv::Any& rValue) override { put(&AnimateValues::aBy, rValue); }

protected:
    void copyTo(AnimateBase& rOther)
    {
        this->copyTimingTo(rOther);
        osl::MutexGuard aGuard(this->m_aMutex);
        rOther.m_aValues = m_aValues;
    }
    template <class T> T get(T AnimateValues::*pMember)
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        return m_aValues.*pMember;
    }
    template <class T> void put(T AnimateValues::*pMember, const T& rValue)
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        m_aValues.*pMember = rValue;
    }

    AnimateValues m_aValues;
};

template <class Ifc> class AnimateNode final : public AnimateBase<Ifc>
{
public:
    explicit AnimateNode(NodeKind eKind) : AnimateBase<Ifc>(eKind) {}

    orv::Reference<util::XCloneable> createClone() override
    {
        rtl::Reference<AnimateNode> xClone(new AnimateNode(this->m_eKind));
        this->copyTo(*xClone.get());
        return orv::Reference<util::XCloneable>(xClone.get());
    }
};

class TransitionFilterNode final : public AnimateBase<animations::XTransitionFilter>
{
public:
    TransitionFilterNode() : AnimateBase(NodeKind::TransitionFilter) {}

    sal_Int16 getTransition() override { return get(&AnimateValues::nTransition); }
    void setTransition(sal_Int16 nValue) override { put(&AnimateValues::nTransition, nValue); }
    sal_Int16 getSubtype() override { return get(&AnimateValues::nSubtype); }
    void setSubtype(sal_Int16 nValue) override { put(&AnimateValues::nSubtype, nValue); }
    bool getMode() override { return get(&AnimateValues::bMode); }
    void setMode(bool bValue) override { put(&AnimateValues::bMode, bValue); }
    bool getDirection() override { return get(&AnimateValues::bDirection); }
    void setDirection(bool bValue) override { put(&AnimateValues::bDirection, bValue); }
    sal_Int32 getFadeColor() override { return get(&AnimateValues::nFadeColor); }
    void setFadeColor(sal_Int32 nValue) override { put(&AnimateValues::nFadeColor, nValue); }

    orv::Reference<util::XCloneable> createClone() override
    {
        rtl::Reference<TransitionFilterNode> xClone(new TransitionFilterNode);
        copyTo(*xClone.get());
        return orv::Reference<util::XCloneable>(xClone.get());
    }
};

template <NodeKind eKind>
orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    switch (eKind)
    {
    case NodeKind::Par:
        return static_cast<cppo::OWeakObject*>(
            new TimeContainer<animations::XParallelTimeContainer>(eKind));
    case NodeKind::Seq:
        return static_cast<cppo::OWeakObject*>(
            new TimeContainer<animations::XTimeContainer>(eKind));
    case NodeKind::Animate:
        return static_cast<cppo::OWeakObject*>(new AnimateNode<animations::XAnimate>(eKind));
    case NodeKind::Set:
        return static_cast<cppo::OWeakObject*>(new AnimateNode<animations::XAnimateSet>(eKind));
    case NodeKind::TransitionFilter:
        return static_cast<cppo::OWeakObject*>(new TransitionFilterNode);
    }
    return {};
}

template <NodeKind eKind> OUString implName()
{
    return implementationName(eKind);
}

template <NodeKind eKind> orv::Sequence<OUString> services()
{
    return {OUString(serviceName(eKind))};
}

#define ANIMCORE_ENTRY(KIND)                                                                       \
    {                                                                                              \
        create<KIND>, implName<KIND>, services<KIND>, cppo::createSingleComponentFactory, nullptr, \
            0                                                                                      \
    }

const cppo::ImplementationEntry g_aEntries[] = {
    ANIMCORE_ENTRY(NodeKind::Par),
    ANIMCORE_ENTRY(NodeKind::Seq),
    ANIMCORE_ENTRY(NodeKind::Animate),
    ANIMCORE_ENTRY(NodeKind::Set),
    ANIMCORE_ENTRY(NodeKind::TransitionFilter),
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
