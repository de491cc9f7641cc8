// A drawing shape as an automation object, alone and aggregated by an outer object.

#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/unoshape.hxx>

#include <shapekit/svdotext.hxx>

#include <com/tav/quor/beans/PropertyState.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/XAggregation.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <com/tav/quor/graphic/GraphicType.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <guikit/bitmap.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace
{
// Something that wraps a shape the way a report control does.
class Outer : public cppo::WeakImplHelper<container::XChild>
{
public:
    // The methods do nothing; what matters is that the class offers XChild, which a shape offers
    // too, so a query for it reveals which of the two objects answered.
    orv::Reference<orv::XInterface> getParent() override { return {}; }
    void setParent(const orv::Reference<orv::XInterface>&) override {}
};
} // namespace

TEST(QvxShapeObject, KeepsPlaceSizeAndNamedValues)
{
    orv::Reference<drawing::XShape> xShape(new QvxShape(u"com.tav.quor.drawing.CustomShape"));
    EXPECT_TRUE(xShape->getShapeType() == u"com.tav.quor.drawing.CustomShape");
    xShape->setPosition(awt::Point(100, 200));
    xShape->setSize(awt::Size(300, 400));
    EXPECT_EQ(200, xShape->getPosition().Y);
    EXPECT_EQ(300, xShape->getSize().Width);

    orv::Reference<beans::XPropertySet> xSet(xShape, orv::QUERY_THROW);
    orv::Reference<beans::XPropertyState> xState(xShape, orv::QUERY_THROW);
    // A value that was never set reports itself as default. Setting it makes it direct, and
    // setPropertyToDefault brings back the 0.
    EXPECT_EQ(beans::PropertyState_DEFAULT_VALUE, xState->getPropertyState(u"ZOrder"));
    xSet->setPropertyValue(u"ZOrder", orv::Any(sal_Int16(3))); // widened to the stored 32 bits
    EXPECT_TRUE(xSet->getPropertyValue(u"ZOrder") == orv::Any(sal_Int32(3)));
    EXPECT_EQ(beans::PropertyState_DIRECT_VALUE, xState->getPropertyState(u"ZOrder"));
    xState->setPropertyToDefault(u"ZOrder");
    EXPECT_TRUE(xSet->getPropertyValue(u"ZOrder") == orv::Any(sal_Int32(0)));

    EXPECT_THROW(xSet->getPropertyValue(u"NoSuch"), beans::UnknownPropertyException);
    // The name is known but the value has the wrong type, so the exception differs from the one
    // for an unknown name.
    EXPECT_THROW(xSet->setPropertyValue(u"CustomShapeEngine", orv::Any(sal_Int32(1))),
                 lang::IllegalArgumentException);
    EXPECT_TRUE(xSet->getPropertySetInfo()->hasPropertyByName(u"Transformation"));
    EXPECT_EQ(QvxShape::getImplementation(xShape),
              static_cast<QvxShape*>(static_cast<drawing::XShape*>(xShape.get())));
    // An empty reference is allowed and gives null.
    EXPECT_EQ(nullptr, QvxShape::getImplementation(orv::Reference<orv::XInterface>()));
}

TEST(QvxShapeObject, AggregatedItAnswersForItsDelegator)
{
    Outer* pOuter = new Outer;
    orv::Reference<container::XChild> xOuter(pOuter);
    // The cast picks one interface base of the shape from which the reference is made; QvxShape
    // has several, XPropertySet among them.
    orv::Reference<orv::XAggregation> xProxy(
        static_cast<drawing::XShape*>(new QvxShape(u"com.tav.quor.drawing.Ellipse")), orv::QUERY);
    ASSERT_TRUE(xProxy.is());
    orv::Reference<drawing::XShape> xInner;
    // Asks the shape itself for its interface while it has no delegator yet. After setDelegator an
    // ordinary query would be answered by the outer object.
    xProxy->queryAggregation(orv::typeOf<drawing::XShape>()) >>= xInner;
    ASSERT_TRUE(xInner.is());
    xProxy->setDelegator(xOuter);
    // queries through the inner object now reach the outer one
    orv::Reference<container::XChild> xChild(xInner, orv::QUERY);
    // The shape has an XChild of its own, so equal pointers prove that the query was passed on to
    // the delegator.
    EXPECT_EQ(xChild.get(), xOuter.get());
    // The delegator is taken off before xInner is cleared, so that reference is both acquired and
    // released while the shape stands alone.
    xProxy->setDelegator({});
    xInner.clear();
}

