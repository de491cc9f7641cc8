// The picker's event queue: one worker per run of the dialog, delivering in posting order to a
// snapshot of the picker's listeners; the lock is never held while a listener runs.

#include "pickereventqueue.hxx"

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>

#include <system_error>

namespace orv = com::tav::quor::orv;
namespace dialogs = com::tav::quor::ui::dialogs;

void CFilePickerEventNotification::notifyEventListener(
    const orv::Reference<orv::XInterface>& xListener)
{
    const orv::Reference<dialogs::XFilePickerListener> xPickerListener(xListener, orv::QUERY);
    if (xPickerListener.is())
        (xPickerListener.get()->*m_pMethod)();
}

void CFilePickerParamEventNotification::notifyEventListener(
    const orv::Reference<orv::XInterface>& xListener)
{
    const orv::Reference<dialogs::XFilePickerListener> xPickerListener(xListener, orv::QUERY);
    if (xPickerListener.is())
        (xPickerListener.get()->*m_pMethod)(m_aEvent);
}

CPickerEventQueue::CPickerEventQueue(cppo::OBroadcastHelper& rBroadcastHelper)
    : m_rBroadcastHelper(rBroadcastHelper)
{
}

CPickerEventQueue::~CPickerEventQueue()
{
    shutdownEventNotification();
}

bool CPickerEventQueue::startupEventNotification(bool bSuspended)
{
    std::lock_guard aGuard(m_aMutex);
    if (m_bRunning)
        return true;
    // A suspended start keeps a resume left from an earlier run.
    if (!bSuspended)
        m_bResumed = true;
    try
    {
        m_aWorker = std::thread([this] { run(); });
        m_bRunning = true;
    }
    catch (const std::system_error&)
    {
        // No thread: the caller reports that the dialog cannot run.
        cppo::logDroppedException();
    }
    return m_bRunning;
}

void CPickerEventQueue::shutdownEventNotification()
{
    {
        std::lock_guard aGuard(m_aMutex);
        m_bRunning = false;
        m_aQueue.clear();
        m_bResumed = true;
    }
    m_aChanged.notify_all();
    if (m_aWorker.joinable())
        m_aWorker.join();
}

void CPickerEventQueue::notifyEvent(std::unique_ptr<CEventNotification> pNotification)
{
    {
        std::lock_guard aGuard(m_aMutex);
        if (!m_bRunning)
            return;
        m_aQueue.push_back(std::move(pNotification));
    }
    m_aChanged.notify_all();
}

void CPickerEventQueue::resumeEventNotification()
{
    {
        std::lock_guard aGuard(m_aMutex);
        m_bResumed = true;
    }
    m_aChanged.notify_all();
}

bool CPickerEventQueue::isRunning() const
{
    std::lock_guard aGuard(m_aMutex);
    return m_bRunning;
}

void CPickerEventQueue::run()
{
    for (;;)
    {
        std::unique_ptr<CEventNotification> pNext;
        {
            std::unique_lock aGuard(m_aMutex);
            m_aChanged.wait(aGuard,
                            [this] { return !m_bRunning || (m_bResumed && !m_aQueue.empty()); });
            if (!m_bRunning)
                return;
            pNext = std::move(m_aQueue.front());
            m_aQueue.pop_front();
        }
        cppo::OInterfaceContainerHelper* pContainer =
            m_rBroadcastHelper.getContainer(orv::typeOf<dialogs::XFilePickerListener>());
        if (!pContainer)
            continue;
        for (const orv::Reference<orv::XInterface>& xListener : pContainer->getElements())
        {
            try
            {
                pNext->notifyEventListener(xListener);
            }
            catch (const orv::RuntimeException&)
            {
                // A listener that failed (or went away) does not stop the others.
                cppo::logDroppedException();
            }
        }
    }
}
