// A page's animation tree: made through the office's animation services, kept in step with the
// page's objects and texts, copied with the page.
#include <animations/animationschemes.hxx>
#include <animations/customanimationeffect.hxx>
#include <animations/customanimationpreset.hxx>
#include <animations/legacyeffectbridge.hxx>
#include <animations/randomanimationnode.hxx>
#include <animations/transitionpreset.hxx>
#include <animations/undoanim.hxx>
#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <officefixture.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unopresshape.hxx>
#include <pres.hxx>
#include "xmlpackagetesting.hxx"
#include <runcommand.hxx>
#include <ownconfiguration.hxx>
#include <tempdir.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimateColor.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/animations/XAnimateTransform.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/presentation/AnimationEffect.hxx>
#include <com/tav/quor/presentation/AnimationSpeed.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/util/ChangesEvent.hxx>
#include <com/tav/quor/util/XChangesListener.hxx>
#include <com/tav/quor/util/XChangesNotifier.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/fmmodel.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/unoshape.hxx>

#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace presentation = com::tav::quor::presentation;
namespace lang = com::tav::quor::lang;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;
using NodeRef = orv::Reference<animations::XAnimationNode>;
using ShapeRef = orv::Reference<drawing::XShape>;

// Returns the direct children as a list of its own, so a caller may remove or append nodes while
// going through the result. QUERY_THROW makes a node without enumeration access, such as a plain
// animation, raise an exception instead of looking childless; CollectTree therefore asks for that
// interface before it calls here.
std::vector<NodeRef> Children(const orv::Reference<orv::XInterface>& xNode)
{
    std::vector<NodeRef> aRet;
    orv::Reference<container::XEnumerationAccess> xAccess(xNode, orv::QUERY_THROW);
    auto xEnum = xAccess->createEnumeration();
    while (xEnum->hasMoreElements())
        aRet.emplace_back(xEnum->nextElement(), orv::QUERY);
    return aRet;
}

// The tests compare shapes by this reference, and effect targets hold the same reference. Take it
// before the object is deleted: the pointer is dead afterwards, while the reference can still be
// used to ask a sequence about the removed shape.
ShapeRef ShapeOf(QdrObject* pObj)
{
    return ShapeRef(pObj->getOrvShape(), orv::QUERY);
}

// Base fixture: a page with two rectangle objects in a plain model, with the animation services
// running. Its helpers put nodes straight into the page's tree, as a file or another program
// would, and then have the main sequence read them. The derived fixtures edit through the sequence
// instead.
class PageAnimations : public officetest::OfficeFixture
{
protected:
    // The component context has to be in place before a test asks the page for its animation tree,
    // because the nodes are made through it. mpFirst goes in before mpSecond, so they are objects
    // 0 and 1 of the page, which the tests on page copies rely on.
    void SetUp() override
    {
        // A fatal failure inside a called function returns from that function alone. The wrapper
        // passes the stop on, so that the set-up does not go on without an office.
        ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"libanimcore.so")}));
        office::setProcessComponentContext(m_xContext);
        mpPage = new QdPage(maModel, nullptr, false);
        maModel.InsertPage(mpPage);
        mpFirst = AddObject();
        mpSecond = AddObject();
    }
    void TearDown() override
    {
        // The process-wide context is taken away before the base class ends the office it belongs
        // to, so that no later code of the process reaches the ended one.
        office::setProcessComponentContext({});
        OfficeFixture::TearDown();
    }
    // Inserts into whatever page mpPage names at the time. AnimationUndo uses that: it points
    // mpPage at a page of its own document and calls this again for two new objects.
    QdrObject* AddObject()
    {
        auto* pObj = new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(1000, 1000)));
        mpPage->InsertObject(pObj);
        return pObj;
    }
    // Replaces the object's whole text, one paragraph per entry. The outliner works on the item
    // pool of the object's model, so the object must already have been inserted into a page of a
    // model; otherwise GetModel() gives nothing to dereference.
    static void SetText(QdrObject* pObj, std::initializer_list<const char16_t*> aParagraphs)
    {
        Outliner aOutliner(&pObj->GetModel()->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        for (const char16_t* p : aParagraphs)
            aOutliner.Insert(OUString(p));
        pObj->SetOutlinerParaObject(aOutliner.CreateParaObject());
    }
    static NodeRef Node(const char16_t* pService)
    {
        return qd::CreateAnimationNode(OUString(u"com.tav.quor.animations.") + pService);
    }
    // QUERY_THROW turns a service that cannot be made, or one that is no time container, into an
    // exception at once. The tree builders below can thus use the result without a check.
    static orv::Reference<animations::XTimeContainer> Container(const char16_t* pService)
    {
        return orv::Reference<animations::XTimeContainer>(Node(pService), orv::QUERY_THROW);
    }
    // A fade-in effect for the target in a click group of its own at the end of the sequence:
    // the effect shows the target and raises its opacity.
    static void AppendFadeIn(const orv::Reference<animations::XTimeContainer>& xSequence,
                             const orv::Any& rTarget)
    {
        // Three nested parallel containers are the form in which the main sequence reads an
        // effect: the click group, a timing group in it, and the effect node in that. The two
        // animations hang below the effect node, and each names the target itself.
        auto xClick = Container(u"ParallelTimeContainer");
        auto xTiming = Container(u"ParallelTimeContainer");
        auto xEffect = Container(u"ParallelTimeContainer");
        const NodeRef xEffectNode(xEffect, orv::QUERY);
        qd::SetNodeType(xEffectNode, animations::EffectNodeType::ON_CLICK);
        // SetNodeType has already stored the role in the user data, and setUserData replaces the
        // whole list. The old entries are therefore copied and the preset id is added behind them;
        // writing the id alone would lose the role, and a node without a role is not read as an
        // effect.
        orv::Sequence<beans::NamedValue> aData = xEffect->getUserData();
        std::vector<beans::NamedValue> aNew(aData.begin(), aData.end());
        aNew.emplace_back(OUString(u"preset-id"), orv::Any(OUString(u"fade-in")));
        xEffect->setUserData(orv::Sequence<beans::NamedValue>(aNew.data(), sal_Int32(aNew.size())));
        for (const auto& [pService, pAttribute] :
             {std::pair{u"AnimateSet", u"Visibility"}, std::pair{u"Animate", u"Opacity"}})
        {
            orv::Reference<animations::XAnimate> xAnimate(Node(pService), orv::QUERY_THROW);
            xAnimate->setTarget(rTarget);
            xAnimate->setAttributeName(OUString(pAttribute));
            xEffect->appendChild(NodeRef(xAnimate, orv::QUERY));
        }
        // The groups are joined from the inside out, so the sequence receives a finished click
        // group in a single append and never holds a half-built one.
        xTiming->appendChild(xEffectNode);
        xClick->appendChild(NodeRef(xTiming, orv::QUERY));
        xSequence->appendChild(NodeRef(xClick, orv::QUERY));
    }
    // Gives the sequence's node as it stands. Edits of the sequence that still wait for their
    // rebuild are not in it; getRootNode() writes those first, which is what Tree() uses it for.
    // For a page without a tree the call to getMainSequence() makes one.
    orv::Reference<animations::XTimeContainer> MainSequenceNode()
    {
        return mpPage->getMainSequence()->getSequenceRoot();
    }
    // A letter-by-letter effect of another program: the iterate container names the target; a
    // motion, a colour change, a sound and a command to the second object below it.
    orv::Reference<animations::XIterateContainer> AppendIterateEffect(const orv::Any& rTarget)
    {
        // The iterate container takes the place of the parallel effect node of AppendFadeIn. The
        // target sits on the container, and the motion and the colour change below it name none,
        // so a moved target has to be written in one place.
        auto xClick = Container(u"ParallelTimeContainer");
        auto xTiming = Container(u"ParallelTimeContainer");
        orv::Reference<animations::XIterateContainer> xIterate(Node(u"IterateContainer"),
                                                               orv::QUERY_THROW);
        qd::SetNodeType(NodeRef(xIterate, orv::QUERY), animations::EffectNodeType::ON_CLICK);
        xIterate->setTarget(rTarget);
        xIterate->setSubItem(2);
        xIterate->setIterateType(2);
        xIterate->setIterateInterval(0.05);
        orv::Reference<animations::XAnimateMotion> xMotion(Node(u"AnimateMotion"),
                                                           orv::QUERY_THROW);
        xMotion->setPath(orv::Any(OUString(u"M 0 0 L 1 1")));
        // The motion begins at 0.5 and lasts 2.0, so it ends at 2.5; the colour change ends at
        // 1.0. The effect's duration must come out as 2.5, which shows that the begin of a child
        // counts as well as its length.
        xMotion->setBegin(orv::Any(0.5));
        xMotion->setDuration(orv::Any(2.0));
        orv::Reference<animations::XAnimateColor> xColor(Node(u"AnimateColor"), orv::QUERY_THROW);
        xColor->setAttributeName(u"FillColor");
        xColor->setDuration(orv::Any(1.0));
        orv::Reference<animations::XAudio> xAudio(Node(u"Audio"), orv::QUERY_THROW);
        xAudio->setSource(orv::Any(OUString(u"applause.wav")));
        orv::Reference<animations::XCommand> xCommand(Node(u"Command"), orv::QUERY_THROW);
        xCommand->setCommand(2);
        // The command names the second object on purpose. It lets a test check that a command's
        // object does not count as a target of the effect, while a copy of the page must still
        // redirect it to the copied object.
        xCommand->setTarget(orv::Any(ShapeOf(mpSecond)));
        for (const orv::Reference<orv::XInterface>& x :
             {orv::Reference<orv::XInterface>(xMotion, orv::QUERY),
              orv::Reference<orv::XInterface>(xColor, orv::QUERY),
              orv::Reference<orv::XInterface>(xAudio, orv::QUERY),
              orv::Reference<orv::XInterface>(xCommand, orv::QUERY)})
            xIterate->appendChild(NodeRef(x, orv::QUERY_THROW));
        xTiming->appendChild(NodeRef(xIterate, orv::QUERY));
        xClick->appendChild(NodeRef(xTiming, orv::QUERY));
        MainSequenceNode()->appendChild(NodeRef(xClick, orv::QUERY));
        // The nodes went into the tree past the sequence, so its list of effects does not know
        // them yet. ResetRoot reads the same root again at once, without waiting for the timer
        // that picks up outside changes.
        mpPage->getMainSequence()->ResetRoot(mpPage->getAnimationNode());
        return xIterate;
    }
    // Builds the effects into the page's tree and has the main sequence read them.
    void AddFadeIn(const orv::Any& rTarget)
    {
        AppendFadeIn(MainSequenceNode(), rTarget);
        mpPage->getMainSequence()->ResetRoot(mpPage->getAnimationNode());
    }
    // Lists the paragraph numbers of the object's effects in playing order. An effect on the shape
    // as a whole counts with -1, so it shows in the result too. Effects in interactive sequences
    // are not looked at.
    std::vector<sal_Int16> ParagraphsOf(QdrObject* pObj)
    {
        std::vector<sal_Int16> aRet;
        for (const auto& pEffect : mpPage->getMainSequence()->getSequence())
            if (pEffect->getTargetShape() == ShapeOf(pObj))
                aRet.push_back(pEffect->getParagraph());
        return aRet;
    }
    // A paragraph target is a struct of shape and number, so two separately made ones compare
    // equal when both parts match. That is what lets the tests compare targets held in an Any.
    static orv::Any Para(QdrObject* pObj, sal_Int16 n)
    {
        return orv::Any(animations::ParagraphTarget(ShapeOf(pObj), n));
    }

    FmFormModel maModel;
    // The page is handed to the model in SetUp, and the two objects to the page; the fixture
    // deletes none of them. A test that deletes an object must not use its pointer afterwards.
    QdPage* mpPage = nullptr;
    QdrObject* mpFirst = nullptr;
    QdrObject* mpSecond = nullptr;
};

// The main sequence of a page is made on demand. The hooks called while text is edited or objects
// go must look whether a tree exists before they ask for it, or editing a text would give a plain
// page an animation root. Null objects are passed as well and must change nothing.
TEST_F(PageAnimations, APageWithoutAnimationsKeepsNoRootThroughItsHooks)
{
    SetText(mpFirst, {u"one", u"two"});
    Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    Paragraph* pPara = aOutliner.Insert(u"x");
    mpPage->onParagraphInserted(&aOutliner, pPara, mpFirst);
    mpPage->onParagraphRemoving(&aOutliner, pPara, mpFirst);
    mpPage->onEndTextEdit(mpFirst);
    mpPage->onEndTextEdit(nullptr);
    mpPage->removeAnimations(nullptr);
    // RemoveObject hands the object back to the caller, so the delete belongs to the removal.
    // Taking an object out is one more hook that must not create a tree.
    delete mpPage->RemoveObject(mpSecond->GetOrdNum());
    EXPECT_FALSE(mpPage->hasAnimationNode());
}

// Pins what the first getMainSequence() call leaves behind: a parallel root, whose user data holds
// a single entry, and the main sequence as its child. The check for no tree has to come first,
// because asking for the sequence or for the node is what creates it.
TEST_F(PageAnimations, TheMainSequenceComesWithARootMarkedAsTimingRoot)
{
    ASSERT_FALSE(mpPage->hasAnimationNode());
    const auto pSequence = mpPage->getMainSequence();
    ASSERT_TRUE(mpPage->hasAnimationNode());
    const NodeRef xRoot = mpPage->getAnimationNode();
    EXPECT_EQ(xRoot, pSequence->getRootNode());
    EXPECT_EQ(animations::AnimationNodeType::PAR, xRoot->getType());
    const orv::Sequence<beans::NamedValue> aData = xRoot->getUserData();
    ASSERT_EQ(1, aData.getLength());
    EXPECT_EQ(OUString(u"node-type"), aData[0].Name);
    // The value type is checked apart from the value. A role stored as a 32-bit number would look
    // right in a print but would not compare equal to the 16-bit one.
    EXPECT_EQ(orv::typeOf<sal_Int16>(), aData[0].Value.getValueType());
    EXPECT_EQ(sal_Int16(5), aData[0].Value.get<sal_Int16>());
    // the main sequence's node is the root's one child
    const auto aChildren = Children(xRoot);
    ASSERT_EQ(1u, aChildren.size());
    EXPECT_EQ(animations::AnimationNodeType::SEQ, aChildren[0]->getType());
    EXPECT_EQ(animations::EffectNodeType::MAIN_SEQUENCE, qd::GetNodeType(aChildren[0]));
    EXPECT_TRUE(pSequence->getSequence().empty());
    // A second call returns the same object, so effects and listeners held through one pointer are
    // those seen through the next.
    EXPECT_EQ(pSequence, mpPage->getMainSequence());
}

// Three effects, of which two belong to the first object: one on the whole shape and one on its
// paragraph 0. Removing the object must take both away and leave the second object's effect, so
// the count goes from 3 to 1.
TEST_F(PageAnimations, RemovingAnObjectRemovesItsEffectsAndNoOthers)
{
    AddFadeIn(orv::Any(ShapeOf(mpFirst)));
    AddFadeIn(orv::Any(ShapeOf(mpSecond)));
    AddFadeIn(Para(mpFirst, 0));
    const auto pSequence = mpPage->getMainSequence();
    ASSERT_EQ(3u, pSequence->getSequence().size());
    EXPECT_EQ(OUString(u"fade-in"), pSequence->getSequence().front()->getPresetId());
    ASSERT_TRUE(pSequence->HasShapeEffects(ShapeOf(mpFirst)));

    // Held from before the deletion, since mpFirst is dead in the next line and the sequence is
    // asked about this shape twice more.
    const ShapeRef xFirst = ShapeOf(mpFirst);
    delete mpPage->RemoveObject(mpFirst->GetOrdNum());
    EXPECT_FALSE(pSequence->HasShapeEffects(xFirst));
    ASSERT_EQ(1u, pSequence->getSequence().size());
    EXPECT_TRUE(pSequence->HasShapeEffects(ShapeOf(mpSecond)));
    // the emptied click groups left the tree too
    EXPECT_EQ(1u, Children(MainSequenceNode()).size());
    // a fresh read of the tree agrees
    pSequence->ResetRoot(mpPage->getAnimationNode());
    // The list could be right while the tree still held the nodes. Reading the tree afresh and
    // counting again shows that the nodes went too.
    EXPECT_EQ(1u, pSequence->getSequence().size());
    EXPECT_FALSE(pSequence->HasShapeEffects(xFirst));
}

// An interactive sequence plays when its trigger shape is clicked. The test has the first object's
// effect started by the second object, so the shape that is animated and the shape that triggers
// can be told apart in the checks.
TEST_F(PageAnimations, AnInteractiveSequenceGoesWithItsTriggerShape)
{
    // getAnimationNode() makes the tree when the page has none, so the interactive sequence is
    // appended to a root that exists. The main sequence is asked for after that and reads both
    // sequences from it.
    const orv::Reference<animations::XTimeContainer> xRoot(mpPage->getAnimationNode(),
                                                           orv::QUERY_THROW);
    auto xInteractive = Container(u"SequenceTimeContainer");
    qd::SetNodeType(NodeRef(xInteractive, orv::QUERY),
                    animations::EffectNodeType::INTERACTIVE_SEQUENCE);
    animations::Event aClick;
    aClick.Source <<= ShapeOf(mpSecond);
    aClick.Trigger = animations::EventTrigger::ON_CLICK;
    // The trigger is stored as the begin of the sequence's node: a click event whose source is the
    // shape. GetTriggerShape() below finds it there.
    xInteractive->setBegin(orv::Any(aClick));
    AppendFadeIn(xInteractive, orv::Any(ShapeOf(mpFirst)));
    xRoot->appendChild(NodeRef(xInteractive, orv::QUERY));

    const auto pSequence = mpPage->getMainSequence();
    ASSERT_EQ(1u, pSequence->getInteractiveSequenceList().size());
    EXPECT_EQ(ShapeOf(mpSecond),
              pSequence->getInteractiveSequenceList().front()->GetTriggerShape());
    EXPECT_TRUE(pSequence->getSequence().empty());
    EXPECT_TRUE(pSequence->HasShapeEffects(ShapeOf(mpFirst)));
    // the trigger's effects are the sequence it starts
    EXPECT_TRUE(pSequence->HasShapeEffects(ShapeOf(mpSecond)));

    // Removing the trigger's effects removes the sequence it starts, and with it the effect on the
    // first object, which is not the removed shape. The result tells whether anything went, so the
    // second call gives false.
    EXPECT_TRUE(pSequence->RemoveShapeEffects(ShapeOf(mpSecond)));
    EXPECT_TRUE(pSequence->getInteractiveSequenceList().empty());
    EXPECT_EQ(1u, Children(xRoot).size()); // only the main sequence is left
    EXPECT_FALSE(pSequence->HasShapeEffects(ShapeOf(mpFirst)));
    EXPECT_FALSE(pSequence->RemoveShapeEffects(ShapeOf(mpSecond)));
}

