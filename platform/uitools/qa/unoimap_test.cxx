// Image maps through their automation objects: areas as property sets with their events, the
// image map as a container of areas, and the map filled from it and made into it again.
#include <uitools/unoimap.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/document/XEventsSupplier.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

constexpr QvEventDescription EVENT_TABLE[] = {{5100, u"OnMouseOver"}, {5102, u"OnMouseOut"}};
constexpr QvEventDescriptions EVENTS(EVENT_TABLE, std::size(EVENT_TABLE));

orv::Reference<beans::XPropertySet>
area(orv::Reference<orv::XInterface> (*pMake)(QvEventDescriptions))
{
    return orv::Reference<beans::XPropertySet>(pMake(EVENTS), orv::QUERY_THROW);
}

orv::Sequence<beans::PropertyValue> script(const char16_t* pType, const char16_t* pScript)
{
    return {beans::PropertyValue(u"EventType", 0, orv::Any(OUString(pType)),
                                 beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"Script", 0, orv::Any(OUString(pScript)),
                                 beans::PropertyState_DIRECT_VALUE)};
}

orv::Reference<container::XNameReplace> eventsOf(const orv::Reference<beans::XPropertySet>& x)
{
    return orv::Reference<document::XEventsSupplier>(x, orv::QUERY_THROW)->getEvents();
}

struct NoArea : cppo::WeakImplHelper<lang::XServiceInfo>
{
    OUString getImplementationName() override { return u"NoArea"; }
    bool supportsService(const OUString&) override { return true; }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.image.ImageMapRectangleObject"};
    }
};
} // namespace

TEST(ImageMapObjects, AnAreaTakesWholeValuesAndRefusesOthersLeavingItAsItWas)
{
    const auto xRect = area(&QvOrvImageMapRectangleObject_createInstance);
    EXPECT_TRUE(xRect->getPropertyValue(u"IsActive").get<bool>());
    xRect->setPropertyValue(u"URL", orv::Any(OUString(u"http://example.org/")));
    xRect->setPropertyValue(u"Boundary", orv::Any(awt::Rectangle(10, 20, 30, 40)));
    const auto aBox = xRect->getPropertyValue(u"Boundary").get<awt::Rectangle>();
    EXPECT_EQ((std::vector<sal_Int32>{10, 20, 30, 40}),
              (std::vector<sal_Int32>{aBox.X, aBox.Y, aBox.Width, aBox.Height}));

    struct Case
    {
        const char16_t* pName;
        orv::Any aValue;
    } const aRefused[] = {
        {u"URL", orv::Any(sal_Int32(1))},
        {u"IsActive", orv::Any(OUString(u"no"))},
        {u"Boundary", orv::Any(awt::Rectangle(0, 0, -1, 5))},
        {u"Boundary", orv::Any(awt::Point(1, 1))},
    };
    const orv::Reference<beans::XMultiPropertySet> xMulti(xRect, orv::QUERY_THROW);
    for (const Case& c : aRefused)
    {
        SCOPED_TRACE(std::string(OUString(c.pName).toUtf8().view()));
        // with a good value before it in the same call: neither is stored
        EXPECT_THROW(xMulti->setPropertyValues({u"Name", c.pName},
                                               {orv::Any(OUString(u"changed")), c.aValue}),
                     lang::IllegalArgumentException);
        EXPECT_EQ(OUString(), xRect->getPropertyValue(u"Name").get<OUString>());
        EXPECT_EQ(OUString(u"http://example.org/"),
                  xRect->getPropertyValue(u"URL").get<OUString>());
        EXPECT_EQ(10, xRect->getPropertyValue(u"Boundary").get<awt::Rectangle>().X);
    }
    const auto xCircle = area(&QvOrvImageMapCircleObject_createInstance);
    EXPECT_THROW(xCircle->setPropertyValue(u"Radius", orv::Any(sal_Int32(-3))),
                 lang::IllegalArgumentException);
    EXPECT_FALSE(xCircle->getPropertySetInfo()->hasPropertyByName(u"Boundary"));
}

