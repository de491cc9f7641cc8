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
#include <guikit/svapp.hxx>
#include <office/context.hxx>

namespace twainscan
{

ImpTwain::ImpTwain(ScannerManager& rManager, TwainCoordinator& rCoordinator)
    : m_rManager(rManager), m_xManager(&rManager), m_rCoordinator(rCoordinator)
{
}

ImpTwain::~ImpTwain()
{
    if (m_aScan.joinable())
        m_aScan.join();
    if (m_xCloseGuard.is())
        m_xCloseGuard->endGuard();
}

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
    const orv::Reference<com::tav::quor::util::XCloseBroadcaster> xDocument = m_xDocument;
    m_xDocument.clear();
    if (!xDocument.is())
        return;
    try
    {
        xDocument->removeCloseListener(this);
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
    m_bCloseAtEnd = m_bCloseAtEnd || bGetsOwnership;
    throw com::tav::quor::util::CloseVetoException(u"a scan is running into the document",
                                                   static_cast<cppo::OWeakObject*>(this));
}

void ScanCloseGuard::disposing(const com::tav::quor::lang::EventObject&)
{
    m_xDocument.clear();
}

void ImpTwain::openManager()
{
    if (m_eState != TwainState::NOT_LOADED)
        return;
    // The source manager is linked in: loaded at once.
    m_eState = TwainState::LOADED;
    if (m_aSource.openManager())
        m_eState = TwainState::MANAGER_OPEN;
}

void ImpTwain::openSource()
{
    if (m_eState != TwainState::MANAGER_OPEN)
        return;
    std::string aName;
    if (!m_aSource.defaultSource(aName) || !m_aSource.openSource(aName))
    {
        m_eFailure = Failure::FAILED;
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
    m_xCloseGuard = new ScanCloseGuard;
    m_xCloseGuard->guard();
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
        break;
    }
}

bool ImpTwain::selectSource()
{
    openManager();
    bool bChosen = false;
    if (m_eState == TwainState::MANAGER_OPEN)
    {
        notify(TwainEvent::SCANNING);
        std::string aName;
        bChosen = m_aSource.userSelect(aName);
    }
    postStepBack(TwainEvent::QUIT);
    return bChosen;
}

bool ImpTwain::startTransfer()
{
    openManager();
    if (m_eState == TwainState::MANAGER_OPEN)
        openSource();
    else
        m_eFailure = Failure::FAILED;
    if (m_eState == TwainState::SOURCE_OPEN && enableSource())
        return true;
    postStepBack(TwainEvent::QUIT);
    return false;
}

void ImpTwain::postStepBack(TwainEvent eEvent)
{
    Application::PostUserEvent(Link(this, &ImpTwain::LinkStubStepBack),
                               reinterpret_cast<void*>(sal_IntPtr(eEvent)));
}

long ImpTwain::LinkStubStepBack(void* pThis, void* pCaller)
{
    static_cast<ImpTwain*>(pThis)->stepBack(TwainEvent(reinterpret_cast<sal_IntPtr>(pCaller)));
    return 0;
}

void ImpTwain::stepBack(TwainEvent eEvent)
{
    switch (m_eState)
    {
    case TwainState::LOADED:
        m_eState = TwainState::NOT_LOADED;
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
        if (m_xCloseGuard.is())
            std::exchange(m_xCloseGuard, {})->endGuard();
        break;
    case TwainState::TRANSFER_READY:
    case TwainState::TRANSFERRING:
        // One picture per scan: no transfers are pending.
        m_eState = TwainState::SOURCE_ENABLED;
        break;
    case TwainState::NOT_LOADED:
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
    postStepBack(TwainEvent::NONE);
    Application::PostUserEvent(Link(this, &ImpTwain::LinkStubFinalDestroy));
}

long ImpTwain::LinkStubFinalDestroy(void* pThis, void*)
{
    delete static_cast<ImpTwain*>(pThis);
    return 0;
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
    m_pManager = &rManager;
    m_xManager = &rManager;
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
        m_eStatus = m_pManager && m_pManager->holdsImage() ? Status::DONE : Status::NO_IMAGE;
        endJob(rJob);
        break;
    case TwainEvent::NONE:
        break;
    }
}

} // namespace twainscan
