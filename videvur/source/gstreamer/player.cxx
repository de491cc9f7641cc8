// The media manager, player and frame grabber over GStreamer's playbin. The service and
// implementation names are those the office's media layer asks for.
#include "player.hxx"

#include "playerwindow.hxx"

#include <com/tav/quor/awt/Size.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <cmath>

namespace videvur::gst
{
namespace graphic = com::tav::quor::graphic;
using rtl::OUString;

namespace
{
// The quietest volume, in hundredths of a decibel: silence.
constexpr sal_Int32 SILENT = -10000;

std::string utf8(const OUString& r)
{
    // The text is handed on as UTF-8 because GStreamer takes its URIs as UTF-8 strings.
    return std::string(r.toUtf8());
}
} // namespace

// ---- manager

Manager::Manager(const orv::Reference<orv::XComponentContext>& xContext) : m_xContext(xContext) {}

orv::Reference<media::XPlayer> Manager::createPlayer(const OUString& rURL)
{
    // The reference owns the new player from the start, so the early return on a failed open also
    // destroys it.
    rtl::Reference<Player> xPlayer = new Player(m_xContext);
    if (!xPlayer->openMedia(rURL))
        return {};
    return xPlayer.get();
}

OUString Manager::getImplementationName()
{
    return u"com.tav.quor.comp.videvur.Manager_DirectX";
}

bool Manager::supportsService(const OUString& rName)
{
    // The answer comes from getSupportedServiceNames, so a name added there is recognised here
    // too.
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> Manager::getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.media.Manager")};
}

// ---- player

Player::Player(const orv::Reference<orv::XComponentContext>& xContext) : m_xContext(xContext) {}

bool Player::openMedia(const OUString& rURL)
{
    // The old address goes first, so after a failed open m_aURI stays empty and createFrameGrabber
    // gives nothing.
    m_aURI.clear();
    if (!m_aPipeline.open(utf8(rURL), Pipeline::AudioOut::DEVICE, &m_aFrames))
        return false;
    m_aURI = utf8(rURL);
    // A volume set earlier is applied here, since putVolume does nothing until the pipeline has an
    // audio stream.
    putVolume(m_nVolume);
    return true;
}

// The end of the stream is acted on only when somebody calls this. The playback calls do so first,
// and the player window does so for pictures that arrive, so the state they go on to read or
// change is already the one after looping or stopping.
void Player::processEvents()
{
    if (!m_aPipeline.takeEndOfStream())
        return;
    if (m_bLoop)
    {
        m_aPipeline.seek(0, m_fRate, m_fStopTime);
        m_aPipeline.setPlaying(true);
    }
    else
        m_aPipeline.setPlaying(false); // it stays at the end
}

void Player::start()
{
    processEvents();
    m_aPipeline.setPlaying(true);
}

void Player::stop()
{
    processEvents();
    m_aPipeline.setPlaying(false);
}

// Handling a pending end first means that a medium that has run out without looping is reported as
// stopped.
bool Player::isPlaying()
{
    processEvents();
    return m_aPipeline.isPlaying();
}

double Player::getDuration()
{
    return m_aPipeline.duration();
}

void Player::setMediaTime(double fTime)
{
    processEvents();
    // Stopped, the picture at the new place is shown and the player stays stopped.
    m_aPipeline.seek(fTime, m_fRate, m_fStopTime);
}

double Player::getMediaTime()
{
    processEvents();
    return m_aPipeline.position();
}

void Player::setStopTime(double fTime)
{
    processEvents();
    m_fStopTime = fTime;
    // The stop time travels with a seek, so a new one takes effect only by seeking to the current
    // position again.
    m_aPipeline.seek(m_aPipeline.position(), m_fRate, m_fStopTime);
}

double Player::getStopTime()
{
    // A negative stop time means none was set, and the medium's length stands in for it.
    return m_fStopTime < 0 ? m_aPipeline.duration() : m_fStopTime;
}

void Player::setRate(double fRate)
{
    processEvents();
    // GStreamer refuses a seek with a rate of 0, and a NaN or infinite rate is no speed, so the
    // old rate is kept.
    if (fRate == 0 || !std::isfinite(fRate))
        return;
    m_fRate = fRate;
    m_aPipeline.seek(m_aPipeline.position(), m_fRate, m_fStopTime);
}

double Player::getRate()
{
    return m_fRate;
}

void Player::setPlaybackLoop(bool bSet)
{
    // The flag is read only when the end of the stream is handled, so it can change during
    // playback without a seek.
    m_bLoop = bSet;
}

bool Player::isPlaybackLoop()
{
    return m_bLoop;
}

// Turns hundredths of a decibel into playbin's linear factor. 0 gives 1, -4000 (-40 dB) gives
// 10^-2 = 0.01, and 2000 (+20 dB) gives 10, the upper limit. At -10000 and below the factor is
// exactly 0. Without an audio stream nothing changes, not even what audioVolume() reports.
void Player::putVolume(sal_Int32 nHundredthDB)
{
    if (m_aPipeline.audioStreams() == 0)
        return;
    m_nAudioVolume = nHundredthDB;
    // playbin's volume is a factor of the signal, 1 the full volume, up to 10.
    const double fFactor =
        nHundredthDB <= SILENT ? 0.0 : std::clamp(std::pow(10.0, nHundredthDB / 2000.0), 0.0, 10.0);
    g_object_set(m_aPipeline.element(), "volume", fFactor, nullptr);
}

void Player::setVolumeDB(sal_Int16 nDB)
{
    // m_nVolume keeps the wanted volume even while muted, so that unmuting can bring it back. -40
    // is stored as -4000, and getVolumeDB divides it back to -40.
    m_nVolume = sal_Int32(nDB) * 100;
    if (!m_bMute)
        putVolume(m_nVolume);
}

sal_Int16 Player::getVolumeDB()
{
    return sal_Int16(m_nVolume / 100);
}

void Player::setMute(bool bSet)
{
    // A medium without sound cannot be muted: the flag keeps its value and isMute reports that.
    if (m_aPipeline.audioStreams() == 0 || bSet == m_bMute)
        return;
    m_bMute = bSet;
    putVolume(bSet ? SILENT : m_nVolume);
}

bool Player::isMute()
{
    return m_bMute;
}

com::tav::quor::awt::Size Player::getPreferredPlayerWindowSize()
{
    int nWidth = 0, nHeight = 0;
    if (!m_aPipeline.videoSize(nWidth, nHeight))
        return {0, 0};
    return {nWidth, nHeight};
}

// Sound-only media have a size of 0 x 0 here, which is how the window code tells them apart.
bool Player::showsVideo()
{
    const auto aSize = getPreferredPlayerWindowSize();
    return aSize.Width > 0 && aSize.Height > 0;
}

orv::Reference<media::XPlayerWindow>
Player::createPlayerWindow(const orv::Sequence<orv::Any>& rArguments)
{
    if (!showsVideo())
        return {};
    // The window holds a reference to this player, while the player keeps none to the window. That
    // keeps the player and its frame store alive as long as the window, without a cycle.
    rtl::Reference<PlayerWindow> xWindow = new PlayerWindow(this);
    if (!xWindow->createVideoWindow(rArguments))
        return {};
    return xWindow.get();
}

orv::Reference<media::XFrameGrabber> Player::createFrameGrabber()
{
    if (m_aURI.empty())
        return {};
    rtl::Reference<FrameGrabber> xGrabber = new FrameGrabber;
    if (!xGrabber->open(m_aURI))
        return {};
    return xGrabber.get();
}

OUString Player::getImplementationName()
{
    return u"com.tav.quor.comp.videvur.Player_DirectX";
}

bool Player::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> Player::getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.media.Player_DirectX")};
}

