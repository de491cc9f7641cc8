// A small time model in the manner of the synchronised multimedia timing: parallel containers
// start their children together, sequences one after the other; a child of a sequence that has
// no begin of its own waits for a click when the first effect in it is a click effect (that is
// how a saved main sequence marks its click groups). Zero-length leaves begin and end at once.
#include "showtimeline.hxx"

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <orv/Sequence.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace quorshow
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

// Two times closer than this count as the same moment, so rounding in sums of begins and durations
// neither splits nor reorders events.
constexpr double TIME_EPSILON = 1e-9;
// Applied leaves out an ended node with this fill, and everything below it.
constexpr sal_Int16 FILL_REMOVE = 1;
// Bounds a tree that is not a cycle but would still not end (e.g. a handler that grows it).
constexpr size_t MAX_TIMELINE_NODES = 100000;
// Ends the loops in AdvanceTo and Click should new events keep falling due without end.
constexpr int MAX_TIMELINE_STEPS = 1000000;

// Interfaces of one object can differ as pointers, so both sides of a comparison go through the
// query for XInterface first. The result holds no reference: it serves as a key, not for calls.
orv::XInterface* identityOf(const orv::Reference<orv::XInterface>& x)
{
    return orv::Reference<orv::XInterface>(x, orv::QUERY).get();
}

// Goes down into groups through their own index access. The set stops a shape from being entered
// twice, and the depth limit bounds the recursion; an empty reference, such as a shape that is no
// group, ends it at once.
void collectShapes(const orv::Reference<container::XIndexAccess>& xShapes,
                   std::set<orv::XInterface*>& rOut, int nDepth)
{
    if (!xShapes.is() || nDepth > 64)
        return;
    for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
    {
        orv::Reference<orv::XInterface> xShape(xShapes->getByIndex(i), orv::QUERY);
        if (!xShape.is() || !rOut.insert(identityOf(xShape)).second)
            continue;
        collectShapes(orv::Reference<container::XIndexAccess>(xShape, orv::QUERY), rOut,
                      nDepth + 1);
    }
}

// The shape a target names: the shape itself or the shape of a paragraph target.
orv::Reference<orv::XInterface> targetShape(const orv::Any& rTarget)
{
    // A paragraph target is a struct around the shape, so it is tried before the plain interface.
    // A target that is neither gives an empty reference, which Build takes as no shape to check.
    animations::ParagraphTarget aParagraph;
    if (rTarget >>= aParagraph)
        return aParagraph.Shape;
    orv::Reference<orv::XInterface> x;
    rTarget >>= x;
    return x;
}

// Asks the interfaces that carry a target in turn; a node with none of them gives an empty value.
orv::Any targetOf(const NodeRef& xNode)
{
    if (orv::Reference<animations::XAnimate> x{xNode, orv::QUERY}; x.is())
        return x->getTarget();
    if (orv::Reference<animations::XIterateContainer> x{xNode, orv::QUERY}; x.is())
        return x->getTarget();
    if (orv::Reference<animations::XCommand> x{xNode, orv::QUERY}; x.is())
        return x->getTarget();
    return {};
}

// An entry of the right name whose value is not a short is passed over; with no usable entry the
// node counts as DEFAULT.
sal_Int16 effectNodeType(const NodeRef& xNode)
{
    for (const auto& r : xNode->getUserData())
    {
        sal_Int16 n = 0;
        if (r.Name == u"node-type" && (r.Value >>= n))
            return n;
    }
    return animations::EffectNodeType::DEFAULT;
}

// An element that is not an animation node becomes an empty reference here, and Build then refuses
// the tree because of it.
std::vector<NodeRef> childrenOf(const NodeRef& xNode)
{
    std::vector<NodeRef> aRet;
    orv::Reference<container::XEnumerationAccess> xAccess(xNode, orv::QUERY);
    if (!xAccess.is())
        return aRet;
    const auto xEnum = xAccess->createEnumeration();
    while (xEnum.is() && xEnum->hasMoreElements())
        aRet.emplace_back(xEnum->nextElement(), orv::QUERY);
    return aRet;
}
} // namespace

