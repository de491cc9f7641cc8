// Keeps a report control and its drawing object's control model in step, property by property.
#include <propertymediator.hxx>
#include <rptobject.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <comphelper/property.hxx>
#include <cppo/exception.hxx>

#include <algorithm>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// Font parts the control model takes only as a whole font.
bool isFontProperty(const OUString& rName)
{
    static const char16_t* const s_aNames[] = {
        u"CharFontName",  u"CharFontStyleName", u"CharStrikeout",  u"CharWordMode",
        u"CharRotation",  u"CharScaleWidth",    u"CharFontFamily", u"CharFontCharSet",
        u"CharFontPitch", u"CharHeight",        u"CharUnderline",  u"CharWeight",
        u"CharPosture"};
    // The comparison is exact and case-sensitive; a part not listed here is not passed on as a
    // font change.
    return std::any_of(std::begin(s_aNames), std::end(s_aNames),
                       [&](const char16_t* p) { return rName == p; });
}
} // namespace

// Gives pairs of source name and destination name for properties the two sides call differently.
// The maps are function statics, so the returned reference stays valid after the call.
const TPropertyNamePair& getPropertyNameMap(sal_uInt16 nObjectType)
{
    switch (nObjectType)
    {
    case OBJ_DLG_IMAGECONTROL:
    {
        static const TPropertyNamePair s_aImage = {
            {u"ControlBackground", u"BackgroundColor"},
            {u"ControlBorder", u"Border"},
            {u"ControlBorderColor", u"BorderColor"},
        };
        return s_aImage;
    }
    // Here ControlBackground is the second name of its pair, while in the other maps it is the
    // first.
    case OBJ_DLG_CUSTOMSHAPE:
    {
        static const TPropertyNamePair s_aShape = {
            {u"FillColor", u"ControlBackground"},
            {u"ParaAdjust", u"Align"},
        };
        return s_aShape;
    }
    case OBJ_DLG_FIXEDTEXT:
    case OBJ_DLG_FORMATTEDFIELD:
    {
        static const TPropertyNamePair s_aText = {
            {u"CharColor", u"TextColor"},
            {u"ControlBackground", u"BackgroundColor"},
            {u"CharUnderlineColor", u"TextLineColor"},
            {u"CharRelief", u"FontRelief"},
            {u"CharHeight", u"FontHeight"},
            {u"CharStrikeout", u"FontStrikeout"},
            {u"ControlTextEmphasis", u"FontEmphasisMark"},
            {u"ControlBorder", u"Border"},
            {u"ControlBorderColor", u"BorderColor"},
            {u"ParaAdjust", u"Align"},
        };
        return s_aText;
    }
    // With an empty map only properties of the same name on both sides are kept in step.
    default:
    {
        static const TPropertyNamePair s_aNone;
        return s_aNone;
    }
    }
}

// Copies one set's values to the other, first the properties with equal names and then the mapped
// pairs, and afterwards listens to both. With bReverse the destination's values win, otherwise the
// source's. If either set is empty, nothing is copied and no listener is added.
OPropertyMediator::OPropertyMediator(const orv::Reference<beans::XPropertySet>& xSource,
                                     const orv::Reference<beans::XPropertySet>& xDest,
                                     const TPropertyNamePair& rPropertyMap, bool bReverse)
    : WeakComponentImplHelper(m_aMutex), m_aNameMap(rPropertyMap), m_xSource(xSource),
      m_xDest(xDest)
{
    // Registering as a listener creates references to this object while its count is still zero;
    // releasing one would delete it in the middle of construction. The extra count prevents that,
    // and the plain decrement at the end takes it back without deleting.
    osl_atomic_increment(&m_refCount);
    if (m_xDest.is() && m_xSource.is())
    {
        try
        {
            m_xDestInfo = m_xDest->getPropertySetInfo();
            m_xSourceInfo = m_xSource->getPropertySetInfo();
            if (bReverse)
            {
                comphelper::copyProperties(m_xDest, m_xSource);
                for (const auto& [rSourceName, rDestName] : m_aNameMap)
                {
                    const beans::Property aProp = m_xSourceInfo->getPropertyByName(rSourceName);
                    if (aProp.Attributes & beans::PropertyAttribute::READONLY)
                        continue;
                    const orv::Any aValue = m_xDest->getPropertyValue(rDestName);
                    // A void value is written only where the source property may be void;
                    // otherwise the source keeps its own value.
                    if ((aProp.Attributes & beans::PropertyAttribute::MAYBEVOID) ||
                        aValue.hasValue())
                        m_xSource->setPropertyValue(rSourceName, aValue);
                }
            }
            else
            {
                comphelper::copyProperties(m_xSource, m_xDest);
                for (const auto& [rSourceName, rDestName] : m_aNameMap)
                    m_xDest->setPropertyValue(rDestName, m_xSource->getPropertyValue(rSourceName));
            }
            // Listening starts last, so the copying above does not come back as change events.
            startListening();
        }
        catch (const orv::Exception&)
        {
            // the sets stay as far as they were copied; the mediator then does not listen
            cppo::logDroppedException();
        }
    }
    osl_atomic_decrement(&m_refCount);
}

