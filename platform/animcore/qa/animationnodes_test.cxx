// The animation node services as the office offers them by name.
#include <officefixture.hxx>

#include <com/tav/quor/animations/AnimationEndSync.hxx>
#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/AnimationValueType.hxx>
#include <com/tav/quor/animations/TimeFilterPair.hxx>
#include <com/tav/quor/animations/XAnimateColor.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/animations/XAnimateSet.hxx>
#include <com/tav/quor/animations/XAnimateTransform.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/animations/XParallelTimeContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/util/ChangesEvent.hxx>
#include <com/tav/quor/util/XChangesListener.hxx>
#include <com/tav/quor/util/XChangesNotifier.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;
using NodeRef = orv::Reference<animations::XAnimationNode>;

// Checks the animation node services from outside, through the interfaces alone. The fixture
// starts the office with the animation library, creates nodes by service name and turns a
// container's enumeration into a vector, so that the tests can compare order and identity in one
// step. On that base the tests cover which interfaces a kind of node offers, how containers take
// and refuse children, how long a parent link lasts, what a clone copies, and how a change climbs
// to a listener on the root. Nodes are created anew inside the tests, so no tree is carried from
// one test to the next.
class AnimationNodes : public officetest::OfficeFixture
{
protected:
    // A fatal failure inside StartOffice() only leaves that function. The macro makes it end
    // SetUp() as well, so that nothing further is done here with an office that did not start.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"libanimcore.so")})); }
    orv::Reference<orv::XInterface> Create(const char16_t* pService)
    {
        // Only the last part of the service name is passed in: u"Audio" asks for
        // com.tav.quor.animations.Audio.
        return ServiceFactory()->createInstance(OUString(u"com.tav.quor.animations.") + pService);
    }
    orv::Reference<animations::XTimeContainer> Container(const char16_t* pService)
    {
        // With QUERY the reference is empty when the service is no time container, so this is only
        // for the container services; the tests call through the result without a check.
        return orv::Reference<animations::XTimeContainer>(Create(pService), orv::QUERY);
    }
    NodeRef Set() { return NodeRef(Create(u"AnimateSet"), orv::QUERY); }
    static std::vector<NodeRef> Children(const orv::Reference<orv::XInterface>& xContainer)
    {
        std::vector<NodeRef> aRet;
        // QUERY_THROW makes a node that cannot be enumerated fail right here, where an empty
        // reference would be called through on the next line.
        orv::Reference<container::XEnumerationAccess> xAccess(xContainer, orv::QUERY_THROW);
        auto xEnum = xAccess->createEnumeration();
        // The enumeration works on a copy of the child list made by createEnumeration(), so the
        // vector shows the children as they were at that moment.
        while (xEnum->hasMoreElements())
            aRet.emplace_back(xEnum->nextElement(), orv::QUERY);
        return aRet;
    }
};