// The same tree as in the test before, but here the shape leaves through the page. No effect aims
// at the second object, so a removal that looked at targets alone would leave a sequence waiting
// for clicks on a shape that is gone.
TEST_F(PageAnimations, DeletingAShapeThatOnlyTriggersEffectsTakesItsSequenceAlong)
{
    const orv::Reference<animations::XTimeContainer> xRoot(mpPage->getAnimationNode(),
                                                           orv::QUERY_THROW);
    auto xInteractive = Container(u"SequenceTimeContainer");
    qd::SetNodeType(NodeRef(xInteractive, orv::QUERY),
                    animations::EffectNodeType::INTERACTIVE_SEQUENCE);
    animations::Event aClick;
    aClick.Source <<= ShapeOf(mpSecond);
    aClick.Trigger = animations::EventTrigger::ON_CLICK;
    xInteractive->setBegin(orv::Any(aClick));
    AppendFadeIn(xInteractive, orv::Any(ShapeOf(mpFirst)));
    xRoot->appendChild(NodeRef(xInteractive, orv::QUERY));
    // Also makes sure that the main sequence has read the interactive one before the object goes;
    // an empty list after the deletion would prove nothing otherwise.
    ASSERT_EQ(1u, mpPage->getMainSequence()->getInteractiveSequenceList().size());

    delete mpPage->RemoveObject(mpSecond->GetOrdNum());
    EXPECT_TRUE(mpPage->getMainSequence()->getInteractiveSequenceList().empty());
    // the tree itself no longer holds it, so neither a save nor the show meets it
    const auto aLeft = Children(mpPage->getAnimationNode());
    ASSERT_EQ(1u, aLeft.size());
    EXPECT_EQ(animations::EffectNodeType::MAIN_SEQUENCE, qd::GetNodeType(aLeft[0]));
}

// Starts with effects on paragraphs 0, 1 and 2 of the first object. An insertion at 1 gives 0, 2,
// 3. The removal at 2 then drops the effect now standing at 2 and moves 3 down, which leaves 0, 2.
// The second object's effect on its paragraph 1 must not move with them.
TEST_F(PageAnimations, ParagraphEffectsFollowInsertedAndRemovedParagraphs)
{
    for (sal_Int16 n : {0, 1, 2})
        AddFadeIn(Para(mpFirst, n));
    AddFadeIn(Para(mpSecond, 1));
    // The outliner stands for the one in which the text is edited. It belongs to no object; it is
    // there so that the hooks can find the positions of the given paragraphs, here 1 and 2.
    Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.Insert(u"a");
    Paragraph* pSecond = aOutliner.Insert(u"b");
    Paragraph* pThird = aOutliner.Insert(u"c");

    mpPage->onParagraphInserted(&aOutliner, pSecond, mpFirst); // at 1
    EXPECT_EQ((std::vector<sal_Int16>{0, 2, 3}), ParagraphsOf(mpFirst));
    mpPage->onParagraphRemoving(&aOutliner, pThird, mpFirst); // at 2
    EXPECT_EQ((std::vector<sal_Int16>{0, 2}), ParagraphsOf(mpFirst));
    EXPECT_EQ((std::vector<sal_Int16>{1}), ParagraphsOf(mpSecond));

    // the animations below each effect carry the new target
    const auto& pEffect = mpPage->getMainSequence()->getSequence().back();
    EXPECT_EQ(Para(mpSecond, 1), pEffect->getTarget());
    // The second effect in the list began on paragraph 2, became 3 with the insertion and 2 with
    // the removal. Its set and its animation must both name paragraph 2, or the tree would still
    // play the old paragraph.
    const auto& pMoved = *std::next(mpPage->getMainSequence()->getSequence().begin());
    for (const NodeRef& xAnimate : Children(pMoved->getNode()))
        EXPECT_EQ(Para(mpFirst, 2),
                  orv::Reference<animations::XAnimate>(xAnimate, orv::QUERY_THROW)->getTarget());

    // a target that is no paragraph target changes nothing
    mpPage->getMainSequence()->InsertParagraphTarget(orv::Any(ShapeOf(mpFirst)));
    // An Any with a plain number is neither a shape nor a paragraph. Both calls must take such a
    // value without an exception and without moving an effect.
    mpPage->getMainSequence()->RemoveParagraphTarget(orv::Any(sal_Int32(0)));
    EXPECT_EQ((std::vector<sal_Int16>{0, 2}), ParagraphsOf(mpFirst));
}

// The text shrinks from four paragraphs to two without a removal hook being called. onEndTextEdit
// makes up for it: the effect on paragraph 3 goes, those on 0 and 1 stay, and the one on the whole
// shape, shown as -1, has no paragraph that could be missing.
TEST_F(PageAnimations, EndingTextEditDropsEffectsOfParagraphsTheTextNoLongerHas)
{
    SetText(mpFirst, {u"one", u"two", u"three", u"four"});
    for (sal_Int16 n : {0, 1, 3})
        AddFadeIn(Para(mpFirst, n));
    AddFadeIn(orv::Any(ShapeOf(mpFirst)));
    SetText(mpFirst, {u"one", u"two"});
    mpPage->onEndTextEdit(mpFirst);
    EXPECT_EQ((std::vector<sal_Int16>{0, 1, -1}), ParagraphsOf(mpFirst));
}

// The first effect aims at the second object and the second effect at the first object's
// paragraph, so the order of the effects differs from that of the objects. A copy that matched
// targets by position among the effects would be found out.
TEST_F(PageAnimations, ACopyOfThePageAnimatesTheCopysObjects)
{
    AddFadeIn(orv::Any(ShapeOf(mpSecond)));
    AddFadeIn(Para(mpFirst, 1));
    std::unique_ptr<QdPage> pCopy(static_cast<QdPage*>(mpPage->Clone()));
    ASSERT_TRUE(pCopy->hasAnimationNode());
    EXPECT_NE(mpPage->getAnimationNode(), pCopy->getAnimationNode());
    const auto pCopied = pCopy->getMainSequence();
    ASSERT_EQ(2u, pCopied->getSequence().size());
    // Cloning keeps the order of the objects, so object 0 of the copy answers to mpFirst and
    // object 1 to mpSecond.
    QdrObject* pCopyFirst = pCopy->GetObj(0);
    QdrObject* pCopySecond = pCopy->GetObj(1);
    EXPECT_EQ(orv::Any(ShapeOf(pCopySecond)), pCopied->getSequence().front()->getTarget());
    EXPECT_EQ(Para(pCopyFirst, 1), pCopied->getSequence().back()->getTarget());
    EXPECT_FALSE(pCopied->HasShapeEffects(ShapeOf(mpSecond)));
    // the source keeps its own
    EXPECT_TRUE(mpPage->getMainSequence()->HasShapeEffects(ShapeOf(mpSecond)));

    // a page without animations gives a copy without them
    QdPage aPlain(maModel, nullptr, false);
    std::unique_ptr<QdPage> pPlainCopy(static_cast<QdPage*>(aPlain.Clone()));
    EXPECT_FALSE(pPlainCopy->hasAnimationNode());
}

// Every node of the tree under the root, the root first.
void CollectTree(const NodeRef& xNode, std::vector<NodeRef>& rOut)
{
    // Parents come before their children, in the order of the tree. The query without a throw ends
    // the walk at nodes that cannot have children. The result serves both for comparing the sizes
    // of two trees and for looking up whether a node belongs to one.
    rOut.push_back(xNode);
    if (orv::Reference<container::XEnumerationAccess>(xNode, orv::QUERY).is())
        for (const NodeRef& xChild : Children(xNode))
            CollectTree(xChild, rOut);
}

// An after effect is a node of its own that refers to its effect's node in up to two ways: through
// the entry "master-element" and, when it waits for the effect's end, through the source of its
// begin event. A copy must turn both to its own nodes; references to the source tree would lose
// the after effect.
TEST_F(PageAnimations, ACopyOfThePageKeepsItsDimAndHideAfterEffects)
{
    // first: hidden when its effect ends; second: dimmed at the next click
    AddFadeIn(orv::Any(ShapeOf(mpFirst)));
    AddFadeIn(orv::Any(ShapeOf(mpSecond)));
    const auto pSequence = mpPage->getMainSequence();
    ASSERT_EQ(2u, pSequence->getSequence().size());
    const auto pHide = pSequence->getSequence().front();
    pHide->setHasAfterEffect(true);
    pHide->setAfterEffectOnNext(false);
    const auto pDim = pSequence->getSequence().back();
    pDim->setHasAfterEffect(true);
    pDim->setDimColor(orv::Any(sal_Int32(0x808080)));
    pDim->setAfterEffectOnNext(true);
    pSequence->requestRebuild();
    // The after-effect nodes are made when the sequence is rebuilt. requestRebuild() schedules
    // that, and asking for the root runs it now, so the copies below are taken from a tree that
    // holds them.
    pSequence->getRootNode();

    for (const bool bUndoCopy : {false, true})
    {
        SCOPED_TRACE(bUndoCopy ? "undo copy" : "page copy");
        std::unique_ptr<QdPage> pCopy;
        NodeRef xClone;
        // The undo copy is made without a pair of pages, so its effects keep aiming at the
        // original shapes. Its inner references between nodes have to be redirected nevertheless.
        if (bUndoCopy)
            xClone = qd::CloneAnimationTree(mpPage->getAnimationNode(), nullptr, nullptr);
        else
        {
            pCopy.reset(static_cast<QdPage*>(mpPage->Clone()));
            xClone = pCopy->getAnimationNode();
        }
        ASSERT_TRUE(xClone.is());
        std::vector<NodeRef> aOriginal, aCopied;
        CollectTree(mpPage->getAnimationNode(), aOriginal);
        CollectTree(xClone, aCopied);
        ASSERT_EQ(aOriginal.size(), aCopied.size());
        // Looks by identity for a node among those of the copy. A value that holds no node gives
        // false, so a lost reference fails just as one into the source tree does.
        const auto inCopy = [&](const orv::Any& rValue)
        {
            NodeRef x;
            rValue >>= x;
            return x.is() && std::find(aCopied.begin(), aCopied.end(), x) != aCopied.end();
        };
        int nMasters = 0, nEvents = 0;
        for (const NodeRef& xNode : aCopied)
        {
            for (const beans::NamedValue& r : xNode->getUserData())
                if (r.Name == u"master-element")
                {
                    ++nMasters;
                    EXPECT_TRUE(inCopy(r.Value)) << "master-element names the source's node";
                }
            // An event without a source, such as the wait for the next click, names no node and is
            // passed over. Counting what remains gives 1: the hiding waits for the end of its
            // effect, while the dimming stands in a later click group and needs no such source.
            if (animations::Event aEvent;
                (xNode->getBegin() >>= aEvent) && aEvent.Source.hasValue())
            {
                ++nEvents;
                EXPECT_TRUE(inCopy(aEvent.Source)) << "the begin waits for the source's node";
            }
        }
        // The counts guard the loop above. Without them a copy that had lost the entries
        // altogether would pass, as there would be nothing to check.
        EXPECT_EQ(2, nMasters);
        EXPECT_EQ(1, nEvents);

        // read as the copy's effects, both keep their after effects
        qd::MainSequence aRead(xClone);
        ASSERT_EQ(2u, aRead.getSequence().size());
        const auto pReadHide = aRead.getSequence().front();
        const auto pReadDim = aRead.getSequence().back();
        EXPECT_TRUE(pReadHide->hasAfterEffect());
        EXPECT_FALSE(pReadHide->getAfterEffectOnNext());
        // An after effect without a dim colour hides the shape, so the empty value is what tells
        // the first effect from the dimmed second one.
        EXPECT_FALSE(pReadHide->getDimColor().hasValue());
        EXPECT_TRUE(pReadDim->hasAfterEffect());
        EXPECT_TRUE(pReadDim->getAfterEffectOnNext());
        EXPECT_EQ(orv::Any(sal_Int32(0x808080)), pReadDim->getDimColor());
        // Targets are compared for the page copy alone; the undo copy has no objects of its own to
        // aim at.
        if (pCopy)
        {
            EXPECT_EQ(orv::Any(ShapeOf(pCopy->GetObj(1))), pReadDim->getTarget());
        }
    }
}

// The caller's pointer to the main sequence survives the change of the root. The page hands the
// new root to the same sequence object, which drops its one effect and reads the two of the other
// tree, with no ResetRoot call from outside.
TEST_F(PageAnimations, ANewRootReplacesTheMainSequencesEffects)
{
    AddFadeIn(orv::Any(ShapeOf(mpFirst)));
    const auto pSequence = mpPage->getMainSequence();
    ASSERT_EQ(1u, pSequence->getSequence().size());
    // A main sequence without a page makes a root of its own, which serves here as a foreign tree
    // to install.
    qd::MainSequence aOther;
    AppendFadeIn(aOther.getSequenceRoot(), orv::Any(ShapeOf(mpSecond)));
    AppendFadeIn(aOther.getSequenceRoot(), orv::Any(ShapeOf(mpSecond)));
    mpPage->setAnimationNode(aOther.getRootNode());
    EXPECT_EQ(aOther.getRootNode(), mpPage->getAnimationNode());
    EXPECT_EQ(2u, pSequence->getSequence().size());
    EXPECT_FALSE(pSequence->HasShapeEffects(ShapeOf(mpFirst)));
    EXPECT_TRUE(pSequence->HasShapeEffects(ShapeOf(mpSecond)));
}

// With the context taken away no node can be made. The page must then still give a main sequence
// that is not null, so callers need no check, and that sequence answers the questions about shapes
// with false. None of the hooks may leave a root behind.
TEST_F(PageAnimations, WithoutTheAnimationServicesThePageKeepsNoTree)
{
    office::setProcessComponentContext({});
    EXPECT_FALSE(mpPage->getAnimationNode().is());
    EXPECT_FALSE(mpPage->hasAnimationNode());
    const auto pSequence = mpPage->getMainSequence();
    ASSERT_TRUE(pSequence);
    EXPECT_FALSE(pSequence->HasShapeEffects(ShapeOf(mpFirst)));
    EXPECT_FALSE(pSequence->RemoveShapeEffects(ShapeOf(mpFirst)));
    mpPage->onEndTextEdit(mpFirst);
    delete mpPage->RemoveObject(mpFirst->GetOrdNum());
    EXPECT_FALSE(mpPage->hasAnimationNode());
}

// Follows an effect whose target sits on its container through reading, a paragraph insertion, a
// page copy and the removal of the object. In these steps the container's target has to change
// while its children stay without one.
TEST_F(PageAnimations, AnIterateEffectKeepsItsTargetSettingsAndChildren)
{
    const auto xIterate = AppendIterateEffect(Para(mpFirst, 1));
    const auto pSequence = mpPage->getMainSequence();
    ASSERT_EQ(1u, pSequence->getSequence().size());
    const auto pEffect = pSequence->getSequence().front();
    EXPECT_EQ(NodeRef(xIterate, orv::QUERY), pEffect->getNode());
    EXPECT_EQ(Para(mpFirst, 1), pEffect->getTarget());
    EXPECT_EQ(2, pEffect->getTargetSubItem());
    EXPECT_EQ(2, pEffect->getIterateType());
    EXPECT_EQ(0.05, pEffect->getIterateInterval());
    EXPECT_EQ(2.5, pEffect->getDuration()); // the motion ends last
    EXPECT_EQ(OUString(u"M 0 0 L 1 1"), pEffect->getPath());
    ASSERT_TRUE(pEffect->getAudio().is());
    // The sound, the path and the command are read from the children; the effect's own node
    // carries the iteration settings and the target.
    EXPECT_EQ(OUString(u"applause.wav"), pEffect->getAudio()->getSource().get<OUString>());
    EXPECT_EQ(2, pEffect->getCommand());
    // the command's object is no target of the effect
    EXPECT_TRUE(pSequence->HasShapeEffects(ShapeOf(mpFirst)));
    EXPECT_FALSE(pSequence->HasShapeEffects(ShapeOf(mpSecond)));

    // a paragraph inserted before it moves the container's target; the children stay as they were
    Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    // The new paragraph stands at position 0, before the target's paragraph 1, so the target
    // becomes 2. The container in the tree and the effect object must agree on it.
    Paragraph* pInserted = aOutliner.Insert(u"a");
    mpPage->onParagraphInserted(&aOutliner, pInserted, mpFirst);
    EXPECT_EQ(Para(mpFirst, 2), xIterate->getTarget());
    EXPECT_EQ(Para(mpFirst, 2), pEffect->getTarget());
    EXPECT_EQ(4u, Children(xIterate).size());
    for (const NodeRef& xChild : Children(xIterate))
        if (orv::Reference<animations::XAnimate> xAnimate{xChild, orv::QUERY}; xAnimate.is())
        {
            EXPECT_FALSE(xAnimate->getTarget().hasValue());
        }

    // a copy of the page iterates over the copy's object
    std::unique_ptr<QdPage> pCopy(static_cast<QdPage*>(mpPage->Clone()));
    const auto& rCopied = pCopy->getMainSequence()->getSequence();
    ASSERT_EQ(1u, rCopied.size());
    // The copy is taken after the insertion, so it aims at paragraph 2 of the copied object.
    EXPECT_EQ(Para(pCopy->GetObj(0), 2), rCopied.front()->getTarget());
    EXPECT_EQ(2, rCopied.front()->getIterateType());
    const auto aCopiedChildren = Children(rCopied.front()->getNode());
    // The children keep the order in which AppendIterateEffect added them: motion, colour, sound,
    // command. Index 3 is therefore the command, and its object must be the copy's second one.
    ASSERT_EQ(4u, aCopiedChildren.size());
    EXPECT_EQ(
        orv::Any(ShapeOf(pCopy->GetObj(1))),
        orv::Reference<animations::XCommand>(aCopiedChildren[3], orv::QUERY_THROW)->getTarget());

    // the object goes: so does the effect
    delete mpPage->RemoveObject(mpFirst->GetOrdNum());
    EXPECT_TRUE(pSequence->getSequence().empty());
    // No effect is left, so the click group that held the iterate container must have gone from
    // the sequence's node with it.
    EXPECT_TRUE(Children(MainSequenceNode()).empty());
}

