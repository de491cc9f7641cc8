// Animation trees read from the animation vocabulary into the office's animation nodes, and
// written back.
#include <runcommand.hxx>
#include <tempdir.hxx>
#include <officefixture.hxx>

#include <odfio/animimport.hxx>

#include <com/tav/quor/animations/AnimationEndSync.hxx>
#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/Timing.hxx>
#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimateColor.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/animations/XAnimateTransform.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace container = com::tav::quor::container;
using NodeRef = orv::Reference<animations::XAnimationNode>;
using rtl::OUString;

// Effects of other programs: text iteration, motion, colour, transform, sound and commands.
constexpr char OTHER_KINDS[] = R"x(<?xml version="1.0" encoding="UTF-8"?>
<anim:par xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0"
    xmlns:smil="urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0"
    xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
    xmlns:xlink="http://www.w3.org/1999/xlink"
    xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
    presentation:node-type="timing-root">
 <anim:iterate smil:begin="0s" presentation:node-type="on-click" smil:targetElement="id1"
     anim:sub-item="text" anim:iterate-type="by-letter" anim:iterate-interval="PT0.05S">
  <anim:animateMotion smil:dur="2s" smil:fill="hold" svg:path="M 0 0 L 0.25 -0.5"
      svg:origin="layout" smil:calcMode="paced"/>
  <anim:animateColor smil:dur="1s" smil:attributeName="fill-color" smil:to="#ff8000"
      smil:values="#000000;hsl(120,50%,50%)" smil:keyTimes="0;1"
      anim:color-interpolation="hsl" anim:color-interpolation-direction="counter-clockwise"/>
  <anim:animateTransform smil:dur="0.5s" smil:attributeName="transform" svg:type="rotate"
      smil:by="360"/>
  <anim:audio xlink:href="http://example.invalid/applause.wav" anim:audio-level="0.5"/>
  <anim:command anim:command="play" smil:targetElement="id2">
   <anim:param anim:name="MediaTime" anim:value="2.5"/>
   <anim:param anim:name="UserDefined" anim:value="seek"/>
  </anim:command>
 </anim:iterate>
 <anim:command anim:command="stop-audio"/>
 <anim:iterate anim:iterate-interval="0.2s"/>
</anim:par>)x";

// The root sits inside a wrapper that is no animation element, and a second anim:par follows it,
// so a reader has to search down to the first animation element and stop after it. The values vary
// in spelling on purpose of coverage: times come as 0.5s, 1ms and 250ms, and the audio element
// holds a child that must not turn up in the tree.
constexpr char DOCUMENT[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<wrapper xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0"
    xmlns:smil="urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0"
    xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0">
 <anim:par presentation:node-type="timing-root">
  <anim:seq presentation:node-type="main-sequence">
   <anim:par smil:begin="indefinite">
    <anim:par smil:begin="0.5s">
     <anim:par smil:begin="0s" smil:fill="hold" presentation:node-type="on-click"
         presentation:preset-id="fade-in" presentation:preset-class="entrance"
         presentation:group-id="3" presentation:preset-property="Direction;Zoom"
         presentation:text-only="true">
      <anim:set smil:begin="0s" smil:dur="1ms" smil:fill="freeze" smil:targetElement="id1"
          smil:attributeName="visibility" smil:to="visible"/>
      <anim:animate smil:dur="250ms" smil:targetElement="id1" anim:sub-item="text"
          smil:attributeName="opacity" smil:from="0" smil:to="1" smil:calcMode="linear"/>
      <anim:transitionFilter smil:dur="2s" smil:targetElement="id1" smil:type="fade"
          smil:subtype="fadeOverColor" smil:direction="reverse" smil:mode="out"
          smil:fadeColor="#102030"/>
      <anim:audio><anim:par/></anim:audio>
     </anim:par>
    </anim:par>
   </anim:par>
  </anim:seq>
  <anim:seq presentation:node-type="interactive-sequence" smil:begin="id2.click"/>
 </anim:par>
 <anim:par presentation:preset-id="after-the-root"/>
</wrapper>)";

