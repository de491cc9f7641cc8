// The shape's click event access: the "OnClick" descriptor checked and written into the shape's
// animation info, and read back from it.

#include <unoapi/unoevents.hxx>

#include <docmodel/anminfo.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unopresshape.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/presentation/AnimationEffect.hxx>
#include <com/tav/quor/presentation/AnimationSpeed.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <cppo/supportsservice.hxx>

#include <array>
#include <optional>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
using rtl::OUString;

namespace
{
constexpr char16_t ON_CLICK[] = u"OnClick";

[[noreturn]] void eventsThrowIllegal()
{
    throw lang::IllegalArgumentException(OUString(), orv::Reference<orv::XInterface>(), 2);
}

bool isScriptURL(const OUString& rMacro)
{
    return rMacro.startsWith(u"vnd.tav.quor.script:");
}

// the "."-separated parts of a macro name, from the last: module.library.name order of the
// bookmark
OUString token(const OUString& rText, int nIndex)
{
    sal_Int32 nStart = 0;
    for (int i = 0; i < nIndex; ++i)
    {
        const sal_Int32 nDot = rText.indexOf('.', nStart);
        if (nDot < 0)
            return OUString();
        nStart = nDot + 1;
    }
    const sal_Int32 nEnd = rText.indexOf('.', nStart);
    return rText.copy(nStart, (nEnd < 0 ? rText.getLength() : nEnd) - nStart);
}

OUString reverseDotted(const OUString& rText)
{
    return token(rText, 2) + "." + token(rText, 1) + "." + token(rText, 0);
}

// One descriptor, read and checked as a whole.
struct Descriptor
{
    std::optional<OUString> oEventType, oMacro, oLibrary, oBookmark, oSoundURL;
    std::optional<sal_Int32> oClickAction, oEffect, oSpeed, oVerb;
    std::optional<bool> oPlayFull;
};

template <class T> void takeOnce(std::optional<T>& rSlot, const orv::Any& rValue)
{
    T aValue{};
    if (rSlot || !(rValue >>= aValue))
        eventsThrowIllegal();
    rSlot = aValue;
}

template <class E> void takeEnumOnce(std::optional<sal_Int32>& rSlot, const orv::Any& rValue)
{
    if (rSlot || rValue.getValueType() != orv::typeOf<E>())
        eventsThrowIllegal();
    E eValue{};
    rValue >>= eValue;
    rSlot = sal_Int32(eValue);
}

Descriptor readDescriptor(const orv::Any& rElement)
{
    orv::Sequence<beans::PropertyValue> aProps;
    if (!rElement.hasValue() || !(rElement >>= aProps))
        eventsThrowIllegal();
    Descriptor d;
    for (const beans::PropertyValue& r : aProps)
    {
        if (r.Name == u"EventType")
            takeOnce(d.oEventType, r.Value);
        else if (r.Name == u"ClickAction")
            takeEnumOnce<presentation::ClickAction>(d.oClickAction, r.Value);
        else if (r.Name == u"MacroName" || r.Name == u"Script")
            takeOnce(d.oMacro, r.Value);
        else if (r.Name == u"Library")
            takeOnce(d.oLibrary, r.Value);
        else if (r.Name == u"Effect")
            takeEnumOnce<presentation::AnimationEffect>(d.oEffect, r.Value);
        else if (r.Name == u"Bookmark")
            takeOnce(d.oBookmark, r.Value);
        else if (r.Name == u"Speed")
            takeEnumOnce<presentation::AnimationSpeed>(d.oSpeed, r.Value);
        else if (r.Name == u"SoundURL")
            takeOnce(d.oSoundURL, r.Value);
        else if (r.Name == u"PlayFull")
            takeOnce(d.oPlayFull, r.Value);
        else if (r.Name == u"Verb")
            takeOnce(d.oVerb, r.Value);
        else
            eventsThrowIllegal();
    }
    if (!d.oEventType)
        eventsThrowIllegal();
    if (*d.oEventType != u"Presentation")
        return d;
    if (!d.oClickAction || *d.oClickAction < 0 ||
        *d.oClickAction > presentation::ClickAction_STOPPRESENTATION)
        eventsThrowIllegal();
    switch (*d.oClickAction)
    {
    case presentation::ClickAction_BOOKMARK:
    case presentation::ClickAction_DOCUMENT:
    case presentation::ClickAction_PROGRAM:
        if (!d.oBookmark)
            eventsThrowIllegal();
        break;
    case presentation::ClickAction_VERB:
        if (!d.oVerb)
            eventsThrowIllegal();
        break;
    case presentation::ClickAction_MACRO:
        if (!d.oMacro)
            eventsThrowIllegal();
        break;
    case presentation::ClickAction_VANISH:
        if (!d.oEffect)
            eventsThrowIllegal();
        break;
    case presentation::ClickAction_SOUND:
        if (!d.oSoundURL)
            eventsThrowIllegal();
        break;
    default:
        break;
    }
    return d;
}

void resetClickAction(QdAnimationInfo& rInfo)
{
    rInfo.maBookmark = OUString();
    rInfo.mbSecondSoundOn = false;
    rInfo.mbSecondPlayFull = false;
    rInfo.meClickAction = presentation::ClickAction_NONE;
    rInfo.meSecondEffect = presentation::AnimationEffect_NONE;
    rInfo.meSecondSpeed = presentation::AnimationSpeed_MEDIUM;
    rInfo.mnVerb = 0;
}

beans::PropertyValue eventsEntry(const OUString& rName, const orv::Any& rValue)
{
    return beans::PropertyValue(rName, -1, rValue, beans::PropertyState_DIRECT_VALUE);
}
} // namespace

