// The desktop: loads documents into frames of its own (headless: a frame holds its component
// and a controller of the model), lists them, and terminates the office by asking its
// terminate listeners and closing every frame.

#include "desktopimpl.hxx"

#include "loader.hxx"
#include <appframe/objsh.hxx>

#include <com/tav/quor/frame/FrameAction.hxx>
#include <com/tav/quor/frame/FrameActionEvent.hxx>
#include <com/tav/quor/frame/TerminationVetoException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/util/CloseVetoException.hxx>
#include <com/tav/quor/util/XCloseBroadcaster.hxx>
#include <cppo/exception.hxx>
#include <cppo/supportsservice.hxx>

#include <algorithm>

namespace desktop
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{
// Serves models that make no view of their own. It has no view data to give back and agrees to
// each suspend, so closing is decided by the document's close listeners, not here.
class Controller : public cppo::WeakImplHelper<frame::XController>
{
public:
    // pFrame must already be held by a reference: the temporary one made here would otherwise drop
    // its count to zero and destroy it.
    Controller(const orv::Reference<frame::XModel>& xModel, frame::XFrame* pFrame)
        : m_xModel(xModel), m_aFrame(orv::Reference<frame::XFrame>(pFrame))
    {
    }
    orv::Reference<frame::XModel> getModel() override { return m_xModel; }
    orv::Reference<frame::XFrame> getFrame() override { return m_aFrame.get(); }
    orv::Any getViewData() override { return orv::Any(); }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }

private:
    orv::Reference<frame::XModel> m_xModel;
    // Weak because the frame keeps this controller in m_xController; a strong reference back would
    // keep both alive for good. getFrame() answers empty once the frame has died.
    orv::WeakReference<frame::XFrame> m_aFrame;
};
} // namespace

orv::Reference<frame::XController>
makeGenericController(const orv::Reference<frame::XModel>& xModel, frame::XFrame* pFrame)
{
    return new Controller(xModel, pFrame);
}

namespace
{

// A snapshot: frames opened or closed after it was made do not change the count or the indexes, so
// a caller can loop over it while documents close. The references it holds keep its frames alive
// meanwhile.
class FrameList : public cppo::WeakImplHelper<frame::XFrames>
{
public:
    explicit FrameList(std::vector<orv::Reference<frame::XFrame>> aFrames)
        : m_aFrames(std::move(aFrames))
    {
    }
    sal_Int32 getCount() override { return static_cast<sal_Int32>(m_aFrames.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        // With two frames, 0 and 1 are answered, while -1 and 2 throw.
        if (nIndex < 0 || nIndex >= getCount())
            throw lang::IndexOutOfBoundsException(u"no frame " + OUString::number(nIndex),
                                                  static_cast<cppo::OWeakObject*>(this));
        return orv::Any(m_aFrames[nIndex]);
    }
    orv::Type getElementType() override { return orv::typeOf<orv::Reference<frame::XFrame>>(); }
    bool hasElements() override { return !m_aFrames.empty(); }

private:
    std::vector<orv::Reference<frame::XFrame>> m_aFrames;
};
} // namespace

// ---- Frame ----------------------------------------------------------------------------------

Frame::Frame(Desktop* pDesktop, const orv::Reference<lang::XComponent>& xComponent)
    : m_pDesktop(pDesktop), m_xComponent(xComponent)
{
}

// Kept apart from the constructor because registering hands out a reference to this, which needs a
// caller that already holds one. Desktop::adopt calls it after listing the frame, so a component
// that answers with disposing() at once still gets its frame taken off the list.
void Frame::attach()
{
    m_xComponent->addEventListener(this);
}

// Cuts the way back to the desktop without telling the action listeners. From then on isActive()
// is false, showIn() stores nothing, and gone() only clears its references.
void Frame::detach()
{
    std::lock_guard aGuard(m_aMutex);
    m_pDesktop = nullptr;
}

void Frame::showIn(const orv::Reference<frame::XFrame>& xWindowFrame)
{
    std::lock_guard aGuard(m_aMutex);
    // A frame that has gone or was detached takes no window frame, so it cannot hold on to a
    // window after gone() has cleared the member. An empty xWindowFrame makes the frame its own
    // face again.
    m_xWindowFrame = m_pDesktop ? xWindowFrame : orv::Reference<frame::XFrame>();
}

// The frame that callers of the desktop see for this document: the window's frame when one shows
// it, else this one. isActive() compares faces for this reason, since getActiveFrame() returns a
// face too.
orv::Reference<frame::XFrame> Frame::face()
{
    std::lock_guard aGuard(m_aMutex);
    return m_xWindowFrame.is() ? m_xWindowFrame : orv::Reference<frame::XFrame>(this);
}

// Finds the controller on the first call and keeps it until gone() clears it. A component that is
// no model has none, and the answer is empty.
orv::Reference<frame::XController> Frame::getController()
{
    {
        std::lock_guard aGuard(m_aMutex);
        if (m_xController.is())
            return m_xController;
    }
    // The model is asked without the frame's mutex: it answers under the user-interface mutex,
    // whose holder may be asking this frame meanwhile.
    orv::Reference<frame::XModel> xModel(m_xComponent, orv::QUERY);
    if (!xModel.is())
        return {};
    // A model that makes its own view is shown by it.
    orv::Reference<frame::XController> xController = xModel->getCurrentController();
    // Another thread may have stored a controller while the mutex was free. The first one stored
    // wins, so both callers get the same object and this one's find is dropped.
    std::lock_guard aGuard(m_aMutex);
    if (m_xController.is())
        return m_xController;
    m_xController = xController.is() ? xController : makeGenericController(xModel, this);
    return m_xController;
}

bool Frame::isActive()
{
    Desktop* pDesktop = nullptr;
    {
        std::lock_guard aGuard(m_aMutex);
        // Only the pointer is read under the frame's mutex. The desktop locks its own mutex first
        // and then a frame's, through face(); asking it with this mutex held would reverse that
        // order and could deadlock.
        pDesktop = m_pDesktop;
    }
    return pDesktop && pDesktop->getActiveFrame() == face();
}

void Frame::addFrameActionListener(const orv::Reference<frame::XFrameActionListener>& xListener)
{
    std::lock_guard aGuard(m_aMutex);
    // An empty listener is ignored. One added twice is called twice, and a single removal takes
    // out both entries.
    if (xListener.is())
        m_aActionListeners.push_back(xListener);
}

void Frame::removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>& xListener)
{
    std::lock_guard aGuard(m_aMutex);
    std::erase(m_aActionListeners, xListener);
}