TEST(ImageMapObjects, EventsAreTheOwnersAndTakeScriptsOnly)
{
    const auto xEvents = eventsOf(area(&QvOrvImageMapCircleObject_createInstance));
    const auto aNames = xEvents->getElementNames();
    EXPECT_EQ((std::vector<OUString>{u"OnMouseOver", u"OnMouseOut"}),
              std::vector<OUString>(aNames.begin(), aNames.end()));
    EXPECT_EQ(
        0,
        xEvents->getByName(u"OnMouseOut").get<orv::Sequence<beans::PropertyValue>>().getLength());
    xEvents->replaceByName(u"OnMouseOver", orv::Any(script(u"Script", u"macro:///A.b")));
    const auto aSet = xEvents->getByName(u"OnMouseOver").get<orv::Sequence<beans::PropertyValue>>();
    ASSERT_EQ(2, aSet.getLength());
    EXPECT_EQ(OUString(u"macro:///A.b"), aSet[1].Value.get<OUString>());

    EXPECT_THROW(xEvents->replaceByName(u"OnClick", orv::Any(script(u"Script", u"x"))),
                 container::NoSuchElementException);
    EXPECT_THROW(xEvents->replaceByName(u"OnMouseOver", orv::Any(script(u"Basic", u"x"))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(xEvents->replaceByName(u"OnMouseOver", orv::Any(sal_Int32(5))),
                 lang::IllegalArgumentException);
    EXPECT_EQ(
        2,
        xEvents->getByName(u"OnMouseOver").get<orv::Sequence<beans::PropertyValue>>().getLength());
    xEvents->replaceByName(u"OnMouseOver", orv::Any(orv::Sequence<beans::PropertyValue>()));
    EXPECT_EQ(
        0,
        xEvents->getByName(u"OnMouseOver").get<orv::Sequence<beans::PropertyValue>>().getLength());
}

TEST(ImageMapObjects, TheMapIsFilledFromItsAreasAndMadeFromAMapAgain)
{
    const orv::Reference<container::XIndexContainer> xMap(
        QvOrvImageMap_createInstance(ImageMap(), EVENTS), orv::QUERY_THROW);
    const auto xRect = area(&QvOrvImageMapRectangleObject_createInstance);
    xRect->setPropertyValue(u"Boundary", orv::Any(awt::Rectangle(0, 0, 10, 10)));
    xRect->setPropertyValue(u"URL", orv::Any(OUString(u"#slide2")));
    const auto xCircle = area(&QvOrvImageMapCircleObject_createInstance);
    xCircle->setPropertyValue(u"Center", orv::Any(awt::Point(50, 50)));
    xCircle->setPropertyValue(u"Radius", orv::Any(sal_Int32(10)));
    xCircle->setPropertyValue(u"IsActive", orv::Any(false));
    eventsOf(xCircle)->replaceByName(u"OnMouseOut", orv::Any(script(u"Script", u"s:out")));
    const auto xTriangle = area(&QvOrvImageMapPolygonObject_createInstance);
    xTriangle->setPropertyValue(u"Polygon",
                                orv::Any(orv::Sequence<awt::Point>{{100, 0}, {140, 0}, {100, 40}}));
    xMap->insertByIndex(0, orv::Any(xTriangle));
    xMap->insertByIndex(0, orv::Any(xRect));
    xMap->insertByIndex(1, orv::Any(xCircle));

    // only areas go in, at a place that exists
    const orv::Reference<lang::XServiceInfo> xOther(new NoArea);
    EXPECT_THROW(xMap->insertByIndex(0, orv::Any(xOther)), lang::IllegalArgumentException);
    EXPECT_THROW(xMap->insertByIndex(0, orv::Any(sal_Int32(1))), lang::IllegalArgumentException);
    EXPECT_THROW(xMap->insertByIndex(4, orv::Any(xRect)), lang::IndexOutOfBoundsException);
    EXPECT_THROW(xMap->removeByIndex(3), lang::IndexOutOfBoundsException);
    ASSERT_EQ(3, xMap->getCount());

    ImageMap aMap(u"kept");
    ASSERT_TRUE(QvOrvImageMap_fillImageMap(xMap, aMap));
    ASSERT_EQ(3, aMap.GetIMapObjectCount());
    EXPECT_EQ(IMAP_OBJ_RECTANGLE, aMap.GetIMapObject(0)->GetType());
    EXPECT_EQ(IMAP_OBJ_CIRCLE, aMap.GetIMapObject(1)->GetType());
    EXPECT_EQ(IMAP_OBJ_POLYGON, aMap.GetIMapObject(2)->GetType());
    EXPECT_EQ(OUString(u"#slide2"), aMap.GetIMapObject(0)->GetURL());
    EXPECT_FALSE(aMap.GetIMapObject(1)->IsActive());
    EXPECT_EQ(OUString(u"s:out"), aMap.GetIMapObject(1)->GetMacros().at(5102));
    // the geometry is the areas': points inside and outside each
    EXPECT_TRUE(aMap.GetIMapObject(0)->IsHit(Point(5, 5)));
    EXPECT_FALSE(aMap.GetIMapObject(0)->IsHit(Point(15, 5)));
    EXPECT_TRUE(aMap.GetIMapObject(1)->IsHit(Point(55, 55)));
    EXPECT_FALSE(aMap.GetIMapObject(1)->IsHit(Point(61, 50)));
    EXPECT_TRUE(aMap.GetIMapObject(2)->IsHit(Point(105, 5)));
    EXPECT_FALSE(aMap.GetIMapObject(2)->IsHit(Point(135, 35)));

    // made from the map again, the areas read back what was set
    const orv::Reference<container::XIndexAccess> xAgain(QvOrvImageMap_createInstance(aMap, EVENTS),
                                                         orv::QUERY_THROW);
    ASSERT_EQ(3, xAgain->getCount());
    const auto xCircleAgain = xAgain->getByIndex(1).get<orv::Reference<beans::XPropertySet>>();
    EXPECT_EQ(10, xCircleAgain->getPropertyValue(u"Radius").get<sal_Int32>());
    EXPECT_EQ(50, xCircleAgain->getPropertyValue(u"Center").get<awt::Point>().Y);
    EXPECT_EQ(2, eventsOf(xCircleAgain)
                     ->getByName(u"OnMouseOut")
                     .get<orv::Sequence<beans::PropertyValue>>()
                     .getLength());
    const auto aPoints = xAgain->getByIndex(2)
                             .get<orv::Reference<beans::XPropertySet>>()
                             ->getPropertyValue(u"Polygon")
                             .get<orv::Sequence<awt::Point>>();
    ASSERT_EQ(3, aPoints.getLength());
    EXPECT_EQ(140, aPoints[1].X);

    // another object fills nothing
    ImageMap aUntouched(u"other");
    aUntouched.InsertIMapObject(IMapCircleObject(Point(1, 1), 1, u"u"));
    EXPECT_FALSE(QvOrvImageMap_fillImageMap(xOther, aUntouched));
    EXPECT_EQ(1, aUntouched.GetIMapObjectCount());
}
