#pragma once

// Connectors: a path between two points whose ends may be attached to other objects at their
// glue points. The connection is weak: an attached object that dies leaves the end free. An
// attached end stays on its glue point: it follows the object's changes (undo and redo of them
// too) and goes back there when the connector itself is moved or resized.

#include <shapekit/svdopath.hxx>

#include <shapekit/svdobj.hxx>

#include <basetools/weakbase.hxx>

/** How a connector runs: orthogonal (standard), three lines, one straight line, a curve. */
enum QdrEdgeKind : sal_uInt16
{
    QDREDGE_ORTHOLINES = 0,
    QDREDGE_THREELINES = 1,
    QDREDGE_ONELINE = 2,
    QDREDGE_BEZIER = 3
};

class QdrEdgeObj : public QdrPathObj, private qdr::ObjectUser
{
public:
    TYPEINFO_OVERRIDE();

    QdrEdgeObj();
    QdrEdgeObj(const Point& start, const Point& end);
    ~QdrEdgeObj() override;

    QdrObject* Clone() const override { return new QdrEdgeObj(*this); }
    sal_uInt16 GetObjIdentifier() const override { return OBJ_EDGE; }
    bool IsClosedObj() const override { return false; }

    QdrEdgeKind GetEdgeKind() const { return meKind; }
    void SetEdgeKind(QdrEdgeKind kind) { meKind = kind; }

    /** Attaches the start (tail false) or end (tail true) to the object's glue point; a null
        object (or the connector itself) frees that end. Glue id 0xFFFF: no particular glue
        point, the end goes to the nearest. The end moves once the object changes. */
    void ConnectToNode(bool tail, QdrObject* obj, sal_uInt16 glueId = 0xFFFF);
    void DisconnectFromNode(bool tail) { ConnectToNode(tail, nullptr); }
    QdrObject* GetConnectedNode(bool tail) const;
    sal_uInt16 GetConnectorId(bool tail) const { return maEnds[tail ? 1 : 0].nGlueId; }

    void SetSuppressDefaultConnect(bool on) { mbSuppressDefaultConnect = on; }
    bool GetSuppressDefaultConnect() const { return mbSuppressDefaultConnect; }

    Point GetTailPoint(bool tail) const;
    /** Moves that end of the path. */
    void SetTailPoint(bool tail, const Point& pt);
    /** Where the attached end belongs: its glue point (the nearest one for 0xFFFF); false for
        a free end. */
    bool GetConnectedPos(bool tail, Point& out) const;
    /** Each attached end onto its glue point; true when one moved. */
    bool PlaceConnectedEnds();

    void NbcMove(const Size& size) override;
    void NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact) override;
    void NbcRotate(const Point& ref, sal_Int32 angle, double sn, double cs) override;

protected:
    QdrEdgeObj(const QdrEdgeObj& r);

private:
    void ObjectInDestruction(const QdrObject& object) override;
    void ObjectChanged(const QdrObject& object) override;
    /** Stops hearing of the object unless the other end still hangs on it. */
    void releaseNode(QdrObject* obj);
    bool placeEnds();

    struct End
    {
        tools::WeakReference<QdrObject> xObj;
        sal_uInt16 nGlueId = 0xFFFF;
    };
    End maEnds[2];
    QdrEdgeKind meKind = QDREDGE_ORTHOLINES;
    bool mbSuppressDefaultConnect = false;
    // Set while the ends are placed: two connectors attached to each other stop there.
    bool mbPlacing = false;
};
