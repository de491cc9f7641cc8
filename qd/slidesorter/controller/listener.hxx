// Keeps a slide sorter in step with its document and the view shells of its window: page
// list changes, pages changed elsewhere (their previews are rendered again), the view shells'
// complex changes and edit mode switches (the main view shell followed as it is exchanged),
// and, beside the main view, the frame controller's current page and master page mode (the
// controller followed as the frame exchanges it). The document announces a new page order before it
// has updated its lists of slides and notes pages, so the page list is read once the change
// has returned.
#pragma once

#include <slidesorter/controller/slidesortercontroller.hxx>

#include <basetools/link.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <itemstore/brdcst.hxx>
#include <rtl/ref.hxx>

#include <memory>

namespace qd
{
class DrawController;
class ViewShell;
namespace tools
{
class EventMultiplexer;
class EventMultiplexerEvent;
} // namespace tools
} // namespace qd

namespace qd::slidesorter::controller
{
class Listener : public QfxListener
{
public:
    explicit Listener(SlideSorter& rSlideSorter);
    ~Listener() override;
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint) override;
    /** Whether a multi-step change holds the model's post-processing back. */
    bool IsModelChangeLocked() const { return mpModelChangeLock != nullptr; }
    /** The frame controller's current page or master page mode changed. */
    void PropertyChanged(const com::tav::quor::beans::PropertyChangeEvent& rEvent);

private:
    class ControllerListener;

    void ConnectToController();
    void DisconnectFromController();
    /** Listens to the base's main view shell when it is not the sorter's own; to none else. */
    void ListenToMainViewShell();
    /** The sorter follows the controller's master page mode. */
    void UpdateEditMode();
    DECL_LINK(PageOrderChangedHdl, void*);
    DECL_LINK(EventMultiplexerHdl, tools::EventMultiplexerEvent*);

    SlideSorter& mrSlideSorter;
    SlideSorterController& mrController;
    std::shared_ptr<SlideSorterController::ModelChangeLock> mpModelChangeLock;
    /** The posted look at a changed page list, 0 when none waits. */
    sal_uInt32 mnPageOrderEvent = 0;
    /** The main view shell listened to; none while a new one is awaited. */
    ViewShell* mpMainViewShell = nullptr;
    /** A new main view was announced: it is listened to after the next configuration
        update, when it is in place. */
    bool mbMainViewChangePending = false;
    std::shared_ptr<tools::EventMultiplexer> mpEventMultiplexer;
    /** A slide sorter beside the main view follows the frame controller's current page. */
    rtl::Reference<DrawController> mxController;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertyChangeListener>
        mxControllerListener;
};
} // namespace qd::slidesorter::controller
