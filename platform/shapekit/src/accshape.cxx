// The accessible objects of a page's shapes and the children manager that keeps them.
#include <shapekit/accshape.hxx>

#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <cppo/queryinterface.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace view = com::tav::quor::view;
using rtl::OUString;

namespace accessibility
{
namespace
{
// The shape's "Name" property; empty when it has none.
OUString shapeName(const orv::Reference<drawing::XShape>& rxShape)
{
    orv::Reference<beans::XPropertySet> xProps(rxShape, orv::QUERY);
    if (!xProps.is())
        return OUString();
    try
    {
        OUString aName;
        xProps->getPropertyValue(u"Name") >>= aName;
        return aName;
    }
    catch (const beans::UnknownPropertyException&)
    {
        return OUString(); // a shape kind without names
    }
}

bool sameShape(const orv::Reference<drawing::XShape>& a, const orv::Reference<drawing::XShape>& b)
{
    return AccessibleShape::IsSameShape(a, b);
}
} // namespace

bool AccessibleShape::IsSameShape(const orv::Reference<drawing::XShape>& a,
                                  const orv::Reference<drawing::XShape>& b)
{
    if (!a.is() || !b.is())
        return false;
    if (orv::Reference<orv::XInterface>(a, orv::QUERY) ==
        orv::Reference<orv::XInterface>(b, orv::QUERY))
        return true;
    // A page may hand out another wrapper of the same drawing object than the selection.
    QvxShape* pA = QvxShape::getImplementation(a);
    QvxShape* pB = QvxShape::getImplementation(b);
    return pA && pB && pA->GetQdrObject() && pA->GetQdrObject() == pB->GetQdrObject();
}

// ---- shape --------------------------------------------------------------------------------

AccessibleShape::AccessibleShape(const AccessibleShapeInfo& rShapeInfo,
                                 const AccessibleShapeTreeInfo& rShapeTreeInfo)
    : AccessibleContextBase(rShapeInfo.mxParent, acc::AccessibleRole::SHAPE),
      mxShape(rShapeInfo.mxShape), maTreeInfo(rShapeTreeInfo), mnIndex(rShapeInfo.mnIndexInParent)
{
}

AccessibleShape::~AccessibleShape() = default;

void AccessibleShape::Init()
{
    SetState(acc::AccessibleStateType::ENABLED);
    SetState(acc::AccessibleStateType::SELECTABLE);
    SetState(acc::AccessibleStateType::FOCUSABLE);
    SetState(acc::AccessibleStateType::VISIBLE);
    UpdateStates();
}

void AccessibleShape::UpdateStates()
{
    // Showing while some of it lies inside the parent's area.
    const awt::Rectangle aBounds = getBounds();
    bool bShowing = aBounds.Width > 0 && aBounds.Height > 0;
    orv::Reference<acc::XAccessible> xParent = GetParent();
    orv::Reference<acc::XAccessibleComponent> xParentComponent(
        xParent.is() ? xParent->getAccessibleContext() : nullptr, orv::QUERY);
    if (bShowing && xParentComponent.is())
    {
        const awt::Size aParent = xParentComponent->getSize();
        bShowing = aBounds.X < aParent.Width && aBounds.Y < aParent.Height &&
                   aBounds.X + aBounds.Width > 0 && aBounds.Y + aBounds.Height > 0;
    }
    if (bShowing)
        SetState(acc::AccessibleStateType::SHOWING);
    else
        ResetState(acc::AccessibleStateType::SHOWING);
}

AccessibleShape* AccessibleShape::getImplementation(const orv::Reference<orv::XInterface>& rx)
{
    orv::Reference<acc::XAccessible> xAccessible(rx, orv::QUERY);
    return dynamic_cast<AccessibleShape*>(xAccessible.get());
}

void AccessibleShape::ViewForwarderChanged()
{
    CommitChange(acc::AccessibleEventId::BOUNDRECT_CHANGED, orv::Any(), orv::Any());
    UpdateStates();
}

orv::Any AccessibleShape::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = AccessibleContextBase::queryInterface(rType);
    if (!aRet.hasValue())
        aRet = cppo::queryInterface(rType, static_cast<acc::XAccessibleComponent*>(this));
    return aRet;
}

