// The navigator's child window, its registration with the module, and the draw view shell's
// NavigatorInit reaching the frame's navigator window.

#include <navigator/navigatorchildwindow.hxx>

#include <func/navigatorjump.hxx>
#include <modulebase/modulechildwindows.hxx>
#include <modulebase/qdresid.hxx>
#include <navigator/navigatorwin.hxx>

#include <appframe/viewfrm.hxx>

namespace qd
{
namespace
{
// The navigator's width when docked, in pixels.
constexpr long NAVIGATOR_WIDTH = 270;
constexpr sal_uInt16 STR_NAVIGATOR_TITLE = 20966;

QfxChildWindow* createNavigator(::Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                QfxChildWinInfo*)
{
    return new NavigatorWrapper(pParent, nId, pBindings);
}
} // namespace

NavigatorDockingWindow::NavigatorDockingWindow(::Window* pParent, QfxBindings* pBindings)
    : PaneDockingWindow(pParent, pBindings, NavigatorChildWindow::ID,
                        QdResId(STR_NAVIGATOR_TITLE).toString()),
      mpNavigator(std::make_unique<QdNavigatorWin>(GetContentWindow(), pBindings))
{
    SetDockingSize(Size(NAVIGATOR_WIDTH, 0));
    mpNavigator->Show();
}

NavigatorDockingWindow::~NavigatorDockingWindow() = default;

void NavigatorDockingWindow::Resize()
{
    PaneDockingWindow::Resize();
    mpNavigator->SetPosSizePixel(Point(0, 0), GetContentWindow()->GetSizePixel());
}

void NavigatorDockingWindow::GetFocus()
{
    PaneDockingWindow::GetFocus();
    mpNavigator->GrabFocus();
}

NavigatorWrapper::NavigatorWrapper(::Window* pParent, sal_uInt16 nId, QfxBindings* pBindings)
    : QfxChildWindow(pParent, nId)
{
    SetWindow(new NavigatorDockingWindow(pParent, pBindings));
    SetAlignment(QFX_ALIGN_RIGHT);
}

QdNavigatorWin* NavigatorWrapper::GetNavigatorWin() const
{
    auto* pDock = dynamic_cast<NavigatorDockingWindow*>(GetWindow());
    return pDock && ::Window::IsAlive(pDock) ? &pDock->GetNavigatorWin() : nullptr;
}

QdNavigatorWin* GetNavigatorWin(const QfxViewFrame& rFrame)
{
    const auto* pWrapper =
        dynamic_cast<const NavigatorWrapper*>(rFrame.GetChildWindow(NavigatorChildWindow::ID));
    return pWrapper ? pWrapper->GetNavigatorWin() : nullptr;
}

void NavigatorChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    QfxChildWindow::RegisterChildWindow(
        bVisible, pModule, QfxChildWinFactory{&createNavigator, ID, 0xFFFF, nFlags, {}});
}

void InitNavigator(QfxViewFrame& rFrame, const QdDrawDocument* pDoc)
{
    if (QdNavigatorWin* pNavigator = GetNavigatorWin(rFrame))
        pNavigator->InitTree(pDoc);
}
} // namespace qd
