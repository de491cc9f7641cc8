// The page's animation tree and the hooks that keep it in step with the page's objects.
#include <animations/customanimationeffect.hxx>
#include <docmodel/qdpage.hxx>

#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <shapekit/outliner.hxx>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace drawing = com::tav::quor::drawing;

namespace
{
// The reference comes back empty when the object's API shape does not offer the XShape interface.
orv::Reference<drawing::XShape> shapeOf(QdrObject& rObj)
{
    return orv::Reference<drawing::XShape>(rObj.getOrvShape(), orv::QUERY);
}

// Builds the value that names one paragraph of a shape to the main sequence. Without an outliner
// the position is 0, so the target then means the shape's first paragraph.
orv::Any paragraphTarget(Outliner* pOutliner, Paragraph* pPara, QdrObject& rObj)
{
    const sal_uInt16 nPos = pOutliner ? pOutliner->GetAbsPos(pPara) : 0;
    return orv::Any(animations::ParagraphTarget(shapeOf(rObj), sal_Int16(nPos)));
}
} // namespace

// Looks without creating anything, unlike getAnimationNode(). The hooks below test this first, so
// that editing text on a page without animations does not give it a tree.
bool QdPage::hasAnimationNode() const
{
    return mxAnimationRootNode.is();
}

orv::Reference<animations::XAnimationNode> QdPage::getAnimationNode()
{
    // the main sequence's pending edits reach the tree before anyone reads it
    if (mpMainSequence)
        mpMainSequence->getRootNode();
    if (!mxAnimationRootNode.is())
    {
        mxAnimationRootNode =
            qd::CreateAnimationNode(u"com.tav.quor.animations.ParallelTimeContainer");
        // Only a root made here is marked; one handed in through setAnimationNode() keeps the node
        // type it came with.
        if (mxAnimationRootNode.is())
            qd::SetNodeType(mxAnimationRootNode, animations::EffectNodeType::TIMING_ROOT);
    }
    return mxAnimationRootNode;
}

// An existing main sequence is pointed at the new root rather than replaced, so shared pointers
// from getMainSequence() stay valid. An empty reference is accepted and takes the tree away.
void QdPage::setAnimationNode(const orv::Reference<animations::XAnimationNode>& xNode)
{
    mxAnimationRootNode = xNode;
    if (mpMainSequence)
        mpMainSequence->ResetRoot(xNode);
}

std::shared_ptr<qd::MainSequence> QdPage::getMainSequence()
{
    if (!mpMainSequence)
        mpMainSequence = std::make_shared<qd::MainSequence>(getAnimationNode());
    else if (!mxAnimationRootNode.is())
    {
        // the tree was taken away (an undo to a page without one): edits need a new one
        if (const auto xRoot = getAnimationNode(); xRoot.is())
            mpMainSequence->ResetRoot(xRoot);
    }
    return mpMainSequence;
}

void QdPage::removeAnimations(QdrObject* pObj)
{
    if (!pObj || !hasAnimationNode())
        return;
    // This call creates a missing root, so it has to come after the hasAnimationNode() test.
    const std::shared_ptr<qd::MainSequence> pSequence = getMainSequence();
    const orv::Reference<drawing::XShape> xShape = shapeOf(*pObj);
    if (pSequence->HasShapeEffects(xShape))
        pSequence->RemoveShapeEffects(xShape);
}

void QdPage::onParagraphInserted(Outliner* pOutliner, Paragraph* pPara, QdrObject* pObj)
{
    if (!pObj || !hasAnimationNode())
        return;
    getMainSequence()->InsertParagraphTarget(paragraphTarget(pOutliner, pPara, *pObj));
}

// Must be called while the paragraph is still in the outliner, because the target is built from
// its current position there.
void QdPage::onParagraphRemoving(Outliner* pOutliner, Paragraph* pPara, QdrObject* pObj)
{
    if (!pObj || !hasAnimationNode())
        return;
    getMainSequence()->RemoveParagraphTarget(paragraphTarget(pOutliner, pPara, *pObj));
}

void QdPage::onEndTextEdit(QdrObject* pObj)
{
    if (!pObj || !hasAnimationNode())
        return;
    getMainSequence()->OnShapeTextChanged(shapeOf(*pObj));
}

void QdPage::cloneAnimations(QdPage& rTargetPage) const
{
    // A page without a tree returns here, leaving whatever tree the target page has in place.
    if (!mxAnimationRootNode.is())
        return;
    if (mpMainSequence)
        mpMainSequence->getRootNode(); // the copy gets the edits still waiting for the timer
    rTargetPage.setAnimationNode(qd::CloneAnimationTree(mxAnimationRootNode, this, &rTargetPage));
}
