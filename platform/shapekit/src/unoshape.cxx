// The drawing layer's shapes as automation objects: place, size, properties and their drawing
// object.
#include <shapekit/unoshape.hxx>

#include "unoshapeprops.hxx"
#include <shapekit/outliner.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/unoshapefactory.hxx>

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdtypes.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/drawing/HomogenMatrix3.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/propshlp.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>

#include <algorithm>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace embed = com::tav::quor::embed;
using rtl::OUString;

bool QvxShape::SetFillAttribute(sal_uInt16 nWhich, const OUString& rName, QfxItemSet& rSet,
                                QdrModel* pModel)
{
    if (!pModel)
        return false;
    auto put = [&rSet](const QfxPoolItem& rItem)
    {
        rSet.Put(rItem);
        return true;
    };
    switch (nWhich)
    {
    case XATTR_LINEDASH:
        if (const XDashEntry* p = pModel->GetDashList().Get(rName))
            return put(XLineDashItem(rName, p->GetValue()));
        return false;
    case XATTR_LINESTART:
        if (const XLineEndEntry* p = pModel->GetLineEndList().Get(rName))
            return put(XLineStartItem(rName, p->GetValue()));
        return false;
    case XATTR_LINEEND:
        if (const XLineEndEntry* p = pModel->GetLineEndList().Get(rName))
            return put(XLineEndItem(rName, p->GetValue()));
        return false;
    case XATTR_FILLGRADIENT:
        if (const XGradientEntry* p = pModel->GetGradientList().Get(rName))
            return put(XFillGradientItem(rName, p->GetValue()));
        return false;
    case XATTR_FILLHATCH:
        if (const XHatchEntry* p = pModel->GetHatchList().Get(rName))
            return put(XFillHatchItem(rName, p->GetValue()));
        return false;
    case XATTR_FILLBITMAP:
        if (const XBitmapEntry* p = pModel->GetBitmapList().Get(rName))
        {
            XFillBitmapItem aItem(rName, p->GetValue().aBitmap);
            aItem.SetGraphicURL(p->GetValue().aURL);
            return put(aItem);
        }
        return false;
    case XATTR_FILLFLOATTRANSPARENCE:
        if (const XGradientEntry* p = pModel->GetTransGradientList().Get(rName))
            return put(XFillFloatTransparenceItem(rName, p->GetValue(), true));
        return false;
    default:
        return false;
    }
}

QvxShape::QvxShape(const OUString& rShapeType) : maShapeType(rShapeType)
{
    const auto add = [this](const char16_t* pName, const orv::Type& rType, orv::Any aDefault) {
        maValues[pName] = Value{rType, aDefault, aDefault};
    };
    add(u"ZOrder", orv::typeOf<sal_Int32>(), orv::Any(sal_Int32(0)));
    add(u"Transformation", orv::typeOf<drawing::HomogenMatrix3>(),
        orv::Any(drawing::HomogenMatrix3()));
    add(u"CustomShapeEngine", orv::typeOf<OUString>(), orv::Any(OUString()));
    add(u"CustomShapeData", orv::typeOf<OUString>(), orv::Any(OUString()));
    add(u"CustomShapeGeometry", orv::typeOf<orv::Sequence<beans::PropertyValue>>(),
        orv::Any(orv::Sequence<beans::PropertyValue>()));
    add(u"Name", orv::typeOf<OUString>(), orv::Any(OUString()));
    // fill and line as a drawing shape's graphic style carries them
    add(u"FillColor", orv::typeOf<sal_Int32>(), orv::Any(sal_Int32(0x729fcf)));
    add(u"LineColor", orv::typeOf<sal_Int32>(), orv::Any(sal_Int32(0x3465a4)));
    add(u"LineWidth", orv::typeOf<sal_Int32>(), orv::Any(sal_Int32(0)));
    add(u"LineStyle", orv::typeOf<drawing::LineStyle>(), orv::Any(drawing::LineStyle_SOLID));
}

