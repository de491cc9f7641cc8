// The view shell of a slide show shown in a pane: a draw view shell of standard pages with the
// presentation command interface. It shows no rulers and the running show paints its window.
#pragma once

#include <drawviewsh/drawviewshell.hxx>

#include <basetools/gen.hxx>

namespace qd
{
class PresentationViewShell : public DrawViewShell
{
public:
    TYPEINFO_OVERRIDE();
    /** An embedded document's visible area is kept, to be given back when the show ends. */
    PresentationViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                          FrameView* pFrameView);
    ~PresentationViewShell() override;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    /** The show takes the shell: it becomes the main view shell, with the show's frame view
        when one is given, without rulers, its window focused. */
    void CompleteShowSetup(FrameView* pFrameView);
    /** The running show paints; the drawing view never does. */
    void Paint(const Rectangle& rRect, qd::Window* pWin) override;
    std::unique_ptr<::Window> CreateHorizontalRuler(::Window*, bool) override { return nullptr; }
    std::unique_ptr<::Window> CreateVerticalRuler(::Window*) override { return nullptr; }

private:
    static QfxInterface* pInterface;
    Rectangle maOldVisArea;
};
} // namespace qd
