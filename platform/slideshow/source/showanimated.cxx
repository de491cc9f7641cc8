// Which parts of which shapes each node of the tree acts on, and the parts painted at a moment:
// every animation that has begun, in the order it began, applied to the shape as the page shows
// it (a node under an iterate container once per paragraph, word or letter, each part its
// interval later than the one before).
#include "showanimated.hxx"

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/ShapeAnimationSubType.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/text/XTextRange.hxx>
#include <cppo/exception.hxx>

#include <algorithm>

namespace quorshow
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace SubItem = animations::ShapeAnimationSubType;
using rtl::OUString;

orv::XInterface* shapeIdentity(const orv::Reference<orv::XInterface>& x)
{
    return orv::Reference<orv::XInterface>(x, orv::QUERY).get();
}

// What one node acts on: a shape, maybe one paragraph of it, maybe its background or text.
struct NodeTarget
{
    orv::Reference<orv::XInterface> xShape;
    sal_Int16 nParagraph = -1;
    sal_Int16 nSubItem = SubItem::AS_WHOLE;
    sal_Int16 nIterateType = -1; // of the iterate container it plays under
};

void readTarget(const orv::Any& rTarget, NodeTarget& r)
{
    animations::ParagraphTarget aParagraph;
    if (rTarget >>= aParagraph)
    {
        r.xShape = aParagraph.Shape;
        r.nParagraph = aParagraph.Paragraph;
        return;
    }
    rTarget >>= r.xShape;
}

// The target of an animation, or that of the iterate container above it when it has none.
NodeTarget targetOf(const NodeRef& xNode, const NodeRef& xIterate)
{
    NodeTarget r;
    if (const orv::Reference<animations::XAnimate> x{xNode, orv::QUERY}; x.is())
    {
        readTarget(x->getTarget(), r);
        r.nSubItem = x->getSubItem();
    }
    if (const orv::Reference<animations::XIterateContainer> x{xIterate, orv::QUERY}; x.is())
    {
        r.nIterateType = x->getIterateType();
        if (!r.xShape.is())
        {
            readTarget(x->getTarget(), r);
            r.nSubItem = x->getSubItem();
        }
    }
    return r;
}

bool acts(const NodeTarget& t, const ShapePart& rPart)
{
    if (t.nParagraph >= 0)
        return rPart.bText && rPart.nParagraph == t.nParagraph;
    switch (t.nSubItem)
    {
    case SubItem::ONLY_BACKGROUND:
        return !rPart.bText;
    case SubItem::ONLY_TEXT:
        return rPart.bText || rPart.bWhole;
    default:
        return true;
    }
}

// The place of the part in the order an iterate container plays the parts of its target.
int iterateIndex(const NodeTarget& t, const ShapePart& rPart)
{
    if (!rPart.bText)
        return 0;
    const bool bInParagraph = t.nParagraph >= 0;
    switch (TextGrain(t.nIterateType))
    {
    case TextGrain::Paragraph:
        return bInParagraph ? 0 : rPart.nParagraph;
    case TextGrain::Word:
        return std::max(0, bInParagraph ? rPart.nWordInParagraph : rPart.nWord);
    case TextGrain::Letter:
        return std::max(0, bInParagraph ? rPart.nLetterInParagraph : rPart.nLetter);
    default:
        return 0;
    }
}

std::vector<OUString> paragraphsOf(const orv::Reference<orv::XInterface>& xShape)
{
    std::vector<OUString> aRet;
    try
    {
        const orv::Reference<container::XEnumerationAccess> xAccess(xShape, orv::QUERY);
        const auto xEnum =
            xAccess.is() ? xAccess->createEnumeration() : orv::Reference<container::XEnumeration>();
        while (xEnum.is() && xEnum->hasMoreElements())
        {
            const orv::Reference<com::tav::quor::text::XTextRange> xRange(xEnum->nextElement(),
                                                                          orv::QUERY);
            aRet.push_back(xRange.is() ? xRange->getString() : OUString());
        }
    }
    catch (const orv::Exception&)
    {
        // a shape whose text cannot be read animates as one piece of text
        cppo::logDroppedException();
    }
    return aRet;
}

sal_Int32 colorProperty(const orv::Reference<orv::XInterface>& xShape, const char16_t* pName)
{
    try
    {
        const orv::Reference<beans::XPropertySet> xProps(xShape, orv::QUERY);
        sal_Int32 n = -1;
        if (xProps.is() && (xProps->getPropertyValue(OUString(pName)) >>= n))
            return n & 0xFFFFFF;
    }
    catch (const orv::Exception&)
    {
        // a shape without the colour is not recoloured there
        cppo::logDroppedException();
    }
    return -1;
}

// The shapes of the page in paint order, groups' members after their group.
void pageOrder(const orv::Reference<container::XIndexAccess>& xShapes,
               std::vector<orv::Reference<orv::XInterface>>& rOut, int nDepth)
{
    if (!xShapes.is() || nDepth > 64)
        return;
    for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
    {
        orv::Reference<orv::XInterface> x(xShapes->getByIndex(i), orv::QUERY);
        if (!x.is())
            continue;
        rOut.push_back(x);
        pageOrder(orv::Reference<container::XIndexAccess>(x, orv::QUERY), rOut, nDepth + 1);
    }
}
} // namespace