// Letters or words need an iterate container, the text as a whole a parallel one, so a change
// between type 0 and another type needs a different node. The test goes 0, 1, 2, 0: the node is
// exchanged at the first and the last step and kept at the middle one.
TEST_F(PageAnimations, ChangingTheIterateTypeExchangesTheContainerInPlace)
{
    AddFadeIn(orv::Any(ShapeOf(mpFirst)));
    const auto pEffect = mpPage->getMainSequence()->getSequence().front();
    const NodeRef xOld = pEffect->getNode();
    // Kept from before the change, to show that the new node hangs below the same timing group and
    // that the old one was taken out and not left beside it.
    const auto xTiming = xOld->getParent();
    pEffect->setTargetSubItem(2);
    pEffect->setIterateType(1);
    const orv::Reference<animations::XIterateContainer> xIterate(pEffect->getNode(), orv::QUERY);
    ASSERT_TRUE(xIterate.is());
    EXPECT_EQ(1, xIterate->getIterateType());
    EXPECT_EQ(orv::Any(ShapeOf(mpFirst)), xIterate->getTarget());
    EXPECT_EQ(2, xIterate->getSubItem());
    EXPECT_EQ(animations::EffectNodeType::ON_CLICK, qd::GetNodeType(pEffect->getNode()));
    // in the old node's place, with its children, which name no target of their own now
    EXPECT_EQ(xTiming, pEffect->getNode()->getParent());
    EXPECT_FALSE(xOld->getParent().is());
    EXPECT_EQ((std::vector<NodeRef>{pEffect->getNode()}), Children(xTiming));
    const auto aChildren = Children(pEffect->getNode());
    ASSERT_EQ(2u, aChildren.size());
    for (const NodeRef& xChild : aChildren)
    {
        orv::Reference<animations::XAnimate> xAnimate(xChild, orv::QUERY_THROW);
        // The target moved up to the container. An animation below that still named it would state
        // the target twice, and a later change on the container would not reach it.
        EXPECT_FALSE(xAnimate->getTarget().hasValue());
        EXPECT_EQ(2, xAnimate->getSubItem());
    }
    pEffect->setIterateInterval(0.25);
    EXPECT_EQ(0.25, xIterate->getIterateInterval());
    pEffect->setIterateType(2); // between two iterate types the node stays
    EXPECT_EQ(NodeRef(xIterate, orv::QUERY), pEffect->getNode());
    EXPECT_EQ(2, xIterate->getIterateType());

    // back to the whole text at once: a parallel container whose animations name the target
    pEffect->setIterateType(0);
    // On the way back the target must come down to the animations again, since a parallel
    // container has no target of its own. The read after it shows that the effect is still found
    // for the shape.
    EXPECT_EQ(animations::AnimationNodeType::PAR, pEffect->getNode()->getType());
    for (const NodeRef& xChild : Children(pEffect->getNode()))
        EXPECT_EQ(orv::Any(ShapeOf(mpFirst)),
                  orv::Reference<animations::XAnimate>(xChild, orv::QUERY_THROW)->getTarget());
    mpPage->getMainSequence()->ResetRoot(mpPage->getAnimationNode());
    EXPECT_TRUE(mpPage->getMainSequence()->HasShapeEffects(ShapeOf(mpFirst)));
}

// The effect starts with two children, the set and the opacity animation, and a sound or the
// stopping command is the third. A count of 3 after each change shows that the old one went when
// the new one came, and 2 at the end that nothing is left of either.
TEST_F(PageAnimations, ASoundAndTheCommandThatStopsSoundsReplaceEachOther)
{
    AddFadeIn(orv::Any(ShapeOf(mpFirst)));
    const auto pEffect = mpPage->getMainSequence()->getSequence().front();
    const NodeRef xNode = pEffect->getNode();
    pEffect->createSound(orv::Any(OUString(u"bell.wav")), 0.5);
    ASSERT_TRUE(pEffect->getAudio().is());
    EXPECT_EQ(0.5, pEffect->getAudio()->getVolume());
    pEffect->createSound(orv::Any(OUString(u"other.wav")), 1.0); // one sound is enough
    auto aChildren = Children(xNode);
    ASSERT_EQ(3u, aChildren.size());
    EXPECT_EQ(NodeRef(pEffect->getAudio(), orv::QUERY), aChildren[2]);

    pEffect->setStopSound();
    EXPECT_FALSE(pEffect->getAudio().is());
    EXPECT_EQ(5, pEffect->getCommand());
    aChildren = Children(xNode);
    ASSERT_EQ(3u, aChildren.size());
    EXPECT_EQ(animations::AnimationNodeType::COMMAND, aChildren[2]->getType());
    // Asked for twice, the command must not be added a second time.
    pEffect->setStopSound();
    EXPECT_EQ(3u, Children(xNode).size());
    // read again from the tree, the effect still stops the sounds
    mpPage->getMainSequence()->ResetRoot(mpPage->getAnimationNode());
    // The effect is fetched from the sequence again, so the command number comes from the node in
    // the tree and not from the setting made before.
    EXPECT_EQ(5, mpPage->getMainSequence()->getSequence().front()->getCommand());

    pEffect->removeSound();
    EXPECT_EQ(0, pEffect->getCommand());
    EXPECT_EQ(2u, Children(xNode).size());
}

// Editing the main sequence as a list: each change is written back as click and timing groups.
class SequenceEditing : public PageAnimations
{
protected:
    // The virtual clock moved on, and what it made due run.
    static void Wait(sal_uInt32 nMs)
    {
        // Advancing the clock makes timers due, and ProcessPending runs them. Nothing happens
        // between two calls, so a test can stand one millisecond before a timer and find it not
        // yet run.
        Application::AdvanceTime(nMs);
        Application::ProcessPending();
    }
    // An effect of the given start whose one animation lasts the given time.
    qd::CustomAnimationEffectPtr NewEffect(QdrObject* pObj, sal_Int16 nNodeType, double fDuration,
                                           double fBegin = 0.0)
    {
        // The effect belongs to no sequence and its node hangs below no group. Both happen when a
        // sequence takes it and rebuilds. nNodeType decides which group it lands in, while fBegin
        // is a delay on the effect's own node.
        auto xEffect = Container(u"ParallelTimeContainer");
        const NodeRef xNode(xEffect, orv::QUERY);
        qd::SetNodeType(xNode, nNodeType);
        xEffect->setBegin(orv::Any(fBegin));
        orv::Reference<animations::XAnimate> xAnimate(Node(u"Animate"), orv::QUERY_THROW);
        xAnimate->setTarget(orv::Any(ShapeOf(pObj)));
        xAnimate->setAttributeName(u"Opacity");
        xAnimate->setDuration(orv::Any(fDuration));
        xEffect->appendChild(NodeRef(xAnimate, orv::QUERY));
        return std::make_shared<qd::CustomAnimationEffect>(xNode);
    }
    // Shows a begin as a short word or number. The number is tried first, then the event, as an
    // Any gives its value to a variable of a matching type. A begin that is neither reads "none".
    std::string BeginOf(const NodeRef& xNode) const
    {
        const orv::Any aBegin = xNode->getBegin();
        double f = 0.0;
        animations::Event aEvent;
        if (aBegin >>= f)
        {
            std::ostringstream aOut;
            aOut << f;
            return aOut.str();
        }
        if (aBegin >>= aEvent)
            switch (aEvent.Trigger)
            {
            case animations::EventTrigger::ON_NEXT:
                return "next";
            case animations::EventTrigger::ON_CLICK:
                // A click on another shape than mpTrigger shows as "click?", so a wrong source
                // breaks the comparison of layouts visibly. mpTrigger must be set before a tree
                // with click events is printed.
                return aEvent.Source == orv::Any(ShapeOf(mpTrigger)) ? "click" : "click?";
            case animations::EventTrigger::END_EVENT:
            {
                NodeRef xSource;
                aEvent.Source >>= xSource;
                return "end of " + Name(xSource);
            }
            default:
                return "event";
            }
        return "none";
    }
    // Names go by the node, not by the effect object. They thus still hold when another sequence
    // reads the same tree into new effects, while the nodes of a cloned tree come out as "?".
    std::string Name(const NodeRef& xNode) const
    {
        for (const auto& [pEffect, aName] : maNames)
            if (pEffect->getNode() == xNode)
                return aName;
        return "?";
    }
    // The sequence node as text: "next[0{A B} 1.5{C}] next[0{D}]"; an after-effect node shows
    // as "~" and its master.
    std::string Layout(const orv::Reference<animations::XTimeContainer>& xSequence) const
    {
        // Layout reads the tree as it stands and triggers no rebuild. Tests that want to see that
        // something is not written yet call it directly; the others go through Tree().
        std::string aRet;
        for (const NodeRef& xClick : Children(xSequence))
        {
            aRet += (aRet.empty() ? "" : " ") + BeginOf(xClick) + "[";
            bool bFirstTiming = true;
            for (const NodeRef& xTiming : Children(xClick))
            {
                aRet += (bFirstTiming ? "" : " ") + BeginOf(xTiming) + "{";
                bFirstTiming = false;
                bool bFirst = true;
                for (const NodeRef& xEffect : Children(xTiming))
                {
                    aRet += bFirst ? "" : " ";
                    bFirst = false;
                    // A node with a "master-element" is an after effect and is printed through the
                    // name of its effect. It has no entry in maNames itself.
                    NodeRef xMaster;
                    for (const beans::NamedValue& r : xEffect->getUserData())
                        if (r.Name == u"master-element")
                            r.Value >>= xMaster;
                    aRet += xMaster.is() ? "~" + Name(xMaster) : Name(xEffect);
                }
                aRet += "}";
            }
            aRet += "]";
        }
        return aRet;
    }
    // The names follow each other without a space, so "ABCD" stands for four effects in that
    // order.
    std::string Names(const qd::EffectSequenceHelper& rSequence) const
    {
        std::string aRet;
        for (const auto& pEffect : rSequence.getSequence())
            aRet += Name(pEffect->getNode());
        return aRet;
    }
    qd::CustomAnimationEffectPtr Named(qd::CustomAnimationEffectPtr pEffect, std::string aName)
    {
        maNames.emplace_back(pEffect, std::move(aName));
        return pEffect;
    }
    // The page's main sequence node as text, once the sequence's edits have reached it.
    std::string Tree()
    {
        // Called for what it does on the way: asking for the root writes edits that are still
        // waiting for the timer. MainSequenceNode() alone would show the tree of before them.
        mpPage->getMainSequence()->getRootNode();
        return Layout(MainSequenceNode());
    }
    // A fresh read of the page's tree finds the effects in the same order.
    void ExpectReadBackAs(const std::string& rNames)
    {
        // A second sequence over the same nodes has no memory of the edits. It finds what a load
        // would find, and since the nodes are the same, the names fit.
        qd::MainSequence aRead(mpPage->getMainSequence()->getRootNode());
        EXPECT_EQ(rNames, Names(aRead));
    }
    // the effects' nodes go while the animation services are still there
    void TearDown() override
    {
        // maNames holds the effects, and with them their nodes, so it is emptied before the base
        // class takes the context and the office away.
        maNames.clear();
        PageAnimations::TearDown();
    }

    // The shape whose clicks BeginOf accepts as "click". It stays null in tests without a trigger
    // shape.
    QdrObject* mpTrigger = nullptr;
    std::vector<std::pair<qd::CustomAnimationEffectPtr, std::string>> maNames;
};

// Walks one sequence through append, move, change of times and removal, and reads the resulting
// groups after each step. A click effect opens a click group, an effect after the previous one a
// timing group, and an effect with the previous one joins the current timing group.
TEST_F(SequenceEditing, EffectsAddedMovedRetimedAndRemovedAreWrittenAsClickAndTimingGroups)
{
    const auto pSequence = mpPage->getMainSequence();
    const auto xRoot = pSequence->getSequenceRoot();
    const auto pA = Named(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0), "A");
    const auto pB = Named(NewEffect(mpSecond, animations::EffectNodeType::WITH_PREVIOUS, 1.5), "B");
    // The delay of 0.5 stays on C's own node. The timing group starts at 1.5, which is the longer
    // of A's 1.0 and B's 1.5, with no part of C's delay in it.
    const auto pC =
        Named(NewEffect(mpFirst, animations::EffectNodeType::AFTER_PREVIOUS, 1.0, 0.5), "C");
    const auto pD = Named(NewEffect(mpSecond, animations::EffectNodeType::ON_CLICK, 2.0), "D");
    for (const auto& p : {pA, pB, pC, pD})
    {
        pSequence->appendEffect(p);
        EXPECT_EQ(pSequence.get(), p->getEffectSequence());
    }
    // C waits for the longer of A and B; D is the next click
    EXPECT_EQ("next[0{A B} 1.5{C}] next[0{D}]", Tree());
    // A sequence with effects must have no duration of its own. At the end of the test the empty
    // one gets 0, so that it ends at once.
    EXPECT_FALSE(xRoot->getDuration().hasValue());
    ExpectReadBackAs("ABCD");
    EXPECT_EQ(4, pSequence->getCount());
    EXPECT_EQ(2, pSequence->indexOfEffect(pC));
    EXPECT_EQ(pD, pSequence->effectAt(3));
    // An index behind the last effect or below zero gives an empty pointer, so callers can probe
    // without asking for the count.
    EXPECT_FALSE(pSequence->effectAt(4));
    EXPECT_FALSE(pSequence->effectAt(-1));
    EXPECT_EQ(pB, pSequence->findEffect(pB->getNode()));

    // moved: D before A; the first click group still waits for the next step
    pSequence->removeEffect(pD);
    EXPECT_EQ(nullptr, pD->getEffectSequence());
    EXPECT_EQ("next[0{A B} 1.5{C}]", Tree());
    // insertEffect puts the effect before the given position, so D comes to stand ahead of A and
    // opens the first click group.
    pSequence->insertEffect(pSequence->findPosition(pA), pD);
    EXPECT_EQ("next[0{D}] next[0{A B} 1.5{C}]", Tree());
    ExpectReadBackAs("DABC");

    // retimed: A lasts 3 s (its animation stretched), C starts with B, B after D
    pA->setDuration(3.0);
    EXPECT_EQ(3.0, pA->getDuration());
    const auto aAnimations = Children(pA->getNode());
    ASSERT_EQ(1u, aAnimations.size());
    // Setting the effect's duration stretches what is below it: its one animation lasted 1.0 and
    // now lasts 3.0. C's timing group then moves from 1.5 to 3, as A has become the longest of its
    // group.
    EXPECT_EQ(orv::Any(3.0), aAnimations[0]->getDuration());
    pSequence->rebuildNodes();
    EXPECT_EQ("next[0{D}] next[0{A B} 3{C}]", Tree());
    pC->setNodeType(animations::EffectNodeType::WITH_PREVIOUS);
    pSequence->rebuildNodes();
    EXPECT_EQ("next[0{D}] next[0{A B C}]", Tree());
    // A no longer waits for a click, so its click group melts into D's. The new timing group
    // starts at 2, the length of D, and A's own delay of 0.25 goes on A's node and does not show
    // in the layout.
    pA->setNodeType(animations::EffectNodeType::AFTER_PREVIOUS);
    pA->setBegin(0.25);
    pSequence->rebuildNodes();
    EXPECT_EQ("next[0{D} 2{A B C}]", Tree());
    EXPECT_EQ(orv::Any(0.25), pA->getNode()->getBegin());
    ExpectReadBackAs("DABC");
    {
        qd::MainSequence aRead(mpPage->getAnimationNode());
        EXPECT_EQ(animations::EffectNodeType::AFTER_PREVIOUS, aRead.effectAt(1)->getNodeType());
        EXPECT_EQ(0.25, aRead.effectAt(1)->getBegin());
    }

    // removed, down to an empty sequence that ends at once
    for (const auto& p : {pB, pD, pA})
        pSequence->removeEffect(p);
    // C was set to start with the previous effect, and now there is none before it. As the first
    // effect without a click it opens a click group that begins at 0 instead of waiting for the
    // next step.
    EXPECT_EQ("0[0{C}]", Tree());
    pSequence->removeEffect(pC);
    EXPECT_EQ("", Tree());
    EXPECT_EQ(orv::Any(0.0), xRoot->getDuration());
    EXPECT_EQ(0, pSequence->getCount());
    ExpectReadBackAs("");
}

// Covers the two ways in which an effect meets nodes that are not in the tree yet: a clone, which
// has nodes of its own, and an effect whose node is exchanged while it keeps its place in the
// sequence.
TEST_F(SequenceEditing, ACloneAndAnExchangedNodeTakeTheirPlacesAtTheNextRebuild)
{
    const auto pSequence = mpPage->getMainSequence();
    const auto pA = Named(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0), "A");
    const auto pB =
        Named(NewEffect(mpSecond, animations::EffectNodeType::WITH_PREVIOUS, 1.0, 0.5), "B");
    pSequence->appendEffect(pA);
    pSequence->appendEffect(pB);
    pB->setAcceleration(0.2);
    pB->setAutoReverse(true);
    pB->setGroupId(3);
    pB->setPresetClass(1);

    // a clone is a copy: the same target and settings over nodes of its own
    const auto pCopy = Named(pA->clone(), "A'");
    EXPECT_EQ(pSequence.get(), pCopy->getEffectSequence());
    EXPECT_NE(pA->getNode(), pCopy->getNode());
    EXPECT_NE(Children(pA->getNode())[0], Children(pCopy->getNode())[0]);
    EXPECT_EQ(pA->getTarget(), pCopy->getTarget());
    EXPECT_EQ(1.0, pCopy->getDuration());
    pSequence->insertEffect(std::next(pSequence->findPosition(pA)), pCopy);
    // A' starts by click like A and so opens a second click group. B, which starts with the effect
    // before it, now follows A' and moves into that group with it.
    EXPECT_EQ("next[0{A}] next[0{A' B}]", Tree());

    // B's node is exchanged for one of another kind of effect: B keeps its start and target
    const auto pOther = NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 2.0);
    const NodeRef xOld = pB->getNode();
    // The new node brings a click start, the first object and a length of 2.0. B's own settings
    // win over these: its start with the previous effect, the second object, the delay of 0.5 and
    // the length of 1.0, to which the new animation is scaled down.
    pB->replaceNode(pOther->getNode());
    EXPECT_EQ(animations::EffectNodeType::WITH_PREVIOUS, pB->getNodeType());
    EXPECT_EQ(orv::Any(ShapeOf(mpSecond)), pB->getTarget());
    EXPECT_EQ(0.5, pB->getBegin());
    EXPECT_EQ(0.2, pB->getAcceleration());
    EXPECT_TRUE(pB->getAutoReverse());
    // and its length: the new node's animation is scaled to it
    EXPECT_EQ(1.0, pB->getDuration());
    EXPECT_EQ(orv::Any(1.0), Children(pB->getNode())[0]->getDuration());
    pSequence->requestRebuild();
    EXPECT_EQ("next[0{A}] next[0{A' B}]", Tree());
    // Goes down by index to the second click group, its first timing group and the second effect
    // there. That is B's place, and it must hold the new node itself, not a copy of it.
    EXPECT_EQ(pOther->getNode(), Children(Children(Children(MainSequenceNode())[1])[0])[1]);
    EXPECT_FALSE(xOld->getParent().is());

    // what a fresh read finds on the new node
    qd::MainSequence aRead(mpPage->getAnimationNode());
    const auto pRead = aRead.effectAt(2);
    ASSERT_TRUE(pRead);
    EXPECT_EQ(pB->getNode(), pRead->getNode());
    EXPECT_EQ(animations::EffectNodeType::WITH_PREVIOUS, pRead->getNodeType());
    EXPECT_EQ(orv::Any(ShapeOf(mpSecond)), pRead->getTarget());
    EXPECT_EQ(0.2, pRead->getAcceleration());
    // the group id was the old node's user data, and the exchange does not carry it over
    EXPECT_EQ(3, pB->getGroupId());
    // The effect object still says 3 while a fresh read says -1, the value for an effect of no
    // group, as A also has.
    EXPECT_EQ(-1, pRead->getGroupId());
    EXPECT_EQ(-1, pA->getGroupId());
}

