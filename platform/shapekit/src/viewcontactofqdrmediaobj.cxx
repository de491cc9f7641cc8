// The view contact of media objects: the media item it executes and updates.
#include <shapekit/svdomedia.hxx>
#include <shapekit/viewcontactofqdrmediaobj.hxx>

#include <com/tav/quor/awt/PosSize.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>
#include <mediakit/mediaplayer.hxx>

#include <algorithm>

namespace qdr::contact
{
using videvur::MediaItem;
using videvur::MediaState;

// Plays one media object: media items come in, their values are kept in maPlayer, and a real
// player and its video window are driven from there. URL, loop and mute live in the media object,
// while state, time, volume and zoom live in maPlayer, so only the first three mark the document
// as changed. Control runs from executeMediaItem through playWith to the player, and
// updateMediaItem reports the result back. The player is made when a Play arrives and there is
// none; its window also needs a parent and an area, which setVideoPlace must have stored by then.
ViewContactOfQdrMediaObj::ViewContactOfQdrMediaObj(QdrMediaObj& rMediaObj) : mrMediaObj(rMediaObj)
{
    maPlayer.setState(MediaState::Stop);
    maPlayer.setTime(0.0);
    // Nothing is decoded here, so no medium's length is known.
    maPlayer.setDuration(0.0);
    maPlayer.setVolumeDB(0);
    maPlayer.setZoom(videvur::MediaZoom::Original);
}

ViewContactOfQdrMediaObj::~ViewContactOfQdrMediaObj()
{
    // releasePlayer catches a RuntimeException of the player itself, so a player that died earlier
    // does not throw one out of the destructor.
    releasePlayer();
}

// State and time are reset even when there is no player, but volume and zoom stay, so a later Play
// starts at 0.0 with the volume set before.
void ViewContactOfQdrMediaObj::releasePlayer()
{
    hideVideo();
    maPlayer.setState(MediaState::Stop);
    maPlayer.setTime(0.0);
    if (!mxPlayer.is())
        return;
    try
    {
        mxPlayer->stop();
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // a player that is gone is silent already
        cppo::logDroppedException();
    }
    mxPlayer.clear();
}

// Only remembers the place: a window that is already open is not touched, and the next showVideo
// uses the new values.
void ViewContactOfQdrMediaObj::setVideoPlace(const com::tav::quor::orv::Any& rParent,
                                             const com::tav::quor::awt::Rectangle& rArea)
{
    maVideoParent = rParent;
    maVideoArea = rArea;
}

void ViewContactOfQdrMediaObj::moveVideo(const com::tav::quor::awt::Rectangle& rArea, bool bInSight)
{
    // Stored before the window is checked, so that a window opened later comes up at the latest
    // area.
    maVideoArea = rArea;
    if (!mxWindow.is())
        return;
    try
    {
        // With an empty area, or out of sight, the window keeps its last position and size and
        // only its visibility is passed on.
        if (bInSight && rArea.Width > 0 && rArea.Height > 0)
            mxWindow->setPosSize(rArea.X, rArea.Y, rArea.Width, rArea.Height,
                                 com::tav::quor::awt::PosSize::POSSIZE);
        mxWindow->setVisible(bInSight);
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // a window whose parent went already shows nothing
        cppo::logDroppedException();
    }
}

void ViewContactOfQdrMediaObj::showVideo()
{
    // An open window is kept, not made twice. An area of 0 by 100 gets no window, and the medium
    // then plays without a picture. A RuntimeException raised below is left to the handler in
    // playWith.
    if (mxWindow.is() || !mxPlayer.is() || !maVideoParent.hasValue() || maVideoArea.Width <= 0 ||
        maVideoArea.Height <= 0)
        return;
    // A sound has no window to show; the player answers none for it.
    const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any> aArguments{
        maVideoParent, com::tav::quor::orv::Any(maVideoArea)};
    mxWindow = mxPlayer->createPlayerWindow(aArguments);
}

void ViewContactOfQdrMediaObj::hideVideo()
{
    if (!mxWindow.is())
        return;
    // The window ends with its last reference; hidden first, it leaves no picture behind.
    try
    {
        mxWindow->setVisible(false);
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // a window whose parent went already shows nothing
        cppo::logDroppedException();
    }
    mxWindow.clear();
}

// Brings the player in line with maPlayer, so executeMediaItem has to store the item's values
// before it calls this.
void ViewContactOfQdrMediaObj::playWith(const MediaItem& rItem)
{
    const sal_uInt32 nMask = rItem.getMaskSet();
    try
    {
        // A player belongs to the URL it was made for; after a change of URL it must go first, or
        // the old medium would go on playing.
        if (mxPlayer.is() && maPlayerURL != mrMediaObj.getURL())
        {
            hideVideo();
            mxPlayer->stop();
            mxPlayer.clear();
        }
        // The player is made when the medium is first played, not for every object shown.
        bool bNew = false;
        // The item itself has to ask for Play: one that carries only a volume or a time never
        // makes a player.
        if (!mxPlayer.is() && (nMask & videvur::MEDIAITEM_STATE) &&
            rItem.getState() == MediaState::Play)
        {
            mxPlayer = videvur::createPlayer(mrMediaObj.getURL());
            maPlayerURL = mrMediaObj.getURL();
            bNew = mxPlayer.is();
            if (bNew)
                maPlayer.setDuration(mxPlayer->getDuration());
        }
        if (!mxPlayer.is())
            return;
        mxPlayer->setPlaybackLoop(mrMediaObj.isLoop());
        mxPlayer->setMute(mrMediaObj.isMute());
        mxPlayer->setVolumeDB(maPlayer.getVolumeDB());
        // A new player knows nothing of times set before it existed: a time of 12.0 sent while
        // there was no player waits in maPlayer, and the Play that makes the player seeks to 12.0.
        if (bNew || (nMask & videvur::MEDIAITEM_TIME))
            mxPlayer->setMediaTime(maPlayer.getTime());
        if (!(nMask & videvur::MEDIAITEM_STATE))
            return;
        switch (maPlayer.getState())
        {
        case MediaState::Play:
            mxPlayer->start();
            showVideo();
            break;
        case MediaState::Pause:
            mxPlayer->stop();
            maPlayer.setTime(mxPlayer->getMediaTime()); // held where it is
            break;
        case MediaState::Stop:
            hideVideo();
            mxPlayer->stop();
            mxPlayer->setMediaTime(0.0);
            break;
        }
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // a player that fails leaves the object silent
        cppo::logDroppedException();
        // Both references are dropped, so the next Play builds a new player instead of calling the
        // failed one.
        mxWindow.clear();
        mxPlayer.clear();
    }
}

void ViewContactOfQdrMediaObj::executeMediaItem(const MediaItem& rItem)
{
    const sal_uInt32 nMask = rItem.getMaskSet();
    bool bChanged = false;
    // The URL comes first because it resets state and time; an item with a new URL, a time and
    // Play then overrides that reset below and starts the new medium at its own time.
    if ((nMask & videvur::MEDIAITEM_URL) && rItem.getURL() != mrMediaObj.getURL())
    {
        mrMediaObj.setURL(rItem.getURL());
        maPlayer.setState(MediaState::Stop);
        maPlayer.setTime(0.0);
        bChanged = true;
    }
    if ((nMask & videvur::MEDIAITEM_LOOP) && rItem.isLoop() != mrMediaObj.isLoop())
    {
        mrMediaObj.setLoop(rItem.isLoop());
        bChanged = true;
    }
    if ((nMask & videvur::MEDIAITEM_MUTE) && rItem.isMute() != mrMediaObj.isMute())
    {
        mrMediaObj.setMute(rItem.isMute());
        bChanged = true;
    }
    // Negative times are raised to the start: -2.5 becomes 0.0.
    if (nMask & videvur::MEDIAITEM_TIME)
        maPlayer.setTime(std::max(0.0, rItem.getTime()));
    if ((nMask & videvur::MEDIAITEM_STATE) && !mrMediaObj.getURL().isEmpty())
    {
        maPlayer.setState(rItem.getState());
        if (rItem.getState() == MediaState::Stop)
            maPlayer.setTime(0.0);
    }
    if (nMask & videvur::MEDIAITEM_VOLUMEDB)
        maPlayer.setVolumeDB(rItem.getVolumeDB());
    if (nMask & videvur::MEDIAITEM_ZOOM)
        maPlayer.setZoom(rItem.getZoom());
    playWith(rItem);
    if (!bChanged)
        return;
    // Reached only when URL, loop or mute really differ, so playing, seeking or changing the
    // volume does not mark the document as changed.
    mrMediaObj.SetChanged();
    mrMediaObj.BroadcastObjectChange();
}

void ViewContactOfQdrMediaObj::updateMediaItem(MediaItem& rItem) const
{
    rItem.merge(maPlayer);
    // A medium that plays tells where it is, and that it stopped at its end.
    if (mxPlayer.is() && maPlayerURL == mrMediaObj.getURL())
    {
        try
        {
            rItem.setTime(mxPlayer->getMediaTime());
            // Only the reported item turns to Pause; maPlayer keeps Play, as this method is const.
            if (maPlayer.getState() == MediaState::Play && !mxPlayer->isPlaying())
                rItem.setState(MediaState::Pause);
        }
        catch (const com::tav::quor::orv::RuntimeException&)
        {
            cppo::logDroppedException();
        }
    }
    rItem.setURL(mrMediaObj.getURL());
    rItem.setLoop(mrMediaObj.isLoop());
    rItem.setMute(mrMediaObj.isMute());
}
} // namespace qdr::contact