OPropertyMediator::~OPropertyMediator() = default;

// Carries a change from the set that sent it to the other one. The name is tried as it is, then
// through the map, and last as a part of the font.
void OPropertyMediator::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Setting the value below makes the other set report a change to this same mediator. The mutex
    // can be entered again by the same thread, so this flag is what stops the echo.
    if (m_bInChange)
        return;
    m_bInChange = true;
    try
    {
        // Both sides are queried for XInterface because only those pointers identify an object;
        // two other interfaces of one object may differ in address. A sender that is not the
        // destination counts as the source.
        const bool bFromDest = orv::Reference<orv::XInterface>(rEvent.Source, orv::QUERY).get() ==
                               orv::Reference<orv::XInterface>(m_xDest, orv::QUERY).get();
        const orv::Reference<beans::XPropertySet>& xProp = bFromDest ? m_xSource : m_xDest;
        const orv::Reference<beans::XPropertySetInfo>& xInfo =
            bFromDest ? m_xSourceInfo : m_xDestInfo;
        if (xProp.is() && xInfo.is())
        {
            if (xInfo->hasPropertyByName(rEvent.PropertyName))
                xProp->setPropertyValue(rEvent.PropertyName, rEvent.NewValue);
            else
            {
                OUString aName;
                // The map is read in both directions. For a text control, CharColor is a key and
                // gives TextColor; a change of TextColor is no key, is found as a value and gives
                // CharColor.
                if (auto it = m_aNameMap.find(rEvent.PropertyName); it != m_aNameMap.end())
                    aName = it->second;
                else if (auto itValue = std::find_if(m_aNameMap.begin(), m_aNameMap.end(),
                                                     [&](const auto& r)
                                                     { return r.second == rEvent.PropertyName; });
                         itValue != m_aNameMap.end())
                    aName = itValue->first;
                // A mapped name goes before the font rule: CharHeight of a text control goes out
                // as FontHeight if the other set has it. CharWeight has no pair, so it leads to
                // the whole FontDescriptor being written.
                if (!aName.isEmpty() && xInfo->hasPropertyByName(aName))
                    xProp->setPropertyValue(aName, rEvent.NewValue);
                else if (isFontProperty(rEvent.PropertyName))
                    xProp->setPropertyValue(u"FontDescriptor",
                                            m_xSource->getPropertyValue(u"FontDescriptor"));
            }
        }
    }
    catch (const orv::Exception&)
    {
        // a value the other set refuses stays where it was changed
        cppo::logDroppedException();
    }
    // Reached after a caught exception too, so one refused value does not block later changes.
    m_bInChange = false;
}

// When either set goes away the link has no use, so both sides are released.
void OPropertyMediator::disposing(const lang::EventObject&)
{
    osl::MutexGuard aGuard(m_aMutex);
    disposing();
}

// A second call does no harm: the references are empty by then and stopListening skips them.
void OPropertyMediator::disposing()
{
    try
    {
        stopListening();
    }
    catch (const orv::Exception&)
    {
        // a set that is already gone has no listeners left to remove
        cppo::logDroppedException();
    }
    m_xSource.clear();
    m_xSourceInfo.clear();
    m_xDest.clear();
    m_xDestInfo.clear();
}

void OPropertyMediator::startListening()
{
    // The empty name registers for all properties of the set.
    if (m_xSource.is())
        m_xSource->addPropertyChangeListener(OUString(), this);
    if (m_xDest.is())
        m_xDest->addPropertyChangeListener(OUString(), this);
}

void OPropertyMediator::stopListening()
{
    if (m_xSource.is())
        m_xSource->removePropertyChangeListener(OUString(), this);
    if (m_xDest.is())
        m_xDest->removePropertyChangeListener(OUString(), this);
}

} // namespace rptui
