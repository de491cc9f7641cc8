// The key and mouse click handlers of a controller: they see the input of its view first.
#include <controller/genericcontroller.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/KeyEvent.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <cppo/exception.hxx>
#include <guikit/event.hxx>

#include <algorithm>

namespace dared
{

namespace awt = com::tav::quor::awt;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;

namespace
{

template <class Handler>
void addHandler(osl::Mutex& rMutex, std::vector<orv::Reference<Handler>>& rHandlers,
                const orv::Reference<Handler>& xHandler)
{
    if (!xHandler.is())
        return;
    osl::MutexGuard aGuard(rMutex);
    rHandlers.push_back(xHandler);
}

template <class Handler>
void removeHandler(osl::Mutex& rMutex, std::vector<orv::Reference<Handler>>& rHandlers,
                   const orv::Reference<Handler>& xHandler)
{
    osl::MutexGuard aGuard(rMutex);
    const auto it = std::find(rHandlers.rbegin(), rHandlers.rend(), xHandler);
    if (it != rHandlers.rend())
        rHandlers.erase(std::next(it).base());
}

// Asks the handlers, the one added last first, outside the lock (a handler may add or remove
// handlers); the first that consumes the event ends it. A failing handler consumes nothing.
template <class Handler, class Ask>
bool askHandlers(osl::Mutex& rMutex, const std::vector<orv::Reference<Handler>>& rHandlers,
                 Ask aAsk)
{
    std::vector<orv::Reference<Handler>> aHandlers;
    {
        osl::MutexGuard aGuard(rMutex);
        aHandlers = rHandlers;
    }
    for (auto it = aHandlers.rbegin(); it != aHandlers.rend(); ++it)
        try
        {
            if (aAsk(*it->get()))
                return true;
        }
        catch (const orv::Exception&)
        {
            // The handler's failure is its own: the others and the window go on.
            cppo::logDroppedException();
        }
    return false;
}

} // namespace

void OGenericOrvController::addKeyHandler(const orv::Reference<awt::XKeyHandler>& xHandler)
{
    addHandler(m_aMutex, m_aKeyHandlers, xHandler);
}

void OGenericOrvController::removeKeyHandler(const orv::Reference<awt::XKeyHandler>& xHandler)
{
    removeHandler(m_aMutex, m_aKeyHandlers, xHandler);
}

void OGenericOrvController::addMouseClickHandler(
    const orv::Reference<awt::XMouseClickHandler>& xHandler)
{
    addHandler(m_aMutex, m_aMouseClickHandlers, xHandler);
}

void OGenericOrvController::removeMouseClickHandler(
    const orv::Reference<awt::XMouseClickHandler>& xHandler)
{
    removeHandler(m_aMutex, m_aMouseClickHandlers, xHandler);
}

bool OGenericOrvController::interceptUserInput(const NotifyEvent& rEvent)
{
    const orv::Reference<orv::XInterface> xSource(static_cast<frame::XController*>(this));
    if (const KeyEvent* pKey = rEvent.GetKeyEvent())
    {
        const awt::KeyEvent aEvent = ZAVOrvHelper::CreateKeyEvent(*pKey, xSource);
        const bool bPressed = rEvent.GetType() == EVENT_KEYINPUT;
        return askHandlers(m_aMutex, m_aKeyHandlers,
                           [&](awt::XKeyHandler& r)
                           { return bPressed ? r.keyPressed(aEvent) : r.keyReleased(aEvent); });
    }
    const MouseEvent* pMouse = rEvent.GetMouseEvent();
    if (!pMouse || rEvent.GetType() == EVENT_MOUSEMOVE)
        return false;
    const awt::MouseEvent aEvent = ZAVOrvHelper::CreateMouseEvent(*pMouse, xSource);
    const bool bPressed = rEvent.GetType() == EVENT_MOUSEBUTTONDOWN;
    return askHandlers(m_aMutex, m_aMouseClickHandlers,
                       [&](awt::XMouseClickHandler& r)
                       { return bPressed ? r.mousePressed(aEvent) : r.mouseReleased(aEvent); });
}

void OGenericOrvController::releaseUserInputHandlers()
{
    std::vector<orv::Reference<awt::XKeyHandler>> aKeys;
    std::vector<orv::Reference<awt::XMouseClickHandler>> aClicks;
    {
        osl::MutexGuard aGuard(m_aMutex);
        aKeys.swap(m_aKeyHandlers);
        aClicks.swap(m_aMouseClickHandlers);
    }
    const lang::EventObject aGone(static_cast<frame::XController*>(this));
    for (const auto& x : aKeys)
        x->disposing(aGone);
    for (const auto& x : aClicks)
        x->disposing(aGone);
}

} // namespace dared
