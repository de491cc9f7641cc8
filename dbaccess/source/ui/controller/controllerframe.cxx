// The frame of a database controller, its activation as the frame's top window and frame
// actions tell it, the office's current component and the document's focus events.
#include <controller/controllerframe.hxx>

#include <controller/icontroller.hxx>

#include <appframe/objsh.hxx>
#include <com/tav/quor/awt/XTopWindow.hxx>
#include <com/tav/quor/awt/XTopWindowListener.hxx>
#include <com/tav/quor/awt/XWindow2.hxx>
#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <com/tav/quor/frame/FrameAction.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace document = com::tav::quor::document;
using rtl::OUString;

// Tracks whether the window of a controller's frame is the active one, and from that sets the
// office's current component and sends focus events to the document. The listener at the frame's
// top window and the frame actions passed to the holder both end in updateActiveFrameState, which
// drops repeats. Holder, listener and free functions share one ControllerFrame_Data. The listener
// has only a plain pointer to it, so it is disposed before the data goes and before another frame
// takes the old one's place.
class FrameWindowActivationListener;

struct ControllerFrame_Data
{
    explicit ControllerFrame_Data(IController& rController) : m_rController(rController) {}

    // Not owned: the controller has to outlive this struct.
    IController& m_rController;
    orv::Reference<frame::XFrame> m_xFrame;
    orv::Reference<document::XDocumentEventBroadcaster> m_xDocEventBroadcaster;
    // Made by attachFrame for a non-empty frame. It points back at this struct.
    rtl::Reference<FrameWindowActivationListener> m_pListener;
    bool m_bActive = false;
    // Whether the container window offered XTopWindow when the listener registered. Without it an
    // active frame does not become the current component.
    bool m_bIsTopLevelDocumentWindow = false;
};

