// The properties an API shape reads from and writes to its drawing object, one table for all kinds.
#include "unoshapeprops.hxx"

#include <shapekit/svditems.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/xtable.hxx>
#include <shapekit/xmlgraphichelper.hxx>

#include <com/tav/quor/awt/Gradient.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/drawing/CircleKind.hxx>
#include <com/tav/quor/drawing/ConnectorType.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/Hatch.hxx>
#include <com/tav/quor/drawing/LineDash.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/drawing/PolyPolygonBezierCoords.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/graphic/XGraphic.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <comphelper/propertysethelper.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <basetools/stream.hxx>
#include <osl/file.h>
#include <guikit/winrender.hxx>
#include <uitools/filter.hxx>
#include <uitools/jpegreader.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace xgraphic = com::tav::quor::graphic;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
using PointSeqSeq = orv::Sequence<orv::Sequence<awt::Point>>;

// Gives a table row a plain function pointer for its type, so orv::typeOf runs when that pointer
// is called and not while the table is being initialised.
template <class T> orv::Type typeFn()
{
    return orv::typeOf<T>();
}

// The kind tests from here on decide which rows of the table an object gets. Accessors that cast
// to a special object class, the media ones apart, use an unchecked static_cast, so the test in
// their row is what makes the cast valid. Whoever widens a test must make sure that the accessors
// of its rows can handle the added kind.
bool allKinds(sal_uInt16)
{
    return true;
}
// Guards CornerRadius, whose accessors go through the merged item and so need no particular object
// class.
bool rectKinds(sal_uInt16 n)
{
    return n == OBJ_RECT || n == OBJ_TEXT;
}
// The same four kinds as in aCircleKinds. A kind accepted here but absent there would be reported
// as a full circle by getCircleKind.
bool circleKinds(sal_uInt16 n)
{
    return n == OBJ_CIRC || n == OBJ_SECT || n == OBJ_CARC || n == OBJ_CCUT;
}
// Connectors are ruled out before IsPathKind is asked, whatever it says of them, so the polygon
// properties are not offered for an object whose ends are set through the edge properties.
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
bool mediaKind(sal_uInt16 n)
{
    return n == OBJ_MEDIA;
}
// The PersistName accessors read both kinds as QdrOle2Obj.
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
// Shows the pattern of the setters: take the value out of the Any, check it, and touch the object
// only afterwards. False means the value was refused and the object is as it was; some setters
// throw IllegalArgumentException instead, where the message can name the bad value.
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
    // An object in no list has no order number to ask for and reports 0, just as the first object
    // of a list does.
    return orv::Any(sal_Int32(r.GetObjList() ? r.GetOrdNum() : 0));
}
// A negative position is refused, but one past the end moves the object to the top. In a list of
// five objects, 10 becomes min(10, 4) = 4. An object in no list accepts the value and nothing
// changes.
bool setZOrder(QdrObject& r, const orv::Any& v)
{
    sal_Int32 n = 0;
    if (!(v >>= n) || n < 0)
        return false;
    if (QdrObjList* pList = r.GetObjList())
    {
        // Relies on the list holding r itself: the count is then at least 1 and the unsigned
        // subtraction cannot wrap.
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
    // The range is checked before the cast to the layer type, and the marker for "no layer" is
    // kept from being stored as a layer. A number that belongs to no layer of the document passes;
    // getLayerName then gives an empty name for it.
    if (!(v >>= n) || n < 0 || n >= QDRLAYER_NOTFOUND)
        return false;
    r.SetLayer(QdrLayerID(n));
    return true;
}

orv::Any getLayerName(const QdrObject& r)
{
    // An object without a model has no layer table to look in. That case and an ID without a layer
    // both end in an empty name.
    const QdrLayer* pLayer =
        r.GetModel() ? r.GetModel()->GetLayerAdmin().GetLayerPerID(r.GetLayer()) : nullptr;
    return orv::Any(pLayer ? pLayer->GetName() : OUString());
}
bool setLayerName(QdrObject& r, const orv::Any& v)
{
    OUString s;
    if (!(v >>= s) || !r.GetModel())
        return false;
    // Names are resolved through the model's layer table, which is why an object without a model
    // was refused above. An unknown name is refused too; no layer is created for it.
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
    // The angle counts hundredths of a degree and Rotate turns by a difference, so the target is
    // first brought into 0 to 35999. The second modulo is needed because % keeps the sign: -9000
    // gives -9000, plus 36000 is 27000. An object standing at 9000 is then turned by 18000. If the
    // object already has the angle, the difference is 0 and nothing is rotated.
    const sal_Int32 nDelta = ((n % 36000 + 36000) % 36000) - r.GetRotateAngle();
    if (nDelta != 0)
    {
        // 18000 hundredths are half a turn, that is pi. A difference of 9000 gives pi/2, with sine
        // 1 and cosine 0.
        const double fRad = nDelta * M_PI / 18000.0;
        // The pivot is the top left corner of the logic rectangle, not the centre, so the object
        // swings around that corner.
        r.Rotate(r.GetLogicRect().TopLeft(), nDelta, std::sin(fRad), std::cos(fRad));
    }
    return true;
}

// ---------------------------------------------------------------- line and fill

orv::Any getLineStyle(const QdrObject& r)
{
    // The cast is unchecked: the item ID and the item class belong together, here and in the
    // accessors below, and must be changed together.
    const auto& rItem = static_cast<const XLineStyleItem&>(r.GetMergedItem(XATTR_LINESTYLE));
    return orv::Any(drawing::LineStyle(rItem.GetValue()));
}
bool setLineStyle(QdrObject& r, const orv::Any& v)
{
    drawing::LineStyle e;
    if (!(v >>= e))
        return false;
    // The API enum is cast straight to the item's enum and back in the getter, so both must number
    // their styles alike.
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
    // The colour travels as the bare 32-bit number, which the getter returns the same way. The
    // item's name part stays empty, as the colour comes from no table.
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
    // Zero is a valid width; only negative ones are refused.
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

// A fill item's member as the item reads and writes it (the whole gradient or hatch).
template <sal_uInt16 WHICH, sal_uInt8 MEMBER> orv::Any getItemMember(const QdrObject& r)
{
    // The result of QueryValue is not looked at: if the item puts nothing into the Any, the caller
    // gets a void one.
    orv::Any a;
    r.GetMergedItem(WHICH).QueryValue(a, MEMBER);
    return a;
}
template <sal_uInt16 WHICH, sal_uInt8 MEMBER> bool setItemMember(QdrObject& r, const orv::Any& v)
{
    // The merged item is handed out read-only, so the change is made on a clone that the
    // unique_ptr frees. Cloning also keeps the item's other members: writing LineDash starts from
    // the present item, name included. If PutValue refuses the value, only the clone is lost and
    // the object stays as it was.
    std::unique_ptr<QfxPoolItem> pItem(r.GetMergedItem(WHICH).Clone());
    if (!pItem->PutValue(v, MEMBER))
        return false;
    r.SetMergedItem(*pItem);
    return true;
}

// nWhich must be the ID of an item derived from NameOrIndex, since the cast is not checked. The
// callers pass the gradient, hatch and bitmap fills.
orv::Any getFillName(const QdrObject& r, sal_uInt16 nWhich)
{
    return orv::Any(static_cast<const NameOrIndex&>(r.GetMergedItem(nWhich)).GetName());
}

// A name of the document's table of that kind; an unknown one is refused with its name.
template <class List>
const auto& namedEntry(const List& rList, const orv::Any& v, const char16_t* pKind)
{
    // pKind only words the messages, as in: the document has no hatch named "X".
    OUString aName;
    if (!(v >>= aName))
        throw lang::IllegalArgumentException(OUString(pKind) + u" names are strings",
                                             orv::Reference<orv::XInterface>(), 0);
    const auto* pEntry = rList.Get(aName);
    if (!pEntry)
        throw lang::IllegalArgumentException(u"the document has no " + OUString(pKind) +
                                                 u" named \"" + aName + u"\"",
                                             orv::Reference<orv::XInterface>(), 0);
    // The reference points into the list that was passed in, so it must be used before that list
    // changes. The callers build their item from it at once.
    return *pEntry;
}

orv::Any getFillGradientName(const QdrObject& r)
{
    return getFillName(r, XATTR_FILLGRADIENT);
}
bool setFillGradientName(QdrObject& r, const orv::Any& v)
{
    // Without a model there is no table to search and the setter returns false. A name the table
    // lacks throws from namedEntry instead, so a caller has to expect both ways of failing. The
    // hatch and bitmap setters behave the same.
    if (!r.GetModel())
        return false;
    const auto& rEntry = namedEntry(r.GetModel()->GetGradientList(), v, u"gradient");
    // The item takes both the name and the gradient itself, so FillGradientName and FillGradient
    // agree after this call.
    r.SetMergedItem(XFillGradientItem(rEntry.GetName(), rEntry.GetValue()));
    return true;
}
orv::Any getFillHatchName(const QdrObject& r)
{
    return getFillName(r, XATTR_FILLHATCH);
}
bool setFillHatchName(QdrObject& r, const orv::Any& v)
{
    if (!r.GetModel())
        return false;
    const auto& rEntry = namedEntry(r.GetModel()->GetHatchList(), v, u"hatch");
    r.SetMergedItem(XFillHatchItem(rEntry.GetName(), rEntry.GetValue()));
    return true;
}
orv::Any getFillBitmapName(const QdrObject& r)
{
    return getFillName(r, XATTR_FILLBITMAP);
}
bool setFillBitmapName(QdrObject& r, const orv::Any& v)
{
    if (!r.GetModel())
        return false;
    const auto& rEntry = namedEntry(r.GetModel()->GetBitmapList(), v, u"bitmap");
    XFillBitmapItem aItem(rEntry.GetName(), rEntry.GetValue().aBitmap);
    // The entry's URL goes along with its bitmap because getFillBitmapURL prefers that URL;
    // without it, a linked table entry would be reported as an embedded picture.
    aItem.SetGraphicURL(rEntry.GetValue().aURL);
    r.SetMergedItem(aItem);
    return true;
}

// Declared ahead because setFillBitmapURL shares these two with the graphic properties, which
// define them further down.
Graphic decodePicture(const sal_uInt8* pBytes, std::size_t nLength);
std::shared_ptr<const std::vector<sal_uInt8>> readLinkedFile(const OUString& rURL);

// A linked bitmap's URL; an embedded one is named by its graphic object URL.
orv::Any getFillBitmapURL(const QdrObject& r)
{
    const auto& rItem = static_cast<const XFillBitmapItem&>(r.GetMergedItem(XATTR_FILLBITMAP));
    // The link wins over the bitmap. With neither present the empty URL is returned, so an object
    // URL is made only for a bitmap that exists.
    if (!rItem.GetGraphicURL().isEmpty() || rItem.GetBitmapValue().IsEmpty())
        return orv::Any(rItem.GetGraphicURL());
    return orv::Any(qvx::GraphicObjectURL(Graphic(rItem.GetBitmapValue())));
}
// The picture of a file URL or of a graphic object URL becomes the fill bitmap, read now and
// embedded, so that the document holds it and writes it into the package.
bool setFillBitmapURL(QdrObject& r, const orv::Any& v)
{
    OUString s;
    if (!(v >>= s))
        return false;
    // Starts out as GRAPHIC_NONE and stays so if the object URL is unknown, the file cannot be
    // read or its bytes cannot be decoded. The single check below therefore covers all these
    // cases, and the result of FindGraphicObject need not be tested. An empty string ends there
    // too, so this property cannot be used to remove the bitmap.
    Graphic aGraphic;
    if (s.startsWith(qvx::GRAPHIC_OBJECT_URL_PREFIX))
        qvx::FindGraphicObject(s, r.GetModel(), aGraphic);
    else if (const auto pBytes = readLinkedFile(s))
        aGraphic = decodePicture(pBytes->data(), pBytes->size());
    if (aGraphic.GetType() == GRAPHIC_NONE)
        throw lang::IllegalArgumentException(u"no picture the office reads is in \"" + s + u"\"",
                                             orv::Reference<orv::XInterface>(), 0);
    // The item gets the bitmap but no URL. Reading the property afterwards gives a graphic object
    // URL, not the file URL that was set.
    r.SetMergedItem(XFillBitmapItem(OUString(), aGraphic.GetBitmap()));
    return true;
}

orv::Any getFillTransparence(const QdrObject& r)
{
    return orv::Any(
        sal_Int16(static_cast<const XFillTransparenceItem&>(r.GetMergedItem(XATTR_FILLTRANSPARENCE))
                      .GetValue()));
}
bool setFillTransparence(QdrObject& r, const orv::Any& v)
{
    sal_Int16 n = 0;
    // 0 and 100 are both allowed. The check comes before the cast to unsigned, where -1 would turn
    // into 65535.
    if (!(v >>= n) || n < 0 || n > 100)
        return false;
    r.SetMergedItem(XFillTransparenceItem(sal_uInt16(n)));
    return true;
}
orv::Any getFillBackground(const QdrObject& r)
{
    return orv::Any(
        static_cast<const XFillBackgroundItem&>(r.GetMergedItem(XATTR_FILLBACKGROUND)).GetValue());
}
bool setFillBackground(QdrObject& r, const orv::Any& v)
{
    bool b = false;
    if (!(v >>= b))
        return false;
    r.SetMergedItem(XFillBackgroundItem(b));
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
    // Zero is accepted and stands for square corners.
    if (!(v >>= n) || n < 0)
        return false;
    r.SetMergedItem(QdrEckenradiusItem(n));
    return true;
}

// ---------------------------------------------------------------- circles

struct CircleKindPair
{
    // The kind as API callers name it; eObj is the same kind as the drawing object knows it.
    drawing::CircleKind eApi;
    QdrObjKind eObj;
};
// Searched in both directions, by eObj when reading and by eApi when writing. Each value must
// stand once on its side, as the first match is taken.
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
    // Reached only for an object kind missing from the table; a getter has no way to refuse, so it
    // answers with the full circle.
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
    // An enum value with no row in the table is refused and the circle keeps its kind.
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
// SetAngles takes both ends at once, so the one that is not being set is read back and passed on
// unchanged. Setting the start to 9000 on a circle from 0 to 27000 calls SetAngles(9000, 27000).
// The number is handed over as it came, without being brought into one turn.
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
    // Only coordinates are given out here: control points of curves appear as ordinary points, and
    // telling them apart takes getPolyPolygonBezier.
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
    // Polygons count in 16 bits. Without this limit and the one on the points below, 65536 entries
    // would narrow to 0.
    if (!(v >>= aIn) || aIn.getLength() > 0xFFFF)
        return false;
    // Built completely on the side and handed over at the end, so a polygon refused halfway leaves
    // the object's path as it was.
    PolyPolygon aPoly;
    for (const orv::Sequence<awt::Point>& rPoints : aIn)
    {
        if (rPoints.getLength() > 0xFFFF)
            return false;
        Polygon aOne(sal_uInt16(rPoints.getLength()));
        // No flags are set on the points. Reading PolyPolygon and writing it back therefore does
        // not carry curves over; PolyPolygonBezier does.
        for (sal_Int32 j = 0; j < rPoints.getLength(); ++j)
            aOne[sal_uInt16(j)] = Point(rPoints[j].X, rPoints[j].Y);
        aPoly.Insert(aOne);
    }
    static_cast<QdrPathObj&>(r).SetPathPoly(aPoly);
    return true;
}

// The path with its points' kinds (control points of curves, smooth and symmetric joins).
orv::Any getPolyPolygonBezier(const QdrObject& r)
{
    const PolyPolygon& rPoly = static_cast<const QdrPathObj&>(r).GetPathPoly();
    drawing::PolyPolygonBezierCoords aOut;
    // Coordinates and Flags run in parallel: entry i of each describes polygon i, and point j of
    // one belongs to flag j of the other. An empty path gives two empty sequences.
    aOut.Coordinates.realloc(rPoly.Count());
    aOut.Flags.realloc(rPoly.Count());
    for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
    {
        const Polygon& rOne = rPoly[i];
        orv::Sequence<awt::Point> aPoints(rOne.GetSize());
        orv::Sequence<drawing::PolygonFlags> aFlags(rOne.GetSize());
        for (sal_uInt16 j = 0; j < rOne.GetSize(); ++j)
        {
            aPoints.getArray()[j] =
                awt::Point(sal_Int32(rOne.GetPoint(j).X()), sal_Int32(rOne.GetPoint(j).Y()));
            // The flag is cast by number, here and in the setter, so the API flags and PolyFlags
            // must keep the same values.
            aFlags.getArray()[j] = drawing::PolygonFlags(rOne.GetFlags(j));
        }
        aOut.Coordinates.getArray()[i] = aPoints;
        aOut.Flags.getArray()[i] = aFlags;
    }
    return orv::Any(aOut);
}
// A polygon whose flags do not match its points in number is refused.
bool setPolyPolygonBezier(QdrObject& r, const orv::Any& v)
{
    drawing::PolyPolygonBezierCoords aIn;
    // The outer counts are compared first, since the loop uses one index for both sequences and
    // would otherwise read past the end of a shorter Flags.
    if (!(v >>= aIn) || aIn.Coordinates.getLength() > 0xFFFF ||
        aIn.Flags.getLength() != aIn.Coordinates.getLength())
        return false;
    PolyPolygon aPoly;
    for (sal_Int32 i = 0; i < aIn.Coordinates.getLength(); ++i)
    {
        const orv::Sequence<awt::Point>& rPoints = aIn.Coordinates[i];
        const orv::Sequence<drawing::PolygonFlags>& rFlags = aIn.Flags[i];
        if (rPoints.getLength() > 0xFFFF || rFlags.getLength() != rPoints.getLength())
            return false;
        Polygon aOne(sal_uInt16(rPoints.getLength()));
        for (sal_Int32 j = 0; j < rPoints.getLength(); ++j)
        {
            aOne[sal_uInt16(j)] = Point(rPoints[j].X, rPoints[j].Y);
            const auto eFlag = rFlags[j];
            // SYMMETRIC is taken as the highest flag. A caller can send any number in an enum, and
            // a larger one would reach PolyFlags as a value that matches none of its kinds.
            if (eFlag > drawing::PolygonFlags_SYMMETRIC)
                return false;
            aOne.SetFlags(sal_uInt16(j), PolyFlags(eFlag));
        }
        aPoly.Insert(aOne);
    }
    static_cast<QdrPathObj&>(r).SetPathPoly(aPoly);
    return true;
}

// ---------------------------------------------------------------- connectors

struct EdgeKindPair
{
    // The connector type of the API, matched with the edge kind of the drawing object in eObj.
    drawing::ConnectorType eApi;
    QdrEdgeKind eObj;
};
// Works like aCircleKinds: searched from either side, first match wins. A connector kind without a
// row reads as STANDARD, and an API value without one is refused.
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

// In all the connector helpers bTail false means the start and true the end; the thin wrappers
// only fix that flag so that their addresses fit into the table.
orv::Any getNode(const QdrObject& r, bool bTail)
{
    QdrObject* pNode = static_cast<const QdrEdgeObj&>(r).GetConnectedNode(bTail);
    orv::Reference<drawing::XShape> xShape;
    // An end joined to nothing skips this and gives a null reference, which setNode in turn
    // understands as "disconnect".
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
    // A null shape is a valid value, unlike an Any that holds no shape reference, which was
    // refused above.
    if (!xShape.is())
    {
        rEdge.DisconnectFromNode(bTail);
        return true;
    }
    // A shape implemented elsewhere has no QvxShape behind it and ends up with a null object, just
    // like a shape that has none yet. Both are refused below.
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    QdrObject* pNode = pShape ? pShape->GetQdrObject() : nullptr;
    // A connector cannot be joined to itself. The models are compared only once the connector has
    // one; until then there is nothing to compare with.
    if (!pNode || pNode == &r || (r.GetModel() && pNode->GetModel() != r.GetModel()))
        return false;
    // The glue point ID in force is passed along, so choosing another shape does not by itself
    // reset the index set through the glue properties.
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
    // 0xFFFF is the object's mark for no chosen glue point and is shown to callers as -1.
    return orv::Any(nId == 0xFFFF ? sal_Int32(-1) : sal_Int32(nId));
}
bool setGlue(QdrObject& r, const orv::Any& v, bool bTail)
{
    sal_Int32 n = 0;
    // 65534 is the highest index taken: 65535 is the mark itself, and anything larger would be cut
    // to 16 bits, 65536 becoming 0.
    if (!(v >>= n) || n >= 0xFFFF)
        return false;
    auto& rEdge = static_cast<QdrEdgeObj&>(r);
    // The reverse of setNode: here the joined object is read back and kept while the ID changes.
    // Any negative number clears the choice, so -5 reads back as -1.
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
    // Tool coordinates are narrowed to the 32 bits of the API point.
    return orv::Any(awt::Point(sal_Int32(aPt.X()), sal_Int32(aPt.Y())));
}
bool setTail(QdrObject& r, const orv::Any& v, bool bTail)
{
    awt::Point aPt;
    if (!(v >>= aPt))
        return false;
    // The point is passed on whether or not this end is joined to a shape; this code makes no
    // distinction.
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

std::shared_ptr<const std::vector<sal_uInt8>> readLinkedFile(const OUString& rURL);

// A picture file's bytes as the graphic filter decodes them; empty for none it reads.
Graphic decodePicture(const sal_uInt8* pBytes, std::size_t nLength)
{
    // An empty file or byte sequence ends here. Failure is told by an empty graphic throughout, so
    // callers test for GRAPHIC_NONE and need no error code.
    if (!nLength)
        return Graphic();
    // PNG and JPEG are tried first on the bytes themselves; the general filter gets a stream only
    // when both decline. Trying them in turn means that the content decides and not the file's
    // name.
    if (Bitmap aBitmap;
        DecodePNGToBitmap(pBytes, nLength, aBitmap) || DecodeJPEGToBitmap(pBytes, nLength, aBitmap))
        return Graphic(aBitmap);
    Graphic aGraphic;
    QvMemoryStream aStream(pBytes, nLength);
    if (GetGrfFilter()->ImportGraphic(aGraphic, OUString(), aStream) != GRFILTER_OK)
        return Graphic();
    return aGraphic;
}

// ---------------------------------------------------------------- media

// The media object's setting by its getter and setter; nothing for another kind of object.
template <class T, T (QdrMediaObj::*Get)() const> orv::Any getMedia(const QdrObject& r)
{
    // These accessors check the class themselves. For an object that is no media object the getter
    // gives a void Any and the setter false.
    const auto* pMedia = dynamic_cast<const QdrMediaObj*>(&r);
    return pMedia ? orv::Any((pMedia->*Get)()) : orv::Any();
}
template <class T, void (QdrMediaObj::*Set)(T)> bool setMedia(QdrObject& r, const orv::Any& v)
{
    auto* pMedia = dynamic_cast<QdrMediaObj*>(&r);
    // T is const OUString& for MediaURL, and a reference cannot serve as the local that receives
    // the value. Stripping it leaves OUString, and bool stays bool.
    std::remove_cvref_t<T> aValue{};
    if (!pMedia || !(v >>= aValue))
        return false;
    (pMedia->*Set)(aValue);
    return true;
}

// A linked graphic gives its file, an embedded one the URL that names its picture; a graphic
// object URL (from a graphic resolver) embeds that graphic, and so does a file URL, whose
// picture is read now: the document then holds it and writes it into the package.
orv::Any getGraphicURL(const QdrObject& r)
{
    const auto& rGraf = static_cast<const QdrGrafObj&>(r);
    // A link is reported as it was set, even if its file can no longer be read, because only the
    // stored name is used.
    return orv::Any(rGraf.IsLinkedGraphic() ? rGraf.GetFileName()
                                            : qvx::GraphicObjectURL(rGraf.GetGraphic()));
}
bool setGraphicURL(QdrObject& r, const orv::Any& v)
{
    OUString s;
    if (!(v >>= s))
        return false;
    auto& rGraf = static_cast<QdrGrafObj&>(r);
    // The order of the cases matters. Graphic object URLs and the empty string are dealt with
    // first, as the scheme test further down would take either for a link.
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
    // Only the link is dropped here; no new graphic is set.
    if (s.isEmpty())
    {
        rGraf.ReleaseGraphicLink();
        return true;
    }
    if (!s.startsWithIgnoreAsciiCase(u"file:"))
    {
        // A URL of any other scheme is kept as a link and nothing is read now. readLinkedFile
        // accepts file URLs alone, so getGraphicStream finds no bytes behind such a link.
        rGraf.SetGraphicLink(s, OUString());
        return true;
    }
    const std::shared_ptr<const std::vector<sal_uInt8>> pBytes = readLinkedFile(s);
    // An unreadable file and undecodable bytes both become an empty graphic and share the
    // exception below.
    const Graphic aGraphic = pBytes ? decodePicture(pBytes->data(), pBytes->size()) : Graphic();
    if (aGraphic.GetType() == GRAPHIC_NONE)
        throw lang::IllegalArgumentException(u"no picture the office reads is in \"" + s + u"\"",
                                             orv::Reference<orv::XInterface>(), 0);
    // The object is touched only now that the picture is known to be good. The native picture has
    // to go as well: getGraphicStream and getGraphic prefer it and would hand out the old bytes
    // and media type beside the new graphic.
    rGraf.ReleaseGraphicLink();
    rGraf.SetNativePicture(nullptr, OUString());
    rGraf.SetGraphic(aGraphic);
    return true;
}

// The media type of a graphic the toolkit holds without the file it came from.
constexpr char16_t TOOLKIT_GRAPHIC_MEDIA_TYPE[] = u"image/x-gktgraphic";
// A linked picture file larger than this gives no stream.
constexpr std::uintmax_t MAX_LINKED_PICTURE_BYTES = 64u << 20;

// A shape's graphic with its properties ("MimeType", "GraphicType", "Animated"); the toolkit's
// graphic reached through the tunnel of the graphic it wraps.
class ShapeGraphic final
    : public cppo::SilentProperties<
          cppo::WeakImplHelper<xgraphic::XGraphic, beans::XPropertySet, lang::XOrvTunnel>>
{
public:
    // Keeps its own reference to the toolkit's graphic and notes the media type and the animation
    // state once. It holds no pointer to the drawing object, so it describes the graphic as it was
    // when the property was read.
    ShapeGraphic(const Graphic& rGraphic, const OUString& rMediaType)
        : mxGraphic(rGraphic.GetXGraphic()), maMediaType(rMediaType),
          mbAnimated(rGraphic.IsAnimated())
    {
    }
    sal_Int8 getType() override { return mxGraphic->getType(); }
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        // The ID is passed on to the wrapped graphic, which lets code that knows the toolkit's
        // graphic reach it through this wrapper. 0 means that nothing answers to the ID.
        orv::Reference<lang::XOrvTunnel> xTunnel(mxGraphic, orv::QUERY);
        return xTunnel.is() ? xTunnel->getSomething(rId) : 0;
    }
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        // Both statics are built on the first call and shared by all instances. The names must
        // match those compared in getPropertyValue, or a listed property would throw when read.
        static const comphelper::PropertyMapEntry aEntries[] = {
            {u"MimeType", 0, orv::typeOf<OUString>(), beans::PropertyAttribute::READONLY, 0},
            {u"GraphicType", 0, orv::typeOf<sal_Int8>(), beans::PropertyAttribute::READONLY, 0},
            {u"Animated", 0, orv::typeOf<bool>(), beans::PropertyAttribute::READONLY, 0},
        };
        static const orv::Reference<beans::XPropertySetInfo> xInfo(
            new comphelper::PropertySetInfo(aEntries, std::size(aEntries)));
        return xInfo;
    }
    void setPropertyValue(const OUString& rName, const orv::Any&) override
    {
        // All properties are read-only, so known and unknown names alike end in this exception.
        throw beans::UnknownPropertyException(rName + u" cannot be set",
                                              static_cast<cppo::OWeakObject*>(this));
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        if (rName == u"MimeType")
            return orv::Any(maMediaType);
        if (rName == u"GraphicType")
            return orv::Any(mxGraphic->getType());
        if (rName == u"Animated")
            return orv::Any(mbAnimated);
        throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }

private:
    const orv::Reference<xgraphic::XGraphic> mxGraphic;
    const OUString maMediaType;
    const bool mbAnimated;
};