void AnimatedShapes::Clear()
{
    maShapes.clear();
    maSprites.clear();
}

std::vector<AnimatedShapes::ShapeRef> AnimatedShapes::Shapes() const
{
    std::vector<ShapeRef> aRet;
    for (const Shape& r : maShapes)
        aRet.push_back(r.xShape);
    return aRet;
}

/* Contract: every shape of the page that a node of the tree acts on is recorded once, in paint
   order, split at the finest grain its effects ask for; a shape that fails when asked for its
   place is left out; each part's first visibility animation decides whether it starts hidden;
   the timeline learns how many parts each iterate container plays. */
void AnimatedShapes::Prepare(ShowTimeline& rTimeline,
                             const orv::Reference<drawing::XDrawPage>& xPage, sal_Int32 nPageWidth,
                             sal_Int32 nPageHeight, const Recorder& rRecord)
{
    Clear();
    mnPageWidth = std::max<sal_Int32>(1, nPageWidth);
    mnPageHeight = std::max<sal_Int32>(1, nPageHeight);
    const std::vector<NodeRef> aNodes = rTimeline.Nodes();
    // each node with the iterate container above it
    std::vector<std::pair<NodeRef, NodeTarget>> aTargets;
    {
        std::vector<std::pair<NodeRef, NodeRef>> aStack;
        for (const NodeRef& xNode : aNodes)
        {
            NodeRef xIterate;
            orv::Reference<orv::XInterface> xParent =
                xNode.is() ? xNode->getParent() : orv::Reference<orv::XInterface>();
            for (int nDepth = 0; xParent.is() && nDepth < 256; ++nDepth)
            {
                const NodeRef xUp(xParent, orv::QUERY);
                if (!xUp.is())
                    break;
                if (xUp->getType() == animations::AnimationNodeType::ITERATE)
                {
                    xIterate = xUp;
                    break;
                }
                xParent = xUp->getParent();
            }
            aTargets.emplace_back(xNode, targetOf(xNode, xIterate));
        }
    }
    // the grain each shape's text is split at
    std::map<orv::XInterface*, TextGrain> aGrains;
    for (const auto& [xNode, t] : aTargets)
    {
        if (!t.xShape.is())
            continue;
        TextGrain& rGrain =
            aGrains.try_emplace(shapeIdentity(t.xShape), TextGrain::None).first->second;
        TextGrain eNeeded = TextGrain::None;
        if (t.nParagraph >= 0 || t.nSubItem != SubItem::AS_WHOLE)
            eNeeded = TextGrain::Paragraph;
        if (t.nIterateType >= 0)
            eNeeded = TextGrain(std::clamp<int>(t.nIterateType, 0, 2));
        rGrain = std::max(rGrain, eNeeded);
    }
    std::vector<orv::Reference<orv::XInterface>> aOrder;
    pageOrder(orv::Reference<container::XIndexAccess>(xPage, orv::QUERY), aOrder, 0);
    for (const orv::Reference<orv::XInterface>& x : aOrder)
    {
        const auto it = aGrains.find(shapeIdentity(x));
        const ShapeRef xShape(x, orv::QUERY);
        if (it == aGrains.end() || !xShape.is())
            continue;
        Shape aShape;
        aShape.xShape = xShape;
        aShape.eGrain = it->second;
        com::tav::quor::awt::Point aPos;
        com::tav::quor::awt::Size aSize;
        try
        {
            aPos = xShape->getPosition();
            aSize = xShape->getSize();
        }
        catch (const orv::Exception&)
        {
            continue; // a shape that has gone is drawn by nobody; its effects have nothing
        }
        aShape.fLogicX = aPos.X;
        aShape.fLogicY = aPos.Y;
        aShape.fLogicW = std::max<sal_Int32>(1, aSize.Width);
        aShape.fLogicH = std::max<sal_Int32>(1, aSize.Height);
        aShape.aBase.fWidth = aShape.fLogicW / mnPageWidth;
        aShape.aBase.fHeight = aShape.fLogicH / mnPageHeight;
        aShape.aBase.fCx = (aShape.fLogicX + aShape.fLogicW / 2.0) / mnPageWidth;
        aShape.aBase.fCy = (aShape.fLogicY + aShape.fLogicH / 2.0) / mnPageHeight;
        aShape.aColors = {colorProperty(x, u"FillColor"), colorProperty(x, u"LineColor"),
                          colorProperty(x, u"CharColor")};
        aShape.aBase.nFillColor = aShape.aColors.nFill;
        aShape.aBase.nLineColor = aShape.aColors.nLine;
        aShape.aBase.nCharColor = aShape.aColors.nChar;
        GDIMetaFile aDrawing = rRecord(xShape);
        aDrawing.Move(-std::lround(aShape.fLogicX), -std::lround(aShape.fLogicY));
        aShape.aParts = SplitShape(
            aDrawing, aShape.eGrain == TextGrain::None ? std::vector<OUString>() : paragraphsOf(x),
            aShape.eGrain);
        aShape.aInitiallyVisible.assign(aShape.aParts.size(), true);
        maShapes.push_back(std::move(aShape));
    }
    // a part whose first visibility animation shows it is hidden until then
    for (Shape& rShape : maShapes)
    {
        std::vector<bool> aDecided(rShape.aParts.size(), false);
        for (const auto& [xNode, t] : aTargets)
        {
            const orv::Reference<animations::XAnimate> xAnimate(xNode, orv::QUERY);
            if (!xAnimate.is() || shapeIdentity(t.xShape) != shapeIdentity(rShape.xShape) ||
                AttributeOf(xAnimate->getAttributeName()) != ShapeAttribute::Visibility)
                continue;
            orv::Any aFirst = xAnimate->getTo();
            if (const orv::Sequence<orv::Any> aValues = xAnimate->getValues();
                aValues.getLength() > 0)
                aFirst = aValues[0];
            for (size_t i = 0; i < rShape.aParts.size(); ++i)
                if (!aDecided[i] && acts(t, rShape.aParts[i]))
                {
                    aDecided[i] = true;
                    rShape.aInitiallyVisible[i] = !IsVisibleValue(aFirst);
                }
        }
    }
    // how many parts each iterate container plays
    rTimeline.SetIterateParts(
        [this](const NodeRef& xIterate)
        {
            const NodeTarget t = targetOf(NodeRef(), xIterate);
            int nParts = 1;
            for (const Shape& rShape : maShapes)
                if (shapeIdentity(rShape.xShape) == shapeIdentity(t.xShape))
                    for (const ShapePart& rPart : rShape.aParts)
                        if (rPart.bText && acts(t, rPart))
                            nParts = std::max(nParts, iterateIndex(t, rPart) + 1);
            return nParts;
        });
}