// Nodes of other kinds are leaves: Build does not read children below them, and they end by their
// own duration.
bool ShowTimeline::IsContainer(const Node& r) const
{
    return r.nType == animations::AnimationNodeType::PAR ||
           r.nType == animations::AnimationNodeType::SEQ ||
           r.nType == animations::AnimationNodeType::ITERATE;
}

/** Reads the tree depth first (so node 0 is the root and the order is document order), then
    resolves each node's start: a begin in seconds, a click, the begin or end of another node,
    or an outside trigger that never comes. */
bool ShowTimeline::Build(const NodeRef& xRoot, const orv::Reference<drawing::XDrawPage>& xPage,
                         OUString& rError)
{
    maNodes.clear();
    mbStarted = false;
    mfFinishTime = 0.0;
    if (!xRoot.is())
        return true;
    std::set<orv::XInterface*> aShapes;
    // Without a page the set stays empty, and then a node that targets a shape makes Build fail.
    collectShapes(orv::Reference<container::XIndexAccess>(xPage, orv::QUERY), aShapes, 0);

    std::set<orv::XInterface*> aSeen;
    std::map<orv::XInterface*, int> aIndex;
    // An explicit stack instead of recursion, so a deep tree does not use up the call stack. Each
    // entry carries its parent's index, -1 for the root.
    std::vector<std::pair<NodeRef, int>> aStack{{xRoot, -1}};
    while (!aStack.empty())
    {
        auto [xNode, nParent] = aStack.back();
        aStack.pop_back();
        if (!xNode.is())
        {
            rError = u"the animation tree holds an empty node";
            return false;
        }
        orv::XInterface* pId = identityOf(xNode);
        if (!aSeen.insert(pId).second)
        {
            rError = u"the animation tree holds a node twice (a cycle)";
            return false;
        }
        if (maNodes.size() >= MAX_TIMELINE_NODES)
        {
            rError = u"the animation tree is too large";
            return false;
        }
        Node aNode;
        aNode.xNode = xNode;
        aNode.nType = xNode->getType();
        aNode.nParent = nParent;
        if (aNode.nType < animations::AnimationNodeType::PAR ||
            aNode.nType > animations::AnimationNodeType::COMMAND)
        {
            rError =
                u"the animation tree holds a node of unknown kind " + OUString::number(aNode.nType);
            return false;
        }
        const orv::Reference<orv::XInterface> xShape = targetShape(targetOf(xNode));
        if (xShape.is() && !aShapes.count(identityOf(xShape)))
        {
            rError = u"an effect acts on a shape that is not on the page";
            return false;
        }
        // A value that is not a number, or a repeat count of zero or less, leaves the node's
        // default. A negative duration means "none" to the later code, so one read from the tree
        // is raised to 0.
        double f = 0.0;
        if (xNode->getDuration() >>= f)
            aNode.fDuration = f < 0.0 ? 0.0 : f;
        if ((xNode->getRepeatCount() >>= f) && f > 0.0)
            aNode.fRepeat = f;
        aNode.bAutoReverse = xNode->getAutoReverse();
        aNode.fAccelerate = std::clamp(xNode->getAcceleration(), 0.0, 1.0);
        // The two shares may not add up to more than the whole: acceleration 0.7 with deceleration
        // 0.6 gives 0.7 and 0.3. Progress divides by a term that relies on this.
        aNode.fDecelerate = std::clamp(xNode->getDecelerate(), 0.0, 1.0 - aNode.fAccelerate);
        aNode.nFill = xNode->getFill();
        if (orv::Reference<animations::XIterateContainer> x{xNode, orv::QUERY}; x.is())
            aNode.fIterateInterval = std::max(0.0, x->getIterateInterval());
        // The index is taken before the node is appended, so it is the place the node is about to
        // get. Parents therefore have smaller indices than their children.
        const int nSelf = int(maNodes.size());
        aIndex[pId] = nSelf;
        if (nParent >= 0)
            maNodes[nParent].aChildren.push_back(nSelf);
        maNodes.push_back(aNode);
        if (IsContainer(maNodes.back()))
        {
            const std::vector<NodeRef> aChildren = childrenOf(xNode);
            // Pushed in reverse because the stack gives back the last entry first: of children A
            // and B, A is popped first and its whole subtree is numbered before B.
            for (auto it = aChildren.rbegin(); it != aChildren.rend(); ++it)
                aStack.emplace_back(*it, nSelf);
        }
    }

    // The first effect at or under a node says whether a sequence child without begin waits.
    const auto waitsForClick = [this](int n)
    {
        // A depth-first search: children go to the front of the list, so the first effect in
        // document order decides. Nodes whose kind lies outside the range from ON_CLICK to
        // AFTER_PREVIOUS are looked through, not counted.
        std::vector<int> aTodo{n};
        while (!aTodo.empty())
        {
            const int k = aTodo.front();
            aTodo.erase(aTodo.begin());
            const sal_Int16 nKind = effectNodeType(maNodes[k].xNode);
            if (nKind >= animations::EffectNodeType::ON_CLICK &&
                nKind <= animations::EffectNodeType::AFTER_PREVIOUS)
                return nKind == animations::EffectNodeType::ON_CLICK;
            aTodo.insert(aTodo.begin(), maNodes[k].aChildren.begin(), maNodes[k].aChildren.end());
        }
        return false;
    };
    // A second pass, because a begin may refer to a node further on in the tree and aIndex is
    // complete only now. The root is left out: it has no parent, and Start begins it whatever its
    // own begin says.
    for (size_t n = 1; n < maNodes.size(); ++n)
    {
        Node& r = maNodes[n];
        orv::Any aBegin = r.xNode->getBegin();
        // Of a list of begins the first one counts.
        if (orv::Sequence<orv::Any> aList; (aBegin >>= aList) && aList.getLength() > 0)
            aBegin = aList[0];
        double f = 0.0;
        animations::Event aEvent;
        // An explicit number, even 0, takes the node out of the click rule below; that rule is for
        // sequence children without a begin of their own.
        if (aBegin >>= f)
            r.fOffset = f;
        else if (aBegin >>= aEvent)
        {
            // An offset that is not a number leaves fOffset as it was.
            aEvent.Offset >>= r.fOffset;
            orv::Reference<orv::XInterface> xSource(aEvent.Source, orv::QUERY);
            const auto it = xSource.is() ? aIndex.find(identityOf(xSource)) : aIndex.end();
            switch (aEvent.Trigger)
            {
            // The source plays no part here: the next click anywhere will do.
            case animations::EventTrigger::ON_NEXT:
                r.eStart = StartKind::Click;
                break;
            case animations::EventTrigger::ON_CLICK:
                // a click on a shape of the page, not on a node
                r.eStart =
                    xSource.is() && it == aIndex.end() ? StartKind::ShapeClick : StartKind::Never;
                r.xTrigger = xSource;
                break;
            case animations::EventTrigger::ON_BEGIN:
            case animations::EventTrigger::BEGIN_EVENT:
            case animations::EventTrigger::ON_END:
            case animations::EventTrigger::END_EVENT:
                // A source outside the tree cannot be followed, so the node does not start. nSync
                // is -1 in that case alone, which lets Schedule use it as an index for Sync nodes
                // without a test.
                r.eStart = it != aIndex.end() ? StartKind::Sync : StartKind::Never;
                r.nSync = it != aIndex.end() ? it->second : -1;
                r.bSyncOnEnd = aEvent.Trigger == animations::EventTrigger::ON_END ||
                               aEvent.Trigger == animations::EventTrigger::END_EVENT;
                break;
            default:
                r.eStart = StartKind::Never;
                break;
            }
        }
        else if (maNodes[r.nParent].nType == animations::AnimationNodeType::SEQ &&
                 waitsForClick(int(n)))
            r.eStart = StartKind::Click;
    }
    return true;
}