TEST_F(AnimationNodes, EachServiceMakesItsKindOfNode)
{
    // The flags say which queries must succeed and, just as much, which must fail. A set is also
    // an animation, so its row has both flags; a transition filter counts as an animation but not
    // as a set.
    const struct
    {
        const char16_t* pService;
        sal_Int16 nType;
        bool bParallel, bContainer, bAnimate, bSet;
    } aCases[] = {
        {u"ParallelTimeContainer", animations::AnimationNodeType::PAR, true, true, false, false},
        {u"SequenceTimeContainer", animations::AnimationNodeType::SEQ, false, true, false, false},
        {u"Animate", animations::AnimationNodeType::ANIMATE, false, false, true, false},
        {u"AnimateSet", animations::AnimationNodeType::SET, false, false, true, true},
        {u"TransitionFilter", animations::AnimationNodeType::TRANSITIONFILTER, false, false, true,
         false},
        {u"IterateContainer", animations::AnimationNodeType::ITERATE, false, true, false, false},
        {u"AnimateMotion", animations::AnimationNodeType::ANIMATEMOTION, false, false, true, false},
        {u"AnimateColor", animations::AnimationNodeType::ANIMATECOLOR, false, false, true, false},
        {u"AnimateTransform", animations::AnimationNodeType::ANIMATETRANSFORM, false, false, true,
         false},
        {u"Audio", animations::AnimationNodeType::AUDIO, false, false, false, false},
        {u"Command", animations::AnimationNodeType::COMMAND, false, false, false, false},
    };
    for (const auto& rCase : aCases)
    {
        const orv::Reference<orv::XInterface> xNode = Create(rCase.pService);
        // Fatal, because the checks below query the node with QUERY_THROW and would throw on an
        // empty one. The streamed name tells which row failed.
        ASSERT_TRUE(xNode.is()) << OUString(rCase.pService);
        EXPECT_EQ(rCase.nType, NodeRef(xNode, orv::QUERY_THROW)->getType());
        // This query is what tells a parallel container from a sequence: the sequence node
        // implements plain XTimeContainer and has no interface of its own.
        EXPECT_EQ(rCase.bParallel,
                  orv::Reference<animations::XParallelTimeContainer>(xNode, orv::QUERY).is());
        EXPECT_EQ(rCase.bContainer,
                  orv::Reference<animations::XTimeContainer>(xNode, orv::QUERY).is());
        EXPECT_EQ(rCase.bContainer,
                  orv::Reference<container::XEnumerationAccess>(xNode, orv::QUERY).is());
        EXPECT_EQ(rCase.bAnimate, orv::Reference<animations::XAnimate>(xNode, orv::QUERY).is());
        EXPECT_EQ(rCase.bSet, orv::Reference<animations::XAnimateSet>(xNode, orv::QUERY).is());
        // Ties the name the node was created by to the name it reports about itself; the two come
        // from separate entry points of the library.
        EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xNode, orv::QUERY_THROW)
                        ->supportsService(OUString(u"com.tav.quor.animations.") + rCase.pService));
    }
}

TEST_F(AnimationNodes, ContainersKeepTheirChildrenInOrderAndRefuseWhatCannotBe)
{
    auto xPar = Container(u"ParallelTimeContainer");
    auto xSeq = Container(u"SequenceTimeContainer");
    // The four nodes are held here for the whole test, so a node taken out of a container lives on
    // and can be put in again.
    const NodeRef a = Set(), b = Set(), c = Set(), d = Set();
    xPar->appendChild(a);
    xPar->appendChild(c);
    // The list is a, c at this point. Inserting b before c gives a, b, c, and d after c, the last
    // child, gives a, b, c, d: insertAfter() has to cope with a position at the end.
    xPar->insertBefore(b, c);
    xPar->insertAfter(d, c);
    EXPECT_EQ((std::vector<NodeRef>{a, b, c, d}), Children(xPar));
    // getParent() returns an XInterface, so the container is queried for the same interface before
    // the two are compared.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xPar, orv::QUERY), b->getParent());

    // a node is in one container at a time
    EXPECT_THROW(xSeq->appendChild(a), container::ElementExistException);
    // Appending a child again to its own container is refused too; it does not move the child to
    // the end.
    EXPECT_THROW(xPar->appendChild(a), container::ElementExistException);
    EXPECT_THROW(xSeq->removeChild(a), container::NoSuchElementException);
    // The new node is free, so the exception can only come from the reference node, which is a
    // child of the other container.
    EXPECT_THROW(xSeq->insertBefore(Set(), a), container::NoSuchElementException);
    EXPECT_THROW(xPar->appendChild(NodeRef()), lang::IllegalArgumentException);
    // nor inside itself
    xSeq->appendChild(NodeRef(xPar, orv::QUERY));
    // The sequence has no parent, so the check for a node already held lets it through. Only the
    // walk upwards from the parallel container finds it: first the container itself, then its
    // parent, which is the very node to be added.
    EXPECT_THROW(xPar->appendChild(NodeRef(xSeq, orv::QUERY)), lang::IllegalArgumentException);

    // Removal hands back the removed node and must also clear its parent; otherwise the appends
    // further down would be refused.
    EXPECT_EQ(b, xPar->removeChild(b));
    EXPECT_FALSE(b->getParent().is());
    const NodeRef e = Set();
    // The new node comes first and the old one second, and the old one is returned. The new node
    // takes over the place: a, c, d becomes a, e, d.
    EXPECT_EQ(c, xPar->replaceChild(e, c));
    EXPECT_FALSE(c->getParent().is());
    EXPECT_EQ((std::vector<NodeRef>{a, e, d}), Children(xPar));
    xSeq->appendChild(c); // a removed node may go elsewhere
    xPar->appendChild(b); // or back, at the end
    EXPECT_EQ((std::vector<NodeRef>{a, e, d, b}), Children(xPar));

    // a child that was told it has no container is still one: it is not taken twice
    d->setParent({});
    // The parent link of d is empty now, so only the container's own record of its children can
    // still refuse it.
    EXPECT_THROW(xPar->appendChild(d), container::ElementExistException);
    EXPECT_EQ((std::vector<NodeRef>{a, e, d, b}), Children(xPar));
}

