// Custom shapes by their type name: a type's defaults are its name in the geometry (its preset
// draws it); the few facts the drawing functions ask of a type (drawn square, no area to fill)
// come from the tables here. And the handles of the geometry in the views.

#include <shapekit/svdocustom.hxx>

#include <shapekit/enhancedgeometry.hxx>
#include <shapekit/svddrgmt.hxx>
#include <shapekit/svdview.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

namespace
{
constexpr char16_t TYPE_PROPERTY[] = u"draw:type";

// Types whose frame is drawn with equal sides.
constexpr std::u16string_view aOrthogonalTypes[] = {u"quadrat", u"round-quadrat", u"circle",
                                                    u"circle-pie", u"ring"};
// Types of open outlines, which take no fill.
constexpr std::u16string_view aUnfilledTypes[] = {u"left-bracket", u"right-bracket", u"left-brace",
                                                  u"right-brace",  u"bracket-pair",  u"brace-pair"};

template <size_t N>
bool isTypeOneOf(const std::u16string_view (&rTable)[N], const rtl::OUString& rName)
{
    const std::u16string_view aName(rName.getStr(), size_t(rName.getLength()));
    return std::find(std::begin(rTable), std::end(rTable), aName) != std::end(rTable);
}

struct QdrCustomShapeGeoData : QdrObjGeoData
{
    QdrCustomShapeGeometry aGeometry;
};
} // namespace

void QdrCustomShapeGeometry::Set(const rtl::OUString& rName, const rtl::OUString& rValue)
{
    auto it = std::find_if(aProperties.begin(), aProperties.end(),
                           [&](const auto& rEntry) { return rEntry.first == rName; });
    if (it != aProperties.end())
        it->second = rValue;
    else
        aProperties.emplace_back(rName, rValue);
}

rtl::OUString QdrObjCustomShape::GetShapeType() const
{
    return maGeometry.Get(rtl::OUString(TYPE_PROPERTY));
}

void QdrObjCustomShape::MergeDefaultAttributes(const rtl::OUString* pType)
{
    const rtl::OUString aType = pType && !pType->isEmpty() ? *pType : rtl::OUString(u"rectangle");
    maGeometry.Set(rtl::OUString(TYPE_PROPERTY), aType);
    SetChanged();
}

QdrObjGeoData* QdrObjCustomShape::GetGeoData() const
{
    auto* pGeo = new QdrCustomShapeGeoData;
    static_cast<QdrObjGeoData&>(*pGeo) = *std::unique_ptr<QdrObjGeoData>(QdrRectObj::GetGeoData());
    pGeo->aGeometry = maGeometry;
    return pGeo;
}

void QdrObjCustomShape::SetGeoData(const QdrObjGeoData& rGeo)
{
    QdrRectObj::SetGeoData(rGeo);
    if (const auto* pCustom = dynamic_cast<const QdrCustomShapeGeoData*>(&rGeo))
        maGeometry = pCustom->aGeometry;
    SetChanged();
}

bool QdrObjCustomShape::UseNoFillStyle() const
{
    return isTypeOneOf(aUnfilledTypes, GetShapeType());
}

bool QdrObjCustomShape::doConstructOrthogonal(const rtl::OUString& rName)
{
    return isTypeOneOf(aOrthogonalTypes, rName);
}

// ---- the geometry's handles -------------------------------------------------------------

namespace
{
// A point of the upright shape turned as the shape is, about its logic rectangle's corner, or
// (bBack) a point of the turned shape turned back.
Point turned(const QdrObjCustomShape& rShape, const Point& rPoint, bool bBack)
{
    const sal_Int32 nAngle = rShape.GetRotateAngle();
    if (!nAngle)
        return rPoint;
    const double f = (bBack ? -nAngle : nAngle) * M_PI / 18000.0;
    Point aPoint = rPoint;
    RotatePoint(aPoint, rShape.GetLogicRect().TopLeft(), std::sin(f), std::cos(f));
    return aPoint;
}

class DragCustomShapeHandle : public QdrDragMethod
{
public:
    DragCustomShapeHandle(const Point& rStart, QdrObjCustomShape& rShape, size_t nIndex)
        : QdrDragMethod(rStart), mrShape(rShape), mnIndex(nIndex)
    {
    }
    QdrDragMode GetKind() const override { return SDRDRAG_MOVE; }
    bool IsChanging() const override { return maNow != maStart; }
    void Apply(QdrObject& rObj) const override
    {
        if (&rObj != &mrShape)
            return;
        const qdr::CustomShapeEngine aEngine(mrShape.GetGeometry(), mrShape.GetLogicRect());
        mrShape.SetGeometry(aEngine.MoveHandle(mnIndex, turned(mrShape, maNow, true)));
        mrShape.SetChanged();
        mrShape.BroadcastObjectChange();
    }
    // The frame stays where it is.
    Point Transform(const Point& rPnt) const override { return rPnt; }

private:
    QdrObjCustomShape& mrShape;
    size_t mnIndex;
};
} // namespace

void QdrAddCustomShapeHdl(const QdrMarkList& rMarks, QdrHdlList& rList)
{
    if (rMarks.GetMarkCount() != 1)
        return;
    auto* pShape = dynamic_cast<QdrObjCustomShape*>(rMarks.GetMark(0)->GetMarkedQdrObj());
    if (!pShape)
        return;
    const std::vector<Point> aPositions =
        qdr::CustomShapeEngine(pShape->GetGeometry(), pShape->GetLogicRect()).HandlePositions();
    for (size_t i = 0; i < aPositions.size(); ++i)
        rList.AddHdl(
            std::make_unique<QdrCustomShapeHdl>(*pShape, i, turned(*pShape, aPositions[i], false)));
}

std::unique_ptr<QdrDragMethod> QdrCreateCustomShapeHandleDrag(const QdrHdl& rHdl,
                                                              const Point& rStart)
{
    const auto* pHandle = dynamic_cast<const QdrCustomShapeHdl*>(&rHdl);
    if (!pHandle)
        return nullptr;
    return std::make_unique<DragCustomShapeHandle>(rStart, pHandle->GetShape(),
                                                   pHandle->GetIndex());
}
