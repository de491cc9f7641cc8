// The custom animation pane's side of its property row and of the effect options dialog: how
// a property type's value is read from and written to an effect, how the selected effects
// fill the dialog's property set (a value they disagree on is ambiguous), and how the
// dialog's result is applied to them as one undo step.

#include <animpane/customanimationpane.hxx>

#include <animpane/customanimationdialog.hxx>
#include <animpane/effectpropertyset.hxx>
#include <animpane/propertycontrols.hxx>

#include <animations/customanimationpreset.hxx>
#include <docmodel/qdpage.hxx>

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/ValuePair.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <orv/Sequence.hxx>
#include <guikit/dialog.hxx>

#include <algorithm>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

namespace
{
// the transformations of the effect model's transform animations
enum TransformType : sal_Int16
{
    TRANSFORM_SCALE = 1,
    TRANSFORM_ROTATE = 2
};
// The command value of an effect that ends the sound played so far. AddEffectProperties shows it
// in nHandleSoundURL as a boolean, and ApplySound looks for it so that an effect without audio but
// with this command can still have its sound setting removed.
constexpr sal_Int16 COMMAND_STOP_AUDIO = 5;
constexpr sal_Int16 INTERACTIVE_SEQUENCE = 6;
// The order is part of the value: GetPropertyValue packs the three attributes into a sequence by
// this index and SetPropertyValue unpacks them by the same index. Both also count on exactly three
// entries.
constexpr const char16_t* CHAR_DECORATIONS[] = {u"CharWeight", u"CharPosture", u"CharUnderline"};

using Effect = CustomAnimationEffectPtr;
using ShapeRef = orv::Reference<drawing::XShape>;

// The scale factors as the pane's controls take them; the stored form is "x,y" text or a pair.
orv::Any scaleToPair(const orv::Any& rValue)
{
    // A pair is handed back as it came. The text "1.5,0.5" becomes 1.5 and 0.5, and text without a
    // comma, such as "2", gives 2 for both factors. A value that is neither text nor a pair comes
    // back void.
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

// The way back from scaleToPair. The stored value only lends its type: where it is text, the pair
// 1.5 and 0.5 is written as "1.5,0.5", otherwise the pair goes in unchanged, as does a value that
// is no pair. A factor that does not read as a number is written as 0.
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

// Addresses the value by node type, attribute and value kind. changeSetTo uses the same three
// keys, so the two must be changed together.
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

// An effect aims at a shape or at one paragraph of it, and a paragraph target is reduced to the
// shape that holds it. A target of another kind gives an empty reference, which
// GetMaxParagraphDepth answers with 0 and HasVisibleShape with true.
ShapeRef shapeOf(const orv::Any& rTarget)
{
    if (animations::ParagraphTarget aPara; rTarget >>= aPara)
        return aPara.Shape;
    ShapeRef xShape;
    rTarget >>= xShape;
    return xShape;
}

// The main sequence stands in for an effect that belongs to no sequence. The pointer is borrowed,
// and it is null when the pane has no main sequence either.
EffectSequenceHelper* sequenceOf(const Effect& pEffect, const MainSequencePtr& pMain)
{
    EffectSequenceHelper* pSequence = pEffect->getEffectSequence();
    return pSequence ? pSequence : pMain.get();
}

// whether the effect's sequence is started by a click on a trigger shape
bool isInteractive(const EffectSequenceHelper* pSequence)
{
    // The class alone does not decide: the sequence must also have a root node, and that node must
    // carry the interactive type. The root is tested before its type is read, and a null sequence
    // gives false.
    return pSequence && dynamic_cast<const InteractiveSequence*>(pSequence) &&
           pSequence->getSequenceRoot().is() &&
           GetNodeType(pSequence->getSequenceRoot()) == INTERACTIVE_SEQUENCE;
}

// Fetches a value only when it was set directly and has the type of rValue. Otherwise it returns
// false and rValue keeps what the caller put there, so callers initialise it first.
template <class T> bool directValue(const EffectPropertySet& rSet, sal_Int32 nHandle, T& rValue)
{
    return rSet.GetPropertyState(nHandle) == STLPropertyState_DIRECT &&
           (rSet.GetPropertyValue(nHandle) >>= rValue);
}
} // namespace

// Counts levels rather than naming the deepest one: paragraphs at levels 0, 2 and 1 give 3. A
// shape whose text cannot be enumerated gives 0, and a paragraph without properties counts as
// level 0.
sal_Int32 GetMaxParagraphDepth(const ShapeRef& xShape)
{
    sal_Int32 nDepth = 0;
    const orv::Reference<container::XEnumerationAccess> xAccess(xShape, orv::QUERY);
    if (!xAccess.is())
        return 0;
    const orv::Reference<container::XEnumeration> xEnum = xAccess->createEnumeration();
    while (xEnum.is() && xEnum->hasMoreElements())
    {
        const orv::Reference<beans::XPropertySet> xPara(xEnum->nextElement(), orv::QUERY);
        sal_Int16 nLevel = 0;
        if (xPara.is())
            xPara->getPropertyValue(u"NumberingLevel") >>= nLevel;
        nDepth = std::max<sal_Int32>(nDepth, nLevel + 1);
    }
    return nDepth;
}

// Tells whether the form itself, apart from its text, has something to show. Only the four text
// kinds named here are asked for their fill and line; other types, and a missing shape, whose type
// reads as empty, count as visible without a look at their properties.
bool HasVisibleShape(const ShapeRef& xShape)
{
    try
    {
        const OUString aType = xShape.is() ? xShape->getShapeType() : OUString();
        if (aType != u"com.tav.quor.presentation.TitleTextShape" &&
            aType != u"com.tav.quor.presentation.OutlinerShape" &&
            aType != u"com.tav.quor.presentation.SubtitleShape" &&
            aType != u"com.tav.quor.drawing.TextShape")
            return true;
        const orv::Reference<beans::XPropertySet> xProps(xShape, orv::QUERY);
        if (!xProps.is())
            return true;
        sal_Int32 nFill = 0, nLine = 0;
        xProps->getPropertyValue(u"FillStyle") >>= nFill;
        xProps->getPropertyValue(u"LineStyle") >>= nLine;
        return nFill != 0 || nLine != 0;
    }
    catch (const orv::Exception&)
    {
        // a shape that cannot say counts as visible: its form stays animatable
        return true;
    }
}

// The type decides where in the effect the value lives: the preset's subtype, a colour slot, a set
// animation or a transformation. An unknown type gives void. SetPropertyValue has to keep the same
// mapping, because the dialog is filled through this method and its result is written through that
// one.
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
    // Only the first colour uses slot 0. The second colour and the single colours of fill, text,
    // line and the general kind share slot 1.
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
        // The character height can sit in a set animation or in an animated one. The set animation
        // wins when both have a value.
        orv::Any aValue = setTo(pEffect, u"CharHeight");
        if (!aValue.hasValue())
            aValue = pEffect->getProperty(animations::AnimationNodeType::ANIMATE, u"CharHeight",
                                          CustomAnimationEffect::VALUE_TO);
        return aValue;
    }
    case nPropertyTypeCharDecoration:
    {
        // An attribute the effect lacks stays in the sequence as a void entry, so the length
        // remains 3, which SetPropertyValue demands.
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

// The result tells whether the effect was changed. The callers gather it in their own flag, which
// in the end decides whether the sequence is rebuilt and the document marked as modified.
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
        // An empty or unreadable subtype is refused rather than applied, so a control without a
        // choice leaves the preset's variant alone.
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
        // Follows the reading order of GetPropertyValue: the animated height is tried only when
        // the set animation reports no change.
        return changeSetTo(pEffect, u"CharHeight", rValue) ||
               pEffect->setProperty(animations::AnimationNodeType::ANIMATE, u"CharHeight",
                                    CustomAnimationEffect::VALUE_TO, rValue);
    case nPropertyTypeCharDecoration:
    {
        orv::Sequence<orv::Any> aValues;
        if (!(rValue >>= aValues) || aValues.getLength() != 3)
            return false;
        bool bChanged = false;
        // The call stands to the left of the || on purpose. With bChanged first, a changed weight
        // would end the evaluation and posture and underline would not be written.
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
        // The stored value may be text while the control delivers a pair, so it is converted
        // before the comparison; the text "1.5,1.5" then equals the pair 1.5 and 1.5. It is also
        // passed on below to keep its form.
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

// Starts from the dialog's defaults because the set takes values only for handles it already has.
// The page is set directly, being the same for the whole selection, while the effects' values are
// merged one effect at a time.
std::unique_ptr<EffectPropertySet> CustomAnimationPane::CreateSelectionPropertySet()
{
    std::unique_ptr<EffectPropertySet> pSet = CustomAnimationDialog::CreateDefaultSet();
    if (mpCurrentPage)
        pSet->SetPropertyValue(nHandleCurrentPage, orv::Any(mpCurrentPage->getOrvPage()));
    sal_Int32 nMaxParaDepth = 0;
    for (const Effect& pEffect : maListSelection)
        AddEffectProperties(*pSet, pEffect, nMaxParaDepth);
    // Added once after the loop. Merged effect by effect, depths of 1 and 3 would make the handle
    // ambiguous; this way the dialog gets the maximum, 3.
    AddPropertyValue(*pSet, nHandleMaxParaDepth, orv::Any(nMaxParaDepth));
    return pSet;
}

// Feeds one effect into the set. Each value passes through AddPropertyValue, so calling this for
// the next effect turns differing handles ambiguous.
void CustomAnimationPane::AddEffectProperties(EffectPropertySet& rSet, const Effect& pEffect,
                                              sal_Int32& rMaxParaDepth)
{
    EffectSequenceHelper* pSequence = sequenceOf(pEffect, mpMainSequence);
    const orv::Reference<animations::XAnimationNode> xNode = pEffect->getNode();
    const double fDuration = pEffect->getDuration();
    const auto add = [&rSet](sal_Int32 nHandle, const orv::Any& rValue)
    { AddPropertyValue(rSet, nHandle, rValue); };
    add(nHandleHasAfterEffect, orv::Any(pEffect->hasAfterEffect()));
    add(nHandleIterateType, orv::Any(pEffect->getIterateType()));
    // The effect stores the interval as a time, the dialog shows it as a percentage of the
    // duration: 0.2 in a duration of 2 gives 10. A duration of 0 cannot divide, so the interval is
    // then taken as if the duration were 1, and 0.2 gives 20.
    add(nHandleIterateInterval,
        orv::Any(fDuration != 0.0 ? pEffect->getIterateInterval() / fDuration * 100.0
                                  : pEffect->getIterateInterval() * 100.0));
    add(nHandleStart, orv::Any(pEffect->getNodeType()));
    add(nHandleBegin, orv::Any(pEffect->getBegin()));
    add(nHandleDuration, orv::Any(fDuration));
    add(nHandleRepeat, xNode.is() ? pEffect->getRepeatCount() : orv::Any());
    add(nHandleRewind, orv::Any(xNode.is() ? pEffect->getFill() : sal_Int16(0)));
    add(nHandleEnd, xNode.is() ? pEffect->getEnd() : orv::Any());
    add(nHandleAfterEffectOnNextEffect, orv::Any(pEffect->getAfterEffectOnNext()));
    add(nHandleDimColor, pEffect->getDimColor());
    add(nHandlePresetId, orv::Any(pEffect->getPresetId()));
    if (const CustomAnimationPresetPtr pDescriptor =
            GetPresets().FindPresetById(pEffect->getPresetId()))
    {
        const std::vector<OUString> aNames = pDescriptor->GetPropertyNames();
        // Only the preset's first property name fills the property row. A preset without names, or
        // with a first name that maps to no type, leaves both handles as they were.
        if (const sal_Int32 nType =
                aNames.empty() ? nPropertyTypeNone : qd::GetPropertyType(aNames.front());
            nType != nPropertyTypeNone)
        {
            add(nHandleProperty1Type, orv::Any(nType));
            add(nHandleProperty1Value, GetPropertyValue(nType, pEffect));
        }
        const auto has = [&aNames](const char16_t* p)
        { return std::find(aNames.begin(), aNames.end(), OUString(p)) != aNames.end(); };
        // These three are added only when the preset names them. The effect tab shows its smooth
        // start and end boxes only for a directly set acceleration, so a preset without it keeps
        // them hidden.
        if (has(u"Accelerate"))
            add(nHandleAccelerate, orv::Any(pEffect->getAcceleration()));
        if (has(u"Decelerate"))
            add(nHandleDecelerate, orv::Any(pEffect->getDeceleration()));
        if (has(u"AutoReverse"))
            add(nHandleAutoReverse, orv::Any(pEffect->getAutoReverse()));
    }
    if (isInteractive(pSequence))
        add(nHandleTrigger, orv::Any(pSequence->GetTriggerShape()));
    add(nHandleHasText, orv::Any(pEffect->hasText()));
    if (pEffect->hasText())
        rMaxParaDepth =
            std::max(rMaxParaDepth, GetMaxParagraphDepth(shapeOf(pEffect->getTarget())));
    // A group id of -1 means the effect belongs to no text group. The four handles below then
    // report grouping -1, an animated form, an automatic time of -1.0 and no reversal.
    const CustomAnimationTextGroupPtr pGroup =
        pEffect->getGroupId() == -1 ? nullptr : pSequence->findTextGroup(pEffect->getGroupId());
    add(nHandleTextGrouping, orv::Any(pGroup ? pGroup->getTextGrouping() : sal_Int32(-1)));
    add(nHandleAnimateForm, orv::Any(pGroup ? pGroup->getAnimateForm() : true));
    add(nHandleTextGroupingAuto, orv::Any(pGroup ? pGroup->getTextGroupingAuto() : -1.0));
    add(nHandleTextReverse, orv::Any(pGroup ? pGroup->getTextReverse() : false));
    // The sound handle carries three kinds of value: the audio's source, the boolean true for
    // ending the previous sound, and void for no sound. ApplySound and the effect tab tell them
    // apart by type.
    if (const orv::Reference<animations::XAudio> xAudio = pEffect->getAudio(); xAudio.is())
    {
        add(nHandleSoundURL, xAudio->getSource());
        add(nHandleSoundVolume, orv::Any(xAudio->getVolume()));
    }
    else
        add(nHandleSoundURL,
            pEffect->getCommand() == COMMAND_STOP_AUDIO ? orv::Any(true) : orv::Any());
    add(nHandleHasVisibleShape, orv::Any(HasVisibleShape(shapeOf(pEffect->getTarget()))));
}

// Writes only what the result set holds as directly set, and only where it differs from the
// effect. An effect thus keeps its own value for a setting the user left alone, and equal values
// do not count as a change.
bool CustomAnimationPane::ApplyTiming(const EffectPropertySet& rResult, const Effect& pEffect)
{
    bool bChanged = false;
    double d = pEffect->getDuration();
    directValue(rResult, nHandleDuration, d);
    if (sal_Int16 n = 0;
        directValue(rResult, nHandleIterateType, n) && n != pEffect->getIterateType())
    {
        pEffect->setIterateType(n);
        bChanged = true;
    }
    // The iterate type has been applied by now, so the interval reaches an effect whose iteration
    // was just switched on and is skipped for one where it was just switched off.
    if (double p = 0.0;
        pEffect->getIterateType() != 0 && directValue(rResult, nHandleIterateInterval, p))
    {
        const double fDuration = pEffect->getDuration();
        const double fPercent = fDuration != 0.0 ? pEffect->getIterateInterval() / fDuration * 100.0
                                                 : pEffect->getIterateInterval() * 100.0;
        if (p != fPercent)
        {
            pEffect->setIterateInterval(p * fDuration * 0.01);
            bChanged = true;
        }
    }
    if (double f = 0.0; directValue(rResult, nHandleBegin, f) && f != pEffect->getBegin())
    {
        pEffect->setBegin(f);
        bChanged = true;
    }
    if (rResult.GetPropertyState(nHandleDuration) == STLPropertyState_DIRECT &&
        d != pEffect->getDuration())
    {
        pEffect->setDuration(d);
        bChanged = true;
    }
    if (sal_Int16 n = 0; directValue(rResult, nHandleStart, n) && n != pEffect->getNodeType())
    {
        pEffect->setNodeType(n);
        bChanged = true;
    }
    // Repeat count and end are compared as they are, without extracting a type, because void is
    // one of their possible values and has to reach the effect too.
    if (rResult.GetPropertyState(nHandleRepeat) == STLPropertyState_DIRECT &&
        rResult.GetPropertyValue(nHandleRepeat) != pEffect->getRepeatCount())
    {
        pEffect->setRepeatCount(rResult.GetPropertyValue(nHandleRepeat));
        bChanged = true;
    }
    if (rResult.GetPropertyState(nHandleEnd) == STLPropertyState_DIRECT &&
        rResult.GetPropertyValue(nHandleEnd) != pEffect->getEnd())
    {
        pEffect->setEnd(rResult.GetPropertyValue(nHandleEnd));
        bChanged = true;
    }
    if (sal_Int16 n = 0; directValue(rResult, nHandleRewind, n) && n != pEffect->getFill())
    {
        pEffect->setFill(n);
        bChanged = true;
    }
    return bChanged;
}

// The old set is needed only for the type of the preset's property, since the effect tab writes
// the value alone into the result.
bool CustomAnimationPane::ApplyEffectSettings(const EffectPropertySet& rResult,
                                              const EffectPropertySet& rOld, const Effect& pEffect)
{
    bool bChanged = false;
    if (bool b = false;
        directValue(rResult, nHandleHasAfterEffect, b) && b != pEffect->hasAfterEffect())
    {
        pEffect->setHasAfterEffect(b);
        bChanged = true;
    }
    if (bool b = false; directValue(rResult, nHandleAfterEffectOnNextEffect, b) &&
                        b != pEffect->getAfterEffectOnNext())
    {
        pEffect->setAfterEffectOnNext(b);
        bChanged = true;
    }
    // A void colour is a valid result: the effect tab uses it when the effect is to be hidden or
    // to have no after effect, and it replaces an earlier colour here.
    if (rResult.GetPropertyState(nHandleDimColor) == STLPropertyState_DIRECT &&
        rResult.GetPropertyValue(nHandleDimColor) != pEffect->getDimColor())
    {
        pEffect->setDimColor(rResult.GetPropertyValue(nHandleDimColor));
        bChanged = true;
    }
    if (double f = 0.0;
        directValue(rResult, nHandleAccelerate, f) && f != pEffect->getAcceleration())
    {
        pEffect->setAcceleration(f);
        bChanged = true;
    }
    if (double f = 0.0;
        directValue(rResult, nHandleDecelerate, f) && f != pEffect->getDeceleration())
    {
        pEffect->setDeceleration(f);
        bChanged = true;
    }
    if (bool b = false;
        directValue(rResult, nHandleAutoReverse, b) && b != pEffect->getAutoReverse())
    {
        pEffect->setAutoReverse(b);
        bChanged = true;
    }
    if (rResult.GetPropertyState(nHandleProperty1Value) == STLPropertyState_DIRECT)
    {
        sal_Int32 nType = 0;
        rOld.GetPropertyValue(nHandleProperty1Type) >>= nType;
        bChanged =
            SetPropertyValue(nType, pEffect, rResult.GetPropertyValue(nHandleProperty1Value)) ||
            bChanged;
    }
    return ApplySound(rResult, pEffect) || bChanged;
}

bool CustomAnimationPane::ApplySound(const EffectPropertySet& rResult, const Effect& pEffect)
{
    if (rResult.GetPropertyState(nHandleSoundURL) != STLPropertyState_DIRECT)
        return false;
    const orv::Any aSound = rResult.GetPropertyValue(nHandleSoundURL);
    // The type alone asks for the previous sound to end; the boolean's value is not looked at.
    // This path reports a change each time, even when the effect already had the command.
    if (aSound.getValueTypeClass() == orv::TypeClass_BOOLEAN)
    {
        pEffect->setStopSound();
        return true;
    }
    // A void sound leaves the text empty, which leads to the removal at the end. A URL creates the
    // audio at volume 1.0 or replaces the source of an existing one.
    OUString aURL;
    aSound >>= aURL;
    const orv::Reference<animations::XAudio> xAudio = pEffect->getAudio();
    if (!aURL.isEmpty())
    {
        if (!xAudio.is())
        {
            pEffect->createSound(orv::Any(aURL), 1.0);
            return true;
        }
        if (xAudio->getSource() == orv::Any(aURL))
            return false;
        xAudio->setSource(orv::Any(aURL));
        return true;
    }
    if (!xAudio.is() && pEffect->getCommand() != COMMAND_STOP_AUDIO)
        return false;
    pEffect->removeSound();
    return true;
}

// Runs once for the whole selection, not per effect, because a text group can span several of the
// selected effects.
bool CustomAnimationPane::ApplyTextGrouping(const EffectPropertySet& rResult)
{
    const bool bGrouping = rResult.GetPropertyState(nHandleTextGrouping) == STLPropertyState_DIRECT;
    const bool bForm = rResult.GetPropertyState(nHandleAnimateForm) == STLPropertyState_DIRECT;
    const bool bAuto = rResult.GetPropertyState(nHandleTextGroupingAuto) == STLPropertyState_DIRECT;
    const bool bReverse = rResult.GetPropertyState(nHandleTextReverse) == STLPropertyState_DIRECT;
    if (!bGrouping && !bForm && !bAuto && !bReverse)
        return false;
    sal_Int32 nGrouping = 0;
    bool bAnimateForm = true, bTextReverse = false;
    double fAuto = -1.0;
    rResult.GetPropertyValue(nHandleTextGrouping) >>= nGrouping;
    rResult.GetPropertyValue(nHandleAnimateForm) >>= bAnimateForm;
    rResult.GetPropertyValue(nHandleTextGroupingAuto) >>= fAuto;
    rResult.GetPropertyValue(nHandleTextReverse) >>= bTextReverse;
    bool bChanged = false;
    // the groups' effects are made anew: the selection may change under the loop
    const EffectSequence aSelection = maListSelection;
    for (const Effect& pEffect : aSelection)
    {
        EffectSequenceHelper* pSequence = sequenceOf(pEffect, mpMainSequence);
        if (!pSequence)
            continue;
        CustomAnimationTextGroupPtr pGroup;
        // An effect without a group gets a new one built from all four values, also those the user
        // did not set directly. An existing group is only changed in the direct ones below.
        if (pEffect->getGroupId() == -1)
        {
            pGroup =
                pSequence->createTextGroup(pEffect, nGrouping, fAuto, bAnimateForm, bTextReverse);
            bChanged = true;
        }
        else
            pGroup = pSequence->findTextGroup(pEffect->getGroupId());
        if (!pGroup)
            continue;
        // Selected effects can share a group. The first one changes it, and these comparisons keep
        // the others from making the same change again.
        if (bGrouping && pGroup->getTextGrouping() != nGrouping)
        {
            pSequence->setTextGrouping(pGroup, nGrouping);
            bChanged = true;
        }
        if (bForm && pGroup->getAnimateForm() != bAnimateForm)
        {
            pSequence->setAnimateForm(pGroup, bAnimateForm);
            bChanged = true;
        }
        if (bAuto && pGroup->getTextGroupingAuto() != fAuto)
        {
            pSequence->setTextGroupingAuto(pGroup, fAuto);
            bChanged = true;
        }
        if (bReverse && pGroup->getTextReverse() != bTextReverse)
        {
            pSequence->setTextReverse(pGroup, bTextReverse);
            bChanged = true;
        }
    }
    return bChanged;
}

// Applies the dialog's result to the selection. The lock spans the changes and the rebuild
// request, and its block ends before the controls are updated. When nothing changed, neither the
// rebuild nor the modified mark is requested.
void CustomAnimationPane::ApplyPropertySet(const EffectPropertySet& rResult,
                                           const EffectPropertySet& rOld)
{
    bool bChanged = false;
    {
        MainSequenceRebuildLock aLock(mpMainSequence);
        for (const Effect& pEffect : EffectSequence(maListSelection))
        {
            if (!pEffect->getEffectSequence())
                continue;
            bChanged = ApplyTiming(rResult, pEffect) || bChanged;
            bChanged = ApplyEffectSettings(rResult, rOld, pEffect) || bChanged;
            if (ShapeRef xTrigger;
                rResult.GetPropertyState(nHandleTrigger) == STLPropertyState_DIRECT &&
                mpMainSequence)
            {
                rResult.GetPropertyValue(nHandleTrigger) >>= xTrigger;
                bChanged = mpMainSequence->moveEffectToTrigger(pEffect, xTrigger) || bChanged;
            }
        }
        // Comes last because regrouping makes effects anew: the settings of the single effects
        // have to be in place before that.
        bChanged = ApplyTextGrouping(rResult) || bChanged;
        if (bChanged && mpMainSequence)
            mpMainSequence->requestRebuild();
    }
    if (bChanged)
    {
        UpdateControls();
        SetModified();
    }
}

void CustomAnimationPane::ShowEffectOptions(sal_uInt16 nPage)
{
    if (maListSelection.empty())
        return;
    std::unique_ptr<EffectPropertySet> pSet = CreateSelectionPropertySet();
    // Moving the pointer hands over ownership but leaves the set where it is, so this reference
    // still holds. It must not be used once the dialog, now in charge of the set, is gone.
    const EffectPropertySet& rOld = *pSet;
    CustomAnimationDialog aDialog(this, std::move(pSet), nPage, GetPalette());
    if (aDialog.Execute() != RET_OK)
        return;
    const EffectPropertySet& rResult = aDialog.GetResultSet();
    // The undo step is taken before the first effect is touched, and only after the dialog was
    // confirmed.
    AddUndo();
    ApplyPropertySet(rResult, rOld);
    UpdateControls();
}
} // namespace qd
