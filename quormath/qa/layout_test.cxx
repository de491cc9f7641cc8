/*
 * Checks formula layout mostly by comparing node boxes with one another: text is parsed,
 * ApplyFormat gives the nodes their fonts and colours, and LayOut places them on a device in 1/100
 * mm. Laid runs that sequence in its constructor and finds nodes by token text or kind; tests that
 * need the parser's error count drive the same steps by hand, in the same order. Y grows
 * downwards, so "above" means a smaller value. Later tests also paint, write the tree back as
 * source text and read pixels. The last test changes the static font colour setting and resets it
 * when done.
 */
#include "formulatable.hxx"
#include "treedump.hxx"

#include <format.hxx>
#include <parse.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <guikit/wall.hxx>
#include <uitools/colorcfg.hxx>

#include <gtest/gtest.h>

#include <rtl/ustrbuf.hxx>

#include <cstring>
#include <functional>
#include <string>

namespace
{
// A formula parsed, formatted and laid out on a real device in 1/100 mm.
struct Laid
{
    VirtualDevice aDev;
    // Kept after construction so that tests can work out expected sizes from the very format the
    // tree was given.
    QmFormat aFormat;
    // Owns the nodes. Pointers handed out by Find, Leaf and Kind lead into this tree and are valid
    // only while the Laid object lives.
    std::unique_ptr<QmTableNode> pTree;

    // rSetup may change the format and runs before ApplyFormat, since the fonts of the nodes are
    // set from the format there. The tree is used without a null check, so the parser has to
    // return one for faulty text too.
    explicit Laid(const char* pText, const std::function<void(QmFormat&)>& rSetup = {})
    {
        // The map mode has to be set before LayOut measures on the device; otherwise the boxes
        // would not be in 1/100 mm.
        aDev.SetMapMode(MapMode(MAP_100TH_MM));
        if (rSetup)
            rSetup(aFormat);
        QmFormulaParser aParser;
        pTree = aParser.ParseFormula(FromUtf8(pText));
        pTree->ApplyFormat(aFormat, nullptr);
        pTree->LayOut(aDev, aFormat);
    }