// The whole playing time with repeats: 2 seconds with auto-reverse and 3 repeats make 2 * 2 * 3 =
// 12. A node without a duration gives 0.
double ShowTimeline::ActiveDuration(const Node& r) const
{
    const double fSimple = r.fDuration < 0.0 ? 0.0 : r.fDuration;
    return fSimple * (r.bAutoReverse ? 2.0 : 1.0) * r.fRepeat;
}

// A container without a duration has no end known beforehand (-1); its children end it through
// ChildDone. A leaf without one ends where it begins, and a container with one ends on time even
// if children still run.
double ShowTimeline::EndTime(const Node& r) const
{
    if (IsContainer(r) && r.fDuration < 0.0)
        return -1.0;
    return r.fBegin + ActiveDuration(r);
}

// Nodes that their container neither starts nor waits for do not count. Were they counted, a
// parallel container would stay open until someone clicked the shape.
bool ShowTimeline::Counts(int n) const
{
    return maNodes[n].eStart != StartKind::Never && maNodes[n].eStart != StartKind::ShapeClick;
}

// The state and begin are set before the sink and Synced are called, since both the nodes synced
// to this begin and its own children build on them. A zero-length node may run its whole life, and
// start its successor, inside this call.
void ShowTimeline::Activate(int n, double fTime, const TimelineSink& rSink)
{
    Node& r = maNodes[n];
    r.eState = State::Active;
    r.fHoldUntil = -1.0;
    r.fBegin = fTime;
    r.nRepeatsSent = 0;
    if (rSink.begin)
        rSink.begin(r.xNode);
    Synced(n, false, fTime, rSink);
    // Nodes started by Synced can end at once and, through their parents, end this one too; its
    // children must then stay unstarted.
    if (maNodes[n].eState != State::Active)
        return;
    if (!IsContainer(maNodes[n]))
    {
        if (ActiveDuration(maNodes[n]) <= 0.0)
            Finish(n, fTime, rSink);
        return;
    }
    // A sequence starts just its first counting child, and ChildDone brings the others. A parallel
    // container goes through them all, unless one that ended at once has ended the container as
    // well.
    const std::vector<int> aChildren = maNodes[n].aChildren;
    bool bAny = false;
    for (int c : aChildren)
    {
        if (!Counts(c))
            continue;
        bAny = true;
        Schedule(c, fTime, rSink);
        if (maNodes[n].nType == animations::AnimationNodeType::SEQ ||
            maNodes[n].eState != State::Active)
            break;
    }
    // With no child to wait for and no duration, nothing would ever end this container, and a
    // sequence around it would hang.
    if (!bAny && maNodes[n].fDuration < 0.0 && maNodes[n].eState == State::Active)
        Finish(n, fTime, rSink);
}

