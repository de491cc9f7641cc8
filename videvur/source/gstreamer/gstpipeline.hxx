// A GStreamer playbin over one URL, as the player and the frame grabber use it: made, brought to
// its first picture (prerolled) within a bounded wait, asked for its streams, position and
// length, moved, and its messages read. Every wait is bounded, so a file that never prerolls
// fails instead of hanging.

#pragma once

#include <gst/gst.h>

#include <string>

namespace videvur::gst
{

/** GStreamer is set up once per process; false when it cannot be. */
bool initialise();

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
        false when the medium cannot be played (not found, unknown kind, truncated, a folder). */
    bool open(const std::string& rURI, AudioOut eAudio);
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
