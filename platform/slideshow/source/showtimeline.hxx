// The timing of one page's animation tree: which node starts and ends when, as the show's clock
// and the clicks move it on. Pure bookkeeping over the node interfaces; drawing is elsewhere.
#pragma once

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <vector>

namespace quorshow
{
using NodeRef = com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>;

/** What the timeline tells as it runs. */
struct TimelineSink
{
    std::function<void(const NodeRef&)> begin;
    std::function<void(const NodeRef&)> end;
    std::function<void(const NodeRef&, sal_Int32)> repeat;
};

/** A node's timing within its simple duration: what turns time since its begin into progress. */
struct NodeTiming
{
    double fDuration = -1.0; // simple duration; negative: none given
    double fRepeat = 1.0;
    bool bAutoReverse = false;
    double fAccelerate = 0.0;
    double fDecelerate = 0.0;
    /** The length of all its repeats. */
    double ActiveDuration() const;
    /** The progress (0 … 1) within the simple duration at fLocal seconds after the begin,
        the timing's acceleration and deceleration applied; a node without duration is at 1. */
    double Progress(double fLocal) const;
};

/** An animation that acts on the page at one moment: it has begun, and has not ended with a
    fill that removes it. */
struct AppliedNode
{
    NodeRef xNode;
    NodeTiming aTiming;
    double fSince = 0.0; // seconds since its begin (not bounded by its end)
    bool bEnded = false;
    // the iterate container above it, if any: the node plays once per part of the text
    NodeRef xIterate;
    double fIterateInterval = 0.0;
    bool bIterateEnded = false;
};

class ShowTimeline
{
public:
    /** Reads the tree under xRoot (may be empty: nothing to play). A tree that holds a node
        twice, a node of no known kind, or an effect on a shape that is not on xPage is refused:
        the result is false and rError says why. */
    bool Build(const NodeRef& xRoot,
               const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xPage,
               rtl::OUString& rError);

    /** Starts the root at time fTime (seconds). */
    void Start(double fTime, const TimelineSink& rSink);
    /** Runs everything that is due up to fTime, in time order. */
    void AdvanceTo(double fTime, const TimelineSink& rSink);
    /** The time of the next change; a negative value when nothing is scheduled (only clicks or
        nothing at all can move the tree on). */
    double NextEventTime() const;
    /** A click: runs what is under way to its end at once, or else starts the next part that
        waits for a click. False when neither was there. */
    bool Click(double fTime, const TimelineSink& rSink);
    /** Every click at once: the tree as the last click leaves it, its effects ended. */
    void SkipClicks(double fTime, const TimelineSink& rSink);
    /** The shapes whose click starts a part of the tree (an interactive sequence's click
        groups), in tree order, each once. */
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>>
    TriggerShapes() const;
    /** A click on the shape starts the first part it triggers that has not played yet (all
        played: they play again from the first). False when it triggers nothing. */
    bool ClickShape(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xShape,
                    double fTime, const TimelineSink& rSink);
    /** Whether the root has ended (also true for an empty tree once started). */
    bool Finished() const
    {
        return mbStarted && (maNodes.empty() || maNodes[0].eState == State::Done);
    }
    bool Started() const { return mbStarted; }
    /** When the root ended (valid once Finished). */
    double FinishTime() const { return mfFinishTime; }
    /** Whether any node with a duration is running. */
    bool Animating() const;
    /** Whether an animation with a duration is under way (its frames change as time goes). */
    bool Running() const;
    /** The leaf animations that act at fTime, in the order they began (later ones win). */
    std::vector<AppliedNode> Applied(double fTime) const;
    /** Tells each iterate container how many parts its text has: it lasts until the last
        part's animations have ended. */
    void SetIterateParts(const std::function<int(const NodeRef&)>& rParts);
    /** The nodes in tree order (the root first). */
    std::vector<NodeRef> Nodes() const;

private:
    enum class StartKind
    {
        Offset,     // fOffset after its container starts it
        Click,      // when the show is clicked on
        Sync,       // fOffset after node nSync begins or ends
        ShapeClick, // when xTrigger is clicked on; its container does not wait for it
        Never       // by nothing the engine has
    };
    enum class State
    {
        Idle,
        Waiting,
        Active,
        Done
    };
    struct Node
    {
        NodeRef xNode;
        sal_Int16 nType = 0;
        int nParent = -1;
        std::vector<int> aChildren;
        StartKind eStart = StartKind::Offset;
        double fOffset = 0.0;
        int nSync = -1;
        com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> xTrigger;
        bool bSyncOnEnd = true;
        double fDuration = -1.0; // simple duration; negative: none given
        double fRepeat = 1.0;
        bool bAutoReverse = false;
        double fAccelerate = 0.0;
        double fDecelerate = 0.0;
        sal_Int16 nFill = 0;
        int nIterateParts = 1;
        double fIterateInterval = 0.0;
        double fHoldUntil = -1.0; // an iterate container whose later parts still play
        State eState = State::Idle;
        double fDue = 0.0;   // while waiting with a known start
        double fBegin = 0.0; // once active
        double fEnd = 0.0;   // once done
        sal_Int32 nRepeatsSent = 0;
    };

    bool IsContainer(const Node& r) const;
    double ActiveDuration(const Node& r) const;
    double EndTime(const Node& r) const; // negative: ends with its children
    bool Counts(int n) const;
    void Activate(int n, double fTime, const TimelineSink& rSink);
    void Schedule(int n, double fTime, const TimelineSink& rSink);
    void Finish(int n, double fTime, const TimelineSink& rSink);
    void ChildDone(int nParent, int nChild, double fTime, const TimelineSink& rSink);
    void Synced(int nSource, bool bEnded, double fTime, const TimelineSink& rSink);
    // The earliest pending change: its time and node (-1: none); bRepeat for a repeat boundary.
    double Earliest(int& rNode, bool& rRepeat) const;
    void RunOne(double fTime, const TimelineSink& rSink);

    std::vector<Node> maNodes;
    bool mbStarted = false;
    double mfFinishTime = 0.0;
};
} // namespace quorshow
