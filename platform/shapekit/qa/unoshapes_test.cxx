// API shapes made by service name: their drawing objects, the values kept before a page takes
// them, text through cursors and paragraphs, grouping, and the errors callers see; numbering
// rules level by level.

#include <shapekit/outliner.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/unopage.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/unoshapefactory.hxx>
#include <shapekit/unonumrules.hxx>
#include <shapekit/unotextfield.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/unoshapegroup.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/drawing/CircleKind.hxx>
#include <com/tav/quor/drawing/ConnectorType.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShapeBinder.hxx>
#include <com/tav/quor/drawing/XShapeCombiner.hxx>
#include <com/tav/quor/drawing/XShapeGroup.hxx>
#include <com/tav/quor/drawing/XShapeGrouper.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/text/ControlCharacter.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace text = com::tav::quor::text;
using rtl::OUString;

namespace
{
// A model with one page and that page's API object.
struct Document
{
    // Members are destroyed in reverse order, so xPage lets go of the API page before aModel is
    // destroyed. pPage is a plain pointer that owns nothing and must not be used after aModel is
    // gone.
    QdrModel aModel;
    QdrPage* pPage;
    orv::Reference<drawing::XDrawPage> xPage;

    // The page is put into the model before its API object is asked for. QUERY_THROW raises an
    // exception if that object has no XDrawPage, so a test never runs with an empty xPage.
    Document()
    {
        pPage = aModel.AllocPage(false);
        aModel.InsertPage(pPage);
        xPage.set(pPage->getOrvPage(), orv::QUERY_THROW);
    }
};

// Serves shapes, cursors and paragraphs alike. An object without the property interface ends the
// test with an exception instead of an empty reference being called.
orv::Reference<beans::XPropertySet> props(const orv::Reference<orv::XInterface>& x)
{
    return orv::Reference<beans::XPropertySet>(x, orv::QUERY_THROW);
}

// Goes from the API shape to the drawing object behind it. The result is null while the shape has
// no object, which is so before insertion without a model, and again after a removal or an
// ungroup. The implementation pointer is used unchecked, so xShape must be backed by a QvxShape.
QdrObject* objectOf(const orv::Reference<drawing::XShape>& xShape)
{
    return QvxShape::getImplementation(xShape)->GetQdrObject();
}

// Turns API strings into UTF-8 so that they can be compared with plain literals and read in
// failure messages. The characters are copied into the std::string before the temporary byte
// string dies.
std::string utf8(const OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}
} // namespace

// Runs every listed service name through creation, insertion and reading back, once without a
// model and once with one. All shapes pile up on one page, so the last index is the newest shape
// and the total can be checked at the end.
TEST(ShapeFactory, EveryServiceNameMakesAShapeThatAPageTakes)
{
    Document aDoc;
    const std::vector<OUString>& rNames = QvxGetShapeServiceNames();
    // The number of services is fixed here. A service added to or taken from the list changes this
    // value and also the total at the end, which is twice as large.
    ASSERT_EQ(35u, rNames.size());
    for (const OUString& rName : rNames)
    {
        SCOPED_TRACE(utf8(rName));
        QvxShapeKind aKind;
        ASSERT_TRUE(QvxLookUpShapeService(rName, aKind));
        // alone, and with its object made in the model at once
        for (QdrModel* pModel : {static_cast<QdrModel*>(nullptr), &aDoc.aModel})
        {
            // Without a model the shape starts with no drawing object and gets it when the page
            // takes it. With a model the object is there at once, which the comparison with pModel
            // below checks for both passes.
            orv::Reference<drawing::XShape> xShape = QvxCreateShapeByServiceName(rName, pModel);
            ASSERT_TRUE(xShape.is());
            EXPECT_EQ(utf8(rName), utf8(xShape->getShapeType()));
            EXPECT_EQ(pModel != nullptr, objectOf(xShape) != nullptr);
            aDoc.xPage->add(xShape);
            // An assertion rather than an expectation, because the lines below dereference the
            // object.
            ASSERT_NE(nullptr, objectOf(xShape));
            // a frame is an embedded object and says so
            EXPECT_EQ(aKind.nIdentifier == OBJ_FRAME ? sal_uInt16(OBJ_OLE2) : aKind.nIdentifier,
                      objectOf(xShape)->GetObjIdentifier());
            EXPECT_EQ(aDoc.pPage, objectOf(xShape)->GetPage());
            // the page hands out the very shape that was added
            orv::Reference<drawing::XShape> xBack;
            // The new shape lies on top, so it is the last one: after the first add the count is 1
            // and the index 0.
            aDoc.xPage->getByIndex(aDoc.xPage->getCount() - 1) >>= xBack;
            EXPECT_EQ(xShape.get(), xBack.get());
        }
    }
    // 35 names times two passes, with and without a model, make 70 shapes.
    EXPECT_EQ(70, aDoc.xPage->getCount());
}

// Near misses count as misses: a name in the wrong case, a bare name without its module prefix,
// and an unknown name behind a known prefix. Creation answers with an empty reference and the
// lookup with false; neither throws.
TEST(ShapeFactory, NamesThatAreNoShapeServiceGiveNothing)
{
    QvxShapeKind aKind;
    for (const char16_t* pName :
         {u"com.tav.quor.drawing.NoSuchShape", u"", u"rectangleshape",
          u"com.tav.quor.drawing.rectangleShape", u"com.tav.quor.presentation.Foo"})
    {
        EXPECT_FALSE(QvxCreateShapeByServiceName(pName).is());
        EXPECT_FALSE(QvxLookUpShapeService(pName, aKind));
    }
}

