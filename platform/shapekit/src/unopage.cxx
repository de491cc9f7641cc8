// A drawing page as an automation object: its objects as shapes, added, removed and grouped.
#include <shapekit/unopage.hxx>

#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/unoshapefactory.hxx>
#include <shapekit/unoshapegroup.hxx>

#include <algorithm>
#include <memory>
#include <vector>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/tunnel.hxx>
#include <com/tav/quor/drawing/XShapeGroup.hxx>
#include <guikit/svapp.hxx>

namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// The page is borrowed, not owned. The methods that work on it reach it through CheckedPage(), and
// disposing() cuts the link while callers may still hold this object.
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
    // The lock makes this wait for a call that is still using the page. Only the pointer is
    // dropped; the page itself is not deleted here.
    osl::MutexGuard aGuard(m_aMutex);
    mpPage = nullptr;
}

// Call this with m_aMutex held, and keep holding it while the returned page is in use, or
// disposing() could come in between. The const_cast is needed because the exception takes a
// non-const source object.
QdrPage& QvxDrawPage::CheckedPage() const
{
    if (!mpPage)
        throw lang::DisposedException(
            OUString(), static_cast<cppo::OWeakObject*>(const_cast<QvxDrawPage*>(this)));
    return *mpPage;
}

// Gives the same shape for an object as long as that shape still belongs to it, so callers can
// compare references.
orv::Reference<drawing::XShape> QvxDrawPage::GetShape(QdrObject& rObj)
{
    orv::Reference<drawing::XShape> xShape(rObj.getExistingOrvShape(), orv::QUERY);
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    // A remembered shape may have moved on to another object or lost its own. It is reused only if
    // it points back at rObj; otherwise a new shape is made and remembered in its place.
    if (pShape && pShape->GetQdrObject() == &rObj)
        return xShape;
    xShape = _CreateShape(&rObj);
    rObj.setOrvShape(xShape);
    return xShape;
}

QdrObject* QvxDrawPage::_CreateQdrObject(const orv::Reference<drawing::XShape>& xShape)
{
    QvxShapeKind aKind;
    // The tests run left to right: the reference is checked before its type is asked for, and the
    // look-up fills aKind, which is used only when it succeeds.
    if (!mpPage || !xShape.is() || !QvxLookUpShapeService(xShape->getShapeType(), aKind))
        return nullptr;
    // The new object is not on any page yet; add() sees to that.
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
    // The creation step is passed as a function, so the helper decides whether a new object is
    // needed for this shape.
    QdrObject* pObj = QvxPrepareShapeForList(
        xShape, rPage.GetModel(), [&] { return _CreateQdrObject(xShape); },
        static_cast<cppo::OWeakObject*>(this));
    // a module's page may have placed the object it made itself
    if (pObj->GetObjList() != &rPage)
        rPage.InsertObject(pObj);
    QvxShapePlaced(xShape, *pObj);
    // Only shapes of our own implementation can be told their parent; for others this step is left
    // out.
    if (QvxShape* pShape = QvxShape::getImplementation(xShape))
        pShape->setParent(static_cast<cppo::OWeakObject*>(this));
}

void QvxDrawPage::remove(const orv::Reference<drawing::XShape>& xShape)
{
    osl::MutexGuard aGuard(m_aMutex);
    QdrPage& rPage = CheckedPage();
    QvxShape* pShape = QvxShape::getImplementation(xShape);
    QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
    // Only an object directly on this page can be removed. A member of a group has the right page
    // but the group's list, so it is left alone. The call then returns without an error, unlike
    // ungroup().
    if (!pObj || pObj->GetPage() != &rPage || pObj->GetObjList() != &rPage)
        return;
    // The master is told first, while the object still exists and is still on the page.
    if (QvxShapeMaster* pMaster = pShape->getMaster())
        pMaster->ObjectRemoved();
    // RemoveObject() takes the object out of the list and hands it back, and it is deleted here.
    // pObj must not be used after this.
    delete rPage.RemoveObject(pObj->GetOrdNum());
}