QvxShape::~QvxShape()
{
    setMaster(nullptr);
}

QdrObject* QvxShape::GetQdrObject() const
{
    return mxQdrObject.get();
}

void QvxShape::SetQdrObject(QdrObject* pObject)
{
    mxQdrObject.reset(pObject);
}

void QvxShape::TakeQdrObjectOwnership(QdrObject* pObject)
{
    mpOwnedObject.reset(pObject);
    if (pObject)
        BindQdrObject(*pObject);
    else
        mxQdrObject.reset(nullptr);
}

QdrObject* QvxShape::ReleaseQdrObjectOwnership()
{
    return mpOwnedObject.release();
}

bool QvxShape::HasQdrObjectOwnership() const
{
    return bool(mpOwnedObject);
}

void QvxShape::SetShapeType(const OUString& rShapeType)
{
    osl::MutexGuard aGuard(maMutex);
    maShapeType = rShapeType;
}

sal_uInt16 QvxShape::getShapeKind() const
{
    if (const QdrObject* pObj = mxQdrObject.get())
        return pObj->GetObjIdentifier();
    return OBJ_NONE;
}

sal_uInt32 QvxShape::getShapeInventor() const
{
    if (const QdrObject* pObj = mxQdrObject.get())
        return pObj->GetObjInventor();
    return QdrInventor;
}

void QvxShape::setMaster(QvxShapeMaster* pMaster)
{
    QvxShapeMaster* pOld = mpMaster;
    mpMaster = pMaster;
    if (pOld && pOld != pMaster)
        pOld->dispose();
}

QvxShapeMaster* QvxShape::getMaster() const
{
    return mpMaster;
}

orv::Any QvxShape::_queryAggregation(const orv::Type& rType)
{
    return WeakAggImplHelper::queryAggregation(rType);
}

orv::Any QvxShape::queryAggregation(const orv::Type& rType)
{
    orv::Any aRet;
    if (mpMaster && mpMaster->QueryAggregation(rType, aRet))
        return aRet;
    return _queryAggregation(rType);
}

orv::Sequence<orv::Type> QvxShape::_getTypes()
{
    return WeakAggImplHelper::getTypes();
}

orv::Sequence<orv::Type> QvxShape::getTypes()
{
    return mpMaster ? mpMaster->GetTypes() : _getTypes();
}

void QvxShape::AddValue(const OUString& rName, const orv::Type& rType, const orv::Any& rDefault)
{
    osl::MutexGuard aGuard(maMutex);
    maValues[rName] = Value{rType, rDefault, rDefault};
}

QvxOle2Shape::QvxOle2Shape() : QvxShape(u"com.tav.quor.drawing.OLE2Shape")
{
    addOleValues();
}

QvxOle2Shape::QvxOle2Shape(const OUString& rShapeType, sal_uInt16 nKind, QdrObject* pObject)
    : QvxShape(rShapeType, nKind)
{
    addOleValues();
    if (pObject)
        BindQdrObject(*pObject);
}

void QvxOle2Shape::addOleValues()
{
    AddValue(u"PersistName", orv::typeOf<OUString>(), orv::Any(OUString()));
    AddValue(u"CLSID", orv::typeOf<OUString>(), orv::Any(OUString()));
    AddValue(u"EmbeddedObject", orv::typeOf<orv::Reference<embed::XEmbeddedObject>>(),
             orv::Any(orv::Reference<embed::XEmbeddedObject>()));
}

QvxShape::QvxShape(QdrObject& rObject) : QvxShape(ShapeTypeOfObject(rObject))
{
    mxQdrObject.reset(&rObject);
    mbObjectGeometry = true;
    mbHasKind = rObject.GetObjInventor() == QdrInventor;
    mnKind = rObject.GetObjIdentifier();
}

QvxShape::QvxShape(const OUString& rShapeType, sal_uInt16 nKind) : QvxShape(rShapeType)
{
    mnKind = nKind;
    mbHasKind = true;
}

