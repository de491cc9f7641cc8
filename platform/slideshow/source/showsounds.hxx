// The sounds of a show: the audio nodes of a slide's animations and the slide's transition
// sound, played by the office's media player from the begin of the node (or the slide) on.
#pragma once

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/media/XManager.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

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
        (none: empty) replaces the one playing, looping when asked. */
    void SlideBegins(const rtl::OUString& rTransitionSound, bool bLoop);
    /** The page's media shapes (those with a "MediaURL") play, with their "Loop" and "Mute",
        until the next slide. */
    void PlayMediaShapes(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xPage);
    void Pause(bool bPaused);
    void StopAll();

private:
    PlayerRef Play(const rtl::OUString& rURL, double fVolume, bool bLoop, bool bMute = false);
    static void Stop(const PlayerRef& xPlayer);

    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> mxContext;
    com::tav::quor::orv::Reference<com::tav::quor::media::XManager> mxManager;
    bool mbNoManager = false;
    PlayerRef mxTransition;
    std::vector<std::pair<NodeRef, PlayerRef>> maNodes;
    bool mbPaused = false;
};
} // namespace quorshow