orv::Reference<drawing::XShapeGroup>
QvxDrawPage::group(const orv::Reference<drawing::XShapes>& xShapes)
{
    osl::MutexGuard aGuard(m_aMutex);
    QdrPage& rPage = CheckedPage();
    const auto refuse = [this](const char16_t* pWhy)
    { return lang::IllegalArgumentException(pWhy, static_cast<cppo::OWeakObject*>(this), 0); };
    // An empty reference counts as an empty collection, and both are refused.
    const sal_Int32 nCount = xShapes.is() ? xShapes->getCount() : 0;
    if (nCount == 0)
        throw refuse(u"no shapes to group");
    // check them all before anything moves
    std::vector<QdrObject*> aObjs;
    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        orv::Reference<drawing::XShape> xShape;
        xShapes->getByIndex(i) >>= xShape;
        const QvxShape* pShape = QvxShape::getImplementation(xShape);
        QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
        if (!pObj || pObj->GetObjList() != &rPage)
            throw refuse(u"a shape to group is not on this page");
        // A shape listed twice is kept once; otherwise the removal below would run twice for the
        // same object.
        if (std::find(aObjs.begin(), aObjs.end(), pObj) == aObjs.end())
            aObjs.push_back(pObj);
    }
    // Sorted by position on the page, so the members keep their stacking order whatever order the
    // caller listed them in.
    std::sort(aObjs.begin(), aObjs.end(),
              [](const QdrObject* a, const QdrObject* b)
              { return a->GetOrdNum() < b->GetOrdNum(); });
    // The group takes the place of its lowest member. This is read now, because the members leave
    // the page before the group goes in.
    const sal_uInt32 nPos = aObjs.front()->GetOrdNum();
    QdrObject* pGroup =
        QdrObjFactory::MakeNewObject(QdrInventor, OBJ_GRUP, nullptr, rPage.GetModel());
    // Removing from the top down keeps the positions of the members still to be removed unchanged.
    // With members at 1, 3 and 4, the removals are 4, 3, 1 and the group then goes in at 1.
    for (auto it = aObjs.rbegin(); it != aObjs.rend(); ++it)
        rPage.NbcRemoveObject((*it)->GetOrdNum());
    // The members go in from lowest to highest, which rebuilds their order inside the group.
    for (QdrObject* pObj : aObjs)
        pGroup->GetSubList()->NbcInsertObject(pObj);
    rPage.InsertObject(pGroup, nPos);
    return orv::Reference<drawing::XShapeGroup>(GetShape(*pGroup), orv::QUERY);
}

void QvxDrawPage::ungroup(const orv::Reference<drawing::XShapeGroup>& xGroup)
{
    osl::MutexGuard aGuard(m_aMutex);
    QdrPage& rPage = CheckedPage();
    const QvxShape* pShape = QvxShape::getImplementation(xGroup);
    QdrObject* pGroup = pShape ? pShape->GetQdrObject() : nullptr;
    // A group nested in another group is refused too, as its list is not the page. The last test
    // refuses objects that can't hold members.
    if (!pGroup || pGroup->GetObjList() != &rPage || !pGroup->GetSubList())
        throw lang::IllegalArgumentException(u"the group is not on this page",
                                             static_cast<cppo::OWeakObject*>(this), 0);
    QdrObjList& rMembers = *pGroup->GetSubList();
    sal_uInt32 nPos = pGroup->GetOrdNum();
    // From here the group belongs to pGone. It has to live until the loop is done, because
    // rMembers is part of it, and it is deleted empty on return.
    std::unique_ptr<QdrObject> pGone(rPage.NbcRemoveObject(nPos));
    // The first member is taken each time and placed one position further up. A group at 2 with
    // three members leaves them at 2, 3 and 4, and what was at 3 ends up at 5. An empty group
    // simply disappears.
    while (rMembers.GetObjCount() > 0)
        rPage.InsertObject(rMembers.NbcRemoveObject(0), nPos++);
}