// The bytes of a graphic's source, read from the start.
class SourceStream final : public cppo::WeakImplHelper<io::XInputStream>
{
public:
    // Shares ownership of the bytes, so they stay alive while the stream is in use even if the
    // drawing object changes its picture. The pointer must not be null, since every read goes
    // through it; getGraphicStream checks that first.
    explicit SourceStream(std::shared_ptr<const std::vector<sal_uInt8>> pBytes)
        : mpBytes(std::move(pBytes))
    {
    }
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        // A negative count reads nothing, and a large one is cut to what is left. With 10 bytes
        // and the position at 8, asking for 5 gives 2, and the next call gives 0, which marks the
        // end.
        const std::size_t n = std::min(std::size_t(std::max(nCount, sal_Int32(0))), left());
        rData = orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(mpBytes->data() + mnAt),
                                        sal_Int32(n));
        mnAt += n;
        return sal_Int32(n);
    }
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        // Everything is in memory already, so there is no shorter wait to be had and "some" is as
        // many as asked for.
        return readBytes(rData, nMax);
    }
    void skipBytes(sal_Int32 nCount) override
    {
        // Cut in the same way as reading: skipping past the end stops exactly at the end, which
        // left() depends on.
        mnAt += std::min(std::size_t(std::max(nCount, sal_Int32(0))), left());
    }
    sal_Int32 available() override
    {
        // The rest may exceed what a sal_Int32 holds, so the answer is capped at its maximum.
        return sal_Int32(std::min<std::size_t>(left(), SAL_MAX_INT32));
    }
    // There is no handle to release; the bytes go with the last owner, and reading after this call
    // still works.
    void closeInput() override {}