TEST_F(AnimationNodes, AContainerOfManyChildrenKeepsThemAllInOrder)
{
    // a main sequence of a large file holds thousands of click groups
    auto xSeq = Container(u"SequenceTimeContainer");
    // Kept in the order of the appends, as the expected result for the comparison at the end.
    std::vector<NodeRef> aAdded;
    for (int i = 0; i < 3000; ++i)
    {
        aAdded.push_back(Set());
        xSeq->appendChild(aAdded.back());
    }
    // A child from the middle of the list must be recognised as well, not just the first or the
    // last one.
    EXPECT_THROW(xSeq->appendChild(aAdded[1234]), container::ElementExistException);
    // Taking the child out must also clear it from the container's record of children, or the
    // append that follows would throw.
    xSeq->removeChild(aAdded[1234]);
    xSeq->appendChild(aAdded[1234]);
    // Repeats the removal and the append on the expected list: the element at 1234 goes to the end
    // and those from 1235 to 2999 move down by one.
    std::rotate(aAdded.begin() + 1234, aAdded.begin() + 1235, aAdded.end());
    EXPECT_EQ(aAdded, Children(xSeq));
}

TEST_F(AnimationNodes, AChildKnowsItsContainerOnlyWeakly)
{
    const NodeRef xChild = Set();
    {
        auto xPar = Container(u"ParallelTimeContainer");
        xPar->appendChild(xChild);
        // The reference returned here is a temporary that is gone with the statement, so it does
        // not keep the container alive past the block.
        ASSERT_TRUE(xChild->getParent().is());
    }
    // The only lasting reference to the container ended with the block. A strong link from the
    // child would have kept it, and getParent() would still return it.
    EXPECT_FALSE(xChild->getParent().is());
}