sal_uInt16 QvxShape::currentKind() const
{
    if (const QdrObject* pObj = mxQdrObject.get())
        return pObj->GetObjIdentifier();
    return mnKind;
}

const QvxObjectProperty* QvxShape::objectProperty(const OUString& rName) const
{
    return mbHasKind ? QvxFindObjectProperty(currentKind(), rName) : nullptr;
}

QdrObject* QvxShape::GetValueTarget()
{
    if (QdrObject* pObj = mxQdrObject.get())
        return pObj;
    if (!mbHasKind)
        return nullptr;
    if (!mpStandIn)
        mpStandIn.reset(QvxCreateQdrObject(QvxShapeKind{QdrInventor, mnKind}, nullptr));
    return mpStandIn.get();
}

namespace
{
// Values that only an object in its list, model and place can take: kept as given until then.
bool keptUntilPlaced(const OUString& rName)
{
    return rName == u"ZOrder" || rName == u"RotateAngle" || rName == u"LayerName" ||
           rName == u"StartShape" || rName == u"EndShape" || rName == u"StartGluePointIndex" ||
           rName == u"EndGluePointIndex";
}

bool placedValueFits(const OUString& rName, const orv::Any& rValue)
{
    if (rName == u"ZOrder")
    {
        sal_Int32 n = 0;
        return (rValue >>= n) && n >= 0;
    }
    if (rName == u"RotateAngle")
    {
        sal_Int32 n = 0;
        return rValue >>= n;
    }
    if (rName == u"LayerName")
        return rValue.getValueType() == orv::typeOf<OUString>();
    if (rName.endsWith(u"GluePointIndex"))
    {
        sal_Int32 n = 0;
        return (rValue >>= n) && n < 0xFFFF;
    }
    orv::Reference<drawing::XShape> xShape;
    return rValue >>= xShape;
}
} // namespace

void QvxShape::BindQdrObject(QdrObject& rObject)
{
    osl::MutexGuard aGuard(maMutex);
    mxQdrObject.reset(&rObject);
    mbObjectGeometry = true;
    mnKind = rObject.GetObjIdentifier();
    applyKept(rObject);
}

// What was kept goes onto the object in the order it was set: place and size first, so that a
// rotation turns the object where it stands; values the object refuses are dropped.
void QvxShape::applyKept(QdrObject& rObject)
{
    if (mbGeometrySet)
        rObject.SetLogicRect(
            Rectangle(Point(maPosition.X, maPosition.Y), Size(maSize.Width, maSize.Height)));
    if (mpStandIn)
    {
        for (const OUString& rName : maKeptNames)
        {
            const QvxObjectProperty* pStandIn = QvxFindObjectProperty(mnKind, rName);
            const QvxObjectProperty* pTarget =
                QvxFindObjectProperty(rObject.GetObjIdentifier(), rName);
            if (pStandIn && pTarget)
                pTarget->pSet(rObject, pStandIn->pGet(*mpStandIn));
        }
        if (const OutlinerParaObject* pText = mpStandIn->GetOutlinerParaObject())
            rObject.SetOutlinerParaObject(new OutlinerParaObject(*pText));
    }
    // a connector end is joined before its glue point is chosen
    std::stable_partition(maKeptPlaced.begin(), maKeptPlaced.end(),
                          [](const auto& r) { return r.first.endsWith(u"Shape"); });
    for (const auto& [rName, rValue] : maKeptPlaced)
        if (const QvxObjectProperty* pTarget =
                QvxFindObjectProperty(rObject.GetObjIdentifier(), rName))
            pTarget->pSet(rObject, rValue);
    mpStandIn.reset();
    maKeptNames.clear();
    maKeptPlaced.clear();
    mbGeometrySet = false;
}