// ---- frame grabber

bool FrameGrabber::open(const std::string& rURI)
{
    m_aURI = rURI;
    return !m_aURI.empty();
}

// Each call opens a pipeline of its own without sound output, so the player's position and
// playback are left alone. An empty reference is the answer to every failure.
orv::Reference<graphic::XGraphic> FrameGrabber::grabFrame(double fTime)
{
    // Only a local file is read for pictures; any other address gives none.
    if (m_aURI.rfind("file:", 0) != 0 || !std::isfinite(fTime))
        return {};
    Pipeline aPipeline;
    if (!aPipeline.open(m_aURI, Pipeline::AudioOut::NONE) || aPipeline.videoStreams() == 0)
        return {};
    const double fLength = aPipeline.duration();
    if (fLength <= 0 || fTime < 0 || fTime > fLength)
        return {};
    // The very end shows the last picture: a move there would find none after it.
    if (!aPipeline.seek(std::min(fTime, std::max(0.0, fLength - 0.001)), 1.0, -1))
        return {};
    // A pixel aspect ratio of 1/1 makes GStreamer scale to square pixels, so the bitmap has the
    // right proportions without further correction.
    GstCaps* pCaps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "RGB",
                                         "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    GstSample* pSample = nullptr;
    // playbin converts its current picture to these caps and returns a sample that the caller
    // owns, or null when it has none. The caps stay ours and are released right after.
    g_signal_emit_by_name(aPipeline.element(), "convert-sample", pCaps, &pSample);
    gst_caps_unref(pCaps);
    if (!pSample)
        return {};
    orv::Reference<graphic::XGraphic> xResult;
    // The structure and the buffer belong to the sample, which therefore must not be released
    // before the pixels are copied.
    const GstStructure* pStructure = gst_caps_get_structure(gst_sample_get_caps(pSample), 0);
    gint nWidth = 0, nHeight = 0;
    GstBuffer* pBuffer = gst_sample_get_buffer(pSample);
    GstMapInfo aMap;
    // Mapping comes last in the condition, so the body runs, and unmaps, only when the mapping
    // succeeded.
    if (pStructure && gst_structure_get_int(pStructure, "width", &nWidth) &&
        gst_structure_get_int(pStructure, "height", &nHeight) && nWidth > 0 && nHeight > 0 &&
        pBuffer && gst_buffer_map(pBuffer, &aMap, GST_MAP_READ))
    {
        // RGB rows are padded to four bytes.
        const gsize nStride = (gsize(nWidth) * 3 + 3) / 4 * 4;
        // A buffer too small for all the rows gives no picture, as reading on would pass its end.
        if (aMap.size >= nStride * gsize(nHeight))
        {
            Bitmap aBitmap(Size(nWidth, nHeight), 24);
            {
                // The inner block ends the write access before the bitmap is made into a graphic.
                BitmapWriteAccess aAccess(aBitmap);
                for (gint y = 0; y < nHeight; ++y)
                {
                    const guint8* pRow = aMap.data + gsize(y) * nStride;
                    for (gint x = 0; x < nWidth; ++x)
                        aAccess.SetPixel(
                            y, x, BitmapColor(pRow[3 * x], pRow[3 * x + 1], pRow[3 * x + 2]));
                }
            }
            xResult = Graphic(aBitmap).GetXGraphic();
        }
        gst_buffer_unmap(pBuffer, &aMap);
    }
    gst_sample_unref(pSample);
    return xResult;
}

OUString FrameGrabber::getImplementationName()
{
    return u"com.tav.quor.comp.videvur.FrameGrabber_DirectX";
}

bool FrameGrabber::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> FrameGrabber::getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.media.FrameGrabber_DirectX")};
}

} // namespace videvur::gst
