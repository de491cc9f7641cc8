// The side panes' child windows: their docking windows resized with their content, and their
// registration with the view frame.

#include <viewshell/panechildwindows.hxx>

namespace qd
{
PaneDockingWindow::PaneDockingWindow(::Window* pParent)
    : DockingWindow(pParent), mpContentWindow(new ::Window(this, 0))
{
    mpContentWindow->Show();
}

void PaneDockingWindow::Resize()
{
    DockingWindow::Resize();
    mpContentWindow->SetPosSizePixel(Point(0, 0), GetSizePixel());
}

PaneChildWindow::PaneChildWindow(::Window* pParentWindow, sal_uInt16 nId)
    : QfxChildWindow(pParentWindow, nId)
{
    auto* pWindow = new PaneDockingWindow(pParentWindow);
    SetWindow(pWindow);
    SetAlignment(nId == RightPaneChildWindow::ID ? QFX_ALIGN_RIGHT : QFX_ALIGN_LEFT);
    SetHideNotDelete(true);
}

PaneChildWindow::~PaneChildWindow() = default;

namespace
{
QfxChildWindow* CreatePaneChildWindow(::Window* pParent, sal_uInt16 nId, QfxBindings*,
                                      QfxChildWinInfo*)
{
    return new PaneChildWindow(pParent, nId);
}

void Register(sal_uInt16 nId, bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    QfxChildWinFactory aFactory{CreatePaneChildWindow, nId, 0xFFFF, 0, QfxChildWinInfo()};
    aFactory.nFlags |= nFlags;
    QfxChildWindow::RegisterChildWindow(bVisible, pModule, aFactory);
}
} // namespace

void LeftPaneBrevantChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                                     sal_uInt16 nFlags)
{
    Register(ID, bVisible, pModule, nFlags);
}

void LeftPaneDrawChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                                  sal_uInt16 nFlags)
{
    Register(ID, bVisible, pModule, nFlags);
}

void RightPaneChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    Register(ID, bVisible, pModule, nFlags);
}
} // namespace qd
