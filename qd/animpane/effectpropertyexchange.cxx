// The custom animation pane's side of its property row: how a property type's value is read
// from and written to an effect.

#include <animpane/customanimationpane.hxx>

#include <animpane/propertycontrols.hxx>

#include <animations/customanimationpreset.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/ValuePair.hxx>
#include <orv/Sequence.hxx>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
using rtl::OUString;

namespace
{
// the transformations of the effect model's transform animations
enum TransformType : sal_Int16
{
    TRANSFORM_SCALE = 1,
    TRANSFORM_ROTATE = 2
};
constexpr const char16_t* CHAR_DECORATIONS[] = {u"CharWeight", u"CharPosture", u"CharUnderline"};

using Effect = CustomAnimationEffectPtr;

// The scale factors as the pane's controls take them; the stored form is "x,y" text or a pair.
orv::Any scaleToPair(const orv::Any& rValue)
{
    if (animations::ValuePair aPair; rValue >>= aPair)
        return rValue;
    OUString aText;
    if (!(rValue >>= aText))
        return orv::Any();
    const sal_Int32 nComma = aText.indexOf(',');
    animations::ValuePair aPair;
    aPair.First <<= (nComma < 0 ? aText : aText.copy(0, nComma)).trim().toDouble();
    aPair.Second <<= (nComma < 0 ? aText : aText.copy(nComma + 1)).trim().toDouble();
    return orv::Any(aPair);
}

orv::Any pairToStored(const orv::Any& rPair, const orv::Any& rStored)
{
    animations::ValuePair aPair;
    if (!(rPair >>= aPair) || rStored.getValueTypeClass() != orv::TypeClass_STRING)
        return rPair;
    double x = 0.0, y = 0.0;
    aPair.First >>= x;
    aPair.Second >>= y;
    return orv::Any(OUString::number(x) + u"," + OUString::number(y));
}

orv::Any setTo(const Effect& pEffect, const char16_t* pAttribute)
{
    return pEffect->getProperty(animations::AnimationNodeType::SET, pAttribute,
                                CustomAnimationEffect::VALUE_TO);
}

bool changeSetTo(const Effect& pEffect, const char16_t* pAttribute, const orv::Any& rValue)
{
    return pEffect->setProperty(animations::AnimationNodeType::SET, pAttribute,
                                CustomAnimationEffect::VALUE_TO, rValue);
}

} // namespace

orv::Any CustomAnimationPane::GetPropertyValue(sal_Int32 nType, const Effect& pEffect)
{
    switch (nType)
    {
    case nPropertyTypeDirection:
    case nPropertyTypeSpokes:
    case nPropertyTypeZoom:
        return orv::Any(pEffect->getPresetSubType());
    case nPropertyTypeFirstColor:
        return pEffect->getColor(0);
    case nPropertyTypeSecondColor:
    case nPropertyTypeFillColor:
    case nPropertyTypeCharColor:
    case nPropertyTypeLineColor:
    case nPropertyTypeColor:
        return pEffect->getColor(1);
    case nPropertyTypeFont:
        return setTo(pEffect, u"CharFontName");
    case nPropertyTypeCharHeight:
    {
        orv::Any aValue = setTo(pEffect, u"CharHeight");
        if (!aValue.hasValue())
            aValue = pEffect->getProperty(animations::AnimationNodeType::ANIMATE, u"CharHeight",
                                          CustomAnimationEffect::VALUE_TO);
        return aValue;
    }
    case nPropertyTypeCharDecoration:
    {
        orv::Sequence<orv::Any> aValues(3);
        for (sal_Int32 n = 0; n < 3; ++n)
            aValues[n] = setTo(pEffect, CHAR_DECORATIONS[n]);
        return orv::Any(aValues);
    }
    case nPropertyTypeRotate:
        return pEffect->getTransformProperty(TRANSFORM_ROTATE, CustomAnimationEffect::VALUE_BY);
    case nPropertyTypeTransparency:
        return setTo(pEffect, u"Opacity");
    case nPropertyTypeScale:
        return scaleToPair(
            pEffect->getTransformProperty(TRANSFORM_SCALE, CustomAnimationEffect::VALUE_BY));
    default:
        return orv::Any();
    }
}

bool CustomAnimationPane::SetPropertyValue(sal_Int32 nType, const Effect& pEffect,
                                           const orv::Any& rValue)
{
    switch (nType)
    {
    case nPropertyTypeDirection:
    case nPropertyTypeSpokes:
    case nPropertyTypeZoom:
    {
        OUString aSubType;
        if (!(rValue >>= aSubType) || aSubType.isEmpty() || aSubType == pEffect->getPresetSubType())
            return false;
        GetPresets().ChangePresetVariant(pEffect, aSubType);
        return true;
    }
    case nPropertyTypeFirstColor:
    case nPropertyTypeSecondColor:
    case nPropertyTypeFillColor:
    case nPropertyTypeCharColor:
    case nPropertyTypeLineColor:
    case nPropertyTypeColor:
    {
        const sal_Int32 nIndex = nType == nPropertyTypeFirstColor ? 0 : 1;
        if (pEffect->getColor(nIndex) == rValue)
            return false;
        pEffect->setColor(nIndex, rValue);
        return true;
    }
    case nPropertyTypeFont:
        return changeSetTo(pEffect, u"CharFontName", rValue);
    case nPropertyTypeCharHeight:
        return changeSetTo(pEffect, u"CharHeight", rValue) ||
               pEffect->setProperty(animations::AnimationNodeType::ANIMATE, u"CharHeight",
                                    CustomAnimationEffect::VALUE_TO, rValue);
    case nPropertyTypeCharDecoration:
    {
        orv::Sequence<orv::Any> aValues;
        if (!(rValue >>= aValues) || aValues.getLength() != 3)
            return false;
        bool bChanged = false;
        for (sal_Int32 n = 0; n < 3; ++n)
            bChanged = changeSetTo(pEffect, CHAR_DECORATIONS[n], aValues[n]) || bChanged;
        return bChanged;
    }
    case nPropertyTypeRotate:
        return pEffect->setTransformProperty(TRANSFORM_ROTATE, CustomAnimationEffect::VALUE_BY,
                                             rValue);
    case nPropertyTypeTransparency:
        return changeSetTo(pEffect, u"Opacity", rValue);
    case nPropertyTypeScale:
    {
        const orv::Any aStored =
            pEffect->getTransformProperty(TRANSFORM_SCALE, CustomAnimationEffect::VALUE_BY);
        if (scaleToPair(aStored) == rValue)
            return false;
        return pEffect->setTransformProperty(TRANSFORM_SCALE, CustomAnimationEffect::VALUE_BY,
                                             pairToStored(rValue, aStored));
    }
    default:
        return false;
    }
}

} // namespace qd
