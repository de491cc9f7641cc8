// The rulers beside the content window of the draw view shell: the drawing layer's ruler whose
// zero point follows the ruler null offset command, out of which help lines and the page origin
// are dragged, and whose context menu and extra field rest while text is edited.
#pragma once

#include <slots/editslots.hxx>

#include <appframe/ctrlitem.hxx>
#include <shapekit/ruler.hxx>

#include <memory>

namespace qd
{
class DrawViewShell;
class Ruler;

inline constexpr sal_uInt32 HID_RULER_HORIZONTAL = 59960;
inline constexpr sal_uInt32 HID_RULER_VERTICAL = 59961;

class RulerCtrlItem : public QfxControllerItem
{
public:
    RulerCtrlItem(sal_uInt16 nId, Ruler& rRuler, QfxBindings& rBindings);
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;

private:
    Ruler& mrRuler;
};

class Ruler : public QvxRuler
{
public:
    Ruler(DrawViewShell& rViewShell, ::Window* pParent, ::Window* pWin, sal_uInt16 nRulerFlags,
          QfxBindings& rBindings, WinBits nWinStyle);
    ~Ruler() override;

    ::Window* GetMeasuredWindow() const { return mpQdWin; }

    void MouseMove(const MouseEvent& rMEvt) override;
    /** A single left press beside the ruler's own elements drags a help line or the page
        origin out of it (not while text is edited). */
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void Command(const CommandEvent& rCEvt) override;
    void ExtraDown() override;

private:
    bool isTextEdit() const;

    ::Window* mpQdWin;
    DrawViewShell& mrViewShell;
    std::unique_ptr<RulerCtrlItem> mpCtrlItem;
};
} // namespace qd
