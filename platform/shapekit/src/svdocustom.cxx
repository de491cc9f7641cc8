// Custom shapes by their type name. Without a shape engine a type's defaults are its name in
// the geometry; the few facts the drawing functions ask of a type (drawn square, no area to
// fill) come from the tables here.

#include <shapekit/svdocustom.hxx>

#include <algorithm>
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
} // namespace

rtl::OUString QdrObjCustomShape::GetShapeType() const
{
    return maGeometry.Get(rtl::OUString(TYPE_PROPERTY));
}

void QdrObjCustomShape::MergeDefaultAttributes(const rtl::OUString* pType)
{
    const rtl::OUString aType = pType && !pType->isEmpty() ? *pType : rtl::OUString(u"rectangle");
    const rtl::OUString aKey(TYPE_PROPERTY);
    auto it = std::find_if(maGeometry.aProperties.begin(), maGeometry.aProperties.end(),
                           [&](const auto& rEntry) { return rEntry.first == aKey; });
    if (it != maGeometry.aProperties.end())
        it->second = aType;
    else
        maGeometry.aProperties.emplace_back(aKey, aType);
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