// A hides its shape as soon as it ends, so its after effect stands right behind it in the same
// timing group. B dims at the next click. With no further click effect the rebuild has to add a
// click group of its own for that, and it gives this up again once C follows.
TEST_F(SequenceEditing, AfterEffectsGoBehindTheirEffectOrToTheNextClick)
{
    const auto pSequence = mpPage->getMainSequence();
    const auto xRoot = pSequence->getSequenceRoot();
    const auto pA = Named(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0), "A");
    const auto pB = Named(NewEffect(mpSecond, animations::EffectNodeType::ON_CLICK, 1.0), "B");
    pA->setHasAfterEffect(true); // hidden when it ends
    pB->setHasAfterEffect(true); // dimmed at the next click, which the sequence does not have
    pB->setDimColor(orv::Any(sal_Int32(0x808080)));
    pB->setAfterEffectOnNext(true);
    pSequence->appendEffect(pA);
    pSequence->appendEffect(pB);
    EXPECT_EQ("next[0{A ~A}] next[0{B}] next[0{~B}]", Tree());
    // The two indexes lead to the first click group and its first timing group. It must hold A's
    // node and then the node that hides, a set whose begin is the end of A.
    const auto aFirstTiming = Children(Children(Children(xRoot)[0])[0]);
    ASSERT_EQ(2u, aFirstTiming.size());
    EXPECT_EQ("end of A", BeginOf(aFirstTiming[1]));
    EXPECT_EQ(animations::AnimationNodeType::SET, aFirstTiming[1]->getType());
    const auto aLast = Children(Children(Children(xRoot)[2])[0]);
    ASSERT_EQ(1u, aLast.size());
    EXPECT_EQ(animations::AnimationNodeType::ANIMATECOLOR, aLast[0]->getType());
    EXPECT_EQ(orv::Any(sal_Int32(0x808080)),
              orv::Reference<animations::XAnimate>(aLast[0], orv::QUERY_THROW)->getTo());

    // read back: the after-effect nodes are no effects but marks on their masters
    qd::MainSequence aRead(mpPage->getAnimationNode());
    ASSERT_EQ("AB", Names(aRead));
    EXPECT_TRUE(aRead.effectAt(0)->hasAfterEffect());
    EXPECT_FALSE(aRead.effectAt(0)->getAfterEffectOnNext());
    EXPECT_TRUE(aRead.effectAt(1)->hasAfterEffect());
    EXPECT_TRUE(aRead.effectAt(1)->getAfterEffectOnNext());
    // and a rebuild of what was read makes the same groups, the old after effects gone
    aRead.rebuildNodes();
    EXPECT_EQ("next[0{A ~A}] next[0{B}] next[0{~B}]", Layout(xRoot));

    // with an effect after B, B's dimming goes to that effect's click
    const auto pC = Named(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0), "C");
    pSequence->appendEffect(pC);
    EXPECT_EQ("next[0{A ~A}] next[0{B}] next[0{C ~B}]", Tree());
}

// An effect's colours come from its colour animations (and those of fill, line and character
// colour), its scale and rotation values from its transforms of that type.
TEST_F(SequenceEditing, ColoursAndTransformValuesAreReadAndWrittenOnTheEffectsAnimations)
{
    // The animations for scale and rotation have the same service and attribute name, "Transform".
    // The type is what tells them apart, so each has to be found by its own number.
    constexpr sal_Int16 TRANSFORM_SCALE = 1;
    constexpr sal_Int16 TRANSFORM_ROTATE = 2;
    auto xEffect = Container(u"ParallelTimeContainer");
    const NodeRef xNode(xEffect, orv::QUERY);
    qd::SetNodeType(xNode, animations::EffectNodeType::ON_CLICK);
    // Appends each animation to the effect's node at once, so the order of the calls below is the
    // order in which the effect looks through its animations.
    const auto animate = [&](const char16_t* pService, const char16_t* pAttribute)
    {
        orv::Reference<animations::XAnimate> x(Node(pService), orv::QUERY_THROW);
        x->setAttributeName(OUString(pAttribute));
        xEffect->appendChild(NodeRef(x, orv::QUERY));
        return x;
    };
    const auto xColor = animate(u"AnimateColor", u"DimColor");
    xColor->setValues({orv::Any(sal_Int32(0xFF0000)), orv::Any(sal_Int32(0x00FF00))});
    const auto xFill = animate(u"Animate", u"FillColor");
    xFill->setTo(orv::Any(sal_Int32(0x0000FF)));
    const auto xOpacity = animate(u"Animate", u"Opacity");
    xOpacity->setFrom(orv::Any(0.0));
    const auto xScale = animate(u"AnimateTransform", u"Transform");
    orv::Reference<animations::XAnimateTransform>(xScale, orv::QUERY_THROW)
        ->setTransformType(TRANSFORM_SCALE);
    xScale->setBy(orv::Any(OUString(u"1.5,1.5")));
    const auto xRotate = animate(u"AnimateTransform", u"Transform");
    orv::Reference<animations::XAnimateTransform>(xRotate, orv::QUERY_THROW)
        ->setTransformType(TRANSFORM_ROTATE);
    xRotate->setBy(orv::Any(360.0));
    qd::CustomAnimationEffect aEffect(xNode);

    // the colour node's values first; a fill colour without values: "to" for index 1
    EXPECT_EQ(orv::Any(sal_Int32(0xFF0000)), aEffect.getColor(0));
    EXPECT_EQ(orv::Any(sal_Int32(0x00FF00)), aEffect.getColor(1));
    // The indexes run on from one animation to the next only when a value is lacking: 0 and 1 are
    // answered by the two values of the colour node, and 2 lies past them, so the fill animation's
    // end value answers.
    EXPECT_EQ(orv::Any(sal_Int32(0x0000FF)), aEffect.getColor(2))
        << "past the colour node's values the fill colour's \"to\"; opacity is no colour";
    aEffect.setColor(1, orv::Any(sal_Int32(0x123456)));
    EXPECT_EQ(orv::Any(sal_Int32(0x123456)), xColor->getValues()[1]);
    // One call changes more than one animation: the second value of the colour node and the end
    // value of the fill both take the new colour.
    EXPECT_EQ(orv::Any(sal_Int32(0x123456)), xFill->getTo());
    aEffect.setColor(0, orv::Any(sal_Int32(0x654321)));
    EXPECT_FALSE(xFill->getFrom().hasValue()) << "only a value the animation has is replaced";
    EXPECT_EQ(orv::Any(0.0), xOpacity->getFrom());

    using V = qd::CustomAnimationEffect::ValueSelector;
    EXPECT_EQ(orv::Any(OUString(u"1.5,1.5")),
              aEffect.getTransformProperty(TRANSFORM_SCALE, V::VALUE_BY));
    EXPECT_EQ(orv::Any(360.0), aEffect.getTransformProperty(TRANSFORM_ROTATE, V::VALUE_BY));
    EXPECT_FALSE(aEffect.getTransformProperty(TRANSFORM_ROTATE, V::VALUE_TO).hasValue());
    EXPECT_TRUE(aEffect.setTransformProperty(TRANSFORM_ROTATE, V::VALUE_BY, orv::Any(90.0)));
    // The result says whether something changed, so a caller can tell a real edit from a repeated
    // one.
    EXPECT_FALSE(aEffect.setTransformProperty(TRANSFORM_ROTATE, V::VALUE_BY, orv::Any(90.0)))
        << "the same value changes nothing";
    EXPECT_EQ(orv::Any(90.0), xRotate->getBy());
    EXPECT_EQ(orv::Any(OUString(u"1.5,1.5")), xScale->getBy());
    // the last of the values, which the scale has none of yet
    EXPECT_TRUE(
        aEffect.setTransformProperty(TRANSFORM_SCALE, V::VALUE_LAST, orv::Any(OUString(u"2,2"))));
    // Writing the last of no values makes a list with one entry, which is then the first one too.
    // The scale's "by" value is a different property and was not touched by either change.
    ASSERT_EQ(1, xScale->getValues().getLength());
    EXPECT_EQ(orv::Any(OUString(u"2,2")),
              aEffect.getTransformProperty(TRANSFORM_SCALE, V::VALUE_FIRST));
}

// The first effect decides how the sequence opens. If it waits for no click, its group begins at
// 0, with or without a trigger shape. The groups that do wait begin with the next step in a plain
// sequence and with a click on the shape in a triggered one.
TEST_F(SequenceEditing, AFirstEffectWithoutClickStartsAtOnceAndATriggerShapeStartsTheClicks)
{
    mpTrigger = mpSecond;
    qd::EffectSequenceHelper aInteractive(Container(u"SequenceTimeContainer"));
    aInteractive.setTriggerShape(ShapeOf(mpTrigger));
    const auto xRoot = aInteractive.getSequenceRoot();
    struct Case
    {
        bool bTrigger;
        sal_Int16 nFirst;
        const char* pLayout;
    };
    for (const Case& r :
         {Case{false, animations::EffectNodeType::WITH_PREVIOUS, "0[0{A}] next[0{B}]"},
          Case{false, animations::EffectNodeType::AFTER_PREVIOUS, "0[0{A}] next[0{B}]"},
          Case{true, animations::EffectNodeType::ON_CLICK, "click[0{A}] click[0{B}]"},
          Case{true, animations::EffectNodeType::WITH_PREVIOUS, "0[0{A}] click[0{B}]"}})
    {
        // The names A and B are given anew in each round. Entries of the round before would still
        // be there and would keep its effects alive.
        maNames.clear();
        qd::EffectSequenceHelper aPlain(Container(u"SequenceTimeContainer"));
        qd::EffectSequenceHelper& rSequence = r.bTrigger ? aInteractive : aPlain;
        const auto pA = Named(NewEffect(mpFirst, r.nFirst, 1.0), "A");
        const auto pB = Named(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0), "B");
        rSequence.appendEffect(pA);
        rSequence.appendEffect(pB);
        EXPECT_EQ(r.pLayout, Layout(rSequence.getSequenceRoot())) << r.nFirst;
        // aInteractive serves two of the four cases, so it has to be empty again before the next
        // one uses it. The check after the loop confirms that no click group stayed behind.
        rSequence.removeEffect(pA);
        rSequence.removeEffect(pB);
    }
    EXPECT_EQ("", Layout(xRoot));
}

// The second listener is added first and then once more. The repeated call adds no entry and does
// not move it, so a notice gives "21". One removal is enough to take it out, and the next notice
// adds just the "1".
TEST_F(SequenceEditing, ListenersAreToldOnceEachInTheOrderTheyCame)
{
    struct Listener : qd::ISequenceListener
    {
        std::string* pLog;
        char c;
        Listener(std::string* p, char n) : pLog(p), c(n) {}
        void sequenceChanged() override { *pLog += c; }
    };
    std::string aLog;
    Listener aFirst(&aLog, '1');
    Listener aSecond(&aLog, '2');
    const auto pSequence = mpPage->getMainSequence();
    pSequence->addListener(&aSecond);
    pSequence->addListener(&aFirst);
    pSequence->addListener(&aSecond);
    pSequence->notifyListeners();
    EXPECT_EQ("21", aLog);
    pSequence->removeListener(&aSecond);
    pSequence->notifyListeners();
    EXPECT_EQ("211", aLog);
}

// A tree from elsewhere may hold nodes that mean nothing to the sequence. Reading passes over them
// and leaves them in place; the next rebuild writes the groups from the list of effects, so they
// are gone then.
TEST_F(SequenceEditing, ANodeWithoutARoleIsNoEffectAndGoesAtTheNextRebuild)
{
    AddFadeIn(orv::Any(ShapeOf(mpFirst)));
    const auto pSequence = mpPage->getMainSequence();
    // a parallel node without "node-type" beside the effect, and a stray animation
    const auto aTiming = Children(Children(MainSequenceNode())[0])[0];
    const orv::Reference<animations::XTimeContainer> xTiming(aTiming, orv::QUERY_THROW);
    xTiming->appendChild(NodeRef(Container(u"ParallelTimeContainer"), orv::QUERY));
    xTiming->appendChild(Node(u"Animate"));
    pSequence->ResetRoot(mpPage->getAnimationNode());
    ASSERT_EQ(1, pSequence->getCount());
    // Named after the reset, as the effect from before it need not be the one the list holds now.
    Named(pSequence->effectAt(0), "A");
    pSequence->rebuildNodes();
    EXPECT_EQ("next[0{A}]", Layout(MainSequenceNode()));
}

// Counts the sequence's reports of change.
struct ChangeCounter : qd::ISequenceListener
{
    int nChanges = 0;
    // Counts notices, not edits: several edits that are written by one rebuild raise the number by
    // one.
    void sequenceChanged() override { ++nChanges; }
};

// Edits are gathered by a timer of 500 ms that each edit starts again. The appends happen at 0,
// 200 and 400, and the clock stands at 600 after the loop. The rebuild is thus due at 900: 299 ms
// later, at 899, nothing has happened, and one more millisecond brings it.
TEST_F(SequenceEditing, EditsInARowCostOneRebuildOnTheVirtualClock)
{
    Application::ImplResetForTest();
    const auto pSequence = mpPage->getMainSequence();
    ChangeCounter aCounter;
    pSequence->addListener(&aCounter);
    for (const char* pName : {"A", "B", "C"})
    {
        pSequence->appendEffect(
            Named(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0), pName));
        Wait(200);
    }
    // each edit starts the 500 ms again
    EXPECT_EQ("", Layout(MainSequenceNode()));
    EXPECT_EQ(0, aCounter.nChanges);
    Wait(299);
    EXPECT_EQ(0, aCounter.nChanges);
    Wait(1);
    EXPECT_EQ("next[0{A}] next[0{B}] next[0{C}]", Layout(MainSequenceNode()));
    EXPECT_EQ(1, aCounter.nChanges);

    // a reader of the tree does not wait for the timer, and the timer then has nothing to do
    pSequence->removeEffect(pSequence->effectAt(1));
    EXPECT_EQ("next[0{A}] next[0{C}]", Layout(orv::Reference<animations::XTimeContainer>(
                                           Children(pSequence->getRootNode())[0], orv::QUERY)));
    EXPECT_EQ(2, aCounter.nChanges);
    Wait(1000);
    EXPECT_EQ(2, aCounter.nChanges);

    // a lock holds the rebuild back; the last unlock schedules it
    {
        // Two locks, one within the other: the release of the inner one must not let the rebuild
        // through. While they are held even the direct call of rebuildNodes() leaves the tree
        // alone.
        qd::MainSequenceRebuildLock aLock(pSequence);
        qd::MainSequenceRebuildLock aInner(pSequence);
        pSequence->effectAt(1)->setNodeType(animations::EffectNodeType::WITH_PREVIOUS);
        pSequence->rebuildNodes();
        Wait(1000);
        EXPECT_EQ("next[0{A}] next[0{C}]", Layout(MainSequenceNode()));
    }
    // Letting go of the outer lock does not write anything yet; it starts the 500 ms. After them
    // C, now starting with the previous effect, stands in A's group.
    EXPECT_EQ("next[0{A}] next[0{C}]", Layout(MainSequenceNode()));
    Wait(500);
    EXPECT_EQ("next[0{A C}]", Layout(MainSequenceNode()));
    EXPECT_EQ(3, aCounter.nChanges);
    // an unlock without a lock schedules nothing
    pSequence->unlockRebuild();
    Wait(1000);
    EXPECT_EQ(3, aCounter.nChanges);
    // The counter lives on the stack of the test and the sequence may outlive it, so it must be
    // taken out of the list first.
    pSequence->removeListener(&aCounter);
}

// Changes made to the tree through the node services are read back once they rest for 500 ms;
// the sequence's own writes, and edits of its own not written yet, are not undone by them.
TEST_F(SequenceEditing, AnOutsideChangeOfTheTreeIsReadBackOnTheVirtualClock)
{
    // The clock is set back before the sequence is made and its timers are started, so the waits
    // below count from a known state.
    Application::ImplResetForTest();
    const auto pSequence = mpPage->getMainSequence();
    pSequence->appendEffect(
        Named(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0), "A"));
    pSequence->appendEffect(
        Named(NewEffect(mpSecond, animations::EffectNodeType::ON_CLICK, 1.0), "B"));
    ASSERT_EQ("next[0{A}] next[0{B}]", Tree());
    ChangeCounter aCounter;
    pSequence->addListener(&aCounter);
    // Twice the timer's span passes. If the sequence took its own writes for outside changes, it
    // would read the tree back now and the counter would move.
    Wait(1000);
    EXPECT_EQ(0, aCounter.nChanges) << "the rebuild's own changes are not read back";

    // B's click group taken out through the API
    const auto xSequenceNode = MainSequenceNode();
    // removeChild is given the second click group and goes past the sequence. The list keeps B for
    // 499 ms and drops it when the changes have rested for the full 500.
    xSequenceNode->removeChild(Children(xSequenceNode)[1]);
    Wait(499);
    EXPECT_EQ("AB", Names(*pSequence));
    Wait(1);
    EXPECT_EQ("A", Names(*pSequence));
    EXPECT_EQ(1, aCounter.nChanges);

    // an effect added through the API, and a value changed below an effect
    AppendFadeIn(xSequenceNode, orv::Any(ShapeOf(mpSecond)));
    // Two changes without a wait between them are read back together, so the counter rises by one,
    // from 1 to 2. The duration lies one level below the effect's node, which shows that changes
    // deep in the tree are heard as well.
    orv::Reference<animations::XAnimate>(Children(pSequence->effectAt(0)->getNode())[0],
                                         orv::QUERY_THROW)
        ->setDuration(orv::Any(3.0));
    Wait(500);
    ASSERT_EQ(2, pSequence->getCount());
    EXPECT_EQ(OUString(u"fade-in"), pSequence->effectAt(1)->getPresetId());
    EXPECT_DOUBLE_EQ(3.0, pSequence->effectAt(0)->getDuration());
    EXPECT_EQ(2, aCounter.nChanges);

    // while changes are ignored nothing is read back, later changes are again
    {
        // The removal below happens while notices are ignored, so the list keeps two effects
        // although the tree has one. The next change outside the block starts a read of the whole
        // tree, and that finds the earlier removal too.
        const qd::MainSequenceChangeSuppressor aSuppressor(pSequence.get());
        xSequenceNode->removeChild(Children(xSequenceNode)[1]);
        Wait(1000);
        EXPECT_EQ(2, pSequence->getCount());
    }
    pSequence->effectAt(0)->getNode()->setBegin(orv::Any(0.0));
    Wait(500);
    EXPECT_EQ(1, pSequence->getCount());
    EXPECT_EQ(3, aCounter.nChanges);

    // an edit waiting for its rebuild is written, not lost to a change meanwhile
    const auto pC = Named(NewEffect(mpSecond, animations::EffectNodeType::ON_CLICK, 1.0), "C");
    pSequence->appendEffect(pC);
    // C waits in the list for its rebuild when an outside change arrives. Reading the tree back
    // now would lose C, which is not in it. The waiting edit is written instead, and the begin of
    // 0.5 survives because it was set on A's own node, which the rebuild keeps.
    pSequence->effectAt(0)->getNode()->setBegin(orv::Any(0.5));
    Wait(1000);
    EXPECT_EQ("next[0{A}] next[0{C}]", Layout(xSequenceNode));
    EXPECT_EQ(orv::Any(0.5), pSequence->effectAt(0)->getNode()->getBegin());
    // Still the same effect object, so the list was written out and not read anew.
    EXPECT_EQ(pC, pSequence->effectAt(1));
    pSequence->removeListener(&aCounter);
}

