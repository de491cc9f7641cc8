// A playbin over one URL with bounded waits.
#include "gstpipeline.hxx"

#include <gst/app/gstappsink.h>

#include <cmath>
#include <cstring>

namespace videvur::gst
{
namespace
{
// A medium that shows no first picture within this time is taken as one that cannot play.
constexpr GstClockTime STATE_WAIT = 20 * GST_SECOND;

// Turns seconds into GStreamer's whole nanoseconds, rounded to the nearest: 1.5 gives 1500000000.
// Zero and negative times give 0, because GstClockTime is unsigned and a negative value would wrap
// to a huge one.
GstClockTime clockTime(double fSeconds)
{
    return fSeconds <= 0 ? 0 : GstClockTime(std::llround(fSeconds * double(GST_SECOND)));
}
} // namespace

void FrameStore::setListener(const void* pOwner, std::function<void()> aListener)
{
    // Listeners run under this same lock, so once another thread's removal returns, that owner's
    // listener is neither running nor called again. An owner can then be destroyed.
    std::lock_guard aGuard(m_aMutex);
    if (aListener)
        m_aListeners[pOwner] = std::move(aListener);
    else
        m_aListeners.erase(pOwner);
}

void FrameStore::put(GstSample* pSample)
{
    GstCaps* pCaps = gst_sample_get_caps(pSample);
    const GstStructure* pStructure = pCaps ? gst_caps_get_structure(pCaps, 0) : nullptr;
    GstBuffer* pBuffer = gst_sample_get_buffer(pSample);
    gint nWidth = 0, nHeight = 0;
    if (!pStructure || !pBuffer || !gst_structure_get_int(pStructure, "width", &nWidth) ||
        !gst_structure_get_int(pStructure, "height", &nHeight) || nWidth <= 0 || nHeight <= 0)
        return;
    GstMapInfo aMap;
    if (!gst_buffer_map(pBuffer, &aMap, GST_MAP_READ))
        return;
    // Four bytes a pixel: a 640 by 480 picture has rows of 2560 bytes and needs 1228800 in all. A
    // shorter buffer is passed over and the previous picture stays; bytes beyond that size are
    // ignored.
    const gsize nRow = gsize(nWidth) * 4; // BGRx rows need no padding
    if (aMap.size >= nRow * gsize(nHeight))
    {
        std::lock_guard aGuard(m_aMutex);
        m_aFrame.nWidth = nWidth;
        m_aFrame.nHeight = nHeight;
        // The pixels are copied because the mapping ends with this call and the sample is released
        // right after it.
        m_aFrame.aBGRx.assign(aMap.data, aMap.data + nRow * gsize(nHeight));
        // The serial moves on before the listeners are told, so a reader they wake finds a newer
        // picture.
        ++m_aFrame.nSerial;
        for (const auto& [pOwner, rListener] : m_aListeners)
            rListener();
    }
    gst_buffer_unmap(pBuffer, &aMap);
}

void FrameStore::endOfStream()
{
    // The picture and its serial stay as they are, so a listener woken by the end alone leads to a
    // takeNewer that returns false.
    std::lock_guard aGuard(m_aMutex);
    for (const auto& [pOwner, rListener] : m_aListeners)
        rListener();
}

bool FrameStore::takeNewer(Frame& rFrame) const
{
    std::lock_guard aGuard(m_aMutex);
    // A default Frame has serial 0, as does a store that has had no picture, so nothing is copied
    // before the first put. Readers keep their Frame between calls, since its serial records what
    // they have seen.
    if (m_aFrame.nSerial == rFrame.nSerial)
        return false;
    rFrame = m_aFrame;
    return true;
}

namespace
{
GstFlowReturn takeSample(GstSample* pSample, gpointer pStore)
{
    // The pull gives null when the sink has stopped or reached its end. Otherwise the sample
    // belongs to this function, which must release it.
    if (!pSample)
        return GST_FLOW_ERROR;
    static_cast<FrameStore*>(pStore)->put(pSample);
    gst_sample_unref(pSample);
    return GST_FLOW_OK;
}

GstFlowReturn onPreroll(GstAppSink* pSink, gpointer pStore)
{
    return takeSample(gst_app_sink_pull_preroll(pSink), pStore);
}

GstFlowReturn onSample(GstAppSink* pSink, gpointer pStore)
{
    return takeSample(gst_app_sink_pull_sample(pSink), pStore);
}

void onEndOfStream(GstAppSink*, gpointer pStore)
{
    static_cast<FrameStore*>(pStore)->endOfStream();
}

// A video sink that hands every shown picture to the store, at the pace of the clock.
GstElement* makeFrameSink(FrameStore* pFrames)
{
    GstElement* pSink = gst_element_factory_make("appsink", nullptr);
    if (!pSink)
        return nullptr;
    GstCaps* pCaps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", nullptr);
    // One picture is queued at most and an old one is dropped for a new one, so a slow reader
    // can't hold up the stream. The fixed BGRx format is what put counts on for its row size.
    g_object_set(pSink, "caps", pCaps, "sync", TRUE, "max-buffers", 1, "drop", TRUE, nullptr);
    gst_caps_unref(pCaps);
    GstAppSinkCallbacks aCallbacks{};
    aCallbacks.eos = onEndOfStream;
    aCallbacks.new_preroll = onPreroll;
    aCallbacks.new_sample = onSample;
    // The sink copies the callback table but keeps only the bare store pointer, so the store must
    // outlive the pipeline that holds this sink.
    gst_app_sink_set_callbacks(GST_APP_SINK(pSink), &aCallbacks, pFrames, nullptr);
    return pSink;
}
} // namespace

bool initialise()
{
    // The static is set by the first caller and C++ makes other threads wait for it; a failure is
    // remembered too and not retried.
    static const bool bReady = []
    {
        GError* pError = nullptr;
        const bool b = gst_init_check(nullptr, nullptr, &pError);
        if (pError)
            g_error_free(pError);
        return b;
    }();
    return bReady;
}

Pipeline::~Pipeline()
{
    close();
}

void Pipeline::close()
{
    if (!m_pPlaybin)
        return;
    // Going to NULL stops the streaming threads, and with them the calls into the store, and
    // GStreamer requires it before the last reference is dropped.
    gst_element_set_state(m_pPlaybin, GST_STATE_NULL);
    gst_object_unref(m_pPlaybin);
    m_pPlaybin = nullptr;
}

bool Pipeline::waitForState(GstState eState) const
{
    GstState eNow = GST_STATE_VOID_PENDING;
    const GstStateChangeReturn eRet = gst_element_get_state(m_pPlaybin, &eNow, nullptr, STATE_WAIT);
    // ASYNC here means the wait ran out with the change still under way, which counts as failure.
    return eRet != GST_STATE_CHANGE_FAILURE && eRet != GST_STATE_CHANGE_ASYNC && eNow == eState;
}

namespace
{
// Whether the machine has an audio output GStreamer can open, asked once.
bool hasAudioDevice()
{
    static const bool bHas = []
    {
        GstElement* pSink = gst_element_factory_make("autoaudiosink", nullptr);
        if (!pSink)
            return false;
        gst_object_ref_sink(pSink);
        // READY is the state in which a sink opens its device, so this tests the output without
        // playing anything.
        const bool b = gst_element_set_state(pSink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
        gst_element_set_state(pSink, GST_STATE_NULL);
        gst_object_unref(pSink);
        return b;
    }();
    return bHas;
}
} // namespace

bool Pipeline::open(const std::string& rURI, AudioOut eAudio, FrameStore* pFrames)
{
    close();
    if (!initialise() || !gst_uri_is_valid(rURI.c_str()))
        return false;
    m_pPlaybin = gst_element_factory_make("playbin", nullptr);
    if (!m_pPlaybin)
        return false;
    // A new element has a floating reference; sinking it makes this object the owner, matched by
    // the unref in close.
    gst_object_ref_sink(m_pPlaybin);
    // The machine's audio output where it has one; elsewhere the sound is timed silently.
    const bool bDevice = eAudio == AudioOut::DEVICE && hasAudioDevice();
    GstElement* pVideo =
        pFrames ? makeFrameSink(pFrames) : gst_element_factory_make("fakesink", nullptr);
    GstElement* pAudio = gst_element_factory_make(bDevice ? "autoaudiosink" : "fakesink", nullptr);
    // A fakesink doesn't follow the clock by default and would let the medium rush through; with
    // sync on it takes as long as real playback.
    if (pVideo && !pFrames)
        g_object_set(pVideo, "sync", TRUE, nullptr);
    if (pAudio && !bDevice)
        g_object_set(pAudio, "sync", TRUE, nullptr);
    g_object_set(m_pPlaybin, "uri", rURI.c_str(), "video-sink", pVideo, "audio-sink", pAudio,
                 nullptr);
    // The stream counts are known only after the preroll, so they are asked last. A medium with
    // neither sound nor video is refused.
    if (gst_element_set_state(m_pPlaybin, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE &&
        waitForState(GST_STATE_PAUSED) && (audioStreams() > 0 || videoStreams() > 0))
    {
        // Drops end and error messages left from the preroll, so the first later call reports only
        // what came after opening.
        takeEndOfStream();
        return true;
    }
    close();
    return false;
}

int Pipeline::audioStreams() const
{
    gint n = 0;
    if (m_pPlaybin)
        g_object_get(m_pPlaybin, "n-audio", &n, nullptr);
    return n;
}

int Pipeline::videoStreams() const
{
    gint n = 0;
    if (m_pPlaybin)
        g_object_get(m_pPlaybin, "n-video", &n, nullptr);
    return n;
}

double Pipeline::duration() const
{
    gint64 n = 0;
    // A failed query or a negative answer, as for a stream of unknown length, becomes 0.
    if (!m_pPlaybin || !gst_element_query_duration(m_pPlaybin, GST_FORMAT_TIME, &n) || n < 0)
        return 0;
    return double(n) / double(GST_SECOND);
}

double Pipeline::position() const
{
    gint64 n = 0;
    if (!m_pPlaybin || !gst_element_query_position(m_pPlaybin, GST_FORMAT_TIME, &n) || n < 0)
        return 0;
    return double(n) / double(GST_SECOND);
}

bool Pipeline::isPlaying() const
{
    if (!m_pPlaybin)
        return false;
    GstState eNow = GST_STATE_VOID_PENDING;
    GstState ePending = GST_STATE_VOID_PENDING;
    gst_element_get_state(m_pPlaybin, &eNow, &ePending, 10 * GST_MSECOND);
    // A pipeline still reported as PLAYING but on its way to PAUSED counts as not playing.
    return eNow == GST_STATE_PLAYING && ePending != GST_STATE_PAUSED;
}

bool Pipeline::setPlaying(bool bPlay)
{
    if (!m_pPlaybin)
        return false;
    const GstState eState = bPlay ? GST_STATE_PLAYING : GST_STATE_PAUSED;
    return gst_element_set_state(m_pPlaybin, eState) != GST_STATE_CHANGE_FAILURE &&
           waitForState(eState);
}

bool Pipeline::seek(double fTime, double fRate, double fStop)
{
    if (!m_pPlaybin || fRate == 0)
        return false;
    GstState eNow = GST_STATE_VOID_PENDING;
    // Read without waiting and before the move, because the flush makes the pipeline lose its
    // state for a while; the wait below needs to know which one to expect.
    gst_element_get_state(m_pPlaybin, &eNow, nullptr, 0);
    const bool bDone = gst_element_seek(m_pPlaybin, fRate, GST_FORMAT_TIME,
                                        GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                        GST_SEEK_TYPE_SET, gint64(clockTime(fTime)),
                                        fStop < 0 ? GST_SEEK_TYPE_NONE : GST_SEEK_TYPE_SET,
                                        fStop < 0 ? GST_CLOCK_TIME_NONE : gint64(clockTime(fStop)));
    // A flushing move prerolls again: the picture at the new place is there once it is done.
    return bDone && waitForState(eNow == GST_STATE_PLAYING ? GST_STATE_PLAYING : GST_STATE_PAUSED);
}

bool Pipeline::videoSize(int& rWidth, int& rHeight) const
{
    // Cleared first, so the early returns leave 0 by 0 and not the caller's old values.
    rWidth = rHeight = 0;
    if (!m_pPlaybin || videoStreams() == 0)
        return false;
    GstPad* pPad = nullptr;
    g_signal_emit_by_name(m_pPlaybin, "get-video-pad", 0, &pPad);
    if (!pPad)
        return false;
    // Null until a format has been agreed on the pad. Both the pad and the caps come with a
    // reference that is released here.
    GstCaps* pCaps = gst_pad_get_current_caps(pPad);
    gst_object_unref(pPad);
    if (!pCaps)
        return false;
    const GstStructure* pStructure = gst_caps_get_structure(pCaps, 0);
    gint nWidth = 0, nHeight = 0;
    const bool bKnown = pStructure && gst_structure_get_int(pStructure, "width", &nWidth) &&
                        gst_structure_get_int(pStructure, "height", &nHeight);
    gst_caps_unref(pCaps);
    rWidth = nWidth;
    rHeight = nHeight;
    return bKnown && nWidth > 0 && nHeight > 0;
}

bool Pipeline::takeEndOfStream()
{
    if (!m_pPlaybin)
        return false;
    bool bEnd = false;
    GstBus* pBus = gst_element_get_bus(m_pPlaybin);
    // Pops without waiting until none is left, so each end is reported once. Errors are removed
    // too but don't affect the result, and messages of other kinds ahead of a match are discarded
    // by the filtered pop.
    while (GstMessage* pMessage =
               gst_bus_pop_filtered(pBus, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)))
    {
        bEnd = bEnd || GST_MESSAGE_TYPE(pMessage) == GST_MESSAGE_EOS;
        gst_message_unref(pMessage);
    }
    gst_object_unref(pBus);
    return bEnd;
}

} // namespace videvur::gst