// Gives the direct children in document order and does not descend, so a test walks the tree one
// call per level. The query throws for a node that cannot be enumerated, so pass containers and
// not single effects.
std::vector<NodeRef> Children(const NodeRef& xNode)
{
    std::vector<NodeRef> aRet;
    orv::Reference<container::XEnumerationAccess> xAccess(xNode, orv::QUERY_THROW);
    auto xEnum = xAccess->createEnumeration();
    // An element that is no animation node would still be added, as an empty reference, so the
    // size checks in the tests count whatever the enumeration yields.
    while (xEnum->hasMoreElements())
        aRet.emplace_back(xEnum->nextElement(), orv::QUERY);
    return aRet;
}

// xmllint's answer on the text written to a file: its exit status and what it printed.
std::pair<int, std::string> Xmllint(std::vector<std::string> aArguments, const std::string& rXml)
{
    // Declared first so that it lives until the function returns: the file is written and read by
    // xmllint within its lifetime.
    quortest::TempDir aDir;
    const std::string aPath = (aDir.path() / "animations.xml").string();
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file. A named stream would still be open when xmllint starts, and could hold back part
    // of the text.
    std::ofstream(aPath) << rXml;
    // Callers pass nothing but options. The program name goes in front and the path behind them,
    // so {"--noout"} runs as xmllint --noout followed by the path.
    aArguments.insert(aArguments.begin(), "xmllint");
    aArguments.push_back(aPath);
    std::string aOutput;
    const int nStatus = quortest::run(aArguments, &aOutput);
    return {nStatus, aOutput};
}

// Looks a value up by name in the node's list of named values and takes the first match. A missing
// name gives an empty value, so a test can tell an absent entry through hasValue().
orv::Any UserData(const NodeRef& xNode, const char16_t* pName)
{
    for (const auto& rValue : xNode->getUserData())
        if (rValue.Name == pName)
            return rValue.Value;
    return {};
}

