// The media player child window: open, play, pause and stop over the media manager's player.
#include <mediakit/mediaplayerwindow.hxx>

#include <mediakit/mediaplayer.hxx>
#include <mediakit/mediawindow.hxx>

#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <guikit/wall.hxx>

#include <algorithm>

namespace videvur
{
namespace
{
constexpr long MARGIN = 8;
constexpr long BUTTON_WIDTH = 70;
constexpr long BUTTON_HEIGHT = 24;
// Four buttons with a margin before, between and after them: 4 * 70 + 5 * 8 = 320 pixels.
constexpr long WIDTH = 4 * BUTTON_WIDTH + 5 * MARGIN;
// Where the window first shows in its frame: the status bar and the drawing bars below it.
constexpr long FRAME_MARGIN = 8;
constexpr long BOTTOM_ROOM = 90;

rtl::OUString nameOf(const rtl::OUString& rURL)
{
    const sal_Int32 nSlash = rURL.lastIndexOf('/');
    return nSlash >= 0 ? rURL.copy(nSlash + 1) : rURL;
}
} // namespace

MediaPlayerWindow::MediaPlayerWindow(Window* pParent)
    : Window(pParent, WB_BORDER), maOpen(this), maPlay(this), maPause(this), maStop(this),
      maState(this)
{
    SetText(rtl::OUString(u"Media Player"));
    SetBackground(Wallpaper(Color(COL_LIGHTGRAY)));
    SetSizePixel(Size(WIDTH, 3 * MARGIN + 2 * BUTTON_HEIGHT));
    // The table holds references, so the loop below sets up the member buttons themselves and not
    // copies.
    struct
    {
        PushButton& rButton;
        ControlId nId;
        const char16_t* pText;
        Link aClick;
    } aButtons[] = {
        {maOpen, BTN_OPEN, u"~Open...", LINK(this, MediaPlayerWindow, OpenHdl)},
        {maPlay, BTN_PLAY, u"~Play", LINK(this, MediaPlayerWindow, PlayHdl)},
        {maPause, BTN_PAUSE, u"P~ause", LINK(this, MediaPlayerWindow, PauseHdl)},
        {maStop, BTN_STOP, u"~Stop", LINK(this, MediaPlayerWindow, StopHdl)},
    };
    // The left edges come out at 8, 86, 164 and 242; the last button ends at 312, which leaves the
    // right margin of the 320 wide window.
    long nLeft = MARGIN;
    for (auto& r : aButtons)
    {
        r.rButton.SetId(r.nId);
        r.rButton.SetText(rtl::OUString(r.pText));
        r.rButton.SetPosSizePixel(Point(nLeft, MARGIN), Size(BUTTON_WIDTH, BUTTON_HEIGHT));
        r.rButton.SetClickHdl(r.aClick);
        r.rButton.Show();
        nLeft += BUTTON_WIDTH + MARGIN;
    }
    maState.SetId(FT_STATE);
    maState.SetPosSizePixel(Point(MARGIN, 2 * MARGIN + BUTTON_HEIGHT),
                            Size(WIDTH - 2 * MARGIN, BUTTON_HEIGHT));
    maState.Show();
    // No player exists yet, so this first call shows "No medium" and disables Play, Pause and
    // Stop.
    ShowState();
}

MediaPlayerWindow::~MediaPlayerWindow()
{
    // What the window covered shows again.
    if (Window* pParent = GetParent())
        pParent->Invalidate();
    // The medium stops with its window.
    if (mxPlayer.is())
        try
        {
            mxPlayer->stop();
        }
        catch (const com::tav::quor::orv::Exception&)
        {
            // The exception must end here: one that leaves a destructor terminates the process.
            cppo::logDroppedException();
        }
}

// The new player is made before the old one is touched, so a medium that cannot be opened brings
// up the error box and leaves the current medium, its name and its playback as they were. Success
// does not start the new medium; that waits for Play.
bool MediaPlayerWindow::SetURL(const rtl::OUString& rURL)
{
    com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer> xPlayer = createPlayer(rURL);
    if (!xPlayer.is())
    {
        MediaWindow::executeFormatErrorBox(this);
        return false;
    }
    // The old player is stopped before its reference is replaced, as the window has no other hold
    // on it afterwards.
    if (mxPlayer.is())
        mxPlayer->stop();
    mxPlayer = xPlayer;
    maURL = rURL;
    ShowState();
    return true;
}

// Works out the text and the buttons from the player's state at the moment of the call. Code that
// changes mxPlayer, maURL or the playback has to call it afterwards, as the handlers below do.
void MediaPlayerWindow::ShowState()
{
    const bool bPlaying = mxPlayer.is() && mxPlayer->isPlaying();
    maState.SetText(maURL.isEmpty() ? rtl::OUString(u"No medium")
                                    : nameOf(maURL) + (bPlaying ? u" (playing)" : u""));
    maPlay.Enable(mxPlayer.is() && !bPlaying);
    maPause.Enable(bPlaying);
    // Stop stays enabled while the medium is paused, since it also takes the position back to the
    // start.
    maStop.Enable(mxPlayer.is());
}

IMPL_LINK_NOARG(MediaPlayerWindow, OpenHdl)
{
    rtl::OUString aURL;
    // A cancelled dialog changes nothing; a failed SetURL has already told the user, so its result
    // is not needed here.
    if (MediaWindow::executeMediaURLDialog(this, aURL, false) && !aURL.isEmpty())
        SetURL(aURL);
    return 0;
}

IMPL_LINK_NOARG(MediaPlayerWindow, PlayHdl)
{
    if (mxPlayer.is())
        mxPlayer->start();
    ShowState();
    return 0;
}

IMPL_LINK_NOARG(MediaPlayerWindow, PauseHdl)
{
    // Stopping keeps the position: Play goes on from there.
    if (mxPlayer.is())
        mxPlayer->stop();
    ShowState();
    return 0;
}

// Unlike Pause it also sets the time to zero, so the next Play begins at the start.
IMPL_LINK_NOARG(MediaPlayerWindow, StopHdl)
{
    if (mxPlayer.is())
    {
        mxPlayer->stop();
        mxPlayer->setMediaTime(0.0);
    }
    ShowState();
    return 0;
}

MediaPlayer::MediaPlayer(Window* pParent, sal_uInt16 nId, QfxBindings*, QfxChildWinInfo* pInfo)
    : QfxChildWindow(pParent, nId)
{
    auto* pWindow = new MediaPlayerWindow(pParent);
    // A size from pInfo is used only when both sides are positive; otherwise the window keeps the
    // size from its constructor and gets a default place.
    if (pInfo && pInfo->aSize.Width() > 0 && pInfo->aSize.Height() > 0)
        pWindow->SetPosSizePixel(pInfo->aPos, pInfo->aSize);
    else if (pParent)
    {
        // Over the frame's bottom left, clear of its menu and tool bars and its status bar.
        const Size aRoom = pParent->GetOutputSizePixel();
        const Size aSize = pWindow->GetSizePixel();
        // In a parent 600 pixels high, a window 72 high goes to 600 - 72 - 90 = 438. A parent only
        // 150 high would give -12, which the maximum raises to 0 so that the top stays in view.
        pWindow->SetPosPixel(
            Point(FRAME_MARGIN, std::max<long>(0, aRoom.Height() - aSize.Height() - BOTTOM_ROOM)));
    }
    // Shown only after it is placed, so that it does not appear elsewhere first and then jump.
    pWindow->Show();
    SetWindow(pWindow);
}

void MediaPlayer::RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    // The lambda captures nothing and takes all it needs from its arguments, so the factory stays
    // usable after this function has returned.
    QfxChildWinFactory aFactory{[](Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                   QfxChildWinInfo* pInfo) -> QfxChildWindow*
                                { return new MediaPlayer(pParent, nId, pBindings, pInfo); },
                                ID,
                                0xFFFF,
                                nFlags,
                                {}};
    aFactory.aInfo.bVisible = bVisible;
    QfxChildWindow::RegisterChildWindow(bVisible, pModule, aFactory);
}
} // namespace videvur