    // The first node in pre-order that matches.
    const QmNode* Find(const std::function<bool(const QmNode&)>& rPred) const
    {
        // Held in a std::function because the lambda calls itself by name, which a plain auto
        // lambda cannot do.
        std::function<const QmNode*(const QmNode*)> walk = [&](const QmNode* p) -> const QmNode*
        {
            // Child slots can be empty, so a null child ends that branch instead of being handed
            // to the predicate.
            if (!p)
                return nullptr;
            if (rPred(*p))
                return p;
            for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
                if (const QmNode* r = walk(p->ChildAt(i)))
                    return r;
            return nullptr;
        };
        return walk(pTree.get());
    }
    // Returns the first node with this exact token text for which IsVisibleNode() holds, or null.
    // With a repeated text such as "+", this is the leftmost one written, so formulas here give
    // distinct names to the leaves they need to tell apart.
    const QmNode* Leaf(const char* pText) const
    {
        const rtl::OUString aText = FromUtf8(pText);
        return Find([&](const QmNode& r)
                    { return r.IsVisibleNode() && r.GetToken().text == aText; });
    }
    // Returns the outermost node of a nest of the same kind, because Find tests a parent before
    // its children.
    const QmNode* Kind(QmNodeKind e) const
    {
        return Find([e](const QmNode& r) { return r.GetType() == e; });
    }
};

// Height of the font, not of the node's box: it shows the size a node was given, whatever glyph it
// holds.
long faceHeight(const QmNode* p)
{
    return p->GetFont().GetSize().Height();
}

TEST(FormulaLayout, BaselinesAlignAcrossARow)
{
    Laid f("a + b = {c over d} + x^2 + sqrt y + (z)");
    const QmNode* a = f.Leaf("a");
    ASSERT_NE(nullptr, a);
    // The leaves sit at different depths: x is the body of a script, y is under a root and z is
    // inside brackets. The fraction's c and d are left out because they lie off the row's
    // baseline.
    for (const char* p : {"+", "b", "=", "x", "y", "z"})
    {
        const QmNode* n = f.Leaf(p);
        ASSERT_NE(nullptr, n) << p;
        EXPECT_EQ(a->GetBaseline(), n->GetBaseline()) << p;
    }
    // Items follow one another from left to right without overlapping.
    EXPECT_LT(a->GetRight(), f.Leaf("+")->GetLeft());
    EXPECT_LT(f.Leaf("b")->GetRight(), f.Leaf("=")->GetLeft());
}

TEST(FormulaLayout, FractionBarLiesBetweenNumeratorAndDenominator)
{
    Laid f("{a + b} over c");
    const QmNode* pFrac = f.Kind(QmNodeKind::BinVer);
    ASSERT_NE(nullptr, pFrac);
    // A fraction's children come in the order numerator, bar, denominator.
    const QmNode* pNum = pFrac->ChildAt(0);
    const QmNode* pBar = pFrac->ChildAt(1);
    const QmNode* pDen = pFrac->ChildAt(2);
    EXPECT_LT(pNum->GetBottom(), pBar->GetTop());
    EXPECT_LT(pBar->GetBottom(), pDen->GetTop());
    EXPECT_GE(pBar->GetWidth(), pNum->GetItalicWidth());
    EXPECT_GE(pBar->GetWidth(), pDen->GetItalicWidth());
    EXPECT_GT(pBar->GetHeight(), 0);
    // The fraction's middle line is the bar's, so it sits on the axis of its neighbours.
    EXPECT_EQ(pBar->GetCenterY(), pFrac->GetAlignM());
}

TEST(FormulaLayout, LimitsSitAboveAndBelowTheOperator)
{
    Laid f("sum from {i=1} to n x_i");
    const QmNode* pSum = f.Leaf("sum");
    // x_i is a SubSup node as well, so the kind alone would not do; IsUseLimits() picks the one
    // belonging to the sum. The type test must come first, as it is what makes the static_cast
    // valid.
    const QmNode* pLimits = f.Find(
        [](const QmNode& r) {
            return r.GetType() == QmNodeKind::SubSup &&
                   static_cast<const QmSubSupNode&>(r).IsUseLimits();
        });
    ASSERT_NE(nullptr, pSum);
    ASSERT_NE(nullptr, pLimits);
    // Slot 1 holds the lower limit and slot 2 the upper one.
    const QmNode* pFrom = pLimits->ChildAt(1);
    const QmNode* pTo = pLimits->ChildAt(2);
    EXPECT_GT(pFrom->GetTop(), pSum->GetBottom());
    EXPECT_LT(pTo->GetBottom(), pSum->GetTop());
    // Centred over and under the symbol.
    EXPECT_NEAR(pSum->GetItalicCenterX(), pTo->GetItalicCenterX(), 2);
    // The argument is right of the operator.
    EXPECT_GT(f.Leaf("x")->GetLeft(), pSum->GetRight());
    // The operator symbol is enlarged against the text.
    EXPECT_GT(faceHeight(pSum), faceHeight(f.Leaf("x")));
}

TEST(FormulaLayout, ScriptSizesFollowTheRelativeSizes)
{
    Laid f("x_i^2 + lsub a b");
    const long nBase = f.aFormat.GetBaseSize().Height();
    EXPECT_EQ(nBase, faceHeight(f.Leaf("x")));
    // The product is taken before the division, as 60 / 100 alone is 0 in integers. A base of 423
    // would give 25380 / 100 = 253, and the expected value has to be truncated the same way.
    EXPECT_EQ(nBase * 60 / 100, faceHeight(f.Leaf("i")));
    EXPECT_EQ(nBase * 60 / 100, faceHeight(f.Leaf("2")));
    EXPECT_EQ(nBase * 60 / 100, faceHeight(f.Leaf("a")));
    const QmNode* x = f.Leaf("x");
    const QmNode* i = f.Leaf("i");
    const QmNode* two = f.Leaf("2");
    EXPECT_GT(i->GetLeft(), x->GetLeft());
    // The superscript has to start in the upper half of its body's box, while the subscript below
    // has to reach under the baseline.
    EXPECT_LT(two->GetTop(), x->GetTop() + x->GetHeight() / 2);
    EXPECT_GT(i->GetBottom(), x->GetBaseline());
    // A left subscript goes left of its body.
    EXPECT_LT(f.Leaf("a")->GetRight(), f.Leaf("b")->GetLeft());
}

TEST(FormulaLayout, NestedScriptsStopShrinkingAtAThirdOfTheBase)
{
    // With a base of 423 the sizes would be 253, 151 and 90, and a third of the base is 141. The
    // body "2" at 151 is still above that, so "3" shrinks once more; the body "3" at 90 is below
    // it, so "4" stays at 90.
    Laid f("a_{1_{2_{3_4}}}");
    const long nBase = f.aFormat.GetBaseSize().Height();
    const long n1 = faceHeight(f.Leaf("1")), n2 = faceHeight(f.Leaf("2")),
               n3 = faceHeight(f.Leaf("3"));
    EXPECT_EQ(nBase * 60 / 100, n1);
    EXPECT_EQ(n1 * 60 / 100, n2);
    EXPECT_EQ(n2 * 60 / 100, n3);
    // Once the scripted body is at most a third of the base size its scripts keep its size.
    EXPECT_LE(n3, nBase / 3);
    EXPECT_EQ(n3, faceHeight(f.Leaf("4")));
}

TEST(FormulaLayout, FontSizesAreClampedAndApplied)
{
    Laid f("size 200 x + size 24 y + size *2 z");
    // The requested 200 points are cut to 128. The absolute size 24 is taken as it is, and *2
    // multiplies the base size.
    EXPECT_EQ(QmPtsTo100thMm(128), faceHeight(f.Leaf("x")));
    EXPECT_EQ(QmPtsTo100thMm(24), faceHeight(f.Leaf("y")));
    EXPECT_EQ(2 * f.aFormat.GetBaseSize().Height(), faceHeight(f.Leaf("z")));
    // The first "+" stands outside any size command, so this shows that the larger font also makes
    // a larger box.
    EXPECT_GT(f.Leaf("y")->GetHeight(), f.Leaf("+")->GetHeight());
}

TEST(FormulaLayout, EmptyGroupIsALineOfWidthOne)
{
    Laid f("{}");
    const QmNode* pLine = f.Find(
        [](const QmNode& r) { return r.GetType() == QmNodeKind::Expression && !r.ChildAt(0); });
    ASSERT_NE(nullptr, pLine);
    EXPECT_EQ(1, pLine->GetWidth());
    EXPECT_GT(pLine->GetHeight(), 0);
}

TEST(FormulaLayout, RootIndexSitsInTheLeftOfTheSign)
{
    Laid f("nroot{3}{x}");
    const QmNode* pSign = f.Kind(QmNodeKind::RootSymbol);
    const QmNode* pIndex = f.Kind(QmNodeKind::Root)->ChildAt(0);
    const QmNode* pArg = f.Leaf("x");
    ASSERT_NE(nullptr, pSign);
    // The index may start no further right than 30 % of the sign's width: for a sign at 0 that is
    // 200 wide, at 60 or less.
    EXPECT_LE(pIndex->GetLeft(), pSign->GetLeft() + pSign->GetWidth() * 30 / 100);
    EXPECT_LT(pIndex->GetBottom(), pSign->GetBottom());
    EXPECT_LE(pSign->GetLeft(), pArg->GetLeft());
    EXPECT_LE(pSign->GetTop(), pArg->GetTop());
}

TEST(FormulaLayout, ScaledBracketsGrowWithTheirBody)
{
    // Gives the font height of the opening bracket, which is child 0 of the brace node. It returns
    // a number rather than the node because the tree is gone once the lambda ends.
    auto bracketHeight = [](const char* pText, bool bScaleNormal)
    {
        Laid f(pText, [bScaleNormal](QmFormat& r) { r.SetScaleNormalBrackets(bScaleNormal); });
        const QmNode* pBrace = f.Kind(QmNodeKind::Brace);
        return faceHeight(pBrace->ChildAt(0));
    };
    const long nPlain = bracketHeight("( a )", false);
    // "left" and "right" scale the brackets even with the setting off, whereas plain brackets keep
    // their size until the setting is on.
    EXPECT_GT(bracketHeight("left ( {a over b} right )", false), nPlain);
    EXPECT_EQ(nPlain, bracketHeight("( {a over b} )", false));
    EXPECT_GT(bracketHeight("( {a over b} )", true), nPlain);
}

TEST(FormulaLayout, AbsoluteValueBarsHaveNoGap)
{
    Laid f("abs x");
    const QmNode* pBrace = f.Kind(QmNodeKind::Brace);
    ASSERT_NE(nullptr, pBrace);
    const QmNode* pLeft = pBrace->ChildAt(0);
    const QmNode* pBody = pBrace->ChildAt(1);
    // Placed right beside the body: no bracket space between them.
    EXPECT_EQ(pLeft->GetItalicRight() + 1, pBody->GetItalicLeft());
}

TEST(FormulaLayout, MatrixCellsFormRowsAndColumns)
{
    // "#" starts the next cell and "##" the next row. The second column pairs the wide bbb with
    // the narrow d, so their centres agree only if the cells are centred, not if they are
    // left-aligned.
    Laid f("matrix{a # bbb ## c # d}");
    const QmNode *a = f.Leaf("a"), *b = f.Leaf("bbb"), *c = f.Leaf("c"), *d = f.Leaf("d");
    EXPECT_EQ(a->GetBaseline(), b->GetBaseline());
    EXPECT_EQ(c->GetBaseline(), d->GetBaseline());
    EXPECT_LT(a->GetBottom(), c->GetTop());
    EXPECT_LT(a->GetRight(), b->GetLeft());
    EXPECT_NEAR(b->GetItalicCenterX(), d->GetItalicCenterX(), 2);
}

TEST(FormulaLayout, LinesStackDownwards)
{
    Laid f("a newline b newline c");
    EXPECT_LT(f.Leaf("a")->GetBottom(), f.Leaf("b")->GetTop());
    EXPECT_LT(f.Leaf("b")->GetBottom(), f.Leaf("c")->GetTop());
}

TEST(FormulaLayout, ColoursFollowTheInnermostColourNode)
{
    // b is inside both colour nodes and takes the inner one. The placeholder <?> stays grey even
    // within red, while the error node, produced by the "over" without a denominator, takes the
    // surrounding red.
    Laid f("color red {a color blue b} + color red {<?> + 1 over}");
    EXPECT_EQ(Color(0x80, 0, 0), f.Leaf("a")->GetFont().GetColor());
    EXPECT_EQ(Color(0, 0, 0x80), f.Leaf("b")->GetFont().GetColor());
    EXPECT_EQ(Color(0x80, 0x80, 0x80), f.Leaf("<?>")->GetFont().GetColor());
    const QmNode* pError = f.Kind(QmNodeKind::Error);
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ(Color(0x80, 0, 0), pError->GetFont().GetColor());
}

TEST(FormulaLayout, AttributesAndFontsChangeTheFace)
{
    Laid f("bold hat x + ital y + a:b + font sans s + phantom p");
    EXPECT_EQ(WEIGHT_BOLD, f.Leaf("x")->GetFont().GetWeight());
    EXPECT_EQ(ITALIC_NORMAL, f.Leaf("y")->GetFont().GetItalic());
    // The colon stays upright although its neighbour a is italic without any attribute.
    EXPECT_EQ(ITALIC_NONE, f.Leaf(":")->GetFont().GetItalic());
    EXPECT_EQ(ITALIC_NORMAL, f.Leaf("a")->GetFont().GetItalic());
    EXPECT_EQ(f.aFormat.GetFont(FNT_SANS).GetName(), f.Leaf("s")->GetFont().GetName());
    EXPECT_TRUE(f.Leaf("p")->IsPhantom());
    const QmNode* pHat = f.Leaf("hat");
    // The accent sits above the ink of its body.
    EXPECT_LT(pHat->GetBottom(), f.Leaf("x")->GetGlyphTop());
    EXPECT_NEAR(pHat->GetItalicCenterX(), f.Leaf("x")->GetItalicCenterX(), 2);
}

// Every node's box lies inside the root's box (a phantom-free, error-free formula).
void expectEveryBoxInside(const QmTableNode& rTree)
{
    // The table node is itself a rectangle, so its own box serves as the bound.
    const QmRect& rRoot = rTree;
    EXPECT_GT(rRoot.GetWidth(), 0);
    EXPECT_GT(rRoot.GetHeight(), 0);
    std::function<void(const QmNode*)> check = [&](const QmNode* p)
    {
        if (!p)
            return;
        // An empty box has no meaningful edges and is passed over, but its children are still
        // visited below.
        if (!p->IsEmpty())
        {
            EXPECT_GE(p->GetTop(), rRoot.GetTop()) << int(p->GetType());
            EXPECT_LE(p->GetBottom(), rRoot.GetBottom()) << int(p->GetType());
            // The italic left edge is the bound here, with one unit of slack, because slanted ink
            // may reach beyond the plain box.
            EXPECT_GE(p->GetLeft(), rRoot.GetItalicLeft() - 1) << int(p->GetType());
        }
        for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
            check(p->ChildAt(i));
    };
    check(&rTree);
}

TEST(FormulaLayout, EveryConstructLaysOutWithinTheFormula)
{
    Laid f(
        "left lbrace a mline b right none + a wideslash b + a overbrace b + stack{1#2} + binom a b "
        "+ int from 0 to 1 f + lim from {x toward 0} g + overline y + underline z + widevec xy");
    expectEveryBoxInside(*f.pTree);
}

// Scaled brackets and roots add a share of their body's height at every level: nesting as deep
// as the parser accepts still gives boxes inside the formula's, none wrapped past the integer
// range.
TEST(FormulaLayout, DeeplyNestedStretchedGlyphsStayInsideTheFormula)
{
    struct Case
    {
        const char* what;
        const char* open;
        const char* close;
        bool scaleNormal;
    };
    const Case aCases[] = {
        {"left and right", "left ( ", " right )", false},
        {"scaled plain brackets", "( ", " )", true},
        {"separators", "left ( a mline ", " right )", false},
        {"roots", "sqrt ", "", false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        std::string aText;
        // 190 levels must stay within the parser's nesting bound: the ErrorCount assertion below
        // ends the test if they do not, since an error tree would not exercise the deep layout.
        for (int i = 0; i < 190; ++i)
            aText += c.open;
        aText += "x";
        for (int i = 0; i < 190; ++i)
            aText += c.close;
        QmFormulaParser aParser;
        std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(FromUtf8(aText));
        ASSERT_EQ(0u, aParser.ErrorCount());
        QmFormat aFormat;
        aFormat.SetScaleNormalBrackets(c.scaleNormal);
        pTree->ApplyFormat(aFormat, nullptr);
        VirtualDevice aDev;
        aDev.SetMapMode(MapMode(MAP_100TH_MM));
        pTree->LayOut(aDev, aFormat);
        expectEveryBoxInside(*pTree);
    }
}
} // namespace

namespace
{
TEST(FormulaLayout, EveryFormulaOfTheTablesLaysOutAndPaints)
{
    // Painting goes to a second device with the same map mode, so the boxes from the layout keep
    // their meaning there. Faulty formulas must get through all steps too, but no width is
    // demanded of them, nor of an empty text.
    auto check = [](const char* pText, bool bValid)
    {
        SCOPED_TRACE(pText);
        Laid f(pText);
        if (bValid && *pText)
        {
            EXPECT_GT(f.pTree->GetWidth(), 0);
        }
        VirtualDevice aTarget;
        aTarget.SetMapMode(MapMode(MAP_100TH_MM));
        f.pTree->Paint(aTarget, Point(0, 0));
    };
    for (const FormulaCase& c : aValidFormulas)
        check(c.text, true);
    for (const ErrorCase& c : aFaultyFormulas)
        check(c.text, false);
}
} // namespace

namespace
{
// A glyph stretched to a tall body keeps about the width and stroke of the same glyph around a
// single letter: only its height follows the body.
TEST(FormulaLayout, StretchedGlyphsKeepTheirWidth)
{
    struct Case
    {
        const char* pShort;
        const char* pTall;
        QmNodeKind eKind;
    };
    const Case aCases[] = {
        {"abs a", "abs{stack{a#b#c#d#e#f}}", QmNodeKind::MathSymbol},
        {"left lline a right rline", "left lline stack{a#b#c#d#e#f} right rline",
         QmNodeKind::MathSymbol},
        {"sqrt a", "sqrt{stack{a#b#c#d#e#f}}", QmNodeKind::RootSymbol},
        {"left( a right)", "left( stack{a#b#c#d#e#f} right)", QmNodeKind::MathSymbol},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pTall);
        Laid aShort(c.pShort);
        Laid aTall(c.pTall);
        const QmNode* pShort = aShort.Kind(c.eKind);
        const QmNode* pTall = aTall.Kind(c.eKind);
        ASSERT_NE(nullptr, pShort);
        ASSERT_NE(nullptr, pTall);
        // The stack has six lines against one letter, so a glyph that follows its body is well
        // over three times as tall.
        EXPECT_GT(pTall->GetHeight(), 3 * pShort->GetHeight());
        // The 50 units are half a millimetre of slack for thin glyphs: a bar 40 wide may become up
        // to 129 wide.
        EXPECT_LT(pTall->GetWidth(), 2 * pShort->GetWidth() + 50);
        EXPECT_LT(pTall->GetFont().GetSize().Width(), 2 * pShort->GetFont().GetSize().Height());
    }
}
} // namespace

