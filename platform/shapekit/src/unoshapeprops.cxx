#include "unoshapeprops.hxx"

#include <shapekit/svditems.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xmlgraphichelper.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/drawing/CircleKind.hxx>
#include <com/tav/quor/drawing/ConnectorType.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <cmath>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
using PointSeqSeq = orv::Sequence<orv::Sequence<awt::Point>>;

template <class T> orv::Type typeFn()
{
    return orv::typeOf<T>();
}

bool allKinds(sal_uInt16)
{
    return true;
}
bool rectKinds(sal_uInt16 n)
{
    return n == OBJ_RECT || n == OBJ_TEXT;
}
bool circleKinds(sal_uInt16 n)
{
    return n == OBJ_CIRC || n == OBJ_SECT || n == OBJ_CARC || n == OBJ_CCUT;
}
bool pathKinds(sal_uInt16 n)
{
    return n != OBJ_EDGE && QdrPathObj::IsPathKind(QdrObjKind(n));
}
bool edgeKind(sal_uInt16 n)
{
    return n == OBJ_EDGE;
}
bool graphicKind(sal_uInt16 n)
{
    return n == OBJ_GRAF;
}
bool oleKinds(sal_uInt16 n)
{
    return n == OBJ_OLE2 || n == OBJ_FRAME;
}
bool customKind(sal_uInt16 n)
{
    return n == OBJ_CUSTOMSHAPE;
}

// ---------------------------------------------------------------- place and identity

orv::Any getName(const QdrObject& r)
{
    return orv::Any(r.GetName());
}
bool setName(QdrObject& r, const orv::Any& v)
{
    OUString s;
    if (!(v >>= s))
        return false;
    r.SetName(s);
    return true;
}

orv::Any getZOrder(const QdrObject& r)
{
    return orv::Any(sal_Int32(r.GetObjList() ? r.GetOrdNum() : 0));
}
bool setZOrder(QdrObject& r, const orv::Any& v)
{
    sal_Int32 n = 0;
    if (!(v >>= n) || n < 0)
        return false;
    if (QdrObjList* pList = r.GetObjList())
    {
        const sal_uInt32 nLast = pList->GetObjCount() - 1;
        pList->SetObjectOrdNum(r.GetOrdNum(), std::min(sal_uInt32(n), nLast));
    }
    return true;
}

orv::Any getLayerID(const QdrObject& r)
{
    return orv::Any(sal_Int16(r.GetLayer()));
}
bool setLayerID(QdrObject& r, const orv::Any& v)
{
    sal_Int16 n = 0;
    if (!(v >>= n) || n < 0 || n >= QDRLAYER_NOTFOUND)
        return false;
    r.SetLayer(QdrLayerID(n));
    return true;
}

orv::Any getLayerName(const QdrObject& r)
{
    const QdrLayer* pLayer =
        r.GetModel() ? r.GetModel()->GetLayerAdmin().GetLayerPerID(r.GetLayer()) : nullptr;
    return orv::Any(pLayer ? pLayer->GetName() : OUString());
}
bool setLayerName(QdrObject& r, const orv::Any& v)
{
    OUString s;
    if (!(v >>= s) || !r.GetModel())
        return false;
    const QdrLayerID nId = r.GetModel()->GetLayerAdmin().GetLayerID(s, true);
    if (nId == QDRLAYER_NOTFOUND)
        return false;
    r.SetLayer(nId);
    return true;
}

orv::Any getRotateAngle(const QdrObject& r)
{
    return orv::Any(r.GetRotateAngle());
}
bool setRotateAngle(QdrObject& r, const orv::Any& v)
{
    sal_Int32 n = 0;
    if (!(v >>= n))
        return false;
    const sal_Int32 nDelta = ((n % 36000 + 36000) % 36000) - r.GetRotateAngle();
    if (nDelta != 0)
    {
        const double fRad = nDelta * M_PI / 18000.0;
        r.Rotate(r.GetLogicRect().TopLeft(), nDelta, std::sin(fRad), std::cos(fRad));
    }
    return true;
}

// ---------------------------------------------------------------- line and fill

orv::Any getLineStyle(const QdrObject& r)
{
    const auto& rItem = static_cast<const XLineStyleItem&>(r.GetMergedItem(XATTR_LINESTYLE));
    return orv::Any(drawing::LineStyle(rItem.GetValue()));
}
bool setLineStyle(QdrObject& r, const orv::Any& v)
{
    drawing::LineStyle e;
    if (!(v >>= e))
        return false;
    r.SetMergedItem(XLineStyleItem(XLineStyle(e)));
    return true;
}

