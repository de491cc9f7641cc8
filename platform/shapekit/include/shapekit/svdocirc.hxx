// Ellipses and their parts: the full ellipse in its rectangle, or the arc, sector (pie) or
// segment (cut) between a start and an end angle, counter-clockwise from three o'clock.

#pragma once

#include <shapekit/svdotext.hxx>

class QdrCircObj : public QdrRectObj
{
public:
    TYPEINFO_OVERRIDE();

    /** kind is OBJ_CIRC, OBJ_SECT, OBJ_CARC or OBJ_CCUT (anything else makes a full ellipse);
        angles in hundredths of a degree, taken modulo 36000. */
    explicit QdrCircObj(QdrObjKind kind = OBJ_CIRC, const Rectangle& rect = Rectangle(),
                        sal_Int32 startAngle = 0, sal_Int32 endAngle = 36000);

    QdrObject* Clone() const override { return new QdrCircObj(*this); }
    sal_uInt16 GetObjIdentifier() const override { return sal_uInt16(meCircKind); }
    bool IsClosedObj() const override { return meCircKind != OBJ_CARC; }

    QdrObjKind GetCircleKind() const { return meCircKind; }
    void SetCircleKind(QdrObjKind kind);
    sal_Int32 GetStartAngle() const { return mnStartAngle; }
    sal_Int32 GetEndAngle() const { return mnEndAngle; }
    void SetAngles(sal_Int32 startAngle, sal_Int32 endAngle);

    /** The point on the ellipse at that angle. */
    Point GetPointAt(sal_Int32 angle) const;

    /** The frame data and the angles. */
    QdrObjGeoData* GetGeoData() const override;
    void SetGeoData(const QdrObjGeoData& rGeo) override;

protected:
    QdrCircObj(const QdrCircObj& r) = default;

private:
    QdrObjKind meCircKind;
    sal_Int32 mnStartAngle;
    sal_Int32 mnEndAngle;
};