// Import and Export need no real slide: Resolve turns an id into a target and Name turns that
// target back into the id, so the two must stay inverse to each other. With id2, Resolve gives
// shape-2 and Name gives id2 again. If one of them changes alone, the round trips lose their
// targets.
class AnimationsXml : public officetest::OfficeFixture
{
protected:
    // A fatal failure inside StartOffice leaves just that function. The macro carries it up to
    // here, and googletest then skips the test body instead of running it without an office.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"libanimcore.so")})); }
    odfio::AnimationNodeFactory Factory()
    {
        // The lambda keeps the fixture's pointer, so it may not outlive the fixture; Import uses
        // it within one call. A service that is no animation node comes out as an empty reference.
        return [this](const OUString& rService)
        { return NodeRef(ServiceFactory()->createInstance(rService), orv::QUERY); };
    }
    // Shapes stand in as their names.
    static orv::Any Resolve(const std::string& rId)
    {
        // Two ids are known: for id1, substr(2) leaves 1 and the result is shape-1. Any other id
        // gives an empty value, which is how the tests get ids that name no shape.
        if (rId == "id1" || rId == "id2")
            return orv::Any(OUString::fromUtf8("shape-" + rId.substr(2)));
        return {};
    }
    static std::string Name(const orv::Any& rTarget)
    {
        // The extraction fails when the target holds something other than text, for example a node
        // as the source of an event, and the answer is then an empty name. The prefix is six
        // characters long, so copy(6) on shape-2 leaves 2.
        OUString a;
        if ((rTarget >>= a) && a.startsWith(u"shape-"))
            return "id" + std::string(a.copy(6).toUtf8().view());
        return {};
    }
    // The result is an empty reference when no tree could be read, so tests check is() before they
    // use it, or expect it to be empty.
    NodeRef Import(const std::string& rXml)
    {
        return odfio::ImportAnimations(rXml, "test.xml", Factory(), &Resolve);
    }
    // Wraps the written nodes in an element that is no animation element, so the result is a whole
    // document that Import can take again, searching past the wrapper as it does for DOCUMENT.
    // That is what makes Export(Import(text)) usable for comparing one save with the next.
    static std::string Export(const NodeRef& xRoot)
    {
        odfio::SaxWriter aWriter;
        aWriter.startDocument();
        aWriter.startElement("office:animations");
        // Attributes belong to the start tag that is still open, so every namespace has to be
        // declared before ExportAnimations writes the first child. A prefix without its
        // declaration here would make the text unreadable for a namespace-aware parser.
        aWriter.attribute("xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0");
        aWriter.attribute("xmlns:anim", "urn:oasis:names:tc:opendocument:xmlns:animation:1.0");
        aWriter.attribute("xmlns:smil",
                          "urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0");
        aWriter.attribute("xmlns:presentation",
                          "urn:oasis:names:tc:opendocument:xmlns:presentation:1.0");
        aWriter.attribute("xmlns:svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
        aWriter.attribute("xmlns:xlink", "http://www.w3.org/1999/xlink");
        odfio::ExportAnimations(aWriter, xRoot, &Name);
        aWriter.endElement();
        aWriter.endDocument();
        return aWriter.TakeOutput();
    }
};

TEST_F(AnimationsXml, ReadsTheTreeOfTheFirstAnimationElementWithItsValues)
{
    const NodeRef xRoot = Import(DOCUMENT);
    ASSERT_TRUE(xRoot.is());
    EXPECT_EQ(animations::AnimationNodeType::PAR, xRoot->getType());
    // Words for node types are kept as 16-bit numbers: timing-root is 5, main-sequence is 4 and
    // on-click is 1.
    EXPECT_EQ(sal_Int16(5), UserData(xRoot, u"node-type").get<sal_Int16>());
    const auto aSequences = Children(xRoot);
    ASSERT_EQ(2u, aSequences.size());
    EXPECT_EQ(sal_Int16(4), UserData(aSequences[0], u"node-type").get<sal_Int16>());
    animations::Event aEvent;
    // The text id2.click is split at the dot: the second part becomes the trigger, the first goes
    // through Resolve and becomes the source shape-2.
    ASSERT_TRUE(aSequences[1]->getBegin() >>= aEvent);
    EXPECT_EQ(animations::EventTrigger::ON_CLICK, aEvent.Trigger);
    EXPECT_EQ(OUString(u"shape-2"), aEvent.Source.get<OUString>());

    // at(0) throws on an empty list, which fails the test cleanly, where an index of zero would be
    // undefined behaviour.
    const NodeRef xClick = Children(aSequences[0]).at(0);
    EXPECT_FALSE(xClick->getBegin().hasValue()); // "indefinite" is no number of seconds
    const NodeRef xTiming = Children(xClick).at(0);
    EXPECT_EQ(0.5, xTiming->getBegin().get<double>());
    const NodeRef xEffect = Children(xTiming).at(0);
    // The fill words are numbers too: hold is 3 here, and freeze is 2 on the set element further
    // down.
    EXPECT_EQ(3, xEffect->getFill());
    EXPECT_EQ(sal_Int16(1), UserData(xEffect, u"node-type").get<sal_Int16>());
    EXPECT_EQ(OUString(u"fade-in"), UserData(xEffect, u"preset-id").get<OUString>());
    EXPECT_EQ(sal_Int16(1), UserData(xEffect, u"preset-class").get<sal_Int16>());
    EXPECT_EQ(sal_Int32(3), UserData(xEffect, u"group-id").get<sal_Int32>());
    // The list of properties stays one text with its semicolon; it is not split into a sequence.
    EXPECT_EQ(OUString(u"Direction;Zoom"), UserData(xEffect, u"preset-property").get<OUString>());
    EXPECT_TRUE(UserData(xEffect, u"text-only").hasValue());

    // the audio element is a node, what it holds is skipped (a sound holds no children)
    const auto aAnimations = Children(xEffect);
    // Set, animate, transitionFilter and audio make four. A fifth would mean that the anim:par
    // inside the audio element had been hung beside it.
    ASSERT_EQ(4u, aAnimations.size());
    EXPECT_EQ(animations::AnimationNodeType::AUDIO, aAnimations[3]->getType());
    // Set and animate answer to the same interface, so the node type is what tells them apart.
    orv::Reference<animations::XAnimate> xSet(aAnimations[0], orv::QUERY_THROW);
    EXPECT_EQ(animations::AnimationNodeType::SET, xSet->getType());
    EXPECT_EQ(OUString(u"shape-1"), xSet->getTarget().get<OUString>());
    // Attribute names are translated on reading, from the file's lower-case visibility to
    // Visibility; the writer has to undo this, which the round trip test looks for.
    EXPECT_EQ(OUString(u"Visibility"), xSet->getAttributeName());
    EXPECT_EQ(OUString(u"visible"), xSet->getTo().get<OUString>());
    // Durations are held in seconds whatever the unit in the file: 1ms is 0.001, and the 250ms of
    // the next element is 0.25.
    EXPECT_EQ(0.001, xSet->getDuration().get<double>());
    EXPECT_EQ(2, xSet->getFill());
    orv::Reference<animations::XAnimate> xAnimate(aAnimations[1], orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"Opacity"), xAnimate->getAttributeName());
    // How a value is read depends on the attribute it belongs to: 0 and 1 for opacity arrive as
    // doubles, while visible above stays text.
    EXPECT_EQ(0.0, xAnimate->getFrom().get<double>());
    EXPECT_EQ(1.0, xAnimate->getTo().get<double>());
    EXPECT_EQ(0.25, xAnimate->getDuration().get<double>());
    EXPECT_EQ(1, xAnimate->getCalcMode());
    EXPECT_EQ(2, xAnimate->getSubItem());
    orv::Reference<animations::XTransitionFilter> xFilter(aAnimations[2], orv::QUERY_THROW);
    EXPECT_EQ(animations::TransitionType::FADE, xFilter->getTransition());
    EXPECT_EQ(animations::TransitionSubType::FADE_OVER_COLOR, xFilter->getSubtype());
    // Both are flags in the node: the word reverse makes the direction false and the word out
    // makes the mode false.
    EXPECT_FALSE(xFilter->getDirection());
    EXPECT_FALSE(xFilter->getMode());
    EXPECT_EQ(0x102030, xFilter->getFadeColor());
}

