// The media item: what the media tool box shows of a movie or sound and asks of it. Each value
// counts only when its bit is in the item's mask, so a request changes just what it names.

#pragma once

#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>

namespace videvur
{
enum class MediaState
{
    Stop,
    Play,
    Pause
};

enum class MediaZoom
{
    Original,
    Fit,
    Half,
    Double
};

// The values an item carries.
enum MediaItemMask : sal_uInt32
{
    MEDIAITEM_NONE = 0,
    MEDIAITEM_URL = 0x01,
    MEDIAITEM_STATE = 0x02,
    MEDIAITEM_DURATION = 0x04,
    MEDIAITEM_TIME = 0x08,
    MEDIAITEM_LOOP = 0x10,
    MEDIAITEM_MUTE = 0x20,
    MEDIAITEM_VOLUMEDB = 0x40,
    MEDIAITEM_ZOOM = 0x80,
    MEDIAITEM_ALL = 0xFF
};

class MediaItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();

    explicit MediaItem(sal_uInt16 nWhich = 0, sal_uInt32 nMaskSet = MEDIAITEM_NONE);

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

    /** Takes the values set in rItem; the others stay. */
    void merge(const MediaItem& rItem);
    sal_uInt32 getMaskSet() const { return mnMaskSet; }

    void setURL(const rtl::OUString& rURL);
    const rtl::OUString& getURL() const { return maURL; }
    void setState(MediaState eState);
    MediaState getState() const { return meState; }
    /** In seconds. */
    void setDuration(double fDuration);
    double getDuration() const { return mfDuration; }
    /** The playing position, in seconds. */
    void setTime(double fTime);
    double getTime() const { return mfTime; }
    void setLoop(bool bLoop);
    bool isLoop() const { return mbLoop; }
    void setMute(bool bMute);
    bool isMute() const { return mbMute; }
    void setVolumeDB(sal_Int16 nVolumeDB);
    sal_Int16 getVolumeDB() const { return mnVolumeDB; }
    void setZoom(MediaZoom eZoom);
    MediaZoom getZoom() const { return meZoom; }

private:
    sal_uInt32 mnMaskSet;
    rtl::OUString maURL;
    MediaState meState = MediaState::Stop;
    double mfDuration = 0.0;
    double mfTime = 0.0;
    bool mbLoop = false;
    bool mbMute = false;
    sal_Int16 mnVolumeDB = 0;
    MediaZoom meZoom = MediaZoom::Original;
};
} // namespace videvur
