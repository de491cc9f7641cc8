// What the drawing layer's built child windows and modeless dialogs share: a factory
// registered under the window's id, the window put where it was saved and shown, and their
// buttons' commands run through the frame's bindings.

#pragma once

#include <appframe/bindings.hxx>
#include <appframe/childwin.hxx>
#include <appframe/dispatch.hxx>
#include <guikit/window.hxx>

class QfxModule;

namespace shapekit
{
/** Registers the child window class T, made as T(parent, id, bindings, info), under the id. */
template <class T>
void RegisterChildWindow(sal_uInt16 nId, bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    QfxChildWinFactory aFactory{[](Window* pParent, sal_uInt16 nChildId, QfxBindings* pBindings,
                                   QfxChildWinInfo* pInfo) -> QfxChildWindow*
                                { return new T(pParent, nChildId, pBindings, pInfo); },
                                nId,
                                0xFFFF,
                                nFlags,
                                {}};
    aFactory.aInfo.bVisible = bVisible;
    QfxChildWindow::RegisterChildWindow(bVisible, pModule, aFactory);
}

/** The window at the place and size it was saved with, when there are some, and shown. */
inline void ShowAsSaved(Window& rWindow, const QfxChildWinInfo* pInfo)
{
    if (pInfo && pInfo->aSize.Width() > 0 && pInfo->aSize.Height() > 0)
        rWindow.SetPosSizePixel(pInfo->aPos, pInfo->aSize);
    rWindow.Show();
}

/** The command with its one argument, run at once and recorded, as a button of the window runs
    it; nothing without bindings or a dispatcher. */
inline void ExecuteFromWindow(QfxBindings* pBindings, sal_uInt16 nSlot, const QfxPoolItem& rArg)
{
    QfxDispatcher* pDispatcher = pBindings ? pBindings->GetDispatcher() : nullptr;
    if (pDispatcher)
        pDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD, {&rArg});
}
} // namespace shapekit
