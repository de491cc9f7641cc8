// The animation node services: parallel, sequential and iterating time containers and the
// animations, sounds and commands they hold. A node keeps its timing, its user data and (for an
// animation) its target; a container owns its children and each child knows its container weakly,
// so a tree is freed when its root is let go. Clones are deep: the clone of a container has clones
// of its children, and targets are shared references to the same shapes.
#include <office/componentlibrary.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/XAnimateColor.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/animations/XAnimateSet.hxx>
#include <com/tav/quor/animations/XAnimateTransform.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/animations/XParallelTimeContainer.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/animations/TimeFilterPair.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/util/ChangesEvent.hxx>
#include <com/tav/quor/util/XChangesListener.hxx>
#include <com/tav/quor/util/XChangesNotifier.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <type_traits>
#include <unordered_set>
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

// Builds the animation nodes and keeps them together as a tree that reports its changes. The entry
// table at the end leads from a service to create(), which picks a class for the kind; these
// classes share NodeBase for timing, parent link and listeners, and add values or children to it.
// A setter stores under the node's mutex, lets it go and then calls changed(), whose event goes to
// the node's listeners and on through its parents to the root. Containers change their list, their
// set of identities and the parent links together under one lock. The order of the kinds here is
// also the order of the rows in KIND_NAMES, which is indexed by it.
enum class NodeKind
{
    Par,
    Seq,
    Iterate,
    Animate,
    Set,
    Motion,
    Color,
    Transform,
    TransitionFilter,
    Audio,
    Command
};

// One row for a kind. getType(), supportsService() and the functions in the entry table read the
// same row, so what a node says of itself and what it is registered under cannot drift apart.
struct KindNames
{
    NodeKind eKind;
    sal_Int16 nType;
    const char16_t* pService;
    const char16_t* pImplementation;
};

// clang-format off
constexpr KindNames KIND_NAMES[] = {
    {NodeKind::Par, animations::AnimationNodeType::PAR,
     u"com.tav.quor.animations.ParallelTimeContainer",
     u"com.tav.quor.comp.animcore.ParallelTimeContainer"},
    {NodeKind::Seq, animations::AnimationNodeType::SEQ,
     u"com.tav.quor.animations.SequenceTimeContainer",
     u"com.tav.quor.comp.animcore.SequenceTimeContainer"},
    {NodeKind::Iterate, animations::AnimationNodeType::ITERATE,
     u"com.tav.quor.animations.IterateContainer", u"com.tav.quor.comp.animcore.IterateContainer"},
    {NodeKind::Animate, animations::AnimationNodeType::ANIMATE,
     u"com.tav.quor.animations.Animate", u"com.tav.quor.comp.animcore.Animate"},
    {NodeKind::Set, animations::AnimationNodeType::SET,
     u"com.tav.quor.animations.AnimateSet", u"com.tav.quor.comp.animcore.AnimateSet"},
    {NodeKind::Motion, animations::AnimationNodeType::ANIMATEMOTION,
     u"com.tav.quor.animations.AnimateMotion", u"com.tav.quor.comp.animcore.AnimateMotion"},
    {NodeKind::Color, animations::AnimationNodeType::ANIMATECOLOR,
     u"com.tav.quor.animations.AnimateColor", u"com.tav.quor.comp.animcore.AnimateColor"},
    {NodeKind::Transform, animations::AnimationNodeType::ANIMATETRANSFORM,
     u"com.tav.quor.animations.AnimateTransform", u"com.tav.quor.comp.animcore.AnimateTransform"},
    {NodeKind::TransitionFilter, animations::AnimationNodeType::TRANSITIONFILTER,
     u"com.tav.quor.animations.TransitionFilter", u"com.tav.quor.comp.animcore.TransitionFilter"},
    {NodeKind::Audio, animations::AnimationNodeType::AUDIO,
     u"com.tav.quor.animations.Audio", u"com.tav.quor.comp.animcore.Audio"},
    {NodeKind::Command, animations::AnimationNodeType::COMMAND,
     u"com.tav.quor.animations.Command", u"com.tav.quor.comp.animcore.Command"},
};
// clang-format on

constexpr bool kindsInOrder()
{
    // Runs at compile time. Row i must hold the kind whose number is i: Iterate is 2, so it has to
    // be the third row.
    for (std::size_t i = 0; i < std::size(KIND_NAMES); ++i)
        if (static_cast<std::size_t>(KIND_NAMES[i].eKind) != i)
            return false;
    return true;
}
// A row that is moved, or left out in the middle, stops the build here; otherwise nodes would
// report the type and names of another kind.
static_assert(kindsInOrder(), "KIND_NAMES is indexed by NodeKind");

const KindNames& namesOf(NodeKind eKind)
{
    // A plain index without a check, which the assertion above allows: Color is 6 and gets the
    // seventh row.
    return KIND_NAMES[static_cast<int>(eKind)];
}

sal_Int16 nodeType(NodeKind eKind)
{
    return namesOf(eKind).nType;
}

const char16_t* serviceName(NodeKind eKind)
{
    return namesOf(eKind).pService;
}

const char16_t* implementationName(NodeKind eKind)
{
    return namesOf(eKind).pImplementation;
}