QdOrvEventsAccess::QdOrvEventsAccess(QdXShape* pShape) : mxShape(pShape) {}

/* Contract: the descriptor is read and checked whole first (unknown, repeated or mistyped
   entries, a missing event type, click action or required entry: IllegalArgumentException),
   so a refused descriptor leaves the shape as it was. Then the click fields are reset and the
   new ones stored; click action 0 on a shape without animation info stores nothing. */
void QdOrvEventsAccess::replaceByName(const OUString& rName, const orv::Any& rElement)
{
    if (!mxShape.is() || rName != ON_CLICK)
        throw container::NoSuchElementException(OUString(), static_cast<cppo::OWeakObject*>(this));
    const Descriptor d = readDescriptor(rElement);
    QdrObject* pObj = mxShape->GetQdrObject();
    const bool bPresentation = *d.oEventType == u"Presentation";
    if (bPresentation && *d.oClickAction == presentation::ClickAction_NONE &&
        !qd::FindAnimationInfo(pObj, false))
        return;
    QdAnimationInfo* pInfo = qd::FindAnimationInfo(pObj, true);
    if (!pInfo)
        eventsThrowIllegal();
    resetClickAction(*pInfo);
    if (!bPresentation)
    {
        pInfo->meClickAction = presentation::ClickAction_MACRO;
        const OUString aMacro = d.oMacro.value_or(OUString());
        if (isScriptURL(aMacro))
            pInfo->maBookmark = aMacro;
        else
        {
            const OUString aLibrary = d.oLibrary.value_or(OUString());
            pInfo->maBookmark = reverseDotted(aMacro) + "." +
                                (aLibrary == u"QuorOffice" ? OUString(u"BASIC") : aLibrary);
        }
        return;
    }
    const rtl::Reference<QdXBrevantDocument> xModel = mxShape->GetModel();
    QdDrawDocument* pDoc = xModel.is() ? xModel->GetDoc() : nullptr;
    pInfo->meClickAction = *d.oClickAction;
    switch (*d.oClickAction)
    {
    case presentation::ClickAction_BOOKMARK:
    case presentation::ClickAction_DOCUMENT:
        pInfo->maBookmark = QdBookmarkFromApiName(pDoc, *d.oBookmark);
        break;
    case presentation::ClickAction_PROGRAM:
        pInfo->maBookmark = *d.oBookmark;
        break;
    case presentation::ClickAction_VERB:
        pInfo->mnVerb = sal_uInt16(*d.oVerb & 0xFFFF);
        break;
    case presentation::ClickAction_MACRO:
        pInfo->maBookmark = *d.oMacro;
        break;
    case presentation::ClickAction_VANISH:
        pInfo->meSecondEffect = *d.oEffect;
        pInfo->meSecondSpeed = d.oSpeed.value_or(presentation::AnimationSpeed_MEDIUM);
        pInfo->maBookmark = d.oSoundURL.value_or(OUString());
        pInfo->mbSecondSoundOn = !pInfo->maBookmark.isEmpty();
        pInfo->mbSecondPlayFull = d.oPlayFull.value_or(false);
        break;
    case presentation::ClickAction_SOUND:
        pInfo->maBookmark = *d.oSoundURL;
        pInfo->mbSecondPlayFull = d.oPlayFull.value_or(false);
        break;
    default:
        break;
    }
}