const std::vector<PartSprite>& AnimatedShapes::SpritesFor(size_t nShape, sal_Int32 nWidth,
                                                          sal_Int32 nHeight)
{
    auto& rAll = maSprites[{nWidth, nHeight}];
    if (rAll.size() != maShapes.size())
        rAll.assign(maShapes.size(), {});
    std::vector<PartSprite>& rSprites = rAll[nShape];
    const Shape& r = maShapes[nShape];
    if (rSprites.size() != r.aParts.size())
    {
        rSprites.clear();
        const double fScaleX = double(nWidth) / mnPageWidth,
                     fScaleY = double(nHeight) / mnPageHeight;
        for (const ShapePart& rPart : r.aParts)
            rSprites.push_back(RasterizePart(rPart, r.fLogicW, r.fLogicH, r.fLogicX * fScaleX,
                                             r.fLogicY * fScaleY, r.fLogicW * fScaleX,
                                             r.fLogicH * fScaleY));
    }
    return rSprites;
}

void AnimatedShapes::Paint(SlideImage& rFrame, const ShowTimeline& rTimeline, double fTime)
{
    if (maShapes.empty())
        return;
    const std::vector<AppliedNode> aApplied =
        rTimeline.Started() ? rTimeline.Applied(fTime) : std::vector<AppliedNode>();
    std::vector<NodeTarget> aTargets;
    for (const AppliedNode& a : aApplied)
        aTargets.push_back(targetOf(a.xNode, a.xIterate));
    for (size_t nShape = 0; nShape < maShapes.size(); ++nShape)
    {
        const Shape& rShape = maShapes[nShape];
        const std::vector<PartSprite>& rSprites = SpritesFor(nShape, rFrame.nWidth, rFrame.nHeight);
        for (size_t nPart = 0; nPart < rShape.aParts.size(); ++nPart)
        {
            const ShapePart& rPart = rShape.aParts[nPart];
            ShapeState aState = rShape.aBase;
            aState.bVisible = rShape.aInitiallyVisible[nPart];
            for (size_t i = 0; i < aApplied.size(); ++i)
            {
                const AppliedNode& a = aApplied[i];
                const NodeTarget& t = aTargets[i];
                if (shapeIdentity(t.xShape) != shapeIdentity(rShape.xShape) || !acts(t, rPart))
                    continue;
                const double fActive = a.aTiming.ActiveDuration();
                double fLocal = a.bEnded ? fActive : std::min(a.fSince, fActive);
                if (a.xIterate.is())
                {
                    fLocal = a.bIterateEnded ? fActive
                                             : std::min(fActive, a.fSince - iterateIndex(t, rPart) *
                                                                                a.fIterateInterval);
                    if (fLocal < 0.0)
                        continue; // this part's turn has not come
                }
                ApplyNode(a.xNode, a.aTiming.Progress(fLocal), rShape.aBase, aState);
            }
            PaintPart(rFrame, rSprites[nPart], rPart.bText, aState, rShape.aBase, rShape.aColors,
                      rFrame.nWidth, rFrame.nHeight);
        }
    }
}
} // namespace quorshow
