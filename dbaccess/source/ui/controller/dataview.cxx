// The main window of a database front end controller: background, separator and the controls it
// lays out.
#include <controller/dataview.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;

namespace
{
// A dialog opened over the view is its child in the window tree, but its keys are its own:
// Ctrl+A or Ctrl+Z in one of its fields edit the field, not the document behind it.
bool isInDialog(const Window& rView, const Window* pWindow)
{
    for (const Window* p = pWindow; p && p != &rView; p = p->GetParent())
        if (dynamic_cast<const Dialog*>(p))
            return true;
    return false;
}
} // namespace

ODataView::ODataView(Window* pParent, IController& rController,
                     const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                     WinBits nStyle)
    : Window(pParent, nStyle), m_xORB(xORB), m_rController(rController),
      m_pAccelExecute(qvt::AcceleratorExecute::createAcceleratorHelper())
{
    m_rController.acquire();
}

ODataView::~ODataView()
{
    enableSeparator(false);
    m_rController.release();
}

void ODataView::Construct() {}

void ODataView::initialize() {}

void ODataView::resizeControls(const Size&)
{
    Resize();
}

void ODataView::attachFrame(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame)
{
    m_xFrame = xFrame;
    // Keys are looked up in the accelerator configuration of the frame's module.
    m_pAccelExecute->init(m_xORB, xFrame);
}

void ODataView::enableSeparator(bool bEnable)
{
    if (bEnable == isSeparatorEnabled())
        return;
    if (bEnable)
    {
        m_pSeparator = new FixedLine(this, WB_HORZ);
        m_pSeparator->Show();
    }
    else
    {
        delete m_pSeparator;
        m_pSeparator = nullptr;
    }
    Resize();
}

void ODataView::Paint(const Rectangle& rRect)
{
    Push();
    SetLineColor();
    SetFillColor(Color(DATAVIEW_FACE_COLOR));
    DrawRect(rRect);
    Pop();
    Window::Paint(rRect);
}

void ODataView::Resize()
{
    Window::Resize();
    resizeAll(Rectangle(Point(0, 0), GetOutputSizePixel()));
}

void ODataView::resizeAll(const Rectangle& rPlayground)
{
    Rectangle aPlayground(rPlayground);
    if (m_pSeparator)
    {
        const Size aSize(aPlayground.GetWidth(), SEPARATOR_HEIGHT);
        m_pSeparator->SetPosSizePixel(aPlayground.TopLeft(), aSize);
        aPlayground.Top() += SEPARATOR_HEIGHT + 1;
    }
    resizeDocumentView(aPlayground);
}

void ODataView::resizeDocumentView(Rectangle&) {}

void ODataView::StateChanged(StateChangedType nType)
{
    Window::StateChanged(nType);
    if (nType == STATE_CHANGE_CONTROLBACKGROUND)
        m_rController.notifyHiContrastChanged();
}

void ODataView::DataChanged(const DataChangedEvent& rEvent)
{
    Window::DataChanged(rEvent);
    const sal_uInt16 nType = rEvent.GetType();
    if (nType == DATACHANGED_DISPLAY || nType == DATACHANGED_FONTS ||
        nType == DATACHANGED_FONTSUBSTITUTION ||
        (nType == DATACHANGED_SETTINGS && (rEvent.GetFlags() & SETTINGS_STYLE)))
        m_rController.notifyHiContrastChanged();
}

bool ODataView::isAcceleratorEnabled(const rtl::OUString&) const
{
    return true;
}

long ODataView::PreNotify(NotifyEvent& rEvent)
{
    if (rEvent.GetType() == EVENT_KEYINPUT && rEvent.GetKeyEvent() &&
        !isInDialog(*this, rEvent.GetWindow()))
    {
        const KeyCode& rKey = rEvent.GetKeyEvent()->GetKeyCode();
        const rtl::OUString aCommand = m_pAccelExecute->findCommand(rKey);
        if (!aCommand.isEmpty() && isAcceleratorEnabled(aCommand) && m_pAccelExecute->execute(rKey))
            return 1; // the command may have closed the view: nothing of it is touched now
    }
    switch (rEvent.GetType())
    {
    case EVENT_KEYINPUT:
    case EVENT_KEYUP:
    case EVENT_MOUSEBUTTONDOWN:
    case EVENT_MOUSEBUTTONUP:
        if (m_rController.interceptUserInput(rEvent))
            return 1;
        break;
    default:
        break;
    }
    return Window::PreNotify(rEvent);
}

} // namespace dared
