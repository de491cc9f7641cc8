// The scanner's state machine over SANE, and the coordinator of its one job at a time.
#include "twain.hxx"

#include "scannermanager.hxx"

#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XFramesSupplier.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/util/CloseVetoException.hxx>
#include <com/tav/quor/util/XCloseable.hxx>
#include <cppo/exception.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <office/context.hxx>
#include <rtl/ustring.hxx>

#include <chrono>
#include <cstdio>
#include <memory>

namespace twainscan
{
namespace
{
// Runs a scan job as a chain of events on the user-interface thread, with the slow helper calls on
// a worker thread. A transfer goes from startTransfer through the set-up worker, setUpEnded,
// enableSource and the scan worker to sourceEvent and transferImage; a worker posts an event as
// its last act, and its results are read after the join. From wherever the climb stops, stepBack
// undoes one state per event down to NOT_LOADED, then notifies the coordinator, which lets the job
// go and tells the listener. A source choice takes the same way down, but waits for the set-up in
// place.
constexpr char NO_SCANNER[] = "There is no scanner.";
} // namespace

// m_xManager is a counted reference beside the plain one, so the manager outlives the job even if
// the caller lets go of it while steps are still posted.
ImpTwain::ImpTwain(ScannerManager& rManager, TwainCoordinator& rCoordinator)
    : m_rManager(rManager), m_xManager(&rManager), m_rCoordinator(rCoordinator)
{
}

ImpTwain::~ImpTwain()
{
    // Destroying a std::thread that is still joinable ends the process, so a running worker is
    // waited for first.
    if (m_aScan.joinable())
        m_aScan.join();
    // Covers a job that is destroyed before the step out of LOADED has released the guard.
    if (m_xCloseGuard.is())
        m_xCloseGuard->endGuard();
}

// Walks from the desktop to the active frame, its controller and its model. A missing link leaves
// m_xDocument empty, which endGuard takes as nothing to do.
void ScanCloseGuard::guard()
{
    namespace frame = com::tav::quor::frame;
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        if (!xContext.is())
            return;
        const orv::Reference<frame::XFramesSupplier> xDesktop(
            xContext->getServiceManager()->createInstanceWithContext(u"com.tav.quor.frame.Desktop",
                                                                     xContext),
            orv::QUERY);
        const orv::Reference<frame::XFrame> xFrame =
            xDesktop.is() ? xDesktop->getActiveFrame() : nullptr;
        const orv::Reference<frame::XController> xController =
            xFrame.is() ? xFrame->getController() : nullptr;
        m_xDocument.set(xController.is() ? xController->getModel() : nullptr, orv::QUERY);
        if (m_xDocument.is())
            m_xDocument->addCloseListener(this);
    }
    catch (const orv::Exception&)
    {
        // Without a document in front there is nothing to keep open.
        cppo::logDroppedException();
        m_xDocument.clear();
    }
}