// What a change notice says it is about.
struct ChangeBases : cppo::WeakImplHelper<com::tav::quor::util::XChangesListener>
{
    void changesOccurred(const com::tav::quor::util::ChangesEvent& rEvent) override
    {
        // A base that is no interface leaves the reference empty. The empty entry is stored all
        // the same, so the number of entries is the number of notices.
        orv::Reference<orv::XInterface> xBase;
        rEvent.Base >>= xBase;
        maBases.push_back(xBase);
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    std::vector<orv::Reference<orv::XInterface>> maBases;
};

// A random effect's node is a class of its own, not one of the plain container services. The test
// checks that it passes changes up to its parents like those do and stops doing so when it leaves
// its container.
TEST_F(SequenceEditing, ARandomEffectsChangesReachTheRootAndAreReadBack)
{
    Application::ImplResetForTest();
    const auto pSequence = mpPage->getMainSequence();
    // a random entrance in a click group of its own, put in through the API
    const NodeRef xRandom = qd::CreateRandomAnimationNode(1);
    qd::SetNodeType(xRandom, animations::EffectNodeType::ON_CLICK);
    // The node takes its target through initialize(), since it picks the animations below it
    // itself and there are none to set the target on.
    orv::Reference<com::tav::quor::lang::XInitialization>(xRandom, orv::QUERY_THROW)
        ->initialize({orv::Any(ShapeOf(mpFirst))});
    auto xClick = Container(u"ParallelTimeContainer");
    auto xTiming = Container(u"ParallelTimeContainer");
    xTiming->appendChild(xRandom);
    xClick->appendChild(NodeRef(xTiming, orv::QUERY));
    const auto xSequenceNode = MainSequenceNode();
    xSequenceNode->appendChild(NodeRef(xClick, orv::QUERY));
    // Lets the sequence read the new group before the counter is attached, so that the counter
    // starts from a quiet state.
    Wait(500);
    ASSERT_EQ(1, pSequence->getCount());
    ChangeCounter aCounter;
    pSequence->addListener(&aCounter);
    const rtl::Reference<ChangeBases> xBases = new ChangeBases;
    orv::Reference<com::tav::quor::util::XChangesNotifier>(xSequenceNode, orv::QUERY_THROW)
        ->addChangesListener(xBases.get());

    xRandom->setBegin(orv::Any(0.25));
    // The listener sits on the sequence's node, two groups above the random node. The notice must
    // name the random node as its base and not one of the groups it came through, and it must come
    // once.
    ASSERT_EQ(xBases->maBases.size(), 1u) << "the sequence's node heard the random node";
    EXPECT_EQ(xBases->maBases[0], orv::Reference<orv::XInterface>(xRandom, orv::QUERY));
    Wait(499);
    EXPECT_EQ(0, aCounter.nChanges);
    Wait(1);
    EXPECT_EQ(1, aCounter.nChanges) << "read back 500 ms after the change";
    EXPECT_EQ(orv::Any(0.25), pSequence->effectAt(0)->getNode()->getBegin());

    // out of its container it is heard no more
    xTiming->removeChild(xRandom);
    // Taking the node out is a change of the timing group and may be reported itself. The number
    // is therefore noted after the removal and before the next change.
    const std::size_t nHeard = xBases->maBases.size();
    xRandom->setBegin(orv::Any(0.5));
    EXPECT_EQ(xBases->maBases.size(), nHeard);
    pSequence->removeListener(&aCounter);
}

// Moves two effects from the main sequence to a sequence started by the second object and then
// takes them out of it again. The first move creates that sequence and the last leaving effect
// removes it.
TEST_F(SequenceEditing, AnEffectMovedToATriggerShapeStartsWithAClickOnIt)
{
    mpTrigger = mpSecond;
    const auto pSequence = mpPage->getMainSequence();
    const auto pA = Named(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0), "A");
    const auto pB = Named(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0), "B");
    const auto pC = Named(NewEffect(mpFirst, animations::EffectNodeType::WITH_PREVIOUS, 1.0), "C");
    for (const auto& p : {pA, pB, pC})
        pSequence->appendEffect(p);
    ChangeCounter aCounter;
    pSequence->addListener(&aCounter);

    // the first move to the shape makes its sequence, after the main one in the timing root
    EXPECT_TRUE(pSequence->moveEffectToTrigger(pB, ShapeOf(mpSecond)));
    EXPECT_TRUE(pSequence->moveEffectToTrigger(pC, ShapeOf(mpSecond)));
    // C is already in the shape's sequence, so the call reports that nothing moved.
    EXPECT_FALSE(pSequence->moveEffectToTrigger(pC, ShapeOf(mpSecond)));
    ASSERT_EQ(1u, pSequence->getInteractiveSequenceList().size());
    const auto pInteractive = pSequence->getInteractiveSequenceList().front();
    EXPECT_EQ(pInteractive.get(), pB->getEffectSequence());
    // Asking for the root writes both moves in a single rebuild, hence the counter's 1 below. The
    // interactive sequence stands behind the main one, at index 1.
    const auto aRootChildren = Children(pSequence->getRootNode());
    ASSERT_EQ(2u, aRootChildren.size());
    EXPECT_EQ(animations::EffectNodeType::INTERACTIVE_SEQUENCE, qd::GetNodeType(aRootChildren[1]));
    EXPECT_EQ("next[0{A}]", Layout(MainSequenceNode()));
    EXPECT_EQ("click[0{B C}]", Layout(pInteractive->getSequenceRoot()));
    EXPECT_EQ(1, aCounter.nChanges);

    // the effects are counted main sequence first
    EXPECT_EQ(pB, pSequence->effectAt(1));
    // Index 0 is A in the main sequence. The interactive effects go on counting from there with B
    // at 1 and C at 2, so an index is good for the whole page and not for one sequence.
    EXPECT_EQ(pC, pSequence->effectAt(2));
    EXPECT_FALSE(pSequence->effectAt(3));
    EXPECT_EQ(2, pSequence->indexOfEffect(pC));
    EXPECT_EQ(pC, pSequence->findEffect(pC->getNode()));

    // read back, the sequence finds its trigger in its click groups
    {
        qd::MainSequence aRead(pSequence->getRootNode());
        ASSERT_EQ(1u, aRead.getInteractiveSequenceList().size());
        EXPECT_EQ(ShapeOf(mpSecond), aRead.getInteractiveSequenceList().front()->GetTriggerShape());
        EXPECT_EQ(2, aRead.getInteractiveSequenceList().front()->getCount());
    }

    // back to the main sequence: the emptied interactive sequence leaves the tree
    EXPECT_TRUE(pSequence->moveEffectToTrigger(pB, {}));
    pInteractive->removeEffect(pC);
    EXPECT_EQ(1u, Children(pSequence->getRootNode()).size());
    EXPECT_TRUE(pSequence->getInteractiveSequenceList().empty());
    EXPECT_EQ("next[0{A}] next[0{B}]", Layout(MainSequenceNode()));
    pSequence->removeListener(&aCounter);
}

// The undo actions of a page's animations and transition, on a page of a presentation.
class AnimationUndo : public SequenceEditing
{
protected:
    // The base set-up has made a page in the plain model. The pointers to the page and the objects
    // are then replaced by those of a presentation's first slide, so the inherited helpers work on
    // the slide.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SequenceEditing::SetUp());
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
        mpDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        mpDoc->CreateFirstPages();
        mpPage = mpDoc->GetQdPage(0, PK_STANDARD);
        mpFirst = AddObject();
        mpSecond = AddObject();
    }
    void TearDown() override
    {
        // The document holds the page, its sequence and its nodes, so it has to go before the base
        // class takes the animation services away, and the named effects before both.
        maNames.clear();
        mpDoc.reset();
        SequenceEditing::TearDown();
    }
    // The effects of the page's main sequence by name, as a fresh read of its tree finds them.
    std::string PageEffects()
    {
        // Tested before the tree is asked for, because getAnimationNode() would make the missing
        // tree and the answer could never be "no tree".
        if (!mpPage->hasAnimationNode())
            return "no tree";
        qd::MainSequence aRead(mpPage->getAnimationNode());
        return Names(aRead);
    }

    std::unique_ptr<QdDrawDocument> mpDoc;
};

TEST_F(AnimationUndo, UndoAndRedoOfAnEditGiveTheTreesOfBeforeAndOfTheFirstUndo)
{
    ASSERT_FALSE(mpPage->hasAnimationNode());
    // The action is made before the edit: its constructor is where the state to return to is
    // taken, here a page without a tree.
    qd::UndoAnimation aFromNothing(mpDoc.get(), mpPage);
    EXPECT_EQ(OUString(u"Custom animation"), aFromNothing.GetComment());
    const auto pA = Named(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0), "A");
    mpPage->getMainSequence()->appendEffect(pA);
    ASSERT_EQ("A", PageEffects());

    qd::UndoAnimation aAddB(mpDoc.get(), mpPage);
    const auto pB = Named(NewEffect(mpSecond, animations::EffectNodeType::ON_CLICK, 1.0), "B");
    mpPage->getMainSequence()->appendEffect(pB);
    ASSERT_EQ("AB", PageEffects());

    // each restore installs a copy of its own: the names follow the nodes' places, not identity
    const auto names = [&]
    {
        // The restored nodes are copies, so Name() would answer "?" for them. Letters are given by
        // target instead, small ones to keep them apart from the names: "a" for an effect on the
        // first object, "b" for one on another.
        std::string aRet;
        qd::MainSequence aRead(mpPage->getAnimationNode());
        for (const auto& pEffect : aRead.getSequence())
        {
            EXPECT_NE(pA->getNode(), pEffect->getNode());
            aRet += pEffect->getTargetShape() == ShapeOf(mpFirst) ? "a" : "b";
        }
        return aRet;
    };
    std::vector<NodeRef> aRoots;
    // Two rounds, because an action that installed its stored tree itself would hand out the same
    // nodes the second time, with the edits made to them meanwhile. The roots of equal steps, 0
    // and 2 as well as 1 and 3, must therefore differ.
    for (int i = 0; i < 2; ++i)
    {
        aAddB.Undo();
        EXPECT_EQ("a", names());
        aRoots.push_back(mpPage->getAnimationNode());
        aAddB.Redo();
        EXPECT_EQ("ab", names());
        aRoots.push_back(mpPage->getAnimationNode());
    }
    EXPECT_NE(aRoots[0], aRoots[2]);
    EXPECT_NE(aRoots[1], aRoots[3]);

    // the page had no tree: undo takes it away, redo gives back the one of the first undo
    aAddB.Undo();
    aFromNothing.Undo();
    EXPECT_EQ("no tree", PageEffects());
    // Redo restores what the page had when this action was first undone, which is the tree with A
    // alone, since B's action had been undone before it.
    aFromNothing.Redo();
    EXPECT_EQ("a", names());

    // effects added after an undo to no tree make a new one
    aFromNothing.Undo();
    // After the undo the page has no root. The sequence must make a new one for the effect and not
    // write into the tree that was taken away.
    mpPage->getMainSequence()->appendEffect(
        Named(NewEffect(mpSecond, animations::EffectNodeType::ON_CLICK, 1.0), "C"));
    EXPECT_EQ("C", PageEffects());
}

// The action finds its effect by its place in the sequence, as the nodes may have been replaced by
// other undo actions in between. An ordinary effect stands before the moving one, so that place is
// not the first.
TEST_F(AnimationUndo, AnEffectsMotionPathComesBackAndAnEffectNoLongerThereIsLeftAlone)
{
    const auto pSequence = mpPage->getMainSequence();
    pSequence->appendEffect(NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0));
    const auto pMoving = NewEffect(mpFirst, animations::EffectNodeType::ON_CLICK, 1.0);
    orv::Reference<animations::XAnimateMotion> xMotion(Node(u"AnimateMotion"), orv::QUERY_THROW);
    xMotion->setPath(orv::Any(OUString(u"M 0 0 L 1 1")));
    orv::Reference<animations::XTimeContainer>(pMoving->getNode(), orv::QUERY_THROW)
        ->appendChild(NodeRef(xMotion, orv::QUERY));
    pSequence->appendEffect(pMoving);

    qd::UndoAnimationPath aAction(mpDoc.get(), mpPage, pMoving->getNode());
    EXPECT_EQ(OUString(u"Motion path"), aAction.GetComment());
    pMoving->setPath(u"M 0 0 L 0.5 0");
    aAction.Undo();
    EXPECT_EQ(OUString(u"M 0 0 L 1 1"), pMoving->getPath());
    // Redo must give the path that stood there at the undo, "M 0 0 L 0.5 0". The path set here
    // lies between undo and redo and belongs to neither state.
    pMoving->setPath(u"M 0 0 L 0 0.25"); // an edit after the undo is not what redo gives
    aAction.Redo();
    EXPECT_EQ(OUString(u"M 0 0 L 0.5 0"), pMoving->getPath());

    // the effect went: its place is empty and nothing changes
    pSequence->removeEffect(pMoving);
    // The sequence now has one effect and the action's place is the second. Undo and redo must
    // find nothing there and leave the held effect's path alone.
    aAction.Undo();
    aAction.Redo();
    EXPECT_EQ(OUString(u"M 0 0 L 0.5 0"), pMoving->getPath());
    // a node of no effect of the page gives an action that does nothing
    qd::UndoAnimationPath aNone(mpDoc.get(), mpPage, Node(u"ParallelTimeContainer"));
    aNone.Undo();
    EXPECT_EQ(1, pSequence->getCount());
}

TEST_F(AnimationUndo, ATransitionComesBackAsItWasAndRedoGivesTheOneOfBeforeTheFirstUndo)
{
    // The values of one slide transition and its sound, in the order in which text() prints them,
    // so that a row and its expected line can be laid side by side.
    struct Transition
    {
        sal_Int16 nType, nSubtype;
        bool bDirection;
        sal_Int32 nColor;
        double fDuration;
        const char16_t* pSound;
        bool bSound, bLoop, bStop;
    };
    const auto set = [&](const Transition& r)
    {
        mpPage->setTransitionType(r.nType);
        mpPage->setTransitionSubtype(r.nSubtype);
        mpPage->setTransitionDirection(r.bDirection);
        mpPage->setTransitionFadeColor(r.nColor);
        mpPage->setTransitionDuration(r.fDuration);
        mpPage->SetSoundFile(OUString(r.pSound));
        mpPage->SetSound(r.bSound);
        mpPage->SetLoopSound(r.bLoop);
        mpPage->SetStopSound(r.bStop);
    };
    // The colour comes out as a decimal number: 0x102030 is 1056816. The last three digits are the
    // switches for sound, loop and stop, so "101" means sound on, no loop, stop on.
    const auto text = [&]
    {
        std::ostringstream aOut;
        aOut << mpPage->getTransitionType() << ' ' << mpPage->getTransitionSubtype() << ' '
             << mpPage->getTransitionDirection() << ' ' << mpPage->getTransitionFadeColor() << ' '
             << mpPage->getTransitionDuration() << ' ' << mpPage->GetSoundFile().toUtf8().view()
             << ' ' << mpPage->IsSoundOn() << mpPage->IsLoopSound() << mpPage->IsStopSound();
        return aOut.str();
    };
    set({37, 104, false, 0x102030, 1.5, u"a.wav", true, false, true});
    // Takes the first set of values as the old state. The second set is in force at the first undo
    // and becomes what redo gives; the third, set between undo and redo, must never come back.
    qd::UndoTransition aAction(mpDoc.get(), mpPage);
    EXPECT_EQ(OUString(u"Slide transition"), aAction.GetComment());
    set({3, 1, true, 0, 0.5, u"b.wav", false, true, false});
    aAction.Undo();
    EXPECT_EQ("37 104 0 1056816 1.5 a.wav 101", text());
    set({7, 2, true, 5, 3.0, u"", false, false, false});
    aAction.Redo();
    EXPECT_EQ("3 1 1 0 0.5 b.wav 010", text());
    aAction.Undo();
    EXPECT_EQ("37 104 0 1056816 1.5 a.wav 101", text());
    aAction.Redo();
    EXPECT_EQ("3 1 1 0 0.5 b.wav 010", text());
}
} // namespace