// Compares the first save with the second and not with DOCUMENT, because the first save may differ
// from its source in layout, spelling of times and the elements outside the root. Equality alone
// would also hold if a value were lost on the first reading, so the searches below look for values
// that must have survived it.
TEST_F(AnimationsXml, WhatIsWrittenReadsBackTheSameAndIsWellFormedForXmllint)
{
    const std::string aFirst = Export(Import(DOCUMENT));
    const std::string aSecond = Export(Import(aFirst));
    EXPECT_EQ(aFirst, aSecond);
    EXPECT_NE(std::string::npos, aFirst.find("smil:begin=\"id2.click\""));
    EXPECT_NE(std::string::npos, aFirst.find("smil:attributeName=\"visibility\""));
    EXPECT_NE(std::string::npos, aFirst.find("smil:fadeColor=\"#102030\""));
    EXPECT_NE(std::string::npos, aFirst.find("presentation:group-id=\"3\""));
    EXPECT_NE(std::string::npos, aFirst.find("presentation:preset-property=\"Direction;Zoom\""));

    // With --noout xmllint prints no copy of the document, so the output holds its complaints, and
    // a status of zero means the text was parsed.
    const auto [nStatus, aOutput] = Xmllint({"--noout"}, aFirst);
    EXPECT_EQ(0, nStatus) << "xmllint (libxml2-utils) refused or is missing: " << aOutput;
}