orv::Any getLineColor(const QdrObject& r)
{
    const auto& rItem = static_cast<const XLineColorItem&>(r.GetMergedItem(XATTR_LINECOLOR));
    return orv::Any(sal_Int32(rItem.GetColorValue().GetColor()));
}
bool setLineColor(QdrObject& r, const orv::Any& v)
{
    sal_Int32 n = 0;
    if (!(v >>= n))
        return false;
    r.SetMergedItem(XLineColorItem(OUString(), Color(ColorData(n))));
    return true;
}

orv::Any getLineWidth(const QdrObject& r)
{
    return orv::Any(
        static_cast<const XLineWidthItem&>(r.GetMergedItem(XATTR_LINEWIDTH)).GetValue());
}
bool setLineWidth(QdrObject& r, const orv::Any& v)
{
    sal_Int32 n = 0;
    if (!(v >>= n) || n < 0)
        return false;
    r.SetMergedItem(XLineWidthItem(n));
    return true;
}

orv::Any getFillStyle(const QdrObject& r)
{
    const auto& rItem = static_cast<const XFillStyleItem&>(r.GetMergedItem(XATTR_FILLSTYLE));
    return orv::Any(drawing::FillStyle(rItem.GetValue()));
}
bool setFillStyle(QdrObject& r, const orv::Any& v)
{
    drawing::FillStyle e;
    if (!(v >>= e))
        return false;
    r.SetMergedItem(XFillStyleItem(XFillStyle(e)));
    return true;
}

orv::Any getFillColor(const QdrObject& r)
{
    const auto& rItem = static_cast<const XFillColorItem&>(r.GetMergedItem(XATTR_FILLCOLOR));
    return orv::Any(sal_Int32(rItem.GetColorValue().GetColor()));
}
bool setFillColor(QdrObject& r, const orv::Any& v)
{
    sal_Int32 n = 0;
    if (!(v >>= n))
        return false;
    r.SetMergedItem(XFillColorItem(OUString(), Color(ColorData(n))));
    return true;
}

orv::Any getCornerRadius(const QdrObject& r)
{
    return orv::Any(
        static_cast<const QdrEckenradiusItem&>(r.GetMergedItem(QDRATTR_ECKENRADIUS)).GetValue());
}
bool setCornerRadius(QdrObject& r, const orv::Any& v)
{
    sal_Int32 n = 0;
    if (!(v >>= n) || n < 0)
        return false;
    r.SetMergedItem(QdrEckenradiusItem(n));
    return true;
}

// ---------------------------------------------------------------- circles

struct CircleKindPair
{
    drawing::CircleKind eApi;
    QdrObjKind eObj;
};
constexpr CircleKindPair aCircleKinds[] = {
    {drawing::CircleKind_FULL, OBJ_CIRC},
    {drawing::CircleKind_SECTION, OBJ_SECT},
    {drawing::CircleKind_CUT, OBJ_CCUT},
    {drawing::CircleKind_ARC, OBJ_CARC},
};

orv::Any getCircleKind(const QdrObject& r)
{
    const QdrObjKind eKind = static_cast<const QdrCircObj&>(r).GetCircleKind();
    for (const CircleKindPair& rPair : aCircleKinds)
        if (rPair.eObj == eKind)
            return orv::Any(rPair.eApi);
    return orv::Any(drawing::CircleKind_FULL);
}
bool setCircleKind(QdrObject& r, const orv::Any& v)
{
    drawing::CircleKind e;
    if (!(v >>= e))
        return false;
    for (const CircleKindPair& rPair : aCircleKinds)
        if (rPair.eApi == e)
        {
            static_cast<QdrCircObj&>(r).SetCircleKind(rPair.eObj);
            return true;
        }
    return false;
}

orv::Any getCircleStart(const QdrObject& r)
{
    return orv::Any(static_cast<const QdrCircObj&>(r).GetStartAngle());
}
orv::Any getCircleEnd(const QdrObject& r)
{
    return orv::Any(static_cast<const QdrCircObj&>(r).GetEndAngle());
}
bool setCircleAngle(QdrObject& r, const orv::Any& v, bool bEnd)
{
    sal_Int32 n = 0;
    if (!(v >>= n))
        return false;
    auto& rCirc = static_cast<QdrCircObj&>(r);
    if (bEnd)
        rCirc.SetAngles(rCirc.GetStartAngle(), n);
    else
        rCirc.SetAngles(n, rCirc.GetEndAngle());
    return true;
}
bool setCircleStart(QdrObject& r, const orv::Any& v)
{
    return setCircleAngle(r, v, false);
}
bool setCircleEnd(QdrObject& r, const orv::Any& v)
{
    return setCircleAngle(r, v, true);
}

