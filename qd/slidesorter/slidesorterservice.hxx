// The slide sorter as a component: the drawing framework hands it a resource id, the frame
// controller and a parent window (a task pane, for example), and it puts a slide sorter into
// that window, laid out anew whenever the window changes its size.
#pragma once

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/awt/XWindowListener.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/drawing/XSlideSorterBase.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/drawing/framework/XView.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>

namespace qd::slidesorter
{
class SlideSorter;

class SlideSorterService
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<
          com::tav::quor::drawing::XSlideSorterBase, com::tav::quor::drawing::framework::XView,
          com::tav::quor::lang::XInitialization, com::tav::quor::awt::XWindowListener>
{
public:
    SlideSorterService();
    ~SlideSorterService() override;
    void disposing() override;

    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

    /** The resource id, the frame controller and the parent window. */
    void
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArguments) override;

    // XResource
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>
    getResourceId() override;
    bool isAnchorOnly() override;

    // XDrawView: the slide sorter's current slide
    void setCurrentPage(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& rxPage) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> getCurrentPage() override;

    // XSlideSorterBase
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>
    getDocumentSlides() override;
    void setDocumentSlides(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& rxSlides)
        override;
    bool getIsHighlightCurrentSlide() override;
    void setIsHighlightCurrentSlide(bool bValue) override;
    bool getIsShowSelection() override;
    void setIsShowSelection(bool bValue) override;
    bool getIsShowFocus() override;
    void setIsShowFocus(bool bValue) override;
    bool getIsCenterSelection() override;
    void setIsCenterSelection(bool bValue) override;
    bool getIsSuspendPreviewUpdatesDuringFullScreenPresentation() override;
    void setIsSuspendPreviewUpdatesDuringFullScreenPresentation(bool bValue) override;
    bool getIsOrientationVertical() override;
    void setIsOrientationVertical(bool bValue) override;
    bool getIsSmoothScrolling() override;
    void setIsSmoothScrolling(bool bValue) override;
    sal_Int32 getBackgroundColor() override;
    void setBackgroundColor(sal_Int32 nColor) override;
    sal_Int32 getTextColor() override;
    void setTextColor(sal_Int32 nColor) override;
    sal_Int32 getSelectionColor() override;
    void setSelectionColor(sal_Int32 nColor) override;
    sal_Int32 getHighlightColor() override;
    void setHighlightColor(sal_Int32 nColor) override;
    bool getIsUIReadOnly() override;
    void setIsUIReadOnly(bool bValue) override;

    // XWindowListener
    void windowResized(const com::tav::quor::awt::WindowEvent& rEvent) override;
    void windowMoved(const com::tav::quor::awt::WindowEvent& rEvent) override;
    void windowShown(const com::tav::quor::lang::EventObject& rEvent) override;
    void windowHidden(const com::tav::quor::lang::EventObject& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

    /** Null before initialize and when it made none. */
    SlideSorter* GetSlideSorter() const { return mpSlideSorter.get(); }

private:
    void Resize();
    void ThrowIfDisposed();
    /** The slide sorter when it is there and valid. */
    SlideSorter* Valid();

    std::shared_ptr<SlideSorter> mpSlideSorter;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId> mxResourceId;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> mxParentWindow;
};

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> SlideSorterService_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rxContext);
} // namespace qd::slidesorter
