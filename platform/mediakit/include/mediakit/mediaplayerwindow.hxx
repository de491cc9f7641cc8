// The media player child window of the modules' frames: a medium chosen in the media file
// dialog, played, paused and stopped through the office's media manager.
#pragma once

#include <appframe/childwin.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/window.hxx>
#include <orv/Reference.hxx>

class QfxModule;

namespace videvur
{
class MediaPlayerWindow : public Window
{
public:
    // Local ids of the controls.
    enum ControlId : sal_uInt16
    {
        BTN_OPEN = 1,
        BTN_PLAY,
        BTN_PAUSE,
        BTN_STOP,
        FT_STATE
    };
    explicit MediaPlayerWindow(Window* pParent);
    ~MediaPlayerWindow() override;

    /** The medium to play; false (and an error box) when the media manager cannot play it. */
    bool SetURL(const rtl::OUString& rURL);
    const rtl::OUString& GetURL() const { return maURL; }
    /** What the window says: the medium's name and whether it plays. */
    rtl::OUString GetStateText() const { return maState.GetText(); }

private:
    DECL_LINK(OpenHdl, void*);
    DECL_LINK(PlayHdl, void*);
    DECL_LINK(PauseHdl, void*);
    DECL_LINK(StopHdl, void*);
    void ShowState();

    PushButton maOpen;
    PushButton maPlay;
    PushButton maPause;
    PushButton maStop;
    FixedText maState;
    rtl::OUString maURL;
    com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer> mxPlayer;
};

/** The child window of the command "VIDevurPlayer" (6694). */
class MediaPlayer : public QfxChildWindow
{
public:
    static constexpr sal_uInt16 ID = 6694;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);

    MediaPlayer(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings, QfxChildWinInfo* pInfo);
    MediaPlayerWindow* GetPlayerWindow() const
    {
        return static_cast<MediaPlayerWindow*>(GetWindow());
    }
};
} // namespace videvur
