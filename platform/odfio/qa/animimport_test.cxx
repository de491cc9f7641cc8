// Animation trees read from the animation vocabulary into the office's animation nodes, and
// written back.
#include <officefixture.hxx>

#include <odfio/animimport.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <fstream>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace container = com::tav::quor::container;
using NodeRef = orv::Reference<animations::XAnimationNode>;
using rtl::OUString;

constexpr char DOCUMENT[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<wrapper xmlns:anim="urn:oasis:names:tc:opendocument:xmlns:animation:1.0"
    xmlns:smil="urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0"
    xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0">
 <anim:par presentation:node-type="timing-root">
  <anim:seq presentation:node-type="main-sequence">
   <anim:par smil:begin="indefinite">
    <anim:par smil:begin="0.5s">
     <anim:par smil:begin="0s" smil:fill="hold" presentation:node-type="on-click"
         presentation:preset-id="fade-in" presentation:preset-class="entrance">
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

std::vector<NodeRef> Children(const NodeRef& xNode)
{
    std::vector<NodeRef> aRet;
    orv::Reference<container::XEnumerationAccess> xAccess(xNode, orv::QUERY_THROW);
    auto xEnum = xAccess->createEnumeration();
    while (xEnum->hasMoreElements())
        aRet.emplace_back(xEnum->nextElement(), orv::QUERY);
    return aRet;
}

orv::Any UserData(const NodeRef& xNode, const char16_t* pName)
{
    for (const auto& rValue : xNode->getUserData())
        if (rValue.Name == pName)
            return rValue.Value;
    return {};
}

class AnimationsXml : public officetest::OfficeFixture
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOffice({OUString(u"libanimcore.so")})); }
    odfio::AnimationNodeFactory Factory()
    {
        return [this](const OUString& rService)
        { return NodeRef(ServiceFactory()->createInstance(rService), orv::QUERY); };
    }
    // Shapes stand in as their names.
    static orv::Any Resolve(const std::string& rId)
    {
        if (rId == "id1" || rId == "id2")
            return orv::Any(OUString::fromUtf8("shape-" + rId.substr(2)));
        return {};
    }
    static std::string Name(const orv::Any& rTarget)
    {
        OUString a;
        if ((rTarget >>= a) && a.startsWith(u"shape-"))
            return "id" + std::string(a.copy(6).toUtf8().view());
        return {};
    }
    NodeRef Import(const std::string& rXml)
    {
        return odfio::ImportAnimations(rXml, "test.xml", Factory(), &Resolve);
    }
    static std::string Export(const NodeRef& xRoot)
    {
        odfio::SaxWriter aWriter;
        aWriter.startDocument();
        aWriter.startElement("office:animations");
        aWriter.attribute("xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0");
        aWriter.attribute("xmlns:anim", "urn:oasis:names:tc:opendocument:xmlns:animation:1.0");
        aWriter.attribute("xmlns:smil",
                          "urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0");
        aWriter.attribute("xmlns:presentation",
                          "urn:oasis:names:tc:opendocument:xmlns:presentation:1.0");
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
    EXPECT_EQ(sal_Int16(5), UserData(xRoot, u"node-type").get<sal_Int16>());
    const auto aSequences = Children(xRoot);
    ASSERT_EQ(2u, aSequences.size());
    EXPECT_EQ(sal_Int16(4), UserData(aSequences[0], u"node-type").get<sal_Int16>());
    animations::Event aEvent;
    ASSERT_TRUE(aSequences[1]->getBegin() >>= aEvent);
    EXPECT_EQ(animations::EventTrigger::ON_CLICK, aEvent.Trigger);
    EXPECT_EQ(OUString(u"shape-2"), aEvent.Source.get<OUString>());

    const NodeRef xClick = Children(aSequences[0]).at(0);
    EXPECT_FALSE(xClick->getBegin().hasValue()); // "indefinite" is no number of seconds
    const NodeRef xTiming = Children(xClick).at(0);
    EXPECT_EQ(0.5, xTiming->getBegin().get<double>());
    const NodeRef xEffect = Children(xTiming).at(0);
    EXPECT_EQ(3, xEffect->getFill());
    EXPECT_EQ(sal_Int16(1), UserData(xEffect, u"node-type").get<sal_Int16>());
    EXPECT_EQ(OUString(u"fade-in"), UserData(xEffect, u"preset-id").get<OUString>());
    EXPECT_EQ(sal_Int16(1), UserData(xEffect, u"preset-class").get<sal_Int16>());

    // the audio element and what it holds are skipped
    const auto aAnimations = Children(xEffect);
    ASSERT_EQ(3u, aAnimations.size());
    orv::Reference<animations::XAnimate> xSet(aAnimations[0], orv::QUERY_THROW);
    EXPECT_EQ(animations::AnimationNodeType::SET, xSet->getType());
    EXPECT_EQ(OUString(u"shape-1"), xSet->getTarget().get<OUString>());
    EXPECT_EQ(OUString(u"Visibility"), xSet->getAttributeName());
    EXPECT_EQ(OUString(u"visible"), xSet->getTo().get<OUString>());
    EXPECT_EQ(0.001, xSet->getDuration().get<double>());
    EXPECT_EQ(2, xSet->getFill());
    orv::Reference<animations::XAnimate> xAnimate(aAnimations[1], orv::QUERY_THROW);
    EXPECT_EQ(OUString(u"Opacity"), xAnimate->getAttributeName());
    EXPECT_EQ(0.0, xAnimate->getFrom().get<double>());
    EXPECT_EQ(1.0, xAnimate->getTo().get<double>());
    EXPECT_EQ(0.25, xAnimate->getDuration().get<double>());
    EXPECT_EQ(1, xAnimate->getCalcMode());
    EXPECT_EQ(2, xAnimate->getSubItem());
    orv::Reference<animations::XTransitionFilter> xFilter(aAnimations[2], orv::QUERY_THROW);
    EXPECT_EQ(animations::TransitionType::FADE, xFilter->getTransition());
    EXPECT_EQ(animations::TransitionSubType::FADE_OVER_COLOR, xFilter->getSubtype());
    EXPECT_FALSE(xFilter->getDirection());
    EXPECT_FALSE(xFilter->getMode());
    EXPECT_EQ(0x102030, xFilter->getFadeColor());
}