private:
    std::size_t left() const { return mpBytes->size() - mnAt; }
    const std::shared_ptr<const std::vector<sal_uInt8>> mpBytes;
    // Never goes beyond the size of the bytes, as both places that advance it add at most left().
    // Otherwise the unsigned subtraction in left() would wrap to a huge number.
    std::size_t mnAt = 0;
};

// A linked file's bytes; null for a link that names no readable plain file.
std::shared_ptr<const std::vector<sal_uInt8>> readLinkedFile(const OUString& rURL)
{
    OUString aPath;
    // The scheme is compared without regard to case, as in setGraphicURL, so a "FILE:" URL that is
    // sent here from there is not turned away for its spelling.
    if (!rURL.startsWithIgnoreAsciiCase(u"file:") ||
        osl_getSystemPathFromFileURL(rURL.pData, &aPath.pData) != osl_File_E_None)
        return nullptr;
    const std::filesystem::path aFile(aPath.toUtf8().getStr());
    std::error_code aError;
    // Checked before opening, since opening a pipe could block and a directory has no bytes to
    // give. The limit is 64 times 2 to the 20th, 67108864 bytes, and a file of exactly that size
    // passes. The overloads taking aError do not throw; file_size gives the largest possible
    // number on failure, so that is refused too. Since the picture URL setters read through here,
    // the limit holds for them as well as for streams.
    if (!std::filesystem::is_regular_file(aFile, aError) ||
        std::filesystem::file_size(aFile, aError) > MAX_LINKED_PICTURE_BYTES || aError)
        return nullptr;
    // The deleter closes the file on every way out, the early return after a read error included.
    std::unique_ptr<FILE, int (*)(FILE*)> pFile(std::fopen(aFile.c_str(), "rb"), std::fclose);
    if (!pFile)
        return nullptr;
    auto pBytes = std::make_shared<std::vector<sal_uInt8>>();
    sal_uInt8 aBuffer[65536];
    for (std::size_t n; (n = std::fread(aBuffer, 1, sizeof aBuffer, pFile.get())) > 0;)
        pBytes->insert(pBytes->end(), aBuffer, aBuffer + n);
    // fread returns 0 both at the end and on an error, and only this tells them apart. A partly
    // read file is thrown away whole. An empty file, in contrast, gives an empty vector and not
    // null.
    if (std::ferror(pFile.get()))
        return nullptr;
    return pBytes;
}

