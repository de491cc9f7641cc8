// Image maps as automation objects: areas as property sets with their events, and the map as an
// index container.
#include <uitools/unoimap.hxx>

#include <comphelper/propertysethelper.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/document/XEventsSupplier.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>
#include <cppo/typeprovider.hxx>
#include <rtl/ref.hxx>

#include <utility>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace lang = com::tav::quor::lang;
using comphelper::PropertyMapEntry;
using rtl::OUString;

namespace
{
enum Handle : sal_Int32
{
    H_URL,
    H_NAME,
    H_ACTIVE,
    H_BOUNDARY,
    H_CENTER,
    H_RADIUS,
    H_POLYGON,
};

[[noreturn]] void throwIllegal(const OUString& rWhat)
{
    throw lang::IllegalArgumentException(rWhat, orv::Reference<orv::XInterface>(), 0);
}

template <class T> T extractOrThrow(const orv::Any& rValue, const OUString& rWhat)
{
    T aValue{};
    if (!(rValue >>= aValue))
        throwIllegal(rWhat);
    return aValue;
}

const rtl::Reference<comphelper::PropertySetInfo>& areaInfo(sal_uInt16 nType)
{
    const auto common = [](std::initializer_list<PropertyMapEntry> aOwn)
    {
        std::vector<PropertyMapEntry> a{
            {u"URL", H_URL, orv::typeOf<OUString>(), 0, 0},
            {u"Name", H_NAME, orv::typeOf<OUString>(), 0, 0},
            {u"IsActive", H_ACTIVE, orv::typeOf<bool>(), 0, 0},
        };
        a.insert(a.end(), aOwn);
        return a;
    };
    static const std::vector<PropertyMapEntry> s_aRect =
        common({{u"Boundary", H_BOUNDARY, orv::typeOf<awt::Rectangle>(), 0, 0}});
    static const std::vector<PropertyMapEntry> s_aCircle =
        common({{u"Center", H_CENTER, orv::typeOf<awt::Point>(), 0, 0},
                {u"Radius", H_RADIUS, orv::typeOf<sal_Int32>(), 0, 0}});
    static const std::vector<PropertyMapEntry> s_aPolygon =
        common({{u"Polygon", H_POLYGON, orv::typeOf<orv::Sequence<awt::Point>>(), 0, 0}});
    static const rtl::Reference<comphelper::PropertySetInfo> s_xInfos[] = {
        new comphelper::PropertySetInfo(s_aRect.data(), s_aRect.size()),
        new comphelper::PropertySetInfo(s_aCircle.data(), s_aCircle.size()),
        new comphelper::PropertySetInfo(s_aPolygon.data(), s_aPolygon.size()),
    };
    return s_xInfos[nType == IMAP_OBJ_CIRCLE ? 1 : nType == IMAP_OBJ_POLYGON ? 2 : 0];
}

class ImageMapArea;

// What an area's properties hold; a set works on a copy, so that a refused value leaves them.
struct AreaValues
{
    OUString aURL;
    OUString aName;
    bool bActive = true;
    Rectangle aRect;
    Point aCenter;
    sal_uInt32 nRadius = 0;
    Polygon aPolygon;
};

// An area's events by name; a value is {"EventType": "Script", "Script": url}, or empty (or
// "EventType" "None") for no script.
class AreaEvents : public cppo::WeakImplHelper<container::XNameReplace, lang::XServiceInfo>
{
public:
    explicit AreaEvents(ImageMapArea& rArea);

    void replaceByName(const OUString& rName, const orv::Any& rElement) override;
    orv::Any getByName(const OUString& rName) override;
    orv::Sequence<OUString> getElementNames() override;
    bool hasByName(const OUString& rName) override;
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Sequence<beans::PropertyValue>>();
    }
    bool hasElements() override { return getElementNames().getLength() > 0; }