void Frame::close(bool)
{
    orv::Reference<util::XCloseable> xCloseable(m_xComponent, orv::QUERY);
    // The document's own close asks its close listeners; a veto leaves the frame as it is.
    if (xCloseable.is())
        xCloseable->close(true);
    else
        m_xComponent->dispose();
    // If the document's end has already reached disposing(), this second call finds no desktop and
    // tells nobody again. A veto leaves by exception before this line, so the frame stays listed.
    gone();
}

// The listeners go to the document, not the frame, because the document's close is what asks them.
// Adding throws where the document cannot take them; removing in that case does nothing.
void Frame::addCloseListener(const orv::Reference<util::XCloseListener>& xListener)
{
    orv::Reference<util::XCloseBroadcaster> xBroadcaster(m_xComponent, orv::QUERY);
    if (!xBroadcaster.is())
        throw lang::IllegalArgumentException(u"the frame's document has no close listeners",
                                             static_cast<frame::XFrame*>(this), 0);
    xBroadcaster->addCloseListener(xListener);
}

void Frame::removeCloseListener(const orv::Reference<util::XCloseListener>& xListener)
{
    orv::Reference<util::XCloseBroadcaster> xBroadcaster(m_xComponent, orv::QUERY);
    if (xBroadcaster.is())
        xBroadcaster->removeCloseListener(xListener);
}

// Reached when the document ends by any route, also when it is closed directly and not through
// this frame.
void Frame::disposing(const lang::EventObject&)
{
    gone();
}

void Frame::gone()
{
    Desktop* pDesktop = nullptr;
    std::vector<orv::Reference<frame::XFrameActionListener>> aListeners;
    {
        std::lock_guard aGuard(m_aMutex);
        // Taking the pointer out under the mutex lets just one caller get it, so the listeners
        // hear of the detaching once even if close() and disposing() both come here.
        std::swap(pDesktop, m_pDesktop);
        aListeners.swap(m_aActionListeners);
        m_xController.clear();
        m_xWindowFrame.clear();
    }
    if (!pDesktop)
        return;
    frame::FrameActionEvent aEvent;
    aEvent.Source = static_cast<frame::XFrame*>(this);
    aEvent.Frame = this;
    aEvent.Action = frame::FrameAction_COMPONENT_DETACHING;
    // Called without the mutex, since a listener may ask this frame something or remove itself.
    // The desktop still lists the frame at this point; frameGone() comes last.
    for (const auto& xListener : aListeners)
        xListener->frameAction(aEvent);
    pDesktop->frameGone(this);
}

// ---- Desktop --------------------------------------------------------------------------------