// Effects made from the module's presets, motion paths and text groups, checked in the tree.
class PresetEditing : public SequenceEditing
{
protected:
    // The order matters: the catalogues are filled while an office with the module's configuration
    // runs, that office is ended, and then the base set-up starts the one the test works with. The
    // catalogues belong to the process and stay filled for the tests after it.
    void SetUp() override
    {
        // the process's catalogue is loaded once, from the configuration the module installs
        {
            // The directory is removed at the end of the block, so whatever is needed from the
            // configuration has to be loaded before that.
            const quortest::TempDir aConfiguration("qd-pageanim");
            office::OfficeSetup aSetup;
            aSetup.components = {OUString(u"libanimcore.so")};
            aSetup.configuration = OUString::fromUtf8(
                quortest::OwnConfiguration(aConfiguration.path(), QD_DEFAULTS_DIR).string());
            const orv::Reference<orv::XComponentContext> xContext =
                office::createOfficeContext(aSetup);
            office::setProcessComponentContext(xContext);
            // An earlier test of the process may have made the catalogues without a
            // configuration: they are empty then, and are filled from this one.
            if (qd::CustomAnimationPresets& rPresets = qd::CustomAnimationPresets::GetInstance();
                rPresets.GetEntrancePresets().empty())
                rPresets.LoadCatalogue();
            mpPresets = &qd::CustomAnimationPresets::GetInstance();
            if (qd::TransitionPresetList& rList = qd::TransitionPreset::GetTransitionPresetList();
                rList.empty())
                qd::TransitionPreset::LoadTransitionFiles(rList);
            if (qd::AnimationSchemes& rSchemes = qd::AnimationSchemes::GetInstance();
                rSchemes.GetCategories().empty())
                rSchemes.LoadCatalogue();
            // The process context is cleared before the office is disposed, so that nothing can
            // reach the disposed one between the two steps.
            office::setProcessComponentContext({});
            if (orv::Reference<com::tav::quor::lang::XComponent> x{xContext, orv::QUERY}; x.is())
                x->dispose();
        }
        // Without the presets the tests would fail later at an empty pointer; the check ends the
        // test here with a reason.
        ASSERT_TRUE(mpPresets->FindPresetById(u"lmx-entrance-fly-in"))
            << "the installed effect presets were not found";
        SequenceEditing::SetUp();
    }
    qd::CustomAnimationPresetPtr Preset(const char16_t* pId) const
    {
        return mpPresets->FindPresetById(pId);
    }
    // Returns an empty Any when the node has no entry of that name, so the callers test hasValue()
    // for a missing one.
    static orv::Any UserData(const NodeRef& xNode, const char16_t* pName)
    {
        for (const beans::NamedValue& r : xNode->getUserData())
            if (r.Name == pName)
                return r.Value;
        return {};
    }
    // Every effect of the sequence gets a name: the preset's last word and the paragraph.
    void NameAll()
    {
        maNames.clear();
        for (const auto& p : mpPage->getMainSequence()->getSequence())
        {
            const std::string aId(
                (p->getPresetSubType().isEmpty() ? p->getPresetId() : p->getPresetSubType())
                    .toUtf8()
                    .view());
            std::string aName = aId.substr(aId.rfind('-') + 1);
            if (p->getParagraph() >= 0)
                aName += std::to_string(p->getParagraph());
            else if (p->getTargetSubItem() == 1)
                aName += "F";
            maNames.emplace_back(p, aName);
        }
    }
    // The document saved as a package at the path: what the python3-odf script prints of it.
    static std::string SavedAndReadByOdfpy(QdDrawDocument& rDoc, const std::string& rPath,
                                           const char* pScript)
    {
        // EXPECT is used and not ASSERT, which cannot leave a function that returns a value. If
        // the save fails the script still runs and its own failure is reported too.
        EXPECT_TRUE(qdtest::SavePackage(rDoc, rPath));
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, rPath}, &aOut), 0)
            << "python3-odf could not read the document (install python3-odf): " << aOut;
        return aOut;
    }
    // The tree once the caller's rebuild has run.
    std::string NamedTree()
    {
        // The rebuild comes before the naming, since a rebuild can exchange or remove nodes and
        // names go by the node. Names from before are cleared, so an effect that left the sequence
        // but not the tree would show as "?".
        mpPage->getMainSequence()->requestRebuild();
        mpPage->getMainSequence()->getRootNode();
        NameAll();
        return Layout(MainSequenceNode());
    }

    const qd::CustomAnimationPresets* mpPresets = nullptr;
};

// Follows preset effects from their creation to a change of variant and of the whole preset. An
// exchange brings new nodes below the effect, but its start, target and length are kept unless the
// call gives a length of its own.
TEST_F(PresetEditing, AnEffectFromAPresetTakesItsNodeTargetAndLengthAndChangesItsVariant)
{
    const auto pSequence = mpPage->getMainSequence();
    const auto pFly = Preset(u"lmx-entrance-fly-in");
    const auto pFlyEffect = pSequence->appendPresetEffect(pFly, orv::Any(ShapeOf(mpFirst)));
    ASSERT_TRUE(pFlyEffect);
    EXPECT_EQ(OUString(u"from-left"), pFlyEffect->getPresetSubType());
    EXPECT_EQ(0.5, pFlyEffect->getDuration());
    EXPECT_EQ(0, pFlyEffect->getTargetSubItem());
    // the preset's own marks stay with the preset
    EXPECT_FALSE(UserData(pFlyEffect->getNode(), u"preset-property").hasValue());
    EXPECT_EQ(orv::Any(OUString(u"lmx-entrance-fly-in")),
              UserData(pFlyEffect->getNode(), u"preset-id"));
    // a text-only preset on a shape and any preset on a paragraph animate the text only
    const auto pUnderline = pSequence->appendPresetEffect(Preset(u"lmx-emphasis-reveal-underline"),
                                                          orv::Any(ShapeOf(mpSecond)), 2.0);
    // The length of 2.0 passed to the call replaces the preset's own.
    ASSERT_TRUE(pUnderline);
    EXPECT_EQ(2, pUnderline->getTargetSubItem());
    EXPECT_EQ(2.0, pUnderline->getDuration());
    EXPECT_FALSE(UserData(pUnderline->getNode(), u"text-only").hasValue());
    SetText(mpFirst, {u"one", u"two"});
    const auto pParagraph =
        pSequence->appendPresetEffect(Preset(u"lmx-entrance-fade-in"), Para(mpFirst, 1));
    ASSERT_TRUE(pParagraph);
    EXPECT_EQ(2, pParagraph->getTargetSubItem());
    for (const NodeRef& x : Children(pParagraph->getNode()))
        EXPECT_EQ(Para(mpFirst, 1),
                  orv::Reference<animations::XAnimate>(x, orv::QUERY_THROW)->getTarget());
    EXPECT_EQ("next[0{left}] next[0{underline}] next[0{in1}]", NamedTree());
    // no preset, no effect
    EXPECT_FALSE(pSequence->appendPresetEffect({}, orv::Any(ShapeOf(mpFirst))));

    // another variant: a new node with the effect's start, target and length
    const NodeRef xOld = pFlyEffect->getNode();
    // Changed before the variant, so that the 2.0 found afterwards can only be the effect's own
    // length and not the preset's 0.5.
    pFlyEffect->setDuration(2.0);
    mpPresets->ChangePresetVariant(pFlyEffect, u"from-bottom");
    EXPECT_NE(xOld, pFlyEffect->getNode());
    EXPECT_EQ(OUString(u"from-bottom"), pFlyEffect->getPresetSubType());
    EXPECT_EQ(2.0, pFlyEffect->getDuration());
    pSequence->rebuildNodes();
    EXPECT_EQ("next[0{bottom}] next[0{underline}] next[0{in1}]", NamedTree());
    // the same variant, or one the preset lacks, leaves the node
    mpPresets->ChangePresetVariant(pFlyEffect, u"from-bottom");
    // An unknown variant must not leave the effect without a node or with an empty one: it stays
    // on the variant it has.
    mpPresets->ChangePresetVariant(pFlyEffect, u"sideways");
    EXPECT_EQ(OUString(u"from-bottom"), pFlyEffect->getPresetSubType());
    // another preset, here with its own length
    pSequence->replacePreset(pUnderline, Preset(u"lmx-entrance-wipe"), u"from-top", 1.0);
    EXPECT_EQ(OUString(u"lmx-entrance-wipe"), pUnderline->getPresetId());
    EXPECT_EQ(1.0, pUnderline->getDuration());
    EXPECT_EQ("next[0{bottom}] next[0{top}] next[0{in1}]", NamedTree());
    ExpectReadBackAs("bottomtopin1");
}

TEST_F(PresetEditing, AMotionPathFollowsTheDrawnPathInFractionsOfThePageAroundItsShape)
{
    // The path is written in fractions of the page, so the size has to be known first: 20000 wide
    // and 10000 high. The shape runs from 1000 to 3000 both ways, which puts its centre, the
    // origin of the path, at (2000, 2000).
    mpPage->SetSize(Size(20000, 10000));
    mpFirst->SetLogicRect(Rectangle(Point(1000, 1000), Point(3000, 3000)));
    // from the shape's centre a quarter of the page to the right, then a curve down
    Polygon aPolygon;
    aPolygon.Insert(POLY_APPEND, Point(2000, 2000));
    aPolygon.Insert(POLY_APPEND, Point(7000, 2000));
    aPolygon.Insert(POLY_APPEND, Point(8000, 2000), POLY_CONTROL);
    aPolygon.Insert(POLY_APPEND, Point(9000, 3000), POLY_CONTROL);
    aPolygon.Insert(POLY_APPEND, Point(9000, 4500));
    const QdrPathObj aDrawn(OBJ_PLIN, PolyPolygon(aPolygon));
    const auto pSequence = mpPage->getMainSequence();
    const auto pEffect = pSequence->appendMotionPathEffect(aDrawn, orv::Any(ShapeOf(mpFirst)), 0);
    ASSERT_TRUE(pEffect);
    // The line goes 5000 right, 5000/20000 = 0.25. The curve counts from its start at (7000,
    // 2000): the first control point is 1000 right, 0.05; the second 2000 right and 1000 down, 0.1
    // and 1000/10000 = 0.1; the end 2000 right and 2500 down, 0.1 and 0.25.
    EXPECT_EQ("m 0 0 l 0.25 0 c 0.05 0 0.1 0.1 0.1 0.25",
              std::string(pEffect->getPath().toUtf8().view()));
    EXPECT_EQ(2.0, pEffect->getDuration());
    EXPECT_EQ(4, pEffect->getPresetClass());
    EXPECT_EQ(animations::EffectNodeType::ON_CLICK, pEffect->getNodeType());
    EXPECT_EQ(0.5, pEffect->getAcceleration());
    EXPECT_EQ(0.5, pEffect->getDeceleration());
    EXPECT_EQ(3, pEffect->getFill());
    EXPECT_TRUE(pEffect->getPresetId().isEmpty());
    maNames.emplace_back(pEffect, "M");
    EXPECT_EQ("next[0{M}]", Tree());

    // shown again as a path object where it was drawn, also after the shape moved
    std::unique_ptr<QdrPathObj> pShown(pEffect->createPathObject());
    EXPECT_EQ(OBJ_PATHLINE, pShown->GetObjIdentifier());
    EXPECT_EQ(PolyPolygon(aPolygon), pShown->GetPathPoly());
    mpFirst->SetLogicRect(Rectangle(Point(0, 0), Point(2000, 2000)));
    pEffect->updatePathObjectFromPath(*pShown);
    // The shape's centre is now (1000, 1000), so the path object starts there. The path itself is
    // unchanged, as it is stored relative to the shape.
    EXPECT_EQ(Point(1000, 1000), pShown->GetPathPoly()[0][0]);
    // a path that cannot be read shows nothing
    pEffect->setPath(u"M 0 0 A 1 1 0 0 1 2 2");
    pEffect->updatePathObjectFromPath(*pShown);
    EXPECT_EQ(0, pShown->GetPathPoly().Count());
}

// Splits one effect into one per paragraph and then changes the options of the group one by one.
// The options rewrite the starts and the order of the effects; they are not stored anywhere else,
// so findTextGroup() has to work them out from the effects again.
TEST_F(PresetEditing, ATextGroupMakesOneEffectPerParagraphAndItsOptionsRewriteThem)
{
    Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
    for (const auto& [pText, nDepth] :
         {std::pair{u"one", 0}, std::pair{u"one and a half", 1}, std::pair{u"two", 0}})
        aOutliner.Insert(pText, EE_PARA_ALL, sal_Int16(nDepth));
    mpFirst->SetOutlinerParaObject(aOutliner.CreateParaObject());
    const auto pSequence = mpPage->getMainSequence();
    const auto pEffect =
        pSequence->appendPresetEffect(Preset(u"lmx-entrance-fade-in"), orv::Any(ShapeOf(mpFirst)));
    ASSERT_TRUE(pEffect);
    const auto pOther =
        pSequence->appendPresetEffect(Preset(u"lmx-entrance-appear"), orv::Any(ShapeOf(mpSecond)));

    // level 0 paragraphs start by click, the deeper one with the paragraph before it
    const auto pGroup = pSequence->createTextGroup(pEffect, 1, -1.0, false, false, false);
    ASSERT_TRUE(pGroup);
    EXPECT_EQ(0, pGroup->getGroupId());
    EXPECT_EQ(nullptr, pEffect->getEffectSequence());
    EXPECT_EQ(3u, pGroup->getEffects().size());
    EXPECT_EQ("next[0{in0 in1}] next[0{in2}] next[0{appear}]", NamedTree());
    const auto aDepths = [&]
    {
        std::string a;
        for (const auto& p : pGroup->getEffects())
            a += std::to_string(p->getParaDepth());
        return a;
    };
    EXPECT_EQ("010", aDepths());
    // read back from the effects alone, the group has the same options
    const auto pRead = pSequence->findTextGroup(0);
    ASSERT_TRUE(pRead);
    EXPECT_EQ(1, pRead->getTextGrouping());
    EXPECT_FALSE(pRead->getAnimateForm());
    EXPECT_FALSE(pRead->getTextReverse());
    EXPECT_EQ(-1.0, pRead->getTextGroupingAuto());
    EXPECT_EQ(ShapeOf(mpFirst), pRead->getTarget());

    // The order becomes 2, 1, 0. Paragraph 2 is of level 0 and waits for a click, 1 is deeper and
    // goes with it, and 0 waits for the next click.
    pSequence->setTextReverse(pRead, true);
    EXPECT_EQ("next[0{in2 in1}] next[0{in0}] next[0{appear}]", NamedTree());
    EXPECT_TRUE(pSequence->findTextGroup(0)->getTextReverse());
    pSequence->setTextReverse(pSequence->findTextGroup(0), false);
    EXPECT_EQ("next[0{in0 in1}] next[0{in2}] next[0{appear}]", NamedTree());

    // each paragraph after the one before, half a second later
    pSequence->setTextGroupingAuto(pSequence->findTextGroup(0), 0.5);
    // The first paragraph no longer waits for a click, so the group begins at 0. The third starts
    // at 1.5, which is the one second that the fade lasts and the half second of the option.
    EXPECT_EQ("0[0{in0 in1} 1.5{in2}] next[0{appear}]", NamedTree());
    EXPECT_EQ(0.5, pSequence->findTextGroup(0)->getTextGroupingAuto());
    EXPECT_EQ(1, pSequence->findTextGroup(0)->getTextGrouping());

    // all paragraphs at once, one click
    pSequence->setTextGroupingAuto(pSequence->findTextGroup(0), -1.0);
    // Grouping 0 puts the whole text on one click. The automatic start is switched off first, so
    // that the group waits for that click again.
    pSequence->setTextGrouping(pSequence->findTextGroup(0), 0);
    EXPECT_EQ("next[0{in0 in1 in2}] next[0{appear}]", NamedTree());

    // the form gets an effect of its own before the text
    pSequence->setAnimateForm(pSequence->findTextGroup(0), true);
    // The form's effect comes first and takes the click, and the paragraphs go with it. It is
    // counted as a member of the group, hence 4 effects.
    EXPECT_EQ("next[0{inF in0 in1 in2}] next[0{appear}]", NamedTree());
    EXPECT_TRUE(pSequence->findTextGroup(0)->getAnimateForm());
    EXPECT_EQ(4u, pSequence->findTextGroup(0)->getEffects().size());

    // a second group takes the next free id; the first one's id is free again when it goes
    const auto pSecondGroup = pSequence->createTextGroup(pOther, 0, -1.0, false, false, false);
    EXPECT_EQ(1, pSecondGroup->getGroupId());

    // a new paragraph is animated like the group's last one
    mpPage->getMainSequence()->InsertParagraphTarget(Para(mpFirst, 1));
    EXPECT_EQ("next[0{inF in0 in2 in3 in1}] next[0{appear0}]", NamedTree());
    EXPECT_EQ(5u, pSequence->findTextGroup(0)->getEffects().size());

    // back to the shape as a whole: the paragraphs' effects go, the form's stays
    pSequence->setTextGrouping(pSequence->findTextGroup(0), -1);
    // The first 12 characters are the first click group, "next[0{inF}]". The second group's
    // effect, which follows, is not the matter here.
    EXPECT_EQ("next[0{inF}]", NamedTree().substr(0, 12));
    const auto pLeft = pSequence->findTextGroup(0);
    ASSERT_TRUE(pLeft);
    EXPECT_EQ(1u, pLeft->getEffects().size());
}

// A random node keeps a class number and a target instead of fixed children, and makes its
// children from a preset of the class when they are asked for. The checks must hold for whichever
// preset is picked.
TEST_F(PresetEditing, ARandomNodeStandsForAPresetOfItsClassAimedAtItsTarget)
{
    const NodeRef xNode = qd::CreateRandomAnimationNode(1);
    ASSERT_TRUE(xNode.is());
    EXPECT_EQ(animations::AnimationNodeType::PAR, xNode->getType());
    const orv::Reference<com::tav::quor::lang::XServiceInfo> xInfo(xNode, orv::QUERY_THROW);
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.comp.qd.RandomAnimationNode"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.animations.ParallelTimeContainer"));
    const orv::Reference<com::tav::quor::lang::XInitialization> xInit(xNode, orv::QUERY_THROW);

    // one class number, shape or paragraph; anything else is refused and changes nothing
    const ShapeRef xShape = ShapeOf(mpFirst);
    const struct
    {
        const char* pName;
        orv::Sequence<orv::Any> aArguments;
        bool bAccepted;
    } aCases[] = {
        {"shape", {orv::Any(xShape)}, true},
        {"paragraph", {Para(mpFirst, 0)}, true},
        {"nothing", {}, false},
        {"two", {orv::Any(xShape), orv::Any(xShape)}, false},
        {"text", {orv::Any(OUString(u"shape"))}, false},
        {"32-bit class", {orv::Any(sal_Int32(2))}, false},
        {"no shape", {orv::Any(ShapeRef())}, false},
    };
    for (const auto& r : aCases)
    {
        // Starts as true in each case and is cleared by the exception alone, so the flag says
        // whether initialize() took the arguments.
        bool bAccepted = true;
        try
        {
            xInit->initialize(r.aArguments);
        }
        catch (const com::tav::quor::lang::IllegalArgumentException&)
        {
            bAccepted = false;
        }
        EXPECT_EQ(r.bAccepted, bAccepted) << r.pName;
    }
    // each look at the children shows those of an entrance preset, aimed at the last target
    xInit->initialize({orv::Any(xShape)});
    for (int n = 0; n < 4; ++n)
    {
        const auto aChildren = Children(xNode);
        ASSERT_FALSE(aChildren.empty());
        // an entrance makes its target visible first
        const orv::Reference<animations::XAnimate> xFirst(aChildren[0], orv::QUERY_THROW);
        EXPECT_EQ(OUString(u"Visibility"), xFirst->getAttributeName());
        for (const NodeRef& x : aChildren)
        {
            if (const orv::Reference<animations::XAnimate> xAnimate{x, orv::QUERY}; xAnimate.is())
            {
                EXPECT_EQ(orv::Any(xShape), xAnimate->getTarget());
            }
        }
    }
    // a class without presets has no children
    xInit->initialize({orv::Any(sal_Int16(0))});
    EXPECT_TRUE(Children(xNode).empty());

    // an effect over the node aims it at the effect's target; a copy has no container
    const auto xOther = qd::CreateRandomAnimationNode(2);
    qd::SetNodeType(xOther, animations::EffectNodeType::ON_CLICK);
    xOther->setBegin(orv::Any(0.5));
    Container(u"ParallelTimeContainer")->appendChild(xOther);
    qd::CustomAnimationEffect aEffect(xOther);
    // The effect cannot set the target on children that are made anew at each look. It has to hand
    // it to the node, and the children asked for afterwards show whether that happened.
    aEffect.setTarget(orv::Any(ShapeOf(mpSecond)));
    const auto aExit = Children(xOther);
    ASSERT_FALSE(aExit.empty());
    EXPECT_EQ(orv::Any(ShapeOf(mpSecond)),
              orv::Reference<animations::XAnimate>(aExit[0], orv::QUERY_THROW)->getTarget());
    const NodeRef xCopy(
        orv::Reference<com::tav::quor::util::XCloneable>(xOther, orv::QUERY_THROW)->createClone(),
        orv::QUERY_THROW);
    EXPECT_FALSE(xCopy->getParent().is());
    EXPECT_EQ(orv::Any(0.5), xCopy->getBegin());
    EXPECT_EQ(animations::EffectNodeType::ON_CLICK, qd::GetNodeType(xCopy));
    EXPECT_EQ(
        orv::Any(ShapeOf(mpSecond)),
        orv::Reference<animations::XAnimate>(Children(xCopy).at(0), orv::QUERY_THROW)->getTarget());
}