TEST_F(AnimationsXml, WhatIsWrittenReadsBackTheSameAndIsWellFormedForXmllint)
{
    const std::string aFirst = Export(Import(DOCUMENT));
    const std::string aSecond = Export(Import(aFirst));
    EXPECT_EQ(aFirst, aSecond);
    EXPECT_NE(std::string::npos, aFirst.find("smil:begin=\"id2.click\""));
    EXPECT_NE(std::string::npos, aFirst.find("smil:attributeName=\"visibility\""));
    EXPECT_NE(std::string::npos, aFirst.find("smil:fadeColor=\"#102030\""));

    char aPath[] = "/tmp/odfio-anim-XXXXXX";
    const int nFd = ::mkstemp(aPath);
    ASSERT_GE(nFd, 0);
    ::close(nFd);
    std::ofstream(aPath) << aFirst;
    const std::string aCommand = std::string("xmllint --noout ") + aPath + " 2>&1";
    FILE* pPipe = ::popen(aCommand.c_str(), "r");
    ASSERT_NE(nullptr, pPipe) << "cannot run xmllint (install libxml2-utils)";
    std::string aOutput;
    char aBuf[256];
    while (size_t n = std::fread(aBuf, 1, sizeof aBuf, pPipe))
        aOutput.append(aBuf, n);
    const int nStatus = ::pclose(pPipe);
    std::remove(aPath);
    EXPECT_EQ(0, nStatus) << "xmllint (libxml2-utils) refused or is missing: " << aOutput;
}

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
