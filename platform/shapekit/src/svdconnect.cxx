// Connectors while drawing: the glue points of the shown objects painted while a connector
// or line tool wants them, the connector marker following the pointer in the create mode of
// connectors, and the ends of a connector being created going to the nearest glue point of
// the object under them, attached to it once the connector is made.

#include <shapekit/svdview.hxx>

#include <shapekit/svdglue.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdpage.hxx>

void QdrView::SetGlueVisible(bool bOn)
{
    if (mbGlueVisible == bOn)
        return;
    mbGlueVisible = bOn;
    invalidateAll();
}

bool QdrView::CheckEdgeMode()
{
    const bool bConnectors =
        IsCreateMode() && mnCurrentInvent == QdrInventor && mnCurrentIdent == OBJ_EDGE;
    // While a connector is being created the marker shows where its end goes.
    if (bConnectors && IsCreateObj())
        return false;
    if (!bConnectors || IsAction())
    {
        setConnectMarker(nullptr);
        return false;
    }
    return true;
}

bool QdrView::MouseMove(const Point& rPnt)
{
    if (CheckEdgeMode())
        setConnectMarker(pickConnectNode(rPnt));
    return false;
}

void QdrView::setConnectMarker(QdrObject* pObj)
{
    if (mxConnectMarker.get() == pObj)
        return;
    mxConnectMarker.reset(pObj);
    invalidateAll();
}

Point QdrView::connectEnd(bool bTail, const Point& rPnt)
{
    CreateEnd& rEnd = maCreateEnds[bTail ? 1 : 0];
    rEnd = CreateEnd();
    QdrObject* pNode = pickConnectNode(rPnt);
    if (bTail)
        setConnectMarker(pNode);
    const std::optional<QdrConnectPoint> oGlue =
        pNode ? QdrNearestConnectPoint(*pNode, rPnt) : std::nullopt;
    if (!oGlue)
        return rPnt;
    rEnd.xNode.reset(pNode);
    rEnd.nGlueId = oGlue->nId;
    return oGlue->aPos;
}

void QdrView::attachCreatedEdge(QdrObject& rObj) const
{
    auto* pEdge = dynamic_cast<QdrEdgeObj*>(&rObj);
    if (!pEdge)
        return;
    for (bool bTail : {false, true})
    {
        const CreateEnd& rEnd = maCreateEnds[bTail ? 1 : 0];
        if (QdrObject* pNode = rEnd.xNode.get(); pNode && pNode->IsInserted())
            pEdge->ConnectToNode(bTail, pNode, rEnd.nGlueId);
    }
}
