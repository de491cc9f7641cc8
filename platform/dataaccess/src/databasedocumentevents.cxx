// The database document's listeners: what happens to the document, and what its windows tell
// of it, reaches everyone who listens.
#include <dataaccess/databasedocument.hxx>

#include <cppo/exception.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/document/DocumentEvent.hxx>
#include <com/tav/quor/document/XDocumentEventListener.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <algorithm>
#include <exception>

namespace dataaccess
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

orv::Reference<orv::XInterface> ODatabaseDocument::eventSource()
{
    return static_cast<com::tav::quor::qdb::XOfficeDatabaseDocument*>(this);
}

void ODatabaseDocument::checkOpen() const
{
    if (m_bClosed)
        throw lang::DisposedException(u"The database document " + m_aURL + u" is closed.",
                                      orv::Reference<orv::XInterface>());
}

void ODatabaseDocument::addDocumentEventListener(
    const orv::Reference<document::XDocumentEventListener>& xListener)
{
    osl::MutexGuard aGuard(m_aEventMutex);
    checkOpen();
    if (xListener.is())
        m_aListeners.push_back(xListener);
}

void ODatabaseDocument::removeDocumentEventListener(
    const orv::Reference<document::XDocumentEventListener>& xListener)
{
    osl::MutexGuard aGuard(m_aEventMutex);
    checkOpen();
    // One registration goes per call, as each one was made.
    const auto it = std::find(m_aListeners.begin(), m_aListeners.end(), xListener);
    if (it != m_aListeners.end())
        m_aListeners.erase(it);
}

void ODatabaseDocument::addEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    {
        osl::MutexGuard aGuard(m_aEventMutex);
        if (!m_bClosed)
        {
            if (xListener.is())
                m_aComponentListeners.push_back(xListener);
            return;
        }
    }
    // A listener to a document that is gone hears so at once.
    if (xListener.is())
        xListener->disposing(lang::EventObject(eventSource()));
}

void ODatabaseDocument::removeEventListener(const orv::Reference<lang::XEventListener>& xListener)
{
    osl::MutexGuard aGuard(m_aEventMutex);
    const auto it =
        std::find(m_aComponentListeners.begin(), m_aComponentListeners.end(), xListener);
    if (it != m_aComponentListeners.end())
        m_aComponentListeners.erase(it);
}

void ODatabaseDocument::notifyDocumentEvent(
    const OUString& rEventName, const orv::Reference<frame::XController2>& xViewController,
    const orv::Any& rSupplement)
{
    if (rEventName.isEmpty())
        throw lang::IllegalArgumentException(u"A document event needs a name.", eventSource(), 1);
    {
        osl::MutexGuard aGuard(m_aEventMutex);
        checkOpen();
    }
    tellEvent(rEventName, xViewController, rSupplement);
}

void ODatabaseDocument::connectController(const orv::Reference<frame::XController>& xWindow)
{
    const orv::Reference<frame::XController2> xController(xWindow, orv::QUERY);
    if (!xController.is())
        return;
    bool bFirst = false;
    {
        osl::MutexGuard aGuard(m_aEventMutex);
        checkOpen();
        m_aControllers.emplace_back(xController);
        bFirst = !std::exchange(m_bShown, true);
    }
    if (bFirst)
        tellEvent(m_bMadeNew ? OUString(u"OnNew") : OUString(u"OnLoad"), xController);
}

bool ODatabaseDocument::attachResource(const OUString&,
                                       const orv::Sequence<beans::PropertyValue>& rArgs)
{
    osl::MutexGuard aGuard(m_aEventMutex);
    m_aArgs = rArgs;
    return true;
}

orv::Sequence<beans::PropertyValue> ODatabaseDocument::getArgs()
{
    osl::MutexGuard aGuard(m_aEventMutex);
    return m_aArgs;
}

void ODatabaseDocument::lockControllers()
{
    osl::MutexGuard aGuard(m_aEventMutex);
    ++m_nControllerLocks;
}

void ODatabaseDocument::unlockControllers()
{
    osl::MutexGuard aGuard(m_aEventMutex);
    if (m_nControllerLocks > 0)
        --m_nControllerLocks;
}

bool ODatabaseDocument::hasControllersLocked()
{
    osl::MutexGuard aGuard(m_aEventMutex);
    return m_nControllerLocks > 0;
}