// What every node keeps.
struct Timing
{
    // An Any without a value means that nothing was set. The getter returns it as it is, so a
    // caller can tell an unset begin from a begin of 0.0.
    orv::Any aBegin;
    orv::Any aDuration;
    orv::Any aEnd;
    orv::Any aRepeatCount;
    // The numbers are stored as given, without a check of their range, and start at 0.
    sal_Int16 nFill = 0;
    sal_Int16 nRestart = 0;
    double fAcceleration = 0.0;
    double fDecelerate = 0.0;
    bool bAutoReverse = false;
    orv::Any aEndSync;
    // Part of Timing, so it is copied to a clone along with the timing in one assignment.
    orv::Sequence<beans::NamedValue> aUserData;
};

// What a node tells its changes listeners and its containers, up to the root: a listener on a
// tree's root hears of every change below it.
class ChangeSource
{
public:
    // The receiver keeps Base as it is and fills in Source itself, so a caller need not set
    // Source.
    virtual void notifyChanged(const util::ChangesEvent& rEvent) = 0;

protected:
    // Protected and not virtual, so no one can delete a node through a ChangeSource pointer. The
    // lifetime of a node is a matter of its reference count alone.
    ~ChangeSource() = default;
};

// The members of XAnimationNode over Timing, for a node class implementing Ifc (which derives
// from XAnimationNode) and the interfaces in Extra.
template <class Ifc, class... Extra>
class NodeBase : public cppo::WeakImplHelper<Ifc, util::XCloneable, lang::XServiceInfo,
                                             util::XChangesNotifier, Extra...>,
                 public ChangeSource
{
public:
    // The kind is fixed for the life of the node and is the key to its type, service name and
    // implementation name.
    explicit NodeBase(NodeKind eKind) : m_eKind(eKind) {}

    // XChangesNotifier
    void addChangesListener(const orv::Reference<util::XChangesListener>& xListener) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // An empty reference is passed over. A listener added twice is in the list twice and is
        // told twice of a change.
        if (xListener.is())
            m_aListeners.push_back(xListener);
    }
    void removeChangesListener(const orv::Reference<util::XChangesListener>& xListener) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Takes out all entries equal to the listener, so one call undoes several adds. If there
        // is none, nothing happens.
        std::erase(m_aListeners, xListener);
    }

    // Tells this node's listeners and then its containers'; never under a node's mutex.
    void notifyChanged(const util::ChangesEvent& rEvent) override
    {
        // Both are copied under the mutex and used after it is released. A listener may therefore
        // call back into the node, or add and remove listeners, without disturbing the loop; such
        // a change to the list counts from the next event on.
        std::vector<orv::Reference<util::XChangesListener>> aListeners;
        // A strong reference, taken from the weak one, which keeps the container alive while the
        // event passes through it.
        orv::Reference<orv::XInterface> xParent;
        {
            osl::MutexGuard aGuard(m_aMutex);
            aListeners = m_aListeners;
            xParent = m_xParent.get();
        }
        if (!aListeners.empty())
        {
            util::ChangesEvent aEvent(rEvent);
            // Source becomes the node the listener registered with, while Base still names the
            // node that changed. For a change two levels down, a listener on the root gets the
            // root as Source and the changed node as Base.
            aEvent.Source = static_cast<cppo::OWeakObject*>(this);
            for (const auto& xListener : aListeners)
            {
                try
                {
                    // Only DisposedException is caught. Any other exception leaves the loop and
                    // reaches the caller of the setter, at a time when the new value is already
                    // stored.
                    xListener->changesOccurred(aEvent);
                }
                catch (const lang::DisposedException&)
                {
                    // a listener that has gone is told no more
                    removeChangesListener(xListener);
                }
            }
        }
        // Passes on rEvent and not aEvent, since the next level puts in its own Source. The cast
        // gives null when there is no parent or when the parent is of another implementation, and
        // the climb ends there.
        if (auto* pParent = dynamic_cast<ChangeSource*>(xParent.get()))
            pParent->notifyChanged(rEvent);
    }

    // XChild
    orv::Reference<orv::XInterface> getParent() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Turns the weak link into a strong reference, or into an empty one once the container is
        // gone.
        return m_xParent.get();
    }
    void setParent(const orv::Reference<orv::XInterface>& xParent) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Sets the link only: no listener is told and no container's list is touched. The
        // containers call this from adopt() and disown() to keep the link in step with their
        // lists.
        m_xParent = xParent;
    }

    // XAnimationNode
    sal_Int16 getType() override { return nodeType(m_eKind); }
    // The accessors from here on name a field of Timing and leave the locking to read() and
    // write(), so none of them touches m_aTiming directly.
    orv::Any getBegin() override { return read(&Timing::aBegin); }
    void setBegin(const orv::Any& rValue) override { write(&Timing::aBegin, rValue); }
    orv::Any getDuration() override { return read(&Timing::aDuration); }
    void setDuration(const orv::Any& rValue) override { write(&Timing::aDuration, rValue); }
    orv::Any getEnd() override { return read(&Timing::aEnd); }
    void setEnd(const orv::Any& rValue) override { write(&Timing::aEnd, rValue); }
    orv::Any getRepeatCount() override { return read(&Timing::aRepeatCount); }
    void setRepeatCount(const orv::Any& rValue) override { write(&Timing::aRepeatCount, rValue); }
    sal_Int16 getFill() override { return read(&Timing::nFill); }
    // Like the other setters this reports a change even if the value is the same as before,
    // because write() does not compare.
    void setFill(sal_Int16 nValue) override { write(&Timing::nFill, nValue); }
    sal_Int16 getRestart() override { return read(&Timing::nRestart); }
    void setRestart(sal_Int16 nValue) override { write(&Timing::nRestart, nValue); }
    double getAcceleration() override { return read(&Timing::fAcceleration); }
    void setAcceleration(double fValue) override { write(&Timing::fAcceleration, fValue); }
    double getDecelerate() override { return read(&Timing::fDecelerate); }
    void setDecelerate(double fValue) override { write(&Timing::fDecelerate, fValue); }
    bool getAutoReverse() override { return read(&Timing::bAutoReverse); }
    void setAutoReverse(bool bValue) override { write(&Timing::bAutoReverse, bValue); }
    orv::Any getEndSync() override { return read(&Timing::aEndSync); }
    void setEndSync(const orv::Any& rValue) override { write(&Timing::aEndSync, rValue); }
    orv::Sequence<beans::NamedValue> getUserData() override { return read(&Timing::aUserData); }
    void setUserData(const orv::Sequence<beans::NamedValue>& rValue) override
    {
        write(&Timing::aUserData, rValue);
    }

    // XServiceInfo
    OUString getImplementationName() override { return implementationName(m_eKind); }
    // A node supports exactly one service, the one of its own kind. A set node, for example, says
    // no to the name of the general Animate service, though it offers XAnimate.
    bool supportsService(const OUString& rName) override { return rName == serviceName(m_eKind); }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(serviceName(m_eKind))};
    }