// ---------------------------------------------------------------- polygons

orv::Any getPolyPolygon(const QdrObject& r)
{
    const PolyPolygon& rPoly = static_cast<const QdrPathObj&>(r).GetPathPoly();
    PointSeqSeq aOut(rPoly.Count());
    for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
    {
        const Polygon& rOne = rPoly[i];
        orv::Sequence<awt::Point> aPoints(rOne.GetSize());
        for (sal_uInt16 j = 0; j < rOne.GetSize(); ++j)
            aPoints.getArray()[j] =
                awt::Point(sal_Int32(rOne.GetPoint(j).X()), sal_Int32(rOne.GetPoint(j).Y()));
        aOut.getArray()[i] = aPoints;
    }
    return orv::Any(aOut);
}
bool setPolyPolygon(QdrObject& r, const orv::Any& v)
{
    PointSeqSeq aIn;
    if (!(v >>= aIn) || aIn.getLength() > 0xFFFF)
        return false;
    PolyPolygon aPoly;
    for (const orv::Sequence<awt::Point>& rPoints : aIn)
    {
        if (rPoints.getLength() > 0xFFFF)
            return false;
        Polygon aOne(sal_uInt16(rPoints.getLength()));
        for (sal_Int32 j = 0; j < rPoints.getLength(); ++j)
            aOne[sal_uInt16(j)] = Point(rPoints[j].X, rPoints[j].Y);
        aPoly.Insert(aOne);
    }
    static_cast<QdrPathObj&>(r).SetPathPoly(aPoly);
    return true;
}

// ---------------------------------------------------------------- connectors

struct EdgeKindPair
{
    drawing::ConnectorType eApi;
    QdrEdgeKind eObj;
};
constexpr EdgeKindPair aEdgeKinds[] = {
    {drawing::ConnectorType_STANDARD, QDREDGE_ORTHOLINES},
    {drawing::ConnectorType_CURVE, QDREDGE_BEZIER},
    {drawing::ConnectorType_LINE, QDREDGE_ONELINE},
    {drawing::ConnectorType_LINES, QDREDGE_THREELINES},
};

orv::Any getEdgeKind(const QdrObject& r)
{
    const QdrEdgeKind eKind = static_cast<const QdrEdgeObj&>(r).GetEdgeKind();
    for (const EdgeKindPair& rPair : aEdgeKinds)
        if (rPair.eObj == eKind)
            return orv::Any(rPair.eApi);
    return orv::Any(drawing::ConnectorType_STANDARD);
}
bool setEdgeKind(QdrObject& r, const orv::Any& v)
{
    drawing::ConnectorType e;
    if (!(v >>= e))
        return false;
    for (const EdgeKindPair& rPair : aEdgeKinds)
        if (rPair.eApi == e)
        {
            static_cast<QdrEdgeObj&>(r).SetEdgeKind(rPair.eObj);
            return true;
        }
    return false;
}

orv::Any getNode(const QdrObject& r, bool bTail)
{
    QdrObject* pNode = static_cast<const QdrEdgeObj&>(r).GetConnectedNode(bTail);
    orv::Reference<drawing::XShape> xShape;
    if (pNode)
        xShape.set(pNode->getOrvShape(), orv::QUERY);
    return orv::Any(xShape);
}
// A connector joins objects of its own model only; a shape still without object cannot be joined.
bool setNode(QdrObject& r, const orv::Any& v, bool bTail)
{
    orv::Reference<drawing::XShape> xShape;
    if (!(v >>= xShape))
        return false;
    auto& rEdge = static_cast<QdrEdgeObj&>(r);
    if (!xShape.is())
    {
        rEdge.DisconnectFromNode(bTail);
        return true;
    }
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    QdrObject* pNode = pShape ? pShape->GetQdrObject() : nullptr;
    if (!pNode || pNode == &r || (r.GetModel() && pNode->GetModel() != r.GetModel()))
        return false;
    rEdge.ConnectToNode(bTail, pNode, rEdge.GetConnectorId(bTail));
    return true;
}
orv::Any getStartShape(const QdrObject& r)
{
    return getNode(r, false);
}
orv::Any getEndShape(const QdrObject& r)
{
    return getNode(r, true);
}
bool setStartShape(QdrObject& r, const orv::Any& v)
{
    return setNode(r, v, false);
}
bool setEndShape(QdrObject& r, const orv::Any& v)
{
    return setNode(r, v, true);
}

