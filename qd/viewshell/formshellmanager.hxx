// Puts the form layer's shell on the shell stack of a view shell base, as a sub shell of the
// main view shell, and decides whether it stands above that shell (while a form control is
// being worked with) or below it (once the main view's window has the focus again). It
// follows the main view shell when that is exchanged.
#pragma once

#include <basetools/link.hxx>
#include <itemstore/brdcst.hxx>

#include <memory>

class FmFormShell;
class VclWindowEvent;

namespace qd
{
class ViewShellBase;
class Window;

namespace tools
{
class EventMultiplexer;
class EventMultiplexerEvent;
} // namespace tools

class FormShellManager : public QfxListener
{
public:
    /** Listens to the multiplexer's main view and configuration events and registers at the
        base's current main view shell. */
    FormShellManager(ViewShellBase& rBase,
                     const std::shared_ptr<tools::EventMultiplexer>& rpMultiplexer);
    ~FormShellManager() override;
    FormShellManager(const FormShellManager&) = delete;
    FormShellManager& operator=(const FormShellManager&) = delete;

    FmFormShell* GetFormShell() const { return mpFormShell; }
    /** The factory's shell, or none: the view shell manager learns of it. */
    void SetFormShell(FmFormShell* pFormShell);
    bool IsFormShellAbove() const { return mbFormShellAboveViewShell; }

    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;

private:
    class Factory;
    void RegisterAtCenterPane();
    void UnregisterAtCenterPane();
    /** Tells the view shell manager where the form shell stands now, in one update. */
    void placeFormShell(bool bAbove);

    DECL_LINK(ConfigurationUpdateHandler, tools::EventMultiplexerEvent*);
    DECL_LINK(FormControlActivated, void*);
    DECL_LINK(WindowEventHandler, VclWindowEvent*);

    ViewShellBase& mrBase;
    FmFormShell* mpFormShell = nullptr;
    bool mbFormShellAboveViewShell = false;
    std::shared_ptr<Factory> mpSubShellFactory;
    bool mbIsMainViewChangePending = false;
    qd::Window* mpMainViewShellWindow = nullptr;
    std::weak_ptr<tools::EventMultiplexer> mpMultiplexer;
};
} // namespace qd
