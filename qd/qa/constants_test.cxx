// The module's constant tables: animation schemes, tool bar names, accessible shape types and
// the shared vocabulary.
#include <slots/animschemes.hxx>
#include <slots/qdconstants.hxx>
#include <slots/toolbarnames.hxx>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using rtl::OUString;

namespace
{
std::string str(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

std::vector<const qd::AnimationSchemeEffect*> rowsOf(sal_Int32 nScheme)
{
    std::vector<const qd::AnimationSchemeEffect*> aRows;
    for (const qd::AnimationSchemeEffect* p = qd::aAnimationSchemeEffects;
         p->nSchemeIndex != qd::ANIMATION_SCHEME_COUNT; ++p)
        if (p->nSchemeIndex == nScheme)
            aRows.push_back(p);
    return aRows;
}
} // namespace

TEST(AnimationSchemes, IdsRowsAndEndRow)
{
    int nIds = 0;
    for (const qd::AnimationSchemeId* p = qd::aAnimationSchemeIds; p->pId; ++p, ++nIds)
        EXPECT_EQ(p->nSchemeIndex, nIds);
    EXPECT_EQ(nIds, 33);
    EXPECT_EQ(qd::aAnimationSchemeIds[33].nSchemeIndex, 33);
    int nRows = 0;
    sal_Int32 nLast = 0;
    const qd::AnimationSchemeEffect* p = qd::aAnimationSchemeEffects;
    for (; p->nSchemeIndex != 33; ++p, ++nRows)
    {
        EXPECT_GE(p->nSchemeIndex, nLast);
        nLast = p->nSchemeIndex;
        // Every row of a scheme carries the scheme's transition.
        EXPECT_EQ(OUString(p->pSlideTransition), qd::GetAnimationSchemeTransition(p->nSchemeIndex));
    }
    EXPECT_EQ(nRows, 67);
    EXPECT_EQ(OUString(p->pPresetId), OUString());
    EXPECT_EQ(p->nPresetClass, 0);
    EXPECT_EQ(p->fDuration, 0.0);
    EXPECT_FALSE(p->bDimAfter);
}

TEST(AnimationSchemes, LookupAndTransitions)
{
    struct Case
    {
        const char16_t* pId;
        sal_Int32 nIndex;
        const char16_t* pTransition;
        size_t nRows;
    };
    const Case aCases[] = {
        {u"mr4v-appear", 0, u"", 1},
        {u"mr4v-compress", 15, u"split-vertical-in", 2},
        {u"mr4v-elegant", 16, u"fade-smoothly", 2},
        {u"mr4v-ellipse", 25, u"diagonal-squares-right-down", 2},
        {u"mr4v-grow-exit", 31, u"uncover-right-down", 5},
        {u"mr4v-thread-exit", 32, u"split-horizontal-in", 4},
        {u"mr4v-unknown", 33, u"", 0},
        {u"", 33, u"", 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(str(OUString(c.pId)));
        const sal_Int32 n = qd::FindAnimationScheme(OUString(c.pId));
        EXPECT_EQ(n, c.nIndex);
        EXPECT_EQ(str(qd::GetAnimationSchemeTransition(n)), str(OUString(c.pTransition)));
        EXPECT_EQ(rowsOf(n).size(), c.nRows);
    }
}

TEST(AnimationSchemes, RowsThatMatter)
{
    // Highlights: the same preset twice; start on the text group, then the preset's start.
    const auto a10 = rowsOf(10);
    ASSERT_EQ(a10.size(), 2u);
    EXPECT_EQ(a10[0]->fOpacity, 25.0);
    EXPECT_EQ(a10[0]->nTextGrouping, 1);
    EXPECT_EQ(a10[0]->nStart, 2);
    EXPECT_EQ(a10[1]->fOpacity, 100.0);
    EXPECT_EQ(a10[1]->nTextGrouping, 2);
    EXPECT_EQ(a10[1]->nStart, -1);
    EXPECT_EQ(a10[1]->fDuration, -1.0);
    // Movie credits: body objects as wholes, with the previous effect.
    const auto a24 = rowsOf(24);
    ASSERT_EQ(a24.size(), 2u);
    EXPECT_EQ(a24[1]->nTarget, 1);
    EXPECT_EQ(a24[1]->nTextGrouping, 0);
    EXPECT_EQ(a24[1]->fDuration, 15.0);
    // Faded wipe: iteration 2 with 10 percent.
    EXPECT_EQ(rowsOf(5)[0]->nIterateType, 2);
    EXPECT_EQ(rowsOf(5)[0]->nIterateInterval, 10);
    EXPECT_EQ(rowsOf(0)[0]->nIterateType, -1);
    EXPECT_TRUE(rowsOf(1)[0]->bDimAfter);
    EXPECT_EQ(str(OUString(rowsOf(11)[0]->pSubtype)), "vertical");
    EXPECT_EQ(str(OUString(rowsOf(12)[1]->pSubtype)), "from-left");
    EXPECT_EQ(OUString(rowsOf(12)[0]->pSubtype), OUString());
    EXPECT_EQ(rowsOf(25)[0]->nPresetClass, 3);
    EXPECT_EQ(rowsOf(31)[1]->fDuration, 0.45);

    std::set<sal_Int32> aOnlyTitle, aOnlyBody, aReversed;
    for (sal_Int32 n = 0; n < 33; ++n)
    {
        std::set<sal_Int32> aTargets;
        for (const auto* p : rowsOf(n))
        {
            aTargets.insert(p->nTarget);
            if (p->bReverse)
                aReversed.insert(n);
        }
        if (aTargets == std::set<sal_Int32>{0})
            aOnlyTitle.insert(n);
        if (aTargets == std::set<sal_Int32>{1})
            aOnlyBody.insert(n);
    }
    EXPECT_EQ(aOnlyTitle, (std::set<sal_Int32>{7, 9}));
    EXPECT_EQ(aOnlyBody, (std::set<sal_Int32>{0, 1, 10, 13, 14}));
    EXPECT_EQ(aReversed, (std::set<sal_Int32>{18}));
}

TEST(ToolBarNames, UrlsShellsAndMainViewBars)
{
    EXPECT_EQ(str(qd::GetToolBarResourceURL(qd::MainToolBarName)),
              "private:resource/toolbar/toolbar");
    EXPECT_EQ(str(qd::GetToolBarResourceURL(qd::SlideSorterObjectBarName)),
              "private:resource/toolbar/slideviewobjectbar");
    struct Shell
    {
        sal_uInt16 nId;
        const char* pName;
    };
    const Shell aShells[] = {{23015, "bezierobjectbar"},
                             {23016, "textobjectbar"},
                             {23018, "tableobjectbar"},
                             {23030, "graphicobjectbar"},
                             {23031, "mediaobjectbar"},
                             {23017, ""},
                             {0, ""}};
    for (const Shell& s : aShells)
    {
        EXPECT_EQ(str(qd::GetObjectBarToolBarName(s.nId)), s.pName) << s.nId;
        if (*s.pName)
        {
            EXPECT_EQ(qd::GetToolBarObjectBarShell(OUString::createFromAscii(s.pName)), s.nId);
        }
    }
    EXPECT_EQ(qd::GetToolBarObjectBarShell(qd::MainToolBarName), 0);

    const std::map<sal_Int32, std::string> aBars = {
        {1, "toolbar optionsbar viewerbar"},
        {2, "toolbar optionsbar commontaskbar viewerbar"},
        {4, "toolbar optionsbar commontaskbar viewerbar"},
        {5, "outlinetoolbar viewerbar"},
        {6, "viewerbar slideviewtoolbar slideviewobjectbar"},
        {0, ""},
        {7, ""},
    };
    for (const auto& [nType, sExpected] : aBars)
    {
        std::string s;
        for (const OUString& sName : qd::GetMainViewShellToolBars(nType))
            s += (s.empty() ? "" : " ") + str(sName);
        EXPECT_EQ(s, sExpected) << nType;
    }
}

TEST(ModuleConstants, ShapeTypesAndVocabulary)
{
    std::map<std::string, qd::AccessibleShapeKind> aKinds;
    for (sal_Int32 i = 0; i < qd::PRESENTATION_SHAPE_TYPE_COUNT; ++i)
    {
        EXPECT_EQ(qd::aPresentationShapeTypes[i].nId, i);
        aKinds[str(OUString(qd::aPresentationShapeTypes[i].pServiceName))] =
            qd::aPresentationShapeTypes[i].eKind;
    }
    EXPECT_EQ(aKinds.size(), 14u);
    EXPECT_EQ(aKinds["com.tav.quor.presentation.ChartShape"],
              qd::AccessibleShapeKind::PresentationOLE);
    EXPECT_EQ(aKinds["com.tav.quor.presentation.TableShape"],
              qd::AccessibleShapeKind::PresentationOLE);
    EXPECT_EQ(aKinds["com.tav.quor.presentation.PageShape"], qd::AccessibleShapeKind::Presentation);
    EXPECT_EQ(aKinds["com.tav.quor.presentation.GraphicObjectShape"],
              qd::AccessibleShapeKind::PresentationGraphic);

    struct Case
    {
        const char16_t* pType;
        bool bTemplate;
    };
    const Case aCases[] = {
        {u"application/vnd.oasis.opendocument.presentation-template", true},
        {u"application/vnd.oasis.opendocument.presentation", true},
        {u"Brevant 2.0", true},
        {u"application/vnd.oasis.opendocument.text", false},
        {u"brevant 2.0", false},
        {u"", false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(qd::IsPresentationTemplateContentType(OUString(c.pType)), c.bTemplate)
            << str(OUString(c.pType));
    EXPECT_EQ(str(qd::BinaryPresentationTemplateFilterName), "MS PowerPoint 97 Vorlage");
    EXPECT_EQ(str(qd::IsMasterPageModePropertyName), "IsMasterPageMode");
}