// Gives a node its place in time when its container reaches it. A waiting node with fDue of 0 or
// more starts by the clock; -1 means it waits for a click or for another node.
void ShowTimeline::Schedule(int n, double fTime, const TimelineSink& rSink)
{
    Node& r = maNodes[n];
    switch (r.eStart)
    {
    case StartKind::Offset:
        if (r.fOffset <= 0.0)
            return Activate(n, fTime, rSink);
        r.eState = State::Waiting;
        r.fDue = fTime + r.fOffset;
        return;
    case StartKind::Sync:
    {
        // a node whose trigger has passed already starts as if it had just come
        const State eSource = maNodes[r.nSync].eState;
        // Having ended implies having begun, so a node synced to a begin accepts both states,
        // while one synced to an end needs Done.
        const bool bPassed = r.bSyncOnEnd ? eSource == State::Done
                                          : eSource == State::Active || eSource == State::Done;
        r.eState = State::Waiting;
        r.fDue = -1.0;
        if (bPassed && r.fOffset <= 0.0)
            return Activate(n, fTime, rSink);
        if (bPassed)
            r.fDue = fTime + r.fOffset;
        return;
    }
    case StartKind::Click:
        r.eState = State::Waiting;
        r.fDue = -1.0;
        return;
    // The node stays Idle, the state in which ClickShape looks for parts not yet played.
    case StartKind::ShapeClick:
    case StartKind::Never:
        return;
    }
}

