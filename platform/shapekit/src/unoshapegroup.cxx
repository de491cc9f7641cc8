// Group shapes through the API, and grouping and ungrouping a page's shapes.
#include <shapekit/unoshapegroup.hxx>

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/unoshapefactory.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/typeprovider.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

QdrObject* QvxPrepareShapeForList(const orv::Reference<drawing::XShape>& xShape, QdrModel* pModel,
                                  const std::function<QdrObject*()>& rMake,
                                  orv::XInterface* pSource)
{
    QvxShape* pShape = QvxShape::getImplementation(xShape);
    if (!pShape)
        throw lang::IllegalArgumentException(u"the shape is no drawing shape", pSource, 0);
    if (QdrObject* pObj = pShape->GetQdrObject())
    {
        if (pObj->GetObjList() || pObj->GetPage())
            throw lang::IllegalArgumentException(u"the shape is placed already", pSource, 0);
        if (pModel && pObj->GetModel() && pObj->GetModel() != pModel)
            throw lang::IllegalArgumentException(u"the shape belongs to another document", pSource,
                                                 0);
        pShape->ReleaseQdrObjectOwnership();
        return pObj;
    }
    QdrObject* pObj = rMake();
    if (!pObj)
        throw lang::IllegalArgumentException(
            u"no drawing object for shapes of type " + xShape->getShapeType(), pSource, 0);
    if (pModel && !pObj->GetModel())
        pObj->SetModel(pModel);
    return pObj;
}

void QvxShapePlaced(const orv::Reference<drawing::XShape>& xShape, QdrObject& rObject)
{
    QvxShape* pShape = QvxShape::getImplementation(xShape);
    if (pShape->GetQdrObject() != &rObject)
        pShape->BindQdrObject(rObject);
    rObject.setOrvShape(xShape);
    if (QvxShapeMaster* pMaster = pShape->getMaster())
        pMaster->ObjectInserted();
}

// ---------------------------------------------------------------- QvxShapeGroup

QvxShapeGroup::QvxShapeGroup(const OUString& rShapeType, QdrObject* pObject)
    : QvxShape(rShapeType, OBJ_GRUP)
{
    if (pObject)
        BindQdrObject(*pObject);
}

orv::Any QvxShapeGroup::_queryAggregation(const orv::Type& rType)
{
    orv::Any aRet = cppo::queryInterface(
        rType, static_cast<drawing::XShapeGroup*>(this), static_cast<drawing::XShapes*>(this),
        static_cast<com::tav::quor::container::XIndexAccess*>(this),
        static_cast<com::tav::quor::container::XElementAccess*>(this));
    return aRet.hasValue() ? aRet : QvxShape::_queryAggregation(rType);
}

orv::Sequence<orv::Type> QvxShapeGroup::_getTypes()
{
    return cppo::OTypeCollection(orv::typeOf<drawing::XShapeGroup>(),
                                 orv::typeOf<drawing::XShapes>(), QvxShape::_getTypes())
        .getTypes();
}

// Members need a list to live in: a group shape without object makes its own, which then is
// the object it brings to a page.
QdrObjList& QvxShapeGroup::members()
{
    if (!GetQdrObject())
        TakeQdrObjectOwnership(QvxCreateQdrObject(QvxShapeKind{QdrInventor, OBJ_GRUP}, nullptr));
    return *GetQdrObject()->GetSubList();
}

void QvxShapeGroup::add(const orv::Reference<drawing::XShape>& xShape)
{
    members();
    QdrObject* pGroup = GetQdrObject();
    if (xShape.get() == static_cast<drawing::XShapeGroup*>(this))
        throw lang::IllegalArgumentException(u"a group cannot hold itself",
                                             static_cast<drawing::XShapes*>(this), 0);
    QdrObject* pObj = QvxPrepareShapeForList(
        xShape, pGroup->GetModel(),
        [&]
        {
            QvxShapeKind aKind;
            return QvxLookUpShapeService(xShape->getShapeType(), aKind)
                       ? QvxCreateQdrObject(aKind, pGroup->GetModel())
                       : nullptr;
        },
        static_cast<drawing::XShapes*>(this));
    members().InsertObject(pObj);
    QvxShapePlaced(xShape, *pObj);
}

void QvxShapeGroup::remove(const orv::Reference<drawing::XShape>& xShape)
{
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
    if (!pObj || pObj->GetObjList() != &members())
        return;
    delete members().RemoveObject(pObj->GetOrdNum());
}

sal_Int32 QvxShapeGroup::getCount()
{
    return sal_Int32(members().GetObjCount());
}

orv::Any QvxShapeGroup::getByIndex(sal_Int32 nIndex)
{
    QdrObjList& rList = members();
    if (nIndex < 0 || sal_uInt32(nIndex) >= rList.GetObjCount())
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<drawing::XShapes*>(this));
    return orv::Any(orv::Reference<drawing::XShape>(rList.GetObj(sal_uInt32(nIndex))->getOrvShape(),
                                                    orv::QUERY));
}

orv::Type QvxShapeGroup::getElementType()
{
    return orv::typeOf<drawing::XShape>();
}

bool QvxShapeGroup::hasElements()
{
    return getCount() > 0;
}

// ---------------------------------------------------------------- QvxShapeCollection

void QvxShapeCollection::add(const orv::Reference<drawing::XShape>& xShape)
{
    if (!xShape.is())
        throw lang::IllegalArgumentException(u"no shape", static_cast<drawing::XShapes*>(this), 0);
    maShapes.push_back(xShape);
}

void QvxShapeCollection::remove(const orv::Reference<drawing::XShape>& xShape)
{
    std::erase(maShapes, xShape);
}

sal_Int32 QvxShapeCollection::getCount()
{
    return sal_Int32(maShapes.size());
}

orv::Any QvxShapeCollection::getByIndex(sal_Int32 nIndex)
{
    if (nIndex < 0 || size_t(nIndex) >= maShapes.size())
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<drawing::XShapes*>(this));
    return orv::Any(maShapes[size_t(nIndex)]);
}

orv::Type QvxShapeCollection::getElementType()
{
    return orv::typeOf<drawing::XShape>();
}

bool QvxShapeCollection::hasElements()
{
    return !maShapes.empty();
}

OUString QvxShapeCollection::getImplementationName()
{
    return u"QvxShapeCollection";
}

bool QvxShapeCollection::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QvxShapeCollection::getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.ShapeCollection"};
}
