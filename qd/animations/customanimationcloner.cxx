// Copies of a page's animation tree: the copy's references to nodes of the tree (event sources,
// the "master-element" of an after effect) name the copy's own nodes, and its effects act on the
// copy's objects when a target page is given.
#include <animations/customanimationeffect.hxx>
#include <docmodel/qdpage.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <odfio/animimport.hxx>
#include <shapekit/unoshape.hxx>

#include <map>
#include <unordered_map>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;

namespace qd
{
namespace
{
using NodeRef = orv::Reference<animations::XAnimationNode>;
using ShapeRef = orv::Reference<drawing::XShape>;
namespace NodeType = animations::AnimationNodeType;

// Both maps are keyed with the pointer this query gives, not with whichever interface the caller
// holds, so entries and lookups have to come through here to meet. The pointer keeps nothing
// alive; it serves as a key.
orv::XInterface* clonedIdentity(const orv::Reference<orv::XInterface>& x)
{
    return orv::Reference<orv::XInterface>(x, orv::QUERY).get();
}

// The nodes of a tree, a node before its children.
void collectClonedNodes(const NodeRef& xNode, std::vector<NodeRef>& rOut)
{
    if (!xNode.is())
        return;
    rOut.push_back(xNode);
    for (const NodeRef& xChild : odfio::GetChildNodes(xNode))
        collectClonedNodes(xChild, rOut);
}

// Holds two tables, source node to copied node and source shape to target shape, and rewrites the
// copy with them. The tables must be filled before Rewrite runs; a reference found in neither
// keeps its value.
class TreeCloner
{
public:
    // The two trees are walked in the same order and paired by position: the third node of the
    // source belongs to the third of the copy. This rests on the copy having the same shape as the
    // source; if one list is longer, its surplus nodes stay unpaired.
    TreeCloner(const NodeRef& xSource, const NodeRef& xClone)
    {
        std::vector<NodeRef> aSource, aClone;
        collectClonedNodes(xSource, aSource);
        collectClonedNodes(xClone, aClone);
        for (size_t n = 0; n < aSource.size() && n < aClone.size(); ++n)
            maNodes.emplace(clonedIdentity(aSource[n]), aClone[n]);
    }

    // Objects inside groups are visited too, so effects on a member of a group find their partner.
    // Without this call the shape table is empty and the copy goes on acting on the source's
    // objects.
    void MapPages(const QdPage& rSource, const QdPage& rTarget)
    {
        // both pages hold the same objects in the same order (the copy was made from the source)
        QdrObjListIter aSource(rSource, IM_DEEPWITHGROUPS);
        QdrObjListIter aTarget(rTarget, IM_DEEPWITHGROUPS);
        while (aSource.IsMore() && aTarget.IsMore())
        {
            QdrObject* pSourceObj = aSource.Next();
            QdrObject* pTargetObj = aTarget.Next();
            if (pSourceObj && pTargetObj)
                maShapes[clonedIdentity(pSourceObj->getOrvShape())] =
                    ShapeRef(pTargetObj->getOrvShape(), orv::QUERY);
        }
    }

