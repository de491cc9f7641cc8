// The view contact of media objects: the media item it executes and updates.
#include <shapekit/svdomedia.hxx>
#include <shapekit/viewcontactofqdrmediaobj.hxx>

#include <algorithm>

namespace qdr::contact
{
using videvur::MediaItem;
using videvur::MediaState;

ViewContactOfQdrMediaObj::ViewContactOfQdrMediaObj(QdrMediaObj& rMediaObj) : mrMediaObj(rMediaObj)
{
    maPlayer.setState(MediaState::Stop);
    maPlayer.setTime(0.0);
    // Nothing is decoded here, so no medium's length is known.
    maPlayer.setDuration(0.0);
    maPlayer.setVolumeDB(0);
    maPlayer.setZoom(videvur::MediaZoom::Original);
}

void ViewContactOfQdrMediaObj::executeMediaItem(const MediaItem& rItem)
{
    const sal_uInt32 nMask = rItem.getMaskSet();
    bool bChanged = false;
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
    if (!bChanged)
        return;
    mrMediaObj.SetChanged();
    mrMediaObj.BroadcastObjectChange();
}

void ViewContactOfQdrMediaObj::updateMediaItem(MediaItem& rItem) const
{
    rItem.merge(maPlayer);
    rItem.setURL(mrMediaObj.getURL());
    rItem.setLoop(mrMediaObj.isLoop());
    rItem.setMute(mrMediaObj.isMute());
}
} // namespace qdr::contact