protected:
    // Returns a copy made under the mutex. A reference would let the caller read the field while
    // another thread writes it.
    template <class T> T read(T Timing::*pMember)
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aTiming.*pMember;
    }
    // The braces end the lock before changed() runs. Listeners are foreign code and may call this
    // node or others, so they must not be called with the mutex held.
    template <class T> void write(T Timing::*pMember, const T& rValue)
    {
        {
            osl::MutexGuard aGuard(m_aMutex);
            m_aTiming.*pMember = rValue;
        }
        changed();
    }
    // The event's Base is the node that changed.
    void changed()
    {
        util::ChangesEvent aEvent;
        // Takes a counted reference to this node for a moment. The node must therefore already be
        // held by someone: with a count of zero, releasing this reference would destroy it.
        aEvent.Base <<= orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this));
        notifyChanged(aEvent);
    }
    void copyTimingTo(NodeBase& rOther)
    {
        osl::MutexGuard aGuard(m_aMutex);
        // Only this node is locked, as the clone is not yet known to anyone else. Parent and
        // listeners lie outside Timing and are not copied, so a clone starts without either, and
        // no change is reported.
        rOther.m_aTiming = m_aTiming;
    }

    // Guards the members below and also the values or children of the derived classes, so there is
    // one lock for a node.
    osl::Mutex m_aMutex;
    const NodeKind m_eKind;

private:
    Timing m_aTiming;
    // Once the container has gone this yields nothing, so the node counts as free and may be put
    // into another container.
    orv::WeakReference<orv::XInterface> m_xParent;
    // Strong references: a listener stays alive until it is removed, throws DisposedException or
    // the node goes.
    std::vector<orv::Reference<util::XChangesListener>> m_aListeners;
};

// A snapshot of a container's children.
class ChildEnumeration : public cppo::WeakImplHelper<container::XEnumeration>
{
public:
    // Takes the list by value and moves it in. The references in it keep the nodes alive, even if
    // they are removed from the container during the enumeration.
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
        // Reading past the end throws and leaves the position as it is, so further calls throw
        // again.
        if (m_nNext >= m_aChildren.size())
            throw container::NoSuchElementException(u"the enumeration has no more children",
                                                    static_cast<cppo::OWeakObject*>(this));
        // Returns the current child and steps on: with three children the calls give 0, 1 and 2,
        // and the fourth one throws.
        return orv::Any(m_aChildren[m_nNext++]);
    }

private:
    osl::Mutex m_aMutex;
    std::vector<orv::Reference<animations::XAnimationNode>> m_aChildren;
    size_t m_nNext = 0;
};

// Passes on to a container what a child of another implementation reports of its changes: such
// a child cannot tell this library's containers itself.
class ChangesRelay : public cppo::WeakImplHelper<util::XChangesListener>
{
public:
    // Keeps a plain pointer and no reference to the container. A counted one would close a ring of
    // container, child, relay and container that never frees itself.
    explicit ChangesRelay(ChangeSource& rContainer) : m_pContainer(&rContainer) {}
    void changesOccurred(const util::ChangesEvent& rEvent) override
    {
        // The pointer is read once, so the test and the call use the same value. After detach() it
        // is null and the report is dropped.
        if (ChangeSource* pContainer = m_pContainer.load())
            pContainer->notifyChanged(rEvent);
    }
    void disposing(const lang::EventObject&) override {}
    // The container has gone; the child may still hold the relay.
    void detach() { m_pContainer = nullptr; }

private:
    // Atomic, because detach() runs where the container is destroyed while a child may be
    // reporting on another thread.
    std::atomic<ChangeSource*> m_pContainer;
};

