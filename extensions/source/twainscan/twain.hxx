// The scanner's state machine: one job climbs from "source manager not loaded" to
// "transferring" and falls back one state per posted step, then reports how it ended; the
// coordinator runs one job at a time for a scanner manager and tells the caller's listener.
// The states and event codes are TWAIN's; the source manager underneath is SANE.

#pragma once

#include "sanesource.hxx"

#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/scanner/XScannerManager.hxx>
#include <com/tav/quor/util/XCloseBroadcaster.hxx>
#include <com/tav/quor/util/XCloseListener.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <thread>

namespace twainscan
{

namespace orv = com::tav::quor::orv;

class ScannerManager;

enum class TwainState
{
    NOT_LOADED = 1,
    LOADED,
    MANAGER_OPEN,
    SOURCE_OPEN,
    SOURCE_ENABLED,
    TRANSFER_READY,
    TRANSFERRING
};

enum class TwainEvent
{
    NONE = 0,
    QUIT = 1,
    SCANNING = 2,
    TRANSFER_DONE = 4
};

/** How the last job ended without a picture. */
enum class Failure
{
    NONE,
    CANCELLED,
    FAILED
};

class TwainCoordinator;

/** Keeps the document of the frame in front from closing while a scan runs: every close is
    vetoed; one that handed over ownership is remembered, and the document closes once the scan
    has ended. */
class ScanCloseGuard : public cppo::WeakImplHelper<com::tav::quor::util::XCloseListener>
{
public:
    /** Listens to the active frame's document; nothing without one. */
    void guard();
    /** Stops listening, and closes the document when a close handed it over meanwhile. */
    void endGuard();

    void SAL_CALL queryClosing(const com::tav::quor::lang::EventObject& rEvent,
                               bool bGetsOwnership) override;
    void SAL_CALL notifyClosing(const com::tav::quor::lang::EventObject&) override {}
    void SAL_CALL disposing(const com::tav::quor::lang::EventObject&) override;

private:
    orv::Reference<com::tav::quor::util::XCloseBroadcaster> m_xDocument;
    bool m_bCloseAtEnd = false;
};

/** One job; it deletes itself after its final posted step. */
class ImpTwain
{
public:
    ImpTwain(ScannerManager& rManager, TwainCoordinator& rCoordinator);
    ImpTwain(const ImpTwain&) = delete;
    ImpTwain& operator=(const ImpTwain&) = delete;

    /** Sets the scanner up off the user-interface thread, turning the loop meanwhile, and
        shows the devices for a person to choose; false without a choice. */
    bool selectSource();
    /** Starts the set-up off the user-interface thread and answers at once; the scan follows
        the set-up, and its end is reported as an event. */
    bool startTransfer();
    /** Falls back to the start and then destroys the job, in posted steps. */
    void shutdown();

    TwainState state() const { return m_eState; }
    Failure failure() const { return m_eFailure; }

private:
    ~ImpTwain();
    void guardFrame();
    void startSetUp();
    void setUpEnded();
    void openManager();
    void openSource();
    bool enableSource();
    void sourceEvent();
    void transferImage();
    void stepBack(TwainEvent eEvent);
    void postStepBack(TwainEvent eEvent);
    void notify(TwainEvent eEvent);
    static long LinkStubStepBack(void* pThis, void* pCaller);
    static long LinkStubSourceEvent(void* pThis, void* pCaller);
    static long LinkStubSetUpEnded(void* pThis, void* pCaller);
    static long LinkStubFinalDestroy(void* pThis, void* pCaller);

    ScannerManager& m_rManager;
    orv::Reference<com::tav::quor::scanner::XScannerManager> m_xManager;
    TwainCoordinator& m_rCoordinator;
    SaneSource m_aSource;
    TwainState m_eState = TwainState::NOT_LOADED;
    // The set-up and the source's scan run on a thread of its own, so that the loop goes on
    // while the helper starts and the scanner reads.
    std::thread m_aScan;
    bool m_bTransfer = false;   // a scan follows the set-up
    bool m_bSetUpEnded = false; // on the user-interface thread: the set-up's result is in
    bool m_bSetUp = false;      // the set-up found the scanner usable
    std::string m_aSetUpError;
    std::vector<sal_uInt8> m_aScanned;
    SaneSource::Result m_eScanResult = SaneSource::Result::FAILED;
    std::string m_aScanError;
    Failure m_eFailure = Failure::NONE;
    rtl::Reference<ScanCloseGuard> m_xCloseGuard;
};

class TwainCoordinator
{
public:
    enum class Status
    {
        STARTED = 0,
        SCANNING = 1,
        DONE = 2,
        NO_IMAGE = 3
    };

    ~TwainCoordinator();

    /** Refused (false) while a job exists. */
    bool selectSource(ScannerManager& rManager);
    bool performTransfer(ScannerManager& rManager,
                         const orv::Reference<com::tav::quor::lang::XEventListener>& xListener);
    Status status() const { return m_eStatus; }
    Failure failure() const { return m_eFailure; }

    /** From the job, on the user-interface thread. */
    void notify(TwainEvent eEvent, ImpTwain& rJob);

private:
    bool start(ScannerManager& rManager);
    void endJob(ImpTwain& rJob);

    orv::Reference<com::tav::quor::lang::XEventListener> m_xListener;
    orv::Reference<com::tav::quor::scanner::XScannerManager> m_xManager;
    ScannerManager* m_pManager = nullptr;
    ImpTwain* m_pJob = nullptr;
    Status m_eStatus = Status::STARTED;
    Failure m_eFailure = Failure::NONE;
};

TwainCoordinator& theTwainCoordinator();

/** Tells the person why the scanner did nothing (and says it on stderr): a message box shown
    from an event of its own, after the step that found it. */
void tellPerson(const std::string& rText, bool bFailure);

} // namespace twainscan