// Follows one shape across its insertion. Values set first are held by the shape and must reach
// the object when the page takes it; values set afterwards must show in the object at once.
TEST(ShapeValues, SetBeforeInsertionAreAppliedAndLaterOnesGoToTheObject)
{
    Document aDoc;
    // The layer has to exist before the shape is added, since the stored layer name is turned into
    // a layer at that point.
    aDoc.aModel.GetLayerAdmin().NewLayer(u"notes");
    orv::Reference<drawing::XShape> xFirst =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.EllipseShape");
    // The ellipse takes order number 0. Without it the rectangle would land at 0 in any case, and
    // the ZOrder check below would prove nothing.
    aDoc.xPage->add(xFirst);

    orv::Reference<drawing::XShape> xShape =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.RectangleShape");
    orv::Reference<beans::XPropertySet> xSet = props(xShape);
    // The shape was made without a model, so it has no drawing object yet and everything set from
    // here to the add is held on the shape.
    xShape->setPosition(awt::Point(1000, 2000));
    xShape->setSize(awt::Size(3000, 4000));
    xSet->setPropertyValue(u"Name", orv::Any(OUString(u"box")));
    xSet->setPropertyValue(u"FillColor", orv::Any(sal_Int32(0x123456)));
    xSet->setPropertyValue(u"FillStyle", orv::Any(drawing::FillStyle_NONE));
    xSet->setPropertyValue(u"LineWidth", orv::Any(sal_Int32(35)));
    xSet->setPropertyValue(u"CornerRadius", orv::Any(sal_Int32(250)));
    xSet->setPropertyValue(u"LayerName", orv::Any(OUString(u"notes")));
    // Adding appends on top, which would give the rectangle order number 1. The stored 0 has to be
    // applied after that to bring it below the ellipse.
    xSet->setPropertyValue(u"ZOrder", orv::Any(sal_Int32(0)));
    // kept on the shape and answered from there
    EXPECT_TRUE(xSet->getPropertyValue(u"CornerRadius") == orv::Any(sal_Int32(250)));
    // The name comes back as text although the shape is in no document yet and the name cannot
    // have been matched with a layer.
    EXPECT_TRUE(xSet->getPropertyValue(u"LayerName") == orv::Any(OUString(u"notes")));

    aDoc.xPage->add(xShape);
    // The object has to be fetched after the add; before it there is none.
    QdrObject* pObj = objectOf(xShape);
    ASSERT_NE(nullptr, pObj);
    EXPECT_EQ(Rectangle(Point(1000, 2000), Size(3000, 4000)), pObj->GetLogicRect());
    EXPECT_EQ("box", utf8(pObj->GetName()));
    EXPECT_EQ(0x123456u, static_cast<const XFillColorItem&>(pObj->GetMergedItem(XATTR_FILLCOLOR))
                             .GetColorValue()
                             .GetColor());
    EXPECT_EQ(XFILL_NONE,
              static_cast<const XFillStyleItem&>(pObj->GetMergedItem(XATTR_FILLSTYLE)).GetValue());
    EXPECT_EQ(35,
              static_cast<const XLineWidthItem&>(pObj->GetMergedItem(XATTR_LINEWIDTH)).GetValue());
    // Compared with the id the layer admin gives for the name, so the check does not depend on how
    // ids are handed out.
    EXPECT_EQ(aDoc.aModel.GetLayerAdmin().GetLayerID(u"notes"), pObj->GetLayer());
    EXPECT_EQ(0u, pObj->GetOrdNum()); // went below the ellipse
    EXPECT_TRUE(xSet->getPropertyValue(u"CornerRadius") == orv::Any(sal_Int32(250)));

    // now the object holds the values
    xSet->setPropertyValue(u"LineColor", orv::Any(sal_Int32(0xFF0000)));
    // Read from the object's own items and not through the API, which shows that the write went
    // past the shape and into the object.
    EXPECT_EQ(0xFF0000u, static_cast<const XLineColorItem&>(pObj->GetMergedItem(XATTR_LINECOLOR))
                             .GetColorValue()
                             .GetColor());
    xShape->setPosition(awt::Point(500, 600));
    EXPECT_EQ(Point(500, 600), pObj->GetLogicRect().TopLeft());
    // With two objects on the page the order numbers are 0 and 1, so this lifts the rectangle back
    // over the ellipse.
    xSet->setPropertyValue(u"ZOrder", orv::Any(sal_Int32(1)));
    EXPECT_EQ(1u, pObj->GetOrdNum());
}

// Takes an ellipse, a polyline, a connector and an embedded object through properties that belong
// to their own kind. The connector needs the first two, so they are placed before it.
TEST(ShapeValues, EachKindCarriesItsOwnProperties)
{
    Document aDoc;
    orv::Reference<drawing::XShape> xEllipse =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.EllipseShape");
    props(xEllipse)->setPropertyValue(u"CircleKind", orv::Any(drawing::CircleKind_ARC));
    props(xEllipse)->setPropertyValue(u"CircleStartAngle", orv::Any(sal_Int32(9000)));
    aDoc.xPage->add(xEllipse);
    // The cast is unchecked and relies on the ellipse service making a QdrCircObj.
    auto* pCirc = static_cast<QdrCircObj*>(objectOf(xEllipse));
    EXPECT_EQ(OBJ_CARC, pCirc->GetCircleKind());
    EXPECT_EQ(9000, pCirc->GetStartAngle());

    // Made with the model, so its drawing object exists and takes the points before the shape is
    // on any page. The ellipse above goes the other way and has its values applied on insertion.
    orv::Reference<drawing::XShape> xPoly =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.PolyLineShape", &aDoc.aModel);
    // The outer sequence holds polygons and the inner one points: here one polygon with three
    // points, the same counts that are asserted on the object below.
    orv::Sequence<orv::Sequence<awt::Point>> aPoints{
        {awt::Point(0, 0), awt::Point(100, 50), awt::Point(200, 0)}};
    props(xPoly)->setPropertyValue(u"PolyPolygon", orv::Any(aPoints));
    aDoc.xPage->add(xPoly);
    const PolyPolygon& rPath = static_cast<QdrPathObj*>(objectOf(xPoly))->GetPathPoly();
    // Both counts are asserted before the polygon and its second point are read by index.
    ASSERT_EQ(1, rPath.Count());
    ASSERT_EQ(3, rPath[0].GetSize());
    EXPECT_EQ(Point(100, 50), rPath[0].GetPoint(1));
    EXPECT_TRUE(props(xPoly)->getPropertyValue(u"PolyPolygon") == orv::Any(aPoints));

    // a connector joins the two shapes once they are placed
    orv::Reference<drawing::XShape> xEdge =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.ConnectorShape");
    // The connector has no object yet, so it keeps the shapes it is to join. Both are already on
    // the page by the time it is added, and their objects can then be connected.
    props(xEdge)->setPropertyValue(u"StartShape", orv::Any(xEllipse));
    props(xEdge)->setPropertyValue(u"EndShape", orv::Any(xPoly));
    props(xEdge)->setPropertyValue(u"EndGluePointIndex", orv::Any(sal_Int32(2)));
    props(xEdge)->setPropertyValue(u"EdgeKind", orv::Any(drawing::ConnectorType_CURVE));
    aDoc.xPage->add(xEdge);
    auto* pEdge = static_cast<QdrEdgeObj*>(objectOf(xEdge));
    // The flag picks the end of the connector: false for the start, here the ellipse, and true for
    // the end, here the polyline.
    EXPECT_EQ(objectOf(xEllipse), pEdge->GetConnectedNode(false));
    EXPECT_EQ(objectOf(xPoly), pEdge->GetConnectedNode(true));
    EXPECT_EQ(2, pEdge->GetConnectorId(true));
    EXPECT_EQ(QDREDGE_BEZIER, pEdge->GetEdgeKind());
    orv::Reference<drawing::XShape> xStart;
    props(xEdge)->getPropertyValue(u"StartShape") >>= xStart;
    // The pointers are compared: the property must give back the very shape that was set, not
    // another wrapper around the same object.
    EXPECT_EQ(xEllipse.get(), xStart.get());

    orv::Reference<drawing::XShape> xOle =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.OLE2Shape");
    props(xOle)->setPropertyValue(u"PersistName", orv::Any(OUString(u"Object 1")));
    props(xOle)->setPropertyValue(u"CLSID",
                                  orv::Any(OUString(u"12dcae26-281f-416f-a234-c3086127382e")));
    aDoc.xPage->add(xOle);
    EXPECT_EQ("Object 1", utf8(static_cast<QdrOle2Obj*>(objectOf(xOle))->GetPersistName()));

    // names of other kinds are unknown
    EXPECT_FALSE(props(xEllipse)->getPropertySetInfo()->hasPropertyByName(u"PolyPolygon"));
    EXPECT_TRUE(props(xEdge)->getPropertySetInfo()->hasPropertyByName(u"StartShape"));
    // CircleKind is a valid name, but for ellipses. Asking another kind for it is the same error
    // as asking for a name that exists nowhere.
    EXPECT_THROW(props(xOle)->getPropertyValue(u"CircleKind"), beans::UnknownPropertyException);
}