orv::Sequence<orv::Type> AccessibleShape::getTypes()
{
    orv::Sequence<orv::Type> aTypes = AccessibleContextBase::getTypes();
    std::vector<orv::Type> a(aTypes.begin(), aTypes.end());
    a.push_back(orv::typeOf<orv::Reference<acc::XAccessibleComponent>>());
    return orv::Sequence<orv::Type>(a.data(), sal_Int32(a.size()));
}

sal_Int32 AccessibleShape::getAccessibleIndexInParent()
{
    ThrowIfDisposed();
    return mnIndex;
}

awt::Rectangle AccessibleShape::getBounds()
{
    ThrowIfDisposed();
    const IAccessibleViewForwarder* pForwarder = maTreeInfo.GetViewForwarder();
    if (!mxShape.is() || !pForwarder || !pForwarder->IsValid())
        return awt::Rectangle();
    const awt::Point aPos = mxShape->getPosition();
    const awt::Size aSize = mxShape->getSize();
    // Both corners are converted so that rounding cannot widen the shape.
    const Point aTopLeft = pForwarder->LogicToPixel(Point(aPos.X, aPos.Y));
    const Point aBottomRight =
        pForwarder->LogicToPixel(Point(aPos.X + aSize.Width, aPos.Y + aSize.Height));
    awt::Point aParentOrigin;
    orv::Reference<acc::XAccessible> xParent = GetParent();
    orv::Reference<acc::XAccessibleComponent> xParentComponent(
        xParent.is() ? xParent->getAccessibleContext() : nullptr, orv::QUERY);
    if (xParentComponent.is())
        aParentOrigin = xParentComponent->getLocationOnScreen();
    return awt::Rectangle(aTopLeft.X() - aParentOrigin.X, aTopLeft.Y() - aParentOrigin.Y,
                          aBottomRight.X() - aTopLeft.X(), aBottomRight.Y() - aTopLeft.Y());
}

awt::Point AccessibleShape::getLocationOnScreen()
{
    ThrowIfDisposed();
    const awt::Rectangle aBounds = getBounds();
    awt::Point aParentOrigin;
    orv::Reference<acc::XAccessible> xParent = GetParent();
    orv::Reference<acc::XAccessibleComponent> xParentComponent(
        xParent.is() ? xParent->getAccessibleContext() : nullptr, orv::QUERY);
    if (xParentComponent.is())
        aParentOrigin = xParentComponent->getLocationOnScreen();
    return awt::Point(aParentOrigin.X + aBounds.X, aParentOrigin.Y + aBounds.Y);
}

bool AccessibleShape::containsPoint(const awt::Point& rPoint)
{
    return AccessibleComponentBase::containsPoint(rPoint);
}

OUString AccessibleShape::getImplementationName()
{
    return u"AccessibleShape";
}

orv::Sequence<OUString> AccessibleShape::getSupportedServiceNames()
{
    ThrowIfDisposed();
    return {u"com.tav.quor.accessibility.Accessible",
            u"com.tav.quor.accessibility.AccessibleContext",
            u"com.tav.quor.drawing.AccessibleShape"};
}

OUString AccessibleShape::CreateAccessibleBaseName()
{
    if (!mxShape.is())
        return u"Shape";
    OUString aType = mxShape->getShapeType();
    const sal_Int32 nDot = aType.lastIndexOf(u'.');
    return nDot >= 0 ? aType.copy(nDot + 1) : aType;
}

OUString AccessibleShape::CreateAccessibleName()
{
    // A named shape is read by its name; the others by their kind and place in the z-order.
    const OUString aName = shapeName(mxShape);
    if (!aName.isEmpty())
        return aName;
    OUString aBase = CreateAccessibleBaseName();
    sal_Int32 nZOrder = -1;
    orv::Reference<beans::XPropertySet> xProps(mxShape, orv::QUERY);
    try
    {
        if (xProps.is())
            xProps->getPropertyValue(u"ZOrder") >>= nZOrder;
    }
    catch (const beans::UnknownPropertyException&)
    {
        nZOrder = -1; // a shape outside a page's order
    }
    if (nZOrder >= 0)
        aBase += u" " + OUString::number(nZOrder + 1);
    return aBase;
}

OUString AccessibleShape::CreateAccessibleDescription()
{
    DescriptionGenerator aGenerator(mxShape);
    aGenerator.Initialize(CreateAccessibleBaseName());
    return aGenerator();
}