namespace
{

// Asks the window itself, for the moment of attaching, when no activation event has told the state
// yet. No frame, a window without XWindow2 and an exception all count as not active.
bool isFrameWindowActive(const orv::Reference<frame::XFrame>& xFrame)
{
    if (!xFrame.is())
        return false;
    try
    {
        const orv::Reference<frame::XWindowFrame> xWindowFrame(xFrame, orv::QUERY);
        const orv::Reference<awt::XWindow2> xWindow(
            xWindowFrame.is() ? xWindowFrame->getContainerWindow() : nullptr, orv::QUERY);
        return xWindow.is() && xWindow->isActive();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
    return false;
}

// Never returns an empty reference, so callers use the result unchecked. Both call it inside a try
// block that logs the exception.
orv::Reference<frame::XController> controllerOf(ControllerFrame_Data& rData)
{
    orv::Reference<frame::XController> xController = rData.m_rController.getXController();
    if (!xController.is())
        throw orv::RuntimeException(OUString(u"the controller has no component"), {});
    return xController;
}

// Acts only for an active top-level window. On deactivation it returns early and leaves the
// current component as it is.
void setCurrentComponentForController(ControllerFrame_Data& rData)
{
    try
    {
        const orv::Reference<frame::XController> xController = controllerOf(rData);
        if (!rData.m_bActive || !rData.m_bIsTopLevelDocumentWindow)
            return;
        // A document is represented by its model; a controller without a model stands for itself.
        const orv::Reference<frame::XModel> xModel = xController->getModel();
        QfxObjectShell::SetCurrentComponent(
            xModel.is() ? orv::Reference<orv::XInterface>(xModel, orv::QUERY)
                        : orv::Reference<orv::XInterface>(xController, orv::QUERY));
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
}

// Sends nothing while no broadcaster is known. A failing broadcaster is logged and does not
// disturb the caller.
void notifyFocusChange(ControllerFrame_Data& rData, bool bActive)
{
    if (!rData.m_xDocEventBroadcaster.is())
        return;
    try
    {
        const orv::Reference<frame::XController2> xController(rData.m_rController.getXController(),
                                                              orv::QUERY);
        rData.m_xDocEventBroadcaster->notifyDocumentEvent(
            bActive ? OUString(u"OnFocus") : OUString(u"OnUnfocus"), xController, orv::Any());
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
}

void updateActiveFrameState(ControllerFrame_Data& rData, bool bActive)
{
    // Window events and frame actions can tell the same change. If windowActivated has set true, a
    // following FRAME_ACTIVATED finds true again and sends no second "OnFocus".
    if (bActive == rData.m_bActive)
        return;
    // Stored before the calls below, because setCurrentComponentForController reads the new value
    // from rData.
    rData.m_bActive = bActive;
    setCurrentComponentForController(rData);
    notifyFocusChange(rData, bActive);
}

} // namespace

/** Listens at the frame's top window for its activation. */
class FrameWindowActivationListener : public cppo::WeakImplHelper<awt::XTopWindowListener>
{
public:
    explicit FrameWindowActivationListener(ControllerFrame_Data& rData) : m_pData(&rData)
    {
        registerOnContainerWindow(true);
    }

    void dispose()
    {
        // Removal finds the window through m_pData, so the pointer is cleared only afterwards. A
        // second dispose finds it null and does nothing.
        registerOnContainerWindow(false);
        m_pData = nullptr;
    }

    void windowOpened(const lang::EventObject&) override {}
    void windowClosing(const lang::EventObject&) override {}
    void windowClosed(const lang::EventObject&) override {}
    void windowMinimized(const lang::EventObject&) override {}
    void windowNormalized(const lang::EventObject&) override {}
    void windowActivated(const lang::EventObject&) override { activation(true); }
    void windowDeactivated(const lang::EventObject&) override { activation(false); }
    void disposing(const lang::EventObject&) override { dispose(); }

private:
    void activation(bool bActive)
    {
        // An event that still arrives after dispose ends here instead of reaching data that may be
        // gone.
        if (!m_pData)
            throw lang::DisposedException(OUString(), static_cast<cppo::OWeakObject*>(this));
        updateActiveFrameState(*m_pData, bActive);
    }

    // Adds or removes this listener with the same window lookup. A frame whose container window is
    // no top window gets no listener, and then only frame actions tell of its activation.
    void registerOnContainerWindow(bool bRegister)
    {
        if (!m_pData || !m_pData->m_xFrame.is())
            return;
        try
        {
            const orv::Reference<frame::XWindowFrame> xWindowFrame(m_pData->m_xFrame, orv::QUERY);
            const orv::Reference<awt::XTopWindow> xTop(
                xWindowFrame.is() ? xWindowFrame->getContainerWindow() : nullptr, orv::QUERY);
            if (bRegister)
                m_pData->m_bIsTopLevelDocumentWindow = xTop.is();
            if (!xTop.is())
                return;
            if (bRegister)
                xTop->addTopWindowListener(this);
            else
                xTop->removeTopWindowListener(this);
        }
        catch (const orv::Exception&)
        {
            cppo::logDroppedException();
        }
    }

    ControllerFrame_Data* m_pData;
};

ControllerFrameHolder::ControllerFrameHolder(IController& rController)
    : m_pData(std::make_unique<ControllerFrame_Data>(rController))
{
}

ControllerFrameHolder::~ControllerFrameHolder()
{
    // The listener goes first: it needs m_xFrame, cleared below, to find the window it has to
    // leave.
    if (m_pData->m_pListener.is())
    {
        m_pData->m_pListener->dispose();
        m_pData->m_pListener.clear();
    }
    m_pData->m_xDocEventBroadcaster.clear();
    m_pData->m_xFrame.clear();
}

const orv::Reference<frame::XFrame>&
ControllerFrameHolder::attachFrame(const orv::Reference<frame::XFrame>& xFrame)
{
    ControllerFrame_Data& rData = *m_pData;
    // The old listener must leave its window before m_xFrame is overwritten, since it looks that
    // window up through m_xFrame.
    if (rData.m_pListener.is())
    {
        rData.m_pListener->dispose();
        rData.m_pListener.clear();
    }
    rData.m_xFrame = xFrame;
    if (rData.m_xFrame.is())
        rData.m_pListener = new FrameWindowActivationListener(rData);
    try
    {
        const orv::Reference<frame::XModel> xModel = controllerOf(rData)->getModel();
        if (xModel.is())
            rData.m_xDocEventBroadcaster.set(xModel, orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
    // Read after the listener was made, because its registration sets m_bIsTopLevelDocumentWindow,
    // which setCurrentComponentForController checks. A window that is already active may send no
    // further event, so the activation is reported here directly.
    rData.m_bActive = isFrameWindowActive(rData.m_xFrame);
    if (rData.m_bActive)
    {
        setCurrentComponentForController(rData);
        notifyFocusChange(rData, true);
    }
    return rData.m_xFrame;
}

const orv::Reference<frame::XFrame>& ControllerFrameHolder::GetControllerFrameRef() const
{
    return m_pData->m_xFrame;
}

bool ControllerFrameHolder::isActive() const
{
    return m_pData->m_bActive;
}

void ControllerFrameHolder::frameAction(sal_Int32 nAction)
{
    bool bActive = m_pData->m_bActive;
    switch (static_cast<frame::FrameAction>(nAction))
    {
    case frame::FrameAction_FRAME_ACTIVATED:
    case frame::FrameAction_FRAME_UI_ACTIVATED:
        bActive = true;
        break;
    case frame::FrameAction_FRAME_DEACTIVATING:
    case frame::FrameAction_FRAME_UI_DEACTIVATING:
        bActive = false;
        break;
    // Other actions say nothing about activation: bActive keeps the present value and
    // updateActiveFrameState returns at once.
    default:
        break;
    }
    updateActiveFrameState(*m_pData, bActive);
}

} // namespace dared