Desktop::Desktop(const orv::Reference<orv::XComponentContext>& xContext)
    : m_xContext(xContext), m_xNumbers(new comphelper::NumberedCollection)
{
    // The space belongs to the prefix: a number put straight after it gives "Untitled 1".
    m_xNumbers->setUntitledPrefix(u"Untitled ");
    registerFilterConfiguration();
}

Desktop::~Desktop()
{
    // Frames a caller still holds must not reach back into a desktop that is gone.
    for (const auto& xFrame : m_aFrames)
        xFrame->detach();
}

// Reads the flag without locking, so the caller must hold m_aMutex, as the callers here do.
void Desktop::checkAlive()
{
    if (m_bDisposed)
        throw lang::DisposedException(u"the desktop has been shut down",
                                      static_cast<frame::XDesktop*>(this));
}

orv::Reference<lang::XComponent>
Desktop::loadComponentFromURL(const OUString& rURL, const OUString&, sal_Int32,
                              const orv::Sequence<beans::PropertyValue>& rArguments)
{
    // The context is copied under the mutex because shutDown() clears it. The load itself runs
    // unlocked, so other threads can use the desktop meanwhile. If it throws, no frame is made.
    orv::Reference<orv::XComponentContext> xContext;
    {
        std::lock_guard aGuard(m_aMutex);
        checkAlive();
        xContext = m_xContext;
    }
    // Every load gets a frame of its own: there are no windows to reuse.
    orv::Reference<lang::XComponent> xComponent =
        loadDocument(xContext, rURL, rArguments, static_cast<frame::XDesktop*>(this));
    adopt(xComponent);
    return xComponent;
}

// xDocument must not be empty, as attach() calls it. The new frame goes to the end of the list,
// which makes it the active one.
void Desktop::adopt(const orv::Reference<lang::XComponent>& xDocument)
{
    rtl::Reference<Frame> xFrame(new Frame(this, xDocument));
    {
        std::lock_guard aGuard(m_aMutex);
        m_aFrames.push_back(xFrame);
    }
    xFrame->attach();
}

// Works in three steps: ask the listeners, close the frames, then notify the listeners. It does
// not mark the desktop as disposed; shutDown() does that.
bool Desktop::terminate()
{
    std::vector<orv::Reference<frame::XTerminateListener>> aListeners;
    std::vector<rtl::Reference<Frame>> aFrames;
    {
        std::lock_guard aGuard(m_aMutex);
        checkAlive();
        // Copies are used because closing a frame erases it from m_aFrames through frameGone(),
        // and a listener may remove itself while it is called. Either would upset a loop over the
        // members.
        aListeners = m_aTerminateListeners;
        aFrames = m_aFrames;
    }
    lang::EventObject aEvent(static_cast<frame::XDesktop*>(this));
    try
    {
        for (const auto& xListener : aListeners)
            xListener->queryTermination(aEvent);
    }
    catch (const frame::TerminationVetoException&)
    {
        return false; // a listener keeps the office running; nothing was closed
    }
    try
    {
        // With three frames whose second document refuses, the first is gone, the second and third
        // stay, and no listener is notified.
        for (const auto& xFrame : aFrames)
            xFrame->close(true);
    }
    catch (const util::CloseVetoException&)
    {
        return false; // a document refused to close; those closed before it stay closed
    }
    for (const auto& xListener : aListeners)
        xListener->notifyTermination(aEvent);
    std::lock_guard aGuard(m_aMutex);
    // Only the listeners just notified are dropped, so a later terminate() does not call them
    // again; one added during the termination stays registered.
    for (const auto& xListener : aListeners)
        std::erase(m_aTerminateListeners, xListener);
    return true;
}

void Desktop::addTerminateListener(const orv::Reference<frame::XTerminateListener>& xListener)
{
    std::lock_guard aGuard(m_aMutex);
    checkAlive();
    if (xListener.is())
        m_aTerminateListeners.push_back(xListener);
}

// Removes one entry per call, so a listener added twice must be removed twice. It does not check
// for disposal, which lets a listener unregister after shutDown() without an exception.
void Desktop::removeTerminateListener(const orv::Reference<frame::XTerminateListener>& xListener)
{
    std::lock_guard aGuard(m_aMutex);
    auto it = std::find(m_aTerminateListeners.begin(), m_aTerminateListeners.end(), xListener);
    if (it != m_aTerminateListeners.end())
        m_aTerminateListeners.erase(it);
}

orv::Reference<frame::XFrames> Desktop::getFrames()
{
    std::lock_guard aGuard(m_aMutex);
    std::vector<orv::Reference<frame::XFrame>> aFaces;
    for (const auto& xFrame : m_aFrames)
        aFaces.push_back(xFrame->face());
    // Document frames come first in the order they were loaded, then component frames: two
    // documents and one component window give indexes 0 and 1, then 2.
    aFaces.insert(aFaces.end(), m_aComponentFrames.begin(), m_aComponentFrames.end());
    return new FrameList(std::move(aFaces));
}

