// Media objects: a movie or sound by the URL of its file, in a frame.
#include <shapekit/svdomedia.hxx>
#include <shapekit/viewcontactofqdrmediaobj.hxx>

#include <com/tav/quor/media/XFrameGrabber.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>
#include <guikit/graphic.hxx>
#include <mediakit/mediaplayer.hxx>

TYPEINIT1(QdrMediaObj, QdrRectObj);

QdrMediaObj::QdrMediaObj() : QdrRectObj(Rectangle()) {}

QdrMediaObj::QdrMediaObj(const Rectangle& rect) : QdrRectObj(rect) {}

QdrMediaObj::QdrMediaObj(const QdrMediaObj& r)
    : QdrRectObj(r), maURL(r.maURL), maMimeType(r.maMimeType), mbLoop(r.mbLoop), mbMute(r.mbMute)
{
}

QdrMediaObj::~QdrMediaObj() = default;

qdr::contact::ViewContactOfQdrMediaObj& QdrMediaObj::GetViewContact()
{
    if (!mpViewContact)
        mpViewContact = std::make_unique<qdr::contact::ViewContactOfQdrMediaObj>(*this);
    return *mpViewContact;
}

QdrObject* QdrMediaObj::Clone() const
{
    return new QdrMediaObj(*this);
}

const BitmapEx& QdrMediaObj::GetPreviewBitmap() const
{
    if (mbPreviewGrabbed && maPreviewURL == maURL)
        return maPreview;
    // One try per medium: a medium without pictures is not asked again at every paint.
    mbPreviewGrabbed = true;
    maPreviewURL = maURL;
    maPreview = BitmapEx();
    // The grabber reads local files only; a web address is not fetched while painting.
    if (!maURL.startsWithIgnoreAsciiCase(u"file:"))
        return maPreview;
    try
    {
        const auto xPlayer = videvur::createPlayer(maURL);
        const auto xGrabber =
            xPlayer.is() ? xPlayer->createFrameGrabber()
                         : com::tav::quor::orv::Reference<com::tav::quor::media::XFrameGrabber>();
        const auto xGraphic =
            xGrabber.is() ? xGrabber->grabFrame(0.0)
                          : com::tav::quor::orv::Reference<com::tav::quor::graphic::XGraphic>();
        if (xGraphic.is())
            maPreview = Graphic(xGraphic).GetBitmapEx();
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // a medium the player fails on shows its frame only
        cppo::logDroppedException();
    }
    return maPreview;
}
