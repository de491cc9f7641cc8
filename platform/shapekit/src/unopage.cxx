#include <shapekit/unopage.hxx>

#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/unoshapefactory.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>

namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

QvxDrawPage::QvxDrawPage(QdrPage* pPage) : WeakComponentImplHelper(m_aMutex), mpPage(pPage) {}

QvxDrawPage::~QvxDrawPage() = default;

const orv::Sequence<sal_Int8>& QvxDrawPage::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

QvxDrawPage* QvxDrawPage::getImplementation(const orv::Reference<orv::XInterface>& x)
{
    return cppo::getFromTunnel<QvxDrawPage>(x);
}

void QvxDrawPage::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    mpPage = nullptr;
    maShapes.clear();
}

QdrPage& QvxDrawPage::CheckedPage() const
{
    if (!mpPage)
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QvxDrawPage*>(this)));
    return *mpPage;
}

orv::Reference<drawing::XShape> QvxDrawPage::GetShape(QdrObject& rObj)
{
    orv::WeakReference<orv::XInterface>& rEntry = maShapes[&rObj];
    orv::Reference<drawing::XShape> xShape(rEntry.get(), orv::QUERY);
    // the address may belong to a newer object than the one the shape showed
    QvxShape* pShape = QvxShape::getImplementation(xShape);
    if (!pShape || pShape->GetQdrObject() != &rObj)
    {
        xShape.set(rObj.getOrvShape(), orv::QUERY);
        rEntry = xShape;
    }
    return xShape;
}

QdrObject* QvxDrawPage::_CreateQdrObject(const orv::Reference<drawing::XShape>& xShape)
{
    QvxShapeKind aKind;
    if (!mpPage || !xShape.is() || !QvxLookUpShapeService(xShape->getShapeType(), aKind))
        return nullptr;
    return QvxCreateQdrObject(aKind, mpPage->GetModel());
}

orv::Reference<drawing::XShape> QvxDrawPage::_CreateShape(QdrObject* pObj)
{
    if (!pObj)
        return {};
    return CreateQvxShapeByTypeAndInventor(pObj->GetObjIdentifier(), pObj->GetObjInventor(), pObj);
}

void QvxDrawPage::add(const orv::Reference<drawing::XShape>& xShape)
{
    osl::MutexGuard aGuard(m_aMutex);
    QdrPage& rPage = CheckedPage();
    QvxShape* pShape = QvxShape::getImplementation(xShape);
    QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
    if (!pObj || pObj->GetPage())
        throw lang::IllegalArgumentException(u"the shape has no drawing object free to place",
                                             static_cast<cppo::OWeakObject*>(this), 0);
    rPage.InsertObject(pObj);
    maShapes[pObj] = orv::Reference<orv::XInterface>(xShape);
}

void QvxDrawPage::remove(const orv::Reference<drawing::XShape>& xShape)
{
    osl::MutexGuard aGuard(m_aMutex);
    QdrPage& rPage = CheckedPage();
    QvxShape* pShape = QvxShape::getImplementation(xShape);
    QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
    if (!pObj || pObj->GetPage() != &rPage || pObj->GetObjList() != &rPage)
        return;
    maShapes.erase(pObj);
    delete rPage.RemoveObject(pObj->GetOrdNum());
}

sal_Int32 QvxDrawPage::getCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    return sal_Int32(CheckedPage().GetObjCount());
}

orv::Any QvxDrawPage::getByIndex(sal_Int32 nIndex)
{
    osl::MutexGuard aGuard(m_aMutex);
    QdrPage& rPage = CheckedPage();
    if (nIndex < 0 || sal_uInt32(nIndex) >= rPage.GetObjCount())
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<cppo::OWeakObject*>(this));
    return orv::Any(GetShape(*rPage.GetObj(sal_uInt32(nIndex))));
}

orv::Type QvxDrawPage::getElementType()
{
    return orv::typeOf<drawing::XShape>();
}

bool QvxDrawPage::hasElements()
{
    return getCount() > 0;
}

sal_Int64 QvxDrawPage::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

OUString QvxDrawPage::getImplementationName()
{
    return u"QvxDrawPage";
}

bool QvxDrawPage::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QvxDrawPage::getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.GenericDrawPage"};
}