// A container's end synchronisation and an animation's formula; the formula keeps the text
// it was given, an unknown end synchronisation is none.
TEST_F(AnimationsXml, EndSynchronisationAndFormulaReadBackAndSitInTheirNamespaces)
{
    const NodeRef xRoot = Import(R"(<anim:par
        xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0"
        xmlns:smil="urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0">
     <anim:par smil:endsync="all">
      <anim:animate smil:targetElement="id1" smil:attributeName="x" smil:values="0;1"
          smil:keyTimes="0;1" anim:formula="x+width/2 &lt; 3"/>
     </anim:par>
     <anim:seq smil:endsync="media"/>
     <anim:iterate smil:endsync="first"/>
     <anim:par smil:endsync="sometimes"/>
    </anim:par>)");
    ASSERT_TRUE(xRoot.is());
    const auto aTop = Children(xRoot);
    ASSERT_EQ(4u, aTop.size());
    // In the order of the first three children of the root: all, media and first, one on each kind
    // of container, par, seq and iterate.
    const sal_Int16 aWant[] = {animations::AnimationEndSync::ALL,
                               animations::AnimationEndSync::MEDIA,
                               animations::AnimationEndSync::FIRST};
    for (size_t n = 0; n < 3; ++n)
        EXPECT_EQ(aWant[n], aTop[n]->getEndSync().get<sal_Int16>()) << n;
    // A word that is not known and an attribute that is not there end the same way, with an empty
    // value and not with a default number.
    EXPECT_FALSE(aTop[3]->getEndSync().hasValue());
    EXPECT_FALSE(xRoot->getEndSync().hasValue());
    const orv::Reference<animations::XAnimate> xAnimate(Children(aTop[0]).at(0), orv::QUERY_THROW);
    // The entity in the attribute is resolved by the parser, so the node holds a plain less-than
    // sign, and the writer has to escape it again.
    EXPECT_EQ(OUString(u"x+width/2 < 3"), xAnimate->getFormula());

    // An animation that is given an end synchronisation keeps it, but the file has it only on
    // containers.
    xAnimate->setEndSync(orv::Any(animations::AnimationEndSync::LAST));
    const std::string aFirst = Export(xRoot);
    EXPECT_EQ(aFirst, Export(Import(aFirst)));
    // The predicates compare namespace addresses and local names, not prefixes, so the test holds
    // whichever prefixes the writer uses and xmllint needs no prefix registered.
    const std::string aAnim =
        "namespace-uri()='urn:oasis:names:tc:opendocument:xmlns:animation:1.0'";
    const std::string aSmil =
        "namespace-uri()='urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0'";
    // The query joins three answers with colons. The count covers every endsync in the file: the
    // three known words give 3, and a 4 would show that the animation's own was written. The
    // string of a node set is that of its first node in document order; the root par has no
    // endsync, so the first par that has one supplies all. The last part is the formula.
    const auto [nStatus, aOutput] =
        Xmllint({"--xpath", "concat(count(//@*[local-name()='endsync' and " + aSmil +
                                "]), ':', string(//*[local-name()='par' and " + aAnim +
                                "]/@*[local-name()='endsync' and " + aSmil +
                                "]), ':', string(//*[local-name()='animate' and " + aAnim +
                                "]/@*[local-name()='formula' and " + aAnim + "]))"},
                aFirst);
    EXPECT_EQ(0, nStatus) << "xmllint (libxml2-utils) refused or is missing: " << aOutput;
    // the animation's own is not written
    EXPECT_EQ("3:all:x+width/2 < 3\n", aOutput) << aFirst;
}

// Click groups wait for the show's next step; a node hidden when its effect ends begins at that
// effect's end, named by id (also ahead of the node that has the id).
TEST_F(AnimationsXml, BeginsAtTheNextStepOrAtAnotherNodesEndReadBackAsEvents)
{
    // The first set refers to e1 before the element with that id has been read, so a reader cannot
    // settle such a begin on the spot. The last set names an id that no element carries.
    constexpr char AFTER_EFFECTS[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<anim:seq xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0"
    xmlns:smil="urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0"
    xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
    presentation:node-type="main-sequence">
 <anim:par smil:begin="next">
  <anim:par smil:begin="0s">
   <anim:set smil:begin="e1.end" smil:dur="0.001s" smil:attributeName="visibility"
       smil:to="hidden" presentation:master-element="e1"/>
   <anim:par xml:id="e1" smil:begin="0s" presentation:node-type="on-click"/>
   <anim:set smil:begin="nosuch.end" smil:attributeName="visibility"/>
  </anim:par>
 </anim:par>
</anim:seq>)";
    const NodeRef xRoot = Import(AFTER_EFFECTS);
    ASSERT_TRUE(xRoot.is());
    const NodeRef xClick = Children(xRoot).at(0);
    animations::Event aEvent;
    ASSERT_TRUE(xClick->getBegin() >>= aEvent);
    EXPECT_EQ(animations::EventTrigger::ON_NEXT, aEvent.Trigger);
    // The next step belongs to the show and not to a shape or node, so the event carries no
    // source.
    EXPECT_FALSE(aEvent.Source.hasValue());
    const std::vector<NodeRef> aTiming = Children(Children(xClick).at(0));
    ASSERT_EQ(3u, aTiming.size());
    ASSERT_TRUE(aTiming[0]->getBegin() >>= aEvent);
    EXPECT_EQ(animations::EventTrigger::END_EVENT, aEvent.Trigger);
    // The source is the node itself and not its id: the event of the first child points at its
    // sibling, the par that had the id e1.
    EXPECT_EQ(orv::Any(aTiming[1]), aEvent.Source);
    EXPECT_FALSE(aTiming[2]->getBegin().hasValue()) << "an unknown id names no node";

    const std::string aFirst = Export(xRoot);
    EXPECT_NE(std::string::npos, aFirst.find("smil:begin=\"next\""));
    // The node does not give back the id it was read with: the file said e1, the writer hands out
    // master1. Both ends of the link are checked, since a begin that names an id no element
    // carries would be dropped at the next reading.
    EXPECT_NE(std::string::npos, aFirst.find("smil:begin=\"master1.end\""));
    EXPECT_NE(std::string::npos, aFirst.find("xml:id=\"master1\""));
    EXPECT_EQ(aFirst, Export(Import(aFirst)));
}