TEST_F(AnimationNodes, AClonedTreeIsDeepAndKeepsEveryValue)
{
    auto xRoot = Container(u"ParallelTimeContainer");
    auto xSeq = Container(u"SequenceTimeContainer");
    xRoot->appendChild(NodeRef(xSeq, orv::QUERY));
    // Held as XAnimate because the setters used below are on that interface; the clone is later
    // queried for XAnimateSet, which shows that its kind was kept too.
    orv::Reference<animations::XAnimate> xSet(Create(u"AnimateSet"), orv::QUERY_THROW);
    xSeq->appendChild(NodeRef(xSet, orv::QUERY));
    com::tav::quor::beans::NamedValue aType;
    aType.Name = u"node-type";
    aType.Value <<= sal_Int16(5);
    xRoot->setUserData({aType});
    xRoot->setBegin(orv::Any(2.5));
    xSet->setTarget(orv::Any(OUString(u"target")));
    xSet->setAttributeName(u"Visibility");
    xSet->setTo(orv::Any(OUString(u"visible")));
    xSet->setDuration(orv::Any(0.001));
    xSet->setFill(1);
    // The next four checks pin down the defaults before other values are set. A clone that lost
    // these values would show the defaults and fail the later checks.
    EXPECT_FALSE(xSeq->getEndSync().hasValue());
    EXPECT_EQ(animations::AnimationValueType::STRING, xSet->getValueType());
    EXPECT_TRUE(xSet->getFormula().isEmpty());
    EXPECT_EQ(0, xSet->getTimeFilter().getLength());
    xSeq->setEndSync(orv::Any(animations::AnimationEndSync::ALL));
    // Differs from the default STRING checked above, so the clone cannot pass by simply being new.
    xSet->setValueType(animations::AnimationValueType::NUMBER);
    xSet->setFormula(u"x+width*0.5");
    xSet->setTimeFilter(
        {animations::TimeFilterPair{0.0, 0.0}, animations::TimeFilterPair{0.5, 0.8}});

    orv::Reference<util::XCloneable> xCloneable(xRoot, orv::QUERY_THROW);
    orv::Reference<animations::XTimeContainer> xClone(xCloneable->createClone(), orv::QUERY_THROW);
    ASSERT_NE(xClone, xRoot);
    // The parent link is not part of what is copied; the clone of a root is a root.
    EXPECT_FALSE(xClone->getParent().is());
    ASSERT_EQ(1, xClone->getUserData().getLength());
    EXPECT_EQ(OUString(u"node-type"), xClone->getUserData()[0].Name);
    EXPECT_EQ(2.5, xClone->getBegin().get<double>());
    const auto aSeqs = Children(xClone);
    ASSERT_EQ(1u, aSeqs.size());
    // A shallow copy would list the very same sequence node here.
    ASSERT_NE(NodeRef(xSeq, orv::QUERY), aSeqs[0]);
    EXPECT_EQ(animations::AnimationNodeType::SEQ, aSeqs[0]->getType());
    // The cloned child must point to the cloned container, not to the source.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xClone, orv::QUERY), aSeqs[0]->getParent());
    const auto aSets = Children(aSeqs[0]);
    ASSERT_EQ(1u, aSets.size());
    orv::Reference<animations::XAnimateSet> xSetClone(aSets[0], orv::QUERY_THROW);
    // Both sides are brought to XAnimate first, so that references of one type are compared.
    EXPECT_NE(orv::Reference<animations::XAnimate>(xSetClone, orv::QUERY), xSet);
    EXPECT_EQ(OUString(u"target"), xSetClone->getTarget().get<OUString>());
    EXPECT_EQ(OUString(u"Visibility"), xSetClone->getAttributeName());
    EXPECT_EQ(OUString(u"visible"), xSetClone->getTo().get<OUString>());
    EXPECT_EQ(1, xSetClone->getFill());
    EXPECT_EQ(animations::AnimationEndSync::ALL, aSeqs[0]->getEndSync().get<sal_Int16>());
    EXPECT_EQ(animations::AnimationValueType::NUMBER, xSetClone->getValueType());
    EXPECT_EQ(OUString(u"x+width*0.5"), xSetClone->getFormula());
    ASSERT_EQ(2, xSetClone->getTimeFilter().getLength());
    // The second pair is the one that tells something: the first is 0.0 and 0.0, which a pair left
    // unset could show as well.
    EXPECT_EQ(0.5, xSetClone->getTimeFilter()[1].Time);
    EXPECT_EQ(0.8, xSetClone->getTimeFilter()[1].Progress);
    // the copy is independent of the source
    xSetClone->setAttributeName(u"Opacity");
    EXPECT_EQ(OUString(u"Visibility"), xSet->getAttributeName());
    // The source must still have its own child: cloning may not move a node from one tree to the
    // other.
    EXPECT_EQ(1u, Children(xSeq).size());
}