// Reaches just the nodes already waiting; one scheduled later finds the passed trigger in
// Schedule. A node with a due time is skipped, so a second event cannot postpone it. With offset
// 0.5 and a source ending at 3, the node is due at 3.5.
void ShowTimeline::Synced(int nSource, bool bEnded, double fTime, const TimelineSink& rSink)
{
    for (size_t i = 0; i < maNodes.size(); ++i)
    {
        Node& r = maNodes[i];
        if (r.eState != State::Waiting || r.eStart != StartKind::Sync || r.nSync != nSource ||
            r.bSyncOnEnd != bEnded || r.fDue >= 0.0)
            continue;
        if (r.fOffset <= 0.0)
            Activate(int(i), fTime, rSink);
        else
            r.fDue = fTime + r.fOffset;
    }
}

// Order matters: the node is marked Done first, then its children end, then the sink hears of it,
// so the sink gets the children's ends before the parent's. Nodes synced to this end start before
// the parent moves on to its next child.
void ShowTimeline::Finish(int n, double fTime, const TimelineSink& rSink)
{
    if (maNodes[n].eState != State::Active)
        return;
    maNodes[n].eState = State::Done;
    maNodes[n].fHoldUntil = -1.0;
    maNodes[n].fEnd = fTime;
    for (int c : maNodes[n].aChildren)
    {
        // this node is done already, so a child's end does not move it on again
        if (maNodes[c].eState == State::Active)
            Finish(c, fTime, rSink);
        else if (maNodes[c].eState == State::Waiting)
            maNodes[c].eState = State::Idle;
    }
    if (n == 0)
        mfFinishTime = fTime;
    if (rSink.end)
        rSink.end(maNodes[n].xNode);
    Synced(n, true, fTime, rSink);
    const int nParent = maNodes[n].nParent;
    if (nParent >= 0)
        ChildDone(nParent, n, fTime, rSink);
}

// Moves a container on after a child's end. A container that is not active ignores it, for example
// when a shape click plays a part of a sequence that has already ended.
void ShowTimeline::ChildDone(int nParent, int nChild, double fTime, const TimelineSink& rSink)
{
    if (maNodes[nParent].eState != State::Active)
        return;
    const std::vector<int> aChildren = maNodes[nParent].aChildren;
    if (maNodes[nParent].nType == animations::AnimationNodeType::SEQ)
    {
        // Finds the next counting child after the ended one: with children 4, 7 and 9, where 7 is
        // started by a shape click, the end of 4 schedules 9. With none left, the sequence goes on
        // to its own end below.
        bool bAfter = false;
        for (int c : aChildren)
        {
            if (bAfter && Counts(c))
                return Schedule(c, fTime, rSink);
            bAfter = bAfter || c == nChild;
        }
    }
    else
    {
        for (int c : aChildren)
            if (Counts(c) && maNodes[c].eState != State::Done)
                return;
    }
    // A container with a duration of its own ends by the clock, through Earliest, and not with its
    // last child.
    if (maNodes[nParent].fDuration >= 0.0)
        return;
    Node& rParent = maNodes[nParent];
    // The child's timing covers the first part; each further part starts one interval later. Five
    // parts at 0.2 seconds keep the container open for 4 * 0.2 = 0.8 seconds more.
    const double fLater = (rParent.nIterateParts - 1) * rParent.fIterateInterval;
    if (rParent.nType == animations::AnimationNodeType::ITERATE && fLater > 0.0)
        rParent.fHoldUntil = fTime + fLater; // the later parts play on
    else
        Finish(nParent, fTime, rSink);
}

