#pragma once

// The view shell of a slide show shown in a pane: a draw view shell of standard pages with the
// presentation command interface.

#include <drawviewsh/drawviewshell.hxx>

namespace qd
{
class PresentationViewShell : public DrawViewShell
{
public:
    TYPEINFO_OVERRIDE();
    PresentationViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                          FrameView* pFrameView);
    ~PresentationViewShell() override;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

private:
    static QfxInterface* pInterface;
};
} // namespace qd