void AccessibleShape::disposing()
{
    AccessibleContextBase::disposing();
    osl::MutexGuard aGuard(maMutex);
    mxShape.clear();
}

OUString AccessibleGraphicShape::getImplementationName()
{
    return u"AccessibleGraphicShape";
}

OUString AccessibleOLEShape::getImplementationName()
{
    return u"AccessibleOLEShape";
}

// ---- description --------------------------------------------------------------------------

DescriptionGenerator::DescriptionGenerator(const orv::Reference<drawing::XShape>& rxShape)
    : mxShape(rxShape)
{
}

void DescriptionGenerator::Initialize(const OUString& rPrefix)
{
    maDescription = rPrefix;
    mbFirstProperty = true;
    const OUString aName = shapeName(mxShape);
    if (!aName.isEmpty())
        maDescription += u" " + aName;
}

void DescriptionGenerator::AddProperty(const OUString& rName, PropertyType eType,
                                       const OUString& rLocalizedName, sal_Int32)
{
    orv::Reference<beans::XPropertySet> xProps(mxShape, orv::QUERY);
    if (!xProps.is())
        return;
    OUString aValue;
    try
    {
        const orv::Any aAny = xProps->getPropertyValue(rName);
        switch (eType)
        {
        case STRING:
            aAny >>= aValue;
            break;
        case COLOR:
        case INTEGER:
        case FILL_STYLE:
        {
            sal_Int32 n = 0;
            aAny >>= n;
            aValue = OUString::number(n);
            break;
        }
        }
    }
    catch (const beans::UnknownPropertyException&)
    {
        return; // the shape has no such property: nothing to describe
    }
    maDescription += mbFirstProperty ? u": " : u", ";
    maDescription += (rLocalizedName.isEmpty() ? rName : rLocalizedName) + u"=" + aValue;
    mbFirstProperty = false;
}

// ---- shape types --------------------------------------------------------------------------

ShapeTypeHandler& ShapeTypeHandler::Instance()
{
    static ShapeTypeHandler s_aInstance;
    return s_aInstance;
}

void ShapeTypeHandler::AddShapeTypeList(const std::vector<ShapeTypeDescriptor>& rList)
{
    SolarMutexGuard aGuard;
    for (const ShapeTypeDescriptor& rDescriptor : rList)
        maTypes[rDescriptor.msServiceName] = rDescriptor;
}

sal_Int32 ShapeTypeHandler::GetTypeId(const OUString& rServiceName) const
{
    auto it = maTypes.find(rServiceName);
    return it == maTypes.end() ? -1 : it->second.mnShapeTypeId;
}

sal_Int32 ShapeTypeHandler::GetTypeId(const orv::Reference<drawing::XShape>& rx) const
{
    return rx.is() ? GetTypeId(rx->getShapeType()) : -1;
}

AccessibleShape*
ShapeTypeHandler::CreateAccessibleObject(const AccessibleShapeInfo& rShapeInfo,
                                         const AccessibleShapeTreeInfo& rShapeTreeInfo) const
{
    if (rShapeInfo.mxShape.is())
    {
        auto it = maTypes.find(rShapeInfo.mxShape->getShapeType());
        if (it != maTypes.end() && it->second.maCreateFunction)
            return it->second.maCreateFunction(rShapeInfo, rShapeTreeInfo,
                                               it->second.mnShapeTypeId);
    }
    return new AccessibleShape(rShapeInfo, rShapeTreeInfo);
}

// ---- children manager ---------------------------------------------------------------------

// Passes the controller's selection changes to its manager while the manager lives.
class ChildrenManager::SelectionListener
    : public cppo::WeakImplHelper<view::XSelectionChangeListener>
{
public:
    explicit SelectionListener(ChildrenManager* pManager) : mpManager(pManager) {}
    void selectionChanged(const lang::EventObject&) override
    {
        if (mpManager)
            mpManager->UpdateSelection();
    }
    void disposing(const lang::EventObject&) override { mpManager = nullptr; }
    void Detach() { mpManager = nullptr; }

private:
    ChildrenManager* mpManager;
};