orv::Any getGlue(const QdrObject& r, bool bTail)
{
    const sal_uInt16 nId = static_cast<const QdrEdgeObj&>(r).GetConnectorId(bTail);
    return orv::Any(nId == 0xFFFF ? sal_Int32(-1) : sal_Int32(nId));
}
bool setGlue(QdrObject& r, const orv::Any& v, bool bTail)
{
    sal_Int32 n = 0;
    if (!(v >>= n) || n >= 0xFFFF)
        return false;
    auto& rEdge = static_cast<QdrEdgeObj&>(r);
    rEdge.ConnectToNode(bTail, rEdge.GetConnectedNode(bTail), n < 0 ? 0xFFFF : sal_uInt16(n));
    return true;
}
orv::Any getStartGlue(const QdrObject& r)
{
    return getGlue(r, false);
}
orv::Any getEndGlue(const QdrObject& r)
{
    return getGlue(r, true);
}
bool setStartGlue(QdrObject& r, const orv::Any& v)
{
    return setGlue(r, v, false);
}
bool setEndGlue(QdrObject& r, const orv::Any& v)
{
    return setGlue(r, v, true);
}

orv::Any getTail(const QdrObject& r, bool bTail)
{
    const Point aPt = static_cast<const QdrEdgeObj&>(r).GetTailPoint(bTail);
    return orv::Any(awt::Point(sal_Int32(aPt.X()), sal_Int32(aPt.Y())));
}
bool setTail(QdrObject& r, const orv::Any& v, bool bTail)
{
    awt::Point aPt;
    if (!(v >>= aPt))
        return false;
    static_cast<QdrEdgeObj&>(r).SetTailPoint(bTail, Point(aPt.X, aPt.Y));
    return true;
}
orv::Any getStartPos(const QdrObject& r)
{
    return getTail(r, false);
}
orv::Any getEndPos(const QdrObject& r)
{
    return getTail(r, true);
}
bool setStartPos(QdrObject& r, const orv::Any& v)
{
    return setTail(r, v, false);
}
bool setEndPos(QdrObject& r, const orv::Any& v)
{
    return setTail(r, v, true);
}

// ---------------------------------------------------------------- graphics, embedded objects

// A linked graphic gives its file, an embedded one the URL that names its picture; a graphic
// object URL (from a graphic resolver) embeds that graphic.
orv::Any getGraphicURL(const QdrObject& r)
{
    const auto& rGraf = static_cast<const QdrGrafObj&>(r);
    return orv::Any(rGraf.IsLinkedGraphic() ? rGraf.GetFileName()
                                            : qvx::GraphicObjectURL(rGraf.GetGraphic()));
}
bool setGraphicURL(QdrObject& r, const orv::Any& v)
{
    OUString s;
    if (!(v >>= s))
        return false;
    auto& rGraf = static_cast<QdrGrafObj&>(r);
    if (s.startsWith(qvx::GRAPHIC_OBJECT_URL_PREFIX))
    {
        Graphic aGraphic;
        if (!qvx::FindGraphicObject(s, r.GetModel(), aGraphic))
            throw lang::IllegalArgumentException(
                u"no graphic resolver or graphic of the document holds \"" + s + u"\"",
                orv::Reference<orv::XInterface>(), 0);
        rGraf.ReleaseGraphicLink();
        rGraf.SetGraphic(aGraphic);
        return true;
    }
    if (s.isEmpty())
        rGraf.ReleaseGraphicLink();
    else
        rGraf.SetGraphicLink(s, OUString());
    return true;
}

orv::Any getPersistName(const QdrObject& r)
{
    return orv::Any(static_cast<const QdrOle2Obj&>(r).GetPersistName());
}
bool setPersistName(QdrObject& r, const orv::Any& v)
{
    OUString s;
    if (!(v >>= s))
        return false;
    static_cast<QdrOle2Obj&>(r).SetPersistName(s);
    return true;
}

// ---------------------------------------------------------------- custom shapes

