// The accessible object of the outline view's content window: its children are the outline's
// paragraphs, built by the drawing layer's text helper from an edit source over the outline
// view's outliner and the outliner view of this window.

#pragma once

#include <view/accdocviewbase.hxx>

#include <itemstore/brdcst.hxx>
#include <shapekit/acctexthelper.hxx>
#include <shapekit/editengineforwarder.hxx>
#include <shapekit/editsource.hxx>

class Outliner;
class OutlinerView;

namespace qd
{
class OutlineView;
}

namespace accessibility
{
/** The edit source of the outline view: valid while its outliner view belongs to the outline
    view's window and the drawing model was not cleared; it is its own view forwarder and
    broadcasts the outliner's notifications as hints. */
class AccessibleOutlineEditSource : public QvxEditSource,
                                    public QvxViewForwarder,
                                    public QfxBroadcaster,
                                    public QfxListener
{
public:
    AccessibleOutlineEditSource(::Outliner& rOutliner, qd::OutlineView& rView,
                                OutlinerView& rOutlinerView, ::Window& rWindow);
    ~AccessibleOutlineEditSource() override;

    std::unique_ptr<QvxEditSource> Clone() const override { return nullptr; }
    QvxTextForwarder* GetTextForwarder() override;
    QvxViewForwarder* GetViewForwarder() override;
    QvxEditViewForwarder* GetEditViewForwarder(bool bCreate = false) override;
    void UpdateData() override {}
    QfxBroadcaster& GetBroadcaster() const override;

    bool IsValid() const override;
    Rectangle GetVisArea() const override;
    Point LogicToPixel(const Point& rPoint, const MapMode& rMapMode) const override;
    Point PixelToLogic(const Point& rPoint, const MapMode& rMapMode) const override;

private:
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;
    static long LinkStubOutlinerNotify(void* pThis, void* pNotify);
    void releaseOutliner();

    qd::OutlineView& mrView;
    ::Window& mrWindow;
    ::Outliner* mpOutliner;
    OutlinerView* mpOutlinerView;
    QvxOutlinerForwarder maTextForwarder;
    QvxDrawOutlinerViewForwarder maEditViewForwarder;
};

class AccessibleOutlineView : public AccessibleDocumentViewBase
{
public:
    AccessibleOutlineView(
        qd::Window* pContentWindow, qd::ViewShell* pViewShell,
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController,
        const XAccessibleRef& rxParent);
    ~AccessibleOutlineView() override;

    void Init() override;

    sal_Int32 SAL_CALL getAccessibleChildCount() override;
    XAccessibleRef SAL_CALL getAccessibleChild(sal_Int32 nIndex) override;
    void SAL_CALL
    addEventListener(const com::tav::quor::orv::Reference<
                     com::tav::quor::accessibility::XAccessibleEventListener>& rxListener) override;
    void SAL_CALL removeEventListener(
        const com::tav::quor::orv::Reference<
            com::tav::quor::accessibility::XAccessibleEventListener>& rxListener) override;
    using AccessibleDocumentViewBase::addEventListener;
    using AccessibleDocumentViewBase::removeEventListener;
    rtl::OUString SAL_CALL getImplementationName() override;
    void SAL_CALL propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent) override;
    void ViewForwarderChanged(ChangeType eKind,
                              const IAccessibleViewForwarder* pForwarder) override;

protected:
    void disposing() override;
    rtl::OUString CreateAccessibleName() override;
    rtl::OUString CreateAccessibleDescription() override;
    void OnFocusGained() override;
    void OnFocusLost() override;

private:
    AccessibleTextHelper maTextHelper;
};
} // namespace accessibility
