// The view shell of drawing documents: a draw view shell of standard pages with the drawing
// command interface, which shows its layers in a tab bar all the time.
#pragma once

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
    using DrawViewShell::ChangeEditMode;
    /** The layer tabs stay whatever layer mode is asked for. */
    void ChangeEditMode(EditMode eMode, bool bLayerMode) override;
    /** The layer tab bar left of the horizontal scroll bar, 350 pixels wide at first; its
        share of the frame window's width is kept in the frame view for the next window. */
    void ArrangeWindows() override;

private:
    DECL_LINK(LayerTabSplitterMoved, TabBar*);
    static QfxInterface* pInterface;
};
} // namespace qd