// Tries each bad value on a shape that is not yet placed and on one that is. The two states store
// values in different places, and both must check a value when it is set, not later when the page
// takes the shape.
TEST(ShapeValues, RefusedValuesChangeNothing)
{
    struct Case
    {
        // The property to set, paired with a value that it has to refuse.
        const char16_t* pName;
        orv::Any aBad;
    };
    // The cases cover a value of the wrong type (text for a colour, a number for a name, a boolean
    // for a radius), a number out of range (a negative width or order) and a name that stands for
    // nothing (an unknown layer).
    const Case aCases[] = {
        {u"FillColor", orv::Any(OUString(u"red"))},
        {u"LineWidth", orv::Any(sal_Int32(-1))},
        {u"Name", orv::Any(sal_Int32(3))},
        {u"LayerName", orv::Any(OUString(u"no such layer"))},
        {u"ZOrder", orv::Any(sal_Int32(-2))},
        {u"CornerRadius", orv::Any(true)},
    };
    Document aDoc;
    for (bool bPlaced : {false, true})
    {
        // Each state gets a new shape, so the second round starts from defaults and not from what
        // the first one left.
        orv::Reference<drawing::XShape> xShape =
            QvxCreateShapeByServiceName(u"com.tav.quor.drawing.RectangleShape");
        if (bPlaced)
            aDoc.xPage->add(xShape);
        orv::Reference<beans::XPropertySet> xSet = props(xShape);
        for (const Case& rCase : aCases)
        {
            if (!bPlaced && OUString(rCase.pName) == u"LayerName")
                continue; // layer names are looked up once the shape is in its document
            SCOPED_TRACE(utf8(rCase.pName));
            // Taken anew for each case, so the comparison works with whatever default the property
            // has, and the table need not list the values expected afterwards.
            const orv::Any aBefore = xSet->getPropertyValue(rCase.pName);
            EXPECT_THROW(xSet->setPropertyValue(rCase.pName, rCase.aBad),
                         lang::IllegalArgumentException);
            EXPECT_TRUE(aBefore == xSet->getPropertyValue(rCase.pName));
        }
        // An unknown name raises a different exception from a bad value under a known name, and
        // callers can tell the two apart.
        EXPECT_THROW(xSet->setPropertyValue(u"NoSuchProperty", orv::Any(sal_Int32(1))),
                     beans::UnknownPropertyException);
        EXPECT_THROW(xSet->getPropertyValue(u"CircleKind"), beans::UnknownPropertyException);
    }
}

// Covers one text from the moment it is typed into a shape without an object, through its move
// into the object, to formatting by selection and by paragraph. The same cursor is used before and
// after the insertion and has to stay usable across it.
TEST(ShapeText, CursorsWriteParagraphsWithCharacterAndParagraphProperties)
{
    Document aDoc;
    orv::Reference<drawing::XShape> xShape =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.TextShape");
    orv::Reference<text::XSimpleText> xText(xShape, orv::QUERY_THROW);
    // written before the shape has its object, kept until it does
    orv::Reference<text::XTextCursor> xCursor = xText->createTextCursor();
    // With false as the last argument the text goes in at the cursor and the cursor ends up behind
    // it. The three calls therefore append, and the result reads in the order of the calls.
    xText->insertString(xCursor, u"Title", false);
    xText->insertControlCharacter(xCursor, text::ControlCharacter::PARAGRAPH_BREAK, false);
    xText->insertString(xCursor, u"first point", false);
    aDoc.xPage->add(xShape);

    // A paragraph break reads as one newline in the joined string, so it also counts as one
    // position when a cursor moves.
    EXPECT_EQ("Title\nfirst point", utf8(xText->getString()));
    const OutlinerParaObject* pText = objectOf(xShape)->GetOutlinerParaObject();
    ASSERT_NE(nullptr, pText);
    EXPECT_EQ(2, pText->Count());
    EXPECT_EQ("first point", utf8(pText->GetTextObject().GetText(1)));

    // select "first" and make it bold, 18 pt, italic
    xCursor->gotoStart(false);
    xCursor->goRight(6, false); // "Title" and the paragraph break
    // True keeps the start of the selection where it is. The cursor stands at 6 (five letters and
    // the break) and moves five on, which selects positions 6 to 11.
    xCursor->goRight(5, true);
    EXPECT_EQ("first", utf8(xCursor->getString()));
    // The cursor is also the property set of what it selects, so the values below apply to "first"
    // and to nothing else.
    orv::Reference<beans::XPropertySet> xRange = props(xCursor);
    xRange->setPropertyValue(u"CharWeight", orv::Any(150.0f));
    xRange->setPropertyValue(u"CharHeight", orv::Any(18.0f));
    xRange->setPropertyValue(u"CharPosture", orv::Any(awt::FontSlant_ITALIC));
    xRange->setPropertyValue(u"CharColor", orv::Any(sal_Int32(0x00FF00)));
    EXPECT_TRUE(xRange->getPropertyValue(u"CharWeight") == orv::Any(150.0f));
    EXPECT_TRUE(xRange->getPropertyValue(u"CharPosture") == orv::Any(awt::FontSlant_ITALIC));
    float fHeight = 0;
    xRange->getPropertyValue(u"CharHeight") >>= fHeight;
    // The height may come back slightly rounded, hence the tolerance. Weight and posture have to
    // come back exactly.
    EXPECT_NEAR(18.0, fHeight, 0.05);

    // paragraphs one by one
    orv::Reference<container::XEnumerationAccess> xParas(xShape, orv::QUERY_THROW);
    // The shape itself enumerates its paragraphs. Each element is kept as a text range and used
    // further down, after the enumeration has run out.
    orv::Reference<container::XEnumeration> xEnum = xParas->createEnumeration();
    std::vector<orv::Reference<text::XTextRange>> aParas;
    while (xEnum->hasMoreElements())
        aParas.emplace_back(xEnum->nextElement(), orv::QUERY_THROW);
    ASSERT_EQ(2u, aParas.size());
    EXPECT_EQ("Title", utf8(aParas[0]->getString()));
    props(aParas[1])->setPropertyValue(u"NumberingLevel", orv::Any(sal_Int16(2)));
    props(aParas[0])->setPropertyValue(u"ParaAdjust", orv::Any(sal_Int16(3)));
    EXPECT_TRUE(props(aParas[1])->getPropertyValue(u"NumberingLevel") == orv::Any(sal_Int16(2)));
    EXPECT_TRUE(props(aParas[0])->getPropertyValue(u"ParaAdjust") == orv::Any(sal_Int16(3)));
    // Read from the object's outliner text: the API level is the same number as the outliner
    // depth, with no offset between them.
    EXPECT_EQ(2, objectOf(xShape)->GetOutlinerParaObject()->GetDepth(1));
    // the unselected part keeps its weight
    orv::Reference<text::XTextCursor> xTitle = xText->createTextCursor();
    // Selects the five letters of "Title" with a cursor of its own, so that xCursor goes on
    // selecting "first" for the checks at the end.
    xTitle->goRight(5, true);
    EXPECT_TRUE(props(xTitle)->getPropertyValue(u"CharWeight") == orv::Any(100.0f));

    // refused values and names leave the text as it was
    EXPECT_THROW(xRange->setPropertyValue(u"CharWeight", orv::Any(OUString(u"bold"))),
                 lang::IllegalArgumentException);
    // Level 2 was taken above and 12 is out of range; like a wrong type, it is an illegal
    // argument.
    EXPECT_THROW(props(aParas[1])->setPropertyValue(u"NumberingLevel", orv::Any(sal_Int16(12))),
                 lang::IllegalArgumentException);
    EXPECT_THROW(xRange->setPropertyValue(u"CharNoSuch", orv::Any(true)),
                 beans::UnknownPropertyException);
    // 99 is none of the known control characters. The call has to fail before it touches the
    // selection, as the two checks below confirm.
    EXPECT_THROW(xText->insertControlCharacter(xCursor, 99, false), lang::IllegalArgumentException);
    EXPECT_TRUE(xRange->getPropertyValue(u"CharWeight") == orv::Any(150.0f));
    EXPECT_EQ("Title\nfirst point", utf8(xText->getString()));
}

