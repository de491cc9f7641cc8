#pragma once

// Connectors: a path between two points whose ends may be attached to other objects at their
// glue points. The connection is weak: an attached object that dies leaves the end free.

#include <shapekit/svdopath.hxx>

#include <basetools/weakbase.hxx>

/** How a connector runs: orthogonal (standard), three lines, one straight line, a curve. */
enum QdrEdgeKind : sal_uInt16
{
    QDREDGE_ORTHOLINES = 0,
    QDREDGE_THREELINES = 1,
    QDREDGE_ONELINE = 2,
    QDREDGE_BEZIER = 3
};

class QdrEdgeObj : public QdrPathObj
{
public:
    TYPEINFO_OVERRIDE();

    QdrEdgeObj();
    QdrEdgeObj(const Point& start, const Point& end);

    QdrObject* Clone() const override { return new QdrEdgeObj(*this); }
    sal_uInt16 GetObjIdentifier() const override { return OBJ_EDGE; }
    bool IsClosedObj() const override { return false; }

    QdrEdgeKind GetEdgeKind() const { return meKind; }
    void SetEdgeKind(QdrEdgeKind kind) { meKind = kind; }

    /** Attaches the start (tail false) or end (tail true) to the object's glue point; a null
        object frees that end. Glue id 0xFFFF: no particular glue point. */
    void ConnectToNode(bool tail, QdrObject* obj, sal_uInt16 glueId = 0xFFFF);
    void DisconnectFromNode(bool tail) { ConnectToNode(tail, nullptr); }
    QdrObject* GetConnectedNode(bool tail) const;
    sal_uInt16 GetConnectorId(bool tail) const { return maEnds[tail ? 1 : 0].nGlueId; }

    void SetSuppressDefaultConnect(bool on) { mbSuppressDefaultConnect = on; }
    bool GetSuppressDefaultConnect() const { return mbSuppressDefaultConnect; }

    Point GetTailPoint(bool tail) const;
    /** Moves that end of the path. */
    void SetTailPoint(bool tail, const Point& pt);

protected:
    QdrEdgeObj(const QdrEdgeObj& r);

private:
    struct End
    {
        tools::WeakReference<QdrObject> xObj;
        sal_uInt16 nGlueId = 0xFFFF;
    };
    End maEnds[2];
    QdrEdgeKind meKind = QDREDGE_ORTHOLINES;
    bool mbSuppressDefaultConnect = false;
};
