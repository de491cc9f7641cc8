// The media manager, player and frame grabber over GStreamer: the manager hands out a player for
// a URL GStreamer can play, the player controls its playback and makes a frame grabber for
// still pictures of the same file.

#pragma once

#include "gstpipeline.hxx"

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/media/XFrameGrabber.hxx>
#include <com/tav/quor/media/XManager.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>

namespace videvur::gst
{

namespace orv = com::tav::quor::orv;
namespace media = com::tav::quor::media;

class Manager : public cppo::WeakImplHelper<media::XManager, com::tav::quor::lang::XServiceInfo>
{
public:
    explicit Manager(const orv::Reference<orv::XComponentContext>& xContext);

    orv::Reference<media::XPlayer> SAL_CALL createPlayer(const rtl::OUString& rURL) override;

    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

private:
    orv::Reference<orv::XComponentContext> m_xContext;
};

class Player : public cppo::WeakImplHelper<media::XPlayer, com::tav::quor::lang::XServiceInfo>
{
public:
    explicit Player(const orv::Reference<orv::XComponentContext>& xContext);

    /** Opens the medium at the (encoded) URL; false when GStreamer cannot play it. */
    bool openMedia(const rtl::OUString& rURL);

    void SAL_CALL start() override;
    void SAL_CALL stop() override;
    bool SAL_CALL isPlaying() override;
    double SAL_CALL getDuration() override;
    void SAL_CALL setMediaTime(double fTime) override;
    double SAL_CALL getMediaTime() override;
    void SAL_CALL setStopTime(double fTime) override;
    double SAL_CALL getStopTime() override;
    void SAL_CALL setRate(double fRate) override;
    double SAL_CALL getRate() override;
    void SAL_CALL setPlaybackLoop(bool bSet) override;
    bool SAL_CALL isPlaybackLoop() override;
    void SAL_CALL setVolumeDB(sal_Int16 nDB) override;
    sal_Int16 SAL_CALL getVolumeDB() override;
    void SAL_CALL setMute(bool bSet) override;
    bool SAL_CALL isMute() override;
    com::tav::quor::awt::Size SAL_CALL getPreferredPlayerWindowSize() override;
    orv::Reference<media::XPlayerWindow>
        SAL_CALL createPlayerWindow(const orv::Sequence<orv::Any>& rArguments) override;
    orv::Reference<media::XFrameGrabber> SAL_CALL createFrameGrabber() override;

    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

    /** The audio volume GStreamer is given, in hundredths of a decibel (-10000 when muted). */
    sal_Int32 audioVolume() const { return m_nAudioVolume; }

    // For the player window.
    FrameStore& frames() { return m_aFrames; }
    /** A video with a size, which a window can show. */
    bool showsVideo();
    /** The end of the stream, when it was reached: from the start again when looping, else
        stopped at the end. */
    void processEvents();

private:
    void putVolume(sal_Int32 nHundredthDB);

    orv::Reference<orv::XComponentContext> m_xContext;
    std::string m_aURI;
    FrameStore m_aFrames; // before the pipeline, whose streaming threads put pictures in it
    Pipeline m_aPipeline;
    sal_Int32 m_nVolume = 0; // hundredths of a decibel, 0 the full volume
    sal_Int32 m_nAudioVolume = 0;
    bool m_bMute = false;
    bool m_bLoop = false;
    double m_fRate = 1.0;
    double m_fStopTime = -1; // none: the end
};

class FrameGrabber
    : public cppo::WeakImplHelper<media::XFrameGrabber, com::tav::quor::lang::XServiceInfo>
{
public:
    /** Opens on the URL; false when it names no medium GStreamer can play. */
    bool open(const std::string& rURI);

    orv::Reference<com::tav::quor::graphic::XGraphic> SAL_CALL grabFrame(double fTime) override;

    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;

private:
    std::string m_aURI;
};

} // namespace videvur::gst