    OUString getImplementationName() override { return u"QvOrvImageMapEvents"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.container.XNameReplace"};
    }

private:
    sal_uInt16 eventOf(const OUString& rName) const;

    rtl::Reference<ImageMapArea> mxArea;
};

class ImageMapArea
    : public cppo::WeakImplHelper<document::XEventsSupplier, lang::XServiceInfo, lang::XOrvTunnel>,
      public comphelper::PropertySetHelper
{
public:
    ImageMapArea(sal_uInt16 nType, QvEventDescriptions aEvents)
        : PropertySetHelper(areaInfo(nType)), mnType(nType), maEvents(aEvents)
    {
    }
    explicit ImageMapArea(const IMapObject& rObject, QvEventDescriptions aEvents)
        : ImageMapArea(rObject.GetType(), aEvents)
    {
        maValues.aURL = rObject.GetURL();
        maValues.aName = rObject.GetName();
        maValues.bActive = rObject.IsActive();
        maMacros = rObject.GetMacros();
        if (const auto* pRect = dynamic_cast<const IMapRectangleObject*>(&rObject))
            maValues.aRect = pRect->GetRectangle();
        else if (const auto* pCircle = dynamic_cast<const IMapCircleObject*>(&rObject))
        {
            maValues.aCenter = pCircle->GetCenter();
            maValues.nRadius = pCircle->GetRadius();
        }
        else if (const auto* pPoly = dynamic_cast<const IMapPolygonObject*>(&rObject))
            maValues.aPolygon = pPoly->GetPolygon();
    }

    static const orv::Sequence<sal_Int8>& getOrvTunnelImplementationId()
    {
        static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
        return s_aId;
    }
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return cppo::getSomethingImpl(rId, this);
    }

    std::unique_ptr<IMapObject> CreateIMapObject() const
    {
        std::unique_ptr<IMapObject> pObject;
        switch (mnType)
        {
        case IMAP_OBJ_CIRCLE:
            pObject =
                std::make_unique<IMapCircleObject>(maValues.aCenter, maValues.nRadius,
                                                   maValues.aURL, maValues.aName, maValues.bActive);
            break;
        case IMAP_OBJ_POLYGON:
            pObject = std::make_unique<IMapPolygonObject>(maValues.aPolygon, maValues.aURL,
                                                          maValues.aName, maValues.bActive);
            break;
        default:
            pObject = std::make_unique<IMapRectangleObject>(maValues.aRect, maValues.aURL,
                                                            maValues.aName, maValues.bActive);
            break;
        }
        for (const auto& [nEvent, rScript] : maMacros)
            pObject->SetMacro(nEvent, rScript);
        return pObject;
    }

    QvEventDescriptions Events() const { return maEvents; }
    std::map<sal_uInt16, OUString>& Macros() { return maMacros; }

    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet = cppo::queryInterface(rType, static_cast<beans::XPropertySet*>(this),
                                             static_cast<beans::XMultiPropertySet*>(this),
                                             static_cast<beans::XPropertyState*>(this));
        return aRet.hasValue() ? aRet : WeakImplHelper::queryInterface(rType);
    }
    void acquire() noexcept override { WeakImplHelper::acquire(); }
    void release() noexcept override { WeakImplHelper::release(); }
    orv::Sequence<orv::Type> getTypes() override
    {
        return cppo::OTypeCollection(WeakImplHelper::getTypes(), orv::typeOf<beans::XPropertySet>(),
                                     orv::typeOf<beans::XMultiPropertySet>(),
                                     orv::typeOf<beans::XPropertyState>())
            .getTypes();
    }

    orv::Reference<container::XNameReplace> getEvents() override { return new AreaEvents(*this); }

    OUString getImplementationName() override
    {
        switch (mnType)
        {
        case IMAP_OBJ_CIRCLE:
            return u"QvOrvImageMapCircleObject";
        case IMAP_OBJ_POLYGON:
            return u"QvOrvImageMapPolygonObject";
        default:
            return u"QvOrvImageMapRectangleObject";
        }
    }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        switch (mnType)
        {
        case IMAP_OBJ_CIRCLE:
            return {u"com.tav.quor.image.ImageMapObject",
                    u"com.tav.quor.image.ImageMapCircleObject"};
        case IMAP_OBJ_POLYGON:
            return {u"com.tav.quor.image.ImageMapObject",
                    u"com.tav.quor.image.ImageMapPolygonObject"};
        default:
            return {u"com.tav.quor.image.ImageMapObject",
                    u"com.tav.quor.image.ImageMapRectangleObject"};
        }
    }

