// Custom shapes by their type name. Without a shape engine a type's defaults are its name in
// the geometry; the few facts the drawing functions ask of a type (drawn square, no area to
// fill) come from the tables here.

#include <shapekit/svdocustom.hxx>

#include <algorithm>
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
