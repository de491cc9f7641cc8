// The media tool box: the media object bar's control of the marked media object's player, its
// buttons (play, pause, stop, loop, mute) and the playing position.
#pragma once

#include <appframe/tbxctrl.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/timer.hxx>
#include <guikit/toolbox.hxx>

class QfxModule;

namespace videvur
{
class MediaItem;
}

namespace qd
{
class MediaToolBoxControl;

// The buttons and the position, the item window of the control.
class MediaControls : public ToolBox
{
public:
    enum Button : sal_uInt16
    {
        BTN_PLAY = 1,
        BTN_PAUSE,
        BTN_STOP,
        BTN_LOOP,
        BTN_MUTE,
        ITEM_TIME
    };

    MediaControls(::Window* pParent, MediaToolBoxControl* pControl);
    ~MediaControls() override;

    /** Shows the item's state; null disables the buttons. */
    void Update(const videvur::MediaItem* pItem);
    /** The shown position and length, "m:ss / m:ss". */
    rtl::OUString GetTimeText() const;
    void Select() override;

    /** "m:ss / m:ss" of a position and a length in seconds. */
    static rtl::OUString TimeText(double fTime, double fDuration);
    /** The control ends before its window: the buttons then send nothing. */
    void ForgetControl() { mpControl = nullptr; }

private:
    MediaToolBoxControl* mpControl;
    FixedText* mpTime;
    bool mbLoop = false;
    bool mbMute = false;
};

class MediaToolBoxControl : public QfxToolBoxControl
{
public:
    MediaToolBoxControl(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rBox);
    ~MediaToolBoxControl() override;
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pMod);

    ::Window* CreateItemWindow(::Window* pParent) override;
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;
    /** Executes the slot with the item. */
    void Send(const videvur::MediaItem& rItem);

private:
    DECL_LINK(PositionHdl, void*);
    // While the medium plays its position is asked for again now and then.
    Timer maPosition;
};
} // namespace qd