namespace
{
// Appends whole units only, so the result never ends in half an operator and stays within nBytes
// unless pFirst is already longer. With "a", " = a" and 65536 it stops at 65533 bytes, as another
// 4 would exceed the limit. pUnit must not be empty, or the loop would not end.
std::string repeated(const char* pFirst, const char* pUnit, size_t nBytes)
{
    std::string s(pFirst);
    while (s.size() + std::strlen(pUnit) <= nBytes)
        s += pUnit;
    return s;
}

// Long flat formulas are ordinary input: every stage handles them on the default stack, and the
// text comes back unchanged.
TEST(FormulaLayout, LongOperatorChainsAreOrdinaryInput)
{
    struct Case
    {
        std::string text;
    };
    std::string aSum = "a";
    // Starts at 1 because the first "a" is already there, which makes 2000 operands.
    for (int i = 1; i < 2000; ++i)
        aSum += " + a";
    const Case aCases[] = {
        {aSum},
        {repeated("a", " boper b a", 1 << 16)},
        {repeated("a", " = a", 1 << 16)},
        {repeated("a", " cdot a - a", 1 << 16)},
        {repeated("a", " cdot a < a + a", 1 << 16)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.text.substr(0, 20));
        QmFormulaParser aParser;
        std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(FromUtf8(c.text));
        EXPECT_EQ(0u, aParser.ErrorCount());
        QmFormat aFormat;
        pTree->ApplyFormat(aFormat, nullptr);
        VirtualDevice aDev;
        aDev.SetMapMode(MapMode(MAP_100TH_MM));
        pTree->LayOut(aDev, aFormat);
        // 100000 units are one metre. Adding width and height accepts growth in either direction,
        // and a collapsed or wrapped box would fall short.
        EXPECT_GT(pTree->GetWidth() + pTree->GetHeight(), 100000);
        pTree->Paint(aDev, Point(0, 0));
        rtl::OUStringBuffer aText;
        pTree->AppendSourceText(aText);
        // The round trip compares the text written from the first tree with the text written from
        // its reparsed copy, not with the input, so differences in spacing do not count.
        // makeStringAndClear empties the buffer, which is why the first tree is written a second
        // time below.
        std::unique_ptr<QmTableNode> pAgain = aParser.ParseFormula(aText.makeStringAndClear());
        EXPECT_EQ(0u, aParser.ErrorCount());
        rtl::OUStringBuffer aTextAgain;
        pAgain->AppendSourceText(aTextAgain);
        rtl::OUStringBuffer aFirst;
        pTree->AppendSourceText(aFirst);
        EXPECT_TRUE(aFirst.makeStringAndClear() == aTextAgain.makeStringAndClear());
        rtl::OUStringBuffer aAccessible;
        pTree->AppendAccessibleText(aAccessible);
        EXPECT_GT(aAccessible.getLength(), 1000);
    }
}

// Nesting beyond the bound is the parser's error, never a crash.
TEST(FormulaLayout, DeepNestingIsAParseError)
{
    // Some units leave brackets open, but "bold " and "-" need only the final "a" to be complete,
    // so there it is the depth alone that gives the error.
    for (const char* pUnit : {"{", "(", "sqrt{", "bold ", "-", "a over ", "a overbrace "})
    {
        SCOPED_TRACE(pUnit);
        std::string aText;
        for (int i = 0; i < 20000; ++i)
            aText += pUnit;
        aText += "a";
        QmFormulaParser aParser;
        std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(FromUtf8(aText));
        EXPECT_GT(aParser.ErrorCount(), 0u);
        QmFormat aFormat;
        // The tree returned along with the errors must still be usable by formatting, layout,
        // painting and writing.
        pTree->ApplyFormat(aFormat, nullptr);
        VirtualDevice aDev;
        aDev.SetMapMode(MapMode(MAP_100TH_MM));
        pTree->LayOut(aDev, aFormat);
        pTree->Paint(aDev, Point(0, 0));
        rtl::OUStringBuffer aBuf;
        pTree->AppendSourceText(aBuf);
    }
}
} // namespace