// One child for the words, one for plain numbers and one for words that mean nothing, each tried
// on the repeat count and the end together.
TEST_F(AnimationsXml, RepeatsAsLongAsTheSlideAndEndsAtTheNextStep)
{
    constexpr char REPEATS[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<anim:seq xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0"
    xmlns:smil="urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0"
    xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
    presentation:node-type="main-sequence">
 <anim:par smil:repeatCount="indefinite" smil:end="next"/>
 <anim:par smil:repeatCount="3" smil:end="2s"/>
 <anim:par smil:repeatCount="often" smil:end="later"/>
</anim:seq>)";
    const NodeRef xRoot = Import(REPEATS);
    ASSERT_TRUE(xRoot.is());
    const std::vector<NodeRef> aNodes = Children(xRoot);
    ASSERT_EQ(3u, aNodes.size());
    // For a repeat count, indefinite is a value of its own and is kept as a Timing, unlike a begin
    // of indefinite, which leaves the node without a begin.
    EXPECT_EQ(orv::Any(animations::Timing_INDEFINITE), aNodes[0]->getRepeatCount());
    animations::Event aEnd;
    // The word next in an end is read into the same kind of event as in a begin.
    ASSERT_TRUE(aNodes[0]->getEnd() >>= aEnd);
    EXPECT_EQ(animations::EventTrigger::ON_NEXT, aEnd.Trigger);
    EXPECT_EQ(orv::Any(3.0), aNodes[1]->getRepeatCount());
    EXPECT_EQ(orv::Any(2.0), aNodes[1]->getEnd());
    EXPECT_FALSE(aNodes[2]->getRepeatCount().hasValue()) << "no count, no word the file knows";
    EXPECT_FALSE(aNodes[2]->getEnd().hasValue());

    const std::string aFirst = Export(xRoot);
    EXPECT_NE(std::string::npos, aFirst.find("smil:repeatCount=\"indefinite\""));
    EXPECT_NE(std::string::npos, aFirst.find("smil:end=\"next\""));
    EXPECT_EQ(aFirst, Export(Import(aFirst)));
}

