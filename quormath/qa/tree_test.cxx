/*
 * Checks the formula tree after parsing and layout: copying and assigning, the source text it
 * gives back, finding nodes by point, index or text position, and the rectangle arithmetic that
 * layout rests on. Most tests get their tree from one helper that parses, formats and lays out a
 * text on a device measuring in hundredths of a millimetre. Trees are compared through their text
 * dumps, and single glyphs through a list of the visible leaves. One test builds its tree by hand,
 * to reach a shape with operators that carry no token groups.
 */
#include "formulatable.hxx"
#include "treedump.hxx"

#include <format.hxx>
#include <parse.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>

#include <gtest/gtest.h>

#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <string>

namespace
{
// Parses, applies the format, then lays out, in that order, as the layout measures with the fonts
// the format has set. The caller's device stays in the 1/100 mm map mode. The tree is returned on
// its own; parser and format end with this function.
std::unique_ptr<QmTableNode> laidOut(const std::string& rText, VirtualDevice& rDev)
{
    rDev.SetMapMode(MapMode(MAP_100TH_MM));
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(FromUtf8(rText));
    QmFormat aFormat;
    pTree->ApplyFormat(aFormat, nullptr);
    pTree->LayOut(rDev, aFormat);
    return pTree;
}

std::string textOf(const QmNode& r)
{
    rtl::OUStringBuffer aBuf;
    r.AppendSourceText(aBuf);
    return ToUtf8(aBuf.makeStringAndClear());
}

// The visitor answers false for each node, so the search never stops early and walks the whole
// subtree. The pointers are borrowed and hold only as long as the tree does.
std::vector<const QmNode*> leaves(const QmNode* pRoot)
{
    std::vector<const QmNode*> aLeaves;
    QmFindInSubtree(pRoot,
                    [&](const QmNode& r)
                    {
                        if (r.IsVisibleNode() && !r.IsEmpty())
                            aLeaves.push_back(&r);
                        return false;
                    });
    return aLeaves;
}

// A copy holds the same tree, positions and fonts included, and shares nothing with the
// original.
TEST(FormulaTree, CopiesAreDeepAndEqual)
{
    for (const FormulaCase& c : aValidFormulas)
    {
        SCOPED_TRACE(c.text);
        VirtualDevice aDev;
        std::unique_ptr<QmTableNode> pTree = laidOut(c.text, aDev);
        QmNodePtr pCopy = pTree->Clone();
        EXPECT_EQ(DumpTree(pTree.get()), DumpTree(pCopy.get()));
        EXPECT_EQ(textOf(*pTree), textOf(*pCopy));
        const auto aOriginal = leaves(pTree.get()), aCopied = leaves(pCopy.get());
        ASSERT_EQ(aOriginal.size(), aCopied.size());
        // Differing addresses show that the copy has nodes of its own; equal positions and fonts
        // show that it needs no new layout.
        for (size_t i = 0; i < aOriginal.size(); ++i)
        {
            EXPECT_NE(aOriginal[i], aCopied[i]);
            EXPECT_EQ(aOriginal[i]->GetLeft(), aCopied[i]->GetLeft());
            EXPECT_EQ(aOriginal[i]->GetBaseline(), aCopied[i]->GetBaseline());
            EXPECT_TRUE(aOriginal[i]->GetFont() == aCopied[i]->GetFont());
        }
        // AssignFrom replaces a node's own children by copies of the other's.
        VirtualDevice aOther;
        // The target starts with two lines of its own, so the assignment has children to replace
        // and not just empty slots to fill.
        std::unique_ptr<QmTableNode> pTarget = laidOut("x + y newline z", aOther);
        pTarget->AssignFrom(*pTree);
        EXPECT_EQ(DumpTree(pTree.get()), DumpTree(pTarget.get()));
        EXPECT_EQ(pTree->GetWidth(), pTarget->GetWidth());
        // With the source gone, the two copies are dumped once more. A node still shared with the
        // source would now be read after its end.
        pTree.reset();
        EXPECT_EQ(DumpTree(pCopy.get()), DumpTree(pTarget.get()));
    }
}

TEST(FormulaTree, AssigningFromOwnDescendantAndCopyingLongChains)
{
    VirtualDevice aDev;
    std::unique_ptr<QmTableNode> pTree = laidOut("{a + b} over c newline d", aDev);
    auto* pLine = static_cast<const QmStructureNode*>(pTree->ChildAt(0));
    ASSERT_NE(nullptr, pLine);
    const std::string aLineDump = DumpTree(pLine);
    pTree->AssignFrom(*pLine); // the source lies inside what is replaced
    // The root keeps its own class while its children are replaced, so the class names are cut off
    // before comparing: the line's dump from its first bracket on, the table's dump after the five
    // letters of "Table".
    EXPECT_EQ(aLineDump.substr(aLineDump.find('(')), DumpTree(pTree.get()).substr(5));

    // 30000 additions make a chain on which work that calls itself once per link could use up the
    // stack, in the copy as well as when both trees are destroyed.
    std::string aChain = "a";
    for (int i = 0; i < 30000; ++i)
        aChain += " + a";
    std::unique_ptr<QmTableNode> pLong = laidOut(aChain, aDev);
    QmNodePtr pCopy = pLong->Clone();
    EXPECT_EQ(textOf(*pLong).size(), textOf(*pCopy).size());
}

// Trees that imports build may hold chains whose operators carry no token groups: each link
// keeps its group in the text, and a long chain still costs no stack.
TEST(FormulaTree, ChainsWithoutOperatorGroupsKeepTheirGroups)
{
    QmFormulaToken aLetter;
    aLetter.text = rtl::OUString(u"a");
    aLetter.kind = QmTokenKind::Identifier;
    QmFormulaToken aPlus;
    aPlus.text = rtl::OUString(u"+");
    aPlus.kind = QmTokenKind::Plus;
    aPlus.character = u'+';
    auto chain = [&](int nLinks)
    {
        // Each round moves the chain so far into the left slot of a new link, so the tree grows to
        // the left and ends as deep as nLinks. With no links the result is the single letter.
        QmNodePtr pChain = std::make_unique<QmTextNode>(aLetter, FNT_VARIABLE);
        for (int i = 0; i < nLinks; ++i)
        {
            auto pLink = std::make_unique<QmBinHorNode>(aPlus);
            pLink->SetChildren(std::move(pChain), std::make_unique<QmMathSymbolNode>(aPlus),
                               std::make_unique<QmTextNode>(aLetter, FNT_VARIABLE));
            pChain = std::move(pLink);
        }
        return pChain;
    };
    // Two links give two pairs of braces, the inner link's inside the outer one's. The temporary
    // tree lives until the end of the statement, long enough for its text to be taken.
    EXPECT_EQ("{{a + a} + a} ", textOf(*chain(2)));
    const std::string aLong = textOf(*chain(50000));
    EXPECT_EQ(50000u, size_t(std::count(aLong.begin(), aLong.end(), '{')));
}

// A point on a glyph finds that glyph; a point beside the formula the nearest glyph.
TEST(FormulaTree, NearestNodeOfAPoint)
{
    VirtualDevice aDev;
    std::unique_ptr<QmTableNode> pTree = laidOut("a + {b over c} - sqrt d", aDev);
    for (const QmNode* p : leaves(pTree.get()))
    {
        SCOPED_TRACE(ToUtf8(p->GetToken().text));
        // The horizontal middle is taken from the italic extent, which can differ from the plain
        // box for slanted letters.
        const QmPoint aCentre{p->GetItalicCenterX(), p->GetCenterY()};
        EXPECT_EQ(p, pTree->FindNearestNode(aCentre));
    }
    // 5000 units are 50 mm here, far beside the formula, so no glyph is hit and the distance alone
    // decides.
    const QmNode* pA = pTree->FindNearestNode({pTree->GetLeft() - 5000, pTree->GetCenterY()});
    ASSERT_NE(nullptr, pA);
    EXPECT_EQ("a", ToUtf8(pA->GetToken().text));
    const QmNode* pD = pTree->FindNearestNode({pTree->GetRight() + 5000, pTree->GetCenterY()});
    ASSERT_NE(nullptr, pD);
    EXPECT_EQ("d", ToUtf8(pD->GetToken().text));
}

// The accessible text is the glyphs' texts in order; each index leads back to its glyph.
TEST(FormulaTree, AccessibleTextAndItsIndices)
{
    VirtualDevice aDev;
    std::unique_ptr<QmTableNode> pTree = laidOut("ab + c^2 = xyz", aDev);
    rtl::OUStringBuffer aBuf;
    pTree->AppendAccessibleText(aBuf);
    const rtl::OUString aText = aBuf.makeStringAndClear();
    // Two letters of "ab", the plus sign, then the six characters of "c2=xyz" make nine. The
    // blanks and the "^" of the source have no glyph and take no index.
    ASSERT_EQ(9, aText.getLength());
    EXPECT_EQ("ab", ToUtf8(aText.copy(0, 2)));
    EXPECT_EQ("c2=xyz", ToUtf8(aText.copy(3)));
    // Index: the token the glyph came from.
    const std::pair<sal_Int32, const char*> aCases[] = {
        {0, "ab"}, {1, "ab"}, {2, "+"}, {3, "c"}, {4, "2"}, {5, "="}, {6, "xyz"}, {8, "xyz"}};
    for (const auto& [nIndex, pExpected] : aCases)
    {
        const QmNode* p = pTree->FindNodeByAccessibleIndex(nIndex);
        ASSERT_NE(nullptr, p) << nIndex;
        EXPECT_EQ(pExpected, ToUtf8(p->GetToken().text)) << nIndex;
        // The token's row and column have to lead to the same node, so both ways of finding a node
        // agree.
        EXPECT_EQ(p, pTree->FindNodeAtPosition(p->GetToken().row, p->GetToken().column));
    }
    // Nine is the length and so the first index past the end; both sides of the range answer null.
    EXPECT_EQ(nullptr, pTree->FindNodeByAccessibleIndex(9));
    EXPECT_EQ(nullptr, pTree->FindNodeByAccessibleIndex(-1));
}

QmRect rectAt(sal_Int32 x, sal_Int32 y, sal_Int32 w, sal_Int32 h)
{
    QmRect r(w, h);
    r.MoveRect(x, y);
    return r;
}

TEST(FormulaRect, UnionDistanceAndInside)
{
    QmRect a = rectAt(10, 20, 100, 50); // x 10..109, y 20..69
    const QmRect b = rectAt(200, 0, 10, 10);
    a.Union(QmRect());
    EXPECT_EQ(10, a.GetLeft());
    EXPECT_EQ(100, a.GetWidth());
    // x 10..109 joined with 200..209 spans 10..209, and y 20..69 joined with 0..9 spans 0..69.
    // Right and bottom are the last points inside, hence 209 and not 210.
    a.Union(b);
    EXPECT_EQ(10, a.GetLeft());
    EXPECT_EQ(0, a.GetTop());
    EXPECT_EQ(209, a.GetRight());
    EXPECT_EQ(69, a.GetBottom());
    // An empty rectangle at the origin widens from the origin.
    QmRect e;
    e.Union(b);
    EXPECT_EQ(0, e.GetLeft());
    EXPECT_EQ(210, e.GetWidth());

    // The distance is the largest overshoot over the four edges, negative inside. For (50, 25) it
    // is -50 across and -25 down, so -25; for (110, 70) it is 10 and 20, so 20. Zero lies on the
    // edge and still counts as inside.
    const QmRect r = rectAt(0, 0, 101, 51); // 0..100, 0..50, centre (50, 25)
    struct Case
    {
        QmPoint p;
        sal_Int32 nDistance;
        bool bInside;
    };
    const Case aCases[] = {
        {{50, 25}, -25, true},  // centre: nearer the top/bottom edge
        {{2, 25}, -2, true},    // near the left edge
        {{99, 49}, -1, true},   // near the bottom right
        {{0, 0}, 0, true},      // on the corner
        {{-10, 25}, 10, false}, // left of it
        {{110, 70}, 20, false}, // beyond the corner: the larger distance
        {{50, -3}, 3, false},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(c.nDistance, r.OrientedDistance(c.p)) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.bInside, r.IsInside(c.p)) << c.p.x << "," << c.p.y;
    }
}

