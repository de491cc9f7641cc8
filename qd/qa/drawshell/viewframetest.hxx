#pragma once

// What the view shell tests share: the module's resources and a shown view frame on a fresh
// toolkit.

#include <appframe/dispatch.hxx>
#include <appframe/objsh.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <memory>
#include <string>
#include <utility>

namespace qdtest
{
inline void useModuleResources()
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
}

/** A fresh loop and toolkit, and a shown frame of the document shell with that size. */
inline std::unique_ptr<QfxViewFrame> makeShownFrame(QfxObjectShell& rDocShell, const Size& rSize)
{
    Application::ImplResetForTest();
    ::Window::ImplResetForTest();
    auto pFrame = std::make_unique<QfxViewFrame>(&rDocShell);
    pFrame->GetWindow().SetPosSizePixel(Point(0, 0), rSize);
    pFrame->GetWindow().Show();
    return pFrame;
}

/** Posted events and queued commands run. */
inline void settleLoop(QfxDispatcher& rDispatcher)
{
    Application::Reschedule(true);
    rDispatcher.ExecutePending();
}

/** A key pressed in the window as the toolkit posts it, and what it starts run. */
inline void pressKey(::Window& rWindow, QfxDispatcher& rDispatcher, sal_uInt16 nCode,
                     sal_Unicode cChar = 0, sal_uInt16 nModifier = 0)
{
    rWindow.GrabFocus();
    ::Window::PostKeyEvent(KeyEvent(cChar, KeyCode(nCode, nModifier)));
    settleLoop(rDispatcher);
}

/** The text typed into the window, a key for each character. */
inline void typeKeys(::Window& rWindow, QfxDispatcher& rDispatcher, const char* pText)
{
    for (const char* p = pText; *p; ++p)
        pressKey(rWindow, rDispatcher, 0, sal_Unicode(*p));
}

/** The command run at once; the dispatcher's answer. */
inline QfxDispatchError runCommand(QfxDispatcher& rDispatcher, const char16_t* pCommand)
{
    rDispatcher.Execute(rtl::OUString(pCommand), QFX_CALLMODE_SYNCHRON);
    return rDispatcher.GetLastError();
}

/** The outline level commands the dispatcher offers, as "udlr" (up, down, left, right) with a
    '-' for each it shows disabled. */
inline std::string offeredOutlineCommands(QfxDispatcher& rDispatcher)
{
    const std::pair<sal_uInt16, char> aCommands[] = {
        {10150, 'u'}, {10151, 'd'}, {10152, 'l'}, {10153, 'r'}};
    std::string aOffered;
    for (const auto& [nSlot, cLetter] : aCommands)
    {
        const QfxPoolItem* pState = nullptr;
        aOffered += rDispatcher.QueryState(nSlot, pState) == QFX_ITEM_DISABLED ? '-' : cLetter;
    }
    return aOffered;
}

/** A shown pane window in the view window; the parent owns it. */
inline ::Window* makePane(::Window* pViewWindow, const Point& rPos, const Size& rSize)
{
    auto* pPane = new ::Window(pViewWindow);
    pPane->SetPosSizePixel(rPos, rSize);
    pPane->Show();
    return pPane;
}

/** The view shell's sub shells, bottom first, by name. */
inline std::string subShellNames(const QfxViewShell& rShell)
{
    std::string s;
    for (sal_uInt16 n = rShell.GetSubShellCount(); n > 0; --n)
    {
        if (!s.empty())
            s += ' ';
        s += rShell.GetSubShell(sal_uInt16(n - 1))->GetName().toUtf8().getStr();
    }
    return s;
}
} // namespace qdtest