// Checks the nodes first and the written text afterwards, so a failure shows whether reading or
// writing lost the value. Plain numbers in the checks are what the words of the file are stored
// as.
TEST_F(AnimationsXml, OtherKindsOfEffectsKeepWhatTheyHold)
{
    const NodeRef xRoot = Import(OTHER_KINDS);
    ASSERT_TRUE(xRoot.is());
    const auto aTop = Children(xRoot);
    ASSERT_EQ(3u, aTop.size());
    orv::Reference<animations::XIterateContainer> xIterate(aTop[0], orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"shape-1"), xIterate->getTarget().get<OUString>());
    EXPECT_EQ(2, xIterate->getSubItem());
    // The word by-letter is 2, which differs from the 0 of an iterate that gives no usable type,
    // so a value that was not read would be noticed.
    EXPECT_EQ(2, xIterate->getIterateType());
    // The duration form PT0.05S comes out in seconds. The comparison allows for the last bits of a
    // parsed fraction.
    EXPECT_DOUBLE_EQ(0.05, xIterate->getIterateInterval());
    EXPECT_EQ(sal_Int16(1), UserData(aTop[0], u"node-type").get<sal_Int16>());

    const auto aWorking = Children(aTop[0]);
    // Motion, colour, transform, audio and command are the five. The param elements belong to
    // their command and make no nodes.
    ASSERT_EQ(5u, aWorking.size());
    orv::Reference<animations::XAnimateMotion> xMotion(aWorking[0], orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"M 0 0 L 0.25 -0.5"), xMotion->getPath().get<OUString>());
    EXPECT_EQ(OUString(u"layout"), xMotion->getOrigin().get<OUString>());
    EXPECT_EQ(2, xMotion->getCalcMode());
    EXPECT_EQ(3, xMotion->getFill());
    orv::Reference<animations::XAnimateColor> xColor(aWorking[1], orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"FillColor"), xColor->getAttributeName());
    EXPECT_EQ(0xff8000, xColor->getTo().get<sal_Int32>());
    ASSERT_EQ(2, xColor->getValues().getLength());
    // The list is split at semicolons, so the commas inside hsl(120,50%,50%) do no harm. Each
    // entry is then read by its form: #000000 becomes the number 0, while the hsl colour stays
    // text.
    EXPECT_EQ(0, xColor->getValues()[0].get<sal_Int32>());
    EXPECT_EQ(OUString(u"hsl(120,50%,50%)"), xColor->getValues()[1].get<OUString>());
    ASSERT_EQ(2, xColor->getKeyTimes().getLength());
    EXPECT_EQ(1.0, xColor->getKeyTimes()[1]);
    EXPECT_EQ(1, xColor->getColorInterpolation());
    // The word counter-clockwise is held as false.
    EXPECT_FALSE(xColor->getDirection());
    orv::Reference<animations::XAnimateTransform> xTransform(aWorking[2], orv::QUERY_THROW);
    EXPECT_EQ(2, xTransform->getTransformType());
    EXPECT_EQ(360.0, xTransform->getBy().get<double>());
    orv::Reference<animations::XAudio> xAudio(aWorking[3], orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"http://example.invalid/applause.wav"),
              xAudio->getSource().get<OUString>());
    EXPECT_EQ(0.5, xAudio->getVolume());
    orv::Reference<animations::XCommand> xCommand(aWorking[4], orv::QUERY_THROW);
    EXPECT_EQ(2, xCommand->getCommand());
    EXPECT_EQ(OUString(u"shape-2"), xCommand->getTarget().get<OUString>());
    // The params arrive as one sequence in document order. MediaTime is turned into a number, 2.5,
    // while the value of UserDefined stays text.
    const auto aParameters =
        xCommand->getParameter().get<orv::Sequence<com::tav::quor::beans::NamedValue>>();
    ASSERT_EQ(2, aParameters.getLength());
    EXPECT_EQ(OUString(u"MediaTime"), aParameters[0].Name);
    EXPECT_EQ(2.5, aParameters[0].Value.get<double>());
    EXPECT_EQ(OUString(u"seek"), aParameters[1].Value.get<OUString>());

    orv::Reference<animations::XCommand> xStop(aTop[1], orv::QUERY_THROW);
    EXPECT_EQ(5, xStop->getCommand());
    // A command without a target element has an empty target, not an empty text.
    EXPECT_FALSE(xStop->getTarget().hasValue());
    // an interval in seconds is read too
    EXPECT_DOUBLE_EQ(0.2, orv::Reference<animations::XIterateContainer>(aTop[2], orv::QUERY_THROW)
                              ->getIterateInterval());

    // written back in place: the same text from the first save on, every value in it
    const std::string aFirst = Export(xRoot);
    EXPECT_EQ(aFirst, Export(Import(aFirst)));
    // The pieces pin down the order of attributes as well as their values: the command is written
    // with its target first, though it was read the other way round, and the interval read as 0.2s
    // is written as PT0.2S. The piece with the hsl colour needs the delimiter x, because it
    // contains a closing bracket followed by a quote, which would end a plain raw string.
    for (const char* p :
         {R"(<anim:iterate smil:begin="0s" presentation:node-type="on-click" )"
          R"(smil:targetElement="id1" anim:sub-item="text" )"
          R"(anim:iterate-type="by-letter" anim:iterate-interval="PT0.05S">)",
          R"(svg:path="M 0 0 L 0.25 -0.5" svg:origin="layout")", R"(smil:to="#ff8000")",
          R"x(smil:values="#000000;hsl(120,50%,50%)" smil:keyTimes="0;1")x",
          R"(anim:color-interpolation="hsl")",
          R"(anim:color-interpolation-direction="counter-clockwise")", R"(svg:type="rotate")",
          R"(xlink:href="http://example.invalid/applause.wav")", R"(anim:audio-level="0.5")",
          R"(<anim:command smil:targetElement="id2" anim:command="play">)",
          R"(<anim:param anim:name="MediaTime" anim:value="2.5"/>)",
          R"(<anim:command anim:command="stop-audio"/>)", R"(anim:iterate-interval="PT0.2S")"})
        EXPECT_NE(std::string::npos, aFirst.find(p)) << p << "\n" << aFirst;
}

