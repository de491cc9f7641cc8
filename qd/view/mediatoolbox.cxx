// The media tool box: buttons that send the media item with the member they change, and the
// state the marked media object's player reports.

#include "mediatoolbox.hxx"

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <mediakit/mediaitem.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qd
{
namespace
{
// How often a playing medium's position is shown anew.
constexpr sal_uInt32 POSITION_INTERVAL_MS = 500;
constexpr long TIME_TEXT_WIDTH = 90;
constexpr long ITEM_HEIGHT = 24;

// Gives a time as minutes and two-digit seconds. There is no hours field, so 3600 seconds show as
// "60:00".
rtl::OUString minutes(double fSeconds)
{
    // Rounds to the nearest second, so 125.4 becomes 125 and shows as "2:05". A negative, infinite
    // or undefined time counts as 0.
    const long nSeconds = std::isfinite(fSeconds) ? std::max(0L, std::lround(fSeconds)) : 0;
    char aText[32];
    std::snprintf(aText, sizeof aText, "%ld:%02ld", nSeconds / 60, nSeconds % 60);
    return rtl::OUString::createFromAscii(aText);
}
} // namespace

MediaControls::MediaControls(::Window* pParent, MediaToolBoxControl* pControl)
    : ToolBox(pParent), mpControl(pControl)
{
    InsertItem(BTN_PLAY, rtl::OUString(u"Play"));
    InsertItem(BTN_PAUSE, rtl::OUString(u"Pause"));
    InsertItem(BTN_STOP, rtl::OUString(u"Stop"));
    InsertSeparator();
    InsertItem(BTN_LOOP, rtl::OUString(u"Loop"));
    InsertItem(BTN_MUTE, rtl::OUString(u"Mute"));
    InsertSeparator();
    mpTime = new FixedText(this);
    mpTime->SetSizePixel(Size(TIME_TEXT_WIDTH, ITEM_HEIGHT));
    InsertWindow(ITEM_TIME, mpTime);
    // The width is asked for after the items and the time field are in, so that it counts them.
    SetSizePixel(Size(CalcWindowSizePixel().Width(), ITEM_HEIGHT));
    // Starts out disabled and blank until StateChanged brings an item. Update writes to mpTime, so
    // the field must exist by now.
    Update(nullptr);
    Show();
}

MediaControls::~MediaControls() = default;

rtl::OUString MediaControls::TimeText(double fTime, double fDuration)
{
    return minutes(fTime) + rtl::OUString(u" / ") + minutes(fDuration);
}

// Brings the buttons, the check marks and the time into line with the item. With null it also
// unchecks the buttons and empties the time, so nothing of the last medium stays visible.
void MediaControls::Update(const videvur::MediaItem* pItem)
{
    for (sal_uInt16 nId : {BTN_PLAY, BTN_PAUSE, BTN_STOP, BTN_LOOP, BTN_MUTE})
        EnableItem(nId, pItem != nullptr);
    if (!pItem)
    {
        for (sal_uInt16 nId : {BTN_PLAY, BTN_PAUSE, BTN_STOP, BTN_LOOP, BTN_MUTE})
            CheckItem(nId, false);
        mpTime->SetText(rtl::OUString());
        mbLoop = mbMute = false;
        return;
    }
    const videvur::MediaState eState = pItem->getState();
    CheckItem(BTN_PLAY, eState == videvur::MediaState::Play);
    CheckItem(BTN_PAUSE, eState == videvur::MediaState::Pause);
    CheckItem(BTN_STOP, eState == videvur::MediaState::Stop);
    // Kept for Select, which sends the opposite of what the player last reported.
    mbLoop = pItem->isLoop();
    mbMute = pItem->isMute();
    CheckItem(BTN_LOOP, mbLoop);
    CheckItem(BTN_MUTE, mbMute);
    mpTime->SetText(TimeText(pItem->getTime(), pItem->getDuration()));
}

rtl::OUString MediaControls::GetTimeText() const
{
    return mpTime->GetText();
}

// Turns the clicked button into an item with a single member set and hands it to the control. The
// check marks are left alone here; they follow when the slot's new state arrives in Update.
void MediaControls::Select()
{
    if (!mpControl)
        return;
    videvur::MediaItem aItem(mpControl->GetSlotId());
    switch (GetCurItemId())
    {
    case BTN_PLAY:
        aItem.setState(videvur::MediaState::Play);
        break;
    case BTN_PAUSE:
        aItem.setState(videvur::MediaState::Pause);
        break;
    case BTN_STOP:
        aItem.setState(videvur::MediaState::Stop);
        break;
    case BTN_LOOP:
        aItem.setLoop(!mbLoop);
        break;
    case BTN_MUTE:
        aItem.setMute(!mbMute);
        break;
    // The time field and a click on no button send nothing.
    default:
        return;
    }
    mpControl->Send(aItem);
}

MediaToolBoxControl::MediaToolBoxControl(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rBox)
    : QfxToolBoxControl(nSlotId, nId, rBox)
{
    maPosition.SetTimeout(POSITION_INTERVAL_MS);
    maPosition.SetTimeoutHdl(LINK(this, MediaToolBoxControl, PositionHdl));
}

// The tool box may be gone before its control, so it is asked for its item window only while it
// lives. The window can outlive the control and must then drop its pointer to it.
MediaToolBoxControl::~MediaToolBoxControl()
{
    maPosition.Stop();
    if (!::Window::IsAlive(&GetToolBox()))
        return;
    if (auto* pControls = dynamic_cast<MediaControls*>(GetToolBox().GetItemWindow(GetId())))
        pControls->ForgetControl();
}

void MediaToolBoxControl::RegisterControl(sal_uInt16 nSlotId, QfxModule* pMod)
{
    RegisterToolBoxControl(
        pMod,
        QfxTbxCtrlFactory{[](sal_uInt16 nSlot, sal_uInt16 nId, ToolBox& rBox) -> QfxToolBoxControl*
                          { return new MediaToolBoxControl(nSlot, nId, rBox); },
                          videvur::MediaItem::StaticType(), nSlotId});
}

::Window* MediaToolBoxControl::CreateItemWindow(::Window* pParent)
{
    return new MediaControls(pParent, this);
}

// Passes the slot's state to the item window and runs the timer while the medium plays. A disabled
// slot or an item of another type counts as no item, which disables the entry and stops the timer.
void MediaToolBoxControl::StateChanged(sal_uInt16, QfxItemState eState, const QfxPoolItem* pState)
{
    if (!::Window::IsAlive(&GetToolBox()))
        return;
    auto* pControls = dynamic_cast<MediaControls*>(GetToolBox().GetItemWindow(GetId()));
    const auto* pItem =
        eState == QFX_ITEM_DISABLED ? nullptr : dynamic_cast<const videvur::MediaItem*>(pState);
    GetToolBox().EnableItem(GetId(), pItem != nullptr);
    if (pControls)
        pControls->Update(pItem);
    if (pItem && pItem->getState() == videvur::MediaState::Play)
        maPosition.Start();
    else
        maPosition.Stop();
}

// Does nothing while the control is unbound or has no dispatcher.
void MediaToolBoxControl::Send(const videvur::MediaItem& rItem)
{
    if (!IsBound() || !GetBindings().GetDispatcher())
        return;
    // The call is synchronous because the item is a local of Select and ends with it. The
    // invalidation afterwards has the slot's state fetched again, so the buttons show what the
    // player made of the command.
    GetBindings().GetDispatcher()->Execute(GetSlotId(), QFX_CALLMODE_SYNCHRON, {&rItem});
    GetBindings().Invalidate(GetSlotId());
}

// Asks for the slot's state again. The answer comes through StateChanged, which starts the timer
// anew if the medium is still playing, so the updates end by themselves once it is not.
IMPL_LINK(MediaToolBoxControl, PositionHdl, void*, /*pTimer*/)
{
    if (IsBound())
        GetBindings().Invalidate(GetSlotId());
    return 0;
}
} // namespace qd