protected:
    // Every value is checked before any is stored: a refused call changes nothing.
    void ApplyPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                             const orv::Any* pValues) override
    {
        AreaValues aValues = maValues;
        for (std::size_t i = 0; i < rEntries.size(); ++i)
            Apply(aValues, *rEntries[i], pValues[i]);
        maValues = std::move(aValues);
    }
    void ReadPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                            orv::Any* pValues) override
    {
        for (std::size_t i = 0; i < rEntries.size(); ++i)
            pValues[i] = Read(*rEntries[i]);
    }

private:
    static void Apply(AreaValues& rValues, const PropertyMapEntry& rEntry, const orv::Any& rValue)
    {
        switch (Handle(rEntry.m_nHandle))
        {
        case H_URL:
            rValues.aURL = extractOrThrow<OUString>(rValue, rEntry.m_aName);
            break;
        case H_NAME:
            rValues.aName = extractOrThrow<OUString>(rValue, rEntry.m_aName);
            break;
        case H_ACTIVE:
            rValues.bActive = extractOrThrow<bool>(rValue, rEntry.m_aName);
            break;
        case H_BOUNDARY:
        {
            const auto aRect = extractOrThrow<awt::Rectangle>(rValue, rEntry.m_aName);
            if (aRect.Width < 0 || aRect.Height < 0)
                throwIllegal(rEntry.m_aName);
            rValues.aRect = Rectangle(Point(aRect.X, aRect.Y), Size(aRect.Width, aRect.Height));
            break;
        }
        case H_CENTER:
        {
            const auto aPoint = extractOrThrow<awt::Point>(rValue, rEntry.m_aName);
            rValues.aCenter = Point(aPoint.X, aPoint.Y);
            break;
        }
        case H_RADIUS:
        {
            const sal_Int32 nRadius = extractOrThrow<sal_Int32>(rValue, rEntry.m_aName);
            if (nRadius < 0)
                throwIllegal(rEntry.m_aName);
            rValues.nRadius = sal_uInt32(nRadius);
            break;
        }
        case H_POLYGON:
        {
            const auto aPoints = extractOrThrow<orv::Sequence<awt::Point>>(rValue, rEntry.m_aName);
            Polygon aPoly(sal_uInt16(0));
            if (aPoints.getLength() > 0xFFFF)
                throwIllegal(rEntry.m_aName);
            for (const awt::Point& r : aPoints)
                aPoly.Insert(aPoly.GetSize(), Point(r.X, r.Y));
            rValues.aPolygon = aPoly;
            break;
        }
        }
    }
    orv::Any Read(const PropertyMapEntry& rEntry) const
    {
        switch (Handle(rEntry.m_nHandle))
        {
        case H_URL:
            return orv::Any(maValues.aURL);
        case H_NAME:
            return orv::Any(maValues.aName);
        case H_ACTIVE:
            return orv::Any(maValues.bActive);
        case H_BOUNDARY:
            return orv::Any(awt::Rectangle(
                sal_Int32(maValues.aRect.Left()), sal_Int32(maValues.aRect.Top()),
                sal_Int32(maValues.aRect.GetWidth()), sal_Int32(maValues.aRect.GetHeight())));
        case H_CENTER:
            return orv::Any(
                awt::Point(sal_Int32(maValues.aCenter.X()), sal_Int32(maValues.aCenter.Y())));
        case H_RADIUS:
            return orv::Any(sal_Int32(maValues.nRadius));
        case H_POLYGON:
        {
            orv::Sequence<awt::Point> aPoints(maValues.aPolygon.GetSize());
            for (sal_uInt16 i = 0; i < maValues.aPolygon.GetSize(); ++i)
                aPoints[i] = awt::Point(sal_Int32(maValues.aPolygon.GetPoint(i).X()),
                                        sal_Int32(maValues.aPolygon.GetPoint(i).Y()));
            return orv::Any(aPoints);
        }
        }
        return {};
    }

    sal_uInt16 mnType;
    QvEventDescriptions maEvents;
    AreaValues maValues;
    std::map<sal_uInt16, OUString> maMacros;
};

