// The frame's navigator child window: a docking window at the frame's right edge holding the
// navigator window, made when the command "Navigator" switches it on.
#pragma once

#include <viewshell/panechildwindows.hxx>

#include <appframe/childwin.hxx>

#include <memory>

class QfxViewFrame;

namespace qd
{
class QdNavigatorWin;

/** The docking window around the navigator window, which fills its content window; its close
    button switches the navigator off. */
class NavigatorDockingWindow : public PaneDockingWindow
{
public:
    NavigatorDockingWindow(::Window* pParent, QfxBindings* pBindings);
    ~NavigatorDockingWindow() override;
    QdNavigatorWin& GetNavigatorWin() const { return *mpNavigator; }
    void Resize() override;
    void GetFocus() override;

private:
    std::unique_ptr<QdNavigatorWin> mpNavigator;
};

/** What the framework's navigator is here: the child window of the command "Navigator". */
class NavigatorWrapper : public QfxChildWindow
{
public:
    NavigatorWrapper(::Window* pParent, sal_uInt16 nId, QfxBindings* pBindings);
    QdNavigatorWin* GetNavigatorWin() const;
};

/** The navigator window of the frame's navigator child window; null when none is made. */
QdNavigatorWin* GetNavigatorWin(const QfxViewFrame& rFrame);
} // namespace qd
