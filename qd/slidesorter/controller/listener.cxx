// The slide sorter's listener: the document's and the view shells' hints, and the frame
// controller's current page and master mode followed.

#include <slidesorter/controller/listener.hxx>

#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>

#include <slidesorter/controller/currentslidemanager.hxx>
#include <slidesorter/controller/selectionmanager.hxx>

#include <controller/drawcontroller.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellhint.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdobj.hxx>

namespace qd::slidesorter::controller
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;

namespace
{
// Keeps the slide sorter's controller in step with three sources: hints from the document and the
// main view shell arrive in Notify, window events in EventMultiplexerHdl, and the frame
// controller's property changes in PropertyChanged. Changes to single pages are passed on at once,
// while a new page order is read later through one posted user event. PropertyChanged runs that
// waiting event early when a page number has to be matched against the list. The frame controller
// is followed only while the sorter's own view shell is not the main one. The destructor undoes
// each registration, since the links and the controller's listener lead back to this object.
constexpr char16_t CURRENT_PAGE[] = u"CurrentPage";
constexpr char16_t IS_MASTER_PAGE_MODE[] = u"IsMasterPageMode";
} // namespace

/** The component face the frame controller's property events need; it forgets its listener
    once that goes. */
class Listener::ControllerListener : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    explicit ControllerListener(Listener& rListener) : mpListener(&rListener) {}
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        // The controller shares ownership of this object and may still hold it after the Listener
        // has gone. After Forget a late event ends here instead of reaching a destroyed Listener.
        if (mpListener)
            mpListener->PropertyChanged(rEvent);
    }
    // Disposal releases nothing here: the Listener keeps its references until
    // DisconnectFromController runs, which copes with a controller already disposed.
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    void Forget() { mpListener = nullptr; }

private:
    // Not owned. Forget must clear it before the Listener dies, because nothing else tells this
    // object.
    Listener* mpListener;
};

// Everything followed is optional: without a document, base or multiplexer that part is left out
// and the rest still works.
Listener::Listener(SlideSorter& rSlideSorter)
    : mrSlideSorter(rSlideSorter), mrController(rSlideSorter.GetController())
{
    if (QdDrawDocument* pDocument = mrSlideSorter.GetModel().GetDocument())
        StartListening(*pDocument);
    ViewShell* pOwnShell = mrSlideSorter.GetViewShell();
    ListenToMainViewShell();
    // A sorter that is itself the main view does not follow the controller. The same test is
    // repeated when a controller is attached later.
    if (!pOwnShell || !pOwnShell->IsMainViewShell())
        ConnectToController();
    if (ViewShellBase* pBase = mrSlideSorter.GetViewShellBase())
        if ((mpEventMultiplexer = pBase->GetEventMultiplexer()))
            mpEventMultiplexer->AddEventListener(
                LINK(this, Listener, EventMultiplexerHdl),
                tools::EventMultiplexerEvent::EventMainViewRemoved |
                    tools::EventMultiplexerEvent::EventMainViewAdded |
                    tools::EventMultiplexerEvent::EventControllerAttached |
                    tools::EventMultiplexerEvent::EventControllerDetached |
                    tools::EventMultiplexerEvent::EventConfigurationUpdated);
}

// Can be called again at any time: the old shell is let go before the new one is looked up, so at
// most one main view shell is listened to. Without a base or a main view, none is.
void Listener::ListenToMainViewShell()
{
    if (mpMainViewShell)
        EndListening(*mpMainViewShell);
    mpMainViewShell = nullptr;
    ViewShellBase* pBase = mrSlideSorter.GetViewShellBase();
    const std::shared_ptr<ViewShell> pMain = pBase ? pBase->GetMainViewShell() : nullptr;
    // The sorter's own shell is left out even when it is the main one. The shared pointer is
    // local, so the raw pointer kept below does not hold the shell alive and has to be cleared
    // when the main view is removed.
    if (pMain && pMain.get() != mrSlideSorter.GetViewShell())
    {
        mpMainViewShell = pMain.get();
        StartListening(*mpMainViewShell);
    }
}

void Listener::UpdateEditMode()
{
    // This default stands when there is no controller, when it lacks the property, or when the
    // value is not a boolean, since a failed extraction leaves the variable as it was. Each of
    // these cases ends in slide mode.
    bool bMasterPageMode = false;
    if (mxController.is())
    {
        try
        {
            mxController->getPropertyValue(IS_MASTER_PAGE_MODE) >>= bMasterPageMode;
        }
        catch (const beans::UnknownPropertyException&)
        {
            // a controller without the mode shows slides
            cppo::logDroppedException();
        }
    }
    mrController.ChangeEditMode(bMasterPageMode);
}