// Finds the next event the clock brings: a due start, a repeat, an end or the end of a hold. Nodes
// waiting for a click or a trigger offer nothing; if no node does, the result and rNode are -1.
double ShowTimeline::Earliest(int& rNode, bool& rRepeat) const
{
    double fBest = -1.0;
    rNode = -1;
    rRepeat = false;
    const auto offer = [&](double f, int n, bool bRepeat)
    {
        // On a tie the first offer stays, so the lower index wins: a container that ends together
        // with its child ends first and takes the child along.
        if (fBest < 0.0 || f < fBest - TIME_EPSILON)
        {
            fBest = f;
            rNode = n;
            rRepeat = bRepeat;
        }
    };
    for (size_t i = 0; i < maNodes.size(); ++i)
    {
        const Node& r = maNodes[i];
        if (r.eState == State::Waiting && r.fDue >= 0.0)
            offer(r.fDue, int(i), false);
        if (r.eState != State::Active)
            continue;
        if (r.fHoldUntil >= 0.0)
            offer(r.fHoldUntil, int(i), false);
        const double fEnd = EndTime(r);
        const double fSingle =
            (r.fDuration < 0.0 ? 0.0 : r.fDuration) * (r.bAutoReverse ? 2.0 : 1.0);
        if (fEnd >= 0.0 && fSingle > 0.0 && r.nRepeatsSent + 1 < r.fRepeat)
        {
            // A node begun at 10 with duration 2 and 3 repeats offers repeats at 12 and 14 and its
            // end at 16. A repeat falling on the end itself is left out, as the end covers it.
            const double fNext = r.fBegin + fSingle * (r.nRepeatsSent + 1);
            if (fNext < fEnd - TIME_EPSILON)
                offer(fNext, int(i), true);
        }
        if (fEnd >= 0.0)
            offer(fEnd, int(i), false);
    }
    return fBest;
}

// Carries out the next event. A negative fTime lets it happen at its own time; otherwise it
// happens at fTime, which is how Click pulls later events forward.
void ShowTimeline::RunOne(double fTime, const TimelineSink& rSink)
{
    int n = -1;
    bool bRepeat = false;
    const double fWhen = Earliest(n, bRepeat);
    if (n < 0)
        return;
    const double fAt = fTime < 0.0 ? fWhen : fTime;
    Node& r = maNodes[n];
    if (bRepeat)
    {
        // A repeat is just counted and reported; the node's begin and state stay, and the count
        // moves Earliest on to the next event.
        ++r.nRepeatsSent;
        if (rSink.repeat)
            rSink.repeat(r.xNode, r.nRepeatsSent);
    }
    else if (r.eState == State::Waiting)
        Activate(n, fAt, rSink);
    else
        Finish(n, fAt, rSink);
}

void ShowTimeline::Start(double fTime, const TimelineSink& rSink)
{
    mbStarted = true;
    mfFinishTime = fTime;
    if (!maNodes.empty())
        Activate(0, fTime, rSink);
}

// Events run one by one at their own times, not at fTime. If an effect ended at 3 and the clock
// jumps to 10, its successor still begins at 3 and is 7 seconds along.
void ShowTimeline::AdvanceTo(double fTime, const TimelineSink& rSink)
{
    for (int nStep = 0; nStep < MAX_TIMELINE_STEPS; ++nStep)
    {
        int n = -1;
        bool bRepeat = false;
        const double fWhen = Earliest(n, bRepeat);
        if (n < 0 || fWhen > fTime + TIME_EPSILON)
            return;
        RunOne(-1.0, rSink);
    }
}

double ShowTimeline::NextEventTime() const
{
    int n = -1;
    bool bRepeat = false;
    return Earliest(n, bRepeat);
}

// True while the clock alone still brings something, including a delayed start not yet begun; a
// timeline waiting just for a click is not animating.
bool ShowTimeline::Animating() const
{
    return NextEventTime() >= 0.0;
}

// One click does one of two things: it finishes what is under way, or it starts the first node
// waiting for a click in document order. False means there was nothing left for it to do.
bool ShowTimeline::Click(double fTime, const TimelineSink& rSink)
{
    if (!mbStarted)
        return false;
    if (Animating())
    {
        // Everything under way, and what follows it without a click, happens now.
        for (int nStep = 0; nStep < MAX_TIMELINE_STEPS && Animating(); ++nStep)
            RunOne(fTime, rSink);
        return true;
    }
    for (size_t i = 0; i < maNodes.size(); ++i)
        if (maNodes[i].eState == State::Waiting && maNodes[i].eStart == StartKind::Click)
        {
            Activate(int(i), fTime, rSink);
            return true;
        }
    return false;
}

// Clicks on at one moment until a click has no effect.
void ShowTimeline::SkipClicks(double fTime, const TimelineSink& rSink)
{
    // each click either ends what runs or starts one waiting node: a node that repeats
    // without end cannot hold this longer than the tree has nodes
    for (size_t nStep = 0; nStep <= 2 * maNodes.size() && Click(fTime, rSink); ++nStep)
    {
    }
}