TEST(FormulaRect, AlignToPlacesNextToTheReference)
{
    VirtualDevice aDev;
    std::unique_ptr<QmTableNode> pTree = laidOut("a", aDev);
    const QmNode* pA = leaves(pTree.get()).at(0);
    QmRect aRef(*pA);
    // Moves by the difference to the wanted place, so the reference's top left ends at (1000,
    // 2000) wherever the layout had put it.
    aRef.MoveRect(1000 - aRef.GetLeft(), 2000 - aRef.GetTop());
    const QmRect aBox(*pA);
    const QmPoint aRight =
        aBox.AlignTo(aRef, QmRectPos::Right, QmRectHorAlign::Center, QmRectVerAlign::Baseline);
    // One is added because the right edge is the last point inside the reference. The box's own
    // italic overhang on the left comes on top, so that slanted glyphs do not run into each other.
    EXPECT_EQ(aRef.GetItalicRight() + 1 + aBox.GetItalicLeftSpace(), aRight.x);
    EXPECT_EQ(2000, aRight.y); // same baseline: same top for equal boxes
    const QmPoint aBelow =
        aBox.AlignTo(aRef, QmRectPos::Bottom, QmRectHorAlign::Center, QmRectVerAlign::Baseline);
    EXPECT_EQ(aRef.GetBottom() + 1, aBelow.y);
    const QmPoint aAbove =
        aBox.AlignTo(aRef, QmRectPos::Top, QmRectHorAlign::Left, QmRectVerAlign::Baseline);
    // The top lies a full height above the reference, so the box's last row is the one just before
    // the reference's first.
    EXPECT_EQ(aRef.GetTop() - aBox.GetHeight(), aAbove.y);
}
} // namespace