ChildrenManager::ChildrenManager(const orv::Reference<acc::XAccessible>& rxParent,
                                 const orv::Reference<drawing::XShapes>& rxShapes,
                                 const AccessibleShapeTreeInfo& rShapeTreeInfo,
                                 AccessibleContextBase& rContext)
    : mxParent(rxParent), mxShapes(rxShapes), maTreeInfo(rShapeTreeInfo), mrContext(rContext)
{
    if (QdrView* pView = maTreeInfo.GetQdrView())
        listenToModel(pView->GetModel());
    orv::Reference<view::XSelectionSupplier> xSupplier(maTreeInfo.GetController(), orv::QUERY);
    if (xSupplier.is())
    {
        mxSelectionListener = new SelectionListener(this);
        xSupplier->addSelectionChangeListener(mxSelectionListener.get());
    }
    Update(false);
}

ChildrenManager::~ChildrenManager()
{
    EndListeningAll();
    if (mxSelectionListener.is())
    {
        mxSelectionListener->Detach();
        orv::Reference<view::XSelectionSupplier> xSupplier(maTreeInfo.GetController(), orv::QUERY);
        try
        {
            if (xSupplier.is())
                xSupplier->removeSelectionChangeListener(mxSelectionListener.get());
        }
        catch (const lang::DisposedException&)
        {
            cppo::logDroppedException(); // a disposed controller holds no listeners any more
        }
    }
    for (const auto& xChild : maChildren)
        disposeChild(xChild);
    for (const auto& xChild : maAccessibleShapes)
        disposeChild(xChild);
}

void ChildrenManager::listenToModel(QdrModel* pModel)
{
    mpModel = pModel;
    if (pModel)
        StartListening(*pModel, true);
}

void ChildrenManager::disposeChild(const rtl::Reference<AccessibleShape>& rxChild)
{
    if (rxChild.is())
        rxChild->dispose();
}

sal_Int32 ChildrenManager::GetChildCount() const
{
    return sal_Int32(maAccessibleShapes.size() + maChildren.size());
}

orv::Reference<acc::XAccessible> ChildrenManager::GetChild(sal_Int32 nIndex)
{
    const sal_Int32 nOwn = sal_Int32(maAccessibleShapes.size());
    if (nIndex >= 0 && nIndex < nOwn)
        return maAccessibleShapes[std::size_t(nIndex)].get();
    if (nIndex >= nOwn && nIndex < GetChildCount())
        return maChildren[std::size_t(nIndex - nOwn)].get();
    throw lang::IndexOutOfBoundsException(u"no accessible child with index " +
                                              OUString::number(nIndex),
                                          static_cast<acc::XAccessible*>(&mrContext));
}

void ChildrenManager::Update(bool)
{
    std::vector<orv::Reference<drawing::XShape>> aShapes;
    if (mxShapes.is())
        for (sal_Int32 i = 0, n = mxShapes->getCount(); i < n; ++i)
        {
            orv::Reference<drawing::XShape> xShape;
            if ((mxShapes->getByIndex(i) >>= xShape) && xShape.is())
                aShapes.push_back(xShape);
        }
    std::vector<rtl::Reference<AccessibleShape>> aOld;
    aOld.swap(maChildren);
    std::vector<rtl::Reference<AccessibleShape>> aAdded;
    const sal_Int32 nOwn = sal_Int32(maAccessibleShapes.size());
    for (const auto& xShape : aShapes)
    {
        const sal_Int32 nIndex = nOwn + sal_Int32(maChildren.size());
        auto it = std::find_if(aOld.begin(), aOld.end(),
                               [&](const auto& x)
                               { return x.is() && sameShape(x->GetXShape(), xShape); });
        if (it != aOld.end())
        {
            (*it)->SetIndexInParent(nIndex);
            maChildren.push_back(*it);
            it->clear();
            continue;
        }
        rtl::Reference<AccessibleShape> xNew(ShapeTypeHandler::Instance().CreateAccessibleObject(
            AccessibleShapeInfo(xShape, mxParent, nIndex), maTreeInfo));
        xNew->Init();
        maChildren.push_back(xNew);
        aAdded.push_back(xNew);
    }
    for (const auto& xGone : aOld)
    {
        if (!xGone.is())
            continue;
        mrContext.CommitChange(acc::AccessibleEventId::CHILD, orv::Any(),
                               orv::Any(orv::Reference<acc::XAccessible>(xGone.get())));
        disposeChild(xGone);
    }
    for (const auto& xNew : aAdded)
        mrContext.CommitChange(acc::AccessibleEventId::CHILD,
                               orv::Any(orv::Reference<acc::XAccessible>(xNew.get())), orv::Any());
    UpdateSelection();
}

