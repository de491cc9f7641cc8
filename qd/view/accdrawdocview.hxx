// The accessible object of the drawing, slide, notes and handout views' content window: the
// shapes of the current page in z-order after one page shape, following page switches,
// scrolling and zoom, focus and the controller's shape selection.

#pragma once

#include <view/accdocviewbase.hxx>

#include <shapekit/accshape.hxx>

#include <memory>

namespace accessibility
{
class AccessiblePageShape;

class AccessibleDrawDocumentView : public AccessibleDocumentViewBase
{
public:
    AccessibleDrawDocumentView(
        qd::Window* pContentWindow, qd::ViewShell* pViewShell,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController,
        const XAccessibleRef& rxParent);
    ~AccessibleDrawDocumentView() override;

    void Init() override;

    sal_Int32 SAL_CALL getAccessibleChildCount() override;
    XAccessibleRef SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    rtl::OUString SAL_CALL getImplementationName() override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;
    void SAL_CALL propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent) override;
    void SAL_CALL disposing(const com::tav::quor::lang::EventObject& rEvent) override;
    void ViewForwarderChanged(ChangeType eKind,
                              const IAccessibleViewForwarder* pForwarder) override;

protected:
    void disposing() override;
    rtl::OUString CreateAccessibleName() override;
    rtl::OUString CreateAccessibleDescription() override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void DisconnectListeners() override;
    bool IsChildSelected(sal_Int32 nIndex) override;
    void SelectChild(sal_Int32 nIndex, bool bSelect) override;

private:
    rtl::Reference<AccessiblePageShape> CreatePageShape();
    /** Replaces the children when the controller shows another page than they stand for. */
    void FollowCurrentPage();
    // The row of the name table that the controller's services choose; -1 without any.
    int controllerKind();

    std::unique_ptr<ChildrenManager> mpChildrenManager;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxShownPage;
};
} // namespace accessibility