// A text group in a saved presentation: python3-odf finds each effect's group and paragraph, a
// load gives the same group back; an iterated paragraph effect lasts over its letters.
TEST_F(PresetEditing, ATextGroupIsSavedWithItsGroupIdsAndLoadedAsTheSameGroup)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    QdPage* pPage = aDoc.GetQdPage(0, PK_STANDARD);
    // The slide comes with placeholder objects. They are removed so that the frame found in the
    // saved file is the one inserted below.
    while (pPage->GetObjCount())
        delete pPage->RemoveObject(0);
    auto* pObj = new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Size(8000, 3000)));
    pPage->InsertObject(pObj);
    // The lengths matter for the counts below: the paragraphs have 16, 6 and 5 characters with
    // spaces, 27 together, and the first has three words.
    SetText(pObj, {u"first words here", u"second", u"third"});
    const ShapeRef xShape = ShapeOf(pObj);

    // text steps: paragraphs, the first paragraph's words, letters
    const struct
    {
        orv::Any aTarget;
        sal_Int16 nIterateType;
        sal_Int32 nSteps;
    } aSteps[] = {
        {orv::Any(xShape), 0, 3},
        {orv::Any(xShape), 1, 3},
        {orv::Any(xShape), 2, 27},
        {orv::Any(animations::ParagraphTarget(xShape, 2)), 2, 5},
        {orv::Any(animations::ParagraphTarget(xShape, 1)), 0, 1},
        {orv::Any(animations::ParagraphTarget(xShape, 7)), 2, 0}, // no such paragraph
        {orv::Any(OUString(u"frame")), 0, 0},                     // no shape
    };
    // Type 0 counts paragraphs, so a single paragraph counts 1. Type 1 counts the words of the
    // first paragraph, 3. Type 2 counts letters: 27 for the shape and 5 for "third". A paragraph
    // number past the end and a value that is no shape give 0 and no error.
    for (const auto& r : aSteps)
        EXPECT_EQ(r.nSteps, qd::CustomAnimationEffect::countSubItems(r.aTarget, r.nIterateType))
            << r.nIterateType << " " << r.nSteps;

    const auto pSequence = pPage->getMainSequence();
    const auto pEffect =
        pSequence->appendPresetEffect(Preset(u"lmx-entrance-fade-in"), orv::Any(xShape));
    ASSERT_TRUE(pEffect);
    // the form first, the paragraphs all with it
    const auto pGroup = pSequence->createTextGroup(pEffect, 0, -1.0, true, false, false);
    ASSERT_EQ(4u, pGroup->getEffects().size());
    const auto pLast = pGroup->getEffects().back();
    pLast->setIterateType(2);
    pLast->setIterateInterval(0.1);
    // Five letters have four gaps of 0.1 between their starts, so the last letter begins at 0.4
    // and the whole takes 1.4. The plain duration stays at 1.0.
    EXPECT_DOUBLE_EQ(1.0 + 4 * 0.1, pLast->getAbsoluteDuration());
    pSequence->requestRebuild();

    const quortest::TempDir aDir("qd-textgroup");
    const std::string aPath = aDir.file("grouped.odp");
    EXPECT_EQ(SavedAndReadByOdfpy(aDoc, aPath, R"(
import sys
from odf.opendocument import load
from odf import anim, draw, teletype, text
from odf.namespaces import PRESENTATIONNS, SMILNS, XMLNS
doc = load(sys.argv[1])
texts = {}
for p in doc.getElementsByType(text.P):
    texts[p.attributes.get((XMLNS, 'id'))] = teletype.extractText(p)
for f in doc.getElementsByType(draw.Frame):
    texts[f.attributes.get((XMLNS, 'id'))] = 'frame'
for e in doc.getElementsByType(anim.Par) + doc.getElementsByType(anim.Iterate):
    a = e.attributes
    if (PRESENTATIONNS, 'preset-id') not in a:
        continue
    target = a.get((SMILNS, 'targetElement'))
    if target is None:
        target = [c for c in e.childNodes if c.nodeType == 1][0].attributes.get((SMILNS, 'targetElement'))
    print(e.qname[1], a.get((PRESENTATIONNS, 'node-type')), a.get((PRESENTATIONNS, 'group-id')), texts.get(target))
)"),
              "par on-click 0 frame\n"
              "par with-previous 0 first words here\n"
              "par with-previous 0 second\n"
              "iterate with-previous 0 third\n");

    QdDrawDocument aLoaded(DOCUMENT_TYPE_IMPRESS);
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aPath, nError)) << nError;
    // The group is looked up by its id in the loaded document. Nothing but the saved effects can
    // have given it its options.
    const auto pRead = aLoaded.GetQdPage(0, PK_STANDARD)->getMainSequence()->findTextGroup(0);
    ASSERT_TRUE(pRead);
    EXPECT_TRUE(pRead->getAnimateForm());
    EXPECT_EQ(0, pRead->getTextGrouping());
    std::string aParagraphs;
    for (const auto& p : pRead->getEffects())
        aParagraphs += std::to_string(p->getParagraph()) + " ";
    // The form's effect has no paragraph and reads -1; it must come back first, as it was written.
    EXPECT_EQ("-1 0 1 2 ", aParagraphs);
    // The same 1.4 as before the save, so the iteration type, the interval and the text all came
    // back.
    EXPECT_DOUBLE_EQ(1.4, pRead->getEffects().back()->getAbsoluteDuration());
}

// The shape's presentation properties, as a script sets them: they are the main sequence's
// effect, which the package keeps.
TEST_F(PresetEditing, TheShapesPresentationPropertiesAreItsEffectInTheMainSequenceAndTheFile)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    const rtl::Reference<QdXBrevantDocument> xModel = new QdXBrevantDocument(&aDoc, false);
    // Emptying the slide makes the new rectangle the last and only object, and its effect the only
    // one in the sequence.
    QdPage* pPage = aDoc.GetQdPage(0, PK_STANDARD);
    while (pPage->GetObjCount())
        delete pPage->RemoveObject(0);
    auto* pObj = new QdrRectObj(Rectangle(Point(1000, 1000), Size(4000, 2000)));
    pPage->InsertObject(pObj);
    const ShapeRef xShape(new QvxShape(*pObj));
    new QdXShape(*QvxShape::getImplementation(xShape), xModel.get());
    const orv::Reference<beans::XPropertySet> xProps(xShape, orv::QUERY_THROW);

    // Setting the effect creates it; the speed and the dim colour that follow then change this one
    // effect. The count of 1 below shows that no property made a second one.
    xProps->setPropertyValue(u"Effect", orv::Any(presentation::AnimationEffect_MOVE_FROM_LEFT));
    xProps->setPropertyValue(u"Speed", orv::Any(presentation::AnimationSpeed_SLOW));
    xProps->setPropertyValue(u"DimColor", orv::Any(sal_Int32(0x123456)));
    const auto pSequence = pPage->getMainSequence();
    ASSERT_EQ(1, pSequence->getCount());
    const auto pEffect = pSequence->effectAt(0);
    EXPECT_EQ(OUString(u"lmx-entrance-fly-in"), pEffect->getPresetId());
    EXPECT_EQ(OUString(u"from-left"), pEffect->getPresetSubType());
    // Slow is written as a length of 2.0 seconds, and reading the speed turns the length back.
    EXPECT_EQ(2.0, pEffect->getDuration());
    EXPECT_TRUE(pEffect->hasAfterEffect());
    EXPECT_EQ(orv::Any(sal_Int32(0x123456)), pEffect->getDimColor());
    EXPECT_EQ(orv::Any(presentation::AnimationEffect_MOVE_FROM_LEFT),
              xProps->getPropertyValue(u"Effect"));
    EXPECT_EQ(orv::Any(presentation::AnimationSpeed_SLOW), xProps->getPropertyValue(u"Speed"));
    EXPECT_EQ(orv::Any(sal_Int32(0x123456)), xProps->getPropertyValue(u"DimColor"));
    // Never set by the test: a dim colour alone makes the shape count as dimmed.
    EXPECT_EQ(orv::Any(true), xProps->getPropertyValue(u"DimPrevious"));
    EXPECT_EQ(orv::Any(sal_Int32(0)), xProps->getPropertyValue(u"PresentationOrder"));

    QdDrawDocument aLoaded(DOCUMENT_TYPE_IMPRESS);
    ASSERT_TRUE(qdtest::SaveAndLoadPackage(aDoc, aLoaded));
    QdPage* pRead = aLoaded.GetQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pRead && pRead->GetObjCount() > 0);
    // The shape is taken as the topmost object of the loaded slide, as a load may add other
    // objects below it.
    const ShapeRef xRead(pRead->GetObj(pRead->GetObjCount() - 1)->getOrvShape(), orv::QUERY);
    EXPECT_EQ(7, qd::LegacyEffectBridge::ReadEffect(xRead));
    EXPECT_EQ(0, qd::LegacyEffectBridge::ReadSpeed(xRead));
    EXPECT_EQ(0x123456, qd::LegacyEffectBridge::ReadDimColor(xRead));

    xProps->setPropertyValue(u"Effect", orv::Any(presentation::AnimationEffect_NONE));
    EXPECT_EQ(0, pSequence->getCount()) << "no effect: the effect goes";
    // The model refers to the document on the stack and is disposed while that still exists.
    if (orv::Reference<lang::XComponent> x{static_cast<cppo::OWeakObject*>(xModel.get()),
                                           orv::QUERY};
        x.is())
        x->dispose();
}

// Hidden after the effect, dimmed at the next click, hidden at the next click: each after
// effect is a node of its own in the package, found again as its effect's setting.
TEST_F(PresetEditing, AfterEffectsAreSavedAsNodesNamingTheirEffectAndLoadedAsItsSettings)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    QdPage* pPage = aDoc.GetQdPage(0, PK_STANDARD);
    while (pPage->GetObjCount())
        delete pPage->RemoveObject(0);
    const auto pSequence = pPage->getMainSequence();
    struct Case
    {
        const char16_t* pText;
        std::optional<sal_Int32> oDim;
        bool bOnNext;
    };
    // A is hidden at its end, B gets a grey at the next click, and C, without a colour, is hidden
    // at the next click. An empty oDim therefore means hiding.
    const Case aCases[] = {{u"A", {}, false}, {u"B", 0x808080, true}, {u"C", {}, true}};
    for (const Case& r : aCases)
    {
        auto* pObj = new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Size(4000, 1000)));
        pPage->InsertObject(pObj);
        // The text is the shape's name for the script, which finds a frame by its id and prints
        // what is written in it.
        SetText(pObj, {r.pText});
        const auto pEffect =
            pSequence->appendPresetEffect(Preset(u"lmx-entrance-appear"), orv::Any(ShapeOf(pObj)));
        ASSERT_TRUE(pEffect);
        pEffect->setHasAfterEffect(true);
        if (r.oDim)
            pEffect->setDimColor(orv::Any(*r.oDim));
        pEffect->setAfterEffectOnNext(r.bOnNext);
    }
    // The settings were made after the effects had been appended, so a rebuild is asked for, and
    // the after-effect nodes come into the tree with it.
    pSequence->requestRebuild();

    const quortest::TempDir aDir("qd-aftereffects");
    const std::string aPath = aDir.file("after.odp");
    // per click group: the effects by their shapes' texts, each after effect with its master
    EXPECT_EQ(SavedAndReadByOdfpy(aDoc, aPath, R"(
import sys
from odf.opendocument import load
from odf import anim, draw, teletype
from odf.namespaces import PRESENTATIONNS, SMILNS, XMLNS
doc = load(sys.argv[1])
texts = {f.attributes.get((XMLNS, 'id')): teletype.extractText(f) for f in doc.getElementsByType(draw.Frame)}
def elements(e):
    return [c for c in e.childNodes if c.nodeType == 1]
def target(e):
    for n in [e] + elements(e):
        t = n.attributes.get((SMILNS, 'targetElement'))
        if t:
            return texts.get(t)
ids = {e.attributes.get((XMLNS, 'id')): target(e) for e in doc.getElementsByType(anim.Par)}
seq = [s for s in doc.getElementsByType(anim.Seq) if s.attributes.get((PRESENTATIONNS, 'node-type')) == 'main-sequence'][0]
for click in elements(seq):
    items = []
    for timing in elements(click):
        for n in elements(timing):
            a = n.attributes
            master = a.get((PRESENTATIONNS, 'master-element'))
            if master is None:
                items.append(target(n))
                continue
            begin = a.get((SMILNS, 'begin'))
            if begin == master + '.end':
                begin = 'end'
            items.append('%s(%s %s %s %s)' % (n.qname[1], ids.get(master), a.get((SMILNS, 'attributeName')), a.get((SMILNS, 'to')), begin))
    print(click.attributes.get((SMILNS, 'begin')), ' '.join(items))
)"),
              "next A set(A visibility hidden end)\n"
              "next B\n"
              "next C animateColor(B DimColor #808080 0s)\n"
              "next set(C visibility hidden 0s)\n");

    QdDrawDocument aLoaded(DOCUMENT_TYPE_IMPRESS);
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aPath, nError)) << nError;
    const auto pRead = aLoaded.GetQdPage(0, PK_STANDARD)->getMainSequence();
    // Six nodes lie in the saved groups, but three effects must come back: the nodes with a master
    // are settings of their effect and not effects themselves.
    ASSERT_EQ(3, pRead->getCount());
    for (sal_Int32 i = 0; i < 3; ++i)
    {
        const auto pEffect = pRead->effectAt(i);
        EXPECT_TRUE(pEffect->hasAfterEffect()) << i;
        EXPECT_EQ(aCases[i].bOnNext, pEffect->getAfterEffectOnNext()) << i;
        // For the hidden ones the expected value is an empty Any, not a zero colour, since a zero
        // would mean dimming to black.
        EXPECT_EQ(aCases[i].oDim ? orv::Any(*aCases[i].oDim) : orv::Any(), pEffect->getDimColor())
            << i;
    }
    // as loaded, the hiding of A waits for A's end
    const auto aFirstTiming = Children(Children(Children(pRead->getSequenceRoot())[0])[0]);
    ASSERT_EQ(2u, aFirstTiming.size());
    animations::Event aEvent;
    ASSERT_TRUE(aFirstTiming[1]->getBegin() >>= aEvent);
    EXPECT_EQ(animations::EventTrigger::END_EVENT, aEvent.Trigger);
    // The saved file names the effect by an id. After the load the event's source has to be the
    // effect's node itself, or the hiding would wait for something that never ends.
    EXPECT_EQ(orv::Any(pRead->effectAt(0)->getNode()), aEvent.Source);
}

// Needs no office and no document, as the tables of the bridge are looked up by number and text
// alone. Several rows of the table can fit one question, so the cases check that the first is
// taken.
TEST(LegacyEffects, NumbersAndPresetsFindTheirFirstRowAndSpeedsTheirDurations)
{
    const struct
    {
        sal_Int32 nEffect;
        const char16_t* pPresetId; // nullptr: no row
        const char16_t* pSubtype;
    } aToPreset[] = {
        {10, u"lmx-entrance-fly-in", u"from-bottom"}, // not row 19's slow fly-in
        {48, u"lmx-entrance-appear", u""},
        {73, u"lmx-exit-peek-out", u"from-top"},
        {47, u"lmx-entrance-fly-in", u"from-bottom-right"},
        {0, nullptr, nullptr},
        {88, nullptr, nullptr},
    };
    for (const auto& r : aToPreset)
    {
        // Made anew for each row, so that a text left from the row before cannot pass for an
        // answer. The texts are compared only where a row is expected.
        OUString aId, aSubtype;
        EXPECT_EQ(r.pPresetId != nullptr,
                  qd::LegacyEffectBridge::LegacyEffectToPreset(r.nEffect, aId, aSubtype))
            << r.nEffect;
        if (r.pPresetId)
        {
            EXPECT_EQ(OUString(r.pPresetId), aId) << r.nEffect;
            EXPECT_EQ(OUString(r.pSubtype), aSubtype) << r.nEffect;
        }
    }
    // An empty optional asks for the preset in any variant, and the first row gives 7 for the
    // fly-in. A given variant must fit, as "sideways" shows, but for some presets the row takes
    // whatever variant comes. An empty preset id is the number 0 and counts as found.
    const struct
    {
        const char16_t* pPresetId;
        std::optional<OUString> aSubtype;
        bool bFound;
        sal_Int32 nEffect;
    } aToEffect[] = {
        {u"lmx-entrance-fly-in", OUString(u"from-bottom"), true, 10},
        {u"lmx-entrance-magnify", OUString(u"anything"), true, 10},
        {u"lmx-entrance-zoom", OUString(u"in-slightly"), true, 6},
        {u"lmx-entrance-wedge", OUString(u"whatever"), true, 13},
        {u"lmx-entrance-fly-in", OUString(u"sideways"), false, 0},
        {u"lmx-entrance-fly-in", std::nullopt, true, 7},
        {u"", OUString(u"from-left"), true, 0},
        {u"lmx-entrance-unknown", std::nullopt, false, 0},
    };
    for (const auto& r : aToEffect)
    {
        // Starts at -1, so the expected 0 in the rows that are not found proves that the function
        // sets the number even when it returns false.
        sal_Int32 nEffect = -1;
        EXPECT_EQ(r.bFound,
                  qd::LegacyEffectBridge::PresetToLegacyEffect(r.pPresetId, r.aSubtype, nEffect))
            << OUString(r.pPresetId);
        EXPECT_EQ(r.nEffect, nEffect) << OUString(r.pPresetId);
    }
    for (const auto& [nSpeed, fDuration] :
         {std::pair{0, 2.0}, std::pair{1, 1.0}, std::pair{2, 0.5}, std::pair{7, 1.0}})
        EXPECT_EQ(fDuration, qd::LegacyEffectBridge::SpeedToDuration(nSpeed)) << nSpeed;
    for (const auto& [fDuration, nSpeed] :
         {std::pair{0.99, 2}, std::pair{1.0, 1}, std::pair{1.5, 1}, std::pair{1.51, 0}})
        EXPECT_EQ(nSpeed, qd::LegacyEffectBridge::DurationToSpeed(fDuration)) << fDuration;
}

