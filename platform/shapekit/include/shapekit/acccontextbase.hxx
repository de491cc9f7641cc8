// The bases of the drawing layer's accessible objects: a context with its own mutex, states,
// listeners and events; the component operations with neutral answers; and the selection
// interface over two hooks of the object that offers it.

#pragma once

#include <cppo/compbase.hxx>
#include <osl/mutex.hxx>
#include <orv/Reference.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <com/tav/quor/accessibility/XAccessibleComponent.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventBroadcaster.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventListener.hxx>
#include <com/tav/quor/accessibility/XAccessibleSelection.hxx>
#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

#include <vector>

namespace utl
{
class AccessibleStateSetHelper;
}

namespace accessibility
{
using AccessibleContextBaseHelper = cppo::WeakComponentImplHelper<
    com::tav::quor::accessibility::XAccessible, com::tav::quor::accessibility::XAccessibleContext,
    com::tav::quor::accessibility::XAccessibleEventBroadcaster, com::tav::quor::lang::XServiceInfo>;

/** The object's own mutex, made before the component helper that guards with it. */
struct AccessibleMutexOwner
{
    osl::Mutex maMutex;
};

/** An accessible object that is its own context. Its name and description are made on first
    request (CreateAccessibleName/Description) unless set; its live state set changes through
    SetState/ResetState, which tell the listeners. Once disposed the checked operations throw
    the component model's disposed error and the state set holds DEFUNC only. */
class AccessibleContextBase : protected AccessibleMutexOwner, public AccessibleContextBaseHelper
{
public:
    using XAccessibleRef =
        com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>;

    AccessibleContextBase(const XAccessibleRef& rxParent, sal_Int16 nRole);
    ~AccessibleContextBase() override;

    /** Adds the state and fires STATE_CHANGED when it was not set; true when it changed. */
    virtual bool SetState(sal_Int16 nState);
    virtual bool ResetState(sal_Int16 nState);
    bool GetState(sal_Int16 nState);

    void SetAccessibleName(const rtl::OUString& rName);
    void SetAccessibleDescription(const rtl::OUString& rDescription);

    /** Tells the listeners (outside the object's mutex); nothing without listeners. */
    void CommitChange(sal_Int16 nEventId, const com::tav::quor::orv::Any& rNewValue,
                      const com::tav::quor::orv::Any& rOldValue);

    // XAccessible
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessibleContext>
        SAL_CALL getAccessibleContext() override;
    // XAccessibleContext
    sal_Int32 SAL_CALL getAccessibleChildCount() override;
    XAccessibleRef SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    XAccessibleRef SAL_CALL getAccessibleParent() override;
    sal_Int32 SAL_CALL getAccessibleIndexInParent() override;
    sal_Int16 SAL_CALL getAccessibleRole() override;
    rtl::OUString SAL_CALL getAccessibleDescription() override;
    rtl::OUString SAL_CALL getAccessibleName() override;
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessibleRelationSet>
        SAL_CALL getAccessibleRelationSet() override;
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessibleStateSet>
        SAL_CALL getAccessibleStateSet() override;
    com::tav::quor::lang::Locale SAL_CALL getLocale() override;
    // XAccessibleEventBroadcaster: a listener added to a disposed object hears disposing at once
    void SAL_CALL
    addEventListener(const com::tav::quor::orv::Reference<
                     com::tav::quor::accessibility::XAccessibleEventListener>& rxListener) override;
    void SAL_CALL removeEventListener(
        const com::tav::quor::orv::Reference<
            com::tav::quor::accessibility::XAccessibleEventListener>& rxListener) override;
    using AccessibleContextBaseHelper::addEventListener;
    using AccessibleContextBaseHelper::removeEventListener;
    // XServiceInfo
    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    bool IsDisposed() const { return rBHelper.bDisposed || rBHelper.bInDispose; }
    /** The disposed error when the object is disposed or being disposed. */
    void ThrowIfDisposed();

protected:
    void disposing() override;
    virtual rtl::OUString CreateAccessibleName();
    virtual rtl::OUString CreateAccessibleDescription();
    XAccessibleRef GetParent() const { return mxParent; }
    void SetParent(const XAccessibleRef& rxParent) { mxParent = rxParent; }

private:
    XAccessibleRef mxParent;
    sal_Int16 mnRole;
    rtl::Reference<utl::AccessibleStateSetHelper> mxStateSet;
    rtl::OUString maName;
    bool mbNameSet = false;
    rtl::OUString maDescription;
    bool mbDescriptionSet = false;
    std::vector<
        com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessibleEventListener>>
        maListeners;
};

/** The component operations an object without a place of its own answers: empty bounds, no
    child at any point, black on white. Derived objects override what they know. */
class AccessibleComponentBase : public com::tav::quor::accessibility::XAccessibleComponent
{
public:
    bool SAL_CALL containsPoint(const com::tav::quor::awt::Point& rPoint) override;
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>
        SAL_CALL getAccessibleAtPoint(const com::tav::quor::awt::Point& rPoint) override;
    com::tav::quor::awt::Rectangle SAL_CALL getBounds() override;
    com::tav::quor::awt::Point SAL_CALL getLocation() override;
    com::tav::quor::awt::Point SAL_CALL getLocationOnScreen() override;
    com::tav::quor::awt::Size SAL_CALL getSize() override;
    void SAL_CALL grabFocus() override {}
    sal_Int32 SAL_CALL getForeground() override { return 0x000000; }
    sal_Int32 SAL_CALL getBackground() override { return 0xFFFFFF; }

protected:
    ~AccessibleComponentBase() = default;
};

/** XAccessibleSelection over two hooks: whether a child is selected and (de)selecting one, the
    index -1 standing for all children. The children are those of the context the object
    names. */
class AccessibleSelectionBase : public com::tav::quor::accessibility::XAccessibleSelection
{
public:
    void SAL_CALL selectAccessibleChild(sal_Int32 nChildIndex) override;
    bool SAL_CALL isAccessibleChildSelected(sal_Int32 nChildIndex) override;
    void SAL_CALL clearAccessibleSelection() override;
    void SAL_CALL selectAllAccessibleChildren() override;
    sal_Int32 SAL_CALL getSelectedAccessibleChildCount() override;
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>
        SAL_CALL getSelectedAccessibleChild(sal_Int32 nSelectedChildIndex) override;
    void SAL_CALL deselectAccessibleChild(sal_Int32 nChildIndex) override;

protected:
    ~AccessibleSelectionBase() = default;
    virtual com::tav::quor::accessibility::XAccessibleContext& SelectionContext() = 0;
    virtual bool IsChildSelected(sal_Int32 nIndex) = 0;
    virtual void SelectChild(sal_Int32 nIndex, bool bSelect) = 0;

private:
    void checkIndex(sal_Int32 nIndex);
};
} // namespace accessibility