    // Works through the copy from the top. Each node has its own try block, so a child that fails
    // does not keep its siblings from being rewritten.
    void Rewrite(const NodeRef& xNode)
    {
        try
        {
            xNode->setBegin(Map(xNode->getBegin()));
            xNode->setEnd(Map(xNode->getEnd()));
            switch (xNode->getType())
            {
            case NodeType::ITERATE:
                // The iterate container's own target is mapped first, then the case falls through
                // to reach its children like any other container's.
                if (const orv::Reference<animations::XIterateContainer> x{xNode, orv::QUERY};
                    x.is())
                    x->setTarget(Map(x->getTarget()));
                [[fallthrough]];
            case NodeType::PAR:
            case NodeType::SEQ:
                for (const NodeRef& xChild : odfio::GetChildNodes(xNode))
                    Rewrite(xChild);
                break;
            case NodeType::ANIMATE:
            case NodeType::SET:
            case NodeType::ANIMATEMOTION:
            case NodeType::ANIMATECOLOR:
            case NodeType::ANIMATETRANSFORM:
            case NodeType::TRANSITIONFILTER:
                if (const orv::Reference<animations::XAnimate> x{xNode, orv::QUERY}; x.is())
                    x->setTarget(Map(x->getTarget()));
                break;
            case NodeType::AUDIO:
                if (const orv::Reference<animations::XAudio> x{xNode, orv::QUERY}; x.is())
                    x->setSource(Map(x->getSource()));
                break;
            case NodeType::COMMAND:
                if (const orv::Reference<animations::XCommand> x{xNode, orv::QUERY}; x.is())
                    x->setTarget(Map(x->getTarget()));
                break;
            default:
                break;
            }
            orv::Sequence<beans::NamedValue> aData = xNode->getUserData();
            if (aData.getLength() == 0)
                return;
            // Every user data value goes through Map; plain values such as names and numbers come
            // back unchanged, while a node like that under "master-element" is exchanged for its
            // copy.
            for (beans::NamedValue& r : aData)
                r.Value = Map(r.Value);
            xNode->setUserData(aData);
        }
        catch (const orv::Exception&)
        {
            // a node that refuses a value keeps the one it had; the rest is still rewritten
            cppo::logDroppedException();
        }
    }

private:
    // Tries the kinds a value can hold one after the other and hands back what it does not know.
    // Lists and event sources are followed recursively: an event whose source is a node of the
    // source tree keeps its trigger and offset and gets the copied node as its source. A paragraph
    // target keeps its paragraph number and changes its shape alone.
    orv::Any Map(const orv::Any& rValue) const
    {
        if (!rValue.hasValue())
            return rValue;
        orv::Sequence<orv::Any> aList;
        if (rValue >>= aList)
        {
            for (orv::Any& r : aList)
                r = Map(r);
            return orv::Any(aList);
        }
        animations::Event aEvent;
        if (rValue >>= aEvent)
        {
            aEvent.Source = Map(aEvent.Source);
            return orv::Any(aEvent);
        }
        animations::ParagraphTarget aParagraph;
        if (rValue >>= aParagraph)
        {
            aParagraph.Shape = MapShape(aParagraph.Shape);
            return orv::Any(aParagraph);
        }
        if (ShapeRef xShape; rValue >>= xShape)
            return xShape.is() ? orv::Any(MapShape(xShape)) : rValue;
        if (NodeRef xNode; rValue >>= xNode)
        {
            const auto it = maNodes.find(clonedIdentity(xNode));
            return it == maNodes.end() ? rValue : orv::Any(it->second);
        }
        orv::Reference<orv::XInterface> xOther;
        if ((rValue >>= xOther) && xOther.is())
        {
            // an interface of another type may still be a node or a shape
            if (const NodeRef xNode{xOther, orv::QUERY}; xNode.is())
                if (const auto it = maNodes.find(clonedIdentity(xNode)); it != maNodes.end())
                    return orv::Any(it->second);
            if (const ShapeRef xShape{xOther, orv::QUERY}; xShape.is())
                if (const auto it = maShapes.find(clonedIdentity(xShape)); it != maShapes.end())
                    return orv::Any(it->second);
        }
        return rValue;
    }

    // A shape without a partner is returned as it is, so an effect on an object outside the page's
    // list keeps its target.
    ShapeRef MapShape(const ShapeRef& xShape) const
    {
        const auto it = maShapes.find(clonedIdentity(xShape));
        return it == maShapes.end() ? xShape : it->second;
    }

    std::unordered_map<orv::XInterface*, NodeRef> maNodes;
    std::map<orv::XInterface*, ShapeRef> maShapes;
};
} // namespace

// The order is fixed: the copy is made, both tables are filled, and only then are the references
// rewritten, because Rewrite looks them up. A root that is empty or cannot be cloned gives an
// empty reference, as does an error on the way. Both pages are needed to move the effects to other
// objects.
NodeRef CloneAnimationTree(const NodeRef& xRoot, const QdPage* pSource, const QdPage* pTarget)
{
    try
    {
        const orv::Reference<com::tav::quor::util::XCloneable> xCloneable(xRoot, orv::QUERY);
        if (!xCloneable.is())
            return {};
        const NodeRef xClone(xCloneable->createClone(), orv::QUERY);
        if (!xClone.is())
            return {};
        TreeCloner aCloner(xRoot, xClone);
        if (pSource && pTarget)
            aCloner.MapPages(*pSource, *pTarget);
        aCloner.Rewrite(xClone);
        return xClone;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return {};
    }
}
} // namespace qd