IMPL_LINK(Listener, EventMultiplexerHdl, tools::EventMultiplexerEvent*, pEvent)
{
    if (!pEvent)
        return 0;
    switch (pEvent->meEventId)
    {
    case tools::EventMultiplexerEvent::EventMainViewRemoved:
        // The shell goes: its hints are no longer the sorter's to follow.
        if (mpMainViewShell)
            EndListening(*mpMainViewShell);
        mpMainViewShell = nullptr;
        break;
    case tools::EventMultiplexerEvent::EventMainViewAdded:
        // Only noted here; ConfigurationUpdated does the work. Configuration updates with no main
        // view announced before them leave the listening as it is.
        mbMainViewChangePending = true;
        break;
    case tools::EventMultiplexerEvent::EventConfigurationUpdated:
        if (mbMainViewChangePending)
        {
            mbMainViewChangePending = false;
            ListenToMainViewShell();
        }
        break;
    case tools::EventMultiplexerEvent::EventControllerAttached:
    {
        ViewShell* pOwnShell = mrSlideSorter.GetViewShell();
        // The old controller must be released first: ConnectToController overwrites both
        // references, and the previous listener could then no longer be removed or told to forget
        // this object.
        DisconnectFromController();
        if (!pOwnShell || !pOwnShell->IsMainViewShell())
            ConnectToController();
        // The new controller reports only later changes, so its present state is fetched here:
        // first the pages are updated, then the master page mode is read.
        mrController.GetSelectionTracker().UpdateAllPages();
        UpdateEditMode();
        break;
    }
    case tools::EventMultiplexerEvent::EventControllerDetached:
        DisconnectFromController();
        break;
    default:
        break;
    }
    return 0;
}

// Sets the controller and its listener together, so a set mxController implies a set
// mxControllerListener. DisconnectFromController relies on that.
void Listener::ConnectToController()
{
    ViewShellBase* pBase = mrSlideSorter.GetViewShellBase();
    DrawController* pController = pBase ? pBase->GetDrawController() : nullptr;
    if (!pController)
        return;
    mxController = pController;
    mxControllerListener = new ControllerListener(*this);
    for (const char16_t* pName : {CURRENT_PAGE, IS_MASTER_PAGE_MODE})
    {
        // The try stands inside the loop so that a controller lacking one property is still
        // listened to for the other.
        try
        {
            mxController->addPropertyChangeListener(pName, mxControllerListener);
        }
        catch (const beans::UnknownPropertyException&)
        {
            // a controller without the property has nothing of it to report
            cppo::logDroppedException();
        }
    }
}

void Listener::DisconnectFromController()
{
    if (!mxController.is())
        return;
    // Done before the removal, so that this object is out of reach even if removing the listener
    // fails. The cast holds because ConnectToController is the only place that sets the reference,
    // and it stores a ControllerListener.
    static_cast<ControllerListener*>(mxControllerListener.get())->Forget();
    for (const char16_t* pName : {CURRENT_PAGE, IS_MASTER_PAGE_MODE})
    {
        try
        {
            mxController->removePropertyChangeListener(pName, mxControllerListener);
        }
        catch (const orv::Exception&)
        {
            // a disposed controller has dropped its listeners already
            cppo::logDroppedException();
        }
    }
    mxController.clear();
    mxControllerListener.clear();
}

// The new current page names its slide by its 1-based number.
void Listener::PropertyChanged(const beans::PropertyChangeEvent& rEvent)
{
    // The value is the page object itself, not its number. A value that is empty or has no
    // property set is ignored, and the selection stays as it was.
    if (rEvent.PropertyName == CURRENT_PAGE)
    {
        const orv::Reference<beans::XPropertySet> xPage(rEvent.NewValue, orv::QUERY);
        if (!xPage.is())
            return;
        sal_Int32 nNumber = 0;
        try
        {
            xPage->getPropertyValue(u"Number") >>= nNumber;
        }
        catch (const beans::UnknownPropertyException&)
        {
            return; // a page without a number is no slide
        }
        catch (const com::tav::quor::lang::DisposedException&)
        {
            return; // a page removed meanwhile
        }
        // A page just inserted or moved: the pages are read anew first, or the number would
        // name the slide that stood there before.
        if (mnPageOrderEvent)
        {
            // The posted event is withdrawn and its handler called directly, so the page list is
            // read now and not a second time later. The handler also resets the id.
            Application::RemoveUserEvent(mnPageOrderEvent);
            PageOrderChangedHdl(nullptr);
        }
        SlideSelectionTracker& rTracker = mrController.GetSelectionTracker();
        rTracker.UpdateAllPages();
        // Page numbers start at 1 and the sorter's indices at 0: number 3 selects index 2. The
        // current slide manager gets the same index, after the selection is set.
        rTracker.SelectPage(int(nNumber - 1));
        mrController.GetCurrentSlideManager()->CurrentSlideHasChanged(int(nNumber - 1));
    }
    else if (rEvent.PropertyName == IS_MASTER_PAGE_MODE)
    {
        bool bMasterPageMode = false;
        rEvent.NewValue >>= bMasterPageMode;
        mrController.ChangeEditMode(bMasterPageMode);
    }
}