void Desktop::listComponentFrame(const orv::Reference<frame::XFrame>& xFrame, bool bListed)
{
    std::lock_guard aGuard(m_aMutex);
    // Erased first in both cases, so listing a frame again moves it to the end and does not double
    // it. terminate() and shutDown() work on m_aFrames and leave these frames alone.
    std::erase(m_aComponentFrames, xFrame);
    if (bListed && xFrame.is())
        m_aComponentFrames.push_back(xFrame);
}

// The newest document frame counts as active; when it goes, the one loaded before it takes its
// place. Component frames are not considered.
orv::Reference<frame::XFrame> Desktop::getActiveFrame()
{
    std::lock_guard aGuard(m_aMutex);
    return m_aFrames.empty() ? orv::Reference<frame::XFrame>() : m_aFrames.back()->face();
}

bool Desktop::showIn(const orv::Reference<lang::XComponent>& xDocument,
                     const orv::Reference<frame::XFrame>& xWindowFrame)
{
    rtl::Reference<Frame> xShown;
    {
        std::lock_guard aGuard(m_aMutex);
        for (const auto& xFrame : m_aFrames)
            if (xFrame->getComponent() == xDocument)
                xShown = xFrame;
    }
    // False tells the caller that no frame here holds this document. The frame is changed after
    // the desktop's mutex is released; xShown keeps it alive until then.
    if (!xShown.is())
        return false;
    xShown->showIn(xWindowFrame);
    return true;
}

orv::Reference<lang::XComponent> Desktop::getCurrentComponent()
{
    // The window the user works in names it (a database controller's document); else the
    // newest frame's document.
    if (const orv::Reference<lang::XComponent> xNamed(QfxObjectShell::GetCurrentComponent(),
                                                      orv::QUERY);
        xNamed.is())
        return xNamed;
    std::lock_guard aGuard(m_aMutex);
    return m_aFrames.empty() ? orv::Reference<lang::XComponent>()
                             : m_aFrames.back()->getComponent();
}

void Desktop::frameGone(Frame* pFrame)
{
    rtl::Reference<Frame> xHold(pFrame); // the last reference may be the list's
    // Declared after xHold, so it unlocks first: if xHold is the last reference, the frame is
    // destroyed with the mutex free. A frame no longer listed is no error.
    std::lock_guard aGuard(m_aMutex);
    std::erase(m_aFrames, xHold);
}

sal_Int32 Desktop::leaseNumber(const orv::Reference<orv::XInterface>& xComponent)
{
    return m_xNumbers->leaseNumber(xComponent);
}

void Desktop::releaseNumber(sal_Int32 nNumber)
{
    m_xNumbers->releaseNumber(nNumber);
}

void Desktop::releaseNumberForComponent(const orv::Reference<orv::XInterface>& xComponent)
{
    m_xNumbers->releaseNumberForComponent(xComponent);
}

OUString Desktop::getUntitledPrefix()
{
    return m_xNumbers->getUntitledPrefix();
}

OUString Desktop::getImplementationName()
{
    return DESKTOP_IMPLEMENTATION_NAME;
}

bool Desktop::supportsService(const OUString& rName)
{
    // Checks the name against getSupportedServiceNames(), so a further service needs adding only
    // there.
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> Desktop::getSupportedServiceNames()
{
    return {OUString(DESKTOP_SERVICE_NAME)};
}

// Ends the documents without asking: dispose() allows no veto, unlike the close() that terminate()
// uses. A second call returns at once.
void Desktop::shutDown()
{
    std::vector<rtl::Reference<Frame>> aFrames;
    {
        std::lock_guard aGuard(m_aMutex);
        if (m_bDisposed)
            return;
        // Set in the same locked step that empties the lists, so a load or a terminate() that
        // starts later gets a DisposedException.
        m_bDisposed = true;
        aFrames.swap(m_aFrames);
        m_aTerminateListeners.clear();
        m_xContext.clear();
    }
    // Every frame is detached before the first document ends. The disposing() calls that follow
    // then find no desktop, and neither frameGone() nor the action listeners are called.
    for (const auto& xFrame : aFrames)
        xFrame->detach();
    for (const auto& xFrame : aFrames)
    {
        // Caught for each document, so one that fails does not keep the rest from being disposed.
        try
        {
            xFrame->getComponent()->dispose();
        }
        catch (const orv::RuntimeException&)
        {
            // The office is going away: a document that fails to end is dropped all the same.
            cppo::logDroppedException();
        }
    }
}

} // namespace desktop