// A line break and a paragraph break both read as a newline in the string. What tells them apart
// is the number of paragraphs, so that is checked on the object and again through the enumeration.
TEST(ShapeText, ALineBreakEndsALineWithinItsParagraph)
{
    Document aDoc;
    orv::Reference<drawing::XShape> xShape =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.TextShape");
    aDoc.xPage->add(xShape);
    orv::Reference<text::XSimpleText> xText(xShape, orv::QUERY_THROW);
    orv::Reference<text::XTextCursor> xCursor = xText->createTextCursor();
    xText->insertString(xCursor, u"Two", false);
    xText->insertControlCharacter(xCursor, text::ControlCharacter::LINE_BREAK, false);
    xText->insertString(xCursor, u"lines", false);

    EXPECT_EQ("Two\nlines", utf8(xText->getString()));
    const OutlinerParaObject* pText = objectOf(xShape)->GetOutlinerParaObject();
    ASSERT_NE(nullptr, pText);
    // One paragraph holds both lines. With a paragraph break in the same place the count would be
    // 2, as in the test above.
    ASSERT_EQ(1, pText->Count());
    EXPECT_EQ("Two\nlines", utf8(pText->GetTextObject().GetText(0)));
    orv::Reference<container::XEnumerationAccess> xParas(xShape, orv::QUERY_THROW);
    orv::Reference<container::XEnumeration> xEnum = xParas->createEnumeration();
    ASSERT_TRUE(xEnum->hasMoreElements());
    xEnum->nextElement();
    EXPECT_FALSE(xEnum->hasMoreElements()) << "one paragraph";

    // Absorbing, the break replaces the range and the cursor covers it.
    xCursor->gotoStart(false);
    // Selects "Tw", so "Two\nlines" becomes a newline, "o", the earlier newline and "lines" once
    // the break has replaced the two letters.
    xCursor->goRight(2, true);
    xText->insertControlCharacter(xCursor, text::ControlCharacter::LINE_BREAK, true);
    EXPECT_EQ("\n", utf8(xCursor->getString()));
    EXPECT_EQ("\no\nlines", utf8(xText->getString()));
    // Replacing a selection with a line break does not split the paragraph either.
    EXPECT_EQ(1, objectOf(xShape)->GetOutlinerParaObject()->Count());
}

