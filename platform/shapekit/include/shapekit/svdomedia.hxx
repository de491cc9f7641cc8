// Media objects: a movie or sound the show plays, by the URL of its file, in a frame.

#pragma once

#include <guikit/bitmapex.hxx>
#include <shapekit/svdotext.hxx>

#include <memory>

namespace qdr::contact
{
class ViewContactOfQdrMediaObj;
}

class QdrMediaObj : public QdrRectObj
{
public:
    TYPEINFO_OVERRIDE();

    QdrMediaObj();
    explicit QdrMediaObj(const Rectangle& rect);
    ~QdrMediaObj() override;

    QdrObject* Clone() const override;
    sal_uInt16 GetObjIdentifier() const override { return OBJ_MEDIA; }

    void setURL(const rtl::OUString& url) { maURL = url; }
    const rtl::OUString& getURL() const { return maURL; }
    /** The media's type ("video/x-msvideo"); empty when it is not known. */
    void setMimeType(const rtl::OUString& type) { maMimeType = type; }
    const rtl::OUString& getMimeType() const { return maMimeType; }
    void setLoop(bool loop) { mbLoop = loop; }
    bool isLoop() const { return mbLoop; }
    void setMute(bool mute) { mbMute = mute; }
    bool isMute() const { return mbMute; }

    /** The still picture the views show of the medium: its video's first picture, from the
        office's frame grabber, grabbed once per medium; empty for sound, for a medium the
        office cannot play and without one. */
    const BitmapEx& GetPreviewBitmap() const;

    /** Its player as the views show it; made on first use. */
    qdr::contact::ViewContactOfQdrMediaObj& GetViewContact();

protected:
    /** A copy has a player of its own. */
    QdrMediaObj(const QdrMediaObj& r);

private:
    rtl::OUString maURL;
    rtl::OUString maMimeType;
    bool mbLoop = false;
    bool mbMute = false;
    std::unique_ptr<qdr::contact::ViewContactOfQdrMediaObj> mpViewContact;
    mutable BitmapEx maPreview;
    mutable rtl::OUString maPreviewURL; // the medium maPreview was grabbed from
    mutable bool mbPreviewGrabbed = false;
};