OUString QvxShape::ShapeTypeOfObject(const QdrObject& rObject)
{
    return ShapeTypeOfKind(rObject.GetObjInventor(), rObject.GetObjIdentifier());
}

OUString QvxShape::ShapeTypeOfKind(sal_uInt32 nInventor, sal_uInt16 nIdentifier)
{
    if (nInventor != QdrInventor)
        return u"com.tav.quor.drawing.Shape";
    switch (nIdentifier)
    {
    case OBJ_GRUP:
        return u"com.tav.quor.drawing.GroupShape";
    case OBJ_LINE:
        return u"com.tav.quor.drawing.LineShape";
    case OBJ_PLIN:
        return u"com.tav.quor.drawing.PolyLineShape";
    case OBJ_POLY:
        return u"com.tav.quor.drawing.PolyPolygonShape";
    case OBJ_PATHLINE:
        return u"com.tav.quor.drawing.OpenBezierShape";
    case OBJ_PATHFILL:
        return u"com.tav.quor.drawing.ClosedBezierShape";
    case OBJ_FREELINE:
        return u"com.tav.quor.drawing.OpenFreeHandShape";
    case OBJ_FREEFILL:
        return u"com.tav.quor.drawing.ClosedFreeHandShape";
    case OBJ_PATHPLIN:
        return u"com.tav.quor.drawing.PolyLinePathShape";
    case OBJ_PATHPOLY:
        return u"com.tav.quor.drawing.PolyPolygonPathShape";
    case OBJ_EDGE:
        return u"com.tav.quor.drawing.ConnectorShape";
    case OBJ_FRAME:
        return u"com.tav.quor.drawing.FrameShape";
    case OBJ_TABLE:
        return u"com.tav.quor.drawing.TableShape";
    case OBJ_RECT:
        return u"com.tav.quor.drawing.RectangleShape";
    case OBJ_CIRC:
    case OBJ_SECT:
    case OBJ_CARC:
    case OBJ_CCUT:
        return u"com.tav.quor.drawing.EllipseShape";
    case OBJ_TEXT:
    case OBJ_TEXTEXT:
    case OBJ_TITLETEXT:
    case OBJ_OUTLINETEXT:
        return u"com.tav.quor.drawing.TextShape";
    case OBJ_GRAF:
        return u"com.tav.quor.drawing.GraphicObjectShape";
    case OBJ_OLE2:
        return u"com.tav.quor.drawing.OLE2Shape";
    case OBJ_PAGE:
        return u"com.tav.quor.drawing.PageShape";
    case OBJ_UNO:
        return u"com.tav.quor.drawing.ControlShape";
    case OBJ_CUSTOMSHAPE:
        return u"com.tav.quor.drawing.CustomShape";
    default:
        return u"com.tav.quor.drawing.Shape";
    }
}

const orv::Sequence<sal_Int8>& QvxShape::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QvxShape* QvxShape::getImplementation(const orv::Reference<orv::XInterface>& xShape)
{
    return cppo::getFromTunnel<QvxShape>(xShape);
}

OUString QvxShape::getShapeType()
{
    return maShapeType;
}

awt::Point QvxShape::getPosition()
{
    osl::MutexGuard aGuard(maMutex);
    if (const QdrObject* pObj = mbObjectGeometry ? mxQdrObject.get() : nullptr)
    {
        const Rectangle& rRect = pObj->GetLogicRect();
        return awt::Point(sal_Int32(rRect.Left()), sal_Int32(rRect.Top()));
    }
    return maPosition;
}

void QvxShape::setPosition(const awt::Point& rPosition)
{
    osl::MutexGuard aGuard(maMutex);
    if (QdrObject* pObj = mbObjectGeometry ? mxQdrObject.get() : nullptr)
    {
        const Rectangle& rRect = pObj->GetLogicRect();
        pObj->Move(Size(rPosition.X - rRect.Left(), rPosition.Y - rRect.Top()));
        return;
    }
    maPosition = rPosition;
    mbGeometrySet = true;
}

