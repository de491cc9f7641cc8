// Copies of a page's animation tree for a copy of the page: the copy's effects act on the
// copy's objects.
#include <animations/customanimationeffect.hxx>
#include <docmodel/qdpage.hxx>

#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <odfio/animimport.hxx>
#include <shapekit/unoshape.hxx>

#include <map>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace drawing = com::tav::quor::drawing;

namespace qd
{
namespace
{
using NodeRef = orv::Reference<animations::XAnimationNode>;
using ShapeRef = orv::Reference<drawing::XShape>;

class ShapeMapper
{
public:
    ShapeMapper(const QdPage& rSource, const QdPage& rTarget)
    {
        // both pages hold the same objects in the same order (the copy was made from the source)
        QdrObjListIter aSource(rSource, IM_DEEPWITHGROUPS);
        QdrObjListIter aTarget(rTarget, IM_DEEPWITHGROUPS);
        while (aSource.IsMore() && aTarget.IsMore())
        {
            QdrObject* pSourceObj = aSource.Next();
            maObjects[pSourceObj] = aTarget.Next();
        }
    }

    // The target's counterpart of a shape of the source page; the shape itself otherwise.
    orv::Any map(const orv::Any& rValue) const
    {
        ShapeRef xShape;
        if (rValue >>= xShape)
            return orv::Any(mapShape(xShape));
        animations::ParagraphTarget aParaTarget;
        if (rValue >>= aParaTarget)
        {
            aParaTarget.Shape = mapShape(aParaTarget.Shape);
            return orv::Any(aParaTarget);
        }
        return rValue;
    }

private:
    ShapeRef mapShape(const ShapeRef& xShape) const
    {
        const QvxShape* pShape = QvxShape::getImplementation(xShape);
        const auto it = maObjects.find(pShape ? pShape->GetQdrObject() : nullptr);
        if (it == maObjects.end())
            return xShape;
        return ShapeRef(it->second->getOrvShape(), orv::QUERY);
    }

    std::map<const QdrObject*, QdrObject*> maObjects;
};

void mapTargets(const NodeRef& xNode, const ShapeMapper& rMapper)
{
    if (const orv::Reference<animations::XAnimate> xAnimate{xNode, orv::QUERY}; xAnimate.is())
        xAnimate->setTarget(rMapper.map(xAnimate->getTarget()));
    else if (const orv::Reference<animations::XIterateContainer> xIterate{xNode, orv::QUERY};
             xIterate.is())
        xIterate->setTarget(rMapper.map(xIterate->getTarget()));
    else if (const orv::Reference<animations::XCommand> xCommand{xNode, orv::QUERY}; xCommand.is())
        xCommand->setTarget(rMapper.map(xCommand->getTarget()));
    // an interactive sequence starts on a click on its trigger shape
    animations::Event aEvent;
    if (xNode->getBegin() >>= aEvent)
    {
        aEvent.Source = rMapper.map(aEvent.Source);
        xNode->setBegin(orv::Any(aEvent));
    }
    for (const NodeRef& xChild : odfio::GetChildNodes(xNode))
        mapTargets(xChild, rMapper);
}
} // namespace

NodeRef CloneAnimationTree(const NodeRef& xRoot, const QdPage* pSource, const QdPage* pTarget)
{
    const orv::Reference<com::tav::quor::util::XCloneable> xCloneable(xRoot, orv::QUERY);
    if (!xCloneable.is())
        return {};
    const NodeRef xClone(xCloneable->createClone(), orv::QUERY);
    if (xClone.is() && pSource && pTarget)
        mapTargets(xClone, ShapeMapper(*pSource, *pTarget));
    return xClone;
}
} // namespace qd