void ChildrenManager::SetShapeList(const orv::Reference<drawing::XShapes>& rx)
{
    mxShapes = rx;
    Update(true);
}

void ChildrenManager::AddAccessibleShape(const rtl::Reference<AccessibleShape>& rxShape)
{
    if (!rxShape.is())
        return;
    maAccessibleShapes.push_back(rxShape);
    mrContext.CommitChange(acc::AccessibleEventId::CHILD,
                           orv::Any(orv::Reference<acc::XAccessible>(rxShape.get())), orv::Any());
}

void ChildrenManager::ClearAccessibleShapeList()
{
    std::vector<rtl::Reference<AccessibleShape>> aGone;
    aGone.swap(maChildren);
    aGone.insert(aGone.begin(), maAccessibleShapes.begin(), maAccessibleShapes.end());
    maAccessibleShapes.clear();
    mxShapes.clear();
    for (const auto& xGone : aGone)
    {
        mrContext.CommitChange(acc::AccessibleEventId::CHILD, orv::Any(),
                               orv::Any(orv::Reference<acc::XAccessible>(xGone.get())));
        disposeChild(xGone);
    }
}

void ChildrenManager::ViewForwarderChanged(IAccessibleViewForwarderListener::ChangeType,
                                           const IAccessibleViewForwarder*)
{
    for (const auto& xChild : maAccessibleShapes)
        xChild->ViewForwarderChanged();
    for (const auto& xChild : maChildren)
        xChild->ViewForwarderChanged();
}

void ChildrenManager::UpdateSelection()
{
    orv::Reference<view::XSelectionSupplier> xSupplier(maTreeInfo.GetController(), orv::QUERY);
    std::vector<orv::Reference<drawing::XShape>> aSelected;
    if (xSupplier.is())
    {
        const orv::Any aSelection = xSupplier->getSelection();
        orv::Reference<drawing::XShapes> xShapes;
        orv::Reference<drawing::XShape> xShape;
        if ((aSelection >>= xShapes) && xShapes.is())
        {
            for (sal_Int32 i = 0, n = xShapes->getCount(); i < n; ++i)
                if ((xShapes->getByIndex(i) >>= xShape) && xShape.is())
                    aSelected.push_back(xShape);
        }
        else if ((aSelection >>= xShape) && xShape.is())
            aSelected.push_back(xShape);
    }
    ::Window* pWindow = maTreeInfo.GetWindow();
    const bool bWindowFocused = pWindow && ::Window::IsAlive(pWindow) && pWindow->HasFocus();
    bool bFocusGiven = false;
    for (const auto& xChild : maChildren)
    {
        const bool bSelected =
            std::any_of(aSelected.begin(), aSelected.end(),
                        [&](const auto& x) { return sameShape(x, xChild->GetXShape()); });
        if (bSelected)
            xChild->SetState(acc::AccessibleStateType::SELECTED);
        else
            xChild->ResetState(acc::AccessibleStateType::SELECTED);
        const bool bFocused = bSelected && bWindowFocused && !bFocusGiven;
        bFocusGiven = bFocusGiven || bFocused;
        if (bFocused)
            xChild->SetState(acc::AccessibleStateType::FOCUSED);
        else
            xChild->ResetState(acc::AccessibleStateType::FOCUSED);
    }
}

bool ChildrenManager::HasFocus() const
{
    return std::any_of(maChildren.begin(), maChildren.end(),
                       [](const auto& x)
                       { return x->GetState(acc::AccessibleStateType::FOCUSED); });
}

void ChildrenManager::RemoveFocus()
{
    for (const auto& xChild : maChildren)
        xChild->ResetState(acc::AccessibleStateType::FOCUSED);
}

void ChildrenManager::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
    if (!pHint)
        return;
    switch (pHint->GetKind())
    {
    case HINT_OBJINSERTED:
    case HINT_OBJREMOVED:
        Update(true);
        break;
    case HINT_OBJCHG:
        for (const auto& xChild : maChildren)
            xChild->ViewForwarderChanged();
        break;
    case HINT_MODELCLEARED:
        EndListeningAll();
        mpModel = nullptr;
        break;
    default:
        break;
    }
}
} // namespace accessibility