orv::Reference<drawing::XShape>
QvxDrawPage::joinShapes(const orv::Reference<drawing::XShapes>& xShapes, bool bNoPolyPoly)
{
    // The application's lock is taken before the page's own, here and in takeApart(). Keep that
    // order: two threads taking them in opposite order could block each other for good.
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    QdrPage& rPage = CheckedPage();
    // Nothing to join gives an empty result, but only after CheckedPage(), so a disposed page
    // throws even then.
    if (!xShapes.is() || xShapes->getCount() == 0)
        return {};
    // The joining is an operation of a view on its marked objects, so a temporary view is set up
    // just for this call.
    QdrView aView(rPage.GetModel());
    QdrPageView* pPageView = aView.ShowQdrPage(&rPage);
    if (!pPageView)
        return {};
    for (sal_Int32 i = 0; i < xShapes->getCount(); ++i)
    {
        const QvxShape* pShape = QvxShape::getImplementation(
            orv::Reference<drawing::XShape>(xShapes->getByIndex(i), orv::QUERY));
        QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
        // Shapes that are not directly on this page are skipped without an error, where group()
        // refuses the whole call.
        if (pObj && pObj->GetObjList() == &rPage)
            aView.MarkObj(pObj, pPageView);
    }
    aView.CombineMarkedObjects(bNoPolyPoly);
    orv::Reference<drawing::XShape> xResult;
    const QdrMarkList& rMarks = aView.GetMarkedObjectList();
    // The view's marks now describe the outcome. A shape is returned only when exactly one object
    // is marked; otherwise the result is an empty reference.
    if (rMarks.GetMarkCount() == 1)
        xResult = GetShape(*rMarks.GetMark(0)->GetMarkedQdrObj());
    // The marks are read before the page is hidden. The view was declared after both guards, so it
    // is also destroyed while both locks are still held.
    aView.HideQdrPage();
    ShapesCombined();
    return xResult;
}

void QvxDrawPage::takeApart(const orv::Reference<drawing::XShape>& xShape, bool bMakeLines)
{
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(m_aMutex);
    QdrPage& rPage = CheckedPage();
    if (!xShape.is())
        return;
    QdrView aView(rPage.GetModel());
    QdrPageView* pPageView = aView.ShowQdrPage(&rPage);
    if (!pPageView)
        return;
    const QvxShape* pShape = QvxShape::getImplementation(xShape);
    QdrObject* pObj = pShape ? pShape->GetQdrObject() : nullptr;
    // A shape from elsewhere is not marked; the steps below still run, with nothing marked to work
    // on.
    if (pObj && pObj->GetObjList() == &rPage)
        aView.MarkObj(pObj, pPageView);
    aView.DismantleMarkedObjects(bMakeLines);
    aView.HideQdrPage();
    ShapesCombined();
}

orv::Reference<drawing::XShape>
QvxDrawPage::combine(const orv::Reference<drawing::XShapes>& xShapes)
{
    // Differs from bind() only in the flag that reaches CombineMarkedObjects(); split() and
    // unbind() differ in the same way in the flag for DismantleMarkedObjects().
    return joinShapes(xShapes, false);
}

void QvxDrawPage::split(const orv::Reference<drawing::XShape>& xGroup)
{
    takeApart(xGroup, false);
}

orv::Reference<drawing::XShape> QvxDrawPage::bind(const orv::Reference<drawing::XShapes>& xShapes)
{
    return joinShapes(xShapes, true);
}

void QvxDrawPage::unbind(const orv::Reference<drawing::XShape>& xShape)
{
    takeApart(xShape, true);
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
    // The negative test comes first, so the conversion to unsigned only sees values it can
    // represent.
    if (nIndex < 0 || sal_uInt32(nIndex) >= rPage.GetObjCount())
        throw lang::IndexOutOfBoundsException(OUString(), static_cast<cppo::OWeakObject*>(this));
    // The shape is made on first access if the object has none, so merely reading the page can
    // create shapes.
    return orv::Any(GetShape(*rPage.GetObj(sal_uInt32(nIndex))));
}

orv::Type QvxDrawPage::getElementType()
{
    return orv::typeOf<drawing::XShape>();
}

bool QvxDrawPage::hasElements()
{
    // Goes through getCount(), which takes the lock, and so throws for a disposed page instead of
    // answering false.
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