// Holds the children in order. The methods that change the list go the same way: lock, run the
// checks, change the list, update the links with adopt() and disown(), unlock, report. The checks
// come before the first change, so a refused call leaves the container as it was.
template <class Ifc> class TimeContainer : public NodeBase<Ifc, container::XEnumerationAccess>
{
    using Base = NodeBase<Ifc, container::XEnumerationAccess>;
    using NodeRef = orv::Reference<animations::XAnimationNode>;

public:
    explicit TimeContainer(NodeKind eKind) : Base(eKind) {}
    ~TimeContainer() override
    {
        // A relay exists only if a child of another implementation was ever taken in. Such a child
        // may outlive the container and go on reporting to the relay, which must not reach for a
        // destroyed object.
        if (m_xRelay.is())
            m_xRelay->detach();
    }

    NodeRef insertBefore(const NodeRef& xNew, const NodeRef& xRef) override
    {
        {
            osl::MutexGuard aGuard(this->m_aMutex);
            // The reference node is looked up first, so an unknown one is reported before any
            // trouble with the new node. The iterator stays valid through checkNew(), which does
            // not change the list.
            auto it = findChecked(xRef);
            checkNew(xNew);
            // The insertion may move the vector's storage, so the iterator is not used after this
            // line.
            m_aChildren.insert(it, xNew);
            adopt(xNew);
        }
        // Called after the lock has ended, because notifyChanged() must not run under a node's
        // mutex.
        this->changed();
        return xNew;
    }
    NodeRef insertAfter(const NodeRef& xNew, const NodeRef& xRef) override
    {
        {
            osl::MutexGuard aGuard(this->m_aMutex);
            auto it = findChecked(xRef);
            checkNew(xNew);
            // findChecked() never returns end(), so stepping on by one is allowed; behind the last
            // child this is end() and the insertion becomes an append.
            m_aChildren.insert(it + 1, xNew);
            adopt(xNew);
        }
        this->changed();
        return xNew;
    }
    NodeRef replaceChild(const NodeRef& xNew, const NodeRef& xOld) override
    {
        {
            osl::MutexGuard aGuard(this->m_aMutex);
            auto it = findChecked(xOld);
            // Replacing a child by itself or by one of its siblings is refused here, as the new
            // node is already in the set of identities.
            checkNew(xNew);
            *it = xNew;
            adopt(xNew);
            // The list entry was overwritten above, but the caller's reference still keeps the old
            // node alive for this call and for the return.
            disown(xOld);
        }
        this->changed();
        return xOld;
    }
    NodeRef removeChild(const NodeRef& xOld) override
    {
        {
            osl::MutexGuard aGuard(this->m_aMutex);
            auto it = findChecked(xOld);
            // Erased before disown(), which works on the node itself and needs neither the
            // iterator nor the list.
            m_aChildren.erase(it);
            disown(xOld);
        }
        this->changed();
        return xOld;
    }
    NodeRef appendChild(const NodeRef& xNew) override
    {
        {
            osl::MutexGuard aGuard(this->m_aMutex);
            // The cost does not grow with the number of children: a look into the set and a walk
            // up the parents, whose length is the depth of the tree.
            checkNew(xNew);
            m_aChildren.push_back(xNew);
            adopt(xNew);
        }
        this->changed();
        return xNew;
    }

    // XEnumerationAccess
    orv::Reference<container::XEnumeration> createEnumeration() override
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        // The list is copied while the mutex is held, so a later insertion or removal does not
        // show in an enumeration already handed out.
        return new ChildEnumeration(m_aChildren);
    }
    orv::Type getElementType() override { return orv::typeOf<NodeRef>(); }
    bool hasElements() override
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        return !m_aChildren.empty();
    }

protected:
    // The timing and clones of the children.
    void copyTo(TimeContainer& rClone)
    {
        this->copyTimingTo(rClone);
        // The list is copied so that the children are cloned without this container's mutex being
        // held; createClone() may be the code of another implementation.
        std::vector<NodeRef> aChildren;
        {
            osl::MutexGuard aGuard(this->m_aMutex);
            aChildren = m_aChildren;
        }
        for (const NodeRef& xChild : aChildren)
        {
            // QUERY gives an empty reference where the interface is missing, which the test below
            // needs; QUERY_THROW would give up the whole copy for one such child.
            orv::Reference<util::XCloneable> xCloneable(xChild, orv::QUERY);
            // A child of another implementation that cannot copy itself is left out of the copy.
            if (!xCloneable.is())
                continue;
            NodeRef xChildClone(xCloneable->createClone(), orv::QUERY);
            // Goes through the ordinary append, which sets the parent and the identity and lets a
            // foreign clone report its changes. It works because the clones of this library's
            // nodes start without a parent. The order is that of the source.
            if (xChildClone.is())
                rClone.appendChild(xChildClone);
        }
    }

