// Groups and glued connectors of the binary import.
#include <filter/ppt/pptgroups.hxx>

#include <pptexport/shapetypes.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdpage.hxx>

#include <cmath>
#include <unordered_map>

namespace qd::ppt
{
namespace
{
// Groups in groups deeper than this are no group the format's programs write: their members
// go into the deepest group made.
constexpr int MAX_GROUP_DEPTH = 64;

// The turn in whole 1/100 degrees, 0 to 35,999, clockwise.
sal_Int32 clockwiseTurn(sal_Int32 nRotation)
{
    const double fDegrees = std::fmod(nRotation / 65536.0, 360.0);
    return sal_Int32(std::lround((fDegrees < 0 ? fDegrees + 360 : fDegrees) * 100)) % 36000;
}

// The glue points of the drawing layer every object has: top, right, bottom, left.
enum VertexGlue : sal_uInt16
{
    GLUE_TOP = 0,
    GLUE_RIGHT = 1,
    GLUE_BOTTOM = 2,
    GLUE_LEFT = 3,
    GLUE_BEST = 0xFFFF
};
} // namespace

GroupPlacer::GroupPlacer(QdrObjList& rPage, QdrModel& rModel,
                         const std::vector<ShapeGroup>& rGroups)
    : mrPage(rPage), mrModel(rModel), mrGroups(rGroups)
{
}

QdrObjList& GroupPlacer::ListOf(sal_uInt32 nGroup, int nDepth)
{
    if (nGroup == 0 || nGroup > mrGroups.size() || nDepth > MAX_GROUP_DEPTH)
        return mrPage;
    if (const auto it = maMade.find(nGroup); it != maMade.end())
        return *it->second->GetSubList();
    // A parent is read before its members; one that is not lies on the page.
    const sal_uInt32 nParent = mrGroups[nGroup - 1].nParent;
    QdrObjList& rParent = ListOf(nParent < nGroup ? nParent : 0, nDepth + 1);
    auto* pGroup = new QdrObjGroup();
    pGroup->SetModel(&mrModel);
    rParent.NbcInsertObject(pGroup);
    maMade.emplace(nGroup, pGroup);
    maOrder.push_back(nGroup);
    return *pGroup->GetSubList();
}

void GroupPlacer::Insert(QdrObject* pObj, const Shape& rShape)
{
    ListOf(rShape.nGroup, 0).NbcInsertObject(pObj);
}

void GroupPlacer::Finish()
{
    // Inner groups are made after the groups around them.
    for (auto it = maOrder.rbegin(); it != maOrder.rend(); ++it)
    {
        const ShapeGroup& r = mrGroups[*it - 1];
        const sal_Int32 nTurn = clockwiseTurn(r.nRotation);
        if (nTurn == 0)
            continue;
        // The file turns clockwise, the drawing layer counter-clockwise.
        const sal_Int32 nAngle = 36000 - nTurn;
        const double f = nAngle * M_PI / 18000.0;
        const Point aMiddle(MasterToMM100(sal_Int32((sal_Int64(r.nLeft) + r.nRight) / 2)),
                            MasterToMM100(sal_Int32((sal_Int64(r.nTop) + r.nBottom) / 2)));
        maMade[*it]->NbcRotate(aMiddle, nAngle, std::sin(f), std::cos(f));
    }
}

void GroupPlacer::SetLayer(QdrLayerID nLayer)
{
    for (const auto& [nGroup, pGroup] : maMade)
        pGroup->NbcSetLayer(nLayer);
}

bool IsConnectorType(sal_uInt16 nShapeType)
{
    return nShapeType >= pptshapes::SHAPE_STRAIGHT_CONNECTOR &&
           nShapeType <= pptshapes::SHAPE_CURVED_CONNECTOR_5;
}

std::set<sal_uInt32> GluedConnectors(const Page& rPage)
{
    std::set<sal_uInt32> aIds;
    for (const Shape& r : rPage.aShapes)
        aIds.insert(r.nShapeId);
    std::set<sal_uInt32> aGlued;
    for (const ConnectorRule& r : rPage.aConnectorRules)
        if (r.nConnector && ((r.nStartShape && aIds.count(r.nStartShape)) ||
                             (r.nEndShape && aIds.count(r.nEndShape))))
            aGlued.insert(r.nConnector);
    return aGlued;
}

sal_uInt16 GlueIdOfSite(sal_uInt16 nShapeType, sal_uInt32 nSite)
{
    // The format counts a shape's sites counter-clockwise from the top: four of a rectangle
    // and most shapes, eight of an ellipse (the odd ones between the drawing layer's).
    static constexpr VertexGlue FOUR[] = {GLUE_TOP, GLUE_LEFT, GLUE_BOTTOM, GLUE_RIGHT};
    if (nShapeType == pptshapes::SHAPE_ELLIPSE)
        return nSite < 8 && nSite % 2 == 0 ? FOUR[nSite / 2] : GLUE_BEST;
    return nSite < 4 ? FOUR[nSite] : GLUE_BEST;
}

namespace
{
// An ellipse's site between two sides (1 top left, 3 bottom left, 5 bottom right, 7 top
// right) is the point of its outline at 45 degrees from them: a glue point of the object's
// own there, made once. It is placed from the middle in 1/100 mm, not in percent of the size:
// the package format's readers do not all take a percent there.
sal_uInt16 ellipseDiagonalGlue(QdrObject& rObj, sal_uInt32 nSite)
{
    const Rectangle aRect = rObj.GetLogicRect();
    const double fHalf = 0.5 / std::sqrt(2.0);
    const long nX = std::lround((aRect.GetWidth() - 1) * fHalf);
    const long nY = std::lround((aRect.GetHeight() - 1) * fHalf);
    const Point aPos(nSite == 1 || nSite == 3 ? -nX : nX, nSite == 1 || nSite == 7 ? -nY : nY);
    QdrGluePointList& rList = *rObj.ForceGluePointList();
    for (sal_uInt16 i = 0; i < rList.GetCount(); ++i)
        if (!rList[i].IsPercent() && rList[i].GetPos() == aPos)
            return rList[i].GetId();
    QdrGluePoint aPoint(aPos);
    aPoint.SetPercent(false);
    aPoint.SetAlign(QDRHORZALIGN_CENTER | QDRVERTALIGN_CENTER);
    return rList[rList.Insert(aPoint)].GetId();
}

sal_uInt16 glueOfSite(QdrObject& rObj, sal_uInt16 nShapeType, sal_uInt32 nSite)
{
    if (nShapeType == pptshapes::SHAPE_ELLIPSE && nSite < 8 && nSite % 2 == 1)
        return ellipseDiagonalGlue(rObj, nSite);
    return GlueIdOfSite(nShapeType, nSite);
}
} // namespace

void GlueConnectors(const Page& rPage,
                    const std::vector<std::pair<QdrObject*, const Shape*>>& rPlaced)
{
    std::unordered_map<sal_uInt32, std::pair<QdrObject*, const Shape*>> aById;
    for (const auto& p : rPlaced)
        if (p.first && p.second && p.second->nShapeId)
            aById.emplace(p.second->nShapeId, p);
    const auto find = [&aById](sal_uInt32 nId) -> std::pair<QdrObject*, const Shape*>
    {
        const auto it = nId ? aById.find(nId) : aById.end();
        return it == aById.end() ? std::pair<QdrObject*, const Shape*>() : it->second;
    };
    for (const ConnectorRule& r : rPage.aConnectorRules)
    {
        auto* pEdge = dynamic_cast<QdrEdgeObj*>(find(r.nConnector).first);
        if (!pEdge)
            continue;
        for (const bool bTail : {false, true})
        {
            const auto [pObj, pShape] = find(bTail ? r.nEndShape : r.nStartShape);
            // A rule that glues a connector to itself or to another connector's end glues
            // nothing there.
            if (!pObj || pObj == pEdge || dynamic_cast<QdrEdgeObj*>(pObj))
                continue;
            pEdge->ConnectToNode(
                bTail, pObj,
                glueOfSite(*pObj, pShape->nShapeType, bTail ? r.nEndSite : r.nStartSite));
        }
    }
}

} // namespace qd::ppt