void ScanCloseGuard::endGuard()
{
    // The member is emptied before any call out, so a second endGuard, or a disposing that arrives
    // during the close, finds nothing left to act on.
    const orv::Reference<com::tav::quor::util::XCloseBroadcaster> xDocument = m_xDocument;
    m_xDocument.clear();
    if (!xDocument.is())
        return;
    try
    {
        // The listener has to go first, since queryClosing would veto the guard's own close.
        xDocument->removeCloseListener(this);
        // close(true) hands the ownership on in turn: whoever vetoes this close takes over closing
        // the document, and the veto itself ends in the catch below.
        if (m_bCloseAtEnd)
            if (const orv::Reference<com::tav::quor::util::XCloseable> xClose(xDocument,
                                                                              orv::QUERY);
                xClose.is())
                xClose->close(true);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
}

void ScanCloseGuard::queryClosing(const com::tav::quor::lang::EventObject&, bool bGetsOwnership)
{
    // Ownership sticks once it was handed over: a close with it followed by one without it still
    // closes the document at the end.
    m_bCloseAtEnd = m_bCloseAtEnd || bGetsOwnership;
    throw com::tav::quor::util::CloseVetoException(u"a scan is running into the document",
                                                   static_cast<cppo::OWeakObject*>(this));
}

void ScanCloseGuard::disposing(const com::tav::quor::lang::EventObject&)
{
    // A disposed document must not be called again; without the reference endGuard neither removes
    // the listener nor closes.
    m_xDocument.clear();
}

void ImpTwain::startSetUp()
{
    // Whatever the helper takes (a backend that hangs: the bound), the loop goes on meanwhile.
    m_aScan = std::thread(
        [this]
        {
            // m_bSetUp and m_aSetUpError are written here without a lock. That works because the
            // user-interface thread reads them only after it has joined this thread.
            m_bSetUp = m_aSource.setUp(m_aSetUpError);
            Application::PostUserEvent(Link(this, &ImpTwain::LinkStubSetUpEnded));
        });
}

long ImpTwain::LinkStubSetUpEnded(void* pThis, void*)
{
    static_cast<ImpTwain*>(pThis)->setUpEnded();
    return 0;
}

void ImpTwain::setUpEnded()
{
    // The join makes the worker's results visible and frees m_aScan for enableSource: assigning to
    // a std::thread that is still joinable would end the process.
    if (m_aScan.joinable())
        m_aScan.join();
    if (m_bSetUpEnded)
        return; // a source choice whose loop ended early took the result itself
    m_bSetUpEnded = true;
    // A source choice goes on in selectSource, whose waiting loop is released by the flag just
    // set.
    if (!m_bTransfer)
        return;
    openManager();
    if (m_eState == TwainState::MANAGER_OPEN)
        openSource();
    else
        m_eFailure = Failure::FAILED;
    if (m_eState == TwainState::SOURCE_OPEN && enableSource())
        return;
    // Whatever stopped the climb, the job goes down from the state it had reached and reports QUIT
    // at the bottom.
    postStepBack(TwainEvent::QUIT);
}

void ImpTwain::openManager()
{
    if (m_eState != TwainState::NOT_LOADED)
        return;
    // The source manager is linked in: loaded at once.
    m_eState = TwainState::LOADED;
    // A failure leaves the state at LOADED, from where the way down does not pass closeManager.
    if (m_bSetUp && m_aSource.openManager())
        m_eState = TwainState::MANAGER_OPEN;
    else
        tellPerson("The scanner cannot be used: " + m_aSetUpError, true);
}

void ImpTwain::openSource()
{
    if (m_eState != TwainState::MANAGER_OPEN)
        return;
    std::string aName;
    if (!m_aSource.defaultSource(aName) || !m_aSource.openSource(aName))
    {
        // The state stays MANAGER_OPEN, so the way down closes the manager but no source.
        m_eFailure = Failure::FAILED;
        tellPerson(NO_SCANNER, false);
        return;
    }
    m_eState = TwainState::SOURCE_OPEN;
}

bool ImpTwain::enableSource()
{
    if (m_eState != TwainState::SOURCE_OPEN)
        return false;
    notify(TwainEvent::SCANNING);
    m_eState = TwainState::SOURCE_ENABLED;
    // The source has no dialog of its own: it scans at once, and says "transfer ready" on the
    // user-interface thread when it has the picture.
    m_aScan = std::thread(
        [this]
        {
            m_eScanResult = m_aSource.scan(m_aScanned, m_aScanError);
            Application::PostUserEvent(Link(this, &ImpTwain::LinkStubSourceEvent));
        });
    return true;
}

long ImpTwain::LinkStubSourceEvent(void* pThis, void*)
{
    static_cast<ImpTwain*>(pThis)->sourceEvent();
    return 0;
}

void ImpTwain::sourceEvent()
{
    m_aScan.join();
    TwainEvent eEvent = TwainEvent::QUIT;
    if (m_eState == TwainState::SOURCE_ENABLED)
    {
        m_eState = TwainState::TRANSFER_READY;
        transferImage();
        if (m_rManager.holdsImage())
            eEvent = TwainEvent::TRANSFER_DONE;
    }
    postStepBack(eEvent);
}

void ImpTwain::transferImage()
{
    if (m_eState != TwainState::TRANSFER_READY)
        return;
    // DONE and CANCELLED move on to TRANSFERRING while FAILED stays in TRANSFER_READY; stepBack
    // treats the two states alike. A cancelled scan is recorded without a message box.
    switch (m_eScanResult)
    {
    case SaneSource::Result::DONE:
        m_rManager.storeImage(std::move(m_aScanned));
        m_eState = TwainState::TRANSFERRING;
        break;
    case SaneSource::Result::CANCELLED:
        m_eFailure = Failure::CANCELLED;
        m_eState = TwainState::TRANSFERRING;
        break;
    case SaneSource::Result::FAILED:
        m_eFailure = Failure::FAILED;
        tellPerson("The scan failed: " + m_aScanError, true);
        break;
    }
}

void ImpTwain::guardFrame()
{
    m_xCloseGuard = new ScanCloseGuard;
    m_xCloseGuard->guard();
}

bool ImpTwain::selectSource()
{
    // The guard goes in before the loop turns, or a close could get through during the set-up.
    guardFrame();
    startSetUp();
    // The answer is the person's choice, so this waits for the set-up; on a display the loop
    // turns meanwhile as under a modal dialog (the office paints and answers), headless it
    // turns until the set-up's event has come.
    const auto waiting = [this] { return !m_bSetUpEnded; };
    if (!Application::ImplExecuteOnDisplayWhile(waiting))
        while (waiting() && m_aScan.joinable())
        {
            Application::Yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    if (!m_bSetUpEnded)
    {
        // The loop ended (the office quits): the set-up is taken as it ends.
        if (m_aScan.joinable())
            m_aScan.join();
        // The event the worker posted may still arrive after this; setUpEnded then has nothing to
        // join and returns at this flag.
        m_bSetUpEnded = true;
    }
    openManager();
    bool bChosen = false;
    if (m_eState == TwainState::MANAGER_OPEN)
    {
        notify(TwainEvent::SCANNING);
        std::string aName;
        if (m_aSource.devices().empty())
            tellPerson(NO_SCANNER, false);
        else
            bChosen = m_aSource.userSelect(aName);
    }
    // The way down is posted and not run here, because it ends in the job deleting itself and this
    // call still has to return its answer.
    postStepBack(TwainEvent::QUIT);
    return bChosen;
}

bool ImpTwain::startTransfer()
{
    guardFrame();
    // setUpEnded reads this flag to go on to the scan. The true returned below says only that the
    // set-up was started; a later failure shows in the coordinator's state when the listener is
    // told.
    m_bTransfer = true;
    startSetUp();
    return true;
}

void ImpTwain::postStepBack(TwainEvent eEvent)
{
    // The event code travels in the pointer value itself, with nothing allocated: TRANSFER_DONE
    // goes out as 4 and LinkStubStepBack casts it back.
    Application::PostUserEvent(Link(this, &ImpTwain::LinkStubStepBack),
                               reinterpret_cast<void*>(sal_IntPtr(eEvent)));
}

long ImpTwain::LinkStubStepBack(void* pThis, void* pCaller)
{
    static_cast<ImpTwain*>(pThis)->stepBack(TwainEvent(reinterpret_cast<sal_IntPtr>(pCaller)));
    return 0;
}

// Undoes one state per call and carries the event along unchanged. After a stored picture five
// calls lead from TRANSFERRING through SOURCE_ENABLED, SOURCE_OPEN, MANAGER_OPEN and LOADED to
// NOT_LOADED, each posting the next; the sixth reports the event and posts no further step.
void ImpTwain::stepBack(TwainEvent eEvent)
{
    switch (m_eState)
    {
    case TwainState::LOADED:
        m_eState = TwainState::NOT_LOADED;
        // The whole job kept the document open; a close handed over meanwhile happens now.
        if (m_xCloseGuard.is())
            std::exchange(m_xCloseGuard, {})->endGuard();
        break;
    case TwainState::MANAGER_OPEN:
        m_aSource.closeManager();
        m_eState = TwainState::LOADED;
        break;
    case TwainState::SOURCE_OPEN:
        m_aSource.closeSource();
        m_eState = TwainState::MANAGER_OPEN;
        break;
    case TwainState::SOURCE_ENABLED:
        if (m_aScan.joinable())
            m_aScan.join();
        m_eState = TwainState::SOURCE_OPEN;
        break;
    case TwainState::TRANSFER_READY:
    case TwainState::TRANSFERRING:
        // One picture per scan: no transfers are pending.
        m_eState = TwainState::SOURCE_ENABLED;
        break;
    case TwainState::NOT_LOADED:
        // NONE is the step that shutdown posts; the coordinator has already let the job go by then
        // and must not hear of it again.
        if (eEvent != TwainEvent::NONE)
            notify(eEvent);
        return;
    }
    postStepBack(eEvent);
}

void ImpTwain::notify(TwainEvent eEvent)
{
    m_rCoordinator.notify(eEvent, *this);
}

void ImpTwain::shutdown()
{
    // endJob gets here from the step that found NOT_LOADED, so the NONE step returns without
    // posting another, and the deletion posted after it comes last.
    postStepBack(TwainEvent::NONE);
    Application::PostUserEvent(Link(this, &ImpTwain::LinkStubFinalDestroy));
}

long ImpTwain::LinkStubFinalDestroy(void* pThis, void*)
{
    delete static_cast<ImpTwain*>(pThis);
    return 0;
}

// ---- what a person is told

namespace
{
struct Message
{
    std::string aText;
    bool bFailure;
};

long showMessage(void*, void* pMessage)
{
    // Takes over the Message that tellPerson allocated, so it is freed on every way out, an
    // exception included.
    const std::unique_ptr<Message> p(static_cast<Message*>(pMessage));
    const rtl::OUString aText = rtl::OStringToOUString(
        rtl::OString(p->aText.c_str(), sal_Int32(p->aText.size())), RTL_TEXTENCODING_UTF8);
    std::unique_ptr<MessBox> pBox;
    if (p->bFailure)
        pBox = std::make_unique<ErrorBox>(nullptr, WB_OK | WB_DEF_OK, aText);
    else
        pBox = std::make_unique<InfoBox>(nullptr, aText);
    pBox->SetText(rtl::OUString(u"Scanner"));
    pBox->Execute();
    return 0;
}
} // namespace

void tellPerson(const std::string& rText, bool bFailure)
{
    std::fprintf(stderr, "twainscan: %s\n", rText.c_str());
    // The text is copied into the Message, as rText may be gone when the event runs.
    Application::PostUserEvent(Link(nullptr, &showMessage), new Message{rText, bFailure});
}

// ---- coordinator

TwainCoordinator& theTwainCoordinator()
{
    static TwainCoordinator aCoordinator;
    return aCoordinator;
}

TwainCoordinator::~TwainCoordinator()
{
    // At unload the loop turns no more, so the steps a shutdown posts would never run (and
    // the loop may be gone): a job still running is left to end with the process.
    m_pJob = nullptr;
}

bool TwainCoordinator::start(ScannerManager& rManager)
{
    if (m_pJob)
        return false;
    // The plain pointer serves holdsImage and is cleared with the job; the counted reference keeps
    // the manager alive and is the source named in the listener's event.
    m_pManager = &rManager;
    m_xManager = &rManager;
    // The results are reset here and not in endJob, so that status and failure can still be asked
    // after a job has ended.
    m_eStatus = Status::STARTED;
    m_eFailure = Failure::NONE;
    m_pJob = new ImpTwain(rManager, *this);
    return true;
}

bool TwainCoordinator::selectSource(ScannerManager& rManager)
{
    return start(rManager) && m_pJob->selectSource();
}

bool TwainCoordinator::performTransfer(
    ScannerManager& rManager, const orv::Reference<com::tav::quor::lang::XEventListener>& xListener)
{
    if (!start(rManager))
        return false;
    // Set only after start has agreed, so that a refused call does not replace the listener of the
    // running job.
    m_xListener = xListener;
    return m_pJob->startTransfer();
}

void TwainCoordinator::endJob(ImpTwain& rJob)
{
    m_eFailure = rJob.failure();
    if (m_pJob == &rJob)
    {
        m_pJob->shutdown();
        m_pJob = nullptr;
        m_pManager = nullptr;
    }
    // The job is let go and the member cleared before the call, so a listener may start the next
    // transfer from disposing: it is not refused, and its new listener is not wiped afterwards.
    const orv::Reference<com::tav::quor::lang::XEventListener> xListener = m_xListener;
    m_xListener.clear();
    if (xListener.is())
        xListener->disposing(com::tav::quor::lang::EventObject(m_xManager));
}

void TwainCoordinator::notify(TwainEvent eEvent, ImpTwain& rJob)
{
    switch (eEvent)
    {
    case TwainEvent::QUIT:
        if (m_eStatus != Status::DONE)
            m_eStatus = Status::NO_IMAGE;
        endJob(rJob);
        break;
    case TwainEvent::SCANNING:
        m_eStatus = Status::SCANNING;
        break;
    case TwainEvent::TRANSFER_DONE:
        // Has to be worked out before endJob, which clears m_pManager and calls a listener that
        // may ask for the status.
        m_eStatus = m_pManager && m_pManager->holdsImage() ? Status::DONE : Status::NO_IMAGE;
        endJob(rJob);
        break;
    case TwainEvent::NONE:
        break;
    }
}

} // namespace twainscan
