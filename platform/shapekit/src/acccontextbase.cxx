// The bases of the drawing layer's accessible objects.
#include <shapekit/acccontextbase.hxx>

#include <utilkit/accstateset.hxx>
#include <utilkit/syslocale.hxx>

#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleEventObject.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace accessibility
{
AccessibleContextBase::AccessibleContextBase(const XAccessibleRef& rxParent, sal_Int16 nRole)
    : AccessibleContextBaseHelper(maMutex), mxParent(rxParent), mnRole(nRole),
      mxStateSet(new utl::AccessibleStateSetHelper)
{
}

AccessibleContextBase::~AccessibleContextBase() = default;

bool AccessibleContextBase::SetState(sal_Int16 nState)
{
    {
        osl::MutexGuard aGuard(maMutex);
        if (mxStateSet->contains(nState))
            return false;
        mxStateSet->AddState(nState);
    }
    CommitChange(acc::AccessibleEventId::STATE_CHANGED, orv::Any(nState), orv::Any());
    return true;
}

bool AccessibleContextBase::ResetState(sal_Int16 nState)
{
    {
        osl::MutexGuard aGuard(maMutex);
        if (!mxStateSet->contains(nState))
            return false;
        mxStateSet->RemoveState(nState);
    }
    CommitChange(acc::AccessibleEventId::STATE_CHANGED, orv::Any(), orv::Any(nState));
    return true;
}

bool AccessibleContextBase::GetState(sal_Int16 nState)
{
    osl::MutexGuard aGuard(maMutex);
    return mxStateSet->contains(nState);
}

void AccessibleContextBase::SetAccessibleName(const OUString& rName)
{
    OUString aOld;
    {
        osl::MutexGuard aGuard(maMutex);
        if (mbNameSet && maName == rName)
            return;
        aOld = maName;
        maName = rName;
        mbNameSet = true;
    }
    CommitChange(acc::AccessibleEventId::NAME_CHANGED, orv::Any(rName), orv::Any(aOld));
}

void AccessibleContextBase::SetAccessibleDescription(const OUString& rDescription)
{
    OUString aOld;
    {
        osl::MutexGuard aGuard(maMutex);
        if (mbDescriptionSet && maDescription == rDescription)
            return;
        aOld = maDescription;
        maDescription = rDescription;
        mbDescriptionSet = true;
    }
    CommitChange(acc::AccessibleEventId::DESCRIPTION_CHANGED, orv::Any(rDescription),
                 orv::Any(aOld));
}

void AccessibleContextBase::CommitChange(sal_Int16 nEventId, const orv::Any& rNewValue,
                                         const orv::Any& rOldValue)
{
    std::vector<orv::Reference<acc::XAccessibleEventListener>> aListeners;
    {
        osl::MutexGuard aGuard(maMutex);
        aListeners = maListeners;
    }
    if (aListeners.empty())
        return;
    acc::AccessibleEventObject aEvent;
    aEvent.Source = static_cast<acc::XAccessible*>(this);
    aEvent.EventId = nEventId;
    aEvent.NewValue = rNewValue;
    aEvent.OldValue = rOldValue;
    for (const auto& xListener : aListeners)
        xListener->notifyEvent(aEvent);
}

orv::Reference<acc::XAccessibleContext> AccessibleContextBase::getAccessibleContext()
{
    return this;
}

sal_Int32 AccessibleContextBase::getAccessibleChildCount()
{
    return 0;
}

AccessibleContextBase::XAccessibleRef AccessibleContextBase::getAccessibleChild(sal_Int32 nIndex)
{
    ThrowIfDisposed();
    throw lang::IndexOutOfBoundsException(u"no child with index " + OUString::number(nIndex),
                                          static_cast<cppo::OWeakObject*>(this));
}

AccessibleContextBase::XAccessibleRef AccessibleContextBase::getAccessibleParent()
{
    ThrowIfDisposed();
    return mxParent;
}

sal_Int32 AccessibleContextBase::getAccessibleIndexInParent()
{
    ThrowIfDisposed();
    if (!mxParent.is())
        return -1;
    orv::Reference<acc::XAccessibleContext> xContext = mxParent->getAccessibleContext();
    if (!xContext.is())
        return -1;
    const orv::Reference<orv::XInterface> xSelf(static_cast<acc::XAccessible*>(this));
    for (sal_Int32 i = 0, n = xContext->getAccessibleChildCount(); i < n; ++i)
    {
        orv::Reference<orv::XInterface> xChild(xContext->getAccessibleChild(i), orv::QUERY);
        if (xChild == xSelf)
            return i;
    }
    return -1;
}

sal_Int16 AccessibleContextBase::getAccessibleRole()
{
    ThrowIfDisposed();
    return mnRole;
}

OUString AccessibleContextBase::getAccessibleDescription()
{
    ThrowIfDisposed();
    if (!mbDescriptionSet)
    {
        OUString aDescription = CreateAccessibleDescription();
        osl::MutexGuard aGuard(maMutex);
        if (!mbDescriptionSet)
        {
            maDescription = aDescription;
            mbDescriptionSet = true;
        }
    }
    return maDescription;
}

OUString AccessibleContextBase::getAccessibleName()
{
    ThrowIfDisposed();
    if (!mbNameSet)
    {
        OUString aName = CreateAccessibleName();
        osl::MutexGuard aGuard(maMutex);
        if (!mbNameSet)
        {
            maName = aName;
            mbNameSet = true;
        }
    }
    return maName;
}

orv::Reference<acc::XAccessibleRelationSet> AccessibleContextBase::getAccessibleRelationSet()
{
    ThrowIfDisposed();
    return new utl::AccessibleRelationSetHelper;
}

orv::Reference<acc::XAccessibleStateSet> AccessibleContextBase::getAccessibleStateSet()
{
    auto* pSet = new utl::AccessibleStateSetHelper;
    orv::Reference<acc::XAccessibleStateSet> xSet(pSet);
    osl::MutexGuard aGuard(maMutex);
    if (IsDisposed())
    {
        pSet->AddState(acc::AccessibleStateType::DEFUNC);
        return xSet;
    }
    for (sal_Int16 nState : mxStateSet->getStates())
        pSet->AddState(nState);
    return xSet;
}

lang::Locale AccessibleContextBase::getLocale()
{
    ThrowIfDisposed();
    if (mxParent.is())
    {
        orv::Reference<acc::XAccessibleContext> xContext = mxParent->getAccessibleContext();
        if (xContext.is())
            return xContext->getLocale();
    }
    return QvtSysLocale().GetLocale();
}

void AccessibleContextBase::addEventListener(
    const orv::Reference<acc::XAccessibleEventListener>& rxListener)
{
    if (!rxListener.is())
        return;
    {
        osl::MutexGuard aGuard(maMutex);
        if (!IsDisposed())
        {
            maListeners.push_back(rxListener);
            return;
        }
    }
    rxListener->disposing(lang::EventObject(static_cast<acc::XAccessible*>(this)));
}

void AccessibleContextBase::removeEventListener(
    const orv::Reference<acc::XAccessibleEventListener>& rxListener)
{
    osl::MutexGuard aGuard(maMutex);
    auto it = std::find(maListeners.begin(), maListeners.end(), rxListener);
    if (it != maListeners.end())
        maListeners.erase(it);
}

OUString AccessibleContextBase::getImplementationName()
{
    ThrowIfDisposed();
    return u"AccessibleContextBase";
}

bool AccessibleContextBase::supportsService(const OUString& rName)
{
    for (const OUString& rService : getSupportedServiceNames())
        if (rService == rName)
            return true;
    return false;
}

orv::Sequence<OUString> AccessibleContextBase::getSupportedServiceNames()
{
    ThrowIfDisposed();
    return {u"com.tav.quor.accessibility.Accessible",
            u"com.tav.quor.accessibility.AccessibleContext"};
}

void AccessibleContextBase::ThrowIfDisposed()
{
    if (IsDisposed())
        throw lang::DisposedException(u"object has been already disposed",
                                      static_cast<cppo::OWeakObject*>(this));
}

void AccessibleContextBase::disposing()
{
    std::vector<orv::Reference<acc::XAccessibleEventListener>> aListeners;
    {
        osl::MutexGuard aGuard(maMutex);
        aListeners.swap(maListeners);
        mxParent.clear();
    }
    const lang::EventObject aEvent(static_cast<acc::XAccessible*>(this));
    for (const auto& xListener : aListeners)
        xListener->disposing(aEvent);
}

OUString AccessibleContextBase::CreateAccessibleName()
{
    return u"Empty Name";
}

OUString AccessibleContextBase::CreateAccessibleDescription()
{
    return u"Empty Description";
}

// ---- component ----------------------------------------------------------------------------

bool AccessibleComponentBase::containsPoint(const awt::Point& rPoint)
{
    const awt::Size aSize = getSize();
    return rPoint.X >= 0 && rPoint.X < aSize.Width && rPoint.Y >= 0 && rPoint.Y < aSize.Height;
}

orv::Reference<acc::XAccessible> AccessibleComponentBase::getAccessibleAtPoint(const awt::Point&)
{
    return nullptr;
}

awt::Rectangle AccessibleComponentBase::getBounds()
{
    return awt::Rectangle();
}

awt::Point AccessibleComponentBase::getLocation()
{
    const awt::Rectangle aBounds = getBounds();
    return awt::Point(aBounds.X, aBounds.Y);
}

awt::Point AccessibleComponentBase::getLocationOnScreen()
{
    return awt::Point();
}

awt::Size AccessibleComponentBase::getSize()
{
    const awt::Rectangle aBounds = getBounds();
    return awt::Size(aBounds.Width, aBounds.Height);
}

// ---- selection ----------------------------------------------------------------------------

void AccessibleSelectionBase::checkIndex(sal_Int32 nIndex)
{
    if (nIndex < 0 || nIndex >= SelectionContext().getAccessibleChildCount())
        throw lang::IndexOutOfBoundsException(u"no child with index " + OUString::number(nIndex),
                                              nullptr);
}

void AccessibleSelectionBase::selectAccessibleChild(sal_Int32 nChildIndex)
{
    checkIndex(nChildIndex);
    SelectChild(nChildIndex, true);
}

bool AccessibleSelectionBase::isAccessibleChildSelected(sal_Int32 nChildIndex)
{
    checkIndex(nChildIndex);
    return IsChildSelected(nChildIndex);
}

void AccessibleSelectionBase::clearAccessibleSelection()
{
    SelectChild(-1, false);
}

void AccessibleSelectionBase::selectAllAccessibleChildren()
{
    SelectChild(-1, true);
}

sal_Int32 AccessibleSelectionBase::getSelectedAccessibleChildCount()
{
    sal_Int32 nSelected = 0;
    for (sal_Int32 i = 0, n = SelectionContext().getAccessibleChildCount(); i < n; ++i)
        if (IsChildSelected(i))
            ++nSelected;
    return nSelected;
}

orv::Reference<acc::XAccessible>
AccessibleSelectionBase::getSelectedAccessibleChild(sal_Int32 nSelectedChildIndex)
{
    sal_Int32 nSeen = 0;
    for (sal_Int32 i = 0, n = SelectionContext().getAccessibleChildCount(); i < n; ++i)
        if (IsChildSelected(i) && nSeen++ == nSelectedChildIndex)
            return SelectionContext().getAccessibleChild(i);
    throw lang::IndexOutOfBoundsException(
        u"no selected child with index " + OUString::number(nSelectedChildIndex), nullptr);
}

void AccessibleSelectionBase::deselectAccessibleChild(sal_Int32 nChildIndex)
{
    checkIndex(nChildIndex);
    SelectChild(nChildIndex, false);
}
} // namespace accessibility