awt::Size QvxShape::getSize()
{
    osl::MutexGuard aGuard(maMutex);
    if (const QdrObject* pObj = mbObjectGeometry ? mxQdrObject.get() : nullptr)
    {
        const Rectangle& rRect = pObj->GetLogicRect();
        return awt::Size(sal_Int32(rRect.GetWidth()), sal_Int32(rRect.GetHeight()));
    }
    return maSize;
}

void QvxShape::setSize(const awt::Size& rSize)
{
    osl::MutexGuard aGuard(maMutex);
    if (QdrObject* pObj = mbObjectGeometry ? mxQdrObject.get() : nullptr)
    {
        Rectangle aRect = pObj->GetLogicRect();
        aRect.SetSize(Size(rSize.Width, rSize.Height));
        pObj->SetLogicRect(aRect);
        return;
    }
    maSize = rSize;
    mbGeometrySet = true;
}

QvxShape::Value& QvxShape::find(const OUString& rName)
{
    auto it = maValues.find(rName);
    if (it == maValues.end())
        throw beans::UnknownPropertyException(rName, static_cast<drawing::XShape*>(this));
    return it->second;
}

orv::Reference<beans::XPropertySetInfo> QvxShape::_getPropertySetInfo()
{
    osl::MutexGuard aGuard(maMutex);
    std::vector<beans::Property> aProps;
    sal_Int32 nHandle = 0;
    for (const auto& [rName, rValue] : maValues)
        if (!objectProperty(rName))
            aProps.push_back(beans::Property(rName, ++nHandle, rValue.aType, 0));
    if (mbHasKind)
        for (const QvxObjectProperty* p : QvxObjectProperties(currentKind()))
            aProps.push_back(beans::Property(p->pName, ++nHandle, p->pType(), 0));
    cppo::OPropertyArrayHelper aArray(aProps.data(), static_cast<sal_Int32>(aProps.size()));
    return cppo::OPropertySetHelper::createPropertySetInfo(aArray);
}

void QvxShape::_setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    osl::MutexGuard aGuard(maMutex);
    if (const QvxObjectProperty* pProp = objectProperty(rName))
    {
        const auto refuse = [&]
        {
            return lang::IllegalArgumentException(u"wrong type of value for property " + rName,
                                                  static_cast<drawing::XShape*>(this), 1);
        };
        if (QdrObject* pObj = mxQdrObject.get())
        {
            if (!pProp->pSet(*pObj, rValue))
                throw refuse();
            return;
        }
        if (keptUntilPlaced(rName))
        {
            if (!placedValueFits(rName, rValue))
                throw refuse();
            std::erase_if(maKeptPlaced, [&](const auto& r) { return r.first == rName; });
            maKeptPlaced.emplace_back(rName, rValue);
            return;
        }
        if (!pProp->pSet(*GetValueTarget(), rValue))
            throw refuse();
        std::erase(maKeptNames, rName);
        maKeptNames.push_back(rName);
        return;
    }
    Value& rEntry = find(rName);
    if (rValue.getValueType() != rEntry.aType)
    {
        // integers of another width are taken as the drawing layer's own 32-bit values
        sal_Int32 n = 0;
        if (!(rEntry.aType == orv::typeOf<sal_Int32>() && (rValue >>= n)))
            throw lang::IllegalArgumentException(u"wrong type of value for property " + rName,
                                                 static_cast<drawing::XShape*>(this), 1);
        rEntry.aValue = orv::Any(n);
        return;
    }
    rEntry.aValue = rValue;
}

orv::Any QvxShape::_getPropertyValue(const OUString& rName)
{
    osl::MutexGuard aGuard(maMutex);
    if (const QvxObjectProperty* pProp = objectProperty(rName))
    {
        if (!mxQdrObject.get())
            for (const auto& [rKept, rValue] : maKeptPlaced)
                if (rKept == rName)
                    return rValue;
        return pProp->pGet(*GetValueTarget());
    }
    return find(rName).aValue;
}

