// The accessible object of the slide sorter's content window and of its slides: the visible
// slides are its children (LIST_ITEM, named after their pages), the accessibility selection
// is the slide selection, and focus, selection, scrolling and page order changes reach the
// listeners as events.

#pragma once

#include <shapekit/acccontextbase.hxx>

#include <memory>

class QdPage;
class Window;

namespace qd::slidesorter
{
class SlideSorter;
}

namespace accessibility
{
class AccessibleSlideSorterObject;

class AccessibleSlideSorterView : public AccessibleContextBase,
                                  public com::tav::quor::accessibility::XAccessibleComponent,
                                  public com::tav::quor::accessibility::XAccessibleSelection
{
public:
    AccessibleSlideSorterView(qd::slidesorter::SlideSorter& rSlideSorter,
                              const XAccessibleRef& rxParent, ::Window* pContentWindow);
    ~AccessibleSlideSorterView() override;

    /** Tells the listeners; nothing without any. */
    void FireAccessibleEvent(sal_Int16 nEventId, const com::tav::quor::orv::Any& rOldValue,
                             const com::tav::quor::orv::Any& rNewValue);
    /** The object of the visible child at the index, or none. */
    AccessibleSlideSorterObject* GetVisibleChildObject(sal_Int32 nIndex);

    com::tav::quor::orv::Any SAL_CALL
    queryInterface(const com::tav::quor::orv::Type& rType) override;
    void SAL_CALL acquire() noexcept override { AccessibleContextBase::acquire(); }
    void SAL_CALL release() noexcept override { AccessibleContextBase::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> SAL_CALL getTypes() override;

    // XAccessibleContext
    sal_Int32 SAL_CALL getAccessibleChildCount() override;
    XAccessibleRef SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessibleStateSet>
        SAL_CALL getAccessibleStateSet() override;
    // XAccessibleComponent
    bool SAL_CALL containsPoint(const com::tav::quor::awt::Point& rPoint) override;
    XAccessibleRef SAL_CALL getAccessibleAtPoint(const com::tav::quor::awt::Point& rPoint) override;
    com::tav::quor::awt::Rectangle SAL_CALL getBounds() override;
    com::tav::quor::awt::Point SAL_CALL getLocation() override;
    com::tav::quor::awt::Point SAL_CALL getLocationOnScreen() override;
    com::tav::quor::awt::Size SAL_CALL getSize() override;
    void SAL_CALL grabFocus() override;
    sal_Int32 SAL_CALL getForeground() override;
    sal_Int32 SAL_CALL getBackground() override;
    // XAccessibleSelection: the indexes are the slides' page indexes
    void SAL_CALL selectAccessibleChild(sal_Int32 nChildIndex) override;
    bool SAL_CALL isAccessibleChildSelected(sal_Int32 nChildIndex) override;
    void SAL_CALL clearAccessibleSelection() override;
    void SAL_CALL selectAllAccessibleChildren() override;
    sal_Int32 SAL_CALL getSelectedAccessibleChildCount() override;
    XAccessibleRef SAL_CALL getSelectedAccessibleChild(sal_Int32 nSelectedChildIndex) override;
    void SAL_CALL deselectAccessibleChild(sal_Int32 nChildIndex) override;
    // XServiceInfo
    rtl::OUString SAL_CALL getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    class Implementation;

protected:
    void disposing() override;
    rtl::OUString CreateAccessibleName() override;
    rtl::OUString CreateAccessibleDescription() override;

private:
    // The slide object of a page index; a bad index is an IndexOutOfBoundsException.
    AccessibleSlideSorterObject& slideObject(sal_Int32 nPageIndex);

    std::unique_ptr<Implementation> mpImpl;
    qd::slidesorter::SlideSorter& mrSlideSorter;
    ::Window* mpContentWindow;
};

class AccessibleSlideSorterObject : public AccessibleContextBase, public AccessibleComponentBase
{
public:
    AccessibleSlideSorterObject(const XAccessibleRef& rxParent,
                                qd::slidesorter::SlideSorter& rSlideSorter, sal_uInt16 nPageIndex);
    ~AccessibleSlideSorterObject() override;

    ::QdPage* GetPage() const;
    sal_uInt16 GetPageIndex() const { return mnPageIndex; }
    void FireAccessibleEvent(sal_Int16 nEventId, const com::tav::quor::orv::Any& rOldValue,
                             const com::tav::quor::orv::Any& rNewValue);

    com::tav::quor::orv::Any SAL_CALL
    queryInterface(const com::tav::quor::orv::Type& rType) override;
    void SAL_CALL acquire() noexcept override { AccessibleContextBase::acquire(); }
    void SAL_CALL release() noexcept override { AccessibleContextBase::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> SAL_CALL getTypes() override;

    XAccessibleRef SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    // The page's name as it is now: slides are renamed while their objects live.
    rtl::OUString SAL_CALL getAccessibleName() override;
    sal_Int32 SAL_CALL getAccessibleIndexInParent() override;
    com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessibleStateSet>
        SAL_CALL getAccessibleStateSet() override;
    com::tav::quor::lang::Locale SAL_CALL getLocale() override;
    com::tav::quor::awt::Rectangle SAL_CALL getBounds() override;
    com::tav::quor::awt::Point SAL_CALL getLocationOnScreen() override;
    rtl::OUString SAL_CALL getImplementationName() override;

protected:
    rtl::OUString CreateAccessibleDescription() override;

private:
    qd::slidesorter::SlideSorter& mrSlideSorter;
    sal_uInt16 mnPageIndex;
};
} // namespace accessibility