orv::Any QdOrvEventsAccess::getByName(const OUString& rName)
{
    if (!mxShape.is() || rName != ON_CLICK)
        throw container::NoSuchElementException(OUString(), static_cast<cppo::OWeakObject*>(this));
    const QdAnimationInfo* pInfo = qd::FindAnimationInfo(mxShape->GetQdrObject(), false);
    const sal_Int32 nAction = pInfo ? pInfo->meClickAction : presentation::ClickAction_NONE;
    std::vector<beans::PropertyValue> aProps;
    if (nAction == presentation::ClickAction_MACRO)
    {
        if (isScriptURL(pInfo->maBookmark))
        {
            aProps.push_back(eventsEntry(u"EventType", orv::Any(OUString(u"Script"))));
            aProps.push_back(eventsEntry(u"Script", orv::Any(pInfo->maBookmark)));
        }
        else
        {
            aProps.push_back(eventsEntry(u"EventType", orv::Any(OUString(u"QuorBasic"))));
            aProps.push_back(eventsEntry(u"MacroName", orv::Any(reverseDotted(pInfo->maBookmark))));
            aProps.push_back(eventsEntry(u"Library", orv::Any(OUString(u"QuorOffice"))));
        }
        return orv::Any(
            orv::Sequence<beans::PropertyValue>(aProps.data(), sal_Int32(aProps.size())));
    }
    const rtl::Reference<QdXBrevantDocument> xModel = mxShape->GetModel();
    QdDrawDocument* pDoc = xModel.is() ? xModel->GetDoc() : nullptr;
    aProps.push_back(eventsEntry(u"EventType", orv::Any(OUString(u"Presentation"))));
    aProps.push_back(eventsEntry(u"ClickAction", orv::Any(presentation::ClickAction(nAction))));
    switch (nAction)
    {
    case presentation::ClickAction_BOOKMARK:
    case presentation::ClickAction_DOCUMENT:
    case presentation::ClickAction_PROGRAM:
        aProps.push_back(
            eventsEntry(u"Bookmark", orv::Any(QdBookmarkToApiName(pDoc, pInfo->maBookmark))));
        break;
    case presentation::ClickAction_VERB:
        aProps.push_back(eventsEntry(u"Verb", orv::Any(sal_Int32(pInfo->mnVerb))));
        break;
    case presentation::ClickAction_SOUND:
        aProps.push_back(eventsEntry(u"SoundURL", orv::Any(pInfo->maBookmark)));
        aProps.push_back(eventsEntry(u"PlayFull", orv::Any(pInfo->mbSecondPlayFull)));
        break;
    case presentation::ClickAction_VANISH:
        aProps.push_back(
            eventsEntry(u"Effect", orv::Any(presentation::AnimationEffect(pInfo->meSecondEffect))));
        aProps.push_back(
            eventsEntry(u"Speed", orv::Any(presentation::AnimationSpeed(pInfo->meSecondSpeed))));
        if (pInfo->mbSecondSoundOn)
        {
            aProps.push_back(eventsEntry(u"SoundURL", orv::Any(pInfo->maBookmark)));
            aProps.push_back(eventsEntry(u"PlayFull", orv::Any(pInfo->mbSecondPlayFull)));
        }
        else // the descriptor keeps its six places; readers skip unnamed entries
            aProps.resize(6, beans::PropertyValue());
        break;
    default:
        break;
    }
    return orv::Any(orv::Sequence<beans::PropertyValue>(aProps.data(), sal_Int32(aProps.size())));
}

orv::Sequence<OUString> QdOrvEventsAccess::getElementNames()
{
    return {ON_CLICK};
}

bool QdOrvEventsAccess::hasByName(const OUString& rName)
{
    return rName == ON_CLICK;
}

orv::Type QdOrvEventsAccess::getElementType()
{
    return orv::typeOf<orv::Sequence<beans::PropertyValue>>();
}

bool QdOrvEventsAccess::hasElements()
{
    return true;
}

OUString QdOrvEventsAccess::getImplementationName()
{
    return u"QdOrvEventsAccess";
}

bool QdOrvEventsAccess::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdOrvEventsAccess::getSupportedServiceNames()
{
    return {u"com.tav.quor.documents.Events"};
}