AreaEvents::AreaEvents(ImageMapArea& rArea) : mxArea(&rArea) {}

sal_uInt16 AreaEvents::eventOf(const OUString& rName) const
{
    for (const QvEventDescription& r : mxArea->Events())
        if (rName == r.mpEventName)
            return r.mnEvent;
    throw container::NoSuchElementException(
        rName, static_cast<cppo::OWeakObject*>(const_cast<AreaEvents*>(this)));
}

void AreaEvents::replaceByName(const OUString& rName, const orv::Any& rElement)
{
    const sal_uInt16 nEvent = eventOf(rName);
    orv::Sequence<beans::PropertyValue> aDescriptor;
    if (!(rElement >>= aDescriptor))
        throwIllegal(rName);
    OUString aType, aScript;
    for (const beans::PropertyValue& r : aDescriptor)
    {
        if (r.Name == u"EventType" && (r.Value >>= aType))
            continue;
        if (r.Name == u"Script" && (r.Value >>= aScript))
            continue;
        throwIllegal(r.Name);
    }
    if (aDescriptor.getLength() == 0 || aType == u"None")
        aScript = OUString();
    else if (aType != u"Script" || aScript.isEmpty())
        throwIllegal(rName);
    if (aScript.isEmpty())
        mxArea->Macros().erase(nEvent);
    else
        mxArea->Macros()[nEvent] = aScript;
}

orv::Any AreaEvents::getByName(const OUString& rName)
{
    const sal_uInt16 nEvent = eventOf(rName);
    const auto it = mxArea->Macros().find(nEvent);
    if (it == mxArea->Macros().end())
        return orv::Any(orv::Sequence<beans::PropertyValue>());
    return orv::Any(orv::Sequence<beans::PropertyValue>{
        beans::PropertyValue(u"EventType", 0, orv::Any(OUString(u"Script")),
                             beans::PropertyState_DIRECT_VALUE),
        beans::PropertyValue(u"Script", 0, orv::Any(it->second),
                             beans::PropertyState_DIRECT_VALUE)});
}

orv::Sequence<OUString> AreaEvents::getElementNames()
{
    orv::Sequence<OUString> aNames(sal_Int32(mxArea->Events().size()));
    sal_Int32 n = 0;
    for (const QvEventDescription& r : mxArea->Events())
        aNames[n++] = r.mpEventName;
    return aNames;
}

bool AreaEvents::hasByName(const OUString& rName)
{
    for (const QvEventDescription& r : mxArea->Events())
        if (rName == r.mpEventName)
            return true;
    return false;
}

ImageMapArea* areaOf(const orv::Any& rElement)
{
    orv::Reference<orv::XInterface> xArea;
    rElement >>= xArea;
    return cppo::getFromTunnel<ImageMapArea>(xArea);
}

