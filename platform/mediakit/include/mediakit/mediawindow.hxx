// What the modules ask of the media player: whether a URL names a sound or movie it can play,
// the movie's size, a player of it, and the dialogs that pick a media file or say that one
// cannot be played.

#pragma once

#include <basetools/gen.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

class Window;

namespace videvur
{
class MediaWindow
{
public:
    /** Whether the URL names a medium. The quick test goes by the file's extension; the deep
        test reads the file and accepts only a container it knows (RIFF WAVE and AVI, Ogg,
        MPEG audio and video, QuickTime/MPEG-4, MIDI, AU, AIFF, FLAC), giving a movie's frame
        size in pixels (0 x 0 for sound or when the container does not say). */
    static bool isMediaURL(const rtl::OUString& rURL, bool bDeep = false,
                           Size* pPreferredSizePixel = nullptr);
    /** The media type of a medium the deep test accepts ("audio/x-wav"); empty otherwise. */
    static rtl::OUString getMediaType(const rtl::OUString& rURL);

    /** The file dialog of media files (the insert dialog's title when bInsertDialog); true with
        the chosen file's URL in rURL, false and rURL unchanged when cancelled. */
    static bool executeMediaURLDialog(Window* pParent, rtl::OUString& rURL, bool bInsertDialog);
    /** A player of the medium from the office's media manager ("com.tav.quor.media.Manager_DirectX"
        of the process's service manager); empty without a manager, for a medium it cannot
        play, or when it fails. */
    static com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer>
    createPlayer(const rtl::OUString& rURL);
    /** The error box saying that the file is no medium the player knows. */
    static void executeFormatErrorBox(Window* pParent);
};

/** The text of the format error box. */
inline constexpr char16_t MEDIA_FORMAT_ERROR[] =
    u"The format of the selected file is not supported.";
/** The media dialog's titles. */
inline constexpr char16_t MEDIA_INSERT_TITLE[] = u"Insert Movie and Sound";
inline constexpr char16_t MEDIA_OPEN_TITLE[] = u"Open Movie and Sound";
} // namespace videvur
