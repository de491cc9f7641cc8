// What the views show of a media object: its player. The media tool box reads it and sends it
// its requests as media items; the object's own settings (medium, loop, mute) go to the object.

#pragma once

#include <mediakit/mediaitem.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <com/tav/quor/media/XPlayerWindow.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>

class QdrMediaObj;

namespace qdr::contact
{
class ViewContactOfQdrMediaObj
{
public:
    explicit ViewContactOfQdrMediaObj(QdrMediaObj& rMediaObj);
    ~ViewContactOfQdrMediaObj();
    ViewContactOfQdrMediaObj(const ViewContactOfQdrMediaObj&) = delete;
    ViewContactOfQdrMediaObj& operator=(const ViewContactOfQdrMediaObj&) = delete;

    /** Applies what the item sets: the medium, loop and mute to the object (which then reports
        its change), the playing state, position, volume and zoom to the player. A new medium
        stops the player; there is nothing to play without one. */
    void executeMediaItem(const videvur::MediaItem& rItem);
    /** Fills every value of the item from the object and its player. */
    void updateMediaItem(videvur::MediaItem& rItem) const;
    /** Where a video shows while it plays: a window (awt.XWindow) and the object's frame in its
        pixels. A void parent shows no video. */
    void setVideoPlace(const com::tav::quor::orv::Any& rParent,
                       const com::tav::quor::awt::Rectangle& rArea);
    /** The frame moved in its window's pixels (the view scrolled or zoomed): a shown video
        follows it, hidden while the frame is out of the window's sight. */
    void moveVideo(const com::tav::quor::awt::Rectangle& rArea, bool bInSight);
    const com::tav::quor::orv::Any& getVideoParent() const { return maVideoParent; }
    /** Stops and lets go of the player and its video window (the object was unmarked or its
        view ends); the next Play makes a new one. */
    void releasePlayer();
    bool hasPlayer() const { return mxPlayer.is(); }
    bool showsVideo() const { return mxWindow.is(); }

private:
    /** The office's player of the object's medium (made when first played), told what the
        item says; none where the office has no media player or cannot play the medium. */
    void playWith(const videvur::MediaItem& rItem);
    void showVideo();
    void hideVideo();

    QdrMediaObj& mrMediaObj;
    videvur::MediaItem maPlayer;
    com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer> mxPlayer;
    rtl::OUString maPlayerURL; // the medium mxPlayer plays
    com::tav::quor::orv::Reference<com::tav::quor::media::XPlayerWindow> mxWindow;
    com::tav::quor::orv::Any maVideoParent;
    com::tav::quor::awt::Rectangle maVideoArea;
};
} // namespace qdr::contact
