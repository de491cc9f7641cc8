// The sounds of a show: the audio nodes of a slide's animations and the slide's transition
// sound, played by the office's media player from the begin of the node (or the slide) on; and
// the slide's media shapes, whose videos play in the players' windows over the views.
#pragma once

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/media/XManager.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <com/tav/quor/media/XPlayerWindow.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <functional>
#include <utility>
#include <vector>

namespace quorshow
{
class ShowSounds
{
public:
    using NodeRef = com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>;
    using PlayerRef = com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer>;

    explicit ShowSounds(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);

    /** An audio node began: its sound plays. */
    void NodeBegins(const NodeRef& xNode);
    /** It ended: a sound of a given duration stops then; one without plays to its own end. */
    void NodeEnds(const NodeRef& xNode);
    /** The next slide comes: the sounds of this slide's nodes stop, and the slide's own sound
        (none: empty) replaces the one playing, looping when asked; with bStopPrevious the
        one playing stops even without a sound of its own. */
    void SlideBegins(const rtl::OUString& rTransitionSound, bool bLoop, bool bStopPrevious = false);
    /** Where a shape's video goes: for each view, the window to show it in (the argument a
        player window takes as its parent) and the shape's rectangle there in pixels. */
    struct VideoPlace
    {
        com::tav::quor::orv::Any aParent;
        com::tav::quor::awt::Rectangle aArea;
    };
    using VideoPlaces = std::function<std::vector<VideoPlace>(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>&)>;
    /** The page's media shapes (those with a "MediaURL") play, with their "Loop" and "Mute",
        until the next slide; a video shows in a player window at each of its places. */
    void
    PlayMediaShapes(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xPage,
                    const VideoPlaces& rPlaces = {});
    /** The video windows open: one per media shape with video and view. */
    size_t VideoWindowCount() const { return maVideoWindows.size(); }
    void Pause(bool bPaused);
    /** A stop-audio command: the slide's sound and the audio nodes' stop; media shapes play on. */
    void StopSounds();
    void StopAll();

private:
    PlayerRef Play(const rtl::OUString& rURL, double fVolume, bool bLoop, bool bMute = false);
    static void Stop(const PlayerRef& xPlayer);
    void ShowVideo(const PlayerRef& xPlayer,
                   const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape,
                   const VideoPlaces& rPlaces);
    /** The windows go before their players stop: a window ends with its last reference. */
    void CloseVideoWindows();

    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> mxContext;
    com::tav::quor::orv::Reference<com::tav::quor::media::XManager> mxManager;
    bool mbNoManager = false;
    PlayerRef mxTransition;
    std::vector<std::pair<NodeRef, PlayerRef>> maNodes;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::media::XPlayerWindow>>
        maVideoWindows;
    bool mbPaused = false;
};
} // namespace quorshow