private:
    // To be called with the mutex held; the iterator is good until the list changes. It points to
    // a real child, since a missing one is answered with an exception: an empty reference counts
    // as a bad argument, a node from elsewhere as not found. This is a search through the list, as
    // the position is needed and not just the membership.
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
    // To be called with the mutex held, before anything is changed. The set and the parent link
    // are both asked because they catch different cases: the link finds a child of another
    // container, the set finds a child of this one whose link was cleared by setParent().
    void checkNew(const NodeRef& xNew)
    {
        if (!xNew.is())
            throw lang::IllegalArgumentException(u"no node given",
                                                 static_cast<cppo::OWeakObject*>(this), 0);
        // a set of the children, not a search of them: loading appends thousands
        if (m_aIdentities.count(identity(xNew)) || xNew->getParent().is())
            throw container::ElementExistException(u"the node is already in a container",
                                                   static_cast<cppo::OWeakObject*>(this));
        // A container must not end up inside itself.
        for (orv::Reference<orv::XInterface> xUp(static_cast<cppo::OWeakObject*>(this)); xUp.is();)
        {
            // The walk starts with this container, so an attempt to put it into itself fails in
            // the first round. With a parallel container inside a sequence, adding the sequence to
            // the parallel one fails in the second round, when the walk reaches the sequence.
            if (xUp == orv::Reference<orv::XInterface>(xNew, orv::QUERY))
                throw lang::IllegalArgumentException(u"a node cannot contain itself",
                                                     static_cast<cppo::OWeakObject*>(this), 0);
            orv::Reference<container::XChild> xChild(xUp, orv::QUERY);
            // The first round asks this very container for its parent while its mutex is held, so
            // the walk relies on a mutex that the same thread may lock twice. It ends at the root,
            // whose parent is empty, or at an object that is no XChild.
            xUp = xChild.is() ? xChild->getParent() : orv::Reference<orv::XInterface>();
        }
    }
    // The pointer got by asking for XInterface stands for the object, whichever interface the
    // caller's reference has. It is not counted, but it cannot go stale in the set as long as
    // m_aChildren holds the same node.
    static orv::XInterface* identity(const NodeRef& xNode)
    {
        return orv::Reference<orv::XInterface>(xNode, orv::QUERY).get();
    }
    // Called with the mutex held, after the node has been put into the list. Set, parent link and
    // relay belong together and are undone by disown().
    void adopt(const NodeRef& xNew)
    {
        m_aIdentities.insert(identity(xNew));
        xNew->setParent(static_cast<cppo::OWeakObject*>(this));
        if (const auto xNotifier = foreignNotifier(xNew); xNotifier.is())
        {
            // Made when the first foreign child arrives and then shared by all later ones, so a
            // container with nodes of this library alone never has one.
            if (!m_xRelay.is())
                m_xRelay = new ChangesRelay(*this);
            xNotifier->addChangesListener(m_xRelay.get());
        }
    }
    void disown(const NodeRef& xOld)
    {
        // Without this the node could not come back: checkNew() would go on taking it for a child.
        m_aIdentities.erase(identity(xOld));
        xOld->setParent({});
        // A node taken out must not report to this container any longer. The relay itself is kept,
        // as other children may still use it.
        if (const auto xNotifier = foreignNotifier(xOld); xNotifier.is() && m_xRelay.is())
            xNotifier->removeChangesListener(m_xRelay.get());
    }
    // This library's nodes tell their container themselves.
    static orv::Reference<util::XChangesNotifier> foreignNotifier(const NodeRef& xNode)
    {
        // An own node climbs through its parent link. Registering the relay with it as well would
        // report each of its changes twice.
        if (dynamic_cast<ChangeSource*>(xNode.get()))
            return {};
        // Empty if the child offers no XChangesNotifier. It can still be a child, but its changes
        // are not heard here.
        return orv::Reference<util::XChangesNotifier>(xNode, orv::QUERY);
    }

    // The order is the one seen in enumerations and kept by clones. These references are what
    // keeps the children alive.
    std::vector<NodeRef> m_aChildren;
    // Has one entry for one child, so the two must be changed under the same lock. The pointers
    // are only compared and never called through.
    std::unordered_set<orv::XInterface*> m_aIdentities; // of m_aChildren
    rtl::Reference<ChangesRelay> m_xRelay;
};

// Serves the parallel and the sequential container, which differ only in the interface and the
// kind given to it.
template <class Ifc> class PlainContainer final : public TimeContainer<Ifc>
{
public:
    explicit PlainContainer(NodeKind eKind) : TimeContainer<Ifc>(eKind) {}

    orv::Reference<util::XCloneable> createClone() override
    {
        // Held by a counted reference before the children are copied. Appending to the clone takes
        // and drops references to it, in setParent() and changed(), and the last of them would
        // destroy a clone that no one holds.
        rtl::Reference<PlainContainer> xClone(new PlainContainer(this->m_eKind));
        this->copyTo(*xClone.get());
        return orv::Reference<util::XCloneable>(xClone.get());
    }
};

