// Between toolkit windows and their component windows: each live window has at most one
// component window, made on first request and disposed when the window dies.

#pragma once

#include <com/tav/quor/awt/KeyEvent.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/XControlContainer.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <orv/Reference.hxx>

class KeyEvent;
class MouseEvent;
class Window;

class ZAVOrvHelper
{
public:
    /** The component window of pWindow, made on first call; empty for null, dead or disposed
        windows. */
    static com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>
    GetInterface(Window* pWindow);
    /** The toolkit window behind a component window of this bridge; null when the reference is
        empty, of another kind, or its window has gone. */
    static Window*
    GetWindow(const com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow>& xWindow);
    /** A new container of the controls a window shows, by name (the first of a name is found);
        a component, whose disposal lets go of the controls. */
    static com::tav::quor::orv::Reference<com::tav::quor::awt::XControlContainer>
    CreateControlContainer();
    /** The toolkit's key as the component model gives it. */
    static com::tav::quor::awt::KeyEvent
    CreateKeyEvent(const KeyEvent& rEvent,
                   const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xSource);
    /** The toolkit's mouse event as the component model gives it, at the same position; a
        right button held is the popup trigger. */
    static com::tav::quor::awt::MouseEvent CreateMouseEvent(
        const MouseEvent& rEvent,
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xSource);
};