Listener::~Listener()
{
    if (mpEventMultiplexer)
        mpEventMultiplexer->RemoveEventListener(LINK(this, Listener, EventMultiplexerHdl));
    DisconnectFromController();
    EndListeningAll();
    // A user event still waiting would call PageOrderChangedHdl on a destroyed object.
    if (mnPageOrderEvent)
        Application::RemoveUserEvent(mnPageOrderEvent);
}

IMPL_LINK_NOARG(Listener, PageOrderChangedHdl)
{
    // Cleared before the model is handled, so that a page order hint arriving during that work can
    // post a new event. With 2 standard masters and 1 notes master the model is left alone, and
    // the next page order hint posts another look.
    mnPageOrderEvent = 0;
    QdDrawDocument* pDocument = mrSlideSorter.GetModel().GetDocument();
    // A master pair still missing its notes master is no settled state.
    if (pDocument &&
        pDocument->GetMasterQdPageCount(PK_STANDARD) == pDocument->GetMasterQdPageCount(PK_NOTES))
        mrController.HandleModelChange();
    return 0;
}

void Listener::Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint)
{
    if (const auto* pHint = dynamic_cast<const QdrHint*>(&rHint))
    {
        QdDrawDocument* pDocument = dynamic_cast<QdDrawDocument*>(&rBroadcaster);
        // Drawing hints count only when the document itself sends them.
        if (!pDocument)
            return;
        switch (pHint->GetKind())
        {
        case HINT_PAGEORDERCHG:
            // A page that left the document may be deleted right after this hint: the
            // selection must not name it until the page list is read anew.
            if (const auto* pRemoved = dynamic_cast<const QdPage*>(pHint->GetPage());
                pRemoved && !pRemoved->IsInserted())
                mrController.GetSelectionManager()->GetSelectionTracker().ForgetPage(pRemoved);
            // Several hints in a row share one event: inserting five pages before the event runs
            // leads to one reading of the list, not five.
            if (!mnPageOrderEvent)
                mnPageOrderEvent =
                    Application::PostUserEvent(LINK(this, Listener, PageOrderChangedHdl));
            break;
        case HINT_OBJCHG:
        case HINT_OBJINSERTED:
        case HINT_OBJREMOVED:
        {
            const QdrPage* pPage = pHint->GetPage();
            // A hint may name only the object; its page is then taken from there. An object on no
            // page, or a page that is no QdPage, changes nothing.
            if (!pPage && pHint->GetObject())
                pPage = pHint->GetObject()->GetPage();
            if (const auto* pQdPage = dynamic_cast<const QdPage*>(pPage))
                mrController.HandlePageChange(pQdPage);
            break;
        }
        default:
            break;
        }
        return;
    }
    const auto* pHint = dynamic_cast<const ViewShellHint*>(&rHint);
    if (!pHint)
        return;
    switch (pHint->GetHintId())
    {
    case ViewShellHint::HINT_PAGE_RESIZE_START:
    case ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_START:
        // The new lock is built before the assignment releases an older one, so two starts in a
        // row overlap. Starts are not counted: one end hint releases the lock.
        mpModelChangeLock = std::make_shared<SlideSorterController::ModelChangeLock>(mrController);
        break;
    case ViewShellHint::HINT_PAGE_RESIZE_END:
    case ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_END:
        mpModelChangeLock.reset();
        break;
    case ViewShellHint::HINT_CHANGE_EDIT_MODE_START:
        mrController.PrepareEditModeChange();
        break;
    case ViewShellHint::HINT_CHANGE_EDIT_MODE_END:
        mrController.FinishEditModeChange();
        break;
    }
}
} // namespace qd::slidesorter::controller
