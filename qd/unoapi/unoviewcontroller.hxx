// The sub-controller of a draw view shell in the center pane: the view-specific half of the
// frame controller (qd::DrawController), which hands it the current page, the selection and
// the view properties with handles 2 to 8. The view shell makes it while it is the main view
// shell of its base; it must be removed from the controller before the shell goes. The
// outline view shell's sub-controller knows only the current page, the slide sorter's only
// the selected slides.
#pragma once

#include <com/tav/quor/beans/XFastPropertySet.hxx>
#include <com/tav/quor/drawing/XDrawSubController.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <shapekit/zoomitem.hxx>

class QdrPage;

namespace qd
{
namespace slidesorter
{
class SlideSorter;
}
class DrawController;
class DrawViewShell;
class OutlineViewShell;
class View;

class QdOrvDrawView
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::drawing::XDrawSubController,
                                           com::tav::quor::view::XSelectionSupplier,
                                           com::tav::quor::beans::XFastPropertySet>
{
public:
    /** The view may be null: the shell shows no drawing view, nothing can be marked. */
    QdOrvDrawView(DrawController& rController, DrawViewShell& rViewShell, View* pView);

    // XDrawView: a page of the shell's document; other pages are ignored
    void setCurrentPage(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xPage) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> getCurrentPage() override;

    // XSelectionSupplier: a shape or a collection of shapes of one page; void deselects all
    bool select(const com::tav::quor::orv::Any& rSelection) override;
    com::tav::quor::orv::Any getSelection() override;
    // the frame controller keeps the listeners
    void addSelectionChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::view::XSelectionChangeListener>& x)
        override;
    void removeSelectionChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::view::XSelectionChangeListener>& x)
        override;

    // XFastPropertySet: the frame controller's handles 2 to 8; others are unknown
    void setFastPropertyValue(sal_Int32 nHandle, const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getFastPropertyValue(sal_Int32 nHandle) override;

private:
    void SetMasterPageMode(bool bMasterPageMode);
    void SwitchToPage(QdrPage& rPage);
    void executeZoom(QvxZoomType eKind, sal_uInt16 nPercent);

    DrawController& mrController;
    DrawViewShell& mrViewShell;
    View* mpView;
};

class QdOrvOutlineView
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::drawing::XDrawSubController,
                                           com::tav::quor::view::XSelectionSupplier,
                                           com::tav::quor::beans::XFastPropertySet>
{
public:
    explicit QdOrvOutlineView(OutlineViewShell& rViewShell);

    // XDrawView: a page of the shell's document becomes the outline's current page
    void setCurrentPage(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xPage) override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> getCurrentPage() override;

    // XSelectionSupplier: the outline offers no shapes to select
    bool select(const com::tav::quor::orv::Any&) override { return false; }
    com::tav::quor::orv::Any getSelection() override { return {}; }
    void addSelectionChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::view::XSelectionChangeListener>&)
        override
    {
    }
    void removeSelectionChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::view::XSelectionChangeListener>&)
        override
    {
    }

    // XFastPropertySet: only the current page; other handles are unknown
    void setFastPropertyValue(sal_Int32 nHandle, const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getFastPropertyValue(sal_Int32 nHandle) override;

private:
    OutlineViewShell& mrViewShell;
};

class QdOrvSlideView
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::drawing::XDrawSubController,
                                           com::tav::quor::view::XSelectionSupplier,
                                           com::tav::quor::beans::XFastPropertySet>
{
public:
    explicit QdOrvSlideView(slidesorter::SlideSorter& rSlideSorter);

    // XDrawView: the slide sorter has no current page of its own here
    void setCurrentPage(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>&) override
    {
    }
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> getCurrentPage() override
    {
        return {};
    }

    // XSelectionSupplier: a sequence of slides, named by their numbers; anything else
    // deselects all
    bool select(const com::tav::quor::orv::Any& rSelection) override;
    com::tav::quor::orv::Any getSelection() override;
    void addSelectionChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::view::XSelectionChangeListener>&)
        override
    {
    }
    void removeSelectionChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::view::XSelectionChangeListener>&)
        override
    {
    }

    // XFastPropertySet: every handle is unknown
    void setFastPropertyValue(sal_Int32 nHandle, const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getFastPropertyValue(sal_Int32 nHandle) override;

private:
    slidesorter::SlideSorter& mrSlideSorter;
};
} // namespace qd
