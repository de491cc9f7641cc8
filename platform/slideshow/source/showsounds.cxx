// The show's sounds through the media manager; a show without one (or a sound it cannot play)
// stays silent and goes on.
#include "showsounds.hxx"

#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>

#include <algorithm>
#include <cmath>

namespace quorshow
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace media = com::tav::quor::media;

namespace
{
// The quietest volume the player takes, in decibels.
constexpr double SILENT_DB = -100.0;
} // namespace

ShowSounds::ShowSounds(const orv::Reference<orv::XComponentContext>& xContext) : mxContext(xContext)
{
}

ShowSounds::PlayerRef ShowSounds::Play(const rtl::OUString& rURL, double fVolume, bool bLoop,
                                       bool bMute)
{
    if (rURL.isEmpty() || mbNoManager)
        return {};
    try
    {
        if (!mxManager.is() && mxContext.is())
            mxManager.set(mxContext->getServiceManager()->createInstanceWithContext(
                              u"com.tav.quor.media.Manager_DirectX", mxContext),
                          orv::QUERY);
        mbNoManager = !mxManager.is();
        const PlayerRef xPlayer = mxManager.is() ? mxManager->createPlayer(rURL) : PlayerRef();
        if (!xPlayer.is())
            return {};
        // A volume is a factor of the full sound: its level in decibels.
        const double fDB = fVolume <= 0 ? SILENT_DB : 20.0 * std::log10(fVolume);
        xPlayer->setVolumeDB(sal_Int16(std::lround(std::clamp(fDB, SILENT_DB, 0.0))));
        xPlayer->setPlaybackLoop(bLoop);
        if (bMute)
            xPlayer->setMute(true);
        if (!mbPaused)
            xPlayer->start();
        return xPlayer;
    }
    catch (const orv::Exception&)
    {
        // a media manager or player that fails leaves the show silent
        cppo::logDroppedException();
        return {};
    }
}

void ShowSounds::Stop(const PlayerRef& xPlayer)
{
    if (!xPlayer.is())
        return;
    try
    {
        xPlayer->stop();
    }
    catch (const orv::RuntimeException&)
    {
        // a player that is gone is silent already
        cppo::logDroppedException();
    }
}

void ShowSounds::NodeBegins(const NodeRef& xNode)
{
    const orv::Reference<animations::XAudio> xAudio(xNode, orv::QUERY);
    if (!xAudio.is())
        return;
    rtl::OUString aURL;
    xAudio->getSource() >>= aURL;
    if (PlayerRef xPlayer = Play(aURL, xAudio->getVolume(), false); xPlayer.is())
        maNodes.emplace_back(xNode, xPlayer);
}

void ShowSounds::NodeEnds(const NodeRef& xNode)
{
    double fDuration = -1.0;
    if (!(xNode->getDuration() >>= fDuration) || fDuration <= 0)
        return;
    const auto it = std::find_if(maNodes.begin(), maNodes.end(),
                                 [&](const auto& r) { return r.first == xNode; });
    if (it == maNodes.end())
        return;
    Stop(it->second);
    maNodes.erase(it);
}

void ShowSounds::SlideBegins(const rtl::OUString& rTransitionSound, bool bLoop, bool bStopPrevious)
{
    CloseVideoWindows();
    for (const auto& r : maNodes)
        Stop(r.second);
    maNodes.clear();
    if (rTransitionSound.isEmpty() && !bStopPrevious)
        return;
    Stop(mxTransition);
    mxTransition.clear();
    if (!rTransitionSound.isEmpty())
        mxTransition = Play(rTransitionSound, 1.0, bLoop);
}

void ShowSounds::CloseVideoWindows()
{
    // Dropping the last reference ends a window (its dispose does nothing); the player it holds
    // ends with it once the show lets go of the player too.
    std::vector<orv::Reference<media::XPlayerWindow>> aWindows;
    aWindows.swap(maVideoWindows);
    for (const auto& xWindow : aWindows)
    {
        try
        {
            xWindow->setVisible(false);
        }
        catch (const orv::RuntimeException&)
        {
            // a window whose toolkit window went already is hidden
            cppo::logDroppedException();
        }
    }
}