// A container that plays its children once per paragraph, word or letter of its target.
class IterateContainerNode final : public TimeContainer<animations::XIterateContainer>
{
public:
    // The kind is given here and not by the caller, so the class cannot be made with a kind that
    // does not fit it.
    IterateContainerNode() : TimeContainer(NodeKind::Iterate) {}

    // These settings are not part of Timing and go through get() and put(), which treat m_aValues
    // as read() and write() treat the timing.
    orv::Any getTarget() override { return get(&Values::aTarget); }
    void setTarget(const orv::Any& rValue) override { put(&Values::aTarget, rValue); }
    sal_Int16 getSubItem() override { return get(&Values::nSubItem); }
    void setSubItem(sal_Int16 nValue) override { put(&Values::nSubItem, nValue); }
    sal_Int16 getIterateType() override { return get(&Values::nIterateType); }
    void setIterateType(sal_Int16 nValue) override { put(&Values::nIterateType, nValue); }
    double getIterateInterval() override { return get(&Values::fIterateInterval); }
    void setIterateInterval(double fValue) override { put(&Values::fIterateInterval, fValue); }

    orv::Reference<util::XCloneable> createClone() override
    {
        rtl::Reference<IterateContainerNode> xClone(new IterateContainerNode);
        // Copies timing and children and lets the mutex go again; the settings below are a second
        // step under their own lock. A copy through copyTo() alone would leave them at their
        // defaults.
        copyTo(*xClone.get());
        {
            osl::MutexGuard aGuard(m_aMutex);
            xClone->m_aValues = m_aValues;
        }
        return orv::Reference<util::XCloneable>(xClone.get());
    }

private:
    // The settings are kept in one struct, so that createClone() copies them with a single
    // assignment and a field added here is copied without further work.
    struct Values
    {
        orv::Any aTarget;
        sal_Int16 nSubItem = 0;
        sal_Int16 nIterateType = 0;
        double fIterateInterval = 0.0;
    };
    template <class T> T get(T Values::*pMember)
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_aValues.*pMember;
    }
    // Stores under the lock and reports after it, so that a listener may call back into this node.
    template <class T> void put(T Values::*pMember, const T& rValue)
    {
        {
            osl::MutexGuard aGuard(m_aMutex);
            m_aValues.*pMember = rValue;
        }
        changed();
    }

    Values m_aValues;
};

// What an attribute animation keeps besides its timing.
struct AnimateValues
{
    // One struct serves all animations, also the fields that only some kinds show through their
    // interface. The copy is then the same for each kind; the unused fields just keep their
    // defaults.
    orv::Any aTarget;
    sal_Int16 nSubItem = 0;
    OUString aAttributeName;
    orv::Sequence<orv::Any> aValues;
    orv::Sequence<double> aKeyTimes;
    sal_Int16 nCalcMode = 0;
    // A new node answers 0 until a value type is set; the stored number is not derived from the
    // values.
    sal_Int16 nValueType = 0;
    OUString aFormula;
    orv::Sequence<animations::TimeFilterPair> aTimeFilter;
    bool bAccumulate = false;
    sal_Int16 nAdditive = 0;
    orv::Any aFrom;
    orv::Any aTo;
    orv::Any aBy;
    // transition filters only
    sal_Int16 nTransition = 0;
    sal_Int16 nSubtype = 0;
    // True by default, unlike the other flags of this struct apart from the direction below.
    bool bMode = true;
    // transition filters (forward) and colour animations (clockwise)
    bool bDirection = true;
    sal_Int32 nFadeColor = 0;
    // motion, colour and transform animations
    orv::Any aPath;
    orv::Any aOrigin;
    sal_Int16 nColorInterpolation = 0;
    sal_Int16 nTransformType = 0;
};

// The members common to the animations. A class derived from it that adds only accessors for
// AnimateValues needs nothing for its clone but an object of its own type and copyTo().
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
    sal_Int16 getValueType() override { return get(&AnimateValues::nValueType); }
    void setValueType(sal_Int16 nValue) override { put(&AnimateValues::nValueType, nValue); }
    OUString getFormula() override { return get(&AnimateValues::aFormula); }
    void setFormula(const OUString& rValue) override { put(&AnimateValues::aFormula, rValue); }
    orv::Sequence<animations::TimeFilterPair> getTimeFilter() override
    {
        return get(&AnimateValues::aTimeFilter);
    }
    void setTimeFilter(const orv::Sequence<animations::TimeFilterPair>& rValue) override
    {
        put(&AnimateValues::aTimeFilter, rValue);
    }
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
    // The two steps lock one after the other, as copyTimingTo() has released the mutex when it
    // returns. A derived class with fields of its own outside AnimateValues would have to copy
    // them itself.
    void copyTo(AnimateBase& rOther)
    {
        this->copyTimingTo(rOther);
        osl::MutexGuard aGuard(this->m_aMutex);
        rOther.m_aValues = m_aValues;
    }
    // Written with this-> because the mutex is in a base class that depends on the template
    // argument, where a bare name is not looked up.
    template <class T> T get(T AnimateValues::*pMember)
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        return m_aValues.*pMember;
    }
    // The place through which the setters of the animations pass: no setter stores without a
    // report, and none reports with the mutex held.
    template <class T> void put(T AnimateValues::*pMember, const T& rValue)
    {
        {
            osl::MutexGuard aGuard(this->m_aMutex);
            m_aValues.*pMember = rValue;
        }
        this->changed();
    }

    AnimateValues m_aValues;
};