TEST(QvxShapeObject, HoldsItsParentWeakly)
{
    orv::Reference<drawing::XShape> xShape(new QvxShape(u"com.tav.quor.drawing.Ellipse"));
    orv::Reference<container::XChild> xChild(xShape, orv::QUERY_THROW);
    {
        // xParent is the only lasting reference to the outer object. It ends with the block, and
        // from then on the shape must report no parent.
        orv::Reference<container::XChild> xParent(new Outer);
        xChild->setParent(xParent);
        EXPECT_TRUE(xChild->getParent().is());
    }
    EXPECT_FALSE(xChild->getParent().is());
}

TEST(QvxShapeObject, AnOleShapeNamesItsObjectAndKnowsItsDrawingObjectWeakly)
{
    // Held by its implementation class, because SetQdrObject and GetQdrObject are called on it
    // directly as well as the interfaces.
    rtl::Reference<QvxOle2Shape> xShape(new QvxOle2Shape);
    orv::Reference<beans::XPropertySet> xSet(static_cast<beans::XPropertySet*>(xShape.get()));
    EXPECT_TRUE(xShape->getShapeType() == u"com.tav.quor.drawing.OLE2Shape");
    // The name starts as an empty string and not as an empty Any, so the comparison checks the
    // type as well.
    EXPECT_TRUE(xSet->getPropertyValue(u"PersistName") == orv::Any(rtl::OUString()));
    xSet->setPropertyValue(u"PersistName", orv::Any(rtl::OUString(u"Object 1")));
    EXPECT_TRUE(xSet->getPropertyValue(u"PersistName") == orv::Any(rtl::OUString(u"Object 1")));
    EXPECT_FALSE(xSet->getPropertyValue(u"EmbeddedObject")
                     .get<orv::Reference<com::tav::quor::embed::XEmbeddedObject>>()
                     .is());
    // The property takes an object reference; a number is refused with an exception and not
    // converted.
    EXPECT_THROW(xSet->setPropertyValue(u"EmbeddedObject", orv::Any(sal_Int32(1))),
                 lang::IllegalArgumentException);

    // The drawing object belongs to the test and not to the shape: it is deleted by hand below,
    // and the shape has to notice that.
    auto* pObject = new QdrOle2Obj(u"Object 1", Rectangle(Point(0, 0), Size(10, 10)));
    xShape->SetQdrObject(pObject);
    EXPECT_EQ(xShape->GetQdrObject(), pObject);
    // a model without a container keeps names only: the copy keeps the name, and no object
    std::unique_ptr<QdrObject> pCopy(pObject->Clone());
    EXPECT_TRUE(static_cast<QdrOle2Obj*>(pCopy.get())->GetPersistName() == u"Object 1");
    EXPECT_FALSE(static_cast<QdrOle2Obj*>(pCopy.get())->GetObjRef().is());
    delete pObject;
    EXPECT_EQ(xShape->GetQdrObject(), nullptr) << "the shape does not keep a dead object";
}

TEST(QvxShapeObject, AnObjectHasOneShapeWhileSomeoneHoldsIt)
{
    auto pObj = std::make_unique<QdrRectObj>(OBJ_TEXT, Rectangle(Point(0, 0), Size(10, 10)));
    // The shape is made on request by the drawing object, and its type follows the object's kind:
    // OBJ_TEXT gives a TextShape.
    orv::Reference<drawing::XShape> xShape(pObj->getOrvShape(), orv::QUERY);
    ASSERT_TRUE(xShape.is());
    EXPECT_TRUE(xShape->getShapeType() == u"com.tav.quor.drawing.TextShape");
    // Both sides are compared as XInterface, since two interface pointers of one object may differ
    // in address.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xShape, orv::QUERY), pObj->getOrvShape());
    EXPECT_EQ(pObj.get(), QvxShape::getImplementation(xShape)->GetQdrObject());
    // a copy of the object is another object with a shape of its own
    std::unique_ptr<QdrObject> pCopy(pObj->Clone());
    EXPECT_NE(orv::Reference<orv::XInterface>(xShape, orv::QUERY), pCopy->getOrvShape());
    // the shape outlives its object without pointing at it
    pObj.reset();
    EXPECT_EQ(nullptr, QvxShape::getImplementation(xShape)->GetQdrObject());
}

