// Makes API shapes and their drawing objects by service name.
#include <shapekit/unoshapefactory.hxx>

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/unoshapegroup.hxx>
#include <shapekit/unotext.hxx>

#include <array>

namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

namespace
{
struct ShapeService
{
    const char16_t* pName;
    QdrObjKind eKind;
};

// The placeholders' kinds are the ones a document factory makes them of; a module's page turns
// them into its own placeholders when they are added.
constexpr std::array<ShapeService, 35> aShapeServices{{
    {u"com.tav.quor.drawing.RectangleShape", OBJ_RECT},
    {u"com.tav.quor.drawing.EllipseShape", OBJ_CIRC},
    {u"com.tav.quor.drawing.LineShape", OBJ_LINE},
    {u"com.tav.quor.drawing.PolyLineShape", OBJ_PLIN},
    {u"com.tav.quor.drawing.PolyPolygonShape", OBJ_POLY},
    {u"com.tav.quor.drawing.OpenBezierShape", OBJ_PATHLINE},
    {u"com.tav.quor.drawing.ClosedBezierShape", OBJ_PATHFILL},
    {u"com.tav.quor.drawing.OpenFreeHandShape", OBJ_FREELINE},
    {u"com.tav.quor.drawing.ClosedFreeHandShape", OBJ_FREEFILL},
    {u"com.tav.quor.drawing.PolyLinePathShape", OBJ_PATHPLIN},
    {u"com.tav.quor.drawing.PolyPolygonPathShape", OBJ_PATHPOLY},
    {u"com.tav.quor.drawing.ConnectorShape", OBJ_EDGE},
    {u"com.tav.quor.drawing.TextShape", OBJ_TEXT},
    {u"com.tav.quor.drawing.GraphicObjectShape", OBJ_GRAF},
    {u"com.tav.quor.drawing.GroupShape", OBJ_GRUP},
    {u"com.tav.quor.drawing.CustomShape", OBJ_CUSTOMSHAPE},
    {u"com.tav.quor.drawing.OLE2Shape", OBJ_OLE2},
    {u"com.tav.quor.drawing.FrameShape", OBJ_FRAME},
    {u"com.tav.quor.drawing.PageShape", OBJ_PAGE},
    {u"com.tav.quor.drawing.TableShape", OBJ_TABLE},
    {u"com.tav.quor.presentation.TitleTextShape", OBJ_TEXT},
    {u"com.tav.quor.presentation.OutlinerShape", OBJ_TEXT},
    {u"com.tav.quor.presentation.SubtitleShape", OBJ_TEXT},
    {u"com.tav.quor.presentation.NotesShape", OBJ_TEXT},
    {u"com.tav.quor.presentation.HeaderShape", OBJ_TEXT},
    {u"com.tav.quor.presentation.FooterShape", OBJ_TEXT},
    {u"com.tav.quor.presentation.SlideNumberShape", OBJ_TEXT},
    {u"com.tav.quor.presentation.DateTimeShape", OBJ_TEXT},
    {u"com.tav.quor.presentation.GraphicObjectShape", OBJ_GRAF},
    {u"com.tav.quor.presentation.PageShape", OBJ_PAGE},
    {u"com.tav.quor.presentation.HandoutShape", OBJ_PAGE},
    {u"com.tav.quor.presentation.OLE2Shape", OBJ_OLE2},
    {u"com.tav.quor.presentation.ChartShape", OBJ_OLE2},
    {u"com.tav.quor.presentation.TableShape", OBJ_OLE2},
    {u"com.tav.quor.presentation.OrgChartShape", OBJ_OLE2},
}};
} // namespace

bool QvxLookUpShapeService(const OUString& rServiceName, QvxShapeKind& rKind)
{
    for (const ShapeService& rEntry : aShapeServices)
    {
        if (rServiceName == rEntry.pName)
        {
            rKind = QvxShapeKind{QdrInventor, sal_uInt16(rEntry.eKind)};
            return true;
        }
    }
    return false;
}

const std::vector<OUString>& QvxGetShapeServiceNames()
{
    static const std::vector<OUString> s_aNames = []
    {
        std::vector<OUString> aNames;
        for (const ShapeService& rEntry : aShapeServices)
            aNames.emplace_back(rEntry.pName);
        return aNames;
    }();
    return s_aNames;
}

QdrObject* QvxCreateQdrObject(const QvxShapeKind& rKind, QdrModel* pModel)
{
    if (rKind.nInventor == QdrInventor && rKind.nIdentifier == OBJ_TABLE)
    {
        QdrObject* pTable = new qdr::table::QdrTableObj(Rectangle(), 1, 1);
        if (pModel)
            pTable->SetModel(pModel);
        return pTable;
    }
    return QdrObjFactory::MakeNewObject(rKind.nInventor, rKind.nIdentifier, nullptr, pModel);
}

namespace
{
bool canHoldText(sal_uInt16 nKind)
{
    switch (nKind)
    {
    case OBJ_NONE:
    case OBJ_GRUP:
    case OBJ_GRAF:
    case OBJ_OLE2:
    case OBJ_FRAME:
    case OBJ_PAGE:
    case OBJ_TABLE:
    case OBJ_UNO:
    case OBJ_MEDIA:
        return false;
    default:
        return true;
    }
}
} // namespace

orv::Reference<drawing::XShape> CreateQvxShapeByTypeAndInventor(sal_uInt16 nIdentifier,
                                                                sal_uInt32 nInventor,
                                                                QdrObject* pObject,
                                                                const OUString& rShapeType)
{
    const OUString aType =
        rShapeType.isEmpty() ? QvxShape::ShapeTypeOfKind(nInventor, nIdentifier) : rShapeType;
    if (nInventor != QdrInventor)
    {
        // kinds of other inventors have no properties of the drawing layer's own
        QvxShape* pShape = pObject ? new QvxShape(*pObject) : new QvxShape(aType);
        orv::Reference<drawing::XShape> xShape(pShape);
        pShape->SetShapeType(aType);
        return xShape;
    }
    if (nIdentifier == OBJ_GRUP)
        return orv::Reference<drawing::XShape>(
            static_cast<QvxShape*>(new QvxShapeGroup(aType, pObject)));
    if (nIdentifier == OBJ_OLE2 || nIdentifier == OBJ_FRAME)
        return orv::Reference<drawing::XShape>(new QvxOle2Shape(aType, nIdentifier, pObject));
    if (canHoldText(nIdentifier))
        return orv::Reference<drawing::XShape>(
            static_cast<QvxShape*>(new QvxShapeText(aType, nIdentifier, pObject)));
    QvxShape* pShape = new QvxShape(aType, nIdentifier);
    orv::Reference<drawing::XShape> xShape(pShape);
    if (pObject)
        pShape->BindQdrObject(*pObject);
    return xShape;
}

orv::Reference<drawing::XShape> QvxCreateShapeByServiceName(const OUString& rServiceName,
                                                            QdrModel* pModel)
{
    QvxShapeKind aKind;
    if (!QvxLookUpShapeService(rServiceName, aKind))
        return {};
    orv::Reference<drawing::XShape> xShape =
        CreateQvxShapeByTypeAndInventor(aKind.nIdentifier, aKind.nInventor, nullptr, rServiceName);
    if (pModel)
    {
        QvxShape* pShape = QvxShape::getImplementation(xShape);
        QdrObject* pObj = QvxCreateQdrObject(aKind, pModel);
        pShape->TakeQdrObjectOwnership(pObj);
        if (pObj)
            pObj->setOrvShape(xShape);
    }
    return xShape;
}