// Ifc's own members come from Members, a class template over the base it derives from.
template <class Ifc, template <class> class Members = std::type_identity_t>
class AnimateNode final : public Members<AnimateBase<Ifc>>
{
public:
    // The classes are stacked by the template arguments: a colour node is AnimateNode over
    // ColorMembers over AnimateBase over NodeBase. With the default for Members the middle layer
    // falls away and AnimateNode sits directly on AnimateBase.
    explicit AnimateNode(NodeKind eKind) : Members<AnimateBase<Ifc>>(eKind) {}

    orv::Reference<util::XCloneable> createClone() override
    {
        // Makes an object of the same final class and kind, so the clone offers the same
        // interfaces as its source.
        rtl::Reference<AnimateNode> xClone(new AnimateNode(this->m_eKind));
        this->copyTo(*xClone.get());
        return orv::Reference<util::XCloneable>(xClone.get());
    }
};

// A layer between AnimateBase and AnimateNode. It holds no data, only the members that the motion
// interface has beyond the common ones, and takes over the constructor of its base.
template <class Base> class MotionMembers : public Base
{
public:
    using Base::Base;
    orv::Any getPath() override { return this->get(&AnimateValues::aPath); }
    void setPath(const orv::Any& rValue) override { this->put(&AnimateValues::aPath, rValue); }
    orv::Any getOrigin() override { return this->get(&AnimateValues::aOrigin); }
    void setOrigin(const orv::Any& rValue) override { this->put(&AnimateValues::aOrigin, rValue); }
};

// As above, for colour. The direction uses the same field as that of a transition filter; a node
// is one or the other, so they do not get in each other's way, and both start out true.
template <class Base> class ColorMembers : public Base
{
public:
    using Base::Base;
    sal_Int16 getColorInterpolation() override
    {
        return this->get(&AnimateValues::nColorInterpolation);
    }
    void setColorInterpolation(sal_Int16 nValue) override
    {
        this->put(&AnimateValues::nColorInterpolation, nValue);
    }
    bool getDirection() override { return this->get(&AnimateValues::bDirection); }
    void setDirection(bool bValue) override { this->put(&AnimateValues::bDirection, bValue); }
};

// As above, for transforms. The type is a number stored as given, 0 until it is set.
template <class Base> class TransformMembers : public Base
{
public:
    using Base::Base;
    sal_Int16 getTransformType() override { return this->get(&AnimateValues::nTransformType); }
    void setTransformType(sal_Int16 nValue) override
    {
        this->put(&AnimateValues::nTransformType, nValue);
    }
};

// A node with Values besides its timing and no children.
template <class Ifc, class Values> class LeafNode : public NodeBase<Ifc>
{
public:
    using NodeBase<Ifc>::NodeBase;

protected:
    // Takes a pointer to a field of Values, so the struct given to the template decides what a
    // leaf can hold.
    template <class T> T get(T Values::*pMember)
    {
        osl::MutexGuard aGuard(this->m_aMutex);
        return m_aValues.*pMember;
    }
    template <class T> void put(T Values::*pMember, const T& rValue)
    {
        {
            osl::MutexGuard aGuard(this->m_aMutex);
            m_aValues.*pMember = rValue;
        }
        this->changed();
    }
    // Node must be the final class built on this LeafNode, with a constructor that takes no
    // arguments. Naming the class here makes the clone an object of that class, with its
    // interfaces, and not merely one of the base.
    template <class Node> orv::Reference<util::XCloneable> cloneAs()
    {
        rtl::Reference<Node> xClone(new Node);
        this->copyTimingTo(*xClone.get());
        // Taken after copyTimingTo() has released the mutex; it covers the copy of the values up
        // to the return.
        osl::MutexGuard aGuard(this->m_aMutex);
        xClone->m_aValues = m_aValues;
        return orv::Reference<util::XCloneable>(xClone.get());
    }

    Values m_aValues;
};

struct AudioValues
{
    orv::Any aSource;
    // A sound that was not given a volume answers 1.0. A volume that is set is neither checked nor
    // clipped.
    double fVolume = 1.0;
};

class AudioNode final : public LeafNode<animations::XAudio, AudioValues>
{
public:
    AudioNode() : LeafNode(NodeKind::Audio) {}

    orv::Any getSource() override { return get(&AudioValues::aSource); }
    void setSource(const orv::Any& rValue) override { put(&AudioValues::aSource, rValue); }
    double getVolume() override { return get(&AudioValues::fVolume); }
    void setVolume(double fValue) override { put(&AudioValues::fVolume, fValue); }

    // The kind comes from the constructor, so cloneAs() does not have to pass it on.
    orv::Reference<util::XCloneable> createClone() override { return cloneAs<AudioNode>(); }
};

struct CommandValues
{
    orv::Any aTarget;
    sal_Int16 nCommand = 0;
    // An Any, since what it carries depends on the command; it may for example hold a sequence of
    // named values. It is passed through without being looked into.
    orv::Any aParameter;
};