namespace
{
// The colour most unlike the background among the painted pixels: the ink.
Color inkOf(const char* pText, const Color& rBackground)
{
    Laid f(pText);
    VirtualDevice aTarget;
    aTarget.SetMapMode(MapMode(MAP_100TH_MM));
    aTarget.SetBackground(Wallpaper(rBackground));
    // The conversion depends on the map mode set above. The device is then made slightly larger
    // than the formula, and Erase fills it with the background before anything is painted.
    const Size aPixels = aTarget.LogicToPixel(Size(f.pTree->GetWidth(), f.pTree->GetHeight()));
    aTarget.SetOutputSizePixel(Size(aPixels.Width() + 4, aPixels.Height() + 4));
    aTarget.Erase();
    f.pTree->Paint(aTarget, Point(0, 0));
    // one rendering of the device for all its pixels
    Bitmap aBmp = aTarget.GetBitmap(Point(0, 0), aTarget.GetOutputSize());
    Bitmap::ScopedReadAccess pAcc(aBmp);
    Color aInk = rBackground;
    // Starting below zero lets the first pixel count even at distance 0, so an image with no ink
    // yields the background colour.
    long nBest = -1;
    for (long y = 0; y < aPixels.Height(); ++y)
        for (long x = 0; x < aPixels.Width(); ++x)
        {
            const BitmapColor b = pAcc->GetColor(y, x);
            const Color c(b.GetRed(), b.GetGreen(), b.GetBlue());
            // The distance is the sum of the three channel differences, from 0 to 765 for black
            // against white. Smoothed edge pixels are blends of ink and background and so lie
            // nearer to the background, which leaves the pure ink as the maximum.
            const long d = std::abs(long(c.GetRed()) - rBackground.GetRed()) +
                           std::abs(long(c.GetGreen()) - rBackground.GetGreen()) +
                           std::abs(long(c.GetBlue()) - rBackground.GetBlue());
            if (d > nBest)
            {
                nBest = d;
                aInk = c;
            }
        }
    return aInk;
}

// "Automatic" follows the office's font colour, and is never lost on a background as dark or
// as bright as that colour.
TEST(FormulaLayout, AutomaticColourStaysVisible)
{
    struct Case
    {
        ColorData nFontSetting;
        ColorData nBackground;
        ColorData nInk;
    };
    const Case aCases[] = {
        {COL_AUTO, COL_WHITE, COL_BLACK},  // default scheme: black on white
        {COL_AUTO, COL_BLACK, COL_WHITE},  // dark background: white
        {COL_WHITE, COL_WHITE, COL_BLACK}, // bright on bright: black
        {COL_WHITE, COL_BLACK, COL_WHITE},
        {COL_LIGHTBLUE, COL_WHITE, COL_LIGHTBLUE}, // visible as it is
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nBackground);
        // Set before inkOf, which formats and paints the formula anew on each call and so sees the
        // current setting.
        qvtools::ColorConfig::SetColorValue(qvtools::FONTCOLOR, {true, c.nFontSetting});
        // A fraction bar in a large size: solid pixels of the fill colour.
        EXPECT_EQ(Color(c.nInk), inkOf("size 100 {a over b}", Color(c.nBackground)));
        // An explicit colour is kept as it is.
        EXPECT_EQ(Color(COL_RED), inkOf("color red size 100 {a over b}", Color(c.nBackground)));
    }
    // The setting outlives this test, so it is put back to its default for those that follow. The
    // loop uses EXPECT rather than ASSERT, so a failed comparison does not skip this line.
    qvtools::ColorConfig::SetColorValue(qvtools::FONTCOLOR, {});
}
} // namespace