void ShowSounds::ShowVideo(const PlayerRef& xPlayer,
                           const orv::Reference<com::tav::quor::drawing::XShape>& xShape,
                           const VideoPlaces& rPlaces)
{
    if (!rPlaces || !xShape.is())
        return;
    try
    {
        const com::tav::quor::awt::Size aVideo = xPlayer->getPreferredPlayerWindowSize();
        if (aVideo.Width <= 0 || aVideo.Height <= 0)
            return; // a sound
        for (const VideoPlace& rPlace : rPlaces(xShape))
        {
            if (rPlace.aArea.Width <= 0 || rPlace.aArea.Height <= 0)
                continue;
            const orv::Sequence<orv::Any> aArguments{rPlace.aParent, orv::Any(rPlace.aArea)};
            if (auto xWindow = xPlayer->createPlayerWindow(aArguments); xWindow.is())
                maVideoWindows.push_back(xWindow);
        }
    }
    catch (const orv::RuntimeException&)
    {
        // the video stays unseen; its sound plays on
        cppo::logDroppedException();
    }
}

void ShowSounds::PlayMediaShapes(const orv::Reference<com::tav::quor::drawing::XDrawPage>& xPage,
                                 const VideoPlaces& rPlaces)
{
    namespace beans = com::tav::quor::beans;
    for (sal_Int32 i = 0; xPage.is() && i < xPage->getCount(); ++i)
    {
        const orv::Reference<beans::XPropertySet> xShape(xPage->getByIndex(i), orv::QUERY);
        if (!xShape.is())
            continue;
        // Asked only of shapes that say they have the property, so other shapes log nothing.
        if (const auto xInfo = xShape->getPropertySetInfo();
            xInfo.is() && !xInfo->hasPropertyByName(u"MediaURL"))
            continue;
        try
        {
            rtl::OUString aURL;
            bool bLoop = false, bMute = false;
            if (!(xShape->getPropertyValue(u"MediaURL") >>= aURL) || aURL.isEmpty())
                continue;
            xShape->getPropertyValue(u"Loop") >>= bLoop;
            xShape->getPropertyValue(u"Mute") >>= bMute;
            if (PlayerRef xPlayer = Play(aURL, 1.0, bLoop, bMute); xPlayer.is())
            {
                maNodes.emplace_back(NodeRef(), xPlayer);
                ShowVideo(xPlayer,
                          orv::Reference<com::tav::quor::drawing::XShape>(xShape, orv::QUERY),
                          rPlaces);
            }
        }
        catch (const beans::UnknownPropertyException&)
        {
            // a shape that is no media shape
            cppo::logDroppedException();
        }
    }
}

void ShowSounds::Pause(bool bPaused)
{
    mbPaused = bPaused;
    std::vector<PlayerRef> aPlayers{mxTransition};
    for (const auto& r : maNodes)
        aPlayers.push_back(r.second);
    for (const PlayerRef& xPlayer : aPlayers)
    {
        if (!xPlayer.is())
            continue;
        try
        {
            // A paused show holds its sounds where they are; resumed, they go on.
            if (bPaused)
                xPlayer->stop();
            else if (xPlayer->getMediaTime() < xPlayer->getDuration() || xPlayer->isPlaybackLoop())
                xPlayer->start();
        }
        catch (const orv::RuntimeException&)
        {
            cppo::logDroppedException();
        }
    }
}

void ShowSounds::StopSounds()
{
    // the media shapes' players are kept without a node
    std::erase_if(maNodes,
                  [](const auto& r)
                  {
                      if (!r.first.is())
                          return false;
                      Stop(r.second);
                      return true;
                  });
    Stop(mxTransition);
    mxTransition.clear();
}

void ShowSounds::StopAll()
{
    SlideBegins({}, false);
    Stop(mxTransition);
    mxTransition.clear();
}
} // namespace quorshow