// Each trigger shape is listed once, compared by identity, in the order its first node has in the
// tree.
std::vector<orv::Reference<orv::XInterface>> ShowTimeline::TriggerShapes() const
{
    std::vector<orv::Reference<orv::XInterface>> aShapes;
    for (const Node& r : maNodes)
        if (r.eStart == StartKind::ShapeClick &&
            std::none_of(aShapes.begin(), aShapes.end(),
                         [&](const auto& x) { return identityOf(x) == identityOf(r.xTrigger); }))
            aShapes.push_back(r.xTrigger);
    return aShapes;
}

// True means the shape is a trigger, even if the click starts nothing because parts still run.
// With nodes 5 and 9 on one shape, the first click starts 5 and the second 9; once both are done,
// the next click resets both and starts 5 again.
bool ShowTimeline::ClickShape(const orv::Reference<orv::XInterface>& xShape, double fTime,
                              const TimelineSink& rSink)
{
    if (!mbStarted || !xShape.is())
        return false;
    std::vector<int> aTriggered;
    for (size_t i = 0; i < maNodes.size(); ++i)
        if (maNodes[i].eStart == StartKind::ShapeClick &&
            identityOf(maNodes[i].xTrigger) == identityOf(xShape))
            aTriggered.push_back(int(i));
    if (aTriggered.empty())
        return false;
    for (int n : aTriggered)
        if (maNodes[n].eState == State::Idle)
        {
            Activate(n, fTime, rSink);
            return true;
        }
    // every part has played: a click plays them again, once none is running
    for (int n : aTriggered)
        if (maNodes[n].eState != State::Done)
            return true;
    for (int n : aTriggered)
        maNodes[n].eState = State::Idle;
    Activate(aTriggered.front(), fTime, rSink);
    return true;
}
// Must follow the same rule as the timeline's own active duration: Applied copies the fields over,
// and Progress takes its end from this value.
double NodeTiming::ActiveDuration() const
{
    const double fSimple = fDuration < 0.0 ? 0.0 : fDuration;
    return fSimple * (bAutoReverse ? 2.0 : 1.0) * fRepeat;
}

// Turns the time since the begin into a share from 0 to 1 of the way from first to last value.
// Without a duration the last value holds at once.
double NodeTiming::Progress(double fLocal) const
{
    if (fDuration <= 0.0)
        return 1.0;
    const double fActive = ActiveDuration();
    double t = std::clamp(fLocal, 0.0, fActive);
    const double fPeriod = fDuration * (bAutoReverse ? 2.0 : 1.0);
    // at the very end of a repeat the last value holds, not the first of the next
    if (t >= fActive)
        t = fActive - fPeriod * std::floor(fActive / fPeriod - 1e-9);
    else
        t = std::fmod(t, fPeriod);
    // The second half of the period runs back: with duration 2, a t of 3 becomes 1. At the full
    // end t becomes 0, so the node rests at its first value.
    if (bAutoReverse && t > fDuration)
        t = fPeriod - t;
    double p = std::clamp(t / fDuration, 0.0, 1.0);
    // the synchronised multimedia timing's acceleration and deceleration
    const double a = fAccelerate, d = fDecelerate;
    if (a + d > 0.0 && a + d <= 1.0)
    {
        // The factor is the speed between the two ramps, raised so that the whole way still takes
        // the same time. With a and d both 0.5 it is 2: p of 0.25 gives 0.125, 0.5 gives 0.5 and
        // 0.75 gives 0.875. A branch that divides by a or d is entered just when that share is
        // above 0.
        const double r = 1.0 / (1.0 - a / 2.0 - d / 2.0);
        if (p < a)
            p = r * p * p / (2.0 * a);
        else if (p <= 1.0 - d)
            p = r * (p - a / 2.0);
        else
            p = r * (p - a / 2.0 - (p - 1.0 + d) * (p - 1.0 + d) / (2.0 * d));
    }
    return std::clamp(p, 0.0, 1.0);
}

