// Glue points: the places of an object that connectors attach to. Every object has four
// (ids 0 to 3: the middles of its top, right, bottom and left edges); an object may hold more
// of its own, with ids from 4 up.

#pragma once

#include <basetools/gen.hxx>
#include <sal/types.h>

#include <optional>
#include <vector>

class QdrObject;

/** Where a connector leaves a glue point: any of these bits, or none to choose itself. */
enum : sal_uInt16
{
    QDRESC_SMART = 0x0000,
    QDRESC_LEFT = 0x0001,
    QDRESC_RIGHT = 0x0002,
    QDRESC_TOP = 0x0004,
    QDRESC_BOTTOM = 0x0008,
    QDRESC_HORZ = QDRESC_LEFT | QDRESC_RIGHT,
    QDRESC_VERT = QDRESC_TOP | QDRESC_BOTTOM,
    QDRESC_ALL = 0x00FF
};

/** What a glue point that is not in percent is placed from: one horizontal and one vertical
    value, or'ed. */
enum : sal_uInt16
{
    QDRHORZALIGN_CENTER = 0x0000,
    QDRHORZALIGN_LEFT = 0x0001,
    QDRHORZALIGN_RIGHT = 0x0002,
    QDRVERTALIGN_CENTER = 0x0000,
    QDRVERTALIGN_TOP = 0x0100,
    QDRVERTALIGN_BOTTOM = 0x0200
};

class QdrGluePoint
{
public:
    QdrGluePoint() = default;
    /** A point in percent: pos in 1/100 percent of the object's size from its centre. */
    explicit QdrGluePoint(const Point& pos) : aPos(pos) {}

    const Point& GetPos() const { return aPos; }
    void SetPos(const Point& pos) { aPos = pos; }
    sal_uInt16 GetId() const { return nId; }
    void SetId(sal_uInt16 id) { nId = id; }
    sal_uInt16 GetEscDir() const { return nEscDir; }
    void SetEscDir(sal_uInt16 dir) { nEscDir = dir; }
    /** In percent (of the size, from the centre) or in 1/100 mm from the aligned point. */
    bool IsPercent() const { return !bNoPercent; }
    void SetPercent(bool on) { bNoPercent = !on; }
    sal_uInt16 GetAlign() const { return nAlign; }
    void SetAlign(sal_uInt16 align) { nAlign = align; }
    sal_uInt16 GetHorzAlign() const { return nAlign & 0x00FF; }
    sal_uInt16 GetVertAlign() const { return nAlign & 0xFF00; }
    /** One of the object's own, not one of the four every object has. */
    bool IsUserDefined() const { return bUserDefined; }
    void SetUserDefined(bool on) { bUserDefined = on; }

    /** Where it is on the page: placed in the object's unrotated rectangle, then turned with
        the object. */
    Point GetAbsolutePos(const QdrObject& obj) const;
    /** Places the point at that place of the page, as it is placed (in percent or from its
        alignment). */
    void SetAbsolutePos(const Point& rPnt, const QdrObject& obj);

    bool operator==(const QdrGluePoint&) const = default;

private:
    Point aPos;
    sal_uInt16 nEscDir = QDRESC_SMART;
    sal_uInt16 nId = 0;
    sal_uInt16 nAlign = QDRHORZALIGN_CENTER | QDRVERTALIGN_CENTER;
    bool bNoPercent = false;
    bool bUserDefined = true;
};

class QdrGluePointList
{
public:
    sal_uInt16 GetCount() const { return sal_uInt16(maList.size()); }
    const QdrGluePoint& operator[](sal_uInt16 i) const { return maList[i]; }
    QdrGluePoint& operator[](sal_uInt16 i) { return maList[i]; }

    /** Adds the point and returns its index. It keeps its id when that is 4 or more and no
        other point has it; otherwise it gets the next id after the highest. */
    sal_uInt16 Insert(const QdrGluePoint& point);
    void Delete(sal_uInt16 i);
    void Clear() { maList.clear(); }
    /** The index of the point with that id, or 0xFFFF. */
    sal_uInt16 FindGluePoint(sal_uInt16 id) const;

    bool operator==(const QdrGluePointList&) const = default;

private:
    std::vector<QdrGluePoint> maList;
};

/** Turns the point about ref counter-clockwise on the page (whose y axis points down) by the
    angle of that sine and cosine. */
void RotatePoint(Point& point, const Point& ref, double sn, double cs);

/** A glue point a connector can attach to: its id and where it is on the page. */
struct QdrConnectPoint
{
    sal_uInt16 nId = 0;
    Point aPos;
    sal_uInt16 nEscDir = QDRESC_SMART;
};

/** The glue points of the object: the four every object has (or its own of those ids), then
    its own. */
std::vector<QdrConnectPoint> QdrGetConnectPoints(const QdrObject& obj);
/** The one of them nearest to the point (the first of equally near ones). */
std::optional<QdrConnectPoint> QdrNearestConnectPoint(const QdrObject& obj, const Point& pnt);
