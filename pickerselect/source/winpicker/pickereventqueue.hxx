// The picker's notifications to its listeners: queued by the running dialog and delivered in
// order on a worker thread of the queue's own, so no listener runs inside the dialog's event
// handling. The queue runs only while the dialog does; it holds delivery back until resumed.

#pragma once

#include <com/tav/quor/ui/dialogs/FilePickerEvent.hxx>
#include <com/tav/quor/ui/dialogs/XFilePickerListener.hxx>
#include <cppo/interfacecontainer.hxx>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CEventNotification
{
public:
    virtual ~CEventNotification() = default;
    virtual void notifyEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xListener) = 0;
};

// sizeChanged, which takes no argument.
class CFilePickerEventNotification : public CEventNotification
{
public:
    using Method = void (com::tav::quor::ui::dialogs::XFilePickerListener::*)();
    explicit CFilePickerEventNotification(Method pMethod) : m_pMethod(pMethod) {}
    void notifyEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xListener) override;

private:
    Method m_pMethod;
};

// selectionChanged, folderChanged, controlChanged: the event record goes along.
class CFilePickerParamEventNotification : public CEventNotification
{
public:
    using Method = void (com::tav::quor::ui::dialogs::XFilePickerListener::*)(
        const com::tav::quor::ui::dialogs::FilePickerEvent&);
    CFilePickerParamEventNotification(Method pMethod,
                                      const com::tav::quor::ui::dialogs::FilePickerEvent& rEvent)
        : m_pMethod(pMethod), m_aEvent(rEvent)
    {
    }
    void notifyEventListener(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xListener) override;

private:
    Method m_pMethod;
    com::tav::quor::ui::dialogs::FilePickerEvent m_aEvent;
};

class CPickerEventQueue
{
public:
    explicit CPickerEventQueue(cppo::OBroadcastHelper& rBroadcastHelper);
    ~CPickerEventQueue();
    CPickerEventQueue(const CPickerEventQueue&) = delete;
    CPickerEventQueue& operator=(const CPickerEventQueue&) = delete;

    // Starts the worker (held back unless resumed when bSuspended); answers whether it runs.
    bool startupEventNotification(bool bSuspended);
    // Drops what is queued and waits for the worker to end.
    void shutdownEventNotification();
    // Queued while running, else dropped.
    void notifyEvent(std::unique_ptr<CEventNotification> pNotification);
    void resumeEventNotification();
    bool isRunning() const;

private:
    void run();

    cppo::OBroadcastHelper& m_rBroadcastHelper;
    mutable std::mutex m_aMutex;
    std::condition_variable m_aChanged;
    std::deque<std::unique_ptr<CEventNotification>> m_aQueue;
    std::thread m_aWorker;
    bool m_bRunning = false;
    bool m_bResumed = false;
};