// The older properties have no storage of their own. Each write changes the shape's effect in the
// main sequence and each read works the value out from it, so the tree is checked after the
// writes.
TEST_F(PresetEditing, TheOlderShapePropertiesAreReadFromAndWrittenToTheMainSequence)
{
    using Bridge = qd::LegacyEffectBridge;
    const ShapeRef xFirst = ShapeOf(mpFirst), xSecond = ShapeOf(mpSecond);
    EXPECT_EQ(0, Bridge::ReadEffect(xFirst));
    // The answers for a shape without an effect: number 0, place -1 and the medium speed, not an
    // error.
    EXPECT_EQ(-1, Bridge::ReadPresentationOrder(xFirst));
    EXPECT_EQ(1, Bridge::ReadSpeed(xFirst));

    Bridge::WriteEffect(xFirst, 10);
    EXPECT_EQ(10, Bridge::ReadEffect(xFirst));
    EXPECT_EQ("next[0{bottom}]", NamedTree());
    Bridge::WriteEffect(xFirst, 0); // no effect: the shape's effect goes
    EXPECT_EQ(0, Bridge::ReadEffect(xFirst));
    EXPECT_EQ("", NamedTree());
    Bridge::WriteEffect(xFirst, 9);
    EXPECT_EQ(9, Bridge::ReadEffect(xFirst));
    EXPECT_EQ("next[0{right}]", NamedTree());

    Bridge::WriteSpeed(xFirst, 0);
    EXPECT_EQ(0, Bridge::ReadSpeed(xFirst));
    EXPECT_EQ(2.0, mpPage->getMainSequence()->getSequence().front()->getDuration());

    // dimmed at the next effect, hidden after it, dimmed in light grey
    Bridge::WriteDimColor(xFirst, 0xFF0000);
    EXPECT_EQ(0xFF0000, Bridge::ReadDimColor(xFirst));
    EXPECT_TRUE(Bridge::ReadDimPrevious(xFirst));
    EXPECT_FALSE(Bridge::ReadDimHide(xFirst));
    Bridge::WriteDimHide(xFirst, true);
    EXPECT_TRUE(Bridge::ReadDimHide(xFirst));
    EXPECT_FALSE(Bridge::ReadDimPrevious(xFirst));
    EXPECT_EQ(0, Bridge::ReadDimColor(xFirst));
    Bridge::WriteDimPrevious(xFirst, true);
    // Switching the dimming on after the shape was hidden has no colour to go by, so a light grey
    // is put in. The dimming waits for the next click, and as no effect follows it gets a click
    // group of its own.
    EXPECT_EQ(0xC0C0C0, Bridge::ReadDimColor(xFirst));
    EXPECT_EQ("next[0{right}] next[0{~right}]", NamedTree());
    Bridge::WriteDimPrevious(xFirst, false);
    EXPECT_FALSE(Bridge::ReadDimPrevious(xFirst));
    EXPECT_EQ("next[0{right}]", NamedTree());

    // runs of effects on one shape move as one
    Bridge::WriteEffect(xSecond, 1);
    EXPECT_EQ(0, Bridge::ReadPresentationOrder(xFirst));
    EXPECT_EQ(1, Bridge::ReadPresentationOrder(xSecond));
    // The place counts shapes and not single effects. 0 brings the second shape to the front, and
    // 5, past the last place, puts it at the end, where it reads back as 1.
    Bridge::WritePresentationOrder(xSecond, 0);
    EXPECT_EQ("next[0{left}] next[0{right}]", NamedTree());
    Bridge::WritePresentationOrder(xSecond, 5);
    EXPECT_EQ("next[0{right}] next[0{left}]", NamedTree());
    EXPECT_EQ(1, Bridge::ReadPresentationOrder(xSecond));

    QdAnimationInfo aInfo;
    aInfo.maSoundFile = u"file:///sounds/applause.wav";
    aInfo.mbSoundOn = true;
    // The sound is taken from the record as a whole: with the switch on, the file goes to the
    // effect, and with it off the next call takes the sound away again, whatever the file says.
    Bridge::WriteSound(xFirst, &aInfo);
    EXPECT_EQ(OUString(u"file:///sounds/applause.wav"), Bridge::ReadSoundFile(xFirst));
    EXPECT_TRUE(Bridge::ReadSoundOn(xFirst));
    EXPECT_FALSE(Bridge::ReadSoundOn(xSecond));
    aInfo.mbSoundOn = false;
    Bridge::WriteSound(xFirst, &aInfo);
    EXPECT_FALSE(Bridge::ReadSoundOn(xFirst));
    ExpectReadBackAs("rightleft");

    // a member of a group is not animated through these properties
    auto* pGroup = new QdrObjGroup;
    auto* pMember = new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(500, 500)));
    // The member is put into the group's own list and the group into the page, so the member does
    // have a page but does not stand in it directly. All writes for it must pass without an
    // effect, which the count of 2 confirms.
    pGroup->GetSubList()->InsertObject(pMember);
    mpPage->InsertObject(pGroup);
    const ShapeRef xMember = ShapeOf(pMember);
    SetText(pMember, {u"member"});
    Bridge::WriteEffect(xMember, 10);
    Bridge::WriteTextEffect(xMember, 10);
    Bridge::WriteSpeed(xMember, 0);
    Bridge::WriteDimHide(xMember, true);
    EXPECT_EQ(0, Bridge::ReadEffect(xMember));
    EXPECT_EQ(2u, mpPage->getMainSequence()->getSequence().size());
}

// A text effect turns the shape's single effect into a text group: one effect for the form and one
// for each paragraph. The effect properties then speak about the form and the text effect
// properties about the paragraphs.
TEST_F(PresetEditing, AnOlderTextEffectAnimatesTheParagraphsAfterTheShapesForm)
{
    using Bridge = qd::LegacyEffectBridge;
    SetText(mpFirst, {u"one", u"two"});
    SetText(mpSecond, {u"three"});
    const ShapeRef xFirst = ShapeOf(mpFirst), xSecond = ShapeOf(mpSecond);
    // the shape's effect becomes its form's; the paragraphs fly in letter by letter, the first
    // with the form
    Bridge::WriteEffect(xFirst, 9);
    // The number 40 is a fly-in from the left letter by letter. It is read back as 7, the first
    // row for that preset, because the lookup goes by preset and variant and knows nothing of the
    // letters; those live on in the iterate type.
    Bridge::WriteTextEffect(xFirst, 40);
    EXPECT_EQ("next[0{rightF left0}] next[0{left1}]", NamedTree());
    EXPECT_EQ(9, Bridge::ReadEffect(xFirst));
    EXPECT_EQ(7, Bridge::ReadTextEffect(xFirst));
    const auto& pParagraph = mpPage->getMainSequence()->getSequence().back();
    EXPECT_EQ(2, pParagraph->getIterateType());
    EXPECT_EQ(0.5, pParagraph->getIterateInterval());

    // a shape without an effect gets a short lead-in for its background, which speed and the
    // effect reader pass over
    Bridge::WriteTextEffect(xSecond, 1);
    // The second shape had no effect, so the form gets an "appear" as a lead-in. ReadEffect gives
    // 0 for it, as a number would claim an effect that was never set.
    EXPECT_EQ("next[0{rightF left0}] next[0{left1}] next[0{appearF left0}]", NamedTree());
    EXPECT_EQ(0, Bridge::ReadEffect(xSecond));
    EXPECT_EQ(1, Bridge::ReadTextEffect(xSecond));
    EXPECT_EQ(0.5, mpPage->getMainSequence()->getSequence().back()->getDuration());
    Bridge::WriteSpeed(xSecond, 0);
    // A copy of the list: the three effects of the first shape come first, so index 3 is the
    // lead-in. It keeps its 0.1 when the speed is written, while the paragraph's effect goes to
    // 2.0.
    const auto aSequence = mpPage->getMainSequence()->getSequence();
    EXPECT_EQ(0.1, (*std::next(aSequence.begin(), 3))->getDuration());
    EXPECT_EQ(2.0, aSequence.back()->getDuration());
    EXPECT_EQ(0, Bridge::ReadSpeed(xSecond));
    // an effect number of no row, or a shape without text, changes nothing
    Bridge::WriteTextEffect(xSecond, 88);
    // The object is new and has no text, so there is no paragraph to animate. It must not get a
    // form effect on its own either, which keeps the count at 5.
    Bridge::WriteTextEffect(ShapeOf(AddObject()), 1);
    EXPECT_EQ(5u, mpPage->getMainSequence()->getSequence().size());
}

// A slide of a title and an outline of three paragraphs, the second one level deeper.
class SchemeEditing : public PresetEditing
{
protected:
    // The slide needs a filled title and outline, as a scheme tells them apart by their role and
    // the outline's paragraphs by their level. The presentation objects are also marked as no
    // longer empty, since they hold text now.
    void SetUp() override
    {
        PresetEditing::SetUp();
        mpDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        mpDoc->CreateFirstPages();
        mpSlide = mpDoc->GetQdPage(0, PK_STANDARD);
        mpSlide->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
        mpTitle = mpSlide->GetPresObj(PRESOBJ_TITLE);
        mpOutline = mpSlide->GetPresObj(PRESOBJ_OUTLINE);
        ASSERT_TRUE(mpTitle && mpOutline);
        Outliner aOutliner(&mpDoc->GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
        for (const auto& [pText, nDepth] :
             {std::pair{u"one", 0}, std::pair{u"one and a half", 1}, std::pair{u"two", 0}})
            aOutliner.Insert(pText, EE_PARA_ALL, sal_Int16(nDepth));
        mpOutline->SetOutlinerParaObject(aOutliner.CreateParaObject());
        mpOutline->SetEmptyPresObj(false);
        SetText(mpTitle, {u"Title"});
        mpTitle->SetEmptyPresObj(false);
    }
    // The slide's tree goes with the document, before the base classes take the animation services
    // away.
    void TearDown() override
    {
        mpDoc.reset();
        PresetEditing::TearDown();
    }
    // Asking for the root at the end writes the scheme's effects into the tree at once.
    // ASSERT_TRUE leaves this function alone, so the callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void Apply(const char16_t* pSchemeId)
    {
        const auto pScheme = qd::AnimationSchemes::GetInstance().FindScheme(pSchemeId);
        ASSERT_TRUE(pScheme) << OUString(pSchemeId);
        pScheme->ApplyTo(mpSlide);
        mpSlide->getMainSequence()->getRootNode();
    }
    // Each effect as its start, its length and its target: T the title, O the whole outline,
    // a number its paragraph.
    std::string Effects()
    {
        std::string a;
        for (const auto& p : mpSlide->getMainSequence()->getSequence())
        {
            std::ostringstream aOut;
            aOut << p->getNodeType() << "/" << p->getDuration() << "/";
            if (mpTitle && p->getTargetShape() == ShapeOf(mpTitle))
                aOut << "T";
            else if (p->getParagraph() >= 0)
                aOut << p->getParagraph();
            else
                aOut << "O";
            a += (a.empty() ? "" : " ") + aOut.str();
        }
        return a;
    }

    std::unique_ptr<QdDrawDocument> mpDoc;
    QdPage* mpSlide = nullptr;
    QdrObject* mpTitle = nullptr;
    QdrObject* mpOutline = nullptr;
};

TEST_F(SchemeEditing, ASchemeReplacesTheSlidesAnimationAndIsRecognisedInIt)
{
    EXPECT_EQ(32, qd::AnimationSchemes::SchemeIdToIndex(u"mr4v-thread-exit"));
    // An unknown id gives the number of schemes, 33, one past the last index. It is no negative
    // value, so a caller has to compare it with the count.
    EXPECT_EQ(33, qd::AnimationSchemes::SchemeIdToIndex(u"mr4v-no-such-scheme"));
    EXPECT_EQ(OUString(u"mr4v-appear"), qd::AnimationSchemes::SchemeIndexToId(0));
    const auto& rCategories = qd::AnimationSchemes::GetInstance().GetCategories();
    ASSERT_EQ(1u, rCategories.size());
    EXPECT_EQ(33u, rCategories.front()->maSchemes.size());
    EXPECT_EQ(OUString(u"Fade in All"),
              qd::AnimationSchemes::GetInstance().GetSchemeLabel(u"mr4v-fade-in-all"));

    // the slide's own effect, timing and sound go
    mpSlide->getMainSequence()->appendPresetEffect(Preset(u"lmx-entrance-appear"),
                                                   orv::Any(ShapeOf(mpTitle)));
    mpSlide->SetTime(5);
    mpSlide->SetPresChange(1);
    mpSlide->SetSound(true);
    mpSlide->setTransitionType(animations::TransitionType::FADE);
    ASSERT_NO_FATAL_FAILURE(Apply(u"mr4v-fade-in-all"));
    EXPECT_EQ("2/2/T 2/2/O", Effects());
    EXPECT_EQ(0, mpSlide->getTransitionType());
    EXPECT_EQ(0u, mpSlide->GetTime());
    EXPECT_EQ(0, mpSlide->GetPresChange());
    EXPECT_FALSE(mpSlide->IsSoundOn());
    // The slide stores no scheme id. The answer is found by comparing the slide's effects and
    // transition with those a scheme would make.
    EXPECT_EQ(OUString(u"mr4v-fade-in-all"), qd::AnimationSchemes::DetectPageScheme(mpSlide));

    // the body paragraph by paragraph: level 0 by click, the deeper one with it
    ASSERT_NO_FATAL_FAILURE(Apply(u"mr4v-fade-in-one-by-one"));
    // The title goes with the previous effect. Paragraph 0 is of level 0 and waits for a click, 1
    // is deeper and goes with it, and 2 waits for the next click. The effects of the scheme before
    // it are gone.
    EXPECT_EQ("2/2/T 1/2/0 2/2/1 1/2/2", Effects());
    EXPECT_EQ(OUString(u"mr4v-fade-in-one-by-one"),
              qd::AnimationSchemes::DetectPageScheme(mpSlide));

    // from the top in reverse paragraph order, with the scheme's variant
    ASSERT_NO_FATAL_FAILURE(Apply(u"mr4v-show-in-reverse"));
    // The paragraphs now run 2, 1, 0, and the starts still follow the levels: 2 by click, 1 with
    // it, 0 by click.
    EXPECT_EQ("2/1/T 1/2/2 2/2/1 1/2/0", Effects());
    EXPECT_EQ(OUString(u"from-top"),
              mpSlide->getMainSequence()->getSequence().back()->getPresetSubType());

    // a scheme with a transition gives the slide its transition
    ASSERT_NO_FATAL_FAILURE(Apply(u"mr4v-rise-up"));
    const auto pWipeDown = qd::TransitionPreset::FindTransitionPreset(u"wipe-down");
    ASSERT_TRUE(pWipeDown);
    // The expected numbers are taken from the transition preset itself, so the test holds whatever
    // numbers the preset stands for.
    EXPECT_EQ(pWipeDown->getTransition(), mpSlide->getTransitionType());
    EXPECT_EQ(pWipeDown->getSubtype(), mpSlide->getTransitionSubtype());
    EXPECT_EQ(OUString(u"mr4v-rise-up"), qd::AnimationSchemes::DetectPageScheme(mpSlide));

    // one more effect of the slide's own: no scheme
    mpSlide->getMainSequence()->appendPresetEffect(Preset(u"lmx-emphasis-flash-bulb"),
                                                   orv::Any(ShapeOf(mpOutline)));
    // An empty text, not the last scheme's id: one effect too many is enough for the slide to
    // match none.
    EXPECT_EQ(OUString(), qd::AnimationSchemes::DetectPageScheme(mpSlide));
}

// The rows of a scheme are applied in their order, and the first one for a title that the slide
// lacks ends it. Fade-in-all starts with its title row and so gives nothing, while the highlights
// scheme has body rows in front.
TEST_F(SchemeEditing, WithoutATitleOnlyTheBodyRowsBeforeTheFirstTitleRowApply)
{
    delete mpSlide->RemoveObject(mpTitle->GetOrdNum());
    // The pointer is cleared because the object has just been deleted, and Effects() checks it
    // before it asks for the title's shape.
    mpTitle = nullptr;
    ASSERT_NO_FATAL_FAILURE(Apply(u"mr4v-fade-in-all"));
    EXPECT_EQ("", Effects());

    // both rows are body rows: all paragraphs at once to a quarter, then one by one to full
    ASSERT_NO_FATAL_FAILURE(Apply(u"mr4v-highlights"));
    // The first row sets the three paragraphs at once, all with the previous effect. The second
    // row goes over the same paragraphs again, with the level 0 ones waiting for a click and
    // paragraph 1 following paragraph 0.
    EXPECT_EQ("2/0.5/0 2/0.5/1 2/0.5/2 1/0.5/0 2/0.5/1 1/0.5/2", Effects());
    std::string aOpacities;
    for (const auto& p : mpSlide->getMainSequence()->getSequence())
    {
        // Stays 0 when the effect has no set node for the opacity, which would show as "0.00" in
        // the text and fail the comparison.
        double f = 0;
        p->getProperty(animations::AnimationNodeType::SET, u"Opacity",
                       qd::CustomAnimationEffect::VALUE_TO) >>= f;
        // to_string gives six decimals, such as "0.250000". The first four characters, "0.25", are
        // enough to tell a quarter from full opacity.
        aOpacities += std::to_string(f).substr(0, 4) + " ";
    }
    EXPECT_EQ("0.25 0.25 0.25 1.00 1.00 1.00 ", aOpacities);
}