class CommandNode final : public LeafNode<animations::XCommand, CommandValues>
{
public:
    CommandNode() : LeafNode(NodeKind::Command) {}

    orv::Any getTarget() override { return get(&CommandValues::aTarget); }
    void setTarget(const orv::Any& rValue) override { put(&CommandValues::aTarget, rValue); }
    sal_Int16 getCommand() override { return get(&CommandValues::nCommand); }
    void setCommand(sal_Int16 nValue) override { put(&CommandValues::nCommand, nValue); }
    orv::Any getParameter() override { return get(&CommandValues::aParameter); }
    void setParameter(const orv::Any& rValue) override { put(&CommandValues::aParameter, rValue); }

    orv::Reference<util::XCloneable> createClone() override { return cloneAs<CommandNode>(); }
};

// Adds its members directly on AnimateBase and not as a layer for AnimateNode, so it has its own
// constructor and its own createClone().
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
        // copyTo() moves the transition's fields too, as they are part of AnimateValues.
        rtl::Reference<TransitionFilterNode> xClone(new TransitionFilterNode);
        copyTo(*xClone.get());
        return orv::Reference<util::XCloneable>(xClone.get());
    }
};

// The kind is a template argument because the entry table takes plain function pointers, which
// leaves no room to pass it in a call. The context is not used.
template <NodeKind eKind>
orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    switch (eKind)
    {
    case NodeKind::Par:
        // The node classes inherit XInterface along several paths, so the conversion goes through
        // OWeakObject to name one of them. The returned reference is the first to hold the new
        // node.
        return static_cast<cppo::OWeakObject*>(
            new PlainContainer<animations::XParallelTimeContainer>(eKind));
    case NodeKind::Seq:
        // The sequence has no interface of its own, so it implements XTimeContainer itself and is
        // told apart by its type number.
        return static_cast<cppo::OWeakObject*>(
            new PlainContainer<animations::XTimeContainer>(eKind));
    case NodeKind::Iterate:
        // Gets no kind, since the class sets its own; the same goes for the transition filter, the
        // sound and the command.
        return static_cast<cppo::OWeakObject*>(new IterateContainerNode);
    case NodeKind::Animate:
        return static_cast<cppo::OWeakObject*>(new AnimateNode<animations::XAnimate>(eKind));
    case NodeKind::Set:
        return static_cast<cppo::OWeakObject*>(new AnimateNode<animations::XAnimateSet>(eKind));
    case NodeKind::Motion:
        return static_cast<cppo::OWeakObject*>(
            new AnimateNode<animations::XAnimateMotion, MotionMembers>(eKind));
    case NodeKind::Color:
        return static_cast<cppo::OWeakObject*>(
            new AnimateNode<animations::XAnimateColor, ColorMembers>(eKind));
    case NodeKind::Transform:
        return static_cast<cppo::OWeakObject*>(
            new AnimateNode<animations::XAnimateTransform, TransformMembers>(eKind));
    case NodeKind::TransitionFilter:
        return static_cast<cppo::OWeakObject*>(new TransitionFilterNode);
    case NodeKind::Audio:
        return static_cast<cppo::OWeakObject*>(new AudioNode);
    case NodeKind::Command:
        return static_cast<cppo::OWeakObject*>(new CommandNode);
    }
    // The cases above cover the kinds there are; this gives the function a result for any other
    // value.
    return {};
}

// Has no parameters, as the table demands, and gives the name that getImplementationName() reports
// for nodes of this kind.
template <NodeKind eKind> OUString implName()
{
    return implementationName(eKind);
}

// One name only, in agreement with getSupportedServiceNames() of the node.
template <NodeKind eKind> orv::Sequence<OUString> services()
{
    return {OUString(serviceName(eKind))};
}

// Writes one row. As the kind is used for the three functions alike, a row cannot pair the factory
// of one kind with the names of another.
#define ANIMCORE_ENTRY(KIND)                                                                       \
    {                                                                                              \
        create<KIND>, implName<KIND>, services<KIND>, cppo::createSingleComponentFactory, nullptr, \
            0                                                                                      \
    }

// A kind needs a row here to be offered by name, beside its row in KIND_NAMES and its case in
// create(). The order is free, because a row names its kind. The last row with its null pointers
// marks the end of the table and has to stay last.
const cppo::ImplementationEntry g_aEntries[] = {
    ANIMCORE_ENTRY(NodeKind::Par),
    ANIMCORE_ENTRY(NodeKind::Seq),
    ANIMCORE_ENTRY(NodeKind::Animate),
    ANIMCORE_ENTRY(NodeKind::Set),
    ANIMCORE_ENTRY(NodeKind::TransitionFilter),
    ANIMCORE_ENTRY(NodeKind::Iterate),
    ANIMCORE_ENTRY(NodeKind::Motion),
    ANIMCORE_ENTRY(NodeKind::Color),
    ANIMCORE_ENTRY(NodeKind::Transform),
    ANIMCORE_ENTRY(NodeKind::Audio),
    ANIMCORE_ENTRY(NodeKind::Command),
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