beans::PropertyState QvxShape::_getPropertyState(const OUString& rName)
{
    osl::MutexGuard aGuard(maMutex);
    if (objectProperty(rName))
        return _getPropertyValue(rName) == _getPropertyDefault(rName)
                   ? beans::PropertyState_DEFAULT_VALUE
                   : beans::PropertyState_DIRECT_VALUE;
    const Value& rEntry = find(rName);
    return rEntry.aValue == rEntry.aDefault ? beans::PropertyState_DEFAULT_VALUE
                                            : beans::PropertyState_DIRECT_VALUE;
}

orv::Sequence<beans::PropertyState>
QvxShape::getPropertyStates(const orv::Sequence<OUString>& rNames)
{
    orv::Sequence<beans::PropertyState> aStates(rNames.getLength());
    for (sal_Int32 i = 0; i < rNames.getLength(); ++i)
        aStates.getArray()[i] = getPropertyState(rNames[i]);
    return aStates;
}

void QvxShape::_setPropertyToDefault(const OUString& rName)
{
    osl::MutexGuard aGuard(maMutex);
    if (objectProperty(rName))
    {
        std::erase_if(maKeptPlaced, [&](const auto& r) { return r.first == rName; });
        if (!keptUntilPlaced(rName))
            _setPropertyValue(rName, _getPropertyDefault(rName));
        return;
    }
    Value& rEntry = find(rName);
    rEntry.aValue = rEntry.aDefault;
}

orv::Any QvxShape::_getPropertyDefault(const OUString& rName)
{
    osl::MutexGuard aGuard(maMutex);
    if (const QvxObjectProperty* pProp = objectProperty(rName))
    {
        // the value a new object of the kind has
        const std::unique_ptr<QdrObject> pFresh(
            QvxCreateQdrObject(QvxShapeKind{QdrInventor, currentKind()}, nullptr));
        return pFresh ? pProp->pGet(*pFresh) : orv::Any();
    }
    return find(rName).aDefault;
}

orv::Reference<orv::XInterface> QvxShape::getParent()
{
    osl::MutexGuard aGuard(maMutex);
    return mxParent.get();
}

void QvxShape::setParent(const orv::Reference<orv::XInterface>& xParent)
{
    osl::MutexGuard aGuard(maMutex);
    mxParent = xParent;
}

sal_Int64 QvxShape::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

OUString QvxShape::getImplementationName()
{
    return u"QvxShape";
}

bool QvxShape::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QvxShape::_getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.Shape", maShapeType};
}

orv::Sequence<OUString> QvxShape::getSupportedServiceNames()
{
    return mpMaster ? mpMaster->GetSupportedServiceNames() : _getSupportedServiceNames();
}

orv::Reference<beans::XPropertySetInfo> QvxShape::getPropertySetInfo()
{
    return mpMaster ? mpMaster->GetPropertySetInfo() : _getPropertySetInfo();
}

void QvxShape::setPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    if (mpMaster)
        mpMaster->SetPropertyValue(rName, rValue);
    else
        _setPropertyValue(rName, rValue);
}

orv::Any QvxShape::getPropertyValue(const OUString& rName)
{
    return mpMaster ? mpMaster->GetPropertyValue(rName) : _getPropertyValue(rName);
}

beans::PropertyState QvxShape::getPropertyState(const OUString& rName)
{
    return mpMaster ? mpMaster->GetPropertyState(rName) : _getPropertyState(rName);
}

void QvxShape::setPropertyToDefault(const OUString& rName)
{
    if (mpMaster)
        mpMaster->SetPropertyToDefault(rName);
    else
        _setPropertyToDefault(rName);
}

orv::Any QvxShape::getPropertyDefault(const OUString& rName)
{
    return mpMaster ? mpMaster->GetPropertyDefault(rName) : _getPropertyDefault(rName);
}
