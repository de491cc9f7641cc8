// The media item's values, compared, cloned and merged by the bits of its mask.
#include <mediakit/mediaitem.hxx>

namespace videvur
{
TYPEINIT1(MediaItem, QfxPoolItem);

// The mask may name bits whose setters have not run; such a field still holds its initial value,
// and merge() copies that value as if it had been set.
MediaItem::MediaItem(sal_uInt16 nWhich, sal_uInt32 nMaskSet)
    : QfxPoolItem(nWhich), mnMaskSet(nMaskSet)
{
}

// The mask counts as much as the values: an item whose mute was set to the value it already had
// differs from one whose mute was never set.
bool MediaItem::operator==(const QfxPoolItem& r) const
{
    // The type test comes first because the cast below is unchecked.
    if (Type() != r.Type())
        return false;
    const auto& rOther = static_cast<const MediaItem&>(r);
    return mnMaskSet == rOther.mnMaskSet && maURL == rOther.maURL && meState == rOther.meState &&
           mfDuration == rOther.mfDuration && mfTime == rOther.mfTime && mbLoop == rOther.mbLoop &&
           mbMute == rOther.mbMute && mnVolumeDB == rOther.mnVolumeDB && meZoom == rOther.meZoom;
}

QfxPoolItem* MediaItem::Clone(QfxItemPool*) const
{
    return new MediaItem(*this);
}

// Fields whose bit is missing in rItem keep their value here. The setters add their own bits, so
// the mask ends as the union of both: an item with only URL set, merged with one that has only
// LOOP set, keeps its URL and carries both bits.
void MediaItem::merge(const MediaItem& rItem)
{
    const sal_uInt32 nMask = rItem.getMaskSet();
    if (nMask & MEDIAITEM_URL)
        setURL(rItem.getURL());
    if (nMask & MEDIAITEM_STATE)
        setState(rItem.getState());
    if (nMask & MEDIAITEM_DURATION)
        setDuration(rItem.getDuration());
    if (nMask & MEDIAITEM_TIME)
        setTime(rItem.getTime());
    if (nMask & MEDIAITEM_LOOP)
        setLoop(rItem.isLoop());
    if (nMask & MEDIAITEM_MUTE)
        setMute(rItem.isMute());
    if (nMask & MEDIAITEM_VOLUMEDB)
        setVolumeDB(rItem.getVolumeDB());
    if (nMask & MEDIAITEM_ZOOM)
        setZoom(rItem.getZoom());
}

// Like every setter here it stores the value and marks its bit; a value written without the bit
// would be passed over by merge().
void MediaItem::setURL(const rtl::OUString& rURL)
{
    maURL = rURL;
    mnMaskSet |= MEDIAITEM_URL;
}

void MediaItem::setState(MediaState eState)
{
    meState = eState;
    mnMaskSet |= MEDIAITEM_STATE;
}

void MediaItem::setDuration(double fDuration)
{
    mfDuration = fDuration;
    mnMaskSet |= MEDIAITEM_DURATION;
}

void MediaItem::setTime(double fTime)
{
    mfTime = fTime;
    mnMaskSet |= MEDIAITEM_TIME;
}

void MediaItem::setLoop(bool bLoop)
{
    mbLoop = bLoop;
    mnMaskSet |= MEDIAITEM_LOOP;
}

void MediaItem::setMute(bool bMute)
{
    mbMute = bMute;
    mnMaskSet |= MEDIAITEM_MUTE;
}

void MediaItem::setVolumeDB(sal_Int16 nVolumeDB)
{
    mnVolumeDB = nVolumeDB;
    mnMaskSet |= MEDIAITEM_VOLUMEDB;
}

void MediaItem::setZoom(MediaZoom eZoom)
{
    meZoom = eZoom;
    mnMaskSet |= MEDIAITEM_ZOOM;
}
} // namespace videvur