// Neither shape is ever put on a page, so all of this works on the text that the shapes keep
// themselves.
TEST(ShapeText, RangesOfAnotherTextAreRefused)
{
    orv::Reference<text::XSimpleText> xOne(
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.TextShape"), orv::QUERY_THROW);
    orv::Reference<text::XSimpleText> xTwo(
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.RectangleShape"), orv::QUERY_THROW);
    orv::Reference<text::XTextCursor> xCursor = xOne->createTextCursor();
    // The cursor belongs to the first shape's text. The second text must refuse it instead of
    // taking its positions for its own; a missing range is refused in the same way.
    EXPECT_THROW(xTwo->insertString(xCursor, u"x", false), lang::IllegalArgumentException);
    EXPECT_THROW(xTwo->insertString({}, u"x", false), lang::IllegalArgumentException);
    EXPECT_EQ("", utf8(xTwo->getString()));
    // absorbing replaces the selection, and the cursor then spans the new text
    xOne->setString(u"abc");
    xCursor->gotoStart(false);
    xCursor->goRight(2, true);
    // Replaces "ab" of "abc" with four characters, which leaves "XY\nZc" and the cursor over the
    // first four.
    xOne->insertString(xCursor, u"XY\nZ", true);
    EXPECT_EQ("XY\nZc", utf8(xOne->getString()));
    EXPECT_EQ("XY\nZ", utf8(xCursor->getString()));
    // The text has five characters, so ten steps cannot be made and the call returns false. It
    // still moves as far as it can, and without extending the cursor ends up collapsed.
    EXPECT_FALSE(xCursor->goRight(10, false)); // runs out at the end
    EXPECT_TRUE(xCursor->isCollapsed());
}

// Follows a text field from standing alone, through being attached, to being part of the text,
// then tries the attachments that have to be refused.
TEST(ShapeText, AFieldAttachedAtACursorBecomesAFieldOfTheText)
{
    Document aDoc;
    orv::Reference<drawing::XShape> xShape =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.TextShape");
    aDoc.xPage->add(xShape);
    orv::Reference<text::XSimpleText> xText(xShape, orv::QUERY_THROW);
    xText->setString(u"Page: here");
    orv::Reference<text::XTextCursor> xCursor = xText->createTextCursor();
    // "Page: " is six characters long, so the cursor skips those and then selects the four letters
    // of "here".
    xCursor->goRight(6, false);
    xCursor->goRight(4, true); // "here" is replaced

    rtl::Reference<QvxOrvTextField> xField(new QvxOrvTextField(QVX_TEXTFIELD_FOOTER));
    // A field that is in no text has no anchor; the anchor is what later tells that it has been
    // attached.
    EXPECT_FALSE(xField->getAnchor().is());
    EXPECT_EQ("Footer", utf8(xField->getPresentation(true)));
    EXPECT_TRUE(xField->supportsService(u"com.tav.quor.presentation.TextField.Footer"));
    // The cursor still selects "here", so the field takes the place of the word and is not put in
    // beside it.
    xField->attach(orv::Reference<text::XTextRange>(xCursor, orv::QUERY_THROW));

    const OutlinerParaObject* pText = objectOf(xShape)->GetOutlinerParaObject();
    ASSERT_NE(nullptr, pText);
    // A field fills one position in the string, marked by the character 1. Its content is not in
    // the string but hangs on that position as an attribute.
    EXPECT_EQ(OUString(u"Page: \x0001"), pText->GetTextObject().GetText(0));
    const QvxFieldItem* pItem = nullptr;
    // Looks for the field attribute among the character attributes of the paragraph. It has to
    // cover exactly the marker: six characters before it, so from 6 to 7.
    for (const EECharAttrib& r : pText->GetTextObject().paras()[0].aCharAttribs)
        if (r.pItem->Which() == EE_FEATURE_FIELD)
        {
            pItem = dynamic_cast<const QvxFieldItem*>(r.pItem.get());
            EXPECT_EQ(6, r.nStart);
            EXPECT_EQ(7, r.nEnd);
        }
    // If the loop found no field, its expectations never ran; this assertion is what fails then.
    ASSERT_NE(nullptr, pItem);
    EXPECT_NE(nullptr, dynamic_cast<const QvxFooterField*>(pItem->GetField()));
    ASSERT_TRUE(xField->getAnchor().is());
    // The anchor covers just the marker, not the text before it.
    EXPECT_EQ(OUString(u"\x0001"), xField->getAnchor()->getString());

    // once in a text it stays there; a range of no shape's text takes no field
    EXPECT_THROW(xField->attach(orv::Reference<text::XTextRange>(xCursor, orv::QUERY_THROW)),
                 lang::IllegalArgumentException);
    rtl::Reference<QvxOrvTextField> xOther(new QvxOrvTextField(QVX_TEXTFIELD_HEADER));
    // An empty range belongs to no shape, so there is no text to put the field into.
    EXPECT_THROW(xOther->attach({}), lang::IllegalArgumentException);
    xOther->dispose();
    // The range is usable this time, so the error comes from the field's disposal and has a type
    // of its own.
    EXPECT_THROW(xOther->attach(orv::Reference<text::XTextRange>(xCursor, orv::QUERY_THROW)),
                 lang::DisposedException);
    // After all the refused calls the text still holds one marker and nothing else.
    EXPECT_EQ(OUString(u"Page: \x0001"),
              objectOf(xShape)->GetOutlinerParaObject()->GetTextObject().GetText(0));
}

// Groups two of three shapes, checks the group, and ungroups it again. The page has to end up with
// the same shapes in the same order as before.
TEST(ShapeGroups, GroupAndUngroupKeepOrderAndMembers)
{
    Document aDoc;
    std::vector<orv::Reference<drawing::XShape>> aShapes;
    for (const char16_t* pName :
         {u"com.tav.quor.drawing.RectangleShape", u"com.tav.quor.drawing.EllipseShape",
          u"com.tav.quor.drawing.TextShape"})
    {
        aShapes.push_back(QvxCreateShapeByServiceName(pName));
        // The size is read after the push, so the shapes stand at x = 1000, 2000 and 3000, each
        // 500 wide, with gaps between them.
        aShapes.back()->setPosition(awt::Point(sal_Int32(aShapes.size()) * 1000, 0));
        aShapes.back()->setSize(awt::Size(500, 500));
        aDoc.xPage->add(aShapes.back());
    }
    orv::Reference<drawing::XShapeGrouper> xGrouper(aDoc.xPage, orv::QUERY_THROW);
    orv::Reference<drawing::XShapes> xCollection(new QvxShapeCollection);
    // Collected with the upper shape first, against the order on the page. The order found inside
    // the group can then come from the page and not from the collection.
    xCollection->add(aShapes[2]);
    xCollection->add(aShapes[1]);
    orv::Reference<drawing::XShapeGroup> xGroup = xGrouper->group(xCollection);
    ASSERT_TRUE(xGroup.is());
    // Two of the three shapes went into the group and the group took a place itself: 3 - 2 + 1 =
    // 2.
    EXPECT_EQ(2, aDoc.xPage->getCount());
    EXPECT_EQ("com.tav.quor.drawing.GroupShape", utf8(xGroup->getShapeType()));
    orv::Reference<drawing::XShapes> xMembers(xGroup, orv::QUERY_THROW);
    ASSERT_EQ(2, xMembers->getCount());
    orv::Reference<drawing::XShape> xFirst;
    xMembers->getByIndex(0) >>= xFirst;
    EXPECT_EQ(aShapes[1].get(), xFirst.get()); // the ellipse stays below the text
    // The ellipse runs from 2000 to 2500 and the text from 3000 to 3500. Their union starts at
    // 2000 and is 1500 wide, the gap included.
    EXPECT_EQ(Rectangle(Point(2000, 0), Size(1500, 500)), objectOf(xGroup)->GetCurrentBoundRect());

    // a new shape goes into the group
    orv::Reference<drawing::XShape> xLine =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.LineShape");
    xMembers->add(xLine);
    EXPECT_EQ(3, xMembers->getCount());
    xMembers->remove(xLine);
    EXPECT_EQ(2, xMembers->getCount());

    xGrouper->ungroup(xGroup);
    ASSERT_EQ(3, aDoc.xPage->getCount());
    for (sal_Int32 i = 0; i < 3; ++i)
    {
        orv::Reference<drawing::XShape> xAt;
        aDoc.xPage->getByIndex(i) >>= xAt;
        // The members return to the place of the group: the rectangle stays at 0, the ellipse is
        // at 1 again and the text at 2.
        EXPECT_EQ(aShapes[size_t(i)].get(), xAt.get());
    }
    // Ungrouping takes the drawing object from the group shape. The reference is still held, but a
    // second ungroup finds nothing to work on and is refused.
    EXPECT_EQ(nullptr, objectOf(xGroup));
    EXPECT_THROW(xGrouper->ungroup(xGroup), lang::IllegalArgumentException);
    // Grouping nothing is an error, whereas combining an empty collection quietly returns an empty
    // reference, as tested further down.
    EXPECT_THROW(xGrouper->group(orv::Reference<drawing::XShapes>(new QvxShapeCollection)),
                 lang::IllegalArgumentException);
}

namespace
{
// A path object put on the page directly, and its API shape.
orv::Reference<drawing::XShape> addPath(Document& rDoc, QdrObjKind eKind,
                                        std::initializer_list<std::initializer_list<Point>> aPolys)
{
    // Each inner list becomes one polygon of the path, in the order given. The path then goes into
    // an object of the kind asked for.
    PolyPolygon aPath;
    for (const auto& rPoints : aPolys)
    {
        const std::vector<Point> aVec(rPoints);
        aPath.Insert(Polygon(sal_uInt16(aVec.size()), aVec.data()));
    }
    rDoc.pPage->InsertObject(new QdrPathObj(eKind, aPath));
    orv::Reference<drawing::XShape> xShape;
    // The object was put in through the drawing layer, so its API shape is fetched from the page.
    // The newest object is the last one.
    rDoc.xPage->getByIndex(rDoc.xPage->getCount() - 1) >>= xShape;
    return xShape;
}

// Index 0 is the lowest shape on the page, and higher indexes lie further up.
orv::Reference<drawing::XShape> shapeAt(Document& rDoc, sal_Int32 n)
{
    orv::Reference<drawing::XShape> xShape;
    rDoc.xPage->getByIndex(n) >>= xShape;
    return xShape;
}

// Writes the points as text, so that a whole path fits into one comparison. Two lines come out as
// "0,0 10,0 | 5,5 9,9": spaces between points, bars between polygons. An object that is not a
// path, or no object at all, gives "no path".
std::string pointsOf(const orv::Reference<drawing::XShape>& xShape)
{
    const auto* pPath = dynamic_cast<const QdrPathObj*>(objectOf(xShape));
    if (!pPath)
        return "no path";
    std::string a;
    const PolyPolygon& rPath = pPath->GetPathPoly();
    for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
    {
        a += i ? " | " : "";
        for (sal_uInt16 n = 0; n < rPath.GetObject(i).GetSize(); ++n)
        {
            const Point& r = rPath.GetObject(i).GetPoint(n);
            a += (n ? " " : "") + std::to_string(r.X()) + "," + std::to_string(r.Y());
        }
    }
    return a;
}

// Keeps the order of the list, which tests use to hand shapes over in another order than the page
// has them. An empty list gives an empty collection, not an empty reference.
orv::Reference<drawing::XShapes>
collectionOf(std::initializer_list<orv::Reference<drawing::XShape>> a)
{
    orv::Reference<drawing::XShapes> xCollection(new QvxShapeCollection);
    for (const auto& x : a)
        xCollection->add(x);
    return xCollection;
}
} // namespace

TEST(ShapeCombining, CombineMakesOnePolyPolygonWhereTheLowestWasWithItsAttributes)
{
    Document aDoc;
    // The first point is repeated at the end to close the triangle. On the page it lies lowest,
    // with the text above it and the zigzag on top.
    const orv::Reference<drawing::XShape> xTriangle =
        addPath(aDoc, OBJ_POLY, {{{0, 0}, {1000, 0}, {0, 1000}, {0, 0}}});
    objectOf(xTriangle)->SetMergedItem(XFillColorItem(OUString(), Color(0x336699)));
    const orv::Reference<drawing::XShape> xText =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.TextShape");
    aDoc.xPage->add(xText);
    const orv::Reference<drawing::XShape> xZigzag =
        addPath(aDoc, OBJ_PLIN, {{{2000, 0}, {3000, 500}, {4000, 0}}});
    const orv::Reference<drawing::XShapeCombiner> xCombiner(aDoc.xPage, orv::QUERY_THROW);

    // the text shape has no outline and stays as it is
    const orv::Reference<drawing::XShape> xJoined =
        xCombiner->combine(collectionOf({xZigzag, xText, xTriangle}));
    // The collection began with the zigzag, yet the result has to begin with the triangle: the
    // order on the page decides, and so does the place that the result takes.
    ASSERT_TRUE(xJoined.is());
    EXPECT_EQ("com.tav.quor.drawing.PolyPolygonShape", utf8(xJoined->getShapeType()));
    EXPECT_EQ("0,0 1000,0 0,1000 0,0 | 2000,0 3000,500 4000,0", pointsOf(xJoined));
    // Three shapes, less the two that were combined, plus the result, leave two.
    ASSERT_EQ(2, aDoc.xPage->getCount());
    EXPECT_EQ(xJoined.get(), shapeAt(aDoc, 0).get()) << "where the lowest source was";
    EXPECT_EQ(xText.get(), shapeAt(aDoc, 1).get());
    // The colour was set on the triangle alone, so it can have come from no other source than the
    // lowest one.
    EXPECT_EQ(Color(0x336699),
              static_cast<const XFillColorItem&>(objectOf(xJoined)->GetMergedItem(XATTR_FILLCOLOR))
                  .GetColorValue());
    // the sources left the page (into the undo step, which keeps them for a restore)
    EXPECT_TRUE(objectOf(xTriangle) == nullptr || objectOf(xTriangle)->GetObjList() == nullptr);

    // split gives one shape per polygon, in their order
    xCombiner->split(xJoined);
    // The combined shape gives way to its two polygons: 2 - 1 + 2 = 3. Both go in where it was,
    // which moves the text from index 1 to 2.
    ASSERT_EQ(3, aDoc.xPage->getCount());
    EXPECT_EQ("0,0 1000,0 0,1000 0,0", pointsOf(shapeAt(aDoc, 0)));
    EXPECT_EQ("com.tav.quor.drawing.PolyPolygonShape", utf8(shapeAt(aDoc, 0)->getShapeType()));
    EXPECT_EQ("2000,0 3000,500 4000,0", pointsOf(shapeAt(aDoc, 1)));
    EXPECT_EQ(xText.get(), shapeAt(aDoc, 2).get());
}

// Binds two open lines into one polyline, then cuts that into single segments. Their points run in
// opposite directions, so binding has to turn one of them round.
TEST(ShapeCombining, BindJoinsOutlinesFromTheNearerEndAndUnbindCutsLines)
{
    Document aDoc;
    const orv::Reference<drawing::XShape> xFirst = addPath(aDoc, OBJ_LINE, {{{0, 0}, {1000, 0}}});
    // drawn the other way: its end is nearer to where the first line ends
    const orv::Reference<drawing::XShape> xSecond =
        addPath(aDoc, OBJ_PLIN, {{{3000, 1000}, {2000, 1000}, {1000, 100}}});
    const orv::Reference<drawing::XShapeBinder> xBinder(aDoc.xPage, orv::QUERY_THROW);
    const orv::Reference<drawing::XShape> xBound = xBinder->bind(collectionOf({xFirst, xSecond}));
    ASSERT_TRUE(xBound.is());
    EXPECT_EQ("com.tav.quor.drawing.PolyLineShape", utf8(xBound->getShapeType()));
    // The first line ends at 1000,0. The second outline starts about 2236 away at 3000,1000 but
    // ends only 100 away at 1000,100, so it is joined from its end and its points appear in
    // reverse. The gap becomes a segment of its own.
    EXPECT_EQ("0,0 1000,0 1000,100 2000,1000 3000,1000", pointsOf(xBound));
    ASSERT_EQ(1, aDoc.xPage->getCount());

    xBinder->unbind(xBound);
    // Five points in a row make four segments, the joining one among them.
    ASSERT_EQ(4, aDoc.xPage->getCount());
    // Each line starts at the point where the one before it ended, and the lines lie on the page
    // in the order of the path.
    const char* aLines[] = {"0,0 1000,0", "1000,0 1000,100", "1000,100 2000,1000",
                            "2000,1000 3000,1000"};
    for (sal_Int32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(aLines[i], pointsOf(shapeAt(aDoc, i)));
        EXPECT_EQ("com.tav.quor.drawing.LineShape", utf8(shapeAt(aDoc, i)->getShapeType()));
    }
}

// Goes through the calls that have nothing to do. They return quietly and leave both pages as they
// were; an exception is raised once the page has been disposed.
TEST(ShapeCombining, TooFewShapesOrShapesElsewhereChangeNothing)
{
    Document aDoc;
    // A second document with a model and page of its own, the source of shapes that do not belong
    // to the first page.
    Document aOther;
    const orv::Reference<drawing::XShape> xLine = addPath(aDoc, OBJ_LINE, {{{0, 0}, {1000, 0}}});
    const orv::Reference<drawing::XShape> xForeign =
        addPath(aOther, OBJ_LINE, {{{0, 0}, {0, 1000}}});
    const orv::Reference<drawing::XShapeCombiner> xCombiner(aDoc.xPage, orv::QUERY_THROW);
    const orv::Reference<drawing::XShapeBinder> xBinder(aDoc.xPage, orv::QUERY_THROW);

    EXPECT_FALSE(xCombiner->combine(collectionOf({})).is());
    // A missing collection is treated like an empty one: no shape comes back and nothing is
    // thrown.
    EXPECT_FALSE(xCombiner->combine(orv::Reference<drawing::XShapes>()).is());
    // one shape of this page: it stays, and is the one marked
    EXPECT_EQ(xLine.get(), xCombiner->combine(collectionOf({xLine, xForeign})).get());
    EXPECT_EQ(xLine.get(), xBinder->bind(collectionOf({xLine})).get());
    EXPECT_EQ("0,0 1000,0", pointsOf(xLine));
    // Splitting or unbinding a shape of another page does nothing on either page, as the two
    // counts below show.
    xCombiner->split(xForeign);
    xBinder->unbind(xForeign);
    xCombiner->split(xLine); // one polygon: nothing to split
    xBinder->unbind(xLine);  // one segment: nothing to cut
    EXPECT_EQ(1, aDoc.xPage->getCount());
    EXPECT_EQ(1, aOther.xPage->getCount());
    EXPECT_EQ(xLine.get(), shapeAt(aDoc, 0).get());

    // The combiner and the binder were queried from this page and are other interfaces of the same
    // object, so disposing the page ends them as well.
    orv::Reference<lang::XComponent>(aDoc.xPage, orv::QUERY_THROW)->dispose();
    EXPECT_THROW(xCombiner->combine(collectionOf({xLine})), lang::DisposedException);
    EXPECT_THROW(xBinder->unbind(xLine), lang::DisposedException);
}

// Tries shapes that belong elsewhere in different ways: one on another page, one whose object was
// made in another model, and one that sits in a group. Each has to be refused without harm to the
// place where it is.
TEST(ShapePages, ShapesOfOtherPagesOrModelsAndDisposedPagesAreRefused)
{
    Document aDoc;
    Document aOther;
    orv::Reference<drawing::XShape> xPlaced =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.RectangleShape");
    aOther.xPage->add(xPlaced);
    // Made with the other model, so it has a drawing object there although it is on no page yet.
    orv::Reference<drawing::XShape> xForeign =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.RectangleShape", &aOther.aModel);
    orv::Reference<drawing::XShape> xGroupMember =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.EllipseShape");
    orv::Reference<drawing::XShapes> xGroup(
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.GroupShape"), orv::QUERY_THROW);
    // The group itself is on no page. Being its member is enough to keep the ellipse from being
    // added to a page.
    xGroup->add(xGroupMember);

    EXPECT_THROW(aDoc.xPage->add(xPlaced), lang::IllegalArgumentException);
    EXPECT_THROW(aDoc.xPage->add(xForeign), lang::IllegalArgumentException);
    EXPECT_THROW(aDoc.xPage->add(xGroupMember), lang::IllegalArgumentException);
    EXPECT_THROW(aDoc.xPage->add({}), lang::IllegalArgumentException);
    EXPECT_EQ(0, aDoc.xPage->getCount());
    EXPECT_EQ(1, aOther.xPage->getCount());
    // removing a shape of another page leaves both pages alone
    aDoc.xPage->remove(xPlaced);
    EXPECT_EQ(1, aOther.xPage->getCount());
    // the refused shape can still go where it belongs
    aOther.xPage->add(xForeign);
    // The earlier refusal left the shape usable: the page of its own model takes it.
    EXPECT_EQ(2, aOther.xPage->getCount());
    aOther.xPage->remove(xForeign);
    EXPECT_EQ(1, aOther.xPage->getCount());
    // Removing the shape from the page also separates it from its drawing object.
    EXPECT_EQ(nullptr, objectOf(xForeign));

    orv::Reference<lang::XComponent>(aDoc.xPage, orv::QUERY_THROW)->dispose();
    orv::Reference<drawing::XShape> xNew =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.RectangleShape");
    EXPECT_THROW(aDoc.xPage->add(xNew), lang::DisposedException);
    EXPECT_THROW(aDoc.xPage->getCount(), lang::DisposedException);
    // The collection is empty, which would be an illegal argument on a live page. The disposed
    // error has to come first.
    EXPECT_THROW(orv::Reference<drawing::XShapeGrouper>(aDoc.xPage, orv::QUERY_THROW)
                     ->group(orv::Reference<drawing::XShapes>(new QvxShapeCollection)),
                 lang::DisposedException);
}

// Rotation and formatted text are the values most easily lost when the object is made, since they
// build on the geometry and the text being there already. Both are set on a shape without an
// object and looked for afterwards.
TEST(ShapeValues, RotationAndTextSetBeforeInsertionSurviveIt)
{
    Document aDoc;
    orv::Reference<drawing::XShape> xShape =
        QvxCreateShapeByServiceName(u"com.tav.quor.drawing.RectangleShape");
    xShape->setPosition(awt::Point(1000, 1000));
    xShape->setSize(awt::Size(2000, 1000));
    props(xShape)->setPropertyValue(u"RotateAngle", orv::Any(sal_Int32(9000)));
    orv::Reference<text::XSimpleText> xText(xShape, orv::QUERY_THROW);
    xText->setString(u"turned");
    orv::Reference<text::XTextCursor> xCursor = xText->createTextCursor();
    // A new cursor stands at the start, so extending it to the end selects the whole word.
    xCursor->gotoEnd(true);
    props(xCursor)->setPropertyValue(u"CharWeight", orv::Any(150.0f));
    aDoc.xPage->add(xShape);

    EXPECT_EQ(9000, objectOf(xShape)->GetRotateAngle());
    // The rotation must not shift the stored position: the unrotated rectangle still begins where
    // it was put.
    EXPECT_EQ(Point(1000, 1000), objectOf(xShape)->GetLogicRect().TopLeft());
    EXPECT_EQ("turned", utf8(xText->getString()));
    // Read through a new cursor, so the weight comes from the text now in the object and not from
    // anything the old cursor may hold.
    xCursor = xText->createTextCursor();
    xCursor->gotoEnd(true);
    EXPECT_TRUE(props(xCursor)->getPropertyValue(u"CharWeight") == orv::Any(150.0f));
    EXPECT_TRUE(props(xShape)->getPropertyValue(u"RotateAngle") == orv::Any(sal_Int32(9000)));
}

namespace
{
// What a module's page does for placeholders: makes the object itself, already on the page.
class PlaceholderPage : public QvxDrawPage
{
public:
    using QvxDrawPage::QvxDrawPage;
    // Counts the objects made by the branch for title shapes; calls passed on to the base class
    // leave it alone.
    int mnMade = 0;

protected:
    // Title shapes are handled here and all others go to the base class. The returned object is
    // already on the page, so the caller must not insert it a second time; the test checks this by
    // counting one shape.
    QdrObject* _CreateQdrObject(const orv::Reference<drawing::XShape>& xShape) override
    {
        if (xShape->getShapeType() != u"com.tav.quor.presentation.TitleTextShape")
            return QvxDrawPage::_CreateQdrObject(xShape);
        ++mnMade;
        // The shape has no object at this point, so place and size are kept on it. They reach the
        // object later together with what the caller had set, such as the name.
        xShape->setPosition(awt::Point(10, 20));
        xShape->setSize(awt::Size(300, 400));
        QdrObject* pObj = QdrObjFactory::MakeNewObject(QdrInventor, OBJ_TITLETEXT, GetQdrPage());
        GetQdrPage()->InsertObject(pObj);
        return pObj;
    }
};

// A module's master over a shape: one property of its own, the rest passed back.
class BookmarkMaster final : public QvxShapeMaster
{
public:
    // The master keeps references, not copies. The shape has to outlive it, and so does the flag,
    // which is written while the shape is being destroyed.
    BookmarkMaster(QvxShape& rShape, bool& rDisposed) : mrShape(rShape), mrDisposed(rDisposed) {}
    // False means that this master answers for no interface of its own.
    bool QueryAggregation(const orv::Type&, orv::Any&) override { return false; }
    orv::Reference<beans::XPropertySetInfo> GetPropertySetInfo() override
    {
        return mrShape._getPropertySetInfo();
    }
    // Takes Bookmark for itself and hands everything else to the shape's underscore method. The
    // shape's public method would come straight back to the master and never end.
    void SetPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        if (rName == u"Bookmark")
            rValue >>= maBookmark;
        else
            mrShape._setPropertyValue(rName, rValue);
    }
    orv::Any GetPropertyValue(const OUString& rName) override
    {
        return rName == u"Bookmark" ? orv::Any(maBookmark) : mrShape._getPropertyValue(rName);
    }
    beans::PropertyState GetPropertyState(const OUString& rName) override
    {
        return mrShape._getPropertyState(rName);
    }
    void SetPropertyToDefault(const OUString& rName) override
    {
        mrShape._setPropertyToDefault(rName);
    }
    orv::Any GetPropertyDefault(const OUString& rName) override
    {
        return mrShape._getPropertyDefault(rName);
    }
    orv::Sequence<orv::Type> GetTypes() override { return mrShape._getTypes(); }
    // These names stand in for the shape's own ones, which is how the test can tell that the
    // master is asked.
    orv::Sequence<OUString> GetSupportedServiceNames() override
    {
        return {u"com.tav.quor.presentation.Shape"};
    }
    // The shape calls this when it ends, and the master then deletes itself. It therefore has to
    // be created with new, and nothing may use it afterwards. The flag is set first, because the
    // reference to it goes with the object.
    void dispose() override
    {
        mrDisposed = true;
        delete this;
    }
    void ModelChanged(QdrModel*) override {}

private:
    QvxShape& mrShape;
    bool& mrDisposed;
    OUString maBookmark;
};
} // namespace

// Builds its page by hand instead of using Document, since the API object has to be a
// PlaceholderPage and not the one the model's page supplies.
TEST(ShapePages, AModulesPageMakesTheObjectAndTheShapeKeepsWhatWasSet)
{
    QdrModel aModel;
    QdrPage* pPage = aModel.AllocPage(false);
    aModel.InsertPage(pPage);
    // The plain pointer is kept for reading mnMade and owns nothing; the reference below keeps the
    // page object alive for as long as both are used.
    PlaceholderPage* pApi = new PlaceholderPage(pPage);
    orv::Reference<drawing::XDrawPage> xPage(pApi);

    orv::Reference<drawing::XShape> xTitle =
        QvxCreateShapeByServiceName(u"com.tav.quor.presentation.TitleTextShape");
    props(xTitle)->setPropertyValue(u"Name", orv::Any(OUString(u"title")));
    xPage->add(xTitle);
    EXPECT_EQ(1, pApi->mnMade);
    ASSERT_EQ(1, xPage->getCount()); // placed once, by the page itself
    EXPECT_EQ(OBJ_TITLETEXT, objectOf(xTitle)->GetObjIdentifier());
    // Place and size were set by the page while it made the object, the name by the caller before
    // that. Both have to be found in the object.
    EXPECT_EQ(Rectangle(Point(10, 20), Size(300, 400)), objectOf(xTitle)->GetLogicRect());
    EXPECT_EQ("title", utf8(objectOf(xTitle)->GetName()));
    EXPECT_EQ("com.tav.quor.presentation.TitleTextShape", utf8(xTitle->getShapeType()));
    // The API page is disposed while the model and its page still exist.
    orv::Reference<lang::XComponent>(xPage, orv::QUERY_THROW)->dispose();
}

// Checks that a master is asked before its shape and that it lives exactly as long as the shape
// does.
TEST(ShapeMasters, AMasterAnswersFirstAndEndsWithItsShape)
{
    // Declared outside the inner block, because it is written when the last reference to the shape
    // goes at the end of that block.
    bool bDisposed = false;
    {
        orv::Reference<drawing::XShape> xShape =
            QvxCreateShapeByServiceName(u"com.tav.quor.drawing.RectangleShape");
        QvxShape* pShape = QvxShape::getImplementation(xShape);
        // The shape takes over the master and ends it through dispose, so the test must not delete
        // it.
        pShape->setMaster(new BookmarkMaster(*pShape, bDisposed));
        orv::Reference<beans::XPropertySet> xSet = props(xShape);
        xSet->setPropertyValue(u"Bookmark", orv::Any(OUString(u"#page2")));
        // The master does not know this name and passes it back, so the shape's own properties go
        // on working beneath it.
        xSet->setPropertyValue(u"CornerRadius", orv::Any(sal_Int32(40)));
        EXPECT_TRUE(xSet->getPropertyValue(u"Bookmark") == orv::Any(OUString(u"#page2")));
        EXPECT_TRUE(xSet->getPropertyValue(u"CornerRadius") == orv::Any(sal_Int32(40)));
        orv::Reference<lang::XServiceInfo> xInfo(xShape, orv::QUERY_THROW);
        EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.presentation.Shape"));
        EXPECT_FALSE(bDisposed);
    }
    EXPECT_TRUE(bDisposed);
}

// A level is read and written as named values; a wrong value changes nothing of the level.
TEST(NumberingRulesTest, LevelsAreNamedValuesCheckedBeforeTheyAreTaken)
{
    QdrModel aModel;
    const orv::Reference<container::XIndexReplace> xRules = QvxCreateNumRule(&aModel);
    // There is one entry for each level, so valid indexes run from 0 to QVX_MAX_NUM - 1.
    ASSERT_EQ(xRules->getCount(), sal_Int32(QVX_MAX_NUM));
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xRules, orv::QUERY_THROW)
                    ->supportsService(u"com.tav.quor.text.NumberingRules"));
    // Fetches the level anew on each call and sorts its values by name. A name that is missing
    // gives an empty value, so a comparison fails instead of throwing.
    const auto level = [&](sal_Int32 n)
    {
        std::map<OUString, orv::Any> aByName;
        for (const beans::PropertyValue& r :
             xRules->getByIndex(n).get<orv::Sequence<beans::PropertyValue>>())
            aByName[r.Name] = r.Value;
        return aByName;
    };
    // Packs pairs of name and value into the sequence that replaceByIndex expects. An empty list
    // gives an empty sequence, which is still of the right type.
    const auto named = [](std::initializer_list<std::pair<const char16_t*, orv::Any>> aValues)
    {
        std::vector<beans::PropertyValue> a;
        for (const auto& [pName, rValue] : aValues)
            a.emplace_back(pName, -1, rValue, beans::PropertyState_DIRECT_VALUE);
        return orv::Any(orv::Sequence<beans::PropertyValue>(a.data(), sal_Int32(a.size())));
    };
    // A name the level does not know is passed over and the other values are taken. Shapes differ
    // here, as they raise an exception for an unknown property.
    xRules->replaceByIndex(1, named({{u"Prefix", orv::Any(OUString(u"("))},
                                     {u"Suffix", orv::Any(OUString(u")"))},
                                     {u"BulletChar", orv::Any(OUString(u"\u2022"))},
                                     {u"LeftMargin", orv::Any(sal_Int32(1200))},
                                     {u"NoSuchValue", orv::Any(true)}}));
    EXPECT_EQ(level(1)[u"Prefix"], orv::Any(OUString(u"(")));
    EXPECT_EQ(level(1)[u"BulletChar"], orv::Any(OUString(u"\u2022")));
    EXPECT_EQ(level(1)[u"LeftMargin"], orv::Any(sal_Int32(1200)));
    EXPECT_EQ(level(0)[u"Prefix"], orv::Any(OUString())) << "other levels keep theirs";

    struct Bad
    {
        // The name of a value and something that it must refuse.
        const char16_t* pName;
        orv::Any aValue;
    };
    // One value has the wrong type and two are out of their range. Each comes after a good suffix
    // in the same call, so a level that took values one by one would end up with "." before the
    // error is raised.
    for (const Bad& c :
         {Bad{u"Prefix", orv::Any(sal_Int32(1))}, Bad{u"LeftMargin", orv::Any(sal_Int32(70000))},
          Bad{u"Adjust", orv::Any(sal_Int16(9))}})
        EXPECT_THROW(xRules->replaceByIndex(
                         1, named({{u"Suffix", orv::Any(OUString(u"."))}, {c.pName, c.aValue}})),
                     lang::IllegalArgumentException)
            << rtl::OUStringToOString(c.pName, RTL_TEXTENCODING_UTF8).getStr();
    // The suffix is still the one from the first replacement: all values were checked before any
    // was stored.
    EXPECT_EQ(level(1)[u"Suffix"], orv::Any(OUString(u")")));
    EXPECT_THROW(xRules->replaceByIndex(1, orv::Any(true)), lang::IllegalArgumentException);
    // The first index past the end. The sequence is empty and harmless, so the index alone can be
    // the cause of the error.
    EXPECT_THROW(xRules->replaceByIndex(sal_Int32(QVX_MAX_NUM), named({})),
                 lang::IndexOutOfBoundsException);
    EXPECT_THROW(xRules->getByIndex(-1), lang::IndexOutOfBoundsException);
    // the rule itself, for whoever takes it
    const QvxOrvNumberingRules* pRules = QvxOrvNumberingRules::getImplementation(xRules);
    ASSERT_NE(pRules, nullptr);
    // The API index and the level number of the rule are the same, and the rule holds what was
    // written through the API.
    EXPECT_EQ(pRules->GetNumRule().GetLevel(1).GetSuffix(), OUString(u")"));
}
