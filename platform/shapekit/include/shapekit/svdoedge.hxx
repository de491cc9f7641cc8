// Connectors: a path between two ends that may be attached to other objects at their glue
// points. The connection is weak: an attached object that dies leaves the end free where it
// was. The path is laid out from the ends whenever an end is attached or moved, the kind
// changes, an attached object changes (undo and redo of it too) or the connector itself is
// moved or resized: an attached end stays on its glue point (or on the object's glue point
// that gives the best route when it names none), and the route between the ends follows the
// kind (orthogonal round the objects, three lines, one line, a curve).

#pragma once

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
    /** Lays the path out again for the kind. */
    void SetEdgeKind(QdrEdgeKind kind);

    /** Attaches the start (tail false) or end (tail true) to the object's glue point; a null
        object (or the connector itself) frees that end. Glue id 0xFFFF: no particular glue
        point, the end takes the one that gives the best route. The path is laid out at once
        and again whenever the object changes. */
    void ConnectToNode(bool tail, QdrObject* obj, sal_uInt16 glueId = 0xFFFF);
    void DisconnectFromNode(bool tail) { ConnectToNode(tail, nullptr); }
    QdrObject* GetConnectedNode(bool tail) const;
    sal_uInt16 GetConnectorId(bool tail) const { return maEnds[tail ? 1 : 0].nGlueId; }

    void SetSuppressDefaultConnect(bool on) { mbSuppressDefaultConnect = on; }
    bool GetSuppressDefaultConnect() const { return mbSuppressDefaultConnect; }

    Point GetTailPoint(bool tail) const;
    /** Moves that end of the path (a free end; an attached one stays on its object) and lays
        the path out again. */
    void SetTailPoint(bool tail, const Point& pt);
    /** Where the attached end belongs: its glue point (for 0xFFFF the one the route takes);
        false for a free end. */
    bool GetConnectedPos(bool tail, Point& out) const;
    /** Lays the path out from the ends; true when it changed. */
    bool PlaceConnectedEnds();

    /** A connector without extent, given a rectangle, runs from its top left to its bottom
        right corner; then (as after any change) it is laid out again. */
    void NbcSetLogicRect(const Rectangle& rect) override;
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
    /** Lays out again, telling of a change; none while the ends are placed already. */
    void relayout();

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