// The areas in their order; only areas of this library are taken.
class ImageMapObject
    : public cppo::WeakImplHelper<container::XIndexContainer, lang::XServiceInfo, lang::XOrvTunnel>
{
public:
    static const orv::Sequence<sal_Int8>& getOrvTunnelImplementationId()
    {
        static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
        return s_aId;
    }
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return cppo::getSomethingImpl(rId, this);
    }

    void Append(const rtl::Reference<ImageMapArea>& xArea) { maAreas.push_back(xArea); }
    void Fill(ImageMap& rMap) const
    {
        rMap.ClearImageMap();
        for (const auto& xArea : maAreas)
            rMap.InsertIMapObject(*xArea->CreateIMapObject());
    }

    void insertByIndex(sal_Int32 nIndex, const orv::Any& rElement) override
    {
        if (nIndex < 0 || nIndex > getCount())
            throw lang::IndexOutOfBoundsException(OUString(),
                                                  static_cast<cppo::OWeakObject*>(this));
        maAreas.insert(maAreas.begin() + nIndex, checkedArea(rElement));
    }
    void removeByIndex(sal_Int32 nIndex) override
    {
        checkIndex(nIndex);
        maAreas.erase(maAreas.begin() + nIndex);
    }
    void replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement) override
    {
        checkIndex(nIndex);
        maAreas[std::size_t(nIndex)] = checkedArea(rElement);
    }
    sal_Int32 getCount() override { return sal_Int32(maAreas.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        checkIndex(nIndex);
        return orv::Any(orv::Reference<beans::XPropertySet>(maAreas[std::size_t(nIndex)].get()));
    }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<beans::XPropertySet>>();
    }
    bool hasElements() override { return !maAreas.empty(); }

    OUString getImplementationName() override { return u"QvOrvImageMapObject"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.image.ImageMap"};
    }

private:
    void checkIndex(sal_Int32 nIndex)
    {
        if (nIndex < 0 || nIndex >= getCount())
            throw lang::IndexOutOfBoundsException(OUString(),
                                                  static_cast<cppo::OWeakObject*>(this));
    }
    rtl::Reference<ImageMapArea> checkedArea(const orv::Any& rElement)
    {
        ImageMapArea* pArea = areaOf(rElement);
        if (!pArea)
            throw lang::IllegalArgumentException(u"not an image map area",
                                                 static_cast<cppo::OWeakObject*>(this), 1);
        return pArea;
    }

    std::vector<rtl::Reference<ImageMapArea>> maAreas;
};

orv::Reference<orv::XInterface> newArea(sal_uInt16 nType, QvEventDescriptions aEvents)
{
    return static_cast<document::XEventsSupplier*>(new ImageMapArea(nType, aEvents));
}
} // namespace

orv::Reference<orv::XInterface>
QvOrvImageMapRectangleObject_createInstance(QvEventDescriptions aEvents)
{
    return newArea(IMAP_OBJ_RECTANGLE, aEvents);
}

orv::Reference<orv::XInterface>
QvOrvImageMapCircleObject_createInstance(QvEventDescriptions aEvents)
{
    return newArea(IMAP_OBJ_CIRCLE, aEvents);
}

orv::Reference<orv::XInterface>
QvOrvImageMapPolygonObject_createInstance(QvEventDescriptions aEvents)
{
    return newArea(IMAP_OBJ_POLYGON, aEvents);
}

orv::Reference<orv::XInterface> QvOrvImageMap_createInstance(const ImageMap& rMap,
                                                             QvEventDescriptions aEvents)
{
    rtl::Reference<ImageMapObject> xMap(new ImageMapObject);
    for (sal_uInt16 i = 0; i < rMap.GetIMapObjectCount(); ++i)
        xMap->Append(new ImageMapArea(*rMap.GetIMapObject(i), aEvents));
    return static_cast<cppo::OWeakObject*>(xMap.get());
}

bool QvOrvImageMap_fillImageMap(const orv::Reference<orv::XInterface>& xImageMap, ImageMap& rMap)
{
    const ImageMapObject* pMap = cppo::getFromTunnel<ImageMapObject>(xImageMap);
    if (!pMap)
        return false;
    pMap->Fill(rMap);
    return true;
}