// A value that cannot be read costs just that value: the element still becomes a node, and the
// node answers as if the attribute had not been given.
TEST_F(AnimationsXml, BadValuesOfTheOtherKindsLeaveTheirDefaults)
{
    const NodeRef xRoot = Import(R"(<anim:par
        xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0"
        xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
        xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0">
     <anim:iterate anim:iterate-type="by-sentence" anim:iterate-interval="PT-1S"/>
     <anim:iterate anim:iterate-interval="P1Y"/>
     <anim:animateTransform svg:type="shear"/>
     <anim:audio anim:audio-level="loud"/>
     <anim:command anim:command="explode"><anim:param anim:value="no name"/></anim:command>
     <anim:par presentation:group-id="-1" presentation:text-only="false"/>
     <anim:par presentation:group-id="2x"/>
     <anim:par presentation:group-id="99999999999"/>
    </anim:par>)");
    ASSERT_TRUE(xRoot.is());
    const auto aNodes = Children(xRoot);
    // All eight elements are there in spite of their values, which the checks by index below rely
    // on.
    ASSERT_EQ(8u, aNodes.size());
    // a group id that is no group's leaves the node in none
    for (size_t n = 5; n < 8; ++n)
        EXPECT_EQ(0, aNodes[n]->getUserData().getLength()) << n;
    orv::Reference<animations::XIterateContainer> xIterate(aNodes[0], orv::QUERY_THROW);
    // Zero is the default type, and a negative interval, PT-1S, also falls back to 0. So does P1Y,
    // a duration in years, on the next node.
    EXPECT_EQ(0, xIterate->getIterateType());
    EXPECT_EQ(0.0, xIterate->getIterateInterval());
    EXPECT_EQ(0.0, orv::Reference<animations::XIterateContainer>(aNodes[1], orv::QUERY_THROW)
                       ->getIterateInterval());
    EXPECT_EQ(0, orv::Reference<animations::XAnimateTransform>(aNodes[2], orv::QUERY_THROW)
                     ->getTransformType());
    // The default volume is full, 1.0, and not zero, so a bad level leaves the sound audible.
    EXPECT_EQ(1.0, orv::Reference<animations::XAudio>(aNodes[3], orv::QUERY_THROW)->getVolume());
    orv::Reference<animations::XCommand> xCommand(aNodes[4], orv::QUERY_THROW);
    EXPECT_EQ(0, xCommand->getCommand());
    // The only param has no name and is left out, and with none remaining the parameter is an
    // empty value, not an empty sequence.
    EXPECT_FALSE(xCommand->getParameter().hasValue());
}

// The cases are an element that is never closed, a document type with an entity, a well-formed
// document without any animation element, and no text at all. Each gives an empty reference and no
// exception reaches the caller.
TEST_F(AnimationsXml, BrokenOrEmptyInputGivesNoTree)
{
    const char* aCases[] = {
        "<anim:par xmlns:anim=\"urn:oasis:names:tc:opendocument:xmlns:animation:1.0\">",
        "<!DOCTYPE x [<!ENTITY e \"e\">]><x/>",
        "<x><y/></x>",
        "",
    };
    for (const char* p : aCases)
        EXPECT_FALSE(Import(p).is()) << p;
    // without a node factory nothing is built
    EXPECT_FALSE(odfio::ImportAnimations(DOCUMENT, "test.xml", {}).is());
}
} // namespace