// The geometry keeps text values; anything else is refused whole.
orv::Any getGeometry(const QdrObject& r)
{
    const QdrCustomShapeGeometry& rGeo = static_cast<const QdrObjCustomShape&>(r).GetGeometry();
    orv::Sequence<beans::PropertyValue> aOut(sal_Int32(rGeo.aProperties.size()));
    for (size_t i = 0; i < rGeo.aProperties.size(); ++i)
    {
        aOut.getArray()[i].Name = rGeo.aProperties[i].first;
        aOut.getArray()[i].Value <<= rGeo.aProperties[i].second;
    }
    return orv::Any(aOut);
}
bool setGeometry(QdrObject& r, const orv::Any& v)
{
    orv::Sequence<beans::PropertyValue> aIn;
    if (!(v >>= aIn))
        return false;
    auto& rCustom = static_cast<QdrObjCustomShape&>(r);
    QdrCustomShapeGeometry aGeo = rCustom.GetGeometry();
    aGeo.aProperties.clear();
    for (const beans::PropertyValue& rProp : aIn)
    {
        OUString s;
        if (!(rProp.Value >>= s))
            return false;
        aGeo.aProperties.emplace_back(rProp.Name, s);
    }
    rCustom.SetGeometry(aGeo);
    return true;
}

const QvxObjectProperty aProperties[] = {
    {u"Name", typeFn<OUString>, allKinds, getName, setName},
    {u"ZOrder", typeFn<sal_Int32>, allKinds, getZOrder, setZOrder},
    {u"LayerID", typeFn<sal_Int16>, allKinds, getLayerID, setLayerID},
    {u"LayerName", typeFn<OUString>, allKinds, getLayerName, setLayerName},
    {u"RotateAngle", typeFn<sal_Int32>, allKinds, getRotateAngle, setRotateAngle},
    {u"LineStyle", typeFn<drawing::LineStyle>, allKinds, getLineStyle, setLineStyle},
    {u"LineColor", typeFn<sal_Int32>, allKinds, getLineColor, setLineColor},
    {u"LineWidth", typeFn<sal_Int32>, allKinds, getLineWidth, setLineWidth},
    {u"FillStyle", typeFn<drawing::FillStyle>, allKinds, getFillStyle, setFillStyle},
    {u"FillColor", typeFn<sal_Int32>, allKinds, getFillColor, setFillColor},
    {u"CornerRadius", typeFn<sal_Int32>, rectKinds, getCornerRadius, setCornerRadius},
    {u"CircleKind", typeFn<drawing::CircleKind>, circleKinds, getCircleKind, setCircleKind},
    {u"CircleStartAngle", typeFn<sal_Int32>, circleKinds, getCircleStart, setCircleStart},
    {u"CircleEndAngle", typeFn<sal_Int32>, circleKinds, getCircleEnd, setCircleEnd},
    {u"PolyPolygon", typeFn<PointSeqSeq>, pathKinds, getPolyPolygon, setPolyPolygon},
    {u"EdgeKind", typeFn<drawing::ConnectorType>, edgeKind, getEdgeKind, setEdgeKind},
    {u"StartShape", typeFn<orv::Reference<drawing::XShape>>, edgeKind, getStartShape,
     setStartShape},
    {u"EndShape", typeFn<orv::Reference<drawing::XShape>>, edgeKind, getEndShape, setEndShape},
    {u"StartGluePointIndex", typeFn<sal_Int32>, edgeKind, getStartGlue, setStartGlue},
    {u"EndGluePointIndex", typeFn<sal_Int32>, edgeKind, getEndGlue, setEndGlue},
    {u"StartPosition", typeFn<awt::Point>, edgeKind, getStartPos, setStartPos},
    {u"EndPosition", typeFn<awt::Point>, edgeKind, getEndPos, setEndPos},
    {u"GraphicURL", typeFn<OUString>, graphicKind, getGraphicURL, setGraphicURL},
    {u"PersistName", typeFn<OUString>, oleKinds, getPersistName, setPersistName},
    {u"CustomShapeGeometry", typeFn<orv::Sequence<beans::PropertyValue>>, customKind, getGeometry,
     setGeometry},
};
} // namespace

const QvxObjectProperty* QvxFindObjectProperty(sal_uInt16 nKind, const OUString& rName)
{
    for (const QvxObjectProperty& rProp : aProperties)
        if (rName == rProp.pName && rProp.pApplies(nKind))
            return &rProp;
    return nullptr;
}

std::vector<const QvxObjectProperty*> QvxObjectProperties(sal_uInt16 nKind)
{
    std::vector<const QvxObjectProperty*> aOut;
    for (const QvxObjectProperty& rProp : aProperties)
        if (rProp.pApplies(nKind))
            aOut.push_back(&rProp);
    return aOut;
}