// A native picture gives its media type and bytes; a linked one its file's bytes; a graphic the
// toolkit holds alone is of the toolkit's own type and has no stream.
orv::Any getGraphic(const QdrObject& r)
{
    const auto& rGraf = static_cast<const QdrGrafObj&>(r);
    // The native type is reported only when the native bytes are there, so that the type matches
    // what getGraphicStream delivers. A linked graphic without native bytes also gets the
    // toolkit's type here, although its stream holds the file's own bytes.
    const OUString aMediaType = rGraf.GetNativePicture() ? rGraf.GetNativePictureMimeType()
                                                         : OUString(TOOLKIT_GRAPHIC_MEDIA_TYPE);
    return orv::Any(
        orv::Reference<xgraphic::XGraphic>(new ShapeGraphic(rGraf.GetGraphic(), aMediaType)));
}
bool setGraphic(QdrObject& r, const orv::Any& v)
{
    orv::Reference<xgraphic::XGraphic> xGraphic;
    // A null graphic is refused, so this property cannot be used to clear the picture.
    if (!(v >>= xGraphic) || !xGraphic.is())
        return false;
    // Succeeds for graphics the toolkit can unwrap, ShapeGraphic among them through its tunnel.
    // For others the type stays GRAPHIC_NONE and the bytes are tried next.
    Graphic aGraphic(xGraphic);
    // A graphic of another component (the graphic provider's) gives its file's bytes.
    if (orv::Reference<beans::XPropertySet> xProps(xGraphic, orv::QUERY);
        aGraphic.GetType() == GRAPHIC_NONE && xProps.is())
    {
        orv::Sequence<sal_Int8> aBytes;
        // Asked for first because a property set may throw for a name it does not know, as
        // ShapeGraphic does. Bytes that cannot be decoded leave the graphic empty and lead to the
        // refusal below.
        if (xProps->getPropertySetInfo()->hasPropertyByName(u"Bytes") &&
            (xProps->getPropertyValue(u"Bytes") >>= aBytes))
            aGraphic = decodePicture(reinterpret_cast<const sal_uInt8*>(aBytes.getConstArray()),
                                     std::size_t(aBytes.getLength()));
    }
    if (aGraphic.GetType() == GRAPHIC_NONE)
        return false;
    auto& rGraf = static_cast<QdrGrafObj&>(r);
    // The same three steps as for a file URL in setGraphicURL: link and native picture go, so that
    // neither outlives the graphic they belonged to.
    rGraf.ReleaseGraphicLink();
    rGraf.SetNativePicture(nullptr, OUString());
    rGraf.SetGraphic(aGraphic);
    return true;
}
orv::Any getGraphicStream(const QdrObject& r)
{
    const auto& rGraf = static_cast<const QdrGrafObj&>(r);
    // The native bytes are preferred and shared, not copied. A link is read from disk again on
    // each call, so the stream shows the file as it is now, and a file that has gone gives a void
    // Any.
    std::shared_ptr<const std::vector<sal_uInt8>> pBytes = rGraf.GetNativePicture();
    if (!pBytes && rGraf.IsLinkedGraphic())
        pBytes = readLinkedFile(rGraf.GetFileName());
    if (!pBytes)
        return orv::Any();
    // Each call makes a new stream with a position of its own, so two readers do not disturb each
    // other.
    return orv::Any(orv::Reference<io::XInputStream>(new SourceStream(std::move(pBytes))));
}
// The document keeps its pictures in the graphic objects, never behind a stream URL of its own.
orv::Any getGraphicStreamURL(const QdrObject&)
{
    return orv::Any(OUString());
}
// Stands in the setter column of the two stream properties, which are derived from the graphic,
// and refuses whatever it is given.
bool setReadOnly(QdrObject&, const orv::Any&)
{
    return false;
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
        // The order of the stored properties is kept, and setGeometry stores them in the order
        // given, so what is read can be written back as it is.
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
    // Starts from a copy so that anything else the geometry holds survives; only its properties
    // are replaced. They are not merged: a property left out of the sequence is gone, and an empty
    // sequence removes all of them. Since the copy is stored after the loop, a refused value
    // leaves the shape unchanged.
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

// Each row holds the name, the type function, the kind test, the getter and the setter, in that
// order. The two lookups below are the way from an object kind and a name to these functions, so a
// new property needs a row here and nothing in the lookups. A name should apply once to a given
// kind: the search stops at the first row that fits, while the listing would show both.
const QvxObjectProperty aProperties[] = {
    {u"Name", typeFn<OUString>, allKinds, getName, setName},
    {u"ZOrder", typeFn<sal_Int32>, allKinds, getZOrder, setZOrder},
    {u"LayerID", typeFn<sal_Int16>, allKinds, getLayerID, setLayerID},
    {u"LayerName", typeFn<OUString>, allKinds, getLayerName, setLayerName},
    {u"RotateAngle", typeFn<sal_Int32>, allKinds, getRotateAngle, setRotateAngle},
    {u"LineStyle", typeFn<drawing::LineStyle>, allKinds, getLineStyle, setLineStyle},
    {u"LineColor", typeFn<sal_Int32>, allKinds, getLineColor, setLineColor},
    {u"LineWidth", typeFn<sal_Int32>, allKinds, getLineWidth, setLineWidth},
    {u"LineDash", typeFn<drawing::LineDash>, allKinds,
     getItemMember<XATTR_LINEDASH, XLineDashItem::MID_LINEDASH>,
     setItemMember<XATTR_LINEDASH, XLineDashItem::MID_LINEDASH>},
    {u"LineDashName", typeFn<OUString>, allKinds,
     getItemMember<XATTR_LINEDASH, NameOrIndex::MID_NAME>,
     setItemMember<XATTR_LINEDASH, NameOrIndex::MID_NAME>},
    {u"LineStart", typeFn<drawing::PolyPolygonBezierCoords>, allKinds,
     getItemMember<XATTR_LINESTART, 1>, setItemMember<XATTR_LINESTART, 1>},
    {u"LineStartName", typeFn<OUString>, allKinds,
     getItemMember<XATTR_LINESTART, NameOrIndex::MID_NAME>,
     setItemMember<XATTR_LINESTART, NameOrIndex::MID_NAME>},
    {u"LineEnd", typeFn<drawing::PolyPolygonBezierCoords>, allKinds,
     getItemMember<XATTR_LINEEND, 1>, setItemMember<XATTR_LINEEND, 1>},
    {u"LineEndName", typeFn<OUString>, allKinds,
     getItemMember<XATTR_LINEEND, NameOrIndex::MID_NAME>,
     setItemMember<XATTR_LINEEND, NameOrIndex::MID_NAME>},
    {u"FillStyle", typeFn<drawing::FillStyle>, allKinds, getFillStyle, setFillStyle},
    {u"FillColor", typeFn<sal_Int32>, allKinds, getFillColor, setFillColor},
    {u"FillGradient", typeFn<awt::Gradient>, allKinds,
     getItemMember<XATTR_FILLGRADIENT, XFillGradientItem::MID_FILLGRADIENT>,
     setItemMember<XATTR_FILLGRADIENT, XFillGradientItem::MID_FILLGRADIENT>},
    {u"FillGradientName", typeFn<OUString>, allKinds, getFillGradientName, setFillGradientName},
    {u"FillHatch", typeFn<drawing::Hatch>, allKinds,
     getItemMember<XATTR_FILLHATCH, XFillHatchItem::MID_FILLHATCH>,
     setItemMember<XATTR_FILLHATCH, XFillHatchItem::MID_FILLHATCH>},
    {u"FillHatchName", typeFn<OUString>, allKinds, getFillHatchName, setFillHatchName},
    {u"FillBitmapName", typeFn<OUString>, allKinds, getFillBitmapName, setFillBitmapName},
    {u"FillBitmapURL", typeFn<OUString>, allKinds, getFillBitmapURL, setFillBitmapURL},
    {u"FillTransparence", typeFn<sal_Int16>, allKinds, getFillTransparence, setFillTransparence},
    {u"FillBackground", typeFn<bool>, allKinds, getFillBackground, setFillBackground},
    {u"CornerRadius", typeFn<sal_Int32>, rectKinds, getCornerRadius, setCornerRadius},
    {u"CircleKind", typeFn<drawing::CircleKind>, circleKinds, getCircleKind, setCircleKind},
    {u"CircleStartAngle", typeFn<sal_Int32>, circleKinds, getCircleStart, setCircleStart},
    {u"CircleEndAngle", typeFn<sal_Int32>, circleKinds, getCircleEnd, setCircleEnd},
    {u"PolyPolygon", typeFn<PointSeqSeq>, pathKinds, getPolyPolygon, setPolyPolygon},
    {u"PolyPolygonBezier", typeFn<drawing::PolyPolygonBezierCoords>, pathKinds,
     getPolyPolygonBezier, setPolyPolygonBezier},
    {u"EdgeKind", typeFn<drawing::ConnectorType>, edgeKind, getEdgeKind, setEdgeKind},
    {u"StartShape", typeFn<orv::Reference<drawing::XShape>>, edgeKind, getStartShape,
     setStartShape},
    {u"EndShape", typeFn<orv::Reference<drawing::XShape>>, edgeKind, getEndShape, setEndShape},
    {u"StartGluePointIndex", typeFn<sal_Int32>, edgeKind, getStartGlue, setStartGlue},
    {u"EndGluePointIndex", typeFn<sal_Int32>, edgeKind, getEndGlue, setEndGlue},
    {u"StartPosition", typeFn<awt::Point>, edgeKind, getStartPos, setStartPos},
    {u"EndPosition", typeFn<awt::Point>, edgeKind, getEndPos, setEndPos},
    {u"GraphicURL", typeFn<OUString>, graphicKind, getGraphicURL, setGraphicURL},
    {u"Graphic", typeFn<orv::Reference<xgraphic::XGraphic>>, graphicKind, getGraphic, setGraphic},
    {u"GraphicStream", typeFn<orv::Reference<io::XInputStream>>, graphicKind, getGraphicStream,
     setReadOnly},
    {u"GraphicStreamURL", typeFn<OUString>, graphicKind, getGraphicStreamURL, setReadOnly},
    {u"MediaURL", typeFn<OUString>, mediaKind, getMedia<const OUString&, &QdrMediaObj::getURL>,
     setMedia<const OUString&, &QdrMediaObj::setURL>},
    {u"Loop", typeFn<bool>, mediaKind, getMedia<bool, &QdrMediaObj::isLoop>,
     setMedia<bool, &QdrMediaObj::setLoop>},
    {u"Mute", typeFn<bool>, mediaKind, getMedia<bool, &QdrMediaObj::isMute>,
     setMedia<bool, &QdrMediaObj::setMute>},
    {u"PersistName", typeFn<OUString>, oleKinds, getPersistName, setPersistName},
    {u"CustomShapeGeometry", typeFn<orv::Sequence<beans::PropertyValue>>, customKind, getGeometry,
     setGeometry},
};
} // namespace

// Name and kind must both fit, so CornerRadius asked for a circle gives null just like a name that
// does not exist. The result points into the constant table: it stays valid while the program runs
// and must not be deleted. The caller then has to pass the row's functions an object of the kind
// it asked for, as most casts rest on that.
const QvxObjectProperty* QvxFindObjectProperty(sal_uInt16 nKind, const OUString& rName)
{
    for (const QvxObjectProperty& rProp : aProperties)
        if (rName == rProp.pName && rProp.pApplies(nKind))
            return &rProp;
    return nullptr;
}

// Uses the same kind test as the search, so each listed property can also be found by its name.
// The entries come in table order and point into the table, which the caller does not own.
std::vector<const QvxObjectProperty*> QvxObjectProperties(sal_uInt16 nKind)
{
    std::vector<const QvxObjectProperty*> aOut;
    for (const QvxObjectProperty& rProp : aProperties)
        if (rProp.pApplies(nKind))
            aOut.push_back(&rProp);
    return aOut;
}
