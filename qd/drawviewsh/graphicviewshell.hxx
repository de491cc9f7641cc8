#pragma once

// The view shell of drawing documents: a draw view shell of standard pages with the drawing
// command interface.

#include <drawviewsh/drawviewshell.hxx>

namespace qd
{
class GraphicViewShell : public DrawViewShell
{
public:
    TYPEINFO_OVERRIDE();
    GraphicViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                     FrameView* pFrameView);
    ~GraphicViewShell() override;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

private:
    static QfxInterface* pInterface;
};
} // namespace qd