// Text iteration, motion, colour, transform, sound and command nodes keep what they are given,
// and a clone of an iterate container copies its settings and its children.
TEST_F(AnimationNodes, OtherKindsKeepTheirValuesThroughAClone)
{
    const auto clone = [](const orv::Reference<orv::XInterface>& x)
    { return orv::Reference<util::XCloneable>(x, orv::QUERY_THROW)->createClone(); };

    orv::Reference<animations::XIterateContainer> xIterate(Create(u"IterateContainer"),
                                                           orv::QUERY_THROW);
    xIterate->setTarget(orv::Any(OUString(u"shape")));
    xIterate->setSubItem(2);
    xIterate->setIterateType(1);
    xIterate->setIterateInterval(0.05);
    xIterate->setDuration(orv::Any(1.5));
    orv::Reference<animations::XAnimateMotion> xMotion(Create(u"AnimateMotion"), orv::QUERY_THROW);
    xMotion->setPath(orv::Any(OUString(u"M 0 0 L 0.5 0.25")));
    xMotion->setTarget(orv::Any(OUString(u"shape")));
    orv::Reference<animations::XAnimateColor> xColor(Create(u"AnimateColor"), orv::QUERY_THROW);
    // The default is true, so the false set two lines on is a value that a lost copy would not
    // show.
    EXPECT_TRUE(xColor->getDirection()); // clockwise unless told
    xColor->setColorInterpolation(1);
    xColor->setDirection(false);
    // Stored as sal_Int32 and read back from the clone with get<sal_Int32>(), so the type in the
    // Any has to survive along with the number.
    xColor->setTo(orv::Any(sal_Int32(0x00ff00)));
    orv::Reference<animations::XAnimateTransform> xTransform(Create(u"AnimateTransform"),
                                                             orv::QUERY_THROW);
    xTransform->setTransformType(2);
    xTransform->setBy(orv::Any(360.0));
    orv::Reference<animations::XAudio> xAudio(Create(u"Audio"), orv::QUERY_THROW);
    // Another default that is not zero; the volume of 0.5 set below differs from it, so the clone
    // must really have copied it.
    EXPECT_EQ(1.0, xAudio->getVolume());
    xAudio->setSource(orv::Any(OUString(u"sounds/applause.wav")));
    xAudio->setVolume(0.5);
    orv::Reference<animations::XCommand> xCommand(Create(u"Command"), orv::QUERY_THROW);
    com::tav::quor::beans::NamedValue aParameter;
    aParameter.Name = u"MediaTime";
    aParameter.Value <<= 2.5;
    xCommand->setCommand(2);
    xCommand->setTarget(orv::Any(OUString(u"movie")));
    // The parameter is a sequence of named values packed into one Any; the clone has to give back
    // the same nesting.
    xCommand->setParameter(orv::Any(orv::Sequence<com::tav::quor::beans::NamedValue>{aParameter}));
    // The order of this list is the order of the children. The checks on the copy rely on it: 0
    // motion, 1 colour, 2 transform, 3 audio, 4 command.
    for (const auto& x : std::initializer_list<orv::Reference<orv::XInterface>>{
             xMotion, xColor, xTransform, xAudio, xCommand})
        xIterate->appendChild(NodeRef(x, orv::QUERY_THROW));

    orv::Reference<animations::XIterateContainer> xCopy(clone(xIterate), orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"shape"), xCopy->getTarget().get<OUString>());
    EXPECT_EQ(2, xCopy->getSubItem());
    EXPECT_EQ(1, xCopy->getIterateType());
    EXPECT_EQ(0.05, xCopy->getIterateInterval());
    EXPECT_EQ(1.5, xCopy->getDuration().get<double>());
    const auto aChildren = Children(xCopy);
    // Fatal, since the indexes 0 to 4 are used below.
    ASSERT_EQ(5u, aChildren.size());
    orv::Reference<animations::XAnimateMotion> xMotionCopy(aChildren[0], orv::QUERY_THROW);
    EXPECT_NE(xMotion, xMotionCopy);
    EXPECT_EQ(OUString(u"M 0 0 L 0.5 0.25"), xMotionCopy->getPath().get<OUString>());
    EXPECT_EQ(OUString(u"shape"), xMotionCopy->getTarget().get<OUString>());
    orv::Reference<animations::XAnimateColor> xColorCopy(aChildren[1], orv::QUERY_THROW);
    EXPECT_EQ(1, xColorCopy->getColorInterpolation());
    EXPECT_FALSE(xColorCopy->getDirection());
    EXPECT_EQ(0x00ff00, xColorCopy->getTo().get<sal_Int32>());
    orv::Reference<animations::XAnimateTransform> xTransformCopy(aChildren[2], orv::QUERY_THROW);
    EXPECT_EQ(2, xTransformCopy->getTransformType());
    EXPECT_EQ(360.0, xTransformCopy->getBy().get<double>());
    orv::Reference<animations::XAudio> xAudioCopy(aChildren[3], orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"sounds/applause.wav"), xAudioCopy->getSource().get<OUString>());
    EXPECT_EQ(0.5, xAudioCopy->getVolume());
    orv::Reference<animations::XCommand> xCommandCopy(aChildren[4], orv::QUERY_THROW);
    EXPECT_EQ(2, xCommandCopy->getCommand());
    EXPECT_EQ(OUString(u"movie"), xCommandCopy->getTarget().get<OUString>());
    const auto aParameters =
        xCommandCopy->getParameter().get<orv::Sequence<com::tav::quor::beans::NamedValue>>();
    ASSERT_EQ(1, aParameters.getLength());
    EXPECT_EQ(OUString(u"MediaTime"), aParameters[0].Name);

    // the copy stands on its own
    xAudioCopy->setVolume(0.25);
    xCopy->setIterateType(2);
    // Changing the copy to 0.25 and its iterate type to 2 must leave the source at 0.5 and 1.
    EXPECT_EQ(0.5, xAudio->getVolume());
    EXPECT_EQ(1, xIterate->getIterateType());
    // The five nodes must still belong to the source, while the copy holds five clones of them.
    EXPECT_EQ(5u, Children(xIterate).size());
    // leaves hold no children
    EXPECT_FALSE(orv::Reference<animations::XTimeContainer>(xAudio, orv::QUERY).is());
}
// Counts what it hears, by the node that changed; throws DisposedException once gone.
class ChangeCounter : public cppo::WeakImplHelper<util::XChangesListener>
{
public:
    void changesOccurred(const util::ChangesEvent& rEvent) override
    {
        // Tested before the count goes up, so a call that throws leaves mnHeard as it was. The
        // test can then tell a dropped listener from one that is still told.
        if (mbGone)
            throw lang::DisposedException(u"gone", static_cast<cppo::OWeakObject*>(this));
        ++mnHeard;
        // Base names the node that changed, even when the event arrives through a container higher
        // up.
        rEvent.Base >>= mxLast;
    }
    void disposing(const lang::EventObject&) override {}