// Tells whether the picture changes right now, which is narrower than Animating: a delayed start
// still to come does not count, while an iteration whose later parts still play does.
bool ShowTimeline::Running() const
{
    return std::any_of(maNodes.begin(), maNodes.end(),
                       [this](const Node& r)
                       {
                           // a set, a sound or a command looks the same all its time
                           const bool bChanges = !IsContainer(r) &&
                                                 r.nType != animations::AnimationNodeType::SET &&
                                                 r.nType != animations::AnimationNodeType::AUDIO &&
                                                 r.nType != animations::AnimationNodeType::COMMAND;
                           return r.eState == State::Active &&
                                  ((bChanges && ActiveDuration(r) > 0.0) || r.fHoldUntil >= 0.0);
                       });
}

// Lists the leaves whose effect shows at fTime, those still running and those ended but kept, with
// all that is needed to compute their values.
std::vector<AppliedNode> ShowTimeline::Applied(double fTime) const
{
    std::vector<std::pair<double, AppliedNode>> aFound;
    for (size_t i = 0; i < maNodes.size(); ++i)
    {
        const Node& r = maNodes[i];
        if (IsContainer(r) || (r.eState != State::Active && r.eState != State::Done))
            continue;
        // an ended node, or one below an ended container, with a fill that removes it is gone
        bool bRemoved = false;
        for (int k = int(i); k >= 0 && !bRemoved; k = maNodes[k].nParent)
            bRemoved = maNodes[k].eState == State::Done && maNodes[k].nFill == FILL_REMOVE;
        if (bRemoved)
            continue;
        AppliedNode a;
        a.xNode = r.xNode;
        a.aTiming = {r.fDuration, r.fRepeat, r.bAutoReverse, r.fAccelerate, r.fDecelerate};
        // a node without its own acceleration takes its effect's
        for (int k = r.nParent; k >= 0 && a.aTiming.fAccelerate + a.aTiming.fDecelerate == 0.0;
             k = maNodes[k].nParent)
        {
            // Both values come from the same ancestor, the nearest one that has either, so shares
            // of two different nodes are not mixed.
            a.aTiming.fAccelerate = maNodes[k].fAccelerate;
            a.aTiming.fDecelerate = maNodes[k].fDecelerate;
        }
        a.bEnded = r.eState == State::Done;
        // For an ended node the time stands still: begun at 2 and ended at 5, it stays at 3
        // however late fTime is.
        a.fSince = (a.bEnded ? r.fEnd : fTime) - r.fBegin;
        for (int k = r.nParent; k >= 0; k = maNodes[k].nParent)
            if (maNodes[k].nType == animations::AnimationNodeType::ITERATE)
            {
                // The nearest iteration around the node is the one that counts.
                a.xIterate = maNodes[k].xNode;
                a.fIterateInterval = maNodes[k].fIterateInterval;
                a.bIterateEnded = maNodes[k].eState == State::Done;
                // the later parts go on after the node itself has ended
                if (!a.bIterateEnded)
                    a.fSince = fTime - r.fBegin;
                break;
            }
        aFound.emplace_back(r.fBegin, a);
    }
    // Later begins come last, so a caller applying the list in order lets them win. The sort is
    // stable, which keeps document order among nodes that began together.
    std::stable_sort(aFound.begin(), aFound.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<AppliedNode> aRet;
    for (auto& r : aFound)
        aRet.push_back(std::move(r.second));
    return aRet;
}

// Build makes the nodes anew, so the counts have to be set after it. At least 1 part is kept, or
// the hold reckoned in ChildDone would turn negative.
void ShowTimeline::SetIterateParts(const std::function<int(const NodeRef&)>& rParts)
{
    for (Node& r : maNodes)
        if (r.nType == animations::AnimationNodeType::ITERATE)
            r.nIterateParts = std::max(1, rParts(r.xNode));
}

// In document order with the root first, the same order as the indices.
std::vector<NodeRef> ShowTimeline::Nodes() const
{
    std::vector<NodeRef> aRet;
    for (const Node& r : maNodes)
        aRet.push_back(r.xNode);
    return aRet;
}
} // namespace quorshow
