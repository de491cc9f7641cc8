// Ellipses and their arcs, sectors and segments.
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>

#include <cmath>
#include <memory>

TYPEINIT1(QdrCircObj, QdrRectObj);

namespace
{
sal_Int32 normalAngle(sal_Int32 n)
{
    n %= 36000;
    return n < 0 ? n + 36000 : n;
}

QdrObjKind circleKind(QdrObjKind kind)
{
    return kind == OBJ_SECT || kind == OBJ_CARC || kind == OBJ_CCUT ? kind : OBJ_CIRC;
}

struct QdrCircGeoData : QdrObjGeoData
{
    sal_Int32 nStartAngle = 0;
    sal_Int32 nEndAngle = 36000;
};
} // namespace

QdrObjGeoData* QdrCircObj::GetGeoData() const
{
    auto* pGeo = new QdrCircGeoData;
    static_cast<QdrObjGeoData&>(*pGeo) = *std::unique_ptr<QdrObjGeoData>(QdrRectObj::GetGeoData());
    pGeo->nStartAngle = mnStartAngle;
    pGeo->nEndAngle = mnEndAngle;
    return pGeo;
}

void QdrCircObj::SetGeoData(const QdrObjGeoData& rGeo)
{
    QdrRectObj::SetGeoData(rGeo);
    if (const auto* pCirc = dynamic_cast<const QdrCircGeoData*>(&rGeo))
        SetAngles(pCirc->nStartAngle, pCirc->nEndAngle);
}

QdrCircObj::QdrCircObj(QdrObjKind kind, const Rectangle& rect, sal_Int32 startAngle,
                       sal_Int32 endAngle)
    : QdrRectObj(rect), meCircKind(circleKind(kind)), mnStartAngle(normalAngle(startAngle)),
      mnEndAngle(normalAngle(endAngle))
{
    meTextKind = OBJ_TEXT;
}

void QdrCircObj::SetCircleKind(QdrObjKind kind)
{
    meCircKind = circleKind(kind);
}

void QdrCircObj::SetAngles(sal_Int32 startAngle, sal_Int32 endAngle)
{
    mnStartAngle = normalAngle(startAngle);
    mnEndAngle = normalAngle(endAngle);
}

Point QdrCircObj::GetPointAt(sal_Int32 angle) const
{
    const Rectangle& r = GetLogicRect();
    const double fRad = normalAngle(angle) * M_PI / 18000.0;
    const double fRx = (r.Right() - r.Left()) / 2.0, fRy = (r.Bottom() - r.Top()) / 2.0;
    const double fCx = r.Left() + fRx, fCy = r.Top() + fRy;
    // The y axis points down: counter-clockwise on the screen subtracts.
    return Point(long(std::lround(fCx + fRx * std::cos(fRad))),
                 long(std::lround(fCy - fRy * std::sin(fRad))));
}

rtl::OUString QdrCustomShapeGeometry::Get(const rtl::OUString& rName) const
{
    for (const auto& [aName, aValue] : aProperties)
        if (aName == rName)
            return aValue;
    return rtl::OUString();
}
