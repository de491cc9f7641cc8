// What the views show of a media object: its player. The media tool box reads it and sends it
// its requests as media items; the object's own settings (medium, loop, mute) go to the object.

#pragma once

#include <mediakit/mediaitem.hxx>

class QdrMediaObj;

namespace qdr::contact
{
class ViewContactOfQdrMediaObj
{
public:
    explicit ViewContactOfQdrMediaObj(QdrMediaObj& rMediaObj);

    /** Applies what the item sets: the medium, loop and mute to the object (which then reports
        its change), the playing state, position, volume and zoom to the player. A new medium
        stops the player; there is nothing to play without one. */
    void executeMediaItem(const videvur::MediaItem& rItem);
    /** Fills every value of the item from the object and its player. */
    void updateMediaItem(videvur::MediaItem& rItem) const;

private:
    QdrMediaObj& mrMediaObj;
    videvur::MediaItem maPlayer;
};
} // namespace qdr::contact