orv::Reference<frame::XController> ODatabaseDocument::getCurrentController()
{
    return currentController();
}

void ODatabaseDocument::setCurrentController(const orv::Reference<frame::XController>& xController)
{
    const orv::Reference<frame::XController2> xWindow(xController, orv::QUERY);
    osl::MutexGuard aGuard(m_aEventMutex);
    // The current window is the one connected last: this one moves to the end.
    const auto it = std::find_if(m_aControllers.begin(), m_aControllers.end(),
                                 [&](const orv::WeakReference<frame::XController2>& r)
                                 { return xWindow.is() && r.get() == xWindow; });
    if (it == m_aControllers.end())
        throw container::NoSuchElementException(u"The window does not show the document.",
                                                orv::Reference<orv::XInterface>());
    const orv::WeakReference<frame::XController2> aWindow = *it;
    m_aControllers.erase(it);
    m_aControllers.push_back(aWindow);
}

std::size_t ODatabaseDocument::countControllers() const
{
    osl::MutexGuard aGuard(m_aEventMutex);
    return std::size_t(std::count_if(m_aControllers.begin(), m_aControllers.end(),
                                     [](const orv::WeakReference<frame::XController2>& r)
                                     { return r.get().is(); }));
}

void ODatabaseDocument::disconnectController(const orv::Reference<frame::XController>& xWindow)
{
    const orv::Reference<frame::XController2> xController(xWindow, orv::QUERY);
    osl::MutexGuard aGuard(m_aEventMutex);
    // Windows that went without saying so go as well.
    m_aControllers.erase(std::remove_if(m_aControllers.begin(), m_aControllers.end(),
                                        [&](const orv::WeakReference<frame::XController2>& r)
                                        {
                                            const orv::Reference<frame::XController2> x = r.get();
                                            return !x.is() || x == xController;
                                        }),
                         m_aControllers.end());
}

void ODatabaseDocument::releaseListeners()
{
    std::vector<orv::Reference<lang::XEventListener>> aListeners;
    {
        osl::MutexGuard aGuard(m_aEventMutex);
        m_bClosed = true;
        aListeners.assign(m_aListeners.begin(), m_aListeners.end());
        aListeners.insert(aListeners.end(), m_aComponentListeners.begin(),
                          m_aComponentListeners.end());
        m_aListeners.clear();
        m_aComponentListeners.clear();
        m_aControllers.clear();
    }
    const lang::EventObject aGone(eventSource());
    for (const auto& xListener : aListeners)
    {
        try
        {
            xListener->disposing(aGone);
        }
        catch (const orv::Exception&)
        {
            // One listener's failure leaves none of the others untold.
            cppo::logDroppedException();
        }
    }
}

orv::Reference<frame::XController2> ODatabaseDocument::currentController() const
{
    osl::MutexGuard aGuard(m_aEventMutex);
    for (auto it = m_aControllers.rbegin(); it != m_aControllers.rend(); ++it)
        if (orv::Reference<frame::XController2> x = it->get(); x.is())
            return x;
    return {};
}

void ODatabaseDocument::tellEvent(const OUString& rEventName,
                                  const orv::Reference<frame::XController2>& xViewController,
                                  const orv::Any& rSupplement)
{
    std::vector<orv::Reference<document::XDocumentEventListener>> aListeners;
    {
        osl::MutexGuard aGuard(m_aEventMutex);
        if (m_bClosed)
            return;
        aListeners = m_aListeners;
    }
    const document::DocumentEvent aEvent(eventSource(), rEventName, xViewController, rSupplement);
    for (const auto& xListener : aListeners)
    {
        try
        {
            xListener->documentEventOccured(aEvent);
        }
        catch (const lang::DisposedException& e)
        {
            // A listener that is gone itself hears nothing more.
            if (e.Context == xListener)
            {
                osl::MutexGuard aGuard(m_aEventMutex);
                const auto it = std::find(m_aListeners.begin(), m_aListeners.end(), xListener);
                if (it != m_aListeners.end())
                    m_aListeners.erase(it);
            }
            else
                cppo::logDroppedException();
        }
        catch (const orv::Exception&)
        {
            // The others are told all the same, and what the document does goes on.
            cppo::logDroppedException();
        }
        catch (const std::exception&)
        {
            cppo::logDroppedException();
        }
    }
}

} // namespace dataaccess
