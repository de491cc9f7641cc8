// A GStreamer playbin over one URL, as the player and the frame grabber use it: made, brought to
// its first picture (prerolled) within a bounded wait, asked for its streams, position and
// length, moved, and its messages read. Every wait is bounded, so a file that never prerolls
// fails instead of hanging.

#pragma once

#include <gst/gst.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace videvur::gst
{

/** GStreamer is set up once per process; false when it cannot be. */
bool initialise();

/** The latest picture of a playing video, put by GStreamer's streaming threads and read by the
    window that shows it on the user-interface thread. */
class FrameStore
{
public:
    struct Frame
    {
        int nWidth = 0;
        int nHeight = 0;
        std::vector<guint8> aBGRx; // rows of nWidth * 4 bytes, top down
        unsigned nSerial = 0;      // grows with every new picture
    };

    /** Called on a streaming thread, under the store's lock, after each new picture or at the
        end of the stream; it must only hand the news on (post an event), never call back.
        One per owner (each window of the player); an empty one removes the owner's. */
    void setListener(const void* pOwner, std::function<void()> aListener);
    /** Takes the pixels of a sample of the store's caps; called by the streaming threads. */
    void put(GstSample* pSample);
    void endOfStream();
    /** The latest picture, copied when it is newer than rFrame's serial; false when not. */
    bool takeNewer(Frame& rFrame) const;

private:
    mutable std::mutex m_aMutex;
    Frame m_aFrame;
    std::map<const void*, std::function<void()>> m_aListeners;
};

class Pipeline
{
public:
    enum class AudioOut
    {
        DEVICE, // the machine's audio output, or silence where it has none
        NONE
    };

    Pipeline() = default;
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    /** Builds the playbin for the URL (file, http, ...) and waits for its first picture;
        false when the medium cannot be played (not found, unknown kind, truncated, a folder).
        With a store, the video's pictures go there as they are shown. */
    bool open(const std::string& rURI, AudioOut eAudio, FrameStore* pFrames = nullptr);
    bool isOpen() const { return m_pPlaybin != nullptr; }
    GstElement* element() const { return m_pPlaybin; }

    int audioStreams() const;
    int videoStreams() const;
    /** Seconds; 0 when unknown. */
    double duration() const;
    double position() const;
    bool isPlaying() const;
    /** Playing or paused; waits (bounded) until the change is made. */
    bool setPlaying(bool bPlay);
    /** Moves to fTime seconds, at fRate, ending at fStop (negative: the end); waits (bounded)
        for the new picture. */
    bool seek(double fTime, double fRate, double fStop);
    /** The negotiated video frame size; false without video. */
    bool videoSize(int& rWidth, int& rHeight) const;
    /** True when the end of the stream was reached since the last call. */
    bool takeEndOfStream();

private:
    bool waitForState(GstState eState) const;
    void close();

    GstElement* m_pPlaybin = nullptr;
};

} // namespace videvur::gst