TEST(QvxShapeObject, ALetGoShapeIsMadeAnew)
{
    QdrRectObj aObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(10, 10)));
    // The reference returned here is a temporary, so nobody holds this shape once the statement
    // ends. pFirst is therefore only compared with null and not followed.
    const QvxShape* pFirst = QvxShape::getImplementation(aObj.getOrvShape());
    ASSERT_NE(nullptr, pFirst);
    const orv::Reference<orv::XInterface> xSecond = aObj.getOrvShape();
    EXPECT_EQ(&aObj, QvxShape::getImplementation(xSecond)->GetQdrObject());
    // While xSecond holds the shape, asking again must give the same one and not make another.
    EXPECT_EQ(xSecond, aObj.getOrvShape());
}

// A graphic object's shape gives its graphic with a media type, and a kept metafile's bytes as
// a stream; the stream cannot be set, a graphic set embeds it.
TEST(QvxShapeObject, AGraphicObjectGivesItsGraphicAndItsSourceBytes)
{
    Bitmap aBitmap(Size(4, 3), 24);
    QdrGrafObj aObj{Graphic(aBitmap)};
    const rtl::Reference<QvxShape> xShape(new QvxShape(aObj));
    orv::Reference<beans::XPropertySet> xSet(xShape.get());
    // Fetches the property afresh on each call, so every check sees the object's current graphic
    // and not one read earlier.
    auto graphicOf = [&]
    {
        return orv::Reference<beans::XPropertySet>(xSet->getPropertyValue(u"Graphic"),
                                                   orv::QUERY_THROW);
    };
    EXPECT_EQ(u"image/x-gktgraphic", graphicOf()->getPropertyValue(u"MimeType").get<OUString>());
    EXPECT_EQ(com::tav::quor::graphic::GraphicType::PIXEL,
              graphicOf()->getPropertyValue(u"GraphicType").get<sal_Int8>());
    EXPECT_FALSE(graphicOf()->getPropertyValue(u"Animated").get<bool>());
    // Without a source picture the property is an empty Any, not a stream of length zero.
    EXPECT_FALSE(xSet->getPropertyValue(u"GraphicStream").hasValue()) << "no source kept";
    EXPECT_EQ(u"", xSet->getPropertyValue(u"GraphicStreamURL").get<OUString>());

    const std::vector<sal_uInt8> aWmf = {0xD7, 0xCD, 0xC6, 0x9A, 1, 2, 3};
    // With a native picture set, the media type comes from it and the stream property gets a
    // value.
    aObj.SetNativePicture(std::make_shared<const std::vector<sal_uInt8>>(aWmf), u"image/x-wmf");
    EXPECT_EQ(u"image/x-wmf", graphicOf()->getPropertyValue(u"MimeType").get<OUString>());
    orv::Reference<io::XInputStream> xStream;
    ASSERT_TRUE(xSet->getPropertyValue(u"GraphicStream") >>= xStream);
    orv::Sequence<sal_Int8> aRead;
    EXPECT_EQ(4, xStream->readBytes(aRead, 4));
    // Seven bytes are kept and four have been read, so a request for 100 yields the remaining
    // three.
    EXPECT_EQ(3, xStream->readBytes(aRead, 100));
    // The sequence is overwritten and not extended: it now holds 1, 2, 3, so index 2 is the last
    // byte. At the end a read returns 0.
    EXPECT_EQ(3, aRead[2]);
    EXPECT_EQ(0, xStream->readBytes(aRead, 100));
    // Even the stream that the property itself gave out is refused, so the type of the value is
    // not the reason.
    EXPECT_THROW(xSet->setPropertyValue(u"GraphicStream", orv::Any(xStream)),
                 lang::IllegalArgumentException);

    // The toolkit's graphic handed back embeds it in place of the metafile.
    xSet->setPropertyValue(u"Graphic", orv::Any(Graphic(Bitmap(Size(7, 5), 24)).GetXGraphic()));
    EXPECT_EQ(Size(7, 5), aObj.GetGraphic().GetSizePixel());
    // Setting a graphic drops the native picture, so the media type falls back to the one from the
    // start of the test.
    EXPECT_FALSE(aObj.GetNativePicture());
    EXPECT_EQ(u"image/x-gktgraphic", graphicOf()->getPropertyValue(u"MimeType").get<OUString>());
}