    int mnHeard = 0;
    // Set by the test to play a listener that has gone, and cleared again to show that it is not
    // called any more.
    bool mbGone = false;
    orv::Reference<orv::XInterface> mxLast;
};

TEST_F(AnimationNodes, AListenerOnTheRootHearsOfEveryChangeBelowIt)
{
    const auto xRoot = Container(u"ParallelTimeContainer");
    const auto xGroup = Container(u"ParallelTimeContainer");
    const NodeRef xSet = Set();
    // The implementation is held beside its interface, so that the test can read the counters
    // while the nodes see a plain listener.
    rtl::Reference<ChangeCounter> pCounter(new ChangeCounter);
    const orv::Reference<util::XChangesListener> xCounter(pCounter.get());
    orv::Reference<util::XChangesNotifier>(xRoot, orv::QUERY_THROW)->addChangesListener(xCounter);

    xRoot->appendChild(NodeRef(xGroup, orv::QUERY));
    // Putting a child in counts as one change of the container.
    EXPECT_EQ(1, pCounter->mnHeard);
    // The group has no listener of its own; the event must climb from it to the root.
    xGroup->appendChild(xSet);
    EXPECT_EQ(2, pCounter->mnHeard);
    // a value two levels down, named as the node that changed
    orv::Reference<animations::XAnimate>(xSet, orv::QUERY_THROW)->setTo(orv::Any(true));
    EXPECT_EQ(3, pCounter->mnHeard);
    // The event was raised by the set node and passed through two containers, and Base must still
    // name the set node.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xSet, orv::QUERY), pCounter->mxLast);
    xSet->setBegin(orv::Any(1.0));
    EXPECT_EQ(4, pCounter->mnHeard);

    // a node taken out of the tree reports to the tree no more
    xGroup->removeChild(xSet);
    // The removal itself is a change of the group, which is still in the tree, so it is counted.
    EXPECT_EQ(5, pCounter->mnHeard);
    xSet->setDuration(orv::Any(2.0));
    // The count stays at 5: the set node no longer has a parent to pass the change to.
    EXPECT_EQ(5, pCounter->mnHeard);

    // a listener that has gone is dropped; one removed hears nothing
    pCounter->mbGone = true;
    // The counter throws here, and the root must swallow the exception and forget the listener.
    xRoot->setDuration(orv::Any(3.0));
    pCounter->mbGone = false;
    xRoot->setDuration(orv::Any(4.0));
    // The flag was cleared before the second change, so a listener still registered would have
    // counted it and made 6.
    EXPECT_EQ(5, pCounter->mnHeard);
    orv::Reference<util::XChangesNotifier>(xRoot, orv::QUERY_THROW)->addChangesListener(xCounter);
    orv::Reference<util::XChangesNotifier>(xRoot, orv::QUERY_THROW)
        ->removeChangesListener(xCounter);
    // Changes the group, not the root, so the event still climbs to the root and finds no listener
    // there.
    xGroup->setBegin(orv::Any(0.0));
    EXPECT_EQ(5, pCounter->mnHeard);
}
} // namespace
